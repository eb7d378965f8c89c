// spells/wizard_hall.cpp — the wizards' hall (GAME_MODE_WIZARDS_HALL): the seven wizards made at
// start-up with their hall buttons, halos and fill speeds; entering saves the match, a click on a
// wizard makes it current and flips its activation, Esc or the resume button go back to the level.
#include "spells/spells.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"

// Builds the wizards from a table of rows, then draws and runs the screen on which the player
// picks them. Everything goes through g_WizardsHall: Enter and Loop create it when it is null,
// while Exit and the wizard clicks then do nothing. A click passes through WizardClick to the hall
// object; a frame passes through mLoop to TWizard::mUpdateDraw, after which the refills advance.
// Wizard_crt is shared with the level screen, so leaving the hall recounts the active wizards and
// may make another one current.
TWizardsHall* g_WizardsHall = nullptr;

namespace {

// Rows are indexed by wizard id, so their order has to match the click handlers and the draw
// lists. The hit rectangle is absolute and First_Init_Wizards turns it into an offset from the
// button: for wizard 0 that is 195 - 142 = 53 and 391 - 388 = 3.
struct WizardRow {
    int   btn_x, btn_y;                     // the hall button, 1024 x 768 layout
    int   hit_x, hit_y, hit_w, hit_h;       // its hit rectangle, same layout
    float fill[WIZARD_POWER_LEVELS];        // power per second at each power level
    int   r, g, b, radius_x, radius_y;      // halo
    ImgPair (*images)();                    // default, hovered
    GUIBtnFn on_click;
};
const WizardRow WIZARD_ROWS[WIZARDS] = {
    {142, 388, 195, 391, 116, 336, {0.027f, 0.025f, 0.01f}, 200, 50, 0, 50, 70, Img_WizardBtnPair0, OnMouseUp_Wiz0},
    {784, 333, 828, 342, 171, 364, {0.0075f, 0.0065f, 0.005f}, 250, 200, 10, 30, 80, Img_WizardBtnPair1, OnMouseUp_Wiz1},
    {262, 347, 310, 353, 67, 279, {0.0065f, 0.006f, 0.007f}, 20, 170, 60, 30, 60, Img_WizardBtnPair2, OnMouseUp_Wiz2},
    {694, 339, 705, 341, 104, 323, {0.04f, 0.045f, 0.05f}, 110, 60, 200, 40, 100, Img_WizardBtnPair3, OnMouseUp_Wiz3},
    {10, 388, 50, 384, 89, 339, {0.005f, 0.0075f, 0.01f}, 250, 250, 100, 30, 80, Img_WizardBtnPair4, OnMouseUp_Wiz4},
    {438, 322, 450, 325, 123, 174, {0.008f, 0.007f, 0.006f}, 220, 220, 200, 20, 60, Img_WizardBtnPair5, OnMouseUp_Wiz5},
    {499, 371, 572, 374, 116, 376, {0.03f, 0.04f, 0.05f}, 50, 100, 250, 25, 60, Img_WizardBtnPair6, OnMouseUp_Wiz6},
};
constexpr int   HALL_BTN_FLAGS     = 31;    // default, hovered, pressed, background and check images
constexpr int   HALL_MENU_FLAGS    = 29;
constexpr float HALL_BTN_FADE      = 0.005f;   // opacity per ms of a cross-fade
constexpr int   HALO_FRAMES        = 32;
// Gives 360 / 30 = 12 halo sprites, so Gfx_frame needs at least 12 entries; a smaller step needs
// more.
constexpr int   HALO_STEP_DEG      = 30;
constexpr float HALO_FRAME_RATE    = 50.0f;    // frames per second
constexpr float HALO_TURN_RATE     = 24.0f;    // degrees per second
// At a Refill_Speed of 0.025 the alpha moves by 3 per second, a third of a second from dark to
// bright.
constexpr float GAUGE_PULSE        = 120.0f;   // the full gauge's pulse, times the fill speed
constexpr int   GAUGE_FRAMES       = 64;
// Together the two lists must name each wizard once, as mLoop reaches the wizards through them
// alone: one left out would not be drawn or updated, one named twice would pulse at double speed.
constexpr int   HALL_DRAW_BEHIND[] = {2, 5, 3};        // drawn before the table
constexpr int   HALL_DRAW_FRONT[]  = {4, 0, 6, 1};     // and after it
const char* const HALL_BTN_IMAGES  = "./images/gui/mainmenu/mm_btn_user_";

int WizardClick(int id)
{
    if (!g_WizardsHall) return 0;
    g_WizardsHall->mSelectWizard(id);
    g_WizardsHall->mActivateWizard(id);
    return 0;
}

} // namespace

int OnMouseUp_Wiz0(GUIBtn*) { return WizardClick(0); }
int OnMouseUp_Wiz1(GUIBtn*) { return WizardClick(1); }
int OnMouseUp_Wiz2(GUIBtn*) { return WizardClick(2); }
int OnMouseUp_Wiz3(GUIBtn*) { return WizardClick(3); }
int OnMouseUp_Wiz4(GUIBtn*) { return WizardClick(4); }
int OnMouseUp_Wiz5(GUIBtn*) { return WizardClick(5); }
int OnMouseUp_Wiz6(GUIBtn*) { return WizardClick(6); }

int OnMouseUp_Back(GUIBtn*)
{
    Game_SetMode(GAME_MODE_MAINMENU);
    return 0;
}

// The argument is unused, which lets WizardsHall_Loop pass null on Esc. The level button is
// rebuilt for the wizard chosen here; with none current, WizardBtn_Create returns at once.
int OnMouseUp_Next(GUIBtn*)
{
    WizardBtn_Create();
    Spells_ScanTargets();
    Game_SetMode(GAME_MODE_INGAME);
    return 0;
}

// ---- start-up ---------------------------------------------------------------------------------

int WizardsHall_Init()
{
    static TWizardsHall hall;               // made once, kept for the run
    g_WizardsHall = &hall;
    // Runs on repeated calls too, and then replaces the state of the wizards with fresh objects.
    hall.First_Init_Wizards();
    return 0;
}

void TWizardsHall::First_Init_Wizards()
{
    m_bg_img = Img_WizardsHallBg();
    m_table_img = Img_WizardsHallTable();
    const ImgPair icons = Img_WizardsHallLevelIcons();
    m_level_icon_imgs[0] = icons[0];
    m_level_icon_imgs[1] = icons[1];

    for (int i = 0; i < WIZARDS; ++i) {
        const WizardRow& row = WIZARD_ROWS[i];
        const ImgPair pair = row.images();
        TWizard& w = Wizards[i];
        // The old button is handed over first, because assigning a fresh TWizard below wipes m_btn
        // and would lose the pointer. The new button is stored after that assignment for the same
        // reason.
        if (w.m_btn) GUIBtn_FreeLater(w.m_btn);
        GUIBtn* b = GUIBtn::Std1_Create(i, row.btn_x, row.btn_y, row.on_click, pair[0], pair[1], pair[1], "", 0);
        b->flags = HALL_BTN_FLAGS;
        // The default picture also serves the disabled state, and the hovered one serves pressed
        // and selected.
        b->SetInfo_Img2(pair[0], BTN_FL_IMG_DISABLED, 1, 0);
        b->SetInfo_Img2(pair[1], BTN_FL_IMG_SELECTED | BTN_FL_SELECTED_REPLACES, 1, 0);
        b->SetInfo_Hit(row.hit_x - row.btn_x, row.hit_y - row.btn_y, row.hit_w, row.hit_h);
        b->states = BTN_ST_DISABLED | BTN_ST_HIDDEN;
        b->fade_transition_speed = HALL_BTN_FADE;
        w = TWizard();
        w.mInit(i);
        w.m_btn = b;
        w.mSetLevel(0);
        std::copy(std::begin(row.fill), std::end(row.fill), w.Spell_fillSpeed);
    }
    // No wizard is current after set-up, so readers of Wizard_crt must allow for null.
    Wizard_crt = nullptr;

    // the two menu buttons share three pictures, read once however often the hall is set up
    static PlatImage *def, *hov, *pre;
    const std::string p = HALL_BTN_IMAGES;
    Img_LoadOnce(def, p + "default.png", -1);
    Img_LoadOnce(hov, p + "hovered.png", -1);
    Img_LoadOnce(pre, p + "pressed.png", -1);
    for (GUIBtn*& b : m_gui_btns)
        if (b) GUIBtn_FreeLater(b);
    m_gui_btns[BTN_GUI_0] = GUIBtn::Std1_Create(BTN_GUI_0, 10, 10, OnMouseUp_Back, def, hov, pre,
                                                Txt_Get("IG_CAPTION_BTN_MAIN_MENU"), 29);
    m_gui_btns[BTN_GUI_1] = GUIBtn::Std1_Create(BTN_GUI_1, 10, 50, OnMouseUp_Next, def, hov, pre,
                                                Txt_Get("IG_CAPTION_BTN_RESUME"), 29);
    // Overwrites the flags but carries over the caption-centring bit if it was set at creation.
    for (GUIBtn* b : m_gui_btns) b->flags = HALL_MENU_FLAGS | (b->flags & BTN_FL_CAPTION_CENTRED);
}

// ---- the hall mode ----------------------------------------------------------------------------

void TWizardsHall::mOnEnter()
{
    mCheckWizBtnStates();
    if (!Wizard_crt) {
        m_prev_current_wizard_id = -1;
        return;
    }
    m_prev_current_wizard_id = Wizard_crt->Id;
    // Compares the whole state word, so a selected button with any further state bit is selected
    // again as well.
    if (!Wizard_crt->m_btn || Wizard_crt->m_btn->states != BTN_ST_SELECTED) mSelectWizard(Wizard_crt->Id);
}

void TWizardsHall::mOnExit()
{
    // Recounted because clicks in the hall change activation. Wizard_SelectReady may then move
    // Wizard_crt to another full wizard.
    Wizards_Active_Count = (int)std::count_if(std::begin(Wizards), std::end(Wizards),
                                              [](const TWizard& w) { return w.m_activated == 1; });
    Wizard_SelectReady();
}

void TWizardsHall::mLoop()
{
    PlatDraw_SetScale(Screen_Ratio_X, Screen_Ratio_Y);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_Image(m_bg_img, 0, 0);
    for (int id : HALL_DRAW_BEHIND) Wizards[id].mUpdateDraw();
    // Set again, since drawing the wizards may leave a different scale behind.
    PlatDraw_SetScale(Screen_Ratio_X, Screen_Ratio_Y);
    // The scale does not move positions, so they are multiplied by hand: at a ratio of 1.25, x 255
    // becomes 318.75.
    PlatDraw_Image(m_table_img, 255 * Screen_Ratio_X, 487 * Screen_Ratio_Y);
    for (int id : HALL_DRAW_FRONT) Wizards[id].mUpdateDraw();
    PlatDraw_SetScale(1.0f, 1.0f);
    for (GUIBtn* b : m_gui_btns) {
        if (!b) continue;
        b->Update();
        b->Draw();
    }
}

void WizardsHall_Enter()
{
    if (!g_WizardsHall) WizardsHall_Init();
    Match_SaveCurrent(LevelCrt, 1);
    g_WizardsHall->mOnEnter();
}

void WizardsHall_Exit()
{
    if (g_WizardsHall) g_WizardsHall->mOnExit();
}

void WizardsHall_Loop()
{
    if (!g_WizardsHall) WizardsHall_Init();
    g_WizardsHall->mLoop();
    // Power goes on filling while the hall is open; the gain shows from the next frame, as this
    // one is already drawn.
    g_WizardsHall->Wizards_Update_Refills();
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) OnMouseUp_Next(nullptr);
}

// ---- a wizard in the hall ---------------------------------------------------------------------

void TWizard::mUpdateDraw()
{
    if (m_invisible) return;
    // Wizard_crt need only be non-null: the halo marks activated wizards, not just the current
    // one. It comes first so that it lies under the button.
    if (Wizard_crt && m_activated) mDrawHalo();
    if (m_btn) {
        m_btn->Update();
        // Set between Update and Draw, so an alpha changed by Update does not reach the drawing.
        m_btn->alpha = 0.5f;
        m_btn->Draw();
    }
    if (!m_activated) return;
    // Maps the fill to frames 0 to 63: 0.5 gives 31 and 1.0 gives 63. An empty gauge would give -1
    // without the lower bound.
    Current_bar_frame = (int)std::max(Refill_level * GAUGE_FRAMES - 1, 0.0f);
    if (Refill_level < 1.0f) return;
    const float step = Refill_Speed * GAUGE_PULSE * Frame_dt_s;
    // fading_bar_step holds a direction, not an amount. The alpha is pinned to 0 or 1 at each
    // turn, so a long frame cannot carry it out of range.
    if (fading_bar_step > 0) {
        fading_bar_alpha += step;
        if (fading_bar_alpha >= 1.0f) {
            fading_bar_alpha = 1.0f;
            fading_bar_step = -1;
        }
    } else {
        fading_bar_alpha -= step;
        if (fading_bar_alpha <= 0.0f) {
            fading_bar_alpha = 0.0f;
            fading_bar_step = 1;
        }
    }
}

void TWizard::mDrawHalo()
{
    if (!m_btn) return;
    int rx = 30, ry = 80;                   // an unknown wizard keeps the last colour
    if (Id >= 0 && Id < WIZARDS) {
        const WizardRow& row = WIZARD_ROWS[Id];
        rx = row.radius_x;
        ry = row.radius_y;
        PlatDraw_SetColor(row.r, row.g, row.b);
    }
    const float cx = (m_btn->hit_x_left + m_btn->hit_x_right) * 0.5f * Screen_Ratio_X;
    const float cy = (m_btn->hit_y_top + m_btn->hit_y_bottom) * 0.5f * Screen_Ratio_Y;
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    PlatDraw_SetAlpha(0.95f);
    PlatDraw_SetScale(2.0f, 3.0f);
    const int start = (int)Gfx_angle;
    // The sprites stand on an ellipse around the hit rectangle's centre: with Gfx_angle at 15 they
    // are at 15, 45 and so on up to 345 degrees, turned by the same angles.
    for (int i = 0; i < 360 / HALO_STEP_DEG; ++i) {
        const int a = start + i * HALO_STEP_DEG;
        const float rad = a * 3.14159265f / 180.0f;
        PlatDraw_SetRotation((float)a);
        PlatDraw_Image(img_halo_wave1, cx + std::cos(rad) * rx, cy + std::sin(rad) * ry, (int)Gfx_frame[i]);
        Gfx_frame[i] += HALO_FRAME_RATE * Frame_dt_s;
        // The 32 frames last 0.64 s; going back to 0 keeps the frame number inside the strip.
        if (Gfx_frame[i] >= HALO_FRAMES) Gfx_frame[i] = 0;
    }
    Gfx_angle = std::fmod(Gfx_angle + HALO_TURN_RATE * Frame_dt_s, 360.0f);
    // Restores the drawing state, because mUpdateDraw draws the button next and would otherwise
    // inherit the halo's colour, blending and rotation.
    PlatDraw_SetRotation(0);
    PlatDraw_SetScale(Screen_Ratio_X, Screen_Ratio_Y);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetColor(255, 255, 255);
}

// The gauge over the hall button: the bar across the picture's opaque span at the fill's row, in
// additive green, pulsing once full.
void TWizard::Wizard_draw_filling_bar()
{
    if (!m_btn || !img_wizard_progress_bar) return;
    PlatImage* img = m_btn->img_default;
    const int h = PlatDraw_ImageHeight(img);
    if (h <= 0) return;
    // Row 0 is the top: with a height of 200, a fill of 0.25 gives row 150, and an empty gauge
    // gives 200, clamped to 199, the last row there is.
    const int row = std::clamp((int)(h - h * Refill_level), 0, h - 1);
    float centre = 0;
    const float scale = WizardBtn_RowSpan(img, row, PlatDraw_ImageWidth(img_wizard_progress_bar), &centre);
    if (scale <= 0) return;
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    PlatDraw_SetColor(20, 200, 50);
    PlatDraw_SetScale(scale, 1.0f);
    PlatDraw_SetAlpha(Refill_level >= 1.0f ? fading_bar_alpha : 1.0f);
    PlatDraw_Image(img_wizard_progress_bar, (float)m_btn->x + centre, (float)m_btn->y + row);
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1.0f);
}
