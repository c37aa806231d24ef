#pragma once

#include "framework/core/CString.h"

#include <sql.h>
#include <sqlext.h>

#include <unordered_map>
#include <vector>

// The texts of the dates of one load, exactly as COleDateTime::Format(0, LANG_USER_DEFAULT)
// writes them, at a fraction of its cost. The platform writes a date and time as the day's text
// (what it writes for the date alone), a blank and the time's (the locale's time format). Most
// of its cost is turning the value back into its parts, on every value of a load; so the day's
// text is kept per day and the time's per second of the day, written from the parts the value
// already has. Before the first join is used, it is checked against the platform's own text on
// that day at times that show every field of a time format (one and two digits, morning and
// afternoon); if one differs, every value of the load is written by the platform. A day alone
// (midnight) and a time alone (on the day the calendar counts from) the platform writes without
// the other part; they are left to it. One object serves one load: its texts follow the
// user's locale as it was when they were made.
class CDateTexts
{
public:
    // "Invalid DateTime" for a value that is no date and time the platform holds as given. The
    // text is the object's own until the next call: a load copies it where it keeps it, and
    // no text of its own is taken from the heap for each value.
    const CString& Text(const TIMESTAMP_STRUCT& ts);

private:
    enum class JoinState
    {
        unchecked,
        matches,
        differs
    };

    // Writes the text from the day's and the time's when it is the platform's.
    BOOL JoinParts(const TIMESTAMP_STRUCT& ts);
    const CString* DayText(const TIMESTAMP_STRUCT& ts);
    const CString* TimeText(int nSecond);
    static void Join(const CString& strDay, const CString& strTime, CString& strText);
    BOOL JoinMatchesOn(const TIMESTAMP_STRUCT& ts, const CString& strDay);
    BOOL JoinMatchesAt(const TIMESTAMP_STRUCT& ts, const CString& strDay, int nSecond);

    JoinState m_join = JoinState::unchecked;
    std::unordered_map<long, CString> m_days;
    long m_nLastDay = 0;
    const CString* m_pLastDay = nullptr;
    // Indexed by the second of the day; an empty text is one not made yet.
    std::vector<CString> m_times;
    CString m_strText;
};
