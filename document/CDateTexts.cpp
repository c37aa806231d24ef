#include "document/CDateTexts.h"

#include "framework/core/COleDateTime.h"

#include <oleauto.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
const int SECONDS_PER_DAY = 24 * 60 * 60;
// A result spread over more days than this starts its set of days again: with the texts of the
// seconds of a day, what a load keeps stays within a few megabytes.
const size_t DAYS_KEPT = 4096;
// Times of the day whose texts show every field of a time format in each of its forms: hours
// of one and two digits before and after noon, noon and the hour after midnight and after
// noon, minutes and seconds of one and two digits.
const int CHECKED_SECONDS[] = {1, 9 * 3600 + 8 * 60 + 7, 10 * 3600 + 10 * 60 + 10, 11 * 3600 + 59 * 60 + 59,
    12 * 3600, 12 * 3600 + 1, 13 * 3600 + 5 * 60 + 9, 21 * 3600 + 1 * 60 + 2, 23 * 3600 + 59 * 60 + 59};
// What Format writes for a value the platform does not write.
const char INVALID_DATE_TIME[] = "Invalid DateTime";

int SecondOfDay(const TIMESTAMP_STRUCT& ts)
{
    return (ts.hour * 60 + ts.minute) * 60 + ts.second;
}

COleDateTime DateAt(const TIMESTAMP_STRUCT& ts, int nSecond)
{
    return COleDateTime(ts.year, ts.month, ts.day, nSecond / 3600, nSecond / 60 % 60, nSecond % 60);
}

// A field beyond its range makes no date and time; within them, a day's key is its own.
bool FieldsInRange(const TIMESTAMP_STRUCT& ts)
{
    return ts.month <= 12 && ts.day <= 31 && ts.hour < 24 && ts.minute < 60 && ts.second < 60;
}

long DayKey(const TIMESTAMP_STRUCT& ts)
{
    return (static_cast<long>(ts.year) * 16 + ts.month) * 32 + ts.day;
}

// The day the platform's dates count from: a value on it is written as its time alone.
bool IsDayZero(const TIMESTAMP_STRUCT& ts)
{
    return ts.year == 1899 && ts.month == 12 && ts.day == 30;
}
}

const CString& CDateTexts::Text(const TIMESTAMP_STRUCT& ts)
{
    // The fraction of a second is not shown.
    if (!JoinParts(ts))
        m_strText = COleDateTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second)
                        .Format(0, LANG_USER_DEFAULT);
    return m_strText;
}

BOOL CDateTexts::JoinParts(const TIMESTAMP_STRUCT& ts)
{
    int nSecond = SecondOfDay(ts);
    if (m_join == JoinState::differs || !FieldsInRange(ts) || nSecond == 0 || IsDayZero(ts))
        return FALSE;
    const CString* pDay = DayText(ts);
    const CString* pTime = TimeText(nSecond);
    if (pDay == nullptr || pTime == nullptr)
        return FALSE;
    if (m_join == JoinState::unchecked)
        m_join = JoinMatchesOn(ts, *pDay) ? JoinState::matches : JoinState::differs;
    if (m_join == JoinState::differs)
        return FALSE;
    Join(*pDay, *pTime, m_strText);
    return TRUE;
}

// Null for a day that is none, as 2023-02-29, which Format writes as invalid: a day kept is one
// whose values are valid at every time of the day. Rows mostly come day by day; the last day
// is found first.
const CString* CDateTexts::DayText(const TIMESTAMP_STRUCT& ts)
{
    long nKey = DayKey(ts);
    if (m_pLastDay != nullptr && nKey == m_nLastDay)
        return m_pLastDay;
    auto found = m_days.find(nKey);
    if (found == m_days.end())
    {
        CString strDay = DateAt(ts, 0).Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
        if (strDay.IsEmpty() || strDay == INVALID_DATE_TIME)
            return nullptr;
        if (m_days.size() >= DAYS_KEPT)
            m_days.clear();
        found = m_days.emplace(nKey, strDay).first;
    }
    m_nLastDay = nKey;
    m_pLastDay = &found->second;
    return m_pLastDay;
}

// Made from the time's own parts, not from a date value converted back into them.
const CString* CDateTexts::TimeText(int nSecond)
{
    if (m_times.empty())
        m_times.resize(SECONDS_PER_DAY);
    CString& strTime = m_times[static_cast<size_t>(nSecond)];
    if (!strTime.IsEmpty())
        return &strTime;
    // The day does not change the time's text; any the platform takes does.
    SYSTEMTIME st = {};
    st.wYear = 2000;
    st.wMonth = 1;
    st.wDay = 1;
    st.wDayOfWeek = 6;
    st.wHour = static_cast<WORD>(nSecond / 3600);
    st.wMinute = static_cast<WORD>(nSecond / 60 % 60);
    st.wSecond = static_cast<WORD>(nSecond % 60);
    WCHAR szTime[128];
    int nLength = ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, szTime, 128);
    if (nLength <= 1)
        return nullptr;
    strTime.SetWide(szTime, nLength - 1);
    return &strTime;
}

void CDateTexts::Join(const CString& strDay, const CString& strTime, CString& strText)
{
    size_t nDay = static_cast<size_t>(strDay.GetLength());
    LPSTR pszText = strText.GetBufferSetLength(strDay.GetLength() + 1 + strTime.GetLength());
    std::memcpy(pszText, strDay.GetString(), nDay);
    pszText[nDay] = ' ';
    std::memcpy(pszText + nDay + 1, strTime.GetString(), static_cast<size_t>(strTime.GetLength()));
}

BOOL CDateTexts::JoinMatchesOn(const TIMESTAMP_STRUCT& ts, const CString& strDay)
{
    if (!JoinMatchesAt(ts, strDay, SecondOfDay(ts)))
        return FALSE;
    return std::all_of(std::begin(CHECKED_SECONDS), std::end(CHECKED_SECONDS),
        [&](int nSecond) { return JoinMatchesAt(ts, strDay, nSecond); });
}

BOOL CDateTexts::JoinMatchesAt(const TIMESTAMP_STRUCT& ts, const CString& strDay, int nSecond)
{
    const CString* pTime = TimeText(nSecond);
    if (pTime == nullptr)
        return FALSE;
    Join(strDay, *pTime, m_strText);
    return m_strText == DateAt(ts, nSecond).Format(0, LANG_USER_DEFAULT);
}
