/*
 * Turns a failed ODBC call into a thrown CDBException pointer. The longer AfxThrowDBException asks
 * the failing handle for records, then the connection, then falls back on the caller's text, and
 * last on a message naming the return code. BuildErrorString does the reading and fills the public
 * members, from which GetErrorMessage later copies the text out.
 */
#include "framework/db/CDBException.h"

#include "framework/core/CMemoryException.h"

#include <sqlext.h>

#include <cwchar>
#include <memory>

IMPLEMENT_DYNAMIC(CDBException, CException)

static CString FromWide(const SQLWCHAR* psz)
{
    // Measured up to the NUL, because the length a driver reports for a record is the full one
    // even when the text was cut to fit the buffer.
    LPCWSTR lpsz = reinterpret_cast<LPCWSTR>(psz);
    return CString(lpsz, static_cast<int>(std::wcslen(lpsz)));
}

CDBException::CDBException(RETCODE nRetCode, const CString& strError, LPCSTR lpszSQLState)
    : m_nRetCode(nRetCode), m_strError(strError), m_strSQLState(lpszSQLState)
{
}

BOOL CDBException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return CopyMessage(m_strError, lpszError, nMaxError);
}

BOOL CDBException::BuildErrorString(SQLSMALLINT nHandleType, SQLHANDLE hHandle)
{
    if (hHandle == SQL_NULL_HANDLE)
        return FALSE;
    BOOL bFound = FALSE;
    // ODBC numbers records from 1, and the first call that does not succeed ends the walk.
    for (SQLSMALLINT nRecord = 1;; ++nRecord)
    {
        // Wide, so that a message quoting a name or a value reads as the driver meant it.
        SQLWCHAR szState[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER nNative = 0;
        SQLWCHAR szText[SQL_MAX_MESSAGE_LENGTH] = {};
        SQLSMALLINT nTextLength = 0;
        SQLRETURN rc = SQLGetDiagRecW(
            nHandleType, hHandle, nRecord, szState, &nNative, szText, SQL_MAX_MESSAGE_LENGTH, &nTextLength);
        if (!AfxSQLSucceeded(rc))
            break;
        CString strState = FromWide(szState);
        // With records 08001 and 01000 the message gets two lines, while m_strSQLState stays
        // 08001.
        if (!bFound)
        {
            m_strSQLState = strState;
            m_nNativeError = nNative;
        }
        else
        {
            m_strError += "\n";
        }
        m_strError += FromWide(szText);
        m_strError += " (SQLSTATE ";
        m_strError += strState;
        m_strError += ")";
        bFound = TRUE;
    }
    return bFound;
}

static CString MessageForReturnCode(RETCODE nRetCode)
{
    CString str;
    if (nRetCode == SQL_INVALID_HANDLE)
        str = "The ODBC call was given an invalid handle.";
    else
        str.Format("The ODBC call failed (return code %d) and the driver gave no reason.", nRetCode);
    return str;
}

void AfxThrowDBException(RETCODE nRetCode, SQLSMALLINT nHandleType, SQLHANDLE hHandle, HDBC hdbc,
    LPCSTR lpszText, LPCSTR lpszSQLState)
{
    throw AfxCallMemoryGuarded([&] {
        // Owned here until release(), so a throw while the strings are built frees it.
        std::unique_ptr<CDBException> pException(new CDBException(nRetCode));
        if (pException->BuildErrorString(nHandleType, hHandle))
            return pException.release();
        // A handle without records left m_strError untouched, so the connection's text starts
        // clean.
        if (hdbc != hHandle && pException->BuildErrorString(SQL_HANDLE_DBC, hdbc))
            return pException.release();
        if (lpszText == nullptr)
        {
            pException->m_strError = MessageForReturnCode(nRetCode);
            return pException.release();
        }
        pException->m_strError = lpszText;
        pException->m_strSQLState = lpszSQLState;
        return pException.release();
    });
}

void AfxThrowDBException(LPCSTR lpszSQLState, LPCSTR lpszText)
{
    // Both handles are null and therefore equal, so no diagnostics are read and lpszText is used.
    AfxThrowDBException(SQL_ERROR, SQL_HANDLE_STMT, SQL_NULL_HANDLE, SQL_NULL_HDBC, lpszText, lpszSQLState);
}
