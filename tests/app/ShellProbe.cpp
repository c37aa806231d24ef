// Reports what the running Ordavin window shows, for the end-to-end test: its title, the texts
// of its status-bar panes, whether its bars are visible and whether a popup menu is open.
// Menu handles belong to their process under Wine, so the open popup's place is printed for
// the caller to look at its pixels.
// Usage: ShellProbe.exe [endsession]. Prints one "name=value" per line; exit 1 without the
// window. With endsession it ends the user's session for the program as the system does: asks
// with WM_QUERYENDSESSION, tells with WM_ENDSESSION, then terminates the process.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>

namespace
{
// The pane texts live in the other process: read them through a buffer allocated there.
void PrintPanes(HWND hStatus)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hStatus, &dwProcess);
    HANDLE hProcess =
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcess);
    if (hProcess == nullptr)
        return;
    const SIZE_T cbBuffer = 512;
    void* pRemote = ::VirtualAllocEx(hProcess, nullptr, cbBuffer, MEM_COMMIT, PAGE_READWRITE);
    int nParts = static_cast<int>(::SendMessageA(hStatus, SB_GETPARTS, 0, 0));
    for (int i = 0; i < nParts && pRemote != nullptr; ++i)
    {
        char szText[512] = {};
        LRESULT lInfo = ::SendMessageA(hStatus, SB_GETTEXTLENGTHA, static_cast<WPARAM>(i), 0);
        if (LOWORD(lInfo) < cbBuffer)
        {
            ::SendMessageA(hStatus, SB_GETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(pRemote));
            SIZE_T cbRead = 0;
            ::ReadProcessMemory(hProcess, pRemote, szText, LOWORD(lInfo) + 1, &cbRead);
        }
        std::printf("pane%d=%s\n", i, szText);
    }
    if (pRemote != nullptr)
        ::VirtualFreeEx(hProcess, pRemote, 0, MEM_RELEASE);
    ::CloseHandle(hProcess);
}

// The system's end of a session: each answer is awaited for a while, then the process goes.
void EndSession(HWND hFrame)
{
    DWORD_PTR nAnswer = 0;
    ::SendMessageTimeoutA(hFrame, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &nAnswer);
    std::printf("queryendsession=%d\n", nAnswer != 0 ? 1 : 0);
    if (nAnswer == 0)
        return;
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hFrame, &dwProcess);
    ::SendMessageTimeoutA(hFrame, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, nullptr);
    HANDLE hProcess = ::OpenProcess(PROCESS_TERMINATE, FALSE, dwProcess);
    std::printf("terminated=%d\n", hProcess != nullptr && ::TerminateProcess(hProcess, 1) ? 1 : 0);
    if (hProcess != nullptr)
        ::CloseHandle(hProcess);
}
}

int main(int argc, char** argv)
{
    HWND hFrame = nullptr;
    for (HWND hWnd = ::FindWindowExA(nullptr, nullptr, nullptr, nullptr); hWnd != nullptr;
         hWnd = ::FindWindowExA(nullptr, hWnd, nullptr, nullptr))
    {
        char szClass[64] = {};
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        if (std::strncmp(szClass, "OrdavinFrame:", 13) == 0)
        {
            hFrame = hWnd;
            break;
        }
    }
    if (hFrame == nullptr)
    {
        std::printf("window=none\n");
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "endsession") == 0)
    {
        EndSession(hFrame);
        return 0;
    }
    char szTitle[256] = {};
    ::GetWindowTextA(hFrame, szTitle, sizeof(szTitle));
    std::printf("title=%s\n", szTitle);
    HWND hToolBar = ::GetDlgItem(hFrame, 0xE800);
    HWND hStatus = ::GetDlgItem(hFrame, 0xE801);
    std::printf("toolbar=%d\n", hToolBar != nullptr && ::IsWindowVisible(hToolBar) ? 1 : 0);
    std::printf("statusbar=%d\n", hStatus != nullptr && ::IsWindowVisible(hStatus) ? 1 : 0);
    if (hStatus != nullptr)
        PrintPanes(hStatus);
    HWND hPopup = ::FindWindowA("#32768", nullptr);
    BOOL bPopup = hPopup != nullptr && ::IsWindowVisible(hPopup);
    std::printf("popup=%d\n", bPopup ? 1 : 0);
    RECT rect = {};
    if (bPopup && ::GetWindowRect(hPopup, &rect))
        std::printf("popuprect=%ldx%ld+%ld+%ld\n", rect.right - rect.left - 8, rect.bottom - rect.top - 8,
            rect.left + 4, rect.top + 4);
    return 0;
}
