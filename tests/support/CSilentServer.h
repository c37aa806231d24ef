#pragma once

// Before any header that brings in windows.h, which would declare the older sockets.
#include <winsock2.h>

#include <atomic>
#include <thread>
#include <vector>

// A server on a loopback port that accepts every connection and never sends a byte: a client
// waits for its greeting until a timeout of its own ends the wait. The connections are held
// until the server is destroyed, or, for a server that drops them, closed at once, so that
// each attempt fails with the client's own message.
class CSilentServer
{
public:
    enum Connections
    {
        HOLD,
        DROP
    };
    // nPort 0 takes a free port.
    explicit CSilentServer(int nPort = 0, Connections connections = HOLD);
    ~CSilentServer();
    CSilentServer(const CSilentServer&) = delete;
    CSilentServer& operator=(const CSilentServer&) = delete;

    bool IsListening() const { return m_nPort != 0; }
    int Port() const { return m_nPort; }
    int Accepted() const { return m_nAccepted; }

private:
    SOCKET m_socket = INVALID_SOCKET;
    int m_nPort = 0;
    std::atomic<int> m_nAccepted{0};
    std::vector<SOCKET> m_clients;
    std::thread m_thread;
};
