#include "tests/support/CRegisteredSource.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
const char SOURCES_KEY[] = "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources";

// The driver manager's own list of the root's sources (unixODBC's odbc.ini, reached through the
// drive Wine maps to the Unix root); empty where there is none, as on Windows, whose driver
// manager reads the registry.
std::string DriverManagerIni(BOOL bSystem)
{
    const char* lpszPath = std::getenv(bSystem ? "ODBCSYSINI" : "ODBCINI");
    if (lpszPath == nullptr || *lpszPath != '/')
        return std::string();
    return "Z:" + std::string(lpszPath) + (bSystem ? "/odbc.ini" : "");
}

// The ini without the section of the name.
std::string WithoutSection(const std::string& strIni, const std::string& strName)
{
    std::istringstream lines(strIni);
    std::string strOut;
    bool bInSection = false;
    for (std::string strLine; std::getline(lines, strLine);)
    {
        if (!strLine.empty() && strLine[0] == '[')
            bInSection = strLine == "[" + strName + "]";
        if (!bInSection)
            strOut += strLine + "\n";
    }
    return strOut;
}
}

CRegisteredSource::CRegisteredSource(BOOL bSystem, const std::string& strName, const std::string& strDriver)
    : m_hRoot(bSystem ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER), m_strName(strName),
      m_strIni(DriverManagerIni(bSystem))
{
    HKEY hKey = nullptr;
    ::RegCreateKeyExA(m_hRoot, SOURCES_KEY, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr);
    ::RegSetValueExA(hKey, strName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(strDriver.c_str()),
        static_cast<DWORD>(strDriver.size() + 1));
    ::RegCloseKey(hKey);
    // An ini names no section by a blank or by brackets: such a name is in the registry alone.
    if (strName.find_first_not_of(" \t") == std::string::npos ||
        strName.find_first_of("[]") != std::string::npos)
        m_strIni.clear();
    if (!m_strIni.empty())
        std::ofstream(m_strIni, std::ios::app) << "\n[" << strName << "]\nDriver = " << strDriver << "\n";
}

CRegisteredSource::~CRegisteredSource()
{
    if (!m_strIni.empty())
    {
        std::stringstream ini;
        ini << std::ifstream(m_strIni).rdbuf();
        std::ofstream(m_strIni, std::ios::trunc) << WithoutSection(ini.str(), m_strName);
    }
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(m_hRoot, SOURCES_KEY, 0, KEY_WRITE, &hKey) != ERROR_SUCCESS)
        return;
    ::RegDeleteValueA(hKey, m_strName.c_str());
    ::RegCloseKey(hKey);
}
