/*
 * Feeds keys and mouse actions to the system through SendInput. Chord, Press and Type come down to
 * Key, and Click goes through MouseTo first.
 */
#include "tests/support/SystemInput.h"

namespace testinput
{
void Key(WORD wVk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = wVk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(wVk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof input);
}

void Press(WORD wVk, int nTimes)
{
    for (int i = 0; i < nTimes; ++i)
    {
        Key(wVk, false);
        Key(wVk, true);
    }
}

void Chord(WORD wModifier, WORD wVk)
{
    if (wModifier != 0)
        Key(wModifier, false);
    Press(wVk);
    if (wModifier != 0)
        Key(wModifier, true);
}

void Type(LPCSTR lpszText)
{
    for (LPCSTR p = lpszText; *p != '\0'; ++p)
    {
        SHORT nScan = ::VkKeyScanA(*p);
        // The low byte is the key and bit 0 of the high byte is Shift: 0x0141 becomes Shift with
        // key 0x41.
        Chord((HIBYTE(nScan) & 1) != 0 ? VK_SHIFT : 0, LOBYTE(nScan));
    }
}

void MouseTo(POINT ptScreen)
{
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    // dx and dy stay 0, so this adds a move event without leaving the point just set.
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof input);
}

void Click(HWND hWnd)
{
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    MouseTo({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}
}
