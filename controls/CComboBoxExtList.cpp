#include "controls/CComboBoxExtList.h"

#include "controls/CComboBoxExt.h"
#include "controls/TrackingToolTip.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CComboBoxExtList, CListBox)
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_MESSAGE(LB_FINDSTRING, OnFindString)
END_MESSAGE_MAP()

CComboBoxExtList::~CComboBoxExtList()
{
    DestroyTrackingToolTip(m_hWndToolTip);
}

void CComboBoxExtList::PreSubclassWindow()
{
    // An object attached once more (a dialog run again) makes its tip anew.
    DestroyTrackingToolTip(m_hWndToolTip);
    m_hWndToolTip = CreateTrackingToolTip(m_hWnd, m_ToolInfo);
    CListBox::PreSubclassWindow();
}

LRESULT CComboBoxExtList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == LB_GETTOPINDEX || m_hWnd == nullptr)
        return CListBox::WindowProc(message, wParam, lParam);
    if (message == WM_WINDOWPOSCHANGING)
    {
        WINDOWPOS& pos = *reinterpret_cast<WINDOWPOS*>(lParam);
        FitEmptyList(pos);
        KeepOnScreen(pos);
    }
    HWND hWnd = m_hWnd;
    int nTopBefore = GetTopIndex();
    LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
    // Scrolled by the wheel, the keys or the scroll bar, the list has another item under the
    // cursor than the one whose tip shows: the tip goes, and the next mouse move decides anew.
    if (message != WM_NCDESTROY && m_hWnd == hWnd && GetTopIndex() != nTopBefore)
    {
        HideToolTip();
        m_nLastItem = -1;
    }
    return lResult;
}

// The dropped list starts at the combo box's left edge; a list widened for a long item would
// run off the screen's right edge there, so it moves left as far as it must.
void CComboBoxExtList::KeepOnScreen(WINDOWPOS& pos) const
{
    if ((pos.flags & SWP_NOMOVE) && (pos.flags & SWP_NOSIZE))
        return;
    CRect rcNow;
    GetWindowRect(&rcNow);
    int x = (pos.flags & SWP_NOMOVE) ? rcNow.left : pos.x;
    int y = (pos.flags & SWP_NOMOVE) ? rcNow.top : pos.y;
    int cx = (pos.flags & SWP_NOSIZE) ? rcNow.Width() : pos.cx;
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    HWND hWndPlace = m_pComboBox != nullptr ? m_pComboBox->GetSafeHwnd() : m_hWnd;
    if (!::GetMonitorInfoA(::MonitorFromWindow(hWndPlace, MONITOR_DEFAULTTONEAREST), &info))
        return;
    if (x + cx <= info.rcWork.right)
        return;
    pos.x = std::max<int>(info.rcWork.left, info.rcWork.right - cx);
    pos.y = y;
    pos.flags &= ~SWP_NOMOVE;
}

// The platform drops a list without items to the box's full dropped height, a tall blank box
// that looks like items that failed to draw: it gets the height of one blank line, and a list
// dropped above the box keeps its bottom edge on the box.
void CComboBoxExtList::FitEmptyList(WINDOWPOS& pos) const
{
    if ((pos.flags & SWP_NOSIZE) || GetCount() != 0 || m_pComboBox == nullptr ||
        m_pComboBox->GetComboType() == CBS_SIMPLE)
        return;
    CRect rcWindow;
    CRect rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    int nHeight = rcWindow.Height() - rcClient.Height() +
                  static_cast<int>(::SendMessageA(m_hWnd, LB_GETITEMHEIGHT, 0, 0));
    if (pos.cy <= nHeight)
        return;
    CRect rcCombo;
    m_pComboBox->GetWindowRect(&rcCombo);
    if (!(pos.flags & SWP_NOMOVE) && pos.y + pos.cy <= rcCombo.top)
        pos.y += pos.cy - nHeight;
    pos.cy = nHeight;
}

void CComboBoxExtList::HideToolTip()
{
    HideTrackingToolTip(m_hWndToolTip, m_ToolInfo);
    m_bToolTipShown = FALSE;
}

void CComboBoxExtList::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    if (m_pComboBox == nullptr || !m_bEnableToolTip)
        return;

    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(point))
    {
        HideToolTip();
        m_nLastItem = -1;
        SetTimer(TIMER_HIDETIP, TIMER_HIDETIP_MS, nullptr);
        return;
    }

    BOOL bOutside = FALSE;
    int nItem = static_cast<int>(ItemFromPoint(point, bOutside));
    // Moving within one item decides nothing anew, which keeps mouse moves cheap.
    if (bOutside || nItem < 0 || nItem == m_nLastItem)
        return;
    m_nLastItem = nItem;
    m_bToolTipShown = FALSE;

    CString sText;
    if (m_bItemToolTip)
        m_pComboBox->GetItemToolTip(nItem, sText);
    else
        GetText(nItem, sText);

    CRect rcItem;
    SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&rcItem));
    ClientToScreen(&rcItem);

    if (!m_bItemToolTip)
    {
        if (TextWidthInWindowFont(m_hWnd, sText) > rcItem.Width() - 3)
        {
            ShowTrackingToolTip(m_hWndToolTip, m_ToolInfo, sText, rcItem.left, rcItem.top);
            m_bToolTipShown = TRUE;
            return;
        }
    }
    else if (m_pComboBox->GetShowItemToolTip(nItem) && !sText.IsEmpty())
    {
        int x = m_bToolTipAtLeft ? rcItem.left : rcItem.right + 1;
        ShowTrackingToolTip(m_hWndToolTip, m_ToolInfo, sText, x, rcItem.top);
        m_bToolTipShown = TRUE;
        return;
    }
    HideToolTip();
    SetTimer(TIMER_HIDETIP, TIMER_HIDETIP_MS, nullptr);
}

void CComboBoxExtList::OnTimer(UINT_PTR nIDEvent)
{
    Default();
    // A closed list keeps no area: its timer stops at the next tick.
    CRect rcArea;
    if ((GetStyle() & WS_VISIBLE) != 0)
        GetClientRect(&rcArea);
    if (!StopHideTipTimerOnceLeft(m_hWnd, nIDEvent, rcArea))
        return;
    HideToolTip();
    m_nLastItem = -1;
}

LRESULT CComboBoxExtList::OnFindString(WPARAM wParam, LPARAM lParam)
{
    // The combo box looks up the typed text with LB_FINDSTRING and would select an item that
    // merely begins with it; only an item equal to the text may be picked for the user.
    return SendMessage(LB_FINDSTRINGEXACT, wParam, lParam);
}
