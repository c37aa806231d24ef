#include "framework/win/CFont.h"

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

CFont* CFont::FromHandle(HFONT hFont)
{
    return FromHandleAs<CFont>(hFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont)
{
    if (m_hObject != nullptr)
        return FALSE;
    HFONT hFont = ::CreateFontIndirectA(lpLogFont);
    return hFont != nullptr && Attach(hFont);
}
