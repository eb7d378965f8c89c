// fx/fx.h — visual effects and sound as the rest of the game calls them: the sound globals loaded
// at start-up, the per-frame sound and music updates, the effect pool counters and the developer
// watch ring. Not for drawing the game's own screens. The bodies are stand-ins for now
// (fx/fx_standin.cpp): each says what it still lacks.
#pragma once

#include <string>

struct PlatSound;
struct PlatImage;

// ---- sounds ---------------------------------------------------------------------------------
using Sound = PlatSound*;                   // nullptr is "no sound": playing it does nothing

Sound   SND_Load(const std::string& path, int flags);   // lower-cased path, one retry, a loading tick
int     Snd_InitAll();                      // event table, ambient and music channels
void    Snd_Play(Sound snd, float volume, float rate, int x);   // pan from x (screen pixels)
void    Snd_Delayed_Update();               // once per active frame
void    Snd_Dynamic_Update();               // once per active frame
void    Ambient_Start();                    // nothing while Ambient_Lock != 0
void    Ambient_Update();                   // once per active frame
void    Audio_MuteAll();                    // music and ambient channels to volume 0 (inactive frames)
int     Music_Load(int track, int mode);    // track 0..10; mode 0/1 draw the caption, -1 not; returns 1
void    Music_Update();                     // once per active frame

inline constexpr int MUSIC_TRACKS = 11;
extern int      Music_Crt;                  // the current music track
extern int      Ambient_Lock;               // the ambient loop does not start while not 0
extern int      Snd_Muted;                  // sounds are off while 1

// Named sounds, loaded in this order by start-up.
extern Sound Snd_Denied, Snd_HogBadClick, Snd_HogCollectItem, Snd_HogHintUsed, Snd_ChestClose,
             Snd_JigsawComplete, Snd_PieceSwap, Snd_JigsawPieceSelect, Snd_JigsawPieceRotate,
             Snd_JigsawPieceRight, Snd_KeyLock, Snd_CollectMana, Snd_LauncherActivate,
             Snd_PressArrow, Snd_RoomChange, Snd_TutorialAppear, Snd_PlantSeed, Snd_PlantWatering,
             Snd_PlantEventHit, Snd_PlantPestKiller, Snd_UseMoney, Snd_Happy, Snd_Angry,
             Snd_CountCollected, Snd_CoinAppears1, Snd_CoinAppears2, Snd_CoinTake,
             Snd_WoodboxBreak, Snd_TreasureChestClose, Snd_TreasureBagClose, Snd_SpellFireball,
             Snd_SpellLightning, Snd_SpellShuffle, Snd_SpellChromaFrenzy, Snd_SpellChainDestroy,
             Snd_SpellBouldersDestroy, Snd_SpellBomb, Snd_ManaTake, Snd_ManaAppears1,
             Snd_ManaAppears2, Snd_ManaBarFull, Snd_Hammer1, Snd_Hammer2, Snd_GemMove,
             Snd_ClickGem, Snd_FourGems, Snd_GetHammer, Snd_Click, Snd_Click2;

// ---- effect pool ----------------------------------------------------------------------------
int     Gfx_Init();                         // the watch ring, the pool, the effect images
extern int      Gfx_LiveCount;              // live effects counted by the last update
extern int      Gfx_MovedCount;             // effects processed this frame; the main loop zeroes it
extern int      Gfx_NearestDist;            // pick distance, pixels; the main loop sets 235

// The developer watch ring: DebugDraw_Add fills it in debug mode, the main loop clears the statuses.
inline constexpr int DEBUG_DRAW_RING_SIZE = 150;
struct Debug_Draw_Info {
    int         status = 0;                 // 0 empty; drawn by the overlay when not 0
    int         X = 0, Y = 0;
    float       value = 0;
    std::string name;
};
extern Debug_Draw_Info Debug_Draw_Ring[DEBUG_DRAW_RING_SIZE];
void    DebugDraw_Add(const std::string& name, float value, int x, int y);
void    DebugDraw_ClearStatuses();          // every status to 0 (top of each frame)

// ---- particles, trigonometry, board reveal --------------------------------------------------
int     Trig_InitTables();                  // Sin_Table, Cos_Table, the particle pool
int     IntroReveal_Create();               // the 154 x 154 reveal map
inline constexpr int TRIG_TABLE_SIZE = 361;
extern float Sin_Table[TRIG_TABLE_SIZE], Cos_Table[TRIG_TABLE_SIZE];   // whole degrees 0..360

// ---- what the match-3 mode calls of the effects and sounds ----------------------------------
inline constexpr int EVENT_SOUNDS = 28;
extern Sound    Event_Sounds[EVENT_SOUNDS];  // event slots: 5 time alarm, 7 refusal, 17 life lost
extern int      Snd_EventPlays[EVENT_SOUNDS];   // plays per slot since start (tests read them)
void    Snd_PlayEventAt(int slot, float volume, float rate, int x, int y, int flags);
extern int      IngameIntro_On;             // 1 while the board is revealed at level start
float   IntroReveal_Get(int x, int y, int pixels);   // reveal alpha of a cell 0..1; -1 off the board
void    IntroReveal_Step();                 // advances the reveal; clears IngameIntro_On at its end
void    Gfx_UpdateAll();                    // one movement step of every live effect
void    Gfx_DrawLayerM10();                 // the effects of layer -10, -5 and -1
void    Gfx_DrawLayerM5();
void    Gfx_DrawLayerM1();
void    Particles_UpdateDraw();
void    Snow_Update();                      // one frame of the snowfall
void    MapEffect_UpdateAll();
