#pragma once

// A dialog template resource of the program's own as the resource compiler wrote it, to compare
// a running dialog with what it was built from.
#include <windows.h>

#include <string>
#include <vector>

namespace dlgtest
{
struct TemplateItem
{
    DWORD dwStyle;
    short x, y, cx, cy;
    WORD wID;
    std::string strClass, strText;
};

struct DialogTemplate
{
    DWORD dwStyle;
    short cx, cy;
    std::string strCaption, strFont;
    WORD wPointSize;
    std::vector<TemplateItem> items;
};

// Reads the program's own dialog template resource, a plain DLGTEMPLATE; empty when there is none.
DialogTemplate ReadTemplate(UINT nID);
}
