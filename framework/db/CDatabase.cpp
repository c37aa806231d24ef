#include "framework/db/CDatabase.h"

#include "framework/core/CMemoryException.h"
#include "framework/db/CDBException.h"
#include "framework/db/CRecordset.h"

#include <algorithm>
#include <new>

IMPLEMENT_DYNAMIC(CDatabase, CObject)

namespace {

const int CONNECT_OUT_SIZE = 1024;

// Frees a statement handle on every way out of ExecuteSQL.
class CStatementHandle
{
public:
    explicit CStatementHandle(HSTMT& hstmt) : m_hstmt(hstmt) {}
    ~CStatementHandle()
    {
        if (m_hstmt != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = SQL_NULL_HSTMT;
    }

private:
    HSTMT& m_hstmt;
};

}  // namespace

CDatabase::~CDatabase()
{
    Close();
}

// One ODBC 3 environment serves every connection of the process for its whole run.
HENV CDatabase::GetEnvironment()
{
    static HENV s_henv = SQL_NULL_HENV;
    if (s_henv != SQL_NULL_HENV)
        return s_henv;
    HENV henv = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &henv)))
        throw new CDBException(SQL_ERROR, "The ODBC driver manager could not be initialised.");
    SQLSetEnvAttr(henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    s_henv = henv;
    return s_henv;
}

BOOL CDatabase::OpenEx(LPCSTR lpszConnectString, DWORD dwOptions)
{
    Close();
    HENV henv = GetEnvironment();
    HDBC hdbc = SQL_NULL_HDBC;
    RETCODE rc = SQLAllocHandle(SQL_HANDLE_DBC, henv, &hdbc);
    if (!SQL_SUCCEEDED(rc)) {
        CDBException* pException = new CDBException(rc);
        if (!pException->BuildErrorString(SQL_HANDLE_ENV, henv))
            pException->m_strError = "The ODBC driver manager could not make a connection handle.";
        throw pException;
    }
    m_hdbc = hdbc;

    BOOL bPrompt = (dwOptions & noOdbcDialog) == 0;
    HWND hwnd = bPrompt ? GetActiveWindow() : nullptr;
    if (bPrompt && hwnd == nullptr)
        hwnd = GetDesktopWindow();
    SQLUSMALLINT nCompletion = !bPrompt ? SQL_DRIVER_NOPROMPT
                               : (dwOptions & forceOdbcDialog) ? SQL_DRIVER_PROMPT
                                                               : SQL_DRIVER_COMPLETE;
    // The completed connection string may carry a password: it is not kept.
    SQLCHAR szOut[CONNECT_OUT_SIZE];
    SQLSMALLINT nOutLength = 0;
    LPCSTR lpszIn = lpszConnectString != nullptr ? lpszConnectString : "";
    rc = SQLDriverConnect(m_hdbc, hwnd, reinterpret_cast<SQLCHAR*>(const_cast<LPSTR>(lpszIn)), SQL_NTS,
                          szOut, sizeof szOut, &nOutLength, nCompletion);
    if (rc == SQL_NO_DATA) {
        Close();
        return FALSE;
    }
    if (!SQL_SUCCEEDED(rc)) {
        try {
            ThrowDBException(rc);
        } catch (...) {
            Close();
            throw;
        }
    }
    ReadConnectionInfo();
    return TRUE;
}

void CDatabase::ReadConnectionInfo()
{
    SQLUSMALLINT nTxn = SQL_TC_NONE;
    if (!SQL_SUCCEEDED(SQLGetInfo(m_hdbc, SQL_TXN_CAPABLE, &nTxn, sizeof nTxn, nullptr)))
        nTxn = SQL_TC_NONE;
    m_bTransactions = nTxn != SQL_TC_NONE;
}

void CDatabase::Close()
{
    // Copy first: closing a recordset removes it from the list.
    std::vector<CRecordset*> recordsets;
    recordsets.swap(m_recordsets);
    for (CRecordset* pSet : recordsets)
        pSet->Close();
    if (m_hdbc == SQL_NULL_HDBC)
        return;
    if (m_bInTransaction)
        SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
    SQLDisconnect(m_hdbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    m_hdbc = SQL_NULL_HDBC;
    m_bTransactions = FALSE;
    m_bInTransaction = FALSE;
}

BOOL CDatabase::BeginTrans()
{
    if (!IsOpen() || !m_bTransactions || m_bInTransaction)
        return FALSE;
    RETCODE rc = SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT,
                                   reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
    m_bInTransaction = SQL_SUCCEEDED(rc);
    return m_bInTransaction;
}

BOOL CDatabase::CommitTrans()
{
    if (!m_bInTransaction)
        return FALSE;
    RETCODE rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_COMMIT);
    if (!SQL_SUCCEEDED(rc))
        ThrowDBException(rc);  // still in the transaction: the caller rolls it back
    m_bInTransaction = FALSE;
    SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                      SQL_IS_UINTEGER);
    return TRUE;
}

BOOL CDatabase::Rollback()
{
    if (!m_bInTransaction || !IsOpen())
        return FALSE;
    RETCODE rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
    m_bInTransaction = FALSE;
    SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                      SQL_IS_UINTEGER);
    return SQL_SUCCEEDED(rc);
}

void CDatabase::ThrowConnectionLost()
{
    CDBException* pException = nullptr;
    try {
        pException = new CDBException(SQL_ERROR);
        if (!pException->BuildErrorString(SQL_HANDLE_DBC, m_hdbc)) {
            pException->m_strError = "The connection to the data source was lost (SQLSTATE 08S01)";
            pException->m_strSQLState = "08S01";
        }
    } catch (const std::bad_alloc&) {
        delete pException;
        Close();
        AfxThrowMemoryException();
    }
    Close();
    throw pException;
}

void CDatabase::VerifyConnect()
{
    if (!IsOpen())
        throw new CDBException(SQL_ERROR, "There is no connection to the data source.", "08003");
    SQLUINTEGER nDead = SQL_CD_FALSE;
    RETCODE rc = SQLGetConnectAttr(m_hdbc, SQL_ATTR_CONNECTION_DEAD, &nDead, SQL_IS_UINTEGER, nullptr);
    // A driver that cannot tell is taken at its word that the connection lives.
    if (SQL_SUCCEEDED(rc) && nDead == SQL_CD_TRUE)
        ThrowConnectionLost();
}

void CDatabase::ThrowDBException(RETCODE nRetCode)
{
    AfxThrowDBException(nRetCode, this, m_hstmt);
}

void CDatabase::ExecuteSQL(LPCSTR lpszSQL)
{
    if (!IsOpen())
        throw new CDBException(SQL_ERROR, "There is no connection to the data source.", "08003");
    RETCODE rc = SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &m_hstmt);
    if (!SQL_SUCCEEDED(rc)) {
        m_hstmt = SQL_NULL_HSTMT;
        ThrowDBException(rc);
    }
    CStatementHandle guard(m_hstmt);
    rc = SQLExecDirect(m_hstmt, reinterpret_cast<SQLCHAR*>(const_cast<LPSTR>(lpszSQL ? lpszSQL : "")), SQL_NTS);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        ThrowDBException(rc);
    DiscardResults();
}

// A batch fails at the statement whose result is reached, so every result is walked through.
void CDatabase::DiscardResults()
{
    for (;;) {
        RETCODE rc = SQLMoreResults(m_hstmt);
        if (rc == SQL_NO_DATA)
            return;
        if (!SQL_SUCCEEDED(rc))
            ThrowDBException(rc);
    }
}

void CDatabase::AddRecordset(CRecordset* pSet)
{
    try {
        m_recordsets.push_back(pSet);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

void CDatabase::RemoveRecordset(CRecordset* pSet)
{
    m_recordsets.erase(std::remove(m_recordsets.begin(), m_recordsets.end(), pSet), m_recordsets.end());
}
