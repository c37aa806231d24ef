#include "framework/docview/CToolBar.h"

#include "framework/docview/AfxRes.h"
#include "framework/docview/CFrameWnd.h"
#include "framework/docview/CWinApp.h"
#include "framework/win/CCmdUI.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace
{
const int SEPARATOR_WIDTH = 8;

// A button asked for its state at idle.
class CToolCmdUI : public CCmdUI
{
public:
    explicit CToolCmdUI(CToolBar* pBar) : m_pBar(pBar) {}

    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        UINT nState = m_pBar->GetButtonState(static_cast<int>(m_nIndex));
        // TB_SETSTATE replaces the whole state, so the checked and wrap bits are carried over and
        // only the enabled bit changes.
        UINT nNew = bOn ? (nState | TBSTATE_ENABLED) : (nState & ~TBSTATE_ENABLED);
        if (nNew != nState)
            m_pBar->SendMessage(TB_SETSTATE, m_nID, MAKELPARAM(nNew, 0));
    }
    void SetCheck(int nCheck) override
    {
        UINT nState = m_pBar->GetButtonState(static_cast<int>(m_nIndex));
        UINT nNew = nCheck ? (nState | TBSTATE_CHECKED) : (nState & ~TBSTATE_CHECKED);
        if (nNew != nState)
            m_pBar->SendMessage(TB_SETSTATE, m_nID, MAKELPARAM(nNew, 0));
    }

private:
    CToolBar* m_pBar;
};

// The tool-bar resource: version 1, image width and height, count, then the command ids.
struct ToolBarData
{
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
    // Declared with one element, but wItemCount of them follow in the resource.
    WORD items[1];
};
}

CToolBar::~CToolBar()
{
    if (m_hbmImages != nullptr)
        ::DeleteObject(m_hbmImages);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    DWORD dwWindowStyle = PrepareCreate(pParentWnd, dwStyle);
    // The frame lays the bar out through CalcFixedLayout, so the control must not align or size
    // itself to its parent.
    dwWindowStyle |= dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (m_dwStyle & CBRS_TOOLTIPS)
        dwWindowStyle |= TBSTYLE_TOOLTIPS;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, dwWindowStyle, 0, 0, 0, 0,
            pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    // The control needs the structure size before it is given any bitmap or button.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    if (m_pDockSite != nullptr)
        m_pDockSite->AddControlBar(this);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRsrc = ::FindResourceA(hInst, MAKEINTRESOURCEA(nIDResource), MAKEINTRESOURCEA(RT_TOOLBAR_ID));
    if (hRsrc == nullptr)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    const ToolBarData* pData =
        hGlobal != nullptr ? static_cast<const ToolBarData*>(::LockResource(hGlobal)) : nullptr;
    if (pData == nullptr || pData->wVersion != 1)
        return FALSE;
    DWORD cbResource = ::SizeofResource(hInst, hRsrc);
    // Four header words and all the ids must fit in the resource: 3 items need 14 bytes. Without
    // this test a count that is too large would be read past the end.
    if (cbResource < sizeof(WORD) * (4u + pData->wItemCount))
        return FALSE;

    // The bitmap's greys and whites follow the system's button colours.
    HBITMAP hbm = ::CreateMappedBitmap(hInst, nIDResource, 0, nullptr, 0);
    if (hbm == nullptr)
        return FALSE;
    if (m_hbmImages != nullptr)
        ::DeleteObject(m_hbmImages);
    m_hbmImages = hbm;
    m_sizeImage = CSize(pData->wWidth, pData->wHeight);
    // A button is 7 pixels larger than its image each way, so a 16 by 15 image gives the default
    // 23 by 22.
    m_sizeButton = CSize(pData->wWidth + 7, pData->wHeight + 7);
    // The sizes go in before the bitmap, because the control divides the strip into images by the
    // size set at that point.
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(m_sizeImage.cx, m_sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(m_sizeButton.cx, m_sizeButton.cy));
    BITMAP bm = {};
    ::GetObjectA(hbm, sizeof(bm), &bm);
    // With a null instance the second field is read as a bitmap handle, not as a resource id.
    TBADDBITMAP tbab = {nullptr, reinterpret_cast<UINT_PTR>(hbm)};
    // The strip's width gives the number of images: 160 pixels at 16 each make 10.
    if (SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(bm.bmWidth / m_sizeImage.cx),
            reinterpret_cast<LPARAM>(&tbab)) == -1)
        return FALSE;
    std::vector<UINT> ids(pData->items, pData->items + pData->wItemCount);
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // Deletes the first button again and again until the control reports that none is left.
    while (SendMessage(TB_DELETEBUTTON, 0))
    {
    }
    std::vector<TBBUTTON> buttons;
    int nImage = 0;
    for (int i = 0; i < nIDCount; ++i)
    {
        TBBUTTON button = {};
        button.idCommand = static_cast<int>(lpIDArray[i]);
        if (lpIDArray[i] == ID_SEPARATOR)
        {
            button.fsStyle = TBSTYLE_SEP;
            // For a separator this field is a width in pixels, not an image number.
            button.iBitmap = SEPARATOR_WIDTH;
        }
        else
        {
            button.fsStyle = TBSTYLE_BUTTON;
            button.fsState = TBSTATE_ENABLED;
            // Separators use up no image: for a button, a separator and a button the images are 0
            // and 1.
            button.iBitmap = nImage++;
        }
        buttons.push_back(button);
    }
    if (!SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())))
        return FALSE;
    if (m_pDockSite != nullptr)
        m_pDockSite->RecalcLayout();
    return TRUE;
}

int CToolBar::GetCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT, 0, 0));
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button = {};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button)))
        return 0;
    return static_cast<UINT>(button.idCommand);
}

UINT CToolBar::GetButtonState(int nIndex) const
{
    TBBUTTON button = {};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button)))
        return 0;
    return button.fsState;
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size;
    int nCount = GetCount();
    for (int i = 0; i < nCount; ++i)
    {
        RECT rect = {};
        SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect));
        size.cx = std::max<LONG>(size.cx, rect.right);
        size.cy = std::max<LONG>(size.cy, rect.bottom);
    }
    size.cx = std::max<LONG>(size.cx, m_sizeButton.cx);
    size.cy = std::max<LONG>(size.cy, m_sizeButton.cy);
    // Room for the gripper and a small margin round the buttons.
    if (bHorz)
    {
        size.cx += GripperSize() + 4;
        size.cy += 4;
    }
    else
    {
        size.cx += 4;
        size.cy += GripperSize() + 4;
    }
    if (bStretch)
    {
        CRect rcParent;
        ::GetClientRect(::GetParent(m_hWnd), &rcParent);
        if (bHorz)
            size.cx = std::max<LONG>(size.cx, rcParent.Width());
        else
            size.cy = std::max<LONG>(size.cy, rcParent.Height());
    }
    return size;
}

void CToolBar::OnOrientationChanged()
{
    // Docked on the left or right the buttons stand one below the other.
    BOOL bVert = !IsHorz();
    int nCount = GetCount();
    for (int i = 0; i < nCount; ++i)
    {
        UINT nState = GetButtonState(i);
        UINT nNew = bVert ? (nState | TBSTATE_WRAP) : (nState & ~TBSTATE_WRAP);
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STATE | TBIF_BYINDEX;
        info.fsState = static_cast<BYTE>(nNew);
        SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
    }
    // A separator is drawn across a bar that knows it stands upright; otherwise it is the
    // upright mark of a level bar, a few pixels long in a bar one button wide.
    LONG lBarStyle = ::GetWindowLongA(m_hWnd, GWL_STYLE);
    ::SetWindowLongA(m_hWnd, GWL_STYLE, bVert ? lBarStyle | CCS_VERT : lBarStyle & ~CCS_VERT);
    // The bar's tips show only while the window it sits in is active, and the small window of a
    // floating bar never is (it takes no activation): there they show always.
    HWND hWndTip = reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS, 0, 0));
    if (hWndTip != nullptr)
    {
        LONG lStyle = ::GetWindowLongA(hWndTip, GWL_STYLE);
        ::SetWindowLongA(hWndTip, GWL_STYLE, IsFloating() ? lStyle | TTS_ALWAYSTIP : lStyle & ~TTS_ALWAYSTIP);
    }
    CControlBar::OnOrientationChanged();
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state(this);
    int nCount = GetCount();
    state.m_nIndexMax = static_cast<UINT>(nCount);
    for (int i = 0; i < nCount; ++i)
    {
        UINT nID = GetItemID(i);
        if (nID == ID_SEPARATOR)
            continue;
        // CToolCmdUI reads a button's state by this index but sets it by the command id, so both
        // must be filled in before DoUpdate.
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

BOOL CToolBar::OnToolTipText(NMHDR* pNMHDR)
{
    UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    CString strFull;
    if (nID == 0 || !strFull.LoadString(nID))
        return FALSE;
    int nFeed = strFull.Find('\n');
    CString strTip = nFeed >= 0 ? strFull.Mid(nFeed + 1) : strFull;
    if (pNMHDR->code == TTN_GETDISPINFOA)
    {
        NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        lstrcpynA(pInfo->szText, strTip, sizeof(pInfo->szText));
        pInfo->lpszText = pInfo->szText;
        pInfo->hinst = nullptr;
    }
    else
    {
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        lstrcpynW(
            pInfo->szText, strTip.GetWide().c_str(), static_cast<int>(sizeof(pInfo->szText) / sizeof(WCHAR)));
        pInfo->lpszText = pInfo->szText;
        pInfo->hinst = nullptr;
    }
    return TRUE;
}

BOOL CToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR != nullptr && (pNMHDR->code == TTN_GETDISPINFOA || pNMHDR->code == TTN_GETDISPINFOW) &&
        OnToolTipText(pNMHDR))
    {
        *pResult = 0;
        return TRUE;
    }
    return CControlBar::OnNotify(wParam, lParam, pResult);
}

BOOL CToolBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_NOTIFY)
        return CControlBar::OnChildNotify(message, wParam, lParam, pResult);
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // The prompt needs a hot-item change, the fly-by style and a frame to show it in; anything
    // else is left to the base class.
    if (pNMHDR->code != TBN_HOTITEMCHANGE || !(m_dwStyle & CBRS_FLYBY) || m_pDockSite == nullptr)
        return CControlBar::OnChildNotify(message, wParam, lParam, pResult);
    // The fly-by prompt: the hot button's prompt while the mouse is over it, "Ready" after.
    NMTBHOTITEM* pHot = reinterpret_cast<NMTBHOTITEM*>(lParam);
    // On leaving, idNew names no button, so this flag is tested first.
    if (pHot->dwFlags & HICF_LEAVING)
        m_pDockSite->SetMessageText(AFX_IDS_IDLEMESSAGE);
    else
        m_pDockSite->SetMessageText(static_cast<UINT>(pHot->idNew));
    *pResult = 0;
    return TRUE;
}
