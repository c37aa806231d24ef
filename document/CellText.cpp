#include "document/CellText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A binary cell shows this many bytes as hexadecimal and marks a longer value as cut: a few
// kilobytes of hexadecimal would only make the list unusable.
const size_t BINARY_BYTES_SHOWN = 32;
const char BINARY_CUT_MARK[] = "...";

CString BinaryToText(const std::vector<BYTE>& bytes)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    size_t nShown = bytes.size() < BINARY_BYTES_SHOWN ? bytes.size() : BINARY_BYTES_SHOWN;
    std::string str;
    str.reserve(nShown * 2 + sizeof(BINARY_CUT_MARK));
    for (size_t i = 0; i < nShown; ++i)
    {
        str += DIGITS[bytes[i] >> 4];
        str += DIGITS[bytes[i] & 0x0F];
    }
    if (nShown < bytes.size())
        str += BINARY_CUT_MARK;
    return CString(str);
}

CString PrintedToHundredths(double dValue)
{
    CString str;
    str.Format("%.2f", dValue);
    return str;
}

CString IntegerToText(long nValue)
{
    char szText[16];
    std::to_chars_result result = std::to_chars(szText, szText + sizeof(szText), nValue);
    return CString(szText, static_cast<int>(result.ptr - szText));
}

// The hundredths of a double below 2^53 in magnitude, rounded to the nearest, a tie to even.
// The double is a whole number times a power of two, so this is exact integer arithmetic.
bool HundredthsOf(double dValue, unsigned long long& nHundredths)
{
    unsigned long long nBits = 0;
    std::memcpy(&nBits, &dValue, sizeof(nBits));
    int nBiasedExponent = static_cast<int>(nBits >> 52 & 0x7FF);
    unsigned long long nMantissa = nBits & ((1ull << 52) - 1);
    // |dValue| = nMantissa / 2^nShift
    int nShift = 1074;
    if (nBiasedExponent != 0)
    {
        nMantissa |= 1ull << 52;
        nShift = 1075 - nBiasedExponent;
    }
    if (nShift < 0)
        return false;
    unsigned long long nScaled = nMantissa * 100;  // below 2^60
    if (nShift >= 64)
    {
        nHundredths = 0;  // below half a hundredth
        return true;
    }
    if (nShift == 0)
    {
        nHundredths = nScaled;
        return true;
    }
    nHundredths = nScaled >> nShift;
    unsigned long long nRest = nScaled & ((1ull << nShift) - 1);
    unsigned long long nHalf = 1ull << (nShift - 1);
    if (nRest > nHalf || (nRest == nHalf && (nHundredths & 1) != 0))
        ++nHundredths;
    return true;
}

CString HundredthsToText(bool bNegative, unsigned long long nHundredths, char chPoint)
{
    // The digits after two zeros, of which those are kept that give one digit before the point.
    char szDigits[24] = {'0', '0'};
    char* pszEnd = std::to_chars(szDigits + 2, szDigits + sizeof(szDigits), nHundredths).ptr;
    const char* pszFirst = std::min<const char*>(szDigits + 2, pszEnd - 3);
    char szText[32];
    char* p = szText;
    if (bNegative)
        *p++ = '-';
    size_t nWhole = static_cast<size_t>(pszEnd - 2 - pszFirst);
    std::memcpy(p, pszFirst, nWhole);
    p += nWhole;
    *p++ = chPoint;
    *p++ = pszEnd[-2];
    *p++ = pszEnd[-1];
    return CString(szText, static_cast<int>(p - szText));
}

// The text "%.2f" gives, which a load writes for every such number of the result at several
// times the cost: both round the exact binary value to the nearest hundredth, a tie to even.
// The decimal point is the user's, as the C runtime's; one of more than a byte, and a value
// that is no number, are left to "%.2f". Below 2^53 whole numbers give the hundredths at half
// the cost of the library's conversion, which writes the larger ones.
CString DoubleToText(double dValue)
{
    const char* pszPoint = std::localeconv()->decimal_point;
    if (!std::isfinite(dValue) || pszPoint[0] == '\0' || pszPoint[1] != '\0')
        return PrintedToHundredths(dValue);
    unsigned long long nHundredths = 0;
    if (HundredthsOf(dValue, nHundredths))
        return HundredthsToText(std::signbit(dValue), nHundredths, pszPoint[0]);
    char szText[DBL_MAX_10_EXP + 8];
    std::to_chars_result result =
        std::to_chars(szText, szText + sizeof(szText), dValue, std::chars_format::fixed, 2);
    if (result.ec != std::errc())
        return PrintedToHundredths(dValue);
    result.ptr[-3] = pszPoint[0];
    return CString(szText, static_cast<int>(result.ptr - szText));
}
}

CString VariantToText(const CDBVariant& varValue, CDateTexts& dates)
{
    switch (varValue.m_dwType)
    {
    case DBVT_BOOL: return IntegerToText(varValue.m_boolVal ? 1 : 0);
    case DBVT_UCHAR: return IntegerToText(varValue.m_chVal);
    case DBVT_SHORT: return IntegerToText(varValue.m_iVal);
    case DBVT_LONG: return IntegerToText(varValue.m_lVal);
    case DBVT_SINGLE: return DoubleToText(static_cast<double>(varValue.m_fltVal));
    case DBVT_DOUBLE: return DoubleToText(varValue.m_dblVal);
    case DBVT_DATE: return dates.Text(*varValue.m_pdate);
    case DBVT_STRING:
    case DBVT_ASTRING: return *varValue.m_pstring;
    case DBVT_BINARY: return BinaryToText(*varValue.m_pbinary);
    case DBVT_WSTRING:
        return CString(varValue.m_pstringW->data(), static_cast<int>(varValue.m_pstringW->size()));
    default: return CString();
    }
}
