// core/startup.cpp — the program: the start-up sequence in its fixed order, then the main loop and
// the exit sequence. Nothing of the game runs before it; every subsystem's tables and screens are
// set up from here. A failure that stops the start says why on stderr and exits non-zero.
#include "core/core.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_specials.h"
#include "board/board_standin.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/workers.h"
#include "flow/crosspromo.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "minigames/minigames.h"
#include "platform/plat.h"
#include "platform/plat_decode.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

const char* const Game_Title = "Glintrow Frostdale";
std::string Incbin_Prefix = "incbin::";
int         Widescreen_Locked = 0;
PlatImage*  img_screen_copy = nullptr;
PlatImage*  Level_BgImage = nullptr;

namespace {

inline constexpr int MASK_R = 198, MASK_G = 198, MASK_B = 52;   // masked images' transparent colour
inline constexpr int LOGO_HOLD_MS = 2000;
inline constexpr int MUSIC_MAINMENU = 0, MUSIC_FIRST_RUN = 7;
inline constexpr int MUSIC_RANDOM_FIRST = 1, MUSIC_RANDOM_LAST = 6;

int    Arg_Count = 0;
char** Arg_Values = nullptr;
const PlatPackEntry* Embedded_Files = nullptr;
size_t Embedded_Count = 0;
bool   Entry_Ran = false;
bool   Main_Ran = false;
bool   Platform_Up = false;             // PlatSys_Init succeeded: notices may use a box
activeViewPort ViewPort_Instance;

// The 49 named sounds, in their loading order.
struct NamedSound { Sound* global; const char* file; };
const NamedSound NAMED_SOUNDS[] = {
    { &Snd_Denied, "gfz_denied_sound.ogg" },
    { &Snd_HogBadClick, "gfz_hog_bad_click.ogg" },
    { &Snd_HogCollectItem, "gfz_hog_collect_item.ogg" },
    { &Snd_HogHintUsed, "gfz_hog_hint_used.ogg" },
    { &Snd_ChestClose, "gfz_ingame_chest_close.ogg" },
    { &Snd_JigsawComplete, "gfz_jigsaw_complete_level.ogg" },
    { &Snd_PieceSwap, "gfz_jigsaw_piece_swap.ogg" },
    { &Snd_JigsawPieceSelect, "gfz_jigsaw_piece_select.ogg" },
    { &Snd_JigsawPieceRotate, "gfz_jigsaw_piece_rotate.ogg" },
    { &Snd_JigsawPieceRight, "gfz_jigsaw_piece_right.ogg" },
    { &Snd_KeyLock, "gfz_ingame_key_lock.ogg" },
    { &Snd_CollectMana, "gfz_ingame_collect_mana.ogg" },
    { &Snd_LauncherActivate, "gfz_ingame_launcher_activate.ogg" },
    { &Snd_PressArrow, "gfz_ingame_press_arrow.ogg" },
    { &Snd_RoomChange, "gfz_ingame_room_change.ogg" },
    { &Snd_TutorialAppear, "gfz_ingame_tutorial_appear.ogg" },
    { &Snd_PlantSeed, "gfz_plant_seed.ogg" },
    { &Snd_PlantWatering, "gfz_plant_watering_short.ogg" },
    { &Snd_PlantEventHit, "gfz_plant_event_hit.ogg" },
    { &Snd_PlantPestKiller, "gfz_plant_pest_killer.ogg" },
    { &Snd_UseMoney, "gfq_usemoney_shop01.ogg" },
    { &Snd_Happy, "gfq_radizi02_happy.ogg" },
    { &Snd_Angry, "gfq_radizi01_angry.ogg" },
    { &Snd_CountCollected, "gfq_count_collected01.ogg" },
    { &Snd_CoinAppears1, "gfd_coin_appears01.ogg" },
    { &Snd_CoinAppears2, "gfd_coin_appears02.ogg" },
    { &Snd_CoinTake, "gfd_coin_take01.ogg" },
    { &Snd_WoodboxBreak, "gfd_woodbox_break01.ogg" },
    { &Snd_TreasureChestClose, "gfd_treasure_chest_close_01.ogg" },
    { &Snd_TreasureBagClose, "gfd_treasure_bag_close_01.ogg" },
    { &Snd_SpellFireball, "gfd_spell_fireball01.ogg" },
    { &Snd_SpellLightning, "gfd_spell_lightning01.wav" },
    { &Snd_SpellShuffle, "gfd_spell_shuffle01.ogg" },
    { &Snd_SpellChromaFrenzy, "gfd_spell_chroma_frenzy01.ogg" },
    { &Snd_SpellChainDestroy, "gfd_spell_chain_destroy01.ogg" },
    { &Snd_SpellBouldersDestroy, "gfd_spell_boulders_destroy01.ogg" },
    { &Snd_SpellBomb, "gfd_spell_bomb01.ogg" },
    { &Snd_ManaTake, "gfd_mana_take01.ogg" },
    { &Snd_ManaAppears1, "gfd_mana_appears01.ogg" },
    { &Snd_ManaAppears2, "gfd_mana_appears01.ogg" },
    { &Snd_ManaBarFull, "gfd_mana_bar_full01.ogg" },
    { &Snd_Hammer1, "hammer01.ogg" },
    { &Snd_Hammer2, "hammer02.ogg" },
    { &Snd_GemMove, "gem_move.ogg" },
    { &Snd_ClickGem, "click_gem.ogg" },
    { &Snd_FourGems, "4gem.ogg" },
    { &Snd_GetHammer, "gethammer.ogg" },
    { &Snd_Click, "click.wav" },
    { &Snd_Click2, "click2.wav" },
};
static_assert(sizeof(NAMED_SOUNDS) / sizeof(NAMED_SOUNDS[0]) == 49);

// The embedded files, each name once: a second registration of a name is refused.
void RegisterEmbeddedFiles()
{
    for (size_t i = 0; i < Embedded_Count; ++i) {
        const PlatPackEntry& e = Embedded_Files[i];
        if (!PlatPack_Register(e.name, e.data, e.size))
            Log_Debug(std::string("embedded file registered twice, second refused: ") + e.name);
    }
}

// The disk folders the game reads beside its program, whatever the working directory; the rest of
// its files are packed into the program.
void FindGameFolder()
{
    const std::string folder = PlatFile_ProgramFolder();
    if (folder.empty())
        return;                         // no /proc: the working directory has to be the game's
    const std::vector<std::string> subfolders = { "resources", "sounds" };
    for (const std::string& sub : subfolders)
        if (!PlatFile_IsDir(folder + "/" + sub))
            Core_Fatal("The game's files are incomplete: the folder " + folder + "/" + sub +
                       " is missing. Build or install the game again.");
    PlatFile_SetGameFolder(folder, subfolders);
}

void ApplyDesktopChecks()
{
    const DesktopCheck c = Startup_DesktopCheck(OS_Horiz_Res, OS_Vert_Res, WINDOWED_MODE,
                                                LOWRESOLUTION_MODE, WIDESCREEN_MODE);
    if (c.action == DESKTOP_NO_WINDOW) {
        // the next start opens full screen: not a failure, so the exit code stays 0
        WINDOWED_MODE = 0;
        Config_WriteKey("WINDOWED_MODE", "0");
        std::fprintf(stderr, "%s\n", c.notice.c_str());
        if (!PlatSys_Settings().headless)
            PlatWindow_MessageBox(Game_Title, c.notice);
        PlatSys_Shutdown();
        std::exit(0);
    }
    if (c.action == DESKTOP_INVALID || c.action == DESKTOP_TOO_SMALL)
        Core_Fatal(c.notice);
    LOWRESOLUTION_MODE = c.lowres;
    WIDESCREEN_MODE = c.widescreen;
    if (c.widescreen_locked)
        Widescreen_Locked = 1;
    if (c.wanted_w > 0) {
        Screen_Wanted_W = c.wanted_w;
        Screen_Wanted_H = c.wanted_h;
    }
}

// The only frame loops before the main loop: they run the frame timer so the first main-loop
// frame measures a normal frame.
void LogoFrame()
{
    PlatWindow_PumpEvents();
    PlatDraw_Cls();
    Timer_Update();
    LogoPub_Draw(1);
}

// Test seam: GLINTROW_LEVEL=N starts level N of the current player in the match-3 mode right
// after start-up, in the style of GLINTROW_STYLE (timed, moves or relaxed; timed by default): a new
// match as the main menu's new game makes one (Match_Init, the style, the story at the first
// level), with every hammer, then Match_Start. GLINTROW_AUTOPLAY=1 lets the auto-player play it.
// GLINTROW_RESUME=1 resumes the player's saved match instead (Match_Resume).
// Test seam: GLINTROW_SCENE=N starts scene N (0..255) as a playable scene right after start-up,
// from the player's running copy when the scene was visited (Hog_Start(N, 1)); a castle script
// starts its castle on scene N with the castle's folder, as the story does.
// GLINTROW_TREASURE=GEMS,AMULETS fills the treasure first, so the castle's parts can be bought.
void StartSceneSeam()
{
    const char* scene = std::getenv("GLINTROW_SCENE");
    if (!scene || !*scene)
        return;
    if (const char* treasure = std::getenv("GLINTROW_TREASURE"); treasure && *treasure) {
        int gems = 0, amulets = 0;
        if (std::sscanf(treasure, "%d,%d", &gems, &amulets) == 2 && gems >= 0 && amulets >= 0) {
            Match_ColorResSum = gems;
            Match_AmuletsNbr = amulets;
        } else {
            std::fprintf(stderr, "GLINTROW_TREASURE=%s: expected GEMS,AMULETS; the treasure is left as it is\n", treasure);
        }
    }
    const std::string digits = scene;
    const bool numeric = digits.size() <= 3 && digits.find_first_not_of("0123456789") == std::string::npos;
    const int n = numeric ? std::stoi(digits) : -1;
    if (n < 0 || n >= HOG_SCENES) {
        std::fprintf(stderr, "GLINTROW_SCENE=%s: there is no such scene (0..%d); no scene started\n", scene,
                     HOG_SCENES - 1);
        return;
    }
    if (!Scene_StartForRun(n))
        std::fprintf(stderr, "GLINTROW_SCENE=%s: the scene did not start\n", scene);
}

void StartLevelSeam()
{
    if (const char* autoplay = std::getenv("GLINTROW_AUTOPLAY"); autoplay && std::string(autoplay) == "1")
        AutoPlay_On = 1;
    else if (autoplay && std::string(autoplay) == "2")
        AutoPlay_On = AUTOPLAY_BOXES_ONLY;
    if (const char* resume = std::getenv("GLINTROW_RESUME"); resume && std::string(resume) == "1") {
        Match_Resume();
        return;
    }
    const char* level = std::getenv("GLINTROW_LEVEL");
    if (!level || !*level)
        return;
    // a malformed value is refused whole, never read as the number it starts with
    const std::string digits = level;
    const bool numeric = digits.size() <= 4 && digits.find_first_not_of("0123456789") == std::string::npos;
    const int n = numeric ? std::stoi(digits) : 0;
    if (n < 1 || n > LEVELS_SHIPPED) {
        std::fprintf(stderr, "GLINTROW_LEVEL=%s: there is no such level (1..%d); no level started\n", level,
                     LEVELS_SHIPPED);
        return;
    }
    const char* env_style = std::getenv("GLINTROW_STYLE");
    const std::string style = env_style ? env_style : "timed";
    int relaxed = RELAXED_TIMED;
    if (style == "timed")
        relaxed = RELAXED_TIMED;
    else if (style == "moves")
        relaxed = RELAXED_MOVES;
    else if (style == "relaxed")
        relaxed = RELAXED_RELAXED;
    else {
        std::fprintf(stderr, "GLINTROW_STYLE=%s: not timed, moves or relaxed (lower case); no level started\n",
                     style.c_str());
        return;
    }
    LevelCrt = Match_displayedlevel = n;
    Match_Init();
    Relaxed_Mode = relaxed;
    Story_Step = STORY_STEP_FIRST_LEVEL;
    Shop_SetItemOwned(SHOP_HAMMER_FOLDER, SHOP_HAMMER_ALL, 1);
    Hammer_PointsFactor = 1.0f;
    Match_Start(n, relaxed, 0);
}

// GLINTROW_TUTORIALS=off: the tutorial's boxes stay away, as the player's own tick would keep them
// (runs after the level seam, so it holds for a resumed match too).
void TutorialsSeam()
{
    const char* t = std::getenv("GLINTROW_TUTORIALS");
    if (!t || !*t) return;
    if (std::string(t) == "off") Tut_Off = 1;
    else std::fprintf(stderr, "GLINTROW_TUTORIALS=%s: only \"off\" is known; the tutorials stay as they are\n", t);
}

} // namespace

int Program_ArgCount() { return Arg_Count; }
char** Program_Args() { return Arg_Values; }

void Core_Fatal(const std::string& message, int exit_code)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    if (Platform_Up && !PlatSys_Settings().headless)
        PlatWindow_MessageBox(Game_Title, message);
    PlatSys_Shutdown();
    std::exit(exit_code);
}

DesktopCheck Startup_DesktopCheck(int w, int h, int windowed, int lowres, int widescreen)
{
    DesktopCheck c;
    c.lowres = lowres;
    c.widescreen = widescreen;
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    // an unreadable size is reported as such, before the window rule could blame it
    if (w <= 0 || h <= 0) {
        c.action = DESKTOP_INVALID;
        c.notice = "Sorry, problem initiating your screen device : " + size;
        return c;
    }
    if (w <= SCREEN_LOWEST_X && windowed == 1) {
        c.action = DESKTOP_NO_WINDOW;
        c.notice = "Sorry, cant run windowed in a resolution less than 1024x768, curently at " + size;
        return c;
    }
    // the smallest layout needs 1024x768: on less, the board and the hammers would be cut off
    if (w < SCREEN_LOWEST_X || h < SCREEN_LOWEST_Y) {
        c.action = DESKTOP_TOO_SMALL;
        c.notice = "Sorry, cant run in a resolution less than 1024x768, curently at " + size;
        return c;
    }
    if (w <= SCREEN_LAYOUT_W || h <= SCREEN_LAYOUT_H) {
        if (w <= SCREEN_LOWEST_X && h <= SCREEN_LOWEST_Y) {
            c.lowres = 1;
        } else {
            c.widescreen_locked = 1;
            c.widescreen = 0;
        }
        c.wanted_w = w;
        c.wanted_h = h;
    }
    return c;
}

int GUI_InitAll()
{
    MsgBox_Init();
    Players_Init();
    Options_Init();
    IgMenu_Init();
    Help_Init();
    Wallpapers_Init();
    Dlg_WinLevel_Init();
    HighscoreScreen_Init();
    Gfx_Init();
    // the life sparks start at the tutorial's life point; the hourglass puffs fly to the HUD's
    // time counter, which sits by the gold until the in-game interface gives its time panel
    Fx_LifePlace = [](int* x, int* y, int* w) {
        *x = Tut_Steps[57].x;
        *y = Tut_Steps[57].y;
        *w = 0;
    };
    Fx_TimePanelPlace = [](int* x, int* y, int* w) {
        *x = Igi_Gold_X;
        *y = Igi_Gold_Y;
        *w = 0;
    };
    Igi_Load();
    MainMenu_LoadImages();
    CrossPromo_Init();
    Shop_CreateBackButton();
    MiniGames_CreateBackBtn();
    WinMGames_CreateBackBtn();
    Jigsaw_InitGui();
    Hog_CreateButtons();
    WizardsHall_Init();
    Tilesets_Init();
    Pieces_Init();
    Board_InitBorders();
    Tut_Init();
    return 0;
}

int Program_Main()
{
    if (Main_Ran)
        return 0;
    Main_Ran = true;

    RegisterEmbeddedFiles();
    FindGameFolder();

    if (!PlatSys_Init())
        Core_Fatal(PlatSys_StartError());
    Platform_Up = true;
    PlatAudio_Init(PlatSys_Settings().headless ? PLAT_AUDIO_SILENT : PLAT_AUDIO_SDL);
    if (const char* script = std::getenv("GLINTROW_SCRIPT"); script && *script)
        if (!Script_Load(script))
            Core_Fatal(std::string("can't read the input script ") + script);

    Version_String = std::to_string(Version_Major) + "." + std::to_string(Version_Minor);
    Incbin_Prefix = PLAT_INCBIN_PREFIX;
    // touch: the platform reports touch devices itself; the touch layer asks it (Touch_Init)

    // the start-up's sounds decode on worker threads while it goes on (each is waited for when
    // first played, and all of them before the logos); its images keep their files and are
    // decoded when first drawn or read: the pictures of screens not yet visited take no memory
    Workers_Start();
    PlatAudio_SetDecodeRunner(Workers_Run);
    PlatDraw_DecodeWhenUsed(true);
    // the global tables are fixed arrays of their subsystems; the sounds and the minimap tile
    // load here, before any window exists
    for (const NamedSound& s : NAMED_SOUNDS)
        *s.global = SND_Load(std::string("./sounds/") + s.file, 0);
    minimap_tile_img = Img_Load("./images/tiles/mini_tile1.jpg", PLAT_IMG_DEFAULT);

    PlatWindow_SetTitle(Game_Title);
    Args_ParseVideo();
    Localization_Load();
    Img_LoadGameImages();
    Conv_LoadAll();

    if (PlatSys_Settings().seed_given)
        PlatRand_Seed(PlatSys_Settings().seed);
    else
        PlatRand_Seed(PlatTime_Ms());
    Timer_Init();
    Config_Load();

    Desktop_GetSize();
    ApplyDesktopChecks();

    PlatDraw_SetMaskColor(MASK_R, MASK_G, MASK_B);
    PlatDraw_SetDefaultFlags(PLAT_IMG_MASKED);
    ViewPort = &ViewPort_Instance;
    Gfx_SelectDriver();
    Gfx_Setup(LOWRESOLUTION_MODE, WIDESCREEN_MODE);

    Loading_LoadLogos();
    Fonts_Load();
    Font_Select(37);
    Txt_InitDefaults();
    Loading_SaveTotal = ConfigBin_SaveLoadingTotal;
    Loading_Start();

    GUI_InitAll();
    GameZone_Compute();
    Table_Init();
    Border_Init();
    MatchFinder_Init();
    Spells_Init();
    Snd_InitAll();
    Highscores_Init();
    IntroReveal_Create();
    Trig_InitTables();
    Room::Init();
    ProbSet::Init();
    Mj_Init();
    Sdk_Init();
    Minimap_Init();
    Ambient_Start();
    Bezier_Init();

    Music_Load(PlatRand_Int(MUSIC_RANDOM_FIRST, MUSIC_RANDOM_LAST), -1);
    Music_Load(PlatRand_Int(MUSIC_RANDOM_FIRST, MUSIC_RANDOM_LAST), -1);
    Loading_End();
    PlatDraw_DecodeWhenUsed(false);
    PlatAudio_WaitDecodes();
    PlatAudio_SetDecodeRunner(nullptr);
    Workers_Stop();

    // the second publisher logo, when there is one: fade in, then hold for two seconds
    while (LogoPub_Alpha >= 0.0f && LogoPub_Alpha < 1.0f) {
        LogoFrame();
        PlatDraw_Flip(false);
    }
    Loading_StartMs = (float)PlatTime_Ms();
    Music_Load(PlatRand_Int(MUSIC_RANDOM_FIRST, MUSIC_RANDOM_LAST), -1);
    while (LogoPub_Alpha >= 1.0f && LogoPub_Alpha < 3.0f) {
        LogoFrame();
        if ((float)PlatTime_Ms() - Loading_StartMs > (float)LOGO_HOLD_MS)
            LogoPub_Alpha = 3.0f;
        PlatDraw_Flip(false);
    }
    if (img_logo_pub)
        LogoPub_Alpha = 1.0f;          // the main loop fades it out over the main menu

    if (!Level_BgImage)
        Level_BgImage = PlatDraw_CreateImage(WorkImage_W, WorkImage_H, 1,
                                             PLAT_IMG_FILTERED | PLAT_IMG_DYNAMIC);
    if (!img_screen_copy)
        img_screen_copy = PlatDraw_CreateImage(screen_dx, screen_dy, 1,
                                               PLAT_IMG_FILTERED | PLAT_IMG_DYNAMIC);

    Castles_ResetOrder();
    GemPurse_InitCapacity();
    MainMenu_CreateButtons();
    GUI_RelayoutAll();

    Music_Load(First_Run == 1 ? MUSIC_FIRST_RUN : MUSIC_MAINMENU, 1);
    Game_SetMode(GAME_MODE_MAINMENU);
    PlatSys_Mark("main_menu");
    Touch_Init();
    StartLevelSeam();
    TutorialsSeam();
    StartSceneSeam();

    const int code = Main_Loop();
    PlatSys_Shutdown();
    return code;
}

int Program_Entry(int argc, char** argv, const PlatPackEntry* embedded, size_t count)
{
    if (Entry_Ran)
        return 0;
    Entry_Ran = true;
    Arg_Count = argc;
    Arg_Values = argv;
    Embedded_Files = embedded;
    Embedded_Count = count;
    return Program_Main();
}
