// flow/scene_boxes.cpp — the boxes around the scenes and castles: the questions whether to skip a
// scene or a riddle, the scene's time-or-moves bonus and its gold bonus, the notices that a castle
// (with its wallpaper), a scene or the whole game is done, and the questions other screens ask
// (set the desktop wallpaper, clear the high scores, send the game log).
#include "flow/flow.h"

#include <algorithm>
#include <string>

#include "board/board.h"
#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "flow/msgbox.h"
#include "flow/upload.h"
#include "platform/plat_draw.h"
#include "scenes/scenes.h"

namespace {

// Text ids of the bodies (MBTXT_Texts) and the title whose height the bonus boxes leave free.
constexpr int TXT_WALL_CONFIRM = 16, TXT_HS_CONFIRM = 17, TXT_SKIP_HOG = 30, TXT_GOLD_BONUS1 = 31,
              TXT_GOLD_BONUS2 = 32, TXT_SKIP_RIDDLE = 33, TXT_TIME_1HINT = 34, TXT_TIME_NOHINT = 35,
              TXT_TIME_BONUS2 = 36, TXT_MOVES_BONUS2 = 49;
constexpr int TITLE_CASTLE_COMPLETED = 11;

constexpr int BODY_FONT = 31;               // the questions' and bonus boxes' bodies start here
constexpr int NOTICE_FONT = 33;             // the notices' bodies start here
constexpr int TITLE_FONT = 30;

// Questions with a plain body: the body's corner and area.
constexpr int QUESTION_DX = 60, QUESTION_DY = 60, QUESTION_W = 260, QUESTION_H = 120;
// Bonus boxes and notices: the body's column and area.
constexpr int NOTE_DX = 46, NOTE_W = 280, NOTE_H = 180, BONUS_DY = 30, NOTICE_DY = 20;
// The wallpaper question: the body's area, and where the locked text stands.
constexpr int WALL_DX = 60, WALL_DY = 46, WALL_W = 230, WALL_H = 140, WALL_AREA_H = 120;
constexpr int WALL_LOCKED_FONT = 35, WALL_LOCKED_Y = 120;
// The upload question on the big frame.
constexpr int UPLOAD_DX = 52, UPLOAD_DY = 43, UPLOAD_W = 294, UPLOAD_H = 164, UPLOAD_MIN_DY = -16;

// The bonus a scene finished with one hint gives, and the one finished without.
constexpr int BONUS_ONE_HINT = 20, BONUS_NO_HINT = 40;

// ---- helpers ------------------------------------------------------------------------------------

// Two buttons, yes (slot 0) and no (slot 1), on the two-button frame at its place.
void QuestionButtons(GUIBtnFn yes, GUIBtnFn no)
{
    MsgBox_Begin(Dlg2Btn_X, Dlg2Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_YES, 0, yes, MSGBOX_BTN_FONT));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_NO, 1, no, MSGBOX_BTN_FONT));
}

// The one OK of the one-button frame at its place.
void OkButton(GUIBtnFn ok)
{
    MsgBox_Begin(Dlg1Btn_X, Dlg1Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_1Btn_Create(MB_ID_OK, ok, MSGBOX_BTN_FONT));
}

int QuestionUI()
{
    if (!MsgBox_KeysEscEnter()) MsgBox_UpdateButtons();
    return 0;
}

// The notices and the bonus boxes take no key: only their button answers.
int ButtonsOnlyUI()
{
    MsgBox_UpdateButtons();
    return 0;
}

int QuestionSetup(int text, GUIBtnFn yes, GUIBtnFn no)
{
    QuestionButtons(yes, no);
    MsgBox_Font = Font_FitWrapped(MBTXT_Texts[text], BODY_FONT, QUESTION_W, QUESTION_H);
    return 0;
}

int QuestionDraw(int text)
{
    MsgBox_DrawFrame(img_dlg_2btn);
    MsgBox_DrawBody(MBTXT_Texts[text], MsgBox_X + QUESTION_DX, MsgBox_Y + QUESTION_DY, QUESTION_W, 0, 0);
    MsgBox_DrawButtons();
    return 0;
}

// The body measured in its font first, so it is centred in the area from the first frame on.
void DrawCentredBody(int font, const std::string& text, int x, int y, int width, int area_h, int min_dy)
{
    Font_Select(font);
    Txt_DrawWrapped(text, x, y, width, 1, 0);
    MsgBox_DrawBodyFont(font, text, x, y, width, area_h, min_dy);
}

// ---- skip a scene, skip a riddle ------------------------------------------------------------------

int SkipHog_OnYes(GUIBtn*)
{
    Dlg_Close();
    Hog_ForceFinish = 1;
    hog_skipped_mode = 4;
    Match_HOG_Money_Bonus = 0;               // a skipped scene pays no gold
    return 0;
}

int CloseOnly(GUIBtn*)
{
    Dlg_Close();
    return 0;
}

int SkipRiddle_OnYes(GUIBtn*)
{
    Dlg_Close();
    LevelWon_Start();
    return 0;
}

// ---- the scene's bonuses ----------------------------------------------------------------------------

bool MovesForm()
{
    return (Relaxed_Mode & 0x1) && (Relaxed_Mode & 0x8);
}

int TimeBonusAmount()
{
    return Hog_HintUsed == 1 ? BONUS_ONE_HINT : BONUS_NO_HINT;
}

// The body font leaves the height of a title line above it, though no title is drawn.
int BonusBodyFont(const std::string& body)
{
    Font_Select(TITLE_FONT);
    const int title_h = Txt_DrawWrapped(MBTITLE_Texts[TITLE_CASTLE_COMPLETED], 0, 0, 100000, 1, 0);
    return Font_FitWrapped(body, BODY_FONT, NOTE_W, NOTE_H - (title_h - 20));
}

void BonusDraw(const std::string& body)
{
    PlatDraw_ResetState();
    MsgBox_DrawFrame(img_dlg_1btn);
    DrawCentredBody(MsgBox_FontIndex, body, MsgBox_X + NOTE_DX, MsgBox_Y + BONUS_DY, NOTE_W, NOTE_H, 0);
    MsgBox_DrawButtons();
}

int HogGoldBonus_OnOk(GUIBtn*)
{
    Dlg_Close();
    Hog_PayMoneyBonus();
    return 0;
}

int HogTimeBonus_OnOk(GUIBtn*)
{
    Dlg_Close();
    const int bonus = TimeBonusAmount();
    if (MovesForm()) {
        Match_MovesLeft += bonus;
    } else {
        Match_Time_Left += bonus * MICROS;
        Level_Time += bonus * MICROS;
    }
    Hog_HintUsed = 0;
    MsgBox_OpenNonModal(Dlg_HogGoldBonus_Setup, Dlg_HogGoldBonus_UI, Dlg_HogGoldBonus_Draw, "Dlg_HogGoldBonus");
    return 0;
}

// ---- the notices ------------------------------------------------------------------------------------

int NoticeDraw(const std::string& body)
{
    PlatDraw_ResetState();
    MsgBox_DrawFrame(img_dlg_1btn);
    MsgBox_TitleFont = Font_FitWrapped(body, NOTICE_FONT, NOTE_W, NOTE_H);
    MsgBox_DrawBodyFont(MsgBox_TitleFont, body, MsgBox_X + NOTE_DX, MsgBox_Y + NOTICE_DY, NOTE_W, 0, 0);
    MsgBox_DrawButtons();
    return 0;
}

int UnlockWallpaper_OnOk(GUIBtn*)
{
    Dlg_Close();
    Castle_CompletedReward();
    return 0;
}

int EndGame_OnOk(GUIBtn*)
{
    Dlg_Close();
    Story_StartFinalScene();
    return 0;
}

int Dlg_UnlockWallpaper_Setup() { OkButton(UnlockWallpaper_OnOk); return 0; }
int Dlg_UnlockWallpaper_Draw() { return NoticeDraw(MSGBOX_UNLOCK_WALLPAPER); }
int Dlg_SceneCompleted_Setup() { OkButton(CloseOnly); return 0; }
int Dlg_SceneCompleted_UI() { return ButtonsOnlyUI(); }
int Dlg_SceneCompleted_Draw() { return NoticeDraw(SceneCompleted_Text); }
int Dlg_EndGame_Setup() { OkButton(EndGame_OnOk); return 0; }
int Dlg_EndGame_UI() { return ButtonsOnlyUI(); }
int Dlg_EndGame_Draw() { return NoticeDraw(MSGBOX_END_GAME); }

// ---- the questions of other screens -------------------------------------------------------------

int WallConfirm_Answer(bool yes)
{
    if (yes) Wallpaper_Export();
    Dlg_Close();
    Wallpapers_Open(Wallpapers_Mode, Wallpaper_Crt);
    return 0;
}
int WallConfirm_OnYes(GUIBtn*) { return WallConfirm_Answer(true); }
int WallConfirm_OnNo(GUIBtn*) { return WallConfirm_Answer(false); }

int HsConfirm_OnYes(GUIBtn*)
{
    Dlg_Close();
    HighScores_DoReset();
    return 0;
}

int HsConfirm_OnNo(GUIBtn*)
{
    Dlg_Close();
    HighScores_Open(-1, HS_Mode);
    return 0;
}
int Dlg_HsConfirm_Setup() { return QuestionSetup(TXT_HS_CONFIRM, HsConfirm_OnYes, HsConfirm_OnNo); }
int Dlg_HsConfirm_UI() { return QuestionUI(); }
int Dlg_HsConfirm_Draw() { return QuestionDraw(TXT_HS_CONFIRM); }

// Only a log that was written is sent.
int UploadConsent_OnYes(GUIBtn*)
{
    Dlg_Close();
    if (UserLogs_Store()) Logs_Upload();
    else Log_Print("the game log could not be written: nothing sent");
    return 0;
}

int Dlg_UploadConsent_Setup()
{
    MsgBox_Begin(Dlg2BtnBig_X, Dlg2BtnBig_Y);
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_YES, 2, UploadConsent_OnYes, MSGBOX_BTN_FONT));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_NO, 3, CloseOnly, MSGBOX_BTN_FONT));
    MsgBox_Font = Font_FitWrapped(UploadConsent_Text, BODY_FONT, UPLOAD_W, UPLOAD_H);
    return 0;
}

int Dlg_UploadConsent_UI() { return QuestionUI(); }

int Dlg_UploadConsent_Draw()
{
    MsgBox_DrawFrame(img_dlg_2btnbig);
    DrawCentredBody(MsgBox_Font, UploadConsent_Text, MsgBox_X + UPLOAD_DX, MsgBox_Y + UPLOAD_DY, UPLOAD_W,
                    UPLOAD_H, UPLOAD_MIN_DY);
    MsgBox_DrawButtons();
    return 0;
}

} // namespace

const char* const UploadConsent_Text =
    "The game will now send its play log to the server named in its configuration. The log goes "
    "over the network unencrypted. It holds how you played each level: times, scores and the "
    "spells you used, and serves only to make the game better.";

std::string HogTimeBonus_Text()
{
    const bool one = Hog_HintUsed == 1;
    return MBTXT_Texts[one ? TXT_TIME_1HINT : TXT_TIME_NOHINT] + std::to_string(TimeBonusAmount()) +
           MBTXT_Texts[MovesForm() ? TXT_MOVES_BONUS2 : TXT_TIME_BONUS2];
}

std::string HogGoldBonus_Text()
{
    return MBTXT_Texts[TXT_GOLD_BONUS1] + std::to_string(HogGoldBonus_Amount) + MBTXT_Texts[TXT_GOLD_BONUS2];
}

// ---- the skip questions -----------------------------------------------------------------------------

int Dlg_SkipHog_Setup() { return QuestionSetup(TXT_SKIP_HOG, SkipHog_OnYes, CloseOnly); }
int Dlg_SkipHog_UI() { return QuestionUI(); }
int Dlg_SkipHog_Draw() { return QuestionDraw(TXT_SKIP_HOG); }
int Dlg_SkipRiddle_Setup() { return QuestionSetup(TXT_SKIP_RIDDLE, SkipRiddle_OnYes, CloseOnly); }
int Dlg_SkipRiddle_UI() { return QuestionUI(); }
int Dlg_SkipRiddle_Draw() { return QuestionDraw(TXT_SKIP_RIDDLE); }

// ---- the bonus boxes ------------------------------------------------------------------------------

int Dlg_HogTimeBonus_Setup()
{
    OkButton(HogTimeBonus_OnOk);
    MsgBox_FontIndex = BonusBodyFont(HogTimeBonus_Text());
    return 0;
}
int Dlg_HogTimeBonus_UI() { return ButtonsOnlyUI(); }
int Dlg_HogTimeBonus_Draw()
{
    BonusDraw(HogTimeBonus_Text());
    return 0;
}

int Dlg_HogGoldBonus_Setup()
{
    OkButton(HogGoldBonus_OnOk);
    MsgBox_FontIndex = BonusBodyFont(HogGoldBonus_Text());
    return 0;
}
int Dlg_HogGoldBonus_UI() { return ButtonsOnlyUI(); }
int Dlg_HogGoldBonus_Draw()
{
    BonusDraw(HogGoldBonus_Text());
    return 0;
}

// ---- the notices ----------------------------------------------------------------------------------

void UnlockWallpaper_Open()
{
    MsgBox_Open(Dlg_UnlockWallpaper_Setup, UnlockWallpaper_UI, Dlg_UnlockWallpaper_Draw, "Dlg_UnlockWallpaper");
}
int UnlockWallpaper_UI() { return ButtonsOnlyUI(); }

void SceneCompleted_Open()
{
    MsgBox_Open(Dlg_SceneCompleted_Setup, Dlg_SceneCompleted_UI, Dlg_SceneCompleted_Draw, "Dlg_SceneCompleted");
}

void EndGame_Open()
{
    MsgBox_Open(Dlg_EndGame_Setup, Dlg_EndGame_UI, Dlg_EndGame_Draw, "Dlg_EndGame");
}

bool SceneBoxes_OkButtonAt(int* x, int* y)
{
    const bool notice = Dlg_IsTop(UnlockWallpaper_UI) || Dlg_IsTop(Dlg_SceneCompleted_UI) ||
                        Dlg_IsTop(Dlg_EndGame_UI) || Dlg_IsTop(Dlg_HogTimeBonus_UI) ||
                        Dlg_IsTop(Dlg_HogGoldBonus_UI);
    if (!notice || MsgBox_Buttons.size() != 1) return false;
    const GUIBtn* ok = MsgBox_Buttons[0];
    *x = (int)((ok->hit_x_left + ok->hit_x_right) / 2);
    *y = (int)((ok->hit_y_top + ok->hit_y_bottom) / 2);
    return true;
}

// ---- the questions of other screens ---------------------------------------------------------------

int Dlg_WallConfirm_Setup()
{
    QuestionButtons(WallConfirm_OnYes, WallConfirm_OnNo);
    MsgBox_Font = Font_FitWrapped(MBTXT_Texts[TXT_WALL_CONFIRM], BODY_FONT, WALL_W, WALL_H);
    return 0;
}
int Dlg_WallConfirm_UI() { return QuestionUI(); }
int Dlg_WallConfirm_Draw()
{
    PlatDraw_ResetState();
    if (!Wallpaper_Unlocked[std::clamp(Wallpaper_Crt, 0, WALLPAPER_UNLOCK_SLOTS - 1)]) {
        Font_Select(WALL_LOCKED_FONT);
        PlatDraw_SetColor(MSGBOX_BODY_R, MSGBOX_BODY_G, MSGBOX_BODY_B);
        Txt_DrawCentered(WALLPAPER_TXT, Screen_Center_X, WALL_LOCKED_Y);
        PlatDraw_SetColor(255, 255, 255);
    } else {
        Wallpapers_DrawPreview();
    }
    MsgBox_DrawFrame(img_dlg_2btn);
    DrawCentredBody(MsgBox_Font, MBTXT_Texts[TXT_WALL_CONFIRM], MsgBox_X + WALL_DX, MsgBox_Y + WALL_DY,
                    MsgBox_FrameWidth(img_dlg_2btn) - 2 * WALL_DX, WALL_AREA_H, 0);
    MsgBox_DrawButtons();
    return 0;
}

void HsConfirm_OpenBox()
{
    MsgBox_Open(Dlg_HsConfirm_Setup, Dlg_HsConfirm_UI, Dlg_HsConfirm_Draw, "Dlg_HsConfirm");
}

void UploadConsent_Open()
{
    MsgBox_Open(Dlg_UploadConsent_Setup, Dlg_UploadConsent_UI, Dlg_UploadConsent_Draw, "Dlg_UploadConsent");
}
