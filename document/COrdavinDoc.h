#pragma once

#include "framework/core/CString.h"
#include "framework/docview/CDocument.h"

class CDatabaseExt;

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

    CString m_strError;
    CString m_strDSNName;
    CDatabaseExt* m_pDatabase;
    int m_nDatabaseType;

protected:
    // Settings/Database: runs the data-source dialog and reloads the list after an accepted choice.
    void OnSettingsDatabase();

    DECLARE_MESSAGE_MAP()
};
