#pragma once

#include "framework/win/CWnd.h"

// A dialog from a dialog template resource of the program. DoModal runs the framework's own
// modal loop, so PreTranslateMessage reaches the dialog's controls as in the main loop.
class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // IDOK, IDCANCEL or the value given to EndDialog; -1 when the dialog could not be made
    // or the loop ended by WM_QUIT (which is posted again for the outer loop).
    virtual INT_PTR DoModal();
    // A modeless dialog.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    // TRUE puts the focus on the first tab stop. The base exchanges the data (UpdateData(FALSE)).
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL CreateFromTemplate(HWND hWndOwner);
    HWND FindOwner() const;
    void RunModalLoop();

    BOOL m_bInModalLoop = FALSE;
    BOOL m_bModalContinue = FALSE;
    int m_nModalResult = -1;
};
