#include "framework/win/CGdiObject.h"

#include <map>
#include <memory>
#include <utility>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

namespace
{
thread_local std::map<std::pair<CGdiObject* (*)(), HGDIOBJ>, std::unique_ptr<CGdiObject>> t_tempObjects;
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    const CGdiObject* volatile pThis = this;
    return pThis != nullptr ? pThis->m_hObject : nullptr;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return FALSE;
    DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    return ::DeleteObject(Detach());
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return FromHandleAs<CGdiObject>(hObject);
}

CGdiObject* CGdiObject::FromHandleOf(HGDIOBJ hObject, CGdiObject* (*pfnNew)())
{
    if (hObject == nullptr)
        return nullptr;
    std::unique_ptr<CGdiObject>& pTemp = t_tempObjects[std::make_pair(pfnNew, hObject)];
    if (!pTemp)
    {
        pTemp.reset(pfnNew());
        pTemp->m_hObject = hObject;
    }
    return pTemp.get();
}

void CGdiObject::DeleteTempMap()
{
    for (auto& entry : t_tempObjects)
        entry.second->Detach();
    t_tempObjects.clear();
}
