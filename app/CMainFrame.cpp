#include "app/CMainFrame.h"

#include "app/resource.h"
#include "document/COrdavinDoc.h"
#include "framework/docview/AfxRes.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_APP_QUIT, OnAppQuit)
    ON_MESSAGE(WM_QUERYENDSESSION, OnQueryEndSession)
END_MESSAGE_MAP()

namespace
{
const UINT indicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};
}

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
            CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, sizeof(indicators) / sizeof(UINT)))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    // The frame has to accept docking before DockControlBar can place the tool bar in it.
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    return CFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE;
}

void CMainFrame::OnAppQuit()
{
    // Going through WM_CLOSE gives this command the same path as the window's close button.
    SendMessage(WM_CLOSE, 0, 0);
}

// Once every program has agreed, the end of the session may end the process at any moment, even
// before WM_ENDSESSION is answered: the settings are written first, as at close, so that a
// log-off loses no choice.
LRESULT CMainFrame::OnQueryEndSession(WPARAM wParam, LPARAM lParam)
{
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && pDocument->IsKindOf(RUNTIME_CLASS(COrdavinDoc)))
        static_cast<COrdavinDoc*>(pDocument)->SaveSettings();
    return CFrameWnd::OnQueryEndSession(wParam, lParam);
}
