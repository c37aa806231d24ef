/*
 * Reads the state of an extended combo box from both sides, the control's own list and the class's
 * record store, so tests can compare them. The list is read with plain messages and the store by
 * walking m_ItemList. ExpectStoreFollowsList joins the two through the data slot, which holds the
 * pointer to an item's record.
 */
#include "tests/controls/ComboTestHelpers.h"

#include "tests/controls/CComboTestDialog.h"

#include <algorithm>
#include <string>
#include <vector>

LRESULT SlotOf(const CComboBoxExt& combo, int nIndex)
{
    // The message gives the raw slot, a record pointer, where the class's GetItemData gives the
    // owner's value kept in that record.
    return ::SendMessageA(combo.m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0);
}

CComboBoxExt::CItemData* FindRecord(const CComboBoxExt& combo, LPCSTR lpszText)
{
    // Hidden records are found as well, since the walk covers the store and not the list. With
    // equal texts the first one wins.
    for (POSITION pos = combo.m_ItemList.GetHeadPosition(); pos != nullptr;)
    {
        CComboBoxExt::CItemData* pItem = combo.m_ItemList.GetNext(pos);
        if (pItem->m_sText == lpszText)
            return pItem;
    }
    return nullptr;
}

int IndexOf(const CComboBoxExt& combo, LPCSTR lpszText)
{
    // Starting at -1 searches from the first item. A hidden item is not in the list, so it gives
    // CB_ERR.
    return static_cast<int>(::SendMessageA(
        combo.m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(lpszText)));
}

CString EditText(const CComboBoxExt& combo)
{
    char sz[512] = "";
    ::GetWindowTextA(combo.m_hWnd, sz, sizeof sz);
    return sz;
}

void ExpectStoreFollowsList(const CComboBoxExt& combo, const char* pszContext)
{
    SCOPED_TRACE(pszContext);
    int nCount = static_cast<int>(::SendMessageA(combo.m_hWnd, CB_GETCOUNT, 0, 0));
    std::vector<CComboBoxExt::CItemData*> inList;
    for (int i = 0; i < nCount; ++i)
    {
        auto* pItem = reinterpret_cast<CComboBoxExt::CItemData*>(SlotOf(combo, i));
        // Membership is checked before the pointer is followed. The assertion leaves the function,
        // so a foreign slot value is never dereferenced below.
        ASSERT_NE(nullptr, combo.m_ItemList.Find(pItem)) << "item " << i << " has no record of the store";
        char szText[256] = "";
        ::SendMessageA(combo.m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szText));
        EXPECT_STREQ(szText, pItem->m_sText) << "item " << i;
        EXPECT_TRUE(pItem->m_bVisible) << "item " << i;
        inList.push_back(pItem);
    }
    int nVisible = 0;
    for (POSITION pos = combo.m_ItemList.GetHeadPosition(); pos != nullptr;)
    {
        CComboBoxExt::CItemData* pItem = combo.m_ItemList.GetNext(pos);
        // The opposite direction: a visible record must have been met in the list, and a hidden
        // one must not.
        bool bListed = std::find(inList.begin(), inList.end(), pItem) != inList.end();
        EXPECT_EQ(pItem->m_bVisible != FALSE, bListed) << "record " << pItem->m_sText.GetString();
        nVisible += pItem->m_bVisible ? 1 : 0;
    }
    // Catches two items sharing one record: the list then counts 2 strings, but the store only 1
    // visible record.
    EXPECT_EQ(nCount, nVisible);
}
