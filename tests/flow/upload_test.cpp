// tests/flow/upload_test.cpp — the game-log upload against a scripted FTP server on loopback run by
// the test itself: the exact command bytes, the file received, many-line greetings, a refused user
// that the password still logs in, a server that stops answering, hosts that refuse or never answer,
// the notices of each failure, the two conversations and the sending box in the blocked frame.
// One more run against a real FTP server from a Debian package, when it is installed.
#include "flow/upload.h"
#include "tests/flow/frontend_fixture.h"

#include "core/core.h"
#include "platform/plat_net.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>

namespace {

// An FTP server that follows a script: it greets, then answers each command by its word with the
// lines the test gave (none: it stays silent), serves one passive data connection and records
// every byte it was sent.
class ScriptedServer {
public:
    // A test may replace the greeting and the replies below, but only before Start, because the
    // server's thread reads them without a lock.
    std::vector<std::string> greeting = { "220 Frostdale test server ready" };
    std::map<std::string, std::vector<std::string>> replies = {
        { "user", { "331 password please" } }, { "pass", { "230 logged in" } },
        { "type", { "200 binary" } },           { "cwd", { "250 folder changed" } },
        { "pasv", { "227 Entering Passive Mode ({data})." } },
        { "stor", { "150 opening the data connection" } },   // 226 follows once the file is in
        { "quit", { "221 goodbye" } },
    };
    // Sent after the data connection has ended. An empty text makes the server say nothing, and
    // another code stands for a file that was not accepted.
    std::string after_file = "226 transfer complete";
    std::string commands;                   // every byte of the control connection, as received
    std::string file;                       // what came over the data connection
    int port = 0;

    // Both listeners are opened on port 0, which lets the system pick a free port. This happens
    // before the thread starts, because the test has to write the port into the configuration
    // first.
    ScriptedServer()
    {
        listener_ = PlatNet_Listen(0, &port);
        data_listener_ = PlatNet_Listen(0, &data_port_);
    }
    // The thread uses both listeners, so it must have ended before they are closed. A thread
    // object destroyed while still joinable would also end the whole program.
    ~ScriptedServer()
    {
        Join();
        PlatNet_Close(listener_);
        PlatNet_Close(data_listener_);
    }
    void Start() { thread_ = std::thread([this] { Run(); }); }
    // The recorded commands and file may be read only after this call, since the thread writes
    // them until it ends. The check allows a second call, which the destructor makes after a test
    // has already joined.
    void Join()
    {
        if (thread_.joinable()) thread_.join();
    }

private:
    int listener_ = PLATNET_NONE, data_listener_ = PLATNET_NONE, data_port_ = 0;
    std::thread thread_;

    void Say(int sock, const std::string& line)
    {
        std::string text = line;
        const size_t at = text.find("{data}");
        // The placeholder of 6 characters becomes the address and the port split into two bytes.
        // Port 5001 is written as 19,137, because 19 * 256 + 137 = 5001.
        if (at != std::string::npos)
            text.replace(at, 6, "127,0,0,1," + std::to_string(data_port_ / 256) + "," + std::to_string(data_port_ % 256));
        text += "\r\n";
        PlatNet_Write(sock, text.data(), text.size(), 2000);
    }
    void Run()
    {
        // The wait is limited to 5 seconds, so Join returns even when the game never connects.
        const int sock = PlatNet_Accept(listener_, 5000);
        if (sock == PLATNET_NONE) return;
        for (const std::string& g : greeting) Say(sock, g);
        for (;;) {
            std::string line;
            // Anything but a complete line ends the conversation, so a client that closes the
            // connection without quit does not keep the thread alive.
            if (PlatNet_ReadLine(sock, line, 5000, 4096) != 1) break;
            commands += line + "\r\n";  // the reader drops CR: a command without it fails below
            // A command without a space, such as quit, has no position to cut at, and substr then
            // takes the whole line.
            const std::string word = line.substr(0, line.find(' '));
            const auto r = replies.find(word);
            if (r != replies.end())
                for (const std::string& reply : r->second) Say(sock, reply);
            // The data connection is awaited only after a 150 reply. When a test refuses stor with
            // 425, no data connection has to come, and waiting for one would hold up the replies
            // for 5 seconds.
            if (word == "stor" && r != replies.end() && !r->second.empty() && r->second[0].rfind("150", 0) == 0) {
                const int data = PlatNet_Accept(data_listener_, 5000);
                // read in blocks: a byte at a time the server could not keep within the reply
                // limit on a busy machine
                char block[4096];
                for (ssize_t got; data != PLATNET_NONE;) {
                    if (PlatNet_Poll(data, 5000) != 1) break;
                    // A result of 0 means the sender has closed the connection, which is how the
                    // end of the file is known in this kind of transfer.
                    if ((got = recv(data, block, sizeof block, 0)) <= 0) break;
                    file.append(block, (size_t)got);
                }
                PlatNet_Close(data);
                if (!after_file.empty()) Say(sock, after_file);
            }
            if (word == "quit") break;
        }
        PlatNet_Close(sock);
    }
};

// Prepares a player, a level, short time limits and unseen conversations for each upload, and
// keeps the original configuration text so that a test can add server keys to it and go back to
// it.
class UploadTest : public FrontEndTest {
protected:
    static void SetUpTestSuite()
    {
        FrontEndTest::SetUpTestSuite();
        // A static local is initialised once per process, so the conversations are not loaded
        // again if the suite is set up a second time.
        static const bool loaded = Conv_LoadAll() > 0;
        (void)loaded;
    }
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Load();
        base_config_ = Flow_ReadFile(Config_Path);
        // The name and the level below become part of the name of the uploaded file,
        // 7_GRF_logs_Ann Lee.txt, including the space.
        Player_Names[0] = "Ann Lee";
        LevelCrt = 7;
        // Kept short so that a test with a silent server ends quickly. TearDown puts the longer
        // limits back, since both are globals.
        Ftp_ReplyLimitMs = 300;
        Ftp_ConnectLimitMs = 2000;
        Ftp_Abort = 0;
        Ftp_LastReply.clear();
        Dialog_Seen[CONV_REPORT_SENDING] = 0;
        Dialog_Seen[CONV_REPORT_SENT] = 0;
        conv_dlg_crt_id = -1;
    }
    void TearDown() override
    {
        Ftp_ReplyLimitMs = 3000;
        Ftp_ConnectLimitMs = 5000;
        FrontEndTest::TearDown();
    }
    // The tester's keys, added to the config.txt the game wrote.
    void Configure(const std::string& server, int port, const std::string& extra = "")
    {
        // The text is built from the saved configuration and not from the file on disk, so
        // repeated calls do not pile up keys of earlier cases.
        const std::string text = base_config_ + std::string(FTP_KEY_SERVER) + "=" + server + "\r\n" + FTP_KEY_PORT + "=" + std::to_string(port) +
                "\r\n" + FTP_KEY_PASSWORD + "=frost secret\r\n" + extra;
        ASSERT_TRUE(PlatFile_WriteAll(Config_Path, text));
    }
    std::string WriteExport()
    {
        std::string bytes;
        // At least 10000 bytes, more than two of the server's blocks of 4096, so the file cannot
        // arrive in a single read.
        for (int i = 0; bytes.size() < 10000; ++i) bytes += "Level : " + std::to_string(i) + "\r\nscore 1234\r\n";
        EXPECT_TRUE(PlatFile_WriteAll(UserLogs_ExportPath(), bytes));
        return bytes;
    }
    // Non-black pixels of the last frame that was flipped.
    long LitPixels()
    {
        PlatPixmap shot;
        // A screen that cannot be read gives -1, which differs from the 0 of a black one and fails
        // the checks for both.
        if (!PlatDraw_ReadScreen(shot)) return -1;
        long lit = 0;
        for (const uint32_t p : shot.px)
            if ((p & 0xffffffu) != 0) ++lit;
        return lit;
    }
    std::string TopDialog()
    {
        const std::vector<std::string> names = Dlg_Names();
        // The last name in the list is taken as the dialog on top, and with no dialog open the
        // result is an empty text.
        return names.empty() ? "" : names.back();
    }
    // Back to no open dialog and the config.txt of the start, for the next case of a table.
    void NextCase()
    {
        while (Dlg_AnyOpen()) Dlg_Close();
        ASSERT_TRUE(PlatFile_WriteAll(Config_Path, base_config_));
        Dialog_Seen[CONV_REPORT_SENDING] = 0;
        Dialog_Seen[CONV_REPORT_SENT] = 0;
        conv_dlg_crt_id = -1;
    }
    std::string base_config_;
};

const char* const HAPPY_COMMANDS =
    "user Gamelogs\r\npass frost secret\r\ntype i\r\ncwd logs\r\npasv\r\nstor 7_GRF_logs_Ann Lee.txt\r\nquit\r\n";

// Follows one upload from both ends: the server's record of commands and bytes, and the game's
// screen, conversations and log.
TEST_F(UploadTest, SendsTheCommandsAndTheFileThenThanksThePlayer)
{
    ScriptedServer server;
    Configure("127.0.0.1", server.port);
    const std::string bytes = WriteExport();
    // A black frame is flipped first, so any lit pixels found later must have been drawn during
    // the upload.
    PlatDraw_Cls();
    PlatDraw_Flip(false);
    ASSERT_EQ(LitPixels(), 0);
    server.Start();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Logs_Upload(), 1);
    const std::string log = testing::internal::GetCapturedStdout();
    // Joined before the record is read, so that the thread has finished writing it.
    server.Join();
    EXPECT_EQ(server.commands, HAPPY_COMMANDS);
    EXPECT_EQ(server.file, bytes);
    EXPECT_EQ(Ftp_DataPort > 0, true);
    // the sending box stood in the frame drawn while the game waited; the thanks came after it
    EXPECT_GT(LitPixels(), 2000);
    EXPECT_NE(Dialog_Seen[CONV_REPORT_SENDING], 0);
    EXPECT_EQ(conv_dlg_crt_id, CONV_REPORT_SENT);
    EXPECT_EQ(Ftp_FailedStep, "");
    EXPECT_EQ(log.find("frost secret"), std::string::npos) << "the password reached the log";
    // The log shows that the command was sent but has stars in place of the password.
    EXPECT_NE(log.find("OUT: pass ****"), std::string::npos);
    EXPECT_NE(log.find("IN:  226 transfer complete"), std::string::npos);
}

// None of these variations may change the result. In a greeting of several lines, a hyphen after
// the code announces more lines and a space marks the last one, so the game must not send its
// first command too early.
TEST_F(UploadTest, ServerVariationsThatStillDeliver)
{
    struct Case {
        const char* name;
        std::vector<std::string> greeting;
        std::vector<std::string> user_reply;
        std::string pasv;
        std::string extra_config;
        std::string want_commands;
    };
    const Case cases[] = {
        { "a greeting of three lines", { "220-Welcome", "220-to the valley", "220 ready" }, { "331 password please" },
          "227 Entering Passive Mode ({data}).", "", HAPPY_COMMANDS },
        { "530 to the user, then 230 to the password", { "220 ready" }, { "530 who?" },
          "227 Entering Passive Mode ({data}).", "", HAPPY_COMMANDS },
        { "a passive reply without its full stop", { "220 ready" }, { "331 password please" },
          "227 Entering Passive Mode ({data})", "", HAPPY_COMMANDS },
        { "the tester's user and folder", { "220 ready" }, { "331 password please" },
          "227 Entering Passive Mode ({data}).",
          std::string(FTP_KEY_USER) + "=tester\r\n" + FTP_KEY_FOLDER + "=in box\r\n",
          "user tester\r\npass frost secret\r\ntype i\r\ncwd in box\r\npasv\r\nstor 7_GRF_logs_Ann Lee.txt\r\nquit\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server for each case brings its own ports and an empty record, so the commands
        // of one case cannot mix with those of the next.
        ScriptedServer server;
        server.greeting = c.greeting;
        server.replies["user"] = c.user_reply;
        server.replies["pasv"] = { c.pasv };
        Configure("127.0.0.1", server.port, c.extra_config);
        const std::string bytes = WriteExport();
        server.Start();
        EXPECT_EQ(Logs_Upload(), 1);
        server.Join();
        EXPECT_EQ(server.commands, c.want_commands);
        EXPECT_EQ(server.file, bytes);
        EXPECT_EQ(conv_dlg_crt_id, CONV_REPORT_SENT);
        NextCase();
    }
}

// The expected commands show where the game gives up. A silent cwd is followed by quit alone,
// while a refused password is still followed by type and a refused pasv by stor. The step reported
// is the one that failed first, and quit is sent in every row.
TEST_F(UploadTest, EachFailureIsReportedWithItsStepAndNoThanks)
{
    struct Case {
        const char* name;
        std::string greeting;                  // "" keeps the default
        std::map<std::string, std::vector<std::string>> replies;   // replaced; {} makes one silent
        std::string after_file;
        std::string want_commands;             // what reached the server
        std::string want_step;
    };
    const Case cases[] = {
        { "a server that stops answering", "", { { "cwd", {} } }, "226 transfer complete",
          "user Gamelogs\r\npass frost secret\r\ntype i\r\ncwd logs\r\nquit\r\n", "opening the upload folder" },
        { "a refused login", "", { { "pass", { "530 wrong password" } }, { "type", { "530 log in first" } } },
          "226 transfer complete", "user Gamelogs\r\npass frost secret\r\ntype i\r\nquit\r\n", "logging in" },
        { "no passive mode", "", { { "pasv", { "502 not here" } }, { "stor", { "425 use passive mode first" } } },
          "226 transfer complete",
          "user Gamelogs\r\npass frost secret\r\ntype i\r\ncwd logs\r\npasv\r\nstor 7_GRF_logs_Ann Lee.txt\r\nquit\r\n",
          "opening the data connection" },
        { "the file never confirmed", "", {}, "451 disk full", HAPPY_COMMANDS, "sending the file" },
        { "a greeting that is no FTP", "SSH-2.0-something", {}, "226 transfer complete", "quit\r\n",
          "the server's greeting" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server;
        if (!c.greeting.empty()) server.greeting = { c.greeting };
        // Only the words a row names are replaced. An empty list leaves the command recorded but
        // unanswered, so the game runs into its reply limit of 300 ms.
        for (const auto& [word, lines] : c.replies) server.replies[word] = lines;
        server.after_file = c.after_file;
        Configure("127.0.0.1", server.port);
        WriteExport();
        server.Start();
        EXPECT_EQ(Logs_Upload(), 0);
        server.Join();
        EXPECT_EQ(server.commands, c.want_commands);
        EXPECT_EQ(Ftp_FailedStep, c.want_step);
        EXPECT_EQ(Dialog_Seen[CONV_REPORT_SENT], 0) << "thanked for a file that did not arrive";
        EXPECT_EQ(TopDialog(), "Dlg_UploadFailed");
        NextCase();
    }
}

TEST_F(UploadTest, HostsThatRefuseOrNeverAnswerFailWithinTheConnectLimit)
{
    int port = 0;
    const int closed = PlatNet_Listen(0, &port);
    PlatNet_Close(closed);   // nothing listens on port any more
    struct Case { const char* name; std::string server; int port; };
    const Case cases[] = {
        { "a refused port", "127.0.0.1", port },
        { "a host that does not answer", "192.0.2.1", 21 },
        { "a name that resolves to nothing", "no-such-host.invalid", 21 },
    };
    Ftp_ConnectLimitMs = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.server, c.port);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Logs_Upload(), 0);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // Ten times the connect limit, which leaves room for the name lookup and a busy machine
        // but still catches an upload that waits without a limit.
        EXPECT_LT(ms.count(), 3000);
        EXPECT_EQ(Ftp_Connected, 0);
        EXPECT_EQ(Ftp_FailedStep, "connecting to the server");
        // The sending conversation belongs to an established connection, so it must not have been
        // shown when connecting failed.
        EXPECT_EQ(Dialog_Seen[CONV_REPORT_SENDING], 0);
        EXPECT_EQ(TopDialog(), "Dlg_UploadFailed");
        NextCase();
    }
}

// Configure is not called, so the configuration has no server keys. The game must then tell the
// player that no upload is set up, instead of reporting a failed one.
TEST_F(UploadTest, NoServerSetUpSendsNothingAndSaysSo)
{
    WriteExport();
    EXPECT_EQ(Logs_Upload(), 0);
    EXPECT_EQ(TopDialog(), "Dlg_UploadNotSetUp");
    EXPECT_EQ(Ftp_Connected, 0);
    EXPECT_EQ(Dialog_Seen[CONV_REPORT_SENDING], 0);
    // the game wrote none of the keys into config.txt
    EXPECT_EQ(Flow_ReadFile(Config_Path).find("UPLOAD_"), std::string::npos);
}

// The port is the fifth number times 256 plus the sixth: 1,2 gives 258 and 255,255 gives 65535. A
// reply that cannot be read gives 0, including one with a number above 255 or too long for an
// integer.
TEST(UploadReplies, PassivePortFromTheLastTwoNumbers)
{
    struct Case { const char* reply; int port; };
    const Case cases[] = {
        { "227 Entering Passive Mode (127,0,0,1,19,137).", 5001 },
        { "227 Entering Passive Mode (127,0,0,1,19,137)", 5001 },
        { "227 =(10,0,0,2,255,255).", 65535 },
        { "227 (1,2,3,4,0,21)", 21 },
        { "227 ok (a (b (9,9,9,9,1,2).", 258 },     // the last parenthesis counts
        { "227 Entering Passive Mode", 0 },          // nothing to read
        { "227 (19)", 0 },
        { "227 ()", 0 },
        { "227 (", 0 },
        { "227 (1,2,3,4,256,1).", 0 },               // a number that is no byte
        { "227 (1,2,3,4,99999999999999999999,1).", 0 },
        { "227 (1,2,3,4,x,1).", 0 },
    };
    for (const Case& c : cases) EXPECT_EQ(Ftp_ParsePasvPort(c.reply), c.port) << c.reply;
}

// Only the first three characters are compared, so 2260 passes for 226 while the shorter 23 fails
// for 230. A failed check sets Ftp_Abort and a good one clears it.
TEST(UploadReplies, ChecksCompareTheCodeAndAGoodOneClearsAFailure)
{
    struct Case { const char* last; const char* code; int ok; };
    const Case cases[] = {
        { "230 logged in", "230", 1 }, { "230", "230", 1 },      { "530 no", "230", 0 },
        { "23", "230", 0 },            { "", "220", 0 },         { "2260 odd", "226", 1 },
    };
    for (const Case& c : cases) {
        // With no connection open, the result depends only on the reply text set here.
        Ftp_Socket = PLATNET_NONE;
        Ftp_Connected = 0;
        Ftp_LastReply = c.last;
        Ftp_Abort = c.ok;   // the opposite of what the check must leave
        EXPECT_EQ(Ftp_Check(c.code), c.ok) << c.last;
        EXPECT_EQ(Ftp_Abort, 1 - c.ok) << c.last;
    }
}

// The number of pieces is fixed by the separators alone: two commas give three pieces even when
// all of them are empty, and an empty text gives one empty piece.
TEST(UploadReplies, SplitGivesOneMorePieceThanSeparators)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Str_Split("1,2,3", ','), (V{ "1", "2", "3" }));
    EXPECT_EQ(Str_Split("", ','), (V{ "" }));
    EXPECT_EQ(Str_Split(",,", ','), (V{ "", "", "" }));
    EXPECT_EQ(Str_Split("abc", ','), (V{ "abc" }));
}

// One run against the FTP server of the python3-pyftpdlib package, on loopback with a user of the
// test's own; skipped when the package is not installed.
TEST_F(UploadTest, DeliversToARealFtpServer)
{
    // The shell command fails when Python or the package is missing, and the test is then skipped
    // and not counted as a failure.
    if (std::system("python3 -c 'import pyftpdlib' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-pyftpdlib is not installed";
    int port = 0;
    // Listening on port 0 finds a free port, which is released at once so that the Python server
    // can take it.
    const int probe = PlatNet_Listen(0, &port);
    PlatNet_Close(probe);
    const fs::path root = dir / "server";
    fs::create_directories(root / "logs");
    const std::string script =
        "import sys\n"
        "from pyftpdlib.authorizers import DummyAuthorizer\n"
        "from pyftpdlib.handlers import FTPHandler\n"
        "from pyftpdlib.servers import FTPServer\n"
        "a = DummyAuthorizer()\n"
        "a.add_user('Gamelogs', 'frost secret', sys.argv[1], perm='elradfmw')\n"
        "FTPHandler.authorizer = a\n"
        "FTPServer(('127.0.0.1', int(sys.argv[2])), FTPHandler).serve_forever()\n";
    ASSERT_TRUE(PlatFile_WriteAll((dir / "server.py").string(), script));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execlp("python3", "python3", (dir / "server.py").c_str(), root.c_str(), std::to_string(port).c_str(),
               (char*)nullptr);
        // Reached only if the program could not be started. It ends the child at once, without
        // running the rest of the test or the exit handlers a second time.
        _exit(127);
    }
    // wait until it listens
    bool up = false;
    // Up to 100 attempts, with a pause of 50 ms after each failed one, because the Python server
    // needs time to start before it accepts connections.
    for (int i = 0; i < 100 && !up; ++i) {
        const int s = PlatNet_Connect(0x7f000001u, port, 200);
        up = s != PLATNET_NONE;
        PlatNet_Close(s);
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Back from 300 ms to 3 seconds, since a real server in another process may answer more slowly
    // than the scripted one.
    Ftp_ReplyLimitMs = 3000;
    // A plain condition and not an assertion, because an assertion would leave the test before the
    // server process is stopped below.
    if (up) {
        // Given by name here, so the run also covers the name lookup with a host that does
        // resolve.
        Configure("localhost", port);
        const std::string bytes = WriteExport();
        EXPECT_EQ(Logs_Upload(), 1);
        EXPECT_EQ(Flow_ReadFile(root / "logs" / "7_GRF_logs_Ann Lee.txt"), bytes);
        EXPECT_EQ(conv_dlg_crt_id, CONV_REPORT_SENT);
    }
    // The server runs until it is told to stop, and waitpid then collects it so that no ended
    // child process is left behind.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(up) << "the FTP server did not start";
}

} // namespace
