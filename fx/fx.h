// fx/fx.h — visual effects and sound as the rest of the game calls them: the sound effects and
// their channel pool, the ambient wind and the music, the board's reveal, the gold-bonus counter
// and the time gauges, the effect pool counters and the developer watch ring. Not for drawing the
// game's own screens. Every volume given here is already multiplied by the player's option.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// ---- particles, trigonometry --------------------------------------------------
int     Trig_InitTables();                  // Sin_Table, Cos_Table, the particle pool
inline constexpr int TRIG_TABLE_SIZE = 361;
extern float Sin_Table[TRIG_TABLE_SIZE], Cos_Table[TRIG_TABLE_SIZE];   // whole degrees 0..360

// ---- what the match-3 mode calls of the effects and sounds ----------------------------------
void    Gfx_UpdateAll();                    // one movement step of every live effect
void    Gfx_DrawLayer(int z);               // the effects of layer z, the drawing alpha put back
void    Gfx_DrawLayerM10();                 // the effects of layer -10, -5 and -1
void    Gfx_DrawLayerM5();
void    Gfx_DrawLayerM1();
void    Particles_UpdateDraw();
void    Snow_Update();                      // one frame of the snowfall
void    MapEffect_UpdateAll();

// ---- effect creators the board and the match-3 mode call ------------------------------------
inline constexpr int GFX_BEZIER_TRACE = 1;  // effect types the board names
inline constexpr int GFX_SPRITE       = 46;
// Board pixels unless a screen point is said; "z" is the effect layer (-10, -5, -1, -20 ...).
extern int      Gfx_Red, Gfx_Green, Gfx_Blue;   // the current tint some creators read
extern int      Wind_Timer;                 // ms to the snowfall's next wind change; a swap sets 0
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
void    Gfx_FowTile(float alpha, int frame, int x, int y, float zoom_x, float zoom_y, int rotation,
                    int follow);
void    Gfx_ProxyTileBreak(int x, int y, int delay);
void    Gfx_Spark17(int x, int y, int pool_kind, int delay);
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
void    Gfx_EmitCircle(int count, int x, int y, int z, float zoom, int r, int g, int b, PlatImage* image,
                       int rotate_speed, int delay_step);
void    Gfx_Emit(int type, PlatImage* image, PlatImage* image2, int frame, int x, int y, float alpha,
                 float zoom, int delay, int frames, int angle, float speed, float rotate_accel,
                 float rotate_speed, float fadeout, int anim_rate, int r, int g, int b, int z, int state,
                 int follow, float fadein);
void    Gfx_CreateSprite(PlatImage* image, int type, int x, int y, int z, float step_x, float step_y,
                         int delay, float alpha, float fadeout, float zoom, int frames, int anim_rate,
                         int r, int g, int b, int state, int remove_when_scroll, float rotate_speed,
                         int follow);
void    Gfx_CreateOnBezier(PlatImage* image, int type, int x0, int y0, int x1, int y1, int x2, int y2,
                           int x3, int y3, int z, float speed, int delay, float alpha, int blend,
                           float fadeout, float zoom, float width_part, int frames, int anim_rate,
                           int r, int g, int b, int state, int remove_when_scroll, float rotate_speed,
                           int follow);
void    Gfx_TextPopup(float x, float y, int copies, float fadeout, float scale);   // COMPLETED_ROOM_FX_TITLE
void    Gfx_TextPopup2(float x, float y, int target_x, int target_y, int copies, float fadeout,
                       float scale, int delay);   // COMPLETED_LEVEL_FX_TITLE
void    Gfx_StarRingRandom(int x, int y, int delay, int count, int radius, int type);   // screen pixels
void    Gfx_MapLife(int sign);              // the life map effect: +1 won, -1 lost
void    Gfx_Spark10Colored(int x, int y, int color, int radius_x, int radius_y);   // screen pixels

// An image scan: where frame `frame` of `image` is bright enough, the band's spawn function runs.
using MapEffect_Fn = void (*)();
void    MapEffect_NoCallback();             // for the bands and the end a scan does not use
void    MapEffect_Create(PlatImage* image, int layer1, int layer2, int layer3, MapEffect_Fn create1,
                         MapEffect_Fn create2, MapEffect_Fn create3, MapEffect_Fn ending, int direction,
                         int x, int y, float angle, float angle_speed, float scale, float scale_speed,
                         int density, int steps, int speed_scan, int delay_timer, float scan_limit,
                         int timer, int frame);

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
