// No C++ exception crosses the window procedure: the failure is shown in a message box with the
// application's title and an error icon, and the window goes on.
#include "tests/support/MessageBoxWatcher.h"

#include "framework/core/CMemoryException.h"
#include "framework/win/AfxAppName.h"
#include "framework/win/CWnd.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <tuple>

namespace
{
// Throws from window code on purpose and checks what the user would be shown. ThrowAs turns a
// Throw value into a real exception; the window classes call it, or throw themselves, from a
// message handler, from OnCreate or from a virtual the framework calls. A MessageBoxWatcher,
// declared ahead of the window so that it outlives it, holds the boxes that appeared. The tests
// compare their number and text with the table and then look at the state the window was left in.
const UINT WM_TEST_THROW = WM_APP + 10;
const UINT WM_TEST_ALIVE = WM_APP + 11;

class CError : public CException
{
public:
    // The text is the one GUARD_CASES expects for FrameworkException, so the two change together.
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override
    {
        return CopyMessage("The record could not be read.", lpszError, nMaxError);
    }
};

// Travels as the WPARAM of WM_TEST_THROW, so the test picks the exception without touching the
// window object.
enum class Throw
{
    FrameworkException,
    MemoryException,
    BadAlloc,
    StdException,
    Other,
};

LRESULT ThrowAs(Throw kind)
{
    // No case needs a break, since each one leaves by an exception. AfxThrowMemoryException does
    // so inside the call.
    switch (kind)
    {
    // Thrown as a pointer to a heap object, the framework's convention, so a catch by reference
    // would not match it.
    case Throw::FrameworkException: throw new CError;
    case Throw::MemoryException: AfxThrowMemoryException();
    case Throw::BadAlloc: throw std::bad_alloc();
    case Throw::StdException: throw std::runtime_error("The list is full.");
    // An int carries no message and matches no exception class, which is why its row in the table
    // expects a general text.
    case Throw::Other: throw 42;
    }
    // Reached only for a value outside the enum. It is not 0, so a handler that failed to throw
    // would not pass for one that did.
    return 1;
}

class CThrowingWnd : public CWnd
{
public:
    // Must be set before CreateEx, because WM_CREATE arrives while that call is still running.
    BOOL m_bFailCreate = FALSE;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (m_bFailCreate)
            throw std::runtime_error("Cannot create the window.");
        return CWnd::OnCreate(lpCreateStruct);
    }
    LRESULT OnThrow(WPARAM wParam, LPARAM) { return ThrowAs(static_cast<Throw>(wParam)); }
    // Any answer but 0 would do: the default procedure returns 0 for a message it does not know,
    // so 7 proves that the map was reached.
    LRESULT OnAlive(WPARAM, LPARAM) { return 7; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_TEST_THROW, OnThrow)
    ON_MESSAGE(WM_TEST_ALIVE, OnAlive)
END_MESSAGE_MAP()

struct GuardCase
{
    Throw kind;
    const char* pszText;
};

class GuardTest : public ::testing::TestWithParam<GuardCase>
{
};

TEST_P(GuardTest, HandlerExceptionIsShownAndTheWindowGoesOn)
{
    // The title is shared by the whole program and other tests change it, so the test sets its
    // own.
    AfxSetAppName("Guard test");
    MessageBoxWatcher watcher;
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "guard", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    EXPECT_EQ(0, wnd.SendMessage(WM_TEST_THROW, static_cast<WPARAM>(GetParam().kind)));
    // An ASSERT, because the lines below index the first box and must not run when there is none.
    ASSERT_EQ(1u, watcher.Boxes().size());
    EXPECT_EQ("Guard test", watcher.Boxes()[0].strCaption);
    EXPECT_EQ(GetParam().pszText, watcher.Boxes()[0].strText);
    EXPECT_TRUE(watcher.Boxes()[0].bErrorIcon);
    EXPECT_EQ(7, wnd.SendMessage(WM_TEST_ALIVE));
}

// Every kind, in every place the framework guards, gives the same text.
const GuardCase GUARD_CASES[] = {
    {Throw::FrameworkException, "The record could not be read."},
    {Throw::MemoryException, "Out of memory."},
    {Throw::BadAlloc, "Out of memory."},
    {Throw::StdException, "The list is full."},
    {Throw::Other, "An unexpected error occurred."},
};

INSTANTIATE_TEST_SUITE_P(Kinds, GuardTest, ::testing::ValuesIn(GUARD_CASES));

// The places outside a message handler where the framework calls into a window's code.
enum class Place
{
    PreTranslate,
    Attach,
    AfterDestroy,
};

// Overrides three virtuals, but throws only from the one named by m_place. The others do nothing,
// so a single run can produce a single box.
class CThrowingIn : public CWnd
{
public:
    CThrowingIn(Place place, Throw kind) : m_place(place), m_kind(kind) {}
    BOOL PreTranslateMessage(MSG*) override
    {
        return m_place == Place::PreTranslate ? static_cast<BOOL>(ThrowAs(m_kind)) : FALSE;
    }

protected:
    void PreSubclassWindow() override
    {
        if (m_place == Place::Attach)
            ThrowAs(m_kind);
    }
    void PostNcDestroy() override
    {
        if (m_place == Place::AfterDestroy)
            ThrowAs(m_kind);
    }

private:
    Place m_place;
    Throw m_kind;
};

class GuardPlaceTest : public ::testing::TestWithParam<std::tuple<Place, GuardCase>>
{
};

// A failure while the window is attached ends its creation; one in the pre-translate walk
// leaves the message to the normal dispatch; one after the window's last message has no window
// left to own its box. All are shown as a handler's failure is.
TEST_P(GuardPlaceTest, ExceptionIsShownAsFromAHandler)
{
    const Place place = std::get<0>(GetParam());
    const GuardCase& guardCase = std::get<1>(GetParam());
    AfxSetAppName("Guard test");
    MessageBoxWatcher watcher;
    CThrowingIn wnd(place, guardCase.kind);
    // The result is kept and not asserted here, since for Place::Attach the creation is meant to
    // fail.
    BOOL bCreated = wnd.CreateEx(0, nullptr, "guard", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr);
    if (place == Place::Attach)
    {
        EXPECT_FALSE(bCreated);
        EXPECT_EQ(nullptr, wnd.m_hWnd);
    }
    else if (place == Place::PreTranslate)
    {
        ASSERT_TRUE(bCreated);
        // The message is built by hand and given straight to the walk, with the window as both
        // target and stop, so only this object is asked.
        MSG msg = {wnd.m_hWnd, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
        EXPECT_FALSE(CWnd::WalkPreTranslateTree(wnd.m_hWnd, &msg));
    }
    else
    {
        ASSERT_TRUE(bCreated);
        // The exception comes out of PostNcDestroy, yet the call still succeeds and the object no
        // longer holds the handle.
        EXPECT_TRUE(wnd.DestroyWindow());
        EXPECT_EQ(nullptr, wnd.m_hWnd);
    }
    ASSERT_EQ(1u, watcher.Boxes().size());
    EXPECT_EQ("Guard test", watcher.Boxes()[0].strCaption);
    EXPECT_EQ(guardCase.pszText, watcher.Boxes()[0].strText);
    EXPECT_TRUE(watcher.Boxes()[0].bErrorIcon);
}

// Three places times five kinds give fifteen runs.
INSTANTIATE_TEST_SUITE_P(PlacesAndKinds, GuardPlaceTest,
    ::testing::Combine(::testing::Values(Place::PreTranslate, Place::Attach, Place::AfterDestroy),
        ::testing::ValuesIn(GUARD_CASES)));

TEST(GuardCreateTest, ExceptionInOnCreateFailsTheCreation)
{
    MessageBoxWatcher watcher;
    CThrowingWnd wnd;
    wnd.m_bFailCreate = TRUE;
    // OnCreate throws before it reaches the base class. The caller sees an ordinary failed
    // creation: FALSE and no handle.
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "guard", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    ASSERT_EQ(1u, watcher.Boxes().size());
    EXPECT_EQ("Cannot create the window.", watcher.Boxes()[0].strText);
}

class CThrowingFilter : public CWnd
{
public:
    // Throws for whatever message it is offered, so one box also means that the walk asked it
    // once.
    BOOL PreTranslateMessage(MSG*) override { throw std::runtime_error("Filter failed."); }
};

TEST(GuardCreateTest, ExceptionInPreTranslateMessageIsShownAndTheMessageGoesOn)
{
    MessageBoxWatcher watcher;
    CThrowingFilter wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "filter", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    MSG msg = {wnd.m_hWnd, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(wnd.m_hWnd, &msg));
    ASSERT_EQ(1u, watcher.Boxes().size());
    EXPECT_EQ("Filter failed.", watcher.Boxes()[0].strText);
}

TEST(MessageBoxTest, NullCaptionIsTheApplicationTitle)
{
    AfxSetAppName("Ordavin");
    MessageBoxWatcher watcher;
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    EXPECT_EQ(IDOK, wnd.MessageBox("Choose a data source.", nullptr, MB_ICONERROR));
    // Without a type argument the box has no error icon, and a caption that is given replaces the
    // title.
    EXPECT_EQ(IDOK, wnd.MessageBox("Second", "Own caption"));
    ASSERT_EQ(2u, watcher.Boxes().size());
    EXPECT_EQ("Ordavin", watcher.Boxes()[0].strCaption);
    EXPECT_EQ("Choose a data source.", watcher.Boxes()[0].strText);
    EXPECT_TRUE(watcher.Boxes()[0].bErrorIcon);
    EXPECT_EQ("Own caption", watcher.Boxes()[1].strCaption);
    EXPECT_FALSE(watcher.Boxes()[1].bErrorIcon);
}

TEST(MessageBoxTest, DefaultTitleIsTheProgramName)
{
    // Null drops the title set by earlier tests and brings back the default, which follows the
    // name the test program is built under.
    AfxSetAppName(nullptr);
    EXPECT_STREQ("win_test", AfxGetAppName());
}
}
