#pragma once

#include "framework/docview/CPrintInfo.h"
#include "framework/win/CWnd.h"

class CFrameWnd;
class CView;

// Print preview: covers the frame's client area while it is open, shows the current page (or
// two pages side by side) as the view prints it, scaled to fit, with Print, Next Page, Prev
// Page, One/Two Page and Close buttons. The buttons answer Tab, Enter and their mnemonics;
// Page Down and Page Up turn the pages, Escape (and Close) give the frame back to the view.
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
    void OnSetFocus(CWnd* pOldWnd);
    void OnPreviewClose();
    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPage();

    DECLARE_MESSAGE_MAP()

private:
    void LayoutButtons();
    CSize PageSize() const;
    // The last page of the job; one for a job of unknown length, as printing it would.
    UINT LastPage() const;
    void UpdateButtons();
    BOOL HasFocus() const;
    // Gives the focus to the button that had it last, or to the first one that is enabled.
    void FocusButton();
    void DrawPage(HDC hDC, const CRect& rcPage, UINT nPage);

    CView* m_pView;
    CFrameWnd* m_pFrame = nullptr;
    CPrintInfo m_printInfo;
    UINT m_nPages = 1;  // pages shown side by side, one or two
    HWND m_hWndFocus = nullptr;
    HWND m_hWndToolTip = nullptr;
    HDC m_hPrinterIC = nullptr;  // none without a printer
    HDC m_hAttribDC = nullptr;   // the printer's, or the screen's in its place
};
