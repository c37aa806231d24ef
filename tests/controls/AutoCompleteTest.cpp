/*
 * Drives a combo box with typed and clicked input and checks how it filters, completes and
 * restores its text and how large its dropped list becomes. Each test builds a dialog, queues
 * steps with Then and starts them with Run; a step sends input or messages and a later one checks
 * their effect, so what the steps share is declared outside them and captured by reference. The
 * control's mode has to be set before the typing. Where the order of messages matters, a recorder
 * is attached before the action and its record is compared with an expected list.
 */
#include "tests/controls/CComboTestDialog.h"
#include "tests/support/CMessageRecorder.h"
#include "tests/controls/ComboTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
typedef CMessageRecorder::CEntry E;

// Packs the edit field's selection into one value, start in the low word and end in the high word,
// so that one comparison checks both: MAKELONG(3, 5) means characters 3 and 4 are selected, and
// equal halves mean a bare caret.
DWORD EditSel(const CComboBoxExt& c)
{
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    ::SendMessageA(
        c.m_hWnd, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    return MAKELONG(dwStart, dwEnd);
}

void AddAll(CComboBoxExt& c, std::initializer_list<LPCSTR> items)
{
    for (LPCSTR psz : items)
        c.AddString(psz);
}

void WatchComboAndDialog(CMessageRecorder& rec, CComboTestDialog& dlg, CComboBoxExt& c)
{
    rec.Watch(dlg.m_hWnd, "dlg", {WM_COMMAND});
    rec.Watch(c.m_hWnd, "combo", {CB_SHOWDROPDOWN, CB_SETCURSEL, CB_SETEDITSEL, WM_COMBOEXT_RESTORETEXT});
}

// A left click at a screen point, through the input queue.
void ClickAt(POINT pt)
{
    testinput::MouseTo(pt);
    // Without a move flag the button events act where the pointer stands, which is why it is moved
    // first. Both go in one SendInput call, so no other input can fall between press and release.
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}
}

// Typing filters the list by prefix, ignoring case; modes off and simple combo boxes leave it.
TEST(AutoComplete, TypingFiltersTheList)
{
    // pszTyped is typed into a fresh dialog; pszList is the list expected afterwards, its items
    // joined by |, and bDropped and bEdited are the states expected before the list is closed.
    struct
    {
        UINT nID;
        int nMode;
        LPCSTR pszTyped;
        LPCSTR pszList;
        BOOL bDropped;
        BOOL bEdited;
    } cases[] = {
        {IDC_DROPDOWN, CComboBoxExt::AUTOCOMPLETE_FILTER, "AL", "Alpha|alphabet", TRUE, TRUE},
        {IDC_DROPDOWN, CComboBoxExt::AUTOCOMPLETE_FILTER, "b", "beta", TRUE, TRUE},
        // A prefix match, not a substring one: nothing matches and every item is back at once.
        {IDC_DROPDOWN, CComboBoxExt::AUTOCOMPLETE_FILTER, "ph", "Alpha|beta|alphabet", FALSE, TRUE},
        {IDC_DROPDOWN_SORTED, 7, "al", "Alpha|alphabet", TRUE, TRUE},
        {IDC_DROPDOWN, CComboBoxExt::AUTOCOMPLETE_OFF, "al", "Alpha|beta|alphabet", FALSE, FALSE},
        {IDC_SIMPLE, CComboBoxExt::AUTOCOMPLETE_COMPLETE, "al", "Alpha|beta|alphabet", FALSE, FALSE},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(
            testing::Message() << "combo " << k.nID << " mode " << k.nMode << " typed " << k.pszTyped);
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.Combo(k.nID);
        c.m_nAutoComplete = k.nMode;
        dlg.Then([&] {
            AddAll(c, {"Alpha", "beta", "alphabet"});
            FocusCombo(c);
            testinput::Type(k.pszTyped);
        });
        dlg.Then([&] {
            // Every row expects the field to hold just what was typed, with no completion added,
            // also where nothing matches.
            EXPECT_STREQ(k.pszTyped, EditText(c));
            CString sExpected = k.pszList;
            if ((::GetWindowLongA(c.m_hWnd, GWL_STYLE) & CBS_SORT) != 0)
                sExpected = "Alpha|alphabet";
            EXPECT_STREQ(sExpected, ListTexts(c.m_hWnd));
            EXPECT_EQ(k.bDropped, c.GetDroppedState());
            EXPECT_EQ(k.bEdited, c.m_bEdited);
            ExpectStoreFollowsList(c, "while typing");
            c.SendMessage(CB_SHOWDROPDOWN, FALSE);
        });
        dlg.Then([&] {
            // All three items must be back once the list has closed, whatever the filter had left.
            EXPECT_EQ(3, c.SendMessage(CB_GETCOUNT));
            // Only a list that was dropped closes up, which ends the editing.
            EXPECT_EQ(k.bDropped ? FALSE : k.bEdited, c.m_bEdited);
            ExpectStoreFollowsList(c, "after close-up");
        });
        dlg.Run();
    }
}

// Mode 2: the first remaining item completes the text with the rest selected; Backspace takes
// the completed part away without completing again; the next letter completes again.
TEST(AutoComplete, CompletesAndBackspaceUndoesTheCompletion)
{
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDownSorted;
    c.m_nAutoComplete = CComboBoxExt::AUTOCOMPLETE_COMPLETE;
    dlg.Then([&] {
        // Added out of order: the sorted list puts alpha before alphabet, and the completion takes
        // the first match, so "alp" becomes "alpha".
        AddAll(c, {"alphabet", "beta", "alpha"});
        FocusCombo(c);
        testinput::Type("alp");
    });
    dlg.Then([&] {
        EXPECT_STREQ("alpha", EditText(c));
        // Three letters were typed, so the added "ha" at 3 to 5 is selected and the next key
        // replaces it.
        EXPECT_EQ(MAKELONG(3, 5), EditSel(c));
        EXPECT_TRUE(c.m_bAutoCompleted);
        EXPECT_STREQ("alpha|alphabet", ListTexts(c.m_hWnd));
        EXPECT_TRUE(c.GetDroppedState());
        // Backspace removes the selected "ha" and leaves the three typed letters; completing here
        // would put it straight back and the user could never shorten the text.
        testinput::Press(VK_BACK);
    });
    dlg.Then([&] {
        EXPECT_STREQ("alp", EditText(c));
        EXPECT_EQ(MAKELONG(3, 3), EditSel(c));
        EXPECT_FALSE(c.m_bAutoCompleted);
        EXPECT_TRUE(c.m_bAllowComplete);
        testinput::Type("h");
    });
    dlg.Then([&] {
        EXPECT_STREQ("alpha", EditText(c));
        EXPECT_EQ(MAKELONG(4, 5), EditSel(c));
        EXPECT_TRUE(c.m_bAutoCompleted);
        // The a replaces the selected a, giving "alpha" again; the b makes "alphab", which only
        // alphabet matches, so "et" is added and selected from 6 to 8.
        testinput::Type("ab");
    });
    dlg.Then([&] {
        // Typing over the selection goes on completing from what remains.
        EXPECT_STREQ("alphabet", EditText(c));
        EXPECT_EQ(MAKELONG(6, 8), EditSel(c));
        EXPECT_STREQ("alphabet", ListTexts(c.m_hWnd));
        c.SendMessage(CB_SHOWDROPDOWN, FALSE);
    });
    dlg.Then([&] {
        // The completed text is taken at close-up and its item selected.
        EXPECT_STREQ("alphabet", c.m_sEditText);
        EXPECT_EQ(IndexOf(c, "alphabet"), c.SendMessage(CB_GETCURSEL));
        EXPECT_EQ(3, c.SendMessage(CB_GETCOUNT));
    });
    dlg.Run();
}

// The completion's selection is posted: it arrives after the notification has returned.
TEST(AutoComplete, CompletionSelectionIsPosted)
{
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDownSorted;
    c.m_nAutoComplete = CComboBoxExt::AUTOCOMPLETE_COMPLETE;
    CMessageRecorder rec;
    dlg.Then([&] {
        AddAll(c, {"alpha", "beta"});
        FocusCombo(c);
        WatchComboAndDialog(rec, dlg, c);
        rec.Flush();
        testinput::Type("a");
    });
    dlg.Then([&] {
        // The fourth value tells how deep a message is nested in others: CB_SHOWDROPDOWN is sent
        // from within CBN_EDITCHANGE and has 1, its CBN_DROPDOWN has 2. CB_SETEDITSEL has 0, which
        // shows that it came by itself from the queue and not from inside the notification.
        CHECK_SEQUENCE(rec,
            (std::vector<E>{
                {"dlg", WM_COMMAND, CBN_EDITUPDATE, 0, true},
                {"dlg", WM_COMMAND, CBN_EDITCHANGE, 0, false},
                {"combo", CB_SHOWDROPDOWN, TRUE, 1, false},
                {"dlg", WM_COMMAND, CBN_DROPDOWN, 2, false},
                {"combo", CB_SETEDITSEL, 0, 0, false},
            }),
            "typing a");
        rec.Stop();
        EXPECT_STREQ("alpha", EditText(c));
        EXPECT_EQ(MAKELONG(1, 5), EditSel(c));
        c.SendMessage(CB_SHOWDROPDOWN, FALSE);
    });
    dlg.Run();
}

// Close-up brings every item back and posts the restore, which selects the item equal to the
// text and posts the saved selection.
TEST(AutoComplete, CloseUpRestoresTheText)
{
    // ALPHA equals an item when case is ignored, so that item is selected. "al" only begins two
    // items and equals none, so nothing is selected and the typed text has to stay.
    struct
    {
        LPCSTR pszTyped;
        LPCSTR pszSelected;  // NULL: no item equals the text
        LPCSTR pszEdit;
        DWORD dwSel;
    } cases[] = {
        // The user's letter case stays in m_sEditText; the field shows the item as selected.
        {"ALPHA", "alpha", "alpha", MAKELONG(5, 5)},
        {"al", nullptr, "al", MAKELONG(2, 2)},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.pszTyped);
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.m_wndDropDown;
        c.m_nAutoComplete = CComboBoxExt::AUTOCOMPLETE_FILTER;
        CMessageRecorder rec;
        dlg.Then([&] {
            AddAll(c, {"beta", "alpha", "alphabet"});
            FocusCombo(c);
            testinput::Type(k.pszTyped);
        });
        dlg.Then([&] {
            ASSERT_TRUE(c.GetDroppedState());
            WatchComboAndDialog(rec, dlg, c);
            rec.Flush();
            c.SendMessage(CB_SHOWDROPDOWN, FALSE);
        });
        dlg.Then([&] {
            // Looked up after the close-up, in the full list: alpha is at 1 there, but was at 0 in
            // the filtered one. With no equal item, -1 is what CB_SETCURSEL takes to clear the
            // selection.
            int nSelected = k.pszSelected != nullptr ? IndexOf(c, k.pszSelected) : -1;
            CHECK_SEQUENCE(rec,
                (std::vector<E>{
                    {"combo", CB_SHOWDROPDOWN, FALSE, 0, false},
                    {"dlg", WM_COMMAND, CBN_SELENDCANCEL, 1, true},
                    {"dlg", WM_COMMAND, CBN_CLOSEUP, 1, false},
                    {"combo", WM_COMBOEXT_RESTORETEXT, 0, 0, false},
                    {"combo", CB_SETCURSEL, static_cast<UINT>(nSelected), 1, false},
                    {"combo", CB_SETEDITSEL, 0, 0, false},
                }),
                "close-up");
            rec.Stop();
            EXPECT_EQ(3, c.SendMessage(CB_GETCOUNT));
            EXPECT_EQ(nSelected, c.SendMessage(CB_GETCURSEL));
            EXPECT_STREQ(k.pszTyped, c.m_sEditText);
            // Clearing the selection with -1 also empties the field, so in the second row "al"
            // must have been put back.
            EXPECT_STREQ(k.pszEdit, EditText(c));
            EXPECT_EQ(k.dwSel, EditSel(c));
            EXPECT_FALSE(c.m_bEdited);
        });
        dlg.Run();
    }
}

// A click on an item of the filtered list: selection change, selection ended, close-up, then
// the posted restore selects the clicked item with the caret at the end.
TEST(AutoComplete, ClickOnAnItemOfTheFilteredList)
{
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDown;
    c.m_nAutoComplete = CComboBoxExt::AUTOCOMPLETE_FILTER;
    CMessageRecorder rec;
    dlg.Then([&] {
        AddAll(c, {"beta", "alpha", "alphabet"});
        FocusCombo(c);
        testinput::Type("al");
    });
    dlg.Then([&] {
        ASSERT_TRUE(c.GetDroppedState());
        ASSERT_STREQ("alpha|alphabet", ListTexts(c.m_hWnd));
        // Item 1 of the filtered list is alphabet. LB_GETITEMRECT answers in the list's client
        // coordinates, while ClickAt wants a screen point, hence the conversion.
        CRect rcItem;
        ::SendMessageA(c.m_ListBox.m_hWnd, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rcItem));
        c.m_ListBox.ClientToScreen(&rcItem);
        WatchComboAndDialog(rec, dlg, c);
        rec.Flush();
        ClickAt(rcItem.CenterPoint());
    });
    dlg.Then([&] {
        // In the full list alphabet is at 2, though it was clicked at 1 of the filtered one, so an
        // index carried over unchanged would select alpha.
        int nSelected = IndexOf(c, "alphabet");
        CHECK_SEQUENCE(rec,
            // Windows sends the selection change before the selection ended, Wine after the
            // close-up; the control gives the same result either way.
            (std::vector<E>{
                {"dlg", WM_COMMAND, CBN_SELCHANGE, 0, true},
                {"dlg", WM_COMMAND, CBN_SELENDOK, 0, false},
                {"combo", CB_SETEDITSEL, 0, 1, false},
                {"dlg", WM_COMMAND, CBN_CLOSEUP, 0, false},
                {"dlg", WM_COMMAND, CBN_SELCHANGE, 0, true},
                {"combo", WM_COMBOEXT_RESTORETEXT, 0, 0, false},
                {"combo", CB_SETCURSEL, static_cast<UINT>(nSelected), 1, false},
                {"combo", CB_SETEDITSEL, 0, 0, false},
            }),
            "click");
        rec.Stop();
        EXPECT_EQ(nSelected, c.SendMessage(CB_GETCURSEL));
        EXPECT_STREQ("alphabet", EditText(c));
        EXPECT_STREQ("alphabet", c.m_sEditText);
        EXPECT_EQ(MAKELONG(8, 8), EditSel(c));
        EXPECT_EQ(3, c.SendMessage(CB_GETCOUNT));
    });
    dlg.Run();
}

// Emptying the field or typing what matches nothing shows every item again, with the list
// closed whether it was dropped or not.
TEST(AutoComplete, EmptiedFieldAndNoMatchBringEveryItemBack)
{
    struct
    {
        bool bCloseFirst;
        bool bEmpty;  // else type a letter that matches nothing
        LPCSTR pszEdit;
    } cases[] = {
        {false, true, ""},
        {true, true, ""},
        {false, false, "alx"},
        {true, false, "x"},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(testing::Message() << "closed first " << k.bCloseFirst << " empty " << k.bEmpty);
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.m_wndDropDown;
        c.m_nAutoComplete = CComboBoxExt::AUTOCOMPLETE_FILTER;
        dlg.Then([&] {
            AddAll(c, {"beta", "alpha", "alphabet"});
            FocusCombo(c);
            testinput::Type("al");
        });
        dlg.Then([&] {
            ASSERT_STREQ("alpha|alphabet", ListTexts(c.m_hWnd));
            if (k.bCloseFirst)
                c.SendMessage(CB_SHOWDROPDOWN, FALSE);
        });
        dlg.Then([&] {
            EXPECT_EQ(!k.bCloseFirst, c.GetDroppedState() != FALSE);
            // Selecting everything makes the next key act on the whole text: Delete empties the
            // field and x replaces "al" with "x". The one row that selects nothing has its caret
            // after "al" and gets "alx".
            if (k.bEmpty || k.bCloseFirst)
                c.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
            if (k.bEmpty)
                testinput::Press(VK_DELETE);
            else
                testinput::Type("x");
        });
        dlg.Then([&] {
            EXPECT_STREQ(k.pszEdit, EditText(c));
            EXPECT_FALSE(c.GetDroppedState());
            // No item begins with x or alx, and an empty field filters nothing, so the three items
            // are back in all four rows.
            EXPECT_EQ(3, c.SendMessage(CB_GETCOUNT));
            ExpectStoreFollowsList(c, "every item back");
        });
        dlg.Run();
    }
}

namespace
{
// Works out the width on its own, to compare with what the control chose: the widest item text
// plus one average character, plus both edges and a scroll bar. With a widest text of 200, a
// character of 6, an edge of 2 and a bar of 17 that is 206 + 4 + 17 = 227.
int ExpectedDroppedWidth(CComboBoxExt& c)
{
    HDC hDC = ::GetDC(c.m_hWnd);
    // A fresh device context holds the system font, so the control's own font is selected before
    // measuring; the old one goes back before the release.
    HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(c.SendMessage(WM_GETFONT)));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    int nWidest = 0;
    int nCount = c.GetCount();
    for (int i = 0; i < nCount; ++i)
    {
        CString s;
        c.GetLBText(i, s);
        SIZE size = {};
        ::GetTextExtentPoint32A(hDC, s, s.GetLength(), &size);
        nWidest = std::max(nWidest, static_cast<int>(size.cx + tm.tmAveCharWidth));
    }
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(c.m_hWnd, hDC);
    return nWidest + 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);
}

int WindowWidth(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc.Width();
}
}

// The dropped width grows to the widest item and never shrinks.
TEST(DropDown, WidthFollowsTheWidestItem)
{
    struct
    {
        BOOL bAdjust;
        LPCSTR pszLong;
        bool bWider;
    } cases[] = {
        {TRUE, "short", false},
        {TRUE, "a rather long item text that is wider than the control itself", true},
        {FALSE, "a rather long item text that is wider than the control itself", false},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.pszLong);
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.m_wndDropDownList;
        c.m_bAdjustDroppedWidth = k.bAdjust;
        int nInitial = 0;
        int nNeeded = 0;
        dlg.Then([&] {
            AddAll(c, {"one", k.pszLong, "two"});
            nInitial = c.GetDroppedWidth();
            nNeeded = ExpectedDroppedWidth(c);
            // Checks the test's own premise: with this font the long text must really need more
            // than the initial width, and "short" must not.
            ASSERT_EQ(k.bWider, k.bAdjust && nNeeded > nInitial);
            c.SendMessage(CB_SHOWDROPDOWN, TRUE);
        });
        dlg.Then([&] {
            int nExpected = k.bWider ? nNeeded : nInitial;
            EXPECT_EQ(nExpected, c.GetDroppedWidth());
            EXPECT_EQ(nExpected, WindowWidth(c.m_ListBox.m_hWnd));
            c.SendMessage(CB_SHOWDROPDOWN, FALSE);
            // Without the long item the width stays.
            c.SendMessage(CB_DELETESTRING, 1, 0);
            // Dropping again gives the control its chance to measure; "one" and "two" need less
            // room, yet the next step expects the width unchanged.
            c.SendMessage(CB_SHOWDROPDOWN, TRUE);
        });
        dlg.Then([&] {
            EXPECT_EQ(k.bWider ? nNeeded : nInitial, c.GetDroppedWidth());
            c.SendMessage(CB_SHOWDROPDOWN, FALSE);
        });
        dlg.Run();
    }
}

namespace
{
// What the list itself reports of the items it shows: all of them, the last one ending on the
// list's bottom edge, while they fit in half the screen; otherwise whole items down to the first
// one that crosses the half.
::testing::AssertionResult ShowsItsItems(HWND hWndList)
{
    // Needs at least one item, since the last one is asked for as nCount - 1.
    CRect rcWindow;
    CRect rcClient;
    ::GetWindowRect(hWndList, &rcWindow);
    ::GetClientRect(hWndList, &rcClient);
    int nCount = static_cast<int>(::SendMessageA(hWndList, LB_GETCOUNT, 0, 0));
    int nItemHeight = static_cast<int>(::SendMessageA(hWndList, LB_GETITEMHEIGHT, 0, 0));
    int nLimit = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    CRect rcLast;
    ::SendMessageA(
        hWndList, LB_GETITEMRECT, static_cast<WPARAM>(nCount - 1), reinterpret_cast<LPARAM>(&rcLast));
    if (rcWindow.Height() <= nLimit)
    {
        // The first item on top and the last one ending exactly at the client's bottom leave
        // neither blank space below the items nor an item cut off.
        if (::SendMessageA(hWndList, LB_GETTOPINDEX, 0, 0) == 0 && rcLast.bottom == rcClient.bottom)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the list of " << nCount << " items, " << rcClient.Height()
                                             << " high, shows its last item down to " << rcLast.bottom;
    }
    // Taking one item off must bring the window back to the half or under it, and the client area
    // must hold whole items.
    if (rcWindow.Height() - nItemHeight <= nLimit && rcClient.Height() % nItemHeight == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the list is " << rcWindow.Height() << " high, its items "
                                         << nItemHeight << ", half the screen " << nLimit;
}

// Names run item000, item001 and so on. The padding to three digits makes a prefix pick a known
// number: out of 40 items, "item01" matches item010 to item019 and "item015" just one.
void AddNumbered(CComboBoxExt& c, int nCount)
{
    for (int i = 0; i < nCount; ++i)
    {
        char sz[16];
        std::snprintf(sz, sizeof sz, "item%03d", i);
        c.AddString(sz);
    }
}
}

// Every item begins with i, so typing that letter drops the list through the filter with all its
// items.
TEST(DropDown, HeightFitsTheItems)
{
    for (int nItems : {100, 10, 1})
    {
        SCOPED_TRACE(testing::Message() << nItems << " items");
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.m_wndDropDown;
        c.m_nAutoComplete = CComboBoxExt::AUTOCOMPLETE_FILTER;
        dlg.Then([&] {
            AddNumbered(c, nItems);
            FocusCombo(c);
            testinput::Type("i");
        });
        dlg.Then([&] {
            ASSERT_TRUE(c.GetDroppedState());
            HWND hWndList = c.m_ListBox.m_hWnd;
            CRect rcList;
            ::GetWindowRect(hWndList, &rcList);
            int nItemHeight = c.GetItemHeight(0);
            int nFrame = rcList.Height() - [&] {
                CRect rc;
                ::GetClientRect(hWndList, &rc);
                return rc.Height();
            }();
            int nLimit = ::GetSystemMetrics(SM_CYSCREEN) / 2;
            // With a limit of 540, items 16 high and a frame of 2, 100 items need 1602, which is
            // over the limit: 538 / 16 gives 33 whole items, and one more crosses the half, so 2 +
            // 528 + 16 = 546. Ten items fit and give 2 + 160 = 162.
            int nExpected = nItems * nItemHeight + nFrame > nLimit
                                ? nFrame + (nLimit - nFrame) / nItemHeight * nItemHeight + nItemHeight
                                : nFrame + nItems * nItemHeight;
            EXPECT_TRUE(ShowsItsItems(hWndList));
            EXPECT_EQ(nExpected, rcList.Height()) << "item height " << nItemHeight << ", frame " << nFrame;
            c.SendMessage(CB_SHOWDROPDOWN, FALSE);
        });
        dlg.Run();
    }
}

// A list dropped above the control keeps its bottom edge on the control's top edge.
TEST(DropDown, ListAboveTheControlMeetsItsTop)
{
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDown;
    c.m_nAutoComplete = CComboBoxExt::AUTOCOMPLETE_FILTER;
    // Checked after each change of the filter, since a list that shrinks from its bottom edge
    // would come away from the control.
    auto expectOnTop = [&](const char* pszWhen) {
        CRect rcCombo;
        CRect rcList;
        c.GetWindowRect(&rcCombo);
        c.m_ListBox.GetWindowRect(&rcList);
        EXPECT_EQ(rcCombo.top, rcList.bottom) << pszWhen;
        EXPECT_TRUE(ShowsItsItems(c.m_ListBox.m_hWnd)) << pszWhen;
    };
    dlg.Then([&] {
        CRect rcCombo;
        c.GetWindowRect(&rcCombo);
        CRect rcDlg;
        dlg.GetWindowRect(&rcDlg);
        // Put the combo box 40 pixels above the bottom of the screen.
        int nTop = ::GetSystemMetrics(SM_CYSCREEN) - 40 - (rcCombo.top - rcDlg.top);
        ::SetWindowPos(dlg.m_hWnd, nullptr, rcDlg.left, nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        AddNumbered(c, 40);
        FocusCombo(c);
        testinput::Type("i");
    });
    dlg.Then([&] {
        ASSERT_TRUE(c.GetDroppedState());
        expectOnTop("all items");
        testinput::Type("tem01");
    });
    dlg.Then([&] {
        EXPECT_EQ(10, c.GetCount());
        expectOnTop("ten items");
        testinput::Type("5");
    });
    dlg.Then([&] {
        EXPECT_EQ(1, c.GetCount());
        expectOnTop("one item");
        c.SendMessage(CB_SHOWDROPDOWN, FALSE);
    });
    dlg.Run();
}

// The restore message counts only while it points at the control's own close-up text: one left
// over from an earlier close-up, or from anyone else, changes nothing and reads nothing.
TEST(AutoComplete, ForeignRestoreMessageIsIgnored)
{
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDown;
    c.m_nAutoComplete = CComboBoxExt::AUTOCOMPLETE_FILTER;
    // Static, so that the address is still valid when the posted message arrives after the step
    // has ended. It names a real item, so a control that believed the message would select beta at
    // 0.
    static const char OTHER[] = "beta";
    dlg.Then([&] {
        AddAll(c, {"beta", "alpha"});
        c.SetCurSel(1);
        c.m_sEditText = "alpha";
        c.PostMessage(WM_COMBOEXT_RESTORETEXT, 0, reinterpret_cast<LPARAM>(OTHER));
        // A null pointer here has to be turned down before anything is read through it.
        c.PostMessage(WM_COMBOEXT_RESTORETEXT, 0, 0);
    });
    dlg.Then([&] {
        EXPECT_EQ(1, c.SendMessage(CB_GETCURSEL));
        EXPECT_STREQ("alpha", c.m_sEditText);
        EXPECT_STREQ("alpha", EditText(c));
    });
    dlg.Run();
}

// A list without items drops as one blank line, below the control or above it, not as a tall
// blank box.
TEST(DropDown, AnEmptyListDropsAsOneBlankLine)
{
    for (bool bAbove : {false, true})
    {
        SCOPED_TRACE(bAbove ? "above the control" : "below the control");
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.m_wndDropDownList;
        dlg.Then([&] {
            if (bAbove)
            {
                CRect rcCombo;
                CRect rcDlg;
                c.GetWindowRect(&rcCombo);
                dlg.GetWindowRect(&rcDlg);
                int nTop = ::GetSystemMetrics(SM_CYSCREEN) - 40 - (rcCombo.top - rcDlg.top);
                ::SetWindowPos(dlg.m_hWnd, nullptr, rcDlg.left, nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
            ASSERT_EQ(0, c.GetCount());
            c.SendMessage(CB_SHOWDROPDOWN, TRUE);
        });
        dlg.Then([&] {
            ASSERT_TRUE(c.GetDroppedState());
            HWND hWndList = c.m_ListBox.m_hWnd;
            CRect rcCombo;
            CRect rcList;
            CRect rcClient;
            c.GetWindowRect(&rcCombo);
            ::GetWindowRect(hWndList, &rcList);
            ::GetClientRect(hWndList, &rcClient);
            int nItemHeight = static_cast<int>(::SendMessageA(hWndList, LB_GETITEMHEIGHT, 0, 0));
            // The window's height appears on both sides, so this holds exactly when the client
            // area is one item high.
            EXPECT_EQ(rcList.Height() - rcClient.Height() + nItemHeight, rcList.Height());
            // Above, the edges have to meet exactly; below, the list may overlap the control by
            // one pixel.
            if (bAbove)
                EXPECT_EQ(rcCombo.top, rcList.bottom);
            else
                EXPECT_GE(rcList.top, rcCombo.bottom - 1);
            c.SendMessage(CB_SHOWDROPDOWN, FALSE);
        });
        dlg.Run();
    }
}
