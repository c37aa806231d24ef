/*
 * Turns a failed file operation into a message of the form "name: text", taking the text from the
 * system's table of error messages.
 */
#include "framework/docview/CFileException.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(LPCSTR lpszFileName, DWORD dwError)
    : m_strFileName(lpszFileName), m_lOsError(dwError)
{
}

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    char szSystem[512] = {};
    ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, m_lOsError, 0,
        szSystem, sizeof(szSystem), nullptr);
    CString strMessage(szSystem);
    // System messages end in a line break, which is stripped so that the text fits on one line. A
    // code without a message leaves the buffer empty and gives, for example, "Error 1234".
    while (!strMessage.IsEmpty() && (strMessage.Right(1) == "\n" || strMessage.Right(1) == "\r"))
        strMessage = strMessage.Left(strMessage.GetLength() - 1);
    if (strMessage.IsEmpty())
        strMessage.Format("Error %lu", static_cast<unsigned long>(m_lOsError));
    return CopyMessage(m_strFileName + ": " + strMessage, lpszError, nMaxError);
}
