// The dimension change's rebuilds and placements on one small record of
// each kind: the value each kind writes, where the arrowheads and the
// kind's own figures go, the text box that keeps its base line, the linear
// dimension's line at its fixed distance on its own side, the dragged
// lines and the sliding text, and the refusals that leave a record as it
// was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "dimension/dim_change_build.h"
#include "dimension/tests/dim_change_fixture.h"

namespace dim_change_build_test {

namespace {

using dim_change_build::DivideLengths;
using dim_change_build::DragLinearLines;
using dim_change_build::FixLinearLines;
using dim_change_build::LeaderText;
using dim_change_build::LinearLines;
using dim_change_build::MultiplyLengths;
using dim_change_build::PlacedText;
using dim_change_build::Rebuild;
using dim_change_build::RebuildAngle;
using dim_change_build::RebuildLinear;
using dim_change_build::ResizeBox;
using dim_change_build::SlideText;
using dim_change_fixture::kPi;

// The midpoint of two opposite corners is the centre at whatever angle the box is turned.
DPT Centre(const TEXT& t) { return DPT{(t.c1.x + t.c3.x) / 2, (t.c1.y + t.c3.y) / 2}; }

// A comparison of bytes covers the whole record, unused slots included, so a refusal that touched
// even a figure beyond the counts would show.
bool Same(const MEASURE& a, const MEASURE& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct KindCase {
    int kind;
    const char* value;
};

TEST(DimChangeBuild, EachKindIsRebuiltWithItsValueAndNewBoxInItsOwnLayout) {
    const KindCase cases[] = {
        {500, "100"}, {501, "100"}, {502, "100"}, {503, "R10"}, {504, "50"}, {506, "φ20"}, {505, "30°"},
        {507, "23.6"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // The untouched copy is the reference for whatever a rebuild has to keep: the old text
        // box, the leader or side lines, and the angle's arc.
        const MEASURE before = dim_change_fixture::OfKind(c.kind);
        MEASURE m = before;
        m.text_height = 4;
        m.text_width = 3;
        m.ext_len_flag = 1;
        ASSERT_TRUE(Rebuild(&m, 1));
        const TEXT& t = m.texts[0];
        EXPECT_STREQ(t.text, c.value);
        EXPECT_DOUBLE_EQ(+t.height, 4);
        // The unary plus passes a copy of the field. The macros bind their arguments by const
        // reference, which a member of a packed struct would not allow.
        EXPECT_DOUBLE_EQ(+t.width, 3);
        EXPECT_EQ(+m.kind, +c.kind);
        // An arrow (kind 1) head is three lines, no points.
        EXPECT_EQ(+m.point_count, 0);
        const TEXT& old_text = before.texts[0];
        // These two kinds have the spacing and slant of their text cleared by the rebuild; nothing
        // is asserted about them for the others.
        if (c.kind == 505 || c.kind == 507) {
            EXPECT_EQ(+t.spacing, 0);
            EXPECT_EQ(+t.slant, 0);
        }
        // Kinds 500 to 502 are left out because their box travels with the dimension line about
        // its centre, which the test of the fixed linear line checks.
        if (c.kind >= 503) {
            // The box keeps its base line: its centre moves by half the
            // growth of its height, away from the base.
            const double a = old_text.angle;
            // The height grows by 1 to reach 4, so the centre moves 0.5 along the normal of the
            // text's direction, angle + 90°.
            const DPT was = Centre(old_text), now = Centre(t);
            EXPECT_NEAR(+now.x, +was.x + 0.5 * std::cos(a + kPi / 2), 1e-9);
            EXPECT_NEAR(+now.y, +was.y + 0.5 * std::sin(a + kPi / 2), 1e-9);
        }
        switch (c.kind) {
            case 503:
            case 504:
            case 506:
                EXPECT_EQ(std::memcmp(&m.lines[0], &before.lines[0], sizeof(LINE)), 0);
                // The kind's own two lines come first and stay in slots 0 and 1, with the heads
                // from slot 2 on. One head of three lines makes 5, two make 8. Definition point 4
                // follows the centre of the new box.
                EXPECT_EQ(+m.line_count, +c.kind == 503 ? 5 : 8);  // 503: a head only at the circle
                EXPECT_NEAR(+m.lines[2].x1, +c.kind == 503 ? 10 : before.def_points[1].x, 1e-9);
                EXPECT_NEAR(+m.def_points[4].x, +Centre(t).x, 1e-9);
                break;
            case 505:
                // Two side lines and two heads of three lines make 8. Neither the arc nor the
                // first side line may change, since the angle is measured from the figures and not
                // from the text.
                EXPECT_EQ(+m.line_count, 8);
                EXPECT_EQ(+m.circle_count, 1);
                EXPECT_EQ(std::memcmp(&m.circles[0], &before.circles[0], sizeof(CIRL)), 0);
                EXPECT_EQ(std::memcmp(&m.lines[0], &before.lines[0], sizeof(LINE)), 0);
                EXPECT_NEAR(+m.lines[2].x1, 20, 1e-9);
                break;
            case 507: {
                // Heads, then its extension lines along the radii from
                // gap outside the base circle to overshoot past the arc;
                // its arc the last circle.
                EXPECT_EQ(+m.line_count, 8);
                EXPECT_EQ(+m.circle_count, 1);
                EXPECT_DOUBLE_EQ(+m.circles[0].radius, 15);
                // Two heads fill slots 0 to 5, so the extension lines are at 6 and 7. This kind
                // stores its own lines behind the heads, the reverse of the other kinds, and code
                // that looks them up by index depends on it.
                const LINE& ext1 = m.lines[6];
                const LINE& ext2 = m.lines[7];
                EXPECT_NEAR(+ext1.x1, 12, 1e-9);
                EXPECT_NEAR(+ext1.x2, 16, 1e-9);
                EXPECT_NEAR(+ext2.y1, 12, 1e-9);
                EXPECT_NEAR(+ext2.y2, 16, 1e-9);
                EXPECT_NEAR(+m.lines[0].x1, 15, 1e-9);
                break;
            }
            default:
                // Four lines of its own, then two heads of three lines: the dimension line in slot
                // 0, the extension lines in 1 and 2, and the line under the text in 3.
                EXPECT_EQ(+m.line_count, 10);
                break;
        }
    }
}

TEST(DimChangeBuild, ADiameterByTwoPointsIsRebuiltAsALinearDimensionWithAPlainNumber) {
    MEASURE m = dim_change_fixture::Linear(500);
    // The record keeps kind 500, so only the text marks it as a diameter. The rebuild measures the
    // points again and writes the bare number, and the prefix is lost.
    std::strcpy(m.texts[0].text, "φ100");
    m.ext_len_flag = 1;
    ASSERT_TRUE(Rebuild(&m, 1));
    EXPECT_STREQ(m.texts[0].text, "100");
    EXPECT_EQ(+m.line_count, 10);
}

TEST(DimChangeBuild, AngleValuesAreTheCounterClockwiseSweepAlsoPastHalfATurn) {
    // A negative difference of the angles gets a full turn added: from 240° to 0° is -240° + 360°
    // = 120°. Taking the smaller angle between the sides instead would turn the 240° case into
    // 120° as well.
    struct Case {
        double start, end;
        const char* value;
    } cases[] = {{0, kPi / 6, "30°"}, {0, 4 * kPi / 3, "240°"}, {4 * kPi / 3, 0, "120°"}, {-kPi / 2, kPi / 2, "180°"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MEASURE m = dim_change_fixture::Angle();
        m.circles[0].start = c.start;
        m.circles[0].end = c.end;
        ASSERT_TRUE(RebuildAngle(&m, 1));
        EXPECT_STREQ(m.texts[0].text, c.value);
    }
}

TEST(DimChangeBuild, AFixedLinearLineLiesAtItsDistanceOnTheSideOfTheOldOne) {
    // The fixed distance is 10, and the old line only supplies the side. In the oblique case the
    // old line lies 20 out along (-0.8, 0.6), so the new one starts at (-8, 6). With measured
    // points at y 0 and 5 and the line below, both ends land at -10: ten from the first point,
    // fifteen from the second.
    struct Case {
        const char* name;
        MEASURE m;
        DPT d2, d3;
    } cases[] = {
        {"horizontal, line above", dim_change_fixture::Linear(501), {0, 10}, {100, 10}},
        {"horizontal, line below", dim_change_fixture::Linear(501, {0, 0}, {100, 5}, {0, -20}, {100, -20}),
         {0, -10}, {100, -10}},
        {"vertical, line left", dim_change_fixture::Linear(502, {0, 0}, {0, 100}, {-30, 0}, {-30, 100}), {-10, 0},
         {-10, 100}},
        {"aligned, oblique", dim_change_fixture::Linear(500, {0, 0}, {30, 40}, {-16, 12}, {14, 52}), {-8, 6},
         {22, 46}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        MEASURE m = c.m;
        // Both have to be read before the rebuild, which overwrites the line under the text and
        // moves the box.
        const LINE old_under = m.lines[3];
        const DPT old_centre = Centre(m.texts[0]);
        ASSERT_TRUE(RebuildLinear(&m, 1));
        EXPECT_NEAR(+m.def_points[2].x, +c.d2.x, 1e-9);
        EXPECT_NEAR(+m.def_points[2].y, +c.d2.y, 1e-9);
        EXPECT_NEAR(+m.def_points[3].x, +c.d3.x, 1e-9);
        EXPECT_NEAR(+m.def_points[3].y, +c.d3.y, 1e-9);
        // The line under the text is reset to the full dimension line, so a piece left over from
        // an earlier text position does not survive the rebuild.
        EXPECT_EQ(std::memcmp(&m.lines[0], &m.lines[3], sizeof(LINE)), 0);
        // The text's box went with the line's middle, about its centre.
        const double dx = (c.d2.x + c.d3.x - old_under.x1 - old_under.x2) / 2;
        const double dy = (c.d2.y + c.d3.y - old_under.y1 - old_under.y2) / 2;
        EXPECT_NEAR(+Centre(m.texts[0]).x, old_centre.x + dx, 1e-9);
        EXPECT_NEAR(+Centre(m.texts[0]).y, old_centre.y + dy, 1e-9);
        // The extension lines start a gap off the measured points and pass
        // the line by the overshoot.
        const LINE& e1 = m.lines[1];
        const double gap = std::hypot(e1.x1 - m.def_points[0].x, e1.y1 - m.def_points[0].y);
        const double past = std::hypot(e1.x2 - m.def_points[2].x, e1.y2 - m.def_points[2].y);
        EXPECT_NEAR(gap, 2, 1e-9);
        EXPECT_NEAR(past, 1, 1e-9);
        EXPECT_NEAR(+std::hypot(e1.x2 - e1.x1, e1.y2 - e1.y1), 9, 1e-9);
    }
}

TEST(DimChangeBuild, SwitchedOffExtensionLinesAreEmptyInTheRebuiltAndTheDraggedLines) {
    MEASURE m = dim_change_fixture::Linear(501);
    // A switched-off line keeps its slot as zeros instead of being removed. The second extension
    // line therefore stays at index 2, and the lines after it do not shift.
    m.show_ext1 = 0;
    ASSERT_TRUE(RebuildLinear(&m, 1));
    const LINE zero{};
    EXPECT_EQ(std::memcmp(&m.lines[1], &zero, sizeof zero), 0);
    EXPECT_NE(std::memcmp(&m.lines[2], &zero, sizeof zero), 0);
    // The drag takes the switch from the record too, so a hidden line does not reappear while the
    // cursor moves.
    const LinearLines dragged = DragLinearLines(m, DPT{50, 30});
    EXPECT_EQ(std::memcmp(&dragged.ext1, &zero, sizeof zero), 0);
}

// The length limit applies to the value as text: 1e14 with six decimals, written out, is 15
// digits, a point and 6 decimals, 22 bytes against the 19 allowed. A rebuild has to find such
// failures before it changes the record, since it works in place.
TEST(DimChangeBuild, RefusalsLeaveTheRecordAsItWas) {
    struct Case {
        const char* name;
        MEASURE m;
        int decimals;
    } cases[] = {
        {"a radius value past 19 bytes", [] {
             MEASURE m = dim_change_fixture::Radial(503);
             m.def_points[1] = {1e13, 0};
             return m;
         }(), 6},
        {"a linear value past 19 bytes", dim_change_fixture::Linear(501, {0, 0}, {1e14, 0}, {0, 10}, {1e14, 10}), 6},
        {"an arc of no radius", [] {
             MEASURE m = dim_change_fixture::Angle();
             m.circles[0].radius = 0;
             return m;
         }(), 1},
        {"an arc-length dimension without its extension lines", [] {
             MEASURE m = dim_change_fixture::Arc();
             // The arc-length kind finds its extension lines as the last two of the record, and a
             // count of 1 cannot hold them.
             m.line_count = 1;
             return m;
         }(), 1},
        {"a linear dimension line of no length", dim_change_fixture::Linear(500, {0, 0}, {10, 0}, {5, 5}, {5, 5}), 1},
        {"a kind no dimension has", [] {
             MEASURE m = dim_change_fixture::Linear(500);
             m.kind = 510;
             return m;
         }(), 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        MEASURE m = c.m;
        // Set before the copy is taken, so that the test's own change does not count as a
        // difference.
        m.ext_len_flag = 1;
        const MEASURE before = m;
        EXPECT_FALSE(Rebuild(&m, c.decimals));
        EXPECT_TRUE(Same(m, before));
    }
}

TEST(DimChangeBuild, LengthsAreDividedOnlyByAUsableScale) {
    MEASURE m = dim_change_fixture::Linear(501);
    // Multiplying and dividing are a pair around work in another scale: gap goes from 2 to 4 here
    // and has to come back to 2 below.
    MultiplyLengths(&m, 2);
    EXPECT_DOUBLE_EQ(+m.gap, 4);
    EXPECT_DOUBLE_EQ(+m.text_width, 4);
    // Zero and NaN give no usable quotient, and infinity would flatten the lengths to 0. 1e-320 is
    // above zero yet still unusable, because 2 / 1e-320 exceeds the largest double and becomes
    // infinite; a check for zero alone would let it through.
    for (double scale : {0.0, std::nan(""), HUGE_VAL, 1e-320}) {
        SCOPED_TRACE(scale);
        const MEASURE before = m;
        EXPECT_FALSE(DivideLengths(&m, scale));
        EXPECT_TRUE(Same(m, before));
    }
    ASSERT_TRUE(DivideLengths(&m, 2));
    EXPECT_DOUBLE_EQ(+m.gap, 2);
    EXPECT_DOUBLE_EQ(+m.ext_len2, 7);
}

TEST(DimChangeBuild, TheDraggedLineFollowsTheCursorWithItsExtensionLinesOnItsSide) {
    // Only the cursor's position across the line counts: at (40, 25) the aligned line runs from
    // (0, 25) to (100, 25). The gap of 2 takes the sign of the cursor's side, and for the vertical
    // case it lies along x, which leaves the extension line's y at 0.
    struct Case {
        const char* name;
        MEASURE m;
        DPT cursor;
        DPT start, end;
        double ext1_start_y;
    } cases[] = {
        {"horizontal above", dim_change_fixture::Linear(501, {0, 0}, {100, 5}), {50, 30}, {0, 30}, {100, 30}, 2},
        {"horizontal below", dim_change_fixture::Linear(501, {0, 0}, {100, 5}), {50, -20}, {0, -20}, {100, -20}, -2},
        {"aligned", dim_change_fixture::Linear(500), {40, 25}, {0, 25}, {100, 25}, 2},
        {"vertical", dim_change_fixture::Linear(502, {0, 0}, {0, 100}, {-10, 0}, {-10, 100}), {-40, 50}, {-40, 0},
         {-40, 100}, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LinearLines l = DragLinearLines(c.m, c.cursor);
        EXPECT_NEAR(+l.dimension.x1, +c.start.x, 1e-9);
        EXPECT_NEAR(+l.dimension.y1, +c.start.y, 1e-9);
        EXPECT_NEAR(+l.dimension.x2, c.end.x, 1e-9);
        EXPECT_NEAR(+l.dimension.y2, c.end.y, 1e-9);
        EXPECT_NEAR(+l.ext1.y1, +c.ext1_start_y, 1e-9);
        // Dragging yields loose lines for display; FixLinearLines is the step that puts them into
        // a record, setting definition points 2 and 3 and the same line in slots 0 and 3.
        MEASURE fixed = c.m;
        ASSERT_TRUE(FixLinearLines(l, &fixed));
        EXPECT_NEAR(+fixed.def_points[2].x, +c.start.x, 1e-9);
        EXPECT_NEAR(+fixed.def_points[3].y, c.end.y, 1e-9);
        EXPECT_EQ(std::memcmp(&fixed.lines[3], &fixed.lines[0], sizeof(LINE)), 0);
        EXPECT_GE(+fixed.line_count, 5);
    }
}

TEST(DimChangeBuild, TheTextSlidesOnlyOnceTheCursorPassesHalfItsLength) {
    const MEASURE m = dim_change_fixture::Linear(501);
    // The box as the layout centres it: 6 long, on the line's middle.
    TEXT box = m.texts[0];
    const DPT from = m.def_points[2], to = m.def_points[3];
    {
        // The box reaches 3 to either side of x 50. The cursor at 52 is only 2 away, so the text
        // stays centred and the whole line lies under it.
        const PlacedText near = SlideText(box, m.lines[0], from, to, DPT{52, 20});
        EXPECT_EQ(std::memcmp(&near.box, &box, sizeof box), 0);
        EXPECT_NEAR(+near.under.x1, 0, 1e-9);
        EXPECT_NEAR(+near.under.x2, 100, 1e-9);
    }
    {
        // Beyond the right end: the piece runs from the near end (100) on
        // to under the box's far corner.
        const PlacedText beyond = SlideText(box, m.lines[0], from, to, DPT{130, 20});
        EXPECT_NEAR(+beyond.box.c1.x, +box.c1.x + 80, 1e-9);
        EXPECT_NEAR(+beyond.box.c1.y, +box.c1.y, 1e-9);
        EXPECT_NEAR(+beyond.under.x1, 100, 1e-9);
        EXPECT_NEAR(+beyond.under.x2, +beyond.box.c2.x, 1e-9);
        EXPECT_NEAR(+beyond.under.y2, 10, 1e-9);
    }
    {
        const MEASURE leader = dim_change_fixture::Radial(504);
        const PlacedText placed =
            LeaderText(box, leader.lines[0], leader.def_points[0], leader.def_points[1], DPT{60, 80});
        const DPT now = Centre(placed.box);
        // The box's centre's foot on the leader is the cursor's foot (the
        // leader runs along (3, 4)).
        const double along_box = (now.x * 3 + now.y * 4) / 5, along_cursor = (60 * 3 + 80 * 4) / 5.0;
        EXPECT_NEAR(along_box, along_cursor, 1e-9);
        EXPECT_NEAR(+placed.under.length, +1.25 * std::hypot(placed.under.x2 - leader.def_points[0].x,
                                                           placed.under.y2 - leader.def_points[0].y), 1e-9);
    }
}

TEST(DimChangeBuild, AResizedBoxCountsADoubleByteCharacterOnceAndRefusesALongText) {
    TEXT t = dim_change_fixture::Text(0, 0, "12");
    DPT centre{};
    ASSERT_TRUE(ResizeBox(&t, 3, 2, "φ12", &centre));
    // Three characters of width 2 make 6. Counting bytes would give 8, as φ takes two.
    EXPECT_NEAR(+t.c2.x - t.c1.x, 6, 1e-9);
    EXPECT_NEAR(+centre.x, 2, 1e-9);
    EXPECT_NEAR(+t.c4.y, 0, 1e-9);
    const TEXT before = t;
    EXPECT_FALSE(ResizeBox(&t, 3, 2, std::string(20, '1'), &centre));
    EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
    // Nineteen bytes is the longest text taken, one less than the refused one above. The same box
    // is used again, so the refusal has not spoiled it for a later resize.
    EXPECT_TRUE(ResizeBox(&t, 3, 2, std::string(19, '1'), &centre));
}

}  // namespace

}  // namespace dim_change_build_test
