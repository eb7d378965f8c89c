// board/board_later.cpp — the board's calls into Parts that are not built yet: images, the border
// frame, the view scroll, the game flow and the wizards. Each body does the least that keeps the
// board's own Parts working and says what it still lacks.
#include "board/board_local.h"

#include "board/board_standin.h"
#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "platform/plat_draw.h"


// The image sets: complete. path is "./images/pieces/" + family + index + ".png".
PlatImage* BoardLater_LoadPieceStrip(const std::string& family, int index, int dx, int dy, int frames)
{
    return Img_LoadPieceAnim(family, index, dx, dy, frames);
}

// Item tiles without frames: a masked still image with a centred handle.
PlatImage* BoardLater_LoadStillImage(const std::string& path)
{
    PlatImage* img = Img_Load(path, PLAT_IMG_MASKED);
    if (img) PlatDraw_MidHandle(img);
    return img;
}

void BoardLater_LoadPieceImages() { Img_LoadPieceImages(); }

void BoardLater_LoadBoardTileImages(bool lowdef)
{
    if (lowdef) Img_LoadTileImagesLowDef();
    else Img_LoadTileImages();
}

int BoardLater_SmallGemsMode() { return SMALLGEMS_MODE; }

// Lacks BombHelp_Chance of the match-3 frame: no bomb help yet.
int BoardLater_BombHelpChance() { return 0; }

// Lacks Border_ComputeTable: no border frame is computed.
void BoardLater_BorderComputeTable() {}

// Lacks the border frame's BorderSlot.Reset.
void BoardLater_BorderSlotsReset(Table_cell*) {}

float BoardLater_DistPointRect(int px, int py, int x, int y, int w, int h)
{
    return (float)Geo_DistPointRect(px, py, x, y, w, h);
}

// Lacks GameReset_BeforeLevelLoad of the match lifecycle; resets the board itself meanwhile.
void BoardLater_GameResetBeforeLevelLoad() { Table_ResetAll(); }

// Lacks level_is_running and Game_Reset_Reason of the match lifecycle: a new level.
int BoardLater_LevelIsRunning() { return 0; }
int BoardLater_GameResetReason() { return 0; }

// -1 means no style chosen yet, not every flag at once
int BoardLater_RelaxedMode() { return Relaxed_Mode < 0 ? 0 : Relaxed_Mode; }
int BoardLater_DisplayedLevel() { return Match_displayedlevel; }
int BoardLater_LevelCrt() { return LevelCrt; }

int BoardLater_VersionMajor() { return Version_Major; }
int BoardLater_VersionMinor() { return Version_Minor; }

// The view scroll itself (Screen_X, Screen_Y) is the board view's.
int  BoardLater_ViewX() { return Screen_X; }
int  BoardLater_ViewY() { return Screen_Y; }
void BoardLater_SetView(int x, int y)
{
    Screen_X = x;
    Screen_Y = y;
}

// Lacks the grip anchor of the board view (Grip_ViewX/Y, Grip_MouseX/Y, Screen_Xf/Yf).
void BoardLater_ResetGrip() {}

// Lacks the visible-cell bounds of the board drawing (Min_X_Vis ...).
void BoardLater_ResetVisibleBounds() {}

void BoardLater_GameZone(int& x, int& y, int& dx, int& dy)
{
    x = GameZone_X;
    y = GameZone_Y;
    dx = gamezone_dx;
    dy = gamezone_dy;
}

// Lacks Gfx_TextPopup with COMPLETED_ROOM_FX_TITLE.
void BoardLater_RoomCompletedPopup() { Log_Debug("Completed Room!"); }

// Lacks Doors_UpdateTargetFlags of the match-3 frame.
void BoardLater_DoorsUpdateTargetFlags() {}

// Lacks Level_IntroScene, Gold_Test, Interim_enabled and the scene states of the match lifecycle
// and the scenes; and the wizards' hall (TWizard.mSetLevel, mSelectWizard, the wizard button).
void BoardLater_SetIntroScene(int) {}
void BoardLater_SetGoldTest(int) {}
int  BoardLater_InterimEnabled() { return 0; }
int  BoardLater_SceneCompleted(int) { return 0; }
void BoardLater_WizardsApply(const int*, int, int) {}
