// flow/profiles.cpp — the player profiles' boxes: the one-line text entry, the name box (welcome,
// rename, add), the notices of a taken name, of the last player and of a deleted player, the
// deletion question, and the clearing of a deleted profile's slot and folders.
#include "flow/frontend.h"

#include <algorithm>
#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "flow/msgbox.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_input.h"
#include "platform/plat_random.h"

// Takes a profile's name from the keyboard, checks it and stores it, and erases profiles.
// TextEntry_Update edits UserName_Text as one byte per character; on accept the text becomes UTF-8
// and goes to Player_Names and the config, and for an added or renamed profile User_Select then
// makes the slot current. UserNameBox_Mode has to be set before the name box opens, as it decides
// the box's look and its accept path. A deletion runs from the question through User_Delete to the
// next profile, and the three notices share one dialog body told apart by Notice_Text.
int         UserNameBox_Mode     = USERNAME_WELCOME;
std::string UserName_Text;
int         UserName_TextX       = 0, UserName_TextY = 0;
// The index in UserName_Text where the next character goes, from 0 to the text's size.
int         UserName_Cursor      = 0;
int         UserName_BlinkTimer  = 0, UserName_BlinkOn = 1;
int         UserName_RepeatOn    = 0, UserName_RepeatTimer = 0;
// The profile that takes over after the deletion; Players_OnDelete sets it before the question
// opens.
int         Delete_NextSlot      = 0;

namespace {

constexpr int NAME_MAX = 9;                 // characters of a name
constexpr int REPEAT_MS = 200, BLINK_MS = 500;
// These values index the tables in NoticeBody and OpenNotice, so a new notice needs an entry in
// each of them.
constexpr int TXT_INVALID_NAME = 0, TXT_LAST_USER = 1, TXT_DELETED = 2;   // the notices, in order
constexpr int MBTXT_INVALID_NAME = 1, MBTXT_DELETED = 2, MBTXT_CONFIRM_DELETE = 6, MBTXT_LAST_DELETE = 13;

// ---- names as 8-bit text -----------------------------------------------------------------------
// The entry keeps one byte per character (codes 32..255); the rest of the game draws UTF-8.

std::string ToUtf8(const std::string& latin1)
{
    std::string out;
    // Read as unsigned, because a signed char would make codes from 128 up negative and send them
    // down the ASCII branch.
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += (char)c;
        } else {
            // Codes up to 255 fit in two bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
            // 0xA9.
            out += (char)(0xC0 | (c >> 6));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Undoes ToUtf8 and drops what a single byte cannot hold. Longer sequences vanish whole, since
// neither their lead byte nor their continuation bytes match a branch.
std::string ToLatin1(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = (unsigned char)utf8[i];
        if (c < 0x80) {
            out += (char)c;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const int code = ((c & 0x1F) << 6) | ((unsigned char)utf8[i + 1] & 0x3F);
            // C3 A9 gives (3 << 6) | 0x29 = 0xE9 and is kept; C4 80 gives 256 and is left out.
            if (code < 256) out += (char)code;
            ++i;
        }
    }
    return out;
}

// Empty text counts as blank too, as all_of is true on an empty range. The cast keeps accented
// letters from comparing as negative numbers.
bool Blank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c <= 32; });
}

// ---- the name box ------------------------------------------------------------------------------

bool Welcome() { return UserNameBox_Mode == USERNAME_WELCOME; }

int OnContinue(GUIBtn*) { UserName_OnContinue(); return 0; }
int OnOk(GUIBtn*) { UserName_OnOk(); return 0; }
int OnCancel(GUIBtn*) { UserName_OnCancel(); return 0; }
int OnEnterKey() { UserName_OnEnterKey(); return 0; }

int Dlg_UserName_Setup()
{
    MsgBox_Begin(Dlg2BtnBig_X, Dlg2BtnBig_Y);
    const std::string& title = MB_USERNAME_TITLE_Texts[std::clamp(UserNameBox_Mode, 0, 2)];
    if (Welcome()) {
        GUIBtn* b = MsgBox_Add(GUIBtn::Dlg_1Btn_Create(MB_ID_CONTINUE, OnContinue, MSGBOX_BTN_FONT));
        if (b) b->SetPos((float)(MsgBox_X + 98), (float)(MsgBox_Y + 297));
        MsgBox_TitleFont = Font_FitWrapped(title, 33, 280, 180);
    } else {
        // OK has to be added before Cancel: Dlg_UserName_UI disables the first button while the
        // name is blank.
        MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_OK, 2, OnOk, MSGBOX_BTN_FONT));
        MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_CANCEL, 3, OnCancel, MSGBOX_BTN_FONT));
        MsgBox_TitleFont = Font_FitWrapped(title, 31, 261, 120);
    }
    UserName_Text = UserName_InitialText();
    UserName_TextX = MsgBox_X + 204;
    UserName_TextY = MsgBox_Y + 160;
    // The cursor starts in front of a prefilled name, so typing goes before it until the cursor is
    // moved.
    UserName_Cursor = 0;
    UserName_BlinkTimer = 0;
    UserName_BlinkOn = 1;
    UserName_RepeatOn = 0;
    UserName_RepeatTimer = 0;
    return 0;
}

int Dlg_UserName_UI()
{
    // No escape callback is given, so Escape only flushes the keys here and the box stays open.
    TextEntry_Update(UserName_Text, OnEnterKey, nullptr, nullptr, UserName_Cursor, UserName_BlinkTimer,
                     UserName_BlinkOn, UserName_RepeatOn, UserName_RepeatTimer);
    if (!MsgBox_Buttons.empty()) {
        GUIBtn* first = MsgBox_Buttons[0];
        // Decided after the text was edited and before the buttons are updated, so the button
        // follows this frame's text.
        if (Blank(UserName_Text)) first->states |= BTN_ST_DISABLED;
        else first->states &= ~BTN_ST_DISABLED;
    }
    MsgBox_UpdateButtons();
    return 0;
}

int Dlg_UserName_Draw()
{
    MsgBox_DrawFrame(img_dlg_2btnbig);
    MsgBox_DrawBodyFont(MsgBox_TitleFont, MB_USERNAME_TITLE_Texts[std::clamp(UserNameBox_Mode, 0, 2)], MsgBox_X + 52,
                        MsgBox_Y + 43, Welcome() ? 280 : 294, 0, 0);
    MsgBox_DrawButtons();
    PlatDraw_SetColor(255, 255, 255);
    if (img_username_edit)
        PlatDraw_Image(img_username_edit, (float)(UserName_TextX - 114), (float)(UserName_TextY - 20));
    Font_Select(31);
    PlatDraw_SetColor(MSGBOX_BODY_R, MSGBOX_BODY_G, MSGBOX_BODY_B);
    const std::string shown = ToUtf8(UserName_Text);
    Txt_DrawCentered(shown, UserName_TextX, UserName_TextY);
    PlatDraw_SetColor(255, 255, 255);
    // The text is centred on UserName_TextX, so its left edge moves as it grows: 60 pixels wide
    // around 300, it starts at 270. The cursor is measured from that edge, with font 31 still
    // selected.
    const int left = UserName_TextX - PlatDraw_TextWidth(shown) / 2;
    const int top = UserName_TextY - PlatDraw_TextHeight() / 2;
    TextEntry_DrawCursor(UserName_Text, 31, left, top, UserName_Cursor, UserName_BlinkOn);
    return 0;
}

// ---- the notices and the deletion question -----------------------------------------------------

int Notice_Text = TXT_INVALID_NAME;

const std::string& NoticeBody()
{
    // The text ids do not run in the order of the TXT_ values, so this table maps one to the
    // other.
    static const int bodies[] = { MBTXT_INVALID_NAME, MBTXT_LAST_DELETE, MBTXT_DELETED };
    return MBTXT_Texts[bodies[Notice_Text]];
}

int Notice_OnOk(GUIBtn*)
{
    Dlg_Close();
    // UserNameBox_Mode is untouched by the notice, so the name box comes back in the mode it was
    // in.
    if (Notice_Text == TXT_INVALID_NAME) UserName_OpenBox();
    else Players_Open();
    return 0;
}

int Dlg_Notice_Setup()
{
    MsgBox_Begin(Dlg1Btn_X, Dlg1Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_1Btn_Create(MB_ID_OK, Notice_OnOk, MSGBOX_BTN_FONT));
    MsgBox_Font = 31;
    return 0;
}

int Dlg_Notice_UI()
{
    if (!MsgBox_KeyAny()) MsgBox_UpdateButtons();
    return 0;
}

int Dlg_Notice_Draw()
{
    MsgBox_DrawFrame(img_dlg_1btn);
    const int w = MsgBox_FrameWidth(img_dlg_1btn) - 120;
    // Only this notice is fitted, from font 25 into 265 by 76; the others keep the font 31 given
    // by the setup.
    if (Notice_Text == TXT_LAST_USER) MsgBox_Font = Font_FitWrapped(NoticeBody(), 25, 265, 76);
    MsgBox_DrawBody(NoticeBody(), MsgBox_X + 60, MsgBox_Y + 75, w, 0, 0);
    MsgBox_DrawButtons();
    return 0;
}

// Three names for one box so that "dialogs=" tells them apart; each is its own UI function, so the
// dialog stack tells them apart too.
int Dlg_InvalidName_UI() { return Dlg_Notice_UI(); }
int Dlg_LastUser_UI() { return Dlg_Notice_UI(); }
int Dlg_UserDeleted_UI() { return Dlg_Notice_UI(); }

// The text indexes both tables unchecked, so it must be one of the three TXT_ notice values.
void OpenNotice(int text)
{
    Notice_Text = text;
    static const GUIDlgFn uis[] = { Dlg_InvalidName_UI, Dlg_LastUser_UI, Dlg_UserDeleted_UI };
    static const char* const names[] = { "Dlg_InvalidName", "Dlg_LastUser", "Dlg_UserDeleted" };
    MsgBox_Open(Dlg_Notice_Setup, uis[text], Dlg_Notice_Draw, names[text]);
}

int ConfirmUserDelete_OnYes(GUIBtn*)
{
    // The question is closed first because User_Delete opens a notice, which a later Dlg_Close
    // would hit instead.
    Dlg_Close();
    User_Delete(PLAYER_CRT, Delete_NextSlot);
    return 0;
}

int ConfirmUserDelete_OnNo(GUIBtn*)
{
    Dlg_Close();
    Players_Open();
    return 0;
}

int Dlg_ConfirmUserDelete_Setup()
{
    MsgBox_Begin(Dlg2Btn_X, Dlg2Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_YES, 0, ConfirmUserDelete_OnYes, MSGBOX_BTN_FONT));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_NO, 1, ConfirmUserDelete_OnNo, MSGBOX_BTN_FONT));
    MsgBox_Font = 31;
    return 0;
}

int Dlg_ConfirmUserDelete_UI()
{
    if (!MsgBox_KeysEscEnter()) MsgBox_UpdateButtons();
    return 0;
}

int Dlg_ConfirmUserDelete_Draw()
{
    MsgBox_DrawFrame(img_dlg_2btn);
    MsgBox_DrawBody(MBTXT_Texts[MBTXT_CONFIRM_DELETE], MsgBox_X + 60, MsgBox_Y + 46, MsgBox_FrameWidth(img_dlg_2btn) - 120,
                    120, 0);
    MsgBox_DrawButtons();
    return 0;
}

void WriteSlotsUsed() { ConfigBin_WriteSection(CFGBIN_SLOT_USED, Player_SlotUsed); }

} // namespace

// ---- the text entry ----------------------------------------------------------------------------

bool TextEntry_Accepts(int code)
{
    // names go into "KEY=value" lines and into file names, as 8-bit text
    return code >= 32 && code <= 255 && code != '~' && code != '=' && code != '/' && code != '\\' && code != 127;
}

// Runs one frame of editing on state owned by the caller, so each entry field keeps its own
// cursor, blink and repeat timers. Editing keys come first, then typed characters, then the blink.
// Any of the three callbacks may be null.
void TextEntry_Update(std::string& text, TextEntryFn on_enter, TextEntryFn on_escape, TextEntryFn on_frame,
                      int& cursor, int& blink_timer, int& blink_on, int& repeat_on, int& repeat_timer)
{
    if (GUIDlg* top = Dlg_Top()) top->ModalFlushesKb = 0;
    if (on_frame) on_frame();
    // The text may have changed since the last frame, and the erase and insert below need an index
    // inside it.
    cursor = std::clamp(cursor, 0, (int)text.size());
    bool waiting = false;
    // Holds back the keys below after an edit, Enter and Escape included, but not typed
    // characters. The frame that brings the timer to 0 still waits: at 16 ms a frame, 200 ms last
    // 13 frames and a held key acts again on the 14th.
    if (repeat_on && repeat_timer != 0) {
        repeat_timer = std::max(0, repeat_timer - (int)Frame_ms);
        waiting = true;
    }
    if (!waiting) {
        // Only the last branch clears this, so an editing key starts the wait even when it changes
        // nothing, such as Backspace at the start.
        bool edited = true;
        if (PlatInput_KeyDown(VK_BACK)) {
            // The cursor steps back before the erase: in "abc" with the cursor at 2 it becomes 1
            // and "ac" is left.
            if (cursor > 0) text.erase(--cursor, 1);
        } else if (PlatInput_KeyDown(VK_DELETE)) {
            if (cursor < (int)text.size()) text.erase(cursor, 1);
        } else if (PlatInput_KeyDown(VK_RIGHT)) {
            cursor = std::min(cursor + 1, (int)text.size());
        } else if (PlatInput_KeyDown(VK_LEFT)) {
            cursor = std::max(cursor - 1, 0);
        } else if (PlatInput_KeyDown(VK_END)) {
            cursor = (int)text.size();
        } else if (PlatInput_KeyDown(VK_HOME)) {
            cursor = 0;
        } else if (PlatInput_KeyDown(VK_TAB)) {
            PlatInput_FlushKeys();
        } else {
            edited = false;
            if (PlatInput_KeyDown(VK_RETURN) && !text.empty()) {
                if (on_enter) on_enter();
                PlatInput_FlushKeys();
            } else if (PlatInput_KeyDown(VK_ESCAPE)) {
                if (on_escape) on_escape();
                PlatInput_FlushKeys();
                // Leaves at once, so no queued character enters the text after on_escape has run.
                return;
            }
        }
        if (edited) {
            repeat_timer = REPEAT_MS;
            repeat_on = 1;
        }
    }
    while ((int)text.size() < NAME_MAX) {
        const int c = PlatInput_GetChar();
        if (c == 0) break;
        if (!TextEntry_Accepts(c)) continue;
        // Inserts at the cursor and not at the end: "Ana" with the cursor at 1 and a typed n
        // becomes "Anna", with the cursor at 2.
        text.insert(text.begin() + cursor, (char)c);
        cursor = std::min(cursor + 1, NAME_MAX);
    }
    // Empties the queue once the name is full; otherwise the surplus characters would turn up as
    // soon as one was deleted.
    while (PlatInput_GetChar() != 0) {}
    blink_timer -= (int)Frame_ms;
    if (blink_timer < 0) {
        blink_on = blink_on ? 0 : 1;
        blink_timer = BLINK_MS;
    }
}

void TextEntry_DrawCursor(const std::string& text, int font, int left_x, int top_y, int cursor, int blink_on)
{
    if (blink_on != 1) return;
    Font_Select(font);
    PlatDraw_SetColor(250, 250, 150);
    // The cut is made in the one-byte text, where it cannot split a character, and only then
    // converted, so that the width is that of the text as drawn.
    const std::string before = ToUtf8(text.substr(0, std::clamp(cursor, 0, (int)text.size())));
    PlatDraw_Rect((float)(left_x + PlatDraw_TextWidth(before)), (float)(top_y + 4), 12.0f,
                  (float)(PlatDraw_TextHeight() - 8));
    PlatDraw_SetColor(255, 255, 255);
}

// ---- the name box's callbacks ------------------------------------------------------------------

std::string UserName_InitialText()
{
    if (UserNameBox_Mode == USERNAME_RENAME) return ToLatin1(Player_Names[PLAYER_CRT]);
    std::string text = Touch_screen_ready == 1 ? DEFAULT_PLAYER_NAME + std::to_string(PLAYER_CRT) : "";
    // Draws a number from 1 to 100 until the name is free. After 100 tries the last draw stands
    // even if taken; UserName_OnOk checks the name again.
    for (int i = 0; i < 100 && Player_FindName(ToUtf8(text)) != -1; ++i)
        text = DEFAULT_PLAYER_NAME + std::to_string(PlatRand_Int(1, 100));
    return ToLatin1(text);
}

void UserName_OpenBox()
{
    MsgBox_Open(Dlg_UserName_Setup, Dlg_UserName_UI, Dlg_UserName_Draw, "Dlg_UserName");
}

void UserName_OnEnterKey()
{
    if (Welcome()) UserName_OnContinue();
    else UserName_OnOk();
}

// Names the current slot in place: no duplicate check and no User_Select, so the slot is marked
// used and saved here.
void UserName_OnContinue()
{
    Player_Names[PLAYER_CRT] = ToUtf8(UserName_Text);
    Config_WriteKey("PLAYER" + std::to_string(PLAYER_CRT), Player_Names[PLAYER_CRT]);
    Player_SlotUsed[PLAYER_CRT] = 1;
    WriteSlotsUsed();
    Dlg_Close();
    MainMenu_SetUserCaption();              // refitted: a long name would overflow the button
    Match_Init();
    // Set after Match_Init, so these are the level values that stand.
    LevelCrt = 1;
    Match_displayedlevel = 1;
}

void UserName_OnOk()
{
    const std::string name = ToUtf8(UserName_Text);
    int slot = PLAYER_CRT;
    if (UserNameBox_Mode == USERNAME_ADD) {
        slot = -1;
        // Takes the lowest free slot: with 0, 1 and 3 used, the new profile gets slot 2.
        for (int i = 0; i < PLAYERS_MAX && slot < 0; ++i)
            if (Player_SlotUsed[i] == 0) slot = i;
        if (slot < 0) return;               // ten players: the box stays
        if (Player_FindName(name) != -1) {
            OpenNotice(TXT_INVALID_NAME);
            return;
        }
    } else {
        const int found = Player_FindName(name);
        // A match in the current slot is the player's own name, so renaming to the same name is
        // allowed.
        if (found != -1 && found != PLAYER_CRT) {
            OpenNotice(TXT_INVALID_NAME);
            return;
        }
    }
    Player_Names[slot] = name;
    // Has to be written before Players_Open, whose setup reads the names back from these keys.
    Config_WriteKey("PLAYER" + std::to_string(slot), name);
    // After a refusal the slot is still unused, so Player_FindName passes over the name just
    // stored and the player can try it again.
    if (!User_Select(slot)) return;         // refused (its folder cannot be made): said so
    // Only an added profile starts with fresh match and story state; a rename keeps the progress.
    if (UserNameBox_Mode == USERNAME_ADD) {
        Match_Init();
        Relaxed_Mode = -1;
        Story_Step = 0;
        Game_Mode_Just_Choosen = 0;
    }
    Dlg_Close();
    Players_Open();
}

void UserName_OnCancel()
{
    Dlg_Close();
    Players_Open();
}

// Compares exact UTF-8 bytes, so case matters and the entry's one-byte text has to go through
// ToUtf8 first. Unused slots are passed over, which frees the name of a deleted profile. Returns
// -1 when there is no match.
int Player_FindName(const std::string& name)
{
    for (int i = 0; i < PLAYERS_MAX; ++i)
        if (Player_SlotUsed[i] && Player_Names[i] == name) return i;
    return -1;
}

// ---- deleting a profile ------------------------------------------------------------------------

void LastUser_OpenBox() { OpenNotice(TXT_LAST_USER); }

void ConfirmUserDelete_OpenBox()
{
    MsgBox_Open(Dlg_ConfirmUserDelete_Setup, Dlg_ConfirmUserDelete_UI, Dlg_ConfirmUserDelete_Draw,
                "Dlg_ConfirmUserDelete");
}

// PLAYER_CRT still points at the cleared slot until User_Select moves it. next_slot must be
// another used slot, as Players_OnDelete picks it; a cleared one would be set up again as a new
// profile.
void User_Delete(int slot, int next_slot)
{
    User_ClearSlot(slot);
    OpenNotice(TXT_DELETED);
    User_Select(next_slot);
}

void User_ClearSlot(int slot)
{
    if (slot < 0 || slot >= PLAYERS_MAX) return;
    Match_Erase(slot);
    // The shown number counts from 1 while the key and the folder count from 0: slot 2 becomes
    // "New Player3" under PLAYER2.
    Player_Names[slot] = "New Player" + std::to_string(slot + 1);
    Config_WriteKey("PLAYER" + std::to_string(slot), Player_Names[slot]);
    Player_SlotUsed[slot] = 0;
    WriteSlotsUsed();
    // the player's folder goes with its logs, and so do the level backups made of it
    const std::string folder = "player" + std::to_string(slot);
    // With the folder gone, the next User_Select on this slot makes it anew and starts the
    // first-run state.
    PlatFile_DeleteTree(Data_Folder + "/" + folder);
    for (const std::string& name : PlatFile_ListDirs(Data_Folder))
        if (name.rfind(folder + "_lvl_", 0) == 0) PlatFile_DeleteTree(Data_Folder + "/" + name);
}
