#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A registry key of the test's own below Software\OrdavinTests of a root: made empty on
// construction, deleted with everything below it on destruction. Writes go through the raw
// registry functions, so that the data under test does not depend on the code under test.
class TestKey
{
public:
    TestKey(HKEY hRoot, const std::string& strName);
    ~TestKey();
    TestKey(const TestKey&) = delete;
    TestKey& operator=(const TestKey&) = delete;

    const std::string& Path() const { return m_strPath; }
    std::string Sub(const std::string& strName) const { return m_strPath + "\\" + strName; }

    void SetValue(const std::string& strName, DWORD dwType, const std::string& strBytes) const;
    void SetText(const std::string& strName, const std::string& strText) const;
    void SetNumber(const std::string& strName, DWORD dwValue) const;
    void AddSubKey(const std::string& strName) const;
    // A text value and a sub-key under names given in UTF-16, as a program of the Unicode API
    // writes them, whatever the ANSI code page can hold.
    void SetTextWide(const std::wstring& strName, const std::wstring& strText) const;
    void AddSubKeyWide(const std::wstring& strName) const;

    // What the registry holds, read with buffers large enough for anything the tests write.
    bool Exists(const std::string& strPath) const;
    bool QueryValue(const std::string& strName, DWORD& dwType, std::string& strBytes) const;
    std::vector<std::string> RawValueNames() const;
    std::vector<std::string> RawSubKeyNames() const;

private:
    HKEY m_hRoot;
    std::string m_strPath;
};
