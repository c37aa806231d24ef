// Reads the state of a running Ordavin.exe from outside, for the end-to-end run and the
// screenshots: whether the "Data source" dialog is open, the screen places of the main window,
// the dialog, its dropped list and an item tip, whether a menu is open, and how many rows the
// results list holds. Prints one "name=value" per line, into the file
// named by its argument when there is one (a program started in a Wine desktop of its own has
// its output handed on late). With "terminate" after the file it ends the program's process
// abruptly instead, as a crash or a kill would.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>

namespace
{
HWND g_hTip = nullptr;
HWND g_hList = nullptr;
HWND g_hMenu = nullptr;

// The visible tip, dropped list and menu windows (a combo box's list is a top-level
// "ComboLBox", an open menu a "#32768").
BOOL CALLBACK FindPopups(HWND hWnd, LPARAM)
{
    char szClass[64] = {};
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    if (!::IsWindowVisible(hWnd))
        return TRUE;
    if (lstrcmpiA(szClass, TOOLTIPS_CLASSA) == 0)
        g_hTip = hWnd;
    if (lstrcmpiA(szClass, "ComboLBox") == 0)
        g_hList = hWnd;
    if (lstrcmpA(szClass, "#32768") == 0)
        g_hMenu = hWnd;
    return TRUE;
}

void PrintRect(const char* pszName, HWND hWnd)
{
    RECT rc;
    if (hWnd != nullptr && ::GetWindowRect(hWnd, &rc))
        std::printf("%s=%ld %ld %ld %ld\n", pszName, rc.left, rc.top, rc.right, rc.bottom);
}

// The abrupt end of a run (a crash, a kill, the power): the process goes at once, with nothing
// of its own run.
void Terminate(HWND hFrame)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hFrame, &dwProcess);
    HANDLE hProcess = ::OpenProcess(PROCESS_TERMINATE, FALSE, dwProcess);
    std::printf("terminated=%d\n", hProcess != nullptr && ::TerminateProcess(hProcess, 1) ? 1 : 0);
    if (hProcess != nullptr)
        ::CloseHandle(hProcess);
}
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::freopen(argv[1], "w", stdout) == nullptr)
        return 2;
    if (argc > 2 && lstrcmpA(argv[2], "terminate") == 0)
    {
        HWND hFrame = ::FindWindowA(nullptr, "Untitled - Ordavin");
        if (hFrame != nullptr)
            Terminate(hFrame);
        std::printf("end=1\n");
        return 0;
    }
    ::EnumWindows(FindPopups, 0);
    HWND hDlg = ::FindWindowA(MAKEINTATOM(32770), "Data source");
    std::printf("dialog=%d\n", hDlg != nullptr && ::IsWindowVisible(hDlg) ? 1 : 0);
    if (hDlg != nullptr)
    {
        HWND hCombo = ::GetDlgItem(hDlg, 1000);
        PrintRect("dialogrect", hDlg);
        PrintRect("list", g_hList);
        long nSel = static_cast<long>(::SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
        std::printf("selection=%ld\n", nSel);
        // An item's text does not cross the process boundary whole; the field's text does
        // (WM_GETTEXT is marshalled; GetWindowText of another process's window would read only
        // its caption), and after a selection the field holds the item.
        char szName[300] = {};
        if (nSel >= 0)
            ::SendMessageA(hCombo, WM_GETTEXT, sizeof szName, reinterpret_cast<LPARAM>(szName));
        std::printf("selectedname=%s\n", szName);
    }
    std::printf("tip=%d\n", g_hTip != nullptr ? 1 : 0);
    PrintRect("tiprect", g_hTip);
    std::printf("menu=%d\n", g_hMenu != nullptr ? 1 : 0);
    HWND hFrame = ::FindWindowA(nullptr, "Untitled - Ordavin");
    std::printf("frame=%d\n", hFrame != nullptr ? 1 : 0);
    PrintRect("framerect", hFrame);
    HWND hList = hFrame != nullptr ? ::FindWindowExA(hFrame, nullptr, WC_LISTVIEWA, nullptr) : nullptr;
    std::printf("rows=%ld\n",
        hList != nullptr ? static_cast<long>(::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0)) : -1L);
    std::printf("end=1\n");
    return 0;
}
