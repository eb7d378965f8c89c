// tests/scenes/hog_object.h — one scene object made in code, as a script would give it, in the next
// slot of the scene table: for tests that step an object's own handlers without reading a script.
#pragma once

#include "scenes/hog.h"

// An enabled, untinted object of id at (x, y) (also its home), scale 1, alpha 1, upscaling 3,
// a 40 x 20 picture without image, no random spread of its durations.
inline HOGObj* Hog_TestObject(int id, float x = 400, float y = 300)
{
    HOGObj* o = new HOGObj;
    delete HOG_Pool[HOG_Pool_Count];
    HOG_Pool[HOG_Pool_Count] = o;
    o->idx = HOG_Pool_Count++;
    o->id = id;
    o->x = x;
    o->y = y;
    o->x_orig = (int)x;
    o->y_orig = (int)y;
    o->scale = o->scale_orig = o->scale2 = 1;
    o->alpha = o->alpha_orig = 1;
    o->r = o->g = o->b = 255;
    o->states = HOG_ST_ENABLED;
    o->upscaling = 3;
    o->img_dx = 40;
    o->img_dy = 20;
    o->random_speed = 0;
    return o;
}
