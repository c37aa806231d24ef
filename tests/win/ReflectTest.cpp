// Notifications and colour messages a parent receives are offered to the child's object first.
#include "framework/win/CBrush.h"
#include "framework/win/CComboBox.h"
#include "framework/win/CListCtrl.h"
#include "framework/win/CWnd.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks who is asked, and in which order, when a control sends its parent a notification or a
// request for colours. The child classes answer through reflected map entries or OnChildNotify,
// and CParentWnd has ordinary entries for the same messages. Most handlers write a line to the
// shared g_log, so its order shows the route and a missing parent line shows that the child ended
// it. The fixture makes the parent and plain system controls; a test then subclasses a control to
// give it an object.
const UINT IDC_CHILD = 200;

// Shared by parent and child so that one list keeps their relative order. SetUp empties it, since
// it outlives each test.
std::vector<std::string> g_log;

class CReflectingCombo : public CComboBox
{
public:
    // The result of the EX handler: TRUE ends the notification at the child, FALSE lets the parent
    // have it too.
    BOOL m_bEndNotification = FALSE;
    // Starts at -1 so that the 0 the test expects can only come from the call to Default().
    LRESULT m_lDefault = -1;

protected:
    BOOL OnSelChange()
    {
        g_log.push_back("child selchange");
        m_lDefault = Default();
        return m_bEndNotification;
    }
    // Returns nothing, so the plain reflect entry has no means of passing the notification on; it
    // counts as handled.
    void OnDropDown() { g_log.push_back("child dropdown"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingCombo, CComboBox)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelChange)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

class CReflectingList : public CListCtrl
{
protected:
    void OnInsertItem(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The cast holds for LVN_INSERTITEM because its structure begins with the NMHDR that the
        // pointer refers to.
        g_log.push_back("child insert " + std::to_string(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iItem));
        *pResult = 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_INSERTITEM, OnInsertItem)
END_MESSAGE_MAP()

class CColouredEdit : public CWnd
{
public:
    HBRUSH m_hbrReflected = nullptr;

protected:
    // A null brush means the child has no answer, and the parent's OnCtlColor is asked next.
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        g_log.push_back("child ctlcolor " + std::to_string(nCtlColor));
        // The text colour changes only together with a brush, so on the parent's route the device
        // context keeps the colour the test gave it.
        if (m_hbrReflected != nullptr)
            pDC->SetTextColor(RGB(200, 0, 0));
        return m_hbrReflected;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredEdit, CWnd)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd
{
public:
    // A member, not a local of OnCtlColor: the control paints with the handle after the handler
    // has returned, so the brush must still exist then.
    CBrush m_brParent{RGB(0, 0, 255)};

protected:
    void OnSelChange() { g_log.push_back("parent selchange"); }
    void OnInsertItem(NMHDR*, LRESULT*) { g_log.push_back("parent insert"); }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        g_log.push_back(
            "parent ctlcolor " + std::to_string(nCtlColor) + " " + std::to_string(pWnd->GetDlgCtrlID()));
        return m_brParent;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_CBN_SELCHANGE(IDC_CHILD, OnSelChange)
    ON_NOTIFY(LVN_INSERTITEM, IDC_CHILD, OnInsertItem)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class ReflectTest : public ::testing::Test
{
protected:
    // The list view class has to be registered before CreateChild can use it. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        g_log.clear();
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
    }

    // Makes the control without an object, so that a test can subclass it or leave it unmapped.
    // For a child window the menu argument carries the control id.
    HWND CreateChild(LPCSTR lpszClass, DWORD dwStyle)
    {
        return ::CreateWindowExA(0, lpszClass, "", WS_CHILD | WS_VISIBLE | dwStyle, 10, 10, 200, 150,
            m_parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_CHILD)), nullptr, nullptr);
    }

    // As a fixture member it outlives the child objects, which are locals of the test bodies.
    CParentWnd m_parent;
};

struct ReflectCase
{
    BOOL bEndNotification;
    std::vector<std::string> log;
};

// WithParamInterface adds only GetParam(); TestWithParam would bring in a second Test base beside
// the fixture's.
class ReflectExTest : public ReflectTest, public ::testing::WithParamInterface<ReflectCase>
{
};

// The list box's own keyboard handling sends the CBN_SELCHANGE, as for a user.
TEST_P(ReflectExTest, ExHandlerDecidesWhetherTheParentSeesTheNotification)
{
    CReflectingCombo combo;
    ASSERT_TRUE(combo.SubclassWindow(CreateChild("COMBOBOX", CBS_DROPDOWNLIST)));
    combo.AddString("one");
    combo.AddString("two");
    // Starts on the first item, so the down key has one to move to. Selecting by message sends no
    // CBN_SELCHANGE; the key does.
    combo.SetCurSel(0);
    combo.m_bEndNotification = GetParam().bEndNotification;
    g_log.clear();
    combo.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(GetParam().log, g_log);
    EXPECT_EQ(1, combo.GetCurSel());
    EXPECT_EQ(0, combo.m_lDefault);  // the combo box's own procedure has nothing to add
}

INSTANTIATE_TEST_SUITE_P(Results, ReflectExTest,
    ::testing::Values(
        ReflectCase{TRUE, {"child selchange"}}, ReflectCase{FALSE, {"child selchange", "parent selchange"}}));

TEST_F(ReflectTest, PlainReflectedHandlerEndsTheNotification)
{
    CReflectingCombo combo;
    ASSERT_TRUE(combo.SubclassWindow(CreateChild("COMBOBOX", CBS_DROPDOWN)));
    // Sent by hand as the control would: id and code in WPARAM, the control's window in LPARAM,
    // which is how the child is found.
    m_parent.SendMessage(
        WM_COMMAND, MAKEWPARAM(IDC_CHILD, CBN_DROPDOWN), reinterpret_cast<LPARAM>(combo.m_hWnd));
    EXPECT_EQ(std::vector<std::string>{"child dropdown"}, g_log);
}

TEST_F(ReflectTest, NotifyReflectionTakesTheListViewsOwnNotification)
{
    CReflectingList list;
    ASSERT_TRUE(list.SubclassWindow(CreateChild(WC_LISTVIEWA, LVS_REPORT)));
    list.InsertColumn(0, "A", LVCFMT_LEFT, 50);
    // The list view itself sends LVN_INSERTITEM from inside this call. CParentWnd has an entry for
    // it too, yet only the child's line may appear.
    list.InsertItem(0, "row");
    EXPECT_EQ(std::vector<std::string>{"child insert 0"}, g_log);
}

TEST_F(ReflectTest, NotificationOfAnUnmappedChildGoesToTheParent)
{
    // No object is attached to this window, so there is no child map to offer the notification to.
    HWND hWndList = CreateChild(WC_LISTVIEWA, LVS_REPORT);
    // The structure wants a writable pointer, but inserting only reads the text, so casting away
    // const on a literal does no harm.
    LVCOLUMNA column = {LVCF_TEXT, 0, 0, const_cast<LPSTR>("A")};
    ::SendMessageA(hWndList, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    LVITEMA item = {LVIF_TEXT, 0, 0, 0, 0, const_cast<LPSTR>("row")};
    ::SendMessageA(hWndList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::vector<std::string>{"parent insert"}, g_log);
}

struct ColourCase
{
    bool bChildBrush;
    std::vector<std::string> log;
};

class ColourReflectTest : public ReflectTest, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(ColourReflectTest, ChildBrushWinsElseTheParentsOnCtlColorRuns)
{
    CColouredEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(CreateChild("EDIT", 0)));
    CBrush brChild(RGB(0, 255, 0));
    edit.m_hbrReflected = GetParam().bChildBrush ? static_cast<HBRUSH>(brChild) : nullptr;
    // A real device context with a known text colour, black, shows whether the child's handler
    // drew on the same one.
    HDC hDC = ::GetDC(edit.m_hWnd);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    LRESULT lResult = m_parent.SendMessage(
        WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(edit.m_hWnd));
    // Read before the release, after which the device context may no longer be used.
    COLORREF crText = ::GetTextColor(hDC);
    ::ReleaseDC(edit.m_hWnd, hDC);
    EXPECT_EQ(GetParam().log, g_log);
    HBRUSH hbrExpected =
        GetParam().bChildBrush ? static_cast<HBRUSH>(brChild) : static_cast<HBRUSH>(m_parent.m_brParent);
    EXPECT_EQ(reinterpret_cast<LRESULT>(hbrExpected), lResult);
    EXPECT_EQ(GetParam().bChildBrush ? RGB(200, 0, 0) : RGB(0, 0, 0), crText);
}

// The 1 is CTLCOLOR_EDIT and the 200 is IDC_CHILD, as the parent's handler reads it from the
// window it was given.
INSTANTIATE_TEST_SUITE_P(Brushes, ColourReflectTest,
    ::testing::Values(ColourCase{true, {"child ctlcolor 1"}},
        ColourCase{false, {"child ctlcolor 1", "parent ctlcolor 1 200"}}));

// The edit field of a drop-down combo box asks the combo box for its colours; the combo box's
// own procedure answers by asking the combo box's parent.
class CColourCombo : public CComboBox
{
public:
    std::vector<std::pair<UINT, HWND>> m_asked;
    HBRUSH m_hbrDefault = nullptr;

protected:
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // Asks the base class first, which goes through the combo box's procedure to the parent,
        // and keeps the brush so the test can compare it.
        m_hbrDefault = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        m_asked.emplace_back(nCtlColor, pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr);
        return m_hbrDefault;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourCombo, CComboBox)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST_F(ReflectTest, ComboBoxSeesItsEditFieldsColourMessage)
{
    CColourCombo combo;
    ASSERT_TRUE(combo.SubclassWindow(CreateChild("COMBOBOX", CBS_DROPDOWN)));
    // The size must be filled in before the call, or GetComboBoxInfo fails.
    COMBOBOXINFO info = {sizeof info};
    ASSERT_TRUE(combo.GetComboBoxInfo(&info));
    // A hidden window gets no paint message, and without painting the edit field never asks for
    // colours.
    m_parent.ShowWindow(SW_SHOWNOACTIVATE);
    ::InvalidateRect(info.hwndItem, nullptr, TRUE);
    ::UpdateWindow(info.hwndItem);
    ASSERT_FALSE(combo.m_asked.empty());
    EXPECT_EQ(static_cast<UINT>(CTLCOLOR_EDIT), combo.m_asked[0].first);
    EXPECT_EQ(info.hwndItem, combo.m_asked[0].second);
    EXPECT_EQ(static_cast<HBRUSH>(m_parent.m_brParent), combo.m_hbrDefault);
    ASSERT_FALSE(g_log.empty());
    EXPECT_EQ("parent ctlcolor 1 1001", g_log[0]);  // the edit field has the id 1001
    m_parent.ShowWindow(SW_HIDE);
}

// The control's own painting asks its parent for colours; an override of OnChildNotify (the
// way a combo box colours its field) sees it first.
class CChildNotifyStatic : public CWnd
{
public:
    CBrush m_brField{RGB(1, 2, 3)};
    int m_nAsked = 0;

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message != WM_CTLCOLORSTATIC)
            return CWnd::OnChildNotify(message, wParam, lParam, pResult);
        ++m_nAsked;
        *pResult = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(m_brField));
        // TRUE says that *pResult holds the answer, so the parent's own handler is not run.
        return TRUE;
    }
};

TEST_F(ReflectTest, RealPaintAsksTheChildFirst)
{
    CChildNotifyStatic label;
    ASSERT_TRUE(label.SubclassWindow(CreateChild("STATIC", SS_LEFT)));
    label.SetWindowText("colour me");
    m_parent.ShowWindow(SW_SHOWNOACTIVATE);
    label.Invalidate();
    label.UpdateWindow();
    // At least one, not exactly one: showing, setting the text and updating may each paint the
    // label.
    EXPECT_GE(label.m_nAsked, 1);
    EXPECT_TRUE(g_log.empty());  // the parent's OnCtlColor was not asked
    m_parent.ShowWindow(SW_HIDE);
}
}
