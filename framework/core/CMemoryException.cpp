/*
 * Supplies the fixed out-of-memory text and throws one shared exception.
 */
#include "framework/core/CMemoryException.h"

IMPLEMENT_DYNAMIC(CMemoryException, CException)

BOOL CMemoryException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return CopyMessage("Out of memory.", lpszError, nMaxError);
}

void AfxThrowMemoryException()
{
    // Not auto-deleting, so a catcher's Delete() leaves this static object alone.
    static CMemoryException s_exception(FALSE);
    throw &s_exception;
}
