// Records whose every byte differs from record to record, for the tests of
// the stores that move records whole (pages, spill files, indexed access):
// a record that arrives shifted, cut or from the wrong slot shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

// A record whose bytes, the trailing fields and the text included, follow
// from `seed` alone; its id (the first four bytes) is the seed.
template <typename R>
R PatternRecord(int32_t seed) {
    R record;
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    uint32_t x = static_cast<uint32_t>(seed) * 2654435761u + 0x9E3779B9u;
    for (size_t i = 0; i < sizeof record; ++i) {
        x = x * 1664525u + 1013904223u;
        bytes[i] = static_cast<unsigned char>(x >> 24);
    }
    std::memcpy(bytes, &seed, sizeof seed);
    return record;
}

template <typename R>
std::vector<R> PatternRecords(int32_t first_seed, int32_t n) {
    std::vector<R> records;
    for (int32_t k = 0; k < n; ++k) records.push_back(PatternRecord<R>(first_seed + k));
    return records;
}

template <typename R>
bool SameBytes(const R& a, const R& b) {
    return std::memcmp(&a, &b, sizeof(R)) == 0;
}

template <typename R>
::testing::AssertionResult SameRecords(const std::vector<R>& expected, const std::vector<R>& got) {
    if (expected.size() != got.size()) {
        return ::testing::AssertionFailure()
               << "expected " << expected.size() << " records, got " << got.size();
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!SameBytes(expected[i], got[i])) {
            return ::testing::AssertionFailure() << "record " << i << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}
