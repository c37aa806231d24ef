/*
 * Keeps a document's name, title, modified flag and views in step while it is loaded, saved and
 * closed. Saving runs from DoFileSave through DoSave, which settles the name, to OnSaveDocument,
 * which writes through a CFile and a CArchive into Serialize. Closing destroys the frames, whose
 * views take themselves off the list, and then deletes the document if m_bAutoDelete is set. The
 * m_bClosing flag keeps the emptied list from starting a second close on the way.
 */
#include "framework/docview/CDocument.h"

#include "framework/core/CException.h"
#include "framework/docview/CArchive.h"
#include "framework/docview/CDocTemplate.h"
#include "framework/docview/CFile.h"
#include "framework/docview/CFileException.h"
#include "framework/docview/CFrameWnd.h"
#include "framework/docview/CView.h"
#include "framework/docview/CWinApp.h"

#include <commdlg.h>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views still attached lose their document; they do not outlive it in a sound program.
    POSITION pos = GetFirstViewPosition();
    // GetNextView moves pos on to the following view and returns the current one.
    while (pos != nullptr)
        GetNextView(pos)->m_pDocument = nullptr;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr)
    {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU)
{
    char szFull[MAX_PATH] = {};
    LPSTR pszFilePart = nullptr;
    // When the full path can't be worked out, the name is kept as it was given. pszFilePart then
    // stays null, and the title falls back on the whole path.
    if (::GetFullPathNameA(lpszPathName, MAX_PATH, szFull, &pszFilePart) == 0)
        lstrcpynA(szFull, lpszPathName, MAX_PATH);
    m_strPathName = szFull;
    char szTitle[MAX_PATH] = {};
    // GetFileTitleA returns zero on success, and its result follows the user's setting for hiding
    // file extensions. Otherwise the part after the last backslash serves as the title.
    if (::GetFileTitleA(szFull, szTitle, MAX_PATH) != 0)
        lstrcpynA(szTitle, pszFilePart != nullptr ? pszFilePart : szFull, MAX_PATH);
    SetTitle(szTitle);
    if (bAddToMRU && AfxGetApp() != nullptr)
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView)
{
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    // A view that is not on the list is left alone, so removing it twice does nothing the second
    // time.
    if (pos == nullptr)
        return;
    m_viewList.RemoveAt(pos);
    // This has to come before OnChangedViewList, which may delete the document. For the same
    // reason nothing may follow that call here.
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

CFrameWnd* CDocument::GetFirstFrame() const
{
    POSITION pos = GetFirstViewPosition();
    return pos != nullptr ? GetNextView(pos)->GetParentFrame() : nullptr;
}

void CDocument::OnChangedViewList()
{
    // The last view gone takes an auto-deleting document with it.
    if (m_viewList.IsEmpty() && m_bAutoDelete && !m_bClosing)
    {
        // The document may have deleted itself in this call, so the return must keep
        // UpdateFrameCounts from touching it.
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr)
    {
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::Serialize(CArchive& ar)
{
}

void CDocument::DeleteContents()
{
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving)
{
    CString strMessage;
    char szCause[512] = {};
    if (e != nullptr && e->GetErrorMessage(szCause, sizeof(szCause)) && szCause[0] != '\0')
        strMessage = szCause;
    else
        strMessage.Format(
            bSaving ? "Failed to save document %s." : "Failed to open document %s.", lpszPathName);
    AfxMessageBox(strMessage, MB_ICONEXCLAMATION);
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName)
{
    CFile file;
    DWORD dwError = 0;
    // The file is opened before DeleteContents, so a file that can't be opened leaves the present
    // content as it was.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &dwError))
    {
        CFileException e(lpszPathName, dwError);
        ReportSaveLoadException(lpszPathName, &e, FALSE);
        return FALSE;
    }
    DeleteContents();
    // The flag stays set while the data is being read, and only a complete load clears it.
    SetModifiedFlag(TRUE);
    try
    {
        // The archive lives inside the try block, so it is destroyed before the handler runs and
        // before the file object goes.
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    }
    catch (CException* e)
    {
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName)
{
    CFile file;
    DWORD dwError = 0;
    // modeCreate empties an existing file as soon as it is opened, so from here on the old content
    // is lost even if Serialize fails.
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, &dwError))
    {
        CFileException e(lpszPathName, dwError);
        ReportSaveLoadException(lpszPathName, &e, TRUE);
        return FALSE;
    }
    try
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = this;
        Serialize(ar);
        // The archive closes before the file because it may still have buffered data to write.
        // Both calls sit in the try block, so an error that shows up only on closing counts as a
        // failed save too.
        ar.Close();
        file.Close();
    }
    catch (CException* e)
    {
        // The handle was opened without delete sharing, so DeleteFileA would fail while it is
        // still open.
        file.Abort();
        // A half-written file is worse than none: the old content is gone anyway.
        ::DeleteFileA(lpszPathName);
        ReportSaveLoadException(lpszPathName, e, TRUE);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Without this flag, the last view leaving the list would call OnCloseDocument again from
    // OnChangedViewList, and the document would be deleted in the middle of the loop.
    m_bClosing = TRUE;
    // Each frame showing the document goes; the views leave the list as their windows die.
    CFrameWnd* pLast = nullptr;
    for (;;)
    {
        CFrameWnd* pFrame = GetFirstFrame();
        // The same frame coming up twice means that destroying it did not remove its view, and the
        // loop would never end. The pointer is compared before it is used because that frame may
        // already be deleted.
        if (pFrame == nullptr || pFrame == pLast || pFrame->GetSafeHwnd() == nullptr)
            break;
        pLast = pFrame;
        pFrame->DestroyWindow();
    }
    m_bClosing = FALSE;
    DeleteContents();
    // This is the last step, and callers must not use an auto-deleting document after
    // OnCloseDocument.
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString strName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CString strPrompt;
    strPrompt.Format("Save changes to %s?", strName.GetString());
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION))
    {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    // Answering No clears the flag, so a later check does not ask again. CFrameWnd::OnClose relies
    // on this: the main frame asks through CanCloseFrame and then once more through
    // SaveAllModified.
    default: SetModifiedFlag(FALSE); return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    return SaveModified();
}

BOOL CDocument::DoFileSave()
{
    // Unchanged since it was read from its file or written to it, the document has nothing to
    // write; writing anyway would replace a file that this program may never have written.
    if (!m_strPathName.IsEmpty() && !IsModified())
        return TRUE;
    DWORD dwAttributes =
        m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(m_strPathName);
    // INVALID_FILE_ATTRIBUTES has every bit set and would pass for read-only, so it is ruled out
    // first. A file that no longer exists is therefore written again under its old name, while a
    // read-only one makes the user choose a name.
    BOOL bReadOnly = dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY);
    if (m_strPathName.IsEmpty() || bReadOnly)
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

// A null or empty name brings up the dialog, which suggests the current path or, for a document
// without one, its title. With bReplace FALSE the data is written but the document keeps its own
// name and title.
BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace)
{
    CString strNewName = lpszPathName != nullptr ? lpszPathName : "";
    if (strNewName.IsEmpty())
    {
        strNewName = m_strPathName;
        if (strNewName.IsEmpty())
        {
            // The title, made a valid file name, is the dialog's suggestion.
            strNewName = m_strTitle;
            CString strClean;
            for (int i = 0; i < strNewName.GetLength(); ++i)
            {
                char ch = strNewName[i];
                // Characters that Windows forbids in file names become underscores: "a/b: c" turns
                // into "a_b_ c".
                strClean += CString("\\/:*?\"<>|").Find(ch) >= 0 ? '_' : ch;
            }
            strNewName = strClean;
        }
        if (!AfxGetApp()->DoPromptFileName(strNewName, "Save As", OFN_OVERWRITEPROMPT, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(strNewName))
        return FALSE;
    if (bReplace)
        SetPathName(strNewName);
    return TRUE;
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

// The document's own handlers go first; what they don't take is offered to the template.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
