/*
 * Runs a frame window: it makes the view named in the creation context, shares the client area
 * between control bars and view, and offers commands to the active view, then itself, then the
 * application. Whether a command is enabled is asked along the same route. Changes to bars, size
 * or preview end in RecalcLayout, where docked bars cut slices off the client area and the view or
 * preview gets the rest. The frame deletes itself in PostNcDestroy, so it must be made with new
 * and not be touched once its window is destroyed.
 */
#include "framework/docview/CFrameWnd.h"

#include "framework/docview/AfxMsgIds.h"
#include "framework/docview/AfxRes.h"
#include "framework/docview/CControlBar.h"
#include "framework/docview/CCreateContext.h"
#include "framework/docview/CDocument.h"
#include "framework/docview/CMiniDockFrameWnd.h"
#include "framework/docview/CPreviewWnd.h"
#include "framework/docview/CStatusBar.h"
#include "framework/docview/CView.h"
#include "framework/docview/CWinApp.h"
#include "framework/win/CCmdUI.h"

#include <commctrl.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

namespace
{
// Asks a command's update handler whether it is enabled now, without touching any item.
class CTestCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}

    // Starts TRUE because a command may have no update handler; then nothing calls Enable and the
    // command counts as enabled.
    BOOL m_bEnabled = TRUE;
};

// How close to a side of the frame a dragged bar must be let go to dock there.
const int DOCK_DISTANCE = 24;

UINT PromptIdFromSysCommand(UINT nID)
{
    // System command ids step by 16, and each step becomes one string id: SC_MOVE, 0xF010, gives
    // AFX_IDS_SCFIRST + 1.
    return AFX_IDS_SCFIRST + ((nID - SC_SIZE) >> 4);
}
}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_QUERYENDSESSION, OnQueryEndSession)
    ON_MESSAGE(WM_ENDSESSION, OnEndSession)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
    ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMessage)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

// Bars may outlive the frame. Their destructor calls RemoveControlBar on m_pDockSite, which must
// not point at a frame that is gone.
CFrameWnd::~CFrameWnd()
{
    for (CControlBar* pBar : m_listControlBars)
        pBar->m_pDockSite = nullptr;
}

// The class name carries the icon's id, since the icon belongs to the window class: ids 128 and
// 129 get two classes, while a second frame with 128 finds the class already registered. The
// result points into m_strClassName and holds only while that string is unchanged; NULL means the
// registration failed.
LPCSTR CFrameWnd::RegisterFrameClass(UINT nIDIcon)
{
    m_strClassName.Format("OrdavinFrame:%u", nIDIcon);
    HINSTANCE hInst = AfxGetInstanceHandle();
    WNDCLASSA wc = {};
    if (::GetClassInfoA(hInst, m_strClassName, &wc))
        return m_strClassName;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInst;
    wc.hIcon = ::LoadIconA(hInst, MAKEINTRESOURCEA(nIDIcon));
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = m_strClassName;
    if (!::RegisterClassA(&wc))
        return nullptr;
    return m_strClassName;
}

// One resource id names the title string, class icon, menu and accelerators. Only the string's
// first line becomes the title: "Editor\nText" gives "Editor".
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFull;
    strFull.LoadString(nIDResource);
    int nFeed = strFull.Find('\n');
    m_strTitle = nFeed >= 0 ? strFull.Left(nFeed) : strFull;

    HINSTANCE hInst = AfxGetResourceHandle();
    LPCSTR lpszClass = RegisterFrameClass(nIDResource);
    HMENU hMenu = ::LoadMenuA(hInst, MAKEINTRESOURCEA(nIDResource));
    HWND hWndParent = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    if (!CreateEx(0, lpszClass, m_strTitle, dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
            CW_USEDEFAULT, hWndParent, hMenu, pContext))
    {
        // The window took its menu only if it was made; either way this object may be gone.
        if (hMenu != nullptr && ::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    m_hAccelTable = ::LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(nIDResource));
    HICON hIcon = ::LoadIconA(hInst, MAKEINTRESOURCEA(nIDResource));
    if (hIcon != nullptr)
    {
        SetIcon(hIcon, TRUE);
        HICON hSmall = static_cast<HICON>(::LoadImageA(hInst, MAKEINTRESOURCEA(nIDResource), IMAGE_ICON,
            ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
        SetIcon(hSmall != nullptr ? hSmall : hIcon, FALSE);
    }
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = RegisterFrameClass(0);
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The creation parameter is the context LoadFrame passes on. Returning -1 from here makes the
    // window's creation fail, and LoadFrame then reports FALSE.
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The idle text arrives once the derived frame has made its status bar.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return TRUE;
    return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
}

// The view starts with no size. RecalcLayout finds it by the id AFX_IDW_PANE_FIRST and gives it
// its place, so a view made under another id has to be placed by its maker. NULL means there is no
// view, and nothing is left to delete.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CWnd)))
    {
        delete pObject;
        return nullptr;
    }
    CWnd* pView = static_cast<CWnd*>(pObject);
    // A view that fails to make its window deletes itself with the window's last message.
    if (!pView->CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 0, 0,
            m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext))
        return nullptr;
    return pView;
}

void CFrameWnd::OnDestroy()
{
    // Bars that float in windows of their own leave with the frame.
    for (CControlBar* pBar : m_listControlBars)
    {
        if (pBar->m_hWndFloat != nullptr)
        {
            // The bar goes back under the frame before its floating window is destroyed, since
            // destroying a window destroys its children. It then goes with the frame's other
            // children.
            HWND hWndFloat = pBar->m_hWndFloat;
            pBar->m_hWndFloat = nullptr;
            ::SetParent(pBar->GetSafeHwnd(), m_hWnd);
            ::DestroyWindow(hWndFloat);
        }
    }
    if (m_pPreviewWnd != nullptr)
    {
        // The menu the preview took away is no longer the window's, which would destroy it.
        if (m_hMenuBeforePreview != nullptr)
            ::DestroyMenu(m_hMenuBeforePreview);
        m_hMenuBeforePreview = nullptr;
        m_pPreviewWnd = nullptr;
    }
    m_pViewActive = nullptr;
    Default();
}

// Only the application's main window ends the message loop. The object deletes itself here, so
// nothing may follow the last line.
void CFrameWnd::PostNcDestroy()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this)
    {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    delete this;
}

// Closing may stop at several points: an open preview is closed instead of the frame, the document
// may refuse, and for the main window SaveAllModified may fail. Once documents have been closed
// this object may be deleted, so the window is checked through the local hWnd and not through a
// member.
void CFrameWnd::OnClose()
{
    if (m_pPreviewWnd != nullptr)
    {
        m_pPreviewWnd->Close();
        return;
    }
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    HWND hWnd = m_hWnd;
    if (pApp != nullptr && pApp->m_pMainWnd == this)
    {
        if (!pApp->SaveAllModified())
            return;
        // Closing the documents destroys their frames, this one included.
        pApp->CloseAllDocuments(FALSE);
        // A valid handle is not enough, as Windows may reuse its value; it must also still lead to
        // this object.
        if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this)
            DestroyWindow();
        return;
    }
    if (pDocument != nullptr)
    {
        pDocument->OnCloseDocument();
        if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this)
            DestroyWindow();
        return;
    }
    DestroyWindow();
}

// The session may end when every document may be closed, as File Exit asks.
LRESULT CFrameWnd::OnQueryEndSession(WPARAM, LPARAM)
{
    CWinApp* pApp = AfxGetApp();
    // Only the main frame asks, so the user is questioned once; FALSE from SaveAllModified refuses
    // the end of the session.
    if (pApp == nullptr || pApp->m_pMainWnd != this)
        return TRUE;
    return pApp->SaveAllModified();
}

// The process may be ended at any moment once this returns: the documents close now, as at
// File Exit, so that they write what they keep, and the standard settings go with them.
LRESULT CFrameWnd::OnEndSession(WPARAM wParam, LPARAM)
{
    CWinApp* pApp = AfxGetApp();
    // wParam is FALSE when the session goes on after all, for example because another program
    // refused.
    if (!wParam || pApp == nullptr || pApp->m_pMainWnd != this)
        return 0;
    // Closing the documents destroys this frame.
    pApp->CloseAllDocuments(TRUE);
    pApp->SaveStdProfileSettings();
    return 0;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    Default();
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// The focus is passed on to what the user works in. The preview comes first because SetPreviewWnd
// hides the view while it is shown.
void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pPreviewWnd != nullptr)
        m_pPreviewWnd->SetFocus();
    else if (m_pViewActive != nullptr)
        m_pViewActive->SetFocus();
    else
        Default();
}

// With bNotify FALSE the view is only recorded; InitialUpdateFrame uses this and sends the
// activation itself once the frame is shown. Setting NULL or the same view again notifies nobody.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew != nullptr && pViewNew != pViewOld)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

// The active view is set first, since title, commands and focus are found through it. The view
// gets WM_INITIALUPDATE before the frame is shown, and its activation after that.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST);
    CView* pView = nullptr;
    if (pPane != nullptr && pPane->IsKindOf(RUNTIME_CLASS(CView)))
        pView = static_cast<CView*>(pPane);
    if (m_pViewActive == nullptr && pView != nullptr)
        SetActiveView(pView, FALSE);
    if (pView != nullptr)
        pView->SendMessage(WM_INITIALUPDATE);
    if (bMakeVisible)
    {
        // The bars show the state of the commands and keys from their first paint on, not only
        // after the first idle time, which a long first load puts off.
        OnIdleUpdateCmdUI();
        ActivateFrame();
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
    {
        CWinApp* pApp = AfxGetApp();
        // By default a visible frame keeps its state and a first showing follows the application's
        // start-up mode. A start-up mode of SW_HIDE holds for the main window only; other frames
        // are shown all the same.
        nCmdShow = IsWindowVisible() ? SW_SHOW : (pApp != nullptr ? pApp->m_nCmdShow : SW_SHOWNORMAL);
        if (nCmdShow == SW_HIDE && pApp != nullptr && pApp->m_pMainWnd != this)
            nCmdShow = SW_SHOW;
    }
    ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE)
        ::BringWindowToTop(m_hWnd);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDocument = GetActiveDocument();
    // With the title "Editor" and a document "Notes", FWS_PREFIXTITLE gives "Notes - Editor", and
    // without it the result is "Editor - Notes". The caption is set only when it differs, which
    // saves repainting it.
    CString strText = m_strTitle;
    if (bAddToTitle && pDocument != nullptr)
        strText = (GetStyle() & FWS_PREFIXTITLE) ? pDocument->GetTitle() + " - " + m_strTitle
                                                 : m_strTitle + " - " + pDocument->GetTitle();
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strText)
        SetWindowText(strText);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // TRUE means the key became a command and must not be dispatched as well. The table is NULL
    // during a preview, so shortcuts are off then.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    CWnd* pCtrl = hWndCtrl != nullptr ? CWnd::FromHandlePermanent(hWndCtrl) : nullptr;
    BOOL bFromBar = pCtrl != nullptr && pCtrl->IsKindOf(RUNTIME_CLASS(CControlBar));
    // lParam is 0 for menus and accelerators. Bars are treated like them, while notifications from
    // other controls keep the base class's handling.
    if (hWndCtrl != nullptr && !bFromBar)
        return CWnd::OnCommand(wParam, lParam);
    // A menu item, accelerator or bar button: a command that has since become disabled, or
    // never had a handler, does nothing.
    UINT nID = LOWORD(wParam);
    // Bars are updated at idle time and may lag behind, so the state is asked for again at this
    // moment, before the command runs.
    CTestCmdUI state;
    state.m_nID = nID;
    OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
    if (!state.m_bEnabled)
        return TRUE;
    if (nID >= 0xF000 && nID < 0xF1F0)
        return FALSE;
    OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    return TRUE;
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = Default();
    if (HIWORD(lParam))
        return lResult;
    HMENU hMenu = reinterpret_cast<HMENU>(wParam);
    CCmdUI state;
    state.m_hMenu = hMenu;
    state.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hMenu));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        UINT nID = ::GetMenuItemID(hMenu, static_cast<int>(state.m_nIndex));
        // 0 is a separator and -1 an item that opens a submenu, which gets its own
        // WM_INITMENUPOPUP.
        if (nID == 0 || nID == static_cast<UINT>(-1))
            continue;
        state.m_nID = nID;
        // System commands keep their state; everything else without a handler is grayed.
        state.DoUpdate(this, m_bAutoMenuEnable && nID < 0xF000);
        // An update handler may add or remove items, so the count is read again after each one.
        state.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hMenu));
    }
    return lResult;
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    UINT nItemID = LOWORD(wParam);
    UINT nFlags = HIWORD(wParam);
    HMENU hMenu = reinterpret_cast<HMENU>(lParam);
    // An entry that opens a submenu passes its position, not an id, so like a separator it gets 0
    // and an empty text. SC_CLOSE, 0xF060, maps to AFX_IDS_SCFIRST + 6, and the recent files share
    // the prompt of the first.
    UINT nTracking;
    if (nFlags == 0xFFFF && hMenu == nullptr)
        nTracking = AFX_IDS_IDLEMESSAGE;  // the menu closed
    else if (nFlags & (MF_SEPARATOR | MF_POPUP))
        nTracking = 0;
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
        nTracking = PromptIdFromSysCommand(nItemID);
    else if (nItemID >= ID_FILE_MRU_FIRST && nItemID <= ID_FILE_MRU_LAST)
        nTracking = ID_FILE_MRU_FIRST;
    else
        nTracking = nItemID;
    // The same prompt is not set twice in a row, except the idle text: something else may have
    // written to the status bar in between.
    if (nTracking != m_nIDTracking || nTracking == AFX_IDS_IDLEMESSAGE)
    {
        m_nIDTracking = nTracking;
        SetMessageText(nTracking);
    }
    return 0;
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0)
        SetMessageText(reinterpret_cast<LPCSTR>(lParam));
    else
        SetMessageText(static_cast<UINT>(wParam));
    return 0;
}

CWnd* CFrameWnd::GetMessageBar()
{
    HWND hWnd = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR);
    return hWnd != nullptr ? CWnd::FromHandle(hWnd) : nullptr;
}

void CFrameWnd::SetMessageText(LPCSTR lpszText)
{
    CWnd* pBar = GetMessageBar();
    if (pBar == nullptr)
        return;
    if (pBar->IsKindOf(RUNTIME_CLASS(CStatusBar)))
        static_cast<CStatusBar*>(pBar)->SetPaneText(0, lpszText);
    else
        pBar->SetWindowText(lpszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString strMessage;
    // The idle text is used whole, others only up to the line feed. Id 0 and ids without a string
    // leave the message empty, which clears the bar.
    if (nID == AFX_IDS_IDLEMESSAGE)
        strMessage.LoadString(nID);
    else if (nID != 0)
        GetMessageString(nID, strMessage);
    m_nIDLastMessage = nID;
    SetMessageText(strMessage);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString strFull;
    if (!strFull.LoadString(nID))
    {
        rMessage.Empty();
        return;
    }
    int nFeed = strFull.Find('\n');
    rMessage = nFeed >= 0 ? strFull.Left(nFeed) : strFull;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUIMessage(WPARAM, LPARAM)
{
    OnIdleUpdateCmdUI();
    return 0;
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    // The loop walks the frame's own list, so an update handler must not add or remove bars.
    for (CControlBar* pBar : m_listControlBars)
    {
        if (pBar->GetSafeHwnd() != nullptr && pBar->IsVisible())
            pBar->OnUpdateCmdUI(this, m_bAutoMenuEnable);
    }
}

// The list refers to bars without owning them. A bar stands in it once, and apart from status bars
// its order decides which bar takes its space first in RecalcLayout.
void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    m_listControlBars.erase(
        std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar), m_listControlBars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    for (CControlBar* pBar : m_listControlBars)
    {
        if (pBar->GetSafeHwnd() != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
}

void CFrameWnd::ApplyDockSide(CControlBar* pBar, DWORD dwSide)
{
    // 0x0F00 holds the four border bits, which change with the side. A top bar with tooltips,
    // 0x2810, becomes 0x0010 here and 0x1410 once CBRS_LEFT is added.
    DWORD dwStyle = pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | 0x0F00);
    switch (dwSide)
    {
    case CBRS_ALIGN_LEFT: dwStyle |= CBRS_LEFT; break;
    case CBRS_ALIGN_RIGHT: dwStyle |= CBRS_RIGHT; break;
    case CBRS_ALIGN_BOTTOM: dwStyle |= CBRS_BOTTOM; break;
    default: dwStyle |= CBRS_TOP; break;
    }
    pBar->SetBarStyle(dwStyle);
}

// nDockBarID is a set of CBRS_ALIGN_ bits; 0 stands for the side in the bar's present style. If
// bar and frame share no such side, nothing changes and a floating bar goes on floating.
void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID)
{
    DWORD dwSide = nDockBarID != 0 ? nDockBarID : (pBar->GetBarStyle() & CBRS_ALIGN_ANY);
    // The first side named that both the bar and the frame allow.
    const DWORD sides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    DWORD dwChosen = 0;
    for (DWORD dwCandidate : sides)
    {
        if ((dwSide & dwCandidate) && (pBar->GetDockStyle() & m_dwDockStyle & dwCandidate))
        {
            dwChosen = dwCandidate;
            break;
        }
    }
    if (dwChosen == 0)
        return;
    AddControlBar(pBar);
    ApplyDockSide(pBar, dwChosen);
    if (pBar->m_hWndFloat != nullptr)
    {
        HWND hWndFloat = pBar->m_hWndFloat;
        // Cleared before OnOrientationChanged, because IsHorz counts a floating bar as horizontal
        // whatever its side.
        pBar->m_hWndFloat = nullptr;
        ::SetParent(pBar->GetSafeHwnd(), m_hWnd);
        // A toolbar remembers the window it notifies, so it has to be told of its new parent.
        pBar->SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(m_hWnd));
        pBar->ShowWindow(SW_SHOWNA);
        ::DestroyWindow(hWndFloat);
    }
    pBar->OnOrientationChanged();
    RecalcLayout();
}

// A bar that already floats is only moved. Otherwise it gets a new window of its own, and the
// frame's layout runs last to close the gap it leaves. If that window cannot be made, the bar
// stays docked.
void CFrameWnd::FloatControlBar(CControlBar* pBar, POINT ptScreen)
{
    if (pBar->m_hWndFloat != nullptr)
    {
        ::SetWindowPos(pBar->m_hWndFloat, nullptr, ptScreen.x, ptScreen.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return;
    }
    CMiniDockFrameWnd* pFloat = new CMiniDockFrameWnd(this, pBar);
    if (!pFloat->Create(ptScreen))
        return;  // the window's last message deleted the object
    pBar->m_hWndFloat = pFloat->GetSafeHwnd();
    ::SetParent(pBar->GetSafeHwnd(), pFloat->GetSafeHwnd());
    pBar->SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(pFloat->GetSafeHwnd()));
    pBar->OnOrientationChanged();
    pFloat->RecalcLayout();
    pFloat->ShowWindow(SW_SHOWNA);
    RecalcLayout();
}

// Distances count from the client area's edges, inside or outside alike. With an area from 100,100
// to 900,700, letting go at 130,110 is 10 from the top and 30 from the left, so only the top is
// near enough; at 500,400 the bar floats. At 110,110 top and left tie, and the top, listed first,
// wins if it is allowed.
void CFrameWnd::DockOrFloatAt(CControlBar* pBar, POINT ptScreen)
{
    CRect rect;
    GetClientRect(&rect);
    ClientToScreen(&rect);
    CRect rcNear = rect;
    rcNear.InflateRect(DOCK_DISTANCE, DOCK_DISTANCE);
    DWORD dwAllowed = pBar->GetDockStyle() & m_dwDockStyle;
    // Needed besides the distances, which are measured to endless lines: a point far below the
    // frame can still be in line with its left side.
    if (rcNear.PtInRect(ptScreen))
    {
        struct Side
        {
            DWORD dwSide;
            LONG nDistance;
        };
        const Side sides[] = {{CBRS_ALIGN_TOP, std::labs(ptScreen.y - rect.top)},
            {CBRS_ALIGN_BOTTOM, std::labs(rect.bottom - ptScreen.y)},
            {CBRS_ALIGN_LEFT, std::labs(ptScreen.x - rect.left)},
            {CBRS_ALIGN_RIGHT, std::labs(rect.right - ptScreen.x)}};
        const Side* pBest = nullptr;
        for (const Side& side : sides)
        {
            if ((dwAllowed & side.dwSide) && side.nDistance <= DOCK_DISTANCE &&
                (pBest == nullptr || side.nDistance < pBest->nDistance))
                pBest = &side;
        }
        if (pBest != nullptr)
        {
            DockControlBar(pBar, pBest->dwSide);
            return;
        }
    }
    FloatControlBar(pBar, ptScreen);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    // For a floating bar its window is shown or hidden, which is what IsVisible looks at. With
    // bDelay the caller runs the layout itself, once for several bars.
    if (pBar->m_hWndFloat != nullptr)
        ::ShowWindow(pBar->m_hWndFloat, bShow ? SW_SHOWNA : SW_HIDE);
    else
        pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (!bDelay)
        RecalcLayout();
}

void CFrameWnd::SetPreviewWnd(CPreviewWnd* pPreview)
{
    // Both are worked out before m_pPreviewWnd changes. Swapping one preview for another is
    // neither, so the saved menu, shortcuts and bars are not overwritten.
    BOOL bEnter = m_pPreviewWnd == nullptr && pPreview != nullptr;
    BOOL bLeave = m_pPreviewWnd != nullptr && pPreview == nullptr;
    m_pPreviewWnd = pPreview;
    if (m_pViewActive != nullptr)
        m_pViewActive->ShowWindow(pPreview != nullptr ? SW_HIDE : SW_SHOW);
    if (bEnter)
        EnterPreview();
    else if (bLeave)
        LeavePreview();
    RecalcLayout();
    if (pPreview == nullptr && m_pViewActive != nullptr)
        m_pViewActive->SetFocus();
}

void CFrameWnd::EnterPreview()
{
    // SetMenu with NULL does not destroy the old menu, so the frame holds it until LeavePreview
    // gives it back or OnDestroy destroys it.
    m_hMenuBeforePreview = ::GetMenu(m_hWnd);
    ::SetMenu(m_hWnd, nullptr);
    m_hAccelBeforePreview = m_hAccelTable;
    m_hAccelTable = nullptr;
    m_barsBeforePreview.clear();
    for (CControlBar* pBar : m_listControlBars)
    {
        if (pBar->GetSafeHwnd() == nullptr || pBar->IsKindOf(RUNTIME_CLASS(CStatusBar)) || !pBar->IsVisible())
            continue;
        // Only bars shown now are noted, so that a bar the user had hidden does not appear after
        // the preview.
        m_barsBeforePreview.push_back(pBar);
        ShowControlBar(pBar, FALSE, TRUE);
    }
}

void CFrameWnd::LeavePreview()
{
    ::SetMenu(m_hWnd, m_hMenuBeforePreview);
    m_hMenuBeforePreview = nullptr;
    m_hAccelTable = m_hAccelBeforePreview;
    m_hAccelBeforePreview = nullptr;
    for (CControlBar* pBar : m_barsBeforePreview)
    {
        // A bar that went while the preview was shown left the list too.
        if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) != m_listControlBars.end())
            ShowControlBar(pBar, TRUE, TRUE);
    }
    m_barsBeforePreview.clear();
}

// Each docked bar takes its slice from what the bars before it left. In a client area of 800 by
// 600, a status bar 20 high leaves rows 0 to 580, a toolbar 28 high at the top then leaves 28 to
// 580, and the pane gets that.
void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_hWnd == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    // The status bar takes the bottom edge before any bar docked there, as users expect.
    std::vector<CControlBar*> bars = m_listControlBars;
    // The sort is stable and works on a copy: other bars keep their order, and the frame's own
    // list is not changed.
    std::stable_sort(bars.begin(), bars.end(), [](CControlBar* a, CControlBar* b) {
        return a->IsKindOf(RUNTIME_CLASS(CStatusBar)) && !b->IsKindOf(RUNTIME_CLASS(CStatusBar));
    });
    for (CControlBar* pBar : bars)
    {
        if (pBar->GetSafeHwnd() == nullptr || pBar->IsFloating() || !pBar->IsWindowVisible())
            continue;
        DWORD dwAlign = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
        BOOL bHorz = (dwAlign & CBRS_ORIENT_HORZ) != 0 || dwAlign == 0;
        CSize size = pBar->CalcFixedLayout(TRUE, bHorz);
        CRect rcBar = rect;
        if (dwAlign & CBRS_ALIGN_BOTTOM)
        {
            // Clamped, as in the other branches, so that in a frame too small for its bars the
            // rest shrinks to nothing but does not turn negative.
            rcBar.top = std::max(rect.top, rect.bottom - size.cy);
            rect.bottom = rcBar.top;
        }
        else if (dwAlign & CBRS_ALIGN_LEFT)
        {
            rcBar.right = std::min(rect.right, rect.left + size.cx);
            rect.left = rcBar.right;
        }
        else if (dwAlign & CBRS_ALIGN_RIGHT)
        {
            rcBar.left = std::max(rect.left, rect.right - size.cx);
            rect.right = rcBar.left;
        }
        else
        {
            rcBar.bottom = std::min(rect.bottom, rect.top + size.cy);
            rect.top = rcBar.bottom;
        }
        pBar->MoveWindow(&rcBar, TRUE);
    }
    if (m_pPreviewWnd != nullptr && m_pPreviewWnd->GetSafeHwnd() != nullptr)
        m_pPreviewWnd->MoveWindow(&rect, TRUE);
    HWND hWndPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (hWndPane != nullptr)
        MovePane(hWndPane, rect);
}

void CFrameWnd::MovePane(HWND hWndPane, const CRect& rect)
{
    CRect rcOld;
    ::GetWindowRect(hWndPane, &rcOld);
    // Brought to client coordinates to compare with rect. An unchanged pane is left alone, since
    // each move repaints it whole.
    ScreenToClient(&rcOld);
    if (rcOld == rect)
        return;
    // Moved with its old pixels, a list view under Wine keeps a blank header and a half-hidden
    // first row (and the old border where it shrank) until something else repaints it: the pane
    // is drawn afresh, its border and its children too.
    ::SetWindowPos(hWndPane, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
        SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    ::RedrawWindow(hWndPane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    // The menu command's id is also the bar's control id. Without such a bar, another handler may
    // still answer.
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == nullptr)
    {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsVisible() ? 1 : 0);
    pCmdUI->Enable(TRUE);
}

void CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (pBar != nullptr)
        ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVirtKey = VK_CAPITAL;
    if (pCmdUI->m_nID == ID_INDICATOR_NUM)
        nVirtKey = VK_NUMLOCK;
    else if (pCmdUI->m_nID == ID_INDICATOR_SCRL)
        nVirtKey = VK_SCROLL;
    // The low bit of GetKeyState tells whether the key is toggled on; whether it is held down does
    // not count.
    pCmdUI->Enable((::GetKeyState(nVirtKey) & 1) != 0);
}
