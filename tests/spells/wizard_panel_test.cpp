// The wizard button of the level screen: which wizard is available on which board, the automatic
// switch to a ready wizard, cycling, wizard 0's three outcomes, the first-use scenes, the greeting
// of a full power, and the refill bar's span read from the button's picture.
#include "tests/spells/wizards_fixture.h"

#include "board/board.h"
#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "scenes/scenes.h"

#include <string>
#include <vector>

namespace {

class WizardPanel : public WizardsFixture {
protected:
    void SetUp() override
    {
        WizardsFixture::SetUp();
        if (!Snd_PlantSeed) Snd_PlantSeed = PlatAudio_Load(std::string(PLAT_INCBIN_PREFIX) + "./test/specials/tick.wav");
        HAMMER_STATE = 0;
        Hammer_Points = 0;
        Interim_enabled = 0;
        LevelCrt = 12;
        Hog_state[112] = Hog_state[116] = 0;
        Revelation_Glow = 0;
    }
    void TearDown() override
    {
        WizardsFixture::TearDown();
        HAMMER_STATE = 3;
    }
    // The level information file of level 300 hands out these wizards (1..7), the current one
    // given by its number.
    static void HandOut(const std::string& keys)
    {
        static std::vector<std::string> keep;   // the pack keeps pointers to the bytes
        keep.push_back(keys);
        const std::string name = "./levels/gf_level_" + std::to_string(300 + (int)keep.size()) + ".inf";
        PlatPack_Register(name.c_str(), reinterpret_cast<const uint8_t*>(keep.back().data()), keep.back().size());
        LevelCrt = 300 + (int)keep.size();
        Wizards_LevelStart();
        LevelInfo_Load();
        LevelCrt = 12;
    }
    static void Current(int id)
    {
        Wizard_crt = &Wizards[id];
        WizardBtn_Create();
    }
    static void Ready(std::initializer_list<int> ids)
    {
        for (int i : ids) {
            Wizards[i].m_activated = 1;
            Wizards[i].m_invisible = 0;
            Wizards[i].Refill_level = 1.0f;
        }
    }
};

TEST_F(WizardPanel, ALevelFileHandsOutItsWizards)
{
    HandOut("wizard1=1;wizard4=1;wizard5=0;wizard7=2;current_wizard=4;");
    EXPECT_EQ(Wizards_Count, 4);                            // every key read counts
    EXPECT_EQ(Wizards_Active_Count, 3);                     // a status above 0 activates
    EXPECT_EQ(Wizard_CurrentId(), 3);
    ASSERT_NE(Wizard_Btn, nullptr);
    EXPECT_EQ(Wizard_Btn->data1, SPELL_BOG_BLASTER);
    for (int i : {0, 3, 6}) EXPECT_EQ(Wizards[i].m_activated, 1) << i;
    EXPECT_EQ(Wizards[4].m_activated, 0);
    EXPECT_EQ(Wizards[4].m_invisible, 1);
    // the next level without a file has no wizard and no button
    Wizards_LevelStart();
    EXPECT_EQ(Wizard_CurrentId(), -1);
    EXPECT_EQ(Wizard_Btn, nullptr);
    EXPECT_EQ(Wizards_Count, 0);
}

// Which wizard may cast on which board. The game is paused so that the automatic switch stays out.
TEST_F(WizardPanel, AvailabilityFollowsTheWizardAndTheBoard)
{
    struct Case {
        const char* name;
        int wizard;
        const char *pieces, *marks;
        int hammer_state, hammer_points;
        float power;
        bool disabled;
        float alpha;
    };
    const char* plain = "1234\n2341\n3412";
    const Case cases[] = {
        {"wizard 0 with a chain", 0, plain, "....\n.c..\n....", 0, 200, 1, false, 1},
        {"wizard 0 feeds the hammers", 0, plain, nullptr, 0, 10, 1, false, 1},
        {"wizard 0 meter full", 0, plain, nullptr, 0, 200, 1, true, 1},
        {"wizard 0 without hammers", 0, plain, nullptr, 3, 0, 1, true, 1},
        {"wizard 3 with a box", 3, plain, "....\n..b.\n....", 0, 0, 1, false, 1},
        {"wizard 3 nothing, filling", 3, plain, nullptr, 0, 0, 0.5f, true, 1},
        {"wizard 6 nothing, full", 6, plain, nullptr, 0, 0, 1, true, 0.4f},
        {"wizard 4 with an item", 4, "1234\n2I41\n3412", nullptr, 0, 0, 1, false, 1},
        {"wizard 4 no item", 4, plain, nullptr, 0, 0, 1, true, 0.99f},
        {"wizard 1 always", 1, plain, nullptr, 0, 0, 0.2f, false, 1},
        {"wizard 5 always", 5, plain, nullptr, 0, 0, 1, false, 1},
    };
    for (const Case& c : cases) {
        Board_FromText(c.pieces, c.marks);
        if (Table[1][1]->piece_id && Table[1][1]->piece_id->color == PIECE_BDP)
            Table[1][1]->piece_id->bdp_type = ITEM_KIND_MONEY;
        Rooms_Table[0]->state = 1;
        HAMMER_STATE = c.hammer_state;
        Hammer_Points = c.hammer_points;
        Some_Chains_in_That_Room = Chains_Scan_Total = 0;
        Board_FindChains(0, 1);
        Chains_Scan_Total = Some_Chains_in_That_Room;
        Wizards[c.wizard].Refill_level = c.power;
        Current(c.wizard);
        Wizard_Power = c.power;
        Wizard_Btn->alpha = 1;
        Game_paused = 1;
        WizardPanel_Update();
        Game_paused = 0;
        EXPECT_EQ((Wizard_Btn->states & BTN_ST_DISABLED) != 0, c.disabled) << c.name;
        EXPECT_FLOAT_EQ(Wizard_Btn->alpha, c.alpha) << c.name;
        if (c.disabled) {
            EXPECT_EQ(Wizard_Btn->states & BTN_ST_SELECTED, 0) << c.name;
        }
        // the button goes back beside the panel every frame
        EXPECT_EQ(Wizard_Btn->x, Igi_WizPanel_X + 11) << c.name;
    }
}

TEST_F(WizardPanel, SelectReadyTriesTheWizardsInOrderAndSkipsTheUnready)
{
    Board_FromText("1234\n2341\n3412");
    Ready({1, 2, 3, 4, 5});
    Wizards[1].m_invisible = 1;                             // hidden
    Wizards[2].m_activated = 0;                             // not in the level
    Current(6);                                             // 3 has no fog or box, 4 no item
    Wizards[6].Refill_level = 1.0f;
    EXPECT_EQ(Wizard_SelectReady(), 5);
    EXPECT_EQ(Wizard_CurrentId(), 5);
    EXPECT_EQ(Wizard_Btn->data1, SPELL_STOMPER);
    // the current one is skipped; with no other ready wizard nothing changes
    Wizards[6].Refill_level = 0.5f;
    EXPECT_EQ(Wizard_SelectReady(), -1);
    EXPECT_EQ(Wizard_CurrentId(), 5);
    // while a spell runs it refuses
    Wizards[6].Refill_level = 1.0f;
    SpellsRuning = 1;
    EXPECT_EQ(Wizard_SelectReady(), 0);
    EXPECT_EQ(Wizard_CurrentId(), 5);
    SpellsRuning = 0;
}

TEST_F(WizardPanel, TheSwitchCheckWaitsForItsTimer)
{
    Board_FromText("1234\n2341\n3412");
    Ready({2, 5});
    Wizards[2].Refill_level = 0.2f;
    Current(2);
    Wizard_Switch_Timer = 100;
    WizardPanel_Update();
    EXPECT_EQ(Wizard_CurrentId(), 2);                       // 84 ms are left
    Frame_ms = 100;
    WizardPanel_Update();
    EXPECT_EQ(Wizard_CurrentId(), 5);
    EXPECT_EQ(Wizard_Switch_Timer, 3000);
    // a full wizard with its target is kept, and the check repeats every frame
    Wizard_Switch_Timer = 0;
    WizardPanel_Update();
    EXPECT_EQ(Wizard_CurrentId(), 5);
    EXPECT_LE(Wizard_Switch_Timer, 0);
}

TEST_F(WizardPanel, CyclingWrapsSkipsAndStopsAfterTwentySteps)
{
    Board_FromText("1234\n2341\n3412");
    struct Case {
        const char* name;
        std::initializer_list<int> active;
        int from, direction, hammer_points, lands;
    };
    const Case cases[] = {
        {"forward past the hidden", {1, 4, 6}, 1, 1, 0, 4},
        {"wraps 6 to 0", {0, 6}, 6, 1, 0, 0},
        {"wraps 0 back to 6", {0, 6}, 0, -1, 0, 6},
        {"alone: back to itself", {3}, 3, 1, 0, 3},
        {"not to wizard 0 with a full meter", {0, 6}, 6, 1, 200, -1},
    };
    for (const Case& c : cases) {
        Wizards_LevelStart();
        for (TWizard& w : Wizards) w.m_activated = 0;
        Ready(c.active);
        Hammer_Points = c.hammer_points;
        Current(c.from);
        EXPECT_EQ(Wizard_Cycle(nullptr, c.direction), c.lands) << c.name;
        EXPECT_EQ(Wizard_CurrentId(), c.lands < 0 ? c.from : c.lands) << c.name;
        EXPECT_EQ(Wizard_Switch_Timer, 2000) << c.name;
    }
    // with no wizard in the level at all the search gives up after one step and twenty more,
    // three times round: back on the current wizard
    Wizards_LevelStart();
    for (TWizard& w : Wizards) w.m_activated = 0;
    Current(2);
    EXPECT_EQ(Wizard_Next(nullptr), 2);
}

TEST_F(WizardPanel, WizardZeroFeedsTheHammersTalksOrCasts)
{
    Board_FromText("1234\n2341\n3412", "....\n....\n....");
    Ready({0});
    Current(0);
    Wizard_Power = 1.0f;
    Mouse_X = 500;
    Mouse_Y = 400;
    // no chain, hammers, meter not full: (level + 1) x 64 points and the power is spent
    Wizards[0].Power_Level = 1;
    Hammer_Points = 0;
    Wizard0Btn_OnClick(Wizard_Btn);
    EXPECT_EQ(Hammer_Points, 128);
    EXPECT_EQ(Wizards[0].Refill_level, 0.0f);
    EXPECT_EQ(Wizard_Power, 0.0f);
    EXPECT_GE(Gfx_CountLive(), 96);                         // the dust flies to the hammer
    // the meter full: the hammer conversation instead
    Wizards[0].Refill_level = Wizard_Power = 1.0f;
    Hammer_Points = 200;
    Dialog_Seen[27] = 0;
    Wizard0Btn_OnClick(Wizard_Btn);
    EXPECT_EQ(Dialog_Seen[27], 1);
    EXPECT_EQ(Wizards[0].Refill_level, 1.0f);
    Dlg_Close();
    // a chain in the room: the Chain Breaker is taken, paid with mana like the shop's
    Some_Chains_in_That_Room = Chains_Scan_Total = 1;
    Spell_SetLevel(SPELL_WIZ_CHAIN_BREAKER, 0);
    const int index = Spell_GetIndex(SPELL_WIZ_CHAIN_BREAKER);
    Match_Mana = 10;                                        // it costs 30
    Wizard0Btn_OnClick(Wizard_Btn);
    EXPECT_EQ(Spell_Datas[index].mouse_sticked, 0);
    Match_Mana = 150;
    Wizard0Btn_OnClick(Wizard_Btn);
    EXPECT_EQ(Spell_Datas[index].mouse_sticked, 1);
    EXPECT_EQ(Wizard_Btn->states, BTN_ST_SELECTED);
    // a second click while it is held drops it (taking it scanned the room again: the chain is
    // counted once more by the next frame's drawing)
    Some_Chains_in_That_Room = Chains_Scan_Total = 1;
    Wizard0Btn_OnClick(Wizard_Btn);
    EXPECT_EQ(Spell_Datas[index].mouse_sticked, 0);
    EXPECT_EQ(Spellsticked, 0);
}

TEST_F(WizardPanel, AFirstUseSceneStartsOnlyUntilItIsCompleted)
{
    Board_FromText("1234\n2341\n3412");
    Ready({2});
    Current(2);
    Wizard_Power = 1.0f;
    LevelCrt = 33000;
    Scenes_StandinCalls.clear();
    WizardBtn_OnClick(Wizard_Btn);
    EXPECT_EQ(Game_Mode, GAME_MODE_INTRO_SCENE_LOOP);
    EXPECT_EQ(Level_IntroScene, 116);
    EXPECT_EQ(Spellsticked, 0);
    Game_Mode = GAME_MODE_INGAME;
    Level_IntroScene = 0;
    Hog_state[116] = 2;                                     // completed: the button casts
    WizardBtn_OnClick(Wizard_Btn);
    EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
    EXPECT_EQ(Spellsticked, 1);
    Spells_CancelHeld();
    // below the level the scene belongs to, the spell at once
    Hog_state[116] = 0;
    LevelCrt = 32999;
    WizardBtn_OnClick(Wizard_Btn);
    EXPECT_EQ(Level_IntroScene, 0);
    EXPECT_EQ(Spellsticked, 1);
    Spells_CancelHeld();
    // a wizard neither full nor levelled up does nothing
    Wizards[2].Refill_level = 0.5f;
    Wizard_Power = 0.5f;
    WizardBtn_OnClick(Wizard_Btn);
    EXPECT_EQ(Spellsticked, 0);
}

TEST_F(WizardPanel, AFullPowerIsGreetedOnceAndSparklesUnlessRevelationGlows)
{
    Board_FromText("1234\n2341\n3412", "....\n..b.\n....");
    Rooms_Table[0]->state = 1;
    Ready({6});
    Wizards[6].Refill_level = 0.99999f;                     // this frame's refill fills it
    Current(6);
    Wizard_Btn->alpha = 1;
    Fx_RecordReset();
    WizardPanel_Update();
    EXPECT_EQ(Wizards[6].Just_Fullfilled, -1);
    EXPECT_EQ(Fx_CountSound(Snd_PlantSeed), 1);
    EXPECT_EQ(Fx_CountEvent(19), 2);
    EXPECT_EQ(Gfx_CountLive(), 180);                        // the burst; the sparkle waits for the power
    Gfx_ClearAll();
    Fx_RecordReset();
    WizardPanel_Update();
    EXPECT_EQ(Fx_CountSound(Snd_PlantSeed), 0);
    EXPECT_EQ(Gfx_CountLive(), 5);                          // the sparkle of a ready wizard
    Revelation_Glow = 0.5f;
    Gfx_ClearAll();
    WizardPanel_Update();
    EXPECT_EQ(Gfx_CountLive(), 0);
}

// The refill bar spans the opaque pixels of the picture's row; a row with none, a missing picture
// or a bar too narrow to scale draw no bar.
TEST_F(WizardPanel, TheRefillBarSpansTheOpaqueRow)
{
    PlatPixmap pm;
    pm.w = 40;
    pm.h = 3;
    pm.px.assign(pm.w * pm.h, 0);
    for (int x = 10; x <= 29; ++x) pm.Set(x, 1, 0xFF80C0FF);
    pm.Set(5, 2, 0x01000000);                               // barely visible still counts
    PlatImage* img = PlatDraw_ImageFromPixmap(pm, 0);
    ASSERT_NE(img, nullptr);
    struct Case { PlatImage* img; int row, bar_w; float scale, centre; };
    const Case cases[] = {
        {img, 1, 21, 19.0f / 19, 19.5f},
        {img, 1, 40, 19.0f / 38, 19.5f},
        {img, 2, 40, 0, 5},                                 // one pixel: no span
        {img, 0, 40, 0, -1},                                // no opaque pixel
        {img, 1, 2, 0, -1},                                 // a two-pixel bar
        {img, 1, 0, 0, -1},
        {img, 7, 40, 0, -1},                                // beyond the picture
        {nullptr, 1, 40, 0, -1},
    };
    for (const Case& c : cases) {
        float centre = -1;
        EXPECT_FLOAT_EQ(WizardBtn_RowSpan(c.img, c.row, c.bar_w, &centre), c.scale) << c.row << " " << c.bar_w;
        EXPECT_FLOAT_EQ(centre, c.centre) << c.row << " " << c.bar_w;
    }
    PlatDraw_FreeImage(img);

    // drawing a filling button with a bar picture too narrow or missing draws no bar and survives
    Board_FromText("1234\n2341\n3412");
    Ready({5});
    Current(5);
    Wizards[5].Just_Fullfilled = WIZARD_FILL_STEP;
    Wizard_Power = 0.5f;
    PlatImage* const bar = img_wizard_progress_bar;
    for (PlatImage* b : {(PlatImage*)nullptr, PlatDraw_CreateImage(2, 4, 1, 0)}) {
        img_wizard_progress_bar = b;
        Wizard_scale_Refill_bar = 0;
        WizardBtn_Draw(Wizard_Btn);
        EXPECT_EQ(Wizard_scale_Refill_bar, 0.0f);
        if (b) PlatDraw_FreeImage(b);
    }
    img_wizard_progress_bar = bar;
}

} // namespace
