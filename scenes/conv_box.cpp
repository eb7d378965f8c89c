// scenes/conv_box.cpp — a running conversation: starting one by id, the player's input (a click,
// a right click or any typed character moves on, Esc ends at once), the fade of each line and
// the end that marks the dialog as seen. The conversation is a dialog of the dialog stack whose
// UI function, ConvDlg::UI, tells everyone else that a conversation is on top.
#include "scenes/scenes.h"

#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "scenes/scenes_local.h"
#include "spells/spells.h"

int       Dialog_Seen[CONV_DLGS_MAX] = {};
int       conv_dlg_crt_id        = 0;
int       conv_dlg_last_finished = -1;
ConvDlg*  conv_dlg_crt           = nullptr;
int       conv_line_crt_idx      = -1;
ConvLine* conv_line_crt          = nullptr;
int       conv_line_state        = 0;
float     conv_alpha             = 0;
int       conv_font              = 0;

namespace {

constexpr const char* CONV_DLG_NAME = "ConvDlg";     // the dialog's name in the state dump

int Conv_DebugNext = 0;                             // Conv_DebugCycle's running counter

void FreeBackground(ConvDlg& d)
{
    if (d.img_bg) PlatDraw_FreeImage(d.img_bg);
    d.img_bg = nullptr;
}

} // namespace

bool Conv_IsOnTop()
{
    return Dlg_IsTop(ConvDlg::UI) != 0;
}

// ---- starting and ending ---------------------------------------------------------------------

void ConvDlg::Start(int id, int flags)
{
    // An id no table can hold is refused before anything changes (scripts and folder files
    // name these ids).
    int real = id;
    if (real >= CONV_START_ADD_FLAG2 && real < 2 * CONV_START_ADD_FLAG2) real -= CONV_START_ADD_FLAG2;
    if (real < 0 || real >= CONV_DLGS_MAX) {
        Log_Print("ConvDlg.Start: dialog " + std::to_string(id) + " is outside 0.." +
                  std::to_string(CONV_DLGS_MAX - 1) + " (or 10000 more)");
        return;
    }

    if (Conv_IsOnTop()) Dlg_Close();               // the replaced one stays "started", not finished
    if (id != real) flags |= CONV_FL_CAPTION;
    id = real;

    Dialog_Seen[id] = 1;
    conv_dlg_last_finished = -1;
    Drag_Release_Flag = 0;
    PlatInput_FlushKeys();
    PlatInput_FlushMouse();
    Conv_ClickLatch = -2;
    conv_dlg_crt_id = id;
    conv_dlg_crt = ConvDlgs[id].id == id ? &ConvDlgs[id] : nullptr;
    if (!conv_dlg_crt) {
        Log_Print("Dialog " + std::to_string(id) + " do not exist");
        return;
    }
    ConvDlg& d = *conv_dlg_crt;

    if (flags == 0) flags = d.flags;
    if (flags & CONV_FL_GRAB) {
        FreeBackground(d);
        d.img_bg = PlatDraw_CreateImage(screen_dx, screen_dy, 1, PLAT_IMG_DYNAMIC);
        PlatDraw_GrabScreen(d.img_bg, 0, 0, 0);
    }
    const int modal = (flags & CONV_FL_MODAL) ? 1 : 0;

    const int first = ConvLine::FindInDlg(id, 0);
    if (first < 0) {
        Log_Print("ConvDlg.Start: cant find first line for dialog " + std::to_string(id));
        conv_dlg_crt_id = -1;
        conv_dlg_crt = nullptr;
        return;
    }
    if (!d.img_bg && !d.img_bg_filename.empty())
        d.img_bg = Img_Load(CONV_IMAGE_DIR + d.img_bg_filename, -1, 0, 0);
    ConvLine::SetCrt(first, 0);

    ConvChar& c = ConvChars[ConvLines[first].char_id];
    if (!c.img_filename.empty() && !c.img) c.img = Img_Load(c.img_filename, -1, 0, 0);
    if (!c.background_img_filename.empty() && !c.background_img)
        c.background_img = Img_Load(c.background_img_filename, -1, 0, 0);

    Dlg_Open(ConvDlg::Setup, ConvDlg::UI, ConvDlg::Draw, modal, 0, 1, CONV_DLG_NAME);
}

int ConvDlg::Setup()
{
    return 0;
}

void ConvDlg::Finish()
{
    FreeBackground(*this);
    conv_dlg_last_finished = id;
    Dialog_Seen[id] = 2;
    // Only our own dialog is closed: a conversation that something else covered or closed
    // already must not take another dialog with it.
    if (Conv_IsOnTop()) Dlg_Close();
    else conv_dlg_crt_id = 0;
    conv_alpha = 0;
    conv_line_state = 2;
    tut_arrow_on = 0;
}

// ---- input and the fade of the lines ---------------------------------------------------------

int ConvDlg::UI()
{
    if (!conv_dlg_crt || !conv_line_crt) return 0;
    int ok = 1;
    if (conv_dlg_crt->custom_ui) ok = conv_dlg_crt->custom_ui();

    int k = PlatInput_GetChar();
    if (Conv_ClickLatch > 0) {                      // a left click released since the line began
        k = 1;
        Conv_ClickLatch = 0;
    }
    if (Mouse_R_released) k = 2;

    if (ok == 1) {
        if (PlatInput_KeyHit(VK_ESCAPE)) {
            conv_dlg_crt->Finish();
            return 0;                               // ended: no fade runs on after it
        }
        if (k != 0) conv_line_crt->OnKey();
    }
    if (conv_line_crt && Conv_IsOnTop()) conv_line_crt->Update();
    return 0;
}

void ConvLine::SetCrt(int index, int keep_alpha)
{
    if (index < 0 || index >= ConvLines_Count) return;
    conv_line_crt_idx = index;
    conv_line_crt = &ConvLines[index];
    if (keep_alpha == 0) {
        conv_line_state = 0;
        conv_alpha = 0;
    }
    conv_font = Font_FitWrapped(conv_line_crt->text, CONV_FIT_FONT, CONV_FIT_W, CONV_FIT_H);
}

void ConvLine::OnKey()
{
    if (FindInDlg(dlg_id, id_in_dlg + 1) < 0) {
        conv_line_state = 2;                        // fades out, then the dialog finishes
        return;
    }
    // The next line starts at the alpha reached so far. A line clicked away while still fading in
    // lets the next one go on fading in rather than stay faint; an end asked for from outside
    // stays asked for, rather than leaving the rest of the lines shown invisible.
    if (conv_line_state != 2) conv_line_state = conv_alpha >= 1 ? 1 : 0;
    GoNext();
}

void ConvLine::Update()
{
    if (conv_line_state == 0) {
        conv_alpha += CONV_FADE_IN_PER_S * Frame_dt_s;
        if (conv_alpha >= 1) {
            conv_alpha = 1;
            conv_line_state = 1;
        }
    } else if (conv_line_state == 2) {
        conv_alpha -= CONV_FADE_OUT_PER_S * Frame_dt_s;
        if (conv_alpha <= CONV_FADE_OUT_END) {
            conv_alpha = 0;
            GoNext();
        }
    }
}

void ConvLine::GoNext()
{
    const int next = FindInDlg(dlg_id, id_in_dlg + 1);
    if (next < 0) {
        if (conv_dlg_crt) conv_dlg_crt->Finish();
        return;
    }
    Conv_ClickLatch = -2;
    SetCrt(next, 1);                                // state and alpha carry over
}

// ---- developer aid -----------------------------------------------------------------------------

void Conv_DebugCycle()
{
    if (!PlatInput_KeyHit(CONV_KEY_C)) return;
    ConvDlg::Start(Conv_DebugNext, 0);
    ++Conv_DebugNext;
    if (Conv_DebugNext >= ConvDlgs_Count) Conv_DebugNext = 0;
}
