#include "controls/CComboBoxExt.h"

#include "controls/TrackingToolTip.h"
#include "framework/win/CClientDC.h"

#include <algorithm>

namespace
{
// Both errors are negative, CB_ERR -1 and CB_ERRSPACE -2, while 0 is a valid index, so a plain
// test for zero would not do.
bool IsAddError(LRESULT nResult)
{
    return nResult == CB_ERR || nResult == CB_ERRSPACE;
}

// The width the field area leaves for the drop button.
int DropButtonWidth()
{
    return ::GetSystemMetrics(SM_CXHTHUMB) + 2;
}
}

// ---- CItemData ---------------------------------------------------------------------------

CComboBoxExt::CItemData::CItemData() : CItemData(static_cast<DWORD_PTR>(-1), nullptr, nullptr, TRUE, TRUE)
{
}

CComboBoxExt::CItemData::CItemData(DWORD_PTR dwItemData, LPCTSTR lpszText)
    : CItemData(dwItemData, lpszText, nullptr, TRUE, TRUE)
{
}

CComboBoxExt::CItemData::CItemData(DWORD_PTR dwItemData, LPCTSTR lpszText, BOOL bVisible)
    : CItemData(dwItemData, lpszText, nullptr, bVisible, TRUE)
{
}

CComboBoxExt::CItemData::CItemData(DWORD_PTR dwItemData, LPCTSTR lpszText, LPCTSTR lpszToolTip, BOOL bVisible)
    : CItemData(dwItemData, lpszText, lpszToolTip, bVisible, TRUE)
{
}

CComboBoxExt::CItemData::CItemData(
    DWORD_PTR dwItemData, LPCTSTR lpszText, LPCTSTR lpszToolTip, BOOL bVisible, BOOL bShowToolTip)
    : m_dwItemData(dwItemData), m_sText(lpszText), m_sToolTip(lpszToolTip), m_bVisible(bVisible),
      m_bShowToolTip(bShowToolTip)
{
}

// ---- construction ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CComboBoxExt, CComboBox)
    ON_WM_DESTROY()
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseup)
    ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropdown)
    ON_CONTROL_REFLECT_EX(CBN_SELENDOK, OnSelendok)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelchange)
    ON_CONTROL_REFLECT_EX(CBN_EDITCHANGE, OnEditchange)
    ON_WM_CTLCOLOR()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_MESSAGE(CB_ADDSTRING, OnAddString)
    ON_MESSAGE(CB_INSERTSTRING, OnInsertString)
    ON_MESSAGE(CB_DELETESTRING, OnDeleteString)
    ON_MESSAGE(CB_RESETCONTENT, OnResetContent)
    ON_MESSAGE(CB_SETCURSEL, OnSetCurSel)
    ON_MESSAGE(WM_COMBOEXT_RESTORETEXT, OnRestoreText)
END_MESSAGE_MAP()

CComboBoxExt::CComboBoxExt()
    : m_crBk(::GetSysColor(COLOR_WINDOW)), m_crText(::GetSysColor(COLOR_WINDOWTEXT)), m_ItemList(10)
{
    m_brBk.CreateSolidBrush(m_crBk);
}

CComboBoxExt::~CComboBoxExt()
{
    m_brBk.DeleteObject();
    HideTrackingToolTip(m_hWndToolTip, m_ToolInfo);
    DestroyTrackingToolTip(m_hWndToolTip);
    // The combo box may outlive this object for a moment (its window is destroyed by the base
    // class); its list window must not go first, with the list member.
    if (m_ListBox.m_hWnd != nullptr)
        m_ListBox.UnsubclassWindow();
    // Normally WM_DESTROY has emptied the store; an object that outlives no window of its own
    // (never attached, or destroyed first) must not leak its records either.
    DeleteAllRecords();
}

void CComboBoxExt::PreSubclassWindow()
{
    // GetComboBoxInfo fails unless cbSize is set first. If the list window is not found, m_ListBox
    // stays unattached, which AdjustDropDownHeight and the clean-up code test for.
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(COMBOBOXINFO);
    if (::GetComboBoxInfo(m_hWnd, &info) && info.hwndList != nullptr &&
        m_ListBox.SubclassWindow(info.hwndList))
        m_ListBox.m_pComboBox = this;
    // An object attached once more (a dialog run again) makes its tip anew.
    DestroyTrackingToolTip(m_hWndToolTip);
    m_hWndToolTip = CreateTrackingToolTip(m_hWnd, m_ToolInfo);
    CComboBox::PreSubclassWindow();
}

void CComboBoxExt::OnDestroy()
{
    // The list is let go before the base handles the message, while its window still exists.
    if (m_ListBox.m_hWnd != nullptr)
        m_ListBox.UnsubclassWindow();
    CComboBox::OnDestroy();
    // The window's slots may still hold the old addresses after this, but GetItemRecord compares
    // them with the store before using them.
    DeleteAllRecords();
}

// ---- the store ---------------------------------------------------------------------------

CComboBoxExt::CItemData* CComboBoxExt::GetItemRecord(int nIndex) const
{
    if (m_hWnd == nullptr || nIndex < 0)
        return nullptr;
    // The slot as the combo box holds it: this class's own GetItemData reads the record.
    DWORD_PTR nSlot = CComboBox::GetItemData(nIndex);
    if (nSlot == 0 || nSlot == static_cast<DWORD_PTR>(CB_ERR))
        return nullptr;
    // The owner may have written the slot itself; only an address found in the store is a record.
    CItemData* pItem = reinterpret_cast<CItemData*>(nSlot);
    return m_ItemList.Find(pItem) != nullptr ? pItem : nullptr;
}

void CComboBoxExt::AppendRecord(int nIndex, LPCTSTR lpszText)
{
    CItemData* pItem = new CItemData(static_cast<DWORD_PTR>(-1), lpszText);
    m_ItemList.AddTail(pItem);
    CComboBox::SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pItem));
}

void CComboBoxExt::DeleteAllRecords()
{
    // GetNext moves pos on before the record is deleted; the list's own nodes stay until
    // RemoveAll.
    for (POSITION pos = m_ItemList.GetHeadPosition(); pos != nullptr;)
        delete m_ItemList.GetNext(pos);
    m_ItemList.RemoveAll();
}

void CComboBoxExt::ShowAllItems()
{
    // ShowItem refuses records that are already visible. Returning strings go where CB_ADDSTRING
    // puts them, so indexes do not survive filtering: in an unsorted list A, B, C, typing "b"
    // leaves B, and afterwards the order is B, A, C.
    for (POSITION pos = m_ItemList.GetHeadPosition(); pos != nullptr;)
        ShowItem(m_ItemList.GetNext(pos));
}

LRESULT CComboBoxExt::OnAddString(WPARAM wParam, LPARAM lParam)
{
    // The window places the string first, since only its answer tells the index; in a sorted list
    // that need not be the last one.
    LRESULT nIndex = Default();
    // A non-zero wParam is ShowItem bringing back a string whose record already exists.
    if (wParam != 0 || IsAddError(nIndex))
        return nIndex;
    AppendRecord(static_cast<int>(nIndex), reinterpret_cast<LPCTSTR>(lParam));
    return nIndex;
}

LRESULT CComboBoxExt::OnInsertString(WPARAM wParam, LPARAM lParam)
{
    // Here wParam is the position and cannot serve as a flag, which is why ShowItem brings strings
    // back with CB_ADDSTRING alone.
    LRESULT nIndex = Default();
    if (!IsAddError(nIndex))
        AppendRecord(static_cast<int>(nIndex), reinterpret_cast<LPCTSTR>(lParam));
    return nIndex;
}

LRESULT CComboBoxExt::OnDeleteString(WPARAM wParam, LPARAM lParam)
{
    // A non-zero lParam is HideItem taking the string out while its record stays.
    if (lParam == 0)
    {
        // The record has to be looked up before Default removes the string, because afterwards the
        // same index belongs to the next one.
        CItemData* pItem = GetItemRecord(static_cast<int>(wParam));
        if (pItem != nullptr)
        {
            m_ItemList.RemoveAt(m_ItemList.Find(pItem));
            delete pItem;
        }
    }
    LRESULT nResult = Default();
    ToolTipFollowsSelection();
    return nResult;
}

LRESULT CComboBoxExt::OnResetContent(WPARAM wParam, LPARAM lParam)
{
    m_sEditText.Empty();
    DeleteAllRecords();
    LRESULT nResult = Default();
    ToolTipFollowsSelection();
    return nResult;
}

LRESULT CComboBoxExt::OnSetCurSel(WPARAM wParam, LPARAM lParam)
{
    // CB_SETCURSEL raises no CBN_SELCHANGE, so OnSelchange would miss this change and the tip is
    // renewed here.
    LRESULT nResult = Default();
    ToolTipFollowsSelection();
    return nResult;
}

int CComboBoxExt::ShowItem(CItemData* pItem)
{
    if (pItem == nullptr)
        return CB_ERR;
    POSITION pos = m_ItemList.Find(pItem);
    if (pos == nullptr || pItem->m_bVisible)
        return CB_ERR;
    LRESULT nIndex = SendMessage(
        CB_ADDSTRING, reinterpret_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(pItem->m_sText.GetString()));
    if (IsAddError(nIndex))
        return static_cast<int>(nIndex);
    pItem->m_bVisible = TRUE;
    CComboBox::SetItemData(static_cast<int>(nIndex), reinterpret_cast<DWORD_PTR>(pItem));
    return static_cast<int>(nIndex);
}

int CComboBoxExt::HideItem(CItemData* pItem)
{
    if (pItem == nullptr)
        return CB_ERR;
    POSITION pos = m_ItemList.Find(pItem);
    if (pos == nullptr || !pItem->m_bVisible)
        return CB_ERR;
    pItem->m_bVisible = FALSE;
    int nCount = GetCount();
    for (int i = 0; i < nCount; ++i)
    {
        if (CComboBox::GetItemData(i) == reinterpret_cast<DWORD_PTR>(pItem))
            return static_cast<int>(
                SendMessage(CB_DELETESTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(pos)));
    }
    return CB_ERR;
}

// ---- public operations -------------------------------------------------------------------

int CComboBoxExt::AddString(LPCTSTR lpszString, LPCTSTR lpszToolTip, BOOL bShowToolTip)
{
    // OnAddString has made the record by the time this returns, so SetItemToolTip finds it.
    int nIndex = static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
    if (!IsAddError(nIndex))
        SetItemToolTip(nIndex, lpszToolTip, bShowToolTip);
    return nIndex;
}

int CComboBoxExt::InsertString(int nIndex, LPCTSTR lpszString, LPCTSTR lpszToolTip, BOOL bShowToolTip)
{
    int nResult = static_cast<int>(
        SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString)));
    // The returned index is used and not nIndex: -1 asks for the end of the list, and only the
    // answer gives the real place.
    if (!IsAddError(nResult))
        SetItemToolTip(nResult, lpszToolTip, bShowToolTip);
    return nResult;
}

DWORD_PTR CComboBoxExt::GetItemData(int nIndex) const
{
    // An item without a record gives CB_ERR, which equals the -1 a new record starts with; a
    // caller cannot tell an unset value from a bad index.
    CItemData* pItem = GetItemRecord(nIndex);
    return pItem != nullptr ? pItem->m_dwItemData : static_cast<DWORD_PTR>(CB_ERR);
}

int CComboBoxExt::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    // The value goes into the record and never into the slot, which must keep the record's
    // address. A CB_SETITEMDATA sent from outside with another value cuts the item off from its
    // record.
    CItemData* pItem = GetItemRecord(nIndex);
    if (pItem == nullptr)
        return CB_ERR;
    pItem->m_dwItemData = dwItemData;
    return 0;
}

void CComboBoxExt::GetItemToolTip(int nIndex, CString& sToolTip) const
{
    // With no record sToolTip is left as it was, so callers pass in an empty string.
    CItemData* pItem = GetItemRecord(nIndex);
    if (pItem != nullptr)
        sToolTip = pItem->m_sToolTip;
}

void CComboBoxExt::SetItemToolTip(int nIndex, LPCTSTR lpszToolTip, BOOL bShowToolTip)
{
    CItemData* pItem = GetItemRecord(nIndex);
    if (pItem == nullptr)
        return;
    pItem->m_sToolTip = lpszToolTip;
    pItem->m_bShowToolTip = bShowToolTip;
}

BOOL CComboBoxExt::GetShowItemToolTip(int nIndex) const
{
    CItemData* pItem = GetItemRecord(nIndex);
    return pItem != nullptr ? pItem->m_bShowToolTip : FALSE;
}

void CComboBoxExt::SetShowItemToolTip(int nIndex, BOOL bShow)
{
    CItemData* pItem = GetItemRecord(nIndex);
    if (pItem != nullptr)
        pItem->m_bShowToolTip = bShow;
}

// Finds the next item whose tip contains the text, ignoring case. The search starts one past
// nStartAfter and does not wrap: -1 starts at 0, 4 starts at 5, and anything below -1 also starts
// at 0. Hidden items have no index and are not searched.
int CComboBoxExt::FindToolTip(int nStartAfter, LPCTSTR lpszText) const
{
    CString sFind(lpszText);
    sFind.MakeLower();
    // The count is read anew at every step: the list may change under a caller's feet.
    for (int i = nStartAfter < -1 ? 0 : nStartAfter + 1; i < GetCount(); ++i)
    {
        CString sToolTip;
        GetItemToolTip(i, sToolTip);
        sToolTip.MakeLower();
        if (sToolTip.Find(sFind) != -1)
            return i;
    }
    return -1;
}

int CComboBoxExt::FindToolTipExact(int nStartAfter, LPCTSTR lpszText) const
{
    // Same start rule as FindToolTip, but the whole tip must match. An item without a tip compares
    // as empty text.
    for (int i = nStartAfter < -1 ? 0 : nStartAfter + 1; i < GetCount(); ++i)
    {
        CString sToolTip;
        GetItemToolTip(i, sToolTip);
        if (sToolTip.CompareNoCase(lpszText) == 0)
            return i;
    }
    return -1;
}

int CComboBoxExt::SelectToolTip(int nStartAfter, LPCTSTR lpszText)
{
    // With no match the selection stays as it is; with one, the message passes through
    // OnSetCurSel, which renews the field's tip.
    int nIndex = FindToolTip(nStartAfter, lpszText);
    if (nIndex != -1)
        SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    return nIndex;
}

void CComboBoxExt::SetBackgroundColor(COLORREF cr)
{
    // Colour and brush must change together: the colour is painted behind the characters, the
    // brush fills the rest of the field.
    m_crBk = cr;
    m_brBk.DeleteObject();
    m_brBk.Attach(::CreateSolidBrush(cr));
}

// ---- colours -----------------------------------------------------------------------------

HBRUSH CComboBoxExt::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CComboBox::OnCtlColor(pDC, pWnd, nCtlColor);
    // Only the edit child of a CBS_DROPDOWN control is coloured here; OnChildNotify serves the
    // drop-down-list kind.
    if (GetComboType() != CBS_DROPDOWN || nCtlColor != CTLCOLOR_EDIT || pDC == nullptr)
        return hbr;
    pDC->SetTextColor(m_bTextColor ? m_crText : ::GetSysColor(COLOR_WINDOWTEXT));
    if (m_bBkColor)
    {
        pDC->SetBkColor(m_crBk);
        return static_cast<HBRUSH>(m_brBk.GetSafeHandle());
    }
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
    return hbr;
}

BOOL CComboBoxExt::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A drop-down-list control has no edit child: it asks its parent for the field's colours
    // itself, and the parent hands the question back here.
    if (GetComboType() != CBS_DROPDOWNLIST || !(m_bTextColor || m_bBkColor) || message != WM_CTLCOLOREDIT)
        return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
    HDC hDC = reinterpret_cast<HDC>(wParam);
    if (hDC == nullptr)
        return TRUE;
    if (m_bTextColor)
        ::SetTextColor(hDC, m_crText);
    if (m_bBkColor)
        ::SetBkColor(hDC, m_crBk);
    // The brush is the answer even when only a text colour is set; until SetBackgroundColor is
    // called it has the window colour read at construction.
    if (pResult != nullptr)
        *pResult = reinterpret_cast<LRESULT>(m_brBk.GetSafeHandle());
    return TRUE;
}

// ---- typing and the drop-down ------------------------------------------------------------

BOOL CComboBoxExt::PreTranslateMessage(MSG* pMsg)
{
    // The edit change that follows a deletion must not complete the text again at once.
    if (m_nAutoComplete == AUTOCOMPLETE_COMPLETE && pMsg->message == WM_KEYDOWN &&
        (pMsg->wParam == VK_DELETE || pMsg->wParam == VK_BACK))
        m_bAllowComplete = FALSE;
    return CComboBox::PreTranslateMessage(pMsg);
}

BOOL CComboBoxExt::OnEditchange()
{
    HideTrackingToolTip(m_hWndToolTip, m_ToolInfo);
    if (m_nAutoComplete == AUTOCOMPLETE_OFF || GetComboType() == CBS_SIMPLE)
        return static_cast<BOOL>(Default());

    SendMessage(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&m_dwEditSelStart),
        reinterpret_cast<LPARAM>(&m_dwEditSelEnd));
    GetWindowText(m_sEditText);
    m_bEdited = TRUE;
    FilterItems();
    CString sCompletion = DropFilteredList();
    if (m_nAutoComplete == AUTOCOMPLETE_COMPLETE && m_bAllowComplete && !sCompletion.IsEmpty())
        CompleteText(sCompletion);
    else
        KeepTypedText();
    m_bAllowComplete = TRUE;
    return static_cast<BOOL>(Default());
}

void CComboBoxExt::FilterItems()
{
    if (m_sEditText.IsEmpty())
        return;
    CString sTyped(m_sEditText);
    sTyped.MakeLower();
    for (POSITION pos = m_ItemList.GetHeadPosition(); pos != nullptr && !m_sEditText.IsEmpty();)
    {
        CItemData* pItem = m_ItemList.GetNext(pos);
        CString sItem(pItem->m_sText);
        sItem.MakeLower();
        if (sItem.Find(sTyped) == 0)
            ShowItem(pItem);
        else
            HideItem(pItem);
    }
}

CString CComboBoxExt::DropFilteredList()
{
    CString sCompletion;
    if (GetCount() >= 1 && !m_sEditText.IsEmpty())
    {
        SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
        AdjustDropDownHeight();
        if (m_nAutoComplete == AUTOCOMPLETE_COMPLETE)
            GetLBText(0, sCompletion);
    }
    else if (GetDroppedState())
        SendMessage(CB_SHOWDROPDOWN, FALSE, 0);  // the close-up brings every item back
    else
        ShowAllItems();
    return sCompletion;
}

void CComboBoxExt::CompleteText(const CString& sCompletion)
{
    m_bAutoCompleted = TRUE;
    SetWindowText(sCompletion);
    // Posted: the edit must first finish the keystroke, then the completed part is selected so
    // that the next keystroke replaces it.
    PostMessage(CB_SETEDITSEL, 0, MAKELPARAM(LOWORD(m_dwEditSelEnd), sCompletion.GetLength()));
}

void CComboBoxExt::KeepTypedText()
{
    m_bAutoCompleted = FALSE;
    // Adding and deleting strings may have changed the field.
    SetWindowText(m_sEditText);
    SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(LOWORD(m_dwEditSelStart), LOWORD(m_dwEditSelEnd)));
}

void CComboBoxExt::AdjustDropDownHeight()
{
    if (GetComboType() == CBS_SIMPLE || m_ListBox.m_hWnd == nullptr)
        return;
    CRect rcCombo;
    CRect rcList;
    CRect rcListClient;
    GetWindowRect(&rcCombo);
    m_ListBox.GetWindowRect(&rcList);
    m_ListBox.GetClientRect(&rcListClient);

    // Starts with the borders and adds items until half the screen height is passed, so the last
    // one added may overshoot. With 4 pixels of border, 16-pixel items and a limit of 540, three
    // items give 52, and a long list stops at 34 items with 548.
    int nHeight = rcList.Height() - rcListClient.Height();
    int nLimit = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    int nCount = GetCount();
    for (int i = 0; i < nCount && nHeight <= nLimit; ++i)
        nHeight += GetItemHeight(i);

    int nTop = rcList.top;
    // A list dropped above the control keeps its bottom edge on the control's top edge.
    if (rcCombo.top > rcList.top && rcList.top + nHeight != rcCombo.top)
        nTop = rcCombo.top - nHeight;
    // The drop-down list is not a child of the combo box, so the screen coordinates from
    // GetWindowRect are used unconverted.
    m_ListBox.MoveWindow(rcList.left, nTop, rcList.Width(), nHeight, TRUE);
}

BOOL CComboBoxExt::OnDropdown()
{
    ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    HideTrackingToolTip(m_hWndToolTip, m_ToolInfo);
    if (!m_bAdjustDroppedWidth)
        return static_cast<BOOL>(Default());

    int nWidest = 0;
    {
        CClientDC dc(this);
        // A fresh device context has the system font; measuring needs the control's own, and the
        // old font must go back before the context is released at the end of this block.
        HGDIOBJ hOldFont = dc.SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT, 0, 0)));
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        int nCount = GetCount();
        for (int i = 0; i < nCount; ++i)
        {
            CString sText;
            GetLBText(i, sText);
            int nWidth = dc.GetTextExtent(sText).cx + tm.tmAveCharWidth;
            if (nWidth > nWidest)
                nWidest = nWidth;
        }
        dc.SelectObject(hOldFont);
    }

    // Room for both edges and a scroll bar: a widest item of 200 with edges of 2 and a bar of 17
    // needs 221 pixels.
    int nNeeded = nWidest + 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);
    // Never wider than the screen the control is on: the end of a very long item is lost either
    // way, its beginning and the scroll bar are not.
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info))
        nNeeded = std::min<int>(nNeeded, info.rcWork.right - info.rcWork.left);
    // The width only grows here; a list that is already wide enough is left alone.
    if (GetDroppedWidth() < nNeeded)
        SetDroppedWidth(nNeeded);
    return static_cast<BOOL>(Default());
}

BOOL CComboBoxExt::OnCloseup()
{
    HideTrackingToolTip(m_ListBox.m_hWndToolTip, m_ListBox.m_ToolInfo);
    ShowAllItems();
    // The text needs restoring only after typing. It is read after ShowAllItems and kept in a
    // member, because the posted message carries just its address and arrives later.
    if (m_bEdited && GetComboType() == CBS_DROPDOWN)
    {
        m_sCloseUpText.Empty();
        GetWindowText(m_sCloseUpText);
        if (!m_sCloseUpText.IsEmpty())
            PostMessage(WM_COMBOEXT_RESTORETEXT, 0, reinterpret_cast<LPARAM>(m_sCloseUpText.GetString()));
    }
    m_bEdited = FALSE;
    return static_cast<BOOL>(Default());
}

LRESULT CComboBoxExt::OnRestoreText(WPARAM wParam, LPARAM lParam)
{
    // lParam points at m_sCloseUpText. A message that points anywhere else was posted before a
    // later close-up replaced that text, which then posted the message that counts: reading the
    // old address could touch freed memory.
    if (lParam == 0 || reinterpret_cast<LPCSTR>(lParam) != m_sCloseUpText.GetString())
        return 1;
    CString sText(m_sCloseUpText);

    // A difference in case alone keeps the text as it was typed, unless it came from completion.
    if (m_bAutoCompleted || sText.CompareNoCase(m_sEditText) != 0)
        m_sEditText = sText;
    int nFound = FindStringExact(-1, m_sEditText);
    // A result of CB_ERR, which is -1, clears the selection and with it the field, so the typed
    // text is written back below.
    SetCurSel(nFound);
    if (nFound == CB_ERR)
        SetWindowText(m_sEditText);

    if (!m_bAutoCompleted)
    {
        WORD wStart = LOWORD(m_dwEditSelStart);
        WORD wEnd = LOWORD(m_dwEditSelEnd);
        // A caret recorded at 0 is moved to the end when the text is an item of the list: for
        // "Apple" both ends become 5.
        if (m_dwEditSelStart == 0 && m_dwEditSelEnd == 0 && FindStringExact(-1, m_sEditText) != CB_ERR)
            wStart = wEnd = static_cast<WORD>(m_sEditText.GetLength());
        PostMessage(CB_SETEDITSEL, 0, MAKELPARAM(wStart, wEnd));
    }
    return 1;
}

BOOL CComboBoxExt::OnSelchange()
{
    HideTrackingToolTip(m_hWndToolTip, m_ToolInfo);
    if (GetDroppedState())
    {
        // From 0 to -1 means the whole text; OnRestoreText passes the low words on to
        // CB_SETEDITSEL.
        m_dwEditSelStart = 0;
        m_dwEditSelEnd = static_cast<DWORD>(-1);
    }
    // While typing is pending the typed text must stay, so the selected string is copied to the
    // field only when m_bEdited is clear.
    if (!m_bEdited && m_nAutoComplete != AUTOCOMPLETE_OFF && GetComboType() != CBS_SIMPLE)
    {
        int nSel = GetCurSel();
        if (nSel != CB_ERR)
        {
            GetLBText(nSel, m_sEditText);
            SetWindowText(m_sEditText);
        }
    }
    BOOL bResult = static_cast<BOOL>(Default());
    // A selection made with the keys, the list closed, has its tip shown at once.
    ToolTipFollowsSelection();
    return bResult;
}

BOOL CComboBoxExt::OnSelendok()
{
    HideTrackingToolTip(m_hWndToolTip, m_ToolInfo);
    if (!GetDroppedState())
        return static_cast<BOOL>(Default());
    int nSel = GetCurSel();
    if (nSel != CB_ERR)
    {
        GetLBText(nSel, m_sEditText);
        SetWindowText(m_sEditText);
        // Equal ends place the caret behind the text without selecting it, at 6 for "Banana".
        m_dwEditSelStart = m_dwEditSelEnd = static_cast<DWORD>(m_sEditText.GetLength());
        SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(m_dwEditSelStart, m_dwEditSelEnd));
    }
    return static_cast<BOOL>(Default());
}

// ---- the field's tool tip ----------------------------------------------------------------

CRect CComboBoxExt::GetFieldArea() const
{
    CRect rc;
    GetClientRect(&rc);
    // With a thumb width of 17 the button takes 19 pixels, so a client width of 200 leaves a field
    // from 0 to 181.
    rc.right -= DropButtonWidth();
    return rc;
}

void CComboBoxExt::HideToolTip()
{
    HideTrackingToolTip(m_hWndToolTip, m_ToolInfo);
    m_bToolTipShown = FALSE;
}

void CComboBoxExt::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    DecideToolTip(point);
}

void CComboBoxExt::DecideToolTip(CPoint point)
{
    if (!m_bEnableToolTip)
        return;

    CRect rc = GetFieldArea();
    // The point is in client coordinates, so this test must come before rc is converted to screen
    // coordinates for placing the tip.
    if (!rc.PtInRect(point) || m_bEdited || GetDroppedState())
    {
        HideToolTip();
        SetTimer(TIMER_HIDETIP, TIMER_HIDETIP_MS, nullptr);
        return;
    }

    int nSel = GetCurSel();
    ClientToScreen(&rc);
    int w = DropButtonWidth();
    CString sText;
    if (!m_bItemToolTip)
        GetWindowText(sText);
    else if (nSel != -1)
        GetItemToolTip(nSel, sText);

    if (!m_bItemToolTip)
    {
        // The field's own text, shown over it where it does not fit.
        if (!m_bToolTipShown && TextWidthInWindowFont(m_hWnd, sText) > rc.Width() - 6)
        {
            rc.top += 3;
            rc.left += 1;
            int y = m_bToolTipAbove ? rc.top - w - 1 : rc.top;
            ShowTrackingToolTip(m_hWndToolTip, m_ToolInfo, sText, rc.left, y);
            m_bToolTipShown = TRUE;
        }
    }
    else if (!m_bToolTipShown && nSel != -1 && GetShowItemToolTip(nSel) && !sText.IsEmpty())
    {
        // The right-hand position is the control's last column: a field ending at 181 plus a
        // button of 19, less 1, gives 199 in a control 200 wide. Above the field, the tip starts w
        // + 1 pixels higher than its top.
        int x = m_bToolTipAtLeft ? rc.left + 1 : rc.right + w - 1;
        int y = m_bToolTipAbove ? rc.top - w - 1 : rc.top + 3;
        ShowTrackingToolTip(m_hWndToolTip, m_ToolInfo, sText, x, y);
        m_bToolTipShown = TRUE;
    }
    // No mouse move arrives once the cursor is outside the window, so a timer has to notice that.
    // Setting it again under the same id restarts it and does not add a second one.
    SetTimer(TIMER_HIDETIP, TIMER_HIDETIP_MS, nullptr);
}

// The items, the selection or what is in front of the field changed while the cursor may rest
// on it: the tip shown no longer belongs there, and the one that does shows at once.
void CComboBoxExt::ToolTipFollowsSelection()
{
    if (!m_bEnableToolTip || m_hWnd == nullptr)
        return;
    // DecideToolTip shows nothing while m_bToolTipShown is set, so the old tip must be cleared
    // first.
    HideToolTip();
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    if (!IsWindowUnderCursor(m_hWnd, ptCursor))
        return;
    // DecideToolTip expects client coordinates, as OnMouseMove gives it.
    ScreenToClient(&ptCursor);
    DecideToolTip(ptCursor);
}

void CComboBoxExt::OnTimer(UINT_PTR nIDEvent)
{
    Default();
    // The area passed on is the one DecideToolTip tests, without the drop button.
    if (StopHideTipTimerOnceLeft(m_hWnd, nIDEvent, GetFieldArea()))
        HideToolTip();
}
