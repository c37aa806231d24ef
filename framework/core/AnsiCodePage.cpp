#include "framework/core/AnsiCodePage.h"

namespace
{

bool IsHighSurrogate(WCHAR ch)
{
    return ch >= 0xD800 && ch <= 0xDBFF;
}

bool IsLowSurrogate(WCHAR ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

// A character beyond the 16-bit range comes as a pair of UTF-16 units, which the conversion
// turns into a "?" each. No ANSI code page but UTF-8 holds such a character, so elsewhere the
// pair becomes the one "?" it shows as. Empty when the text needs no change.
std::wstring OneUnitPerCharacter(LPCWSTR lpch, int nLength)
{
    std::wstring str;
    if (::GetACP() == CP_UTF8)
        return str;
    int nCopied = 0;
    for (int i = 0; i + 1 < nLength; ++i)
    {
        if (!IsHighSurrogate(lpch[i]) || !IsLowSurrogate(lpch[i + 1]))
            continue;
        str.append(lpch + nCopied, static_cast<size_t>(i - nCopied));
        str += L'?';
        ++i;
        nCopied = i + 1;
    }
    if (!str.empty())
        str.append(lpch + nCopied, static_cast<size_t>(nLength - nCopied));
    return str;
}

void ConvertToAnsi(LPCWSTR lpch, int nLength, std::string& str)
{
    std::wstring strUnits = OneUnitPerCharacter(lpch, nLength);
    if (!strUnits.empty())
    {
        lpch = strUnits.data();
        nLength = static_cast<int>(strUnits.size());
    }
    int nBytes = ::WideCharToMultiByte(CP_ACP, 0, lpch, nLength, nullptr, 0, nullptr, nullptr);
    str.resize(static_cast<size_t>(nBytes > 0 ? nBytes : 0));
    if (nBytes > 0)
        ::WideCharToMultiByte(CP_ACP, 0, lpch, nLength, &str[0], nBytes, nullptr, nullptr);
}

// Into str, whose space is reused; FALSE when the text is beyond ASCII and str is left unfinished.
template <class TFrom, class TTo> BOOL CopyAscii(const TFrom* lpch, int nLength, TTo& str)
{
    str.resize(static_cast<size_t>(nLength));
    for (int i = 0; i < nLength; ++i)
    {
        if (static_cast<unsigned>(lpch[i]) >= 0x80)
            return FALSE;
        str[static_cast<size_t>(i)] = static_cast<typename TTo::value_type>(lpch[i]);
    }
    return TRUE;
}

int DecodeNarrow(UINT nCodePage, LPCSTR lpch, int nLength, LPWSTR lpWide)
{
    if (nCodePage != 0 && nCodePage != CP_UTF8)
        return ::MultiByteToWideChar(nCodePage, 0, lpch, nLength, lpWide, nLength);
    int nWide = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, lpch, nLength, lpWide, nLength);
    return nWide > 0 ? nWide : ::MultiByteToWideChar(CP_ACP, 0, lpch, nLength, lpWide, nLength);
}

}  // namespace

void AnsiFromWide(LPCWSTR lpch, int nLength, std::string& str)
{
    str.clear();
    if (lpch == nullptr || nLength <= 0)
        return;
    if (!CopyAscii(lpch, nLength, str))
        ConvertToAnsi(lpch, nLength, str);
}

std::wstring WideFromAnsi(LPCSTR lpch, int nLength)
{
    std::wstring str;
    if (lpch == nullptr || nLength <= 0)
        return str;
    int nWide = ::MultiByteToWideChar(CP_ACP, 0, lpch, nLength, nullptr, 0);
    if (nWide <= 0)
        return str;
    str.resize(static_cast<size_t>(nWide));
    ::MultiByteToWideChar(CP_ACP, 0, lpch, nLength, &str[0], nWide);
    return str;
}

void WideFromNarrow(UINT nCodePage, LPCSTR lpch, int nLength, std::wstring& str)
{
    str.clear();
    if (lpch == nullptr || nLength <= 0)
        return;
    if (CopyAscii(reinterpret_cast<const unsigned char*>(lpch), nLength, str))
        return;
    // No code page here makes more UTF-16 units of a text than it has bytes.
    str.resize(static_cast<size_t>(nLength));
    int nWide = DecodeNarrow(nCodePage, lpch, nLength, &str[0]);
    str.resize(static_cast<size_t>(nWide > 0 ? nWide : 0));
}
