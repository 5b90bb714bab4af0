// The plan views of the bolt and screw heads and the nut: each kind's
// lines and circles at the sizes the drawings are checked with, the slot
// and inner circle of heads too small for them, and the sizes refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "machine/bolt_plan_figures.h"
#include "machine/tests/placed_part_fixture.h"

namespace {

using part_figures::Figures;

constexpr double kEps = 1e-9;

// The figures come back even when the build refuses, so a test that needs the verdict has to pass
// ok.
std::unique_ptr<Figures> Built(const B_PART& record, bool* ok = nullptr) {
    auto out = std::make_unique<Figures>();
    const bool built = bolt_plan_figures::Build(record, out.get());
    if (ok != nullptr) *ok = built;
    return out;
}

// The ends count in order: a line drawn from (x2, y2) to (x1, y1) is not found.
bool HasLine(const Figures& f, double x1, double y1, double x2, double y2) {
    for (int k = 0; k < f.line_count; ++k) {
        const LINE& l = f.lines[k];
        if (std::fabs(l.x1 - x1) < kEps && std::fabs(l.y1 - y1) < kEps && std::fabs(l.x2 - x2) < kEps &&
            std::fabs(l.y2 - y2) < kEps) {
            return true;
        }
    }
    return false;
}

TEST(BoltPlanFigures, EachKindDrawsItsHead) {
    struct Case {
        const char* kind;
        double size, screw;
        int lines;
        std::vector<double> radii;  // the circles in order
        std::vector<int> widths;    // their line widths
    };
    // The circle touching the sides of a hexagon whose corners lie 4 from its centre: 4 * cos 30°.
    const double touching = 3.4641016151377664;
    // For the nut the screw diameter 3 gives a thin circle of radius 1.5 and a thick one 0.3
    // smaller; the other kinds are given 0.
    const Case cases[] = {
        {"六角ボルト", 8, 0, 6, {touching}, {2}},
        {"六角穴付きボルト", 8, 0, 6, {4, 3.6}, {2, 2}},
        {"さらボルト", 8, 0, 2, {4}, {2}},
        {"+ネジ", 8, 0, 12, {4}, {2}},
        {"-ネジ", 8, 0, 2, {4}, {2}},
        {"ナット", 8, 3, 6, {touching, 1.5, 1.2}, {2, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        bool ok = false;
        const auto f = Built(PartRecord(c.kind, {c.size, c.screw}), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(f->line_count, c.lines);
        // Stops the test on a wrong count, as the loop below indexes radii and widths by the
        // circles.
        ASSERT_EQ(f->circle_count, static_cast<int>(c.radii.size()));
        for (int k = 0; k < f->circle_count; ++k) {
            EXPECT_NEAR(+f->circles[k].radius, c.radii[k], kEps);
            EXPECT_EQ(+f->circles[k].header.line_width, c.widths[k]);
            EXPECT_EQ(+f->circles[k].start, +f->circles[k].end) << "a whole circle";
        }
        for (int k = 0; k < f->line_count; ++k) {
            EXPECT_EQ(+f->lines[k].header.line_width, 2);
            EXPECT_EQ(+f->lines[k].header.line_kind, 0);
        }
    }
}

TEST(BoltPlanFigures, TheHexagonsStandOnTheirCorners) {
    // Size 8 is measured across the corners, so one corner stands at (0, 4) and the next at (4 *
    // cos 30°, 4 * sin 30°).
    const double x = 3.4641016151377664, y = 2.000000000000004;
    const auto bolt = Built(PartRecord("六角ボルト", {8}));
    EXPECT_TRUE(HasLine(*bolt, 0, 4, x, y));
    EXPECT_TRUE(HasLine(*bolt, x, y, x, -y));
    EXPECT_TRUE(HasLine(*bolt, 0, -4, -x, -y));
    const auto socket = Built(PartRecord("六角穴付きボルト", {8}));
    // The socket's corners lie at half the head's radius: 2 on the axis and (2 * cos 30°, 2 * sin
    // 30°) beside it.
    EXPECT_TRUE(HasLine(*socket, 0, 2, 1.7320508075688832, 1.000000000000002));
    EXPECT_TRUE(HasLine(*socket, 0, -2, -1.7320508075688832, -1.000000000000002));
    const auto nut = Built(PartRecord("ナット", {8, 3}));
    // Compares whole records, header included, so the nut's hexagon must match the bolt's bit for
    // bit and not just within kEps.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(std::memcmp(&nut->lines[k], &bolt->lines[k], sizeof(LINE)), 0) << k;
}

TEST(BoltPlanFigures, TheCrossRecessKeepsItsArmWidthAtEverySize) {
    for (double size : {8.0, 80.0}) {
        SCOPED_TRACE(size);
        const auto f = Built(PartRecord("+ネジ", {size}));
        // The arms reach size / 4 from the centre, 2 or 20, while their edges stay at ±0.25; a
        // recess scaled with the head would miss these lines at size 80.
        const double q = size / 4;
        EXPECT_TRUE(HasLine(*f, -0.25, -q, -0.25, -0.25));
        EXPECT_TRUE(HasLine(*f, -q, 0.25, -q, -0.25));
        EXPECT_TRUE(HasLine(*f, q, 0.25, q, -0.25));
        EXPECT_TRUE(HasLine(*f, -0.25, q, 0.25, q));
    }
}

TEST(BoltPlanFigures, SlotsAreChordsOfTheHeadAndTheFlatHeadsTurnedBy45Degrees) {
    // Half the chord at y 0.25 in a head of radius 4: sqrt(16 - 0.0625).
    const double x = 3.992179855667828;
    const auto slot = Built(PartRecord("-ネジ", {8}));
    ASSERT_EQ(slot->line_count, 2);
    EXPECT_TRUE(HasLine(*slot, -x, 0.25, x, 0.25));
    EXPECT_TRUE(HasLine(*slot, -x, -0.25, x, -0.25));
    const auto flat = Built(PartRecord("さらボルト", {8}));
    ASSERT_EQ(flat->line_count, 2);
    for (int k = 0; k < 2; ++k) {
        const LINE& turned = flat->lines[k];
        LINE back = turned;
        // Turns a copy back in place, so the slotted head's lines serve as the expected values and
        // the original keeps its angle for the check below.
        part_figures::Turn(-0.78539816339745, 0, 0, &back);
        EXPECT_NEAR(+back.x1, slot->lines[k].x1, kEps);
        EXPECT_NEAR(+back.y1, slot->lines[k].y1, kEps);
        EXPECT_NEAR(+back.x2, slot->lines[k].x2, kEps);
        EXPECT_NEAR(+back.y2, slot->lines[k].y2, kEps);
        EXPECT_NEAR(+turned.angle, 0.78539816339745, kEps) << "the turn is kept in the line";
        EXPECT_NEAR(std::hypot(turned.x1, turned.y1), 4, kEps) << "the ends stay on the head";
    }
}

TEST(BoltPlanFigures, HeadsTooSmallForTheirSlotOrThreadGoWithoutThem) {
    for (const char* kind : {"-ネジ", "さらボルト"}) {
        bool ok = false;
        // A head of radius 0.25 only touches the slot edges at y ±0.25, so the chord is
        // sqrt(0.0625 - 0.0625) = 0 and just the head's circle remains.
        const auto f = Built(PartRecord(kind, {0.5}), &ok);
        EXPECT_TRUE(ok) << kind;
        EXPECT_EQ(f->line_count, 0) << kind;
        EXPECT_EQ(f->circle_count, 1) << kind;
    }
    bool ok = false;
    // Thread radius 0.3 less 0.3 leaves 0 for the inner circle; the hexagon's circle and the
    // thread's remain.
    const auto nut = Built(PartRecord("ナット", {8, 0.6}), &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(nut->circle_count, 2) << "no inner circle of radius 0";
    EXPECT_NEAR(+nut->circles[1].radius, 0.3, kEps);
}

TEST(BoltPlanFigures, SizesThatMakeNoHeadAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        B_PART record;
        bool builds;
    };
    const Case cases[] = {
        {"size 0", PartRecord("六角ボルト", {0, 3}), false},
        {"negative size", PartRecord("+ネジ", {-8, 3}), false},
        {"size nan", PartRecord("六角ボルト", {nan, 3}), false},
        {"size inf", PartRecord("-ネジ", {inf, 3}), false},
        {"nut without screw diameter", PartRecord("ナット", {8, 0}), false},
        {"nut with screw diameter nan", PartRecord("ナット", {8, nan}), false},
        {"bolt ignores the screw diameter", PartRecord("六角ボルト", {8, 0}), true},
        {"unknown kind", PartRecord("ボルト", {8, 3}), false},
    };
    for (const Case& c : cases) {
        bool ok = false;
        Built(c.record, &ok);
        EXPECT_EQ(ok, c.builds) << c.what;
    }
    B_PART unended = PartRecord("六角ボルト", {8});
    // Overwrites the whole field with its terminator, so the kind must be read within the field's
    // length and not as an endless string.
    std::memset(unended.kind, 'A', sizeof unended.kind);
    bool ok = true;
    Built(unended, &ok);
    EXPECT_FALSE(ok) << "a kind name without its end";
}

TEST(BoltPlanFigures, StemsFollowTheKinds) {
    EXPECT_EQ(bolt_plan_figures::StemOf("六角ボルト"), "bolt2_1");
    EXPECT_EQ(bolt_plan_figures::StemOf("-ネジ"), "nezi2_1");
    EXPECT_EQ(bolt_plan_figures::StemOf("+ネジ"), "nezi2_2");
    EXPECT_EQ(bolt_plan_figures::StemOf("ナット"), "nato2_1");
    // The trailing space shows that a name has to match in full; an unknown one gives an empty
    // stem.
    EXPECT_EQ(bolt_plan_figures::StemOf("ナット "), "");
}

}  // namespace
