#pragma once

#include "framework/db/CRecordset.h"

// The tables of the connected data source, from the ODBC catalog function SQLTables: one row
// per table in five text columns. The four filters narrow the list; an empty filter is no
// filter. Failures reach the caller as exceptions.
class CTables : public CRecordset
{
    DECLARE_DYNAMIC(CTables)

public:
    explicit CTables(CDatabase* pDatabase);
    ~CTables() override;

    BOOL Open(
        UINT nOpenType = AFX_DB_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = nullptr, DWORD dwOptions = none) override;
    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
    void ThrowDBException(RETCODE nRetCode, HSTMT hstmt) override;

    CString m_strTableQualifier;
    CString m_strTableOwner;
    CString m_strTableName;
    CString m_strTableType;
    CString m_strRemarks;

    CString m_strQualifierFilter;
    CString m_strOwnerFilter;
    CString m_strNameFilter;
    CString m_strTypeFilter;
};
