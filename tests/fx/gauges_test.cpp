// The gold-bonus counter and the time gauges: the counter's start, run-down and sinking place, its
// sparkle and coins; the candle's frames, flame and time text; the hourglass and its grains; and a
// picture of the candle at full, half and empty time beside the hourglass.
#include "tests/fx/snd_fixture.h"

#include "board/board_ingame.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "scenes/scenes.h"

namespace {

const int64_t S = 1000000;                  // microseconds a second

class GaugesTest : public FxSoundTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 1024, 768, false));
        PlatPack_RegisterBuiltin();
        Fonts_Load();
        img_candle = Img_LoadAnim("./images/gui/ingame/candle.png", 42, 110, 31, PLAT_IMG_DEFAULT);
        img_candle_foreground = Img_Load("./images/gui/ingame/candle_foreground.png", PLAT_IMG_DEFAULT);
        img_flame_anim = Img_LoadAnim("./images/gui/ingame/flame_anim.png", 48, 48, 4, PLAT_IMG_DEFAULT);
        for (PlatImage* i : {img_candle, img_candle_foreground, img_flame_anim}) PlatDraw_MidHandle(i);
        TimeGauge_Load();
    }
    void SetUp() override
    {
        FxSoundTest::SetUp();
        screen_dx = 1024;
        screen_dy = 768;
        Screen_Ratio_X = Screen_Ratio_Y = 1.0f;
        Candle_FlameY = Candle_FlameFrame = 0.0f;
        Game_Mode = GAME_MODE_INGAME;
        Game_paused = 0;
        TimeGauge_InitParts();
        PlatDraw_ResetState();
        PlatDraw_SetClsColor(20, 30, 60);
        PlatDraw_Cls();
    }
    static PlatPixmap Screen()
    {
        PlatDraw_Flip(false);
        PlatPixmap out;
        EXPECT_TRUE(PlatDraw_ReadScreen(out));
        return out;
    }
};

TEST_F(GaugesTest, GoldBonusStartsRunsDownAndHoldsUnderAConversation)
{
    struct Case {
        int type;
        float counter;
    };
    for (Case k : {Case{0, 1000}, Case{1, 800}, Case{7, 1000}, Case{-1, 1000}}) {
        Event_GoldBonus_OnStart(k.type);
        EXPECT_EQ(GoldBonus_Counter, k.counter);
        EXPECT_EQ(GoldBonus_Start, (int)k.counter);
    }
    Event_GoldBonus_OnStart(1);
    int frames = 0;
    while (GoldBonus_Counter > 0.0f && frames < 20000) {
        GoldBonus_Countdown(1);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.016, 800 / 4.1, 0.05);      // about 195 s
    GoldBonus_Countdown(1);
    EXPECT_EQ(GoldBonus_Counter, 0.0f);

    GoldBonus_Counter = 500.0f;
    Dlg_Open(nullptr, ConvDlg::UI, nullptr, 1, 0, 0, "ConvDlg");
    GoldBonus_Countdown(1);
    EXPECT_EQ(GoldBonus_Counter, 500.0f);
    while (Dlg_AnyOpen()) Dlg_Close();
    GoldBonus_Countdown(1);
    EXPECT_LT(GoldBonus_Counter, 500.0f);
}

TEST_F(GaugesTest, TheNumberSinksFromItsStartTowardZero)
{
    struct Case {
        int start;
        float counter;
        int layout, x2, y2;
    };
    const Case cases[] = {
        {1000, 1000, 0, 963, 230}, {1000, 0, 0, 963, 353}, {1000, 500, 0, 963, 291},
        {800, 800, 1, 717, 201},   {800, 0, 1, 717, 324},
        {0, 0, 0, 963, 230},       {-5, 3, 0, 963, 230},     // no start: drawn unsunk
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.start << " " << k.counter << " layout " << k.layout);
        GoldBonus_Start = k.start;
        GoldBonus_Counter = k.counter;
        int x, y, x2, y2;
        GoldBonus_Place(k.layout, &x, &y, &x2, &y2);
        EXPECT_EQ(x2, k.x2);
        EXPECT_EQ(y2, k.y2);
        GoldBonus_Draw(k.layout, 0);
    }
}

TEST_F(GaugesTest, GoldBonusSparklesWithACoinSoundAtThePointerOrShedsCoins)
{
    Snd_CoinAppears2 = Make(0.5);
    GoldBonus_Start = 1000;
    GoldBonus_Counter = 900;
    Fx_RecordReset();
    Mouse_X = 0;
    Gfx_ClearAll();
    GoldBonus_Draw(0, 1);
    const int ring = Gfx_CountLive();
    EXPECT_GT(ring, 0) << "a ring of sparks round the counter";
    EXPECT_EQ(Fx_CountSound(Snd_CoinAppears2), 1);
    ASSERT_GE(Snd_LastChannel, 0);
    const PlatAudioChannelInfo coin = Info(Snd_Channels[Snd_LastChannel]);
    EXPECT_FLOAT_EQ(coin.pan, -1.0f);           // from the pointer, wherever the counter is
    EXPECT_FLOAT_EQ(coin.rate, 0.8f);
    EXPECT_FLOAT_EQ(coin.volume, FX_VOL[0]);
    GoldBonus_Draw(0, -1);
    EXPECT_EQ(Fx_CountEffect("Gfx_TossSprite"), 5);
    const int shed = Gfx_CountLive();
    GoldBonus_Draw(0, 0);
    EXPECT_EQ(Gfx_CountLive(), shed) << "no sparkle without a click or a loss";
    EXPECT_EQ(Fx_CountEffect("Gfx_TossSprite"), 5);
    Snd_CoinAppears2 = nullptr;
}

TEST_F(GaugesTest, TheFlameRidesTheCandleDown)
{
    const int y = 400;
    struct Case {
        int64_t total, left;
        float flame_y;
    };
    const Case cases[] = {
        {300 * S, 300 * S, y - 60.0f},
        {300 * S, 150 * S, y - 60.0f + 1.678f * 15.5f},
        {300 * S, 0, y - 60.0f + 1.678f * 30.0f},
        {300 * S, -20 * S, y - 60.0f + 1.678f * 30.0f},     // past the end: burnt down
        {3 * 3600 * S, 5400 * S, y - 60.0f + 1.678f * 15.5f},   // three hours: no wrap
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.left);
        Candle_FlameY = 0.0f;
        TimeGauge_Draw(k.total, k.left, 0, 500, y);
        EXPECT_NEAR(Candle_FlameY, k.flame_y, 1e-3);
    }
    // nothing drawn for no time at all, or more time left than the whole
    for (auto [total, left] : {std::pair<int64_t, int64_t>{0, 0}, {100 * S, 101 * S}}) {
        Candle_FlameY = 123.0f;
        TimeGauge_Draw(total, left, 0, 500, y);
        EXPECT_EQ(Candle_FlameY, 123.0f);
    }
    // a small move eases at a second's pace; a jump of more than 4 pixels is taken at once
    Candle_FlameY = y - 60.0f;
    TimeGauge_Draw(300 * S, 290 * S, 0, 500, y);     // f = 1: the target is 1.678 lower
    EXPECT_NEAR(Candle_FlameY, y - 60.0f + 1.678f * 0.016f, 1e-3);
    // the flame plays frames 0, 1 and 2 at ten a second
    Candle_FlameFrame = 2.8f;
    TimeGauge_Draw(300 * S, 290 * S, 0, 500, y);
    EXPECT_NEAR(Candle_FlameFrame, 2.96f, 1e-4);
    TimeGauge_Draw(300 * S, 290 * S, 0, 500, y);
    EXPECT_EQ(Candle_FlameFrame, 0.0f);         // past 3: back to the first frame
    TimeGauge_Draw(300 * S, 290 * S, 0, 500, y);
    EXPECT_NEAR(Candle_FlameFrame, 0.16f, 1e-4);
}

TEST_F(GaugesTest, TheTimeTextShowsWholeSeconds)
{
    // only the text differs between these: the same candle frame and flame place
    auto text_area = [&](int64_t left) {
        PlatDraw_Cls();
        Candle_FlameY = 0.0f;
        Candle_FlameFrame = 0.0f;
        TimeGauge_Draw(10000 * S, left, 0, 500, 300);
        const PlatPixmap p = Screen();
        std::vector<uint32_t> px;
        for (int y = 354; y < 390; ++y)
            for (int x = 484; x < 560; ++x) px.push_back(p.Get(x, y));
        return px;
    };
    const auto a = text_area(59 * S + 900000), b = text_area(59 * S), c = text_area(60 * S);
    EXPECT_EQ(a, b);
    EXPECT_NE(b, c);
}

TEST_F(GaugesTest, GrainsFallFadeAndAreBornEveryFiftyMilliseconds)
{
    TIPart_Origin_X = 100;
    TIPart_Origin_Y = 200;
    TIPart_UpdateAll();                         // the first grain comes at once
    ASSERT_EQ(TIPart_List.size(), 1u);
    const TIPart g = TIPart_List[0];
    EXPECT_EQ(g.y_max, 243);
    EXPECT_GE(g.scale, 0.5f);
    EXPECT_LE(g.scale, 1.0f);
    EXPECT_GE(g.spd_x, -3.0f);
    EXPECT_LE(g.spd_x, 3.0f);
    EXPECT_EQ(g.anim_timer, 20);
    for (int i = 0; i < 3; ++i) TIPart_UpdateAll();
    EXPECT_EQ(TIPart_List.size(), 1u);          // 48 ms later: the next one is 2 ms away
    TIPart_UpdateAll();
    EXPECT_EQ(TIPart_List.size(), 2u);
    // the speed is held at 50 a second (150 while a level is won), and the alpha runs 1 to 0.2
    float last_alpha = 2.0f;
    Game_paused = 1;                            // paused: no new grains, old ones go on
    const size_t before = TIPart_List.size();
    for (int i = 0; i < 10; ++i) {
        TIPart_UpdateAll();
        ASSERT_FALSE(TIPart_List.empty());
        EXPECT_LE(TIPart_List[0].spd_y, 50.0f);
        EXPECT_LT(TIPart_List[0].alpha, last_alpha);
        last_alpha = TIPart_List[0].alpha;
    }
    EXPECT_LE(TIPart_List.size(), before);
    for (int i = 0; i < 100; ++i) TIPart_UpdateAll();
    EXPECT_TRUE(TIPart_List.empty());           // 43 pixels at 50 a second: under a second
    Game_paused = 0;
    Game_Mode = GAME_MODE_LEVELWON;
    TimeGauge_InitParts();
    for (int i = 0; i < 20; ++i) TIPart_UpdateAll();
    float top = 0.0f;
    for (const TIPart& p : TIPart_List) top = std::max(top, p.spd_y);
    EXPECT_GT(top, 50.0f);
    EXPECT_LE(top, 150.0f);
}

TEST_F(GaugesTest, TheHourglassHidesInTheRelaxedStyle)
{
    TIPart_Origin_X = 300;
    TIPart_Origin_Y = 300;
    Relaxed_Mode = 1;
    TimeGauge_DrawHourglass(100 * S, 50 * S, 300, 300, 0, 0);
    EXPECT_TRUE(TIPart_List.empty());
    Relaxed_Mode = 0;
    TimeGauge_DrawHourglass(100 * S, 50 * S, 300, 300, 0, 0);
    EXPECT_EQ(TIPart_List.size(), 1u);
    TimeGauge_DrawHourglass(0, 0, 300, 300, 0, 0);
    TimeGauge_DrawHourglass(10 * S, 11 * S, 300, 300, 0, 0);
    EXPECT_EQ(TIPart_List.size(), 1u);
}

// The picture: the candle with all, half and none of the time left, and the hourglass half run,
// each after a second of frames so the flames and grains settle.
TEST_F(GaugesTest, PictureOfTheCandleAtThreeTimesAndTheHourglass)
{
    PlatDraw_CloseScreen();
    ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 480, 220, false));
    Global_Alpha = 1.0f;
    TIPart_Origin_X = 400;
    TIPart_Origin_Y = 112;
    const int64_t lefts[3] = {300 * S, 150 * S, 0};
    float flames[3] = {0, 0, 0};
    for (int f = 0; f < 60; ++f) {
        PlatDraw_ResetState();
        PlatDraw_SetClsColor(16, 28, 58);
        PlatDraw_Cls();
        for (int i = 0; i < 3; ++i) {
            Candle_FlameY = flames[i];
            TimeGauge_Draw(300 * S, lefts[i], 0, 70 + 110 * i, 110);
            flames[i] = Candle_FlameY;
        }
        TimeGauge_DrawHourglass(300 * S, 150 * S, 400, 110, 0, 0);
        PlatDraw_Flip(false);
    }
    ASSERT_TRUE(PlatDraw_SaveScreenPNG("gauges.png"));
    PlatPixmap p;
    ASSERT_TRUE(PlatDraw_ReadScreen(p));
    auto lit = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = x0; x < x1; ++x) n += (int)((p.Get(x, y) >> 16) & 0xFF) > 120;
        return n;
    };
    // the whole candle shows more wax than the half, the half more than the stub
    EXPECT_GT(lit(40, 100), lit(150, 210));
    EXPECT_GT(lit(150, 210), lit(260, 320));
    EXPECT_GT(lit(370, 430), 100);              // the hourglass and its sand
    PlatDraw_CloseScreen();
    ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 1024, 768, false));
}

} // namespace
