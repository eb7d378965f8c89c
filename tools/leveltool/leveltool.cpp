// leveltool — writes the game's levels from their text descriptions, with the game's own writer,
// dumps a level file back to text and checks a level against the rules of a shipped level.
//
// usage: leveltool build TEXT OUT.lev [--tiles TILES.txt]   text -> .lev; fails when a rule breaks
//        leveltool dump LEVEL.lev                            .lev -> text on standard output
//        leveltool check LEVEL.lev... [--tiles TILES.txt]    every broken rule, one line each
#include "tools/leveltool/level_check.h"
#include "tools/leveltool/level_text.h"

#include "platform/plat_file.h"

#include <cstdio>
#include <string>
#include <vector>

static int Usage()
{
    std::fprintf(stderr, "usage: leveltool build TEXT OUT.lev [--tiles TILES.txt]\n"
                         "       leveltool dump LEVEL.lev\n"
                         "       leveltool check LEVEL.lev... [--tiles TILES.txt]\n");
    return 2;
}

static bool ReadLevel(const std::string& path, LevelFileData& data)
{
    std::string bytes, error;
    if (!PlatFile_ReadAll(path, bytes)) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return false;
    }
    if (!LevelFile_Parse(bytes, path, data, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

static int Report(const std::string& path, const std::vector<std::string>& broken)
{
    for (const std::string& b : broken) std::fprintf(stderr, "%s: %s\n", path.c_str(), b.c_str());
    return broken.empty() ? 0 : 1;
}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string tiles_path, tiles;
    for (size_t i = 0; i < args.size(); ++i)
        if (args[i] == "--tiles" && i + 1 < args.size()) {
            tiles_path = args[i + 1];
            args.erase(args.begin() + (long)i, args.begin() + (long)i + 2);
            break;
        }
    if (!tiles_path.empty() && !PlatFile_ReadAll(tiles_path, tiles)) {
        std::fprintf(stderr, "%s: cannot read the tile table\n", tiles_path.c_str());
        return 1;
    }
    if (args.empty()) return Usage();
    const std::string cmd = args[0];

    if (cmd == "build" && args.size() == 3) {
        std::string text;
        if (!PlatFile_ReadAll(args[1], text)) {
            std::fprintf(stderr, "%s: cannot read\n", args[1].c_str());
            return 1;
        }
        LevelFileData data;
        std::vector<std::string> errors;
        if (!LevelText_Build(text, args[1], data, errors)) {
            Report(args[1], errors);
            return 1;
        }
        // what is checked is what the game reads back from the bytes written
        const std::string bytes = LevelFile_Serialize(data);
        LevelFileData back;
        std::string error;
        if (!LevelFile_Parse(bytes, args[2], back, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        if (Report(args[1], LevelCheck(back, tiles))) return 1;
        if (!PlatFile_WriteAll(args[2], bytes)) {
            std::fprintf(stderr, "%s: cannot write\n", args[2].c_str());
            return 1;
        }
        return 0;
    }
    if (cmd == "dump" && args.size() == 2) {
        LevelFileData data;
        if (!ReadLevel(args[1], data)) return 1;
        std::fputs(LevelText_Dump(data).c_str(), stdout);
        return 0;
    }
    if (cmd == "check" && args.size() >= 2) {
        int failed = 0;
        for (size_t i = 1; i < args.size(); ++i) {
            LevelFileData data;
            if (!ReadLevel(args[i], data)) { ++failed; continue; }
            failed += Report(args[i], LevelCheck(data, tiles));
        }
        return failed ? 1 : 0;
    }
    return Usage();
}
