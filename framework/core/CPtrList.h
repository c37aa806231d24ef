#pragma once

#include "framework/core/CObject.h"

#include <windows.h>

#include <vector>

// An opaque place in a list; NULL means none.
struct __POSITION
{
};
typedef __POSITION* POSITION;

// A doubly linked list of untyped pointers. Nodes come from blocks of nBlockSize nodes and are
// recycled through a free chain; the pointers themselves are never freed by the list.
class CPtrList : public CObject
{
public:
    explicit CPtrList(INT_PTR nBlockSize = 10);
    ~CPtrList() override;
    CPtrList(const CPtrList&) = delete;
    CPtrList& operator=(const CPtrList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    POSITION AddHead(void* newElement);
    POSITION AddTail(void* newElement);
    void RemoveAt(POSITION position);
    void RemoveAll();

    POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pNodeHead); }
    POSITION GetTailPosition() const { return reinterpret_cast<POSITION>(m_pNodeTail); }
    void*& GetNext(POSITION& rPosition);
    void* GetNext(POSITION& rPosition) const;
    void*& GetAt(POSITION position);
    void* GetAt(POSITION position) const;
    void* GetHead() const;
    void* GetTail() const;

    // The first node after startAfter (or from the head) that holds searchValue, or NULL.
    POSITION Find(void* searchValue, POSITION startAfter = nullptr) const;

private:
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        void* data;
    };

    CNode* NewNode(CNode* pPrev, CNode* pNext);
    void FreeNode(CNode* pNode);
    static CNode* NodeOf(POSITION position);

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    CNode* m_pNodeFree = nullptr;
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
    std::vector<CNode*> m_blocks;
};
