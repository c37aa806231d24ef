// The texts of the results list's cells, from values made here: no program, driver or server.
#include "document/CellText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// Doubles are written without the C library's formatter, which costs a load several times as
// much; the text must stay the one "%.2f" writes, with the user's decimal point.
TEST(CellTexts, ADoubleShowsAsPrintfWritesItToHundredths)
{
    std::vector<double> values = {0.0, -0.0, 0.005, 0.015, 0.025, 0.125, -0.125, 2.675, -3.625, 0.995, -0.004,
        1e-320, 4.9e-324, 1e15, 1e15 + 0.125, 9007199254740993.0, 123456789.125, 1e22, 1e300,
        -1.7976931348623157e308, std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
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
        for (double dValue : values)
        {
            CDBVariant value;
            value.SetDouble(dValue);
            char szExpected[400];
            std::snprintf(szExpected, sizeof(szExpected), "%.2f", dValue);
            ASSERT_EQ(std::string(szExpected), VariantToText(value).GetString()) << pszLocale << " " << nBits;
        }
    }
    std::setlocale(LC_ALL, "");
}
