#include "framework/core/COleDateTime.h"

#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Dates, COleDateTimeValidity,
    ::testing::Values(DateCase{2024, 2, 29, 13, 5, 59, true}, DateCase{1999, 12, 31, 23, 59, 59, true},
        DateCase{2023, 2, 29, 0, 0, 0, false}, DateCase{2024, 13, 1, 0, 0, 0, false},
        DateCase{0, 0, 0, 0, 0, 0, false}, DateCase{2024, 1, 1, 24, 0, 0, false},
        DateCase{-5, 1, 1, 0, 0, 0, false}));

TEST(COleDateTime, FormatsInTheUsersLocale)
{
    COleDateTime dt(2024, 3, 9, 14, 30, 15);
    CString text = dt.Format(0, LANG_USER_DEFAULT);
    EXPECT_NE(text.Find("2024"), -1) << text.GetString();
    EXPECT_NE(text.Find("30"), -1) << text.GetString();
}
