// The geometric tolerance frame: the symbol cell with one of the fourteen
// characteristics, the tolerance value's cell and, with a datum, the
// datum's cell, about the left end of the frame's centre line. The record
// is laid out as B_TOLERANCE.
#pragma once

#include <cstddef>
#include <string>

#include "machine/part_figures.h"

#pragma pack(push, 1)
struct B_TOLERANCE {
    char kind[204];     // the characteristic's name, zero-ended
    double size;        // the character size h
    char unused1[72];   // kept in the preset with the size
    char font[100];     // the font's name, zero-ended
    char value[100];    // the tolerance value, zero-ended, not empty
    char datum[100];    // the datum, zero-ended; empty: no datum cell
    char unused2[300];  // kept in the preset with the texts
};
#pragma pack(pop)
static_assert(sizeof(B_TOLERANCE) == 884, "B_TOLERANCE is 884 bytes");
static_assert(offsetof(B_TOLERANCE, size) == 204 && offsetof(B_TOLERANCE, font) == 284 &&
                  offsetof(B_TOLERANCE, value) == 384 && offsetof(B_TOLERANCE, datum) == 484,
              "B_TOLERANCE field offsets");

namespace tolerance_figures {

constexpr int kKinds = 14;
extern const char* const kKindNames[kKinds];
std::string StemOf(const char* name);

B_TOLERANCE FromPart(const B_PART& record);
B_PART ToPart(const B_TOLERANCE& record);

// The Shift-JIS characters of `text`: a lead byte with its trail byte
// counts one.
int Characters(const char* text);

// The frame of `record` into `out`, its texts with font index `font`.
// False for a characteristic not known, a size not above 0, an empty
// tolerance value, or a text that does not end inside its field.
bool Build(const B_PART& record, int16_t font, part_figures::Figures* out);

}  // namespace tolerance_figures
