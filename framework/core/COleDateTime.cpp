#include "framework/core/COleDateTime.h"

#include <oleauto.h>

namespace
{

const char INVALID_DATE_TIME[] = "Invalid DateTime";

bool SameSixNumbers(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) : m_status(invalid)
{
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(nYear);
    st.wMonth = static_cast<WORD>(nMonth);
    st.wDay = static_cast<WORD>(nDay);
    st.wHour = static_cast<WORD>(nHour);
    st.wMinute = static_cast<WORD>(nMin);
    st.wSecond = static_cast<WORD>(nSec);
    if (nYear < 0 || nYear > 0xFFFF || !::SystemTimeToVariantTime(&st, &m_dt))
        return;
    SYSTEMTIME back = {};
    if (!::VariantTimeToSystemTime(m_dt, &back) || !SameSixNumbers(st, back))
        return;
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
