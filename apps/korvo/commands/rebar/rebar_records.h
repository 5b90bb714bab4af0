// The records the reinforcing-bar command and its dialogs hand each other:
// the bar parameters (the bar head's bytes 4-54), the joint parameters that
// share their room, and the decide of a bar dialog.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/civil.h"

#pragma pack(push, 1)
// The parameters of a bar as the dialogs fill them; they become bytes 4-54
// of each bar's head.
struct B_RCBONE {
    uint8_t layout;     // 0 in a frame, 1 by points, 2 sections on a line, 3 sections on an arc
    uint8_t show;       // low nibble: mesh; high nibble: the frame is shown
    uint8_t polyline;   // 1: one bar along a polyline
    uint8_t carried[12];
    int16_t group;
    int16_t layer;
    double angle;       // degrees in the dialog, radians after the decide
    double pitch;
    double radius;      // corner radius of a polyline bar
    double size;        // section size
};

// The joint parameters of dialog 367; the stretch and the part delete use
// the same room for what the hover found under the cursor.
struct B_RCBJOINT {
    uint8_t hit;        // as a hover's find: 0 none, 1 point, 2 line, 3 circle
    uint8_t kind;       // 0 lap, 1 mechanical (tension), 2 mechanical (compression), 3 gas pressure
    uint8_t series;     // 1: a series at the pitch
    int32_t bar;        // index in the bar list, -1 none
    int32_t item;
    int32_t index;      // of the point, line or circle in the item
    int16_t group;
    int16_t layer;
    double a;
    double b;
    double c;
    double pitch;
};

// What a bar dialog's OK sends: the parameters and both hooks.
struct B_RCBDECIDE {
    B_RCBONE bar;
    RCB_HOOK start;
    RCB_HOOK end;
};
#pragma pack(pop)

static_assert(sizeof(B_RCBONE) == 51, "B_RCBONE is 51 bytes");
static_assert(offsetof(B_RCBONE, group) == 15 && offsetof(B_RCBONE, layer) == 17 &&
                  offsetof(B_RCBONE, angle) == 19 && offsetof(B_RCBONE, pitch) == 27 &&
                  offsetof(B_RCBONE, radius) == 35 && offsetof(B_RCBONE, size) == 43,
              "B_RCBONE field offsets");
static_assert(offsetof(RCBONE_HEAD, layout) + sizeof(B_RCBONE) == offsetof(RCBONE_HEAD, frame_loops),
              "the bar parameters fill the bar head's bytes 4-54");
static_assert(sizeof(B_RCBJOINT) == 51, "B_RCBJOINT is 51 bytes");
static_assert(offsetof(B_RCBJOINT, bar) == 3 && offsetof(B_RCBJOINT, item) == 7 &&
                  offsetof(B_RCBJOINT, index) == 11 && offsetof(B_RCBJOINT, group) == 15 &&
                  offsetof(B_RCBJOINT, layer) == 17 && offsetof(B_RCBJOINT, a) == 19 &&
                  offsetof(B_RCBJOINT, pitch) == 43,
              "B_RCBJOINT field offsets");
static_assert(sizeof(B_RCBDECIDE) == 337 && offsetof(B_RCBDECIDE, start) == 51 &&
                  offsetof(B_RCBDECIDE, end) == 194,
              "B_RCBDECIDE is 337 bytes");
