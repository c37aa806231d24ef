#include "framework/docview/CWinApp.h"

// The program's entry point lives in the framework: the application only defines its one
// CWinApp object. Test programs bring their own main and never pull this in.
// cppcheck-suppress unusedFunction ; the C runtime calls it
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
