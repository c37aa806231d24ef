#pragma once

#include "framework/win/CWnd.h"

class CDocument;
class CFrameWnd;
struct CPrintInfo;

// A window showing a document inside a frame. Commands reach the view first, then its document.
class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate();
    // The default repaints the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    // Printing, in the order a job calls them.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // The print dialog (or, for a direct job, the default printer); FALSE cancels the job.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo);

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CDocument* m_pDocument = nullptr;

protected:
    CView() = default;

    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    void OnFilePrint();
    void OnFilePrintPreview();

    DECLARE_MESSAGE_MAP()

private:
    void PrintPages(CDC* pDC, CPrintInfo* pInfo);
};
