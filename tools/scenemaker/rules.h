// tools/scenemaker/rules.h — the rules a scene script or a folder file must keep for the game's
// readers to read back what was written: the readers find a key by its first appearance, so a key
// written inside a longer key, a block too long for the reader's window or a header flag outside
// the first kilobyte loses data without a word. The scene maker refuses to write a file that breaks
// one; the data tests hold the shipped files to them.
#pragma once

#include <string>
#include <vector>

namespace maker {

inline constexpr int    SCRIPT_SCENES_MAX   = 256;    // scene ids 0..255
inline constexpr int    FOLDER_IDS_MAX      = 150;    // folder ids 0..149
inline constexpr size_t SCRIPT_BLOCK_MAX    = 2000;   // characters from obj_start to obj_end
inline constexpr size_t SCRIPT_HEADER_CHARS = 1024;   // where the header flags and keys are looked for

// Each problem of a scene script, naming the object ("object 12 (west wall): ..."); empty when
// the script keeps every rule.
std::vector<std::string> ScriptProblems(const std::string& text, int scene_id);
// The same for a folder file.
std::vector<std::string> FolderProblems(const std::string& text, int folder_id);

}  // namespace maker
