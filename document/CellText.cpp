#include "document/CellText.h"

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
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

// The text "%.2f" gives, which a load writes for every such number of the result at several
// times the cost: both round the exact binary value to the nearest hundredth, a tie to even.
// The decimal point is the user's, as the C runtime's; one of more than a byte, and a value
// that is no number, are left to "%.2f".
CString DoubleToText(double dValue)
{
    const char* pszPoint = std::localeconv()->decimal_point;
    if (!std::isfinite(dValue) || pszPoint[0] == '\0' || pszPoint[1] != '\0')
        return PrintedToHundredths(dValue);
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
