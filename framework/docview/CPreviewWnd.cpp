/*
 * Runs a print preview as a child window laid over a frame. Open asks the view to prepare
 * printing, picks a device context for measuring, creates the window and registers it with the
 * frame; painting then has the view print the current page through a scaled mapping. The paging
 * buttons change the page number in the shared CPrintInfo and repaint. Close ends the view's
 * printing, detaches from the frame and destroys the window, which deletes the object, so it must
 * come from new and stay untouched after Close.
 */
#include "framework/docview/CPreviewWnd.h"

#include "framework/docview/AfxRes.h"
#include "framework/docview/CFrameWnd.h"
#include "framework/docview/CView.h"
#include "framework/docview/CWinApp.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CPreviewWnd, CWnd)

namespace
{
const UINT ID_PREVIEW_PRINT = 0xF006;
const UINT ID_PREVIEW_NEXT = 0xF007;
const UINT ID_PREVIEW_PREV = 0xF008;
const int BUTTON_HEIGHT = 24;
const int BAR_HEIGHT = BUTTON_HEIGHT + 8;
}

BEGIN_MESSAGE_MAP(CPreviewWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(ID_PREVIEW_PREV, OnPrevPage)
END_MESSAGE_MAP()

CPreviewWnd::CPreviewWnd(CView* pView) : m_pView(pView)
{
    m_printInfo.m_bPreview = TRUE;
}

CPreviewWnd::~CPreviewWnd()
{
    // With a printer, m_hPrinterIC is this same handle, so one DeleteDC frees both.
    if (m_hAttribDC != nullptr)
        ::DeleteDC(m_hAttribDC);
}

BOOL CPreviewWnd::Open(CFrameWnd* pFrame)
{
    if (!m_pView->OnPreparePrinting(&m_printInfo))
        return FALSE;
    // The printer's page gives the preview its shape; without a printer a letter page does.
    if (m_printInfo.m_pd.hDevNames != nullptr)
    {
        DEVNAMES* pNames = static_cast<DEVNAMES*>(::GlobalLock(m_printInfo.m_pd.hDevNames));
        DEVMODEA* pMode = static_cast<DEVMODEA*>(::GlobalLock(m_printInfo.m_pd.hDevMode));
        // DEVNAMES gives the driver and device names as offsets from the start of its own block.
        // If the lock fails, m_hPrinterIC stays null and the screen's context is used.
        LPCSTR pBase = reinterpret_cast<LPCSTR>(pNames);
        if (pNames != nullptr)
            m_hPrinterIC =
                ::CreateICA(pBase + pNames->wDriverOffset, pBase + pNames->wDeviceOffset, nullptr, pMode);
        ::GlobalUnlock(m_printInfo.m_pd.hDevMode);
        ::GlobalUnlock(m_printInfo.m_pd.hDevNames);
    }
    // The view measures with this context, so it is never NULL: the screen's stands in for a
    // printer that is not there.
    m_hAttribDC = m_hPrinterIC != nullptr ? m_hPrinterIC : ::CreateCompatibleDC(nullptr);
    if (m_hAttribDC == nullptr)
        return FALSE;
    m_printInfo.m_rectDraw.SetRect(0, 0, PageSize().cx, PageSize().cy);
    m_pFrame = pFrame;
    CRect rect;
    pFrame->GetClientRect(&rect);
    if (!CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, rect.Width(),
            rect.Height(), pFrame->GetSafeHwnd(),
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST + 1))))
        return FALSE;
    // Called only once the window exists, so a failed creation does not leave printing begun with
    // no Close to end it.
    m_pView->OnBeginPrinting(CDC::FromHandle(m_hAttribDC), &m_printInfo);
    pFrame->SetPreviewWnd(this);
    CString strPrompt;
    pFrame->GetMessageString(AFX_ID_PREVIEW_CLOSE, strPrompt);
    pFrame->SetMessageText(strPrompt);
    SetFocus();
    return TRUE;
}

int CPreviewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    struct Button
    {
        UINT nID;
        LPCSTR lpszText;
    };
    const Button buttons[] = {{ID_PREVIEW_PRINT, "&Print..."}, {ID_PREVIEW_NEXT, "&Next Page"},
        {ID_PREVIEW_PREV, "Pre&v Page"}, {AFX_ID_PREVIEW_CLOSE, "&Close"}};
    HFONT hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    for (const Button& button : buttons)
    {
        HWND hButton = ::CreateWindowExA(0, "BUTTON", button.lpszText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
            0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.nID)),
            AfxGetInstanceHandle(), nullptr);
        ::SendMessageA(hButton, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    }
    // The close button's tool tip is the second part of its string.
    m_hWndToolTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
        0, 0, m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    CString strString;
    strString.LoadString(AFX_ID_PREVIEW_CLOSE);
    static char s_szTip[128];
    // Without a line feed the whole string becomes the tip. The copy keeps at most 127 characters
    // and the terminator.
    int nFeed = strString.Find('\n');
    lstrcpynA(s_szTip, nFeed >= 0 ? strString.Mid(nFeed + 1) : strString, sizeof(s_szTip));
    TTTOOLINFOA ti = {};
    // The V2 size omits the structure's last field, so version 5 of the common controls accepts it
    // as well as version 6.
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    // uId holds the button's handle rather than a number, and the tool tip subclasses that button
    // to see its mouse messages itself.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = m_hWnd;
    ti.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(m_hWnd, AFX_ID_PREVIEW_CLOSE));
    ti.lpszText = s_szTip;
    ::SendMessageA(m_hWndToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    // The page range is already known here, because Open prepares printing before it creates the
    // window.
    UpdateButtons();
    return 0;
}

void CPreviewWnd::PostNcDestroy()
{
    delete this;
}

void CPreviewWnd::LayoutButtons(int cx)
{
    const UINT ids[] = {ID_PREVIEW_PRINT, ID_PREVIEW_NEXT, ID_PREVIEW_PREV, AFX_ID_PREVIEW_CLOSE};
    // Steps of 84 leave 4 pixels between the 80-pixel buttons, which start at 4, 88, 172 and 256.
    int x = 4;
    for (UINT nID : ids)
    {
        ::MoveWindow(::GetDlgItem(m_hWnd, static_cast<int>(nID)), x, 4, 80, BUTTON_HEIGHT, TRUE);
        x += 84;
    }
}

void CPreviewWnd::OnSize(UINT nType, int cx, int cy)
{
    LayoutButtons(cx);
    Invalidate();
}

CSize CPreviewWnd::PageSize() const
{
    if (m_hPrinterIC != nullptr)
        return CSize(::GetDeviceCaps(m_hPrinterIC, HORZRES), ::GetDeviceCaps(m_hPrinterIC, VERTRES));
    return CSize(850, 1100);
}

void CPreviewWnd::UpdateButtons()
{
    // With pages 1 to 3 and page 3 current, Next is disabled and Previous enabled.
    UINT nMax = m_printInfo.GetMaxPage();
    // A job of unknown length has one page, as printing it would.
    UINT nLast = nMax == 0xFFFF ? 1 : nMax;
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_PREVIEW_NEXT), m_printInfo.m_nCurPage < nLast);
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_PREVIEW_PREV), m_printInfo.m_nCurPage > m_printInfo.GetMinPage());
}

void CPreviewWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    ::FillRect(hDC, &client, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    CRect bar(0, 0, client.right, BAR_HEIGHT);
    ::FillRect(hDC, &bar, ::GetSysColorBrush(COLOR_BTNFACE));

    CSize page = PageSize();
    int nAvailW = client.Width() - 40;
    int nAvailH = client.Height() - BAR_HEIGHT - 40;
    if (nAvailW > 0 && nAvailH > 0 && page.cx > 0 && page.cy > 0)
    {
        // Fits the page by height first and by width only if that is too wide. A 640 by 480 client
        // leaves 600 by 408; an 850 by 1100 page becomes 315 by 408, placed at (162, 52). In a
        // client 240 wide only 200 is available, so the page becomes 200 by 259.
        int nHeight = nAvailH;
        int nWidth = MulDiv(nHeight, page.cx, page.cy);
        if (nWidth > nAvailW)
        {
            nWidth = nAvailW;
            nHeight = MulDiv(nWidth, page.cy, page.cx);
        }
        CRect rcPage(0, 0, nWidth, nHeight);
        rcPage.OffsetRect(
            (client.Width() - nWidth) / 2, BAR_HEIGHT + (client.Height() - BAR_HEIGHT - nHeight) / 2);
        CRect rcShadow = rcPage;
        rcShadow.OffsetRect(4, 4);
        ::FillRect(hDC, &rcShadow, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        ::FillRect(hDC, &rcPage, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

        // The view draws in printer units; the mapping shrinks them into the page on screen.
        int nSaved = ::SaveDC(hDC);
        ::IntersectClipRect(hDC, rcPage.left, rcPage.top, rcPage.right, rcPage.bottom);
        ::SetMapMode(hDC, MM_ANISOTROPIC);
        ::SetWindowExtEx(hDC, page.cx, page.cy, nullptr);
        ::SetViewportExtEx(hDC, rcPage.Width(), rcPage.Height(), nullptr);
        ::SetViewportOrgEx(hDC, rcPage.left, rcPage.top, nullptr);
        CDC* pDC = CDC::FromHandle(hDC);
        // Runs after the mapping is set, so the view's own changes build on it; RestoreDC later
        // undoes them together with the clipping.
        m_pView->OnPrepareDC(pDC, &m_printInfo);
        // Set afresh on each paint, since the view may have cut the rectangle down while printing.
        m_printInfo.m_rectDraw.SetRect(0, 0, page.cx, page.cy);
        m_pView->OnPrint(pDC, &m_printInfo);
        // Set again so that a view which cleared it for this page does not affect the next paint.
        m_printInfo.m_bContinuePrinting = TRUE;
        ::RestoreDC(hDC, nSaved);
    }
    ::EndPaint(m_hWnd, &ps);
}

BOOL CPreviewWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
    {
        Close();
        // Close has already destroyed the object, so no member may be used from here on.
        return TRUE;
    }
    return FALSE;
}

void CPreviewWnd::Close()
{
    m_pView->OnEndPrintPreview(CDC::FromHandle(m_hAttribDC), &m_printInfo);
    CFrameWnd* pFrame = m_pFrame;
    pFrame->SetPreviewWnd(nullptr);
    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    // Must come last: it leads to PostNcDestroy, which deletes this object.
    DestroyWindow();
}

void CPreviewWnd::OnPreviewClose()
{
    Close();
}

void CPreviewWnd::OnPreviewPrint()
{
    // Copied to a local because m_pFrame is gone once Close returns. The preview is closed before
    // the print command reaches the frame.
    CFrameWnd* pFrame = m_pFrame;
    Close();
    pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewWnd::OnNextPage()
{
    ++m_printInfo.m_nCurPage;
    UpdateButtons();
    Invalidate();
}

void CPreviewWnd::OnPrevPage()
{
    // Stops at the first page: with a minimum of 1, page 2 becomes 1 and page 1 stays.
    if (m_printInfo.m_nCurPage > m_printInfo.GetMinPage())
        --m_printInfo.m_nCurPage;
    UpdateButtons();
    Invalidate();
}
