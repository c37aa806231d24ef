// Measures the database layer against plain ODBC on the fixture server:
//  1. 100,000 rows of the fixture's mixed columns read through CRecordset::GetFieldValue into
//     one reused CDBVariant, and through QueryToStdStrings, each beside a plain
//     SQLFetch/SQLGetData loop over the same rows and columns;
//  2. 1,000 open/close cycles of a connection and of a recordset, with the process's handle
//     count and private memory before and after.
// Run under the fixture with the test DSNs registered (see tools/README.md). Prints figures;
// it is not a test.
#include "database/CDatabaseExt.h"
#include "framework/db/CDBException.h"
#include "framework/db/CRecordset.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

const int ROWS = 100000;
const int CYCLES = 1000;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

CString DsnConnect()
{
    const char* psz = std::getenv("ORDAVIN_TEST_DSN");
    return "DSN=" + CString(psz != nullptr && *psz ? psz : "OrdavinTest") + ";";
}

// The C type a plain program would read each SQL type into: the same kinds as the default table.
SQLSMALLINT PlainType(SQLSMALLINT nSQLType)
{
    switch (nSQLType)
    {
    case SQL_BIT: return SQL_C_BIT;
    case SQL_TINYINT:
    case SQL_SMALLINT: return SQL_C_SSHORT;
    case SQL_INTEGER: return SQL_C_SLONG;
    case SQL_REAL: return SQL_C_FLOAT;
    case SQL_FLOAT:
    case SQL_DOUBLE: return SQL_C_DOUBLE;
    case SQL_TYPE_DATE: return SQL_C_TYPE_DATE;
    case SQL_TYPE_TIME: return SQL_C_TYPE_TIME;
    case SQL_TYPE_TIMESTAMP: return SQL_C_TYPE_TIMESTAMP;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return SQL_C_BINARY;
    default: return SQL_C_CHAR;
    }
}

// The plain loop: every field of every row with SQLGetData into a fixed buffer.
long PlainLoop(CDatabase& db, const char* lpszSQL, bool bText)
{
    HSTMT hstmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, db.m_hdbc, &hstmt);
    SQLSetStmtAttr(hstmt, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0);
    if (!SQL_SUCCEEDED(SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(lpszSQL)), SQL_NTS)))
    {
        std::printf("plain query failed\n");
        std::exit(1);
    }
    SQLSMALLINT nColumns = 0;
    SQLNumResultCols(hstmt, &nColumns);
    std::vector<SQLSMALLINT> types(static_cast<size_t>(nColumns));
    for (SQLSMALLINT n = 1; n <= nColumns; ++n)
    {
        SQLCHAR szName[128];
        SQLSMALLINT nNameLength, nScale, nNullable;
        SQLULEN nSize;
        SQLDescribeCol(hstmt, n, szName, sizeof szName, &nNameLength, &types[static_cast<size_t>(n - 1)],
            &nSize, &nScale, &nNullable);
    }
    static char buffer[4096];
    long nRows = 0;
    while (SQL_SUCCEEDED(SQLFetch(hstmt)))
    {
        for (SQLSMALLINT n = 1; n <= nColumns; ++n)
        {
            SQLLEN nIndicator = 0;
            SQLSMALLINT nCType = bText ? SQL_C_CHAR : PlainType(types[static_cast<size_t>(n - 1)]);
            SQLGetData(hstmt, n, nCType, buffer, sizeof buffer, &nIndicator);
        }
        ++nRows;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return nRows;
}

long RecordsetLoop(CDatabaseExt& db, const char* lpszSQL)
{
    CRecordset set(&db);
    if (!db.OpenRecordset(&set, lpszSQL))
    {
        std::printf("recordset failed: %s\n", db.GetLastErrorText().GetString());
        std::exit(1);
    }
    CDBVariant var;
    short nColumns = set.GetODBCFieldCount();
    long nRows = 0;
    while (!set.IsEOF())
    {
        for (short n = 0; n < nColumns; ++n)
            set.GetFieldValue(n, var, DEFAULT_FIELD_TYPE);
        ++nRows;
        set.MoveNext();
    }
    return nRows;
}

// The process's handle count, and where Wine does not count handles (it reports 0), the value of
// the next handle the process gets: a leaked handle keeps its slot, so the next value moves on.
// Memory: private bytes, and the commit charge and working set that Wine does report.
struct CUsage
{
    DWORD dwHandles;
    UINT_PTR nNextHandle;
    SIZE_T nPrivate;
    SIZE_T nCommit;
    SIZE_T nWorkingSet;
};

CUsage Usage()
{
    CUsage usage = {};
    GetProcessHandleCount(GetCurrentProcess(), &usage.dwHandles);
    HANDLE hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    usage.nNextHandle = reinterpret_cast<UINT_PTR>(hEvent);
    CloseHandle(hEvent);
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(
        GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    usage.nPrivate = counters.PrivateUsage;
    usage.nCommit = counters.PagefileUsage;
    usage.nWorkingSet = counters.WorkingSetSize;
    return usage;
}

void PrintUsage(const char* lpszWhat, const CUsage& before, const CUsage& after)
{
    const double MiB = 1048576.0;
    std::printf("%-30s handles %lu -> %lu, next handle 0x%x -> 0x%x; private %.1f -> %.1f MiB, "
                "commit %.1f -> %.1f MiB, working set %.1f -> %.1f MiB\n",
        lpszWhat, before.dwHandles, after.dwHandles, static_cast<unsigned>(before.nNextHandle),
        static_cast<unsigned>(after.nNextHandle), before.nPrivate / MiB, after.nPrivate / MiB,
        before.nCommit / MiB, after.nCommit / MiB, before.nWorkingSet / MiB, after.nWorkingSet / MiB);
}

void ReadBenchmark(CDatabaseExt& db, const CString& strTable)
{
    CString strSQL = "select * from " + strTable;
    PlainLoop(db, strSQL, false);  // warm the server's caches once

    // Each figure is the best of three runs, which keeps the server's and Wine's noise out.
    long nPlain = 0, nSet = 0, nPlainText = 0;
    size_t nStrings = 0;
    double dPlain = 1e9, dSet = 1e9, dPlainText = 1e9, dStrings = 1e9;
    for (int nRun = 0; nRun < 3; ++nRun)
    {
        auto start = std::chrono::steady_clock::now();
        nPlain = PlainLoop(db, strSQL, false);
        dPlain = std::min(dPlain, Seconds(start));

        start = std::chrono::steady_clock::now();
        nSet = RecordsetLoop(db, strSQL);
        dSet = std::min(dSet, Seconds(start));

        start = std::chrono::steady_clock::now();
        nPlainText = PlainLoop(db, strSQL, true);
        dPlainText = std::min(dPlainText, Seconds(start));

        start = std::chrono::steady_clock::now();
        nStrings = db.QueryToStdStrings(strSQL).size();
        dStrings = std::min(dStrings, Seconds(start));
    }

    std::printf("rows read: plain %ld, recordset %ld, plain text %ld, QueryToStdStrings %zu fields\n", nPlain,
        nSet, nPlainText, nStrings);
    std::printf("plain SQLFetch/SQLGetData, typed:     %.3f s\n", dPlain);
    std::printf("CRecordset::GetFieldValue (variant):  %.3f s  ratio %.2f\n", dSet, dSet / dPlain);
    std::printf("plain SQLFetch/SQLGetData, as text:   %.3f s\n", dPlainText);
    std::printf(
        "QueryToStdStrings:                    %.3f s  ratio %.2f\n", dStrings, dStrings / dPlainText);
}

void CycleBenchmark(CDatabaseExt& db)
{
    CDatabase warm;
    warm.OpenEx(DsnConnect(), CDatabase::noOdbcDialog);
    warm.Close();
    CUsage before = Usage();
    for (int i = 0; i < CYCLES; ++i)
    {
        CDatabase conn;
        conn.OpenEx(DsnConnect(), CDatabase::noOdbcDialog);
        conn.Close();
    }
    PrintUsage("1,000 connection open/close:", before, Usage());

    before = Usage();
    for (int i = 0; i < CYCLES; ++i)
    {
        CRecordset set(&db);
        db.OpenRecordset(&set, "select * from t_event");
        set.Close();
    }
    PrintUsage("1,000 recordset open/close:", before, Usage());
}

}  // namespace

int main()
{
    CDatabaseExt db;
    db.SetConnectString(DsnConnect());
    db.SetRecordsetType(CRecordset::forwardOnly);
    CString strTable;
    strTable.Format("bench_event_%lu", GetCurrentProcessId());
    CString strFill;
    strFill.Format(
        "insert into %s select s.seq * 10 + e.id, e.priority, e.level, e.active, e.ticks, e.amount, "
        "e.ratio, e.weight, e.name, e.description, e.created, e.event_date, e.event_time, e.payload "
        "from seq_1_to_%d s cross join t_event e",
        strTable.GetString(), ROWS / 5);
    std::vector<CString> setup = {"create table " + strTable + " like t_event", strFill};
    if (!db.Execute(setup))
    {
        std::printf("could not make the benchmark table: %s\n", db.GetLastErrorText().GetString());
        return 1;
    }
    int nExitCode = 0;
    try
    {
        ReadBenchmark(db, strTable);
        CycleBenchmark(db);
    }
    catch (CException* e)
    {
        char sz[512];
        e->GetErrorMessage(sz, sizeof sz);
        e->Delete();
        std::printf("benchmark failed: %s\n", sz);
        nExitCode = 1;
    }
    db.Execute("drop table " + strTable);
    return nExitCode;
}
