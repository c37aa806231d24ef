// Connects through the program's connection class and prints what the server says the
// connection uses: its character set, whether a statement that sleeps outlasts the read timeout,
// and how long a connect took. The source-keys test reads the line.
//
//   SourceKeysProbe.exe CONNECT-STRING SLEEP-SECONDS
#include "database/CDatabaseExt.h"
#include "tests/support/CStopwatch.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: SourceKeysProbe CONNECT-STRING SLEEP-SECONDS\n");
        return 2;
    }
    CDatabaseExt db;
    db.SetConnectString(argv[1]);
    CStopwatch watch;
    BOOL bConnected = db.EnsureConnected(CDatabase::noOdbcDialog);
    DWORD dwTaken = watch.Elapsed();
    if (!bConnected)
    {
        std::printf(
            "connect=failed connect_s=%lu error=%s\n", dwTaken / 1000, db.GetLastErrorText().GetString());
        return 0;
    }
    std::vector<std::string> charset = db.QueryToStdStrings("select @@character_set_client");
    // Asked before the statement that may outlast the read timeout and close the connection.
    UINT nNarrowCodePage = db.GetNarrowTextCodePage();
    CString strSleep;
    strSleep.Format("select sleep(%d)", std::atoi(argv[2]));
    BOOL bSlept = db.Execute(strSleep);
    std::printf("connect=ok charset=%s sleep=%s narrow_cp=%u\n", charset.empty() ? "?" : charset[0].c_str(),
        bSlept ? "ok" : "failed", nNarrowCodePage);
    return 0;
}
