// spells/tut_box.cpp — what the tutorial shows: the placement of a box beside its target, the
// bobbing arrow, the small box (the board still plays under it) and the large box with its OK
// button and its "disable tutorials" check box.
#include "spells/spells.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/board.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "spells/spells_local.h"
#include "spells/tut_local.h"

// Places and draws tutorial boxes and their arrow. Showing a step sets the current step, works out
// the box and arrow positions, and opens the small or large dialog, whose callbacks then lay out,
// update and draw it from the shared variables below. The step has to be set before placing or
// opening, since both the shown mark and the text are looked up by it. The arrow is drawn by a
// separate call and can follow a moving piece.
int      tut_arrow_on      = 0;
float    Tut_Arrow_X = 0, Tut_Arrow_Y = 0;
int      Tut_Arrow_Flip    = 0;
float    Tut_Arrow_Phase   = 0;
int      Tut_Arrow_BobX = 0, Tut_Arrow_BobY = 0;
PieceRef Tut_Arrow_Piece;
float    Tut_Arrow_PieceX = 0, Tut_Arrow_PieceY = 0;
// Both at -1 asks the dialog's setup to centre the box on the screen.
int      Tut_Box_X = -1, Tut_Box_Y = -1;
int      Tut_Box_Font      = TUT_TEXT_FONT;
GUIBtn*  Tut_OkBtn         = nullptr;
GUIBtn*  Tut_CheckBtn      = nullptr;

namespace {

inline constexpr int   TUT_BTN_OK_TEXT   = 9;       // the OK caption of the message-box buttons
inline constexpr int   TUT_BTN_FONT      = 28;
inline constexpr int   TUT_CHECK_ID      = 1;
inline constexpr int   TUT_LARGE_EXTRA_H = 20;      // the large box is placed 20 higher than its frame
inline constexpr int   TUT_MARGIN_SMALL  = 48, TUT_MARGIN_LARGE = 64;
inline constexpr int   TUT_CENTRING_TRIES = 50;
inline constexpr float TUT_BOX_SIDE      = 0.3f;    // the box starts this share of its width off the target
inline constexpr float TUT_SOUND_RATE    = 0.9f;
inline constexpr int   TUT_CHECK_TEXT_W  = 300;
inline constexpr int   TUT_CHECK_FONT    = 3;

GUIDlg* Tut_Dlg = nullptr;                  // the box last opened; looked up on the stack before use

PlatImage* FrameOf(int box) { return box == TUT_BOX_LARGE ? img_dlg_1btn : img_dlg_nobtn; }

void CentreIfAsked(int box)
{
    // A position with only one coordinate at -1 is kept as a real position.
    if (Tut_Box_X != -1 || Tut_Box_Y != -1) return;
    PlatImage* f = FrameOf(box);
    Tut_Box_X = (int)(Screen_Center_X - PlatDraw_ImageWidth(f) / 2);
    Tut_Box_Y = (int)(Screen_Center_Y - PlatDraw_ImageHeight(f) / 2);
}

void FitAndSound()
{
    // The fitted size is kept for the draw function, so fitting is done once per opening and not
    // every frame.
    Tut_Box_Font = Font_FitWrapped(Tut_Text(Tutorial_crt), TUT_TEXT_FONT, TUT_TEXT_W, TUT_TEXT_H);
    Snd_Play(Snd_TutorialAppear, Spell_FxVolume(), TUT_SOUND_RATE, Screen_Center_X);
}

void DrawFrameAndText(int box, int text_dy)
{
    // The dialog may be drawn after anything else, so the drawing state is set in full here.
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetRotation(0);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_Image(FrameOf(box), (float)Tut_Box_X, (float)Tut_Box_Y);
    const std::string& text = Tut_Text(Tutorial_crt);
    Font_Select(Tut_Box_Font);
    // This call is made for its returned height, which centres the text in its area. With an area
    // of 100, a text of 60 starts 20 down; one of 120 starts at the top, because the offset is not
    // allowed below zero.
    const int h = Txt_DrawWrapped(text, 0, 0, TUT_TEXT_W, 1, 1);
    PlatDraw_SetColor(236, 248, 210);
    const int y = (int)(Tut_Box_Y + text_dy + std::max((TUT_TEXT_H - h) * 0.5, 0.0));
    Txt_DrawWrapped(text, Tut_Box_X + TUT_TEXT_DX, y, TUT_TEXT_W, 0, 1);
    PlatDraw_SetColor(255, 255, 255);
}

} // namespace

const std::string& Tut_Text(int step)
{
    // Static, so the reference returned for a step out of range stays valid.
    static const std::string none;
    return step >= 0 && step < TUT_STEPS ? Tut_Texts[step] : none;
}

// The check box images must be loaded by now, because the hit area takes its size from one of
// them. Positions are given later by TutBig_Setup.
void Tut_InitButtons()
{
    Tut_OkBtn = GUIBtn::Dlg_1Btn_Create(TUT_BTN_OK_TEXT, TutBig_OnOk, TUT_BTN_FONT);
    Tut_CheckBtn = GUIBtn::Create(TUT_CHECK_ID, 0, 0);
    Tut_CheckBtn->SetInfo_Img2(OptCheck_DefaultImg, BTN_FL_IMG_DEFAULT, 1, 0);
    Tut_CheckBtn->SetInfo_Img2(OptCheck_CheckedImg, BTN_FL_IMG_CHECK, 1, 0);
    Tut_CheckBtn->SetInfo_Callback(nullptr, TutBig_OnCheck, nullptr, nullptr);
    Tut_CheckBtn->SetInfo_Hit(0, 0, PlatDraw_ImageWidth(OptCheck_DefaultImg),
                              PlatDraw_ImageHeight(OptCheck_DefaultImg));
}

// Puts the box beside the target (x, y) and sets or hides the arrow. With onBoard 1 the target is
// in board coordinates, and the scroll offset is taken off to place the box on the screen.
void Tut_PlaceBox(int x, int y, int arrow, int flip, int large, int centred, int onBoard)
{
    PlatImage* frame = FrameOf(large ? TUT_BOX_LARGE : TUT_BOX_SMALL);
    const int w = PlatDraw_ImageWidth(frame);
    const int h = PlatDraw_ImageHeight(frame) + (large ? TUT_LARGE_EXTRA_H : 0);
    const int sx = onBoard == 1 ? Screen_X : 0, sy = onBoard == 1 ? Screen_Y : 0;
    if (x == -1 && y == -1) {
        x = (int)(Screen_Center_X - w * 0.5);
        y = (int)(Screen_Center_Y - h * 0.5);
    }
    if (Tutorial_crt > 0 && Tutorial_crt < TUT_STEPS) Tut_Done[Tutorial_crt] |= TUT_SHOWN;

    if (arrow == 1) {
        // The arrow goes half its width to the left of the target, or mirrored to the right when
        // that would start below zero or flip asks for it.
        const int a = (int)(PlatDraw_ImageWidth(img_tut_arrow) * 0.5);
        if (x - a >= 0 && flip != 1) Tut_SetArrow(x - a, y, 0, onBoard);
        else Tut_SetArrow(x + a, y, 1, onBoard);
    } else {
        tut_arrow_on = 0;
    }

    // Comes after the arrow, so a centred box can still have an arrow at its target.
    if (centred == 1) {
        Tut_Box_X = (int)(Screen_Center_X - w * 0.5);
        Tut_Box_Y = (int)(Screen_Center_Y - h * 0.5);
        return;
    }
    const int m = large ? TUT_MARGIN_LARGE : TUT_MARGIN_SMALL;
    // For a box 400 wide and a target at 100, the left edge lands at 100 + 120 = 220.
    int bx = (int)(x - sx + w * TUT_BOX_SIDE);
    int by = y - sy - h;
    // The bottom limit is applied before the top one, so a box too tall for the screen keeps its
    // top margin.
    if (by + h > screen_dy - m) by = screen_dy - m - h;
    if (by < m) by = m;
    if (bx + w > screen_dx - m) {
        // With a 1024 screen, a margin of 48 and a target at 800, the right side would end at
        // 1320, so the box goes to 800 - 400 - 120 = 280.
        bx = (int)(x - sx - w - w * TUT_BOX_SIDE);     // the other side of the target
        if (bx < m) {
            bx = (int)(Screen_Center_X - w * 0.5);
            const int ty = y - sy;
            const bool upper = ty < Screen_Center_Y;
            bool placed = false;
            for (int i = 0; i < TUT_CENTRING_TRIES; ++i) {
                const bool inside = by >= m && by + h <= screen_dy - m;
                // The margin counts as part of the box here: a top of 100, height 200 and margin
                // 48 cover target rows 52 to 348.
                const bool covers = ty >= by - m && ty <= by + h + m;
                if (inside && !covers) {
                    placed = true;
                    break;
                }
                by += upper ? -m : m;
            }
            if (!placed) by = upper ? screen_dy - (h + m) : h + m;
        }
    }
    Tut_Box_X = bx;
    Tut_Box_Y = by;
}

// Stores 1 for screen coordinates and 2 for board coordinates, which Tut_DrawArrow tells apart. It
// also drops any followed piece, so Tut_AttachArrow has to come after it.
void Tut_SetArrow(int x, int y, int flip, int board)
{
    tut_arrow_on = board + 1;
    Tut_Arrow_Flip = flip;
    Tut_Arrow_X = (float)x;
    Tut_Arrow_Y = (float)y;
    Tut_Arrow_Piece = PieceRef();
    Tut_Arrow_PieceX = Tut_Arrow_PieceY = 0;
    Tut_Arrow_BobX = Tut_Arrow_BobY = 0;
    Tut_Arrow_Phase = 0;
}

// Leaves the arrow's position as it is and records where the piece stands, so that later only the
// piece's movement is added. It also switches the arrow to mode 1, in which no scroll offset is
// taken off. An empty reference changes nothing.
void Tut_AttachArrow(const PieceRef& piece)
{
    if (!piece) return;
    tut_arrow_on = 1;
    Tut_Arrow_Piece = piece;
    Tut_Arrow_PieceX = (float)piece->x;
    Tut_Arrow_PieceY = (float)piece->y;
}

void Tut_DrawArrow()
{
    if (tut_arrow_on == 0) return;
    if (const Piece* p = Tut_Arrow_Piece.get()) {
        // Adds only the movement since the last frame, which keeps the arrow's distance from the
        // piece.
        Tut_Arrow_X += p->xr - Tut_Arrow_PieceX;
        Tut_Arrow_Y += p->yr - Tut_Arrow_PieceY;
        Tut_Arrow_PieceX = p->xr;
        Tut_Arrow_PieceY = p->yr;
    }
    // The phase is in degrees and grows by half a degree per millisecond, so one swing of 6 pixels
    // to each side takes 720 ms.
    Tut_Arrow_Phase += Frame_ms * 0.5f;
    Tut_Arrow_BobX = (int)(6.0 * std::sin(Tut_Arrow_Phase * M_PI / 180.0));
    float x = Tut_Arrow_X + (float)Tut_Arrow_BobX, y = Tut_Arrow_Y;
    if (tut_arrow_on == 2) {
        x -= (float)Screen_X;
        y -= (float)Screen_Y;
    }
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetScale(1.0f, 1.0f);
    if (Tut_Arrow_Flip) PlatDraw_SetRotation(180.0f);
    PlatDraw_Image(img_tut_arrow, x, y);
    // Rotation is shared drawing state and would turn whatever is drawn next.
    if (Tut_Arrow_Flip) PlatDraw_SetRotation(0);
}

// ---- showing a step ---------------------------------------------------------------------------
void Tut_Show(int step, int box, int placed, int x, int y, int arrow, int flip, int onBoard)
{
    Tutorial_crt = step;
    Tut_PlaceBox(x, y, arrow, flip, placed == TUT_BOX_LARGE ? 1 : 0, 0, onBoard);
    Tut_OpenBox(box);
}

// Skips Tut_PlaceBox, so this path does not set TUT_SHOWN for the step.
void Tut_ShowCentred(int step, int box)
{
    Tutorial_crt = step;
    tut_arrow_on = 0;
    Tut_Box_X = Tut_Box_Y = -1;
    Tut_OpenBox(box);
}

void Tut_OpenBox(int box)
{
    if (box == TUT_BOX_LARGE) Tut_Dlg = Dlg_Open(TutBig_Setup, TutBig_UI, TutBig_Draw, 1, 1, 1, "Dlg_TutBig");
    else Tut_Dlg = Dlg_Open(TutSmall_Setup, TutSmall_UI, TutSmall_Draw, 0, 1, 1, "Dlg_TutSmall");
}

// Walks the live dialogs and compares addresses, so Tut_Dlg is never read through while it may
// point to a closed dialog. The UI function is checked as well, in case another dialog now has
// that address.
int Tut_BoxIsOpen()
{
    for (GUIDlg* d = Dlg_Top(); d; d = d->next)
        if (d == Tut_Dlg && (d->UI_Fn == TutSmall_UI || d->UI_Fn == TutBig_UI)) return 1;
    return 0;
}

void Tut_CloseBox()
{
    if (Tut_BoxIsOpen()) Dlg_Close(Tut_Dlg);
    // Forgotten even when the box was already gone from the stack.
    Tut_Dlg = nullptr;
}

// ---- the small box ----------------------------------------------------------------------------
int TutSmall_Setup()
{
    CentreIfAsked(TUT_BOX_SMALL);
    // A negative step has no text to fit, and its box opens silently.
    if (Tutorial_crt >= 0) FitAndSound();
    return 0;
}

int TutSmall_UI()
{
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) Tut_Close(1, 1);
    // Keys are flushed after Escape has been read; the other way round the hit would be lost.
    PlatInput_FlushKeys();
    return 0;
}

int TutSmall_Draw()
{
    DrawFrameAndText(TUT_BOX_SMALL, TUT_SMALL_TEXT_DY);
    return 0;
}

// ---- the large box ----------------------------------------------------------------------------
int TutBig_Setup()
{
    CentreIfAsked(TUT_BOX_LARGE);
    FitAndSound();
    // The buttons hang on the box position, so it must be settled first. A box at (300, 200) puts
    // OK at (407, 415) and the check box at (316, 156), above the frame.
    if (Tut_OkBtn) Tut_OkBtn->SetPos((float)(Tut_Box_X + 107), (float)(Tut_Box_Y + 215));
    if (Tut_CheckBtn) Tut_CheckBtn->SetPos((float)(Tut_Box_X + 16), (float)(Tut_Box_Y - 44));
    return 0;
}

int TutBig_UI()
{
    if (PlatInput_KeyDown(VK_RETURN) || PlatInput_KeyHit(VK_RETURN) > 0) {   // held, or tapped within the frame
        // Enter acts as a click on OK, and the buttons are not updated in that frame, so one frame
        // cannot close the box through both ways.
        TutBig_OnOk(Tut_OkBtn);
    } else {
        if (Tut_OkBtn) Tut_OkBtn->Update();
        if (Tut_CheckBtn && Tut_Off == 0) Tut_CheckBtn->Update();
    }
    PlatInput_FlushKeys();
    return 0;
}

int TutBig_Draw()
{
    DrawFrameAndText(TUT_BOX_LARGE, TUT_LARGE_TEXT_DY);
    if (Tut_OkBtn) Tut_OkBtn->Draw();
    // The same condition as in TutBig_UI, so the check box is drawn exactly when it can be
    // clicked.
    if (Tut_Off == 0) {
        Font_Select(TUT_CHECK_FONT);
        // The height is needed first, because the shadow behind the caption is sized and centred
        // by it.
        const int th = Txt_DrawWrapped(TXT_DISABLE_TUT_CHECKBOX, 0, 0, TUT_CHECK_TEXT_W, 1, 1);
        const int cx = Tut_Box_X + PlatDraw_ImageWidth(img_dlg_1btn) / 2;
        PlatDraw_SetColor(16, 16, 16);
        Gfx_DrawShadowBox(cx, Tut_Box_Y - 28 + th / 2, TUT_CHECK_TEXT_W, th + 12, 0.1f);
        PlatDraw_SetAlpha(1.0f);
        PlatDraw_SetColor(255, 255, 255);
        Txt_DrawWrapped(TXT_DISABLE_TUT_CHECKBOX, Tut_Box_X + 32, Tut_Box_Y - 28, TUT_CHECK_TEXT_W, 0, 1);
        if (Tut_CheckBtn) Tut_CheckBtn->Draw();
    }
    return 0;
}

// Gives the centres of the two hit areas as "x,y,x,y", OK first. Edges at 100 and 160 give 130; a
// missing button gives "0,0", so there are four numbers in every case.
std::string Tut_ButtonPlaces()
{
    auto centre = [](const GUIBtn* b) {
        if (!b) return std::string("0,0");
        return std::to_string((int)((b->hit_x_left + b->hit_x_right) / 2)) + "," +
               std::to_string((int)((b->hit_y_top + b->hit_y_bottom) / 2));
    };
    return centre(Tut_OkBtn) + "," + centre(Tut_CheckBtn);
}

// The button argument is ignored, which lets TutBig_UI call this for Enter even when the button
// was not created.
int TutBig_OnOk(GUIBtn*)
{
    Tut_Close(1, 1);
    return 0;
}

// Passes the options screen's own button to the toggle, not the one clicked here, then closes the
// box just as OK does.
int TutBig_OnCheck(GUIBtn*)
{
    Options_ToggleTutorials(Options_Btns[OPT_TUTORIALS]);
    Tut_Close(1, 1);
    return 0;
}
