#include "database/CConnectionKeys.h"

#include "framework/db/CDBException.h"
#include "framework/settings/CSettingsStore.h"

#include <sqlext.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace
{

// A server that accepts the connection and never answers would hold the window for as long as
// the network lets it; one that took the login and then stopped answering would hold it just as
// long. The connection's attributes bound the login to fifteen seconds (LOGIN_TIMEOUT), the login
// timeout SQL Server drivers are used to; FreeTDS and psqlODBC end the login with them. MariaDB's
// driver takes them but still waits for the server's greeting, and for the answer to a statement,
// without end: its own keys bound those waits. A minute between two packets of an answer is far
// beyond what the program's own statements need from a server that works, so only a server that
// has stopped runs into it. FreeTDS's Timeout bounds each wait for the server's next packet, not a
// statement's whole run: an answer whose packets keep coming runs to its end. Against a stalled
// server it waits twice, once for the answer and once for the acknowledgement of the cancel it
// then sends, so half a minute gives the same minute. psqlODBC has nothing that ends a read from a
// server whose host still acknowledges every packet (a server process that hangs): libpq waits
// without end, the query timeout is one the server keeps, and SQLCancel from another thread
// returns at once while the read goes on waiting. What it can end is the wait on a lost network,
// through libpq's own options in psqlODBC's pqopt key (PQOPT_OPTIONS). What it can end as well is
// a statement the server itself stalls in, a lock wait or a slow function, while the host answers
// keepalives: the server's statement_timeout (SERVER_OPTIONS).
// MariaDB's driver converts each value it hands out as wide text afresh, at several times the
// cost of the value's narrow text, so the recordset reads that driver's text narrow in the code
// page of the connection's character set; utf8mb4 makes it hold every character of the database.
// psqlODBC reads a whole result into memory of its own before SQLExecDirect returns, unless it
// reads through a cursor, a thousand rows a fetch: the list answers nothing in the meantime (the
// end of the session waited 0.9 s at a million rows), and the driver's copy of the rows comes on
// top of the list's own (a million rows peaked at 467 MB; through the cursor, at 209 MB, in a
// load 3-10% longer).
// FreeTDS reads neither the login nor the password of a data source from its settings, and
// without them asks the server for integrated security: a row whose value is SOURCE_VALUE hands
// the driver the source's own value, where the source has one and the string names no login.
// A row applies to the driver whose library's file name holds lpszLibrary (MariaDB's is maodbc
// on every platform). A connection string may give psqlODBC's keys by their short names too, and
// the last of the two wins: a user's short name is the user's own key.
struct CDriverKey
{
    const char* lpszLibrary;
    const char* lpszKey;
    const char* lpszValue;
    const char* lpszShortName;
};
const char MARIADB_LIBRARY[] = "maodbc";
const char FREETDS_LIBRARY[] = "tdsodbc";
const char PSQLODBC_LIBRARY[] = "psqlodbc";
const char CHARSET_KEY[] = "CHARSET";
const char LOGIN_KEY[] = "UID";
const char DECLARE_FETCH_KEY[] = "UseDeclareFetch";
const char SOURCE_VALUE[] = "";
const CDriverKey DRIVER_KEYS[] = {
    {MARIADB_LIBRARY, "CONN_TIMEOUT", "15"},
    {MARIADB_LIBRARY, "READ_TIMEOUT", "60"},
    {MARIADB_LIBRARY, CHARSET_KEY, "utf8mb4"},
    {FREETDS_LIBRARY, "Timeout", "30"},
    {FREETDS_LIBRARY, LOGIN_KEY, SOURCE_VALUE},
    {FREETDS_LIBRARY, "PWD", SOURCE_VALUE},
    {PSQLODBC_LIBRARY, DECLARE_FETCH_KEY, "1", "B6"},
    {PSQLODBC_LIBRARY, "Fetch", "1000", "A7"},
};
// The code pages of MariaDB's character sets, for the sets a Windows program meets (MariaDB's
// latin1 is Windows-1252).
struct CCharsetCodePage
{
    const char* lpszCharset;
    UINT nCodePage;
};
const CCharsetCodePage CHARSET_CODE_PAGES[] = {
    {"utf8mb4", CP_UTF8},
    {"utf8", CP_UTF8},
    {"utf8mb3", CP_UTF8},
    {"latin1", 1252},
    {"cp1250", 1250},
    {"cp1251", 1251},
    {"cp1256", 1256},
    {"cp1257", 1257},
};
const DWORD LOGIN_TIMEOUT = 15;

// A lost network leaves libpq waiting for an answer that never comes, while a server that works
// acknowledges keepalive probes even through a statement that runs for hours. The probes begin
// after half a minute without a packet; tcp_user_timeout then ends the connection a minute after
// the last packet that came, and ends as well a send that nothing acknowledges, when no probe is
// sent (a statement sent after the network went). They are one policy for a lost network: a
// source or string that sets any of them, or psqlODBC's own keys for them, keeps its own and gets
// none of these (psqlODBC refuses an option given both in pqopt and by its own key). psqlODBC
// takes the string's pqopt in place of the source's, so the source's own options go with them.
const struct
{
    const char* lpszOption;
    const char* lpszValue;
} PQOPT_OPTIONS[] = {
    {"keepalives_idle", "30"},
    {"keepalives_interval", "10"},
    {"keepalives_count", "3"},
    {"tcp_user_timeout", "60000"},
};
const char* const NETWORK_OPTIONS[] = {
    "keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count", "tcp_user_timeout"};
// psqlODBC's own keys, with the short names it also takes in a connection string.
const char* const PSQLODBC_NETWORK_KEYS[] = {"KeepaliveTime", "KeepaliveInterval", "D1", "D2"};
const char* const PQOPT_KEYS[] = {"pqopt", "D5"};
// A statement the server stalls in ends after a minute, the bound MariaDB's READ_TIMEOUT gives.
// Through a cursor each fetch of a thousand rows is a statement of its own, so the bound is on
// each round trip, not on the whole load; a connection that reads the whole result in one
// statement (its own UseDeclareFetch=0) gets none, as it would end a long load that works.
// A pqopt with libpq's options of its own keeps them as they are: they are the user's settings
// for the server. A statement_timeout the source's ConnSettings sets wins without a word from
// here: psqlODBC runs them after the login, over what the login asked for.
const char SERVER_OPTIONS[] = "options=-cstatement_timeout=60000";
const char SERVER_OPTIONS_NAME[] = "options";

const char SOURCES_KEY[] = "SOFTWARE\\ODBC\\ODBC.INI\\";
const char DRIVERS_KEY[] = "SOFTWARE\\ODBC\\ODBCINST.INI\\";
const char LIST_KEY[] = "ODBC Data Sources";

typedef std::vector<std::pair<std::string, std::string>> KeyList;

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

std::string Trimmed(const std::string& str)
{
    size_t nFirst = 0, nLast = str.size();
    while (nFirst < nLast && IsBlank(str[nFirst]))
        ++nFirst;
    while (nLast > nFirst && IsBlank(str[nLast - 1]))
        --nLast;
    return str.substr(nFirst, nLast - nFirst);
}

std::string Lower(std::string str)
{
    if (!str.empty())
        ::CharLowerBuffA(&str[0], static_cast<DWORD>(str.size()));
    return str;
}

// The KEY=VALUE; pairs of a connection string, a braced value without its braces ("}}" inside
// them stands for one '}'). FALSE when a braced value is not closed: then nothing appended could
// be told from that value.
bool ParseConnectString(const std::string& str, KeyList& keys)
{
    size_t i = 0;
    while (i < str.size())
    {
        size_t nEquals = str.find('=', i);
        size_t nSemicolon = str.find(';', i);
        if (nEquals == std::string::npos || nSemicolon < nEquals)
        {
            i = nSemicolon == std::string::npos ? str.size() : nSemicolon + 1;
            continue;
        }
        std::string strKey = Trimmed(str.substr(i, nEquals - i));
        i = nEquals + 1;
        while (i < str.size() && IsBlank(str[i]))
            ++i;
        std::string strValue;
        if (i < str.size() && str[i] == '{')
        {
            for (++i;; ++i)
            {
                if (i >= str.size())
                    return false;
                if (str[i] == '}' && i + 1 < str.size() && str[i + 1] == '}')
                    ++i;
                else if (str[i] == '}')
                    break;
                strValue += str[i];
            }
        }
        size_t nEnd = str.find(';', i);
        size_t nValueEnd = nEnd == std::string::npos ? str.size() : nEnd;
        if (strValue.empty())
            strValue = Trimmed(str.substr(i, nValueEnd - i));
        keys.emplace_back(strKey, strValue);
        i = nEnd == std::string::npos ? str.size() : nEnd + 1;
    }
    return true;
}

const std::string* FindKey(const KeyList& keys, LPCSTR lpszKey)
{
    auto it = std::find_if(keys.begin(), keys.end(),
        [lpszKey](const auto& key) { return lstrcmpiA(key.first.c_str(), lpszKey) == 0; });
    return it != keys.end() ? &it->second : nullptr;
}

// The value a connection string gives the key, by either of its names.
const std::string* FindKey(const KeyList& keys, const CDriverKey& key)
{
    const std::string* pValue = FindKey(keys, key.lpszKey);
    if (pValue == nullptr && key.lpszShortName != nullptr)
        pValue = FindKey(keys, key.lpszShortName);
    return pValue;
}

// A data source's or a driver's settings as the platform keeps them. A user's source hides a
// system one of the same name, as the driver manager resolves a name.
class CRegistrySection
{
public:
    CRegistrySection(LPCSTR lpszKey, const std::string& strName, BOOL bUserFirst)
        : m_user(FALSE, TRUE), m_system(TRUE, TRUE)
    {
        if (strName.empty())
            return;
        std::string strPath = lpszKey + strName;
        if (bUserFirst && m_user.Open(strPath.c_str()))
            return;
        m_system.Open(strPath.c_str());
    }
    // FALSE when the section does not set the value.
    BOOL Read(LPCSTR lpszValue, std::string& strValue)
    {
        CString str;
        CSettingsStore& store = m_user.IsOpen() ? m_user : m_system;
        if (!store.Read(lpszValue, str))
            return FALSE;
        strValue = str.GetString();
        return TRUE;
    }

private:
    CSettingsStore m_user;
    CSettingsStore m_system;
};

// Whether libpq options ("connect_timeout=5 keepalives=1") name the option strName.
bool NamesOption(const std::string& strOptions, const std::string& strName)
{
    std::string str = Lower(strOptions);
    for (size_t i = str.find(strName); i != std::string::npos; i = str.find(strName, i + 1))
    {
        size_t nNext = str.find_first_not_of(" \t", i + strName.size());
        if ((i == 0 || IsBlank(str[i - 1])) && nNext != std::string::npos && str[nNext] == '=')
            return true;
    }
    return false;
}

// The pqopt a connection string gives psqlODBC: the last one, by either of its names.
bool FindPqopt(const KeyList& keys, std::string& strPqopt)
{
    auto it = std::find_if(keys.rbegin(), keys.rend(), [](const auto& key) {
        return std::any_of(std::begin(PQOPT_KEYS), std::end(PQOPT_KEYS),
            [&key](const char* lpszKey) { return lstrcmpiA(key.first.c_str(), lpszKey) == 0; });
    });
    if (it == keys.rend())
        return false;
    strPqopt = it->second;
    return true;
}

// Whether the connection has a policy of its own for a lost network.
bool SetsNetworkOptions(const KeyList& keys, CRegistrySection& source, const std::string& strPqopt)
{
    if (std::any_of(std::begin(NETWORK_OPTIONS), std::end(NETWORK_OPTIONS),
            [&strPqopt](const char* lpszOption) { return NamesOption(strPqopt, lpszOption); }))
        return true;
    std::string strValue;
    return std::any_of(
        std::begin(PSQLODBC_NETWORK_KEYS), std::end(PSQLODBC_NETWORK_KEYS), [&](const char* lpszKey) {
            return FindKey(keys, lpszKey) != nullptr || source.Read(lpszKey, strValue);
        });
}

void AppendOption(std::string& strOptions, const std::string& strOption)
{
    strOptions += (strOptions.empty() ? "" : " ") + strOption;
}

// The connection's own libpq options followed by those of the program's it lacks; "" when it
// lacks none. A pqopt holding a '}' is left as it is: psqlODBC ends a braced value at its first
// '}', so nothing can be added to it.
std::string WithProgramOptions(
    const KeyList& keys, CRegistrySection& source, const std::string& strPqopt, bool bCursorFetch)
{
    if (strPqopt.find('}') != std::string::npos)
        return "";
    std::string strOptions = Trimmed(strPqopt);
    size_t nOwnLength = strOptions.size();
    if (!SetsNetworkOptions(keys, source, strPqopt))
    {
        for (const auto& option : PQOPT_OPTIONS)
            AppendOption(strOptions, std::string(option.lpszOption) + "=" + option.lpszValue);
    }
    if (bCursorFetch && !NamesOption(strPqopt, SERVER_OPTIONS_NAME))
        AppendOption(strOptions, SERVER_OPTIONS);
    return strOptions.size() != nOwnLength ? strOptions : "";
}

// The connection string with each key the connection lacks as a pair of its own at the end, so
// that it can neither join the last value nor be taken for part of it. An empty or unbalanced
// string goes to the driver manager as it is. strCharset receives the character set the
// connection asks for, bOwnLoginTimeout whether the driver's own setting bounds the login.
std::string WithDriverKeys(LPCSTR lpszConnect, std::string& strCharset, bool& bOwnLoginTimeout)
{
    std::string str(lpszConnect != nullptr ? lpszConnect : "");
    KeyList keys;
    if (Trimmed(str).empty() || !ParseConnectString(str, keys))
        return str;
    // The driver is the one the string names, else that of the data source it names.
    const std::string* pDriver = FindKey(keys, "DRIVER");
    const std::string* pSource = FindKey(keys, "DSN");
    CRegistrySection source(SOURCES_KEY, pDriver == nullptr && pSource != nullptr ? *pSource : "", TRUE);
    // A source registered without its own key still names its driver in the list of sources.
    std::string strLabel = pDriver != nullptr ? *pDriver : "";
    std::string strLibrary;
    if (pDriver == nullptr && !source.Read("Driver", strLibrary) && pSource != nullptr &&
        !CRegistrySection(SOURCES_KEY, LIST_KEY, TRUE).Read(pSource->c_str(), strLabel))
        CRegistrySection(SOURCES_KEY, LIST_KEY, FALSE).Read(pSource->c_str(), strLabel);
    if (strLibrary.empty())
        CRegistrySection(DRIVERS_KEY, strLabel, FALSE).Read("Driver", strLibrary);
    strLibrary = Lower(strLibrary);

    std::string strAdded;
    bool bCursorFetch = false;
    for (const CDriverKey& key : DRIVER_KEYS)
    {
        if (strLibrary.find(key.lpszLibrary) == std::string::npos)
            continue;
        std::string strValue;
        if (const std::string* pValue = FindKey(keys, key))
            strValue = *pValue;
        else if (key.lpszValue == SOURCE_VALUE)
        {
            // A login the string names comes with its own password, or with none. FreeTDS takes
            // a braced value up to its last brace, a '}' inside it too.
            if (FindKey(keys, LOGIN_KEY) == nullptr && source.Read(key.lpszKey, strValue))
                strAdded += std::string(key.lpszKey) + "={" + strValue + "};";
        }
        else if (!source.Read(key.lpszKey, strValue))
        {
            strValue = key.lpszValue;
            strAdded += std::string(key.lpszKey) + "=" + key.lpszValue + ";";
        }
        if (key.lpszKey == CHARSET_KEY)
            strCharset = Lower(strValue);
        if (key.lpszKey == DECLARE_FETCH_KEY)
            bCursorFetch = std::atoi(strValue.c_str()) != 0;
    }
    // psqlODBC refuses to connect when its pqopt sets libpq's connect_timeout and the login
    // timeout attribute sets it too: the source's own value wins.
    if (strLibrary.find(PSQLODBC_LIBRARY) != std::string::npos)
    {
        std::string strPqopt;
        if (!FindPqopt(keys, strPqopt))
            source.Read(PQOPT_KEYS[0], strPqopt);
        bOwnLoginTimeout = NamesOption(strPqopt, "connect_timeout");
        std::string strOptions = WithProgramOptions(keys, source, strPqopt, bCursorFetch);
        if (!strOptions.empty())
            strAdded += "pqopt={" + strOptions + "};";
    }
    if (strAdded.empty())
        return str;
    if (str.back() != ';')
        str += ';';
    return str + strAdded;
}

bool IsMariaDbDriver(HDBC hdbc)
{
    char szName[MAX_PATH] = {};
    SQLSMALLINT nLength = 0;
    if (!AfxSQLSucceeded(SQLGetInfo(hdbc, SQL_DRIVER_NAME, szName, sizeof szName, &nLength)))
        return false;
    return Lower(szName).find(MARIADB_LIBRARY) != std::string::npos;
}

}  // namespace

CConnectionKeys::CConnectionKeys(LPCSTR lpszConnect)
{
    bool bOwnLoginTimeout = false;
    m_strConnect = WithDriverKeys(lpszConnect, m_strCharset, bOwnLoginTimeout).c_str();
    m_dwLoginTimeout = bOwnLoginTimeout ? 0 : LOGIN_TIMEOUT;
}

UINT CConnectionKeys::NarrowTextCodePage(HDBC hdbc) const
{
    const CCharsetCodePage* pCharset =
        std::find_if(std::begin(CHARSET_CODE_PAGES), std::end(CHARSET_CODE_PAGES),
            [this](const CCharsetCodePage& charset) { return m_strCharset == charset.lpszCharset; });
    if (pCharset == std::end(CHARSET_CODE_PAGES))
        return 0;
    return IsMariaDbDriver(hdbc) ? pCharset->nCodePage : 0;
}
