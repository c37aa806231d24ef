#include "tests/support/CSilentServer.h"

CSilentServer::CSilentServer(int nPort, Connections connections, DWORD dwBound)
    : m_connections(connections), m_dwBound(dwBound),
      m_listener(
          nPort, [this](SOCKET client) { Take(client); }, [this] { CloseOverruns(); })
{
}

CSilentServer::~CSilentServer()
{
    m_listener.Stop();
    for (const CClient& client : m_clients)
    {
        if (client.socket != INVALID_SOCKET)
            ::closesocket(client.socket);
    }
}

void CSilentServer::Take(SOCKET client)
{
    // The client of an older connection has given up on it and moved on to this one.
    for (CClient& older : m_clients)
        older.bTimed = false;
    if (m_connections == DROP)
        ::closesocket(client);
    else
        m_clients.push_back({client, CStopwatch(), true});
    ++m_nAccepted;
}

void CSilentServer::CloseOverruns()
{
    for (CClient& client : m_clients)
    {
        if (client.bTimed && client.accepted.Elapsed() > m_dwBound)
        {
            ::closesocket(client.socket);
            client.socket = INVALID_SOCKET;
            client.bTimed = false;
            ++m_nOverruns;
        }
    }
}
