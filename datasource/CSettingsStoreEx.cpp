/*
 * Reads the names and text values of an open registry key by index. Each listing empties its
 * container and hands ForEachIndex a lambda, which gets the name from ReadName and stores the
 * entry, or skips it and lets the loop go on. Open must have succeeded first; if the key cannot
 * give its counts, the container simply stays empty.
 */
#include "datasource/CSettingsStoreEx.h"

#include <string>

IMPLEMENT_DYNCREATE(CSettingsStoreEx, CSettingsStore)

CSettingsStoreEx::CSettingsStoreEx(BOOL bAdmin, BOOL bReadOnly) : CSettingsStore(bAdmin, bReadOnly)
{
}

CSettingsStoreEx::~CSettingsStoreEx() = default;

void CSettingsStoreEx::EnumSubKeys(CStringArray& arrNames)
{
    arrNames.RemoveAll();
    ForEachIndex(Entries::SubKeys, [&](DWORD nIndex) {
        CString strName;
        if (ReadName(Entries::SubKeys, nIndex, strName))
            arrNames.Add(strName);
    });
}

void CSettingsStoreEx::EnumValueNames(CStringArray& arrNames)
{
    arrNames.RemoveAll();
    ForEachIndex(Entries::Values, [&](DWORD nIndex) {
        CString strName;
        if (ReadName(Entries::Values, nIndex, strName))
            arrNames.Add(strName);
    });
}

void CSettingsStoreEx::EnumValues(RegValueMap& mapValues)
{
    mapValues.clear();
    ForEachIndex(Entries::Values, [&](DWORD nIndex) {
        CString strName;
        CString strText;
        // The value is looked up again by the name just read, so a name altered by the code page
        // would fetch another value's text or none; ReadName refuses such a name first.
        if (ReadName(Entries::Values, nIndex, strName) &&
            GetKey().QueryString(strName, strText, BUFFER_SIZE) == ERROR_SUCCESS)
            mapValues[strName] = strText;
    });
}

BOOL CSettingsStoreEx::ReadName(Entries entries, DWORD nIndex, CString& strName) const
{
    WCHAR szName[BUFFER_SIZE] = {};
    // Goes in as the buffer's size with the NUL and comes back as the length without it, so the
    // longest name that fits has 259 characters.
    DWORD cchName = BUFFER_SIZE;
    FILETIME ftLastWrite;
    LONG lResult =
        entries == Entries::SubKeys
            ? RegEnumKeyExW(GetKey().GetHandle(), nIndex, szName, &cchName, NULL, NULL, NULL, &ftLastWrite)
            : RegEnumValueW(GetKey().GetHandle(), nIndex, szName, &cchName, NULL, NULL, NULL, NULL);
    if (lResult != ERROR_SUCCESS)
        return FALSE;
    strName = CString(szName, static_cast<int>(cchName));
    // Converts the narrow name back to wide and compares it with what was read; any character lost
    // on the way makes the two differ.
    return strName.GetWide() == std::wstring(szName, cchName);
}

template <class TRead> void CSettingsStoreEx::ForEachIndex(Entries entries, TRead fnRead) const
{
    DWORD nSubKeys = 0;
    DWORD nValues = 0;
    // Only counts are asked for, so the narrow call loses nothing here.
    if (RegQueryInfoKeyA(GetKey().GetHandle(), NULL, NULL, NULL, &nSubKeys, NULL, NULL, &nValues, NULL, NULL,
            NULL, NULL) != ERROR_SUCCESS)
        return;
    const DWORD nCount = entries == Entries::SubKeys ? nSubKeys : nValues;
    // The count is taken once, so fnRead must not add or delete entries, which would shift the
    // indexes. If the key shrinks meanwhile, ReadName fails for the indexes past its end and they
    // are skipped.
    for (DWORD nIndex = 0; nIndex < nCount; ++nIndex)
        fnRead(nIndex);
}
