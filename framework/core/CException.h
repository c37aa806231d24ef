#pragma once

#include "framework/core/CObject.h"

#include <windows.h>

// Base of the framework's exceptions. They are thrown as pointers (throw new CXxx) and the
// catcher releases them with Delete(); an exception that is not auto-deleting (a shared
// instance) survives Delete().
class CException : public CObject
{
    DECLARE_DYNAMIC(CException)

public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

    // Copies the message into lpszError, cut to nMaxError characters including the NUL.
    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
    void Delete();

protected:
    static BOOL CopyMessage(LPCSTR lpszMessage, LPSTR lpszError, UINT nMaxError);

private:
    BOOL m_bAutoDelete;
};
