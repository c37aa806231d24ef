#pragma once

// Before any header that brings in windows.h, which would declare the older sockets.
#include <winsock2.h>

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

    bool IsListening() const { return m_nPort != 0; }
    int Port() const { return m_nPort; }
    // The server's next nPassBytes bytes still reach the client.
    void Stall(size_t nPassBytes = 0);
    // Stalls once the client sends bytes holding strMarker, which are not passed on: a server
    // that stopped after the login and the statements a driver sends by itself.
    void StallOn(const std::string& strMarker);

private:
    void Accept();
    void Pass(SOCKET from, SOCKET to, bool bFromClient);
    bool HoldsMarker(const char* pBytes, int nBytes);
    void CloseAll();

    int m_nTargetPort;
    DWORD m_dwStallBoundMs;
    SOCKET m_listener = INVALID_SOCKET;
    int m_nPort = 0;
    std::atomic<bool> m_bStalled{false};
    std::atomic<size_t> m_nPassBytes{0};
    std::string m_strMarker;
    std::mutex m_mutex;
    std::condition_variable m_ending;
    bool m_bEnding = false;
    std::vector<SOCKET> m_sockets;
    std::vector<std::thread> m_threads;
    std::thread m_acceptor;
    std::thread m_timer;
};
