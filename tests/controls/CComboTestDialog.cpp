/*
 * Drives a modal dialog through a queue of test steps using two timers. Steps are queued before
 * Run; OnInitDialog arms the watchdog and the first step tick, and from then on OnTimer takes
 * steps off the front and ScheduleNext re-arms the tick for the next. The tick that finds the
 * queue empty closes the dialog with IDOK. The free functions at the end read a combo box's list
 * and child windows through window messages and GetComboBoxInfo.
 */
#include "tests/controls/CComboTestDialog.h"

#include "framework/win/CDataExchange.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const UINT_PTR TIMER_STEP = 100;
const UINT_PTR TIMER_WATCHDOG = 101;
}

BEGIN_MESSAGE_MAP(CComboTestDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CComboTestDialog::CComboTestDialog() : CDialog(IDD_COMBOTEST)
{
}

CComboBoxExt& CComboTestDialog::Combo(UINT nID)
{
    switch (nID)
    {
    case IDC_DROPDOWN_SORTED: return m_wndDropDownSorted;
    case IDC_DROPDOWNLIST: return m_wndDropDownList;
    case IDC_DROPDOWNLIST_SORTED: return m_wndDropDownListSorted;
    case IDC_SIMPLE: return m_wndSimple;
    case IDC_SIMPLE_SORTED: return m_wndSimpleSorted;
    // IDC_DROPDOWN lands here, and so does an unknown id.
    default: return m_wndDropDown;
    }
}

void CComboTestDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DROPDOWN, m_wndDropDown);
    DDX_Control(pDX, IDC_DROPDOWN_SORTED, m_wndDropDownSorted);
    DDX_Control(pDX, IDC_DROPDOWNLIST, m_wndDropDownList);
    DDX_Control(pDX, IDC_DROPDOWNLIST_SORTED, m_wndDropDownListSorted);
    DDX_Control(pDX, IDC_SIMPLE, m_wndSimple);
    DDX_Control(pDX, IDC_SIMPLE_SORTED, m_wndSimpleSorted);
}

void CComboTestDialog::Then(std::function<void()> fnStep, UINT nDelayMs)
{
    m_steps.push_back({nDelayMs, std::move(fnStep), nullptr, 0});
}

void CComboTestDialog::WaitFor(std::function<bool()> fnReady, UINT nTimeoutMs)
{
    // OnTimer calls fnStep unconditionally, and an empty std::function would throw, so a wait
    // carries a lambda that does nothing.
    m_steps.push_back({0, [] {}, std::move(fnReady), nTimeoutMs});
}

BOOL CComboTestDialog::Run(UINT nTimeoutMs)
{
    m_nTimeoutMs = nTimeoutMs;
    m_bTimedOut = FALSE;
    INT_PTR nResult = DoModal();
    EXPECT_NE(-1, nResult) << "the test dialog could not be created";
    EXPECT_FALSE(m_bTimedOut) << "the script did not finish in " << nTimeoutMs << " ms; " << m_steps.size()
                              << " steps left";
    return !m_bTimedOut && nResult != -1;
}

BOOL CComboTestDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SetForegroundWindow(m_hWnd);
    // One limit for the whole script, not restarted between steps.
    SetTimer(TIMER_WATCHDOG, m_nTimeoutMs, nullptr);
    ScheduleNext();
    return TRUE;
}

void CComboTestDialog::ScheduleNext()
{
    // An empty queue still gets a tick, because OnTimer is what ends the dialog.
    UINT nDelay = m_steps.empty() ? 1 : m_steps.front().nDelayMs;
    m_step.Restart();
    SetTimer(TIMER_STEP, nDelay < 1 ? 1 : nDelay, nullptr);
}

void CComboTestDialog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_WATCHDOG)
    {
        KillTimer(TIMER_WATCHDOG);
        KillTimer(TIMER_STEP);
        m_bTimedOut = TRUE;
        EndDialog(IDABORT);
        return;
    }
    if (nIDEvent != TIMER_STEP)
    {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // SetTimer repeats, so without this a step that pumps messages could be re-entered by the next
    // tick.
    KillTimer(TIMER_STEP);
    if (m_steps.empty())
    {
        KillTimer(TIMER_WATCHDOG);
        EndDialog(IDOK);
        return;
    }
    CStep& front = m_steps.front();
    if (front.fnReady)
    {
        // Polling does not restart m_step, so the limit covers the whole wait: with 3000, a false
        // result at 2990 polls again, at 3000 the script moves on.
        if (!front.fnReady() && m_step.Elapsed() < front.nTimeoutMs)
        {
            SetTimer(TIMER_STEP, 10, nullptr);
            return;
        }
    }
    // Moved out first, since pop_front destroys the element that front refers to.
    CStep step = std::move(front);
    m_steps.pop_front();
    step.fnStep();
    ScheduleNext();
}

// ---- input -------------------------------------------------------------------------------

void FocusCombo(CComboBoxExt& combo)
{
    HWND hWndEdit = EditWindowOf(combo.m_hWnd);
    ::SetFocus(hWndEdit != nullptr ? hWndEdit : combo.m_hWnd);
}

CString ListTexts(HWND hWndCombo)
{
    CString sTexts;
    int nCount = static_cast<int>(::SendMessageA(hWndCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i)
    {
        int nLength = static_cast<int>(::SendMessageA(hWndCombo, CB_GETLBTEXTLEN, i, 0));
        // One extra byte for the terminator; an error result (negative) counts as length 0.
        std::vector<char> buffer(static_cast<size_t>(nLength < 0 ? 0 : nLength) + 1, '\0');
        ::SendMessageA(hWndCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
        if (i > 0)
            sTexts += "|";
        sTexts += buffer.data();
    }
    return sTexts;
}

HWND ListWindowOf(HWND hWndCombo)
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    return ::GetComboBoxInfo(hWndCombo, &info) ? info.hwndList : nullptr;
}

HWND EditWindowOf(HWND hWndCombo)
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    // A box without a separate edit child may report itself as the item; FocusCombo then focuses
    // the box.
    if (!::GetComboBoxInfo(hWndCombo, &info) || info.hwndItem == hWndCombo)
        return nullptr;
    return info.hwndItem;
}
