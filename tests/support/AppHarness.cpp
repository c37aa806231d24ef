#include "tests/support/AppHarness.h"

#include "app/COrdavinApp.h"
#include "database/CDatabaseExt.h"
#include "document/COrdavinDoc.h"
#include "document/COrdavinView.h"
#include "framework/docview/CView.h"
#include "framework/win/CRect.h"
#include "tests/support/CStopwatch.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

namespace apptest
{
// The parent of SETTINGS_KEY, so deleting this tree removes the settings too.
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

namespace
{
class CProbeDatabase : public CDatabaseExt
{
public:
    using CDatabaseEx::m_strConnectString;
};
}

CString ConnectString()
{
    return static_cast<CProbeDatabase*>(Doc()->m_pDatabase)->m_strConnectString;
}

long ConnectionId()
{
    // The server numbers each connection, so a changed id shows that the document has reconnected.
    std::vector<std::string> rows = Doc()->m_pDatabase->QueryToStdStrings("select connection_id()");
    return rows.empty() ? -1 : std::atol(rows[0].c_str());
}

HWND ListView()
{
    return Frame()->GetActiveView()->GetSafeHwnd();
}

int ListRows()
{
    // Asks the control itself, so the count is what the list holds and not what the document
    // believes.
    return static_cast<int>(::SendMessageA(ListView(), LVM_GETITEMCOUNT, 0, 0));
}

BOOL StartApp()
{
    theApp.InitApplication();
    return theApp.InitInstance();
}

void StopApp()
{
    // The window goes first, so that anything stored while it closes is deleted with the key. It
    // may be null when the start failed.
    if (theApp.m_pMainWnd != nullptr)
        theApp.m_pMainWnd->DestroyWindow();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, APP_KEY);
}

BOOL PumpUntil(const std::function<bool()>& fnDone, DWORD dwTimeout)
{
    CStopwatch watch;
    MSG msg;
    for (;;)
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
        if (fnDone())
            return TRUE;
        DWORD dwElapsed = watch.Elapsed();
        if (dwElapsed >= dwTimeout)
            return FALSE;
        // Back as soon as anything arrives; at the latest in a while, for what changes without
        // a message (a tool tip's delay, another process).
        ::MsgWaitForMultipleObjects(
            0, nullptr, FALSE, std::min<DWORD>(dwTimeout - dwElapsed, 10), QS_ALLINPUT);
    }
}

BOOL PumpUntilLoaded(DWORD dwTimeout)
{
    return PumpUntil(
        [] {
            MSG msg;
            return !::PeekMessageA(&msg, nullptr, WMU_LOADRESULTS, WMU_LOADRESULTS, PM_NOREMOVE);
        },
        dwTimeout);
}

void Pump(DWORD dwMilliseconds)
{
    PumpUntil([] { return false; }, dwMilliseconds);
}

namespace
{
void WriteValue(LPCSTR lpszName, DWORD dwType, const void* pData, DWORD cbData)
{
    HKEY hKey = nullptr;
    // Creates the key when it is missing, so settings can be written before the application has
    // ever stored one.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey,
            nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueExA(hKey, lpszName, 0, dwType, static_cast<const BYTE*>(pData), cbData);
    ::RegCloseKey(hKey);
}
}

std::vector<DWORD> ClientPixels(HWND hWnd)
{
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    HDC hDC = ::GetDC(hWnd);
    HDC hMem = ::CreateCompatibleDC(hDC);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = rc.Width();
    // A negative height makes the bitmap top-down, so the first pixel is the top left one. At 32
    // bits a pixel the rows have no padding, and pixel x,y is at y * width + x.
    bi.bmiHeader.biHeight = -rc.Height();
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(hDC, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hMem, hbm);
    ::BitBlt(hMem, 0, 0, rc.Width(), rc.Height(), hDC, 0, 0, SRCCOPY);
    ::GdiFlush();
    // GDI may batch its drawing, hence the flush before the bits are read directly. They are
    // copied because their memory goes with the bitmap.
    std::vector<DWORD> pixels(
        static_cast<DWORD*>(pBits), static_cast<DWORD*>(pBits) + rc.Width() * rc.Height());
    // The fourth byte is not part of the colour; what it holds depends on how a pixel was drawn.
    for (DWORD& dwPixel : pixels)
        dwPixel &= 0x00FFFFFF;
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hMem);
    ::ReleaseDC(hWnd, hDC);
    return pixels;
}

::testing::AssertionResult FrameShowsWhatItHolds()
{
    HWND hWnd = Frame()->GetSafeHwnd();
    // Must be taken before the redraw, which would paint over any stale pixels.
    std::vector<DWORD> shown = ClientPixels(hWnd);
    ::RedrawWindow(
        hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::vector<DWORD> fresh = ClientPixels(hWnd);
    if (shown.size() != fresh.size())
        return ::testing::AssertionFailure() << "the frame changed its size";
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    size_t nDiffer = 0;
    size_t nFirst = 0;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        // The counter is raised only for differing pixels, and only the first one finds it at 0
        // and sets nFirst.
        if (shown[i] != fresh[i] && nDiffer++ == 0)
            nFirst = i;
    }
    if (nDiffer == 0)
        return ::testing::AssertionSuccess();
    // Turns the index back into x,y: in a frame 800 wide, index 1605 is 5,2.
    return ::testing::AssertionFailure() << nDiffer << " pixels differ from a fresh drawing, the first at "
                                         << nFirst % rc.Width() << "," << nFirst / rc.Width();
}

void WriteSetting(LPCSTR lpszName, LPCSTR lpszText)
{
    WriteValue(lpszName, REG_SZ, lpszText, static_cast<DWORD>(lstrlenA(lpszText) + 1));
}

void WriteSetting(LPCSTR lpszName, DWORD dwValue)
{
    WriteValue(lpszName, REG_DWORD, &dwValue, sizeof(dwValue));
}

std::string ReadSetting(LPCSTR lpszName)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return "none";
    BYTE data[512] = {};
    // The byte held back stays zero and ends a text stored without its NUL. A value of more than
    // 511 bytes fails the query and reads as "none".
    DWORD cb = sizeof(data) - 1, dwType = 0;
    LONG lResult = ::RegQueryValueExA(hKey, lpszName, nullptr, &dwType, data, &cb);
    ::RegCloseKey(hKey);
    if (lResult != ERROR_SUCCESS)
        return "none";
    if (dwType == REG_DWORD)
        return std::to_string(*reinterpret_cast<DWORD*>(data));
    return reinterpret_cast<char*>(data);
}

void ClearSettings()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, SETTINGS_KEY);
}
}
