#include "document/CAddressSpaceBudget.h"

#include <winternl.h>

// Wine's own figure (GlobalMemoryStatusEx) is the total less the working set, which misses a
// few hundred megabytes of mapped and reserved space; the process's virtual size counts them.
// On Windows the two agree.
ULONGLONG CAddressSpaceBudget::FreeAddressSpace()
{
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    if (!::GlobalMemoryStatusEx(&status))
        return ~0ull;
    ULONGLONG nFree = status.ullAvailVirtual;
    VM_COUNTERS counters = {};
    if (::NtQueryInformationProcess(
            ::GetCurrentProcess(), ProcessVmCounters, &counters, sizeof(counters), nullptr) == 0 &&
        counters.VirtualSize < status.ullTotalVirtual &&
        status.ullTotalVirtual - counters.VirtualSize < nFree)
        nFree = status.ullTotalVirtual - counters.VirtualSize;
    return nFree;
}

void CAddressSpaceBudget::Start(ULONGLONG nReserve)
{
    m_nReserve = nReserve;
    m_nFreeAtStart = FreeAddressSpace();
    m_nTaken = 0;
}

// Under Wine neither figure of FreeAddressSpace moves while blocks come from the room Wine has
// reserved, so what was taken since the start counts on its own as well.
BOOL CAddressSpaceBudget::HasRoomFor(size_t nSize) const
{
    ULONGLONG nFree = FreeAddressSpace();
    ULONGLONG nLeft = m_nFreeAtStart > m_nTaken ? m_nFreeAtStart - m_nTaken : 0;
    if (nLeft < nFree)
        nFree = nLeft;
    return nFree >= m_nReserve + nSize;
}

void CAddressSpaceBudget::Take(size_t nSize)
{
    m_nTaken += nSize;
}
