#include "framework/settings/CSettingsStore.h"

IMPLEMENT_DYNCREATE(CSettingsStore, CObject)

CSettingsStore::CSettingsStore() = default;

CSettingsStore::CSettingsStore(BOOL bAdmin, BOOL bReadOnly) : m_bAdmin(bAdmin), m_bReadOnly(bReadOnly)
{
}

CSettingsStore::~CSettingsStore() = default;

BOOL CSettingsStore::Open(LPCSTR pszPath)
{
    Close();
    if (pszPath == NULL)
        return FALSE;
    return m_key.Open(GetRoot(), pszPath, GetAccess()) == ERROR_SUCCESS;
}

void CSettingsStore::Close()
{
    m_key.Close();
}

BOOL CSettingsStore::Write(LPCSTR pszValue, int nValue)
{
    // The cast keeps the bits: -1 is stored as 0xFFFFFFFF, and the int Read turns it back into -1.
    return Write(pszValue, static_cast<DWORD>(nValue));
}

BOOL CSettingsStore::Write(LPCSTR pszValue, DWORD dwValue)
{
    return CanWrite() && m_key.SetDWORD(pszValue, dwValue) == ERROR_SUCCESS;
}

BOOL CSettingsStore::Write(LPCSTR pszValue, LPCSTR pszText)
{
    return pszText != NULL && CanWrite() && m_key.SetString(pszValue, pszText) == ERROR_SUCCESS;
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
    return m_key.IsOpen() && m_key.QueryDWORD(pszValue, dwValue) == ERROR_SUCCESS;
}

BOOL CSettingsStore::Read(LPCSTR pszValue, CString& strText)
{
    return m_key.IsOpen() && m_key.QueryString(pszValue, strText) == ERROR_SUCCESS;
}
