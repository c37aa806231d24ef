#pragma once

#include "framework/core/CString.h"

#include <vector>

class CCmdUI;

// The most recently used files, newest first, kept in a section of the application's profile
// as entries "File1", "File2", ... and shown in the File menu in place of the first recent-file
// command.
class CRecentFileList
{
public:
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize);

    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_arrNames.size()); }
    const CString& operator[](int nIndex) const { return m_arrNames.at(static_cast<size_t>(nIndex)); }
    // Puts the file first; a name already present (in any case) moves instead of repeating.
    void Add(LPCSTR lpszPathName);
    void Remove(int nIndex);
    void ReadList();
    void WriteList();
    // Replaces the menu items from pCmdUI's position on with one item per file, or restores
    // the single grayed placeholder when the list is empty.
    void UpdateMenu(CCmdUI* pCmdUI);

private:
    CString MenuText(int nIndex) const;
    CString EntryName(int nIndex) const;

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nSize;
    std::vector<CString> m_arrNames;
};
