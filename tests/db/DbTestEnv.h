#pragma once

// Where the database tests find their data sources: the fixture server's DSNs that the test
// command registers, a DSN-less SQLite file, and the failing pass-through driver in front of
// the MariaDB driver.
#include "framework/core/CString.h"
#include "framework/db/CDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace dbtest
{

inline std::string Env(const char* name, const char* fallback = "")
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

inline bool HaveFixture()
{
    return !Env("FIXTURE_PORT").empty();
}

#define REQUIRE_FIXTURE() \
    if (!dbtest::HaveFixture()) \
    GTEST_SKIP() << "FIXTURE_PORT is not set: no fixture server"

// The port of the sources ORDAVIN_SILENT_DSN (MariaDB's driver) and ORDAVIN_SILENT_DSN_TDS
// (FreeTDS), where the test itself runs a server that never answers.
inline int SilentPort()
{
    return std::atoi(Env("ORDAVIN_SILENT_PORT", "0").c_str());
}
inline std::string SilentDsn()
{
    return Env("ORDAVIN_SILENT_DSN", "OrdavinSilent");
}
inline std::string SilentDsnTds()
{
    return Env("ORDAVIN_SILENT_DSN_TDS", "OrdavinSilentTds");
}
#define REQUIRE_SILENT_SOURCES() \
    if (dbtest::SilentPort() == 0) \
    GTEST_SKIP() << "ORDAVIN_SILENT_PORT is not set: no silent sources"

// The fixture through a registered DSN (MariaDB driver under the native-client label).
inline CString FixtureConnect()
{
    return CString(("DSN=" + Env("ORDAVIN_TEST_DSN", "OrdavinTest") + ";").c_str());
}

// The fixture's keys; a relay in front of it gives a port of its own.
inline std::string FixtureKeys(const std::string& strPort = Env("FIXTURE_PORT"))
{
    return "Server=127.0.0.1;Port=" + strPort + ";User=" + Env("FIXTURE_USER", "ordavin") +
           ";Password=" + Env("FIXTURE_PASSWORD") + ";Database=tamsel;Charset=latin1;";
}

// A port on loopback where no server listens: the fixture's port plus one is never taken by
// the fixture itself; a test only needs the refusal.
inline CString StoppedServerConnect()
{
    int nPort = std::atoi(Env("FIXTURE_PORT", "3306").c_str()) + 1;
    CString str;
    str.Format("Driver=MariaDB;Server=127.0.0.1;Port=%d;User=ordavin;Database=tamsel;", nPort);
    return str;
}

// The ways a connect fails that every layer reports in the driver manager's or the driver's
// words: a source that is not registered, an empty name, a server that does not answer.
struct ConnectFailure
{
    CString strConnect;
    const char* lpszExpected;
};

inline std::vector<ConnectFailure> ConnectFailures()
{
    return {
        {"DSN=OrdavinNoSuchSource;", "(SQLSTATE IM002)"},
        {"", "(SQLSTATE IM002)"},
        {StoppedServerConnect(), "Can't connect"},
    };
}

// The failing driver in front of the MariaDB driver; plan is e.g. "FailCall=SQLFetch;FailAt=3;".
inline CString FailConnect(const std::string& plan)
{
    std::string str = "Driver=" + Env("ORDAVIN_FAILDRIVER") +
                      ";RealDriver=" ORDAVIN_I386_ODBC_DIR "/libmaodbc.so;" + FixtureKeys() + plan;
    return CString(str.c_str());
}

#define REQUIRE_FAILDRIVER() \
    REQUIRE_FIXTURE(); \
    if (dbtest::Env("ORDAVIN_FAILDRIVER").empty()) \
    GTEST_SKIP() << "ORDAVIN_FAILDRIVER is not set"

// A new SQLite database file under the Windows temp folder, removed by the destructor.
class CSqliteFile
{
public:
    CSqliteFile()
    {
        char szDir[MAX_PATH];
        GetTempPathA(MAX_PATH, szDir);
        char szFile[MAX_PATH];
        GetTempFileNameA(szDir, "odb", 0, szFile);
        m_strWindows = szFile;
        // The driver is a Linux library: it needs the file's Unix name.
        WCHAR wsz[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, szFile, -1, wsz, MAX_PATH);
        typedef char*(CDECL * PFN)(LPCWSTR);
        PFN pfn = reinterpret_cast<PFN>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
        if (pfn != nullptr)
        {
            char* psz = pfn(wsz);
            m_strUnix = psz;
            HeapFree(GetProcessHeap(), 0, psz);
        }
        else
        {
            m_strUnix = szFile;
        }
    }
    ~CSqliteFile() { DeleteFileA(m_strWindows); }
    CString Connect() const { return "Driver=SQLite3;Database=" + m_strUnix + ";"; }

private:
    CString m_strWindows;
    CString m_strUnix;
};

// Runs statements on a connection of its own, for setting up and checking tables.
inline void Sql(const CString& strConnect, const char* lpszSQL)
{
    CDatabase db;
    db.OpenEx(strConnect, CDatabase::noOdbcDialog);
    db.ExecuteSQL(lpszSQL);
}

}  // namespace dbtest
