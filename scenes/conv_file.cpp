// scenes/conv_file.cpp — the conversation file and its three tables: characters, dialogs by id and
// the lines of every dialog. The file is read by plain keyword search: whatever is not part of an
// entry (remarks, rulers, free text) is skipped. A file is outside input: ids, counts and file
// names are checked before anything is stored, each refusal logged with the file and line.
#include "scenes/scenes.h"

#include <algorithm>
#include <cctype>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "scenes/scenes_local.h"

// Characters and lines are stored in file order and a line refers to its speaker by index, while a
// dialog sits at the index equal to its id. Entries past the counts may still hold data of an
// earlier reading.
ConvChar ConvChars[CONV_CHARS_MAX];
ConvDlg  ConvDlgs[CONV_DLGS_MAX];
ConvLine ConvLines[CONV_LINES_MAX];
int      ConvChars_Count = 0;
// One more than the highest id stored, not the number of dialogs: ids 3 and 40 give 41. To tell
// whether a slot is filled, compare its id with its index, as ConvDlg::Start does.
int      ConvDlgs_Count  = 0;
int      ConvLines_Count = 0;

// Conv_LoadAll puts the resource folder in front; Conv_Where uses it to name the file in log
// lines.
std::string Conv_FilePath = CONV_FILE_NAME;

namespace {

constexpr const char* KW_CHARACTER = "CHARACTER";
constexpr const char* KW_DIALOG    = "DIALOG";
constexpr const char* KW_ENDDLG    = "ENDDLG";
constexpr const char* KW_LINE      = "LINE";
constexpr size_t      NONE         = std::string::npos;
constexpr int         CHAR_FIELDS  = 6;

// The table is full: logged once per reading so a huge file gives one line, not thousands.
bool Conv_LinesFullLogged = false;

// Line breaks count as space too, so a field may start on the line after its keyword. A field of
// spaces alone becomes empty.
std::string Trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool SameNoCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The field from pos up to the next ",", trimmed; *pos moves past the ",". False (nothing moved)
// when no "," follows.
bool NextField(const std::string& text, size_t* pos, std::string* field)
{
    // Only a comma ends a field, so a field can run over several lines but can't contain a comma.
    const size_t comma = text.find(',', *pos);
    if (comma == NONE) return false;
    *field = Trim(text.substr(*pos, comma - *pos));
    *pos = comma + 1;
    return true;
}

// The index of the word is the stored value, so the list must stay in the order of the CONV_POS_
// constants. An unknown word gives left, the same choice Conv_Layout makes for an unknown value.
int PositionFromWord(const std::string& word)
{
    static const char* const WORDS[CONV_POS_COUNT] = {
        "right", "left", "top_left", "bottom_left", "top_right", "bottom_right", "bottom_center",
        "top_center", "bottom_txtright_side", "bottom_txtleft_side", "top_txtright_side",
        "top_txtleft_side",
    };
    for (int i = 0; i < CONV_POS_COUNT; ++i)
        if (word == WORDS[i]) return i;
    return CONV_POS_LEFT;
}

// An unknown or empty word gives the large frame.
int FrameFromWord(const std::string& word)
{
    if (word == "smallframe")    return CONV_FRAME_SMALL;
    if (word == "noframe_small") return CONV_FRAME_NONE_SMALL;
    if (word == "noframe_large") return CONV_FRAME_NONE_LARGE;
    return CONV_FRAME_LARGE;
}

// Takes the pointer by reference so that the owner's copy is cleared and the image can't be freed
// a second time.
void FreeImage(PlatImage*& img)
{
    if (img) PlatDraw_FreeImage(img);
    img = nullptr;
}

} // namespace

// An empty name passes because it means "no image". A subfolder such as "a/b.png" passes as well,
// while "../b.png", "/b.png" and "c:b.png" are refused. So is "a..b.png", since two dots are
// refused anywhere.
bool Conv_SafeName(const std::string& name)
{
    if (name.empty()) return true;
    if (name[0] == '/' || name[0] == '\\') return false;
    if (name.find("..") != NONE) return false;
    if (name.find(':') != NONE) return false;
    return true;
}

std::string Conv_Where(const std::string& text, size_t pos)
{
    pos = std::min(pos, text.size());
    const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n');
    return Conv_FilePath + ":" + std::to_string(line) + ": ";
}

// ---- characters --------------------------------------------------------------------------------

void ConvChar::Create(const std::string& img, const std::string& bg, const std::string& name,
                      const std::string& pos, const std::string& frame, const std::string& dark)
{
    if (ConvChars_Count >= CONV_CHARS_MAX) return;     // the reader refuses the 65th first
    ConvChar& c = ConvChars[ConvChars_Count];
    // The slot may hold images of an earlier reading; they must be freed before the pointer is
    // loaded anew.
    FreeImage(c.img);
    FreeImage(c.background_img);
    c.id = ConvChars_Count;
    c.name = name;
    c.img_filename = img.empty() ? std::string() : CONV_IMAGE_DIR + img;
    c.background_img_filename = bg.empty() ? std::string() : CONV_IMAGE_DIR + bg;
    c.alignment = PositionFromWord(pos);
    c.frame = FrameFromWord(frame);
    c.no_dark_line = dark == "no_dark" ? 1 : 0;
    // The portrait is loaded right away. The background image waits until ConvDlg::Start opens a
    // dialog whose first line this character speaks.
    if (!c.img_filename.empty()) c.img = Img_Load(c.img_filename, -1, 0, 0);
    ++ConvChars_Count;
}

void ConvChar::ReadAllFromFile(const std::string& text)
{
    ConvChars_Count = 0;
    size_t at = 0;
    for (;;) {
        const size_t kw = text.find(KW_CHARACTER, at);
        if (kw == NONE) break;
        size_t pos = kw + std::char_traits<char>::length(KW_CHARACTER);
        std::string f[CHAR_FIELDS];
        bool complete = true;
        for (int i = 0; i < CHAR_FIELDS - 1 && complete; ++i)
            complete = NextField(text, &pos, &f[i]);
        // The file ended before the fifth field did, so this character is not stored.
        if (!complete) break;
        // the sixth field may lack its ",": then the dark band stays on and this is the last one
        const bool last = !NextField(text, &pos, &f[5]);
        if (last) f[5] = "0";

        if (ConvChars_Count >= CONV_CHARS_MAX) {
            Log_Print(Conv_Where(text, kw) + "more than " + std::to_string(CONV_CHARS_MAX) +
                      " characters; this one and those after it are ignored");
            break;
        }
        std::string portrait = f[1], background = f[2];
        if (!Conv_SafeName(portrait)) {
            Log_Print(Conv_Where(text, kw) + "portrait \"" + portrait +
                      "\" is not a file of the portrait folder; the character has none");
            portrait.clear();
        }
        if (!Conv_SafeName(background)) {
            Log_Print(Conv_Where(text, kw) + "background \"" + background +
                      "\" is not a file of the portrait folder; the character has none");
            background.clear();
        }
        // The file's order is name, portrait, background, position, frame, dark, but Create takes
        // the images first. "CHARACTER Guard, guard.png, , top_left, smallframe, no_dark," gives a
        // portrait, no background, the top left position, the small frame and no dark band.
        // Position and dark word may be in any case; the frame word is compared as written.
        Create(portrait, background, f[0], Lower(f[3]), f[4], Lower(f[5]));
        if (last) break;
        at = pos;
    }
    // slots a longer file filled before keep no images nobody can reach
    for (int i = ConvChars_Count; i < CONV_CHARS_MAX; ++i) {
        FreeImage(ConvChars[i].img);
        FreeImage(ConvChars[i].background_img);
    }
}

// Of two characters with the same name the earlier one is found.
int ConvChar::IdxFromName(const std::string& name)
{
    for (int i = 0; i < ConvChars_Count; ++i)
        if (SameNoCase(ConvChars[i].name, name)) return i;
    return -1;
}

// ---- lines ---------------------------------------------------------------------------------------

void ConvLine::Create(int dlg_id, int id_in_dlg, int char_id, const std::string& text)
{
    if (ConvLines_Count >= CONV_LINES_MAX) return;     // the reader refuses the 11,201st first
    ConvLine& l = ConvLines[ConvLines_Count];
    l.id = ConvLines_Count;
    l.dlg_id = dlg_id;
    l.id_in_dlg = id_in_dlg;
    l.char_id = char_id;
    l.text = text;
    ++ConvLines_Count;
}

// Expects two pairs of braces after the keyword, as in "LINE {Guard} {Halt!}": the speaker, then
// the text, which is kept exactly as written. Whatever stands between the pairs is ignored.
void ConvLine::Parse(const std::string& text, size_t start, int dlg_id, int index)
{
    const size_t o1 = text.find('{', start);
    if (o1 == NONE) return;
    const size_t c1 = text.find('}', o1 + 1);
    if (c1 == NONE) return;
    const size_t o2 = text.find('{', c1 + 1);
    if (o2 == NONE) return;
    const size_t c2 = text.find('}', o2 + 1);
    if (c2 == NONE) return;
    // Character names were trimmed when stored but this one is not, so the braces must hold the
    // bare name.
    const int c = ConvChar::IdxFromName(text.substr(o1 + 1, c1 - o1 - 1));
    if (c < 0) return;
    if (ConvLines_Count >= CONV_LINES_MAX) {
        if (!Conv_LinesFullLogged)
            Log_Print(Conv_Where(text, start) + "more than " + std::to_string(CONV_LINES_MAX) +
                      " lines; this one and those after it are dropped");
        Conv_LinesFullLogged = true;
        return;
    }
    Create(dlg_id, index, c, text.substr(o2 + 1, c2 - o2 - 1));
}

// Walks the table from the start, so the first match in file order wins. The result is an index
// into ConvLines, not a line number within the dialog.
int ConvLine::FindInDlg(int dlg_id, int index)
{
    for (int i = 0; i < ConvLines_Count; ++i)
        if (ConvLines[i].dlg_id == dlg_id && ConvLines[i].id_in_dlg == index) return i;
    return -1;
}

int ConvLine::CheckLastLine()
{
    return FindInDlg(dlg_id, id_in_dlg + 1) < 0 ? 1 : 0;
}

// ---- dialogs -------------------------------------------------------------------------------------

void ConvDlg::Create(int id, int flags, const std::string& bg)
{
    if (id < 0 || id >= CONV_DLGS_MAX) return;          // the reader refuses these first
    ConvDlg& d = ConvDlgs[id];
    FreeImage(d.img_bg);
    d.id = id;
    d.flags = flags;
    d.img_bg_filename = bg;
    d.lines_count = 0;
    // Reading the file again clears the hook, so code that sets custom_ui has to do so after the
    // load.
    d.custom_ui = nullptr;
    ConvDlgs_Count = std::max(ConvDlgs_Count, id + 1);
}

void ConvDlg::EndParse(int count)
{
    // Counts the LINE keywords found, including lines that ConvLine::Parse left out, so it can be
    // higher than the number of lines stored.
    lines_count = count;
}

void ConvDlg::ReadAllFromFile(const std::string& text)
{
    // Only the counts are reset. A dialog missing from the new file keeps its slot, but its lines
    // are gone, so ConvDlg::Start finds no first line and gives up.
    ConvDlgs_Count = 0;
    ConvLines_Count = 0;
    Conv_LinesFullLogged = false;
    size_t pos = 0;
    for (;;) {
        const size_t kw = text.find(KW_DIALOG, pos);
        if (kw == NONE) break;
        pos = kw + std::char_traits<char>::length(KW_DIALOG);
        std::string f_id, f_flags, f_bg;
        // With no comma left in the file, the word is taken as trailing text and reading ends
        // without a log line.
        if (!NextField(text, &pos, &f_id)) break;
        if (!NextField(text, &pos, &f_flags) || !NextField(text, &pos, &f_bg)) {
            Log_Print(Conv_Where(text, kw) + "a dialog needs three fields, each ended by \",\"; "
                      "reading stops here");
            break;
        }
        // A dialog with a refused id is still walked through to its end, so that the search for
        // the next one starts behind its lines.
        const int id = Str_ToInt(f_id);
        const bool keep = id >= 0 && id < CONV_DLGS_MAX;
        if (!keep)
            Log_Print(Conv_Where(text, kw) + "dialog id " + std::to_string(id) + " is outside 0.." +
                      std::to_string(CONV_DLGS_MAX - 1) + "; the dialog and its lines are skipped");
        if (keep && !Conv_SafeName(f_bg)) {
            Log_Print(Conv_Where(text, kw) + "background \"" + f_bg +
                      "\" is not a file of the portrait folder; the dialog has none");
            f_bg.clear();
        }
        if (keep) Create(id, Str_ToInt(f_flags), f_bg);

        const size_t end = text.find(KW_ENDDLG, pos);
        if (end == NONE) break;                         // kept without lines; nothing follows
        int n = 0;
        for (;;) {
            // The search runs through the whole text, so a hit behind ENDDLG belongs to a later
            // dialog and ends this one.
            const size_t line = text.find(KW_LINE, pos);
            if (line == NONE || line >= end) break;
            pos = line + std::char_traits<char>::length(KW_LINE);
            if (keep) ConvLine::Parse(text, pos, id, n);
            ++n;
        }
        if (keep) ConvDlgs[id].EndParse(n);
    }
}

// ---- the whole file --------------------------------------------------------------------------

int Conv_LoadAll()
{
    // Set before the readers run, since their log lines name this path.
    Conv_FilePath = Resource_Folder + CONV_FILE_NAME;
    std::string text;
    if (!PlatFile_ReadAll(Conv_FilePath, text)) {
        Log_Print(Conv_FilePath + ": can't read the conversations; there are none");
        // Both readers still run on the empty text: that resets the counts and frees the
        // characters' images from an earlier load.
        text.clear();
    }
    // Characters come first because ConvLine::Parse turns each speaker's name into an index of
    // that table and drops lines whose speaker isn't there.
    ConvChar::ReadAllFromFile(text);
    ConvDlg::ReadAllFromFile(text);
    conv_dlg_crt_id = -1;
    conv_line_crt_idx = -1;
    return ConvDlgs_Count;
}

// Takes the dialog's first line without starting the conversation or marking it as seen. When
// there is none, text is left as it was.
bool Conv_TooltipText(int dialog_id, std::string& text)
{
    const int i = ConvLine::FindInDlg(dialog_id, 0);
    if (i < 0) return false;
    text = ConvLines[i].text;
    return true;
}
