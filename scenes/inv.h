// scenes/inv.h — inventory folders and their objects as the rest of the game uses them: the folder
// table of 150 folders by id, each a bar of up to 100 object slots read from a folder file and kept
// in a running copy in the player's folder; the objects' state bits, categories and click kinds;
// and the functions that make objects available, take them away, lay folders out and answer the
// story's, shop's and castle's questions. Included by scenes/scenes.h; not for the scene engine's
// objects (scenes/hog.h).
#pragma once

#include <string>

class HOGObj;
struct PlatImage;

inline constexpr int INV_FOLDERS_MAX = 150;     // folder ids 0..149
inline constexpr int INV_OBJS_MAX    = 100;     // objects of one folder
inline constexpr int INV_NO_ID       = 9999;    // target_obj, target_folder, use: none
inline constexpr int INV_DIALOG_MAX  = 699;     // conversation ids a folder may name

enum : int {                                    // InvObj::obj_state
    INV_ST_HOVERED     = 0x1,
    INV_ST_HELD        = 0x2,
    INV_ST_HIDDEN      = 0x4,
    INV_ST_COMPLETED   = 0x8,
    INV_ST_DISABLED    = 0x10,
    INV_ST_DIMMED      = 0x20,
    INV_ST_FADE_IN     = 0x40,
    INV_ST_FADE_OUT    = 0x80,
    INV_ST_TEMP_IN     = 0x100,                 // shown for a while outside its scene: fading in
    INV_ST_TEMP_OUT    = 0x200,                 // ... fading out, then it leaves the row
    INV_ST_OUT_IN_SCENE = 0x400,                // its scene object is out in the scene
    INV_ST_PRESSED     = 0x800,
    INV_ST_PRESS_LATCH = 0x1000,
    INV_ST_LOCKED      = 0x2000,
    INV_ST_QMARK       = 0x4000,
};
enum : int {                                    // InvObj::invobj_category
    INV_CAT_SCENE = 0, INV_CAT_KEY_FIRST = 21, INV_CAT_KEY_LAST = 26, INV_CAT_MANA = 30,
    INV_CAT_SHOP = 40, INV_CAT_HAMMER = 50, INV_CAT_SKIP = 60, INV_CAT_CASTLE = 70,
};
enum : int {                                    // InvObj::use, the click kinds
    INV_USE_PLANT = 1, INV_USE_COMBINE = 2, INV_USE_ITEM = 3, INV_USE_CASTLE = 4, INV_USE_KEY = 6,
    INV_USE_MANA = 7, INV_USE_SKIP = 9, INV_USE_HAMMER = 10,
};
enum : int {                                    // InvObj::function_obj
    INV_FN_DROP = 0x1, INV_FN_AIM = 0x2, INV_FN_TRIGGER = 0x8,
};
enum : int {                                    // InvObj::action_obj, applied in the order 2, 1, 8, 0x10, 4
    INV_ACT_SHOW1 = 0x1, INV_ACT_SHOW2 = 0x2, INV_ACT_ANIMATE = 0x4, INV_ACT_TRIGGER = 0x8,
    INV_ACT_TRIGGER_RELEASE = 0x10,
};
enum : int {                                    // InvObj::Tooltip_mode
    INV_TT_ABSOLUTE = 0x1, INV_TT_SMALL_300x150 = 0x2, INV_TT_SMALL_300x300 = 0x4, INV_TT_SMALL_150 = 0x8,
};
enum : int {                                    // InvFolder::slot_type
    INV_SLOT_LEFT = 0x1, INV_SLOT_RIGHT = 0x2, INV_SLOT_TOP = 0x4, INV_SLOT_BOTTOM = 0x8,
    INV_SLOT_AUTO = 0x10, INV_SLOT_FROM_RIGHT = 0x20, INV_SLOT_FROM_LEFT = 0x40,
    INV_SLOT_FROM_TOP = 0x80, INV_SLOT_FROM_BOTTOM = 0x100,
};
enum : int {                                    // InvFolder::Inv_state
    INV_FOLDER_HIDDEN = 0x2, INV_FOLDER_RELAYOUT = 0x4,
};
inline constexpr int INV_FOLDER_CASTLE = 2;     // InvFolder::folder_type
inline constexpr int INV_CONV_LOCKED = 38, INV_CONV_QMARK = 7, INV_CONV_MANDATORY = 40;

class InvObj {
public:
    int     realxdraw = 0, realydraw = 0;   // where the image was last drawn (the fly-back's end)
    int     id = 0;
    int     invobj_category = 0;
    PlatImage* img = nullptr;
    bool    img_owned = false;              // false: the shared placeholder
    std::string img_filename;               // relative to "./images/", as the file wrote it
    int     frames_nbr = 0, anim_speed = 0;
    int     img_dx = 0, img_dy = 0;
    int     anim_type = 0;                  // 0 loop; 1 forward, -1 backward (ping-pong)
    float   frame_alpha = 1, current_frame_alpha = 1;
    int     New_Object = 0, Timer_Gfx = 0, Never_saw = 0;
    int     hot_frame1 = 0, hot_frame2 = 0;
    float   current_frame = 0;
    float   scale = 1;
    int     use = INV_NO_ID;
    int     special_event_when_clicked = 0, mandatory = 0;
    int     number_of_uses = 1;             // -999 endless; -1 kept held after a use
    int     function_obj = 0, action_obj = 0;
    int     target_obj = INV_NO_ID, target2_obj = 0, Z_obj_priority = 0;
    int     target_folder = INV_NO_ID, trigger_obj = 0, enabled_in_hognbr = 0, invObj_gmode = 0;
    int     target_particle = 0, result_obj = 0, result_use = 0, condition_target = -1;
    int     dialog_help = 0, dialog_warning = -1, BDP_id = -1, bonus_points = 0;
    int     current_Z = -1, target_dist_tolerance = 0, Gear_Cursor_Enabled = 0;
    int     obj_state = 0, folder_idx = 0;
    int     price = 0, GemCost = 0, AmuletCost = 0;
    int     text_offset_X = 0, text_offset_Y = 0;
    int     group = -1, layer = 0;
    float   x_draw = 0, y_draw = 0;         // slot centre, design layout
    float   x_shift_from_target = 0, y_shift_from_target = 0;
    int     speed = 0;
    int     y_origin = 0, x_origin = 0;
    float   timer_y_shift = 3, timer_x_shift = 3;   // 0..3; 3 the slide has ended
    float   Accel_Y = 0, Accel_X = 0;
    int     img_handle_x = 0, img_handle_y = 0;
    int     Tooltip_id = 0, Tooltip_mode = 0, Tooltip_OffsetX = 0, Tooltip_OffsetY = 0;
    float   Tooltip_alpha = 0;
    int     part_data1 = 0, part_data2 = 0;

    ~InvObj();
    int     OnShop_Item_Click();
    int     HandleUI();
    int     Release_invobj_holded(int mode);        // 0 flies back to its slot, 1 bursts in sparks
    HOGObj* GetCastleHogObj();
    int     OnCastleInterfaceClick();
    int     OnIconInterfaceClick();
    int     OnBdpInterfaceClick();
    int     OnHOGInterfaceClick();
    int     OnPlantInterfaceClick();
    int     OnPlantRightClick();
    int     Remove_Invobj();
    int     Fadeout_Invobj();
    int     OnPlantLeftClick();
    int     Aim_Click_On_Particle();
    int     Trigger_HOG_object_after_click(HOGObj* obj);
    int     Animate_HOG_object_after_click(HOGObj* obj);
    int     Can_Invobj_Be_Displayed();
    int     IsDrawn(int skip_display_test);
    int     Update_DrawParams();
    int     Invobj_Tooltip_draw();
    int     InvObj_Draw();
    int     BdpDraw();
    int     InvObjKey_Trigger_Level_Portals();
    int     InvObjMana_Trigger_Mana();
    int     InvObjHammer_Trigger_Hammer();
    int     OnHogClick(HOGObj* obj);
    static InvObj* Create(int folder_idx, int id, int invobj_category, int layer, const std::string& img,
                          int frames, int anim_speed, int anim_type, int img_dx, int img_dy, float scale,
                          int use, int target_obj, int target_particle, int target_folder, int result_obj,
                          int result_use, int initial_state, int bonus_points, int target_dist_tolerance,
                          int group, int price, int condition_target, int dialog_help, int dialog_warning,
                          int BDP_id, int function_obj, int action_obj, int number_of_uses,
                          int img_handle_x, int img_handle_y);

    bool    Has(int bits) const { return (obj_state & bits) != 0; }
    bool    SlideDone() const { return timer_x_shift + timer_y_shift >= 3.0f; }
    class InvFolder* Folder() const;        // the folder that holds it; nullptr when gone
};

class InvFolder {
public:
    int     id = 0;
    int     x = 0, y = 0;                   // slot anchor, design layout (castle: y from the bottom)
    int     slot_dx = 0, slot_dy = 0;
    int     slot_type = 0, folder_type = 0, castle_id = 0;
    int     gmode = -1, gmode_param = 0;
    int     current_layer = 0;              // 0: a folder without layers
    PlatImage* background_frame = nullptr;
    PlatImage* foreground_frame = nullptr;
    std::string background_filename, foreground_filename;
    int     Inv_state = 0;                  // INV_FOLDER_*
    InvObj* objs[INV_OBJS_MAX] = {};        // owned; in file order
    int     objs_count = 0;
    int     idx = 0;
    int     dx = 0, dy = 0;

    ~InvFolder();
    static std::string GetOriginalFileName(int id);
    static std::string GetTempFileName(int id);
    int     IsActive() const;
    int     LoadFile(int skip_copy);
    static void LoadFileAll();
    static void SetObjUse(int folder_id, int obj_id, int value);
    int     InvFolder_Parse(const std::string& text);
    static std::string ParseParam(const std::string& key);
    std::string FileText() const;           // the folder as its file: what SaveFile writes
    int     SaveFile();                     // 1 written; 0 failed (said so, the old copy kept)
    static void SaveFileAll();
    static InvFolder* Create(int id, int gmode, int x, int y, int slot_dx, int slot_dy, int use_copy);
    static void DrawAll();
    void    Draw_Folder_Tooltips();
    void    Draw_Folder();
    static void HandleUIAll();
    void    Check_Mandatories_ID();
    void    Handle_Folder_UI();
    static InvFolder* FindById(int id);
    InvObj* FindObjById(int id);
    InvObj* FindObjBy_BDP_Id(int kind);
    InvObj* FindObjByUse(int use);

    bool    Hidden() const { return (Inv_state & INV_FOLDER_HIDDEN) != 0; }
    bool    InLayer(const InvObj* o) const { return current_layer <= 0 || o->layer == current_layer; }
    void    FreeObjects();
};

extern InvFolder* InvFolders[INV_FOLDERS_MAX];
extern InvObj*  Inv_HeldObj;                // the object being dragged or selected; nullptr none
extern int      Mandatory_price;            // prices of the mandatory objects of this input pass
extern int      Shop_Item_Mandatory_id, Castle_Item_Mandatory_id;
extern int      Mouse_Over_Inventory;       // the pointer is over a folder's object in a level
extern int      InvFolder_LaidOutCount;     // objects placed by the most recent layout of any folder
extern int      Current_Castle_Folder;      // the current castle's folder id; 0 none or hidden

// ---- functions on whole folders and on objects by id -------------------------------------------
int     init_inventory_object(int folder_id, int obj_id, int bdp_id, int mode, int use_id, int target, int fade);
int     InvFolder_Layout(InvFolder* folder, int appear, int only_id, int skip_display_test);
void    InvFolder_ScreenOffset(int slot_type, int& dx, int& dy);
void    InvFolder_RelayoutActive();
int     InvFolder_AdvanceLayer(int folder_id);
void    InvFolder_Reset(int folder_id, int clean);
void    InvFolder_CleanTargetHogs(const std::string& text);
void    Inv_ResetMenuFolders();
void    Inv_ResetAll();
void    Inv_FreeAll();
void    InvFolder_UnhideAll(InvFolder* folder);
int     InvFolder_AddObj(InvFolder* folder, int folder_id, int invobj_category, int layer,
                         const std::string& img, int frames, int anim_speed, int anim_type, int img_dx,
                         int img_dy, float scale, int use, int target_obj, int target_particle,
                         int target_folder, int result_obj, int result_use, int initial_state,
                         int bonus_points, int target_dist_tolerance, int group, int price,
                         int condition_target, int dialog_help, int dialog_warning, int BDP_id,
                         int function_obj, int action_obj, int number_of_uses, int img_handle_x,
                         int img_handle_y, int enabled_in_hognbr, int special_event_when_clicked,
                         int Z_obj_priority);
int     Create_a_key_inventory(int folder_id, int kind);
int     Inv_CreateManaObj(int folder_id, int n);
int     Inv_CreateHammerObj(int folder_id, int n);
int     Inv_CreateSkipButtonObj(int folder_id);
int     Inv_PickRandomVisibleObj(int pick);
int     InvFolder_FindAffordableObj(int folder_id);
int     InvFolder_GetObjState(int folder_id, int obj_id, int use);
int     CastleInv_GetPendingObjId();
int     CastleInv_FindAffordableObj(int mandatory_only);
int     CastleInv_SetHidden(int mode);      // 1 hides the current castle's folder, -1 shows it
void    InvFolder_ResetStates(int folder_id);
void    InvFolder_FadeAllTemporary(InvFolder* folder);
void    Inv_RecheckMandatories();

// A folder id a file or a caller gave: 0..149. Anything else is refused with a line naming where.
bool    Inv_ValidFolderId(int id, const std::string& where);
// The screen position of an object's slot centre (design position, scale factors, folder offset).
void    Inv_SlotToScreen(const InvFolder* f, float xd, float yd, float& sx, float& sy);
