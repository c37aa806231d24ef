/*
 * Checks which combinations of year to second COleDateTime accepts and what Format returns for
 * accepted and refused ones. A table of chosen cases runs through one parameterised test, while a
 * second test sweeps the edges of each field and takes its expected answer from the OLE Automation
 * conversions. The two complement each other: the table fixes known answers, the sweep finds
 * disagreements at places nobody listed. The last test covers the text of a valid date.
 */
#include "framework/core/COleDateTime.h"

#include <gtest/gtest.h>

#include <oleauto.h>

struct DateCase
{
    int year, month, day, hour, minute, second;
    bool valid;
};

class COleDateTimeValidity : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(COleDateTimeValidity, ValidOnlyWhenTheSixNumbersRoundTrip)
{
    const DateCase& c = GetParam();
    COleDateTime dt(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(dt.GetStatus() == COleDateTime::valid, c.valid);
    if (!c.valid)
    {
        EXPECT_EQ(dt.Format(0, LANG_USER_DEFAULT), "Invalid DateTime");
    }
}

// The accepted years run from 100 to 9999, so 99 and 10000 fail. A century is a leap year only
// when 400 divides it: 29 February exists in 2000 but not in 1900.
INSTANTIATE_TEST_SUITE_P(Dates, COleDateTimeValidity,
    ::testing::Values(DateCase{2024, 2, 29, 13, 5, 59, true}, DateCase{1999, 12, 31, 23, 59, 59, true},
        DateCase{2023, 2, 29, 0, 0, 0, false}, DateCase{2024, 13, 1, 0, 0, 0, false},
        DateCase{0, 0, 0, 0, 0, 0, false}, DateCase{2024, 1, 1, 24, 0, 0, false},
        DateCase{-5, 1, 1, 0, 0, 0, false}, DateCase{99, 12, 31, 0, 0, 0, false},
        DateCase{100, 1, 1, 0, 0, 0, true}, DateCase{9999, 12, 31, 23, 59, 59, true},
        DateCase{10000, 1, 1, 0, 0, 0, false}, DateCase{1900, 2, 29, 0, 0, 0, false},
        DateCase{2000, 2, 29, 0, 0, 0, true}, DateCase{2024, 4, 31, 0, 0, 0, false},
        DateCase{2024, 1, 0, 0, 0, 0, false}, DateCase{2024, 1, 1, 0, 60, 0, false},
        DateCase{2024, 1, 1, 0, 0, 60, false}, DateCase{1601, 1, 1, 0, 0, 0, true}));

// Whether a date is held as given is decided without asking the platform to convert it back:
// across the edges of the range, of the months and of the days, both answers must agree.
TEST(COleDateTime, ValidExactlyWhenThePlatformGivesTheSameNumbersBack)
{
    for (int nYear :
        {-1, 0, 29, 30, 99, 100, 101, 1582, 1600, 1899, 1900, 1904, 2000, 2024, 2100, 9999, 10000})
    {
        for (int nMonth = 0; nMonth <= 13; ++nMonth)
        {
            for (int nDay = 0; nDay <= 32; ++nDay)
            {
                // 86399 splits into 23:59:59, the last second of a day; 86400 splits into
                // 24:00:00, whose hour is out of range.
                for (int nTime : {0, 86399, 86400})
                {
                    int nHour = nTime / 3600, nMin = nTime / 60 % 60, nSec = nTime % 60;
                    // wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds
                    SYSTEMTIME st = {static_cast<WORD>(nYear), static_cast<WORD>(nMonth), 0,
                        static_cast<WORD>(nDay), static_cast<WORD>(nHour), static_cast<WORD>(nMin),
                        static_cast<WORD>(nSec), 0};
                    DATE dt = 0;
                    SYSTEMTIME back = {};
                    // The cast to WORD turns -1 into 65535, so negative years are ruled out first.
                    // A conversion can succeed and still change the numbers, hence the comparison
                    // of all six fields.
                    bool bRoundTrip = nYear >= 0 && ::SystemTimeToVariantTime(&st, &dt) &&
                                      ::VariantTimeToSystemTime(dt, &back) && back.wYear == st.wYear &&
                                      back.wMonth == st.wMonth && back.wDay == st.wDay &&
                                      back.wHour == st.wHour && back.wMinute == st.wMinute &&
                                      back.wSecond == st.wSecond;
                    COleDateTime date(nYear, nMonth, nDay, nHour, nMin, nSec);
                    EXPECT_EQ(date.GetStatus() == COleDateTime::valid, bRoundTrip)
                        << nYear << "-" << nMonth << "-" << nDay << " " << nHour << ":" << nMin << ":"
                        << nSec;
                }
            }
        }
    }
}

TEST(COleDateTime, FormatsInTheUsersLocale)
{
    COleDateTime dt(2024, 3, 9, 14, 30, 15);
    CString text = dt.Format(0, LANG_USER_DEFAULT);
    // Order and separators depend on the locale, so only the year and the minutes are looked for;
    // the hour 14 may be shown as 2.
    EXPECT_NE(text.Find("2024"), -1) << text.GetString();
    EXPECT_NE(text.Find("30"), -1) << text.GetString();
}
