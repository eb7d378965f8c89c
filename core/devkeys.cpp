// core/devkeys.cpp — the developer mode: the watch values queued each frame and the developer keys
// read after the page was drawn. The panels are drawn by core/devpanels.cpp.
// Application code: it reaches into every subsystem through their public headers.
#include "core/core.h"

#include <malloc.h>

#include <string>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "board/board_specials.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "flow/frontend.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "platform/plat_window.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

// Lets a developer watch and change the running game from the keyboard. One call queues the watch
// values. Another reads the keys, then has the panels drawn, so keys that paint a whole picture
// stay underneath the panels. The number keys and the castle step only choose a folder or a scene,
// held in the variables below; other keys then build, reset, lay out or start what was chosen. The
// keys write the game's own globals directly, and two small latches carry the held state of 2 and
// Ctrl+3 from frame to frame.
int Edited_Folder          = 17;
int Dev_SceneNbr           = 74;
int Dev_CastleSceneNbr     = 28;
int Dev_LastFolder         = 0;
int DevKey_HoldMs          = 0;
int DevKey_RepeatCount     = 0;
int DevKey_RepeatInterval  = 250;
int Chapter                = 0;
GUIDlgFn Debug_NameDialogs[DEBUG_NAME_DIALOGS] = {};

namespace {

constexpr int DEV_VIRTUAL_W = 1024;         // F2 with P: the drawing as a 1024 x 768 screen shows it
constexpr int DEV_VIRTUAL_H = 768;

int Key2_WasDown = 0;                       // key 2's conversation starts once per press
int Key3Ctrl_WasDown = 0;                   // Ctrl+3's consent box opens once per press

std::string Num(int v) { return std::to_string(v); }

}  // namespace

// Adds two counters because glibc serves large blocks by separate memory mappings, which are
// counted in hblkhd and not in uordblks. Either one alone would miss part of the total.
long Debug_MemoryUsed()
{
    const struct mallinfo2 mi = mallinfo2();
    return (long)(mi.uordblks + mi.hblkhd);
}

// Values go in as floats, so whole numbers are exact only up to 16,777,216; a memory figure above
// that is rounded. Rows are mostly 15 pixels apart, and a second value on a row needs an x far
// enough right to clear the first label.
void Debug_QueueWatches()
{
    DebugDraw_Add("Match_manabottles_used 2! :", (float)Match_manabottles_used, 0, 410);
    DebugDraw_Add("Match_manabottles counted :", (float)Match_manabottles_counted, 0, 425);
    DebugDraw_Add("Match_COIN2_StartOfLevel :", (float)Match_Timed_Coin2_StartOfLevel, 0, 440);
    DebugDraw_Add("Game mode :", (float)Game_Mode, 0, 455);
    DebugDraw_Add("Memory used :", (float)Debug_MemoryUsed(), 0, 470);
    DebugDraw_Add("Global Alpha :", Global_Alpha, 0, 485);
    DebugDraw_Add("hog_completed :", (float)hog_completed, 0, 500);
    DebugDraw_Add("Tutorial_crt: ", (float)Tutorial_crt, 310, 580);
    DebugDraw_Add("Game paused: ", (float)Game_paused, 0, 515);
    DebugDraw_Add("Spellsticked: ", (float)Spellsticked, 0, 530);
    DebugDraw_Add("IngameIntro_On: ", (float)IngameIntro_On, 0, 545);
    DebugDraw_Add("conv_dlg_crt_id: ", (float)conv_dlg_crt_id, 0, 560);
    DebugDraw_Add("HOG: ", (float)hog_crt, 0, 575);
    DebugDraw_Add("story step: ", (float)Story_Step, 0, 590);
    DebugDraw_Add("intro step: ", (float)Intro_SceneIndex, 0, 605);
    DebugDraw_Add("tutorial step: ", (float)Tutorial_Step, 0, 620);
    DebugDraw_Add("Mouse in Table: ", (float)Mouse_in_Table, 0, 635);
    DebugDraw_Add("Edited Folder: ", (float)Edited_Folder, 0, 650);
    DebugDraw_Add("Gripping: ", (float)Gripping, 0, 665);
    DebugDraw_Add("Door_clicked: ", (float)Door_clicked, 150, 665);
    DebugDraw_Add("mouse_moved: ", (float)mouse_moved, 0, 680);
    DebugDraw_Add("moved X: ", (float)moved_X, 150, 680);
    DebugDraw_Add("moved Y: ", (float)moved_Y, 250, 680);
    DebugDraw_Add("Mandatory price: ", (float)Mandatory_price, 0, 695);
    DebugDraw_Add("Shop Item Mandatory id :  ", (float)Shop_Item_Mandatory_id, 0, 710);
    DebugDraw_Add("Castle_Item_Mandatory_id :  ", (float)Castle_Item_Mandatory_id, 0, 725);
    DebugDraw_Add("SpellsRuning: ", (float)SpellsRuning, 0, 740);
    DebugDraw_Add("- Wizard_scale_Refill_bar: ", Wizard_scale_Refill_bar, 200, 740);
    DebugDraw_Add("HAMMER STATE: ", (float)HAMMER_STATE, 0, 755);
    DebugDraw_Add("Allow_Castle_Folders: ", (float)Allow_Castle_Folders, 0, 770);
    DebugDraw_Add("Current_Castle_Folder: ", (float)Current_Castle_Folder, 0, 785);
    DebugDraw_Add("Some_Chains_in_That_Room: ", (float)Some_Chains_in_That_Room, 0, 800);
    DebugDraw_Add("Some_ProxyFog_in_That_Level: ", (float)Some_ProxyFog_in_That_Level, 0, 815);
}

// Must run every frame, also with F2 up, because the frames without the key are what clear the
// hold. The wait between repeats is 350 ms at first, 75 after three repeats and 40 after six. With
// 16 ms frames the first repeat comes on the 22nd held frame, when the sum is 352.
int DevKey_F2Step(int pressed, int held, float frame_ms)
{
    if (held) {
        DevKey_HoldMs += (int)frame_ms;
        if (DevKey_RepeatCount > 5)
            DevKey_RepeatInterval = 40;
        else if (DevKey_RepeatCount > 2)
            DevKey_RepeatInterval = 75;
    } else {
        DevKey_HoldMs = 0;
        DevKey_RepeatCount = 0;
        DevKey_RepeatInterval = 350;
    }
    // A fresh press fires at once and is not counted as a repeat, so tapping does not speed up the
    // rate.
    if (pressed > 0)
        return 1;
    if (held && DevKey_HoldMs > DevKey_RepeatInterval) {
        DevKey_RepeatCount += 1;
        DevKey_HoldMs = 0;
        return 1;
    }
    return 0;
}

// The two down keys have different floors: keypad minus stops at 0, Page Down at 1. So 17 goes to
// 7 and then to 1, and Page Down on 0 gives 1. There is no upper limit, and other keys leave the
// value as it is.
int DevKey_Adjust(int value, int vk)
{
    switch (vk) {
    case VK_ADD:      return value + 1;
    case VK_SUBTRACT: return value - 1 < 0 ? 0 : value - 1;
    case VK_PRIOR:    return value + 10;
    case VK_NEXT:     return value - 10 < 1 ? 1 : value - 10;
    default:          return value;
    }
}

// Cycles 0, 1, 2, 0. Going back to 0 changes only Chapter: the story step, level and castle keep
// what chapter 2 set.
void DevKey_ChapterStep()
{
    Chapter += 1;
    if (Chapter == 1) {
        Story_Step = 160;
        LevelCrt = 6;
        Current_Castle = 9;
    } else if (Chapter == 2) {
        Current_Castle = 9;
        Story_Step = 0;
        LevelCrt = 8;
    } else if (Chapter > 2) {
        Chapter = 0;
    }
}

void DevKey_NextCastle()
{
    Current_Castle += 1;
    if (Current_Castle > 9)
        Current_Castle = 1;
    // The lookup falls back to entry 1 when the castle number is outside the tables, for instance
    // still negative after the step. Current_Castle itself is not corrected.
    const int c = Current_Castle >= 0 && Current_Castle < CASTLE_ORDER_SIZE ? Current_Castle : 1;
    // Sets the scene for both C and H, and the folder along with it, so either key then works on
    // this castle without typing numbers.
    Dev_CastleSceneNbr = hog_crt = Dev_SceneNbr = Castle_SceneOrder[c];
    Edited_Folder = Castle_FolderOrder[c];
}

namespace {

// Level_BgImage or the work image may be null, and then nothing is drawn. The state is reset
// before, so earlier drawing settings don't affect the picture, and after, so the solid blend
// doesn't reach the panels.
void DrawWhole(const PlatImage* img)
{
    if (!img)
        return;
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    PlatDraw_Image(img, 0, 0, 0);
    PlatDraw_ResetState();
}

// The number keys: keypad +, keypad -, Page Up and Page Down on the folder, the castle's scene or
// the scene that H reloads.
void NumberKeys(int lshift, int lctrl)
{
    static const int keys[] = { VK_ADD, VK_SUBTRACT, VK_PRIOR, VK_NEXT };
    for (const int vk : keys) {
        if (PlatInput_KeyHit(vk) <= 0)
            continue;
        // Left Shift wins when both modifiers are held. With neither, the number is the scene that
        // H reloads.
        if (lshift) {
            Edited_Folder = DevKey_Adjust(Edited_Folder, vk);
        } else if (lctrl) {
            Dev_CastleSceneNbr = DevKey_Adjust(Dev_CastleSceneNbr, vk);
        } else {
            Dev_SceneNbr = DevKey_Adjust(Dev_SceneNbr, vk);
            if (vk == VK_PRIOR || vk == VK_NEXT)
                PlatInput_FlushKeys();
        }
    }
}

// The folder being edited: found, or created from its files.
InvFolder* DevFolder(int id, int gmode)
{
    InvFolder* f = InvFolder::FindById(id);
    return f ? f : InvFolder::Create(id, gmode, 0, 0, 0, 0, 1);
}

// Clears the folder the previous X made before making the new one, so pressing X twice on one
// folder rebuilds it. The id is remembered even when no folder could be made. Holding left Ctrl
// leaves hidden objects hidden.
void KeyX()
{
    InvFolder_Reset(Dev_LastFolder, 1);
    Dev_LastFolder = Edited_Folder;
    InvFolder* f = DevFolder(Edited_Folder, 0x100);
    if (!f)
        return;
    PlatInput_FlushKeys();
    if (!PlatInput_KeyDown(VK_LCONTROL)) {
        InvFolder_UnhideAll(f);
        COMPLETED_ROOM_FX_TITLE = "Folder " + Num(Edited_Folder) + " Created ! -All objs VISIBLE";
    } else {
        COMPLETED_ROOM_FX_TITLE = "Folder " + Num(Edited_Folder) + " Created ! - Hidden objs enabled";
    }
    InvFolder_Layout(f, 0, 0, 0);
    Gfx_TextPopup((float)Screen_Center_X, (float)(Screen_Center_Y - 150 + Screen_Y), 1, 0.5f, 1.0f);
}

// Depends on the mode: in the main menu it sets the whole match up afresh and says so in a box;
// anywhere else it resets only the edited folder.
void KeyR()
{
    if (Game_Mode != GAME_MODE_MAINMENU) {
        InvFolder_Reset(Edited_Folder, 1);
        COMPLETED_ROOM_FX_TITLE = "Folder " + Num(Edited_Folder) + " RESET !";
        Gfx_TextPopup((float)Screen_Center_X, (float)(Screen_Center_Y - 150), 1, 0.5f, 1.0f);
        Gfx_TextPopup((float)Screen_Center_X, (float)(Screen_Center_Y - 150), 1, 0.5f, 1.0f);
        return;
    }
    Match_Init();
    PlatWindow_MessageBox(Game_Title, "Full game reset done, ready to copy saved datas and continue");
}

// Game_Mode is assigned directly, so the mode table's enter and exit actions don't run. The old
// scene is left before hog_crt takes the new number, and Dev_Reloading is raised before either
// step so that code called from here can see it.
void KeyH()
{
    Dev_Reloading = 1;
    Conv_LoadAll();
    Game_Mode_When_Entering_HOG = 0;
    Game_Mode = GAME_MODE_MAINMENU;
    Hog_Exit(0, 0);
    hog_crt = Dev_SceneNbr;
    Hog_Start(hog_crt, 0);
}

void KeyC()
{
    Match_money = 10000;
    Allow_Castle_Folders = 1;
    // The folder may already exist with another mode, such as 0x100 from X, so the castle mode is
    // set and the hidden bit cleared whether it was found or just created.
    if (InvFolder* f = DevFolder(Edited_Folder, -1)) {
        f->gmode = GAME_MODE_CASTLE;
        f->Inv_state &= ~INV_FOLDER_HIDDEN;
    }
    Game_Mode_When_Entering_HOG = 0;
    Hog_Exit(0, 0);
    Castle_Start(Dev_CastleSceneNbr);
}

// The flag is flipped first because the last argument, full screen or not, is worked out from its
// new value. Driver and size stay the same.
void KeyF4()
{
    WINDOWED_MODE = WINDOWED_MODE ? 0 : 1;
    PlatDraw_OpenScreen(PlatDraw_Driver(), screen_dx, screen_dy, WINDOWED_MODE == 0);
}

// Every key of the table but the last two, in the table's order.
void ReadKeys()
{
    // These are read now, while Key_LShift_Down and Key_LCtrl_Down were taken at the top of the
    // frame. Both kinds are used below.
    const int lctrl = PlatInput_KeyDown(VK_LCONTROL) ? 1 : 0;
    const int lshift = PlatInput_KeyDown(VK_LSHIFT) ? 1 : 0;

    const int key2 = PlatInput_KeyDown('2') ? 1 : 0;
    if (key2) {
        DrawWhole(img_screen_copy);
        if (!Key2_WasDown)
            ConvDlg::Start(632, 1);
    }
    Key2_WasDown = key2;

    const int key3 = PlatInput_KeyDown('3') ? 1 : 0;
    if (key3)
        DrawWhole(Level_BgImage);
    // the upload asks the player first, as the menu's way in does
    if (key3 && lctrl && !Key3Ctrl_WasDown)
        UploadConsent_Open();
    // The latch follows the pair, not key 3 alone: with 3 held, letting go of Ctrl and pressing it
    // again opens the box once more.
    Key3Ctrl_WasDown = key3 && lctrl;

    if (PlatInput_KeyHit('T') > 0) {
        if (lshift) {
            Gfx_TextPopup2((float)Screen_Center_X, (float)(Screen_Center_Y - 350), Screen_Center_X,
                           Screen_Center_Y - 350, 1, 0.5f, 1.0f, 0);
        }
        if (lctrl) {
            Tut_Reset();
            Tut_ArmForStage();
            // Set after the arming call, so -1 stands whatever that call left there.
            Tutorial_crt = -1;
            COMPLETED_ROOM_FX_TITLE = "Tutorial Reset";
            Gfx_StarRingRandom(Screen_Center_X, Screen_Center_Y, 0, 20, (int)(0.2f * (float)Screen_Center_X), 0);
            Gfx_StarRingRandom(Screen_Center_X, Screen_Center_Y, 0, 20, (int)(0.4f * (float)Screen_Center_X), 0);
            Gfx_StarRingRandom(Screen_Center_X, Screen_Center_Y, 0, 20, (int)(0.6f * (float)Screen_Center_X), 0);
        }
    }

    if (PlatInput_KeyHit(VK_F12) > 0)
        Step_Mode = Step_Mode ? 0 : 1;

    const int f2_hit = PlatInput_KeyHit(VK_F2);
    // Called whether or not F2 is down, since a frame without the key resets the repeat. Holding
    // the key adds 100 per step, or one amulet with left Shift.
    if (DevKey_F2Step(f2_hit, PlatInput_KeyDown(VK_F2) ? 1 : 0, Frame_ms)) {
        if (Key_LShift_Down)
            Match_AmuletsNbr += 1;
        else
            Match_ColorResSum += 100;
    }
    if (PlatInput_KeyHit(VK_F3) > 0) {
        if (Key_LShift_Down)
            Match_AmuletsNbr = Match_AmuletsNbr - 1 < 0 ? 0 : Match_AmuletsNbr - 1;
        else
            Match_ColorResSum = Match_ColorResSum - 200 < 0 ? 0 : Match_ColorResSum - 200;
        Snd_Play(Snd_JigsawPieceRotate, 1.0f, 1.0f, Screen_Center_X);
    }
    if (PlatInput_KeyHit(VK_F6) > 0) {
        Gfx_ChainLinks(Screen_Center_X, Screen_Center_Y);
        Gfx_ChainLinksSmall(Screen_Center_X, Screen_Center_Y + 100);
    }
    if (PlatInput_KeyHit(VK_F5) > 0)
        Windowed_Toggle();
    if (PlatInput_KeyHit('F') > 0)
        DisplayFpsmode = DisplayFpsmode >= 2 ? 0 : DisplayFpsmode + 1;

    NumberKeys(lshift, lctrl);

    if (PlatInput_KeyHit('X') > 0 && Cheat_Mode == 1)
        KeyX();
    if (KeyHit_O > 0 && lctrl) {
        Room::CreateFirst(Table_DX, Table_DY, 1);
        Levels_SaveAll();
    }
    if (Key_R_Hit > 0 && lctrl)
        KeyR();
    if (PlatInput_KeyHit('Q') > 0 && Cheat_Mode == 1)
        DevKey_ChapterStep();
    // Barred during a match. The mode is put to GAME_MODE_BETWEEN before the story goes on, again
    // without the mode table's actions.
    if (PlatInput_KeyHit('W') > 0 && Cheat_Mode == 1 && Game_Mode != GAME_MODE_INGAME) {
        Game_Mode = GAME_MODE_BETWEEN;
        Story_ContinueAfterLevel();
    }
    // Keypad minus can bring the scene number down to 0, and H does nothing then.
    if (PlatInput_KeyHit('H') > 0 && Cheat_Mode == 1 && Dev_SceneNbr != 0)
        KeyH();
    if (PlatInput_KeyHit('V') > 0 && PlatInput_KeyDown(VK_RCONTROL))
        DevKey_NextCastle();
    if (PlatInput_KeyHit('P') > 0 && InvFolder::FindById(Edited_Folder))
        InvFolder_Layout(InvFolder::FindById(Edited_Folder), lshift, 0, 0);
    if (PlatInput_KeyHit(VK_OEM_COMMA) > 0 && InvFolder::FindById(Edited_Folder))
        InvFolder::FindById(Edited_Folder)->Inv_state &= ~(1 | INV_FOLDER_HIDDEN);
    if (PlatInput_KeyHit('C') > 0)
        KeyC();
    // Read after X, Q, W and H, so switching the cheat mode affects those keys from the next
    // frame.
    if (KeyHit_E > 0 && !lshift && Game_Mode == GAME_MODE_MAINMENU)
        Cheat_Mode = Cheat_Mode ? 0 : 1;
    if (PlatInput_KeyHit(VK_F4) > 0)
        KeyF4();
    if (PlatInput_KeyDown(VK_F2) && PlatInput_KeyDown('P'))
        PlatDraw_SetVirtualResolution(DEV_VIRTUAL_W, DEV_VIRTUAL_H);
    if (PlatInput_KeyHit('Y') > 0 && Key_LCtrl_Down)
        Castle_OpenUnlockWallpaperBox();
}

}  // namespace

void Debug_OverlayAndKeys()
{
    // Empty slots are skipped. While a name is being typed nothing below runs, so the key latches
    // and F2's hold time keep their last values until the box closes.
    for (const GUIDlgFn ui : Debug_NameDialogs)
        if (ui && Dlg_IsTop(ui))
            return;
    ReadKeys();
    Debug_DrawPanels();
    // R has to be held when U is pressed. This opens the same consent box as Ctrl+3.
    if (PlatInput_KeyHit('U') > 0 && PlatInput_KeyDown('R'))
        UploadConsent_Open();
    if (PlatInput_KeyHit('M') > 0 && Key_LShift_Down) {
        init_inventory_object(103, 0, 0, 0, 800, 0, 1);
        InvFolder_Layout(InvFolder::FindById(103), 0, 0, 0);
    }
}
