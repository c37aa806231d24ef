#include "framework/settings/CRegistryKey.h"

#include <vector>

CRegistryKey::~CRegistryKey()
{
    Close();
}

LONG CRegistryKey::Open(HKEY hParent, LPCSTR pszPath, REGSAM samDesired)
{
    Close();
    HKEY hKey = nullptr;
    LONG lResult = ::RegOpenKeyExA(hParent, pszPath, 0, samDesired, &hKey);
    if (lResult == ERROR_SUCCESS)
        m_hKey = hKey;
    return lResult;
}

LONG CRegistryKey::Create(HKEY hParent, LPCSTR pszPath, REGSAM samDesired)
{
    Close();
    HKEY hKey = nullptr;
    LONG lResult = ::RegCreateKeyExA(
        hParent, pszPath, 0, nullptr, REG_OPTION_NON_VOLATILE, samDesired, nullptr, &hKey, nullptr);
    if (lResult == ERROR_SUCCESS)
        m_hKey = hKey;
    return lResult;
}

void CRegistryKey::Close()
{
    if (m_hKey == nullptr)
        return;
    ::RegCloseKey(m_hKey);
    m_hKey = nullptr;
}

LONG CRegistryKey::QueryDWORD(LPCSTR pszValue, DWORD& dwValue) const
{
    DWORD dwType = 0;
    DWORD dwData = 0;
    DWORD cbData = sizeof(dwData);
    LONG lResult =
        ::RegQueryValueExA(m_hKey, pszValue, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwData), &cbData);
    if (lResult == ERROR_MORE_DATA ||
        (lResult == ERROR_SUCCESS && (dwType != REG_DWORD || cbData != sizeof(dwData))))
        return ERROR_INVALID_DATATYPE;
    if (lResult == ERROR_SUCCESS)
        dwValue = dwData;
    return lResult;
}

LONG CRegistryKey::QueryString(LPCSTR pszValue, CString& strValue, DWORD cbMax) const
{
    // The value may grow between the size query and the read: ask again a few times.
    for (int nTry = 0; nTry < 3; ++nTry)
    {
        DWORD dwType = 0;
        DWORD cbData = 0;
        LONG lResult = ::RegQueryValueExA(m_hKey, pszValue, nullptr, &dwType, nullptr, &cbData);
        if (lResult != ERROR_SUCCESS)
            return lResult;
        if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
            return ERROR_INVALID_DATATYPE;
        // One byte more than the data, so that a text stored without its NUL still ends.
        std::vector<char> buffer(cbData + 1, '\0');
        lResult = ::RegQueryValueExA(
            m_hKey, pszValue, nullptr, &dwType, reinterpret_cast<BYTE*>(buffer.data()), &cbData);
        if (lResult == ERROR_MORE_DATA)
            continue;
        if (lResult != ERROR_SUCCESS)
            return lResult;
        if (cbData > cbMax)
            return ERROR_MORE_DATA;
        if (dwType == REG_SZ)
        {
            strValue = CString(buffer.data());
            return ERROR_SUCCESS;
        }
        if (dwType != REG_EXPAND_SZ)
            return ERROR_INVALID_DATATYPE;
        DWORD cchExpanded = ::ExpandEnvironmentStringsA(buffer.data(), nullptr, 0);
        if (cchExpanded == 0)
            return static_cast<LONG>(::GetLastError());
        std::vector<char> expanded(cchExpanded + 1, '\0');
        ::ExpandEnvironmentStringsA(buffer.data(), expanded.data(), cchExpanded);
        strValue = CString(expanded.data());
        return ERROR_SUCCESS;
    }
    return ERROR_MORE_DATA;
}

BOOL CRegistryKey::HasValue(LPCSTR pszValue) const
{
    return ::RegQueryValueExA(m_hKey, pszValue, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

LONG CRegistryKey::SetDWORD(LPCSTR pszValue, DWORD dwValue)
{
    return ::RegSetValueExA(
        m_hKey, pszValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
}

LONG CRegistryKey::SetString(LPCSTR pszValue, LPCSTR pszText)
{
    return ::RegSetValueExA(m_hKey, pszValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszText),
        static_cast<DWORD>(lstrlenA(pszText) + 1));
}

LONG CRegistryKey::DeleteValue(LPCSTR pszValue)
{
    return ::RegDeleteValueA(m_hKey, pszValue);
}

LONG CRegistryKey::DeleteSubKey(LPCSTR pszSubKey)
{
    return ::RegDeleteKeyA(m_hKey, pszSubKey);
}
