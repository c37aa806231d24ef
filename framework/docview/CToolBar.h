#pragma once

#include "framework/docview/CControlBar.h"

#include <commctrl.h>

#include <vector>

// A row of command buttons (ToolbarWindow32) loaded from a tool-bar resource and the bitmap of
// the same id. Buttons whose command nobody handles are disabled at idle; the tool tip and the
// fly-by prompt of a button come from its command's string.
class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)

public:
    CToolBar() = default;
    ~CToolBar() override;

    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
        UINT nID = 0xE800);
    BOOL LoadToolBar(UINT nIDResource);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    int GetCount() const;
    UINT GetItemID(int nIndex) const;
    // TBSTATE_* of the button at nIndex.
    UINT GetButtonState(int nIndex) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnOrientationChanged() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    // The tool tips ask the tool bar itself for their texts, wherever the bar sits.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    BOOL OnToolTipText(NMHDR* pNMHDR);
    CSize m_sizeImage = CSize(16, 15);
    CSize m_sizeButton = CSize(23, 22);
    HBITMAP m_hbmImages = nullptr;
};
