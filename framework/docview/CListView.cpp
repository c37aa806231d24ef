/*
 * Makes a view out of the system list control: the control's window class is chosen before
 * creation, and painting is left to the control's own procedure.
 */
#include "framework/docview/CListView.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CListView, CView)

BEGIN_MESSAGE_MAP(CListView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CListView::~CListView()
{
    // Cleared before the wrapper is destroyed, because the handle belongs to the view.
    m_wndList.m_hWnd = nullptr;
}

CListCtrl& CListView::GetListCtrl() const
{
    m_wndList.m_hWnd = m_hWnd;
    return m_wndList;
}

BOOL CListView::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.lpszClass = WC_LISTVIEWA;
    return CView::PreCreateWindow(cs);
}

void CListView::OnPaint()
{
    Default();
}

void CListView::OnDraw(CDC* pDC)
{
}
