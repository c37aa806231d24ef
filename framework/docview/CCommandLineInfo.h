#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"

// What the command line asks the application to do at start-up: no argument makes a new
// document, a file name opens it, /p with a file name prints it, /pt prints it to the named
// printer, /dde and /embedding are accepted and ignored beyond their flags.
class CCommandLineInfo : public CObject
{
public:
    enum
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    };

    CCommandLineInfo() = default;

    // One argument: pszParam without its leading '/' or '-' when bFlag.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

private:
    void ParseFlag(const char* pszParam);
    void ParseText(const char* pszParam);
};
