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
    CString m_strError;        // all records, one line each
    CString m_strSQLState;     // SQLSTATE of the first record
    SQLINTEGER m_nNativeError = 0;  // native error code of the first record
};

// Raises a CDBException for nRetCode with the diagnostics of hstmt, or of the connection when
// the statement has none (or is null). A memory shortage while building it raises
// CMemoryException instead.
[[noreturn]] void AfxThrowDBException(RETCODE nRetCode, CDatabase* pdb, HSTMT hstmt);
