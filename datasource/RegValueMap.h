#pragma once

#include "framework/core/CString.h"

#include <functional>
#include <string>
#include <unordered_map>

// Hashes the exact bytes of a text, so that keys differing only in case stay apart.
struct CStringHash
{
    size_t operator()(const CString& str) const { return std::hash<std::string>()(str.Str()); }
};

// Registry value name -> the value's text. For the ODBC data-source key: DSN -> driver name.
using RegValueMap = std::unordered_map<CString, CString, CStringHash>;
