/*
 * Gives a bar its docking styles and a gripper strip by which the user drags it. The strip is
 * carved out of the non-client area, on the left of a horizontal bar and on top of a vertical one,
 * so sizing, painting and hit testing must agree on its place. A press on it captures the mouse,
 * and the release hands the bar and the cursor position to the dock site, which decides where it
 * goes.
 */
#include "framework/docview/CControlBar.h"

#include "framework/docview/CFrameWnd.h"

#include <windowsx.h>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace
{
const int GRIPPER = 8;
// Hit-test answer for the gripper; its mouse messages are handled here, not by the system.
const LRESULT HT_GRIPPER = HTBORDER;
}

CControlBar::~CControlBar()
{
    if (m_pDockSite != nullptr)
        m_pDockSite->RemoveControlBar(this);
}

// The CBRS_ bits are kept in m_dwStyle and stripped from the returned window style, where Windows
// would give the same bits other meanings. Only a frame window parent becomes the dock site;
// without one the gripper cannot start a drag.
DWORD CControlBar::PrepareCreate(CWnd* pParentWnd, DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
    return (dwStyle & ~CBRS_ALL) | WS_CLIPSIBLINGS;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
}

BOOL CControlBar::IsVisible() const
{
    // Floating, the bar is as visible as the window that holds it. Docked, its own style bit is
    // asked, so a bar in a hidden frame still counts as shown.
    if (IsFloating())
        return ::IsWindowVisible(m_hWndFloat);
    return (GetStyle() & WS_VISIBLE) != 0;
}

// SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, which moves the gripper's space to the
// other edge.
void CControlBar::OnOrientationChanged()
{
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

int CControlBar::GripperSize() const
{
    return (m_dwStyle & CBRS_GRIPPER) ? GRIPPER : 0;
}

BOOL CControlBar::InGripper(POINT ptScreen) const
{
    if (GripperSize() == 0)
        return FALSE;
    CRect rect;
    GetWindowRect(&rect);
    if (IsHorz())
        rect.right = rect.left + GripperSize();
    else
        rect.bottom = rect.top + GripperSize();
    return rect.PtInRect(ptScreen);
}

void CControlBar::DrawGripper()
{
    if (GripperSize() == 0)
        return;
    HDC hDC = ::GetWindowDC(m_hWnd);
    CRect rect;
    GetWindowRect(&rect);
    // A window DC has its origin at the window's top left corner, so the screen rectangle is
    // shifted to 0,0.
    rect.OffsetRect(-rect.left, -rect.top);
    CRect grip = rect;
    if (IsHorz())
        grip.SetRect(0, 0, GRIPPER, rect.bottom);
    else
        grip.SetRect(0, 0, rect.right, GRIPPER);
    ::FillRect(hDC, &grip, ::GetSysColorBrush(COLOR_BTNFACE));
    if (IsHorz())
        grip.SetRect(2, 2, 5, rect.bottom - 2);
    else
        grip.SetRect(2, 2, rect.right - 2, 5);
    ::DrawEdge(hDC, &grip, BDR_RAISEDINNER, BF_RECT);
    ::ReleaseDC(m_hWnd, hDC);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCCALCSIZE:
    {
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // lParam points to a RECT or to NCCALCSIZE_PARAMS, depending on wParam; the latter begins
        // with the proposed window rectangle, so one cast serves both.
        RECT* pRect = reinterpret_cast<RECT*>(lParam);
        if (IsHorz())
            pRect->left += GripperSize();
        else
            pRect->top += GripperSize();
        return lResult;
    }
    case WM_NCPAINT:
    {
        // The base class paints first, so that the gripper ends up on top.
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        DrawGripper();
        return lResult;
    }
    case WM_NCHITTEST:
    {
        // The signed macros matter: screen coordinates are negative on a monitor left of or above
        // the primary one.
        POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (InGripper(pt))
            return HT_GRIPPER;
        break;
    }
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HT_GRIPPER)
        {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
            return TRUE;
        }
        break;
    case WM_NCLBUTTONDOWN:
        if (wParam == static_cast<WPARAM>(HT_GRIPPER) && m_pDockSite != nullptr)
        {
            m_bTracking = TRUE;
            ::SetCapture(m_hWnd);
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (m_bTracking)
            return 0;
        break;
    case WM_LBUTTONUP:
        if (m_bTracking)
        {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED to this window. The
            // dock site was checked when tracking began.
            m_bTracking = FALSE;
            ::ReleaseCapture();
            POINT pt;
            ::GetCursorPos(&pt);
            m_pDockSite->DockOrFloatAt(this, pt);
            return 0;
        }
        break;
    // Losing the capture to another window cancels the drag without moving the bar.
    case WM_CAPTURECHANGED: m_bTracking = FALSE; break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
