// The capacity file "DATA\sngmem.dat" of the single-figure store.
//
// Six little-endian int32 values with no header, in the order of the
// Options sheet's memory page: points, lines, circles, ellipses, curves and
// texts. The store takes the first four and the sixth; the curve value is
// the page's own and the store skips it. Each value is a record count, a
// positive multiple of 100 (the store pages whole pages of 100 records).
#pragma once

#include <cstdint>

namespace sngmem {

constexpr int kValues = 6;
constexpr int kFileBytes = kValues * 4;
constexpr int kCurveValue = 4;  // position of the value the store skips

// Capacities used when the file is missing or unusable, in file order.
constexpr int32_t kDefaults[kValues] = {10000, 30000, 30000, 10000, 10000, 10000};

// Records move in pages of 100, and a page number must fit the 16-bit page
// cursor, so a capacity is a multiple of 100 from 100 to this bound.
constexpr int32_t kPageRecords = 100;
constexpr int32_t kMaxCapacity = 32767 * kPageRecords;

constexpr bool IsValidCapacity(int32_t value) {
    return value > 0 && value % kPageRecords == 0 && value <= kMaxCapacity;
}

}  // namespace sngmem
