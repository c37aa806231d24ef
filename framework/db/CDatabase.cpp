#include "framework/db/CDatabase.h"

#include "framework/core/CMemoryException.h"
#include "framework/db/CDBException.h"
#include "framework/db/CRecordset.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(CDatabase, CObject)

namespace
{

const int CONNECT_OUT_SIZE = 1024;

// Set before the connect, as ODBC wants them. The connection timeout covers what is neither the
// login nor a query, so a slow query still runs to its end. A server that accepts the connection
// and never answers would hold the window for as long as the network lets it: fifteen seconds,
// the login timeout SQL Server drivers are used to, is the default.
void SetTimeoutAttributes(HDBC hdbc, DWORD dwSeconds)
{
    if (dwSeconds == 0)
        return;
    SQLSetConnectAttr(hdbc, SQL_ATTR_LOGIN_TIMEOUT,
        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(dwSeconds)), SQL_IS_UINTEGER);
    SQLSetConnectAttr(hdbc, SQL_ATTR_CONNECTION_TIMEOUT,
        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(dwSeconds)), SQL_IS_UINTEGER);
}

// Frees a statement handle on every way out of ExecuteSQL.
class CStatementHandle
{
public:
    explicit CStatementHandle(HSTMT hstmt) : m_hstmt(hstmt) {}
    CStatementHandle(const CStatementHandle&) = delete;
    CStatementHandle& operator=(const CStatementHandle&) = delete;
    ~CStatementHandle() { SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt); }

private:
    HSTMT m_hstmt;
};

[[noreturn]] void ThrowNotConnected()
{
    AfxThrowDBException("08003", "There is no connection to the data source.");
}

// The text for a wide call: a memory shortage raises CMemoryException, as every database
// operation reports it.
std::wstring WideText(LPCSTR lpsz)
{
    return AfxCallMemoryGuarded([lpsz] { return CString(lpsz).GetWide(); });
}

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
    if (!AfxSQLSucceeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &henv)))
        AfxThrowDBException(SQL_ERROR, SQL_HANDLE_ENV, SQL_NULL_HANDLE, SQL_NULL_HDBC,
            "The ODBC driver manager could not be initialised.");
    SQLSetEnvAttr(henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    s_henv = henv;
    return s_henv;
}

BOOL CDatabase::OpenEx(LPCSTR lpszConnectString, DWORD dwOptions)
{
    Close();
    // Through the wide call the driver manager and the driver get the string as the user's
    // code page means it; through the narrow one each driver takes its bytes in a character
    // set of its own.
    std::wstring strIn = WideText(lpszConnectString != nullptr ? lpszConnectString : "");
    HENV henv = GetEnvironment();
    HDBC hdbc = SQL_NULL_HDBC;
    RETCODE rc = SQLAllocHandle(SQL_HANDLE_DBC, henv, &hdbc);
    if (!AfxSQLSucceeded(rc))
        AfxThrowDBException(rc, SQL_HANDLE_ENV, henv, SQL_NULL_HDBC,
            "The ODBC driver manager could not make a connection handle.");
    m_hdbc = hdbc;
    SetTimeoutAttributes(m_hdbc, m_dwLoginTimeout);

    BOOL bPrompt = (dwOptions & noOdbcDialog) == 0;
    HWND hwnd = bPrompt ? GetActiveWindow() : nullptr;
    if (bPrompt && hwnd == nullptr)
        hwnd = GetDesktopWindow();
    SQLUSMALLINT nCompletion = !bPrompt                        ? SQL_DRIVER_NOPROMPT
                               : (dwOptions & forceOdbcDialog) ? SQL_DRIVER_PROMPT
                                                               : SQL_DRIVER_COMPLETE;
    // The completed connection string may carry a password: it is not kept.
    SQLWCHAR szOut[CONNECT_OUT_SIZE];
    SQLSMALLINT nOutLength = 0;
    rc = SQLDriverConnectW(m_hdbc, hwnd, reinterpret_cast<SQLWCHAR*>(&strIn[0]), SQL_NTS, szOut,
        CONNECT_OUT_SIZE, &nOutLength, nCompletion);
    if (rc == SQL_NO_DATA)
    {
        Close();
        return FALSE;
    }
    try
    {
        AfxCheckSQL(*this, rc);
    }
    catch (...)
    {
        Close();
        throw;
    }
    ReadConnectionInfo();
    return TRUE;
}

void CDatabase::ReadConnectionInfo()
{
    SQLUSMALLINT nTxn = SQL_TC_NONE;
    if (!AfxSQLSucceeded(SQLGetInfo(m_hdbc, SQL_TXN_CAPABLE, &nTxn, sizeof nTxn, nullptr)))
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
    m_nNarrowCodePage = 0;
}

BOOL CDatabase::BeginTrans()
{
    if (!IsOpen() || !m_bTransactions || m_bInTransaction)
        return FALSE;
    RETCODE rc = SQLSetConnectAttr(
        m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
    m_bInTransaction = AfxSQLSucceeded(rc);
    return m_bInTransaction;
}

BOOL CDatabase::CommitTrans()
{
    if (!m_bInTransaction)
        return FALSE;
    // On failure still in the transaction: the caller rolls it back.
    AfxCheckSQL(*this, SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_COMMIT));
    m_bInTransaction = FALSE;
    SQLSetConnectAttr(
        m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
    return TRUE;
}

BOOL CDatabase::Rollback()
{
    if (!m_bInTransaction || !IsOpen())
        return FALSE;
    RETCODE rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
    m_bInTransaction = FALSE;
    SQLSetConnectAttr(
        m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
    return AfxSQLSucceeded(rc);
}

void CDatabase::ThrowConnectionLost()
{
    // The connection goes on every way out, after its records have told why.
    struct CClose
    {
        CDatabase& db;
        ~CClose() { db.Close(); }
    } close{*this};
    AfxThrowDBException(SQL_ERROR, SQL_HANDLE_DBC, m_hdbc, SQL_NULL_HDBC,
        "The connection to the data source was lost (SQLSTATE 08S01)", "08S01");
}

void CDatabase::VerifyConnect()
{
    if (!IsOpen())
        ThrowNotConnected();
    if (IsConnectionDead())
        ThrowConnectionLost();
}

BOOL CDatabase::IsConnectionDead() const
{
    if (!IsOpen())
        return FALSE;
    SQLUINTEGER nDead = SQL_CD_FALSE;
    RETCODE rc = SQLGetConnectAttr(m_hdbc, SQL_ATTR_CONNECTION_DEAD, &nDead, SQL_IS_UINTEGER, nullptr);
    // A driver that cannot tell is taken at its word that the connection lives.
    return AfxSQLSucceeded(rc) && nDead == SQL_CD_TRUE;
}

void CDatabase::ThrowDBException(RETCODE nRetCode, HSTMT hstmt)
{
    AfxThrowDBException(nRetCode, SQL_HANDLE_STMT, hstmt, m_hdbc);
}

void CDatabase::ExecuteSQL(LPCSTR lpszSQL)
{
    if (!IsOpen())
        ThrowNotConnected();
    std::wstring strSQL = WideText(lpszSQL);
    HSTMT hstmt = SQL_NULL_HSTMT;
    // Without a statement the connection's records tell why.
    AfxCheckSQL(*this, SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &hstmt));
    CStatementHandle guard(hstmt);
    RETCODE rc = SQLExecDirectW(hstmt, reinterpret_cast<SQLWCHAR*>(&strSQL[0]), SQL_NTS);
    // A statement that touched no row (an UPDATE of none) answers SQL_NO_DATA.
    if (rc != SQL_NO_DATA)
        AfxCheckSQL(*this, rc, hstmt);
    DiscardResults(hstmt);
}

// A batch fails at the statement whose result is reached, so every result is walked through.
void CDatabase::DiscardResults(HSTMT hstmt)
{
    for (;;)
    {
        RETCODE rc = SQLMoreResults(hstmt);
        if (rc == SQL_NO_DATA)
            return;
        AfxCheckSQL(*this, rc, hstmt);
    }
}

void CDatabase::AddRecordset(CRecordset* pSet)
{
    AfxCallMemoryGuarded([&] { m_recordsets.push_back(pSet); });
}

void CDatabase::RemoveRecordset(CRecordset* pSet)
{
    m_recordsets.erase(std::remove(m_recordsets.begin(), m_recordsets.end(), pSet), m_recordsets.end());
}
