#include "tests/support/CStallingRelay.h"

#include <algorithm>
#include <chrono>

CStallingRelay::CStallingRelay(int nTargetPort, DWORD dwStallBoundMs, int nPort)
    : m_nTargetPort(nTargetPort), m_dwStallBoundMs(dwStallBoundMs),
      m_listener(nPort, [this](SOCKET client) { Relay(client); })
{
}

CStallingRelay::~CStallingRelay()
{
    m_listener.Stop();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bEnding = true;
    }
    m_ending.notify_all();
    CloseAll();
    // A relaying thread may still start the stall's timer until it has ended.
    for (std::thread& thread : m_threads)
        thread.join();
    if (m_timer.joinable())
        m_timer.join();
}

void CStallingRelay::StallOn(const std::string& strMarker)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strMarker = strMarker;
}

void CStallingRelay::Stall(size_t nPassBytes)
{
    if (!m_bStalled)
        m_nPassBytes = nPassBytes;
    if (m_bStalled.exchange(true))
        return;
    m_timer = std::thread([this] {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_ending.wait_for(
                lock, std::chrono::milliseconds(m_dwStallBoundMs), [this] { return m_bEnding; });
        }
        CloseAll();
    });
}

void CStallingRelay::Relay(SOCKET client)
{
    SOCKET server = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in target = CLoopbackListener::Address(m_nTargetPort);
    if (server == INVALID_SOCKET ||
        ::connect(server, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0)
    {
        ::closesocket(client);
        if (server != INVALID_SOCKET)
            ::closesocket(server);
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sockets.push_back(client);
    m_sockets.push_back(server);
    m_threads.emplace_back([this, client, server] { Pass(client, server, true); });
    m_threads.emplace_back([this, client, server] { Pass(server, client, false); });
}

// What arrives once the relay stalls is read and dropped, so the sender never waits on a full
// buffer and sees nothing but silence.
void CStallingRelay::Pass(SOCKET from, SOCKET to, bool bFromClient)
{
    char buffer[4096];
    for (;;)
    {
        int nRead = ::recv(from, buffer, sizeof(buffer), 0);
        if (nRead <= 0)
            return;
        if (bFromClient && HoldsMarker(buffer, nRead))
            Stall();
        int nPass = nRead;
        if (m_bStalled)
        {
            nPass = bFromClient ? 0 : static_cast<int>(std::min<size_t>(nRead, m_nPassBytes));
            m_nPassBytes -= nPass;
        }
        if (nPass > 0 && ::send(to, buffer, nPass, 0) != nPass)
            return;
    }
}

bool CStallingRelay::HoldsMarker(const char* pBytes, int nBytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_strMarker.empty() &&
           std::string(pBytes, static_cast<size_t>(nBytes)).find(m_strMarker) != std::string::npos;
}

void CStallingRelay::CloseAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (SOCKET socket : m_sockets)
        ::closesocket(socket);
    // Emptied so that the timer and the destructor, which both call this, never close a handle
    // twice.
    m_sockets.clear();
}
