/*
 * Passes handle ownership through the calling thread's map, so an object has to be detached or
 * destroyed on the thread that attached it.
 */
#include "framework/win/CGdiObject.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject::CObjectMap& CGdiObject::ObjectMap()
{
    return CObjectMap::ForThisThread();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    return ObjectMap().Attach(this, hObject);
}

HGDIOBJ CGdiObject::Detach()
{
    return ObjectMap().Detach(this);
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detached first, so no map entry is left when the system reuses the value.
    return ::DeleteObject(Detach());
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return FromHandleAs<CGdiObject>(hObject);
}

void CGdiObject::DeleteTempMap()
{
    ObjectMap().DeleteTemp();
}
