// What every program of the build must be, checked on a test program built the same way: a
// 32-bit ANSI program for the Windows version the project targets, that runs on a machine with
// nothing but the system's DLLs and may use more than 2 GB of address space.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{
const IMAGE_NT_HEADERS32* OwnHeaders()
{
    auto pBase = reinterpret_cast<const BYTE*>(::GetModuleHandleA(nullptr));
    auto pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
    return reinterpret_cast<const IMAGE_NT_HEADERS32*>(pBase + pDos->e_lfanew);
}

// The DLLs the program's import table names, in lower case.
std::vector<std::string> ImportedDlls()
{
    auto pBase = reinterpret_cast<const BYTE*>(::GetModuleHandleA(nullptr));
    const IMAGE_DATA_DIRECTORY& dir =
        OwnHeaders()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> dlls;
    if (dir.VirtualAddress == 0)
        return dlls;
    for (auto pDesc = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(pBase + dir.VirtualAddress);
         pDesc->Name != 0; ++pDesc)
    {
        std::string strName = reinterpret_cast<const char*>(pBase + pDesc->Name);
        for (char& ch : strName)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        dlls.push_back(strName);
    }
    return dlls;
}
}

TEST(Smoke, RunsAsA32BitWindowsProgram)
{
    EXPECT_EQ(sizeof(void*), 4u);
    EXPECT_EQ(IMAGE_FILE_MACHINE_I386, OwnHeaders()->FileHeader.Machine);
}

TEST(Smoke, IsBuiltForTheNarrowEntryPointsAndTheTargetWindows)
{
#ifdef UNICODE
    ADD_FAILURE() << "UNICODE is defined: the wide entry points would be called";
#endif
    EXPECT_EQ(1u, sizeof(TCHAR));
    EXPECT_EQ(0x0601, _WIN32_WINNT);
    EXPECT_EQ(0x0601, WINVER);
#ifndef STRICT
    ADD_FAILURE() << "STRICT is not defined: handle types would mix unnoticed";
#endif
#ifdef max
    ADD_FAILURE() << "windows.h defines max: NOMINMAX did not reach the program";
#endif
}

TEST(Smoke, NeedsNoDllBesideTheSystems)
{
    std::vector<std::string> dlls = ImportedDlls();
    ASSERT_FALSE(dlls.empty());
    for (const std::string& strDll : dlls)
    {
        EXPECT_EQ(std::string::npos, strDll.find("libstdc++")) << strDll;
        EXPECT_EQ(std::string::npos, strDll.find("libgcc")) << strDll;
        EXPECT_EQ(std::string::npos, strDll.find("libwinpthread")) << strDll;
    }
}

TEST(Smoke, MayUseTheWholeAddressSpace)
{
    EXPECT_TRUE(OwnHeaders()->FileHeader.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE);
}
