// scenes/hog_draw.cpp — how one scene object draws itself each frame through the z-list: its
// place and scale on this screen, clipping to another object, frame animations, fades and
// cross-fades, the ghost glow, drop shadows, highlights, the awaited conversation, its particles
// and the motion vector it feeds; and how its own sound starts, follows its fade, loops and stops.
#include "scenes/hog.h"

#include <cmath>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "platform/plat.h"
#include "scenes/scenes.h"

// Multiplied into the object's own alpha, its glow, shadow, highlight and hint, so lowering this
// one value dims them together.
float Hog_Alpha = 1.0f;
int   Hog_EditorOn = 0;
// Draw compares the first with the object's idx to decide whether to add the selection halo.
int   Hog_EditorSelIdx = -1, Hog_EditorSelId = -1;

namespace {
// Exclusive upper bound for wait_dialog, which indexes Dialog_Seen.
constexpr int   CONV_IDS = CONV_DLGS_MAX;
// Progress gained or lost per millisecond elapsed. With a working duration of 300, a glow rises
// fully in 100 ms, falls in 150 ms on a visible object and in 200 ms on an invisible one.
constexpr float GLOW_RISE = 3.0f, GLOW_FALL_VISIBLE = 2.0f, GLOW_FALL = 1.5f;
constexpr float HIGHLIGHT_ALPHA = 0.35f, HINT_ALPHA = 0.65f, SHADOW_ALPHA = 0.3f;
// Tested against Frame_Counter, so the blink is timed in frames, not milliseconds: while the
// counter grows by one, the bit is clear for 8 counts and then set for 8.
constexpr int   HINT_BLINK_BIT = 8;

// The fade and delay timers are whole milliseconds, so the fraction of the frame time is dropped
// here once for all their users.
int FrameMs() { return (int)Frame_ms; }

// The frame drawn: the whole part of a frame position, kept inside the strip.
int FrameIndex(const HOGObj* o, float f)
{
    int n = Hog_Trunc(f);
    const int frames = o->img ? PlatDraw_ImageFrames(o->img) : 0;
    if (n < 0) n = 0;
    // On a strip of 10 frames a position of 10.4 draws frame 9. Without an image, or with a frame
    // count of 0, just the lower bound is applied.
    if (frames > 0 && n >= frames) n = frames - 1;
    return n;
}

// Lives for one Draw call. It carries the screen position worked out at the start and the viewport
// to put back at the end, so helpers such as FadeStep can draw without working either out again.
struct Drawer {
    HOGObj* o;
    float   sx = 0, sy = 0;
    // True once the viewport found on entry has been recorded. It keeps a second clip rectangle
    // from overwriting that record, and tells RestoreViewport that there is something to put back.
    bool    vp_saved = false;
    int     vx = 0, vy = 0, vw = 0, vh = 0;

    void Frame(float frame, float alpha)
    {
        // The alpha stays set after the call, so a later draw that sets none of its own inherits
        // it.
        PlatDraw_SetAlpha(alpha);
        PlatDraw_Image(o->img, sx, sy, FrameIndex(o, frame));
    }
    void RestoreViewport()
    {
        if (!vp_saved) return;
        PlatDraw_SetViewport(vx, vy, vw, vh);
    }
    // Colour, scale and alpha are not reset here, as Draw sets these for itself near its start.
    // The 0 lets Draw return straight through this call.
    int End()
    {
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetRotation(0);
        RestoreViewport();
        return 0;
    }
};

bool AppHidden() { return Idle_State == 1 || PlatWindow_Minimised(); }

// A fade loop's jump to a new random place around its home.
void Replace(HOGObj* o)
{
    // The offset is taken from x_orig, not from the current x, so repeated jumps do not drift away
    // from home. With rnd_dx 100 and a scale of 1, h is 50 and the object lands within 50 of
    // x_orig. A range of 0 leaves that axis alone.
    if (o->rnd_dx != 0) {
        const int h = Hog_Trunc(o->rnd_dx * 0.5 * HogObj_ScaleX(o));
        o->current_rnd_dx = PlatRand_Int(-h, h);
        o->x = (float)(o->x_orig + o->current_rnd_dx);
    }
    if (o->rnd_dy != 0) {
        const int h = Hog_Trunc(o->rnd_dy * 0.5 * HogObj_ScaleY(o));
        o->current_rnd_dy = PlatRand_Int(-h, h);
        o->y = (float)(o->y_orig + o->current_rnd_dy);
    }
}

// With this flag set, an animation or fade that reaches its end does not call HogObj_ApplyTrigger.
bool NoTrigger(const HOGObj* o) { return (o->fading_condition & HOG_FADE_NO_TRIGGER) != 0; }

// The frame animations; returns after the step.
void Animate(HOGObj* o)
{
    // Despite its name anim_duration works as a speed in frames per second: 12 with no random part
    // over 0.05 s advances the position by 0.6 of a frame.
    const float step = (o->anim_duration + o->anim_current_rnd_speed) * Frame_dt_s;
    const float n = (float)o->img_no;
    switch (o->anim_type) {
    // Plays once and rests on the last frame; the max keeps the position at 0 when img_no is 0.
    // anim_type is cleared before the trigger runs, so the end is not reported again on the next
    // frame.
    case 1:
        o->img_current_frame += step;
        if (o->img_current_frame >= n) {
            o->img_current_frame = std::max(0.0f, n - 1);
            if (!NoTrigger(o)) {
                o->anim_type = 0;
                HogObj_ApplyTrigger(o, 0);
            }
        }
        break;
    // Loops from the start and fires the trigger at each wrap, where type 3 loops silently and
    // picks a new random speed instead.
    case 7:
        o->img_current_frame += step;
        if (o->img_current_frame >= n) {
            o->img_current_frame = 0;
            if (!NoTrigger(o)) HogObj_ApplyTrigger(o, 0);
        }
        break;
    // Plays to and fro. A direction of 0 or more runs forwards and -1 runs backwards, so the 0 set
    // at the lower end already means forwards again. At both ends a new random speed is drawn and,
    // if anim_rnd_delay is set, a pause in milliseconds that holds the frame.
    case 2:
        if (o->anim_current_rnd_delay > 0) {
            o->anim_current_rnd_delay -= FrameMs();
            break;
        }
        if (o->anim_direction >= 0) {
            o->img_current_frame += step;
            if (o->img_current_frame >= n) {
                o->img_current_frame = std::max(0.0f, n - 1);
                o->anim_direction = -1;
                o->anim_current_rnd_speed = Hog_Rnd(o->anim_rnd_speed);
                if (o->anim_rnd_delay > 0) o->anim_current_rnd_delay = Hog_Rnd(o->anim_rnd_delay);
            }
        } else {
            o->img_current_frame -= (o->anim_duration + Hog_Rnd(o->anim_current_rnd_speed)) * Frame_dt_s;
            if (o->img_current_frame < 0) {
                o->img_current_frame = 0;
                o->anim_direction = 0;
                o->anim_current_rnd_speed = Hog_Rnd(o->anim_rnd_speed);
                if (o->anim_rnd_delay > 0) o->anim_current_rnd_delay = Hog_Rnd(o->anim_rnd_delay);
            }
        }
        break;
    case 3:
        o->img_current_frame += step;
        if (o->img_current_frame >= n) {
            o->img_current_frame = 0;
            o->anim_current_rnd_speed = Hog_Rnd(o->anim_rnd_speed);
        }
        break;
    // Here img_next_frame runs ahead in fractions and img_current_frame follows in whole steps.
    // With current at 2, a next position going from 2.9 to 3.5 moves current to 3. The gap between
    // the two is what Draw blends across.
    case 6:
        o->img_next_frame += step;
        if (o->img_next_frame >= n) {
            o->img_next_frame = o->img_current_frame = 0;
            o->anim_current_rnd_speed = Hog_Rnd(o->anim_rnd_speed);
        }
        if (Hog_Trunc(o->img_next_frame) > Hog_Trunc(o->img_current_frame)) {
            o->img_current_frame += 1;
            if (o->fading_type == 0) {
                o->NewFadeDuration();
                o->img_current_fade_state = o->img_working_fade_frame_delay;
            }
            if (o->img_current_frame >= n) {
                o->img_current_frame = o->img_next_frame = 0;
                o->anim_current_rnd_speed = Hog_Rnd(o->anim_rnd_speed);
            }
        }
        // Leaves without reaching the line after the switch, which would set both positions equal
        // and remove the blend.
        return;
    default:
        break;
    }
    // Equal positions tell Draw that no frame blend is running, which is what lets it go on to the
    // fade delay and FadeStep.
    o->img_next_frame = o->img_current_frame;
}

// The fade step of the object's fade kind, once its wait before fading has run out. Returns true
// when Draw must end at once (a fade-in that turned into a fade-out drew itself).
bool FadeStep(HOGObj* o, Drawer& d)
{
    const int ms = FrameMs();
    switch (o->fading_type) {
    // A loop through fading_direction: 1 rises, -2 holds at the top, -1 falls, 2 holds at the
    // bottom, then 1 again. Without a still delay the holds are skipped. Each end reached uses up
    // one of fading_loops, so a full rise and fall costs two.
    case 8:
    case 9: {
        const int dir = o->fading_direction;
        if (dir == 1) {
            o->img_current_fade_state += ms;
            if (o->img_current_fade_state >= o->img_working_fade_frame_delay) {
                // The new duration is chosen first and the state then set to it, so the state sits
                // exactly at the full end whatever length comes next.
                o->NewFadeDuration();
                o->img_current_fade_state = o->img_working_fade_frame_delay;
                o->fading_loops -= 1;
                if (o->img_still_frame_delay != 0) {
                    o->fading_direction = -2;
                    o->img_current_still_state = o->img_still_frame_delay + o->img_random_still;
                } else {
                    o->fading_direction = -1;
                }
            }
        } else if (dir == -1) {
            o->img_current_fade_state -= ms;
            if (o->img_current_fade_state <= 0) {
                // Kept at 1, not 0, because Draw calls FadeStep only while this state is above 0;
                // a 0 would freeze the loop at its bottom end. With 10 left and a 16 ms frame the
                // state goes to -6 and is put back to 1.
                o->img_current_fade_state = 1;
                o->NewFadeDuration();
                o->fading_loops -= 1;
                if (o->img_still_frame_delay != 0) {
                    o->fading_direction = 2;
                    o->img_current_still_state = o->img_still_frame_delay + Hog_Rnd(o->img_random_still) +
                                                 Hog_Rnd(o->random_delay_stop);
                } else {
                    o->fading_direction = 1;
                }
                // The jump is made at the faint end of the loop, where it shows least.
                Replace(o);
            }
        } else if (dir == -2 || dir == 2) {
            o->img_current_still_state -= ms;
            if (o->img_current_still_state <= 0) o->fading_direction = dir == -2 ? -1 : 1;
        }
        // A count of -999 or lower never satisfies this test and so loops without end. Setting the
        // direction to 0 stops the loop where it stands and also makes the test fail next time, so
        // the trigger fires once.
        if (o->fading_loops <= 0 && o->fading_loops > -999 && o->fading_direction != 0) {
            o->fading_direction = 0;
            if (!NoTrigger(o)) HogObj_ApplyTrigger(o, 0);
        }
        break;
    }
    // Fade-out: the state counts down, and on reaching 0 the object is marked invisible before its
    // trigger runs. A state of 0 then keeps Draw from coming back here.
    case 5:
    case 6:
        if (o->img_current_fade_state > 0) {
            o->img_current_fade_state -= ms;
            if (o->img_current_fade_state <= 0) {
                o->img_current_fade_state = 0;
                o->NewFadeDuration();
                o->states |= HOG_ST_INVISIBLE;
                if (!NoTrigger(o)) HogObj_ApplyTrigger(o, 0);
            }
        }
        break;
    // Fade-in: the state counts up from above 0 to the working duration. A state of exactly 0 does
    // not start it.
    case 4:
    case 7:
        if (o->img_current_fade_state > 0 && o->img_current_fade_state <= o->img_working_fade_frame_delay) {
            o->img_current_fade_state += ms;
            if (o->img_current_fade_state >= o->img_working_fade_frame_delay) {
                o->NewFadeDuration();
                o->img_current_fade_state = o->img_working_fade_frame_delay;
                // An object due to become invisible when finished, and still clickable, goes
                // straight on to fade out instead of firing its trigger here.
                if ((o->new_state_when_finished & HOG_ST_INVISIBLE) && !(o->states & HOG_ST_UNCLICKABLE)) {
                    // the fade-out starts from fully shown (a progress of 0 would be a fade
                    // already over, and the object would never leave), and its end leaves the
                    // object gone: its trigger must not start the same fade-out once more
                    o->fading_type = 6;
                    o->fading_condition |= HOG_FADE_KEY_0X20;
                    // Reloading the wait keeps the object fully shown for delay_before_fade
                    // milliseconds before type 6 begins to count down.
                    o->current_delay_before_fade = o->delay_before_fade;
                    o->img_current_fade_state = o->img_working_fade_frame_delay;
                    d.Frame(o->img_current_frame, o->alpha * Hog_Alpha);
                    return true;
                }
                if (!NoTrigger(o)) HogObj_ApplyTrigger(o, 0);
            }
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace

// Sets position, blend, clipping and scale first, then draws the body, particles and hint over
// that state. Timers, animation and motion advance here too, so a frame in which Draw is not
// called does not move the object on. Each way out passes through Drawer::End.
int HOGObj::Draw()
{
    Drawer d{this};
    const int ms = FrameMs();
    const bool held = Held();

    // 1. where on the screen
    if (upscaling == 3) {
        // On the exact design screen the position is only shifted by the layout offset. Otherwise
        // each axis decides for itself: large enough and in widescreen mode it is shifted, else it
        // is scaled down.
        if (Hog_ExactDesignScreen()) {
            d.sx = x + Layout_Offset_X;
            d.sy = y + Layout_Offset_Y;
        } else {
            d.sx = (screen_dx >= SCREEN_LAYOUT_W && WIDESCREEN_MODE == 1) ? x + Layout_Offset_X : x * X_downscale;
            d.sy = (screen_dy >= SCREEN_LAYOUT_H && WIDESCREEN_MODE == 1) ? y + Layout_Offset_Y : y * Y_downscale;
        }
    } else {
        // The usual case: x 100 with an upscale of 1.5 and an offset of 20 lands at 170.
        d.sx = x * X_upscale + Layout_Offset_X;
        d.sy = y * Y_upscale + Layout_Offset_Y;
    }
    // While held, x and y are already screen coordinates, so scaling or shifting them would pull
    // the object away from where it is held.
    if (held) { d.sx = x; d.sy = y; }
    // Objects without motion are snapped to whole pixels; moving ones keep the fraction so that
    // slow movement does not jerk.
    if (motion_type == 0) { d.sx = (float)Hog_Trunc(d.sx); d.sy = (float)Hog_Trunc(d.sy); }

    // 2. blend; 3. clipping to another object's rectangle
    PlatDraw_SetBlend(img_blend_mode == 0 ? PLAT_BLEND_ALPHA : PLAT_BLEND_LIGHT);
    if (viewport_id != 0 && !held) {
        // The search does not stop at the first match, so if several objects share the id, the
        // last one's rectangle is the one that clips.
        for (int i = 0; i < HOG_Pool_Count; ++i) {
            const HOGObj* v = HOG_Pool[i];
            if (!v || v->id != viewport_id) continue;
            // Saved before the first override; reading it again after that would return the clip
            // rectangle instead of the viewport to restore.
            if (!d.vp_saved) {
                int w = 0;
                PlatDraw_GetViewport(&d.vx, &d.vy, &w, &d.vh);
                d.vw = w;
                d.vp_saved = w != 0;
            }
            PlatDraw_SetViewport(Hog_Trunc(v->x * X_upscale + Layout_Offset_X), Hog_Trunc(v->y * Y_upscale + Layout_Offset_Y),
                                 Hog_Trunc(v->img_dx * X_upscale), Hog_Trunc(v->img_dy * Y_upscale));
        }
    }

    // 4. rotation and colour; 5. scale
    PlatDraw_SetRotation(angle);
    PlatDraw_SetColor(r, g, b);
    float fx = upscaling == 0 ? scale * X_upscale : scale * X_downscale;
    float fy = upscaling == 0 ? scale * Y_upscale : scale * Y_downscale;
    // Mirroring is done by a negative scale: 1 flips horizontally, 2 vertically and 3 both ways.
    if (scale_flip == 1 || scale_flip == 3) fx = -fx;
    if (scale_flip == 2 || scale_flip == 3) fy = -fy;
    PlatDraw_SetScale(fx, fy);

    // 6. the ghost glow
    if (fx_type == 0 && (states & HOG_ST_GHOST_GLOW) && !Hog_EditorOn) {
        float p = (float)img_current_ghost_fade_state;
        if (!Invisible()) {
            // Clearing the direction keeps the glow from rising again should the object turn
            // invisible before it has died away.
            fading_direction = 0;
            p -= GLOW_FALL_VISIBLE * ms;
        } else if (fading_direction > 0) {
            p = std::min(p + GLOW_RISE * ms, (float)img_working_fade_frame_delay);
        } else {
            p -= GLOW_FALL * ms;
        }
        if (p <= 0) {
            p = 0;
            states &= ~HOG_ST_GHOST_GLOW;
        }
        img_current_ghost_fade_state = Hog_Trunc(p);
        // A working duration of 0 would divide by zero, so it counts as full strength.
        const float a = img_working_fade_frame_delay > 0 ? p / img_working_fade_frame_delay * Hog_Alpha : Hog_Alpha;
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetColor(150, 150, 130);
        // The frame is drawn twice, first as a tinted blend and then as added light, to make the
        // ghost both solid and bright.
        d.Frame(img_current_frame, a);
        PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
        PlatDraw_SetColor(150, 150, 150);
        d.Frame(img_current_frame, a);
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetColor(255, 255, 255);
        // An invisible object has nothing more to show, so its animation, motions, particles and
        // motion vector are passed over for this frame.
        if (Invisible()) return d.End();
    }

    // 7. alpha
    PlatDraw_SetAlpha((Hog_EditorOn ? Editor_alpha : alpha) * Hog_Alpha);

    // The editor and a held object come through even when invisible, so that the markers and the
    // held piece's shadow still appear.
    if (held || !Invisible() || Hog_EditorOn) {
        // 9. shadow and colour
        const bool shadow = (states & HOG_ST_MOVABLE) && !Finished();
        // Snapped pieces, and finished movable ones in a jigsaw, are shown in their natural
        // colours, whatever r, g and b say.
        if ((flags & HOG_FL_SNAPPED) || (Finished() && (states & HOG_ST_MOVABLE) && Hog_Jigsaw_On))
            PlatDraw_SetColor(255, 255, 255);
        else
            PlatDraw_SetColor(r, g, b);

        // 10. the frame animation; 11. motions once the start delay is over
        Animate(this);
        // The editor keeps objects where they were placed, so no motion runs there, though frames
        // still animate. The start delay and the first motion can fall in the same frame, as the
        // delay is tested again after the countdown.
        if (!Hog_EditorOn) {
            if (current_random_delay_start > 0) current_random_delay_start -= ms;
            if (current_random_delay_start <= 0) {
                Hogobj_handle_rotations(this);
                Hogobj_handle_scales(this);
                // The screen position was fixed in step 1, so a change made to x or y here shows
                // from the next frame on.
                Hogobj_handle_motions(this);
            }
        }

        // 12. the endless cross-fade
        if (fading_type == 3) {
            // The current frame stays underneath at its own alpha while the next one comes in over
            // it, so the picture does not thin out midway.
            d.Frame(img_current_frame, alpha * Hog_Alpha);
            if (img_working_fade_frame_delay > 0) {
                d.Frame(img_next_frame, FadeRatio() * Hog_Alpha);
                img_current_fade_state += ms;
                if (img_current_fade_state > img_working_fade_frame_delay) {
                    NewFadeDuration();
                    img_current_fade_state = 0;
                }
            }
        }

        // 13. fades; 14. plain drawing with the drop shadow
        if (fading_type != 0 && img_current_fade_state > 0 && !held && !Hog_EditorOn) {
            // A frame blend comes first, then the wait before fading, and only then the fade
            // itself; one frame takes just one of these three paths.
            if (img_current_frame != img_next_frame) {
                d.Frame(img_current_frame, alpha * Hog_Alpha);
                if (img_working_fade_frame_delay > 0) {
                    d.Frame(img_next_frame, FadeRatio() * Hog_Alpha);
                    img_current_fade_state -= ms;
                    if (img_current_fade_state <= 0) {
                        img_current_fade_state = 0;
                        NewFadeDuration();
                    }
                }
            } else if (current_delay_before_fade > 0) {
                current_delay_before_fade -= ms;
            } else if (FadeStep(this, d)) {
                return d.End();
            }
            // Read after the step above, so the alpha already reflects this frame's progress.
            const float p = FadeRatio();
            // alpha2 is the faint end of the fade when it is not 0: with alpha_orig 1, alpha2 0.4
            // and a ratio of 0.5 the result is 0.7. Working from alpha_orig, not from alpha, stops
            // the fade from compounding frame after frame.
            alpha = alpha2 == 0 ? alpha_orig * p : alpha2 + (alpha_orig - alpha2) * p;
            d.Frame(img_current_frame, alpha * Hog_Alpha);
            hogobj_handle_txt(this, d.sx, d.sy);
        } else {
            if (shadow) {
                int cr, cg, cb;
                PlatDraw_GetColor(&cr, &cg, &cb);
                // Colour and alpha are kept and put back because the object itself is drawn right
                // after with them, not with the shadow's black.
                const float keep = PlatDraw_GetAlpha();
                PlatDraw_SetColor(0, 0, 0);
                PlatDraw_SetAlpha(SHADOW_ALPHA * Hog_Alpha);
                // A held piece casts its shadow twice as far, which makes it look lifted off the
                // scene.
                const float off = held ? 10.0f : 5.0f;
                PlatDraw_Image(img, d.sx - off, d.sy + off, FrameIndex(this, img_current_frame));
                PlatDraw_SetColor(cr, cg, cb);
                PlatDraw_SetAlpha(keep);
            }
            // Checked again because the editor and held objects reach this point while invisible.
            if (!Invisible()) {
                PlatDraw_Image(img, d.sx, d.sy, FrameIndex(this, img_current_frame));
                hogobj_handle_txt(this, d.sx, d.sy);
            }
        }

        // 15. the awaited conversation
        if (wait_dialog > 0 && wait_dialog < CONV_IDS) {
            // Works in two steps: first the conversation must be current or already seen, which
            // sets dialog_found, and on a later frame it must no longer be current, which fires
            // the trigger. One that was seen long ago can therefore fire on the very next frame.
            if (dialog_found == 0) {
                if (conv_dlg_crt_id == wait_dialog || Dialog_Seen[wait_dialog] > 0) dialog_found = 1;
            } else if (conv_dlg_crt_id != wait_dialog) {
                HogObj_ApplyTrigger(this, 0);
            }
        }

        // 16. highlight
        PlatDraw_SetRotation(0);
        const bool hovered = (states & HOG_ST_HOVERED) != 0;
        // In the editor a hovered object lights up by itself only when its id is below 100; in a
        // jigsaw, hovering or being the held object is enough. The two lines below then take the
        // light away again.
        bool lit = (hovered && Hog_EditorOn && id < 100) || (Hog_Jigsaw_On && (hovered || Hog_HeldObj == this));
        if (held || Finished()) lit = false;
        if (!Hog_EditorOn && (states & (HOG_ST_UNCLICKABLE | HOG_ST_UNHOVERABLE))) lit = false;
        if (lit) {
            PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
            PlatDraw_SetRotation(angle);
            d.Frame(img_current_frame, alpha * HIGHLIGHT_ALPHA * Hog_Alpha);
            PlatDraw_SetAlpha(Hog_Alpha);
            PlatDraw_SetRotation(0);
        }

        // 17. the jigsaw editor's target and the editor's markers
        if (Hog_Jigsaw_On && Hog_EditorOn && hovered) {
            PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
            // Previews the piece with its target angle and scale: in green at x2, y2 when it has a
            // target, else in white where it stands now.
            PlatDraw_SetRotation((float)angle2);
            if (upscaling == 0) PlatDraw_SetScale(scale2 * X_upscale, scale2 * Y_upscale);
            if (!HasTarget()) {
                PlatDraw_SetColor(255, 255, 255);
                PlatDraw_Image(img, d.sx, d.sy, FrameIndex(this, img_current_frame));
            } else {
                PlatDraw_SetColor(20, 200, 55);
                PlatDraw_Image(img, x2, y2, FrameIndex(this, img_current_frame));
            }
            PlatDraw_SetRotation(0);
            PlatDraw_SetScale(X_upscale, Y_upscale);
        }
        PlatDraw_SetBlend(img_blend_mode == 0 ? PLAT_BLEND_ALPHA : PLAT_BLEND_LIGHT);
        if (hovered && Hog_EditorOn) {
            PlatDraw_SetColor(255, 255, 0);
            // Yellow marks the drawn position, purple the home position and green the target. The
            // last two are moved back by 6 to centre their 12-unit squares.
            PlatDraw_Rect(d.sx, d.sy, 10, 10);
            PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
            PlatDraw_SetAlpha(0.5f * Hog_Alpha);
            PlatDraw_SetColor(200, 0, 255);
            PlatDraw_Rect((float)x_orig - 6, (float)y_orig - 6, 12, 12);
            if (HasTarget()) {
                PlatDraw_SetColor(20, 200, 55);
                PlatDraw_Rect(x2 - 6, y2 - 6, 12, 12);
            }
            PlatDraw_SetColor(255, 255, 255);
            PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
            PlatDraw_SetScale(1, 1);
        }
    }

    // 18. particles and the object's own effect layer
    const bool fin = Finished(), gen_fin = (fx_gen_state & HOG_ST_FINISHED) != 0;
    if (fin == gen_fin) {
        if (fx_type_finished == 0 && fx_type != 0) HogFx_Generate(this, Hog_Trunc(d.sx), Hog_Trunc(d.sy));
        // Drawn even when fx_type_finished has stopped new particles, so those still alive can run
        // their course.
        if (fx_type != 0) Gfx_DrawLayer(z);
    } else if (fx_gen_state == -1) {
        Gfx_DrawLayer(z);
    }

    // 19. the hint blink
    Hinttime -= ms;
    if ((states & HOG_ST_HINTED) && (Frame_Counter & HINT_BLINK_BIT) && Hinttime > 0) {
        PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
        PlatDraw_SetRotation(angle);
        d.Frame(img_current_frame, HINT_ALPHA * Hog_Alpha);
    }

    // 20. back to alpha blending and the viewport found
    d.End();
    // Comes after End, so the halo is not cut off by the object's clip rectangle.
    if (Hog_EditorOn && Hog_EditorSelIdx == idx) Hog_DrawSelectionHalo(this);

    // 21. the motion vector this object feeds
    if (datas_to_vector > 0 && datas_to_vector < HOG_VECTORS && Finished() && Hog_Vectors[datas_to_vector]) {
        HOGObj_Vector& v = *Hog_Vectors[datas_to_vector];
        v.X = Hog_Trunc(x);
        v.Y = Hog_Trunc(y);
        // Half the scaled width: an img_dx of 200 at scale 0.5 gives a range of 50.
        v.range = Hog_Trunc(img_dx * scale * 0.5);
        v.Intensity = (float)x_interf;
        v.Angle = angle;
        // Degrees are turned into a unit direction, so an angle of 0 gives (1, 0) and 90 gives
        // about (0, 1).
        v.speed_X = std::cos(angle * 3.14159265f / 180.0f);
        v.speed_Y = std::sin(angle * 3.14159265f / 180.0f);
    }
    return 0;
}

int HogObj_StopSound(HOGObj* obj)
{
    // A sound that has no channel yet is left in place, so it can still be started later.
    if (!obj->sndobj || obj->snd_channel == SND_NO_CHANNEL) return 0;
    PlatAudio_Stop(obj->snd_channel);
    obj->snd_channel = SND_NO_CHANNEL;
    // The channel is stopped before the sound is freed, so nothing plays from released data. A
    // sound the object does not own is only let go of, and with sndobj null UpdateSound cannot
    // start it again.
    if (obj->snd_owned) PlatAudio_Free(obj->sndobj);
    obj->sndobj = nullptr;
    obj->snd_owned = false;
    return 0;
}

int HogObj_UpdateSound(HOGObj* obj)
{
    // While the application is hidden the sound is muted, not stopped, and no start or loop
    // restart is made until it is shown again.
    if (AppHidden()) {
        if (obj->snd_channel != SND_NO_CHANNEL) PlatAudio_SetVolume(obj->snd_channel, 0);
        return 0;
    }
    // snd_vol is a percentage: 80 becomes 0.8.
    const float vol = obj->snd_vol * 0.01f;
    // A reference, so the changes below are stored in the object.
    int& mode = obj->snd_playmode;
    if (mode != 0 && !(mode & HOG_SND_STARTED)) {
        const bool fin = obj->Finished();
        const bool start = ((mode & HOG_SND_WHILE_UNFINISHED) && !fin) || ((mode & HOG_SND_WHEN_FINISHED) && fin);
        // An index outside its table falls back to 0, so the lookups below stay within bounds.
        const int p = PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? PLAYER_CRT : 0;
        const int amb = Ambient_SoundIdx >= 0 && Ambient_SoundIdx < AMBIENT_SOUNDS ? Ambient_SoundIdx : 0;
        // The finished object hands over to the shared ambient channel: what played there is
        // stopped and the current ambient sound takes its place. Setting the mode to 0 makes this
        // happen once and ends this function's handling of the object's sound.
        if ((mode & HOG_SND_AMBIENT) && fin && Amb_Vol[p] > 0 && Ambient_Sounds[amb]) {
            const int ch = Ambient_Channel >= 0 && Ambient_Channel < AMBIENT_CHANNELS ? Ambient_Channel : 0;
            PlatAudio_Stop(Ambient_Channels[ch]);
            Ambient_Channels[ch] = PlatAudio_Play(Ambient_Sounds[amb]);
            PlatAudio_SetVolume(Ambient_Channels[ch], Amb_Vol[p]);
            obj->snd_channel = Ambient_Channels[ch];
            mode = 0;
            return 0;
        }
        if (start && obj->sndobj) {
            obj->snd_channel = PlatAudio_Cue(obj->sndobj);
            const float v = obj->fading_type != 0 ? vol * obj->FadeRatio() : vol;
            // The volume is set between cue and resume, so a sound starting in mid-fade is heard
            // at its faded level from the outset.
            PlatAudio_SetVolume(obj->snd_channel, v);
            PlatAudio_Resume(obj->snd_channel);
            mode |= HOG_SND_STARTED;
        }
    }
    // Not an else, so a sound started just above is also checked in the same call.
    if (mode & HOG_SND_STARTED) {
        if (obj->snd_channel != SND_NO_CHANNEL && PlatAudio_IsPlaying(obj->snd_channel)) {
            if (obj->fading_type != 0 && obj->img_current_fade_state != obj->img_working_fade_frame_delay)
                PlatAudio_SetVolume(obj->snd_channel, vol * obj->FadeRatio());
            else if (obj->fading_type == 0)
                PlatAudio_SetVolume(obj->snd_channel, vol);
        } else if (mode & HOG_SND_LOOP) {
            if (obj->sndobj) {
                obj->snd_channel = PlatAudio_Play(obj->sndobj);
                PlatAudio_SetVolume(obj->snd_channel, obj->fading_type != 0 ? vol * obj->FadeRatio() : vol);
            }
        } else if (mode & HOG_SND_WHILE_UNFINISHED) {
            if (obj->snd_channel != SND_NO_CHANNEL) PlatAudio_Stop(obj->snd_channel);
            obj->snd_channel = SND_NO_CHANNEL;
        }
    }
    return 0;
}
