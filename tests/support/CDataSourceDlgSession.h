#pragma once

#include "tests/support/CStopwatch.h"
#include "tests/support/MessageBoxWatcher.h"

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class COrdavinDoc;

// One user session in the "Data source" dialog: Settings/Database is sent to the frame, and the
// steps run one after the other from a timer inside the dialog's modal loop. A step returns true
// when it is done; a wait step keeps returning false until what it waits for is there, for its
// bound at the most (the dialog itself, a box, a state of the controls: seconds, not the
// session's whole time). A session that does not finish in time is failed and the dialog
// cancelled, so nothing hangs. The message boxes the dialog raises meanwhile are read and closed.
class CDataSourceDlgSession
{
public:
    using Step = std::function<bool()>;

    CDataSourceDlgSession& Do(std::function<void()> fn);
    CDataSourceDlgSession& WaitFor(const char* lpszWhat, Step fn, DWORD dwBound = WAIT_BOUND);
    CDataSourceDlgSession& Settle(DWORD dwMilliseconds = 300);
    // Waits for the watcher to have closed nBoxes boxes in all: one comes when a connect fails.
    CDataSourceDlgSession& WaitForBoxes(size_t nBoxes, DWORD dwBound = WAIT_BOUND);

    // How long a wait step waits unless it says otherwise.
    static const DWORD WAIT_BOUND = 10000;

    // Runs Settings/Database, on the frame or on pDoc, with the steps; the dialog is expected to
    // be closed by them.
    void Run(DWORD dwTimeout = 30000, COrdavinDoc* pDoc = nullptr);

    const std::vector<MessageBoxWatcher::Box>& Boxes() const { return m_watcher.Boxes(); }

private:
    static BOOL CALLBACK CancelDialog(HWND hWnd, LPARAM);
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

    static CDataSourceDlgSession* s_pSession;
    struct CStep
    {
        std::string strWhat;
        Step fn;
        DWORD dwBound;  // 0 for a step that is done at once
    };

    std::vector<CStep> m_steps;
    size_t m_nStep = 0;
    CStopwatch m_session;
    DWORD m_dwTimeout = 0;
    // Since the step began: the last one ended.
    CStopwatch m_step;
    bool m_bTimedOut = false;
    bool m_bBusy = false;
    std::string m_strWaiting;
    // The dialog's own labels have the id -1, like a message box's text.
    MessageBoxWatcher m_watcher{"Data source"};
};
