// scenes/hog_castle.cpp — the castles the player builds part by part: a castle's start from its
// script or from the player's running copy (bought parts stay built), the folder of parts beside
// it, the castle mode's frame with the treasure counter, the level title and, once the castle is
// complete, the animated completion title; and the one-frame render that paints a scene once.
// A castle whose script does not ship shows its wallpaper's landscape for a moment and moves on.
#include "scenes/hog.h"

#include <algorithm>
#include <cmath>

#include "board/board_ingame.h"
#include "board/board_specials.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat.h"
#include "platform/plat_file.h"
#include "scenes/inv.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

float Castle_TitleAngle = 0, Castle_TitleFrame = 0;
float Castle_CounterAlpha = 0;

namespace {

constexpr int   CASTLE_FOLDER_MODES   = 0x16a000;   // castle, between, fade-in, story fade-out, fade to wanted
constexpr float COUNTER_RISE          = 3.0f;       // alpha per second
constexpr int   LEVEL_TITLE_FONT      = 29;
constexpr int   LEVEL_TITLE_WIDTH     = 155;
constexpr int   LEVEL_SHOWN_MAX       = 100;
constexpr int   TITLE_FONT            = 33;
constexpr int   NEXT_CASTLE_FONT      = 31;
constexpr int   TITLE_WIDTH           = 400;
constexpr int   LAST_LEVEL_WITH_NEXT  = 99;         // below this the next castle's level is named
constexpr float FAN_TURN_PER_S        = 24;
constexpr float FAN_FRAMES_PER_S      = 5;
constexpr float FAN_FRAMES            = 32;
constexpr int   FAN_RAY_STEP          = 30;         // twelve rays
constexpr int   TREASURE_Y            = 90;
constexpr int   CASTLE_FALLBACK_MS    = 1500;       // a castle without script shows this long
constexpr int   CASTLE_WALLPAPERS     = 7;          // wallpaper_0..6: castle k shows wallpaper k

PlatImage* LivesBg = nullptr;
PlatImage* Wallpapers[CASTLE_WALLPAPERS] = {};
bool       Fallback = false;                // the castle on screen is a wallpaper, not a script
int        FallbackMs = 0;

bool WideFull() { return WIDESCREEN_MODE == 1 && WINDOWED_MODE == 0; }

int MoneyNow() { return Match_money; }

// The castle's landscape as one object over the design screen, never found.
bool BuildWallpaperCastle(int castle, int scene)
{
    const int w = std::clamp(castle, 0, CASTLE_WALLPAPERS - 1);
    if (!Wallpapers[w]) Wallpapers[w] = Img_Load("./images/wallpapers/wallpaper_" + std::to_string(w) + ".jpg", 0);
    Hog_FreeObjects();
    HOG_Pool_Count = 0;
    if (!Wallpapers[w]) return false;
    HOGObj* o = new HOGObj;
    delete HOG_Pool[0];
    HOG_Pool[0] = o;
    HOG_Pool_Count = 1;
    o->id = HOG_BACKGROUND_ID;
    o->hog_id = scene;
    o->name = "castle " + std::to_string(castle);
    o->img = Wallpapers[w];
    o->img_dx = PlatDraw_ImageWidth(o->img);
    o->img_dy = PlatDraw_ImageHeight(o->img);
    o->upscaling = 1;
    o->scale = o->scale_orig = 1;
    o->alpha = o->alpha_orig = 1;
    o->r = o->g = o->b = 255;
    o->states = HOG_ST_ENABLED | HOG_ST_UNHOVERABLE | HOG_ST_UNCLICKABLE;
    o->z = o->z_orig = ZLIST_LEVELS - 1;
    o->Insert_ZList_Last();
    return true;
}

void Shadowed(const std::string& text, int x, int y, int shade, float alpha)
{
    PlatDraw_SetColor(shade, shade, shade);
    PlatDraw_SetAlpha(alpha);
    Txt_DrawCentered(text, x + 2, y + 2);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1);
    Txt_DrawCentered(text, x, y);
}

} // namespace

std::string Castle_LevelTitle()
{
    // a castle opened before any level was played (a test run starting the castle directly) has
    // no level to show: it shows the castle's own name, its backdrop's
    if (LevelCrt < 1)
        if (const HOGObj* backdrop = Hog_FindById(HOG_BACKGROUND_ID); backdrop && !backdrop->name.empty())
            return backdrop->name;
    return IG_LEVEL_TITLE + " " + std::to_string(std::min(LevelCrt, LEVEL_SHOWN_MAX));
}

int Castle_StartScene(int id, int mode)
{
    Scenes_RecordCall("Castle_StartScene(" + std::to_string(id) + "," + std::to_string(mode) + ")");
    if (id < 0 || id >= HOG_SCENES) {
        Log_Print("Castle_Start: scene " + std::to_string(id) + " is no scene; not started");
        return 0;
    }
    if (id >= 1 && id != hog_crt && hog_crt > 0) Hog_Exit(1, 1);
    PlatWindow_ShowPointer(true);
    if (mode == 1 && !(Hog_state[id] & 4)) mode = 0;
    Match_MinigameFromLevel = 0;
    const int entering = Game_Mode;
    Hog_Particles_At_Start = 100;
    const std::string file = Hog_ResolveScriptFile(id, mode);
    if (file.empty() || file.rfind(" Error", 0) == 0) return 0;
    // the pool is emptied first, whatever was on screen (the same castle included)
    GObj_ResetAll();
    Hog_FreeObjects();
    HOG_Pool_Count = 0;
    if (HOGObj::LoadOneHog(id, file, 1) == HOG_READ_FAILED) return 0;
    int own = 0;
    for (int i = 0; i < HOG_Pool_Count; ++i)
        if (HOG_Pool[i] && HOG_Pool[i]->hog_id == id) {
            HOG_Pool[i]->Add_Or_Subtract_From_Z(1);
            ++own;
        }
    if (own == 0) {
        Log_Print("Castle_Start: scene " + std::to_string(id) + " has no objects; not started");
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
        if (hog_crt == id) hog_crt = -1;    // its objects are gone: nothing of it is written back
        Hog_Exit(1, 0);
        return 0;
    }
    // the mode changes only once the castle has something to show
    Game_Mode_When_Entering_HOG = entering;
    if (Game_Mode != GAME_MODE_CASTLE) Game_SetMode(GAME_MODE_CASTLE);
    Castle_CounterAlpha = 0;
    PlatDraw_SetScale(1, 1);
    Hog_state[id] |= 1 | 4;
    hog_crt = id;
    Hog_SetBackdrop(false);
    hog_completed = 0;
    Hog_EditorOn = 0;
    Hog_EditorSelIdx = Hog_EditorSelId = -1;
    Hog_HeldObj = nullptr;
    Fallback = false;
    Hog_StartEffects();
    return 1;
}

int Castle_Start(int castle)
{
    Scenes_RecordCall("Castle_Start(" + std::to_string(castle) + ")");
    const int k = std::clamp(castle, 1, CASTLES);
    const int scene = Castle_SceneOrder[k];
    if (Castle_StartScene(scene, 1)) return 1;
    // no script ships for this castle: its wallpaper's landscape, never written back
    if (hog_crt > 0 && hog_crt != scene) Hog_Exit(1, 1);
    if (!BuildWallpaperCastle(k, scene)) return 0;
    if (scene >= 0 && scene < HOG_SCENES) Hog_state[scene] |= 1 | 4;
    hog_crt = scene;
    Hog_SetBackdrop(true);
    hog_completed = 0;
    Game_Mode_When_Entering_HOG = GAME_MODE_BETWEEN;
    Fallback = true;
    FallbackMs = 0;
    return 1;
}

int Castle_StartCurrent() { return Castle_Start(Current_Castle); }

int Scene_StartForRun(int scene)
{
    if (scene < 0 || scene >= HOG_SCENES) return 0;
    std::string text;
    const std::string file = Hog_ResolveScriptFile(scene, 0);
    if (!file.empty() && PlatFile_ReadAll(file, text)) {
        const std::string header = text.substr(0, HOG_HEADER_CHARS);
        const size_t k = header.find("castle_id=");
        const int castle = k == std::string::npos ? 0 : Str_ToInt(header.substr(k + 10));
        if (header.find("castle_on") != std::string::npos && castle >= 1 && castle <= CASTLES) {
            Current_Castle = castle;
            Castle_SceneOrder[castle] = scene;
            // the story at this castle's steps, where its parts may be bought
            if (Story_Step < castle * 100) Story_Step = castle == 1 ? STORY_STEP_FIRST_LEVEL : castle * 100;
            Allow_Castle_Folders = 1;
            if (!Castle_StartCurrent()) return 0;
            Castle_CreateFolder();
            return 1;
        }
    }
    return Hog_Start(scene, 1);
}

void Castle_CreateFolder()
{
    Scenes_RecordCall("Castle_CreateFolder()");
    Current_Castle_Folder = 0;
    const int k = std::clamp(Current_Castle, 1, CASTLES);
    const int id = Castle_FolderOrder[k];
    InvFolder* f = InvFolder::FindById(id);
    if (!f) f = InvFolder::Create(id, -1, 0, 0, 0, 0, 1);
    if (!f) return;
    Edited_Folder = Current_Castle_Folder = f->id;
    f->gmode = CASTLE_FOLDER_MODES;
    f->Inv_state &= ~INV_FOLDER_HIDDEN;
    InvFolder_Layout(f, 1, 0, 0);
    f->Inv_state &= ~INV_FOLDER_RELAYOUT;
}

int Castle_Input()
{
    if (PlatInput_KeyHit(VK_ESCAPE)) {
        Between_Leave();
        return 0;
    }
    if (Debug_Mode) {
        if (PlatInput_KeyHit('G')) {
            const int amount = PlatInput_KeyDown(VK_LCONTROL) ? -50 : PlatInput_KeyDown(VK_LSHIFT) ? 1000 : 100;
            Money_Add(amount, 0);
            Snd_Play(Snd_UseMoney, FX_VOL[std::clamp(PLAYER_CRT, 0, PLAYERS_MAX - 1)], 1.0f, Mouse_X);
        }
        if (KeyHit_E) Hog_EditorOn = !Hog_EditorOn;
        else if (PlatInput_KeyHit('W') && (PlatInput_KeyDown(VK_LCONTROL) || PlatInput_KeyDown(VK_RCONTROL)))
            hog_completed = 1;
        if (Hog_EditorOn) Hog_EditorKeys();
    }
    for (GUIBtn* b : hog_btns)
        if (b) b->Update();
    return 0;
}

int Castle_DrawTreasure()
{
    const int frame_w = img_gems_frame ? PlatDraw_ImageWidth(img_gems_frame) : 0;
    const int cx = Hog_Trunc(screen_dx - frame_w * 0.5f - 4);
    const float a = Castle_CounterAlpha;
    Castle_CounterAlpha = std::min(Castle_CounterAlpha + COUNTER_RISE * Frame_dt_s, 1.0f);
    PlatDraw_SetAlpha(a);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetScale(1, 1);
    PlatDraw_SetRotation(0);
    if (img_gems_frame) PlatDraw_Image(img_gems_frame, (float)(cx - 80), 9, 0);
    Igi_DrawTreasure(Match_ColorResSum, Match_AmuletsNbr, cx, TREASURE_Y, a, 0);
    PlatDraw_SetAlpha(1);
    return 0;
}

int Castle_DrawCompletedTitle(int x, int y, const std::string& text)
{
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    PlatDraw_SetAlpha(0.25f);
    const int a0 = Hog_Trunc(Castle_TitleAngle);
    int red = a0 % 360;
    if (red < 0) red += 360;
    if (red > 180) red = 360 - red;
    int green = 200, blue = 120;
    const int end = Hog_Trunc(Castle_TitleAngle + 360);
    for (int a = a0; a < end; a += FAN_RAY_STEP) {
        const int deg = ((a % 360) + 360) % 360;
        const float c = Trig_Cos(deg), s = Trig_Sin(deg);
        PlatDraw_SetRotation((float)deg);
        PlatDraw_SetScale(std::max(std::fabs(c) * 6, 2.0f), std::max(std::fabs(s) * 6, 2.0f));
        PlatDraw_SetColor(red, green, blue);
        if (img_halo_wave1) PlatDraw_Image(img_halo_wave1, x + 100 * c, y + 20 * s, Hog_Trunc(Castle_TitleFrame));
        Castle_TitleFrame += FAN_FRAMES_PER_S * Frame_dt_s;
        if (Castle_TitleFrame >= FAN_FRAMES) Castle_TitleFrame = 0;
        green = std::max(green - 5, 100);
        blue = std::min(blue + 2, 200);
    }
    Castle_TitleAngle += FAN_TURN_PER_S * Frame_dt_s;
    PlatDraw_SetRotation(0);
    PlatDraw_SetScale(1, 1);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    Font_Select(Font_FitWidth(text, TITLE_FONT, TITLE_WIDTH));
    Shadowed(text, x, y, 20, 0.5f);
    if (LevelCrt < LAST_LEVEL_WITH_NEXT) {
        const std::string next = TXT_NEXT_CASTLE + std::to_string(Castle_NextLevelReq);
        Font_Select(Font_FitWidth(next, NEXT_CASTLE_FONT, TITLE_WIDTH));
        Shadowed(next, x, y + 40, 25, 0.5f);
    }
    return 0;
}

void Castle_Frame()
{
    if (Fallback) {
        // the landscape a moment or until a click, then on as the exit-castle button goes on
        Hog_DrawScene(0);
        if (PlatInput_KeyHit(VK_ESCAPE)) {
            Between_Leave();
            return;
        }
        FallbackMs += (int)Frame_ms;
        if (FallbackMs >= CASTLE_FALLBACK_MS || Mouse_L_released) {
            Mouse_L_released = 0;
            FallbackMs = 0;
            HogBtn_ExitCastle(hog_btns[HOG_BTN_EXIT_CASTLE]);
        }
        return;
    }
    Castle_Input();
    if (Game_Mode != GAME_MODE_CASTLE) return;      // Esc left the castle
    Gfx_UpdateAll();
    Hog_DrawObjects();
    Screen_DrawCorners();
    Hog_Input();
    if (Game_Mode != GAME_MODE_CASTLE) return;
    Hog_DrawOverlay();
    Gfx_DrawLayerM5();
    Snow_Update();
    Particles_UpdateDraw();
    if (!PlatInput_KeyDown('S')) {
        Castle_DrawTreasure();
        if (!LivesBg) LivesBg = Img_Load("./images/gui/ingame/igi_lives_bg.png", PLAT_IMG_DEFAULT);
        PlatDraw_SetColor(255, 255, 255);
        PlatDraw_SetAlpha(1);
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        const int w = LivesBg ? PlatDraw_ImageWidth(LivesBg) / 2 : 0, h = LivesBg ? PlatDraw_ImageHeight(LivesBg) / 2 : 20;
        if (LivesBg) PlatDraw_Image(LivesBg, (float)(Screen_Center_X - w), (float)h, 0);
        const std::string title = Castle_LevelTitle();
        Font_Select(Font_FitWidth(IG_LEVEL_TITLE + " " + std::to_string(LevelCrt), LEVEL_TITLE_FONT, LEVEL_TITLE_WIDTH));
        PlatDraw_SetColor(226, 232, 255);
        Txt_DrawCentered(title, Screen_Center_X, 2 * h);
        PlatDraw_SetColor(255, 255, 255);
    }
    const int k = std::clamp(Current_Castle, 1, CASTLES);
    if ((Hog_state[Castle_SceneOrder[k]] & 2) && hog_crt == Castle_SceneOrder[k])
        Castle_DrawCompletedTitle(Screen_Center_X, Hog_Trunc(screen_dy - 60 * Y_upscale - Layout_Offset_Y),
                                  CASTLE_COMPLETED_TITLE_Texts[k]);
    if (hog_completed != 0) return;
    if (Mandatory_price > 0 && MoneyNow() < Mandatory_price) HogBtn_Show(HOG_BTN_SHOP, false);
    Hog_CheckCompletion();
    if (Debug_Mode && Show_FPS >= 1) {
        Font_Select(9);
        PlatDraw_Text(2, 10, "inst FPS=" + std::to_string(inst_FPS));
        PlatDraw_Text(2, 26, "Avg FPS=" + std::to_string(Avg_FPS));
    }
}

int Castle_PartsBought(int* total)
{
    InvFolder* f = Current_Castle_Folder > 0 ? InvFolder::FindById(Current_Castle_Folder) : nullptr;
    int bought = 0, all = 0;
    if (f)
        for (int i = 0; i < f->objs_count; ++i) {
            InvObj* o = f->objs[i];
            if (!o || o->use != INV_USE_CASTLE) continue;
            ++all;
            if (o->Has(INV_ST_COMPLETED)) ++bought;
        }
    if (total) *total = all;
    return bought;
}

namespace {

// What reading a script sets besides the table: a render puts it back as it was.
struct ScriptGlobals {
    int jigsaw = Hog_Jigsaw_On, hint = Hog_Hint_On, slots = Hog_Without_Slots, castle = Hog_Castle_On;
    int castle_id = Hog_Castle_Id, dialog = Hog_Dialog_On_Completion, main_hint = Hog_Main_Hint;
    int main_hint_nbr = Hog_Main_Hint_Nbr, particles = Hog_Particles_At_Start, inventory = Hog_Load_Inventory;
    int gold = Match_HOG_Money_Bonus, min_z = Hog_MinZ, max_z = Hog_MaxZ;
    void Restore() const
    {
        Hog_Jigsaw_On = jigsaw; Hog_Hint_On = hint; Hog_Without_Slots = slots; Hog_Castle_On = castle;
        Hog_Castle_Id = castle_id; Hog_Dialog_On_Completion = dialog; Hog_Main_Hint = main_hint;
        Hog_Main_Hint_Nbr = main_hint_nbr; Hog_Particles_At_Start = particles; Hog_Load_Inventory = inventory;
        Match_HOG_Money_Bonus = gold; Hog_MinZ = min_z; Hog_MaxZ = max_z;
    }
};

constexpr int LANDSCAPES = 3;
PlatImage* Landscapes[LANDSCAPES] = {};

// A scene without script: one of the winter landscapes over the whole screen.
int DrawLandscapeFor(int scene)
{
    const int n = ((scene > 0 ? scene : 1) - 1) % LANDSCAPES;
    if (!Landscapes[n])
        Landscapes[n] = Img_Load("./images/gui/ingame/level_background" + std::to_string(n + 1) + ".jpg", 0);
    if (!Landscapes[n]) return 0;
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    const int w = PlatDraw_ImageWidth(Landscapes[n]), h = PlatDraw_ImageHeight(Landscapes[n]);
    if (w > 0 && h > 0) PlatDraw_SetScale((float)WorkImage_W / (float)w, (float)WorkImage_H / (float)h);
    PlatDraw_Image(Landscapes[n], (float)Layout_Offset_X, (float)Layout_Offset_Y, 0);
    PlatDraw_ResetState();
    return 1;
}

} // namespace

std::string Castle_PartSlots()
{
    InvFolder* f = Current_Castle_Folder > 0 ? InvFolder::FindById(Current_Castle_Folder) : nullptr;
    std::string out;
    if (!f || f->Hidden()) return out;
    for (int i = 0; i < f->objs_count; ++i) {
        const InvObj* o = f->objs[i];
        if (!o || o->use != INV_USE_CASTLE || o->Has(INV_ST_COMPLETED | INV_ST_HIDDEN) || !f->InLayer(o)) continue;
        float sx = 0, sy = 0;
        Inv_SlotToScreen(f, o->x_draw, o->y_draw, sx, sy);
        if (!out.empty()) out += ",";
        out += std::to_string(o->id) + "@" + std::to_string(Hog_Trunc(sx)) + ":" + std::to_string(Hog_Trunc(sy));
    }
    return out;
}

int Hog_RenderOnce(int id)
{
    Scenes_RecordCall("Hog_RenderOnce(" + std::to_string(id) + ")");
    if (id < 0 || id >= HOG_SCENES) return 0;
    // a scene that does not ship (yet), such as a castle's backdrop, is not looked for aloud: its
    // landscape stands in for it
    if (!PlatFile_Exists(HOGObj::GetTempFileName(id)) && Hog_ResolveScriptFile(id, 0).empty()) {
        PlatDraw_ResetState();
        return DrawLandscapeFor(id);
    }
    const ScriptGlobals globals;
    // Drawn from a pool of its own: the running scene, whatever it is, keeps its objects.
    HOGObj* saved[HOG_POOL_MAX];
    const int saved_count = HOG_Pool_Count;
    std::copy(HOG_Pool, HOG_Pool + HOG_POOL_MAX, saved);
    std::fill(HOG_Pool, HOG_Pool + HOG_POOL_MAX, nullptr);
    GObj* heads[ZLIST_LEVELS];
    GObj* tails[ZLIST_LEVELS];
    std::copy(GObj_ZHeads, GObj_ZHeads + ZLIST_LEVELS, heads);
    std::copy(GObj_ZTails, GObj_ZTails + ZLIST_LEVELS, tails);
    std::fill(GObj_ZHeads, GObj_ZHeads + ZLIST_LEVELS, nullptr);
    std::fill(GObj_ZTails, GObj_ZTails + ZLIST_LEVELS, nullptr);
    HOG_Pool_Count = 0;
    int drawn = 0;
    const std::string file = Hog_ResolveScriptFile(id, 1);
    if (!file.empty() && file.rfind(" Error", 0) != 0 && HOGObj::LoadOneHog(id, file, -1) != HOG_READ_FAILED) {
        PlatDraw_SetAlpha(Hog_Alpha);
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetScale(1, 1);
        for (int i = 0; i < HOG_Pool_Count; ++i)
            if (HOG_Pool[i] && HOG_Pool[i]->hog_id == id) HOG_Pool[i]->Add_Or_Subtract_From_Z(1);
        if (WideFull()) PlatDraw_SetViewport(Layout_Offset_X, Layout_Offset_Y, SCREEN_LAYOUT_W, SCREEN_LAYOUT_H);
        GObj_DrawAll();
        PlatDraw_ResetViewport();
        drawn = HOG_Pool_Count > 0;
    }
    GObj_ResetAll();
    for (int i = 0; i < HOG_POOL_MAX; ++i) {
        if (HOG_Pool[i]) HOG_Pool[i]->ReleaseResources();
        delete HOG_Pool[i];
    }
    std::copy(saved, saved + HOG_POOL_MAX, HOG_Pool);
    std::copy(heads, heads + ZLIST_LEVELS, GObj_ZHeads);
    std::copy(tails, tails + ZLIST_LEVELS, GObj_ZTails);
    HOG_Pool_Count = saved_count;
    globals.Restore();
    PlatDraw_ResetState();
    return drawn ? 1 : DrawLandscapeFor(id);
}

namespace {
constexpr int AUTO_CASTLE_SETTLE = 12;      // frames between two of the auto-player's clicks
int  AutoCastle_Wait = 0;
bool AutoCastle_Down = false;

void AutoCastle_Press(int x, int y)
{
    PlatInput_OnMouseMove(x, y);
    PlatInput_OnMouseButton(1, true);
    AutoCastle_Down = true;
}
} // namespace

void Castle_AutoPlayStep()
{
    if (Game_Mode != GAME_MODE_CASTLE) {
        AutoCastle_Wait = 0;
        return;
    }
    // a click is a press in one frame and a release in the next, as a hand makes it
    if (AutoCastle_Down) {
        PlatInput_OnMouseButton(1, false);
        AutoCastle_Down = false;
        AutoCastle_Wait = 0;
        return;
    }
    if (++AutoCastle_Wait < AUTO_CASTLE_SETTLE) return;
    // a conversation on top: the next line; another box is answered by the auto-player's own step
    if (Conv_IsOnTop()) {
        AutoCastle_Press(Screen_Center_X, Screen_Center_Y);
        return;
    }
    if (Dlg_TopIsModal()) return;
    // the first part it can pay for, then the next, layer by layer
    const int part = CastleInv_FindAffordableObj(0);
    if (part > 0) {
        const std::string slots = Castle_PartSlots(), key = std::to_string(part) + "@";
        for (size_t at = 0; at < slots.size();) {
            const size_t end = std::min(slots.find(',', at), slots.size());
            const std::string one = slots.substr(at, end - at);
            if (one.rfind(key, 0) == 0) {
                const size_t colon = one.find(':');
                AutoCastle_Press(Str_ToInt(one.substr(key.size(), colon - key.size())), Str_ToInt(one.substr(colon + 1)));
                return;
            }
            at = end + 1;
        }
        return;                             // its slot is still sliding in
    }
    if (part == 0) return;                  // the folder is not made yet
    // nothing more to buy: on to the next level by the exit-castle button
    const GUIBtn* exit = hog_btns[HOG_BTN_EXIT_CASTLE];
    if (exit && HogBtn_Shown(HOG_BTN_EXIT_CASTLE))
        AutoCastle_Press((int)((exit->hit_x_left + exit->hit_x_right) / 2), (int)((exit->hit_y_top + exit->hit_y_bottom) / 2));
}
