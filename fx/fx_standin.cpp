// fx/fx_standin.cpp — stand-ins for the effects and sound subsystem: just enough for start-up and
// the main loop to run. Each function says what it still lacks.
#include "fx/fx.h"

#include <cctype>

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
Debug_Draw_Info Debug_Draw_Ring[DEBUG_DRAW_RING_SIZE];
int   Debug_Draw_Index = 0;

FxRecord Fx_Record;

namespace {
void RecordSound(Sound snd, float volume, float rate, int x)
{
    if (snd && Fx_Record.sounds.size() < FX_RECORD_MAX) Fx_Record.sounds.push_back({snd, -1, volume, rate, x, 0, 0});
}
void PlayNow(Sound snd, float volume)
{
    if (!snd || Snd_Muted == 1 || volume <= 0.0f) return;
    const int ch = PlatAudio_Play(snd);
    if (ch >= 0) PlatAudio_SetVolume(ch, volume);
}
void EventSound(int slot, float volume, float rate, int x, int y, int delay)
{
    if (Fx_Record.sounds.size() < FX_RECORD_MAX)
        Fx_Record.sounds.push_back({nullptr, slot, volume, rate, x, y, delay});
}
} // namespace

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

// Stand-in: records the play and plays the sound at the volume given, centred; lacks the channel
// pool, the pan from x, the rate and the player's effects volume.
void Snd_Play(Sound snd, float volume, float rate, int x)
{
    RecordSound(snd, volume, rate, x);
    PlayNow(snd, volume);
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

// Complete as the developer overlay needs it: a ring that wraps, written only in debug mode.
void DebugDraw_Add(const std::string& name, float value, int x, int y)
{
    if (Debug_Mode != 1)
        return;
    Debug_Draw_Info& d = Debug_Draw_Ring[Debug_Draw_Index];
    d.status = 1;
    d.X = x;
    d.Y = y;
    d.value = value;
    d.name = name;
    Debug_Draw_Index = (Debug_Draw_Index + 1) % DEBUG_DRAW_RING_SIZE;
}

void DebugDraw_ClearStatuses()
{
    for (Debug_Draw_Info& d : Debug_Draw_Ring)
        d.status = 0;
}

// Stand-in: lacks the board reveal map.
int IntroReveal_Create() { return 0; }

// ---- the match-3 mode's effects and event sounds ------------------------------------------------
Sound Event_Sounds[EVENT_SOUNDS] = {};
int   Snd_EventPlays[EVENT_SOUNDS] = {};
int   IngameIntro_On = 0;

// Stand-in: counts the play and plays the slot's sound when one is loaded; lacks the event table,
// the pan from x and the rate.
void Snd_PlayEventAt(int slot, float volume, float rate, int x, int y, int /*flags*/)
{
    if (slot < 0 || slot >= EVENT_SOUNDS)
        return;
    ++Snd_EventPlays[slot];
    EventSound(slot, volume, rate, x, y, 0);
    PlayNow(Event_Sounds[slot], volume);
}

// Stand-in: lacks the reveal map; every cell is fully shown.
float IntroReveal_Get(int /*x*/, int /*y*/, int /*pixels*/) { return 1.0f; }
// Stand-in: lacks the reveal; it ends at once.
void IntroReveal_Step() { IngameIntro_On = 0; }
// Stand-in: lacks the map effects.
void MapEffect_UpdateAll() {}

// ---- effect creators and event sounds: recorded, not made ------------------------------------------
namespace {
void Effect(const char* name, int x, int y, float a = 0, float b = 0)
{
    if (Fx_Record.effects.size() < FX_RECORD_MAX) Fx_Record.effects.push_back({name, x, y, a, b});
}
} // namespace

void Fx_RecordReset() { Fx_Record = FxRecord{}; }

int Fx_CountEffect(const std::string& name)
{
    int n = 0;
    for (const FxEffectCall& e : Fx_Record.effects) n += e.name == name;
    return n;
}

int Fx_CountSound(Sound snd)
{
    int n = 0;
    for (const FxSoundCall& s : Fx_Record.sounds) n += s.slot < 0 && s.snd == snd;
    return n;
}

int Fx_CountEvent(int slot)
{
    int n = 0;
    for (const FxSoundCall& s : Fx_Record.sounds) n += s.slot == slot;
    return n;
}

// Stand-ins, each lacking the effect pool: they record what was asked and make nothing.
void Gfx_SetGemColor(int code) { Effect("Gfx_SetGemColor", 0, 0, (float)code); }
void Gfx_SparkBurst(int x, int y, float amount, float speed) { Effect("Gfx_SparkBurst", x, y, amount, speed); }
void Gfx_GemExplode(int x, int y, float amount) { Effect("Gfx_GemExplode", x, y, amount); }
void Gfx_HaloStar(int x, int y, float amount, int zoom, float, int) { Effect("Gfx_HaloStar", x, y, amount, (float)zoom); }
void Gfx_ShardBurst(int x, int y, PlatImage*, float zoom, int, int, float, float amount)
{
    Effect("Gfx_ShardBurst", x, y, zoom, amount);
}
void Gfx_ChainLinks(int x, int y) { Effect("Gfx_ChainLinks", x, y); }
void Gfx_ChainLinksSmall(int x, int y) { Effect("Gfx_ChainLinksSmall", x, y); }
void Gfx_BlastBlue(float x, float y, float k) { Effect("Gfx_BlastBlue", (int)x, (int)y, k); }
void Gfx_RemainTilesHint(int x, int y, int count, float alpha, int, int, int)
{
    Effect("Gfx_RemainTilesHint", x, y, (float)count, alpha);
}
void Gfx_SquareHighlight(int x, int y, int count) { Effect("Gfx_SquareHighlight", x, y, (float)count); }
void Gfx_Spark6(int x, int y, int step, float zoom, float, float) { Effect("Gfx_Spark6", x, y, (float)step, zoom); }
void Gfx_Spark9Burst(float size, int per_cell) { Effect("Gfx_Spark9Burst", 0, 0, size, (float)per_cell); }
void Gfx_FowTile(float alpha, int frame, int x, int y, float, float, int, int)
{
    Effect("Gfx_FowTile", x, y, alpha, (float)frame);
}
void Gfx_ProxyTileBreak(int x, int y, int delay) { Effect("Gfx_ProxyTileBreak", x, y, (float)delay); }
void Gfx_TileBreak1(int x, int y, int delay) { Effect("Gfx_TileBreak1", x, y, (float)delay); }
void Gfx_TileBreak2(int x, int y, int delay) { Effect("Gfx_TileBreak2", x, y, (float)delay); }
void Gfx_TileBreak2b(int x, int y, int delay) { Effect("Gfx_TileBreak2b", x, y, (float)delay); }
void Gfx_AvailMoveHint(int x, int y, int vertical) { Effect("Gfx_AvailMoveHint", x, y, (float)vertical); }
void Gfx_CreateBdp(Piece*) { Effect("Gfx_CreateBdp", 0, 0); }
void Gfx_FreeOwned(const Piece*) { Effect("Gfx_FreeOwned", 0, 0); }
void Gfx_TossSprite(float x, float y, PlatImage*, int frames, int z, int, float, int delay, int)
{
    Effect("Gfx_TossSprite", (int)x, (int)y, (float)delay, (float)(frames * 1000 + z));
}
void Gfx_CollectSpark(float x, float y, int delay) { Effect("Gfx_CollectSpark", (int)x, (int)y, (float)delay); }
void Gfx_Puff(int x, int y, int, int, float, float alpha, int r, int, int) { Effect("Gfx_Puff", x, y, (float)r, alpha); }
void Gfx_TextPopup(float x, float y, int copies, float, float scale) { Effect("Gfx_TextPopup", (int)x, (int)y, (float)copies, scale); }
void Gfx_TextPopup2(float x, float y, int, int, int copies, float, float scale, int)
{
    Effect("Gfx_TextPopup2", (int)x, (int)y, (float)copies, scale);
}
void Gfx_StarRingRandom(int x, int y, int delay, int count, int, int) { Effect("Gfx_StarRingRandom", x, y, (float)count, (float)delay); }
void Gfx_MapLife(int sign) { Effect("Gfx_MapLife", 0, 0, (float)sign); }
void Gfx_Spark10Colored(int x, int y, int color, int, int) { Effect("Gfx_Spark10Colored", x, y, (float)color); }
void MapEffect_NoCallback() {}
void MapEffect_Create(PlatImage*, int, int, int, MapEffect_Fn, MapEffect_Fn, MapEffect_Fn, MapEffect_Fn, int, int x,
                      int y, float, float, float, float, int, int, int, int, float, int, int)
{
    Effect("MapEffect_Create", x, y, (float)Gfx_Red, (float)Gfx_Green);
}

// Stand-in: counts the play like Snd_PlayEventAt; lacks the channel pool, the pan and the depth.
int Snd_PlayEvent(int slot, float pan, float volume, float rate, int)
{
    if (slot < 0 || slot >= EVENT_SOUNDS) return 0;
    ++Snd_EventPlays[slot];
    EventSound(slot, volume, rate, (int)pan, 0, 0);
    PlayNow(Event_Sounds[slot], volume);
    return 0;
}

// Stand-in: lacks the queue of delayed sounds; records the sound and its delay.
int SndDelayed_Queue(int slot, float rate, float volume, int delay_ms, int, int x, int y)
{
    EventSound(slot, volume, rate, x, y, delay_ms == 0 ? 1 : delay_ms);
    return 0;
}

// Stand-in: plays the sound now; lacks the list of fading sounds.
int SndDynamic_Play(int slot, float pan, float volume, float rate) { return Snd_PlayEvent(slot, pan, volume, rate, 0); }
// Stand-in: lacks the reveal map and its patterns; the board shows at once.
void IntroReveal_ResetForLevel() {}
// Stand-in: lacks the level tracks; the music plays on.
void Music_Change() {}
