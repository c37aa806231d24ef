/*
 * Checks in the registry that each test data source is listed with its driver under the intended
 * root, and that two of the names do not also appear under the other root. ReadDriver turns every
 * outcome into a string, with failures in angle brackets, so one table of cases covers both
 * present and absent entries.
 */
#include "ChainEnv.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace
{

const char DATA_SOURCES[] = "Software\\ODBC\\ODBC.INI\\ODBC Data Sources";

// Returns the REG_SZ data of a value of the data-source key, or "<missing>".
std::string ReadDriver(HKEY hRoot, const std::string& strDsn)
{
    HKEY hKey = nullptr;
    // A key that cannot be opened gets its own text, so it cannot pass for an expected
    // "<missing>".
    if (RegOpenKeyExA(hRoot, DATA_SOURCES, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return "<no key>";
    char sz[260] = {};
    // Registry strings may be stored without a terminator; holding back one byte of the zeroed
    // buffer keeps the result terminated.
    DWORD cb = sizeof(sz) - 1;
    DWORD dwType = 0;
    LONG rc = RegQueryValueExA(hKey, strDsn.c_str(), nullptr, &dwType, reinterpret_cast<BYTE*>(sz), &cb);
    RegCloseKey(hKey);
    if (rc != ERROR_SUCCESS)
        return "<missing>";
    if (dwType != REG_SZ)
        return "<type " + std::to_string(dwType) + ">";
    return sz;
}

struct RegCase
{
    const char* pszRoot;
    HKEY hRoot;
    std::string strDsn;
    const char* pszDriver;
};

class ChainRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!ChainEnv::HasFixture())
            GTEST_SKIP() << "no fixture: tools/test registers the test data sources";
    }
};

}

TEST_F(ChainRegistry, DsnToolWroteEachDataSourceUnderItsRoot)
{
    const RegCase cases[] = {
        {"HKCU", HKEY_CURRENT_USER, ChainEnv::UserDsn(), "SQL Server Native Client 11.0"},
        {"HKCU", HKEY_CURRENT_USER, ChainEnv::UserDsnMaria(), "MariaDB"},
        {"HKLM", HKEY_LOCAL_MACHINE, ChainEnv::SystemDsn(), "SQL Server Native Client 11.0"},
        {"HKLM", HKEY_LOCAL_MACHINE, ChainEnv::UserDsn(), "<missing>"},
        {"HKCU", HKEY_CURRENT_USER, ChainEnv::SystemDsn(), "<missing>"},
    };
    for (const RegCase& c : cases)
        EXPECT_EQ(ReadDriver(c.hRoot, c.strDsn), c.pszDriver) << c.pszRoot << " " << c.strDsn;
}
