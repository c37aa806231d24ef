#pragma once

#include "document/CDateTexts.h"
#include "framework/core/CString.h"
#include "framework/db/CDBVariant.h"

// The text a cell of the results list shows for a field value, by the kind of value the
// recordset read: numbers with the user's decimal point, dates as the platform writes them in
// the user's locale, binary as hexadecimal, NULL as empty text. The dates' texts of one load
// come from one set of them.
CString VariantToText(const CDBVariant& varValue, CDateTexts& dates);
