/*
 * Stores numbers and texts in a temporary file through CArchive, loads them back in the same
 * order, and checks that a failed open yields a system error code.
 */
#include "framework/docview/CArchive.h"
#include "framework/docview/CFile.h"
#include "framework/docview/CFileException.h"

#include <gtest/gtest.h>

namespace
{
CString TempPath(LPCSTR lpszName)
{
    char szDir[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szDir);
    // GetTempPathA returns the directory with a trailing backslash, so the name can follow
    // directly.
    return CString(szDir) + lpszName;
}

TEST(ArchiveTest, StoredValuesLoadBackIncludingLongTexts)
{
    CString strPath = TempPath("ordavin_archive_test.bin");
    // Together with the texts of 5 and 300 characters this covers lengths below 255, above 255 and
    // above 65535, where a one-byte or two-byte count would overflow.
    CString strLong(' ', 70000);
    {
        CFile file;
        ASSERT_TRUE(file.Open(strPath, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        ar << 42 << CString("short") << CString(std::string(300, 'x')) << strLong << 2.5;
        ar.Close();
        file.Close();
    }
    CFile file;
    ASSERT_TRUE(file.Open(strPath, CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    int n = 0;
    CString a, b, c;
    double d = 0;
    ar >> n >> a >> b >> c >> d;
    EXPECT_EQ(42, n);
    EXPECT_EQ(CString("short"), a);
    EXPECT_EQ(300, b.GetLength());
    EXPECT_EQ(70000, c.GetLength());
    EXPECT_DOUBLE_EQ(2.5, d);
    // Past the end: an exception, not garbage.
    EXPECT_THROW(ar >> n, CFileException*);
    file.Close();
    ::DeleteFileA(strPath);
}

TEST(ArchiveTest, OpenOfAMissingFileReportsTheSystemError)
{
    CFile file;
    DWORD dwError = 0;
    EXPECT_FALSE(file.Open(TempPath("no\\such\\dir\\file.bin"), CFile::modeRead, &dwError));
    EXPECT_NE(0u, dwError);
}
}
