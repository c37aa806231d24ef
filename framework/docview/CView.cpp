#include "framework/docview/CView.h"

#include "framework/docview/AfxMsgIds.h"
#include "framework/docview/AfxRes.h"
#include "framework/docview/CCreateContext.h"
#include "framework/docview/CDocument.h"
#include "framework/docview/CFrameWnd.h"
#include "framework/docview/CPreviewWnd.h"
#include "framework/docview/CPrintInfo.h"
#include "framework/docview/CWinApp.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.style |= WS_CHILD | WS_VISIBLE;
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    // A result of -1 makes the window's creation fail, so the view joins the document only after
    // the base class has succeeded.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::PostNcDestroy()
{
    // Views are made on the heap by their frame and go with their window.
    delete this;
}

CFrameWnd* CView::GetParentFrame() const
{
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pWnd);
    }
    return nullptr;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate && pActivateView == this)
        SetFocus();
}

void CView::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    OnPrepareDC(CDC::FromHandle(hDC));
    OnDraw(CDC::FromHandle(hDC));
    ::EndPaint(m_hWnd, &ps);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view's own handlers come first; the document is asked only about commands the view
    // leaves unhandled.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    pInfo->m_pd.hwndOwner = GetParentFrame() != nullptr ? GetParentFrame()->GetSafeHwnd() : nullptr;
    if (pInfo->m_bPreview || pInfo->m_bDirect)
    {
        // No dialog: the printer chosen last (or the default one) with its settings.
        if (!pApp->GetPrinterDeviceDefaults(&pInfo->m_pd))
        {
            // A preview can go on without a printer, so only direct printing reports the lack and
            // fails.
            if (!pInfo->m_bPreview)
                AfxMessageBox("No printers are installed. Install a printer first.", MB_ICONEXCLAMATION);
            return pInfo->m_bPreview;
        }
        if (pInfo->m_bPreview)
            return TRUE;
        // The driver and device names lie inside the DEVNAMES block, at offsets from its start, so
        // the block stays locked until the DC is made. The DC then belongs to pInfo, whose
        // destructor deletes it.
        DEVNAMES* pNames = static_cast<DEVNAMES*>(::GlobalLock(pInfo->m_pd.hDevNames));
        DEVMODEA* pMode = static_cast<DEVMODEA*>(::GlobalLock(pInfo->m_pd.hDevMode));
        LPCSTR pBase = reinterpret_cast<LPCSTR>(pNames);
        pInfo->m_pd.hDC = pNames != nullptr ? ::CreateDCA(pBase + pNames->wDriverOffset,
                                                  pBase + pNames->wDeviceOffset, nullptr, pMode)
                                            : nullptr;
        ::GlobalUnlock(pInfo->m_pd.hDevMode);
        ::GlobalUnlock(pInfo->m_pd.hDevNames);
        return pInfo->m_pd.hDC != nullptr;
    }
    if (pApp->DoPrintDialog(&pInfo->m_pd) != IDOK)
        return FALSE;
    return pInfo->m_pd.hDC != nullptr;
}

void CView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
}

// With no page count set, page 1 keeps m_bContinuePrinting TRUE and page 2 makes it FALSE, which
// stops the loop in PrintPages. Once SetMaxPage has given a real count, the flag is left alone. A
// null pInfo means there is no print job, and nothing is done.
void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // A job of unknown length ends after its first page.
    if (pInfo != nullptr && pInfo->GetMaxPage() == 0xFFFF)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

void CView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo)
{
    OnEndPrinting(pDC, pInfo);
}

void CView::PrintPages(CDC* pDC, CPrintInfo* pInfo)
{
    HDC hDC = pDC->m_hDC;
    CString strTitle = m_pDocument != nullptr ? m_pDocument->GetTitle() : CString("Document");
    DOCINFOA di = {};
    di.cbSize = sizeof(di);
    di.lpszDocName = strTitle;
    if (::StartDocA(hDC, &di) <= 0)
    {
        AfxMessageBox("The document could not be printed.", MB_ICONEXCLAMATION);
        return;
    }
    // The range is read here, after OnBeginPrinting, so a page count set there still takes effect.
    // Pages picked in the dialog replace it when PD_PAGENUMS is set.
    UINT nFirst = (pInfo->m_pd.Flags & PD_PAGENUMS) ? pInfo->GetFromPage() : pInfo->GetMinPage();
    UINT nLast = (pInfo->m_pd.Flags & PD_PAGENUMS) ? pInfo->GetToPage() : pInfo->GetMaxPage();
    BOOL bError = FALSE;
    // The counter is wider than the 16-bit page limits, so it can pass 0xFFFF and end the loop.
    for (pInfo->m_nCurPage = nFirst; pInfo->m_nCurPage <= nLast; ++pInfo->m_nCurPage)
    {
        OnPrepareDC(pDC, pInfo);
        // Tested before StartPage, so that stopping leaves no blank page behind.
        if (!pInfo->m_bContinuePrinting)
            break;
        pInfo->m_rectDraw.SetRect(0, 0, ::GetDeviceCaps(hDC, HORZRES), ::GetDeviceCaps(hDC, VERTRES));
        if (::StartPage(hDC) <= 0)
        {
            bError = TRUE;
            break;
        }
        OnPrint(pDC, pInfo);
        if (::EndPage(hDC) <= 0)
        {
            bError = TRUE;
            break;
        }
    }
    // A job that failed on a page is aborted; EndDoc is kept for one whose loop ended without an
    // error.
    if (bError)
    {
        ::AbortDoc(hDC);
        AfxMessageBox("The document could not be printed.", MB_ICONEXCLAMATION);
        return;
    }
    ::EndDoc(hDC);
}

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    const MSG* pMsg = CWnd::GetCurrentMessage();
    // The command id in the current message tells whether to skip the dialog; a call made outside
    // a command shows it.
    printInfo.m_bDirect =
        pMsg != nullptr && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT;
    if (!OnPreparePrinting(&printInfo))
        return;
    CDC* pDC = CDC::FromHandle(printInfo.m_pd.hDC);
    // The page as the preview gives it too, so that a view lays out the same pages for both.
    printInfo.m_rectDraw.SetRect(
        0, 0, ::GetDeviceCaps(pDC->m_hDC, HORZRES), ::GetDeviceCaps(pDC->m_hDC, VERTRES));
    OnBeginPrinting(pDC, &printInfo);
    PrintPages(pDC, &printInfo);
    // Runs even when PrintPages has failed, so that it always pairs with OnBeginPrinting. The DC
    // still exists, as printInfo deletes it only on return.
    OnEndPrinting(pDC, &printInfo);
}

void CView::OnFilePrintPreview()
{
    CFrameWnd* pFrame = GetParentFrame();
    // One preview at a time: a second one would stay painted over the view once the first closed.
    if (pFrame == nullptr || pFrame->GetPreviewWnd() != nullptr)
        return;
    CPreviewWnd* pPreview = new CPreviewWnd(this);
    if (!pPreview->Open(pFrame))
        delete pPreview;
}
