// board/board_later.cpp — the board's calls into Parts that are not built yet: images, specials
// and items, the border frame, the view scroll, the game flow and the wizards. Each body does the
// least that keeps the board's own Parts working and says what it still lacks.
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

// The special pieces are not built yet: each special is made as a plain piece of its kind code,
// drawn with the gem tile of that code, so levels load and save with the right kinds.
PieceRef BoardLater_RainbowCreate(int x, int y) { return Gem_Create(x, y, PIECE_RAINBOW); }
PieceRef BoardLater_ScorelessCreate(int x, int y) { return Gem_Create(x, y, PIECE_SCORELESS); }
PieceRef BoardLater_SnowballCreate(int x, int y, int dir)
{
    PieceRef p = Gem_Create(x, y, PIECE_SNOWBALL);
    p->launched_vertical = dir;
    return p;
}
PieceRef BoardLater_GoldenCreate(int x, int y, int kind) { return Gem_Create(x, y, kind); }

// Lacks Stomper_Make: the stomper's counter, state and timer.
void BoardLater_StomperMake(const PieceRef& piece)
{
    piece->spelldata_counter = 1;
    piece->spelldata_state = 2;
}

// Lacks the coin creator of the items Part: a plain piece of the coin kind with its life time.
PieceRef BoardLater_CoinCreate(int cx, int cy, int kind)
{
    PieceRef p = Piece_Create(Table_X0 + cx * Cell_DX, Table_Y0 + cy * Cell_DY, kind, nullptr, 0,
                              Cell_DX, Cell_DY, 0);
    p->coin_timer = 10000;
    return p;
}

// Lacks BDP_Create: the item's tile, light column and reward rules. The piece carries its type,
// key and frost so that a level round-trips through the file.
PieceRef BoardLater_BDPCreate(int cx, int cy, int type, int key, int frozen)
{
    PieceRef p = Piece_Create(Table_X0 + cx * Cell_DX, Table_Y0 + cy * Cell_DY, PIECE_BDP, nullptr, 0,
                              Cell_DX, Cell_DY, 0);
    p->bdp_type = type;
    p->key_type = key;
    p->frozen = frozen;
    return p;
}

// Lacks BDP_CreateType20 (the key item of portals): as it will, the cell's exit kind becomes 20
// and the key is an item of kind 20.
PieceRef BoardLater_BDPCreateType20(int cx, int cy, int key, int frozen)
{
    if (Table_InBounds(cx, cy)) Table[cx][cy]->bottom_line = 20;
    PieceRef p = Piece_Create(Table_X0 + cx * Cell_DX, Table_Y0 + cy * Cell_DY, PIECE_BDP, nullptr, 0,
                              Cell_DX, Cell_DY, 0);
    p->bdp_type = 20;
    if (key != -1) p->key_type = key;
    p->frozen = frozen;
    return p;
}

// Lacks BDP_Finish: items never fly yet, so none is in flight when the board is saved.
void BoardLater_BDPFinish(const PieceRef&) {}

// Lacks BDPs_CreateGfxAll: the items' effects.
void BoardLater_BDPsCreateGfxAll() {}

// Lacks the items Part's tileset slot of item tiles (BDP_SetIdx): slot 1 after the gems.
int BoardLater_BDPSetIdx() { return 1; }

// Lacks BDP_InvIconIds of the items Part: the icon is not recorded yet.
void BoardLater_SetBDPInvIcon(int, int) {}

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
