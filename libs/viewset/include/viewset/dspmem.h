// The capacity file "DATA\dspmem.dat" of the display list.
//
// Eight little-endian int32 values with no header, in the order of the
// Options sheet's memory page: points, lines, circles, ellipses, splines,
// texts, polygons, bitmaps. This is not the order of the display list's
// regions, where splines come last. Each value is a record count, a positive
// multiple of 100 (the display list pages whole windows of 100 records).
#pragma once

#include <cstdint>

namespace dspmem {

constexpr int kValues = 8;
constexpr int kFileBytes = kValues * 4;

// Capacities used when the file is missing or unusable, in file order.
constexpr int32_t kDefaults[kValues] = {10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000};

// The region of kind k (in the display list's kind order) takes file value
// kFileValueOfKind[k].
constexpr int kFileValueOfKind[kValues] = {0, 1, 2, 3, 5, 6, 7, 4};

// A page number must fit the 16-bit page cursor and a window number the
// 16-bit window cursor, so a capacity is a multiple of 100 up to this bound.
constexpr int32_t kWindowRecords = 100;
constexpr int32_t kMaxCapacity = 32767 * kWindowRecords;

constexpr bool IsValidCapacity(int32_t value) {
    return value > 0 && value % kWindowRecords == 0 && value <= kMaxCapacity;
}

}  // namespace dspmem
