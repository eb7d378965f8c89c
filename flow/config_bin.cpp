// flow/config_bin.cpp — config.bin: the per-player and per-level progress tables, volumes, played
// time and loading-bar length, each table one section at a fixed offset; and the rules by which
// board entries, wins and losses change the tables.
#include "flow/flow.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat_file.h"
#include "platform/plat_time.h"

float FX_VOL[PLAYERS_MAX], Mus_Vol[PLAYERS_MAX], Amb_Vol[PLAYERS_MAX];
int   ConfigBin_Layout[CONFIGBIN_IDS][2];
int   Player_LevelSpare[PLAYERS_MAX][PROGRESS_LEVELS];
int   Player_LastLevel[PLAYERS_MAX];
int   Player_LevelState[PLAYERS_MAX][PROGRESS_LEVELS];
int   Player_Skill_target[PLAYERS_MAX];
int   Player_SkillAvg[PLAYERS_MAX];
int   Player_LevelPlays[PLAYERS_MAX + 1][PROGRESS_LEVELS];
int   Player_LevelBestTime[PLAYERS_MAX][PROGRESS_LEVELS];
int   Player_LevelBestResult[PLAYERS_MAX][PROGRESS_LEVELS];
int   Level_TotalTime[PROGRESS_LEVELS];
int   Player_LevelLosses[PLAYERS_MAX][PROGRESS_LEVELS];
float Total_Time_Store[1];
int   Player_SlotUsed[PLAYERS_MAX];
float Default_MusicVol = 0.15f, Default_FxVol = 0.2f, Default_AmbVol = 0.08f;
int   ConfigBin_New = 0;
int   Flow_WriteFailures = 0;

int      LevelWon_Result   = 0;
int      LevelWon_RealTime = 0;
uint32_t LevelEntry_Clock  = 0;

namespace {

// The sections in the file's order, with the table each holds.
struct SectionDef {
    int   id;
    void* memory;
    int   bytes;
};
const SectionDef SECTIONS[] = {
    { CFGBIN_LEVEL_SPARE, Player_LevelSpare, (int)sizeof Player_LevelSpare },
    { CFGBIN_LAST_LEVEL, Player_LastLevel, (int)sizeof Player_LastLevel },
    { CFGBIN_LEVEL_STATE, Player_LevelState, (int)sizeof Player_LevelState },
    { CFGBIN_SKILL_TARGET, Player_Skill_target, (int)sizeof Player_Skill_target },
    { CFGBIN_SKILL_AVG, Player_SkillAvg, (int)sizeof Player_SkillAvg },
    // the plays table has an eleventh row nobody stores
    { CFGBIN_LEVEL_PLAYS, Player_LevelPlays, (int)(PLAYERS_MAX * PROGRESS_LEVELS * sizeof(int)) },
    { CFGBIN_BEST_TIME, Player_LevelBestTime, (int)sizeof Player_LevelBestTime },
    { CFGBIN_BEST_RESULT, Player_LevelBestResult, (int)sizeof Player_LevelBestResult },
    { CFGBIN_TOTAL_TIME, Level_TotalTime, (int)sizeof Level_TotalTime },
    { CFGBIN_FX_VOL, FX_VOL, (int)sizeof FX_VOL },
    { CFGBIN_MUS_VOL, Mus_Vol, (int)sizeof Mus_Vol },
    { CFGBIN_AMB_VOL, Amb_Vol, (int)sizeof Amb_Vol },
    { CFGBIN_LOSSES, Player_LevelLosses, (int)sizeof Player_LevelLosses },
    { CFGBIN_PLAYED_TIME, Total_Time_Store, (int)sizeof Total_Time_Store },
    { CFGBIN_SLOT_USED, Player_SlotUsed, (int)sizeof Player_SlotUsed },
    { CFGBIN_RESERVED, nullptr, PLAYERS_MAX * 4 },
    { CFGBIN_LOADING_TOTAL, &Loading_Total, (int)sizeof Loading_Total },
};

const SectionDef* Section(int id)
{
    for (const SectionDef& s : SECTIONS)
        if (s.id == id)
            return &s;
    return nullptr;
}

bool SectionStored(int id) { return id != CFGBIN_RESERVED && Section(id) != nullptr; }

float Volume(float v, float fallback) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f ? v : fallback; }

// What a new file holds in section id.
void SectionDefaults(int id)
{
    const SectionDef* s = Section(id);
    if (!s || !s->memory)
        return;
    std::memset(s->memory, 0, (size_t)s->bytes);
    switch (id) {
    case CFGBIN_LEVEL_STATE:
        for (int p = 0; p < PLAYERS_MAX; ++p)
            Player_LevelState[p][1] = -4;
        break;
    case CFGBIN_FX_VOL: std::fill(FX_VOL, FX_VOL + PLAYERS_MAX, Default_FxVol); break;
    case CFGBIN_MUS_VOL: std::fill(Mus_Vol, Mus_Vol + PLAYERS_MAX, Default_MusicVol); break;
    case CFGBIN_AMB_VOL: std::fill(Amb_Vol, Amb_Vol + PLAYERS_MAX, Default_AmbVol); break;
    case CFGBIN_LOADING_TOTAL: Loading_Total = LOADING_TOTAL_DEFAULT; break;
    default: break;
    }
}

void TakeDefaultVolumes()
{
    Default_MusicVol = Volume(Mus_Vol[PLAYER_CRT], 0.15f);
    Default_FxVol = Volume(FX_VOL[PLAYER_CRT], 0.2f);
    Default_AmbVol = Volume(Amb_Vol[PLAYER_CRT], 0.08f);
}

// The whole file from memory, in the order of the sections; the reserved section keeps what the
// file on disk held there.
std::string Image()
{
    std::string bytes(CONFIG_BIN_BYTES, '\0');
    std::string old;
    if (PlatFile_ReadAll(ConfigBin_Path, old) && old.size() >= (size_t)CONFIG_BIN_BYTES)
        bytes.replace(ConfigBin_Layout[CFGBIN_RESERVED][0], ConfigBin_Layout[CFGBIN_RESERVED][1], old,
                      ConfigBin_Layout[CFGBIN_RESERVED][0], ConfigBin_Layout[CFGBIN_RESERVED][1]);
    for (const SectionDef& s : SECTIONS)
        if (s.memory)
            std::memcpy(&bytes[ConfigBin_Layout[s.id][0]], s.memory, (size_t)s.bytes);
    return bytes;
}

} // namespace

void ConfigBin_InitLayout()
{
    std::memset(ConfigBin_Layout, 0, sizeof ConfigBin_Layout);
    int offset = 0;
    for (const SectionDef& s : SECTIONS) {
        ConfigBin_Layout[s.id][0] = offset;
        ConfigBin_Layout[s.id][1] = s.bytes;
        offset += s.bytes;
    }
}

bool ConfigBin_ReadSection(PlatReadStream& in, int id, void* memory)
{
    if (id < 0 || id >= CONFIGBIN_IDS || ConfigBin_Layout[id][1] <= 0)
        return false;
    const size_t offset = (size_t)ConfigBin_Layout[id][0], bytes = (size_t)ConfigBin_Layout[id][1];
    if (offset + bytes > in.Size() || !in.Seek(offset))
        return false;   // the table keeps what it held: a short file invents nothing
    return in.ReadBytes(memory, bytes);
}

void ConfigBin_Load()
{
    PlatReadStream in;
    if (!in.Open(ConfigBin_Path)) {
        Log_Print(ConfigBin_Path + ": can't be read; the progress starts anew");
        ConfigBin_InitDefaults();
        return;
    }
    ConfigBin_LoadFrom(in);
}

void ConfigBin_LoadFrom(PlatReadStream& in)
{
    if (in.Size() != (size_t)CONFIG_BIN_BYTES)
        Log_Print(ConfigBin_Path + ": " + std::to_string(in.Size()) + " bytes instead of " +
                  std::to_string(CONFIG_BIN_BYTES) + "; what is missing reads as new");
    // the volumes config.txt gave the current player are the defaults of a missing section
    TakeDefaultVolumes();
    for (const SectionDef& s : SECTIONS) {
        if (!SectionStored(s.id))
            continue;
        if (!ConfigBin_ReadSection(in, s.id, s.memory))
            SectionDefaults(s.id);
    }
    for (int p = 0; p < PLAYERS_MAX; ++p) {
        FX_VOL[p] = Volume(FX_VOL[p], Default_FxVol);
        Mus_Vol[p] = Volume(Mus_Vol[p], Default_MusicVol);
        Amb_Vol[p] = Volume(Amb_Vol[p], Default_AmbVol);
    }
    if (!std::isfinite(Total_Time_Store[0]) || Total_Time_Store[0] < 0.0f || Total_Time_Store[0] > 2.0e9f)
        Total_Time_Store[0] = 0.0f;
    Total_Time_played = (int)Total_Time_Store[0];
    if (Loading_Total <= 0)
        Loading_Total = LOADING_TOTAL_DEFAULT;
    Default_MusicVol = Mus_Vol[PLAYER_CRT];
    Default_FxVol = FX_VOL[PLAYER_CRT];
    Default_AmbVol = Amb_Vol[PLAYER_CRT];
}

void ConfigBin_InitDefaults()
{
    TakeDefaultVolumes();
    for (const SectionDef& s : SECTIONS)
        SectionDefaults(s.id);
    std::memset(Player_LevelPlays[PLAYERS_MAX], 0, sizeof Player_LevelPlays[PLAYERS_MAX]);
    Total_Time_played = 0;
}

// One section, by rewriting the whole file (temporary file and rename). Sections the file on disk
// holds keep its bytes; a file cut short gets the tables in memory for what it lacks, never zeros.
bool ConfigBin_WriteSection(int id, const void* memory)
{
    if (id < 0 || id >= CONFIGBIN_IDS || ConfigBin_Layout[id][1] <= 0 || !memory)
        return false;
    std::string bytes = Image();
    std::string old;
    if (PlatFile_ReadAll(ConfigBin_Path, old))
        for (const SectionDef& s : SECTIONS) {
            const size_t off = (size_t)ConfigBin_Layout[s.id][0], n = (size_t)ConfigBin_Layout[s.id][1];
            if (off + n <= old.size())
                bytes.replace(off, n, old, off, n);
        }
    std::memcpy(&bytes[ConfigBin_Layout[id][0]], memory, (size_t)ConfigBin_Layout[id][1]);
    if (PlatFile_WriteAll(ConfigBin_Path, bytes))
        return true;
    Flow_WriteFailed(ConfigBin_Path);
    return false;
}

// Every section at once: the same bytes as writing them one by one in the file's save order (2, 3,
// 5, 10, 4, 6, 7, 8, 9, 11, 12, 13, 14, 21, 16, 17), in one rename.
bool ConfigBin_Save()
{
    if (ConfigBin_Path.empty())
        return false;   // no data folder yet
    if (ConfigBin_Layout[CFGBIN_LOADING_TOTAL][1] == 0)
        ConfigBin_InitLayout();
    Total_Time_Store[0] = (float)Total_Time_played;
    if (PlatFile_WriteAll(ConfigBin_Path, Image()))
        return true;
    Flow_WriteFailed(ConfigBin_Path);
    return false;
}

void ConfigBin_SaveLoadingTotal()
{
    if (ConfigBin_Layout[CFGBIN_LOADING_TOTAL][1] == 0)
        ConfigBin_InitLayout();
    ConfigBin_WriteSection(CFGBIN_LOADING_TOTAL, &Loading_Total);
}

// ---- how the progress tables change -------------------------------------------------------------

namespace {
bool ProgressIndex(int p, int level)
{
    return p >= 0 && p < PLAYERS_MAX && level >= 0 && level < PROGRESS_LEVELS;
}
} // namespace

void Progress_BoardEntry(int p, int level)
{
    LevelEntry_Clock = PlatTime_Ms();
    LevelWon_Result = 0;
    if (!ProgressIndex(p, level))
        return;
    Level_WinCounter = Player_LevelLosses[p][level];
    ++Player_LevelPlays[p][level];
    Player_LevelState[p][level] = -1;
    Player_LastLevel[p] = level;
}

void Progress_LevelEnded(int p, int level, int won)
{
    LevelWon_RealTime = (int)(PlatTime_Ms() - LevelEntry_Clock);
    if (!ProgressIndex(p, level))
        return;
    Level_TotalTime[level] += LevelWon_RealTime;
    if (won) {
        // a later, slower win keeps the faster time
        int& best = Player_LevelBestTime[p][level];
        if (best == 0 || best > LevelWon_RealTime)
            best = LevelWon_RealTime;
        int& result = Player_LevelBestResult[p][level];
        if (result <= 0)
            result = LevelWon_Result;
        Player_SkillAvg[p] = (int)((double)Player_SkillAvg[p] +
                                   (double)(Player_Skill_target[p] - Player_SkillAvg[p]) * 0.75);
        Player_LevelState[p][level] = 1;
        Player_LevelLosses[p][level] = 0;
    } else {
        ++Player_LevelLosses[p][level];
        Player_LevelState[p][level] = -3;
        Player_SkillAvg[p] = (int)((double)Player_SkillAvg[p] * 0.9);
    }
}
