// The synthesised sounds (tools/sndgen from data/sounds/manifest.txt): every file the game plays
// is listed, and every listed file decodes through the game's decoder from ./sounds (the tests
// run in build/game) with the length, channels and rate the manifest gives, neither silent nor
// clipped; a loop's end runs into its start without a jump.
#include "platform/plat_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Listed {
    std::string name;
    double seconds = 0;
    int rate = 44100;
    int channels = 1;
    bool loop = false;
};

// The manifest lives in the source tree.
std::string ManifestPath()
{
    return std::string(GLINTROW_SOURCE_DIR) + "/data/sounds/manifest.txt";
}

std::vector<Listed> ReadManifest()
{
    std::vector<Listed> out;
    std::ifstream in(ManifestPath());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        Listed e;
        std::string seconds, word;
        if (!(ss >> e.name >> seconds) || e.name[0] == '#') continue;
        e.seconds = std::atof(seconds.c_str());
        while (ss >> word && word.find('=') != std::string::npos) {
            if (word.rfind("rate=", 0) == 0) e.rate = std::atoi(word.c_str() + 5);
            if (word == "stereo=1") e.channels = 2;
            if (word == "loop=1") e.loop = true;
        }
        out.push_back(e);
    }
    return out;
}

struct Decoded {
    bool ok = false;
    int channels = 0, rate = 0;
    std::vector<int16_t> samples;
    size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

Decoded Decode(const std::string& name)
{
    Decoded d;
    std::string pcm;
    d.ok = PlatAudio_Decode("./sounds/" + name, pcm, &d.channels, &d.rate);
    d.samples.resize(pcm.size() / 2);
    if (!pcm.empty()) std::memcpy(d.samples.data(), pcm.data(), d.samples.size() * 2);
    return d;
}

// Every file the game loads from ./sounds: the named sounds of the start-up (both spellings of
// the creature's two sounds), the event table, the story voices, the ambient loop and the music.
const char* const GAME_SOUNDS[] = {
    "gfz_denied_sound.ogg", "gfz_hog_bad_click.ogg", "gfz_hog_collect_item.ogg", "gfz_hog_hint_used.ogg",
    "gfz_ingame_chest_close.ogg", "gfz_jigsaw_complete_level.ogg", "gfz_jigsaw_piece_swap.ogg",
    "gfz_jigsaw_piece_select.ogg", "gfz_jigsaw_piece_rotate.ogg", "gfz_jigsaw_piece_right.ogg",
    "gfz_ingame_key_lock.ogg", "gfz_ingame_collect_mana.ogg", "gfz_ingame_launcher_activate.ogg",
    "gfz_ingame_press_arrow.ogg", "gfz_ingame_room_change.ogg", "gfz_ingame_tutorial_appear.ogg",
    "gfz_plant_seed.ogg", "gfz_plant_watering_short.ogg", "gfz_plant_event_hit.ogg", "gfz_plant_pest_killer.ogg",
    "gfq_usemoney_shop01.ogg", "gfq_radizi02_happy.ogg", "gfq_radizi01_angry.ogg",
    "gfq_ombrel02_happy.ogg", "gfq_ombrel01_angry.ogg", "gfq_count_collected01.ogg",
    "gfd_coin_appears01.ogg", "gfd_coin_appears02.ogg", "gfd_coin_take01.ogg", "gfd_woodbox_break01.ogg",
    "gfd_treasure_chest_close_01.ogg", "gfd_treasure_bag_close_01.ogg", "gfd_spell_fireball01.ogg",
    "gfd_spell_lightning01.wav", "gfd_spell_shuffle01.ogg", "gfd_spell_chroma_frenzy01.ogg",
    "gfd_spell_chain_destroy01.ogg", "gfd_spell_boulders_destroy01.ogg", "gfd_spell_bomb01.ogg",
    "gfd_mana_take01.ogg", "gfd_mana_appears01.ogg", "gfd_mana_bar_full01.ogg",
    "hammer01.ogg", "hammer02.ogg", "gem_move.ogg", "click_gem.ogg", "4gem.ogg", "gethammer.ogg",
    "click.wav", "click2.wav",
    "ding1.wav", "shieldout.wav", "gft_timealarm.ogg", "explo3.wav", "error1.wav", "triangle1.wav",
    "winlevel.ogg", "gameover.ogg", "glass_breaking2.ogg",
    "gfz_intro_01.ogg", "gfz_intro_02.ogg", "gfz_intro_03.ogg", "gfz_intro_04.ogg", "gfz_intro_05.ogg",
    "gfz_intro_06.ogg", "gfz_intro_07.ogg", "gfz_intro_08.ogg", "gfz_intro_09.ogg", "gfz_intro_10.ogg",
    "zq_ambient.ogg",
    "grf01.ogg", "grf02.ogg", "grf03.ogg", "grf04.ogg", "grf05.ogg", "grf06.ogg", "grf07.ogg", "grf08.ogg",
};

TEST(SoundData, ManifestListsEveryFileTheGamePlays)
{
    const std::vector<Listed> listed = ReadManifest();
    ASSERT_FALSE(listed.empty()) << "cannot read " << ManifestPath();
    std::set<std::string> names;
    for (const Listed& e : listed) names.insert(e.name);
    for (const char* want : GAME_SOUNDS)
        EXPECT_TRUE(names.count(want)) << want << " is not in the sound manifest";
}

TEST(SoundData, EveryListedFileDecodesWithItsLength)
{
    const std::vector<Listed> listed = ReadManifest();
    ASSERT_FALSE(listed.empty()) << "cannot read " << ManifestPath();
    for (const Listed& e : listed) {
        SCOPED_TRACE(e.name);
        const Decoded d = Decode(e.name);
        ASSERT_TRUE(d.ok) << "./sounds/" << e.name << " does not decode (was the build's sound step run?)";
        EXPECT_EQ(d.channels, e.channels);
        EXPECT_EQ(d.rate, e.rate);
        const double seconds = (double)d.Frames() / std::max(1, d.rate);
        EXPECT_NEAR(seconds, e.seconds, 0.02);
        int peak = 0;
        for (int16_t s : d.samples) peak = std::max(peak, std::abs((int)s));
        EXPECT_GT(peak, 32768 / 40) << "quieter than -32 dBFS: as good as silent";
        EXPECT_LT(peak, 32500) << "touches full scale: clipped";
    }
}

// A loop restarts from its first frame when it ends; the jump from the last frame to the first
// must look like any other step of the sound, not like a cut.
TEST(SoundData, LoopsJoinWithoutASeam)
{
    int loops = 0;
    for (const Listed& e : ReadManifest()) {
        if (!e.loop) continue;
        ++loops;
        SCOPED_TRACE(e.name);
        const Decoded d = Decode(e.name);
        ASSERT_TRUE(d.ok);
        const size_t frames = d.Frames();
        ASSERT_GT(frames, 2u);
        for (int c = 0; c < d.channels; ++c) {
            double sum = 0;
            for (size_t i = 1; i < frames; ++i) {
                double step = d.samples[i * d.channels + c] - d.samples[(i - 1) * d.channels + c];
                sum += step * step;
            }
            const double typical = std::sqrt(sum / (frames - 1));
            const double seam = std::abs(d.samples[c] - d.samples[(frames - 1) * d.channels + c]);
            EXPECT_LT(seam, 4.0 * typical + 16.0) << "channel " << c;
        }
    }
    EXPECT_GT(loops, 0) << "the manifest lists no loop";
}

// The living things of the scenes (the mill wheel, the bells, the fire...) play under the music
// for as long as their scene is shown: each is a loop, clearly quieter than any music track, and
// its loudest moment stays well below full scale, so none of them pokes out of the mix.
TEST(SoundData, SceneLoopsLiveUnderTheMusic)
{
    auto rms_db = [](const Decoded& d) {
        double sum = 0;
        for (int16_t s : d.samples) sum += (double)s * s;
        const double rms = std::sqrt(sum / std::max<size_t>(1, d.samples.size())) / 32768.0;
        return 20.0 * std::log10(std::max(rms, 1e-9));
    };
    double quietest_music = 0;
    int scene_loops = 0;
    for (const Listed& e : ReadManifest())
        if (e.name.rfind("grf", 0) == 0) quietest_music = std::min(quietest_music, rms_db(Decode(e.name)));
    for (const Listed& e : ReadManifest()) {
        if (e.name.rfind("hog_", 0) != 0) continue;
        ++scene_loops;
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(e.loop) << "a scene's living thing plays as a loop";
        const Decoded d = Decode(e.name);
        ASSERT_TRUE(d.ok);
        int peak = 0;
        for (int16_t s : d.samples) peak = std::max(peak, std::abs((int)s));
        EXPECT_LT(peak, 32768 / 2.8) << "peaks above -9 dBFS";
        EXPECT_LT(rms_db(d), quietest_music - 3.0) << "as loud as the music";
    }
    EXPECT_GE(scene_loops, 12);
}

} // namespace
