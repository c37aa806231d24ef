#pragma once

#include "framework/core/CString.h"
#include "framework/win/CWnd.h"

#include <vector>

class CControlBar;
class CDocument;
class CPreviewWnd;
class CView;
struct CCreateContext;

// Frame styles in the low word of the window style, which a frame's own class leaves free.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L

// A top-level window with a menu, accelerators, control bars round its edges and a view in
// the rest. It routes commands view, document, frame, application; disables menu items
// without a handler; shows prompts and the idle text in its status bar.
class CFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CFrameWnd)

public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Loads the frame from nIDResource: title (first field of the string), menu, accelerators
    // and icon; the view comes from pContext.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }

    // Status bar.
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    // The prompt part of a command's string (before the line feed).
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    CWnd* GetMessageBar();

    // Control bars and layout.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0);
    void FloatControlBar(CControlBar* pBar, POINT ptScreen);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    // Docks at the side the point is near, floats there otherwise.
    void DockOrFloatAt(CControlBar* pBar, POINT ptScreen);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // While a preview is shown the frame has no menu, no accelerators and no bars but the
    // status bar: nothing may change what the preview shows or give the focus to the hidden view.
    void SetPreviewWnd(CPreviewWnd* pPreview);
    CPreviewWnd* GetPreviewWnd() const { return m_pPreviewWnd; }
    // Brings the bars' buttons and panes up to date, as at idle.
    void OnIdleUpdateCmdUI();

    HACCEL m_hAccelTable = nullptr;
    BOOL m_bAutoMenuEnable = TRUE;
    UINT m_nIDHelp = 0;

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID);
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnClose();
    LRESULT OnQueryEndSession(WPARAM wParam, LPARAM lParam);
    LRESULT OnEndSession(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void OnBarCheck(UINT nID);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

    CString m_strTitle;
    UINT m_nIDTracking = 0;
    UINT m_nIDLastMessage = 0;

private:
    LPCSTR RegisterFrameClass(UINT nIDIcon);
    void ApplyDockSide(CControlBar* pBar, DWORD dwSide);
    void MovePane(HWND hWndPane, const CRect& rect);
    void EnterPreview();
    void LeavePreview();

    CView* m_pViewActive = nullptr;
    std::vector<CControlBar*> m_listControlBars;
    DWORD m_dwDockStyle = 0;
    CPreviewWnd* m_pPreviewWnd = nullptr;
    // What the preview took away, given back when it closes.
    HMENU m_hMenuBeforePreview = nullptr;
    HACCEL m_hAccelBeforePreview = nullptr;
    std::vector<CControlBar*> m_barsBeforePreview;
    CString m_strClassName;
};
