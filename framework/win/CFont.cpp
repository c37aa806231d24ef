/*
 * Gets the CFont for a handle from the calling thread's GDI object map.
 */
#include "framework/win/CFont.h"

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

CFont* CFont::FromHandle(HFONT hFont)
{
    return FromHandleAs<CFont>(hFont);
}
