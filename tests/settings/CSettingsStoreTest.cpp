/*
 * Checks how CSettingsStore reads and writes single registry values, and when it must refuse.
 * TestKey looks at or prepares the same key without going through the store, so a fault shared by
 * Read and Write cannot hide itself. The two constructor arguments choose the root (current user
 * or machine) and read-only access. Open has to succeed before Read or Write can, and it never
 * creates a key.
 */
#include "TestKey.h"

#include "framework/settings/CSettingsStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

class SettingsStore : public ::testing::Test
{
protected:
    TestKey m_key{HKEY_CURRENT_USER, "SettingsStore"};
};

}

// Writes through one store and reads through a second one, so the values must really have reached
// the registry.
TEST_F(SettingsStore, NumbersAndTextsReadBackAsWritten)
{
    {
        CSettingsStore store(FALSE, FALSE);
        ASSERT_TRUE(store.Open(m_key.Path().c_str()));
        EXPECT_TRUE(store.Write("RSType", 3));
        EXPECT_TRUE(store.Write("Negative", -7));
        // The cast selects the DWORD overload; the value has all 32 bits set, which an int would
        // read as -1.
        EXPECT_TRUE(store.Write("Largest", static_cast<DWORD>(0xFFFFFFFF)));
        EXPECT_TRUE(store.Write("DSNName", "Sales on \xE9tage"));
        EXPECT_TRUE(store.Write("Empty", ""));
    }

    DWORD dwType = 0;
    std::string strBytes;
    ASSERT_TRUE(m_key.QueryValue("RSType", dwType, strBytes));
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_DWORD));
    ASSERT_TRUE(m_key.QueryValue("DSNName", dwType, strBytes));
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_SZ));
    // The text has 14 characters, so a length of 15 includes the literal's own NUL in the expected
    // bytes.
    EXPECT_EQ(strBytes, std::string("Sales on \xE9tage", 15)) << "stored with its NUL";

    CSettingsStore store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(m_key.Path().c_str()));
    int n = 0;
    EXPECT_TRUE(store.Read("RSType", n));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(store.Read("Negative", n));
    EXPECT_EQ(n, -7);
    DWORD dw = 0;
    EXPECT_TRUE(store.Read("Largest", dw));
    EXPECT_EQ(dw, 0xFFFFFFFFu);
    CString str;
    EXPECT_TRUE(store.Read("DSNName", str));
    EXPECT_EQ(str.Str(), "Sales on \xE9tage");
    // Filled beforehand, so that a read which succeeds without assigning the empty text is
    // noticed.
    str = "not yet read";
    EXPECT_TRUE(store.Read("Empty", str));
    EXPECT_EQ(str.Str(), "");
}

// Callers can put a default in the variable and ignore a failed read. Nothing is converted either:
// the text "12" is no number, and the number 12 is no text.
TEST_F(SettingsStore, ReadsFailAndKeepTheOutputWhenTheValueIsMissingOrOfAnotherType)
{
    m_key.SetText("Text", "12");
    m_key.SetNumber("Number", 12);
    m_key.SetValue("Short binary", REG_BINARY, "ab");
    m_key.SetValue("Open text", REG_SZ, "no terminator");

    CSettingsStore store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(m_key.Path().c_str()));
    // One variable goes through all three failing reads, so a single check afterwards shows that
    // none of them touched it.
    int n = 99;
    EXPECT_FALSE(store.Read("Missing", n));
    EXPECT_FALSE(store.Read("Text", n));
    EXPECT_FALSE(store.Read("Short binary", n));
    EXPECT_EQ(n, 99);
    CString str("kept");
    EXPECT_FALSE(store.Read("Missing", str));
    EXPECT_FALSE(store.Read("Number", str));
    EXPECT_EQ(str.Str(), "kept");
    // A text stored without its NUL still ends where its data ends.
    EXPECT_TRUE(store.Read("Open text", str));
    EXPECT_EQ(str.Str(), "no terminator");
}

// An expandable text reads with its variables expanded, as the application's profile reads it.
TEST_F(SettingsStore, AnExpandableTextReadsExpanded)
{
    ::SetEnvironmentVariableA("ORDAVIN_STORE_PART", "Sales");
    m_key.SetValue("Expandable", REG_EXPAND_SZ, std::string("%ORDAVIN_STORE_PART% data", 25));
    m_key.SetValue("Unknown", REG_EXPAND_SZ, std::string("%ORDAVIN_NO_SUCH_PART%", 23));
    CSettingsStore store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(m_key.Path().c_str()));
    CString str;
    EXPECT_TRUE(store.Read("Expandable", str));
    EXPECT_EQ(str.Str(), "Sales data");
    // A variable that is not defined stays in the text with its percent signs, and the read still
    // counts as a success.
    EXPECT_TRUE(store.Read("Unknown", str));
    EXPECT_EQ(str.Str(), "%ORDAVIN_NO_SUCH_PART%");
    ::SetEnvironmentVariableA("ORDAVIN_STORE_PART", nullptr);
}

// Open succeeds on a read-only store, so the refusal has to come from each Write. The raw queries
// afterwards show that the stored data did not change despite the FALSE results.
TEST_F(SettingsStore, ReadOnlyStoreRefusesEveryChange)
{
    m_key.SetText("Keep", "original");

    CSettingsStore store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(m_key.Path().c_str()));
    struct Change
    {
        const char* pszLabel;
        std::function<BOOL()> fn;
    };
    // The lambdas hold the store by reference and run only in the loop below, while it is still
    // open.
    const Change changes[] = {
        {"Write int", [&] { return store.Write("Keep", 1); }},
        {"Write DWORD", [&] { return store.Write("Keep", static_cast<DWORD>(1)); }},
        {"Write text", [&] { return store.Write("Keep", "changed"); }},
        {"Write new value", [&] { return store.Write("New", "x"); }},
    };
    for (const Change& c : changes)
        EXPECT_FALSE(c.fn()) << c.pszLabel;

    DWORD dwType = 0;
    std::string strBytes;
    ASSERT_TRUE(m_key.QueryValue("Keep", dwType, strBytes));
    // Eight characters and the NUL make nine bytes.
    EXPECT_EQ(strBytes, std::string("original", 9));
    EXPECT_FALSE(m_key.QueryValue("New", dwType, strBytes));
}

// The store is writable here, so read-only access cannot be the reason that nothing is created.
// The path lacks two levels, and checking "A" shows that not even the upper one was made.
TEST_F(SettingsStore, OpenNeverCreates)
{
    CSettingsStore store(FALSE, FALSE);
    EXPECT_FALSE(store.Open(m_key.Sub("A\\B").c_str()));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(m_key.Exists(m_key.Sub("A")));
    EXPECT_FALSE(store.Write("Lost", 1)) << "no key is open";
}

// Needs the right to write under HKEY_LOCAL_MACHINE. The value is looked up under both roots,
// since a store that ignored its first argument would write to the current user.
TEST_F(SettingsStore, AdminStoreWritesTheMachineRoot)
{
    TestKey machine(HKEY_LOCAL_MACHINE, "SettingsStore-machine");
    {
        CSettingsStore store(TRUE, FALSE);
        ASSERT_TRUE(store.Open(machine.Path().c_str()));
        EXPECT_TRUE(store.Write("Where", "machine"));
    }
    DWORD dwType = 0;
    std::string strBytes;
    ASSERT_TRUE(machine.QueryValue("Where", dwType, strBytes));
    EXPECT_EQ(strBytes, std::string("machine", 8));
    EXPECT_FALSE(m_key.Exists(machine.Path())) << "nothing under the current user";
}
