#pragma once

#include <windows.h>

#include <cstddef>

// The address space a store that grows block by block may still take, leaving a reserve that
// the program needs to go on once the store has stopped growing.
class CAddressSpaceBudget
{
public:
    // The address space the process has not taken yet.
    static ULONGLONG FreeAddressSpace();

    // Counts from now on, leaving nReserve of the free address space untouched.
    void Start(ULONGLONG nReserve);
    BOOL HasRoomFor(size_t nSize) const;
    void Take(size_t nSize);

private:
    ULONGLONG m_nReserve = 0;
    ULONGLONG m_nFreeAtStart = ~0ull;
    ULONGLONG m_nTaken = 0;
};
