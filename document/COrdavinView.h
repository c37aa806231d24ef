#pragma once

#include "framework/docview/CListView.h"

class COrdavinDoc;

// The first load, posted so that it runs once the main window is up.
#define WMU_LOADRESULTS (WM_APP + 0x50)

// The results list: a report-style list view filling the main frame.
class COrdavinView : public CListView
{
    DECLARE_DYNCREATE(COrdavinView)

public:
    COrdavinDoc* GetDocument() const;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // While a load runs the window takes no command: a command may pump messages (a dialog) or
    // load or close the document. A Refresh among them is answered by one more load.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    COrdavinView() = default;

    void OnViewRefresh();
    LRESULT OnLoadResults(WPARAM wParam, LPARAM lParam);
    // Removes the F5 keys queued for the list; TRUE when a press was among them.
    BOOL DropQueuedRefreshKeys();
    void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    void OnFindItem(NMHDR* pNMHDR, LRESULT* pResult);
    static BOOL LabelMatches(LPCSTR lpszLabel, const CString& strWanted, BOOL bPartial);

    void PrintPage(CDC* pDC, CPrintInfo* pInfo);
    CString HeaderText(int nColumn) const;

    // When a load began and ended, by the system's tick count, the clock of message times.
    struct CLoadSpan
    {
        BOOL bValid = FALSE;
        DWORD dwStart = 0;
        DWORD dwEnd = 0;
        BOOL Contains(DWORD dwTime) const;
    };
    // The latest load and the one before it.
    CLoadSpan m_lastLoad;
    CLoadSpan m_previousLoad;
    // A reload asked for while a load ran, made once it is over.
    BOOL m_bReloadAsked = FALSE;

    DECLARE_MESSAGE_MAP()
};
