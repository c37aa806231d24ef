/*
 * Feeds argument lists to CCommandLineInfo one parameter at a time and checks the command, file
 * name, printer fields and flags that result. Parse prepares each argument and returns the filled
 * object. The last test passes such objects to CWinApp::ProcessShellCommand, which must return
 * FALSE.
 */
#include "framework/docview/CCommandLineInfo.h"
#include "framework/docview/CWinApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Case
{
    std::vector<const char*> args;
    int nShellCommand;
    const char* pszFileName;
};

CCommandLineInfo Parse(const std::vector<const char*>& args)
{
    CCommandLineInfo info;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const char* pszParam = args[i];
        // A leading slash or dash marks a switch and is cut off: "/p" arrives as "p" with the flag
        // set, "report.ord" arrives whole. An empty argument shows only its terminator here and
        // counts as plain.
        BOOL bFlag = pszParam[0] == '/' || pszParam[0] == '-';
        info.ParseParam(bFlag ? pszParam + 1 : pszParam, bFlag, i + 1 == args.size());
    }
    return info;
}

TEST(CommandLineTest, ShellCommandsFromArguments)
{
    // "-P" shows that case and switch mark do not matter, and the last row that a second file name
    // does not replace the first.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{"C:\\data\\report.ord"}, CCommandLineInfo::FileOpen, "C:\\data\\report.ord"},
        {{"/p", "report.ord"}, CCommandLineInfo::FilePrint, "report.ord"},
        {{"-P", "report.ord"}, CCommandLineInfo::FilePrint, "report.ord"},
        {{"/pt", "report.ord", "Printer", "Driver", "Port"}, CCommandLineInfo::FilePrintTo, "report.ord"},
        {{"/unknown"}, CCommandLineInfo::FileNew, ""},
        {{"first.ord", "second.ord"}, CCommandLineInfo::FileOpen, "first.ord"},
    };
    for (const Case& c : cases)
    {
        CCommandLineInfo info = Parse(c.args);
        // args[0] may not be touched for the empty first case.
        EXPECT_EQ(c.nShellCommand, info.m_nShellCommand) << (c.args.empty() ? "(none)" : c.args[0]);
        EXPECT_EQ(CString(c.pszFileName), info.m_strFileName);
    }
}

TEST(CommandLineTest, PrintToKeepsPrinterDriverAndPort)
{
    CCommandLineInfo info = Parse({"/pt", "report.ord", "Printer", "Driver", "Port"});
    EXPECT_EQ(CString("Printer"), info.m_strPrinterName);
    EXPECT_EQ(CString("Driver"), info.m_strDriverName);
    EXPECT_EQ(CString("Port"), info.m_strPortName);
}

TEST(CommandLineTest, EmbeddingTurnsOffTheSplash)
{
    CCommandLineInfo info = Parse({"/Embedding"});
    EXPECT_TRUE(info.m_bRunEmbedded);
    EXPECT_FALSE(info.m_bShowSplash);
}

// A command this program does not serve creates no window, so the start-up must end instead of
// showing a main window that does not exist.
TEST(CommandLineTest, CommandsWithoutAWindowEndTheStartUp)
{
    CWinApp app{"ShellApp"};
    for (const char* pszFlag : {"/dde", "/register", "/unregserver"})
    {
        CCommandLineInfo info = Parse({pszFlag});
        EXPECT_FALSE(app.ProcessShellCommand(info)) << pszFlag;
    }
}
}
