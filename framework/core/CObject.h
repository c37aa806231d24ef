/*
 * Builds run-time class information from macros: the DECLARE ones add a static CRuntimeClass and a
 * virtual getter to a class, and the matching IMPLEMENT ones define them, linking the record to
 * its base's. IsKindOf() starts from the getter's record, so a base pointer still finds the
 * derived class.
 */
#pragma once

#include "framework/core/CRuntimeClass.h"

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access level public for whatever follows it in the class.
#define DECLARE_DYNAMIC(class_name) \
public: \
    static const CRuntimeClass class##class_name; \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew) \
    const CRuntimeClass class_name::class##class_name = { \
        #class_name, static_cast<int>(sizeof(class_name)), pfnNew, RUNTIME_CLASS(base_class_name)}; \
    const CRuntimeClass* class_name::GetRuntimeClass() const \
    { \
        return RUNTIME_CLASS(class_name); \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

// Needs a constructor callable without arguments; a protected one will do, since CreateObject is a
// member.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject() \
    { \
        return new class_name; \
    } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, class_name::CreateObject)

// Root of the framework's classes: a virtual destructor and run-time class information.
class CObject
{
public:
    static const CRuntimeClass classCObject;

    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* pClass) const;

protected:
    CObject() = default;
};
