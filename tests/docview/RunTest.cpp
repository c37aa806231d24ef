// What the application's idle work throws is shown like a handler's failure, and the message
// loop goes on to its normal end.
#include "tests/support/MessageBoxWatcher.h"

#include "framework/core/CException.h"
#include "framework/docview/CWinApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{
class CError : public CException
{
public:
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override
    {
        return CopyMessage("The record could not be read.", lpszError, nMaxError);
    }
};

// Its first idle round throws; it saves no profile at the end.
class CIdleThrowingApp : public CWinApp
{
public:
    explicit CIdleThrowingApp(std::function<void()> fnThrow)
        : CWinApp("Run test"), m_fnThrow(std::move(fnThrow))
    {
    }

    BOOL OnIdle(LONG lCount) override
    {
        if (lCount == 0 && !m_bThrown)
        {
            m_bThrown = TRUE;
            m_fnThrow();
        }
        return FALSE;
    }
    int ExitInstance() override { return static_cast<int>(m_msgCur.wParam); }

private:
    std::function<void()> m_fnThrow;
    BOOL m_bThrown = FALSE;
};

const MessageBoxWatcher* g_pWatcher = nullptr;
int g_nTicks = 0;

// Ends the loop once the box has been closed, or after five seconds whatever happened.
void CALLBACK QuitWhenShown(HWND, UINT, UINT_PTR, DWORD)
{
    if (++g_nTicks == 100 || (g_pWatcher != nullptr && !g_pWatcher->Boxes().empty()))
        ::PostQuitMessage(3);
}

struct IdleCase
{
    const char* pszKind;
    std::function<void()> fnThrow;
    const char* pszText;
};

const IdleCase IDLE_CASES[] = {
    {"framework exception", [] { throw new CError; }, "The record could not be read."},
    {"standard exception", [] { throw std::runtime_error("The list is full."); }, "The list is full."},
    {"anything else", [] { throw 42; }, "An unexpected error occurred."},
};

TEST(RunTest, WhatIdleWorkThrowsIsShownAndTheLoopEndsNormally)
{
    for (const IdleCase& c : IDLE_CASES)
    {
        SCOPED_TRACE(c.pszKind);
        CIdleThrowingApp app(c.fnThrow);
        app.InitApplication();
        MessageBoxWatcher watcher;
        g_pWatcher = &watcher;
        g_nTicks = 0;
        UINT_PTR nTimer = ::SetTimer(nullptr, 0, 50, QuitWhenShown);
        int nExit = app.Run();
        ::KillTimer(nullptr, nTimer);
        g_pWatcher = nullptr;
        EXPECT_EQ(3, nExit);
        ASSERT_EQ(1u, watcher.Boxes().size());
        EXPECT_EQ("Run test", watcher.Boxes()[0].strCaption);
        EXPECT_EQ(c.pszText, watcher.Boxes()[0].strText);
        EXPECT_TRUE(watcher.Boxes()[0].bErrorIcon);
    }
}
}  // namespace
