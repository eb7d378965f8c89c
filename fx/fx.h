// fx/fx.h — visual effects and sound as the rest of the game calls them: the effect pool with its
// types, creators, update and layer draws; the particle pool with the snowfall and the wind; the
// sine and cosine tables; the sound effects and their channel pool, the ambient wind and the
// music, the board's reveal, the gold-bonus counter and the time gauges, and the developer watch
// ring. Not for drawing the game's own screens. Every volume given here is already multiplied by
// the player's option.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/ref.h"

struct PlatSound;
struct PlatImage;
class Piece;                                // the board piece that may own an effect

// ---- sounds (snd_load.cpp, snd_play.cpp) -------------------------------------------------------
using Sound = PlatSound*;                   // nullptr is "no sound": playing it does nothing
using SndChannel = int;                     // a platform channel handle; SND_NO_CHANNEL for none
inline constexpr SndChannel SND_NO_CHANNEL = -1;

inline constexpr int SND_POOL_SIZE      = 192;  // channels the effects share
inline constexpr int EVENT_SOUNDS       = 28;   // event slots: 0 ding, 2 chains, 5 time alarm,
                                                // 6 blast, 7 refusal, 16 won, 17 lost, 27 glass
inline constexpr int INTRO_VOICES       = 10;
inline constexpr int AMBIENT_SOUNDS     = 2;
inline constexpr int AMBIENT_CHANNELS   = 4;
inline constexpr int MUSIC_TRACKS       = 11;
inline constexpr int MUSIC_CHANNELS     = 3;

extern SndChannel Snd_Channels[SND_POOL_SIZE];  // the pool; a finished channel is freed by a later play
extern int      Snd_LastChannel;            // pool slot of the latest play; -1 when it started nothing
extern int      Snd_Muted;                  // every play and update does nothing while 1
extern Sound    Event_Sounds[EVENT_SOUNDS]; // slots not loaded stay empty (slot 4 is read, never loaded)
extern int      Snd_EventPlays[EVENT_SOUNDS];   // event plays asked for since start (tests read them)
extern Sound    Intro_Voices[INTRO_VOICES]; // loaded with the voice-over switch; nothing plays them

// One per event: what one resolution of the board gathered, played once after it.
struct ManyPiecesOneSound {
    int32_t     X = 0, Y = 0;               // last contributor, board pixels (scroll not applied)
    float       rate = 0;
    float       Vol = 0;
    int32_t     start = 0;                  // contributions since the last clear; 0 plays nothing
};
extern ManyPiecesOneSound ManyPieces_Sounds[EVENT_SOUNDS];

struct Snd_Delayed {
    int32_t     snd = 0;                    // event index
    float       rate = 0, pan = 0, vol = 0;
    int32_t     delay_play = 0;             // ms left before the start; 0 once started
    float       depth = -1;                 // the channel's depth, moving by depth_step a ms
    float       depth_step = 0;
    SndChannel  channel = SND_NO_CHANNEL;   // the channel of its own play, never another's
};
struct Snd_Dynamic {
    int32_t     snd = 0;
    SndChannel  channel = SND_NO_CHANNEL;
    float       rate = 0, pan = 0, vol = 0;
    int32_t     timer_change = 0;           // ms to the next rate change
};
extern std::vector<Snd_Delayed> Snd_DelayedList;   // in the order queued
extern std::vector<Snd_Dynamic> Snd_DynamicList;

Sound   SND_Load(const std::string& path, int flags);   // lower-cased path, one retry, a loading tick
int     Snd_InitAll();                      // event table, ambient sounds, lists, ambient and music channels
// The pool play: the channel it started, or SND_NO_CHANNEL (muted, no sound, or the pool was full
// and has just been emptied).
SndChannel Snd_PlayOnChannel(Sound snd, float volume, float rate, float pan, float depth);
SndChannel Snd_Play(Sound snd, float volume, float rate, int x);   // pan from x, screen pixels
SndChannel Snd_PlayEvent(int index, float pan, float volume, float rate, float depth);
// screen 0: x is a board x and the view's scroll is taken off first; y is not used
SndChannel Snd_PlayEventAt(int index, float volume, float rate, int x, int y, int screen);
float   Snd_PanFromX(float x);              // x * 2 / screen width - 1, unclamped
void    SndDelayed_Queue(int index, float rate, float volume, int delay_ms, float depth_step, int x, int y);
void    SndDynamic_Play(int index, float pan, float volume, float rate);
void    Snd_Delayed_Update();               // once per active frame
void    Snd_Dynamic_Update();               // once per active frame, after the delayed sounds
void    Snd_ClearQueued();                  // empties both lists; their channels play on
void    Snd_StopAllChannels();              // every pool channel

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

// ---- the ambient wind (ambient.cpp) ---------------------------------------------------------
extern Sound      Ambient_Sounds[AMBIENT_SOUNDS];      // a scene may replace the one in play
extern SndChannel Ambient_Channels[AMBIENT_CHANNELS];
extern int      Ambient_Channel, Ambient_OtherChannel;   // playing and spare entries of the channels
extern int      Ambient_SoundIdx, Ambient_OtherSoundIdx;
extern float    Ambient_Vol;                // applied to the channel each frame; may pass 1 a little
extern int      Ambient_Phase;              // 0 rising, 1 high, 2 falling, 3 low
extern int      Ambient_Timer;              // ms left of a hold phase
extern int      Ambient_Lock;               // Ambient_Start does nothing while not 0 (set by a won level)
int     Ambient_Start();                    // from the beginning at 0.001; start-up and each level
int     Ambient_PlayCurrent();              // nothing while the player's ambient volume is 0
int     Ambient_Update();                   // once per active frame: the breathing, a restart at the end
int     Ambient_PlayOther();
int     Ambient_SwapChannels();
int     Ambient_PlaySecond();
int     Ambient_SetFullVolume();
int     Ambient_Reset();

// ---- music (music.cpp) ----------------------------------------------------------------------
inline constexpr int MUSIC_MAIN_MENU = 0;   // slot of the main menu
extern Sound      Music_Tracks[MUSIC_TRACKS];   // loaded on first use, each slot its own copy
extern int        Music_PlayCount[MUSIC_TRACKS];
extern SndChannel Music_Channels[MUSIC_CHANNELS];
extern int      Channel_current, Channel_prev;   // entries of Music_Channels: fading in, fading out
extern int      Music_ThirdChannel;         // always 2; only ever silenced
extern int      Music_Crt;                  // the current slot
extern float    Music_FadeInVol, Music_FadeOutVol;
extern int      Music_Loaded;               // the last Music_Load read a file
int     Music_Load(int track, int mode);    // track 0..10; mode 0/1 draw the caption, other not; 1
int     Music_Start(int slot, int crossfade);   // the slot; 0 refused (a fade-in runs); -1 music off
int     Music_SwapChannels();
int     Music_Update();                     // once per active frame
int     Music_Change();                     // another random track; -1 music off
int     Music_Play(int slot);               // cross-fade to slot (the in-game menu's way out)
int     Music_RandomForScene();
int     Music_RandomIndex();
int     Music_RandomLoaded();
int     Audio_MuteAll();                    // music and ambient channels to 0 (inactive frames)

// The developer watch ring: DebugDraw_Add fills it in debug mode, the main loop clears the statuses.
inline constexpr int DEBUG_DRAW_RING_SIZE = 150;
struct Debug_Draw_Info {
    int         status = 0;                 // 0 empty; drawn by the overlay when not 0
    int         X = 0, Y = 0;
    float       value = 0;
    std::string name;
};
extern Debug_Draw_Info Debug_Draw_Ring[DEBUG_DRAW_RING_SIZE];
extern int      Debug_Draw_Index;           // next entry DebugDraw_Add writes, 0..149
void    DebugDraw_Add(const std::string& name, float value, int x, int y);
void    DebugDraw_ClearStatuses();          // every status to 0 (top of each frame)

void    MapEffect_UpdateAll();              // one frame of every running image scan

// ---- effect creators the board and the match-3 mode call ------------------------------------
// Board pixels unless a screen point is said; "z" is the effect layer (-10, -5, -1, -20 ...).
void    Gfx_SetGemColor(int code);          // the gem tint of piece colour `code` into Gfx_Red/Green/Blue
void    Gfx_SparkBurst(int x, int y, float amount, float speed);
void    Gfx_GemExplode(int x, int y, float amount);
void    Gfx_HaloStar(int x, int y, float amount, int zoom, float alpha, int follow);
void    Gfx_ShardBurst(int x, int y, PlatImage* image, float zoom, int frames, int period, float speed,
                       float amount);
void    Gfx_ChainLinks(int x, int y);       // one chain broke
void    Gfx_ChainLinksSmall(int x, int y);  // one of several chains broke
void    Gfx_BlastBlue(float x, float y, float k);
void    Gfx_RemainTilesHint(int x, int y, int count, float alpha, int r, int g, int b);
void    Gfx_SquareHighlight(int x, int y, int count);
void    Gfx_Spark6(int x, int y, int step, float zoom, float speed, float fadeout);
void    Gfx_Spark9Burst(float size, int per_cell);   // from the cells of Match_List toward the hammers
void    Gfx_SetPresetColor(int kind);       // one of six preset tints, else a random one
void    Gfx_Spark1Fall(int x, int y, float amount);
void    Gfx_Spark5Fade(int x, int y, int dx, int dy);
void    Gfx_CreatePerspective(PlatImage* image, int type, float x, float y, float z, float step_x,
                              float step_y, float step_z, int delay, float alpha);
void    Gfx_CreatePerspectiveAnim(PlatImage* image, int frames, int period, int type, float x, float y,
                                  float z, float step_x, float step_y, float step_z, int delay, float alpha);
void    Gfx_Firework3D();                   // one burst of the won level's fireworks
void    Gfx_WinHalos();                     // halos flying out from the screen centre (twice a frame)
void    Gfx_TileFlyOff();                   // every tile in view flies off the board
void    Gfx_BrokenCrystal(int x, int y, int colour, int delay);
void    Gfx_JokerPreview(int x, int y, int colour, int delay);
void    Gfx_Spark9Puff(int x, int y, int angle, float speed, float accel, int colour, float alpha,
                       float fadeout, float zoom, int z, int kind);
void    Gfx_ChainLinkPiece(int x, int y, int angle, float speed, float accel, int frame);
void    Gfx_ChainLinkPieceSmall(int x, int y, int angle, float speed, float accel);
void    Gfx_ChainFlash(int x, int y);       // 61 flashes round a cell, in forced slots
void    Gfx_Spark19(int x, int y, Piece* piece);   // sparks owned by the piece
void    Gfx_MapSparkle();                   // the won-level words sparkle (level-won panel)
// Spawn callbacks of image scans: they read MapFx_SpawnX, MapFx_SpawnY and MapFx_SpawnLevel.
void    Gfx_MapSpark18Spawn();
void    Gfx_MapSpark17Spawn();
void    Gfx_MapDustSpawn();
// Routines that draw at once rather than make effects.
void    Gfx_DrawAnimatedFrame(int x, int y, int w, int h, PlatImage* image, int frame, int frames,
                              int step, float alpha);
void    Gfx_MapSpark16Dot();
extern int      MapFx_SpawnX, MapFx_SpawnY; // screen point of the pixel an image scan spawns from
extern float    MapFx_SpawnLevel;           // that pixel's value over its band's upper bound, 0..1
extern float    MapSparkle_Spawned;         // sparks Gfx_MapSpark18Spawn made
void    Gfx_FowTile(float alpha, int frame, int x, int y, float zoom_x, float zoom_y, int rotation,
                    int follow);
void    Gfx_ProxyTileBreak(int x, int y, int delay);
void    Gfx_TileBreak1(int x, int y, int delay);    // a snow layer
void    Gfx_TileBreak2(int x, int y, int delay);    // an ice layer
void    Gfx_TileBreak2b(int x, int y, int delay);   // an ice layer of a hard tile
void    Gfx_AvailMoveHint(int x, int y, int vertical);   // screen pixels
void    Gfx_CreateBdp(Piece* piece);        // the whirls around an item to bring down, owned by it
void    Gfx_FreeOwned(const Piece* owner);  // frees every effect the piece owns
void    Gfx_TossSprite(float x, float y, PlatImage* image, int frames, int z, int data1, float gravity,
                       int delay, int state);
void    Gfx_CollectSpark(float x, float y, int delay);
void    Gfx_Puff(int x, int y, int z, int radius, float speed, float alpha, int r, int g, int b);
void    Gfx_TextPopup(float x, float y, int copies, float fadeout, float scale);   // COMPLETED_ROOM_FX_TITLE
void    Gfx_TextPopup2(float x, float y, int target_x, int target_y, int copies, float fadeout,
                       float scale, int delay);   // COMPLETED_LEVEL_FX_TITLE
// Gfx_PopupText in a forced slot each copy (scene completed, mahjong) or a free one (scene hint).
void    Gfx_TextPopup3(float x, float y, int target_x, int target_y, int copies, int ignored,
                       float fadeout, float scale, float zoom_y, float scale_max);
void    Gfx_TextPopupHog(float x, float y, int target_x, int target_y, int copies, float fadeout,
                         float fadein, float scale, float zoom_y, float scale_max, int red, int green,
                         int blue, int delay_step, float zoom_x);
void    Gfx_MapSparkFrame();                // sparks over the lost-level words
// Spawn functions of the lost words, the collected items, the hourglass and the life icon.
void    Gfx_MapSparkFrameSpawn();
void    Gfx_MapPuffSpawn();
void    Gfx_MapLeafSpawn();
void    Gfx_MapStarSpawn();
void    Gfx_MapHourglassPuff();
void    Gfx_MapLifePuffRed();
void    Gfx_MapLifePuffGreen();
void    Gfx_PuffAt(int sign);               // one life puff: red below 1, else green
// Where the life sparks start (the tutorial's life point) and the time panel the hourglass puffs
// fly to (w: its background's width): the interface sets these; until then the life sparks start
// at the screen centre and the puffs fly toward (100, 0).
using Fx_PlaceHook = void (*)(int* x, int* y, int* w);
extern Fx_PlaceHook Fx_LifePlace, Fx_TimePanelPlace;
extern int GoldBonus_Active;                // the gold-bonus counter is shown over a scene
void    Gfx_StarRingRandom(int x, int y, int delay, int count, int radius, int type);   // screen pixels
void    Gfx_MapLife(int sign);              // the life map effect: +1 won, -1 lost
// count shines at (x, y), screen pixels: the first at zoom, each next one 0.3 larger; alpha plus
// a random part of up to alpha; layer z; angles angle_step apart; spin growing by 2 a shine.
void    Gfx_Shine(int count, int x, int y, float zoom, float alpha, int z, int angle_step, int spin);
void    Gfx_Spark10Colored(int x, int y, int color, int radius_x, int radius_y);   // screen pixels

// An image scan: where frame `frame` of `image` is bright enough, the band's spawn function runs.
using MapEffect_Fn = void (*)();
struct MapEffect_obj;
void    MapEffect_NoCallback();             // for the bands and the end a scan does not use
void    MapEffect_Create(PlatImage* image, int layer1, int layer2, int layer3, MapEffect_Fn create1,
                         MapEffect_Fn create2, MapEffect_Fn create3, MapEffect_Fn ending, int direction,
                         int x, int y, float angle, float angle_speed, float scale, float scale_speed,
                         int density, int steps, int speed_scan, int delay_timer, float scan_limit,
                         int timer, int frame);
void    MapEffect_Process(MapEffect_obj* scan);   // one frame of one scan; an ended scan leaves the list
extern int      MapFx_RunLength;            // length of the bright run a mode-2 scan spawns from

// The spell glow: three turning, pulsing light layers over a spell's target.
void    Gfx_UpdateWaves(int base);          // one frame of the four phases; base is the mean scale
void    Gfx_DrawSpellGlow(int vx, int vy, int vw, int vh, int px, int py, float alpha);   // vw + vh 0: no clip
void    Gfx_DrawSpellGlow2(int px, int py, float alpha);   // scale 1, in the layer colours

// ---- what the effects and sounds were asked to do (tests read it) -------------------------------
struct FxEffectCall {
    std::string name;                       // the creator: "Gfx_Puff", "MapEffect_Create", ...
    int         x = 0, y = 0;               // where, in the creator's own units
    float       a = 0, b = 0;               // its first two other values (size, count, colour ...)
};
struct FxSoundCall {
    Sound       snd = nullptr;              // a named sound, or nullptr for an event slot
    int         slot = -1;                  // event slot; -1 for a named sound
    float       volume = 0, rate = 0;
    int         x = 0, y = 0;               // pan position as given
    int         delay = 0;                  // ms, queued sounds
};
struct FxRecord {
    std::vector<FxEffectCall> effects;
    std::vector<FxSoundCall>  sounds;
};
inline constexpr size_t FX_RECORD_MAX = 4096;   // the record keeps the first calls only
extern FxRecord Fx_Record;
void    Fx_RecordReset();
int     Fx_CountEffect(const std::string& name);   // effects of that creator since the last reset
int     Fx_CountSound(Sound snd);           // plays of that named sound
int     Fx_CountEvent(int slot);            // plays and queues of that event slot

// ================================================================================================
// Sine and cosine of whole degrees (fx/trig.cpp)
// ================================================================================================
inline constexpr int TRIG_TABLE_SIZE = 361;
extern float Sin_Table[TRIG_TABLE_SIZE], Cos_Table[TRIG_TABLE_SIZE];   // whole degrees 0..360
int     Trig_InitTables();                  // both tables, then the particle pool
int     Trig_Index(int degrees);            // any whole angle into 0..360; 0..360 stay as they are
float   Trig_Sin(int degrees);              // Sin_Table through Trig_Index
float   Trig_Cos(int degrees);

// ================================================================================================
// The effect pool (fx/gfx_pool.cpp, gfx_create.cpp, gfx_update.cpp, gfx_draw.cpp)
// ================================================================================================
// Effect types: the value of Gfx_Obj::name. 2, 3, 17, 54, 64 and 70 are not used.
enum : int {
    GFX_JOKER_PREVIEW = 0,   GFX_BEZIER_TRACE = 1,     GFX_WIDENING_PART = 4,   GFX_SPARK_BURST = 5,
    GFX_DRIFT_SPARK = 6,     GFX_SPARK4_FALL = 7,      GFX_SPARK5_FADE = 8,     GFX_SPARK1_FALL = 9,
    GFX_SPARK1_FALL2 = 10,   GFX_FIREWORK_3D = 11,     GFX_FIREWORK_3D_ANIM = 12,
    GFX_STILL_SPRITE = 13,   GFX_TILE_FLYOFF = 14,     GFX_HALO_FLIGHT = 15,    GFX_TILE_PART = 16,
    GFX_PUFF = 18,           GFX_SPARK9_BURST = 19,    GFX_SHARD = 20,          GFX_GEM_EXPLODE = 21,
    GFX_HALO_STAR = 22,      GFX_SPIN_SPARK = 23,      GFX_TOSS = 24,           GFX_SHINE = 25,
    GFX_DROP = 26,           GFX_DROP_TRAIL = 27,      GFX_SPARK6_TRAIL = 28,   GFX_SPARK8_TRAIL = 29,
    GFX_FALL_SPARK = 30,     GFX_CHROMA_SPARK = 31,    GFX_SPIN_HALO = 32,      GFX_FRICTION_SPARK = 33,
    GFX_HINT_ARROW = 34,     GFX_BROKEN_CRYSTAL = 35,  GFX_TILE_PART_ALT = 36,  GFX_BDP_WHIRL = 37,
    GFX_SPARK_ROCKET = 38,   GFX_GROW_FADE = 39,       GFX_COLOR_ROCKET = 40,   GFX_ROCKET_TRAIL = 41,
    GFX_FLASH = 42,          GFX_STILL_SPARK = 43,     GFX_PULSE_ANIM = 44,     GFX_TINT_SPARK = 45,
    GFX_SPRITE = 46,         GFX_BOMB_HALO = 47,       GFX_PROXY_PART = 48,     GFX_HAMMER_RING = 49,
    GFX_MOVE_HINT = 50,      GFX_DRIFT_SPRITE = 51,    GFX_COLLECT_SPARK = 52,  GFX_BEZIER_SHAPE = 53,
    GFX_PUFF_RISE = 55,      GFX_FRAME_FADE = 56,      GFX_DROP_FADE = 57,      GFX_DROP_SPAWNER = 58,
    GFX_SPARK17_SPAWNER = 59, GFX_JOKER_PREVIEW2 = 60, GFX_TILE_PART2 = 61,     GFX_OBJECT_FLIGHT = 62,
    GFX_COIN_FLIGHT = 63,    GFX_FOG_TILE = 65,        GFX_SPIN_ANIM = 66,      GFX_SCROLL_FALL = 67,
    GFX_LEAF = 68,           GFX_HOG_PUFF = 69,        GFX_TEXT_POPUP = 71,     GFX_HOG_FX_TOWARD = 72,
    GFX_HOG_FX = 73,         GFX_HOG_PARTICLE = 74,    GFX_FLAME = 75,          GFX_RING_SPRITE = 76,
    GFX_EMIT_SPRITE = 77,    GFX_LIGHT_SPIN = 78,      GFX_STAR_SHINE = 79,     GFX_TEXT_POPUP2 = 80,
    GFX_HOG_FX_TOWARD2 = 81, GFX_TEXT_POPUP3 = 82,     GFX_BEZIER_SCATTER = 83, GFX_MENU_SPARK = 84,
    GFX_FLASH_BLAST = 85,
};
inline constexpr int GFX_TYPE_LIMIT  = 86;   // every type number lies below this
inline constexpr int GFX_POOL_SIZE   = 2001;
inline constexpr int GFX_RANDOM_SLOTS = 2000;  // the random second probe picks 0..1999
inline constexpr int GFX_FREE_Z      = -9875;  // z_order of a free slot: no layer draw matches it

class Gfx_Obj;
using Gfx_Fn = void (*)(Gfx_Obj* fx);        // custom update or draw; nullptr is none

// One effect of the pool. Fields keep what the slot's previous effect left until a creator sets
// them: only Part_number, move_accel, img_id and Remove_when_scroll are set by allocation.
class Gfx_Obj : public Counted {
public:
    int        Part_number = 0;             // slot index 0..2000
    int        name = 0;                    // effect type; -1 free
    PlatImage* image = nullptr;             // owned by the image sets, never freed here
    float      img_id = 0;                  // current frame; the whole part is drawn
    int        anim_type = 0;               // 1: a frame animation stops on its last frame
    int        x = 0, y = 0;                // truncated xr, yr
    int        blend_mode = 0;              // 1 light (additive), else alpha, for types that take it
    Point      bz_pt0, bz_pt1, bz_pt2, bz_pt3;   // cubic Bezier control points
    float      bz_t = 0;                    // Bezier parameter 0..1, or a phase in degrees
    float      xr = 0, yr = 0, zr = 0;      // exact position; zr is the depth of perspective types
    float      move_speed = 0, move_accel = 0, move_angle = 0;
    float      rotate_speed = 0, rotate_accel = 0, rotate_angle = 0;   // deg/s, deg/s², deg
    float      zoom_x = 0, zoom_y = 0;
    float      alpha = 0;                   // may exceed 1 on purpose; clamped where drawn
    float      Fadeout = 0;                 // fade rate per second, or the alpha to fade in to
    float      Fadein = 0;
    float      width_part = 0;
    int        delay_start = 0;             // ms; while above 0 the effect is neither moved nor drawn
    int        z_order = 0;                 // layer
    float      step_x = 0, step_y = 0, step_z = 0;
    int        state = 0;
    int        img_count = 0;
    int        anim_timer = 0, anim_period = 0;
    float      spd_x = 0, spd_y = 0;
    float      vector_sensitivity = 0;      // whole part: vector sources; fraction: their weight
    float      scale = 0, scale_max = 0;
    float      Red = 0, Green = 0, Blue = 0;
    Ref<Counted> Mother_pc;                 // the owner board piece; an owned slot is never taken
    Gfx_Fn     move_fn = nullptr, draw_fn = nullptr;
    int        Nframe_oldx = 0, Nframe_oldy = 0;
    int        data1 = 0, data2 = 0, data3 = 0, data4 = 0;
    int        Remove_when_scroll = 0;      // 1: fades while a door is being clicked
    int        Shift_X_with_Scroll = 0, Shift_Y_with_Scroll = 0;   // board scroll at creation
    Ref<Counted> HOGObj;                    // the scene object that owns the effect
};
using GfxRef = Ref<Gfx_Obj>;

struct PointFloat : public Counted {
    float x = 0, y = 0, Scale = 0, Angle = 0;
};

// One running image scan (its rules come with the map effects).
struct MapEffect_obj : public Counted {
    PlatImage* img = nullptr;
    int        frame = 0;
    int        Angle = 0;
    float      AngleSpeed = 0;
    int        direction = 0;
    float      X = 0, Y = 0, ScanX = 0, ScanY = 0;
    int        Steps = 0;
    float      Scanlimit = 0;
    int        SpeedScan = 0;
    float      Scale = 0, ScaleSpeed = 0, Step_X = 0, Step_Y = 0;
    int        Timer = 0, DelayTimer = 0, density = 0, Layer1 = 0, Layer2 = 0, Layer3 = 0;
    MapEffect_Fn Create1_fn = nullptr, Create2_fn = nullptr, Create3_fn = nullptr,
                 Ending_fn = nullptr;
};

// A scene's motion-vector source (sources 1 and 2 are read; the scenes set them).
struct HOGObj_Vector : public Counted {
    int        X = 0, Y = 0, range = 0;
    float      Angle = 0, speed_X = 0, speed_Y = 0, Intensity = 0;
};
inline constexpr int HOG_VECTORS = 3;

extern GfxRef   Gfx_Pool[GFX_POOL_SIZE];    // a slot holds no object until first allocated
extern int      Gfx_NextSlot;               // slot the next allocation tries first, 0..2000
extern int      Gfx_LiveCount;              // live effects counted by the last update
extern int      Gfx_MovedCount;             // effects processed this frame; the main loop zeroes it
extern GfxRef   Gfx_Nearest;                // scene particle nearest to the pointer (types 72, 81)
extern int      Gfx_NearestDist;            // its distance, pixels; the main loop sets 235
extern int      Gfx_FadeAll;                // 1: effects removed on scroll fade out; the main menu clears it
extern int      Gfx_Red, Gfx_Green, Gfx_Blue;   // the current tint of the tinted creators
extern std::vector<Ref<MapEffect_obj>> MapEffect_List;   // running image scans
extern Ref<PointFloat> LevelWon_FxPoint;    // centre of the level-won fireworks
extern std::string Gfx_PopupText;           // text of the next type-82 pop-ups
extern Ref<HOGObj_Vector> Hog_Vectors[HOG_VECTORS];   // empty until a scene sets them
extern float    Vector_ForceX, Vector_ForceY;   // scratch of HogVector_Force

// Spell glow layers, filled by Gfx_Init.
inline constexpr int GLOW_LAYERS = 4;
extern float    Glow_Phase[GLOW_LAYERS], Glow_PhaseSpeed[GLOW_LAYERS];
extern float    Glow_AlphaAmp[GLOW_LAYERS], Glow_ScaleAmp[GLOW_LAYERS];
extern float    Glow_Scale[GLOW_LAYERS], Glow_Alpha[GLOW_LAYERS];
extern int      SpellGlow_R[GLOW_LAYERS], Glow_Green[GLOW_LAYERS], Glow_Blue[GLOW_LAYERS];
extern PlatImage* Spell_TargetImgs[GLOW_LAYERS];

// Images Gfx_Init loads.
extern PlatImage *Img_SparkSnowball, *Img_TilePart1, *Img_TilePart2, *Img_TilePartProxy,
                 *Img_AvailMoveH, *Img_NourishSpark, *Img_NourishDigits;

int     Gfx_Init();                         // start-up: ring, pool, glow tables, effect images
Gfx_Obj* Gfx_Alloc(int kind);               // 0 free slot only; 1 forced; 2 forced on an even
                                            // index. nullptr after two failed probes
void    Gfx_Free(int index);                // the slot becomes free; its object stays
void    Gfx_ClearAll();                     // every slot empty, scans dropped, next slot 0
void    Gfx_ReleaseAll();                   // every object marked free, then dropped
void    Gfx_DrawLayerM10();                 // layers -10 and -5 set alpha blending first
void    Gfx_DrawLayerM5();
void    Gfx_DrawLayerM1();                  // -1 and -30 keep the caller's blend
void    Gfx_DrawLayerM30();
void    Gfx_DrawLayer(int z);               // keeps the drawing alpha as it found it
void    Gfx_UpdateAll();                    // one movement step of every live effect
void    Gfx_Draw(Gfx_Obj* fx);              // draws and advances one effect by its type's rule
void    HogVector_Force(int mask, int x, int y);   // adds sources 1 (bit 0) and 2 (bit 1)
int     Gfx_CountLive();                    // live effects now (for the dump and tests)

// Generic creators, in the argument order the whole game uses. Each takes a slot with
// Gfx_Alloc(0) (Gfx_Emit: 1) and makes nothing when none is given.
void    Gfx_CreateSprite(PlatImage* image, int type, int x, int y, int z, float step_x,
                         float step_y, int delay, float alpha, float Fadeout, float zoom,
                         int frames, int anim_rate, int R, int G, int B, int state,
                         int Remove_when_scroll, float rotate_speed, int follow);
void    Gfx_CreateMoving(PlatImage* image, int type, int x, int y, float step_x, float step_y,
                         int delay, float alpha, float zoom, int z, int state);
void    Gfx_CreateSpinning(PlatImage* image, int type, int x, int y, float alpha, float zoom,
                           int rotate_speed, int rotate_accel, int z);
void    Gfx_CreateTinted(PlatImage* image, int type, int x, int y, int R, int G, int B,
                         float alpha, float zoom, int rotate_speed, int rotate_accel, int z,
                         int follow);
void    Gfx_CreateFading(PlatImage* image, int type, int x, int y, float step_x, float step_y,
                         int delay, float alpha, float Fadeout, float zoom);
void    Gfx_CreateOnBezier(PlatImage* image, int type, int x0, int y0, int x1, int y1, int x2,
                           int y2, int x3, int y3, int z, float speed, int delay, float alpha,
                           int blend, float Fadeout, float zoom, float width_part, int frames,
                           int anim_rate, int R, int G, int B, int state,
                           int Remove_when_scroll, float rotate_speed, int follow);
Gfx_Obj* Gfx_CreateBezier(int type, int x, int y, int delay, int z);
void    Gfx_Emit(int type, PlatImage* image, PlatImage* image2, int frame, int x, int y,
                 float alpha, float zoom, int delay, int frames, int angle, float speed,
                 float rotate_accel, float rotate_speed, float Fadeout, int anim_rate, int R, int G,
                 int B, int z, int state, int follow, float Fadein);   // rotations kept whole
void    Gfx_EmitCircle(int count, int x, int y, int z, float zoom, int R, int G, int B,
                       PlatImage* image, int rotate_speed, int delay_step);

// Board, scene and interface creators.
void    Gfx_SplashDrop(int x, int y, float spread, float gravity, int kind);
void    Gfx_Shine(int count, int x, int y, float zoom, float alpha, int z, int angle_step, int rotate_speed);
void    Gfx_Flashes(float scale, int angle, int x, int y);   // lightning: 11 to 17 flashes
void    Gfx_FlashAt(float scale, int angle, PlatImage* image, int x, int y, float step_x, float step_y,
                    float move_speed, int frame);
void    Gfx_HogSpark18(int x, int y, int width, int height, int delay_max, int count, int z);
void    Gfx_StarRingOrange(int x, int y, int delay, int count, int radius);
void    Gfx_StarRingPeach(int x, int y, int delay, int count, int radius);
void    Gfx_NourishSparks(int x, int y, int z);   // 46 sparks as the score grows
void    Gfx_NourishSpark(int x, int y, int angle, int z);
void    Gfx_NourishSpark_Move(Gfx_Obj* fx);
void    Gfx_NourishSpark_Draw(Gfx_Obj* fx);
void    Gfx_CreateTilePart(int x, int y, int ignored, float speed, float spread_x, float spread_y,
                           float accel, int frame, PlatImage* image, int delay, int step_y, int type);
void    Gfx_ProxyPart(int x, int y, int angle, float speed, float gravity, int delay);

// Scene creators: what scene scripts ask for. Those returning the effect return nullptr when the
// pool refuses.
Gfx_Obj* Gfx_HogStarShine(int x, int y, int z, int Fadein, int anim_rate, int scale, int scale_max, int blend,
                          float Fadeout, int rotate_speed, int r, int g, int b);
void    Gfx_HogStarShineEx(PlatImage* image, int frames, int x, int y, int z, float Fadein, int anim_rate,
                           float scale, float scale_max, int blend, float Fadeout, int rotate_speed, int r,
                           int g, int b, int direction, int speed, int delay_max, float vector_sensitivity);
void    Gfx_HogPuff(float x, float y, int target_x, int target_y, int r, int g, int b, int Fadeout,
                    int homing_speed, int z);
Gfx_Obj* Gfx_CreateHogFx(PlatImage* image, int frames, int first_frame, int r, int g, int b, int anim_rate,
                         int speed, float alpha, float vector_sensitivity, int x, int y, int angle,
                         int angle_spread, int z, float zoom_x, float scale, float zoom_y, float Fadein, int life,
                         int state, int bound, int accel, int rotate_speed, int direction, float scale_max,
                         int blend, float drift_x, float drift_y, int anim_type);
Gfx_Obj* Gfx_CreateHogParticle(PlatImage* image, int frames, int state, int r, int g, int b, int anim_rate,
                               int speed, float alpha, int x, int y, int rotate_angle, int dir_spread,
                               int dir_centre, int rotate_speed, int z, float zoom, float zoom_growth,
                               float Fadein, int accel, float scale_max, float zoom_spread, int data1,
                               float drift_x, float drift_y, int delay, int fade, int fade_spread);
Gfx_Obj* Gfx_CreateHogFxRaw(PlatImage* image, int type, int x, int y, int z, float step_x, float step_y,
                            int rotate_angle, int delay, float alpha, float Fadeout, float zoom, int frames,
                            int anim_rate, int state, float rotate_speed, int data1, int data2);
void    Gfx_HogFxToward(PlatImage* image, int frames, float Fadeout, int x, int y, int jitter_x, int jitter_y,
                        int target_x, int target_y, int target_jitter_x, int target_jitter_y, int z, int speed,
                        float anim_rate, int state, int state_spread, int type);
void    Gfx_Spark18Sprite(int x, int y, int z, int delay_max, int size);
void    Gfx_LeafSprite(int x, int y, int z, int delay_max, int r, int g, int b);
void    Gfx_EmitHog(int count, int x, int y, int z, float zoom, int r, int g, int b, PlatImage* image,
                    int rotate_speed, float Fadeout, int delay_step, int follow, float Fadein, int rotate_accel);
void    Gfx_EmitHammer(int count, int x, int y, int z, float zoom, int r, int g, int b, PlatImage* image,
                       int rotate_speed, float Fadeout, int delay_step, int follow, float Fadein,
                       int rotate_accel, float alpha, int first_delay, int first_angle, int anim_rate,
                       int frames, int state);
// Ready for screens to come; nothing calls them yet.
void    Gfx_Spark18Float();
void    Gfx_Spark11Move(int x, int y);
void    Gfx_Spark11Shine(float x, float y);
void    Gfx_Spark6Trail(int x, int y);
void    Gfx_Spark10Spin(int x, int y);
void    Gfx_PuffRise(float x, float y, float ignored, int z, float size, float scale, int delay, float rise);
void    Gfx_FrameFade(int x, int y, int z, float size, float scale, int delay);
void    Gfx_DropFade(int x, int y, int z, float size, float scale);
void    Gfx_JokerPreview2(int x, int y, int width);
void    Gfx_StarPuff(int x, int y, int z, int delay);
void    Gfx_SpinAnim(float x, float y, PlatImage* image, int frames, int z);
void    Gfx_Flame(int x, int y, int delay, int count, int radius, float alpha);
void    Gfx_StarShineSprite(int x, int y, int z, int delay_max);
void    Gfx_SpinningSpark17Draw();

// Creators the update and draw rules call for their children.
void    Gfx_Spark4Fall(float x, float y);
void    Gfx_Spark1Fall2(float x, float y);
void    Gfx_ColorBurst(float x, float y, float k, int z);
void    Gfx_RocketTrail(PlatImage* image, int type, int x, int y, int z, float spread, int frames,
                        int anim_rate, float alpha, float ignored, int state, float Fadeout);
void    Gfx_Drop(int x, int y, float gravity, int kind);
void    Gfx_Spark17(int x, int y, int kind, int delay);

// ================================================================================================
// The particle pool, snowfall and wind (fx/particles.cpp, fx/snow.cpp)
// ================================================================================================
inline constexpr int PARTICLE_POOL_SIZE = 3000;
inline constexpr int SNOW_LAYERS        = 6;

class Particle;
using Particle_Fn = void (*)(Particle* p);   // moves and draws one particle

class Particle : public Counted {
public:
    float      x = 0, y = 0;
    float      alpha = 0;
    float      alpha_inc_speed = 0;         // fade rate per second
    float      speed = 0;                   // px/s along angle
    float      angle = 0;                   // degrees
    float      accel = 0;
    float      Gravity = 0, Gravity_accel = 0;
    int        delay1 = 0, delay2 = 0;      // ms countdowns
    PlatImage* img = nullptr;
    int        img_frame = 0, img_max = 0;
    int        img_dx = 0, img_dy = 0;
    float      scale = 0;
    int        anim_period = 0, anim_timer = 0;
    int        state = 0;                   // 0 dead; a snowflake is 3
    Particle_Fn Update_fn = nullptr;
    float      dist = 0, dist_max = 0;
    int        Zorder = 0;                  // snow layer 0 (far) .. 5 (near)
    int        FadeOutLevel = 0;            // screen y below which a flake fades fast
};
using ParticleRef = Ref<Particle>;

extern ParticleRef Particle_Pool[PARTICLE_POOL_SIZE];
extern ParticleRef Particle_Buffer[PARTICLE_POOL_SIZE];   // work array of the compaction
extern int      Particle_Count;             // slots in use at the front of the pool
extern float    Snow_density;               // flake spacing factor; 0.25 main menu, 1.0 levels
extern int      Snow_PeriodTimer;           // ms left in this snow period
extern float    Snow_Intensity;             // deepest spawning layer (whole part) 0..5
extern int      Snow_PauseTimer;            // ms of pause after a compaction
extern int      Snow_RowTimer;              // ms to the next row of flakes
extern int      Snow_RowPeriod;             // 5000
extern int      Snow_AngleCycle;            // rows left before the layer angles change
extern int      Snow_LayerAngles[SNOW_LAYERS];   // fall direction per layer, degrees
extern int      Wind_Timer;                 // ms to the next wind change; a board swap sets 0
extern int      Wind_Strength;
extern float    Wind_StrengthNow, Wind_StrengthRate;
extern int      Wind_TargetX, Wind_TargetY;
extern float    Wind_TargetAngle, Wind_Angle, Wind_TurnSpeed;
extern float    Wind_X, Wind_Y;             // the wind vector

void    Particles_Clear();                  // count 0 (level set-up)
void    Particles_KillAll();                // every particle dead (main menu entry)
void    Particles_UpdateDraw();             // once a frame: move and draw every live particle
void    Particles_Compact();                // live ones to the front; 0 when all were live
void    Snow_Update();                      // once a frame: periods, rows, then the wind
void    Snow_SpawnRows();
Particle* Snow_SpawnFlake(float x, float y, float alpha, float scale, int angle, float speed,
                          int layer, int fade_level);
void    Snow_UpdateFlake(Particle* p);
void    Wind_Update();

// The image emitter: a particle at chosen pixels of a 24-bit RGB image.
using Emit_SetupFn = void (*)();
using Emit_SpawnFn = void (*)(int column, int row);
void    Particles_EmitFromImage(PlatImage* image, Emit_SetupFn setup, Emit_SpawnFn spawn,
                                Particle_Fn update, int chance, float x0, float y0, float scale,
                                PlatImage* particle_img, int particle_frames,
                                float particle_scale, int frame_ms);
void    Particles_EmitFlipOn();             // emitted headings turn by 180 degrees
void    Particles_EmitFlipOff();
void    Emit_SpawnBurst(int column, int row);     // away from the image centre
void    Emit_SpawnFlyIn(int column, int row);     // from off screen into place
void    Emit_SpawnDrift(int column, int row);     // heading 200, slow
void    Emit_SpawnSpray(int column, int row);     // away from the image's right shoulder
void    Emit_UpdateBurst(Particle* p);
void    Emit_UpdateFlyIn(Particle* p);
void    Emit_UpdateDrift(Particle* p);            // for the drift and spray spawns
int     Particles_CountLive();              // live particles (dump, tests)

// ---- the board's reveal at a level start (intro_reveal.cpp) ---------------------------------
inline constexpr int INTRO_REVEAL_SIZE = 154;   // map entries a side; seeds and writes stay in 0..149
inline constexpr int INTRO_REVEAL_CELLS = 150;
extern float    IntroReveal_Map[INTRO_REVEAL_SIZE][INTRO_REVEAL_SIZE];   // [column][row], 0..1
extern int      IntroReveal_Pattern;        // 0 centre, 1 four corners, 2 and 3 two corners, 4 random
extern int      IngameIntro_On;             // 1 while the board is revealed at level start
int     IntroReveal_Create();               // the map, all 0
int     IntroReveal_ResetForLevel();        // a new reveal: relayout, flag on, map 0, pattern, alpha 0
void    IntroReveal_Add(int column, int row, float amount);   // capped at 1; outside 0..149 nothing
// One frame: seeds, one diffusion pass, the end when full. 1 when player input cut it short
// (a typed key taken, a mouse button or left Ctrl held): then no level-start box opens.
int     IntroReveal_Step();
// pixel 0: the cell (x, y); 1: the cell under the board pixel (x, y), -1 a cell or more off the
// board. Reads one column and one row further on than the cell (the reveal's own offset).
float   IntroReveal_Get(int x, int y, int pixel);

// ---- the gold-bonus counter and the time gauges (gauges.cpp) --------------------------------
extern float    GoldBonus_Counter;          // runs down 4.1 a second, never below 0
extern int      GoldBonus_Start;            // what the counter started from; it sinks against it
extern float    Candle_FlameY;              // screen y of the flame; 0 until the first draw
extern float    Candle_FlameFrame;          // 0..3 at ten frames a second
extern PlatImage *img_timeinfo_shadow, *img_timeinfo_background, *img_timeinfo_sand,
                 *img_timeinfo_part, *img_timeinfo_foreground;

// One sand grain of the hourglass.
class TIPart {
public:
    float   x = 0, y = 0;                   // screen pixels
    float   spd_x = 0, spd_y = 0;           // pixels a second
    int     y_start = 0, y_max = 0;         // made at y_start, gone at y_max (y_start + 43)
    int     anim_timer = 0;                 // 20 at creation; nothing reads it
    float   scale = 0, alpha = 0;
    float   img_id = 0;                     // frame of the grain strip
};
extern std::vector<TIPart> TIPart_List;     // live grains, oldest first
extern int      TIPart_SpawnTimer;          // ms to the next grain
extern int      TIPart_Origin_X, TIPart_Origin_Y;   // where grains appear; the HUD sets them

void    Event_GoldBonus_OnStart(int event_type);   // 0: 1000, 1: 800; others logged, 1000
void    GoldBonus_Countdown(int spare);     // once a frame; held while a conversation is on top
void    GoldBonus_Draw(int layout, int fx); // layout 0 standard, other the jigsaw's; fx 1 ring, -1 coins
// Where it draws: (x, y) the counter, (x2, y2) the number's place, sunk by the part run down.
void    GoldBonus_Place(int layout, int* x, int* y, int* x2, int* y2);
void    GoldBonus_Award();                  // the counter to the purse
int     TimeGauge_Load();                   // the hourglass images
int     TimeGauge_InitParts();              // no grains, first one at once (each level start)
// The candle, centred on the time panel at (x, y); total and left in microseconds of the clock.
void    TimeGauge_Draw(int64_t total, int64_t left, int spare, int x, int y);
void    TimeGauge_DrawHourglass(int64_t total, int64_t left, float x, float y, int spare1, int spare2);
TIPart* TIPart_Spawn(int x, int y);
void    TIPart_UpdateAll();
void    TIPart_DrawAll();
