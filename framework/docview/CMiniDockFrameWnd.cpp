#include "framework/docview/CMiniDockFrameWnd.h"

#include "framework/docview/CControlBar.h"
#include "framework/docview/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CMiniDockFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CWnd)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd(CFrameWnd* pDockSite, CControlBar* pBar)
    : m_pDockSite(pDockSite), m_pBar(pBar)
{
}

BOOL CMiniDockFrameWnd::Create(POINT ptScreen)
{
    CString strTitle;
    m_pBar->GetWindowText(strTitle);
    // The 100 by 40 size is provisional; RecalcLayout replaces it with one that fits the bar.
    return CreateEx(WS_EX_TOOLWINDOW, nullptr, strTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
        ptScreen.x, ptScreen.y, 100, 40, m_pDockSite->GetSafeHwnd(), nullptr);
}

void CMiniDockFrameWnd::RecalcLayout()
{
    CSize size = m_pBar->CalcFixedLayout(FALSE, TRUE);
    RECT rect = {0, 0, size.cx, size.cy};
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    // AdjustWindowRectEx moves the left and top edges below zero, so the window's size is the
    // difference between opposite edges, not right and bottom alone.
    SetWindowPos(nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBar->MoveWindow(0, 0, size.cx, size.cy);
}

void CMiniDockFrameWnd::PostNcDestroy()
{
    delete this;
}

BOOL CMiniDockFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    m_pDockSite->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

void CMiniDockFrameWnd::OnClose()
{
    m_pDockSite->ShowControlBar(m_pBar, FALSE, FALSE);
}

LRESULT CMiniDockFrameWnd::OnNcLButtonDblClk(WPARAM wParam, LPARAM)
{
    if (wParam != HTCAPTION)
        return Default();
    // Docking destroys this window: nothing of it may be touched afterwards.
    m_pDockSite->DockControlBar(m_pBar);
    return 0;
}

LRESULT CMiniDockFrameWnd::OnMouseActivate(WPARAM, LPARAM)
{
    return MA_NOACTIVATE;
}
