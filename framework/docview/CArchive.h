#pragma once

#include "framework/core/CString.h"

#include <windows.h>

#include <vector>

class CFile;
class CDocument;

// A buffered stream of a document's data on a file, either loading or storing. Texts are stored
// with their length first (one byte, or 0xFF and a 16-bit length, or 0xFFFF and a 32-bit one).
// Reading past the end throws CFileException* (ERROR_HANDLE_EOF).
class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1
    };

    CArchive(CFile* pFile, UINT nMode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsStoring() const { return m_nMode == store; }

    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    // Writes what is buffered; the file stays open and belongs to the caller.
    void Close();
    void Abort();

    CArchive& operator<<(BYTE by)
    {
        Write(&by, sizeof(by));
        return *this;
    }
    CArchive& operator<<(WORD w)
    {
        Write(&w, sizeof(w));
        return *this;
    }
    CArchive& operator<<(LONG l)
    {
        Write(&l, sizeof(l));
        return *this;
    }
    CArchive& operator<<(DWORD dw)
    {
        Write(&dw, sizeof(dw));
        return *this;
    }
    CArchive& operator<<(int n)
    {
        Write(&n, sizeof(n));
        return *this;
    }
    CArchive& operator<<(double d)
    {
        Write(&d, sizeof(d));
        return *this;
    }
    CArchive& operator<<(const CString& str);
    CArchive& operator>>(BYTE& by)
    {
        ReadExact(&by, sizeof(by));
        return *this;
    }
    CArchive& operator>>(WORD& w)
    {
        ReadExact(&w, sizeof(w));
        return *this;
    }
    CArchive& operator>>(LONG& l)
    {
        ReadExact(&l, sizeof(l));
        return *this;
    }
    CArchive& operator>>(DWORD& dw)
    {
        ReadExact(&dw, sizeof(dw));
        return *this;
    }
    CArchive& operator>>(int& n)
    {
        ReadExact(&n, sizeof(n));
        return *this;
    }
    CArchive& operator>>(double& d)
    {
        ReadExact(&d, sizeof(d));
        return *this;
    }
    CArchive& operator>>(CString& str);

    CDocument* m_pDocument = nullptr;

private:
    void ReadExact(void* lpBuf, UINT nCount);

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    size_t m_nReadPos = 0;
};
