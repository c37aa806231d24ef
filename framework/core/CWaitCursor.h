#pragma once

#include <windows.h>

// Shows the hourglass from construction to destruction. Nested waits share one count, and
// windows ask IsWaiting() when the cursor is set again so a mouse move does not undo it.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    static bool IsWaiting() { return s_nWaitCount > 0; }

private:
    static int s_nWaitCount;
    static HCURSOR s_hcurPrevious;
};
