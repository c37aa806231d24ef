#pragma once

#include <windows.h>

class CWnd;

// One exchange between a dialog's controls and its members (UpdateData).
class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {
    }

    // Marks the exchange as failed; UpdateData then reports FALSE.
    void Fail() { m_bFailed = TRUE; }

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    BOOL m_bFailed = FALSE;
};

// Binds control nIDC of the dialog to rControl by subclassing it, the first time only.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
