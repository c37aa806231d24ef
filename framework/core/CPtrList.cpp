/*
 * Keeps a doubly linked list whose nodes are carved from blocks and recycled. An add takes a node
 * from the free chain, making a new block only when the chain is empty, and a removal puts the
 * node back there; the blocks are released by the destructor alone. A POSITION is a node's address
 * in another type, and NodeOf turns it back, throwing on NULL.
 */
#include "framework/core/CPtrList.h"

#include <stdexcept>

// A size of zero or less becomes 10, since an empty block would leave NewNode without a node to
// hand out.
CPtrList::CPtrList(INT_PTR nBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
{
}

CPtrList::~CPtrList()
{
    for (CNode* pBlock : m_blocks)
        delete[] pBlock;
}

CPtrList::CNode* CPtrList::NodeOf(POSITION position)
{
    if (position == nullptr)
        throw std::invalid_argument("CPtrList: NULL position");
    return reinterpret_cast<CNode*>(position);
}

CPtrList::CNode* CPtrList::NewNode(CNode* pPrev, CNode* pNext)
{
    if (m_pNodeFree == nullptr)
    {
        CNode* pBlock = new CNode[static_cast<size_t>(m_nBlockSize)];
        m_blocks.push_back(pBlock);
        // Filled from the last node down so that the chain hands the block out from index 0 up.
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i)
        {
            pBlock[i].pNext = m_pNodeFree;
            m_pNodeFree = &pBlock[i];
        }
    }
    CNode* pNode = m_pNodeFree;
    m_pNodeFree = pNode->pNext;
    // Only the new node's own links are set; AddHead and AddTail must still join the neighbour and
    // the list ends to it.
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    pNode->data = nullptr;
    ++m_nCount;
    return pNode;
}

void CPtrList::FreeNode(CNode* pNode)
{
    pNode->pNext = m_pNodeFree;
    m_pNodeFree = pNode;
    --m_nCount;
}

POSITION CPtrList::AddHead(void* newElement)
{
    CNode* pNode = NewNode(nullptr, m_pNodeHead);
    pNode->data = newElement;
    if (m_pNodeHead != nullptr)
        m_pNodeHead->pPrev = pNode;
    else
        m_pNodeTail = pNode;
    m_pNodeHead = pNode;
    return reinterpret_cast<POSITION>(pNode);
}

POSITION CPtrList::AddTail(void* newElement)
{
    CNode* pNode = NewNode(m_pNodeTail, nullptr);
    pNode->data = newElement;
    if (m_pNodeTail != nullptr)
        m_pNodeTail->pNext = pNode;
    else
        m_pNodeHead = pNode;
    m_pNodeTail = pNode;
    return reinterpret_cast<POSITION>(pNode);
}

// Removing the sole node takes the first branch of both tests and leaves head and tail NULL. The
// position must be that of a node still in this list.
void CPtrList::RemoveAt(POSITION position)
{
    CNode* pNode = NodeOf(position);
    if (pNode == m_pNodeHead)
        m_pNodeHead = pNode->pNext;
    else
        pNode->pPrev->pNext = pNode->pNext;
    if (pNode == m_pNodeTail)
        m_pNodeTail = pNode->pPrev;
    else
        pNode->pNext->pPrev = pNode->pPrev;
    // Comes last because it overwrites pNext with the link of the free chain.
    FreeNode(pNode);
}

void CPtrList::RemoveAll()
{
    while (m_pNodeHead != nullptr)
        RemoveAt(GetHeadPosition());
}

// Moves rPosition on before returning, so the caller may remove the node just visited and go on;
// after the last node it is NULL.
void*& CPtrList::GetNext(POSITION& rPosition)
{
    CNode* pNode = NodeOf(rPosition);
    rPosition = reinterpret_cast<POSITION>(pNode->pNext);
    return pNode->data;
}

void* CPtrList::GetNext(POSITION& rPosition) const
{
    CNode* pNode = NodeOf(rPosition);
    rPosition = reinterpret_cast<POSITION>(pNode->pNext);
    return pNode->data;
}

void*& CPtrList::GetAt(POSITION position)
{
    return NodeOf(position)->data;
}

void* CPtrList::GetAt(POSITION position) const
{
    return NodeOf(position)->data;
}

void* CPtrList::GetHead() const
{
    return NodeOf(GetHeadPosition())->data;
}

void* CPtrList::GetTail() const
{
    return NodeOf(GetTailPosition())->data;
}

// The search begins behind startAfter, so passing back each result visits duplicates: in A, B, A
// the calls for A give the first node, the third, then NULL.
POSITION CPtrList::Find(void* searchValue, POSITION startAfter) const
{
    CNode* pNode = startAfter == nullptr ? m_pNodeHead : NodeOf(startAfter)->pNext;
    for (; pNode != nullptr; pNode = pNode->pNext)
        if (pNode->data == searchValue)
            return reinterpret_cast<POSITION>(pNode);
    return nullptr;
}
