// Reports what the running Ordavin window's results list shows, for the end-to-end test and the
// run command: the message pane, the column headers and widths, and every cell. The list lives
// in the other process, so each query goes through a buffer allocated there.
// Usage: ListProbe.exe [--cells | --row N...] [--close]: every cell, or the cells of the rows
// given. Prints "name=value" lines; exit 1 without a window.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Finds the frame and its list by window class, then questions them with ordinary window messages.
// Each query follows the same path: a request structure is written to the remote buffer, the
// message carries that remote address, the control fills the text area behind the structure, and
// the answer is copied back and printed. One buffer serves all queries, so each answer must be
// read before the next request overwrites it.
const SIZE_T TEXT_SIZE = 4096;

HWND FindFrame()
{
    for (HWND hWnd = ::FindWindowExA(nullptr, nullptr, nullptr, nullptr); hWnd != nullptr;
         hWnd = ::FindWindowExA(nullptr, hWnd, nullptr, nullptr))
    {
        char szClass[64] = {};
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        // Compares 13 characters, the colon included, so whatever follows the prefix in the class
        // name does not matter.
        if (std::strncmp(szClass, "OrdavinFrame:", 13) == 0)
            return hWnd;
    }
    return nullptr;
}

HWND FindList(HWND hFrame)
{
    for (HWND hChild = ::GetWindow(hFrame, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        char szClass[64] = {};
        ::GetClassNameA(hChild, szClass, sizeof(szClass));
        if (std::strcmp(szClass, WC_LISTVIEWA) == 0)
            return hChild;
    }
    return nullptr;
}

// A structure followed by a text buffer, in the list's process.
class CRemoteBuffer
{
public:
    // On failure the remote pointer stays null, so callers must check IsValid() before any other
    // method.
    explicit CRemoteBuffer(HWND hWnd)
    {
        DWORD dwProcess = 0;
        ::GetWindowThreadProcessId(hWnd, &dwProcess);
        m_hProcess =
            ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcess);
        if (m_hProcess != nullptr)
            m_pRemote = static_cast<BYTE*>(
                ::VirtualAllocEx(m_hProcess, nullptr, 256 + TEXT_SIZE, MEM_COMMIT, PAGE_READWRITE));
    }
    ~CRemoteBuffer()
    {
        // Memory goes first, because freeing it still needs the process handle; MEM_RELEASE
        // requires a size of 0.
        if (m_pRemote != nullptr)
            ::VirtualFreeEx(m_hProcess, m_pRemote, 0, MEM_RELEASE);
        if (m_hProcess != nullptr)
            ::CloseHandle(m_hProcess);
    }
    bool IsValid() const { return m_pRemote != nullptr; }
    // The first 256 bytes are kept for the structure, so nothing larger may be passed to Put().
    LPSTR RemoteText() const { return reinterpret_cast<LPSTR>(m_pRemote + 256); }
    // Returns the remote address so the call can stand as a message's LPARAM: arguments are
    // evaluated first, so the structure is in place before the message goes out.
    LPARAM Put(const void* pData, SIZE_T cb)
    {
        ::WriteProcessMemory(m_hProcess, m_pRemote, pData, cb, nullptr);
        return reinterpret_cast<LPARAM>(m_pRemote);
    }
    void Get(void* pData, SIZE_T cb) const { ::ReadProcessMemory(m_hProcess, m_pRemote, pData, cb, nullptr); }
    // cb counts the terminator and must be at least 1.
    void GetText(char* pszText, SIZE_T cb) const
    {
        ::ReadProcessMemory(m_hProcess, RemoteText(), pszText, cb, nullptr);
        pszText[cb - 1] = '\0';
    }

private:
    HANDLE m_hProcess = nullptr;
    BYTE* m_pRemote = nullptr;
};

void PrintPane(HWND hFrame, CRemoteBuffer& remote)
{
    HWND hStatus = ::GetDlgItem(hFrame, 0xE801);
    if (hStatus == nullptr)
        return;
    char szText[TEXT_SIZE] = {};
    LRESULT lInfo = ::SendMessageA(hStatus, SB_GETTEXTLENGTHA, 0, 0);
    // SB_GETTEXTA takes no buffer size, so the length is checked first: 4095 characters plus the
    // terminator just fit in 4096 bytes. A longer text is not fetched, and the pane prints as
    // empty.
    if (LOWORD(lInfo) < TEXT_SIZE)
    {
        ::SendMessageA(hStatus, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(remote.RemoteText()));
        remote.GetText(szText, LOWORD(lInfo) + 1);
    }
    std::printf("pane0=%s\n", szText);
}

void PrintCells(HWND hList, CRemoteBuffer& remote, int nRow, int nColumns)
{
    char szText[TEXT_SIZE];
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
    {
        LVITEMA item = {};
        item.iSubItem = nColumn;
        item.pszText = remote.RemoteText();
        item.cchTextMax = TEXT_SIZE;
        int nLength = static_cast<int>(::SendMessageA(
            hList, LVM_GETITEMTEXTA, static_cast<WPARAM>(nRow), remote.Put(&item, sizeof(item))));
        // The message returns the length without the terminator. An empty cell gives 0, so one
        // byte is read and replaced by the terminator.
        remote.GetText(szText, static_cast<SIZE_T>(nLength) + 1);
        std::printf("cell%d,%d=%s\n", nRow, nColumn, szText);
    }
}

// With bCells every row's cells, else those of the rows given.
void PrintList(HWND hList, CRemoteBuffer& remote, bool bCells, const std::vector<int>& rows)
{
    HWND hHeader = reinterpret_cast<HWND>(::SendMessageA(hList, LVM_GETHEADER, 0, 0));
    int nColumns = static_cast<int>(::SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0));
    int nRows = static_cast<int>(::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    std::printf("rows=%d\ncolumns=%d\n", nRows, nColumns);
    char szText[TEXT_SIZE];
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
    {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = remote.RemoteText();
        column.cchTextMax = TEXT_SIZE;
        ::SendMessageA(
            hList, LVM_GETCOLUMNA, static_cast<WPARAM>(nColumn), remote.Put(&column, sizeof(column)));
        // The list wrote the width into the remote copy, so the structure has to be fetched back
        // before cx is used.
        remote.Get(&column, sizeof(column));
        // LVM_GETCOLUMNA reports only success, not a length, so the whole text area is copied and
        // printing ends at the first NUL.
        remote.GetText(szText, TEXT_SIZE);
        std::printf("header%d=%s\nwidth%d=%d\n", nColumn, szText, nColumn, column.cx);
    }
    for (int nRow = 0; bCells && nRow < nRows; ++nRow)
        PrintCells(hList, remote, nRow, nColumns);
    // Rows print in the order given, repeats included, and again after the full listing if both
    // options are used.
    for (int nRow : rows)
        PrintCells(hList, remote, nRow, nColumns);
}
}

int main(int argc, char** argv)
{
    bool bCells = false;
    bool bClose = false;
    std::vector<int> rows;
    for (int i = 1; i < argc; ++i)
    {
        bCells = bCells || std::strcmp(argv[i], "--cells") == 0;
        bClose = bClose || std::strcmp(argv[i], "--close") == 0;
        // Advancing i consumes the number, so "--row 12 --row 0" gives rows 12 and 0; a final
        // --row with nothing after it is ignored.
        if (std::strcmp(argv[i], "--row") == 0 && i + 1 < argc)
            rows.push_back(std::atoi(argv[++i]));
    }
    HWND hFrame = FindFrame();
    HWND hList = hFrame != nullptr ? FindList(hFrame) : nullptr;
    if (hList == nullptr)
    {
        std::printf("window=none\n");
        return 1;
    }
    std::printf("window=found\n");
    CRemoteBuffer remote(hList);
    if (!remote.IsValid())
    {
        std::printf("process=unreachable\n");
        return 1;
    }
    PrintPane(hFrame, remote);
    PrintList(hList, remote, bCells, rows);
    // Posted last, once everything has been read, and without waiting for the window to close.
    if (bClose)
        ::PostMessageA(hFrame, WM_CLOSE, 0, 0);
    return 0;
}
