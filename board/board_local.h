// board/board_local.h — the board folder's own helpers: text parsing shared by the tile table and
// the level information reader, and the calls into Parts that are not built yet.
// Not for other folders: they use board/board.h.
#pragma once

#include "board/board.h"

#include <string>

// ---- small parsing helpers --------------------------------------------------------------------
// The game's text-to-integer rule: blanks, an optional sign, decimal digits up to the first other
// character; "$" reads base 16 and "%" base 2; no digits give 0. Saturates instead of overflowing.
int         Board_TextToInt(const std::string& text, size_t pos = 0, size_t* end = nullptr);
std::string Board_Lower(std::string s);

// ---- calls into Parts that come later (board_later.cpp) -----------------------------------------
// Each wrapper says in board_later.cpp what it still lacks; later issues replace the bodies.
PlatImage* BoardLater_LoadPieceStrip(const std::string& family, int index, int dx, int dy, int frames);
PlatImage* BoardLater_LoadStillImage(const std::string& path);
void       BoardLater_LoadPieceImages();
void       BoardLater_LoadBoardTileImages(bool lowdef);
int        BoardLater_SmallGemsMode();

int        BoardLater_BombHelpChance();

void       BoardLater_BorderComputeTable();
void       BoardLater_BorderSlotsReset(Table_cell* cell);
float      BoardLater_DistPointRect(int px, int py, int x, int y, int w, int h);

void       BoardLater_GameResetBeforeLevelLoad();
int        BoardLater_LevelIsRunning();
int        BoardLater_GameResetReason();
int        BoardLater_RelaxedMode();
int        BoardLater_DisplayedLevel();
int        BoardLater_LevelCrt();
int        BoardLater_VersionMajor();
int        BoardLater_VersionMinor();

int        BoardLater_ViewX();
int        BoardLater_ViewY();
void       BoardLater_SetView(int x, int y);
void       BoardLater_ResetGrip();
void       BoardLater_ResetVisibleBounds();
void       BoardLater_GameZone(int& x, int& y, int& dx, int& dy);
void       BoardLater_RoomCompletedPopup();
void       BoardLater_DoorsUpdateTargetFlags();

void       BoardLater_SetIntroScene(int scene);
void       BoardLater_SetGoldTest(int value);
int        BoardLater_InterimEnabled();
int        BoardLater_SceneCompleted(int scene);
void       BoardLater_WizardsApply(const int status[7], int counted, int wizard_crt);
