#include "tests/support/CStopwatch.h"

CStopwatch::CStopwatch() : m_dwStart(::GetTickCount())
{
}

void CStopwatch::Restart()
{
    m_dwStart = ::GetTickCount();
}

DWORD CStopwatch::Elapsed() const
{
    // Unsigned, so that it stays right across the counter's wrap after 49.7 days.
    return ::GetTickCount() - m_dwStart;
}
