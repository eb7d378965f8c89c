// scenes/hog_life.cpp — where a scene enters and leaves the game: the playable start, the backdrop
// start, the exits with the player's running copy, the scene mode's frame and input step, the
// drawing of a scene behind other modes, the tint of objects from the background under them, the
// particles' pre-run and the payment of the scene's gold.
#include "scenes/hog.h"

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "minigames/minigames.h"
#include "platform/plat.h"
#include "scenes/scenes.h"

// Starts a scene from its script file, runs it frame by frame and leaves it again. Hog_Start and
// Scene_Start fill HOG_Pool through LoadOneHog and then set hog_crt, which is -1 while no scene
// runs. Hog_Frame draws first, then takes input, then checks for completion; the input step may
// end the scene, so hog_crt is looked at again after it. An exit has to end a drag before it saves
// and save before it frees the objects. Hog_CrtIsBackdrop decides whether the scene's running copy
// is written at all.
int  Hog_state[HOG_SCENES];
int  hog_crt = -1;
int  Game_Mode_When_Entering_HOG = 0;
int  hog_skipped_mode = 0;
// The background as it was drawn on the screen; Hog_BgPixmap holds the same picture in readable
// form for the tinting.
PlatImage*  Hog_BgImage = nullptr;
PlatPixmap* Hog_BgPixmap = nullptr;
int  Hog_StartMode = 0;
int  Dev_Reloading = 0;
int  Cheat_Mode = 0;
int  Hog_GearCursor = 0;
int  hog_duration = 0;

namespace {
constexpr float PRE_RUN_FRAME_MS = 160;
constexpr int   ADAPT_MAX_SIDE = 512;       // objects this big in both directions keep their colours
bool Hog_CrtIsBackdrop = false;             // started by Scene_Start(id, 0): never written back

} // namespace

void Hog_SetBackdrop(bool backdrop) { Hog_CrtIsBackdrop = backdrop; }

namespace {
void CloseAllDialogs()
{
    while (Dlg_AnyOpen()) Dlg_Close();
}

bool ValidId(int id) { return id >= 0 && id < HOG_SCENES; }

void RefuseId(const char* who, int id)
{
    Log_Print(std::string(who) + ": scene " + std::to_string(id) + " is no scene (0.." +
              std::to_string(HOG_SCENES - 1) + "); not started");
}

void ResetVectors()
{
    // Entry 0 is left alone. Missing entries are created and existing ones reused, with their
    // values set back to zero.
    for (int i = 1; i < HOG_VECTORS; ++i) {
        if (!Hog_Vectors[i]) Hog_Vectors[i] = Ref<HOGObj_Vector>(new HOGObj_Vector);
        Hog_Vectors[i]->range = 0;
        Hog_Vectors[i]->Intensity = 0;
    }
}

void FreeBackground()
{
    // The pointers are set to null, so calling this again with nothing loaded does no harm;
    // Hog_Start relies on that.
    delete Hog_BgPixmap;
    Hog_BgPixmap = nullptr;
    if (Hog_BgImage) PlatDraw_FreeImage(Hog_BgImage);
    Hog_BgImage = nullptr;
}

// What both exits do first: no object stays held, by the scene or by the inventory.
void ReleaseScene()
{
    // Ended through the inventory return, so the object has its design position again and not the
    // pointer's.
    if (Hog_HeldObj) Hog_ReturnToInventory(Hog_HeldObj);
    if (Inv_HeldObjDragged()) Inv_DropHeldObj();
}

void EndCrossFades()
{
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        HOGObj* o = HOG_Pool[i];
        if (!o) continue;
        if (o->invfolder_id > 0 && (o->states & HOG_ST_ENABLED) && !(o->states & (HOG_ST_FINISHED | HOG_ST_INVISIBLE)))
            Hog_SetInvLink(o, 1);
        // A fade cut short jumps to the frame it was heading for, so no object is left between two
        // frames.
        if (o->img_current_fade_state > 0 && o->img_next_frame != o->img_current_frame) {
            o->img_current_fade_state = 0;
            o->img_current_frame = o->img_next_frame;
        }
        o->states &= ~HOG_ST_HELD;
    }
}

// What both exits do last: cross-fades end on their frame, and the background, the objects and
// the effects go; no scene runs afterwards.
void FreeScene()
{
    // Has to come first, while the pool's objects still have their images and links.
    EndCrossFades();
    FreeBackground();
    Hog_FreeObjects();
    Gfx_ReleaseAll();
    hog_crt = -1;
    Hog_CrtIsBackdrop = false;
}

bool WideFull() { return WIDESCREEN_MODE == 1 && WINDOWED_MODE == 0; }

} // namespace

int Hog_FreeObjects()
{
    GObj_ResetAll();
    // Runs over the full capacity and not HOG_Pool_Count, so objects beyond the present count give
    // up their resources too. The objects themselves stay in the pool.
    for (int i = 0; i < HOG_POOL_MAX; ++i)
        if (HOG_Pool[i]) HOG_Pool[i]->ReleaseResources();
    Hog_HeldObj = nullptr;
    return 0;
}

// Returns 1 if the scene runs afterwards and 0 otherwise. The steps that mark it as running come
// after loading, so a missing file or an empty scene does not count as visited.
int Hog_Start(int id, int mode)
{
    Scenes_RecordCall("Hog_Start(" + std::to_string(id) + "," + std::to_string(mode) + ")");
    if (!ValidId(id)) {
        RefuseId("Hog_Start", id);
        return 0;
    }
    // The scene before this one is saved and freed without a change of game mode.
    // Match_MinigameFromLevel is 0 during that exit and then put back, as it still applies to the
    // scene being started.
    if (id >= 1 && id != hog_crt && hog_crt > 0) {
        const int keep = Match_MinigameFromLevel;
        Match_MinigameFromLevel = 0;
        Hog_Exit(1, 1);
        Match_MinigameFromLevel = keep;
    }
    PlatWindow_ShowPointer(true);
    PlatInput_FlushKeys();
    // Mode 1 needs a scene visited before. On a first visit it falls back to 0 and the hint price
    // starts afresh.
    if (mode == 1 && !(Hog_state[id] & 4)) {
        mode = 0;
        Hog_HintPrice = HOG_HINT_PRICE_FIRST;
    }
    Hog_StartMode = mode;
    hog_skipped_mode = 0;
    Hog_Main_Hint_Nbr = 10;
    Hog_HeldDX = Hog_HeldDY = 0;
    const std::string file = Hog_ResolveScriptFile(id, mode);
    if (file.empty()) return 0;             // no such scene is shipped: nothing starts
    Hog_PlaceButtons();
    // Read now, because the mode is switched below, but stored only once the start has succeeded.
    const int entering = Game_Mode;
    Hog_NextScene = 0;
    Hog_Particles_At_Start = 100;
    ResetVectors();
    // the last scene goes first, whatever was running (an earlier start of the same id included)
    if (hog_crt >= 0 && hog_crt == id) {
        GObj_ResetAll();
        FreeBackground();
    }
    const int read = HOGObj::LoadOneHog(id, file, 1);
    PlatDraw_ResetState();
    PlatDraw_SetClsColor(0, 0, 0);
    PlatDraw_Cls();
    bool background = false;
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        HOGObj* o = HOG_Pool[i];
        if (!o) continue;
        if (o->id == HOG_BACKGROUND_ID && o->pixmap_enabled == 1 && o->img) {
            // Drawn so that the grab below can read it back; nothing else may be drawn on the
            // screen before that grab.
            PlatDraw_Image(o->img, o->x, o->y, 0);
            background = true;
        }
        o->Add_Or_Subtract_From_Z(1);
        if ((o->states & HOG_ST_MOVABLE) && !o->Finished() && !o->Invisible() && o->invobj_id != 0)
            Hog_SetInvLink(o, -2);
    }
    FreeBackground();
    if (background && PlatDraw_ScreenOpen()) {
        Hog_BgImage = PlatDraw_CreateImage(screen_dx, screen_dy, 1, PLAT_IMG_DYNAMIC);
        if (Hog_BgImage && PlatDraw_GrabScreen(Hog_BgImage, 0, 0, 0)) {
            Hog_BgPixmap = new PlatPixmap;
            // If the conversion fails, the pixmap is dropped and Hog_AdaptColours has nothing to
            // work from, so the objects keep their own colours.
            if (!PlatDraw_ImageToPixmap(Hog_BgImage, 0, *Hog_BgPixmap)) {
                delete Hog_BgPixmap;
                Hog_BgPixmap = nullptr;
            }
            Hog_AdaptColours();
        }
    }
    Hog_HintCharge = (float)Hog_HintChargeMax;
    if (HOG_Pool_Count == 0 || read == HOG_READ_FAILED) {
        Log_Print("Hog_Start: scene " + std::to_string(id) + " has no objects; not started");
        Hog_FreeObjects();
        Hog_Exit(1, 0);
        return 0;
    }
    // only a scene that really started is running and visited
    Game_Mode_When_Entering_HOG = entering;
    // Bit 1 means running and is cleared by the exits; bit 4 means visited and stays, which lets a
    // later start use mode 1.
    Hog_state[id] |= 1 | 4;
    hog_crt = id;
    Hog_CrtIsBackdrop = false;
    hog_completed = 0;
    Hog_EditorOn = 0;
    Hog_EditorSelIdx = Hog_EditorSelId = -1;
    Hog_StartEffects();
    CloseAllDialogs();
    HogBtn_Show(HOG_BTN_HINT, Hog_Hint_On == 1);
    // Jigsaw scenes and scenes without slots offer help instead of skipping.
    if (Hog_Jigsaw_On == 1 || Hog_Without_Slots == 1) {
        HogBtn_Show(HOG_BTN_HELP, Hog_Main_Hint > 0);
        HogBtn_Show(HOG_BTN_SKIP, false);
    } else {
        HogBtn_Show(HOG_BTN_HELP, false);
        HogBtn_Show(HOG_BTN_SKIP, true);
    }
    Game_SetMode(GAME_MODE_HOG);
    if (Hog_Load_Inventory > 0) Inv_OpenSceneFolder(Hog_Load_Inventory, mode);
    Hog_HeldObj = nullptr;
    return 1;
}

// A lighter start for a scene shown behind another mode: it leaves the game mode, the visited
// bits, the dialogs and the background grab alone.
int Scene_Start(int id, int mode)
{
    if (!ValidId(id)) {
        RefuseId("Scene_Start", id);
        return 0;
    }
    if (id >= 1 && id != hog_crt && hog_crt > 0) Hog_Exit(1, 1);
    hog_skipped_mode = 0;
    Hog_Particles_At_Start = 100;
    const std::string file = Hog_ResolveScriptFile(id, mode);
    if (file.empty()) return 0;
    Game_Mode_When_Entering_HOG = Game_Mode;
    Hog_PlaceButtons();
    HOGObj::LoadOneHog(id, file, 1);
    for (int i = 0; i < HOG_Pool_Count; ++i)
        if (HOG_Pool[i]) HOG_Pool[i]->Add_Or_Subtract_From_Z(1);
    if (HOG_Pool_Count == 0) {
        Log_Print("Scene_Start: scene " + std::to_string(id) + " has no objects; not started");
        return 0;
    }
    hog_crt = id;
    // With a mode other than 1 the scene is mere scenery, and Hog_Exit will not overwrite the
    // player's running copy with it.
    Hog_CrtIsBackdrop = mode != 1;
    hog_completed = 0;
    Hog_StartEffects();
    return 1;
}

int Hog_Exit(int save, int keep_mode)
{
    Hog_ForceFinish = 0;
    // Scene 0 is treated like no scene. A running level still gets its board back.
    if (hog_crt <= 0) {
        if (level_is_running > 0) Hog_ExitToBoard();
        return 0;
    }
    Hog_state[hog_crt] &= ~1;
    // a drag ends before anything is written, so no copy keeps an object in screen pixels
    ReleaseScene();
    if (save == 1) {
        if (!Hog_CrtIsBackdrop) Hog_SaveFile(1, 0, 0);
        // Written for a backdrop too, as the inventory belongs to the player and not to the scene.
        InvFolder::SaveFileAll();
    }
    CloseAllDialogs();
    FreeScene();
    // If none of the cases fits, the game mode stays as it is and the caller has to set one.
    if (keep_mode != 1) {
        if (Game_Mode_When_Entering_HOG == GAME_MODE_MAINMENU) Game_SetMode(GAME_MODE_MAINMENU);
        else if (Game_Mode_When_Entering_HOG == GAME_MODE_BETWEEN) Game_SetMode(GAME_MODE_BETWEEN);
        else if (Match_MinigameFromLevel == 1) Hog_ExitToBoard();
    }
    return 0;
}

void Hog_ExitHelpPage()
{
    // Like Hog_Exit, but it saves nothing, closes no dialogs and keeps the game mode.
    Hog_ForceFinish = 0;
    if (hog_crt > 0) Hog_state[hog_crt] &= ~1;
    ReleaseScene();
    FreeScene();
}

int Hog_PayMoneyBonus()
{
    const int bonus = Match_HOG_Money_Bonus;
    // Lowered by the same amount but kept from going below zero.
    if (Gold_Test != 0) Gold_Test = std::max(Gold_Test - bonus, 0);
    Money_Add(bonus, 1);
    Match_MatchTotalPuzzleMoneyBonus += bonus;
    // Cleared after paying, so a second call pays nothing, and Hog_Frame sees that no bonus is
    // waiting.
    Match_HOG_Money_Bonus = 0;
    return 0;
}

int Hog_SetInvLink(HOGObj* obj, int kind)
{
    // Folder 0 means no place in the inventory, so callers may pass any object, or null.
    if (!obj || obj->invfolder_id == 0) return 0;
    return Inv_SetLinkState(obj->invfolder_id, obj->invobj_id, kind);
}

int Hog_AdaptColours()
{
    if (!Hog_BgPixmap) return 0;
    const PlatPixmap& bg = *Hog_BgPixmap;
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        HOGObj* o = HOG_Pool[i];
        if (!o || o->pixmap_enabled == 0 || (o->flags & HOG_ST_TINTED)) continue;
        if (o->adjust_coloring + o->adjust_rgb == 0) continue;
        if (o->img_dx >= ADAPT_MAX_SIDE && o->img_dy >= ADAPT_MAX_SIDE) continue;
        // The object's box is clipped to the screen; the bounds are inclusive, hence the - 1.
        const int x0 = Hog_Trunc(std::max(o->x, 0.0f)), x1 = Hog_Trunc(std::min(o->x + o->img_dx, (float)(screen_dx - 1)));
        const int y0 = Hog_Trunc(std::max(o->y, 0.0f)), y1 = Hog_Trunc(std::min(o->y + o->img_dy, (float)(screen_dy - 1)));
        int64_t sr = 0, sg = 0, sb = 0, n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const uint32_t p = bg.Get(x, y);
                sr += (p >> 16) & 0xFF;
                sg += (p >> 8) & 0xFF;
                sb += p & 0xFF;
                ++n;
            }
        // An object wholly off the screen covers no pixels; this avoids dividing by zero and
        // leaves the average at 0.
        if (n < 1) n = 1;
        const int mr = (int)(sr / n), mg = (int)(sg / n), mb = (int)(sb / n);
        const int grey = (mr + mg + mb) / 3;
        // A larger k pulls the average towards grey. With an average of 120, 90, 60 the grey is
        // 90, and k = 2 gives (120 + 180) / 3 = 100, then 90 and 80, before adjust_rgb is applied.
        // A k of -1 would make the divisor 0, so 1 is used.
        const int k = o->adjust_coloring, div = k + 1 != 0 ? k + 1 : 1;
        o->r = Hog_Trunc(o->adjust_rgb * ((mr + k * grey) / div));
        o->g = Hog_Trunc(o->adjust_rgb * ((mg + k * grey) / div));
        o->b = Hog_Trunc(o->adjust_rgb * ((mb + k * grey) / div));
    }
    return 0;
}

int Hog_StartEffects()
{
    Gfx_ClearAll();
    // The global frame time is replaced by a long step so that the scene opens with its particles
    // already spread; it is not put back here.
    Frame_ms = PRE_RUN_FRAME_MS;
    Frame_dt_s = PRE_RUN_FRAME_MS / 1000.0f;
    Gfx_MovedCount = 0;
    const int rounds = std::clamp(Hog_Particles_At_Start, 0, 10000);
    for (int i = 0; i <= rounds; ++i) {
        for (int k = 0; k < HOG_Pool_Count; ++k) {
            // Effects that wait for a trigger are left out, as they must not be seen before it
            // fires.
            HOGObj* o = HOG_Pool[k];
            if (!o || o->fx_type == 0 || !(o->states & HOG_ST_ENABLED) || o->trigger_fx != 0 || o->trigger_fx_z != 0)
                continue;
            if (o->fx_gen_state != o->states || o->fx_type_finished < 0) continue;
            if (o->fx_type_finished > 0 && o->auto_reset != 0) continue;
            HogFx_Generate(o, Hog_Trunc(o->x), Hog_Trunc(o->y));
            // With 100 rounds, i runs from 0 to 100 and the particles move in rounds 0, 16 and so
            // on up to 96, once for each object that generates.
            if (i % 16 == 0) Gfx_UpdateAll();
        }
    }
    return 0;
}

void Hog_OnEnter()
{
    if (Game_Mode_When_Entering_HOG == GAME_MODE_INGAME) Music_RandomForScene();
}

void Hog_OnExit() {}

int Hog_Input()
{
    if (Debug_Mode) {
        if (KeyHit_E) {
            // the castle's input step switched it already this frame
            if (Game_Mode != GAME_MODE_CASTLE) Hog_EditorOn = !Hog_EditorOn;
        } else if (PlatInput_KeyHit('K')) {
            Hog_ForceFinish = !Hog_ForceFinish;
        } else if (PlatInput_KeyDown('J')) {
            Hog_DrawDebugInfo();
        } else if (PlatInput_KeyHit('W') && (PlatInput_KeyDown(VK_LCONTROL) || PlatInput_KeyDown(VK_RCONTROL))) {
            // The scene is gone after this, so the step returns before it touches buttons or
            // objects.
            hog_completed = 1;
            Hog_Exit(1, 0);
            return 0;
        } else if (PlatInput_KeyHit('L')) {
            // Kept because Hog_Exit sets hog_crt to -1 before the scene is started again.
            const int id = hog_crt;
            Hog_Exit(1, 0);
            Hog_Start(id, 0);
            return 0;
        }
        if (Hog_EditorOn && Game_Mode != GAME_MODE_CASTLE) Hog_EditorKeys();
    }
    for (GUIBtn* b : hog_btns)
        if (b) b->Update();
    Hog_UpdateObjects();
    // Recharges by 12 a second whatever the frame rate, so 60 points take five seconds.
    Hog_HintCharge = std::min(Hog_HintCharge + 12.0f * Frame_dt_s, (float)Hog_HintChargeMax);
    return 0;
}

void Hog_DrawOverlay()
{
    if (Hog_EditorOn) Hog_DrawEditorBanner();
    if (!PlatInput_KeyDown('S')) {
        PlatDraw_SetAlpha(1);
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetScale(1, 1);
        for (GUIBtn* b : hog_btns)
            if (b && !(b->states & BTN_ST_HIDDEN)) b->Draw();
        ScreenFade_Draw();
        Gfx_DrawLayerM1();
    }
}

void Hog_Frame()
{
    Hog_CursorGear = 0;
    const int64_t start = Core_ClockMs64();
    Match_Level_Spent_Hog_Time = Hog_Trunc(Match_Level_Spent_Hog_Time + Frame_ms);
    Gfx_UpdateAll();
    Hog_DrawObjects();
    // Hog_CursorHint comes from the previous frame's object update, since this frame's runs later,
    // in Hog_Input.
    if (Hog_CursorHint != 0 && !Hog_HeldObj && !Inv_HeldObjDragged() && img_mag_glass_icon)
        PlatDraw_Image(img_mag_glass_icon, (float)Mouse_X, (float)Mouse_Y, 0);
    if (GoldBonus_Active == 1) GoldBonus_Draw(0, 0);
    // Hog_DrawObjects leaves the layout's viewport set; what follows is drawn on the full screen.
    if (WideFull()) PlatDraw_ResetViewport();
    Gfx_DrawLayerM5();
    if (Debug_Mode && Show_FPS >= 1) {
        Font_Select(9);
        PlatDraw_Text(2, 10, " HOG inst FPS=" + std::to_string(inst_FPS));
        PlatDraw_Text(2, 26, "Avg FPS=" + std::to_string(Avg_FPS));
    }
    Screen_DrawCorners();
    Hog_Input();
    if (hog_crt < 0 && Game_Mode != GAME_MODE_HOG) return;   // the input step left the scene
    if (Hog_CursorGear == 1 && !Conv_IsOnTop() && img_void_hog) {
        PlatDraw_SetRotation(0);
        PlatDraw_SetAlpha(1);
        PlatDraw_SetColor(255, 255, 255);
        PlatDraw_Image(img_void_hog, (float)Mouse_X, (float)Mouse_Y, Hog_Trunc(Anim_Phase20));
    }
    Hog_DrawOverlay();
    Hog_CheckCompletion();
    hog_duration = (int)(Core_ClockMs64() - start);
    // A finished scene stays open until the conversation or bonus box is closed.
    if (Conv_IsOnTop() || Hog_BonusBoxOnTop()) return;
    if (hog_completed == 2) {
        // The bonus comes before leaving: while it is unpaid, the box opens and the exit waits for
        // a later frame.
        if (Match_HOG_Money_Bonus > 0) {
            Hog_OpenBonusBox(Relaxed_Mode == 0);
            return;
        }
        if (hog_crt < 0) return;
        if (Hog_NextScene != 0) {
            const int next = Hog_NextScene;
            Hog_Exit(1, 0);
            Hog_Start(next, 0);
            return;
        }
        // In cheat mode a finished scene stays on the screen until control and F are held.
        if (!Cheat_Mode || (PlatInput_KeyDown(VK_LCONTROL) && PlatInput_KeyDown('F'))) Hog_Exit(1, 0);
        return;
    }
    // Escape takes the first case that fits; in GAME_MODE_BETWEEN it does nothing, and elsewhere
    // it skips if the button allows it and continues otherwise.
    if (PlatInput_KeyHit(VK_ESCAPE)) {
        if (Cheat_Mode) {
            Hog_Exit(1, 0);
            if (Game_Mode_When_Entering_HOG == 0) Game_SetMode(GAME_MODE_MAINMENU);
        } else if (Match_MinigameFromLevel == 1) {
            HogBtn_Continue(hog_btns[HOG_BTN_CONTINUE]);
        } else if (Game_Mode == GAME_MODE_BETWEEN) {
        } else if (hog_btns[HOG_BTN_SKIP] && !(hog_btns[HOG_BTN_SKIP]->states & BTN_ST_DISABLED)) {
            HogBtn_Skip(hog_btns[HOG_BTN_SKIP]);
        } else {
            HogBtn_Continue(hog_btns[HOG_BTN_CONTINUE]);
        }
        return;
    }
    if (Hog_ForceFinish > 0) Hog_ForceFinishTimer = Hog_Trunc(Hog_ForceFinishTimer - Frame_ms);
}

// The scene's objects at the scene's alpha, in the layout's viewport on a wide full screen (left set
// for what the frame draws over them); alpha, blending and scale plain again after them.
void Hog_DrawObjects()
{
    PlatDraw_SetAlpha(Hog_Alpha);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetScale(1, 1);
    if (WideFull()) PlatDraw_SetViewport(Layout_Offset_X, Layout_Offset_Y, SCREEN_LAYOUT_W, SCREEN_LAYOUT_H);
    GObj_DrawAll();
    PlatDraw_SetAlpha(1);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetScale(1, 1);
}

int Hog_DrawScene(int no_corners)
{
    // Draws and updates a scene while another mode is in charge. It does not check for completion
    // or handle the keyboard, and the buttons take part only in the castle and between modes.
    Gfx_UpdateAll();
    PlatDraw_SetAlpha(Hog_Alpha);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    if (WideFull()) PlatDraw_SetViewport(Layout_Offset_X, Layout_Offset_Y, SCREEN_LAYOUT_W, SCREEN_LAYOUT_H);
    GObj_DrawAll();
    PlatDraw_SetAlpha(Hog_Alpha);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetScale(1, 1);
    if (no_corners == 0) Screen_DrawCorners();
    Gfx_DrawLayerM5();
    if (Game_Mode == GAME_MODE_CASTLE || Game_Mode == GAME_MODE_BETWEEN)
        for (GUIBtn* b : hog_btns)
            if (b) {
                b->Update();
                if (!(b->states & BTN_ST_HIDDEN)) b->Draw();
            }
    // Comes after the drawing, so a change made by the pointer shows in the next frame.
    Hog_UpdateObjects();
    return 0;
}
