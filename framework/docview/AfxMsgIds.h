#pragma once

#include <windows.h>

// The framework's private window messages.
// Sent to the main frame at idle: bring the bars' buttons and panes up to date.
#define WM_IDLEUPDATECMDUI 0x0363
// Sent or posted to a frame: show a message in its status bar. wParam a string id (lParam 0)
// or lParam a text.
#define WM_SETMESSAGESTRING 0x0362
// Sent to every view of a frame when the frame is ready: the view's first update.
#define WM_INITIALUPDATE 0x0364
