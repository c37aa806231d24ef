/*
 * Reads the names, or the names and texts, found under the registry key held in m_hKey, which must
 * be open by then. Each listing empties its container and passes ForEachIndex a lambda that reads
 * one entry.
 */
#include "datasource/CSettingsStoreEx.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CSettingsStoreEx, CSettingsStore)

CSettingsStoreEx::CSettingsStoreEx(BOOL bAdmin, BOOL bReadOnly) : CSettingsStore(bAdmin, bReadOnly)
{
}

CSettingsStoreEx::~CSettingsStoreEx() = default;

void CSettingsStoreEx::EnumSubKeys(CStringArray& arrNames)
{
    arrNames.RemoveAll();
    ForEachIndex(Entries::SubKeys, [&](DWORD nIndex) {
        char szName[BUFFER_SIZE] = {};
        // Set anew for each entry, because the call overwrites it with the length found. The size
        // going in counts the closing NUL, so 259 characters fit.
        DWORD cchName = BUFFER_SIZE;
        FILETIME ftLastWrite;
        if (RegEnumKeyExA(m_hKey, nIndex, szName, &cchName, NULL, NULL, NULL, &ftLastWrite) == ERROR_SUCCESS)
            arrNames.Add(CString(szName));
    });
}

void CSettingsStoreEx::EnumValueNames(CStringArray& arrNames)
{
    arrNames.RemoveAll();
    ForEachIndex(Entries::Values, [&](DWORD nIndex) {
        char szName[BUFFER_SIZE] = {};
        DWORD cchName = BUFFER_SIZE;
        if (RegEnumValueA(m_hKey, nIndex, szName, &cchName, NULL, NULL, NULL, NULL) == ERROR_SUCCESS)
            arrNames.Add(CString(szName));
    });
}

void CSettingsStoreEx::EnumValues(RegValueMap& mapValues)
{
    mapValues.clear();
    ForEachIndex(Entries::Values, [&](DWORD nIndex) {
        char szName[BUFFER_SIZE] = {};
        BYTE data[BUFFER_SIZE] = {};
        DWORD cchName = BUFFER_SIZE;
        DWORD cbData = BUFFER_SIZE;
        if (RegEnumValueA(m_hKey, nIndex, szName, &cchName, NULL, NULL, data, &cbData) != ERROR_SUCCESS)
            return;
        // Whatever the value's type, its text is its bytes up to the first NUL.
        const char* pchData = reinterpret_cast<const char*>(data);
        // Registry data need not end in a NUL, so the search stops at the bytes received. A DWORD
        // of 65 is stored as 41 00 00 00 and gives "A".
        const DWORD cbLimit = cbData < BUFFER_SIZE ? cbData : BUFFER_SIZE;
        mapValues[CString(szName)] = CString(pchData, static_cast<int>(strnlen(pchData, cbLimit)));
    });
}

template <class TRead> void CSettingsStoreEx::ForEachIndex(Entries entries, TRead fnRead) const
{
    DWORD nSubKeys = 0;
    DWORD nValues = 0;
    // On failure no entry is read, and the container stays empty. The count is taken once; if
    // entries vanish during the loop, the reads past the end fail and are skipped.
    if (RegQueryInfoKeyA(m_hKey, NULL, NULL, NULL, &nSubKeys, NULL, NULL, &nValues, NULL, NULL, NULL, NULL) !=
        ERROR_SUCCESS)
        return;
    const DWORD nCount = entries == Entries::SubKeys ? nSubKeys : nValues;
    for (DWORD nIndex = 0; nIndex < nCount; ++nIndex)
        fnRead(nIndex);
}
