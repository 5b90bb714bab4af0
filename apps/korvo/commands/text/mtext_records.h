// The parameter record of a multi-line text, sent whole as the payload of
// dialog 160's decide event, so its layout is the event format. The text
// itself travels apart, through the hand-over file (mtext_handover.h).
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// The sizes are paper millimetres as the user sees them; a command divides
// them by the x scale of the coordinate group the text goes into.
struct B_MTEXT {
    // The group of the text being changed; 0 for a new one.
    int32_t group;
    double height;
    double width;
    double spacing;
    double angle;    // degrees
    int32_t colour;  // 0x00BBGGRR
    char font[256];  // zero-ended
};
#pragma pack(pop)

static_assert(sizeof(B_MTEXT) == 296, "B_MTEXT is 296 bytes");
static_assert(offsetof(B_MTEXT, height) == 4 && offsetof(B_MTEXT, width) == 12, "B_MTEXT's sizes");
static_assert(offsetof(B_MTEXT, spacing) == 20 && offsetof(B_MTEXT, angle) == 28, "B_MTEXT's spacing and angle");
static_assert(offsetof(B_MTEXT, colour) == 36 && offsetof(B_MTEXT, font) == 40, "B_MTEXT's colour and font");
