#pragma once

#include "framework/win/CWnd.h"

#include <commctrl.h>

// The header control of a report list.
class CHeaderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHeaderCtrl)

public:
    // -1 on failure.
    int GetItemCount() const;
};
