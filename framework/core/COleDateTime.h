#pragma once

#include "framework/core/CString.h"

#include <windows.h>

// A date and time held as an OLE Automation date. It is valid only for a date and time such a
// date holds as given: a year from 100 to 9999, a day its month has, a time of day to the second.
class COleDateTime
{
public:
    enum DateTimeStatus
    {
        valid = 0,
        invalid = 1,
        null = 2
    };

    COleDateTime() = default;
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    DateTimeStatus GetStatus() const { return m_status; }
    DATE GetDate() const { return m_dt; }

    // The platform's locale-dependent text (VarBstrFromDate) in the ANSI code page;
    // "Invalid DateTime" for a value that is not valid or that the platform refuses to format.
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;

private:
    DATE m_dt = 0;
    DateTimeStatus m_status = valid;
};
