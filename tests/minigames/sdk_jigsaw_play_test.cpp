// A sudoku and a jigsaw played in the process through the input layer, frame by frame in the
// game's order: a solver fills the sudoku by clicking, in each open cell, the box of the right
// value on the cell's own candidate pad until the game is won; the gold-bonus box pays and Esc
// goes back to the menu. A solver selects, swaps and turns the jigsaw's slices until the picture
// shines and the jigsaw returns to the menu; another jigsaw is left with Esc and Yes. Shots of
// the grid (digits and gems) and of a shuffled and a solved jigsaw are kept in the build's test
// folder.
#include "tests/scenes/hog_fixture.h"

#include "board/board.h"
#include "board/board_ingame.h"
#include "flow/flow.h"
#include "flow/msgbox.h"
#include "fx/fx.h"
#include "minigames/jigsaw.h"
#include "minigames/minigames.h"
#include "minigames/sudoku.h"
#include "platform/plat_input.h"
#include "scenes/inv.h"

namespace {

constexpr int MENU = GAME_MODE_WINM_MINIGAMES_MENU;

class PlayTest : public HogTest {
protected:
    void SetUp() override
    {
        HogTest::SetUp();
        Screen(1680, 1050, 1);
        Inv_FreeAll();
        static const bool loaded = [] {
            Incbin_Prefix = PLAT_INCBIN_PREFIX;
            Fonts_Load();
            Img_LoadGameImages();
            Img_LoadDialogImages();
            Img_LoadTileImages(64, 64);
            Tilesets_Init();
            Hog_CreateButtons();
            Hog_LayoutButtons();
            Sdk_Init();
            Jigsaw_InitGui();
            return true;
        }();
        (void)loaded;
        Snd_Muted = 1;
        Match_money = 500;
        Coef_Gold = 1.0f;
        Match_MinigameFromLevel = 0;
        Gfx_ClearAll();
        Game_Mode = MENU;
    }
    void TearDown() override
    {
        Snd_Muted = 0;
        Game_Mode = GAME_MODE_MAINMENU;
        JSP_Slice::RemoveAll();
        Inv_FreeAll();
        HogTest::TearDown();
    }

    // One frame of the game's order: the pointer and its buttons (1 left, 2 right), the keys, the
    // dialogs, the folders, the mode, the drawing.
    static void Step(int x, int y, int button = 0, bool down = false, int key = 0)
    {
        PlatInput_BeginFrame();
        PlatInput_OnMouseMove(x, y);
        if (button) PlatInput_OnMouseButton(button, down);
        if (key) PlatInput_OnKey(key, true);
        Input_Update();
        Dlg_HandleUI();
        InvFolder::HandleUIAll();
        Game_DispatchFrame();
        InvFolder::DrawAll();
        Dlg_DrawAll();
        if (key) PlatInput_OnKey(key, false);
    }
    static void Click(int x, int y, int button = 1)
    {
        Step(x, y);
        Step(x, y, button, true);
        Step(x, y, button, false);
        Step(x, y);
    }
    static void Key(int vk)
    {
        Step(0, 0, 0, false, vk);
        Step(0, 0);
    }
    static void Shot(const std::string& name)
    {
        PlatDraw_Flip(false);
        PlatDraw_SaveScreenPNG((std::filesystem::path(GLINTROW_SHOT_DIR) / name).string());
    }
};

TEST_F(PlayTest, ASolverFillsTheSudokuByItsCandidatePadsToTheWinAndGoesBackToTheMenu)
{
    MiniGame_BonusPoints = 150;
    MiniGame_ObjId = 104;
    Sdk_Difficulty = 0;
    Game_SetMode(GAME_MODE_SUDOKU);
    ASSERT_EQ(Game_Mode, GAME_MODE_SUDOKU);
    for (int i = 0; i < 120; ++i) Step(0, 0);       // the cells fade in
    Shot("sudoku_dealt.png");

    const int h = Sdk_PadBoxSide();
    int clicks = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const SdkCell& cell = *Sdk_Cell(x, y);
            if (cell.flags & SDK_FL_SETTLED) continue;
            const int want = cell.val;                 // the solution the open cell holds
            bool found = false;
            for (const SdkPadBox& b : Sdk_CandidatePad(cell, h))
                if (b.value == want) {
                    Click(Sdk_OriginX + 64 * x + b.x + h / 2, Sdk_OriginY + 64 * y + b.y + h / 2);
                    found = true;
                }
            ASSERT_TRUE(found) << "the pad of " << x << "," << y << " offers its solution";
            ASSERT_TRUE(Sdk_Cell(x, y)->flags & SDK_FL_SETTLED) << x << "," << y;
            ++clicks;
            if (clicks == 14) {
                Shot("sudoku_half.png");
                Key('M');
                Step(Sdk_OriginX + 64 * 8 + 20, Sdk_OriginY + 64 * 8 + 20);
                Shot("sudoku_gems.png");
                Key('M');
            }
        }
    EXPECT_EQ(clicks, 27);
    EXPECT_EQ(MiniGame_Won, 1);
    EXPECT_EQ(Sdk_OpenCount(), 0);
    EXPECT_EQ(HogGoldBonus_Amount, 150);
    const int before = Match_money;
    for (int i = 0; i < 60; ++i) Step(0, 0);        // the star rings under the gold-bonus box
    Shot("sudoku_won.png");
    EXPECT_EQ(Dlg_NameList(), "Dlg_HogGoldBonus");
    ASSERT_FALSE(MsgBox_Buttons.empty());
    const GUIBtn* ok = MsgBox_Buttons[0];
    Click((int)ok->x + 30, (int)ok->y + 15);
    EXPECT_EQ(Match_money, before + 150);
    EXPECT_FALSE(Dlg_AnyOpen());
    Key(VK_ESCAPE);
    EXPECT_EQ(Game_Mode, MENU);
}

TEST_F(PlayTest, ASolverSwapsAndTurnsTheJigsawUntilItShinesAndReturnsToTheMenu)
{
    ASSERT_EQ(Jigsaw_StartRandom(4), 1);
    ASSERT_EQ(Game_Mode, GAME_MODE_JIGSAW);
    Step(0, 0);
    Shot("jigsaw_shuffled.png");
    const float sw = Jsp_SliceW * Jsp_ScaleX, sh = Jsp_SliceH * Jsp_ScaleY;
    auto at = [&](float cx, float cy, int button) {
        Click(JSP_AREA_X + (int)(cx + sw / 2), JSP_AREA_Y + (int)(cy + sh / 2), button);
    };
    int swaps = 0, turns = 0;
    for (int c = 0; c < Jsp_NX; ++c)
        for (int r = 0; r < Jsp_NY; ++r) {
            JSP_Slice* s = Jsp_Slices[c][r].get();
            if (!s->fixed && (s->x_crt != s->x_orig || s->y_crt != s->y_orig)) {
                at(s->x_crt, s->y_crt, 1);              // select it where it lies
                ASSERT_EQ(Jsp_Selected, s);
                at(s->x_orig, s->y_orig, 1);            // swap it with the slice on its own cell
                ++swaps;
                ASSERT_EQ(s->x_crt, s->x_orig);
            }
            for (int k = 0; k < 3 && !s->fixed; ++k) {
                if (Jsp_Selected != s) at(s->x_crt, s->y_crt, 1);
                at(s->x_crt, s->y_crt, 2);              // turn it
                ++turns;
            }
            ASSERT_EQ(s->fixed, 1) << c << "," << r;
        }
    EXPECT_EQ(Jsp_Solved, 1);
    EXPECT_LE(swaps, 17);
    EXPECT_GE(turns, 18) << "every slice started turned";
    for (int i = 0; i < 20; ++i) Step(0, 0);
    Shot("jigsaw_solved.png");
    int frames = 0;
    while (Game_Mode == GAME_MODE_JIGSAW && frames < 400) {
        Step(0, 0);
        ++frames;
    }
    EXPECT_EQ(Game_Mode, MENU) << "after the shine the jigsaw gives the screen back";
    EXPECT_NEAR(frames, 3000 / 16 - 20, 3);
}

TEST_F(PlayTest, EscInTheJigsawAndYesGoBackToTheMenu)
{
    ASSERT_EQ(Jigsaw_StartRandom(1), 1);
    Step(0, 0);
    Key(VK_ESCAPE);
    if (Game_Mode == GAME_MODE_JIGSAW) {            // the skip box asks first
        EXPECT_TRUE(Dlg_AnyOpen());
        Key(VK_RETURN);
    }
    EXPECT_EQ(Game_Mode, MENU);
    EXPECT_FALSE(Dlg_AnyOpen());
}

} // namespace

namespace {

TEST_F(PlayTest, ThePuzzleMenuHoldsEightHiddenEntriesThatStartTheirGames)
{
    InvFolder* f = InvFolder::Create(MINIGAMES_PUZZLE_FOLDER, MENU, 0, 0, 0, 0, 0);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->objs_count, 8);
    for (int i = 0; i < 8; ++i) {
        const InvObj* o = f->objs[i];
        EXPECT_EQ(o->id, 100 + 4 * i);
        EXPECT_TRUE(o->Has(INV_ST_HIDDEN)) << "until its event, entry " << o->id;
        EXPECT_EQ(o->use, i % 2 ? INV_USE_SUDOKU : INV_USE_JIGSAW);
        EXPECT_EQ(o->result_obj, i % 2 ? i / 2 : i / 2 + 1) << "kinds 1..4, difficulties 0..3";
        EXPECT_GT(o->price, 0);
    }
    Minigame_StartOrMoneyDialog(3507, 0, 400, 400);  // the event that brings the first sudoku
    InvObj* sudoku = f->FindObjById(104);
    EXPECT_FALSE(sudoku->Has(INV_ST_HIDDEN));

    Match_money = 500 - sudoku->price;                // what its click has taken
    MiniGames_Launch(sudoku);
    ASSERT_EQ(Game_Mode, GAME_MODE_SUDOKU);
    EXPECT_EQ(Sdk_Difficulty, 0);
    EXPECT_EQ(MiniGame_ObjId, 104);
    EXPECT_EQ((int)GoldBonus_Counter, sudoku->bonus_points);
    Step(0, 0);
    Sdk_OnHintBtn(nullptr);
    Key(VK_ESCAPE);
    EXPECT_EQ(Game_Mode, MENU);
    EXPECT_EQ(Match_money, 500) << "left before the win: the price comes back";

    MiniGames_Launch(f->FindObjById(124));
    ASSERT_EQ(Game_Mode, GAME_MODE_JIGSAW);
    EXPECT_EQ(Jigsaw_SliceCount(), 18) << "kind 4: three by six";
    Key(VK_ESCAPE);
    if (Game_Mode == GAME_MODE_JIGSAW) Key(VK_RETURN);
    EXPECT_EQ(Game_Mode, MENU);
}

} // namespace
