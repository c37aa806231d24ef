/*
 * Checks how CWinApp stores profile values in the registry, under HKEY_CURRENT_USER\Software, the
 * registry key, the application name and the section. The fixture gives each test a new
 * application object and an empty key, so no test depends on what another one wrote. Most checks
 * go through the application's own read and write calls; where the location or the stored type
 * matters, the registry is opened directly.
 */
#include "framework/docview/CWinApp.h"

#include <gtest/gtest.h>

namespace
{
const char TEST_KEY[] = "Ordavin Framework Tests";

// An application of its own, with its own registry key, so nothing of Ordavin's is touched.
class ProfileTest : public ::testing::Test
{
protected:
    // Deleting before the test as well as after it clears what an interrupted run may have left,
    // since TearDown does not run if the process dies. The result is ignored because the key is
    // normally absent here.
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (CString("Software\\") + TEST_KEY).GetString());
        m_app.InitApplication();
        m_app.SetRegistryKey(TEST_KEY);
    }
    void TearDown() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (CString("Software\\") + TEST_KEY).GetString());
    }

    CWinApp m_app{"ProfileApp"};
};

TEST_F(ProfileTest, MissingValuesReadAsDefaults)
{
    EXPECT_EQ(1u, m_app.GetProfileInt("Settings", "DatabaseType", 1));
    EXPECT_EQ(0u, m_app.GetProfileInt("Settings", "RSType", 0));
    EXPECT_EQ(CString(""), m_app.GetProfileString("Settings", "DSNName", nullptr));
    EXPECT_EQ(CString("fallback"), m_app.GetProfileString("Settings", "DSNName", "fallback"));
    // Reading creates nothing.
    HKEY hKey = nullptr;
    // This relies on SetUp having removed the key: it can exist now only if the setup calls or the
    // reads above made it.
    EXPECT_NE(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER,
                                 (CString("Software\\") + TEST_KEY).GetString(), 0, KEY_READ, &hKey));
}

TEST_F(ProfileTest, ValuesLandUnderKeyApplicationAndSectionWithTheirTypes)
{
    ASSERT_TRUE(m_app.WriteProfileInt("Settings", "RSType", 3));
    ASSERT_TRUE(m_app.WriteProfileString("Settings", "DSNName", "Sales"));
    EXPECT_EQ(3u, m_app.GetProfileInt("Settings", "RSType", 0));
    EXPECT_EQ(CString("Sales"), m_app.GetProfileString("Settings", "DSNName"));

    HKEY hKey = nullptr;
    // Reading back through the Windows API shows the real path and types, which a write and a read
    // that shared the same mistake would hide.
    ASSERT_EQ(ERROR_SUCCESS,
        ::RegOpenKeyExA(HKEY_CURRENT_USER,
            (CString("Software\\") + TEST_KEY + "\\ProfileApp\\Settings").GetString(), 0, KEY_READ, &hKey));
    DWORD dwType = 0;
    DWORD dwValue = 0;
    DWORD cb = sizeof(dwValue);
    EXPECT_EQ(ERROR_SUCCESS,
        ::RegQueryValueExA(hKey, "RSType", nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &cb));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), dwType);
    EXPECT_EQ(3u, dwValue);
    char szText[64] = {};
    // The query uses cb for input and output, and the number read above left it at 4; "Sales"
    // needs 6 bytes with its terminator, so the size must be set again.
    cb = sizeof(szText);
    EXPECT_EQ(ERROR_SUCCESS,
        ::RegQueryValueExA(hKey, "DSNName", nullptr, &dwType, reinterpret_cast<BYTE*>(szText), &cb));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), dwType);
    EXPECT_STREQ("Sales", szText);
    ::RegCloseKey(hKey);
}

TEST_F(ProfileTest, EmptyTextIsStoredAndAValueOfTheWrongTypeReadsAsDefault)
{
    ASSERT_TRUE(m_app.WriteProfileString("Settings", "DSNName", ""));
    EXPECT_EQ(CString(""), m_app.GetProfileString("Settings", "DSNName", "fallback"));
    // A number where a text is expected (and the other way round) is not taken.
    ASSERT_TRUE(m_app.WriteProfileInt("Settings", "Mixed", 7));
    EXPECT_EQ(CString("fallback"), m_app.GetProfileString("Settings", "Mixed", "fallback"));
    ASSERT_TRUE(m_app.WriteProfileString("Settings", "Text", "12"));
    // The text "12" is not converted to a number, so the default 5 comes back.
    EXPECT_EQ(5u, m_app.GetProfileInt("Settings", "Text", 5));
}

TEST_F(ProfileTest, NullValueDeletesTheEntryAndNullEntryTheSection)
{
    m_app.WriteProfileString("Settings", "A", "1");
    m_app.WriteProfileString("Settings", "B", "2");
    EXPECT_TRUE(m_app.WriteProfileString("Settings", "A", nullptr));
    EXPECT_EQ(CString("gone"), m_app.GetProfileString("Settings", "A", "gone"));
    EXPECT_EQ(CString("2"), m_app.GetProfileString("Settings", "B"));
    // B still exists at this point, so the default read next shows that the whole section went.
    EXPECT_TRUE(m_app.WriteProfileString("Settings", nullptr, nullptr));
    EXPECT_EQ(CString("gone"), m_app.GetProfileString("Settings", "B", "gone"));
}

TEST_F(ProfileTest, AnEntryIsThereInWhateverFormItIsStored)
{
    EXPECT_FALSE(m_app.HasProfileEntry("Settings", "DSNName"));
    ASSERT_TRUE(m_app.WriteProfileInt("Settings", "DSNName", 7));
    EXPECT_TRUE(m_app.HasProfileEntry("Settings", "DSNName")) << "a number where a text belongs";
    EXPECT_FALSE(m_app.HasProfileEntry("Settings", "RSType"));
    EXPECT_FALSE(m_app.HasProfileEntry("Other", "DSNName"));
    ASSERT_TRUE(m_app.WriteProfileString("Settings", "DSNName", ""));
    EXPECT_TRUE(m_app.HasProfileEntry("Settings", "DSNName")) << "an empty text";
    ASSERT_TRUE(m_app.WriteProfileString("Settings", "DSNName", nullptr));
    EXPECT_FALSE(m_app.HasProfileEntry("Settings", "DSNName"));
}
}
