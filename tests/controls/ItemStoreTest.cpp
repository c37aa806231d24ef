/*
 * Tests that the extended combo box keeps its record store in step with the control's list, and
 * the features that rest on those records: hiding, tooltips, searches and field colours. Each test
 * builds a dialog, queues lambdas and calls Run, which creates the windows and executes them. The
 * lambdas capture locals by reference, so Run must come before those locals go out of scope.
 * Checks placed after Run see the state once the windows are destroyed.
 */
#include "tests/controls/CComboTestDialog.h"
#include "tests/controls/ComboTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
const UINT ALL_COMBOS[] = {IDC_DROPDOWN, IDC_DROPDOWN_SORTED, IDC_DROPDOWNLIST, IDC_DROPDOWNLIST_SORTED,
    IDC_SIMPLE, IDC_SIMPLE_SORTED};

bool IsSorted(HWND hWnd)
{
    // The style is read from the live window, so this works only inside a step.
    return (::GetWindowLongA(hWnd, GWL_STYLE) & CBS_SORT) != 0;
}

// The owner's value of an item that was never given one. It has the same bits as CB_ERR, so
// GetItemData alone cannot tell a fresh item from a failed call.
const DWORD_PTR NO_VALUE = static_cast<DWORD_PTR>(-1);
}

// Every add, insert, delete and reset, by message or by operation, is followed by the store,
// in all three styles, sorted and not.
TEST(ItemStore, FollowsEveryStringMessage)
{
    for (UINT nID : ALL_COMBOS)
    {
        SCOPED_TRACE(testing::Message() << "combo " << nID);
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.Combo(nID);
        dlg.Then([&] {
            ::SendMessageA(c.m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("delta"));
            // The result is the new index, which depends on sorting, so only its sign is checked
            // here.
            EXPECT_GE(c.AddString("alpha", "tip a", TRUE), 0);
            EXPECT_GE(c.AddString("charlie", "tip c", FALSE), 0);
            c.AddString("bravo");
            c.AddString("echo");
            // A failing ASSERT leaves only this lambda. The dialog still schedules its next tick
            // and closes normally.
            ASSERT_EQ(5, c.SendMessage(CB_GETCOUNT));
            ExpectStoreFollowsList(c, "after adding");

            // A plain CB_ADDSTRING gets a record of its own with the defaults.
            int nDelta = IndexOf(c, "delta");
            EXPECT_EQ(NO_VALUE, c.GetItemData(nDelta));
            // A preset text shows that the call really writes an empty tip, rather than leaving
            // the argument alone.
            CString sTip = "unchanged";
            c.GetItemToolTip(nDelta, sTip);
            EXPECT_STREQ("", sTip);
            EXPECT_TRUE(c.GetShowItemToolTip(nDelta));
            int nCharlie = IndexOf(c, "charlie");
            c.GetItemToolTip(nCharlie, sTip);
            EXPECT_STREQ("tip c", sTip);
            EXPECT_FALSE(c.GetShowItemToolTip(nCharlie));

            // Insertion ignores the sort order, at 2 and at the end alike.
            EXPECT_EQ(2, c.InsertString(2, "foxtrot", "tip f"));
            // Index -1 appends: six strings are present after "foxtrot", so "golf" gets index 6
            // even in a sorted box.
            EXPECT_EQ(6, c.InsertString(-1, "golf", "tip g"));
            c.GetItemToolTip(2, sTip);
            EXPECT_STREQ("tip f", sTip);
            c.GetItemToolTip(6, sTip);
            EXPECT_STREQ("tip g", sTip);
            // Five strings added and two inserted.
            EXPECT_EQ(7, c.m_ItemList.GetCount());
            ExpectStoreFollowsList(c, "after inserting");

            // The owner's value lives in the record; the slot keeps the record.
            LRESULT nSlot = SlotOf(c, nDelta);
            // nDelta was taken before the insertions. In a sorted box "foxtrot" at 2 pushed
            // "delta" from 3 to 4, so 3 now means "charlie"; the check needs only the same item
            // before and after.
            EXPECT_EQ(0, c.SetItemData(nDelta, 77));
            EXPECT_EQ(77u, c.GetItemData(nDelta));
            EXPECT_EQ(nSlot, SlotOf(c, nDelta));
            // Index -1 is refused, not taken as the last item as it is for InsertString.
            EXPECT_EQ(static_cast<DWORD_PTR>(CB_ERR), c.GetItemData(-1));
            EXPECT_EQ(CB_ERR, c.SetItemData(-1, 1));
            EXPECT_EQ(CB_ERR, c.SetItemData(99, 1));

            // CB_DELETESTRING returns the number of strings left, 6 of 7.
            EXPECT_EQ(6, c.SendMessage(CB_DELETESTRING, IndexOf(c, "bravo"), 0));
            EXPECT_EQ(nullptr, FindRecord(c, "bravo"));
            EXPECT_EQ(6, c.m_ItemList.GetCount());
            ExpectStoreFollowsList(c, "after deleting");
            // A failed delete must leave the store alone, as the next count confirms.
            EXPECT_EQ(CB_ERR, c.SendMessage(CB_DELETESTRING, 42, 0));
            EXPECT_EQ(6, c.m_ItemList.GetCount());

            // Reset deletes hidden records too.
            EXPECT_EQ(5, c.HideItem(FindRecord(c, "alpha")));
            // The remembered edit text is filled by hand to show that the reset clears it.
            c.m_sEditText = "typed";
            c.SendMessage(CB_RESETCONTENT);
            EXPECT_EQ(0, c.SendMessage(CB_GETCOUNT));
            EXPECT_EQ(0, c.m_ItemList.GetCount());
            EXPECT_STREQ("", c.m_sEditText);

            // Left in place on purpose, so that destroying the window has a record to free; the
            // count after Run depends on it.
            c.AddString("kept until destroyed", "tip");
        });
        dlg.Run();
        // WM_DESTROY took the records and handed the list window back.
        EXPECT_EQ(0, c.m_ItemList.GetCount());
        EXPECT_EQ(nullptr, c.m_ListBox.m_hWnd);
    }
}

// Checks what attaching alone sets up in all six boxes: the list window is wrapped by m_ListBox,
// which points back to its combo box, and both own a tooltip window.
TEST(ItemStore, AttachesTheDropDownList)
{
    CComboTestDialog dlg;
    dlg.Then([&] {
        for (UINT nID : ALL_COMBOS)
        {
            CComboBoxExt& c = dlg.Combo(nID);
            // The handle from the system is the reference; the wrapper must hold the same one.
            EXPECT_EQ(ListWindowOf(c.m_hWnd), c.m_ListBox.m_hWnd) << nID;
            EXPECT_EQ(&c, c.m_ListBox.m_pComboBox) << nID;
            EXPECT_NE(nullptr, c.m_hWndToolTip) << nID;
            EXPECT_NE(nullptr, c.m_ListBox.m_hWndToolTip) << nID;
            char szClass[64] = "";
            ::GetClassNameA(c.m_hWndToolTip, szClass, sizeof szClass);
            EXPECT_STREQ(TOOLTIPS_CLASSA, szClass);
        }
    });
    dlg.Run();
}

// A dialog object run a second time attaches its controls again: the tip windows of the first
// run go, since nothing else would ever destroy them.
TEST(ItemStore, AttachedAgainMakesItsTipsAnew)
{
    // One dialog object serves both runs, so the members of the combo box carry over from the
    // first to the second.
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDownList;
    HWND hWndTipBefore = nullptr;
    HWND hWndListTipBefore = nullptr;
    dlg.Then([&] {
        // The handles are copied out while the windows exist, for the second run to test.
        hWndTipBefore = c.m_hWndToolTip;
        hWndListTipBefore = c.m_ListBox.m_hWndToolTip;
    });
    // The first script must be finished before more is queued, since steps left over would run
    // ahead of the new one.
    ASSERT_TRUE(dlg.Run());
    dlg.Then([&] {
        EXPECT_FALSE(::IsWindow(hWndTipBefore));
        EXPECT_FALSE(::IsWindow(hWndListTipBefore));
        EXPECT_TRUE(::IsWindow(c.m_hWndToolTip));
        EXPECT_TRUE(::IsWindow(c.m_ListBox.m_hWndToolTip));
        EXPECT_EQ(ListWindowOf(c.m_hWnd), c.m_ListBox.m_hWnd);
    });
    dlg.Run();
}

// Hiding and showing keeps the record; the string comes back where the control puts added ones.
TEST(ItemStore, HideAndShowKeepTheRecord)
{
    // One unsorted box and two sorted ones, because showing an item again puts it in a different
    // place in each kind.
    for (UINT nID : {IDC_DROPDOWN, IDC_DROPDOWN_SORTED, IDC_DROPDOWNLIST_SORTED})
    {
        SCOPED_TRACE(testing::Message() << "combo " << nID);
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.Combo(nID);
        dlg.Then([&] {
            for (LPCSTR psz : {"b", "a", "d", "c"})
                c.AddString(psz, psz);
            // "b|a|d|c" in the unsorted box, "a|b|c|d" in the sorted ones.
            CString sBefore = ListTexts(c.m_hWnd);
            CComboBoxExt::CItemData* pItem = FindRecord(c, "a");
            ASSERT_NE(nullptr, pItem);
            // A value of its own shows later that the same record came back, not a new one with
            // defaults.
            c.SetItemData(IndexOf(c, "a"), 5);

            // Returns the number of strings left, 3 of 4, as CB_DELETESTRING does.
            EXPECT_EQ(3, c.HideItem(pItem));
            EXPECT_FALSE(pItem->m_bVisible);
            EXPECT_EQ(CB_ERR, IndexOf(c, "a"));
            EXPECT_EQ(4, c.m_ItemList.GetCount());
            // Hiding a hidden record is refused, so a second call cannot remove another string.
            EXPECT_EQ(CB_ERR, c.HideItem(pItem));
            ExpectStoreFollowsList(c, "hidden");

            int nIndex = c.ShowItem(pItem);
            // "a" sorts to the front; without sorting it is appended behind the three others, at
            // 3.
            EXPECT_EQ(IsSorted(c.m_hWnd) ? 0 : 3, nIndex);
            EXPECT_EQ(reinterpret_cast<LRESULT>(pItem), SlotOf(c, nIndex));
            EXPECT_EQ(5u, c.GetItemData(nIndex));
            // Already visible, so a second string for the same record is refused.
            EXPECT_EQ(CB_ERR, c.ShowItem(pItem));
            EXPECT_EQ(IsSorted(c.m_hWnd) ? CString(sBefore) : CString("b|d|c|a"), ListTexts(c.m_hWnd));
            ExpectStoreFollowsList(c, "shown again");

            EXPECT_EQ(CB_ERR, c.ShowItem(nullptr));
            EXPECT_EQ(CB_ERR, c.HideItem(nullptr));
            // A record of no store is refused without being touched.
            CComboBoxExt::CItemData foreign(1, "z", FALSE);
            EXPECT_EQ(CB_ERR, c.ShowItem(&foreign));
            foreign.m_bVisible = TRUE;
            EXPECT_EQ(CB_ERR, c.HideItem(&foreign));
            EXPECT_TRUE(foreign.m_bVisible);
            // None of the refused calls added or removed a string.
            EXPECT_EQ(4, c.SendMessage(CB_GETCOUNT));
        });
        dlg.Run();
    }
}

// An owner that writes the data slot itself leaves an item without a record: nothing reads
// through the foreign value, and the store is not disturbed.
TEST(ItemStore, ForeignSlotValueCountsAsNoRecord)
{
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDown;
    // Filtering makes typing hide and show items, which walks both the list and the store past the
    // foreign slots.
    c.m_nAutoComplete = CComboBoxExt::AUTOCOMPLETE_FILTER;
    // Declared outside the step, so it is still alive when the dialog is destroyed and the slots
    // are cleared.
    CComboBoxExt::CItemData foreign(9, "foreign", "foreign tip", TRUE);
    dlg.Then([&] {
        c.AddString("alpha", "tip a");
        c.AddString("beta", "tip b");
        c.AddString("gamma", "tip c");
        ::SendMessageA(c.m_hWnd, CB_SETITEMDATA, 0, 0x12345678);
        ::SendMessageA(c.m_hWnd, CB_SETITEMDATA, 1, reinterpret_cast<LPARAM>(&foreign));
        // Item 0 holds a number that is no record, item 1 a pointer to a real record outside the
        // store. Both must be refused, so a lookup has to test membership.
        for (int i : {0, 1})
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(static_cast<DWORD_PTR>(CB_ERR), c.GetItemData(i));
            EXPECT_EQ(CB_ERR, c.SetItemData(i, 5));
            CString sTip = "unchanged";
            c.GetItemToolTip(i, sTip);
            // Without a record the argument is not written, unlike an item whose record has an
            // empty tip.
            EXPECT_STREQ("unchanged", sTip);
            EXPECT_FALSE(c.GetShowItemToolTip(i));
            // These two setters have nothing to report; their effect is checked below, where the
            // foreign record is unchanged.
            c.SetItemToolTip(i, "new", FALSE);
            c.SetShowItemToolTip(i, FALSE);
        }
        EXPECT_EQ(-1, c.FindToolTipExact(-1, "foreign tip"));
        // All three stored tips contain "tip", but items 0 and 1 no longer lead to their records,
        // so "gamma" at 2 is the first hit.
        EXPECT_EQ(2, c.FindToolTip(-1, "tip"));
        // Deleting such an item deletes its string only.
        EXPECT_EQ(2, c.SendMessage(CB_DELETESTRING, 1, 0));
        // The record of "beta" stays in the store, because its string could not lead to it.
        EXPECT_EQ(3, c.m_ItemList.GetCount());
        EXPECT_EQ(9u, foreign.m_dwItemData);
        EXPECT_STREQ("foreign tip", foreign.m_sToolTip);
        EXPECT_TRUE(foreign.m_bShowToolTip);
        FocusCombo(c);
        // The key is handled by the message loop after this step returns, so the result is checked
        // in the next step.
        testinput::Type("g");
    });
    dlg.Then([&] {
        // Typing walked the store and the list past the foreign slots without harm. The string
        // whose slot was overwritten cannot be found by its record, so it stays in the list.
        EXPECT_STREQ("g", EditText(c));
        // "alpha" does not match "g" but remains, and "gamma" matches.
        EXPECT_STREQ("alpha|gamma", ListTexts(c.m_hWnd));
        c.SendMessage(CB_SHOWDROPDOWN, FALSE);
    });
    dlg.Run();
    // Destroying the window empties the store by walking it, so the records without a usable slot
    // go too.
    EXPECT_EQ(0, c.m_ItemList.GetCount());
}

// Runs one table through both tip searches: FindToolTip looks for a part of the tip,
// FindToolTipExact for the whole of it. Neither minds case, and both begin after the given index
// and stop at the end without wrapping.
TEST(ItemStore, ToolTipSearches)
{
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDownList;
    dlg.Then([&] {
        c.AddString("one", "Driver SQL");
        c.AddString("two", "driver mysql");
        c.AddString("three", "");
        // An empty text is part of every tip, so the first search stops at 0, while the exact one
        // needs the empty tip at 2. "sql" after 0 finds "driver mysql" at 1; after 1 it finds
        // nothing, although item 0 would match.
        struct
        {
            int nStartAfter;
            LPCSTR pszText;
            int nFind;
            int nFindExact;
        } cases[] = {
            {-1, "", 0, 2},
            {2, "x", -1, -1},
            {2, "", -1, -1},
            {-1, "SQL", 0, -1},
            {0, "sql", 1, -1},
            {1, "sql", -1, -1},
            {-1, "DRIVER MYSQL", 1, 1},
            {-1, "driver", 0, -1},
            {-1, "nothing", -1, -1},
        };
        // The table is checked with nothing selected yet; the searches themselves only return an
        // index.
        for (const auto& k : cases)
        {
            EXPECT_EQ(k.nFind, c.FindToolTip(k.nStartAfter, k.pszText)) << k.nStartAfter << " " << k.pszText;
            EXPECT_EQ(k.nFindExact, c.FindToolTipExact(k.nStartAfter, k.pszText))
                << k.nStartAfter << " " << k.pszText;
        }
        EXPECT_EQ(1, c.SelectToolTip(-1, "mysql"));
        EXPECT_EQ(1, c.SendMessage(CB_GETCURSEL));
        // A failed search leaves the selection at 1 instead of clearing it.
        EXPECT_EQ(-1, c.SelectToolTip(-1, "nothing"));
        EXPECT_EQ(1, c.SendMessage(CB_GETCURSEL));
    });
    dlg.Run();
}

// The drop-down list answers prefix searches, whoever asks, with exact ones.
TEST(ItemStore, ListSearchesAreExact)
{
    CComboTestDialog dlg;
    dlg.Then([&] {
        // One box of each style. The strings are added in alphabetical order, so "abc" is 0 and
        // "xyz" is 1 whether the box sorts or not.
        for (UINT nID : {IDC_DROPDOWN, IDC_DROPDOWNLIST_SORTED, IDC_SIMPLE})
        {
            CComboBoxExt& c = dlg.Combo(nID);
            c.AddString("abc");
            c.AddString("xyz");
            HWND hWndList = ListWindowOf(c.m_hWnd);
            // "ab" begins "abc", so an ordinary prefix search would return 0; LB_ERR shows that
            // the whole text is compared.
            EXPECT_EQ(LB_ERR, ::SendMessageA(hWndList, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>("ab")))
                << nID;
            // Exact still means without regard to case.
            EXPECT_EQ(0, ::SendMessageA(hWndList, LB_FINDSTRING, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>("ABC")))
                << nID;
            // The combo box's own prefix search goes through the list.
            EXPECT_EQ(
                CB_ERR, c.SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("xy")))
                << nID;
            // The full text is found through the same message, so the combo box's search is
            // narrowed and not switched off.
            EXPECT_EQ(
                1, c.SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("XYZ")))
                << nID;
        }
    });
    dlg.Run();
}

namespace
{
const COLORREF RED = RGB(200, 0, 0);
const COLORREF GREEN = RGB(0, 150, 0);
// Put into the device context before asking. A colour that still has this value afterwards was not
// set by anyone.
const COLORREF SENTINEL = RGB(1, 2, 3);

// What one colour request gave back: the brush returned by the message and the two colours left in
// the device context.
struct CColourResult
{
    HBRUSH hBrush;
    COLORREF crText;
    COLORREF crBk;
};

// Asks for the field's colours the way the system does: the edit child asks its combo box,
// a drop-down-list combo box asks its parent.
CColourResult AskFieldColours(CComboTestDialog& dlg, CComboBoxExt& c)
{
    // A memory device context is enough, since the handlers only set attributes on it and nothing
    // is drawn.
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ::SetTextColor(hDC, SENTINEL);
    ::SetBkColor(hDC, SENTINEL);
    // Null means the box has no edit child, which selects the second route, through the dialog.
    HWND hWndEdit = EditWindowOf(c.m_hWnd);
    LRESULT lResult = hWndEdit != nullptr
                          ? ::SendMessageA(c.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hDC),
                                reinterpret_cast<LPARAM>(hWndEdit))
                          : ::SendMessageA(dlg.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hDC),
                                reinterpret_cast<LPARAM>(c.m_hWnd));
    // The colours must be read before the device context is deleted.
    CColourResult result = {reinterpret_cast<HBRUSH>(lResult), ::GetTextColor(hDC), ::GetBkColor(hDC)};
    ::DeleteDC(hDC);
    return result;
}
}

// Runs each combination of style and colour flags in a fresh dialog and compares the brush and
// both colours with the table. In the second row a background is set but both flags are off, and
// the system colours are expected: the flags decide, not the stored colour. The simple box is
// expected to take none of its own colours even with everything on.
TEST(ItemStore, FieldColours)
{
    struct
    {
        UINT nID;
        BOOL bTextColor;
        BOOL bBkColor;
        BOOL bSetBackground;
        // Whether the returned brush must be the box's own m_brBk.
        bool bOwnBrush;
        COLORREF crText;  // SENTINEL: not ours to say
        COLORREF crBk;
    } cases[] = {
        {IDC_DROPDOWN, TRUE, TRUE, TRUE, true, RED, GREEN},
        {IDC_DROPDOWN, FALSE, FALSE, TRUE, false, ::GetSysColor(COLOR_WINDOWTEXT),
            ::GetSysColor(COLOR_WINDOW)},
        {IDC_DROPDOWN, TRUE, FALSE, FALSE, false, RED, ::GetSysColor(COLOR_WINDOW)},
        {IDC_DROPDOWNLIST, TRUE, TRUE, TRUE, true, RED, GREEN},
        // Only the text colour: the brush is still the control's own, of the window colour.
        {IDC_DROPDOWNLIST, TRUE, FALSE, FALSE, true, RED, SENTINEL},
        {IDC_SIMPLE, TRUE, TRUE, TRUE, false, SENTINEL, SENTINEL},
    };
    int nCase = 0;
    for (const auto& k : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << nCase++);
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.Combo(k.nID);
        // The members are set before Run, while no window exists yet, so they must survive the
        // attaching of the control.
        c.m_bTextColor = k.bTextColor;
        c.m_bBkColor = k.bBkColor;
        c.m_crText = RED;
        if (k.bSetBackground)
            c.SetBackgroundColor(GREEN);
        dlg.Then([&] {
            c.AddString("item");
            CColourResult result = AskFieldColours(dlg, c);
            // Handles are compared, so another brush of the same colour does not count as the
            // box's own.
            EXPECT_EQ(k.bOwnBrush, result.hBrush == static_cast<HBRUSH>(c.m_brBk));
            // For SENTINEL rows the exact colour is left open, since the system may set one; the
            // check is only that ours was not applied.
            if (k.crText != SENTINEL)
                EXPECT_EQ(k.crText, result.crText);
            else
                EXPECT_NE(RED, result.crText);
            if (k.crBk != SENTINEL)
                EXPECT_EQ(k.crBk, result.crBk);
            else
                EXPECT_NE(GREEN, result.crBk);
            if (k.bOwnBrush)
            {
                // The handle does not show what the brush paints, so its colour is read from the
                // GDI object: GREEN where a background was set, the window colour otherwise.
                LOGBRUSH lb = {};
                ::GetObjectA(c.m_brBk, sizeof lb, &lb);
                EXPECT_EQ(k.bSetBackground ? GREEN : ::GetSysColor(COLOR_WINDOW), lb.lbColor);
            }
        });
        dlg.Run();
    }
}
