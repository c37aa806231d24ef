#pragma once

#include "framework/core/CString.h"

#include <windows.h>
#include <sql.h>

// What the driver says about one result column.
struct CODBCFieldInfo
{
    CString m_strName;
    SWORD m_nSQLType = SQL_UNKNOWN_TYPE;
    SQLULEN m_nPrecision = 0;
    SWORD m_nScale = 0;
    SWORD m_nNullability = SQL_NULLABLE_UNKNOWN;
    BOOL m_bUnsigned = FALSE;
};
