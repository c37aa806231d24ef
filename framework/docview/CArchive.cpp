/*
 * Moves document data between typed values and a file through one byte buffer. When storing,
 * writes gather in the buffer and go out in blocks; when loading, the buffer is refilled from the
 * file and m_nReadPos marks how much is used up. Close must end a successful store, because the
 * destructor discards bytes still waiting.
 */
#include "framework/docview/CArchive.h"

#include "framework/docview/CFile.h"
#include "framework/docview/CFileException.h"

#include <algorithm>
#include <cstring>

namespace
{
const UINT BUFFER_SIZE = 4096;
}

CArchive::CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode)
{
}

CArchive::~CArchive()
{
    // A destructor must not throw: what was not flushed by Close is dropped.
    m_buffer.clear();
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    BYTE* pOut = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nMax)
    {
        if (m_nReadPos == m_buffer.size())
        {
            // Grow to a full block for the read, then shrink to what arrived; an empty buffer
            // therefore means end of file, and the caller gets a short count.
            m_buffer.resize(BUFFER_SIZE);
            m_buffer.resize(m_pFile->Read(m_buffer.data(), BUFFER_SIZE));
            m_nReadPos = 0;
            if (m_buffer.empty())
                break;
        }
        size_t nChunk = std::min<size_t>(nMax - nDone, m_buffer.size() - m_nReadPos);
        std::memcpy(pOut + nDone, m_buffer.data() + m_nReadPos, nChunk);
        m_nReadPos += nChunk;
        nDone += static_cast<UINT>(nChunk);
    }
    return nDone;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    const BYTE* pIn = static_cast<const BYTE*>(lpBuf);
    m_buffer.insert(m_buffer.end(), pIn, pIn + nMax);
    if (m_buffer.size() >= BUFFER_SIZE)
        Flush();
}

void CArchive::Flush()
{
    // A loading archive's buffer holds bytes read ahead, which must not be written back.
    if (!IsStoring() || m_buffer.empty())
        return;
    m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    m_buffer.clear();
}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_buffer.clear();
    m_pFile = nullptr;
}

CArchive& CArchive::operator<<(const CString& str)
{
    // A length of 254 takes one byte; 255 is the escape value, so a 300-character text is stored
    // as 0xFF, the WORD 300, then its characters.
    DWORD nLength = static_cast<DWORD>(str.GetLength());
    if (nLength < 0xFF)
        *this << static_cast<BYTE>(nLength);
    else if (nLength < 0xFFFF)
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(nLength);
    else
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << nLength;
    Write(str.GetString(), nLength);
    return *this;
}

CArchive& CArchive::operator>>(CString& str)
{
    BYTE bLength = 0;
    *this >> bLength;
    DWORD nLength = bLength;
    if (bLength == 0xFF)
    {
        WORD wLength = 0;
        *this >> wLength;
        nLength = wLength;
        if (wLength == 0xFFFF)
            *this >> nLength;
    }
    // Read into a temporary, so str keeps its old value if the data ends early and ReadExact
    // throws.
    CString strRead;
    ReadExact(strRead.GetBufferSetLength(static_cast<int>(nLength)), nLength);
    str = strRead;
    return *this;
}

void CArchive::ReadExact(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        throw new CFileException(m_pFile->GetFilePath(), ERROR_HANDLE_EOF);
}
