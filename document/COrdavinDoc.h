#pragma once

#include "document/CDateTexts.h"
#include "document/CResultRows.h"
#include "framework/core/CString.h"
#include "framework/db/CDBVariant.h"
#include "framework/docview/CDocument.h"

#include <vector>

class CDatabaseExt;
class CException;
class CListCtrl;
class CRecordset;

// The update hint that makes the view load the results again into its list.
#define HINT_RELOAD 1

// The section of the application's profile that holds every setting of the program's own.
inline constexpr char SETTINGS_SECTION[] = "Settings";
// The values of the section: the data source's name, whether it is a system one (1) or the
// user's (0), the recordset type and the kind of database.
inline constexpr char SETTING_DSN_NAME[] = "DSNName";
inline constexpr char SETTING_DSN_SOURCE[] = "DSNSource";
inline constexpr char SETTING_RS_TYPE[] = "RSType";
inline constexpr char SETTING_DATABASE_TYPE[] = "DatabaseType";

// The application's one document. It holds no file content but the connection state: the
// connection, the chosen data source and database kind, and the last load's failure text.
class COrdavinDoc : public CDocument
{
    DECLARE_DYNCREATE(COrdavinDoc)

public:
    COrdavinDoc();
    ~COrdavinDoc() override;

    // Nothing to store or load: a save writes an empty file, an open reads nothing.
    void Serialize(CArchive& ar) override;
    // Reads the settings and points the connection at the stored data source; does not connect.
    BOOL OnNewDocument() override;
    // Writes the settings back, then closes as every document does; during a load, see CanCloseFrame.
    void OnCloseDocument() override;
    // During a load the frames cannot go from under it: the load stops, keeping the rows read,
    // and the window closes once it has returned.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;

    // ConnectStringFor(m_strDSNName) becomes the connection's connection string.
    void UpdateConnectString();
    // The connection string of a data source: "DSN=" + name + ";".
    static CString ConnectStringFor(const CString& strDSNName);

    // Runs the fixed query on the connection and fills the list, whose columns the caller has
    // removed: one column per result column, and the result's rows read into the row store, the
    // list given their count. The list holds no rows of its own and asks the view for the texts
    // it shows. A failure is left in m_strError (never raised); the rows read before it stay,
    // and no other. TRUE when m_strError is empty.
    BOOL LoadResults(CListCtrl* pList);
    // The texts of the rows of the last load.
    const CResultRows& GetRows() const;
    // TRUE while LoadResults runs. Between its rows it answers what other threads and programs
    // send, so whatever they ask for that would start a load or close the document must wait.
    BOOL IsLoading() const;
    // The running load stops reading at its next pause; the rows read so far stay.
    void StopLoading();
    // Writes back the name and the database type this run changed or chose, and those the
    // profile lacks.
    void SaveSettings();
    // Reads every field of the current row into the holders; FALSE (with m_strError) when a
    // field could not be read.
    BOOL ReadRow(CRecordset* pSet, std::vector<CDBVariant>& values);

    CString m_strError;
    CString m_strDSNName;
    // The list (1 for the system's, 0 for the user's) the name of a choice accepted in the dialog
    // came from: written back beside the name, so the two always belong to one choice.
    int m_nDSNSource;
    CDatabaseExt* m_pDatabase;
    int m_nDatabaseType;
    // The free address space a load leaves untouched: it stops as out of memory before that.
    ULONGLONG m_nAddressReserve;

protected:
    // These return the number of rows read into the store.
    int FillList(CListCtrl* pList);
    int AddRows(CRecordset* pSet, short nFields);
    // The row's texts into the store; raises CMemoryException when it has no room for them.
    void AddRow(const std::vector<CDBVariant>& values, CDateTexts& dates);
    // The exception's message into m_strError through a buffer of 260 characters; deletes it.
    void RecordException(CException* pException);
    void SetOutOfMemory(int nRowsShown);
    // Answers the messages sent to the thread, not those posted; FALSE when the load is to stop.
    BOOL AnswerSentMessages();
    void CloseAfterLoad();

    CResultRows m_rows;
    BOOL m_bLoading;
    BOOL m_bStopLoading;

    // TRUE from a choice accepted in the data-source dialog until it is written back, or until
    // a new document reads the settings again.
    BOOL m_bChoiceAccepted;
    // The values as the settings gave them to the document, or as it last wrote them.
    int m_nDatabaseTypeRead;
    CString m_strDSNNameRead;

    // Settings/Database: runs the data-source dialog and reloads the list after an accepted choice.
    void OnSettingsDatabase();

    DECLARE_MESSAGE_MAP()
};
