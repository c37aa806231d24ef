#pragma once

#include "tests/support/CLoopbackListener.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A server on a loopback port that speaks as much of SQL Server's wire protocol (TDS 7.x) as a
// client's login and a small answer need. It answers the pre-login without encryption, so the
// login arrives readable, and keeps what the login carried: the login name, the password (undone
// from the protocol's scrambling) and whether the client asked for integrated security. A login
// with the name and password the server was made with gets its acknowledgement; any other gets
// SQL Server's refusal, error 18456. After the login, a batch that starts with "select" gets one
// row of one int column, 1; "waitfor delay 'hh:mm:ss'" is answered once that time has passed, as
// a working server busy with a long query answers; any other batch gets only its end.
class CTdsServer
{
public:
    struct CLogin
    {
        std::string strUser;
        std::string strPassword;
        std::string strDatabase;
        bool bIntegrated = false;
    };

    // nPort 0 takes a free port.
    CTdsServer(const std::string& strUser, const std::string& strPassword, int nPort = 0);
    ~CTdsServer();
    CTdsServer(const CTdsServer&) = delete;
    CTdsServer& operator=(const CTdsServer&) = delete;

    bool IsListening() const { return m_listener.IsListening(); }
    int Port() const { return m_listener.Port(); }
    // The number of login packets received, and what the last one carried.
    int Logins() const;
    CLogin LastLogin() const;
    // Ends every open connection at once, as a server that was killed.
    void DropConnections();

private:
    void Take(SOCKET client);
    void Serve(SOCKET client);

    std::string m_strUser;
    std::string m_strPassword;
    mutable std::mutex m_mutex;
    int m_nLogins = 0;
    CLogin m_lastLogin;
    std::vector<SOCKET> m_clients;
    std::vector<std::thread> m_threads;
    // Last, so that it accepts only once the rest is made.
    CLoopbackListener m_listener;
};
