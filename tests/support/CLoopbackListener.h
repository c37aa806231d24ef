#pragma once

// Before any header that brings in windows.h, which would declare the older sockets.
#include <winsock2.h>

#include <atomic>
#include <functional>
#include <thread>

// A socket listening on a port of 127.0.0.1 and the thread that accepts its connections: each
// one goes to the handler, which owns it from then on. The thread wakes a tenth of a second at
// a time, with a connection or without, and calls the tick after each wait, so that a server can
// look at the connections it holds between two. Both run on the accepting thread alone, which
// has ended once Stop() returns: the server that owns the listener calls Stop() first in its
// destructor, before it closes what the handler kept.
class CLoopbackListener
{
public:
    using Handler = std::function<void(SOCKET)>;
    using Tick = std::function<void()>;

    // nPort 0 takes a free port.
    CLoopbackListener(int nPort, Handler onAccept, Tick onTick = Tick());
    ~CLoopbackListener();
    CLoopbackListener(const CLoopbackListener&) = delete;
    CLoopbackListener& operator=(const CLoopbackListener&) = delete;

    // The address of nPort on 127.0.0.1.
    static sockaddr_in Address(int nPort);

    bool IsListening() const { return m_nPort != 0; }
    int Port() const { return m_nPort; }
    // Accepts no more and closes the listening socket; the handler and the tick have returned.
    void Stop();

private:
    void Listen(int nPort);
    void Accept();

    Handler m_onAccept;
    Tick m_onTick;
    SOCKET m_socket = INVALID_SOCKET;
    int m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};
