// The pins and the surface finish symbols: each kind's figure with the
// values the drawings are checked with, the headed pin about the point
// where its head meets the shank, and the values refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "machine/finish_figures.h"
#include "machine/pin_figures.h"
#include "machine/tests/placed_part_fixture.h"

namespace pin_finish_figures_test {

namespace {

using part_figures::Figures;

// Calls the pin and finish symbol builders directly on records, with no window or command, and
// checks counts, extents and chosen coordinates of the figures they return. Built runs either
// builder into fresh figures and passes on its verdict, so the tests share no state. Pin supplies
// one set of values that every pin kind accepts, and the refusal test spoils one value of it at a
// time. The tolerance absorbs rounding in the coordinate arithmetic.
constexpr double kEps = 1e-9;

// L1, L2, L3, R, W1, W2, W3, W4, L4.
B_PART Pin(const char* kind) { return PartRecord(kind, {10, 5, 20, 1, 1, 8, 2, 6, 3, 0}); }

// The caller owns the figures and gets them even when the builder refuses, so the verdict must be
// asked for through ok wherever it matters. A null ok means the caller does not want it.
std::unique_ptr<Figures> Built(bool (*build)(const B_PART&, Figures*), const B_PART& r, bool* ok = nullptr) {
    auto out = std::make_unique<Figures>();
    const bool built = build(r, out.get());
    if (ok != nullptr) *ok = built;
    return out;
}

// Counts lines of width 1; circles are left out, so the thin column of the tables speaks of lines
// alone.
int Thin(const Figures& f) {
    int n = 0;
    for (int k = 0; k < f.line_count; ++k) n += f.lines[k].header.line_width == 1 ? 1 : 0;
    return n;
}

TEST(PinFigures, EachKindDrawsItsPin) {
    struct Case {
        const char* kind;
        int lines, circles, thin;
        double left, right;  // the pin's extent along x about its base point
    };
    const Case cases[] = {
        {"平行ピン割ピン止め", 10, 2, 0, 0, 50},
        {"頭付ピン割ピン止め", 13, 1, 0, -10, 28},
        {"Eリング止めピン", 28, 0, 12, 0, 50},
        {"Cリング止めピン", 28, 0, 12, 0, 50},
        {"Cリング止め軸", 34, 0, 12, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        bool ok = false;
        const auto f = Built(pin_figures::Build, Pin(c.kind), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(f->line_count, c.lines);
        EXPECT_EQ(f->circle_count, c.circles);
        EXPECT_EQ(Thin(*f), c.thin);
        // The bounds start far outside any expected extent, so a figure without lines fails both
        // checks. Circles do not widen the extent.
        double lo = 1e9, hi = -1e9;
        for (int k = 0; k < f->line_count; ++k) {
            lo = std::min({lo, +f->lines[k].x1, +f->lines[k].x2});
            hi = std::max({hi, +f->lines[k].x1, +f->lines[k].x2});
        }
        EXPECT_NEAR(lo, c.left, kEps);
        EXPECT_NEAR(hi, c.right, kEps);
        EXPECT_EQ(pin_figures::BlockName(Pin(c.kind)), c.kind);
    }
    const auto parallel = Built(pin_figures::Build, Pin("平行ピン割ピン止め"));
    EXPECT_NEAR(+parallel->lines[1].y1, 5, kEps) << "10 high at the body";
    EXPECT_NEAR(+parallel->lines[3].y1, 4, kEps) << "8 high at the end face";
    // With 10, 5 and 20 as the first three values, the centres at 15 and 35 lie 20 apart, each 15
    // from its end of the 50 long pin. The fixed indexes rely on the order in which the builder
    // adds its shapes.
    EXPECT_NEAR(+parallel->circles[0].x, 15, kEps);
    EXPECT_NEAR(+parallel->circles[1].x, 35, kEps);
    const auto e = Built(pin_figures::Build, Pin("Eリング止めピン"));
    const auto c = Built(pin_figures::Build, Pin("Cリング止めピン"));
    // Compared byte for byte, headers included, over the first figure's lines. The table above has
    // already required 28 lines of both kinds, so the count is not compared again.
    EXPECT_EQ(std::memcmp(e->lines, c->lines, sizeof(LINE) * e->line_count), 0);
}

// The index follows the order given above Pin, counted from 0: 3 is R, 6 is W3, 7 is W4 and 8 is
// L4. A value the kind does not use may be zero.
TEST(PinFigures, AValueTheKindUsesMustBeAboveZero) {
    struct Case {
        const char* what;
        const char* kind;
        int value;  // set to 0
        bool builds;
    };
    const Case cases[] = {
        {"parallel pin without holes", "平行ピン割ピン止め", 3, false},
        {"parallel pin ignores W3", "平行ピン割ピン止め", 6, true},
        {"ring pin ignores R", "Eリング止めピン", 3, true},
        {"ring pin without rings", "Cリング止めピン", 8, false},
        {"shaft without W4", "Cリング止め軸", 7, false},
        {"headed pin without a head", "頭付ピン割ピン止め", 7, false},
    };
    for (const Case& c : cases) {
        B_PART r = Pin(c.kind);
        r.value[c.value] = 0;
        // The verdict starts as the opposite of what is expected, so a row passes only if the
        // builder's answer really arrived.
        bool ok = !c.builds;
        Built(pin_figures::Build, r, &ok);
        EXPECT_EQ(ok, c.builds) << c.what;
    }
    B_PART r = Pin("Cリング止め軸");
    // NaN is false in every ordered comparison, so a check that merely refuses values at or below
    // zero would let it through.
    r.value[0] = std::numeric_limits<double>::quiet_NaN();
    bool ok = true;
    Built(pin_figures::Build, r, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(pin_figures::StemOf("Cリング止め軸"), "pin5");
    EXPECT_EQ(pin_figures::StemOf("ピン"), "") << "no preset for a kind not known";
}

TEST(FinishFigures, EachKindDrawsItsSymbol) {
    // Both tables are indexed by n - 1. Kinds 5 to 8 grow by one triangle each, 3, 6, 9 and 12
    // lines, and kind 4 consists of two arcs and no line.
    const int lines[12] = {2, 3, 2, 0, 3, 6, 9, 12, 2, 2, 4, 2};
    const int arcs[12] = {0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        bool ok = false;
        const auto f = Built(finish_figures::Build, PartRecord(finish_figures::KindName(n).c_str(), {10}), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(f->line_count, lines[n - 1]);
        EXPECT_EQ(f->circle_count, arcs[n - 1]);
        EXPECT_EQ(finish_figures::StemOf(finish_figures::KindName(n).c_str()), "siage" + std::to_string(n));
    }
    const auto eight = Built(finish_figures::Build, PartRecord("仕上げ_8", {10}));
    for (int t = 0; t < 4; ++t) {
        EXPECT_NEAR(+eight->lines[3 * t].x1, 10 * t, kEps);
        EXPECT_NEAR(+eight->lines[3 * t + 2].y1, 8.660254037844398, 1e-12);
    }
    const auto wave = Built(finish_figures::Build, PartRecord("仕上げ_4", {10}));
    EXPECT_NEAR(+wave->circles[0].x, 5, kEps);
    EXPECT_NEAR(+wave->circles[1].x, 15, kEps);
    // Compared exactly, so the builder must use pi rounded to these thirteen decimals; the full
    // double value would differ.
    EXPECT_EQ(+wave->circles[0].end, 3.1415926535898);
    EXPECT_EQ(+wave->circles[1].start, 3.1415926535898);
    const auto inscribed = Built(finish_figures::Build, PartRecord("仕上げ_3", {10}));
    // The triangle is 8.66 high. The centre lies at two thirds of that and the radius is one
    // third, so the circle touches the top side: 5.77 + 2.89 = 8.66.
    EXPECT_NEAR(+inscribed->circles[0].y, 5.773502691896273, 1e-9);
    EXPECT_NEAR(+inscribed->circles[0].radius, 2.8867513459481247, 1e-9);
    EXPECT_EQ(+inscribed->circles[0].start, +inscribed->circles[0].end) << "a whole circle";
}

TEST(FinishFigures, SizesThatMakeNoSymbolAreRefused) {
    // Infinity is above zero, so a sign check alone would not refuse it.
    for (double size : {0.0, -10.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        bool ok = true;
        Built(finish_figures::Build, PartRecord("仕上げ_3", {size}), &ok);
        EXPECT_FALSE(ok) << size;
    }
    bool ok = true;
    // 13 is the first number past the last symbol.
    Built(finish_figures::Build, PartRecord("仕上げ_13", {10}), &ok);
    EXPECT_FALSE(ok);
}

}  // namespace

}  // namespace pin_finish_figures_test
