/*
 * Sizes and fills the text array; a negative size empties it.
 */
#include "framework/core/CStringArray.h"

void CStringArray::SetSize(INT_PTR nNewSize)
{
    m_items.resize(static_cast<size_t>(nNewSize < 0 ? 0 : nNewSize));
}

void CStringArray::SetAtGrow(INT_PTR nIndex, const CString& str)
{
    if (nIndex >= GetSize())
        SetSize(nIndex + 1);
    // A negative index skips the growth and makes at() throw std::out_of_range.
    m_items.at(static_cast<size_t>(nIndex)) = str;
}

INT_PTR CStringArray::Add(const CString& str)
{
    m_items.push_back(str);
    return GetSize() - 1;
}
