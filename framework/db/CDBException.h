#pragma once

#include "framework/core/CException.h"
#include "framework/core/CString.h"

#include <windows.h>
#include <sql.h>

// A failure reported by the ODBC driver manager or a driver. The message is made of every
// diagnostic record the call left, each as the driver's text followed by its SQLSTATE, so that
// the user reads what the driver said.
class CDBException : public CException
{
    DECLARE_DYNAMIC(CDBException)

public:
    explicit CDBException(RETCODE nRetCode = SQL_ERROR) : m_nRetCode(nRetCode) {}
    CDBException(RETCODE nRetCode, const CString& strError, LPCSTR lpszSQLState = "");

    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    // Collects the diagnostic records of the handle; returns FALSE when it had none.
    BOOL BuildErrorString(SQLSMALLINT nHandleType, SQLHANDLE hHandle);

    RETCODE m_nRetCode;
    CString m_strError;             // all records, one line each
    CString m_strSQLState;          // SQLSTATE of the first record
    SQLINTEGER m_nNativeError = 0;  // native error code of the first record
};

// The one test of an ODBC return code: TRUE when the call did what it was asked (SQL_SUCCESS or
// SQL_SUCCESS_WITH_INFO). SQL_NO_DATA is no success; a caller for whom it is an answer tests for
// it first.
inline BOOL AfxSQLSucceeded(RETCODE nRetCode)
{
    return nRetCode == SQL_SUCCESS || nRetCode == SQL_SUCCESS_WITH_INFO;
}

// The one check of an ODBC call that must succeed: any other return code raises through the
// owner's (a connection's or a recordset's) ThrowDBException, given the statement the call ran
// on (null for the owner's own handle), which builds the exception from every diagnostic record
// the call left.
template <class TOwner> void AfxCheckSQL(TOwner& owner, RETCODE nRetCode, HSTMT hstmt = SQL_NULL_HSTMT)
{
    if (!AfxSQLSucceeded(nRetCode))
        owner.ThrowDBException(nRetCode, hstmt);
}

// The one builder of a CDBException. Its message is every diagnostic record of hHandle (of type
// nHandleType), or of the connection hdbc when that handle left none (or is null); when neither
// has any, lpszText with lpszSQLState, or without a text one that names the return code. A
// memory shortage while building it raises CMemoryException instead.
[[noreturn]] void AfxThrowDBException(RETCODE nRetCode, SQLSMALLINT nHandleType, SQLHANDLE hHandle,
    HDBC hdbc = SQL_NULL_HDBC, LPCSTR lpszText = nullptr, LPCSTR lpszSQLState = "");

// A failure the framework finds before any ODBC call could, told by its SQLSTATE as a driver
// would tell it: 08003 no connection, 07009 a column that is not there, HY003 a field type it
// cannot read, HY010 a recordset that is not open, 24000 no current row, HY024 a bad open type.
[[noreturn]] void AfxThrowDBException(LPCSTR lpszSQLState, LPCSTR lpszText);
