// tests/e2e/e2e_fixture.h — what the end-to-end tests share: whole files in and out, the
// key=value lines of a state dump, a pixel's lightness and hue, and a folder of its own for each
// test with the game run headless on a script inside it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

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
