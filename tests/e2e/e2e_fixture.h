// tests/e2e/e2e_fixture.h — what the end-to-end tests share: whole files in and out, the
// key=value lines of a state dump, a pixel's lightness and hue, the programs a run in a real
// window starts and stops (Xvfb, the game), and a folder of its own for each test with the game
// run headless on a script inside it.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace e2e {

inline std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The key=value lines of a dump; empty when the file is missing.
inline std::map<std::string, std::string> Dump(const std::filesystem::path& p)
{
    std::map<std::string, std::string> kv;
    std::istringstream in(ReadFile(p));
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) kv[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return kv;
}

inline int Red(uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
inline int Blue(uint32_t argb) { return static_cast<int>(argb & 0xFF); }

// Whether a tool is on the PATH.
inline bool Have(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a shell command as its own process; its pid.
inline pid_t Spawn(const std::string& cmd)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Ends a process Spawn started: asked first, then killed after five seconds.
inline void Stop(pid_t pid)
{
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Starts Xvfb with a screen of `size` ("1680x1050") on a free display; its pid, and its name
// (":N") in `display`.
inline pid_t StartXvfb(const std::string& size, std::string& display)
{
    int n = 100 + ::getpid() % 400;
    while (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) ++n;
    display = ":" + std::to_string(n);
    const pid_t pid = Spawn("Xvfb " + display + " -screen 0 " + size + "x24 -nolisten tcp >/dev/null 2>&1");
    // a game started before the server listens finds no display: wait for its socket (a loaded
    // machine can take seconds)
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    for (int i = 0; i < 300 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return pid;
}

// A script for a run in a real window: a dump of every frame from the 31st into `dump`, for the
// test to watch while it drives the window, and a quit at frame 6000 should the test not stop it.
inline void WriteDumpEveryFrame(const std::filesystem::path& script, const std::filesystem::path& dump)
{
    std::string text;
    for (int f = 31; f < 6000; ++f) text += std::to_string(f) + " dump " + dump.string() + "\n";
    text += "6000 quit\n";
    WriteFile(script, text);
}

// A working folder as a player's install has it (the game's resources and sounds, linked) plus the
// fixture scene's pictures below ./images/<sub>/ for each sub named; named for `what` and the test.
inline std::filesystem::path FixtureSceneFolder(const char* what, std::initializer_list<const char*> subs)
{
    namespace fs = std::filesystem;
    const fs::path d = fs::temp_directory_path() /
                       (std::string("glintrow_") + what + "_" + std::to_string(::getpid()) + "_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(d);
    fs::create_directories(d);
    const fs::path game = fs::path(GLINTROW_GAME_BIN).parent_path();
    fs::create_directory_symlink(game / "resources", d / "resources");
    fs::create_directory_symlink(game / "sounds", d / "sounds");
    for (const char* sub : subs) {
        fs::create_directories(d / "images" / sub);
        for (const auto& e : fs::directory_iterator(fs::path(GLINTROW_HOG_FIXTURE) / "images" / sub))
            fs::create_symlink(e.path(), d / "images" / sub / e.path().filename());
    }
    return d;
}

// Waits up to `seconds` for the dump to show what `ok` looks for.
template <class F>
bool WaitFor(const std::filesystem::path& dump, int seconds, F ok)
{
    for (int i = 0; i < seconds * 10; ++i) {
        auto kv = Dump(dump);
        if (!kv.empty() && ok(kv)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Each test gets a fresh folder, kept when the test fails so its shots and logs can be read.
class RunFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        tmp = std::filesystem::temp_directory_path() / (std::string("glintrow_") + t->test_suite_name() + "_" +
                                                        std::to_string(::getpid()) + "_" + t->name());
        std::filesystem::remove_all(tmp);
        std::filesystem::create_directories(tmp);
    }
    void TearDown() override
    {
        if (!HasFailure()) std::filesystem::remove_all(tmp);
    }

    // Runs the game headless on the script, with its data in data_dir and the extra environment;
    // its output goes to out.txt and err.txt. The time-out only guards against a hang. Returns the
    // exit code, -1 when the game did not exit by itself.
    int RunGame(const std::string& script, const std::string& data_dir, const std::string& env, int timeout_s)
    {
        WriteFile(tmp / "script.txt", script);
        const std::string cmd = "GLINTROW_HEADLESS=1 GLINTROW_SEED=7 GLINTROW_DATA_DIR='" + data_dir +
                                "' GLINTROW_SCRIPT='" + (tmp / "script.txt").string() + "' " + env + " timeout " +
                                std::to_string(timeout_s) + " '" GLINTROW_GAME_BIN "' >'" + P("out.txt") + "' 2>'" +
                                P("err.txt") + "'";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string P(const char* name) const { return (tmp / name).string(); }

    std::filesystem::path tmp;
};

} // namespace e2e
