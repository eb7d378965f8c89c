// platform/plat_decode.h — image files decoded on threads other than the game's or when first used,
// and given to the card while the loading bar runs. Not for anything else: drawing and every other image call stay on the game's thread.
#pragma once

// Decoding on other threads: while a runner is set, PlatDraw_LoadImage and LoadAnimImage read only
// the file's header (a file that is missing or not a PNG or JPEG still gives nullptr), hand the
// decoding to runner, which runs job(arg) on a thread of its own, and return the image at once; its
// pixels are waited for when it is first drawn or read. A file whose pixels then fail to decode
// says so and stays transparent. Without a runner (the default) images decode in the load call.
using PlatJobRunner = void (*)(void (*job)(void*), void* arg);
void        PlatDraw_SetDecodeRunner(PlatJobRunner runner);   // nullptr: decode in the load call
void        PlatDraw_WaitDecodes();                           // every image handed to a runner is done
// Decoding when first used: while on, PlatDraw_LoadImage and LoadAnimImage read only the file's
// header, as with a runner, and keep the file; its pixels are decoded on the game's thread when the
// image is first drawn or read, so a picture never shown takes no memory. Takes precedence over a
// runner; images loaded while it was on stay so after it is turned off.
void        PlatDraw_DecodeWhenUsed(bool on);

// Sounds the same way: while a runner is set, PlatAudio_Load checks a short Ogg sound's header and
// first packets in the call (a file that will not play still gives nullptr) and hands the rest of
// its decoding to the runner; the samples are waited for when the sound is first played, measured
// or freed. Samples that then fail to decode leave a sound that plays nothing, with a message.
void        PlatAudio_SetDecodeRunner(PlatJobRunner runner);  // nullptr: decode in the load call
void        PlatAudio_WaitDecodes();                          // every sound handed to a runner is done

// OpenGL: large opaque frames already decoded go to the card for up to budget_ms, and their pixels
// are then kept there only (read back exactly when the game reads them), so the first frame of a
// screen does not stall on them. The loading bar calls it between its frames; software: nothing.
void        PlatDraw_Preload(int budget_ms);
