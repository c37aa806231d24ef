// Before any header that brings in windows.h, which would declare the older sockets.
#include "tests/support/CStallingRelay.h"

#include "tests/database/DatabaseTestSupport.h"
#include "tests/support/CStopwatch.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dbtest;

TEST(Execute, NullOrEmptySqlFailsWithoutConnecting)
{
    REQUIRE_FIXTURE();
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    for (const char* lpszSQL : {static_cast<const char*>(nullptr), ""})
    {
        db.FormatLastError("earlier");
        EXPECT_FALSE(db.Execute(lpszSQL, CDatabase::noOdbcDialog));
        EXPECT_EQ(db.GetLastErrorText(), "The sql string is null or empty");
        EXPECT_FALSE(db.IsOpen());
    }
    for (const char* lpszFormat : {static_cast<const char*>(nullptr), "%s"})
    {
        EXPECT_FALSE(db.ExecuteFormat(lpszFormat, ""));
        EXPECT_EQ(db.GetLastErrorText(), "The sql string is null or empty");
        EXPECT_FALSE(db.IsOpen());
    }
}

TEST(Execute, OneStatementRunsAndASelectsRowsAreDiscarded)
{
    REQUIRE_FIXTURE();
    COwnTable table("t_exec_one");
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    EXPECT_TRUE(db.Execute("USE tamsel;", CDatabase::noOdbcDialog)) << db.GetLastErrorText().GetString();
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.Execute("select * from t_event"));
    EXPECT_TRUE(db.ExecuteFormat("insert into %s values (%d)", table.Name().GetString(), 42));
    EXPECT_EQ(table.Values(), "42");
    EXPECT_FALSE(db.Execute("insert into no_such_table values (1)"));
    EXPECT_NE(db.GetLastErrorText().Find("no_such_table"), -1) << db.GetLastErrorText().GetString();
    EXPECT_TRUE(db.IsOpen());
}

// A list of three whose second statement fails, in each of the three list forms, with and
// without a transaction; the rows are checked in the database afterwards.
TEST(Execute, ListStopsAtTheFailingStatement)
{
    REQUIRE_FIXTURE();
    struct
    {
        const char* lpszForm;
        std::function<BOOL(CDatabaseExt&, const CString&, const CString&, const CString&)> run;
    } forms[] = {
        {"vector<CString>",
            [](CDatabaseExt& db, const CString& a, const CString& b, const CString& c) {
                return db.Execute(std::vector<CString>{a, b, c}, CDatabase::noOdbcDialog);
            }},
        {"vector<std::string>",
            [](CDatabaseExt& db, const CString& a, const CString& b, const CString& c) {
                return db.Execute(
                    std::vector<std::string>{a.Str(), b.Str(), c.Str()}, CDatabase::noOdbcDialog);
            }},
        {"CStringArray",
            [](CDatabaseExt& db, const CString& a, const CString& b, const CString& c) {
                CStringArray array;
                array.Add(a);
                array.Add(b);
                array.Add(c);
                return db.Execute(array, CDatabase::noOdbcDialog);
            }},
    };
    for (auto& form : forms)
    {
        for (BOOL bTransactions : {FALSE, TRUE})
        {
            COwnTable table("t_exec_list");
            CDatabaseExt db;
            db.SetConnectString(FixtureConnect());
            db.SetUseTransactions(bTransactions);
            CString strFirst = "insert into " + table.Name() + " values (1)";
            CString strThird = "insert into " + table.Name() + " values (3)";
            EXPECT_FALSE(form.run(db, strFirst, "insert into no_such_table values (2)", strThird));
            EXPECT_NE(db.GetLastErrorText().Find("no_such_table"), -1) << form.lpszForm;
            EXPECT_EQ(table.Values(), bTransactions ? "" : "1")
                << form.lpszForm << " transactions " << bTransactions;
            EXPECT_TRUE(db.IsOpen());
            // The connection is back in auto-commit afterwards.
            EXPECT_TRUE(db.Execute(strThird));
            EXPECT_EQ(table.Values(), bTransactions ? "3" : "1,3");
        }
    }
}

TEST(Execute, ListInATransactionCommitsAll)
{
    REQUIRE_FIXTURE();
    COwnTable table("t_exec_commit");
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    db.SetUseTransactions(TRUE);
    std::vector<std::string> list = {("insert into " + table.Name() + " values (1)").Str(),
        // a std::string statement ends at its first NUL
        std::string(("insert into " + table.Name() + " values (2)").GetString()) +
            std::string("\0 garbage", 9)};
    EXPECT_TRUE(db.Execute(list)) << db.GetLastErrorText().GetString();
    EXPECT_EQ(table.Values(), "1,2");
}

TEST(Execute, EmptyListConnectsAndSucceeds)
{
    REQUIRE_FIXTURE();
    for (BOOL bTransactions : {FALSE, TRUE})
    {
        CDatabaseExt db;
        db.SetConnectString(FixtureConnect());
        db.SetUseTransactions(bTransactions);
        EXPECT_TRUE(db.Execute(std::vector<CString>()));
        EXPECT_TRUE(db.IsOpen());
        EXPECT_TRUE(db.Execute(CStringArray()));
    }
    CDatabaseExt db;
    db.SetConnectString("DSN=OrdavinNoSuchSource;");
    EXPECT_FALSE(db.Execute(std::vector<CString>()));
    EXPECT_NE(db.GetLastErrorText().Find("IM002"), -1);
}

// Without transactions (the driver says none, or cannot begin one) nothing runs.
TEST(Execute, CanNotPerformTransaction)
{
    REQUIRE_FAILDRIVER();
    COwnTable table("t_exec_notx");
    for (const char* lpszPlan : {"FailCall=SQLGetInfo;FailInfo=46;", "FailCall=SQLSetConnectAttr;FailAt=0;"})
    {
        CDatabaseExt db;
        db.SetConnectString(FailConnect(lpszPlan));
        db.SetUseTransactions(TRUE);
        CString strInsert = "insert into " + table.Name() + " values (1)";
        EXPECT_FALSE(db.Execute(strInsert)) << lpszPlan;
        EXPECT_EQ(db.GetLastErrorText(), "Can not perform transaction");
        EXPECT_FALSE(db.Execute(std::vector<CString>{strInsert}));
        EXPECT_EQ(db.GetLastErrorText(), "Can not perform transaction");
        EXPECT_TRUE(db.IsOpen());
        EXPECT_EQ(table.Values(), "");
    }
}

// A commit the driver refuses is reported and rolled back, never taken for success.
TEST(Execute, RefusedCommitIsAFailure)
{
    REQUIRE_FAILDRIVER();
    COwnTable table("t_exec_refused");
    CDatabaseExt db;
    db.SetConnectString(FailConnect("FailCall=SQLEndTran;FailAt=1;"));
    db.SetUseTransactions(TRUE);
    EXPECT_FALSE(db.Execute("insert into " + table.Name() + " values (1)"));
    EXPECT_NE(db.GetLastErrorText().Find("SQLEndTran failed on purpose"), -1)
        << db.GetLastErrorText().GetString();
    EXPECT_EQ(table.Values(), "");
}

TEST(Execute, SqliteRunsStatementsAndTransactions)
{
    CSqliteFile file;
    CDatabaseExt db;
    db.SetConnectString(file.Connect());
    EXPECT_FALSE(db.Execute("USE tamsel;"));
    EXPECT_FALSE(db.GetLastErrorText().IsEmpty());
    db.SetUseTransactions(TRUE);
    EXPECT_TRUE(db.Execute(std::vector<CString>{"create table t (n int)", "insert into t values (1)"}))
        << db.GetLastErrorText().GetString();
    EXPECT_FALSE(
        db.Execute(std::vector<CString>{"insert into t values (2)", "insert into nowhere values (3)"}));
    std::vector<std::string> rows = db.QueryToStdStrings("select n from t");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "1");
}

// A statement or a query that fails because the connection itself is gone (SQLSTATE class 08)
// leaves the connection closed, whatever the driver's own check of it says, so that the next
// operation opens it anew; any other failure leaves it open.
TEST(Execute, AFailureOfTheConnectionItselfClosesIt)
{
    REQUIRE_FAILDRIVER();
    struct Case
    {
        const char* lpszState;
        bool bRecordset;
        bool bOpenAfter;
    };
    const Case cases[] = {{"08S01", false, false}, {"08003", false, false}, {"08S01", true, false},
        {"42S02", false, true}, {"HY000", true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.lpszState) + (c.bRecordset ? " in a recordset" : " in a statement"));
        CDatabaseExt db;
        db.SetConnectString(
            FailConnect(std::string("FailCall=SQLExecDirect;FailAt=2;FailState=") + c.lpszState + ";"));
        ASSERT_TRUE(db.Execute("USE tamsel;")) << db.GetLastErrorText().GetString();
        if (c.bRecordset)
        {
            CRecordset set(&db);
            EXPECT_FALSE(db.OpenRecordset(&set, "select * from t_event"));
        }
        else
        {
            EXPECT_FALSE(db.Execute("select * from t_event"));
        }
        EXPECT_NE(db.GetLastErrorText().Find(c.lpszState), -1) << db.GetLastErrorText().GetString();
        EXPECT_EQ(c.bOpenAfter, db.IsOpen() != FALSE);
        // The next statement runs, on the same connection or on a new one.
        EXPECT_TRUE(db.Execute("select 1")) << db.GetLastErrorText().GetString();
    }
}

// The login and connection timeouts bound the login only: a statement that a slow server is
// still working on runs to its end, also when it outlasts them.
TEST(Execute, AStatementSlowerThanTheLoginTimeoutRunsToItsEnd)
{
    REQUIRE_FIXTURE();
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    EXPECT_TRUE(db.Execute("SELECT SLEEP(16)", CDatabase::noOdbcDialog)) << db.GetLastErrorText().GetString();
}

// A server that took the login and then stopped answering: the statement ends after the read
// timeout with the driver's message, well before the relay would give up by itself. A string
// that sets the driver's own timeout keeps it.
TEST(Execute, AServerThatStopsAnsweringEndsTheStatementWithTheDriversMessage)
{
    REQUIRE_FIXTURE();
    struct
    {
        const char* lpszOwnKeys;
        DWORD dwBound;
    } cases[] = {
        {"", 75000},
        {"READ_TIMEOUT=2;", 10000},
    };
    for (auto& c : cases)
    {
        CStallingRelay relay(std::atoi(Env("FIXTURE_PORT").c_str()), 100000);
        ASSERT_TRUE(relay.IsListening());
        CDatabaseExt db;
        db.SetConnectString(("Driver={SQL Server Native Client 11.0};" +
                             FixtureKeys(std::to_string(relay.Port())) + c.lpszOwnKeys)
                                .c_str());
        ASSERT_TRUE(db.Execute("USE tamsel;", CDatabase::noOdbcDialog)) << db.GetLastErrorText().GetString();
        relay.Stall();
        CStopwatch watch;
        EXPECT_FALSE(db.Execute("select * from t_event")) << c.lpszOwnKeys;
        EXPECT_LT(watch.Elapsed(), c.dwBound) << c.lpszOwnKeys;
        EXPECT_NE(db.GetLastErrorText().Find("(SQLSTATE 08S01)"), -1) << db.GetLastErrorText().GetString();
    }
}
