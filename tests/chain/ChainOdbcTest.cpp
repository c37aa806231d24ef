/*
 * Checks that a registered ODBC data source delivers the rows of t_event exactly as expected, from
 * extreme integers to NULLs. CChainConnection owns the handles; it has to connect before a
 * statement can run, and columns are read with SQLGetData after each SQLFetch. The main test runs
 * once for each data source name from ChainEnv and is skipped where there is no fixture. The two
 * plain tests after it run regardless: one checks the process code page, the other the error for
 * an unknown name.
 */
#include "ChainEnv.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <sql.h>
#include <sqlext.h>

#include <string>

namespace
{

// Joins the handle's diagnostic records, one "state: text" line each. Records count from 1, and
// the loop ends at the first return other than SQL_SUCCESS, so a handle without records gives an
// empty string.
std::string Diag(SQLSMALLINT nType, SQLHANDLE h)
{
    std::string str;
    SQLCHAR szState[6], szText[512];
    SQLINTEGER nNative = 0;
    SQLSMALLINT cch = 0;
    for (SQLSMALLINT i = 1;
         SQLGetDiagRec(nType, h, i, szState, &nNative, szText, sizeof(szText), &cch) == SQL_SUCCESS; ++i)
        str += std::string(reinterpret_cast<char*>(szState)) + ": " + reinterpret_cast<char*>(szText) + "\n";
    return str;
}

// One connection with one statement, freed in reverse order.
class CChainConnection
{
public:
    CChainConnection()
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_hEnv);
        // The ODBC version has to be declared before a connection handle can be allocated from the
        // environment.
        SQLSetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_hEnv, &m_hDbc);
    }
    ~CChainConnection()
    {
        if (m_hStmt)
            SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
        // SQLFreeHandle refuses a connection that is still open, so disconnecting comes first.
        if (m_bConnected)
            SQLDisconnect(m_hDbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hDbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
    }

    SQLRETURN Connect(const std::string& strDsn)
    {
        std::string strIn = "DSN=" + strDsn + ";";
        SQLCHAR szOut[1024];
        SQLSMALLINT cchOut = 0;
        // With no window and SQL_DRIVER_NOPROMPT, an unknown name fails instead of opening a
        // dialog.
        SQLRETURN rc = SQLDriverConnect(m_hDbc, nullptr, reinterpret_cast<SQLCHAR*>(&strIn[0]), SQL_NTS,
            szOut, sizeof(szOut), &cchOut, SQL_DRIVER_NOPROMPT);
        m_bConnected = SQL_SUCCEEDED(rc);
        if (m_bConnected)
            SQLAllocHandle(SQL_HANDLE_STMT, m_hDbc, &m_hStmt);
        return rc;
    }

    SQLRETURN Exec(const char* pszSql)
    {
        // Closes the cursor of the previous query so that the statement can run again; with no
        // cursor open this does nothing.
        SQLFreeStmt(m_hStmt, SQL_CLOSE);
        return SQLExecDirect(m_hStmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(pszSql)), SQL_NTS);
    }

    // The column as the bytes the driver delivers to an ANSI client; "<NULL>" for SQL NULL.
    std::string Text(SQLUSMALLINT nCol, SQLSMALLINT nCType = SQL_C_CHAR)
    {
        char sz[1024];
        SQLLEN cb = 0;
        SQLRETURN rc = SQLGetData(m_hStmt, nCol, nCType, sz, sizeof(sz), &cb);
        if (!SQL_SUCCEEDED(rc))
            return "<error " + Diag(SQL_HANDLE_STMT, m_hStmt) + ">";
        if (cb == SQL_NULL_DATA)
            return "<NULL>";
        // The length comes from the driver, so zero bytes inside binary data survive.
        return std::string(sz, static_cast<size_t>(cb));
    }

    double Double(SQLUSMALLINT nCol)
    {
        // 0 stays the result when the driver writes no value.
        double d = 0;
        SQLLEN cb = 0;
        SQLGetData(m_hStmt, nCol, SQL_C_DOUBLE, &d, sizeof(d), &cb);
        return d;
    }

    std::string DbcDiag() { return Diag(SQL_HANDLE_DBC, m_hDbc); }
    std::string StmtDiag() { return Diag(SQL_HANDLE_STMT, m_hStmt); }
    SQLHSTMT Stmt() { return m_hStmt; }

private:
    SQLHENV m_hEnv = SQL_NULL_HENV;
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    SQLHSTMT m_hStmt = SQL_NULL_HSTMT;
    bool m_bConnected = false;
};

class ChainOdbc : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        if (!ChainEnv::HasFixture())
            GTEST_SKIP() << "no fixture server: run under tools/test or tools/dbfixture run --";
    }
};

// Columns of t_event, in table order.
enum
{
    // ODBC numbers result columns from 1, so PAYLOAD comes out as 14.
    ID = 1,
    PRIORITY,
    LEVEL,
    ACTIVE,
    TICKS,
    AMOUNT,
    RATIO,
    WEIGHT,
    NAME,
    DESCRIPTION,
    CREATED,
    EVENT_DATE,
    EVENT_TIME,
    PAYLOAD
};

}

TEST_P(ChainOdbc, ReadsTheFixtureRowsThroughTheDsn)
{
    CChainConnection con;
    ASSERT_TRUE(SQL_SUCCEEDED(con.Connect(GetParam()))) << con.DbcDiag();
    ASSERT_TRUE(SQL_SUCCEEDED(con.Exec("USE tamsel;"))) << con.StmtDiag();
    ASSERT_TRUE(SQL_SUCCEEDED(con.Exec("select * from t_event"))) << con.StmtDiag();

    SQLSMALLINT nCols = 0;
    SQLNumResultCols(con.Stmt(), &nCols);
    EXPECT_EQ(nCols, 14);

    ASSERT_EQ(SQLFetch(con.Stmt()), SQL_SUCCESS);
    EXPECT_EQ(con.Text(ID), "1");
    // 2^53 + 1 has no exact double, so a detour through floating point would show here.
    EXPECT_EQ(con.Text(TICKS), "9007199254740993");
    EXPECT_EQ(con.Text(AMOUNT), "1234.50");
    EXPECT_EQ(con.Double(RATIO), 2.5);
    // The driver's narrow text is UTF-8 where the data source names no character set, as the
    // DSN tool writes it.
    EXPECT_EQ(con.Text(NAME), "caf\xC3\xA9");
    // A hex escape takes in every hex digit that follows, so the "e" stands in a literal of its
    // own.
    EXPECT_EQ(con.Text(DESCRIPTION), "Gr\xC3\xB6\xC3\x9F"
                                     "e");
    EXPECT_EQ(con.Text(CREATED), "2024-03-15 10:30:00");
    EXPECT_EQ(con.Text(PAYLOAD, SQL_C_BINARY), std::string("\x00\xFF\x10", 3));

    ASSERT_EQ(SQLFetch(con.Stmt()), SQL_SUCCESS);
    // The lowest 16-bit value here and the lowest 64-bit one below catch a lost sign or a narrowed
    // type.
    EXPECT_EQ(con.Text(PRIORITY), "-32768");
    EXPECT_EQ(con.Text(TICKS), "-9223372036854775808");
    std::string strDigits;
    for (int i = 0; i < 30; ++i)
        strDigits += "0123456789";
    EXPECT_EQ(con.Text(DESCRIPTION), strDigits);

    ASSERT_EQ(SQLFetch(con.Stmt()), SQL_SUCCESS);
    for (SQLUSMALLINT n = PRIORITY; n <= PAYLOAD; ++n)
        EXPECT_EQ(con.Text(n), "<NULL>") << "column " << n;

    // Rows four and five only have to exist; the sixth fetch must find the end.
    ASSERT_EQ(SQLFetch(con.Stmt()), SQL_SUCCESS);
    ASSERT_EQ(SQLFetch(con.Stmt()), SQL_SUCCESS);
    EXPECT_EQ(SQLFetch(con.Stmt()), SQL_NO_DATA);
}

INSTANTIATE_TEST_SUITE_P(
    Dsns, ChainOdbc, ::testing::Values(ChainEnv::UserDsn(), ChainEnv::UserDsnMaria(), ChainEnv::SystemDsn()));

TEST(ChainOdbcPlatform, AnsiCodePageIsWindows1252)
{
    EXPECT_EQ(GetACP(), 1252u);
}

TEST(ChainOdbcFailure, UnregisteredDsnFailsWithDataSourceNotFound)
{
    CChainConnection con;
    EXPECT_FALSE(SQL_SUCCEEDED(con.Connect("OrdavinNoSuchDsn")));
    EXPECT_EQ(con.DbcDiag().substr(0, 5), "IM002") << con.DbcDiag();
}
