// The results list under load, one figure set per process so that each peak working set is its
// own: ORDAVIN_BENCH_LIST=MODE bench_list_load, with MODE
//   fetch    plain SQLExecDirect/SQLFetch/SQLGetData of "select * from t_event" as text
//   fill     the same loop, each row going into a plain SysListView32 with LVM_INSERTITEM and
//            LVM_SETITEMTEXT as it is read (fill time = this minus fetch)
//   load     the program's own view in process: the first load (OnUpdate(HINT_RELOAD)), then a
//            Refresh of the full list with the same result; "load once" stops after the first
//   close    the real program (ORDAVIN_BENCH_EXE) started as a user starts it: once its list
//            holds ORDAVIN_BENCH_ROWS rows, WM_CLOSE to its main window and the time until its
//            process has ended
//   startup  process start to a visible main window and to the filled list
//   program  the real program (ORDAVIN_BENCH_EXE) from outside, as tools and tests see it: each
//            step renames one of the tables the script made (t_full, t_fewer, t_more, t_ten,
//            t_none) to t_event, sends View Refresh (WM_COMMAND 32771) to the frame and times it
//            until the list answers the new count: the first load into an empty list, Refresh
//            to the same result, one row fewer, one row more, to 10 rows; with
//            ORDAVIN_BENCH_STOP_FILE, F5 with the server stopped (the script stops it when the
//            program prints "stop-server" and makes that file once it has)
//   repeat   the real program on the result it shows at start: ORDAVIN_BENCH_REPEATS Refreshes
//            in a row, the first, slowest and last, and the working set after the first and last
// Run through bench/run_list_bench.sh, which makes t_event on a private server.
// Prints figures; it is not a test.
#include "app/CMainFrame.h"
#include "app/COrdavinApp.h"
#include "document/COrdavinDoc.h"
#include "document/COrdavinView.h"

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double PeakMB()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

std::string Dsn()
{
    const char* psz = std::getenv("ORDAVIN_TEST_DSN");
    return psz != nullptr && *psz ? psz : "OrdavinTest";
}

HWND MakePlainList()
{
    ::InitCommonControls();
    HWND hFrame = ::CreateWindowA("STATIC", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
        nullptr, nullptr, nullptr, nullptr);
    return ::CreateWindowA(WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 800, 600, hFrame,
        nullptr, nullptr, nullptr);
}

// A plain ODBC connection to the bench's source with a statement that has run "USE tamsel;", as
// the program's first statement does; everything is freed with the object.
class CPlainStatement
{
public:
    CPlainStatement()
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_hEnv);
        SQLSetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_hEnv, &m_hDbc);
        std::string strConnect = "DSN=" + Dsn() + ";";
        m_bConnected = SQL_SUCCEEDED(SQLDriverConnect(m_hDbc, nullptr,
            reinterpret_cast<SQLCHAR*>(&strConnect[0]), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
        if (!m_bConnected)
            return;
        SQLAllocHandle(SQL_HANDLE_STMT, m_hDbc, &m_hStmt);
        Execute("USE tamsel;");
        SQLFreeStmt(m_hStmt, SQL_CLOSE);
    }
    ~CPlainStatement()
    {
        if (m_hStmt != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
        if (m_bConnected)
            SQLDisconnect(m_hDbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hDbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
    }
    CPlainStatement(const CPlainStatement&) = delete;
    CPlainStatement& operator=(const CPlainStatement&) = delete;

    bool IsConnected() const { return m_bConnected; }
    SQLHSTMT Handle() const { return m_hStmt; }
    bool Execute(std::string strSQL)
    {
        return SQL_SUCCEEDED(SQLExecDirect(m_hStmt, reinterpret_cast<SQLCHAR*>(&strSQL[0]), SQL_NTS));
    }

private:
    SQLHENV m_hEnv = SQL_NULL_HENV;
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    SQLHSTMT m_hStmt = SQL_NULL_HSTMT;
    bool m_bConnected = false;
};

// Every row as text through plain ODBC; with a list, each row is added to it as it comes.
int PlainFetch(HWND hList)
{
    CPlainStatement statement;
    if (!statement.IsConnected())
        return -1;
    SQLHSTMT hStmt = statement.Handle();
    statement.Execute("select * from t_event");
    SQLSMALLINT nColumns = 0;
    SQLNumResultCols(hStmt, &nColumns);
    for (SQLSMALLINT c = 0; hList != nullptr && c < nColumns; ++c)
    {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<LPSTR>("Column");
        column.cx = 100;
        ::SendMessageA(hList, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
    }
    int nRows = 0;
    char szText[4096];
    while (SQL_SUCCEEDED(SQLFetch(hStmt)))
    {
        for (SQLSMALLINT c = 1; c <= nColumns; ++c)
        {
            SQLLEN nIndicator = 0;
            SQLGetData(hStmt, c, SQL_C_CHAR, szText, sizeof(szText), &nIndicator);
            if (nIndicator == SQL_NULL_DATA)
                szText[0] = '\0';
            if (hList == nullptr)
                continue;
            LVITEMA item = {};
            item.iItem = nRows;
            item.iSubItem = c - 1;
            item.pszText = szText;
            if (c == 1)
            {
                item.mask = LVIF_TEXT;
                ::SendMessageA(hList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
            }
            else
                ::SendMessageA(hList, LVM_SETITEMTEXTA, nRows, reinterpret_cast<LPARAM>(&item));
        }
        ++nRows;
    }
    return nRows;
}

void WriteDsnSetting()
{
    HKEY hKey = nullptr;
    ::RegCreateKeyExA(HKEY_CURRENT_USER,
        "Software\\Local AppWizard-Generated Applications\\Ordavin\\Settings", 0, nullptr, 0, KEY_WRITE,
        nullptr, &hKey, nullptr);
    std::string strDsn = Dsn();
    ::RegSetValueExA(hKey, "DSNName", 0, REG_SZ, reinterpret_cast<const BYTE*>(strDsn.c_str()),
        static_cast<DWORD>(strDsn.size() + 1));
    ::RegCloseKey(hKey);
}

CMainFrame* Frame()
{
    return static_cast<CMainFrame*>(theApp.m_pMainWnd);
}

void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

int ListRows()
{
    return static_cast<int>(::SendMessageA(Frame()->GetActiveView()->GetSafeHwnd(), LVM_GETITEMCOUNT, 0, 0));
}

// Starts the program in process; the first load it posts is not run.
bool StartApp()
{
    WriteDsnSetting();
    theApp.InitApplication();
    return theApp.InitInstance() && Frame() != nullptr;
}

int RunLoad(bool bRefresh)
{
    if (!StartApp())
        return 1;
    // Drop the posted first load: the figures below time each step alone.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WMU_LOADRESULTS, WMU_LOADRESULTS, PM_REMOVE))
    {
    }
    COrdavinDoc* pDoc = static_cast<COrdavinDoc*>(Frame()->GetActiveDocument());
    Clock::time_point start = Clock::now();
    pDoc->UpdateAllViews(nullptr, HINT_RELOAD, nullptr);
    double dLoad = Seconds(start);
    int nRows = ListRows();
    double dPeak = PeakMB();
    std::printf("load rows=%d seconds=%.3f peak_mb=%.1f error=%s\n", nRows, dLoad, dPeak,
        pDoc->m_strError.GetString());
    std::fflush(stdout);
    if (!bRefresh)
        ::ExitProcess(0);
    start = Clock::now();
    pDoc->UpdateAllViews(nullptr, HINT_RELOAD, nullptr);
    double dRefresh = Seconds(start);
    std::printf("refresh rows=%d seconds=%.3f peak_mb=%.1f error=%s\n", ListRows(), dRefresh, PeakMB(),
        pDoc->m_strError.GetString());
    std::fflush(stdout);
    // Leave without emptying the full list: closing is timed on its own, in the real program.
    ::ExitProcess(0);
}

HWND FindFrameOf(DWORD dwProcessId)
{
    for (HWND hWnd = ::FindWindowExA(nullptr, nullptr, nullptr, nullptr); hWnd != nullptr;
         hWnd = ::FindWindowExA(nullptr, hWnd, nullptr, nullptr))
    {
        DWORD dwOwner = 0;
        ::GetWindowThreadProcessId(hWnd, &dwOwner);
        char szClass[64] = {};
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        if (dwOwner == dwProcessId && std::strncmp(szClass, "OrdavinFrame:", 13) == 0)
            return hWnd;
    }
    return nullptr;
}

// The program is busy while it loads and answers no message then: each question may time out.
int RowsShownBy(HWND hFrame)
{
    HWND hList = ::FindWindowExA(hFrame, nullptr, WC_LISTVIEWA, nullptr);
    DWORD_PTR dwRows = 0;
    if (hList == nullptr ||
        !::SendMessageTimeoutA(hList, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 200, &dwRows))
        return -1;
    return static_cast<int>(dwRows);
}

int RunClose()
{
    const char* pszExe = std::getenv("ORDAVIN_BENCH_EXE");
    const char* pszRows = std::getenv("ORDAVIN_BENCH_ROWS");
    if (pszExe == nullptr || pszRows == nullptr)
    {
        std::fprintf(stderr, "close needs ORDAVIN_BENCH_EXE and ORDAVIN_BENCH_ROWS\n");
        return 2;
    }
    WriteDsnSetting();
    int nRows = std::atoi(pszRows);
    std::string strCommand = std::string("\"") + pszExe + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    Clock::time_point start = Clock::now();
    if (!::CreateProcessA(nullptr, &strCommand[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 1;
    HWND hFrame = nullptr;
    int nShown = -1;
    while (Seconds(start) < 1200 && (hFrame == nullptr || nShown != nRows))
    {
        ::Sleep(100);
        if (hFrame == nullptr)
            hFrame = FindFrameOf(pi.dwProcessId);
        if (hFrame != nullptr)
            nShown = RowsShownBy(hFrame);
    }
    double dLoaded = Seconds(start);
    if (nShown != nRows)
    {
        std::printf("close rows=%d seconds=-1 loaded_seconds=%.3f\n", nShown, dLoaded);
        ::TerminateProcess(pi.hProcess, 1);
        return 1;
    }
    start = Clock::now();
    ::PostMessageA(hFrame, WM_CLOSE, 0, 0);
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    double dClose = Seconds(start);
    std::printf("close rows=%d seconds=%.3f loaded_seconds=%.3f\n", nShown, dClose, dLoaded);
    std::fflush(stdout);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return 0;
}

// One statement on a connection of its own, for the tables the program steps read.
bool RunSql(const std::string& strSQL)
{
    CPlainStatement statement;
    if (!statement.IsConnected())
        return false;
    if (statement.Execute(strSQL))
        return true;
    SQLCHAR szState[6] = {}, szMessage[512] = {};
    SQLINTEGER nNative = 0;
    SQLSMALLINT nLength = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, statement.Handle(), 1, szState, &nNative, szMessage,
            sizeof(szMessage), &nLength)))
        std::printf("%s: %s %s\n", strSQL.c_str(), szState, szMessage);
    return false;
}

// The real program as a user starts it, from outside: its process, its frame, its list.
class CProgram
{
public:
    ~CProgram()
    {
        if (m_pi.hProcess != nullptr)
        {
            ::TerminateProcess(m_pi.hProcess, 1);
            ::CloseHandle(m_pi.hThread);
            ::CloseHandle(m_pi.hProcess);
        }
    }

    // Started, and its first load shown: nRows rows under its columns.
    bool Start(int nRows)
    {
        const char* pszExe = std::getenv("ORDAVIN_BENCH_EXE");
        if (pszExe == nullptr)
        {
            std::fprintf(stderr, "this mode needs ORDAVIN_BENCH_EXE\n");
            return false;
        }
        WriteDsnSetting();
        std::string strCommand = std::string("\"") + pszExe + "\"";
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        if (!::CreateProcessA(
                nullptr, &strCommand[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi))
            return false;
        Clock::time_point start = Clock::now();
        while (Seconds(start) < 1200)
        {
            ::Sleep(100);
            if (m_hFrame == nullptr)
                m_hFrame = FindFrameOf(m_pi.dwProcessId);
            if (m_hFrame != nullptr && Columns() > 0 && RowsShownBy(m_hFrame) == nRows)
                return true;
        }
        return false;
    }

    // View Refresh sent to the frame, until the list answers nRows; -1 when it never does.
    double Refresh(int nRows)
    {
        // A message of now first: the program takes a command whose message time falls within
        // the load before for one pressed while that load ran.
        ::PostMessageA(m_hFrame, WM_NULL, 0, 0);
        ::Sleep(50);
        Clock::time_point start = Clock::now();
        DWORD_PTR dwResult = 0;
        ::SendMessageTimeoutA(m_hFrame, WM_COMMAND, MAKEWPARAM(32771, 0), 0, SMTO_NORMAL, 1500000, &dwResult);
        while (RowsShownBy(m_hFrame) != nRows)
        {
            if (Seconds(start) > 1500)
                return -1;
            ::Sleep(1);
        }
        return Seconds(start);
    }

    int Columns() const
    {
        HWND hList = ::FindWindowExA(m_hFrame, nullptr, WC_LISTVIEWA, nullptr);
        DWORD_PTR dwHeader = 0, dwColumns = 0;
        if (hList == nullptr ||
            !::SendMessageTimeoutA(hList, LVM_GETHEADER, 0, 0, SMTO_ABORTIFHUNG, 200, &dwHeader) ||
            !::SendMessageTimeoutA(
                reinterpret_cast<HWND>(dwHeader), HDM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 200, &dwColumns))
            return -1;
        return static_cast<int>(dwColumns);
    }

    double WorkingSetMB(bool bPeak) const
    {
        PROCESS_MEMORY_COUNTERS counters = {};
        ::GetProcessMemoryInfo(m_pi.hProcess, &counters, sizeof(counters));
        return static_cast<double>(bPeak ? counters.PeakWorkingSetSize : counters.WorkingSetSize) /
               (1024.0 * 1024.0);
    }

private:
    PROCESS_INFORMATION m_pi = {};
    HWND m_hFrame = nullptr;
};

// The tables the script made, one of them named t_event at a time: at first the full one.
class CTables
{
public:
    bool Use(const std::string& strName)
    {
        if (strName == m_strCurrent)
            return true;
        bool bDone = RunSql("rename table t_event to t_" + m_strCurrent + ", t_" + strName + " to t_event");
        if (bDone)
            m_strCurrent = strName;
        return bDone;
    }

private:
    std::string m_strCurrent = "full";
};

bool FileExists(const char* pszPath)
{
    return ::GetFileAttributesA(pszPath) != INVALID_FILE_ATTRIBUTES;
}

int RunProgram()
{
    const char* pszRows = std::getenv("ORDAVIN_BENCH_ROWS");
    const char* pszStopFile = std::getenv("ORDAVIN_BENCH_STOP_FILE");
    if (pszRows == nullptr)
    {
        std::fprintf(stderr, "program needs ORDAVIN_BENCH_ROWS\n");
        return 2;
    }
    int nRows = std::atoi(pszRows);
    CTables tables;
    CProgram program;
    if (!tables.Use("none") || !program.Start(0))
    {
        std::printf("program could not start on an empty t_event\n");
        return 1;
    }
    struct
    {
        const char* pszStep;
        const char* pszTable;
        int nRows;
    } steps[] = {
        {"first_load", "full", nRows},
        {"refresh_same", "full", nRows},
        {"refresh_fewer", "fewer", nRows - 1},
        {"refresh_more", "more", nRows + 1},
        {"to_ten", "ten", 10},
        {"reload", "full", nRows},
    };
    for (auto& step : steps)
    {
        if (!tables.Use(step.pszTable))
        {
            std::printf("program could not make t_%s the table\n", step.pszTable);
            return 1;
        }
        double dSeconds = program.Refresh(step.nRows);
        std::printf("%s rows=%d seconds=%.3f peak_mb=%.1f ws_mb=%.1f\n", step.pszStep, step.nRows, dSeconds,
            program.WorkingSetMB(true), program.WorkingSetMB(false));
        std::fflush(stdout);
    }
    if (pszStopFile != nullptr)
    {
        std::printf("stop-server\n");
        std::fflush(stdout);
        while (!FileExists(pszStopFile))
            ::Sleep(50);
        double dSeconds = program.Refresh(0);
        std::printf("server_stopped rows=0 seconds=%.3f columns=%d\n", dSeconds, program.Columns());
        std::fflush(stdout);
    }
    tables.Use("full");
    return 0;
}

int RunRepeat()
{
    const char* pszRows = std::getenv("ORDAVIN_BENCH_ROWS");
    const char* pszRepeats = std::getenv("ORDAVIN_BENCH_REPEATS");
    int nRows = pszRows != nullptr ? std::atoi(pszRows) : 10000;
    int nRepeats = pszRepeats != nullptr ? std::atoi(pszRepeats) : 200;
    CProgram program;
    if (!program.Start(nRows))
    {
        std::printf("repeat: the program did not show %d rows\n", nRows);
        return 1;
    }
    double dFirst = 0, dMax = 0, dLast = 0, dWsFirst = 0;
    int nOver = 0;
    for (int i = 0; i < nRepeats; ++i)
    {
        dLast = program.Refresh(nRows);
        if (i == 0)
        {
            dFirst = dLast;
            dWsFirst = program.WorkingSetMB(false);
        }
        if (dLast > dMax)
            dMax = dLast;
        if (dLast > 1.5 * dFirst)
            ++nOver;
    }
    std::printf("repeat rows=%d refreshes=%d first=%.3f max=%.3f last=%.3f max/first=%.2f over_1.5x=%d "
                "ws_first_mb=%.1f ws_last_mb=%.1f\n",
        nRows, nRepeats, dFirst, dMax, dLast, dMax / dFirst, nOver, dWsFirst, program.WorkingSetMB(false));
    std::fflush(stdout);
    return 0;
}

int RunStartup()
{
    FILETIME ftCreated, ftExit, ftKernel, ftUser, ftNow;
    ::GetProcessTimes(::GetCurrentProcess(), &ftCreated, &ftExit, &ftKernel, &ftUser);
    auto sinceStart = [&]() {
        ::GetSystemTimeAsFileTime(&ftNow);
        ULARGE_INTEGER a, b;
        a.LowPart = ftCreated.dwLowDateTime;
        a.HighPart = ftCreated.dwHighDateTime;
        b.LowPart = ftNow.dwLowDateTime;
        b.HighPart = ftNow.dwHighDateTime;
        return static_cast<double>(b.QuadPart - a.QuadPart) / 1e7;
    };
    if (!StartApp())
        return 1;
    double dVisible = sinceStart();
    while (ListRows() == 0 && sinceStart() < 60)
    {
        Pump();
        ::Sleep(1);
    }
    std::printf(
        "startup visible_seconds=%.3f filled_seconds=%.3f rows=%d\n", dVisible, sinceStart(), ListRows());
    std::fflush(stdout);
    ::ExitProcess(0);
}
}

int main()
{
    // The program in process reads the command line as its own (a word there is a file to
    // open), so the mode comes from the environment.
    const char* pszMode = std::getenv("ORDAVIN_BENCH_LIST");
    std::string strMode = pszMode != nullptr ? pszMode : "";
    if (strMode == "load" || strMode == "load once")
        return RunLoad(strMode == "load");
    if (strMode == "startup")
        return RunStartup();
    if (strMode == "close")
        return RunClose();
    if (strMode == "program")
        return RunProgram();
    if (strMode == "repeat")
        return RunRepeat();
    if (strMode != "fetch" && strMode != "fill")
    {
        std::fprintf(stderr, "usage: ORDAVIN_BENCH_LIST=fetch|fill|load|load "
                             "once|close|startup|program|repeat bench_list_load\n");
        return 2;
    }
    HWND hList = strMode == "fill" ? MakePlainList() : nullptr;
    if (hList != nullptr)
        ::SendMessageA(hList, WM_SETREDRAW, FALSE, 0);
    Clock::time_point start = Clock::now();
    int nRows = PlainFetch(hList);
    double dSeconds = Seconds(start);
    std::printf("%s rows=%d seconds=%.3f peak_mb=%.1f\n", strMode.c_str(), nRows, dSeconds, PeakMB());
    std::fflush(stdout);
    ::ExitProcess(0);
}
