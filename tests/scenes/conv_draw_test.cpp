// Drawing a conversation: where the portrait and the box stand for each of the twelve positions
// and four box styles at both screen sizes, the box never above y = 8, the dark band by position
// and its alpha (full between lines, fading with the last), the caption with the lifted text,
// and the buttons' tooltip taken from a conversation's first line.
#include "tests/scenes/conv_fixture.h"

#include "platform/plat_input.h"

namespace {

struct LayoutCase {
    const char* name;
    int alignment, frame, pw, ph, sw, sh;
    ConvLayout want;                            // px, py, fx, fy, fw, fh, margin, framed
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

constexpr int FW = 482, FH = 160;               // the frame image
// portraits 220 x 280 and the large frame (482 x 160) on 1024 x 768, worked out by hand
const LayoutCase LAYOUT_CASES[] = {
    {"Right1024", CONV_POS_RIGHT, CONV_FRAME_LARGE, 220, 280, 1024, 768, {788, 244, 251, 304, FW, FH, 80, true}},
    {"Left1024", CONV_POS_LEFT, CONV_FRAME_LARGE, 220, 280, 1024, 768, {16, 244, 291, 304, FW, FH, 80, true}},
    {"TopLeft1024", CONV_POS_TOP_LEFT, CONV_FRAME_LARGE, 220, 280, 1024, 768, {16, 8, 291, 68, FW, FH, 80, true}},
    {"BottomLeft1024", CONV_POS_BOTTOM_LEFT, CONV_FRAME_LARGE, 220, 280, 1024, 768, {16, 488, 291, 548, FW, FH, 80, true}},
    {"TopRight1024", CONV_POS_TOP_RIGHT, CONV_FRAME_LARGE, 220, 280, 1024, 768, {788, 8, 251, 68, FW, FH, 80, true}},
    {"BottomRight1024", CONV_POS_BOTTOM_RIGHT, CONV_FRAME_LARGE, 220, 280, 1024, 768, {788, 488, 251, 548, FW, FH, 80, true}},
    {"BottomCenter1024", CONV_POS_BOTTOM_CENTER, CONV_FRAME_LARGE, 220, 280, 1024, 768, {402, 488, 271, 596, FW, FH, 80, true}},
    {"TopCenter1024", CONV_POS_TOP_CENTER, CONV_FRAME_LARGE, 220, 280, 1024, 768, {402, 8, 271, 8, FW, FH, 80, true}},
    {"BottomTxtRight1024", CONV_POS_BOTTOM_TXTRIGHT, CONV_FRAME_LARGE, 220, 280, 1024, 768, {769, 476, 271, 596, FW, FH, 80, true}},
    {"BottomTxtLeft1024", CONV_POS_BOTTOM_TXTLEFT, CONV_FRAME_LARGE, 220, 280, 1024, 768, {35, 476, 271, 596, FW, FH, 80, true}},
    {"TopTxtRight1024", CONV_POS_TOP_TXTRIGHT, CONV_FRAME_LARGE, 220, 280, 1024, 768, {1010, 8, 753, 8, FW, FH, 80, true}},
    {"TopTxtLeft1024", CONV_POS_TOP_TXTLEFT, CONV_FRAME_LARGE, 220, 280, 1024, 768, {35, 8, 271, 8, FW, FH, 80, true}},
    {"UnknownIsLeft", 99, CONV_FRAME_LARGE, 220, 280, 1024, 768, {16, 244, 291, 304, FW, FH, 80, true}},
    // the other styles: the small frame keeps the frame image, the frameless ones their own box
    {"SmallFrame", CONV_POS_BOTTOM_LEFT, CONV_FRAME_SMALL, 220, 280, 1024, 768, {16, 488, 291, 548, FW, FH, 64, true}},
    {"NoFrameSmall", CONV_POS_BOTTOM_CENTER, CONV_FRAME_NONE_SMALL, 220, 280, 1024, 768, {402, 488, 377, 656, 270, 100, 32, false}},
    {"NoFrameLargeEmblem", CONV_POS_BOTTOM_TXTLEFT, CONV_FRAME_NONE_LARGE, 96, 96, 1024, 768, {178, 660, 290, 656, 444, 100, 32, false}},
    // a frame taller than the portrait sets the height the portrait is placed by
    {"FrameTallerThanPortrait", CONV_POS_RIGHT, CONV_FRAME_LARGE, 40, 40, 1024, 768, {968, 304, 476, 244, FW, FH, 80, true}},
    {"FramelessIgnoresTheFrameHeight", CONV_POS_RIGHT, CONV_FRAME_NONE_SMALL, 40, 40, 1024, 768, {968, 364, 688, 334, 270, 100, 32, false}},
    // never above y = 8
    {"TopLeftSmallPortraitClampsTheBox", CONV_POS_TOP_LEFT, CONV_FRAME_LARGE, 40, 40, 1024, 768, {16, 8, 66, 8, FW, FH, 80, true}},
    {"TopRightNoFrameSmallPortrait", CONV_POS_TOP_RIGHT, CONV_FRAME_NONE_LARGE, 20, 20, 1024, 768, {988, 8, 539, 8, 444, 100, 32, false}},
    // the wide screen
    {"BottomLeft1680", CONV_POS_BOTTOM_LEFT, CONV_FRAME_LARGE, 220, 280, 1680, 1050, {16, 770, 291, 830, FW, FH, 80, true}},
    {"BottomRight1680", CONV_POS_BOTTOM_RIGHT, CONV_FRAME_LARGE, 220, 280, 1680, 1050, {1444, 770, 907, 830, FW, FH, 80, true}},
    {"Right1680", CONV_POS_RIGHT, CONV_FRAME_LARGE, 220, 280, 1680, 1050, {1444, 385, 907, 445, FW, FH, 80, true}},
    {"TopRight1680", CONV_POS_TOP_RIGHT, CONV_FRAME_LARGE, 220, 280, 1680, 1050, {1444, 8, 907, 68, FW, FH, 80, true}},
    {"TopCenter1680", CONV_POS_TOP_CENTER, CONV_FRAME_LARGE, 220, 280, 1680, 1050, {730, 8, 599, 8, FW, FH, 80, true}},
    {"BottomTxtLeftEmblem1680", CONV_POS_BOTTOM_TXTLEFT, CONV_FRAME_NONE_LARGE, 96, 96, 1680, 1050, {506, 942, 618, 938, 444, 100, 32, false}},
    {"TopTxtRight1680", CONV_POS_TOP_TXTRIGHT, CONV_FRAME_LARGE, 220, 280, 1680, 1050, {1338, 8, 1081, 8, FW, FH, 80, true}},
};

class ConvLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

} // namespace

TEST_P(ConvLayoutTable, PlacesPortraitAndBox)
{
    const LayoutCase& c = GetParam();
    const ConvLayout got = Conv_Layout(c.alignment, c.frame, c.pw, c.ph, FW, FH, c.sw, c.sh, c.sh / 2);
    EXPECT_EQ(got.px, c.want.px);
    EXPECT_EQ(got.py, c.want.py);
    EXPECT_EQ(got.fx, c.want.fx);
    EXPECT_EQ(got.fy, c.want.fy);
    EXPECT_EQ(got.fw, c.want.fw);
    EXPECT_EQ(got.fh, c.want.fh);
    EXPECT_EQ(got.margin, c.want.margin);
    EXPECT_EQ(got.framed, c.want.framed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvLayoutTable, ::testing::ValuesIn(LAYOUT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConvLayoutAll, NoBoxStartsAboveEight)
{
    for (int a = 0; a < CONV_POS_COUNT; ++a)
        for (int f = 0; f < CONV_FRAME_COUNT; ++f)
            for (int ph : {0, 10, 96, 280, 600})
                EXPECT_GE(Conv_Layout(a, f, 220, ph, FW, FH, 1024, 768, 384).fy, 8) << a << " " << f << " " << ph;
}

// ---- drawing on the software screen ----------------------------------------------------------

namespace {

PlatImage* Solid(int w, int h, uint32_t argb)
{
    PlatPixmap pm;
    pm.w = w;
    pm.h = h;
    pm.px.assign(static_cast<size_t>(w * h), argb);
    return PlatDraw_ImageFromPixmap(pm, 0);
}

int Light(uint32_t p) { return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3; }

class ConvDraw : public ConvTest {
protected:
    static void SetUpTestSuite()
    {
        ConvTest::SetUpTestSuite();
        ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 1024, 768, false));
        testing::internal::CaptureStderr();
        Fonts_Load();
        testing::internal::GetCapturedStderr();
        // opaque black bands and a plain frame, so what is drawn where is plain to see
        band_top = Solid(1024, 128, 0xFF000000u);
        band_bottom = Solid(1024, 128, 0xFF000000u);
        frame = Solid(FW, FH, 0xFF2040A0u);
    }
    void SetUp() override
    {
        ConvTest::SetUp();
        screen_dx = 1024;
        screen_dy = 768;
        Screen_Center_X = 512;
        Screen_Center_Y = 384;
        Screen_Ratio_X = Screen_Ratio_Y = 1;
        X_upscale = Y_upscale = 1;
        Debug_Mode = 0;
        img_blackscreen_top = band_top;
        img_blackscreen_bottom = band_bottom;
        img_dialog_large_frame = frame;
        CLICK_TO_CONTINUE = "Click to continue";
    }
    // The conversation drawn over a white screen; the frame as drawn.
    PlatPixmap Shot()
    {
        PlatDraw_ResetState();
        PlatDraw_SetClsColor(255, 255, 255);
        PlatDraw_Cls();
        ConvDlg::Draw();
        PlatDraw_Flip(false);
        PlatPixmap out;
        EXPECT_TRUE(PlatDraw_ReadScreen(out));
        return out;
    }
    // The rows of the box where text was drawn (pixels lighter than the plain frame).
    std::pair<int, int> TextRows(const PlatPixmap& pm, const ConvLayout& L)
    {
        int top = -1, bottom = -1;
        for (int y = L.fy; y < L.fy + L.fh; ++y)
            for (int x = L.fx; x < L.fx + L.fw; ++x)
                if (Light(pm.Get(x, y)) > 160) {
                    if (top < 0) top = y;
                    bottom = y;
                    break;
                }
        return {top, bottom};
    }

    // The box of the "right" position, and the text rows of a conversation drawn in it.
    static ConvLayout BoxRight() { return Conv_Layout(CONV_POS_RIGHT, CONV_FRAME_LARGE, 0, 0, FW, FH, 1024, 768, 384); }
    std::pair<int, int> TextRowsOf(int start_id)
    {
        ConvDlg::Start(start_id, 0);
        conv_alpha = 1;
        const auto rows = TextRows(Shot(), BoxRight());
        while (Dlg_AnyOpen()) Dlg_Close();
        return rows;
    }

    static inline PlatImage *band_top, *band_bottom, *frame;
};

const char* CONV_BANDS =
    "CHARACTER low, , , bottom_left, largeframe, ,\n"
    "CHARACTER high, , , top_center, noframe_small, ,\n"
    "CHARACTER side, , , right, largeframe, ,\n"
    "CHARACTER bare, , , bottom_right, largeframe, no_dark,\n"
    "DIALOG 1, 0, ,\nLINE {low} {One.}\nLINE {low} {Two.}\nENDDLG\n"
    "DIALOG 2, 0, ,\nLINE {high} {Up here.}\nENDDLG\n"
    "DIALOG 3, 0, ,\nLINE {side} {No band.}\nENDDLG\n"
    "DIALOG 4, 0, ,\nLINE {bare} {No band either.}\nENDDLG\n"
    "DIALOG 5, 2, ,\nLINE {side} {With a caption.}\nENDDLG\n";

} // namespace

TEST_F(ConvDraw, TheBandFollowsThePosition)
{
    Load(CONV_BANDS);
    struct { int dlg; bool top, bottom; } cases[] = {
        {1, false, true}, {2, true, false}, {3, false, false}, {4, false, false},
    };
    for (const auto& c : cases) {
        ConvDlg::Start(c.dlg, 0);
        conv_alpha = 1;
        const PlatPixmap pm = Shot();
        // far right of the bands, where neither box nor portrait is drawn
        EXPECT_EQ(Light(pm.Get(1020, 4)) < 40, c.top) << c.dlg;
        EXPECT_EQ(Light(pm.Get(1020, 764)) < 40, c.bottom) << c.dlg;
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}

TEST_F(ConvDraw, TheBandFadesWithTheLastLine)
{
    Load(CONV_BANDS);
    ConvDlg::Start(1, 0);
    conv_alpha = 0.25f;
    EXPECT_LT(Light(Shot().Get(1020, 764)), 10) << "line 0 has a successor: full band";
    Click();
    ASSERT_EQ(Line(), 1);
    conv_alpha = 0.25f;
    EXPECT_NEAR(Light(Shot().Get(1020, 764)), 191, 4) << "the last line: the band at the line's alpha";
}

TEST_F(ConvDraw, TheFilesCaptionLiftsTheTextBySixPixels)
{
    Load(CONV_BANDS);
    const auto plain = TextRowsOf(3);
    const auto lifted = TextRowsOf(5);
    ASSERT_GE(plain.first, 0);
    EXPECT_EQ(lifted.first, plain.first - 6);
    // the caption is centred under the text, around 30 pixels above the box's bottom
    EXPECT_GE(lifted.second, BoxRight().fy + BoxRight().fh - 36);
    EXPECT_LT(lifted.second, BoxRight().fy + BoxRight().fh - 18);
}

TEST_F(ConvDraw, TenThousandPlusIdShowsNoCaptionTheFileDoesNotAskFor)
{
    Load(CONV_BANDS);
    EXPECT_EQ(TextRowsOf(10003), TextRowsOf(3));
}

TEST_F(ConvDraw, AGrabbedScreenIsTheBackground)
{
    Load(CONV_BANDS);
    PlatDraw_SetClsColor(200, 30, 30);
    PlatDraw_Cls();                             // the screen as the game has drawn it so far
    ConvDlg::Start(3, CONV_FL_GRAB);
    conv_alpha = 1;
    const PlatPixmap pm = Shot();               // over a white screen
    EXPECT_GT((pm.Get(600, 20) >> 16) & 0xFF, 150u);
    EXPECT_LT((pm.Get(600, 20) >> 8) & 0xFF, 60u) << "the still, not the white screen";
}

TEST_F(ConvDraw, TheDeveloperSeesTheDialogNumber)
{
    Load(CONV_BANDS);
    ConvDlg::Start(2, 0);                       // white text over the top band
    conv_alpha = 1;
    const PlatPixmap off = Shot();
    Debug_Mode = 1;
    const PlatPixmap on = Shot();
    int changed = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 1024 - 110; x < 1024; ++x) changed += off.Get(x, y) != on.Get(x, y);
    EXPECT_GT(changed, 20);
}

TEST_F(ConvDraw, AButtonsTooltipIsItsConversationsFirstLineAndHidesUnderAConversation)
{
    Load(CONV_BANDS);
    GUIBtn b;
    b.tooltip_ID = 2;
    Mouse_Idle_Count = 1;
    Mouse_X = 100;
    Mouse_Y = 100;
    for (int i = 0; i < 30; ++i) b.Btn_Draw_ToolTip();
    EXPECT_EQ(b.tooltip_alpha, 1.0f);
    PlatDraw_ResetState();
    PlatDraw_SetClsColor(0, 0, 0);
    PlatDraw_Cls();
    b.Btn_Draw_ToolTip();
    PlatDraw_Flip(false);
    PlatPixmap pm;
    ASSERT_TRUE(PlatDraw_ReadScreen(pm));
    int lit = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 300; ++x) lit += Light(pm.Get(x, y)) > 120;
    EXPECT_GT(lit, 30) << "the text of conversation 2's line 0";

    ConvDlg::Start(1, 0);
    b.Btn_Draw_ToolTip();
    EXPECT_NEAR(b.tooltip_alpha, 1 - 10 * 0.016f, 1e-4) << "fades out fast under a conversation";
    b.tooltip_ID = 9;                           // no such conversation: nothing to show
    while (Dlg_AnyOpen()) Dlg_Close();
    for (int i = 0; i < 30; ++i) b.Btn_Draw_ToolTip();
    PlatDraw_Cls();
    b.Btn_Draw_ToolTip();
    PlatDraw_Flip(false);
    ASSERT_TRUE(PlatDraw_ReadScreen(pm));
    lit = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 300; ++x) lit += Light(pm.Get(x, y)) > 120;
    EXPECT_EQ(lit, 0);
}
