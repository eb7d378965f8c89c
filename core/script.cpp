// core/script.cpp — scripted input (GLINTROW_SCRIPT): one action per line, run at the start of the
// frame it names through the same entry points the window's events use, plus screenshots and
// state dumps for tests. A bad line is named by file and line on stderr and skipped.
#include "core/core.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "board/board_ingame.h"
#include "board/board_specials.h"
#include "board/board_standin.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "minigames/minigames.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_input.h"
#include "platform/plat_window.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

namespace {

// Script_RunFrame tells a screen from a conversation by this value alone, so it must stay clear of
// the ids that ConvDlg::Start is given.
inline constexpr int SCRIPT_OPEN_SCREEN = -1000;     // "open": a screen, not a conversation
// Carried in the b field of the action, where a real conversation keeps its flags.
inline constexpr int SCRIPT_SCREEN_OPTIONS = 1, SCRIPT_SCREEN_HIGHSCORES = 2;

// Every value other than SCRIPT_SCREEN_OPTIONS lands on the high scores, so a third screen needs
// its own branch here as well as a word in ParseLine.
void OpenScreen(int screen)
{
    if (screen == SCRIPT_SCREEN_OPTIONS) {
        Options_Open();
    } else {
        HighScores_Layout();
        HighScores_Open(-1, 0);
    }
}

// Script_Load replaces the whole list, and Script_RunFrame holds a reference into it while an
// action runs, so no action may load another script.
std::vector<ScriptAction> Script_Actions;   // sorted by frame, script order within a frame
// Moves only forward between loads, which is why Script_RunFrame needs rising frame numbers: an
// action once passed does not run again.
size_t      Script_Next = 0;                // first action not yet run
// Kept so that a shot or dump that fails while running can be reported by file and line, long
// after parsing.
std::string Script_File;

// '\r' counts as a blank because Script_Parse cuts lines at '\n' only; in a file with CRLF line
// ends the leftover '\r' is then trimmed like a space.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Accepts a token only if all of it is one int. from_chars takes a minus but no plus, so a leading
// '+' is stepped over by hand. An empty token, a lone "+" and a number too big for int all fail.
bool ParseInt(const std::string& token, int* out)
{
    if (token.empty())
        return false;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, *out);
    // For "12x" from_chars succeeds and stores 12 but stops at the 'x', so end != last rejects it.
    // *out may therefore have changed even when the result is false.
    return ec == std::errc() && end == last && first != last;
}

// Splits off the next word of `rest`, leaving `rest` at the text after the blanks that follow it.
std::string NextWord(std::string& rest)
{
    // Expects no blank at the front: "key  left down" gives "key" and leaves "left down", but a
    // leading blank would give an empty word. An empty `rest` also gives an empty word, which is
    // how callers notice a missing argument.
    size_t i = 0;
    while (i < rest.size() && !IsBlank(rest[i]))
        ++i;
    std::string word = rest.substr(0, i);
    while (i < rest.size() && IsBlank(rest[i]))
        ++i;
    rest.erase(0, i);
    return word;
}

// Matters most for text, shot and dump, which take the remainder of the line as it stands: a
// trailing space or '\r' would end up in the typed text or the file name.
std::string TrimEnd(std::string s)
{
    while (!s.empty() && IsBlank(s.back()))
        s.pop_back();
    return s;
}

// A '#' at the start of the line or after a blank starts a comment.
std::string StripComment(const std::string& line)
{
    // "shot a#1.png" keeps its '#', while "text a #b" is cut to "text a ". This runs before the
    // action is known, so typed text can't hold a '#' at its start or after a blank.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1])))
            return line.substr(0, i);
    return line;
}

// "" when the line parsed (or is empty: *empty set); otherwise why it is bad.
std::string ParseLine(const std::string& raw, ScriptAction* a, bool* empty)
{
    // The comment goes first and the blanks after it, so a line with only a comment ends up empty,
    // and NextWord gets the text without leading blanks that it needs. Each branch below then
    // takes its own arguments off `rest`.
    std::string rest = StripComment(raw);
    size_t lead = 0;
    while (lead < rest.size() && IsBlank(rest[lead]))
        ++lead;
    rest.erase(0, lead);
    rest = TrimEnd(rest);
    *empty = rest.empty();
    if (*empty)
        return "";

    const std::string frame = NextWord(rest);
    // The frame is written straight into *a, as are the later fields, so after an error the action
    // is half filled and the caller must drop it.
    if (!ParseInt(frame, &a->frame) || a->frame < 0)
        return "a line starts with a frame number (0 or more), not \"" + frame + "\"";
    const std::string op = NextWord(rest);

    if (op == "key") {
        const std::string name = NextWord(rest);
        const std::string dir = NextWord(rest);
        a->op = SCRIPT_KEY;
        // A negative code means the name is unknown. Both words are already read, so a line with a
        // bad name and a bad direction is reported for its name.
        a->a = PlatInput_VKFromName(name);
        if (name.empty() || a->a < 0)
            return "unknown key \"" + name + "\"";
        if (dir != "down" && dir != "up")
            return "key wants down or up, not \"" + dir + "\"";
        a->b = dir == "down" ? 1 : 0;
    } else if (op == "mouse") {
        a->op = SCRIPT_MOUSE;
        // || works from left to right, so the first call takes x and the second y: "mouse 100 200"
        // gives a = 100, b = 200. Negative positions pass too.
        if (!ParseInt(NextWord(rest), &a->a) || !ParseInt(NextWord(rest), &a->b))
            return "mouse wants two whole numbers: x y";
    } else if (op == "press" || op == "release") {
        a->op = op == "press" ? SCRIPT_PRESS : SCRIPT_RELEASE;
        const std::string button = NextWord(rest);
        if (button != "left" && button != "right")
            return op + " wants left or right, not \"" + button + "\"";
        // Press and release share this coding, 1 for left and 2 for right, and Script_RunFrame
        // hands it on unchanged.
        a->a = button == "left" ? 1 : 2;
    } else if (op == "wheel") {
        a->op = SCRIPT_WHEEL;
        if (!ParseInt(NextWord(rest), &a->a))
            return "wheel wants a whole number";
    } else if (op == "text") {
        a->op = SCRIPT_TEXT;
        // Takes the remainder whole, so blanks between words survive: "30 text two  words" types
        // both inner spaces. Clearing `rest` afterwards keeps the check for leftovers at the end
        // from rejecting the line.
        a->text = rest;
        rest.clear();
        if (a->text.empty())
            return "text wants the characters to type";
    } else if (op == "shot" || op == "dump") {
        a->op = op == "shot" ? SCRIPT_SHOT : SCRIPT_DUMP;
        // The whole remainder is the name, so a path may contain spaces and needs no quotes.
        a->text = rest;
        rest.clear();
        if (a->text.empty())
            return op + " wants a file name";
    } else if (op == "conversation") {
        a->op = SCRIPT_CONVERSATION;
        if (!ParseInt(NextWord(rest), &a->a) || !ParseInt(NextWord(rest), &a->b))
            return "conversation wants two whole numbers: id flags";
    } else if (op == "open") {
        // a front-end screen, opened as its button opens it; it travels as a conversation action
        // with the id SCRIPT_OPEN_SCREEN, which no conversation has
        a->op = SCRIPT_CONVERSATION;
        a->a = SCRIPT_OPEN_SCREEN;
        const std::string screen = NextWord(rest);
        if (screen == "options") a->b = SCRIPT_SCREEN_OPTIONS;
        else if (screen == "highscores") a->b = SCRIPT_SCREEN_HIGHSCORES;
        else return "open wants options or highscores, not \"" + screen + "\"";
    } else if (op == "window") {
        // what a window manager does to the window: minimise, restore, blur (focus lost), focus
        a->op = SCRIPT_WINDOW;
        // The window event is stored as a plain int and cast back to PlatWindowEvent when the
        // action runs.
        const std::string change = NextWord(rest);
        if (change == "minimise") a->a = PLAT_WIN_MINIMISED;
        else if (change == "restore") a->a = PLAT_WIN_RESTORED;
        else if (change == "blur") a->a = PLAT_WIN_FOCUS_LOST;
        else if (change == "focus") a->a = PLAT_WIN_FOCUS_GAINED;
        else return "window wants minimise, restore, blur or focus, not \"" + change + "\"";
    } else if (op == "quit") {
        a->op = SCRIPT_QUIT;
    } else {
        return "unknown action \"" + op + "\"";
    }
    // Catches surplus words in every branch at once: "10 quit now" fails with "now" left over,
    // instead of quitting as if the line were right.
    if (!rest.empty())
        return "unexpected \"" + rest + "\" after " + op;
    return "";
}

std::string ModeText(int mode)
{
    // An empty name means the mode has none, and its number is shown instead. The test reads the
    // first character, so Game_ModeName has to return a string, not null.
    const char* name = Game_ModeName(mode);
    return *name ? std::string(name) : std::to_string(mode);
}

} // namespace

// Touches none of the script's running state, so it can be called on its own. Bad lines are left
// out and the good ones kept; `errors` may be null when the caller doesn't want the messages.
std::vector<ScriptAction> Script_Parse(const std::string& text, const std::string& file,
                                       std::vector<std::string>* errors)
{
    std::vector<ScriptAction> actions;
    int line_no = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // A last line without '\n' runs to the end of the text; pos then passes text.size() and
        // the loop stops. A final '\n' adds no extra empty line.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        // Blank, comment and bad lines count too, so the number in a message matches the one in an
        // editor.
        ++line_no;

        // A fresh action for each line keeps fields half filled by a rejected line out of the next
        // one.
        ScriptAction a;
        a.line = line_no;
        bool empty = false;
        const std::string why = ParseLine(line, &a, &empty);
        if (!why.empty()) {
            if (errors)
                errors->push_back(file + ":" + std::to_string(line_no) + ": " + why);
            continue;
        }
        if (!empty)
            actions.push_back(a);
    }
    // Lines may stand in any frame order in the file. The sort must be stable: "10 press left"
    // followed by "10 release left" has to stay in that order to make a click.
    std::stable_sort(actions.begin(), actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.frame < y.frame; });
    return actions;
}

// Fails only when the file can't be read, and then leaves a script loaded earlier in place. Bad
// lines don't fail it: a script whose lines were all skipped still returns true.
bool Script_Load(const std::string& path)
{
    std::string text;
    if (!PlatFile_ReadAll(path, text)) {
        std::fprintf(stderr, "%s: can't read the input script\n", path.c_str());
        return false;
    }
    std::vector<std::string> errors;
    Script_Actions = Script_Parse(text, path, &errors);
    for (const std::string& e : errors)
        std::fprintf(stderr, "%s (line skipped)\n", e.c_str());
    Script_Next = 0;
    Script_File = path;
    // shots read finished frames back: the OpenGL driver keeps a copy of each from now on
    for (const ScriptAction& a : Script_Actions)
        if (a.op == SCRIPT_SHOT) PlatDraw_KeepFrames(true);
    return true;
}

// Builds one key=value line per item in a fixed order. Lists and pairs are packed into one value
// with separators, so a reader can split each line at its first '='.
std::string Script_DumpText(int frame)
{
    std::string t;
    t += "frame=" + std::to_string(frame) + "\n";
    t += "mode=" + ModeText(Game_Mode) + "\n";
    t += "previous_mode=" + ModeText(Previous_Game_Mode) + "\n";
    t += "story_step=" + std::to_string(Story_Step) + "\n";
    t += "level=" + std::to_string(LevelCrt) + "\n";
    t += "money=" + std::to_string(Match_money) + "\n";
    t += "score=" + std::to_string(Match_Score) + "\n";
    t += "lives=" + std::to_string(Match_Lives) + "\n";
    t += "moves=" + std::to_string(Match_MovesLeft) + "\n";
    t += "mana=" + std::to_string(Match_Mana) + "\n";
    t += "tiles_left=" + std::to_string(Tiles_left) + "\n";
    t += "player=" + std::to_string(PLAYER_CRT) + "\n";
    t += "dialogs=" + Dlg_NameList() + "\n";
    t += "style=" + std::to_string(Relaxed_Mode) + "\n";
    t += "scene=" + std::to_string(hog_crt) + "\n";
    t += "scene_completed=" + std::to_string(hog_completed) + "\n";
    t += "scene_left=" + std::to_string(Hog_ObjectsLeft()) + "\n";
    t += "held=" + std::to_string(Hog_HeldId()) + "\n";
    int parts = 0;
    // Needs a statement of its own: the call also fills `parts`, and inside the string expression
    // below nothing would ensure that it ran before `parts` was read.
    const int bought = Castle_PartsBought(&parts);
    // -1 stands for "not in castle mode", whatever Current_Castle still holds.
    t += "castle=" + std::to_string(Game_Mode == GAME_MODE_CASTLE ? Current_Castle : -1) + "\n";
    t += "castle_parts=" + std::to_string(bought) + "/" + std::to_string(parts) + "\n";
    t += "castle_slots=" + Castle_PartSlots() + "\n";
    t += "treasure=" + std::to_string(Match_ColorResSum) + "," + std::to_string(Match_AmuletsNbr) + "\n";
    int spent_gems = 0, spent_amulets = 0;
    for (const InvFolder* f : InvFolders)
        if (f && f->folder_type == INV_FOLDER_CASTLE)
            for (int i = 0; i < f->objs_count; ++i)
                if (f->objs[i] && f->objs[i]->Has(INV_ST_COMPLETED)) {
                    // Adds up the price of completed castle objects only: two of them with gem
                    // costs 3 and 5 give 8, and an unfinished one adds nothing.
                    spent_gems += f->objs[i]->GemCost;
                    spent_amulets += f->objs[i]->AmuletCost;
                }
    t += "castle_spent=" + std::to_string(spent_gems) + "," + std::to_string(spent_amulets) + "\n";
    int gathered = 0;
    for (int g : GemPurse_Gathered) gathered += g;
    t += "gems_gathered=" + std::to_string(gathered) + "\n";
    // Written as folder:object, so object 7 of folder 2 reads "2:7"; "-1" means nothing is held.
    t += "held_item=" + std::string(Inv_HeldObj ? std::to_string(Inv_HeldObj->folder_idx) + ":" +
                                                   std::to_string(Inv_HeldObj->id)
                                             : "-1") + "\n";
    std::string folders;
    // Folders are parted by ';' and objects by ',', each object as id/state: "3:10/1,11/0;5:" is
    // folder 3 with two objects and folder 5 with none.
    for (const InvFolder* f : InvFolders) {
        if (!f || !f->IsActive() || f->Hidden()) continue;
        // Tests the text so far, not the loop position, so skipped folders leave no stray ';'.
        if (!folders.empty()) folders += ";";
        folders += std::to_string(f->id) + ":";
        for (int i = 0; i < f->objs_count; ++i)
            folders += (i ? "," : "") + std::to_string(f->objs[i]->id) + "/" + std::to_string(f->objs[i]->obj_state);
    }
    t += "folders=" + folders + "\n";
    t += "conversation=" + std::to_string(conv_dlg_crt_id) + "\n";
    t += "conv_last_finished=" + std::to_string(conv_dlg_last_finished) + "\n";
    t += "gfx_live=" + std::to_string(Gfx_CountLive()) + "\n";
    t += "sudoku_open=" + std::to_string(Sdk_OpenCount()) + "\n";
    t += "jigsaw_fixed=" + std::to_string(Jigsaw_FixedCount()) + "/" + std::to_string(Jigsaw_SliceCount()) + "\n";
    t += "minigame_won=" + std::to_string(MiniGame_Won) + "\n";
    t += "jigsaw_cells=" + Jigsaw_CellsText() + "\n";
    t += "particles=" + std::to_string(Particles_CountLive()) + "\n";
    t += "paused=" + std::to_string(Game_paused) + "\n";
    t += "view=" + std::to_string(Screen_X) + "," + std::to_string(Screen_Y) + "\n";
    t += "intro=" + std::to_string(IngameIntro_On) + "\n";
    t += "level_start_boxes=" + std::to_string(LevelStart_BoxesOpened) + "\n";
    t += "music=" + std::to_string(Music_Crt) + "\n";
    // PLAYER_CRT may lie outside the per-player arrays; the volumes then come from slot 0, while
    // the "player" line above still shows the raw value.
    const int pc = PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? PLAYER_CRT : 0;
    t += "volumes=" + Config_FloatText(FX_VOL[pc]) + "," + Config_FloatText(Mus_Vol[pc]) + "," +
         Config_FloatText(Amb_Vol[pc]) + "\n";
    t += "scroll_speed=" + Config_FloatText(User_ScrollSpeed) + "\n";
    t += "tutorials_off=" + std::to_string(Tut_Off) + "\n";
    t += "tutorial_crt=" + std::to_string(Tutorial_crt) + "\n";
    t += "tutorial_step=" + std::to_string(Tutorial_Step) + "\n";
    t += "tut_shown=" + Tut_ShownList() + "\n";
    t += "tut_buttons=" + Tut_ButtonPlaces() + "\n";
    // Size, then the windowed flag, then the low-resolution flag. Gfx_SetMode and Gfx_Setup can
    // change all three, so they may differ from what was asked for.
    t += "screen=" + std::to_string(screen_dx) + "x" + std::to_string(screen_dy) + "," +
         std::to_string(WINDOWED_MODE) + "," + std::to_string(LOWRESOLUTION_MODE) + "\n";
    t += "slow_pc=" + std::to_string(SLOW_PC) + "\n";
    t += "video_driver=" + std::to_string(VIDEO_DRIVER) + "\n";
    // The argument picks the list: 0 for owned spells, 1 for held ones, 2 for running ones.
    t += "spells_owned=" + Spells_DumpList(0) + "\n";
    t += "spells_held=" + Spells_DumpList(1) + "\n";
    t += "hud_buttons=" + Igi_HudButtonList() + "\n";
    t += "spells_running=" + Spells_DumpList(2) + "\n";
    t += "chest=" + std::to_string(Treasure_Chest_Size) + "\n";
    t += "hammer_state=" + std::to_string(HAMMER_STATE) + "\n";
    t += "mahjong_tiles=" + std::to_string(Mj_TileCount) + "\n";
    t += "mahjong_free_pairs=" + std::to_string(Mj_FreePairs()) + "\n";
    t += "mahjong_pairs=" + Mj_DumpPairs() + "\n";
    return t;
}

// Call it once per frame with a rising number. With no script loaded the list is empty and both
// loops end at once.
void Script_RunFrame(int frame)
{
    // Passed frames are dropped, not caught up: if 12 is followed by 15, the actions for 13 and 14
    // never run. Without this step Script_Next would stick on them and block the rest of the
    // script.
    while (Script_Next < Script_Actions.size() && Script_Actions[Script_Next].frame < frame)
        ++Script_Next;                      // frames the loop never ran (none in practice)
    for (; Script_Next < Script_Actions.size() && Script_Actions[Script_Next].frame == frame;
         ++Script_Next) {
        // Actions of one frame run back to back, so a dump placed after a press sees only what the
        // press handler changed on the spot, not what the rest of the frame does with it.
        const ScriptAction& a = Script_Actions[Script_Next];
        switch (a.op) {
        case SCRIPT_KEY:     PlatInput_OnKey(a.a, a.b != 0); break;
        case SCRIPT_MOUSE:   PlatInput_OnMouseMove(a.a, a.b); break;
        case SCRIPT_PRESS:   PlatInput_OnMouseButton(a.a, true); break;
        case SCRIPT_RELEASE: PlatInput_OnMouseButton(a.a, false); break;
        case SCRIPT_WHEEL:   PlatInput_OnWheel(a.a); break;
        case SCRIPT_TEXT:    PlatInput_OnText(a.text); break;
        case SCRIPT_QUIT:    PlatWindow_AskQuit(); break;
        case SCRIPT_CONVERSATION:
            // Both "open" and "conversation" lines arrive here; the id decides which of the two b
            // belongs to.
            if (a.a == SCRIPT_OPEN_SCREEN) OpenScreen(a.b);
            else ConvDlg::Start(a.a, a.b);
            break;
        case SCRIPT_WINDOW:  PlatWindow_Inject((PlatWindowEvent)a.a); break;
        case SCRIPT_SHOT:
            // A failed save is reported with the script line and the run goes on, so later actions
            // still happen on their frames.
            if (!PlatDraw_SaveScreenPNG(a.text))
                std::fprintf(stderr, "%s:%d: can't save the shot %s\n", Script_File.c_str(),
                             a.line, a.text.c_str());
            break;
        case SCRIPT_DUMP:
            // The text is built at this moment, so where the dump line stands among the actions of
            // its frame decides what it records.
            if (!PlatFile_WriteAll(a.text, Script_DumpText(frame)))
                std::fprintf(stderr, "%s:%d: can't write the dump %s\n", Script_File.c_str(),
                             a.line, a.text.c_str());
            break;
        }
    }
}
