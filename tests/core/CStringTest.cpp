#include "framework/core/CString.h"

#include <gtest/gtest.h>

TEST(CString, NullAndEmptyTextsMakeAnEmptyString)
{
    EXPECT_TRUE(CString(static_cast<LPCSTR>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString("").IsEmpty());
    CString s("abc");
    s = static_cast<LPCSTR>(nullptr);
    EXPECT_EQ(s.GetLength(), 0);
}

TEST(CString, BufferOf260KeepsAtMost259CharactersAfterReleaseAtTheNul)
{
    CString s;
    LPSTR p = s.GetBuffer(260);
    std::string longText(400, 'x');
    // At most 259 characters are copied and the NUL lands at index 259, where ReleaseBuffer
    // without a length finds the end.
    lstrcpynA(p, longText.c_str(), 260);
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 259);
}

TEST(CString, ReleaseBufferWithLengthKeepsEmbeddedNuls)
{
    CString s;
    LPSTR p = s.GetBuffer(4);
    memcpy(p, "a\0b", 3);
    // The explicit length matters: a search for the NUL would stop after "a" and give 1.
    s.ReleaseBuffer(3);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s.GetAt(2), 'b');
}

// A character beyond the 16-bit range, two UTF-16 units, is one character: a code page without
// it shows one "?" for it, as for any other character it lacks. A lone half of a pair is a
// character of its own.
TEST(CString, ACharacterBeyondSixteenBitsBecomesOneQuestionMark)
{
    if (::GetACP() == CP_UTF8)
        GTEST_SKIP() << "the UTF-8 code page holds every character";
    const struct
    {
        const wchar_t* lpsz;
        const char* lpszExpected;
    } cases[] = {
        {L"\U0001D11E", "?"},
        {L"a\U0001F600b\U0001D11E", "a?b?"},
        {L"\xE9\U0001D11E\xE9", "\xE9?\xE9"},
        {L"\xD834", "?"},
        {L"\xDD1Ex", "?x"},
        {L"\xD834\xD834\xDD1E", "??"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CString(c.lpszExpected), CString(c.lpsz, static_cast<int>(wcslen(c.lpsz))))
            << c.lpszExpected;
    }
}

TEST(CString, FindSearchesFromTheGivenPosition)
{
    CString s("odbc sql server native client");
    EXPECT_EQ(s.Find("sql server native"), 5);
    EXPECT_EQ(s.Find("odbc"), 0);
    EXPECT_EQ(s.Find("odbc", 1), -1);
    EXPECT_EQ(s.Find("absent"), -1);
    EXPECT_EQ(s.Find('s'), 5);
}

TEST(CString, CaseFollowsTheAnsiCodePage)
{
    // \xC9 is E acute and \xE9 e acute in code page 1252.
    CString s("SQL Server Native \xC9");
    s.MakeLower();
    EXPECT_EQ(s, "sql server native \xE9");
    EXPECT_EQ(CString("Caf\xC9").CompareNoCase("caf\xE9"), 0);
    EXPECT_NE(CString("Sales").Compare("sales"), 0);
    // Ignoring case, 'c' sorts before 'd'; a case-sensitive comparison would put "abc" after
    // "ABD".
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
}

TEST(CString, FormatGrowsToTheWholeText)
{
    CString s;
    s.Format("Column %d", 12);
    EXPECT_EQ(s, "Column 12");
    std::string wide(5000, 'w');
    s.Format("%s!", wide.c_str());
    EXPECT_EQ(s.GetLength(), 5001);
}

TEST(CString, ConcatenationJoinsTexts)
{
    CString name("Sales");
    EXPECT_EQ("DSN=" + name + ";", "DSN=Sales;");
    EXPECT_EQ(CString("DSN=") + CString() + ";", "DSN=;");
}

TEST(CString, SubstringsStayInsideTheText)
{
    CString s("Ordavin\n\nOrdav");
    EXPECT_EQ(s.Left(7), "Ordavin");
    // Seven letters and two newlines put the second name at index 9. A start beyond the end, such
    // as 40, yields an empty string.
    EXPECT_EQ(s.Mid(9), "Ordav");
    EXPECT_EQ(s.Mid(40), "");
    EXPECT_EQ(s.Right(3), "dav");
}
