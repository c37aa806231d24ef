#include "framework/db/CRecordset.h"

#include "framework/core/CMemoryException.h"
#include "framework/db/CDBException.h"
#include "framework/db/CDatabase.h"
#include "framework/db/CFieldExchange.h"

#include <cstring>
#include <new>

IMPLEMENT_DYNAMIC(CRecordset, CObject)

namespace {

const size_t FIRST_READ_SIZE = 4096;

// The kind of value GetFieldValue gives a column when asked for DEFAULT_FIELD_TYPE. Integers
// go to the smallest kind that holds every value of the column; what would overflow a 32-bit
// kind (BIGINT, unsigned INTEGER) and exact numbers (DECIMAL, NUMERIC) travel as text, so no
// digit is lost. DATE and TIME become DBVT_DATE too: a date at midnight, and a time of day on
// 1899-12-30, the zero of the OLE date, so that both format as what they are.
struct CDefaultKind
{
    SWORD nSQLType;
    DWORD dwSigned;
    DWORD dwUnsigned;
};

const CDefaultKind DEFAULT_KINDS[] = {
    {SQL_BIT, DBVT_BOOL, DBVT_BOOL},
    {SQL_TINYINT, DBVT_SHORT, DBVT_UCHAR},  // MariaDB's TINYINT is signed, SQL Server's is not
    {SQL_SMALLINT, DBVT_SHORT, DBVT_LONG},
    {SQL_INTEGER, DBVT_LONG, DBVT_STRING},
    {SQL_BIGINT, DBVT_STRING, DBVT_STRING},
    {SQL_DECIMAL, DBVT_STRING, DBVT_STRING},
    {SQL_NUMERIC, DBVT_STRING, DBVT_STRING},
    {SQL_REAL, DBVT_SINGLE, DBVT_SINGLE},
    {SQL_FLOAT, DBVT_DOUBLE, DBVT_DOUBLE},
    {SQL_DOUBLE, DBVT_DOUBLE, DBVT_DOUBLE},
    {SQL_TYPE_DATE, DBVT_DATE, DBVT_DATE},
    {SQL_TYPE_TIME, DBVT_DATE, DBVT_DATE},
    {SQL_TYPE_TIMESTAMP, DBVT_DATE, DBVT_DATE},
    {SQL_DATE, DBVT_DATE, DBVT_DATE},
    {SQL_TIME, DBVT_DATE, DBVT_DATE},
    {SQL_TIMESTAMP, DBVT_DATE, DBVT_DATE},
    {SQL_CHAR, DBVT_STRING, DBVT_STRING},
    {SQL_VARCHAR, DBVT_STRING, DBVT_STRING},
    {SQL_LONGVARCHAR, DBVT_STRING, DBVT_STRING},
    {SQL_WCHAR, DBVT_WSTRING, DBVT_WSTRING},
    {SQL_WVARCHAR, DBVT_WSTRING, DBVT_WSTRING},
    {SQL_WLONGVARCHAR, DBVT_WSTRING, DBVT_WSTRING},
    {SQL_BINARY, DBVT_BINARY, DBVT_BINARY},
    {SQL_VARBINARY, DBVT_BINARY, DBVT_BINARY},
    {SQL_LONGVARBINARY, DBVT_BINARY, DBVT_BINARY},
};

// Any other type (GUIDs, intervals, a driver's own types) is read as the driver's text.
DWORD DefaultKind(const CODBCFieldInfo& info)
{
    for (const CDefaultKind& kind : DEFAULT_KINDS) {
        if (kind.nSQLType == info.m_nSQLType)
            return info.m_bUnsigned ? kind.dwUnsigned : kind.dwSigned;
    }
    return DBVT_STRING;
}

// The kind named by an explicit SQL_C_ field type; DBVT_NULL when there is none.
DWORD KindOfCType(short nFieldType)
{
    switch (nFieldType) {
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

[[noreturn]] void ThrowUsage(LPCSTR lpszText)
{
    throw new CDBException(SQL_ERROR, lpszText, "HY000");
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
    Close();
    try {
        SetState(static_cast<int>(nOpenType), lpszSQL, dwOptions);
        if (!AllocHstmt())
            return FALSE;
        OnSetOptions(m_hstmt);
        AllocStatusArrays();
        RETCODE rc = SQLExecDirect(m_hstmt, reinterpret_cast<SQLCHAR*>(const_cast<LPSTR>(m_strSQL.GetString())),
                                   SQL_NTS);
        if (!Check(rc))
            ThrowDBException(rc);
        AllocAndCacheFieldInfo();
        AllocRowset();
        MoveNext();
        m_bBOF = m_bEOF;
    } catch (const std::bad_alloc&) {
        Close();
        AfxThrowMemoryException();
    } catch (...) {
        Close();
        throw;
    }
    return TRUE;
}

void CRecordset::SetState(int nOpenType, LPCSTR lpszSQL, DWORD dwOptions)
{
    if (nOpenType == static_cast<int>(AFX_DB_USE_DEFAULT_TYPE))
        nOpenType = snapshot;
    if (nOpenType < dynaset || nOpenType > dynamic) {
        CString str;
        str.Format("The recordset type %d is not one of dynaset (0), snapshot (1), forward only (2) "
                   "or dynamic (3).", nOpenType);
        ThrowUsage(str);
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
    if (!m_pDatabase->IsOpen()) {
        CString strConnect = GetDefaultConnect();
        if (strConnect.Left(5).CompareNoCase("ODBC;") == 0)
            strConnect = strConnect.Mid(5);
        m_pDatabase->OpenEx(strConnect, 0);
        if (!m_pDatabase->IsOpen())
            return FALSE;
    }
    HSTMT hstmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_pDatabase->m_hdbc, &hstmt)))
        return FALSE;
    m_hstmt = hstmt;
    try {
        m_pDatabase->AddRecordset(this);
    } catch (...) {
        FreeStatement();
        throw;
    }
    return TRUE;
}

void CRecordset::OnSetOptions(HSTMT hstmt)
{
    static const SQLULEN CURSOR_TYPES[] = {SQL_CURSOR_KEYSET_DRIVEN, SQL_CURSOR_STATIC,
                                           SQL_CURSOR_FORWARD_ONLY, SQL_CURSOR_DYNAMIC};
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
    if (!Check(rc))
        ThrowDBException(rc);
    m_fieldInfo.assign(static_cast<size_t>(nColumns), CODBCFieldInfo());
    for (SQLSMALLINT n = 1; n <= nColumns; ++n) {
        CODBCFieldInfo& info = m_fieldInfo[static_cast<size_t>(n - 1)];
        SQLCHAR szName[256] = {};
        SQLSMALLINT nNameLength = 0;
        rc = SQLDescribeCol(m_hstmt, n, szName, sizeof szName, &nNameLength, &info.m_nSQLType,
                            &info.m_nPrecision, &info.m_nScale, &info.m_nNullability);
        if (!Check(rc))
            ThrowDBException(rc);
        info.m_strName = reinterpret_cast<LPCSTR>(szName);
        SQLLEN nUnsigned = SQL_FALSE;
        if (SQL_SUCCEEDED(SQLColAttribute(m_hstmt, n, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &nUnsigned)))
            info.m_bUnsigned = nUnsigned == SQL_TRUE;
        info.m_dwDefaultKind = DefaultKind(info);
    }
}

void CRecordset::AllocRowset()
{
    m_bEOF = FALSE;
    m_bBOF = FALSE;
    if (m_nFields == 0)
        return;
    if (m_nFields > m_fieldInfo.size())
        ThrowUsage("The result has fewer columns than the recordset binds.");
    m_boundText.assign(m_nFields, CBoundText());
    CFieldExchange fx(CFieldExchange::BindFieldToColumn, this);
    DoFieldExchange(&fx);
}

void CRecordset::BindTextColumn(int nColumn, int nMaxLength)
{
    CBoundText& bound = m_boundText.at(static_cast<size_t>(nColumn - 1));
    bound.buffer.assign(static_cast<size_t>(nMaxLength) + 1, '\0');
    RETCODE rc = SQLBindCol(m_hstmt, static_cast<SQLUSMALLINT>(nColumn), SQL_C_CHAR, bound.buffer.data(),
                            static_cast<SQLLEN>(bound.buffer.size()), &bound.nIndicator);
    if (!Check(rc))
        ThrowDBException(rc);
}

void CRecordset::FixupTextColumn(int nColumn, CString& value)
{
    const CBoundText& bound = m_boundText.at(static_cast<size_t>(nColumn - 1));
    if (bound.nIndicator == SQL_NULL_DATA)
        value.Empty();
    else  // a value longer than the buffer arrives cut, NUL-terminated
        value = CString(bound.buffer.data(), static_cast<int>(std::strlen(bound.buffer.data())));
}

void CRecordset::Move(long nRows, WORD wFetchType)
{
    if (!IsOpen())
        ThrowUsage("The recordset is not open.");
    if (m_bEOF && wFetchType == SQL_FETCH_NEXT)
        ThrowUsage("The recordset is already past its last row.");
    RETCODE rc = wFetchType == SQL_FETCH_NEXT ? SQLFetch(m_hstmt)
                                               : SQLFetchScroll(m_hstmt, static_cast<SQLSMALLINT>(wFetchType), nRows);
    if (rc == SQL_NO_DATA) {
        m_bEOF = TRUE;
        return;
    }
    if (!Check(rc))
        ThrowDBException(rc);
    m_bEOF = FALSE;
    m_bBOF = FALSE;
    if (m_nFields > 0) {
        CFieldExchange fx(CFieldExchange::Fixup, this);
        DoFieldExchange(&fx);
    }
}

void CRecordset::Close()
{
    FreeStatement();
    m_fieldInfo.clear();
    m_boundText.clear();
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
    return nRetCode == SQL_SUCCESS || nRetCode == SQL_SUCCESS_WITH_INFO;
}

void CRecordset::ThrowDBException(RETCODE nRetCode, HSTMT hstmt)
{
    AfxThrowDBException(nRetCode, m_pDatabase, hstmt != SQL_NULL_HSTMT ? hstmt : m_hstmt);
}

const CODBCFieldInfo& CRecordset::GetODBCFieldInfo(short nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_fieldInfo.size())
        ThrowUsage("The column index is outside the result's columns.");
    return m_fieldInfo[static_cast<size_t>(nIndex)];
}

void CRecordset::CheckCurrentField(short nIndex) const
{
    if (!IsOpen())
        ThrowUsage("The recordset is not open.");
    GetODBCFieldInfo(nIndex);
    if (m_bEOF)
        ThrowUsage("The recordset has no current row.");
}

void CRecordset::GetFieldValue(short nIndex, CDBVariant& varValue, short nFieldType)
{
    CheckCurrentField(nIndex);
    try {
        ReadFieldValue(nIndex, varValue, nFieldType);
    } catch (const std::bad_alloc&) {
        varValue.Clear();
        AfxThrowMemoryException();
    }
}

void CRecordset::GetFieldValue(short nIndex, CString& strValue)
{
    CheckCurrentField(nIndex);
    try {
        size_t nBytes = 0;
        if (!ReadPieces(static_cast<SQLUSMALLINT>(nIndex + 1), SQL_C_CHAR, 1, nBytes)) {
            strValue.Empty();
            return;
        }
        std::memcpy(strValue.GetBufferSetLength(static_cast<int>(nBytes)), m_readBuffer.data(), nBytes);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

void CRecordset::ReadFixed(SQLUSMALLINT nColumn, SQLSMALLINT nCType, void* pValue, SQLLEN nSize,
                           SQLLEN& nIndicator)
{
    RETCODE rc = SQLGetData(m_hstmt, nColumn, nCType, pValue, nSize, &nIndicator);
    if (!Check(rc))
        ThrowDBException(rc);
}

// Reads the whole value of a text or binary column into m_readBuffer, growing it as long as
// the driver reports more data. nTerminator is the size of the NUL the driver appends to each
// piece (0 for binary). FALSE for SQL NULL; nBytes receives the value's length in bytes.
BOOL CRecordset::ReadPieces(SQLUSMALLINT nColumn, SQLSMALLINT nCType, size_t nTerminator, size_t& nBytes)
{
    if (m_readBuffer.size() < FIRST_READ_SIZE)
        m_readBuffer.resize(FIRST_READ_SIZE);
    nBytes = 0;
    for (;;) {
        size_t nRoom = m_readBuffer.size() - nBytes;
        // A wide piece holds whole characters: with an odd room the driver leaves the last
        // byte unwritten, and counting it would shift every character after it.
        nRoom -= nTerminator > 1 ? nRoom % nTerminator : 0;
        SQLLEN nIndicator = 0;
        RETCODE rc = SQLGetData(m_hstmt, nColumn, nCType, m_readBuffer.data() + nBytes,
                                static_cast<SQLLEN>(nRoom), &nIndicator);
        if (rc == SQL_NO_DATA)
            return TRUE;  // every piece has been read
        if (!Check(rc))
            ThrowDBException(rc);
        if (nIndicator == SQL_NULL_DATA)
            return FALSE;
        size_t nPiece = nRoom - nTerminator;
        BOOL bMore = nIndicator == SQL_NO_TOTAL || static_cast<size_t>(nIndicator) > nPiece;
        if (!bMore) {
            nBytes += static_cast<size_t>(nIndicator);
            return TRUE;
        }
        nBytes += nPiece;
        size_t nNeeded = nIndicator == SQL_NO_TOTAL ? m_readBuffer.size() * 2
                                                    : nBytes + (static_cast<size_t>(nIndicator) - nPiece) + nTerminator;
        m_readBuffer.resize(nNeeded);
    }
}

void CRecordset::ReadFieldValue(short nIndex, CDBVariant& varValue, short nFieldType)
{
    const CODBCFieldInfo& info = m_fieldInfo[static_cast<size_t>(nIndex)];
    DWORD dwKind = nFieldType == DEFAULT_FIELD_TYPE ? info.m_dwDefaultKind : KindOfCType(nFieldType);
    if (dwKind == DBVT_NULL)
        ThrowUsage("The field type asked for is not one the recordset can read.");
    SQLUSMALLINT nColumn = static_cast<SQLUSMALLINT>(nIndex + 1);
    SQLLEN nIndicator = 0;
    size_t nBytes = 0;
    switch (dwKind) {
    case DBVT_BOOL: {
        unsigned char ch = 0;
        ReadFixed(nColumn, SQL_C_BIT, &ch, sizeof ch, nIndicator);
        varValue.SetBool(ch != 0);
        break;
    }
    case DBVT_UCHAR: {
        unsigned char ch = 0;
        ReadFixed(nColumn, SQL_C_UTINYINT, &ch, sizeof ch, nIndicator);
        varValue.SetUChar(ch);
        break;
    }
    case DBVT_SHORT: {
        short i = 0;
        ReadFixed(nColumn, SQL_C_SSHORT, &i, sizeof i, nIndicator);
        varValue.SetShort(i);
        break;
    }
    case DBVT_LONG: {
        SQLINTEGER l = 0;
        ReadFixed(nColumn, SQL_C_SLONG, &l, sizeof l, nIndicator);
        varValue.SetLong(l);
        break;
    }
    case DBVT_SINGLE: {
        float f = 0;
        ReadFixed(nColumn, SQL_C_FLOAT, &f, sizeof f, nIndicator);
        varValue.SetSingle(f);
        break;
    }
    case DBVT_DOUBLE: {
        double d = 0;
        ReadFixed(nColumn, SQL_C_DOUBLE, &d, sizeof d, nIndicator);
        varValue.SetDouble(d);
        break;
    }
    case DBVT_DATE: {
        TIMESTAMP_STRUCT ts = {};
        if (nFieldType == DEFAULT_FIELD_TYPE && (info.m_nSQLType == SQL_TYPE_DATE || info.m_nSQLType == SQL_DATE)) {
            DATE_STRUCT d = {};
            ReadFixed(nColumn, SQL_C_TYPE_DATE, &d, sizeof d, nIndicator);
            ts.year = d.year;
            ts.month = d.month;
            ts.day = d.day;
        } else if (nFieldType == DEFAULT_FIELD_TYPE && (info.m_nSQLType == SQL_TYPE_TIME || info.m_nSQLType == SQL_TIME)) {
            TIME_STRUCT t = {};
            ReadFixed(nColumn, SQL_C_TYPE_TIME, &t, sizeof t, nIndicator);
            ts.year = 1899;
            ts.month = 12;
            ts.day = 30;
            ts.hour = t.hour;
            ts.minute = t.minute;
            ts.second = t.second;
        } else {
            ReadFixed(nColumn, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, nIndicator);
        }
        varValue.SetDate(ts);
        break;
    }
    case DBVT_STRING: {
        if (!ReadPieces(nColumn, SQL_C_CHAR, 1, nBytes)) {
            nIndicator = SQL_NULL_DATA;
            break;
        }
        CString& str = varValue.SetString();
        std::memcpy(str.GetBufferSetLength(static_cast<int>(nBytes)), m_readBuffer.data(), nBytes);
        break;
    }
    case DBVT_WSTRING: {
        if (!ReadPieces(nColumn, SQL_C_WCHAR, sizeof(WCHAR), nBytes)) {
            nIndicator = SQL_NULL_DATA;
            break;
        }
        std::wstring& str = varValue.SetWString();
        str.assign(reinterpret_cast<const wchar_t*>(m_readBuffer.data()), nBytes / sizeof(WCHAR));
        break;
    }
    case DBVT_BINARY: {
        if (!ReadPieces(nColumn, SQL_C_BINARY, 0, nBytes)) {
            nIndicator = SQL_NULL_DATA;
            break;
        }
        std::vector<BYTE>& bytes = varValue.SetBinary();
        bytes.assign(m_readBuffer.begin(), m_readBuffer.begin() + static_cast<std::ptrdiff_t>(nBytes));
        break;
    }
    default:
        break;
    }
    if (nIndicator == SQL_NULL_DATA)
        varValue.Clear();
}
