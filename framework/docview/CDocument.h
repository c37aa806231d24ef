#pragma once

#include "framework/core/CPtrList.h"
#include "framework/core/CString.h"
#include "framework/win/CCmdTarget.h"

class CArchive;
class CException;
class CDocTemplate;
class CFrameWnd;
class CView;

// A document: its data (Serialize), its file name and title, its views and its modified flag.
// Commands reach it after its active view and before the frame.
class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // The title becomes the file's name; bAddToMRU puts it into the recent-file list.
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const;
    CFrameWnd* GetFirstFrame() const;
    // Calls OnUpdate of every view but pSender, in order, before it returns.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    virtual void Serialize(CArchive& ar);
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
    virtual void OnCloseDocument();
    // Asks whether to save a modified document; FALSE when the user cancels or the save fails.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void OnChangedViewList();
    // Saves under lpszPathName, or asks for a name first when it is NULL.
    virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bAutoDelete = TRUE;

protected:
    void OnFileSave();
    void OnFileSaveAs();
    void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving);

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    CPtrList m_viewList;

    DECLARE_MESSAGE_MAP()

private:
    void UpdateFrameCounts();
    BOOL m_bClosing = FALSE;
};
