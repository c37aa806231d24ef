#pragma once

#include "framework/core/CException.h"
#include "framework/core/CString.h"
#include "framework/core/CStringArray.h"
#include "framework/db/CDatabase.h"
#include "framework/db/CRecordset.h"

#include <string>
#include <vector>

// The system's connection to one data source: a stored connection string and recordset type,
// a connect-on-demand step, and a last-error text in place of exceptions. Every BOOL operation
// returns TRUE exactly when the last-error text is empty.
class CDatabaseEx : public CDatabase
{
public:
    CDatabaseEx();
    explicit CDatabaseEx(LPCTSTR lpszConnect);
    CDatabaseEx(LPCTSTR lpszConnect, int nRecordsetType);
    ~CDatabaseEx() override;

    void ThrowDBException(RETCODE nRetCode, HSTMT hstmt = SQL_NULL_HSTMT) override;

    BOOL EnsureConnected(DWORD dwOptions);

    CString GetLastErrorText() const { return m_strLastError; }
    void ClearLastError() { m_strLastError.Empty(); }
    void FormatLastError(LPCTSTR lpszFormat, ...);

    const CString& GetConnectString() const { return m_strConnectString; }
    void SetConnectString(const CString& strConnect) { m_strConnectString = strConnect; }
    int GetRecordsetType() const { return m_nRecordsetType; }
    void SetRecordsetType(int nRecordsetType) { m_nRecordsetType = nRecordsetType; }
    BOOL GetUseTransactions() const { return m_bUseTransactions; }
    void SetUseTransactions(BOOL bUseTransactions) { m_bUseTransactions = bUseTransactions; }

    BOOL Execute(LPCTSTR lpszSQL, DWORD dwOptions = CDatabase::noOdbcDialog);
    BOOL Execute(const std::vector<CString>& statements, DWORD dwOptions = CDatabase::noOdbcDialog);
    BOOL Execute(const std::vector<std::string>& statements, DWORD dwOptions = CDatabase::noOdbcDialog);
    BOOL Execute(const CStringArray& statements, DWORD dwOptions = CDatabase::noOdbcDialog);
    BOOL ExecuteFormat(LPCTSTR lpszFormat, ...);

    BOOL OpenRecordset(CRecordset* pSet, LPCTSTR lpszSQL, DWORD dwOptions = CRecordset::none);
    BOOL OpenRecordsetFormat(CRecordset* pSet, LPCTSTR lpszFormat, ...);

    // How the system records a failure it caught: the exception's message replaces strText,
    // read through a buffer of 260 characters (at most 259 kept), and the exception is deleted.
    static void RecordMessage(CException* pException, CString& strText);

protected:
    // Records the exception's message as the last error; a failure of the connection itself
    // closes the connection first.
    void RecordException(CException* pException);

    CString m_strLastError;
    int m_nRecordsetType = -1;
    BOOL m_bUseTransactions = FALSE;
    CString m_strConnectString;

private:
    template <class Statements> BOOL ExecuteList(const Statements& statements, DWORD dwOptions);
    BOOL BeginTransaction();
};
