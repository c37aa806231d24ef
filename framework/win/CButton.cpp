/*
 * Reads and sets a button's check state by sending messages to its window.
 */
#include "framework/win/CButton.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

int CButton::GetCheck() const
{
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int nCheck)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}
