/*
 * Lists tables by running SQLTables in place of a SELECT and binding its result to the text
 * members. The filters are read when Open makes the call, so they must be set before it.
 */
#include "database/CTables.h"

#include "framework/db/CDBException.h"
#include "framework/db/CFieldExchange.h"

IMPLEMENT_DYNAMIC(CTables, CRecordset)

namespace
{

SQLCHAR* FilterArgument(const CString& strFilter)
{
    if (strFilter.IsEmpty())
        return nullptr;
    // ODBC declares its input text as non-const, hence the cast. The pointer refers to the
    // filter's own buffer.
    return reinterpret_cast<SQLCHAR*>(const_cast<LPSTR>(strFilter.GetString()));
}

}  // namespace

CTables::CTables(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    // Must equal the number of RFX_Text calls in DoFieldExchange.
    m_nFields = 5;
}

CTables::~CTables() = default;

CString CTables::GetDefaultConnect()
{
    return "ODBC;";
}

CString CTables::GetDefaultSQL()
{
    return "!";
}

BOOL CTables::Open(UINT nOpenType, LPCTSTR lpszSQL, DWORD dwOptions)
{
    // The result is the catalog call's, so the caller's SQL and options mean nothing here.
    return OpenResult(static_cast<int>(nOpenType), nullptr, CRecordset::noDirtyFieldCheck, [this] {
        RETCODE rc;
        do
        {
            // A statement in asynchronous mode is polled by repeating the same call until it gives
            // a final code.
            rc = SQLTables(m_hstmt, FilterArgument(m_strQualifierFilter), SQL_NTS,
                FilterArgument(m_strOwnerFilter), SQL_NTS, FilterArgument(m_strNameFilter), SQL_NTS,
                FilterArgument(m_strTypeFilter), SQL_NTS);
        } while (rc == SQL_STILL_EXECUTING);
        return rc;
    });
}

void CTables::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    // The calls follow the column order of the SQLTables result, so they must not be rearranged.
    RFX_Text(pFX, "table_qualifier", m_strTableQualifier, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "table_owner", m_strTableOwner, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "table_name", m_strTableName, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "table_type", m_strTableType, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "remarks", m_strRemarks, 255, SQL_VARCHAR, 0);
}

void CTables::ThrowDBException(RETCODE nRetCode, HSTMT hstmt)
{
    AfxThrowDBException(nRetCode, m_pDatabase, hstmt != SQL_NULL_HSTMT ? hstmt : m_hstmt);
}
