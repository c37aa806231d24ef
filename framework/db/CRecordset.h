#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"
#include "framework/db/CDBVariant.h"
#include "framework/db/CODBCFieldInfo.h"

#include <windows.h>
#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <string>
#include <vector>

class CDatabase;
class CFieldExchange;

// GetFieldValue's field type that lets the column's SQL type choose the kind of value.
const short DEFAULT_FIELD_TYPE = 0;
// Open type that lets the recordset choose (a snapshot).
const UINT AFX_DB_USE_DEFAULT_TYPE = static_cast<UINT>(-1);

// A forward-reading cursor over the result of one SQL text on a CDatabase. Fields are read by
// index (GetFieldValue) or, in a derived class, bound to members through DoFieldExchange.
//
// The open types ask the driver for these cursors: dynaset a keyset-driven one, snapshot a
// static one, forwardOnly a forward-only one, dynamic a dynamic one, all read-only. A driver
// that cannot give the one asked for substitutes its own (SQLSTATE 01S02) and the recordset
// takes it: rows are still read front to back with MoveNext, which every cursor type gives.
class CRecordset : public CObject
{
    DECLARE_DYNAMIC(CRecordset)

public:
    enum OpenType
    {
        dynaset = 0,
        snapshot = 1,
        forwardOnly = 2,
        dynamic = 3
    };
    enum OpenOptions
    {
        none = 0x0,
        noDirtyFieldCheck = 0x20
    };

    explicit CRecordset(CDatabase* pDatabase = nullptr);
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;
    ~CRecordset() override;

    // Runs lpszSQL (or GetDefaultSQL()) and stands on the first row, or at the end when there
    // is none. Raises CDBException or CMemoryException; FALSE when no statement could be had.
    virtual BOOL Open(
        UINT nOpenType = AFX_DB_USE_DEFAULT_TYPE, LPCSTR lpszSQL = nullptr, DWORD dwOptions = none);
    virtual void Close();
    BOOL IsOpen() const { return m_hstmt != SQL_NULL_HSTMT; }
    BOOL IsEOF() const { return m_bEOF; }
    BOOL IsBOF() const { return m_bBOF; }

    void MoveNext() { Move(1, SQL_FETCH_NEXT); }
    virtual void Move(long nRows, WORD wFetchType = SQL_FETCH_RELATIVE);

    short GetODBCFieldCount() const { return static_cast<short>(m_fieldInfo.size()); }
    const CODBCFieldInfo& GetODBCFieldInfo(short nIndex) const;

    // Reads column nIndex (from 0) of the current row. SQL NULL gives DBVT_NULL. nFieldType is
    // DEFAULT_FIELD_TYPE or an SQL_C_ type naming the kind wanted.
    void GetFieldValue(short nIndex, CDBVariant& varValue, short nFieldType = DEFAULT_FIELD_TYPE);
    // Reads column nIndex as text; SQL NULL gives an empty text.
    void GetFieldValue(short nIndex, CString& strValue);

    virtual CString GetDefaultConnect() { return "ODBC;"; }
    virtual CString GetDefaultSQL() { return ""; }
    virtual void DoFieldExchange(CFieldExchange* pFX) {}
    // Whether the call that makes the result did so: a success by AfxSQLSucceeded. A recordset
    // for which another code is an answer too (SQL_NO_DATA, say) overrides it.
    virtual BOOL Check(RETCODE nRetCode) const;
    virtual void ThrowDBException(RETCODE nRetCode, HSTMT hstmt = SQL_NULL_HSTMT);

    // The steps of Open, for recordsets that produce their result another way.
    void SetState(int nOpenType, LPCSTR lpszSQL, DWORD dwOptions);
    BOOL AllocHstmt();
    virtual void OnSetOptions(HSTMT hstmt);
    void AllocStatusArrays();
    void AllocAndCacheFieldInfo();
    void AllocRowset();

    // Used by RFX_Text: nColumn counts the output columns from 1.
    void BindTextColumn(int nColumn, int nMaxLength);
    void FixupTextColumn(int nColumn, CString& value);

    HSTMT m_hstmt = SQL_NULL_HSTMT;
    UINT m_nFields = 0;  // output columns bound by DoFieldExchange
    BOOL m_bEOF = TRUE;
    BOOL m_bBOF = TRUE;
    CDatabase* m_pDatabase;

protected:
    // Open around the call that makes the result (fnExecute, on m_hstmt): the state, a
    // statement and its options before it; the columns, the bound fields and the first row
    // after it. Whatever fails closes the recordset and reaches the caller, a memory shortage
    // as CMemoryException; FALSE when no statement could be had.
    BOOL OpenResult(
        int nOpenType, LPCSTR lpszSQL, DWORD dwOptions, const std::function<RETCODE()>& fnExecute);

    UINT m_nOpenType = snapshot;
    DWORD m_dwOptions = none;
    CString m_strSQL;

private:
    // Reads column nColumn of the current row into varValue as a value of kind dwKind; SQL NULL
    // leaves it DBVT_NULL.
    using FieldReader = void (CRecordset::*)(SQLUSMALLINT nColumn, DWORD dwKind, CDBVariant& varValue);
    // How GetFieldValue reads a column for DEFAULT_FIELD_TYPE, chosen from its SQL type.
    struct CDefaultRead
    {
        DWORD dwKind;
        FieldReader pfnRead;
    };
    using DateTimeParser = BOOL (*)(LPCWSTR lpch, int nLength, TIMESTAMP_STRUCT& ts);

    static CDefaultRead DefaultRead(const CODBCFieldInfo& info);
    void CheckCurrentField(short nIndex) const;
    void ReadFieldValue(short nIndex, CDBVariant& varValue, short nFieldType);
    BOOL ReadPieces(SQLUSMALLINT nColumn, SQLSMALLINT nCType, size_t nTerminator, size_t& nBytes);
    BOOL ReadText(SQLUSMALLINT nColumn, LPCWSTR& lpch, int& nLength);
    BOOL ReadNarrow(SQLUSMALLINT nColumn, LPCWSTR& lpch, int& nLength);
    BOOL ReadNarrowValue(SQLUSMALLINT nColumn, LPCWSTR& lpch, int& nLength, CDBVariant& varValue);
    void ReadInteger(SQLUSMALLINT nColumn, DWORD dwKind, CDBVariant& varValue);
    void ReadTimeOfDay(SQLUSMALLINT nColumn, DWORD dwKind, CDBVariant& varValue);
    void ReadTimestamp(SQLUSMALLINT nColumn, DWORD dwKind, CDBVariant& varValue);
    void ReadDateTime(SQLUSMALLINT nColumn, DateTimeParser pfnParse, CDBVariant& varValue);
    void ReadAsciiText(SQLUSMALLINT nColumn, DWORD dwKind, CDBVariant& varValue);
    void ReadString(SQLUSMALLINT nColumn, DWORD dwKind, CDBVariant& varValue);
    void ReadKind(SQLUSMALLINT nColumn, DWORD dwKind, CDBVariant& varValue);
    void ReadWString(SQLUSMALLINT nColumn, CDBVariant& varValue);
    void ReadBinary(SQLUSMALLINT nColumn, CDBVariant& varValue);
    void ReadFixedKind(SQLUSMALLINT nColumn, DWORD dwKind, CDBVariant& varValue);
    void FreeStatement();

    std::vector<CODBCFieldInfo> m_fieldInfo;
    std::vector<CDefaultRead> m_defaultReads;  // one for each column of m_fieldInfo
    std::vector<SQLUSMALLINT> m_rowStatus;
    std::vector<int> m_boundLengths;  // the most characters each output column keeps
    std::vector<char> m_readBuffer;   // one buffer for every text and binary read
    std::wstring m_wideText;          // narrow text, widened
    // Text is read narrow: the driver refused wide data on this result, or its narrow text is
    // UTF-8 that holds every character and costs far less to read.
    BOOL m_bNarrowText = FALSE;
    UINT m_nNarrowCodePage = 0;  // of the connection's narrow text; 0 when not known
};
