#pragma once

#include <windows.h>

class CCmdTarget;
class CWnd;

// One user-interface item of a command (menu item, tool-bar button, pane) asked for its state.
// This base serves menu items (m_hMenu, m_nIndex) and plain windows (m_pOther); bars derive
// their own variants.
class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's route for the item's state; an item whose command nobody handles is
    // disabled when bDisableIfNoHndler. Returns TRUE when an update handler took it.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    HMENU m_hMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};
