// The hatching commands' pattern block: what the pattern chooser sends, what
// the hatching command keeps while it runs, and the first 114 bytes of every
// stored hatching (HATCH_HEAD names the same bytes for the element lists).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "records/annotation.h"

#pragma pack(push, 1)

// One line set of the four-line pattern (271). base_x and base_y are written
// by the generator: the start point its sweep used.
struct LINE_SET {
    float pitch;
    float angle;  // degrees from the dialog, radians once the command took it
    float base_x;
    float base_y;
    int32_t colour;
    uint8_t lkind;
    uint8_t lwidth;
};
static_assert(sizeof(LINE_SET) == 22, "LINE_SET is 22 bytes");

// The pattern parameter block.
struct B_HATCH {
    int32_t kind;       // pattern kind 100..289
    int32_t size_mode;  // kinds but 271: 1 lengths as they are, 0 paper millimetres; 271 reversed
    char name[50];      // kind-specific text, zero-ended
    int32_t count;
    int32_t style;      // the generators use the low byte
    double len1;
    double len2;
    double len3;
    double len4;
    double angle1;  // degrees in the chooser's message, radians in the command and in a hatching
    double angle2;
};
static_assert(sizeof(B_HATCH) == 114, "B_HATCH is 114 bytes");
static_assert(offsetof(B_HATCH, count) == 58 && offsetof(B_HATCH, len1) == 66 &&
                  offsetof(B_HATCH, angle1) == 98 && offsetof(B_HATCH, angle2) == 106,
              "B_HATCH field offsets");

// The four-line pattern's view of the same 114 bytes: from byte 25 on it
// holds the number of sets and four line sets.
struct B_HATCH_4LINE {
    int32_t kind;
    int32_t size_mode;
    char name[17];
    uint8_t n_set;
    LINE_SET sets[4];
};
static_assert(sizeof(B_HATCH_4LINE) == 114, "B_HATCH_4LINE is 114 bytes");
static_assert(offsetof(B_HATCH_4LINE, n_set) == 25 && offsetof(B_HATCH_4LINE, sets) == 26,
              "B_HATCH_4LINE field offsets");

#pragma pack(pop)

static_assert(sizeof(HATCH_HEAD) == sizeof(B_HATCH), "a hatching's head is its pattern block");

// One record's bytes read as another record of the same size.
template <typename To, typename From>
To SameBytesAs(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "only records of one size share their bytes");
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// The block viewed as the four-line pattern's sets, and back: the bytes are
// the same, only their reading differs.
inline B_HATCH_4LINE AsFourLine(const B_HATCH& block) { return SameBytesAs<B_HATCH_4LINE>(block); }
inline B_HATCH FromFourLine(const B_HATCH_4LINE& four) { return SameBytesAs<B_HATCH>(four); }

// A stored hatching's head as a pattern block, and back.
inline B_HATCH BlockOfHead(const HATCH_HEAD& head) { return SameBytesAs<B_HATCH>(head); }
inline HATCH_HEAD HeadOfBlock(const B_HATCH& block) { return SameBytesAs<HATCH_HEAD>(block); }
