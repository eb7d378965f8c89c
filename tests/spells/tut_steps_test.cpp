// The tutorial's steps: for each step the dispatcher runs, a small board or HUD situation at its
// chapter gives the box it shows, where the arrow points, the pause, the closing rule and what it
// arms next; and the situations in which a step waits. Then the searches nothing dispatches.
#include "tests/spells/tut_fixture.h"

#include "platform/plat_draw.h"
#include "scenes/scenes.h"
#include "spells/igi_local.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// 5 columns x 8 rows of gems; cell (x, y) has its centre at (64x + 32, 64y + 32).
const char* const BOARD = "12345\n23451\n34512\n45123\n51234\n12345\n23451\n34512";

// These helpers work out the expected arrow from the live HUD, so the tables follow the layout and
// the image sizes. The arrow is 120 wide and its x is its left edge, hence the 60 taken from the
// target's x.
Point HudHammer() { return {Hammers[0]->x - 60, Hammers[0]->y}; }
// The target is the middle of the time panel, half its image's width and height from the panel's
// corner.
Point HudTime()
{
    return {Igi_TimePanel_X + PlatDraw_ImageWidth(Igi_Img.time_bg) / 2 - 60,
            Igi_TimePanel_Y + PlatDraw_ImageHeight(Igi_Img.time_bg) / 2};
}
// The moves panel stands at the time panel's corner but has its own image, so its middle is worked
// out from that image's size.
Point HudMoves()
{
    return {Igi_TimePanel_X + PlatDraw_ImageWidth(Igi_Img.moves_bg) / 2 - 60,
            Igi_TimePanel_Y + PlatDraw_ImageHeight(Igi_Img.moves_bg) / 2};
}
// The target is the button's left edge at half its height. The sum is cast to int at the end
// because the button's position need not be whole.
Point HudOptions()
{
    const GUIBtn* b = Igi_Buttons[IGI_BTN_OPTIONS];
    return {(int)b->x - 60, (int)(b->y + PlatDraw_ImageHeight(b->img_default) / 2)};
}
// This one aims 16 pixels below the button's top, not at half its height.
Point HudShop()
{
    const GUIBtn* b = Igi_Buttons[IGI_BTN_SHOP];
    return {(int)b->x - 60, (int)b->y + 16};
}
Point HudBomb()
{
    const GUIBtn* b = Igi_Buttons[IGI_BTN_SPELL0 + SPELL_BOMB];
    return {(int)b->x - 60, (int)(b->y + PlatDraw_ImageHeight(b->img_default) / 2)};
}
// Step 27 aims at the same button as HudBomb but 10 pixels farther left and at its bottom edge, so
// the two steps cannot share a helper.
Point HudBombShort()
{
    const GUIBtn* b = Igi_Buttons[IGI_BTN_SPELL0 + SPELL_BOMB];
    return {(int)b->x - 10 - 60, (int)b->y + PlatDraw_ImageHeight(b->img_default)};
}
// The 700 is the x that the rows for steps 56 and 57 put into their step's record; only the height
// comes from the image.
Point HudLives() { return {700 - 60, (int)(0.95 * PlatDraw_ImageHeight(Igi_Img.lives_bg))}; }
// The middle of the 398 x 273 button that the row for step 43 places at (300, 200): x 300 + 199 -
// 60 = 439 and y 200 + 136 = 336.
Point SceneButton8() { return {300 + 398 / 2 - 60, 200 + 273 / 2}; }

// Gives the bomb at level 0 and sets the mana that decides between two steps: 150 leads to step
// 22, which finds it affordable, and 0 to step 27, which finds it too dear. The button's state is
// cleared so that an earlier row's state does not count.
void Bomb(int mana)
{
    Spell_SetLevel(SPELL_BOMB, 0);
    Match_Mana = mana;
    Igi_Buttons[IGI_BTN_SPELL0 + SPELL_BOMB]->states = 0;
}

// Adds to the base's cleaning the match, scroll, touch and room values that the steps' conditions
// read, at settings meant to trigger nothing by themselves. A case then changes only what its step
// needs.
class TutSteps : public TutFixture {
protected:
    void SetUp() override
    {
        TutFixture::SetUp();
        Clean();
    }
    void TearDown() override
    {
        Clean();
        TutFixture::TearDown();
    }
    // Runs around each test and before each table row. Any new global that a case sets belongs
    // here too, or it will leak into the rows after it.
    static void Clean()
    {
        CleanTutorial();
        // Replaces the whole record, the recorded x and y included. Several steps take their
        // target from there, so a point left by one row could be used by another.
        for (tut_coordinate& s : Tut_Steps) s = tut_coordinate{};
        Touch_Flags = Previous_Touch_Flags = Touch_screen_ready = 0;
        Autoscroll_X = Autoscroll_Y = Autoscroll_VX = Autoscroll_VY = 0;
        // The meter's value and the value shown on screen are separate, and step 8 needs both to
        // have arrived, so both go back to 0.
        Hammer_PointsShown = 0;
        HAMMER_STATE = 0;
        Player_Matches = 0;
        Match_LastPlayerSize = 0;
        Match_Count = 0;
        LevelWinPhase = 0;
        Match_money = 0;
        Match_ColorResSum = 0;
        // Far above the 100 moves and the 80 moves used for steps 55 and 56.
        Match_MovesLeft = 500;
        // Step 57 looks for the alarm time and a quarter, here 12.5 seconds; 300 seconds keeps it
        // quiet unless a row lowers the time.
        Match_Time_Left = 300 * MICROS;
        Alarm_TriggerTime = 10 * MICROS;
        Auto_Hide = 0;
        Min_X_Vis = Min_Y_Vis = Max_X_Vis = Max_Y_Vis = 0;
        Scroll_Active = 0;
        Spells_ClearOwned();
        // Empties the slot only. The button itself is a static of its row and stays alive.
        hog_btns[8] = nullptr;
        for (int& r : Rooms_Completed) r = 0;
        Inv_Record.clear();
    }
};

// A row is a single frame: the board with its marks is built, the step armed with no delay, setup
// run, and Tut_Update called once. Because setup comes last it may replace the whole board or
// change the step's condition.
struct Case {
    const char* name;
    int step, level, style;
    const char* marks;                      // over BOARD; nullptr none
    void (*setup)();
    int shown;                              // Tutorial_crt after the frame; -1 it waits
    const char* box;                        // the dialog on the stack
    int arrow_on;                           // 0 none, 1 screen, 2 board
    Point arrow;                            // the arrow's point, when `hud` is nullptr
    Point (*hud)();                         // the arrow's point read off the HUD
    int flip, pause, closing;
    const char* arms;                       // other steps armed after it, "step/timer"
};

// Many rows come in pairs that differ in one value, such as 30 matches against 29, so the waiting
// row fixes the limit that the showing row has reached.
TEST_F(TutSteps, EachDispatchedStepShowsItsBoxAtItsTarget)
{
    const char* none = nullptr;
    // A cell's centre is 64 times its index plus 32, so snow at (2, 2) gives 160 and an arrow at
    // 100. Chains, boxes, ice and fog are aimed at by the cell's left edge instead: a box at (2,
    // 1) gives 128 - 60 = 68. A step armed during the frame and tried later in it has lost 16 ms,
    // so 2000 reads 1984 and 0 reads -16; one not tried keeps its full delay, as in 13/2000.
    const Case cases[] = {
        {"0: the hint move, small box, closed by a match", 0, 1, RELAXED_TIMED, none, [] {}, 0, "Dlg_TutSmall", 2,
         {-1, -1}, nullptr, 0, 0, TUT_CLOSE_MATCH, "1/2000"},
        {"0 in the moves style: the moves step at once", 0, 1, RELAXED_MOVES, none, [] {}, 0, "Dlg_TutSmall", 2,
         {-1, -1}, nullptr, 0, 0, TUT_CLOSE_MATCH, "1/2000 54/0"},
        {"1: three matches, the snow tile well inside", 1, 1, RELAXED_TIMED, ".....\n.....\n..s..", [] { Player_Matches = 3; },
         1, "Dlg_TutBig", 2, {100, 160}, nullptr, 0, 1, 0, "2/-16"},   // 2 tried in the same frame
        {"1: no snow well inside, the box centred", 1, 1, RELAXED_TIMED, "s....", [] { Player_Matches = 3; }, 1,
         "Dlg_TutBig", 2, {253, 237}, nullptr, 0, 1, 0, "2/-16"},
        {"1: two matches only", 1, 1, RELAXED_TIMED, none, [] { Player_Matches = 2; }, -1, "", 0, {}, nullptr, 0, 0, 0, ""},
        {"2: thirty matches and snow", 2, 1, RELAXED_TIMED, ".....\n.....\n..s..", [] { Player_Matches = 30; }, 2,
         "Dlg_TutBig", 2, {100, 160}, nullptr, 0, 1, 0, ""},
        {"2: twenty-nine matches", 2, 1, RELAXED_TIMED, ".....\n.....\n..s..", [] { Player_Matches = 29; }, -1, "", 0, {},
         nullptr, 0, 0, 0, ""},
        {"3: the room runs out of view", 3, 1, RELAXED_TIMED, none, [] {
             User_ScrollSpeed = 1;
             Max_X_Vis = 40;
         }, 3, "Dlg_TutSmall", 2, {452, 704}, nullptr, 0, 2, 0, "53/0"},
        {"3: the whole room in view, it waits", 3, 1, RELAXED_TIMED, none, [] {
             // The scroll option is on here as in the row that shows the box, so the bounds of the
             // view decide. The board's last column is 4 and its last row is 7.
             User_ScrollSpeed = 1;
             Min_Y_Vis = 1;
             Max_X_Vis = 4;
             Max_Y_Vis = 7;
         }, -1, "", 0, {}, nullptr, 0, 0, 0, ""},
        {"53: after the drag hint, twenty frames of drag", 53, 1, RELAXED_TIMED, none, [] {
             // Step 3 is not run, merely marked as shown, which is what this step asks of it.
             User_ScrollSpeed = 1;
             Tut_Done[3] = TUT_SHOWN;
             mouse_dragging = 20;
         }, 53, "Dlg_TutBig", 0, {}, nullptr, 0, 1, 0, "61/1984"},   // 61 tried in the same frame
        {"60: a long touch drag", 60, 1, RELAXED_TIMED, none, [] {
             User_ScrollSpeed = 1;
             mouse_dragging = 16;
             Touch_Flags = 1;
         }, 60, "Dlg_TutBig", 0, {}, nullptr, 0, 1, 0, ""},
        {"61: a slow automatic scroll", 61, 1, RELAXED_TIMED, none, [] {
             // A speed of 50 shows the box and the next row's 101 makes it wait, with nothing else
             // changed.
             User_ScrollSpeed = 1;
             Autoscroll_VX = 50;
         }, 61, "Dlg_TutBig", 1, {}, HudOptions, 0, 1, 0, ""},
        {"61: a fast one", 61, 1, RELAXED_TIMED, none, [] {
             User_ScrollSpeed = 1;
             Autoscroll_VX = 101;
         }, -1, "", 0, {}, nullptr, 0, 0, 0, ""},
        {"4: the candle", 4, 2, RELAXED_TIMED, none, [] {}, 4, "Dlg_TutBig", 1, {}, HudTime, 0, 1, 0, "13/1984"},
        {"54: the moves in chapter 2", 54, 2, RELAXED_MOVES, none, [] {}, 54, "Dlg_TutBig", 1, {}, HudMoves, 0, 1, 0,
         "13/1984"},
        {"55: at 100 moves", 55, 3, RELAXED_MOVES, none, [] { Match_MovesLeft = 100; }, 55, "Dlg_TutBig", 1, {}, HudMoves,
         0, 1, 0, ""},
        {"55: at 101 moves", 55, 3, RELAXED_MOVES, none, [] { Match_MovesLeft = 101; }, -1, "", 0, {}, nullptr, 0, 0, 0,
         ""},
        {"56: 80 moves, at the lives", 56, 6, RELAXED_MOVES, none, [] {
             Match_MovesLeft = 80;
             Tut_Steps[56].x = 700;
         }, 56, "Dlg_TutBig", 1, {}, HudLives, 0, 1, 0, ""},
        {"57: the alarm time and a quarter", 57, 6, RELAXED_TIMED, none, [] {
             // The limit is 10 seconds and a quarter, 12.5: 12 seconds shows the box, 13 in the
             // next row does not.
             Match_Time_Left = 12 * MICROS;
             Tut_Steps[56].x = 700;
         }, 57, "Dlg_TutBig", 1, {}, HudLives, 0, 1, 0, ""},
        {"57: more time", 57, 6, RELAXED_TIMED, none, [] { Match_Time_Left = 13 * MICROS; }, -1, "", 0, {}, nullptr, 0, 0,
         0, ""},
        {"52: a completed room, at its door", 52, 2, RELAXED_TIMED, ".....\n....D", [] { Rooms_Completed[Room_crt] = 1; },
         52, "Dlg_TutSmall", 2, {348, 96}, nullptr, 1, 1, TUT_CLOSE_NEAR, "13/2000"},   // the timed scroll pauses
        {"52: the room not completed", 52, 2, RELAXED_TIMED, ".....\n....D", [] {}, -1, "", 0, {}, nullptr, 0, 0, 0, ""},
        {"13: a chained ornament", 13, 2, RELAXED_TIMED, ".....\n.c...", [] {}, 13, "Dlg_TutBig", 2, {4, 96}, nullptr, 0,
         1, 0, "52/0"},
        {"49: the amulet's recorded point", 49, 2, RELAXED_TIMED, none, [] {
             // The recorded point is a cell's corner in board pixels, so half a cell is added: 128
             // + 32 - 60 = 100 and 64 + 32 = 96.
             Tut_Steps[49].x = 128;
             Tut_Steps[49].y = 64;
         }, 49, "Dlg_TutBig", 2, {100, 96}, nullptr, 0, 1, 0, ""},
        {"10: its own recorded point, not the amulet's", 10, 2, RELAXED_TIMED, none, [] {
             // Step 10 reads its own record: 192 + 32 - 60 = 164 and 128 + 32 = 160. Step 49's
             // record is empty here, so a mix-up between the two would show.
             LevelWinPhase = 1;
             Tut_Steps[10].x = 192;
             Tut_Steps[10].y = 128;
         }, 10, "Dlg_TutBig", 2, {164, 160}, nullptr, 0, 1, 0, "11/0"},
        {"8: the hammer ready", 8, 2, RELAXED_TIMED, none, [] { Hammer_Points = 80, Hammer_PointsShown = 80; }, 8,
         "Dlg_TutSmall", 1, {}, HudHammer, 0, 2, 0, "9/0"},
        {"8: the meter still climbing on screen", 8, 2, RELAXED_TIMED, none, [] { Hammer_Points = 80, Hammer_PointsShown = 70; },
         -1, "", 0, {}, nullptr, 0, 0, 0, ""},
        {"9: the ornament near the room's middle", 9, 2, RELAXED_TIMED, none, [] { Hammer_Points = 90; }, 9, "Dlg_TutSmall", 2, {100, 96},
         nullptr, 0, 2, TUT_CLOSE_HAMMER, ""},
        {"12: the meter at 35", 12, 2, RELAXED_TIMED, none, [] { Hammer_Points = 35; }, 12, "Dlg_TutBig", 1, {}, HudHammer,
         0, 1, 0, ""},
        {"62: gold for the shop", 62, 3, RELAXED_TIMED, none, [] { Match_money = 100; }, 62, "Dlg_TutSmall", 1, {}, HudShop,
         0, 2, 0, ""},
        {"31: a castle part to reveal", 31, 3, RELAXED_TIMED, none, [] {
             // The condition is rewritten because the step is to run in the castle, not on the
             // board. Its point is already a screen point, so no half cell is added, and the
             // flipped arrow starts at 500 + 60 = 560.
             Game_Mode = GAME_MODE_CASTLE;
             Tut_Steps[31].condition = GAME_MODE_CASTLE;
             Tut_Steps[31].x = 500;
             Tut_Steps[31].y = 400;
         }, 31, "Dlg_TutSmall", 1, {560, 400}, nullptr, 1, 0, TUT_CLOSE_NEAR, ""},
        {"21: a mana bottle in view", 21, 7, RELAXED_TIMED, ".....\n.....\n.....", [] {
             Board_FromText("12345\n23451\n345M2\n45123\n51234\n12345\n23451\n34512");
         }, 21, "Dlg_TutBig", 2, {164, 160}, nullptr, 0, 1, 0, "23/1484"},
        {"23: the bottle's point, after 21", 23, 7, RELAXED_TIMED, none, [] {
             // Step 21 must be finished first. The next row keeps this and moves only y up to 99,
             // so the height alone makes that one wait.
             Tut_Done[21] = TUT_FINISHED;
             Tut_Steps[23].x = 600;
             Tut_Steps[23].y = 300;
         }, 23, "Dlg_TutBig", 1, {660, 300}, nullptr, 1, 1, 0, "22/-16"},
        {"23: too near the top", 23, 7, RELAXED_TIMED, none, [] {
             Tut_Done[21] = TUT_FINISHED;
             Tut_Steps[23].x = 600;
             Tut_Steps[23].y = 99;
         }, -1, "", 0, {}, nullptr, 0, 0, 0, ""},
        {"22: the bomb affordable", 22, 7, RELAXED_TIMED, none, [] { Bomb(150); }, 22, "Dlg_TutBig", 1, {}, HudBomb, 0, 1, 0,
         ""},
        {"41: a hammer refill item in view", 41, 9, RELAXED_TIMED, none, [] {
             Board_FromText("12345\n2I451\n34512\n45123\n51234\n12345\n23451\n34512");
             // Set after the board is built, since building it makes the piece. Type 5 shows the
             // box and type 4 in the next row does not, though the letter on the board is the
             // same.
             Table[1][1]->piece_id->bdp_type = 5;
         }, 41, "Dlg_TutBig", 2, {36, 96}, nullptr, 0, 0, 0, "42/500"},
        {"41: another item", 41, 9, RELAXED_TIMED, none, [] {
             Board_FromText("12345\n2I451\n34512\n45123\n51234\n12345\n23451\n34512");
             Table[1][1]->piece_id->bdp_type = 4;
         }, -1, "", 0, {}, nullptr, 0, 0, 0, ""},
        {"29: the chest full, its point on the screen", 29, 6, RELAXED_TIMED, none, [] {
             // Fills the purse exactly to the capacity of its tier, so reaching the limit is
             // enough. The size is clamped to keep the index inside the table.
             Match_ColorResSum = GemPurse_Capacity[std::clamp(Treasure_Chest_Size, 0, PURSE_TIERS - 1)];
             // The chest's point is put in step 48's record although the step shown is 29.
             Tut_Steps[48].x = 900;
             Tut_Steps[48].y = 300;
         }, 29, "Dlg_TutBig", 1, {560, 210}, nullptr, 0, 1, 0, ""},
        {"27: the bomb too dear", 27, 6, RELAXED_TIMED, none, [] { Bomb(0); }, 27, "Dlg_TutBig", 1, {}, HudBombShort, 0, 1,
         0, ""},
        {"18: a coin in view", 18, 2, RELAXED_TIMED, none, [] {
             Board_FromText("12345\n23451\n3C512\n45123\n51234\n12345\n23451\n34512");
         }, 18, "Dlg_TutBig", 2, {36, 160}, nullptr, 0, 1, 0, ""},
        {"19: the small hammer ready", 19, 3, RELAXED_TIMED, none, [] { Hammer_Points = 50; }, 19, "Dlg_TutBig", 1, {},
         HudHammer, 0, 1, 0, ""},
        {"20: the second hammer powered", 20, 3, RELAXED_TIMED, none, [] { Hammer_Points = 121; }, 20, "Dlg_TutBig", 1, {},
         HudHammer, 0, 1, 0, ""},
        {"24: a wooden box, row by row", 24, 4, RELAXED_TIMED, ".....\n..b..\n.b...", [] {}, 24, "Dlg_TutBig", 2,
         {68, 96}, nullptr, 0, 1, 0, ""},
        {"28: a safe well inside", 28, 6, RELAXED_TIMED, none, [] {
             Tut_Steps[28].x = 500;
             Tut_Steps[28].y = 400;
         }, 28, "Dlg_TutBig", 1, {560, 400}, nullptr, 1, 1, 0, ""},
        {"28: a safe near the left edge waits", 28, 6, RELAXED_TIMED, none, [] {
             // Only x leaves the middle here, and only y in the next row, so each margin is proved
             // by itself.
             Tut_Steps[28].x = 199;
             Tut_Steps[28].y = 400;
         }, -1, "", 0, {}, nullptr, 0, 0, 0, ""},
        {"28: a safe near the bottom waits", 28, 6, RELAXED_TIMED, none, [] {
             Tut_Steps[28].x = 500;
             Tut_Steps[28].y = 669;
         }, -1, "", 0, {}, nullptr, 0, 0, 0, ""},
        {"35: an atom well inside", 35, 6, RELAXED_TIMED, none, [] {
             Tut_Steps[35].x = 500;
             Tut_Steps[35].y = 400;
         }, 35, "Dlg_TutBig", 1, {560, 400}, nullptr, 1, 1, 0, ""},
        {"36: a frozen ornament well inside", 36, 6, RELAXED_TIMED, "f....\n.....\n..f..", [] {}, 36, "Dlg_TutBig", 2,
         {68, 160}, nullptr, 0, 1, 0, ""},
        {"37: a stomper box", 37, 6, RELAXED_TIMED, none, [] {
             Board_FromText("12345\n23451\n3X512\n45123\n51234\n12345\n23451\n34512");
         }, 37, "Dlg_TutBig", 2, {36, 160}, nullptr, 0, 0, 0, ""},
        {"43: the mini-game button in the castle", 43, 6, RELAXED_TIMED, none, [] {
             Game_Mode = GAME_MODE_CASTLE;
             Tut_Steps[43].condition = GAME_MODE_CASTLE | GAME_MODE_INGAME;
             // The button is made once, the first time this row's setup runs, and used again after
             // that; the slot has to be filled each time because Clean empties it.
             static GUIBtn* b = [] {
                 GUIBtn* n = GUIBtn::Create(8, 300, 200);
                 n->SetInfo_Img2(img_dlg_nobtn, BTN_FL_IMG_DEFAULT, 1, 0);
                 return n;
             }();
             hog_btns[8] = b;
         }, 43, "Dlg_TutBig", 1, {}, SceneButton8, 0, 0, 0, ""},
        {"15: the key's recorded point", 15, 3, RELAXED_TIMED, none, [] {
             Tut_Steps[15].x = 256;
             Tut_Steps[15].y = 128;
         }, 15, "Dlg_TutBig", 2, {228, 160}, nullptr, 0, 1, 0, ""},
        {"25: thick fog", 25, 3, RELAXED_TIMED, none, [] { Table[3][1]->Fow_weight = 9; }, 25, "Dlg_TutBig", 2,
         {132, 96}, nullptr, 0, 1, 0, ""},
        {"25: thin fog", 25, 3, RELAXED_TIMED, none, [] { Table[3][1]->Fow_weight = 8; }, -1, "", 0, {}, nullptr, 0, 0, 0,
         ""},
        {"26: a portal in view, a screen point", 26, 4, RELAXED_TIMED, ".....\n..P..", [] {}, 26, "Dlg_TutBig", 1,
         {220, 96}, nullptr, 1, 0, 0, ""},
        {"16: a match of four left a rainbow", 16, 1, RELAXED_TIMED, none, [] {
             // The rainbow stands at (2, 1), the same cell that is put first in the match list;
             // its centre (160, 96) gives the arrow's 100.
             Board_FromText("12345\n23*51\n34512\n45123\n51234\n12345\n23451\n34512");
             Match_LastPlayerSize = 4;
             Match_Count = 1;
             Match_List[0] = Point{2, 1};
         }, 16, "Dlg_TutBig", 2, {100, 96}, nullptr, 0, 1, 0, ""},
        {"17: a match of five, at its snowball", 17, 1, RELAXED_TIMED, none, [] {
             Match_LastPlayerSize = 5;
             Tut_Steps[17].x = 256;
             Tut_Steps[17].y = 128;
         }, 17, "Dlg_TutBig", 2, {132, 160}, nullptr, 0, 1, 0, ""},
        {"17 waits from the chapter stage 700", 17, 7, RELAXED_TIMED, none, [] {
             // The same situation as the row before except for the level: 7 makes the stage 700,
             // and that alone holds the step back.
             Match_LastPlayerSize = 5;
             Tut_Steps[17].x = 256;
             Tut_Steps[17].y = 128;
         }, -1, "", 0, {}, nullptr, 0, 0, 0, ""},
        {"63: no tile of the room in view", 63, 2, RELAXED_TIMED, none, [] { Room_TilesLeft = 4; }, 63, "Dlg_TutSmall", 2,
         {452, 704}, nullptr, 0, 2, 0, ""},
        {"63: a tile in view", 63, 2, RELAXED_TIMED, none, [] {
             // Tiles are left in the room in both rows; the count of those in view, 0 here before
             // and 1 now, makes the difference.
             Room_TilesLeft = 4;
             GoldTile_VisibleCrtRoom = 1;
         }, -1, "", 0, {}, nullptr, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // Comes first because it also closes the previous row's box and wipes the recorded points
        // that setup may fill in.
        Clean();
        Board_FromText(BOARD, c.marks);
        Match_displayedlevel = LevelCrt = c.level;
        // The stage is set by hand instead of arming the level's whole list, so the row's step is
        // the only one armed and whatever else is found armed at the end came from it.
        Tutorial_Step = c.level * 100;
        Relaxed_Mode = c.style;
        Tut_Arm(c.step, 0);
        c.setup();
        Tut_Update();
        EXPECT_EQ(Tutorial_crt, c.shown) << c.name;
        EXPECT_EQ(Dlg_NameList(), c.box) << c.name;
        // A step that waits has no arrow, pause or closing rule to compare.
        if (c.shown < 0) continue;
        EXPECT_EQ(tut_arrow_on, c.arrow_on) << c.name;
        if (c.arrow_on != 0) {
            Point want = c.hud ? c.hud() : c.arrow;
            if (c.flip && c.hud) want.x += 120;
            if (c.step == 0) {               // the hint's first cell, or the screen centre
                // The hint search picks the move, so the row holds a placeholder and the expected
                // cell is taken from the search itself. With no move found the arrow goes to the
                // screen's centre, 512 - 60 = 452.
                want = Hint_BestScore >= 0 ? Point{Hint_X1 * 64 + 32 - 60, Hint_Y1 * 64 + 32} : Point{452, 384};
            }
            EXPECT_EQ((int)Tut_Arrow_X, want.x) << c.name;
            EXPECT_EQ((int)Tut_Arrow_Y, want.y) << c.name;
            EXPECT_EQ(Tut_Arrow_Flip, c.flip) << c.name;
        }
        EXPECT_EQ(Game_paused, c.pause) << c.name;
        EXPECT_EQ(tut_closing_type, c.closing) << c.name;
        // The step's own record is left out, as it may still be armed while its box is up.
        EXPECT_EQ(Armed(c.step), c.arms) << c.name;
    }
}

// After a lost game, in the main menu: the match is saved and the conversation tells the way back,
// without a box; never in the relaxed style.
TEST_F(TutSteps, AfterALostGameTheMenuTellsTheWayBackOnce)
{
    // Both styles go through the same setup, so the style is the only reason for the different
    // outcome.
    for (const int style : {RELAXED_TIMED, RELAXED_RELAXED}) {
        Clean();
        Game_Mode = GAME_MODE_MAINMENU;
        Relaxed_Mode = style;
        // Clean has left the timer at 0, so setting the condition is enough to make the step due
        // at once.
        Tut_Steps[58].condition = GAME_MODE_MAINMENU;
        Tut_Update();
        EXPECT_EQ(Tutorial_crt, -1) << style;
        // Other dialogs may be open at this point, so the list is searched for the tutorial's
        // names instead of being compared as a whole.
        EXPECT_EQ(Dlg_NameList().find("Tut"), std::string::npos) << style;
        if (style == RELAXED_RELAXED) {
            EXPECT_EQ(Tut_Steps[58].condition, GAME_MODE_MAINMENU) << "it waits";
            EXPECT_EQ(Tut_Done[58], 0);
            continue;
        }
        EXPECT_EQ(Tut_Done[58] & TUT_FINISHED, TUT_FINISHED);
        EXPECT_EQ(Tut_Steps[58].condition, 0);
        EXPECT_EQ(tut_closing_type, TUT_CLOSE_RELEASE) << "the next click takes the arrow away";
    }
}

// Step 10 writes a delay of 1000 into step 6's record without giving it a condition. Armed() skips
// steps with no condition, so the main table cannot see this effect and it is checked here.
TEST_F(TutSteps, TheAmuletStepLeavesTheObjectStepsTimer)
{
    Board_FromText(BOARD);
    Match_displayedlevel = LevelCrt = 2;
    Tutorial_Step = 200;
    Tut_Arm(10, 0);
    LevelWinPhase = 1;
    Tut_Steps[10].x = 192;
    Tut_Steps[10].y = 128;
    Tut_Update();
    EXPECT_EQ(Tut_Steps[6].timer, 1000);
    EXPECT_EQ(Tut_Steps[6].condition, 0) << "nothing arms the object step itself";
}

TEST_F(TutSteps, TheShopStepOffersTheSecondHammerAndLightsTheButton)
{
    Board_FromText(BOARD);
    Match_displayedlevel = LevelCrt = 3;
    Tutorial_Step = 300;
    Tut_Arm(62, 0);
    Match_money = 150;
    // Cleared first, so a lit bit afterwards can only come from this update. The check masks the
    // one bit and ignores the others.
    Igi_Buttons[IGI_BTN_SHOP]->states2 = 0;
    Tut_Update();
    EXPECT_EQ(Tutorial_crt, 62);
    EXPECT_EQ(Igi_Buttons[IGI_BTN_SHOP]->states2 & 2, 2);
    // The record was emptied by Clean, so the step must have offered exactly one item, number 31,
    // the same number the level table uses for the second hammer.
    EXPECT_EQ(Inv_Record, std::vector<int>{31});
}

// The hammer step closes only once the strike has emptied the meter.
TEST_F(TutSteps, TheHammerStrikeStepClosesWhenTheMeterIsEmpty)
{
    Board_FromText(BOARD);
    Match_displayedlevel = LevelCrt = 2;
    Tutorial_Step = 200;
    Tut_Arm(9, 0);
    Hammer_Points = 90;
    Tut_Update();
    // Stops here on failure, because the closing checks below mean nothing without step 9's box.
    ASSERT_EQ(Tutorial_crt, 9);
    // A release closes a box of the release type, so this proves that step 9 follows another rule.
    Mouse_L_released = 1;
    Tut_Update();
    EXPECT_EQ(Tutorial_crt, 9) << "a click elsewhere does not close it";
    Hammer_Points = 0;
    Tut_Update();
    EXPECT_EQ(Tutorial_crt, -1);
    EXPECT_EQ(Tut_Done[9] & TUT_FINISHED, TUT_FINISHED);
}

// On a 5 x 5 board the search starts at (2, 2), then tries the cells one away from it, then those
// two away, so it reaches the corner (0, 0) in the second ring.
TEST_F(TutSteps, TheRingSearchGrowsFromTheCentre)
{
    struct Case {
        const char* name;
        const char* pieces;
        int found, x, y;
    };
    const Case cases[] = {
        {"the centre itself", ".....\n.....\n..1..\n.....\n.....", 1, 2, 2},
        {"the first ring's corner", ".....\n.1...\n.....\n.....\n.....", 1, 1, 1},
        {"the first ring's right side", ".....\n.....\n...1.\n.....\n.....", 1, 3, 2},
        {"the second ring", "1....\n.....\n.....\n.....\n.....", 1, 0, 0},
        {"an empty board", ".....\n.....\n.....\n.....\n.....", 0, 0, 0},
    };
    for (const Case& c : cases) {
        Board_FromText(c.pieces);
        int x = 0, y = 0;
        EXPECT_EQ(Tut_FindPieceNearCentre(&x, &y), c.found) << c.name;
        // Nothing is expected of x and y when no piece is found. The return value is what tells a
        // piece at (0, 0) from an empty board, since both variables start at 0.
        if (!c.found) continue;
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
    }
}

// The handlers are called directly, so no arming, delay or trigger test comes before them and what
// they refuse is their own decision. Each box shown is closed before the next call.
TEST_F(TutSteps, TheOfferedHandlersShowTheirBoxes)
{
    Board_FromText(BOARD, ".....\n.....\n..j..");
    TutStep_14();                            // the ice tile, no arrow
    EXPECT_EQ(Tutorial_crt, 14);
    EXPECT_EQ(tut_arrow_on, 0);
    EXPECT_EQ(Tut_Box_Y, 64) << "placed above its cell, pushed down to the large box's margin";
    Tut_Close(1, 1);

    // The single chain at (2, 2) comes earlier on the board and must be passed over for the one at
    // (3, 3), whose left edge is 192 and whose centre row is 224.
    Board_FromText(BOARD, ".....\n.....\n..c..\n...d.");
    TutStep_13Layers();                      // two layers of chain
    EXPECT_EQ(Tutorial_crt, 13);
    EXPECT_EQ((int)Tut_Arrow_X, 192 - 60);
    EXPECT_EQ((int)Tut_Arrow_Y, 224);
    Tut_Close(1, 1);

    // The same call is made twice with just step 10's flag changed between, so that flag is shown
    // to be the condition.
    TutStep_Numbered(18, 1);
    EXPECT_EQ(Tutorial_crt, -1) << "18 needs step 10 finished";
    Tut_Done[10] = TUT_FINISHED;
    TutStep_Numbered(18, 1);
    EXPECT_EQ(Tutorial_crt, 18);
    EXPECT_EQ(Dlg_NameList(), "Dlg_TutBig");
    Tut_Close(1, 1);
    // The step number and the second argument have to match: step 20 ignores 1 and answers to 2.
    TutStep_Numbered(20, 1);
    EXPECT_EQ(Tutorial_crt, -1) << "20 takes the number 2";
    TutStep_Numbered(20, 2);
    EXPECT_EQ(Tutorial_crt, 20);
    Tut_Close(1, 1);

    Game_Mode = GAME_MODE_CASTLE;
    // A screen point for the castle, put in the step's own record, since a direct call has no
    // search to fill it.
    Tut_Steps[51].x = 500;
    Tut_Steps[51].y = 300;
    TutStep_51();
    EXPECT_EQ(Tutorial_crt, 51);
    EXPECT_EQ(Dlg_NameList(), "Dlg_TutSmall");
    EXPECT_EQ(tut_closing_type, TUT_CLOSE_NEAR);
}

TEST_F(TutSteps, TheArrowFollowsItsPieceAndBobs)
{
    Board_FromText(BOARD);
    PieceRef p = Table[1][1]->piece_id;
    Tut_SetArrow(0, 0, 0, 0);
    // Written after Tut_SetArrow and before the arrow is attached, so the piece's later movement
    // is added to this point.
    Tut_Arrow_X = 100;
    Tut_Arrow_Y = 100;
    Tut_AttachArrow(p);
    // The drawn position moves away from the resting one by 10 and -4, and the arrow has to move
    // as much: from 100 to 110 and from 100 to 96.
    p->xr = p->x + 10.0f;
    p->yr = p->y - 4.0f;
    Frame_ms = 180;                          // half of it: the bob's phase reaches 90 degrees
    Tut_DrawArrow();
    // Put back at once, because the count-downs expected elsewhere rest on a frame of 16 ms.
    Frame_ms = 16;
    EXPECT_EQ(Tut_Arrow_X, 110.0f);
    EXPECT_EQ(Tut_Arrow_Y, 96.0f);
    // At 90 degrees the bob is at its widest, 6 pixels. It is kept apart from the arrow's x, which
    // therefore still reads 110.
    EXPECT_EQ(Tut_Arrow_BobX, 6);
    Tut_SetArrow(5, 5, 0, 0);                // a new point lets the piece go
    EXPECT_FALSE(Tut_Arrow_Piece);
    EXPECT_EQ(Tut_Arrow_BobX, 0);
}

} // namespace
