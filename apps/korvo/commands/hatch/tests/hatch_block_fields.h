// The pattern block's fields copied out of the packed record, for the
// tests' comparisons (a packed field must not be bound by reference).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "hatch/hatch_records.h"

struct HatchFields {
    int32_t kind, size_mode, count, style;
    double len1, len2, len3, len4, angle1, angle2;
    std::string name;
};

inline HatchFields U(const B_HATCH& b) {
    B_HATCH c;
    std::memcpy(&c, &b, sizeof c);
    c.name[sizeof c.name - 1] = '\0';
    return HatchFields{c.kind, c.size_mode, c.count, c.style, c.len1, c.len2, c.len3, c.len4, c.angle1, c.angle2,
                       std::string(c.name)};
}

struct LineSetFields {
    float pitch, angle;
    int32_t colour;
    int lkind, lwidth;
};

struct FourLineFields {
    int32_t kind, size_mode;
    int n_set;
    LineSetFields sets[4];
};

inline FourLineFields U4(const B_HATCH& b) {
    const B_HATCH_4LINE four = AsFourLine(b);
    FourLineFields f{four.kind, four.size_mode, four.n_set, {}};
    for (int k = 0; k < 4; ++k) {
        LINE_SET s;
        std::memcpy(&s, &four.sets[k], sizeof s);
        f.sets[k] = LineSetFields{s.pitch, s.angle, s.colour, s.lkind, s.lwidth};
    }
    return f;
}
