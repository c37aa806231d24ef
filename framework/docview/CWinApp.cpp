#include "framework/docview/CWinApp.h"

#include "framework/core/CException.h"
#include "framework/docview/AfxMsgIds.h"
#include "framework/docview/CCommandLineInfo.h"
#include "framework/docview/CDocTemplate.h"
#include "framework/docview/CDocument.h"
#include "framework/docview/CRecentFileList.h"
#include "framework/settings/CRegistryKey.h"
#include "framework/win/AfxAppName.h"
#include "framework/win/CGdiObject.h"
#include "framework/win/CWnd.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cstdlib>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace
{
// Set by the constructor and cleared by the destructor; the Afx functions below reach the
// application through it and must cope with NULL.
CWinApp* g_pApp = nullptr;

// Profile section and entry name pattern handed to CRecentFileList. Changing either loses sight of
// lists already stored.
const char RECENT_SECTION[] = "Recent File List";
const char RECENT_ENTRY[] = "File%d";
}

// ID_FILE_NEW, ID_FILE_OPEN and Print Setup have no entry here, so a derived class has to map them
// to the handlers below if its menus use them.
BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp != nullptr ? g_pApp->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    // m_hInstance is still NULL until AfxWinMain stores it, for example while global objects are
    // being constructed; the executable's own module handle serves until then.
    if (g_pApp != nullptr && g_pApp->m_hInstance != nullptr)
        return g_pApp->m_hInstance;
    return ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

// The box is owned by the main window if there is one, and an icon is added only when the caller
// chose none. The return value is MessageBox's button ID, such as IDYES.
int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    HWND hWndOwner = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    // A disabled main window usually means a modal dialog is up. The box must then belong to the
    // active window, or it would not block that dialog.
    if (hWndOwner != nullptr && !::IsWindowEnabled(hWndOwner))
        hWndOwner = ::GetActiveWindow();
    if ((nType & MB_ICONMASK) == 0)
    {
        UINT nButtons = nType & MB_TYPEMASK;
        // The icon follows the buttons: MB_OK and MB_OKCANCEL tell something and get the
        // exclamation mark, while sets such as MB_YESNO ask something and get the question mark.
        nType |= (nButtons == MB_OK || nButtons == MB_OKCANCEL) ? MB_ICONEXCLAMATION : MB_ICONQUESTION;
    }
    return ::MessageBoxA(hWndOwner, lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}

void AfxEnableControlContainer()
{
}

CWinApp::CWinApp(LPCSTR lpszAppName)
{
    if (lpszAppName != nullptr)
        m_strAppName = lpszAppName;
    // A global application object is constructed before WinMain runs, which is how AfxWinMain
    // finds it through AfxGetApp.
    g_pApp = this;
}

// Deletes the templates given to AddDocTemplate, the recent file list and the printer handles. The
// list is not written here; ExitInstance has to do that before.
CWinApp::~CWinApp()
{
    for (CDocTemplate* pTemplate : m_templates)
        delete pTemplate;
    delete m_pRecentFileList;
    if (m_hDevMode != nullptr)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames != nullptr)
        ::GlobalFree(m_hDevNames);
    // Cleared last, so AfxGetApp still answers while the templates are being deleted, and only if
    // a later application object has not taken the pointer over.
    if (g_pApp == this)
        g_pApp = nullptr;
}

// Settles the names the rest of the class relies on. The application name comes from the
// constructor, else from the string resource, else from the executable's name.
BOOL CWinApp::InitApplication()
{
    if (m_hInstance == nullptr)
        m_hInstance = ::GetModuleHandleA(nullptr);
    if (m_strAppName.IsEmpty())
        m_strAppName.LoadString(AFX_IDS_APP_TITLE);
    // Cuts the module path down to the bare name: C:\Apps\Draw.exe has its last backslash at 7,
    // which leaves Draw.exe, and the dot at 4 then leaves Draw. The INI name becomes Draw.INI.
    char szModule[MAX_PATH] = {};
    ::GetModuleFileNameA(m_hInstance, szModule, MAX_PATH);
    m_strExeName = szModule;
    int nSlash = m_strExeName.ReverseFind('\\');
    if (nSlash >= 0)
        m_strExeName = m_strExeName.Mid(nSlash + 1);
    int nDot = m_strExeName.ReverseFind('.');
    // Greater than 0, not 0 or more: a name that starts with its only dot would otherwise be cut
    // to nothing.
    if (nDot > 0)
        m_strExeName = m_strExeName.Left(nDot);
    if (m_strAppName.IsEmpty())
        m_strAppName = m_strExeName;
    // The public LPCSTR members are taken from the private strings, so they must be set again
    // whenever the string behind them changes.
    m_pszAppName = m_strAppName;
    m_pszExeName = m_strExeName;
    m_strProfileName = m_strExeName + ".INI";
    m_pszProfileName = m_strProfileName;
    AfxSetAppName(m_strAppName);
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

// An override should call this one, or the recent file list is not saved. The result is the wParam
// of the last message, which for WM_QUIT is the code given to PostQuitMessage.
int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinApp::IsIdleMessage(MSG* pMsg)
{
    // Windows can send mouse moves without any movement. The last position is kept between calls
    // so that a repeat at the same screen point is recognized.
    static POINT s_ptLast = {-1, -1};
    // Mouse moves that do not move, and the caret's and timers' ticks, start no idle round.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        if (pMsg->pt.x == s_ptLast.x && pMsg->pt.y == s_ptLast.y)
            return FALSE;
        s_ptLast = pMsg->pt;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118 && pMsg->message != WM_TIMER;
}

HWND CWinApp::MainWindowHandle()
{
    CWnd* pMainWnd = GetMainWnd();
    return pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
}

// TRUE means the message was consumed, and Run then neither translates nor dispatches it.
BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::WalkPreTranslateTree(MainWindowHandle(), pMsg);
}

// Idle work takes two rounds: round 0 refreshes the command states and asks for another, and round
// 1 clears the temporary maps and returns FALSE, which ends the idling.
BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount == 0)
    {
        CWnd* pMainWnd = GetMainWnd();
        // A hidden or missing main window has no visible menus or bars to refresh, so the update
        // is skipped.
        if (pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr && pMainWnd->IsWindowVisible())
            pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        return TRUE;
    }
    // Temporary wrapper objects live only until this round, so a pointer to one must not be kept
    // from one message to a later one.
    CWnd::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    return FALSE;
}

int CWinApp::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;)
    {
        // Idle rounds run only while the queue is empty; PM_NOREMOVE leaves a waiting message for
        // GetMessage below. Once bIdle is FALSE the loop falls through and GetMessage blocks
        // without using the processor.
        while (bIdle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
        {
            // lIdleCount is passed before it is incremented, so the first round after a reset sees
            // 0. If the call fails, bIdle would keep its old TRUE and the same failing round would
            // repeat, hence the reset to FALSE.
            if (!CWnd::CallGuarded(MainWindowHandle(), [&] { bIdle = OnIdle(lIdleCount++); }))
                bIdle = FALSE;
        }
        // Handles every message already waiting before idling is considered again.
        do
        {
            // GetMessage returns 0 only for WM_QUIT, which is the loop's one regular way out.
            if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
                return ExitInstance();
            if (!PreTranslateMessage(&m_msgCur))
            {
                ::TranslateMessage(&m_msgCur);
                ::DispatchMessageA(&m_msgCur);
            }
            if (IsIdleMessage(&m_msgCur))
            {
                // Restarts idling at round 0, so command states are refreshed after input that may
                // have changed them.
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// Switches the profile from the INI file to the registry. Call it after InitApplication, normally
// from InitInstance: an earlier call would have its profile name overwritten with the INI name,
// and the application name might not be known yet.
void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey;
    // With a registry key the profile is named after the application, not the INI file.
    m_strProfileName = m_strAppName;
    m_pszProfileName = m_strProfileName;
}

CString CWinApp::AppKeyPath() const
{
    return CString("Software\\") + m_strRegistryKey + "\\" + m_strProfileName;
}

LONG CWinApp::OpenSection(LPCSTR lpszSection, BOOL bCreate, CRegistryKey& key) const
{
    CString strPath = AppKeyPath() + "\\" + lpszSection;
    // Reading opens the section without creating it: a missing section reads as the defaults.
    if (!bCreate)
        return key.Open(HKEY_CURRENT_USER, strPath, KEY_READ);
    return key.Create(HKEY_CURRENT_USER, strPath, KEY_READ | KEY_WRITE);
}

// A bare file name without a directory, which the Windows profile functions look for in the
// Windows directory.
CString CWinApp::ProfileFilePath() const
{
    return m_strProfileName;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    if (m_strRegistryKey.IsEmpty())
        return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, ProfileFilePath());
    CRegistryKey key;
    DWORD dwValue = 0;
    if (OpenSection(lpszSection, FALSE, key) != ERROR_SUCCESS ||
        key.QueryDWORD(lpszEntry, dwValue) != ERROR_SUCCESS)
        return static_cast<UINT>(nDefault);
    return dwValue;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    CString strDefault = lpszDefault != nullptr ? lpszDefault : "";
    if (m_strRegistryKey.IsEmpty())
    {
        char szValue[4096] = {};
        ::GetPrivateProfileStringA(
            lpszSection, lpszEntry, strDefault, szValue, sizeof(szValue), ProfileFilePath());
        return szValue;
    }
    CRegistryKey key;
    CString strValue;
    if (OpenSection(lpszSection, FALSE, key) != ERROR_SUCCESS ||
        key.QueryString(lpszEntry, strValue) != ERROR_SUCCESS)
        return strDefault;
    return strValue;
}

BOOL CWinApp::HasProfileEntry(LPCSTR lpszSection, LPCSTR lpszEntry)
{
    if (m_strRegistryKey.IsEmpty())
    {
        // The section's entry names, each ended by a NUL, the list by one more.
        std::vector<char> names(32768);
        ::GetPrivateProfileStringA(
            lpszSection, nullptr, "", names.data(), static_cast<DWORD>(names.size()), ProfileFilePath());
        for (const char* pszName = names.data(); *pszName != '\0'; pszName += lstrlenA(pszName) + 1)
        {
            if (lstrcmpiA(pszName, lpszEntry) == 0)
                return TRUE;
        }
        return FALSE;
    }
    CRegistryKey key;
    return OpenSection(lpszSection, FALSE, key) == ERROR_SUCCESS && key.HasValue(lpszEntry);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    if (m_strRegistryKey.IsEmpty())
    {
        CString strValue;
        strValue.Format("%d", nValue);
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, strValue, ProfileFilePath());
    }
    CRegistryKey key;
    return OpenSection(lpszSection, TRUE, key) == ERROR_SUCCESS &&
           key.SetDWORD(lpszEntry, static_cast<DWORD>(nValue)) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    if (m_strRegistryKey.IsEmpty())
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, ProfileFilePath());
    CRegistryKey key;
    if (lpszEntry == nullptr)
        return key.Create(HKEY_CURRENT_USER, AppKeyPath(), KEY_READ | KEY_WRITE) == ERROR_SUCCESS &&
               key.DeleteSubKey(lpszSection) == ERROR_SUCCESS;
    if (OpenSection(lpszSection, TRUE, key) != ERROR_SUCCESS)
        return FALSE;
    if (lpszValue == nullptr)
    {
        LONG lResult = key.DeleteValue(lpszEntry);
        return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
    }
    // Already reads as this text: an expandable value keeps the form it was stored in.
    CString strStored;
    if (key.QueryString(lpszEntry, strStored) == ERROR_SUCCESS && strStored == lpszValue)
        return TRUE;
    return key.SetString(lpszEntry, lpszValue) == ERROR_SUCCESS;
}

// Can be called again: the old list is dropped without being saved and a new one is read. Zero
// leaves the application without a list, which the other methods check for. In registry mode, call
// SetRegistryKey first so that the list is read from the right place.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_nMaxMRU = nMaxMRU;
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    // OnOpenRecentFile computes the index from the command ID, so the list may not hold more files
    // than there are IDs in the mapped range.
    m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FIRST, RECENT_SECTION, RECENT_ENTRY,
        static_cast<int>(std::min<UINT>(nMaxMRU, ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1)));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
}

// Takes ownership: the template must come from new and be added only once, because the destructor
// deletes every entry. The first one added serves New, Open and the command line.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    pTemplate->LoadTemplate();
    m_templates.push_back(pTemplate);
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front();
}

// Returns NULL if no template is registered or the template could not open the file.
CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName)
{
    CDocTemplate* pTemplate = GetFirstDocTemplate();
    if (pTemplate == nullptr)
        return nullptr;
    // The name is made absolute, so that a later change of the current directory does not alter
    // which file it means.
    char szFull[MAX_PATH] = {};
    LPSTR pszFilePart = nullptr;
    if (::GetFullPathNameA(lpszFileName, MAX_PATH, szFull, &pszFilePart) == 0)
        lstrcpynA(szFull, lpszFileName, MAX_PATH);
    return pTemplate->OpenDocumentFile(szFull);
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* pTemplate : m_templates)
        pTemplate->CloseAllDocuments(bEndSession);
}

// Stops at the first template that returns FALSE; those after it are not asked.
BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* pTemplate : m_templates)
    {
        if (!pTemplate->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

// The incoming fileName is the dialog's initial name, and it is changed only when the user
// confirms.
BOOL CWinApp::DoPromptFileName(
    CString& fileName, LPCSTR lpszTitle, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    CString strFilterName;
    CString strFilterExt;
    if (pTemplate != nullptr)
    {
        pTemplate->GetDocString(strFilterName, CDocTemplate::filterName);
        pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt);
    }
    // The filter: the document type's own when it has one, then all files; pairs end in NULs.
    CString strFilter;
    // With the name "Text (*.txt)" and the extension ".txt" the filter begins with that name, a
    // NUL, "*.txt" and a NUL. The extra NUL after the last pair ends the whole list.
    if (!strFilterName.IsEmpty() && !strFilterExt.IsEmpty())
    {
        strFilter += strFilterName;
        strFilter += '\0';
        strFilter += "*" + strFilterExt;
        strFilter += '\0';
    }
    strFilter += "All Files (*.*)";
    strFilter += '\0';
    strFilter += "*.*";
    strFilter += '\0';
    strFilter += '\0';

    char szFile[MAX_PATH] = {};
    lstrcpynA(szFile, fileName, MAX_PATH);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    CWnd* pMainWnd = AfxGetMainWnd();
    ofn.hwndOwner = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    ofn.lpstrFilter = strFilter.GetString();
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = lpszTitle;
    ofn.Flags = lFlags | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER;
    // The dialog expects the default extension without its dot, so ".txt" is passed as "txt".
    if (!strFilterExt.IsEmpty() && strFilterExt[0] == '.')
        ofn.lpstrDefExt = strFilterExt.GetString() + 1;
    BOOL bResult = bOpenFileDialog ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
    if (bResult)
        fileName = szFile;
    return bResult;
}

// For "app /p a.txt" this calls ParseParam with "p" as a flag, then with "a.txt" as no flag and
// marked as last. Only one leading dash or slash is removed.
void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (int i = 1; i < __argc; ++i)
    {
        const char* pszParam = __argv[i];
        BOOL bFlag = pszParam[0] == '-' || pszParam[0] == '/';
        if (bFlag)
            ++pszParam;
        rCmdInfo.ParseParam(pszParam, bFlag, i == __argc - 1);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        if (rCmdInfo.m_strFileName.IsEmpty())
        {
            // Left to the file's own open, the message would name an empty file.
            AfxMessageBox(rCmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint
                              ? "Nothing was printed: the command line names no file after /p."
                              : "Nothing was printed: the command line names no file after /pt.",
                MB_ICONEXCLAMATION);
            return FALSE;
        }
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(rCmdInfo.m_strFileName) == nullptr || m_pMainWnd == nullptr)
            return FALSE;
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        // Printing from the command line ends the application once the job is out.
        return FALSE;
    default:
        // No DDE, registration or automation server here: a run asked only for one of those
        // would have no window to run a message loop for.
        return m_pMainWnd != nullptr;
    }
}

// Fetches the default printer the first time it is needed. Without bForceDefaults an existing
// choice, such as one from Print Setup, is kept.
void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults)
{
    if (!bForceDefaults && m_hDevNames != nullptr)
        return;
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof(pd);
    // With PD_RETURNDEFAULT no dialog appears; both handles must be NULL on entry, as they are in
    // the zeroed structure.
    pd.Flags = PD_RETURNDEFAULT;
    if (!::PrintDlgA(&pd))
        return;
    // The old handles are freed only after the query succeeded, so a failure leaves the previous
    // choice usable.
    if (m_hDevMode != nullptr)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames != nullptr)
        ::GlobalFree(m_hDevNames);
    m_hDevMode = pd.hDevMode;
    m_hDevNames = pd.hDevNames;
}

// Lends the handles without giving them away: the caller must not free them, as the application
// still uses them and frees them in its destructor.
BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg)
{
    UpdatePrinterSelection(FALSE);
    if (m_hDevNames == nullptr)
        return FALSE;
    pPrintDlg->hDevMode = m_hDevMode;
    pPrintDlg->hDevNames = m_hDevNames;
    return TRUE;
}

// Starts the dialog from the current choice and keeps what comes back, so a printer picked in one
// dialog is preselected in the next and used by later jobs.
INT_PTR CWinApp::DoPrintDialog(PRINTDLGA* pPD)
{
    UpdatePrinterSelection(FALSE);
    pPD->hDevMode = m_hDevMode;
    pPD->hDevNames = m_hDevNames;
    BOOL bResult = ::PrintDlgA(pPD);
    // The dialog may hand back new handles and free the ones it was given.
    m_hDevMode = pPD->hDevMode;
    m_hDevNames = pPD->hDevNames;
    return bResult ? IDOK : IDCANCEL;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const
{
    return ::LoadIconA(AfxGetResourceHandle(), lpszResourceName);
}

void CWinApp::OnFileNew()
{
    CDocTemplate* pTemplate = GetFirstDocTemplate();
    if (pTemplate != nullptr)
        pTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString strFileName;
    if (!DoPromptFileName(strFileName, "Open", OFN_FILEMUSTEXIST, TRUE, GetFirstDocTemplate()))
        return;
    OpenDocumentFile(strFileName);
}

void CWinApp::OnFilePrintSetup()
{
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_PRINTSETUP;
    CWnd* pMainWnd = AfxGetMainWnd();
    pd.hwndOwner = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    DoPrintDialog(&pd);
}

// Sends WM_CLOSE instead of destroying the window, so that the window's own close handling still
// runs.
void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return;
    // The second command of the range gives index 1. An ID beyond the current count is ignored.
    int nIndex = static_cast<int>(nID - ID_FILE_MRU_FIRST);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
        return;
    // A copy, because opening a document may change the list while the name is still in use.
    CString strName = (*m_pRecentFileList)[nIndex];
    // A file that can no longer be opened leaves the list.
    if (OpenDocumentFile(strName) == nullptr)
        m_pRecentFileList->Remove(nIndex);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == nullptr)
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

// Returns -1 if no application object exists or InitApplication fails; otherwise the result comes
// from ExitInstance, directly or through Run.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    // The control classes must be registered before InitInstance creates windows that use them.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&icc);
    // What escapes start-up or the message loop is shown, and the program ends with -1.
    int nReturn = -1;
    CWnd::CallGuarded(nullptr, [&] {
        if (!pApp->InitApplication())
            return;
        if (!pApp->InitInstance())
        {
            // InitInstance may refuse after it has created the main window, as it does after a
            // command-line print, so the window is destroyed here before ExitInstance runs.
            if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->GetSafeHwnd() != nullptr)
                pApp->m_pMainWnd->DestroyWindow();
            nReturn = pApp->ExitInstance();
            return;
        }
        nReturn = pApp->Run();
    });
    return nReturn;
}
