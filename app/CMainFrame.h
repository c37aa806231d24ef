#pragma once

#include "framework/docview/CFrameWnd.h"
#include "framework/docview/CStatusBar.h"
#include "framework/docview/CToolBar.h"

// The main window: menu, tool bar, status bar and the results view. Ctrl+Q closes it.
class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

protected:
    CMainFrame() = default;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnAppQuit();
    LRESULT OnQueryEndSession(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
