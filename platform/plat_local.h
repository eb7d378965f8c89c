// platform/plat_local.h — the one struct of platform state, shared by the platform's own files.
// Nothing outside platform/ includes this. Driver internals stay inside their own files; only what
// two or more of them must agree on lives here.
#pragma once

#include "platform/plat.h"

struct SDL_Window;

struct PlatState {
    PlatSettings settings;                  // read once by PlatSys_Init
    bool         inited      = false;       // PlatSys_Init ran and succeeded
    bool         sdl_started = false;       // SDL video + events are up (never when headless)
    SDL_Window*  window      = nullptr;     // the game window; nullptr headless or before OpenScreen
    void*        gl_context  = nullptr;     // SDL_GLContext of the window, kept across re-opens
    std::string  start_error;               // why PlatSys_Init failed: one line for the player
};

extern PlatState Plat;                      // defined in plat_sys.cpp
