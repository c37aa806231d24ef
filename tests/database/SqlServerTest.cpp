// Before any header that brings in windows.h, which would declare the older sockets.
#include "tests/support/CStallingRelay.h"
#include "tests/support/CTdsServer.h"

#include "tests/database/DatabaseTestSupport.h"
#include "tests/support/CStopwatch.h"

#include <gtest/gtest.h>

using namespace dbtest;

namespace
{

const char LOGIN[] = "reader";
// A blank and a ';' that the braces must carry, and a letter beyond ASCII. FreeTDS takes a "}}"
// in braces as it stands, so a '}' could not be given.
const char PASSWORD[] = "S3cret; {pw\xE9";
const char PASSWORD_UTF8[] = "S3cret; {pw\xC3\xA9";

// FreeTDS under its native-client label, as a user names a SQL Server without a DSN.
CString TdsConnect(int nPort, const std::string& strPassword)
{
    std::string str =
        "Driver={SQL Server Native Client 11.0 (FreeTDS)};Server=127.0.0.1;Port=" + std::to_string(nPort) +
        ";TDS_Version=7.4;UID=" + LOGIN + ";PWD={" + strPassword + "};";
    return CString(str.c_str());
}

}  // namespace

// The login reaches the server with the name and the password the connection names, and the
// server's answer decides: accepted, the connection runs statements; refused, the user reads the
// server's reason.
TEST(SqlServer, TheServerGetsTheLoginAndItsAnswerDecides)
{
    CTdsServer server(LOGIN, PASSWORD_UTF8);
    ASSERT_TRUE(server.IsListening());
    struct
    {
        const char* lpszPassword;
        bool bAccepted;
    } cases[] = {
        {PASSWORD, true},
        {"wrong", false},
    };
    int nLogins = 0;
    for (auto& c : cases)
    {
        CDatabaseExt db;
        db.SetConnectString(TdsConnect(server.Port(), c.lpszPassword));
        EXPECT_EQ(c.bAccepted, db.EnsureConnected(CDatabase::noOdbcDialog) != FALSE) << c.lpszPassword;
        EXPECT_EQ(++nLogins, server.Logins()) << c.lpszPassword;
        CTdsServer::CLogin login = server.LastLogin();
        EXPECT_EQ(LOGIN, login.strUser);
        EXPECT_FALSE(login.bIntegrated);
        if (c.bAccepted)
        {
            EXPECT_EQ(PASSWORD_UTF8, login.strPassword);
            EXPECT_TRUE(db.Execute("USE tamsel;")) << db.GetLastErrorText().GetString();
            EXPECT_TRUE(db.Execute("SELECT count(*) FROM information_schema.tables"))
                << db.GetLastErrorText().GetString();
            continue;
        }
        EXPECT_EQ("wrong", login.strPassword);
        EXPECT_NE(db.GetLastErrorText().Find("Login failed for user 'reader'."), -1)
            << db.GetLastErrorText().GetString();
        EXPECT_FALSE(db.IsOpen());
    }
}

// A server that took the login and then stopped answering, before its answer or in the middle
// of it: the statement ends within the read bound with the driver's message, long before the
// relay would give up by itself. A string that sets the driver's own timeout keeps it.
TEST(SqlServer, AServerThatStopsAnsweringEndsTheStatementWithinTheReadBound)
{
    CTdsServer server(LOGIN, PASSWORD_UTF8);
    ASSERT_TRUE(server.IsListening());
    struct
    {
        const char* lpszOwnKeys;
        size_t nPassBytes;
        DWORD dwBound;
    } cases[] = {
        {"", 0, 75000},
        {"", 20, 75000},
        {"Timeout=2;", 0, 10000},
    };
    for (auto& c : cases)
    {
        CStallingRelay relay(server.Port(), 150000);
        ASSERT_TRUE(relay.IsListening());
        CDatabaseExt db;
        db.SetConnectString(TdsConnect(relay.Port(), PASSWORD) + c.lpszOwnKeys);
        ASSERT_TRUE(db.Execute("USE tamsel;", CDatabase::noOdbcDialog)) << db.GetLastErrorText().GetString();
        relay.Stall(c.nPassBytes);
        CStopwatch watch;
        EXPECT_FALSE(db.Execute("select 1")) << c.lpszOwnKeys;
        EXPECT_LT(watch.Elapsed(), c.dwBound) << c.lpszOwnKeys << c.nPassBytes;
        EXPECT_NE(db.GetLastErrorText().Find("Timeout expired"), -1) << db.GetLastErrorText().GetString();
    }
}

// The read bound is a bound on silence, not on a statement's run: a working server's query that
// outlasts the login timeout runs to its end.
TEST(SqlServer, AStatementSlowerThanTheLoginTimeoutRunsToItsEnd)
{
    CTdsServer server(LOGIN, PASSWORD_UTF8);
    ASSERT_TRUE(server.IsListening());
    CDatabaseExt db;
    db.SetConnectString(TdsConnect(server.Port(), PASSWORD));
    EXPECT_TRUE(db.Execute("waitfor delay '00:00:20'", CDatabase::noOdbcDialog))
        << db.GetLastErrorText().GetString();
}

// A source made with the DSN tool as the README says, with a login and a password, named alone
// as the program names it: the login reaches the server with the source's name and password,
// not as a request for integrated security. Keys the string sets itself win.
TEST(SqlServer, ASourceWithALoginSignsInWithItsNameAndPassword)
{
    REQUIRE_SILENT_SOURCES();
    const std::string strPassword = Env("ORDAVIN_TDS_PASSWORD");
    ASSERT_FALSE(strPassword.empty());
    CTdsServer server("sa", strPassword, SilentPort());
    ASSERT_TRUE(server.IsListening());
    const std::string strSource = "DSN=" + Env("ORDAVIN_TEST_DSN_TDS", "OrdavinTestTds") + ";";
    struct
    {
        std::string strConnect;
        const char* lpszUser;
        bool bAccepted;
    } cases[] = {
        {strSource, "sa", true},
        {strSource + "UID=other;PWD=x;", "other", false},
    };
    int nLogins = 0;
    for (auto& c : cases)
    {
        CDatabaseExt db;
        db.SetConnectString(c.strConnect.c_str());
        EXPECT_EQ(c.bAccepted, db.EnsureConnected(CDatabase::noOdbcDialog) != FALSE)
            << c.strConnect << ": " << db.GetLastErrorText().GetString();
        ASSERT_EQ(++nLogins, server.Logins()) << c.strConnect << ": " << db.GetLastErrorText().GetString();
        CTdsServer::CLogin login = server.LastLogin();
        EXPECT_EQ(c.lpszUser, login.strUser);
        EXPECT_FALSE(login.bIntegrated);
        if (c.bAccepted)
        {
            EXPECT_EQ(strPassword, login.strPassword);
        }
    }
}
