#pragma once

#include "framework/core/CString.h"

#include <cstring>

// Characters that ODBC does not allow in a data source name. Pasted into "DSN=" + name + ";"
// any of them could end the name and start keywords of its own ("Sales;UID=root"), so a name
// holding one is never used as a name.
const char DSN_INVALID_CHARS[] = "[]{}(),;?*=!@\\";

inline BOOL IsValidDSNName(const CString& strName)
{
    return std::strpbrk(strName, DSN_INVALID_CHARS) == nullptr;
}
