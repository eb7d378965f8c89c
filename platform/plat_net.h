// platform/plat_net.h — TCP sockets over IPv4, for the game-log upload. Every wait has a limit in
// real milliseconds (the headless virtual clock never moves while the game blocks), and writes to
// a peer that went away fail instead of ending the program. Not for anything that must not block
// the main loop: each call waits up to its limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int PLATNET_NONE = -1;       // no socket

// The first IPv4 address of a host name or dotted quad, in host byte order; 0 when it has none.
uint32_t PlatNet_Resolve(const std::string& host);
// "a.b.c.d" of an address in host byte order.
std::string PlatNet_AddressText(uint32_t ip);

// A TCP connection to ip:port, given up after timeout_ms; PLATNET_NONE when refused, unreachable
// or timed out (why gets one line saying which).
int  PlatNet_Connect(uint32_t ip, int port, int timeout_ms, std::string* why = nullptr);
void PlatNet_Close(int sock);               // PLATNET_NONE is fine

// Waits up to timeout_ms for bytes to read: 1 bytes (or the peer's end) are waiting, 0 none came,
// -1 the socket is unusable.
int  PlatNet_Poll(int sock, int timeout_ms);

// One line up to LF with CR dropped, given up timeout_ms after the call: 1 a line, 0 time-out, -1
// the peer closed or an error. The line keeps at most max_len characters; the rest of a longer
// line is read and dropped. Bytes after the LF stay in the socket for the next call; what a
// timed-out or closed call read of its line is in line.
int  PlatNet_ReadLine(int sock, std::string& line, int timeout_ms, size_t max_len);

// Sends all of the bytes, given up timeout_ms after the call; false when they could not all go.
bool PlatNet_Write(int sock, const void* data, size_t size, int timeout_ms);

// A listening TCP socket on 127.0.0.1 (port 0: any free one); PLATNET_NONE on failure. Tests run
// their scripted servers on it.
int  PlatNet_Listen(int port, int* bound_port);
// The next connection waiting on a listening socket, within timeout_ms; PLATNET_NONE when none.
int  PlatNet_Accept(int listener, int timeout_ms);
