#pragma once

#include "framework/core/CString.h"

#include <windows.h>
#include <sql.h>

#include <string>

// The program's own keys for a connection: what bounds a driver's waits and fixes the character
// set of its narrow text, added to the connection string the user's choice makes. The keys live
// in one table of driver library, key and value (DRIVER_KEYS in the source); a driver that needs
// a key of its own gets a row. A key is added only where neither the connection string nor the
// data source it names sets it: the user's own settings win. The data source's settings are
// read where the platform keeps them, below SOFTWARE\ODBC\ODBC.INI\<name> of the current user or
// else of the machine, as an ODBC administrator writes them.
class CConnectionKeys
{
public:
    explicit CConnectionKeys(LPCSTR lpszConnect);

    // The connection string to open, with the keys added.
    const CString& GetConnectString() const { return m_strConnect; }
    // The code page of the open connection's narrow text, so that the recordset may read it
    // narrow; 0 when it is not known.
    UINT NarrowTextCodePage(HDBC hdbc) const;
    // The seconds the login may take, 0 where the driver's own setting bounds it.
    DWORD GetLoginTimeout() const { return m_dwLoginTimeout; }

private:
    CString m_strConnect;
    DWORD m_dwLoginTimeout = 0;
    std::string m_strCharset;  // the character set the connection asks for, "" when none
};
