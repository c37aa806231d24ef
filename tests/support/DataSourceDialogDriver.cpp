/*
 * Finds the dialog by class and caption anew on each call and reads its controls through window
 * messages. Item rests on Dialog, and the readers on Item; the key functions bring the dialog
 * forward and hand over to testinput. Accept combines both sides: it chooses with keys, waits
 * until Selected reports the name, then clicks OK.
 */
#include "tests/support/DataSourceDialogDriver.h"

#include "app/resource.h"
#include "controls/CComboBoxExt.h"
#include "tests/support/CDataSourceDlgSession.h"
#include "tests/support/SystemInput.h"

namespace datasourcedlg
{
HWND Dialog()
{
    HWND hDlg = ::FindWindowA(MAKEINTATOM(32770), "Data source");
    return hDlg != nullptr && ::IsWindowVisible(hDlg) ? hDlg : nullptr;
}

HWND Item(int nID)
{
    return ::GetDlgItem(Dialog(), nID);
}

CComboBoxExt* Combo()
{
    return dynamic_cast<CComboBoxExt*>(CWnd::FromHandlePermanent(Item(IDC_DSNNAME)));
}

std::vector<std::string> ComboTexts()
{
    std::vector<std::string> texts;
    HWND hCombo = Item(IDC_DSNNAME);
    int nCount = static_cast<int>(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i)
    {
        char sz[512] = {};
        ::SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
        texts.push_back(sz);
    }
    return texts;
}

bool Lists(const std::string& strName)
{
    for (const std::string& str : ComboTexts())
        if (str == strName)
            return true;
    return false;
}

int IndexOf(const std::string& strName)
{
    // The search starts at the top with -1 and ignores case, unlike the exact comparison in Lists.
    return static_cast<int>(::SendMessageA(Item(IDC_DSNNAME), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
        reinterpret_cast<LPARAM>(strName.c_str())));
}

std::string Selected()
{
    HWND hCombo = Item(IDC_DSNNAME);
    int nSel = static_cast<int>(::SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
    if (nSel < 0)
        return "(none)";
    char sz[512] = {};
    ::SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(nSel), reinterpret_cast<LPARAM>(sz));
    return sz;
}

int Checked(int nFirst, int nLast)
{
    for (int nID = nFirst; nID <= nLast; ++nID)
        if (::SendMessageA(Item(nID), BM_GETCHECK, 0, 0) == BST_CHECKED)
            return nID;
    return 0;
}

std::string ItemTip(const std::string& strName)
{
    CString str;
    Combo()->GetItemToolTip(IndexOf(strName), str);
    return str.GetString();
}

void Press(WORD wVk, int nTimes)
{
    ::SetForegroundWindow(Dialog());
    testinput::Press(wVk, nTimes);
}

void Alt(char chKey)
{
    ::SetForegroundWindow(Dialog());
    // The character serves as the virtual key code, which matches for capital letters and digits:
    // 'N' is 0x4E, the code of the N key.
    testinput::Chord(VK_MENU, static_cast<WORD>(chKey));
}

POINT FieldPoint()
{
    RECT rc;
    ::GetWindowRect(Item(IDC_DSNNAME), &rc);
    return {rc.left + 10, (rc.top + rc.bottom) / 2};
}

void ChooseByKeys(const std::string& strName)
{
    Alt('N');
    Press(VK_HOME);
    // An index of 3 gives three Downs from the first item; a name not found gives -1 and so none.
    Press(VK_DOWN, IndexOf(strName));
}

void Accept(CDataSourceDlgSession& session, const std::string& strName, char chType)
{
    session.Do([strName, chType] {
        ChooseByKeys(strName);
        if (chType != 0)
            Alt(chType);
    });
    // Keys sent through the input queue are handled later, so OK has to wait for the selection to
    // arrive.
    session.WaitFor("selection", [strName] { return Selected() == strName; });
    session.Do([] { testinput::Click(Item(IDOK)); });
}
}
