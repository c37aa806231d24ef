#pragma once

#include "framework/core/CString.h"
#include "framework/db/CDBVariant.h"
#include "framework/docview/CDocument.h"

#include <vector>

class CDatabaseExt;
class CException;
class CListCtrl;
class CRecordset;

// The update hint that makes the view clear its list and load the results again.
#define HINT_RELOAD 1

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

    // "DSN=" + m_strDSNName + ";" becomes the connection's connection string.
    void UpdateConnectString();

    // Runs the fixed query on the connection and fills the list, which the caller has emptied:
    // one column per result column, one row per result row. A failure is left in m_strError
    // (never raised); the rows read before it stay in the list. TRUE when m_strError is empty.
    BOOL LoadResults(CListCtrl* pList);
    // Reads every field of the current row into the holders; FALSE (with m_strError) when a
    // field could not be read.
    BOOL ReadRow(CRecordset* pSet, std::vector<CDBVariant>& values);
    // The text a cell shows for a field value.
    static CString VariantToText(const CDBVariant& varValue);

    CString m_strError;
    CString m_strDSNName;
    CDatabaseExt* m_pDatabase;
    int m_nDatabaseType;

protected:
    void AddRows(CListCtrl* pList, CRecordset* pSet, short nFields);
    // FALSE when the list has no room for the row (the list is out of memory).
    BOOL AddRow(CListCtrl* pList, int nRow, const std::vector<CDBVariant>& values);
    // The exception's message into m_strError through a buffer of 260 characters; deletes it.
    void RecordException(CException* pException);
    void SetOutOfMemory(int nRowsShown);

    // TRUE once the document holds a value of its own for the setting, which it then writes when
    // it goes: read as its type at a new document (or missing), or chosen in the dialog.
    BOOL m_bDatabaseTypeHeld;
    BOOL m_bDSNNameHeld;

    // Settings/Database: runs the data-source dialog and reloads the list after an accepted choice.
    void OnSettingsDatabase();

    DECLARE_MESSAGE_MAP()
};
