#include "framework/docview/CStatusBar.h"

#include "framework/docview/AfxRes.h"
#include "framework/docview/CFrameWnd.h"
#include "framework/win/CCmdUI.h"

#include <commctrl.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace
{
// Pixels added to each text width, so a 30 pixel text gets a 42 pixel pane.
const int PANE_PADDING = 12;

// A key-state or other indicator pane asked for its state at idle: disabled panes are blank.
class CStatusCmdUI : public CCmdUI
{
public:
    explicit CStatusCmdUI(CStatusBar* pBar) : m_pBar(pBar) {}

    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        int nIndex = static_cast<int>(m_nIndex);
        CString strWanted = bOn ? m_pBar->GetPaneString(nIndex) : CString();
        // Idle updates come often; sending only real changes spares the control needless repaints.
        if (m_pBar->GetPaneText(nIndex) != strWanted)
            m_pBar->SetPaneText(nIndex, strWanted);
    }
    void SetCheck(int) override {}

private:
    CStatusBar* m_pBar;
};
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    DWORD dwWindowStyle =
        PrepareCreate(pParentWnd, dwStyle) | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    // A frame the user can resize gets the grip in the corner.
    if (pParentWnd != nullptr && (pParentWnd->GetStyle() & WS_THICKFRAME))
        dwWindowStyle |= SBARS_SIZEGRIP;
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEA, nullptr, dwWindowStyle, 0, 0, 0, 0,
            pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    if (m_pDockSite != nullptr)
        m_pDockSite->AddControlBar(this);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // A refused count leaves the old panes as they were; the upper limit stays within the 256
    // parts the control allows.
    if (nIDCount <= 0 || nIDCount > 255)
        return FALSE;
    m_panes.clear();
    HDC hDC = ::GetDC(m_hWnd);
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ hOld = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount; ++i)
    {
        Pane pane = {lpIDArray[i], 0, CString()};
        // A missing string makes the result FALSE, but the pane is still added with an empty text,
        // so that pane indexes keep matching lpIDArray.
        if (pane.nID != ID_SEPARATOR && !pane.strText.LoadString(pane.nID))
            bResult = FALSE;
        SIZE size = {};
        ::GetTextExtentPoint32A(hDC, pane.strText, pane.strText.GetLength(), &size);
        pane.cxText = size.cx;
        m_panes.push_back(pane);
    }
    if (hOld != nullptr)
        ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    // The parts must exist before their texts can be set.
    UpdateParts();
    for (int i = 0; i < GetCount(); ++i)
        SetPaneText(i, m_panes[static_cast<size_t>(i)].strText);
    if (m_pDockSite != nullptr)
        m_pDockSite->RecalcLayout();
    return bResult;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return m_panes.at(static_cast<size_t>(nIndex)).nID;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    return SendMessage(SB_SETTEXTA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszNewText)) != 0;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    LRESULT lInfo = SendMessage(SB_GETTEXTLENGTHA, static_cast<WPARAM>(nIndex), 0);
    int nLength = LOWORD(lInfo);
    CString strText;
    LPSTR pszBuffer = strText.GetBuffer(nLength + 1);
    SendMessage(SB_GETTEXTA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pszBuffer));
    strText.ReleaseBuffer();
    return strText;
}

void CStatusBar::UpdateParts()
{
    if (m_panes.empty())
        return;
    CRect rect;
    GetClientRect(&rect);
    int nGrip = (GetStyle() & SBARS_SIZEGRIP) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    int nFixed = 0;
    for (const Pane& pane : m_panes)
    {
        if (pane.nID != ID_SEPARATOR)
            nFixed += pane.cxText + PANE_PADDING;
    }
    // With a client width of 600, a grip of 17 and one separator before texts of 40 and 30, 52 +
    // 42 are fixed, 489 are left, and the edges are 489, 541 and -1. In a bar too narrow the
    // stretch is 0, not negative.
    int nStretch = std::max(0, static_cast<int>(rect.Width()) - nGrip - nFixed);
    std::vector<int> edges;
    int x = 0;
    for (const Pane& pane : m_panes)
    {
        x += pane.nID == ID_SEPARATOR ? nStretch : pane.cxText + PANE_PADDING;
        edges.push_back(x);
    }
    // -1 lets the last part run to the right border of the bar.
    edges.back() = -1;
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    HDC hDC = ::GetDC(m_hWnd);
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ hOld = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    if (hOld != nullptr)
        ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    CRect rcParent;
    ::GetClientRect(::GetParent(m_hWnd), &rcParent);
    return CSize(bStretch ? rcParent.Width() : 200, tm.tmHeight + 8);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state(this);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i)
    {
        UINT nID = GetItemID(i);
        if (nID == ID_SEPARATOR)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = nID;
        // Panes nobody updates keep their text.
        state.DoUpdate(pTarget, FALSE);
    }
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    UpdateParts();
}
