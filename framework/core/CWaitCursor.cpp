/*
 * Counts nested waits so that the first saves the old cursor and the last to end restores it.
 */
#include "framework/core/CWaitCursor.h"

int CWaitCursor::s_nWaitCount = 0;
HCURSOR CWaitCursor::s_hcurPrevious = nullptr;

CWaitCursor::CWaitCursor()
{
    HCURSOR hcurPrevious = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    if (s_nWaitCount++ == 0)
        s_hcurPrevious = hcurPrevious;
}

CWaitCursor::~CWaitCursor()
{
    // Setting a null cursor would remove the pointer from the screen, so the arrow takes its
    // place.
    if (--s_nWaitCount == 0)
        ::SetCursor(s_hcurPrevious != nullptr ? s_hcurPrevious : ::LoadCursorA(nullptr, IDC_ARROW));
}
