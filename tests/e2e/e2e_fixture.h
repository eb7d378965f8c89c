// tests/e2e/e2e_fixture.h — what the end-to-end tests share: whole files in and out, the
// key=value lines of a state dump, and a pixel's lightness and hue.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A test that runs the game headless on a script in a temporary folder of its own, kept when
// the test fails. GLINTROW_GAME_BIN is the program, given by the build.
class GameRun : public ::testing::Test {
protected:
    explicit GameRun(const char* prefix) : prefix_(prefix) {}
    void SetUp() override
    {
        tmp = std::filesystem::temp_directory_path() /
              (std::string(prefix_) + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(tmp);
        std::filesystem::create_directories(tmp);
    }
    void TearDown() override
    {
        if (!HasFailure()) std::filesystem::remove_all(tmp);
    }
    // The exit code; -1 when the program did not exit by itself.
    int Play(const std::string& script, const std::string& env)
    {
        WriteFile(tmp / "script.txt", script);
        const std::string cmd = "GLINTROW_HEADLESS=1 GLINTROW_SEED=7 GLINTROW_DATA_DIR='" + (tmp / "data").string() +
                                "' GLINTROW_SCRIPT='" + (tmp / "script.txt").string() + "' " + env +
                                " timeout 600 '" GLINTROW_GAME_BIN "' >'" + (tmp / "out.txt").string() + "' 2>'" +
                                (tmp / "err.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path tmp;

private:
    const char* prefix_;
};

} // namespace e2e
