#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>

// A narrow text in the current code page. It may hold NUL bytes: its length is its own, not
// the position of the first NUL, so binary-safe field values keep their exact size.
class CString
{
public:
    CString() = default;
    CString(LPCSTR lpsz);
    CString(LPCSTR lpch, int nLength);
    CString(char ch, int nRepeat = 1);
    CString(const std::string& str) : m_str(str) {}
    // UTF-16 text in the ANSI code page, as AnsiFromWide converts it.
    CString(LPCWSTR lpch, int nLength) { SetWide(lpch, nLength); }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int nIndex) const { return m_str.at(static_cast<size_t>(nIndex)); }
    char operator[](int nIndex) const { return GetAt(nIndex); }
    operator LPCSTR() const { return m_str.c_str(); }
    LPCSTR GetString() const { return m_str.c_str(); }
    // The text in UTF-16 (WideFromAnsi), for the platform's wide calls.
    std::wstring GetWide() const;
    // Replaces the text with UTF-16 text converted as the constructor does, reusing the space
    // the text already has.
    void SetWide(LPCWSTR lpch, int nLength);
    const std::string& Str() const { return m_str; }

    // A writable buffer of at least nMinBufLength characters plus a NUL. ReleaseBuffer(-1)
    // keeps the text up to the first NUL; a non-negative length keeps exactly that many.
    LPSTR GetBuffer(int nMinBufLength);
    LPSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

    void Format(LPCSTR lpszFormat, ...);
    void FormatV(LPCSTR lpszFormat, va_list args);
    BOOL LoadString(UINT nID);

    // Lower case follows the current ANSI code page.
    CString& MakeLower();

    int Find(LPCSTR lpszSub, int nStart = 0) const;
    int Find(char ch, int nStart = 0) const;
    int ReverseFind(char ch) const;
    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;

    // Compare is byte-wise and case-sensitive; CompareNoCase compares the lower-cased texts.
    int Compare(LPCSTR lpsz) const;
    int CompareNoCase(LPCSTR lpsz) const;

    CString& operator=(LPCSTR lpsz);
    CString& operator+=(const CString& str);
    CString& operator+=(LPCSTR lpsz);
    CString& operator+=(char ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);

private:
    std::string m_str;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator==(LPCSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCSTR b);
bool operator!=(LPCSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
