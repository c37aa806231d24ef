#pragma once

#include "datasource/RegValueMap.h"
#include "framework/core/CStringArray.h"
#include "framework/settings/CSettingsStore.h"

// Lists what the key opened by Open holds: sub-key names, value names, or values with their
// text. Names and data are read through buffers of 260 bytes; an entry that does not fit is
// left out, and every listing empties its container first.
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
};
