#pragma once

#include "framework/win/CDialog.h"

// The About box: dialog 100, no data of its own; OK and Cancel end it.
class CAboutDlg : public CDialog
{
public:
    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
