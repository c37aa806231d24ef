/*
 * Checks that CDBVariant copies hold data of their own: the first test changes every source after
 * copying and then reads the copies, the second assigns over a value of another type and onto
 * itself.
 */
#include "framework/db/CDBVariant.h"

#include <gtest/gtest.h>

TEST(CDBVariant, CopiesOwnTheirData)
{
    CDBVariant text;
    // The explicit length 3 keeps the embedded zero byte; building from the bare literal would
    // stop at "a".
    text.SetString() = CString("a\0b", 3);
    CDBVariant date;
    TIMESTAMP_STRUCT ts = {2024, 3, 15, 10, 30, 0, 0};
    date.SetDate(ts);
    CDBVariant binary;
    binary.SetBinary() = {1, 2, 3};
    CDBVariant wide;
    wide.SetWString() = L"\x20AC";

    CDBVariant copies[] = {text, date, binary, wide};
    text.Clear();
    date.SetLong(5);
    binary.SetBinary().clear();
    wide.SetWString() = L"x";

    EXPECT_EQ(copies[0].m_dwType, static_cast<DWORD>(DBVT_STRING));
    EXPECT_EQ(copies[0].m_pstring->GetLength(), 3);
    EXPECT_EQ(copies[1].m_pdate->minute, 30);
    EXPECT_EQ(copies[2].m_pbinary->size(), 3u);
    EXPECT_EQ(*copies[3].m_pstringW, L"\x20AC");
    EXPECT_EQ(text.m_dwType, static_cast<DWORD>(DBVT_NULL));
    EXPECT_EQ(date.m_dwType, static_cast<DWORD>(DBVT_LONG));
}

TEST(CDBVariant, AssignmentReplacesAndSelfAssignmentKeeps)
{
    CDBVariant a;
    a.SetString() = "first";
    CDBVariant b;
    b.SetDouble(2.5);
    a = b;
    EXPECT_EQ(a.m_dwType, static_cast<DWORD>(DBVT_DOUBLE));
    EXPECT_DOUBLE_EQ(a.m_dblVal, 2.5);
    b.SetString() = "kept";
    CDBVariant& self = b;
    // An assignment that released the old string before copying it would lose "kept" here.
    b = self;
    EXPECT_STREQ(*b.m_pstring, "kept");
}
