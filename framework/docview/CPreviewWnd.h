#pragma once

#include "framework/docview/CPrintInfo.h"
#include "framework/win/CWnd.h"

class CFrameWnd;
class CView;

// Print preview: covers the frame's client area while it is open, shows the current page as
// the view prints it, scaled to fit, with Print, Next, Previous and Close buttons. Close (and
// Escape) give the frame back to the view.
class CPreviewWnd : public CWnd
{
    DECLARE_DYNAMIC(CPreviewWnd)

public:
    explicit CPreviewWnd(CView* pView);
    ~CPreviewWnd() override;

    // FALSE when the view refuses to prepare printing; the object is then the caller's.
    BOOL Open(CFrameWnd* pFrame);
    void Close();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnPreviewClose();
    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();

    DECLARE_MESSAGE_MAP()

private:
    void LayoutButtons(int cx);
    CSize PageSize() const;
    void UpdateButtons();

    CView* m_pView;
    CFrameWnd* m_pFrame = nullptr;
    CPrintInfo m_printInfo;
    HWND m_hWndToolTip = nullptr;
    HDC m_hPrinterIC = nullptr;  // none without a printer
    HDC m_hAttribDC = nullptr;   // the printer's, or the screen's in its place
};
