/*
 * Makes the objects behind one open document and reads the texts that describe its type.
 * CreateNewDocument creates and links the document, CreateNewFrame then builds a frame that makes
 * its own view from the passed context, and InitialUpdateFrame comes last, once both exist.
 * Keeping the list of documents is left to derived classes; saving and closing walk it through
 * GetFirstDocPosition and GetNextDoc.
 */
#include "framework/docview/CDocTemplate.h"

#include "framework/docview/CCreateContext.h"
#include "framework/docview/CDocument.h"
#include "framework/docview/CFrameWnd.h"
#include "framework/docview/CWinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
    const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // An empty string counts as not loaded yet, so a failed load is tried again on the next call.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

// Skips index line feeds, then takes the text up to the next one or the end. With "A\nB\nC" and
// index 1, nStart becomes 2 and nEnd 3, which gives "B". A field that is present but empty still
// returns TRUE; FALSE means the string has too few fields.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    int nStart = 0;
    for (int i = 0; i < index; ++i)
    {
        int nFeed = m_strDocStrings.Find('\n', nStart);
        if (nFeed < 0)
        {
            rString.Empty();
            return FALSE;
        }
        nStart = nFeed + 1;
    }
    int nEnd = m_strDocStrings.Find('\n', nStart);
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CDocument* pDocument = static_cast<CDocument*>(m_pDocClass->CreateObject());
    if (pDocument == nullptr)
        return nullptr;
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // The context lives on the stack, which suffices because the view is made inside LoadFrame,
    // before it returns.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (m_pFrameClass == nullptr)
        return nullptr;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (pFrame == nullptr)
        return nullptr;
    // A frame that fails to load has deleted itself with its window's last message.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr)
    {
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr)
    {
        // pos moves on before the document closes, since an auto-deleting document is gone after
        // OnCloseDocument.
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
    }
}
