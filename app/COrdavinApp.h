#pragma once

#include "framework/docview/CWinApp.h"

// The application: settings key, recent files, locale, the one document template, the
// command line, and the About box.
class COrdavinApp : public CWinApp
{
public:
    COrdavinApp() = default;

    BOOL InitInstance() override;
    int ExitInstance() override;

    void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

extern COrdavinApp theApp;
