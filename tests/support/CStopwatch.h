#pragma once

#include <windows.h>

// How long something took, for a test that bounds it ("given up within 20 s"). A test that
// waits for something to happen waits for the condition itself instead (PumpUntil, WaitFor).
class CStopwatch
{
public:
    CStopwatch();
    void Restart();
    // Milliseconds since construction or the last Restart.
    DWORD Elapsed() const;

private:
    DWORD m_dwStart;
};
