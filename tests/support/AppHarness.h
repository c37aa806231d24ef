#pragma once

// The application started in process on its real resources: what tests of the running program
// reach it through, and the message loop they turn while they wait for it.
#include "app/CMainFrame.h"
#include "framework/core/CString.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class COrdavinDoc;

namespace apptest
{
extern const char APP_KEY[];
extern const char SETTINGS_KEY[];

CMainFrame* Frame();
COrdavinDoc* Doc();
CString PaneText(int nIndex);
// The connection string the document's connection holds.
CString ConnectString();
// The server's id of the document's connection, -1 when it gives none.
long ConnectionId();
// The active view's window, the results list, and the rows it shows.
HWND ListView();
int ListRows();

// Starts theApp as the program starts, on the settings the registry holds now; TRUE when it runs.
BOOL StartApp();
// Closes the main window, which destroys the document, and removes the application's settings.
void StopApp();

// What the application's loop does (pre-translation, dispatch and idle work) until fnDone holds,
// for dwTimeout ms at the most; TRUE when it holds.
BOOL PumpUntil(const std::function<bool()>& fnDone, DWORD dwTimeout = 5000);
// The loop until the load the view posted has run.
BOOL PumpUntilLoaded(DWORD dwTimeout = 30000);
// The loop for a while, for what has no state to wait for: that nothing happens.
void Pump(DWORD dwMilliseconds = 200);

// The client area of a window as its surface holds it now (what the screen shows of it, even
// where another window covers it): the colour of each pixel, row by row.
std::vector<DWORD> ClientPixels(HWND hWnd);
// What the main frame shows equals what it shows once it and every window in it are drawn afresh.
::testing::AssertionResult FrameShowsWhatItHolds();

void WriteSetting(LPCSTR lpszName, LPCSTR lpszText);
void WriteSetting(LPCSTR lpszName, DWORD dwValue);
// "none" when the value is missing, else its number or text.
std::string ReadSetting(LPCSTR lpszName);
// Removes every stored setting.
void ClearSettings();
}
