// board/spawn.cpp — keeping the board supplied: spawn cells refill themselves, the hold of matched
// cells runs out, the box and door flags of pieces are refreshed, and the door under the pointer is
// found. Also the board built from text that tests and benchmarks start from.
#include "board/board_play.h"

#include "board/board_ingame.h"
#include "board/piece_glyphs.h"
#include "core/gfx.h"
#include "core/input.h"
#include "core/gui.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

#include <algorithm>

// Runs the per-frame upkeep of the cells and builds test boards from text. Board_UpdateSpawns
// visits each cell once a pass: it looks for the door under the pointer, counts down the refill
// and hold timers and refreshes the piece's cover flags. Board_FromText sets up the cells, one
// colour set and one room, calls BoardPlay_Reset to clear the counters, and then places pieces and
// marks; Board_ToText writes the kinds back out in the same alphabet.
int Door_HoverX = 0, Door_HoverY = 0;

namespace {

constexpr int SPAWN_PERIOD_MS      = 150;
constexpr int SPAWN_PERIOD_IDLE_MS = 300;   // a room the player is not in refills more slowly
constexpr int DOOR_HOVER_PIXELS    = 42;

// A cell with no room, or with an id the table does not hold, counts as -1, the state of a room
// not yet entered.
int CellRoomState(const Table_cell* c)
{
    if (c->room_id < 0 || c->room_id >= Rooms_Count || c->room_id >= ROOMS_MAX) return -1;
    const Room* r = Rooms_Table[c->room_id].get();
    return r ? r->state : -1;
}

} // namespace

// Returns 1 and records the cell only when every test passes; a miss leaves the earlier hit in
// place. If two doors are in reach, the one scanned last wins.
int Door_CheckHover(int x, int y)
{
    if (!Table_InBounds(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    if (c->door_data == 0 || c->Cycle_Cnt != 0 || (c->portal_data & 0xFF) == 1) return 0;
    // The middle of the cell on the screen: its place on the board less the scroll of the view, so
    // it can be compared with the mouse.
    const int sx = Table_X0 + x * Cell_DX + Cell_HalfDX - Screen_X;
    const int sy = Table_Y0 + y * Cell_DY + Cell_HalfDY - Screen_Y;
    if (sx <= 0 || sx >= screen_dx || sy <= 0 || sy >= screen_dy) return 0;
    if (!Room::IsInsideCrt(x, y)) return 0;
    const long dx = Mouse_X - sx, dy = Mouse_Y - sy;
    // Compares squares to avoid a root: 42 x 42 = 1764, so an offset of 30, 29 (1741) hits and 30,
    // 30 (1800) misses.
    if (dx * dx + dy * dy > (long)DOOR_HOVER_PIXELS * DOOR_HOVER_PIXELS) return 0;
    Door_HoverX = x;
    Door_HoverY = y;
    return 1;
}

void Board_UpdateSpawns()
{
    // Cleared on each pass, so a door the pointer has left does not stay marked.
    Door_HoverX = Door_HoverY = 0;
    for (int x = 0; x < Table_DX; ++x)
        for (int y = 0; y < Table_DY; ++y) {
            // Stands before the void test because a door cell can itself be void, as the ones
            // Board_FromText makes are.
            Door_CheckHover(x, y);
            Table_cell* c = Table[x][y];
            if (c->void_) continue;
            // States 0 and -1, left uncompleted or not entered, take the longer period.
            const int period = CellRoomState(c) < 1 ? SPAWN_PERIOD_IDLE_MS : SPAWN_PERIOD_MS;

            // autospawn is the colour set to draw from, -1 for none. The timer runs only while the
            // cell is empty and not held, so a full cell keeps what is left of it.
            if (c->autospawn != -1 && !c->piece_id && !c->busy) {
                // The result is cut to whole milliseconds: a frame of 16.7 takes 150 to 133. With
                // frames of 16 the timer goes from 150 to 6 in nine passes, and the tenth spawns.
                c->autospawn_timer = (int)((float)c->autospawn_timer - Frame_ms);
                if (c->autospawn_timer < 1) {
                    c->piece_id = Piece_SpawnRandom(c->autospawn, Table_X0 + x * Cell_DX, Table_Y0 + y * Cell_DY);
                    c->autospawn_timer = period;
                }
            }
            // Runs after the refill step, so a cell whose hold ends in this pass starts counting
            // towards a new piece in the next one.
            if (c->busy_delay > 0) {
                c->busy_delay = (int)((float)c->busy_delay - Frame_ms);
                if (c->busy_delay < 1) {
                    c->busy_delay = 0;
                    c->busy = nullptr;
                }
            }
            // Read again after the spawn, so a piece made in this pass has its flags at once. Only
            // the low bytes of door_data and portal_data count here.
            if (Piece* p = c->piece_id.get()) {
                p->under_proxy = c->proxy > 0 ? 1 : 0;
                p->under_door = ((c->door_data & 0xFF) != 0 || (c->portal_data & 0xFF) == 1) ? 1 : 0;
            }
        }
}

// ---- reset of the play state and a board from text (test seams) ----------------------------------


void BoardPlay_Reset()
{
    // Has to be set before Move_NeededLength, which copies it further down. Scroll_ElasticMargin
    // likewise needs Tile_DX to be known already.
    Match_MinLength = 3;
    Match_Count = 0;
    Match_ArmFwdCount = Match_ArmBackCount = 0;
    Match_ByPlayer = 0;
    Match_NoScore = -1;
    Match_VertCount = Match_HorizCount = 0;
    Match_LastPlayerSize = 0;
    Destroy_SoundDelay = Destroy_Count = 0;
    Destroy_Pitch = 1.0f;
    Player_Matches = 0;
    Match_MatchMoneyTiles = 0;
    for (ManyPiecesOneSound& s : ManyPieces_Sounds) s = ManyPiecesOneSound{};

    Swap_Matched = Swap_SpecialAtDest = Swap_SpecialAtSrc = 0;
    Level_MovesMade = 0;

    Hint_Timer = 0;
    Hint_BestScore = -1;
    Hint_X1 = Hint_Y1 = Hint_X2 = Hint_Y2 = 0;
    Move_NeededLength = Match_MinLength;
    Door_HoverX = Door_HoverY = 0;
    Drag_Release_Flag = 0;
    Cell_Selected = 0;
    Drag_Armed = 0;

    Mouse_in_Table = Mouse_OutsideRoom = 0;
    Gripping = 0;
    Grip_ViewX = Grip_ViewY = Grip_MouseX = Grip_MouseY = 0;
    Autoscroll_X = Autoscroll_Y = Autoscroll_VX = Autoscroll_VY = 0;
    Scroll_FlingTimer = 0;
    Scroll_DragFactor = 3.0f;
    Scroll_ElasticMargin = 3 * Tile_DX;
    DragHand_Alpha = 0;
    Hover_Color = 0;

    Match_money = Match_Score = 0;
    Match_MovesLeft = Match_MovesLeftPrev = 0;
    ScoreMult_Reset();
    GemPurse_Reset();
    Match_ColorResSum = 0;
    Board_ResetVisibleBounds();
}

// ---- board from text ----------------------------------------------------------------

namespace {

// rows of a text block; a trailing newline adds no row
std::vector<std::string> Rows(const char* text)
{
    // Blank lines in the middle count as rows: "ab", an empty line and "cd" give three. A null
    // text gives none.
    std::vector<std::string> rows;
    if (!text) return rows;
    std::string row;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            rows.push_back(row);
            row.clear();
        } else {
            row += *p;
        }
    }
    if (!row.empty()) rows.push_back(row);
    return rows;
}

} // namespace

// Draws the board from two texts laid over each other, one for pieces and one for marks. The
// longest piece row sets the width and short rows are filled up with '.'; marks outside the piece
// text are ignored. Both sides are cut to TABLE_SIZE.
void Board_FromText(const char* pieces, const char* marks, int colours)
{
    const std::vector<std::string> rows = Rows(pieces);
    const std::vector<std::string> mrows = Rows(marks);
    int dx = 0;
    for (const std::string& r : rows) dx = std::max<int>(dx, (int)r.size());
    const int dy = std::min<int>((int)rows.size(), TABLE_SIZE);
    dx = std::min(dx, TABLE_SIZE);

    // The cells must exist first, because the room calls below skip their work on the cells when
    // there is no table.
    if (!Table[0][0]) Table_Init();
    Table_ResetAll();
    Pieces_Clear(0);
    ProbSet::Init();
    ProbSet* set = ProbSet::Create();
    // Equal weights make kinds 1 to colours equally frequent, stopping short of the rainbow.
    // CreateArray follows, once the weights are in.
    for (int k = 1; k <= colours && k < PIECE_RAINBOW; ++k) set->weights[k] = 10;
    set->CreateArray();
    Room::Init();
    Room::CreateFirst(dx, dy, 0);
    // Making the room current also sets Cell_DX and Cell_DY, which the piece positions below are
    // computed from.
    Room::SetCrt(0, 0);
    for (int& done : Rooms_Completed) done = 0;
    Screen_X = Screen_Y = 0;
    Level_BombPercent = 0;
    Level_Coin1Proc = Level_Coin2Proc = Level_ManaBottleGenPeriod = 0;
    BoardPlay_Reset();
    // what the board reads of the spells, the scenes and the reveal starts clear as well
    Spellsticked = Spells_AnyOwned = 0;
    Level_BombBonus = 0;
    IngameIntro_On = 0;
    Mouse_Over_Inventory = 0;
    conv_dlg_crt_id = 0;
    TimeBonus_Record.clear();

    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            Table_cell* c = Table[x][y];
            const char ch = x < (int)rows[y].size() ? rows[y][x] : '.';
            const char m = y < (int)mrows.size() && x < (int)mrows[y].size() ? mrows[y][x] : ' ';
            c->background = 0;
            c->bg_initial = 0;
            c->Cycle_Cnt = c->delay_timer = c->anim_timer = 0;
            c->proxy_counter = c->proxy_color = c->proxy_frame = 0;
            c->img_id = c->img2_id = 0;
            c->Key_type = 0;
            // Void and door cells end here, so a piece character under a 'D' is ignored and
            // neither kind of cell refills.
            if (ch == '#' || m == 'D') {
                c->void_ = 1;
                c->autospawn = -1;
                if (m == 'D') c->door_data = 1;
                continue;
            }
            // These marks change the cell. The letters c, d, f and O change the piece instead and
            // are handled once it exists, so on an empty cell they do nothing.
            switch (m) {
            case 's': c->background = c->bg_initial = 1; break;
            case 'i': c->background = c->bg_initial = 2; break;
            case 'j': c->background = c->bg_initial = 3; break;
            case 'b': c->proxy = 1; c->proxy_frame = 1; break;
            case 'B': c->proxy = 1; c->proxy_counter = 2; break;
            case 'F': c->fow = 1; break;
            case 'P': c->portal_data = 1; break;
            case '^': c->autospawn = 0; break;
            case 'n': c->autospawn = -1; break;
            default: break;
            }
            // A character that is neither glyph nor gem, '.' among them, leaves the cell empty. Of
            // the others, 'b' is gem kind 11, while 'w' is an item with key colour 3.
            const PieceGlyph* glyph = PieceGlyph_Find(ch);
            const int kind = glyph ? glyph->kind : PieceGlyph_GemKind(ch);
            if (kind == 0) continue;
            // BDP_Create takes cell coordinates, Piece_CreateByColor takes pixels. A glyph without
            // a key colour passes -1.
            PieceRef p = glyph && glyph->item ? BDP_Create(x, y, glyph->item, glyph->key ? glyph->key : -1, 0)
                                              : Piece_CreateByColor(Table_X0 + x * Cell_DX, Table_Y0 + y * Cell_DY, kind);
            if (!p) continue;
            // Piece_Create gives new pieces the start speed; those on a drawn board begin at rest.
            p->speed = 0;
            if (m == 'c') p->shields_count = 1;
            if (m == 'd') p->shields_count = 2;
            if (m == 'f') p->frozen = 1;
            if (m == 'O') p->bomb = 1;
            // The same flags as in Board_UpdateSpawns, so they hold before its first pass.
            // door_data is not tested, as cells marked 'D' were skipped above.
            p->under_proxy = c->proxy > 0 ? 1 : 0;
            p->under_door = (c->portal_data & 0xFF) == 1 ? 1 : 0;
            c->piece_id = p;
        }
}

// Writes kinds only, so the way back loses detail: an amulet read from 'A' comes out as the plain
// item 'I', marks are dropped and a door shows as '#'. A kind outside the alphabet, such as 18,
// becomes '?'.
std::string Board_ToText()
{
    std::string out;
    for (int y = 0; y < Table_DY; ++y) {
        for (int x = 0; x < Table_DX; ++x) {
            const Table_cell* c = Table[x][y];
            if (c->void_) out += '#';
            else if (!c->piece_id) out += '.';
            else if (const char ch = PieceGlyph_Char(c->piece_id->color)) out += ch;
            else out += '?';
        }
        out += '\n';
    }
    return out;
}
