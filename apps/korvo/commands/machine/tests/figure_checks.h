// Checks of a builder's figures against the lines and arcs a part's
// drawing gives, record by record.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "machine/part_figures.h"

namespace figure_checks {

// Compares built figures with expected tables, one record after another in drawing order. Built
// runs a builder on a record and hands back its figures, which the Expect functions then check for
// geometry or for line width and kind. Seg and Arc hold only the geometry, so widths need their
// own check.
struct Seg {
    double x1, y1, x2, y2;
};
struct Arc {
    double x, y, r, start, end;
};

// The count is checked first and ends the function when it differs, so the loop can't read past
// the expected table. End points are compared in order: the same line drawn from its other end
// fails.
inline void ExpectLines(const part_figures::Figures& f, const std::vector<Seg>& expected, double eps = 1e-9) {
    ASSERT_EQ(f.line_count, static_cast<int>(expected.size()));
    for (int k = 0; k < f.line_count; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_NEAR(+f.lines[k].x1, expected[k].x1, eps);
        EXPECT_NEAR(+f.lines[k].y1, expected[k].y1, eps);
        EXPECT_NEAR(+f.lines[k].x2, expected[k].x2, eps);
        EXPECT_NEAR(+f.lines[k].y2, expected[k].y2, eps);
    }
}

inline void ExpectArcs(const part_figures::Figures& f, const std::vector<Arc>& expected, double eps = 1e-9) {
    ASSERT_EQ(f.circle_count, static_cast<int>(expected.size()));
    for (int k = 0; k < f.circle_count; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_NEAR(+f.circles[k].x, expected[k].x, eps);
        EXPECT_NEAR(+f.circles[k].y, expected[k].y, eps);
        EXPECT_NEAR(+f.circles[k].radius, expected[k].r, eps);
        EXPECT_NEAR(+f.circles[k].start, expected[k].start, eps);
        EXPECT_NEAR(+f.circles[k].end, expected[k].end, eps);
    }
}

// Every record drawn with line width `width` and line kind 0.
inline void ExpectAllOfWidth(const part_figures::Figures& f, int width) {
    for (int k = 0; k < f.line_count; ++k) {
        // The unary plus gives the macro a copy of the value, not a reference to the record's
        // field.
        EXPECT_EQ(+f.lines[k].header.line_width, width) << "line " << k + 1;
        EXPECT_EQ(+f.lines[k].header.line_kind, 0) << "line " << k + 1;
    }
    for (int k = 0; k < f.circle_count; ++k) {
        EXPECT_EQ(+f.circles[k].header.line_width, width) << "arc " << k + 1;
        EXPECT_EQ(+f.circles[k].header.line_kind, 0) << "arc " << k + 1;
    }
}

// The figures of `build` for `record`, and whether it built.
template <typename Build>
std::unique_ptr<part_figures::Figures> Built(Build build, const B_PART& record, bool* ok = nullptr) {
    auto out = std::make_unique<part_figures::Figures>();
    const bool built = build(record, out.get());
    // The figures are returned even when the builder refuses, so a caller that passes no flag does
    // not learn of the refusal.
    if (ok != nullptr) *ok = built;
    return out;
}

}  // namespace figure_checks
