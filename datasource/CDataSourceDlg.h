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

    // The steps of OnOK. FALSE, with the list dropped for a choice, when nothing is selected.
    BOOL RequireSelection();
    // Runs the test query on the document's connection pointed at the source and leaves it
    // closed there; FALSE, with the driver's message shown and the old source and type back,
    // when the query fails.
    BOOL TestSource(const CString& strName, int nType);
    // Stores the choice in the settings and the document, and says so in the status bar.
    void KeepChoice(const CString& strName, int bSystem, int nType);

    CComboBoxExt m_comboDSN;
    HICON m_hIcon;
    COrdavinDoc* m_pDoc;
};
