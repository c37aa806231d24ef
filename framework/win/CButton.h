#pragma once

#include "framework/win/CWnd.h"

// A push button, check box or radio button.
class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)

public:
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int nCheck);
};
