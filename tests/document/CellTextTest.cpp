// The texts of the results list's cells, from values made here: no program, driver or server.
#include "document/CellText.h"
#include "framework/core/COleDateTime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// Doubles are written without the C library's formatter, which costs a load several times as
// much; the text must stay the one "%.2f" writes, with the user's decimal point.
TEST(CellTexts, ADoubleShowsAsPrintfWritesItToHundredths)
{
    std::vector<double> values = {0.0, -0.0, 0.005, 0.015, 0.025, 0.125, -0.125, 0.375, 1.125, -1.375, 2.675,
        -3.625, 0.995, -0.004, 1e-320, 4.9e-324, 1e15, 1e15 + 0.125, 9007199254740993.0, 123456789.125, 1e22,
        1e300, -1.7976931348623157e308, 4503599627370495.5, 4503599627370496.0, 9007199254740991.0,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()};
    unsigned long long nBits = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i)
    {
        nBits ^= nBits << 13, nBits ^= nBits >> 7, nBits ^= nBits << 17;
        double dValue = 0;
        std::memcpy(&dValue, &nBits, sizeof(dValue));
        // Every exponent, and as many values at the scale of money.
        values.push_back(i % 2 ? dValue : static_cast<double>(static_cast<long long>(nBits >> 20)) / 1000.0);
    }
    for (const char* pszLocale : {"C", "German_Germany.1252"})
    {
        ASSERT_NE(nullptr, std::setlocale(LC_ALL, pszLocale));
        CDateTexts dates;
        for (double dValue : values)
        {
            CDBVariant value;
            value.SetDouble(dValue);
            char szExpected[400];
            std::snprintf(szExpected, sizeof(szExpected), "%.2f", dValue);
            ASSERT_EQ(std::string(szExpected), VariantToText(value, dates).GetString())
                << pszLocale << " " << nBits;
        }
    }
    std::setlocale(LC_ALL, "");
}

namespace
{
TIMESTAMP_STRUCT Timestamp(int nYear, int nMonth, int nDay, int nSecond)
{
    TIMESTAMP_STRUCT ts = {};
    ts.year = static_cast<SQLSMALLINT>(nYear);
    ts.month = static_cast<SQLUSMALLINT>(nMonth);
    ts.day = static_cast<SQLUSMALLINT>(nDay);
    ts.hour = static_cast<SQLUSMALLINT>(nSecond / 3600);
    ts.minute = static_cast<SQLUSMALLINT>(nSecond / 60 % 60);
    ts.second = static_cast<SQLUSMALLINT>(nSecond % 60);
    return ts;
}

// Every second of two days as a load of an event log has them, the edges of the calendar and
// of the months at times spread over the day, and values that are no date and time.
std::vector<TIMESTAMP_STRUCT> DatesOfALoad()
{
    std::vector<TIMESTAMP_STRUCT> dates;
    for (int nSecond = 0; nSecond < 2 * 86400; ++nSecond)
        dates.push_back(Timestamp(2024, 1, 1 + nSecond / 86400, nSecond % 86400));
    struct Day
    {
        int year, month, day;
    };
    const Day days[] = {{100, 1, 1}, {100, 1, 2}, {999, 9, 9}, {1600, 12, 31}, {1601, 1, 1}, {1899, 12, 29},
        {1899, 12, 30}, {1899, 12, 31}, {1900, 1, 1}, {1900, 2, 28}, {1900, 3, 1}, {1999, 12, 31},
        {2000, 2, 29}, {2024, 2, 1}, {2024, 2, 29}, {2024, 10, 27}, {2024, 12, 31}, {9999, 12, 30},
        {9999, 12, 31},
        // no such days
        {2023, 2, 29}, {1900, 2, 29}, {2024, 4, 31}, {2024, 13, 1}, {2024, 0, 1}, {2024, 1, 0}, {99, 12, 31},
        {10000, 1, 1}, {0, 0, 0}, {-1, 1, 1}, {2024, 1, 33}, {2023, 14, 1}, {2024, 1, 65535},
        {2024, 65535, 1}};
    for (const Day& day : days)
    {
        for (int nSecond = 0; nSecond < 86400; nSecond += 997)
            dates.push_back(Timestamp(day.year, day.month, day.day, nSecond));
        for (int nSecond : {1, 59, 60, 3599, 3600, 43199, 43200, 43201, 46800, 86399})
            dates.push_back(Timestamp(day.year, day.month, day.day, nSecond));
    }
    // no such times
    for (int nSecond : {86400, 86400 + 3599})
        dates.push_back(Timestamp(2024, 1, 1, nSecond));
    TIMESTAMP_STRUCT ts = Timestamp(2024, 1, 1, 3600);
    ts.minute = 60;
    dates.push_back(ts);
    ts = Timestamp(2024, 1, 1, 3600);
    ts.second = 60;
    dates.push_back(ts);
    // The fraction of a second is not shown.
    ts = Timestamp(2024, 6, 15, 45296);
    ts.fraction = 999999999;
    dates.push_back(ts);
    return dates;
}

CString PlatformText(const TIMESTAMP_STRUCT& ts)
{
    return COleDateTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second)
        .Format(0, LANG_USER_DEFAULT);
}
}

// A load writes its dates from texts it keeps per day and per second of the day: each must be
// the text the platform writes for the value whole, in whatever order a load meets them,
// starting with a value of either form the platform writes without joining two parts.
TEST(CellTexts, ADateShowsAsThePlatformWritesItWhole)
{
    // document_cells_test_pl runs it in a Polish locale.
    const char* pszLocale = std::getenv("ORDAVIN_LOCALE");
    if (pszLocale != nullptr && std::strncmp(pszLocale, "pl_", 3) == 0)
    {
        ASSERT_EQ(LANG_POLISH, PRIMARYLANGID(LANGIDFROMLCID(::GetUserDefaultLCID())));
    }
    std::vector<TIMESTAMP_STRUCT> dates = DatesOfALoad();
    std::vector<TIMESTAMP_STRUCT> shuffled = dates;
    unsigned nRandom = 12345;
    for (size_t i = shuffled.size() - 1; i > 0; --i)
    {
        nRandom = nRandom * 1103515245u + 12345u;
        std::swap(shuffled[i], shuffled[(nRandom >> 8) % (i + 1)]);
    }
    std::vector<TIMESTAMP_STRUCT> fromMidnight = {Timestamp(2024, 5, 5, 0), Timestamp(1899, 12, 30, 43200)};
    fromMidnight.insert(fromMidnight.end(), dates.begin(), dates.end());
    for (const std::vector<TIMESTAMP_STRUCT>* pLoad : {&dates, &shuffled, &fromMidnight})
    {
        CDateTexts texts;
        for (const TIMESTAMP_STRUCT& ts : *pLoad)
        {
            CDBVariant value;
            value.SetDate(ts);
            ASSERT_EQ(std::string(PlatformText(ts).GetString()), VariantToText(value, texts).GetString())
                << ts.year << "-" << ts.month << "-" << ts.day << " " << ts.hour << ":" << ts.minute << ":"
                << ts.second;
        }
    }
}
