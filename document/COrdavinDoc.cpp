#include "document/COrdavinDoc.h"

#include "app/resource.h"
#include "database/CDatabaseExt.h"
#include "datasource/CDataSourceDlg.h"
#include "framework/docview/CWinApp.h"

IMPLEMENT_DYNCREATE(COrdavinDoc, CDocument)

namespace
{
const char SETTINGS[] = "Settings";
const int DATABASE_TYPE_SQLSERVER = 1;
}

BEGIN_MESSAGE_MAP(COrdavinDoc, CDocument)
    ON_COMMAND(ID_SETTINGS_DATABASE, OnSettingsDatabase)
END_MESSAGE_MAP()

COrdavinDoc::COrdavinDoc() : m_pDatabase(nullptr), m_nDatabaseType(DATABASE_TYPE_SQLSERVER)
{
    m_pDatabase = new CDatabaseExt;
}

COrdavinDoc::~COrdavinDoc()
{
    CWinApp* pApp = AfxGetApp();
    pApp->WriteProfileInt(SETTINGS, "DatabaseType", m_nDatabaseType);
    pApp->WriteProfileString(SETTINGS, "DSNName", m_strDSNName);
    delete m_pDatabase;
}

void COrdavinDoc::Serialize(CArchive& ar)
{
}

BOOL COrdavinDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    m_nDatabaseType = static_cast<int>(pApp->GetProfileInt(SETTINGS, "DatabaseType", DATABASE_TYPE_SQLSERVER));
    m_strDSNName = pApp->GetProfileString(SETTINGS, "DSNName", nullptr);
    m_pDatabase->SetRecordsetType(static_cast<int>(pApp->GetProfileInt(SETTINGS, "RSType", 0)));
    UpdateConnectString();
    return TRUE;
}

void COrdavinDoc::UpdateConnectString()
{
    m_pDatabase->SetConnectString("DSN=" + m_strDSNName + ";");
}

// The dialog has already closed the connection and stored the new name when it returns IDOK;
// the list is then reloaded from the new source at once.
void COrdavinDoc::OnSettingsDatabase()
{
    CDataSourceDlg dlg(this, nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    UpdateConnectString();
    UpdateAllViews(nullptr, HINT_RELOAD, nullptr);
}
