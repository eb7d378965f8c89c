// The level screen's interface: the right column laid out for screens, styles, hammers and
// spells; the chest's frames; the mana bar's clip heights; the tooltip kept on the screen; the
// spell buttons' star ring, click and skipping; the hammer button.
#include "tests/spells/spells_fixture.h"

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "spells/igi_local.h"

#include <string>

namespace {

// Two kinds of test share this fixture. The placing and clipping functions are called with plain
// numbers and compared with tables, while the buttons are driven by calling their frame and click
// handlers directly after setting the globals they depend on, such as the mana, the level and the
// hammer's state. Pictures and buttons are loaded once for the suite, and those globals are put
// back to a known start before each test. After a change of mana the frame handler runs before the
// click, as it is what enables or disables the button.
class Igi : public SpellsFixture {
protected:
    static void SetUpTestSuite()
    {
        Board_TestReset();                  // the embedded files first
        Img_LoadGameImages();
        Igi_Load();
    }
    void SetUp() override
    {
        // The base fixture goes first so that the values below are the ones the test starts with.
        // Level 12 is past level 3, where the shop button appears, and Auto_Hide 0 hides no panel.
        SpellsFixture::SetUp();
        Gfx_ClearAll();
        LevelCrt = 12;
        Auto_Hide = 0;
        HAMMER_STATE = 0;
        Tutorial_crt = -1;
    }
    void TearDown() override
    {
        SpellsFixture::TearDown();
        // Put back here because the hammer test changes it and this fixture's SetUp does not set
        // it.
        Hammer_Status = 0;
    }
    // Spell buttons lie one after another from IGI_BTN_SPELL0, in the order of the spell numbers.
    // A slot may hold null, so callers that need the button assert it.
    static GUIBtn* Button(int spell) { return Igi_Buttons[IGI_BTN_SPELL0 + spell]; }
};

// The column's panels top down for the shipped panel pictures: chest frame 160 x 184, time
// 150 x 150, moves 150 x 120, hammer 170 x 130, spells 170 x 176, gold 170 x 50; the compact
// boxes 176 x 50.
TEST_F(Igi, TheColumnFollowsTheScreenTheStyleTheHammersAndTheSpells)
{
    // The fields up to spell are what goes in; those from compact on are what must come out.
    struct Case {
        const char* name;
        int w, h, style, hammer_state, spell;
        int compact, gems_y, time_y, hammer_y, spells_y, gold_y, time_x;
    };
    // In the first row the hammer panel at 437, its height of 130 and a gap of 13 give the spells
    // at 580; the moves row has a gap of 16, so 417 + 130 + 16 = 563. A panel that is absent takes
    // no room: time_y equals hammer_y when relaxed, and time_x moves from 1528 to 1678 because the
    // width of 150 is gone and only the 2 pixels at the edge remain. The two compact rows differ
    // only in time_x, as their heights do not depend on the screen.
    const Case cases[] = {
        // tall: the top offset less 64, five gaps of 13, the column 120 higher than centred
        {"1680x1050 timed", 1680, 1050, RELAXED_TIMED, 0, 1, 0, 135, 266, 437, 580, 807, 1528},
        // at most 800 high: gem and amulet boxes from the top, the gap less 6
        {"1280x800 timed", 1280, 800, RELAXED_TIMED, 0, 1, 1, 0, 104, 264, 396, 601, 1128},
        {"1024x768 timed", 1024, 768, RELAXED_TIMED, 0, 1, 1, 0, 104, 264, 396, 601, 872},
        // one pixel more: the tall column and its chest frame
        {"1280x801 timed", 1280, 801, RELAXED_TIMED, 0, 1, 0, -51, 80, 251, 394, 621, 1128},
        // the moves panel in the time panel's place; the gaps grow to their 16 at most
        {"1680x1050 moves", 1680, 1050, RELAXED_MOVES, 0, 1, 0, 147, 281, 417, 563, 796, 1528},
        // relaxed: no time panel and one gap fewer
        {"1680x1050 relaxed", 1680, 1050, RELAXED_RELAXED, 0, 1, 0, 215, 349, 349, 495, 728, 1678},
        // no hammer and no spell: two panels and two gaps fewer
        {"1680x1050 bare", 1680, 1050, RELAXED_TIMED, 3, 0, 0, 297, 431, 605, 621, 678, 1528},
    };
    for (const Case& c : cases) {
        const IgiColumn col = Igi_ColumnFor(c.w, c.h, c.style, c.hammer_state, c.spell);
        EXPECT_EQ(col.compact, c.compact) << c.name;
        EXPECT_EQ(col.gems_y, c.gems_y) << c.name;
        EXPECT_EQ(col.time_y, c.time_y) << c.name;
        EXPECT_EQ(col.hammer_y, c.hammer_y) << c.name;
        EXPECT_EQ(col.spells_y, c.spells_y) << c.name;
        EXPECT_EQ(col.gold_y, c.gold_y) << c.name;
        EXPECT_EQ(col.time_x, c.time_x) << c.name;
        // The panel's width of 170 and 2 pixels at the right edge, the same in every case, even
        // where no hammer is shown.
        EXPECT_EQ(col.hammer_x, c.w - 172) << c.name;
        EXPECT_EQ(col.wiz_x, c.w - 2) << c.name << ": the void panel on the right edge";
    }
    const IgiColumn compact = Igi_ColumnFor(1024, 768, RELAXED_TIMED, 0, 1);
    // The gem box is 50 high and starts at 0, so 2 pixels separate it from the amulet box. Unlike
    // the panels, the compact boxes touch the right edge.
    EXPECT_EQ(compact.amulet_y, 52);
    EXPECT_EQ(compact.gems_x, 1024 - 176);
}

TEST_F(Igi, TheChestFillsThenClosesOnceFull)
{
    struct Case {
        const char* name;
        int gems, capacity, frames, close, prev, timer, frame_ms;
        int frame, timer_after;
    };
    // With 6 frames and closing on, frames 0 to 4 show the filling and 5 starts the closing: 2999
    // of 3000 still gives 4. The timer must go past 20, not just reach it: 4 + 16 = 20 keeps frame
    // 5, while 16 + 16 = 32 moves on to 6 and sets the timer back to 0.
    const Case cases[] = {
        {"empty", 0, 3000, 6, 1, 0, 0, 16, 0, 0},
        {"one short of full", 2999, 3000, 6, 1, 0, 0, 16, 4, 0},
        {"full: the closing frame at once", 3000, 3000, 6, 1, 0, 0, 16, 5, 16},
        {"full, 20 ms not passed", 3000, 3000, 8, 1, 5, 4, 16, 5, 20},
        {"full, past 20 ms: one frame on", 3000, 3000, 8, 1, 5, 16, 16, 6, 0},
        {"full on the last frame stays", 3000, 3000, 8, 1, 7, 16, 16, 7, 0},
        {"full without closing frames", 4000, 3000, 6, 0, 0, 0, 16, 4, 0},
        {"a negative count shows frame 0", -50, 3000, 6, 1, 3, 0, 16, 0, 0},
    };
    for (const Case& c : cases) {
        // The function changes the timer it is given, so it gets a copy of the constant table's
        // value, which is then checked as a second result.
        int timer = c.timer;
        EXPECT_EQ(Igi_ChestFrame(c.gems, c.capacity, c.frames, c.close, c.prev, timer, c.frame_ms), c.frame) << c.name;
        EXPECT_EQ(timer, c.timer_after) << c.name;
    }
}

TEST_F(Igi, TheManaBarShowsTheCostOfTheHoveredSpellAndNeverANegativeClip)
{
    struct Case {
        const char* name;
        int mana, capacity, cost;
        int cyan, white;
    };
    // A cost of -1 means no spell is hovered. The figures fit a bar 158 high: 80 of 160 is 79,
    // plus 2 gives 81. With a spell hovered, the white part is what would be left after paying,
    // plus 4: 40 of 160 is 39, giving 43. Both stop at 158, and both are 0 rather than the small
    // extra when there is no mana or the spell costs too much.
    const Case cases[] = {
        {"no mana, no spell hovered: nothing", 0, 160, -1, 0, 0},
        {"half, no spell hovered: plus 2", 80, 160, -1, 0, 81},
        {"hovered affordable: the cost part in cyan", 80, 160, 40, 81, 43},
        {"hovered, exactly affordable", 40, 160, 40, 41, 4},
        {"hovered too dear: no white part", 30, 160, 40, 31, 0},
        {"full and hovered", 159, 160, 0, 158, 158},
    };
    for (const Case& c : cases) {
        const IgiManaClip clip = Igi_ManaClips(c.mana, c.capacity, c.cost);
        EXPECT_EQ(clip.cyan, c.cyan) << c.name;
        EXPECT_EQ(clip.white, c.white) << c.name;
    }
}

TEST_F(Igi, TheTooltipStaysOnTheScreenAtEveryCorner)
{
    struct Case {
        const char* name;
        int mx, my;
        int x, y;
    };
    // The box is 200 x 50 and sits 40 above the pointer, so y is the pointer's less 90. At the top
    // 10 - 90 would be -80 and is held at 0. At the bottom right 767 - 90 = 677 still fits, so
    // only x is pulled back, to 824. The last row reaches both limits, 824 and 718.
    const Case cases[] = {
        {"middle: above the pointer", 500, 400, 500, 400 - 40 - 50},
        {"top left", 0, 0, 0, 0},
        {"top right", 1023, 10, 1024 - 200, 0},
        {"bottom left", 3, 767, 3, 767 - 40 - 50},
        {"bottom right", 1023, 767, 1024 - 200, 767 - 40 - 50},
        {"beyond the screen", 5000, 5000, 1024 - 200, 768 - 50},
    };
    for (const Case& c : cases) {
        const IgiBox b = Igi_TooltipPlace(c.mx, c.my, 200, 50, 1024, 768);
        EXPECT_EQ(b.x, c.x) << c.name;
        EXPECT_EQ(b.y, c.y) << c.name;
    }
}

TEST_F(Igi, ASpellBecomingAffordableGetsOneRingOfStars)
{
    GUIBtn* bomb = Button(SPELL_BOMB);
    ASSERT_NE(bomb, nullptr);
    SpellBtn_OnFrame(bomb);
    EXPECT_TRUE(bomb->states & BTN_ST_HIDDEN) << "not owned: hidden";
    EXPECT_TRUE(bomb->states & BTN_ST_DISABLED);

    Spell_SetLevel(SPELL_BOMB, 0);
    // Owned but too dear: the button now shows, yet stays disabled and starts no stars.
    Match_Mana = 10;                        // the bomb costs 40
    SpellBtn_OnFrame(bomb);
    EXPECT_FALSE(bomb->states & BTN_ST_HIDDEN);
    EXPECT_TRUE(bomb->states & BTN_ST_DISABLED);
    EXPECT_EQ(Gfx_CountLive(), 0);

    Match_Mana = 40;
    SpellBtn_OnFrame(bomb);
    EXPECT_FALSE(bomb->states & BTN_ST_DISABLED);
    // This flag follows whether the spell can be used, and the ring belongs to its change from 0
    // to 1, not to the state itself.
    EXPECT_EQ(Spell_Datas[Spell_GetIndex(SPELL_BOMB)].enabled, 1);
    EXPECT_EQ(Gfx_CountLive(), 121);
    SpellBtn_OnFrame(bomb);
    SpellBtn_OnFrame(bomb);
    EXPECT_EQ(Gfx_CountLive(), 121) << "no second ring while it stays affordable";

    // One short of the cost clears the flag, which is what lets the next rise to 40 start a ring
    // again.
    Match_Mana = 39;
    SpellBtn_OnFrame(bomb);
    EXPECT_EQ(Spell_Datas[Spell_GetIndex(SPELL_BOMB)].enabled, 0);
    Match_Mana = 40;
    SpellBtn_OnFrame(bomb);
    // Twice 121: nothing in this test moves the effects on, so the first ring is still counted.
    EXPECT_EQ(Gfx_CountLive(), 242) << "affordable again: a new ring";
}

TEST_F(Igi, TheChainBreakerWaitsForAChainInTheRoom)
{
    GUIBtn* breaker = Button(SPELL_CHAIN_BREAKER);
    Spell_SetLevel(SPELL_CHAIN_BREAKER, 0);
    // More mana than is needed, so that the chains alone decide. Three in the whole level are not
    // enough while the room's own flag is 0.
    Match_Mana = 150;
    Chains_Scan_Total = 3;
    Some_Chains_in_That_Room = 0;
    SpellBtn_OnFrame(breaker);
    EXPECT_TRUE(breaker->states & BTN_ST_DISABLED) << "chains elsewhere only";
    Some_Chains_in_That_Room = 1;
    SpellBtn_OnFrame(breaker);
    EXPECT_FALSE(breaker->states & BTN_ST_DISABLED);
}

TEST_F(Igi, AClickTakesAnAvailableSpellAndArmsItsTutorialStep)
{
    GUIBtn* bomb = Button(SPELL_BOMB);
    // Clicked before the spell is owned; the click must leave Spellsticked at 0.
    SpellBtn_OnClick(bomb);
    EXPECT_EQ(Spellsticked, 0) << "not owned";
    Spell_SetLevel(SPELL_BOMB, 0);
    Match_Mana = 10;
    SpellBtn_OnFrame(bomb);
    SpellBtn_OnClick(bomb);
    EXPECT_EQ(Spellsticked, 0) << "too dear";
    // Reset to an empty step, so that the condition and the timer found below can only have been
    // set by the successful click.
    Tut_Steps[27] = tut_coordinate{};
    Match_Mana = 60;
    // Without this frame the button would still be disabled from the time when the mana was 10.
    SpellBtn_OnFrame(bomb);
    SpellBtn_OnClick(bomb);
    EXPECT_EQ(Spellsticked, 1);
    EXPECT_EQ(Spells_DumpList(1), "5.0");
    EXPECT_EQ(Tut_Steps[27].condition, 1);
    EXPECT_EQ(Tut_Steps[27].timer, 5000);
}

TEST_F(Igi, TheShopWaitsForLevelThreeAndAHiddenPanelHidesTheMenu)
{
    Spells_ClearOwned();
    // Each button's frame handler runs once so that its hidden state follows the spells just
    // cleared. Slots without a button or a handler are skipped.
    for (int slot = 0; slot < IGI_BUTTONS; ++slot)
        if (Igi_Buttons[slot] && Igi_Buttons[slot]->On_Frame) Igi_Buttons[slot]->On_Frame(Igi_Buttons[slot]);
    struct Case {
        int level, auto_hide;
        const char* list;
    };
    // Below level 3 button 3 is missing. Auto_Hide 1 takes away 0 and 2 but leaves 1 and 3, while
    // the value 3 removes none of these four.
    const Case cases[] = {
        {2, 0, "0,1,2"},
        {3, 0, "0,1,2,3"},
        {12, 1, "1,3"},
        {12, 3, "0,1,2,3"},
    };
    for (const Case& c : cases) {
        LevelCrt = c.level;
        Auto_Hide = c.auto_hide;
        EXPECT_EQ(Igi_HudButtonList(), c.list) << "level " << c.level << ", panel " << c.auto_hide;
    }
    Spell_SetLevel(SPELL_FIREBALL, 0);
    SpellBtn_OnFrame(Button(SPELL_FIREBALL));
    // The last row left this at 3. The level stays 12, so the list starts with the same four
    // buttons and gains only the fireball's.
    Auto_Hide = 0;
    EXPECT_EQ(Igi_HudButtonList(), "0,1,2,3,13") << "an owned spell's button shows";
}

TEST_F(Igi, TheHammerButtonTakesTheHammerAndPutsItBack)
{
    // The status is 0 with no hammer to take, 1 with one ready and 2 while it is held; a click
    // swaps 1 and 2.
    Hammer_Status = 1;
    Hammer_IconFrame = 7;
    Tutorial_crt = 8;
    Igi_OnHammer(nullptr);
    EXPECT_EQ(Hammer_Status, 2);
    EXPECT_EQ(Hammer_PreviewFrame, 7) << "the preview starts on the icon's frame";
    EXPECT_EQ(Tutorial_crt, -1) << "the hammer's tutorial box closed";
    Igi_OnHammer(nullptr);
    EXPECT_EQ(Hammer_Status, 1);
    Hammer_Status = 0;
    Igi_OnHammer(nullptr);
    EXPECT_EQ(Hammer_Status, 0) << "no hammer available";
    // The status says a hammer is ready, so the refusal comes from the level's own setting. The
    // column table uses the same value 3 for its row without a hammer panel.
    HAMMER_STATE = 3;
    Hammer_Status = 1;
    Igi_OnHammer(nullptr);
    EXPECT_EQ(Hammer_Status, 1) << "a level without hammers";
}

// The hammer button lies on the first hammer, centred on the hammer panel, and is 66 x 66.
TEST_F(Igi, TheHammerButtonSitsOnTheHammerPanel)
{
    // The hammers are placed first, because the button takes its position from the first of them.
    Igi_Layout();
    Igi_LayoutButtons();
    const GUIBtn* b = Igi_Buttons[IGI_BTN_HAMMER];
    ASSERT_NE(b, nullptr);
    // 85 and 65 are half of the panel's 170 x 130, so the hammer's x and y are its middle.
    EXPECT_EQ(Hammers[0]->x, Igi_Hammer_X + 85);
    EXPECT_EQ(Hammers[0]->y, Igi_Hammer_Y + 65);
    EXPECT_EQ((int)b->hit_x_right - (int)b->hit_x_left, 66);
    // The button's x is its left edge, so half the hammer picture's width is taken from the
    // middle.
    EXPECT_EQ((int)b->x, (int)(Hammers[0]->x - Hammers[0]->img_dx * 0.5));
    EXPECT_TRUE(b->flags & BTN_FL_SILENT);
}

} // namespace
