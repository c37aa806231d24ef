/*
 * Wraps one Win32 file handle for reading or writing in a single pass from Open to Close or Abort.
 * INVALID_HANDLE_VALUE in m_hFile marks the object as closed, and the destructor closes what is
 * still open without reporting errors. Exceptions are allocated with new, so whoever catches one
 * must call its Delete.
 */
#include "framework/docview/CFile.h"

#include "framework/docview/CFileException.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::~CFile()
{
    Abort();
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, DWORD* pdwError)
{
    // A file still open from an earlier call is closed first, or its handle would leak.
    Abort();
    DWORD dwAccess = GENERIC_READ;
    // modeRead is zero and has no bit to test, so reading is what remains when neither write flag
    // is set.
    if (nOpenFlags & modeWrite)
        dwAccess = GENERIC_WRITE;
    else if (nOpenFlags & modeReadWrite)
        dwAccess = GENERIC_READ | GENERIC_WRITE;
    DWORD dwShare = (nOpenFlags & shareDenyWrite) ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    DWORD dwCreate = (nOpenFlags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING;
    m_hFile =
        ::CreateFileA(lpszFileName, dwAccess, dwShare, nullptr, dwCreate, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE)
    {
        if (pdwError != nullptr)
            *pdwError = ::GetLastError();
        return FALSE;
    }
    m_strFileName = lpszFileName;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    DWORD nRead = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &nRead, nullptr))
        ThrowLastError();
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    DWORD nWritten = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &nWritten, nullptr))
        ThrowLastError();
    // WriteFile can succeed with fewer bytes than asked for, which is reported as a full disk.
    if (nWritten != nCount)
        throw new CFileException(m_strFileName, ERROR_DISK_FULL);
}

void CFile::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    HANDLE hFile = m_hFile;
    // The member is reset before the handle is closed, so a throw below leaves the object closed
    // and the destructor does not close the handle again.
    m_hFile = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(hFile))
        ThrowLastError();
}

void CFile::Abort()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(m_hFile, &size))
        ThrowLastError();
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::ThrowLastError() const
{
    throw new CFileException(m_strFileName, ::GetLastError());
}
