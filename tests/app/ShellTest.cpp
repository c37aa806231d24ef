// The shell as the user meets it: theApp started in process on the real resources, its frame
// driven with real messages and real key strokes through the real message loop.
#include "app/CMainFrame.h"
#include "app/COrdavinApp.h"
#include "app/resource.h"
#include "database/CDatabaseExt.h"
#include "document/COrdavinDoc.h"
#include "framework/docview/AfxMsgIds.h"
#include "framework/docview/AfxRes.h"
#include "framework/docview/CCommandLineInfo.h"
#include "framework/docview/CRecentFileList.h"
#include "framework/docview/CListView.h"
#include "framework/docview/CView.h"
#include "tests/db/DbTestEnv.h"
#include "tests/support/AppHarness.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/SystemInput.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace apptest;

namespace
{
// The position of the tool bar's button for a command.
int ButtonIndex(CToolBar& bar, UINT nID)
{
    return static_cast<int>(bar.SendMessage(TB_COMMANDTOINDEX, nID, 0));
}

BOOL ReadSetting(LPCSTR lpszName, DWORD& dwType, std::vector<BYTE>& data)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    DWORD cb = 0;
    LONG lResult = ::RegQueryValueExA(hKey, lpszName, nullptr, &dwType, nullptr, &cb);
    data.resize(cb);
    if (lResult == ERROR_SUCCESS)
        lResult = ::RegQueryValueExA(hKey, lpszName, nullptr, &dwType, data.data(), &cb);
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

UINT MenuState(UINT nID)
{
    // The frame brings each popup up to date as it opens.
    HMENU hMenu = ::GetMenu(Frame()->GetSafeHwnd());
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
    {
        HMENU hPopup = ::GetSubMenu(hMenu, i);
        Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(i, FALSE));
        UINT nState = ::GetMenuState(hPopup, nID, MF_BYCOMMAND);
        if (nState != static_cast<UINT>(-1))
            return nState;
    }
    return static_cast<UINT>(-1);
}

void PressChord(WORD wModifier, WORD wVk)
{
    ::SetForegroundWindow(Frame()->GetSafeHwnd());
    Frame()->GetActiveView()->SetFocus();
    testinput::Chord(wModifier, wVk);
}

// Whether a static control's text, laid out as the control lays it out, fits in its client area.
BOOL TextFits(HWND hWnd, const char* pszText)
{
    CRect rcClient;
    ::GetClientRect(hWnd, &rcClient);
    CRect rcText(0, 0, rcClient.Width(), 0);
    HDC hDC = ::GetDC(hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageA(hWnd, WM_GETFONT, 0, 0)));
    ::DrawTextA(hDC, pszText, -1, &rcText, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hWnd, hDC);
    return rcText.Width() <= rcClient.Width() && rcText.Height() <= rcClient.Height();
}

// Runs in the About box's own modal loop: reads its texts, where they fit and where the box
// stands, and closes it.
std::vector<CString> g_aboutTexts;
std::vector<BOOL> g_aboutTextFits;
CString g_strAboutCaption;
CRect g_rcAbout;
void CALLBACK CloseAbout(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    HWND hDlg = ::FindWindowA(MAKEINTATOM(32770), "About Ordavin");
    if (hDlg == nullptr)
        return;
    ::KillTimer(nullptr, nIDEvent);
    char szText[256];
    ::GetWindowTextA(hDlg, szText, sizeof(szText));
    g_strAboutCaption = szText;
    ::GetWindowRect(hDlg, &g_rcAbout);
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        ::GetWindowTextA(hChild, szText, sizeof(szText));
        g_aboutTexts.push_back(szText);
        g_aboutTextFits.push_back(TextFits(hChild, szText));
    }
    ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
}

BOOL g_bDialogCancelled = FALSE;
BOOL CALLBACK CancelDialog(HWND hWnd, LPARAM)
{
    char szClass[16] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (lstrcmpA(szClass, "#32770") == 0 && ::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, 0xFFFF) == nullptr)
    {
        g_bDialogCancelled = TRUE;
        ::PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    }
    return TRUE;
}

void CALLBACK CancelDialogs(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), CancelDialog, 0);
}

void CALLBACK QuitLoop(HWND, UINT, UINT_PTR, DWORD)
{
    ::PostQuitMessage(2);
}

// The whole run shares one application, as a real one does: started once, ended by the last test.
class ShellTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, APP_KEY);
        WriteSetting("DSNName", "StartSource");
        WriteSetting("RSType", 3);
        // A cursor left over a tool-bar button by an earlier program would put that button's
        // prompt in the pane where the start-up's own message belongs.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        s_bStarted = StartApp();
    }
    static void TearDownTestSuite() { StopApp(); }
    void SetUp() override
    {
        ASSERT_TRUE(s_bStarted);
        ASSERT_NE(nullptr, theApp.m_pMainWnd);
    }

    static BOOL s_bStarted;
};

BOOL ShellTest::s_bStarted = FALSE;

TEST_F(ShellTest, StartUpBuildsTheWindowFromTheResourcesAndReadsTheSettings)
{
    // Before any idle time (which the first load puts off): the key-state panes and the buttons
    // of commands without a handler are as they will stay, from the window's first paint on.
    struct
    {
        int nPane;
        int nVirtKey;
        const char* pszText;
    } keys[] = {{1, VK_CAPITAL, "CAP"}, {2, VK_NUMLOCK, "NUM"}, {3, VK_SCROLL, "SCRL"}};
    for (const auto& key : keys)
        EXPECT_EQ(CString((::GetKeyState(key.nVirtKey) & 1) ? key.pszText : ""), PaneText(key.nPane))
            << key.pszText;
    CToolBar& bar = Frame()->m_wndToolBar;
    for (UINT nID : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(bar.GetButtonState(ButtonIndex(bar, nID)) & TBSTATE_ENABLED) << nID;
    EXPECT_TRUE(bar.GetButtonState(ButtonIndex(bar, ID_VIEW_REFRESH)) & TBSTATE_ENABLED);

    EXPECT_EQ(CString("Ordavin"), CString(theApp.m_pszAppName));
    EXPECT_TRUE(Frame()->IsWindowVisible());
    CString strTitle;
    Frame()->GetWindowText(strTitle);
    EXPECT_EQ(CString("Untitled - Ordavin"), strTitle);
    EXPECT_EQ(CString("StartSource"), Doc()->m_strDSNName);
    EXPECT_EQ(3, Doc()->m_pDatabase->GetRecordsetType());
    EXPECT_EQ(1, Doc()->m_nDatabaseType);
    EXPECT_EQ(12, Frame()->m_wndToolBar.GetCount());
    EXPECT_EQ(4, Frame()->m_wndStatusBar.GetCount());
    // The view is a report list with the extended styles set at its first update.
    HWND hView = Frame()->GetActiveView()->GetSafeHwnd();
    char szClass[64] = {};
    ::GetClassNameA(hView, szClass, sizeof(szClass));
    EXPECT_STREQ("SysListView32", szClass);
    EXPECT_EQ(static_cast<LONG>(LVS_REPORT), ::GetWindowLongA(hView, GWL_STYLE) & LVS_TYPEMASK);
    EXPECT_EQ(0x421u, static_cast<UINT>(::SendMessageA(hView, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)));
    // The posted first load fails for the unknown source and says so in the message pane.
    ASSERT_TRUE(PumpUntilLoaded());
    EXPECT_FALSE(Doc()->m_strError.IsEmpty());
    EXPECT_EQ(Doc()->m_strError, PaneText(0));
}

TEST_F(ShellTest, CommandsWithoutHandlerAreDisabledAndBarsAreChecked)
{
    struct Case
    {
        UINT nID;
        BOOL bEnabled;
    };
    const Case cases[] = {{ID_FILE_NEW, TRUE}, {ID_FILE_OPEN, TRUE}, {ID_FILE_SAVE, TRUE},
        {ID_FILE_SAVE_AS, TRUE}, {ID_FILE_PRINT, TRUE}, {ID_FILE_PRINT_PREVIEW, TRUE},
        {ID_FILE_PRINT_SETUP, TRUE}, {ID_APP_EXIT, TRUE}, {ID_EDIT_UNDO, FALSE}, {ID_EDIT_CUT, FALSE},
        {ID_EDIT_COPY, FALSE}, {ID_EDIT_PASTE, FALSE}, {ID_VIEW_REFRESH, TRUE}, {ID_VIEW_TOOLBAR, TRUE},
        {ID_VIEW_STATUS_BAR, TRUE}, {ID_APP_ABOUT, TRUE}};
    for (const Case& c : cases)
    {
        UINT nState = MenuState(c.nID);
        ASSERT_NE(static_cast<UINT>(-1), nState) << c.nID;
        EXPECT_EQ(c.bEnabled, (nState & MF_GRAYED) == 0) << c.nID;
    }
    EXPECT_TRUE(MenuState(ID_VIEW_TOOLBAR) & MF_CHECKED);
    EXPECT_TRUE(MenuState(ID_VIEW_STATUS_BAR) & MF_CHECKED);

    // The tool bar follows the same handlers at idle.
    theApp.OnIdle(0);
    CToolBar& bar = Frame()->m_wndToolBar;
    for (UINT nID : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(bar.SendMessage(TB_GETSTATE, nID) & TBSTATE_ENABLED) << nID;
    const UINT enabled[] = {
        ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_VIEW_REFRESH, ID_FILE_PRINT, ID_APP_ABOUT};
    for (UINT nID : enabled)
        EXPECT_TRUE(bar.SendMessage(TB_GETSTATE, nID) & TBSTATE_ENABLED) << nID;
}

TEST_F(ShellTest, ViewMenuHidesAndShowsTheBars)
{
    for (UINT nID : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR})
    {
        CWnd* pBar = Frame()->GetDlgItem(static_cast<int>(nID));
        ASSERT_NE(nullptr, pBar);
        Frame()->SendMessage(WM_COMMAND, nID);
        EXPECT_FALSE(pBar->IsWindowVisible()) << nID;
        EXPECT_FALSE(MenuState(nID) & MF_CHECKED) << nID;
        Frame()->SendMessage(WM_COMMAND, nID);
        EXPECT_TRUE(pBar->IsWindowVisible()) << nID;
        EXPECT_TRUE(MenuState(nID) & MF_CHECKED) << nID;
    }
    // The view fills what the bars leave.
    CRect rcClient, rcView, rcBar;
    Frame()->GetClientRect(&rcClient);
    Frame()->GetActiveView()->GetWindowRect(&rcView);
    Frame()->m_wndStatusBar.GetWindowRect(&rcBar);
    EXPECT_EQ(rcBar.top, rcView.bottom);
}

// Hiding, showing, floating and docking the tool bar moves the list; its header and rows are
// drawn where they now stand, and the header keeps its columns.
TEST_F(ShellTest, TheListIsDrawnAfreshWhereverTheToolBarGoes)
{
    ::SetCursorPos(0, 0);  // no button lights up under a resting cursor as the bar moves
    ASSERT_TRUE(PumpUntilLoaded());
    CListCtrl& list = static_cast<CListView*>(Frame()->GetActiveView())->GetListCtrl();
    list.InsertColumn(0, "Column A", LVCFMT_LEFT, 120);
    list.InsertColumn(1, "Column B", LVCFMT_LEFT, 120);
    for (int i = 0; i < 60; ++i)
    {
        CString strRow;
        strRow.Format("row %d", i);
        list.InsertItem(i, strRow);
        list.SetItemText(i, 1, "cell");
    }
    Pump();
    CToolBar* pBar = &Frame()->m_wndToolBar;
    struct Step
    {
        const char* pszWhat;
        std::function<void()> fnDo;
    };
    const Step steps[] = {
        {"hidden", [] { Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR); }},
        {"shown", [] { Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR); }},
        {"floated", [pBar] { Frame()->FloatControlBar(pBar, CPoint(300, 300)); }},
        {"docked at the top", [pBar] { Frame()->DockControlBar(pBar); }},
        {"docked on the left", [pBar] { Frame()->DockControlBar(pBar, CBRS_ALIGN_LEFT); }},
        {"docked at the top again", [pBar] { Frame()->DockControlBar(pBar, CBRS_ALIGN_TOP); }},
    };
    for (const Step& step : steps)
    {
        step.fnDo();
        Pump();
        EXPECT_TRUE(FrameShowsWhatItHolds()) << "tool bar " << step.pszWhat;
        EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount()) << "tool bar " << step.pszWhat;
    }
    EXPECT_TRUE(pBar->IsVisible());
    EXPECT_FALSE(pBar->IsFloating());
}

// A separator is a line across the bar, whichever side the bar is docked on: upright in a bar
// along the top, level in a bar along the left.
TEST_F(ShellTest, TheToolBarsSeparatorsCrossTheBarOnEverySide)
{
    ::SetCursorPos(0, 0);
    CToolBar* pBar = &Frame()->m_wndToolBar;
    for (DWORD dwSide : {CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP})
    {
        BOOL bLevel = dwSide == CBRS_ALIGN_LEFT;
        const char* pszSide = bLevel ? "left" : "top";
        Frame()->DockControlBar(pBar, dwSide);
        Pump();
        ::RedrawWindow(pBar->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        CRect rcClient;
        pBar->GetClientRect(&rcClient);
        std::vector<DWORD> pixels = ClientPixels(pBar->GetSafeHwnd());
        DWORD dwFace = ::GetSysColor(COLOR_BTNFACE) & 0x00FFFFFF;
        // The longest run of drawn pixels across the bar within the separator's box.
        auto longestLine = [&](const CRect& rcSep) {
            int nLongest = 0;
            int nLines = bLevel ? rcSep.Height() : rcSep.Width();
            int nAcross = bLevel ? rcClient.Width() : rcClient.Height();
            for (int nLine = 0; nLine < nLines; ++nLine)
            {
                int nDrawn = 0;
                for (int nAt = 0; nAt < nAcross; ++nAt)
                {
                    int x = bLevel ? nAt : rcSep.left + nLine;
                    int y = bLevel ? rcSep.top + nLine : nAt;
                    nDrawn += pixels[static_cast<size_t>(y * rcClient.Width() + x)] != dwFace ? 1 : 0;
                }
                nLongest = std::max(nLongest, nDrawn);
            }
            return nLongest;
        };
        int nSeparators = 0;
        for (int i = 0; i < pBar->GetCount(); ++i)
        {
            if (pBar->GetItemID(i) != ID_SEPARATOR)
                continue;
            ++nSeparators;
            CRect rcSep;
            pBar->SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rcSep));
            rcSep.IntersectRect(&rcSep, &rcClient);
            int nAcross = bLevel ? rcClient.Width() : rcClient.Height();
            EXPECT_GE(longestLine(rcSep) * 2, nAcross) << "separator " << i << ", docked " << pszSide;
        }
        EXPECT_EQ(3, nSeparators);
    }
    EXPECT_FALSE(pBar->IsFloating());
}

// The tool bar's gripper: room of its own beside the buttons, the move cursor, and a drag that
// floats the bar where it is let go, away from the frame's sides.
TEST_F(ShellTest, TheToolBarIsDraggedByItsGripper)
{
    CToolBar* pBar = &Frame()->m_wndToolBar;
    ASSERT_FALSE(pBar->IsFloating());
    CRect rcWindow;
    pBar->GetWindowRect(&rcWindow);
    CPoint ptClient(0, 0);
    pBar->ClientToScreen(&ptClient);
    EXPECT_GE(ptClient.x - rcWindow.left, 8) << "the buttons start beside the gripper";
    CPoint ptGrip(rcWindow.left + 4, rcWindow.CenterPoint().y);
    ASSERT_EQ(HTBORDER, pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptGrip.x, ptGrip.y)));
    EXPECT_NE(HTBORDER, pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptClient.x + 4, ptGrip.y)));
    EXPECT_TRUE(pBar->SendMessage(
        WM_SETCURSOR, reinterpret_cast<WPARAM>(pBar->GetSafeHwnd()), MAKELPARAM(HTBORDER, WM_MOUSEMOVE)));
    EXPECT_EQ(::LoadCursor(nullptr, IDC_SIZEALL), ::GetCursor());

    pBar->SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(ptGrip.x, ptGrip.y));
    EXPECT_EQ(pBar->GetSafeHwnd(), ::GetCapture());
    CRect rcFrame;
    Frame()->GetClientRect(&rcFrame);
    Frame()->ClientToScreen(&rcFrame);
    ::SetCursorPos(rcFrame.CenterPoint().x, rcFrame.CenterPoint().y);
    pBar->SendMessage(WM_MOUSEMOVE, 0, 0);
    pBar->SendMessage(WM_LBUTTONUP, 0, 0);
    PumpUntil([pBar] { return pBar->IsFloating() != FALSE; });
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(pBar->IsFloating());

    Frame()->DockControlBar(pBar);
    Pump();
    EXPECT_FALSE(pBar->IsFloating());
}

// A button's tool tip, docked and floating: the tip the bar's tool-tip window shows once the
// cursor rests on the button.
TEST_F(ShellTest, TheToolBarShowsItsTipsDockedAndFloating)
{
    CToolBar* pBar = &Frame()->m_wndToolBar;
    HWND hWndTip = reinterpret_cast<HWND>(pBar->SendMessage(TB_GETTOOLTIPS));
    ASSERT_NE(nullptr, hWndTip);
    struct
    {
        BOOL bFloating;
        UINT nID;
        const char* pszTip;
    } cases[] = {{FALSE, ID_FILE_OPEN, "Open"}, {TRUE, ID_VIEW_REFRESH, "Refresh items"}};
    for (const auto& k : cases)
    {
        BOOL bFloating = k.bFloating;
        if (bFloating)
            Frame()->FloatControlBar(pBar, CPoint(400, 400));
        ::SetForegroundWindow(Frame()->GetSafeHwnd());
        Pump();
        ASSERT_EQ(bFloating, pBar->IsFloating());
        CRect rcButton;
        pBar->SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(ButtonIndex(*pBar, k.nID)),
            reinterpret_cast<LPARAM>(&rcButton));
        pBar->ClientToScreen(&rcButton);
        ::SetCursorPos(rcButton.CenterPoint().x, rcButton.CenterPoint().y - 1);
        Pump(50);
        ::SetCursorPos(rcButton.CenterPoint().x, rcButton.CenterPoint().y);
        // The tip comes after the tool-tip control's initial delay.
        EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(hWndTip) != FALSE; }, 3000))
            << (bFloating ? "floating" : "docked");
        char szTip[80] = {};
        ::GetWindowTextA(hWndTip, szTip, sizeof(szTip));
        EXPECT_STREQ(k.pszTip, szTip) << (bFloating ? "floating" : "docked");
        // Away from the bar, which lets its button go and says "Ready" once more.
        ::SetCursorPos(0, 0);
        EXPECT_TRUE(PumpUntil([&] { return pBar->SendMessage(TB_GETHOTITEM) == -1; }, 3000));
        Pump();
    }
    Frame()->DockControlBar(pBar);
    EXPECT_FALSE(pBar->IsFloating());
}

TEST_F(ShellTest, PromptsGoToTheMessagePaneAndReadyComesBack)
{
    HMENU hFile = ::GetSubMenu(::GetMenu(Frame()->GetSafeHwnd()), 0);
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_NEW, MF_STRING), reinterpret_cast<LPARAM>(hFile));
    EXPECT_EQ(CString("Create a new document"), PaneText(0));
    Frame()->SendMessage(
        WM_MENUSELECT, MAKEWPARAM(SC_CLOSE, MF_STRING | MF_SYSMENU), reinterpret_cast<LPARAM>(hFile));
    EXPECT_EQ(CString("Close the active window and prompts to save the documents"), PaneText(0));
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(CString("Ready"), PaneText(0));

    Frame()->SetMessageText(UINT(ID_SETTINGS_DATABASE));
    EXPECT_EQ(CString("Setup database connection"), PaneText(0));
    // A text set by the program stays through idle time.
    Frame()->SetMessageText("The connection failed");
    Pump();
    EXPECT_EQ(CString("The connection failed"), PaneText(0));
}

TEST_F(ShellTest, KeyStatePanesFollowTheLocks)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    BYTE saved = keys[VK_CAPITAL];
    keys[VK_CAPITAL] = 1;
    ::SetKeyboardState(keys);
    theApp.OnIdle(0);
    EXPECT_EQ(CString("CAP"), PaneText(1));
    keys[VK_CAPITAL] = 0;
    ::SetKeyboardState(keys);
    theApp.OnIdle(0);
    EXPECT_EQ(CString(""), PaneText(1));
    keys[VK_CAPITAL] = saved;
    ::SetKeyboardState(keys);
}

TEST_F(ShellTest, AcceleratorsArriveThroughTheMessageLoop)
{
    // F5 is Refresh, which reloads (failing again for the unknown source); Ctrl+X has no
    // handler and changes nothing.
    Frame()->SetMessageText("before");
    PressChord(VK_CONTROL, 'X');
    Pump(300);
    EXPECT_EQ(CString("before"), PaneText(0));
    PressChord(0, VK_F5);
    EXPECT_TRUE(PumpUntil([] { return PaneText(0) != "before"; }));
    EXPECT_FALSE(Doc()->m_strError.IsEmpty());
    EXPECT_EQ(Doc()->m_strError, PaneText(0));
}

// The About box opens centred on the frame and shows each of its texts whole.
TEST_F(ShellTest, AboutBoxShowsItsTexts)
{
    g_aboutTexts.clear();
    g_aboutTextFits.clear();
    UINT_PTR nTimer = ::SetTimer(nullptr, 0, 100, CloseAbout);
    Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    ::KillTimer(nullptr, nTimer);
    EXPECT_EQ(CString("About Ordavin"), g_strAboutCaption);
    ASSERT_EQ(4u, g_aboutTexts.size());
    EXPECT_EQ(CString("Ordavin Version 1.0"), g_aboutTexts[1]);
    EXPECT_FALSE(g_aboutTexts[2].IsEmpty());
    EXPECT_EQ(CString("OK"), g_aboutTexts[3]);
    for (int i : {1, 2})
        EXPECT_TRUE(g_aboutTextFits[static_cast<size_t>(i)])
            << g_aboutTexts[static_cast<size_t>(i)].GetString();
    CRect rcFrame;
    Frame()->GetWindowRect(&rcFrame);
    EXPECT_EQ(rcFrame.left + (rcFrame.Width() - g_rcAbout.Width()) / 2, g_rcAbout.left);
    EXPECT_EQ(rcFrame.top + (rcFrame.Height() - g_rcAbout.Height()) / 2, g_rcAbout.top);
}

TEST_F(ShellTest, FileNewReadsTheSettingsAgain)
{
    WriteSetting("DSNName", "SecondSource");
    WriteSetting("RSType", 2);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    EXPECT_EQ(CString("SecondSource"), Doc()->m_strDSNName);
    EXPECT_EQ(2, Doc()->m_pDatabase->GetRecordsetType());
}

TEST_F(ShellTest, OpeningAFileReadsNoSettingsAndJoinsTheRecentFiles)
{
    char szDir[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szDir);
    CString strPath = CString(szDir) + "ordavin shell test.ord";
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(hFile);
    WriteSetting("DSNName", "ThirdSource");
    COrdavinDoc* pBefore = Doc();
    ASSERT_NE(nullptr, theApp.OpenDocumentFile(strPath));
    EXPECT_EQ(pBefore, Doc());
    EXPECT_EQ(CString("SecondSource"), Doc()->m_strDSNName);
    CString strTitle;
    Frame()->GetWindowText(strTitle);
    EXPECT_EQ(0, strTitle.Find("ordavin shell test"));
    ASSERT_NE(nullptr, theApp.m_pRecentFileList);
    ASSERT_EQ(1, theApp.m_pRecentFileList->GetCount());
    EXPECT_EQ(0, (*theApp.m_pRecentFileList)[0].CompareNoCase(strPath));
    EXPECT_FALSE(MenuState(ID_FILE_MRU_FILE1) & MF_GRAYED);
    ::DeleteFileA(strPath);
}

// A recent file that was deleted since: the open fails with the system's message, and the
// document that was open stays as it was, under its own name, with its settings and its list.
TEST_F(ShellTest, AFailedOpenLeavesTheOpenDocumentAsItWas)
{
    char szDir[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szDir);
    CString strOpen = CString(szDir) + "ordavin kept.ord";
    CString strGone = CString(szDir) + "ordavin gone.ord";
    for (const CString& strPath : {strGone, strOpen})
    {
        ::CloseHandle(::CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_NE(nullptr, theApp.OpenDocumentFile(strPath));
    }
    ::DeleteFileA(strGone);
    ASSERT_EQ(0, (*theApp.m_pRecentFileList)[1].CompareNoCase(strGone));
    Doc()->m_strDSNName = "ChosenBeforeTheOpen";
    Doc()->UpdateConnectString();
    WriteSetting("DSNName", "NotToBeReadAgain");
    CString strTitle, strPath = Doc()->GetPathName(), strConnect = ConnectString();
    Frame()->GetWindowText(strTitle);
    int nRows = ListRows();

    MessageBoxWatcher watcher;
    Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FIRST + 1);
    ASSERT_EQ(1u, watcher.Boxes().size());
    EXPECT_NE(std::string::npos, watcher.Boxes()[0].strText.find("ordavin gone.ord"))
        << watcher.Boxes()[0].strText;
    CString strTitleAfter;
    Frame()->GetWindowText(strTitleAfter);
    EXPECT_EQ(strTitle, strTitleAfter);
    EXPECT_EQ(0, strTitleAfter.Find("ordavin kept"));
    EXPECT_EQ(strPath, Doc()->GetPathName());
    EXPECT_EQ(CString("ChosenBeforeTheOpen"), Doc()->m_strDSNName);
    EXPECT_EQ(strConnect, ConnectString());
    EXPECT_EQ(nRows, ListRows());
    EXPECT_FALSE(Doc()->IsModified());
    // The file that is gone leaves the recent files.
    EXPECT_EQ(0, (*theApp.m_pRecentFileList)[0].CompareNoCase(strOpen));
    for (int i = 0; i < theApp.m_pRecentFileList->GetCount(); ++i)
        EXPECT_NE(0, (*theApp.m_pRecentFileList)[i].CompareNoCase(strGone)) << i;
    ::DeleteFileA(strOpen);
}

// Printing from the command line with no file named says what is missing, and leaves the
// running program and its document alone.
TEST_F(ShellTest, PrintFromTheCommandLineWithoutAFileSaysWhatIsMissing)
{
    struct
    {
        const char* pszFlag;
        const char* pszText;
    } cases[] = {{"p", "Nothing was printed: the command line names no file after /p."},
        {"pt", "Nothing was printed: the command line names no file after /pt."}};
    for (const auto& c : cases)
    {
        CCommandLineInfo info;
        info.ParseParam(c.pszFlag, TRUE, TRUE);
        int nCmdShow = theApp.m_nCmdShow;
        CString strTitle, strTitleAfter;
        Frame()->GetWindowText(strTitle);
        MessageBoxWatcher watcher;
        EXPECT_FALSE(theApp.ProcessShellCommand(info)) << c.pszFlag;
        ASSERT_EQ(1u, watcher.Boxes().size()) << c.pszFlag;
        EXPECT_EQ(c.pszText, watcher.Boxes()[0].strText);
        EXPECT_EQ(nCmdShow, theApp.m_nCmdShow) << c.pszFlag;
        Frame()->GetWindowText(strTitleAfter);
        EXPECT_EQ(strTitle, strTitleAfter) << c.pszFlag;
    }
}

// As when a file named on the command line is opened at start-up, or the frame cannot be made:
// the document never read the settings, so going away it must not overwrite them with defaults.
TEST_F(ShellTest, ADocumentThatNeverReadTheSettingsLeavesThemStored)
{
    WriteSetting("DSNName", "StoredSource");
    WriteSetting("DatabaseType", 7);
    delete static_cast<COrdavinDoc*>(RUNTIME_CLASS(COrdavinDoc)->CreateObject());
    DWORD dwType = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(ReadSetting("DSNName", dwType, data));
    EXPECT_STREQ("StoredSource", reinterpret_cast<char*>(data.data()));
    ASSERT_TRUE(ReadSetting("DatabaseType", dwType, data));
    EXPECT_EQ(7u, *reinterpret_cast<DWORD*>(data.data()));
}

namespace
{
std::string FileText(const CString& strPath)
{
    std::string str;
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return "(missing)";
    char sz[256];
    DWORD cb = 0;
    while (::ReadFile(hFile, sz, sizeof(sz), &cb, nullptr) && cb > 0)
        str.append(sz, cb);
    ::CloseHandle(hFile);
    return str;
}

CString TempFile(LPCSTR lpszName, LPCSTR lpszText)
{
    char szDir[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szDir);
    CString strPath = CString(szDir) + lpszName;
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD cb = 0;
    ::WriteFile(hFile, lpszText, static_cast<DWORD>(lstrlenA(lpszText)), &cb, nullptr);
    ::CloseHandle(hFile);
    return strPath;
}

// Runs in the Save As dialog's own loop: the name typed in and Save pressed; the question
// whether to replace the file answered No, as a careful user does; then the dialog cancelled.
CString g_strSaveAsName;
int g_nSaveAsTicks = 0;
std::string g_strQuestion;
BOOL CALLBACK AnswerSaveAsWindow(HWND hWnd, LPARAM)
{
    char szClass[16] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (lstrcmpA(szClass, "#32770") != 0 || !::IsWindowVisible(hWnd))
        return TRUE;
    // The question is a message box, with its text in the static 0xFFFF; it has the dialog's
    // caption.
    if (::GetDlgItem(hWnd, 0xFFFF) != nullptr)
    {
        char szText[512] = {};
        ::GetDlgItemTextA(hWnd, 0xFFFF, szText, sizeof(szText));
        g_strQuestion = szText;
        ::PostMessageA(hWnd, WM_COMMAND, IDNO, 0);
        return FALSE;
    }
    HWND hName = ::GetDlgItem(hWnd, edt1) != nullptr ? ::GetDlgItem(hWnd, edt1) : ::GetDlgItem(hWnd, cmb13);
    if (hName == nullptr)
        return TRUE;
    if (g_nSaveAsTicks++ == 0)
    {
        ::SetWindowTextA(hName, g_strSaveAsName);
        ::PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
    }
    else if (g_nSaveAsTicks > 10)
    {
        ::PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    }
    return FALSE;
}

void CALLBACK AnswerSaveAs(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), AnswerSaveAsWindow, 0);
}
}

// A file the program did not write stays as it was: Save of an unchanged document opened from
// it does not rewrite it, and Save As asks before it replaces it.
TEST_F(ShellTest, SaveLeavesAFileThatWasOpenedUnchanged)
{
    CString strPath = TempFile("ordavin user file.txt", "the user's own words");
    ASSERT_NE(nullptr, theApp.OpenDocumentFile(strPath));
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    EXPECT_EQ("the user's own words", FileText(strPath));

    CString strOther = TempFile("ordavin other file.txt", "another file of the user's");
    g_strSaveAsName = strOther;
    g_nSaveAsTicks = 0;
    g_strQuestion.clear();
    UINT_PTR nTimer = ::SetTimer(nullptr, 0, 20, AnswerSaveAs);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    ::KillTimer(nullptr, nTimer);
    EXPECT_GT(g_nSaveAsTicks, 0) << "no Save As dialog";
    EXPECT_NE(std::string::npos, g_strQuestion.find("already exists")) << g_strQuestion;
    EXPECT_EQ("another file of the user's", FileText(strOther));
    EXPECT_EQ("the user's own words", FileText(strPath));
    ::DeleteFileA(strPath);
    ::DeleteFileA(strOther);
}

namespace
{
HWND Preview()
{
    return ::GetDlgItem(Frame()->GetSafeHwnd(), AFX_IDW_PANE_FIRST + 1);
}

int PreviewCount()
{
    int nCount = 0;
    for (HWND hChild = ::GetWindow(Frame()->GetSafeHwnd(), GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        nCount += ::GetDlgCtrlID(hChild) == AFX_IDW_PANE_FIRST + 1 ? 1 : 0;
    return nCount;
}

// The preview's button whose text, mnemonic left out, is pszText.
HWND PreviewButton(const char* pszText)
{
    for (HWND hChild = ::GetWindow(Preview(), GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        char szText[64] = {};
        ::GetWindowTextA(hChild, szText, sizeof(szText));
        std::string strText(szText);
        strText.erase(std::remove(strText.begin(), strText.end(), '&'), strText.end());
        if (strText == pszText)
            return hChild;
    }
    return nullptr;
}

std::string PreviewButtons()
{
    std::string str;
    for (const char* pszText : {"Print...", "Next Page", "Prev Page", "Two Page", "One Page", "Close"})
    {
        HWND hButton = PreviewButton(pszText);
        if (hButton != nullptr)
            str +=
                std::string(str.empty() ? "" : ", ") + pszText + (::IsWindowEnabled(hButton) ? "" : " (off)");
    }
    return str;
}

BOOL FocusInPreview()
{
    HWND hFocus = ::GetFocus();
    return hFocus != nullptr && ::IsChild(Preview(), hFocus) && ::IsWindowEnabled(hFocus);
}

// The list holds rows from a SQLite file of the test's own while it lives.
class CListOfRows
{
public:
    explicit CListOfRows(int nRows)
    {
        dbtest::Sql(m_file.Connect(), "create table t_event (id integer, name text)");
        CString strFill;
        strFill.Format("with recursive n(i) as (select 1 union all select i + 1 from n where i < %d) "
                       "insert into t_event select i, 'row ' || i from n",
            nRows);
        dbtest::Sql(m_file.Connect(), strFill);
        Doc()->m_pDatabase->Close();
        Doc()->m_pDatabase->SetConnectString(m_file.Connect());
        Frame()->SendMessage(WM_COMMAND, ID_VIEW_REFRESH);
    }
    ~CListOfRows()
    {
        Doc()->m_pDatabase->Close();
        Doc()->UpdateConnectString();
    }

private:
    dbtest::CSqliteFile m_file;
};
}

// Without a printer the preview lays out a default page and the print command ends with a
// message saying why; neither may take the program down.
TEST_F(ShellTest, PreviewAndPrintWithoutAPrinter)
{
    // Wine here has no printer: the framework's defaults find none.
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_RETURNDEFAULT;
    ASSERT_FALSE(::PrintDlgA(&pd)) << "a printer is installed: this test is about a machine without one";

    MessageBoxWatcher watcher;
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    HWND hPreview = ::GetDlgItem(Frame()->GetSafeHwnd(), AFX_IDW_PANE_FIRST + 1);
    ASSERT_NE(nullptr, hPreview);
    EXPECT_TRUE(::IsWindowVisible(hPreview));
    // The list that failed to load prints on one page.
    EXPECT_EQ("Print..., Next Page (off), Prev Page (off), Two Page (off), Close", PreviewButtons());
    ::InvalidateRect(hPreview, nullptr, TRUE);
    Pump();
    EXPECT_TRUE(::IsWindow(hPreview));
    ::SendMessageA(hPreview, WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    EXPECT_FALSE(::IsWindow(hPreview));
    EXPECT_TRUE(watcher.Boxes().empty());

    // A dialog that waits for a person would hang the test: whatever opens is closed.
    UINT_PTR nTimer = ::SetTimer(nullptr, 0, 200, CancelDialogs);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    Pump();
    ::KillTimer(nullptr, nTimer);
    EXPECT_FALSE(g_bDialogCancelled) << "the print dialog opened on a machine without a printer";
    // The system's print dialog says so itself and opens no dialog.
    ASSERT_EQ(1u, watcher.Boxes().size());
    EXPECT_NE(std::string::npos, watcher.Boxes()[0].strText.find("install a printer"))
        << watcher.Boxes()[0].strText;
}

// Two pages of rows: the preview's buttons follow the page count, from the mouse and the keys.
TEST_F(ShellTest, ThePreviewTurnsItsPagesFromItsButtonsAndTheKeyboard)
{
    CListOfRows rows(76);
    ASSERT_EQ(76, ListRows()) << Doc()->m_strError.GetString();
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(nullptr, Preview());
    EXPECT_EQ("Print..., Next Page, Prev Page (off), Two Page, Close", PreviewButtons());
    ::SetForegroundWindow(Frame()->GetSafeHwnd());
    PumpUntil([] { return FocusInPreview() != FALSE; });
    EXPECT_TRUE(FocusInPreview());

    struct Step
    {
        const char* pszKeys;
        std::function<void()> fnPress;
        const char* pszButtons;
    };
    const Step steps[] = {
        {"Page Down", [] { testinput::Press(VK_NEXT); },
            "Print..., Next Page (off), Prev Page, Two Page, Close"},
        {"Page Down on the last page", [] { testinput::Press(VK_NEXT); },
            "Print..., Next Page (off), Prev Page, Two Page, Close"},
        {"Page Up", [] { testinput::Press(VK_PRIOR); },
            "Print..., Next Page, Prev Page (off), Two Page, Close"},
        {"Alt+T", [] { testinput::Chord(VK_MENU, 'T'); },
            "Print..., Next Page (off), Prev Page (off), One Page, Close"},
        {"Alt+O", [] { testinput::Chord(VK_MENU, 'O'); },
            "Print..., Next Page, Prev Page (off), Two Page, Close"},
        {"Enter on Next Page",
            [] {
                ::SetFocus(PreviewButton("Next Page"));
                testinput::Press(VK_RETURN);
            },
            "Print..., Next Page (off), Prev Page, Two Page, Close"},
        {"Alt+T on the last page", [] { testinput::Chord(VK_MENU, 'T'); },
            "Print..., Next Page (off), Prev Page (off), One Page, Close"},
    };
    for (const Step& step : steps)
    {
        step.fnPress();
        PumpUntil([&] { return PreviewButtons() == step.pszButtons; });
        EXPECT_EQ(step.pszButtons, PreviewButtons()) << step.pszKeys;
        EXPECT_TRUE(FocusInPreview()) << step.pszKeys;
    }
    // Tab walks the buttons that are enabled.
    HWND hBefore = ::GetFocus();
    testinput::Press(VK_TAB);
    PumpUntil([&] { return ::GetFocus() != hBefore; });
    EXPECT_TRUE(FocusInPreview());
    EXPECT_NE(hBefore, ::GetFocus());

    testinput::Press(VK_ESCAPE);
    PumpUntil([] { return Preview() == nullptr; });
    EXPECT_EQ(nullptr, Preview());
    EXPECT_TRUE(::IsWindowVisible(ListView()));
    EXPECT_EQ(ListView(), ::GetFocus());
}

// While the preview is shown nothing changes what it shows: a second preview is not made, the
// menu, the accelerators and the tool bar are gone and come back with the view.
TEST_F(ShellTest, OnePreviewAtATimeAndNothingChangesUnderIt)
{
    CString strPath = Doc()->GetPathName();
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(nullptr, Preview());
    EXPECT_EQ(1, PreviewCount());
    EXPECT_EQ(nullptr, ::GetMenu(Frame()->GetSafeHwnd()));
    EXPECT_FALSE(Frame()->m_wndToolBar.IsWindowVisible());
    EXPECT_TRUE(Frame()->m_wndStatusBar.IsWindowVisible());
    ::SetForegroundWindow(Frame()->GetSafeHwnd());
    Pump();
    WriteSetting("DSNName", "NotReadDuringThePreview");
    testinput::Chord(VK_CONTROL, 'N');
    Pump();
    testinput::Press(VK_F5);
    Pump();
    EXPECT_TRUE(FocusInPreview());
    EXPECT_EQ(strPath, Doc()->GetPathName());
    EXPECT_NE(CString("NotReadDuringThePreview"), Doc()->m_strDSNName);
    EXPECT_EQ(CString("Close print preview mode"), PaneText(0));

    testinput::Press(VK_ESCAPE);
    PumpUntil([] { return PreviewCount() == 0; });
    EXPECT_EQ(0, PreviewCount());
    EXPECT_NE(nullptr, ::GetMenu(Frame()->GetSafeHwnd()));
    EXPECT_TRUE(Frame()->m_wndToolBar.IsWindowVisible());
    EXPECT_EQ(ListView(), ::GetFocus());
    EXPECT_TRUE(FrameShowsWhatItHolds());
}

namespace
{
void WriteRaw(LPCSTR lpszName, DWORD dwType, const std::vector<BYTE>& data)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, nullptr, 0, KEY_WRITE,
                                 nullptr, &hKey, nullptr));
    ::RegSetValueExA(hKey, lpszName, 0, dwType, data.data(), static_cast<DWORD>(data.size()));
    ::RegCloseKey(hKey);
}

std::vector<BYTE> Bytes(const char* lpsz, size_t cb)
{
    return std::vector<BYTE>(reinterpret_cast<const BYTE*>(lpsz), reinterpret_cast<const BYTE*>(lpsz) + cb);
}
}

// What the user stored in a form of their own stays as it was: an expandable text is read as a
// text, with its variables, and kept; a value that cannot be read as its type is not replaced by
// the default read in its place.
TEST_F(ShellTest, StoredSettingsInAnotherFormAreReadOrKept)
{
    ::SetEnvironmentVariableA("ORDAVIN_SHELL_PART", "Expanded");
    DWORD dwOne = 1;
    struct Case
    {
        const char* lpszEntry;
        DWORD dwType;
        std::vector<BYTE> data;
        const char* lpszNameRead;  // what the document takes as its name
    };
    const Case cases[] = {
        {"DSNName", REG_EXPAND_SZ, Bytes("%ORDAVIN_SHELL_PART%Source", 27), "ExpandedSource"},
        {"DSNName", REG_EXPAND_SZ, Bytes("PlainSource", 12), "PlainSource"},
        {"DSNName", REG_MULTI_SZ, Bytes("One\0Two\0", 9), ""},
        {"DSNName", REG_BINARY, {0x01, 0x02, 0x03}, ""},
        {"DSNName", REG_DWORD, Bytes(reinterpret_cast<const char*>(&dwOne), 4), ""},
        {"DatabaseType", REG_SZ, Bytes("7", 2), nullptr},
        {"DatabaseType", REG_BINARY, {0x07}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.lpszEntry) + " of type " + std::to_string(c.dwType));
        ::RegDeleteTreeA(HKEY_CURRENT_USER, SETTINGS_KEY);
        WriteRaw(c.lpszEntry, c.dwType, c.data);
        COrdavinDoc* pDoc = static_cast<COrdavinDoc*>(RUNTIME_CLASS(COrdavinDoc)->CreateObject());
        ASSERT_TRUE(pDoc->OnNewDocument());
        if (c.lpszNameRead != nullptr)
        {
            EXPECT_EQ(CString(c.lpszNameRead), pDoc->m_strDSNName);
        }
        else
        {
            EXPECT_EQ(1, pDoc->m_nDatabaseType);
        }
        delete pDoc;
        DWORD dwType = 0;
        std::vector<BYTE> data;
        ASSERT_TRUE(ReadSetting(c.lpszEntry, dwType, data));
        EXPECT_EQ(c.dwType, dwType);
        EXPECT_EQ(c.data, data);
    }
    ::SetEnvironmentVariableA("ORDAVIN_SHELL_PART", nullptr);
}

// Last: Ctrl+Q ends the run through the real loop, and the document writes its settings.
TEST_F(ShellTest, ZCtrlQClosesTheWindowAndTheDocumentWritesItsSettings)
{
    Doc()->m_strDSNName = "ChosenSource";
    Doc()->m_nDatabaseType = 1;
    ::RegDeleteTreeA(HKEY_CURRENT_USER, SETTINGS_KEY);
    PressChord(VK_CONTROL, 'Q');
    // A way out whatever happens: the loop ends after ten seconds at the latest.
    UINT_PTR nWatchdog = ::SetTimer(nullptr, 0, 10000, QuitLoop);
    int nExit = theApp.Run();
    ::KillTimer(nullptr, nWatchdog);
    EXPECT_EQ(0, nExit);
    EXPECT_EQ(nullptr, theApp.m_pMainWnd);
    DWORD dwType = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(ReadSetting("DatabaseType", dwType, data));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), dwType);
    EXPECT_EQ(1u, *reinterpret_cast<DWORD*>(data.data()));
    ASSERT_TRUE(ReadSetting("DSNName", dwType, data));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), dwType);
    EXPECT_STREQ("ChosenSource", reinterpret_cast<char*>(data.data()));
    // The recent-file list went to the profile at exit.
    HKEY hKey = nullptr;
    EXPECT_EQ(
        ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER,
                           "Software\\Local AppWizard-Generated Applications\\Ordavin\\Recent File List", 0,
                           KEY_READ, &hKey));
    ::RegCloseKey(hKey);
}
}
