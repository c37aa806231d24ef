#pragma once

// The open "Data source" dialog as a user meets it: its controls found by their ids and read
// through their own messages, and keys sent to it through the system's input queue
// (SystemInput), so tests that use it take the ctest lock wine_desktop_input.
#include <windows.h>

#include <string>
#include <vector>

class CComboBoxExt;
class CDataSourceDlgSession;

namespace datasourcedlg
{
// The dialog while it is shown, else nullptr.
HWND Dialog();
HWND Item(int nID);
// The list of the data source names.
CComboBoxExt* Combo();
std::vector<std::string> ComboTexts();
bool Lists(const std::string& strName);
int IndexOf(const std::string& strName);
// The selected name, "(none)" when nothing is selected.
std::string Selected();
// The checked button of a group as its id, 0 when none.
int Checked(int nFirst, int nLast);
std::string ItemTip(const std::string& strName);

// Keys go to the dialog, brought to the front first.
void Press(WORD wVk, int nTimes = 1);
void Alt(char chKey);

// A point on the closed list's field, away from its drop button.
POINT FieldPoint();
// Selects a listed source the way a user does with the keyboard: the DS&Name mnemonic puts the
// focus on the list, Home goes to its first item and Down walks to the source.
void ChooseByKeys(const std::string& strName);
// Chooses a source with the keyboard, a recordset type with its mnemonic (0: none), and OK with
// the mouse, as steps of the session.
void Accept(CDataSourceDlgSession& session, const std::string& strName, char chType);
}
