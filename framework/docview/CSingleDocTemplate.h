#pragma once

#include "framework/docview/CDocTemplate.h"

// The template of a single-document application: one document, one frame, one view, reused
// for every new or opened document.
class CSingleDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CSingleDocTemplate)

public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
        const CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

protected:
    CDocument* m_pOnlyDoc = nullptr;

private:
    CDocument* MakeFirstDocument(LPCSTR lpszPathName, BOOL bMakeVisible);
    CDocument* ReuseDocument(LPCSTR lpszPathName, BOOL bMakeVisible);
};
