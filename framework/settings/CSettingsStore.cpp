/*
 * Reads and writes numbers and texts as values of one open registry key. Open takes the root and
 * the access rights from the two flags set at construction, and the handle it leaves in m_hKey
 * serves the reads and writes until Close. The int overloads go through the DWORD ones, and the
 * writes reach the registry through SetValue, which holds the read-only check.
 */
#include "framework/settings/CSettingsStore.h"

#include <vector>

IMPLEMENT_DYNCREATE(CSettingsStore, CObject)

CSettingsStore::CSettingsStore() = default;

CSettingsStore::CSettingsStore(BOOL bAdmin, BOOL bReadOnly) : m_bAdmin(bAdmin), m_bReadOnly(bReadOnly)
{
}

CSettingsStore::~CSettingsStore()
{
    // Not the virtual Close: a derived part is already gone when the base destructor runs.
    if (m_hKey != NULL)
        RegCloseKey(m_hKey);
}

BOOL CSettingsStore::Open(LPCSTR pszPath)
{
    // Closing first means that a failed Open leaves the store closed, not on the previous key.
    Close();
    if (pszPath == NULL)
        return FALSE;
    HKEY hKey = NULL;
    if (RegOpenKeyExA(GetRoot(), pszPath, 0, GetAccess(), &hKey) != ERROR_SUCCESS)
        return FALSE;
    m_hKey = hKey;
    return TRUE;
}

void CSettingsStore::Close()
{
    if (m_hKey == NULL)
        return;
    RegCloseKey(m_hKey);
    // Cleared so that a second Close, or the destructor, does not close the same handle again.
    m_hKey = NULL;
}

BOOL CSettingsStore::SetValue(LPCSTR pszValue, DWORD dwType, const void* pData, DWORD cbData)
{
    if (!CanWrite())
        return FALSE;
    return RegSetValueExA(m_hKey, pszValue, 0, dwType, static_cast<const BYTE*>(pData), cbData) ==
           ERROR_SUCCESS;
}

BOOL CSettingsStore::Write(LPCSTR pszValue, int nValue)
{
    // The cast keeps the bits: -1 is stored as 0xFFFFFFFF, and the int Read turns it back into -1.
    return Write(pszValue, static_cast<DWORD>(nValue));
}

BOOL CSettingsStore::Write(LPCSTR pszValue, DWORD dwValue)
{
    return SetValue(pszValue, REG_DWORD, &dwValue, sizeof(dwValue));
}

BOOL CSettingsStore::Write(LPCSTR pszValue, LPCSTR pszText)
{
    if (pszText == NULL)
        return FALSE;
    // The size includes the terminating NUL, so "abc" is stored as 4 bytes.
    return SetValue(pszValue, REG_SZ, pszText, static_cast<DWORD>(lstrlenA(pszText) + 1));
}

BOOL CSettingsStore::Read(LPCSTR pszValue, int& nValue)
{
    DWORD dwValue = 0;
    if (!Read(pszValue, dwValue))
        return FALSE;
    nValue = static_cast<int>(dwValue);
    return TRUE;
}

BOOL CSettingsStore::Read(LPCSTR pszValue, DWORD& dwValue)
{
    if (m_hKey == NULL)
        return FALSE;
    DWORD dwType = 0;
    DWORD dwData = 0;
    DWORD cbData = sizeof(dwData);
    if (RegQueryValueExA(m_hKey, pszValue, NULL, &dwType, reinterpret_cast<BYTE*>(&dwData), &cbData) !=
        ERROR_SUCCESS)
        return FALSE;
    // The query also succeeds for other types that fit in four bytes, such as the text "abc" with
    // its NUL, so the type must be checked too.
    if (dwType != REG_DWORD || cbData != sizeof(dwData))
        return FALSE;
    dwValue = dwData;
    return TRUE;
}

BOOL CSettingsStore::Read(LPCSTR pszValue, CString& strText)
{
    if (m_hKey == NULL)
        return FALSE;
    // The value may grow between the size query and the read: ask again a few times.
    for (int nTry = 0; nTry < 3; ++nTry)
    {
        DWORD dwType = 0;
        DWORD cbData = 0;
        if (RegQueryValueExA(m_hKey, pszValue, NULL, &dwType, NULL, &cbData) != ERROR_SUCCESS)
            return FALSE;
        if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
            return FALSE;
        // One byte more than the data, so that text stored without its NUL still ends.
        std::vector<char> buffer(cbData + 1, '\0');
        // The size passed leaves out the extra byte, which therefore stays NUL whatever is read.
        DWORD cbRead = cbData;
        LONG lResult = RegQueryValueExA(
            m_hKey, pszValue, NULL, &dwType, reinterpret_cast<BYTE*>(buffer.data()), &cbRead);
        if (lResult == ERROR_MORE_DATA)
            continue;
        if (lResult != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
            return FALSE;
        strText = CString(buffer.data());
        return TRUE;
    }
    return FALSE;
}
