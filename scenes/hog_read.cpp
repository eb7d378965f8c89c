// scenes/hog_read.cpp — the scene script reader: which file a scene is read from (the player's
// running copy, the embedded script, the script on disk), the header's flags and keys, and the
// object blocks between "obj_start" and "obj_end", each a list of "key=value;" entries.
// A script is outside input (a player may edit the running copies): a missing, empty, oversized
// or garbled script gives a message and a scene with what could be read, never a crash.
#include "scenes/hog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat.h"
#include "scenes/scenes.h"

// Turns a scene script into the filled HOG_Pool. LoadOneHog frees the old objects, reads the whole
// file, lets ReadHeader set the scene-wide values, then cuts out each object block and hands it to
// ReadObject. Key lookups go through ReadOneParam, which searches the shared Hog_ParseText window,
// so that window must hold the header or the current block before a key is read. Inside a block
// the order of reads matters, because later keys take earlier fields as defaults and the image,
// pixmap and screen steps use positions and sizes read before them.
std::string Hog_ParseText;
size_t      Hog_ParseStart = 0, Hog_ParseEnd = 0;
const char* const Hog_ParseSepDefault = ";";
std::string Hog_ParseSep = Hog_ParseSepDefault;
int Hog_Jigsaw_On = 0, Hog_Hint_On = 0, Hog_Without_Slots = 0, Hog_Castle_On = 0, Hog_Castle_Id = 0;
int Hog_Dialog_On_Completion = -1, Hog_Main_Hint = -1, Hog_Main_Hint_Nbr = 10;
int Hog_Particles_At_Start = 100, Hog_Load_Inventory = -1;
int Match_HOG_Money_Bonus = 0;
// The limits start crossed so that the first enabled object with a z between them sets both; a
// scene with no enabled object leaves them at 1000 and -1000.
int Hog_MinZ = 1000, Hog_MaxZ = -1000;

namespace {
constexpr size_t SCRIPT_MAX_BYTES = 8u << 20;   // a scene script is a few kilobytes; refuse more
constexpr float  FLOAT_LIMIT = 1.0e6f;          // scales, angles and alphas beyond this are garbage
constexpr const char* OBJ_START = "obj_start";
constexpr const char* OBJ_END   = "obj_end";

std::string Trimmed(const std::string& s)
{
    // The casts matter where char is signed: a byte above 127 would turn negative and be cut as if
    // it were a blank.
    size_t a = 0, b = s.size();
    while (a < b && (unsigned char)s[a] <= 32) ++a;
    while (b > a && (unsigned char)s[b - 1] <= 32) --b;
    return s.substr(a, b - a);
}

// The value of a key in the text being parsed; false when absent or empty.
bool Text(const char* key, std::string& out)
{
    out = HOGObj::ReadOneParam(key);
    return !out.empty();
}

bool Int(const char* key, int& out)
{
    std::string v;
    if (!Text(key, v)) return false;
    // Reached only with a value present; on a missing key out keeps what it held, and callers lean
    // on that for defaults.
    out = Str_ToInt(v);
    return true;
}

// A decimal number; garbage that is not a finite number of sane size reads as 0.
float ParseFloat(const std::string& v)
{
    // strtof stops at the first character it cannot use: "1.5abc" gives 1.5, "abc" gives 0, and
    // "1e9" is read but then turned to 0 by the limit.
    const float f = std::strtof(v.c_str(), nullptr);
    if (!std::isfinite(f) || std::fabs(f) > FLOAT_LIMIT) return 0;
    return f;
}

bool Float(const char* key, float& out)
{
    std::string v;
    if (!Text(key, v)) return false;
    out = ParseFloat(v);
    return true;
}

bool Flag(const char* key)
{
    // Any non-empty value counts as set, so "invisible=0;" hides the object just as "invisible=1;"
    // does.
    std::string v;
    return Text(key, v);
}

// Keys that set one field and nothing else: absent, the field takes the default.
struct IntKey {
    const char* key;
    int HOGObj::*field;
    int         def;
};
struct FloatKey {
    const char* key;
    float HOGObj::*field;
    float       def;
};

// Fills several fields, each with its default first and then with the script's value if there is
// one. The whole list is built before the first key is read, so a default that depends on another
// key needs a separate, later call: scale= and scale_orig= are split for this reason.
void Read(HOGObj& o, std::initializer_list<IntKey> keys)
{
    for (const IntKey& k : keys) {
        o.*k.field = k.def;
        Int(k.key, o.*k.field);
    }
}

void Read(HOGObj& o, std::initializer_list<FloatKey> keys)
{
    for (const FloatKey& k : keys) {
        // A value that is present but unreadable ends as 0, not as the default, because ParseFloat
        // returns 0 for it.
        o.*k.field = k.def;
        Float(k.key, o.*k.field);
    }
}

// A random integer between -(n x 0.5 x scale) and +(n x 0.5 x scale), both truncated.
int RandomSpread(int n, float scale)
{
    // With n 10 and scale 1.5 the half width is 7.5, truncated to 7, so the result lies between -7
    // and 7.
    const int half = Hog_Trunc(n * 0.5 * scale);
    return PlatRand_Int(-half, half);
}

void ReadHeader(const std::string& text)
{
    // The flags are plain text matches anywhere in the first HOG_HEADER_CHARS characters and need
    // no value. A flag that starts beyond that cut is not seen.
    const std::string header = text.substr(0, HOG_HEADER_CHARS);
    Hog_Jigsaw_On     = header.find("jigsaw_on") != std::string::npos;
    Hog_Hint_On       = header.find("hint_on") != std::string::npos;
    Hog_Without_Slots = header.find("hog_without_slots") != std::string::npos;
    Hog_Castle_On     = header.find("castle_on") != std::string::npos;
    // Int looks in the shared parse window, so the window must point at the header before the
    // first key below is read.
    Hog_ParseText  = header;
    Hog_ParseStart = 0;
    Hog_ParseEnd   = header.size();
    Hog_ParseSep   = Hog_ParseSepDefault;
    if (Hog_Castle_On) Int("castle_id=", Hog_Castle_Id);
    // Int leaves its target alone when the key is missing, so the last scene's value would carry
    // over without this reset.
    if (!Int("dialog_on_completion=", Hog_Dialog_On_Completion)) Hog_Dialog_On_Completion = -1;
    if (Int("main_hint=", Hog_Main_Hint)) Int("main_hint_nbr=", Hog_Main_Hint_Nbr);
    else Hog_Main_Hint = -1;
    Int("particles_at_start=", Hog_Particles_At_Start);
    if (!Int("load_inventory=", Hog_Load_Inventory)) Hog_Load_Inventory = -1;
    if (!Int("money_bonus=", Match_HOG_Money_Bonus)) Match_HOG_Money_Bonus = 0;
}

// The keys every object has, in the reader's order, up to the animation keys.
void ReadCommon(HOGObj& o)
{
    std::string v;
    Read(o, {{"snd_playmode=", &HOGObj::snd_playmode, 0}, {"snd_vol=", &HOGObj::snd_vol, 0}});
    if (Text("snd_filename=", v)) o.snd_filename = Trimmed(v);
    Read(o, {{"group_id=", &HOGObj::group_id, 0}, {"group_master=", &HOGObj::Group_master, 0}});
    if (Text("img=", v)) o.img_filename = Trimmed(v);
    Read(o, {{"img_blend_mode=", &HOGObj::img_blend_mode, 0}, {"bonus_point=", &HOGObj::bonus_point, 0}});
    if (Int("string1_id=", o.string1)) {
        // The id comes from the script, so it is checked before the lookup; an id out of range
        // gives -1 and leaves txt_string1 as it was.
        const int line = o.string1 >= 0 && o.string1 < CONV_DLGS_MAX ? ConvLine::FindInDlg(o.string1, 0) : -1;
        if (line >= 0) o.txt_string1 = ConvLines[line].text;
    }
    Read(o, {{"tagged=", &HOGObj::tagged, 0}, {"img_handle_mode=", &HOGObj::img_handle_mode, 0}});
    if (!Text("name=", o.name)) o.name = o.img_filename;
    if (Text("img_interface=", v)) o.img_interf_filename = Trimmed(v);
    Read(o, {{"img_dx=", &HOGObj::img_dx, 0}, {"img_dy=", &HOGObj::img_dy, 0}, {"frames=", &HOGObj::img_no, 0}});
    Float("current_frame=", o.img_current_frame);
    if (Int("fade_frame_delay=", o.img_fade_frame_delay)) {
        Read(o, {{"still_frame_delay=", &HOGObj::img_still_frame_delay, 0},
                 {"random_fade=", &HOGObj::img_random_fade, 0},
                 {"random_still=", &HOGObj::img_random_still, 0}});
        o.NewFadeDuration();
    }
    int iv = 0;
    if (Int("pos_x=", iv)) o.x = (float)iv;
    if (Int("pos_y=", iv)) o.y = (float)iv;
    Read(o, {{"pos_z=", &HOGObj::z, 33}});
    // z_orig keeps the script's depth; ReadObject may replace z with a random one later, and
    // HogObj_StartObject puts this one back.
    o.z_orig = o.z;
    Read(o, {{"copy_pos=", &HOGObj::copy_pos, 0}});
    Read(o, {{"scale=", &HOGObj::scale, 1.0f}});
    Read(o, {{"upscaling=", &HOGObj::upscaling, 0}});
    if (o.upscaling < 0 || o.upscaling > 3) o.upscaling = 0;   // an unknown mode reads as 0
    Read(o, {{"scale_orig=", &HOGObj::scale_orig, o.scale}});
    Read(o, {{"scale_flip=", &HOGObj::scale_flip, 0}});
    if (Int("angle=", iv)) o.angle = (float)iv;
    o.alpha = 1.0f;
    if (Float("alpha=", o.alpha)) Float("alpha2=", o.alpha2);
    o.alpha_orig = o.Editor_alpha = o.alpha;
    // alpha_orig= wins over alpha=, while Editor_alpha keeps the first: alpha 0.4 and alpha_orig
    // 0.8 leave alpha at 0.8 and Editor_alpha at 0.4.
    if (Float("alpha_orig=", o.alpha_orig)) o.alpha = o.alpha_orig;
    Read(o, {{"delay_before_fade=", &HOGObj::delay_before_fade, 0}});
    o.current_delay_before_fade = o.delay_before_fade;
    Read(o, {{"delayed_save=", &HOGObj::delayed_save, 0},
             {"states=", &HOGObj::states, HOG_ST_FINISHED},
             {"new_state_when_finished=", &HOGObj::new_state_when_finished, 0},
             {"new_state_when_start=", &HOGObj::new_state_when_start, 0}});
}

// The fade set-up, when the script gives a fade kind.
void ReadFade(HOGObj& o)
{
    int kind = 0;
    if (!Int("fading_type=", kind)) return;
    o.fading_condition = 0;
    // The two condition bits move to fading_condition so that kind is left as a plain number for
    // the comparisons with 6, 7, 8 and 9.
    if (kind & HOG_FADE_NO_TRIGGER) {
        kind &= ~HOG_FADE_NO_TRIGGER;
        o.fading_condition |= HOG_FADE_NO_TRIGGER;
    }
    if (kind & HOG_FADE_KEY_0X20) {
        kind &= ~HOG_FADE_KEY_0X20;
        o.fading_condition |= HOG_FADE_KEY_0X20;
        // The invisible= key is read later, in ReadLinks, so it has no part in this test.
        if (!o.Invisible()) {
            // A fade in starts at 1 and a fade out at the full duration, because FadeRatio divides
            // the state by the duration: 1 of 1000 is almost hidden, 1000 of 1000 fully shown.
            if (kind == 7) { o.NewFadeDuration(); o.img_current_fade_state = 1; }
            if (kind == 6) { o.NewFadeDuration(); o.img_current_fade_state = o.img_working_fade_frame_delay; }
        }
    }
    o.fading_type = kind;
    if (kind == 9) { o.fading_direction = 1; o.NewFadeDuration(); o.img_current_fade_state = 1; }
    if (kind == 8) { o.fading_direction = -1; o.NewFadeDuration(); o.img_current_fade_state = o.img_working_fade_frame_delay; }
    const bool loops_given = Int("fading_loops=", o.fading_loops);
    o.fading_loops_orig = o.fading_loops;
    Int("fading_loops_orig=", o.fading_loops_orig);
    Int("fading_direction=", o.fading_direction);
    Int("img_current_fade_state=", o.img_current_fade_state);
    // a loop that had run out when the copy was written stays off
    if (!loops_given && o.Finished() && o.fading_loops_orig > 0) o.fading_loops = o.fading_type = 0;
}

void ReadAnimation(HOGObj& o)
{
    Int("random_delay_start=", o.random_delay_start);
    if (o.random_delay_start) o.current_random_delay_start = Hog_Rnd(o.random_delay_start);
    Read(o, {{"random_delay_stop=", &HOGObj::random_delay_stop, 0},
             {"anim_type=", &HOGObj::anim_type, 0},
             {"anim_duration=", &HOGObj::anim_duration, 0},
             {"anim_direction=", &HOGObj::anim_direction, 0}});
    if (Int("anim_rnd_speed=", o.anim_rnd_speed)) o.anim_current_rnd_speed = Hog_Rnd(o.anim_rnd_speed);
    if (Int("anim_rnd_delay=", o.anim_rnd_delay)) o.anim_current_rnd_delay = Hog_Rnd(o.anim_rnd_delay);
    Int("motion_duration=", o.motion_duration);
    o.current_motion_duration = o.motion_duration;
    Read(o, {{"motion_slowdown=", &HOGObj::motion_slowdown, 0},
             {"anchor_x=", &HOGObj::anchor_X, 0},
             {"anchor_y=", &HOGObj::anchor_Y, 0},
             {"datas_to_vector=", &HOGObj::datas_to_vector, 0}});
    if (Int("rotation_duration=", o.rotation_duration))
        o.rotation_current_time = o.rotation_type == 8 ? 90.0f : 0.0f;
    o.current_rotation_duration = o.rotation_duration;
    Int("scale_duration=", o.scale_duration);
    o.current_scale_duration = o.scale_duration;
    // a zero duration would divide by zero in the handlers: a duration is at least 1 ms
    if (o.motion_type != 0 && o.motion_duration == 0) o.motion_duration = o.current_motion_duration = 1;
    if (o.rotation_type != 0) {
        o.rotation_direction = 0;
        if (o.rotation_duration == 0) o.rotation_duration = o.current_rotation_duration = 1;
    }
    if (o.scale_type != 0) {
        o.scale_direction = 0;
        if (o.scale_duration == 0) o.scale_duration = o.current_scale_duration = 1;
    }
    Read(o, {{"part_vector_sensitivity=", &HOGObj::part_vector_sensitivity, 0.0f}});
    o.random_speed = 1.0f;
    if (Float("random_speed=", o.random_speed)) {
        // Draws a duration between d and d times random_speed: 2000 with 1.5 gives 2000 to 3000.
        // Equal ends, as with the default factor 1, skip the draw and return d.
        auto spread = [&](int d) {
            const float lo = (float)d, hi = d * o.random_speed;
            return Hog_Trunc(lo == hi ? lo : PlatRand_Float(lo, hi));
        };
        o.current_motion_duration = spread(o.motion_duration);
        o.current_rotation_duration = spread(o.rotation_duration);
        o.current_scale_duration = spread(o.scale_duration);
    }
}

void ReadParticles(HOGObj& o, int fx_type)
{
    Read(o, {{"part_alpha_target=", &HOGObj::part_alpha_target, 0.0f}});
    o.fx_type = fx_type;
    if (fx_type == 2 || fx_type == 9)
        o.img_current_fade_state = o.img_working_fade_frame_delay + Hog_Rnd(o.random_delay_start);
    // Worked out before ReadLinks adds the enabled, invisible and other bits, so the fallback is
    // the state exactly as states= gave it.
    o.fx_gen_state = (o.new_state_when_finished > 0 && o.new_state_when_finished != o.states)
                         ? o.new_state_when_finished : o.states;
    Int("fx_gen_state=", o.fx_gen_state);
    Read(o, {{"fx_type_finished=", &HOGObj::fx_type_finished, 0}, {"fx_part_nbr=", &HOGObj::fx_part_nbr, 0}});
    if (Int("part_fade_cycle_speed=", o.part_fade_cycle_speed))
        o.part_Current_delay = Hog_Rnd(o.part_fade_cycle_speed);
    Read(o, {{"part_fade_cycle_nbr=", &HOGObj::part_fade_cycle_nbr, 0},
             {"part_fade_cycle_bound=", &HOGObj::part_fade_cycle_bound, 0},
             {"part_motion_acceleration=", &HOGObj::part_motion_acceleration, 0},
             {"part_rotation_speed=", &HOGObj::part_rotation_speed, 0},
             {"part_direction=", &HOGObj::part_direction, 0}});
    Read(o, {{"part_scale_speed=", &HOGObj::part_scale_speed, 0.0f},
             {"part_scale_max=", &HOGObj::part_scale_max, 0.0f},
             {"part_fadein_speed=", &HOGObj::part_fadein_speed, 0.0f}});
    // For type 1 a zero stands for not given and becomes a usable default. part_vector_sensitivity
    // comes from ReadAnimation, which has to run before this function; run later, it would put the
    // 0 back.
    if (fx_type == 1) {
        o.part_Current_delay = o.part_fade_cycle_speed + Hog_Rnd(o.part_fade_cycle_bound);
        if (o.part_fadein_speed == 0) o.part_fadein_speed = 0.5f;
        if (o.part_scale_speed == 0) o.part_scale_speed = 1.0f;
        if (o.part_scale_max == 0) o.part_scale_max = 1.0f;
        if (o.part_vector_sensitivity == 0) o.part_vector_sensitivity = 1.0f;
    }
}

void ReadLinks(HOGObj& o)
{
    Read(o, {{"trigger_start=", &HOGObj::trigger_start, 0}});
    // Both defaults need the trigger_start just read, hence the second call. A script with
    // trigger_start=12 and no range links ids 12 to 12, a single id.
    Read(o, {{"trigger_start_orig=", &HOGObj::trigger_start_orig, o.trigger_start},
             {"trigger_start_range=", &HOGObj::trigger_start_range, o.trigger_start}});
    Read(o, {{"finish_range=", &HOGObj::finish_range, 0},
             {"trigger_fade=", &HOGObj::trigger_fade, 0},
             {"trigger_reset=", &HOGObj::trigger_reset, 0},
             {"auto_reset=", &HOGObj::auto_reset, 0}});
    o.auto_reset_org = o.auto_reset;
    Int("auto_reset_org=", o.auto_reset_org);   // a running copy keeps the count a reset restarts from
    Read(o, {{"trigger_middle=", &HOGObj::trigger_middle, 0},
             {"trigger_end=", &HOGObj::trigger_end, 0},
             {"trigger_end2=", &HOGObj::trigger_end2, 0},
             {"finish_end=", &HOGObj::finish_end, 0},
             {"trigger_fx=", &HOGObj::trigger_fx, 0},
             {"trigger_fx_z=", &HOGObj::trigger_fx_z, 0},
             {"trigger_hog=", &HOGObj::trigger_hog, 0}});
    // HogObj_ApplyTrigger copies trigger_hog into Hog_NextScene, so a number outside the scene
    // list is replaced here by 0, which means no jump.
    if (o.trigger_hog < 0 || o.trigger_hog >= HOG_SCENES) {
        Log_Print("scene object " + std::to_string(o.id) + ": trigger_hog " + std::to_string(o.trigger_hog) +
                  " is no scene; ignored");
        o.trigger_hog = 0;
    }
    Read(o, {{"gear_mode=", &HOGObj::gear_mode, 0}});
    Read(o, {{"adjust_rgb=", &HOGObj::adjust_rgb, 0.0f}});
    Read(o, {{"adjust_coloring=", &HOGObj::adjust_coloring, 0},
             {"sound_on_click=", &HOGObj::sound_on_click, 0},
             {"sound_on_finished=", &HOGObj::sound_on_finished, 0}});
    o.states |= HOG_ST_ENABLED;
    if (Flag("unhoverable=")) o.states |= HOG_ST_UNHOVERABLE;
    if (Flag("invisible=")) o.states |= HOG_ST_INVISIBLE;
    if (Flag("unclickable=")) o.states |= HOG_ST_UNCLICKABLE;
    int v = 0;
    // Runs after the line that enables every object, so obj_disabled=1 has the last word; another
    // value leaves the object enabled.
    if (Int("obj_disabled=", v) && v == 1) o.states &= ~HOG_ST_ENABLED;
    if (Int("non_mandatory=", v) && v == 1) {
        // HogObj_ApplyTrigger and HogObj_StartObject replace states as a whole with these two
        // fields, so the bit has to be in all three or it would be lost at the first change.
        o.states |= HOG_ST_NON_MANDATORY;
        o.new_state_when_finished |= HOG_ST_NON_MANDATORY;
        o.new_state_when_start |= HOG_ST_NON_MANDATORY;
    }
    Int("action_when_clicked=", o.action_when_clicked);
    // motion_type_orig was copied earlier and keeps the script's motion, which HogObj_StartObject
    // can bring back.
    if (o.action_when_clicked & 0x2) o.motion_type = 0;
    o.r = o.g = o.b = 255;
    if (Int("clr_r=", o.r)) o.states |= HOG_ST_TINTED;
    if (Int("clr_g=", o.g)) o.states |= HOG_ST_TINTED;
    if (Int("clr_b=", o.b)) o.states |= HOG_ST_TINTED;
    o.r0 = o.r; o.g0 = o.g; o.b0 = o.b;
    o.flags = o.states;
    Read(o, {{"x_interf=", &HOGObj::x_interf, 0}, {"y_interf=", &HOGObj::y_interf, 0}});
    o.x_orig = Hog_Trunc(o.x);
    // x_orig alone can place an object: with x still 0 and x_orig=300, x becomes 300. A non-zero
    // pos_x stays.
    if (Int("x_orig=", o.x_orig) && o.x == 0) o.x = (float)o.x_orig;
    o.y_orig = Hog_Trunc(o.y);
    if (Int("y_orig=", o.y_orig) && o.y == 0) o.y = (float)o.y_orig;
    Read(o, {{"angle_orig=", &HOGObj::angle_orig, Hog_Trunc(o.angle)}});
    Read(o, {{"hint_if_hovered=", &HOGObj::hint_if_hovered, 0}, {"wait_dialog=", &HOGObj::wait_dialog, 0}});
    o.dialog_found = 0;
    Read(o, {{"dialog_if_finished=", &HOGObj::dialog_if_finished, 0},
             {"dialog_if_start=", &HOGObj::dialog_if_start, 0},
             {"dialog_if_wrong=", &HOGObj::dialog_if_wrong, 0},
             {"dialog_if_hint=", &HOGObj::dialog_if_hint, 0},
             {"set_main_hint=", &HOGObj::set_main_hint, 0},
             {"folder_if_complete=", &HOGObj::folder_if_complete, 0},
             {"invobj_if_complete=", &HOGObj::invobj_if_complete, 0}});
    Read(o, {{"invobj_if_complete_range=", &HOGObj::invobj_if_complete_range, o.invobj_if_complete},
             {"invobj_disable=", &HOGObj::invobj_disable, 0},
             {"invfolder_link=", &HOGObj::invfolder_id, 0},
             {"invobj_link=", &HOGObj::invobj_id, 0},
             {"pixmap_enabled=", &HOGObj::pixmap_enabled, 0}});
}

void SetHandle(HOGObj& o)
{
    if (o.img_handle_mode == 1) PlatDraw_SetHandle(o.img, 0, 0);
    else if (o.img_handle_mode == 2) PlatDraw_SetHandle(o.img, (float)o.anchor_X, (float)o.anchor_Y);
    else PlatDraw_MidHandle(o.img);
}

void LoadImages(HOGObj& o, int count_before)
{
    const std::string& f = o.img_filename;
    // An image name made of digits, spaces and plus signs is the id of another object whose image
    // is shared. "12" borrows from object 12, while "12.png" contains other characters and is
    // loaded as a file.
    const int shared = Str_ToInt(f);
    if (f.empty()) {
        o.pixmap_enabled = 0;
        o.img = img_hog_void;
        o.Rectangle_only = 1;
    } else if (shared > 0 && f.find_first_not_of(" +0123456789") == std::string::npos) {
        // The search runs backwards from the slot before this object, so the nearest earlier
        // object with a real image wins; an object further down the script cannot be a source.
        // img_owned stays false, which leaves freeing to the source.
        for (int i = count_before - 1; i >= 0; --i) {
            HOGObj* src = HOG_Pool[i];
            if (src && src->id == shared && src->img && src->img != img_hog_void) {
                o.img = src->img;
                o.img_dx = src->img_dx;
                o.img_dy = src->img_dy;
                break;
            }
        }
    } else if (!Hog_SafeName(f)) {
        Log_Print("scene object " + std::to_string(o.id) + ": image name \"" + f + "\" refused");
    } else if (o.img_no <= 1) {
        o.img_no = 1;
        o.img = Img_Load("./images/hog/" + f, PLAT_IMG_FILTERED, 1, 0);
        o.img_owned = o.img != nullptr;
        if (o.img) {
            // A single image sets img_dx and img_dy from its real size; an animation strip needs
            // them from the script as the size of one frame.
            o.img_dx = PlatDraw_ImageWidth(o.img);
            o.img_dy = PlatDraw_ImageHeight(o.img);
        }
    } else if (o.img_dx > 0 && o.img_dy > 0) {
        o.img = Img_LoadAnim("./images/hog/" + f, o.img_dx, o.img_dy, o.img_no, PLAT_IMG_FILTERED, 1, 0);
        o.img_owned = o.img != nullptr;
    }
    if (o.img && o.img != img_hog_void) {
        SetHandle(o);
        o.Rectangle_only = 0;
    } else if (!f.empty()) {
        // A refused name, a failed load or an unknown source ends here with the void image, marked
        // not owned so that ReleaseResources does not free the image other objects use.
        o.pixmap_enabled = 0;
        o.img = img_hog_void;
        o.img_owned = false;
        o.img_no = 0;
        o.Rectangle_only = 0;
    }
    Int("rectangle_only=", o.Rectangle_only);
    if (!o.img_interf_filename.empty()) {
        if (Hog_SafeName(o.img_interf_filename)) {
            o.img_interf = Img_Load("./images/hog/" + o.img_interf_filename, -1, 0, 0);
            if (o.img_interf) PlatDraw_MidHandle(o.img_interf);
        } else {
            Log_Print("scene object " + std::to_string(o.id) + ": image name \"" + o.img_interf_filename +
                      "\" refused");
        }
    }
    // a frame count the image does not have draws nothing sensible: keep the frame in the strip
    const int frames = o.img ? std::max(PlatDraw_ImageFrames(o.img), 1) : 1;
    if (o.img_current_frame < 0 || o.img_current_frame >= frames) o.img_current_frame = 0;
    o.img_next_frame = o.img_current_frame;
}

void LoadSound(HOGObj& o)
{
    if (o.snd_filename.empty()) return;
    if (!Hog_SafeName(o.snd_filename)) {
        Log_Print("scene object " + std::to_string(o.id) + ": sound name \"" + o.snd_filename + "\" refused");
        return;
    }
    const std::string path = "./sounds/" + o.snd_filename;
    o.sndobj = SND_Load(path, 0);
    o.snd_owned = o.sndobj != nullptr;
    if ((o.snd_playmode & HOG_SND_AMBIENT) && PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX &&
        Amb_Vol[PLAYER_CRT] > 0) {
        // The ambient sound is loaded as a second copy, and the first is freed after that has
        // worked; if it fails, the object keeps the first copy. With snd_owned false, destroying
        // the object leaves the ambient sound alive.
        Sound amb = SND_Load(path, 0);
        if (amb) {
            Sound& slot = Ambient_Sounds[Ambient_SoundIdx >= 0 && Ambient_SoundIdx < AMBIENT_SOUNDS ? Ambient_SoundIdx : 0];
            slot = amb;                     // the ambient loop's sounds live for the run
            if (o.snd_owned) PlatAudio_Free(o.sndobj);
            o.sndobj = amb;
            o.snd_owned = false;
        }
    }
}

void GrabPixmap(HOGObj& o, int mode)
{
    if (o.pixmap_enabled == 0 || mode < 0 || !o.img || o.img == img_hog_void) return;
    // The scaled size is stored for any non-zero pixmap_enabled; the pixel copy below is made for
    // the value 2 alone.
    o.Pxmap_dx = Hog_Trunc(PlatDraw_ImageWidth(o.img) * o.scale);
    o.Pxmap_dy = Hog_Trunc(PlatDraw_ImageHeight(o.img) * o.scale);
    if (o.pixmap_enabled != 2 || o.Pxmap_dx <= 0 || o.Pxmap_dy <= 0 || !PlatDraw_ScreenOpen()) return;
    PlatDraw_ResetState();
    // The image is drawn onto a cleared screen and read back, so whatever was on the screen is
    // lost.
    PlatDraw_SetClsColor(0, 0, 0);
    PlatDraw_Cls();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(o.alpha * Hog_Alpha);
    PlatDraw_SetScale(o.scale, o.scale);
    PlatDraw_SetRotation(o.angle);
    // With a centred handle the image is drawn at half its size to land in the top left corner: a
    // 200x100 image at scale 0.5 is 100x50 and goes to 50,25.
    if (o.img_handle_mode == 0) PlatDraw_Image(o.img, o.Pxmap_dx / 2, o.Pxmap_dy / 2, 0);
    else PlatDraw_Image(o.img, 0, 0, 0);
    PlatDraw_ResetState();
    PlatPixmap screen;
    if (!PlatDraw_ReadScreen(screen)) return;
    o.Pxmap = new PlatPixmap;
    o.Pxmap->w = o.Pxmap_dx;
    o.Pxmap->h = o.Pxmap_dy;
    o.Pxmap->px.assign((size_t)o.Pxmap_dx * (size_t)o.Pxmap_dy, 0);
    for (int y = 0; y < o.Pxmap_dy; ++y)
        for (int x = 0; x < o.Pxmap_dx; ++x) o.Pxmap->Set(x, y, screen.Get(x, y));
}

void ScreenTest(HOGObj& o)
{
    int x1, y1, x2, y2;
    if (o.img_handle_mode == 1) {
        x1 = Hog_Trunc(o.x); y1 = Hog_Trunc(o.y);
        x2 = Hog_Trunc(o.x + o.img_dx); y2 = Hog_Trunc(o.y + o.img_dy);
    } else {
        x1 = Hog_Trunc(o.x - o.img_dx / 2); y1 = Hog_Trunc(o.y - o.img_dy / 2);
        x2 = Hog_Trunc(o.x + o.img_dx / 2); y2 = Hog_Trunc(o.y + o.img_dy / 2);
    }
    Hog_DesignToScreen(x1, y1, o.upscaling);
    Hog_DesignToScreen(x2, y2, o.upscaling);
    o.inside_screen = Rect_Overlap(x1, y1, x2, y2, 0, 0, screen_dx, screen_dy);
}

void ReadObject(HOGObj& o, int mode, int count_before)
{
    ReadCommon(o);
    ReadFade(o);
    Read(o, {{"snap_dist=", &HOGObj::snap_dist, 32},
             {"snap_target=", &HOGObj::snap_target, 0},
             {"cancelling=", &HOGObj::cancelling_area, 0},
             {"viewport_id=", &HOGObj::viewport_id, 0}});
    Read(o, {{"x2=", &HOGObj::x2, HOG_NO_TARGET_X}, {"y2=", &HOGObj::y2, HOG_NO_TARGET_Y}});
    Read(o, {{"angle2=", &HOGObj::angle2, 0}});
    if (Flag("animated_object=")) o.animated = 1;
    int fx_type = 0;
    // The key's presence counts, not its value: motion_type=0 also marks the object as animated
    // and so lets ReadAnimation and the random placement keys be read.
    if (Int("fx_type=", fx_type)) o.animated = 1;
    if (Int("motion_type=", o.motion_type)) o.animated = 1;
    Read(o, {{"motion_type_orig=", &HOGObj::motion_type_orig, o.motion_type}});
    if (Int("rotation_type=", o.rotation_type)) o.animated = 1;
    Read(o, {{"rotation_type_orig=", &HOGObj::rotation_type_orig, o.rotation_type}});
    if (Int("scale_type=", o.scale_type)) { o.animated = 1; o.scale_easein = 0.1f; }
    o.scale_type_orig = o.scale_type;
    if (Int("scale_type_orig=", o.scale_type_orig)) o.animated = 1;
    Read(o, {{"scale2=", &HOGObj::scale2, o.scale}});
    if (o.animated == 1) {
        ReadAnimation(o);
        if (fx_type != 0) ReadParticles(o, fx_type);
        Read(o, {{"fx_rx=", &HOGObj::fx_rx, 0}, {"fx_ry=", &HOGObj::fx_ry, 0},
                 {"rnd_dx=", &HOGObj::rnd_dx, 0}, {"rnd_dy=", &HOGObj::rnd_dy, 0},
                 {"rnd_z_min=", &HOGObj::rnd_z_min, 0}, {"rnd_z_max=", &HOGObj::rnd_z_max, 0}});
    }
    ReadLinks(o);
    if (Dev_Reloading == 1 && o.wait_dialog >= 0 && o.wait_dialog < CONV_DLGS_MAX) Dialog_Seen[o.wait_dialog] = 0;
    // random placement
    if (o.rnd_dx != 0) {
        // The offset is added to x_orig, so a pos_x that differs from it has no effect here. Scale
        // and upscaling must be known by now because HogObj_ScaleX uses both.
        o.current_rnd_dx = RandomSpread(o.rnd_dx, HogObj_ScaleX(&o));
        o.x = (float)(o.x_orig + o.current_rnd_dx);
    }
    if (o.rnd_dy != 0) {
        o.current_rnd_dy = RandomSpread(o.rnd_dy, HogObj_ScaleY(&o));
        o.y = (float)(o.y_orig + o.current_rnd_dy);
    }
    if (o.rnd_z_min != 0) o.z = PlatRand_Int(o.rnd_z_min, o.rnd_z_max);
    if (o.states & HOG_ST_ENABLED) {
        Hog_MinZ = std::min(Hog_MinZ, (int)o.z);
        Hog_MaxZ = std::max(Hog_MaxZ, (int)o.z);
    }
    // The order is fixed: GrabPixmap draws the image loaded here, and ScreenTest needs the img_dx
    // and img_dy that LoadImages may have replaced.
    LoadImages(o, count_before);
    LoadSound(o);
    GrabPixmap(o, mode);
    ScreenTest(o);
}

} // namespace

int Hog_Trunc(double v)
{
    // Casting a NaN or an out of range double to int is undefined in C++, so these cases are
    // settled first. Other values lose their fraction: -3.7 becomes -3.
    if (!(v == v)) return 0;                // NaN
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return (int)v;
}

bool Hog_SafeName(const std::string& name)
{
    // Names from scripts are appended to a fixed folder, so a parent step, a leading slash or
    // backslash and a colon are refused. A subfolder such as "a/b.png" passes, and so does an
    // empty name.
    if (name.find("..") != std::string::npos) return false;
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return false;
    if (name.find(':') != std::string::npos) return false;
    return true;
}

std::string HOGObj::HogIdToFileName(int id)
{
    std::string n = std::to_string(id);
    // Pads to three digits: 7 gives hog_007.txt, 42 gives hog_042.txt and 123 stays as it is.
    if (id >= 0 && id < 10) n = "00" + n;
    else if (id >= 0 && id < 100) n = "0" + n;
    return "./images/hog/hog_" + n + ".txt";
}

std::string HOGObj::GetTempFileName(int id)
{
    return Data_Folder + "/player" + std::to_string(PLAYER_CRT) + "/temp_hog" + std::to_string(id) + ".txt";
}

std::string HOGObj::ReadOneParam(const std::string& key)
{
    const size_t end = std::min(Hog_ParseEnd, Hog_ParseText.size());
    // The first plain text match wins, so a key that forms the tail of another must come earlier
    // in the block: "id=" also matches inside "group_id=".
    const size_t k = Hog_ParseText.find(key, Hog_ParseStart);
    if (k == std::string::npos || k + key.size() > end) return "";
    const size_t from = k + key.size();
    const size_t s = Hog_ParseText.find(Hog_ParseSep, from);
    // A value without its closing separator counts as missing. The text comes back untrimmed, so
    // "img= a.png;" gives " a.png", and callers trim file names themselves.
    if (s == std::string::npos || s + Hog_ParseSep.size() > end) return "";
    return Hog_ParseText.substr(from, s - from);
}

std::string Hog_ResolveScriptFile(int id, int mode)
{
    const std::string disk = HOGObj::HogIdToFileName(id);
    const std::string embedded = Incbin_Prefix + disk;
    if (mode == 1) {
        const std::string copy = HOGObj::GetTempFileName(id);
        if (PlatFile_Exists(copy)) return copy;
        if (PlatFile_Exists(embedded)) return embedded;
        Log_Print(" INCBIN HOG file do not exist :" + embedded);
        if (PlatFile_Exists(disk)) return disk;
        Log_Print(" HOG file do not exist :" + disk);
        // This text is no path; other modes return an empty string, which LoadOneHog turns down
        // before it tries to read.
        return " Error loading " + disk;
    }
    if (PlatFile_Exists(embedded)) return embedded;
    if (PlatFile_Exists(disk)) return disk;
    return "";
}

int HOGObj::LoadOneHog(int scene_id, const std::string& path, int mode)
{
    // the table is refilled: nothing of the last scene stays linked or loaded
    Hog_FreeObjects();
    HOG_Pool_Count = 0;
    Hog_MinZ = 1000;
    Hog_MaxZ = -1000;
    int counter = 1;

    std::string text;
    // By now the old scene is gone, so a failure leaves an empty table; an empty file does too but
    // returns 0 instead of HOG_READ_FAILED.
    if (path.empty() || !PlatFile_ReadAll(path, text)) {
        Log_Print("HOG file cannot be read : " + path);
        return HOG_READ_FAILED;
    }
    if (text.size() > SCRIPT_MAX_BYTES) {
        Log_Print("HOG file too large (" + std::to_string(text.size()) + " bytes), not read : " + path);
        return HOG_READ_FAILED;
    }
    if (text.empty()) {
        Log_Print("something wrong happens loading HOG : " + path);
        return 0;
    }
    ReadHeader(text);

    int largest = 0;
    size_t p = 0;
    const size_t start_len = std::char_traits<char>::length(OBJ_START);
    const size_t end_len = std::char_traits<char>::length(OBJ_END);
    for (;;) {
        const size_t s = text.find(OBJ_START, p);
        if (s == std::string::npos) break;
        const size_t e = text.find(OBJ_END, s + start_len);
        if (e == std::string::npos) {
            Log_Print("HOG file " + path + ": an object block is not closed by obj_end; reading ends there");
            break;
        }
        p = e + end_len;

        Hog_ParseText  = text.substr(s + start_len, e - s - start_len);
        Hog_ParseStart = 0;
        Hog_ParseEnd   = Hog_ParseText.size();
        Hog_ParseSep   = Hog_ParseSepDefault;
        int id = 0;
        if (!Int("id=", id)) {
            // The counter jumps past the largest id so far: after an object with id 5, two objects
            // without one get 6 and 7.
            if (counter <= largest) counter = largest + 1;
            id = counter++;
        }
        largest = std::max(largest, id);

        HOGObj* o = new HOGObj;
        const int slot = HOG_Pool_Count;
        delete HOG_Pool[slot];
        HOG_Pool[slot] = o;
        o->idx = slot;
        ++HOG_Pool_Count;
        // The last slot is a stopper: the object put there keeps its initial fields and is not
        // read, so at most HOG_POOL_MAX - 1 objects are filled from the script.
        if (HOG_Pool_Count >= HOG_POOL_MAX) {
            Log_Print("HOG file " + path + ": more than " + std::to_string(HOG_POOL_MAX - 1) +
                      " objects; the rest is not read");
            return -1;
        }
        o->id = id;
        o->hog_id = scene_id;
        ReadObject(*o, mode, slot);
    }
    return 0;
}
