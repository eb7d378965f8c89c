// spells/wizard_panel.cpp — the current wizard's button on the level screen: it fills with the
// wizard's power, greets a full power, casts the wizard's spell when a target exists, switches to
// another ready wizard by itself, and cycles through the level's wizards on the small buttons.
// Wizard 0 fills the hammer meter when there is no chain to break.
#include "spells/spells.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/board.h"
#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "scenes/scenes.h"
#include "spells/spells_local.h"
#include "spells/tut_local.h"

// Runs one button for whichever wizard Wizard_crt points to. WizardPanel_Update copies that
// wizard's fill into Wizard_Power, refuses the button where the spell has nothing to act on, and
// counts down Wizard_Switch_Timer, after which Wizard_SelectReady looks for a full wizard with a
// target. That search and Wizard_Cycle both end in MakeCurrent, which moves the pointer and
// rebuilds the button. A click may divert to a story scene or the hammer meter before it reaches
// WizardBtn_Cast, and WizardBtn_Draw paints the fill from Wizard_Power.
int        Wizard_Switch_Timer = 0;
// Screen x of the refill bar, worked out afresh by WizardBtn_Draw while the button is filling.
int        Wizard_RefillBar_X  = 0;
// This and the disabled picture point into the cache behind ImagesOf and are switched by
// WizardBtn_Create. Update and Draw measure the button by the default picture, so it must belong
// to the same wizard as Wizard_Btn.
PlatImage* WizBtn_DefaultImg   = nullptr;
PlatImage* WizBtn_DisabledImg  = nullptr;
// Null until a wizard first becomes current. WizardBtn_Create replaces the object, so a reference
// to it must not be kept across a switch.
GUIBtn*    Wizard_Btn          = nullptr;

namespace {

constexpr int   SWITCH_CHECK_MS   = 3000;   // between automatic checks
constexpr int   SWITCH_CYCLE_MS   = 2000;   // after the player cycled
// Bounds the search in Wizard_Cycle, which would otherwise never end with no wizard activated; 20
// steps go round the seven more than twice.
constexpr int   CYCLE_STEPS_MAX   = 20;
constexpr float BTN_FADE          = 0.005f;
constexpr int   BTN_FONT          = 29;
constexpr int   GREETING_SPRITES  = 180;    // one every 2 degrees
// Counted per update and not per second: at 60 updates a second this makes 300 sprites.
constexpr int   SPARKLES_PER_FRAME = 5;
constexpr int   GFX_WIZARD_SPRITE = 46;
constexpr int   GFX_BEZIER_DUST   = 63;
constexpr int   HAMMER_DUST       = 96;
constexpr int   HAMMER_POINTS_PER_LEVEL = 64;
constexpr int   CONV_HAMMER_FULL  = 27;
constexpr int   SCENE_WIZARD0     = 112;
constexpr int   LEVEL_WIZARD0     = 2000;
constexpr float BAR_SHOWN_MIN     = 0.05f;  // a thinner refill bar is not drawn
constexpr float BAR_PULSE         = 200.0f; // the bar's pulse, times the fill speed

// A row applies when the scene is not yet completed and the level number has reached level_from.
// Wizard 0 has no row, as Wizard0Btn_OnClick makes the same test with its own constants.
struct FirstUse {
    int  wizard, scene, level_from;
    bool closes_tutorial;
};
constexpr FirstUse FIRST_USE[] = {
    {2, 116, 33000, true}, {6, 114, 3000, true},   {5, 111, 18000, true},
    {1, 154, 24000, false}, {4, 115, 41000, false}, {3, 113, 41000, false},
};

bool HammersExist() { return HAMMER_STATE < 3; }

// An item to bring down lies in the current room.
bool ItemInRoom()
{
    if (!Room_crt_obj) return false;
    const Room& r = *Room_crt_obj;
    // The far edges are exclusive and the room is cut to the table: cells from -2 to 5 are scanned
    // as 0 to 4.
    for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x)
        for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y) {
            const PieceRef p = Table[x][y]->piece_id;
            if (p && p->bdp_type > 0) return true;
        }
    return false;
}

// Whether the wizard's spell has something to act on now (the automatic switch's test).
bool HasTarget(int id)
{
    // For wizard 0 this looks at the hammer meter alone, whereas Wizard_SelectReady also accepts
    // chains. A false result merely permits a search; the current wizard stays if no other is
    // ready.
    switch (id) {
    case 3:
    case 6: return Board_FindFogOrProxy(0, 0) != 0;
    case 0: return Hammers_MeterNotFull() != 0;
    case 4: return ItemInRoom();
    default: return true;
    }
}

// The id must be 0 to WIZARDS - 1, as it indexes the array unchecked. Wizard_crt is set first
// because WizardBtn_Create reads the wizard from it.
void MakeCurrent(int id)
{
    Wizard_crt = &Wizards[id];
    Wizard_Select(id);
    WizardBtn_Create();
    Spells_ScanTargets();
}

void CloseApproachTutorial()
{
    // Closes just the TUT_CLOSE_NEAR kind, so an ordinary click leaves other tutorials open; the
    // first-use scenes close them without this test.
    if (Tutorial_crt >= 0 && tut_closing_type == TUT_CLOSE_NEAR) Tut_Close(1, 1);
}

// A wizard's story scene the first time it is used: the level waits behind the scene.
void StartFirstUseScene(int scene)
{
    // Reset before Scene_Start, so that values left by an earlier scene do not carry over.
    Hog_Alpha = 1.0f;
    hog_completed = 0;
    Scene_Start(scene, 0);
    Level_IntroScene = scene;
    Game_SetMode(GAME_MODE_INTRO_SCENE_LOOP);
    HogBtns_HideAll();
}

// The bases keep the colours away from black, and the highest sums, 230, 200 and 230, stay below
// 255.
void RandomColour(int* r, int* g, int* b)
{
    *r = 80 + Spell_Rand(1, 150);
    *g = 20 + Spell_Rand(1, 180);
    *b = 80 + Spell_Rand(1, 150);
}

// The full-power greeting: 180 sprites leave the button's edge in every direction.
void GreetingBurst(float cx, float cy, int w, int h)
{
    for (int i = 0; i < GREETING_SPRITES; ++i) {
        const int a = i * 2;
        const float c = Cos_Table[a], s = Sin_Table[a];
        // Starts one pixel outside the ellipse that fits the button: at angle 0 and a width of
        // 100, x is cx + 51. The same c and s, times r, send the sprite outwards, with 0.1 added
        // to y as a slight downward pull.
        const int x = (int)(cx + (w * 0.5f + 1) * c), y = (int)(cy + (h * 0.5f + 1) * s);
        const float r = Spell_Rnd(0.4f, 0.8f);
        // The random delay spreads the burst out, so the sprites do not all appear in one frame.
        const int delay = Spell_Rand(1, 2000);
        int cr, cg, cb;
        RandomColour(&cr, &cg, &cb);
        if (Spell_Rand(1, 100) > 50)
            Gfx_CreateSprite(img_fx_star_shine, GFX_WIZARD_SPRITE, x, y, -1, c * r, s * r + 0.1f, delay, 1.0f, 0.2f,
                             Spell_Rnd(0.75f, 1.0f), 40, 50, cr, cg, cb, 1, 0, 150, 0);
        else
            Gfx_CreateSprite(img_spark18, GFX_WIZARD_SPRITE, x, y, -1, c * r, s * r + 0.1f, delay, 1.0f, 0.17f,
                             Spell_Rnd(0.75f, 1.5f), 24, 40, cr, cg, cb, 1, 0, 80, 0);
    }
}

// Unlike the greeting, these sprites get no speed of their own and twinkle where they appear, on
// the ellipse that fits the button.
void Sparkle(float cx, float cy, int w, int h)
{
    for (int i = 0; i < SPARKLES_PER_FRAME; ++i) {
        const int a = Spell_Rand(1, 360);
        int cr, cg, cb;
        RandomColour(&cr, &cg, &cb);
        Gfx_CreateSprite(img_fx_star_shine, GFX_WIZARD_SPRITE, (int)(cx + Cos_Table[a] * w * 0.5f),
                         (int)(cy + Sin_Table[a] * h * 0.5f), -1, 0, 0, Spell_Rand(1, 100), 1.0f, 1.8f,
                         Spell_Rnd(1.0f, 1.2f), 40, 60, cr, cg, cb, 1, 0, 150, 0);
    }
}

// The four pictures of a wizard's button, loaded once each for the run.
struct WizardImages {
    PlatImage *def = nullptr, *hov = nullptr, *pre = nullptr, *dis = nullptr;
    bool loaded = false;
};
// The id must be in range, so WizardBtn_Create passes 0 for an unknown wizard. Wizard 3's default
// picture, for example, is wizard3_spell_button_default.png.
WizardImages& ImagesOf(int id)
{
    static WizardImages images[WIZARDS];
    WizardImages& im = images[id];
    if (!im.loaded) {
        const std::string base = "./images/gui/ingame/wizard" + std::to_string(id) + "_spell_button";
        im.def = Img_Load(base + "_default.png", -1);
        im.hov = Img_Load(base + "_hovered.png", -1);
        im.pre = Img_Load(base + "_pressed.png", -1);
        im.dis = Img_Load(base + "_disabled.png", -1);
        // Set whatever Img_Load returned, so a picture that failed to load is not tried again.
        im.loaded = true;
    }
    return im;
}

} // namespace

// ---- the button ---------------------------------------------------------------------------------

void WizardBtn_Create()
{
    // Without a current wizard the existing button is left as it is.
    if (!Wizard_crt) return;
    // Copied now, so that a draw before the next update already shows the new wizard's fill.
    Wizard_Power = Wizard_crt->Refill_level;
    const int id = Wizard_crt->Id;
    // An unknown id falls back to wizard 0's pictures, click handler and spell, and leaves the
    // spell's level alone.
    const bool known = id >= 0 && id < WIZARDS;
    const WizardImages& im = ImagesOf(known ? id : 0);
    WizBtn_DefaultImg = im.def;
    WizBtn_DisabledImg = im.dis;
    if (Wizard_Btn) GUIBtn_FreeLater(Wizard_Btn);
    // Centres the picture on x 945 and stands its bottom edge on y 726: at ratio 1, a picture of
    // 120 x 140 goes to 825 + 60 = 885 and 586. WizardPanel_Update later moves the button with the
    // panel.
    const int x = (int)(945 * Screen_Ratio_X - PlatDraw_ImageWidth(im.def) * 0.5f);
    const int y = (int)(726 * Screen_Ratio_Y - PlatDraw_ImageHeight(im.def));
    GUIBtn* b = GUIBtn::Std1_Create(1, x, y, known && id != 0 ? WizardBtn_OnClick : Wizard0Btn_OnClick, im.def,
                                    im.hov, im.pre, "", BTN_FONT);
    b->SetInfo_Img2(im.pre, BTN_FL_IMG_SELECTED | BTN_FL_SELECTED_REPLACES, 1, 0);
    b->SetInfo_Img2(im.dis, BTN_FL_IMG_DISABLED, 1, 0);
    b->fade_transition_speed = BTN_FADE;
    // WizardBtn_Cast finds the spell through data1, so it must be set before the button can be
    // clicked.
    b->data1 = WIZARD_SPELL[known ? id : 0];
    if (known) Spell_SetLevel(b->data1, std::clamp(Wizard_crt->Power_Level, 0, WIZARD_POWER_LEVELS - 1));
    // The flag and Draw_Custom belong together: WizardBtn_Draw clears the flag for a moment when
    // it wants the standard drawing.
    b->flags |= BTN_FL_CUSTOM_DRAW | BTN_FL_DRAG_OUT;
    b->states &= ~BTN_ST_PRESSED;
    b->Draw_Custom = WizardBtn_Draw;
    Wizard_Btn = b;
    Igi_Layout();
    Igi_LayoutButtons();
}

void WizardPanel_Update()
{
    if (!Wizard_crt || Wizard_crt->Id == -1 || !Wizard_Btn) return;
    // Cleared on each update and set again by refuse below, so a refusal ends as soon as its cause
    // does.
    Wizard_Btn->states &= ~BTN_ST_DISABLED;

    // During the intro, a held spell or a pause, the refills and the switch timer stand still
    // together.
    if (!IngameIntro_On && Spellsticked <= 0 && !Game_paused) {
        Wizard_Power = Wizard_crt->Refill_level;
        if (g_WizardsHall) g_WizardsHall->Wizards_Update_Refills();
        Wizard_Switch_Timer -= (int)Frame_ms;
        // While the current wizard is full and has a target, the timer simply stays run out, so
        // the search starts on the first update after either is lost.
        if (Wizard_Switch_Timer <= 0 && (!HasTarget(Wizard_crt->Id) || Wizard_crt->Refill_level < 1.0f)) {
            Wizard_SelectReady();
            // Restarted even when nobody was ready, which limits this search to one in 3 seconds.
            Wizard_Switch_Timer = SWITCH_CHECK_MS;
        }
    }
    // Wizard_SelectReady may just have replaced both the wizard and the button, so the references
    // are bound after it and not at the top.
    if (!Wizard_crt || !Wizard_Btn) return;
    TWizard& w = *Wizard_crt;
    GUIBtn& b = *Wizard_Btn;

    bool available = true;
    // Besides disabling the button, this clears available, which holds back the sparkle further
    // down.
    const auto refuse = [&b, &available] {
        b.states |= BTN_ST_DISABLED;
        b.states &= ~BTN_ST_SELECTED;
        available = false;
    };
    switch (w.Id) {
    case 0:
        if (LevelCrt == LEVEL_WIZARD0 && !Scene_IsCompleted(SCENE_WIZARD0)) {
            // Until the story scene has been seen, the button is held pressed and just short of
            // full. At 0.995 WizardBtn_Draw stays in its filling branch, where pressed shows the
            // hovered picture, and the click handler starts the scene before it tests the power.
            b.states |= BTN_ST_PRESSED;
            Wizard_Power = 0.995f;
        } else if (Some_Chains_in_That_Room > 0 && Chains_Scan_Total > 0) {
            b.alpha = 1.0f;
        } else if (!HammersExist() || !Hammers_MeterNotFull()) {
            // With no chains to break, the power can go only to the hammer meter, so a full meter
            // or no hammers refuses the click.
            refuse();
        }
        break;
    case 3:
    case 6:
        if (Board_FindFogOrProxy(0, 0)) {
            b.alpha = 1.0f;
        } else {
            refuse();
            // WizardBtn_Draw uses btn->alpha at full power only, so the dimming to 0.4 marks a
            // charged spell without a target.
            b.alpha = Wizard_Power < 1.0f ? 1.0f : 0.4f;
        }
        break;
    case 4:
        if (ItemInRoom()) {
            b.alpha = 1.0f;
        } else {
            refuse();
            b.alpha = 0.99f;
        }
        break;
    default: break;
    }

    const int iw = PlatDraw_ImageWidth(WizBtn_DefaultImg), ih = PlatDraw_ImageHeight(WizBtn_DefaultImg);
    const float cx = (float)b.x + iw * 0.5f, cy = (float)b.y + ih * 0.5f;
    if (w.Just_Fullfilled >= WIZARD_FILL_FULL) {
        // Marks the event as used, so the greeting plays once per fill. During the intro the
        // sounds still play and the burst is dropped, not postponed.
        w.Just_Fullfilled = -1;
        if (available) b.states &= ~BTN_ST_DISABLED;
        const float vol = FX_VOL[PLAYER_CRT];
        Snd_Play(Snd_PlantSeed, 0.75f * vol, 0.8f, 1000);
        SndDelayed_Queue(19, 0.76f, 0.6f * vol, 300, 0, 1000, 600);
        SndDelayed_Queue(19, 0.77f, 0.6f * vol, 600, 0, 1000, 600);
        if (!IngameIntro_On) GreetingBurst(cx, cy, iw, ih);
    }
    // The fill alone is not enough: a refused, dimmed, paused or busy button gives no sparkle, nor
    // does wizard 6 while Revelation_Glow is running.
    if (available && Wizard_Power >= 1.0f && b.alpha >= 1.0f && Spellsticked <= 0 && !IngameIntro_On &&
        !Game_paused && !(w.Id == 6 && Revelation_Glow > 0))
        Sparkle(cx, cy, iw, ih);
    b.SetPos((float)(Igi_WizPanel_X + 11), (float)(Igi_WizPanel_Y - 17));
}

// ---- choosing the wizard ------------------------------------------------------------------------

int Wizard_SelectReady()
{
    // The result 0 has two meanings, spells still running or wizard 0 chosen, while -1 means that
    // nobody was ready. Check SpellsRuning before relying on it.
    if (SpellsRuning != 0) return 0;
    for (int i = 0; i < WIZARDS; ++i) {
        const TWizard& w = Wizards[i];
        // The current wizard is skipped, so a success is a real change. The lowest id wins: with 2
        // and 5 both ready, 2 is taken.
        if (&w == Wizard_crt || w.m_invisible == 1 || w.m_activated != 1 || w.Refill_level < 1.0f) continue;
        bool ready = true;
        if (i == 3 || i == 6) ready = Board_FindFogOrProxy(0, 0) != 0;
        else if (i == 0)
            ready = Some_Chains_in_That_Room > 0 || Chains_Scan_Total > 0 ||
                    (Hammers_MeterNotFull() && HammersExist());
        else if (i == 4) ready = ItemInRoom();
        if (!ready) continue;
        MakeCurrent(i);
        return i;
    }
    return -1;
}

int Wizard_Cycle(GUIBtn*, int direction)
{
    // Set before any test, so even a failed cycle holds off the automatic switch for 2 seconds.
    Wizard_Switch_Timer = SWITCH_CYCLE_MS;
    if (!Wizard_crt || Wizard_crt->Id < 0 || Wizard_crt->Id >= WIZARDS) return -1;
    // The remainder of a negative number is negative in C++, hence the second step: from 0 with
    // direction -1, -1 % 7 is -1, and adding 7 gives 6.
    const auto step = [direction](int i) { return ((i + direction) % WIZARDS + WIZARDS) % WIZARDS; };
    int i = step(Wizard_crt->Id);
    // Fill does not matter here, unlike in Wizard_SelectReady: the player may choose a wizard that
    // is still charging. If the current one is the only one activated, the search comes back to
    // it.
    for (int n = 0; n < CYCLE_STEPS_MAX && (Wizards[i].m_invisible == 1 || Wizards[i].m_activated != 1); ++n)
        i = step(i);
    // Landing on wizard 0 with nothing to do ends the cycle and leaves the current wizard in
    // place.
    if (i == 0 && !(Hammers_MeterNotFull() && HammersExist()) && Some_Chains_in_That_Room <= 0) return -1;
    MakeCurrent(i);
    return i;
}

int Wizard_Next(GUIBtn* btn) { return Wizard_Cycle(btn, 1); }
int Wizard_Prev(GUIBtn* btn) { return Wizard_Cycle(btn, -1); }

// ---- clicks and the cast ------------------------------------------------------------------------

int Wizard0Btn_OnClick(GUIBtn* btn)
{
    if (!Wizard_crt) return 0;
    btn->flags |= BTN_FL_DRAG_OUT;
    CloseApproachTutorial();
    // Tested before the power, so the first click opens the scene even with an empty gauge.
    if (!Scene_IsCompleted(SCENE_WIZARD0) && LevelCrt >= LEVEL_WIZARD0) {
        Tut_Close(1, 1);
        StartFirstUseScene(SCENE_WIZARD0);
        Wizard_Power = 1.0f;
        return 0;
    }
    if (Wizard_crt->Refill_level == 0 || Wizard_Power < 1.0f) return 0;
    if (Some_Chains_in_That_Room <= 0 && HammersExist()) {
        if (Hammers_MeterNotFull()) {
            // Levels 0, 1 and 2 give 64, 128 and 192 points. They are worked out before
            // Wizard_ResetPower, so the reset cannot affect them.
            const int points = (std::clamp(Wizard_crt->Power_Level, 0, WIZARD_POWER_LEVELS - 1) + 1) *
                               HAMMER_POINTS_PER_LEVEL;
            Wizard_ResetPower();
            Hammers_AddPoints(points, 0);
            Wizard_HammerParticles(Mouse_X, Mouse_Y);
        } else {
            // With the meter full a dialogue opens instead, and the power is kept.
            ConvDlg::Start(CONV_HAMMER_FULL, 0);
        }
        return 0;
    }
    return WizardBtn_Cast(btn);
}

int WizardBtn_OnClick(GUIBtn* btn)
{
    if (!Wizard_crt) return 0;
    // A wizard of level 1 or more gets past this while still charging, which can open its
    // first-use scene; the cast at the end still asks for full power.
    if (Wizard_crt->Refill_level < 1.0f && Wizard_crt->Power_Level < 1) return 0;
    CloseApproachTutorial();
    for (const FirstUse& f : FIRST_USE) {
        if (f.wizard != Wizard_crt->Id || Scene_IsCompleted(f.scene) || LevelCrt < f.level_from) continue;
        StartFirstUseScene(f.scene);
        if (f.closes_tutorial) Tut_Close(1, 1);
        return 0;
    }
    if (Wizard_Power >= 1.0f) WizardBtn_Cast(btn);
    return 0;
}

int WizardBtn_Cast(GUIBtn* btn)
{
    // A click while a spell is held cancels it instead of casting another.
    if (Spellsticked > 0) {
        Spells_ForEach(Spell_Cancel, 1);
        return 0;
    }
    const int index = Spell_GetIndex(btn->data1);
    if (index < 0 || !Spell_Types[index]) return 0;
    // wizard 0's Chain Breaker is paid with mana like the shop's: no cast the player cannot afford
    if (!Spell_IsWizardSpell(btn->data1) && Match_Mana < Spell_Types[index]->mana) {
        Snd_Play(Snd_Denied, FX_VOL[PLAYER_CRT], 1.0f, (int)btn->x);
        return 0;
    }
    Spell_Datas[index].enabled = 1;
    // Assigned, not combined: hovered, pressed and other bits are dropped.
    btn->states = BTN_ST_SELECTED;
    Spell_Types[index]->OnInterfClick(index);
    return 0;
}

// ---- drawing ------------------------------------------------------------------------------------

float WizardBtn_RowSpan(PlatImage* img, int row, int bar_w, float* centre)
{
    // The width is divided by bar_w - 2 at the end, so 2 or less is turned away here. On a return
    // of 0 from these early exits, centre is left untouched and callers should test the result
    // first.
    if (!img || bar_w <= 2) return 0;
    PlatFramePixels px;
    if (!PlatDraw_ReadFramePixels(img, 0, px) || row < 0 || row >= px.h) return 0;
    int first = -1, last = -1;
    for (int x = 0; x < px.w; ++x) {
        // In ARGB8888 on a little-endian machine the fourth byte of a pixel is its alpha. Other
        // formats count as opaque, which makes the span the full width.
        const bool opaque = px.format != PLAT_PIXFMT_ARGB8888 || px.bytes[(size_t)row * px.pitch + x * 4 + 3] != 0;
        if (!opaque) continue;
        if (first < 0) first = x;
        last = x;
    }
    if (first < 0) return 0;
    if (centre) *centre = first + (last - first) * 0.5f;
    // Gaps inside the row are ignored, as just the outermost opaque pixels count: from 10 to 90
    // with a bar of 42, the centre is 50 and the scale 80 / 40 = 2. A single pixel gives 0.
    return (float)(last - first) / (float)(bar_w - 2);
}

int WizardBtn_Draw(GUIBtn* btn)
{
    if (!btn) return 0;
    const int w = PlatDraw_ImageWidth(WizBtn_DefaultImg), h = PlatDraw_ImageHeight(WizBtn_DefaultImg);
    const float x = (float)btn->x, y = (float)btn->y;
    const float ga = Global_Alpha;
    if (Wizard_Power >= 1.0f) {
        // ready: the kit's own drawing with its cross-fade between states
        const float keep = btn->alpha;
        btn->alpha = keep * ga;
        // With the flag still set, Draw would call this function again without end. The alpha is
        // put back as well, or Global_Alpha would be multiplied in anew on each frame.
        btn->flags &= ~BTN_FL_CUSTOM_DRAW;
        btn->Draw();
        btn->flags |= BTN_FL_CUSTOM_DRAW;
        btn->alpha = keep;
    } else {
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetColor(255, 255, 255);
        PlatDraw_SetAlpha(0.7f * ga);
        PlatDraw_Image(WizBtn_DisabledImg, x, y);
        // The height still empty, from the top: with h at 200 and the power at 0.25, d is 150. The
        // disabled picture is drawn whole and the coloured one covers its lowest 50 rows.
        const int d = (int)std::min(h - h * Wizard_Power, (float)h);
        int vx = 0, vy = 0, vw = 0, vh = 0;
        // Keeps a viewport set by the caller, so that it can be restored instead of being reset.
        const bool clipped = PlatDraw_GetViewport(&vx, &vy, &vw, &vh);
        PlatDraw_SetViewport((int)x, (int)(y + d), w, h);
        PlatDraw_SetAlpha(ga);
        PlatDraw_Image((btn->states & BTN_ST_PRESSED) ? btn->img_hovered : WizBtn_DefaultImg, x, y);
        if (clipped) PlatDraw_SetViewport(vx, vy, vw, vh);
        else PlatDraw_ResetViewport();

        Wizard_RefillBar_X = (int)(x + w * 0.5f);
        TWizard* wz = Wizard_crt;
        const int bar_w = PlatDraw_ImageWidth(img_wizard_progress_bar);
        // The pixel scan runs just on a fill step; between steps the last scale in
        // Wizard_scale_Refill_bar is used again.
        if (wz && wz->Just_Fullfilled == WIZARD_FILL_STEP) {
            float centre = 0;
            // Measures the row just above the fill's edge, held at 0 when the button is almost
            // full.
            Wizard_scale_Refill_bar = WizardBtn_RowSpan(WizBtn_DefaultImg, std::max(d - 1, 0), bar_w, &centre);
            if (Wizard_scale_Refill_bar > 0)
                Wizard_RefillBar_X += (int)((x + centre - Wizard_RefillBar_X) * 0.25f);
        }
        if (wz && img_wizard_progress_bar && Wizard_scale_Refill_bar > BAR_SHOWN_MIN) {
            const float sx = Wizard_scale_Refill_bar, sy = std::clamp(Wizard_scale_Refill_bar, 0.25f, 1.0f);
            PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
            PlatDraw_SetColor(20, 200, 50);
            PlatDraw_SetScale(sx, sy);
            PlatDraw_SetAlpha(ga);
            PlatDraw_Image(img_wizard_progress_bar, (float)Wizard_RefillBar_X, y + d);
            // A second copy, 5 percent larger and with the pulsing alpha, makes a glow around the
            // steady bar.
            PlatDraw_SetScale(sx * 1.05f, sy * 1.05f);
            PlatDraw_SetAlpha(wz->fading_bar_alpha * ga);
            PlatDraw_Image(img_wizard_progress_bar, (float)Wizard_RefillBar_X, y + d);
            // At a Refill_Speed of 0.01 the alpha moves by 2 per second, half a second each way.
            // The hall pulses the same two fields.
            const float step = Frame_dt_s * wz->Refill_Speed * BAR_PULSE;
            if (wz->fading_bar_step > 0) {
                wz->fading_bar_alpha = std::min(wz->fading_bar_alpha + step, 1.0f);
                if (wz->fading_bar_alpha >= 1.0f) wz->fading_bar_step = -1;
            } else {
                wz->fading_bar_alpha = std::max(wz->fading_bar_alpha - step, 0.0f);
                if (wz->fading_bar_alpha <= 0.0f) wz->fading_bar_step = 1;
            }
            PlatDraw_SetScale(1.0f, 1.0f);
            PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
            PlatDraw_SetColor(255, 255, 255);
        }
    }
    if (Wizard_crt && img_wizards_level_star) {
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetAlpha(0.5f * ga);
        const float sx = x + w * 0.5f, sy = y + h * 0.75f;
        // Level 0 shows no star, level 1 one, and level 2 a second one 40 pixels to the left.
        if (Wizard_crt->Power_Level >= 1) PlatDraw_Image(img_wizards_level_star, sx, sy);
        if (Wizard_crt->Power_Level >= 2) PlatDraw_Image(img_wizards_level_star, sx - 40, sy);
    }
    PlatDraw_SetAlpha(1.0f);
    return 0;
}

// ---- the rest of the panel ------------------------------------------------------------------------

void Wizard_HammerParticles(int, int)
{
    // Both arguments are ignored and the pointer is read here, so the dust starts at the mouse
    // whatever the caller passes.
    const int mx = Mouse_X, my = Mouse_Y;
    const int sel = std::clamp(Hammer_Selected, 0, HAMMERS - 1);
    if (!Hammers[sel]) return;
    const int hx = Hammers[sel]->x, hy = Hammers[sel]->y;
    int delay = 0;
    for (int k = 0; k < HAMMER_DUST; ++k) {
        // The grains leave in pairs that share a delay. The 48 pairs follow one another by 9 to
        // 12, so the last starts between 432 and 576.
        if (k % 2 == 0) delay += 8 + Spell_Rand(1, 4);
        // The first control point lies about 100 to the left of the pointer near mid-screen, the
        // second a little to its right and up to 200 higher, so the paths fan out before they meet
        // at the selected hammer.
        const int c1x = mx - 100 + Spell_Rand(-50, 50);
        const int c1y = (int)(screen_dy * 0.5f + Spell_Rand(-10, 10));
        const int c2x = c1x + 25 + Spell_Rand(-20, 20);
        const int c2y = (int)(screen_dy * 0.5f - Spell_Rand(1, 200));
        Gfx_CreateOnBezier(img_fx_dust, GFX_BEZIER_DUST, mx, my, c1x, c1y, c2x, c2y, hx, hy, -1, 0.8f, delay,
                           0.5f + Spell_Rnd(0.0f, 0.5f), 1, 0.5f, 1.0f, -0.5f, 32, 100, 225, 190 + Spell_Rand(1, 60),
                           100, 1, 0, 250.0f, 0);
    }
}

int Igi_OnHall(GUIBtn*)
{
    // Saved while the level is still the current mode; WizardsHall_Enter saves again with 1 as its
    // second argument.
    Match_SaveCurrent(LevelCrt, 0);
    Game_SetMode(GAME_MODE_WIZARDS_HALL);
    return 0;
}
