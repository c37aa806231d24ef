/*
 * Runs the query helpers of CDatabaseExt against a fixture server, a driver that fails on demand
 * and a SQLite file, and checks elements, column count, last-error text and connection state. The
 * HELPERS table wraps six ways of reading a result in one signature, so the same query and
 * expectations can be applied to each. Results are flat: a field in row r and column c of an
 * n-column result sits at r * n + c. Failures while reading a field or converting it end up in the
 * last-error text, whereas a failing fetch leaves the helper as an exception.
 */
#include "tests/database/DatabaseTestSupport.h"

#include "framework/core/CMemoryException.h"
#include "framework/db/CDBException.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dbtest;

namespace
{

// Column indexes in the order the converters received them. Two converters also use its size to
// decide when to throw, so a test must clear it before each query that uses one of them.
std::vector<short> g_calls;

// Puts the column index and the variant's type into the element, so the stored text shows which
// call produced it: column 0 with type 4 becomes "0:4".
CString RecordCall(short nIndex, CDBVariant& var)
{
    g_calls.push_back(nIndex);
    CString str;
    str.Format("%d:%lu", nIndex, var.m_dwType);
    return str;
}

// Succeeds twice and throws on the third call, counted through g_calls, so exactly two elements
// exist when the exception starts.
CString FailAtThird(short nIndex, CDBVariant& var)
{
    g_calls.push_back(nIndex);
    if (g_calls.size() == 3)
        throw new CDBException(SQL_ERROR, "converter refused");
    return "x";
}

// Same scheme as FailAtThird, but with an exception that is not a CDBException, to show that the
// helpers handle this kind too.
CString OutOfMemoryAtSecond(short nIndex, CDBVariant& var)
{
    g_calls.push_back(nIndex);
    if (g_calls.size() == 2)
        AfxThrowMemoryException();
    return "x";
}

// Each helper run on one query: how many elements it added and what it returned.
struct CHelperRun
{
    size_t nElements;
    BOOL bResult;
};

// One entry of the table below: a name for failure messages and a call that hides the helper's own
// container type.
struct CHelper
{
    const char* lpszName;
    std::function<CHelperRun(CDatabaseExt&, const char*)> run;
};

// Converts only long values; another type gives "?" instead of failing, so a wrong type shows up
// in the compared text.
CString Text(short nIndex, CDBVariant& var)
{
    return var.m_dwType == DBVT_LONG ? CString(std::to_string(var.m_lVal).c_str()) : CString("?");
}

// The two array forms return their own result. The others return just the container, so their
// success is read from an empty last-error text, which works only if a successful query clears
// older failures.
const CHelper HELPERS[] = {
    {"QueryToArray with converter",
        [](CDatabaseExt& db, const char* sql) {
            CStringArray a;
            BOOL b = db.QueryToArray(a, Text, sql);
            return CHelperRun{static_cast<size_t>(a.GetSize()), b};
        }},
    {"QueryToArray",
        [](CDatabaseExt& db, const char* sql) {
            CStringArray a;
            BOOL b = db.QueryToArray(a, sql);
            return CHelperRun{static_cast<size_t>(a.GetSize()), b};
        }},
    {"QueryToVector with converter",
        [](CDatabaseExt& db, const char* sql) {
            size_t n = db.QueryToVector(Text, sql).size();
            return CHelperRun{n, db.GetLastErrorText().IsEmpty()};
        }},
    {"QueryToVector",
        [](CDatabaseExt& db, const char* sql) {
            size_t n = db.QueryToVector(sql).size();
            return CHelperRun{n, db.GetLastErrorText().IsEmpty()};
        }},
    {"QueryToVariants",
        [](CDatabaseExt& db, const char* sql) {
            size_t n = db.QueryToVariants(sql).size();
            return CHelperRun{n, db.GetLastErrorText().IsEmpty()};
        }},
    {"QueryToStdStrings",
        [](CDatabaseExt& db, const char* sql) {
            size_t n = db.QueryToStdStrings(sql).size();
            return CHelperRun{n, db.GetLastErrorText().IsEmpty()};
        }},
};

// Row r holds r + 1 and its multiples by 10 and 100, so each value tells its place. The ordering
// is needed for the tests that check positions.
const char* const THREE_BY_FOUR = "select id, id * 10, id * 100 from t_event where id <= 4 order by id";

}  // namespace

// 3 columns x 4 rows: 12 converter calls in row-major order, appended after what was there.
TEST(Query, ConverterIsCalledOncePerFieldRowMajor)
{
    REQUIRE_FIXTURE();
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    CStringArray array;
    for (int i = 0; i < 5; ++i)
        array.Add("old");
    g_calls.clear();
    ASSERT_TRUE(db.QueryToArray(array, RecordCall, THREE_BY_FOUR)) << db.GetLastErrorText().GetString();
    EXPECT_EQ(db.GetColumnCount(), 3);
    ASSERT_EQ(array.GetSize(), 17);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(array[i], "old");
    ASSERT_EQ(g_calls.size(), 12u);
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(g_calls[i], static_cast<short>(i % 3));
    // The five old elements occupy 0 to 4, so this is the first converted field.
    EXPECT_EQ(array[5], "0:4");

    CStringArray texts;
    ASSERT_TRUE(db.QueryToArray(texts, THREE_BY_FOUR));
    ASSERT_EQ(texts.GetSize(), 12);
    // Row 2 is the third row, with id 3, and column 1 multiplies it by 10.
    EXPECT_EQ(texts[2 * 3 + 1], "30");  // row 2, column 1
    EXPECT_EQ(texts[11], "400");
}

TEST(Query, EveryHelperReadsEveryField)
{
    REQUIRE_FIXTURE();
    for (const CHelper& helper : HELPERS)
    {
        // A new object for each helper keeps an earlier column count or error text from satisfying
        // the checks.
        CDatabaseExt db;
        db.SetConnectString(FixtureConnect());
        CHelperRun run = helper.run(db, THREE_BY_FOUR);
        EXPECT_TRUE(run.bResult) << helper.lpszName << ": " << db.GetLastErrorText().GetString();
        EXPECT_EQ(run.nElements, 12u) << helper.lpszName;
        EXPECT_EQ(db.GetColumnCount(), 3) << helper.lpszName;
        EXPECT_TRUE(db.IsOpen());
    }
}

TEST(Query, NoRowsIsSuccessWithTheColumnCount)
{
    REQUIRE_FIXTURE();
    for (const CHelper& helper : HELPERS)
    {
        CDatabaseExt db;
        db.SetConnectString(FixtureConnect());
        // No id is negative, yet the result still has its two columns; the count must come from
        // the result's shape, not from a row that was read.
        CHelperRun run = helper.run(db, "select id, name from t_event where id < 0");
        EXPECT_TRUE(run.bResult) << helper.lpszName;
        EXPECT_EQ(run.nElements, 0u);
        EXPECT_EQ(db.GetColumnCount(), 2) << helper.lpszName;
    }
}

TEST(Query, FailuresToConnectOrOpenLeaveNothing)
{
    REQUIRE_FIXTURE();
    for (const CHelper& helper : HELPERS)
    {
        CDatabaseExt bad;
        bad.SetConnectString("DSN=OrdavinNoSuchSource;");
        CHelperRun run = helper.run(bad, THREE_BY_FOUR);
        EXPECT_FALSE(run.bResult) << helper.lpszName;
        EXPECT_EQ(run.nElements, 0u);
        EXPECT_EQ(bad.GetColumnCount(), 0);
        // IM002 is the ODBC state for a data source name that was not found.
        EXPECT_NE(bad.GetLastErrorText().Find("IM002"), -1);

        CDatabaseExt db;
        db.SetConnectString(FixtureConnect());
        // Sets the column count to 3 first, so the 0 expected after the failing query proves a
        // reset and not just an initial value.
        helper.run(db, THREE_BY_FOUR);
        run = helper.run(db, "select * from no_such_table");
        EXPECT_FALSE(run.bResult) << helper.lpszName;
        EXPECT_EQ(db.GetColumnCount(), 0) << helper.lpszName;
        EXPECT_NE(db.GetLastErrorText().Find("no_such_table"), -1);
        EXPECT_TRUE(db.IsOpen());
    }
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    CStringArray array;
    // The array forms append, so a query that cannot be opened must leave the caller's earlier
    // elements alone.
    array.Add("kept");
    EXPECT_FALSE(db.QueryToArray(array, "select * from no_such_table"));
    EXPECT_EQ(array.GetSize(), 1);
}

// A field read that fails in row 2 at column 1 leaves 3 + 3 + 1 elements and the message.
TEST(Query, FieldReadFailingInTheMiddleOfARow)
{
    REQUIRE_FAILDRIVER();
    for (const CHelper& helper : HELPERS)
    {
        CDatabaseExt db;
        // With one read per field, calls 1 to 6 cover rows 0 and 1, call 7 is row 2 column 0, and
        // call 8 fails at column 1.
        db.SetConnectString(FailConnect("FailCall=SQLGetData;FailAt=8;FailState=22003;"));
        CHelperRun run = helper.run(db, THREE_BY_FOUR);
        EXPECT_FALSE(run.bResult) << helper.lpszName;
        EXPECT_EQ(run.nElements, 7u) << helper.lpszName;
        EXPECT_NE(db.GetLastErrorText().Find("SQLGetData failed on purpose"), -1)
            << db.GetLastErrorText().GetString();
        EXPECT_NE(db.GetLastErrorText().Find("22003"), -1);
        EXPECT_EQ(db.GetColumnCount(), 3);
    }
}

TEST(Query, ConverterExceptionsEndTheRead)
{
    REQUIRE_FIXTURE();
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    CStringArray array;
    g_calls.clear();
    EXPECT_FALSE(db.QueryToArray(array, FailAtThird, THREE_BY_FOUR));
    EXPECT_EQ(db.GetLastErrorText(), "converter refused");
    // The two texts converted before the throw stay in the array; the third never reaches it.
    EXPECT_EQ(array.GetSize(), 2);
    g_calls.clear();
    // The vector form has no result flag: it returns the one element read so far, and the failure
    // shows only in the last-error text.
    std::vector<CString> vec = db.QueryToVector(OutOfMemoryAtSecond, THREE_BY_FOUR);
    EXPECT_EQ(vec.size(), 1u);
    EXPECT_EQ(db.GetLastErrorText(), "Out of memory.");
}

// MoveNext failing in the middle of a result reaches the caller; what was read stays.
TEST(Query, MoveNextFailingPassesToTheCaller)
{
    REQUIRE_FAILDRIVER();
    CDatabaseExt db;
    // Two fetches succeed before the third fails, which leaves two rows of three fields, six
    // elements.
    db.SetConnectString(FailConnect("FailCall=SQLFetch;FailAt=3;"));
    CStringArray array;
    try
    {
        db.QueryToArray(array, THREE_BY_FOUR);
        FAIL() << "the failing fetch was swallowed";
    }
    catch (CDBException* e)
    {
        char sz[260];
        e->GetErrorMessage(sz, sizeof sz);
        // The handler owns the caught exception; its text has already been copied into sz, so it
        // can be deleted before the check.
        e->Delete();
        EXPECT_NE(CString(sz).Find("SQLFetch failed on purpose"), -1);
    }
    EXPECT_EQ(array.GetSize(), 6);
    EXPECT_EQ(db.GetColumnCount(), 3);
    // The exception itself carries the failure to the caller, so nothing is recorded here.
    EXPECT_TRUE(db.GetLastErrorText().IsEmpty());
    // The connection is still usable.
    EXPECT_EQ(db.QueryToStdStrings("select 1").size(), 1u);
}

// Every element of QueryToVariants owns its value after the call.
TEST(Query, VariantsOutliveTheCall)
{
    REQUIRE_FIXTURE();
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    std::vector<CDBVariant> values =
        db.QueryToVariants("select name, created, payload, id from t_event where id in (1, 4) order by id");
    ASSERT_EQ(values.size(), 8u);
    // Elements 0 to 3 belong to id 1 and 4 to 7 to id 4. The type is asserted before the matching
    // pointer is followed, because a mismatch must stop the test there.
    ASSERT_EQ(values[0].m_dwType, static_cast<DWORD>(DBVT_STRING));
    EXPECT_STREQ(*values[0].m_pstring, "caf\xE9");
    ASSERT_EQ(values[1].m_dwType, static_cast<DWORD>(DBVT_DATE));
    EXPECT_EQ(values[1].m_pdate->year, 2024);
    ASSERT_EQ(values[2].m_dwType, static_cast<DWORD>(DBVT_BINARY));
    EXPECT_EQ(values[2].m_pbinary->size(), 3u);
    EXPECT_STREQ(*values[4].m_pstring, "plain");
    EXPECT_EQ(values[5].m_pdate->month, 2);
    EXPECT_EQ(std::string(values[6].m_pbinary->begin(), values[6].m_pbinary->end()), "ABCD");
    EXPECT_EQ(values[7].m_lVal, 4);
}

TEST(Query, StdStringsKeepExactLengths)
{
    REQUIRE_FIXTURE();
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    std::vector<std::string> rows = db.QueryToStdStrings(
        "select concat('a', char(0), 'b'), '', repeat('z', 5000), description from t_event where id = 2");
    ASSERT_EQ(rows.size(), 4u);
    // The length is passed explicitly, since a std::string built from the bare literal would end
    // at the embedded NUL.
    EXPECT_EQ(rows[0], std::string("a\0b", 3));
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(rows[2].size(), 5000u);
    EXPECT_EQ(rows[3].size(), 300u);
}

TEST(Query, FormatFormsBuildTheSql)
{
    REQUIRE_FIXTURE();
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    const char* fmt = "select id from t_event where id <= %d order by %s";
    CStringArray a;
    EXPECT_TRUE(db.QueryToArrayFormat(a, Text, fmt, 2, "id"));
    // Appends to the same array: two elements from the first call and three from this one. Index 1
    // is therefore the last of the first query and index 4 the last of the second.
    EXPECT_TRUE(db.QueryToArrayFormat(a, fmt, 3, "id"));
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[1], "2");
    EXPECT_EQ(a[4], "3");
    EXPECT_EQ(db.QueryToVectorFormat(fmt, 4, "id").size(), 4u);
    EXPECT_EQ(db.QueryToVariantsFormat(fmt, 5, "id").size(), 5u);
    std::vector<std::string> s = db.QueryToStdStringsFormat(fmt, 1, "id");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0], "1");
}

TEST(Query, OpenRecordsetUsesTheStoredTypeAndReportsFailures)
{
    REQUIRE_FAILDRIVER();
    CDatabaseExt db;
    db.SetConnectString(FixtureConnect());
    // A null recordset is refused before any attempt to connect, so the connection stays closed;
    // the formatted variant below also leaves the earlier error text untouched.
    EXPECT_FALSE(db.OpenRecordset(nullptr, "select 1"));
    EXPECT_FALSE(db.IsOpen());
    db.FormatLastError("earlier");
    EXPECT_FALSE(db.OpenRecordsetFormat(nullptr, "select %d", 1));
    EXPECT_EQ(db.GetLastErrorText(), "earlier");

    const int types[] = {-1, 0, 1, 2, 3};
    for (int nType : types)
    {
        db.SetRecordsetType(nType);
        // Declared inside the loop, so each recordset is destroyed before the next type is tried
        // on the same connection.
        CRecordset set(&db);
        EXPECT_TRUE(db.OpenRecordsetFormat(&set, "select name from t_event where id = %d", 4)) << nType;
        CString str;
        set.GetFieldValue(0, str);
        EXPECT_EQ(str, "plain");
    }
    // A type outside the accepted ones fails with a message that names the number, and the
    // recordset stays closed.
    db.SetRecordsetType(7);
    CRecordset set(&db);
    EXPECT_FALSE(db.OpenRecordset(&set, "select 1"));
    EXPECT_NE(db.GetLastErrorText().Find("recordset type 7"), -1);
    EXPECT_FALSE(set.IsOpen());

    CDatabaseExt fail;
    // The first handle allocation fails here, and the expected text is the general one, not the
    // driver's message.
    fail.SetConnectString(FailConnect("FailCall=SQLAllocHandle;FailAt=1;"));
    CRecordset failing(&fail);
    EXPECT_FALSE(fail.OpenRecordset(&failing, "select 1"));
    EXPECT_EQ(fail.GetLastErrorText(), "The recordset could not be opened");
}

TEST(Query, SqliteHelpers)
{
    CSqliteFile file;
    CDatabaseExt db;
    db.SetConnectString(file.Connect());
    ASSERT_TRUE(db.Execute(
        std::vector<CString>{"create table t (a int, b text)", "insert into t values (1, 'x'), (2, NULL)"}));
    std::vector<std::string> rows = db.QueryToStdStrings("select a, b from t order by a");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], "x");
    // The four elements are 1, x, 2 and NULL. NULL arrives as an empty string, so this form cannot
    // tell it from an empty text.
    EXPECT_EQ(rows[3], "");
    EXPECT_EQ(db.GetColumnCount(), 2);
}
