#include "tests/support/CTdsServer.h"

#include "tests/support/CStopwatch.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace
{

// Packet types, and the status bit of a message's last packet.
const BYTE SQL_BATCH = 0x01;
const BYTE REPLY = 0x04;
const BYTE ATTENTION = 0x06;
const BYTE LOGIN7 = 0x10;
const BYTE PRELOGIN = 0x12;
const BYTE END_OF_MESSAGE = 0x01;
const size_t HEADER_SIZE = 8;
// The packet size every client may use before it has agreed on another.
const size_t PACKET_SIZE = 4096;

// Token types and the status bits of a DONE token.
const BYTE COLMETADATA = 0x81;
const BYTE ERROR_TOKEN = 0xAA;
const BYTE LOGINACK = 0xAD;
const BYTE ROW = 0xD1;
const BYTE DONE = 0xFD;
const WORD DONE_ERROR = 0x0002;
const WORD DONE_COUNT = 0x0010;
const WORD DONE_ATTENTION = 0x0020;
const WORD SELECT_COMMAND = 0x00C1;
const BYTE INT4_TYPE = 0x38;

// Pre-login options, and the answer that the server cannot encrypt: the login then comes in the
// clear, as it would over a connection where encryption is off.
const BYTE OPTION_VERSION = 0x00;
const BYTE OPTION_ENCRYPTION = 0x01;
const BYTE OPTION_INSTANCE = 0x02;
const BYTE OPTION_MARS = 0x04;
const BYTE OPTION_END = 0xFF;
const BYTE ENCRYPTION_NOT_SUPPORTED = 0x02;

// Where LOGIN7 keeps its fields: each variable one as an offset and a length in characters,
// counted from the start of the record.
const size_t LOGIN_FIXED_SIZE = 94;
const size_t TDS_VERSION_AT = 4;
const size_t OPTION_FLAGS2_AT = 25;
const BYTE INTEGRATED_SECURITY = 0x80;
const size_t USER_NAME_AT = 40;
const size_t PASSWORD_AT = 44;
const size_t DATABASE_AT = 68;

const DWORD LOGIN_FAILED = 18456;

bool ReceiveAll(SOCKET socket, BYTE* pBuffer, size_t nSize)
{
    while (nSize > 0)
    {
        int nRead = ::recv(socket, reinterpret_cast<char*>(pBuffer), static_cast<int>(nSize), 0);
        if (nRead <= 0)
            return false;
        pBuffer += nRead;
        nSize -= nRead;
    }
    return true;
}

// One message: the payloads of its packets up to the one that ends it.
bool ReadMessage(SOCKET socket, BYTE& nType, std::vector<BYTE>& payload)
{
    payload.clear();
    for (;;)
    {
        BYTE header[HEADER_SIZE];
        if (!ReceiveAll(socket, header, HEADER_SIZE))
            return false;
        size_t nLength = (static_cast<size_t>(header[2]) << 8) | header[3];
        if (nLength < HEADER_SIZE)
            return false;
        size_t nOld = payload.size();
        payload.resize(nOld + nLength - HEADER_SIZE);
        if (!ReceiveAll(socket, payload.data() + nOld, nLength - HEADER_SIZE))
            return false;
        nType = header[0];
        if (header[1] & END_OF_MESSAGE)
            return true;
    }
}

bool SendReply(SOCKET socket, const std::vector<BYTE>& payload)
{
    const size_t nRoom = PACKET_SIZE - HEADER_SIZE;
    size_t nSent = 0;
    BYTE nPacket = 1;
    do
    {
        size_t nPart = std::min(nRoom, payload.size() - nSent);
        bool bLast = nSent + nPart == payload.size();
        size_t nLength = HEADER_SIZE + nPart;
        std::vector<BYTE> packet = {REPLY, static_cast<BYTE>(bLast ? END_OF_MESSAGE : 0),
            static_cast<BYTE>(nLength >> 8), static_cast<BYTE>(nLength), 0, 0, nPacket++, 0};
        packet.insert(packet.end(), payload.begin() + nSent, payload.begin() + nSent + nPart);
        if (::send(socket, reinterpret_cast<const char*>(packet.data()), static_cast<int>(packet.size()),
                0) != static_cast<int>(packet.size()))
            return false;
        nSent += nPart;
    } while (nSent < payload.size());
    return true;
}

// The little-endian numbers and the counted UCS-2 texts that tokens are made of.
class CTokens
{
public:
    void Byte(BYTE n) { m_bytes.push_back(n); }
    void Word(WORD n)
    {
        Byte(static_cast<BYTE>(n));
        Byte(static_cast<BYTE>(n >> 8));
    }
    void Dword(DWORD n)
    {
        Word(static_cast<WORD>(n));
        Word(static_cast<WORD>(n >> 16));
    }
    // A text of ASCII characters, after a count of one byte or two.
    void Text(const std::string& str, bool bWideCount)
    {
        if (bWideCount)
            Word(static_cast<WORD>(str.size()));
        else
            Byte(static_cast<BYTE>(str.size()));
        for (char ch : str)
            Word(static_cast<BYTE>(ch));
    }
    // A token whose body starts with its length, written once the body is.
    size_t BeginCounted(BYTE nToken)
    {
        Byte(nToken);
        Word(0);
        return m_bytes.size();
    }
    void EndCounted(size_t nStart)
    {
        size_t nLength = m_bytes.size() - nStart;
        m_bytes[nStart - 2] = static_cast<BYTE>(nLength);
        m_bytes[nStart - 1] = static_cast<BYTE>(nLength >> 8);
    }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

// What the server knows of one connection once the client has logged in.
struct CSession
{
    DWORD dwTdsVersion = 0;
    // From TDS 7.2 on, row counts take eight bytes and line numbers four, and a batch starts
    // with headers of its own.
    bool IsModern() const { return (dwTdsVersion >> 24) >= 0x72; }
};

void Done(CTokens& tokens, const CSession& session, WORD wStatus, WORD wCommand, DWORD dwRows)
{
    tokens.Byte(DONE);
    tokens.Word(wStatus);
    tokens.Word(wCommand);
    tokens.Dword(dwRows);
    if (session.IsModern())
        tokens.Dword(0);
}

void Error(CTokens& tokens, const CSession& session, DWORD dwNumber, BYTE nClass, const std::string& strText)
{
    size_t nStart = tokens.BeginCounted(ERROR_TOKEN);
    tokens.Dword(dwNumber);
    tokens.Byte(1);
    tokens.Byte(nClass);
    tokens.Text(strText, true);
    tokens.Text("ordavin-tds", false);
    tokens.Text("", false);
    if (session.IsModern())
        tokens.Dword(1);
    else
        tokens.Word(1);
    tokens.EndCounted(nStart);
    Done(tokens, session, DONE_ERROR, 0, 0);
}

std::vector<BYTE> PreLoginReply()
{
    const BYTE version[] = {15, 0, 0x07, 0xD0, 0, 0};
    const BYTE options[] = {OPTION_VERSION, OPTION_ENCRYPTION, OPTION_INSTANCE, OPTION_MARS};
    const BYTE values[][6] = {{}, {ENCRYPTION_NOT_SUPPORTED}, {0}, {0}};
    const size_t sizes[] = {sizeof(version), 1, 1, 1};
    std::vector<BYTE> header, data;
    size_t nDataAt = sizeof(options) * 5 + 1;
    for (size_t i = 0; i < sizeof(options); ++i)
    {
        size_t nAt = nDataAt + data.size();
        header.insert(header.end(), {options[i], static_cast<BYTE>(nAt >> 8), static_cast<BYTE>(nAt), 0,
                                        static_cast<BYTE>(sizes[i])});
        const BYTE* pValue = i == 0 ? version : values[i];
        data.insert(data.end(), pValue, pValue + sizes[i]);
    }
    header.push_back(OPTION_END);
    header.insert(header.end(), data.begin(), data.end());
    return header;
}

std::string Utf8(const BYTE* pText, size_t nChars)
{
    std::wstring str(nChars, L'\0');
    for (size_t i = 0; i < nChars; ++i)
        str[i] = static_cast<wchar_t>(pText[2 * i] | (pText[2 * i + 1] << 8));
    int nSize =
        ::WideCharToMultiByte(CP_UTF8, 0, str.data(), static_cast<int>(nChars), nullptr, 0, nullptr, nullptr);
    std::string strOut(nSize, '\0');
    ::WideCharToMultiByte(
        CP_UTF8, 0, str.data(), static_cast<int>(nChars), &strOut[0], nSize, nullptr, nullptr);
    return strOut;
}

WORD WordAt(const std::vector<BYTE>& bytes, size_t nAt)
{
    return static_cast<WORD>(bytes[nAt] | (bytes[nAt + 1] << 8));
}

// A variable field of LOGIN7; empty when its place lies outside the record.
std::string LoginField(const std::vector<BYTE>& record, size_t nAt, bool bScrambled)
{
    size_t nOffset = WordAt(record, nAt);
    size_t nChars = WordAt(record, nAt + 2);
    if (nOffset + 2 * nChars > record.size())
        return std::string();
    std::vector<BYTE> text(record.begin() + nOffset, record.begin() + nOffset + 2 * nChars);
    // The password's bytes have their halves swapped and are then XORed with 0xA5.
    for (size_t i = 0; bScrambled && i < text.size(); ++i)
    {
        BYTE n = text[i] ^ 0xA5;
        text[i] = static_cast<BYTE>((n << 4) | (n >> 4));
    }
    return Utf8(text.data(), nChars);
}

bool ParseLogin(const std::vector<BYTE>& record, CTdsServer::CLogin& login, CSession& session)
{
    if (record.size() < LOGIN_FIXED_SIZE)
        return false;
    session.dwTdsVersion =
        WordAt(record, TDS_VERSION_AT) | (static_cast<DWORD>(WordAt(record, TDS_VERSION_AT + 2)) << 16);
    login.bIntegrated = (record[OPTION_FLAGS2_AT] & INTEGRATED_SECURITY) != 0;
    login.strUser = LoginField(record, USER_NAME_AT, false);
    login.strPassword = LoginField(record, PASSWORD_AT, true);
    login.strDatabase = LoginField(record, DATABASE_AT, false);
    return true;
}

std::vector<BYTE> LoginAck(const CSession& session)
{
    CTokens tokens;
    size_t nStart = tokens.BeginCounted(LOGINACK);
    tokens.Byte(1);
    // The version goes back in the order it is written, highest byte first.
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        tokens.Byte(static_cast<BYTE>(session.dwTdsVersion >> nShift));
    tokens.Text("Microsoft SQL Server", false);
    for (BYTE n : {15, 0, 0x07, 0xD0})
        tokens.Byte(n);
    tokens.EndCounted(nStart);
    Done(tokens, session, 0, 0, 0);
    return tokens.Bytes();
}

std::vector<BYTE> Rows(const CSession& session, int nRows)
{
    CTokens tokens;
    tokens.Byte(COLMETADATA);
    tokens.Word(1);
    if (session.IsModern())
        tokens.Dword(0);
    else
        tokens.Word(0);
    tokens.Word(0);
    tokens.Byte(INT4_TYPE);
    tokens.Text("n", false);
    for (int i = 1; i <= nRows; ++i)
    {
        tokens.Byte(ROW);
        tokens.Dword(static_cast<DWORD>(i));
    }
    Done(tokens, session, DONE_COUNT, SELECT_COMMAND, static_cast<DWORD>(nRows));
    return tokens.Bytes();
}

std::string BatchText(const std::vector<BYTE>& payload, const CSession& session)
{
    size_t nAt = 0;
    if (session.IsModern() && payload.size() >= 4)
        nAt = WordAt(payload, 0) | (static_cast<size_t>(WordAt(payload, 2)) << 16);
    if (nAt > payload.size())
        return std::string();
    std::string str = Utf8(payload.data() + nAt, (payload.size() - nAt) / 2);
    str.erase(0, str.find_first_not_of(" \t\r\n"));
    std::transform(
        str.begin(), str.end(), str.begin(), [](char ch) { return static_cast<char>(std::tolower(ch)); });
    return str;
}

// The milliseconds of "waitfor delay 'hh:mm:ss'", or -1 for another text.
long DelayOf(const std::string& strBatch)
{
    int nHours = 0, nMinutes = 0, nSeconds = 0;
    if (std::sscanf(strBatch.c_str(), "waitfor delay '%d:%d:%d'", &nHours, &nMinutes, &nSeconds) != 3)
        return -1;
    return ((nHours * 60L + nMinutes) * 60L + nSeconds) * 1000L;
}

// Waits as a server busy with a statement does: an attention from the client ends the wait
// with its acknowledgement. FALSE when the connection ended meanwhile.
bool Delay(SOCKET client, const CSession& session, long nMilliseconds, bool& bCancelled)
{
    bCancelled = false;
    CStopwatch watch;
    for (;;)
    {
        long nLeft = nMilliseconds - static_cast<long>(watch.Elapsed());
        if (nLeft <= 0)
            return true;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(client, &readable);
        timeval wait = {nLeft / 1000, (nLeft % 1000) * 1000};
        int nReady = ::select(0, &readable, nullptr, nullptr, &wait);
        if (nReady < 0)
            return false;
        if (nReady == 0)
            continue;
        BYTE nType = 0;
        std::vector<BYTE> payload;
        if (!ReadMessage(client, nType, payload))
            return false;
        if (nType == ATTENTION)
        {
            CTokens tokens;
            Done(tokens, session, DONE_ATTENTION, 0, 0);
            bCancelled = true;
            return SendReply(client, tokens.Bytes());
        }
    }
}

}  // namespace

CTdsServer::CTdsServer(const std::string& strUser, const std::string& strPassword, int nPort)
    : m_strUser(strUser), m_strPassword(strPassword),
      m_listener(nPort, [this](SOCKET client) { Take(client); })
{
}

CTdsServer::~CTdsServer()
{
    m_listener.Stop();
    DropConnections();
    for (std::thread& thread : m_threads)
        thread.join();
}

int CTdsServer::Logins() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nLogins;
}

CTdsServer::CLogin CTdsServer::LastLogin() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastLogin;
}

void CTdsServer::DropConnections()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (SOCKET client : m_clients)
        ::shutdown(client, SD_BOTH);
}

void CTdsServer::Take(SOCKET client)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clients.push_back(client);
    m_threads.emplace_back([this, client] { Serve(client); });
}

void CTdsServer::Serve(SOCKET client)
{
    CSession session;
    BYTE nType = 0;
    std::vector<BYTE> payload;
    bool bOpen = true;
    while (bOpen && ReadMessage(client, nType, payload))
    {
        CTokens tokens;
        if (nType == PRELOGIN)
        {
            bOpen = SendReply(client, PreLoginReply());
            continue;
        }
        if (nType == LOGIN7)
        {
            CLogin login;
            if (!ParseLogin(payload, login, session))
                break;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_nLogins;
                m_lastLogin = login;
            }
            if (!login.bIntegrated && login.strUser == m_strUser && login.strPassword == m_strPassword)
            {
                bOpen = SendReply(client, LoginAck(session));
                continue;
            }
            Error(tokens, session, LOGIN_FAILED, 14, "Login failed for user '" + login.strUser + "'.");
            SendReply(client, tokens.Bytes());
            break;
        }
        if (nType == ATTENTION)
        {
            Done(tokens, session, DONE_ATTENTION, 0, 0);
            bOpen = SendReply(client, tokens.Bytes());
            continue;
        }
        if (nType != SQL_BATCH)
        {
            Error(tokens, session, 0, 16, "This server answers only batches.");
            bOpen = SendReply(client, tokens.Bytes());
            continue;
        }
        std::string strBatch = BatchText(payload, session);
        long nDelay = DelayOf(strBatch);
        bool bCancelled = false;
        if (nDelay >= 0 && (!Delay(client, session, nDelay, bCancelled) || bCancelled))
        {
            bOpen = bCancelled;
            continue;
        }
        if (strBatch.compare(0, 6, "select") == 0)
        {
            bOpen = SendReply(client, Rows(session, 1));
            continue;
        }
        Done(tokens, session, 0, 0, 0);
        bOpen = SendReply(client, tokens.Bytes());
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clients.erase(std::find(m_clients.begin(), m_clients.end(), client));
    ::closesocket(client);
}
