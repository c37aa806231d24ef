/*
 * Gives exceptions an empty default message and a bounded copy for overrides to use, and lets
 * Delete() free only the auto-deleting ones.
 */
#include "framework/core/CException.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    CopyMessage("", lpszError, nMaxError);
    return FALSE;
}

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::CopyMessage(LPCSTR lpszMessage, LPSTR lpszError, UINT nMaxError)
{
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    size_t nLength = std::strlen(lpszMessage);
    // A buffer of 260 keeps at most 259 characters plus the NUL; a size of 0 would wrap around
    // here.
    if (nLength > nMaxError - 1)
        nLength = nMaxError - 1;
    std::memcpy(lpszError, lpszMessage, nLength);
    lpszError[nLength] = '\0';
    return TRUE;
}
