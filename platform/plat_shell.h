// platform/plat_shell.h — the few desktop services the game asks for.
#pragma once

#include <string>

// Opens an http:// or https:// address in the desktop's browser with xdg-open, passing the address
// as one argument (no shell). Any other scheme is refused. Returns false when refused or not started.
bool        PlatShell_OpenUrl(const std::string& url);

// Setting the desktop wallpaper has no portable call here: always false, with a log line.
bool        PlatShell_SetWallpaper(const std::string& bmp_path);

// The per-user data home: $XDG_DATA_HOME, else $HOME/.local/share; "" when neither is known.
// GLINTROW_DATA_DIR replaces the whole game folder and is handled by the caller.
std::string PlatShell_UserDataHome();
