/*
 * Starts the application and answers its menu commands. InitInstance sets up settings and locale,
 * registers the document template, and then lets the command line open or create the first
 * document, which also makes the main window.
 */
#include "app/COrdavinApp.h"

#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/resource.h"
#include "document/COrdavinDoc.h"
#include "document/COrdavinView.h"
#include "framework/docview/CCommandLineInfo.h"
#include "framework/docview/CSingleDocTemplate.h"

#include <clocale>

BEGIN_MESSAGE_MAP(COrdavinApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

COrdavinApp theApp;

BOOL COrdavinApp::InitInstance()
{
    AfxEnableControlContainer();
    // Must precede LoadStdProfileSettings, which reads the recent file list, here up to four
    // entries, from under this key.
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);
    setlocale(LC_ALL, "");

    AddDocTemplate(new CSingleDocTemplate(
        IDR_MAINFRAME, RUNTIME_CLASS(COrdavinDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(COrdavinView)));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Needs the template registered above; on failure there may be no main window to show.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

int COrdavinApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}

void COrdavinApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
