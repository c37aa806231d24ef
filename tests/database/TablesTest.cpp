/*
 * Checks the table-catalog recordset by setting its filter fields, calling Open and walking the
 * rows until IsEOF. The filters are set before Open, which leaves the recordset on the first row
 * or, with no match, at both beginning and end. One helper drains a recordset into a set of names
 * and another makes, finds and drops a table, so that the same check can run against several
 * drivers. The remaining cases cover an empty catalog, reopening, and the two ways Open can fail:
 * an exception or FALSE.
 */
#include "database/CTables.h"
#include "framework/db/CDBException.h"
#include "tests/database/DatabaseTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace dbtest;

namespace
{

// Reads from the current row on and leaves the recordset at its end, so call it once per Open.
// Equal names from different schemas collapse into one entry, so count() gives 0 or 1.
std::set<std::string> TableNames(CTables& tables)
{
    std::set<std::string> names;
    while (!tables.IsEOF())
    {
        names.insert(tables.m_strTableName.Str());
        tables.MoveNext();
    }
    return names;
}

// Deletes the exception after copying its text, so the caller must not touch it again. Text beyond
// 511 characters is cut.
std::string Message(CException* e)
{
    char sz[512] = {};
    e->GetErrorMessage(sz, sizeof sz);
    e->Delete();
    return sz;
}

// Makes the table on the connection, looks for it in the whole list and by its name, and drops it.
void ListAndFind(const CString& strConnect, const CString& strName)
{
    CDatabase db;
    db.OpenEx(strConnect, CDatabase::noOdbcDialog);
    // A table left by a run that broke off would otherwise make the create fail.
    db.ExecuteSQL("drop table if exists " + strName);
    db.ExecuteSQL("create table " + strName + " (n int)");
    CTables all(&db);
    ASSERT_TRUE(all.Open());
    EXPECT_EQ(TableNames(all).count(strName.Str()), 1u);
    all.Close();
    CTables named(&db);
    named.m_strNameFilter = strName;
    ASSERT_TRUE(named.Open());
    EXPECT_FALSE(named.IsEOF());
    // With no row the expected name becomes empty, so the bound field must then be blank.
    EXPECT_EQ(named.m_strTableName, named.IsEOF() ? CString() : strName);
    named.Close();
    db.ExecuteSQL("drop table " + strName);
}

}  // namespace

TEST(Tables, RunTimeClassAndBoundColumns)
{
    // The connection stays unopened: class data, field count and defaults must be there without a
    // server.
    CDatabase db;
    CTables tables(&db);
    EXPECT_STREQ(tables.GetRuntimeClass()->m_lpszClassName, "CTables");
    EXPECT_EQ(tables.GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(CRecordset));
    EXPECT_EQ(tables.GetRuntimeClass()->m_pfnCreateObject, nullptr);
    EXPECT_EQ(tables.m_nFields, 5u);
    EXPECT_EQ(tables.GetDefaultConnect(), "ODBC;");
    EXPECT_EQ(tables.GetDefaultSQL(), "!");
    EXPECT_TRUE(tables.m_strTableName.IsEmpty());
    EXPECT_TRUE(tables.m_strTypeFilter.IsEmpty());
}

TEST(Tables, ListsWithAndWithoutFilters)
{
    REQUIRE_FIXTURE();
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    ASSERT_TRUE(db.EnsureConnected(CDatabase::noOdbcDialog));

    CTables all(&db);
    ASSERT_TRUE(all.Open());
    EXPECT_FALSE(all.IsBOF());
    EXPECT_EQ(all.GetODBCFieldCount(), 5);
    EXPECT_EQ(TableNames(all).count("t_event"), 1u);
    all.Close();

    CTables named(&db);
    named.m_strNameFilter = "t_event";
    // The SQL text and options are not used.
    ASSERT_TRUE(named.Open(CRecordset::snapshot, "drop table t_event", 0xFFFF));
    EXPECT_EQ(named.m_strTableName, "t_event");
    EXPECT_EQ(named.m_strTableQualifier, "tamsel");
    EXPECT_EQ(named.m_strTableType, "TABLE");
    // The filter matches exactly one table, so a single step reaches the end.
    named.MoveNext();
    EXPECT_TRUE(named.IsEOF());

    CTables views(&db);
    views.m_strNameFilter = "t_event";
    // Both filters must hold together: t_event exists, but as a TABLE, so asking for a VIEW gives
    // no rows.
    views.m_strTypeFilter = "VIEW";
    ASSERT_TRUE(views.Open());
    EXPECT_TRUE(views.IsEOF());
    EXPECT_TRUE(views.IsBOF());
    // The five rows still there prove that the drop statement handed to Open was not run.
    EXPECT_EQ(db.QueryToStdStrings("select count(*) from t_event").at(0), "5");
}

TEST(Tables, EmptyCatalogIsAtBeginningAndEnd)
{
    CSqliteFile file;
    CDatabase db;
    db.OpenEx(file.Connect(), CDatabase::noOdbcDialog);
    CTables tables(&db);
    ASSERT_TRUE(tables.Open());
    EXPECT_TRUE(tables.IsOpen());
    EXPECT_TRUE(tables.IsEOF());
    EXPECT_TRUE(tables.IsBOF());
    tables.Close();
    db.ExecuteSQL("create table only_one (n int)");
    ASSERT_TRUE(tables.Open());
    EXPECT_EQ(tables.m_strTableName, "only_one");
    // Open again, without Close, with a filter that matches nothing.
    tables.m_strNameFilter = "no_such_table";
    // The second Open must discard the only_one row and use the new filter.
    ASSERT_TRUE(tables.Open());
    EXPECT_TRUE(tables.IsEOF());
}

TEST(Tables, FailuresReachTheCaller)
{
    REQUIRE_FAILDRIVER();
    CDatabase db;
    db.OpenEx(FailConnect("FailCall=SQLTables;FailState=HYT00;"), CDatabase::noOdbcDialog);
    CTables tables(&db);
    try
    {
        tables.Open();
        // Reached only if Open returns instead of throwing.
        FAIL() << "a failing catalog call was swallowed";
    }
    catch (CDBException* e)
    {
        EXPECT_EQ(e->m_strSQLState, "HYT00");
        e->Delete();
    }
    EXPECT_FALSE(tables.IsOpen());

    // No connection can be made for it: no statement either.
    CDatabase closed;
    CTables unconnected(&closed);
    EXPECT_FALSE(unconnected.Open());
    EXPECT_FALSE(unconnected.IsOpen());
    EXPECT_FALSE(closed.IsOpen());

    CDatabase noHandle;
    // The connection opens, but Open is refused its handle and returns FALSE, where the failed
    // catalog call above threw.
    noHandle.OpenEx(FailConnect("FailCall=SQLAllocHandle;"), CDatabase::noOdbcDialog);
    CTables none(&noHandle);
    EXPECT_FALSE(none.Open());
    EXPECT_FALSE(none.IsOpen());
}

// A table named beyond ASCII is listed, and found by its name, in the program's code page on
// every driver: each hands its narrow text in UTF-8, and psqlODBC's ANSI driver matches a
// narrow filter against names in UTF-8.
TEST(Tables, ANameBeyondAsciiIsListedAndMatchedInTheCodePage)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the name is written in code page 1252";
    CSqliteFile sqlite;
    std::vector<std::pair<std::string, CString>> sources = {{"SQLite", sqlite.Connect()}};
    if (HaveFixture())
        sources.push_back({"MariaDB", FixtureConnect()});
    if (!Env("PG_FIXTURE_PORT").empty())
    {
        sources.push_back(
            {"psqlODBC Unicode", ("DSN=" + Env("ORDAVIN_TEST_DSN_PG", "OrdavinTestPg") + ";").c_str()});
        sources.push_back(
            {"psqlODBC ANSI", ("DSN=" + Env("ORDAVIN_TEST_DSN_PG_ANSI", "OrdavinTestPgAnsi") + ";").c_str()});
    }
    CString strName;
    // The process id keeps concurrent runs on a shared server apart: process 1234 uses a name
    // ending in _audit_1234.
    strName.Format("caf\xE9_audit_%lu", ::GetCurrentProcessId());
    for (const auto& source : sources)
    {
        SCOPED_TRACE(source.first);
        // Catching inside the loop lets the remaining drivers be tested after one fails.
        try
        {
            ListAndFind(source.second, strName);
        }
        catch (CException* e)
        {
            ADD_FAILURE() << Message(e);
        }
    }
}
