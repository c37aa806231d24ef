#include "datasource/CSettingsStoreEx.h"

#include <gtest/gtest.h>

#include <algorithm>

// tools/dsn registered USER_DSN as a user and SYSTEM_DSN as a system data source before this
// program started; the listing must find each under its own root with its driver, as the
// data-source dialog reads them.
namespace
{

const char DATA_SOURCES[] = "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources";

struct RootCase
{
    const char* pszRoot;
    BOOL bAdmin;
    const char* pszOwnDsn;
    const char* pszOwnDriver;
    const char* pszOtherDsn;
};

}

TEST(OdbcDataSources, EachRootListsItsOwnDataSourcesWithTheirDrivers)
{
    const RootCase cases[] = {
        {"HKCU", FALSE, USER_DSN, USER_DRIVER, SYSTEM_DSN},
        {"HKLM", TRUE, SYSTEM_DSN, SYSTEM_DRIVER, USER_DSN},
    };
    for (const RootCase& c : cases)
    {
        CSettingsStoreEx store(c.bAdmin, TRUE);
        ASSERT_TRUE(store.Open(DATA_SOURCES)) << c.pszRoot;

        RegValueMap map;
        store.EnumValues(map);
        auto it = map.find(CString(c.pszOwnDsn));
        ASSERT_TRUE(it != map.end()) << c.pszRoot << " " << c.pszOwnDsn;
        EXPECT_EQ(it->second.Str(), c.pszOwnDriver) << c.pszRoot;
        EXPECT_TRUE(map.find(CString(c.pszOtherDsn)) == map.end()) << c.pszRoot;

        CStringArray arrNames;
        store.EnumValueNames(arrNames);
        EXPECT_EQ(static_cast<size_t>(arrNames.GetSize()), map.size()) << c.pszRoot;
        int nOwn = 0;
        for (INT_PTR i = 0; i < arrNames.GetSize(); ++i)
            nOwn += arrNames[i] == c.pszOwnDsn;
        EXPECT_EQ(nOwn, 1) << c.pszRoot;
    }
}
