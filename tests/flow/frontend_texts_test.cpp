// tests/flow/frontend_texts_test.cpp — the shipped texts of the front end fit where they are drawn:
// every box's title, body and button captions inside its frame, the players screen's inside its
// picture, and the main menu's captions inside their buttons, at the smallest and a wide screen,
// with the longest names a player can type.
#include "tests/flow/frontend_fixture.h"

#include "board/board_ingame.h"
#include "flow/frontend.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks that drawn texts stay inside the picture behind them by recording draw calls instead of
// comparing pixels. The tests set up global state, open a box or pick a menu button, and point the
// PlatDraw recorders at local vectors while it draws once. The recorded pictures and texts become
// rectangles, and each non-empty text must lie inside with a margin. Both tests repeat this for
// the sizes in SIZES, and Screen lays everything out again before anything is measured.
struct Rect {
    float x0, y0, x1, y1;
    // The margin shrinks the rectangle on all four sides, and touching the shrunken edge still
    // counts as inside. With x0 100, x1 300 and margin 4, a text at 104 may be 192 wide, ending at
    // 296; at 193 it fails.
    bool Holds(const PlatTextCall& t, float margin) const
    {
        return t.x >= x0 + margin && t.y >= y0 + margin && t.x + t.w <= x1 - margin && t.y + t.h <= y1 - margin;
    }
};

// Takes the picture at its own size, with the call's position as the top left corner.
Rect ImageRect(const PlatDrawCall& c)
{
    return { c.x, c.y, c.x + PlatDraw_ImageWidth(c.img), c.y + PlatDraw_ImageHeight(c.img) };
}

std::string Where(const PlatTextCall& t)
{
    return "\"" + t.text + "\" at " + std::to_string((int)t.x) + "," + std::to_string((int)t.y) + " size " +
           std::to_string(t.w) + "x" + std::to_string(t.h);
}

const std::string LONGEST_NAME = "WWWWWWWWW";   // nine of the widest letter
const std::string LONG_NAME = "Gwendolyn";      // a long name as players write them

class FrontEndTextsTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Load();
        MakeMenuScreens();
        Relaxed_Mode = RELAXED_TIMED;
        Story_Step = 5;
        LevelCrt = Match_displayedlevel = 100;
        Match_WinStates = 0;
        Game_Mode = GAME_MODE_MAINMENU;
    }
    void TearDown() override
    {
        // The recorders point at vectors local to a test or helper, so they must not stay set once
        // those are gone.
        PlatDraw_Record = nullptr;
        PlatDraw_TextRecord = nullptr;
        Relaxed_Mode = RELAXED_TIMED;
        FrontEndTest::TearDown();
    }
    // Draws the open dialogs once; the picture drawn largest is the frame every text must keep in.
    void ExpectTextsInsideTheFrame(const std::string& what)
    {
        std::vector<PlatDrawCall> images;
        std::vector<PlatTextCall> texts;
        PlatDraw_Record = &images;
        PlatDraw_TextRecord = &texts;
        Dlg_DrawAll();
        // Recording stops before the assertions below, because a failed ASSERT returns at once and
        // would leave the recorders pointing at destroyed vectors.
        PlatDraw_Record = nullptr;
        PlatDraw_TextRecord = nullptr;
        const PlatDrawCall* frame = nullptr;
        auto area = [](const PlatDrawCall& c) { return PlatDraw_ImageWidth(c.img) * PlatDraw_ImageHeight(c.img); };
        // Area decides, not width: 400x300 beats 500x200. On a tie the picture drawn first stays,
        // and calls without a picture are skipped.
        for (const PlatDrawCall& c : images)
            if (c.img && (!frame || area(c) > area(*frame))) frame = &c;
        ASSERT_NE(frame, nullptr) << what << ": nothing drawn";
        // Without this, a box that drew no text would pass, as the loop below would have nothing
        // to check.
        ASSERT_FALSE(texts.empty()) << what << ": no text drawn";
        const Rect r = ImageRect(*frame);
        for (const PlatTextCall& t : texts) {
            if (t.text.empty()) continue;       // the name box before a letter is typed
            EXPECT_TRUE(r.Holds(t, 4)) << what << ": " << Where(t) << " leaves the frame " << (int)r.x0 << ","
                                       << (int)r.y0 << " to " << (int)r.x1 << "," << (int)r.y1;
        }
    }
};

const int SIZES[][2] = { {1024, 768}, {1680, 1050} };

} // namespace

TEST_F(FrontEndTextsTest, EveryBoxKeepsItsTextsInsideItsFrame)
{
    // Fills all the slots with the widest name, both in memory and under the config keys PLAYER0,
    // PLAYER1 and so on, so the two agree whichever a box reads.
    for (int i = 0; i < PLAYERS_MAX; ++i) {
        Player_Names[i] = LONGEST_NAME;
        Config_WriteKey("PLAYER" + std::to_string(i), LONGEST_NAME);
        Player_SlotUsed[i] = 1;
    }
    struct Box { const char* what; std::function<void()> open; };
    const Box boxes[] = {
        {"welcome", [] { UserNameBox_Mode = USERNAME_WELCOME; UserName_OpenBox(); }},
        {"rename", [] { UserNameBox_Mode = USERNAME_RENAME; UserName_OpenBox(); }},
        {"add", [] { UserNameBox_Mode = USERNAME_ADD; UserName_OpenBox(); }},
        {"name taken", [] {
             UserNameBox_Mode = USERNAME_ADD;
             UserName_OpenBox();
             // The loop above gave this name to all the slots, so adding it again is what leads to
             // the name-taken case.
             UserName_Text = LONGEST_NAME;
             UserName_OnOk();
         }},
        {"last player", [] { LastUser_OpenBox(); }},
        {"delete?", [] { ConfirmUserDelete_OpenBox(); }},
        {"players", [] { Players_Open(); }},
        {"resume", [] { ResumeMatch_OpenBox(); }},
        {"new game?", [] { ConfirmNewGame_OpenBox(); }},
        {"exit", [] { Exit_OpenBox(); }},
        {"life lost", [] { LoseLife_OpenBox(); }},
        {"last life", [] { LastLife_OpenBox(); }},
        {"game lost", [] { LoseGame_OpenBox(); }},
        {"game lost, moves", [] { Relaxed_Mode = RELAXED_MOVES; LoseGame_OpenBox(); }},
        {"level start, timed", [] { LevelStart_OpenBox(); }},
        {"level start, moves", [] { Relaxed_Mode = RELAXED_MOVES; Match_MovesLeft = 999; LevelStart_OpenBox(); }},
        {"level start, relaxed", [] { Relaxed_Mode = RELAXED_RELAXED; LevelStart_OpenBox(); }},
        {"level start, bonus", [] { Match_WinStates = 1; LevelStart_OpenBox(); }},
        {"level start, match-3 only",
         [] { Relaxed_Mode = RELAXED_MATCH3_ONLY | RELAXED_MOVES; Match_MovesLeft = 999; LevelStart_OpenBox(); }},
        {"save failed", [] { MsgBox_OpenSaveFailed(); }},
    };
    for (const auto& size : SIZES) {
        Screen(size[0], size[1]);
        for (const Box& b : boxes) {
            const std::string what = std::string(b.what) + " at " + std::to_string(size[0]);
            // Some openers change these two globals and leave them changed. For example, "game
            // lost, moves" sets RELAXED_MOVES, and "level start, timed" right after it relies on
            // the mode being timed again.
            Relaxed_Mode = RELAXED_TIMED;
            Match_WinStates = 0;
            while (Dlg_AnyOpen()) Dlg_Close();
            // Earlier dialogs are closed first, because Dlg_DrawAll draws all that are open and a
            // larger leftover picture could be taken for the frame.
            b.open();
            ASSERT_TRUE(Dlg_AnyOpen()) << what;
            ExpectTextsInsideTheFrame(what);
        }
    }
}

TEST_F(FrontEndTextsTest, TheMenuCaptionsFitTheirButtons)
{
    // a long name, as the welcome box gives it to the user button
    PLAYER_CRT = 0;
    UserNameBox_Mode = USERNAME_WELCOME;
    UserName_OpenBox();
    UserName_Text = LONG_NAME;
    UserName_OnContinue();
    // Stops here if the name did not reach the button; otherwise the fit would be measured on some
    // other caption.
    ASSERT_EQ(MainMenu_Btns[MM_BTN_USER]->caption, "Player: " + LONG_NAME);
    for (const auto& size : SIZES) {
        Screen(size[0], size[1]);
        for (int style : {-1, RELAXED_TIMED, RELAXED_MOVES, RELAXED_RELAXED}) {
            Relaxed_Mode = style;
            // The mode is set first and the button refreshed after it, so the caption drawn below
            // belongs to the style named in the failure message.
            MainMenu_UpdateStyleButton();
            for (int i = 0; i < MAINMENU_BTNS; ++i) {
                GUIBtn* b = MainMenu_Btns[i];
                // Clears flags such as disabled on these three before drawing, since the check
                // below wants text from every button.
                if (i == MM_BTN_MINIGAMES || i == MM_BTN_UPLOAD || i == MM_BTN_PROMO) b->states = 0;
                // A new vector for each button, so the texts compared with its rectangle are its
                // own.
                std::vector<PlatTextCall> texts;
                PlatDraw_TextRecord = &texts;
                b->Draw();
                PlatDraw_TextRecord = nullptr;
                ASSERT_FALSE(texts.empty()) << "button " << i;
                const float x = (float)b->x, y = (float)b->y;
                // The hovered picture's size stands for the button's bounds, whatever state the
                // button is drawn in.
                const Rect r = { x, y, x + PlatDraw_ImageWidth(b->img_hovered), y + PlatDraw_ImageHeight(b->img_hovered) };
                for (const PlatTextCall& t : texts)
                    EXPECT_TRUE(r.Holds(t, 2)) << "button " << i << " style " << style << " at " << size[0] << ": "
                                               << Where(t);
            }
        }
    }
}
