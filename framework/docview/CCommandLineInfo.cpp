/*
 * Turns command-line arguments, given one at a time and in order, into a start-up command and the
 * names it works on. Flags set the command, and plain texts fill the name fields in sequence.
 */
#include "framework/docview/CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseFlag(pszParam);
    else
        ParseText(pszParam);
    // A file name with no command before it asks for the file to be opened.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}

void CCommandLineInfo::ParseFlag(const char* pszParam)
{
    // Flags match in any letter case; an unknown one changes nothing.
    CString strFlag(pszParam);
    strFlag.MakeLower();
    if (strFlag == "p")
        m_nShellCommand = FilePrint;
    else if (strFlag == "pt")
        m_nShellCommand = FilePrintTo;
    else if (strFlag == "dde")
        m_nShellCommand = FileDDE;
    else if (strFlag == "embedding")
    {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    }
    else if (strFlag == "automation")
    {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
    else if (strFlag == "regserver" || strFlag == "register")
        m_nShellCommand = AppRegister;
    else if (strFlag == "unregserver" || strFlag == "unregister")
        m_nShellCommand = AppUnregister;
}

void CCommandLineInfo::ParseText(const char* pszParam)
{
    if (m_strFileName.IsEmpty())
    {
        m_strFileName = pszParam;
        return;
    }
    // Further texts count only once /pt has been seen: "/pt a.txt P D Q" gives file a.txt, printer
    // P, driver D and port Q. Elsewhere, and after the port, they are dropped.
    if (m_nShellCommand != FilePrintTo)
        return;
    if (m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}
