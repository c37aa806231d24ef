#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"

#include <windows.h>
#include <sql.h>
#include <sqlext.h>

#include <vector>

class CRecordset;

// One ODBC connection. It owns its connection handle; the statements of the recordsets open on
// it are closed with it, so no recordset is left holding a handle of a dead connection.
class CDatabase : public CObject
{
    DECLARE_DYNAMIC(CDatabase)

public:
    enum DbOpenOptions
    {
        openExclusive = 0x0002,
        openReadOnly = 0x0004,
        useCursorLib = 0x0010,
        noOdbcDialog = 0x0008,
        forceOdbcDialog = 0x0001
    };

    CDatabase() = default;
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;
    ~CDatabase() override;

    // Connects with an ODBC connection string. With noOdbcDialog the driver manager never
    // prompts; otherwise it may ask for what the string lacks. Raises CDBException on a driver
    // error and CMemoryException when memory runs out; returns FALSE without a connection when
    // the user cancelled the driver's dialog.
    virtual BOOL OpenEx(LPCSTR lpszConnectString, DWORD dwOptions = 0);
    virtual void Close();
    // The seconds the next OpenEx waits for the login and for what is neither the login nor a
    // query, 15 at first; 0 leaves both to the driver.
    void SetLoginTimeout(DWORD dwSeconds) { m_dwLoginTimeout = dwSeconds; }
    BOOL IsOpen() const { return m_hdbc != SQL_NULL_HDBC; }

    // The code page of the open connection's narrow text (CP_UTF8 for UTF-8), as its owner
    // knows from the keys it connected with: the recordsets then read text narrow in that page,
    // which costs a driver less than its wide conversion. 0, as after Close, when it is not
    // known: text is read through the wide calls.
    void SetNarrowTextCodePage(UINT nCodePage) { m_nNarrowCodePage = nCodePage; }
    UINT GetNarrowTextCodePage() const { return m_nNarrowCodePage; }

    BOOL CanTransact() const { return m_bTransactions; }
    // FALSE when the connection cannot start a transaction; never raises.
    BOOL BeginTrans();
    // Raises CDBException when the driver refuses the commit, so a lost commit is never silent.
    BOOL CommitTrans();
    // Never raises: it runs on failure paths. FALSE when the driver refused.
    BOOL Rollback();

    // Raises CDBException unless the connection is usable. A connection found dead is
    // released first, so IsOpen() is FALSE and the next operation connects again.
    void VerifyConnect();
    // Whether the driver, asked, says the open connection is dead (as after the server ended the
    // session); FALSE when it is closed or the driver cannot tell.
    BOOL IsConnectionDead() const;
    // Runs the statement directly; every result set it produces is discarded.
    void ExecuteSQL(LPCSTR lpszSQL);

    // Raises the failure of a call on this connection, or on hstmt when it is not null: the
    // statement's diagnostic records, else the connection's.
    virtual void ThrowDBException(RETCODE nRetCode, HSTMT hstmt = SQL_NULL_HSTMT);

    HDBC m_hdbc = SQL_NULL_HDBC;

private:
    friend class CRecordset;
    static HENV GetEnvironment();
    void AddRecordset(CRecordset* pSet);
    void RemoveRecordset(CRecordset* pSet);
    void ReadConnectionInfo();
    void DiscardResults(HSTMT hstmt);
    [[noreturn]] void ThrowConnectionLost();

    DWORD m_dwLoginTimeout = 15;
    BOOL m_bTransactions = FALSE;
    BOOL m_bInTransaction = FALSE;
    UINT m_nNarrowCodePage = 0;
    std::vector<CRecordset*> m_recordsets;
};
