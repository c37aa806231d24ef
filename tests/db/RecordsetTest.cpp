#include "framework/db/CDBException.h"
#include "framework/db/CDatabase.h"
#include "framework/db/CRecordset.h"
#include "tests/db/DbTestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <functional>
#include <vector>

using dbtest::FixtureConnect;

namespace
{

// GoogleTest builds a new fixture object for each test, so a test may close m_db or create
// temporary tables without disturbing the next.
class RecordsetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_FIXTURE();
        // An unattended run could not answer a driver's prompt, so the connection string must be
        // complete by itself.
        m_db.OpenEx(FixtureConnect(), CDatabase::noOdbcDialog);
        ASSERT_TRUE(m_db.IsOpen());
    }

    // The tests' recordsets point at this object. They are locals of the test body and so are
    // destroyed before it.
    CDatabase m_db;
};

// Copies the text out of a caught exception, then deletes the exception. After the call e is
// dangling, so anything else needed from it must be read before, and Message can be called only
// once per exception.
CString Message(CException* e)
{
    char sz[1024];
    e->GetErrorMessage(sz, sizeof sz);
    e->Delete();
    return sz;
}

void ExpectDate(const CDBVariant& var, int y, int mo, int d, int h, int mi, int s)
{
    // Checked first because m_pdate may be followed only for this kind. ASSERT_EQ leaves just this
    // helper, so the calling test goes on with its next column.
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_DATE));
    EXPECT_EQ(var.m_pdate->year, y);
    EXPECT_EQ(var.m_pdate->month, mo);
    EXPECT_EQ(var.m_pdate->day, d);
    EXPECT_EQ(var.m_pdate->hour, h);
    EXPECT_EQ(var.m_pdate->minute, mi);
    EXPECT_EQ(var.m_pdate->second, s);
}

}  // namespace

// Every column of the fixture's table read with DEFAULT_FIELD_TYPE: the kind the column's SQL
// type chooses, and the value exact.
TEST_F(RecordsetTest, DefaultFieldTypesOfTheFixtureColumns)
{
    CRecordset set(&m_db);
    ASSERT_TRUE(set.Open(CRecordset::snapshot, "select * from t_event where id = 1"));
    ASSERT_FALSE(set.IsEOF());
    // With "select *" the indexes below follow the table's column order. A column added or dropped
    // stops the test here.
    ASSERT_EQ(set.GetODBCFieldCount(), 14);
    CDBVariant var;

    set.GetFieldValue(0, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_LONG));
    EXPECT_EQ(var.m_lVal, 1);
    set.GetFieldValue(1, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_SHORT));
    EXPECT_EQ(var.m_iVal, 10);
    set.GetFieldValue(2, var);  // signed TINYINT: a kind that holds -128..127
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_SHORT));
    EXPECT_EQ(var.m_iVal, 3);
    set.GetFieldValue(3, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_BOOL));
    EXPECT_TRUE(var.m_boolVal);
    set.GetFieldValue(4, var);  // BIGINT beyond a double's 53 bits, as text
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_STRING));
    // This is 2^53 + 1. A double would round it to 9007199254740992, so the final 3 shows that no
    // double was involved.
    EXPECT_STREQ(*var.m_pstring, "9007199254740993");
    set.GetFieldValue(5, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_STRING));
    // The trailing zero belongs to the column's scale; a number formatted from a double could come
    // out as 1234.5.
    EXPECT_STREQ(*var.m_pstring, "1234.50");
    set.GetFieldValue(6, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_DOUBLE));
    EXPECT_DOUBLE_EQ(var.m_dblVal, 2.5);
    set.GetFieldValue(7, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_SINGLE));
    EXPECT_FLOAT_EQ(var.m_fltVal, 0.5f);
    set.GetFieldValue(8, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_STRING));
    // E9 is the one-byte Latin-1 code of the accented e; UTF-8 would give the two bytes C3 A9.
    EXPECT_STREQ(*var.m_pstring, "caf\xE9");
    set.GetFieldValue(9, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_STRING));
    // The literal is split because a hex escape swallows every hex digit after it: "\xDFe" would
    // be read as the single code DFE.
    EXPECT_STREQ(*var.m_pstring, "Gr\xF6\xDF"
                                 "e");
    set.GetFieldValue(10, var);
    ExpectDate(var, 2024, 3, 15, 10, 30, 0);
    set.GetFieldValue(11, var);  // DATE: that day at midnight
    ExpectDate(var, 2024, 3, 15, 0, 0, 0);
    set.GetFieldValue(12, var);  // TIME: that time on the OLE zero date
    ExpectDate(var, 1899, 12, 30, 10, 30, 0);
    set.GetFieldValue(13, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_BINARY));
    ASSERT_EQ(var.m_pbinary->size(), 3u);
    // The value starts with a zero byte, so a copy that stopped at a terminator would have come
    // out empty.
    EXPECT_EQ((*var.m_pbinary)[0], 0x00);
    EXPECT_EQ((*var.m_pbinary)[1], 0xFF);
    EXPECT_EQ((*var.m_pbinary)[2], 0x10);
}

TEST_F(RecordsetTest, ExtremesAndNullsKeepEveryDigit)
{
    CRecordset set(&m_db);
    // Sorting by id puts row 2, with the lowest values, first and row 4, with the highest, after
    // one MoveNext.
    ASSERT_TRUE(set.Open(CRecordset::snapshot,
        "select priority, level, ticks, amount, ratio from t_event where id in (2, 4) order by id"));
    CDBVariant var;
    set.GetFieldValue(0, var);
    EXPECT_EQ(var.m_iVal, -32768);
    set.GetFieldValue(1, var);
    EXPECT_EQ(var.m_iVal, -128);
    set.GetFieldValue(2, var);
    EXPECT_STREQ(*var.m_pstring, "-9223372036854775808");
    set.MoveNext();
    set.GetFieldValue(2, var);
    EXPECT_STREQ(*var.m_pstring, "9223372036854775807");
    set.GetFieldValue(3, var);
    EXPECT_STREQ(*var.m_pstring, "9999999999.99");
    set.GetFieldValue(4, var);
    // 1e300 is far above a float's limit of about 3.4e38, so the value must have travelled as a
    // double.
    EXPECT_DOUBLE_EQ(var.m_dblVal, 1e300);

    CRecordset nulls(&m_db);
    ASSERT_TRUE(nulls.Open(CRecordset::snapshot, "select * from t_event where id = 3"));
    // Column 0 is skipped because it is the id, which the query fixes at 3.
    for (short n = 1; n < nulls.GetODBCFieldCount(); ++n)
    {
        nulls.GetFieldValue(n, var);
        EXPECT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_NULL)) << "column " << n;
        // Filled beforehand, so that an empty result proves the read cleared the string and did
        // not just leave it alone.
        CString str("not empty");
        nulls.GetFieldValue(n, str);
        EXPECT_TRUE(str.IsEmpty()) << "column " << n;
    }
}

// The kind must grow with the column's maximum: 255 fits an unsigned char, 65535 is above a
// short's 32767 and needs a long, and 4294967295 is above a long's 2147483647 and comes as text.
TEST_F(RecordsetTest, UnsignedColumnsGetAKindThatHoldsThem)
{
    // A temporary table is visible only to the connection that made it, so the insert and the
    // recordset must use m_db too.
    m_db.ExecuteSQL(
        "create temporary table t_unsigned (a tinyint unsigned, b smallint unsigned, c int unsigned)");
    m_db.ExecuteSQL("insert into t_unsigned values (255, 65535, 4294967295)");
    CRecordset set(&m_db);
    ASSERT_TRUE(set.Open(CRecordset::snapshot, "select a, b, c from t_unsigned"));
    CDBVariant var;
    set.GetFieldValue(0, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_UCHAR));
    EXPECT_EQ(var.m_chVal, 255);
    set.GetFieldValue(1, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_LONG));
    EXPECT_EQ(var.m_lVal, 65535);
    set.GetFieldValue(2, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_STRING));
    EXPECT_STREQ(*var.m_pstring, "4294967295");
}

// What a variant holds, as one text: the kind's name and the value.
std::string KindAndValue(const CDBVariant& var)
{
    char sz[64] = {};
    switch (var.m_dwType)
    {
    case DBVT_NULL: return "null";
    case DBVT_BOOL: return var.m_boolVal ? "bool 1" : "bool 0";
    case DBVT_UCHAR: return "uchar " + std::to_string(var.m_chVal);
    case DBVT_SHORT: return "short " + std::to_string(var.m_iVal);
    case DBVT_LONG: return "long " + std::to_string(var.m_lVal);
    case DBVT_SINGLE: std::snprintf(sz, sizeof sz, "single %g", var.m_fltVal); return sz;
    case DBVT_DOUBLE: std::snprintf(sz, sizeof sz, "double %g", var.m_dblVal); return sz;
    case DBVT_DATE:
        std::snprintf(sz, sizeof sz, "date %04d-%02d-%02d %02d:%02d:%02d", var.m_pdate->year,
            var.m_pdate->month, var.m_pdate->day, var.m_pdate->hour, var.m_pdate->minute,
            var.m_pdate->second);
        return sz;
    case DBVT_STRING: return "string " + var.m_pstring->Str();
    case DBVT_WSTRING: return "wstring " + std::string(var.m_pstringW->begin(), var.m_pstringW->end());
    case DBVT_BINARY: return "binary " + std::string(var.m_pbinary->begin(), var.m_pbinary->end());
    default: return "kind " + std::to_string(var.m_dwType);
    }
}

// A field type the caller names asks the driver for that kind, whatever the column's SQL type;
// SQL NULL gives DBVT_NULL in every kind.
TEST_F(RecordsetTest, ANamedFieldTypeGivesThatKind)
{
    const struct
    {
        const char* lpszColumn;
        short nFieldType;
        const char* lpszExpected;
    } cases[] = {
        {"1", SQL_C_BIT, "bool 1"},
        {"'200'", SQL_C_UTINYINT, "uchar 200"},
        {"'-7'", SQL_C_SSHORT, "short -7"},
        {"'-8'", SQL_C_SHORT, "short -8"},
        {"'-123456'", SQL_C_SLONG, "long -123456"},
        {"'-654321'", SQL_C_LONG, "long -654321"},
        {"'2.5'", SQL_C_FLOAT, "single 2.5"},
        {"'0.125'", SQL_C_DOUBLE, "double 0.125"},
        {"'2024-03-05 06:07:08'", SQL_C_TYPE_TIMESTAMP, "date 2024-03-05 06:07:08"},
        {"'1999-12-31 23:59:58'", SQL_C_TIMESTAMP, "date 1999-12-31 23:59:58"},
        {"42", SQL_C_CHAR, "string 42"},
        {"'ab'", SQL_C_BINARY, "binary ab"},
        {"'cd'", SQL_C_WCHAR, "wstring cd"},
    };
    const short NULL_TYPES[] = {SQL_C_BIT, SQL_C_UTINYINT, SQL_C_SSHORT, SQL_C_SLONG, SQL_C_FLOAT,
        SQL_C_DOUBLE, SQL_C_TYPE_TIMESTAMP, SQL_C_CHAR, SQL_C_BINARY, SQL_C_WCHAR};
    CString strSQL = "select ";
    for (const auto& c : cases)
        strSQL += CString(c.lpszColumn) + ", ";
    for (size_t n = 0; n < std::size(NULL_TYPES); ++n)
        strSQL += n + 1 < std::size(NULL_TYPES) ? "null, " : "null";
    CRecordset set(&m_db);
    ASSERT_TRUE(set.Open(CRecordset::forwardOnly, strSQL));
    CDBVariant var;
    short nColumn = 0;
    for (const auto& c : cases)
    {
        set.GetFieldValue(nColumn++, var, c.nFieldType);
        EXPECT_EQ(KindAndValue(var), c.lpszExpected) << c.lpszColumn;
    }
    for (short nFieldType : NULL_TYPES)
    {
        set.GetFieldValue(nColumn++, var, nFieldType);
        EXPECT_EQ(KindAndValue(var), "null") << "field type " << nFieldType;
    }
}

// Text and binary values far longer than one read are read whole, in pieces.
TEST_F(RecordsetTest, LongValuesAreReadWhole)
{
    CRecordset set(&m_db);
    ASSERT_TRUE(set.Open(CRecordset::forwardOnly,
        "select repeat('0123456789', 10000), cast(repeat('ab', 30000) as binary), description "
        "from t_event where id = 2"));
    CDBVariant var;
    set.GetFieldValue(0, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_STRING));
    ASSERT_EQ(var.m_pstring->GetLength(), 100000);
    // The last ten characters. Together with the length they show that no piece was lost, repeated
    // or cut at the end.
    EXPECT_EQ(var.m_pstring->Mid(99990), "0123456789");
    set.GetFieldValue(1, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_BINARY));
    ASSERT_EQ(var.m_pbinary->size(), 60000u);
    // The text alternates a and b, so the odd index 59999 holds b; a shift by one byte would put
    // an a here.
    EXPECT_EQ((*var.m_pbinary)[59999], 'b');
    CString str;
    set.GetFieldValue(2, str);
    EXPECT_EQ(str.GetLength(), 300);
}

// A wide piece holds whole characters. A binary value of odd length leaves the read buffer at an
// odd size, and the text read after it in pieces (3001 characters outside the code page, no
// multiple of a piece) must come whole, as the driver's UTF-16 and as text in the code page.
TEST(RecordsetLongText, AWideTextAfterAnOddBinaryIsReadWhole)
{
    REQUIRE_FIXTURE();
    std::string strMaria = "Driver=MariaDB;" + dbtest::FixtureKeys();
    // Latin-1 has no Greek capital omega, so the connection is switched to utf8mb4. The key must
    // occur with exactly this spelling: otherwise find returns npos and replace throws
    // std::out_of_range.
    strMaria.replace(strMaria.find("Charset=latin1;"), std::strlen("Charset=latin1;"), "Charset=utf8mb4;");
    dbtest::CSqliteFile file;
    dbtest::Sql(file.Connect(), "create table t (b blob, s text)");
    // hex turns 3001 zero bytes into 3001 pairs "00", and replace makes each pair one omega (937
    // is 0x3A9).
    dbtest::Sql(file.Connect(),
        "insert into t values (zeroblob(4097), replace(hex(zeroblob(3001)), '00', char(937)) || 'end')");
    // Both queries give the same row, 4097 bytes of binary and then 3001 omegas with "end", so one
    // loop body checks both drivers. CE A9 is the omega in UTF-8.
    const struct
    {
        CString strConnect;
        const char* lpszSQL;
    } SOURCES[] = {
        {strMaria.c_str(),
            "select cast(repeat('b', 4097) as binary), concat(repeat(_utf8mb4 X'CEA9', 3001), 'end')"},
        {file.Connect(), "select b, s from t"},
    };
    // An omega takes one UTF-16 unit, so the whole text has 3001 + 3 = 3004 units.
    const std::wstring strExpected = std::wstring(3001, L'\x03A9') + L"end";
    for (const auto& source : SOURCES)
    {
        for (short nFieldType : {DEFAULT_FIELD_TYPE, static_cast<short>(SQL_C_WCHAR)})
        {
            SCOPED_TRACE(testing::Message() << source.lpszSQL << ", field type " << nFieldType);
            CDatabase db;
            db.OpenEx(source.strConnect, CDatabase::noOdbcDialog);
            CRecordset set(&db);
            ASSERT_TRUE(set.Open(CRecordset::forwardOnly, source.lpszSQL));
            CDBVariant var;
            // Must stay ahead of the text read, as it is this read that leaves the buffer at an
            // odd size.
            set.GetFieldValue(0, var);
            ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_BINARY));
            ASSERT_EQ(var.m_pbinary->size(), 4097u);
            set.GetFieldValue(1, var, nFieldType);
            if (nFieldType == SQL_C_WCHAR)
            {
                ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_WSTRING));
                // Compared inside EXPECT_TRUE, so a failure prints the length and not thousands of
                // characters.
                EXPECT_TRUE(*var.m_pstringW == strExpected) << var.m_pstringW->size() << " characters";
            }
            else
            {
                ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_STRING));
                // The expected text goes through CString's own conversion, so a character the code
                // page lacks is replaced alike on both sides.
                EXPECT_TRUE(
                    *var.m_pstring == CString(strExpected.data(), static_cast<int>(strExpected.size())))
                    << var.m_pstring->GetLength() << " characters, ending "
                    << var.m_pstring->Right(8).GetString();
            }
        }
    }
}

// The open types ask for four cursor types; where the driver substitutes its own (01S02) the
// recordset still reads every row forward.
TEST_F(RecordsetTest, EveryOpenTypeReadsAllRows)
{
    const UINT types[] = {CRecordset::dynaset, CRecordset::snapshot, CRecordset::forwardOnly,
        CRecordset::dynamic, AFX_DB_USE_DEFAULT_TYPE};
    for (UINT nType : types)
    {
        CRecordset set(&m_db);
        ASSERT_TRUE(set.Open(nType, "select id from t_event order by id")) << nType;
        EXPECT_FALSE(set.IsBOF());
        int nRows = 0;
        CDBVariant var;
        while (!set.IsEOF())
        {
            set.GetFieldValue(0, var);
            // The ids must run from 1 without gaps: the counter is raised before the comparison,
            // so the first row is checked against 1.
            EXPECT_EQ(var.m_lVal, ++nRows);
            set.MoveNext();
        }
        // The loop alone would also pass with no rows at all.
        EXPECT_EQ(nRows, 5) << "open type " << nType;
        set.Close();
        EXPECT_FALSE(set.IsOpen());
    }
}

TEST_F(RecordsetTest, EmptyResultIsAtBeginningAndEnd)
{
    CRecordset set(&m_db);
    ASSERT_TRUE(set.Open(CRecordset::snapshot, "select id, name from t_event where id < 0"));
    EXPECT_TRUE(set.IsOpen());
    EXPECT_TRUE(set.IsEOF());
    EXPECT_TRUE(set.IsBOF());
    // The columns are known from the statement's description, even without a row.
    EXPECT_EQ(set.GetODBCFieldCount(), 2);
    CDBVariant var;
    try
    {
        set.GetFieldValue(0, var);
        // Without this line a read that threw nothing would let the test pass.
        FAIL() << "read without a current row";
    }
    catch (CDBException* e)
    {
        EXPECT_NE(Message(e).Find("no current row"), -1);
    }
}

// Each misuse carries the SQLSTATE a driver gives for the same fault, so a caller can tell them
// apart from each other and from a driver's own failure without reading the words.
TEST_F(RecordsetTest, EachMisuseHasItsOwnSqlState)
{
    struct Case
    {
        const char* lpszWhat;
        std::function<void(CRecordset&)> fnMisuse;
        const char* lpszState;
        const char* lpszWords;
    };
    CDBVariant var;
    const Case cases[] = {
        {"column -1", [&](CRecordset& set) { set.GetFieldValue(-1, var); }, "07009", "column index"},
        {"column 1", [&](CRecordset& set) { set.GetFieldValue(1, var); }, "07009", "column index"},
        {"field info 1", [](CRecordset& set) { set.GetODBCFieldInfo(1); }, "07009", "column index"},
        {"GUID field type", [&](CRecordset& set) { set.GetFieldValue(0, var, SQL_C_GUID); }, "HY003",
            "field type"},
        {"read when closed",
            [&](CRecordset& set) {
                set.Close();
                set.GetFieldValue(0, var);
            },
            "HY010", "not open"},
        {"move when closed",
            [](CRecordset& set) {
                set.Close();
                set.MoveNext();
            },
            "HY010", "not open"},
        {"move past the end",
            [](CRecordset& set) {
                while (!set.IsEOF())
                    set.MoveNext();
                set.MoveNext();
            },
            "24000", "past its last row"},
        {"read past the end",
            [&](CRecordset& set) {
                while (!set.IsEOF())
                    set.MoveNext();
                set.GetFieldValue(0, var);
            },
            "24000", "no current row"},
        {"open type 7", [](CRecordset& set) { set.Open(7, "select 1"); }, "HY024", "recordset type 7"},
    };
    for (const Case& c : cases)
    {
        CRecordset set(&m_db);
        ASSERT_TRUE(set.Open(CRecordset::snapshot, "select id from t_event where id < 3")) << c.lpszWhat;
        try
        {
            c.fnMisuse(set);
            ADD_FAILURE() << c.lpszWhat << " raised nothing";
        }
        catch (CDBException* e)
        {
            EXPECT_STREQ(e->m_strSQLState.GetString(), c.lpszState) << c.lpszWhat;
            CString str = Message(e);
            EXPECT_NE(str.Find(c.lpszWords), -1) << c.lpszWhat << ": " << str.GetString();
        }
    }
}

// A bad column index, an unknown open type and a driver error are told apart.
TEST_F(RecordsetTest, MisuseAndDriverErrorsRaiseClearMessages)
{
    CRecordset set(&m_db);
    ASSERT_TRUE(set.Open(CRecordset::snapshot, "select id from t_event"));
    CDBVariant var;
    // The query has one column, index 0, so these are the nearest invalid indexes on either side.
    for (short n : {-1, 1})
    {
        try
        {
            set.GetFieldValue(n, var);
            FAIL() << n;
        }
        catch (CDBException* e)
        {
            EXPECT_NE(Message(e).Find("column index"), -1);
        }
    }
    // Used for both failing opens, so the first failure must leave it fit for another attempt.
    CRecordset bad(&m_db);
    try
    {
        bad.Open(7, "select 1");
        FAIL();
    }
    catch (CDBException* e)
    {
        EXPECT_NE(Message(e).Find("recordset type 7"), -1);
    }
    try
    {
        bad.Open(CRecordset::snapshot, "select * from no_such_table");
        FAIL();
    }
    catch (CDBException* e)
    {
        // Read before Message deletes the exception. 42S02 is ODBC's state for a table that was
        // not found.
        EXPECT_EQ(e->m_strSQLState, "42S02");
        CString str = Message(e);
        EXPECT_NE(str.Find("no_such_table"), -1) << str.GetString();
        EXPECT_NE(str.Find("(SQLSTATE 42S02)"), -1) << str.GetString();
    }
    EXPECT_FALSE(bad.IsOpen());
}

// Closing the connection closes its recordsets, so none keeps a dead statement handle.
TEST_F(RecordsetTest, ClosingTheConnectionClosesItsRecordsets)
{
    CRecordset set(&m_db);
    ASSERT_TRUE(set.Open(CRecordset::snapshot, "select id from t_event"));
    m_db.Close();
    EXPECT_FALSE(set.IsOpen());
    // A loop that runs until IsEOF therefore ends instead of reading from the closed set.
    EXPECT_TRUE(set.IsEOF());
}

// A recordset that decides for itself which codes of the call that makes its result count.
class CCheckingSet : public CRecordset
{
public:
    using CRecordset::CRecordset;

    BOOL Check(RETCODE nRetCode) const override
    {
        m_checked.push_back(nRetCode);
        return nRetCode == m_nAccepted;
    }

    RETCODE m_nAccepted = SQL_NO_DATA;
    mutable std::vector<RETCODE> m_checked;
};

// Open asks Check about the code the statement returned: a code it refuses raises and leaves
// the recordset closed, whatever the code; the base accepts the successes only.
TEST(RecordsetSqlite, OpenAsksCheckAboutTheStatementsCode)
{
    dbtest::CSqliteFile file;
    dbtest::Sql(file.Connect(), "create table t (i integer)");
    CDatabase db;
    db.OpenEx(file.Connect(), CDatabase::noOdbcDialog);
    CCheckingSet refusing(&db);
    BOOL bRaised = FALSE;
    try
    {
        refusing.Open(CRecordset::snapshot, "select i from t");
    }
    catch (CDBException* e)
    {
        e->Delete();
        bRaised = TRUE;
    }
    EXPECT_TRUE(bRaised);
    EXPECT_EQ(std::vector<RETCODE>{SQL_SUCCESS}, refusing.m_checked);
    EXPECT_FALSE(refusing.IsOpen());

    CCheckingSet accepting(&db);
    accepting.m_nAccepted = SQL_SUCCESS;
    ASSERT_TRUE(accepting.Open(CRecordset::snapshot, "select i from t"));
    EXPECT_TRUE(accepting.IsEOF());
    CRecordset plain(&db);
    for (RETCODE rc : {SQL_SUCCESS, SQL_SUCCESS_WITH_INFO})
        EXPECT_TRUE(plain.Check(rc)) << rc;
    for (RETCODE rc : {SQL_NO_DATA, SQL_ERROR, SQL_INVALID_HANDLE, SQL_STILL_EXECUTING, SQL_NEED_DATA})
        EXPECT_FALSE(plain.Check(rc)) << rc;
}

TEST(RecordsetSqlite, ReadsTextNumbersAndNull)
{
    // Declared before the database and the recordset, so it is destroyed after them, when the
    // connection no longer uses the file.
    dbtest::CSqliteFile file;
    dbtest::Sql(file.Connect(), "create table t (i integer, r real, s text)");
    dbtest::Sql(file.Connect(), "insert into t values (-7, 2.5, 'abc'), (null, null, null)");
    CDatabase db;
    db.OpenEx(file.Connect(), CDatabase::noOdbcDialog);
    CRecordset set(&db);
    // SQLite sorts null below every number, so descending order puts the -7 row first and the null
    // row second.
    ASSERT_TRUE(set.Open(CRecordset::snapshot, "select i, r, s from t order by i desc"));
    CDBVariant var;
    set.GetFieldValue(0, var);
    ASSERT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_LONG));
    EXPECT_EQ(var.m_lVal, -7);
    set.GetFieldValue(1, var);
    EXPECT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_DOUBLE));
    CString str;
    set.GetFieldValue(2, str);
    EXPECT_EQ(str, "abc");
    set.MoveNext();
    // The variant still holds the double from the first row, so this read must also reset its
    // kind.
    set.GetFieldValue(2, var);
    EXPECT_EQ(var.m_dwType, static_cast<DWORD>(DBVT_NULL));
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
}
