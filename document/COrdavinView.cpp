#include "document/COrdavinView.h"

#include "app/resource.h"
#include "document/COrdavinDoc.h"
#include "framework/core/CWaitCursor.h"
#include "framework/docview/AfxRes.h"
#include "framework/docview/CFrameWnd.h"
#include "framework/docview/CPrintInfo.h"
#include "framework/docview/CWinApp.h"
#include "framework/win/CDC.h"
#include "framework/win/CHeaderCtrl.h"

#include <commctrl.h>

#include <vector>

namespace
{
// A printed page, in the page's own units: margins, the height of one line (header, row or
// footer) and how many rows fit between the header and the footer. Taken from the page size
// alone, so that print and preview, whose device units differ, lay out the same pages.
struct CPageLayout
{
    explicit CPageLayout(const CSize& page)
    {
        nMargin = page.cx / 20;
        nLineHeight = page.cy / 64 > 1 ? page.cy / 64 : 1;
        rcTable.SetRect(nMargin, nMargin, page.cx - nMargin, page.cy - nMargin - 2 * nLineHeight);
        int nRows = rcTable.Height() / nLineHeight - 1;
        nRowsPerPage = nRows > 1 ? nRows : 1;
    }

    int nMargin;
    int nLineHeight;
    int nRowsPerPage;
    CRect rcTable;
};

// A page's font, selected while the page is drawn, however its drawing ends: the device context
// gets its own font back before the page's font is deleted.
class CSelectedFont
{
public:
    CSelectedFont(CDC& dc, CFont& font) : m_dc(dc), m_pOld(dc.SelectObject(&font)) {}
    ~CSelectedFont() { m_dc.SelectObject(m_pOld); }
    CSelectedFont(const CSelectedFont&) = delete;
    CSelectedFont& operator=(const CSelectedFont&) = delete;

private:
    CDC& m_dc;
    CFont* m_pOld;
};

UINT PageCount(int nRows, int nRowsPerPage)
{
    int nPages = (nRows + nRowsPerPage - 1) / nRowsPerPage;
    return nPages > 0 ? static_cast<UINT>(nPages) : 1;
}
}

IMPLEMENT_DYNCREATE(COrdavinView, CListView)

BEGIN_MESSAGE_MAP(COrdavinView, CListView)
    ON_COMMAND(ID_VIEW_REFRESH, OnViewRefresh)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
    ON_MESSAGE(WMU_LOADRESULTS, OnLoadResults)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, OnGetDispInfo)
    ON_NOTIFY_REFLECT(LVN_ODFINDITEMA, OnFindItem)
    ON_NOTIFY_REFLECT(LVN_ODFINDITEMW, OnFindItem)
END_MESSAGE_MAP()

COrdavinDoc* COrdavinView::GetDocument() const
{
    return static_cast<COrdavinDoc*>(m_pDocument);
}

BOOL COrdavinView::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The list holds no rows of its own: the document's store has the texts, and the list asks
    // for those it shows. Wine's list frees each row it holds by a search of all of them, so
    // emptying a big one froze the window for minutes.
    cs.style |= LVS_REPORT | LVS_OWNERDATA;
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
    COrdavinDoc* pDoc = GetDocument();
    if (pDoc->IsLoading())
    {
        m_bReloadAsked = TRUE;
        return;
    }
    m_previousLoad = m_lastLoad;
    m_lastLoad.bValid = TRUE;
    m_lastLoad.dwStart = ::GetTickCount();
    CWaitCursor wait;
    CListCtrl& list = GetListCtrl();
    list.SetRedraw(FALSE);
    // Emptied, the list forgets its selection and focus.
    list.DeleteAllItems();
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    int nColumns = pHeader != nullptr ? pHeader->GetItemCount() : 0;
    for (int nColumn = nColumns - 1; nColumn >= 0; --nColumn)
        list.DeleteColumn(nColumn);
    pDoc->LoadResults(&list);
    m_lastLoad.dwEnd = ::GetTickCount();
    // Wine's header draws nothing at all once its last item is gone, so the titles of the old
    // columns would stay on the screen: a list without columns shows no header.
    BOOL bColumns = pHeader != nullptr && pHeader->GetItemCount() > 0;
    list.ModifyStyle(bColumns ? LVS_NOCOLUMNHEADER : 0, bColumns ? 0 : LVS_NOCOLUMNHEADER);
    list.SetRedraw(TRUE);
    // Wine's list keeps its scroll position while it does not draw: the new result shows from
    // its first row.
    if (list.GetItemCount() > 0)
        list.EnsureVisible(0, FALSE);
    CFrameWnd* pFrame = GetParentFrame();
    if (!pDoc->m_strError.IsEmpty() && pFrame != nullptr)
        pFrame->SetMessageText(pDoc->m_strError);
    BOOL bPressed = DropQueuedRefreshKeys();
    if (bPressed || m_bReloadAsked)
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_REFRESH, 0), 0);
    m_bReloadAsked = FALSE;
}

BOOL COrdavinView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    COrdavinDoc* pDoc = GetDocument();
    if (nCode != CN_COMMAND || pDoc == nullptr || !pDoc->IsLoading())
        return CListView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (nID == ID_VIEW_REFRESH)
        m_bReloadAsked = TRUE;
    return TRUE;
}

// The window answers no keys while a load runs: an F5 pressed or held meanwhile waits in the
// queue, its repeats behind it, each stamped by Wine with a time that cannot be told from a later
// one. They all go now, and a press among them is answered by one more load.
BOOL COrdavinView::DropQueuedRefreshKeys()
{
    BOOL bPressed = FALSE;
    MSG msg;
    while (::PeekMessageA(&msg, m_hWnd, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE) && msg.wParam == VK_F5)
    {
        ::PeekMessageA(&msg, m_hWnd, WM_KEYDOWN, WM_KEYUP, PM_REMOVE);
        // A repeat has the bit of the key being down already.
        if (msg.message == WM_KEYDOWN && (msg.lParam & (1 << 30)) == 0)
            bPressed = TRUE;
    }
    return bPressed;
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
    // The page comes with the job: a preview without a printer has no printer's page to measure.
    CPageLayout layout(CSize(pInfo->m_rectDraw.Width(), pInfo->m_rectDraw.Height()));
    pInfo->SetMaxPage(PageCount(GetListCtrl().GetItemCount(), layout.nRowsPerPage));
}

void COrdavinView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CListView::OnPrint(pDC, pInfo);
    PrintPage(pDC, pInfo);
}

// One page of the list as a table: the column headers on every page, the page's rows, the
// columns scaled from their widths on screen to the width of the page, and the page number.
void COrdavinView::PrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    CListCtrl& list = GetListCtrl();
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    int nColumns = pHeader != nullptr ? pHeader->GetItemCount() : 0;
    CPageLayout layout(CSize(pInfo->m_rectDraw.Width(), pInfo->m_rectDraw.Height()));
    int nRows = list.GetItemCount();
    UINT nPages = PageCount(nRows, layout.nRowsPerPage);

    LOGFONTA logFont = {};
    logFont.lfHeight = -(layout.nLineHeight * 3 / 4);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    lstrcpynA(logFont.lfFaceName, "Arial", LF_FACESIZE);
    CFont font;
    font.CreateFontIndirect(&logFont);
    CSelectedFont selected(*pDC, font);
    pDC->SetBkMode(TRANSPARENT);

    std::vector<int> edges(1, layout.rcTable.left);
    int nTotalWidth = 0;
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
        nTotalWidth += list.GetColumnWidth(nColumn);
    int nSoFar = 0;
    for (int nColumn = 0; nColumn < nColumns && nTotalWidth > 0; ++nColumn)
    {
        nSoFar += list.GetColumnWidth(nColumn);
        edges.push_back(layout.rcTable.left + MulDiv(nSoFar, layout.rcTable.Width(), nTotalWidth));
    }

    int nPadding = layout.nLineHeight / 4;
    auto drawLine = [&](int nTop, auto textOf) {
        for (size_t i = 0; i + 1 < edges.size(); ++i)
        {
            RECT rc = {edges[i] + nPadding, nTop, edges[i + 1] - nPadding, nTop + layout.nLineHeight};
            pDC->DrawText(
                textOf(static_cast<int>(i)), &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        pDC->MoveTo(layout.rcTable.left, nTop + layout.nLineHeight);
        pDC->LineTo(layout.rcTable.right, nTop + layout.nLineHeight);
    };

    int nTop = layout.rcTable.top;
    drawLine(nTop, [&](int nColumn) { return HeaderText(nColumn); });
    int nFirst = static_cast<int>(pInfo->m_nCurPage - 1) * layout.nRowsPerPage;
    for (int nRow = nFirst; nRow < nRows && nRow < nFirst + layout.nRowsPerPage; ++nRow)
    {
        nTop += layout.nLineHeight;
        drawLine(nTop, [&](int nColumn) { return list.GetItemText(nRow, nColumn); });
    }

    CString strPage;
    strPage.Format("Page %u of %u", pInfo->m_nCurPage, nPages);
    RECT rcFooter = {layout.rcTable.left, layout.rcTable.bottom + layout.nLineHeight, layout.rcTable.right,
        layout.rcTable.bottom + 2 * layout.nLineHeight};
    pDC->DrawText(strPage, &rcFooter, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
}

CString COrdavinView::HeaderText(int nColumn) const
{
    char szText[256] = {};
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT;
    column.pszText = szText;
    column.cchTextMax = sizeof(szText);
    SendMessage(LVM_GETCOLUMNA, static_cast<WPARAM>(nColumn), reinterpret_cast<LPARAM>(&column));
    return CString(szText);
}

void COrdavinView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CListView::OnEndPrinting(pDC, pInfo);
}

// The list asks for the text of a cell it shows, or that another program reads from it. The
// text is copied into the list's buffer, cut to its size as the list's own texts are.
void COrdavinView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR)->item;
    if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    COrdavinDoc* pDoc = GetDocument();
    LPCSTR lpszText = pDoc != nullptr ? pDoc->GetRows().GetText(item.iItem, item.iSubItem) : "";
    ::lstrcpynA(item.pszText, lpszText, item.cchTextMax);
}

// Typing in the list finds the next row whose label starts with what was typed, as a list that
// holds its rows does by itself; -1 when none does.
void COrdavinView::OnFindItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = -1;
    const NMLVFINDITEMA* pFind = reinterpret_cast<const NMLVFINDITEMA*>(pNMHDR);
    UINT nFlags = pFind->lvfi.flags;
    COrdavinDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pFind->lvfi.psz == nullptr || !(nFlags & (LVFI_STRING | LVFI_PARTIAL)))
        return;
    LPCWSTR lpszWide = reinterpret_cast<LPCWSTR>(pFind->lvfi.psz);
    CString strWanted =
        pNMHDR->code == LVN_ODFINDITEMW ? CString(lpszWide, ::lstrlenW(lpszWide)) : CString(pFind->lvfi.psz);
    const CResultRows& rows = pDoc->GetRows();
    int nRows = rows.GetRowCount();
    int nStart = pFind->iStart >= 0 && pFind->iStart < nRows ? pFind->iStart : 0;
    int nEnd = (nFlags & LVFI_WRAP) ? nStart + nRows : nRows;
    for (int n = nStart; n < nEnd; ++n)
    {
        int nRow = n % nRows;
        if (LabelMatches(rows.GetText(nRow, 0), strWanted, (nFlags & LVFI_PARTIAL) != 0))
        {
            *pResult = nRow;
            return;
        }
    }
}

// The list's own search compares without regard to case.
BOOL COrdavinView::LabelMatches(LPCSTR lpszLabel, const CString& strWanted, BOOL bPartial)
{
    int nWanted = strWanted.GetLength();
    int nLabel = ::lstrlenA(lpszLabel);
    if (bPartial ? nLabel < nWanted : nLabel != nWanted)
        return FALSE;
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, lpszLabel, nWanted, strWanted, nWanted) ==
           CSTR_EQUAL;
}

BOOL COrdavinView::CLoadSpan::Contains(DWORD dwTime) const
{
    return bValid && static_cast<LONG>(dwTime - dwStart) >= 0 && static_cast<LONG>(dwEnd - dwTime) >= 0;
}

void COrdavinView::OnViewRefresh()
{
    // The window answers no input while a load runs, so every press made meanwhile waits in the
    // queue. The first of them starts a load; the others were made before that load began, so
    // it has answered them already. (F5 keys are dropped at the end of a load.)
    if (m_previousLoad.Contains(static_cast<DWORD>(::GetMessageTime())))
        return;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    GetDocument()->UpdateAllViews(nullptr, HINT_RELOAD, nullptr);
}
