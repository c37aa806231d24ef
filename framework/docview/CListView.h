#pragma once

#include "framework/docview/CView.h"
#include "framework/win/CListCtrl.h"

// A view that is a list-view control (SysListView32). The control is the view's own window;
// GetListCtrl gives its wrapper.
class CListView : public CView
{
    DECLARE_DYNAMIC(CListView)

public:
    ~CListView() override;

    CListCtrl& GetListCtrl() const;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // The control paints itself.
    void OnDraw(CDC* pDC) override;

protected:
    CListView() = default;

    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    // Shares the view's handle without being mapped to it; it never owns the window.
    mutable CListCtrl m_wndList;
};
