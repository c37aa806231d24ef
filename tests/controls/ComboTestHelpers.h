#pragma once

#include "controls/CComboBoxExt.h"

#include <gtest/gtest.h>

// Checks the store against the control's own list: one visible record per string, each
// string's data slot holding its record, hidden records out of the list.
void ExpectStoreFollowsList(const CComboBoxExt& combo, const char* pszContext);
// The record of the store whose text is lpszText, or NULL.
CComboBoxExt::CItemData* FindRecord(const CComboBoxExt& combo, LPCSTR lpszText);
// The value in the item's data slot, read with CB_GETITEMDATA.
LRESULT SlotOf(const CComboBoxExt& combo, int nIndex);
int IndexOf(const CComboBoxExt& combo, LPCSTR lpszText);
CString EditText(const CComboBoxExt& combo);
