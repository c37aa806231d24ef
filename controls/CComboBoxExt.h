#pragma once

#include "controls/CComboBoxExtList.h"
#include "framework/core/CObject.h"
#include "framework/core/CPtrList.h"
#include "framework/core/CString.h"
#include "framework/core/CTypedPtrList.h"
#include "framework/win/CBrush.h"
#include "framework/win/CComboBox.h"

#include <windows.h>
#include <commctrl.h>

// Posted by the control to itself at close-up; lParam points at the characters of m_sCloseUpText.
#define WM_COMBOEXT_RESTORETEXT (WM_USER + 0x40)

// A combo box that keeps one record of its own per string: the owner's value, a tool-tip text
// and two flags. The records let typing hide the strings that do not match and bring them back
// later. It also colours its field, sizes and widens its drop-down list and shows tool tips over
// its field and over the items of its list.
class CComboBoxExt : public CComboBox
{
public:
    // One item's record. The item's data slot in the combo box holds the record's address.
    class CItemData : public CObject
    {
    public:
        CItemData();
        CItemData(DWORD_PTR dwItemData, LPCTSTR lpszText);
        CItemData(DWORD_PTR dwItemData, LPCTSTR lpszText, BOOL bVisible);
        CItemData(DWORD_PTR dwItemData, LPCTSTR lpszText, LPCTSTR lpszToolTip, BOOL bVisible);
        CItemData(
            DWORD_PTR dwItemData, LPCTSTR lpszText, LPCTSTR lpszToolTip, BOOL bVisible, BOOL bShowToolTip);

        DWORD_PTR m_dwItemData;
        CString m_sText;
        CString m_sToolTip;
        BOOL m_bVisible;
        BOOL m_bShowToolTip;
    };

    // Values of m_nAutoComplete; any other non-zero value filters like AUTOCOMPLETE_FILTER.
    enum
    {
        AUTOCOMPLETE_OFF = 0,
        AUTOCOMPLETE_FILTER = 1,
        AUTOCOMPLETE_COMPLETE = 2
    };

    CComboBoxExt();
    ~CComboBoxExt() override;
    CComboBoxExt(const CComboBoxExt&) = delete;
    CComboBoxExt& operator=(const CComboBoxExt&) = delete;

    int AddString(LPCTSTR lpszString, LPCTSTR lpszToolTip = nullptr, BOOL bShowToolTip = TRUE);
    int InsertString(int nIndex, LPCTSTR lpszString, LPCTSTR lpszToolTip = nullptr, BOOL bShowToolTip = TRUE);
    // The owner's value lives in the record; CB_ERR for an index without a record.
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void GetItemToolTip(int nIndex, CString& sToolTip) const;
    void SetItemToolTip(int nIndex, LPCTSTR lpszToolTip, BOOL bShowToolTip = TRUE);
    BOOL GetShowItemToolTip(int nIndex) const;
    void SetShowItemToolTip(int nIndex, BOOL bShow);
    int FindToolTip(int nStartAfter, LPCTSTR lpszText) const;
    int FindToolTipExact(int nStartAfter, LPCTSTR lpszText) const;
    int SelectToolTip(int nStartAfter, LPCTSTR lpszText);
    void SetBackgroundColor(COLORREF cr);
    // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST.
    UINT GetComboType() const { return GetStyle() & 3; }

    virtual void AdjustDropDownHeight();
    virtual int ShowItem(CItemData* pItem);
    virtual int HideItem(CItemData* pItem);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bEdited = FALSE;
    BOOL m_bAutoCompleted = FALSE;
    BOOL m_bToolTipShown = FALSE;
    HWND m_hWndToolTip = nullptr;
    TOOLINFO m_ToolInfo = {};
    CString m_sEditText;
    CString m_sCloseUpText;
    CComboBoxExtList m_ListBox;
    DWORD m_dwEditSelStart = 0;
    DWORD m_dwEditSelEnd = 0;
    int m_nAutoComplete = AUTOCOMPLETE_OFF;
    BOOL m_bBkColor = FALSE;
    BOOL m_bTextColor = FALSE;
    BOOL m_bAdjustDroppedWidth = FALSE;
    BOOL m_bAllowComplete = TRUE;
    BOOL m_bEnableToolTip = FALSE;
    BOOL m_bItemToolTip = FALSE;
    BOOL m_bToolTipAtLeft = FALSE;
    BOOL m_bToolTipAbove = FALSE;
    CBrush m_brBk;
    COLORREF m_crBk;
    COLORREF m_crText;
    CTypedPtrList<CPtrList, CItemData*> m_ItemList;

protected:
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void OnDestroy();
    BOOL OnCloseup();
    BOOL OnDropdown();
    BOOL OnSelendok();
    BOOL OnSelchange();
    BOOL OnEditchange();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
    LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnRestoreText(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // The record of the item, or NULL when the index names no item or its data slot holds
    // anything but a record of this control's own store.
    CItemData* GetItemRecord(int nIndex) const;
    void AppendRecord(int nIndex, LPCTSTR lpszText);
    void DeleteAllRecords();
    void ShowAllItems();
    // Typing: the records whose text begins with the field's text, case aside, are shown and
    // the others hidden; the list drops with what is left, or closes when nothing is, and its
    // first item is the completion; the field gets the completion with its added part
    // selected, or keeps what was typed.
    void FilterItems();
    CString DropFilteredList();
    void CompleteText(const CString& sCompletion);
    void KeepTypedText();
    CRect GetFieldArea() const;
    void HideToolTip();
    // Shows, keeps or hides the field's tip for the cursor at point (client coordinates).
    void DecideToolTip(CPoint point);
    void ToolTipFollowsSelection();
};
