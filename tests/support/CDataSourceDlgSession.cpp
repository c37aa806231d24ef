#include "tests/support/CDataSourceDlgSession.h"

#include "app/resource.h"
#include "document/COrdavinDoc.h"
#include "tests/support/AppHarness.h"
#include "tests/support/DataSourceDialogDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

using datasourcedlg::Dialog;

// Set only while Run is at work; a tick that finds it null does nothing.
CDataSourceDlgSession* CDataSourceDlgSession::s_pSession = nullptr;

CDataSourceDlgSession& CDataSourceDlgSession::Do(std::function<void()> fn)
{
    m_steps.push_back({"do",
        [fn] {
            fn();
            return true;
        },
        0});
    return *this;
}

CDataSourceDlgSession& CDataSourceDlgSession::WaitFor(const char* lpszWhat, Step fn, DWORD dwBound)
{
    m_steps.push_back({lpszWhat, std::move(fn), dwBound});
    return *this;
}

CDataSourceDlgSession& CDataSourceDlgSession::Settle(DWORD dwMilliseconds)
{
    return WaitFor(
        "settle", [this, dwMilliseconds] { return m_step.Elapsed() >= dwMilliseconds; },
        dwMilliseconds + WAIT_BOUND);
}

CDataSourceDlgSession& CDataSourceDlgSession::WaitForBoxes(size_t nBoxes, DWORD dwBound)
{
    return WaitFor(
        "message box", [this, nBoxes] { return m_watcher.Boxes().size() >= nBoxes && Dialog() != nullptr; },
        dwBound);
}

void CDataSourceDlgSession::Run(DWORD dwTimeout, COrdavinDoc* pDoc)
{
    s_pSession = this;
    m_session.Restart();
    m_dwTimeout = dwTimeout;
    m_steps.insert(m_steps.begin(), {"dialog", [] { return Dialog() != nullptr; }, WAIT_BOUND});
    m_step.Restart();
    UINT_PTR nTimer = ::SetTimer(nullptr, 0, 40, OnTimer);
    // The last way out, should the loop stop seeing timers: every dialog of the thread is
    // cancelled from outside.
    HANDLE hDone = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD dwThread = ::GetCurrentThreadId();
    std::thread watchdog([hDone, dwThread, dwTimeout] {
        if (::WaitForSingleObject(hDone, dwTimeout + 10000) == WAIT_OBJECT_0)
            return;
        std::fprintf(stderr, "watchdog: cancelling the dialogs\n");
        ::EnumThreadWindows(dwThread, CancelDialog, 0);
    });
    if (pDoc != nullptr)
        pDoc->OnCmdMsg(ID_SETTINGS_DATABASE, CN_COMMAND, nullptr, nullptr);
    else
        apptest::Frame()->SendMessage(WM_COMMAND, ID_SETTINGS_DATABASE);
    ::SetEvent(hDone);
    watchdog.join();
    ::CloseHandle(hDone);
    ::KillTimer(nullptr, nTimer);
    if (m_nStep < m_steps.size())
        std::fprintf(stderr, "session: stopped at step %u '%s'\n", static_cast<unsigned>(m_nStep),
            m_steps[m_nStep].strWhat.c_str());
    s_pSession = nullptr;
    EXPECT_EQ(m_steps.size(), m_nStep) << "the dialog closed at step " << m_nStep;
    EXPECT_FALSE(m_bTimedOut) << "timed out waiting for: " << m_strWaiting;
    EXPECT_EQ(nullptr, Dialog());
}

BOOL CALLBACK CDataSourceDlgSession::CancelDialog(HWND hWnd, LPARAM)
{
    char szClass[64] = {}, szText[256] = {};
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    ::GetWindowTextA(hWnd, szText, sizeof szText);
    std::fprintf(stderr, "watchdog: window %s '%s' visible %d\n", szClass, szText, ::IsWindowVisible(hWnd));
    // #32770 is the window class of standard dialogs. The command is posted, since sending it
    // would block the watchdog on a thread that may be stuck.
    if (lstrcmpA(szClass, "#32770") == 0)
        ::PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

void CALLBACK CDataSourceDlgSession::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    CDataSourceDlgSession* p = s_pSession;
    if (p == nullptr || p->m_bBusy)
        return;
    p->m_bBusy = true;
    while (p->m_nStep < p->m_steps.size() && !p->m_bTimedOut)
    {
        const CStep& step = p->m_steps[p->m_nStep];
        if (p->m_session.Elapsed() > p->m_dwTimeout ||
            (step.dwBound != 0 && p->m_step.Elapsed() > step.dwBound))
        {
            p->m_bTimedOut = true;
            p->m_strWaiting = step.strWhat;
            if (Dialog() != nullptr)
                ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
            break;
        }
        bool bDone = false;
        try
        {
            bDone = step.fn();
        }
        catch (...)
        {
            ADD_FAILURE() << "step '" << step.strWhat << "' raised an exception";
            bDone = true;
        }
        if (!bDone)
            break;
        if (std::getenv("ORDAVIN_TRACE_STEPS") != nullptr)
            std::fprintf(stderr, "session: step %u '%s' done\n", static_cast<unsigned>(p->m_nStep),
                step.strWhat.c_str());
        ++p->m_nStep;
        p->m_step.Restart();
        break;  // one step per tick: input sent by a step is handled before the next
    }
    p->m_bBusy = false;
}
