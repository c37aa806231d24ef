/*
 * Polls the thread's windows from a 50 ms timer, records each message box and posts OK to it. The
 * timer and enumeration callbacks are static and reach the object through g_pWatcher, so one
 * watcher at a time can be alive. The timer belongs to the thread, so it fires only while that
 * thread dispatches messages, as a message box's own loop does.
 */
#include "tests/support/MessageBoxWatcher.h"

namespace
{
MessageBoxWatcher* g_pWatcher = nullptr;
std::vector<HWND> g_closing;

std::string TextOf(HWND hWnd)
{
    char szText[1024] = {};
    ::GetWindowTextA(hWnd, szText, sizeof szText);
    return szText;
}

// The system's message box puts its text in a static control with id 0xFFFF, and its icon in
// a static with SS_ICON.
bool HasIcon(HWND hWndBox)
{
    for (HWND hWnd = ::GetWindow(hWndBox, GW_CHILD); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        char szClass[32] = {};
        ::GetClassNameA(hWnd, szClass, sizeof szClass);
        if (lstrcmpiA(szClass, "Static") == 0 &&
            (::GetWindowLongA(hWnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && ::IsWindowVisible(hWnd) &&
            ::SendMessageA(hWnd, STM_GETICON, 0, 0) != 0)
            return true;
    }
    return false;
}
}

MessageBoxWatcher::MessageBoxWatcher(LPCSTR lpszNotABox)
    : m_strNotABox(lpszNotABox != nullptr ? lpszNotABox : "")
{
    g_pWatcher = this;
    m_nTimer = ::SetTimer(nullptr, 0, 50, OnTimer);
}

MessageBoxWatcher::~MessageBoxWatcher()
{
    ::KillTimer(nullptr, m_nTimer);
    g_pWatcher = nullptr;
}

bool MessageBoxWatcher::IsBox(HWND hWnd) const
{
    char szClass[16] = {};
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    return lstrcmpA(szClass, "#32770") == 0 && ::IsWindowVisible(hWnd) &&
           ::GetDlgItem(hWnd, 0xFFFF) != nullptr && (m_strNotABox.empty() || TextOf(hWnd) != m_strNotABox);
}

BOOL CALLBACK MessageBoxWatcher::CloseBox(HWND hWnd, LPARAM lParam)
{
    if (!g_pWatcher->IsBox(hWnd))
        return TRUE;
    // A posted OK takes effect later, so a box can still be there at the next tick; g_closing
    // keeps it from being recorded twice.
    for (HWND hWndClosing : g_closing)
        if (hWndClosing == hWnd)
            return TRUE;
    g_pWatcher->m_boxes.push_back({TextOf(hWnd), TextOf(::GetDlgItem(hWnd, 0xFFFF)), HasIcon(hWnd)});
    g_closing.push_back(hWnd);
    ::PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}

void CALLBACK MessageBoxWatcher::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pWatcher == nullptr)
        return;
    // Handles of destroyed windows are dropped, because the system may give the same value to a
    // later box.
    for (size_t i = 0; i < g_closing.size();)
        i = ::IsWindow(g_closing[i]) ? i + 1 : (g_closing.erase(g_closing.begin() + static_cast<long>(i)), i);
    ::EnumThreadWindows(::GetCurrentThreadId(), CloseBox, 0);
}
