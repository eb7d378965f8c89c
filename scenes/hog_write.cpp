// scenes/hog_write.cpp — the scene script writer: the running scene written back in the reader's
// format, into the player's running copy (a scene left half-done resumes as it was) or, from the
// developer's editor, over the scene's script or into the next numbered editor copy; and the
// editor's reload of the scene from its script.
// What reading the written text gives back is the running state: every value that differs from
// what the reader assumes when a key is absent is written, and no object is written in screen
// pixels or with the bits of a pointer that is about to go away.
#include "scenes/hog.h"

#include <cstdio>
#include <string>

#include "core/core.h"
#include "platform/plat_file.h"
#include "scenes/scenes.h"

namespace {

// Some entries are laid out around this line end on its own, while the endings below carry their
// own copy of it.
constexpr const char* CRLF = "\r\n";
// Bounds the copy numbers that are tried: 0 to 99, written as 000 to 099.
constexpr int   EDITOR_COPIES      = 100;
constexpr int   READER_SNAP_DIST   = 32;        // what the reader takes when snap_dist= is absent
constexpr float READER_RANDOM_SPEED = 1.0f;
// Bits that belong to the pointer at this moment. SavedStates strips them, so a scene read back
// does not start with an object hovered, clicked, held or pressed.
constexpr int   TRANSIENT_STATES   = HOG_ST_HOVERED | HOG_ST_CLICKED | HOG_ST_HELD | HOG_ST_PRESSED;
constexpr const char* TOO_MANY_SAVES =
    "Too many saves (more than 100). Please delete some of the saves and try again.";

// Endings of an entry.
constexpr const char* E1 = "; \r\n";
// Leaves the line open, so the next entry follows on it. Used for values that read as a pair, such
// as pos_x and pos_y.
constexpr const char* E2 = "; ";
constexpr const char* E3 = ";";
constexpr const char* E4 = ";  \r\n";

// The two overloads decide how a field is printed: an integer field comes out as digits alone, a
// float field with a decimal point. Changing a field's type therefore changes its text in the
// script.
std::string Num(int v) { return std::to_string(v); }

std::string Num(float v)
{
    char buf[64];
    // Nine significant digits are enough for a float to come back with the same bits, and # keeps
    // the point and the trailing zeros: 1.0f gives 1.00000000 and 0.1f gives 0.100000001. With
    // fewer digits, positions and angles would drift a little at each save and reload.
    std::snprintf(buf, sizeof buf, "%#.9g", (double)v);
    return buf;
}

// Pads to at least three digits: 7 gives 007, 42 gives 042, and 1234 stays whole. A negative
// number is left without padding.
std::string Three(int n)
{
    std::string s = std::to_string(n);
    if (n >= 0 && n < 10) s = "00" + s;
    else if (n >= 0 && n < 100) s = "0" + s;
    return s;
}

// Gathers the whole script in memory as key, value and ending. The order of the calls is the order
// in the text, and it matters, because the reader finds a key by searching for its letters.
class Out {
public:
    std::string text;
    // T is deduced from the field, which selects the matching Num overload without a cast at the
    // call.
    template <typename T>
    void Put(const char* key, T v, const char* end)
    {
        text += key;
        text += Num(v);
        text += end;
    }
    // The text goes in exactly as it is, with no quotes around it.
    void PutText(const char* key, const std::string& v, const char* end)
    {
        text += key;
        text += v;
        text += end;
    }
    // The condition is separate from the value, so a caller can test one thing and write another,
    // as the flags written as a plain 1 do. A false condition leaves the key out, and the reader
    // then falls back on its own assumption.
    template <typename T>
    void If(bool cond, const char* key, T v, const char* end)
    {
        if (cond) Put(key, v, end);
    }
};

// Writes the settings of the scene as a whole, and has to run before the objects so that these
// keys stand at the top of the text. The on/off settings are bare words: the word being there
// means on, and its absence means off.
void WriteHeader(Out& w)
{
    std::string& t = w.text;
    if (Hog_Without_Slots) t += std::string(CRLF) + "hog_without_slots" + CRLF;
    if (Hog_Jigsaw_On) t += std::string(CRLF) + CRLF + "jigsaw_on" + CRLF;
    if (Hog_Hint_On) t += std::string(CRLF) + "hint_on" + CRLF;
    if (Hog_Castle_On) {
        t += std::string(CRLF) + CRLF + "castle_on" + CRLF;
        // Written only below castle_on, so an id held while the castle setting is off does not
        // reach the script.
        if (Hog_Castle_Id != 0) t += "castle_id=" + Num(Hog_Castle_Id) + ";" + CRLF;
    }
    if (Hog_Dialog_On_Completion > 0) t += std::string(CRLF) + "dialog_on_completion=" + Num(Hog_Dialog_On_Completion) + ";" + CRLF;
    // Always written, -1 included: the reader looks for "main_hint=" in the first kilobyte and,
    // without it here, would find an object's "set_main_hint=" instead.
    t += std::string(CRLF) + "main_hint=" + Num(Hog_Main_Hint) + ";" + CRLF;
    t += std::string(CRLF) + "main_hint_nbr=" + Num(Hog_Main_Hint_Nbr) + ";" + CRLF;
    if (Hog_Load_Inventory > 0) t += std::string(CRLF) + "load_inventory=" + Num(Hog_Load_Inventory) + ";" + CRLF;
    // Written whatever its value, so a bonus of 0 is stated rather than left to the reader.
    t += std::string(CRLF) + "money_bonus=" + Num(Match_HOG_Money_Bonus) + ";" + CRLF;
}

// The state bits as the copy keeps them: none of the pointer's, and a fade in progress as its end.
int SavedStates(const HOGObj& o)
{
    // Works on a copy of the bits: the running object keeps its hover and click state while the
    // scene is being saved.
    int s = o.states & ~TRANSIENT_STATES;
    if (o.img_current_fade_state != 0) {
        // Type 6 ends hidden and type 7 ends shown. An object halfway through a type 6 fade is
        // saved with the invisible bit set, even if it is still partly on screen. Other types, and
        // objects with no fade in progress, keep the bit they have.
        if (o.fading_type == 6) s |= HOG_ST_INVISIBLE;
        if (o.fading_type == 7) s &= ~HOG_ST_INVISIBLE;
    }
    return s;
}

// Writes one object as a block between obj_start and obj_end without changing it. Mode 1 is the
// running copy and any other mode the editor's script; the two differ only in how the "_orig"
// values are written.
void WriteObject(Out& w, const HOGObj& o, int mode)
{
    // a held object is in screen pixels: it is written at home, where a cancelled drag puts it
    const bool held = o.Held();
    // Both coordinates switch together, so a held object never mixes a home x with a dragged y.
    // The conversion makes the home position print as a float, like the running one.
    const float px = held ? (float)o.x_orig : o.x, py = held ? (float)o.y_orig : o.y;

    w.text += std::string(CRLF) + CRLF + std::string(40, '-') + CRLF + "obj_start" + CRLF + CRLF;
    w.Put("id=", o.id, E1);
    w.If(o.group_id != 0, "group_id=", o.group_id, E1);
    // the name before the sound: the reader's "name=" would otherwise find "snd_filename="
    w.PutText("name=", o.name, E1);
    if (!o.snd_filename.empty()) w.PutText("snd_filename=", o.snd_filename, E1);
    w.If(o.snd_playmode != 0, "snd_playmode=", o.snd_playmode, E1);
    w.If(o.snd_vol != 0, "snd_vol=", o.snd_vol, E1);
    w.If(o.bonus_point != 0, "bonus_point=", o.bonus_point, E1);
    w.If(o.string1 != 0, "string1_id=", o.string1, E1);
    w.If(o.tagged != 0, "tagged=", o.tagged, E1);
    w.If(o.Group_master != 0, "group_master=", o.Group_master, E1);
    w.PutText("img=", o.img_filename, E1);
    w.If(o.img_blend_mode != 0, "img_blend_mode=", o.img_blend_mode, E1);
    w.If(o.img_handle_mode != 0, "img_handle_mode=", o.img_handle_mode, E1);
    w.If(o.Rectangle_only != 0, "rectangle_only=", o.Rectangle_only, E1);
    if (!o.img_interf_filename.empty()) w.PutText("img_interface=", o.img_interf_filename, E1);
    w.Put("img_dx=", o.img_dx, E2);
    w.Put("img_dy=", o.img_dy, E2);
    w.Put("frames=", o.img_no, E1);
    w.Put("current_frame=", o.img_current_frame, E1);
    // The working delay is only the test here; the value written is img_fade_frame_delay. Once it
    // is non-zero all four timings are written, zeros included.
    if (o.img_working_fade_frame_delay != 0) {
        w.Put("fade_frame_delay=", o.img_fade_frame_delay, E1);
        w.Put("still_frame_delay=", o.img_still_frame_delay, E1);
        w.Put("random_fade=", o.img_random_fade, E1);
        w.Put("random_still=", o.img_random_still, E1);
    }
    w.If(o.delay_before_fade != 0, "delay_before_fade=", o.delay_before_fade, E1);
    w.If(o.img_current_fade_state != 0, "img_current_fade_state=", o.img_current_fade_state, E1);
    w.If(o.random_delay_start != 0, "random_delay_start=", o.random_delay_start, E1);
    w.If(o.random_delay_stop != 0, "random_delay_stop=", o.random_delay_stop, E1);
    // The text carries the type and its condition bits as one number, while the object keeps them
    // in two fields. That is why SavedStates can compare fading_type with a plain 6 or 7.
    w.If(o.fading_type != 0, "fading_type=", o.fading_type | o.fading_condition, E1);
    w.If(o.fading_loops != 0, "fading_loops=", o.fading_loops, E1);
    w.If(o.fading_direction != 0, "fading_direction=", o.fading_direction, E1);
    w.If(o.delayed_save != 0, "delayed_save=", o.delayed_save, E1);
    // Any non-zero value is written as 1.
    w.If(o.animated != 0, "animated_object=", 1, E1);
    w.If(o.anim_type != 0, "anim_type=", o.anim_type, E1);
    w.If(o.anim_duration != 0, "anim_duration=", o.anim_duration, E1);
    w.If(o.anim_direction != 0, "anim_direction=", o.anim_direction, E1);
    w.If(o.anim_rnd_speed != 0, "anim_rnd_speed=", o.anim_rnd_speed, E1);
    w.If(o.anim_rnd_delay != 0, "anim_rnd_delay=", o.anim_rnd_delay, E1);
    // the reader takes each "_orig" kind from the running kind when its key is absent
    w.If(o.motion_type != 0, "motion_type=", o.motion_type, E1);
    // Left out only when both kinds are 0. With motion_type 3 and motion_type_orig 0, the second
    // test writes motion_type_orig=0, and without it the reader would copy the 3. The rotation and
    // scale kinds follow the same pattern.
    w.If(o.motion_type_orig != 0 || o.motion_type_orig != o.motion_type, "motion_type_orig=", o.motion_type_orig, E1);
    w.If(o.motion_duration != 0, "motion_duration=", o.motion_duration, E1);
    w.If(o.motion_slowdown != 0, "motion_slowdown=", o.motion_slowdown, E1);
    w.If(o.anchor_X != 0, "anchor_x=", o.anchor_X, E1);
    w.If(o.anchor_Y != 0, "anchor_y=", o.anchor_Y, E1);
    w.If(o.datas_to_vector != 0, "datas_to_vector=", o.datas_to_vector, E1);
    w.If(o.rotation_type != 0, "rotation_type=", o.rotation_type, E1);
    w.If(o.rotation_type_orig != 0 || o.rotation_type_orig != o.rotation_type, "rotation_type_orig=",
         o.rotation_type_orig, E1);
    w.If(o.rotation_duration != 0, "rotation_duration=", o.rotation_duration, E1);
    w.If(o.scale_type != 0, "scale_type=", o.scale_type, E1);
    w.If(o.scale_type_orig != 0 || o.scale_type_orig != o.scale_type, "scale_type_orig=", o.scale_type_orig, E1);
    w.If(o.scale_flip != 0, "scale_flip=", o.scale_flip, E1);
    w.If(o.scale_duration != 0, "scale_duration=", o.scale_duration, E1);
    // This holds for every value, so the key is always written. A speed of 0 has to be stated,
    // since the reader would take its absence as 1.0.
    w.If(o.random_speed != 0 || o.random_speed != READER_RANDOM_SPEED, "random_speed=", o.random_speed, E1);
    w.If(o.copy_pos != 0, "copy_pos=", o.copy_pos, E1);
    w.Put("pos_x=", px, E2);
    w.Put("pos_y=", py, E2);
    w.Put("pos_z=", (int)o.z, E1);
    // The running copy states the home values outright, zeros included. The editor's script leaves
    // out each one that is 0.
    if (mode == 1) {
        w.Put("x_orig=", o.x_orig, E2);
        w.Put("y_orig=", o.y_orig, E2);
        w.Put("scale_orig=", o.scale_orig, E4);
        w.Put("angle_orig=", o.angle_orig, E4);
        w.Put("fading_loops_orig=", o.fading_loops_orig, E1);
    } else {
        w.If(o.fading_loops_orig != 0, "fading_loops_orig=", o.fading_loops_orig, E1);
        w.If(o.x_orig != 0, "x_orig=", o.x_orig, E2);
        w.If(o.y_orig != 0, "y_orig=", o.y_orig, E2);
        w.If(o.scale_orig != 0, "scale_orig=", o.scale_orig, E4);
        w.If(o.angle_orig != 0, "angle_orig=", o.angle_orig, E4);
    }
    // The two go together: if only rnd_dx is set, rnd_dy is still written as 0. The z range below
    // is handled the same way.
    if (o.rnd_dx != 0 || o.rnd_dy != 0) {
        w.Put("rnd_dx=", o.rnd_dx, E2);
        w.Put("rnd_dy=", o.rnd_dy, E2);
    }
    if (o.rnd_z_min != 0 || o.rnd_z_max != 0) {
        w.Put("rnd_z_min=", o.rnd_z_min, E2);
        w.Put("rnd_z_max=", o.rnd_z_max, E2);
    }
    // Ends the line that the pairs above may have left open.
    w.text += std::string(" ") + CRLF;
    w.Put("x2=", o.x2, E2);
    w.Put("y2=", o.y2, E2);
    // A distance of 0 differs from 32 and is written; only 32 itself can be left out.
    w.If(o.snap_dist != READER_SNAP_DIST, "snap_dist=", o.snap_dist, E2);
    w.If(o.snap_target != 0, "snap_target=", o.snap_target, E2);
    w.If(o.cancelling_area != 0, "cancelling=", o.cancelling_area, E2);
    w.If(o.viewport_id != 0, "viewport_id=", o.viewport_id, E2);
    w.Put("angle2=", o.angle2, E2);
    w.Put("scale2=", o.scale2, E1);
    // From here many entries end in a bare semicolon and run together on one line, which the next
    // entry with a line end closes.
    w.If(o.sound_on_click != 0, "sound_on_click=", o.sound_on_click, E3);
    w.If(o.sound_on_finished != 0, "sound_on_finished=", o.sound_on_finished, E3);
    // The whole effect block depends on fx_type. Inside it the generator state and the two radii
    // are written even when 0, and the particle values only when set.
    if (o.fx_type != 0) {
        w.Put("fx_type=", o.fx_type, E3);
        w.Put("fx_gen_state=", o.fx_gen_state, E3);
        w.If(o.fx_type_finished != 0, "fx_type_finished=", o.fx_type_finished, E3);
        w.If(o.fx_part_nbr != 0, "fx_part_nbr=", o.fx_part_nbr, E3);
        w.Put("fx_rx=", o.fx_rx, E2);
        w.Put("fx_ry=", o.fx_ry, E1);
        w.If(o.part_fade_cycle_speed != 0, "part_fade_cycle_speed=", o.part_fade_cycle_speed, E3);
        w.If(o.part_fade_cycle_nbr != 0, "part_fade_cycle_nbr=", o.part_fade_cycle_nbr, E3);
        w.If(o.part_fade_cycle_bound != 0, "part_fade_cycle_bound=", o.part_fade_cycle_bound, E3);
        w.If(o.part_motion_acceleration != 0, "part_motion_acceleration=", o.part_motion_acceleration, E3);
        w.If(o.part_rotation_speed != 0, "part_rotation_speed=", o.part_rotation_speed, E3);
        w.If(o.part_direction != 0, "part_direction=", o.part_direction, E3);
        w.If(o.part_scale_speed != 0, "part_scale_speed=", o.part_scale_speed, E3);
        w.If(o.part_scale_max != 0, "part_scale_max=", o.part_scale_max, E3);
        w.If(o.part_fadein_speed != 0, "part_fadein_speed=", o.part_fadein_speed, E3);
        w.If(o.part_alpha_target != 0, "part_alpha_target=", o.part_alpha_target, E3);
    }
    // Stands outside the effect block, so it is kept for an object without an effect too.
    w.If(o.part_vector_sensitivity != 0, "part_vector_sensitivity=", o.part_vector_sensitivity, E3);
    // Full white, 255 in all three channels, is left out. One differing channel writes all three:
    // 255, 128, 255 gives clr_r=255; clr_g=128; clr_b=255.
    if (o.r0 != 255 || o.g0 != 255 || o.b0 != 255) {
        w.Put("clr_r=", o.r0, E2);
        w.Put("clr_g=", o.g0, E2);
        w.Put("clr_b=", o.b0, E1);
    }
    // Always written, so a fully transparent object with alpha 0 keeps that value.
    w.Put("alpha=", o.alpha, E1);
    w.Put("alpha_orig=", o.alpha_orig, E1);
    w.If(o.alpha2 != 0, "alpha2=", o.alpha2, E1);
    // The value that can be left out is 1, not 0: a scale of 0 is written.
    w.If(o.scale != 1.0f, "scale=", o.scale, E1);
    w.If(o.upscaling != 0, "upscaling=", o.upscaling, E1);
    w.If(o.angle != 0, "angle=", o.angle, E1);
    w.If(o.adjust_rgb != 0, "adjust_rgb=", o.adjust_rgb, E1);
    w.If(o.adjust_coloring != 0, "adjust_coloring=", o.adjust_coloring, E1);
    w.If(o.dialog_if_finished != 0, "dialog_if_finished=", o.dialog_if_finished, E1);
    w.If(o.dialog_if_start != 0, "dialog_if_start=", o.dialog_if_start, E1);
    w.If(o.wait_dialog != 0, "wait_dialog=", o.wait_dialog, E1);
    // For these three ids a negative value is dropped just like 0, unlike set_main_hint below.
    w.If(o.hint_if_hovered > 0, "hint_if_hovered=", o.hint_if_hovered, E1);
    w.If(o.dialog_if_wrong > 0, "dialog_if_wrong=", o.dialog_if_wrong, E1);
    w.If(o.dialog_if_hint > 0, "dialog_if_hint=", o.dialog_if_hint, E1);
    // -1 clears the scene's hint and hides its help button: it is kept as well
    w.If(o.set_main_hint != 0, "set_main_hint=", o.set_main_hint, E1);
    w.If(o.trigger_start > 0, "trigger_start=", o.trigger_start, E1);
    // Catches a start value that has parted from the running one. With trigger_start 7 and
    // trigger_start_orig 0 it writes the 0, and with 0 and 12 it writes the 12. If both hold the
    // same value and it is not positive, the key is left out.
    w.If(o.trigger_start_orig > 0 || o.trigger_start_orig != o.trigger_start, "trigger_start_orig=",
         o.trigger_start_orig, E1);
    w.If(o.trigger_fade != 0, "trigger_fade=", o.trigger_fade, E1);
    // Compared with the running trigger_start, not with trigger_start_orig. A range end of 0
    // beside a start of 5 is written as 0.
    w.If(o.trigger_start_range > 0 || o.trigger_start_range != o.trigger_start, "trigger_start_range=",
         o.trigger_start_range, E1);
    w.If(o.finish_range > 0, "finish_range=", o.finish_range, E1);
    w.If(o.trigger_reset > 0, "trigger_reset=", o.trigger_reset, E1);
    w.If(o.auto_reset != 0, "auto_reset=", o.auto_reset, E1);
    // the count a reset starts again from; the reader takes the running count when it is absent
    w.If(o.auto_reset_org != o.auto_reset, "auto_reset_org=", o.auto_reset_org, E1);
    w.If(o.trigger_middle > 0, "trigger_middle=", o.trigger_middle, E1);
    w.If(o.trigger_end > 0, "trigger_end=", o.trigger_end, E1);
    w.If(o.trigger_end2 > 0, "trigger_end2=", o.trigger_end2, E1);
    w.If(o.finish_end > 0, "finish_end=", o.finish_end, E1);
    w.If(o.trigger_fx > 0, "trigger_fx=", o.trigger_fx, E1);
    w.If(o.trigger_fx_z > 0, "trigger_fx_z=", o.trigger_fx_z, E1);
    w.If(o.trigger_hog > 0, "trigger_hog=", o.trigger_hog, E1);
    w.If(o.gear_mode > 0, "gear_mode=", o.gear_mode, E1);
    // Either id being set writes both. The range end is compared with invobj_if_complete and is
    // written only inside this block, so it is left out when both ids are 0.
    if (o.folder_if_complete != 0 || o.invobj_if_complete != 0) {
        w.Put("invobj_if_complete=", o.invobj_if_complete, E2);
        w.Put("folder_if_complete=", o.folder_if_complete, E1);
        w.If(o.invobj_if_complete_range > 0 || o.invobj_if_complete_range != o.invobj_if_complete,
             "invobj_if_complete_range=", o.invobj_if_complete_range, E1);
    }
    w.If(o.invobj_disable != 0, "invobj_disable=", o.invobj_disable, E1);
    w.If(o.invfolder_id > 0, "invfolder_link=", o.invfolder_id, E1);
    w.If(o.invobj_id > 0, "invobj_link=", o.invobj_id, E1);
    w.If(o.pixmap_enabled != 0, "pixmap_enabled=", o.pixmap_enabled, E1);
    // Worked out once, so the separate flags below and the states= number agree. An object in a
    // type 6 fade gets both invisible=1 and the invisible bit in states=.
    const int states = SavedStates(o);
    w.If((states & HOG_ST_UNCLICKABLE) != 0, "unclickable=", 1, E1);
    // The test is reversed here: the key marks the absence of the enabled bit.
    w.If(!(states & HOG_ST_ENABLED), "obj_disabled=", 1, E1);
    w.If((states & HOG_ST_UNHOVERABLE) != 0, "unhoverable=", 1, E1);
    w.If((states & HOG_ST_INVISIBLE) != 0, "invisible=", 1, E1);
    w.If(o.action_when_clicked != 0, "action_when_clicked=", o.action_when_clicked, E1);
    if (o.x_interf != 0 || o.y_interf != 0) {
        w.Put("x_interf=", o.x_interf, E2);
        w.Put("y_interf=", o.y_interf, E1);
    }
    // Written even when it is 0, and repeats in one number the bits that the flags above spell
    // out.
    w.Put("states=", states, E1);
    w.If(o.new_state_when_finished != 0, "new_state_when_finished=", o.new_state_when_finished, E1);
    w.If(o.new_state_when_start != 0, "new_state_when_start=", o.new_state_when_start, E1);
    w.text += std::string(CRLF) + "obj_end" + CRLF + CRLF;
}

} // namespace

// Scene 7 and copy 3 give ./images/hog/hog_007.saved_003.txt. Saving and reloading both build the
// name here, so a change to the pattern reaches both, but copies saved under the old pattern are
// no longer found.
std::string Hog_EditorCopyName(int scene, int k)
{
    return "./images/hog/hog_" + Three(scene) + ".saved_" + Three(k) + ".txt";
}

// Builds the text without touching a file. The header comes first, then the objects in pool order.
std::string Hog_ScriptText(int mode)
{
    Out w;
    WriteHeader(w);
    // A pool slot may be null and is skipped, so a gap leaves no trace in the text.
    for (int i = 0; i < HOG_Pool_Count; ++i)
        if (HOG_Pool[i]) WriteObject(w, *HOG_Pool[i], mode);
    return w.text;
}

// Returns 0 on every path, failures included; a failed save shows only in the log.
int Hog_SaveFile(int mode, int copy, int sorted)
{
    // Recorded before the check for a running scene, so a call that writes nothing is recorded as
    // well.
    Scenes_RecordCall("Hog_SaveFile(" + std::to_string(mode) + "," + std::to_string(copy) + "," +
                      std::to_string(sorted) + ")");
    // -1 means that no scene is running, so there is nothing to write and no scene number to build
    // a name from.
    if (hog_crt == -1) return 0;
    std::string path;
    // Mode 1 is settled first, so copy has no effect on where the running copy goes.
    if (mode == 1) {
        path = HOGObj::GetTempFileName(hog_crt);
    } else if (copy == 0) {
        path = HOGObj::HogIdToFileName(hog_crt);
    } else {
        // Takes the lowest free number and stops as soon as path is filled. With 000 and 002 on
        // disk the next copy is 001, so a deleted copy's number is used again.
        for (int k = 0; k < EDITOR_COPIES && path.empty(); ++k)
            if (!PlatFile_Exists(Hog_EditorCopyName(hog_crt, k))) path = Hog_EditorCopyName(hog_crt, k);
        // Still empty means that all hundred names are taken; the save is given up and no existing
        // copy is overwritten.
        if (path.empty()) {
            Log_Print(TOO_MANY_SAVES);
            return 0;
        }
    }
    if (!PlatFile_WriteAll(path, Hog_ScriptText(mode))) {
        Log_Print("the scene could not be written to " + path);
        return 0;
    }
    // A save of the running copy succeeds silently; only saves from the editor are reported.
    if (mode != 1) Log_Print("HOG saved to file " + path);
    return 0;
}

int Hog_EditorReload(int scene, int copy_name)
{
    // The old objects are released before Hog_Start runs for the scene. Zeroing the count next
    // means that a walk over the pool, like the one in Hog_ScriptText, visits no slot of the old
    // scene.
    Hog_FreeObjects();
    HOG_Pool_Count = 0;
    Hog_Start(scene, 0);
    Hog_EditorOn = 1;
    const std::string name = copy_name == 1 ? Hog_EditorCopyName(scene, 0) : Hog_ResolveScriptFile(scene, 0);
    Log_Print("HOG loaded from file " + name);
    return 0;
}
