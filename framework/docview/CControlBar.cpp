/*
 * Gives a bar a gripper in its non-client area and turns a drag of it into docking or floating.
 * The gripper's strip is cut out of the client area, drawn after the system's own painting and
 * reported as a border in hit tests, which is how the cursor and button handlers recognise it. A
 * press there captures the mouse; the release hands the screen position to the frame in
 * m_pDockSite, which picks the place. With no frame set there, no drag starts.
 */
#include "framework/docview/CControlBar.h"

#include "framework/docview/CFrameWnd.h"

#include <windowsx.h>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, OnNcPaint)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
    ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
    ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
    ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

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

DWORD CControlBar::PrepareCreate(CWnd* pParentWnd, DWORD dwStyle)
{
    // CBRS_ALL covers the low 16 bits and CBRS_GRIPPER, which has the value of WS_DLGFRAME; left
    // in the window style they would be taken for styles of the window.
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
    if (IsFloating())
        return ::IsWindowVisible(m_hWndFloat);
    // A docked bar answers by its own WS_VISIBLE bit, so it counts as shown even while the frame
    // is still hidden.
    return (GetStyle() & WS_VISIBLE) != 0;
}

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
    // A window DC has its origin at the window's corner, so the screen rectangle is moved to 0,0.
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

LRESULT CControlBar::OnNcCalcSize(WPARAM, LPARAM lParam)
{
    LRESULT lResult = Default();
    // lParam points to a RECT or to NCCALCSIZE_PARAMS, which begins with one, so the cast fits
    // both forms of the message.
    RECT* pRect = reinterpret_cast<RECT*>(lParam);
    if (IsHorz())
        pRect->left += GripperSize();
    else
        pRect->top += GripperSize();
    return lResult;
}

LRESULT CControlBar::OnNcPaint(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    DrawGripper();
    return lResult;
}

LRESULT CControlBar::OnNcHitTest(WPARAM, LPARAM lParam)
{
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (InGripper(pt))
        return HT_GRIPPER;
    return Default();
}

LRESULT CControlBar::OnSetCursor(WPARAM, LPARAM lParam)
{
    if (LOWORD(lParam) != HT_GRIPPER)
        return Default();
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
    return TRUE;
}

LRESULT CControlBar::OnNcLButtonDown(WPARAM wParam, LPARAM)
{
    if (wParam != static_cast<WPARAM>(HT_GRIPPER) || m_pDockSite == nullptr)
        return Default();
    m_bTracking = TRUE;
    ::SetCapture(m_hWnd);
    return 0;
}

void CControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking)
        CWnd::OnMouseMove(nFlags, point);
}

LRESULT CControlBar::OnLButtonUp(WPARAM, LPARAM)
{
    if (!m_bTracking)
        return Default();
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns. When the
    // capture is lost in another way, that handler ends the drag and the bar stays where it was.
    m_bTracking = FALSE;
    ::ReleaseCapture();
    POINT pt;
    ::GetCursorPos(&pt);
    m_pDockSite->DockOrFloatAt(this, pt);
    return 0;
}

LRESULT CControlBar::OnCaptureChanged(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    return Default();
}
