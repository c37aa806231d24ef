#pragma once

#include "tests/support/CLoopbackListener.h"
#include "tests/support/CStopwatch.h"

#include <atomic>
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

    bool IsListening() const { return m_listener.IsListening(); }
    int Port() const { return m_listener.Port(); }
    int Accepted() const { return m_nAccepted; }
    // The connections the server closed because their client was still waiting after the bound.
    int Overruns() const { return m_nOverruns; }

private:
    struct CClient
    {
        SOCKET socket;
        CStopwatch accepted;
        bool bTimed;  // its client may still be waiting for it
    };
    void Take(SOCKET client);
    void CloseOverruns();

    Connections m_connections;
    DWORD m_dwBound;
    std::atomic<int> m_nAccepted{0};
    std::atomic<int> m_nOverruns{0};
    std::vector<CClient> m_clients;
    // Last, so that it accepts only once the rest is made.
    CLoopbackListener m_listener;
};
