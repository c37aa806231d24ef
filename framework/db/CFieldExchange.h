#pragma once

#include "framework/core/CString.h"

#include <windows.h>
#include <sql.h>

class CRecordset;

// Carries one pass of a recordset's DoFieldExchange: binding the output columns to the
// recordset's buffers after the query ran, or copying the fetched row into the members.
class CFieldExchange
{
public:
    enum FieldType
    {
        noFieldType = -1,
        outputColumn = 0
    };
    enum Operation
    {
        BindFieldToColumn,
        Fixup
    };

    CFieldExchange(Operation nOperation, CRecordset* pSet) : m_nOperation(nOperation), m_prs(pSet) {}

    void SetFieldType(UINT nFieldType) { m_nFieldType = nFieldType; }

    Operation m_nOperation;
    CRecordset* m_prs;
    UINT m_nFieldType = static_cast<UINT>(noFieldType);
    int m_nFieldFound = 0;  // output columns met so far in this pass
};

// Exchanges one output text column with value. The driver hands at most nMaxLength
// characters of it; nColumnType and nScale describe the column to the driver.
void RFX_Text(CFieldExchange* pFX, LPCSTR szName, CString& value, int nMaxLength = 255,
    int nColumnType = SQL_VARCHAR, short nScale = 0);
