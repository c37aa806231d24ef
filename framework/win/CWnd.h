#pragma once

#include "framework/core/CMemoryException.h"
#include "framework/core/CString.h"
#include "framework/win/CCmdTarget.h"
#include "framework/win/CCmdUI.h"
#include "framework/win/CDC.h"
#include "framework/win/CFont.h"
#include "framework/win/CHandleMap.h"
#include "framework/win/CPoint.h"
#include "framework/win/CRect.h"
#include "framework/win/CSize.h"

#include <windows.h>

class CDataExchange;

// A window. A permanent object is mapped to its handle for as long as it is attached (per
// thread); every message of an attached window goes through the one static window procedure,
// the object's message maps and then the window's original procedure.
class CWnd : public CCmdTarget
{
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    // NULL while no window is attached. Never called through a NULL pointer: a caller that
    // may have none tests the pointer first.
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object attached to the handle; for a window without one, a temporary object that
    // lives until DeleteTempMap (at idle). NULL for a NULL handle.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Frees every temporary window, device-context and GDI object of the thread.
    static void DeleteTempMap();

    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Routes the window's messages through this object; PreSubclassWindow runs inside, after
    // the object is mapped and the procedure replaced.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Gives the window back its original procedure and detaches it.
    HWND UnsubclassWindow();

    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
        int y, int cx, int cy, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual BOOL DestroyWindow();

    // Offered every queued message before it is dispatched; TRUE means it was dealt with.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers pMsg to the window it is for and then to each parent up to and including
    // hWndStop (or up to the top-level window). The message loops share this walk.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    // The message currently handled on this thread, passed to the original procedure.
    LRESULT Default();
    static const MSG* GetCurrentMessage();

    // Handlers' entry points.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Thin members over the window functions.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd);
    void GetWindowText(CString& rString) const;
    void SetWindowText(LPCSTR lpszString);
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    // Centres a top-level window on its owner, or on the work area of its monitor when it has no
    // visible owner, and keeps it inside that work area.
    void CenterWindow();
    CWnd* SetFocus();
    static CWnd* GetFocus();
    BOOL ShowWindow(int nCmdShow);
    void UpdateWindow();
    void Invalidate(BOOL bErase = TRUE);
    void SetRedraw(BOOL bRedraw = TRUE);
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

protected:
    // Runs inside SubclassWindow and when a window made by CreateEx is attached.
    virtual void PreSubclassWindow();
    // After the window's last message; heap-owned windows delete themselves here.
    virtual void PostNcDestroy();

    // Default handlers: each hands the message to the original procedure.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnClose();
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    // Between these two calls the next window the thread creates is attached to this object
    // and its procedure replaced, before its first message.
    BOOL HookWindowCreate();
    static void UnhookWindowCreate();

    WNDPROC m_pfnSuper = nullptr;

    DECLARE_MESSAGE_MAP()

public:
    static LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // FromHandle for a wrapper class: the permanent object if it is one of TWnd, else a
    // temporary TWnd (control wrappers add no data, only typed access).
    template <class TWnd> static TWnd* FromHandleAs(HWND hWnd) { return WindowMap().FromHandle<TWnd>(hWnd); }

    // The one guard of every callback Win32 makes into the framework, and of the application's
    // start-up and idle time: runs fn, and shows what it throws in a message box over hWnd's
    // top-level window instead of letting it unwind through Win32. FALSE when fn threw.
    template <class TFn> static BOOL CallGuarded(HWND hWnd, TFn&& fn)
    {
        try
        {
            AfxCallMemoryGuarded(fn);
            return TRUE;
        }
        catch (...)
        {
            ReportCurrentException(hWnd);
            return FALSE;
        }
    }

private:
    using CWindowMap = CHandleMap<HWND, CWnd, &CWnd::m_hWnd>;
    // The calling thread's.
    static CWindowMap& WindowMap();
    static LRESULT CALLBACK CbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam);
    // Inside a catch block: shows the exception being handled and releases it.
    static void ReportCurrentException(HWND hWnd);
    static void ReportException(HWND hWnd, LPCSTR lpszMessage);
    LRESULT GuardedWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnCtlColorMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};
