// minigames/jigsaw.cpp — the jigsaw mode: its start from a kind and a picture, the cutting of the
// picture into slices, the shuffle, the player's selects, swaps and turns, the sparkle trails,
// the shine of the solved picture and the way back to whoever started it.
#include "minigames/jigsaw.h"

#include "minigames/minigames.h"

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "platform/plat_random.h"
#include "spells/spells.h"

#include <cstdio>

// A start loads a picture, derives the slice sizes and scales from it, cuts one slice per cell,
// shuffles them and enters the jigsaw mode; Jigsaw_Frame then handles input, drawing and the end.
// The order matters, because cutting reads the sizes and pixels, and shuffling needs the slices to
// exist. A slice keeps its index in Jsp_Slices for good, and moving it changes only its current
// position, which is relative to the play area's corner. Once each slice is fixed, Jsp_Solved
// starts the countdown that leads to Jigsaw_End.
PlatImage* Jsp_Picture = nullptr;
int      Jsp_NX = 0, Jsp_NY = 0;
int      Jsp_SliceW = 0, Jsp_SliceH = 0;
float    Jsp_ScaleX = 1, Jsp_ScaleY = 1;
// A turned slice has its sides exchanged, so each side is scaled to the other side of the cell. A
// 696x928 picture cut 2x4 gives slices of 348x232 for cells of 174x116: X is 174/232 = 0.75 and Y
// is 116/348 = 0.33. Draw passes them in the order Y, X.
float    Jsp_RotScaleX = 1, Jsp_RotScaleY = 1;
float    Jsp_ThumbScaleX = 1, Jsp_ThumbScaleY = 1;
// Made once and never destroyed: the slices free their images through the drawing layer, which
// may already be gone while the program's globals are destroyed.
std::vector<std::vector<Ref<JSP_Slice>>>& Jsp_Slices = *new std::vector<std::vector<Ref<JSP_Slice>>>();
// Points into Jsp_Slices without owning the slice, so it must be cleared before the slices are
// dropped.
JSP_Slice* Jsp_Selected = nullptr;
int      Jsp_Solved = 0;
int      Jsp_EndTimer = 0;
int      Jsp_NextId = 0;
int      Jsp_ReturnMode = GAME_MODE_MAINMENU;
PlatImage* img_jigsaw_frame = nullptr;
GUIBtn*  Jigsaw_Buttons = nullptr;

namespace {

// The backdrop when no level background was made: the first level's picture, loaded once.
PlatImage* Jsp_FirstLevelPicture = nullptr;

int OnSkipBtn(GUIBtn*)
{
    Jigsaw_AskSkip();
    return 0;
}

void PlayAtPointer(Sound snd) { Snd_Play(snd, FX_VOL[PLAYER_CRT], 1.0f, Mouse_X); }

// The picture's pixels, read once per start while the slices are cut.
PlatPixmap Jsp_PicturePixels;

}  // namespace

// ---- start ---------------------------------------------------------------------------------------

// Made once for the run; a second call keeps what the first made.
void Jigsaw_InitGui()
{
    if (Jigsaw_Buttons) return;
    img_jigsaw_frame = Img_Load("./images/jigsaw/jigsaw_gui_frame.png", PLAT_IMG_FILTERED);
    Jigsaw_Buttons = GUIBtn::Std2_Create(0, JSP_SKIP_X, JSP_SKIP_Y, OnSkipBtn, "./images/gui/dlgs/btn0",
                                         HOG_BTN_Texts[0], 29);
}

void Jigsaw_KindGrid(int kind, int* columns, int* rows)
{
    static const int grids[JSP_KINDS][2] = {{2, 4}, {3, 4}, {3, 5}, {3, 6}};
    const int k = kind >= 1 && kind <= JSP_KINDS ? kind - 1 : 0;
    *columns = grids[k][0];
    *rows = grids[k][1];
}

std::string Jigsaw_PicturePath(int n)
{
    char name[64];
    std::snprintf(name, sizeof name, "./images/jigsaw/jigsaw_image_%02d.jpg", n);
    return name;
}

int Jigsaw_StartRandom(int kind)
{
    // Drops key presses left over from before the start, so they do not act in the jigsaw.
    PlatInput_FlushKeys();
    Event_GoldBonus_OnStart(1);
    int columns, rows;
    Jigsaw_KindGrid(kind, &columns, &rows);
    return Jigsaw_Start(Jigsaw_PicturePath(PlatRand_Int(0, JSP_PICTURES - 1)), columns, rows);
}

int Jigsaw_Start(const std::string& path, int columns, int rows)
{
    PlatImage* picture = Img_Load(path, PLAT_IMG_FILTERED);
    if (!picture) {
        Log_Print("Jigsaw: no picture " + path + "; the jigsaw does not start");
        return 0;
    }
    return Jigsaw_StartWithPicture(picture, columns, rows);
}

int Jigsaw_StartWithPicture(PlatImage* picture, int columns, int rows)
{
    const int w = PlatDraw_ImageWidth(picture), h = PlatDraw_ImageHeight(picture);
    // Requiring a pixel per column and row keeps the slice sizes at 1 or more; they are divisors
    // further down. A refusal here leaves a running jigsaw untouched.
    if (!picture || columns < 1 || rows < 1 || w < columns || h < rows) {
        Log_Print("Jigsaw: a picture of " + std::to_string(w) + "x" + std::to_string(h) +
                  " cannot be cut into " + std::to_string(columns) + "x" + std::to_string(rows) +
                  " slices; the jigsaw does not start");
        if (picture) PlatDraw_FreeImage(picture);
        return 0;
    }
    // Starting again from within the jigsaw keeps the earlier return mode; otherwise the jigsaw
    // would return to itself.
    if (Game_Mode != GAME_MODE_JIGSAW) Jsp_ReturnMode = Game_Mode;
    Jsp_Selected = nullptr;
    Jsp_Slices.clear();
    // The old picture is freed here, so the new one must be a different image.
    if (Jsp_Picture) PlatDraw_FreeImage(Jsp_Picture);
    Jsp_Picture = picture;
    Jsp_NX = columns;
    Jsp_NY = rows;
    // Whole-number division leaves the remainder uncut: 800 pixels in 3 columns give 266 each, and
    // the last 2 pixel columns belong to no slice.
    Jsp_SliceW = w / columns;
    Jsp_SliceH = h / rows;
    Jsp_ScaleX = (float)JSP_AREA_W / (float)w;
    Jsp_ScaleY = (float)JSP_AREA_H / (float)h;
    Jsp_RotScaleX = (float)JSP_AREA_W / (float)columns / (float)Jsp_SliceH;
    Jsp_RotScaleY = (float)JSP_AREA_H / (float)rows / (float)Jsp_SliceW;
    Jsp_ThumbScaleX = (float)JSP_THUMB_W / (float)w;
    Jsp_ThumbScaleY = (float)JSP_THUMB_H / (float)h;
    Jsp_Slices.assign(columns, std::vector<Ref<JSP_Slice>>(rows));

    // Create reads these pixels, so they are filled before CreateAll and released right after it.
    Jsp_PicturePixels = PlatPixmap();
    PlatDraw_ImageToPixmap(Jsp_Picture, 0, Jsp_PicturePixels);
    JSP_Slice::CreateAll();
    Jsp_PicturePixels = PlatPixmap();
    JSP_Slice::ShuffleAll();
    Jsp_Solved = 0;
    Jsp_EndTimer = 0;
    Jsp_Selected = nullptr;
    Dlg_Close();
    Game_SetMode(GAME_MODE_JIGSAW);
    // Solving the previous jigsaw hid and disabled the button.
    if (Jigsaw_Buttons) Jigsaw_Buttons->states &= ~(BTN_ST_DISABLED | BTN_ST_HIDDEN);
    return 1;
}

void Jigsaw_Enter()
{
    if (!Music_Tracks[0]) Music_Load(0, 0);
    Tut_Reset();
}

// A jigsaw started from a level goes back to that level; any other goes back to the mode that
// started it, whether it was solved or left through the skip box.
int Jigsaw_End()
{
    if (Match_MinigameFromLevel == 1) {
        Match_Resume();
        return 0;
    }
    // Does nothing if the mode has already changed. The slices and picture are not released here;
    // the next successful start replaces them.
    if (Game_Mode == GAME_MODE_JIGSAW) Game_SetMode(Jsp_ReturnMode);
    return 0;
}

// ---- slices --------------------------------------------------------------------------------------

JSP_Slice::~JSP_Slice()
{
    if (img) PlatDraw_FreeImage(img);
}

void JSP_Slice::CreateAll()
{
    Jsp_NextId = 0;
    for (int c = 0; c < Jsp_NX; ++c)
        for (int r = 0; r < Jsp_NY; ++r) Jsp_Slices[c][r] = Create(c, r);
}

// The position is cut to whole pixels by the same formula as in ShuffleAll. Both must stay
// identical, since CheckFixed compares the floats exactly. angle_orig keeps its 0, which is
// upright.
JSP_Slice* JSP_Slice::Create(int column, int row)
{
    JSP_Slice* s = new JSP_Slice();
    const float x = (float)(int)((float)(column * Jsp_SliceW) * Jsp_ScaleX);
    const float y = (float)(int)((float)(row * Jsp_SliceH) * Jsp_ScaleY);
    s->x_orig = s->x_target = s->x_crt = x;
    s->y_orig = s->y_target = s->y_crt = y;
    s->id = Jsp_NextId++;
    s->fixed = 0;
    PlatPixmap pm;
    pm.w = Jsp_SliceW;
    pm.h = Jsp_SliceH;
    pm.px.resize((size_t)pm.w * pm.h);
    const bool rgb = PlatDraw_ImageIsRGB(Jsp_Picture) || Jsp_PicturePixels.rgb24;
    for (int j = 0; j < pm.h; ++j)
        for (int i = 0; i < pm.w; ++i) {
            uint32_t p = Jsp_PicturePixels.Get(column * Jsp_SliceW + i, row * Jsp_SliceH + j);
            // Pictures without alpha get a full alpha byte, so that the slice is opaque.
            if (rgb) p |= 0xFF000000u;
            pm.px[(size_t)j * pm.w + i] = p;
        }
    s->img = PlatDraw_CreateImage(pm.w, pm.h, 1, PLAT_IMG_FILTERED | PLAT_IMG_MIPMAP | PLAT_IMG_DYNAMIC);
    PlatDraw_PixmapToImage(pm, s->img, 0);
    // Draw and the rotation work from the slice's centre.
    PlatDraw_MidHandle(s->img);
    return s;
}

// Each slice takes a random cell from those still free, so no cell is used twice and the list is
// never empty: with 8 slices it holds 8 cells, then 7, down to 1. A slice may land on its own
// cell, but its turn of 90, 180 or 270 degrees keeps it from starting solved.
void JSP_Slice::ShuffleAll()
{
    std::vector<std::vector<int>> used(Jsp_NX, std::vector<int>(Jsp_NY, 0));
    for (int c = 0; c < Jsp_NX; ++c)
        for (int r = 0; r < Jsp_NY; ++r) {
            std::vector<std::pair<int, int>> free_cells;
            for (int fc = 0; fc < Jsp_NX; ++fc)
                for (int fr = 0; fr < Jsp_NY; ++fr)
                    if (!used[fc][fr]) free_cells.push_back({fc, fr});
            const auto [pc, pr] = free_cells[PlatRand_Int(0, (int)free_cells.size() - 1)];
            JSP_Slice* s = Jsp_Slices[c][r].get();
            s->x_crt = s->x_target = (float)(int)((float)(pc * Jsp_SliceW) * Jsp_ScaleX);
            s->y_crt = s->y_target = (float)(int)((float)(pr * Jsp_SliceH) * Jsp_ScaleY);
            s->angle_crt = s->angle_target = (float)(PlatRand_Int(1, 3) * 90);
            used[pc][pr] = 1;
        }
}

void JSP_Slice::RemoveAll()
{
    Jsp_Selected = nullptr;
    Jsp_Slices.clear();
}

// The angle plays no part, because a turned slice is scaled to fill the same cell. The left and
// top edges count as inside, the right and bottom ones do not.
int JSP_Slice::InCell() const
{
    const int x0 = (int)((float)JSP_AREA_X + x_crt), y0 = (int)((float)JSP_AREA_Y + y_crt);
    return Mouse_X >= x0 && (float)Mouse_X < (float)x0 + (float)Jsp_SliceW * Jsp_ScaleX &&
           Mouse_Y >= y0 && (float)Mouse_Y < (float)y0 + (float)Jsp_SliceH * Jsp_ScaleY;
}

void JSP_Slice::Centre(int* cx, int* cy) const
{
    *cx = (int)((float)JSP_AREA_X + x_crt + (float)(Jsp_SliceW / 2) * Jsp_ScaleX);
    *cy = (int)((float)JSP_AREA_Y + y_crt + (float)(Jsp_SliceH / 2) * Jsp_ScaleY);
}

void JSP_Slice::UpdateAll()
{
    for (auto& column : Jsp_Slices)
        for (auto& s : column) s->UpdateUI();
    // The completion below runs once per jigsaw, and an empty grid never counts as solved.
    if (Jsp_Solved || Jsp_Slices.empty()) return;
    for (auto& column : Jsp_Slices)
        for (auto& s : column)
            if (!s->fixed) return;
    Jsp_EndTimer = JSP_SHINE_MS;
    if (Jigsaw_Buttons) Jigsaw_Buttons->states |= BTN_ST_DISABLED | BTN_ST_HIDDEN;
    for (auto& column : Jsp_Slices)
        for (auto& s : column) s->CreateRectFx(0);
    Jsp_Solved = 1;
    PlayAtPointer(Snd_JigsawComplete);
}

// A fixed slice only clicks and can no longer be selected or moved. The right button turns the
// selected slice and otherwise acts like the left, so the click that selects a slice does not turn
// it as well.
void JSP_Slice::UpdateUI()
{
    if (fixed) {
        if (mouse_left_pushed && InCell()) PlayAtPointer(Snd_Click);
        return;
    }
    if (mouse_left_pushed) ActionClick();
    if (mouse_right_pushed) {
        if (Jsp_Selected == this) {
            // Wraps 270 to 0 rather than 360, which CheckFixed would not take for upright.
            angle_crt = (float)(((int)angle_crt + 90) % 360);
            PlayAtPointer(Snd_JigsawPieceRotate);
            CheckFixed();
        } else {
            ActionClick();
        }
    }
}

void JSP_Slice::ActionClick()
{
    if (!InCell()) return;
    if (!Jsp_Selected) {
        Jsp_Selected = this;
        PlayAtPointer(Snd_JigsawPieceSelect);
    } else if (Jsp_Selected == this) {
        Jsp_Selected = nullptr;
    } else {
        JSP_Slice* other = Jsp_Selected;
        // Only the positions change hands; each slice keeps its angle. Either one may have come
        // home, so both are checked.
        std::swap(x_crt, other->x_crt);
        std::swap(y_crt, other->y_crt);
        CheckFixed();
        other->CheckFixed();
        Jsp_Selected = nullptr;
        // The other slice now lies under the pointer and may come later in the same UpdateAll
        // pass. Without this, the same click would select it again.
        mouse_left_pushed = 0;
        mouse_right_pushed = 0;
        PlayAtPointer(Snd_PieceSwap);
    }
}

int JSP_Slice::CheckFixed()
{
    // Exact comparison works because positions are copied or swapped, never accumulated, and
    // angles are whole multiples of 90.
    if (x_crt == x_orig && y_crt == y_orig && angle_crt == angle_orig) {
        fixed = 1;
        CreateRectFx(2);
        PlayAtPointer(Snd_JigsawPieceRight);
        if (Jsp_Selected == this) Jsp_Selected = nullptr;
    } else {
        fixed = 0;
    }
    return fixed;
}

// Stars walk the slice's edge clockwise from the top-left corner, 4 pixels and 10 ms apart.
void JSP_Slice::CreateRectFx(int mode)
{
    const bool upright = (int)angle_crt % 180 == 0;
    const float sx = upright ? Jsp_ScaleX : Jsp_RotScaleY, sy = upright ? Jsp_ScaleY : Jsp_RotScaleX;
    const int hw = (int)((float)Jsp_SliceW * 0.5f * sx), hh = (int)((float)Jsp_SliceH * 0.5f * sy);
    int cx, cy;
    Centre(&cx, &cy);
    int delay = 0;
    auto star = [&](int px, int py) {
        Gfx_CreateSprite(img_fx_star_shine, 46, px, py, -1, 0.0f, 0.0f, delay, 0.99f, 0.55f, 1.0f, 40, 50,
                         225, 110 + PlatRand_Int(1, 100), 45, 1, 0, 180.0f, 0);
        // Sparks get a speed proportional to their distance from the centre, so those further out
        // move faster: 58 px away gives 0.29, plus or minus 0.01.
        if (mode == 2)
            Gfx_CreateSprite(img_fx_star_shine, 46, px, py, -1,
                             0.005f * (float)(cx - px) + PlatRand_Float(-0.01f, 0.01f),
                             0.005f * (float)(cy - py) + PlatRand_Float(-0.01f, 0.01f), PlatRand_Int(1, 500),
                             0.99f, 0.55f, 1.0f, 40, 50, 225, 110 + PlatRand_Int(1, 100), 45, 1, 0, 180.0f, 0);
        delay += 10;
    };
    // Each side stops short of the corner where the next begins, so no corner gets two stars. On a
    // 174x116 cell the top takes 44 stars, and the right side starts after 440 ms.
    for (int x = cx - hw; x < cx + hw; x += 4) star(x, cy - hh);
    for (int y = cy - hh; y < cy + hh; y += 4) star(cx + hw, y);
    for (int x = cx + hw; x > cx - hw; x -= 4) star(x, cy + hh);
    for (int y = cy + hh; y > cy - hh; y -= 4) star(cx - hw, y);
}

// ---- drawing -------------------------------------------------------------------------------------

void JSP_Slice::Draw()
{
    int cx, cy;
    Centre(&cx, &cy);
    const int a = (int)angle_crt;
    if (a % 180 == 0)
        PlatDraw_SetScale(Jsp_ScaleX, Jsp_ScaleY);
    else
        PlatDraw_SetScale(Jsp_RotScaleY, Jsp_RotScaleX);
    PlatDraw_SetRotation(angle_crt);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    // Until it is fixed, a slice is darkened and then lit in red and green only, which tints it
    // yellow. A fixed one shows its own colours and relies on the white set by the previous
    // drawing.
    if (!fixed) {
        PlatDraw_SetColor(24, 24, 24);
        PlatDraw_Image(img, (float)cx, (float)cy);
        PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
        PlatDraw_SetColor(64, 64, 0);
        for (int i = 0; i < 4; ++i) PlatDraw_Image(img, (float)cx, (float)cy);
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetColor(255, 255, 255);
    } else {
        PlatDraw_Image(img, (float)cx, (float)cy);
    }
    if (Jsp_Selected == this) {
        PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
        PlatDraw_SetColor(128, 200, 255);
        PlatDraw_SetAlpha(0.5f);
        PlatDraw_Image(img, (float)cx, (float)cy);
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetAlpha(1.0f);
        PlatDraw_SetColor(220, 200, 55);
        const int hw = (int)((float)PlatDraw_ImageWidth(img) * 0.5f * Jsp_ScaleX);
        const int hh = (int)((float)PlatDraw_ImageHeight(img) * 0.5f * Jsp_ScaleY);
        // The four bars, 2 pixels thick, meet at the corners without overlapping: the sides start
        // below the top bar and the bottom bar fits between them.
        PlatDraw_Rect((float)(cx - hw), (float)(cy - hh), (float)(2 * hw), 2);
        PlatDraw_Rect((float)(cx + hw - 2), (float)(cy - hh + 2), 2, (float)(2 * hh - 2));
        PlatDraw_Rect((float)(cx - hw), (float)(cy - hh + 2), 2, (float)(2 * hh - 2));
        PlatDraw_Rect((float)(cx - hw + 2), (float)(cy + hh - 2), (float)(2 * hw - 4), 2);
    }
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetRotation(0);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
}

void JSP_Slice::DrawAll()
{
    if (Jsp_Picture) {
        PlatDraw_SetScale(Jsp_ThumbScaleX, Jsp_ThumbScaleY);
        PlatDraw_Image(Jsp_Picture, (float)JSP_THUMB_X, (float)JSP_THUMB_Y);
        PlatDraw_SetScale(1.0f, 1.0f);
    }
    for (auto& column : Jsp_Slices)
        for (auto& s : column) s->Draw();
}

namespace {

void DrawBackground()
{
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetRotation(0);
    if (Level_BgReady && Level_BgImage) {
        Gfx_ApplyScale();
        PlatDraw_Image(Level_BgImage, 0, 0);
        PlatDraw_SetScale(1.0f, 1.0f);
    } else {
        MiniGame_DrawPlainBackdrop();
    }
    // The frame comes after the slices and so lies over them.
    JSP_Slice::DrawAll();
    if (img_jigsaw_frame) PlatDraw_Image(img_jigsaw_frame, (float)JSP_FRAME_X, (float)JSP_FRAME_Y);
    GoldBonus_Draw(1, 0);
}

}  // namespace

void MiniGame_DrawPlainBackdrop()
{
    // A failed load leaves the pointer null, so the next call tries again and this one draws
    // nothing.
    if (!Jsp_FirstLevelPicture)
        Jsp_FirstLevelPicture = Img_Load("./images/gui/ingame/level_background1.jpg", 0);
    if (!Jsp_FirstLevelPicture) return;
    PlatDraw_SetScale((float)screen_dx / (float)PlatDraw_ImageWidth(Jsp_FirstLevelPicture),
                      (float)screen_dy / (float)PlatDraw_ImageHeight(Jsp_FirstLevelPicture));
    PlatDraw_Image(Jsp_FirstLevelPicture, 0, 0);
    PlatDraw_SetScale(1.0f, 1.0f);
}

void Jigsaw_DrawBackdrop()
{
    DrawBackground();
    if (Jigsaw_Buttons && !Jsp_Solved) Jigsaw_Buttons->Draw();
    Gfx_DrawLayerM1();
    ScreenFade_Draw();
}

void Jigsaw_Frame()
{
    Gfx_UpdateAll();
    // This shortcut skips the completion in UpdateAll, so the end timer is still 0 and the jigsaw
    // ends in this very frame, without the shine.
    if (Debug_Mode && PlatInput_KeyHit('W') &&
        (PlatInput_KeyDown(VK_LCONTROL) || PlatInput_KeyDown(VK_RCONTROL)))
        Jsp_Solved = 1;
    if (PlatInput_KeyHit(VK_ESCAPE)) Jigsaw_AskSkip();
    JSP_Slice::UpdateAll();
    DrawBackground();
    // Tested after UpdateAll, so the frame that completes the picture already counts towards the
    // shine. From then on the button and the bonus countdown stand still.
    if (Jsp_Solved) {
        Jsp_EndTimer -= (int)Frame_ms;
        if (Jsp_EndTimer <= 0) Jigsaw_End();
        Gfx_DrawLayerM1();
        return;
    }
    if (Jigsaw_Buttons) Jigsaw_Buttons->Update();
    GoldBonus_Countdown(1);
    if (Jigsaw_Buttons) Jigsaw_Buttons->Draw();
    Gfx_DrawLayerM1();
    ScreenFade_Draw();
}

int Jigsaw_FixedCount()
{
    int n = 0;
    for (auto& column : Jsp_Slices)
        for (auto& s : column) n += s->fixed;
    return n;
}

// RemoveAll leaves the column and row counts as they were, so the empty grid has to be tested for
// 0.
int Jigsaw_SliceCount() { return Jsp_NX * Jsp_NY * (Jsp_Slices.empty() ? 0 : 1); }

std::string Jigsaw_CellsText()
{
    std::string t;
    for (auto& column : Jsp_Slices)
        for (auto& s : column) {
            if (!t.empty()) t += ";";
            // Gives column, row and angle per slice, in the order of their own cells. Adding 0.5
            // makes up for the cut positions: with cells 115.7 wide, column 2 sits at 231, and 231
            // / 115.7 = 1.997 would otherwise become 1.
            t += std::to_string((int)(s->x_crt / ((float)Jsp_SliceW * Jsp_ScaleX) + 0.5f)) + "," +
                 std::to_string((int)(s->y_crt / ((float)Jsp_SliceH * Jsp_ScaleY) + 0.5f)) + "," +
                 std::to_string((int)s->angle_crt);
        }
    return t;
}
