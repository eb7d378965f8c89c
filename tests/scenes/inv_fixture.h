// tests/scenes/inv_fixture.h — an inventory test's world: the scene tests' working folder with
// pictures under "./images/inventory/", folder files written there or as the player's running
// copies and read by the game's own reader, and a clean folder table.
#pragma once

#include "tests/scenes/hog_fixture.h"

#include "board/board_ingame.h"
#include "board/board_specials.h"
#include "flow/flow.h"
#include "scenes/inv.h"

class InvTest : public HogTest {
protected:
    void SetUp() override
    {
        HogTest::SetUp();
        std::filesystem::create_directories(dir / "images" / "inventory");
        Inv_FreeAll();
        Inv_HeldObj = nullptr;
        Mandatory_price = Shop_Item_Mandatory_id = Castle_Item_Mandatory_id = 0;
        Game_Mode = GAME_MODE_HOG;
        Game_Reset_Reason = GAME_RESET_NEW;
        Cheat_Mode = 0;
        hog_crt = -1;
        Match_money = 0;
        Match_ColorResSum = 0;
        Match_AmuletsNbr = 0;
        Inv_Record.clear();
    }
    void TearDown() override
    {
        Inv_FreeAll();
        HogTest::TearDown();
    }

    // A w x h picture below ./images/inventory/.
    void InvPicture(const std::string& name, int w, int h)
    {
        PlatPixmap pm;
        pm.w = w;
        pm.h = h;
        pm.px.assign((size_t)w * h, 0xFF90B0E0u);
        ASSERT_TRUE(PlatDraw_SavePNG(pm, (dir / "images" / "inventory" / name).string()));
    }
    // The definition file of folder id on disk.
    void Definition(int id, const std::string& text)
    {
        std::ofstream(dir / "images" / "inventory" / ("folder" + std::to_string(id) + "_orig.txt"),
                      std::ios::binary)
            << text;
    }
    // Creates folder id from its files; returns it and what was logged.
    InvFolder* Make(int id, int gmode = GAME_MODE_HOG, int use_copy = 1, std::string* log = nullptr)
    {
        testing::internal::CaptureStdout();
        InvFolder* f = InvFolder::Create(id, gmode, 0, 0, 0, 0, use_copy);
        const std::string out = testing::internal::GetCapturedStdout();
        if (log) *log = out;
        return f;
    }
    // Reads a folder text straight into a new folder 7.
    InvFolder* Parse(const std::string& text, std::string* log = nullptr)
    {
        Definition(7, text);
        return Make(7, GAME_MODE_HOG, 0, log);
    }
    // Ends every slide: the objects sit on their slots.
    static void Settle(InvFolder* f)
    {
        for (int i = 0; i < f->objs_count; ++i) {
            InvObj* o = f->objs[i];
            o->timer_x_shift = o->timer_y_shift = 3;
            o->Update_DrawParams();
        }
    }
};

inline std::string InvBlock(const std::string& body) { return "obj_start\n" + body + "\nobj_end\n"; }
