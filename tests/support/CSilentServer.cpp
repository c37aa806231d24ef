#include "tests/support/CSilentServer.h"

#include "tests/support/LoopbackSocket.h"

CSilentServer::CSilentServer(int nPort, Connections connections, DWORD dwBound)
{
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
    m_socket = ListenOnLoopback(nPort, m_nPort);
    if (m_socket == INVALID_SOCKET)
        return;
    m_thread = std::thread([this, connections, dwBound] { Serve(connections, dwBound); });
}

// Waits for a connection a tenth of a second at a time, so that the held ones are looked at
// between two.
void CSilentServer::Serve(Connections connections, DWORD dwBound)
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
            // The client of an older connection has given up on it and moved on to this one.
            for (CClient& older : m_clients)
                older.bTimed = false;
            if (connections == DROP)
                ::closesocket(client);
            else
                m_clients.push_back({client, ::GetTickCount(), true});
            ++m_nAccepted;
        }
        for (CClient& client : m_clients)
        {
            if (client.bTimed && ::GetTickCount() - client.dwAccepted > dwBound)
            {
                ::closesocket(client.socket);
                client.socket = INVALID_SOCKET;
                client.bTimed = false;
                ++m_nOverruns;
            }
        }
    }
}

CSilentServer::~CSilentServer()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket != INVALID_SOCKET)
        ::closesocket(m_socket);
    for (const CClient& client : m_clients)
    {
        if (client.socket != INVALID_SOCKET)
            ::closesocket(client.socket);
    }
    ::WSACleanup();
}
