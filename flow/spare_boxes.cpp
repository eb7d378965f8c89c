// flow/spare_boxes.cpp — the message boxes that nothing in play opens: the riddle time-bonus
// notice, two castle notices, the skip-the-tutorial question with its two match-3-only starters,
// the restart question of the gem-size setting (with the relaunch), a state notice for the
// developer, a notice with an empty body, and the retired game-style chooser. All stand on the
// message-box frame of flow/msgbox.h.
#include "flow/flow.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/frontend.h"
#include "flow/msgbox.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "platform/plat_time.h"
#include "scenes/scenes.h"

// Builds and runs a set of message boxes, most of them as a setup, an update and a draw function.
// Setup places the frame, adds the buttons and usually fits a font, which the draw function then
// reads from the shared MsgBox_Font or MsgBox_FontIndex, so setup has to come first. Button clicks
// arrive through small adapters that call the matching On handler. The handlers close the box and
// then change shared state: the story step and relaxed mode for the match-3 starters, or the
// gem-size setting followed by a relaunch of the process.
int RiddleBonus_Shown = 0;
// The relaunch goes through this pointer, so the exec call can be swapped. A replacement has to
// keep the contract of execv: come back only on failure, non-zero, with errno set.
int (*App_Exec)(const char* path, char* const argv[]) = execv;

namespace {

constexpr int RIDDLE_TITLE = 42;            // MBTITLE_Texts entry the riddle box measures
constexpr int EMPTY_NOTICE_TEXT = 29;       // MBTXT_Texts entry no key fills
// MBTXT_Texts entries of the bodies
constexpr int MBTXT_CASTLES_DONE = 15, MBTXT_SKIP_TUTORIAL = 28, MBTXT_RIDDLE_BONUS = 42, MBTXT_QUIT_RESTART = 50;
constexpr int STYLE_BTN_TICK_ID = 23;       // the chooser's button ticked while a saved match exists

// Clearing the pointer makes a second call do nothing. The match-3-only starters depend on that,
// as they release the image and then reach this again through SkipTutorial_OnYes.
void ReleaseTradeImage()
{
    if (Trade_Image) PlatDraw_FreeImage(Trade_Image);
    Trade_Image = nullptr;
}

// Shared by the five setups that offer nothing but OK. The box is begun before the button is added
// to it.
void OneButton(GUIBtnFn ok)
{
    MsgBox_Begin(Dlg1Btn_X, Dlg1Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_1Btn_Create(MB_ID_OK, ok, MSGBOX_BTN_FONT));
}

// The body of the castle and riddle notices: wrapped in 280, centred in the 180 high text area.
void DrawNotice(const std::string& body, int font, int top)
{
    MsgBox_DrawFrame(img_dlg_1btn);
    MsgBox_DrawBodyFont(font, body, MsgBox_X + 46, MsgBox_Y + top, 280, 180, 0);
    MsgBox_DrawButtons();
}

// These adapters give the handlers the GUIBtnFn signature. They ignore the button pointer and
// return 0.
int CloseOnly(GUIBtn*) { Dlg_Close(); return 0; }
int RiddleOk(GUIBtn*) { RiddleBonus_OnOk(); return 0; }
int CastlesLeftOk(GUIBtn*) { CastlesLeft_OnOk(); return 0; }
int AllDoneOk(GUIBtn*) { AllCastlesDone_OnOk(); return 0; }
int SkipYes(GUIBtn*) { SkipTutorial_OnYes(); return 0; }
int SkipNo(GUIBtn*) { SkipTutorial_OnNo(); return 0; }
int RestartYes(GUIBtn*) { QuitAndRestart_OnYes(); return 0; }
int RestartCancel(GUIBtn*) { QuitAndRestart_OnCancel(); return 0; }

// The number counts down to level 101: LevelCrt 60 gives 41 and LevelCrt 100 gives 1. Setup
// measures this string and draw builds it again, so the fitted font suits the text while LevelCrt
// stays the same.
std::string CastlesLeftText()
{
    return MB_CASTLES_COMPLETED_TXT1 + std::to_string(101 - LevelCrt) + MB_CASTLES_COMPLETED_TXT2;
}

// The state line of the developer's notice, and the empty notice, in font 27.
void DrawStateText(const std::string& text)
{
    // Alpha, rotation and scale stay set between draw calls, so they are put back to neutral
    // before the frame is drawn.
    PlatDraw_SetAlpha(1);
    PlatDraw_SetRotation(0);
    PlatDraw_SetScale(1, 1);
    MsgBox_DrawFrame(img_dlg_1btn);
    MsgBox_DrawBodyFont(27, text, MsgBox_X + 46, MsgBox_Y + 60, 280, 0, 0);
    MsgBox_DrawButtons();
}

} // namespace

// ---- the riddle time-bonus notice --------------------------------------------------------------

int Dlg_RiddleBonus_Setup()
{
    // The notice counts as shown from the moment it opens, not from the click on OK.
    RiddleBonus_Shown = 1;
    OneButton(RiddleOk);
    // The title is measured in the selected font, so font 30 has to be chosen before the call.
    Font_Select(30);
    const int t = Txt_DrawWrapped(MBTITLE_Texts[RIDDLE_TITLE], 0, 0, 280, 1, 1);
    // The title's height beyond 20 is taken from the 180 available to the body: a title 50 high
    // leaves 150, one of 20 leaves the full 180.
    MsgBox_FontIndex = Font_FitWrapped(MBTXT_Texts[MBTXT_RIDDLE_BONUS], 31, 280, 180 - (t - 20));
    return 0;
}
int Dlg_RiddleBonus_UI()
{
    MsgBox_UpdateButtons();
    return 0;
}
int Dlg_RiddleBonus_Draw()
{
    PlatDraw_SetAlpha(1);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    MsgBox_DrawFrame(img_dlg_1btn);
    MsgBox_DrawBodyFont(MsgBox_FontIndex, MBTXT_Texts[MBTXT_RIDDLE_BONUS], MsgBox_X + 46, MsgBox_Y + 30, 280, 180, 0);
    MsgBox_DrawButtons();
    return 0;
}
void RiddleBonus_OnOk() { Dlg_Close(); }

// ---- castle notices ----------------------------------------------------------------------------

int Dlg_CastlesLeft_Setup()
{
    OneButton(CastlesLeftOk);
    MsgBox_Font = Font_FitWrapped(CastlesLeftText(), 31, 280, 180);
    return 0;
}
int Dlg_CastlesLeft_UI()
{
    // When the key check reports a hit, the buttons are left out of this pass, so a key and a
    // click are not both handled at once.
    if (!MsgBox_KeyAny()) MsgBox_UpdateButtons();
    return 0;
}
int Dlg_CastlesLeft_Draw()
{
    DrawNotice(CastlesLeftText(), MsgBox_Font, 26);
    return 0;
}
void CastlesLeft_OnOk() { Dlg_Close(); }

int Dlg_AllCastlesDone_Setup()
{
    OneButton(AllDoneOk);
    MsgBox_Font = Font_FitWrapped(MBTXT_Texts[MBTXT_CASTLES_DONE], 29, 280, 180);
    return 0;
}
int Dlg_AllCastlesDone_UI()
{
    if (!MsgBox_KeyAny()) MsgBox_UpdateButtons();
    return 0;
}
int Dlg_AllCastlesDone_Draw()
{
    DrawNotice(MBTXT_Texts[MBTXT_CASTLES_DONE], MsgBox_Font, 26);
    return 0;
}
void AllCastlesDone_OnOk()
{
    // The box is closed before the completion call, so a box opened by that call would not be the
    // one closed here.
    Dlg_Close();
    Match_OnAllCompleted();
}

// ---- skip the tutorial, and the match-3-only starters ------------------------------------------

int Dlg_SkipTutorial_Setup()
{
    MsgBox_Begin(Dlg2BtnBig_X, Dlg2BtnBig_Y);
    // Half the frame width added to the left edge, with the fraction cut: a width of 401 gives
    // MsgBox_X + 200. It is read after MsgBox_Begin because it depends on the placed box.
    const int cx = MsgBox_X + (int)(MsgBox_FrameWidth(img_dlg_2btnbig) * 0.5);
    MsgBox_Add(GUIBtn::Dlg_2BtnBig_Create(MB_ID_YES, 0, SkipYes, MSGBOX_BTN_FONT, cx, MsgBox_Y));
    MsgBox_Add(GUIBtn::Dlg_2BtnBig_Create(MB_ID_NO, 1, SkipNo, MSGBOX_BTN_FONT, cx, MsgBox_Y));
    MsgBox_Font = Font_FitWrapped(MBTXT_Texts[MBTXT_SKIP_TUTORIAL], 33, MsgBox_FrameWidth(img_dlg_2btn) - 120, 90);
    return 0;
}
int Dlg_SkipTutorial_UI()
{
    // Escape closes the question without an answer: neither handler runs, so Trade_Image is kept
    // and no match restarts.
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) {
        Dlg_Close();
        return 0;
    }
    MsgBox_UpdateButtons();
    return 0;
}
int Dlg_SkipTutorial_Draw()
{
    MsgBox_DrawFrame(img_dlg_2btnbig);
    MsgBox_DrawBody(MBTXT_Texts[MBTXT_SKIP_TUTORIAL], MsgBox_X + 60, MsgBox_Y + 100,
                    MsgBox_FrameWidth(img_dlg_2btnbig) - 120, 0, 0);
    MsgBox_DrawButtons();
    return 0;
}
// The running scene is left and the trade image freed before the match restarts. Story_Step and
// Relaxed_Mode are not touched here, so callers that want other values set them first.
void SkipTutorial_OnYes()
{
    Dlg_Close();
    Hog_Exit(0, 0);
    ReleaseTradeImage();
    Match_RestartManiac();
}
// Declining only frees the image; the story step and the mode stay as they are.
void SkipTutorial_OnNo()
{
    Dlg_Close();
    ReleaseTradeImage();
}

// Step and mode are written before SkipTutorial_OnYes, because that call restarts the match and
// nothing after it would be in time for the restart.
void NewGame_Match3Only()
{
    Dlg_Close();
    ReleaseTradeImage();
    Story_Step = 5;
    Relaxed_Mode = RELAXED_MATCH3_ONLY;
    SkipTutorial_OnYes();
}
void NewGame_Match3OnlyMoves()
{
    Dlg_Close();
    ReleaseTradeImage();
    Story_Step = 5;
    // Both flags are combined, so the moves variant is still a match-3-only game for code that
    // tests that bit.
    Relaxed_Mode = RELAXED_MATCH3_ONLY | RELAXED_MOVES;
    SkipTutorial_OnYes();
}

// ---- the gem-size restart question -------------------------------------------------------------

int Dlg_QuitAndRestart_Setup()
{
    MsgBox_Begin(Dlg2Btn_X, Dlg2Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_YES, 0, RestartYes, MSGBOX_BTN_FONT));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_CANCEL, 1, RestartCancel, MSGBOX_BTN_FONT));
    return 0;
}
int Dlg_QuitAndRestart_UI()
{
    // Only Escape is taken as a key answer here, unlike the OK notices, which accept
    // MsgBox_KeyAny.
    if (!MsgBox_KeyEsc()) MsgBox_UpdateButtons();
    return 0;
}
int Dlg_QuitAndRestart_Draw()
{
    // The font is fitted on each draw instead of in setup. MsgBox_DrawBody takes no font argument,
    // so MsgBox_Font has to be set before it.
    MsgBox_Font = Font_FitWrapped(MBTXT_Texts[MBTXT_QUIT_RESTART], 31, 261, 120);
    MsgBox_DrawFrame(img_dlg_2btn);
    MsgBox_DrawBody(MBTXT_Texts[MBTXT_QUIT_RESTART], MsgBox_X + 60, MsgBox_Y + 46, MsgBox_FrameWidth(img_dlg_2btn) - 120, 120, 0);
    MsgBox_DrawButtons();
    return 0;
}
void QuitAndRestart_OnYes()
{
    // If the relaunch fails, control comes back through Options_ToggleGemSize with this request
    // still set.
    Quit_Requested = 1;
    Dlg_Close();
    Options_ToggleGemSize();
}
// The setting is switched only on Yes, so cancelling has nothing to undo and just brings the
// options back.
void QuitAndRestart_OnCancel()
{
    Dlg_Close();
    Options_Open();
}

void Options_ToggleGemSize()
{
    // Any non-zero value becomes 0 and zero becomes 1. The result is written to the configuration
    // before the relaunch, since a successful exec discards everything held only in memory.
    SMALLGEMS_MODE = SMALLGEMS_MODE ? 0 : 1;
    Config_WriteKey("SMALLGEMS_MODE", std::to_string(SMALLGEMS_MODE));
    Options_Sync();
    App_Relaunch();
}

std::vector<std::string> App_RelaunchArgs(int argc, char** argv)
{
    std::vector<std::string> args;
    // A null argv gives no entries, and a null entry becomes an empty string so that later
    // arguments keep their positions.
    for (int i = 0; argv && i < argc; ++i) args.push_back(argv[i] ? argv[i] : "");
    // The list is never empty, so the new process has an argv[0] even when argc is 0.
    if (args.empty()) args.push_back("glintrow");
    return args;
}

// The game's own file runs again with the arguments it was given, straight, never through a shell.
void App_Relaunch()
{
    Quit_Requested = 1;
    PlatTime_Sleep(100);
    // A successful exec runs no destructors or exit handlers, so the screen has to be closed by
    // hand first.
    PlatDraw_CloseScreen();
    const std::vector<std::string> args = App_RelaunchArgs(Program_ArgCount(), Program_Args());
    std::vector<char*> argv;
    // The pointers refer to the characters inside args, which therefore has to stay alive and
    // unchanged until the exec call. The cast only satisfies the signature of execv, which does
    // not write to the strings.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // On Linux this path leads to the running executable whatever argv[0] or the working directory
    // says. Success does not return, so the log line is reached only on failure.
    if (App_Exec("/proc/self/exe", argv.data()) != 0)
        Log_Print(std::string("App_Relaunch: can't start the game again: ") + std::strerror(errno));
}

// ---- the developer's state notice and the empty notice -----------------------------------------

std::string DebugState_Text()
{
    // Built from the live globals on each draw, so the numbers follow the state while the box is
    // open.
    return "Step : " + std::to_string(Story_Step) + "    Current level : " + std::to_string(Stored_Level) +
           "      Working level " + std::to_string(LevelCrt) + "    Interim state : " + std::to_string(Interim_enabled) +
           "   Game mode : " + std::to_string(Game_Mode) + "   Buttons : " + std::to_string(Hog_Buttons_states);
}
int Dlg_DebugState_Setup()
{
    OneButton(CloseOnly);
    return 0;
}
int Dlg_DebugState_UI()
{
    MsgBox_UpdateButtons();
    return 0;
}
int Dlg_DebugState_Draw()
{
    DrawStateText(DebugState_Text());
    return 0;
}
int Dlg_EmptyNotice_Setup()
{
    OneButton(CloseOnly);
    return 0;
}
int Dlg_EmptyNotice_UI()
{
    MsgBox_UpdateButtons();
    return 0;
}
int Dlg_EmptyNotice_Draw()
{
    DrawStateText(MBTXT_Texts[EMPTY_NOTICE_TEXT]);
    return 0;
}

// ---- the retired game-style chooser ------------------------------------------------------------

int Dlg_StyleChooser_Setup() { return 0; }

// Escape is tested before Return, and either one ends the pass before the buttons update. The null
// argument is fine because StyleChooser_OnClose does not read it.
int Dlg_StyleChooser_UI()
{
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) {
        StyleChooser_OnClose(nullptr);
        return 0;
    }
    if (PlatInput_KeyHit(VK_RETURN) > 0) {
        NewGame_Relaxed();
        return 0;
    }
    const int saved = Match_Exists();
    for (GUIBtn* b : MsgBox_Buttons) {
        if (!b) continue;
        b->Update();
        if (b->id == STYLE_BTN_TICK_ID) {
            // The tick is set or cleared on each pass, so it follows the saved match while the
            // chooser is open; the other state bits are kept.
            if (saved) b->states |= BTN_ST_TICKED;
            else b->states &= ~BTN_ST_TICKED;
        }
    }
    return 0;
}

namespace {
// Draws the text twice: a black copy one pixel right and down at the given opacity, then the
// near-white text over it at full opacity.
void DrawDescription(const std::string& text, int y, float shade)
{
    Font_Select(3);
    PlatDraw_SetColor(0, 0, 0);
    PlatDraw_SetAlpha(shade);
    Txt_DrawWrapped(text, Screen_Center_X + 1, y + 1, 600, 0, 1);
    PlatDraw_SetColor(255, 255, 250);
    PlatDraw_SetAlpha(1);
    Txt_DrawWrapped(text, Screen_Center_X, y, 600, 0, 1);
}
void DrawTitle(const std::string& text, int y)
{
    Font_Select(33);
    PlatDraw_SetColor(255, 255, 150);
    PlatDraw_SetAlpha(1);
    Txt_DrawCentered(text, Screen_Center_X, y);
}
} // namespace

int Dlg_StyleChooser_Draw()
{
    // The state is reset before and after the texts, so the title and description colours do not
    // carry over to the buttons.
    PlatDraw_ResetState();
    // One running y places all lines, and the += inside the arguments moves it before each draw.
    // From MsgBox_Y 100 the first title is at 100, its descriptions at 160, 220 and 280, the
    // second title at 360 and the last two descriptions at 420 and 480.
    int y = MsgBox_Y;
    DrawTitle(TXT_CHOOSE_ADV_GAMEMODE, y);
    for (int i = 0; i < 3; ++i)
        DrawDescription(GAME_STYLE_DESCRIPTION_Texts[i], y += 60, i == 0 ? 0.5f : 0.75f);
    DrawTitle(TXT_CHOOSE_MANIAC_GAMEMODE, y += 80);
    for (int i = 3; i < 5; ++i)
        DrawDescription(GAME_STYLE_DESCRIPTION_Texts[i], y += 60, 0.75f);
    PlatDraw_ResetState();
    MsgBox_DrawButtons();
    return 0;
}

// The id is also the index of the caption in MB_BTN_Texts, so it has to be a valid entry there.
// The hit area and the caption centre come from the size of the hovered image: 160 by 40 puts the
// caption at 80, 20. The caption font is fitted to 133 by 20, starting from the requested one.
GUIBtn* StyleChooser_AddButton(int id, GUIBtnFn callback, int font)
{
    GUIBtn* b = GUIBtn::Create(id, MsgBox_X, MsgBox_Y);
    b->SetInfo_Img2(img_btn3_default, BTN_FL_IMG_DEFAULT, 1, 0);
    b->SetInfo_Img2(img_btn3_hovered, BTN_FL_IMG_HOVERED, 1, 0);
    b->SetInfo_Img2(img_btn3_pressed, BTN_FL_IMG_PRESSED, 1, 0);
    b->SetInfo_Callback(nullptr, callback, nullptr, nullptr);
    const int w = PlatDraw_ImageWidth(img_btn3_hovered), h = PlatDraw_ImageHeight(img_btn3_hovered);
    b->SetInfo_Hit(0, 0, w, h);
    const std::string& caption = MB_BTN_Texts[id];
    b->SetInfo_Caption(caption, Fonts[Font_FitWrapped(caption, font, 133, 20)].img, 231, 231, 253,
                       BTN_FL_CAPTION_CENTRED, w / 2, h / 2);
    b->alpha = 1;
    return MsgBox_Add(b);
}

int StyleChooser_OpenConfirm(GUIBtn*)
{
    ConfirmNewGame_OpenBox();
    return 0;
}

int StyleChooser_OnClose(GUIBtn*)
{
    Dlg_Close();
    return 0;
}
