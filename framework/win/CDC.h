#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"
#include "framework/win/CFont.h"
#include "framework/win/CGdiObject.h"
#include "framework/win/CHandleMap.h"
#include "framework/win/CSize.h"

#include <windows.h>

// A device context; a permanent object owns its handle and deletes it with itself.
class CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)

public:
    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;

    operator HDC() const { return m_hDC; }
    // Refused (FALSE) for a NULL handle, an object that holds one already and a handle another
    // object holds.
    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL DeleteDC();
    // The object that holds the handle, or a temporary one that does not own it; freed by
    // DeleteTempMap (at idle).
    static CDC* FromHandle(HDC hDC);
    static void DeleteTempMap();

    // Each returns the object selected before, as a temporary; NULL on failure.
    CGdiObject* SelectObject(CGdiObject* pObject);
    CFont* SelectObject(CFont* pFont);
    HGDIOBJ SelectObject(HGDIOBJ hObject);

    CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    BOOL GetTextMetrics(LPTEXTMETRICA lpMetrics) const;
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF SetBkColor(COLORREF crColor);
    int SetBkMode(int nBkMode);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    BOOL MoveTo(int x, int y);
    BOOL LineTo(int x, int y);

private:
    using CDCMap = CHandleMap<HDC, CDC, &CDC::m_hDC>;
    // The calling thread's.
    static CDCMap& DCMap();
};
