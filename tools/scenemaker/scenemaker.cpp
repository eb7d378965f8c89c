// scenemaker — draws a scene from its description in data/scenes/ and writes it for the game:
// the backdrop and every object picture beside the program (the game reads them from disk), the
// script with the game's own script writer and a castle's folder with the game's own folder writer
// into the pack. A file that would break a rule of the game's readers is refused, naming the object.
//
// usage: scenemaker DESCRIPTION --pack DIR --game DIR [--sheet FILE.png]
//   --pack   where the script and the folder go (DIR/images/hog/hog_NNN.txt, DIR/images/inventory/...)
//   --game   where the pictures go (DIR/images/hog/<images>/..., DIR/images/inventory/<images>/...)
//   --sheet  also writes a contact sheet of the scene: empty, half built, complete, and the icons
// Output is deterministic: every picture is drawn from seeds made of the scene and its objects.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/plat.h"
#include "scenes/hog.h"
#include "scenes/inv.h"
#include "scenes/scenes.h"
#include "tools/artgen/sheet.h"
#include "tools/scenemaker/build.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    std::string file, pack_dir, game_dir, sheet;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--pack") pack_dir = next();
        else if (a == "--game") game_dir = next();
        else if (a == "--sheet") sheet = next();
        else if (file.empty()) file = a;
        else {
            std::fprintf(stderr, "scenemaker: unexpected argument %s\n", a.c_str());
            return 2;
        }
    }
    if (file.empty() || pack_dir.empty() || game_dir.empty()) {
        std::fprintf(stderr, "usage: scenemaker DESCRIPTION --pack DIR --game DIR [--sheet FILE.png]\n");
        return 2;
    }
    maker::Scene scene;
    if (!maker::ReadScene(file, scene)) return 1;
    // the art kit's pictures are drawn through the platform's software screen
    setenv("GLINTROW_HEADLESS", "1", 1);
    if (!PlatSys_Init()) return 1;
    maker::Output out;
    std::string errors;
    if (!maker::BuildScene(scene, out, errors)) {
        std::fprintf(stderr, "%s", errors.c_str());
        return 1;
    }
    if (!maker::WriteOutput(out, pack_dir, game_dir, errors)) {
        std::fprintf(stderr, "%s", errors.c_str());
        return 1;
    }
    if (!sheet.empty() && !maker::WriteSheet(scene, out, sheet)) {
        std::fprintf(stderr, "scenemaker: cannot write %s\n", sheet.c_str());
        return 1;
    }
    PlatSys_Shutdown();
    return 0;
}
