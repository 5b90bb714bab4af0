// What the two files of civil tables share: the steps by which a table
// names a row that differs from its layer code's usual one, and part 2's
// half of the key table, which sxf_civil_tables.cpp joins behind part 1's.
#pragma once

#include <cstddef>

#include "shared/sxf_pen_tables.h"

namespace sxf::civil {

constexpr int32_t kOrange = 0x0080FF, kBrown = 0x4080C0;

template <size_t N>
constexpr int Rows(const PenRow (&)[N]) {
    return static_cast<int>(N);
}

constexpr PenRow Named(PenRow row, const char* description) {
    row.description = description;
    return row;
}
constexpr PenRow Named(PenRow row, const char* description, int32_t colour) {
    row.description = description;
    row.colour = colour;
    return row;
}
constexpr PenRow Coloured(PenRow row, int32_t colour) {
    row.colour = colour;
    return row;
}
constexpr PenRow Drawn(PenRow row, uint8_t line_kind) {
    row.line_kind = line_kind;
    return row;
}

// Part 2's tables in the tree's order.
const CivilTable* Part2Tables(int* count);

}  // namespace sxf::civil
