// tools/scenemaker/build.cpp — a scene made from its description: the pictures drawn, the scene
// objects and the folder objects set up as the game's readers would hold them, then written with
// the game's own writers and checked against the readers' rules.
#include "tools/scenemaker/build.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "platform/plat_draw.h"
#include "scenes/hog.h"
#include "scenes/inv.h"
#include "scenes/scenes.h"
#include "tools/artgen/sheet.h"
#include "tools/scenemaker/draw.h"
#include "tools/scenemaker/objects.h"
#include "tools/scenemaker/rules.h"

namespace fs = std::filesystem;

namespace maker {

using namespace art;

namespace {

// Turns a parsed scene into pictures and two texts held in an Output, and puts them on disk in a
// separate step. BuildScene drives one Maker through stages whose order matters: castle pieces are
// drawn and placed first, then script objects are gathered for backdrop, parts, life and plain
// lines, then Script writes them through the game's global pool and frees them, and Folder writes
// the entries that buy the parts. The stages share the Output, the object list and one error
// string; a scene succeeds when that string has not grown. WriteOutput and WriteSheet work from
// the finished Output alone, apart from the part layers the sheet looks up in the scene.
constexpr int   ICON_SIZE          = 96;
// The state a part starts the scene with. It differs from PART_BUILT in two bits: INVISIBLE is set
// here and FINISHED is not.
constexpr int   PART_HIDDEN        = HOG_ST_UNHOVERABLE | HOG_ST_INVISIBLE | HOG_ST_ENABLED | HOG_ST_UNCLICKABLE;
constexpr int   PART_BUILT         = HOG_ST_UNHOVERABLE | HOG_ST_FINISHED | HOG_ST_ENABLED | HOG_ST_UNCLICKABLE;
constexpr int   DECOR              = HOG_ST_NON_MANDATORY | HOG_ST_UNCLICKABLE | HOG_ST_ENABLED | HOG_ST_UNHOVERABLE;
constexpr int   PART_FADE_MS       = 700;
constexpr int   CASTLE_GAME_MODES  = 0x16a000;  // castle, between, fade-in, story fade-out, fade to wanted
// PartObjects writes this sum into a part's trigger_end and LifeObjects uses it as the object id,
// so the two must be computed alike: life with part=5 gets id 205.
constexpr int   LIFE_SHOWN_BASE    = 200;       // life shown with part P: id 200 + P
constexpr int   LIFE_ALWAYS_BASE   = 400;       // life from the start
constexpr int   PRICE_OFFS_X = 8, PRICE_OFFS_Y = 75;   // the price under a part's icon
constexpr int   SMOKE_PUFFS        = 3;
constexpr int   WHEEL_EIGHTH_DEG   = 45;        // a wheel of eight spokes looks the same after it

// Pads with zeros to at least three digits, so 7 gives "007" and 1234 stays "1234".
std::string Three(int n)
{
    // Room for seven characters and the end mark; snprintf cuts anything longer instead of writing
    // past the buffer.
    char b[8];
    std::snprintf(b, sizeof b, "%03d", n);
    return b;
}

// A picture of the art kit's styles ("glow:ffc860:1.4") at a cell size and frame count.
Canvas KitPicture(const std::string& style, int w, int h, int frames, const std::string& seed_name, std::string& errors)
{
    Entry e;
    e.path = seed_name;
    e.w = w;
    e.h = h;
    e.frames = frames;
    // The style name ends at the first colon and the rest is cut into arguments: "glow:ffc860:1.4"
    // gives the style "glow" with "ffc860" and "1.4", while "flame" has none. An empty argument
    // between two colons is kept, one after a trailing colon is dropped.
    const size_t c = style.find(':');
    e.style = style.substr(0, c);
    std::string rest = c == std::string::npos ? "" : style.substr(c + 1);
    while (!rest.empty()) {
        const size_t k = rest.find(':');
        e.args.push_back(rest.substr(0, k));
        rest = k == std::string::npos ? "" : rest.substr(k + 1);
    }
    StyleFn fn = FindStyle(e.style);
    if (!fn) {
        // The caller still gets a canvas, an empty one, and goes on; the message added here is
        // what makes BuildScene return false.
        errors += "no picture style \"" + e.style + "\"\n";
        return Canvas();
    }
    Canvas strip(w * frames, h);
    for (int f = 0; f < frames; ++f) {
        // Each frame gets a canvas of its own, so a style draws in cell coordinates without
        // knowing about the strip. Four frames of width 48 make a strip 192 wide, with frame 2
        // starting at x 96.
        Canvas cell(w, h);
        fn(cell, e, f);
        strip.Draw(cell, f * w, 0);
    }
    return strip;
}

// A small banner on a pole, its handle at the top of the pole (the swing turns about it).
Canvas Banner(const Palette& pal, uint32_t seed)
{
    Canvas c(44, 34);
    c.FillCol([&](V2 q) { return SdSegment(q, {3, 2}, {3, 33}, 1.5f); }, Hex(0x2a2a40));
    Poly flag;
    // The upper edge runs from the pole outwards and the lower edge comes back, which closes the
    // outline without crossing itself. Both edges add the same wave at the same i, so the cloth's
    // height is 16 - 0.9 * i: 16 at the pole, 8.8 at the free end. The seed only shifts the wave,
    // by one of five phases.
    for (int i = 0; i <= 8; ++i) flag.push_back({4.f + i * 4.6f, 3 + std::sin(i * 0.8f + seed % 5) * 1.6f});
    for (int i = 8; i >= 0; --i) flag.push_back({4.f + i * 4.6f, 19 - i * 0.9f + std::sin(i * 0.8f + seed % 5) * 1.6f});
    c.Fill([&](V2 q) { return SdPolygon(q, flag); }, [&](V2 q, float) { return MixC(Lighten(pal.flag, 0.15f), Darken(pal.flag, 0.35f), q.x / 44); });
    c.Glow({3, 2}, 3, pal::gold_lt, 1, 2);
    return c;
}

// A pair of wings drawn as one curved stroke, mirrored about x 14 because only the distance from
// the middle enters the formula.
Canvas Bird()
{
    Canvas c(28, 14);
    c.FillCol([](V2 q) {
        // wing runs from 0 at the body to 1 at the tip. The stroke's centre is at y 7 at the body,
        // rises to 4 halfway out and drops to 9 at the tip, while its half thickness shrinks from
        // 1.4 to 0.56.
        const float wing = std::fabs(q.x - 14) / 14;
        const float y = 7 - std::sin(wing * PI) * 4 + wing * 2;
        return Cut(std::fabs(q.y - y) - 1.4f * (1 - wing * 0.6f), -1);
    }, Hex(0x1c2438));
    return c;
}

// The working state of one BuildScene call. It refers to the caller's scene, Output and error
// string, so it must not outlive them, and it owns the objects in objs until Script deletes them.
// BuildScene fills it by position, so the order of the first members counts.
struct Maker {
    const Scene& s;
    Output&      out;
    std::string& errors;
    Palette      pal;
    // In the order added, which is also the order they enter the pool and so reach the script
    // writer.
    std::vector<HOGObj*> objs;
    std::map<std::string, std::string> shared;   // picture key -> its script name

    // Gives the name as scripts hold it; the places that store a picture put "images/hog/" in
    // front to get the path below the game folder.
    std::string Img(const std::string& name) const { return s.images + "/" + name; }

    // Only records the message. The stages carry on after it, so one run can report several
    // faults.
    void Fail(int line, const std::string& msg) { errors += s.source + ":" + std::to_string(line) + ": " + msg + "\n"; }

    // A shared picture of the scene (written once): returns its script name.
    std::string Shared(const std::string& key, const std::function<Canvas()>& draw)
    {
        // A known key returns at once and draw is not called, so one key must stand for one
        // drawing within a scene: five lanterns share one lantern.png. A drawing error is likewise
        // reported once, not per object.
        auto it = shared.find(key);
        if (it != shared.end()) return it->second;
        const std::string name = Img(key + ".png");
        out.pictures.push_back({"images/hog/" + name, draw(), false});
        shared[key] = name;
        return name;
    }

    // Hands the object over to objs, to be deleted in Script; the pointer returned is for setting
    // fields before then.
    HOGObj* Add(HOGObj* o)
    {
        objs.push_back(o);
        return o;
    }

    // Fills out.parts, out.part_boxes and out.built. The later stages and the contact sheet index
    // the first two by position in s.parts, so one entry is pushed for each piece, drawn or not.
    void PlacePieces()
    {
        out.built = out.backdrop;
        std::vector<size_t> order(s.parts.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        for (const CastlePiece& p : s.parts) {
            // The margin on all four sides leaves room for drawing that reaches past the piece's
            // stated size; what stays empty is cropped off below.
            Canvas c((int)p.w + 2 * PART_MARGIN, (int)p.h + 2 * PART_MARGIN);
            if (!DrawCastlePiece(c, p, pal)) {
                Fail(p.line, "part " + std::to_string(p.id) + " (" + p.name + "): no part kind \"" + p.kind + "\"");
                // An empty canvas and box hold the place of a piece that could not be drawn,
                // keeping the indexes of later pieces right. The drawing loops skip it by its zero
                // width.
                out.parts.emplace_back();
                out.part_boxes.push_back({});
                continue;
            }
            const Box b = AlphaBounds(c);
            // x and y name the middle of the foot, so the canvas corner lies half a width to the
            // left and a full height up, less the margin. A piece at x=840 y=820 w=420 h=190 has
            // its corner at 630, 630 before the margin is taken off. Adding the crop bounds then
            // gives the box on the design screen.
            const int ox = (int)std::lround(p.x - p.w * 0.5f) - PART_MARGIN, oy = (int)std::lround(p.y - p.h) - PART_MARGIN;
            out.parts.push_back(Crop(c, b));
            out.part_boxes.push_back({ox + b.x0, oy + b.y0, ox + b.x1, oy + b.y1});
        }
        // the castle complete, back parts first
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return s.parts[a].z > s.parts[b].z; });
        // A larger z is farther back and is painted first. The stable sort leaves pieces of equal
        // z in the order described, so the later one covers the earlier.
        for (size_t i : order)
            if (out.parts[i].w > 0) out.built.Draw(out.parts[i], out.part_boxes[i].x0, out.part_boxes[i].y0);
    }

    // Needs the crops and boxes from PlacePieces. BuildScene leaves this stage out for a scene
    // with built set, where the parts are already painted into the backdrop.
    void PartObjects()
    {
        for (size_t i = 0; i < s.parts.size(); ++i) {
            const CastlePiece& p = s.parts[i];
            const Box& b = out.part_boxes[i];
            const std::string name = Img(p.file + ".png");
            out.pictures.push_back({"images/hog/" + name, out.parts[i], false});
            // The icon's path must match the img_filename that Folder writes, which is the same
            // path without the leading "images/".
            out.pictures.push_back({"images/inventory/" + s.images + "/" + p.file + ".png", Icon(out.parts[i], ICON_SIZE), false});
            // the mid handle sits on the picture's centre
            HOGObj* o = Add(NewObject(p.id, p.name, name, (b.x0 + b.x1) / 2.f, (b.y0 + b.y1) / 2.f, p.z));
            // Rounds the centre down to whole pixels: a box from 10 to 21 has its middle at 15.5
            // and is placed at 15.
            o->x = std::floor((b.x0 + b.x1) / 2.f);
            o->y = std::floor((b.y0 + b.y1) / 2.f);
            o->states = PART_HIDDEN;
            o->new_state_when_start = PART_BUILT;
            o->fading_type = 7;
            o->img_fade_frame_delay = PART_FADE_MS;
            o->pixmap_enabled = 1;
            o->auto_reset = -999;
            // Folder gives the entry that buys this part the same number as group and result_obj,
            // so the ids on both sides have to stay equal.
            o->group_id = p.id;
            if (p.turn > 0) {   // a wheel turning an eighth about its middle, again and again
                o->rotation_type = 2;
                // turn is the time for 45 degrees, so a full round takes eight times as long:
                // turn=1500 makes one in 12 seconds.
                o->rotation_duration = p.turn;
                o->angle2 = WHEEL_EIGHTH_DEG;
            }
            // Several life lines may name this part, yet one value is enough, because LifeObjects
            // gives them the same id.
            for (const Life& l : s.life)
                if (l.part == p.id) {
                    o->trigger_end = LIFE_SHOWN_BASE + p.id;
                }
        }
    }

    void LifeObjects()
    {
        int n = 0;
        for (const Life& l : s.life) {
            // Life tied to a part takes an id from the part, so smoke and a window of part 5 are
            // both 205. Life without a part is numbered 400, 401 and so on, and n moves on only
            // for those lines.
            const int id = l.part > 0 ? LIFE_SHOWN_BASE + l.part : LIFE_ALWAYS_BASE + n++;
            HOGObj* o = nullptr;
            if (l.kind == "snow") {
                const std::string img = Shared("flake", [&] { return KitPicture("flake:3", 64, 64, 1, Img("flake"), errors); });
                o = Add(NewObject(id, "falling snow", img, l.x, l.y, 8));
                // Snow starts with the invisible bit whether or not it names a part, unlike
                // windows, flags, lanterns and smoke, which get it only with a part.
                o->states = DECOR | HOG_ST_INVISIBLE;
                o->scale = 0.3f * l.size;
                o->fx_type = 5; o->fx_part_nbr = 1; o->random_delay_stop = 3; o->delay_before_fade = 400;
                o->img_fade_frame_delay = 300; o->motion_duration = 40; o->random_speed = 2;
                o->rnd_dx = 1700; o->rnd_dy = 40; o->part_fade_cycle_speed = 3000; o->part_scale_speed = 0.1f;
                o->part_scale_max = 0.6f; o->part_fadein_speed = 1; o->angle2 = 40; o->part_direction = 90;
            } else if (l.kind == "window") {
                const std::string img = Shared("window_glow", [&] { return KitPicture("glow:ffc860:1.4", 96, 96, 1, Img("window_glow"), errors); });
                o = Add(NewObject(id, "lit window", img, l.x, l.y, 9));
                o->states = DECOR | (l.part > 0 ? HOG_ST_INVISIBLE : 0);
                o->img_blend_mode = 1;
                o->alpha = 0.55f;
                o->scale = 0.6f * l.size;
                // The second scale is a quarter above the first: at size 1 the glow goes between
                // 0.6 and 0.75.
                o->scale_type = 4; o->scale_duration = 1800; o->scale2 = o->scale * 1.25f; o->random_speed = 1.4f;
            } else if (l.kind == "flag") {
                const std::string img = Shared("banner", [&] { return Banner(pal, (uint32_t)s.id); });
                o = Add(NewObject(id, "banner", img, l.x, l.y, 9));
                o->states = DECOR | (l.part > 0 ? HOG_ST_INVISIBLE : 0);
                // The anchor is the lower end of the pole as Banner draws it, at x 3 and y 33;
                // change both together.
                o->img_handle_mode = 2; o->anchor_X = 3; o->anchor_Y = 33;
                o->scale = l.size;
                o->rotation_type = 4; o->rotation_duration = 900; o->angle2 = 7; o->random_speed = 1.3f;
            } else if (l.kind == "birds") {
                const std::string img = Shared("bird", [&] { return Bird(); });
                o = Add(NewObject(id, "bird", img, l.x, l.y, 70));
                o->states = DECOR;
                o->scale = l.size;
                o->motion_type = 128; o->motion_duration = 14; o->x2 = 9; o->y2 = -1;
                o->rotation_type = 4; o->rotation_duration = 500; o->angle2 = 6;
            } else if (l.kind == "lantern") {
                const std::string img = Shared("lantern", [&] { return KitPicture("flame", 48, 48, 1, Img("lantern"), errors); });
                o = Add(NewObject(id, "lantern", img, l.x, l.y, 9));
                o->states = DECOR | (l.part > 0 ? HOG_ST_INVISIBLE : 0);
                o->scale = 0.7f * l.size;
                o->rotation_type = 4; o->rotation_duration = 700; o->angle2 = 10; o->random_speed = 1.2f;
            } else if (l.kind == "smoke") {
                // three puffs rising from the chimney in turn, growing as they go
                const std::string img = Shared("smoke", [&] { return KitPicture("glow:d8e0ee:1.0", 64, 64, 1, Img("smoke"), errors); });
                for (int k = 0; k < SMOKE_PUFFS; ++k) {
                    o = Add(NewObject(id, "chimney smoke", img, l.x, l.y, 9));
                    o->states = DECOR | (l.part > 0 ? HOG_ST_INVISIBLE : 0);
                    o->alpha = 0.45f;
                    o->scale = 0.35f * l.size;
                    // The puffs share id, picture and path and are kept apart by time alone: they
                    // start after 1200, 2400 and 3600 ms and rise for 3600, 4100 and 4600 ms.
                    o->motion_type = 8; o->motion_duration = 3600 + 500 * k; o->random_delay_start = 1200 * (k + 1);
                    // The end point scales with size and lies up and to the right: a puff from
                    // 700, 420 at size 1 ends at 750, 250.
                    o->x2 = l.x + 50 * l.size; o->y2 = l.y - 170 * l.size;
                    // Growth lasts as long as the rise, so a puff reaches its full scale where its
                    // path ends.
                    o->scale_type = 3; o->scale_duration = o->motion_duration; o->scale2 = 1.3f * l.size;
                }
            } else {
                Fail(l.line, "no life kind \"" + l.kind + "\"");
                continue;
            }
        }
    }

    // Builds an object from a free-form line: a few keys are used here, and the rest are passed to
    // SetKey as script keys.
    void PlainObjects()
    {
        for (const Plain& pl : s.plain) {
            const Line& l = pl.line;
            std::string img = l.Get("img");
            const std::string art = l.Get("art");
            if (!art.empty()) {
                // With art= the picture is drawn now and img is the file name it gets in the
                // scene's folder. Without art= the img value goes into the script as written and
                // no picture is made.
                if (img.empty()) { Fail(l.number, "an object drawn with art= needs img="); continue; }
                const int w = l.GetI("w", 64), h = l.GetI("h", 64), frames = l.GetI("frames", 1);
                out.pictures.push_back({"images/hog/" + Img(img), KitPicture(art, w, h, frames, Img(img), errors), false});
                img = Img(img);
            }
            std::string name = l.Get("name", img);
            for (char& c : name)
                if (c == '_') c = ' ';
            HOGObj* o = Add(NewObject(l.GetI("id"), name, img, l.GetF("x"), l.GetF("y"), l.GetI("z", 33)));
            for (const auto& [k, v] : l.fields) {
                // These keys have been used above and must not reach SetKey as script keys. frames
                // is held back only for drawn objects; on others it is passed on like any unlisted
                // key.
                if (k == "id" || k == "name" || k == "img" || k == "art" || k == "w" || k == "h" || k == "x" || k == "y" ||
                    k == "z" || (k == "frames" && !art.empty()))
                    continue;
                if (!SetKey(*o, k, v)) Fail(l.number, "object " + l.Get("id") + ": no script key \"" + k + "\"");
            }
            // Describes the strip KitPicture made: frames=4 w=48 h=48 gives 4 cells of 48 by 48.
            // It comes after the key loop, so these values win over what a key put in the same
            // fields. The defaults must match those used for drawing.
            if (!art.empty() && l.GetI("frames", 1) > 1) {
                o->img_no = l.GetI("frames", 1);
                o->img_dx = l.GetI("w", 64);
                o->img_dy = l.GetI("h", 64);
            }
        }
    }

    // Has to run after the last Add, since it empties the object list. The writer takes its input
    // from globals, so the header values and the pool are set up first and the pool is cleared
    // afterwards.
    void Script()
    {
        // the header as the reader will find it
        Hog_Without_Slots = Hog_Jigsaw_On = Hog_Hint_On = 0;
        // Globals keep their values between scenes, so each one is set here even when the
        // description says nothing about it; the header lines then override the defaults.
        Hog_Castle_On = s.castle > 0;
        Hog_Castle_Id = s.castle;
        Hog_Dialog_On_Completion = -1;
        Hog_Main_Hint = -1;
        Hog_Main_Hint_Nbr = 0;
        Hog_Load_Inventory = -1;
        Match_HOG_Money_Bonus = 0;
        for (const Line& h : s.headers)
            for (const auto& [k, v] : h.fields) {
                // A bare word such as hint_on has an empty value and gives 0 here, which does no
                // harm because the switches go by the key being present and ignore n.
                const int n = std::atoi(v.c_str());
                if (k == "hint_on") Hog_Hint_On = 1;
                else if (k == "hog_without_slots") Hog_Without_Slots = 1;
                else if (k == "jigsaw_on") Hog_Jigsaw_On = 1;
                else if (k == "main_hint") Hog_Main_Hint = n;
                else if (k == "main_hint_nbr") Hog_Main_Hint_Nbr = n;
                else if (k == "dialog_on_completion") Hog_Dialog_On_Completion = n;
                else if (k == "load_inventory") Hog_Load_Inventory = n;
                else if (k == "money_bonus") Match_HOG_Money_Bonus = n;
                else Fail(h.number, "no header key \"" + k + "\"");
            }
        // Settled before they enter the pool, so the writer sees the objects in their final form.
        for (HOGObj* o : objs) Settle(*o);
        HOG_Pool_Count = 0;
        for (HOGObj* o : objs) HOG_Pool[HOG_Pool_Count++] = o;
        out.script = Hog_ScriptText(0);
        HOG_Pool_Count = 0;
        // The text is complete, so the objects can go. Nothing may touch objs after this, and the
        // pool still holds the old pointers until the loop below clears them.
        for (HOGObj*& o : objs) {
            delete o;
            o = nullptr;
        }
        for (HOGObj*& o : HOG_Pool) o = nullptr;
        out.script_path = "images/hog/hog_" + Three(s.id) + ".txt";
        for (const std::string& p : ScriptProblems(out.script, s.id))
            errors += s.source + ": scene " + std::to_string(s.id) + ": " + p + "\n";
    }

    void Folder()
    {
        // Leaves folder_path empty, which is how WriteOutput knows there is no folder text to
        // write.
        if (s.folder <= 0) return;
        InvFolder f;
        f.id = f.idx = s.folder;
        f.gmode = CASTLE_GAME_MODES;
        f.x = 560; f.y = 200; f.slot_dx = 560; f.slot_dy = 110;
        f.slot_type = INV_SLOT_BOTTOM | INV_SLOT_AUTO;
        f.folder_type = INV_FOLDER_CASTLE;
        f.castle_id = s.castle;
        f.current_layer = 1;
        f.background_filename = "inventory/castle_slot.png";
        for (const CastlePiece& p : s.parts) {
            InvObj* o = new InvObj;
            o->id = p.id;
            o->invobj_category = INV_CAT_CASTLE;
            o->img_filename = "inventory/" + s.images + "/" + p.file + ".png";
            o->frames_nbr = 1;
            o->use = INV_USE_CASTLE;
            o->layer = p.layer;
            // The purchase points back at the scene: the target is the scene's id and the result
            // is the part's object id within it.
            o->target_folder = s.id;
            o->result_obj = p.id;
            o->group = p.id;
            o->GemCost = p.gems;
            o->AmuletCost = p.amulets;
            o->Tooltip_id = p.tooltip;
            // A scene without gems_short is parsed as 0, which is written as -1 here.
            o->dialog_warning = s.gems_short > 0 ? s.gems_short : -1;
            o->dialog_help = s.amulets_short;
            o->special_event_when_clicked = p.event;
            o->text_offset_X = PRICE_OFFS_X;
            o->text_offset_Y = PRICE_OFFS_Y;
            o->number_of_uses = 1;
            f.objs[f.objs_count++] = o;
        }
        out.folder = f.FileText();
        out.folder_path = "images/inventory/folder" + std::to_string(s.folder) + "_orig.txt";
        for (const std::string& p : FolderProblems(out.folder, s.folder))
            errors += s.source + ": folder " + std::to_string(s.folder) + ": " + p + "\n";
    }
};

// Writes beside the target and renames at the end, so a failed write leaves an existing file as it
// was; the .tmp file may stay behind.
bool WriteFile(const fs::path& path, const std::string& text)
{
    std::error_code ec;
    // The error is not looked at here, because opening the file fails if the folder is missing.
    fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first in the test so the file is closed even after a short write. Its result
    // counts too, as buffered data may fail to reach the disk only then.
    if (std::fclose(f) != 0 || !ok) return false;
    fs::rename(tmp, path, ec);
    return !ec;
}

} // namespace

// Success is judged by whether the error string grew, so text already in it from another scene
// does not make this one fail.
bool BuildScene(const Scene& s, Output& out, std::string& errors)
{
    const size_t before = errors.size();
    Maker m{s, out, errors, PaletteOf(s.palette), {}, {}};
    // the backdrop: the castle site, a picture of the art kit (art=<style>), or none for a scene
    // drawn over a picture its screen shows by itself (the main menu's)
    const std::string art = s.backdrop.Get("art");
    out.backdrop = Canvas(DESIGN_W, DESIGN_H);
    if (art.empty()) DrawBackdrop(out.backdrop, s, m.pal);
    else if (art != "none") out.backdrop = KitPicture(art, DESIGN_W, DESIGN_H, 1, m.Img("backdrop.jpg"), errors);
    // Must come before the backdrop picture is stored, because a scene with built set stores
    // out.built, which is painted here.
    m.PlacePieces();
    if (art != "none") {
        const std::string backdrop = m.Img("backdrop.jpg");
        out.pictures.push_back({"images/hog/" + backdrop, s.built ? out.built : out.backdrop, true});
        // Takes the last z level, and larger z lies farther back, so the other objects appear in
        // front of it.
        HOGObj* bg = m.Add(NewObject(HOG_BACKGROUND_ID, s.title.empty() ? "backdrop" : s.title, backdrop, 0, 0, ZLIST_LEVELS - 1));
        bg->img_handle_mode = 1;
        bg->pixmap_enabled = 1;
    }
    if (!s.built) m.PartObjects();
    m.LifeObjects();
    m.PlainObjects();
    // Only the path is set; WriteOutput makes the picture from out.built. Number 0 is valid, and
    // -1 stands for no wallpaper.
    if (s.wallpaper >= 0) out.wallpaper_path = "images/wallpapers/wallpaper_" + std::to_string(s.wallpaper) + ".jpg";
    m.Script();
    m.Folder();
    return errors.size() == before;
}

// Pictures go below game_dir, while the wallpaper and both texts go below pack_dir. A failure is
// noted and the rest is still written, so the messages cover the whole run and a false result may
// leave a partial set on disk.
bool WriteOutput(const Output& out, const std::string& pack_dir, const std::string& game_dir, std::string& errors)
{
    bool ok = true;
    for (const Picture& p : out.pictures) {
        const fs::path path = fs::path(game_dir) / p.path;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        const PlatPixmap pm = ToPixmap(p.img, p.jpeg ? "opaque" : "alpha");
        if (!(p.jpeg ? WriteJpeg(pm, path.string(), 90) : PlatDraw_SavePNG(pm, path.string()))) {
            errors += "scenemaker: cannot write " + path.string() + "\n";
            ok = false;
        }
    }
    if (!out.wallpaper_path.empty()) {
        const fs::path path = fs::path(pack_dir) / out.wallpaper_path;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (!WriteJpeg(ToPixmap(out.built, "opaque"), path.string(), 90)) {
            errors += "scenemaker: cannot write " + path.string() + "\n";
            ok = false;
        }
    }
    if (!WriteFile(fs::path(pack_dir) / out.script_path, out.script)) {
        errors += "scenemaker: cannot write " + out.script_path + "\n";
        ok = false;
    }
    if (!out.folder_path.empty() && !WriteFile(fs::path(pack_dir) / out.folder_path, out.folder)) {
        errors += "scenemaker: cannot write " + out.folder_path + "\n";
        ok = false;
    }
    return ok;
}

// Expects an Output that BuildScene filled from this same scene, since parts and boxes are matched
// by index. With a 1680x1050 design screen each view is 560x350 and the sheet 1688x458.
bool WriteSheet(const Scene& s, const Output& out, const std::string& file)
{
    // three views side by side at a third of the size, the icons in a row under them
    const int tw = DESIGN_W / 3, th = DESIGN_H / 3;
    Canvas sheet(tw * 3 + 8, th + ICON_SIZE + 12);
    sheet.Clear(pal::night);
    Canvas half = out.backdrop;
    // The middle view shows the castle with just its first layer, painted over a copy of the empty
    // backdrop.
    for (size_t i = 0; i < s.parts.size(); ++i)
        if (s.parts[i].layer <= 1 && out.parts[i].w > 0) half.Draw(out.parts[i], out.part_boxes[i].x0, out.part_boxes[i].y0);
    const Canvas* views[] = {&out.backdrop, &half, &out.built};
    // The positions are view centres with a gap of 4 pixels between views: 280, 844 and 1408 for
    // views 560 wide.
    for (int k = 0; k < 3; ++k) sheet.DrawTransformed(*views[k], {tw * k + tw * 0.5f + k * 4, th * 0.5f}, 1.f / 3, 0);
    // Icons are 100 pixels apart, starting at x 4. A part that was not drawn leaves its place
    // empty, so position still tells which part is which.
    for (size_t i = 0; i < out.parts.size(); ++i)
        if (out.parts[i].w > 0) sheet.Draw(Icon(out.parts[i], ICON_SIZE), 4 + (int)i * (ICON_SIZE + 4), th + 8);
    return PlatDraw_SavePNG(ToPixmap(sheet, "opaque"), file);
}

}  // namespace maker
