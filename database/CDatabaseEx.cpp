#include "database/CDatabaseEx.h"

#include "database/CConnectionKeys.h"
#include "framework/core/CMemoryException.h"
#include "framework/db/CDBException.h"

#include <cstdarg>

namespace
{

const int ERROR_BUFFER_SIZE = 260;

// These overloads let the one ExecuteList template take its statements as plain pointers, CString
// or std::string. The returned pointer belongs to the argument and is good only while that lives.
LPCSTR StatementText(LPCSTR lpszSQL)
{
    return lpszSQL;
}
LPCSTR StatementText(const CString& str)
{
    return str;
}
// ExecuteSQL reads a statement up to its first NUL, which is where a std::string one ends.
LPCSTR StatementText(const std::string& str)
{
    return str.c_str();
}

}  // namespace

CDatabaseEx::CDatabaseEx() = default;

CDatabaseEx::CDatabaseEx(LPCTSTR lpszConnect)
{
    // A null or empty argument leaves m_strConnectString as its default initialisation made it.
    if (lpszConnect != nullptr && *lpszConnect != '\0')
        m_strConnectString = lpszConnect;
}

CDatabaseEx::CDatabaseEx(LPCTSTR lpszConnect, int nRecordsetType) : CDatabaseEx(lpszConnect)
{
    m_nRecordsetType = nRecordsetType;
}

CDatabaseEx::~CDatabaseEx()
{
    CDatabase::Close();
}

void CDatabaseEx::ThrowDBException(RETCODE nRetCode, HSTMT hstmt)
{
    CDatabase::ThrowDBException(nRetCode, hstmt);
}

// Takes over pException and deletes it, so a caller must read what it needs from the exception
// beforehand.
void CDatabaseEx::RecordMessage(CException* pException, CString& strText)
{
    // Emptied first: an exception that writes nothing must not leave the old text standing.
    LPSTR lpszBuffer = strText.GetBuffer(ERROR_BUFFER_SIZE);
    lpszBuffer[0] = '\0';
    pException->GetErrorMessage(lpszBuffer, ERROR_BUFFER_SIZE, nullptr);
    // Sets the string's length again from the terminating NUL now in the buffer.
    strText.ReleaseBuffer();
    pException->Delete();
}

void CDatabaseEx::RecordException(CException* pException)
{
    // A connection that failed for good leaves nothing to go on with: it is closed, so that the
    // next operation opens it anew. Drivers say so in their own ways (MariaDB's with class 08,
    // psqlODBC with 57P01 for a session the server ended), so after any failure the connection
    // itself is asked; a failure of class 08 (the link lost, the connection not open) closes it
    // whatever the driver's own check says.
    if (pException->IsKindOf(RUNTIME_CLASS(CDBException)) &&
        (static_cast<CDBException*>(pException)->m_strSQLState.Left(2) == "08" || IsConnectionDead()))
        Close();
    RecordMessage(pException, m_strLastError);
}

void CDatabaseEx::FormatLastError(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    m_strLastError.FormatV(lpszFormat, args);
    va_end(args);
}

BOOL CDatabaseEx::EnsureConnected(DWORD dwOptions)
{
    m_strLastError.Empty();
    if (IsOpen())
        return TRUE;
    // Without a prompt the driver manager would connect to a source of its own choice.
    if ((dwOptions & CDatabase::noOdbcDialog) != 0 && m_strConnectString.IsEmpty())
    {
        m_strLastError = "No data source has been chosen: choose one with Settings, Database";
        return FALSE;
    }
    try
    {
        CConnectionKeys keys = AfxCallMemoryGuarded([this] { return CConnectionKeys(m_strConnectString); });
        SetLoginTimeout(keys.GetLoginTimeout());
        OpenEx(keys.GetConnectString(), dwOptions);
        if (IsOpen())
            SetNarrowTextCodePage(keys.NarrowTextCodePage(m_hdbc));
    }
    catch (CDBException* pException)
    {
        Close();
        RecordException(pException);
        return FALSE;
    }
    catch (CMemoryException* pException)
    {
        Close();
        RecordException(pException);
        return FALSE;
    }
    if (!IsOpen() && m_strLastError.IsEmpty())
        m_strLastError = "The connection to the database could not be established";
    return IsOpen();
}

BOOL CDatabaseEx::BeginTransaction()
{
    if (CanTransact() && BeginTrans())
        return TRUE;
    m_strLastError = "Can not perform transaction";
    return FALSE;
}

BOOL CDatabaseEx::Execute(LPCTSTR lpszSQL, DWORD dwOptions)
{
    if (lpszSQL == nullptr || *lpszSQL == '\0')
    {
        m_strLastError = "The sql string is null or empty";
        return FALSE;
    }
    // A one-element array sends the single statement down the same path as the lists.
    const LPCTSTR statements[] = {lpszSQL};
    return ExecuteList(statements, dwOptions);
}

// The first statement that throws a CDBException ends the loop. If the second of three fails, the
// third is not run, and the first is rolled back only when m_bUseTransactions is set. An empty
// list still connects and returns TRUE if nothing fails on the way.
template <class Statements> BOOL CDatabaseEx::ExecuteList(const Statements& statements, DWORD dwOptions)
{
    if (!EnsureConnected(dwOptions))
        return FALSE;
    if (m_bUseTransactions && !BeginTransaction())
        return FALSE;
    try
    {
        for (const auto& statement : statements)
        {
            VerifyConnect();
            ExecuteSQL(StatementText(statement));
        }
        if (m_bUseTransactions)
            CommitTrans();
    }
    catch (CDBException* pException)
    {
        // Rolls back before RecordException, which may close the connection the transaction runs
        // on.
        if (m_bUseTransactions)
            Rollback();
        RecordException(pException);
    }
    return m_strLastError.IsEmpty();
}

BOOL CDatabaseEx::Execute(const std::vector<CString>& statements, DWORD dwOptions)
{
    return ExecuteList(statements, dwOptions);
}

BOOL CDatabaseEx::Execute(const std::vector<std::string>& statements, DWORD dwOptions)
{
    return ExecuteList(statements, dwOptions);
}

BOOL CDatabaseEx::Execute(const CStringArray& statements, DWORD dwOptions)
{
    return ExecuteList(statements, dwOptions);
}

// The format follows printf rules, so a literal percent sign is doubled: LIKE 'a%%' reaches the
// database as LIKE 'a%'. A result that comes out empty is refused by Execute.
BOOL CDatabaseEx::ExecuteFormat(LPCTSTR lpszFormat, ...)
{
    CString strSQL;
    va_list args;
    va_start(args, lpszFormat);
    strSQL.FormatV(lpszFormat, args);
    va_end(args);
    return Execute(strSQL, CDatabase::noOdbcDialog);
}

// Nothing here ties pSet to this database, so the caller has to construct it over this object. A
// null pSet returns FALSE and leaves m_strLastError untouched.
BOOL CDatabaseEx::OpenRecordset(CRecordset* pSet, LPCTSTR lpszSQL, DWORD dwOptions)
{
    if (pSet == nullptr)
        return FALSE;
    if (!IsOpen() && !EnsureConnected(CDatabase::noOdbcDialog))
        return FALSE;
    // EnsureConnected is skipped on an open connection, so an old error has to be cleared here or
    // it would make this call report failure.
    m_strLastError.Empty();
    try
    {
        VerifyConnect();
        pSet->Open(static_cast<UINT>(m_nRecordsetType), lpszSQL, dwOptions);
        if (!pSet->IsOpen())
            m_strLastError = "The recordset could not be opened";
    }
    catch (CDBException* pException)
    {
        // The recordset is closed while its connection still stands, since RecordException may
        // close that next.
        pSet->Close();
        RecordException(pException);
    }
    catch (CMemoryException* pException)
    {
        pSet->Close();
        RecordException(pException);
    }
    return m_strLastError.IsEmpty();
}

BOOL CDatabaseEx::OpenRecordsetFormat(CRecordset* pSet, LPCTSTR lpszFormat, ...)
{
    if (pSet == nullptr)
        return FALSE;
    CString strSQL;
    va_list args;
    va_start(args, lpszFormat);
    strSQL.FormatV(lpszFormat, args);
    va_end(args);
    return OpenRecordset(pSet, strSQL, CRecordset::none);
}
