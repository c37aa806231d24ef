#pragma once

// Real input through the system's input queue, as a user's keyboard and mouse give it: it goes
// to whatever window has the focus or lies under the cursor, so tests that use it take the
// ctest lock wine_desktop_input.
#include <windows.h>

namespace testinput
{
void Key(WORD wVk, bool bUp);
// Down and up, nTimes over.
void Press(WORD wVk, int nTimes = 1);
// wVk pressed while wModifier (VK_CONTROL, VK_MENU, ...; 0 for none) is held.
void Chord(WORD wModifier, WORD wVk);
// Each character with the keys of the current layout, Shift included where it needs it.
void Type(LPCSTR lpszText);
// Puts the cursor there and reports a move, so that the window below sees the mouse arrive.
void MouseTo(POINT ptScreen);
// A left click in the middle of the window.
void Click(HWND hWnd);
}
