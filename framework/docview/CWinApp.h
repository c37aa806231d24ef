#pragma once

#include "framework/core/CString.h"
#include "framework/docview/AfxRes.h"
#include "framework/win/CCmdTarget.h"

#include <windows.h>

#include <memory>
#include <vector>

class CCmdUI;
class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CRegistryKey;
class CWnd;

// The one application object: start-up, the message loop with idle processing, the profile
// (registry or INI file), the document templates and the application's own commands.
class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)

public:
    // Without a name the application's name is the string AFX_IDS_APP_TITLE.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Start-up and the loop. Run returns ExitInstance's result once WM_QUIT arrives.
    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Called while the queue is empty; lCount counts the calls since the last message.
    // TRUE asks for another call.
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();
    virtual BOOL IsIdleMessage(MSG* pMsg);

    // Profile. With a registry key, values live under
    // HKEY_CURRENT_USER\Software\<key>\<application>\<section>; before it, in <application>.INI.
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    // A text value stored as REG_EXPAND_SZ reads with its variables expanded.
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    // TRUE when the entry is stored, in whatever form: a read that gave the default may have met
    // a value it cannot read, which writing the default would destroy.
    BOOL HasProfileEntry(LPCSTR lpszSection, LPCSTR lpszEntry);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    // A NULL value deletes the entry, a NULL entry the whole section.
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();

    // Documents.
    void AddDocTemplate(CDocTemplate* pTemplate);
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    virtual void AddToRecentFileList(LPCSTR lpszPathName);
    void CloseAllDocuments(BOOL bEndSession);
    BOOL SaveAllModified();
    // The common file dialog; TRUE with the chosen name in fileName.
    BOOL DoPromptFileName(
        CString& fileName, LPCSTR lpszTitle, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate* pTemplate);
    CDocTemplate* GetFirstDocTemplate() const;

    // Command line.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Printer: the default printer's settings, or those chosen in Print Setup.
    BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
    INT_PTR DoPrintDialog(PRINTDLGA* pPD);

    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCSTR lpszResourceName) const;

    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    // Commands the application answers.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    CWnd* m_pMainWnd = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    MSG m_msgCur = {};

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The main window's handle; NULL while there is none.
    HWND MainWindowHandle();
    void UpdatePrinterSelection(BOOL bForceDefaults);
    CString ProfileFilePath() const;
    // The application's key below HKEY_CURRENT_USER, and one section of it, opened to read or
    // created to write.
    CString AppKeyPath() const;
    LONG OpenSection(LPCSTR lpszSection, BOOL bCreate, CRegistryKey& key) const;

    CString m_strAppName;
    CString m_strRegistryKey;
    CString m_strProfileName;
    CString m_strExeName;
    std::vector<CDocTemplate*> m_templates;
    UINT m_nMaxMRU = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = 0);
// No dialog of this framework hosts ActiveX controls, so there is nothing to prepare.
void AfxEnableControlContainer();
// The framework's entry point, called by WinMain: InitInstance, Run, ExitInstance.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
