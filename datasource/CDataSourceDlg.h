#pragma once

#include "controls/CComboBoxExt.h"
#include "datasource/DatabaseType.h"
#include "framework/core/CString.h"
#include "framework/win/CDialog.h"

class COrdavinDoc;

// The "Data source" dialog: picks a user or system data source and a recordset type, and keeps
// the choice only once its driver is a SQL Server native client and a test query has run on it.
// It works on the document's own connection, and ends with IDOK only after a successful test.
class CDataSourceDlg : public CDialog
{
public:
    CDataSourceDlg(COrdavinDoc* pDoc, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnUserDSN();
    void OnSystemDSN();

    DECLARE_MESSAGE_MAP()

private:
    void FillDSNList(BOOL bSystem);
    CString GetSelectedDSN();
    int FindDSN(CString& strName);
    CString GetDriverName(CString& strName);
    int GetDatabaseType(CString strDriver);
    BOOL IsSystemChecked();
    int GetCheckedRecordsetType();

    CComboBoxExt m_comboDSN;
    HICON m_hIcon;
    COrdavinDoc* m_pDoc;
};
