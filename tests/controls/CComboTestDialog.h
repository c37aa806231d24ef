#pragma once

#include "controls/CComboBoxExt.h"
#include "framework/win/CDialog.h"
#include "tests/controls/ControlsTestRes.h"
#include "tests/support/CStopwatch.h"
#include "tests/support/SystemInput.h"

#include <deque>
#include <functional>

// The test dialog: six extended combo boxes from the test resource, attached by DDX_Control as
// a real dialog attaches them, and a script of steps run by the dialog's own modal loop. A step
// runs from a timer, so everything the previous step caused (keys, posted messages, repaints)
// has been handled by the loop before it. The last step ends the dialog; a watchdog ends it when
// the script stalls, so no test can hang.
class CComboTestDialog : public CDialog
{
public:
    CComboTestDialog();

    CComboBoxExt m_wndDropDown;
    CComboBoxExt m_wndDropDownSorted;
    CComboBoxExt m_wndDropDownList;
    CComboBoxExt m_wndDropDownListSorted;
    CComboBoxExt m_wndSimple;
    CComboBoxExt m_wndSimpleSorted;

    CComboBoxExt& Combo(UINT nID);

    // Adds a step that runs nDelayMs (at least one timer tick) after the previous one.
    void Then(std::function<void()> fnStep, UINT nDelayMs = 0);
    // Adds a step that holds the script, checking at every tick, until fnReady is true or
    // nTimeoutMs have passed; the steps after it check what they expect either way. For what
    // the system delivers in its own time, such as a mouse move that SendInput put in the queue.
    void WaitFor(std::function<bool()> fnReady, UINT nTimeoutMs = 3000);
    // Runs the dialog and its script; FALSE (and a test failure) when the watchdog fired.
    BOOL Run(UINT nTimeoutMs = 20000);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()

private:
    struct CStep
    {
        UINT nDelayMs;
        std::function<void()> fnStep;
        std::function<bool()> fnReady;  // empty: the step runs at its first tick
        UINT nTimeoutMs;
    };
    void ScheduleNext();

    std::deque<CStep> m_steps;
    // Since the front step was scheduled.
    CStopwatch m_step;
    UINT m_nTimeoutMs = 20000;
    BOOL m_bTimedOut = FALSE;
};

// Puts the keyboard focus into the combo box's edit child (or the combo box itself).
void FocusCombo(CComboBoxExt& combo);
// The texts now in the control's list, read with CB_GETLBTEXT.
CString ListTexts(HWND hWndCombo);
HWND ListWindowOf(HWND hWndCombo);
HWND EditWindowOf(HWND hWndCombo);
