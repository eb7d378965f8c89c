// The spell table: its numbers, the owned levels, the life of a cast with its two counters, the
// mana rule, the resets, and the two shared board actions.
#include "tests/spells/spells_fixture.h"

#include "core/gui.h"
#include "platform/plat_input.h"

namespace {

class SpellTable : public SpellsFixture {};

TEST_F(SpellTable, RegisteredNumbers)
{
    // spell, mana by level, data1 by level, data2 by level, data3 by level
    struct Row { int spell; int mana[3], d1[3], d2[3], d3[3]; };
    const Row rows[] = {
        {1, {50, 70, 100}, {5, 8, 12}, {0, 0, 0}, {0, 0, 0}},
        {2, {40, 80, 100}, {6, 8, 12}, {0, 1, 0}, {0, 0, 0}},
        {3, {30, 50, 75}, {3, 5, 7}, {0, 0, 0}, {0, 0, 0}},
        {4, {40, 70, 100}, {2, 3, 4}, {0, 0, 0}, {0, 0, 0}},
        {5, {40, 90, 140}, {3, 4, 5}, {0, 0, 0}, {0, 0, 0}},
        {6, {60, 90, 120}, {3, 5, 7}, {0, 0, 0}, {0, 0, 0}},
        {9, {30, 50, 75}, {3, 5, 7}, {0, 0, 0}, {0, 0, 0}},
        {14, {0, 0, 0}, {5, 7, 10}, {40, 15, 12}, {200, 150, 100}},
        {15, {0, 0, 0}, {1, 1, 1}, {3, 5, 7}, {0, 0, 0}},
        {16, {0, 0, 0}, {5, 7, 9}, {0, 0, 0}, {0, 0, 0}},
        {17, {0, 0, 0}, {7, 9, 11}, {0, 0, 0}, {0, 0, 0}},
        {18, {0, 0, 0}, {8000, 10000, 12000}, {3, 4, 5}, {0, 0, 0}},
        {19, {0, 0, 0}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Row& r : rows)
        for (int lv = 0; lv < 3; ++lv) {
            const SpellType* t = Spell_Types[r.spell * 3 + lv];
            ASSERT_NE(t, nullptr) << r.spell << "/" << lv;
            EXPECT_EQ(t->spell, r.spell);
            EXPECT_EQ(t->level, lv);
            EXPECT_EQ(t->level_max, 3);
            EXPECT_EQ(t->mana, r.mana[lv]) << r.spell << "/" << lv;
            EXPECT_EQ(t->data1, r.d1[lv]) << r.spell << "/" << lv;
            EXPECT_EQ(t->data2, r.d2[lv]) << r.spell << "/" << lv;
            EXPECT_EQ(t->data3, r.d3[lv]) << r.spell << "/" << lv;
            EXPECT_NE(t->OnInterfClick, Spell_NoHook) << r.spell;
        }
    for (int spell : {0, 7, 8, 10, 11, 12, 13})
        for (int lv = 0; lv < 3; ++lv) EXPECT_EQ(Spell_Types[spell * 3 + lv], nullptr) << spell;
    // which spells hold, which act every frame
    EXPECT_EQ(Spell_Types[5 * 3]->Action, Spell_NoHook);
    EXPECT_EQ(Spell_Types[3 * 3]->Action, Spell_NoHook);
    EXPECT_NE(Spell_Types[6 * 3]->Action, Spell_NoHook);
    EXPECT_EQ(Spell_Types[2 * 3]->OnMouseSticked, Spell_NoHook);
    EXPECT_NE(Spell_Types[1 * 3]->OnMouseSticked, Spell_NoHook);
}

TEST_F(SpellTable, OwnedLevelsRefuseWhatTheTableCannotHold)
{
    EXPECT_EQ(Spell_GetIndex(5), -1);                      // a new game owns nothing
    EXPECT_EQ(Spell_SetLevel(5, 2), 0);
    EXPECT_EQ(Spell_GetIndex(5), 17);
    struct Case { int spell, level, result; };
    const Case cases[] = {{5, 3, -1}, {5, -2, -1}, {20, 0, -1}, {-1, 0, -1}, {5, -1, 0}};
    for (const Case& c : cases) {
        Spells_AnyOwned = 0;
        EXPECT_EQ(Spell_SetLevel(c.spell, c.level), c.result) << c.spell << "," << c.level;
        EXPECT_EQ(Spells_AnyOwned, c.result == 0 ? 1 : 0);
    }
    EXPECT_EQ(Spell_GetIndex(5), -1);                      // -1 removed it
    // an owned level a save brought in out of range never addresses another entry
    Spell_Datas[6 * 3].level_crt = 7;
    EXPECT_EQ(Spell_GetLevel(6), -1);
    EXPECT_EQ(Spell_GetIndex(6), -1);
    Spells_ResetAfterLoad();
    EXPECT_EQ(Spell_Datas[6 * 3].level_crt, -1);
    // owned but never registered: no entry whose hooks could be called
    Spell_SetLevel(7, 0);
    EXPECT_EQ(Spell_GetIndex(7), -1);
    EXPECT_EQ(Spell_SetData1(20, 1), -1);
    EXPECT_EQ(Spell_SetData1(0, 1), -1);
    const int keep = Spell_Types[5 * 3]->data1;
    EXPECT_EQ(Spell_SetData1(5, 9), 0);
    EXPECT_EQ(Spell_Types[5 * 3]->data1, 9);
    Spell_SetData1(5, keep);
}

TEST_F(SpellTable, CountersThroughTakeCancelAndEnd)
{
    Board_FromText("12341\n23412\n34123");
    const int bomb = Take(SPELL_BOMB);
    EXPECT_EQ(Spellsticked, 1);
    EXPECT_EQ(Spell_Datas[bomb].mouse_sticked, 1);
    EXPECT_EQ(Fx_CountSound(Snd_PieceSwap), 1);
    // a second press, on any spell's button, drops the held one and takes nothing
    const int fire = Take(SPELL_FIREBALL);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(Spell_Datas[bomb].mouse_sticked, 0);
    EXPECT_EQ(Spell_Datas[fire].mouse_sticked, 0);
    // a short right click drops it and is consumed
    Take(SPELL_BOMB);
    Mouse_R_ShortClick = 1;
    Spells_UpdateSticked();
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(Mouse_R_ShortClick, 0);
    // Esc held drops it
    Take(SPELL_BOMB);
    PlatInput_OnKey(VK_ESCAPE, true);
    Spells_UpdateSticked();
    PlatInput_OnKey(VK_ESCAPE, false);
    EXPECT_EQ(Spellsticked, 0);
    // a swinging sword is held and running: the cancel takes both counts down
    const int sword = Take(SPELL_MAGIC_SWORD);
    ClickAt(2, 1);
    EXPECT_EQ(SpellsRuning, 1);
    EXPECT_EQ(Spellsticked, 1);
    Mouse_R_ShortClick = 1;
    Spells_UpdateSticked();
    EXPECT_EQ(SpellsRuning, 0);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(Spell_Datas[sword].runing, 0);
    // a held entry is dropped even when the interface has disabled it meanwhile
    Take(SPELL_BOMB);
    Spell_Datas[bomb].enabled = 0;
    Spells_CancelHeld();
    EXPECT_EQ(Spell_Datas[bomb].mouse_sticked, 0);
    EXPECT_EQ(Spellsticked, 0);
    // counters never go below 0
    Spell_Datas[bomb].mouse_sticked = 1;
    Spell_Datas[bomb].runing = 1;
    Spell_Cancel(bomb);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(SpellsRuning, 0);
}

TEST_F(SpellTable, HeldSpellHoldsTheHint)
{
    Board_FromText("12341\n23412\n34123");
    Level_WinCounter = 2;
    Take(SPELL_BOMB);
    Hint_Timer = 5;
    PointAt(1, 1);
    Spells_UpdateSticked();
    EXPECT_EQ(Hint_Timer, 6000);
}

TEST_F(SpellTable, ManaRuleOfShopAndWizardSpells)
{
    Wizard_Select(3);
    // the spell, the mana taken, whether the wizard's power is emptied
    struct Case { int spell; int cost; bool empties; };
    const Case cases[] = {{9, 30, false}, {5, 40, false}, {14, 0, true}, {16, 0, true}, {19, 0, true}};
    for (const Case& c : cases) {
        Match_Mana = 150;
        Wizard_Power = 1;
        Wizards[3].Refill_level = 1.0f;
        Spell_PayCast(c.spell * 3);
        EXPECT_EQ(Match_Mana, 150 - c.cost) << c.spell;
        EXPECT_EQ(Wizards[3].Refill_level, c.empties ? 0.0f : 1.0f) << c.spell;
        EXPECT_EQ(Wizard_Power, c.empties ? 0 : 1) << c.spell;
    }
    // without a current wizard nothing happens to any wizard, and the button is left alone
    Wizard_Select(-1);
    Wizards[3].Refill_level = 1.0f;
    Wizard_Power = 1;
    EXPECT_EQ(Wizard_ResetPower(), 0);
    EXPECT_EQ(Wizard_Power, 1);
    EXPECT_EQ(WizardBtn_ToggleHeld(), 0);
}

TEST_F(SpellTable, WizardButtonToggle)
{
    GUIBtn btn;
    btn.states = BTN_ST_HOVERED;
    btn.fade_transition_speed = 0.005f;
    Wizard_Btn = &btn;
    WizardBtn_ToggleHeld();
    EXPECT_EQ(btn.fade_transition_prev_states, BTN_ST_HOVERED);
    EXPECT_EQ(btn.fade_transition_prev_alpha, 1.0f);
    EXPECT_EQ(btn.states, BTN_ST_HOVERED | BTN_ST_SELECTED | BTN_ST_RELEASED);
    WizardBtn_ToggleHeld();
    EXPECT_EQ(btn.states, BTN_ST_HOVERED | BTN_ST_RELEASED);
    Wizard_Btn = nullptr;
}

TEST_F(SpellTable, ResetsClearEveryEntry)
{
    for (int i = 0; i < SPELL_SLOTS; ++i) {
        Spell_Datas[i].runing = Spell_Datas[i].mouse_sticked = Spell_Datas[i].enabled = 1;
    }
    SpellsRuning = 5;
    Spellsticked = 4;
    SpellsAllowGame = 0;
    Revelation_Glow = 0.5f;
    Spell_TimeStop_On = 1;
    Spells_ResetAll();
    for (int i = 0; i < SPELL_SLOTS; ++i) {
        EXPECT_EQ(Spell_Datas[i].runing + Spell_Datas[i].mouse_sticked + Spell_Datas[i].enabled, 0) << i;
    }
    EXPECT_EQ(SpellsRuning + Spellsticked + Spell_TimeStop_On, 0);
    EXPECT_EQ(SpellsAllowGame, 1);
    EXPECT_EQ(Revelation_Glow, 0.0f);
    // a loaded match the same, and the owned levels kept
    Spell_SetLevel(5, 1);
    Spell_Datas[40].mouse_sticked = 1;
    Spellsticked = 3;
    Spells_ResetAfterLoad();
    EXPECT_EQ(Spell_Datas[40].mouse_sticked, 0);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(Spell_GetLevel(5), 1);
}

TEST_F(SpellTable, ARunningEntryWithoutActionStopsAndCountsNoLonger)
{
    Spell_Datas[5 * 3].runing = 1;                          // the Bomb has no action
    SpellsRuning = 1;
    EXPECT_EQ(Spells_UpdateActions(), 0);
    EXPECT_EQ(Spell_Datas[5 * 3].runing, 0);
    EXPECT_EQ(SpellsRuning, 0);
    SpellsRuning = 2;                                       // a count no entry carries
    Spells_UpdateActions();
    EXPECT_EQ(SpellsRuning, 0);
}

TEST_F(SpellTable, HitCellCases)
{
    // one cell at (1, 1); the result, what is left there ("piece" kept, triggered, box level, frost,
    // tile level)
    struct Case { const char* pieces; const char* marks; int result; bool piece_kept; int box, frozen, tile; };
    const Case cases[] = {
        {"111\n1#1\n111", nullptr, -1, false, 0, 0, 0},        // void stops a front
        {"111\n111\n111", "...\n.P.\n...", -1, true, 0, 0, 0}, // a portal too
        {"111\n1.1\n111", nullptr, 1, false, 0, 0, 0},         // empty: passes
        {"111\n1.1\n111", "...\n.b.\n...", 0, false, 1, 0, 0}, // an empty box stops the pass, unhit
        {"111\n1X1\n111", nullptr, 1, true, 0, 0, 0},          // a stomper box is passed over
        {"111\n121\n111", "...\n.b.\n...", 1, true, 0, 0, 0},  // the box takes the hit, not the piece
        {"111\n121\n111", "...\n.f.\n...", 1, true, 0, 0, 0},  // the frost takes it
        {"111\n1I1\n111", nullptr, 1, true, 0, 0, 0},          // an item stays whole
        {"111\n121\n111", "...\n.j.\n...", 1, false, 0, 0, 0}, // destroyed: its own break and two more
    };
    for (const Case& c : cases) {
        Board_FromText(c.pieces, c.marks);
        const PieceRef before = Table[1][1]->piece_id;
        EXPECT_EQ(Spell_HitCell(1, 1), c.result) << c.pieces << " " << (c.marks ? c.marks : "");
        const Table_cell* cell = Table[1][1];
        const bool kept = cell->piece_id && !cell->piece_id->triggered;
        EXPECT_EQ(kept, c.piece_kept) << c.pieces;
        EXPECT_EQ(cell->proxy, c.box) << c.pieces;
        if (before) {
            EXPECT_EQ(before->frozen, c.frozen) << c.pieces;
        }
        EXPECT_EQ(cell->background, c.tile) << c.pieces;
    }
    // a falling piece is passed over
    Board_FromText("111\n121\n111");
    Table[1][1]->piece_id->falling = 1;
    EXPECT_EQ(Spell_HitCell(1, 1), 1);
    EXPECT_FALSE(Table[1][1]->piece_id->triggered);
    // the same spell hits a frozen piece once per cell
    Board_FromText("111\n121\n111", "...\n.f.\n...");
    Table[1][1]->piece_id->frozen = 3;
    Spell_HitCell(1, 1);
    Spell_HitCell(1, 1);
    EXPECT_EQ(Table[1][1]->piece_id->frozen, 2);
}

TEST_F(SpellTable, ExplodeAreaCases)
{
    // one cell at (1, 1) inside a 3 x 3 blast; what is left there
    struct Case { const char* pieces; const char* marks; int repeat; int tile_before; char left; int tile, box, fog, frozen; };
    const Case cases[] = {
        {"111\n121\n111", nullptr, 1, 5, '.', 1, 0, 0, 0},          // one break plus three
        {"111\n121\n111", nullptr, 0, 5, '.', 4, 0, 0, 0},          // the spell's blast: one break
        {"111\n121\n111", "...\n.d.\n...", 0, 0, '.', 0, 0, 0, 0},  // chains do not protect
        {"111\n121\n111", "...\n.f.\n...", 0, 0, '2', 0, 0, 0, 0},  // the frost takes it
        {"111\n1I1\n111", nullptr, 1, 0, 'I', 0, 0, 0, 0},          // an item stays
        {"111\n1.1\n111", "...\n.b.\n...", 0, 0, '.', 0, 0, 0, 0},  // an empty box is hit
        {"111\n121\n111", "...\n.F.\n...", 0, 0, '.', 0, 0, 0, 0},  // the fog goes
    };
    for (const Case& c : cases) {
        Board_FromText(c.pieces, c.marks);
        if (c.tile_before) Table[1][1]->background = c.tile_before;
        Bomb_ExplodeArea(0, 0, 3, 3, c.repeat);
        const Table_cell* cell = Table[1][1];
        EXPECT_EQ(Board_ToText()[5], c.left) << c.pieces << " " << (c.marks ? c.marks : "");
        EXPECT_EQ(cell->background, c.tile) << c.pieces;
        EXPECT_EQ(cell->proxy, c.box) << c.marks;
        EXPECT_EQ(cell->fow, c.fog) << c.marks;
        if (cell->piece_id) {
            EXPECT_EQ(cell->piece_id->frozen, c.frozen);
        }
    }
    // the flashes, and one chain-break sound for the whole blast
    Board_FromText("111\n121\n111", "cc.\n.d.\n...");
    Fx_RecordReset();
    Bomb_ExplodeArea(0, 0, 3, 3, 0);
    EXPECT_EQ(Fx_CountEvent(2), 1);
    EXPECT_EQ(Fx_CountEffect("Gfx_ChainLinks"), 2);
    EXPECT_EQ(Fx_CountEffect("Gfx_ChainLinksSmall"), 1);
    EXPECT_EQ(Fx_CountEffect("Gfx_Spark6"), 9);
    // a coin is collected, not destroyed
    Board_FromText("111\n1C1\n111");
    const int gold = Match_money;
    Bomb_ExplodeArea(1, 1, 1, 1, 0);
    EXPECT_GT(Match_money, gold);
}

// ---- the target scans --------------------------------------------------------------------------
TEST_F(SpellTable, ChainScanCountsAndNearest)
{
    Board_FromText("1111\n1111\n1111", "cc..\nc...\n.c..");
    Chains_Scan_Total = 0;
    EXPECT_EQ(Board_FindChains(0, 1), 1);
    EXPECT_EQ(Chains_Scan_Total, 4);
    EXPECT_EQ(Some_Chains_in_That_Room, 4);
    Chains_Scan_Total = 0;
    EXPECT_EQ(Board_FindChains(0, 0), 1);                  // every 0: a column's first hit only
    EXPECT_EQ(Chains_Scan_Total, 2);
    EXPECT_EQ(Some_Chains_in_That_Room, 2);
    // the nearest to the zone's centre, in board pixels of the cell centre; the view moves it
    GameZone_X = GameZone_Y = 0;
    gamezone_dx = 256;
    gamezone_dy = 192;                                      // centre (128, 96): cell (1, 1)
    Board_FindChains(1, 1);
    EXPECT_EQ(Chain_Nearest_X, 96);
    EXPECT_EQ(Chain_Nearest_Y, 32);
    Screen_Y = 64;                                          // the view moved a row down
    Board_FindChains(1, 1);
    EXPECT_EQ(Chain_Nearest_X, 96);
    EXPECT_EQ(Chain_Nearest_Y, 160);
    Board_FromText("1111", nullptr);
    EXPECT_EQ(Board_FindChains(1, 1), 0);
    EXPECT_EQ(Chain_Nearest_X, CHAIN_NEAREST_NONE);
}

TEST_F(SpellTable, FogAndBoxScan)
{
    Board_FromText("1111\n1111", "FF.b\n..F.");
    Table[0][0]->Fow_weight = 12.0f;
    Table[1][0]->Fow_weight = 9.9f;                          // too thin to be a target
    Table[2][1]->Fow_weight = 10.0f;
    Some_ProxyFog_in_That_Level = ProxyFog_Count_Active = 0;
    Rooms_Table[0]->state = 1;
    EXPECT_EQ(Board_FindFogOrProxy(0, 1), 1);
    EXPECT_EQ(Some_ProxyFog_in_That_Level, 3);
    EXPECT_EQ(ProxyFog_Count_Active, 3);
    Rooms_Table[0]->state = 0;                              // not the active room: counted, not active
    EXPECT_EQ(Board_FindFogOrProxy(0, 1), 1);
    EXPECT_EQ(Some_ProxyFog_in_That_Level, 6);
    EXPECT_EQ(ProxyFog_Count_Active, 3);
    level_is_running = 0;                                   // no level: nothing is looked at
    EXPECT_EQ(Board_FindFogOrProxy(0, 1), 0);
    EXPECT_EQ(Some_ProxyFog_in_That_Level, 6);
    level_is_running = 1;
    // the level-start refresh counts the whole board's chains, first hits only
    Board_FromText("1111\n1111", "cc..\nc...");
    Chains_Scan_Total = 9;
    Spells_ScanTargets();
    EXPECT_EQ(Chains_Scan_Total, 2);
}

TEST_F(SpellTable, DumpLists)
{
    Board_FromText("12341\n23412\n34123");
    Spell_SetLevel(5, 2);
    Spell_SetLevel(1, 0);
    Take(SPELL_BOMB, 2);
    EXPECT_EQ(Spells_DumpList(0), "1.0,5.2");
    EXPECT_EQ(Spells_DumpList(1), "5.2");
    EXPECT_EQ(Spells_DumpList(2), "");
}

} // namespace
