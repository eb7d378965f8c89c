// platform/plat_shell.cpp — opening web addresses, the wallpaper service and the per-user data home.
// Addresses come from data files, so only http and https pass, and xdg-open gets the address as one
// argument of an argument vector: no shell ever parses it.
#include "platform/plat_shell.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

PlatShellLauncher ShellLauncher = nullptr;     // nullptr: SpawnDetached

bool StartsWithNoCase(const std::string& s, const char* prefix)
{
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// An address worth handing to the browser: http:// or https://, something after the scheme, and no
// control character (a line break or an escape could smuggle a second request or a terminal code).
bool UrlAllowed(const std::string& url)
{
    size_t scheme = StartsWithNoCase(url, "http://") ? 7 : StartsWithNoCase(url, "https://") ? 8 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// Starts the program and reaps it on a thread of its own, so neither the game waits for the
// browser nor a finished opener stays a zombie.
bool SpawnDetached(const std::vector<std::string>& args)
{
    if (args.empty()) return false;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(err));
        return false;
    }
    std::thread([pid] {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

} // namespace

bool PlatShell_OpenUrl(const std::string& url)
{
    if (!UrlAllowed(url)) {
        std::fprintf(stderr, "refusing to open the address \"");
        for (unsigned char c : url) std::fputc(c < 0x20 || c == 0x7f ? '?' : c, stderr);
        std::fprintf(stderr, "\": only http and https addresses are opened\n");
        return false;
    }
    std::vector<std::string> argv = {"xdg-open", url};
    return ShellLauncher != nullptr ? ShellLauncher(argv) : SpawnDetached(argv);
}

bool PlatShell_SetWallpaper(const std::string& bmp_path)
{
    (void)bmp_path;
    std::fprintf(stderr, "setting the desktop wallpaper is not supported on this system\n");
    return false;
}

// Only absolute folders count: a relative one would put the saves wherever the game was started.
std::string PlatShell_UserDataHome(std::string* why)
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share";
    if (why) {
        if (home == nullptr) *why = "neither XDG_DATA_HOME nor HOME is set";
        else if (home[0] == '\0') *why = "HOME is empty";
        else *why = std::string("HOME=\"") + home + "\" is not an absolute folder (it must start with /)";
    }
    return std::string();
}

void PlatShell_SetLauncher(PlatShellLauncher launcher)
{
    ShellLauncher = launcher;
}
