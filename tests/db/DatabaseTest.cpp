#include "framework/db/CDBException.h"
#include "framework/db/CDatabase.h"
#include "framework/db/CRecordset.h"
#include "tests/db/DbTestEnv.h"

#include <gtest/gtest.h>

using dbtest::FailConnect;
using dbtest::FixtureConnect;

namespace
{

// Takes ownership of e and deletes it, so a caller reads m_strSQLState and the other fields before
// calling this, and never afterwards.
CString Message(CException* e)
{
    char sz[2048];
    e->GetErrorMessage(sz, sizeof sz);
    e->Delete();
    return sz;
}

// Reads the first column of the first row as text. Since atol gives 0 for text that is no number,
// an expected 0 does not tell the two apart.
long ReadLong(CDatabase& db, const char* lpszSQL)
{
    CRecordset set(&db);
    set.Open(CRecordset::forwardOnly, lpszSQL);
    CString str;
    set.GetFieldValue(0, str);
    return std::atol(str);
}

}  // namespace

// Connect failures carry what the driver manager or the driver said, and leave no connection.
TEST(Database, ConnectFailuresCarryTheDriversWords)
{
    REQUIRE_FIXTURE();
    for (auto& c : dbtest::ConnectFailures())
    {
        CDatabase db;
        try
        {
            db.OpenEx(c.strConnect, CDatabase::noOdbcDialog);
            ADD_FAILURE() << "connected with " << c.strConnect.GetString();
        }
        catch (CDBException* e)
        {
            EXPECT_EQ(e->m_nRetCode, SQL_ERROR);
            CString str = Message(e);
            EXPECT_NE(str.Find(c.lpszExpected), -1) << str.GetString();
        }
        EXPECT_FALSE(db.IsOpen());
    }
}

TEST(Database, ExecuteSqlDiscardsRowsAndRaisesDriverErrors)
{
    REQUIRE_FIXTURE();
    CDatabase db;
    EXPECT_TRUE(db.OpenEx(FixtureConnect(), CDatabase::noOdbcDialog));
    // Nobody reads these rows, yet the next statement on the same connection has to work.
    db.ExecuteSQL("select * from t_event");
    db.ExecuteSQL("select count(*) from t_event");
    try
    {
        db.ExecuteSQL("selec nothing");
        FAIL();
    }
    catch (CDBException* e)
    {
        EXPECT_EQ(e->m_strSQLState, "42000");
        CString str = Message(e);
        EXPECT_NE(str.Find("SQL syntax"), -1) << str.GetString();
    }
    // The syntax error must leave the connection usable; the fixture's t_event holds five rows.
    EXPECT_EQ(ReadLong(db, "select count(*) from t_event"), 5);
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    db.Close();  // a second Close is harmless
}

TEST(Database, CommitKeepsAndRollbackUndoes)
{
    REQUIRE_FIXTURE();
    CDatabase db;
    db.OpenEx(FixtureConnect(), CDatabase::noOdbcDialog);
    ASSERT_TRUE(db.CanTransact());
    // A temporary table is visible only to the connection that made it, so the counts must go
    // through db as well. InnoDB is named because an engine without transactions would keep the
    // row after the rollback.
    db.ExecuteSQL("create temporary table t_tx (n int) engine=InnoDB");
    ASSERT_TRUE(db.BeginTrans());
    EXPECT_FALSE(db.BeginTrans());  // one at a time
    db.ExecuteSQL("insert into t_tx values (1)");
    EXPECT_TRUE(db.Rollback());
    EXPECT_EQ(ReadLong(db, "select count(*) from t_tx"), 0);
    ASSERT_TRUE(db.BeginTrans());
    db.ExecuteSQL("insert into t_tx values (2)");
    EXPECT_TRUE(db.CommitTrans());
    // One row and not two: the 1 was rolled back and only the 2 was committed.
    EXPECT_EQ(ReadLong(db, "select count(*) from t_tx"), 1);
    EXPECT_FALSE(db.CommitTrans());  // nothing to commit
}

// A connection that the server has dropped is reported and released, so that the next
// operation can connect again.
TEST(Database, VerifyConnectReleasesAConnectionTheServerKilled)
{
    REQUIRE_FIXTURE();
    CDatabase db;
    db.OpenEx(FixtureConnect(), CDatabase::noOdbcDialog);
    db.VerifyConnect();
    long nId = ReadLong(db, "select connection_id()");
    CString strKill;
    strKill.Format("kill %ld", nId);
    // The kill goes over a second connection, so db still counts as open until VerifyConnect asks
    // the server.
    dbtest::Sql(FixtureConnect(), strKill);
    try
    {
        db.VerifyConnect();
        FAIL() << "a killed connection passed the check";
    }
    catch (CDBException* e)
    {
        // Class 08 covers connection errors; the last three characters are left to the driver.
        EXPECT_EQ(e->m_strSQLState.Left(2), "08");
        EXPECT_FALSE(Message(e).IsEmpty());
    }
    EXPECT_FALSE(db.IsOpen());
    try
    {
        // With the connection already released, the check now reports 08003, connection not open,
        // instead of a lost link.
        db.VerifyConnect();
        FAIL();
    }
    catch (CDBException* e)
    {
        EXPECT_EQ(e->m_strSQLState, "08003");
        e->Delete();
    }
    EXPECT_TRUE(db.OpenEx(FixtureConnect(), CDatabase::noOdbcDialog));
    db.VerifyConnect();
}

// Whichever operation finds the connection closed, the user reads the same words.
TEST(Database, EveryUseOfAClosedConnectionSaysSo)
{
    CDatabase db;
    for (bool bExecute : {false, true})
    {
        try
        {
            if (bExecute)
                db.ExecuteSQL("select 1");
            else
                db.VerifyConnect();
            ADD_FAILURE() << bExecute;
        }
        catch (CDBException* e)
        {
            EXPECT_EQ(e->m_strSQLState, "08003");
            EXPECT_EQ(Message(e), "There is no connection to the data source.");
        }
    }
}

TEST(DatabaseFailDriver, MoveNextFailingInTheMiddleRaises)
{
    REQUIRE_FAILDRIVER();
    CDatabase db;
    // Open fetches row 1 and the first MoveNext row 2, so FailAt=3 strikes at the second MoveNext.
    db.OpenEx(FailConnect("FailCall=SQLFetch;FailAt=3;FailState=08S01;"), CDatabase::noOdbcDialog);
    CRecordset set(&db);
    ASSERT_TRUE(set.Open(CRecordset::snapshot, "select id from t_event order by id"));
    set.MoveNext();
    CDBVariant var;
    set.GetFieldValue(0, var);
    EXPECT_EQ(var.m_lVal, 2);
    try
    {
        set.MoveNext();
        FAIL();
    }
    catch (CDBException* e)
    {
        EXPECT_EQ(e->m_strSQLState, "08S01");
        CString str = Message(e);
        EXPECT_NE(str.Find("SQLFetch failed on purpose"), -1) << str.GetString();
    }
}

// A driver that gives a failure with its causes in several records: the message keeps every
// one, in order, and the state and native code are the first record's.
TEST(DatabaseFailDriver, EveryDiagnosticRecordIsKeptInTheMessage)
{
    REQUIRE_FAILDRIVER();
    CDatabase db;
    db.OpenEx(FailConnect("FailCall=SQLExecDirect;FailAt=1;FailState=42S02;FailRecords=3;"),
        CDatabase::noOdbcDialog);
    try
    {
        db.ExecuteSQL("select 1");
        FAIL() << "the injected failure was not raised";
    }
    catch (CDBException* e)
    {
        EXPECT_EQ(e->m_strSQLState, "42S02");
        EXPECT_EQ(e->m_nNativeError, 0);
        CString str = Message(e);
        int nFirst = str.Find("(record 1 of 3)");
        int nSecond = str.Find("(record 2 of 3)");
        int nThird = str.Find("(record 3 of 3)");
        EXPECT_NE(nFirst, -1) << str.GetString();
        // Find gives -1 for a missing record, which also fails this comparison, so order and
        // presence are checked together.
        EXPECT_GT(nSecond, nFirst) << str.GetString();
        EXPECT_GT(nThird, nSecond) << str.GetString();
    }
}

TEST(DatabaseFailDriver, CancelledConnectReturnsFalseWithoutRaising)
{
    REQUIRE_FAILDRIVER();
    CDatabase db;
    // SQL_NO_DATA is what SQLDriverConnect returns when the user cancels its dialog; the plan
    // produces it without showing one.
    EXPECT_FALSE(
        db.OpenEx(FailConnect("FailCall=SQLDriverConnect;FailReturn=NO_DATA;"), CDatabase::noOdbcDialog));
    EXPECT_FALSE(db.IsOpen());
}

TEST(DatabaseFailDriver, RefusedCommitRaisesAndRollbackFollows)
{
    REQUIRE_FAILDRIVER();
    CDatabase db;
    // Only the first SQLEndTran, the commit, is refused; the one behind Rollback goes through.
    db.OpenEx(FailConnect("FailCall=SQLEndTran;FailAt=1;"), CDatabase::noOdbcDialog);
    db.ExecuteSQL("create temporary table t_commit (n int) engine=InnoDB");
    ASSERT_TRUE(db.BeginTrans());
    db.ExecuteSQL("insert into t_commit values (1)");
    try
    {
        db.CommitTrans();
        FAIL() << "a refused commit reported success";
    }
    catch (CDBException* e)
    {
        EXPECT_NE(Message(e).Find("SQLEndTran failed on purpose"), -1);
    }
    // The refused commit must leave the transaction open, or there would be nothing to roll back.
    EXPECT_TRUE(db.Rollback());
    EXPECT_EQ(ReadLong(db, "select count(*) from t_commit"), 0);
}

TEST(DatabaseFailDriver, NoStatementHandleMeansOpenReturnsFalse)
{
    REQUIRE_FAILDRIVER();
    CDatabase db;
    // The plan travels in the connect string, so the allocation it fails is the recordset's
    // statement handle, after the connection is made.
    db.OpenEx(FailConnect("FailCall=SQLAllocHandle;FailAt=1;"), CDatabase::noOdbcDialog);
    CRecordset set(&db);
    EXPECT_FALSE(set.Open(CRecordset::snapshot, "select 1"));
    EXPECT_FALSE(set.IsOpen());
    // The same recordset opens on a second try, so the failed Open left nothing behind that blocks
    // it.
    EXPECT_TRUE(set.Open(CRecordset::snapshot, "select 1"));
}
