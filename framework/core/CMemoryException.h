#pragma once

#include "framework/core/CException.h"

#include <new>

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

// Runs fn and returns what it returns. A std::bad_alloc from it raises CMemoryException
// instead: the one place where the standard library's report of a memory shortage becomes the
// framework's, so that every operation raises the exception its callers catch.
template <class TFn> auto AfxCallMemoryGuarded(TFn&& fn) -> decltype(fn())
{
    try
    {
        return fn();
    }
    catch (const std::bad_alloc&)
    {
        AfxThrowMemoryException();
    }
}
