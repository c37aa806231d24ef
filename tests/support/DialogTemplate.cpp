/*
 * Walks a dialog resource word by word into a DialogTemplate, first the header and then nItems
 * controls. The lambdas text and dword read at p and move it on, so the order of the calls is the
 * layout of the resource, and values that are not kept still have to be read.
 */
#include "tests/support/DialogTemplate.h"

namespace dlgtest
{
DialogTemplate ReadTemplate(UINT nID)
{
    static const char* const ATOMS[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
    DialogTemplate t = {};
    HRSRC hRes = ::FindResourceA(nullptr, MAKEINTRESOURCEA(nID), MAKEINTRESOURCEA(5));
    const WORD* p =
        hRes != nullptr ? static_cast<const WORD*>(::LockResource(::LoadResource(nullptr, hRes))) : nullptr;
    if (p == nullptr)
        return t;
    auto text = [&p](bool bAtom) {
        std::string str;
        if (*p == 0xFFFF)
        {
            // 0xFFFF announces an ordinal in the next word: 0x85 gives ComboBox where bAtom is
            // set, and #133 where it is not.
            WORD w = p[1];
            p += 2;
            return bAtom && w >= 0x80 && w <= 0x85 ? std::string(ATOMS[w - 0x80]) : "#" + std::to_string(w);
        }
        for (; *p != 0; ++p)
            str += static_cast<char>(*p);
        ++p;
        return str;
    };
    auto dword = [&p] {
        DWORD dw = p[0] | (static_cast<DWORD>(p[1]) << 16);
        p += 2;
        return dw;
    };
    t.dwStyle = dword();
    dword();
    WORD nItems = *p++;
    p += 2;  // x, y
    t.cx = static_cast<short>(*p++);
    t.cy = static_cast<short>(*p++);
    text(false);  // menu
    text(false);  // class
    t.strCaption = text(false);
    if (t.dwStyle & DS_SETFONT)
    {
        t.wPointSize = *p++;
        t.strFont = text(false);
    }
    for (WORD i = 0; i < nItems; ++i)
    {
        // Each item starts on a DWORD boundary: an address ending in 6 is rounded up to 8, one
        // ending in 8 stays.
        p = reinterpret_cast<const WORD*>((reinterpret_cast<UINT_PTR>(p) + 3) & ~static_cast<UINT_PTR>(3));
        TemplateItem item = {};
        item.dwStyle = dword();
        dword();
        item.x = static_cast<short>(*p++);
        item.y = static_cast<short>(*p++);
        item.cx = static_cast<short>(*p++);
        item.cy = static_cast<short>(*p++);
        item.wID = *p++;
        item.strClass = text(true);
        item.strText = text(false);
        WORD cbExtra = *p++;
        p = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(p) + cbExtra);
        t.items.push_back(item);
    }
    return t;
}
}
