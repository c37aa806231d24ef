#include "framework/win/CDialog.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

// Every message reaches the object through the window procedure; the dialog manager's own
// callback has nothing left to do.
INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FALSE;
}

BOOL CDialog::CreateFromTemplate(HWND hWndOwner)
{
    HINSTANCE hInstance = ::GetModuleHandleA(nullptr);
    HRSRC hResource = ::FindResourceA(hInstance, MAKEINTRESOURCEA(m_nIDTemplate), MAKEINTRESOURCEA(5));
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
    auto pTemplate = static_cast<LPCDLGTEMPLATEA>(hTemplate != nullptr ? ::LockResource(hTemplate) : nullptr);
    if (pTemplate == nullptr || !HookWindowCreate())
        return FALSE;
    HWND hWnd = ::CreateDialogIndirectParamA(hInstance, pTemplate, hWndOwner, DialogProc, 0);
    UnhookWindowCreate();
    return hWnd != nullptr && hWnd == m_hWnd;
}

HWND CDialog::FindOwner() const
{
    HWND hWndOwner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
    return hWndOwner != nullptr ? ::GetAncestor(hWndOwner, GA_ROOT) : nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr);
}

INT_PTR CDialog::DoModal()
{
    HWND hWndOwner = FindOwner();
    m_nModalResult = -1;
    m_bInModalLoop = TRUE;
    m_bModalContinue = TRUE;
    if (!CreateFromTemplate(hWndOwner))
    {
        m_bInModalLoop = FALSE;
        if (m_hWnd != nullptr)
            DestroyWindow();
        return -1;
    }
    BOOL bEnableOwner = FALSE;
    if (hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner))
    {
        ::EnableWindow(hWndOwner, FALSE);
        bEnableOwner = TRUE;
    }
    RunModalLoop();
    m_bInModalLoop = FALSE;
    // The owner is enabled again before the dialog goes, so the activation returns to it.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    if (m_hWnd != nullptr)
    {
        if (hWndOwner != nullptr && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(hWndOwner);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        DestroyWindow();
    }
    return m_nModalResult;
}

void CDialog::RunModalLoop()
{
    if (m_bModalContinue && !IsWindowVisible())
        ShowWindow(SW_SHOWNORMAL);
    MSG msg;
    while (m_bModalContinue && m_hWnd != nullptr)
    {
        BOOL bResult = ::GetMessageA(&msg, nullptr, 0, 0);
        if (bResult == -1)
            break;
        if (bResult == 0)
        {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_nModalResult = -1;
            break;
        }
        if (!WalkPreTranslateTree(m_hWnd, &msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (m_bInModalLoop)
    {
        if (m_bModalContinue)
        {
            m_bModalContinue = FALSE;
            PostMessage(WM_NULL);  // wakes the loop if it is waiting
        }
        return;
    }
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM wParam, LPARAM lParam)
{
    Default();
    try
    {
        CRect rcBefore;
        GetWindowRect(&rcBefore);
        BOOL bResult = OnInitDialog();
        // A dialog opens centred on its owner, unless its own set-up has placed it.
        CRect rcAfter;
        GetWindowRect(&rcAfter);
        if (!(GetStyle() & WS_CHILD) && rcAfter == rcBefore)
            CenterWindow();
        return bResult;
    }
    catch (...)
    {
        // A dialog whose set-up failed half way is not left to the user.
        EndDialog(IDCANCEL);
        throw;
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard input in the dialog goes to the dialog manager: Tab, arrows, Enter, Esc and
    // mnemonics. It translates and dispatches what it does not use itself.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || m_hWnd == nullptr)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
