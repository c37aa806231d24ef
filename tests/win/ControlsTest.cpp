// The control wrappers against real controls, checked through the controls' own queries.
#include "framework/win/CClientDC.h"
#include "framework/win/CComboBox.h"
#include "framework/win/CListBox.h"
#include "framework/win/CListCtrl.h"
#include "tests/support/CMessageRecorder.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace
{
// Gives each test a fresh top-level parent window for the real controls it creates.
class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list view class has to be registered before a list control can be created.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, "controls", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr));
    }

    CWnd m_parent;
};

TEST_F(ControlsTest, ListCtrlColumnsItemsAndHeader)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), &m_parent, 1));
    EXPECT_EQ(0, list.InsertColumn(0, "Name", LVCFMT_LEFT, 80));
    EXPECT_EQ(1, list.InsertColumn(1, "Value", LVCFMT_RIGHT, 60, 1));
    EXPECT_EQ(80, list.GetColumnWidth(0));
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    ASSERT_NE(nullptr, pHeader);
    EXPECT_EQ(2, pHeader->GetItemCount());

    EXPECT_EQ(0, list.InsertItem(0, "first"));
    LVITEMA second = {};
    second.mask = LVIF_TEXT | LVIF_PARAM;
    second.iItem = 1;
    second.pszText = const_cast<LPSTR>("second");
    second.lParam = 42;
    EXPECT_EQ(1, list.InsertItem(&second));
    CString strLong('x', 1000);
    EXPECT_TRUE(list.SetItemText(1, 1, strLong));
    EXPECT_EQ(2, list.GetItemCount());
    EXPECT_EQ("second", list.GetItemText(1, 0));
    EXPECT_EQ(strLong, list.GetItemText(1, 1));  // longer than the first buffer
    EXPECT_EQ("", list.GetItemText(0, 1));

    list.SetRedraw(FALSE);
    // Deleted from the end, so index 0 still names the first row after the other has gone.
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_TRUE(list.DeleteColumn(1));
    list.SetRedraw(TRUE);
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_EQ(1, list.GetHeaderCtrl()->GetItemCount());

    DWORD dwStyle = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
    list.SetExtendedStyle(LVS_EX_HEADERDRAGDROP);
    // SetExtendedStyle returns the style it replaces. The second call hands back the header flag
    // of the first, and the query below shows that the flag is gone rather than combined with the
    // new ones.
    EXPECT_EQ(static_cast<DWORD>(LVS_EX_HEADERDRAGDROP), list.SetExtendedStyle(dwStyle));
    EXPECT_EQ(dwStyle, static_cast<DWORD>(list.SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)));
}

TEST_F(ControlsTest, ListBoxTextAndItemFromPoint)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, CRect(0, 0, 150, 100), &m_parent, 2));
    list.AddString("alpha");
    list.AddString("beta");
    CString strText;
    list.GetText(1, strText);
    EXPECT_EQ("beta", strText);
    list.GetText(5, strText);
    EXPECT_EQ("", strText);
    EXPECT_EQ(LB_ERR, list.GetTextLen(5));

    CRect rcItem;
    ASSERT_NE(LB_ERR, list.SendMessage(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rcItem)));
    BOOL bOutside = TRUE;
    EXPECT_EQ(1u, list.ItemFromPoint(CPoint(5, rcItem.top + 1), bOutside));
    EXPECT_FALSE(bOutside);
    EXPECT_EQ(1u, list.ItemFromPoint(CPoint(5, 95), bOutside));  // below the last item: the nearest
    EXPECT_TRUE(bOutside);
    EXPECT_EQ(1, list.FindStringExact(-1, "BETA"));

    for (int i = 0; i < 20; ++i)
        list.AddString("more");
    EXPECT_EQ(0, list.GetTopIndex());
    list.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_GT(list.GetTopIndex(), 0);
}

TEST_F(ControlsTest, ComboBoxItemsTextAndDropDown)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL, CRect(0, 0, 150, 200), &m_parent, 3));
    EXPECT_EQ(0, combo.AddString("one"));
    EXPECT_EQ(1, combo.AddString("two"));
    // Inserting at 0 moves one to index 1 and two to index 2, which the checks below rely on.
    EXPECT_EQ(0, combo.InsertString(0, "zero"));
    EXPECT_EQ(3, combo.GetCount());
    EXPECT_NE(CB_ERR, combo.SetItemData(2, 77));
    EXPECT_EQ(77u, combo.GetItemData(2));
    CString strText;
    combo.GetLBText(2, strText);
    EXPECT_EQ("two", strText);
    // As with the list box, the old text must give way to an empty string.
    combo.GetLBText(9, strText);
    EXPECT_EQ("", strText);
    EXPECT_EQ(CB_ERR, combo.GetCurSel());
    EXPECT_EQ(1, combo.SetCurSel(1));
    EXPECT_EQ(1, combo.GetCurSel());
    EXPECT_EQ(1, combo.FindStringExact(-1, "one"));

    // The size must be filled in, or the query fails; the drop-down list exists as a window before
    // it is opened.
    COMBOBOXINFO info = {sizeof info};
    ASSERT_TRUE(combo.GetComboBoxInfo(&info));
    EXPECT_NE(nullptr, info.hwndList);
    combo.SetDroppedWidth(300);
    EXPECT_EQ(300, combo.GetDroppedWidth());
    m_parent.ShowWindow(SW_SHOW);
    combo.SendMessage(CB_SHOWDROPDOWN, TRUE);
    EXPECT_TRUE(combo.GetDroppedState());
    combo.SendMessage(CB_SHOWDROPDOWN, FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
}

// A list that handles one of the messages a fill sends by the million.
class CCountingList : public CListCtrl
{
public:
    // Raised by OnSetItemText, once for each text message that reaches the handler.
    int m_nSetTexts = 0;

protected:
    LRESULT OnSetItemText(WPARAM, LPARAM)
    {
        ++m_nSetTexts;
        // Default passes the message on to the list, without which the text would be counted but
        // not stored.
        return Default();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingList, CListCtrl)
    ON_MESSAGE(LVM_SETITEMTEXTA, OnSetItemText)
END_MESSAGE_MAP()

// Items and texts reach a handler of ours and a procedure installed on top of ours on their way
// to the list.
TEST_F(ControlsTest, ItemsAndTextsReachOurHandlerAndAProcedureOnTop)
{
    // A plain list first: what it answers for the message must not hold for the counting one.
    CListCtrl plain;
    ASSERT_TRUE(plain.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &m_parent, 1));
    plain.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
    plain.InsertColumn(1, "Value", LVCFMT_LEFT, 80, 1);
    EXPECT_EQ(0, plain.InsertItem(0, "row"));
    EXPECT_TRUE(plain.SetItemText(0, 1, "cell"));
    EXPECT_EQ("cell", plain.GetItemText(0, 1));

    CCountingList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 100, 200, 200), &m_parent, 2));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "Value", LVCFMT_LEFT, 80, 1);
    EXPECT_EQ(0, list.InsertItem(0, "row"));
    EXPECT_TRUE(list.SetItemText(0, 1, "cell"));
    EXPECT_EQ(1, list.m_nSetTexts);
    EXPECT_EQ("cell", list.GetItemText(0, 1));

    // The recorder's procedure goes in front of ours.
    CMessageRecorder recorder;
    recorder.Watch(plain.GetSafeHwnd(), "plain", {LVM_INSERTITEMA, LVM_SETITEMTEXTA});
    EXPECT_EQ(1, plain.InsertItem(1, "second"));
    EXPECT_TRUE(plain.SetItemText(1, 1, "more"));
    recorder.Stop();
    CHECK_SEQUENCE(recorder,
        (std::vector<CMessageRecorder::CEntry>{
            {"plain", LVM_INSERTITEMA, 0, 0, false}, {"plain", LVM_SETITEMTEXTA, 1, 0, false}}),
        "on top");
    EXPECT_EQ("more", plain.GetItemText(1, 1));
}

TEST_F(ControlsTest, TextExtentGrowsWithTheText)
{
    CClientDC dc(&m_parent);
    CFont* pOld = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    ASSERT_NE(nullptr, pOld);
    CSize sizeShort = dc.GetTextExtent("ab", 2);
    CSize sizeLong = dc.GetTextExtent(CString("abab"));
    EXPECT_GT(sizeShort.cx, 0);
    EXPECT_GT(sizeLong.cx, sizeShort.cx);
    TEXTMETRICA tm = {};
    EXPECT_TRUE(dc.GetTextMetrics(&tm));
    // A single line of text is as tall as the font.
    EXPECT_EQ(tm.tmHeight, sizeShort.cy);
    // The DC gets its own font back before it is released.
    dc.SelectObject(pOld);
}
}
