#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"

#include <windows.h>

// A file opened by name. Failures throw CFileException*, except from Open, which reports FALSE.
class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)

public:
    enum OpenFlags
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyWrite = 0x0020,
        modeCreate = 0x1000,
    };

    CFile() = default;
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // On failure pdwError, when given, receives the system's error code.
    BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, DWORD* pdwError = nullptr);
    UINT Read(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nCount);
    void Close();
    void Abort();
    ULONGLONG GetLength() const;
    const CString& GetFilePath() const { return m_strFileName; }

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

private:
    [[noreturn]] void ThrowLastError() const;

    CString m_strFileName;
};
