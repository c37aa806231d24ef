#include "framework/core/AnsiCodePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

// A driver's narrow text is read in the code page its connection states; where none is stated
// or it is UTF-8, valid UTF-8 is UTF-8 and anything else the ANSI code page's.
TEST(AnsiCodePage, NarrowTextIsReadInTheCodePageStatedForIt)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the fallback cases are written in code page 1252";
    const struct
    {
        UINT nCodePage;
        const char* lpsz;
        const wchar_t* lpszExpected;
    } cases[] = {
        {0, "plain", L"plain"},
        {0, "", L""},
        {0, "Z\xC3\xBCrich", L"Z\xFCrich"},
        {CP_UTF8,
            "\xC5\x81\xC3\xB3"
            "d\xC5\xBA",
            L"\x141\xF3"
            L"d\x17A"},
        {0, "Z\xFCrich", L"Z\xFCrich"},
        {CP_UTF8, "Z\xFCrich", L"Z\xFCrich"},
        {1250,
            "\xA3\xF3"
            "d\x9F",
            L"\x141\xF3"
            L"d\x17A"},
        {1252, "Z\xC3\xBCrich", L"Z\xC3\xBCrich"},
    };
    for (const auto& c : cases)
    {
        std::wstring str = L"left over";
        WideFromNarrow(c.nCodePage, c.lpsz, static_cast<int>(std::strlen(c.lpsz)), str);
        EXPECT_EQ(str, c.lpszExpected) << c.nCodePage << " " << c.lpsz;
    }
}

// The way to the program's code page and back: a character the page lacks takes its best fit.
TEST(AnsiCodePage, WideTextReachesTheAnsiCodePageAndBack)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the texts are written in code page 1252";
    std::wstring strWide = L"Z\xFCrich \x141\xF3";
    strWide += L"d\x17A";
    std::string str = "left over";
    AnsiFromWide(strWide.data(), static_cast<int>(strWide.size()), str);
    EXPECT_EQ(str, "Z\xFCrich L\xF3"
                   "dz");
    EXPECT_EQ(WideFromAnsi("Z\xFCrich", 6), L"Z\xFCrich");
    EXPECT_EQ(WideFromAnsi(nullptr, 3), L"");
}
