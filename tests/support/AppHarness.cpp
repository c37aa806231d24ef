#include "tests/support/AppHarness.h"

#include "app/COrdavinApp.h"
#include "document/COrdavinDoc.h"

namespace apptest
{
const char APP_KEY[] = "Software\\Local AppWizard-Generated Applications\\Ordavin";
const char SETTINGS_KEY[] = "Software\\Local AppWizard-Generated Applications\\Ordavin\\Settings";

CMainFrame* Frame()
{
    return static_cast<CMainFrame*>(theApp.m_pMainWnd);
}

COrdavinDoc* Doc()
{
    return static_cast<COrdavinDoc*>(Frame()->GetActiveDocument());
}

CString PaneText(int nIndex)
{
    return Frame()->m_wndStatusBar.GetPaneText(nIndex);
}

BOOL StartApp()
{
    theApp.InitApplication();
    return theApp.InitInstance();
}

void StopApp()
{
    if (theApp.m_pMainWnd != nullptr)
        theApp.m_pMainWnd->DestroyWindow();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, APP_KEY);
}

void Pump(DWORD dwMilliseconds)
{
    DWORD dwEnd = ::GetTickCount() + dwMilliseconds;
    MSG msg;
    while (static_cast<LONG>(dwEnd - ::GetTickCount()) > 0)
    {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (!theApp.PreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        theApp.OnIdle(0);
        theApp.OnIdle(1);
        ::Sleep(10);
    }
}

namespace
{
void WriteValue(LPCSTR lpszName, DWORD dwType, const void* pData, DWORD cbData)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueExA(hKey, lpszName, 0, dwType, static_cast<const BYTE*>(pData), cbData);
    ::RegCloseKey(hKey);
}
}

void WriteSetting(LPCSTR lpszName, LPCSTR lpszText)
{
    WriteValue(lpszName, REG_SZ, lpszText, static_cast<DWORD>(lstrlenA(lpszText) + 1));
}

void WriteSetting(LPCSTR lpszName, DWORD dwValue)
{
    WriteValue(lpszName, REG_DWORD, &dwValue, sizeof(dwValue));
}
}
