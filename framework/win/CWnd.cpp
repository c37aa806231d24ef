#include "framework/win/CWnd.h"

#include "framework/core/CException.h"
#include "framework/core/CWaitCursor.h"
#include "framework/win/AfxAppName.h"
#include "framework/win/CDataExchange.h"

#include <algorithm>
#include <exception>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace
{
const char DEFAULT_CLASS_NAME[] = "OrdavinWnd";
const char UNEXPECTED_ERROR[] = "An unexpected error occurred.";

// The object waiting for its window during CreateEx; the hook takes it at the first window
// created.
thread_local CWnd* t_pWndInit = nullptr;
thread_local HHOOK t_hHook = nullptr;
// Creations that nest share one hook: the first installs it and the last to finish removes it.
thread_local int t_nHookCount = 0;
// The message now being handled, which Default passes on.
thread_local MSG t_msgCurrent = {};
thread_local int t_nReporting = 0;

void RegisterDefaultClass()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    // The class itself knows no objects. The creation hook swaps in AfxWndProc and keeps this
    // procedure as m_pfnSuper.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // A system colour stands in for a brush as its index plus one, so that index 0 differs from no
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = DEFAULT_CLASS_NAME;
    // A class that exists already is as good as a new one; after any other error the next call
    // tries again.
    s_bRegistered = ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// What the window procedure answers when a handler failed: a failed WM_CREATE ends the
// creation, and a failed WM_PAINT must not come straight back.
LRESULT ResultAfterException(HWND hWnd, UINT message)
{
    if (message == WM_CREATE)
        return -1;
    if (message == WM_PAINT)
        ::ValidateRect(hWnd, nullptr);
    return 0;
}
}

CWnd::~CWnd()
{
    // Only the permanent object of a window destroys it; a temporary one leaves the window alone.
    if (m_hWnd == nullptr || FromHandlePermanent(m_hWnd) != this)
        return;
    // The derived part is gone already: the window's last messages go to its own procedure.
    HWND hWnd = Detach();
    ::DestroyWindow(hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return FromHandleAs<CWnd>(hWnd);
}

// Makes no object, unlike FromHandle: NULL means that no object attached on this thread holds the
// window.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return WindowMap().LookupPermanent(hWnd);
}

CWnd::CWindowMap& CWnd::WindowMap()
{
    return CWindowMap::ForThisThread();
}

// Ends the life of the temporary objects that FromHandle, GetDlgItem, GetParent or GetDC may have
// returned, so such pointers must not be kept across this call.
void CWnd::DeleteTempMap()
{
    WindowMap().DeleteTemp();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    return WindowMap().Attach(this, hWndNew);
}

HWND CWnd::Detach()
{
    // The window itself stays alive and the handle passes to the caller. If another subclass has
    // been put on top, the procedure found is not AfxWndProc and is left in place, since
    // overwriting it would cut that subclass out.
    HWND hWnd = m_hWnd;
    if (hWnd == nullptr)
        return nullptr;
    // A window whose procedure we replaced gets its own back, so it never reaches a
    // procedure that no longer knows its object.
    if (m_pfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == AfxWndProc)
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return WindowMap().Detach(this);
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Attached before the procedure is swapped, because AfxWndProc finds the object through the
    // map.
    if (!Attach(hWnd))
        return FALSE;
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // NULL means the swap failed. If the old procedure was AfxWndProc already, saving it as
    // m_pfnSuper would make default handling call itself without end.
    if (pfnOld == nullptr || pfnOld == AfxWndProc)
    {
        Detach();
        return FALSE;
    }
    m_pfnSuper = pfnOld;
    // Called once m_pfnSuper is set, so messages sent from an override already reach the control's
    // old procedure.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    // Without a parent the lookup finds no control and the call returns FALSE.
    HWND hWndControl =
        ::GetDlgItem(pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, static_cast<int>(nID));
    if (hWndControl == nullptr)
        return FALSE;
    return SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    return Detach();
}

// Each TRUE must be matched by one UnhookWindowCreate; after FALSE the count is unchanged and no
// such call is due.
BOOL CWnd::HookWindowCreate()
{
    if (t_nHookCount == 0)
    {
        t_hHook = ::SetWindowsHookExA(WH_CBT, CbtFilterHook, nullptr, ::GetCurrentThreadId());
        if (t_hHook == nullptr)
            return FALSE;
    }
    ++t_nHookCount;
    t_pWndInit = this;
    return TRUE;
}

void CWnd::UnhookWindowCreate()
{
    // Cleared here too, since a creation that failed before the hook ran would otherwise leave the
    // object waiting for the thread's next window.
    t_pWndInit = nullptr;
    if (--t_nHookCount == 0)
    {
        ::UnhookWindowsHookEx(t_hHook);
        t_hHook = nullptr;
    }
}

// The system calls this with the new handle in wParam before the window gets WM_NCCREATE, so the
// object sees its creation messages as well.
LRESULT CALLBACK CWnd::CbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && t_pWndInit != nullptr)
    {
        CWnd* pWnd = t_pWndInit;
        // Taken out first, so a window created from within PreSubclassWindow or a creation handler
        // is not bound to this object.
        t_pWndInit = nullptr;
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (pWnd->Attach(hWnd))
        {
            pWnd->m_pfnSuper = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
            // An exception must not travel through the system's hook call; it is turned into a
            // refused creation instead.
            if (!CallGuarded(hWnd, [pWnd] { pWnd->PreSubclassWindow(); }))
            {
                pWnd->Detach();
                return 1;  // the creation fails
            }
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// An override may change any creation parameter, or return FALSE to cancel. A class name still
// NULL gets the default class.
BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (cs.lpszClass == nullptr)
    {
        RegisterDefaultClass();
        cs.lpszClass = DEFAULT_CLASS_NAME;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
    int cx, int cy, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = ::GetModuleHandleA(nullptr);
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs))
    {
        // An override of PostNcDestroy may delete the object, so a cancelled creation also gives
        // it that chance. Nothing may touch the object after this call.
        PostNcDestroy();
        return FALSE;
    }
    if (!HookWindowCreate())
        return FALSE;
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
        cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    UnhookWindowCreate();
    // The handle is tested first: a failed creation may have run PostNcDestroy and deleted the
    // object, and then m_hWnd must not be read. The second test turns down a window the hook did
    // not attach.
    return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // The corners become a position and a size: 10, 20, 110, 50 gives 100 by 30 at 10, 20. For a
    // child window the menu argument carries the control ID.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top,
        pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // The destruction runs PostNcDestroy before this returns, so the object may be gone if an
    // override deletes it there.
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PreSubclassWindow()
{
}

// Runs with m_hWnd already NULL after a destruction. It is the last call AfxWndProc makes on the
// object, so an override may delete the object here.
void CWnd::PostNcDestroy()
{
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    return FALSE;
}

// Offers a message to the target's object first and then to each parent's, until one takes it.
// After an exception the answer stays FALSE and the message goes on as untranslated.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    BOOL bTranslated = FALSE;
    CallGuarded(pMsg->hwnd, [&] {
        for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd))
        {
            CWnd* pWnd = FromHandlePermanent(hWnd);
            if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            {
                bTranslated = TRUE;
                return;
            }
            // Tested after the offer, so hWndStop gets its turn too. The walk also ends at a
            // window that is no child, because GetParent would lead from a popup to its owner.
            if (hWnd == hWndStop || (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) == 0)
                return;
        }
    });
    return bTranslated;
}

void CWnd::ReportCurrentException(HWND hWnd)
{
    try
    {
        // Throws the current exception again to sort it by type, so this function may only be
        // called while an exception is being handled.
        throw;
    }
    catch (CException* e)
    {
        char szMessage[512] = {};
        if (!e->GetErrorMessage(szMessage, sizeof szMessage) || szMessage[0] == '\0')
            lstrcpynA(szMessage, UNEXPECTED_ERROR, sizeof szMessage);
        // The text is in the local buffer by now, so the exception can be freed before the box
        // opens and runs its own message loop.
        e->Delete();
        ReportException(hWnd, szMessage);
    }
    catch (const std::exception& e)
    {
        ReportException(hWnd, *e.what() != '\0' ? e.what() : UNEXPECTED_ERROR);
    }
    catch (...)
    {
        ReportException(hWnd, UNEXPECTED_ERROR);
    }
}

void CWnd::ReportException(HWND hWnd, LPCSTR lpszMessage)
{
    // A handler that fails again while its report is open (a repaint behind the box, say)
    // does not pile up boxes.
    if (t_nReporting > 0)
        return;
    ++t_nReporting;
    // The box belongs to the top-level window, which it disables while open. A window that the
    // failed handler destroyed gives no owner.
    HWND hWndOwner = hWnd != nullptr && ::IsWindow(hWnd) ? ::GetAncestor(hWnd, GA_ROOT) : nullptr;
    ::MessageBoxA(hWndOwner, lpszMessage, AfxGetAppName(), MB_OK | MB_ICONERROR);
    --t_nReporting;
}

LRESULT CALLBACK CWnd::AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    // Handlers send messages that come back in here. Saving and restoring the slot lets Default,
    // called after such a nested message, still pass on the outer one.
    MSG msgSaved = t_msgCurrent;
    t_msgCurrent = {hWnd, message, wParam, lParam, 0, {0, 0}};
    LRESULT lResult = pWnd->GuardedWindowProc(message, wParam, lParam);
    t_msgCurrent = msgSaved;
    // The map is asked again because the handler may have detached or deleted the object; pWnd is
    // only compared, not followed, until the map confirms it.
    if (message == WM_NCDESTROY && FromHandlePermanent(hWnd) == pWnd)
    {
        // Detached before PostNcDestroy, so that an override deleting the object does not make the
        // destructor destroy the window again.
        pWnd->Detach();
        CallGuarded(hWnd, [pWnd] { pWnd->PostNcDestroy(); });
    }
    return lResult;
}

LRESULT CWnd::GuardedWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Copied because the handler may detach or delete the object, while the failure answer still
    // needs the handle.
    HWND hWnd = m_hWnd;
    LRESULT lResult = 0;
    if (!CallGuarded(hWnd, [&] { lResult = WindowProc(message, wParam, lParam); }))
        return ResultAfterException(hWnd, message);
    return lResult;
}

// Uses the message as it arrived, so changes a handler made to its own arguments have no effect
// here. It is meaningful only while a message is being handled.
LRESULT CWnd::Default()
{
    return DefWindowProc(t_msgCurrent.message, t_msgCurrent.wParam, t_msgCurrent.lParam);
}

// Points at the thread's one slot, whose content changes while a nested message runs.
const MSG* CWnd::GetCurrentMessage()
{
    return &t_msgCurrent;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CallWindowProcA is needed rather than a direct call, because the saved value may be a system
    // handle standing for a procedure of the other character set.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// FALSE sends the message on to DefWindowProc. Commands, notifications and colour requests are
// split off first, since they are matched by more than the message number or offered to the child
// control first.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, pResult);
    // The colour messages have consecutive numbers, so one range test covers them.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        return OnCtlColorMessage(message, wParam, lParam, pResult);
    // Answered here while a wait is on, as default handling would put the class cursor back at the
    // next mouse move.
    if (message == WM_SETCURSOR && CWaitCursor::IsWaiting())
    {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        *pResult = TRUE;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), message, 0, 0);
    if (pEntry == nullptr)
        return FALSE;
    AFX_MSGCALL call = {message, wParam, lParam, 0, nullptr, pResult};
    return pEntry->pfnThunk(this, call);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl != nullptr)
    {
        // A control with its own object is asked first, and the parent's map sees the command only
        // if it declines.
        CWnd* pChild = FromHandlePermanent(hWndCtrl);
        LRESULT lResult = 0;
        if (pChild != nullptr && pChild != this &&
            pChild->OnChildNotify(WM_COMMAND, wParam, lParam, &lResult))
            return TRUE;
    }
    else
        nCode = CN_COMMAND;  // menus and accelerators alike
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR == nullptr)
        return FALSE;
    CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom);
    if (pChild != nullptr && pChild != this && pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    // Matched by notification code and control ID together, as one window gets the same code from
    // several controls.
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), WM_NOTIFY, pNMHDR->code, nID);
    if (pEntry == nullptr)
        return FALSE;
    AFX_MSGCALL call = {WM_NOTIFY, wParam, lParam, nID, nullptr, pResult};
    return pEntry->pfnThunk(this, call);
}

BOOL CWnd::OnCtlColorMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
    if (pChild != nullptr && pChild != this && pChild->OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    // One map entry serves all the colour messages; the kind of control goes along as a number
    // counted from WM_CTLCOLORMSGBOX, so WM_CTLCOLORSTATIC gives 6.
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), WM_CTLCOLOR, 0, 0);
    if (pEntry == nullptr)
        return FALSE;
    AFX_MSGCALL call = {message, wParam, lParam, message - WM_CTLCOLORMSGBOX, nullptr, pResult};
    return pEntry->pfnThunk(this, call);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Gives a control the chance to handle what it sent to its parent. FALSE leaves the message to the
// parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT nReflected = 0;
    UINT nCode = 0;
    UINT nCtlColor = 0;
    if (message == WM_COMMAND)
    {
        // The offset keeps a reflected message apart from the same message sent to this window by
        // a child of its own.
        nReflected = WM_REFLECT_BASE + WM_COMMAND;
        nCode = HIWORD(wParam);
    }
    else if (message == WM_NOTIFY)
    {
        nReflected = WM_REFLECT_BASE + WM_NOTIFY;
        nCode = reinterpret_cast<NMHDR*>(lParam)->code;
    }
    else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    {
        nReflected = WM_REFLECT_BASE + WM_CTLCOLOR;
        nCtlColor = message - WM_CTLCOLORMSGBOX;
    }
    else
        return FALSE;
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), nReflected, nCode, 0);
    if (pEntry == nullptr)
        return FALSE;
    LRESULT lResult = 0;
    // The thunk gets a place for its result even when the caller wants none.
    AFX_MSGCALL call = {message, wParam, lParam, nCtlColor, nullptr, pResult != nullptr ? pResult : &lResult};
    return pEntry->pfnThunk(this, call);
}

void CWnd::DoDataExchange(CDataExchange* pDX)
{
}

// The direction goes to DoDataExchange through the exchange object, and FALSE comes back when a
// step there marked it as failed.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE));
}

// A bit in both arguments ends up set, because adding comes last: 5 with 4 removed and 2 added
// gives 3. FALSE means that nothing had to change. Frame styles show only after SetWindowPos with
// SWP_FRAMECHANGED.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd)
{
    DWORD dwOld = GetStyle();
    DWORD dwNew = (dwOld & ~dwRemove) | dwAdd;
    if (dwOld == dwNew)
        return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(dwNew));
    return TRUE;
}

void CWnd::GetWindowText(CString& rString) const
{
    // The system may report more than the real length, so the string is cut to the count actually
    // copied.
    int nLength = ::GetWindowTextLengthA(m_hWnd);
    LPSTR pBuffer = rString.GetBuffer(nLength);
    int nCopied = ::GetWindowTextA(m_hWnd, pBuffer, nLength + 1);
    rString.ReleaseBuffer(nCopied);
}

void CWnd::SetWindowText(LPCSTR lpszString)
{
    ::SetWindowTextA(m_hWnd, lpszString);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

// For a popup window this is its owner.
CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

// Each call needs its ReleaseDC, since deleting a temporary object does not give the context back.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (pDC == nullptr)
        return 0;
    return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(
        lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // NULL puts the window at the top of its z-order, as the handle NULL (HWND_TOP) does.
    HWND hWndInsertAfter = pWndInsertAfter != nullptr ? pWndInsertAfter->GetSafeHwnd() : nullptr;
    return ::SetWindowPos(m_hWnd, hWndInsertAfter, x, y, cx, cy, nFlags);
}

void CWnd::CenterWindow()
{
    HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
    // A hidden or minimized owner has no useful place on screen, so the window is then centred in
    // the work area of its own monitor.
    BOOL bOnOwner = hWndOwner != nullptr && ::IsWindowVisible(hWndOwner) && !::IsIconic(hWndOwner);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoA(
            ::MonitorFromWindow(bOnOwner ? hWndOwner : m_hWnd, MONITOR_DEFAULTTONEAREST), &info))
        return;
    CRect rcArea = info.rcWork;
    CRect rcCenter = rcArea;
    if (bOnOwner)
        ::GetWindowRect(hWndOwner, &rcCenter);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // An owner from 100 to 900 and a window 300 wide give 100 + (800 - 300) / 2 = 350.
    int x = rcCenter.left + (rcCenter.Width() - rcWindow.Width()) / 2;
    int y = rcCenter.top + (rcCenter.Height() - rcWindow.Height()) / 2;
    // The left limit is applied last, so a window too wide for the area keeps its left edge in
    // view: 1200 in an area of 0 to 1000 gives -200, then 0.
    x = std::max<int>(rcArea.left, std::min<int>(x, rcArea.right - rcWindow.Width()));
    y = std::max<int>(rcArea.top, std::min<int>(y, rcArea.bottom - rcWindow.Height()));
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

// After drawing is turned on again, Invalidate is needed to show what changed meanwhile.
void CWnd::SetRedraw(BOOL bRedraw)
{
    SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bRedraw));
}

// The result tells whether the window was disabled before, not whether the call worked.
BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption != nullptr ? lpszCaption : AfxGetAppName(), nType);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

// Tries every ID from first to last, so the group's IDs should be consecutive; 0 means none is
// checked.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
    {
        if (::IsDlgButtonChecked(m_hWnd, nID) == BST_CHECKED)
            return nID;
    }
    return 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

// The base handlers hand the current message to Default, so an override that calls its base keeps
// the window's normal behaviour. A result of -1 ends the creation.
int CWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

// Where default handling is the system's own, this destroys the window; an override that does not
// call it keeps the window open.
void CWnd::OnClose()
{
    Default();
}

// For a subclassed control this runs the control's own painting.
void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnTimer(UINT_PTR nIDEvent)
{
    Default();
}

void CWnd::OnSize(UINT nType, int cx, int cy)
{
    Default();
}

void CWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
}

void CWnd::OnSetFocus(CWnd* pOldWnd)
{
    Default();
}

// The default answer to a colour message is a brush handle, so the result is only cast.
HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return reinterpret_cast<HBRUSH>(Default());
}
