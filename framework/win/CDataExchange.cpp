/*
 * Attaches a dialog control to its member object and records a failure in the exchange.
 */
#include "framework/win/CDataExchange.h"

#include "framework/win/CWnd.h"

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return;
    if (!rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd))
        pDX->Fail();
}
