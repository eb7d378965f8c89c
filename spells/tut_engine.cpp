// spells/tut_engine.cpp — the tutorial's engine: the 151 step records, the arming of each chapter
// at a level start, the trigger test, the per-frame dispatcher with its fixed order, the closing
// rules, and the state a saved match brings back.
#include "spells/spells.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "spells/tut_local.h"

// Decides once a frame which tutorial step may open and when the open one ends. Tut_ArmForStage
// writes conditions and delays into Tut_Steps at a level start; Tut_Update tries the steps in a
// fixed order, Tut_CanTrigger runs the delay down, and the step's handler then opens its box or
// declines. Tut_Close marks the current step in Tut_Done and frees Tutorial_crt. Arming leaves
// those marks alone, so a marked step stays quiet until its bits are cleared.
tut_coordinate Tut_Steps[TUT_STEPS];
int      Tut_Done[TUT_STEPS];
int      Tutorial_Step     = TUT_FIRST_STAGE;
int      Tutorial_crt      = -1;
int      tut_closing_type  = TUT_CLOSE_OWN;
int      Tut_Off           = 0;

namespace {

// As a condition this skips the conversation, small box and mode tests; the finished, delay and
// shown tests still apply.
inline constexpr int TUT_MODE_ANY        = -1;
inline constexpr int TUT_HIDDEN_DELAY_MS = 3000;   // the hidden-target hint waits this long
inline constexpr int TUT_CASTLE_DELAY_MS = 1000;
inline constexpr int TUT_SHOP_HAMMER2    = 31;     // the shop's second hammer (folder 102)
inline constexpr int TUT_DRAG_FRAMES     = 19;     // the board dragged for more frames than this

bool Finished(int step) { return (Tut_Done[step] & TUT_FINISHED) != 0; }
bool Shown(int step) { return (Tut_Done[step] & TUT_SHOWN) != 0; }

bool RoomCompleted() { return Room_crt >= 0 && Room_crt < ROOMS_MAX && Rooms_Completed[Room_crt] > 0; }

// The trigger test comes first because it also runs the delay down. A handler that declines leaves
// no mark here, so the step is tried again next frame.
void Try(int step)
{
    if (Tut_CanTrigger(step) != TUT_TRIGGER_OK) return;
    if (TutHandler h = Tut_HandlerOf(step)) h();
}

// The shop's second hammer not bought yet: step 62 may come again on this level.
void ReArmShopStep()
{
    if (Shop_ItemOwned(SHOP_HAMMER_FOLDER, TUT_SHOP_HAMMER2)) return;
    Tut_Done[62] = 0;
    Tut_Arm(62, 10000);
}

// Step 63 waits for a room whose targets all lie out of view; it is disarmed again while its
// delay runs as soon as one comes into view.
void HiddenTargetHint()
{
    if (Shown(63) || Shown(64) || Finished(63) || Game_Mode != GAME_MODE_INGAME || RoomCompleted() ||
        Game_paused != 0)
        return;
    const bool items_hidden = BDPstillinRoom > 0 && BDP_Visible < 1;
    const bool tiles_hidden = GoldTile_VisibleCrtRoom < 1 && Room_TilesLeft > 0;
    if (tiles_hidden || items_hidden) {
        tut_coordinate& s = Tut_Steps[63];
        if (s.condition == 0) {
            if (items_hidden || GoldTile_VisibleCrtRoom < 1) Tut_Arm(63, TUT_HIDDEN_DELAY_MS);
        } else if (s.timer > 0 && s.timer < TUT_HIDDEN_DELAY_MS) {
            const bool item_seen = BDPstillinRoom > 0 && BDP_Visible > 0;
            if (item_seen || GoldTile_VisibleCrtRoom > 0) s.condition = 0;
        }
    }
    Try(63);
}

// TUT_CLOSE_OWN falls to the default and gives 0: such a box waits for its own controls or for a
// handler that calls Tut_Close.
int ClosingTestPasses()
{
    switch (tut_closing_type) {
    case TUT_CLOSE_RELEASE: return Mouse_L_released != 0;
    case TUT_CLOSE_NEAR: return Tut_ClickNearTarget();
    case TUT_CLOSE_MATCH:
    case TUT_CLOSE_MATCH2: return Swap_Matched == 1;
    case TUT_CLOSE_HAMMER: return Hammer_Points == 0;
    default: return 0;
    }
}

} // namespace

int Tut_Init()
{
    Tut_InitButtons();
    for (tut_coordinate& s : Tut_Steps)
        s = tut_coordinate{};
    return 0;
}

// The recorded points x and y are left as they are; only Tut_Init clears them too.
void Tut_Reset()
{
    for (int i = 0; i < TUT_STEPS; ++i) {
        Tut_Steps[i].condition = 0;
        Tut_Steps[i].timer = 0;
        Tut_Done[i] = 0;
    }
    Tutorial_Step = TUT_FIRST_STAGE;
    Tutorial_crt = -1;                      // nothing shown: the Esc menu and the room's end are free
}

void Tut_AfterLoad()
{
    if (Tutorial_crt < -1 || Tutorial_crt >= TUT_STEPS) Tutorial_crt = -1;
    // Tut_Update compares with exactly 1, so another non-zero value would leave the tutorial
    // running.
    if (Tut_Off != 0) Tut_Off = 1;
}

void Tut_Arm(int step, int timer)
{
    Tut_Steps[step].condition = 1;
    Tut_Steps[step].timer = timer;
}

// A delay already at 0 or below lets the step open at the next test that passes.
void Tut_ArmKeep(int step) { Tut_Steps[step].condition = 1; }

void Tut_ArmForStage()
{
    const int level = Match_displayedlevel;
    Tut_Arm(0, 0);
    Tutorial_Step = level * 100;
    if (level == 1 && User_ScrollSpeed > 0) {
        Tutorial_Step = TUT_FIRST_STAGE;
        Tut_ArmKeep(3);
    }
    // Only the finished bits go. The shown bits stay, and with them HiddenTargetHint still returns
    // early.
    if (Shown(63) || Shown(64)) {
        Tut_Done[63] &= ~TUT_FINISHED;
        Tut_Done[64] &= ~TUT_FINISHED;
    }
    if (level == 2) {
        Tut_Arm(49, 800);
        Tut_Arm(8, 4000);
        Tutorial_Step = 200;
        Tut_ArmKeep(52);
        if (Relaxed_Mode != RELAXED_RELAXED) Tut_Arm(4, 3000);
        Tut_Arm(13, 500);
        Tut_Arm(18, 500);
        Tut_Arm(10, 1000);
        Tut_Arm(12, 2000);
    }
    if (level >= 3 && level <= 5) {
        Tut_Arm(10, 1000);
        Tutorial_Step = 300;
        Tut_Arm(15, 1000);
        Tut_Arm(62, 10000);
        Tut_ArmKeep(19);
        Tut_Arm(20, 3000);
        Tut_Arm(25, 1000);
        if (Style_Has(RELAXED_MOVES)) {
            Tut_Arm(55, 3000);
            Tut_Arm(56, 5000);
        } else {
            Tut_Arm(57, 5000);
        }
    }
    if (level == 4) {
        Tutorial_Step = 400;
        Tut_Arm(24, 2000);
        Tut_Arm(26, 2000);
    }
    if (level > 4) Tut_Arm(29, 5000);
    if (level == 5) {
        // Tut_Arm(62) above cannot bring back a step already marked; this clears the marks as
        // well. Level 7 does the same and is the last that can use it, since Tut_Update tries step
        // 62 only below stage 701.
        ReArmShopStep();
        Tutorial_Step = 500;
    }
    if (level == 6) Tutorial_Step = 600;
    if (level == 7) {
        ReArmShopStep();
        Tutorial_Step = 700;
        Tut_Arm(21, 1000);
    }
    if (level >= 6 && level <= 15) {
        Tut_Arm(37, 500);
        Tut_Arm(36, 20000);
        Tut_Arm(41, 1000);
        Tut_Arm(28, 3000);
        Tut_Arm(35, 2000);
    }
    // Written directly because Tut_Arm would set the condition to 1, and this step needs the
    // castle's mode bit.
    Tut_Steps[48].condition = GAME_MODE_CASTLE;
    Tut_Steps[48].timer = TUT_CASTLE_DELAY_MS;
}

int Tut_CanTrigger(int step)
{
    if (step < 0 || step >= TUT_STEPS) return TUT_TRIGGER_UNARMED;
    tut_coordinate& s = Tut_Steps[step];
    if (Finished(step)) return TUT_TRIGGER_FINISHED;
    if (s.condition == 0) return TUT_TRIGGER_UNARMED;
    if (s.condition != TUT_MODE_ANY) {
        if (Conv_IsOnTop()) return TUT_TRIGGER_CONV;
        if (Dlg_IsTop(TutSmall_UI)) return TUT_TRIGGER_SMALLBOX;
        if ((s.condition & Game_Mode) == 0) return TUT_TRIGGER_MODE;
    }
    // The delay runs only here, so it stands still while a conversation or the small box is on
    // top, or in another mode. The cast drops the fraction: 500 less a frame of 16.6 ms leaves
    // 483.
    s.timer = (int)((float)s.timer - Frame_ms);
    if (s.timer > 0) return TUT_TRIGGER_TIMER;
    if (Shown(step)) return TUT_TRIGGER_SHOWN;
    return TUT_TRIGGER_OK;
}

// Gives a screen point: a board arrow (tut_arrow_on 2) at 900 with Screen_X 300 yields 600. On
// false, x and y are not written.
bool Tut_WaitsForClickAt(int* x, int* y)
{
    if (Tutorial_crt < 0 || tut_closing_type != TUT_CLOSE_NEAR || tut_arrow_on == 0) return false;
    *x = (int)Tut_Arrow_X - (tut_arrow_on == 2 ? Screen_X : 0);
    *y = (int)Tut_Arrow_Y - (tut_arrow_on == 2 ? Screen_Y : 0);
    return true;
}

int Tut_WaitsForHammer()
{
    // Tested before the closing type, because step 8 is shown with TUT_CLOSE_OWN and would
    // otherwise give 0.
    if (Tutorial_crt == 8) return 1;        // the hammer button closes it
    if (Tutorial_crt >= 0 && tut_closing_type == TUT_CLOSE_HAMMER) return 2;
    return 0;
}

bool Tut_WaitsForOwnAction()
{
    return Tutorial_crt >= 0 && tut_closing_type == TUT_CLOSE_OWN && Tut_WaitsForHammer() == 0;
}

int Tut_ClickNearTarget()
{
    if (!mouse_left_pushed || tut_arrow_on == 0) return 0;
    float dx = Tut_Arrow_X - (float)Mouse_X, dy = Tut_Arrow_Y - (float)Mouse_Y;
    if (tut_arrow_on == 2) {
        dx -= (float)Screen_X;
        dy -= (float)Screen_Y;
    }
    // Strictly less: offsets of 50 and 29 pixels make 79 and count, 50 and 30 make 80 and do not.
    return (int)(std::fabs(dx) + std::fabs(dy)) < TUT_NEAR_PX ? 1 : 0;
}

void Tut_Update()
{
    if (Tut_Off == 1) return;
    if (Tutorial_crt < -1 || Tutorial_crt >= TUT_STEPS) Tutorial_crt = -1;
    // With either style flag, the blocks of several chapters run whatever the stage.
    const bool b = (Style_Bits() & (RELAXED_MATCH3_ONLY | MATCH_FLAG_MANIAC_GOLD)) != 0;
    const int stage = Tutorial_Step;

    // The order is also the priority: a handler that sets Game_paused makes Tut_Guard fail for the
    // guarded steps tried after it in the same frame.
    HiddenTargetHint();                                                      // 1
    if ((Tutorial_crt == 63 || Tutorial_crt == 64) && !Finished(65)) TutStep_EndOfScrollHint();   // 2
    if (User_ScrollSpeed > 0) {                                              // 3
        Try(3);
        if (Shown(3) && !Finished(53)) TutStep_53();
        Try(60);
        Try(61);
    }
    if (stage == 100 || (b && Match_displayedlevel == 1))                    // 4
        for (int step : {0, 1, 2, 54}) Try(step);
    if (stage == 200 || b) {                                                 // 5
        for (int step : {49, 10, 8, 9, 12}) Try(step);
        Try(Style_Has(RELAXED_MOVES) ? 54 : 4);
        // With b set, the stage 300 block below tries step 52 instead. Steps 9 and 12 stand in
        // both blocks, so with b their delays run down twice a frame.
        if (!b) Try(52);
        Try(13);
    }
    if (stage == 300 || b)                                                   // 6
        for (int step : {15, 52, 25, 9, 12, 55}) Try(step);
    if (stage == 400 || b) Try(26);                                          // 7
    if (stage < 701) Try(62);                                                // 8
    for (int step : {31, 21, 23, 22}) Try(step);                             // 9
    if (stage == 900 || b) Try(41);                                          // 10
    if (LevelCrt > 1) {                                                      // 11
        Try(29);
        Try(27);
    }
    for (int step : {18, 19, 20, 24, 28, 35, 56, 57, 58, 36, 37, 43}) Try(step);   // 12
    if (stage < 601) {                                                       // 13
        // Step 16 bypasses Try: it needs no arming and has no delay, and only its finished bit
        // stops it.
        if (!Finished(16)) TutStep_16();
        if (!Finished(17)) Try(17);
    }
    if (ClosingTestPasses()) Tut_Close(1, 1);                                // 14
}

void Tut_Close(int close_dialog, int /*flag*/)
{
    tut_closing_type = TUT_CLOSE_OWN;
    if (close_dialog == 1) Tut_CloseBox();
    if (Tutorial_crt >= 0 && Tutorial_crt < TUT_STEPS) {
        Autoscroll_X = Autoscroll_Y = Autoscroll_VX = Autoscroll_VY = 0;
        Gripping = 0;
        // Must come before Tutorial_crt is set to -1 below, or the step would not be marked and
        // could open again.
        Tut_Done[Tutorial_crt] |= TUT_FINISHED;
    }
    // Restarts the drag count, so a drag that ended one box cannot at once satisfy the drag test
    // of another step, such as 60.
    mouse_dragging = 0;
    Game_paused = 0;
    Tutorial_crt = -1;
    tut_arrow_on = 0;
    Tut_Arrow_Piece = PieceRef();
}

std::string Tut_ShownList()
{
    std::string out;
    // Either bit is enough: with steps 0 and 3 marked the result is "0,3"; with none it is empty.
    for (int i = 0; i < TUT_STEPS; ++i)
        if (Tut_Done[i] & (TUT_SHOWN | TUT_FINISHED)) out += (out.empty() ? "" : ",") + std::to_string(i);
    return out;
}

// Step 63's end: the player has dragged the board long enough to have found the way.
void TutStep_EndOfScrollHint()
{
    if (mouse_dragging <= TUT_DRAG_FRAMES) return;
    Tut_Close(1, 1);
    // Step 65 serves as the flag that stops this end test; TutStep_63 clears it when the hint
    // shows again. The shown bits on both steps keep HiddenTargetHint from arming step 63.
    Tut_Done[65] |= TUT_FINISHED;
    Tut_Done[63] |= TUT_SHOWN;
    Tut_Done[64] |= TUT_SHOWN;
}
