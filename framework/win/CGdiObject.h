#pragma once

#include "framework/core/CObject.h"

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

    HGDIOBJ GetSafeHandle() const;
    operator HGDIOBJ() const { return m_hObject; }
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();

    // A temporary object for a handle nobody here owns; freed by DeleteTempMap (at idle).
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static void DeleteTempMap();

protected:
    // Temporaries are kept per handle and per class, so a typed FromHandle gets an object of
    // its own class.
    template <class TObject>
    static TObject* FromHandleAs(HGDIOBJ hObject)
    {
        return static_cast<TObject*>(
            FromHandleOf(hObject, [] { return static_cast<CGdiObject*>(new TObject); }));
    }

private:
    // pfnNew, one function per class, is also the key of the class's temporaries.
    static CGdiObject* FromHandleOf(HGDIOBJ hObject, CGdiObject* (*pfnNew)());
};
