// tests/minigames/sdk_mode_test.cpp — the sudoku mode: the two pads' geometry and what a click on
// them does, the hint and its cost, restart with the same clues, the win with its bonus and the
// menu object, quitting with the refund, and the developer keys.
#include "tests/minigames/sdk_fixture.h"

#include "board/board_ingame.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "minigames/minigames.h"
#include "platform/plat_input.h"
#include "scenes/inv.h"
#include "scenes/scenes.h"

#include <filesystem>

#include <unistd.h>

namespace {

constexpr int TEXT_H = 17;                          // font 4's line height here: pad boxes of 15

class SdkModeTest : public SdkGridTest {
protected:
    void SetUp() override
    {
        SdkGridTest::SetUp();
        Txt_HeightHook = [](int) { return TEXT_H; };
        data_ = std::filesystem::temp_directory_path() / ("sdk_mode_" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        saved_folder_ = Data_Folder;
        Data_Folder = data_.string();
        Inv_FreeAll();
        Input_ResetAll();
        Dlg_Close();
        while (Dlg_AnyOpen()) Dlg_Close();
        hog_crt = -1;
        Debug_Mode = 0;
        Match_money = 0;
        Coef_Gold = 1.0f;
        MiniGame_BonusPoints = 200;
        MiniGame_ObjId = 3;
        MiniGame_Won = 0;
        Game_Mode = GAME_MODE_SUDOKU;
        Previous_Game_Mode = GAME_MODE_CASTLE;
        Sdk_Enter();
    }
    void TearDown() override
    {
        while (Dlg_AnyOpen()) Dlg_Close();
        Inv_FreeAll();
        Txt_HeightHook = nullptr;
        Data_Folder = saved_folder_;
        std::filesystem::remove_all(data_);
        Input_ResetAll();
        Game_Mode = GAME_MODE_MAINMENU;
        SdkGridTest::TearDown();
    }

    // The menu's folder 105 holding the game's object at its price.
    static InvObj* MenuObject(int price)
    {
        auto* f = new InvFolder();
        f->id = SDK_FOLDER;
        auto* o = new InvObj();
        o->id = MiniGame_ObjId;
        o->price = price;
        o->bonus_points = MiniGame_BonusPoints;
        f->objs[0] = o;
        f->objs_count = 1;
        InvFolders[SDK_FOLDER] = f;
        return o;
    }

    // The first open cell in reading order.
    static SdkCell* Open()
    {
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (!(C(x, y)->flags & SDK_FL_SETTLED)) return C(x, y);
        return nullptr;
    }
    static SdkCell* Clue()
    {
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (C(x, y)->flags & SDK_FL_GIVEN) return C(x, y);
        return nullptr;
    }

    // A release of the button over (dx, dy) inside cell (x, y), handled as the frame does.
    static void Release(const SdkCell* c, int dx, int dy, bool right)
    {
        Mouse_X = Sdk_OriginX + SDK_CELL_PX * c->x + dx;
        Mouse_Y = Sdk_OriginY + SDK_CELL_PX * c->y + dy;
        (right ? Mouse_R_released : Mouse_L_released) = 1;
        Sdk_HandleMouse();
        Mouse_L_released = Mouse_R_released = 0;
    }

    std::filesystem::path data_;
    std::string saved_folder_;
};

// Clears every settled cell but the ones a test puts in, so the peers of a cell are known.
void OnlyClues(std::initializer_list<std::tuple<int, int, int, bool>> cells)
{
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) Sdk_Cell(x, y)->flags = SDK_FL_VALUE;
    for (auto [x, y, v, given] : cells) {
        Sdk_Cell(x, y)->val = v;
        Sdk_Cell(x, y)->flags = SDK_FL_VALUE | SDK_FL_SETTLED | (given ? SDK_FL_GIVEN : 0);
    }
}

} // namespace

TEST_F(SdkModeTest, EnteringDealsAPuzzleOverTheBackdropAndRemembersWhereToReturn)
{
    EXPECT_EQ(MiniGame_ReturnMode, GAME_MODE_CASTLE);
    EXPECT_EQ(Sdk_OpenCount(), 27);
    EXPECT_EQ(Sdk_OriginX, screen_dx / 2 - 288);
    EXPECT_EQ(Sdk_OriginY, screen_dy / 2 - 288);
    EXPECT_EQ(SDK_AVAIL_DX, 7);
    EXPECT_EQ(std::make_pair(Sdk_SelX, Sdk_SelY), std::make_pair(-1, -1));
    EXPECT_EQ(GoldBonus_Active, 1);
    EXPECT_EQ((int)GoldBonus_Counter, 200);
    const int first_seed = Sdk_Seed;
    Previous_Game_Mode = GAME_MODE_SUDOKU;          // entered again from itself: back to the menu
    Sdk_Enter();
    EXPECT_EQ(MiniGame_ReturnMode, GAME_MODE_MAINMENU);
    EXPECT_NE(Sdk_Seed, first_seed) << "each entry deals a new puzzle from the game's generator";
}

TEST_F(SdkModeTest, TheCandidatePadOffersWhatNoClueAmongThePeersHolds)
{
    // (4, 4): clues 0 in its row and 5 in its box; an entry 2 in its column is no clue
    OnlyClues({{0, 4, 0, true}, {3, 5, 5, true}, {4, 8, 2, false}});
    const int h = Sdk_PadBoxSide();
    ASSERT_EQ(h, TEXT_H - 2);
    std::vector<SdkPadBox> pad = Sdk_CandidatePad(*C(4, 4), h);
    std::vector<std::tuple<int, int, int>> got;
    for (const SdkPadBox& b : pad) got.push_back({b.value, b.x, b.y});
    const std::vector<std::tuple<int, int, int>> want = {
        {1, 0, 0}, {2, 15, 0}, {3, 30, 0}, {4, 45, 0}, {6, 0, 15}, {7, 15, 15}, {8, 30, 15}};
    EXPECT_EQ(got, want);
    // wider boxes: three to a line, since a fourth would end past 64 pixels
    pad = Sdk_CandidatePad(*C(4, 4), 17);
    ASSERT_EQ(pad.size(), 7u);
    EXPECT_EQ(std::make_pair(pad[3].x, pad[3].y), std::make_pair(0, 17));

    // a click in the box of 2 places 2, forced, though the entry below holds it; both then flash
    Release(C(4, 4), 15, 14, false);
    EXPECT_EQ(C(4, 4)->val, 2);
    EXPECT_TRUE(C(4, 4)->flags & SDK_FL_SETTLED);
    EXPECT_NE(C(4, 4)->CheckAcceptableVal(2, 1, 0, 0), 1);
    // the box's left and top edges belong to it, its right edge to the next
    OnlyClues({});
    Release(C(4, 4), 30, 0, false);
    EXPECT_EQ(C(4, 4)->val, 2);
    OnlyClues({});
    Release(C(4, 4), 29, 29, false);
    EXPECT_EQ(C(4, 4)->val, 5) << "second line: 4, 5";
    OnlyClues({});
    Release(C(4, 4), 63, 63, false);
    EXPECT_FALSE(C(4, 4)->flags & SDK_FL_SETTLED) << "below the pad: nothing";
}

TEST_F(SdkModeTest, ThePencilPadMapsRowAndColumnToAValue)
{
    const struct { int dx, dy, value; } cases[] = {
        {0, 0, 0}, {6, 6, 0}, {7, 0, 1}, {14, 0, 2}, {0, 7, 3}, {20, 20, 8}, {21, 0, -1}, {0, 21, -1}, {-1, 0, -1}};
    for (auto k : cases) EXPECT_EQ(Sdk_PencilValueAt(k.dx, k.dy), k.value) << k.dx << "," << k.dy;

    OnlyClues({{0, 4, 0, true}, {4, 0, 1, false}});
    Release(C(4, 4), 3, 10, true);                  // value 3: free
    EXPECT_TRUE(C(4, 4)->flags & SDK_FL_PENCIL);
    EXPECT_EQ(C(4, 4)->val_try, 3);
    EXPECT_FALSE(C(4, 4)->flags & SDK_FL_SETTLED);
    Release(C(4, 4), 10, 0, true);                  // value 1: an entry in the column holds it
    EXPECT_EQ(C(4, 4)->val_try, 3);
}

TEST_F(SdkModeTest, ClicksTakeBackEntriesAndGuessesButNeverAClue)
{
    SdkCell* clue = Clue();
    const int clue_val = clue->val;
    for (bool right : {false, true}) {
        Release(clue, 32, 32, right);
        EXPECT_EQ(clue->flags & (SDK_FL_SETTLED | SDK_FL_GIVEN), SDK_FL_SETTLED | SDK_FL_GIVEN);
        EXPECT_EQ(clue->val, clue_val);
    }
    Mouse_X = Sdk_OriginX + SDK_CELL_PX * clue->x + 5;
    Mouse_Y = Sdk_OriginY + SDK_CELL_PX * clue->y + 5;
    Sdk_HandleMouse();
    PlatInput_OnKey(VK_BACK, true);
    Sdk_HandleKeys();
    PlatInput_OnKey(VK_BACK, false);
    EXPECT_TRUE(clue->flags & SDK_FL_SETTLED) << "Backspace leaves a clue";

    SdkCell* open = Open();
    const int solution = open->val;
    for (bool right : {false, true}) {
        open->UserSetVal((solution + 4) % 9, 1);
        Release(open, 60, 60, right);
        EXPECT_FALSE(open->flags & SDK_FL_SETTLED);
        EXPECT_EQ(open->val, solution) << "the cell keeps its solution";
        EXPECT_EQ(open->val_solution, solution);
    }
    open->UserSetValTry(1);
    Release(open, 60, 60, false);
    EXPECT_FALSE(open->flags & SDK_FL_PENCIL);
    EXPECT_EQ(open->val, solution);
}

TEST_F(SdkModeTest, AHintBlinksAnOpenCellSevenHalfCyclesAndCostsFiftyOnce)
{
    Sdk_OnHintBtn(nullptr);
    EXPECT_EQ(Sdk_HintBlinks, SDK_HINT_BLINKS);
    EXPECT_FALSE(C(Sdk_HintX, Sdk_HintY)->flags & SDK_FL_SETTLED);
    EXPECT_EQ((int)GoldBonus_Counter, 150);
    EXPECT_EQ(Match_HOG_Money_Bonus, 150) << "the bonus paid follows the counter";

    Sdk_OnHintBtn(nullptr);                         // while it blinks: nothing
    EXPECT_EQ((int)GoldBonus_Counter, 150);

    int frames = 0, fades = 0;
    float last = Sdk_HintAlpha;
    bool falling = true;
    while (Sdk_HintBlinks != 0 && frames < 1000) {
        Sdk_UpdateHintBlink();
        if ((Sdk_HintAlpha < last) != falling && Sdk_HintAlpha != last) {
            falling = !falling;
            ++fades;
        }
        last = Sdk_HintAlpha;
        ++frames;
    }
    EXPECT_EQ(Sdk_HintAlpha, 0.0f) << "it ends invisible";
    EXPECT_EQ(fades, 6) << "out, in, out, in, out, in, out";
    EXPECT_NEAR(frames * 16, 7 * 333, 7 * 20) << "about a third of a second each";

    // the counter never goes below 0
    GoldBonus_Counter = 30;
    Sdk_OnHintBtn(nullptr);
    EXPECT_EQ(GoldBonus_Counter, 0.0f);
    EXPECT_EQ(Match_HOG_Money_Bonus, 0);

    // a full grid has no cell to hint at, and costs nothing
    Sdk_HintBlinks = 0;
    GoldBonus_Counter = 100;
    Sdk_MarkAllSettled();
    Sdk_OnHintBtn(nullptr);
    EXPECT_EQ(Sdk_HintBlinks, 0);
    EXPECT_EQ(GoldBonus_Counter, 100.0f);
}

TEST_F(SdkModeTest, TheGoldCoefficientCountsOnceForTheCounterAndTheBonus)
{
    Coef_Gold = 1.5f;
    Sdk_OnRestartBtn(nullptr);
    EXPECT_EQ((int)GoldBonus_Counter, 300);
    EXPECT_EQ(Match_HOG_Money_Bonus, 300);
    Sdk_OnHintBtn(nullptr);
    EXPECT_EQ((int)GoldBonus_Counter, 250);
    EXPECT_EQ(Match_HOG_Money_Bonus, 250);
}

TEST_F(SdkModeTest, RestartDealsTheSameCluesWithEveryEntryCleared)
{
    std::vector<std::pair<int, int>> before;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) before.push_back({C(x, y)->val_solution, C(x, y)->flags});
    SdkCell* open = Open();
    open->UserSetVal((open->val + 1) % 9, 1);
    Open()->UserSetValTry(4);
    C(0, 0)->Reset();
    Sdk_OnRestartBtn(nullptr);
    std::vector<std::pair<int, int>> after;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) after.push_back({C(x, y)->val_solution, C(x, y)->flags});
    EXPECT_EQ(after, before);
    EXPECT_EQ(Sdk_OpenCount(), 27);
}

TEST_F(SdkModeTest, TheLastRightEntryWinsPaysTheBonusAndFreesTheMenuObject)
{
    InvObj* obj = MenuObject(120);
    Sdk_OnHintBtn(nullptr);                         // 150 left
    std::vector<SdkCell*> open;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (!(C(x, y)->flags & SDK_FL_SETTLED)) open.push_back(C(x, y));
    ASSERT_EQ(open.size(), 27u);
    for (size_t i = 0; i + 1 < open.size(); ++i) open[i]->UserSetVal(open[i]->val, 1);
    EXPECT_EQ(MiniGame_Won, 0);
    open.back()->UserSetVal(open.back()->val, 1);
    EXPECT_EQ(MiniGame_Won, 1);
    EXPECT_TRUE(C(0, 0)->flags & SDK_FL_WINFX);
    EXPECT_EQ(obj->price, 0);
    EXPECT_EQ(obj->bonus_points, 0);
    EXPECT_EQ(HogGoldBonus_Amount, 150);
    EXPECT_EQ(Dlg_NameList(), "Dlg_HogGoldBonus");
    EXPECT_EQ(GoldBonus_Active, 1) << "the counter now runs down";

    // the run-down: 10 every 100 ms
    const float start = GoldBonus_Counter;
    Frame_ms = 16;
    Frame_dt_s = 0.016f;
    for (int i = 0; i < 63; ++i) Sdk_Frame();      // about a second
    EXPECT_NEAR(start - GoldBonus_Counter, 100.0f, 10.0f);

    // restart after the win deals the same grid, with no second bonus
    Sdk_OnRestartBtn(nullptr);
    EXPECT_EQ(MiniGame_Won, 1);
    EXPECT_EQ(Sdk_OpenCount(), 27);

    // quitting now refunds nothing: the price is 0
    Sdk_OnQuitBtn(nullptr);
    EXPECT_EQ(Match_money, 0);
    EXPECT_EQ(Game_Mode, GAME_MODE_CASTLE);
    EXPECT_EQ(GoldBonus_Active, 0);
}

TEST_F(SdkModeTest, QuittingMidGameRefundsThePriceAndReturns)
{
    MenuObject(120);
    Open()->UserSetVal(0, 1);
    PlatInput_OnKey(VK_ESCAPE, true);
    Sdk_Frame();
    PlatInput_OnKey(VK_ESCAPE, false);
    EXPECT_EQ(Match_money, 120);
    EXPECT_EQ(Game_Mode, GAME_MODE_CASTLE);
    EXPECT_EQ(Previous_Game_Mode, GAME_MODE_SUDOKU) << "straight back, no detour by the main menu";
}

TEST_F(SdkModeTest, TheSolvingKeysWorkOnlyInTheDeveloperMode)
{
    PlatInput_OnKey(VK_LCONTROL, true);
    for (int debug : {0, 1}) {
        Debug_Mode = debug;
        PlatInput_OnKey('W', true);
        Sdk_HandleKeys();
        PlatInput_OnKey('W', false);
        EXPECT_EQ(Sdk_OpenCount(), debug ? 0 : 27) << "debug " << debug;
    }
    PlatInput_OnKey(VK_LCONTROL, false);
    Debug_Mode = 0;
}
