#include "datasource/CDataSources.h"
#include "datasource/CSettingsStoreEx.h"

#include <gtest/gtest.h>

#include <algorithm>

// tools/dsn registered USER_DSN as a user and SYSTEM_DSN as a system data source before this
// program started; the listing must find each under its own root with its driver, as the
// data-source dialog reads them.
namespace
{

const char DATA_SOURCES[] = "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources";

// A user data source in the registry's list alone, as a program that writes the registry by
// itself leaves one: the driver manager has never heard of it.
class CRegistryOnlySource
{
public:
    explicit CRegistryOnlySource(const std::wstring& strName) : m_strName(strName)
    {
        const wchar_t szDriver[] = L"SQL Server Native Client 11.0";
        m_bMade = ::RegCreateKeyExA(HKEY_CURRENT_USER, DATA_SOURCES, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &m_hKey, nullptr) == ERROR_SUCCESS &&
                  ::RegSetValueExW(m_hKey, m_strName.c_str(), 0, REG_SZ,
                      reinterpret_cast<const BYTE*>(szDriver), sizeof(szDriver)) == ERROR_SUCCESS;
    }
    ~CRegistryOnlySource()
    {
        if (m_hKey == nullptr)
            return;
        ::RegDeleteValueW(m_hKey, m_strName.c_str());
        ::RegCloseKey(m_hKey);
    }
    bool Made() const { return m_bMade; }

private:
    std::wstring m_strName;
    HKEY m_hKey = nullptr;
    bool m_bMade = false;
};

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

// Only a source a connection can reach is offered: one the registry lists under a name the code
// page holds but that the driver manager does not know is left out. Runs in code pages 1252 and
// 1250.
TEST(OdbcDataSources, OnlyTheSourcesTheDriverManagerKnowsAreOffered)
{
    const UINT nCodePage = ::GetACP();
    ASSERT_TRUE(nCodePage == 1252 || nCodePage == 1250) << nCodePage;
    const std::wstring strUnknown = nCodePage == 1250 ? L"\u0141\u00f3d\u017a Unknown" : L"Caf\u00e9 Unknown";
    CRegistryOnlySource unknown(strUnknown);
    ASSERT_TRUE(unknown.Made());
    const CString strUnknownNarrow(strUnknown.data(), static_cast<int>(strUnknown.size()));
    {
        CSettingsStoreEx store(FALSE, TRUE);
        ASSERT_TRUE(store.Open(DATA_SOURCES));
        RegValueMap listed;
        store.EnumValues(listed);
        ASSERT_TRUE(listed.find(strUnknownNarrow) != listed.end()) << "the registry lists the source";
    }
    const RootCase cases[] = {
        {"HKCU", FALSE, USER_DSN, USER_DRIVER, SYSTEM_DSN},
        {"HKLM", TRUE, SYSTEM_DSN, SYSTEM_DRIVER, USER_DSN},
    };
    for (const RootCase& c : cases)
    {
        RegValueMap map;
        CDataSources::Enum(c.bAdmin, map);
        auto it = map.find(CString(c.pszOwnDsn));
        ASSERT_TRUE(it != map.end()) << c.pszRoot << " " << c.pszOwnDsn;
        EXPECT_EQ(it->second.Str(), c.pszOwnDriver) << c.pszRoot;
        EXPECT_TRUE(map.find(CString(c.pszOtherDsn)) == map.end()) << c.pszRoot;
        EXPECT_TRUE(map.find(strUnknownNarrow) == map.end()) << c.pszRoot;
    }
}
