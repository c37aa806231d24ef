/*
 * Holds one value in a union whose live member is told by m_dwType alone. A change of the member
 * in use goes through Clear, which frees what the old kind owned and sets DBVT_NULL; the new
 * member is stored next and the type set last. A failed allocation therefore leaves a variant that
 * holds nothing. A new kind that owns memory must be added to both Assign and Clear.
 */
#include "framework/db/CDBVariant.h"

#include "framework/core/CMemoryException.h"

CDBVariant::CDBVariant(const CDBVariant& other)
{
    Assign(other);
}

CDBVariant& CDBVariant::operator=(const CDBVariant& other)
{
    // Clearing first would destroy the source of a self-assignment.
    if (this != &other)
    {
        Clear();
        Assign(other);
    }
    return *this;
}

// Called on a variant that holds nothing: when a copy fails it still holds nothing.
void CDBVariant::Assign(const CDBVariant& other)
{
    AfxCallMemoryGuarded([&] {
        switch (other.m_dwType)
        {
        case DBVT_DATE: m_pdate = new TIMESTAMP_STRUCT(*other.m_pdate); break;
        case DBVT_STRING:
        case DBVT_ASTRING: m_pstring = new CString(*other.m_pstring); break;
        case DBVT_BINARY: m_pbinary = new std::vector<BYTE>(*other.m_pbinary); break;
        case DBVT_WSTRING: m_pstringW = new std::wstring(*other.m_pstringW); break;
        default: m_dblVal = other.m_dblVal; break;  // the widest plain member copies them all
        }
    });
    // Set only once the allocation has succeeded; otherwise Clear would later delete a pointer
    // that was never stored.
    m_dwType = other.m_dwType;
}

void CDBVariant::Clear()
{
    switch (m_dwType)
    {
    case DBVT_DATE: delete m_pdate; break;
    case DBVT_STRING:
    case DBVT_ASTRING: delete m_pstring; break;
    case DBVT_BINARY: delete m_pbinary; break;
    case DBVT_WSTRING: delete m_pstringW; break;
    default: break;
    }
    // The union keeps the old pointer; the type is what prevents a second delete.
    m_dwType = DBVT_NULL;
}

void CDBVariant::SetBool(BOOL bValue)
{
    Clear();
    m_boolVal = bValue;
    m_dwType = DBVT_BOOL;
}
void CDBVariant::SetUChar(unsigned char chValue)
{
    Clear();
    m_chVal = chValue;
    m_dwType = DBVT_UCHAR;
}
void CDBVariant::SetShort(short iValue)
{
    Clear();
    m_iVal = iValue;
    m_dwType = DBVT_SHORT;
}
void CDBVariant::SetLong(long lValue)
{
    Clear();
    m_lVal = lValue;
    m_dwType = DBVT_LONG;
}
void CDBVariant::SetSingle(float fltValue)
{
    Clear();
    m_fltVal = fltValue;
    m_dwType = DBVT_SINGLE;
}
void CDBVariant::SetDouble(double dblValue)
{
    Clear();
    m_dblVal = dblValue;
    m_dwType = DBVT_DOUBLE;
}

void CDBVariant::SetDate(const TIMESTAMP_STRUCT& ts)
{
    if (m_dwType != DBVT_DATE)
    {
        Clear();
        m_pdate = new TIMESTAMP_STRUCT;
        m_dwType = DBVT_DATE;
    }
    *m_pdate = ts;
}

CString& CDBVariant::SetString()
{
    // Both kinds keep their text in the same CString, so either is reused, and the type becomes
    // DBVT_STRING in both cases. The old text stays until the caller writes over it.
    if (m_dwType != DBVT_STRING && m_dwType != DBVT_ASTRING)
    {
        Clear();
        m_pstring = new CString;
    }
    m_dwType = DBVT_STRING;
    return *m_pstring;
}

std::vector<BYTE>& CDBVariant::SetBinary()
{
    // A reused vector still has the bytes of the former value, so the caller must set both its
    // size and its contents.
    if (m_dwType != DBVT_BINARY)
    {
        Clear();
        m_pbinary = new std::vector<BYTE>;
        m_dwType = DBVT_BINARY;
    }
    return *m_pbinary;
}

std::wstring& CDBVariant::SetWString()
{
    if (m_dwType != DBVT_WSTRING)
    {
        Clear();
        m_pstringW = new std::wstring;
        m_dwType = DBVT_WSTRING;
    }
    return *m_pstringW;
}
