#include "framework/win/CClientDC.h"

#include "framework/win/CWnd.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)

// NULL is the screen, as GetDC(NULL) is.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}
