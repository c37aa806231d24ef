#include "framework/core/COleDateTime.h"

#include <oleauto.h>

namespace
{

const char INVALID_DATE_TIME[] = "Invalid DateTime";

bool IsLeapYear(int nYear)
{
    return nYear % 4 == 0 && (nYear % 100 != 0 || nYear % 400 == 0);
}

int DaysInMonth(int nYear, int nMonth)
{
    static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return nMonth == 2 && IsLeapYear(nYear) ? 29 : DAYS[nMonth - 1];
}

// The platform's conversion takes other numbers too, but not as given: it puts a two-digit year
// in a century and carries a day or a time beyond its end into the next. Checked here rather
// than by converting back, which costs as much again as the conversion on every value of a load.
bool IsHeldAsGiven(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    return nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
           nDay <= DaysInMonth(nYear, nMonth) && nHour >= 0 && nHour < 24 && nMin >= 0 && nMin < 60 &&
           nSec >= 0 && nSec < 60;
}

}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) : m_status(invalid)
{
    if (!IsHeldAsGiven(nYear, nMonth, nDay, nHour, nMin, nSec))
        return;
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(nYear);
    st.wMonth = static_cast<WORD>(nMonth);
    st.wDay = static_cast<WORD>(nDay);
    st.wHour = static_cast<WORD>(nHour);
    st.wMinute = static_cast<WORD>(nMin);
    st.wSecond = static_cast<WORD>(nSec);
    if (::SystemTimeToVariantTime(&st, &m_dt))
        m_status = valid;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status != valid)
        return CString(INVALID_DATE_TIME);
    BSTR bstr = nullptr;
    if (FAILED(::VarBstrFromDate(m_dt, lcid, dwFlags, &bstr)) || bstr == nullptr)
        return CString(INVALID_DATE_TIME);
    CString strText(bstr, static_cast<int>(::SysStringLen(bstr)));
    ::SysFreeString(bstr);
    return strText;
}
