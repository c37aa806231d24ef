/*
 * Looks up the test data source names and the fixture check in the environment, falling back to a
 * default.
 */
#include "ChainEnv.h"

#include <windows.h>

namespace ChainEnv
{

std::string Get(const char* pszName, const char* pszDefault)
{
    char sz[512];
    DWORD n = GetEnvironmentVariableA(pszName, sz, sizeof(sz));
    // Zero covers an unset or empty variable; 512 or more means the value did not fit.
    if (n == 0 || n >= sizeof(sz))
        return pszDefault;
    return std::string(sz, n);
}

bool HasFixture()
{
    return !Get("FIXTURE_PORT", "").empty();
}
std::string UserDsn()
{
    return Get("ORDAVIN_TEST_DSN", "OrdavinTest");
}
std::string UserDsnMaria()
{
    return Get("ORDAVIN_TEST_DSN_MARIA", "OrdavinTestMaria");
}
std::string SystemDsn()
{
    return Get("ORDAVIN_TEST_SYSDSN", "OrdavinSysTest");
}

}
