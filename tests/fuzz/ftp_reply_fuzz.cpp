// libFuzzer target: any bytes as what an FTP server sends on the control connection. The upload's
// line reader takes them from a real socket; every line goes through the reply checks and the
// passive-port reader. No line is longer than the reader keeps, and no port is outside 0..65535.
#include "core/core.h"
#include "flow/upload.h"
#include "platform/plat_net.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16384) return 0;   // a socket pair's buffer holds this much without a reader
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0) return 0;
    size_t sent = 0;
    while (sent < size) {
        const ssize_t n = send(pair[1], data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += (size_t)n;
    }
    close(pair[1]);   // the server is done: the reader sees the end after the bytes

    Ftp_Socket = pair[0];
    Ftp_Connected = 1;
    Ftp_ReplyLimitMs = 0;
    Ftp_LastReply.clear();
    static const char* const CODES[] = { "220", "331", "230", "200", "250", "227", "150", "226" };
    for (int n = 0; Ftp_Connected && n < 100000; ++n) {
        const std::string line = receiveLineFromServer();
        if (line.size() > 1024 || line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
        const int port = Ftp_ParsePasvPort(line);
        if (port < 0 || port > 65535) __builtin_trap();
        const int ok = Ftp_Check(CODES[n % 8]);
        if (ok != (Ftp_Abort == 0 ? 1 : 0)) __builtin_trap();
        if (line.empty() && Ftp_Abort) break;   // a time-out: nothing more came
    }
    if (Ftp_Socket != PLATNET_NONE) close(Ftp_Socket);
    Ftp_Socket = PLATNET_NONE;
    Ftp_Connected = 0;
    return 0;
}
