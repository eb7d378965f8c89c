// fx/fx.h — visual effects and sound as the rest of the game calls them: the sound globals loaded
// at start-up, the per-frame sound and music updates, the effect pool counters and the developer
// watch ring. Not for drawing the game's own screens. The bodies are stand-ins for now
// (fx/fx_standin.cpp): each says what it still lacks.
#pragma once

#include <string>
#include <vector>

struct PlatSound;
struct PlatImage;
class Piece;                                // the board piece that may own an effect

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
void    IntroReveal_ResetForLevel();        // a new level's reveal starts
void    Gfx_ClearAll();                     // every effect slot free (level start, main menu)
void    Music_Change();                     // another track, cross-faded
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

// ---- event sounds the board queues -------------------------------------------------------------
int     Snd_PlayEvent(int slot, float pan, float volume, float rate, int depth);
int     SndDelayed_Queue(int slot, float rate, float volume, int delay_ms, int depth_step, int x, int y);
int     SndDynamic_Play(int slot, float pan, float volume, float rate);

// ---- what the stand-ins were asked to do (tests read it) ---------------------------------------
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
