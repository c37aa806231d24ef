#pragma once

// Before any header that brings in windows.h, which would declare the older sockets.
#include <winsock2.h>

// The address of nPort on 127.0.0.1.
sockaddr_in LoopbackAddress(int nPort);

// A socket listening on nPort of 127.0.0.1 (0 takes a free port), with the port it got in
// nBoundPort; INVALID_SOCKET when it cannot listen. Winsock must be started.
SOCKET ListenOnLoopback(int nPort, int& nBoundPort);
