#pragma once

#include "document/CAddressSpaceBudget.h"
#include "framework/core/CString.h"

#include <deque>
#include <memory>
#include <vector>

// The texts of a result's rows, for a list that holds none of its own and asks for each text it
// shows. The texts lie one after the other, each ended by a NUL, in large blocks, and one pointer
// per cell finds them: a cell costs its text and four bytes, where a string object per cell would
// cost a heap block each. Rows are built a cell at a time and count only once ended, so a row
// that could not be finished never shows.
class CResultRows
{
public:
    // Frees every text; the columns stay as they were set.
    void Clear();
    void SetColumnCount(int nColumns);
    int GetColumnCount() const;
    int GetRowCount() const;

    // The free address space the store leaves untouched from now on: it raises
    // CMemoryException rather than take a block beyond it.
    void SetAddressReserve(ULONGLONG nReserve);

    // The next cell of the row being built; raises CMemoryException when there is no room.
    void AddCell(LPCSTR lpszText, int nLength);
    // The row being built, every cell added, becomes the last row.
    void EndRow();
    // Forgets the cells of the row being built.
    void DropUnendedRow();

    // The text of a cell; empty for a cell the store does not hold.
    LPCSTR GetText(int nRow, int nColumn) const;

private:
    char* Room(size_t nSize);

    int m_nColumns = 0;
    int m_nRows = 0;
    CAddressSpaceBudget m_budget;
    struct CBlockFree
    {
        void operator()(char* pBlock) const;
    };
    std::vector<std::unique_ptr<char, CBlockFree>> m_blocks;
    char* m_pFree = nullptr;
    size_t m_nFree = 0;
    // Row by row, column by column; a deque grows without moving what it holds.
    std::deque<LPCSTR> m_cells;
};
