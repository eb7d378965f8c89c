// fx/fx_standin.cpp — stand-ins for the effects and sound subsystem: just enough for start-up and
// the main loop to run. Each function says what it still lacks.
#include "fx/fx.h"

#include <cctype>
#include <cmath>

#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat_audio.h"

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

int   Music_Crt       = 0;
int   Ambient_Lock    = 0;
int   Snd_Muted       = 0;
int   Gfx_LiveCount   = 0;
int   Gfx_MovedCount  = 0;
int   Gfx_NearestDist = 235;
Debug_Draw_Info Debug_Draw_Ring[DEBUG_DRAW_RING_SIZE];
float Sin_Table[TRIG_TABLE_SIZE], Cos_Table[TRIG_TABLE_SIZE];

namespace {
int Debug_Draw_Next = 0;
}

// Stand-in: loads through the audio layer as the real one does; lacks the loading of sounds that
// are not plain files (none yet).
Sound SND_Load(const std::string& path, int /*flags*/)
{
    std::string lower = path;
    for (char& c : lower)
        c = (char)std::tolower((unsigned char)c);
    Sound snd = PlatAudio_Load(lower);
    if (!snd) {
        Log_Debug("failed loading sound : try external file");
        snd = PlatAudio_Load(lower);
    }
    Loading_Tick(1);
    return snd;
}

// Stand-in: lacks the event sound table, the ambient sounds and the music channels.
int Snd_InitAll() { return 0; }

// Stand-in: plays the sound at the volume given, centred; lacks the channel pool, the pan from x,
// the rate and the player's effects volume.
void Snd_Play(Sound snd, float volume, float /*rate*/, int /*x*/)
{
    if (!snd || Snd_Muted == 1 || volume <= 0.0f)
        return;
    const int ch = PlatAudio_Play(snd);
    if (ch >= 0)
        PlatAudio_SetVolume(ch, volume);
}

// Stand-in: lacks the queue of delayed sounds.
void Snd_Delayed_Update() {}
// Stand-in: lacks the list of dynamic (fading) sounds.
void Snd_Dynamic_Update() {}
// Stand-in: lacks the ambient loop.
void Ambient_Start() {}
// Stand-in: lacks the ambient loop's fade cycle.
void Ambient_Update() {}
// Stand-in: lacks the music and ambient channels to mute.
void Audio_MuteAll() {}

// Stand-in: makes the track current; lacks the loading caption and the loading of the track.
int Music_Load(int track, int /*mode*/)
{
    if (track >= 0 && track < MUSIC_TRACKS)
        Music_Crt = track;
    return 1;
}

// Stand-in: lacks the music channels and their cross-fades.
void Music_Update() {}

// Stand-in: clears the watch ring; lacks the effect pool, the map effects and the effect images.
int Gfx_Init()
{
    for (Debug_Draw_Info& d : Debug_Draw_Ring)
        d = Debug_Draw_Info{};
    Debug_Draw_Next = 0;
    return 0;
}

// Complete as the developer overlay needs it: a ring that wraps, written only in debug mode.
void DebugDraw_Add(const std::string& name, float value, int x, int y)
{
    if (Debug_Mode != 1)
        return;
    Debug_Draw_Info& d = Debug_Draw_Ring[Debug_Draw_Next];
    d.status = 1;
    d.X = x;
    d.Y = y;
    d.value = value;
    d.name = name;
    Debug_Draw_Next = (Debug_Draw_Next + 1) % DEBUG_DRAW_RING_SIZE;
}

void DebugDraw_ClearStatuses()
{
    for (Debug_Draw_Info& d : Debug_Draw_Ring)
        d.status = 0;
}

// Stand-in: fills the sine and cosine tables; lacks the particle pool.
int Trig_InitTables()
{
    for (int a = 0; a < TRIG_TABLE_SIZE; ++a) {
        const double r = a * 3.14159265358979323846 / 180.0;
        Sin_Table[a] = (float)std::sin(r);
        Cos_Table[a] = (float)std::cos(r);
    }
    return 0;
}

// Stand-in: lacks the board reveal map.
int IntroReveal_Create() { return 0; }

// ---- the match-3 mode's effects and event sounds ------------------------------------------------
Sound Event_Sounds[EVENT_SOUNDS] = {};
int   Snd_EventPlays[EVENT_SOUNDS] = {};
int   IngameIntro_On = 0;

// Stand-in: counts the play and plays the slot's sound when one is loaded; lacks the event table,
// the pan from x and the rate.
void Snd_PlayEventAt(int slot, float volume, float rate, int x, int /*y*/, int /*flags*/)
{
    if (slot < 0 || slot >= EVENT_SOUNDS)
        return;
    ++Snd_EventPlays[slot];
    Snd_Play(Event_Sounds[slot], volume, rate, x);
}

// Stand-in: lacks the reveal map; every cell is fully shown.
float IntroReveal_Get(int /*x*/, int /*y*/, int /*pixels*/) { return 1.0f; }
// Stand-in: lacks the reveal; it ends at once.
void IntroReveal_Step() { IngameIntro_On = 0; }
// Stand-in: lacks the effect pool.
void Gfx_UpdateAll() {}
void Gfx_DrawLayerM10() {}
void Gfx_DrawLayerM5() {}
void Gfx_DrawLayerM1() {}
// Stand-in: lacks the particle pool.
void Particles_UpdateDraw() {}
// Stand-in: lacks the snowfall.
void Snow_Update() {}
// Stand-in: lacks the map effects.
void MapEffect_UpdateAll() {}
