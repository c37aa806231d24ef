#pragma once

#include "framework/win/CWnd.h"

class CFrameWnd;

// Bar styles, kept apart from the window style (they share its low bits with the controls').
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ALL 0x0040FFFFL
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)

// A bar along one side of a frame, or floating in a small window of its own. A bar with a
// gripper is dragged by it: let go near a side of the frame it docks there, elsewhere it floats.
class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)

public:
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD dwStyle);
    // The sides the bar may dock on (CBRS_ALIGN_*).
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    BOOL IsFloating() const { return m_hWndFloat != nullptr; }
    BOOL IsHorz() const { return IsFloating() || (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    // Shown: docked and visible, or floating with its window visible.
    BOOL IsVisible() const;

    // The bar's size: bStretch fills the side it docks on, bHorz picks the orientation.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) = 0;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // Called by the frame when the bar changes side or starts floating.
    virtual void OnOrientationChanged();

    HWND m_hWndFloat = nullptr;
    CFrameWnd* m_pDockSite = nullptr;

protected:
    CControlBar() = default;

    // Splits the window style from the bar style and remembers the frame.
    DWORD PrepareCreate(CWnd* pParentWnd, DWORD dwStyle);
    int GripperSize() const;

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;

    DECLARE_MESSAGE_MAP()

private:
    BOOL InGripper(POINT ptScreen) const;
    void DrawGripper();

    // The gripper: its room in the non-client area, its drawing, and the drag it starts.
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM, LPARAM);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    // While the bar is dragged, the mouse belongs to the drag.
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);

    BOOL m_bTracking = FALSE;
};
