/*
 * Listens on loopback and lets one thread accept until the listening socket is closed.
 */
#include "tests/support/CSilentServer.h"

#include "tests/support/LoopbackSocket.h"

CSilentServer::CSilentServer(int nPort, Connections connections)
{
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
    m_socket = ListenOnLoopback(nPort, m_nPort);
    if (m_socket == INVALID_SOCKET)
        return;
    m_thread = std::thread([this, connections] {
        for (;;)
        {
            SOCKET client = ::accept(m_socket, nullptr, nullptr);
            if (client == INVALID_SOCKET)
                return;
            if (connections == DROP)
                ::closesocket(client);
            else
                m_clients.push_back(client);
            ++m_nAccepted;
        }
    });
}

CSilentServer::~CSilentServer()
{
    // Closing the listener makes the blocked accept fail, which ends the thread; the join before
    // the client loop means m_clients is no longer being added to.
    if (m_socket != INVALID_SOCKET)
        ::closesocket(m_socket);
    if (m_thread.joinable())
        m_thread.join();
    for (SOCKET client : m_clients)
        ::closesocket(client);
    ::WSACleanup();
}
