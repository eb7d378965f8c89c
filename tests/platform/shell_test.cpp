// Opening addresses (through a recording launcher: no browser starts), wallpaper, data home.
#include "platform/plat_shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <sys/stat.h>

namespace {

// Checks which addresses reach the desktop's opener and in what form, that a wallpaper request is
// refused, and where user data goes. PlatShell_OpenUrl hands an argument list to a launcher; most
// of its tests swap in RecordingLauncher, which stores the list in Launched and answers
// LauncherResult. One test keeps the real launcher and puts a script of its own on PATH instead.
// RecordLaunches and EnvVar undo their changes when their scope ends, so launcher and environment
// are restored even when an assertion leaves a test early.
std::vector<std::vector<std::string>> Launched;
bool LauncherResult = true;

bool RecordingLauncher(const std::vector<std::string>& argv)
{
    Launched.push_back(argv);
    return LauncherResult;
}

// Resets both globals as well as the launcher, since a test may have left LauncherResult false.
// Passing nullptr at the end brings back the real launcher, which
// RealOpenerGetsTheAddressAsOneArgument needs.
struct RecordLaunches {
    RecordLaunches()
    {
        Launched.clear();
        LauncherResult = true;
        PlatShell_SetLauncher(RecordingLauncher);
    }
    ~RecordLaunches() { PlatShell_SetLauncher(nullptr); }
};

// Sets or unsets an environment variable for one scope.
struct EnvVar {
    std::string name;
    // Empty means the variable was not set, which is kept apart from set to "".
    std::optional<std::string> old;
    EnvVar(const char* n, const char* value) : name(n)
    {
        // The value must be copied before setenv, which may invalidate the pointer getenv
        // returned.
        if (const char* v = std::getenv(n)) old = v;
        if (value != nullptr) setenv(n, value, 1);
        else unsetenv(n);
    }
    ~EnvVar()
    {
        if (old) setenv(name.c_str(), old->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

} // namespace

TEST(PlatShell, OpenUrlPassesOnlyWebAddressesAsOneArgument)
{
    RecordLaunches rec;
    struct Case {
        std::string url;
        bool        opened;
    };
    const Case cases[] = {
        {"https://example.com/game?id=3&x=y", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/A", true},
        {"hTTp://x", true},
        {"https://x/a b;rm -rf ~ $(id) `id` 'q\"", true},   // passed untouched: no shell reads it
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://x\n", false},
        {"http://x\r\nhttp://y", false},
        {std::string("http://x\0y", 10), false},
        {"http://x\x1b[2J", false},
        {"http://x\x7f", false},
        {"", false},
        {"http://", false},
        {"https:/x", false},
        {"ftp://example.com", false},
        {" http://example.com", false},
        {"-http://example.com", false},
        {"mailto:a@b", false},
        {"xdg-open", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Launched.clear();
        EXPECT_EQ(PlatShell_OpenUrl(c.url), c.opened);
        if (c.opened) {
            ASSERT_EQ(Launched.size(), 1u);
            EXPECT_EQ(Launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(Launched.empty());
        }
    }
}

TEST(PlatShell, OpenUrlFailsWhenTheOpenerCannotStart)
{
    RecordLaunches rec;
    LauncherResult = false;
    EXPECT_FALSE(PlatShell_OpenUrl("https://example.com"));
    // The one recorded launch shows that the failure came from the launcher, not from the address
    // check, and that it was not tried again.
    EXPECT_EQ(Launched.size(), 1u);
}

TEST(PlatShell, RealOpenerGetsTheAddressAsOneArgument)
{
    // a stand-in xdg-open, found first on PATH, writes down the arguments it was given
    char tmpl[] = "/tmp/glintrow_shell_test_XXXXXX";
    // mkdtemp writes the final name over the X's, so tmpl has to be a writable array.
    const std::string dir = mkdtemp(tmpl);
    const std::string out = dir + "/args.txt";
    {
        // The inner scope closes the file before it is run: the text must be flushed, and Linux
        // refuses to execute a file still open for writing.
        std::ofstream script(dir + "/xdg-open");
        // The script writes to a .part file and then renames it, so the wait below never sees half
        // the output. mv needs its full path because PATH will hold only the test folder.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << ".part'\n/bin/mv '" << out << ".part' '" << out << "'\n";
    }
    ASSERT_EQ(::chmod((dir + "/xdg-open").c_str(), 0755), 0);

    const std::string url = "https://example.com/a b;touch " + dir + "/pwned $(id) `id`";
    {
        EnvVar path("PATH", dir.c_str());
        EXPECT_TRUE(PlatShell_OpenUrl(url));
    }
    const auto start = std::chrono::steady_clock::now();
    // The opener may still be running when OpenUrl returns. After five seconds the wait gives up,
    // and the comparison below fails on empty text.
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    // The leading 1 is the argument count; an address split at its space would give a higher one.
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));

    // no opener on PATH: reported as not started
    {
        // This folder is never created, so the search for xdg-open finds nothing.
        EnvVar path("PATH", (dir + "/empty").c_str());
        testing::internal::CaptureStderr();
        EXPECT_FALSE(PlatShell_OpenUrl("https://example.com"));
        testing::internal::GetCapturedStderr();
    }
    std::filesystem::remove_all(dir);
}

TEST(PlatShell, WallpaperIsNotSupported)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(PlatShell_SetWallpaper("/tmp/wallpaper_0.bmp"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "setting the desktop wallpaper is not supported on this system"),
              std::string::npos);
}

TEST(PlatShell, UserDataHomeFollowsXdgThenHome)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME is taken as it is; otherwise "/.local/share" is added to an
    // absolute HOME. With neither, the answer is empty, as for "" and "relative".
    const Case cases[] = {
        {"/srv/data", "/home/ann", "/srv/data"},
        {nullptr, "/home/ann", "/home/ann/.local/share"},
        {"", "/home/ann", "/home/ann/.local/share"},
        {"relative/data", "/home/ann", "/home/ann/.local/share"},   // only absolute folders count
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"", "relative", ""},
        {"/srv/data", nullptr, "/srv/data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)"));
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(PlatShell_UserDataHome(), c.expected);
    }
}
