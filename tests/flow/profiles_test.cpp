// tests/flow/profiles_test.cpp — player profiles: the text entry's keys, the name box's rules in
// its three modes, deleting a profile with its folders, the players screen and choosing a profile.
#include "tests/flow/frontend_fixture.h"

#include "flow/frontend.h"
#include "fx/fx.h"
#include "scenes/inv.h"

#include <fstream>
#include <vector>

namespace {

// Drives the profile screens through queued input, dialogs and the config file, then checks the
// globals they leave behind. The fixture loads the game, builds the menu screens and rewrites the
// profile slots, so a test starts with Anna in slot 0, Bo in slot 1 and slot 0 current. A slot
// counts as a profile through its used flag, while its name is kept both in memory and under a
// config key. Some tests run the text entry alone on private state; others open a dialog, feed it
// keys or call its handler, and read the list of open dialogs and the slots.
class ProfilesTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Load();
        MakeMenuScreens();
        // Freed after loading, so only the two names below count as created, whatever the load
        // left in the flags.
        for (int i = 0; i < PLAYERS_MAX; ++i) Player_SlotUsed[i] = 0;
        Name(0, "Anna");
        Name(1, "Bo");
        PLAYER_CRT = 0;
        Touch_screen_ready = 0;
    }
    // Keeps the memory name, the config key and the used flag in step. The players screen takes
    // its names from the config, so a name set in memory alone would not show there.
    static void Name(int slot, const std::string& name)
    {
        Player_Names[slot] = name;
        Config_WriteKey("PLAYER" + std::to_string(slot), name);
        Player_SlotUsed[slot] = 1;
    }
    // One frame of the entry alone, with its own state.
    struct Entry {
        std::string text;
        // A preset text does not move the cursor: a test that fills text must also set cursor to
        // its length to type or delete at the end.
        int cursor = 0, blink_timer = 0, blink_on = 1, repeat_on = 0, repeat_timer = 0;
    };
    void EntryFrame(Entry& e)
    {
        // Queued platform input becomes this frame's input before the entry reads it, so a test
        // queues its keys or text first and then calls this once per frame.
        PlatInput_BeginFrame();
        Input_Update();
        TextEntry_Update(e.text, nullptr, nullptr, nullptr, e.cursor, e.blink_timer, e.blink_on, e.repeat_on,
                         e.repeat_timer);
    }
    void OpenNameBox(int mode)
    {
        // Set before opening, so the box is opened in the right mode. Tests fill UserName_Text
        // after this call, because opening gives the box its own first text.
        UserNameBox_Mode = mode;
        UserName_OpenBox();
    }
};

TEST_F(ProfilesTest, TheTextEntryTakesNineCharactersAndRefusesSome)
{
    struct Case { const char* what; std::string typed; std::string kept; };
    // The second literal is split after \x01 because a hex escape swallows every hex digit after
    // it, and c is one. In the third, the two UTF-8 bytes of the o with dots become the single
    // byte F6, so "J\xF6rg" counts four characters, while the three-byte euro sign is dropped.
    const Case cases[] = {
        {"nine kept, the rest of the frame dropped", "abcdefghijkl", "abcdefghi"},
        {"'~', control codes and the characters of key lines and paths", "a~b\x01" "c=d/e\\f", "abcdef"},
        {"8-bit letters kept, wider ones refused", "J\xC3\xB6rg\xE2\x82\xAC", "J\xF6rg"},
    };
    for (const Case& c : cases) {
        Entry e;
        PlatInput_OnText(c.typed);
        EntryFrame(e);
        EXPECT_EQ(e.text, c.kept) << c.what;
        // The cursor advances only for kept characters: twelve typed letters leave it at 9.
        EXPECT_EQ(e.cursor, (int)c.kept.size()) << c.what;
    }
    Entry full;
    full.text = "abcdefghi";
    full.cursor = 9;
    PlatInput_OnText("x");
    EntryFrame(full);
    EntryFrame(full);
    EXPECT_EQ(full.text, "abcdefghi");      // nothing left queued for a later frame either
}

TEST_F(ProfilesTest, EditingKeysMoveTheCursorAndRepeatEvery200ms)
{
    Entry e;
    e.text = "abc";
    e.cursor = 3;
    // Presses a key for one frame, releases it and runs 13 more frames. At 16 ms each they last
    // 208 ms, longer than the 200 ms pause, so the next tap is not held back by this one.
    auto tap = [&](int vk) {
        PlatInput_OnKey(vk, true);
        EntryFrame(e);
        PlatInput_OnKey(vk, false);
        for (int i = 0; i < 13; ++i) EntryFrame(e);   // the repeat pause runs out
    };
    tap(VK_HOME);
    EXPECT_EQ(e.cursor, 0);
    PlatInput_OnText("x");
    EntryFrame(e);
    EXPECT_EQ(e.text, "xabc");
    EXPECT_EQ(e.cursor, 1);
    tap(VK_END);
    EXPECT_EQ(e.cursor, 4);
    tap(VK_LEFT);
    EXPECT_EQ(e.cursor, 3);
    // The cursor stands between b and c of "xabc", so Delete takes the c after it, where Backspace
    // would take the b.
    tap(VK_DELETE);
    EXPECT_EQ(e.text, "xab");
    // The text is now three characters long with the cursor at 3, so Right has nowhere to go and
    // must stay put.
    tap(VK_RIGHT);
    EXPECT_EQ(e.cursor, 3);

    // Backspace held: one character at once, the next after 200 ms at 16 ms a frame
    e.text = "abcdef";
    e.cursor = 6;
    PlatInput_OnKey(VK_BACK, true);
    EntryFrame(e);
    EXPECT_EQ(e.text, "abcde");
    // The first press took the f. These 13 held frames must remove nothing, and the frame after
    // them takes the e, which pins the repeat to an exact frame.
    for (int i = 0; i < 13; ++i) EntryFrame(e);
    EXPECT_EQ(e.text, "abcde");
    EntryFrame(e);
    EXPECT_EQ(e.text, "abcd");
    PlatInput_OnKey(VK_BACK, false);

    // Tab throws away what was typed with it
    for (int i = 0; i < 13; ++i) EntryFrame(e);
    PlatInput_OnKey(VK_TAB, true);
    PlatInput_OnText("zz");
    EntryFrame(e);
    PlatInput_OnKey(VK_TAB, false);
    EXPECT_EQ(e.text, "abcd");
}

TEST_F(ProfilesTest, TheNameBoxRefusesAnotherProfilesNameOutsideTheWelcome)
{
    // dialogs is the list of open boxes expected after Enter, empty when none is left. slot is
    // where the name must land, or -1 for a refusal, which skips the slot checks.
    struct Case { const char* what; int mode; const char* name; const char* dialogs; int slot; };
    const Case cases[] = {
        {"welcome takes a name in use", USERNAME_WELCOME, "Bo", "", 0},
        {"add refuses a name in use", USERNAME_ADD, "Bo", "Dlg_InvalidName", -1},
        {"add takes a new name in the first free slot", USERNAME_ADD, "Cy", "Dlg_Players", 2},
        {"rename refuses another's name", USERNAME_RENAME, "Bo", "Dlg_InvalidName", -1},
        {"rename keeps its own name", USERNAME_RENAME, "Anna", "Dlg_Players", 0},
        {"rename takes a new name", USERNAME_RENAME, "Dee", "Dlg_Players", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted add or rename changes the slots, so each case rebuilds Anna and Bo;
        // otherwise the result would depend on the order of the table.
        for (int i = 0; i < PLAYERS_MAX; ++i) Player_SlotUsed[i] = 0;
        Name(0, "Anna");
        Name(1, "Bo");
        PLAYER_CRT = 0;
        Relaxed_Mode = RELAXED_TIMED;
        OpenNameBox(c.mode);
        // The text is set and the handler called directly with no frame between, so the case tests
        // the naming rules and not the typing.
        UserName_Text = c.name;
        UserName_OnEnterKey();
        EXPECT_EQ(Dlg_NameList(), c.dialogs);
        if (c.slot >= 0) {
            EXPECT_EQ(Player_Names[c.slot], c.name);
            EXPECT_EQ(Player_SlotUsed[c.slot], 1);
            EXPECT_EQ(PLAYER_CRT, c.slot);
            EXPECT_EQ(Config_ReadKey("PLAYER" + std::to_string(c.slot)), c.name);
        }
        if (c.mode == USERNAME_ADD && c.slot >= 0) {
            // An added profile has not chosen a play style yet, so the timed style set before the
            // box opened must not carry over to it.
            EXPECT_EQ(Relaxed_Mode, -1);
        }
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}

TEST_F(ProfilesTest, ARefusedNameReopensTheBoxWithItsFirstText)
{
    OpenNameBox(USERNAME_ADD);
    UserName_Text = "Bo";
    UserName_OnEnterKey();
    ASSERT_EQ(Dlg_NameList(), "Dlg_InvalidName");
    PlatInput_OnText("k");                  // any key
    Frame();
    EXPECT_EQ(Dlg_NameList(), "Dlg_UserName");
    // The mode survives the detour through the notice, so the next try is still an add, while the
    // refused "Bo" is not offered again.
    EXPECT_EQ(UserNameBox_Mode, USERNAME_ADD);
    EXPECT_EQ(UserName_Text, "");
}

TEST_F(ProfilesTest, BlankTextDisablesOkButEnterTakesIt)
{
    OpenNameBox(USERNAME_ADD);
    UserName_Text = "   ";
    // The OK button's state is brought up to date by a frame, so each change of the text needs one
    // before the flag is checked.
    Frame();
    EXPECT_TRUE(MsgBox_Buttons[0]->states & BTN_ST_DISABLED);
    UserName_Text = " x ";
    Frame();
    EXPECT_FALSE(MsgBox_Buttons[0]->states & BTN_ST_DISABLED);
    UserName_Text = "   ";
    PlatInput_OnKey(VK_RETURN, true);
    Frame();
    PlatInput_OnKey(VK_RETURN, false);
    // Enter does not go through the disabled button: three spaces are stored as they are, in slot
    // 2, the first free one after Anna and Bo.
    EXPECT_EQ(Player_Names[2], "   ");
    EXPECT_EQ(Dlg_NameList(), "Dlg_Players");
}

TEST_F(ProfilesTest, AnEleventhPlayerIsNotAdded)
{
    for (int i = 0; i < PLAYERS_MAX; ++i) Name(i, "P" + std::to_string(i));
    OpenNameBox(USERNAME_ADD);
    UserName_Text = "Extra";
    UserName_OnOk();
    // With every slot used there is nowhere to put the name, so the box stays open and no slot
    // takes it.
    EXPECT_EQ(Dlg_NameList(), "Dlg_UserName");
    EXPECT_EQ(Player_FindName("Extra"), -1);
}

TEST_F(ProfilesTest, DeletingTheCurrentPlayerSelectsTheNextAndClearsItsSlotAndFolders)
{
    // Freeing Bo's slot leaves Anna as the only profile, so a delete has nobody to hand over to
    // and is refused.
    Player_SlotUsed[1] = 0;
    Players_Open();
    Players_OnDelete();
    EXPECT_EQ(Dlg_NameList(), "Dlg_LastUser");   // no other created profile
    // Slots 1 and 2 stay unused, so the search for the next player must skip them to reach 3.
    Name(3, "Cy");
    fs::create_directories(dir / "player3");
    // A folder inside a folder, so the delete has to work recursively; player3 belongs to the next
    // player and must survive.
    fs::create_directories(dir / "player0_lvl_2" / "player0");
    fs::create_directories(dir / "player0");
    PlatFile_WriteAll((dir / "player0" / "level_001.log").string(), "log");
    Relaxed_Mode = RELAXED_TIMED;
    Story_Step = 9;
    ASSERT_EQ(Match_SaveCurrent(1, 0), 1);

    Players_Open();
    Players_OnDelete();
    ASSERT_EQ(Dlg_NameList(), "Dlg_ConfirmUserDelete");
    EXPECT_EQ(Delete_NextSlot, 3);
    Press(VK_RETURN);                       // yes
    EXPECT_EQ(Dlg_NameList(), "Dlg_UserDeleted");
    EXPECT_EQ(PLAYER_CRT, 3);
    EXPECT_EQ(Player_SlotUsed[0], 0);
    // The freed slot returns to a default name numbered one above its index, in memory and in the
    // config alike.
    EXPECT_EQ(Player_Names[0], "New Player1");
    EXPECT_EQ(Config_ReadKey("PLAYER0"), "New Player1");
    EXPECT_FALSE(fs::exists(dir / "player0"));
    EXPECT_FALSE(fs::exists(dir / "player0_lvl_2"));
    EXPECT_TRUE(fs::exists(dir / "player3"));
    EXPECT_EQ(MainMenu_Btns[MM_BTN_USER]->caption, "Player: Cy");
}

TEST_F(ProfilesTest, ANewSlotGetsItsFolderDefaultVolumesAndAnUnsetStyle)
{
    // Slot 4 gets values that differ from every default checked below, so those can only come from
    // the selection.
    FX_VOL[4] = Mus_Vol[4] = Amb_Vol[4] = 0.9f;
    Relaxed_Mode = RELAXED_TIMED;
    First_Run = 0;
    ASSERT_EQ(User_Select(4), 1);
    EXPECT_EQ(PLAYER_CRT, 4);
    EXPECT_TRUE(fs::is_directory(dir / "player4"));
    EXPECT_EQ(First_Run, 1);
    EXPECT_EQ(Relaxed_Mode, -1);
    EXPECT_FLOAT_EQ(FX_VOL[4], 0.2f);
    EXPECT_FLOAT_EQ(Mus_Vol[4], 0.15f);
    EXPECT_FLOAT_EQ(Amb_Vol[4], 0.08f);
    // The music fades in to the new player's own volume, not to the one in use before.
    EXPECT_FLOAT_EQ(Music_FadeInVol, 0.15f);
    EXPECT_EQ(Player_SlotUsed[4], 1);
    EXPECT_EQ(Config_ReadKey("PLAYER_CRT"), "4");
    EXPECT_EQ(Match_Path, (dir / "player4" / "match").string());

    // an existing profile: no first run, its volumes kept
    Mus_Vol[1] = 0.5f;
    ASSERT_EQ(User_Select(1), 1);
    EXPECT_EQ(First_Run, 0);
    EXPECT_FLOAT_EQ(Mus_Vol[1], 0.5f);
}

// Each player's mini-game menus come from their own running copy: a chosen player gets the
// menus' folders made afresh, never the entries the previous player had bought.
TEST_F(ProfilesTest, AChosenPlayerGetsTheMiniGameMenusFromTheirOwnCopy)
{
    // This first selection creates the folder the file below is written into; the file is read
    // when player 0 is chosen again.
    ASSERT_EQ(User_Select(0), 1);
    std::ofstream(dir / "player0" / "temp_folder103.txt")
        << "game_mode=83886080; slot_x=90; slot_y=560; slot_dx=1500; slot_dy=96; slot_type=24;\n"
           "obj_start\nid=1; img=inventory/minigames/mahjong1.png; img_dx=72; img_dy=72; use=800; "
           "result_object=1; result_use=48; bonus_points=5; price=50; number_of_uses=-999; initial_state=0;\nobj_end\n";
    // Player 1 is chosen on both sides of player 0: the entry starts hidden, is open from player
    // 0's file, and must be hidden again afterwards.
    struct Case { int slot; bool entry_open; } cases[] = { { 1, false }, { 0, true }, { 1, false } };
    for (const Case& c : cases) {
        ASSERT_EQ(User_Select(c.slot), 1);
        for (int id : { 103, 105 }) ASSERT_NE(InvFolder::FindById(id), nullptr) << "player " << c.slot << ", folder " << id;
        const InvObj* entry = InvFolder::FindById(103)->FindObjById(1);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(!entry->Has(INV_ST_HIDDEN), c.entry_open) << "player " << c.slot;
    }
}

// Choosing a player sets up the shop's three folders with the menus' (all folders of the previous
// player were dropped): the shop opens with its wares whoever plays.
TEST_F(ProfilesTest, AChosenPlayerFindsTheShopFoldersSetUp)
{
    // The second pass follows a player whose folders were dropped, so a setup done only once would
    // fail there.
    for (int slot : { 0, 1 }) {
        ASSERT_EQ(User_Select(slot), 1);
        for (int id : { 100, 101, 102 }) {
            const InvFolder* f = InvFolder::FindById(id);
            ASSERT_NE(f, nullptr) << "player " << slot << ", folder " << id;
            EXPECT_GT(f->objs_count, 0) << "folder " << id << " holds its wares";
        }
    }
}

TEST_F(ProfilesTest, ThePlayersScreenListsCreatedProfilesAndAnonymousForAnEmptyName)
{
    // Only the key is emptied while Player_Names still holds Bo, so the "Anonymous" row shows that
    // the list reads the config.
    Config_WriteKey("PLAYER1", "");
    Name(5, "Eve");
    PLAYER_CRT = 5;
    Players_Open();
    ASSERT_EQ(Players_List->slot_count, 3);
    EXPECT_EQ(Players_List->slots[0].text, "Anna");
    EXPECT_EQ(Players_List->slots[1].text, "Anonymous");
    EXPECT_EQ(Players_List->slots[2].text, "Eve");
    // Rows are packed and not numbered by slot: slots 0, 1 and 5 fill rows 0, 1 and 2, so current
    // player 5 is row 2.
    EXPECT_EQ(Players_List->slot_selected, 2);
    // four buttons in one column sharing 250 pixels
    const int span = (int)Players_Btns[3]->y + PlatDraw_ImageHeight(img_btn9_default) - (int)Players_Btns[0]->y;
    // Four buttons leave three gaps, and rounding those down to whole pixels can lose up to two
    // pixels of the 250.
    EXPECT_GE(span, 248);
    EXPECT_LE(span, 250);
    // Esc does nothing here
    Press(VK_ESCAPE);
    EXPECT_EQ(Dlg_NameList(), "Dlg_Players");
    // back: the current player is written and the menu entered again
    Players_OnBack();
    // The current player was set only in memory above, so the 5 in the config was written by the
    // screen's own code.
    EXPECT_EQ(Config_ReadKey("PLAYER_CRT"), "5");
    EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU);
}

} // namespace
