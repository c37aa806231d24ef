#pragma once

#include <windows.h>

#include <string>

// A data source registration of the test's own, as the ODBC administrator writes it: the name
// and its driver among the user's or the system's sources while it lives.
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
};
