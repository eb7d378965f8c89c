// TCP sockets on loopback: lines as the upload reads them, waits that end at their limit, refused
// connections, writes to a peer that went away.
#include "platform/plat_net.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// A connected pair on loopback: client is what the game holds, server what a test plays.
struct Pair {
    // PLATNET_NONE marks an end that isn't open. A test that closes one early must set it back to
    // this, or the destructor would close the same number twice.
    int listener = PLATNET_NONE, client = PLATNET_NONE, server = PLATNET_NONE;
    int port = 0;
    Pair()
    {
        // Port 0 asks the system for a free port, which comes back in port, so tests don't collide
        // over a fixed number.
        listener = PlatNet_Listen(0, &port);
        // Connecting before accepting works in one thread because the system completes the
        // handshake for a listening socket. A constructor can't use ASSERT, so tests check client
        // themselves.
        client = PlatNet_Connect(PlatNet_Resolve("127.0.0.1"), port, 2000);
        server = PlatNet_Accept(listener, 2000);
    }
    ~Pair()
    {
        PlatNet_Close(client);
        PlatNet_Close(server);
        PlatNet_Close(listener);
    }
    // The ASSERT returns only from Send; the test itself runs on after a failed write.
    void Send(const std::string& bytes) { ASSERT_TRUE(PlatNet_Write(server, bytes.data(), bytes.size(), 1000)); }
};

// The steady clock is unaffected by changes to the system time, so the limits checked with it
// hold.
long MsSince(std::chrono::steady_clock::time_point t)
{
    return (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count();
}

TEST(PlatNet, ResolvesDottedQuadsAndNoName)
{
    EXPECT_EQ(PlatNet_Resolve("127.0.0.1"), 0x7f000001u);
    EXPECT_EQ(PlatNet_Resolve("10.1.2.3"), 0x0a010203u);
    EXPECT_EQ(PlatNet_Resolve(""), 0u);
    EXPECT_EQ(PlatNet_AddressText(0xc0a80a05u), "192.168.10.5");
}

TEST(PlatNet, ReadsLinesAsTheServerSentThem)
{
    struct Case { const char* name; std::string sent; size_t max_len; std::vector<std::string> lines; };
    // With a limit of 6, "2201234567890" is cut to "220123" and the rest is discarded up to the
    // LF. The next read therefore starts cleanly at "226 ok" and not in the middle of the old
    // line.
    const Case cases[] = {
        { "CR LF ends a line, CR dropped", "220 hello\r\n331 more\r\n", 100, { "220 hello", "331 more" } },
        { "LF alone ends a line", "220 a\n230 b\n", 100, { "220 a", "230 b" } },
        { "an empty line", "\r\n227 x\r\n", 100, { "", "227 x" } },
        { "a long line is cut, its rest dropped", "2201234567890\r\n226 ok\r\n", 6, { "220123", "226 ok" } },
        { "CR inside a line", "a\rb\r\n", 100, { "ab" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair p;
        ASSERT_NE(p.client, PLATNET_NONE);
        p.Send(c.sent);
        for (const std::string& want : c.lines) {
            std::string line;
            ASSERT_EQ(PlatNet_ReadLine(p.client, line, 1000, c.max_len), 1);
            EXPECT_EQ(line, want);
        }
        std::string rest;
        // 0 means the wait ran out with no complete line, here after 20 ms, which shows that no
        // stray CR or leftover text was turned into an extra line.
        EXPECT_EQ(PlatNet_ReadLine(p.client, rest, 20, c.max_len), 0) << "nothing follows: " << rest;
    }
}

TEST(PlatNet, ASilentPeerEndsTheWaitAtItsLimit)
{
    Pair p;
    ASSERT_NE(p.client, PLATNET_NONE);
    p.Send("220 half a li");
    const auto start = std::chrono::steady_clock::now();
    std::string line;
    EXPECT_EQ(PlatNet_ReadLine(p.client, line, 150, 100), 0);
    // Ten milliseconds of slack under the 150 asked for, to allow for timer rounding.
    EXPECT_GE(MsSince(start), 140);
    EXPECT_EQ(line, "220 half a li");
    // The partial line was taken off the socket and handed over in line, so nothing is left to
    // poll for until the next send.
    EXPECT_EQ(PlatNet_Poll(p.client, 30), 0);
    p.Send("x");
    EXPECT_EQ(PlatNet_Poll(p.client, 1000), 1);
}

TEST(PlatNet, APeerThatClosesEndsTheRead)
{
    Pair p;
    ASSERT_NE(p.client, PLATNET_NONE);
    p.Send("221 bye");
    PlatNet_Close(p.server);
    p.server = PLATNET_NONE;
    std::string line;
    // -1 tells a closed connection from a timeout's 0. The text received before the close is still
    // delivered, though no line end came.
    EXPECT_EQ(PlatNet_ReadLine(p.client, line, 1000, 100), -1);
    EXPECT_EQ(line, "221 bye");
    EXPECT_EQ(PlatNet_ReadLine(PLATNET_NONE, line, 10, 100), -1);
}

TEST(PlatNet, WritingToAPeerThatWentAwayFailsWithoutEndingTheGame)
{
    Pair p;
    ASSERT_NE(p.client, PLATNET_NONE);
    PlatNet_Close(p.server);
    p.server = PLATNET_NONE;
    const std::string block(64 * 1024, 'x');
    bool failed = false;
    // The first write can succeed, since it only has to reach the local send buffer; the error
    // shows once the peer's reset has arrived. Hence the repeats, and an unhandled SIGPIPE would
    // end the test process here.
    for (int i = 0; i < 100 && !failed; ++i) failed = !PlatNet_Write(p.client, block.data(), block.size(), 500);
    EXPECT_TRUE(failed);
}

TEST(PlatNet, AFullPeerStopsTheWriteAtItsLimit)
{
    Pair p;
    ASSERT_NE(p.client, PLATNET_NONE);
    const std::string block(1 << 20, 'x');   // the server never reads: the buffers fill
    bool failed = false;
    const auto start = std::chrono::steady_clock::now();
    // Up to 64 MiB is offered, and the loop stops at the first write that can't finish in 100 ms.
    // Earlier blocks may fit in the buffers, so the overall bound is much looser than one limit.
    for (int i = 0; i < 64 && !failed; ++i) failed = !PlatNet_Write(p.client, block.data(), block.size(), 100);
    EXPECT_TRUE(failed);
    EXPECT_LT(MsSince(start), 5000);
}

TEST(PlatNet, ARefusedConnectionSaysWhy)
{
    int port = 0;
    // Opening and closing a listener yields a port number that was free a moment ago, so the
    // connection should be refused.
    const int l = PlatNet_Listen(0, &port);
    ASSERT_NE(l, PLATNET_NONE);
    PlatNet_Close(l);   // nobody listens there any more
    std::string why;
    EXPECT_EQ(PlatNet_Connect(0x7f000001u, port, 2000, &why), PLATNET_NONE);
    EXPECT_FALSE(why.empty());
    why.clear();
    // Address 0 is what Resolve returns on failure, so passing its result straight on still ends
    // in an error with a reason.
    EXPECT_EQ(PlatNet_Connect(0, 21, 2000, &why), PLATNET_NONE);
    EXPECT_FALSE(why.empty());
    // 70000 is above the highest port, 65535. The null pointer shows that the reason is optional.
    EXPECT_EQ(PlatNet_Connect(0x7f000001u, 70000, 2000, nullptr), PLATNET_NONE);
}

TEST(PlatNet, AnUnansweringHostIsGivenUpWithinTheLimit)
{
    // a documentation-only address: nothing answers, or the network says at once it is unreachable
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    EXPECT_EQ(PlatNet_Connect(PlatNet_Resolve("192.0.2.1"), 21, 300, &why), PLATNET_NONE);
    // Ten times the 300 ms limit, so a slow machine passes while a wait left to the system's own,
    // far longer connect timeout would not.
    EXPECT_LT(MsSince(start), 3000);
    EXPECT_FALSE(why.empty());
}

TEST(PlatNet, AcceptWithNobodyComingGivesNone)
{
    int port = 0;
    const int l = PlatNet_Listen(0, &port);
    ASSERT_NE(l, PLATNET_NONE);
    EXPECT_GT(port, 0);
    // The wait ends after 20 ms with no socket to close; only the listener is left to clean up.
    EXPECT_EQ(PlatNet_Accept(l, 20), PLATNET_NONE);
    PlatNet_Close(l);
}

} // namespace
