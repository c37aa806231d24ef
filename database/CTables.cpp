/*
 * Runs the catalog function on the recordset's own statement in place of a SELECT. Open passes
 * OpenResult a callback that makes the call, and DoFieldExchange matches the result's columns to
 * the text members. The filters are read only while that callback runs, so they must be set before
 * Open.
 */
#include "database/CTables.h"

#include "framework/db/CFieldExchange.h"

#include <string>

IMPLEMENT_DYNAMIC(CTables, CRecordset)

namespace
{

// A filter goes to the driver wide, as the program's code page means it; an empty one as no
// argument.
SQLWCHAR* FilterArgument(std::wstring& strFilter)
{
    // To SQLTables an empty string is a filter of its own, matching only tables without a
    // qualifier or an owner; a null pointer is what leaves the list unfiltered.
    if (strFilter.empty())
        return nullptr;
    // The pointer leads into strFilter itself, which must stay alive and unchanged until the
    // driver is done.
    return reinterpret_cast<SQLWCHAR*>(&strFilter[0]);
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
        // Named locals outside the loop keep the same buffers in place for every repeat of the
        // call.
        std::wstring strQualifier = m_strQualifierFilter.GetWide();
        std::wstring strOwner = m_strOwnerFilter.GetWide();
        std::wstring strName = m_strNameFilter.GetWide();
        std::wstring strType = m_strTypeFilter.GetWide();
        RETCODE rc;
        // An asynchronous driver answers SQL_STILL_EXECUTING until it has finished, and ODBC
        // expects the same call again until then.
        do
        {
            rc = SQLTablesW(m_hstmt, FilterArgument(strQualifier), SQL_NTS, FilterArgument(strOwner), SQL_NTS,
                FilterArgument(strName), SQL_NTS, FilterArgument(strType), SQL_NTS);
        } while (rc == SQL_STILL_EXECUTING);
        return rc;
    });
}

void CTables::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    // The calls follow the order of the columns in SQLTables' result.
    RFX_Text(pFX, "table_qualifier", m_strTableQualifier, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "table_owner", m_strTableOwner, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "table_name", m_strTableName, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "table_type", m_strTableType, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "remarks", m_strRemarks, 255, SQL_VARCHAR, 0);
}

void CTables::ThrowDBException(RETCODE nRetCode, HSTMT hstmt)
{
    CRecordset::ThrowDBException(nRetCode, hstmt);
}
