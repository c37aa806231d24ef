#include "database/CTables.h"

#include "framework/core/CException.h"
#include "framework/core/CMemoryException.h"
#include "framework/db/CDBException.h"
#include "framework/db/CFieldExchange.h"

#include <new>

IMPLEMENT_DYNAMIC(CTables, CRecordset)

namespace {

SQLCHAR* FilterArgument(const CString& strFilter)
{
    if (strFilter.IsEmpty())
        return nullptr;
    return reinterpret_cast<SQLCHAR*>(const_cast<LPSTR>(strFilter.GetString()));
}

}  // namespace

CTables::CTables(CDatabase* pDatabase) : CRecordset(pDatabase)
{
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
    // Opening again with other filters must not run the catalog call on the old cursor.
    Close();
    SetState(static_cast<int>(nOpenType), nullptr, CRecordset::noDirtyFieldCheck);
    if (!AllocHstmt())
        return FALSE;
    try {
        OnSetOptions(m_hstmt);
        AllocStatusArrays();
        RETCODE rc;
        do {
            rc = SQLTables(m_hstmt, FilterArgument(m_strQualifierFilter), SQL_NTS, FilterArgument(m_strOwnerFilter),
                           SQL_NTS, FilterArgument(m_strNameFilter), SQL_NTS, FilterArgument(m_strTypeFilter),
                           SQL_NTS);
        } while (rc == SQL_STILL_EXECUTING);
        if (!Check(rc))
            ThrowDBException(rc, m_hstmt);
        AllocAndCacheFieldInfo();
        AllocRowset();
        MoveNext();
        m_bBOF = m_bEOF;
    } catch (const std::bad_alloc&) {
        Close();
        AfxThrowMemoryException();
    } catch (CException*) {
        Close();
        throw;
    }
    return TRUE;
}

void CTables::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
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
