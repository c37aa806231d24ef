#pragma once

#include <windows.h>

class CCmdTarget;

// Command codes of CCmdTarget::OnCmdMsg beside the controls' own notification codes.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)

// A parent's WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR* are offered to the child they come from as
// this base plus the message, so the child's own map decides about them first.
#define WM_REFLECT_BASE 0xBC00

// The old 16-bit colour message; the map's one key for all WM_CTLCOLOR* messages.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// One call of a message-map entry: what arrived and where the handler leaves its result.
struct AFX_MSGCALL
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;
    void* pExtra;
    LRESULT* pResult;
};

// Calls the handler with the arguments unpacked; returns TRUE when the message counts as handled.
typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;  // the window message, WM_COMMAND/WM_NOTIFY for commands, or reflected ones
    UINT nCode;     // notification or command code (0 for plain messages)
    UINT nID;       // first control or command id
    UINT nLastID;   // last id of the range
    AFX_PMSGTHUNK pfnThunk;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Who would handle a command, asked without calling the handler.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// The first entry for the message in the map or in the maps of its base classes.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);

// The macros keep their table layout, which the formatter would break up.
// clang-format off
#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// Handlers are named bare, as members of the class whose map it is: ON_COMMAND(ID_X, OnX).
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY s_messageEntries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, nullptr}}; \
        static const AFX_MSGMAP s_messageMap = {&TheBaseClass::GetThisMessageMap, s_messageEntries}; \
        return &s_messageMap; \
    }

#define AFX_THUNK(body) [](CCmdTarget* pTarget, AFX_MSGCALL& call) -> BOOL { \
        ThisClass* pThis = static_cast<ThisClass*>(pTarget); \
        (void)pThis; (void)call; \
        body }

// Any message: LRESULT OnX(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    {static_cast<UINT>(message), 0, 0, 0, AFX_THUNK( \
        *call.pResult = pThis->memberFxn(call.wParam, call.lParam); return TRUE;)},

// Commands (menus, accelerators, buttons): void OnX(), void OnX(UINT nID) for ranges.
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), AFX_THUNK( \
        pThis->memberFxn(); return TRUE;)},
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(idFirst), static_cast<UINT>(idLast), AFX_THUNK( \
        pThis->memberFxn(call.nID); return TRUE;)},
// void OnUpdateX(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(id), \
        AFX_THUNK(pThis->memberFxn(static_cast<CCmdUI*>(call.pExtra)); return TRUE;)},
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(idFirst), \
        static_cast<UINT>(idLast), \
        AFX_THUNK(pThis->memberFxn(static_cast<CCmdUI*>(call.pExtra)); return TRUE;)},

// A control's notification at its parent: void OnX().
#define ON_CONTROL(code, id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), AFX_THUNK( \
        pThis->memberFxn(); return TRUE;)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)

// void OnX(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), AFX_THUNK( \
        pThis->memberFxn(reinterpret_cast<NMHDR*>(call.lParam), call.pResult); return TRUE;)},

// Notifications the control's parent hands back to the control itself. The _EX forms return
// BOOL: TRUE ends the notification, FALSE lets the parent's own handler see it too.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, AFX_THUNK( \
        pThis->memberFxn(); return TRUE;)},
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, AFX_THUNK( \
        return pThis->memberFxn() ? TRUE : FALSE;)},
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, AFX_THUNK( \
        pThis->memberFxn(reinterpret_cast<NMHDR*>(call.lParam), call.pResult); return TRUE;)},
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, AFX_THUNK( \
        return pThis->memberFxn(reinterpret_cast<NMHDR*>(call.lParam), call.pResult) ? TRUE : FALSE;)},
// HBRUSH CtlColor(CDC*, UINT nCtlColor); a NULL brush leaves the colours to the parent.
#define ON_WM_CTLCOLOR_REFLECT() \
    {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, AFX_THUNK( \
        HBRUSH hbr = pThis->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), call.nID); \
        if (hbr == nullptr) return FALSE; \
        *call.pResult = reinterpret_cast<LRESULT>(hbr); return TRUE;)},

// The window messages with unpacked arguments.
#define ON_WM_CREATE() \
    {WM_CREATE, 0, 0, 0, AFX_THUNK( \
        *call.pResult = pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)); return TRUE;)},
#define ON_WM_DESTROY() \
    {WM_DESTROY, 0, 0, 0, AFX_THUNK(pThis->OnDestroy(); return TRUE;)},
#define ON_WM_CLOSE() \
    {WM_CLOSE, 0, 0, 0, AFX_THUNK(pThis->OnClose(); return TRUE;)},
#define ON_WM_PAINT() \
    {WM_PAINT, 0, 0, 0, AFX_THUNK(pThis->OnPaint(); return TRUE;)},
#define ON_WM_TIMER() \
    {WM_TIMER, 0, 0, 0, AFX_THUNK(pThis->OnTimer(static_cast<UINT_PTR>(call.wParam)); return TRUE;)},
#define ON_WM_SIZE() \
    {WM_SIZE, 0, 0, 0, AFX_THUNK( \
        pThis->OnSize(static_cast<UINT>(call.wParam), static_cast<short>(LOWORD(call.lParam)), \
            static_cast<short>(HIWORD(call.lParam))); return TRUE;)},
#define ON_WM_MOUSEMOVE() \
    {WM_MOUSEMOVE, 0, 0, 0, AFX_THUNK( \
        pThis->OnMouseMove(static_cast<UINT>(call.wParam), CPoint(call.lParam)); return TRUE;)},
#define ON_WM_SETFOCUS() \
    {WM_SETFOCUS, 0, 0, 0, AFX_THUNK( \
        pThis->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))); return TRUE;)},
// All WM_CTLCOLOR* messages: HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor) with CTLCOLOR_*.
#define ON_WM_CTLCOLOR() \
    {WM_CTLCOLOR, 0, 0, 0, AFX_THUNK( \
        *call.pResult = reinterpret_cast<LRESULT>(pThis->OnCtlColor( \
            CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), \
            CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)), call.nID)); return TRUE;)},
// clang-format on
