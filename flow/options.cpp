// flow/options.cpp — the options screen: four sliders, five check boxes, help, high scores and
// back, and the scroll-speed rules the board follows.
#include "flow/flow.h"

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "platform/plat_draw.h"

PlatImage* img_opt_frame          = nullptr;
PlatImage* img_opt_slider_bar     = nullptr;
PlatImage* img_opt_slider_default = nullptr;
PlatImage* img_opt_slider_hovered = nullptr;
PlatImage* img_opt_slider_pressed = nullptr;
PlatImage* OptCheck_DefaultImg    = nullptr;
PlatImage* OptCheck_CheckedImg    = nullptr;

int Options_Init()
{
    img_opt_frame          = Img_Load("./images/gui/dlgs/opt_frame.png", PLAT_IMG_DEFAULT);
    img_opt_slider_bar     = Img_Load("./images/gui/dlgs/opt_slider_bar.png", PLAT_IMG_DEFAULT);
    img_opt_slider_default = Img_Load("./images/gui/dlgs/opt_slider_default.png", PLAT_IMG_DEFAULT);
    img_opt_slider_hovered = Img_Load("./images/gui/dlgs/opt_slider_hovered.png", PLAT_IMG_DEFAULT);
    img_opt_slider_pressed = Img_Load("./images/gui/dlgs/opt_slider_pressed.png", PLAT_IMG_DEFAULT);
    OptCheck_DefaultImg    = Img_Load("./images/gui/dlgs/opt_check_default.png", PLAT_IMG_DEFAULT);
    OptCheck_CheckedImg    = Img_Load("./images/gui/dlgs/opt_check_checked.png", PLAT_IMG_DEFAULT);
    return 0;
}
