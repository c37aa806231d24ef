#include "tests/controls/CComboTestDialog.h"
#include "tests/controls/ComboTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// What the tip window shows for its one tool, read with TTM_GETTEXT.
CString TipText(HWND hWndTip, HWND hWndTool)
{
    char sz[1024] = "";
    TOOLINFO ti = {};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = hWndTool;
    ti.uId = 0;
    ti.lpszText = sz;
    ::SendMessageA(hWndTip, TTM_GETTEXTA, sizeof sz, reinterpret_cast<LPARAM>(&ti));
    return sz;
}

bool TipVisible(HWND hWndTip)
{
    return ::IsWindowVisible(hWndTip) != FALSE;
}

CPoint TipPosition(HWND hWndTip)
{
    CRect rc;
    ::GetWindowRect(hWndTip, &rc);
    return rc.TopLeft();
}

// The tip stands at the tracking position. Wine puts the tip's client area there and its
// one-pixel border outside it; Windows puts the window's corner there. Either is right.
::testing::AssertionResult TipAt(HWND hWndTip, POINT pt)
{
    CPoint ptClient(0, 0);
    ::ClientToScreen(hWndTip, &ptClient);
    CPoint ptWindow = TipPosition(hWndTip);
    if (ptWindow == pt || ptClient == pt)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "tip window at " << ptWindow.x << "," << ptWindow.y << ", client at " << ptClient.x << ","
           << ptClient.y << ", expected " << pt.x << "," << pt.y;
}

int DropButtonWidth()
{
    return ::GetSystemMetrics(SM_CXHTHUMB) + 2;
}

// The combo box's field area in screen coordinates: the client area less the drop button.
CRect FieldArea(CComboBoxExt& c)
{
    CRect rc;
    c.GetClientRect(&rc);
    rc.right -= DropButtonWidth();
    c.ClientToScreen(&rc);
    return rc;
}

int TextWidth(HWND hWnd, LPCSTR psz)
{
    HDC hDC = ::GetDC(hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageA(hWnd, WM_GETFONT, 0, 0)));
    SIZE size = {};
    ::GetTextExtentPoint32A(hDC, psz, lstrlenA(psz), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hWnd, hDC);
    return size.cx;
}

// Gives the combo box a field area whose width less 6 is nRoom pixels.
void SetFieldRoom(CComboBoxExt& c, int nRoom)
{
    CRect rcWindow;
    CRect rcClient;
    c.GetWindowRect(&rcWindow);
    c.GetClientRect(&rcClient);
    int nFrame = rcWindow.Width() - rcClient.Width();
    ::SetWindowPos(c.m_hWnd, nullptr, 0, 0, nRoom + 6 + DropButtonWidth() + nFrame, rcWindow.Height(),
        SWP_NOMOVE | SWP_NOZORDER);
}

// A point of the dialog that no combo box covers.
CPoint Elsewhere(CComboTestDialog& dlg)
{
    CRect rc;
    ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, IDOK), &rc);
    return CPoint(rc.left - 20, rc.top - 20);
}

const UINT SETTLE = 60;       // a few timer ticks of the control's 80 ms timer are not needed here
const UINT TIMER_GONE = 300;  // enough for the 80 ms timer to have fired
}

// The field's own text, where it does not fit: no tip when it fits in the field less 6 pixels,
// a tip at the field's left + 1 and top + 3 when it is one pixel wider; the timer hides it once
// the cursor has left, and the drop button area hides it at once.
TEST(ToolTip, ClippedFieldText)
{
    const char MEASURED_TEXT[] = "A text that is measured to the pixel";
    for (int nWider : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "text wider than the room by " << nWider);
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.m_wndDropDownList;
        c.m_bEnableToolTip = TRUE;
        dlg.Then([&] {
            c.AddString(MEASURED_TEXT);
            c.SetCurSel(0);
            SetFieldRoom(c, TextWidth(c.m_hWnd, MEASURED_TEXT) - nWider);
            testinput::MouseTo(Elsewhere(dlg));
        });
        dlg.Then([&] { testinput::MouseTo(FieldArea(c).CenterPoint()); }, SETTLE);
        dlg.WaitFor([&] { return nWider == 0 || TipVisible(c.m_hWndToolTip); });
        dlg.Then(
            [&] {
                EXPECT_EQ(nWider == 1, TipVisible(c.m_hWndToolTip));
                EXPECT_EQ(nWider == 1, c.m_bToolTipShown != FALSE);
                if (nWider == 0)
                    return;
                EXPECT_STREQ(MEASURED_TEXT, TipText(c.m_hWndToolTip, c.m_hWnd));
                CRect rcField = FieldArea(c);
                EXPECT_TRUE(TipAt(c.m_hWndToolTip, CPoint(rcField.left + 1, rcField.top + 3)));
                testinput::MouseTo(Elsewhere(dlg));
            },
            SETTLE);
        dlg.Then(
            [&] {
                EXPECT_FALSE(TipVisible(c.m_hWndToolTip)) << "the timer hides the tip after the cursor left";
                EXPECT_FALSE(c.m_bToolTipShown);
                testinput::MouseTo(FieldArea(c).CenterPoint());
            },
            TIMER_GONE);
        dlg.WaitFor([&] { return nWider == 0 || TipVisible(c.m_hWndToolTip); });
        dlg.Then(
            [&] {
                EXPECT_EQ(nWider == 1, TipVisible(c.m_hWndToolTip));
                CRect rcField = FieldArea(c);
                // Onto the drop button: a mouse move of the control outside its field area.
                testinput::MouseTo(CPoint(rcField.right + DropButtonWidth() / 2, rcField.CenterPoint().y));
            },
            SETTLE);
        dlg.Then([&] { EXPECT_FALSE(TipVisible(c.m_hWndToolTip)); }, SETTLE);
        dlg.Run();
    }
}

// The selected item's own tip text beside the field.
TEST(ToolTip, ItemTipOfTheField)
{
    struct
    {
        int nSel;
        BOOL bAtLeft;
        BOOL bAbove;
        BOOL bEdited;
        LPCSTR pszTip;  // NULL: no tip shows
    } cases[] = {
        {0, FALSE, FALSE, FALSE, "Driver one"}, {0, TRUE, TRUE, FALSE, "Driver one"},
        {-1, FALSE, FALSE, FALSE, nullptr}, {1, FALSE, FALSE, FALSE, nullptr},  // empty tip text
        {2, FALSE, FALSE, FALSE, nullptr},                                      // its tip switched off
        {0, FALSE, FALSE, TRUE, nullptr},  // typed since the last close-up
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(testing::Message() << "sel " << k.nSel << " left " << k.bAtLeft << " above " << k.bAbove
                                        << " edited " << k.bEdited);
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.m_wndDropDownList;
        c.m_bEnableToolTip = TRUE;
        c.m_bItemToolTip = TRUE;
        c.m_bToolTipAtLeft = k.bAtLeft;
        c.m_bToolTipAbove = k.bAbove;
        dlg.Then([&] {
            c.AddString("one", "Driver one");
            c.AddString("two", "");
            c.AddString("three", "Driver three", FALSE);
            c.SetCurSel(k.nSel);
            c.m_bEdited = k.bEdited;
            testinput::MouseTo(Elsewhere(dlg));
        });
        dlg.Then([&] { testinput::MouseTo(FieldArea(c).CenterPoint()); }, SETTLE);
        dlg.WaitFor([&] { return k.pszTip == nullptr || TipVisible(c.m_hWndToolTip); });
        dlg.Then(
            [&] {
                EXPECT_EQ(k.pszTip != nullptr, TipVisible(c.m_hWndToolTip));
                if (k.pszTip == nullptr)
                    return;
                EXPECT_STREQ(k.pszTip, TipText(c.m_hWndToolTip, c.m_hWnd));
                CRect rcField = FieldArea(c);
                int w = DropButtonWidth();
                CPoint ptExpected(k.bAtLeft ? rcField.left + 1 : rcField.right + w - 1,
                    k.bAbove ? rcField.top - w - 1 : rcField.top + 3);
                EXPECT_TRUE(TipAt(c.m_hWndToolTip, ptExpected));
                testinput::MouseTo(Elsewhere(dlg));
            },
            SETTLE);
        dlg.Then([&] { EXPECT_FALSE(TipVisible(c.m_hWndToolTip)); }, TIMER_GONE);
        dlg.Run();
    }
}

namespace
{
CRect ItemRect(CComboBoxExt& c, int nItem)
{
    CRect rc;
    ::SendMessageA(
        c.m_ListBox.m_hWnd, LB_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&rc));
    c.m_ListBox.ClientToScreen(&rc);
    return rc;
}
}

// Over the dropped list: the item's own tip beside it; moving within an item decides nothing
// anew; an item with no tip hides the tip of the one before; m_nLastItem survives a close-up
// after a shown tip.
TEST(ToolTip, ItemTipsOfTheList)
{
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDownList;
    CComboBoxExtList& list = c.m_ListBox;
    list.m_bItemToolTip = TRUE;
    auto hover = [&](int nItem, int dy) {
        CRect rc = ItemRect(c, nItem);
        testinput::MouseTo(CPoint(rc.CenterPoint().x, rc.top + 2 + dy));
    };
    auto expectTip = [&](LPCSTR pszTip, int nItem) {
        EXPECT_EQ(nItem, list.m_nLastItem);
        EXPECT_EQ(pszTip != nullptr, TipVisible(list.m_hWndToolTip)) << "item " << nItem;
        EXPECT_EQ(pszTip != nullptr, list.m_bToolTipShown != FALSE) << "item " << nItem;
        if (pszTip == nullptr)
            return;
        EXPECT_STREQ(pszTip, TipText(list.m_hWndToolTip, list.m_hWnd));
        CRect rc = ItemRect(c, nItem);
        EXPECT_TRUE(TipAt(list.m_hWndToolTip, CPoint(rc.right + 1, rc.top)));
    };
    dlg.Then([&] {
        c.AddString("first", "tip one");
        c.AddString("second", "");
        c.AddString("third", "tip three", FALSE);
        c.AddString("fourth", "tip four");
        testinput::MouseTo(Elsewhere(dlg));
        c.SendMessage(CB_SHOWDROPDOWN, TRUE);
    });
    dlg.Then([&] { hover(0, 0); }, SETTLE);
    dlg.WaitFor([&] { return list.m_nLastItem == 0; });
    dlg.Then(
        [&] {
            expectTip("tip one", 0);
            // Hide it behind the control's back: a move within the item must not show it again.
            ::SendMessageA(
                list.m_hWndToolTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&list.m_ToolInfo));
            hover(0, 3);
        },
        SETTLE);
    dlg.Then(
        [&] {
            EXPECT_EQ(0, list.m_nLastItem);
            EXPECT_FALSE(TipVisible(list.m_hWndToolTip));
            ::SendMessageA(
                list.m_hWndToolTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&list.m_ToolInfo));
            hover(1, 0);
        },
        SETTLE);
    dlg.WaitFor([&] { return list.m_nLastItem == 1; });
    dlg.Then(
        [&] {
            expectTip(nullptr, 1);
            hover(2, 0);
        },
        SETTLE);
    dlg.WaitFor([&] { return list.m_nLastItem == 2; });
    dlg.Then(
        [&] {
            expectTip(nullptr, 2);
            hover(3, 0);
        },
        SETTLE);
    dlg.WaitFor([&] { return list.m_nLastItem == 3; });
    dlg.Then(
        [&] {
            expectTip("tip four", 3);
            // Leaving the list's client area hides the tip and forgets the item.
            CRect rcList;
            list.GetWindowRect(&rcList);
            testinput::MouseTo(CPoint(rcList.right + 30, rcList.bottom + 30));
        },
        SETTLE);
    dlg.WaitFor([&] { return list.m_nLastItem == -1; });
    dlg.Then(
        [&] {
            EXPECT_FALSE(TipVisible(list.m_hWndToolTip));
            EXPECT_EQ(-1, list.m_nLastItem);
            c.SendMessage(CB_SHOWDROPDOWN, FALSE);
        },
        SETTLE);
    dlg.Run();
}

// A tip that was showing when the list closed leaves its item as the last one, so when the list
// drops again that item shows no tip until another item has been under the cursor.
TEST(ToolTip, LastItemSurvivesTheCloseUp)
{
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDownList;
    CComboBoxExtList& list = c.m_ListBox;
    list.m_bItemToolTip = TRUE;
    auto hover = [&](int nItem, int dy) {
        CRect rc = ItemRect(c, nItem);
        testinput::MouseTo(CPoint(rc.CenterPoint().x, rc.top + 2 + dy));
    };
    dlg.Then([&] {
        c.AddString("first", "tip one");
        c.AddString("second", "tip two");
        testinput::MouseTo(Elsewhere(dlg));
        c.SendMessage(CB_SHOWDROPDOWN, TRUE);
    });
    // Any timer started while the cursor was outside has stopped by now.
    dlg.Then([&] { hover(0, 0); }, TIMER_GONE);
    dlg.WaitFor([&] { return TipVisible(list.m_hWndToolTip); });
    dlg.Then(
        [&] {
            EXPECT_TRUE(TipVisible(list.m_hWndToolTip));
            c.SendMessage(CB_SHOWDROPDOWN, FALSE);
        },
        SETTLE);
    dlg.Then(
        [&] {
            EXPECT_FALSE(TipVisible(list.m_hWndToolTip));
            EXPECT_EQ(0, list.m_nLastItem);
            EXPECT_TRUE(list.m_bToolTipShown) << "close-up hides the tip without clearing the flag";
            c.SendMessage(CB_SHOWDROPDOWN, TRUE);
        },
        TIMER_GONE);
    dlg.Then([&] { hover(0, 1); }, SETTLE);
    dlg.Then(
        [&] {
            EXPECT_FALSE(TipVisible(list.m_hWndToolTip)) << "same item as before the close-up";
            hover(1, 0);
        },
        SETTLE);
    dlg.WaitFor([&] { return list.m_nLastItem == 1; });
    dlg.Then(
        [&] {
            EXPECT_STREQ("tip two", TipText(list.m_hWndToolTip, list.m_hWnd));
            hover(0, 0);
        },
        SETTLE);
    dlg.WaitFor([&] { return list.m_nLastItem == 0; });
    dlg.Then(
        [&] {
            EXPECT_TRUE(TipVisible(list.m_hWndToolTip));
            EXPECT_STREQ("tip one", TipText(list.m_hWndToolTip, list.m_hWnd));
            c.SendMessage(CB_SHOWDROPDOWN, FALSE);
        },
        SETTLE);
    dlg.Run();
}

// Clipped item texts show over the item; a fitting one starts the timer, which after the
// close-up finds the list hidden and forgets the item.
TEST(ToolTip, ClippedItemTextsOfTheList)
{
    const char LONG_ITEM[] = "an item text far too long to fit into the dropped list of this box";
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDownList;
    CComboBoxExtList& list = c.m_ListBox;
    auto hover = [&](int nItem) { testinput::MouseTo(ItemRect(c, nItem).CenterPoint()); };
    dlg.Then([&] {
        c.AddString("short");
        c.AddString(LONG_ITEM);
        testinput::MouseTo(Elsewhere(dlg));
        c.SendMessage(CB_SHOWDROPDOWN, TRUE);
    });
    dlg.Then([&] { hover(1); }, SETTLE);
    dlg.WaitFor([&] { return list.m_nLastItem == 1; });
    dlg.Then(
        [&] {
            ASSERT_GT(TextWidth(list.m_hWnd, LONG_ITEM), ItemRect(c, 1).Width() - 3);
            EXPECT_TRUE(TipVisible(list.m_hWndToolTip));
            EXPECT_STREQ(LONG_ITEM, TipText(list.m_hWndToolTip, list.m_hWnd));
            EXPECT_TRUE(TipAt(list.m_hWndToolTip, ItemRect(c, 1).TopLeft()));
            hover(0);
        },
        SETTLE);
    dlg.WaitFor([&] { return list.m_nLastItem == 0; });
    dlg.Then(
        [&] {
            EXPECT_FALSE(TipVisible(list.m_hWndToolTip));
            EXPECT_EQ(0, list.m_nLastItem);
            c.SendMessage(CB_SHOWDROPDOWN, FALSE);
        },
        SETTLE);
    dlg.Then(
        [&] { EXPECT_EQ(-1, list.m_nLastItem) << "the running timer found the list hidden"; }, TIMER_GONE);
    dlg.Run();
}

namespace
{
// A plain window in front of the combo box, as a message box comes in front of it.
class CCoveringWindow
{
public:
    explicit CCoveringWindow(const CRect& rc)
    {
        // Not a static control: those let the mouse through to what lies behind them.
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "OrdavinCoveringWindow";
        ::RegisterClassA(&wc);
        m_hWnd = ::CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_BORDER | WS_VISIBLE,
            rc.left, rc.top, rc.Width(), rc.Height(), nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~CCoveringWindow() { ::DestroyWindow(m_hWnd); }
    CCoveringWindow(const CCoveringWindow&) = delete;
    CCoveringWindow& operator=(const CCoveringWindow&) = delete;

private:
    HWND m_hWnd;
};
}

// The field's item tip shows while the cursor rests on the field; whatever changes under it
// (another selection by the program or by the keys, a cleared selection, an emptied list, a
// window in front of the field) brings the tip that belongs there, or none.
TEST(ToolTip, FieldTipFollowsWhatIsUnderTheCursor)
{
    struct
    {
        const char* pszCase;
        std::function<void(CComboBoxExt&)> fnChange;
        LPCSTR pszTip;  // NULL: no tip shows
        UINT nWait;
    } cases[] = {
        {"another selection", [](CComboBoxExt& c) { c.SetCurSel(1); }, "Driver two", SETTLE},
        {"selection with the keys",
            [](CComboBoxExt& c) {
                FocusCombo(c);
                testinput::Press(VK_DOWN);
            },
            "Driver two", SETTLE},
        {"selection cleared", [](CComboBoxExt& c) { c.SetCurSel(-1); }, nullptr, SETTLE},
        {"list emptied", [](CComboBoxExt& c) { c.SendMessage(CB_RESETCONTENT); }, nullptr, SETTLE},
        {"list refilled",
            [](CComboBoxExt& c) {
                c.SendMessage(CB_RESETCONTENT);
                c.AddString("other", "Other driver");
            },
            nullptr, SETTLE},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.pszCase);
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.m_wndDropDownList;
        c.m_bEnableToolTip = TRUE;
        c.m_bItemToolTip = TRUE;
        dlg.Then([&] {
            c.AddString("one", "Driver one");
            c.AddString("two", "Driver two");
            c.SetCurSel(0);
            testinput::MouseTo(Elsewhere(dlg));
        });
        dlg.Then([&] { testinput::MouseTo(FieldArea(c).CenterPoint()); }, SETTLE);
        dlg.WaitFor([&] { return TipVisible(c.m_hWndToolTip); });
        dlg.Then(
            [&] {
                ASSERT_TRUE(TipVisible(c.m_hWndToolTip));
                EXPECT_STREQ("Driver one", TipText(c.m_hWndToolTip, c.m_hWnd));
                k.fnChange(c);
            },
            SETTLE);
        dlg.WaitFor([&] { return k.pszTip == nullptr || TipText(c.m_hWndToolTip, c.m_hWnd) == k.pszTip; });
        dlg.Then(
            [&] {
                EXPECT_EQ(k.pszTip != nullptr, TipVisible(c.m_hWndToolTip));
                if (k.pszTip != nullptr)
                {
                    EXPECT_STREQ(k.pszTip, TipText(c.m_hWndToolTip, c.m_hWnd));
                }
            },
            k.nWait);
        dlg.Run();
    }
}

// A window that comes in front of the field takes its tip away, though the cursor rests.
TEST(ToolTip, FieldTipGoesWhenAWindowCoversTheField)
{
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDownList;
    c.m_bEnableToolTip = TRUE;
    c.m_bItemToolTip = TRUE;
    std::unique_ptr<CCoveringWindow> pCover;
    dlg.Then([&] {
        c.AddString("one", "Driver one");
        c.SetCurSel(0);
        testinput::MouseTo(Elsewhere(dlg));
    });
    dlg.Then([&] { testinput::MouseTo(FieldArea(c).CenterPoint()); }, SETTLE);
    dlg.WaitFor([&] { return TipVisible(c.m_hWndToolTip); });
    dlg.Then(
        [&] {
            ASSERT_TRUE(TipVisible(c.m_hWndToolTip));
            CRect rcCover;
            c.GetWindowRect(&rcCover);
            rcCover.InflateRect(20, 20);
            pCover = std::make_unique<CCoveringWindow>(rcCover);
        },
        SETTLE);
    dlg.Then(
        [&] {
            EXPECT_FALSE(TipVisible(c.m_hWndToolTip));
            EXPECT_FALSE(c.m_bToolTipShown);
            pCover.reset();
        },
        TIMER_GONE);
    dlg.Run();
}

// The open list scrolled under the resting cursor by the wheel, PageDown, PageUp or the arrows:
// the item tip goes, and the item under the cursor is decided anew at the next mouse move.
TEST(ToolTip, ListTipGoesWhenTheListScrolls)
{
    struct
    {
        const char* pszCase;
        int nSelFirst;  // the item selected (and so scrolled into view) when the list drops
        std::function<void()> fnScroll;
    } cases[] = {
        {"wheel", 0,
            [] {
                INPUT input = {};
                input.type = INPUT_MOUSE;
                input.mi.dwFlags = MOUSEEVENTF_WHEEL;
                input.mi.mouseData = static_cast<DWORD>(-3 * WHEEL_DELTA);
                ::SendInput(1, &input, sizeof input);
            }},
        {"PageDown", 0, [] { testinput::Press(VK_NEXT); }},
        {"PageUp", 59, [] { testinput::Press(VK_PRIOR); }},
        {"arrows", 0,
            [] {
                for (int i = 0; i < 40; ++i)
                    testinput::Press(VK_DOWN);
            }},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.pszCase);
        CComboTestDialog dlg;
        CComboBoxExt& c = dlg.m_wndDropDownList;
        CComboBoxExtList& list = c.m_ListBox;
        list.m_bItemToolTip = TRUE;
        dlg.Then([&] {
            for (int i = 0; i < 60; ++i)
            {
                CString sText, sTip;
                sText.Format("item %02d", i);
                sTip.Format("tip %02d", i);
                c.AddString(sText, sTip);
            }
            c.SetCurSel(k.nSelFirst);
            testinput::MouseTo(Elsewhere(dlg));
            FocusCombo(c);
            c.SendMessage(CB_SHOWDROPDOWN, TRUE);
        });
        LRESULT nTop = 0;
        dlg.Then(
            [&] {
                nTop = list.SendMessage(LB_GETTOPINDEX);
                testinput::MouseTo(ItemRect(c, static_cast<int>(nTop) + 1).CenterPoint());
            },
            SETTLE);
        dlg.WaitFor([&] { return TipVisible(list.m_hWndToolTip); });
        dlg.Then(
            [&] {
                ASSERT_TRUE(TipVisible(list.m_hWndToolTip));
                CString sTip;
                sTip.Format("tip %02d", static_cast<int>(nTop) + 1);
                EXPECT_STREQ(sTip.GetString(), TipText(list.m_hWndToolTip, list.m_hWnd));
                k.fnScroll();
            },
            SETTLE);
        dlg.WaitFor([&] { return list.SendMessage(LB_GETTOPINDEX) != nTop; });
        dlg.Then(
            [&] {
                EXPECT_NE(nTop, list.SendMessage(LB_GETTOPINDEX)) << "the list scrolled";
                EXPECT_FALSE(TipVisible(list.m_hWndToolTip));
                EXPECT_EQ(-1, list.m_nLastItem);
                c.SendMessage(CB_SHOWDROPDOWN, FALSE);
            },
            SETTLE);
        dlg.Run();
    }
}

// An item far wider than the screen widens the dropped list to the width of the work area of
// the control's monitor, no more, and the list stays inside that work area.
TEST(ToolTip, DroppedListIsNoWiderThanTheWorkArea)
{
    CComboTestDialog dlg;
    CComboBoxExt& c = dlg.m_wndDropDownList;
    c.m_bAdjustDroppedWidth = TRUE;
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    dlg.Then([&] {
        c.AddString("short");
        c.AddString(CString('W', 259));
        ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(c.m_hWnd, MONITOR_DEFAULTTONEAREST), &info));
        ASSERT_GT(TextWidth(c.m_hWnd, CString('W', 259)), info.rcWork.right - info.rcWork.left);
        c.SendMessage(CB_SHOWDROPDOWN, TRUE);
    });
    dlg.Then(
        [&] {
            CRect rcList;
            c.m_ListBox.GetWindowRect(&rcList);
            EXPECT_EQ(info.rcWork.right - info.rcWork.left, c.GetDroppedWidth());
            EXPECT_LE(rcList.Width(), info.rcWork.right - info.rcWork.left);
            EXPECT_GE(rcList.left, info.rcWork.left);
            EXPECT_LE(rcList.right, info.rcWork.right);
            c.SendMessage(CB_SHOWDROPDOWN, FALSE);
        },
        SETTLE);
    dlg.Run();
}
