// platform/plat_net.cpp — IPv4 TCP sockets with a limit on every wait. Sockets stay non-blocking
// from their creation on; reading and writing wait with poll() against a real-time deadline.
#include "platform/plat_net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Fixes the end of the wait as a moment in time, so that a wait resumed after an interruption or
// partial transfer does not start its full time again. A negative time-out counts as 0: one check
// without waiting.
Clock::time_point DeadlineIn(int timeout_ms)
{
    return Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
}

// Never negative, because poll() takes a negative time-out as "wait for ever". Part of a
// millisecond rounds down to 0.
int MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : (int)left;
}

// poll() for one event until the deadline, across interruptions: 1 ready, 0 time-out, -1 error.
int WaitFor(int sock, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd p = { sock, events, 0 };
        const int r = poll(&p, 1, MsLeft(deadline));
        // A signal cut the wait short; the next round polls only for the time that is left.
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) return 0;
        // poll() counts a descriptor that is not open as a result, so without this test it would
        // pass for ready.
        if (p.revents & POLLNVAL) return -1;
        return 1;   // ready, or hung up / in error: the next read or write says which
    }
}

bool SetNonBlocking(int sock)
{
    // Reads the present flags first, so that adding O_NONBLOCK keeps the others.
    const int fl = fcntl(sock, F_GETFL, 0);
    return fl >= 0 && fcntl(sock, F_SETFL, fl | O_NONBLOCK) == 0;
}

// Takes ip and port in host byte order and converts both to network order. PlatNet_Resolve does
// the reverse, so addresses elsewhere here are plain numbers.
sockaddr_in Address(uint32_t ip, int port)
{
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    a.sin_addr.s_addr = htonl(ip);
    return a;
}

void Say(std::string* why, const std::string& text)
{
    if (why) *why = text;
}

} // namespace

// Returns the first IPv4 address found, in host byte order, or 0 on failure. PlatNet_Connect
// refuses 0, so a failed lookup can be passed on to it.
uint32_t PlatNet_Resolve(const std::string& host)
{
    if (host.empty()) return 0;
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return 0;
    uint32_t ip = 0;
    for (const addrinfo* a = found; a && !ip; a = a->ai_next)
        if (a->ai_family == AF_INET && a->ai_addr)
            ip = ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return ip;
}

std::string PlatNet_AddressText(uint32_t ip)
{
    return std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 255) + "." + std::to_string((ip >> 8) & 255) +
           "." + std::to_string(ip & 255);
}

// On success the caller owns the socket and closes it with PlatNet_Close; on failure the socket is
// already closed, and why, if given, holds the reason.
int PlatNet_Connect(uint32_t ip, int port, int timeout_ms, std::string* why)
{
    if (ip == 0 || port <= 0 || port > 65535) {
        Say(why, "no address to connect to");
        return PLATNET_NONE;
    }
    const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0) {
        Say(why, std::string("socket: ") + std::strerror(errno));
        return PLATNET_NONE;
    }
    if (!SetNonBlocking(sock)) {
        Say(why, std::string("socket: ") + std::strerror(errno));
        close(sock);
        return PLATNET_NONE;
    }
    const sockaddr_in a = Address(ip, port);
    if (connect(sock, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) return sock;
    // On a non-blocking socket EINPROGRESS is the normal answer. After EINTR the connection also
    // goes on in the background, so both cases wait below.
    if (errno != EINPROGRESS && errno != EINTR) {
        Say(why, std::strerror(errno));
        close(sock);
        return PLATNET_NONE;
    }
    // The socket becomes writable when the attempt ends, whether it worked or not; SO_ERROR then
    // tells which, with 0 for connected.
    const int ready = WaitFor(sock, POLLOUT, DeadlineIn(timeout_ms));
    int err = 0;
    socklen_t len = sizeof err;
    if (ready == 0) {
        Say(why, "no answer within " + std::to_string(timeout_ms) + " ms");
    } else if (ready < 0 || getsockopt(sock, SOL_SOCKET, SO_ERROR, &err, &len) != 0) {
        Say(why, std::strerror(errno));
    } else if (err != 0) {
        Say(why, std::strerror(err));
    } else {
        return sock;
    }
    close(sock);
    return PLATNET_NONE;
}

void PlatNet_Close(int sock)
{
    if (sock >= 0) close(sock);
}

// Gives 1 also when the peer has hung up, so ready does not promise data; the next read finds out.
int PlatNet_Poll(int sock, int timeout_ms)
{
    if (sock < 0) return -1;
    return WaitFor(sock, POLLIN, DeadlineIn(timeout_ms));
}

// Returns 1 for a full line, 0 on time-out, -1 on error or a closed connection. With 0 or -1, line
// holds whatever part had arrived.
int PlatNet_ReadLine(int sock, std::string& line, int timeout_ms, size_t max_len)
{
    line.clear();
    if (sock < 0) return -1;
    const Clock::time_point deadline = DeadlineIn(timeout_ms);
    for (;;) {
        // one byte at a time, so that nothing after the line's end is taken from the socket
        char c = 0;
        const ssize_t n = recv(sock, &c, 1, 0);
        if (n == 1) {
            if (c == '\n') return 1;
            // Characters beyond max_len are read but dropped, so an overlong line is cut and the
            // next call still starts at the following line.
            if (c != '\r' && line.size() < max_len) line += c;
            continue;
        }
        // The peer closed the connection before sending the line's end.
        if (n == 0) return -1;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        const int ready = WaitFor(sock, POLLIN, deadline);
        if (ready <= 0) return ready;
    }
}

// True only when all bytes were handed to the system, at once for size 0. After false, part of the
// data may already have gone out.
bool PlatNet_Write(int sock, const void* data, size_t size, int timeout_ms)
{
    if (sock < 0) return false;
    const char* p = static_cast<const char*>(data);
    const Clock::time_point deadline = DeadlineIn(timeout_ms);
    while (size > 0) {
        // MSG_NOSIGNAL: a peer that went away is an error here, not a signal that ends the game
        const ssize_t n = send(sock, p, size, MSG_NOSIGNAL);
        // send may take fewer bytes than offered: if 300 of 1000 go, the loop continues with the
        // remaining 700.
        if (n > 0) {
            p += n;
            size -= (size_t)n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        if (WaitFor(sock, POLLOUT, deadline) <= 0) return false;
    }
    return true;
}

// Listens on the loopback address only, so just programs on this machine can connect. With port 0
// the system picks a free port, which bound_port reports.
int PlatNet_Listen(int port, int* bound_port)
{
    const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0) return PLATNET_NONE;
    const int yes = 1;
    // Lets the port be bound again soon after an earlier listener closed, while old connections
    // still linger on it.
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const sockaddr_in a = Address(INADDR_LOOPBACK, port);
    sockaddr_in got;
    socklen_t len = sizeof got;
    if (bind(sock, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || listen(sock, 4) != 0 ||
        !SetNonBlocking(sock) || getsockname(sock, reinterpret_cast<sockaddr*>(&got), &len) != 0) {
        close(sock);
        return PLATNET_NONE;
    }
    if (bound_port) *bound_port = ntohs(got.sin_port);
    return sock;
}

// PLATNET_NONE covers a time-out as well as an error. The caller owns the returned socket.
int PlatNet_Accept(int listener, int timeout_ms)
{
    if (listener < 0 || WaitFor(listener, POLLIN, DeadlineIn(timeout_ms)) <= 0) return PLATNET_NONE;
    // The flags must be given here because Linux does not pass the listener's non-blocking mode on
    // to accepted sockets.
    const int sock = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    return sock < 0 ? PLATNET_NONE : sock;
}
