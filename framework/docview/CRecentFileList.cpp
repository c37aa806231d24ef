/*
 * Keeps a short list of recent files in memory, moves it to and from the application's profile,
 * and shows it as numbered menu items. ReadList fills the list, Add and Remove change it in memory
 * only, and WriteList stores it, so a change outlasts the run only once WriteList is called.
 * Profile entries and menu digits count from 1, while list indexes and command ids start at their
 * base.
 */
#include "framework/docview/CRecentFileList.h"

#include "framework/docview/CWinApp.h"
#include "framework/win/CCmdUI.h"

CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(nSize)
{
}

void CRecentFileList::Add(LPCSTR lpszPathName)
{
    CString strName(lpszPathName);
    for (size_t i = 0; i < m_arrNames.size(); ++i)
    {
        if (m_arrNames[i].CompareNoCase(strName) == 0)
        {
            m_arrNames.erase(m_arrNames.begin() + static_cast<ptrdiff_t>(i));
            break;
        }
    }
    // With a limit of 4 and A, B, C, D held, adding c gives c, A, B, D, while adding E gives E, A,
    // B, C and drops D.
    m_arrNames.insert(m_arrNames.begin(), strName);
    if (static_cast<int>(m_arrNames.size()) > m_nSize)
        m_arrNames.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_arrNames.erase(m_arrNames.begin() + nIndex);
}

CString CRecentFileList::EntryName(int nIndex) const
{
    CString strEntry;
    strEntry.Format(m_strEntryFormat, nIndex + 1);
    return strEntry;
}

void CRecentFileList::ReadList()
{
    m_arrNames.clear();
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < m_nSize; ++i)
    {
        // Empty entries are skipped and later ones close up, so an index here can differ from the
        // number in the profile.
        CString strName = pApp->GetProfileString(m_strSectionName, EntryName(i), nullptr);
        if (!strName.IsEmpty())
            m_arrNames.push_back(strName);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < m_nSize; ++i)
    {
        // Slots past the end are written as null, so that a list that has shrunk leaves no old
        // names for the next ReadList.
        if (i < GetCount())
            pApp->WriteProfileString(m_strSectionName, EntryName(i), m_arrNames[static_cast<size_t>(i)]);
        else
            pApp->WriteProfileString(m_strSectionName, EntryName(i), nullptr);
    }
}

CString CRecentFileList::MenuText(int nIndex) const
{
    CString strName = m_arrNames[static_cast<size_t>(nIndex)];
    // An ampersand in a file name is shown, not taken for a mnemonic.
    CString strEscaped;
    for (int i = 0; i < strName.GetLength(); ++i)
    {
        if (strName[i] == '&')
            strEscaped += '&';
        strEscaped += strName[i];
    }
    CString strText;
    strText.Format("&%d %s", nIndex + 1, strEscaped.GetString());
    return strText;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    HMENU hMenu = pCmdUI->m_hMenu;
    if (hMenu == nullptr)
    {
        pCmdUI->Enable(GetCount() > 0);
        return;
    }
    // Clears the whole id range an earlier call may have filled. The insert position below stays
    // right only if the first of these items stands at pCmdUI's position.
    for (int i = 0; i < m_nSize; ++i)
        ::DeleteMenu(hMenu, m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
    if (GetCount() == 0)
    {
        ::InsertMenuA(
            hMenu, pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart, "Recent File");
        pCmdUI->m_bEnableChanged = TRUE;
        pCmdUI->m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hMenu));
        return;
    }
    for (int i = 0; i < GetCount(); ++i)
        ::InsertMenuA(hMenu, pCmdUI->m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
            m_nStart + static_cast<UINT>(i), MenuText(i));
    // The caller's walk over the menu goes on after the inserted items.
    pCmdUI->m_nIndex += static_cast<UINT>(GetCount() - 1);
    pCmdUI->m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hMenu));
    pCmdUI->m_bEnableChanged = TRUE;
}
