// flow/story.cpp — the story machine: the steps of a new game, the castles with their level
// thresholds, the reward of a finished castle, the end of the story and the final scene, the way
// on after a won level, and the scene-button masks.
#include "flow/flow.h"

#include <algorithm>
#include <string>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "fx/fx.h"
#include "platform/plat_input.h"
#include "platform/plat_random.h"
#include "platform/plat_window.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

// Runs the story from one number, Story_Step: below 100 are the opening steps, then the hundreds
// name the castle, and higher values stand for the end. Story_Update sends each pass to
// Story_EarlySteps, Castle_Check or Story_FinalScene. Castle_Check compares the level and what can
// be bought with the castle's thresholds, and Castle_Finish moves the step to the next hundred.
// After a won level Story_ContinueAfterLevel brings play back to the castle. These functions share
// the game mode, the castle folder clock and the scene-button mask, so the order of their writes
// matters.
int         Story_NextCastle    = 0;
// Written by Castle_Check once the current castle's scene is complete but the level is not yet
// high enough to finish.
int         Castle_NextLevelReq = 0;
// Raised by Castle_Finish and cleared by Story_ContinueAfterLevel; while it is set, a new
// mini-game gets no flying icon.
int         Castle_Completed    = 0;
int         Fade_Clock          = 0;
int         Story_FadeDelay     = 0;
// Raised by Castle_CompletedReward after SceneCompleted_Text is built, so the text is ready
// whenever the flag is seen.
int         SceneBox_Pending    = 0;
std::string SceneCompleted_Text;

//                                           a    b1     r     b2  scene  next
const CastleRule Castle_Rules[10] = {
    {},
    { 14,  19,    20,   19, 1, 200 },
    { 34,  39,    40,   39, 6, 300 },
    { 44,  64,    50,   49, 3, 400 },
    { 64,  84,    70,   69, 4, 500 },
    { 84,  89,    90,   89, 2, 600 },
    {},                                             // castle 6 ends the story
    { 99,  199,   150,  149, 7, 800 },
    { 199, 999,   10000, 9999, 8, 900 },
    {},                                             // castle 9 ends it above level 1000
};

namespace {
inline constexpr int CASTLE_6 = 6, CASTLE_8 = 8, CASTLE_9 = 9;
inline constexpr int CASTLE_6_WAIT_LEVEL = 89;      // castle 6 shows the waiting mask above it
inline constexpr int CASTLE_6_LAST_LEVEL = 100;     // and ends the story above it
inline constexpr int CASTLE_9_LEVEL = 1000;
inline constexpr int FOLDER_CLOCK_CREATE = 800;     // ms of the castle folder clock
inline constexpr int FOLDER_CLOCK_CHECK = 1599;
inline constexpr int CASTLE_REWARD_AMULET = 100;    // gold value of an amulet before the half
inline constexpr int FADE_DELAY_REWARD_MS = 4000;
inline constexpr int POPUP_RISE = 352;              // the castle-complete pop-up above the centre
inline constexpr int TUT_STEP_EXIT_CASTLE = 31;
inline constexpr int TUT_STEP_MINIGAME = 43;
inline constexpr int TUT_EXIT_CASTLE_COND = 0x2000;
inline constexpr int TUT_MINIGAME_COND = 0x2001;
inline constexpr int SHOP_FLAG = 2;                 // states2 flag of the scene buttons
inline constexpr int FOLDER_DWARF = 104, OBJ_DWARF = 70;
inline constexpr int FOLDER_HAMMERS = 102, USE_FIRST_HAMMER = 30;
inline constexpr int FOLDER_SPELLS = 101;
inline constexpr int FINAL_SCENE_HOG_STATE = 9;     // the ninth castle counts as done with it
// Starting at zero makes the first burst come on the first pass of the running scene.
int FinalScene_BurstMs = 0;                         // ms to the next burst of the final scene

// Which mask bit shows which scene button.
struct MaskButton { int bit, button; };
// The shop and mini-game buttons are absent on purpose of the mask: HogBtns_SetMask hides the shop
// whatever the mask, and HogBtns_SetMode reveals the mini-game.
inline constexpr MaskButton MASK_BUTTONS[] = {
    { HOGBTN_MASK_CASTLE_BACK, HOGBTN_CASTLE_BACK }, { HOGBTN_MASK_HELP, HOGBTN_HELP },
    { HOGBTN_MASK_HINT, HOGBTN_HINT },               { HOGBTN_MASK_SKIP, HOGBTN_SKIP },
    { HOGBTN_MASK_EXIT_CASTLE, HOGBTN_EXIT_CASTLE }, { HOGBTN_MASK_CONTINUE, HOGBTN_CONTINUE },
    { HOGBTN_MASK_SKIP_INTRO, HOGBTN_SKIP_INTRO },
};

// An empty button slot is passed over. Only states2 changes, so visibility, which lives in states,
// stays as HogBtns_SetMask left it.
void SetButtonFlag(int button, int flag, bool on)
{
    if (!hog_btns[button]) return;
    if (on) hog_btns[button]->states2 |= flag;
    else    hog_btns[button]->states2 &= ~flag;
}

bool InSceneModes() { return Game_Mode == GAME_MODE_BETWEEN || Game_Mode == GAME_MODE_CASTLE; }

// The waiting mask: no button but the exit-castle one when nothing can be bought.
int WaitingMask(int affordable) { return 0x102 | (affordable <= 0 ? HOGBTN_MASK_EXIT_CASTLE : 0); }

// A scene of the story starts; one that has no script yet counts as done at once, and the log says
// so. True when it runs.
bool StartStoryScene(int scene)
{
    if (Hog_Start(scene, 0)) return true;
    Log_Print("story: scene " + std::to_string(scene) + " did not start (no script); it counts as done");
    // This is the same bit that Castle_Finish sets for a finished scene, so the story can move on
    // without the scene ever having run.
    Hog_state[scene] |= 2;
    return false;
}

// The current castle starts behind a scene fade-in that ends in the castle mode.
void StartCastleFadeIn()
{
    // Setting the folder clock to 1 starts it, because Story_Update advances only positive values.
    // The wanted mode is set before the fade begins, as that is where the fade ends.
    Castle_Start(Current_Castle);
    Allow_Castle_Folders = 1;
    Wanted_Game_Mode = GAME_MODE_CASTLE;
    Game_SetMode(GAME_MODE_SCENE_FADEIN);
}

// Levels up to 89 leave the mask alone here, 90 to 100 get the waiting mask, and from 101 only the
// castle-back mask is set. The affordability test afterwards can replace it.
void Castle6_Check(int level, int affordable)
{
    if (InSceneModes()) {
        if (level < CASTLE_6_LAST_LEVEL + 1) {
            if (level > CASTLE_6_WAIT_LEVEL) HogBtns_SetMask(WaitingMask(affordable));
        } else {
            HogBtns_SetMask(HOGBTN_MASK_CASTLE_BACK);
        }
    }
    Hog_CheckCompletion();
    if (affordable < 0) {
        if (level > CASTLE_6_LAST_LEVEL) {
            Story_OpenEndGameBox();
            // Returning here keeps the empty mask set by the end-game box; otherwise the 0x22 mask
            // below would bring buttons back.
            return;
        }
        HogBtns_SetMask(0x22);
    }
}

// Level 1000 already gets the waiting mask, but the story ends only from 1001. The inventory is
// hidden at that point only when the affordability result is negative.
void Castle9_Check(int level, int affordable)
{
    if (InSceneModes() && level >= CASTLE_9_LEVEL)
        HogBtns_SetMask(WaitingMask(affordable));
    Hog_CheckCompletion();
    if (affordable < 0)
        HogBtns_SetMask(0x22);
    if (level > CASTLE_9_LEVEL) {
        Story_Step = STORY_STEP_OVER;
        if (affordable < 0) CastleInv_SetHidden(1);
    }
}
} // namespace

// ---- scene buttons ------------------------------------------------------------------------------

void HogBtns_SetMask(int mask)
{
    // The raw mask is remembered so that Story_EarlySteps can apply it again. Each listed button
    // then has its disabled and hidden bits cleared or set together, and missing buttons are
    // skipped.
    Hog_Buttons_states = mask;
    for (const MaskButton& m : MASK_BUTTONS) {
        GUIBtn* b = hog_btns[m.button];
        if (!b) continue;
        if (mask & m.bit) b->states &= ~(BTN_ST_DISABLED | BTN_ST_HIDDEN);
        else              b->states |= BTN_ST_DISABLED | BTN_ST_HIDDEN;
    }
    if (hog_btns[HOGBTN_SHOP]) hog_btns[HOGBTN_SHOP]->states |= BTN_ST_DISABLED | BTN_ST_HIDDEN;
}

void HogBtns_HideAll() { HogBtns_SetMask(0); }
void HogBtns_SetForMode() { HogBtns_SetMask(0x22); }
// Applies the fixed mask 0x12 and does not read Hog_Buttons_states.
void HogBtns_ApplySaved() { HogBtns_SetMask(0x12); }

// The base mask comes first, then the mini-game button is revealed on its own because no mask bit
// controls it. Bit 4 of Match_WinStates is separate from bits 1 and 2, so it does not send
// Story_Update to the final scene.
void HogBtns_SetMode()
{
    HogBtns_SetForMode();
    Match_WinStates |= 4;
    if (GUIBtn* b = hog_btns[HOGBTN_MINIGAME]) {
        b->states &= ~(BTN_ST_DISABLED | BTN_ST_HIDDEN);
        b->states2 |= SHOP_FLAG;
    }
}

// ---- the machine --------------------------------------------------------------------------------

void Story_Update()
{
    // In these modes the story stands still: no step changes, no folder clock and no played time.
    switch (Game_Mode) {
    case GAME_MODE_MAINMENU: case GAME_MODE_INGAME: case GAME_MODE_INTRO:
    case GAME_MODE_POSTGAME_FADEOUT: case GAME_MODE_LEVELWON: case GAME_MODE_WINM_MINIGAMES_MENU:
    case GAME_MODE_MAHJONG: case GAME_MODE_SUDOKU: case GAME_MODE_IDLE:
        return;
    default:
        break;
    }
    if (level_is_running > 0)
        return;
    Match_PlayedTime += (int)Frame_ms;
    // Story_FinalScene sets these two bits itself, so once it has begun later passes keep going
    // there, ahead of the relaxed-mode test.
    if (Match_WinStates & 3) {
        Story_FinalScene();
        return;
    }
    // Both maniac modes have no castles, so they leave before the step dispatch and the folder
    // clock.
    if (Relaxed_Mode > 0 && (Relaxed_Mode & (MATCH_FLAG_MANIAC | MATCH_FLAG_MANIAC_GOLD)))
        return;

    // Steps 100 to 150 belong to castle 1. From 200 on, integer division gives the castle: 345 /
    // 100 is 3.
    if (Story_Step < 100) {
        Story_EarlySteps();
    } else if (Story_Step <= 150) {
        Castle_Check(1);
    } else if (Story_Step >= 200 && Story_Step < 1000) {
        Castle_Check(Story_Step / 100);
    } else if (Story_Step == STORY_STEP_OVER) {
        Allow_Castle_Folders = CASTLE_FOLDERS_LOCKED;
    } else if (Story_Step > STORY_STEP_OVER && Story_Step <= STORY_STEP_FINAL) {
        Allow_Castle_Folders = 0;
        Story_FinalScene();
    }

    // The clock counts milliseconds from 1, while zero and negative values keep it stopped.
    // Comparing the values before and after the addition makes the 800 mark fire once: 790 plus 16
    // is 806 and crosses it. Past 1599 the creation is tried again on each pass while there is
    // still no current folder.
    if (Allow_Castle_Folders > 0) {
        const int before = Allow_Castle_Folders;
        Allow_Castle_Folders += (int)Frame_ms;
        if (before <= FOLDER_CLOCK_CREATE && Allow_Castle_Folders > FOLDER_CLOCK_CREATE) {
            Log_Print("Enable castle folder (Allow_Castle_Folders): " + std::to_string(Allow_Castle_Folders));
            Castle_CreateFolder();
        } else if (Allow_Castle_Folders > FOLDER_CLOCK_CHECK && Current_Castle_Folder == 0) {
            Castle_CreateFolder();
        }
    }

    // Scene mode with no scene running and no skip in progress has nothing to show, so the match
    // is saved and the main menu returns.
    if (Game_Mode == GAME_MODE_HOG && hog_crt == -1 && hog_skipped_mode == 0) {
        Match_SaveCurrent(LevelCrt, 0);
        Game_SetMode(GAME_MODE_MAINMENU);
    }
}

// The steps are consecutive tests, not a switch, so one call can pass through several of them.
// When the scroll hint is not needed, the step after the fade leads to level 1 and on to the
// first-level step in the same call.
void Story_EarlySteps()
{
    if (LevelCrt < 2 && Game_Mode == GAME_MODE_CASTLE)
        HogBtns_SetMask(Hog_Buttons_states);
    // A negative value keeps the folder clock from running before the first castle.
    if (Story_Step < STORY_STEP_CASTLE_1)
        Allow_Castle_Folders = -1;

    if (Story_Step == STORY_STEP_NEW_GAME) {
        Ingame_LoadBackground(0);
        Story_Step = STORY_STEP_AFTER_FADE;
        Wanted_Game_Mode = GAME_MODE_BETWEEN;
        // The fade starts from zero because the next step waits for Fade_Alpha to reach 1 in the
        // between mode before it starts the hint scene.
        Fade_Alpha = 0.0f;
        Game_SetMode(GAME_MODE_STORY_FADEOUT);
    }

    if (Story_Step == STORY_STEP_AFTER_FADE || Story_Step == STORY_STEP_HINT_SCENE) {
        // Both must hold for the hint to be skipped: scrolling is switched off and the screen is
        // at least as tall as wanted.
        const bool no_hint = User_ScrollSpeed <= 0.0f && screen_dy >= Screen_Wanted_H;
        if (no_hint) {
            Story_Step = STORY_STEP_LEVEL_1;
        } else if (Story_Step == STORY_STEP_AFTER_FADE) {
            if (Game_Mode == GAME_MODE_BETWEEN && Fade_Alpha >= 1.0f) {
                // The step moves before the scene is started, and a failed start moves it on to
                // level 1, so the hint is not tried again.
                Story_Step = STORY_STEP_HINT_SCENE;
                if (StartStoryScene(SCENE_SCROLL_HINT)) {
                    HogBtns_ApplySaved();
                    Wanted_Game_Mode = GAME_MODE_HOG;
                    Game_SetMode(GAME_MODE_SCENE_FADEIN);
                } else {
                    Story_Step = STORY_STEP_LEVEL_1;
                }
            }
        } else if (Game_Mode != GAME_MODE_SCENE_FADEIN) {
            Hog_CheckCompletion();
            const bool hint_done = hog_crt == SCENE_SCROLL_HINT && hog_completed > 0;
            // The clamp keeps the lookup within castles 1 to 9 even when Current_Castle lies
            // outside them.
            const bool castle_scene = hog_crt == Castle_SceneOrder[std::clamp(Current_Castle, 1, 9)];
            if (Game_Mode == GAME_MODE_HOG) {
                if (hint_done || hog_crt < 0) Story_Step = STORY_STEP_LEVEL_1;
            } else if (Game_Mode == GAME_MODE_BETWEEN) {
                if (hint_done || hog_crt < 0 || hog_crt != SCENE_SCROLL_HINT || castle_scene ||
                    PlatInput_KeyDown(VK_ESCAPE))
                    Story_Step = STORY_STEP_LEVEL_1;
            } else {
                Story_Step = STORY_STEP_LEVEL_1;
            }
        }
    }

    if (Story_Step == STORY_STEP_LEVEL_1) {
        LevelCrt = 1;
        Match_displayedlevel = 1;
        Level_BgReady = 0;
        Ingame_LoadBackground(0);
        Game_SetMode(GAME_MODE_FADE_TO_BGFAKE);
        // Moving the step on makes this start of level 1 happen only once.
        Story_Step = STORY_STEP_FIRST_LEVEL;
        Log_Print("globalisator : start lvl 1");
    }
}

// Castles 6 and 9 are handled apart because their rule rows are empty: with zero thresholds, any
// level above 0 would count as enough to finish.
void Castle_Check(int castle)
{
    const int level = LevelCrt;
    // The sign matters: a negative result opens the way to finishing the castle, a positive one
    // holds it back, and WaitingMask treats zero and negative alike.
    const int affordable = CastleInv_FindAffordableObj(0);
    if (castle == CASTLE_6) {
        Castle6_Check(level, affordable);
    } else if (castle == CASTLE_9) {
        Castle9_Check(level, affordable);
    } else {
        const CastleRule& rule = Castle_Rules[std::clamp(castle, 1, 9)];
        if (InSceneModes()) {
            // The scene comes from Current_Castle, while the thresholds come from the castle in
            // the story step.
            const int scene = Castle_SceneOrder[std::clamp(Current_Castle, 1, 9)];
            if (!Scene_IsCompleted(scene)) {
                // For castle 2, whose a is 34, the waiting mask appears from level 35 while the
                // scene is still incomplete.
                if (level > rule.a) HogBtns_SetMask(WaitingMask(affordable));
            } else {
                // There are two ways to finish. Castle 3 has b1 64 and b2 49: with its scene
                // complete in these modes it finishes from level 65, but with a negative
                // affordability result it finishes from level 50.
                if (level > rule.b1) {
                    Castle_Finish(castle);
                    // Returning also skips the fade to the next level at the end, so the finished
                    // castle stays in view.
                    return;
                }
                Castle_NextLevelReq = rule.r;
                if (castle == CASTLE_8) {
                    Castle_NextLevelReq = CASTLE_9_LEVEL;
                    if (level < CASTLE_9_LEVEL) Castle_NextLevelReq = rule.r;
                }
                HogBtns_SetForMode();
            }
        }
        Hog_CheckCompletion();
        if (affordable < 0) {
            if (level > rule.b2) {
                Castle_Finish(castle);
                return;
            }
            HogBtns_SetMask(0x22);
            // Only in castle 1, one step past the first level and with the tutorial step's low bit
            // set, is the exit-castle button flagged.
            if (castle == 1 && Story_Step == STORY_STEP_FIRST_LEVEL + 1 && (Tut_Done[TUT_STEP_EXIT_CASTLE] & 1))
                SetButtonFlag(HOGBTN_EXIT_CASTLE, SHOP_FLAG, true);
        } else if (affordable > 0 && level > rule.b2) {
            HogBtns_SetMask(HOGBTN_MASK_CASTLE_BACK);
        }
    }
    // The next level fades in from the castle; not while a box of the story waits for its OK.
    if (Game_Mode == GAME_MODE_BETWEEN && Story_Step < STORY_STEP_OVER && !Dlg_AnyOpen())
        Game_SetMode(GAME_MODE_FADE_TO_BLACK);
}

// During a scene fade-in nothing is changed, so the step stays in this castle and a later
// Castle_Check can try again. Otherwise castle 2 marks scene 6 as done, sets the step to 300 and
// names castle 3 as next.
void Castle_Finish(int castle)
{
    if (Game_Mode == GAME_MODE_SCENE_FADEIN)
        return;
    const CastleRule& rule = Castle_Rules[std::clamp(castle, 1, 9)];
    Castle_OpenUnlockWallpaperBox();
    Castle_Completed = 1;
    HogBtns_SetMask(HOGBTN_MASK_CASTLE_BACK);
    // The test keeps the empty rule rows from marking scene 0.
    if (rule.scene_done > 0) Hog_state[rule.scene_done] |= 2;
    Story_Step = (castle + 1) * 100;
    Interim_enabled = 0;
    Story_NextCastle = castle + 1;
}

void Castle_OpenUnlockWallpaperBox()
{
    Allow_Castle_Folders = CASTLE_FOLDERS_LOCKED;
    CastleInv_SetHidden(1);
    UnlockWallpaper_Open();
}

// The gems that count are limited by the purse capacity, amulets add 100 apiece, and half of the
// sum is paid. With 500 gems, a capacity of 300 and 3 amulets, (300 + 300) * 0.5 gives 300. An odd
// sum loses its half: 301 gives 150.
int Castle_Reward()
{
    const int capacity = GemPurse_Capacity[std::clamp(Treasure_Chest_Size, 0, PURSE_TIERS - 1)];
    const int gems = std::min(Match_ColorResSum, capacity);
    return (int)((double)(gems + Match_AmuletsNbr * CASTLE_REWARD_AMULET) * 0.5);
}

void Castle_CompletedReward()
{
    Wanted_Game_Mode = GAME_MODE_CASTLE;
    Game_SetMode(GAME_MODE_STORY_FADEOUT);
    // Computed before the amulets and gems are cleared below, since it is derived from them; the
    // message needs the amount too.
    const int reward = Castle_Reward();
    // the castle just finished: Current_Castle moves on only when the fade-out ends
    SceneCompleted_Text = Txt_Get("MSGBOX_SCENE_COMPLETED1") + std::to_string(std::max(Current_Castle, 1)) +
                          Txt_Get("MSGBOX_SCENE_COMPLETED2") + std::to_string(reward) +
                          Txt_Get("MSGBOX_SCENE_COMPLETED3");
    // Once the reward is paid, the purse and amulet counts go to zero, so the same gems are not
    // paid twice.
    Money_Add(reward, 0);
    Match_AmuletsNbr = Match_AmuletsStartOfLevel = 0;
    std::fill(GemPurse_Counts, GemPurse_Counts + GEM_KINDS, 0);
    Match_ColorResSum = 0;
    SceneBox_Pending = 1;
    Story_FadeDelay = FADE_DELAY_REWARD_MS;
    Gfx_PopupText = Txt_Get("TXT_FX_SCENE_COMPLETED");
    Gfx_TextPopup3((float)Screen_Center_X, (float)(Screen_Center_Y - POPUP_RISE), Screen_Center_X,
                   Screen_Center_Y - POPUP_RISE, 0, 0, 0.0005f, 1.0f, 1.0f, 1.2f);
}

// Reached from Story_ContinueAfterLevel after StartCastleFadeIn, so it sets up the castle and the
// fade again before adding the spells.
void Castle_UnlockFirstSpell()
{
    Castle_Start(Current_Castle);
    Wanted_Game_Mode = GAME_MODE_CASTLE;
    Game_SetMode(GAME_MODE_SCENE_FADEIN);
    CastleInv_SetHidden(1);
    SetButtonFlag(HOGBTN_SHOP, SHOP_FLAG, true);
    // the six first levels by their use codes (40 the Bomb, marked new); the ids of the spell
    // folder's wares are not their uses
    init_inventory_object(FOLDER_SPELLS, 0, 0, -2, 40, 0, 0);
    for (int use : { 50, 70, 60, 80, 90 })
        init_inventory_object(FOLDER_SPELLS, 0, 0, 0, use, 0, 0);
}

// ---- the end of the story -----------------------------------------------------------------------

namespace {
// The final scene is complete: once, the score goes to the high scores.
void FinalSceneDone()
{
    // Story_FinalScene comes here on each pass while the completed scene is still current, so
    // without this bit the completion call would repeat.
    if (Match_WinStates & 8) return;
    Match_OnAllCompleted();
    Match_WinStates |= 8;
}
} // namespace

// Ends the story without the final scene: the step stops further castle checks, and the folders,
// the inventory and the mask-driven buttons are taken away.
void Story_OpenEndGameBox()
{
    Story_Step = STORY_STEP_OVER;
    EndGame_Open();
    Allow_Castle_Folders = CASTLE_FOLDERS_LOCKED;
    CastleInv_SetHidden(1);
    HogBtns_SetMask(0);
}

void Story_StartFinalScene()
{
    Gfx_ClearAll();
    // The result is kept and the rest of the setup is done either way, so a scene that cannot
    // start still leaves a consistent final step before it is counted as complete.
    const bool runs = StartStoryScene(SCENE_FINAL);
    Wanted_Game_Mode = GAME_MODE_BETWEEN;
    Game_SetMode(GAME_MODE_SCENE_FADEIN);
    Story_Step = STORY_STEP_FINAL;
    Hog_state[FINAL_SCENE_HOG_STATE] |= 2;
    CastleInv_SetHidden(1);
    HogBtns_SetMask(HOGBTN_MASK_CASTLE_BACK);
    if (!runs) FinalSceneDone();
}

// Handles three situations on successive passes: the final scene is running, it is already over,
// or it still has to be started.
void Story_FinalScene()
{
    Story_Step = STORY_STEP_FINAL;
    Wanted_Game_Mode = GAME_MODE_BETWEEN;
    if (hog_crt == SCENE_FINAL) {
        FinalScene_BurstMs -= (int)Frame_ms;
        if (FinalScene_BurstMs <= 0) {
            // The next burst comes after a random 500 to 1000 ms. The lower limit of 1 on the
            // screen sizes keeps the random ranges valid, and a height of 800 puts the burst
            // between -150 and 250.
            FinalScene_BurstMs = PlatRand_Int(500, 1000);
            Gfx_ColorBurst((float)PlatRand_Int(0, std::max(screen_dx, 1)),
                           (float)(PlatRand_Int(0, std::max(screen_dy / 2, 1)) - 150), 0.3f, -5);
        }
        Hog_CheckCompletion();
        if (hog_completed > 0) FinalSceneDone();
        return;
    }
    if (Match_WinStates & 8)
        return;   // the final scene is over: the high scores show
    Game_SetMode(GAME_MODE_BETWEEN);
    CastleInv_SetHidden(1);
    const bool runs = StartStoryScene(SCENE_FINAL);
    HogBtns_SetMask(HOGBTN_MASK_CASTLE_BACK);
    // Set after the start so that Story_Update comes straight back here on later passes, whatever
    // the step or relaxed mode.
    Match_WinStates |= 1 | 2;
    if (!runs) FinalSceneDone();
}

// ---- after a won level --------------------------------------------------------------------------

void Story_ContinueAfterLevel()
{
    PlatWindow_ShowPointer(true);
    Treasure_Flash_Timer = 0;
    Current_Castle_Folder = 0;
    // Saved before the step is changed below, so the backup holds the step the level was played
    // in.
    Match_StoryStepBackup = Story_Step;
    // Story_Update returns early while a level is running, so this lets the story move again. The
    // folder clock is stopped as well until StartCastleFadeIn sets it to 1.
    level_is_running = 0;
    Allow_Castle_Folders = -1;
    Level_BgReady = 0;
    HogBtns_SetForMode();
    Castle_Completed = 0;
    SetButtonFlag(HOGBTN_SHOP, SHOP_FLAG, false);

    if (LevelCrt == 0) {
        init_inventory_object(FOLDER_DWARF, OBJ_DWARF, 0, 0, 0, 0, 0);
        SetButtonFlag(HOGBTN_SHOP, SHOP_FLAG, true);
    }
    Tut_Steps[TUT_STEP_EXIT_CASTLE].condition = TUT_EXIT_CASTLE_COND;
    Tut_Steps[TUT_STEP_EXIT_CASTLE].timer = 100;

    // The change is picked up by the tests further down in the same call, so the first castle
    // opens without waiting for another won level.
    if (Story_Step == STORY_STEP_LEVEL_1)
        Story_Step = STORY_STEP_CASTLE_1;
    if (Story_Step == STORY_STEP_FIRST_LEVEL) {
        init_inventory_object(FOLDER_HAMMERS, 0, 0, 2, USE_FIRST_HAMMER, 0, 1);
        HAMMER_STATE = 2;
    }

    if (Story_Step == STORY_STEP_CASTLE_1) {
        StartCastleFadeIn();
        Story_Step = STORY_STEP_FIRST_LEVEL;
        HogBtns_SetMask(HOGBTN_MASK_CASTLE_BACK);
    } else if (Story_Step >= 100 && Story_Step < 1000) {
        StartCastleFadeIn();
        // Each won level adds one within the castle's hundred: 204 becomes 205 and still means
        // castle 2. The first spell is unlocked after this, only in castle 1 and only at level 3.
        ++Story_Step;
        HogBtns_SetMask(0x22);
        if (Story_Step < 200 && LevelCrt == 3)
            Castle_UnlockFirstSpell();
    } else if (Game_Mode == GAME_MODE_POSTGAME_FADEOUT) {
        Log_Print("something wrong happend after what_happend");
        StartCastleFadeIn();
    }
}

// ---- mini-games given by scene objects ----------------------------------------------------------

namespace {
// Pairs an event id with the folder and object passed to init_inventory_object. The ids are
// distinct, so the order of the rows does not affect the lookup.
struct MinigameEvent { int id, folder, object; };
inline constexpr MinigameEvent MINIGAME_EVENTS[] = {
    { 3417, 103, 1 },   { 3461, 103, 10 },  { 3478, 103, 20 },  { 3484, 103, 30 },
    { 3498, 105, 100 }, { 3507, 105, 104 }, { 3512, 105, 108 }, { 3524, 103, 40 },
    { 3536, 105, 112 }, { 3548, 103, 50 },  { 3572, 105, 116 }, { 3596, 103, 60 },
    { 3599, 103, 70 },  { 3608, 103, 80 },  { 3611, 103, 90 },  { 3614, 103, 100 },
    { 3617, 105, 120 }, { 3656, 105, 124 }, { 3698, 105, 128 },
};
inline constexpr int MINIGAME_TUTORIAL_EVENT = 3417;
inline constexpr int MINIGAME_TUTORIAL_LEVEL = 23;
inline constexpr int GFX_FLY_INVOBJ = 62;
inline constexpr int CHEAT_POPUP_RISE = 150;
} // namespace

// Gives the inventory object that belongs to the event: 3461 puts object 10 in folder 103. The
// price is used only in the cheat-mode text; nothing is charged here.
void Minigame_StartOrMoneyDialog(int event_id, int price, int x, int y)
{
    // the developer's cheat mode in the first chapter only names the event and its price
    if (Cheat_Mode == 1 && Chapter == 0) {
        COMPLETED_ROOM_FX_TITLE = "Special  Event (disabled) " + std::to_string(event_id) + " for price " +
                                  std::to_string(price);
        Gfx_TextPopup((float)Screen_Center_X, (float)(Screen_Center_Y - CHEAT_POPUP_RISE), 1, 0.5f, 1.0f);
        return;
    }
    const MinigameEvent* event = nullptr;
    for (const MinigameEvent& e : MINIGAME_EVENTS)
        if (e.id == event_id) event = &e;
    if (!event)
        return;   // ids 1, 2 and 3 and unknown ones give nothing
    init_inventory_object(event->folder, event->object, 0, 0, 0, 0, 0);
    // The tutorial is armed only by this one event and only below level 23.
    if (event_id == MINIGAME_TUTORIAL_EVENT && LevelCrt < MINIGAME_TUTORIAL_LEVEL) {
        Tut_Steps[TUT_STEP_MINIGAME].condition = TUT_MINIGAME_COND;
        Tut_Steps[TUT_STEP_MINIGAME].timer = 1000;
    }
    // The button has to be revealed before the test below, which shows the flying icon only when
    // the button is not hidden.
    HogBtns_SetMode();
    GUIBtn* b = hog_btns[HOGBTN_MINIGAME];
    // The icon starts 16 pixels right of and below the given point, so 100, 400 becomes 116, 416,
    // and its path ends at the button. A missing or hidden button or a completed castle leaves out
    // only the effect; the object has already been given.
    if (b && !(b->states & BTN_ST_HIDDEN) && !Castle_Completed)
        Gfx_CreateOnBezier(img_void_invobj, GFX_FLY_INVOBJ, x + 16, y + 16, x + 266, y - 284, x + 116,
                           y - 84, (int)b->x + 64, (int)b->y + 16, -1, 1.0f, 0, 1.0f, PLAT_BLEND_ALPHA,
                           0.0f, 1.0f, 1.0f, 1, 0, 255, 255, 255, 0, 0, 0.0f, 0);
}
