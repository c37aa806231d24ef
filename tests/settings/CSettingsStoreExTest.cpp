/*
 * Checks how CSettingsStoreEx lists the values and sub keys of one registry key, and how
 * RegValueMap compares its keys. Test data goes into the registry through TestKey, not through the
 * class under test, and comes back through EnumValues, EnumValueNames or EnumSubKeys on a store
 * opened at the same path. One table of cases drives both the value listing and the name listing,
 * so a new row affects two tests. A store must be opened before it can list anything, and a
 * listing replaces whatever its container held.
 */
#include "TestKey.h"

#include "datasource/CSettingsStoreEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{

// Keeps the array's own order, so a comparison of the result covers the order as well as the
// names.
std::vector<std::string> ToVector(const CStringArray& arr)
{
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        v.push_back(arr[i].Str());
    return v;
}

// The map's entries in name order, so that a mismatch prints readably.
std::map<std::string, std::string> ToSorted(const RegValueMap& map)
{
    std::map<std::string, std::string> sorted;
    for (const auto& entry : map)
        sorted[entry.first.Str()] = entry.second.Str();
    return sorted;
}

// The length is passed explicitly because a string built from the pointer alone would end at the
// first NUL: Bytes("abc\0def\0", 8) keeps all eight bytes.
std::string Bytes(const char* pch, size_t cb)
{
    return std::string(pch, cb);
}

// Copies the number as it lies in memory, low byte first on Windows: 0x00434241 gives "ABC" and a
// NUL, 0x44434241 gives "ABCD" with no NUL.
std::string DwordBytes(DWORD dw)
{
    return Bytes(reinterpret_cast<const char*>(&dw), sizeof(dw));
}

// One stored value and what EnumValues must make of it. The name listing test writes the same rows
// but ignores bListed and strText, since a name is listed whatever its data is.
struct ValueCase
{
    const char* pszLabel;
    std::string strName;
    DWORD dwType;
    std::string strData;  // raw bytes as stored, NUL included where a text has one
    bool bListed;
    std::string strText;  // the text expected in the map when listed
};

// The extra byte is the terminator that c_str() guarantees, so an empty text is stored as one NUL
// and not as zero bytes.
std::string Text(const std::string& str)
{
    return std::string(str.c_str(), str.size() + 1);
}

// Names and texts each have a limit of 259 characters, not counting the NUL. For an expandable
// text the stored form is what counts, not the expanded one. The variable reference takes 18
// characters, so 18 + 241 = 259 is listed and expands to 6 + 241 = 247, while 18 + 242 = 260 is
// left out although it would expand to only 248. The expanded texts expected here hold only while
// ORDAVIN_STORE_EX is set to "Native".
std::vector<ValueCase> ValueCases()
{
    return {
        {"plain driver name", "Sales", REG_SZ, Text("SQL Server Native Client 11.0"), true,
            "SQL Server Native Client 11.0"},
        {"empty text", "Empty", REG_SZ, Text(""), true, ""},
        {"259-character name", std::string(258, 'n') + "9", REG_SZ, Text("d"), true, "d"},
        {"260-character name", std::string(259, 'n') + "0", REG_SZ, Text("d"), false, ""},
        {"259-character driver", "Long driver 259", REG_SZ, Text(std::string(259, 'x')), true,
            std::string(259, 'x')},
        {"260-character driver", "Long driver 260", REG_SZ, Text(std::string(260, 'y')), false, ""},
        {"inner NUL", "Inner NUL", REG_SZ, Bytes("abc\0def\0", 8), true, "abc"},
        {"text stored without its NUL", "No NUL", REG_SZ, "open end", true, "open end"},
        // A value that is no text has no driver name in it, whatever its bytes spell.
        {"DWORD with a NUL byte", "Dword", REG_DWORD, DwordBytes(0x00434241), false, ""},
        {"DWORD without a NUL byte", "Dword full", REG_DWORD, DwordBytes(0x44434241), false, ""},
        {"260 binary bytes, no NUL", "Binary 260", REG_BINARY, std::string(260, 'b'), false, ""},
        {"261 binary bytes", "Binary 261", REG_BINARY, std::string(261, 'c'), false, ""},
        {"binary text", "Binary text", REG_BINARY, Text("SQL Server Native Client 11.0"), false, ""},
        {"several texts", "Multi", REG_MULTI_SZ, Bytes("SQL Server Native\0b\0\0", 21), false, ""},
        // An expandable text reads as every other reader of the registry reads it.
        {"expandable text", "Expandable", REG_EXPAND_SZ, Text("SQL Server %ORDAVIN_STORE_EX% Client"), true,
            "SQL Server Native Client"},
        {"259-character expandable text", "Expandable 259", REG_EXPAND_SZ,
            Text("%ORDAVIN_STORE_EX%" + std::string(241, 'e')), true, "Native" + std::string(241, 'e')},
        {"260-character expandable text", "Expandable 260", REG_EXPAND_SZ,
            Text("%ORDAVIN_STORE_EX%" + std::string(242, 'e')), false, ""},
        {"mixed-case name", "MiXeD Case", REG_SZ, Text("kept"), true, "kept"},
    };
}

// GoogleTest builds a new fixture object for each test, so m_key is constructed again before each
// test body runs.
class SettingsStoreEx : public ::testing::Test
{
protected:
    TestKey m_key{HKEY_CURRENT_USER, "SettingsStoreEx"};
};

}

// The variable must stay set until EnumValues has returned, because the registry holds the
// unexpanded text and the expansion happens on reading.
TEST_F(SettingsStoreEx, EnumValuesTakesTheTextOfEveryTextValueThatFitsItsBuffers)
{
    ::SetEnvironmentVariableA("ORDAVIN_STORE_EX", "Native");
    const std::vector<ValueCase> cases = ValueCases();
    for (const ValueCase& c : cases)
        m_key.SetValue(c.strName, c.dwType, c.strData);

    // The first argument picks the root, FALSE for the current user and TRUE for the machine; the
    // second opens the store read-only.
    CSettingsStoreEx store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(m_key.Path().c_str()));
    RegValueMap map;
    store.EnumValues(map);
    ::SetEnvironmentVariableA("ORDAVIN_STORE_EX", nullptr);

    size_t nListed = 0;
    for (const ValueCase& c : cases)
    {
        auto it = map.find(CString(c.strName));
        if (!c.bListed)
        {
            EXPECT_TRUE(it == map.end()) << c.pszLabel;
            continue;
        }
        ++nListed;
        // Stops the test here when the entry is missing, because the next line dereferences the
        // iterator.
        ASSERT_TRUE(it != map.end()) << c.pszLabel;
        EXPECT_EQ(it->second.Str(), c.strText) << c.pszLabel;
    }
    // The lookups above only find entries the table knows. Comparing the sizes also catches an
    // entry that should not exist at all, such as a long name listed in a shortened form.
    EXPECT_EQ(map.size(), nListed);
    // Keys compare byte by byte: another case is another key.
    EXPECT_TRUE(map.find(CString("mixed case")) == map.end());
}

// Only the length of the name decides here: binary values, numbers and texts that are too long for
// the map still have their names listed.
TEST_F(SettingsStoreEx, EnumValueNamesListsNamesThatFitInEnumerationOrder)
{
    // Written out of alphabetical order, so that a sorted result would differ.
    for (const ValueCase& c : ValueCases())
        m_key.SetValue(c.strName, c.dwType, c.strData);

    std::vector<std::string> expected;
    // The raw listing supplies the expected order, so the test does not depend on how the registry
    // happens to order its values.
    for (const std::string& strName : m_key.RawValueNames())
        if (strName.size() <= 259)
            expected.push_back(strName);
    // Guards the expectation itself: if the raw listing lost a name, the comparison below could
    // pass with the same name missing on both sides.
    ASSERT_EQ(expected.size(), ValueCases().size() - 1) << "only the 260-character name is too long";

    CSettingsStoreEx store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(m_key.Path().c_str()));
    CStringArray arr;
    store.EnumValueNames(arr);
    EXPECT_EQ(ToVector(arr), expected);
}

// Values and sub keys are counted separately, so a key with no values must not cut the sub key
// listing short.
TEST_F(SettingsStoreEx, KeyWithoutValuesGivesEmptyResultsButStillListsItsSubKeys)
{
    for (const char* psz : {"Zulu", "alpha", "Mike"})
        m_key.AddSubKey(psz);

    CSettingsStoreEx store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(m_key.Path().c_str()));
    RegValueMap map;
    // The stale entry shows that the map is emptied even when there is nothing to put in it.
    map[CString("stale")] = CString("entry");
    store.EnumValues(map);
    EXPECT_TRUE(map.empty());

    CStringArray arrValues;
    arrValues.Add(CString("stale"));
    store.EnumValueNames(arrValues);
    EXPECT_EQ(arrValues.GetSize(), 0);

    CStringArray arrKeys;
    store.EnumSubKeys(arrKeys);
    EXPECT_EQ(ToVector(arrKeys), m_key.RawSubKeyNames());
    std::vector<std::string> names = ToVector(arrKeys);
    std::sort(names.begin(), names.end());
    // The sort compares bytes, which puts capitals before small letters, hence "alpha" last.
    EXPECT_EQ(names, (std::vector<std::string>{"Mike", "Zulu", "alpha"}));
}

// Covers a store whose Open failed: the listing calls may still be made and must leave empty
// containers, not the previous content.
TEST_F(SettingsStoreEx, MissingKeyFailsToOpenAndListsNothing)
{
    CSettingsStoreEx store(FALSE, TRUE);
    EXPECT_FALSE(store.Open(m_key.Sub("Missing").c_str()));
    EXPECT_FALSE(m_key.Exists(m_key.Sub("Missing"))) << "a read-only open creates nothing";

    // Without an open key the count query fails, and the containers are still emptied.
    RegValueMap map;
    map[CString("stale")] = CString("entry");
    store.EnumValues(map);
    EXPECT_TRUE(map.empty());
    CStringArray arr;
    arr.Add(CString("stale"));
    store.EnumSubKeys(arr);
    EXPECT_EQ(arr.GetSize(), 0);
}

// "Shared" exists in both keys with different drivers, and "Only in first" in one. A listing that
// merged would keep the second name, and one that did not overwrite would keep "Driver 1".
TEST_F(SettingsStoreEx, SecondListingIntoTheSameContainerKeepsOnlyItsOwnResult)
{
    m_key.AddSubKey("First");
    m_key.AddSubKey("Second");
    TestKey first(HKEY_CURRENT_USER, "SettingsStoreEx-first");
    first.SetText("Only in first", "Driver 1");
    first.SetText("Shared", "Driver 1");
    first.AddSubKey("Sub of first");
    TestKey second(HKEY_CURRENT_USER, "SettingsStoreEx-second");
    second.SetText("Shared", "Driver 2");
    second.AddSubKey("Sub of second");

    RegValueMap map;
    CStringArray arrNames;
    CStringArray arrKeys;
    {
        CSettingsStoreEx store(FALSE, TRUE);
        ASSERT_TRUE(store.Open(first.Path().c_str()));
        store.EnumValues(map);
        store.EnumValueNames(arrNames);
        store.EnumSubKeys(arrKeys);
        // Proves that the first listing filled the map; otherwise the checks after the second
        // listing would show nothing about clearing.
        ASSERT_EQ(map.size(), 2u);
    }
    CSettingsStoreEx store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(second.Path().c_str()));
    store.EnumValues(map);
    store.EnumValueNames(arrNames);
    store.EnumSubKeys(arrKeys);
    EXPECT_EQ(ToSorted(map), (std::map<std::string, std::string>{{"Shared", "Driver 2"}}));
    EXPECT_EQ(ToVector(arrNames), (std::vector<std::string>{"Shared"}));
    EXPECT_EQ(ToVector(arrKeys), (std::vector<std::string>{"Sub of second"}));
}

// Writes under HKEY_LOCAL_MACHINE, so the account running the test needs the right to create keys
// there.
TEST_F(SettingsStoreEx, AdminStoreListsTheMachineRoot)
{
    TestKey machine(HKEY_LOCAL_MACHINE, "SettingsStoreEx-machine");
    machine.SetText("System source", "SQL Server Native Client 11.0");
    machine.AddSubKey("Machine sub");

    CSettingsStoreEx user(FALSE, TRUE);
    EXPECT_FALSE(user.Open(machine.Path().c_str())) << "the path exists under HKLM only";

    CSettingsStoreEx store(TRUE, TRUE);
    ASSERT_TRUE(store.Open(machine.Path().c_str()));
    RegValueMap map;
    store.EnumValues(map);
    EXPECT_EQ(ToSorted(map),
        (std::map<std::string, std::string>{{"System source", "SQL Server Native Client 11.0"}}));
    CStringArray arr;
    store.EnumSubKeys(arr);
    EXPECT_EQ(ToVector(arr), (std::vector<std::string>{"Machine sub"}));
}

// Creation through the runtime class uses the default constructor, so this also pins down which
// root a store reads when no arguments are given.
TEST_F(SettingsStoreEx, IsCreatableByClassName)
{
    m_key.SetText("Dynamic", "made");
    const CRuntimeClass* pClass = RUNTIME_CLASS(CSettingsStoreEx);
    EXPECT_STREQ(pClass->m_lpszClassName, "CSettingsStoreEx");
    EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CSettingsStore)));

    // CreateObject hands over a heap object that the caller must delete; deleting it through
    // CObject works because that destructor is virtual.
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    ASSERT_TRUE(pObject != nullptr);
    EXPECT_EQ(pObject->GetRuntimeClass(), pClass);
    auto* pStore = static_cast<CSettingsStoreEx*>(pObject.get());
    ASSERT_TRUE(pStore->Open(m_key.Path().c_str())) << "the default store reads the current user";
    RegValueMap map;
    pStore->EnumValues(map);
    EXPECT_EQ(ToSorted(map), (std::map<std::string, std::string>{{"Dynamic", "made"}}));
}

// A name the ANSI code page cannot hold is left out of every listing: the narrow calls hand it
// out as its best fit, the name of another source or of none. A name it holds is listed as the
// code page writes it. The test runs in code pages 1252 and 1250.
TEST_F(SettingsStoreEx, NamesTheCodePageCannotHoldAreLeftOut)
{
    // The expected bytes exist for these two code pages only, so the test stops under another one.
    const UINT nCodePage = ::GetACP();
    ASSERT_TRUE(nCodePage == 1252 || nCodePage == 1250) << nCodePage;
    struct Case
    {
        std::wstring strName;
        const char* lpsz1252;  // the name listed in code page 1252, nullptr when left out
        const char* lpsz1250;
    };
    const Case cases[] = {
        {L"Plain Test", "Plain Test", "Plain Test"},
        {L"Caf\u00e9 Test", "Caf\xE9 Test", "Caf\xE9 Test"},
        {L"\u0141\u00f3d\u017a Test", nullptr,
            "\xA3\xF3"
            "d\x9F Test"},
        {L"\u6570\u636e", nullptr, nullptr},
        {L"\u00c6sir \u0141", nullptr, nullptr},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases)
    {
        m_key.SetTextWide(c.strName, L"SQL Server Native Client 11.0");
        m_key.AddSubKeyWide(c.strName);
        const char* lpszListed = nCodePage == 1252 ? c.lpsz1252 : c.lpsz1250;
        if (lpszListed != nullptr)
            expected.push_back(lpszListed);
    }
    // Order is not under test here, so both sides are sorted. Code page 1252 expects two names and
    // 1250 expects three.
    std::sort(expected.begin(), expected.end());

    CSettingsStoreEx store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(m_key.Path().c_str()));
    RegValueMap map;
    store.EnumValues(map);
    std::vector<std::string> listed;
    for (const auto& entry : ToSorted(map))
    {
        listed.push_back(entry.first);
        EXPECT_EQ("SQL Server Native Client 11.0", entry.second) << entry.first;
    }
    EXPECT_EQ(expected, listed);
    CStringArray arr;
    store.EnumValueNames(arr);
    listed = ToVector(arr);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(expected, listed);
    // Reuses the array that still holds the value names. The sub keys have the same names, so a
    // listing that appended would show each name twice.
    store.EnumSubKeys(arr);
    listed = ToVector(arr);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(expected, listed);
}

// The registry treats "Sales" and "sales" as one value name, but the map must not: case and a
// trailing space each make a separate key.
TEST(RegValueMapTest, KeysAreExactBytes)
{
    RegValueMap map;
    map[CString("Sales")] = CString("a");
    map[CString("sales")] = CString("b");
    map[CString("Sales ")] = CString("c");
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map[CString("Sales")].Str(), "a");
    map.clear();
    EXPECT_TRUE(map.empty());
}
