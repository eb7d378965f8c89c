// flow/highscores.cpp — the table of the eight best scores shared by every player, its file
// "highscores.dat" in the data folder (240 bytes: eight entries, then eight 10-byte names), and
// the high-score screen that shows it.
#include "flow/flow.h"

#include <algorithm>
#include <cstring>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_input.h"
#include "platform/plat_random.h"

// Keeps a ranked score table in two parallel arrays, where index i of HS_Slots and of HS_Names is
// one row, best score first. Highscores_Init must run before any load or save, as it sets HS_Path;
// it then reads the file or fills and writes a starting table. A new score passes through HS_Rank
// for its row and HS_SubmitCurrent, which inserts and saves it. The screen reads the arrays
// directly, and HS_Mode decides its button caption and where leaving it leads.
HS_Slot     HS_Slots[HS_SLOTS];
std::string HS_Names[HS_SLOTS];
std::string HS_Path;
GUIBtn*     HS_Btns[2] = {};
int         HS_X = 0, HS_Y = 0;
// 0 goes back to the options and 1 to the lost-game box; with other values the screen just closes.
int         HS_Mode = 0;
// The row drawn in its own colour; -1 marks none.
int         HS_Highlight = -1;

namespace {

inline constexpr int HS_ENTRY_BYTES = 20;
inline constexpr int HS_NAME_CHARS  = 9;      // characters kept of a name; the tenth byte is NUL
inline constexpr int HS_BTN_BACK = 0, HS_BTN_RESET = 1;
inline constexpr int HS_NAME_LEFT = 110;       // the names' column, from the frame's left
inline constexpr int MB_BTN_CONTINUE_ID = 4, MB_BTN_BACK_ID = 11, MB_BTN_RESET_ID = 14;

} // namespace

// ---- the table and its file -------------------------------------------------------------------

std::string HS_Bytes()
{
    // Eight entries of five 4-byte numbers make 160 bytes and eight names of 10 bytes make 80,
    // together the 240 that HS_ReadBytes insists on. The order of the writes here must match its
    // reads.
    PlatWriteStream out;
    for (const HS_Slot& s : HS_Slots) {
        out.WriteInt(s.user_id);
        out.WriteInt(s.score);
        out.WriteInt(s.start_level);
        out.WriteInt(s.end_level);
        out.WriteInt(s.played_time);
    }
    for (const std::string& name : HS_Names) {
        char field[HS_NAME_BYTES] = {};
        // The field starts zeroed and at most nine bytes are copied, so the tenth stays NUL: "Ann"
        // is stored as three letters and seven NULs.
        std::memcpy(field, name.data(), std::min<size_t>(name.size(), HS_NAME_CHARS));
        out.WriteBytes(field, HS_NAME_BYTES);
    }
    return out.Data();
}

bool HS_ReadBytes(const std::string& bytes)
{
    // The size is checked before any row is touched, so a refused file leaves the table as it was.
    if (bytes.size() != (size_t)HS_FILE_BYTES) return false;
    PlatReadStream in;
    in.OpenMemory(bytes.data(), bytes.size());
    for (HS_Slot& s : HS_Slots) {
        s.user_id = in.ReadInt();
        s.score = in.ReadInt();
        s.start_level = in.ReadInt();
        s.end_level = in.ReadInt();
        s.played_time = in.ReadInt();
    }
    for (std::string& name : HS_Names) {
        // within its own 10 bytes: a field without a NUL ends at the field's end
        const std::string field = in.ReadString(HS_NAME_BYTES);
        // find gives 3 for "Ann" followed by NULs; without a NUL it gives npos, which min cuts
        // down to the field's length.
        name = field.substr(0, std::min(field.find('\0'), field.size()));
    }
    return true;
}

bool HS_Load()
{
    std::string bytes;
    if (!PlatFile_ReadAll(HS_Path, bytes)) {
        Log_Debug("Error loading highscores: cant open file!");
        return false;
    }
    if (!HS_ReadBytes(bytes)) {
        Log_Print(HS_Path + ": not a high-score table (" + std::to_string(bytes.size()) + " bytes), kept as it was");
        return false;
    }
    return true;
}

bool HS_Save()
{
    if (PlatFile_WriteAll(HS_Path, HS_Bytes())) return true;
    // a full disk or a read-only folder: the table stays in memory and the game goes on
    Flow_WriteFailed(HS_Path);
    return false;
}

int Highscores_Init()
{
    HS_Path = Data_Folder + "/highscores.dat";
    for (int i = 0; i < HS_SLOTS; ++i) {
        HS_Slots[i] = HS_Slot();
        HS_Names[i].clear();
    }
    // A negative size means there is no file to erase. A file of another size, or one that fails
    // to load, is deleted, and HS_Reset then writes a new one.
    const int64_t size = PlatFile_Size(HS_Path);
    if (size == HS_FILE_BYTES && HS_Load()) return 0;
    if (size >= 0) {
        Log_Print("highscores format updated, old data erased");
        PlatFile_Delete(HS_Path);
    }
    HS_Reset(0);
    return 0;
}

int HS_Rank(int score)
{
    for (int i = 0; i < HS_SLOTS; ++i)
        if (HS_Slots[i].score < score) return i;
    return -1;
}

void HS_Insert(int pos, const HS_Slot& entry)
{
    // The -1 of HS_Rank may be passed straight in; it changes nothing.
    if (pos < 0 || pos >= HS_SLOTS) return;
    // Rows move from the bottom up, so each is copied before it is overwritten, and the last one
    // drops out. For pos 5, row 6 goes to 7 and then row 5 to 6.
    for (int i = HS_SLOTS - 1; i > pos; --i) {
        HS_Slots[i] = HS_Slots[i - 1];
        HS_Names[i] = HS_Names[i - 1];
    }
    HS_Slots[pos] = entry;
    if (entry.user_id != -1 && entry.user_id >= 0 && entry.user_id < PLAYERS_MAX) {
        std::string name = Player_Names[entry.user_id];
        // Short names are filled with spaces to nine characters. Longer ones stay whole in memory
        // and are cut only when written to the file.
        if ((int)name.size() < HS_NAME_CHARS) name.append(HS_NAME_CHARS - name.size(), ' ');
        HS_Names[pos] = name;
    }
}

void HS_Reset(int empty)
{
    for (int i = 0; i < HS_SLOTS; ++i) {
        HS_Slot& s = HS_Slots[i];
        s.user_id = 0;
        // The starting scores step down by 20000 and vary by at most 5000 either way, so the rows
        // stay in order: row 0 lies between 165000 and 175000, row 1 between 145000 and 155000.
        s.score = empty == 1 ? 0 : (8 - i) * 20000 + 10000 + PlatRand_Int(-5000, 5000);
        s.start_level = s.end_level = 0;
        s.played_time = 4096 + i;
        HS_Names[i] = empty == 1 ? std::string("--------") : HS_Initial_Players[i];
    }
    HS_Save();
}

void HS_SubmitCurrent(int pos)
{
    HS_Slot entry;
    // Only the player and the score are filled in; the other fields keep the defaults of HS_Slot.
    entry.user_id = PLAYER_CRT;
    entry.score = Match_Score;
    HS_Insert(pos, entry);
    HS_Save();
}

// ---- the screen -------------------------------------------------------------------------------

namespace {

int OnBack(GUIBtn*) { HighScores_OnBack(); return 0; }
int OnReset(GUIBtn*) { HighScores_OnReset(); return 0; }

void PlaceButton(GUIBtn* b, int y)
{
    if (!b) return;
    const int w = PlatDraw_ImageWidth(img_opt_frame);
    // Each half is cut to a whole pixel: a 201-pixel button on a 600-pixel frame starts 300 - 100
    // = 200 from the frame's left.
    b->SetPos((float)(HS_X + (int)(w * 0.5) - (int)(PlatDraw_ImageWidth(b->img_default) * 0.5)), (float)y);
}

} // namespace

int HighscoreScreen_Init()
{
    for (GUIBtn*& b : HS_Btns) GUIBtn_FreeLater(b);
    HS_Btns[HS_BTN_BACK] = GUIBtn::Std1_Create(0, 0, 0, OnBack, img_btn0_default1, img_btn0_hovered1,
                                               img_btn0_pressed1, MB_BTN_Texts[MB_BTN_BACK_ID], 28);
    HS_Btns[HS_BTN_RESET] = GUIBtn::Std1_Create(1, 0, 0, OnReset, img_btn0_default1, img_btn0_hovered1,
                                                img_btn0_pressed1, MB_BTN_Texts[MB_BTN_RESET_ID], 28);
    return HighScores_Layout();
}

int HighScores_Layout()
{
    const int w = PlatDraw_ImageWidth(img_opt_frame), h = PlatDraw_ImageHeight(img_opt_frame);
    HS_X = Screen_Center_X - (int)(w * 0.5);
    HS_Y = Screen_Center_Y - (int)(h * 0.5);
    PlaceButton(HS_Btns[HS_BTN_RESET], HS_Y + 520);
    PlaceButton(HS_Btns[HS_BTN_BACK], HS_Y + 625);
    return 0;
}

void HighScores_Open(int row, int mode)
{
    // HighScores_Setup chooses the caption by HS_Mode, so both values are stored before the dialog
    // is opened.
    HS_Highlight = row;
    HS_Mode = mode;
    Dlg_Open(HighScores_Setup, HighScores_UI, HighScores_Draw, 1, 1, 1, "Dlg_HighScores");
}

int HighScores_Setup()
{
    GUIBtn* back = HS_Btns[HS_BTN_BACK];
    if (!back) return 0;
    const bool lost = HS_Mode == 1;
    if (lost) Game_paused = 1;
    const std::string& caption = MB_BTN_Texts[lost ? MB_BTN_CONTINUE_ID : MB_BTN_BACK_ID];
    const int w = PlatDraw_ImageWidth(back->img_default), h = PlatDraw_ImageHeight(back->img_default);
    // The same button serves both modes, so its caption and font are set afresh at each opening.
    back->SetInfo_Caption(caption, Fonts[lost ? 27 : 29].img, 231, 231, 253, BTN_FL_CAPTION_CENTRED, w / 2, h / 2);
    return 0;
}

int HighScores_UI()
{
    for (GUIBtn* b : HS_Btns)
        if (b) b->Update();
    if (!Dlg_IsTop(HighScores_UI)) return 0;   // a button left the screen
    if (PlatInput_KeyHit(VK_ESCAPE) > 0 || PlatInput_KeyHit(VK_RETURN) > 0) HighScores_OnBack();
    return 0;
}

int HighScores_Draw()
{
    const int w = PlatDraw_ImageWidth(img_opt_frame);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_Image(img_opt_frame, (float)HS_X, (float)HS_Y);
    for (GUIBtn* b : HS_Btns)
        if (b) b->Draw();
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    Font_Select(Font_FitWidth(HS_TITLE_NAME, 33, 320));
    Txt_DrawCentered(HS_TITLE_NAME, HS_X + (int)(w * 0.5), HS_Y + 94);
    Font_Select(31);
    const int line = PlatDraw_TextHeight();
    int offset = 220;
    for (int i = 0; i < HS_SLOTS; ++i) {
        // A user_id of -1 marks an unused row. It is skipped without moving offset, so it leaves
        // no gap.
        if (HS_Slots[i].user_id == -1) continue;
        if (i == HS_Highlight) PlatDraw_SetColor(150, 180, 80);
        else PlatDraw_SetColor(255, 255, 255);
        PlatDraw_Text((float)(HS_X + HS_NAME_LEFT), (float)(HS_Y + offset), HS_Names[i]);
        // the scores end at a column as far from the right edge as the names start from the left,
        // so a nine-letter name never runs into its score
        const std::string score = std::to_string(HS_Slots[i].score);
        // On a 600-pixel frame a 60-pixel score starts at 600 - 110 - 60 = 430 and ends at 490.
        PlatDraw_Text((float)(HS_X + w - HS_NAME_LEFT - PlatDraw_TextWidth(score)), (float)(HS_Y + offset), score);
        offset += line;
    }
    PlatDraw_SetColor(255, 255, 255);
    return 0;
}

void HighScores_OnBack()
{
    Dlg_Close();
    if (HS_Mode == 1) LoseGame_OpenBox();
    else if (HS_Mode == 0) Options_Open();
}

void HighScores_OnReset()
{
    HsConfirm_OpenBox();
}

void HighScores_DoReset()
{
    HS_Reset(1);
    Dlg_Close();
    // The screen opens again in the same mode, so leaving it still leads to the same place. No row
    // is marked, since the reset replaced them all.
    HighScores_Open(-1, HS_Mode);
}
