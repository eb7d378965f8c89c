// core/gui.h — the GUI kit: the dialog stack (every box, panel and front-end screen), the one
// control class GUIBtn, the list box, the per-frame tooltip service and the touch layer.
// Not for drawing game screens (game modes draw their own) nor for reading the platform's mouse:
// buttons and dialogs read the per-frame input state of core/input.h only.
#pragma once

#include <string>
#include <vector>

struct PlatImage;
struct PlatFont;

// ---- dialog stack ---------------------------------------------------------------------------
// A dialog function takes nothing and returns int. nullptr is the empty function: every caller
// skips it. The UI function is the dialog's identity (Dlg_IsTop compares it).
using GUIDlgFn = int (*)();

class GUIDlg {
public:
    GUIDlgFn    Setup_Fn       = nullptr;   // run once by Dlg_Open, right after the push
    GUIDlgFn    UI_Fn          = nullptr;   // run by the UI pass each frame
    GUIDlgFn    Draw_Fn        = nullptr;   // run by the draw pass each frame
    int         IsModal        = 0;         // after its UI the frame's left clicks and keys are flushed
    int         ModalFlushesKb = 0;         // the modal flush includes the keyboard; Dlg_Open sets 1
    int         HidesDlgsUnder = 0;         // dialogs under it get no UI call and are not drawn
    int         invisible      = 0;         // written by the draw pass only
    std::string name;                       // for the state dump ("dialogs=") and logs

    // Stack links, kept by the dialog stack alone: prev is toward the top, next toward the bottom.
    GUIDlg*     prev           = nullptr;
    GUIDlg*     next           = nullptr;
    bool        on_stack       = false;
};

// Pushes a new dialog on top (or right under `after` when given and on the stack) and runs setup.
// clear_all 1 first removes every dialog, running nothing of them. name is shown in the dump.
GUIDlg*         Dlg_Open(GUIDlgFn setup, GUIDlgFn ui, GUIDlgFn draw, int modal, int clear_all,
                         int hides, const char* name, GUIDlg* after = nullptr);
int             Dlg_Close(GUIDlg* dlg = nullptr);   // removes dlg, or the top one; returns 0
extern int      conv_dlg_crt_id;            // the conversation on screen, 0 none, -1 after loading or a
                                            // failed start (scenes/conv_box.cpp); Dlg_Close sets 0
extern int      MsgBox_X, MsgBox_Y;         // top left of the message-box frame; the message boxes set it
// Default corners of the three message-box frames (one button, two, two large), centring each on
// the screen; the in-game interface's layout sets them at start-up and after a resolution change.
extern int      Dlg1Btn_X, Dlg1Btn_Y, Dlg2Btn_X, Dlg2Btn_Y, Dlg2BtnBig_X, Dlg2BtnBig_Y;
extern int      Drag_Release_Flag;          // a drag-release button let go over the board; the board reads it
extern int      GUIBtn_PressTaken;          // a button took a left press; the board view lets go of its grip
void            Dlg_HandleUI();             // main loop, after Input_Update: top down
void            Dlg_DrawAll();              // main loop, after the game mode drew: bottom up
void            Dlg_FlushInput(GUIDlg* dlg);   // the flush after a modal dialog's UI
int             Dlg_IsTop(GUIDlgFn ui);     // 1 when the top dialog's UI function is ui
int             Dlg_AnyOpen();              // 1 when any dialog is open
GUIDlg*         Dlg_Top();                  // nullptr when none
int             Dlg_TopIsModal();           // IsModal of the top dialog, 0 when none
std::string     Dlg_NameList();             // open dialogs bottom to top, comma-separated; "" none
std::vector<std::string> Dlg_Names();       // the same as a list, bottom first

// ---- buttons --------------------------------------------------------------------------------
class GUIBtn;
using GUIBtnFn = int (*)(GUIBtn* btn);      // nullptr is the empty function

enum : int {                                // GUIBtn::states
    BTN_ST_HOVERED  = 0x1,
    BTN_ST_PRESSED  = 0x2,
    BTN_ST_RELEASED = 0x4,                  // a click happened
    BTN_ST_BG_RUN   = 0x8,                  // background strip plays once
    BTN_ST_TICKED   = 0x10,
    BTN_ST_DISABLED = 0x20,
    BTN_ST_SELECTED = 0x40,
    BTN_ST_HIDDEN   = 0x80,
};

enum : int {                                // GUIBtn::flags
    BTN_FL_IMG_DEFAULT   = 0x1,
    BTN_FL_IMG_HOVERED   = 0x2,
    BTN_FL_IMG_PRESSED   = 0x4,
    BTN_FL_IMG_BG        = 0x8,
    BTN_FL_IMG_CHECK     = 0x10,
    BTN_FL_IMG_SELECTED  = 0x20,
    BTN_FL_IMG_DISABLED  = 0x40,
    BTN_FL_IMG_TOOLTIP   = 0x80,
    BTN_FL_CAPTION_CENTRED = 0x100,
    BTN_FL_SILENT        = 0x200,
    BTN_FL_SELECTED_REPLACES = 0x400,
    BTN_FL_ALWAYS_UPDATE = 0x800,           // updated even when disabled or hidden
    BTN_FL_TOOLTIP       = 0x1000,
    BTN_FL_DISABLED_TOOLTIP = 0x2000,
    BTN_FL_NO_DIM        = 0x4000,
    BTN_FL_CUSTOM_DRAW   = 0x8000,
    BTN_FL_DRAG_OUT      = 0x10000,         // leaving while pressed is a click
    BTN_FL_RED_TINT      = 0x20000,
};

enum : int {                                // GUIBtn::Tooltip_mode
    TT_MODE_SCALED_POS = 0x1, TT_MODE_300x150 = 0x2, TT_MODE_300x300 = 0x4, TT_MODE_150x300 = 0x8,
    TT_MODE_500x200 = 0x10, TT_MODE_RIGHT = 0x20, TT_MODE_BOTTOM = 0x40,
};

class GUIBtn {
public:
    double      x = 0, y = 0;               // top-left corner, screen pixels
    int         id = 0;                     // owner's id; message-box buttons: caption text index
    int         rotate = 0;                 // degrees

    PlatImage*  img_default = nullptr;   int img_default_crt = 0, img_default_count = 0, img_default_anim_period = 0, img_default_anim_timer = 0;
    PlatImage*  img_hovered = nullptr;   int img_hovered_crt = 0, img_hovered_count = 0, img_hovered_anim_period = 0, img_hovered_anim_timer = 0;
    PlatImage*  img_pressed = nullptr;   int img_pressed_crt = 0, img_pressed_count = 0, img_pressed_anim_period = 0, img_pressed_anim_timer = 0;
    PlatImage*  img_bg = nullptr;        int img_bg_crt = 0, img_bg_count = 0, img_bg_anim_period = 0, img_bg_anim_timer = 0;
    int         img_bg_off_x = 0, img_bg_off_y = 0;
    PlatImage*  img_check = nullptr;     int img_check_crt = 0, img_check_count = 0, img_check_anim_period = 0, img_check_anim_timer = 0;
    PlatImage*  img_selected = nullptr;  int img_selected_crt = 0, img_selected_count = 0, img_selected_anim_period = 0, img_selected_anim_timer = 0;
    int         img_selected_x = 0, img_selected_y = 0;
    float       img_selected_scale = 0;
    int         img_selected_rotate = 0;
    int         img_selected_centered = 0;
    PlatImage*  img_disabled = nullptr;
    PlatImage*  img_tooltip = nullptr;      // loaded for the owner; the button never draws it

    int         tooltip_offsetx = 0, tooltip_offsety = 0;
    float       tooltip_alpha = 0;          // 0..1
    int         Tooltip_mode = 0;           // TT_MODE_* bits
    int         tooltip_ID = 0;             // conversation whose first line is the text; 0 none

    float       hit_x_left = 0, hit_y_top = 0, hit_x_right = 0, hit_y_bottom = 0;   // absolute

    std::string caption;
    PlatFont*   caption_font = nullptr;
    int         caption_r = 0, caption_g = 0, caption_b = 0;   // caption_r -1: current colour
    double      caption_x = 0, caption_y = 0;   // centre with flag 0x100, else top-left

    GUIBtnFn    On_MouseLeftDown = nullptr;
    GUIBtnFn    On_MouseLeftUp = nullptr;   // the click
    GUIBtnFn    On_MouseMove = nullptr;
    GUIBtnFn    On_Frame = nullptr;
    GUIBtnFn    On_Tooltip = nullptr;       // drawn by GUITooltip for a disabled button
    GUIBtnFn    Draw_Custom = nullptr;      // replaces Draw with flag 0x8000

    int         states = 0;                 // BTN_ST_*
    int         flags = 0;                  // BTN_FL_*
    float       alpha = 0;                  // overall opacity
    int         types = 0;                  // bit 1: slider knob
    int         states2 = 0;                // bit 1: knob dragged; bit 2: attention sparkle
    int         slider_x_min = 0, slider_x_max = 0;
    int         data1 = 0;  float data2 = 0;  int data3 = 0, data4 = 0;   // owner's data
    int         fade = 0;
    float       fade_transition_speed = 0;  // opacity per ms; 0 = no cross-fade
    float       fade_transition_new_alpha = 0, fade_transition_prev_alpha = 0;
    int         fade_transition_prev_states = 0;
    float       sparkle_ms = 16;            // time toward the next burst of the attention sparkle

    virtual ~GUIBtn() = default;
    virtual void Setup();
    static GUIBtn* Create(int id, int x, int y);
    virtual void SetPos(float nx, float ny);
    virtual int  IsHovered();
    virtual int  IsUnderMouse();
    virtual void Slider_Setup(int min, int max);
    virtual void Slider_Update();
    virtual void Update();
    virtual void Btn_Draw_ToolTip();
    virtual void Draw();
    virtual void Draw_Caption();
    virtual void SetInfo_xy_Change(int nx, int ny);
    virtual void SetInfo_Callback(GUIBtnFn down, GUIBtnFn up, GUIBtnFn move, GUIBtnFn frame);
    virtual void SetInfo_Img(const std::string& prefix, int mask, int count, int period,
                             int cell_w, int cell_h);
    virtual void SetInfo_Img2(PlatImage* image, int mask, int count, int period);
    virtual void SetInfo_Caption(const std::string& text, PlatFont* font, int r, int g, int b,
                                 int centre, int dx, int dy);
    virtual void SetInfo_Hit(int left, int top, int w, int h);
    virtual void SetInfo_Tooltip(GUIBtnFn fn);
    // The image (and its frame) that Draw shows for the state word s; nullptr for none.
    PlatImage*   ChooseImage(int s, int* frame) const;

    // Factories; message-box buttons sit at MsgBox_X, MsgBox_Y and take MB_BTN_Texts[text_id].
    static GUIBtn* Dlg_1Btn_Create(int text_id, GUIBtnFn callback, int font_index);
    static GUIBtn* Dlg_2Btn_Create(int text_id, int slot, GUIBtnFn callback, int font_index);
    static GUIBtn* Dlg_2BtnBig_Create(int text_id, int slot, GUIBtnFn callback, int font_index,
                                      int frame_x, int frame_y);
    static GUIBtn* Std1_Create(int id, int x, int y, GUIBtnFn callback, PlatImage* def,
                               PlatImage* hovered, PlatImage* pressed, const std::string& caption,
                               int font_index);
    static GUIBtn* Std2_Create(int id, int x, int y, GUIBtnFn callback, const std::string& prefix,
                               const std::string& caption, int font_index);
};

// Frees a button at the start of the next frame's dialog pass, never while its own Update, a
// callback it runs or the tooltip of this frame may still use it. An owner that refills its
// buttons from a callback (a box's Setup run from another box's button) frees the old ones so.
void            GUIBtn_FreeLater(GUIBtn* btn);
void            GUIBtn_FreePending();       // Dlg_HandleUI runs it first each frame

// Draws (and so advances) the button effects of layer -20, at most once per frame however many
// buttons are drawn; Dlg_DrawAll calls it last, so the sparkles lie over every button.
void            GUIBtn_DrawEffects();

// ---- list box -------------------------------------------------------------------------------
class GUIListboxSlot;
using GUIListboxFn = int (*)(GUIListboxSlot* slot);   // nullptr is the empty function

class GUIListboxSlot {
public:
    std::string text;
    PlatFont*   font = nullptr;
    int         clr_r = 255, clr_g = 255, clr_b = 255;
    int         dy = 0;                     // text height + 8, set when filled
    int         data1 = 0;                  // owner's data (the players screen: profile number)
    GUIListboxFn OnMouseLeftUp = nullptr;
    GUIListboxFn OnMouseLeftDoubleClick = nullptr;
    int         text_centered = 0;

    virtual ~GUIListboxSlot() = default;
    virtual void Clear();
    virtual void SetUIHandlers(GUIListboxFn up, GUIListboxFn double_click);
};

class GUIListbox {
public:
    int         x = 0, y = 0;
    int         dx = 0;                     // width
    int         slot_max = 0;               // fixed at creation
    int         slot_count = 0;             // the first slot_count slots are in use
    int         slot_selected = -1;
    int         slot_hovered = -1;
    PlatImage*  hovered_img = nullptr;      // none: a grey bar
    PlatImage*  selected_img = nullptr;     // none: an additive grey bar
    std::vector<GUIListboxSlot> slots;      // slot_max slots

    virtual ~GUIListbox() = default;
    static GUIListbox* Create(int x, int y, int slot_max, int dx);
    virtual void Clear();
    virtual void SetImgInfo(PlatImage* hovered, PlatImage* selected);
    // nullptr when the list is full: the caller clears the list before filling it again.
    virtual GUIListboxSlot* SlotAppend(const std::string& text, PlatFont* font, int r, int g, int b,
                                       int data1, int centred);
    virtual void Draw();
    virtual void HandleUI();
};

// ---- what the GUI kit asks of the conversations (defined by scenes/conv_*.cpp) ----------------
bool            Conv_IsOnTop();             // a conversation is the top dialog
bool            Conv_TooltipText(int dialog_id, std::string& text);   // line 0; false when none

// ---- tooltip service ------------------------------------------------------------------------
extern GUIBtn*  GUITooltip_Btn;             // the button registered this frame, or nullptr

class GUITooltip {
public:
    static void Set(GUIBtn* btn);
    static void Draw();                     // main loop, after the dialogs and the tutorial arrow
    static void Reset();                    // main loop, right after Input_Update
};

// ---- touch ----------------------------------------------------------------------------------
// Finger events of the platform (its touch hook) become Touch_X, Touch_Y, Touch_Flags,
// Previous_Touch_Flags and Touch_TapPending of core/input.h, which Input_Update reads.
// The platform's own mouse emulation of touches stays off, so a finger is never seen twice.
class TMultiTouch {
public:
    // 2: hooked to the window's touch events; 1: no touch device, hook installed anyway;
    // 0: no window. Undoes an earlier Init first.
    static int  Init(int record_hits, int record_mouse, int reg_flags);
    static int  Deinit();                   // removes the hook; returns 1
    static int  _MTReady();                 // 1 when the platform has touch support
    static int  IsTouchReady();             // 1 when a touch device is present
    static void OnFinger(int x, int y, int flags);   // the hook: one touch record, window pixels
    // Once a frame after Input_Update (Dlg_HandleUI calls it): the frame has read the contact, so
    // a finger lifted meanwhile may now show as lifted.
    static void FrameRead();
};
