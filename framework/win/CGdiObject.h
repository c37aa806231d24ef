#pragma once

#include "framework/core/CObject.h"
#include "framework/win/CHandleMap.h"

#include <windows.h>

// Owner of one GDI object handle: the handle is deleted with the object unless detached.
class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)

public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    // NULL while no handle is attached. Never called through a NULL pointer.
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    // Refused (FALSE) for a NULL handle, an object that holds one already (DeleteObject or
    // Detach it first) and a handle another object holds.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();

    // The object that holds the handle, or a temporary object for a handle nobody here owns;
    // freed by DeleteTempMap (at idle).
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static void DeleteTempMap();

protected:
    template <class TObject> static TObject* FromHandleAs(HGDIOBJ hObject)
    {
        return ObjectMap().FromHandle<TObject>(hObject);
    }

private:
    using CObjectMap = CHandleMap<HGDIOBJ, CGdiObject, &CGdiObject::m_hObject>;
    // The calling thread's.
    static CObjectMap& ObjectMap();
};
