/*
 * Hosts one control bar in a small popup owned by the frame and sends the user's actions back to
 * that frame. Commands are forwarded to it, closing asks it to hide the bar, and a caption double
 * click asks it to dock the bar. The window deletes itself once destroyed, so it must be allocated
 * with new.
 */
#include "framework/docview/CMiniDockFrameWnd.h"

#include "framework/docview/CControlBar.h"
#include "framework/docview/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CMiniDockFrameWnd, CWnd)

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

LRESULT CMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    // Returning here keeps the message from the default procedure, which would destroy the window.
    case WM_CLOSE: m_pDockSite->ShowControlBar(m_pBar, FALSE, FALSE); return 0;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION)
        {
            // Docking destroys this window: nothing of it may be touched afterwards.
            m_pDockSite->DockControlBar(m_pBar);
            return 0;
        }
        break;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
