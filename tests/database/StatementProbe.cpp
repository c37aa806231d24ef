// Connects through the program's connection class, makes a marker file once connected, reads
// every row of a query through a recordset, as the program's list does, and prints how it ended,
// after how long and how many values it had read. The lost-network and stalled-statement tests
// read the line.
//
//   StatementProbe.exe CONNECT-STRING SQL MARKER-FILE
#include "database/CDatabaseExt.h"
#include "framework/db/CDBException.h"
#include "tests/support/CStopwatch.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: StatementProbe CONNECT-STRING SQL MARKER-FILE\n");
        return 2;
    }
    CDatabaseExt db;
    db.SetConnectString(argv[1]);
    if (!db.EnsureConnected(CDatabase::noOdbcDialog))
    {
        std::printf("connect=failed error=%s\n", db.GetLastErrorText().GetString());
        return 0;
    }
    HANDLE hMarker = ::CreateFileA(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hMarker == INVALID_HANDLE_VALUE)
    {
        std::printf("connect=ok marker=failed\n");
        return 0;
    }
    ::CloseHandle(hMarker);
    CStopwatch watch;
    CStringArray values;
    CString strError;
    try
    {
        if (!db.QueryToArray(values, argv[2]))
            strError = db.GetLastErrorText();
    }
    catch (CDBException* pException)
    {
        // A fetch that fails after the first rows.
        char szMessage[512] = {};
        pException->GetErrorMessage(szMessage, sizeof szMessage);
        pException->Delete();
        strError = szMessage;
    }
    std::printf("connect=ok statement=%s seconds=%lu values=%d error=%s\n",
        strError.IsEmpty() ? "ok" : "failed", watch.Elapsed() / 1000, static_cast<int>(values.GetSize()),
        strError.GetString());
    std::fflush(stdout);
    return 0;
}
