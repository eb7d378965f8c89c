// scenes/inv_folder_read.cpp — folder files: the folder table, which file a folder is read from
// (the player's running copy, the embedded definition, the definition on disk), the reader of the
// header and the object blocks, and the writer of the running copy.
// A folder file is outside input (the running copies are plain files a player may edit): a
// missing, oversized or garbled file gives a message and a folder with what could be read; ids and
// conversation numbers outside their tables are refused before anything is stored.
#include "scenes/inv.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "platform/plat.h"
#include "scenes/hog.h"
#include "scenes/scenes.h"

// Turns folder text into live folders and back. LoadFile picks a source and hands its text to
// InvFolder_Parse, which reads the header and then narrows a shared search range to one object
// block after another, so that ParseParam answers for that block alone. FileText writes the same
// keys, and SaveFile stores them as the player's running copy, which LoadFile prefers the next
// time. The table owns the folders by id, and each folder owns its objects. Because the parse
// state is shared, one parse has to end before another begins.
InvFolder* InvFolders[INV_FOLDERS_MAX] = {};

namespace {
constexpr size_t FOLDER_MAX_BYTES = 1u << 20;   // a folder file is a few kilobytes; refuse more
constexpr float  SCALE_LIMIT = 1000.0f;         // a drawing scale beyond this is garbage
constexpr const char* OBJ_START = "obj_start";
constexpr const char* OBJ_END   = "obj_end";
constexpr const char* CRLF = "\r\n";

// Filled at the start of InvFolder_Parse and cleared at its end, so ParseParam returns an empty
// string outside a parse.
std::string ParseText;                          // the text being read
// ParseEnd is exclusive: it is the position of the obj_end mark, or the text's length while the
// header is read.
size_t      ParseStart = 0, ParseEnd = 0;       // the search range of ParseParam
std::string ParseFile;                          // its name, for messages

// A key with nothing before its semicolon, as in "img=;", counts as missing. The output string is
// overwritten in that case too, so a default placed in it beforehand is lost.
bool Text(const char* key, std::string& out)
{
    out = InvFolder::ParseParam(key);
    return !out.empty();
}

// Leaves the output untouched when the key is missing. ReadHeader and ReadObject rely on this:
// they set their defaults first and call it without looking at the result.
bool Int(const char* key, int& out)
{
    std::string v;
    if (!Text(key, v)) return false;
    out = Str_ToInt(v);
    return true;
}

// A conversation id from the file: none (below 0) or 0..699; more is refused with a message.
void Dialog(const char* key, int obj_id, int& field)
{
    int v = 0;
    if (!Int(key, v)) return;
    if (v > INV_DIALOG_MAX) {
        Log_Print(ParseFile + ": object " + std::to_string(obj_id) + ": " + key + std::to_string(v) +
                  " names no conversation; refused");
        // The field keeps what it held before the call, which is 0 for dialog_help and -1 for
        // dialog_warning in ReadObject.
        return;
    }
    field = v;
}

// Text such as "nan" or "5000" gives the neutral scale 1. Text without a number gives 0 from
// strtof, and 0 passes as it is.
float ParseScale(const std::string& v)
{
    const float f = std::strtof(v.c_str(), nullptr);
    if (!std::isfinite(f) || std::fabs(f) > SCALE_LIMIT) return 1.0f;
    return f;
}

// Six digits keep common values short, and nine are enough for any float to read back the same.
// 0.1f is written as "0.1"; a third reads back differently from "0.333333", so it becomes
// "0.333333343".
std::string FloatText(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", (double)v);
    if (std::strtof(buf, nullptr) != v) std::snprintf(buf, sizeof buf, "%.9g", (double)v);
    return buf;
}

// A frame image of the header: embedded first, then disk; a name that could leave the image folder
// is refused.
PlatImage* LoadFrame(const std::string& name)
{
    if (!Hog_SafeName(name)) {
        Log_Print(ParseFile + ": frame image \"" + name + "\" refused");
        return nullptr;
    }
    // a frame that is not packed into the program is read from disk without asking about it: a
    // folder made after the program was built has its frames there
    const std::string path = "./images/" + name;
    const int disk_only = PlatFile_Exists(Incbin_Prefix + path) ? 0 : 1;
    PlatImage* img = Img_Load(path, PLAT_IMG_FILTERED, disk_only, 0);
    if (img) PlatDraw_MidHandle(img);
    return img;
}

// The search range is the whole text here, not just the part before the first object. A new header
// key must therefore not occur in object keys, or a header without it would pick up an object's
// value.
void ReadHeader(InvFolder& f)
{
    std::string v;
    // A header without game_mode replaces the mode given to Create by -1. All bits are set in it,
    // so IsActive then accepts every mode that has a bit of its own.
    int gmode = -1, gmode_param = 0;
    Int("game_mode=", gmode);
    Int("game_mode_param=", gmode_param);
    if (Text("background_frame=", v)) {
        // LoadFile can run again on a live folder, so the former image is released before the
        // pointer is replaced. The file name is kept even when LoadFrame refuses it, and a save
        // writes it back.
        if (f.background_frame) PlatDraw_FreeImage(f.background_frame);
        f.background_filename = v;
        f.background_frame = LoadFrame(v);
    }
    if (Text("foreground_frame=", v)) {
        if (f.foreground_frame) PlatDraw_FreeImage(f.foreground_frame);
        f.foreground_filename = v;
        f.foreground_frame = LoadFrame(v);
    }
    // The slot values are read straight into the folder, so those passed to Create stay where the
    // header is silent.
    Int("slot_x=", f.x);
    Int("slot_y=", f.y);
    Int("slot_dx=", f.slot_dx);
    Int("slot_dy=", f.slot_dy);
    // A size of 0 means as large as the frame. This needs both the frame and slot_dx to have been
    // read already.
    if (f.slot_dx == 0 && f.background_frame) f.slot_dx = PlatDraw_ImageWidth(f.background_frame);
    if (f.slot_dy == 0 && f.background_frame) f.slot_dy = PlatDraw_ImageHeight(f.background_frame);
    Int("slot_type=", f.slot_type);
    Int("folder_type=", f.folder_type);
    Int("castle_id=", f.castle_id);
    Int("current_layer=", f.current_layer);
    f.gmode = gmode;
    f.gmode_param = gmode_param;
}

// One block between obj_start and obj_end; nullptr when it has no id.
InvObj* ReadObject(const InvFolder& f)
{
    int id = 0;
    if (!Int("id=", id)) return nullptr;
    // These defaults belong together with WriteObject, which leaves out values equal to them.
    // Changing one here changes what existing running copies mean.
    int cat = 0, frames = 0, speed = 0, type = 0, dx = 0, dy = 0, hx = 0, hy = 0, use = INV_NO_ID;
    int state = 0, zprio = 0, target = INV_NO_ID, particle = 0, tfolder = INV_NO_ID, result = 0;
    int result_use = 0, bonus = 0, tol = 0, price = 0, gems = 0, amulets = 0, group = -1;
    int cond = -1, help = 0, warning = -1, bdp = -1, fn = 0, act = 0, uses = 1, layer = 0;
    std::string img;
    float scale = 1.0f;
    std::string v;
    Int("invobj_category=", cat);
    Text("img=", img);
    Int("frames=", frames);
    Int("anim_speed=", speed);
    Int("anim_type=", type);
    Int("img_dx=", dx);
    Int("img_dy=", dy);
    Int("img_handle_x=", hx);
    Int("img_handle_y=", hy);
    if (Text("scale=", v)) scale = ParseScale(v);
    Int("use=", use);
    Int("initial_state=", state);
    Int("Z_obj_priority=", zprio);
    Int("target_object=", target);
    Int("target_particle=", particle);
    Int("target_folder=", tfolder);
    Int("result_object=", result);
    Int("result_use=", result_use);
    Int("bonus_points=", bonus);
    Int("target_dist_tolerance=", tol);
    Int("price=", price);
    Int("gemcost=", gems);
    Int("amuletcost=", amulets);
    Int("group=", group);
    Int("condition_target=", cond);
    Dialog("dialog_help=", id, help);
    Dialog("dialog_warning=", id, warning);
    Int("BDP_id=", bdp);
    Int("function_obj=", fn);
    Int("action_obj=", act);
    Int("number_of_uses=", uses);
    Int("layer=", layer);
    // target_folder names a scene for most kinds: a scene id or none
    if (tfolder != INV_NO_ID && (tfolder < 0 || tfolder >= HOG_SCENES)) {
        Log_Print(ParseFile + ": object " + std::to_string(id) + ": target_folder=" + std::to_string(tfolder) +
                  " names no scene; refused");
        tfolder = INV_NO_ID;
    }
    std::string safe_img = img;
    if (!Hog_SafeName(img)) {
        Log_Print(ParseFile + ": object " + std::to_string(id) + ": image name \"" + img + "\" refused");
        safe_img.clear();
    }
    InvObj* o = InvObj::Create(f.idx, id, cat, layer, safe_img, frames, speed, type, dx, dy, scale, use,
                               target, particle, tfolder, result, result_use, state, bonus, tol, group,
                               price, cond, help, warning, bdp, fn, act, uses, hx, hy);
    // The object keeps the name as it was read, while Create got the checked one. A refused name
    // thus loads no image but is written back unchanged.
    o->img_filename = img;
    // A missing or zero cost leaves what Create put into the field.
    if (gems != 0) o->GemCost = gems;
    if (amulets != 0) o->AmuletCost = amulets;
    o->trigger_obj = 0;
    Int("trigger_obj=", o->trigger_obj);
    Int("enabled_in_hognbr=", o->enabled_in_hognbr);
    Int("target2_object=", o->target2_obj);
    Int("hot_frame1=", o->hot_frame1);
    Int("hot_frame2=", o->hot_frame2);
    Int("special_event_when_clicked=", o->special_event_when_clicked);
    Int("offs_X=", o->text_offset_X);
    Int("offs_Y=", o->text_offset_Y);
    Int("mandatory=", o->mandatory);
    int tooltip = 0;
    // The mode and offsets are read only together with a tooltip_id, which matches WriteObject: it
    // writes all four or none.
    if (Int("tooltip_id=", tooltip)) {
        Dialog("tooltip_id=", id, o->Tooltip_id);
        Int("tooltip_mode=", o->Tooltip_mode);
        Int("tooltip_ox=", o->Tooltip_OffsetX);
        Int("tooltip_oy=", o->Tooltip_OffsetY);
    }
    o->Z_obj_priority = zprio;
    // An object saved while still coming in starts invisible again; others appear at full alpha at
    // once.
    const bool fades_in = (o->obj_state & (INV_ST_TEMP_IN | INV_ST_FADE_IN)) != 0;
    o->frame_alpha = 1.0f;
    o->current_frame_alpha = fades_in ? 0.0f : 1.0f;
    // Taken from the header, which is why ReadHeader has to run before the first object block.
    o->invObj_gmode = f.gmode;
    return o;
}

// ParseParam ends a value at the first semicolon, so a text value that contains one would be cut
// short on reading.
void Line(std::string& out, const char* key, int v) { out += key + std::to_string(v) + "; " + CRLF; }
void Line(std::string& out, const char* key, const std::string& v) { out += key + v + "; " + CRLF; }

// The state a copy keeps: what the player did, not what the pointer does this frame.
constexpr int STATE_NOT_KEPT = INV_ST_HOVERED | INV_ST_HELD | INV_ST_PRESSED | INV_ST_PRESS_LATCH;

void WriteObject(std::string& out, const InvObj& o)
{
    out += CRLF;
    out += CRLF;
    out += std::string(40, '-') + CRLF + OBJ_START + CRLF + CRLF;
    // id= and use= come first: the reader's first match would find them inside longer keys
    Line(out, "id=", o.id);
    Line(out, "invobj_category=", o.invobj_category);
    Line(out, "img=", o.img_filename);
    Line(out, "frames=", o.frames_nbr);
    if (o.hot_frame1 != 0) Line(out, "hot_frame1=", o.hot_frame1);
    if (o.hot_frame2 != 0) Line(out, "hot_frame2=", o.hot_frame2);
    Line(out, "anim_speed=", o.anim_speed);
    Line(out, "img_dx=", o.img_dx);
    Line(out, "img_dy=", o.img_dy);
    if (o.anim_type != 0) Line(out, "anim_type=", o.anim_type);
    Line(out, "scale=", FloatText(o.scale));
    Line(out, "use=", o.use);
    Line(out, "function_obj=", o.function_obj);
    Line(out, "action_obj=", o.action_obj);
    // every value that differs from the reader's default is written, so a copy reads back as written
    if (o.number_of_uses != 1) Line(out, "number_of_uses=", o.number_of_uses);
    if (o.special_event_when_clicked != 0) Line(out, "special_event_when_clicked=", o.special_event_when_clicked);
    if (o.mandatory != 0) Line(out, "mandatory=", o.mandatory);
    if (o.Tooltip_id != 0) {
        Line(out, "tooltip_id=", o.Tooltip_id);
        Line(out, "tooltip_mode=", o.Tooltip_mode);
        Line(out, "tooltip_ox=", o.Tooltip_OffsetX);
        Line(out, "tooltip_oy=", o.Tooltip_OffsetY);
    }
    if (o.img_handle_x != 0) Line(out, "img_handle_x=", o.img_handle_x);
    if (o.img_handle_y != 0) Line(out, "img_handle_y=", o.img_handle_y);
    Line(out, "layer=", o.layer);
    if (o.condition_target != -1) Line(out, "condition_target=", o.condition_target);
    if (o.dialog_help != 0) Line(out, "dialog_help=", o.dialog_help);
    if (o.dialog_warning != -1) Line(out, "dialog_warning=", o.dialog_warning);
    Line(out, "BDP_id=", o.BDP_id);
    // Holds the state at the time of saving, not the one the object began with, so a reload
    // continues where the player was.
    Line(out, "initial_state=", o.obj_state & ~STATE_NOT_KEPT);
    Line(out, "target_object=", o.target_obj);
    if (o.target2_obj != 0) Line(out, "target2_object=", o.target2_obj);
    if (o.Z_obj_priority != 0) Line(out, "Z_obj_priority=", o.Z_obj_priority);
    if (o.target_particle != 0) Line(out, "target_particle=", o.target_particle);
    if (o.trigger_obj != 0) Line(out, "trigger_obj=", o.trigger_obj);
    Line(out, "target_folder=", o.target_folder);
    if (o.enabled_in_hognbr != 0) Line(out, "enabled_in_hognbr=", o.enabled_in_hognbr);
    Line(out, "result_object=", o.result_obj);
    if (o.result_use != 0) Line(out, "result_use=", o.result_use);
    if (o.bonus_points != 0) Line(out, "bonus_points=", o.bonus_points);
    if (o.target_dist_tolerance != 0) Line(out, "target_dist_tolerance=", o.target_dist_tolerance);
    if (o.price != 0) Line(out, "price=", o.price);
    if (o.GemCost != 0) Line(out, "gemcost=", o.GemCost);
    if (o.AmuletCost != 0) Line(out, "amuletcost=", o.AmuletCost);
    if (o.text_offset_X != 0) Line(out, "offs_X=", o.text_offset_X);
    if (o.text_offset_Y != 0) Line(out, "offs_Y=", o.text_offset_Y);
    if (o.group != -1) Line(out, "group=", o.group);
    out += std::string(" ") + CRLF;
    out += std::string(CRLF) + OBJ_END + CRLF + CRLF;
}
} // namespace

// The range check that has to come before InvFolders is indexed with an id from a file or a
// caller; the text in where only names the source in the message.
bool Inv_ValidFolderId(int id, const std::string& where)
{
    if (id >= 0 && id < INV_FOLDERS_MAX) return true;
    Log_Print(where + ": folder " + std::to_string(id) + " is outside 0.." +
              std::to_string(INV_FOLDERS_MAX - 1) + "; refused");
    return false;
}

// Does not touch the table. Whoever deletes a folder has to clear or refill its InvFolders entry,
// as Create and InvFolder_Reset do.
InvFolder::~InvFolder()
{
    FreeObjects();
    if (background_frame) PlatDraw_FreeImage(background_frame);
    if (foreground_frame) PlatDraw_FreeImage(foreground_frame);
}

// Lets go of Inv_HeldObj before its object is deleted, so no drag is left pointing at freed
// memory. Any other object pointer into this folder is dead after the call.
void InvFolder::FreeObjects()
{
    for (int i = 0; i < objs_count; ++i) {
        if (objs[i] == Inv_HeldObj) Inv_HeldObj = nullptr;
        delete objs[i];
        objs[i] = nullptr;
    }
    objs_count = 0;
}

std::string InvFolder::GetOriginalFileName(int id)
{
    return "./images/inventory/folder" + std::to_string(id) + "_orig.txt";
}

std::string InvFolder::GetTempFileName(int id)
{
    return Data_Folder + "/player" + std::to_string(PLAYER_CRT) + "/temp_folder" + std::to_string(id) + ".txt";
}

// gmode is a set of bits: 5 is active when Game_Mode is 4 or 1, and not when it is 2.
int InvFolder::IsActive() const { return (gmode & Game_Mode) != 0 ? 1 : 0; }

// Each source is tried only while the path is still empty: running copy, embedded definition,
// definition on disk. The objects already in the folder are freed only by the parse, so they
// survive each return of 0 here.
int InvFolder::LoadFile(int skip_copy)
{
    std::string path;
    if (!skip_copy && PlatFile_Exists(GetTempFileName(id))) path = GetTempFileName(id);
    const std::string disk = GetOriginalFileName(id);
    if (path.empty() && PlatFile_Exists(Incbin_Prefix + disk)) path = Incbin_Prefix + disk;
    if (path.empty() && PlatFile_Exists(disk)) path = disk;
    if (path.empty()) {
        Log_Print("Cant find folder " + disk);
        return 0;
    }
    const int64_t size = PlatFile_Size(path);
    // A file of exactly 1048576 bytes is still read. A negative size is sorted out before the cast
    // to unsigned.
    if (size < 0 || (uint64_t)size > FOLDER_MAX_BYTES) {
        Log_Print(path + ": " + std::to_string(size) + " bytes is no folder file; not read");
        return 0;
    }
    std::string text;
    if (!PlatFile_ReadAll(path, text)) {
        Log_Print(path + ": cannot be read");
        return 0;
    }
    ParseFile = path;
    InvFolder_Parse(text);
    return 1;
}

void InvFolder::LoadFileAll()
{
    for (InvFolder* f : InvFolders)
        if (f) f->LoadFile(0);
}

// Works by reading, changing and writing the whole folder, so changes not yet saved in memory are
// dropped. It needs a loaded folder, and it must look the object up after LoadFile, which replaces
// all objects.
void InvFolder::SetObjUse(int folder_id, int obj_id, int value)
{
    InvFolder* f = FindById(folder_id);
    if (!f) return;
    f->LoadFile(0);
    if (InvObj* o = f->FindObjById(obj_id)) o->use = value;
    f->SaveFile();
}

// In "id=12; " the key "id=" is found at 0, the value starts at 3 and the semicolon is at 5, which
// gives "12". Key and semicolon must both lie inside the range, so a last value without a
// semicolon counts as missing. Spaces are not trimmed.
std::string InvFolder::ParseParam(const std::string& key)
{
    const size_t end = std::min(ParseEnd, ParseText.size());
    const size_t k = ParseText.find(key, ParseStart);
    if (k == std::string::npos || k + key.size() > end) return "";
    const size_t from = k + key.size();
    const size_t s = ParseText.find(';', from);
    if (s == std::string::npos || s + 1 > end) return "";
    return ParseText.substr(from, s - from);
}

int InvFolder::InvFolder_Parse(const std::string& text)
{
    FreeObjects();
    // A text that did not come through LoadFile has no file name, so messages use the folder's id.
    if (ParseFile.empty()) ParseFile = "folder " + std::to_string(id);
    ParseText = text;
    ParseStart = 0;
    ParseEnd = ParseText.size();
    ReadHeader(*this);
    size_t pos = 0;
    bool full_said = false;
    for (;;) {
        const size_t s = ParseText.find(OBJ_START, pos);
        if (s == std::string::npos) break;
        const size_t e = ParseText.find(OBJ_END, s + 9);
        // A block without its end mark stops the reading; the objects before it stay.
        if (e == std::string::npos) break;
        // 9 and 7 are the lengths of the two marks, so the range begins just behind obj_start and
        // the next search just behind obj_end.
        ParseStart = s + 9;
        ParseEnd = e;
        pos = e + 7;
        if (objs_count >= INV_OBJS_MAX) {
            if (!full_said)
                Log_Print(ParseFile + ": more than " + std::to_string(INV_OBJS_MAX) +
                          " objects; the rest are not read");
            full_said = true;
            // The remaining blocks are still walked through, but not read, and the message is
            // given once.
            continue;
        }
        InvObj* o = ReadObject(*this);
        if (!o) continue;
        objs[objs_count++] = o;
        // Done after the object was counted in, so the layout includes it. Only the new object is
        // placed at its entry edge; those before it get new targets that make room.
        InvFolder_Layout(this, 1, o->id, 0);
    }
    ParseText.clear();
    ParseFile.clear();
    return objs_count;
}

std::string InvFolder::FileText() const
{
    std::string out = CRLF;
    // A file name that is empty comes out as "background_frame=;", which the reader takes for a
    // missing key, so the folder reads back without a frame.
    auto header = [&out](const char* key, const std::string& v) { out += key + v + ";" + CRLF; };
    header("game_mode=", std::to_string(gmode));
    header("game_mode_param=", std::to_string(gmode_param));
    header("slot_x=", std::to_string(x));
    header("slot_y=", std::to_string(y));
    header("slot_dx=", std::to_string(slot_dx));
    header("slot_dy=", std::to_string(slot_dy));
    header("slot_type=", std::to_string(slot_type));
    header("folder_type=", std::to_string(folder_type));
    header("castle_id=", std::to_string(castle_id));
    header("current_layer=", std::to_string(current_layer));
    header("background_frame=", background_filename);
    header("foreground_frame=", foreground_filename);
    for (int i = 0; i < objs_count; ++i)
        if (objs[i]) WriteObject(out, *objs[i]);
    return out;
}

int InvFolder::SaveFile()
{
    if (Data_Folder.empty()) return 0;
    const std::string out = FileText();
    const std::string path = GetTempFileName(id);
    // Made before the write, since a player's first save may find no directory yet.
    PlatFile_MakeDir(Data_Folder + "/player" + std::to_string(PLAYER_CRT));
    if (!PlatFile_WriteAll(path, out)) {
        Log_Print("folder " + std::to_string(id) + ": the running copy " + path +
                  " could not be written; the previous copy is kept");
        return 0;
    }
    return 1;
}

void InvFolder::SaveFileAll()
{
    for (InvFolder* f : InvFolders)
        if (f) f->SaveFile();
}

// The position, size and mode are starting values that the file's header may replace. When no file
// can be read, the result is still a folder, just an empty one; nullptr means the id was refused.
InvFolder* InvFolder::Create(int id, int gmode, int x, int y, int slot_dx, int slot_dy, int use_copy)
{
    if (!Inv_ValidFolderId(id, "InvFolder::Create")) return nullptr;
    InvFolder* f = new InvFolder;
    f->id = f->idx = id;
    f->gmode = gmode;
    f->x = x;
    f->y = y;
    f->slot_dx = slot_dx;
    f->slot_dy = slot_dy;
    // Pointers to an earlier folder with this id, and to its objects, end here. The new folder is
    // in the table before LoadFile, so a lookup during the read finds it.
    delete InvFolders[id];
    InvFolders[id] = f;
    const bool restart = Game_Reset_Reason == GAME_RESET_RESTART;
    // After a restart the running copy is passed over even when the caller asked for it, so the
    // folder begins from its definition.
    f->LoadFile(use_copy == 0 || restart ? 1 : 0);
    return f;
}

// Compares ids instead of indexing, so an id outside the table simply gives nullptr and callers
// need no range check.
InvFolder* InvFolder::FindById(int id)
{
    for (InvFolder* f : InvFolders)
        if (f && f->id == id) return f;
    return nullptr;
}

// The first match in array order wins, so of two objects with the same id, use or BDP_id the one
// earlier in the file is returned.
template <class Pred>
InvObj* InvFolder_FindObj(InvFolder& f, Pred pred)
{
    for (int i = 0; i < f.objs_count; ++i)
        if (f.objs[i] && pred(*f.objs[i])) return f.objs[i];
    return nullptr;
}

InvObj* InvFolder::FindObjById(int obj_id)
{
    return InvFolder_FindObj(*this, [obj_id](const InvObj& o) { return o.id == obj_id; });
}

InvObj* InvFolder::FindObjBy_BDP_Id(int kind)
{
    return InvFolder_FindObj(*this, [kind](const InvObj& o) { return o.BDP_id == kind; });
}

InvObj* InvFolder::FindObjByUse(int u)
{
    return InvFolder_FindObj(*this, [u](const InvObj& o) { return o.use == u; });
}
