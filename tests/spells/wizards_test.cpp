// The seven wizards: the refill's factor and fill events, the power-level icons, the hall buttons'
// looks, clicks and Esc in the hall, the level-ups, and the match save of seven wizards.
#include "tests/spells/wizards_fixture.h"
#include "tests/flow/flow_fixture.h"

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "flow/flow.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using WizardsTest = WizardsFixture;

// The factor multiplies a wizard's refill speed, so a higher one fills the power sooner; each
// further active wizard lowers it for all of them.
TEST_F(WizardsTest, TheRefillFactorFollowsTheStyleAndTheActiveWizards)
{
    struct Case { int style, active; float factor; };
    // Each expected value is a base less a seventh per active wizard. In the timed style the base
    // is 1.6 up to two wizards and 1.4 from three, so seven give 1.4 - 7/7 = 0.4. The moves style
    // adds 0.1 to either base, and with the maniac flag two wizards get a base of 1.5.
    const Case cases[] = {
        {RELAXED_TIMED, 0, 1.6f - 1 / 7.0f},                // none active counts as one
        {RELAXED_TIMED, 2, 1.6f - 2 / 7.0f},
        {RELAXED_TIMED, 3, 1.4f - 3 / 7.0f},
        {RELAXED_TIMED, 7, 0.4f},
        {RELAXED_RELAXED, 2, 1.6f - 2 / 7.0f},
        {RELAXED_MOVES, 1, 1.7f - 1 / 7.0f},
        {RELAXED_MOVES, 3, 1.5f - 3 / 7.0f},
        {RELAXED_MOVES | MATCH_FLAG_MANIAC, 2, 1.5f - 2 / 7.0f},
        {RELAXED_TIMED, -2, 1.6f - 2 / 7.0f},               // the count is taken as its size
    };
    for (const Case& c : cases) {
        Relaxed_Mode = c.style;
        Wizards_Active_Count = c.active;
        EXPECT_NEAR(Wizards_RefillFactor(), c.factor, 1e-5f) << c.style << " " << c.active;
    }
}

// Wizard 3 at power level 0 with two active wizards fills at 0.04 x (1.6 - 2/7) a second: full in
// about 19 seconds, reporting each 1/150 it passes, 888 in the frame it becomes full, and nothing
// more while full.
TEST_F(WizardsTest, ThePowerFillsInStepsAndReportsFullOnce)
{
    Wizards_Active_Count = 2;
    TWizard& w = Wizards[3];
    struct Case { float from; int event; float after; };
    // About 0.00084 a frame against a step of 1/150, about 0.0067, so roughly eight frames pass
    // between two step events. Starting half a frame below a threshold makes exactly the next
    // update cross it, clear of rounding.
    const float per_frame = 0.04f * (1.6f - 2 / 7.0f) * 0.016f;
    const Case cases[] = {
        {0.0f, 0, per_frame},                               // no 1/150 step passed
        {1.0f / 150 - per_frame / 2, WIZARD_FILL_STEP, 1.0f / 150 + per_frame / 2},
        {1.0f - per_frame / 2, WIZARD_FILL_FULL, 1.0f},
        {1.0f, 0, 1.0f},                                    // already full: no new event
    };
    // The rows share one wizard and their order matters: the last row runs right after the one
    // that reported full, so its 0 also shows that an update clears the event of the frame before.
    for (const Case& c : cases) {
        w.Refill_level = c.from;
        g_WizardsHall->Wizards_Update_Refills();
        EXPECT_EQ(w.Just_Fullfilled, c.event) << c.from;
        EXPECT_NEAR(w.Refill_level, c.after, 1e-6f) << c.from;
    }
    w.Refill_level = 0;
    int frames = 0;
    // The last row left the event at 0, otherwise this loop would end before its first update. The
    // frame limit stops the test from hanging if the power never fills.
    while (w.Just_Fullfilled != WIZARD_FILL_FULL && frames < 100000) {
        g_WizardsHall->Wizards_Update_Refills();
        ++frames;
    }
    // 1 / 0.000841 is about 1189 frames, and 1189 x 0.016 s is 19.02 s; the tolerance allows about
    // 12 frames either way.
    EXPECT_NEAR(frames * 0.016f, 19.0f, 0.2f);
    // the speed of the power level in use, every frame, whatever the wizard's state
    w.Power_Level = 2;
    // The wizard is full at this point, so the speed must be set from the power level even when
    // there is nothing left to fill.
    g_WizardsHall->Wizards_Update_Refills();
    EXPECT_FLOAT_EQ(w.Refill_Speed, 0.05f);
}

TEST_F(WizardsTest, APowerLevelFromADamagedSaveStillHasAFillSpeed)
{
    // One past the top level, a negative one and a huge one: used unchecked as an index into
    // per-level speeds, each would read outside them. The saved speed is 0, so a speed above 0
    // after the update can only come from the level.
    for (int bad : {3, -1, 1 << 30}) {
        Wizard_SaveArray[5] = Wizard_Save_table{bad, 0.5f, 0.0f};
        Wizards_FromSaveArray();
        g_WizardsHall->Wizards_Update_Refills();
        EXPECT_GE(Wizards[5].Power_Level, 0) << bad;
        EXPECT_LE(Wizards[5].Power_Level, 2) << bad;
        EXPECT_GT(Wizards[5].Refill_Speed, 0.0f) << bad;
    }
}

TEST_F(WizardsTest, ThePowerLevelLightsItsIcons)
{
    // the shipped icons are one placeholder: two pictures of their own tell them apart
    PlatImage* const shipped[2] = {g_WizardsHall->m_level_icon_imgs[0], g_WizardsHall->m_level_icon_imgs[1]};
    PlatImage* off = PlatDraw_CreateImage(2, 2, 1, 0);
    PlatImage* on = PlatDraw_CreateImage(2, 2, 1, 0);
    // mSetLevel takes the icon pictures from this shared array, entry 0 for an unlit icon and
    // entry 1 for a lit one, so the swap must come before the calls below.
    g_WizardsHall->m_level_icon_imgs[0] = off;
    g_WizardsHall->m_level_icon_imgs[1] = on;
    struct Case { int level; bool a, b, c; };
    // Level n lights n + 1 icons, so level 0 already shows one. A level outside 0 to 2 is stored
    // as given but lights none.
    const Case cases[] = {{0, 1, 0, 0}, {1, 1, 1, 0}, {2, 1, 1, 1}, {3, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        Wizards[1].mSetLevel(c.level);
        EXPECT_EQ(Wizards[1].Power_Level, c.level);
        EXPECT_EQ(Wizards[1].m_level_icon1_img, c.a ? on : off) << c.level;
        EXPECT_EQ(Wizards[1].m_level_icon2_img, c.b ? on : off) << c.level;
        EXPECT_EQ(Wizards[1].m_level_icon3_img, c.c ? on : off) << c.level;
    }
    // The shipped pictures go back before the two test pictures are freed, or the hall would keep
    // pointers to freed images for the tests that follow.
    g_WizardsHall->m_level_icon_imgs[0] = shipped[0];
    g_WizardsHall->m_level_icon_imgs[1] = shipped[1];
    PlatDraw_FreeImage(off);
    PlatDraw_FreeImage(on);
}

TEST_F(WizardsTest, TheHallButtonsShowTheCurrentTheEnabledAndTheHidden)
{
    Wizards[2].m_disabled = 0;
    Wizards[2].m_invisible = 0;
    Wizards[4].m_disabled = 0;
    Wizards[4].m_invisible = 1;
    // A known look before the selection, so that the fade's starting look can be checked below.
    Wizards[0].m_btn->states = BTN_ST_RELEASED;
    // Selecting also enables and unhides the wizard, and refreshes the buttons of the others from
    // their own flags.
    g_WizardsHall->mSelectWizard(0);
    EXPECT_EQ(Wizard_CurrentId(), 0);
    EXPECT_EQ(Wizards[0].m_disabled, 0);
    EXPECT_EQ(Wizards[0].m_invisible, 0);
    EXPECT_EQ(Wizards[0].m_btn->states, BTN_ST_SELECTED);
    // a change of look starts a cross-fade from the look before
    EXPECT_EQ(Wizards[0].m_btn->fade_transition_prev_states, BTN_ST_RELEASED);
    // The fade begins with the old look fully opaque and the new one fully transparent, so nothing
    // jumps on the first frame.
    EXPECT_EQ(Wizards[0].m_btn->fade_transition_prev_alpha, 1.0f);
    EXPECT_EQ(Wizards[0].m_btn->fade_transition_new_alpha, 0.0f);
    EXPECT_EQ(Wizards[2].m_btn->states, BTN_ST_RELEASED);
    // Hidden is a bit added to the released or disabled look, not a look of its own: wizard 4 is
    // enabled but hidden, wizard 6 is both disabled and hidden.
    EXPECT_EQ(Wizards[4].m_btn->states, BTN_ST_RELEASED | BTN_ST_HIDDEN);
    EXPECT_EQ(Wizards[6].m_btn->states, BTN_ST_DISABLED | BTN_ST_HIDDEN);
    // without a fade speed the new look shows at once
    Wizards[2].m_btn->fade_transition_speed = 0;
    Wizards[2].m_disabled = 1;
    g_WizardsHall->mCheckWizBtnStates();
    EXPECT_EQ(Wizards[2].m_btn->states, BTN_ST_DISABLED);
    EXPECT_EQ(Wizards[2].m_btn->fade_transition_new_alpha, 1.0f);
    EXPECT_EQ(Wizards[2].m_btn->fade_transition_prev_alpha, 0.0f);
    Wizards[2].m_btn->fade_transition_speed = 0.005f;
}

TEST_F(WizardsTest, ClickingAWizardTwiceMakesItCurrentAndLeavesItsActivation)
{
    Wizards[5].m_activated = 0;
    // Every click selects the wizard and flips its activation: the first takes it from 0 to 1, the
    // second back to 0 while it stays current.
    OnMouseUp_Wiz5(Wizards[5].m_btn);
    EXPECT_EQ(Wizard_CurrentId(), 5);
    EXPECT_EQ(Wizards[5].m_activated, 1);
    ASSERT_NE(Wizard_Btn, nullptr);                     // the first current wizard gets its button
    OnMouseUp_Wiz5(Wizards[5].m_btn);
    EXPECT_EQ(Wizard_CurrentId(), 5);
    EXPECT_EQ(Wizards[5].m_activated, 0);
    // a wizard id beyond the seven is no wizard
    Wizard_Select(9);
    // An id out of range drops the current wizard instead of keeping the old one.
    EXPECT_EQ(Wizard_CurrentId(), -1);
}

TEST_F(WizardsTest, EscInTheHallResumesTheLevelLikeTheResumeButton)
{
    for (int esc : {1, 0}) {
        Game_Mode = GAME_MODE_WIZARDS_HALL;
        // This removes the button the previous pass created, so the button found below must come
        // from this pass's way out.
        Wizards_LevelStart();
        Wizard_crt = &Wizards[1];
        if (esc) {
            // The press and the release are both delivered before the single loop call, which has
            // to pick up the key on its own.
            PlatInput_OnKey(VK_ESCAPE, true);
            PlatInput_OnKey(VK_ESCAPE, false);
            WizardsHall_Loop();
        } else {
            OnMouseUp_Next(g_WizardsHall->m_gui_btns[TWizardsHall::BTN_GUI_1]);
        }
        EXPECT_EQ(Game_Mode, GAME_MODE_INGAME) << esc;
        ASSERT_NE(Wizard_Btn, nullptr) << esc;
        EXPECT_EQ(Wizard_Btn->data1, SPELL_MAGIC_SWORD) << esc;
    }
    OnMouseUp_Back(nullptr);
    EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU);
}

TEST_F(WizardsTest, LeavingTheHallCountsTheActiveAndPicksAReadyWizard)
{
    for (int i : {1, 2, 5}) {
        Wizards[i].m_activated = 1;
        Wizards[i].m_invisible = 0;
    }
    // Only wizard 2 is given full power, so leaving the hall has to move the selection from wizard
    // 1 to it. The active count was set to 0 in SetUp, so the 3 is counted on the way out.
    Wizards[2].Refill_level = 1.0f;
    Wizard_crt = &Wizards[1];
    WizardsHall_Exit();
    EXPECT_EQ(Wizards_Active_Count, 3);
    EXPECT_EQ(Wizard_CurrentId(), 2);
}

// Each level-up raises the wizard's power level and its own spell: wizard 3 the Bog Blaster and
// wizard 6 the Revelation.
TEST_F(WizardsTest, LevelUpsRaiseTheWizardAndItsOwnSpell)
{
    // Indexed by wizard number; the spell numbers do not rise with it, for example wizard 3 has 16
    // and wizard 5 has 15.
    const int spells[WIZARDS] = {9, 14, 17, 16, 19, 15, 18};
    void (*const buys[WIZARDS][2])() = {
        {ShopBuy_Wiz0Level1, ShopBuy_Wiz0Level2}, {ShopBuy_Wiz1Level1, ShopBuy_Wiz1Level2},
        {ShopBuy_Wiz2Level1, ShopBuy_Wiz2Level2}, {ShopBuy_Wiz3Level1, ShopBuy_Wiz3Level2},
        {ShopBuy_Wiz4Level1, ShopBuy_Wiz4Level2}, {ShopBuy_Wiz5Level1, ShopBuy_Wiz5Level2},
        {ShopBuy_Wiz6Level1, ShopBuy_Wiz6Level2},
    };
    for (int n = 0; n < WIZARDS; ++n)
        for (int level : {1, 2}) {
            // Both levels start again from nothing, so the second purchase is also tried without
            // the first and must set level 2 outright, not add one.
            Spells_ClearOwned();
            Wizards[n].mSetLevel(0);
            buys[n][level - 1]();
            EXPECT_EQ(Wizards[n].Power_Level, level) << n;
            EXPECT_EQ(Spell_GetLevel(spells[n]), level) << n;
        }
}

TEST_F(WizardsTest, TheDeveloperKeyHandsOutSevenFullWizards)
{
    Wizards_DevAll();
    EXPECT_EQ(Wizards_Count, WIZARDS);
    EXPECT_EQ(Wizards_Active_Count, WIZARDS);
    for (const TWizard& w : Wizards) {
        EXPECT_EQ(w.m_activated, 1);
        EXPECT_EQ(w.m_invisible, 0);
        EXPECT_EQ(w.Refill_level, 1.0f);
    }
    ASSERT_NE(Wizard_Btn, nullptr);
    EXPECT_GE(Wizard_Power, 1.0f);
}

// ---- the match save ------------------------------------------------------------------------------

class WizardsSaveTest : public FlowTest {
protected:
    void SetUp() override
    {
        // This fixture does not derive from WizardsFixture, so it has to make the hall itself;
        // doing so after Load puts the wizards at their start-up values.
        FlowTest::SetUp();
        Load();
        WizardsHall_Init();
    }
};

TEST_F(WizardsSaveTest, SevenDifferentWizardsComeBackFromTheSave)
{
    // Refill and speed differ for every wizard, so records swapped between two wizards would show.
    for (int i = 0; i < WIZARDS; ++i) {
        Wizards[i].Power_Level = i % 3;
        Wizards[i].Refill_level = 0.1f * (i + 1);
        Wizards[i].Refill_Speed = 0.01f * (i + 1);
    }
    Wizard_crt = &Wizards[4];
    const std::string bytes = Match_RecordBytes(3);
    // Everything is wiped after the record is taken, so the values checked below can only come
    // from the record.
    for (TWizard& w : Wizards) w.Power_Level = 0, w.Refill_level = w.Refill_Speed = 0;
    Wizard_crt = nullptr;
    ASSERT_EQ(Match_ApplyRecord(bytes), 1);
    for (int i = 0; i < WIZARDS; ++i) {
        EXPECT_EQ(Wizards[i].Power_Level, i % 3) << i;
        EXPECT_FLOAT_EQ(Wizards[i].Refill_level, 0.1f * (i + 1)) << i;
        EXPECT_FLOAT_EQ(Wizards[i].Refill_Speed, 0.01f * (i + 1)) << i;
    }
    EXPECT_EQ(Wizard_CurrentId(), 4);
    // Wizard 4 was saved with 0.1 x 5 = 0.5.
    EXPECT_FLOAT_EQ(Wizard_Power, 0.5f);                   // the reselected wizard's own power
}

TEST_F(WizardsSaveTest, ValuesOutOfRangeInASaveAreMadeSound)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { Wizard_Save_table saved; int level; float refill, speed; };
    // Levels are limited to 0 to 2 and refills to 0 to 1, while a negative speed becomes 0. A NaN
    // becomes 0 too; it needs care because every ordered comparison with it is false, so a simple
    // range check can let it through.
    const Case cases[] = {
        {{7, 0.5f, 0.01f}, 2, 0.5f, 0.01f},
        {{-4, 3.0f, 0.01f}, 0, 1.0f, 0.01f},
        {{1, nan, nan}, 1, 0.0f, 0.0f},
        {{2, -1.0f, -0.5f}, 2, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Wizard_SaveArray[6] = c.saved;
        Wizards_FromSaveArray();
        EXPECT_EQ(Wizards[6].Power_Level, c.level) << c.saved.Power_Level;
        EXPECT_FLOAT_EQ(Wizards[6].Refill_level, c.refill) << c.saved.Power_Level;
        EXPECT_FLOAT_EQ(Wizards[6].Refill_Speed, c.speed) << c.saved.Power_Level;
    }
}

TEST_F(WizardsSaveTest, EnteringTheHallSavesTheMatch)
{
    LevelCrt = 4;
    level_is_running = 1;
    // Without this check a file left from earlier would make the test pass even if entering the
    // hall saved nothing.
    ASSERT_FALSE(fs::exists(Player("match.mtc")));
    WizardsHall_Enter();
    EXPECT_TRUE(fs::exists(Player("match.mtc")));
    EXPECT_EQ(g_WizardsHall->m_prev_current_wizard_id, Wizard_CurrentId());
}

} // namespace
