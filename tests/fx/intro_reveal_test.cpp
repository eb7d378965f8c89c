// The board's reveal at a level start: where each pattern seeds, how input cuts it short, how it
// ends, the one-cell offset of its reads, and a room window that a damaged level file set anywhere.
#include "tests/fx/snd_fixture.h"

#include "board/board.h"
#include "board/board_ingame.h"
#include "platform/plat_input.h"

namespace {

class IntroRevealTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatInput_FlushKeys();
        PlatInput_FlushMouse();
        PlatInput_BeginFrame();
        room_ = RoomRef(new Room);
        SetWindow(10, 20, 16, 25);
        Room_crt_obj = room_;
        IntroReveal_Create();
        PlatRand_Seed(99);
        IntroReveal_ResetForLevel();
        Table_X0 = Table_Y0 = 0;
        Cell_DX = Cell_DY = 64;
        Table_DX = Table_DY = 40;
    }
    void TearDown() override
    {
        Room_crt_obj = nullptr;
        IngameIntro_On = 0;
        PlatInput_OnKey(VK_LCONTROL, false);
        PlatInput_OnMouseButton(1, false);
        PlatInput_OnMouseButton(2, false);
        PlatInput_FlushKeys();
        PlatInput_FlushMouse();
        PlatInput_BeginFrame();
    }
    void SetWindow(int x, int y, int x2, int y2)
    {
        room_->x_cell = x;
        room_->y_cell = y;
        room_->x2_cell = x2;
        room_->y2_cell = y2;
    }
    // Cells of the map above zero.
    static std::vector<std::pair<int, int>> Lit()
    {
        std::vector<std::pair<int, int>> lit;
        for (int i = 0; i < INTRO_REVEAL_SIZE; ++i)
            for (int j = 0; j < INTRO_REVEAL_SIZE; ++j)
                if (IntroReveal_Map[i][j] > 0.0f) lit.push_back({i, j});
        return lit;
    }
    RoomRef room_;
};

TEST_F(IntroRevealTest, ResetStartsAFreshRevealFromDarkness)
{
    IntroReveal_Map[3][4] = 0.7f;
    Global_Alpha = 1.0f;
    IngameIntro_On = 0;
    IntroReveal_ResetForLevel();
    EXPECT_EQ(IngameIntro_On, 1);
    EXPECT_EQ(Global_Alpha, 0.0f);
    EXPECT_EQ(IntroReveal_Map[3][4], 0.0f);
    EXPECT_GE(IntroReveal_Pattern, 0);
    EXPECT_LE(IntroReveal_Pattern, 4);
}

TEST_F(IntroRevealTest, EachPatternSeedsItsCellsOfTheWindow)
{
    // window columns 10..16, rows 20..25; the first step seeds and then diffuses once, so a
    // seed cell holds its seed plus nothing (its neighbours were 0 when it was summed)
    struct Case {
        int pattern;
        std::vector<std::pair<int, int>> seeds;
    };
    const Case cases[] = {
        {0, {{13, 22}}},
        {1, {{10, 20}, {16, 25}, {16, 20}, {10, 25}}},
        {2, {{10, 20}, {16, 25}}},
        {3, {{16, 20}, {10, 25}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pattern);
        IntroReveal_ResetForLevel();
        IntroReveal_Pattern = k.pattern;
        EXPECT_EQ(IntroReveal_Step(), 0);
        // the seeds hold their amount (and a little of what spread back to them in the same
        // pass); every other cell only a fraction of a neighbour's
        for (auto [c, r] : Lit()) {
            bool seed = false;
            for (auto [sc, sr] : k.seeds) seed |= c == sc && r == sr;
            if (seed) {
                EXPECT_GE(IntroReveal_Map[c][r], 0.001f) << c << "," << r;
                EXPECT_LT(IntroReveal_Map[c][r], 0.0011f) << c << "," << r;
            } else {
                EXPECT_LT(IntroReveal_Map[c][r], 0.0003f) << c << "," << r;
            }
            EXPECT_GE(c, 10);
            EXPECT_LE(c, 16);
            EXPECT_GE(r, 20);
            EXPECT_LE(r, 25);
        }
    }
    // pattern 4: one random cell of the window a frame, half the amount
    IntroReveal_ResetForLevel();
    IntroReveal_Pattern = 4;
    IntroReveal_Step();
    float top = 0.0f;
    for (auto [c, r] : Lit()) top = std::max(top, IntroReveal_Map[c][r]);
    EXPECT_GE(top, 0.0005f);
    EXPECT_LT(top, 0.00055f);
}

TEST_F(IntroRevealTest, AHeldButtonOrCtrlEndsItAtOnceWithoutWritingAnything)
{
    struct Case {
        const char* what;
        void (*press)();
    };
    const Case cases[] = {
        {"left button", [] { PlatInput_OnMouseButton(1, true); }},
        {"right button", [] { PlatInput_OnMouseButton(2, true); }},
        {"left Ctrl", [] { PlatInput_OnKey(VK_LCONTROL, true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        IntroReveal_ResetForLevel();
        IntroReveal_Pattern = 0;
        k.press();
        EXPECT_EQ(IntroReveal_Step(), 1);
        EXPECT_EQ(IngameIntro_On, 0);
        // only the seed was added; no cell of the window was written
        EXPECT_EQ(Lit().size(), 1u);
        PlatInput_OnKey(VK_LCONTROL, false);
        PlatInput_OnMouseButton(1, false);
        PlatInput_OnMouseButton(2, false);
        PlatInput_BeginFrame();
    }
}

TEST_F(IntroRevealTest, OneTypedKeyHoldsTheFirstColumnForOneFrame)
{
    IntroReveal_Pattern = 1;
    IntroReveal_Step();
    const float first_column = IntroReveal_Map[10][21], second_column = IntroReveal_Map[11][20];
    PlatInput_OnText("k");
    EXPECT_EQ(IntroReveal_Step(), 1);
    EXPECT_EQ(IngameIntro_On, 1);
    EXPECT_EQ(IntroReveal_Map[10][21], first_column);   // column 10 was cut short at its first cell
    EXPECT_GT(IntroReveal_Map[11][20], second_column);  // column 11 went on
    EXPECT_EQ(PlatInput_GetChar(), 0);                  // the key was taken
    EXPECT_EQ(IntroReveal_Step(), 0);
    EXPECT_GT(IntroReveal_Map[10][21], first_column);
}

TEST_F(IntroRevealTest, ARevealLeftAloneEndsFullWithNoInput)
{
    int frames = 0, last = -1;
    while (IngameIntro_On && frames < 20000) {
        last = IntroReveal_Step();
        ++frames;
    }
    EXPECT_EQ(IngameIntro_On, 0);
    EXPECT_EQ(last, 0);
    EXPECT_GT(frames, 30);
    for (int c = 10; c <= 16; ++c)
        for (int r = 20; r <= 25; ++r) EXPECT_EQ(IntroReveal_Map[c][r], 1.0f);
    EXPECT_EQ(IntroReveal_Step(), 0);           // after the end: nothing
}

TEST_F(IntroRevealTest, ReadsAreOneCellFurtherOnAndOffTheBoardIsMinusOne)
{
    IntroReveal_Map[5][8] = 0.25f;
    IntroReveal_Map[1][1] = 0.5f;
    struct Case {
        int x, y, pixel;
        float want;
    };
    const Case cases[] = {
        {4, 7, 0, 0.25f},                       // cell (4, 7) shows map[5][8]
        {4 * 64 + 63, 7 * 64 + 1, 1, 0.25f},    // a pixel inside that cell
        {-10, -63, 1, 0.5f},                    // less than a cell off: truncates to cell 0
        {-64, 10, 1, -1.0f},                    // a whole cell off
        {10, -64, 1, -1.0f},
        {40 * 64, 0, 1, IntroReveal_Map[41][1]},   // the column of Table_DX itself is read
        {41 * 64, 0, 1, -1.0f},
        {-2, 0, 0, -1.0f},                      // cell reads outside the map
        {INTRO_REVEAL_SIZE - 1, 0, 0, -1.0f},
    };
    for (const Case& k : cases) EXPECT_EQ(IntroReveal_Get(k.x, k.y, k.pixel), k.want) << k.x << "," << k.y;
}

TEST_F(IntroRevealTest, AddCapsAtOneAndIgnoresCellsOffTheMap)
{
    IntroReveal_Add(3, 3, 0.75f);
    IntroReveal_Add(3, 3, 0.75f);
    EXPECT_EQ(IntroReveal_Map[3][3], 1.0f);
    for (auto [c, r] : {std::pair{-1, 0}, {0, -1}, {150, 0}, {0, 150}, {153, 153}}) IntroReveal_Add(c, r, 1.0f);
    EXPECT_EQ(Lit().size(), 1u);
}

TEST_F(IntroRevealTest, AHostileRoomWindowStaysInsideTheMap)
{
    struct Case {
        int x, y, x2, y2;
    };
    const Case cases[] = {
        {-5000, -7, 3, 4}, {140, 140, 100000, 100000}, {149, 0, 200, 149}, {-1, -1, -1, -1}, {30, 30, 10, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << "," << k.y << " " << k.x2 << "," << k.y2);
        SetWindow(k.x, k.y, k.x2, k.y2);
        IntroReveal_ResetForLevel();
        for (int p = 0; p <= 4; ++p) {
            IntroReveal_Pattern = p;
            for (int f = 0; f < 3; ++f) IntroReveal_Step();
        }
        for (auto [c, r] : Lit()) {
            EXPECT_LT(c, INTRO_REVEAL_CELLS);
            EXPECT_LT(r, INTRO_REVEAL_CELLS);
        }
    }
}

} // namespace
