#pragma once

#include "framework/core/CString.h"

#include <windows.h>

// One open registry key, closed with the object, and the one way the framework reads and writes
// its values: a number is a REG_DWORD, a text a REG_SZ or a REG_EXPAND_SZ, and an expandable
// text reads with its variables expanded. Each call returns the registry's error code.
class CRegistryKey
{
public:
    CRegistryKey() = default;
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // An existing key; Create makes it and the keys above it where they are missing.
    LONG Open(HKEY hParent, LPCSTR pszPath, REGSAM samDesired);
    LONG Create(HKEY hParent, LPCSTR pszPath, REGSAM samDesired);
    void Close();
    BOOL IsOpen() const { return m_hKey != nullptr; }
    HKEY GetHandle() const { return m_hKey; }

    // ERROR_FILE_NOT_FOUND for a missing value, ERROR_INVALID_DATATYPE for one of another type.
    LONG QueryDWORD(LPCSTR pszValue, DWORD& dwValue) const;
    // ERROR_MORE_DATA, too, for a text whose stored bytes are more than cbMax, for a reader
    // whose texts have a size of their own.
    LONG QueryString(LPCSTR pszValue, CString& strValue, DWORD cbMax = MAXDWORD) const;
    // Whether the value is stored, in whatever form.
    BOOL HasValue(LPCSTR pszValue) const;

    LONG SetDWORD(LPCSTR pszValue, DWORD dwValue);
    LONG SetString(LPCSTR pszValue, LPCSTR pszText);
    LONG DeleteValue(LPCSTR pszValue);
    LONG DeleteSubKey(LPCSTR pszSubKey);

private:
    HKEY m_hKey = nullptr;
};
