#pragma once

#include "framework/win/CGdiObject.h"

// A font handle.
class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)

public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT hFont);
    // FALSE when the system makes no such font or the object holds a font already.
    BOOL CreateFontIndirect(const LOGFONTA* lpLogFont);
};
