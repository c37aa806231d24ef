#include "datasource/CDataSourceDlg.h"

#include "app/resource.h"
#include "database/CDatabaseExt.h"
#include "datasource/CDataSources.h"
#include "datasource/DataSourceName.h"
#include "document/COrdavinDoc.h"
#include "framework/core/CWaitCursor.h"
#include "framework/db/CRecordset.h"
#include "framework/docview/CFrameWnd.h"
#include "framework/docview/CWinApp.h"
#include "framework/win/CDataExchange.h"

namespace
{
const char TEST_SQL[] = "SELECT count(*) FROM information_schema.tables";
}

BEGIN_MESSAGE_MAP(CDataSourceDlg, CDialog)
    ON_BN_CLICKED(IDC_USERDSN, OnUserDSN)
    ON_BN_CLICKED(IDC_SYSTEMDSN, OnSystemDSN)
END_MESSAGE_MAP()

CDataSourceDlg::CDataSourceDlg(COrdavinDoc* pDoc, CWnd* pParent)
    : CDialog(IDD_DATASOURCE, pParent), m_hIcon(nullptr), m_pDoc(pDoc)
{
    m_hIcon = AfxGetApp()->LoadIcon(IDI_DATASOURCE);
}

void CDataSourceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DSNNAME, m_comboDSN);
}

BOOL CDataSourceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    m_comboDSN.m_bAdjustDroppedWidth = TRUE;
    m_comboDSN.m_bEnableToolTip = TRUE;
    m_comboDSN.m_bItemToolTip = TRUE;
    m_comboDSN.m_bToolTipAtLeft = FALSE;
    m_comboDSN.m_ListBox.m_bEnableToolTip = TRUE;
    m_comboDSN.m_ListBox.m_bItemToolTip = TRUE;
    m_comboDSN.m_ListBox.m_bToolTipAtLeft = FALSE;

    CWinApp* pApp = AfxGetApp();
    if (pApp->GetProfileInt(SETTINGS_SECTION, SETTING_DSN_SOURCE, 0) == 1)
    {
        CheckRadioButton(IDC_USERDSN, IDC_SYSTEMDSN, IDC_SYSTEMDSN);
        FillDSNList(TRUE);
    }
    else
    {
        CheckRadioButton(IDC_USERDSN, IDC_SYSTEMDSN, IDC_USERDSN);
        FillDSNList(FALSE);
    }

    switch (static_cast<int>(pApp->GetProfileInt(SETTINGS_SECTION, SETTING_RS_TYPE, 0)))
    {
    case CRecordset::snapshot: CheckRadioButton(IDC_DYNASET, IDC_DYNAMIC, IDC_SNAPSHOT); break;
    case CRecordset::dynamic: CheckRadioButton(IDC_DYNASET, IDC_DYNAMIC, IDC_DYNAMIC); break;
    default: CheckRadioButton(IDC_DYNASET, IDC_DYNAMIC, IDC_DYNASET); break;
    }

    CString strName = m_pDoc->m_strDSNName;
    m_comboDSN.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(FindDSN(strName)));
    UpdateData(FALSE);
    // Checking a radio button gives it a tab stop, so a dialog manager that looks for the first
    // tab stop after this returns would pick a button: the list takes the focus here instead.
    m_comboDSN.SetFocus();
    return FALSE;
}

void CDataSourceDlg::FillDSNList(BOOL bSystem)
{
    m_comboDSN.SendMessage(CB_RESETCONTENT);
    RegValueMap mapSources;
    CDataSources::Enum(bSystem, mapSources);
    for (const auto& entry : mapSources)
    {
        // A name ODBC does not allow would not stay a name in the connection string, and a
        // blank one (the key's unnamed value) would connect to a source of the driver manager's
        // choice.
        if (IsUsableDSNName(entry.first))
            m_comboDSN.AddString(entry.first, entry.second, TRUE);
    }
}

CString CDataSourceDlg::GetSelectedDSN()
{
    UpdateData(TRUE);
    CString strName;
    m_comboDSN.GetLBText(static_cast<int>(m_comboDSN.SendMessage(CB_GETCURSEL)), strName);
    return strName;
}

int CDataSourceDlg::FindDSN(CString& strName)
{
    if (m_comboDSN.SendMessage(CB_GETCOUNT) <= 0)
        return -1;
    for (int nIndex = 0; nIndex < static_cast<int>(m_comboDSN.SendMessage(CB_GETCOUNT)); ++nIndex)
    {
        CString strItem;
        m_comboDSN.GetLBText(nIndex, strItem);
        if (strItem.Compare(strName) == 0)
            return nIndex;
    }
    return -1;
}

CString CDataSourceDlg::GetDriverName(CString& strName)
{
    CString strDriver;
    RegValueMap mapSources;
    CDataSources::Enum(IsSystemChecked(), mapSources);
    RegValueMap::const_iterator it = mapSources.find(strName);
    if (it != mapSources.end())
        strDriver = it->second;
    return strDriver;
}

int CDataSourceDlg::GetDatabaseType(CString strDriver)
{
    strDriver.MakeLower();
    return strDriver.Find("sql server native", 0) >= 0 ? DATABASE_TYPE_SQLSERVER : DATABASE_TYPE_OTHER;
}

BOOL CDataSourceDlg::IsSystemChecked()
{
    return GetCheckedRadioButton(IDC_USERDSN, IDC_SYSTEMDSN) == IDC_SYSTEMDSN;
}

int CDataSourceDlg::GetCheckedRecordsetType()
{
    switch (GetCheckedRadioButton(IDC_DYNASET, IDC_DYNAMIC))
    {
    case IDC_SNAPSHOT: return CRecordset::snapshot;
    case IDC_DYNAMIC: return CRecordset::dynamic;
    default: return CRecordset::dynaset;
    }
}

void CDataSourceDlg::OnUserDSN()
{
    m_comboDSN.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
    FillDSNList(FALSE);
    UpdateData(FALSE);
}

void CDataSourceDlg::OnSystemDSN()
{
    m_comboDSN.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
    FillDSNList(TRUE);
    UpdateData(FALSE);
}

void CDataSourceDlg::OnOK()
{
    UpdateData(TRUE);
    if (!RequireSelection())
        return;

    int bSystem = IsSystemChecked() ? 1 : 0;
    int nType = GetCheckedRecordsetType();
    CString strName = GetSelectedDSN();
    int nDbType = GetDatabaseType(GetDriverName(strName));

    CWaitCursor wait;
    // Refused before the connection is touched, so that Cancel finds it as it was.
    if (nDbType != DATABASE_TYPE_SQLSERVER)
    {
        MessageBox("This version support SQL Server only !", nullptr, MB_ICONERROR);
        return;
    }
    if (!TestSource(strName, nType))
        return;
    KeepChoice(strName, bSystem, nType);
    CDialog::OnOK();
}

BOOL CDataSourceDlg::RequireSelection()
{
    if (static_cast<int>(m_comboDSN.SendMessage(CB_GETCURSEL)) >= 0)
        return TRUE;
    MessageBox("Choose a data source name first!", nullptr, MB_ICONERROR);
    m_comboDSN.SetFocus();
    m_comboDSN.SendMessage(CB_SHOWDROPDOWN, TRUE);
    return FALSE;
}

BOOL CDataSourceDlg::TestSource(const CString& strName, int nType)
{
    CDatabaseExt* pDatabase = m_pDoc->m_pDatabase;
    CString strOldConnect = pDatabase->GetConnectString();
    int nOldType = pDatabase->GetRecordsetType();
    pDatabase->Close();
    pDatabase->SetConnectString(COrdavinDoc::ConnectStringFor(strName));
    pDatabase->SetRecordsetType(nType);

    // A driver may refuse a SELECT through a plain statement; reading it as a recordset is the
    // second chance, and only the outcome of the last try counts. A source that could not be
    // reached gets no second try: it would only wait for the server as long again.
    if (!pDatabase->Execute(TEST_SQL, CDatabase::noOdbcDialog) && pDatabase->IsOpen())
        pDatabase->QueryToStdStrings(TEST_SQL, CRecordset::none);

    if (pDatabase->GetLastErrorText().IsEmpty())
    {
        pDatabase->Close();
        return TRUE;
    }
    // The failed source goes again at once: after Cancel the next load reads the old one.
    pDatabase->Close();
    pDatabase->SetConnectString(strOldConnect);
    pDatabase->SetRecordsetType(nOldType);
    MessageBox(pDatabase->GetLastErrorText(), nullptr, MB_ICONERROR);
    return FALSE;
}

void CDataSourceDlg::KeepChoice(const CString& strName, int bSystem, int nType)
{
    // The name goes with the rest of the choice: a run that ends without closing the document
    // must not leave the new source and type beside the old name.
    CWinApp* pApp = AfxGetApp();
    pApp->WriteProfileInt(SETTINGS_SECTION, SETTING_DSN_SOURCE, bSystem);
    pApp->WriteProfileInt(SETTINGS_SECTION, SETTING_RS_TYPE, nType);
    pApp->WriteProfileString(SETTINGS_SECTION, SETTING_DSN_NAME, strName);
    m_pDoc->m_nDatabaseType = DATABASE_TYPE_SQLSERVER;
    m_pDoc->m_strDSNName = strName;
    m_pDoc->m_nDSNSource = bSystem;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        pFrame->SetMessageText("You have successfully set up the datasource");
}
