// The results list as the user meets it: theApp started in process on the real resources, its
// list filled by the real document from real drivers, read back through the list's own messages.
// Before any header that brings in windows.h, which would declare the older sockets.
#include <winsock2.h>

#include "app/CMainFrame.h"
#include "app/COrdavinApp.h"
#include "app/resource.h"
#include "database/CDatabaseExt.h"
#include "document/CAddressSpaceBudget.h"
#include "document/COrdavinDoc.h"
#include "document/COrdavinView.h"
#include "framework/docview/CPrintInfo.h"
#include "framework/docview/CView.h"
#include "framework/win/CDC.h"
#include "tests/db/DbTestEnv.h"
#include "tests/support/AppHarness.h"
#include "tests/support/CMessageRecorder.h"
#include "tests/support/CSilentServer.h"
#include "tests/support/CStopwatch.h"
#include "tests/support/SystemInput.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <oleauto.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

using namespace apptest;
using namespace dbtest;

namespace
{
const char SQLITE_DRIVER[] = ORDAVIN_I386_ODBC_DIR "/libsqlite3odbc.so";

void WriteSetting(LPCSTR lpszName, const std::string& strText)
{
    apptest::WriteSetting(lpszName, strText.c_str());
}

COrdavinView* View()
{
    return static_cast<COrdavinView*>(Frame()->GetActiveView());
}

HWND List()
{
    return View()->GetSafeHwnd();
}

// The connection is pointed elsewhere only once it is closed, as the data-source dialog does.
void UseConnection(const CString& strConnect)
{
    Doc()->m_pDatabase->Close();
    Doc()->m_pDatabase->SetConnectString(strConnect);
}

// View, Refresh, as the menu, F5 and the tool bar send it.
void Refresh()
{
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_REFRESH, 0), 0);
}

int RowCount()
{
    return static_cast<int>(::SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0));
}

int ColumnCount()
{
    HWND hHeader = reinterpret_cast<HWND>(::SendMessageA(List(), LVM_GETHEADER, 0, 0));
    return static_cast<int>(::SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0));
}

std::string Cell(int nRow, int nColumn)
{
    char szText[1024] = {};
    LVITEMA item = {};
    item.iSubItem = nColumn;
    item.pszText = szText;
    item.cchTextMax = sizeof(szText);
    ::SendMessageA(List(), LVM_GETITEMTEXTA, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
    return szText;
}

std::vector<std::string> Row(int nRow)
{
    std::vector<std::string> cells;
    for (int nColumn = 0; nColumn < ColumnCount(); ++nColumn)
        cells.push_back(Cell(nRow, nColumn));
    return cells;
}

std::vector<std::string> ColumnTexts(int nColumn)
{
    std::vector<std::string> cells;
    for (int nRow = 0; nRow < RowCount(); ++nRow)
        cells.push_back(Cell(nRow, nColumn));
    return cells;
}

// What the platform makes of a date and time in the user's locale: the list must show exactly that.
std::string PlatformDate(WORD wYear, WORD wMonth, WORD wDay, WORD wHour, WORD wMinute, WORD wSecond)
{
    SYSTEMTIME st = {wYear, wMonth, 0, wDay, wHour, wMinute, wSecond, 0};
    DATE dt = 0;
    EXPECT_TRUE(::SystemTimeToVariantTime(&st, &dt));
    BSTR bstr = nullptr;
    EXPECT_EQ(S_OK, ::VarBstrFromDate(dt, LANG_USER_DEFAULT, 0, &bstr));
    char szText[128] = {};
    ::WideCharToMultiByte(CP_ACP, 0, bstr, -1, szText, sizeof(szText), nullptr, nullptr);
    ::SysFreeString(bstr);
    return szText;
}

// A SQLite database of the test's own holding a t_event made by the given statements.
class CSqliteEvents
{
public:
    explicit CSqliteEvents(std::initializer_list<const char*> statements)
    {
        for (const char* lpszSQL : statements)
            Sql(m_file.Connect(), lpszSQL);
    }
    CString Connect() const { return m_file.Connect(); }
    // The same database behind the failing driver.
    CString FailConnect(const char* lpszPlan) const
    {
        CString str = "Driver=" + CString(Env("ORDAVIN_FAILDRIVER").c_str()) +
                      ";RealDriver=" + SQLITE_DRIVER + ";" +
                      m_file.Connect().Mid(static_cast<int>(std::strlen("Driver=SQLite3;"))) + lpszPlan;
        return str;
    }

private:
    CSqliteFile m_file;
};

// A server that takes each connection and drops it at once, counting them: every attempt of a
// driver to connect reaches it, and each fails with the driver's own message.
class CDroppingServer : public CSilentServer
{
public:
    CDroppingServer() : CSilentServer(0, DROP) {}
    CString Connect() const
    {
        CString str;
        str.Format("Driver=MariaDB;Server=127.0.0.1;Port=%d;User=ordavin;Database=tamsel;", Port());
        return str;
    }
};

class ResultsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!HaveFixture())
            return;
        ::RegDeleteTreeA(HKEY_CURRENT_USER, APP_KEY);
        WriteSetting("DSNName", Env("ORDAVIN_TEST_DSN", "OrdavinTest"));
        s_bStarted = StartApp();
        // The first load is posted: it runs in the message loop, after the window is up.
        if (s_bStarted)
            PumpUntilLoaded();
    }
    static void TearDownTestSuite() { StopApp(); }
    void SetUp() override
    {
        REQUIRE_FIXTURE();
        ASSERT_TRUE(s_bStarted);
    }
    void TearDown() override
    {
        if (s_bStarted)
            UseConnection(FixtureConnect());
    }

    static BOOL s_bStarted;
};

BOOL ResultsTest::s_bStarted = FALSE;

// "%.2f" writes the exact decimal value of the double nearest to 1e300, as every correctly
// rounding C library does; -0.125 is an exact tie and rounds to the even -0.12.
const std::string DOUBLE_1E300 =
    "10000000000000000525047602552044202487044685811081591549158541155118024579889081957863713750804478640437"
    "04443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970"
    "799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160"
    ".00";

const std::vector<std::string> FIXTURE_ROWS[] = {
    {"1", "10", "3", "1", "9007199254740993", "1234.50", "2.50", "0.50", "caf\xE9",
        "Gr\xF6\xDF"
        "e"},
    {"2", "-32768", "-128", "0", "-9223372036854775808", "-99.99", "-0.12", "-1.50",
        "Gr\xF6\xDF"
        "e",
        std::string(30 * 10, ' ')},
    {"3", "", "", "", "", "", "", "", "", ""},
    {"4", "32767", "127", "1", "9223372036854775807", "9999999999.99", DOUBLE_1E300, "3.25", "plain", ""},
    {"5", "0", "0", "0", "0", "0.00", "0.00", "0.00", "O'Brien; DROP TABLE x", "line one\r\nline two"},
};

TEST_F(ResultsTest, TheFirstLoadShowsEveryFieldOfTheFixtureAsText)
{
    ASSERT_EQ(14, ColumnCount());
    for (int nColumn = 0; nColumn < 14; ++nColumn)
    {
        char szText[64] = {};
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.pszText = szText;
        column.cchTextMax = sizeof(szText);
        ASSERT_TRUE(::SendMessageA(List(), LVM_GETCOLUMNA, nColumn, reinterpret_cast<LPARAM>(&column)));
        EXPECT_EQ("Column " + std::to_string(nColumn), std::string(szText));
        EXPECT_EQ(nColumn == 1 ? 100 : 240, column.cx) << nColumn;
        EXPECT_EQ(LVCFMT_LEFT, column.fmt & LVCFMT_JUSTIFYMASK) << nColumn;
    }
    ASSERT_EQ(5, RowCount());
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();

    std::vector<std::string> description2;
    for (int i = 0; i < 30; ++i)
        description2.push_back("0123456789");
    for (int nRow = 0; nRow < 5; ++nRow)
    {
        std::vector<std::string> expected = FIXTURE_ROWS[nRow];
        if (nRow == 1)
        {
            expected[9].clear();
            for (const std::string& s : description2)
                expected[9] += s;
        }
        std::vector<std::string> cells = Row(nRow);
        cells.resize(10);
        EXPECT_EQ(expected, cells) << "row " << nRow + 1;
    }
    // DATETIME, DATE (midnight) and TIME (on the OLE date's day zero) as the platform writes them.
    EXPECT_EQ(std::vector<std::string>(
                  {PlatformDate(2024, 3, 15, 10, 30, 0), PlatformDate(1999, 12, 31, 23, 59, 59), "",
                      PlatformDate(2000, 2, 29, 0, 0, 0), PlatformDate(2024, 1, 1, 12, 0, 0)}),
        ColumnTexts(10));
    EXPECT_EQ(
        std::vector<std::string>({PlatformDate(2024, 3, 15, 0, 0, 0), PlatformDate(1999, 12, 31, 0, 0, 0), "",
            PlatformDate(2000, 2, 29, 0, 0, 0), PlatformDate(2024, 1, 1, 0, 0, 0)}),
        ColumnTexts(11));
    EXPECT_EQ(std::vector<std::string>(
                  {PlatformDate(1899, 12, 30, 10, 30, 0), PlatformDate(1899, 12, 30, 23, 59, 59), "",
                      PlatformDate(1899, 12, 30, 0, 0, 0), PlatformDate(1899, 12, 30, 12, 0, 0)}),
        ColumnTexts(12));
    // Binary as hexadecimal; an empty value and NULL both show nothing.
    EXPECT_EQ(std::vector<std::string>({"00FF10", "", "", "41424344", ""}), ColumnTexts(13));
}

TEST_F(ResultsTest, TheDecimalSeparatorFollowsTheUserLocale)
{
    ASSERT_NE(nullptr, std::setlocale(LC_ALL, "German_Germany.1252"));
    Refresh();
    std::vector<std::string> ratio = ColumnTexts(6);
    std::vector<std::string> weight = ColumnTexts(7);
    std::setlocale(LC_ALL, "");
    ASSERT_EQ(5u, ratio.size());
    EXPECT_EQ("2,50", ratio[0]);
    EXPECT_EQ("-0,12", ratio[1]);
    EXPECT_EQ("0,50", weight[0]);
    EXPECT_EQ("-1,50", weight[1]);
    // Exact numbers come as the driver's text and keep their point.
    EXPECT_EQ("1234.50", Cell(0, 5));
}

TEST_F(ResultsTest, ATimestampThePlatformRefusesShowsInvalidDateTime)
{
    // SQLite's driver hands out years below 100 as they are; the platform reads such a year as
    // a two-digit one, so the date does not come back as the same six numbers.
    CSqliteEvents events({"create table t_event (id integer, at timestamp)",
        "insert into t_event values (1, '0050-06-01 10:00:00')",
        "insert into t_event values (2, '0001-01-01 00:00:00')",
        "insert into t_event values (3, '2024-02-29 08:15:00')"});
    UseConnection(events.Connect());
    Refresh();
    ASSERT_EQ(3, RowCount());
    EXPECT_EQ(std::vector<std::string>(
                  {"Invalid DateTime", "Invalid DateTime", PlatformDate(2024, 2, 29, 8, 15, 0)}),
        ColumnTexts(1));
    // "USE tamsel;" fails on SQLite; the query still runs in the file's own database.
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
    EXPECT_EQ(CString("Ready"), PaneText(0));
}

// A typeless database keeps whatever was stored: the list shows it, whatever type the column
// was declared with. Texts beyond the code page come out as its best fit or "?".
TEST_F(ResultsTest, SqliteCellsShowWhatIsStored)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the expected texts are those of code page 1252";
    // char() writes characters the ANSI statement text cannot carry.
    CSqliteEvents events({"create table t_event (id integer, n integer, name text, at time, day date, stamp "
                          "timestamp, "
                          "flag boolean, b bit)",
        "insert into t_event values (1, 4294967301, 'caf' || char(233), '10:30:00', '2024-03-15', "
        "'2024-03-15 10:30:00', 1, 0)",
        "insert into t_event values (2, 9223372036854775807, char(26085, 26412), '25:00:00', 'bad', "
        "'10000-01-01 00:00:00', 2, -1)",
        "insert into t_event values (3, 3.9, 'Bu' || char(322) || 'garia', '-12:30:00', '', 'infinity', "
        "'yes', 0.5)",
        "insert into t_event values (4, 'abc', null, null, null, null, null, null)",
        "insert into t_event values (5, -7, '', '23:59:59', '2000-02-29', '-0044-03-15 12:00:00', -1, 2)",
        "insert into t_event values (6, 0, 'x', '14:36', '2025-6-4', '2025-06-24T14:36', 0, 1)",
        "insert into t_event values (7, 1, 'y', '4:06:05', '2025-12-1', '2025-6-4 4:06:05', 'true', '')"});
    UseConnection(events.Connect());
    Refresh();
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
    const std::vector<std::string> expected[] = {
        {"1", "4294967301", "caf\xE9", PlatformDate(1899, 12, 30, 10, 30, 0),
            PlatformDate(2024, 3, 15, 0, 0, 0), PlatformDate(2024, 3, 15, 10, 30, 0), "1", "0"},
        {"2", "9223372036854775807", "??", "25:00:00", "bad", "Invalid DateTime", "2", "-1"},
        {"3", "3.9", "Bulgaria", "-12:30:00", "", "infinity", "yes", "0.5"},
        {"4", "abc", "", "", "", "", "", ""},
        {"5", "-7", "", PlatformDate(1899, 12, 30, 23, 59, 59), PlatformDate(2000, 2, 29, 0, 0, 0),
            "Invalid DateTime", "-1", "2"},
        {"6", "0", "x", PlatformDate(1899, 12, 30, 14, 36, 0), PlatformDate(2025, 6, 4, 0, 0, 0),
            PlatformDate(2025, 6, 24, 14, 36, 0), "0", "1"},
        {"7", "1", "y", PlatformDate(1899, 12, 30, 4, 6, 5), PlatformDate(2025, 12, 1, 0, 0, 0),
            PlatformDate(2025, 6, 4, 4, 6, 5), "true", ""},
    };
    ASSERT_EQ(7, RowCount());
    for (int nRow = 0; nRow < 7; ++nRow)
        EXPECT_EQ(expected[nRow], Row(nRow)) << "row " << nRow + 1;
    EXPECT_EQ(CString("Ready"), PaneText(0));
}

// A driver without wide data (07006 for every wide read, as psqlODBC's ANSI driver) hands its
// narrow text as the database holds it: UTF-8 is taken as UTF-8, text of a code-page database
// (here the latin1 bytes of "Cafe" with an acute e, which are no UTF-8) in the ANSI code page.
TEST_F(ResultsTest, ANarrowDriversTextIsTakenAsUtf8OrInTheCodePage)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the expected texts are those of code page 1252";
    CSqliteEvents events({"create table t_event (id integer, name text)",
        "insert into t_event values (1, cast(x'436166e9' as text))",
        "insert into t_event values (2, 'caf' || char(233))", "insert into t_event values (3, 'plain')"});
    UseConnection(events.FailConnect("FailCall=SQLGetData;FailType=-8;FailAt=0;FailState=07006;"));
    Refresh();
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
    EXPECT_EQ(std::vector<std::string>({"Caf\xE9", "caf\xE9", "plain"}), ColumnTexts(1));
}

// Puts a table of the test's own in the place of the fixture's t_event for its lifetime: the
// load's query is fixed. The test holds the fixture's lock.
class CSwappedEvents
{
public:
    CSwappedEvents(const CString& strConnect, std::initializer_list<const char*> statements)
        : m_strConnect(strConnect)
    {
        Sql(m_strConnect, "drop table if exists tamsel.t_event_swapped");
        for (const char* lpszSQL : statements)
            Sql(m_strConnect, lpszSQL);
        Sql(m_strConnect,
            "rename table tamsel.t_event to tamsel.t_event_kept, tamsel.t_event_swapped to tamsel.t_event");
    }
    ~CSwappedEvents()
    {
        Sql(m_strConnect,
            "rename table tamsel.t_event to tamsel.t_event_swapped, tamsel.t_event_kept to tamsel.t_event");
        Sql(m_strConnect, "drop table tamsel.t_event_swapped");
    }

private:
    CString m_strConnect;
};

// MariaDB's driver sends its narrow text in UTF-8 unless the data source says otherwise, as a
// user's own data source does not.
TEST_F(ResultsTest, MariaDbWithoutACharsetShowsEveryTextAndTimeAsStored)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the expected texts are those of code page 1252";
    std::string strKeys = FixtureKeys();
    strKeys.erase(strKeys.find("Charset=latin1;"), std::strlen("Charset=latin1;"));
    CString strConnect = ("Driver=MariaDB;" + strKeys).c_str();
    // Hexadecimal UTF-8 carries what the ANSI statement text cannot; the last row's text is
    // written in the code page.
    CSwappedEvents events(strConnect,
        {"create table tamsel.t_event_swapped (id int, name varchar(40), at time, n int unsigned) "
         "default charset=utf8mb4",
            "insert into tamsel.t_event_swapped values "
            "(1, convert(x'C396737465727265696368' using utf8mb4), '838:59:59', 4294967295), "
            "(2, convert(x'C3856C616E64' using utf8mb4), '-12:30:00', 0), "
            "(3, convert(x'4275C5826761726961' using utf8mb4), '24:00:00', null), "
            "(4, convert(x'E697A5E69CAC' using utf8mb4), '10:30:00', 7), "
            "(5, convert(x'636166C3A9' using utf8mb4), '-838:59:59', 1), "
            "(6, 'Gr\xF6\xDF"
            "e', '00:00:00', 2)"});
    UseConnection(strConnect);
    Refresh();
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
    const std::vector<std::string> expected[] = {
        {"1", "\xD6sterreich", "838:59:59", "4294967295"},
        {"2", "\xC5land", "-12:30:00", "0"},
        {"3", "Bulgaria", "24:00:00", ""},
        {"4", "??", PlatformDate(1899, 12, 30, 10, 30, 0), "7"},
        {"5", "caf\xE9", "-838:59:59", "1"},
        {"6",
            "Gr\xF6\xDF"
            "e",
            PlatformDate(1899, 12, 30, 0, 0, 0), "2"},
    };
    ASSERT_EQ(6, RowCount());
    for (int nRow = 0; nRow < 6; ++nRow)
        EXPECT_EQ(expected[nRow], Row(nRow)) << "row " << nRow + 1;
}

// A data source whose name the ANSI code page writes with accents, registered as the ODBC
// administrator does.
TEST_F(ResultsTest, ADataSourceNamedWithAccentsConnects)
{
    UseConnection(("DSN=" +
                   Env("ORDAVIN_TEST_DSN_ACCENTED", "Caf\xE9 Donn\xE9"
                                                    "es") +
                   ";")
                      .c_str());
    Refresh();
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
    EXPECT_EQ(5, RowCount());
    EXPECT_EQ(14, ColumnCount());
}

// The keys of a connection string reach the driver as the code page writes them, also a driver
// whose narrow text is UTF-8: the database named with an accent is found.
TEST_F(ResultsTest, AConnectionStringWithAccentsReachesTheDriver)
{
    std::string strKeys = FixtureKeys();
    CString strAdmin = ("Driver=MariaDB;" + strKeys).c_str();
    Sql(strAdmin, "create database if not exists `tams\xE9l`");
    strKeys.erase(strKeys.find("Charset=latin1;"), std::strlen("Charset=latin1;"));
    strKeys.replace(strKeys.find("Database=tamsel;"), std::strlen("Database=tamsel;"), "Database=tams\xE9l;");
    UseConnection(("Driver=MariaDB;" + strKeys).c_str());
    Refresh();
    Sql(strAdmin, "drop database `tams\xE9l`");
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
    EXPECT_EQ(5, RowCount());
}

#define REQUIRE_POSTGRESQL() \
    if (Env("PG_FIXTURE_PORT").empty()) \
    GTEST_SKIP() << "PG_FIXTURE_PORT is not set: no PostgreSQL fixture"

// tests/fixtures/tamsel_pg.sql through psqlODBC. "USE tamsel;" is no PostgreSQL statement: the
// query runs in the data source's database.
TEST_F(ResultsTest, PostgreSqlCellsShowWhatIsStored)
{
    REQUIRE_POSTGRESQL();
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the expected texts are those of code page 1252";
    UseConnection(("DSN=" + Env("ORDAVIN_TEST_DSN_PG", "OrdavinTestPg") + ";").c_str());
    Refresh();
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
    // Beyond year 9999, before year 1 and at infinity the platform has no date.
    const std::vector<std::string> expected[] = {
        {"1", "\xD6sterreich", "\xC5land", "9223372036854775807", "32767", "2.50",
            PlatformDate(2024, 3, 15, 10, 30, 0), PlatformDate(2024, 3, 15, 0, 0, 0),
            PlatformDate(1899, 12, 30, 10, 30, 0)},
        {"2", "Bulgaria", "??", "-9223372036854775808", "-32768", "-0.12", "Invalid DateTime",
            "Invalid DateTime", PlatformDate(1899, 12, 30, 23, 59, 59)},
        {"3", "", "", "", "", "", "", "", ""},
        {"4", "caf\xE9", "", "0", "0", "0.00", "Invalid DateTime", PlatformDate(2000, 2, 29, 0, 0, 0),
            PlatformDate(1899, 12, 30, 0, 0, 0)},
        {"-7", "plain", "line", "1", "-1", DOUBLE_1E300, "Invalid DateTime",
            PlatformDate(1999, 12, 31, 0, 0, 0), "24:00:00"},
    };
    ASSERT_EQ(5, RowCount());
    for (int nRow = 0; nRow < 5; ++nRow)
        EXPECT_EQ(expected[nRow], Row(nRow)) << "row " << nRow + 1;

    // The ANSI driver has no wide data and sends the database's UTF-8: every cell is the same.
    UseConnection(("DSN=" + Env("ORDAVIN_TEST_DSN_PG_ANSI", "OrdavinTestPgAnsi") + ";").c_str());
    Refresh();
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
    ASSERT_EQ(5, RowCount());
    for (int nRow = 0; nRow < 5; ++nRow)
        EXPECT_EQ(expected[nRow], Row(nRow)) << "ANSI driver, row " << nRow + 1;
}

TEST_F(ResultsTest, APostgreSqlTableWithoutColumnsGivesAnEmptyList)
{
    REQUIRE_POSTGRESQL();
    UseConnection(
        ("DSN=" + Env("ORDAVIN_TEST_DSN_PG", "OrdavinTestPg") + ";Database=tamsel_nocolumns;").c_str());
    Refresh();
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
    EXPECT_EQ(0, ColumnCount());
    EXPECT_EQ(0, RowCount());
    EXPECT_EQ(CString("Ready"), PaneText(0));
}

// Run by results_test_cp1250 in a Polish locale: the same wide text comes out in code page 1250,
// and a statement written in it goes in whole.
TEST_F(ResultsTest, TextsFollowTheUsersCodePage)
{
    if (Env("ORDAVIN_LOCALE").empty())
        GTEST_SKIP() << "runs under results_test_cp1250";
    ASSERT_EQ(1250u, ::GetACP());
    CSqliteEvents events({"create table t_event (id integer, name text)",
        "insert into t_event values (1, 'Bu' || char(322) || 'garia')",
        "insert into t_event values (2, char(197) || 'land')",
        "insert into t_event values (3, char(321, 243, 100, 378))",
        "insert into t_event values (4, 'caf' || char(233))",
        "insert into t_event values (5, 'Gda\xF1sk \xA3\xF3"
        "d\x9F')"});
    UseConnection(events.Connect());
    Refresh();
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
    EXPECT_EQ(std::vector<std::string>({"Bu\xB3garia", "Aland",
                  "\xA3\xF3"
                  "d\x9F",
                  "caf\xE9",
                  "Gda\xF1sk \xA3\xF3"
                  "d\x9F"}),
        ColumnTexts(1));
}

// A text holding NUL characters shows all of it, each NUL as a blank, as Windows' text controls
// show one: the list would end the text at the first. A character beyond the 16-bit range, which
// no ANSI code page but UTF-8 holds, shows as one "?", as any other character the code page
// lacks. MariaDB's text is read as its narrow UTF-8, and read wide where the source names its own
// character set; SQLite's is read wide. The wide text of both drivers ends at its first NUL
// already, before the program sees it.
TEST_F(ResultsTest, TextsWithNulsAndCharactersBeyondSixteenBitsShowEveryCharacter)
{
    if (::GetACP() == CP_UTF8)
        GTEST_SKIP() << "the UTF-8 code page holds every character";
    const std::vector<std::string> expected = {"?", "x?y", "a b", "c  "};
    CString strDsn = ("DSN=" + Env("ORDAVIN_TEST_DSN", "OrdavinTest") + ";").c_str();
    CSwappedEvents events(
        strDsn, {"create table tamsel.t_event_swapped (id int, name varchar(40)) default charset=utf8mb4",
                    "insert into tamsel.t_event_swapped values (1, convert(x'F09D849E' using utf8mb4)), "
                    "(2, convert(x'78F09F988079' using utf8mb4)), (3, convert(x'610062' using utf8mb4)), "
                    "(4, convert(x'630000' using utf8mb4))"});
    CSqliteEvents sqlite({"create table t_event (id integer, name text)",
        "insert into t_event values (1, cast(x'F09D849E' as text))",
        "insert into t_event values (2, cast(x'78F09F988079' as text))",
        "insert into t_event values (3, cast(x'610062' as text))",
        "insert into t_event values (4, cast(x'630000' as text))"});
    const struct
    {
        CString strConnect;
        size_t nRows;
    } cases[] = {{strDsn, 4}, {strDsn + "CHARSET=utf8mb4;", 2}, {sqlite.Connect(), 2}};
    for (const auto& c : cases)
    {
        UseConnection(c.strConnect);
        Refresh();
        EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
        std::vector<std::string> names = ColumnTexts(1);
        names.resize(std::min(names.size(), c.nRows));
        EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.begin() + c.nRows), names)
            << c.strConnect.GetString();
    }
}

// A MariaDB source that names no character set, as the DSN tool writes it: the program asks for
// utf8mb4 itself, so every character of the code page arrives. A connection that names its own
// (latin1, which holds no 'ł') keeps it, and its text still follows the code page.
TEST_F(ResultsTest, MariaDbTextsFollowTheUsersCodePageWhicheverCharsetTheConnectionNames)
{
    if (Env("ORDAVIN_LOCALE").empty())
        GTEST_SKIP() << "runs under results_test_cp1250";
    ASSERT_EQ(1250u, ::GetACP());
    CString strDsn = ("DSN=" + Env("ORDAVIN_TEST_DSN", "OrdavinTest") + ";").c_str();
    CSwappedEvents events(strDsn,
        {"create table tamsel.t_event_swapped (id int, name varchar(40)) default charset=utf8mb4",
            "insert into tamsel.t_event_swapped values "
            "(1, convert(x'4275C5826761726961' using utf8mb4)), (2, convert(x'C3856C616E64' using utf8mb4)), "
            "(3, convert(x'C581C3B364C5BA' using utf8mb4)), (4, convert(x'636166C3A9' using utf8mb4))"});
    const struct
    {
        const char* lpszExtra;
        std::vector<std::string> names;
    } cases[] = {
        {"", {"Bu\xB3garia", "Aland",
                 "\xA3\xF3"
                 "d\x9F",
                 "caf\xE9"}},
        {"CHARSET=latin1;", {"Bu?garia", "Aland",
                                "?\xF3"
                                "d?",
                                "caf\xE9"}},
    };
    for (const auto& c : cases)
    {
        UseConnection(strDsn + c.lpszExtra);
        Refresh();
        EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
        EXPECT_EQ(c.names, ColumnTexts(1)) << "extra keys: " << c.lpszExtra;
    }
}

TEST_F(ResultsTest, AnEmptyTableGivesItsColumnsAndNoRowsAlsoAfterAFailedLoad)
{
    UseConnection("DSN=OrdavinNoSuchSource;");
    Refresh();
    ASSERT_FALSE(Doc()->m_strError.IsEmpty());
    EXPECT_EQ(0, ColumnCount());
    EXPECT_EQ(Doc()->m_strError, PaneText(0));

    CSqliteEvents events({"create table t_event (id integer, name text)"});
    UseConnection(events.Connect());
    Refresh();
    EXPECT_EQ(2, ColumnCount());
    EXPECT_EQ(0, RowCount());
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
    EXPECT_EQ(CString("Ready"), PaneText(0));
}

TEST_F(ResultsTest, AResultWithFewerColumnsLeavesNoStaleColumns)
{
    Refresh();
    ASSERT_EQ(14, ColumnCount());
    // A binary value longer than 32 bytes shows its first 32 and is marked as cut.
    CSqliteEvents events({"create table t_event (id integer, name text, amount real, data blob)",
        "insert into t_event values (-7, 'one', 2.5, "
        "x'000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F20')",
        "insert into t_event values (8, null, null, x'0A0B')"});
    UseConnection(events.Connect());
    Refresh();
    ASSERT_EQ(4, ColumnCount());
    ASSERT_EQ(2, RowCount());
    EXPECT_EQ(std::vector<std::string>({"-7", "one", "2.50",
                  "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F..."}),
        Row(0));
    EXPECT_EQ(std::vector<std::string>({"8", "", "", "0A0B"}), Row(1));
    EXPECT_EQ(240, ListView_GetColumnWidth(List(), 2));
}

TEST_F(ResultsTest, AFieldThatCannotBeReadInTheFifthRowKeepsTheFourBefore)
{
    REQUIRE_FAILDRIVER();
    // One fixed-size column: each row is one SQLGetData call, so the fifth call is row five's.
    CSqliteEvents events({"create table t_event (id integer)", "insert into t_event values (1)",
        "insert into t_event values (2)", "insert into t_event values (3)", "insert into t_event values (4)",
        "insert into t_event values (5)", "insert into t_event values (6)"});
    UseConnection(events.FailConnect("FailCall=SQLGetData;FailAt=5;FailState=22003;"));
    Refresh();
    EXPECT_EQ(1, ColumnCount());
    EXPECT_EQ(std::vector<std::string>({"1", "2", "3", "4"}), ColumnTexts(0));
    EXPECT_NE(-1, PaneText(0).Find("SQLGetData failed on purpose at call 5")) << PaneText(0).GetString();
    EXPECT_EQ(Doc()->m_strError, PaneText(0));
}

TEST_F(ResultsTest, AFetchFailingInTheMiddleKeepsTheRowsReadAndReportsTheDriver)
{
    REQUIRE_FAILDRIVER();
    // The recordset's open fetches row one; the third fetch would bring row three. The failing
    // driver serves one real driver per process, so this program uses it with SQLite only.
    CSqliteEvents events(
        {"create table t_event (id integer, name text)", "insert into t_event values (1, 'a')",
            "insert into t_event values (2, 'b')", "insert into t_event values (3, 'c')"});
    UseConnection(events.FailConnect("FailCall=SQLFetch;FailAt=3;FailState=08S01;"));
    Refresh();
    EXPECT_EQ(2, ColumnCount());
    EXPECT_EQ(std::vector<std::string>({"1", "2"}), ColumnTexts(0));
    EXPECT_NE(-1, PaneText(0).Find("SQLFetch failed on purpose at call 3")) << PaneText(0).GetString();
}

TEST_F(ResultsTest, AFailedConnectionAsksTheDriverTwiceAndShowsItsMessage)
{
    CDroppingServer server;
    UseConnection(server.Connect());
    Refresh();
    EXPECT_EQ(2, server.Accepted());
    EXPECT_EQ(0, ColumnCount());
    EXPECT_FALSE(Doc()->m_strError.IsEmpty());
    EXPECT_EQ(Doc()->m_strError, PaneText(0));
    // The driver's own words, not a text of ours.
    EXPECT_EQ(-1, PaneText(0).Find("could not be established")) << PaneText(0).GetString();
}

// A source whose server accepts and never answers, through either driver: the load connects
// twice, each connect given up after the login timeout, and the status bar shows the driver's
// words.
TEST_F(ResultsTest, ALoadFromASilentServerEndsWithTheDriversMessage)
{
    REQUIRE_SILENT_SOURCES();
    struct
    {
        std::string strDsn;
        const char* lpszExpected;
    } cases[] = {
        {SilentDsn(), "handshake"},
        {SilentDsnTds(), "Timeout expired"},
    };
    for (auto& c : cases)
    {
        // A connect that lost its timeouts is ended by the server.
        CSilentServer server(SilentPort(), CSilentServer::HOLD, 22000);
        ASSERT_TRUE(server.IsListening());
        UseConnection(("DSN=" + c.strDsn + ";").c_str());
        CStopwatch watch;
        Refresh();
        EXPECT_LT(watch.Elapsed(), 45000u) << c.strDsn;
        EXPECT_EQ(2, server.Accepted()) << c.strDsn;
        EXPECT_EQ(0, server.Overruns()) << c.strDsn << ": a connect was still waiting after 22 s";
        EXPECT_EQ(0, ColumnCount()) << c.strDsn;
        EXPECT_NE(-1, PaneText(0).Find(c.lpszExpected)) << PaneText(0).GetString();
    }
}

namespace
{
// Each load turns the list's redraw off once; the first one also makes three presses, which
// wait in the queue while the load runs, as a user's do.
int s_nLoads = 0;
void (*s_pPress)() = nullptr;
int s_nPresses = 3;

LRESULT CALLBACK CountLoads(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pMsg->message == WM_SETREDRAW && !pMsg->wParam && pMsg->hwnd == List() &&
        ++s_nLoads == 1)
    {
        for (int i = 0; i < s_nPresses; ++i)
            s_pPress();
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

void PressF5()
{
    ::PostMessageA(List(), WM_KEYDOWN, VK_F5, 1);
    ::PostMessageA(List(), WM_KEYUP, VK_F5, 0xC0000001);
}

void ChooseRefreshInTheMenu()
{
    ::PostMessageA(Frame()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ID_VIEW_REFRESH, 0), 0);
}

void ClickRefreshOnTheToolBar()
{
    HWND hToolBar = Frame()->m_wndToolBar.GetSafeHwnd();
    RECT rc = {};
    ::SendMessageA(hToolBar, TB_GETRECT, ID_VIEW_REFRESH, reinterpret_cast<LPARAM>(&rc));
    LPARAM lPoint = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ::PostMessageA(hToolBar, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    ::PostMessageA(hToolBar, WM_LBUTTONUP, 0, lPoint);
}
}  // namespace

TEST_F(ResultsTest, RefreshesMadeDuringALoadStartOneMoreLoad)
{
    struct
    {
        const char* lpszName;
        void (*pPress)();
    } presses[] = {
        {"F5", PressF5},
        {"the menu", ChooseRefreshInTheMenu},
        {"the tool bar", ClickRefreshOnTheToolBar},
    };
    for (auto& press : presses)
    {
        s_nLoads = 0;
        s_pPress = press.pPress;
        HHOOK hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, CountLoads, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(nullptr, hHook);
        Refresh();
        Pump(100);
        ::UnhookWindowsHookEx(hHook);
        EXPECT_EQ(2, s_nLoads) << press.lpszName;
        EXPECT_EQ(5, RowCount()) << press.lpszName;
        // A message of now, so that a command sent next is not taken for one of the old presses.
        ::PostMessageA(Frame()->GetSafeHwnd(), WM_NULL, 0, 0);
        Pump(20);
    }
}

namespace
{
// F5 held down through a load, as the keyboard gives it: the press, its repeats and the release,
// each stamped with a time well after the load, as Wine stamps the keys that wait behind a busy
// start.
void HoldF5()
{
    DWORD dwTime = ::GetTickCount() + 20000;
    for (int i = 0; i < 22; ++i)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_F5;
        input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(VK_F5, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = i == 21 ? KEYEVENTF_KEYUP : 0;
        input.ki.time = dwTime + static_cast<DWORD>(i) * 30;
        ::SendInput(1, &input, sizeof input);
    }
}
}  // namespace

// The press made while the load ran starts one more; its repeats and the release start none.
TEST_F(ResultsTest, AnF5HeldThroughALoadStartsOneMoreLoadAndStopsWhenReleased)
{
    ::SetForegroundWindow(Frame()->GetSafeHwnd());
    ::SetFocus(List());
    Pump(100);
    ASSERT_EQ(List(), ::GetFocus());
    s_nLoads = 0;
    s_pPress = HoldF5;
    s_nPresses = 1;
    HHOOK hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, CountLoads, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hHook);
    Refresh();
    Pump(500);
    ::UnhookWindowsHookEx(hHook);
    s_nPresses = 3;
    EXPECT_EQ(2, s_nLoads);
    EXPECT_EQ(5, RowCount());
}

TEST_F(ResultsTest, HintZeroChangesNothing)
{
    Refresh();
    ASSERT_EQ(5, RowCount());
    Frame()->SetMessageText("unchanged");
    View()->OnUpdate(nullptr, 0, nullptr);
    Doc()->UpdateAllViews(nullptr, 0, nullptr);
    EXPECT_EQ(5, RowCount());
    EXPECT_EQ(14, ColumnCount());
    EXPECT_EQ(CString("unchanged"), PaneText(0));
}

TEST_F(ResultsTest, RefreshAfterAFailureShowsReadyAndTheRowsAgain)
{
    UseConnection("DSN=OrdavinNoSuchSource;");
    Refresh();
    ASSERT_NE(CString("Ready"), PaneText(0));
    EXPECT_EQ(0, RowCount());
    UseConnection(FixtureConnect());
    Refresh();
    EXPECT_EQ(CString("Ready"), PaneText(0));
    EXPECT_EQ(5, RowCount());
    EXPECT_EQ(14, ColumnCount());
}

// The pixels of the list's client area within rc (client coordinates) as dark as text is.
int DarkPixelsIn(const CRect& rc)
{
    CRect rcClient;
    ::GetClientRect(List(), &rcClient);
    std::vector<DWORD> pixels = ClientPixels(List());
    int nDark = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
    {
        for (int x = rc.left; x < rc.right; ++x)
        {
            DWORD dwPixel = pixels[static_cast<size_t>(y * rcClient.Width() + x)];
            if (GetRValue(dwPixel) < 0x80 && GetGValue(dwPixel) < 0x80 && GetBValue(dwPixel) < 0x80)
                ++nDark;
        }
    }
    return nDark;
}

// The server stops after a load: the rows and columns go, and so do the column titles on the
// screen; once it answers again the next load shows its header.
TEST_F(ResultsTest, AFailedRefreshLeavesNoOldHeaderOnTheScreen)
{
    Refresh();
    Pump();
    ASSERT_EQ(14, ColumnCount());
    HWND hHeader = reinterpret_cast<HWND>(::SendMessageA(List(), LVM_GETHEADER, 0, 0));
    CRect rcHeader;
    ::GetWindowRect(hHeader, &rcHeader);
    ::MapWindowPoints(nullptr, List(), reinterpret_cast<POINT*>(&rcHeader), 2);
    ASSERT_GT(rcHeader.Height(), 0);
    EXPECT_GT(DarkPixelsIn(rcHeader), 0) << "the titles are on the screen";

    CDroppingServer server;
    UseConnection(server.Connect());
    Refresh();
    Pump();
    EXPECT_EQ(0, ColumnCount());
    EXPECT_EQ(0, RowCount());
    EXPECT_EQ(0, DarkPixelsIn(rcHeader)) << "where the header stood";
    EXPECT_TRUE(FrameShowsWhatItHolds());

    UseConnection(FixtureConnect());
    Refresh();
    Pump();
    EXPECT_EQ(14, ColumnCount());
    EXPECT_TRUE(::IsWindowVisible(hHeader));
    EXPECT_GT(DarkPixelsIn(rcHeader), 0) << "the titles are back";
}

// The list is filled without its full-row selection, which costs Wine a row's layout per cell;
// it has its look back after every load, a failed one too.
TEST_F(ResultsTest, AfterALoadTheListSelectsFullRowsBetweenGridLines)
{
    const DWORD dwLook = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP;
    Refresh();
    EXPECT_EQ(dwLook, ::SendMessageA(List(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    {
        CDroppingServer server;
        UseConnection(server.Connect());
        Refresh();
    }
    EXPECT_EQ(0, RowCount());
    EXPECT_EQ(dwLook, ::SendMessageA(List(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    UseConnection(FixtureConnect());
}

// A load in the order the list can afford: drawing off, the old rows and columns out, the new
// columns in and the row count given once, under the wait cursor, drawing on; nothing painted
// meanwhile.
TEST_F(ResultsTest, RefreshEmptiesAndFillsTheListWithRedrawOffUnderTheWaitCursor)
{
    typedef CMessageRecorder::CEntry E;
    Refresh();
    ASSERT_EQ(5, RowCount());
    const int nColumns = ColumnCount();
    ASSERT_EQ(14, nColumns);
    std::vector<E> expected = {
        {"list", WM_SETREDRAW, FALSE, 0, false}, {"list", LVM_DELETEALLITEMS, 0, 0, false}};
    for (int nColumn = nColumns - 1; nColumn >= 0; --nColumn)
        expected.push_back({"list", LVM_DELETECOLUMN, static_cast<UINT>(nColumn), 0, false});
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
        expected.push_back({"list", LVM_INSERTCOLUMNA, static_cast<UINT>(nColumn), 0, false});
    expected.push_back({"list", LVM_SETITEMCOUNT, 5, 0, false});
    expected.push_back({"list", WM_SETREDRAW, TRUE, 0, false});

    CMessageRecorder recorder;
    // Rows given one by one or drawn before the end would show here.
    recorder.Watch(List(), "list",
        {WM_SETREDRAW, LVM_DELETEALLITEMS, LVM_DELETEITEM, LVM_DELETECOLUMN, LVM_INSERTCOLUMNA,
            LVM_INSERTITEMA, LVM_SETITEMA, LVM_SETITEMTEXTA, LVM_SETITEMCOUNT, WM_PAINT});
    const HCURSOR hWait = ::LoadCursorA(nullptr, IDC_WAIT);
    BOOL bRowsUnderWait = FALSE;
    recorder.OnEntry([&](const E& entry) {
        if (entry.nMessage == LVM_SETITEMCOUNT)
            bRowsUnderWait = ::GetCursor() == hWait;
    });
    Refresh();
    recorder.Stop();
    CHECK_SEQUENCE(recorder, expected, "Refresh");
    EXPECT_TRUE(bRowsUnderWait);
    EXPECT_EQ(5, RowCount());
    EXPECT_NE(hWait, ::GetCursor());
}

// The server dropped the connection (as a restart does): the first Refresh after it finds the
// connection dead, opens it anew and loads, "USE tamsel;" included, which a source without a
// database of its own needs. Each driver says so in its own way: MariaDB's with SQLSTATE class
// 08, psqlODBC with 57P01 on "USE tamsel;".
TEST_F(ResultsTest, RefreshAfterTheServerDroppedTheConnectionLoadsAtOnce)
{
    const struct
    {
        const char* lpszDriver;
        std::string strConnect;
        const char* lpszSessionSql;
        const char* lpszEndFormat;
    } cases[] = {
        {"MariaDB",
            "Driver=MariaDB;Server=127.0.0.1;Port=" + Env("FIXTURE_PORT") + ";User=" +
                Env("FIXTURE_USER", "ordavin") + ";Password=" + Env("FIXTURE_PASSWORD") + ";Charset=latin1;",
            "select connection_id()", "KILL CONNECTION %s"},
        {"PostgreSQL", "DSN=" + Env("ORDAVIN_TEST_DSN_PG", "OrdavinTestPg") + ";", "select pg_backend_pid()",
            "select pg_terminate_backend(%s)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lpszDriver);
        if (c.lpszDriver == std::string("PostgreSQL") && Env("PG_FIXTURE_PORT").empty())
            continue;
        UseConnection(c.strConnect.c_str());
        Refresh();
        ASSERT_EQ(5, RowCount()) << Doc()->m_strError.GetString();
        std::vector<std::string> ids = Doc()->m_pDatabase->QueryToStdStrings(c.lpszSessionSql);
        ASSERT_EQ(1u, ids.size());
        CDatabaseExt server;
        server.SetConnectString(c.strConnect.c_str());
        CString strEnd;
        strEnd.Format(c.lpszEndFormat, ids[0].c_str());
        ASSERT_TRUE(server.Execute(strEnd)) << server.GetLastErrorText().GetString();
        Refresh();
        EXPECT_EQ(5, RowCount()) << Doc()->m_strError.GetString();
        EXPECT_EQ(CString("Ready"), PaneText(0));
        std::vector<std::string> idsAfter = Doc()->m_pDatabase->QueryToStdStrings(c.lpszSessionSql);
        ASSERT_EQ(1u, idsAfter.size());
        EXPECT_NE(ids[0], idsAfter[0]);
    }
}

// A stored name that names no source connects nowhere, and the status bar says why: one with
// characters ODBC does not allow in a data source name, pasted into the connection string,
// would log in to the fixture and load its rows; the long ones gave the driver manager's
// syntax error of the whole string; an empty one, missing or blank, would let the driver
// manager pick its Default or first source, which here is a working one.
TEST_F(ResultsTest, AStoredNameThatIsNoNameGivesAMessageInsteadOfConnecting)
{
    {
        CDatabase fallback;
        ASSERT_TRUE(fallback.OpenEx("DSN=;", CDatabase::noOdbcDialog))
            << "the driver manager has no source of its own choice to connect to";
    }
    const std::string strDsn = Env("ORDAVIN_TEST_DSN", "OrdavinTest");
    const std::string strInjected = strDsn + ";UID=" + Env("FIXTURE_USER", "ordavin");
    const std::string strLong(230, 'N'), strVeryLong(10000, 'v');
    const std::string NO_SOURCE = "No data source has been chosen: choose one with Settings, Database";
    const struct
    {
        bool bStored;
        std::string strName;
        std::string strMessage;
    } cases[] = {
        {true, strInjected,
            "\"" + strInjected +
                "\" is not a valid data source name: it may not contain any of []{}(),;?*=!@\\"},
        {true, strLong,
            "\"" + strLong.substr(0, 32) +
                "...\" is not a valid data source name: it may not be longer than 32 "
                "characters"},
        {true, strVeryLong,
            "\"" + strVeryLong.substr(0, 32) +
                "...\" is not a valid data source name: it may not be longer than 32 characters"},
        {false, "", NO_SOURCE},
        {true, "", NO_SOURCE},
        {true, "  ", NO_SOURCE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bStored ? "\"" + c.strName.substr(0, 40) + "\"" : "missing");
        ClearSettings();
        if (c.bStored)
            WriteSetting("DSNName", c.strName);
        Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
        ASSERT_EQ(CString(c.strName.c_str()), Doc()->m_strDSNName);
        Doc()->m_pDatabase->Close();
        Refresh();
        EXPECT_EQ(0, ColumnCount());
        EXPECT_EQ(0, RowCount());
        EXPECT_FALSE(Doc()->m_pDatabase->IsOpen());
        EXPECT_EQ(CString(c.strMessage.c_str()), PaneText(0));
    }
    // 32 characters are a name: the driver manager looks it up.
    WriteSetting("DSNName", std::string(32, 'N'));
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
    Refresh();
    EXPECT_EQ(-1, PaneText(0).Find("not a valid data source name")) << PaneText(0).GetString();
    EXPECT_NE(-1, PaneText(0).Find("IM002")) << PaneText(0).GetString();
    WriteSetting("DSNName", strDsn);
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
    Refresh();
    EXPECT_EQ(5, RowCount());
}

std::vector<std::vector<std::string>> AllRows()
{
    std::vector<std::vector<std::string>> rows;
    for (int nRow = 0; nRow < RowCount(); ++nRow)
        rows.push_back(Row(nRow));
    return rows;
}

std::vector<std::vector<std::string>> RowsOf(int nFirst, int nLast, int nColumns)
{
    std::vector<std::vector<std::string>> rows;
    for (int n = nFirst; n <= nLast; ++n)
    {
        std::vector<std::string> row = {std::to_string(n), "name " + std::to_string(n)};
        if (nColumns > 2)
            row.push_back("note " + std::to_string(n));
        rows.push_back(row);
    }
    return rows;
}

TEST_F(ResultsTest, RefreshToASmallerResultAndBackShowsExactlyTheNewRows)
{
    CSqliteEvents large({"create table t_event (id integer, name text, note text)",
        "insert into t_event select value, 'name ' || value, 'note ' || value from "
        "(with recursive n(value) as (select 1 union all select value + 1 from n where value < 7) select "
        "value from n)"});
    CSqliteEvents small({"create table t_event (id integer, name text)",
        "insert into t_event values (21, 'name 21')", "insert into t_event values (22, 'name 22')"});
    UseConnection(large.Connect());
    Refresh();
    ASSERT_EQ(RowsOf(1, 7, 3), AllRows());
    // A selected row of the load before is not one of the new result.
    ListView_SetItemState(List(), 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

    UseConnection(small.Connect());
    Refresh();
    EXPECT_EQ(2, ColumnCount());
    EXPECT_EQ(RowsOf(21, 22, 2), AllRows());
    EXPECT_EQ(0u, ListView_GetSelectedCount(List()));
    EXPECT_EQ(-1, ListView_GetNextItem(List(), -1, LVNI_FOCUSED));
    // No text of the wider rows before survives in a column that comes back.
    UseConnection(large.Connect());
    Refresh();
    EXPECT_EQ(RowsOf(1, 7, 3), AllRows());
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
}

TEST_F(ResultsTest, AFailureInTheMiddleOfARefreshLeavesNoRowOfTheLoadBefore)
{
    REQUIRE_FAILDRIVER();
    CSqliteEvents events({"create table t_event (id integer)", "insert into t_event values (1)",
        "insert into t_event values (2)", "insert into t_event values (3)", "insert into t_event values (4)",
        "insert into t_event values (5)", "insert into t_event values (6)"});
    UseConnection(events.Connect());
    Refresh();
    ASSERT_EQ(6, RowCount());
    UseConnection(events.FailConnect("FailCall=SQLGetData;FailAt=3;FailState=22003;"));
    Refresh();
    EXPECT_EQ(std::vector<std::string>({"1", "2"}), ColumnTexts(0));
    EXPECT_NE(-1, PaneText(0).Find("SQLGetData failed on purpose at call 3")) << PaneText(0).GetString();
}

TEST_F(ResultsTest, ALoadThatWouldLeaveLessThanTheAddressReserveStopsWithTheOutOfMemoryMessage)
{
    Refresh();
    ASSERT_EQ(5, RowCount());
    ULONGLONG nReserve = Doc()->m_nAddressReserve;
    // More than a 32-bit process has at all: the load stops before its first row.
    Doc()->m_nAddressReserve = 1ull << 40;
    Refresh();
    Doc()->m_nAddressReserve = nReserve;
    EXPECT_EQ(14, ColumnCount());
    EXPECT_EQ(0, RowCount());
    EXPECT_EQ(CString("Out of memory: only the first 0 rows of the result are shown"), PaneText(0));
    Refresh();
    EXPECT_EQ(5, RowCount());
    EXPECT_EQ(CString("Ready"), PaneText(0));
}

// A t_event of nRows rows: id 1 to nRows and a name, "name " and the id, or with nWidth the id
// and that many zeros after it.
class CNumberedEvents : public CSqliteEvents
{
public:
    CNumberedEvents(int nRows, int nWidth)
        : CSqliteEvents({"create table t_event (id integer, name text)", Insert(nRows, nWidth).c_str()})
    {
    }

private:
    static std::string Insert(int nRows, int nWidth)
    {
        std::string strName = nWidth > 0 ? "value || ' ' || hex(zeroblob(" + std::to_string(nWidth / 2) + "))"
                                         : "'name ' || value";
        return "insert into t_event select value, " + strName +
               " from (with recursive n(value) as (select 1 union all select value + 1 from n where value "
               "< " +
               std::to_string(nRows) + ") select value from n)";
    }
};

// Scrolled down with a row marked, F5 brings the new result from its first row, nothing marked.
TEST_F(ResultsTest, ARefreshShowsTheNewResultFromItsFirstRowWithNoMarkLeft)
{
    CNumberedEvents events(400, 0);
    UseConnection(events.Connect());
    Refresh();
    // A load an earlier step posted runs now, not in the middle of this test.
    PumpUntilLoaded();
    ASSERT_EQ(400, RowCount());
    ListView_EnsureVisible(List(), 399, FALSE);
    ListView_SetItemState(List(), 290, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetSelectionMark(List(), 290);
    Pump();
    ASSERT_GT(ListView_GetTopIndex(List()), 250);

    Refresh();
    Pump();
    EXPECT_EQ(0, ListView_GetTopIndex(List()));
    EXPECT_EQ(0u, ListView_GetSelectedCount(List()));
    EXPECT_EQ(-1, ListView_GetNextItem(List(), -1, LVNI_FOCUSED));
    EXPECT_EQ(-1, ListView_GetSelectionMark(List()));
    EXPECT_EQ(std::vector<std::string>({"1", "name 1"}), Row(0));
}

// What the list probe prints when it reads the given rows of this program's list from outside.
// The probe asks the list while this thread goes on answering messages, as a program's does.
std::string ProbeRows(std::initializer_list<int> rows)
{
    std::string strProbe = ORDAVIN_LIST_PROBE;
    for (char& ch : strProbe)
        ch = ch == '/' ? '\\' : ch;
    std::string strCommand = "\"Z:" + strProbe + "\"";
    for (int nRow : rows)
        strCommand += " --row " + std::to_string(nRow);
    char szFile[MAX_PATH] = {}, szFolder[MAX_PATH] = {};
    ::GetTempPathA(sizeof(szFolder), szFolder);
    ::GetTempFileNameA(szFolder, "prb", 0, szFile);
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    HANDLE hOut = ::CreateFileA(szFile, GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hOut;
    si.hStdError = hOut;
    PROCESS_INFORMATION pi = {};
    BOOL bStarted =
        ::CreateProcessA(nullptr, &strCommand[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    ::CloseHandle(hOut);
    EXPECT_TRUE(bStarted) << strCommand;
    if (bStarted)
    {
        while (::MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 60000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
            Pump(1);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    std::string strOut;
    if (FILE* pFile = std::fopen(szFile, "rb"))
    {
        char szBuffer[4096];
        for (size_t n; (n = std::fread(szBuffer, 1, sizeof(szBuffer), pFile)) > 0;)
            strOut.append(szBuffer, n);
        std::fclose(pFile);
    }
    ::DeleteFileA(szFile);
    strOut.erase(std::remove(strOut.begin(), strOut.end(), '\r'), strOut.end());
    return strOut;
}

// A key typed in the list goes to the next row whose first cell starts with it, as in a list
// that holds its rows; from the last match on, it goes round to the first.
TEST_F(ResultsTest, TypingInTheListGoesToTheRowThatStartsWithTheKey)
{
    CSqliteEvents events({"create table t_event (name text, id integer)",
        "insert into t_event values ('Beta', 1)", "insert into t_event values ('alpha', 2)",
        "insert into t_event values ('beta two', 3)", "insert into t_event values ('Gamma', 4)"});
    UseConnection(events.Connect());
    Refresh();
    ASSERT_EQ(4, RowCount());
    struct
    {
        char chKey;
        int nFocused;
    } keys[] = {{'g', 3}, {'b', 0}, {'a', 1}};
    for (auto& key : keys)
    {
        // Apart by more than the list's type-ahead time, so that each key starts a search of its own.
        Pump(1100);
        ::SendMessageA(List(), WM_CHAR, static_cast<WPARAM>(key.chKey), 1);
        EXPECT_EQ(key.nFocused, ListView_GetNextItem(List(), -1, LVNI_FOCUSED)) << key.chKey;
    }
}

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam)
{
    if (pRecord->iType != EMR_EXTTEXTOUTW)
        return 1;
    const EMREXTTEXTOUTW* pText = reinterpret_cast<const EMREXTTEXTOUTW*>(pRecord);
    const WCHAR* pch =
        reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(pRecord) + pText->emrtext.offString);
    char szText[512] = {};
    ::WideCharToMultiByte(CP_ACP, 0, pch, static_cast<int>(pText->emrtext.nChars), szText, sizeof(szText) - 1,
        nullptr, nullptr);
    reinterpret_cast<std::vector<std::string>*>(lParam)->push_back(szText);
    return 1;
}

// Every text the view draws on page nPage of a printout on A4 in tenths of a millimetre, in the
// order drawn: what a printer gets.
std::vector<std::string> PrintedTexts(UINT nPage)
{
    HDC hScreen = ::GetDC(nullptr);
    HDC hPage = ::CreateEnhMetaFileA(hScreen, nullptr, nullptr, nullptr);
    ::ReleaseDC(nullptr, hScreen);
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, 2100, 2970);
    info.m_nCurPage = nPage;
    CDC dc;
    dc.Attach(hPage);
    View()->OnPrint(&dc, &info);
    dc.Detach();
    HENHMETAFILE hDrawn = ::CloseEnhMetaFile(hPage);
    std::vector<std::string> texts;
    ::EnumEnhMetaFile(nullptr, hDrawn, CollectText, &texts, nullptr);
    ::DeleteEnhMetaFile(hDrawn);
    return texts;
}

// A printed page holds the column titles, its share of the rows with their texts, and its number.
TEST_F(ResultsTest, APrintedPageShowsItsRowsUnderTheColumnTitles)
{
    CNumberedEvents events(100, 0);
    UseConnection(events.Connect());
    Refresh();
    ASSERT_EQ(100, RowCount());
    std::vector<std::string> first = PrintedTexts(1);
    std::vector<std::string> second = PrintedTexts(2);
    ASSERT_GE(first.size(), 5u);
    EXPECT_EQ(std::vector<std::string>({"Column 0", "Column 1", "1", "name 1"}),
        std::vector<std::string>(first.begin(), first.begin() + 4));
    EXPECT_EQ("Page 1 of 2", first.back());
    // The second page goes on where the first ended and ends with the last row.
    ASSERT_GE(second.size(), 5u);
    std::string strLastOfFirst = first[first.size() - 2];
    std::string strNext = "name " + std::to_string(std::stoi(strLastOfFirst.substr(5)) + 1);
    EXPECT_EQ(strNext, second[3]);
    EXPECT_EQ("name 100", second[second.size() - 2]);
    EXPECT_EQ("Page 2 of 2", second.back());
}

// Rows the list has never shown are read from another process as the visible ones are.
TEST_F(ResultsTest, AnotherProgramReadsRowsFarBeyondTheVisibleOnes)
{
    CNumberedEvents events(20000, 0);
    UseConnection(events.Connect());
    Refresh();
    ASSERT_EQ(20000, RowCount());
    ASSERT_LT(ListView_GetTopIndex(List()) + ListView_GetCountPerPage(List()), 10000);
    std::string strOut = ProbeRows({19999, 12345, 0});
    EXPECT_NE(std::string::npos, strOut.find("rows=20000\n")) << strOut;
    EXPECT_NE(std::string::npos, strOut.find("cell19999,0=20000\ncell19999,1=name 20000\n")) << strOut;
    EXPECT_NE(std::string::npos, strOut.find("cell12345,0=12346\ncell12345,1=name 12346\n")) << strOut;
    EXPECT_NE(std::string::npos, strOut.find("cell0,0=1\ncell0,1=name 1\n")) << strOut;
}

// From a big result to a small one: the window answers again once the small one is read, with
// no wait for the rows that went. Another thread asks the list, as another program would.
TEST_F(ResultsTest, ARefreshToFewerRowsAnswersOnceTheNewRowsAreRead)
{
    CNumberedEvents big(500000, 0);
    CNumberedEvents small(10, 0);
    UseConnection(big.Connect());
    Refresh();
    ASSERT_EQ(500000, RowCount());
    UseConnection(small.Connect());
    // A press of later than the load before, which would otherwise be taken for one made during it.
    Pump(50);
    ::PostMessageA(Frame()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ID_VIEW_REFRESH, 0), 0);
    HWND hList = List();
    std::atomic<bool> bAnswered(false), bDone(false);
    std::thread asker([&] {
        for (CStopwatch watch; watch.Elapsed() < 10000 && !bAnswered;)
        {
            DWORD_PTR dwRows = 0;
            bAnswered = ::SendMessageTimeoutA(hList, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 100, &dwRows) &&
                        dwRows == 10;
        }
        bDone = true;
    });
    PumpUntil([&] { return bDone.load(); }, 20000);
    asker.join();
    EXPECT_TRUE(bAnswered) << "the list did not answer 10 rows within 10 s";
    EXPECT_EQ(10, RowCount());
    EXPECT_EQ(std::vector<std::string>({"10", "name 10"}), Row(9));
}

// What another thread got from the program while a load ran, and when.
struct CAnswersDuringALoad
{
    bool bCounted = false;
    DWORD_PTR dwRows = ~0u;
    bool bTextRead = false;
    DWORD_PTR dwTextLength = ~0u;
    std::string strText = "not read";
    bool bRefreshAnswered = false;
    bool bQueryAnswered = false;
    DWORD_PTR dwQueryAnswer = 0;
    DWORD dwQueryTook = 0;
    std::string strDsnAtAnswer;
    bool bAnsweredDuringTheLoad = false;
};

std::string StoredDsnName()
{
    char szText[256] = {};
    DWORD cbText = sizeof(szText);
    ::RegGetValueA(HKEY_CURRENT_USER, SETTINGS_KEY, "DSNName", RRF_RT_REG_SZ, nullptr, szText, &cbText);
    return szText;
}

// Asks the list and the frame, as the system and other programs do, once the load is under way;
// with bEnd the session then ends. bLoadOver is set once the load has returned.
CAnswersDuringALoad AskDuringTheLoad(HWND hFrame, HWND hList, bool bEnd, const std::atomic<bool>& bLoadOver)
{
    CAnswersDuringALoad answers;
    ::Sleep(500);
    answers.bCounted =
        ::SendMessageTimeoutA(hList, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 1000, &answers.dwRows);
    char szText[64] = {};
    LVITEMA item = {};
    item.pszText = szText;
    item.cchTextMax = sizeof(szText);
    answers.bTextRead = ::SendMessageTimeoutA(hList, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item),
        SMTO_NORMAL, 1000, &answers.dwTextLength);
    DWORD_PTR dwResult = 0;
    answers.strText = szText;
    answers.bRefreshAnswered = ::SendMessageTimeoutA(
        hFrame, WM_COMMAND, MAKEWPARAM(ID_VIEW_REFRESH, 0), 0, SMTO_NORMAL, 1000, &dwResult);
    CStopwatch watch;
    answers.bQueryAnswered = ::SendMessageTimeoutA(
        hFrame, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 1000, &answers.dwQueryAnswer);
    answers.dwQueryTook = watch.Elapsed();
    answers.strDsnAtAnswer = StoredDsnName();
    if (bEnd)
        ::SendMessageTimeoutA(hFrame, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 1000, &dwResult);
    answers.bAnsweredDuringTheLoad = !bLoadOver;
    return answers;
}

const int MANY_ROWS = 1000000;
}  // namespace

// A load of many rows answers what is sent to it in the middle: the list counts no row half
// read, the session may end and the settings are written first, and a Refresh sent meanwhile
// starts one more load after this one, not one inside it.
TEST_F(ResultsTest, MessagesSentDuringALoadAreAnsweredAndARefreshWaitsForItsEnd)
{
    CNumberedEvents events(MANY_ROWS, 0);
    UseConnection(events.Connect());
    std::string strDsnBefore = StoredDsnName();
    CString strChoiceBefore = Doc()->m_strDSNName;
    Doc()->m_strDSNName = "ChosenBeforeTheSessionEnds";
    s_nLoads = 0;
    s_nPresses = 0;
    HHOOK hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, CountLoads, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hHook);
    HWND hFrame = Frame()->GetSafeHwnd();
    HWND hList = List();
    CAnswersDuringALoad answers;
    std::atomic<bool> bLoadOver(false);
    std::thread asker([&] { answers = AskDuringTheLoad(hFrame, hList, false, bLoadOver); });
    Refresh();
    bLoadOver = true;
    int nLoadsDuringIt = s_nLoads;
    asker.join();
    PumpUntil([] { return s_nLoads == 2; }, 60000);
    Pump(100);
    ::UnhookWindowsHookEx(hHook);
    s_nPresses = 3;
    Doc()->m_strDSNName = strChoiceBefore;
    WriteSetting("DSNName", strDsnBefore);

    EXPECT_TRUE(answers.bAnsweredDuringTheLoad) << "answered only after the load";
    EXPECT_TRUE(answers.bCounted);
    EXPECT_EQ(0u, answers.dwRows);
    EXPECT_TRUE(answers.bTextRead);
    EXPECT_EQ(0u, answers.dwTextLength);
    EXPECT_EQ("", answers.strText);
    EXPECT_TRUE(answers.bRefreshAnswered);
    EXPECT_TRUE(answers.bQueryAnswered);
    EXPECT_EQ(1u, answers.dwQueryAnswer);
    EXPECT_LT(answers.dwQueryTook, 500u);
    EXPECT_EQ("ChosenBeforeTheSessionEnds", answers.strDsnAtAnswer);
    EXPECT_EQ(1, nLoadsDuringIt) << "a load started inside the load";
    EXPECT_EQ(2, s_nLoads) << "the Refresh sent during the load made no load after it";
    EXPECT_EQ(MANY_ROWS, RowCount());
}

namespace
{
// The reserve is reached after some thousands of rows, in the middle of a row (each row is a
// short id and a thousand characters): the rows read before it show whole, and that one not.
TEST_F(ResultsTest, TheAddressReserveReachedAfterThousandsOfRowsKeepsOnlyWholeRows)
{
    CNumberedEvents events(20000, 1000);
    UseConnection(events.Connect());
    // The driver reads the whole result before the first row comes: once it has had the room for
    // it, what it takes again comes from there, and the rows' texts are what the reserve meets.
    Refresh();
    ASSERT_EQ(20000, RowCount());
    // A failed load leaves the store empty.
    UseConnection("DSN=OrdavinNoSuchSource;");
    Refresh();
    ASSERT_EQ(0, RowCount());
    UseConnection(events.Connect());
    ULONGLONG nReserve = Doc()->m_nAddressReserve;
    Doc()->m_nAddressReserve = CAddressSpaceBudget::FreeAddressSpace() - 8 * 1024 * 1024;
    Refresh();
    Doc()->m_nAddressReserve = nReserve;
    int nRows = RowCount();
    EXPECT_GT(nRows, 3000);
    EXPECT_LT(nRows, 20000);
    CString strExpected;
    strExpected.Format("Out of memory: only the first %d rows of the result are shown", nRows);
    EXPECT_EQ(strExpected, PaneText(0));
    std::string strLast = std::to_string(nRows) + " " + std::string(1000, '0');
    EXPECT_EQ(std::vector<std::string>({std::to_string(nRows), strLast.substr(0, 1023)}), Row(nRows - 1));
    Refresh();
    EXPECT_EQ(20000, RowCount());
    EXPECT_EQ(CString("Ready"), PaneText(0));
}

// A printed page draws the table on the device context it is given and leaves it with the font
// it had; the page's own font is gone with the page.
TEST_F(ResultsTest, APrintedPageGivesTheDeviceContextItsFontBack)
{
    Refresh();
    ASSERT_EQ(5, RowCount());
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, hDC);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 850;
    bmi.bmiHeader.biHeight = -1100;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(nullptr, hBitmap);
    HGDIOBJ hOldBitmap = ::SelectObject(hDC, hBitmap);
    std::memset(pBits, 0xFF, 850 * 1100 * 4);
    HGDIOBJ hFontBefore = ::GetCurrentObject(hDC, OBJ_FONT);
    DWORD dwObjectsBefore = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);

    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, 850, 1100);
    info.m_nCurPage = 1;
    View()->OnPrint(CDC::FromHandle(hDC), &info);

    EXPECT_EQ(hFontBefore, ::GetCurrentObject(hDC, OBJ_FONT));
    EXPECT_EQ(dwObjectsBefore, ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS));
    const DWORD* pPixels = static_cast<const DWORD*>(pBits);
    size_t nDrawn = 0;
    for (size_t i = 0; i < 850u * 1100u; ++i)
        nDrawn += (pPixels[i] & 0x00FFFFFF) != 0x00FFFFFF ? 1 : 0;
    EXPECT_GT(nDrawn, 1000u) << "the page shows its table";
    ::SelectObject(hDC, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
}

// Closing ends a run, so it has a suite and a run of the application of its own.
class ResultsClosingTest : public ResultsTest
{
};

// The settings are stored before the list's window goes, and the list is left to the end of the
// process rather than emptied row by row.
TEST_F(ResultsClosingTest, ClosingWritesTheSettingsBeforeTheListGoesAndDoesNotEmptyIt)
{
    typedef CMessageRecorder::CEntry E;
    Refresh();
    ASSERT_EQ(5, RowCount());
    Doc()->m_strDSNName = "ChosenBeforeClosing";
    Doc()->m_nDatabaseType = 1;
    CMessageRecorder recorder;
    // The list tells its parent, the frame, of every row or all rows it lets go.
    recorder.Watch(Frame()->GetSafeHwnd(), "frame", {WM_NOTIFY});
    recorder.Watch(List(), "list", {WM_DESTROY});
    std::string strDsnAtListDestroy;
    DWORD dwTypeAtListDestroy = 0;
    recorder.OnEntry([&](const E& entry) {
        if (entry.nMessage != WM_DESTROY || std::string(entry.pszWindow) != "list")
            return;
        strDsnAtListDestroy = StoredDsnName();
        DWORD cbType = sizeof(dwTypeAtListDestroy);
        ::RegGetValueA(HKEY_CURRENT_USER, SETTINGS_KEY, "DatabaseType", RRF_RT_REG_DWORD, nullptr,
            &dwTypeAtListDestroy, &cbType);
    });
    Frame()->SendMessage(WM_CLOSE, 0, 0);
    // The list loses the focus first when it has it.
    CHECK_SEQUENCE(recorder,
        (std::vector<E>{{"frame", WM_NOTIFY, static_cast<UINT>(NM_KILLFOCUS), 0, true},
            {"list", WM_DESTROY, 0, 0, false}}),
        "closing");
    MSG msg;
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(nullptr, theApp.m_pMainWnd);
    s_bStarted = FALSE;
    EXPECT_EQ("ChosenBeforeClosing", strDsnAtListDestroy);
    EXPECT_EQ(1u, dwTypeAtListDestroy);
    // Nothing after the list's window went wrote anything else.
    char szText[256] = {};
    DWORD cbText = sizeof(szText);
    EXPECT_EQ(ERROR_SUCCESS,
        ::RegGetValueA(HKEY_CURRENT_USER, SETTINGS_KEY, "DSNName", RRF_RT_REG_SZ, nullptr, szText, &cbText));
    EXPECT_STREQ("ChosenBeforeClosing", szText);
    DWORD dwType = 0;
    DWORD cbType = sizeof(dwType);
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, SETTINGS_KEY, "DatabaseType", RRF_RT_REG_DWORD,
                                 nullptr, &dwType, &cbType));
    EXPECT_EQ(1u, dwType);
}

// A PostgreSQL load of many rows answers the end of the session as soon as it has begun, not
// once the driver has read the whole result, and still reads every row.
TEST_F(ResultsTest, APostgreSqlLoadAnswersTheSessionsEndBeforeTheDriverReadsTheWholeResult)
{
    REQUIRE_POSTGRESQL();
    CString strSource = ("DSN=" + Env("ORDAVIN_TEST_DSN_PG", "OrdavinTestPg") + ";").c_str();
    // A table of its own, in a schema that no other test reads.
    Sql(strSource, "drop schema if exists ordavin_end_session cascade");
    Sql(strSource, "create schema ordavin_end_session");
    Sql(strSource, ("create table ordavin_end_session.t_event as select n as id, 'name ' || n as name, "
                    "repeat('x', 200) as note from generate_series(1, " +
                       std::to_string(MANY_ROWS) + ") n")
                       .c_str());
    UseConnection(strSource + "ConnSettings={set search_path to ordavin_end_session};");
    ASSERT_TRUE(Doc()->m_pDatabase->EnsureConnected(CDatabase::noOdbcDialog))
        << Doc()->m_pDatabase->GetLastErrorText().GetString();
    HWND hFrame = Frame()->GetSafeHwnd();
    BOOL bAnswered = FALSE;
    DWORD dwTook = 0;
    std::thread asker([&] {
        ::Sleep(150);
        DWORD_PTR dwAnswer = 0;
        CStopwatch watch;
        bAnswered = ::SendMessageTimeoutA(
            hFrame, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &dwAnswer);
        dwTook = watch.Elapsed();
    });
    Refresh();
    asker.join();
    Sql(strSource, "drop schema ordavin_end_session cascade");
    EXPECT_TRUE(bAnswered);
    EXPECT_LT(dwTook, 300u) << "the answer came " << dwTook << " ms after the question";
    EXPECT_TRUE(Doc()->m_strError.IsEmpty()) << Doc()->m_strError.GetString();
    EXPECT_EQ(MANY_ROWS, RowCount());
    EXPECT_EQ(std::vector<std::string>(
                  {std::to_string(MANY_ROWS), "name " + std::to_string(MANY_ROWS), std::string(200, 'x')}),
        Row(MANY_ROWS - 1));
}

// The end of a session ends a run, so it has a suite and a run of the application of its own.
class ResultsEndSessionTest : public ResultsTest
{
};

// The session ends in the middle of a load: the load stops and keeps the rows it read, and the
// window closes once it has returned, its settings already written.
TEST_F(ResultsEndSessionTest, TheSessionsEndStopsARunningLoadAndClosesTheWindow)
{
    CNumberedEvents events(MANY_ROWS, 0);
    UseConnection(events.Connect());
    Doc()->m_strDSNName = "ChosenBeforeTheSessionEnds";
    HWND hFrame = Frame()->GetSafeHwnd();
    HWND hList = List();
    CAnswersDuringALoad answers;
    std::atomic<bool> bLoadOver(false);
    std::thread asker([&] { answers = AskDuringTheLoad(hFrame, hList, true, bLoadOver); });
    Refresh();
    asker.join();
    int nRows = RowCount();
    EXPECT_TRUE(answers.bQueryAnswered);
    EXPECT_EQ(1u, answers.dwQueryAnswer);
    EXPECT_GT(nRows, 0);
    EXPECT_LT(nRows, MANY_ROWS);
    EXPECT_EQ(
        std::vector<std::string>({std::to_string(nRows), "name " + std::to_string(nRows)}), Row(nRows - 1));
    PumpUntil([] { return theApp.m_pMainWnd == nullptr; }, 5000);
    EXPECT_EQ(nullptr, theApp.m_pMainWnd);
    s_bStarted = theApp.m_pMainWnd != nullptr;
    EXPECT_EQ("ChosenBeforeTheSessionEnds", StoredDsnName());
}
}  // namespace
