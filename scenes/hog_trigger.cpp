// scenes/hog_trigger.cpp — a scene as a small machine of objects: when an object is done (found,
// dropped home, at the end of its fade or animation, forced by a skip) its trigger action marks it
// finished, rewards the player, starts conversations and fires its links to other objects; the
// completion test decides when the whole scene is done and opens its bonus boxes.
#include "scenes/hog.h"

#include "core/core.h"
#include "core/gui.h"
#include "flow/flow.h"
#include "platform/plat.h"
#include "scenes/scenes.h"

// Moves scene objects between their states and decides when a scene is over. HogObj_ApplyTrigger
// finishes one object, then passes the effect on through FinishRange and Links, which can start
// other objects or finish them by calling HogObj_ApplyTrigger again. HogObj_StartObject does the
// reverse and puts an object back to its original position, fade and motion. Hog_CheckCompletion
// walks the pool, finishes group masters whose group is done, keeps the buttons in step with what
// is left, and takes hog_completed from 0 over 1 to 2 across repeated calls.
int hog_completed = 0;
int Hog_NextScene = 0;
int Hog_TaggedLeft = 0;
int HogGoldBonus_Amount = 0;
int Hog_HintUsed = 0;

namespace {

void StartFadeIn(HOGObj* o)
{
    // At least 1 is added, so with a delay of 0 or more the duration cannot be 0, which FadeRatio
    // would take as a finished fade.
    o->img_working_fade_frame_delay = o->img_fade_frame_delay + PlatRand_Int(1, std::max(1, o->img_random_fade));
    o->img_current_fade_state = 1;
}

void StartFadeOut(HOGObj* o)
{
    o->img_working_fade_frame_delay = o->img_fade_frame_delay + PlatRand_Int(1, std::max(1, o->img_random_fade));
    o->img_current_fade_state = o->img_working_fade_frame_delay;
}

// Rand(img_random_fade, 1): between the two bounds, in either order.
int FadeDuration(const HOGObj* o)
{
    // Unlike the two functions above, a random part below 1 is used as a bound: a delay of 1000
    // with -200 gives 800 to 1001.
    return o->img_fade_frame_delay + PlatRand_Int(std::min(o->img_random_fade, 1), std::max(o->img_random_fade, 1));
}

// A conversation by id: a positive id starts it; -1 ends the one on screen after its line.
void Conversation(int id)
{
    if (id > 0) {
        ConvDlg::Start(id, 0);
    } else if (id == -1 && Conv_IsOnTop() && conv_dlg_crt) {
        conv_line_state = 2;
    }
}

// The design point of an object's centre, mapped to the screen.
void CentreOnScreen(const HOGObj* o, int& x, int& y)
{
    x = Hog_Trunc(o->x);
    y = Hog_Trunc(o->y);
    if (o->img_handle_mode == 1) {
        x += o->img_dx / 2;
        y += o->img_dy / 2;
    }
    Hog_DesignToScreen(x, y, o->upscaling);
}

// Every object but obj with that id.
template <typename F> void ForId(const HOGObj* obj, int id, F fn)
{
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        HOGObj* j = HOG_Pool[i];
        if (j && j != obj && j->id == id) fn(j);
    }
}

void FinishRange(HOGObj* obj)
{
    if (obj->finish_range == 0 || obj->trigger_start_range > obj->finish_range) return;
    // The bounds are copied because finish_range is set to 0 at the first match, so that the range
    // is finished a single time. Range start 20 and finish_range 25 cover ids 20 to 25.
    const int from = obj->trigger_start_range, to = obj->finish_range;
    for (int k = from; k <= to; ++k) {
        for (int i = 0; i < HOG_Pool_Count; ++i) {
            HOGObj* j = HOG_Pool[i];
            if (!j || j->id != k) continue;
            obj->finish_range = 0;
            j->states |= HOG_ST_FINISHED;
            HogFx_TriggerFx(j);
            // The end, reset and start links are cleared, so a later trigger on this object does
            // not fire them unless a restart brings trigger_start back.
            j->trigger_end = j->trigger_end2 = j->trigger_reset = j->trigger_start = 0;
            j->fx_gen_state = j->states;
            j->fx_type_finished = -1;
            if (j->new_state_when_finished != 0) j->states = j->new_state_when_finished;
            j->current_random_delay_start = 0;
            j->auto_reset = 0;
            if (j->new_state_when_finished & HOG_ST_INVISIBLE) {
                j->fading_type = 6;
                // An invisible object could not show its fade, so the bit is taken off while fade
                // type 6 runs; without a delay of its own the fade gets 1000.
                j->states &= ~HOG_ST_INVISIBLE;
                if (j->img_fade_frame_delay <= 0) j->img_fade_frame_delay = 1000;
                StartFadeOut(j);
            }
        }
        if (k == to) break;                 // no wrap past the largest id
    }
}

void Links(HOGObj* obj)
{
    for (const int end : {obj->trigger_end, obj->trigger_end2}) {
        if (end <= 0) continue;
        ForId(obj, end, [](HOGObj* j) {
            if (j->Invisible()) {
                j->states &= ~HOG_ST_INVISIBLE;
                j->motion_current_time = 0;
            }
            if (j->fading_type == 4 || j->fading_type == 7 || j->fading_type == 8) StartFadeIn(j);
            if (j->fading_type == 5 || j->fading_type == 6 || j->fading_type == 9) StartFadeOut(j);
            // An object with a fade but no motion and none of these links is put straight into its
            // finished state, without a call to HogObj_ApplyTrigger and so without rewards or
            // conversation.
            if ((j->new_state_when_finished & HOG_ST_FINISHED) && j->fading_type != 0 && j->trigger_fade == 0 &&
                j->trigger_end == 0 && j->trigger_reset == 0 && j->finish_end == 0 && j->motion_type == 0 &&
                j->rotation_type == 0 && j->scale_type == 0) {
                j->fading_condition &= ~(HOG_FADE_NO_TRIGGER | HOG_FADE_KEY_0X20);
                j->states = j->new_state_when_finished;
            }
        });
    }
    if (obj->trigger_reset > 0)
        ForId(obj, obj->trigger_reset, [](HOGObj* j) {
            HogObj_StartObject(j);
            // A positive restart count is dropped after the start, while a negative one, which
            // HogObj_ApplyTrigger treats as endless at -999 and below, is kept.
            if (j->auto_reset > 0) j->auto_reset = 0;
        });
    if (obj->finish_end > 0)
        ForId(obj, obj->finish_end, [](HOGObj* j) {
            j->auto_reset = 0;
            if (j->new_state_when_finished != 0) j->fading_condition &= ~(HOG_FADE_NO_TRIGGER | HOG_FADE_KEY_0X20);
            HogObj_ApplyTrigger(j, 1);
        });
    if (obj->trigger_start > 0) {
        const int from = obj->trigger_start, to = obj->trigger_start_range;
        for (int i = 0; i < HOG_Pool_Count; ++i) {
            HOGObj* j = HOG_Pool[i];
            if (j && j != obj && j->id >= from && j->id <= to) HogObj_StartObject(j);
        }
        // Cleared so the range starts once; HogObj_StartObject fills it again from
        // trigger_start_orig when obj itself is restarted.
        obj->trigger_start = 0;
    }
    if (obj->trigger_fade != 0) {
        const int fade = obj->trigger_fade;
        // The sign picks the direction: -15 fades object 15 in and 15 fades it out.
        ForId(obj, fade < 0 ? -fade : fade, [fade](HOGObj* j) {
            j->states &= ~HOG_ST_INVISIBLE;
            j->fading_condition = HOG_FADE_NO_TRIGGER;
            if (fade < 0) {
                j->fading_type = 7;
                StartFadeIn(j);
            } else {
                j->fading_type = 6;
                StartFadeOut(j);
            }
        });
    }
}

} // namespace

int HogObj_ApplyTrigger(HOGObj* obj, int kind)
{
    if (!obj) return 0;
    // 1. an object already done only ends its fade
    if (obj->Finished() && obj->auto_reset == 0) {
        int c = 0;
        // c weighs the two follow-up states: hidden when finished gives -1, a visible start state
        // 1 and a hidden one -3. Hidden at the end but visible at the start sums to 0 and leaves
        // the fade alone; hidden at the end with no start state gives -1 and may stop it.
        if (obj->new_state_when_finished != 0 && (obj->new_state_when_finished & HOG_ST_INVISIBLE)) c -= 1;
        if (obj->new_state_when_start != 0) c += (obj->new_state_when_start & HOG_ST_INVISIBLE) ? -3 : 1;
        if (c < 0) {
            if (obj->fading_type == 6 && obj->img_current_fade_state <= 0 && obj->anim_type != 6) obj->fading_type = 0;
            if (obj->fading_type == 7 || obj->fading_type == 4) obj->fading_type = 0;
        }
        if (!(obj->new_state_when_finished & HOG_ST_INVISIBLE) && (obj->fading_type == 4 || obj->fading_type == 7) &&
            obj->img_current_fade_state >= obj->img_working_fade_frame_delay)
            obj->fading_type = 0;
        return 0;
    }
    // 2. the finish range; 3. the inventory reward
    FinishRange(obj);
    if (obj->folder_if_complete > 0 && obj->invobj_if_complete > 0) {
        // Without a range the maximum gives a single item: 40 with range 42 hands out 40, 41 and
        // 42, while 40 with range 0 hands out 40. The loop stops after 1000 items whatever the
        // script says.
        const int last = std::max(obj->invobj_if_complete, obj->invobj_if_complete_range);
        for (int id = obj->invobj_if_complete; id <= last && id - obj->invobj_if_complete < 1000; ++id)
            init_inventory_object(obj->folder_if_complete, id, 0, obj->invobj_disable, 0, obj->id, 1);
    } else if (obj->folder_if_complete == -1 && obj->invobj_if_complete == 1) {
        const int level = LevelCrt >= 0 && LevelCrt <= LEVELS_SHIPPED ? LevelCrt : 0;
        Inv_CreateManaObj(Level_InvFolder[level], 0);
    }
    // 4. conversation; 5. the object's own sound; 6. the main hint
    Conversation(obj->dialog_if_finished);
    // Stopping comes before the finish sound; the other way round the stop could cut off the sound
    // just started.
    if (!(obj->snd_playmode & HOG_SND_LOOP)) HogObj_StopSound(obj);
    if (obj->snd_playmode & HOG_SND_WHEN_FINISHED) HogObj_UpdateSound(obj);
    if (obj->set_main_hint > 0) {
        if (Hog_Main_Hint != -1) Hog_Main_Hint = obj->set_main_hint;
    } else if (obj->set_main_hint == -1) {
        Hog_Main_Hint = -1;
        HogBtn_Show(HOG_BTN_HELP, false);
    }
    // 7. finished; 8. its sound
    obj->states |= HOG_ST_FINISHED;
    obj->states &= ~HOG_ST_HINTED;
    obj->current_random_delay_start = 0;
    if (obj->sound_on_finished != 0) Hog_PlaySoundKind(obj->sound_on_finished, Hog_Trunc(obj->x), Hog_Trunc(obj->y));
    // 9. the state when finished
    bool keep_visible = false;
    if (obj->new_state_when_finished != 0) {
        // HOG_FADE_NO_TRIGGER holds back the finished state unless kind is 1, the value passed
        // along finish_end links.
        if (!(obj->fading_condition & HOG_FADE_NO_TRIGGER)) {
            obj->states = obj->new_state_when_finished;
            if ((obj->fading_type == 5 || obj->fading_type == 6) && (obj->states & HOG_ST_INVISIBLE) &&
                !(obj->fading_condition & HOG_FADE_KEY_0X20)) {
                obj->fading_type = 6;
                StartFadeOut(obj);
                // The state already says invisible, but the fade out must still be seen, so the
                // bit is removed again after the restarts.
                keep_visible = true;
            }
        } else if (kind == 1) {
            obj->states = obj->new_state_when_finished;
        }
    }
    // 10. the finish burst; 11. trigger effects; 12. links
    if (obj->fx_type_finished > 0) {
        int x = 0, y = 0;
        CentreOnScreen(obj, x, y);
        HogFx_Burst(obj, obj->fx_type_finished, x, y);
    }
    HogFx_TriggerFx(obj);
    Links(obj);
    // 13. restarts
    if (obj->auto_reset > 0) {
        // With a count of 2 the first finish leaves 1 and restarts; the second reaches 0,
        // restarts, refills the count from auto_reset_org and clears the fade progress.
        obj->auto_reset -= 1;
        HogObj_StartObject(obj);
        if (obj->auto_reset == 0) {
            obj->auto_reset = obj->auto_reset_org;
            obj->fading_direction = 0;
            obj->img_working_fade_frame_delay = FadeDuration(obj);
            obj->img_current_fade_state = 0;
        }
    } else if (obj->auto_reset <= -999) {
        // -999 or lower restarts without counting; values from -998 to -1 do nothing here. The
        // restart has set a fresh state, so keep_visible must not alter it.
        HogObj_StartObject(obj);
        keep_visible = false;
    }
    if (keep_visible) obj->states &= ~HOG_ST_INVISIBLE;
    // 14. the next scene; 15. the generator's state
    if (obj->trigger_hog != 0) {
        Hog_NextScene = obj->trigger_hog;
        // Set directly, so the next Hog_CheckCompletion call goes straight to 2 and opens no bonus
        // box.
        hog_completed = 1;
    }
    if (obj->fx_type != 0 && obj->Finished() && obj->auto_reset == 0 && obj->fx_type_finished > 0) {
        obj->fx_gen_state = obj->states;
        obj->fx_type_finished = -1;
    }
    return 0;
}

int HogObj_StartObject(HOGObj* obj)
{
    if (!obj) return 0;
    // A start state replaces all bits; without one just the invisible bit is removed, and others
    // such as HOG_ST_FINISHED stay.
    obj->states = obj->new_state_when_start != 0 ? obj->new_state_when_start : obj->states & ~HOG_ST_INVISIBLE;
    obj->dialog_found = 0;
    obj->alpha = obj->alpha_orig;
    obj->x = (float)obj->x_orig;
    obj->y = (float)obj->y_orig;
    obj->z = obj->z_orig;
    obj->scale = obj->scale_orig;
    obj->angle = (float)obj->angle_orig;
    if (obj->trigger_start == 0 && obj->trigger_start_orig != 0) obj->trigger_start = obj->trigger_start_orig;
    obj->motion_current_time = 0;
    if (!(obj->motion_type & 0x200)) obj->motion_type = obj->motion_type_orig;
    obj->rotation_current_time = 0;
    if (!(obj->rotation_type & 0x200)) obj->rotation_type = obj->rotation_type_orig;
    obj->scale_current_time = 0;
    if (!(obj->scale_type & 0x200)) obj->scale_type = obj->scale_type_orig;
    obj->img_current_fade_state = 0;
    // The new duration has to be drawn before the lines below, because fade types 6 and 8 copy it
    // as their starting point.
    obj->img_working_fade_frame_delay = FadeDuration(obj);
    if (obj->fading_type == 9) { obj->fading_direction = 1; obj->img_current_fade_state = 1; }
    if (obj->fading_type == 8) { obj->fading_direction = -1; obj->img_current_fade_state = obj->img_working_fade_frame_delay; }
    obj->fading_loops = obj->fading_loops_orig;
    if (obj->fading_type == 6 && obj->action_when_clicked == 0) obj->img_current_fade_state = obj->img_working_fade_frame_delay;
    if (obj->fading_type == 7) obj->img_current_fade_state = 1;
    if (obj->fading_type == 4) obj->img_current_frame = obj->img_next_frame = 0;
    if (obj->anim_type == 1 || obj->anim_type == 7) obj->img_current_frame = 0;
    if (!(obj->states & HOG_ST_UNCLICKABLE)) obj->dialog_if_wrong = 0;
    Conversation(obj->dialog_if_start);
    return 0;
}

int HogObj_TriggerById(int id)
{
    for (int i = 0; i < HOG_Pool_Count; ++i)
        if (HOG_Pool[i] && HOG_Pool[i]->id == id) HogObj_ApplyTrigger(HOG_Pool[i], 0);
    return 0;
}

int Hog_ForceFinishAll()
{
    for (int i = 0; i < HOG_Pool_Count; ++i)
        if (HOG_Pool[i]) HOG_Pool[i]->Try_Force_Finish_HOG_Obj();
    return 0;
}

bool Hog_StillToFind(const HOGObj* p)
{
    // An unclickable object still counts when it has a click action. With slots in use, an object
    // that gives no inventory item is not something to find.
    if ((p->states & HOG_ST_UNCLICKABLE) && p->action_when_clicked == 0) return false;
    if (p->states & (HOG_ST_INVISIBLE | HOG_ST_FINISHED | HOG_ST_EXCLUDED)) return false;
    if (!Hog_Without_Slots && (p->folder_if_complete == 0 || p->invobj_if_complete == 0)) return false;
    return true;
}

int Hog_CheckCompletion()
{
    if (hog_completed == 1) {
        hog_completed = 2;
        if (Hog_Dialog_On_Completion > 0) {
            ConvDlg::Start(Hog_Dialog_On_Completion, 0);
            Hog_Dialog_On_Completion = 0;
        }
        return 0;
    }
    if (hog_completed != 0 || hog_crt < 0) return 0;
    if (Conv_IsOnTop() || Hog_BonusBoxOnTop()) return 0;

    bool all_done = true, remaining = false;
    Hog_TaggedLeft = 0;
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        HOGObj* p = HOG_Pool[i];
        if (!p) continue;
        // A master is finished once every other object of its group is; alone in its group it
        // finishes at once. The tests below then see its new state, so it can complete the scene
        // in the same pass.
        if (p->Group_master != 0 && !p->Finished()) {
            bool group_done = true;
            for (int k = 0; k < HOG_Pool_Count && group_done; ++k) {
                const HOGObj* q = HOG_Pool[k];
                if (q && q != p && q->group_id == p->group_id && !q->Finished()) group_done = false;
            }
            if (group_done) HogObj_ApplyTrigger(p, 0);
            else all_done = false;
        }
        if (!p->Finished() && !(p->states & HOG_ST_NON_MANDATORY)) all_done = false;
        if (Hog_StillToFind(p)) {
            remaining = true;
            if (p->tagged & 0x1) ++Hog_TaggedLeft;
        }
    }
    if (remaining) {
        if (!Hog_Jigsaw_On && !HogBtn_Shown(HOG_BTN_SKIP)) HogBtn_Show(HOG_BTN_SKIP, true);
        if (!HogBtn_Shown(HOG_BTN_HINT)) HogBtn_Show(HOG_BTN_HINT, true);
    } else {
        HogBtn_Show(HOG_BTN_HINT, false);
        if (Hog_Jigsaw_On) HogBtn_Show(HOG_BTN_SKIP, false);
    }
    if (!all_done) return 0;

    hog_completed = 1;
    Hog_Main_Hint = -1;
    HogBtn_Show(HOG_BTN_HELP, false);
    HogBtn_Show(HOG_BTN_SKIP, false);
    HogBtn_Show(HOG_BTN_HINT, false);
    Hog_state[hog_crt] |= 2;
    if (Match_HOG_Money_Bonus <= 0) {
        // Without a bonus a closing conversation leaves hog_completed at 1, and the next call
        // raises it to 2; with none it goes to 2 here.
        if (Hog_Dialog_On_Completion > 0) {
            ConvDlg::Start(Hog_Dialog_On_Completion, 0);
            Hog_Dialog_On_Completion = 0;
        } else {
            hog_completed = 2;
        }
        return 0;
    }
    HogGoldBonus_Amount = Hog_Trunc(Match_HOG_Money_Bonus * Coef_Gold);
    // Relaxed_Mode 0 passes, and otherwise bits 0x1 and 0x8 must both be set: 9 passes, 1 does
    // not.
    Hog_OpenBonusBox(Relaxed_Mode == 0 || ((Relaxed_Mode & 0x1) && (Relaxed_Mode & 0x8)));
    return 0;
}

// The time-bonus box when the style is right, at most one hint was used, the scene offers hints,
// it was not skipped and a level runs; otherwise the gold-bonus box.
void Hog_OpenBonusBox(bool style_ok)
{
    if (style_ok && Hog_HintUsed <= 1 && Hog_Hint_On == 1 && hog_skipped_mode == 0 && level_is_running > 0)
        Dlg_Open(Dlg_HogTimeBonus_Setup, Dlg_HogTimeBonus_UI, Dlg_HogTimeBonus_Draw, 0, 1, 1, "Dlg_HogTimeBonus");
    else
        Dlg_Open(Dlg_HogGoldBonus_Setup, Dlg_HogGoldBonus_UI, Dlg_HogGoldBonus_Draw, 0, 1, 1, "Dlg_HogGoldBonus");
}

bool Hog_BonusBoxOnTop()
{
    return Dlg_IsTop(Dlg_HogGoldBonus_UI) || Dlg_IsTop(Dlg_HogTimeBonus_UI);
}

int Hog_ObjectsLeft()
{
    if (hog_crt < 0) return 0;
    int n = 0;
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        const HOGObj* p = HOG_Pool[i];
        // Uses the same two tests as Hog_CheckCompletion but leaves out the group rule, so a count
        // of 0 does not by itself mean the scene is done.
        if (p && !p->Finished() && !(p->states & HOG_ST_NON_MANDATORY)) ++n;
    }
    return n;
}

int Hog_HeldId() { return Hog_HeldObj ? Hog_HeldObj->id : -1; }
