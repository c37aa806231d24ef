/*
 * Adds a driver value under the ODBC sources key of one registry root and deletes that value again
 * on destruction.
 */
#include "tests/support/CRegisteredSource.h"

namespace
{
const char SOURCES_KEY[] = "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources";
}

CRegisteredSource::CRegisteredSource(BOOL bSystem, const std::string& strName, const std::string& strDriver)
    : m_hRoot(bSystem ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER), m_strName(strName)
{
    HKEY hKey = nullptr;
    ::RegCreateKeyExA(m_hRoot, SOURCES_KEY, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr);
    ::RegSetValueExA(hKey, strName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(strDriver.c_str()),
        static_cast<DWORD>(strDriver.size() + 1));
    ::RegCloseKey(hKey);
}

CRegisteredSource::~CRegisteredSource()
{
    HKEY hKey = nullptr;
    // Opened rather than created here: a key that has gone in the meantime leaves nothing to
    // delete and is not made anew.
    if (::RegOpenKeyExA(m_hRoot, SOURCES_KEY, 0, KEY_WRITE, &hKey) != ERROR_SUCCESS)
        return;
    ::RegDeleteValueA(hKey, m_strName.c_str());
    ::RegCloseKey(hKey);
}
