// scenes/hog.h — the scene engine's insides: the drawable z-list, the scene object with its state
// bits, the object table of the loaded scene, the design-to-screen transforms, the script reader,
// drawing, the pointer's actions on objects, the trigger machine and the scene's own globals.
// For scenes/ and its tests; the rest of the game calls scenes through scenes/scenes.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fx/fx.h"

class GUIBtn;
struct PlatImage;
struct PlatPixmap;
struct PlatSound;

// ================================================================================================
// The drawable z-list: 128 depth levels, each a doubly linked list; level 127 is drawn first,
// level 0 last (in front); within a level the tail is drawn first, so earlier inserts are in front.
// ================================================================================================
inline constexpr int ZLIST_LEVELS = 128;

class GObj {
public:
    int32_t z = 0;                          // 0..127; outside, never linked
    GObj*   z_next = nullptr;               // toward the tail of the level
    GObj*   z_prev = nullptr;               // toward the head
    int32_t obj_type = 0;
    int32_t obj_type2 = 0;

    virtual ~GObj() = default;
    virtual int  Insert_ZList_Last();
    virtual int  Insert_ZList_First();
    virtual int  Remove_From_ZList();
    virtual int  CheckAlreadyInList();
    static int   ValidateList(int z);       // 1; a broken level ends the program
    virtual int  TxtOutLists();
    static std::string TypeToName(int type);
    virtual int  Draw();                    // a GObj that does not draw itself is a fault
};

extern GObj* GObj_ZHeads[ZLIST_LEVELS];
extern GObj* GObj_ZTails[ZLIST_LEVELS];
int          GObj_DrawAll();
int          GObj_ResetAll();
[[noreturn]] void GObj_Dbg(GObj* obj);
// Validation walks a level after every change in debug builds (and when a test asks for it);
// a release build of the game trusts the links, so a big level loads in linear time.
extern bool  GObj_ValidateOn;
int          GObj_LevelCount(int z);        // drawables linked on a level (tests, dump)

// ================================================================================================
// The scene object
// ================================================================================================
enum : int {                                // HOGObj::states
    HOG_ST_UNHOVERABLE  = 0x2,
    HOG_ST_INVISIBLE    = 0x4,
    HOG_ST_HOVERED      = 0x8,
    HOG_ST_CLICKED      = 0x10,
    HOG_ST_FINISHED     = 0x20,
    HOG_ST_HINTED       = 0x40,
    HOG_ST_TINTED       = 0x80,
    HOG_ST_ENABLED      = 0x100,
    HOG_ST_UNCLICKABLE  = 0x200,
    HOG_ST_HELD         = 0x400,
    HOG_ST_MOVABLE      = 0x800,
    HOG_ST_HOVER_OUTLINE = 0x1000,          // hover by the rotated outline, not the pixel alpha
    HOG_ST_NON_MANDATORY = 0x2000,
    HOG_ST_EXCLUDED     = 0x8000,           // left out of completion, hint and forced finish
    HOG_ST_PRESSED      = 0x10000,
    HOG_ST_GHOST_GLOW   = 0x20000,
};
inline constexpr int HOG_FL_SNAPPED = 0x4000;   // HOGObj::flags: the held object sits on its target
inline constexpr int HOG_SND_WHILE_UNFINISHED = 0x1, HOG_SND_LOOP = 0x2, HOG_SND_WHEN_FINISHED = 0x4,
                     HOG_SND_AMBIENT = 0x8, HOG_SND_STARTED = 0x800;   // snd_playmode
inline constexpr int HOG_FADE_NO_TRIGGER = 0x40, HOG_FADE_KEY_0X20 = 0x20;   // fading_condition
inline constexpr float HOG_NO_TARGET_X = -209, HOG_NO_TARGET_Y = -207;       // x2 + y2 = -416
inline constexpr int HOG_POOL_MAX = 3200;
inline constexpr int HOG_BACKGROUND_ID = 100;

class HOGObj : public GObj {
public:
    int     id = 0, hog_id = 0, old_x = 0, old_y = 0, idx = 0;
    int     snap_dist = 0, snap_target = 0, cancelling_area = 0, viewport_id = 0, delayed_save = 0;
    std::string img_filename, img_interf_filename;
    PlatImage* img = nullptr;
    bool    img_owned = false;              // false: shared with an earlier object, or the void image
    int     img_blend_mode = 0, img_handle_mode = 0;
    PlatPixmap* Pxmap = nullptr;
    int     pixmap_enabled = 0, Pxmap_dx = 0, Pxmap_dy = 0;
    int     img_dx = 0, img_dy = 0, img_no = 0, img_id_last_frame = 0;
    float   img_current_frame = 0;
    int     wait_dialog = 0, dialog_found = 0, dialog_if_finished = 0, dialog_if_start = 0;
    int     dialog_if_wrong = 0, hint_if_hovered = 0, dialog_if_hint = 0, set_main_hint = 0;
    int     bonus_point = 0;
    int     trigger_start = 0, trigger_start_orig = 0, trigger_reset = 0, trigger_fade = 0;
    int     auto_reset = 0, auto_reset_org = 0, trigger_start_range = 0, finish_range = 0;
    int     trigger_middle = 0, trigger_end = 0, trigger_end2 = 0, finish_end = 0;
    int     trigger_fx = 0, trigger_fx_z = 0, trigger_hog = 0, gear_mode = 0;
    int     folder_if_complete = 0, invobj_if_complete = 0, invobj_if_complete_range = 0;
    int     invobj_disable = 0;
    float   img_next_frame = 0;
    int     animated = 0, anim_type = 0, anim_duration = 0, anim_direction = 0;
    int     anim_rnd_speed = 0, anim_current_rnd_speed = 0, anim_rnd_delay = 0, anim_current_rnd_delay = 0;
    int     copy_pos = 0, motion_type = 0, motion_type_orig = 0, inside_screen = 0;
    int     motion_duration = 0, motion_slowdown = 0, current_motion_duration = 0;
    float   random_speed = 0;
    int     motion_current_time = 0;
    int     rotation_type = 0, rotation_type_orig = 0, rotation_duration = 0, current_rotation_duration = 0;
    float   rotation_current_time = 0;
    int     rotation_direction = 0, anchor_X = 0, anchor_Y = 0, scale_flip = 0, upscaling = 0;
    int     scale_type = 0, scale_type_orig = 0, scale_direction = 0, scale_duration = 0;
    int     current_scale_duration = 0, scale_current_time = 0;
    float   scale_easein = 0;
    int     datas_to_vector = 0;
    int     img_fade_frame_delay = 0, img_working_fade_frame_delay = 0, img_still_frame_delay = 0;
    int     img_random_fade = 0, img_random_still = 0, img_current_still_state = 0;
    int     img_current_fade_state = 0, img_current_ghost_fade_state = 0;
    int     fading_type = 0, fading_loops = 0, fading_loops_orig = 0, fading_condition = 0;
    int     fading_direction = 0, delay_before_fade = 0, current_delay_before_fade = 0;
    int     random_delay_start = 0, random_delay_stop = 0, current_random_delay_start = 0;
    PlatImage* img_interf = nullptr;
    int     invfolder_id = 0, invobj_id = 0;
    std::string name;
    float   x = 0, y = 0;
    int     z_orig = 0;
    int     fx_type = 0, fx_gen_state = 0, fx_rx = 0, fx_ry = 0, fx_type_finished = 0, fx_part_nbr = 0;
    int     part_Current_delay = 0, part_fade_cycle_speed = 0, part_fade_cycle_nbr = 0;
    int     part_fade_cycle_bound = 0, part_motion_acceleration = 0, part_rotation_speed = 0;
    int     part_direction = 0;
    float   part_scale_speed = 0, part_scale_max = 0, part_fadein_speed = 0;
    float   part_vector_sensitivity = 0, part_alpha_target = 0;
    GfxRef  fx_object;
    int     sound_on_click = 0, sound_on_finished = 0;
    int     r = 0, g = 0, b = 0, r0 = 0, g0 = 0, b0 = 0;
    float   scale = 0, angle = 0, alpha = 0, Editor_alpha = 0, alpha_orig = 0;
    int     x_orig = 0, y_orig = 0;
    float   scale_orig = 0;
    int     angle_orig = 0;
    int     rnd_dx = 0, rnd_dy = 0, rnd_z_min = 0, rnd_z_max = 0, current_rnd_dx = 0, current_rnd_dy = 0;
    int     flags = 0, states = 0, tagged = 0, string1 = 0;
    std::string txt_string1;
    int     action_when_clicked = 0, new_state_when_finished = 0, new_state_when_start = 0;
    float   adjust_rgb = 0;
    int     adjust_coloring = 0, group_id = 0, Group_master = 0, x_interf = 0, y_interf = 0;
    float   Fading_Slot = 0;
    int     Hinttime = 0, Rectangle_only = 0;
    float   x2 = 0, y2 = 0;
    int     angle2 = 0;
    float   scale2 = 0;
    int     r2 = 0, g2 = 0, b2 = 0;
    float   alpha2 = 0;
    std::string snd_filename;
    int     snd_playmode = 0, snd_vol = 0;
    PlatSound* sndobj = nullptr;
    bool    snd_owned = false;              // false: the ambient loop's sound, not ours to free
    SndChannel snd_channel = SND_NO_CHANNEL;
    // The alpha of frame 0 of `img`, row by row, copied at the object's first pixel-exact hover
    // test: a pointer move probes up to eleven points per object, and none of them may copy or
    // scan the image. Empty until then, and again once the image is let go.
    std::vector<uint8_t> hover_alpha;
    const PlatImage* hover_alpha_img = nullptr;
    int     hover_alpha_w = 0, hover_alpha_h = 0;

    ~HOGObj() override;
    int     Draw() override;                                  // scenes/hog_draw.cpp
    static std::string GetTempFileName(int id);
    static std::string HogIdToFileName(int id);
    int     Remove_HOG_Obj();
    int     Add_Or_Subtract_From_Z(int flag);
    int     HOGObj_IsClickable();
    int     Update_Hovered(int px, int py);                   // scenes/hog_input.cpp
    int     Update_Hovered_Groups();
    int     Update_Holded();
    int     Mouse_Holding_Obj();
    int     HoldedObj_On_Left_Button_release();
    int     OnClick();
    int     Try_Force_Finish_HOG_Obj();
    int     HOG_obj_Update();
    static int LoadOneHog(int scene_id, const std::string& path, int mode);   // scenes/hog_read.cpp
    static std::string ReadOneParam(const std::string& key);
    void    ReleaseResources();             // images, pixmap, sound and channel

    bool    Finished() const { return (states & HOG_ST_FINISHED) != 0; }
    bool    Invisible() const { return (states & HOG_ST_INVISIBLE) != 0; }
    bool    Held() const { return (states & HOG_ST_HELD) != 0; }
    bool    HasTarget() const { return x2 + y2 != HOG_NO_TARGET_X + HOG_NO_TARGET_Y; }
    void    NewFadeDuration();              // img_working_fade_frame_delay = delay + rnd(random_fade)
    float   FadeRatio() const;              // progress / duration; 1 for a zero duration
};

extern HOGObj* HOG_Pool[HOG_POOL_MAX];      // slots 0..HOG_Pool_Count-1: the loaded scene
extern int     HOG_Pool_Count;
HOGObj*        Hog_FindById(int id);        // the first object with that id; nullptr none

// ---- screen geometry of scene objects ----------------------------------------------------------
void    Hog_DesignToScreen(int& x, int& y, int mode);
float   HogObj_ScaleX(const HOGObj* obj);
float   HogObj_ScaleY(const HOGObj* obj);
bool    Hog_ExactDesignScreen();            // the screen is exactly 1680x1050
int     Rect_Overlap(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2);
int     Hog_Rnd(int n);                     // 1..n, or n..1 when n is below 1
int     Hog_Trunc(double v);                // toward zero, clamped to the int range (NaN gives 0)

// ================================================================================================
// The script reader (scenes/hog_read.cpp)
// ================================================================================================
inline constexpr int HOG_HEADER_CHARS = 1024;
inline constexpr int HOG_READ_FAILED = -2;     // LoadOneHog: the script could not be read
extern std::string Hog_ParseText;
extern size_t      Hog_ParseStart, Hog_ParseEnd;
extern std::string Hog_ParseSep;
extern const char* const Hog_ParseSepDefault;
extern int   Hog_Jigsaw_On, Hog_Hint_On, Hog_Without_Slots, Hog_Castle_On, Hog_Castle_Id;
extern int   Hog_Dialog_On_Completion, Hog_Main_Hint, Hog_Main_Hint_Nbr, Hog_Particles_At_Start;
extern int   Hog_Load_Inventory;
extern int   Hog_MinZ, Hog_MaxZ;
std::string  Hog_ResolveScriptFile(int id, int mode);
// False for a file name from a script that could leave its folder: "..", a leading "/" or "\",
// a drive colon.
bool         Hog_SafeName(const std::string& name);

// ================================================================================================
// Drawing and sound of one object (scenes/hog_draw.cpp)
// ================================================================================================
extern float Hog_Alpha;                     // multiplies every scene object's alpha
extern int   Hog_EditorOn;                  // the developer's scene editor (its keys are not built)
extern int   Hog_EditorSelIdx, Hog_EditorSelId;
int     HogObj_UpdateSound(HOGObj* obj);
int     HogObj_StopSound(HOGObj* obj);

// ================================================================================================
// Interaction (scenes/hog_input.cpp)
// ================================================================================================
extern HOGObj* Hog_HeldObj;
extern int   Hog_HeldDX, Hog_HeldDY, Hog_HoverZ, Hog_HoverCount, Hog_ClickState, Hog_WrongClicks;
extern int   Hog_CursorHint, Hog_CursorGear, Hog_ForceFinish, Hog_ForceFinishTimer;
int     Hog_UpdateObjects();
int     Hog_OverCancellingArea(int x, int y);
int     Hog_FrontZOfOverlaps(HOGObj* obj);
int     Hog_PlaceHeldAtPointer(HOGObj* obj);
int     Hog_CancelDrag(HOGObj* obj);
int     Hog_ReturnToInventory(HOGObj* obj);

// ================================================================================================
// Triggers and completion (scenes/hog_trigger.cpp)
// ================================================================================================
extern int   hog_completed, Hog_NextScene, Hog_TaggedLeft;
int     HogObj_ApplyTrigger(HOGObj* obj, int kind);
int     HogObj_StartObject(HOGObj* obj);
int     Hog_CheckCompletion();
int     HogObj_TriggerById(int id);
int     Hog_ForceFinishAll();
bool    Hog_StillToFind(const HOGObj* p);   // counted by the completion test, offered by the hint
void    Hog_OpenBonusBox(bool style_ok);
bool    Hog_BonusBoxOnTop();

// ================================================================================================
// Lifecycle and buttons (scenes/hog_life.cpp, scenes/hog_buttons.cpp)
// ================================================================================================
enum : int {                                // hog_btns slots
    HOG_BTN_SKIP = 0, HOG_BTN_HINT = 1, HOG_BTN_HELP = 2, HOG_BTN_SHOP = 3, HOG_BTN_EXIT_CASTLE = 4,
    HOG_BTN_CONTINUE = 5, HOG_BTN_CASTLE_BACK = 6, HOG_BTN_SKIP_INTRO = 7, HOG_BTN_MINIGAMES = 8,
};
inline constexpr int HOG_HINT_PRICE_FIRST = -50;    // gold of the first hint, as a negative price
extern int   hog_skipped_mode;
extern PlatImage*  Hog_BgImage;
extern PlatPixmap* Hog_BgPixmap;
extern float Hog_HintCharge;
extern int   Hog_HintChargeMax, Hog_HintPrice;
extern int   HogBtns_X, HogBtns_Y;
extern int   Hog_StartMode;                 // the mode of the last start after the visited test
extern int   Dev_Reloading;                 // a developer reload of the scene is running
extern int   Cheat_Mode;                    // the developer's cheat keys are armed
extern int   Hog_GearCursor;
extern int   hog_duration;                  // ms the last scene frame took (developer overlay)
int     Hog_FreeObjects();
int     Hog_SetInvLink(HOGObj* obj, int kind);
int     Hog_AdaptColours();
int     Hog_StartEffects();
int     Hog_PlaceButtons();
int     HogBtn_Hint(GUIBtn* btn);
int     HogBtn_HintDraw(GUIBtn* btn);
int     HogBtn_Skip(GUIBtn* btn);
int     HogBtn_SkipIntro(GUIBtn* btn);
int     HogBtn_Help(GUIBtn* btn);
int     HogBtn_Shop(GUIBtn* btn);
int     HogBtn_ExitCastle(GUIBtn* btn);
int     HogBtn_Continue(GUIBtn* btn);
int     HogBtn_CastleBack(GUIBtn* btn);
int     HogBtn_Minigames(GUIBtn* btn);
void    HogBtn_Show(int index, bool shown); // hidden also means disabled
bool    HogBtn_Shown(int index);

// ================================================================================================
// Effects and sounds of scene objects (scenes/hog_fx.cpp); x, y are screen pixels
// ================================================================================================
int     HogFx_Generate(HOGObj* obj, int x, int y);          // the object's generator, once a frame
int     HogFx_Burst(HOGObj* obj, int kind, int x, int y);
int     HogFx_TriggerFx(HOGObj* obj);       // bursts the objects named by trigger_fx and trigger_fx_z
// Dissolves the object's own pixels into effects of a kind (1..11); without pixels, an orange
// ring of stars at (x, y) instead.
int     HogFx_FromPixels(HOGObj* obj, int x, int y, int step_x, int step_y, int chance, int kind);
int     HogFx_ClickRing();                  // 80 stars circling the scene button bar
int     Hog_PlaySoundKind(int kind, int x, int y);          // kinds 1..9; (0, 0) takes the pointer
int     Hog_ExitAndSave();

// ================================================================================================
// The script writer (scenes/hog_write.cpp); Hog_SaveFile is in scenes/scenes.h
// ================================================================================================
std::string Hog_ScriptText(int mode);       // the running scene as script text; mode 1: a player copy
std::string Hog_EditorCopyName(int scene, int k);   // "./images/hog/hog_NNN.saved_KKK.txt"
// Empties the table, starts the scene again from its script (mode 0) with the editor on, and
// prints the name read (copy_name 1: the name of the scene's first editor copy).
int     Hog_EditorReload(int scene, int copy_name);

// ================================================================================================
// Motion and text of one object (scenes/hog_motion.cpp); Draw runs them once a frame
// ================================================================================================
int     Hogobj_handle_rotations(HOGObj* obj);
int     Hogobj_handle_scales(HOGObj* obj);
int     Hogobj_handle_motions(HOGObj* obj);
int     Hogobj_motion_cycle(HOGObj* obj);   // motion bit 0x80: across the screen and in again
int     Hogobj_set_random_rotation_duration(HOGObj* obj);   // from the duration and random_speed,
int     Hogobj_set_random_scale_duration(HOGObj* obj);      // at least 1 ms
int     Hogobj_set_random_motion_duration(HOGObj* obj);
int     Hogobj_TextFont(const HOGObj* obj); // the font of the text line outside handle mode 2
int     hogobj_handle_txt(HOGObj* obj, float sx, float sy);

// ================================================================================================
// Calls into the inventory folders and the scene editor's panels
// ================================================================================================
int     Inv_CreateManaObj(int folder, int mode);
int     Inv_FolderExists(int folder);
int     Inv_OpenSceneFolder(int folder, int use_copy);   // Hog_Start's folder: created and laid out
int     Inv_SetLinkState(int folder, int obj, int kind); // Hog_SetInvLink on the inventory object
int     Inv_HeldObjDragged();               // 1 while an inventory object is dragged
void    Inv_DropHeldObj();                  // the dragged inventory object is forgotten
int     Inv_HeldTolerance();                // target_dist_tolerance of the dragged object; 0 none
void    Inv_FlyBack(HOGObj* obj, int x, int y);   // the object's picture flies from (x, y) to its folder
void    Hog_EditorDrawInfo(HOGObj* obj);    // the editor's panel for its selection
void    Hog_EditorDrawList();               // J held: the object list
void    Hog_EditorKeys();                   // the editor's key commands
void    Hog_EditorDrawBanner();
void    Scenes_RecordCall(const std::string& call);   // into Scenes_StandinCalls
