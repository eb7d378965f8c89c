// flow/match_boxes.cpp — the boxes that steer a match: resume the saved game or start anew, leave
// the game, the level-start box, a lost life, the last life lost and the game-over box; and the
// restart of a match-3-only game.
#include "flow/frontend.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "flow/msgbox.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

// Builds and runs the message boxes around a match and restarts a match-3-only game. Each box is a
// set of three callbacks handed to MsgBox_Open: Setup places the box, adds its buttons and may fit
// a font, UI reads keys and then buttons, and Draw paints the frame, text and buttons. The three
// share the MsgBox_ variables for place and font, so sizes used in Setup and Draw belong together.
// What happens next is decided in the button handlers, which close the box and then start or
// restart play, change mode or open another box. The four boxes that interrupt play set
// Game_paused in Setup.
int Mandatory_price        = 0;
// Raised before the level-start box is opened, so the box's own Setup already sees the new count.
int LevelStart_BoxesOpened = 0;

namespace {

// Text ids of the boxes' bodies and titles (MBTXT_Texts, MBTITLE_Texts).
constexpr int TXT_EXIT = 3, TXT_RESUME_MATCH = 4, TXT_LOSE_LIFE = 9, TXT_LOSE_GAME = 10,
              TXT_LEVEL_START = 12, TXT_LOSE_GAME0 = 18, TXT_CONFIRM_NEW_GAME = 20;
// These index a different table from the text ids above, so the 9 of TITLE_LOSE_LIFE and the 9 of
// TXT_LOSE_LIFE are separate entries.
constexpr int TITLE_LOSE_LIFE = 9, TITLE_LOSE_GAME = 10, TITLE_LEVEL_START = 12,
              TITLE_LEVEL_BONUS = 26, TITLE_MANIAC = 27;

constexpr int WINSTATE_BONUS = 1;           // Match_WinStates: a bonus level
// A mask for an & test: either bit alone is enough, so a Match_WinStates of 1, 2 or 3 passes.
constexpr int WINSTATE_GAME_FINISHED = 1 | 2;
constexpr int MANIAC_LEVEL = 100;           // the match-3-only game plays level 100
constexpr int MANIAC_INTRO_SCENE = 187;     // its intro scene, shown once (bit 2 of its state)

int LoseGame_Font = MSGBOX_BTN_FONT;        // RETRY's caption, fitted

// ---- resume the saved match ---------------------------------------------------------------------

int ResumeMatch_OnYes(GUIBtn*)
{
    Dlg_Close();
    Game_Mode_When_Entering_HOG = 0;
    Match_MinigameFromLevel = 0;
    // A finished game has no level to go back to, so this branch returns before any reset reason
    // is set or the match is resumed.
    if (Match_WinStates & WINSTATE_GAME_FINISHED) {
        Story_FinalScene();
        return 0;
    }
    Game_Reset_Reason = GAME_RESET_RESUME;
    Game_paused = 0;
    Match_Resume();
    // Step 0 is the story's start, and also what Match_Load leaves when no usable save could be
    // read. The level is then started directly. The mode is passed as 0 and not as Relaxed_Mode,
    // because a failed load leaves that at -1.
    if (Story_Step == 0) {
        Dlg_Close();
        Match_Start(LevelCrt, 0, 0);
    }
    return 0;
}

// No does not discard anything yet: it only leads to a second question, and the match is reset by
// that box's Yes.
int ResumeMatch_OnNo(GUIBtn*)
{
    Dlg_Close();
    ConfirmNewGame_OpenBox();
    return 0;
}

// The text starts 43 below the frame's top, so 43 + 72 = 115 keeps it just clear of the Yes button
// at 120.
constexpr int RESUME_BODY_H = 72;

int Dlg_ResumeMatch_Setup()
{
    Game_Mode_When_Entering_HOG = 0;
    MsgBox_Begin(Dlg2BtnBig_X, Dlg2BtnBig_Y);
    // Both buttons get this same middle x and the same y; the second argument, 0 or 1, is what
    // tells their places apart.
    const int cx = static_cast<int>(MsgBox_X + MsgBox_FrameWidth(img_dlg_2btnbig) * 0.5);
    MsgBox_Add(GUIBtn::Dlg_2BtnBig_Create(MB_ID_YES, 0, ResumeMatch_OnYes, MSGBOX_BTN_FONT, cx, MsgBox_Y));
    MsgBox_Add(GUIBtn::Dlg_2BtnBig_Create(MB_ID_NO, 1, ResumeMatch_OnNo, MSGBOX_BTN_FONT, cx, MsgBox_Y));
    // the question stands above the Yes button (120 below the frame's top, the text from 43)
    MsgBox_Font = Font_FitWrapped(MBTXT_Texts[TXT_RESUME_MATCH], 33,
                                  MsgBox_FrameWidth(img_dlg_2btn) - 68, RESUME_BODY_H);
    return 0;
}

// Esc leaves the menu as it was; Enter does nothing here.
int Dlg_ResumeMatch_UI()
{
    // Returns at once after closing, so the buttons of a box that is already gone are not updated.
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) {
        Dlg_Close();
        return 0;
    }
    MsgBox_UpdateButtons();
    return 0;
}

int Dlg_ResumeMatch_Draw()
{
    MsgBox_DrawFrame(img_dlg_2btnbig);
    MsgBox_DrawBody(MBTXT_Texts[TXT_RESUME_MATCH], MsgBox_X + 34, MsgBox_Y + 43,
                    MsgBox_FrameWidth(img_dlg_2btnbig) - 68, 0, 0);
    MsgBox_DrawButtons();
    return 0;
}

// ---- confirm a new game ----------------------------------------------------------------------------

int ConfirmNewGame_OnYes(GUIBtn*)
{
    Match_Init();
    Dlg_Close();
    MainMenu_StartNewGame();
    return 0;
}

int ConfirmNewGame_OnNo(GUIBtn*)
{
    Dlg_Close();
    return 0;
}

// Uses button places 2 and 3, where the boxes with the img_dlg_2btn frame use 0 and 1. The font is
// fitted to 294 by 164, the same area Draw fills; change both together, or the text may no longer
// fit.
int Dlg_ConfirmNewGame_Setup()
{
    MsgBox_Begin(Dlg2BtnBig_X, Dlg2BtnBig_Y);
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_YES, 2, ConfirmNewGame_OnYes, MSGBOX_BTN_FONT));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_NO, 3, ConfirmNewGame_OnNo, MSGBOX_BTN_FONT));
    MsgBox_Font = Font_FitWrapped(MBTXT_Texts[TXT_CONFIRM_NEW_GAME], 31, 294, 164);
    return 0;
}

// The buttons are updated only when no key was taken, so a key press and a click in the same call
// cannot both answer the box.
int Dlg_EscEnter_UI()
{
    if (!MsgBox_KeysEscEnter()) MsgBox_UpdateButtons();
    return 0;
}

int Dlg_ConfirmNewGame_Draw()
{
    MsgBox_DrawFrame(img_dlg_2btnbig);
    MsgBox_DrawBody(MBTXT_Texts[TXT_CONFIRM_NEW_GAME], MsgBox_X + 52, MsgBox_Y + 43, 294, 164, -16);
    MsgBox_DrawButtons();
    return 0;
}

// ---- leave the game -----------------------------------------------------------------------------

int Exit_OnYes(GUIBtn*)
{
    // Only raises a request; nothing is shut down inside the handler, so the box can still be
    // closed in the normal way.
    Quit_Requested = 1;
    Dlg_Close();
    return 0;
}

int Exit_OnCancel(GUIBtn*)
{
    Dlg_Close();
    return 0;
}

int Dlg_Exit_Setup()
{
    MsgBox_Begin(Dlg2Btn_X, Dlg2Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_YES, 0, Exit_OnYes, MSGBOX_BTN_FONT));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_CANCEL, 1, Exit_OnCancel, MSGBOX_BTN_FONT));
    // Neither button sets this again, so cancelling the exit does not bring it back by itself.
    tut_arrow_on = 0;
    return 0;
}

int Dlg_Exit_UI()
{
    if (!MsgBox_KeyEsc()) MsgBox_UpdateButtons();
    return 0;
}

int Dlg_Exit_Draw()
{
    MsgBox_DrawFrame(img_dlg_2btn);
    // Fitted on every draw, since this box's Setup chooses no body font and MsgBox_Font is shared
    // with the other boxes.
    MsgBox_Font = Font_FitWrapped(MBTXT_Texts[TXT_EXIT], 31, 261, 120);
    MsgBox_DrawBody(MBTXT_Texts[TXT_EXIT], MsgBox_X + 60, MsgBox_Y + 46,
                    MsgBox_FrameWidth(img_dlg_2btn) - 120, 120, 0);
    MsgBox_DrawButtons();
    return 0;
}

// ---- the one-button boxes that stop play ------------------------------------------------------

int Dlg_AnyKey_UI()
{
    // Shared by the level-start, lost-life and last-life boxes. Each has a single OK button, so
    // any key can stand for it; the game-over box offers a choice and must not use this.
    if (!MsgBox_KeyAny()) MsgBox_UpdateButtons();
    return 0;
}

int LevelStart_OnOk(GUIBtn*)
{
    Dlg_Close();
    // Ends the pause that Setup began; the other one-button boxes leave Game_paused alone in their
    // handlers.
    Game_paused = 0;
    return 0;
}

int Dlg_LevelStart_Setup()
{
    MsgBox_Begin(Dlg1Btn_X, Dlg1Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_1Btn_Create(MB_ID_OK, LevelStart_OnOk, MSGBOX_BTN_FONT));
    Game_paused = 1;
    return 0;
}

int Dlg_LevelStart_Draw()
{
    // Set again on every draw, so the lines stand at the one-button box's place whatever the
    // shared variables held before.
    MsgBox_X = Dlg1Btn_X;
    MsgBox_Y = Dlg1Btn_Y;
    MsgBox_DrawFrame(img_dlg_1btn);
    // The lines are built anew for each draw, so LevelStart_Lines must stay free of side effects.
    for (const LevelStartLine& l : LevelStart_Lines()) {
        Font_Select(l.font);
        PlatDraw_SetColor(MSGBOX_BODY_R, MSGBOX_BODY_G, MSGBOX_BODY_B);
        Txt_DrawCentered(l.text, MsgBox_X + MsgBox_FrameWidth(img_dlg_1btn) / 2, MsgBox_Y + l.dy);
    }
    MsgBox_DrawButtons();
    return 0;
}

int LoseLife_OnOk(GUIBtn*)
{
    Dlg_Close();
    // Cleared before the restart call, so Level_Restart already sees the level as not running.
    level_is_running = 0;
    Level_Restart();
    return 0;
}

int Dlg_LoseLife_Setup()
{
    MsgBox_Begin(Dlg1Btn_X, Dlg1Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_1Btn_Create(MB_ID_OK, LoseLife_OnOk, MSGBOX_BTN_FONT));
    Game_paused = 1;
    return 0;
}

// A title and a line under it, as the lost-life and game-over boxes show them.
void DrawTitleAndLine(PlatImage* frame, const std::string& title, const std::string& line)
{
    // Rotation and scale are drawing state that outlasts the call that set it; without this reset
    // the box could come out turned or resized by whatever was drawn before.
    PlatDraw_SetRotation(0);
    PlatDraw_SetScale(1.0f, 1.0f);
    MsgBox_DrawFrame(frame);
    MsgBox_DrawTitle(31, title, MsgBox_Y + 110);
    MsgBox_DrawTitle(27, line, MsgBox_Y + 155);
    MsgBox_DrawButtons();
}

int Dlg_LoseLife_Draw()
{
    DrawTitleAndLine(img_dlg_1btn, MBTITLE_Texts[TITLE_LOSE_LIFE], MBTXT_Texts[TXT_LOSE_LIFE]);
    return 0;
}

// Leads to the high score and not to a restart; the game-over box is not opened from here.
int LastLifeLost_OnOk(GUIBtn*)
{
    Dlg_Close();
    HighScore_Submit();
    return 0;
}

int Dlg_LastLifeLost_Setup()
{
    MsgBox_Begin(Dlg1Btn_X, Dlg1Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_1Btn_Create(MB_ID_OK, LastLifeLost_OnOk, MSGBOX_BTN_FONT));
    Game_paused = 1;
    // The 280 by 180 area must match the one in Draw, as the font is chosen only once, here.
    MsgBox_Font = Font_FitWrapped(MBTXT_Texts[TXT_LOSE_GAME0], 31, 280, 180);
    return 0;
}

int Dlg_LastLifeLost_Draw()
{
    MsgBox_DrawFrame(img_dlg_1btn);
    MsgBox_DrawBody(MBTXT_Texts[TXT_LOSE_GAME0], MsgBox_X + 46, MsgBox_Y + 26, 280, 180, 0);
    MsgBox_DrawButtons();
    return 0;
}

// ---- game over --------------------------------------------------------------------------------

int LoseGame_OnRetry(GUIBtn*)
{
    Dlg_Close();
    // A match-3-only game needs its own inventory and scene states set up again, so it takes the
    // full restart and never reaches the plain retry below.
    if (Style_Has(MATCH_FLAG_MANIAC) || Style_Has(MATCH_FLAG_MANIAC_GOLD)) {
        Match_RestartManiac();
        return 0;
    }
    Match_ResetForRetry();
    Match_Start(LevelCrt, Relaxed_Mode, 0);
    return 0;
}

int LoseGame_OnMenu(GUIBtn*)
{
    Dlg_Close();
    if (Style_Has(MATCH_FLAG_MANIAC)) {
        // Deletes both generations of the player's save, so the main menu has no match-3-only game
        // left to resume.
        Match_Erase(PLAYER_CRT);
        Game_SetMode(GAME_MODE_MAINMENU);
        return 0;
    }
    Match_ResetForRetry();
    Game_SetMode(GAME_MODE_MAINMENU);
    return 0;
}

int Dlg_LoseGame_Setup()
{
    MsgBox_Begin(Dlg2Btn_X, Dlg2Btn_Y);
    // The caption has only 70 by 20 to fit in, and the font must be known before the button is
    // created with it.
    LoseGame_Font = Font_FitWrapped(MB_BTN_Texts[MB_ID_RETRY], 29, 70, 20);
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_RETRY, 0, LoseGame_OnRetry, LoseGame_Font));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_MENU, 1, LoseGame_OnMenu, MSGBOX_BTN_FONT));
    Game_paused = 1;
    return 0;
}

// The mouse only.
int Dlg_LoseGame_UI()
{
    MsgBox_UpdateButtons();
    return 0;
}

int Dlg_LoseGame_Draw()
{
    DrawTitleAndLine(img_dlg_2btn, MBTITLE_Texts[TITLE_LOSE_GAME], MBTXT_Texts[TXT_LOSE_GAME]);
    return 0;
}

} // namespace

// ---- who opens them -------------------------------------------------------------------------------

void ResumeMatch_OpenBox()
{
    MsgBox_Open(Dlg_ResumeMatch_Setup, Dlg_ResumeMatch_UI, Dlg_ResumeMatch_Draw, "Dlg_ResumeMatch");
}

void ConfirmNewGame_OpenBox()
{
    MsgBox_Open(Dlg_ConfirmNewGame_Setup, Dlg_EscEnter_UI, Dlg_ConfirmNewGame_Draw, "Dlg_ConfirmNewGame");
}

void Exit_OpenBox()
{
    MsgBox_Open(Dlg_Exit_Setup, Dlg_Exit_UI, Dlg_Exit_Draw, "Dlg_Exit");
}

void LevelStart_OpenBox()
{
    ++LevelStart_BoxesOpened;
    MsgBox_Open(Dlg_LevelStart_Setup, Dlg_AnyKey_UI, Dlg_LevelStart_Draw, "Dlg_LevelStart");
}

void LoseLife_OpenBox()
{
    MsgBox_Open(Dlg_LoseLife_Setup, Dlg_AnyKey_UI, Dlg_LoseLife_Draw, "Dlg_LoseLife");
}

void LastLife_OpenBox()
{
    ++Flow_LastLifeBoxes;
    MsgBox_Open(Dlg_LastLifeLost_Setup, Dlg_AnyKey_UI, Dlg_LastLifeLost_Draw, "Dlg_LastLifeLost");
}

void LoseGame_OpenBox()
{
    MsgBox_Open(Dlg_LoseGame_Setup, Dlg_LoseGame_UI, Dlg_LoseGame_Draw, "Dlg_LoseGame");
}

// ---- the level-start box's lines ----------------------------------------------------------------

std::vector<LevelStartLine> LevelStart_Lines()
{
    // The displayed number is not LevelCrt: a match-3-only game plays level 100 but starts by
    // showing 1.
    const std::string level = std::to_string(Match_displayedlevel);
    std::string title = MBTITLE_Texts[TITLE_LEVEL_START] + level;
    if (Match_WinStates & WINSTATE_BONUS) title = MBTITLE_Texts[TITLE_LEVEL_BONUS];
    // A time that has run below zero counts as 0, and the division drops the remainder, so the
    // line shows whole units only.
    const int64_t left_us = std::max<int64_t>(Match_Time_Left, 0);
    const std::string time_line = MBTXT_Texts[TXT_LEVEL_START] + Time_Format(static_cast<int>(left_us / MICROS));
    std::vector<LevelStartLine> lines;
    // The order of the tests matters. The timed mode is compared as a whole value, the others as
    // bits, so a match-3-only game that also has the moves bit takes the second branch. It then
    // shows its title alone, with neither time nor moves.
    if (Relaxed_Mode == RELAXED_TIMED) {
        lines.push_back({Font_FitWidth(title, 31, 280), 80, title});
        lines.push_back({29, 133, time_line});
    } else if (Relaxed_Mode & RELAXED_MATCH3_ONLY) {
        const std::string maniac = MBTITLE_Texts[TITLE_MANIAC] + level;
        const int font = Font_FitWidth(maniac, 31, 280);
        lines.push_back({font, 80, maniac});
        // Uses the font fitted to the title, so both lines have the same size; the other branches
        // keep font 29 for the second line.
        if (!(Relaxed_Mode & RELAXED_MOVES)) lines.push_back({font, 133, time_line});
    } else if (Relaxed_Mode & RELAXED_MOVES) {
        lines.push_back({Font_FitWidth(title, 31, 280), 80, title});
        lines.push_back({29, 133, TXT_NBROFMOVES + ": " + std::to_string(std::max(Match_MovesLeft, 0))});
    } else {
        lines.push_back({Font_FitWidth(title, 31, 280), 80, title});
    }
    return lines;
}

// ---- the match-3-only restart ----------------------------------------------------------------------

namespace {
// The objects a match-3-only game starts with: folder, object, use id, mode, item id, target, fade.
struct ManiacObject { int folder, object, use, mode, item, target, fade; };
// Each row names either an object or an item and leaves the other 0: {100, 0, 0, 0, 13, 0, 1} is
// item 13 in folder 100, mode 0, with fade. Item 40 of folder 101 comes twice, first with mode -3
// and then 1, so folder and item do not identify a row.
constexpr ManiacObject MANIAC_OBJECTS[] = {
    {102, 10, 0, 2, 0, 0, 0},  {102, 20, 0, 2, 0, 0, 0},  {102, 30, 0, -2, 0, 0, 0},
    {101, 0, 0, -3, 40, 0, 0}, {101, 0, 0, 1, 40, 0, 0},  {101, 0, 0, -2, 41, 0, 0},
    {102, 0, 0, -2, 21, 0, 0}, {101, 0, 0, 0, 50, 0, 0},  {101, 0, 0, 0, 70, 0, 0},
    {101, 0, 0, 0, 60, 0, 0},  {100, 10, 0, 0, 0, 0, 0},  {100, 40, 0, 1, 0, 0, 0},
    {100, 50, 0, 1, 0, 0, 0},  {100, 0, 0, 0, 13, 0, 1},  {100, 0, 0, 1, 16, 0, 1},
    {100, 0, 0, 1, 17, 0, 1},  {100, 20, 0, 0, 0, 0, 0},  {104, 30, 0, 0, 0, 0, 1},
    {104, 50, 0, 0, 0, 0, 1},  {104, 70, 0, 0, 0, 0, 1},  {104, 90, 0, 0, 0, 0, 1},
};
constexpr int MANIAC_SCENES_DONE[] = {112, 114};                  // marked completed (2)
constexpr int MANIAC_SCENES_CLEARED[] = {111, 113, 115, 116, 154};
constexpr int MANIAC_SPELL = 5;
} // namespace

// Puts a match-3-only game back to its first state in three stages: counters and general reset,
// then inventory and scenes, then the start of play. Later stages build on the earlier ones, so
// keep their order.
void Match_RestartManiac()
{
    LevelCrt = MANIAC_LEVEL;
    Stored_Level = MANIAC_LEVEL;
    Match_displayedlevel = 1;
    Interim_enabled = 1;
    Game_Reset_Reason = GAME_RESET_NEW;
    GameReset_BeforeLevelLoad();
    Match_Init();
    // Set after Match_Init, which therefore cannot overwrite it.
    HAMMER_STATE = 1;

    // Folders are reset before the loop below fills them; the other way round the new objects
    // could be lost.
    Inv_ResetMenuFolders();
    Shop_InitFolders(0);
    // Plain assignment drops any other bits these scenes had. The intro scene is in neither list,
    // so the loops leave its shown mark alone.
    for (int s : MANIAC_SCENES_DONE) Hog_state[s] = 2;
    for (int s : MANIAC_SCENES_CLEARED) Hog_state[s] = 0;
    Mandatory_price = 0;

    for (const ManiacObject& o : MANIAC_OBJECTS)
        init_inventory_object(o.folder, o.object, o.use, o.mode, o.item, o.target, o.fade);

    // Layout comes after the objects are in place, so that it takes them into account.
    InvFolder_Layout(InvFolder::FindById(102), 1, 1, 0);
    Igi_Layout();
    WizardBtn_Create();
    Spell_SetLevel(MANIAC_SPELL, 0);

    level_is_running = 0;
    Game_Mode = GAME_MODE_INGAME;           // straight in: no enter or exit action runs
    if (Hog_state[MANIAC_INTRO_SCENE] & 2) {
        Match_Start(LevelCrt, Relaxed_Mode, 0);
    } else {
        Match_Start(LevelCrt, Relaxed_Mode, MANIAC_INTRO_SCENE);
        // Hog_state is written with the saved match, so the mark outlasts the session and a later
        // restart passes 0 instead of the intro.
        Hog_state[MANIAC_INTRO_SCENE] |= 2;
    }
}
