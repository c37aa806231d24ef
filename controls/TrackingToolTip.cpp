/*
 * Wraps the comctl32 messages that drive a tool tip whose place and moment the caller decides. The
 * caller keeps the window handle and the TOOLINFO filled at creation and hands both to the show
 * and hide calls, because the control finds its tool by the hwnd and uId in that structure. The
 * timer and width helpers need no tip window and work on the tool's own window.
 */
#include "controls/TrackingToolTip.h"

HWND CreateTrackingToolTip(HWND hWndTool, TOOLINFO& ti)
{
    HWND hWndToolTip =
        ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    if (hWndToolTip == nullptr)
        return nullptr;

    // Written only once the window exists, so a failed creation leaves the caller's structure as
    // it was.
    ti = TOOLINFO{};
    // The layout without the trailing reserved pointer, which every comctl32 version accepts.
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.uFlags = TTF_TRACK | TTF_TRANSPARENT;
    ti.hwnd = hWndTool;
    ti.uId = 0;
    ::SendMessageA(hWndToolTip, TTM_SETMAXTIPWIDTH, 0, 0x7FFF);
    ::SendMessageA(hWndToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    return hWndToolTip;
}

void DestroyTrackingToolTip(HWND& hWndToolTip)
{
    if (hWndToolTip != nullptr && ::IsWindow(hWndToolTip))
        ::DestroyWindow(hWndToolTip);
    hWndToolTip = nullptr;
}

// The text is replaced before activation, so the tip does not come up with the previous item's
// text. The position travels as two 16-bit halves: an x of -5, on a monitor left of the primary
// one, is sent as 0xFFFB.
void ShowTrackingToolTip(HWND hWndToolTip, TOOLINFO& ti, LPCSTR lpszText, int x, int y)
{
    if (hWndToolTip == nullptr)
        return;
    ti.lpszText = const_cast<LPSTR>(lpszText);
    ::SendMessageA(hWndToolTip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
    // The tip window keeps its own copy; the caller's text may go away now.
    ti.lpszText = nullptr;
    ::SendMessageA(hWndToolTip, TTM_TRACKPOSITION, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    ::SendMessageA(hWndToolTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
}

void HideTrackingToolTip(HWND hWndToolTip, TOOLINFO& ti)
{
    if (hWndToolTip == nullptr)
        return;
    ::SendMessageA(hWndToolTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
}

BOOL StopHideTipTimerOnceLeft(HWND hWnd, UINT_PTR nIDEvent, const RECT& rcArea)
{
    POINT ptCursor = {};
    ::GetCursorPos(&ptCursor);
    // Needs screen coordinates, so it runs before ScreenToClient overwrites the point.
    BOOL bOnWindow = IsWindowUnderCursor(hWnd, ptCursor);
    ::ScreenToClient(hWnd, &ptCursor);
    // PtInRect leaves out the right and bottom edges, and an empty rcArea holds no point, so
    // passing one stops the timer at this tick.
    if (bOnWindow && ::PtInRect(&rcArea, ptCursor))
        return FALSE;
    ::KillTimer(hWnd, nIDEvent);
    return TRUE;
}

BOOL IsWindowUnderCursor(HWND hWnd, POINT ptScreen)
{
    HWND hWndAt = ::WindowFromPoint(ptScreen);
    return hWndAt != nullptr && (hWndAt == hWnd || ::IsChild(hWnd, hWndAt));
}

int TextWidthInWindowFont(HWND hWnd, LPCSTR lpszText)
{
    HDC hDC = ::GetDC(hWnd);
    if (hDC == nullptr)
        return 0;
    HGDIOBJ hFont = reinterpret_cast<HGDIOBJ>(::SendMessageA(hWnd, WM_GETFONT, 0, 0));
    // A fresh DC carries the system font, which is also what a null WM_GETFONT answer means, so
    // only a real font has to be selected.
    HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(hDC, lpszText, lstrlenA(lpszText), &size);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(hWnd, hDC);
    return size.cx;
}
