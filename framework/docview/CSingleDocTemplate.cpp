#include "framework/docview/CSingleDocTemplate.h"

#include "framework/docview/CDocument.h"
#include "framework/docview/CFrameWnd.h"
#include "framework/docview/CWinApp.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
    const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // A document still open when the application ends goes with its template.
    delete m_pOnlyDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // The position is the document pointer itself, so null serves both for no document and for the
    // end of the walk; GetNextDoc casts it back and clears it after one step.
    return reinterpret_cast<POSITION>(m_pOnlyDoc);
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = reinterpret_cast<CDocument*>(rPos);
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    // A missing or empty name in the template's strings falls back to a fixed title.
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
        strDocName = "Untitled";
    pDocument->SetTitle(strDocName);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    if (m_pOnlyDoc != nullptr)
        return ReuseDocument(lpszPathName, bMakeVisible);
    return MakeFirstDocument(lpszPathName, bMakeVisible);
}

CDocument* CSingleDocTemplate::ReuseDocument(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = m_pOnlyDoc;
    if (!pDocument->SaveModified())
        return nullptr;
    CFrameWnd* pFrame = pDocument->GetFirstFrame();
    if (lpszPathName == nullptr)
    {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument())
            return nullptr;
    }
    else
    {
        BOOL bWasModified = pDocument->IsModified();
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName))
        {
            // An open that failed before it touched the contents (the file could not be opened)
            // leaves the document as it was; one that failed while reading them left it marked
            // modified, and what is left of it becomes a new document.
            if (!pDocument->IsModified())
            {
                pDocument->SetModifiedFlag(bWasModified);
                return nullptr;
            }
            SetDefaultTitle(pDocument);
            pDocument->OnNewDocument();
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    if (pFrame != nullptr)
        InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

CDocument* CSingleDocTemplate::MakeFirstDocument(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == nullptr)
    {
        AfxMessageBox("Failed to create empty document.", MB_ICONERROR);
        return nullptr;
    }
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    // The frame's failure must not take the document with it; it is deleted here instead.
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    // The flag is put back before the result is tested, so that a failed load further down, which
    // destroys the frame, finds the document with its own setting again.
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr)
    {
        AfxMessageBox("Failed to create empty document.", MB_ICONERROR);
        delete pDocument;
        return nullptr;
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp->m_pMainWnd == nullptr)
        pApp->m_pMainWnd = pFrame;
    if (lpszPathName == nullptr)
    {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument())
        {
            // No delete here, unlike above: with its flag restored, the document is left to go
            // with its frame.
            pFrame->DestroyWindow();
            return nullptr;
        }
    }
    else
    {
        if (!pDocument->OnOpenDocument(lpszPathName))
        {
            pFrame->DestroyWindow();
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    // Comes last, once the contents are loaded, so that the view's first update finds a filled
    // document.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
