// fx/gfx_draw.cpp — draws one effect by its type's rule. Drawing is also where most effects fade,
// play their frames, change size and end, and where a few make children (falling sparks of a
// blown gem, the burst at a rocket's end, drops of the spawner animations).
#include "fx/fx.h"

#include "fx/fx_local.h"

#include <cmath>

#include "board/board.h"
#include "core/core.h"
#include "core/gfx.h"

namespace {

// The drawing of one effect: its draw point and the frame time, and the steps the rule tables
// name (light, scale xy, spin, rot, tint, draw, frames, fade).
struct FxPen {
    // Points into the effect pool and is not owned. Once a step has freed the effect, no later
    // step may use this pointer.
    Gfx_Obj* fx;
    float px, py;                           // the draw point
    // The same frame time in seconds and in milliseconds. Rules mix both, so check which one a
    // rate is multiplied by before changing it.
    float dt, ms;

    void Light() const { PlatDraw_SetBlend(PLAT_BLEND_LIGHT); }
    void AlphaBlend() const { PlatDraw_SetBlend(PLAT_BLEND_ALPHA); }
    void ByBlendMode() const { fx->blend_mode == 1 ? Light() : AlphaBlend(); }
    void Alpha() const { Fx_SetAlpha(fx->alpha); }
    void ScaleXY() const { PlatDraw_SetScale(fx->zoom_x, fx->zoom_y); }
    // Uses zoom_x for both axes, which leaves zoom_y free for types that do not scale the axes
    // separately.
    void ScaleXX() const { PlatDraw_SetScale(fx->zoom_x, fx->zoom_x); }
    void Tint() const { Fx_SetTint(fx); }
    void White() const { PlatDraw_SetColor(255, 255, 255); }
    void Rot() const { PlatDraw_SetRotation(fx->rotate_angle); }
    void Draw() const { Fx_DrawFrame(fx->image, px, py, fx->img_id); }
    // The speed changes first and the angle then uses the new speed: speed 100, accel 50 and step
    // 0.1 give speed 105 and a turn of 10.5 degrees. fmod limits one step to less than a full
    // turn; the angle itself is not wrapped.
    void Spin(float step) const
    {
        fx->rotate_speed += fx->rotate_accel * step;
        fx->rotate_angle += std::fmod(fx->rotate_speed * step, 360.0f);
    }
    void Spin() const { Spin(dt); }
    void SpinMs() const { Spin(ms / 1000.0f); }
    // Turns at a constant speed. Types that keep something other than spin in rotate_accel, such
    // as GFX_EMIT_SPRITE, need this instead of Spin.
    void Turn(float step) const { fx->rotate_angle += std::fmod(fx->rotate_speed * step, 360.0f); }
    void Turn() const { Turn(dt); }
    // Plays frames in a loop and takes one from state at each wrap: 10 frames at rate 20 cost one
    // state every half second. With no frame count it does nothing, so state is then never used up
    // here.
    void Frames() const
    {
        if (fx->img_count > 0) {
            fx->img_id += dt * (float)fx->anim_timer;
            if (fx->img_id >= (float)fx->img_count) {
                fx->img_id = 0;
                fx->state -= 1;
            }
        }
    }
    // Plays once and stays on the last frame; state is not touched. With 10 frames img_id stops at
    // 9.
    void FramesHold() const
    {
        fx->img_id = std::min(fx->img_id + dt * (float)fx->anim_timer, (float)(fx->img_count - 1));
    }
    // img_id += step, and above `last` back to 0 with one state less
    void FramesWrapAbove(float step, float last) const
    {
        fx->img_id += step;
        if (fx->img_id > last) {
            fx->img_id = 0;
            fx->state -= 1;
        }
    }
    // Alpha is not clamped and can fall below 0, so the end tests must compare with <= and not
    // with equality.
    void Fade(float f) const { fx->alpha -= f; }
    // Returns true when it has freed the effect. Rules with a second end test check this result
    // first, so that a freed slot is neither read nor freed again.
    bool FreeAt0() const
    {
        if (fx->alpha <= 0) { Fx_Free(fx); return true; }
        return false;
    }
    bool FreeIf(bool cond) const
    {
        if (cond) Fx_Free(fx);
        return cond;
    }
    // Light, scale xy, spin, rot, tint, draw: the general sprite.
    void Sprite(bool light) const
    {
        // All draw settings must be in place before Draw. Spin comes before Rot so that the new
        // angle shows in this frame.
        light ? Light() : AlphaBlend();
        Alpha();
        ScaleXY();
        Spin();
        Rot();
        Tint();
        Draw();
    }
};

// The two random colours that flicker each frame.
void Color10() { PlatDraw_SetColor((int)(Fx_Rnd(0, 2) * 50), (int)(Fx_Rnd(0, 50) + 20), (int)(Fx_Rnd(0, 100) + 150)); }
void Color11() { PlatDraw_SetColor((int)(Fx_Rnd(0, 2) * 50 + 150), (int)(Fx_Rnd(0, 2) * 50 + 200), (int)(Fx_Rnd(0, 50) + 50)); }

// ---- the three text pop-ups -------------------------------------------------------------------

void Popup_Text(const FxPen& p, const std::string& text, float ox, float oy)
{
    Gfx_Obj* fx = p.fx;
    PlatDraw_SetScale(fx->scale, fx->scale);
    PlatDraw_SetRotation(0);
    // Centres the text on the draw point. data3 and data4 act as its unscaled width and height:
    // width 200 at scale 1.5 moves the start 150 to the left. ox and oy shift a shadow or
    // highlight copy.
    PlatDraw_Text(p.px - (float)fx->data3 * 0.5f * fx->scale + ox,
                  p.py - (float)fx->data4 * 0.5f * fx->scale + oy, text);
}

// The three pop-ups share one life: while state is above 0 they fade in and shrink, reaching the
// rest scale sets state to 0, and then they fade out until the test at the end frees them. Many
// fields have a meaning of their own here, and it differs between the branches.
void Draw_Popup(const FxPen& p)
{
    Gfx_Obj* fx = p.fx;
    const float dt = p.dt;
    const float target = fx->rotate_accel;  // the alpha to fade in to
    Font_Select(35);
    if (fx->name == GFX_TEXT_POPUP) {
        // zoom_x is the scale above which shrinking goes on and zoom_y the rest scale. zoom_x must
        // not exceed zoom_y, or the scale could stall between them with state still above 0. From
        // 3 to 1 takes about 0.57 s.
        if (fx->scale > fx->zoom_x) {
            fx->scale -= 3.5f * dt;
            if (fx->scale <= fx->zoom_y) {
                fx->scale = fx->zoom_y;
                fx->state = 0;
            }
        }
        p.AlphaBlend();
        p.Alpha();
        // The black copy has to be drawn first so that the tinted text covers it and only the
        // offset edge shows as a shadow.
        if (fx->data1 == 1) {
            PlatDraw_SetColor(0, 0, 0);
            Popup_Text(p, COMPLETED_ROOM_FX_TITLE, -2, 2);
        }
        p.Tint();
        Popup_Text(p, COMPLETED_ROOM_FX_TITLE, 0, 0);
        if (fx->state > 0) {
            if (fx->alpha < target) fx->alpha += 2 * dt;
        } else {
            // The variant with the shadow fades at half the speed of the others.
            p.Fade((fx->data1 == 1 ? 1.0f : 2.0f) * fx->Fadeout * dt);
        }
    } else if (fx->name == GFX_TEXT_POPUP2) {
        p.Alpha();
        p.Tint();
        // For this type data1 picks a variant: 1 is the offset copy, 2 is light blended, and other
        // values are plain. Value 3 is also set below once the glide has begun.
        if (fx->data1 == 1) {
            p.AlphaBlend();
            Popup_Text(p, COMPLETED_LEVEL_FX_TITLE, -2, 2);
        } else {
            fx->data1 == 2 ? p.Light() : p.AlphaBlend();
            Popup_Text(p, COMPLETED_LEVEL_FX_TITLE, 0, 0);
        }
        if (fx->state > 0) {
            if (fx->alpha < target) fx->alpha += 1.75f * dt;
            if (fx->scale > fx->zoom_x) {
                fx->scale -= 2 * dt;
                if (fx->scale <= fx->zoom_y) {
                    fx->scale = fx->zoom_y;
                    fx->state = 0;
                }
            }
        } else {
            const float k = fx->data1 == 1 ? 1.2f : fx->data1 == 2 ? 1.1f : 1.5f;
            p.Fade(fx->Fadeout * dt * k);
            if (fx->scale < fx->scale_max) {
                fx->scale = std::min(fx->scale + 0.1f * dt, fx->scale_max);
                // Passing width_part starts the glide once. Setting data1 to 3 blocks a second
                // start, and from the next frame it also selects the plain drawing and the faster
                // fade factor of 1.5.
                if (fx->scale >= fx->width_part && fx->data1 != 3) {
                    fx->spd_x = (float)fx->data2;
                    fx->spd_y = (float)fx->data3;
                    fx->move_accel = 0.01f;
                    fx->data1 = 3;
                }
            }
        }
    } else {
        p.Alpha();
        if (fx->data1 == 1) {
            p.AlphaBlend();
            PlatDraw_SetColor(0, 0, 0);
            Popup_Text(p, Gfx_PopupText, 0, 0);
        } else if (fx->data1 == 2 || fx->data1 == 3) {
            p.Tint();
            p.Light();
            Popup_Text(p, Gfx_PopupText, 1, -1);
        } else {
            p.Tint();
            p.AlphaBlend();
            Popup_Text(p, Gfx_PopupText, 0, 0);
        }
        if (fx->state > 0) {
            if (fx->alpha < target) fx->alpha += fx->Fadein * dt;
            // Here zoom_y is the rest scale and zoom_x the speed of change, unlike in the other
            // two branches. The test includes equality so that a text starting exactly at rest
            // scale still takes a step and moves on to state 0.
            if (fx->scale >= fx->zoom_y) {
                fx->scale -= fx->zoom_x * dt;
                if (fx->scale < fx->zoom_y) {
                    fx->scale = fx->zoom_y;
                    fx->state = 0;
                }
            }
        } else {
            p.Fade(fx->Fadeout * dt * (fx->data1 == 1 ? 1.0f : 1.3f));
            if (fx->scale < fx->scale_max) {
                fx->scale += fx->zoom_x * dt;
                if (fx->scale >= fx->scale_max) fx->scale = fx->scale_max;
            }
            // Once grown, the text glides to (data2, data3), ever faster.
            if (fx->scale >= fx->scale_max) {
                // width_part serves as a stage flag: 0 sets the target once, 1 lets the pull grow.
                // From 0.001 to the limit of 0.05 takes about one second.
                if (fx->width_part == 0) {
                    fx->spd_x = (float)fx->data2;
                    fx->spd_y = (float)fx->data3;
                    fx->move_accel = 0.001f;
                    fx->width_part = 1;
                } else if (fx->width_part == 1) {
                    fx->move_accel = std::min(fx->move_accel + 0.05f * dt, 0.05f);
                }
            }
        }
    }
    // Both conditions are needed. A pop-up that starts with alpha 0 would be freed before fading
    // in if alpha were tested alone.
    if (fx->alpha <= 0.01f && fx->state < 1) Fx_Free(fx);
}

// ---- board effects with routines of their own -----------------------------------------------------

// Snow, ice (61) and box shards: they shrink with their alpha.
void Draw_TilePart(const FxPen& p)
{
    Gfx_Obj* fx = p.fx;
    float x = (float)fx->x, y = (float)fx->y;
    // This routine works from x and y, not from the pen's draw point, so it applies the scroll
    // correction itself. Two zero shifts mean the piece is fixed to the screen.
    if (fx->Shift_X_with_Scroll != 0 || fx->Shift_Y_with_Scroll != 0) {
        x += (float)(fx->Shift_X_with_Scroll - Fx_ScrollX());
        y += (float)(fx->Shift_Y_with_Scroll - Fx_ScrollY());
    }
    const bool ice = fx->name == GFX_TILE_PART2;
    // The size follows alpha: at alpha 0.5 ice is drawn at 0.6 and the others at 0.625. The cap
    // keeps pieces from growing past full size when alpha is above 1.
    const float s = std::min((ice ? 0.2f : 0.25f) + (ice ? 0.8f : 0.75f) * fx->alpha, 1.0f);
    // A piece ends as soon as its point leaves the screen, with no margin. Alpha itself is only
    // read in this routine.
    if (fx->alpha <= 0.01f || x < 0 || x > (float)screen_dx || y < 0 || y > (float)screen_dy || s < 0.05f) {
        Fx_Free(fx);
        return;
    }
    // Nearly upright ice gets a dark rectangle behind it. The rectangle is drawn unrotated, so it
    // is left out once the shard has turned 8 degrees or more.
    if (ice && std::fabs(fx->rotate_angle) < 8) {
        PlatDraw_SetScale(1, 1);
        PlatDraw_SetRotation(0);
        PlatDraw_SetColor(16, 16, 16);
        Fx_SetAlpha(0.75f * fx->alpha);
        PlatDraw_Rect(x - 4, y - 4, 18, 18);
    }
    // Scale, rotation and alpha must be set after the rectangle, which uses its own values.
    PlatDraw_SetScale(s, s);
    p.Rot();
    p.AlphaBlend();
    p.Alpha();
    if (ice) p.White();
    Fx_DrawFrame(fx->image, x, y, fx->img_id);
}

void Draw_Spark9(const FxPen& p)
{
    Gfx_Obj* fx = p.fx;
    // Written on every draw, so whatever speed the creator stored is replaced.
    fx->move_speed = 600;
    p.Light();
    p.Alpha();
    PlatDraw_SetScale(fx->scale, fx->scale);
    p.Tint();
    Fx_DrawFrame(fx->image, (float)fx->x, (float)fx->y, fx->img_id);
    p.White();
    // For this type anim_timer is a countdown in milliseconds that is reloaded from anim_period.
    // At most one frame is advanced per draw, even after a long pause.
    fx->anim_timer = (int)((float)fx->anim_timer - p.ms);
    if (fx->anim_timer < 0) {
        fx->img_id += 1;
        if (fx->img_id >= (float)fx->img_count) fx->img_id = 0;
        fx->anim_timer = fx->anim_period;
    }
}

// Depth makes a shard smaller (behind) or larger (in front).
void Draw_Shard(const FxPen& p)
{
    Gfx_Obj* fx = p.fx;
    p.AlphaBlend();
    p.Alpha();
    // Depth is capped on both sides: -100 or less takes off 0.3 and 700 or more adds 1.4, while a
    // depth of 100 adds 0.2. zoom_x must be above 0.3 for the scale to stay positive at the far
    // end.
    const float s = fx->zr < 0 ? fx->zoom_x - std::fabs(std::max(fx->zr, -100.0f)) * 0.003f
                               : fx->zoom_x + std::min(fx->zr, 700.0f) * 0.002f;
    PlatDraw_SetScale(s, s);
    p.Rot();
    Fx_DrawFrame(fx->image, (float)fx->x, (float)fx->y, fx->img_id);
}

void Draw_MoveHint(const FxPen& p)
{
    Gfx_Obj* fx = p.fx;
    // The hint disappears at once, without a fade, when a door is clicked or an intro is on.
    if (Fx_DoorClicked() > 0 || IngameIntro_On > 0) {
        Fx_Free(fx);
        return;
    }
    // Fading starts once the loops counted in state are used up; full alpha is gone in 0.2 s.
    if (fx->state <= 0) p.Fade(5 * p.dt);
    PlatDraw_SetScale(1, 1);
    p.Rot();
    // The countdown runs at ten units per millisecond, so an anim_period of 500 shows each frame
    // for about 50 ms.
    fx->anim_timer = (int)((float)fx->anim_timer - 10 * p.ms);
    if (fx->anim_timer < 0) {
        fx->img_id += 1;
        if (fx->img_id > 31) {
            fx->img_id = 0;
            fx->state -= 1;
            // The end is tested only when the 32-frame loop wraps, so a hint that has faded out
            // keeps its slot until its current loop is finished.
            if (fx->alpha <= 0.05f) {
                Fx_Free(fx);
                return;
            }
        }
        fx->anim_timer = fx->anim_period;
    }
    p.Alpha();
    // x and y are board positions here, so the current scroll is subtracted directly, without the
    // stored shift that Gfx_Draw uses.
    Fx_DrawFrame(fx->image, (float)(fx->x - Fx_ScrollX()), (float)(fx->y - Fx_ScrollY()), fx->img_id);
    PlatDraw_SetRotation(0);
}

// The whirl around an item to bring down, drawn where its piece was last drawn.
void Draw_Whirl(const FxPen& p)
{
    Gfx_Obj* fx = p.fx;
    const Piece* pc = static_cast<const Piece*>(fx->Mother_pc.get());
    // The whirl lives on its piece: the position and the fade come from it, so the whirl ends when
    // the piece is gone.
    if (!pc) {
        Fx_Free(fx);
        return;
    }
    // A piece in this state gets no whirl drawn any more; only the fade runs until the slot is
    // freed.
    if (pc->state2 == 99) {
        p.Fade(fx->Fadeout * p.dt);
        if (fx->alpha <= 0.01f) Fx_Free(fx);
        return;
    }
    p.ByBlendMode();
    float d = fx->Fadeout;
    if (pc->frozen) {
        d = 0.5f;
        // Set again on every frame while the piece is frozen, so the switch to brightening below
        // has no lasting effect and the whirl keeps dimming. After thawing, the pulse picks up
        // again.
        fx->state = -1;
    }
    // The sign of state is the direction of a pulse between alpha 0.3 and 0.5. With Fadeout 0.1
    // each direction takes about 2 s.
    if (fx->state < 1) {
        fx->alpha -= d * p.dt;
        if (fx->alpha <= 0.3f) fx->state = 1;
    } else {
        fx->alpha += d * p.dt;
        if (fx->alpha >= 0.5f) fx->state = -1;
    }
    // Multiplying by the piece's own Fade lets the whirl vanish together with the piece.
    Fx_SetAlpha(pc->Fade * fx->alpha);
    p.ScaleXY();
    p.Turn();
    p.Rot();
    p.Tint();
    Fx_DrawFrame(fx->image, (float)pc->temp_draw_x, (float)pc->temp_draw_y, 0);
    fx->img_id += 15 * p.dt;
    if (fx->img_id >= (float)fx->img_count) fx->img_id = 0;
}

// ---- the rule tables --------------------------------------------------------------------------------

void Draw_Rule(const FxPen& p)
{
    Gfx_Obj* fx = p.fx;
    const float dt = p.dt, ms = p.ms;
    // Tests that free the effect stand at the end of a rule, because nothing may touch fx
    // afterwards. Where a rule draws before it fades, the change of alpha shows from the next
    // frame.
    switch (fx->name) {
    // general sprites
    case GFX_SPRITE:
        p.Sprite(true);
        p.Frames();
        p.Fade(fx->Fadeout * dt);
        p.FreeIf(fx->alpha <= 0.001f || fx->state < 0);
        break;
    case GFX_LIGHT_SPIN:
        p.Light(); p.Alpha();
        // Fadein is the vertical scale for this type, not a fade rate.
        PlatDraw_SetScale(fx->zoom_x, fx->Fadein);
        p.Spin(); p.Rot(); p.Tint(); p.Draw();
        p.Frames();
        p.Fade(fx->Fadeout * dt);
        p.FreeIf(fx->alpha <= 0.001f || fx->state < 1);
        break;
    case GFX_SCROLL_FALL: case GFX_MENU_SPARK:
        p.Sprite(true);
        p.Frames();
        p.Fade(fx->Fadeout * dt);
        p.FreeAt0();
        break;
    case GFX_PROXY_PART:
        p.Sprite(false);
        p.Frames();
        p.Fade(fx->Fadeout * dt);
        if (!p.FreeAt0()) p.FreeIf(fx->zoom_x <= 0.05f);
        break;
    case GFX_SPIN_SPARK: case GFX_ROCKET_TRAIL:
        p.Light(); p.Alpha(); p.ScaleXY();
        if (fx->name == GFX_SPIN_SPARK) p.Spin();
        p.Rot(); p.Tint(); p.Draw();
        p.Fade(fx->Fadeout * dt);
        p.FreeAt0();
        break;
    case GFX_DROP:
        p.Light(); p.Alpha(); p.ScaleXY(); p.Rot(); p.Draw(); p.Spin();
        p.Fade(fx->Fadeout * dt);
        p.FreeAt0();
        break;
    case GFX_SHINE:
        p.Light(); p.Alpha(); p.ScaleXY(); p.Rot(); p.Tint(); p.Draw(); p.Spin();
        // Stays at its alpha while state is 1 or more; some other code has to lower state before
        // the fade begins.
        if (fx->state < 1) p.Fade(0.25f * dt);
        p.FreeAt0();
        break;
    case GFX_TINT_SPARK:
        p.Light(); p.Alpha(); p.ScaleXY(); p.Rot(); p.Tint(); p.Draw(); p.Turn();
        // Grows by 0.3 per second while losing 0.4 alpha, so from alpha 1 it lives 2.5 s and gains
        // 0.75 in size, up to the cap of 2.
        fx->zoom_x = fx->zoom_y = std::min(fx->zoom_x + 0.3f * dt, 2.0f);
        p.Fade(0.4f * dt);
        p.FreeAt0();
        break;
    case GFX_DROP_TRAIL: case GFX_STILL_SPARK:
        p.Light(); p.Alpha(); p.ScaleXY(); p.Draw();
        p.Fade((fx->name == GFX_DROP_TRAIL ? 0.7f : 1.15f) * dt);
        p.FreeAt0();
        break;
    case GFX_SPARK8_TRAIL: case GFX_SPARK6_TRAIL:
        p.Light(); p.Alpha(); p.ScaleXY();
        if (fx->name == GFX_SPARK6_TRAIL) { p.Rot(); p.Tint(); }
        p.Draw();
        // The loop over frames 0 to 15 takes about 0.3 s, and each wrap uses one state.
        p.FramesWrapAbove(50 * dt, 15);
        // The fade waits until the loops are used up. It then takes about 3.3 s from full alpha
        // for the spark8 trail but only 0.3 s for the spark6 trail.
        if (fx->state < 1) p.Fade(fx->name == GFX_SPARK8_TRAIL ? 0.3f * dt : ms / 300);
        p.FreeAt0();
        break;
    case GFX_STILL_SPRITE:
        p.AlphaBlend(); p.Alpha(); p.ScaleXY(); p.Rot(); p.Draw();
        p.FramesWrapAbove(ms / 150, 15);
        if (fx->state < 1) p.Fade(ms / 300);
        p.FreeAt0();
        break;
    case GFX_GROW_FADE:
        p.AlphaBlend(); p.Alpha(); p.ScaleXY(); p.Spin(); p.Rot(); p.Draw();
        fx->zoom_x = fx->zoom_y = std::min(fx->zoom_x + 0.3f * dt, 1.0f);
        p.Fade(0.25f * dt);
        p.FreeAt0();
        break;
    // This rule only draws; it neither fades nor frees the effect. The same holds for the cases
    // below it down to GFX_HOG_FX, apart from the spin in GFX_FRAME_FADE.
    case GFX_DROP_FADE: case GFX_HOG_FX_TOWARD: case GFX_HOG_FX_TOWARD2:
        p.AlphaBlend(); p.Alpha(); p.ScaleXX(); p.Rot(); p.Tint(); p.Draw();
        break;
    case GFX_PUFF_RISE:
        p.Light(); p.Alpha(); p.ScaleXX(); p.Rot(); p.Tint(); p.Draw();
        break;
    case GFX_FRAME_FADE:
        p.AlphaBlend(); p.Alpha(); p.ScaleXX(); p.Rot(); p.Tint(); p.Draw(); p.Spin();
        break;
    case GFX_HOG_PARTICLE:
        fx->data1 == 1 ? p.Light() : p.AlphaBlend();
        p.Alpha(); p.ScaleXX(); p.Rot(); p.Tint(); p.Draw();
        break;
    case GFX_STAR_SHINE:
        p.ByBlendMode(); p.Alpha();
        // zoom_y is the ratio of height to width: zoom_x 0.5 with zoom_y 2 gives a height of 1.
        PlatDraw_SetScale(fx->zoom_x, fx->zoom_x * fx->zoom_y);
        p.Rot(); p.Tint(); p.Draw();
        break;
    case GFX_HOG_FX: {
        p.ByBlendMode();
        // Outside the plain case the alpha follows a half sine wave: bz_t counts degrees, 0 and
        // 180 are invisible, and 90 reaches Fadeout, which is the peak alpha here.
        const bool plain = fx->Fadein != 0 && (fx->state == fx->data2 || fx->state < 1);
        Fx_SetAlpha(plain ? fx->alpha : Trig_Sin((int)fx->bz_t) * fx->Fadeout);
        PlatDraw_SetScale(fx->zoom_x, fx->zoom_x * fx->zoom_y);
        p.Rot(); p.Tint();
        Fx_DrawFrame(fx->image, fx->xr, fx->yr, fx->img_id);
        break;
    }

    // sparks and bursts
    case GFX_SPARK_BURST:
        p.Light(); p.Alpha(); p.ScaleXY(); p.Draw();
        fx->img_id += 250 * dt;
        if (fx->img_id >= (float)fx->img_count) {
            fx->img_id = 0;
            fx->state -= 1;
        }
        p.Fade(ms / 1000);
        fx->zoom_x = fx->zoom_y = fx->zoom_x - ms / 2500;
        if (!p.FreeAt0()) p.FreeIf(fx->zoom_x <= 0.05f);
        break;
    case GFX_DRIFT_SPARK:
        p.Light(); p.Alpha(); PlatDraw_SetColor(175, 15, 200); p.ScaleXY(); p.Rot(); p.Draw(); p.Spin();
        // State 1 brightens and grows at 2 per second, state 2 fades over about 0.7 s. Freeing is
        // tested only in state 2, so a start at alpha 0 is allowed.
        if (fx->state == 1) {
            fx->alpha += ms / 500;
            fx->zoom_x += ms / 500;
            fx->zoom_y += ms / 500;
            if (fx->alpha >= 1) fx->state = 2;
        } else if (fx->state == 2) {
            p.Fade(ms / 700);
            fx->zoom_x -= ms / 1000;
            fx->zoom_y -= ms / 1000;
            p.FreeAt0();
        }
        break;
    case GFX_SPARK4_FALL:
        p.Light(); p.Alpha(); p.ScaleXY(); p.Draw();
        // From Gfx_Spark4Fall's values, zoom 0.4 reaches 1.5 in about 0.73 s while alpha drops
        // from 0.7 to about 0.21. State 2 then fades the rest in roughly 0.13 s.
        if (fx->state == 1) {
            p.Fade(ms / 1500);
            fx->zoom_x += 1.5f * dt;
            fx->zoom_y += 1.5f * dt;
            if (fx->zoom_x >= 1.5f) fx->state = 2;
        } else if (fx->state == 2) {
            p.Fade(ms / 600);
            p.FreeAt0();
        }
        break;
    case GFX_SPARK5_FADE: {
        p.Light(); p.Alpha(); p.ScaleXY(); p.Draw();
        // The divisor contains the frame rate, so the fade is quicker on slow machines: with
        // Fadeout 10 it is about 2 per second at 50 FPS and 4 at 25 FPS. A zero divisor skips the
        // fade.
        const float d = (float)inst_FPS * fx->Fadeout;
        if (d != 0) p.Fade(ms / d);
        p.FreeAt0();
        break;
    }
    case GFX_SPARK1_FALL:
        p.AlphaBlend(); p.Alpha(); PlatDraw_SetColor(50, 50, 100); p.ScaleXY(); p.Draw();
        // About every second draw leaves a child, and none at 20 FPS or less, which spares slow
        // machines. It must happen before the end tests, while x and y are still valid.
        if (Fx_Rand(1, 100) > 50 && inst_FPS > 20) Gfx_Spark1Fall2((float)fx->x, (float)fx->y);
        p.Fade(ms / 2500);
        fx->zoom_x -= ms / 1000;
        fx->zoom_y -= ms / 1000;
        if (!p.FreeAt0()) p.FreeIf(fx->zoom_x <= 0.1f);
        break;
    case GFX_SPARK1_FALL2:
        p.AlphaBlend(); p.Alpha(); Color10(); p.ScaleXY(); p.Draw();
        if (fx->state == 1) {
            p.Fade(ms / 700);
            fx->zoom_x += 1.5f * dt;
            fx->zoom_y += 1.5f * dt;
            if (fx->zoom_x >= 0.9f) fx->state = 2;
        } else if (fx->state == 2) {
            p.Fade(ms / 1000);
            p.FreeAt0();
        }
        break;
    case GFX_FIREWORK_3D: {
        p.Light(); p.Alpha(); Color11();
        fx->zoom_x += 0.0005f * ms;
        // Perspective size from the depth zr, with zoom_x as shrinkage that builds up over time:
        // depth 200 and zoom_x 0.1 give 0.4. Depth 0 would divide by zero and is drawn at size 0.
        const float s = fx->zr != 0 ? std::max(100 / fx->zr - fx->zoom_x, 0.0f) : 0.0f;
        PlatDraw_SetScale(s, s);
        Fx_DrawFrame(fx->image, (float)fx->x, (float)fx->y, fx->img_id);   // the projected point
        p.Fade(0.0007f * ms);
        p.FreeAt0();
        break;
    }
    case GFX_FIREWORK_3D_ANIM: {
        p.Light(); p.Alpha(); p.Tint();
        fx->zoom_x += 0.0005f * ms;
        // Unlike in GFX_FIREWORK_3D, the growing zoom_x is added here, so the sprite gets larger
        // with time.
        const float s = fx->zr != 0 ? std::max(12 / fx->zr + fx->zoom_x, 0.0f) : 0.0f;
        PlatDraw_SetScale(s, s);
        fx->rotate_angle += fx->rotate_accel * ms;
        // The 1% gain is per drawn frame, not per second, so the spin builds up faster at a high
        // frame rate.
        fx->rotate_accel *= 1.01f;
        p.Rot();
        Fx_DrawFrame(fx->image, (float)fx->x, (float)fx->y, fx->img_id);
        if (fx->state == 1) {
            fx->alpha += 0.001f * ms;
            if (fx->alpha >= 1) {
                fx->alpha = 1;
                fx->state = 2;
            }
        } else if (fx->state == 2) {
            p.Fade(0.0007f * ms);
            p.FreeAt0();
        }
        break;
    }
    case GFX_COLOR_ROCKET: {
        p.Light(); p.Alpha();
        // Makes the spark pulse: the offset is -0.05 at Pulse_Cos 1 and -0.15 at -1. Pulse_Cos is
        // shared, so all these sparks pulse together.
        fx->scale = -0.1f + 0.05f * Pulse_Cos;
        PlatDraw_SetScale(fx->zoom_x + fx->scale, fx->zoom_y + fx->scale);
        fx->rotate_angle += fx->rotate_accel * ms;
        fx->rotate_accel *= 1.01f;
        p.Rot(); p.Tint(); p.Draw();
        // States 0 and 1 both mean brightening; alpha is capped at 1 before the fade by Fadeout
        // starts.
        if (fx->state <= 1) {
            fx->alpha += 0.001f * ms;
            if (fx->alpha >= 1) {
                fx->alpha = 1;
                fx->state = 2;
            }
        } else if (fx->state == 2) {
            p.Fade(fx->Fadeout * dt);
            p.FreeAt0();
        }
        break;
    }
    case GFX_BOMB_HALO:
        p.Light(); p.Alpha();
        fx->zoom_x = std::min(fx->zoom_x + 0.001f * ms, 3.0f);
        p.ScaleXX(); p.SpinMs(); p.Rot(); p.Tint(); p.Draw();
        p.Fade(0.001f * ms);
        p.FreeAt0();
        break;
    case GFX_HAMMER_RING:
        p.Light(); p.Alpha();
        fx->zoom_x = fx->zoom_y = fx->zoom_x + 2 * dt;
        p.ScaleXY(); p.Spin(); p.Rot(); p.Tint(); p.Draw();
        p.FramesHold();
        p.Fade(fx->Fadeout * dt);
        if (!p.FreeAt0()) p.FreeIf(fx->zoom_x <= 0.05f);
        break;
    case GFX_RING_SPRITE: case GFX_EMIT_SPRITE:
        p.Light(); p.Alpha();
        // A ring sprite shrinks from its zoom, so zoom 1 lasts about 0.63 s until the size test
        // below. An emitted sprite grows instead, with rotate_accel as growth per second and
        // Fadein as the limit, and therefore turns without acceleration.
        if (fx->name == GFX_RING_SPRITE) {
            fx->zoom_x = fx->zoom_y = std::max(fx->zoom_x - 1.5f * dt, 0.0f);
            p.ScaleXY(); p.Spin();
        } else {
            fx->zoom_x = fx->zoom_y = std::min(fx->zoom_x + fx->rotate_accel * dt, fx->Fadein);
            p.ScaleXY(); p.Turn();
        }
        p.Rot(); p.Tint(); p.Draw();
        p.FramesHold();
        // Fadeout is the rate in both directions: alpha rises by it while state is 1 and falls by
        // it afterwards.
        if (fx->state == 1) {
            fx->alpha += fx->Fadeout * dt;
            if (fx->alpha >= 1) fx->state = 0;
        } else {
            p.Fade(fx->Fadeout * dt);
        }
        if (!p.FreeAt0()) p.FreeIf(fx->zoom_x <= 0.05f);
        break;
    case GFX_SPIN_HALO:
        p.Light(); p.Alpha(); p.White(); p.ScaleXY(); p.Rot(); p.Draw(); p.Spin();
        // Started by the rocket's end with alpha 0.5 and zoom 0.1, it reaches alpha 1 after 0.75 s
        // at zoom 0.85, then fades within half a second.
        if (fx->state == 1) {
            fx->alpha += ms / 1500;
            fx->zoom_x += ms / 1000;
            fx->zoom_y += ms / 1000;
            if (fx->zoom_x >= 1 || fx->alpha >= 1) fx->state = 2;
        } else if (fx->state == 2) {
            p.Fade(ms / 500);
            fx->zoom_x -= ms / 2000;
            fx->zoom_y -= ms / 2000;
            p.FreeAt0();
        }
        break;
    case GFX_FRICTION_SPARK:
        // For this type step_x, step_y and step_z hold red, green and blue rather than motion.
        // Green rises by 150 per second, red closes half the gap to green each frame, and blue
        // loses 5% per frame.
        fx->step_y = std::min(fx->step_y + 150 * dt, 255.0f);
        fx->step_x += (fx->step_y - fx->step_x) * 0.5f;
        fx->step_z *= 0.95f;
        p.Light(); p.Alpha();
        PlatDraw_SetColor(std::clamp((int)fx->step_x, 0, 255), std::clamp((int)fx->step_y, 0, 255),
                          std::clamp((int)fx->step_z, 0, 255));
        p.ScaleXY(); p.Rot(); p.Draw(); p.Spin();
        fx->zoom_x += 1.3f * dt;
        fx->zoom_y += 1.3f * dt;
        // Fadeout is a waiting time in seconds here: 0.5 holds the spark for half a second before
        // it starts to fade.
        fx->Fadeout -= dt;
        if (fx->Fadeout <= 0) {
            p.Fade(1.5f * dt);
            p.FreeAt0();
        }
        break;
    case GFX_CHROMA_SPARK:
        p.Light(); p.Alpha();
        // The animated glow goes first, underneath the effect's own image. img_id counts the
        // glow's 24 frames, which is why the own image below is drawn with frame 0.
        Fx_DrawFrame(img_spark18, p.px, p.py, fx->img_id);
        fx->img_id = std::fmod(fx->img_id + 20 * dt, 24.0f);
        p.AlphaBlend(); p.Tint(); p.ScaleXY(); p.Rot();
        Fx_DrawFrame(fx->image, p.px, p.py, 0);
        fx->Fadeout -= dt;
        if (fx->Fadeout <= 0) {
            p.Fade(3 * dt);
            p.FreeAt0();
        }
        break;
    case GFX_BROKEN_CRYSTAL:
        p.Light(); p.Alpha(); p.ScaleXX(); p.Rot(); p.Tint(); p.Draw(); p.Spin();
        if (fx->img_count > 0) {
            fx->img_id += dt * (float)fx->anim_timer;
            if (fx->img_id >= (float)fx->img_count) {
                fx->img_id = 0;
                fx->state = -1;
            }
        }
        // move_accel is a threshold for state, not an acceleration: above it the sprite grows by
        // move_speed per second, otherwise it shrinks by 1 per second.
        if ((float)fx->state > fx->move_accel) fx->zoom_x += fx->move_speed * dt;
        else fx->zoom_x -= dt;
        if (fx->state < 1) p.Fade(fx->Fadeout * dt);
        p.FreeAt0();
        break;
    case GFX_COLLECT_SPARK:
        p.Light(); p.Alpha(); p.ScaleXX(); p.Rot(); p.Tint(); p.Draw(); p.Spin();
        p.Frames();
        if ((float)fx->state > fx->move_accel) fx->zoom_x += 0.4f * dt;
        else fx->zoom_x = std::max(fx->zoom_x - 0.6f * dt, 0.2f);
        if (fx->state < 1) p.Fade(0.5f * dt);
        p.FreeAt0();
        break;
    case GFX_HALO_STAR:
        p.Light(); p.Alpha(); p.ScaleXY(); p.SpinMs(); p.Rot(); p.Tint(); p.Draw();
        p.Fade(2 * dt);
        fx->zoom_x += 0.3f * dt;
        fx->zoom_y += 0.3f * dt;
        // Leaves the rule at once after freeing, so the frame code below does not touch the slot.
        if (p.FreeAt0()) break;
        if (fx->img_count > 0) {
            // Frames run at 50 per second up to frame 16 and at 70 after it. The effect ends at
            // the last frame instead of looping.
            fx->img_id += (fx->img_id > 16 ? 70.0f : 50.0f) * dt;
            p.FreeIf(fx->img_id >= (float)fx->img_count);
        }
        break;
    case GFX_GEM_EXPLODE:
        p.Light(); p.Alpha(); p.ScaleXY(); p.SpinMs(); p.Rot(); p.Draw();
        // The chance of a child falls with alpha: nearly certain at alpha 1, about 30% at 0.3.
        // Only every second frame counts, and slow machines get none.
        if (inst_FPS > 20 && (float)Fx_Rand(1, 100) > (1 - fx->alpha) * 100 && Frame_Counter % 2 == 0) {
            if (fx->img_count > 0) fx->img_id = (float)Fx_Rand(0, fx->img_count - 1);
            Gfx_Spark4Fall((float)fx->x, (float)fx->y);
        }
        p.Fade(ms / 2500);
        fx->zoom_x -= ms / 2500;
        fx->zoom_y -= ms / 2500;
        if (!p.FreeAt0()) p.FreeIf(fx->zoom_x <= 0.05f);
        break;
    case GFX_FLASH_BLAST:
        p.Light(); p.Alpha(); p.ScaleXY(); p.SpinMs(); p.Rot(); p.Tint(); p.Draw();
        // Two playing speeds: Fadein frames per second up to frame data1, then anim_timer frames
        // per second.
        if (fx->img_count > 0)
            fx->img_id += dt * (fx->img_id > (float)fx->data1 ? (float)fx->anim_timer : fx->Fadein);
        p.Fade(fx->Fadeout * dt);
        if (!p.FreeAt0()) p.FreeIf(fx->img_id >= (float)(fx->img_count - 1));
        break;
    case GFX_HALO_FLIGHT:
        p.Light();
        // The halo grows only while it is moving fast enough; the sum of both steps stands in for
        // the speed.
        if (std::fabs(fx->step_x) + std::fabs(fx->step_y) > 0.7f)
            fx->zoom_x = std::min(fx->zoom_x + 0.0002f * ms, 1.2f);
        p.Alpha(); p.Tint(); p.ScaleXX(); p.SpinMs(); p.Rot(); p.Draw();
        p.Frames();
        if (fx->state > 2) fx->alpha = std::min(fx->alpha + 0.0007f * ms, 1.0f);
        if (fx->state < 1) {
            // Fadeout is per millisecond in this rule, so 0.001 fades full alpha in one second.
            // GFX_DRIFT_SPRITE, GFX_LEAF and GFX_PUFF do the same.
            p.Fade(fx->Fadeout * ms);
            p.FreeIf(fx->alpha <= 0.01f);
        }
        break;
    case GFX_DRIFT_SPRITE:
        p.Light(); p.Alpha(); p.Tint(); p.ScaleXX();
        fx->rotate_speed = std::min(fx->rotate_speed + fx->rotate_accel * ms / 1000, 1500.0f);
        fx->rotate_angle += std::fmod(fx->rotate_speed * ms / 1000, 360.0f);
        p.Rot(); p.Draw();
        p.Frames();
        // An animated sprite fades at a twentieth of its rate from the start, and the full rate is
        // added when one loop or none is left.
        if (fx->img_count > 0) p.Fade(fx->Fadeout * ms * 0.05f);
        if (fx->state <= 1) p.Fade(fx->Fadeout * ms);
        p.FreeIf(fx->alpha <= 0.01f);
        break;
    case GFX_LEAF:
        // A white copy at 1.5 times the size and half the alpha is drawn first, as a glow behind
        // the leaf.
        p.Light(); Fx_SetAlpha(fx->alpha * 0.5f); p.White();
        PlatDraw_SetScale(1.5f * fx->zoom_x, 1.5f * fx->zoom_x); p.Rot();
        Fx_DrawFrame(fx->image, (float)fx->x, (float)fx->y, fx->img_id);
        p.AlphaBlend(); p.Alpha(); p.Tint(); p.ScaleXX();
        Fx_DrawFrame(fx->image, (float)fx->x, (float)fx->y, fx->img_id);
        p.SpinMs();
        p.Frames();
        if (fx->state > 4) fx->alpha = std::min(fx->alpha + 0.0015f * ms, 1.0f);
        if (fx->state < 1) {
            p.Fade(fx->Fadeout * ms);
            p.FreeIf(fx->alpha <= 0.01f);
        }
        break;
    case GFX_PUFF: {
        p.Light(); p.Alpha();
        // The puff shrinks as it fades, but never below 0.15 of its zoom.
        const float s = std::max(fx->alpha, 0.15f) * fx->zoom_x;
        PlatDraw_SetScale(s, s);
        p.Rot();
        fx->rotate_angle += 3 * dt;
        p.Tint(); p.Draw();
        fx->img_id += 50 * dt;
        if (fx->img_id >= (float)fx->img_count) fx->img_id = 0;
        p.Fade(fx->Fadeout * ms);
        if (!p.FreeAt0()) p.FreeIf(Fx_OutOfScreen(fx));
        break;
    }
    case GFX_TOSS: {
        p.AlphaBlend(); p.Alpha();
        const float s = std::max(fx->alpha, 0.1f);
        PlatDraw_SetScale(s * fx->zoom_x, s * fx->zoom_y);
        p.Rot(); p.Turn(); p.Draw();
        fx->img_id += 40 * dt;
        if (fx->img_id >= (float)fx->img_count) {
            fx->img_id = 0;
            fx->state -= 1;
        }
        if (fx->state < 1) p.Fade(dt);
        // The lower edge has a margin of 16 pixels so that a falling piece is out of sight before
        // it ends; the other edges have none.
        p.FreeIf(fx->alpha <= 0.01f || fx->x < 0 || fx->x > screen_dx || fx->y < 0 || fx->y > screen_dy + 16);
        break;
    }
    case GFX_SPIN_ANIM:
        p.AlphaBlend(); p.Alpha(); p.ScaleXY(); p.Turn(); p.Rot(); p.Draw();
        fx->img_id += dt * (float)fx->anim_timer;
        // The animation slows by one frame per second at each draw down to 30, and a rate that
        // starts below 30 is raised to 30.
        fx->anim_timer = std::max(30, fx->anim_timer - 1);
        if (fx->img_id >= (float)fx->img_count) {
            fx->img_id = 0;
            fx->state -= 1;
        }
        if (fx->state < 1) p.Fade(ms / 100);
        if (!p.FreeAt0())
            p.FreeIf(fx->x < 0 || fx->x > screen_dx || fx->y < 0 || fx->y > screen_dy + 16);
        break;
    case GFX_FOG_TILE:
        p.AlphaBlend(); p.Alpha();
        fx->zoom_x = std::min(fx->zoom_x + 0.0001f * ms, 3.0f);
        p.ScaleXY(); p.Rot(); p.Draw(); p.Spin();
        if (fx->state < 1) p.Fade(fx->Fadeout * dt);
        p.FreeAt0();
        break;
    case GFX_TILE_FLYOFF:
        p.AlphaBlend(); p.Alpha(); p.ScaleXY(); PlatDraw_SetRotation(0); p.Draw();
        fx->img_id += 40 * dt;
        if (fx->img_id >= (float)fx->img_count) fx->img_id = 0;
        // state is a countdown in milliseconds here. While it runs alpha rises by 0.002 per
        // millisecond, so 500 adds about 1; afterwards alpha falls at less than half that rate.
        fx->state = (int)((float)fx->state - ms);
        if (fx->state > 0) fx->alpha += 0.002f * ms;
        else p.Fade(0.0008f * ms);
        if (!p.FreeAt0())
            p.FreeIf(fx->x < -60 || fx->x > screen_dx + 60 || fx->y < -60 || fx->y > screen_dy + 60);
        break;
    case GFX_JOKER_PREVIEW2: {
        p.Light(); p.Alpha(); p.Tint();
        // zoom_y divides the height: with zoom_y 2 the sprite is half as high as it is wide. The
        // lower limit keeps a zero from dividing.
        const float sy = fx->zoom_x / std::max(fx->zoom_y, 0.001f);
        PlatDraw_SetScale(fx->zoom_x, sy);
        p.Draw();
        if (fx->state == 1) {
            p.Fade(ms / 1000);
            fx->zoom_x += 1.2f * dt;
            if (fx->zoom_x / std::max(fx->zoom_y, 0.001f) >= 1 || fx->alpha < 0.1f) fx->state = 2;
        } else if (fx->state == 2) {
            p.Fade(fx->Fadeout * dt);
            p.FreeAt0();
        }
        break;
    }
    case GFX_JOKER_PREVIEW:
        p.Light(); p.Tint();
        p.Fade(fx->Fadeout * ms);
        p.Alpha(); p.ScaleXY(); p.SpinMs();
        Fx_DrawFrame(fx->image, p.px, p.py, 0);
        p.FreeIf(fx->alpha <= 0.01f || fx->zoom_x < 0.01f);
        break;
    case GFX_FLASH:
        p.Light(); p.Alpha();
        // step_x and step_y are the point of the image it is placed and turned around, not a
        // motion.
        PlatDraw_SetHandle(fx->image, fx->step_x, fx->step_y);
        if (fx->zoom_x < fx->scale)
            fx->zoom_x = fx->zoom_y = std::min(fx->zoom_x + fx->move_speed * ms, fx->scale);
        p.ScaleXY(); p.SpinMs(); p.Rot(); p.Draw();
        p.Fade(ms / 1500);
        fx->anim_timer = (int)((float)fx->anim_timer - ms);
        // Flickers by picking one of frames 0 to 3 at random every 20 to 150 ms.
        if (fx->anim_timer < 1) {
            fx->anim_timer = Fx_Rand(20, 150);
            fx->img_id = (float)Fx_Rand(0, 3);
        }
        p.FreeIf(fx->alpha <= 0.1f);
        break;
    case GFX_FALL_SPARK:
        p.Light(); p.Alpha(); p.ScaleXY(); p.Spin(); p.Rot(); p.Draw();
        // Fadeout is only a switch here: any value above 0 starts the fixed fade of 0.3 per
        // second.
        if (fx->Fadeout > 0) p.Fade(0.3f * dt);
        p.FreeAt0();
        break;
    case GFX_PULSE_ANIM:
        p.AlphaBlend(); p.Alpha();
        fx->scale = -0.1f + 0.05f * Pulse_Cos;
        PlatDraw_SetScale(fx->zoom_x + fx->scale, fx->zoom_y + fx->scale);
        p.Rot(); p.Draw();
        // Leaving the in-game mode raises Fadeout above 0, which switches on the fade below, so an
        // effect that would otherwise stay also ends.
        if (Game_Mode != GAME_MODE_INGAME) fx->Fadeout += 1;
        if (fx->Fadeout > 0) p.Fade(0.3f * dt);
        p.FreeAt0();
        break;

    // flights and rockets
    case GFX_OBJECT_FLIGHT: case GFX_COIN_FLIGHT:
        p.ByBlendMode(); p.Alpha();
        // The size depends on the position along the curve, so any value put into zoom_x is
        // overwritten; scale and width_part are the fields to set.
        fx->zoom_x = fx->scale + fx->width_part * fx->bz_t;
        p.ScaleXX(); p.SpinMs(); p.Rot(); p.Tint(); p.Draw();
        // An object fades during the whole flight and ends when its loops are used up. A coin
        // loops freely at its alpha and fades only after state has dropped below 1.
        if (fx->name == GFX_OBJECT_FLIGHT) {
            p.Fade(fx->Fadeout * dt);
            p.Frames();
            p.FreeIf(fx->alpha <= 0.01f || fx->state < 1);
        } else {
            if (fx->state < 1) p.Fade(fx->Fadeout * dt);
            fx->img_id += dt * (float)fx->anim_timer;
            if (fx->img_id >= (float)fx->img_count) fx->img_id = 0;
            p.FreeIf(fx->alpha <= 0.01f);
        }
        break;
    case GFX_BEZIER_SCATTER:
        p.ByBlendMode();
        // Up to 0.3 of the curve the piece grows and brightens. After that it moves to layer -1,
        // fades, and shrinks back towards scale, which it reaches at bz_t 1.
        if (fx->bz_t > 0.3f) {
            fx->zoom_x = fx->scale + fx->width_part * (1 - fx->bz_t) * 1.5f;
            fx->z_order = -1;
            p.Fade(fx->Fadeout * dt);
        } else {
            fx->zoom_x = fx->scale + fx->bz_t * fx->width_part * 2;
            fx->alpha = std::min(fx->alpha + fx->Fadeout * dt, 1.0f);
        }
        p.Alpha(); p.ScaleXX(); p.Turn(ms / 1000); p.Rot(); p.Tint(); p.Draw();
        fx->img_id += dt * (float)fx->anim_timer;
        if (fx->img_id >= (float)fx->img_count) fx->img_id = 0;
        p.FreeIf(fx->alpha <= 0.01f);
        break;
    case GFX_SPARK_ROCKET:
        p.Light(); p.Alpha(); p.ScaleXY(); p.Rot(); p.Tint(); p.Draw();
        p.White();
        // A white core at three quarters of the size goes on top of the tinted rocket.
        PlatDraw_SetScale(0.75f * fx->zoom_x, 0.75f * fx->zoom_y);
        Fx_DrawFrame(img_spark6, p.px, p.py, 0);
        fx->rotate_angle += fx->rotate_speed * dt;
        p.Frames();
        if (fx->state < 1) {
            p.Fade(1.8f * dt);
            if (fx->alpha <= 0) {
                // Position and layer are copied before the slot is freed, because the halo and the
                // forced sparks created next may take over this very slot. Nothing after them may
                // use fx.
                const int x = fx->x, y = fx->y, z = fx->z_order;
                Fx_Free(fx);
                Gfx_CreateSpinning(img_halo1, GFX_SPIN_HALO, x, y, 0.5f, 0.1f, 0, 0, z);
                Gfx_ColorBurst((float)x, (float)y, 0.3f, z);
            }
        }
        break;
    case GFX_HINT_ARROW:
        p.AlphaBlend(); p.Alpha(); p.ScaleXY(); p.Rot(); p.Tint(); p.Draw();
        p.Frames();
        if (fx->state < 1) {
            p.Fade(fx->Fadeout * dt);
            if (!p.FreeAt0()) p.FreeIf(fx->zoom_x <= 0.05f);
        } else {
            fx->alpha += fx->Fadein * dt;
            // Once alpha is full, state drops by one on every draw, in addition to the frame
            // loops, so the arrow soon starts to fade.
            if (fx->alpha >= 1) fx->state -= 1;
        }
        break;
    case GFX_HOG_PUFF: {
        p.Light(); p.Alpha(); p.ScaleXY(); p.Tint(); p.Rot(); p.Draw();
        p.Frames();
        // spd_x and spd_y are the target point, and w is the distance to it along both axes. A
        // puff at (100, 100) heading for (110, 105) has w 15 and is freed.
        const int w = (int)(std::fabs(fx->spd_x - (float)fx->x) + std::fabs(fx->spd_y - (float)fx->y));
        // Fading starts when state has fallen to Fadeout, used here as a threshold, or when the
        // target is nearer than width_part.
        if ((float)fx->state <= fx->Fadeout || (float)w < fx->width_part) p.Fade(0.3f * dt);
        p.FreeIf(fx->alpha <= 0.01f || w < 20);
        break;
    }
    case GFX_FLAME:
        p.Light(); p.Alpha(); p.Tint(); p.ScaleXY(); p.Rot(); p.Draw(); p.Spin();
        // state is the burning time in milliseconds; only when it has run out does the flame fade
        // and shrink.
        fx->state = (int)((float)fx->state - ms);
        if (fx->state < 1) {
            p.Fade(fx->Fadeout * dt);
            fx->zoom_x -= ms / 2000;
            fx->zoom_y -= ms / 2000;
            p.FreeAt0();
        }
        break;
    case GFX_DROP_SPAWNER: case GFX_SPARK17_SPAWNER:
        p.AlphaBlend(); p.Alpha(); p.ScaleXX(); p.Rot(); p.Tint(); p.Draw();
        if (fx->img_count > 0) {
            fx->img_id += dt * (float)fx->anim_timer;
            // move_accel is the frame at which the children appear. Setting state to 0 makes sure
            // they appear once. It must not exceed img_count, where img_id stops, or state may
            // never leave its start value and the spawner never fades.
            if (fx->state > 0 && fx->img_id >= fx->move_accel) {
                fx->state = 0;
                // Argument 0 asks for free slots only, so a full pool cuts the shower short rather
                // than pushing out other effects.
                if (fx->name == GFX_DROP_SPAWNER) Gfx_Drop(fx->x, fx->y, 0.7f, 0);
                else Gfx_Spark17(fx->x, fx->y, 0, 0);
            }
            if (fx->img_id >= (float)fx->img_count) {
                fx->img_id = (float)fx->img_count;
                // The last frame stays up, and only a spawner that has already made its children
                // goes on to the fade.
                if (fx->state == 0) fx->state = -1;
            }
        }
        if (fx->state >= 1 && fx->alpha < 1) fx->alpha += dt;
        if (fx->state < 0) {
            p.Fade(fx->Fadeout * dt);
            p.FreeAt0();
        }
        break;

    case GFX_TEXT_POPUP: case GFX_TEXT_POPUP2: case GFX_TEXT_POPUP3:
        Draw_Popup(p);
        break;
    case GFX_TILE_PART: case GFX_TILE_PART_ALT: case GFX_TILE_PART2:
        Draw_TilePart(p);
        break;
    case GFX_SPARK9_BURST:
        Draw_Spark9(p);
        break;
    case GFX_SHARD:
        Draw_Shard(p);
        break;
    case GFX_MOVE_HINT:
        Draw_MoveHint(p);
        break;
    case GFX_BDP_WHIRL:
        Draw_Whirl(p);
        break;
    default:
        break;                              // 1, 4, 53 and unused numbers draw nothing
    }
}

} // namespace

void Gfx_Draw(Gfx_Obj* fx)
{
    // An effect still waiting skips its whole rule, so its fade, frames and lifetime do not start
    // until the delay is over.
    if (!fx || fx->delay_start > 0) return;
    // After a door click, effects marked for removal and not tied to a piece fade by 5 per second
    // on top of their own rule, which still does the freeing.
    if (Fx_DoorClicked() > 0 && !fx->Mother_pc && fx->Remove_when_scroll > 0)
        fx->alpha -= 5 * Frame_dt_s;
    FxPen p{fx, fx->xr, fx->yr, Frame_dt_s, Frame_ms};
    if (Game_Mode == GAME_MODE_INGAME && fx->Shift_X_with_Scroll + fx->Shift_Y_with_Scroll != 0) {
        // Moves the draw point by the scrolling done since creation. Only px and py change; rules
        // that read x, y, xr or yr directly do not see it.
        p.px = fx->xr - (float)Fx_ScrollX() + (float)fx->Shift_X_with_Scroll;
        p.py = fx->yr - (float)Fx_ScrollY() + (float)fx->Shift_Y_with_Scroll;
    }
    // A custom draw function replaces the rule entirely. It receives only the effect, so scroll,
    // fade and freeing are its own business, and the state reset below is not reached.
    if (fx->draw_fn) {
        fx->draw_fn(fx);
        return;
    }
    Draw_Rule(p);
    // Rules leave their own scale, rotation, colour and blend mode behind, so the state is reset
    // for whatever is drawn next. fx may already be freed at this point.
    Fx_ResetDrawState();
}
