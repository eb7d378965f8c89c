// tools/sndgen/recipes.h — the recipes a manifest line names: one call renders one layer of a
// sound into a buffer. The recipes and their keys are listed at the top of recipes.cpp and in
// data/sounds/manifest.txt.
#pragma once

#include "tools/sndgen/synth.h"

#include <string>

namespace snd {

bool Recipe_Known(const std::string& recipe);
// Continuous recipes fill their time evenly (noise, wind): a loop joins them with a cross-fade
// instead of folding their tail back onto the start.
bool Recipe_Continuous(const std::string& recipe);
// false plus a message in err for a bad value; unread keys are the caller's to report
bool Recipe_Render(const std::string& recipe, Params& p, Buffer& b, Rng& rng, std::string& err);

// music.cpp: a whole looping piece (pad, bass, pulse, melody, bells) from a few choices.
bool Music_Render(Params& p, Buffer& b, Rng& rng, std::string& err);

} // namespace snd
