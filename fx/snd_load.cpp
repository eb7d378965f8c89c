// fx/snd_load.cpp — loading the sounds: the loader every sound goes through, and the tables the
// start-up fills once (event slots, ambient sounds, the voices, the lists and the long-lived
// channels of the wind and the music). The named sounds are loaded by the start-up code itself.
#include "fx/fx_local.h"

#include <cctype>

#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "platform/plat_audio.h"

// Holds the sound handles and lists that the playing code shares, and fills the tables at
// start-up. Snd_InitAll sends each file through SND_Load and then resets the queues and channel
// handles; music tracks come through the same loader later, on first use. Snd_PlantSeed has to be
// loaded before Snd_InitAll runs, because its handle is copied into an event slot. The volume
// getters read the current player's settings on each call, so a change of player or setting counts
// from the next call.
Sound Snd_Denied = nullptr, Snd_HogBadClick = nullptr, Snd_HogCollectItem = nullptr,
      Snd_HogHintUsed = nullptr, Snd_ChestClose = nullptr, Snd_JigsawComplete = nullptr,
      Snd_PieceSwap = nullptr, Snd_JigsawPieceSelect = nullptr, Snd_JigsawPieceRotate = nullptr,
      Snd_JigsawPieceRight = nullptr, Snd_KeyLock = nullptr, Snd_CollectMana = nullptr,
      Snd_LauncherActivate = nullptr, Snd_PressArrow = nullptr, Snd_RoomChange = nullptr,
      Snd_TutorialAppear = nullptr, Snd_PlantSeed = nullptr, Snd_PlantWatering = nullptr,
      Snd_PlantEventHit = nullptr, Snd_PlantPestKiller = nullptr, Snd_UseMoney = nullptr,
      Snd_Happy = nullptr, Snd_Angry = nullptr, Snd_CountCollected = nullptr,
      Snd_CoinAppears1 = nullptr, Snd_CoinAppears2 = nullptr, Snd_CoinTake = nullptr,
      Snd_WoodboxBreak = nullptr, Snd_TreasureChestClose = nullptr, Snd_TreasureBagClose = nullptr,
      Snd_SpellFireball = nullptr, Snd_SpellLightning = nullptr, Snd_SpellShuffle = nullptr,
      Snd_SpellChromaFrenzy = nullptr, Snd_SpellChainDestroy = nullptr,
      Snd_SpellBouldersDestroy = nullptr, Snd_SpellBomb = nullptr, Snd_ManaTake = nullptr,
      Snd_ManaAppears1 = nullptr, Snd_ManaAppears2 = nullptr, Snd_ManaBarFull = nullptr,
      Snd_Hammer1 = nullptr, Snd_Hammer2 = nullptr, Snd_GemMove = nullptr, Snd_ClickGem = nullptr,
      Snd_FourGems = nullptr, Snd_GetHammer = nullptr, Snd_Click = nullptr, Snd_Click2 = nullptr;

// Sparse: slots that neither EVENT_FILES nor the seed sound fills stay null after Snd_InitAll.
Sound Event_Sounds[EVENT_SOUNDS] = {};
Sound Intro_Voices[INTRO_VOICES] = {};
ManyPiecesOneSound ManyPieces_Sounds[EVENT_SOUNDS];
std::vector<Snd_Delayed> Snd_DelayedList;
std::vector<Snd_Dynamic> Snd_DynamicList;

namespace {

struct EventFile {
    int         index;
    const char* file;
};
// Slot 19 is not here: it takes the seed sound already loaded.
const EventFile EVENT_FILES[] = {
    {0, "./sounds/ding1.wav"},        {2, "./sounds/Shieldout.wav"},
    {5, "./sounds/gft_timealarm.ogg"}, {6, "./sounds/explo3.wav"},
    {7, "./sounds/error1.wav"},       {15, "./sounds/triangle1.wav"},
    {16, "./sounds/WinLevel.ogg"},    {17, "./sounds/GameOver.ogg"},
    {27, "./sounds/glass_breaking2.ogg"},
};
const int   EVENT_SEED = 19;
const char* AMBIENT_FILE = "./sounds/ZQ_Ambient.ogg";

// An index outside the player table gives volume 0, which the callers treat as silence:
// Music_Start returns -1 and effects are not played.
float PlayerValue(const float* table)
{
    return PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? table[PLAYER_CRT] : 0.0f;
}

} // namespace

float Fx_EffectsVolume() { return PlayerValue(FX_VOL); }
float Fx_MusicVolume() { return PlayerValue(Mus_Vol); }
float Fx_AmbientVolume() { return PlayerValue(Amb_Vol); }

// Clearing the caller's handle is what frees a pool slot, since Snd_PlayOnChannel only reuses
// entries equal to SND_NO_CHANNEL. Callers also pass entries that are already empty.
void Fx_StopChannel(SndChannel& ch)
{
    PlatAudio_Stop(ch);
    ch = SND_NO_CHANNEL;
}

// Returns null when both attempts fail. Only bit 0 of `flags` has an effect.
Sound SND_Load(const std::string& path, int flags)
{
    std::string lower = path;
    // Paths are requested in lower case, so "Shieldout.wav" is looked up as "shieldout.wav". The
    // cast to unsigned char matters because tolower is undefined for negative values other than
    // EOF.
    for (char& c : lower)
        c = (char)std::tolower((unsigned char)c);
    Sound snd = PlatAudio_Load(lower, (flags & 1) != 0);
    if (!snd) {
        Log_Debug("failed loading sound : try external file");
        snd = PlatAudio_Load(lower, (flags & 1) != 0);
    }
    // Counts one step per call, failed loads included.
    Loading_Tick(1);
    return snd;
}

int Snd_InitAll()
{
    if (VO == 1) {
        for (int i = 0; i < INTRO_VOICES; ++i) {
            // File numbers start at 1 and have at least two digits: i = 0 gives "01", i = 9 gives
            // "10".
            const std::string n = std::to_string(i + 1);
            Intro_Voices[i] = SND_Load("./sounds/gfz_intro_" + std::string(n.size() < 2 ? "0" : "") + n + ".ogg", 0);
        }
    }
    // Cleared first so that slots without a file hold no handle from an earlier run.
    for (Sound& s : Event_Sounds) s = nullptr;
    for (const EventFile& e : EVENT_FILES) Event_Sounds[e.index] = SND_Load(e.file, 0);
    Event_Sounds[EVENT_SEED] = Snd_PlantSeed;
    // The same file is loaded once for each ambient entry.
    for (Sound& s : Ambient_Sounds) s = SND_Load(AMBIENT_FILE, 0);
    Snd_DelayedList.clear();
    Snd_DynamicList.clear();
    for (ManyPiecesOneSound& m : ManyPieces_Sounds) m = ManyPiecesOneSound{};
    // This and the loops below forget the handles without stopping anything, so channels still
    // playing must be stopped beforehand or they can no longer be reached through these tables.
    for (SndChannel& c : Snd_Channels) c = SND_NO_CHANNEL;
    Snd_LastChannel = -1;
    for (SndChannel& c : Ambient_Channels) c = SND_NO_CHANNEL;
    for (SndChannel& c : Music_Channels) c = SND_NO_CHANNEL;
    return 0;
}
