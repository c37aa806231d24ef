/*
 * Makes objects from a class description and tests descent by walking the chain of base
 * descriptions.
 */
#include "framework/core/CRuntimeClass.h"

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    return m_pfnCreateObject();
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Descriptions are compared by address, not by name, and a class counts as derived from
    // itself.
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return true;
    return false;
}
