// Special pieces: the stomper box (pattern, edges, life at several frame rates), the bomb hit, the
// snowball and its shots.
#include "tests/board/specials_fixture.h"

#include <string>

namespace {

// Runs the stomper box, the bomb hit, the snowball and its shots on small boards built from text,
// then reads the outcome from the board text, the piece fields and the effect log. A test builds
// its board, triggers one action and, where shots are in flight, lets FlyShots carry them to their
// end before it checks. Board, piece list, money and log are global, so a loop that counts effects
// or money per case clears them first. The tests at the end read the level files instead, which
// needs the built-in pack registered beforehand.
class Specials : public SpecialsFixture {
protected:
    // Counts by orientation: 0 for shots flying along a row, 1 for shots flying along a column,
    // the same split FlyShots uses to pick the mover.
    static int Shots(int vertical)
    {
        int n = 0;
        for (const PieceRef& p : Pieces_List)
            if (p->color == PIECE_SNOWBALL_SHOT && p->launched_vertical == vertical) ++n;
        return n;
    }
    // moves every shot until none is left (or a limit)
    static void FlyShots(int frames = 4000)
    {
        // One round moves each shot once. The limit ends the loop if a shot never leaves the list.
        for (int f = 0; f < frames; ++f) {
            // The shots are copied out first because moving one can change Pieces_List: a spent
            // shot leaves it and a snowball met on the way adds new ones. Those new shots start
            // moving in the next round.
            std::vector<PieceRef> shots;
            for (const PieceRef& p : Pieces_List)
                if (p->color == PIECE_SNOWBALL_SHOT) shots.push_back(p);
            if (shots.empty()) return;
            for (const PieceRef& s : shots) {
                // The copy may still hold a shot that has left the list since it was taken; such a
                // shot must not move again.
                if (!s->listed) continue;
                if (s->launched_vertical == 1) Shot_MoveV(s);
                else Shot_MoveH(s);
            }
        }
    }
};

const char* const FIVE = "12345\n34512\n51234\n23451\n45123";

// ---- stomper box ----------------------------------------------------------------------------------

TEST_F(Specials, StompHitsAboveDiagonallyBelowAndBelowButNeverTheSides)
{
    Board_FromText("12345\n34512\n51X34\n23451\n45123");
    const PieceRef box = At(2, 2);
    ASSERT_EQ(box->color, PIECE_STOMPER);
    Stomper_Stomp(box);
    const std::string after = Board_ToText();
    // Of the 3 x 3 block around (2,2) the rows above and below are emptied, six cells in all,
    // while the box's own row keeps 1 and 3 beside it.
    EXPECT_EQ(after, "12345\n3...2\n51X34\n2...1\n45123\n");   // (1,2) and (3,2) untouched
    EXPECT_EQ(Fx_CountSound(Snd_SpellBomb), 1);
    EXPECT_EQ(box->spelldata_counter, 1);    // a field cell below: the box goes on
}

// Each case puts the box on a fresh 3 x 3 board and compares the whole board, so a hit that
// wrapped to another row or column would show.
TEST_F(Specials, StompAtTheBoardsEdgesStaysOnTheBoard)
{
    struct Case { int x, y; const char* after; int counter; };
    const Case cases[] = {
        {0, 0, "X23\n..5\n512\n", 1},        // corner: only the diagonal and the cell below
        {2, 0, "12X\n3..\n512\n", 1},
        {0, 2, "123\n..5\nX12\n", 0},        // last row: the edge below stops the box
        {2, 2, "123\n3..\n51X\n", 0},
        {1, 1, "...\n3X5\n...\n", 1},
    };
    for (const Case& c : cases) {
        Board_FromText("123\n345\n512");
        Table[c.x][c.y]->piece_id = nullptr;
        // The creator takes pixels, 64 to a cell, so column 2 is x = 128. The cell is then pointed
        // at the box by hand.
        PieceRef box = Piece_CreateByColor(c.x * 64, c.y * 64, PIECE_STOMPER);
        Table[c.x][c.y]->piece_id = box;
        // Starting from 1 makes both outcomes visible: it stays 1 when the box may go on and falls
        // to 0 when the last row stops it.
        box->spelldata_counter = 1;
        Stomper_Stomp(box);
        EXPECT_EQ(Board_ToText(), c.after) << c.x << "," << c.y;
        EXPECT_EQ(box->spelldata_counter, c.counter) << c.x << "," << c.y;
    }
}

// The box stands at (1,1), so the cell that decides is (1,2): a door or portal comes from the
// marks, the void from the # in the pieces.
TEST_F(Specials, DoorPortalOrVoidBelowStopsTheBox)
{
    const char* cases[][2] = {{"123\n3X5\n512", "...\n...\n.D."}, {"123\n3X5\n512", "...\n...\n.P."},
                              {"123\n3X5\n5#2", "...\n...\n..."}};
    for (const auto& c : cases) {
        const char* m = c[1];
        Board_FromText(c[0], m);
        const PieceRef box = At(1, 1);
        // From 5, a result of 0 can only mean a full stop, not one stomp counted off.
        box->spelldata_counter = 5;
        Stomper_Stomp(box);
        EXPECT_EQ(box->spelldata_counter, 0) << m;
    }
}

// With the counter at 2 the box needs two hits: the first leaves it charging, the second wakes it.
// The frozen hit before them must not use up either.
TEST_F(Specials, StomperHitsOnlyWhileChargingAndNotFrozen)
{
    Board_FromText("X");
    const PieceRef box = At(0, 0);
    box->spelldata_counter = 2;
    box->frozen = 1;
    Stomper_Hit(box);
    EXPECT_EQ(box->spelldata_counter, 2);
    box->frozen = 0;
    Stomper_Hit(box);
    EXPECT_EQ(box->spelldata_state, STOMPER_CHARGING);
    Stomper_Hit(box);
    EXPECT_EQ(box->spelldata_state, STOMPER_WAKING);
    Stomper_Hit(box);
    EXPECT_EQ(box->spelldata_counter, 0);    // a waking box ignores hits
}

// The whole life of a box at a given frame time: woken, eight stomps at least 1200 ms apart, gone.
class StomperLife : public Specials, public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(StomperLife, EightStompsThenTheBoxLeavesItsCell)
{
    // The pair sets the same frame in two units, milliseconds for the timers and seconds for
    // movement and fading. The third pair makes them disagree on purpose: 5 ms against 0.001 s.
    Frame_ms = GetParam().first;
    Frame_dt_s = GetParam().second;
    Board_FromText("1234512345\n3451234512\n5123X51234\n2345123451\n4512345123\n1234512345");
    const PieceRef box = At(4, 2);
    Stomper_Hit(box);
    ASSERT_EQ(box->spelldata_state, STOMPER_WAKING);
    // the drawing ends the waking frames this way
    box->spelldata_state = STOMPER_WAITING;
    box->spelldata_counter = STOMPER_STOMPS;
    std::vector<double> stomps;
    double t = 0;
    // Eight stomps 1200 ms apart span 8400 ms, which is 1680 frames even at 5 ms, so the limit is
    // reached only by a box that never leaves.
    for (int f = 0; f < 200000 && box->listed; ++f) {
        // Nothing is drawn in this loop, so the stomping strip is put on its last frame by hand.
        if (box->spelldata_state == STOMPER_STOMPING) box->image_id = (float)(box->img_count - 1);
        const int before = Fx_CountSound(Snd_SpellBomb);
        Specials_Update();
        t += Frame_ms;
        // A stomp is recognised by its sound: the count in the log rises during the update, and
        // the time of that frame is noted.
        if (Fx_CountSound(Snd_SpellBomb) > before) stomps.push_back(t);
    }
    ASSERT_EQ(stomps.size(), 8u);
    // The gap is a lower bound because time advances in whole frames: at 33.33 ms, 36 frames give
    // only 1199.88 ms, so the next stomp takes at least 37.
    for (size_t i = 1; i < stomps.size(); ++i) EXPECT_GE(stomps[i] - stomps[i - 1], 1200.0) << i;
    EXPECT_FALSE(box->listed);
    EXPECT_FALSE(Table[4][2]->piece_id == box);
    EXPECT_GE(box->spelldata_counter, 0);
    EXPECT_EQ(Fx_CountEffect("Gfx_Puff"), 1);
}

// 60 and 30 frames a second, and 1000 a second where the frame timer is clamped to 5 ms while the
// fade runs on real time: the box must still leave.
INSTANTIATE_TEST_SUITE_P(FrameRates, StomperLife,
                         ::testing::Values(std::make_pair(16.67f, 0.01667f), std::make_pair(33.33f, 0.03333f),
                                           std::make_pair(5.0f, 0.001f)));

TEST_F(Specials, StomperOutsideTheRoomOrPausedWaits)
{
    Board_FromText("1234\n2X41\n3412");
    const PieceRef box = At(1, 1);
    box->spelldata_state = STOMPER_WAITING;
    box->spelldata_counter = 1;
    Game_paused = 1;
    // 200 frames at 60 a second last over 3 s, well past the 1200 ms between stomps, so a timer
    // that ran during the pause would show.
    for (int i = 0; i < 200; ++i) Specials_Update();
    EXPECT_EQ(box->spelldata_timer, STOMPER_INTERVAL_MS);
    Game_paused = 0;
    // x2_cell is the first column past the room: at 1, column 0 is still inside and the box in
    // column 1 is not.
    Room_crt_obj->x2_cell = 1;               // the box's cell leaves the current room
    for (int i = 0; i < 200; ++i) Specials_Update();
    EXPECT_EQ(box->spelldata_timer, STOMPER_INTERVAL_MS);
}

// ---- bomb hit -------------------------------------------------------------------------------------

TEST_F(Specials, BombHitByCellContent)
{
    struct Case { char piece; char mark; const char* what; };
    const Case cases[] = {
        {'.', '.', "empty"}, {'2', 'b', "box"}, {'2', 'f', "frozen"}, {'I', '.', "item"},
        {'X', '.', "stomper"}, {'o', '.', "snowball"}, {'2', 'c', "chained"}, {'C', '.', "coin"},
        {'T', 'f', "frozen coin"}, {'2', 'j', "gem on ice"},
    };
    for (const Case& c : cases) {
        std::string pieces = "131\n4?4\n131", marks = "...\n.?.\n...";
        // Index 5 is the centre cell: three characters and a line break for the first row, then
        // one more column.
        pieces[5] = c.piece;
        marks[5] = c.mark;
        Board_FromText(pieces.c_str(), marks.c_str());
        Match_money = 0;
        Fx_RecordReset();
        Match_saved_bought_hammer_refill = 0;
        Inv_Record.clear();
        // The reference is taken before the hit, since the cell may let go of its piece while the
        // checks still read its fields.
        const PieceRef p = At(1, 1);
        Bomb_HitCell(1, 1);
        const std::string what = c.what;
        const Table_cell* cell = Table[1][1];
        if (what == "empty") {
            EXPECT_FALSE(cell->busy);
        } else if (what == "box") {
            // The hit is used up by the box around the gem: the cover goes and the gem does not
            // start to fade.
            EXPECT_EQ(cell->proxy, 0);
            EXPECT_NE(p->Fade_speed, BOMB_HIT_FADE);
        } else if (what == "frozen" || what == "frozen coin") {
            // Frost absorbs the hit in the same way, for a gem and a coin alike; the piece stays
            // in its cell.
            EXPECT_EQ(p->frozen, 0) << what;
            EXPECT_TRUE(cell->piece_id == p) << what;
            EXPECT_NE(p->Fade_speed, BOMB_HIT_FADE) << what;
        } else if (what == "item") {
            // A bomb leaves an item where it is, unlike a shot, which sends it off the board.
            EXPECT_TRUE(cell->piece_id == p);
            EXPECT_EQ(p->state2, ITEM_ON_BOARD);
        } else if (what == "stomper") {
            EXPECT_EQ(p->spelldata_state, STOMPER_WAKING);
        } else if (what == "snowball") {
            EXPECT_FALSE(cell->piece_id);
            EXPECT_EQ(Shots(0), 2);
        } else if (what == "chained") {
            // Chains do not shield the gem: they break and it fades from the same hit.
            EXPECT_EQ(p->Fade_speed, BOMB_HIT_FADE);
            EXPECT_EQ(Fx_CountEffect("Gfx_ChainLinks"), 1);
        } else if (what == "coin") {
            EXPECT_EQ(Match_money, 200);
            EXPECT_FALSE(cell->piece_id);
        } else if (what == "gem on ice") {
            EXPECT_EQ(cell->background, 0);
            // The cell stays reserved for the hold time, which Board_UpdateSpawns counts down
            // before it drops the marker.
            EXPECT_EQ(cell->busy_delay, BOMB_HIT_HOLD_MS);
            EXPECT_TRUE(cell->busy == Cell_ReserveMarker);
            EXPECT_EQ(p->Fade_speed, BOMB_HIT_FADE);
        }
    }
    Board_FromText("12\n21");
    Bomb_HitCell(-1, 0);      // off the board: nothing, no crash
    Bomb_HitCell(2, 2);
    EXPECT_EQ(Board_ToText(), "12\n21\n");
}

// ---- snowball and shots ---------------------------------------------------------------------------

TEST_F(Specials, LaunchFiresTheShotsOfItsDirection)
{
    // Each row gives the direction, then the expected shots along the row and along the column.
    // Direction 5 matches none: the ball is still spent, with its event and sound, but fires
    // nothing.
    const int dirs[][3] = {{0, 2, 0}, {1, 0, 2}, {2, 2, 2}, {5, 0, 0}};
    for (const auto& d : dirs) {
        Board_FromText("1o2");
        Fx_RecordReset();
        Match_saved_bought_hammer_refill = 0;
        Inv_Record.clear();
        At(1, 0)->launched_vertical = d[0];
        Snowball_Launch(1, 0, -1);
        EXPECT_EQ(Shots(0), d[1]) << d[0];
        EXPECT_EQ(Shots(1), d[2]) << d[0];
        EXPECT_FALSE(At(1, 0));
        EXPECT_EQ(Fx_CountEvent(6), 1);
        EXPECT_EQ(Fx_CountSound(Snd_LauncherActivate), 1);
    }
    Board_FromText("1o2");
    At(1, 0)->falling = 1;
    Snowball_Launch(1, 0, -1);
    EXPECT_TRUE(At(1, 0));                   // a falling ball is not launched
}

// A shot flies right from the empty cell 0 over cell 1 toward the gem in cell 2.
TEST_F(Specials, ShotAcrossEachKindOfCell)
{
    struct Case { char piece; char mark; bool passes; const char* what; };
    const Case cases[] = {
        {'3', '.', true, "gem"}, {'3', 'd', true, "chained gem"}, {'3', 'b', true, "box without counter"},
        {'3', 'B', false, "box with counter"}, {'.', 'D', false, "door"}, {'.', 'P', false, "portal"},
        {'#', '.', false, "void"}, {'X', '.', false, "stomper"}, {'I', '.', true, "item"},
        {'C', '.', true, "coin"}, {'3', 'f', true, "frozen gem"}, {'3', 'F', true, "fog"},
    };
    for (const Case& c : cases) {
        std::string pieces = ".?2", marks = "...";
        pieces[1] = c.piece;
        marks[1] = c.mark;
        Board_FromText(pieces.c_str(), marks.c_str());
        Fx_RecordReset();
        Match_saved_bought_hammer_refill = 0;
        Inv_Record.clear();
        Match_money = 0;
        const PieceRef p = At(1, 0);
        Shot_Create(SHOT_START_SPEED, 0, 0, 0, 0);
        FlyShots();
        EXPECT_EQ(Shots(0), 0) << c.what;
        // The gem in cell 2 tells whether the shot got through: it is gone if the shot passed the
        // middle cell and still there if it was stopped.
        EXPECT_EQ(At(2, 0) == nullptr, c.passes) << c.what;
        const std::string what = c.what;
        const Table_cell* cell = Table[1][0];
        // A counted box stops the shot and stands with 1 left, while one without a counter breaks
        // and lets it pass.
        if (what == "box with counter") { EXPECT_EQ(cell->proxy_counter, 1); }
        if (what == "box without counter") { EXPECT_EQ(cell->proxy, 0); }
        if (what == "stomper") { EXPECT_EQ(p->spelldata_state, STOMPER_WAKING); }
        if (what == "item") { EXPECT_EQ(p->state2, ITEM_LEAVING); }
        if (what == "coin") { EXPECT_EQ(Match_money, 200); }
        if (what == "frozen gem") {
            EXPECT_EQ(p->frozen, 0);
            EXPECT_TRUE(At(1, 0) == p);      // one frost hit, the gem stays
        }
        if (what == "fog") { EXPECT_EQ(cell->fow, 0); }
        if (what == "gem" || what == "chained gem") { EXPECT_FALSE(At(1, 0)) << what; }
    }
}

TEST_F(Specials, ShotBreaksEveryTileLayerOfTheCellsItCrosses)
{
    Board_FromText("...", "sji");
    Shot_Create(SHOT_START_SPEED, 0, 0, 0, 0);
    FlyShots();
    // Column 0 is included: the cell a shot starts in counts as crossed.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Table[x][0]->background, 0) << x;
}

TEST_F(Specials, SnowballsMetByAShotLaunchCrosswise)
{
    // a horizontal shot meets the ball at (2,1): it fires up and down
    Board_FromText("12345\n..o..\n34512");
    // The last two arguments are the start in pixels, so y = 64 puts the shot in row 1 with the
    // ball.
    Shot_Create(SHOT_START_SPEED, 0, 0, 0, 64);
    // The new shot is the last piece in the list, so back() finds it. The loop has to end once the
    // ball is gone, because the ball's own shots are then at the end and fly along the column.
    for (int f = 0; f < 4000 && At(2, 1); ++f) Shot_MoveH(Pieces_List.back());
    EXPECT_FALSE(At(2, 1));
    EXPECT_EQ(Shots(1), 2);
}

TEST_F(Specials, ShotAcceleratesByWholePixelsOnly)
{
    Board_FromText("......");
    Shot_Create(SHOT_START_SPEED, 0, 0, 64, 0);
    Shot_Create(-SHOT_START_SPEED, 0, 0, 192, 0);
    // New pieces go to the end of the list, so the shot created first is the second to last.
    const PieceRef right = *std::next(Pieces_List.begin(), (long)Pieces_List.size() - 2);
    const PieceRef left = Pieces_List.back();
    Frame_dt_s = 0.003f;                     // 300 x 0.003 = 0.9: no step
    Shot_MoveH(right);
    Shot_MoveH(left);
    EXPECT_FLOAT_EQ(right->speed, SHOT_START_SPEED);
    // The step follows the sign of the speed, so a shot flying left becomes more negative as it
    // gets faster.
    EXPECT_FLOAT_EQ(left->speed, -SHOT_START_SPEED);
    Frame_dt_s = 0.01f;                      // 3 px/s more, away from the ball
    Shot_MoveH(right);
    Shot_MoveH(left);
    EXPECT_FLOAT_EQ(right->speed, SHOT_START_SPEED + 3);
    EXPECT_FLOAT_EQ(left->speed, -SHOT_START_SPEED - 3);
}

TEST_F(Specials, CreatorsTakeTheirCellAndSetTheirStrips)
{
    Board_FromText("123");
    const PieceRef old = At(1, 0);
    const PieceRef r = Rainbow_Create(64, 0);
    EXPECT_TRUE(At(1, 0) == r);
    // The piece that held the cell is marked through state2 as well as replaced, which is why a
    // reference to it was kept.
    EXPECT_EQ(old->state2, 99);
    EXPECT_EQ(r->img_count, 40);
    EXPECT_EQ(r->anim_period, 40);
    const PieceRef s = Snowball_Create(128, 0, 2);
    EXPECT_TRUE(At(2, 0) == s);
    EXPECT_EQ(s->launched_vertical, 2);
    EXPECT_EQ(s->img_count, Launcher_Frame_Count);
    EXPECT_EQ(Tut_Steps[17].condition, GAME_MODE_INGAME);
    // A non-zero value is set first so that the reset by Golden_Create can be seen.
    Table[0][0]->bottom_line = 20;
    const PieceRef g = Golden_Create(0, 0, 18, img_golden2);
    EXPECT_EQ(Table[0][0]->bottom_line, 0);
    EXPECT_EQ(g->img_count, 1);
    // a pixel off the board takes no cell
    const PieceRef off = Rainbow_Create(-10, 0);
    // In C++ -10 / 64 is 0, so a creator that only divided the pixel would land in column 0 and
    // push out the piece there.
    EXPECT_TRUE(At(0, 0) == g);
    (void)off;
}

TEST_F(Specials, SwappableRule)
{
    Board_FromText("1X");
    EXPECT_EQ(Piece_IsSwappable(At(0, 0)), 1);
    EXPECT_EQ(Piece_IsSwappable(At(1, 0)), 0);
    At(0, 0)->frozen = 1;
    EXPECT_EQ(Piece_IsSwappable(At(0, 0)), 0);
    // Frost is cleared again so that the shield alone has to block the swap.
    At(0, 0)->frozen = 0;
    At(0, 0)->shields_count = 1;
    EXPECT_EQ(Piece_IsSwappable(At(0, 0)), 0);
}

} // namespace

// ---- where the levels bring each piece in -----------------------------------------------------

#include "platform/plat_file.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "spells/spells.h"

namespace {

// Walks levels 1 to 100 in order and notes for each feature the first level that has it, so moving
// a piece to an earlier or later level fails here.
TEST(SpecialsLevels, FirstLevelOfEachPiece)
{
    // The static initialiser registers the pack once, before the first file is read; the comma
    // expression only supplies the value true.
    static const bool registered = (PlatPack_RegisterBuiltin(), true);
    (void)registered;
    enum { BOMB, COIN_DROP, MANA_DROP, ITEM, KEY, FROZEN, SNOWBALL, STOMPER, PLACED_COIN, FEATURES };
    // the tutorial's levels bring the first item (level 2's amulet) and key (level 3's) early
    const int want[FEATURES] = {25, 8, 15, 2, 3, 64, 64, 74, 76};
    // 0 means not met yet, which works because levels count from 1. A feature found in no level
    // stays 0 and fails the comparison.
    int first[FEATURES] = {};
    for (int n = 1; n <= 100; ++n) {
        std::string bytes, error;
        LevelFileData d;
        ASSERT_TRUE(PlatFile_ReadAll(std::string(Level_Incbin_Prefix) + Level_FileName(n, ".lev"), bytes)) << n;
        ASSERT_TRUE(LevelFile_Parse(bytes, Level_FileName(n, ".lev"), d, error)) << error;
        bool has[FEATURES] = {};
        has[BOMB] = d.header.BombPercent > 0;
        has[COIN_DROP] = d.header.Coin1Proc > 0;
        has[MANA_DROP] = d.header.ManaBottleGenPeriod > 0;
        for (const LevelDataCell& c : d.cells) {
            // A bomb counts whether the level drops it by percentage or has it placed in a cell.
            has[BOMB] |= c.bomb != 0;
            // Keys share the item colour, so they are left out here and counted by their type on
            // the next line.
            has[ITEM] |= c.color == PIECE_BDP && c.bdp_type != ITEM_KIND_KEY;
            has[KEY] |= c.bdp_type == ITEM_KIND_KEY;
            has[FROZEN] |= c.frozen > 0;
            has[SNOWBALL] |= c.color == PIECE_SNOWBALL;
            has[STOMPER] |= c.color == PIECE_STOMPER;
            has[PLACED_COIN] |= c.color == PIECE_COIN1 || c.color == PIECE_COIN2;
        }
        for (int f = 0; f < FEATURES; ++f)
            if (has[f] && !first[f]) first[f] = n;
    }
    for (int f = 0; f < FEATURES; ++f) EXPECT_EQ(first[f], want[f]) << "feature " << f;
}

// The level that brings in frost also gives the means to thaw it, and the stomper level sets its
// boxes where they have a column to stamp down.
TEST(SpecialsLevels, IntroductionsCanBePlayed)
{
    static const bool registered = (PlatPack_RegisterBuiltin(), true);
    (void)registered;
    auto load = [](int n) {
        std::string bytes, error;
        LevelFileData d;
        PlatFile_ReadAll(std::string(Level_Incbin_Prefix) + Level_FileName(n, ".lev"), bytes);
        // A gtest ASSERT cannot be used in a lambda that returns a value, so a parse error is
        // recorded and the data is returned as it is.
        EXPECT_TRUE(LevelFile_Parse(bytes, Level_FileName(n, ".lev"), d, error)) << error;
        return d;
    };
    const LevelFileData frost = load(64);
    int bombs = 0, balls = 0;
    for (const LevelDataCell& c : frost.cells) {
        bombs += c.bomb;
        balls += c.color == PIECE_SNOWBALL;
    }
    // Both are ways to thaw: a bomb hit and a shot each take the frost off a gem.
    EXPECT_GT(bombs, 0);
    EXPECT_GT(balls, 0);
    const LevelFileData st = load(74);
    const int w = st.header.table_dx, h = st.header.table_dy;
    int boxes = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Cells are stored row by row: in a table 9 wide, column 2 of row 3 is 3 x 9 + 2 = 29.
            if (st.cells[(size_t)y * w + x].color != PIECE_STOMPER) continue;
            ++boxes;
            int below = 0;
            // Counts the cells straight below up to the first void or the bottom. In a table of 8
            // rows a box in row 3 has rows 4 to 7 under it, just the 4 required.
            for (int yy = y + 1; yy < h && !st.cells[(size_t)yy * w + x].void_; ++yy) ++below;
            EXPECT_GE(below, 4) << x << "," << y;
        }
    // Without this a level with no box at all would pass, as the loop would have nothing to check.
    EXPECT_GT(boxes, 0);
}

} // namespace
