/*
 * Builds a narrow text class on one std::string, m_str, which the methods read or change in place.
 * UTF-16 goes in and out through the ANSI code page helpers, while printf-style formatting and
 * string-table loading fill a temporary buffer first and then assign it. Because the string
 * carries its own length, some operations see past a NUL byte and others stop at it. Direct
 * writing is a two-step affair: GetBuffer or GetBufferSetLength first, then ReleaseBuffer to
 * settle the length.
 */
#include "framework/core/CString.h"

#include "framework/core/AnsiCodePage.h"

#include <cstdio>
#include <cstring>
#include <vector>

CString::CString(LPCSTR lpsz)
{
    if (lpsz != nullptr)
        m_str = lpsz;
}

CString::CString(LPCSTR lpch, int nLength)
{
    if (lpch != nullptr && nLength > 0)
        m_str.assign(lpch, static_cast<size_t>(nLength));
}

void CString::SetWide(LPCWSTR lpch, int nLength)
{
    AnsiFromWide(lpch, nLength, m_str);
}

std::wstring CString::GetWide() const
{
    return WideFromAnsi(m_str.data(), GetLength());
}

CString::CString(char ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

// Growing changes the length itself: "abc" with GetBuffer(10) has length 10, padded with seven
// NULs, until ReleaseBuffer() measures it back to 3. A smaller request never shortens the text.
LPSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufLength));
    return &m_str[0];
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
    m_str.resize(static_cast<size_t>(nNewLength < 0 ? 0 : nNewLength));
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::strlen(m_str.c_str()));
    // Only cuts: a length beyond the current one leaves the text as it is.
    if (nNewLength < GetLength())
        m_str.resize(static_cast<size_t>(nNewLength));
}

void CString::Format(LPCSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCSTR lpszFormat, va_list args)
{
    // The C library crashes on a NULL format; callers that pass one get an empty text, which
    // they report as such.
    if (lpszFormat == nullptr)
    {
        m_str.clear();
        return;
    }
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // writing pass.
    va_list measure;
    va_copy(measure, args);
    int nLength = std::vsnprintf(nullptr, 0, lpszFormat, measure);
    va_end(measure);
    if (nLength <= 0)
    {
        m_str.clear();
        return;
    }
    // One byte more for the NUL that vsnprintf writes. Since m_str is untouched until the assign,
    // an argument may point into this same text.
    std::vector<char> buffer(static_cast<size_t>(nLength) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), lpszFormat, args);
    m_str.assign(buffer.data(), static_cast<size_t>(nLength));
}

BOOL CString::LoadString(UINT nID)
{
    // A string-table entry holds at most 65535 characters; most are short, so try small first.
    for (int nSize = 256; nSize <= 65536; nSize *= 16)
    {
        std::vector<char> buffer(static_cast<size_t>(nSize));
        int nLength = ::LoadStringA(::GetModuleHandleA(nullptr), nID, buffer.data(), nSize);
        if (nLength <= 0)
        {
            m_str.clear();
            return FALSE;
        }
        // A result of nSize - 1 may have been cut to fit, so 255 characters in the 256-byte buffer
        // lead to another try with 4096.
        if (nLength < nSize - 1)
        {
            m_str.assign(buffer.data(), static_cast<size_t>(nLength));
            return TRUE;
        }
    }
    return FALSE;
}

CString& CString::MakeLower()
{
    if (!m_str.empty())
        ::CharLowerBuffA(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

// A start equal to the length is allowed, since an empty lpszSub matches there: Find("", 3) on
// "abc" gives 3. The char overload refuses it, having no character to look at.
int CString::Find(LPCSTR lpszSub, int nStart) const
{
    if (lpszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    size_t pos = m_str.find(lpszSub, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    size_t pos = m_str.find(ch, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int nCount) const
{
    if (nCount <= 0)
        return CString();
    return CString(m_str.substr(0, static_cast<size_t>(nCount)));
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

// A negative start moves to 0 without reducing nCount: Mid(-2, 3) of "abcdef" is "abc". A count
// past the end is clamped by substr.
CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0)
        nFirst = 0;
    if (nFirst >= GetLength() || nCount <= 0)
        return CString();
    return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Right(int nCount) const
{
    if (nCount <= 0)
        return CString();
    // Keeps the unsigned subtraction below from wrapping when more is asked for than the text
    // holds.
    if (nCount >= GetLength())
        return *this;
    return CString(m_str.substr(m_str.size() - static_cast<size_t>(nCount)));
}

// Stops at the first NUL on either side; a null pointer compares as empty text.
int CString::Compare(LPCSTR lpsz) const
{
    return std::strcmp(m_str.c_str(), lpsz != nullptr ? lpsz : "");
}

int CString::CompareNoCase(LPCSTR lpsz) const
{
    CString left(*this);
    CString right(lpsz);
    return left.MakeLower().Compare(right.MakeLower());
}

CString& CString::operator=(LPCSTR lpsz)
{
    if (lpsz == nullptr)
        m_str.clear();
    else
        m_str = lpsz;
    return *this;
}

CString& CString::operator+=(const CString& str)
{
    m_str += str.m_str;
    return *this;
}

CString& CString::operator+=(LPCSTR lpsz)
{
    if (lpsz != nullptr)
        m_str += lpsz;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_str += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, LPCSTR b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(LPCSTR a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b)
{
    CString result(a);
    result += b;
    return result;
}

// Compares full lengths, NULs included, unlike the LPCSTR overloads, which go through Compare: a
// text of 'a', NUL, 'b' differs from CString("a") but equals the literal "a".
bool operator==(const CString& a, const CString& b)
{
    return a.Str() == b.Str();
}
bool operator==(const CString& a, LPCSTR b)
{
    return a.Compare(b) == 0;
}
bool operator==(LPCSTR a, const CString& b)
{
    return b.Compare(a) == 0;
}
bool operator!=(const CString& a, const CString& b)
{
    return !(a == b);
}
bool operator!=(const CString& a, LPCSTR b)
{
    return !(a == b);
}
bool operator!=(LPCSTR a, const CString& b)
{
    return !(a == b);
}
bool operator<(const CString& a, const CString& b)
{
    return a.Str() < b.Str();
}
