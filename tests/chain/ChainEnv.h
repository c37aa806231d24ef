#pragma once
#include <string>

// The names under which tools/test registers the fixture's data sources. A variable of the
// environment overrides each default.
namespace ChainEnv
{
std::string Get(const char* pszName, const char* pszDefault);
bool HasFixture();
std::string UserDsn();       // driver "SQL Server Native Client 11.0" (the MariaDB driver)
std::string UserDsnMaria();  // driver "MariaDB"
std::string SystemDsn();     // driver "SQL Server Native Client 11.0"
}
