#pragma once

#include "framework/win/CSize.h"

#include <windows.h>

// A position; interchangeable with the POINT the system functions take.
class CPoint : public tagPOINT
{
public:
    CPoint()
    {
        x = 0;
        y = 0;
    }
    CPoint(int nX, int nY)
    {
        x = nX;
        y = nY;
    }
    CPoint(POINT pt)
    {
        x = pt.x;
        y = pt.y;
    }
    // The packed form of mouse messages: x in the low word, y in the high word, both signed.
    explicit CPoint(LPARAM lParam)
    {
        x = static_cast<short>(LOWORD(lParam));
        y = static_cast<short>(HIWORD(lParam));
    }

    void Offset(int nX, int nY)
    {
        x += nX;
        y += nY;
    }
    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CSize operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }
};
