// platform/plat_sys.cpp — start-up and shutdown of the platform layer and the environment seams
// (GLINTROW_HEADLESS, GLINTROW_DESKTOP, GLINTROW_SEED). Owns the one platform state struct.
#include "platform/plat.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <SDL.h>

#include "platform/plat_local.h"

PlatState Plat;

const PlatSettings& PlatSys_Settings() { return Plat.settings; }
const std::string& PlatSys_StartError() { return Plat.start_error; }

// "WxH" with both sides 1..65535; anything else is refused.
static bool ParseSize(const char* text, int* w, int* h) {
    char* end = nullptr;
    errno = 0;
    long a = std::strtol(text, &end, 10);
    if (end == text || errno || (*end != 'x' && *end != 'X')) return false;
    const char* second = end + 1;
    long b = std::strtol(second, &end, 10);
    if (end == second || errno || *end != '\0') return false;
    if (a < 1 || b < 1 || a > 65535 || b > 65535) return false;
    *w = (int)a;
    *h = (int)b;
    return true;
}

static bool ParseSeed(const char* text, unsigned* seed) {
    char* end = nullptr;
    errno = 0;
    unsigned long v = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0' || errno || v > UINT_MAX || text[0] == '-') return false;
    *seed = (unsigned)v;
    return true;
}

// Reads the environment into settings; a malformed value is reported and ignored.
static void ReadEnvironment(PlatSettings& s) {
    s = PlatSettings();
    const char* headless = std::getenv("GLINTROW_HEADLESS");
    s.headless = headless && std::strcmp(headless, "1") == 0;
    if (const char* desk = std::getenv("GLINTROW_DESKTOP"); desk && *desk) {
        if (!ParseSize(desk, &s.desktop_w, &s.desktop_h)) {
            std::fprintf(stderr, "platform: GLINTROW_DESKTOP=\"%s\" is not WIDTHxHEIGHT; ignored\n", desk);
            s.desktop_w = s.desktop_h = 0;
        }
    }
    if (s.headless && s.desktop_w == 0) {
        s.desktop_w = 1920;
        s.desktop_h = 1080;
    }
    if (const char* seed = std::getenv("GLINTROW_SEED"); seed && *seed) {
        if (ParseSeed(seed, &s.seed)) s.seed_given = true;
        else std::fprintf(stderr, "platform: GLINTROW_SEED=\"%s\" is not a number; ignored\n", seed);
    }
}

// plat_window.cpp: SIGTERM/SIGINT handlers for headless runs, window state reset.
void Window_Start();
void Window_Stop();

bool PlatSys_VideoDriverShowsWindow(const char* driver) {
    if (!driver || !*driver) return false;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

bool PlatSys_Init() {
    if (Plat.inited) return true;
    ReadEnvironment(Plat.settings);
    if (Plat.settings.headless) {
        PlatTime_SetVirtual(true);
    } else {
        // touches reach the game as touches only, never also as mouse clicks; SDL's own signal
        // handlers turn SIGINT and SIGTERM into SDL_QUIT
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Plat.start_error = std::string("Sorry, the game could not start its display: ") + SDL_GetError();
            return false;
        }
        Plat.sdl_started = true;
        // Without X11 or Wayland SDL falls back to a driver that shows nothing: the game would
        // run on, drawing into nothing, until killed.
        if (!PlatSys_VideoDriverShowsWindow(SDL_GetCurrentVideoDriver())) {
            Plat.start_error = PLAT_NO_DISPLAY_MESSAGE;
            SDL_Quit();
            Plat.sdl_started = false;
            return false;
        }
    }
    Window_Start();
    Plat.inited = true;
    return true;
}

void PlatSys_Shutdown() {
    if (!Plat.inited) return;
    PlatDraw_CloseScreen();
    PlatAudio_Shutdown();
    Window_Stop();
    if (Plat.sdl_started) {
        SDL_Quit();
        Plat.sdl_started = false;
    }
    if (Plat.settings.headless) PlatTime_SetVirtual(false);
    Plat.inited = false;
}

void PlatSys_Mark(const char* what) {
    const char* path = std::getenv("GLINTROW_TIMELINE");
    if (!path || !*path || !what) return;
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s %lld\n", what, (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
        std::fclose(f);
    }
}
