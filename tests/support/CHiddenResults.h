#pragma once

#include <string>

// The fixture's results table under another name while it lives, so that a data source still
// passes the dialog's test and the list's load from it then fails.
class CHiddenResults
{
public:
    // strDSN: a source on the fixture server, through which the table is renamed.
    explicit CHiddenResults(const std::string& strDSN);
    ~CHiddenResults();
    CHiddenResults(const CHiddenResults&) = delete;
    CHiddenResults& operator=(const CHiddenResults&) = delete;

    bool Hidden() const { return m_bHidden; }
    const std::string& Error() const { return m_strError; }

private:
    bool Run(const char* lpszSQL);

    std::string m_strDSN;
    bool m_bHidden = false;
    std::string m_strError;
};
