#pragma once

#include "framework/core/CException.h"
#include "framework/core/CString.h"

// A file operation that failed: the file's name and the system's error code and text.
class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)

public:
    CFileException(LPCSTR lpszFileName, DWORD dwError);

    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    CString m_strFileName;
    DWORD m_lOsError;
};
