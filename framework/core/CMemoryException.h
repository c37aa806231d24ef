#pragma once

#include "framework/core/CException.h"

// Raised when memory runs out. One shared instance is thrown, since allocating a new
// exception object is exactly what may fail at that moment.
class CMemoryException : public CException
{
    DECLARE_DYNAMIC(CMemoryException)

public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

[[noreturn]] void AfxThrowMemoryException();
