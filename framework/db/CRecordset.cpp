#include "framework/db/CRecordset.h"

#include "framework/core/AnsiCodePage.h"
#include "framework/core/CMemoryException.h"
#include "framework/db/CDBException.h"
#include "framework/db/CDatabase.h"
#include "framework/db/CFieldExchange.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <iterator>

IMPLEMENT_DYNAMIC(CRecordset, CObject)

namespace
{

const size_t FIRST_READ_SIZE = 4096;

// The kind named by an explicit SQL_C_ field type; DBVT_NULL when there is none.
DWORD KindOfCType(short nFieldType)
{
    switch (nFieldType)
    {
    case SQL_C_BIT: return DBVT_BOOL;
    case SQL_C_UTINYINT: return DBVT_UCHAR;
    case SQL_C_SSHORT:
    case SQL_C_SHORT: return DBVT_SHORT;
    case SQL_C_SLONG:
    case SQL_C_LONG: return DBVT_LONG;
    case SQL_C_FLOAT: return DBVT_SINGLE;
    case SQL_C_DOUBLE: return DBVT_DOUBLE;
    case SQL_C_TIMESTAMP:
    case SQL_C_TYPE_TIMESTAMP: return DBVT_DATE;
    case SQL_C_CHAR: return DBVT_STRING;
    case SQL_C_BINARY: return DBVT_BINARY;
    case SQL_C_WCHAR: return DBVT_WSTRING;
    default: return DBVT_NULL;
    }
}

// Room for a value of fixed size as SQLGetData writes it in its C type; a timestamp is the
// largest.
struct CFixedValue
{
    alignas(double) unsigned char bytes[sizeof(TIMESTAMP_STRUCT)];
};

// A SQL_C_BIT is 0 or 1, and any other byte true.
void SetBit(const CFixedValue& value, CDBVariant& varValue)
{
    varValue.SetBool(value.bytes[0] != 0);
}

template <class T, auto pfnSet> void SetFixed(const CFixedValue& value, CDBVariant& varValue)
{
    static_assert(sizeof(T) <= sizeof value.bytes, "the value has room");
    T typed;
    std::memcpy(&typed, value.bytes, sizeof typed);
    (varValue.*pfnSet)(typed);
}

// The kinds the driver hands as a C value of fixed size: the C type asked for, and how the
// value lands in the variant.
struct CFixedKind
{
    DWORD dwKind;
    SQLSMALLINT nCType;
    void (*pfnSet)(const CFixedValue& value, CDBVariant& varValue);
};
const CFixedKind FIXED_KINDS[] = {
    {DBVT_BOOL, SQL_C_BIT, SetBit},
    {DBVT_UCHAR, SQL_C_UTINYINT, SetFixed<unsigned char, &CDBVariant::SetUChar>},
    {DBVT_SHORT, SQL_C_SSHORT, SetFixed<short, &CDBVariant::SetShort>},
    {DBVT_LONG, SQL_C_SLONG, SetFixed<SQLINTEGER, &CDBVariant::SetLong>},
    {DBVT_SINGLE, SQL_C_FLOAT, SetFixed<float, &CDBVariant::SetSingle>},
    {DBVT_DOUBLE, SQL_C_DOUBLE, SetFixed<double, &CDBVariant::SetDouble>},
    {DBVT_DATE, SQL_C_TYPE_TIMESTAMP, SetFixed<TIMESTAMP_STRUCT, &CDBVariant::SetDate>},
};

// Walks the driver's text of a number, a date or a time. Every read fails without moving on
// text that does not have the shape asked for.
class CTextCursor
{
public:
    CTextCursor(LPCWSTR lpch, int nLength) : m_p(lpch), m_end(lpch + nLength) {}

    BOOL AtEnd() const { return m_p == m_end; }
    BOOL Skip(WCHAR ch)
    {
        if (m_p == m_end || *m_p != ch)
            return FALSE;
        ++m_p;
        return TRUE;
    }
    BOOL Skip(LPCWSTR lpsz)
    {
        LPCWSTR p = m_p;
        for (; *lpsz != L'\0'; ++lpsz, ++p)
        {
            if (p == m_end || *p != *lpsz)
                return FALSE;
        }
        m_p = p;
        return TRUE;
    }
    // Between nMin and nMax decimal digits; nMax stays below 19, so the value always fits.
    BOOL Digits(int nMin, int nMax, long long& nValue, int* pnCount = nullptr)
    {
        int nCount = 0;
        nValue = 0;
        for (; m_p != m_end && nCount < nMax && *m_p >= L'0' && *m_p <= L'9'; ++m_p, ++nCount)
            nValue = nValue * 10 + (*m_p - L'0');
        if (pnCount != nullptr)
            *pnCount = nCount;
        return nCount >= nMin && (m_p == m_end || *m_p < L'0' || *m_p > L'9');
    }

private:
    LPCWSTR m_p;
    LPCWSTR m_end;
};

const int MAX_INTEGER_DIGITS = 18;

// The whole text is a decimal integer of at most 18 digits; anything longer is left as text,
// where it keeps every digit.
BOOL ParseInteger(LPCWSTR lpch, int nLength, long long& nValue)
{
    CTextCursor text(lpch, nLength);
    BOOL bNegative = text.Skip(L'-');
    if (!bNegative)
        text.Skip(L'+');
    if (!text.Digits(1, MAX_INTEGER_DIGITS, nValue) || !text.AtEnd())
        return FALSE;
    if (bNegative)
        nValue = -nValue;
    return TRUE;
}

// "hh:mm:ss" with an optional fraction of up to nine digits, as nanoseconds. The seconds may be
// missing ("14:36"), as a typeless database keeps what was written and its driver reads it so.
BOOL ParseClock(CTextCursor& text, long long& nHour, TIMESTAMP_STRUCT& ts)
{
    long long nMinute = 0;
    long long nSecond = 0;
    if (!text.Digits(1, 9, nHour) || !text.Skip(L':') || !text.Digits(2, 2, nMinute))
        return FALSE;
    if (text.Skip(L':') && !text.Digits(2, 2, nSecond))
        return FALSE;
    ts.minute = static_cast<SQLUSMALLINT>(nMinute);
    ts.second = static_cast<SQLUSMALLINT>(nSecond);
    if (!text.Skip(L'.'))
        return TRUE;
    long long nFraction = 0;
    int nDigits = 0;
    if (!text.Digits(1, 9, nFraction, &nDigits))
        return FALSE;
    for (; nDigits < 9; ++nDigits)
        nFraction *= 10;
    ts.fraction = static_cast<SQLUINTEGER>(nFraction);
    return TRUE;
}

// A zone offset after the time ("+01", "-05:30", "Z") is dropped, as the driver's own
// conversion to a timestamp drops it.
BOOL SkipZone(CTextCursor& text)
{
    if (text.Skip(L'Z'))
        return TRUE;
    if (!text.Skip(L'+') && !text.Skip(L'-'))
        return TRUE;
    long long n = 0;
    if (!text.Digits(2, 2, n))
        return FALSE;
    for (int i = 0; i < 2 && text.Skip(L':'); ++i)
    {
        if (!text.Digits(2, 2, n))
            return FALSE;
    }
    return TRUE;
}

// A time of day, 00:00:00 up to 23:59:59, on 1899-12-30, the zero of the OLE date, so that it
// formats as a time. A negative time or one of 24 hours and more is a duration: not a time of day.
BOOL ParseTimeOfDay(LPCWSTR lpch, int nLength, TIMESTAMP_STRUCT& ts)
{
    CTextCursor text(lpch, nLength);
    long long nHour = 0;
    if (!ParseClock(text, nHour, ts) || nHour >= 24 || !SkipZone(text) || !text.AtEnd())
        return FALSE;
    ts.year = 1899;
    ts.month = 12;
    ts.day = 30;
    ts.hour = static_cast<SQLUSMALLINT>(nHour);
    return TRUE;
}

// "yyyy-mm-dd" (a year before 1 with a sign; month and day also of one digit, as a typeless
// database may hold them), a time after a blank or "T", a zone, and the era " BC" of
// PostgreSQL. Years
// before 1 or beyond 9999 are kept as such (within 16 bits), so that they format as invalid
// instead of as another date.
BOOL ParseTimestamp(LPCWSTR lpch, int nLength, TIMESTAMP_STRUCT& ts)
{
    CTextCursor text(lpch, nLength);
    long long nYear = 0;
    long long nMonth = 0;
    long long nDay = 0;
    BOOL bNegative = text.Skip(L'-');
    if (!text.Digits(1, 9, nYear) || !text.Skip(L'-') || !text.Digits(1, 2, nMonth) || !text.Skip(L'-') ||
        !text.Digits(1, 2, nDay))
        return FALSE;
    if (text.Skip(L' ') || text.Skip(L'T'))
    {
        long long nHour = 0;
        if (!ParseClock(text, nHour, ts) || nHour > 99)
            return FALSE;
        ts.hour = static_cast<SQLUSMALLINT>(nHour);
        if (!SkipZone(text))
            return FALSE;
    }
    if (bNegative)
        nYear = -nYear;
    else if (text.Skip(L" BC"))
        nYear = 1 - nYear;
    if (!text.AtEnd())
        return FALSE;
    ts.year = static_cast<SQLSMALLINT>(nYear > SHRT_MAX ? SHRT_MAX : nYear < SHRT_MIN ? SHRT_MIN : nYear);
    ts.month = static_cast<SQLUSMALLINT>(nMonth);
    ts.day = static_cast<SQLUSMALLINT>(nDay);
    return TRUE;
}

}  // namespace

CRecordset::CRecordset(CDatabase* pDatabase) : m_pDatabase(pDatabase)
{
}

CRecordset::~CRecordset()
{
    Close();
}

BOOL CRecordset::Open(UINT nOpenType, LPCSTR lpszSQL, DWORD dwOptions)
{
    return OpenResult(static_cast<int>(nOpenType), lpszSQL, dwOptions, [this] {
        std::wstring strSQL = m_strSQL.GetWide();
        return SQLExecDirectW(m_hstmt, reinterpret_cast<SQLWCHAR*>(&strSQL[0]), SQL_NTS);
    });
}

BOOL CRecordset::OpenResult(
    int nOpenType, LPCSTR lpszSQL, DWORD dwOptions, const std::function<RETCODE()>& fnExecute)
{
    Close();
    try
    {
        return AfxCallMemoryGuarded([&] {
            SetState(nOpenType, lpszSQL, dwOptions);
            if (!AllocHstmt())
                return FALSE;
            m_nNarrowCodePage = m_pDatabase->GetNarrowTextCodePage();
            m_bNarrowText = m_nNarrowCodePage != 0;
            OnSetOptions(m_hstmt);
            AllocStatusArrays();
            RETCODE rc = fnExecute();
            if (!Check(rc))
                ThrowDBException(rc, m_hstmt);
            AllocAndCacheFieldInfo();
            AllocRowset();
            // A result without columns has no rows to stand on, and some drivers refuse a
            // fetch on it (07005) instead of reporting the end.
            if (m_fieldInfo.empty())
                m_bEOF = TRUE;
            else
                MoveNext();
            m_bBOF = m_bEOF;
            return TRUE;
        });
    }
    catch (...)
    {
        Close();
        throw;
    }
}

void CRecordset::SetState(int nOpenType, LPCSTR lpszSQL, DWORD dwOptions)
{
    if (nOpenType == static_cast<int>(AFX_DB_USE_DEFAULT_TYPE))
        nOpenType = snapshot;
    if (nOpenType < dynaset || nOpenType > dynamic)
    {
        CString str;
        str.Format("The recordset type %d is not one of dynaset (0), snapshot (1), forward only (2) "
                   "or dynamic (3).",
            nOpenType);
        AfxThrowDBException("HY024", str);
    }
    m_nOpenType = static_cast<UINT>(nOpenType);
    m_dwOptions = dwOptions;
    m_strSQL = (lpszSQL != nullptr && *lpszSQL != '\0') ? CString(lpszSQL) : GetDefaultSQL();
}

BOOL CRecordset::AllocHstmt()
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return TRUE;
    if (m_pDatabase == nullptr)
        return FALSE;
    if (!m_pDatabase->IsOpen())
    {
        CString strConnect = GetDefaultConnect();
        if (strConnect.Left(5).CompareNoCase("ODBC;") == 0)
            strConnect = strConnect.Mid(5);
        // A connection that cannot be made gives no statement, as a driver that refuses one
        // does: the caller gets FALSE.
        try
        {
            m_pDatabase->OpenEx(strConnect, 0);
        }
        catch (CDBException* pException)
        {
            pException->Delete();
            return FALSE;
        }
        if (!m_pDatabase->IsOpen())
            return FALSE;
    }
    HSTMT hstmt = SQL_NULL_HSTMT;
    if (!AfxSQLSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, m_pDatabase->m_hdbc, &hstmt)))
        return FALSE;
    m_hstmt = hstmt;
    try
    {
        m_pDatabase->AddRecordset(this);
    }
    catch (...)
    {
        FreeStatement();
        throw;
    }
    return TRUE;
}

void CRecordset::OnSetOptions(HSTMT hstmt)
{
    static const SQLULEN CURSOR_TYPES[] = {
        SQL_CURSOR_KEYSET_DRIVEN, SQL_CURSOR_STATIC, SQL_CURSOR_FORWARD_ONLY, SQL_CURSOR_DYNAMIC};
    // A driver that substitutes its own cursor type (01S02) or lacks the one asked for keeps
    // its own; the recordset reads forward either way, so neither is a failure.
    SQLSetStmtAttr(hstmt, SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
    SQLSetStmtAttr(hstmt, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(CURSOR_TYPES[m_nOpenType]), 0);
}

void CRecordset::AllocStatusArrays()
{
    m_rowStatus.assign(1, SQL_ROW_SUCCESS);
    SQLSetStmtAttr(m_hstmt, SQL_ATTR_ROW_STATUS_PTR, m_rowStatus.data(), 0);
}

void CRecordset::AllocAndCacheFieldInfo()
{
    SQLSMALLINT nColumns = 0;
    RETCODE rc = SQLNumResultCols(m_hstmt, &nColumns);
    AfxCheckSQL(*this, rc);
    m_fieldInfo.assign(static_cast<size_t>(nColumns), CODBCFieldInfo());
    m_defaultReads.clear();
    for (SQLSMALLINT n = 1; n <= nColumns; ++n)
    {
        CODBCFieldInfo& info = m_fieldInfo[static_cast<size_t>(n - 1)];
        SQLWCHAR szName[256] = {};
        SQLSMALLINT nNameLength = 0;
        rc = SQLDescribeColW(m_hstmt, n, szName, 256, &nNameLength, &info.m_nSQLType, &info.m_nPrecision,
            &info.m_nScale, &info.m_nNullability);
        AfxCheckSQL(*this, rc);
        LPCWSTR lpszName = reinterpret_cast<LPCWSTR>(szName);
        info.m_strName = CString(lpszName, static_cast<int>(std::wcslen(lpszName)));
        SQLLEN nUnsigned = SQL_FALSE;
        if (AfxSQLSucceeded(SQLColAttribute(m_hstmt, n, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &nUnsigned)))
            info.m_bUnsigned = nUnsigned == SQL_TRUE;
        m_defaultReads.push_back(DefaultRead(info));
    }
}

void CRecordset::AllocRowset()
{
    m_bEOF = FALSE;
    m_bBOF = FALSE;
    if (m_nFields == 0)
        return;
    if (m_nFields > m_fieldInfo.size())
        AfxThrowDBException("07009", "The result has fewer columns than the recordset binds.");
    m_boundLengths.assign(m_nFields, 0);
    CFieldExchange fx(CFieldExchange::BindFieldToColumn, this);
    DoFieldExchange(&fx);
}

// An output column is read by each fetch's fixup as a text field is (ReadText), and converted
// to the ANSI code page. A column bound as narrow text would hold the driver's own character
// set (UTF-8 on every driver here), not the program's.
void CRecordset::BindTextColumn(int nColumn, int nMaxLength)
{
    m_boundLengths.at(static_cast<size_t>(nColumn - 1)) = nMaxLength;
}

void CRecordset::FixupTextColumn(int nColumn, CString& value)
{
    int nMaxLength = m_boundLengths.at(static_cast<size_t>(nColumn - 1));
    AfxCallMemoryGuarded([&] {
        LPCWSTR lpch = nullptr;
        int nLength = 0;
        if (!ReadText(static_cast<SQLUSMALLINT>(nColumn), lpch, nLength))
            nLength = 0;
        // A value longer than the column's length arrives cut.
        value.SetWide(lpch, nLength < nMaxLength ? nLength : nMaxLength);
    });
}

void CRecordset::Move(long nRows, WORD wFetchType)
{
    if (!IsOpen())
        AfxThrowDBException("HY010", "The recordset is not open.");
    if (m_bEOF && wFetchType == SQL_FETCH_NEXT)
        AfxThrowDBException("24000", "The recordset is already past its last row.");
    RETCODE rc = wFetchType == SQL_FETCH_NEXT
                     ? SQLFetch(m_hstmt)
                     : SQLFetchScroll(m_hstmt, static_cast<SQLSMALLINT>(wFetchType), nRows);
    if (rc == SQL_NO_DATA)
    {
        m_bEOF = TRUE;
        return;
    }
    AfxCheckSQL(*this, rc);
    m_bEOF = FALSE;
    m_bBOF = FALSE;
    if (m_nFields > 0)
    {
        CFieldExchange fx(CFieldExchange::Fixup, this);
        DoFieldExchange(&fx);
    }
}

void CRecordset::Close()
{
    FreeStatement();
    m_fieldInfo.clear();
    m_defaultReads.clear();
    m_boundLengths.clear();
    m_rowStatus.clear();
    m_bEOF = TRUE;
    m_bBOF = TRUE;
}

void CRecordset::FreeStatement()
{
    if (m_hstmt == SQL_NULL_HSTMT)
        return;
    SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
    m_hstmt = SQL_NULL_HSTMT;
    if (m_pDatabase != nullptr)
        m_pDatabase->RemoveRecordset(this);
}

BOOL CRecordset::Check(RETCODE nRetCode) const
{
    return AfxSQLSucceeded(nRetCode);
}

void CRecordset::ThrowDBException(RETCODE nRetCode, HSTMT hstmt)
{
    AfxThrowDBException(nRetCode, SQL_HANDLE_STMT, hstmt != SQL_NULL_HSTMT ? hstmt : m_hstmt,
        m_pDatabase != nullptr ? m_pDatabase->m_hdbc : SQL_NULL_HDBC);
}

const CODBCFieldInfo& CRecordset::GetODBCFieldInfo(short nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_fieldInfo.size())
        AfxThrowDBException("07009", "The column index is outside the result's columns.");
    return m_fieldInfo[static_cast<size_t>(nIndex)];
}

void CRecordset::CheckCurrentField(short nIndex) const
{
    if (!IsOpen())
        AfxThrowDBException("HY010", "The recordset is not open.");
    GetODBCFieldInfo(nIndex);
    if (m_bEOF)
        AfxThrowDBException("24000", "The recordset has no current row.");
}

void CRecordset::GetFieldValue(short nIndex, CDBVariant& varValue, short nFieldType)
{
    CheckCurrentField(nIndex);
    try
    {
        AfxCallMemoryGuarded([&] { ReadFieldValue(nIndex, varValue, nFieldType); });
    }
    catch (CMemoryException*)
    {
        varValue.Clear();
        throw;
    }
}

void CRecordset::GetFieldValue(short nIndex, CString& strValue)
{
    CheckCurrentField(nIndex);
    AfxCallMemoryGuarded([&] {
        SQLUSMALLINT nColumn = static_cast<SQLUSMALLINT>(nIndex + 1);
        LPCWSTR lpch = nullptr;
        int nLength = 0;
        BOOL bValue = m_defaultReads[static_cast<size_t>(nIndex)].pfnRead == &CRecordset::ReadString
                          ? ReadText(nColumn, lpch, nLength)
                          : ReadNarrow(nColumn, lpch, nLength);
        strValue.SetWide(bValue ? lpch : nullptr, bValue ? nLength : 0);
    });
}

// Reads the whole value of a text or binary column into m_readBuffer, growing it as long as
// the driver reports more data. nTerminator is the size of the NUL the driver appends to each
// piece (0 for binary). FALSE for SQL NULL; nBytes receives the value's length in bytes.
BOOL CRecordset::ReadPieces(SQLUSMALLINT nColumn, SQLSMALLINT nCType, size_t nTerminator, size_t& nBytes)
{
    if (m_readBuffer.size() < FIRST_READ_SIZE)
        m_readBuffer.resize(FIRST_READ_SIZE);
    nBytes = 0;
    for (;;)
    {
        size_t nRoom = m_readBuffer.size() - nBytes;
        // A wide piece holds whole characters: with an odd room the driver leaves the last
        // byte unwritten, and counting it would shift every character after it.
        nRoom -= nTerminator > 1 ? nRoom % nTerminator : 0;
        SQLLEN nIndicator = 0;
        RETCODE rc = SQLGetData(
            m_hstmt, nColumn, nCType, m_readBuffer.data() + nBytes, static_cast<SQLLEN>(nRoom), &nIndicator);
        if (rc == SQL_NO_DATA)
            return TRUE;  // every piece has been read
        AfxCheckSQL(*this, rc);
        if (nIndicator == SQL_NULL_DATA)
            return FALSE;
        size_t nPiece = nRoom - nTerminator;
        BOOL bMore = nIndicator == SQL_NO_TOTAL || static_cast<size_t>(nIndicator) > nPiece;
        if (!bMore)
        {
            nBytes += static_cast<size_t>(nIndicator);
            return TRUE;
        }
        nBytes += nPiece;
        size_t nNeeded = nIndicator == SQL_NO_TOTAL
                             ? m_readBuffer.size() * 2
                             : nBytes + (static_cast<size_t>(nIndicator) - nPiece) + nTerminator;
        m_readBuffer.resize(nNeeded);
    }
}

// Character data comes through the driver's wide interface, where the drivers here deliver
// exact UTF-16 whatever character set the connection uses for the narrow one. It is read narrow
// (ReadNarrow) where the connection states the code page of its narrow text, which costs the
// driver far less than its wide conversion, and from then on where the driver has no wide data
// (07006, as psqlODBC's ANSI driver). lpch points into m_readBuffer or m_wideText until the
// next read. FALSE for SQL NULL.
BOOL CRecordset::ReadText(SQLUSMALLINT nColumn, LPCWSTR& lpch, int& nLength)
{
    if (!m_bNarrowText)
    {
        try
        {
            size_t nBytes = 0;
            if (!ReadPieces(nColumn, SQL_C_WCHAR, sizeof(WCHAR), nBytes))
                return FALSE;
            lpch = reinterpret_cast<LPCWSTR>(m_readBuffer.data());
            nLength = static_cast<int>(nBytes / sizeof(WCHAR));
            return TRUE;
        }
        catch (CDBException* pException)
        {
            if (pException->m_strSQLState != "07006")
                throw;
            pException->Delete();
            m_bNarrowText = TRUE;
        }
    }
    return ReadNarrow(nColumn, lpch, nLength);
}

// The narrow text of a field, widened as WideFromNarrow takes the code page the connection
// states for it. lpch points into m_wideText until the next read. FALSE for SQL NULL.
BOOL CRecordset::ReadNarrow(SQLUSMALLINT nColumn, LPCWSTR& lpch, int& nLength)
{
    size_t nBytes = 0;
    if (!ReadPieces(nColumn, SQL_C_CHAR, 1, nBytes))
        return FALSE;
    WideFromNarrow(m_nNarrowCodePage, m_readBuffer.data(), static_cast<int>(nBytes), m_wideText);
    lpch = m_wideText.data();
    nLength = static_cast<int>(m_wideText.size());
    return TRUE;
}

// The field's narrow text as ReadNarrow gives it; for SQL NULL the holder is emptied and FALSE
// returned.
BOOL CRecordset::ReadNarrowValue(SQLUSMALLINT nColumn, LPCWSTR& lpch, int& nLength, CDBVariant& varValue)
{
    if (ReadNarrow(nColumn, lpch, nLength))
        return TRUE;
    varValue.Clear();
    return FALSE;
}

// The kind of value GetFieldValue gives a column when asked for DEFAULT_FIELD_TYPE, and the read
// that gives it. Integers go to the smallest kind that holds every value of the column; what would
// overflow a 32-bit kind (BIGINT, unsigned INTEGER) and exact numbers (DECIMAL, NUMERIC) travel as
// text, so no digit is lost. DATE and TIME become DBVT_DATE too: a date at midnight, and a time of
// day on 1899-12-30, the zero of the OLE date, so that both format as what they are. Integers (a
// BIT among them), dates and times are read as text and take their kind only when the value fits
// it (ReadInteger, ReadDateTime). Character data, and any type the table does not name (GUIDs,
// intervals, a driver's own types), is the driver's text, read as ReadText reads it; every other
// type has ASCII text and is read narrow.
CRecordset::CDefaultRead CRecordset::DefaultRead(const CODBCFieldInfo& info)
{
    struct CDefaultKind
    {
        SWORD nSQLType;
        DWORD dwSigned;
        DWORD dwUnsigned;
        FieldReader pfnRead;
    };
    static const CDefaultKind DEFAULT_KINDS[] = {
        // A BIT is an integer of one bit: what a typeless database stored in it (2, -1, yes) stays
        // text.
        {SQL_BIT, DBVT_BOOL, DBVT_BOOL, &CRecordset::ReadInteger},
        // MariaDB's TINYINT is signed, SQL Server's is not.
        {SQL_TINYINT, DBVT_SHORT, DBVT_UCHAR, &CRecordset::ReadInteger},
        {SQL_SMALLINT, DBVT_SHORT, DBVT_LONG, &CRecordset::ReadInteger},
        {SQL_INTEGER, DBVT_LONG, DBVT_STRING, &CRecordset::ReadInteger},
        {SQL_BIGINT, DBVT_STRING, DBVT_STRING, &CRecordset::ReadInteger},
        {SQL_DECIMAL, DBVT_STRING, DBVT_STRING, &CRecordset::ReadAsciiText},
        {SQL_NUMERIC, DBVT_STRING, DBVT_STRING, &CRecordset::ReadAsciiText},
        {SQL_REAL, DBVT_SINGLE, DBVT_SINGLE, &CRecordset::ReadKind},
        {SQL_FLOAT, DBVT_DOUBLE, DBVT_DOUBLE, &CRecordset::ReadKind},
        {SQL_DOUBLE, DBVT_DOUBLE, DBVT_DOUBLE, &CRecordset::ReadKind},
        {SQL_TYPE_DATE, DBVT_DATE, DBVT_DATE, &CRecordset::ReadTimestamp},
        {SQL_TYPE_TIME, DBVT_DATE, DBVT_DATE, &CRecordset::ReadTimeOfDay},
        {SQL_TYPE_TIMESTAMP, DBVT_DATE, DBVT_DATE, &CRecordset::ReadTimestamp},
        {SQL_DATE, DBVT_DATE, DBVT_DATE, &CRecordset::ReadTimestamp},
        {SQL_TIME, DBVT_DATE, DBVT_DATE, &CRecordset::ReadTimeOfDay},
        {SQL_TIMESTAMP, DBVT_DATE, DBVT_DATE, &CRecordset::ReadTimestamp},
        {SQL_CHAR, DBVT_STRING, DBVT_STRING, &CRecordset::ReadString},
        {SQL_VARCHAR, DBVT_STRING, DBVT_STRING, &CRecordset::ReadString},
        {SQL_LONGVARCHAR, DBVT_STRING, DBVT_STRING, &CRecordset::ReadString},
        {SQL_WCHAR, DBVT_STRING, DBVT_STRING, &CRecordset::ReadString},
        {SQL_WVARCHAR, DBVT_STRING, DBVT_STRING, &CRecordset::ReadString},
        {SQL_WLONGVARCHAR, DBVT_STRING, DBVT_STRING, &CRecordset::ReadString},
        {SQL_BINARY, DBVT_BINARY, DBVT_BINARY, &CRecordset::ReadKind},
        {SQL_VARBINARY, DBVT_BINARY, DBVT_BINARY, &CRecordset::ReadKind},
        {SQL_LONGVARBINARY, DBVT_BINARY, DBVT_BINARY, &CRecordset::ReadKind},
    };
    const CDefaultKind* pKind = std::find_if(std::begin(DEFAULT_KINDS), std::end(DEFAULT_KINDS),
        [&info](const CDefaultKind& kind) { return kind.nSQLType == info.m_nSQLType; });
    if (pKind == std::end(DEFAULT_KINDS))
        return {DBVT_STRING, &CRecordset::ReadString};
    return {info.m_bUnsigned ? pKind->dwUnsigned : pKind->dwSigned, pKind->pfnRead};
}

// Integers are read as the driver's text, so that no width the driver reports cuts them: a
// value the column's kind holds takes that kind, any other (more digits, or what a typeless
// database stored in an integer column: 3.9, abc) stays the text it is. Every driver writes
// numbers, dates and times in ASCII whatever its character set, so their text is read narrow:
// a driver's wide conversion costs several times as much.
void CRecordset::ReadInteger(SQLUSMALLINT nColumn, DWORD dwKind, CDBVariant& varValue)
{
    LPCWSTR lpch = nullptr;
    int nLength = 0;
    if (!ReadNarrowValue(nColumn, lpch, nLength, varValue))
        return;
    long long nValue = 0;
    if (ParseInteger(lpch, nLength, nValue))
    {
        if (dwKind == DBVT_LONG && nValue >= LONG_MIN && nValue <= LONG_MAX)
        {
            varValue.SetLong(static_cast<long>(nValue));
            return;
        }
        if (dwKind == DBVT_SHORT && nValue >= SHRT_MIN && nValue <= SHRT_MAX)
        {
            varValue.SetShort(static_cast<short>(nValue));
            return;
        }
        if (dwKind == DBVT_UCHAR && nValue >= 0 && nValue <= UCHAR_MAX)
        {
            varValue.SetUChar(static_cast<unsigned char>(nValue));
            return;
        }
        if (dwKind == DBVT_BOOL && (nValue == 0 || nValue == 1))
        {
            varValue.SetBool(nValue == 1);
            return;
        }
    }
    // MariaDB's driver hands a BIT(1) as the bit's own byte.
    if (dwKind == DBVT_BOOL && nLength == 1 && (lpch[0] == 0 || lpch[0] == 1))
    {
        varValue.SetBool(lpch[0] == 1);
        return;
    }
    varValue.SetString().SetWide(lpch, nLength);
}

void CRecordset::ReadTimeOfDay(SQLUSMALLINT nColumn, DWORD, CDBVariant& varValue)
{
    ReadDateTime(nColumn, ParseTimeOfDay, varValue);
}

void CRecordset::ReadTimestamp(SQLUSMALLINT nColumn, DWORD, CDBVariant& varValue)
{
    ReadDateTime(nColumn, ParseTimestamp, varValue);
}

// Dates and times are read as the driver's text too: a driver's own conversion to a structure
// may fail on a valid value (a TIME beyond 24 hours) or hand back another date for one it
// cannot convert (infinity, a year beyond 9999). A date of any year stays DBVT_DATE and
// formats as invalid where the platform has no date for it; a duration, and text that is no
// date at all, stays the driver's text.
void CRecordset::ReadDateTime(SQLUSMALLINT nColumn, DateTimeParser pfnParse, CDBVariant& varValue)
{
    LPCWSTR lpch = nullptr;
    int nLength = 0;
    if (!ReadNarrowValue(nColumn, lpch, nLength, varValue))
        return;
    TIMESTAMP_STRUCT ts = {};
    if (pfnParse(lpch, nLength, ts))
        varValue.SetDate(ts);
    else
        varValue.SetString().SetWide(lpch, nLength);
}

void CRecordset::ReadAsciiText(SQLUSMALLINT nColumn, DWORD, CDBVariant& varValue)
{
    LPCWSTR lpch = nullptr;
    int nLength = 0;
    if (ReadNarrowValue(nColumn, lpch, nLength, varValue))
        varValue.SetString().SetWide(lpch, nLength);
}

void CRecordset::ReadString(SQLUSMALLINT nColumn, DWORD, CDBVariant& varValue)
{
    LPCWSTR lpch = nullptr;
    int nLength = 0;
    if (ReadText(nColumn, lpch, nLength))
        varValue.SetString().SetWide(lpch, nLength);
    else
        varValue.Clear();
}

void CRecordset::ReadWString(SQLUSMALLINT nColumn, CDBVariant& varValue)
{
    size_t nBytes = 0;
    if (!ReadPieces(nColumn, SQL_C_WCHAR, sizeof(WCHAR), nBytes))
    {
        varValue.Clear();
        return;
    }
    varValue.SetWString().assign(
        reinterpret_cast<const wchar_t*>(m_readBuffer.data()), nBytes / sizeof(WCHAR));
}

void CRecordset::ReadBinary(SQLUSMALLINT nColumn, CDBVariant& varValue)
{
    size_t nBytes = 0;
    if (!ReadPieces(nColumn, SQL_C_BINARY, 0, nBytes))
    {
        varValue.Clear();
        return;
    }
    varValue.SetBinary().assign(
        m_readBuffer.begin(), m_readBuffer.begin() + static_cast<std::ptrdiff_t>(nBytes));
}

void CRecordset::ReadFixedKind(SQLUSMALLINT nColumn, DWORD dwKind, CDBVariant& varValue)
{
    const CFixedKind* pKind = std::find_if(std::begin(FIXED_KINDS), std::end(FIXED_KINDS),
        [dwKind](const CFixedKind& kind) { return kind.dwKind == dwKind; });
    if (pKind == std::end(FIXED_KINDS))
        return;
    CFixedValue value = {};
    SQLLEN nIndicator = 0;
    RETCODE rc = SQLGetData(m_hstmt, nColumn, pKind->nCType, &value, sizeof value, &nIndicator);
    AfxCheckSQL(*this, rc);
    if (nIndicator == SQL_NULL_DATA)
        varValue.Clear();
    else
        pKind->pfnSet(value, varValue);
}

// The value in the kind asked for, converted by the driver.
void CRecordset::ReadKind(SQLUSMALLINT nColumn, DWORD dwKind, CDBVariant& varValue)
{
    switch (dwKind)
    {
    case DBVT_STRING: ReadString(nColumn, dwKind, varValue); return;
    case DBVT_WSTRING: ReadWString(nColumn, varValue); return;
    case DBVT_BINARY: ReadBinary(nColumn, varValue); return;
    default: ReadFixedKind(nColumn, dwKind, varValue); return;
    }
}

void CRecordset::ReadFieldValue(short nIndex, CDBVariant& varValue, short nFieldType)
{
    SQLUSMALLINT nColumn = static_cast<SQLUSMALLINT>(nIndex + 1);
    if (nFieldType == DEFAULT_FIELD_TYPE)
    {
        const CDefaultRead& read = m_defaultReads[static_cast<size_t>(nIndex)];
        (this->*read.pfnRead)(nColumn, read.dwKind, varValue);
        return;
    }
    DWORD dwKind = KindOfCType(nFieldType);
    if (dwKind == DBVT_NULL)
        AfxThrowDBException("HY003", "The field type asked for is not one the recordset can read.");
    ReadKind(nColumn, dwKind, varValue);
}
