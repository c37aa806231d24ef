#pragma once

#include "framework/win/CWnd.h"

// The system combo box: one member per message, the system's return conventions
// (CB_ERR = -1 for no item or no selection, CB_ERRSPACE when out of memory).
class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int AddString(LPCSTR lpszString);
    int InsertString(int nIndex, LPCSTR lpszString);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    // Empties rString for an index that names no item.
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBText(int nIndex, LPSTR lpszText) const;
    int GetLBTextLen(int nIndex) const;
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
    BOOL GetDroppedState() const;
    int GetDroppedWidth() const;
    int SetDroppedWidth(UINT nWidth);
    int GetItemHeight(int nIndex) const;
    // The caller sets pcbi->cbSize.
    BOOL GetComboBoxInfo(PCOMBOBOXINFO pcbi) const;
};
