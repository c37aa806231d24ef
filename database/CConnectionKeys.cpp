#include "database/CConnectionKeys.h"

#include "framework/db/CDBException.h"

#include <sqlext.h>

#include <cstring>

namespace
{

// A server that accepts the connection and never answers would hold the window for as long as
// the network lets it; one that took the login and then stopped answering would hold it just as
// long. The connection's attributes bound the login to fifteen seconds, the login timeout SQL
// Server drivers are used to, and FreeTDS ends the login with them; MariaDB's driver takes them
// but still waits for the server's greeting, and for the answer to a statement, without end: its
// own keys bound those waits. A minute between two packets of an answer is far beyond what the
// program's own statements need from a server that works, so only a server that has stopped runs
// into it. Other drivers ignore keys they do not know. FreeTDS bounds an answer only by the
// statement's query timeout, a limit on the statement's whole run, which would end a long query
// of a working server: it gets none.
// MariaDB's driver converts each value it hands out as wide text afresh, at several times the
// cost of the value's narrow text, so the recordset reads that driver's text narrow; utf8mb4
// makes that text hold every character of the database.
struct CDriverKey
{
    const char* lpszKey;
    const char* lpszValue;
};
const char CHARSET_KEY[] = "CHARSET";
const CDriverKey DRIVER_KEYS[] = {
    {"CONN_TIMEOUT", "15"},
    {"READ_TIMEOUT", "60"},
    {CHARSET_KEY, "utf8mb4"},
};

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

// Walks the KEY=VALUE; pairs of a connection string. FALSE when a braced value is not closed:
// then nothing appended could be told from that value. bHasKey tells whether lpszKey is named.
bool ScanConnectString(const std::string& str, LPCSTR lpszKey, bool& bHasKey)
{
    bHasKey = false;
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
        if (lstrcmpiA(Trimmed(str.substr(i, nEquals - i)).c_str(), lpszKey) == 0)
            bHasKey = true;
        i = nEquals + 1;
        while (i < str.size() && IsBlank(str[i]))
            ++i;
        if (i < str.size() && str[i] == '{')
        {
            // "}}" inside braces stands for one '}'.
            for (++i;; ++i)
            {
                if (i >= str.size())
                    return false;
                if (str[i] != '}')
                    continue;
                if (i + 1 < str.size() && str[i + 1] == '}')
                    ++i;
                else
                    break;
            }
        }
        size_t nEnd = str.find(';', i);
        i = nEnd == std::string::npos ? str.size() : nEnd + 1;
    }
    return true;
}

// The connection string with each key as a pair of its own at the end, so that it can neither
// join the last value nor be taken for part of it. A string that names a key keeps its own
// value; an empty or unbalanced one goes to the driver manager as it is. bCharsetAdded tells
// whether the character set is the one added here.
std::string WithDriverKeys(LPCSTR lpszConnect, bool& bCharsetAdded)
{
    bCharsetAdded = false;
    std::string str(lpszConnect != nullptr ? lpszConnect : "");
    if (Trimmed(str).empty())
        return str;
    std::string strAdded;
    for (const CDriverKey& key : DRIVER_KEYS)
    {
        bool bHasKey = false;
        if (!ScanConnectString(str, key.lpszKey, bHasKey))
            return str;
        if (bHasKey)
            continue;
        strAdded += std::string(key.lpszKey) + "=" + key.lpszValue + ";";
        bCharsetAdded = bCharsetAdded || key.lpszKey == CHARSET_KEY;
    }
    if (strAdded.empty())
        return str;
    if (str.back() != ';')
        str += ';';
    return str + strAdded;
}

// MariaDB's driver names its library maodbc on every platform.
bool IsMariaDbDriver(HDBC hdbc)
{
    char szName[MAX_PATH] = {};
    SQLSMALLINT nLength = 0;
    if (!AfxSQLSucceeded(SQLGetInfo(hdbc, SQL_DRIVER_NAME, szName, sizeof szName, &nLength)))
        return false;
    CharLowerA(szName);
    return strstr(szName, "maodbc") != nullptr;
}

}  // namespace

CConnectionKeys::CConnectionKeys(LPCSTR lpszConnect)
{
    m_strConnect = WithDriverKeys(lpszConnect, m_bCharsetAdded).c_str();
}

BOOL CConnectionKeys::NarrowTextIsUtf8(HDBC hdbc) const
{
    return m_bCharsetAdded && IsMariaDbDriver(hdbc);
}
