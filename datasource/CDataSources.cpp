/*
 * Builds the list from two sources: the registry supplies names with their drivers, and the driver
 * manager supplies the names that may stay. Enum compares them as exact wide text and erases the
 * rest. When either source cannot be read, the map ends up empty, not partly filtered.
 */
#include "datasource/CDataSources.h"

#include "datasource/CSettingsStoreEx.h"

#include <sql.h>
#include <sqlext.h>

namespace
{
const char ODBC_SOURCES_KEY[] = "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources";
// The longest data source name the driver manager hands out, and room for its NUL.
const SQLSMALLINT NAME_SIZE = SQL_MAX_DSN_LENGTH + 1;
const SQLSMALLINT DRIVER_SIZE = 260;
}

void CDataSources::Enum(BOOL bSystem, RegValueMap& mapSources)
{
    mapSources.clear();
    CSettingsStoreEx store(bSystem, TRUE);
    if (!store.Open(ODBC_SOURCES_KEY))
        return;
    store.EnumValues(mapSources);
    std::set<std::wstring> names;
    // Names gathered before a failure are dropped, so the loop below erases every entry instead of
    // trusting half a list.
    if (!EnumDriverManagerNames(bSystem, names))
        names.clear();
    // The comparison heeds case: "Sales" in the registry goes if the driver manager lists only
    // "SALES".
    for (auto it = mapSources.begin(); it != mapSources.end();)
        it = names.count(it->first.GetWide()) != 0 ? std::next(it) : mapSources.erase(it);
}

BOOL CDataSources::EnumDriverManagerNames(BOOL bSystem, std::set<std::wstring>& names)
{
    SQLHENV hEnv = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv)))
        return FALSE;
    // The version must be set before the environment can list anything.
    BOOL bListed = SQL_SUCCEEDED(
        SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    // The first fetch chooses the system or user list; SQL_FETCH_NEXT then goes on within it.
    SQLUSMALLINT nDirection = bSystem ? SQL_FETCH_FIRST_SYSTEM : SQL_FETCH_FIRST_USER;
    while (bListed)
    {
        SQLWCHAR szName[NAME_SIZE] = {};
        SQLWCHAR szDriver[DRIVER_SIZE] = {};
        SQLSMALLINT cchName = 0;
        SQLSMALLINT cchDriver = 0;
        SQLRETURN nResult =
            SQLDataSourcesW(hEnv, nDirection, szName, NAME_SIZE, &cchName, szDriver, DRIVER_SIZE, &cchDriver);
        // The end of the list leaves bListed TRUE, so a root with no sources counts as listed.
        if (nResult == SQL_NO_DATA)
            break;
        // A cut name still succeeds, with its full length in cchName: with SQL_MAX_DSN_LENGTH at
        // 32, a name of 32 characters is kept and one of 33 is skipped.
        bListed = SQL_SUCCEEDED(nResult);
        // A name cut to the buffer is no name the driver manager connects to.
        if (bListed && cchName < NAME_SIZE)
            names.insert(
                std::wstring(reinterpret_cast<const wchar_t*>(szName), static_cast<size_t>(cchName)));
        nDirection = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
    return bListed;
}
