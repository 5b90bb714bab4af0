// The 140-byte text item that grids, signs, dimensions, bar dimensions, bar
// marks and road stations embed in place of a full text figure.
//
// Its first 120 bytes are those of an S_WORD, so the text conversions, turns,
// scalings and tests that take an S_WORD serve it too: they read the text
// only up to its zero and write nothing from byte 120 on. Copying an item
// into the first 140 bytes of a zeroed S_WORD makes it a text figure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/figures.h"

#pragma pack(push, 1)

constexpr int kTextItemBytes = 20;  // at most 19 bytes of text and its zero byte

struct TEXT {
    H_WRD header;  // the kind byte carries the owning element's kind code
    DPT c1;        // upper left as the text reads; c1 to c2 is the reading direction
    DPT c2;
    DPT c3;
    DPT c4;        // lower left
    double height;
    double width;
    double spacing;
    double angle;  // radians
    double slant;  // the S_WORD slant; carried unchanged
    char text[kTextItemBytes];  // Shift-JIS, zero-ended
};
static_assert(sizeof(TEXT) == 140, "TEXT is 140 bytes");
static_assert(offsetof(TEXT, c1) == 16 && offsetof(TEXT, c3) == 48 &&
                  offsetof(TEXT, height) == 80 && offsetof(TEXT, spacing) == 96 &&
                  offsetof(TEXT, angle) == 104 && offsetof(TEXT, text) == 120,
              "TEXT field offsets");
static_assert(offsetof(TEXT, c1) == offsetof(S_WORD, c1) &&
                  offsetof(TEXT, height) == offsetof(S_WORD, height) &&
                  offsetof(TEXT, angle) == offsetof(S_WORD, angle) &&
                  offsetof(TEXT, slant) == offsetof(S_WORD, slant) &&
                  offsetof(TEXT, text) == offsetof(S_WORD, text),
              "TEXT shares the head of S_WORD");

#pragma pack(pop)
