#pragma once

#include "tests/support/CLoopbackListener.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A loopback port in front of a real server that passes every byte both ways until Stall(),
// and from then on passes none while it holds the connections open: a server that took the
// login and then stopped answering, or, given a number of bytes to let through, one that stopped
// in the middle of an answer. The stall ends after a bound of its own, with the connections
// closed, so that a client without a timeout fails in the end rather than hang.
class CStallingRelay
{
public:
    // Listens on nPort (0: a free port) and relays to nTargetPort on loopback.
    CStallingRelay(int nTargetPort, DWORD dwStallBoundMs, int nPort = 0);
    ~CStallingRelay();
    CStallingRelay(const CStallingRelay&) = delete;
    CStallingRelay& operator=(const CStallingRelay&) = delete;

    bool IsListening() const { return m_listener.IsListening(); }
    int Port() const { return m_listener.Port(); }
    // The server's next nPassBytes bytes still reach the client.
    void Stall(size_t nPassBytes = 0);
    // Stalls once the client sends bytes holding strMarker, which are not passed on: a server
    // that stopped after the login and the statements a driver sends by itself.
    void StallOn(const std::string& strMarker);

private:
    void Relay(SOCKET client);
    void Pass(SOCKET from, SOCKET to, bool bFromClient);
    bool HoldsMarker(const char* pBytes, int nBytes);
    void CloseAll();

    int m_nTargetPort;
    DWORD m_dwStallBoundMs;
    std::atomic<bool> m_bStalled{false};
    std::atomic<size_t> m_nPassBytes{0};
    std::string m_strMarker;
    std::mutex m_mutex;
    std::condition_variable m_ending;
    bool m_bEnding = false;
    std::vector<SOCKET> m_sockets;
    std::vector<std::thread> m_threads;
    std::thread m_timer;
    // Last, so that it accepts only once the rest is made.
    CLoopbackListener m_listener;
};
