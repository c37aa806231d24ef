#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"

#include <vector>

// An indexed array of texts that grows on demand.
class CStringArray : public CObject
{
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    void SetSize(INT_PTR nNewSize);

    const CString& GetAt(INT_PTR nIndex) const { return m_items.at(static_cast<size_t>(nIndex)); }
    void SetAt(INT_PTR nIndex, LPCSTR lpsz) { m_items.at(static_cast<size_t>(nIndex)) = lpsz; }
    // Writes at nIndex, first growing the array with empty texts as far as needed.
    void SetAtGrow(INT_PTR nIndex, const CString& str);
    INT_PTR Add(const CString& str);
    void RemoveAll() { m_items.clear(); }

    const CString& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    CString& operator[](INT_PTR nIndex) { return m_items.at(static_cast<size_t>(nIndex)); }

    // For range-for over the texts, from index 0 up.
    std::vector<CString>::const_iterator begin() const { return m_items.begin(); }
    std::vector<CString>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<CString> m_items;
};
