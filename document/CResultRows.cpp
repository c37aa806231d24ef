#include "document/CResultRows.h"

#include "framework/core/CMemoryException.h"

#include <algorithm>
#include <cstring>

namespace
{
// Big enough that taking a block costs nothing next to filling it, small enough that the last
// one wastes little.
const size_t BLOCK_SIZE = 1024 * 1024;
// The system hands out address space in steps of this size.
const size_t ALLOCATION_STEP = 64 * 1024;

const char EMPTY_TEXT[] = "";
}

void CResultRows::CBlockFree::operator()(char* pBlock) const
{
    ::VirtualFree(pBlock, 0, MEM_RELEASE);
}

void CResultRows::Clear()
{
    // Neither shrinking allocates when it cannot: emptying never fails.
    m_cells.clear();
    m_cells.shrink_to_fit();
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_pFree = nullptr;
    m_nFree = 0;
    m_nRows = 0;
}

void CResultRows::SetColumnCount(int nColumns)
{
    m_nColumns = nColumns;
}

int CResultRows::GetColumnCount() const
{
    return m_nColumns;
}

int CResultRows::GetRowCount() const
{
    return m_nRows;
}

void CResultRows::SetAddressReserve(ULONGLONG nReserve)
{
    m_budget.Start(nReserve);
}

// The list takes a text up to its first NUL. A NUL inside the text shows as a blank instead, as
// Windows' text controls show one: the text after it is seen, and NUL padding of a fixed-length
// field stays unobtrusive.
void CResultRows::AddCell(LPCSTR lpszText, int nLength)
{
    size_t nSize = static_cast<size_t>(nLength) + 1;
    char* pText = Room(nSize);
    std::memcpy(pText, lpszText, nSize - 1);
    pText[nSize - 1] = '\0';
    if (std::memchr(pText, '\0', nSize - 1) != nullptr)
        std::replace(pText, pText + nSize - 1, '\0', ' ');
    AfxCallMemoryGuarded([&] { m_cells.push_back(pText); });
}

// Room for nSize bytes, in the current block or a new one. A text longer than a block gets a
// block of its own, and the current block goes on being filled. The blocks come from the system
// itself and go back to it at once when the rows are emptied.
char* CResultRows::Room(size_t nSize)
{
    if (nSize <= m_nFree)
    {
        char* pRoom = m_pFree;
        m_pFree += nSize;
        m_nFree -= nSize;
        return pRoom;
    }
    size_t nBlock = nSize > BLOCK_SIZE / 4 ? nSize : BLOCK_SIZE;
    nBlock = (nBlock + ALLOCATION_STEP - 1) / ALLOCATION_STEP * ALLOCATION_STEP;
    if (!m_budget.HasRoomFor(nBlock))
        AfxThrowMemoryException();
    AfxCallMemoryGuarded([&] {
        if (m_blocks.size() == m_blocks.capacity())
            m_blocks.reserve(m_blocks.size() * 2 + 16);
    });
    char* pBlock =
        static_cast<char*>(::VirtualAlloc(nullptr, nBlock, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (pBlock == nullptr)
        AfxThrowMemoryException();
    m_blocks.emplace_back(pBlock);
    m_budget.Take(nBlock);
    // A block of a text of its own is not filled further: its room is the current block's.
    if (nSize > BLOCK_SIZE / 4)
        return pBlock;
    m_pFree = pBlock + nSize;
    m_nFree = nBlock - nSize;
    return pBlock;
}

void CResultRows::EndRow()
{
    ++m_nRows;
}

void CResultRows::DropUnendedRow()
{
    m_cells.resize(static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nColumns));
}

LPCSTR CResultRows::GetText(int nRow, int nColumn) const
{
    if (nRow < 0 || nRow >= m_nRows || nColumn < 0 || nColumn >= m_nColumns)
        return EMPTY_TEXT;
    return m_cells[static_cast<size_t>(nRow) * static_cast<size_t>(m_nColumns) +
                   static_cast<size_t>(nColumn)];
}
