/*
 * Hands each text field to its recordset, to bind or to copy out, as the pass's operation says.
 */
#include "framework/db/CFieldExchange.h"

#include "framework/db/CRecordset.h"

void RFX_Text(
    CFieldExchange* pFX, LPCSTR szName, CString& value, int nMaxLength, int nColumnType, short nScale)
{
    if (pFX->m_nFieldType != CFieldExchange::outputColumn)
        return;
    // Call order alone picks the column, counted from 1 as in ODBC; szName plays no part.
    int nColumn = ++pFX->m_nFieldFound;
    if (pFX->m_nOperation == CFieldExchange::BindFieldToColumn)
        pFX->m_prs->BindTextColumn(nColumn, nMaxLength);
    else
        pFX->m_prs->FixupTextColumn(nColumn, value);
}
