/*
 * Builds loopback addresses and opens listening TCP sockets on them.
 */
#include "tests/support/LoopbackSocket.h"

sockaddr_in LoopbackAddress(int nPort)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(nPort));
    return address;
}

SOCKET ListenOnLoopback(int nPort, int& nBoundPort)
{
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = LoopbackAddress(nPort);
    int nLength = sizeof(address);
    if (listener == INVALID_SOCKET)
        return INVALID_SOCKET;
    // getsockname overwrites address with the port the system chose, so asking for port 0 still
    // reports a real one. On failure nBoundPort is left as it was.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 8) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &nLength) != 0)
    {
        ::closesocket(listener);
        return INVALID_SOCKET;
    }
    nBoundPort = ntohs(address.sin_port);
    return listener;
}
