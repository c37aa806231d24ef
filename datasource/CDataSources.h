#pragma once

#include "datasource/RegValueMap.h"

#include <set>
#include <string>

// The data sources of one root (the system's or the user's) that a connection can reach, with
// their drivers: those of the registry's list that the ODBC driver manager itself lists under
// the same name. On Windows the two lists are one; under Wine the driver manager is unixODBC,
// which cannot find every name the registry holds, and a name it cannot find connects to nothing.
class CDataSources
{
public:
    static void Enum(BOOL bSystem, RegValueMap& mapSources);

private:
    // FALSE when the driver manager cannot be asked: then no name is known to be reachable.
    static BOOL EnumDriverManagerNames(BOOL bSystem, std::set<std::wstring>& names);
};
