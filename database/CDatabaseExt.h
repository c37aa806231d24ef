#pragma once

#include "database/CDatabaseEx.h"
#include "framework/db/CDBVariant.h"

#include <string>
#include <vector>

// Turns one field into the text a query helper stores: column index (from 0) and the value just
// read. The variant is reused for the next field, so keep copies, never the variant.
typedef CString (*FIELDTOTEXTPROC)(short nIndex, CDBVariant& varValue);

// The connection with helpers that read every row of a query in one call, flattened row after
// row, and the column count of the last query a helper opened.
class CDatabaseExt : public CDatabaseEx
{
public:
    CDatabaseExt();
    ~CDatabaseExt() override;

    BOOL QueryToArray(
        CStringArray& array, FIELDTOTEXTPROC pfnConvert, LPCTSTR lpszSQL, DWORD dwOptions = CRecordset::none);
    BOOL QueryToArray(CStringArray& array, LPCTSTR lpszSQL, DWORD dwOptions = CRecordset::none);
    std::vector<CString> QueryToVector(
        FIELDTOTEXTPROC pfnConvert, LPCTSTR lpszSQL, DWORD dwOptions = CRecordset::none);
    std::vector<CString> QueryToVector(LPCTSTR lpszSQL, DWORD dwOptions = CRecordset::none);
    std::vector<CDBVariant> QueryToVariants(LPCTSTR lpszSQL, DWORD dwOptions = CRecordset::none);
    std::vector<std::string> QueryToStdStrings(LPCTSTR lpszSQL, DWORD dwOptions = CRecordset::none);

    BOOL QueryToArrayFormat(CStringArray& array, FIELDTOTEXTPROC pfnConvert, LPCTSTR lpszFormat, ...);
    BOOL QueryToArrayFormat(CStringArray& array, LPCTSTR lpszFormat, ...);
    std::vector<CString> QueryToVectorFormat(LPCTSTR lpszFormat, ...);
    std::vector<CDBVariant> QueryToVariantsFormat(LPCTSTR lpszFormat, ...);
    std::vector<std::string> QueryToStdStringsFormat(LPCTSTR lpszFormat, ...);

    int GetColumnCount() const { return m_nColumnCount; }

protected:
    int m_nColumnCount = 0;

private:
    template <class ReadField> BOOL ReadAllRows(LPCTSTR lpszSQL, DWORD dwOptions, ReadField readField);
};
