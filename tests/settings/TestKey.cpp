#include "TestKey.h"

#include <gtest/gtest.h>

namespace
{

// Closes the key on every way out, including the early return hidden in ASSERT_EQ. After a failed
// open the handle is still null and nothing is closed.
struct KeyHandle
{
    HKEY h = nullptr;
    ~KeyHandle()
    {
        if (h)
            RegCloseKey(h);
    }
};

}

TestKey::TestKey(HKEY hRoot, const std::string& strName) : m_hRoot(hRoot)
{
    // The process id keeps parallel runs of the same test apart.
    m_strPath = "Software\\OrdavinTests\\" + strName + "-" + std::to_string(GetCurrentProcessId());
    // Process ids are reused, so an aborted run may have left a key of this name. The result is
    // ignored because normally there is nothing to delete.
    RegDeleteTreeA(m_hRoot, m_strPath.c_str());
    KeyHandle key;
    // EXPECT and not ASSERT, because ASSERT returns from the function in a way a constructor does
    // not allow.
    EXPECT_EQ(
        RegCreateKeyExA(m_hRoot, m_strPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key.h, nullptr),
        ERROR_SUCCESS)
        << m_strPath;
}

TestKey::~TestKey()
{
    RegDeleteTreeA(m_hRoot, m_strPath.c_str());
    // The parent goes too once no other test uses it; RegDeleteKey refuses while it has sub-keys.
    RegDeleteKeyA(m_hRoot, "Software\\OrdavinTests");
}

void TestKey::SetValue(const std::string& strName, DWORD dwType, const std::string& strBytes) const
{
    KeyHandle key;
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(RegOpenKeyExA(m_hRoot, m_strPath.c_str(), 0, KEY_SET_VALUE, &key.h), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key.h, strName.c_str(), 0, dwType,
                  reinterpret_cast<const BYTE*>(strBytes.data()), static_cast<DWORD>(strBytes.size())),
        ERROR_SUCCESS)
        << strName.size() << "-character name";
}

void TestKey::SetText(const std::string& strName, const std::string& strText) const
{
    // The extra byte is the NUL that c_str() guarantees: "12" is stored as three bytes.
    SetValue(strName, REG_SZ, std::string(strText.c_str(), strText.size() + 1));
}

void TestKey::SetNumber(const std::string& strName, DWORD dwValue) const
{
    SetValue(strName, REG_DWORD, std::string(reinterpret_cast<const char*>(&dwValue), sizeof(dwValue)));
}

void TestKey::AddSubKey(const std::string& strName) const
{
    KeyHandle key;
    ASSERT_EQ(RegCreateKeyExA(
                  m_hRoot, Sub(strName).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key.h, nullptr),
        ERROR_SUCCESS)
        << strName;
}

void TestKey::SetTextWide(const std::wstring& strName, const std::wstring& strText) const
{
    KeyHandle key;
    ASSERT_EQ(RegOpenKeyExA(m_hRoot, m_strPath.c_str(), 0, KEY_SET_VALUE, &key.h), ERROR_SUCCESS);
    ASSERT_EQ(
        RegSetValueExW(key.h, strName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(strText.c_str()),
            static_cast<DWORD>((strText.size() + 1) * sizeof(WCHAR))),
        ERROR_SUCCESS);
}

void TestKey::AddSubKeyWide(const std::wstring& strName) const
{
    KeyHandle key;
    std::wstring strPath = std::wstring(m_strPath.begin(), m_strPath.end()) + L"\\" + strName;
    ASSERT_EQ(
        RegCreateKeyExW(m_hRoot, strPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key.h, nullptr),
        ERROR_SUCCESS);
}

bool TestKey::Exists(const std::string& strPath) const
{
    KeyHandle key;
    // A key that exists but cannot be opened for reading also counts as missing.
    return RegOpenKeyExA(m_hRoot, strPath.c_str(), 0, KEY_READ, &key.h) == ERROR_SUCCESS;
}

bool TestKey::QueryValue(const std::string& strName, DWORD& dwType, std::string& strBytes) const
{
    KeyHandle key;
    if (RegOpenKeyExA(m_hRoot, m_strPath.c_str(), 0, KEY_READ, &key.h) != ERROR_SUCCESS)
        return false;
    std::vector<char> buffer(4096);
    // Goes in as the buffer's capacity and comes back as the stored size, so strBytes keeps a
    // text's NUL if it was stored with one.
    DWORD cb = static_cast<DWORD>(buffer.size());
    if (RegQueryValueExA(key.h, strName.c_str(), nullptr, &dwType, reinterpret_cast<BYTE*>(buffer.data()),
            &cb) != ERROR_SUCCESS)
        return false;
    strBytes.assign(buffer.data(), cb);
    return true;
}

std::vector<std::string> TestKey::RawValueNames() const
{
    std::vector<std::string> names;
    KeyHandle key;
    if (RegOpenKeyExA(m_hRoot, m_strPath.c_str(), 0, KEY_READ, &key.h) != ERROR_SUCCESS)
        return names;
    for (DWORD i = 0;; ++i)
    {
        char sz[4096];
        // Set again on each pass, because the call replaces it with the length of the name just
        // read; a longer name after a short one would otherwise not fit.
        DWORD cch = sizeof(sz);
        if (RegEnumValueA(key.h, i, sz, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        names.emplace_back(sz, cch);
    }
}

std::vector<std::string> TestKey::RawSubKeyNames() const
{
    std::vector<std::string> names;
    KeyHandle key;
    if (RegOpenKeyExA(m_hRoot, m_strPath.c_str(), 0, KEY_READ, &key.h) != ERROR_SUCCESS)
        return names;
    // Indexes run from 0 until the call fails, which it does past the last sub-key; any other
    // error ends the list as well.
    for (DWORD i = 0;; ++i)
    {
        char sz[4096];
        DWORD cch = sizeof(sz);
        if (RegEnumKeyExA(key.h, i, sz, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        names.emplace_back(sz, cch);
    }
}
