#pragma once

#include "framework/core/CException.h"
#include "framework/core/CString.h"

#include <windows.h>
#include <sql.h>

class CDatabase;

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
// owner's (a connection's or a recordset's) ThrowDBException, which builds the exception from
// every diagnostic record the call left.
template <class TOwner> void AfxCheckSQL(TOwner& owner, RETCODE nRetCode)
{
    if (!AfxSQLSucceeded(nRetCode))
        owner.ThrowDBException(nRetCode);
}

// Raises a CDBException for nRetCode with the diagnostics of hstmt, or of the connection when
// the statement has none (or is null). A memory shortage while building it raises
// CMemoryException instead.
[[noreturn]] void AfxThrowDBException(RETCODE nRetCode, CDatabase* pdb, HSTMT hstmt);
