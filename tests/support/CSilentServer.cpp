#include "tests/support/CSilentServer.h"

CSilentServer::CSilentServer(int nPort, Connections connections)
{
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
    m_socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(nPort));
    int nLength = sizeof(address);
    if (m_socket == INVALID_SOCKET ||
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_socket, 8) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &nLength) != 0)
        return;
    m_nPort = ntohs(address.sin_port);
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
    if (m_socket != INVALID_SOCKET)
        ::closesocket(m_socket);
    if (m_thread.joinable())
        m_thread.join();
    for (SOCKET client : m_clients)
        ::closesocket(client);
    ::WSACleanup();
}
