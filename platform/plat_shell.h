// platform/plat_shell.h — the few desktop services the game asks for.
#pragma once

#include <string>
#include <vector>

// Opens an http:// or https:// address in the desktop's browser with xdg-open, passing the address
// as one argument (no shell). Any other scheme is refused. Returns false when refused or not started.
bool        PlatShell_OpenUrl(const std::string& url);

// Setting the desktop wallpaper has no portable call here: always false, with a log line.
bool        PlatShell_SetWallpaper(const std::string& bmp_path);

// The per-user data home: $XDG_DATA_HOME, else $HOME/.local/share, absolute folders only; "" when
// neither is usable, with why set to one line saying what is wrong. GLINTROW_DATA_DIR replaces
// the whole game folder and is handled by the caller.
std::string PlatShell_UserDataHome(std::string* why = nullptr);

// Test seam: the launcher that starts a program from an argument vector (argv[0] is the program,
// looked up in PATH) without waiting for it; true when it started. nullptr restores the real one.
using PlatShellLauncher = bool (*)(const std::vector<std::string>& argv);
void        PlatShell_SetLauncher(PlatShellLauncher launcher);
