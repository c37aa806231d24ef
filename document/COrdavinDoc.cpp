#include "document/COrdavinDoc.h"

#include "app/resource.h"
#include "database/CDatabaseExt.h"
#include "document/CellText.h"
#include "datasource/CDataSourceDlg.h"
#include "datasource/DataSourceName.h"
#include "framework/core/CMemoryException.h"
#include "framework/db/CRecordset.h"
#include "framework/docview/CWinApp.h"
#include "framework/win/CListCtrl.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(COrdavinDoc, CDocument)

namespace
{
// What the list, the window and the message about the cut-off load need to go on working when
// the load stops: without it the platform's own allocations fail first.
const ULONGLONG ADDRESS_RESERVE = 256ull * 1024 * 1024;
// A load answers what other threads send it after this many rows: the end of the session and
// other programs' questions wait some milliseconds, not the whole load.
const int ROWS_BETWEEN_ANSWERS = 256;

// Set for as long as the object lives, however the scope ends.
class CFlagSet
{
public:
    explicit CFlagSet(BOOL& bFlag) : m_bFlag(bFlag) { m_bFlag = TRUE; }
    ~CFlagSet() { m_bFlag = FALSE; }
    CFlagSet(const CFlagSet&) = delete;
    CFlagSet& operator=(const CFlagSet&) = delete;

private:
    BOOL& m_bFlag;
};

// The status bar's text for a name that is no data source name. A name too long is quoted by
// its beginning: all of it could fill the status bar many times over.
CString InvalidNameMessage(const CString& strName)
{
    CString strMessage;
    if (HasInvalidDSNChars(strName))
    {
        strMessage.Format("\"%s\" is not a valid data source name: it may not contain any of %s",
            strName.GetString(), DSN_INVALID_CHARS);
        return strMessage;
    }
    std::wstring strWide = strName.GetWide();
    CString strStart(strWide.data(), std::min(static_cast<int>(strWide.size()), DSN_MAX_LENGTH));
    strMessage.Format("\"%s...\" is not a valid data source name: it may not be longer than %d characters",
        strStart.GetString(), DSN_MAX_LENGTH);
    return strMessage;
}

// Column 1 is narrow, every other column wide.
int ColumnWidth(int nColumn)
{
    return nColumn == 1 ? 100 : 240;
}

}

BEGIN_MESSAGE_MAP(COrdavinDoc, CDocument)
    ON_COMMAND(ID_SETTINGS_DATABASE, OnSettingsDatabase)
END_MESSAGE_MAP()

COrdavinDoc::COrdavinDoc()
    : m_nDSNSource(0), m_pDatabase(nullptr), m_nDatabaseType(DATABASE_TYPE_SQLSERVER),
      m_nAddressReserve(ADDRESS_RESERVE), m_bLoading(FALSE), m_bStopLoading(FALSE), m_bChoiceAccepted(FALSE),
      m_nDatabaseTypeRead(DATABASE_TYPE_SQLSERVER)
{
    m_pDatabase = new CDatabaseExt;
}

COrdavinDoc::~COrdavinDoc()
{
    SaveSettings();
    delete m_pDatabase;
}

// The settings are written before the frames go: a big list takes long to leave, and whatever
// ends the program meanwhile (a log-off) must not lose the choice.
void COrdavinDoc::OnCloseDocument()
{
    SaveSettings();
    if (m_bLoading)
    {
        CloseAfterLoad();
        return;
    }
    CDocument::OnCloseDocument();
}

BOOL COrdavinDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    if (!m_bLoading)
        return CDocument::CanCloseFrame(pFrame);
    CloseAfterLoad();
    return FALSE;
}

// The close comes back as a message of its own, which waits in the queue until the load is over.
void COrdavinDoc::CloseAfterLoad()
{
    StopLoading();
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr)
        pMainWnd->PostMessage(WM_CLOSE, 0, 0);
}

void COrdavinDoc::SaveSettings()
{
    // Another window of the program shares the settings and may have stored a choice of its own
    // since this one read them: a value this run did not change would undo it. A missing value
    // gets the document's, which is the default where nothing was read. An entry that is there
    // in a form that cannot be read (the default was taken in its place) is kept.
    CWinApp* pApp = AfxGetApp();
    if (m_bChoiceAccepted || m_nDatabaseType != m_nDatabaseTypeRead ||
        !pApp->HasProfileEntry(SETTINGS_SECTION, SETTING_DATABASE_TYPE))
        pApp->WriteProfileInt(SETTINGS_SECTION, SETTING_DATABASE_TYPE, m_nDatabaseType);
    if (m_bChoiceAccepted || m_strDSNName != m_strDSNNameRead ||
        !pApp->HasProfileEntry(SETTINGS_SECTION, SETTING_DSN_NAME))
        pApp->WriteProfileString(SETTINGS_SECTION, SETTING_DSN_NAME, m_strDSNName);
    // Another window may have accepted a choice of its own since, from the other list.
    if (m_bChoiceAccepted)
        pApp->WriteProfileInt(SETTINGS_SECTION, SETTING_DSN_SOURCE, m_nDSNSource);
    m_bChoiceAccepted = FALSE;
    m_nDatabaseTypeRead = m_nDatabaseType;
    m_strDSNNameRead = m_strDSNName;
}

void COrdavinDoc::Serialize(CArchive& ar)
{
}

BOOL COrdavinDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    m_nDatabaseType = static_cast<int>(
        pApp->GetProfileInt(SETTINGS_SECTION, SETTING_DATABASE_TYPE, DATABASE_TYPE_SQLSERVER));
    m_strDSNName = pApp->GetProfileString(SETTINGS_SECTION, SETTING_DSN_NAME, nullptr);
    // What is stored now is what the document holds: a choice accepted before is given up.
    m_bChoiceAccepted = FALSE;
    m_nDatabaseTypeRead = m_nDatabaseType;
    m_strDSNNameRead = m_strDSNName;
    m_pDatabase->SetRecordsetType(
        static_cast<int>(pApp->GetProfileInt(SETTINGS_SECTION, SETTING_RS_TYPE, 0)));
    UpdateConnectString();
    return TRUE;
}

void COrdavinDoc::UpdateConnectString()
{
    // A name that is no valid name, or none, goes into no connection string; the load says why.
    m_pDatabase->SetConnectString(IsUsableDSNName(m_strDSNName) ? ConnectStringFor(m_strDSNName) : CString());
}

CString COrdavinDoc::ConnectStringFor(const CString& strDSNName)
{
    return "DSN=" + strDSNName + ";";
}

// The dialog has already closed the connection and stored the new name when it returns IDOK;
// the list is then reloaded from the new source at once.
void COrdavinDoc::OnSettingsDatabase()
{
    CDataSourceDlg dlg(this, nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    m_bChoiceAccepted = TRUE;
    UpdateConnectString();
    UpdateAllViews(nullptr, HINT_RELOAD, nullptr);
}

BOOL COrdavinDoc::LoadResults(CListCtrl* pList)
{
    m_strError.Empty();
    if (pList == nullptr || pList->GetSafeHwnd() == nullptr)
    {
        m_strError = "View pointer is null";
        return FALSE;
    }
    // The list asks for the texts of the rows it counts: it may count none of those that go.
    if (pList->GetItemCount() != 0)
        pList->DeleteAllItems();
    m_rows.Clear();
    m_rows.SetColumnCount(0);
    m_bStopLoading = FALSE;
    int nRows = 0;
    {
        CFlagSet loading(m_bLoading);
        nRows = FillList(pList);
    }
    pList->SetItemCount(nRows);
    return m_strError.IsEmpty();
}

const CResultRows& COrdavinDoc::GetRows() const
{
    return m_rows;
}

BOOL COrdavinDoc::IsLoading() const
{
    return m_bLoading;
}

void COrdavinDoc::StopLoading()
{
    m_bStopLoading = m_bLoading;
}

// The list counts no row until the load is over, so another program that asks it meanwhile
// sees an empty list, never a row half read. Posted messages, the user's input among them, wait.
BOOL COrdavinDoc::AnswerSentMessages()
{
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    return !m_bStopLoading;
}

int COrdavinDoc::FillList(CListCtrl* pList)
{
    if (!IsValidDSNName(m_strDSNName))
    {
        m_strError = InvalidNameMessage(m_strDSNName);
        return 0;
    }
    // Its failure (no such database, as on SQLite) only leaves the query in the current
    // database; the query reports its own failure. A connection that was open and is found
    // dead by it (the server restarted) is opened anew once, so the load goes on at once.
    BOOL bWasOpen = m_pDatabase->IsOpen();
    if (!m_pDatabase->Execute("USE tamsel;", CDatabase::noOdbcDialog) && bWasOpen && !m_pDatabase->IsOpen())
        m_pDatabase->Execute("USE tamsel;", CDatabase::noOdbcDialog);
    std::unique_ptr<CRecordset> pSet(new CRecordset(m_pDatabase));
    if (!m_pDatabase->OpenRecordset(pSet.get(), "select * from t_event", CRecordset::none))
    {
        m_strError = m_pDatabase->GetLastErrorText();
        return 0;
    }
    short nFields = pSet->GetODBCFieldCount();
    for (int nColumn = 0; nColumn < nFields; ++nColumn)
    {
        CString strHeading;
        strHeading.Format("Column %d", nColumn);
        pList->InsertColumn(nColumn, strHeading, LVCFMT_LEFT, ColumnWidth(nColumn), -1);
    }
    // A result without columns has no label for a row: it shows as an empty list.
    if (nFields == 0)
        return 0;
    m_rows.SetColumnCount(nFields);
    return AddRows(pSet.get(), nFields);
}

int COrdavinDoc::AddRows(CRecordset* pSet, short nFields)
{
    m_rows.SetAddressReserve(m_nAddressReserve);
    try
    {
        AfxCallMemoryGuarded([&] {
            std::vector<CDBVariant> values(static_cast<size_t>(nFields));
            CDateTexts dates;
            for (int nRead = 1; !pSet->IsEOF(); ++nRead)
            {
                if (!ReadRow(pSet, values))
                    return;
                AddRow(values, dates);
                if (nRead % ROWS_BETWEEN_ANSWERS == 0 && !AnswerSentMessages())
                    return;
                // A failure here (a connection lost in the middle of the result) keeps the
                // rows read so far, like a field that cannot be read.
                pSet->MoveNext();
            }
        });
    }
    catch (CMemoryException* pException)
    {
        pException->Delete();
        m_rows.DropUnendedRow();
        SetOutOfMemory(m_rows.GetRowCount());
    }
    catch (CException* pException)
    {
        m_rows.DropUnendedRow();
        RecordException(pException);
    }
    return m_rows.GetRowCount();
}

// Strings, the bulk of most results, go to the store from the holder itself, without a copy;
// dates from the text their set keeps, without one taken for each value.
void COrdavinDoc::AddRow(const std::vector<CDBVariant>& values, CDateTexts& dates)
{
    CString strText;
    for (const CDBVariant& value : values)
    {
        if (value.m_dwType == DBVT_STRING || value.m_dwType == DBVT_ASTRING)
        {
            m_rows.AddCell(value.m_pstring->GetString(), value.m_pstring->GetLength());
            continue;
        }
        if (value.m_dwType == DBVT_DATE)
        {
            const CString& strDate = dates.Text(*value.m_pdate);
            m_rows.AddCell(strDate.GetString(), strDate.GetLength());
            continue;
        }
        strText = VariantToText(value, dates);
        m_rows.AddCell(strText.GetString(), strText.GetLength());
    }
    m_rows.EndRow();
}

BOOL COrdavinDoc::ReadRow(CRecordset* pSet, std::vector<CDBVariant>& values)
{
    m_strError.Empty();
    for (size_t i = 0; i < values.size(); ++i)
    {
        try
        {
            pSet->GetFieldValue(static_cast<short>(i), values[i], DEFAULT_FIELD_TYPE);
        }
        catch (CException* pException)
        {
            // The later holders keep the previous row's values; the row is not added.
            RecordException(pException);
            break;
        }
    }
    return m_strError.IsEmpty();
}

void COrdavinDoc::RecordException(CException* pException)
{
    CDatabaseEx::RecordMessage(pException, m_strError);
    // A failure must show as one, even when the exception had nothing to say.
    if (m_strError.IsEmpty())
        m_strError = "The results could not be read";
}

void COrdavinDoc::SetOutOfMemory(int nRowsShown)
{
    m_strError.Format("Out of memory: only the first %d rows of the result are shown", nRowsShown);
}
