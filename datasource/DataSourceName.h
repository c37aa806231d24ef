#pragma once

#include "framework/core/CString.h"

#include <sql.h>

#include <cstring>
#include <string>

// Characters that ODBC does not allow in a data source name. Pasted into "DSN=" + name + ";"
// any of them could end the name and start keywords of its own ("Sales;UID=root"), so a name
// holding one is never used as a name.
const char DSN_INVALID_CHARS[] = "[]{}(),;?*=!@\\";
// ODBC's longest data source name, in characters: the driver manager takes a longer one for no
// name and reports a syntax error in the connection string.
const int DSN_MAX_LENGTH = SQL_MAX_DSN_LENGTH;

inline BOOL HasInvalidDSNChars(const CString& strName)
{
    return std::strpbrk(strName, DSN_INVALID_CHARS) != nullptr;
}

inline BOOL IsShortEnoughDSNName(const CString& strName)
{
    // A character takes at least one byte of the code page.
    return strName.GetLength() <= DSN_MAX_LENGTH ||
           strName.GetWide().size() <= static_cast<size_t>(DSN_MAX_LENGTH);
}

inline BOOL IsValidDSNName(const CString& strName)
{
    return !HasInvalidDSNChars(strName) && IsShortEnoughDSNName(strName);
}

// A name the program connects with: a valid one that is not blank. Given "DSN=;" the driver
// manager connects to its Default or its first source in place of the name, one nobody chose.
inline BOOL IsUsableDSNName(const CString& strName)
{
    return IsValidDSNName(strName) && strName.Str().find_first_not_of(" \t") != std::string::npos;
}
