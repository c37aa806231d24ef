#pragma once

#include "framework/win/CListBox.h"

#include <windows.h>
#include <commctrl.h>

class CComboBoxExt;

// The drop-down list of a CComboBoxExt: shows a tip beside the item under the cursor (its
// clipped text or the item's own tip text), answers prefix searches with exact ones, and drops
// as one blank line when it has no items.
class CComboBoxExtList : public CListBox
{
public:
    CComboBoxExtList() = default;
    ~CComboBoxExtList() override;

    BOOL m_bEnableToolTip = TRUE;
    BOOL m_bItemToolTip = FALSE;
    BOOL m_bToolTipAtLeft = FALSE;
    CComboBoxExt* m_pComboBox = nullptr;
    int m_nLastItem = -1;
    BOOL m_bToolTipShown = FALSE;
    HWND m_hWndToolTip = nullptr;
    TOOLINFO m_ToolInfo = {};

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnFindString(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void HideToolTip();
    void FitEmptyList(WINDOWPOS& pos) const;
    void KeepOnScreen(WINDOWPOS& pos) const;
};
