#pragma once

#include "database/CDatabaseExt.h"
#include "framework/db/CRecordset.h"
#include "tests/db/DbTestEnv.h"

#include <cstdlib>

namespace dbtest
{

// Gives the tests a look at the stored settings of the connection.
class CProbeDatabase : public CDatabaseExt
{
public:
    using CDatabaseEx::m_bUseTransactions;
    using CDatabaseEx::m_nRecordsetType;
    using CDatabaseEx::m_strConnectString;
};

// A table of the test's own on the fixture server, dropped again at the end.
class COwnTable
{
public:
    explicit COwnTable(const char* lpszPrefix)
    {
        m_strName.Format("%s_%lu", lpszPrefix, GetCurrentProcessId());
        CString str;
        str.Format("create or replace table %s (n int primary key) engine=InnoDB", m_strName.GetString());
        Sql(FixtureConnect(), str);
    }
    ~COwnTable()
    {
        try
        {
            Sql(FixtureConnect(), "drop table if exists " + m_strName);
        }
        catch (CException* e)
        {
            e->Delete();
        }
    }
    const CString& Name() const { return m_strName; }

    // The values in the table, in order, as "1,3".
    CString Values() const
    {
        CDatabaseExt db;
        db.SetConnectString(FixtureConnect());
        CString str;
        for (const std::string& s : db.QueryToStdStrings("select n from " + m_strName + " order by n"))
        {
            if (!str.IsEmpty())
                str += ",";
            str += s.c_str();
        }
        return str;
    }

private:
    CString m_strName;
};

inline long ConnectionId(CDatabaseExt& db)
{
    std::vector<std::string> rows = db.QueryToStdStrings("select connection_id()");
    return rows.empty() ? -1 : std::atol(rows[0].c_str());
}

}  // namespace dbtest
