// tools/scenemaker/objects.cpp — the reader's defaults and the keys an "object" line may set.
#include "tools/scenemaker/objects.h"

#include <cstdlib>
#include <variant>
#include <vector>

namespace maker {

// Makes an object with the reader's defaults. It is allocated with new and handed over as a raw
// pointer, so the caller owns it. SetKey may then change it key by key, and Settle must come after
// the last key.
HOGObj* NewObject(int id, const std::string& name, const std::string& img, float x, float y, int z)
{
    HOGObj* o = new HOGObj;
    o->id = id;
    o->name = name;
    o->img_filename = img;
    o->x = x;
    o->y = y;
    o->z = o->z_orig = z;
    o->scale = o->scale_orig = o->scale2 = 1.0f;
    o->alpha = o->alpha_orig = 1.0f;
    o->r = o->g = o->b = o->r0 = o->g0 = o->b0 = 255;
    o->random_speed = 1.0f;
    o->snap_dist = 32;
    // The target starts at these marks and not at 0, which could be a real position.
    o->x2 = HOG_NO_TARGET_X;
    o->y2 = HOG_NO_TARGET_Y;
    o->upscaling = 3;
    o->img_no = 1;
    o->states = HOG_ST_FINISHED | HOG_ST_ENABLED;
    return o;
}

// Copies the finished settings into their starting twins. Run earlier, it would keep the defaults
// there, and keys set afterwards would change only the working fields. Position and angle pass
// through Hog_Trunc, while scale and alpha are copied as they are.
void Settle(HOGObj& o)
{
    o.x_orig = Hog_Trunc(o.x);
    o.y_orig = Hog_Trunc(o.y);
    o.scale_orig = o.scale;
    o.angle_orig = Hog_Trunc(o.angle);
    o.alpha_orig = o.alpha;
    o.z_orig = o.z;
    o.motion_type_orig = o.motion_type;
    o.rotation_type_orig = o.rotation_type;
    o.scale_type_orig = o.scale_type;
    o.trigger_start_orig = o.trigger_start_range = o.trigger_start;
    o.invobj_if_complete_range = o.invobj_if_complete;
    o.auto_reset_org = o.auto_reset;
    o.fading_loops_orig = o.fading_loops;
    // Derived from these four types alone; anim_type and fading_type do not count, so an object
    // that only fades keeps 0.
    o.animated = (o.fx_type || o.motion_type || o.rotation_type || o.scale_type) ? 1 : 0;
    // Zero means that no delay was given, and the working delay is then left as it was.
    if (o.img_fade_frame_delay != 0) o.img_working_fade_frame_delay = o.img_fade_frame_delay;
    // An effect without a generator state of its own takes the object's. This has to come before
    // the next line, so that the copy holds the states as they were read, without the enabled bit
    // being forced in.
    if (o.fx_type != 0 && o.fx_gen_state == 0) o.fx_gen_state = o.states;
    // A "states" key replaces the whole value and may drop this bit, so it is put back here.
    o.states |= HOG_ST_ENABLED;
}

namespace {

using IntField = int HOGObj::*;
using FloatField = float HOGObj::*;
struct KeyDef {
    const char* key;
    // Which alternative is held tells SetKey how to read the text, so an entry needs nothing but a
    // name and a member.
    std::variant<IntField, FloatField> field;
};

const std::vector<KeyDef>& Keys()
{
    // Built once, on the first call. Some keys differ from their field, such as "frames" for
    // img_no and "invobj_link" for invobj_id. A field must be int or float to fit; text fields are
    // handled in SetKey itself. Name, image, position and z have no key, as NewObject takes them.
    static const std::vector<KeyDef> keys = {
        {"group_id", &HOGObj::group_id}, {"tagged", &HOGObj::tagged}, {"bonus_point", &HOGObj::bonus_point},
        {"string1_id", &HOGObj::string1}, {"img_blend_mode", &HOGObj::img_blend_mode},
        {"img_handle_mode", &HOGObj::img_handle_mode}, {"frames", &HOGObj::img_no}, {"img_dx", &HOGObj::img_dx},
        {"img_dy", &HOGObj::img_dy}, {"fade_frame_delay", &HOGObj::img_fade_frame_delay},
        {"still_frame_delay", &HOGObj::img_still_frame_delay}, {"random_fade", &HOGObj::img_random_fade},
        {"random_still", &HOGObj::img_random_still}, {"delay_before_fade", &HOGObj::delay_before_fade},
        {"random_delay_start", &HOGObj::random_delay_start}, {"random_delay_stop", &HOGObj::random_delay_stop},
        {"fading_type", &HOGObj::fading_type}, {"fading_loops", &HOGObj::fading_loops},
        {"anim_type", &HOGObj::anim_type}, {"anim_duration", &HOGObj::anim_duration},
        {"anim_direction", &HOGObj::anim_direction}, {"motion_type", &HOGObj::motion_type},
        {"motion_duration", &HOGObj::motion_duration}, {"motion_slowdown", &HOGObj::motion_slowdown},
        {"anchor_x", &HOGObj::anchor_X}, {"anchor_y", &HOGObj::anchor_Y}, {"rotation_type", &HOGObj::rotation_type},
        {"rotation_duration", &HOGObj::rotation_duration}, {"scale_type", &HOGObj::scale_type},
        {"scale_duration", &HOGObj::scale_duration}, {"scale_flip", &HOGObj::scale_flip},
        {"random_speed", &HOGObj::random_speed}, {"scale", &HOGObj::scale}, {"alpha", &HOGObj::alpha},
        {"angle", &HOGObj::angle}, {"upscaling", &HOGObj::upscaling}, {"rnd_dx", &HOGObj::rnd_dx},
        {"rnd_dy", &HOGObj::rnd_dy}, {"x2", &HOGObj::x2}, {"y2", &HOGObj::y2}, {"snap_dist", &HOGObj::snap_dist},
        {"angle2", &HOGObj::angle2}, {"scale2", &HOGObj::scale2}, {"sound_on_click", &HOGObj::sound_on_click},
        {"sound_on_finished", &HOGObj::sound_on_finished}, {"fx_type", &HOGObj::fx_type},
        {"fx_type_finished", &HOGObj::fx_type_finished}, {"fx_part_nbr", &HOGObj::fx_part_nbr},
        {"fx_rx", &HOGObj::fx_rx}, {"fx_ry", &HOGObj::fx_ry}, {"part_fade_cycle_speed", &HOGObj::part_fade_cycle_speed},
        {"part_fade_cycle_nbr", &HOGObj::part_fade_cycle_nbr}, {"part_fade_cycle_bound", &HOGObj::part_fade_cycle_bound},
        {"part_motion_acceleration", &HOGObj::part_motion_acceleration},
        {"part_rotation_speed", &HOGObj::part_rotation_speed}, {"part_direction", &HOGObj::part_direction},
        {"part_scale_speed", &HOGObj::part_scale_speed}, {"part_scale_max", &HOGObj::part_scale_max},
        {"part_fadein_speed", &HOGObj::part_fadein_speed}, {"part_alpha_target", &HOGObj::part_alpha_target},
        {"part_vector_sensitivity", &HOGObj::part_vector_sensitivity}, {"adjust_rgb", &HOGObj::adjust_rgb},
        {"adjust_coloring", &HOGObj::adjust_coloring}, {"dialog_if_finished", &HOGObj::dialog_if_finished},
        {"dialog_if_start", &HOGObj::dialog_if_start}, {"wait_dialog", &HOGObj::wait_dialog},
        {"hint_if_hovered", &HOGObj::hint_if_hovered}, {"dialog_if_wrong", &HOGObj::dialog_if_wrong},
        {"dialog_if_hint", &HOGObj::dialog_if_hint}, {"set_main_hint", &HOGObj::set_main_hint},
        {"trigger_start", &HOGObj::trigger_start}, {"trigger_fade", &HOGObj::trigger_fade},
        {"finish_range", &HOGObj::finish_range}, {"trigger_reset", &HOGObj::trigger_reset},
        {"auto_reset", &HOGObj::auto_reset}, {"trigger_middle", &HOGObj::trigger_middle},
        {"trigger_end", &HOGObj::trigger_end}, {"trigger_end2", &HOGObj::trigger_end2},
        {"finish_end", &HOGObj::finish_end}, {"trigger_fx", &HOGObj::trigger_fx},
        {"trigger_fx_z", &HOGObj::trigger_fx_z}, {"trigger_hog", &HOGObj::trigger_hog},
        {"gear_mode", &HOGObj::gear_mode}, {"folder_if_complete", &HOGObj::folder_if_complete},
        {"invobj_if_complete", &HOGObj::invobj_if_complete}, {"invobj_disable", &HOGObj::invobj_disable},
        {"invfolder_link", &HOGObj::invfolder_id}, {"invobj_link", &HOGObj::invobj_id},
        {"pixmap_enabled", &HOGObj::pixmap_enabled}, {"action_when_clicked", &HOGObj::action_when_clicked},
        {"states", &HOGObj::states}, {"new_state_when_finished", &HOGObj::new_state_when_finished},
        {"new_state_when_start", &HOGObj::new_state_when_start}, {"snd_playmode", &HOGObj::snd_playmode},
        {"snd_vol", &HOGObj::snd_vol}, {"x_interf", &HOGObj::x_interf}, {"y_interf", &HOGObj::y_interf},
        {"rectangle_only", &HOGObj::Rectangle_only}, {"cancelling", &HOGObj::cancelling_area},
        {"viewport_id", &HOGObj::viewport_id}, {"snap_target", &HOGObj::snap_target},
    };
    return keys;
}

} // namespace

// Tries the text keys, the colours, the flags and then the table, and returns false with the
// object unchanged when nothing matches. Values are not checked: atoi turns text without a leading
// number into 0 and reads "0.5" as 0 for an int field.
bool SetKey(HOGObj& o, const std::string& key, const std::string& value)
{
    if (key == "snd_filename") { o.snd_filename = value; return true; }
    if (key == "img_interface") { o.img_interf_filename = value; return true; }
    // Each channel goes into both the current and the starting colour, as Settle does not copy
    // colours. Any one of them marks the object as tinted, even with the value 255.
    if (key == "clr_r" || key == "clr_g" || key == "clr_b") {
        const int v = std::atoi(value.c_str());
        (key == "clr_r" ? o.r0 : key == "clr_g" ? o.g0 : o.b0) = v;
        (key == "clr_r" ? o.r : key == "clr_g" ? o.g : o.b) = v;
        o.states |= HOG_ST_TINTED;
        return true;
    }
    for (const char* flag : {"invisible", "unhoverable", "unclickable"})
        if (key == flag) {
            const int bit = key == "invisible" ? HOG_ST_INVISIBLE : key == "unhoverable" ? HOG_ST_UNHOVERABLE : HOG_ST_UNCLICKABLE;
            // Only 1 has an effect. A 0 does not clear a bit that is already set, yet the key
            // still counts as known. As "states" overwrites all bits, it must come before the
            // flags and colours on a line, or theirs are lost.
            if (std::atoi(value.c_str()) == 1) o.states |= bit;
            return true;
        }
    // A linear search in which the first match wins, so a key listed twice would use its earlier
    // entry.
    for (const KeyDef& k : Keys())
        if (key == k.key) {
            if (std::holds_alternative<IntField>(k.field)) o.*std::get<IntField>(k.field) = std::atoi(value.c_str());
            else o.*std::get<FloatField>(k.field) = std::strtof(value.c_str(), nullptr);
            return true;
        }
    return false;
}

}  // namespace maker
