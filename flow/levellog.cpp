// flow/levellog.cpp — the player's level logs (a statistics record at the head of each level's
// log whenever a level ends), the log export with its summary, the backup after a won level and
// the developer's writing of the board over every level file.
#include "flow/flow.h"
#include "flow/flow_local.h"

#include <cstdio>
#include <string>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "board/board_specials.h"
#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat_file.h"
#include "platform/plat_time.h"
#include "platform/plat_window.h"
#include "spells/spells.h"

// Turns the match's global counters into text: a record is built from the current level's figures
// and put in front of that level's log, and the export joins those logs and ends with a summary of
// owned power-ups and settings. The text builders only read the globals, so a record has to be
// made while the counters and their start-of-level values still belong to the level that ended.
// The writing functions pass the finished text to PlatFile and report a failure in the log. The
// backup copies the player's folder and both config files, and the developer's routine saves one
// board under many level names.
int Trade_GoldSpent = 0;

namespace {

const char* const CRLF = "\r\n";
inline constexpr int RECORD_DASHES = 134;         // the line that opens a record
inline constexpr int RECORD_STARS  = 121;         // the line that closes it
inline constexpr int EXPORT_LEVELS = 100;         // the export joins the logs of levels 0..99
inline constexpr size_t EXPORT_MAX_CHARS = 1000000;   // joining stops after the log that passes this

std::string Num(int64_t v) { return std::to_string(v); }

// A float as the summary writes it: "%f", C locale.
std::string FloatText(double v)
{
    // The widest float in "%f" form takes a sign, 39 digits, the point and six decimals, so 64
    // characters hold it; 0.5 becomes 0.500000. A longer double would be cut at the end of the
    // buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

int GemsGathered()
{
    int sum = 0;
    for (int k = 0; k < GEM_KINDS; ++k) sum += GemPurse_Counts[k];
    return sum;
}

// The time line of the record, by the style.
std::string TimeLine()
{
    // Both times are divided by MICROS as integers, which drops any remainder. The moves text
    // brings its own CRLF and the record adds another, so a blank line follows it.
    const int style = Style_Bits();
    if ((style & RELAXED_RELAXED) == 0)
        return "Game TIME :" + Num(Match_Time_Left / MICROS) + " Level's Time : " + Num(Level_Time / MICROS);
    if ((style & RELAXED_MOVES) == 0)
        return "TIME played:" + Num((Level_Time - Match_Time_Left) / MICROS) + " -left:" +
               Num(Match_Time_Left / MICROS);
    return "Moves Left:" + Num(Match_MovesLeft) + " - moves bought:" + Num(Moves_Bought) + CRLF;
}

// The summary stops at the first owned item and takes the level as 3 minus its index, so the order
// within items decides which level is reported.
struct PowerUp { int folder; int items[3]; const char* name; };   // items from the highest level down
const PowerUp POWER_UPS[] = {
    { SHOP_HAMMER_FOLDER, { 32, 31, 30 }, "Hammer" },
    { SHOP_SPELL_FOLDER, { 42, 41, 40 }, "Bomb" },
    { SHOP_SPELL_FOLDER, { 82, 81, 80 }, "ChainDestroy" },
    { SHOP_SPELL_FOLDER, { 52, 51, 50 }, "FireBall" },
    { SHOP_SPELL_FOLDER, { 62, 61, 60 }, "Lightning" },
    { SHOP_SPELL_FOLDER, { 72, 71, 70 }, "Chroma" },
    { SHOP_SPELL_FOLDER, { 92, 91, 90 }, "Launcher" },
};

void Notice(const std::string& text)
{
    Log_Print(text);
    PlatWindow_MessageBox(Game_Title, text);
}

} // namespace

std::string LevelLog_Number(int level)
{
    // The number is part of the file name, so a changed padding would no longer find existing
    // logs: 7 gives 007, 42 gives 042 and 123 gives 0123.
    if (level < 10) return "00" + Num(level);
    if (level < 1000) return "0" + Num(level);
    return Num(level);
}

std::string LevelLog_Path(int level)
{
    // The parts are joined without a separator, so Player_Dir has to bring the ones before and
    // after it.
    return Data_Folder + Player_Dir + "level_" + LevelLog_Number(level) + ".log";
}

std::string LevelLog_Record(const std::string& date_time)
{
    std::string r;
    r += std::string(RECORD_DASHES, '-') + CRLF;
    // A player index out of range gives an empty name here, while the skill figures further down
    // fall back to player 0.
    const std::string name = PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? Player_Names[PLAYER_CRT] : std::string();
    r += "Player: " + name + " at " + date_time + CRLF;
    r += "------------>  Overall Time Played on that level:" + Num(Match_LvlPlayedTime / 1000) + CRLF;
    // Bought moves are added because they also swell the number left: 30 at the start, 3 bought
    // and 5 left give 30 - 5 + 3 = 28 used.
    if (Style_Moves())
        r += "------------>  Total Moves used:" + Num(Level_MovesProc - Match_MovesLeft + Moves_Bought) + CRLF;
    // A level that ended with no more money than it began with gets no money line; the amulet line
    // below is written whatever its difference is.
    if (Match_money - Match_MoneyStartOfLevel > 0)
        r += "------------>  Money earned this level : " + Num(Match_money - Match_MoneyStartOfLevel) + CRLF;
    r += "------------>  Total gems earned this level = " + Num(GemsGathered()) + CRLF;
    r += "------------>  Amulets gathered in that level : " + Num(Match_AmuletsNbr - Match_AmuletsStartOfLevel) +
         CRLF + CRLF;
    r += "------------>  Gold spent on trades : " + Num(Trade_GoldSpent) + CRLF;
    r += "------------>  Lives : " + Num(Match_Lives) + CRLF;
    r += TimeLine() + CRLF;
    r += "Coins1: " + Num(Match_Timed_Coin1_gathered) + " Coins 2 : " + Num(Match_Timed_Coin2_gathered) + CRLF;
    r += "Bag of Coins: " + Num(Match_Coin1_gathered) + CRLF;
    // This is the change since the level began, not the stock: 50 at the start and 30 now give
    // -20. The line is still written then if mana was used, with the used amount beside it.
    const int mana = Match_Mana - Match_ManaStartOfLevel;
    if (mana > 0 || Match_ManaUsedInLevel > 0) {
        r += "Mana remaining: " + Num(mana);
        if (Match_ManaUsedInLevel > 0) r += " used:" + Num(Match_ManaUsedInLevel);
        r += CRLF;
    }
    r += "Mana Bottles: " + Num(Match_manabottles_counted) + CRLF;
    const int p = PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? PLAYER_CRT : 0;
    // The skill, bought time, hidden-object time and story step share one line, which is closed
    // after the story step.
    r += "Player Skill target: " + Num(Player_Skill_target[p]) + " - Player Skill: " + Num(Player_SkillAvg[p]);
    if (Match_Time_Bought > 0) r += " -bought time:" + Num(Match_Time_Bought / MICROS);
    if (Match_Level_Spent_Hog_Time > 0) r += "HOG TIME played:" + Num(Match_Level_Spent_Hog_Time / 1000);
    r += "Story_step: " + Num(Story_Step) + CRLF + CRLF;
    r += std::string(RECORD_STARS, '*') + CRLF;
    return r;
}

void LevelWon_DumpInfo(int level)
{
    // The log is read whole and rewritten with the new record in front, so the newest record
    // stands first. A failed read is taken to mean that the level has no log yet.
    const std::string path = LevelLog_Path(level);
    std::string old;
    if (!PlatFile_ReadAll(path, old)) {
        // the first record of the level makes its log
        if (!PlatFile_WriteAll(path, "")) {
            Log_Print("LevelWon_DumpInfo: failed to create file: " + path);
            return;
        }
        // Reading the new file back proves that it can be opened before a record is built for it.
        if (!PlatFile_ReadAll(path, old)) {
            Log_Print("LevelWon_DumpInfo: failed to open created file: " + path);
            return;
        }
    }
    const std::string record = LevelLog_Record(PlatTime_LocalText("%d %b %Y %H:%M:%S"));
    if (!PlatFile_WriteAll(path, record + old))
        Log_Print("LevelWon_DumpInfo: failed to write file: " + path);
}

std::string UserLogs_Summary()
{
    std::string s;
    for (const PowerUp& p : POWER_UPS)
        for (int level = 0; level < 3; ++level)
            if (Shop_ItemOwned(p.folder, p.items[level])) {
                // With items 31 and 30 owned, index 1 matches first and gives "+Hammer 2"; the
                // break keeps the lower level out of the list.
                s += std::string("+") + p.name + " " + Num(3 - level) + CRLF;
                break;
            }
    const int pc = PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? PLAYER_CRT : 0;
    s += "Screen DX :" + Num(screen_dx) + CRLF;
    s += "Screen DY :" + Num(screen_dy) + CRLF;
    s += "Windows mode :" + Num(WINDOWED_MODE) + CRLF;
    s += "Low Resolution mode :" + Num(LOWRESOLUTION_MODE) + CRLF;
    s += "Music Volume :" + FloatText(Mus_Vol[pc]) + CRLF;
    s += "Fx Volume :" + FloatText(FX_VOL[pc]) + CRLF;
    s += "Ambient Volume :" + FloatText(Amb_Vol[pc]) + CRLF;
    s += "Scroll Speed :" + FloatText(User_ScrollSpeed) + CRLF;
    s += "Biggest_Function_Duration :" + Num(Biggest_Function_Duration) + CRLF;
    s += "Average fps :" + Num(Avg_FPS) + CRLF;
    s += std::string("-------------- Timings-------------") + CRLF;
    // Dividing by 1000.0 keeps the fraction of a second here; the match time on the next line is
    // divided as an integer and loses it.
    s += "Overal Played time :" + FloatText(Total_Time_played / 1000.0) + CRLF;
    s += "Match Played Time :" + Num(Match_PlayedTime / 1000) + CRLF;
    return s;
}

std::string UserLogs_Join()
{
    std::string text;
    // The size is tested before each log, so a log is taken whole or not at all and the limit can
    // be passed by one log: at 999,000 characters a log of 5,000 is still added, then the loop
    // ends.
    for (int level = 0; level < EXPORT_LEVELS && text.size() <= EXPORT_MAX_CHARS; ++level) {
        std::string log;
        // A level without a readable log is passed over and leaves no heading in the export.
        if (!PlatFile_ReadAll(LevelLog_Path(level), log)) continue;
        text += "Level : " + Num(level) + CRLF + log;
    }
    return text;
}

std::string UserLogs_ExportPath()
{
    // the player's name reaches a file name: only letters, digits, blank, '_' and '-' stay
    std::string name = PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? Player_Names[PLAYER_CRT] : std::string();
    // Each character outside the allowed set is replaced, not removed, so the length stays the
    // same: "Ann*1" becomes "Ann_1". Path separators and dots are replaced too, which keeps the
    // file inside Data_Folder.
    for (char& c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
                        c == '_' || c == '-';
        if (!ok) c = '_';
    }
    return Data_Folder + "/" + Num(LevelCrt) + "_GRF_logs_" + name + ".txt";
}

bool UserLogs_Store()
{
    Log_Print("Store User's Logs datas in logs.txt");
    const std::string path = UserLogs_ExportPath();
    if (PlatFile_WriteAll(path, UserLogs_Join() + UserLogs_Summary())) return true;
    Log_Print("can't write the log export " + path);
    return false;
}

std::string Backup_Folder(int player, int level)
{
    return Data_Folder + "/player" + Num(player) + "_lvl_" + Num(level);
}

void Level_Backup()
{
    // The folder name holds player and level, so each pair has its own backup, for example
    // player0_lvl_12 with a player0 folder inside.
    const std::string folder = Backup_Folder(PLAYER_CRT, LevelCrt);
    if (!PlatFile_MakeDir(folder)) {
        std::printf("Can't create Log directory %s\n", folder.c_str());
        std::fflush(stdout);
        return;
    }
    const std::string player = Data_Folder + "/player" + Num(PLAYER_CRT);
    // The three copies don't depend on each other: a failed one shows a notice and the next is
    // still tried.
    if (!PlatFile_CopyDir(player, folder + "/player" + Num(PLAYER_CRT)))
        Notice("Error while backuping games data from " + player + " in " + folder);
    if (!PlatFile_Copy(Data_Folder + "/config.bin", folder + "/config.bin"))
        Notice("Error back config.bin : " + Data_Folder + "/config.bin" + " in " + folder);
    if (!PlatFile_Copy(Data_Folder + "/config.txt", folder + "/config.txt"))
        Notice("Error while backuping config.txt from " + Data_Folder + "/config.txt" + " in " + folder);
}

int Levels_SaveAll()
{
    // the developer's copies go to a disk folder of their own, never over the embedded levels
    const std::string folder = Data_Folder + "/levels";
    if (!PlatFile_MakeDir(folder)) {
        Log_Print("Levels_SaveAll: can't create " + folder);
        return 0;
    }
    int written = 0;
    // LevelSave gets only a path, so each pass writes the board as it stands now; no level is
    // loaded in between.
    for (int level = 1; level <= LEVELS_SHIPPED; ++level) {
        Log_Print(" Level : " + Num(level) + " ----------------------------------------------------\r\nSAVE");
        char name[32];
        std::snprintf(name, sizeof name, "/gf_level_%03d.lev", level);
        // LevelSave reports success as 0. A failed level is logged and the loop goes on, so the
        // caller can compare the returned count with LEVELS_SHIPPED.
        if (LevelSave(folder + name) == 0) ++written;
        else Log_Print("Levels_SaveAll: can't write " + folder + name);
    }
    return written;
}
