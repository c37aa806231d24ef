#pragma once

#include "framework/win/CDC.h"

class CWnd;

// The client-area device context of a window, released when the object goes.
class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)

public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};
