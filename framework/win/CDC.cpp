#include "framework/win/CDC.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::~CDC()
{
    // A derived class that must release its handle another way detaches it in its own destructor,
    // as CClientDC does; DeleteDC then finds NULL and does nothing.
    DeleteDC();
}

CDC::CDCMap& CDC::DCMap()
{
    return CDCMap::ForThisThread();
}

BOOL CDC::Attach(HDC hDC)
{
    return DCMap().Attach(this, hDC);
}

HDC CDC::Detach()
{
    return DCMap().Detach(this);
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Detached first, so the map does not keep an entry for a deleted handle.
    return ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC)
{
    return DCMap().FromHandle<CDC>(hDC);
}

void CDC::DeleteTempMap()
{
    DCMap().DeleteTemp();
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    if (pFont == nullptr)
        return nullptr;
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont->m_hObject)));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    return ::SelectObject(m_hDC, hObject);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const
{
    // Stays 0 by 0 if measuring fails.
    SIZE size = {};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICA lpMetrics) const
{
    return ::GetTextMetricsA(m_hDC, lpMetrics);
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return ::SetTextColor(m_hDC, crColor);
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return ::SetBkColor(m_hDC, crColor);
}

int CDC::SetBkMode(int nBkMode)
{
    return ::SetBkMode(m_hDC, nBkMode);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextA(m_hDC, str.GetString(), str.GetLength(), lpRect, nFormat);
}

BOOL CDC::MoveTo(int x, int y)
{
    return ::MoveToEx(m_hDC, x, y, nullptr);
}

BOOL CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}
