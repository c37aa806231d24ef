#pragma once

#include <windows.h>

// The application's title, used as the caption of message boxes that bring none of their own.
// The application object sets it at start-up; until then it is the program file's name
// without its folder and extension.
LPCSTR AfxGetAppName();
void AfxSetAppName(LPCSTR lpszAppName);
