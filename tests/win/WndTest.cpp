// The window core: handle map, message maps chained to the base map, Default() reaching the
// window's own procedure, subclassing, commands and update items, the wait cursor, and the
// pre-translate walk.
#include "framework/core/CWaitCursor.h"
#include "framework/win/CWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives real windows through the core calls and records what reaches the objects behind them.
// CBaseWnd and CDerivedWnd have chained message maps and log into the object itself, so a test
// creates a window, usually clears the log of its creation lines, sends messages and compares.
// CSubclassedEdit does the same over a system control, and CPreTranslateWnd notes the messages
// offered to it before dispatch. Messages are sent rather than posted, so the results are there
// when the call returns and no message loop is needed.
const UINT WM_TEST_BASE_ONLY = WM_APP + 1;
const UINT WM_TEST_OVERRIDDEN = WM_APP + 2;
const UINT WM_TEST_DERIVED_ONLY = WM_APP + 3;
const UINT ID_TEST_HANDLED = 40001;
const UINT ID_TEST_UNHANDLED = 40002;
const UINT ID_TEST_RANGE_FIRST = 40010;

class CBaseWnd : public CWnd
{
public:
    std::vector<std::string> m_log;
    BOOL m_bSubclassedAtCreate = FALSE;

protected:
    // Looks itself up by handle, which succeeds only if the object was entered in the permanent
    // map before this virtual was called.
    void PreSubclassWindow() override
    {
        m_bSubclassedAtCreate = FromHandlePermanent(m_hWnd) == this;
        m_log.push_back("PreSubclassWindow");
    }
    int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        m_log.push_back(std::string("OnCreate ") + lpCreateStruct->lpszName);
        return CWnd::OnCreate(lpCreateStruct);
    }
    LRESULT OnBaseOnly(WPARAM wParam, LPARAM)
    {
        m_log.push_back("base only");
        // Adding wParam to the result shows that the parameter arrives: sent with 1, it answers
        // 11.
        return 10 + wParam;
    }
    LRESULT OnOverridden(WPARAM, LPARAM)
    {
        m_log.push_back("base overridden");
        return 20;
    }
    void OnHandled() { m_log.push_back("command"); }
    // Only sets the check mark and never enables the item, so an enabled item in the menu test is
    // due to the handler's existence alone.
    void OnUpdateHandled(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(1);
        m_log.push_back("update");
    }
    // Logs the offset in the range, so 40012 becomes "range 2".
    void OnRange(UINT nID) { m_log.push_back("range " + std::to_string(nID - ID_TEST_RANGE_FIRST)); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_TEST_BASE_ONLY, OnBaseOnly)
    ON_MESSAGE(WM_TEST_OVERRIDDEN, OnOverridden)
    ON_COMMAND(ID_TEST_HANDLED, OnHandled)
    ON_UPDATE_COMMAND_UI(ID_TEST_HANDLED, OnUpdateHandled)
    ON_COMMAND_RANGE(ID_TEST_RANGE_FIRST, ID_TEST_RANGE_FIRST + 2, OnRange)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd
{
protected:
    // Not a virtual override: it hides the base function, and it wins because the derived map is
    // searched before the base map.
    LRESULT OnOverridden(WPARAM, LPARAM)
    {
        m_log.push_back("derived overridden");
        return 30;
    }
    LRESULT OnDerivedOnly(WPARAM, LPARAM)
    {
        m_log.push_back("derived only");
        return 40;
    }
    // Hands WM_SETTEXT on to the window's own procedure and reports what it answered.
    LRESULT OnSetText(WPARAM, LPARAM)
    {
        // Passes on the message being handled, with its own parameters, so the handler needs none
        // of them. The title does not change until this call.
        LRESULT lResult = Default();
        m_log.push_back("set text " + std::to_string(lResult));
        return lResult;
    }

    DECLARE_MESSAGE_MAP()
};

// The second argument chains to the base map. Messages and commands without an entry here, such as
// WM_TEST_BASE_ONLY, are found through it.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_TEST_OVERRIDDEN, OnOverridden)
    ON_MESSAGE(WM_TEST_DERIVED_ONLY, OnDerivedOnly)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

BOOL CreateTopLevel(CWnd& wnd, LPCSTR lpszTitle)
{
    // Without WS_VISIBLE the window stays hidden, which is enough for sent messages.
    return wnd.CreateEx(0, nullptr, lpszTitle, WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr);
}

struct MapCase
{
    UINT nMessage;
    LRESULT lExpected;
    const char* pszLog;
};

class MessageMapTest : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(MessageMapTest, DispatchesToTheMostDerivedEntry)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "map"));
    // Creation has already logged two lines, and the size check below counts only what the message
    // adds.
    wnd.m_log.clear();
    EXPECT_EQ(GetParam().lExpected, wnd.SendMessage(GetParam().nMessage, 1));
    ASSERT_EQ(1u, wnd.m_log.size());
    EXPECT_EQ(GetParam().pszLog, wnd.m_log[0]);
}

INSTANTIATE_TEST_SUITE_P(Entries, MessageMapTest,
    ::testing::Values(MapCase{WM_TEST_BASE_ONLY, 11, "base only"},
        MapCase{WM_TEST_OVERRIDDEN, 30, "derived overridden"},
        MapCase{WM_TEST_DERIVED_ONLY, 40, "derived only"}));

TEST(WndTest, CreateExMapsTheObjectBeforeTheFirstHandler)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "created"));
    EXPECT_TRUE(wnd.m_bSubclassedAtCreate);
    // An exact count also shows that neither handler ran twice during creation.
    ASSERT_EQ(2u, wnd.m_log.size());
    EXPECT_EQ("PreSubclassWindow", wnd.m_log[0]);
    EXPECT_EQ("OnCreate created", wnd.m_log[1]);
    EXPECT_EQ(&wnd, CWnd::FromHandle(wnd.m_hWnd));
    // The window's procedure must now be the framework's, or later messages would not reach the
    // map.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc), ::GetWindowLongPtrA(wnd.m_hWnd, GWLP_WNDPROC));
}

TEST(WndTest, DefaultHandsTheMessageToTheOriginalProcedure)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "before"));
    wnd.m_log.clear();
    wnd.SetWindowText("after");
    ASSERT_EQ(1u, wnd.m_log.size());
    // The 1 is the TRUE with which the window's own procedure answers a successful WM_SETTEXT.
    EXPECT_EQ("set text 1", wnd.m_log[0]);
    CString strText;
    wnd.GetWindowText(strText);
    EXPECT_EQ("after", strText);
    // A message without an entry goes to the original procedure too.
    char szText[16] = {};
    // The size passed includes the terminating null, while the result leaves it out: "after" gives
    // 5.
    EXPECT_EQ(5, wnd.SendMessage(WM_GETTEXT, sizeof szText, reinterpret_cast<LPARAM>(szText)));
}

TEST(WndTest, DestroyedWindowLeavesTheMap)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "gone"));
    // Copied first because the object's own handle is cleared on destruction. Afterwards it serves
    // only as a key for the lookup.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST(WndTest, FromHandleGivesATemporaryForAnUnknownWindow)
{
    HWND hWnd =
        ::CreateWindowExA(0, "STATIC", "raw", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hWnd, pTemp->m_hWnd);
    // The same temporary is handed out until the temporary map is cleared. After DeleteTempMap
    // below, pTemp must not be used.
    EXPECT_EQ(pTemp, CWnd::FromHandle(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    CWnd::DeleteTempMap();
    ::DestroyWindow(hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
}

// Counts what reaches it of a system edit control it was subclassed into.
class CSubclassedEdit : public CWnd
{
public:
    int m_nPreSubclass = 0;
    BOOL m_bMappedAndHooked = FALSE;
    int m_nChars = 0;

protected:
    void PreSubclassWindow() override
    {
        ++m_nPreSubclass;
        // Both must already hold inside the virtual: the map entry so that the object is found,
        // the new procedure so that messages come to it.
        m_bMappedAndHooked =
            FromHandlePermanent(m_hWnd) == this &&
            ::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc);
    }
    LRESULT OnChar(WPARAM, LPARAM)
    {
        ++m_nChars;
        // Without this call the character would be counted but never reach the edit control's
        // text.
        return Default();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclassedEdit, CWnd)
    ON_MESSAGE(WM_CHAR, OnChar)
END_MESSAGE_MAP()

TEST(WndTest, SubclassRunsPreSubclassWindowInsideAndUnsubclassRestores)
{
    HWND hWndEdit =
        ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWndEdit);
    // Read before subclassing, as this is the value UnsubclassWindow has to put back.
    LONG_PTR pfnOriginal = ::GetWindowLongPtrA(hWndEdit, GWLP_WNDPROC);
    {
        CSubclassedEdit edit;
        ASSERT_TRUE(edit.SubclassWindow(hWndEdit));
        EXPECT_EQ(1, edit.m_nPreSubclass);
        EXPECT_TRUE(edit.m_bMappedAndHooked);
        // A second object is refused while the first holds the window. The temporary dies at the
        // end of the line, and edit must still receive the characters sent after it.
        EXPECT_FALSE(CSubclassedEdit().SubclassWindow(hWndEdit));  // one object per window

        ::SendMessageA(hWndEdit, WM_CHAR, 'x', 1);
        EXPECT_EQ(1, edit.m_nChars);
        CString strText;
        edit.GetWindowText(strText);
        EXPECT_EQ("x", strText);  // the edit control's own procedure took the character

        EXPECT_EQ(hWndEdit, edit.UnsubclassWindow());
        EXPECT_EQ(nullptr, edit.m_hWnd);
        EXPECT_EQ(pfnOriginal, ::GetWindowLongPtrA(hWndEdit, GWLP_WNDPROC));
        ::SendMessageA(hWndEdit, WM_CHAR, 'y', 1);
        // The 'y' goes straight to the edit control now, so the count stays at the one character
        // sent before.
        EXPECT_EQ(1, edit.m_nChars);
    }
    EXPECT_TRUE(::IsWindow(hWndEdit));  // an object no longer attached leaves the window alone
    ::DestroyWindow(hWndEdit);
}

TEST(WndTest, CommandsReachTheMapAndUpdateItemsFollowHandlers)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "commands"));
    wnd.m_log.clear();
    // The high word of WPARAM tells a menu (0) from an accelerator (1). LPARAM is left at zero
    // because no control sends the command.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_HANDLED, 0));  // menu
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_HANDLED, 1));  // accelerator
    // The last id of the range, 40012, shows that the upper bound belongs to it.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_RANGE_FIRST + 2, 0));
    EXPECT_EQ((std::vector<std::string>{"command", "command", "range 2"}), wnd.m_log);

    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, ID_TEST_HANDLED, "Handled");
    ::AppendMenuA(hMenu, MF_STRING, ID_TEST_UNHANDLED, "Unhandled");
    CCmdUI handled;
    handled.m_hMenu = hMenu;
    handled.m_nID = ID_TEST_HANDLED;
    handled.m_nIndex = 0;
    // TRUE asks for an item without a handler to be disabled. This one has a handler, so DoUpdate
    // reports success and leaves it enabled.
    EXPECT_TRUE(handled.DoUpdate(&wnd, TRUE));
    CCmdUI unhandled;
    unhandled.m_hMenu = hMenu;
    unhandled.m_nID = ID_TEST_UNHANDLED;
    unhandled.m_nIndex = 1;
    EXPECT_FALSE(unhandled.DoUpdate(&wnd, TRUE));
    // The mask keeps just the two flags, so equality means checked and not grayed here, and grayed
    // but not checked for the other item.
    EXPECT_EQ(MF_CHECKED, ::GetMenuState(hMenu, 0, MF_BYPOSITION) & (MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(MF_GRAYED, ::GetMenuState(hMenu, 1, MF_BYPOSITION) & (MF_CHECKED | MF_GRAYED));
    ::DestroyMenu(hMenu);
}

TEST(WndTest, WaitCursorSurvivesSetCursor)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "cursor"));
    // The low word is the hit-test code and the high word the mouse message, as the system packs
    // them for WM_SETCURSOR.
    LPARAM lParam = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    {
        // The inner block ends the wait cursor at a known point, so that the second WM_SETCURSOR
        // runs without it.
        CWaitCursor wait;
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        EXPECT_TRUE(wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), lParam));
        EXPECT_EQ(::LoadCursor(nullptr, IDC_WAIT), ::GetCursor());
    }
    ::SetCursor(nullptr);
    // The cursor was just set to none, so the arrow found below can only have been set by this
    // message.
    wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), lParam);
    EXPECT_EQ(::LoadCursor(nullptr, IDC_ARROW), ::GetCursor());  // the class cursor again
}

// Records every message offered to it before dispatch; swallows one key if asked.
class CPreTranslateWnd : public CWnd
{
public:
    std::vector<HWND> m_offered;
    UINT m_nSwallowKey = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN)
            return FALSE;
        // Stores the window that was asked and not the message's target, so the test can tell
        // which level of the walk this was.
        m_offered.push_back(m_hWnd);
        // The default of 0 is no virtual key the test sends, so nothing is swallowed until a key
        // is set.
        return pMsg->wParam == m_nSwallowKey;
    }
};

TEST(WndTest, PreTranslateWalkOffersTheMessageToEachParent)
{
    CPreTranslateWnd top;
    ASSERT_TRUE(CreateTopLevel(top, "top"));
    CPreTranslateWnd middle;
    ASSERT_TRUE(middle.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top.m_hWnd, nullptr));
    // A system control without an object. It cannot be asked itself, so the walk has to pass it
    // and go on to its parent.
    HWND hWndLeaf =
        ::CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, middle.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWndLeaf);

    MSG msg = {hWndLeaf, WM_KEYDOWN, VK_DELETE, 0, 0, {0, 0}};
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
    // Comparing with a one-element list checks both the window and that it was offered the message
    // once.
    EXPECT_EQ(std::vector<HWND>{middle.m_hWnd}, middle.m_offered);
    EXPECT_EQ(std::vector<HWND>{top.m_hWnd}, top.m_offered);

    // The walk ends at the stop window and at the first window that takes the message.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(middle.m_hWnd, &msg));
    // The stop window is still asked, its parent is not: top remains at 1 while middle goes to 2.
    EXPECT_EQ(1u, top.m_offered.size());
    middle.m_nSwallowKey = VK_DELETE;
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
    EXPECT_EQ(1u, top.m_offered.size());
    // One offer from each of the three walks. The last ended at middle because it took the key, so
    // top never saw it.
    EXPECT_EQ(3u, middle.m_offered.size());
}
}
