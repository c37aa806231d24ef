#include "tests/datasource/CBoxWatcher.h"

namespace
{
CBoxWatcher* g_pWatcher = nullptr;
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
        if (lstrcmpiA(szClass, "Static") == 0 && (::GetWindowLongA(hWnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            ::IsWindowVisible(hWnd) && ::SendMessageA(hWnd, STM_GETICON, 0, 0) != 0)
            return true;
    }
    return false;
}
}

CBoxWatcher::CBoxWatcher()
{
    g_pWatcher = this;
    m_nTimer = ::SetTimer(nullptr, 0, 50, OnTimer);
}

CBoxWatcher::~CBoxWatcher()
{
    ::KillTimer(nullptr, m_nTimer);
    g_pWatcher = nullptr;
}

BOOL CALLBACK CBoxWatcher::CloseBox(HWND hWnd, LPARAM lParam)
{
    char szClass[16] = {};
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    // The data-source dialog's labels have the id -1 too, so it is told apart by its caption.
    if (lstrcmpA(szClass, "#32770") != 0 || !::IsWindowVisible(hWnd) || ::GetDlgItem(hWnd, 0xFFFF) == nullptr ||
        TextOf(hWnd) == "Data source")
        return TRUE;
    for (HWND hWndClosing : g_closing)
        if (hWndClosing == hWnd)
            return TRUE;
    g_pWatcher->m_boxes.push_back({TextOf(hWnd), TextOf(::GetDlgItem(hWnd, 0xFFFF)), HasIcon(hWnd)});
    g_closing.push_back(hWnd);
    ::PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}

void CALLBACK CBoxWatcher::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pWatcher == nullptr)
        return;
    for (size_t i = 0; i < g_closing.size();)
        i = ::IsWindow(g_closing[i]) ? i + 1 : (g_closing.erase(g_closing.begin() + static_cast<long>(i)), i);
    ::EnumThreadWindows(::GetCurrentThreadId(), CloseBox, 0);
}
