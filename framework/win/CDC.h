#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"
#include "framework/win/CFont.h"
#include "framework/win/CGdiObject.h"
#include "framework/win/CSize.h"

#include <windows.h>

// A device context. Objects made by FromHandle are temporaries that do not own the handle.
class CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)

public:
    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;

    HDC GetSafeHdc() const;
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL DeleteDC();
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
};
