// spells/igi_layout.cpp — the level screen's interface made once at start-up (its images, the
// four treasure chests and its buttons), the layout of the right column from the screen size,
// the style, the hammers and the owned spells, and the answers of its buttons.
#include "spells/spells.h"

#include <algorithm>
#include <string>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "scenes/scenes.h"
#include "spells/igi_local.h"

// Builds the level interface once and computes where everything stands. Igi_Load frees the old
// buttons, loads the images, makes the buttons at 0, 0 and then calls Igi_Layout and
// Igi_LayoutButtons, in that order because the buttons are placed from the panel positions.
// Igi_ColumnFor does the sums for the right column from its arguments and the loaded image sizes,
// and Igi_Layout copies the result into the globals that the drawing reads. The remaining
// functions answer clicks, mostly by changing the game's mode or state, or by calling a hook.
PlatImage* Igi_FrameRight_Img = nullptr;
int        Igi_FrameRight_W   = 0;
GUIBtn*    Igi_Buttons[IGI_BUTTONS] = {};
GUIBtn*    Igi_HallBtn = nullptr;
GUIBtn*    Igi_NextWizBtn = nullptr;
GUIBtn*    Igi_PrevWizBtn = nullptr;
GUIBtn*    Igi_Hovered_Btn = nullptr;
int        Igi_Compact = 0;
// The chest's centre in the full layout, the gem box's top-left corner in the compact one; read it
// together with Igi_Compact.
int        Igi_Gems_X = 0, Igi_Gems_Y = 0;
int        Igi_AmuletPanel_X = 0, Igi_AmuletPanel_Y = 0;
int        Igi_TimePanel_X = 0, Igi_TimePanel_Y = 0;
int        Igi_Hammer_X = 0, Igi_Hammer_Y = 0;
int        Igi_Spells_X = 0, Igi_Spells_Y = 0;
// The centre of the gold plate, unlike the panel positions above, which are top-left corners.
int        Igi_Gold_X = 0, Igi_Gold_Y = 0;
int        Igi_WizPanel_X = 0, Igi_WizPanel_Y = 0;
int        Igi_TreasurePos_X = 0, Igi_TreasurePos_Y = 0;
float      Igi_Flash_Alpha = 1.0f;
// 0 while the bar fades out, 1 while it fades back in; the count below is the number of flashes
// left, and 0 means no flash.
int        Igi_Flash_Phase = 0;
int        Igi_Flash_Count = 0;
int        Igi_Treasure_Frame = 0, Igi_Treasure_Timer = 0;
// One bit per effect waiting for the next Igi_Draw: 1 the hammer, 2 the full mana, 4 the map life.
// Igi_Draw clears them all together.
int        Igi_Effect_Flags = 0;
// Applies only while Auto_Hide is not 0, when AutoHideStep moves it between 0 and 1.
float      Igi_Panel_Alpha = 1.0f;

IgiImages  Igi_Img;
Treasure*  Treasure_Chests[TREASURE_SIZES] = {};

namespace {

constexpr int IGI_FRAME_TRIM = 37;          // of the right frame's width, over the board zone
constexpr int HAMMER_BTN_SIZE = 66;
constexpr int CAPTION_R = 226, CAPTION_G = 232, CAPTION_B = 255;

// The size of one animation frame, the number of frames and the chest's drawing place. With 6
// frames, 0 to 4 show the filling and 5 is the only closing frame in Igi_ChestFrame.
struct ChestDef {
    int dx, dy, frames, x, y;
};
constexpr ChestDef CHEST_DEFS[TREASURE_SIZES] = {
    {72, 60, 6, 964, 505}, {88, 60, 6, 967, 520}, {88, 82, 6, 966, 517}, {90, 80, 6, 966, 515}};

// Offsets from the spell panel's top-left corner, in two columns of three rows. The same table
// drives the making and the placing of the buttons, so a spell added here gets both.
struct SpellPlace {
    int spell, dx, dy;
};
// The six buttons in the order they are made, and their places on the spell panel.
constexpr SpellPlace SPELL_PLACES[] = {{2, 16, 6}, {1, 15, 60}, {5, 16, 115},
                                       {6, 91, 6}, {4, 91, 60}, {3, 91, 115}};

PlatImage* Ingame(const std::string& name, int flags = PLAT_IMG_DEFAULT)
{
    return Img_Load("./images/gui/ingame/" + name, flags);
}

// An index outside the font table gives null instead of reading past its end.
PlatFont* FontOf(int index) { return index >= 0 && index < FONT_COUNT ? Fonts[index].img : nullptr; }

// A HUD button with the three images of prefix and a caption centred on the hovered image.
GUIBtn* CaptionButton(int id, const std::string& prefix, const std::string& caption, int font,
                      GUIBtnFn callback, bool hit_of_hovered)
{
    GUIBtn* b = GUIBtn::Create(id, 0, 0);
    // The images have to be set first, because the caption's centre and the hit area are taken
    // from the hovered image's size. The id is also the slot in Igi_Buttons, so it must be below
    // IGI_BUTTONS.
    b->SetInfo_Img(prefix, BTN_FL_IMG_DEFAULT | BTN_FL_IMG_HOVERED | BTN_FL_IMG_PRESSED, 1, 0, 0, 0);
    const int w = PlatDraw_ImageWidth(b->img_hovered), h = PlatDraw_ImageHeight(b->img_hovered);
    b->SetInfo_Caption(caption, FontOf(font), CAPTION_R, CAPTION_G, CAPTION_B, BTN_FL_CAPTION_CENTRED, w / 2, h / 2);
    if (hit_of_hovered) b->SetInfo_Hit(0, 0, w, h);
    b->On_MouseLeftUp = callback;
    Igi_Buttons[id] = b;
    return b;
}

int OnMenuButton(GUIBtn*)
{
    Igi_OnMenu(0);
    return 0;
}

// A wizard-panel button: the panel's images are the void placeholder.
GUIBtn* WizardPanelButton(int id, GUIBtnFn callback)
{
    // These buttons are not entered in Igi_Buttons. The caller keeps the only pointer made here,
    // and must release it when the button is replaced.
    GUIBtn* b = GUIBtn::Create(id, 0, 0);
    b->SetInfo_Img2(img_hog_void, BTN_FL_IMG_DEFAULT, 1, 0);
    b->SetInfo_Img2(img_hog_void, BTN_FL_IMG_HOVERED, 1, 0);
    b->SetInfo_Img2(img_hog_void, BTN_FL_IMG_PRESSED, 1, 0);
    b->SetInfo_Hit(0, 0, PlatDraw_ImageWidth(img_hog_void), PlatDraw_ImageHeight(img_hog_void));
    b->On_MouseLeftUp = callback;
    return b;
}

// Accepts null, so the layout can run when some of the buttons have not been made.
void Place(GUIBtn* b, int x, int y)
{
    if (b) b->SetPos((float)x, (float)y);
}

} // namespace

// Returns an object even when its image did not load, so img has to be tested before use. The
// caller owns the result; Igi_Load deletes the old chest before storing a new one.
Treasure* Treasure::Create(int no, int dx, int dy, int frames, int draw_x, int draw_y, int has_close_anim)
{
    Treasure* t = new Treasure;
    t->img_dx = dx;
    t->img_dy = dy;
    t->img_no = frames;
    t->draw_x = draw_x;
    t->draw_y = draw_y;
    t->has_close_anim = has_close_anim;
    t->img = Img_LoadAnim("./images/gui/ingame/igi_04_treasure" + std::to_string(no) + ".png", dx, dy, frames,
                          PLAT_IMG_DEFAULT);
    // With the handle in the middle, the chest is drawn around the given point, which
    // Igi_DrawTreasure counts on in all its offsets.
    if (t->img) PlatDraw_MidHandle(t->img);
    return t;
}

GUIBtn* SpellBtn_Create(int spell, int x, int y)
{
    if (spell < 0 || spell >= SPELL_IDS) return nullptr;
    // Image numbers are two digits and skip 10: spell 9 uses "09" and spell 10 uses "11".
    const std::string number = spell < 10 ? "0" + std::to_string(spell) : std::to_string(spell + 1);
    GUIBtn* b = GUIBtn::Create(IGI_BTN_SPELL0 + spell, x, y);
    b->SetInfo_Img("./images/gui/ingame/igi_01_spell" + number,
                   BTN_FL_IMG_DEFAULT | BTN_FL_IMG_HOVERED | BTN_FL_IMG_PRESSED | BTN_FL_IMG_DISABLED, 1, 0, 0, 0);
    // SpellBtn_OnFrame is what clears the hidden and disabled states, so it has to keep running
    // while the button is in them, or a spell gained later would never appear.
    b->flags |= BTN_FL_ALWAYS_UPDATE;
    b->data1 = spell;
    b->SetInfo_Callback(nullptr, SpellBtn_OnClick, nullptr, SpellBtn_OnFrame);
    b->SetInfo_Hit(0, 0, PlatDraw_ImageWidth(b->img_hovered), PlatDraw_ImageHeight(b->img_hovered));
    // Overwrites the slot without freeing what was there; Igi_Load empties the slots beforehand.
    Igi_Buttons[IGI_BTN_SPELL0 + spell] = b;
    b->flags |= BTN_FL_DRAG_OUT;
    return b;
}

int Igi_Load()
{
    Igi_TreasurePos_X = Igi_TreasurePos_Y = 0;
    Igi_Flash_Alpha = 1.0f;
    Igi_Flash_Phase = 0;
    Igi_Flash_Count = 0;
    for (GUIBtn*& b : Igi_Buttons) {
        // Buttons are handed over for later release, and the slot is cleared at once so that
        // nothing reaches the old one through the table.
        if (b) GUIBtn_FreeLater(b);
        b = nullptr;
    }

    IgiImages& im = Igi_Img;
    Igi_FrameRight_Img = Ingame("igi_frame_right.png", PLAT_IMG_FILTERED);
    im.frame_top = Ingame("igi_frame_top.png");
    im.frame_left = Ingame("igi_frame_left.png");
    im.frame_bottom = Ingame("igi_frame_bottom.png");
    im.lives_bg = Ingame("igi_lives_bg.png");
    im.score_bg = Ingame("igi_score_bg.png");
    im.heart = Ingame("small_hearth.png");
    im.mana_full = Ingame("igi_manabar_full.png");
    im.mana_empty = Ingame("igi_manabar_empty.png");
    im.treasure_bg = Ingame("igi_treasure_bg.png");
    im.gems_bg = Ingame("igi_gems_bg.png");
    im.amulet_bg = Ingame("igi_amulet_bg.png");
    im.gold_bg = Ingame("igi_gold_bg.png");
    im.hammer_bg = Ingame("igi_hammer_bg.png");
    im.time_bg = Ingame("igi_time_bg.png");
    im.moves_bg = Ingame("igi_moves_bg.png");
    im.spells_bg = Ingame("igi_spells_bg.png");
    // Shares the placeholder image instead of loading one, so img_hog_void has to be loaded before
    // this function runs.
    im.wiz_panel = img_hog_void;
    // Read once here; the layout, the top bar and the self-hiding panel all measure from this
    // width.
    Igi_FrameRight_W = PlatDraw_ImageWidth(Igi_FrameRight_Img);

    for (const SpellPlace& p : SPELL_PLACES) SpellBtn_Create(p.spell, 0, 0);
    CaptionButton(IGI_BTN_SHOP, "./images/gui/dlgs/btnshop", INGAME_CAPTION_Texts[IGI_BTN_SHOP], 28, Igi_OnShop, false);
    CaptionButton(IGI_BTN_MENU, "./images/gui/dlgs/btn2", INGAME_CAPTION_Texts[IGI_BTN_MENU], 31, OnMenuButton, true);
    CaptionButton(IGI_BTN_OPTIONS, "./images/gui/dlgs/btn2", INGAME_CAPTION_Texts[IGI_BTN_OPTIONS], 28, Igi_OnOptions,
                  false);

    for (int i = 0; i < TREASURE_SIZES; ++i) {
        const ChestDef& d = CHEST_DEFS[i];
        delete Treasure_Chests[i];
        Treasure_Chests[i] = Treasure::Create(i, d.dx, d.dy, d.frames, d.x, d.y, 1);
    }
    Hammers_Init();
    // The hammer button gets no images, only a square hit area over the hammer that DrawHammer
    // paints. Igi_PlaceHammers puts it there using Hammers[0], hence Hammers_Init first.
    GUIBtn* hammer = GUIBtn::Create(IGI_BTN_HAMMER, 0, 0);
    hammer->On_MouseLeftUp = Igi_OnHammer;
    hammer->SetInfo_Hit(0, 0, HAMMER_BTN_SIZE, HAMMER_BTN_SIZE);
    hammer->flags |= BTN_FL_SILENT | BTN_FL_DRAG_OUT;
    Igi_Buttons[IGI_BTN_HAMMER] = hammer;

    for (GUIBtn* b : {Igi_HallBtn, Igi_NextWizBtn, Igi_PrevWizBtn}) GUIBtn_FreeLater(b);
    Igi_HallBtn = WizardPanelButton(4, Igi_OnHall);
    Igi_NextWizBtn = WizardPanelButton(5, Wizard_Next);
    Igi_PrevWizBtn = WizardPanelButton(6, Wizard_Prev);

    TimeGauge_Load();
    Igi_Layout();
    Igi_LayoutButtons();
    return 0;
}

int Igi_ResetCounters()
{
    IgMenu_State = IGMENU_REST;
    IgMenu_Anim = 0;
    // A full chest continues from its stored frame, so without this reset a new match could begin
    // with the closing animation already over.
    Igi_Treasure_Frame = 0;
    Igi_Treasure_Timer = 0;
    TimeGauge_InitParts();
    return 0;
}

// Stacks the panels from top to bottom: gems, time or moves, hammers, spells, gold. H is the
// height to fill, n the number of gaps, T a downward shift, U the panels' total height and g the
// gap. It changes no globals, but the images must be loaded, since every height comes from them.
IgiColumn Igi_ColumnFor(int screen_w, int screen_h, int style, int hammer_state, int any_spell)
{
    const IgiImages& im = Igi_Img;
    IgiColumn c;
    int H = 700, n = 5, T = 0;
    if (screen_h <= IGI_COMPACT_MAX_H) {
        H = 614;
        n = 6;
        c.compact = 1;
    } else {
        // Tall screens push the column down by half the spare height, less 64 once that exceeds
        // 64. A full column on a 900 pixel screen gets 100 - 64 = 36.
        T = (int)((screen_h - 700) * 0.5);
        if (T > 64) T -= 64;
    }
    // 1. the heights of the panels; a panel that is not shown takes its gap with it
    const bool moves = (style & RELAXED_MOVES) != 0;
    // Excluding the moves style here makes it win when both bits are set, as in DrawTimeOrMoves.
    const bool relaxed = (style & RELAXED_RELAXED) != 0 && !moves;
    int G = PlatDraw_ImageHeight(img_gems_frame) - 16;
    int M = PlatDraw_ImageHeight(im.time_bg) + 8, W = PlatDraw_ImageWidth(im.time_bg);
    if (moves) {
        M = PlatDraw_ImageHeight(im.moves_bg);
        W = PlatDraw_ImageWidth(im.moves_bg);
    } else if (relaxed) {
        M = W = 0;
        --n;
    }
    int A = PlatDraw_ImageHeight(im.hammer_bg);
    if (hammer_state >= 3) {
        A = 0;
        --n;
    }
    int S = PlatDraw_ImageHeight(im.spells_bg);
    if (!any_spell) {
        S = 0;
        --n;
    }
    // 2. the whole column
    int U = 0;
    if (!c.compact) {
        U = G + A + M + S;
        c.gems_x = (int)(screen_w - PlatDraw_ImageWidth(img_gems_frame) * 0.5 + 8);
    } else {
        G = PlatDraw_ImageHeight(im.gems_bg);
        U = G + PlatDraw_ImageHeight(im.amulet_bg) + A + M + S;
        c.gems_x = screen_w - PlatDraw_ImageWidth(im.gems_bg);
    }
    // 3. the gap, 4. the top
    int g = std::min((H - U) / std::max(n, 1), 16);
    // Centres panels and gaps together, then adds the shift. A 900 pixel screen with U 640, n 5, g
    // 12 and T 36 gives 450 - 320 - 30 + 36 = 136, which the next line turns into 16.
    int y = (int)(screen_h / 2 - U * 0.5 - n * g * 0.5 + T);
    y = y > 75 ? y - 120 : 0;
    // 5. the wizard panel on the right edge
    c.wiz_x = screen_w - PlatDraw_ImageWidth(im.wiz_panel);
    // 6. the gems
    if (!c.compact) {
        // DrawGems draws the chest's frame 82 above this point. As G is the frame's height less
        // 16, the next panel starts 16 pixels plus the gap below the frame.
        c.gems_y = y - 32;
        y = y + g + G - 82;
    } else {
        // The compact column ignores the centred top and starts at the screen's edge, with gaps 6
        // pixels smaller. The gems and amulets get a box each.
        y = 0;
        c.gems_y = 0;
        g -= 6;
        y += PlatDraw_ImageHeight(im.gems_bg) + g;
        c.amulet_x = c.gems_x;
        c.amulet_y = y;
        y += PlatDraw_ImageHeight(im.amulet_bg) + g;
    }
    // 7. the time or moves panel
    c.time_x = screen_w - W - 2;
    c.time_y = y;
    // Without a time or moves panel the next one takes this same y, so neither height nor gap is
    // added.
    if (!relaxed || moves) y += g + M;
    // 8. the hammers
    c.hammer_x = screen_w - PlatDraw_ImageWidth(im.hammer_bg) - 2;
    c.hammer_y = y;
    y += A + g;
    // 9. the spells
    c.spells_x = screen_w - PlatDraw_ImageWidth(im.spells_bg) - 2;
    c.spells_y = y;
    y += S + g;
    // 10. the gold plate
    c.gold_x = (int)(screen_w - PlatDraw_ImageWidth(im.gold_bg) * 0.5 - 4);
    c.gold_y = (int)(y + PlatDraw_ImageHeight(im.gold_bg) * 0.5 + g);
    return c;
}

int Igi_Layout()
{
    // Without the frame image the panel takes nothing from the board zone, and the width cannot
    // become negative.
    GameZone_PanelW = Igi_FrameRight_W > 0 ? Igi_FrameRight_W - IGI_FRAME_TRIM : 0;
    const IgiColumn c = Igi_ColumnFor(screen_dx, screen_dy, Style_Bits(), HAMMER_STATE, Spells_AnyOwned);
    Igi_Compact = c.compact;
    Igi_Gems_X = c.gems_x;
    Igi_Gems_Y = c.gems_y;
    Igi_AmuletPanel_X = c.amulet_x;
    Igi_AmuletPanel_Y = c.amulet_y;
    Igi_WizPanel_X = c.wiz_x;
    Igi_TimePanel_X = c.time_x;
    Igi_TimePanel_Y = c.time_y;
    Igi_Hammer_X = c.hammer_x;
    Igi_Hammer_Y = c.hammer_y;
    Igi_Spells_X = c.spells_x;
    Igi_Spells_Y = c.spells_y;
    Igi_Gold_X = c.gold_x;
    Igi_Gold_Y = c.gold_y;
    Igi_PlaceHammers();
    return 0;
}

void Igi_PlaceHammers()
{
    // All hammers share the panel's centre, because DrawHammer shows one at a time. Nothing
    // accumulates, so both layout functions can call this.
    const int cx = Igi_Hammer_X + PlatDraw_ImageWidth(Igi_Img.hammer_bg) / 2;
    const int cy = Igi_Hammer_Y + PlatDraw_ImageHeight(Igi_Img.hammer_bg) / 2;
    for (Hammer* h : Hammers) {
        if (!h) continue;
        h->x = cx;
        h->y = cy;
    }
    // The button needs a top-left corner, so half the size of Hammers[0] is taken off the centre
    // whichever hammer is shown.
    if (Hammers[0])
        Place(Igi_Buttons[IGI_BTN_HAMMER], (int)(Hammers[0]->x - Hammers[0]->img_dx * 0.5),
              (int)(Hammers[0]->y - Hammers[0]->img_dy * 0.5));
}

int Igi_LayoutButtons()
{
    GUIBtn* menu = Igi_Buttons[IGI_BTN_MENU];
    if (menu) {
        // The menu button is flush with the right edge and the options button sits 4 pixels above
        // it. Both use the menu's hovered image, as the two are loaded from the same picture set.
        const int mx = screen_dx - PlatDraw_ImageWidth(menu->img_hovered);
        const int my = (int)(screen_dy - 48 * Screen_Ratio_Y);
        Place(menu, mx, my);
        Place(Igi_Buttons[IGI_BTN_OPTIONS], mx, my - (PlatDraw_ImageHeight(menu->img_hovered) + 4));
    }
    // Placed from the gold plate's centre, so Igi_Layout has to have run for the current screen
    // first.
    if (GUIBtn* shop = Igi_Buttons[IGI_BTN_SHOP])
        Place(shop, screen_dx - PlatDraw_ImageWidth(shop->img_hovered), Igi_Gold_Y + (screen_dy <= 768 ? 26 : 64));
    for (const SpellPlace& p : SPELL_PLACES)
        Place(Igi_Buttons[IGI_BTN_SPELL0 + p.spell], Igi_Spells_X + p.dx, Igi_Spells_Y + p.dy);
    Igi_PlaceHammers();
    if (Wizard_Btn) {
        const int panel_h = PlatDraw_ImageHeight(Igi_Img.wiz_panel);
        Place(Igi_HallBtn, Igi_WizPanel_X + 10, Igi_WizPanel_Y + panel_h);
        Place(Igi_NextWizBtn, Igi_WizPanel_X + 103, Igi_WizPanel_Y + 125);
        Place(Igi_PrevWizBtn, Igi_WizPanel_X + 2, Igi_WizPanel_Y + 125);
        Place(Wizard_Btn, Igi_WizPanel_X + 11, Igi_WizPanel_Y - 17);
        Wizard_Btn->SetInfo_Hit(0, 0, PlatDraw_ImageWidth(Wizard_Btn->img_hovered),
                                PlatDraw_ImageHeight(Wizard_Btn->img_hovered));
    }
    // the message-box frames, centred on the screen
    auto centre = [](PlatImage* frame, int& x, int& y) {
        x = static_cast<int>(Screen_Center_X - PlatDraw_ImageWidth(frame) * 0.5);
        y = static_cast<int>(Screen_Center_Y - PlatDraw_ImageHeight(frame) * 0.5);
    };
    centre(img_dlg_2btnbig, Dlg2BtnBig_X, Dlg2BtnBig_Y);
    centre(img_dlg_2btn, Dlg2Btn_X, Dlg2Btn_Y);
    centre(img_dlg_1btn, Dlg1Btn_X, Dlg1Btn_Y);
    // the in-game menu, centred on the board zone; its buttons' places, top down
    if (IgMenu_FrameImg) {
        IgMenu_X = (int)(GameZone_X + gamezone_dx * 0.5 - PlatDraw_ImageWidth(IgMenu_FrameImg) * 0.5);
        IgMenu_Y = (int)(GameZone_Y + gamezone_dy * 0.5 - PlatDraw_ImageHeight(IgMenu_FrameImg) * 0.5);
        // The two arrays are paired by index, so resume is 31 pixels below the frame's top and
        // restart 97. Only data2 receives the height; the buttons themselves are not moved here.
        const int order[IG_BUTTONS] = {IG_RESUME, IG_RESTART, IG_RESETGAME, IG_MAINMENU};
        const int dy[IG_BUTTONS] = {31, 97, 162, 226};
        for (int i = 0; i < IG_BUTTONS; ++i)
            if (GUIBtn* b = IgMenu_Btns[order[i]]) b->data2 = (float)(IgMenu_Y + dy[i]);
    }
    return 0;
}

// ---- the buttons' answers ----------------------------------------------------------------------

void (*Igi_MenuHook)() = nullptr;
// While a hook is null, its button still closes the tutorial and does nothing more.
void (*Igi_OptionsHook)() = nullptr;

void Igi_OnMenu(int /*button*/)
{
    Tut_Close(1, 1);
    if (Igi_MenuHook) Igi_MenuHook();
}

int Igi_OnOptions(GUIBtn*)
{
    Tut_Close(1, 1);
    if (Igi_OptionsHook) Igi_OptionsHook();
    return 0;
}

int Igi_OnShop(GUIBtn*)
{
    Shop_InitFolders(0);
    // Saved before the mode changes, so it holds the mode the click came from.
    Shop_Return_Mode = Game_Mode;
    Game_SetMode(GAME_MODE_SHOP);
    return 0;
}

// A click switches between status 1 and 2 and does nothing in any other status. Going to 2 also
// closes tutorial 8 if it is open and copies the icon's current frame into the preview.
int Igi_OnHammer(GUIBtn*)
{
    if (HAMMER_STATE >= 3) return 0;
    if (Hammer_Status == 1) {
        if (Tutorial_crt == 8) Tut_Close(1, 1);
        Hammers_SetState(2);
        Hammer_PreviewFrame = Hammer_IconFrame;
    } else if (Hammer_Status == 2) {
        Hammers_SetState(1);
    }
    return 0;
}

int Igi_TogglePanel()
{
    // Refused with -1 while a conversation is on top, leaving the panel as it was.
    if (Dlg_IsTop(ConvDlg::UI)) return -1;
    constexpr int PANEL_CONVERSATION = 624;
    // The conversation starts only while it is not marked as seen, and the bound is tested before
    // the array is read.
    if (PANEL_CONVERSATION < CONV_DLGS_MAX && Dialog_Seen[PANEL_CONVERSATION] == 0) ConvDlg::Start(PANEL_CONVERSATION, 0);
    // Turning self-hiding on enters state 3, so the panel first counts as shown and fades out once
    // the mouse is away from it. From any other state the panel becomes fixed again, and the game
    // zone is recomputed either way.
    Auto_Hide = Auto_Hide == 0 ? 3 : 0;
    GameZone_Compute();
    return 0;
}

int Igi_ToggleTutorialsOff()
{
    Tut_Off = Tut_Off == 0 ? 1 : 0;
    return 0;
}
