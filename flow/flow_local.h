// flow/flow_local.h — the game flow's own layouts and helpers; other folders use flow/flow.h.
#pragma once

#include <cstdint>
#include <string>

#include "flow/flow.h"

inline constexpr int SHOP_SPELL_FOLDER = 101;   // the shop folder of the spells (102 the hammers)

// The match record at the head of "match.mtc", little-endian, no padding. Made with every field 0.
#pragma pack(push, 4)
struct Match_File {
    int32_t size = MATCH_RECORD_BYTES;      // decides how much of the record is read
    int32_t Lives = 0, Score = 0, LevelFirst = 0, LevelCrt = 0, stored_LevelCrt = 0;
    int32_t Interim_enabled = 0, PlayedTime = 0, Lvl_PlayedTime = 0, LevelCrt_IsRunning = 0;
    int32_t Relaxed_Mode = 0, Hammer_Points = 0, CastleCrt = 0, CastleLevelCrt = 0;
    int32_t tutorialsdisabled = 0, Mana = 0, Money = 0, ManaLevel = 0, ColorResLevel = 0;
    int32_t ScoreStartOfLevel = 0;
    int64_t Time_Left = 0, Time_Bought = 0, Level_Spent_Hog_Time = 0;   // microseconds
    int32_t ColorResSum = 0, SpellsRuning = 0, SpellsSticked = 0, SpellsAllowGame = 0, GameMode = 0;
    int32_t ManaStartOfLevel = 0, MoneyStartOfLevel = 0, MatchMoneyBoughtItems = 0, WinStates = 0;
    int32_t LevelWinPhase = 0, AlarmTriggered = 0, displayedlevel = 0, Hog_Buttons_states = 0;
    int32_t MovesLeft = 0, StoryStepBackup = 0;
    float   UscrollSpeed = 0.0f;
    int32_t GemsStartOfLevel = 0, AmuletsStartOfLevel = 0, AmuletsNbr = 0;
    int32_t ManabottlesStartOfLevel = 0, Manabottles_gathered = 0, Manabottles_used = 0;
    int32_t HammerRefillStartOfLevel = 0, HammerRefill_gathered = 0;
    int32_t Coin1_StartOfLevel = 0, Coin1_gathered = 0, Coin2_StartOfLevel = 0, Coin2_gathered = 0;
    int32_t Timed_Coin1_StartOfLevel = 0, Timed_Coin1_gathered = 0;
    int32_t Timed_Coin2_StartOfLevel = 0, Timed_Coin2_gathered = 0;
    int32_t MatchTotalPuzzleMoneyBonus = 0, ManaUsedInLevel = 0, Hammer_Points_OnWin = 0;
    int32_t Game_Mode_Before_Fade = 0, Game_Mode_After_Fade = 0, Current_Wizard_Id = 0;
    int32_t Next_Wizard_To_Free = 0, hog_id = 0, event_idx = 0, MinigameFromLevel = 0;
    int32_t Story_step = 0, Tutorial_step = 0, Tutorial_crt = 0, MatchMoneyTiles = 0;
    int32_t saved_bought_hammer_refill = 0, saved_bought_mana_bottle = 0;
    int32_t saved_bought_cracker_upgrade = 0;
};
#pragma pack(pop)
static_assert(sizeof(Match_File) == MATCH_RECORD_BYTES);

// The record of a file, as much as it holds (fields beyond its size stay 0); false when too short
// to hold even its size.
bool MatchRecord_Read(const std::string& bytes, Match_File& out);
