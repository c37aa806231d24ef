#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

// The wrapper objects of one kind of handle (windows, device contexts, GDI objects) on one
// thread, in two kinds of entry that differ in who owns what:
// - a permanent object is owned by whoever made it, and owns its handle; it is entered by its
//   Attach and stays until its Detach. The map only points at it.
// - a temporary object stands for a handle nobody here owns. The map makes it on the first
//   FromHandle and owns it; the object never owns the handle: DeleteTemp (at idle) takes the
//   handle out of it before deleting it.
// Temporaries are kept per class, so FromHandle as a wrapper class gets an object of that class.
// THandle TObject::*pmHandle is the member the object keeps its handle in.
template <class THandle, class TObject, THandle TObject::*pmHandle> class CHandleMap
{
public:
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    // The calling thread's map, made on its first use. It is never freed: an object whose
    // destructor runs after the thread's own variables are gone (a static one) still detaches
    // from a live map.
    static CHandleMap& ForThisThread()
    {
        thread_local CHandleMap* s_pMap = new CHandleMap;
        return *s_pMap;
    }

    TObject* LookupPermanent(THandle hHandle) const
    {
        auto it = m_permanent.find(hHandle);
        return it != m_permanent.end() ? it->second : nullptr;
    }

    // The one rule of every Attach: a NULL handle, an object that holds a handle already and a
    // handle that has its permanent object already are refused, and nothing changes.
    BOOL Attach(TObject* pObject, THandle hHandle)
    {
        if (hHandle == nullptr || pObject->*pmHandle != nullptr || LookupPermanent(hHandle) != nullptr)
            return FALSE;
        m_permanent[hHandle] = pObject;
        pObject->*pmHandle = hHandle;
        return TRUE;
    }

    // Takes the object's handle out of the map and the object; the handle is the caller's now.
    THandle Detach(TObject* pObject)
    {
        THandle hHandle = pObject->*pmHandle;
        auto it = m_permanent.find(hHandle);
        if (it != m_permanent.end() && it->second == pObject)
            m_permanent.erase(it);
        pObject->*pmHandle = nullptr;
        return hHandle;
    }

    // The permanent object if it is a TDerived, else the thread's temporary TDerived for the
    // handle. NULL for a NULL handle.
    template <class TDerived> TDerived* FromHandle(THandle hHandle)
    {
        if (hHandle == nullptr)
            return nullptr;
        if (auto pTyped = dynamic_cast<TDerived*>(LookupPermanent(hHandle)))
            return pTyped;
        std::unique_ptr<TObject>& pTemp =
            m_temporary[std::make_pair(std::type_index(typeid(TDerived)), hHandle)];
        if (!pTemp)
        {
            pTemp = std::make_unique<TDerived>();
            pTemp.get()->*pmHandle = hHandle;
        }
        return static_cast<TDerived*>(pTemp.get());
    }

    void DeleteTemp()
    {
        // Taken out first, so a destructor that asks for a handle finds a consistent map.
        auto temporary = std::move(m_temporary);
        m_temporary.clear();
        for (auto& entry : temporary)
            entry.second.get()->*pmHandle = nullptr;
    }

private:
    CHandleMap() = default;

    std::unordered_map<THandle, TObject*> m_permanent;
    std::map<std::pair<std::type_index, THandle>, std::unique_ptr<TObject>> m_temporary;
};
