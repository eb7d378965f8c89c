// flow/match_file.cpp — the saved match of the current player: the record file "match.mtc" with
// the match's counters and tables, the board "match.lev" while a level runs, and the previous save
// of both as "match2". Every file is written whole to a temporary file and renamed into place, in
// an order that leaves one whole save on disk whenever the game stops.
#include "flow/flow_local.h"

#include <algorithm>
#include <cstring>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "board/board_specials.h"
#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat_file.h"
#include "scenes/inv.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

int Match_Chosen           = 0;
int Match_ModeRequested    = 0;
int Match_ModeStored       = 0;
int Resumed_Hog_Crt        = -1;
int Game_Mode_Just_Choosen = 0;
int Match_BoardOwned       = 0;

namespace {

// The tables after the record, in the file's order.
struct TablePart {
    void*  memory;
    size_t bytes;
};
const TablePart TABLE_PARTS[] = {
    { GemPurse_Counts, sizeof GemPurse_Counts },
    { Spell_Datas, sizeof Spell_Datas },
    { GemPurse_Gathered, sizeof GemPurse_Gathered },
    { Wizard_SaveArray, sizeof Wizard_SaveArray },
    { Hog_state, sizeof Hog_state },
    { Dialog_Seen, sizeof Dialog_Seen },
    { Tut_Done, sizeof Tut_Done },
    { Tut_Steps, sizeof Tut_Steps },
};
constexpr size_t TablesBytes()
{
    return sizeof GemPurse_Counts + sizeof Spell_Datas + sizeof GemPurse_Gathered +
           sizeof Wizard_SaveArray + sizeof Hog_state + sizeof Dialog_Seen + sizeof Tut_Done +
           sizeof Tut_Steps;
}
static_assert(TablesBytes() == (size_t)MATCH_TABLES_BYTES);

// A record holds more than its size field, and no more than a few of this game's records.
inline constexpr int MATCH_RECORD_MIN = 8;
inline constexpr int MATCH_RECORD_MAX = 4096;
inline constexpr int CASTLE_LAST      = 9;   // Castle_SceneOrder entries 1..9

std::string MtcPath(int which) { return (which == 2 ? Match2_Path : Match_Path) + Match_ExtMtc; }
std::string LevPath(int which) { return (which == 2 ? Match2_Path : Match_Path) + Match_ExtLev; }

// A field the record's size covers.
bool Holds(const Match_File& f, const int32_t& field)
{
    return (const char*)&field - (const char*)&f + (long)sizeof field <= (long)f.size;
}

// The fields a load sets straight back into the variable a save took them from.
struct SameField {
    int32_t Match_File::*field;
    int*                 value;
};
const SameField SAME_FIELDS[] = {
    { &Match_File::Lives, &Match_Lives },
    { &Match_File::Score, &Match_Score },
    { &Match_File::LevelFirst, &Match_LevelFirst },
    { &Match_File::stored_LevelCrt, &Stored_Level },
    { &Match_File::Interim_enabled, &Interim_enabled },
    { &Match_File::PlayedTime, &Match_PlayedTime },
    { &Match_File::Lvl_PlayedTime, &Match_LvlPlayedTime },
    { &Match_File::LevelCrt_IsRunning, &level_is_running },
    { &Match_File::Hammer_Points, &Hammer_Points },
    { &Match_File::CastleCrt, &Current_Castle },
    { &Match_File::tutorialsdisabled, &Tut_Off },
    { &Match_File::Mana, &Match_Mana },
    { &Match_File::Money, &Match_money },
    { &Match_File::ManaLevel, &Match_ManaLevel },
    { &Match_File::ColorResLevel, &Treasure_Chest_Size },
    { &Match_File::ScoreStartOfLevel, &Match_ScoreStartOfLevel },
    { &Match_File::ColorResSum, &Match_ColorResSum },
    { &Match_File::SpellsAllowGame, &SpellsAllowGame },
    { &Match_File::GameMode, &Match_GameMode },
    { &Match_File::ManaStartOfLevel, &Match_ManaStartOfLevel },
    { &Match_File::MoneyStartOfLevel, &Match_MoneyStartOfLevel },
    { &Match_File::MatchMoneyBoughtItems, &Match_MatchMoneyBoughtItems },
    { &Match_File::WinStates, &Match_WinStates },
    { &Match_File::LevelWinPhase, &LevelWinPhase },
    { &Match_File::AlarmTriggered, &AlarmTriggered },
    { &Match_File::Hog_Buttons_states, &Hog_Buttons_states },
    { &Match_File::MovesLeft, &Match_MovesLeft },
    { &Match_File::StoryStepBackup, &Match_StoryStepBackup },
    { &Match_File::GemsStartOfLevel, &Match_GemsStartOfLevel },
    { &Match_File::AmuletsStartOfLevel, &Match_AmuletsStartOfLevel },
    { &Match_File::AmuletsNbr, &Match_AmuletsNbr },
    { &Match_File::ManabottlesStartOfLevel, &Match_ManabottlesStartOfLevel },
    { &Match_File::Manabottles_gathered, &Match_manabottles_counted },
    { &Match_File::Manabottles_used, &Match_manabottles_used },
    { &Match_File::HammerRefillStartOfLevel, &Match_HammerRefillStartOfLevel },
    { &Match_File::HammerRefill_gathered, &Match_HammerRefill_gathered },
    { &Match_File::Coin1_StartOfLevel, &Match_Coin1_StartOfLevel },
    { &Match_File::Coin1_gathered, &Match_Coin1_gathered },
    { &Match_File::Coin2_StartOfLevel, &Match_Coin2_StartOfLevel },
    { &Match_File::Coin2_gathered, &Match_Coin2_gathered },
    { &Match_File::Timed_Coin1_StartOfLevel, &Match_Timed_Coin1_StartOfLevel },
    { &Match_File::Timed_Coin1_gathered, &Match_Timed_Coin1_gathered },
    { &Match_File::Timed_Coin2_StartOfLevel, &Match_Timed_Coin2_StartOfLevel },
    { &Match_File::Timed_Coin2_gathered, &Match_Timed_Coin2_gathered },
    { &Match_File::MatchTotalPuzzleMoneyBonus, &Match_MatchTotalPuzzleMoneyBonus },
    { &Match_File::ManaUsedInLevel, &Match_ManaUsedInLevel },
    { &Match_File::Hammer_Points_OnWin, &Match_Hammer_Points_OnWin },
    { &Match_File::Game_Mode_Before_Fade, &Match_GameModeBeforeFade },
    { &Match_File::Game_Mode_After_Fade, &Wanted_Game_Mode },
    { &Match_File::MinigameFromLevel, &Match_MinigameFromLevel },
    { &Match_File::Story_step, &Story_Step },
    { &Match_File::Tutorial_step, &Tutorial_Step },
    { &Match_File::Tutorial_crt, &Tutorial_crt },
    { &Match_File::MatchMoneyTiles, &Match_MatchMoneyTiles },
    { &Match_File::saved_bought_hammer_refill, &Match_saved_bought_hammer_refill },
    { &Match_File::saved_bought_mana_bottle, &Match_saved_bought_mana_bottle },
    { &Match_File::saved_bought_cracker_upgrade, &Match_saved_bought_cracker_upgrade },
};

Match_File RecordFromState(int level)
{
    Match_File f;
    for (const SameField& s : SAME_FIELDS)
        f.*s.field = *s.value;
    f.size = MATCH_RECORD_BYTES;
    f.LevelCrt = level;
    f.Relaxed_Mode = Relaxed_Mode;
    f.Time_Left = Match_Time_Left;
    f.Time_Bought = Match_Time_Bought;
    f.Level_Spent_Hog_Time = Match_Level_Spent_Hog_Time;
    f.SpellsRuning = SpellsRuning;
    f.SpellsSticked = Spellsticked;
    f.displayedlevel = Match_displayedlevel;
    f.UscrollSpeed = User_ScrollSpeed;
    f.Current_Wizard_Id = Wizard_CurrentId() + 1;
    f.hog_id = hog_crt;
    return f;   // CastleLevelCrt, Next_Wizard_To_Free and event_idx are always 0
}

void StateFromRecord(const Match_File& f)
{
    for (const SameField& s : SAME_FIELDS)
        *s.value = f.*s.field;
    LevelCrt = f.LevelCrt;
    Match_displayedlevel = f.displayedlevel;
    if (LevelCrt < 1) {
        LevelCrt = 1;
        Match_displayedlevel = 1;
    }
    Match_Time_Left = f.Time_Left;
    Match_Time_Bought = f.Time_Bought;   // all 64 bits: a long level's bought time does not wrap
    Match_Level_Spent_Hog_Time = (int32_t)f.Level_Spent_Hog_Time;
    User_ScrollSpeed = ScrollSpeed_Check(f.UscrollSpeed, screen_dy);
    ScrollSpeed_Set(User_ScrollSpeed);
    Match_NextWizardToFree = f.Next_Wizard_To_Free;
    if (f.hog_id > 0)
        Resumed_Hog_Crt = f.hog_id;

    // the stored level number may not run ahead of the current one
    if (Stored_Level < LevelCrt && Stored_Level > 1 && LevelCrt < 101) {
        Log_Debug("problem with stored level number : ");
        Stored_Level = 0;
    }
    Match_ModeStored = f.Relaxed_Mode;
    Relaxed_Mode = Match_ModeRequested != 0 ? (Match_ModeRequested & ~0x1000) : f.Relaxed_Mode;
    const int wizard = std::max(f.Current_Wizard_Id, -1);
    Wizard_Select(wizard == 0 ? -1 : wizard - 1);
}

void Delete(const std::string& path)
{
    if (PlatFile_Exists(path))
        PlatFile_Delete(path);
}

// A copy whose source is missing is no error; one that fails is said, and the rotation goes on.
void CopyIfThere(const std::string& from, const std::string& to)
{
    if (PlatFile_Exists(from) && !PlatFile_Copy(from, to))
        Flow_WriteFailed(to);
}

// The record of which, read whole; "" when it is missing or fails the check (said in the log).
std::string ReadUsable(int which)
{
    std::string bytes, why;
    const std::string path = MtcPath(which);
    if (!PlatFile_ReadAll(path, bytes))
        return "";
    if (!MatchRecord_Check(bytes, &why)) {
        Log_Print(path + ": " + why + "; not used");
        return "";
    }
    return bytes;
}

} // namespace

bool MatchRecord_Read(const std::string& bytes, Match_File& out)
{
    out = Match_File{};
    if (bytes.size() < sizeof(int32_t))
        return false;
    int32_t size = 0;
    std::memcpy(&size, bytes.data(), sizeof size);
    const size_t n = std::min({ (size_t)std::max(size, 0), sizeof(Match_File), bytes.size() });
    std::memcpy(&out, bytes.data(), n);
    out.size = size;
    return true;
}

bool MatchRecord_Check(const std::string& bytes, std::string* why)
{
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    Match_File f;
    if (!MatchRecord_Read(bytes, f))
        return fail("too short for a match record");
    if (f.size < MATCH_RECORD_MIN || f.size > MATCH_RECORD_MAX)
        return fail("record size " + std::to_string(f.size) + " is not a match record's");
    if (bytes.size() != (size_t)f.size + (size_t)MATCH_TABLES_BYTES)
        return fail(std::to_string(bytes.size()) + " bytes, where record size " + std::to_string(f.size) +
                    " needs " + std::to_string(f.size + MATCH_TABLES_BYTES));
    if (Holds(f, f.LevelCrt) && f.LevelCrt > LEVELS_SHIPPED)
        return fail("level " + std::to_string(f.LevelCrt) + " does not exist");
    if (Holds(f, f.CastleCrt) && (f.CastleCrt < 0 || f.CastleCrt > CASTLE_LAST))
        return fail("castle " + std::to_string(f.CastleCrt) + " does not exist");
    if (Holds(f, f.ColorResLevel) && (f.ColorResLevel < 0 || f.ColorResLevel >= PURSE_TIERS))
        return fail("chest tier " + std::to_string(f.ColorResLevel) + " does not exist");
    if (Holds(f, f.Current_Wizard_Id) && (f.Current_Wizard_Id < 0 || f.Current_Wizard_Id > WIZARDS))
        return fail("wizard " + std::to_string(f.Current_Wizard_Id) + " does not exist");
    if (Holds(f, f.hog_id) && (f.hog_id < -1 || f.hog_id >= HOG_SCENES))
        return fail("scene " + std::to_string(f.hog_id) + " does not exist");
    return true;
}

std::string Match_RecordBytes(int level)
{
    Wizards_ToSaveArray();
    const Match_File f = RecordFromState(level);
    std::string bytes((const char*)&f, sizeof f);
    bytes.reserve(MATCH_FILE_BYTES);
    for (const TablePart& t : TABLE_PARTS)
        bytes.append((const char*)t.memory, t.bytes);
    return bytes;
}

int Match_ApplyRecord(const std::string& bytes)
{
    Match_File f;
    if (!MatchRecord_Read(bytes, f) || f.size < MATCH_RECORD_MIN)
        return 0;
    if (f.size > MATCH_RECORD_BYTES)
        Log_Print("Match_Load(): size read bigger! Newer version?");
    else if (f.size < MATCH_RECORD_BYTES)
        Log_Print("Match_Load(): size read smaller! Older version?");
    StateFromRecord(f);
    size_t at = (size_t)f.size;
    for (const TablePart& t : TABLE_PARTS) {
        if (at + t.bytes > bytes.size())
            break;   // a checked file always holds them; a cut one keeps the rest as they were
        std::memcpy(t.memory, bytes.data() + at, t.bytes);
        at += t.bytes;
    }
    Spells_ResetAfterLoad();                // nothing held or running, owned levels the table can hold
    Tut_AfterLoad();                        // a shown step the table holds, or none
    Wizards_FromSaveArray();
    return 1;
}

int Match_Save(int level)
{
    const std::string folder = Data_Folder + Player_Dir;
    if (!PlatFile_IsDir(folder) && !PlatFile_MakeDir(folder)) {
        Flow_WriteFailed(folder);
        return 0;
    }
    const std::string path = MtcPath(1);
    int ok = 1;
    if (!PlatFile_WriteAll(path, Match_RecordBytes(level))) {
        Flow_WriteFailed(path);
        ok = 0;
    }
    InvFolder::SaveFileAll();
    if (Game_Mode == GAME_MODE_HOG)
        Hog_SaveFile(1, 0, 0);
    return ok;
}

// The order keeps one whole save on disk at every moment: the previous pair becomes "match2"
// before "match.mtc" goes, and the new "match.mtc" comes last, after its board.
int Match_SaveCurrent(int level, int running)
{
    if (Match_Path.empty())
        return 0;   // no player's folder yet: start-up has not read the configuration
    if (Game_Mode == GAME_MODE_INGAME)
        Spells_CancelHeld();
    if (Match_MinigameFromLevel == 1)
        running = 1;
    level_is_running = running;
    Match_GameMode = Game_Mode;

    // Only a whole "match" becomes the backup: after an interrupted save "match2" may be the one
    // whole save on disk, and it stays until a new "match" is written.
    if (!ReadUsable(1).empty()) {
        Delete(MtcPath(2));
        CopyIfThere(LevPath(1), LevPath(2));
        CopyIfThere(MtcPath(1), MtcPath(2));
        Delete(MtcPath(1));
    }

    int ok = 1;
    if (level_is_running > 0 && Match_BoardOwned) {
        if (LevelSave(LevPath(1)) != 0) {
            Log_Print(LevelLoad_LastError);
            Flow_WriteFailed(LevPath(1));
            ok = 0;
        }
    }
    if (!Match_Save(level))
        ok = 0;
    if (!ConfigBin_Save())
        ok = 0;
    return ok;
}

int Match_ChooseFile()
{
    Match_Chosen = 0;
    Match_File f[2];
    bool found[2] = { false, false };
    for (int which = 1; which <= 2; ++which) {
        const std::string bytes = ReadUsable(which);
        found[which - 1] = !bytes.empty() && MatchRecord_Read(bytes, f[which - 1]);
    }
    if (!found[0] && !found[1]) {
        Log_Print("Can not find Match file ?!" + MtcPath(2));
        return 0;
    }
    if (found[0] != found[1]) {
        Match_Chosen = found[0] ? 1 : 2;
        return 0;
    }
    // further in the story wins; on equal steps "match" only with more played time
    if (f[0].Story_step != f[1].Story_step)
        Match_Chosen = f[0].Story_step > f[1].Story_step ? 1 : 2;
    else
        Match_Chosen = f[0].PlayedTime > f[1].PlayedTime ? 1 : 2;
    return 0;
}

int Match_Load(int which)
{
    int pick = 1;
    if (which == 1) {
        Match_ChooseFile();
        pick = Match_Chosen == 2 ? 2 : 1;
    }
    std::string bytes = ReadUsable(pick);
    if (bytes.empty() && which == 1) {
        pick = 3 - pick;   // the other generation, when the chosen one went bad since
        bytes = ReadUsable(pick);
    }
    if (bytes.empty()) {
        Log_Debug("Match_Load(): cant open match file! " + MtcPath(pick));
        Story_Step = 0;   // whichever slot: a player without a match is at the story's start
        Relaxed_Mode = -1;
        Game_Mode_Just_Choosen = 0;
        return 0;
    }
    Match_Chosen = pick;
    return Match_ApplyRecord(bytes);
}

std::string Match_BoardPath() { return LevPath(Match_Chosen == 2 ? 2 : 1); }

int Match_Exists()
{
    // a file the loader would refuse offers no resume
    return !ReadUsable(1).empty() || !ReadUsable(2).empty() ? 1 : 0;
}

void Match_Erase(int user)
{
    Log_Debug("Match_Erase " + std::to_string(user));
    Match_WinStates = 0;
    Match_ColorResSum = 0;
    Story_Step = 0;
    Relaxed_Mode = -1;
    // the inventory begins again: the menu folders, the six castles' folders with their files,
    // every folder's state, then no object is left
    Inv_ResetMenuFolders();
    for (int k = 1; k <= 6; ++k) InvFolder_Reset(Castle_FolderOrder[k], 1);
    Inv_ResetAll();
    Inv_FreeAll();
    Level_BgReady = 0;
    Match_BoardOwned = 0;
    // the slot given: its own folder, whoever is current
    const std::string folder = Data_Folder + "/player" + std::to_string(std::clamp(user, 0, PLAYERS_MAX - 1)) + "/";
    for (const char* name : { "match", "match2" })
        for (const std::string& ext : { Match_ExtMtc, Match_ExtLev })
            Delete(folder + name + ext);
}
