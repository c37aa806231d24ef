#include "controls/CComboBoxExtList.h"

#include "controls/CComboBoxExt.h"
#include "controls/TrackingToolTip.h"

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
