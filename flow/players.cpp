// flow/players.cpp — the players screen: the list of created profiles with add, delete, rename and
// back, and the choice of a profile (User_Select), which switches the player's paths, folders,
// skill, volumes and the main menu's caption.
#include "flow/frontend.h"

#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "flow/flow.h"
#include "flow/msgbox.h"
#include "fx/fx.h"
#include "minigames/minigames.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

// Lists the profiles and switches the game to the chosen one. The dialog's setup rebuilds the rows
// from the config names and Player_SlotUsed, while the images, buttons and list widget are made by
// Players_Init and placed by Players_Layout, so Players_Init has to run before the screen opens. A
// click on a row, an accepted add or rename and a confirmed deletion all lead to User_Select,
// which moves PLAYER_CRT and sets up again what depends on it.
PlatImage*  PlayersBg_Img         = nullptr;
PlatImage*  PlayersLb_HoveredImg  = nullptr;
PlatImage*  PlayersLb_SelectedImg = nullptr;
int         PlayersBg_X           = 0, PlayersBg_Y = 0;
GUIBtn*     Players_Btns[PLAYERS_BTNS] = {};
GUIListbox* Players_List          = nullptr;

namespace {

constexpr int LIST_SLOTS = 10, LIST_WIDTH = 118;
constexpr int BUTTONS_SPAN = 250;           // the four buttons share this height
constexpr float NEW_FX_VOL = 0.2f, NEW_MUS_VOL = 0.15f, NEW_AMB_VOL = 0.08f;

int OnAdd(GUIBtn*) { Players_OnAdd(); return 0; }
int OnDelete(GUIBtn*) { Players_OnDelete(); return 0; }
int OnRename(GUIBtn*) { Players_OnRename(); return 0; }
int OnBack(GUIBtn*) { Players_OnBack(); return 0; }

// Rows are made for used slots alone, so User_Select skips the folder creation here and has no
// reason to refuse the profile that PLAYER_CRT already names.
int OnSlot(GUIListboxSlot* slot)
{
    PLAYER_CRT = slot->data1;
    User_Select(PLAYER_CRT);
    return 0;
}

int Dlg_Players_Setup()
{
    tut_arrow_on = 0;
    for (int i = 0; i < PLAYERS_MAX; ++i) {
        // The name box writes these same keys, so a name it has just stored shows up when the list
        // is rebuilt.
        const std::string name = Config_ReadKey("PLAYER" + std::to_string(i));
        Player_Names[i] = name.empty() ? "Anonymous" : name;
    }
    if (!Players_List) return 0;
    Players_List->Clear();
    for (int i = 0; i < PLAYERS_MAX; ++i) {
        // Unused slots get no row, so a row's position can differ from its profile number; the
        // number travels with the row as its data. With slots 0, 2 and 5 used, profile 5 stands in
        // row 2.
        if (!Player_SlotUsed[i]) continue;
        GUIListboxSlot* s = Players_List->SlotAppend(Player_Names[i], Fonts[32].img, 255, 255, 255, i, 1);
        if (!s) break;
        s->SetUIHandlers(OnSlot, OnSlot);
        // The row just appended is the last one, hence slot_count - 1 and not i.
        if (i == PLAYER_CRT) Players_List->slot_selected = Players_List->slot_count - 1;
    }
    return 0;
}

int Dlg_Players_UI()
{
    for (GUIBtn* b : Players_Btns)
        if (b) b->Update();
    if (Players_List) Players_List->HandleUI();
    return 0;
}

int Dlg_Players_Draw()
{
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    if (PlayersBg_Img) PlatDraw_Image(PlayersBg_Img, (float)PlayersBg_X, (float)PlayersBg_Y);
    Font_Select(Font_FitWidth(USERS_TITLE, 33, 232));
    Txt_DrawCentered(USERS_TITLE, PlayersBg_X + 340, PlayersBg_Y + 100);
    for (GUIBtn* b : Players_Btns)
        if (b) b->Draw();
    if (Players_List) Players_List->Draw();
    return 0;
}

} // namespace

GUIBtn* PlayersBtn_Create(int id, int x, int y, GUIBtnFn callback, const std::string& caption)
{
    GUIBtn* b = GUIBtn::Create(id, x, y);
    b->SetInfo_Img2(img_btn9_default, BTN_FL_IMG_DEFAULT, 1, 0);
    b->SetInfo_Img2(img_btn9_hovered, BTN_FL_IMG_HOVERED, 1, 0);
    b->SetInfo_Img2(img_btn9_pressed, BTN_FL_IMG_PRESSED, 1, 0);
    b->SetInfo_Callback(nullptr, callback, nullptr, nullptr);
    const int w = PlatDraw_ImageWidth(img_btn9_default), h = PlatDraw_ImageHeight(img_btn9_default);
    b->SetInfo_Hit(0, 0, w, h);
    // OK and Cancel keep font 27 whatever their caption; other captions are fitted to 88 pixels.
    const int font = (id == MB_ID_OK || id == MB_ID_CANCEL) ? 27 : Font_FitWidth(caption, 27, 88);
    b->SetInfo_Caption(caption, Fonts[font].img, 255, 255, 255, BTN_FL_CAPTION_CENTRED, w / 2 + 2, h / 2 - 2);
    return b;
}

int Players_Init()
{
    PlayersBg_Img = Img_Load("./images/gui/dlgs/players_bg.png", PLAT_IMG_DEFAULT);
    PlayersLb_HoveredImg = Img_Load("./images/gui/dlgs/players_lb_hovered.png", PLAT_IMG_DEFAULT);
    PlayersLb_SelectedImg = Img_Load("./images/gui/dlgs/players_lb_selected.png", PLAT_IMG_DEFAULT);
    static const struct { int id; GUIBtnFn fn; } buttons[PLAYERS_BTNS] = {
        { MB_ID_ADD, OnAdd }, { MB_ID_DELETE, OnDelete }, { MB_ID_RENAME, OnRename }, { MB_ID_BACK, OnBack },
    };
    for (int i = 0; i < PLAYERS_BTNS; ++i)
        Players_Btns[i] = PlayersBtn_Create(buttons[i].id, 0, 0, buttons[i].fn, MB_BTN_Texts[buttons[i].id]);
    Players_List = GUIListbox::Create(0, 0, LIST_SLOTS, LIST_WIDTH);
    Players_List->SetImgInfo(PlayersLb_HoveredImg, PlayersLb_SelectedImg);
    // Comes last because the layout measures the background and the button images; the buttons and
    // the list stand at 0, 0 until then.
    Players_Layout();
    return 0;
}

// Positions are worked out afresh from the screen centre and never added to old ones, so the
// layout can be repeated.
int Players_Layout()
{
    PlayersBg_X = (int)(Screen_Center_X - PlatDraw_ImageWidth(PlayersBg_Img) * 0.5);
    PlayersBg_Y = (int)(Screen_Center_Y - PlatDraw_ImageHeight(PlayersBg_Img) * 0.5);
    if (Players_List) {
        Players_List->x = PlayersBg_X + 276;
        Players_List->y = PlayersBg_Y + 150;
    }
    int y = PlayersBg_Y + 282;
    for (GUIBtn* b : Players_Btns) {
        if (!b) continue;
        b->SetPos((float)(PlayersBg_X + 24), (float)y);
        const int h = PlatDraw_ImageHeight(b->img_default);
        // Shares the height left over by four buttons among the three gaps. With h = 40 the gap is
        // (250 - 160) / 3 = 30, so the tops lie 70 apart and the last button ends exactly 250
        // below the first top.
        y += h + (BUTTONS_SPAN - 4 * h) / 3;
    }
    return 0;
}

void Players_Open()
{
    Dlg_Open(Dlg_Players_Setup, Dlg_Players_UI, Dlg_Players_Draw, 1, 1, 1, "Dlg_Players");
}

void Players_OnAdd()
{
    // Set before the box opens, since its title, buttons, first text and accept path all depend on
    // the mode.
    UserNameBox_Mode = USERNAME_ADD;
    UserName_OpenBox();
}

void Players_OnRename()
{
    UserNameBox_Mode = USERNAME_RENAME;
    UserName_OpenBox();
}

// The profile to delete is the current one; the loop only looks for its successor, the lowest
// other used slot. With 0, 1 and 3 used and 3 current, slot 0 follows. If there is none, the
// notice opens instead, so one profile remains.
void Players_OnDelete()
{
    for (int i = 0; i < PLAYERS_MAX; ++i)
        if (Player_SlotUsed[i] && i != PLAYER_CRT) {
            Delete_NextSlot = i;
            ConfirmUserDelete_OpenBox();
            return;
        }
    LastUser_OpenBox();
}

void Players_OnBack()
{
    Config_WriteKey("PLAYER_CRT", std::to_string(PLAYER_CRT));
    Dlg_Close();
    Game_SetMode(GAME_MODE_MAINMENU);
}

// Returns 1 once the profile is current, or 0 for a slot out of range or a folder that cannot be
// made. Both refusals come before any global is changed.
int User_Select(int slot)
{
    if (slot < 0 || slot >= PLAYERS_MAX) return 0;
    // a profile whose folder cannot be made is refused and the current one stays
    const std::string folder = Data_Folder + "/player" + std::to_string(slot) + "/";
    const bool new_folder = !Player_SlotUsed[slot] && !PlatFile_IsDir(folder);
    if (new_folder && !PlatFile_MakeDir(folder)) {
        Log_Print("Can't create users " + folder + " directory");
        MsgBox_OpenSaveFailed();
        return 0;
    }
    // The calls below take no slot, so PLAYER_CRT has to be set before them.
    PLAYER_CRT = slot;
    Match_SetPaths();
    Inv_FreeAll();
    Inv_SetupFolders();
    MiniGames_InitFolders(0);               // the mini-game menus' folders made or reset
    WinMGames_InitFolders(0);
    Player_ComputeSkill();
    Config_WriteKey("PLAYER_CRT", std::to_string(PLAYER_CRT));
    if (!Player_SlotUsed[slot]) {
        FX_VOL[slot] = NEW_FX_VOL;
        Mus_Vol[slot] = NEW_MUS_VOL;
        Amb_Vol[slot] = NEW_AMB_VOL;
        // An unused slot whose folder already exists gets the starting volumes but not the
        // first-run state.
        if (new_folder) {
            NewUser_Pending = 1;
            First_Run = 1;
            Relaxed_Mode = -1;
            MainMenu_UpdateStyleButton();
        }
    } else {
        First_Run = 0;
    }
    Music_FadeInVol = Mus_Vol[slot];
    // Marked only after the test above; set earlier, a new profile would never get its starting
    // volumes.
    Player_SlotUsed[slot] = 1;
    ConfigBin_WriteSection(CFGBIN_SLOT_USED, Player_SlotUsed);
    MainMenu_SetUserCaption();              // refitted: a long name would overflow the button
    return 1;
}
