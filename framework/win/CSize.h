#pragma once

#include <windows.h>

// A width and a height; interchangeable with the SIZE the system functions take.
class CSize : public tagSIZE
{
public:
    CSize()
    {
        cx = 0;
        cy = 0;
    }
    CSize(int nWidth, int nHeight)
    {
        cx = nWidth;
        cy = nHeight;
    }
    CSize(SIZE size)
    {
        cx = size.cx;
        cy = size.cy;
    }

    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const { return !(*this == size); }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
};
