#pragma once

#include <windows.h>

#include <string>

// A data source registration of the test's own, as the ODBC administrator writes it: the name
// and its driver among the user's or the system's sources while it lives, in the registry and in
// the driver manager's own list. The test's run gives it lists of its own (run_dialog_test.sh).
class CRegisteredSource
{
public:
    CRegisteredSource(BOOL bSystem, const std::string& strName, const std::string& strDriver);
    ~CRegisteredSource();
    CRegisteredSource(const CRegisteredSource&) = delete;
    CRegisteredSource& operator=(const CRegisteredSource&) = delete;

private:
    HKEY m_hRoot;
    std::string m_strName;
    // The driver manager's list the name is in as well, if it keeps one of its own.
    std::string m_strIni;
};
