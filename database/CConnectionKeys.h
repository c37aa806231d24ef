#pragma once

#include "framework/core/CString.h"

#include <windows.h>
#include <sql.h>

#include <string>

// The program's own keys for a connection: what bounds a driver's waits and fixes the character
// set of its narrow text, added to the connection string the user's choice makes. The keys live
// in one table of driver and key with its value (DRIVER_KEYS in the source), so that a driver
// that needs a key of its own gets a row.
class CConnectionKeys
{
public:
    explicit CConnectionKeys(LPCSTR lpszConnect);

    // The connection string to open, with the keys added.
    const CString& GetConnectString() const { return m_strConnect; }
    // Whether the open connection's narrow text is UTF-8 holding every character, so that the
    // recordset may read it narrow.
    BOOL NarrowTextIsUtf8(HDBC hdbc) const;

private:
    CString m_strConnect;
    bool m_bCharsetAdded = false;
};
