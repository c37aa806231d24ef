#pragma once

#include <windows.h>
#include <commctrl.h>

// The combo box and its drop-down list each show their tips through a tracking tool-tip window
// of their own that they place themselves; these are the few calls both make on such a window.

// Both hide their tip from this timer once the cursor has left.
const UINT_PTR TIMER_HIDETIP = 1;
const UINT TIMER_HIDETIP_MS = 80;

// One tick of the hide-tip timer nIDEvent of hWnd: while the cursor is inside rcArea (client
// coordinates) and on hWnd itself, nothing happens; once it is outside, or another window (a
// message box, say) has come in front of hWnd there, the timer is killed and TRUE returned, for
// the caller to hide its tip.
BOOL StopHideTipTimerOnceLeft(HWND hWnd, UINT_PTR nIDEvent, const RECT& rcArea);

// Whether the cursor at ptScreen is on hWnd or a child of it, and no other window is in front of
// it there. The tips themselves let the mouse through (TTF_TRANSPARENT).
BOOL IsWindowUnderCursor(HWND hWnd, POINT ptScreen);

// Creates a top-most tool-tip window without owner and adds one tracking tool for hWndTool,
// described in ti. Returns NULL (and adds no tool) when the window cannot be made.
HWND CreateTrackingToolTip(HWND hWndTool, TOOLINFO& ti);

// A tip window has no owner, so nothing else ever takes it away. Leaves hWndToolTip NULL.
void DestroyTrackingToolTip(HWND& hWndToolTip);

// Sets the tip's text, moves it to the screen position (x, y) and shows it.
void ShowTrackingToolTip(HWND hWndToolTip, TOOLINFO& ti, LPCSTR lpszText, int x, int y);

void HideTrackingToolTip(HWND hWndToolTip, TOOLINFO& ti);

// The pixel width of the text in the font the window draws with.
int TextWidthInWindowFont(HWND hWnd, LPCSTR lpszText);
