#pragma once

#include "framework/win/CHeaderCtrl.h"
#include "framework/win/CWnd.h"

#include <commctrl.h>

// The system list view: one member per message, -1 for no item where the system says so.
class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The index of the new column, or -1.
    int InsertColumn(
        int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    int GetColumnWidth(int nCol) const;

    // The index of the new item, or -1.
    int InsertItem(int nItem, LPCSTR lpszItem);
    int InsertItem(const LVITEMA* pItem);
    BOOL SetItem(const LVITEMA* pItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // The number of rows of a list that holds none of its own (LVS_OWNERDATA).
    BOOL SetItemCount(int nItems);
    // Scrolls the list so that the item shows, or a part of it with bPartialOK.
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;

    CHeaderCtrl* GetHeaderCtrl() const;
    DWORD GetExtendedStyle() const;
    // Sets exactly these extended styles; returns the previous ones.
    DWORD SetExtendedStyle(DWORD dwNewStyle);
};
