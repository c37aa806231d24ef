/*
 * Renames the event table away on construction and back on destruction, each through Run, which
 * opens a connection of its own.
 */
#include "tests/support/CHiddenResults.h"

#include "database/CDatabaseExt.h"

#include <cstdio>

CHiddenResults::CHiddenResults(const std::string& strDSN) : m_strDSN(strDSN)
{
    m_bHidden = Run("RENAME TABLE tamsel.t_event TO tamsel.t_event_hidden");
}

CHiddenResults::~CHiddenResults()
{
    // A rename that failed is not undone, so a table this object never moved keeps its name.
    if (m_bHidden)
        Run("RENAME TABLE tamsel.t_event_hidden TO tamsel.t_event");
}

bool CHiddenResults::Run(const char* lpszSQL)
{
    CDatabaseExt db;
    db.SetConnectString(("DSN=" + m_strDSN + ";").c_str());
    BOOL bDone = db.Execute(lpszSQL, CDatabase::noOdbcDialog);
    m_strError = db.GetLastErrorText().GetString();
    if (!bDone)
        std::fprintf(stderr, "%s: %s\n", lpszSQL, m_strError.c_str());
    return bDone != FALSE;
}
