// The "Data source" dialog as the user meets it: theApp started in process on the real
// resources, Settings/Database sent to the frame, the dialog driven by key strokes and mouse
// moves through its own modal loop, its message boxes read and closed by a watcher, and the
// results checked in the controls, the registry, the document and its connection.
// Before any header that brings in windows.h, which would declare the older sockets.
#include "tests/support/CSilentServer.h"
#include "tests/support/CStallingRelay.h"

#include "app/CMainFrame.h"
#include "app/COrdavinApp.h"
#include "app/resource.h"
#include "controls/CComboBoxExt.h"
#include "database/CDatabaseExt.h"
#include "document/COrdavinDoc.h"
#include "tests/db/DbTestEnv.h"
#include "tests/support/AppHarness.h"
#include "tests/support/CDataSourceDlgSession.h"
#include "tests/support/CHiddenResults.h"
#include "tests/support/CRegisteredSource.h"
#include "tests/support/CStopwatch.h"
#include "tests/support/DataSourceDialogDriver.h"
#include "tests/support/DialogTemplate.h"
#include "tests/support/SystemInput.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace apptest;
using namespace datasourcedlg;
using namespace dlgtest;
using dbtest::Env;
using dbtest::HaveFixture;
using testinput::Click;
using testinput::MouseTo;

namespace
{
const char NATIVE[] = "SQL Server Native Client 11.0";
const char CHOOSE_FIRST[] = "Choose a data source name first!";
const char SQL_SERVER_ONLY[] = "This version support SQL Server only !";
const char SUCCESS[] = "You have successfully set up the datasource";
const char TEST_SQL[] = "SELECT count(*) FROM information_schema.tables";

const std::string USER_DSN = Env("ORDAVIN_TEST_DSN", "OrdavinTest");
const std::string MARIA_DSN = Env("ORDAVIN_TEST_DSN_MARIA", "OrdavinTestMaria");
const std::string SYSTEM_DSN = Env("ORDAVIN_TEST_SYSDSN", "OrdavinSysTest");
// A source of this program's own odbc.ini (run_dialog_test.sh), at a port where nothing listens.
const char CLOSED_DSN[] = "OrdavinDlgClosed";

// The whole run shares one application, as a real one does.
class DataSourceDlgTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, APP_KEY);
        s_bStarted = StartApp();
        if (s_bStarted)
            PumpUntilLoaded();
    }
    static void TearDownTestSuite() { StopApp(); }
    void SetUp() override
    {
        ASSERT_TRUE(s_bStarted);
        ASSERT_NE(nullptr, theApp.m_pMainWnd);
        ClearSettings();
        Doc()->m_strDSNName = "Previous";
        Doc()->m_nDatabaseType = 1;
        Doc()->UpdateConnectString();
        Doc()->m_pDatabase->Close();
        Doc()->m_pDatabase->SetRecordsetType(0);
    }

    static BOOL s_bStarted;
};

BOOL DataSourceDlgTest::s_bStarted = FALSE;

// --- the template ----------------------------------------------------------------------------

struct ExpectedControl
{
    int nID;
    const char* lpszClass;
    const char* lpszText;
    RECT rcDlu;     // x, y, width, height
    DWORD dwStyle;  // the type bits of the control's class, plus WS_GROUP and WS_TABSTOP
};

const ExpectedControl CONTROLS[] = {
    {-1, "Static", "DSN s&ource", {10, 7, 45, 11}, SS_LEFT | WS_GROUP},
    {IDC_USERDSN, "Button", "&User DSN", {72, 7, 48, 11}, BS_AUTORADIOBUTTON},
    {IDC_SYSTEMDSN, "Button", "&System DSN", {120, 7, 63, 11}, BS_AUTORADIOBUTTON},
    {-1, "Static", "DS&Name", {10, 27, 56, 9}, SS_LEFT | WS_GROUP},
    {IDC_DSNNAME, "ComboBox", "", {72, 24, 132, 90}, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
    {-1, "Static", "&Recordset Type", {10, 45, 56, 9}, SS_LEFT | WS_GROUP},
    {IDC_DYNASET, "Button", "Dynas&et", {72, 45, 40, 9}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {IDC_SNAPSHOT, "Button", "Sna&pshot", {120, 45, 43, 9}, BS_AUTORADIOBUTTON},
    {IDC_DYNAMIC, "Button", "Dynam&ic", {168, 45, 40, 9}, BS_AUTORADIOBUTTON},
    {IDOK, "Button", "OK", {7, 62, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, "Button", "Cancel", {158, 62, 50, 14}, BS_PUSHBUTTON | WS_TABSTOP},
};

void CheckTemplate()
{
    DialogTemplate templ = ReadTemplate(IDD_DATASOURCE);
    EXPECT_EQ(
        static_cast<DWORD>(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT), templ.dwStyle);
    EXPECT_EQ(215, templ.cx);
    EXPECT_EQ(83, templ.cy);
    EXPECT_EQ("Data source", templ.strCaption);
    EXPECT_EQ("MS Sans Serif", templ.strFont);
    EXPECT_EQ(8, templ.wPointSize);
    HWND hDlg = Dialog();
    char sz[256] = {};
    ::GetWindowTextA(hDlg, sz, sizeof sz);
    EXPECT_STREQ("Data source", sz);
    LONG lStyle = ::GetWindowLongA(hDlg, GWL_STYLE);
    const LONG lFrame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    EXPECT_EQ(lFrame, lStyle & lFrame);
    RECT rcClient, rcSize = {0, 0, 215, 83};
    ::GetClientRect(hDlg, &rcClient);
    ::MapDialogRect(hDlg, &rcSize);
    EXPECT_EQ(rcSize.right, rcClient.right);
    EXPECT_EQ(rcSize.bottom, rcClient.bottom);
    LOGFONTA lf = {};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(hDlg, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    EXPECT_STREQ("MS Sans Serif", lf.lfFaceName);
    EXPECT_EQ(-::MulDiv(8, ::GetDeviceCaps(::GetDC(nullptr), LOGPIXELSY), 72), lf.lfHeight);
    EXPECT_EQ(theApp.LoadIcon(IDI_DATASOURCE),
        reinterpret_cast<HICON>(::SendMessageA(hDlg, WM_GETICON, ICON_SMALL, 0)));
    EXPECT_NE(nullptr, theApp.LoadIcon(IDI_DATASOURCE));

    size_t nIndex = 0;
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT), ++nIndex)
    {
        ASSERT_LT(nIndex, std::size(CONTROLS));
        const ExpectedControl& want = CONTROLS[nIndex];
        SCOPED_TRACE(want.lpszText);
        EXPECT_EQ(want.nID, static_cast<int>(static_cast<short>(::GetDlgCtrlID(hChild))));
        char szClass[64] = {};
        ::GetClassNameA(hChild, szClass, sizeof szClass);
        EXPECT_EQ(0, lstrcmpiA(want.lpszClass, szClass)) << szClass;
        if (want.nID != IDC_DSNNAME)
        {
            ::GetWindowTextA(hChild, sz, sizeof sz);
            EXPECT_STREQ(want.lpszText, sz);
        }
        // Each of x, y, width and height is mapped on its own, as the template is.
        RECT rcWant = want.rcDlu, rcHave;
        ::MapDialogRect(hDlg, &rcWant);
        ::GetWindowRect(hChild, &rcHave);
        ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rcHave), 2);
        EXPECT_EQ(rcWant.left, rcHave.left);
        EXPECT_EQ(rcWant.top, rcHave.top);
        EXPECT_EQ(rcWant.right, rcHave.right - rcHave.left);
        if (want.nID != IDC_DSNNAME)  // a closed combo box takes the height of its field
        {
            EXPECT_EQ(rcWant.bottom, rcHave.bottom - rcHave.top);
        }

        EXPECT_TRUE(::GetWindowLongA(hChild, GWL_STYLE) & WS_VISIBLE);
        // The styles as the template gives them: a combo box hands its scroll bar on to its
        // list, and a checked radio button takes a tab stop, so the windows no longer show them.
        ASSERT_LT(nIndex, templ.items.size());
        const TemplateItem& item = templ.items[nIndex];
        EXPECT_EQ(static_cast<WORD>(want.nID), item.wID);
        EXPECT_EQ(0, lstrcmpiA(want.lpszClass, item.strClass.c_str())) << item.strClass;
        EXPECT_EQ(want.lpszText, item.strText);
        EXPECT_EQ(want.rcDlu.left, item.x);
        EXPECT_EQ(want.rcDlu.top, item.y);
        EXPECT_EQ(want.rcDlu.right, item.cx);
        EXPECT_EQ(want.rcDlu.bottom, item.cy);
        EXPECT_EQ(want.dwStyle | WS_CHILD | WS_VISIBLE, item.dwStyle) << std::hex << item.dwStyle;
    }
    EXPECT_EQ(std::size(CONTROLS), nIndex);
}

}  // namespace

// The template as laid out, its icon, the combo box's settings and the focus on the list; Esc
// ends it and nothing changes.
TEST_F(DataSourceDlgTest, TemplateIconFocusAndEscape)
{
    CDataSourceDlgSession session;
    session.WaitFor("focus on the list", [] { return ::GetFocus() == Item(IDC_DSNNAME); });
    session.Do([] {
        CheckTemplate();
        char szClass[64] = {};
        ::GetClassNameA(::GetFocus(), szClass, sizeof szClass);
        EXPECT_EQ(Item(IDC_DSNNAME), ::GetFocus()) << szClass << " " << ::GetDlgCtrlID(::GetFocus());
        CComboBoxExt* pCombo = Combo();
        ASSERT_NE(nullptr, pCombo);
        EXPECT_TRUE(pCombo->m_bAdjustDroppedWidth);
        EXPECT_TRUE(pCombo->m_bEnableToolTip);
        EXPECT_TRUE(pCombo->m_bItemToolTip);
        EXPECT_FALSE(pCombo->m_bToolTipAtLeft);
        EXPECT_EQ(CComboBoxExt::AUTOCOMPLETE_OFF, pCombo->m_nAutoComplete);
        EXPECT_TRUE(pCombo->m_ListBox.m_bEnableToolTip);
        EXPECT_TRUE(pCombo->m_ListBox.m_bItemToolTip);
        EXPECT_FALSE(pCombo->m_ListBox.m_bToolTipAtLeft);
    });
    session.Do([] { Press(VK_ESCAPE); });
    session.Run();
    EXPECT_TRUE(session.Boxes().empty()) << session.Boxes()[0].strText;
    EXPECT_EQ(CString("Previous"), Doc()->m_strDSNName);
    EXPECT_EQ(CString("DSN=Previous;"), ConnectString());
    EXPECT_EQ("none", ReadSetting("DSNSource"));
    EXPECT_EQ("none", ReadSetting("RSType"));
}

// User and system lists with the driver names as the items' tips; the buttons refill the list
// from the registry and clear the selection, also the button already checked; a tip over an
// item of the dropped list shows its driver.
// A wait for a window that does not come fails the session within the wait's bound, in seconds,
// not at the end of the session's time or of the program's.
TEST_F(DataSourceDlgTest, AWaitForABoxThatNeverComesFailsInSeconds)
{
    ::testing::TestPartResultArray failures;
    CStopwatch watch;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        CDataSourceDlgSession session;
        session.WaitForBoxes(1, 2000);
        session.Run(60000);
    }
    EXPECT_LT(watch.Elapsed(), 10000u);
    bool bTold = false;
    for (int i = 0; i < failures.size(); ++i)
        bTold =
            bTold ||
            std::string(failures.GetTestPartResult(i).message()).find("timed out waiting for: message box") !=
                std::string::npos;
    EXPECT_TRUE(bTold) << failures.size() << " failures";
    EXPECT_EQ(nullptr, Dialog());
}

TEST_F(DataSourceDlgTest, UserAndSystemListsWithDriverTips)
{
    CRegisteredSource own(FALSE, "OrdavinDlgOwnUser", "SQL Server");
    std::unique_ptr<CRegisteredSource> pLate;
    CDataSourceDlgSession session;
    session.Do([&] {
        EXPECT_EQ(IDC_USERDSN, Checked(IDC_USERDSN, IDC_SYSTEMDSN));
        EXPECT_TRUE(Lists(USER_DSN));
        EXPECT_TRUE(Lists(MARIA_DSN));
        EXPECT_TRUE(Lists("OrdavinDlgOwnUser"));
        EXPECT_FALSE(Lists(SYSTEM_DSN));
        EXPECT_EQ(NATIVE, ItemTip(USER_DSN));
        EXPECT_EQ("MariaDB", ItemTip(MARIA_DSN));
        EXPECT_EQ("SQL Server", ItemTip("OrdavinDlgOwnUser"));
        std::vector<std::string> texts = ComboTexts();
        EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end(),
            [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; }));
        EXPECT_EQ("(none)", Selected());
    });
    // The dropped list: the mouse over an item shows its driver beside it.
    session.Do([] { ChooseByKeys(MARIA_DSN); });
    session.WaitFor("selection", [] { return Selected() == MARIA_DSN; });
    session.Do([] { Press(VK_F4); });
    session.WaitFor(
        "dropped list", [] { return ::SendMessageA(Item(IDC_DSNNAME), CB_GETDROPPEDSTATE, 0, 0) != 0; });
    session.Do([] {
        CComboBoxExtList& list = Combo()->m_ListBox;
        RECT rc;
        ::SendMessageA(list.m_hWnd, LB_GETITEMRECT, static_cast<WPARAM>(IndexOf(MARIA_DSN)),
            reinterpret_cast<LPARAM>(&rc));
        ::MapWindowPoints(list.m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        MouseTo({rc.left + 10, (rc.top + rc.bottom) / 2});
    });
    session.WaitFor("item tip", [] {
        CComboBoxExtList& list = Combo()->m_ListBox;
        return list.m_hWndToolTip != nullptr && ::IsWindowVisible(list.m_hWndToolTip);
    });
    session.Do([] {
        CComboBoxExtList& list = Combo()->m_ListBox;
        char sz[512] = "";
        TOOLINFO ti = {};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.hwnd = list.m_hWnd;
        ti.lpszText = sz;
        ::SendMessageA(list.m_hWndToolTip, TTM_GETTEXTA, sizeof sz, reinterpret_cast<LPARAM>(&ti));
        EXPECT_STREQ("MariaDB", sz);
        Press(VK_ESCAPE);  // closes the list, keeps the dialog
    });
    session.WaitFor(
        "list closed", [] { return ::SendMessageA(Item(IDC_DSNNAME), CB_GETDROPPEDSTATE, 0, 0) == 0; });
    session.Do([] {
        EXPECT_EQ(MARIA_DSN, Selected());
        Alt('S');
    });
    session.WaitFor("system list", [] { return Lists(SYSTEM_DSN); });
    session.Do([&] {
        EXPECT_EQ(IDC_SYSTEMDSN, Checked(IDC_USERDSN, IDC_SYSTEMDSN));
        EXPECT_FALSE(Lists(USER_DSN));
        EXPECT_EQ(NATIVE, ItemTip(SYSTEM_DSN));
        EXPECT_EQ("(none)", Selected());
        ChooseByKeys(SYSTEM_DSN);
    });
    session.WaitFor("system selection", [] { return Selected() == SYSTEM_DSN; });
    // The checked button again: a source registered meanwhile appears, the selection goes.
    session.Do([&] {
        pLate = std::make_unique<CRegisteredSource>(TRUE, "OrdavinDlgLateSystem", "FreeTDS");
        Alt('S');
    });
    session.WaitFor("refilled system list", [] { return Lists("OrdavinDlgLateSystem"); });
    session.Do([] {
        EXPECT_EQ("(none)", Selected());
        EXPECT_EQ("FreeTDS", ItemTip("OrdavinDlgLateSystem"));
        Click(Item(IDC_USERDSN));
    });
    session.WaitFor("user list", [] { return Lists(USER_DSN); });
    session.Do([] {
        EXPECT_EQ(IDC_USERDSN, Checked(IDC_USERDSN, IDC_SYSTEMDSN));
        EXPECT_FALSE(Lists("OrdavinDlgLateSystem"));
        ChooseByKeys(USER_DSN);
    });
    session.WaitFor("user selection", [] { return Selected() == USER_DSN; });
    session.Do([] { Alt('U'); });
    session.WaitFor("cleared by the checked button", [] { return Selected() == "(none)"; });
    session.Do([] {
        EXPECT_TRUE(Lists(USER_DSN));
        Click(Item(IDCANCEL));
    });
    session.Run();
    EXPECT_TRUE(session.Boxes().empty());
    EXPECT_EQ("none", ReadSetting("DSNSource"));
}

// A name ODBC does not allow in a data source name would carry keywords of its own into the
// connection string, and a blank one (the key's unnamed value among them) would connect to the
// driver manager's Default or first source: such a source is not offered, also not when the
// document names it.
TEST_F(DataSourceDlgTest, NamesThatAreNoNamesAreNotOffered)
{
    const char* const BAD[] = {"OrdavinDlg;UID=root", "OrdavinDlg{x}", "OrdavinDlg=x", "OrdavinDlg[x]",
        "OrdavinDlg(x)", "OrdavinDlg,x", "OrdavinDlg?", "OrdavinDlg*", "OrdavinDlg!", "OrdavinDlg@x",
        "OrdavinDlg\\x", "OrdavinDlg33-characters-long-name", "", " ", "\t "};
    std::vector<std::unique_ptr<CRegisteredSource>> sources;
    for (const char* lpszName : BAD)
        sources.push_back(std::make_unique<CRegisteredSource>(FALSE, lpszName, NATIVE));
    CRegisteredSource fine(FALSE, "OrdavinDlg x-1.2", NATIVE);
    CRegisteredSource longest(FALSE, "OrdavinDlg32-characters-long-nam", NATIVE);
    Doc()->m_strDSNName = BAD[0];
    CDataSourceDlgSession session;
    session.Do([&] {
        for (const char* lpszName : BAD)
            EXPECT_FALSE(Lists(lpszName)) << lpszName;
        EXPECT_TRUE(Lists("OrdavinDlg x-1.2"));
        EXPECT_TRUE(Lists("OrdavinDlg32-characters-long-nam"));
        EXPECT_EQ("(none)", Selected());
        Press(VK_ESCAPE);
    });
    session.Run();
}

// The driver tip beside the closed list follows the source chosen with the keys while the
// cursor rests on the field, and goes when the buttons switch the lists (Alt+S, Alt+U, a click),
// so no stale tip stands over the list or over the box that OK then shows. The dialog opens
// centred on the frame.
TEST_F(DataSourceDlgTest, FieldTipFollowsTheChoiceAndTheLists)
{
    auto fieldTip = [] {
        CComboBoxExt* pCombo = Combo();
        if (pCombo == nullptr || !::IsWindowVisible(pCombo->m_hWndToolTip))
            return std::string("(hidden)");
        char sz[512] = "";
        TOOLINFO ti = {};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.hwnd = pCombo->m_hWnd;
        ti.lpszText = sz;
        ::SendMessageA(pCombo->m_hWndToolTip, TTM_GETTEXTA, sizeof sz, reinterpret_cast<LPARAM>(&ti));
        return std::string(sz);
    };
    CDataSourceDlgSession session;
    session.Do([] {
        CRect rcFrame, rcDialog;
        Frame()->GetWindowRect(&rcFrame);
        ::GetWindowRect(Dialog(), &rcDialog);
        EXPECT_EQ(rcFrame.left + (rcFrame.Width() - rcDialog.Width()) / 2, rcDialog.left);
        EXPECT_EQ(rcFrame.top + (rcFrame.Height() - rcDialog.Height()) / 2, rcDialog.top);
        ChooseByKeys(MARIA_DSN);
    });
    session.WaitFor("selection", [] { return Selected() == MARIA_DSN; });
    session.Do([] { MouseTo(FieldPoint()); });
    session.WaitFor("the field's tip", [&] { return fieldTip() == "MariaDB"; });
    session.Do([] { ChooseByKeys(USER_DSN); });
    session.WaitFor("the tip of the source chosen with the keys", [&] { return fieldTip() == NATIVE; });
    session.Do([] { Alt('S'); });
    session.WaitFor("system list", [] { return Lists(SYSTEM_DSN); });
    session.Do([&] {
        EXPECT_EQ("(hidden)", fieldTip());
        Press(VK_RETURN);
    });
    session.WaitForBoxes(1);
    session.Do([&] {
        EXPECT_EQ("(hidden)", fieldTip());
        Press(VK_ESCAPE);  // the list OK dropped
    });
    session.WaitFor(
        "list closed", [] { return ::SendMessageA(Item(IDC_DSNNAME), CB_GETDROPPEDSTATE, 0, 0) == 0; });
    // Alt+U back to the user list, the cursor still on the field.
    session.Do([] { ChooseByKeys(SYSTEM_DSN); });
    session.Do([] { MouseTo(FieldPoint()); });
    session.WaitFor("the tip of the system source", [&] { return fieldTip() == NATIVE; });
    session.Do([] { Alt('U'); });
    session.WaitFor("user list", [] { return Lists(USER_DSN); });
    session.Do([&] { EXPECT_EQ("(hidden)", fieldTip()) << "after Alt+U"; });
    // A click on the other button, and the cursor back on the field.
    session.Do([] { ChooseByKeys(MARIA_DSN); });
    session.Do([] { MouseTo(FieldPoint()); });
    session.WaitFor("the tip of the MariaDB source", [&] { return fieldTip() == "MariaDB"; });
    session.Do([] { Click(Item(IDC_SYSTEMDSN)); });
    session.WaitFor("system list again", [] { return Lists(SYSTEM_DSN); });
    session.Do([] { MouseTo(FieldPoint()); });
    session.Do([&] { EXPECT_EQ("(hidden)", fieldTip()) << "after the click"; });
    session.Do([] {
        MouseTo({0, 0});
        Press(VK_ESCAPE);
    });
    session.Run();
    ASSERT_EQ(1u, session.Boxes().size());
    EXPECT_EQ(CHOOSE_FIRST, session.Boxes()[0].strText);
}

// What the stored settings and the document's name make the dialog show.
TEST_F(DataSourceDlgTest, StoredChoiceShown)
{
    struct Case
    {
        int nSource;  // -1: missing
        int nType;    // -1: missing
        std::string strDocName;
        int nWantSource;
        int nWantType;
        std::string strWantSelected;
    };
    const Case cases[] = {
        {-1, -1, "", IDC_USERDSN, IDC_DYNASET, "(none)"},
        {1, 1, SYSTEM_DSN, IDC_SYSTEMDSN, IDC_SNAPSHOT, SYSTEM_DSN},
        {0, 3, USER_DSN, IDC_USERDSN, IDC_DYNAMIC, USER_DSN},
        {5, 2, MARIA_DSN, IDC_USERDSN, IDC_DYNASET, MARIA_DSN},
        {0, 7, "Missing", IDC_USERDSN, IDC_DYNASET, "(none)"},
        {0, 0, "ordavintest", IDC_USERDSN, IDC_DYNASET, "(none)"},
        {1, 0, USER_DSN, IDC_SYSTEMDSN, IDC_DYNASET, "(none)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(
            c.strDocName + " source " + std::to_string(c.nSource) + " type " + std::to_string(c.nType));
        ClearSettings();
        if (c.nSource >= 0)
            WriteSetting("DSNSource", static_cast<DWORD>(c.nSource));
        if (c.nType >= 0)
            WriteSetting("RSType", static_cast<DWORD>(c.nType));
        Doc()->m_strDSNName = c.strDocName.c_str();
        CDataSourceDlgSession session;
        session.Do([&] {
            EXPECT_EQ(c.nWantSource, Checked(IDC_USERDSN, IDC_SYSTEMDSN));
            EXPECT_EQ(c.nWantType, Checked(IDC_DYNASET, IDC_DYNAMIC));
            EXPECT_EQ(c.strWantSelected, Selected());
            Press(VK_ESCAPE);
        });
        session.Run();
    }
}

// OK without a selection: the message, the focus on the list and the list dropped; nothing
// else happens, and the dialog stays open.
TEST_F(DataSourceDlgTest, OkWithNothingSelected)
{
    Doc()->m_pDatabase->SetRecordsetType(3);
    Doc()->m_strDSNName = "ordavintest";  // differs in case: nothing selected
    CDataSourceDlgSession session;
    session.Do([] {
        EXPECT_EQ("(none)", Selected());
        Alt('P');
    });
    session.Settle();
    session.Do([] { Press(VK_RETURN); });
    session.WaitForBoxes(1);
    session.WaitFor(
        "dropped list", [] { return ::SendMessageA(Item(IDC_DSNNAME), CB_GETDROPPEDSTATE, 0, 0) != 0; });
    session.Do([&] {
        EXPECT_EQ(Item(IDC_DSNNAME), ::GetFocus());
        EXPECT_EQ(3, Doc()->m_pDatabase->GetRecordsetType());
        Press(VK_ESCAPE);  // the list
    });
    session.WaitFor(
        "list closed", [] { return ::SendMessageA(Item(IDC_DSNNAME), CB_GETDROPPEDSTATE, 0, 0) == 0; });
    session.Do([] { Press(VK_ESCAPE); });  // the dialog
    session.Run();
    ASSERT_EQ(1u, session.Boxes().size());
    EXPECT_EQ(CHOOSE_FIRST, session.Boxes()[0].strText);
    EXPECT_EQ("Ordavin", session.Boxes()[0].strCaption);
    EXPECT_TRUE(session.Boxes()[0].bErrorIcon);
    EXPECT_EQ(CString("DSN=Previous;"), ConnectString());
    EXPECT_EQ(3, Doc()->m_pDatabase->GetRecordsetType());
    EXPECT_EQ("none", ReadSetting("RSType"));
}

// Only drivers whose name holds "sql server native" (any case, single spaces) pass; the others
// are refused before the connection is touched. Refused or failed, the attempt leaves the
// connection on the old source with the old type.
TEST_F(DataSourceDlgTest, DriverNamesRefusedAndAccepted)
{
    struct Case
    {
        const char* lpszDriver;
        bool bAccepted;
    };
    const Case cases[] = {
        {"SQL Server", false},
        {"SQL Server Nativ", false},
        {"SQL  Server Native Client 11.0", false},
        {"ODBC Driver 17 for SQL Server", false},
        {"", false},
        {"SQL SERVER NATIVE CLIENT 10.0", true},
        {"my sql server native bridge", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszDriver);
        // Registered in the registry only: an accepted one then fails when it connects.
        CRegisteredSource source(FALSE, "OrdavinDlgDriver", c.lpszDriver);
        Doc()->m_pDatabase->SetRecordsetType(3);
        CDataSourceDlgSession session;
        session.Do([] {
            ChooseByKeys("OrdavinDlgDriver");
            Alt('P');
        });
        session.WaitFor("selection", [] { return Selected() == "OrdavinDlgDriver"; });
        session.Do([] { Press(VK_RETURN); });
        session.WaitForBoxes(1);
        session.Do([&] {
            EXPECT_FALSE(Doc()->m_pDatabase->IsOpen());
            EXPECT_EQ(CString("DSN=Previous;"), ConnectString());
            EXPECT_EQ(3, Doc()->m_pDatabase->GetRecordsetType());
            Press(VK_ESCAPE);
        });
        session.Run();
        ASSERT_EQ(1u, session.Boxes().size());
        if (c.bAccepted)
        {
            EXPECT_NE(SQL_SERVER_ONLY, session.Boxes()[0].strText);
            EXPECT_EQ(Doc()->m_pDatabase->GetLastErrorText().GetString(), session.Boxes()[0].strText);
        }
        else
        {
            EXPECT_EQ(SQL_SERVER_ONLY, session.Boxes()[0].strText);
        }
        EXPECT_TRUE(session.Boxes()[0].bErrorIcon);
        EXPECT_EQ("Ordavin", session.Boxes()[0].strCaption);
        EXPECT_EQ(CString("Previous"), Doc()->m_strDSNName);
        EXPECT_EQ("none", ReadSetting("RSType"));
    }
}

// A driver that cannot reach its server: its message, the dialog open for another try, the
// connection back on the old source with the old type; Cancel then leaves the document's name
// and the settings alone.
TEST_F(DataSourceDlgTest, FailedTestShowsTheDriversMessage)
{
    CRegisteredSource source(FALSE, CLOSED_DSN, NATIVE);
    Doc()->m_pDatabase->SetRecordsetType(3);
    CDataSourceDlgSession session;
    session.Do([] {
        ChooseByKeys(CLOSED_DSN);
        Alt('P');
    });
    session.WaitFor("selection", [] { return Selected() == CLOSED_DSN; });
    session.Do([] { Press(VK_RETURN); });
    session.WaitForBoxes(1);
    session.Do([] {
        EXPECT_EQ(3, Doc()->m_pDatabase->GetRecordsetType());
        EXPECT_EQ(CString("DSN=Previous;"), ConnectString());
        EXPECT_FALSE(Doc()->m_pDatabase->IsOpen());
        EXPECT_EQ(CLOSED_DSN, Selected());
        EXPECT_EQ(IDC_SNAPSHOT, Checked(IDC_DYNASET, IDC_DYNAMIC));
        Click(Item(IDCANCEL));
    });
    session.Run();
    ASSERT_EQ(1u, session.Boxes().size());
    const std::string& strText = session.Boxes()[0].strText;
    EXPECT_EQ(Doc()->m_pDatabase->GetLastErrorText().GetString(), strText);
    EXPECT_NE(std::string::npos, strText.find("Can't connect")) << strText;
    EXPECT_TRUE(session.Boxes()[0].bErrorIcon);
    EXPECT_EQ(CString("Previous"), Doc()->m_strDSNName);
    EXPECT_EQ("none", ReadSetting("DSNSource"));
    EXPECT_EQ("none", ReadSetting("RSType"));
}

// Cancel after a refused or a failed OK: the connection is on the old source with the old type,
// and the next Refresh loads from it; the source that did not pass is never read.
TEST_F(DataSourceDlgTest, CancelAfterARefusedOrFailedOkKeepsTheOldSource)
{
    if (!HaveFixture())
        GTEST_SKIP() << "no fixture server (FIXTURE_PORT)";
    struct Case
    {
        const char* lpszName;
        const char* lpszDriver;
    };
    // Refused for its driver (and, as it is in the registry only, not loadable); failed in its test.
    const Case cases[] = {{"OrdavinDlgRefused", "SQL Server"}, {CLOSED_DSN, NATIVE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszName);
        CRegisteredSource source(FALSE, c.lpszName, c.lpszDriver);
        Doc()->m_strDSNName = USER_DSN.c_str();
        Doc()->UpdateConnectString();
        Frame()->SendMessage(WM_COMMAND, ID_VIEW_REFRESH);
        ASSERT_EQ(5, ListRows()) << Doc()->m_strError.GetString();
        CDataSourceDlgSession session;
        session.Do([&] {
            ChooseByKeys(c.lpszName);
            Alt('I');
        });
        session.WaitFor("selection", [&] { return Selected() == c.lpszName; });
        session.Do([] { Press(VK_RETURN); });
        session.WaitForBoxes(1);
        session.Do([] { Click(Item(IDCANCEL)); });
        session.Run();
        ASSERT_EQ(1u, session.Boxes().size());
        EXPECT_EQ(CString(("DSN=" + USER_DSN + ";").c_str()), ConnectString());
        EXPECT_EQ(0, Doc()->m_pDatabase->GetRecordsetType());
        Frame()->SendMessage(WM_COMMAND, ID_VIEW_REFRESH);
        EXPECT_EQ(5, ListRows()) << Doc()->m_strError.GetString();
        EXPECT_EQ(CString("Ready"), PaneText(0));
        EXPECT_EQ("none", ReadSetting("DSNName"));
    }
}

// A source whose server accepts and never answers, through either driver: one connect, given
// up after the login timeout, the driver's words in the box, and the dialog open for another try.
TEST_F(DataSourceDlgTest, ASilentServerFailsTheTestWithinItsBound)
{
    const int nPort = std::atoi(Env("ORDAVIN_SILENT_PORT", "0").c_str());
    if (nPort == 0)
        GTEST_SKIP() << "ORDAVIN_SILENT_PORT is not set: no silent sources";
    struct
    {
        std::string strName;
        const char* lpszExpected;
    } cases[] = {
        {Env("ORDAVIN_SILENT_DSN", "OrdavinSilent"), "handshake"},
        {Env("ORDAVIN_SILENT_DSN_TDS", "OrdavinSilentTds"), "Timeout expired"},
    };
    for (auto& c : cases)
    {
        // A connect that lost its timeouts is ended by the server.
        CSilentServer server(nPort, CSilentServer::HOLD, 20000);
        ASSERT_TRUE(server.IsListening());
        const std::string strName = c.strName;
        CStopwatch watch;
        DWORD dwTaken = 0;
        CDataSourceDlgSession session;
        session.Do([strName] { ChooseByKeys(strName); });
        session.WaitFor("selection", [strName] { return Selected() == strName; });
        session.Do([&watch] {
            watch.Restart();
            Press(VK_RETURN);
        });
        // The connect gives up after its login timeout.
        session.WaitForBoxes(1, 30000);
        session.Do([&] {
            dwTaken = watch.Elapsed();
            Click(Item(IDCANCEL));
        });
        session.Run(60000);
        ASSERT_EQ(1u, session.Boxes().size()) << strName;
        EXPECT_LT(dwTaken, 20000u) << strName;
        EXPECT_EQ(1, server.Accepted()) << strName;
        EXPECT_EQ(0, server.Overruns()) << strName << ": the connect was still waiting after 20 s";
        EXPECT_NE(std::string::npos, session.Boxes()[0].strText.find(c.lpszExpected))
            << session.Boxes()[0].strText;
    }
}

// A server that stops answering in the login, after it (in the statements the driver sends by
// itself) or at the test: each time the driver's own words are in the box, and the dialog stays
// open for another try. The relay ends the stall by closing the connection, as a server that
// goes away does, well before the driver's own read timeout.
TEST_F(DataSourceDlgTest, AServerThatStopsAnsweringShowsTheDriversMessage)
{
    const int nPort = std::atoi(Env("ORDAVIN_DLG_STALL_PORT", "0").c_str());
    if (!HaveFixture() || nPort == 0)
        GTEST_SKIP() << "no fixture server (FIXTURE_PORT) or no stalled source (ORDAVIN_DLG_STALL_PORT)";
    const char STALLED_DSN[] = "OrdavinDlgStalled";
    CRegisteredSource source(FALSE, STALLED_DSN, NATIVE);
    const struct
    {
        std::string strMarker;
        const char* lpszExpected;
    } cases[] = {
        {Env("FIXTURE_USER", "ordavin"), "reading authorization packet"},
        {"SQL_AUTO_IS_NULL", "Lost connection to server during query"},
        {"information_schema.tables", "Lost connection to server during query"},
    };
    for (const auto& c : cases)
    {
        CStallingRelay relay(std::atoi(Env("FIXTURE_PORT").c_str()), 3000, nPort);
        ASSERT_TRUE(relay.IsListening());
        relay.StallOn(c.strMarker);
        CDataSourceDlgSession session;
        session.Do([&] { ChooseByKeys(STALLED_DSN); });
        session.WaitFor("selection", [&] { return Selected() == STALLED_DSN; });
        session.Do([] { Press(VK_RETURN); });
        session.WaitForBoxes(1);
        session.Do([] { Click(Item(IDCANCEL)); });
        session.Run(60000);
        ASSERT_EQ(1u, session.Boxes().size()) << c.strMarker;
        const std::string& strText = session.Boxes()[0].strText;
        EXPECT_EQ(0u, strText.find("[ma-")) << strText;
        EXPECT_NE(std::string::npos, strText.find(c.lpszExpected)) << strText;
        EXPECT_EQ(CString("Previous"), Doc()->m_strDSNName);
    }
}

// Success: the whole choice written at once, name, list and type, the database type only
// later; the connection closed and opened anew by the reload, which fills the list from the new source and
// leaves the success text in the status bar. A stored 2 shows Dynaset and is stored as 0.
TEST_F(DataSourceDlgTest, SuccessStoresReconnectsAndReloads)
{
    if (!HaveFixture())
        GTEST_SKIP() << "no fixture server (FIXTURE_PORT)";
    WriteSetting("RSType", 2);
    WriteSetting("DSNName", "Previous");
    Doc()->m_strDSNName = USER_DSN.c_str();
    Doc()->UpdateConnectString();
    long nBefore = ConnectionId();
    ASSERT_GT(nBefore, 0) << Doc()->m_pDatabase->GetLastErrorText().GetString();
    CDataSourceDlgSession session;
    session.Do([] {
        EXPECT_EQ(IDC_DYNASET, Checked(IDC_DYNASET, IDC_DYNAMIC));
        EXPECT_EQ(USER_DSN, Selected());
    });
    session.Do([] { Click(Item(IDOK)); });
    session.Run();
    EXPECT_TRUE(session.Boxes().empty()) << session.Boxes()[0].strText;
    EXPECT_EQ("0", ReadSetting("DSNSource"));
    EXPECT_EQ("0", ReadSetting("RSType"));
    EXPECT_EQ(USER_DSN, ReadSetting("DSNName"));
    EXPECT_EQ("none", ReadSetting("DatabaseType"));
    EXPECT_EQ(CString(USER_DSN.c_str()), Doc()->m_strDSNName);
    EXPECT_EQ(1, Doc()->m_nDatabaseType);
    EXPECT_EQ(0, Doc()->m_pDatabase->GetRecordsetType());
    EXPECT_EQ(CString(("DSN=" + USER_DSN + ";").c_str()), ConnectString());
    EXPECT_EQ(5, ListRows());
    PumpUntil([] { return PaneText(0) == SUCCESS; });
    EXPECT_EQ(CString(SUCCESS), PaneText(0));
    long nAfter = ConnectionId();
    EXPECT_GT(nAfter, 0);
    EXPECT_NE(nBefore, nAfter);
    // A new document reads the choice back, not the name from before it.
    Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    EXPECT_EQ(CString(USER_DSN.c_str()), Doc()->m_strDSNName);
    EXPECT_EQ(0, Doc()->m_pDatabase->GetRecordsetType());
}

// A system source with the dynamic type.
TEST_F(DataSourceDlgTest, SystemSourceAccepted)
{
    if (!HaveFixture())
        GTEST_SKIP() << "no fixture server (FIXTURE_PORT)";
    WriteSetting("DSNSource", 1);
    CDataSourceDlgSession session;
    Accept(session, SYSTEM_DSN, 'I');
    session.Run();
    EXPECT_TRUE(session.Boxes().empty());
    EXPECT_EQ("1", ReadSetting("DSNSource"));
    EXPECT_EQ("3", ReadSetting("RSType"));
    EXPECT_EQ(CString(SYSTEM_DSN.c_str()), Doc()->m_strDSNName);
    EXPECT_EQ(3, Doc()->m_pDatabase->GetRecordsetType());
    EXPECT_EQ(5, ListRows());
}

// The source passes its test, the load that follows fails: the status bar shows the load's
// failure, not the success of the set-up; the choice stays accepted.
TEST_F(DataSourceDlgTest, FailedLoadAfterOkShowsItsMessage)
{
    if (!HaveFixture())
        GTEST_SKIP() << "no fixture server (FIXTURE_PORT)";
    CHiddenResults hidden(USER_DSN);
    ASSERT_TRUE(hidden.Hidden()) << hidden.Error();
    CDataSourceDlgSession session;
    Accept(session, USER_DSN, 0);
    session.Run();
    EXPECT_TRUE(session.Boxes().empty()) << session.Boxes()[0].strText;
    EXPECT_EQ("0", ReadSetting("DSNSource"));
    EXPECT_EQ("0", ReadSetting("RSType"));
    EXPECT_EQ(CString(USER_DSN.c_str()), Doc()->m_strDSNName);
    EXPECT_EQ(0, ListRows());
    PumpUntil([] { return !Doc()->m_strError.IsEmpty() && PaneText(0) == Doc()->m_strError; });
    CString strPane = PaneText(0);
    EXPECT_NE(CString(SUCCESS), strPane);
    EXPECT_EQ(Doc()->m_strError, strPane);
    EXPECT_NE(-1, strPane.Find("t_event")) << strPane.GetString();
    EXPECT_NE(-1, strPane.Find("doesn't exist")) << strPane.GetString();
}

// A driver that refuses the test as a plain statement but returns it as a recordset: the second
// try decides, and the source is accepted. The failing driver behind OrdavinDlgFailExec
// (run_dialog_test.sh) fails the first SQLExecDirect of each connection (ORDAVIN_FAILPLAN).
TEST_F(DataSourceDlgTest, ExecuteRefusedRecordsetReadCountsAsSuccess)
{
    if (!HaveFixture() || Env("ORDAVIN_FAILDRIVER", "").empty())
        GTEST_SKIP() << "no fixture server (FIXTURE_PORT) or no failing driver (ORDAVIN_FAILDRIVER)";
    const char FAIL_DSN[] = "OrdavinDlgFailExec";
    {
        // What the dialog meets on this source: its Execute is the connection's first
        // SQLExecDirect, and the recordset read on the same connection goes through.
        CDatabaseExt db;
        db.SetConnectString("DSN=OrdavinDlgFailExec;");
        EXPECT_FALSE(db.Execute(TEST_SQL, CDatabase::noOdbcDialog));
        EXPECT_NE(-1, db.GetLastErrorText().Find("SQLExecDirect failed on purpose at call 1"))
            << db.GetLastErrorText().GetString();
        std::vector<std::string> rows = db.QueryToStdStrings(TEST_SQL, CRecordset::none);
        EXPECT_TRUE(db.GetLastErrorText().IsEmpty()) << db.GetLastErrorText().GetString();
        ASSERT_EQ(1u, rows.size());
        EXPECT_GT(std::atol(rows[0].c_str()), 0);
    }
    CRegisteredSource source(FALSE, FAIL_DSN, NATIVE);
    CDataSourceDlgSession session;
    Accept(session, FAIL_DSN, 'P');
    session.Run();
    EXPECT_TRUE(session.Boxes().empty()) << session.Boxes()[0].strText;
    EXPECT_EQ("0", ReadSetting("DSNSource"));
    EXPECT_EQ("1", ReadSetting("RSType"));
    EXPECT_EQ(CString(FAIL_DSN), Doc()->m_strDSNName);
    EXPECT_EQ(1, Doc()->m_pDatabase->GetRecordsetType());
    EXPECT_EQ(CString("DSN=OrdavinDlgFailExec;"), ConnectString());
    // The reload's own first statement ("USE") fails the same way and is not needed.
    EXPECT_EQ(5, ListRows());
    PumpUntil([] { return PaneText(0) == SUCCESS; });
    EXPECT_EQ(CString(SUCCESS), PaneText(0));
}

// A document that never read the settings (one opened from a file at start-up) holds a choice
// accepted in the dialog from then on, and writes the name and the type when it goes.
TEST_F(DataSourceDlgTest, AChoiceAcceptedOnADocumentThatNeverReadTheSettingsIsWrittenAtTheEnd)
{
    if (!HaveFixture())
        GTEST_SKIP() << "no fixture server (FIXTURE_PORT)";
    WriteSetting("DSNName", "Previous");
    std::unique_ptr<COrdavinDoc> pDoc(static_cast<COrdavinDoc*>(RUNTIME_CLASS(COrdavinDoc)->CreateObject()));
    CDataSourceDlgSession session;
    Accept(session, USER_DSN, 0);
    session.Run(30000, pDoc.get());
    EXPECT_EQ(CString(USER_DSN.c_str()), pDoc->m_strDSNName);
    // What the document holds is written, whatever the registry holds by then.
    WriteSetting("DSNName", "Other");
    pDoc.reset();
    EXPECT_EQ(USER_DSN, ReadSetting("DSNName"));
    EXPECT_EQ("1", ReadSetting("DatabaseType"));
}

// Two windows of the program share the settings. A choice accepted in one outlives the other,
// which chose nothing, whichever closes first: the other does not write back the name it read
// at its start beside the list the choice stored.
TEST_F(DataSourceDlgTest, AChoiceInOneWindowOutlivesAnotherThatChoseNothing)
{
    if (!HaveFixture())
        GTEST_SKIP() << "no fixture server (FIXTURE_PORT)";
    for (bool bChooserClosesFirst : {true, false})
    {
        SCOPED_TRACE(bChooserClosesFirst ? "the choosing window closes first" : "the other closes first");
        ClearSettings();
        WriteSetting("DSNName", "Previous");
        WriteSetting("DSNSource", 1);
        auto NewDocument = [] {
            std::unique_ptr<COrdavinDoc> pDoc(
                static_cast<COrdavinDoc*>(RUNTIME_CLASS(COrdavinDoc)->CreateObject()));
            EXPECT_TRUE(pDoc->OnNewDocument());
            return pDoc;
        };
        std::unique_ptr<COrdavinDoc> pChooser = NewDocument();
        std::unique_ptr<COrdavinDoc> pOther = NewDocument();
        CDataSourceDlgSession session;
        Accept(session, SYSTEM_DSN, 0);
        session.Run(30000, pChooser.get());
        ASSERT_EQ(CString(SYSTEM_DSN.c_str()), pChooser->m_strDSNName);
        if (bChooserClosesFirst)
            pChooser.reset();
        pOther.reset();
        pChooser.reset();
        EXPECT_EQ(SYSTEM_DSN, ReadSetting("DSNName"));
        EXPECT_EQ("1", ReadSetting("DSNSource"));
        EXPECT_EQ("1", ReadSetting("DatabaseType"));
    }
}

// Both windows accept a choice, from different lists, and the first to choose closes last:
// its name goes back with the list it came from, not beside the list the other one stored.
TEST_F(DataSourceDlgTest, TwoWindowsThatBothChooseLeaveTheNameWithItsOwnList)
{
    if (!HaveFixture())
        GTEST_SKIP() << "no fixture server (FIXTURE_PORT)";
    ClearSettings();
    auto NewDocument = [] {
        std::unique_ptr<COrdavinDoc> pDoc(
            static_cast<COrdavinDoc*>(RUNTIME_CLASS(COrdavinDoc)->CreateObject()));
        EXPECT_TRUE(pDoc->OnNewDocument());
        return pDoc;
    };
    std::unique_ptr<COrdavinDoc> pFirst = NewDocument();
    std::unique_ptr<COrdavinDoc> pSecond = NewDocument();
    {
        CDataSourceDlgSession session;
        Accept(session, USER_DSN, 0);
        session.Run(30000, pFirst.get());
    }
    {
        WriteSetting("DSNSource", 1);
        CDataSourceDlgSession session;
        Accept(session, SYSTEM_DSN, 0);
        session.Run(30000, pSecond.get());
    }
    ASSERT_EQ(CString(USER_DSN.c_str()), pFirst->m_strDSNName);
    ASSERT_EQ(CString(SYSTEM_DSN.c_str()), pSecond->m_strDSNName);
    ASSERT_EQ("1", ReadSetting("DSNSource"));
    pSecond.reset();
    pFirst.reset();
    EXPECT_EQ(USER_DSN, ReadSetting("DSNName"));
    EXPECT_EQ("0", ReadSetting("DSNSource"));
}

// Last: the document writes the name and the database type again when it is destroyed.
TEST_F(DataSourceDlgTest, ZDocumentWritesTheNameWhenDestroyed)
{
    if (!HaveFixture())
        GTEST_SKIP() << "no fixture server (FIXTURE_PORT)";
    WriteSetting("DSNName", "Previous");
    CDataSourceDlgSession session;
    Accept(session, USER_DSN, 0);
    session.Run();
    EXPECT_EQ(USER_DSN, ReadSetting("DSNName"));
    EXPECT_EQ("none", ReadSetting("DatabaseType"));
    ClearSettings();
    theApp.m_pMainWnd->DestroyWindow();
    EXPECT_EQ(USER_DSN, ReadSetting("DSNName"));
    EXPECT_EQ("1", ReadSetting("DatabaseType"));
}
