#include <gtest/gtest.h>
#include <windows.h>

TEST(Smoke, RunsAsA32BitWindowsProgram)
{
    EXPECT_EQ(sizeof(void*), 4u);
    EXPECT_NE(GetModuleHandleA("kernel32.dll"), nullptr);
}
