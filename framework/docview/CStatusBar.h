#pragma once

#include "framework/docview/CControlBar.h"
#include "framework/core/CString.h"

#include <vector>

// The status bar (msctls_statusbar32): one pane per indicator id. Pane texts come from the
// string table; an ID_SEPARATOR pane is a message pane that takes the free width. Panes with an
// update handler (the key states) show their text only while enabled.
class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)

public:
    CStatusBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = 0xE801);
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    // A pane's text as the string table gives it, whether shown now or not.
    const CString& GetPaneString(int nIndex) const { return m_panes.at(static_cast<size_t>(nIndex)).strText; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    // The message pane takes the width the bar is given.
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    struct Pane
    {
        UINT nID;
        int cxText;
        CString strText;
    };

    void UpdateParts();

    std::vector<Pane> m_panes;
};
