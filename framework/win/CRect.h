/*
 * Adds arithmetic and tests to RECT without adding data, so a pointer to it can go straight to the
 * system functions. Edges are stored as given, and nothing orders them until NormalizeRect is
 * called.
 */
#pragma once

#include "framework/win/CPoint.h"
#include "framework/win/CSize.h"

#include <windows.h>

#include <utility>

// A rectangle; interchangeable with RECT, LPRECT and LPCRECT.
class CRect : public tagRECT
{
public:
    CRect() { SetRectEmpty(); }
    CRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& rc) { CopyRect(&rc); }
    CRect(POINT pt, SIZE size)
    {
        left = pt.x;
        top = pt.y;
        right = pt.x + size.cx;
        bottom = pt.y + size.cy;
    }

    // Right and bottom are exclusive, so 10 to 110 is 100 wide; swapped edges give a negative
    // width.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half: edges 1 and 4 give 2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Empty means no area, so 5, 5, 5, 9 is empty but not null.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The left and top edges count as inside, the right and bottom ones do not.
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }
    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT lpSrc) { ::CopyRect(this, lpSrc); }
    void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
    void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
    void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
    // Needed before PtInRect when the edges may be swapped, as with a rectangle dragged up or
    // left.
    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    bool operator==(const RECT& rc) const { return ::EqualRect(this, &rc) != FALSE; }
    bool operator!=(const RECT& rc) const { return !(*this == rc); }
};
