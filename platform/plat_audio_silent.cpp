// platform/plat_audio_silent.cpp — the driver without a device (headless runs, machines without
// sound). Nothing is mixed; the channels move on by the time passed on PlatTime's clock, so a sound
// still plays for its real length at its rate and then ends. Headless runs use the virtual clock,
// so there the sounds end after the same frames on every run.
#include "platform/plat_audio_local.h"
#include "platform/plat_time.h"

void AudioSilent_Start()
{
    PlatAudioMix.silent_start = PlatTime_Counter();
    PlatAudioMix.silent_done  = 0;
}

// Called before every channel operation. The output frames due are counted from silent_start, not
// added up per call, so rounding never drifts.
void AudioSilent_Sync()
{
    const uint64_t now = PlatTime_Counter();
    if (now < PlatAudioMix.silent_start) {          // the clock was switched to an earlier count
        AudioSilent_Start();
        return;
    }
    const double seconds = (double)(now - PlatAudioMix.silent_start) / (double)PlatTime_Frequency();
    const uint64_t due = (uint64_t)(seconds * PLAT_AUDIO_OUT_RATE);
    if (due > PlatAudioMix.silent_done) {
        AudioMix_Advance(due - PlatAudioMix.silent_done);
        PlatAudioMix.silent_done = due;
    }
}
