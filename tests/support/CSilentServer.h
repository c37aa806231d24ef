#pragma once

// Before any header that brings in windows.h, which would declare the older sockets.
#include <winsock2.h>

#include <atomic>
#include <thread>
#include <vector>

// A server on a loopback port that accepts every connection and never sends a byte: a client
// waits for its greeting until a timeout of its own ends the wait. The connections are held
// until the server is destroyed, or, for a server that drops them, closed at once, so that
// each attempt fails with the client's own message. The newest held connection still open
// after dwBound is closed by the server and counted as an overrun (a client that opens another
// has given up on the ones before): a client that lost its own timeout then fails the test
// within the bound, by the test's name, instead of waiting for as long as the runner lets it.
class CSilentServer
{
public:
    enum Connections
    {
        HOLD,
        DROP
    };
    // nPort 0 takes a free port.
    explicit CSilentServer(int nPort = 0, Connections connections = HOLD, DWORD dwBound = INFINITE);
    ~CSilentServer();
    CSilentServer(const CSilentServer&) = delete;
    CSilentServer& operator=(const CSilentServer&) = delete;

    bool IsListening() const { return m_nPort != 0; }
    int Port() const { return m_nPort; }
    int Accepted() const { return m_nAccepted; }
    // The connections the server closed because their client was still waiting after the bound.
    int Overruns() const { return m_nOverruns; }

private:
    struct CClient
    {
        SOCKET socket;
        DWORD dwAccepted;
        bool bTimed;  // its client may still be waiting for it
    };
    void Serve(Connections connections, DWORD dwBound);

    SOCKET m_socket = INVALID_SOCKET;
    int m_nPort = 0;
    std::atomic<int> m_nAccepted{0};
    std::atomic<int> m_nOverruns{0};
    std::atomic<bool> m_bStop{false};
    std::vector<CClient> m_clients;
    std::thread m_thread;
};
