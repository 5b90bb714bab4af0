// Tables of rectangles put to a list's rectangle test. Link
// `listcommon_testsupport` to use it.
#pragma once

#include <cstddef>

#include <gtest/gtest.h>

#include "records/figures.h"

namespace listcommon::testing {

// A rectangle of two corners (in any order) put to record `index`, and
// whether the record lies across it.
struct RectCase {
    const char* name;
    long index;
    DPT c1, c2;
    int expected;
};

// Puts every case to `list.IsRectData` and then to `alsoCheck(case)`, for
// the tests that ask the same of the record itself.
template <typename List, size_t N, typename AlsoCheck>
void ExpectRectCases(List& list, const RectCase (&cases)[N], AlsoCheck alsoCheck) {
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.IsRectData(c.index, &c.c1, &c.c2), c.expected);
        alsoCheck(c);
    }
}

template <typename List, size_t N>
void ExpectRectCases(List& list, const RectCase (&cases)[N]) {
    ExpectRectCases(list, cases, [](const RectCase&) {});
}

}  // namespace listcommon::testing
