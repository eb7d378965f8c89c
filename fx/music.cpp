// fx/music.cpp — the music: eleven track slots loaded on first use and two channels that
// cross-fade into each other. The main menu always plays slot 0 and repeats it; in a level, a scene
// or the jigsaw a track that has played two or three times gives way to another random one.
#include "fx/fx_local.h"

#include <algorithm>

#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "platform/plat_audio.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"

// Keeps one track playing on the current channel entry and fades its predecessor out on the other.
// Requests go through Music_Start, which may refuse them; for a cross-fade it loads the track if
// needed, swaps the two entries and starts the track at volume 0. Music_Update, run once a frame,
// chooses what follows a finished track and then moves both volumes. The parts share Music_Crt,
// the slot regarded as current, and the play counts that decide when a track gives way.
Sound      Music_Tracks[MUSIC_TRACKS] = {};
int        Music_PlayCount[MUSIC_TRACKS] = {};
SndChannel Music_Channels[MUSIC_CHANNELS] = {SND_NO_CHANNEL, SND_NO_CHANNEL, SND_NO_CHANNEL};
// Indexes into Music_Channels. A cross-fade swaps these numbers and leaves the channel handles
// where they are.
int   Channel_current = 0, Channel_prev = 1;
int   Music_ThirdChannel = 2;
int   Music_Crt = 0;
// The first belongs to Channel_current and climbs to the player's music volume; the second belongs
// to Channel_prev and falls to 0.
float Music_FadeInVol = 0.0f, Music_FadeOutVol = 0.0f;
// 1 only when the last Music_Load with a valid slot brought in a new sound; 0 if the track was
// already there or failed to load.
int   Music_Loaded = 0;

namespace {

// Slots 5 and 6, and 0, 9 and 10, share a file; each slot still loads its own copy.
const char* const MUSIC_FILES[MUSIC_TRACKS] = {
    "./sounds/grf01.ogg", "./sounds/grf02.ogg", "./sounds/grf03.ogg", "./sounds/grf04.ogg",
    "./sounds/grf05.ogg", "./sounds/grf06.ogg", "./sounds/grf06.ogg", "./sounds/grf07.ogg",
    "./sounds/grf08.ogg", "./sounds/grf01.ogg", "./sounds/grf01.ogg",
};
const float MUSIC_FADE_PER_S   = 0.03f;     // a whole fade from volume 1 takes about 33 s
const int   CAPTION_FONT       = 25;
const int   CAPTION_FROM_BOTTOM = 30;
// Random picks never land on slot 0, 9 or 10.
const int   RANDOM_FIRST = 1, RANDOM_LAST = 8, RANDOM_LAST_SAVED_STYLE = 6;
// Upper limits on draws, the first included, so a search with no suitable slot still ends.
const int   CHANGE_DRAWS = 100, INDEX_DRAWS = 102, NEXT_DRAWS = 12;

bool ValidSlot(int slot)
{
    return slot >= 0 && slot < MUSIC_TRACKS;
}

// A saved special match (style flags 2 or 4) keeps to the first six tracks.
int RandomLast()
{
    // Relaxed_Mode 3 contains flag 2 and gives 6; 1 or 8 gives 8. The test for > 0 matters because
    // a negative number such as -1 has both bits set.
    return Relaxed_Mode > 0 && (Relaxed_Mode & 6) != 0 ? RANDOM_LAST_SAVED_STYLE : RANDOM_LAST;
}

bool EntryPlays(int entry)
{
    return PlatAudio_IsPlaying(Music_Channels[entry]);
}

// The slot's track from its start on a channel entry, replacing what that played.
void PlayTrack(int entry, int slot, float volume)
{
    // A reference, so the new handle lands in the table itself.
    SndChannel& ch = Music_Channels[entry];
    Fx_StopChannel(ch);
    ch = PlatAudio_Cue(Music_Tracks[slot]);
    PlatAudio_SetVolume(ch, volume);
    PlatAudio_Resume(ch);
}

bool RotatingMode()
{
    return Game_Mode == GAME_MODE_INGAME || Game_Mode == GAME_MODE_HOG || Game_Mode == GAME_MODE_JIGSAW;
}

// Can still return `current` when every draw hits it, for instance when it is the only loaded
// track; callers must cope with that.
int DrawOtherThan(int (*draw)(), int current, int draws)
{
    int slot = draw();
    for (int i = 1; i < draws && slot == current; ++i) slot = draw();
    return slot;
}

} // namespace

int Music_Load(int slot, int text_mode)
{
    if (!ValidSlot(slot)) return 1;
    Music_Crt = slot;
    // Mode 0 sets its own colour and blend for the caption, mode 1 uses the caller's, and other
    // values draw no caption.
    if (text_mode == 0 || text_mode == 1) {
        if (text_mode == 0) {
            PlatDraw_SetColor(255, 255, 255);
            PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        }
        Font_Select(CAPTION_FONT);
        Txt_DrawCentered(LOADING_TITLE_NAME, Screen_Center_X, screen_dy - CAPTION_FROM_BOTTOM);
        PlatDraw_SetColor(255, 255, 255);
    }
    Music_Loaded = 0;
    // A failed load leaves the slot null, so the next request tries again.
    if (!Music_Tracks[slot]) {
        Music_Tracks[slot] = SND_Load(MUSIC_FILES[slot], 0);
        Music_Loaded = Music_Tracks[slot] != nullptr ? 1 : 0;
    }
    return 1;
}

// Only the roles and volumes change here. The entry that becomes current may still hold an older
// track, which PlayTrack stops when the new one starts.
int Music_SwapChannels()
{
    std::swap(Channel_current, Channel_prev);
    Music_FadeOutVol = Fx_MusicVolume();
    Music_FadeInVol = 0.0f;
    return 0;
}

// Returns the slot when started, -1 when the music volume is 0, and 0 when refused; a started slot
// 0 also gives 0.
int Music_Start(int slot, int crossfade)
{
    if (Snd_Muted == 1 || !ValidSlot(slot)) return 0;
    const float vol = Fx_MusicVolume();
    if (vol == 0.0f) return -1;
    // A fade-in under way is not interrupted: at volume 0.5 new requests are dropped for about 17
    // s (0.5 / 0.03).
    if (EntryPlays(Channel_current) && Music_FadeInVol > 0.0f && Music_FadeInVol < vol) return 0;
    Music_Crt = slot;
    if (crossfade) {
        if (!Music_Tracks[slot]) Music_Load(slot, 0);
        Music_SwapChannels();
    }
    ++Music_PlayCount[slot];
    // Without a cross-fade Music_FadeInVol is untouched, so a repeated track carries on at the
    // level already reached.
    PlayTrack(Channel_current, slot, Music_FadeInVol);
    return slot;
}

int Music_Update()
{
    if (Snd_Muted == 1) return 0;
    const float vol = Fx_MusicVolume();
    if (vol == 0.0f && !EntryPlays(Channel_current) && !EntryPlays(Channel_prev)) return 0;

    if (Game_Mode == GAME_MODE_MAINMENU || Game_Mode == GAME_MODE_INTRO) {
        if (Music_Crt != MUSIC_MAIN_MENU) {
            // Cleared before the start, which raises it to 1, so menu repeats never add up.
            Music_PlayCount[MUSIC_MAIN_MENU] = 0;
            Music_Start(MUSIC_MAIN_MENU, 1);
        } else if (!EntryPlays(Channel_current)) {
            Music_PlayCount[MUSIC_MAIN_MENU] = 0;
            Music_Start(MUSIC_MAIN_MENU, 0);
        }
    }

    // Remembered because the draw below may overwrite Music_Crt, and the finished track is needed
    // afterwards.
    const int old = Music_Crt;
    if (!EntryPlays(Channel_current)) {
        if (!RotatingMode()) {
            Music_Start(Music_Crt, 0);
        } else {
            // The limit is drawn anew at each ending: after one play the track always repeats,
            // after two it may give way, after three it always does.
            if (Music_PlayCount[Music_Crt] >= PlatRand_Int(2, 3)) {
                Music_PlayCount[Music_Crt] = 0;
                Music_Crt = DrawOtherThan(Music_RandomIndex, Music_Crt, NEXT_DRAWS);
                Music_PlayCount[Music_Crt] = 0;
            }
            // Music_RandomIndex prefers loaded tracks, but may return an unloaded one when its
            // draws run out; the cross-fading start then loads it.
            if (!Music_Tracks[Music_Crt]) {
                Music_PlayCount[Music_Crt] = 0;
                const int started = Music_Start(Music_Crt, 1);
                if (started == -1) {
                    Music_Crt = 0;
                    return 0;
                }
                Music_Crt = started;
            } else if (Music_Crt == old) {
                Music_Start(Music_Crt, 0);          // the same track again from its start
            } else {
                Music_Start(Music_Crt, 1);
                // the finished track starts again under the new one, only to fade out
                ++Music_PlayCount[old];
                // Must follow Music_Start, whose swap has just made the finished track's entry
                // Channel_prev and set the fade-out volume.
                PlayTrack(Channel_prev, old, Music_FadeOutVol);
            }
        }
    }

    // Both fades advance only while the current entry plays. Steps scale with the frame time, so
    // the fade lasts equally long at any frame rate.
    if (EntryPlays(Channel_current)) {
        PlatAudio_SetVolume(Music_Channels[Channel_current], Music_FadeInVol);
        if (Music_FadeInVol <= vol) Music_FadeInVol = std::min(Music_FadeInVol + MUSIC_FADE_PER_S * Frame_dt_s, vol);
        if (Music_FadeOutVol > 0.0f && EntryPlays(Channel_prev)) {
            PlatAudio_SetVolume(Music_Channels[Channel_prev], Music_FadeOutVol);
            // The clamp ends on exactly 0, which the equality test below needs to stop the
            // channel.
            Music_FadeOutVol = std::max(Music_FadeOutVol - MUSIC_FADE_PER_S * Frame_dt_s, 0.0f);
        }
        // a faded channel is stopped and a fresh one takes its place
        if (Music_FadeOutVol == 0.0f && EntryPlays(Channel_prev)) Fx_StopChannel(Music_Channels[Channel_prev]);
    }
    return 0;
}

// Tries up to 102 times for a loaded slot, then returns the last draw, loaded or not.
int Music_RandomIndex()
{
    const int last = RandomLast();
    int slot = PlatRand_Int(RANDOM_FIRST, last);
    for (int i = 1; i < INDEX_DRAWS && !Music_Tracks[slot]; ++i) slot = PlatRand_Int(RANDOM_FIRST, last);
    return slot;
}

// Like Music_RandomIndex, but limited to slots 1 to 6 whatever the match style.
int Music_RandomLoaded()
{
    int slot = PlatRand_Int(RANDOM_FIRST, RANDOM_LAST_SAVED_STYLE);
    for (int i = 1; i < INDEX_DRAWS && !Music_Tracks[slot]; ++i) slot = PlatRand_Int(RANDOM_FIRST, RANDOM_LAST_SAVED_STYLE);
    return slot;
}

int Music_Change()
{
    if (Snd_Muted == 1) return 0;
    if (Fx_MusicVolume() == 0.0f) return -1;
    const int last = RandomLast();
    int slot = PlatRand_Int(RANDOM_FIRST, last);
    for (int i = 1; i < CHANGE_DRAWS && slot == Music_Crt; ++i) slot = PlatRand_Int(RANDOM_FIRST, last);
    if (!Music_Tracks[slot]) Music_Load(slot, 0);
    if (Music_Start(slot, 1) != -1) Music_Crt = slot;
    return 0;
}

int Music_Play(int slot)
{
    if (Snd_Muted == 1 || !ValidSlot(slot)) return 0;
    // The outgoing track gets its full number of plays the next time it comes up.
    Music_PlayCount[Music_Crt] = 0;
    Music_Start(slot, 1);                   // makes it current when it starts
    return 0;
}

int Music_RandomForScene()
{
    if (Snd_Muted == 1) return 0;
    // A track from slots 1 to 6 already suits a scene and plays on; only slot 0 or 7 to 10 is
    // replaced.
    if (Music_Crt >= RANDOM_FIRST && Music_Crt <= RANDOM_LAST_SAVED_STYLE) return 0;
    Music_Start(DrawOtherThan(Music_RandomLoaded, Music_Crt, NEXT_DRAWS), 1);
    return 0;
}

// Only volumes drop: the channels keep running and the fade values stay, so Music_Update sets the
// music volumes again unless Snd_Muted is 1.
int Audio_MuteAll()
{
    PlatAudio_SetVolume(Music_Channels[Channel_prev], 0.0f);
    PlatAudio_SetVolume(Music_Channels[Channel_current], 0.0f);
    PlatAudio_SetVolume(Music_Channels[Music_ThirdChannel], 0.0f);
    PlatAudio_SetVolume(Ambient_Channels[0], 0.0f);
    PlatAudio_SetVolume(Ambient_Channels[1], 0.0f);
    return 0;
}
