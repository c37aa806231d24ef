#include "document/COrdavinView.h"

#include "app/resource.h"
#include "document/COrdavinDoc.h"
#include "framework/core/CWaitCursor.h"
#include "framework/docview/AfxRes.h"
#include "framework/docview/CFrameWnd.h"
#include "framework/docview/CWinApp.h"
#include "framework/win/CHeaderCtrl.h"

#include <commctrl.h>

IMPLEMENT_DYNCREATE(COrdavinView, CListView)

BEGIN_MESSAGE_MAP(COrdavinView, CListView)
    ON_COMMAND(ID_VIEW_REFRESH, OnViewRefresh)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
    ON_MESSAGE(WMU_LOADRESULTS, OnLoadResults)
END_MESSAGE_MAP()

COrdavinDoc* COrdavinView::GetDocument() const
{
    return static_cast<COrdavinDoc*>(m_pDocument);
}

BOOL COrdavinView::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.style |= LVS_REPORT;
    return CListView::PreCreateWindow(cs);
}

void COrdavinView::OnInitialUpdate()
{
    CListView::OnInitialUpdate();
    CHeaderCtrl* pHeader = GetListCtrl().GetHeaderCtrl();
    if (pHeader != nullptr && pHeader->GetItemCount() > 0)
        return;
    GetListCtrl().SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    PostMessage(WMU_LOADRESULTS, 0, 0);
}

LRESULT COrdavinView::OnLoadResults(WPARAM, LPARAM)
{
    GetDocument()->UpdateAllViews(nullptr, HINT_RELOAD, nullptr);
    return 1;
}

void COrdavinView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (lHint != HINT_RELOAD)
        return;
    CWaitCursor wait;
    CListCtrl& list = GetListCtrl();
    list.SetRedraw(FALSE);
    list.DeleteAllItems();
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    int nColumns = pHeader != nullptr ? pHeader->GetItemCount() : 0;
    for (int nColumn = nColumns - 1; nColumn >= 0; --nColumn)
        list.DeleteColumn(nColumn);
    list.SetRedraw(TRUE);
    COrdavinDoc* pDoc = GetDocument();
    if (!pDoc->m_strError.IsEmpty())
        GetParentFrame()->SetMessageText(pDoc->m_strError);
}

void COrdavinView::OnDraw(CDC* pDC)
{
}

BOOL COrdavinView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void COrdavinView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CListView::OnBeginPrinting(pDC, pInfo);
}

void COrdavinView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CListView::OnPrint(pDC, pInfo);
}

void COrdavinView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CListView::OnEndPrinting(pDC, pInfo);
}

void COrdavinView::OnViewRefresh()
{
    static_cast<CFrameWnd*>(AfxGetMainWnd())->SetMessageText(AFX_IDS_IDLEMESSAGE);
    GetDocument()->UpdateAllViews(nullptr, HINT_RELOAD, nullptr);
}
