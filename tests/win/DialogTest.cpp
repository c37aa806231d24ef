// Modal dialogs from a template resource: the framework's own loop, data exchange, keyboard
// input through the pre-translate walk and the dialog manager, and the way out of every run.
#include "tests/support/MessageBoxWatcher.h"
#include "WinTestRes.h"

#include "framework/win/CComboBox.h"
#include "framework/win/CDataExchange.h"
#include "framework/win/CDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
const UINT_PTR ID_TIMER_SAFETY = 99;
const UINT_PTR ID_TIMER_OK = 98;
// No test expects this value, so a dialog that the safety timer ends fails its DoModal check.
const int RESULT_TIMED_OUT = 12345;

// Logs Delete key presses as the pre-translate walk offers them, telling those aimed at the combo
// box from those aimed at its edit child, and counts how often it is subclassed.
class CRecordingCombo : public CComboBox
{
public:
    int m_nPreSubclass = 0;
    // Points at the dialog's log, so that key entries fall in order among the dialog's own; the
    // dialog must set it before a Delete key arrives.
    std::vector<std::string>* m_pLog = nullptr;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE)
            m_pLog->push_back(pMsg->hwnd == m_hWnd ? "combo key" : "combo child key");
        return CComboBox::PreTranslateMessage(pMsg);
    }

protected:
    void PreSubclassWindow() override { ++m_nPreSubclass; }
};

// Runs the test dialog; what it does once it is up is given by the test.
class CTestDlg : public CDialog
{
public:
    // m_log is declared before m_combo, so it is destroyed after it and the pointer stays valid
    // for the combo box's lifetime.
    explicit CTestDlg(CWnd* pParent = nullptr) : CDialog(IDD_TEST, pParent) { m_combo.m_pLog = &m_log; }

    std::vector<std::string> m_log;
    CRecordingCombo m_combo;
    // Run at the end of OnInitDialog; messages posted from it wait until the dialog's loop takes
    // them.
    std::function<void(CTestDlg&)> m_onInit;
    // Run before CDialog::OnOK, while the window and its controls still exist and can be read.
    std::function<void(CTestDlg&)> m_onOK;
    BOOL m_bMappedAtInit = FALSE;

    BOOL OnInitDialog() override
    {
        // Taken before the base call, to show that the handle already leads to this object when
        // OnInitDialog is entered.
        m_bMappedAtInit = FromHandlePermanent(m_hWnd) == this;
        // The base loads the controls through DoDataExchange, so the exchange entry precedes the
        // one logged next.
        CDialog::OnInitDialog();
        m_log.push_back("OnInitDialog");
        SetTimer(ID_TIMER_SAFETY, 10000);  // no test waits for ever
        if (m_onInit)
            m_onInit(*this);
        // TRUE leaves the initial focus to the dialog manager, which the focus test checks.
        return TRUE;
    }
    void OnOK() override
    {
        m_log.push_back("OnOK");
        if (m_onOK)
            m_onOK(*this);
        // Saves through DoDataExchange and ends the dialog if that succeeds.
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        m_log.push_back("OnCancel");
        CDialog::OnCancel();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        m_log.push_back(pDX->m_bSaveAndValidate ? "exchange save" : "exchange load");
        // Both load and save come through here, but the combo box is subclassed just once, as
        // m_nPreSubclass confirms.
        DDX_Control(pDX, IDC_COMBO_DROPDOWN, m_combo);
    }
    void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent == ID_TIMER_SAFETY)
            EndDialog(RESULT_TIMED_OUT);
        if (nIDEvent == ID_TIMER_OK)
        {
            // A window timer repeats until killed; one OK is enough.
            KillTimer(ID_TIMER_OK);
            PostMessage(WM_COMMAND, IDOK);
        }
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

struct CloseCase
{
    const char* pszName;
    std::function<void(CTestDlg&)> close;
    INT_PTR nExpected;
    std::vector<std::string> log;
};

// Takes each way out as a parameter, so one test body checks the result, the log and the clean-up.
class DialogCloseTest : public ::testing::TestWithParam<CloseCase>
{
};

// A key as the keyboard driver queues it, scan code included.
void PostKey(HWND hWnd, UINT nKey)
{
    // The scan code sits in bits 16 to 23 and bit 0 is a repeat count of 1. Scan code 0x1C gives
    // 0x001C0001 for the press; the release adds bits 30 and 31, giving 0xC01C0001.
    LPARAM lScan = static_cast<LPARAM>(::MapVirtualKeyA(nKey, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageA(hWnd, WM_KEYDOWN, nKey, lScan | 1);
    ::PostMessageA(hWnd, WM_KEYUP, nKey, lScan | 0xC0000001);
}

HWND ComboEdit(CTestDlg& dlg)
{
    // For a drop-down combo box hwndItem is the edit child, the window that takes its typing.
    COMBOBOXINFO info = {sizeof info};
    dlg.m_combo.GetComboBoxInfo(&info);
    return info.hwndItem;
}

TEST_P(DialogCloseTest, EndsWithTheResultOfTheWayOut)
{
    CTestDlg dlg;
    dlg.m_onInit = GetParam().close;
    EXPECT_EQ(GetParam().nExpected, dlg.DoModal());
    EXPECT_EQ(GetParam().log, dlg.m_log);
    EXPECT_TRUE(dlg.m_bMappedAtInit);
    EXPECT_EQ(1, dlg.m_combo.m_nPreSubclass);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_EQ(nullptr, dlg.m_combo.m_hWnd);  // unmapped with its window
}

// OK saves after its handler is entered; Cancel does not save, so its log has no second exchange.
const std::vector<std::string> OK_LOG = {"exchange load", "OnInitDialog", "OnOK", "exchange save"};
const std::vector<std::string> CANCEL_LOG = {"exchange load", "OnInitDialog", "OnCancel"};

// The posted ways run in the loop. EndDialogInInit ends the dialog before any OnOK or OnCancel, so
// its own 7 comes back and the log stops at OnInitDialog.
INSTANTIATE_TEST_SUITE_P(WaysOut, DialogCloseTest,
    ::testing::Values(
        CloseCase{"PostedOk", [](CTestDlg& d) { d.PostMessage(WM_COMMAND, IDOK); }, IDOK, OK_LOG},
        CloseCase{
            "PostedCancel", [](CTestDlg& d) { d.PostMessage(WM_COMMAND, IDCANCEL); }, IDCANCEL, CANCEL_LOG},
        CloseCase{
            "CloseBox", [](CTestDlg& d) { d.PostMessage(WM_SYSCOMMAND, SC_CLOSE); }, IDCANCEL, CANCEL_LOG},
        CloseCase{"EnterKey", [](CTestDlg& d) { PostKey(ComboEdit(d), VK_RETURN); }, IDOK, OK_LOG},
        CloseCase{"EscapeKey", [](CTestDlg& d) { PostKey(ComboEdit(d), VK_ESCAPE); }, IDCANCEL, CANCEL_LOG},
        CloseCase{
            "EndDialogInInit", [](CTestDlg& d) { d.EndDialog(7); }, 7, {"exchange load", "OnInitDialog"}}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.pszName); });

TEST(DialogTest, FocusGoesToTheFirstTabStop)
{
    CTestDlg dlg;
    HWND hWndFocus = nullptr;
    dlg.m_onInit = [](CTestDlg& d) { d.PostMessage(WM_COMMAND, IDOK); };
    HWND hWndEdit = nullptr;
    // Read here because neither the focus nor the edit survives DoModal.
    dlg.m_onOK = [&](CTestDlg& d) {
        hWndFocus = ::GetFocus();
        hWndEdit = ComboEdit(d);
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
    // The drop-down combo box is the first tab stop; its edit child holds the focus.
    ASSERT_NE(nullptr, hWndFocus);
    EXPECT_EQ(hWndEdit, hWndFocus);
}

TEST(DialogTest, KeysForTheComboBoxEditReachTheComboBoxFirst)
{
    CTestDlg dlg;
    dlg.m_onInit = [](CTestDlg& d) {
        // The first key is addressed to the edit, yet the combo box sees it in its
        // PreTranslateMessage as a message for another window; the second is its own.
        PostKey(ComboEdit(d), VK_DELETE);
        PostKey(d.m_combo.m_hWnd, VK_DELETE);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ((std::vector<std::string>{
                  "exchange load", "OnInitDialog", "combo child key", "combo key", "OnCancel"}),
        dlg.m_log);
}

TEST(DialogTest, TypedCharactersReachTheEditThroughTheLoop)
{
    CTestDlg dlg;
    CString strTyped;
    dlg.m_onInit = [](CTestDlg& d) {
        // The letters are also their virtual key codes. Without Shift they arrive as lower case.
        for (char ch : std::string("AB"))
            PostKey(ComboEdit(d), static_cast<UINT>(ch));
        // The characters are queued behind the keys by the translation, so OK comes later.
        d.SetTimer(ID_TIMER_OK, 200);
    };
    dlg.m_onOK = [&](CTestDlg& d) { d.m_combo.GetWindowText(strTyped); };
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("ab", strTyped);  // WM_KEYDOWN translated into WM_CHAR by the loop
}

TEST(DialogTest, TabMovesTheFocusToTheNextTabStop)
{
    CTestDlg dlg;
    int nFocusID = 0;
    dlg.m_onInit = [](CTestDlg& d) {
        PostKey(ComboEdit(d), VK_TAB);
        // Gives the Tab time to move the focus before OK reads it.
        d.SetTimer(ID_TIMER_OK, 200);
    };
    dlg.m_onOK = [&](CTestDlg&) { nFocusID = ::GetDlgCtrlID(::GetFocus()); };
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(IDC_COMBO_LIST, nFocusID);
}

// Binds a control the template does not have, so every exchange fails.
class CMissingControlDlg : public CTestDlg
{
public:
    CComboBox m_missing;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The base goes first, so the log entry and the combo box are in place before the missing
        // control fails the exchange.
        CTestDlg::DoDataExchange(pDX);
        DDX_Control(pDX, 4711, m_missing);
    }
};

TEST(DialogTest, FailedExchangeKeepsTheDialogOpenOnOk)
{
    CMissingControlDlg dlg;
    BOOL bLoaded = TRUE;
    dlg.m_onInit = [&](CTestDlg& d) {
        bLoaded = d.UpdateData(FALSE);
        d.PostMessage(WM_COMMAND, IDOK);
        // Queued behind OK: it can arrive only if the failed save kept the dialog open, and the
        // expected result is therefore IDCANCEL.
        d.PostMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_FALSE(bLoaded);
    EXPECT_EQ(nullptr, dlg.m_missing.m_hWnd);
    EXPECT_EQ((std::vector<std::string>{
                  "exchange load", "OnInitDialog", "exchange load", "OnOK", "exchange save", "OnCancel"}),
        dlg.m_log);
}

TEST(DialogTest, OwnerIsDisabledWhileTheDialogRuns)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    owner.ShowWindow(SW_SHOW);
    CTestDlg dlg(&owner);
    BOOL bOwnerEnabled = TRUE;
    HWND hWndDialogOwner = nullptr;
    dlg.m_onInit = [](CTestDlg& d) { d.PostMessage(WM_COMMAND, IDOK); };
    dlg.m_onOK = [&](CTestDlg& d) {
        // Asked while the dialog is up; after DoModal the owner must be enabled again.
        bOwnerEnabled = owner.IsWindowEnabled();
        hWndDialogOwner = ::GetWindow(d.m_hWnd, GW_OWNER);
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_FALSE(bOwnerEnabled);
    EXPECT_EQ(owner.m_hWnd, hWndDialogOwner);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

// A dialog opens centred on its owner, kept inside the work area; without a visible owner it is
// centred on the work area; one that placed itself in its set-up stays where it put itself.
TEST(DialogTest, OpensCentredOnItsOwnerInsideTheWorkArea)
{
    RECT rcWork = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    const CRect rcArea(rcWork);
    struct
    {
        const char* pszCase;
        CRect rcOwner;
        BOOL bOwnerVisible;
        BOOL bPlacesItself;
    } cases[] = {
        {"owner inside the screen", CRect(100, 80, 700, 500), TRUE, FALSE},
        {"owner across the right edge", CRect(rcArea.right - 100, 80, rcArea.right + 300, 500), TRUE, FALSE},
        {"owner hidden", CRect(0, 0, 200, 100), FALSE, FALSE},
        {"dialog placed itself", CRect(100, 80, 700, 500), TRUE, TRUE},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.pszCase);
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, k.rcOwner.left, k.rcOwner.top,
            k.rcOwner.Width(), k.rcOwner.Height(), nullptr, nullptr));
        if (k.bOwnerVisible)
            owner.ShowWindow(SW_SHOWNOACTIVATE);
        CTestDlg dlg(&owner);
        CRect rcDialog;
        dlg.m_onInit = [&](CTestDlg& d) {
            if (k.bPlacesItself)
                d.SetWindowPos(nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            d.PostMessage(WM_COMMAND, IDOK);
        };
        dlg.m_onOK = [&](CTestDlg& d) { d.GetWindowRect(&rcDialog); };
        EXPECT_EQ(IDOK, dlg.DoModal());
        owner.DestroyWindow();
        if (k.bPlacesItself)
        {
            EXPECT_EQ(20, rcDialog.left);
            EXPECT_EQ(30, rcDialog.top);
            continue;
        }
        CRect rcCenter = k.bOwnerVisible ? k.rcOwner : rcArea;
        // An owner from 100 to 700 and a dialog 300 wide give a left of 100 + (600 - 300) / 2 =
        // 250.
        CPoint ptExpected(rcCenter.left + (rcCenter.Width() - rcDialog.Width()) / 2,
            rcCenter.top + (rcCenter.Height() - rcDialog.Height()) / 2);
        // The owner across the edge needs this limit: with a right edge of 1920 its left is 1820,
        // so a dialog 300 wide would start at 1870 and is held at 1620.
        ptExpected.x = std::min<LONG>(ptExpected.x, rcArea.right - rcDialog.Width());
        EXPECT_EQ(ptExpected.x, rcDialog.left);
        EXPECT_EQ(ptExpected.y, rcDialog.top);
        EXPECT_LE(rcDialog.right, rcArea.right);
    }
}

TEST(DialogTest, RadioButtonsAreSetAndRead)
{
    CTestDlg dlg;
    std::vector<int> checked;
    dlg.m_onInit = [&](CTestDlg& d) {
        checked.push_back(d.GetCheckedRadioButton(IDC_RADIO_FIRST, IDC_RADIO_THIRD));
        d.CheckRadioButton(IDC_RADIO_FIRST, IDC_RADIO_THIRD, IDC_RADIO_SECOND);
        checked.push_back(d.GetCheckedRadioButton(IDC_RADIO_FIRST, IDC_RADIO_THIRD));
        d.CheckRadioButton(IDC_RADIO_FIRST, IDC_RADIO_THIRD, IDC_RADIO_THIRD);
        checked.push_back(d.GetCheckedRadioButton(IDC_RADIO_FIRST, IDC_RADIO_THIRD));
        // Checking the third button has cleared the second.
        checked.push_back(static_cast<int>(d.IsDlgButtonChecked(IDC_RADIO_SECOND)));
        d.PostMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ((std::vector<int>{0, IDC_RADIO_SECOND, IDC_RADIO_THIRD, BST_UNCHECKED}), checked);
}

TEST(DialogTest, MissingTemplateFails)
{
    CDialog dlg(IDD_BROKEN);
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(DialogTest, NestedMessageBoxDoesNotEndTheDialog)
{
    // Its timer is dispatched by the box's own loop and presses OK there; without it MessageBox
    // would wait inside OnOK for ever.
    MessageBoxWatcher watcher;
    CTestDlg dlg;
    dlg.m_onInit = [](CTestDlg& d) { d.PostMessage(WM_COMMAND, IDOK); };
    int nBoxResult = 0;
    dlg.m_onOK = [&](CTestDlg& d) {
        nBoxResult = d.MessageBox("The test query failed.", nullptr, MB_ICONERROR);
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(IDOK, nBoxResult);
    ASSERT_EQ(1u, watcher.Boxes().size());
    EXPECT_EQ("The test query failed.", watcher.Boxes()[0].strText);
}

class CFailingInitDlg : public CDialog
{
public:
    CFailingInitDlg() : CDialog(IDD_TEST) {}
    BOOL OnInitDialog() override { throw std::runtime_error("No data sources."); }
};

TEST(DialogTest, ExceptionInOnInitDialogIsShownAndCancels)
{
    MessageBoxWatcher watcher;
    CFailingInitDlg dlg;
    // The exception does not leave DoModal: its text is shown in a box, which the watcher closes,
    // and the dialog counts as cancelled.
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(1u, watcher.Boxes().size());
    EXPECT_EQ("No data sources.", watcher.Boxes()[0].strText);
}

TEST(DialogTest, QuitMessageEndsTheLoopAndIsPostedAgain)
{
    CTestDlg dlg;
    dlg.m_onInit = [](CTestDlg&) { ::PostQuitMessage(3); };
    EXPECT_EQ(-1, dlg.DoModal());
    MSG msg;
    // The quit must be back in the queue with its code for an outer loop. Removing it also keeps
    // it out of the dialogs of later tests.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
}
}
