/*
 * Runs a query and hands back its fields as one flat list. The public helpers differ in the
 * container and in how a field becomes an element: each passes a small lambda to ReadAllRows,
 * which connects, opens, walks the rows and closes. The Format variants build the SQL text first
 * and then call their plain counterpart. Success is judged by the inherited last-error text, and
 * the column count left behind lets a caller cut the list back into rows.
 */
#include "database/CDatabaseExt.h"

#include "framework/core/CMemoryException.h"
#include "framework/db/CDBException.h"

#include <cstdarg>
#include <memory>

namespace
{

// Printf rules apply to the whole SQL text, so a literal percent sign must be doubled: "LIKE
// 'a%%'" becomes LIKE 'a%'. The caller still owns args and must end it.
CString FormatSQL(LPCTSTR lpszFormat, va_list args)
{
    CString strSQL;
    strSQL.FormatV(lpszFormat, args);
    return strSQL;
}

}  // namespace

CDatabaseExt::CDatabaseExt() = default;

CDatabaseExt::~CDatabaseExt() = default;

// Opens lpszSQL on a temporary recordset and calls readField(recordset, column) for every field
// of every row. A failing field read ends the read with its message recorded; MoveNext is not
// guarded, so its CDBException reaches the caller with what was read so far kept.
template <class ReadField>
BOOL CDatabaseExt::ReadAllRows(LPCTSTR lpszSQL, DWORD dwOptions, ReadField readField)
{
    // Reset first, so that a query that fails to connect or open reports 0 columns, not those of
    // the query before.
    m_nColumnCount = 0;
    if (!EnsureConnected(CDatabase::noOdbcDialog))
        return FALSE;
    std::unique_ptr<CRecordset> pSet;
    try
    {
        pSet.reset(AfxCallMemoryGuarded([this] { return new CRecordset(this); }));
    }
    catch (CMemoryException* pException)
    {
        RecordException(pException);
        return FALSE;
    }
    if (!OpenRecordset(pSet.get(), lpszSQL, dwOptions))
        return FALSE;
    m_nColumnCount = pSet->GetODBCFieldCount();
    while (!pSet->IsEOF())
    {
        // Elements come out row by row: with 3 columns, row 1 column 2 (both from 0) is the
        // element at 1 * 3 + 2 = 5 of those added.
        for (short nColumn = 0; nColumn < m_nColumnCount; ++nColumn)
        {
            try
            {
                AfxCallMemoryGuarded([&] { readField(*pSet, nColumn); });
            }
            catch (CDBException* pException)
            {
                RecordException(pException);
            }
            catch (CMemoryException* pException)
            {
                RecordException(pException);
            }
            // The text was empty when OpenRecordset succeeded, so text here means that this field
            // failed. This break leaves only the column loop; the same test below leaves the row
            // loop before MoveNext.
            if (!m_strLastError.IsEmpty())
                break;
        }
        if (!m_strLastError.IsEmpty())
            break;
        pSet->MoveNext();
    }
    pSet->Close();
    return m_strLastError.IsEmpty();
}

// Appends at the end of the array and never empties it, so a caller who reuses one array must
// clear it first. After a failure the fields already read stay in it, even those of an incomplete
// row.
BOOL CDatabaseExt::QueryToArray(
    CStringArray& array, FIELDTOTEXTPROC pfnConvert, LPCTSTR lpszSQL, DWORD dwOptions)
{
    CDBVariant varValue;
    return ReadAllRows(lpszSQL, dwOptions, [&](CRecordset& set, short nColumn) {
        set.GetFieldValue(nColumn, varValue, DEFAULT_FIELD_TYPE);
        array.SetAtGrow(array.GetSize(), pfnConvert(nColumn, varValue));
    });
}

BOOL CDatabaseExt::QueryToArray(CStringArray& array, LPCTSTR lpszSQL, DWORD dwOptions)
{
    CString strValue;
    return ReadAllRows(lpszSQL, dwOptions, [&](CRecordset& set, short nColumn) {
        set.GetFieldValue(nColumn, strValue);
        array.SetAtGrow(array.GetSize(), strValue);
    });
}

// The BOOL of ReadAllRows is dropped here, so an empty or short vector may mean a failure:
// GetLastErrorText tells. If MoveNext throws, the local result is destroyed and the caller gets no
// vector at all.
std::vector<CString> CDatabaseExt::QueryToVector(FIELDTOTEXTPROC pfnConvert, LPCTSTR lpszSQL, DWORD dwOptions)
{
    std::vector<CString> result;
    CDBVariant varValue;
    ReadAllRows(lpszSQL, dwOptions, [&](CRecordset& set, short nColumn) {
        set.GetFieldValue(nColumn, varValue, DEFAULT_FIELD_TYPE);
        result.push_back(pfnConvert(nColumn, varValue));
    });
    return result;
}

std::vector<CString> CDatabaseExt::QueryToVector(LPCTSTR lpszSQL, DWORD dwOptions)
{
    std::vector<CString> result;
    CString strValue;
    ReadAllRows(lpszSQL, dwOptions, [&](CRecordset& set, short nColumn) {
        set.GetFieldValue(nColumn, strValue);
        result.push_back(strValue);
    });
    return result;
}

std::vector<CDBVariant> CDatabaseExt::QueryToVariants(LPCTSTR lpszSQL, DWORD dwOptions)
{
    std::vector<CDBVariant> result;
    CDBVariant varValue;
    ReadAllRows(lpszSQL, dwOptions, [&](CRecordset& set, short nColumn) {
        set.GetFieldValue(nColumn, varValue, DEFAULT_FIELD_TYPE);
        result.push_back(varValue);
    });
    return result;
}

std::vector<std::string> CDatabaseExt::QueryToStdStrings(LPCTSTR lpszSQL, DWORD dwOptions)
{
    std::vector<std::string> result;
    CString strValue;
    ReadAllRows(lpszSQL, dwOptions, [&](CRecordset& set, short nColumn) {
        set.GetFieldValue(nColumn, strValue);
        // The length is passed along, so a NUL byte inside the text does not cut the string short.
        result.emplace_back(strValue.GetString(), static_cast<size_t>(strValue.GetLength()));
    });
    return result;
}

BOOL CDatabaseExt::QueryToArrayFormat(
    CStringArray& array, FIELDTOTEXTPROC pfnConvert, LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    // The SQL is complete and args is ended before the query runs, so an exception from MoveNext
    // cannot skip va_end.
    CString strSQL = FormatSQL(lpszFormat, args);
    va_end(args);
    return QueryToArray(array, pfnConvert, strSQL, CRecordset::none);
}

BOOL CDatabaseExt::QueryToArrayFormat(CStringArray& array, LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    CString strSQL = FormatSQL(lpszFormat, args);
    va_end(args);
    return QueryToArray(array, strSQL, CRecordset::none);
}

std::vector<CString> CDatabaseExt::QueryToVectorFormat(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    CString strSQL = FormatSQL(lpszFormat, args);
    va_end(args);
    return QueryToVector(strSQL, CRecordset::none);
}

std::vector<CDBVariant> CDatabaseExt::QueryToVariantsFormat(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    CString strSQL = FormatSQL(lpszFormat, args);
    va_end(args);
    return QueryToVariants(strSQL, CRecordset::none);
}

std::vector<std::string> CDatabaseExt::QueryToStdStringsFormat(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    CString strSQL = FormatSQL(lpszFormat, args);
    va_end(args);
    return QueryToStdStrings(strSQL, CRecordset::none);
}
