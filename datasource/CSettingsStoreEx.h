#pragma once

#include "datasource/RegValueMap.h"
#include "framework/core/CStringArray.h"
#include "framework/settings/CSettingsStore.h"

// Lists what the key opened by Open holds: sub-key names, value names, or the text values with
// their text, read as every text of the store is (an expandable one expanded). Names are read
// through buffers of 260 characters and data through buffers of 260 bytes; an entry that does not
// fit is left out, and so is a value of another type and one whose name the ANSI code page cannot
// hold. Every listing empties its container first.
class CSettingsStoreEx : public CSettingsStore
{
    DECLARE_DYNCREATE(CSettingsStoreEx)

public:
    CSettingsStoreEx(BOOL bAdmin, BOOL bReadOnly);
    ~CSettingsStoreEx() override;

    void EnumSubKeys(CStringArray& arrNames);
    void EnumValueNames(CStringArray& arrNames);
    void EnumValues(RegValueMap& mapValues);

protected:
    CSettingsStoreEx() = default;

private:
    static constexpr DWORD BUFFER_SIZE = 260;

    enum class Entries
    {
        SubKeys,
        Values
    };
    // The one loop of the three listings: each index below the count of sub-keys or values
    // that the key gives, in order; fnRead reads that entry, and skips one it cannot read.
    template <class TRead> void ForEachIndex(Entries entries, TRead fnRead) const;
    // The name at the index, read wide: FALSE when it does not fit or when the ANSI code page
    // cannot hold it. The narrow calls would hand such a name out as its best fit (code page
    // 1252 lists "Łódź Test" as "Lódz Test", Chinese as "??"), a name of another source or of none.
    BOOL ReadName(Entries entries, DWORD nIndex, CString& strName) const;
};
