#pragma once

#include "framework/win/CWnd.h"

class CControlBar;
class CFrameWnd;

// The small tool window a floating bar sits in. Its bar's commands go to the frame the bar
// belongs to; closing it hides the bar, a double click on its caption docks the bar again.
class CMiniDockFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CMiniDockFrameWnd)

public:
    CMiniDockFrameWnd(CFrameWnd* pDockSite, CControlBar* pBar);

    BOOL Create(POINT ptScreen);
    // Sizes the window round its bar.
    void RecalcLayout();

protected:
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Closing hides the bar.
    void OnClose();
    // A double click on the caption docks the bar again.
    LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
    // A click on the bar leaves the frame active.
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CFrameWnd* m_pDockSite;
    CControlBar* m_pBar;
};
