/*
 * Finds the handler of a command by searching message maps from the object's own class up through
 * its bases. OnCmdMsg gets the starting map from the virtual GetMessageMap, then either reports
 * the entry found or calls its thunk. The map of CCmdTarget itself is empty and has no base, which
 * ends the search.
 */
#include "framework/win/CCmdTarget.h"

#include "framework/win/CCmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID)
{
    // Derived maps come first, so their entry wins over a base class's entry for the same command.
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfnThunk != nullptr; ++pEntry)
        {
            if (pEntry->nMessage == nMessage && pEntry->nCode == nCode && nID >= pEntry->nID &&
                nID <= pEntry->nLastID)
                return pEntry;
        }
    }
    return nullptr;
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY s_messageEntries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP s_messageMap = {nullptr, s_messageEntries};
    return &s_messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const AFX_MSGMAP_ENTRY* pEntry =
        AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (pEntry == nullptr)
        return FALSE;
    if (pHandlerInfo != nullptr)
    {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = pEntry;
        return TRUE;
    }
    LRESULT lResult = 0;
    AFX_MSGCALL call = {WM_COMMAND, 0, 0, nID, pExtra, &lResult};
    if (nCode != CN_UPDATE_COMMAND_UI)
        return pEntry->pfnThunk(this, call);
    // An update handler may pass the item on to the next target in the route.
    CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
    // Reset before the call, so that only a ContinueRouting from this handler makes the result
    // FALSE.
    pCmdUI->m_bContinueRouting = FALSE;
    pEntry->pfnThunk(this, call);
    return !pCmdUI->m_bContinueRouting;
}
