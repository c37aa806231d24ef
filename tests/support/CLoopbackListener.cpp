#include "tests/support/CLoopbackListener.h"

#include <utility>

CLoopbackListener::CLoopbackListener(int nPort, Handler onAccept, Tick onTick)
    : m_onAccept(std::move(onAccept)), m_onTick(std::move(onTick))
{
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
    Listen(nPort);
    if (m_socket == INVALID_SOCKET)
        return;
    m_thread = std::thread([this] { Accept(); });
}

// Winsock stays started until here, after the owner has closed every socket of its own.
CLoopbackListener::~CLoopbackListener()
{
    Stop();
    ::WSACleanup();
}

sockaddr_in CLoopbackListener::Address(int nPort)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(nPort));
    return address;
}

void CLoopbackListener::Stop()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket != INVALID_SOCKET)
        ::closesocket(m_socket);
    m_socket = INVALID_SOCKET;
}

void CLoopbackListener::Listen(int nPort)
{
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET)
        return;
    sockaddr_in address = Address(nPort);
    int nLength = sizeof(address);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 8) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &nLength) != 0)
    {
        ::closesocket(listener);
        return;
    }
    m_socket = listener;
    m_nPort = ntohs(address.sin_port);
}

// The socket is waited on rather than blocked in, so that Stop() ends the thread without
// closing a socket another thread is using.
void CLoopbackListener::Accept()
{
    while (!m_bStop)
    {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(m_socket, &readable);
        timeval wait = {0, 100000};
        int nReady = ::select(0, &readable, nullptr, nullptr, &wait);
        if (nReady == SOCKET_ERROR)
            return;
        if (nReady > 0)
        {
            SOCKET client = ::accept(m_socket, nullptr, nullptr);
            if (client == INVALID_SOCKET)
                return;
            m_onAccept(client);
        }
        if (m_onTick)
            m_onTick();
    }
}
