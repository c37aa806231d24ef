// Before any header that brings in windows.h, which would declare the older sockets.
#include "tests/support/CSilentServer.h"
#include "tests/support/CTdsServer.h"

#include "tests/database/DatabaseTestSupport.h"
#include "tests/support/CStopwatch.h"

#include "framework/db/CDBException.h"

#include <gtest/gtest.h>

using namespace dbtest;

TEST(Connection, ConstructorsStoreTheirArguments)
{
    CProbeDatabase plain;
    EXPECT_EQ(plain.m_nRecordsetType, -1);
    EXPECT_FALSE(plain.m_bUseTransactions);
    EXPECT_TRUE(plain.m_strConnectString.IsEmpty());
    EXPECT_EQ(plain.GetColumnCount(), 0);
    EXPECT_FALSE(plain.IsOpen());

    CDatabaseEx withNull(nullptr, 3);
    EXPECT_EQ(withNull.GetRecordsetType(), 3);
    CDatabaseEx withEmpty("", 1);
    EXPECT_EQ(withEmpty.GetRecordsetType(), 1);
    CDatabaseEx withText("DSN=Somewhere;");
    EXPECT_EQ(withText.GetRecordsetType(), -1);
    EXPECT_TRUE(withText.GetLastErrorText().IsEmpty());
}

// What each failure to connect leaves in the last-error text, and that it leaves no connection.
TEST(Connection, EnsureConnectedFailuresAreRecorded)
{
    REQUIRE_FAILDRIVER();
    std::vector<ConnectFailure> cases = ConnectFailures();
    // An empty string names no source: it does not reach the driver manager, which would pick one.
    for (ConnectFailure& c : cases)
    {
        if (c.strConnect.IsEmpty())
            c.lpszExpected = "No data source has been chosen";
    }
    cases.push_back({FailConnect("FailCall=SQLDriverConnect;FailReturn=NO_DATA;"),
        "The connection to the database could not be established"});
    for (auto& c : cases)
    {
        CDatabaseExt db;
        db.SetConnectString(c.strConnect);
        EXPECT_FALSE(db.EnsureConnected(CDatabase::noOdbcDialog));
        EXPECT_NE(db.GetLastErrorText().Find(c.lpszExpected), -1) << db.GetLastErrorText().GetString();
        EXPECT_LE(db.GetLastErrorText().GetLength(), 259);
        EXPECT_FALSE(db.IsOpen());
    }
}

TEST(Connection, EnsureConnectedOnAnOpenConnectionClearsAnOldFailure)
{
    REQUIRE_FIXTURE();
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    ASSERT_TRUE(db.EnsureConnected(CDatabase::noOdbcDialog)) << db.GetLastErrorText().GetString();
    long nId = ConnectionId(db);
    db.FormatLastError("old failure %d", 7);
    EXPECT_EQ(db.GetLastErrorText(), "old failure 7");
    db.SetConnectString("DSN=OrdavinNoSuchSource;");  // an open connection is not affected
    EXPECT_TRUE(db.EnsureConnected(CDatabase::noOdbcDialog));
    EXPECT_TRUE(db.GetLastErrorText().IsEmpty());
    EXPECT_EQ(ConnectionId(db), nId);
    db.ClearLastError();
    EXPECT_TRUE(db.GetLastErrorText().IsEmpty());
}

// After Close the next operation connects with the connection string stored at that moment.
TEST(Connection, ReconnectAfterCloseUsesTheStringStoredThen)
{
    REQUIRE_FIXTURE();
    CSqliteFile file;
    CDatabaseExt db;
    db.SetConnectString(file.Connect());
    ASSERT_TRUE(db.Execute("select sqlite_version()")) << db.GetLastErrorText().GetString();
    db.SetConnectString(FixtureConnect());
    EXPECT_TRUE(db.Execute("select sqlite_version()"));
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(db.Execute("select connection_id()")) << db.GetLastErrorText().GetString();
    EXPECT_FALSE(db.Execute("select sqlite_version()"));
}

// A failure text longer than the 260-character buffer keeps exactly its first 259 characters.
TEST(Connection, LongFailureTextIsCutTo259Characters)
{
    CSqliteFile file;
    CString strSQL = "select * from t_" + CString('x', 400);
    CString strFull;
    try
    {
        dbtest::Sql(file.Connect(), strSQL);
    }
    catch (CDBException* e)
    {
        strFull = e->m_strError;
        e->Delete();
    }
    ASSERT_GT(strFull.GetLength(), 259);
    CDatabaseExt db;
    db.SetConnectString(file.Connect());
    EXPECT_FALSE(db.Execute(strSQL));
    EXPECT_EQ(db.GetLastErrorText(), strFull.Left(259));
}

TEST(Connection, DeletingTheObjectClosesTheConnection)
{
    REQUIRE_FIXTURE();
    CDatabaseExt* pDb = new CDatabaseExt;
    pDb->SetConnectString(FixtureConnect());
    long nId = ConnectionId(*pDb);
    ASSERT_GT(nId, 0);
    delete pDb;
    CDatabaseExt probe;
    probe.SetConnectString(FixtureConnect());
    CString strSQL;
    strSQL.Format("select count(*) from information_schema.processlist where id = %ld", nId);
    std::vector<std::string> rows;
    for (int i = 0; i < 50; ++i)
    {  // the server notices the disconnect at once or very soon
        rows = probe.QueryToStdStrings(strSQL);
        if (!rows.empty() && rows[0] == "0")
            break;
        Sleep(20);
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "0");
}

// A connection the server dropped fails the next statement with the driver's words and is
// released, so the one after it connects again instead of failing until a restart.
TEST(Connection, RecoversAfterTheServerDroppedTheConnection)
{
    REQUIRE_FIXTURE();
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    long nId = ConnectionId(db);
    CString strKill;
    strKill.Format("kill %ld", nId);
    dbtest::Sql(FixtureConnect(), strKill);
    EXPECT_FALSE(db.Execute("USE tamsel;"));
    EXPECT_FALSE(db.GetLastErrorText().IsEmpty());
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(db.Execute("USE tamsel;")) << db.GetLastErrorText().GetString();
    EXPECT_NE(ConnectionId(db), nId);
}

// The same through FreeTDS, whose SQL Server was killed: it logs in anew.
TEST(Connection, RecoversAfterTheSqlServerDroppedTheConnection)
{
    CTdsServer server("reader", "pw");
    ASSERT_TRUE(server.IsListening());
    CDatabaseExt db;
    db.SetConnectString(("Driver={SQL Server Native Client 11.0 (FreeTDS)};Server=127.0.0.1;Port=" +
                         std::to_string(server.Port()) + ";TDS_Version=7.4;UID=reader;PWD=pw;")
                            .c_str());
    ASSERT_TRUE(db.Execute("USE tamsel;")) << db.GetLastErrorText().GetString();
    server.DropConnections();
    EXPECT_FALSE(db.Execute("USE tamsel;"));
    EXPECT_FALSE(db.IsOpen()) << db.GetLastErrorText().GetString();
    EXPECT_TRUE(db.Execute("USE tamsel;")) << db.GetLastErrorText().GetString();
    EXPECT_EQ(2, server.Logins());
}

// A server that accepts the connection and never answers: each driver gives up within the login
// timeout with its own message. A string that sets the driver's timeout key keeps its value; one
// without a closing ';' still names its source; the key's name inside a braced value sets nothing.
// A psqlODBC source whose libpq options bound the login keeps its own bound.
TEST(Connection, ASilentServerEndsTheConnectWithinTheLoginTimeout)
{
    REQUIRE_SILENT_SOURCES();
    // A connect that lost its timeouts is ended by the server after the longest bound.
    const DWORD OVERRUN_AFTER = 20000;
    CSilentServer server(SilentPort(), CSilentServer::HOLD, OVERRUN_AFTER);
    ASSERT_TRUE(server.IsListening());
    struct
    {
        std::string strConnect;
        const char* lpszExpected;
        DWORD dwBound;
    } cases[] = {
        {"DSN=" + SilentDsn() + ";", "handshake", 20000},
        {"DSN=" + SilentDsnTds() + ";", "Timeout expired", 20000},
        {"DSN=" + SilentDsn(), "handshake", 20000},
        {"DSN=" + SilentDsn() + ";CONN_TIMEOUT=2;", "handshake", 10000},
        {"DSN=" + SilentDsn() + ";PWD={a;CONN_TIMEOUT=2};", "handshake", 20000},
        {"Driver={PostgreSQL Unicode};Servername=127.0.0.1;Port=" + std::to_string(SilentPort()) +
                ";Database=tamsel;Username=ordavin;",
            "timeout expired", 20000},
        {"DSN=" + Env("ORDAVIN_SILENT_DSN_PG", "OrdavinSilentPg") + ";", "timeout expired", 10000},
    };
    int nAttempts = 0;
    for (auto& c : cases)
    {
        CDatabaseExt db;
        db.SetConnectString(c.strConnect.c_str());
        int nOverruns = server.Overruns();
        CStopwatch watch;
        EXPECT_FALSE(db.EnsureConnected(CDatabase::noOdbcDialog)) << c.strConnect;
        EXPECT_LT(watch.Elapsed(), c.dwBound) << c.strConnect;
        EXPECT_NE(db.GetLastErrorText().Find(c.lpszExpected), -1)
            << c.strConnect << ": " << db.GetLastErrorText().GetString();
        EXPECT_EQ(++nAttempts, server.Accepted()) << c.strConnect;
        EXPECT_EQ(nOverruns, server.Overruns())
            << c.strConnect << ": still waiting after " << OVERRUN_AFTER / 1000
            << " s, when the server ended the connection";
    }
}
