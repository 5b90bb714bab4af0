// The parameter records of the text commands, sent whole as the payload of
// their dialogs' decide events, so their layouts are the event format.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// A single-line text as its dialog sets it. The sizes are paper
// millimetres as the user sees them; a command divides them by the x scale
// of the coordinate group the text goes into.
struct B_WORD {
    uint8_t reserved0;
    // 1 when a text change applies to more than one text.
    uint8_t several;
    // What a change of texts applies: angle, size, decoration, text,
    // colour, font (1 = apply).
    uint8_t items[6];
    // As the flag byte of a text: 0x10 vertical writing; the low bits the
    // decoration, 0 none, 1 box, 2 circle, 4 underline.
    uint8_t flag;
    int16_t group;
    int16_t reserved11;
    double height;
    double width;
    double spacing;
    double angle;  // degrees
    int32_t colour;  // 0x00BBGGRR
    char font[256];  // zero-ended
    char text[401];  // CP932, zero-ended, at most 400 bytes
};
#pragma pack(pop)

static_assert(sizeof(B_WORD) == 706, "B_WORD is 706 bytes");
static_assert(offsetof(B_WORD, several) == 1 && offsetof(B_WORD, items) == 2, "B_WORD's change flags");
static_assert(offsetof(B_WORD, flag) == 8 && offsetof(B_WORD, group) == 9, "B_WORD's flag and group");
static_assert(offsetof(B_WORD, height) == 13 && offsetof(B_WORD, width) == 21, "B_WORD's sizes");
static_assert(offsetof(B_WORD, spacing) == 29 && offsetof(B_WORD, angle) == 37, "B_WORD's spacing and angle");
static_assert(offsetof(B_WORD, colour) == 45 && offsetof(B_WORD, font) == 49, "B_WORD's colour and font");
static_assert(offsetof(B_WORD, text) == 305, "B_WORD's text");

// The longest text a B_WORD holds, in bytes, its zero not counted.
constexpr size_t kWordTextBytes = sizeof(B_WORD::text) - 1;

// Bit 0x10 of a text's flag: written downwards.
constexpr uint8_t kWordVertical = 0x10;
