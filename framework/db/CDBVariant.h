#pragma once

#include "framework/core/CString.h"

#include <windows.h>
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

// The kinds of value a CDBVariant can hold (m_dwType).
enum
{
    DBVT_NULL = 0,
    DBVT_BOOL = 1,
    DBVT_UCHAR = 2,
    DBVT_SHORT = 3,
    DBVT_LONG = 4,
    DBVT_SINGLE = 5,
    DBVT_DOUBLE = 6,
    DBVT_DATE = 7,
    DBVT_STRING = 8,
    DBVT_BINARY = 9,
    DBVT_ASTRING = 10,
    DBVT_WSTRING = 11
};

// One field value of any kind. It owns what its pointers point to: copies are deep, and
// Clear() (or a new value) frees the old data.
class CDBVariant
{
public:
    CDBVariant() = default;
    CDBVariant(const CDBVariant& other);
    CDBVariant& operator=(const CDBVariant& other);
    ~CDBVariant() { Clear(); }

    void Clear();

    // Setters used by the recordset: each replaces the current value. The text and binary
    // setters reuse the object they already hold when the kind stays the same, so one
    // variant read again and again does not allocate per field.
    void SetBool(BOOL bValue);
    void SetUChar(unsigned char chValue);
    void SetShort(short iValue);
    void SetLong(long lValue);
    void SetSingle(float fltValue);
    void SetDouble(double dblValue);
    void SetDate(const TIMESTAMP_STRUCT& ts);
    CString& SetString();
    std::vector<BYTE>& SetBinary();
    std::wstring& SetWString();

    DWORD m_dwType = DBVT_NULL;
    union
    {
        BOOL m_boolVal;
        unsigned char m_chVal;
        short m_iVal;
        long m_lVal;
        float m_fltVal;
        double m_dblVal = 0;
        TIMESTAMP_STRUCT* m_pdate;
        CString* m_pstring;   // DBVT_STRING
        CString* m_pstringA;  // DBVT_ASTRING
        std::vector<BYTE>* m_pbinary;
        std::wstring* m_pstringW;
    };

private:
    void Assign(const CDBVariant& other);
};
