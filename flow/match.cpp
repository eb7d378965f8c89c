// flow/match.cpp — the match lifecycle: a new match, the start, restart and resume of a level with
// its time, alarm and moves, the loss of a level and of the game, the player's skill, the time
// bonus of large cascades and the advance after a won level.
#include "flow/flow.h"

#include <algorithm>
#include <cmath>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "board/board_specials.h"
#include "core/core.h"
#include "core/gfx.h"
#include "fx/fx.h"
#include "minigames/minigames.h"
#include "platform/plat_draw.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

// Carries a match from level to level through shared globals, with Game_Reset_Reason telling the
// reset whether to record the level's opening totals, put them back or leave them alone.
// Match_Start goes through Level_Begin, which loads the board, then chooses between intro scene
// and board and saves. Level_Restart reloads the same level and goes straight to the board, while
// Match_Resume reads the save first and branches on what it holds. The reason has to be set before
// a level is loaded, Level_AfterLoad follows a successful load, and Match_BoardOwned tells callers
// whether a board is there.
int     Relaxed_Mode = -1;
// Counts apart from LevelCrt: it still goes up when LevelCrt stays where it is, and it drives the
// maniac time cut and the moves ratios.
int     Match_displayedlevel = 1;
int     Lives_Max = 6;
int     Match_ManaLevel = 0;
// Level_OnLost stores 2 here before it enters GAME_MODE_LEVELWON, so a loss and a win share that
// mode and this value marks the loss.
int     LevelWon_Flag = 0;
int     LevelWon_Timer = 0;
int     Trade_GoldPrice = 300;
int64_t Trade_TimeBonus = 0;
int64_t Match_Time_Bought = 0;
int     Moves_Bought = 0;
int     Match_Coin1_gathered = 0, Match_Coin2_gathered = 0;
int     LevelStart_DialogPending = 0;
int     Match_LevelFirst = 0;
int     Stored_Level = 0;
int     Interim_enabled = 0;
int     level_is_running = 0;
int     Current_Castle = 1;
// Indexed by castle number from 1. The entries are 0 until Castles_ResetOrder fills them, and
// MakeLevelBackground takes a 0 to mean "use the castle number itself".
int     Castle_SceneOrder[CASTLE_ORDER_SIZE], Castle_FolderOrder[CASTLE_ORDER_SIZE];
int     Match_GameMode = 0;
// The totals at the level's opening. GameReset_BeforeLevelLoad writes them for a new level and
// copies them back for a restart, so a counter that a restart must undo needs a partner here.
int     Match_ScoreStartOfLevel = 0, Match_ManaStartOfLevel = 0, Match_MoneyStartOfLevel = 0;
int     Match_GemsStartOfLevel = 0, Match_AmuletsStartOfLevel = 0;
int     Match_Timed_Coin1_StartOfLevel = 0, Match_Timed_Coin2_StartOfLevel = 0;
int     Match_Level_Spent_Hog_Time = 0;
int     Match_MatchMoneyBoughtItems = 0, Match_MatchTotalPuzzleMoneyBonus = 0;
int     Match_WinStates = 0;
int     Match_StoryStepBackup = 0;
int     Match_manabottles_used = 0, Match_HammerRefill_gathered = 0;
int     Match_saved_bought_mana_bottle = 0, Match_saved_bought_cracker_upgrade = 0;
int     Match_GameModeBeforeFade = 0;
int     Match_NextWizardToFree = 0;
// Set this before loading: GameReset_BeforeLevelLoad reads it to choose between recording,
// restoring and keeping the counters.
int     Game_Reset_Reason = GAME_RESET_NEW;
// 0 means no scene, and the level opens on the board.
int     Level_IntroScene = 0;
float   Coef_Gold = 1.0f;
// Set only after a successful screen grab, and while it stays 1 later levels reuse the same
// background. Match_ResetForRetry clears it to force a new one.
int     Level_BgReady = 0;
// Upper limit for Hammer_PointsFactor, which grows with lost levels.
float   Hammer_PointsCap = 2.0f;
int     Skill_SpellPoints = 0, Skill_ItemCount = 0;
int64_t TimeBonus_Last = 0;
int     Match_NoTimeBonus = 0;
int     Shop_Item_Mandatory_id = 0;
int     Gold_Test = 0;
int     Level_InvFolder[LEVELS_SHIPPED + 1] = {};
// Gets the size of each cascade that reaches Match_MinLength, even when time bonuses are switched
// off.
std::vector<int> TimeBonus_Record;
int     Flow_LastLifeBoxes = 0;

namespace {

inline constexpr int   SCROLL_HINT_SCENE     = 124;
inline constexpr int   SCROLL_HINT_DIALOG    = 71;
inline constexpr int   MANIAC_SCENE_KEPT     = 187;   // the scene a new match keeps
inline constexpr float NEUTRAL_CANVAS_ALPHA  = 0.43f;
inline constexpr int   ROOM_TILES_LEFT_START = 1000;
inline constexpr int   ROOM_CHANGE_START     = 700;
inline constexpr int   PURSE_CAPACITY_MANIAC = 3000;
inline constexpr int   PURSE_CAPACITY_GOLD   = 999999999;
inline constexpr int   SHOP_FOLDER           = 100;
inline constexpr int   SPELL_FOLDER          = 101;
inline constexpr int   TUT_STEP_RETRY        = 58;    // the tutorial step a retried game arms
inline constexpr int   TUT_RETRY_DELAY_MS    = 1500;
inline constexpr int   HAMMER_FOLDER         = 102;

// The test for a positive mode matters: the unset value -1 has all its bits set, so without it
// every flag would read as on.
bool Flag(int f) { return Relaxed_Mode > 0 && (Relaxed_Mode & f) != 0; }
bool Maniac() { return Flag(MATCH_FLAG_MANIAC) || Flag(MATCH_FLAG_MANIAC_GOLD); }

// Every spell group counts only its highest owned level: items (x2, x1, x0) -> points.
struct SpellGroup {
    // Item ids with the highest level first, each matching the entry of the same index in points.
    // Player_ComputeSkill stops at the first one owned, so this order decides which level counts.
    int items[3];
    int points[3];
};
const SpellGroup SPELL_GROUPS[] = {
    { { 42, 41, 40 }, { 10, 6, 5 } }, { { 82, 81, 80 }, { 9, 7, 4 } },
    { { 52, 51, 50 }, { 7, 5, 3 } },  { { 62, 61, 60 }, { 8, 7, 6 } },
    { { 72, 71, 70 }, { 5, 4, 3 } },  { { 92, 91, 90 }, { 6, 4, 2 } },
};

// The level background, made from the current castle's scene under the neutral canvas.
void MakeLevelBackground()
{
    if (PlatDraw_ScreenWidth() <= 0 || PlatDraw_ScreenHeight() <= 0)
        return;   // no screen to draw the scene on
    // The image is created once and kept; later calls only grab a new picture into it.
    if (!Level_BgImage) {
        Log_Debug("init background " + std::to_string(screen_dx) + " dy " + std::to_string(screen_dy));
        Level_BgImage = PlatDraw_CreateImage(WorkImage_W, WorkImage_H, 1, 0);
    }
    // Castles are numbered from 1, so entry 0 is left out, and a number beyond the table falls
    // back to its last entry.
    const int castle = std::clamp(Current_Castle, 1, CASTLE_ORDER_SIZE - 1);
    // With the order table filled, castle 2 gives scene 6; with an empty table it gives scene 2.
    Hog_RenderOnce(Castle_SceneOrder[castle] > 0 ? Castle_SceneOrder[castle] : castle);
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    // At 0.43 the canvas only veils the scene, which stays visible beneath it.
    PlatDraw_SetAlpha(NEUTRAL_CANVAS_ALPHA);
    if (img_neutral_canvas)
        PlatDraw_Image(img_neutral_canvas, (float)Layout_Offset_X, (float)Layout_Offset_Y, 0);
    PlatDraw_ResetState();
    // The grab has to follow both the scene and the canvas, since it copies what is on the screen.
    // If it fails, Level_BgReady stays 0 and the next level reset tries again.
    if (Level_BgImage && PlatDraw_GrabScreen(Level_BgImage, 0, Layout_Offset_X, Layout_Offset_Y)) {
        Level_BgReady = 1;
        Gfx_ApplyScale();
        PlatDraw_SetScale(1.0f, 1.0f);
    }
}

// What the board needs after its file is read: the rooms, the border, the view and the frame's own
// level state.
void Level_AfterLoad()
{
    // Needs the cells already read, which is why the reset before the load leaves the rooms to
    // this step.
    Room::OnLevelStart();
    Border_ComputeTable();
    Minimap_ComputeZoom();
    Level_StartState();
    // Tested before a negative Room_crt is raised to 0, so a level without a current room gets no
    // coordinates computed here.
    if (Room_crt_obj && Room_crt >= 0)
        Room_crt_obj->ComputeScreenCoords(Screen_X, Screen_Y);
    if (Room_crt < 0)
        Room_crt = 0;
}

// The intro scene, or the board at once; a scene that does not start leaves the board to play.
void StartLevelMode()
{
    // When the scene starts, the function returns before the moves are worked out or the board
    // mode is set.
    if (Level_IntroScene != 0) {
        Fade_Alpha = 0.0f;
        if (Hog_Start(Level_IntroScene, 0)) {
            Game_SetMode(GAME_MODE_INTRO_SCENE_LOOP);
            return;
        }
        // Clearing the failed scene matters to Match_Start, which looks at this value afterwards
        // to choose the flag it saves with.
        Level_IntroScene = 0;
    }
    // Not forced, so a resumed level that is already running keeps its saved moves.
    Level_InitMovesFromSkill(0);
    Game_SetMode(GAME_MODE_INGAME);
}


} // namespace

// ---- level times ----------------------------------------------------------------------------------

int64_t Level_InitialTimeLeft(int64_t level_time_us)
{
    // The integer division drops any part of a second before the brackets below are compared.
    double t = (double)(level_time_us / MICROS);
    if (!Flag(MATCH_FLAG_MANIAC)) {
        // Each bracket shortens the time but keeps a floor. 1300 s gives 1105, which the minute
        // rounding turns into 1080; 950 s would give 807.5 and is held at 900. Times up to 600 s
        // are not shortened here.
        if (t > 1200) t = std::max(0.85 * t, 1000.0);
        else if (t >= 1000) t = std::max(0.85 * t, 850.0);
        else if (t >= 900) t = std::max(0.85 * t, 900.0);
        else if (t >= 601) t = std::max(0.9 * t, 500.0);
    } else {
        if (t > 1200) t = std::max(t * OVERALL_DIFF[0], 500.0);
        else if (t >= 1000) t = std::max(t * OVERALL_DIFF[1], 400.0);
        else if (t >= 900) t = std::max(t * OVERALL_DIFF[2], 350.0);
        else if (t >= 601) t = std::max(t * OVERALL_DIFF[3], 300.0);
        else if (t >= 481) t = std::max(t * OVERALL_DIFF[4], 300.0);
        else if (t >= 241) t = std::max(0.7 * t, 240.0);
        else t = 0.8 * t;
        // From displayed level 5 on, each level takes another 5 % off, down to 75 % at level 9. A
        // 400 s level becomes 280 s, then at displayed level 7 280 * 0.85 = 238 s, which rounds
        // down to 180.
        if (Match_displayedlevel > 4)
            t = std::trunc(t) * std::max(1.0 - (Match_displayedlevel - 4) * 0.05, 0.75);
    }
    int64_t whole = (int64_t)t;
    // Rounds down to whole minutes, so 630 s becomes 600 and anything under a minute becomes 0.
    whole = whole / 60 * 60;
    return whole * MICROS;
}

// Works from the time it is given, and the reset passes the full Level_Time, not the shortened
// time the player starts with. At level 6 a 50 s level warns at 17.5 s, a 300 s level at 45 s and
// a longer one at 60 s.
int64_t Level_AlarmTime(int64_t level_time_us, int level)
{
    int64_t alarm;
    if (level_time_us < 60 * MICROS) alarm = (int64_t)(0.35 * (double)level_time_us);
    else if (level_time_us <= 300 * MICROS) alarm = 45 * MICROS;
    else alarm = 60 * MICROS;
    // The first five levels replace the value above with a tenth of the time, at least 20 s: 600 s
    // gives 60 s and 100 s gives 20 s.
    if (level <= 5) alarm = std::max((int64_t)(0.1 * (double)level_time_us), 20 * MICROS);
    return alarm;
}

// Fewer than 7 cells earn nothing. From there the weight rises in steps: 7 cells give 32 * 1000 /
// 16 = 2000, 15 cells give 120 * 1000 / 16 = 7500, and 22 cells give 704 * 1000 / 16 = 44000.
int64_t Level_TimeBonusFor(int cells)
{
    int value = 0;
    if (cells < 7) value = 0;
    else if (cells <= 14) {
        // Eight entries for exactly 7 to 14 cells; the two tests above keep the index between 0
        // and 7.
        static const int TABLE[] = { 32, 36, 48, 56, 64, 72, 80, 88 };   // 7..14 cells
        value = TABLE[cells - 7];
    } else if (cells <= 17) value = 8 * cells;
    else if (cells <= 21) value = 16 * cells;
    else value = 32 * cells;
    return (int64_t)value * 1000 / 16;
}

// Adds to TimeBonus_Pending rather than to the clock, so several cascades can build up before the
// bonus is used.
void Level_ComputeTimeBonus(int cells)
{
    // Recorded before the switch-off test, so the record stays complete in levels without time
    // bonuses.
    if (cells >= Match_MinLength)
        TimeBonus_Record.push_back(cells);
    if (Match_NoTimeBonus == 1)
        return;
    TimeBonus_Last = Level_TimeBonusFor(cells);
    // never more than the time already spent
    TimeBonus_Pending = std::min(TimeBonus_Pending + TimeBonus_Last, Level_Time - Match_Time_Left);
}

// ---- skill ------------------------------------------------------------------------------------------

void Skill_AddItem(int points)
{
    // The test looks at the total before this item, so the item that crosses 10 still counts in
    // full: 9 + 7 = 16. After that only a fifth counts, but at least 1, so 15 points add 3 and 4
    // points add 1.
    if (Skill_SpellPoints < 10)
        Skill_SpellPoints += points;
    else
        Skill_SpellPoints += (int)std::max((float)points * 0.2f, 1.0f);
    // Counted separately because the skill target adds the number of items on top of their points.
    ++Skill_ItemCount;
}

// Rebuilds everything from the items owned, so it can be called again at any time. With all three
// hammers, no spells and level 5, the points go 15, 16, 17, the item count is 3 and the target is
// 17 + 3 + 5 = 25.
void Player_ComputeSkill()
{
    Skill_SpellPoints = 0;
    Skill_ItemCount = 0;
    // 3 is the state with no hammer owned; each owned hammer can only lower it.
    HAMMER_STATE = 3;
    // every hammer owned adds its points; the state is that of the most hammers owned (the shop
    // keeps the second hammer bought when the third is, so both are owned then)
    static const int HAMMER_ITEMS[3][3] = { { 32, 0, 15 }, { 31, 1, 2 }, { 30, 2, 1 } };
    for (const auto& h : HAMMER_ITEMS)
        if (Shop_ItemOwned(HAMMER_FOLDER, h[0])) {
            // Taking the minimum makes the result independent of the order of the table.
            HAMMER_STATE = std::min(HAMMER_STATE, h[1]);
            Skill_AddItem(h[2]);
        }
    for (const SpellGroup& g : SPELL_GROUPS)
        for (int i = 0; i < 3; ++i)
            if (Shop_ItemOwned(SPELL_FOLDER, g.items[i])) {
                Skill_AddItem(g.points[i]);
                // Stops at the highest level owned: with items 41 and 40 the group adds 6 points
                // and one item, not 6 + 5 and two.
                break;
            }
    // The player number is used as an index, so it is held inside the arrays.
    const int p = std::clamp(PLAYER_CRT, 0, PLAYERS_MAX - 1);
    Player_Skill_target[p] = Skill_SpellPoints + Skill_ItemCount + std::min(LevelCrt, 50);
    // The average is only pulled down to the target here, never raised.
    Player_SkillAvg[p] = std::min(Player_SkillAvg[p], Player_Skill_target[p]);
}

// ---- a new match ------------------------------------------------------------------------------------

void Match_InitLivesRules()
{
    // Runs for a new match and again at each level start, so changes made to these values during a
    // level do not carry over.
    Coef_Gold = 1.0f;
    NewLife_Score = 25000;
    if (Relaxed_Mode == RELAXED_TIMED) {
        Lives_Max = 6;
        NewLife_Score = 32000;
    }
    if (Flag(MATCH_FLAG_MANIAC))
        Lives_Max = 6;
}

void Match_Init()
{
    Wizard_Power = 0;
    Match_Score = 0;
    Stored_Level = LevelCrt;
    Interim_enabled = 0;
    Tut_Reset();
    Shop_Item_Mandatory_id = 0;

    if (Relaxed_Mode <= 0) Lives_Max = 6;
    if (Flag(MATCH_FLAG_MANIAC)) {
        Lives_Max = 6;
        GemPurse_Capacity[std::clamp(Treasure_Chest_Size, 0, PURSE_TIERS - 1)] = PURSE_CAPACITY_MANIAC;
    }
    // Comes after the plain maniac case, so with both flags set the larger purse capacity replaces
    // 3000.
    if (Flag(MATCH_FLAG_MANIAC_GOLD)) {
        Lives_Max = 6;
        GemPurse_Capacity[std::clamp(Treasure_Chest_Size, 0, PURSE_TIERS - 1)] = PURSE_CAPACITY_GOLD;
    }
    if (Flag(RELAXED_RELAXED) && Flag(RELAXED_MOVES)) {
        Lives_Max = 6;
        GemPurse_Capacity[std::clamp(Treasure_Chest_Size, 0, PURSE_TIERS - 1)] = PURSE_CAPACITY_MANIAC;
    }
    Match_InitLivesRules();

    const int p = std::clamp(PLAYER_CRT, 0, PLAYERS_MAX - 1);
    // Entry 0 is left alone, as levels count from 1.
    for (int level = 1; level < PROGRESS_LEVELS; ++level)
        Player_LevelState[p][level] = -1;
    for (int s = 1; s < HOG_SCENES; ++s)
        if (s != MANIAC_SCENE_KEPT) Hog_state[s] = 0;
    // With the flags cleared, Match_Start shows the scroll hint scene again to a player whose
    // scroll speed is above 0.
    std::fill(Dialog_Seen, Dialog_Seen + CONV_DLGS_MAX, 0);

    Current_Castle = 1;
    // Has to follow all the mode rules above, which may change Lives_Max.
    Match_Lives = Lives_Max;
    Match_LevelFirst = LevelCrt;
    Match_PlayedTime = Match_LvlPlayedTime = 0;
    Match_Mana = 0;
    Match_ManaLevel = 0;
    // In the maniac gold mode the gem counts, gem sum and amulets are not cleared at this point,
    // and the money starts at MANIAC_START_GOLD instead of 0.
    if (!Flag(MATCH_FLAG_MANIAC_GOLD)) {
        std::fill(GemPurse_Counts, GemPurse_Counts + GEM_KINDS, 0);
        Match_ColorResSum = 0;
        Match_AmuletsNbr = 0;
        Match_money = 0;
    } else {
        Match_money = MANIAC_START_GOLD;
    }

    Treasure_Chest_Size = 0;
    Match_GameMode = GAME_MODE_INGAME;
    Match_ScoreStartOfLevel = Match_ManaStartOfLevel = Match_MoneyStartOfLevel = 0;
    Match_GemsStartOfLevel = Match_AmuletsStartOfLevel = 0;
    Match_ManabottlesStartOfLevel = Match_HammerRefillStartOfLevel = 0;
    Match_Coin1_StartOfLevel = Match_Coin2_StartOfLevel = 0;
    Match_Timed_Coin1_StartOfLevel = Match_Timed_Coin2_StartOfLevel = 0;
    Match_Coin1_gathered = Match_Coin2_gathered = 0;
    Match_Timed_Coin1_gathered = Match_Timed_Coin2_gathered = 0;
    Match_manabottles_counted = Match_manabottles_used = Match_HammerRefill_gathered = 0;
    Match_MovesLeft = 0;
    Match_WinStates = 0;
    Level_MovesProc = 0;
    Match_StoryStepBackup = 0;
    Wanted_Game_Mode = 0;
    Match_ManaUsedInLevel = 0;
    Match_MinigameFromLevel = 0;

    GemPurse_Reset();
    Spells_ClearOwned();
    HAMMER_STATE = 3;
    Gold_Test = 0;
    Match_saved_bought_mana_bottle = Match_saved_bought_hammer_refill = 0;
    Match_saved_bought_cracker_upgrade = 0;

    Match_Erase(PLAYER_CRT);
    Inv_SetupFolders();
    MiniGames_InitFolders(0);               // the mini-game menus' folders made or reset
    WinMGames_InitFolders(0);
    // Comes after the owned spells are cleared and the folders set up, because it reads ownership
    // from those folders.
    Player_ComputeSkill();

    Wizards_ResetPower();
    Game_Mode_When_Entering_HOG = 0;

    // Falls back to the moves mode when no mode was chosen and no new user is pending. Since this
    // comes last, the setup above still ran with the mode unset and every flag off.
    if (Relaxed_Mode < 0 && NewUser_Pending == 0) {
        Relaxed_Mode = RELAXED_MOVES;
        Story_Step = 5;
    }
}

// ---- a level's start ------------------------------------------------------------------------------

void Init_Riddles_Datas_By_Level()
{
    Match_InitLivesRules();
    Trade_GoldPrice = 300;
    Wizards_LevelStart();
    // the level's inventory folder, from its information file (0: none, as for every shipped level)
    Inv_SetupLevelFolder(LevelInfo_Load(), level_is_running);
    Shop_ApplyBombBonus();
    // Repeated for each level because the target depends on LevelCrt as well as on the items owned
    // now. Level_InitMovesFromSkill reads the result.
    Player_ComputeSkill();
}

// Sets the same win fields as the reset before a load, but also returns the rooms to their start,
// so the rooms must already exist.
void Level_ResetWinState()
{
    LevelWinPhase = 0;
    AlarmTriggered = 0;
    Trade_TimeBonus = 240 * MICROS;
    Room::OnLevelStart();
}

// Prepares the counters and the empty table for the cells about to be read. A new level records
// the opening totals, a restart goes back to them, and a resume does neither, since its values
// come from the save.
void GameReset_BeforeLevelLoad()
{
    // 1. the in-game state of the previous level
    BombHelp_Chance = 0;
    Tut_ArmForStage();
    Autoscroll_X = Autoscroll_Y = Autoscroll_VX = Autoscroll_VY = 0.0f;
    Hint_Timer = Hint_TimerStart();
    TimeBonus_Pending = 0;
    Match_Level_Spent_Hog_Time = 0;
    Match_Time_Bought = 0;
    Moves_Bought = 0;
    Trade_GoldSpent = 0;
    Match_MatchTotalPuzzleMoneyBonus = 0;
    Player_Matches = 0;
    Hammers_Reset();
    ScoreMult_Reset();
    Game_paused = 0;
    Ingame_HoldFlag = 0;

    // 2.-5. the time of the level
    Match_Time_Left = Level_InitialTimeLeft(Level_Time);

    // 6. what the level gathers
    Match_Coin1_gathered = Match_Coin2_gathered = 0;
    Match_Timed_Coin1_gathered = Match_Timed_Coin2_gathered = 0;
    Match_manabottles_counted = Match_HammerRefill_gathered = 0;
    Match_MatchMoneyTiles = 0;
    Match_MatchMoneyBoughtItems = 0;
    // A resume keeps these start values, which would otherwise be lost.
    if (Game_Reset_Reason != GAME_RESET_RESUME) {
        // the loader counts the level's coins and bottles again
        Match_ManabottlesStartOfLevel = Match_HammerRefillStartOfLevel = 0;
        Match_Coin1_StartOfLevel = Match_Coin2_StartOfLevel = 0;
    }

    // 7. the counters a restart returns to
    if (Game_Reset_Reason == GAME_RESET_NEW) {
        // Taken before anything is earned in this level. If the score is 5000 now, a later restart
        // returns to 5000 whatever was won in between.
        Match_AmuletsStartOfLevel = Match_AmuletsNbr;
        Match_GemsStartOfLevel = Match_ColorResSum;
        Match_ScoreStartOfLevel = Match_Score;
        Match_MoneyStartOfLevel = Match_money;
        Match_ManaStartOfLevel = Match_Mana;
        Match_MovesLeft = Level_MovesProc;
        Match_ManaUsedInLevel = 0;
    } else if (Game_Reset_Reason == GAME_RESET_RESTART) {
        // The stored totals are only read, so the same level can be restarted any number of times.
        Match_AmuletsNbr = Match_AmuletsStartOfLevel;
        Match_ColorResSum = Match_GemsStartOfLevel;
        Match_Score = Match_ScoreStartOfLevel;
        Match_money = Match_MoneyStartOfLevel;
        Match_Mana = Match_ManaStartOfLevel;
        Match_MovesLeft = Level_MovesProc;
        Match_ManaUsedInLevel = 0;
        // No opening count is stored per gem kind, so what was gathered is taken off instead. 5
        // held with 3 gathered leaves 2; 2 held with 3 gathered, some having been spent, stops at
        // 0.
        for (int k = 0; k < GEM_KINDS; ++k)
            GemPurse_Counts[k] = std::max(GemPurse_Counts[k] - GemPurse_Gathered[k], 0);
    }
    Match_MovesLeftPrev = Match_MovesLeft;

    // 8. the board itself
    Table_ResetAll();
    Tiles_left = Table_DX * Table_DY;

    // 9. the low-time alarm
    Alarm_TriggerTime = Level_AlarmTime(Level_Time, LevelCrt);

    // 10. spells, wizard, purse, rooms and view
    Spells_ResetAll();
    GemPurse_InitCapacity();
    Minimap_ComputeZoom();
    // the win state; the rooms return to their level-start state once the cells are read
    LevelWinPhase = 0;
    AlarmTriggered = 0;
    Trade_TimeBonus = 240 * MICROS;
    LevelStart_DialogPending = 1;

    // 11. the level background
    if (Maniac())
        Ingame_LoadBackground(1);
    // Skipped while the background from an earlier level is still valid, as drawing the scene
    // again is not needed.
    if (!Level_BgReady)
        MakeLevelBackground();

    // 12.
    if (Game_Reset_Reason == GAME_RESET_RESTART || Game_Reset_Reason == GAME_RESET_RESUME)
        Level_IntroScene = 0;
}

// Expects Player_ComputeSkill to have run, and Match_MovesLeft to hold the level's own moves value
// or 0 for none.
void Level_InitMovesFromSkill(int force)
{
    // Keeps a running level's remaining moves; force overrides this for a reload.
    if (level_is_running != 0 && !force)
        return;
    const int p = std::clamp(PLAYER_CRT, 0, PLAYERS_MAX - 1);
    const int target = Player_Skill_target[p];
    if (Match_MovesLeft != 0) {
        // Only skilled players lose moves: the target must be above 20 and the average above three
        // quarters of it. A target of 40 therefore needs an average above 30.
        if (target > 20 && (float)Player_SkillAvg[p] > 0.75f * (float)target) {
            const float m = (float)Match_MovesLeft;
            // Runs from 0 at a target of 20 to 1 at 100 and beyond; a target of 60 gives 0.5.
            const float t = (float)(std::min(target, 100) - 20) / 80.0f;
            Match_MovesLeft = (int)(m - m * Ease_Pow(0.01f, 0.2f, t, 1.5f, 1));
        }
    } else {
        // a level without a moves value: bounded, whatever its time
        int64_t moves = Match_Time_Left / MICROS;
        // Stays 0 in modes without a ratio, and the level then gets one move per second left.
        float ratio = 0.0f;
        if (Relaxed_Mode == RELAXED_TIMED) {
            Coef_Gold = 1.0f;
        } else if (Flag(RELAXED_MOVES) && Flag(MATCH_FLAG_MANIAC) && !Flag(RELAXED_RELAXED)) {
            ratio = 0.2f;
            if (Match_displayedlevel >= 0)
                ratio = std::max(0.25f - Ease_Pow(0.01f, 0.1f, (float)(std::min(Match_displayedlevel, 9) - 1) / 8.0f, 1.5f, 1), 0.1f);
        } else if (Flag(RELAXED_RELAXED) && Flag(RELAXED_MOVES)) {
            ratio = 0.35f;
            // The ratio stays at 0.35 below displayed level 10. From there the easing input runs
            // from 0 at level 10 to 1 at level 80, and the ratio never drops under 0.2.
            if (Match_displayedlevel >= 10)
                ratio = std::max(0.35f - Ease_Pow(0.01f, 0.15f, (float)(std::min(Match_displayedlevel, 80) - 10) / 70.0f, 1.5f, 1), 0.2f);
        }
        if (ratio > 0.0f) {
            Match_Time_Left = (int64_t)((float)(Match_Time_Left / MICROS) * ratio);
            moves = Match_Time_Left;
        }
        // At least one move, so a level whose time rounded down to 0 does not open with none.
        Match_MovesLeft = (int)std::clamp<int64_t>(moves, 1, LEVEL_MOVES_MAX);
    }
    Match_MovesLeftPrev = Match_MovesLeft;
}

// Loads LevelCrt as a new level but sets no game mode; the caller checks Match_BoardOwned and
// decides what is shown.
void Level_Begin()
{
    Snd_ClearQueued();
    Gfx_ClearAll();
    Particles_Clear();
    Snow_density = 1.0f;                    // the level's snow, denser than the menu's
    Game_Reset_Reason = GAME_RESET_NEW;
    Match_MinigameFromLevel = 0;
    Music_Change();
    // Runs while level_is_running still has its old value, which is passed on to the inventory
    // folder setup. Clearing it earlier would change that argument.
    Init_Riddles_Datas_By_Level();
    Door_clicked = 0;
    // Without this, Level_InitMovesFromSkill would take the level for one in progress and leave
    // its moves unadjusted.
    level_is_running = 0;
    if (LevelLoad_Current() != 0) {
        Match_BoardOwned = 0;
        return;
    }
    Match_BoardOwned = 1;
    Level_AfterLoad();
    IntroReveal_ResetForLevel();
    Igi_ResetCounters();
    Igi_Layout();                           // the level's style, hammers and spells shape the column
    Igi_LayoutButtons();
    Tiles_left = ROOM_TILES_LEFT_START;
    Level_CountTiles();
    Match_LvlPlayedTime = 0;
}

// The second argument is ignored; the mode comes from Relaxed_Mode. A level that fails to load
// sends the player back to the main menu without saving.
void Match_Start(int level, int /*style*/, int intro_scene)
{
    Game_Reset_Reason = GAME_RESET_NEW;
    LevelWinPhase = 0;
    // a level the game does not ship never loads: the nearest one does
    LevelCrt = std::clamp(level, 1, LEVELS_SHIPPED);
    // Drops a scene left over from an earlier level; the wanted one is set only once the board has
    // loaded.
    Level_IntroScene = 0;
    Level_Begin();
    if (!Match_BoardOwned) {
        Log_Print("Match_Start: level " + std::to_string(LevelCrt) + " did not load: " + LevelLoad_LastError);
        Game_SetMode(GAME_MODE_MAINMENU);
        return;
    }
    if (intro_scene != 0)
        Level_IntroScene = intro_scene;
    // The scroll hint takes precedence over the intro scene passed in.
    if (User_ScrollSpeed > 0.0f && Dialog_Seen[SCROLL_HINT_DIALOG] == 0)
        Level_IntroScene = SCROLL_HINT_SCENE;
    StartLevelMode();
    Match_MinigameFromLevel = 0;
    Game_paused = 0;
    Ingame_HoldFlag = 0;
    // Saved after StartLevelMode, so an intro scene that did not start counts as no intro and the
    // flag is 1.
    Match_SaveCurrent(LevelCrt, Level_IntroScene == 0 ? 1 : 0);
}

void Level_Restart()
{
    Gfx_ClearAll();
    // This reason makes the reset bring back the opening totals and clear the intro scene, so a
    // restart lands on the board at once.
    Game_Reset_Reason = GAME_RESET_RESTART;
    Match_ModeRequested = 0;
    Match_ModeStored = Relaxed_Mode;
    Init_Riddles_Datas_By_Level();
    Door_clicked = 0;
    if (LevelLoad_Current() != 0) {
        Match_BoardOwned = 0;
        Log_Print("Level_Restart: level " + std::to_string(LevelCrt) + " did not load: " + LevelLoad_LastError);
        Game_SetMode(GAME_MODE_MAINMENU);
        return;
    }
    Match_BoardOwned = 1;
    Level_AfterLoad();
    IntroReveal_ResetForLevel();
    Match_LvlPlayedTime = 0;
    Level_InitMovesFromSkill(0);
    Game_SetMode(GAME_MODE_INGAME);
    level_is_running = 1;
    Tiles_left = ROOM_TILES_LEFT_START;
    Level_CountTiles();
}

// ---- resume -------------------------------------------------------------------------------------

void Match_ResumeCastle()
{
    Game_SetMode(GAME_MODE_CASTLE);
    Castle_Start(Current_Castle);
    Allow_Castle_Folders = 1;
    Hog_ApplyButtons(Hog_Buttons_states);
}

// Branches on Game_Mode, unlike the switch in Match_Resume, which uses Match_GameMode. The test
// has to come before Game_SetMode.
void Match_ResumeScene()
{
    if (Game_Mode == GAME_MODE_SCENE_FADEIN || Game_Mode == GAME_MODE_STORY_FADEOUT) {
        Game_SetMode(GAME_MODE_BETWEEN);
        // Without a scene to return to, the current castle is opened instead.
        if (Resumed_Hog_Crt > 0)
            Hog_Start(Resumed_Hog_Crt, 0);
        else
            Castle_Start(Current_Castle);
    } else {
        Game_SetMode(GAME_MODE_CASTLE);
        Castle_Start(Current_Castle);
    }
    Hog_ApplyButtons(Hog_Buttons_states);
}

// Reads the save, then takes one of three ways: back onto the saved board, a fresh start of the
// level in the maniac modes, or the screen named by Match_GameMode. Without a save it ends in the
// main menu.
void Match_Resume()
{
    // An open scene is left first, before the load replaces the match state.
    if (hog_crt > 0)
        Hog_Exit(1, 0);
    Shop_Item_Mandatory_id = 0;
    Game_Reset_Reason = GAME_RESET_RESUME;
    Tut_ArmForStage();
    // Cleared before the load, so a scene from earlier play cannot be mistaken for the saved one.
    Resumed_Hog_Crt = -1;
    if (!Match_Load(1)) {
        Log_Print("Match_Resume: no saved match to resume");
        Game_SetMode(GAME_MODE_MAINMENU);
        return;
    }
    // The castle tables must be filled before a level background is made, as that looks up its
    // scene there.
    Castles_ResetOrder();
    Init_Riddles_Datas_By_Level();
    Match_MinigameFromLevel = 0;

    // A match saved in the shop takes this way too, even if level_is_running is 0.
    if (level_is_running > 0 || Match_GameMode == GAME_MODE_SHOP) {
        // the saved board, checked; a missing or bad one replays the level from its file
        bool board_ok = LevelLoad(Match_BoardPath()) == 0;
        if (board_ok) {
            Match_Load(1);
            // A first failed check is not final: the match is loaded once more and the cells are
            // tested again before the board is given up.
            if (Board_CheckCells()) {
                Match_Load(1);
                if (Relaxed_Mode < 0) Relaxed_Mode = RELAXED_MOVES;
                board_ok = Board_CheckCells() == 0;
            }
        }
        if (!board_ok) {
            Log_Print("Sorry, the current level seems messed, restarting from the beginning :/");
            Match_Start(LevelCrt, Relaxed_Mode, 0);
            return;
        }
        Match_BoardOwned = 1;
        Level_AfterLoad();
        // the saved counters, not the fresh level's
        Match_Load(1);
        // Brings the remembered time in line with the loaded one, so no jump between the two is
        // left over.
        TimeLeft_Old = Match_Time_Left;
        Game_Reset_Reason = GAME_RESET_RESUME;
        IntroReveal_ResetForLevel();
        if (User_ScrollSpeed > 0.0f && Dialog_Seen[SCROLL_HINT_DIALOG] == 0)
            Level_IntroScene = SCROLL_HINT_SCENE;
        StartLevelMode();
        Level_CountTiles();
        return;
    }
    if (Maniac()) {
        Match_Start(LevelCrt, Relaxed_Mode, 0);
        return;
    }
    switch (Match_GameMode) {
    case GAME_MODE_INGAME:
    case GAME_MODE_INTRO_SCENE_LOOP:
        Match_Start(LevelCrt, Relaxed_Mode, 0);
        if (Room_crt < 0) Room_crt = 0;
        break;
    case GAME_MODE_HOG:
        // With no scene recorded, the level is restarted in place of the scene.
        if (Resumed_Hog_Crt <= 0) {
            Level_Restart();
        } else if (!Scene_IsCompleted(Resumed_Hog_Crt)) {
            Game_SetMode(GAME_MODE_HOG);
            Hog_Start(Resumed_Hog_Crt, 1);
            Hog_ApplyButtons(Hog_Buttons_states);
        } else {
            Match_ResumeScene();
        }
        break;
    case GAME_MODE_CASTLE:
    case GAME_MODE_MAHJONG:
        Match_ResumeCastle();
        break;
    case GAME_MODE_BETWEEN:
        if (Resumed_Hog_Crt < 1) {
            Match_ResumeScene();
        } else {
            Game_SetMode(GAME_MODE_BETWEEN);
            Hog_Start(Resumed_Hog_Crt, 1);
            Hog_ApplyButtons(Hog_Buttons_states);
        }
        break;
    case GAME_MODE_DECO_SCENE_LOOP:
        if (Resumed_Hog_Crt < 1) {
            Match_ResumeScene();
        } else {
            Game_SetMode(GAME_MODE_DECO_SCENE_LOOP);
            Hog_Start(Resumed_Hog_Crt, 0);
        }
        break;
    case GAME_MODE_JIGSAW:
        break;
    default:
        Match_ResumeScene();
        break;
    }
}

// A reload of the current level (developer keys): reason 2 keeps the board in memory.
void Level_LoadAndStart(int reason)
{
    Game_Reset_Reason = reason;
    Music_Change();
    Door_clicked = 0;
    Gfx_ClearAll();
    Tiles_left = ROOM_TILES_LEFT_START;
    if (reason != GAME_RESET_RESUME) {
        if (LevelLoad_Current() == 0) {
            Match_BoardOwned = 1;
            Level_AfterLoad();
        }
        Init_Riddles_Datas_By_Level();
        // Forced, because a reload can happen while level_is_running is set and the moves would
        // otherwise not be worked out again.
        Level_InitMovesFromSkill(1);
    }
    Game_SetMode(GAME_MODE_INGAME);
    Level_CountTiles();
}

// Back from a scene that was entered from a running level.
void Hog_ExitToBoard()
{
    BDPs_CreateGfxAll();
    Game_SetMode(GAME_MODE_INGAME);
    if (hog_crt > 0)
        Hog_SaveFile(1, 0, 0);
    InvFolder::SaveFileAll();
    Match_MinigameFromLevel = 0;
}

// Returns 1 at the first bad cell and 0 when all pass. With 3 rooms the ids -1 to 2 are valid and
// 3 is not. Every cell inside Table_DX by Table_DY must exist before the call.
int Board_CheckCells()
{
    for (int x = 0; x < Table_DX; ++x)
        for (int y = 0; y < Table_DY; ++y) {
            const int room = Table[x][y]->room_id;
            // a room id is -1 (none) or the index of an existing room
            if (room < -1 || room >= Rooms_Count) {
                Log_Print(" found wrong cell at X : " + std::to_string(x) + " Y : " + std::to_string(y));
                return 1;
            }
        }
    return 0;
}

// ---- losing -------------------------------------------------------------------------------------

void Level_OnLost()
{
    Door_clicked = 1;                       // the doors' effects fade and no door opens any more
    LevelWon_DumpInfo(LevelCrt);
    // Only a count below 0 ends here; with exactly 0 lives left the loss takes the normal way
    // below. This branch neither saves nor changes the mode.
    if (Match_Lives < 0) {
        Match_Lives = 0;
        LastLife_OpenBox();
        return;
    }
    Match_SaveCurrent(LevelCrt, 0);
    LevelWon_Flag = 2;
    LevelWon_Timer = 0;
    Game_SetMode(GAME_MODE_LEVELWON);
    // Each lost level raises the factor by 0.1 up to the cap: 1.5 becomes 1.6, and 1.95 stops at
    // 2.0.
    Hammer_PointsFactor = std::min(Hammer_PointsFactor + 0.1f, Hammer_PointsCap);
}

// Starts the match over at the current level: LevelCrt stays and becomes the first level of the
// new attempt, while score, gems, mana and play time go back to zero.
void Match_ResetForRetry()
{
    Match_Score = 0;
    Match_InitLivesRules();
    std::fill(GemPurse_Counts, GemPurse_Counts + GEM_KINDS, 0);
    Match_ColorResSum = 0;
    Match_AmuletsNbr = 0;
    Match_LevelFirst = LevelCrt;
    Match_PlayedTime = Match_LvlPlayedTime = 0;
    Match_Mana = 0;
    GemPurse_Reset();
    // The money goes back to what the player had when the level began, so earlier earnings survive
    // the retry, except in maniac gold, which starts from its fixed sum.
    if (!Flag(MATCH_FLAG_MANIAC_GOLD)) {
        Match_money = Match_MoneyStartOfLevel;
        Match_MoneyStartOfLevel = 0;
    } else {
        Match_money = Match_MoneyStartOfLevel = MANIAC_START_GOLD;
    }
    Match_ScoreStartOfLevel = Match_ManaStartOfLevel = Match_GemsStartOfLevel = 0;
    Match_AmuletsStartOfLevel = 0;
    Match_Coin1_gathered = Match_Coin2_gathered = 0;
    Match_Timed_Coin1_gathered = Match_Timed_Coin2_gathered = 0;
    Match_manabottles_counted = Match_HammerRefill_gathered = 0;
    Match_ManaUsedInLevel = 0;
    Wanted_Game_Mode = 0;
    Level_MovesProc = 0;
    Level_BgReady = 0;
    // Depends on Match_InitLivesRules above having settled Lives_Max for the mode.
    Match_Lives = Lives_Max;
    Match_SaveCurrent(LevelCrt, 0);
    Match_SaveCurrent(LevelCrt, 0);
    Tut_Steps[TUT_STEP_RETRY].condition = GAME_MODE_MAINMENU;
    Tut_Steps[TUT_STEP_RETRY].timer = TUT_RETRY_DELAY_MS;
}

// A negative rank means the score earns no place, and the lost-game box opens instead of the
// table.
void HighScore_Submit()
{
    const int rank = HS_Rank(Match_Score);
    if (rank < 0) {
        LoseGame_OpenBox();
        return;
    }
    HS_Slot entry;
    entry.user_id = PLAYER_CRT;
    entry.score = Match_Score;
    entry.start_level = Match_LevelFirst;
    entry.end_level = LevelCrt;
    entry.played_time = Match_PlayedTime / 1000;
    HS_Insert(rank, entry);
    HS_Save();
    HighScores_Open(rank, 1);
}

// Opens the table whatever the score; a negative rank only skips the entry.
void Match_OnAllCompleted()
{
    HighScores_Layout();
    const int rank = HS_Rank(Match_Score);
    if (rank >= 0) HS_SubmitCurrent(rank);
    HighScores_Open(rank, 2);
}

// ---- winning ------------------------------------------------------------------------------------

void Match_InitLevelRewards()
{
    // Objects whose state already has bit 0x2000 are left as they are, so winning another level
    // does not set them up again.
    for (int object : { 10, 20 })
        if ((Inv_ObjectState(SHOP_FOLDER, object) & 0x2000) == 0)
            init_inventory_object(SHOP_FOLDER, object, 0, 0, 0, 0, 0);
    // LevelCrt is still the level just won, as the advance comes after this call, so the offer
    // first appears on winning level 3.
    if (LevelCrt >= 3 && (Relaxed_Mode == RELAXED_TIMED || Maniac())) {
        Log_Debug("new hearth  available");
        init_inventory_object(SHOP_FOLDER, 30, 0, -2, 0, 0, 0);
    }
    init_inventory_object(SHOP_FOLDER, 40, 0, 1, 0, 0, 0);
    init_inventory_object(SHOP_FOLDER, 50, 0, 1, 0, 0, 0);
    init_inventory_object(SHOP_FOLDER, 0, 0, -3, 13, 0, 1);
    init_inventory_object(SHOP_FOLDER, 0, 0, 1, 16, 0, 1);
    init_inventory_object(SHOP_FOLDER, 0, 0, 1, 17, 0, 1);
    init_inventory_object(SHOP_FOLDER, 60, 0, 1, 0, 0, 0);
    init_inventory_object(SHOP_FOLDER, 80, 0, 0, 0, 0, 0);
    init_inventory_object(SHOP_FOLDER, 90, 0, 1, 0, 0, 0);
}

// The backup and the rewards come first because both must see the won level, not the next one.
void LevelWon_BackupAndAdvance()
{
    Level_Backup();
    Match_InitLevelRewards();
    // A positive Interim_enabled holds LevelCrt back, and the last shipped level repeats. The
    // displayed number goes up in either case.
    if (Interim_enabled <= 0)
        LevelCrt = std::min(LevelCrt + 1, LEVELS_SHIPPED);
    ++Match_displayedlevel;
}

int Castles_ResetOrder()
{
    // Position is the castle number, value the scene and folder number: castle 2 uses 6 and castle
    // 5 uses 2. Entry 0 only fills the unused place.
    static const int ORDER[CASTLE_ORDER_SIZE] = { 0, 1, 6, 3, 4, 2, 5, 7, 8, 9 };
    std::fill(Level_InvFolder, Level_InvFolder + LEVELS_SHIPPED + 1, 0);
    for (int i = 0; i < CASTLE_ORDER_SIZE; ++i)
        Castle_SceneOrder[i] = Castle_FolderOrder[i] = ORDER[i];
    return 0;
}
