// tests/e2e/e2e_fixture.h — what the end-to-end tests share: whole files in and out, the
// key=value lines of a state dump, and a pixel's lightness and hue.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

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

} // namespace e2e
