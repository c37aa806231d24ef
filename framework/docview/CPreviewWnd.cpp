#include "framework/docview/CPreviewWnd.h"

#include "framework/docview/AfxRes.h"
#include "framework/docview/CFrameWnd.h"
#include "framework/docview/CView.h"
#include "framework/docview/CWinApp.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CPreviewWnd, CWnd)

namespace
{
const UINT ID_PREVIEW_PRINT = 0xF006;
const UINT ID_PREVIEW_NEXT = 0xF007;
const UINT ID_PREVIEW_PREV = 0xF008;
const UINT ID_PREVIEW_NUMPAGE = 0xF009;
const int BUTTON_HEIGHT = 24;
const int BAR_HEIGHT = BUTTON_HEIGHT + 8;
// Between the pages when two are shown, and round them.
const int PAGE_GAP = 20;

struct Button
{
    UINT nID;
    LPCSTR lpszText;
};

// In the order of the bar and of Tab. While the preview is shown the frame has no menu, so the
// mnemonics meet no menu's.
const Button BUTTONS[] = {{ID_PREVIEW_PRINT, "&Print..."}, {ID_PREVIEW_NEXT, "&Next Page"},
    {ID_PREVIEW_PREV, "Pre&v Page"}, {ID_PREVIEW_NUMPAGE, "&Two Page"}, {AFX_ID_PREVIEW_CLOSE, "&Close"}};
}

BEGIN_MESSAGE_MAP(CPreviewWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(ID_PREVIEW_NUMPAGE, OnNumPage)
END_MESSAGE_MAP()

CPreviewWnd::CPreviewWnd(CView* pView) : m_pView(pView)
{
    m_printInfo.m_bPreview = TRUE;
}

CPreviewWnd::~CPreviewWnd()
{
    // With a printer, m_hPrinterIC is this same handle, so one DeleteDC frees both.
    if (m_hAttribDC != nullptr)
        ::DeleteDC(m_hAttribDC);
}

BOOL CPreviewWnd::Open(CFrameWnd* pFrame)
{
    if (!m_pView->OnPreparePrinting(&m_printInfo))
        return FALSE;
    // The printer's page gives the preview its shape; without a printer a letter page does.
    if (m_printInfo.m_pd.hDevNames != nullptr)
    {
        DEVNAMES* pNames = static_cast<DEVNAMES*>(::GlobalLock(m_printInfo.m_pd.hDevNames));
        DEVMODEA* pMode = static_cast<DEVMODEA*>(::GlobalLock(m_printInfo.m_pd.hDevMode));
        LPCSTR pBase = reinterpret_cast<LPCSTR>(pNames);
        if (pNames != nullptr)
            m_hPrinterIC =
                ::CreateICA(pBase + pNames->wDriverOffset, pBase + pNames->wDeviceOffset, nullptr, pMode);
        ::GlobalUnlock(m_printInfo.m_pd.hDevMode);
        ::GlobalUnlock(m_printInfo.m_pd.hDevNames);
    }
    // The view measures with this context, so it is never NULL: the screen's stands in for a
    // printer that is not there.
    m_hAttribDC = m_hPrinterIC != nullptr ? m_hPrinterIC : ::CreateCompatibleDC(nullptr);
    if (m_hAttribDC == nullptr)
        return FALSE;
    m_printInfo.m_rectDraw.SetRect(0, 0, PageSize().cx, PageSize().cy);
    m_pFrame = pFrame;
    CRect rect;
    pFrame->GetClientRect(&rect);
    if (!CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, rect.Width(),
            rect.Height(), pFrame->GetSafeHwnd(),
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST + 1))))
        return FALSE;
    m_pView->OnBeginPrinting(CDC::FromHandle(m_hAttribDC), &m_printInfo);
    // Only now does the job know its pages.
    UpdateButtons();
    pFrame->SetPreviewWnd(this);
    CString strPrompt;
    pFrame->GetMessageString(AFX_ID_PREVIEW_CLOSE, strPrompt);
    pFrame->SetMessageText(strPrompt);
    SetFocus();
    return TRUE;
}

int CPreviewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    HFONT hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    for (const Button& button : BUTTONS)
    {
        HWND hButton = ::CreateWindowExA(0, "BUTTON", button.lpszText,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, m_hWnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.nID)), AfxGetInstanceHandle(), nullptr);
        ::SendMessageA(hButton, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    }
    // The close button's tool tip is the second part of its string.
    m_hWndToolTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
        0, 0, m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    CString strString;
    strString.LoadString(AFX_ID_PREVIEW_CLOSE);
    static char s_szTip[128];
    int nFeed = strString.Find('\n');
    lstrcpynA(s_szTip, nFeed >= 0 ? strString.Mid(nFeed + 1) : strString, sizeof(s_szTip));
    TTTOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = m_hWnd;
    ti.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(m_hWnd, AFX_ID_PREVIEW_CLOSE));
    ti.lpszText = s_szTip;
    ::SendMessageA(m_hWndToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    return 0;
}

void CPreviewWnd::PostNcDestroy()
{
    delete this;
}

void CPreviewWnd::LayoutButtons()
{
    int x = 4;
    for (const Button& button : BUTTONS)
    {
        ::MoveWindow(::GetDlgItem(m_hWnd, static_cast<int>(button.nID)), x, 4, 80, BUTTON_HEIGHT, TRUE);
        x += 84;
    }
}

void CPreviewWnd::OnSize(UINT nType, int cx, int cy)
{
    LayoutButtons();
    Invalidate();
}

void CPreviewWnd::OnSetFocus(CWnd* pOldWnd)
{
    FocusButton();
}

CSize CPreviewWnd::PageSize() const
{
    if (m_hPrinterIC != nullptr)
        return CSize(::GetDeviceCaps(m_hPrinterIC, HORZRES), ::GetDeviceCaps(m_hPrinterIC, VERTRES));
    return CSize(850, 1100);
}

UINT CPreviewWnd::LastPage() const
{
    UINT nMax = m_printInfo.GetMaxPage();
    return nMax == 0xFFFF || nMax < m_printInfo.GetMinPage() ? m_printInfo.GetMinPage() : nMax;
}

BOOL CPreviewWnd::HasFocus() const
{
    HWND hFocus = ::GetFocus();
    return hFocus != nullptr && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
}

void CPreviewWnd::FocusButton()
{
    HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && ::IsChild(m_hWnd, hFocus) && ::IsWindowEnabled(hFocus))
        return;
    if (m_hWndFocus != nullptr && ::IsChild(m_hWnd, m_hWndFocus) && ::IsWindowEnabled(m_hWndFocus))
    {
        ::SetFocus(m_hWndFocus);
        return;
    }
    for (UINT nID : {ID_PREVIEW_NEXT, ID_PREVIEW_PREV, static_cast<UINT>(AFX_ID_PREVIEW_CLOSE)})
    {
        HWND hButton = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
        if (hButton != nullptr && ::IsWindowEnabled(hButton))
        {
            ::SetFocus(hButton);
            return;
        }
    }
}

void CPreviewWnd::UpdateButtons()
{
    // A button that loses the focus as it is disabled leaves the preview without one, and
    // the keys with nowhere to go.
    BOOL bHadFocus = HasFocus();
    UINT nLast = LastPage();
    UINT nMin = m_printInfo.GetMinPage();
    UINT nCur = m_printInfo.m_nCurPage;
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_PREVIEW_NEXT), nCur + m_nPages - 1 < nLast);
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_PREVIEW_PREV), nCur > nMin);
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_PREVIEW_NUMPAGE), nLast > nMin);
    ::SetDlgItemTextA(m_hWnd, ID_PREVIEW_NUMPAGE, m_nPages == 2 ? "&One Page" : "&Two Page");
    if (bHadFocus)
        FocusButton();
}

void CPreviewWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    ::FillRect(hDC, &client, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    CRect bar(0, 0, client.right, BAR_HEIGHT);
    ::FillRect(hDC, &bar, ::GetSysColorBrush(COLOR_BTNFACE));

    CSize page = PageSize();
    int nSlots = static_cast<int>(m_nPages);
    int nAvailW = (client.Width() - 2 * PAGE_GAP - (nSlots - 1) * PAGE_GAP) / nSlots;
    int nAvailH = client.Height() - BAR_HEIGHT - 2 * PAGE_GAP;
    if (nAvailW > 0 && nAvailH > 0 && page.cx > 0 && page.cy > 0)
    {
        int nHeight = nAvailH;
        int nWidth = MulDiv(nHeight, page.cx, page.cy);
        if (nWidth > nAvailW)
        {
            nWidth = nAvailW;
            nHeight = MulDiv(nWidth, page.cy, page.cx);
        }
        int nAllW = nSlots * nWidth + (nSlots - 1) * PAGE_GAP;
        CRect rcPage(0, 0, nWidth, nHeight);
        rcPage.OffsetRect(
            (client.Width() - nAllW) / 2, BAR_HEIGHT + (client.Height() - BAR_HEIGHT - nHeight) / 2);
        for (UINT i = 0; i < m_nPages && m_printInfo.m_nCurPage + i <= LastPage(); ++i)
        {
            DrawPage(hDC, rcPage, m_printInfo.m_nCurPage + i);
            rcPage.OffsetRect(nWidth + PAGE_GAP, 0);
        }
    }
    ::EndPaint(m_hWnd, &ps);
}

// The page of the job numbered nPage, in rcPage on the screen.
void CPreviewWnd::DrawPage(HDC hDC, const CRect& rcPage, UINT nPage)
{
    CSize page = PageSize();
    CRect rcShadow = rcPage;
    rcShadow.OffsetRect(4, 4);
    ::FillRect(hDC, &rcShadow, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::FillRect(hDC, &rcPage, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

    // The view draws in printer units; the mapping shrinks them into the page on screen.
    int nSaved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rcPage.left, rcPage.top, rcPage.right, rcPage.bottom);
    ::SetMapMode(hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(hDC, page.cx, page.cy, nullptr);
    ::SetViewportExtEx(hDC, rcPage.Width(), rcPage.Height(), nullptr);
    ::SetViewportOrgEx(hDC, rcPage.left, rcPage.top, nullptr);
    CDC* pDC = CDC::FromHandle(hDC);
    UINT nCurPage = m_printInfo.m_nCurPage;
    m_printInfo.m_nCurPage = nPage;
    m_pView->OnPrepareDC(pDC, &m_printInfo);
    m_printInfo.m_rectDraw.SetRect(0, 0, page.cx, page.cy);
    m_pView->OnPrint(pDC, &m_printInfo);
    m_printInfo.m_bContinuePrinting = TRUE;
    m_printInfo.m_nCurPage = nCurPage;
    ::RestoreDC(hDC, nSaved);
}

BOOL CPreviewWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN)
    {
        switch (pMsg->wParam)
        {
        case VK_ESCAPE: Close(); return TRUE;
        case VK_NEXT: OnNextPage(); return TRUE;
        case VK_PRIOR: OnPrevPage(); return TRUE;
        case VK_RETURN:
        {
            // The window is no dialog with a default button: Enter presses the focused one.
            HWND hFocus = ::GetFocus();
            if (hFocus != nullptr && ::IsChild(m_hWnd, hFocus) && ::IsWindowEnabled(hFocus))
                ::SendMessageA(hFocus, BM_CLICK, 0, 0);
            return TRUE;
        }
        default: break;
        }
    }
    HWND hWnd = m_hWnd;
    // Tab, the arrows and the mnemonics move among the buttons as in a dialog.
    BOOL bDone = ::IsDialogMessageA(hWnd, pMsg);
    // A mnemonic may have closed the preview.
    if (!::IsWindow(hWnd))
        return TRUE;
    HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && ::IsChild(m_hWnd, hFocus))
        m_hWndFocus = hFocus;
    return bDone;
}

void CPreviewWnd::Close()
{
    m_pView->OnEndPrintPreview(CDC::FromHandle(m_hAttribDC), &m_printInfo);
    CFrameWnd* pFrame = m_pFrame;
    pFrame->SetPreviewWnd(nullptr);
    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    // Must come last: it leads to PostNcDestroy, which deletes this object.
    DestroyWindow();
}

void CPreviewWnd::OnPreviewClose()
{
    Close();
}

void CPreviewWnd::OnPreviewPrint()
{
    // Copied to a local because m_pFrame is gone once Close returns. The preview is closed before
    // the print command reaches the frame.
    CFrameWnd* pFrame = m_pFrame;
    Close();
    pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewWnd::OnNextPage()
{
    if (m_printInfo.m_nCurPage + m_nPages - 1 >= LastPage())
        return;
    ++m_printInfo.m_nCurPage;
    UpdateButtons();
    Invalidate();
}

void CPreviewWnd::OnPrevPage()
{
    if (m_printInfo.m_nCurPage <= m_printInfo.GetMinPage())
        return;
    --m_printInfo.m_nCurPage;
    UpdateButtons();
    Invalidate();
}

void CPreviewWnd::OnNumPage()
{
    if (LastPage() <= m_printInfo.GetMinPage())
        return;
    m_nPages = m_nPages == 1 ? 2 : 1;
    // Two pages from the last one would show one: the pair ends with it instead.
    if (m_nPages == 2 && m_printInfo.m_nCurPage >= LastPage())
        m_printInfo.m_nCurPage = LastPage() - 1;
    UpdateButtons();
    Invalidate();
}
