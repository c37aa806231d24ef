#pragma once

#include "framework/win/CWnd.h"

// The system list box: one member per message, LB_ERR (-1) for no item or no selection.
class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int AddString(LPCSTR lpszItem);
    int InsertString(int nIndex, LPCSTR lpszItem);
    int GetCount() const;
    // Empties rString for an index that names no item.
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    int GetItemHeight(int nIndex) const;
    // The nearest item to pt (client coordinates); bOutside tells whether pt lies outside
    // every item.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
    int GetCurSel() const;
    int GetTopIndex() const;
    int SetCurSel(int nSelect);
};
