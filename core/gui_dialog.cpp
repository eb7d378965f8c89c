// core/gui_dialog.cpp — the dialog stack: one list of dialogs, top first. The UI pass walks it top
// down and stops under a hiding dialog; the draw pass marks what hiding dialogs cover and draws the
// rest bottom up. Dialog functions run inside both walks and may open and close dialogs.
#include "core/gui.h"

#include "core/input.h"
#include "platform/plat_input.h"
#include "platform/plat_window.h"

namespace {

// Dlg_List: top is the first element, bottom the last. It does not exist before the first open,
// and then every query answers "nothing open" and both passes do nothing.
bool    Dlg_ListExists = false;
GUIDlg* Dlg_ListTop    = nullptr;
GUIDlg* Dlg_ListBottom = nullptr;

// A dialog removed while a walk runs stays allocated until the outermost walk ends, so the walk
// can still read the flags of a dialog whose own UI function closed it.
int                  Dlg_WalkDepth = 0;
std::vector<GUIDlg*> Dlg_Removed;

void Dlg_InitList()
{
    Dlg_ListExists = true;
}

void Dlg_Unlink(GUIDlg* d)
{
    if (d->prev) d->prev->next = d->next;
    else         Dlg_ListTop = d->next;
    if (d->next) d->next->prev = d->prev;
    else         Dlg_ListBottom = d->prev;
    d->prev = d->next = nullptr;
    d->on_stack = false;
    if (Dlg_WalkDepth > 0) Dlg_Removed.push_back(d);
    else                   delete d;
}

bool Dlg_OnStack(const GUIDlg* d)
{
    for (GUIDlg* p = Dlg_ListTop; p; p = p->next)
        if (p == d) return true;
    return false;
}

// The dialogs on the stack when a walk begins, top first.
std::vector<GUIDlg*> Dlg_Snapshot()
{
    std::vector<GUIDlg*> v;
    for (GUIDlg* p = Dlg_ListTop; p; p = p->next) v.push_back(p);
    return v;
}

void Dlg_WalkBegin() { ++Dlg_WalkDepth; }

void Dlg_WalkEnd()
{
    if (--Dlg_WalkDepth > 0) return;
    std::vector<GUIDlg*> gone;
    gone.swap(Dlg_Removed);
    for (GUIDlg* d : gone) delete d;
}

} // namespace

GUIDlg* Dlg_Open(GUIDlgFn setup, GUIDlgFn ui, GUIDlgFn draw, int modal, int clear_all, int hides,
                 const char* name, GUIDlg* after)
{
    PlatWindow_ShowPointer(true);
    if (!Dlg_ListExists) Dlg_InitList();
    if (clear_all == 1)
        while (Dlg_ListTop) Dlg_Unlink(Dlg_ListTop);

    GUIDlg* d = new GUIDlg;
    d->Setup_Fn       = setup;
    d->UI_Fn          = ui;
    d->Draw_Fn        = draw;
    d->IsModal        = modal;
    d->ModalFlushesKb = 1;
    d->HidesDlgsUnder = hides;
    d->invisible      = 0;
    d->name           = (name && *name) ? name : "unnamed";
    d->on_stack       = true;

    if (after && Dlg_OnStack(after)) {
        // right under `after`
        d->prev = after;
        d->next = after->next;
        if (after->next) after->next->prev = d;
        else             Dlg_ListBottom = d;
        after->next = d;
    } else {
        d->next = Dlg_ListTop;
        if (Dlg_ListTop) Dlg_ListTop->prev = d;
        else             Dlg_ListBottom = d;
        Dlg_ListTop = d;
    }

    if (setup) setup();
    return d;
}

int Dlg_Close(GUIDlg* dlg)
{
    if (!Dlg_ListExists || !Dlg_ListTop) return 0;
    conv_dlg_crt_id = 0;
    if (!dlg) {
        Dlg_Unlink(Dlg_ListTop);
    } else if (Dlg_OnStack(dlg)) {
        // looked up by address first: a stale handle of a removed dialog is never touched
        Dlg_Unlink(dlg);
    }
    return 0;
}

void Dlg_FlushInput(GUIDlg* dlg)
{
    if (dlg && dlg->ModalFlushesKb == 1) PlatInput_FlushKeys();
    PlatInput_MouseHit(1);
    PlatInput_MouseHit(2);
    PlatInput_MouseHit(3);
    mouse_left_pushed = 0;
    Mouse_L_released  = 0;
}

void Dlg_HandleUI()
{
    TMultiTouch::FrameRead();               // runs after Input_Update every frame
    GUIBtn_FreePending();
    if (!Dlg_ListExists) return;
    Dlg_WalkBegin();
    for (GUIDlg* d : Dlg_Snapshot()) {
        if (!d->on_stack) continue;             // removed before its turn
        if (d->UI_Fn) d->UI_Fn();
        // d may have been removed by its own UI: it stays readable until the walk ends, and its
        // flags still rule this frame
        const int mx = Mouse_X, my = Mouse_Y;
        if (d->IsModal == 1) Dlg_FlushInput(d);
        Mouse_X = mx;
        Mouse_Y = my;
        if (d->HidesDlgsUnder == 1) break;
    }
    Dlg_WalkEnd();
}

void Dlg_DrawAll()
{
    if (Dlg_ListExists) {
        Dlg_WalkBegin();
        bool hidden = false;
        for (GUIDlg* d = Dlg_ListTop; d; d = d->next) {
            if (!d->Draw_Fn) continue;          // neither marked nor hiding
            d->invisible = hidden ? 1 : 0;
            if (d->HidesDlgsUnder == 1) hidden = true;
        }
        std::vector<GUIDlg*> snap = Dlg_Snapshot();
        for (auto it = snap.rbegin(); it != snap.rend(); ++it) {
            GUIDlg* d = *it;
            if (!d->on_stack || d->invisible != 0 || !d->Draw_Fn) continue;
            d->Draw_Fn();
        }
        Dlg_WalkEnd();
    }
    GUIBtn_DrawEffects();
}

int Dlg_IsTop(GUIDlgFn ui)
{
    return (Dlg_ListExists && Dlg_ListTop && Dlg_ListTop->UI_Fn == ui) ? 1 : 0;
}

int Dlg_AnyOpen()
{
    return (Dlg_ListExists && Dlg_ListTop) ? 1 : 0;
}

GUIDlg* Dlg_Top()
{
    return Dlg_ListExists ? Dlg_ListTop : nullptr;
}

int Dlg_TopIsModal()
{
    GUIDlg* d = Dlg_Top();
    return d ? d->IsModal : 0;
}

std::vector<std::string> Dlg_Names()
{
    std::vector<std::string> v;
    for (GUIDlg* p = Dlg_ListBottom; p; p = p->prev) v.push_back(p->name);
    return v;
}

std::string Dlg_NameList()
{
    std::string s;
    for (const std::string& n : Dlg_Names()) {
        if (!s.empty()) s += ',';
        s += n;
    }
    return s;
}
