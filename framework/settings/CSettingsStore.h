#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"
#include "framework/settings/CRegistryKey.h"

#include <windows.h>

// One registry key at a time below HKEY_LOCAL_MACHINE (bAdmin) or HKEY_CURRENT_USER, opened
// read-only or for reading and writing. Every operation reports failure as FALSE and leaves its
// output untouched; a read-only store refuses every change before it reaches the registry.
class CSettingsStore : public CObject
{
    DECLARE_DYNCREATE(CSettingsStore)

public:
    CSettingsStore(BOOL bAdmin, BOOL bReadOnly);
    ~CSettingsStore() override;

    // Opens an existing path below the root with the store's access; it never creates keys.
    virtual BOOL Open(LPCSTR pszPath);
    virtual void Close();

    virtual BOOL Write(LPCSTR pszValue, int nValue);
    virtual BOOL Write(LPCSTR pszValue, DWORD dwValue);
    virtual BOOL Write(LPCSTR pszValue, LPCSTR pszText);

    // Numbers are REG_DWORD values, texts REG_SZ or REG_EXPAND_SZ values, an expandable one
    // read with its variables expanded; a value of another type is not read.
    virtual BOOL Read(LPCSTR pszValue, int& nValue);
    virtual BOOL Read(LPCSTR pszValue, DWORD& dwValue);
    virtual BOOL Read(LPCSTR pszValue, CString& strText);

    BOOL IsAdmin() const { return m_bAdmin; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsOpen() const { return m_key.IsOpen(); }

protected:
    // For creation through the run-time class: the current user's root, read and write.
    CSettingsStore();

    HKEY GetRoot() const { return m_bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
    REGSAM GetAccess() const { return m_bReadOnly ? KEY_READ : (KEY_READ | KEY_WRITE); }

    // The key Open left open, if any; derived readers list it.
    const CRegistryKey& GetKey() const { return m_key; }

private:
    BOOL CanWrite() const { return !m_bReadOnly && m_key.IsOpen(); }

    CRegistryKey m_key;

    BOOL m_bAdmin = FALSE;
    BOOL m_bReadOnly = FALSE;
};
