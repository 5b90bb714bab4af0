// Base <-> display conversions of figures.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "geometry_fixture.h"
#include "geomkit/geometry.h"
#include "zeminfo/line_view.h"

namespace {

using ConvertFigures = DrawingState;

// Each row describes a whole view: the group's flags, origin, angle and scale, then the rate, the
// window and its scroll. The last two fields are one point seen from both sides, so a row serves
// as expectation in both directions. One scale and one rate stand for x and y alike; unequal rates
// are covered by the awkward group tests.
struct PointCase {
    const char* name;
    uint8_t flags;
    DPT origin;
    double angle;
    double scale;
    double rate;
    int window_width, window_height;
    DPT move;
    DPT centring;
    DPT base;
    DPT display;
};

// The expected coordinates are worked out by hand, not taken from another conversion. That anchors
// the later tests, many of which compare one conversion with another or check a round trip, and
// would miss an error common to both sides.
TEST_F(ConvertFigures, PointTransformMatchesHandComputedValues) {
    const PointCase cases[] = {
        // y flipped, then shifted by half the 420 x 297 paper.
        {"plain", 0x01, {0, 0}, 0, 1, 1, 0, 0, {0, 0}, {0, 0}, {10, 20}, {220, 128.5}},
        {"scrolled", 0x01, {0, 0}, 0, 1, 1, 0, 0, {30, 40}, {0, 0}, {10, 20}, {190, 88.5}},
        {"swapped", 0x11, {0, 0}, 0, 1, 1, 0, 0, {0, 0}, {0, 0}, {10, 20}, {230, 138.5}},
        // Scroll term (0 + 190) / 2 - 190 = -95 and 151.5 / 2 - 151.5 = -75.75;
        // (105, 55.75) scaled by 2 about (400, 300) is (-190, -188.5), plus
        // the paper at rate 2.
        {"zoomed", 0x01, {0, 0}, 0, 1, 2, 800, 600, {0, 0}, {190, 151.5}, {10, 20}, {230, 108.5}},
        // Moved by origin / scale to (15, 0), turned about the pivot (10, 0)
        // to (10, 5), flipped and shifted.
        {"turned", 0x01, {1000, 0}, kPi / 2, 100, 1, 0, 0, {0, 0}, {0, 0}, {5, 0}, {220, 143.5}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Group, rates and view are all set again for every row because they outlive a single pass
        // of the loop. A row that skipped one would inherit it, as the scroll of (30, 40) would
        // shift every later row.
        SetGroup(2, c.flags, c.origin.x, c.origin.y, c.angle, c.scale, c.scale);
        SetRates(2, c.rate, c.rate);
        SetView(c.window_width, c.window_height, c.move.x, c.move.y, c.centring.x, c.centring.y);
        const PTDT base = MakePoint(2, c.base.x, c.base.y, 3);
        PTDT display{};
        ASSERT_EQ(info.BasToDspPoint(&base, &display), 1);
        EXPECT_PT_NEAR(c.display, Pt(display.x, display.y), 1e-9);
        // A point's size is a plain length: it follows the rate but not the shift, flip, turn or
        // group scale. The zoomed row shows 3 * 2 = 6, the turned row with its scale of 100 still
        // 3.
        EXPECT_DOUBLE_EQ(display.size, 3 * c.rate);

        PTDT back{};
        // The group is not passed separately, and the destination starts zeroed. The way back
        // therefore relies on the forward conversion having carried the record's group number into
        // the display point.
        ASSERT_EQ(info.DspToBasPoint(&display, &back), 1);
        EXPECT_PT_NEAR(c.base, Pt(back.x, back.y), 1e-9);
        EXPECT_NEAR(back.size, 3, 1e-12);
    }
}

TEST_F(ConvertFigures, PointComesBackThroughAnAwkwardGroup) {
    // The awkward group is group 1, which is why the records of these tests carry that number. Its
    // two arguments are the x rate and the y rate.
    UseAwkwardGroup(2, 3);
    const PTDT base = MakePoint(1, -12.5, 47.25, 2.5);
    PTDT display{}, back{};
    ASSERT_EQ(info.BasToDspPoint(&base, &display), 1);
    ASSERT_EQ(info.DspToBasPoint(&display, &back), 1);
    EXPECT_PT_NEAR(Pt(base.x, base.y), Pt(back.x, back.y), 1e-9);
    // With rates 2 and 3 this shows which one a size follows: 2.5 * 2 = 5 is the x rate, where the
    // y rate would give 7.5.
    EXPECT_DOUBLE_EQ(display.size, 5);
    EXPECT_NEAR(back.size, 2.5, 1e-12);
}

// A group the table does not hold, or one whose scales or rates would divide
// by zero, converts nothing: every figure conversion answers 0 and leaves
// its destination as it was.
TEST_F(ConvertFigures, UnusableGroupsAreRefused) {
    struct Case {
        const char* name;
        int group;
        // A plain function pointer is enough because the lambdas capture nothing: they change the
        // group table and the rates, which are reachable without the fixture object.
        void (*spoil)();
    };
    const Case cases[] = {
        {"negative group", -1, [] {}},
        {"group beyond the count", kGroups, [] {}},
        {"zero x scale", 2, [] { Group(2).scale_x = 0; }},
        {"zero y scale", 2, [] { Group(2).scale_y = 0; }},
        {"zero x rate", 2, [] { CZemInfo::xRate[2] = 0; }},
        {"zero y rate", 2, [] { CZemInfo::yRate[2] = 0; }},
        {"negative rate", 2, [] { CZemInfo::xRate[2] = -1; }},
        {"no number rate", 2, [] { CZemInfo::yRate[2] = std::nan(""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, but each case damages shared state. Running it
        // again gives every case a fresh start, so that a refusal comes from that case's own
        // damage and not from a zero left by the one before.
        SetUp();
        c.spoil();
        PTDT point = MakePoint(c.group, 1, 2, 1), point_out;
        LINE line = MakeLine(c.group, 0, 0, 5, 5), line_out;
        CIRL circle = MakeCircle(c.group, 1, 1, 2, 0, 1), circle_out;
        DAEN ellipse = MakeEllipse(c.group, 1, 1, 4, 2, 0, 0, 1), ellipse_out;
        S_WORD text = MakeText<S_WORD>(c.group, Pt(0, 0), 10, 2, 0, "AB"), text_out;
        // The destinations get a recognisable byte pattern instead of zeros, because a conversion
        // that wrongly cleared its destination would go unnoticed on a zeroed record.
        std::memset(&point_out, 0x5A, sizeof point_out);
        std::memset(&line_out, 0x5A, sizeof line_out);
        std::memset(&circle_out, 0x5A, sizeof circle_out);
        std::memset(&ellipse_out, 0x5A, sizeof ellipse_out);
        std::memset(&text_out, 0x5A, sizeof text_out);
        const PTDT point_before = point_out;
        EXPECT_EQ(info.BasToDspPoint(&point, &point_out), 0);
        EXPECT_EQ(info.DspToBasPoint(&point, &point_out), 0);
        EXPECT_EQ(info.BasToDspLine(&line, &line_out), 0);
        EXPECT_EQ(info.DspToBasLine(&line, &line_out), 0);
        EXPECT_EQ(info.BasToDspCircle(&circle, &circle_out), 0);
        EXPECT_EQ(info.DspToBasEllipse(&ellipse, &ellipse_out), 0);
        EXPECT_EQ(info.BasToDspWord(&text, &text_out), 0);
        // The overload taking an angle has to refuse the same groups. It works on the group's own
        // entry, so an index of -1 or kGroups must be turned down before that entry is touched.
        EXPECT_EQ(info.BasToDspPoint(0.5, &point, &point_out), 0);
        // One comparison after all three point conversions is enough, as a write by any of them
        // would leave a changed byte behind.
        EXPECT_EQ(std::memcmp(&point_out, &point_before, sizeof point_out), 0);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&text_out);
        // For the much larger text record only the first and the last byte are sampled, which
        // catches a copied header or a record written whole.
        EXPECT_EQ(bytes[0], 0x5A);
        EXPECT_EQ(bytes[sizeof text_out - 1], 0x5A);
    }
}

TEST_F(ConvertFigures, LineKeepsItsDirectionAndGetsItsBaseLengthBack) {
    UseAwkwardGroup(2, 3);
    LINE base = MakeLine(1, 3, 4, 9, 12);
    // Angle and length are deliberately wrong for this line, to tell a copied field from a
    // computed one. The 0.123 must come through both conversions, while the 99 must be replaced on
    // the way back.
    base.angle = 0.123;  // whatever the record says, it stays
    base.length = 99;
    LINE display{}, back{};
    ASSERT_EQ(info.BasToDspLine(&base, &display), 1);
    // The unary plus turns the member into a temporary value, so the macro binds its reference to
    // that and not to the record's field. The other comparisons written this way do the same.
    EXPECT_EQ(+display.angle, 0.123);
    ASSERT_EQ(info.DspToBasLine(&display, &back), 1);
    EXPECT_EQ(+back.angle, 0.123);
    // The length is computed from the base end points: from (3, 4) to (9, 12) is 6 across and 8
    // up, hence 10.
    EXPECT_NEAR(back.length, 10, 1e-9);
    EXPECT_PT_NEAR(Pt(3, 4), Pt(back.x1, back.y1), 1e-9);
    EXPECT_PT_NEAR(Pt(9, 12), Pt(back.x2, back.y2), 1e-9);

    // Each end lands where the point transform puts it.
    PTDT start = MakePoint(1, 3, 4), start_display;
    info.BasToDspPoint(&start, &start_display);
    EXPECT_PT_NEAR(Pt(start_display.x, start_display.y), Pt(display.x1, display.y1), 1e-9);
}

// The view of a group read once converts every line of the group bit for
// bit as the conversion of one line does, and refuses the groups it refuses.
TEST_F(ConvertFigures, ALineViewConvertsEachLineAsTheLineConversion) {
    struct Case {
        const char* name;
        int group;
        void (*prepare)();
    };
    const Case cases[] = {
        {"plain", 2, [] { SetGroup(2, 0x01, 0, 0, 0, 1, 1), SetRates(2, 1.7, 1.7); }},
        {"swapped, shifted and turned, unequal rates", 1, [] { UseAwkwardGroup(2, 3); }},
        {"a whole turn", 2, [] { SetGroup(2, 0x01, 10, 20, 2 * kPi, 1, 1), SetRates(2, 0.3, 0.3); }},
        {"swapped and shifted, unturned, unequal rates, a scrolled window", 1,
         [] { SetGroup(1, 0x11, 1500, -700, 0, 100, 50), SetRates(1, 3, 0.25), SetView(800, 600, 12, -7, 40, 25); }},
        {"zero rate", 2, [] { CZemInfo::xRate[2] = 0; }},
        {"group beyond the count", kGroups, [] {}},
    };
    // Lines across, within and far off the window, degenerate, tiny,
    // huge, and with ends that are not finite numbers.
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    // The group number 0 is a placeholder, replaced for each case. Among the rows, 1e300 overflows
    // when squared for a length, signed zeros compare equal as numbers but not as bytes, and the
    // ends at 5e7 lie only about 13 representable steps apart, so that rounding shows.
    std::vector<LINE> lines = {MakeLine(0, 3, 4, 9, 12),          MakeLine(0, -1e9, 5e8, 1e9, -5e8),
                               MakeLine(0, 7, 7, 7, 7),           MakeLine(0, 0.1, 0.2, std::nan(""), 4),
                               MakeLine(0, -0.0, 0.0, 0.0, -0.0), MakeLine(0, tiny, -tiny, 2 * tiny, tiny),
                               MakeLine(0, 1e300, -1e300, -1e300, 1e300), MakeLine(0, 1e-3, 1e-3, 1.001e-3, 1e-3),
                               MakeLine(0, inf, 1, 2, -inf),      MakeLine(0, 5e7, 5e7, 5e7 + 1e-7, 5e7)};
    lines[0].angle = 0.123;
    lines[0].length = 99;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare();
        CLineView view;
        // The line conversion itself decides whether a group is usable, and Load has to give the
        // same answer. No expected result is written in the table, so the two cannot drift apart
        // unnoticed.
        LINE probe = lines[0], refused{};
        probe.header.group = static_cast<int16_t>(c.group);
        const bool usable = info.BasToDspLine(&probe, &refused) == 1;
        EXPECT_EQ(view.Load(c.group), usable);
        // After a refused Load there is nothing to compare: the view is not asked to convert.
        if (!usable) continue;
        // The loop takes each line by value, so setting the group below does not alter the list
        // that the next case starts from.
        for (LINE line : lines) {
            line.header.group = static_cast<int16_t>(c.group);
            LINE one, many;
            // The two destinations are filled with different bytes on purpose. A byte that neither
            // conversion writes stays 0x5A in one and 0xA5 in the other and fails the comparison,
            // so equality also proves that the record is written completely.
            std::memset(&one, 0x5A, sizeof one);
            std::memset(&many, 0xA5, sizeof many);
            ASSERT_EQ(info.BasToDspLine(&line, &one), 1);
            view.ToDisplay(info, line, &many);
            // Comparing bytes is stricter than comparing fields and also works for the rows with
            // no finite result: a NaN is unequal to itself as a number, yet identical bytes still
            // match.
            EXPECT_EQ(std::memcmp(&one, &many, sizeof one), 0) << double{line.x1};
        }
    }
}

// The same for texts: each written whole, bit for bit what the conversion
// of one text writes into a zeroed record, whatever the destination held.
TEST_F(ConvertFigures, ATextViewConvertsEachTextAsTheTextConversion) {
    struct Case {
        const char* name;
        int group;
        void (*prepare)();
    };
    const Case cases[] = {
        {"plain", 2, [] { SetGroup(2, 0x01, 0, 0, 0, 1, 1), SetRates(2, 1.7, 1.7); }},
        {"swapped, shifted and turned, unequal rates", 1, [] { UseAwkwardGroup(2, 3); }},
        {"a whole turn", 2, [] { SetGroup(2, 0x01, 10, 20, 2 * kPi, 1, 1), SetRates(2, 0.3, 0.3); }},
        {"zero rate", 2, [] { CZemInfo::xRate[2] = 0; }},
        {"group beyond the count", kGroups, [] {}},
    };
    // Two-byte and one-byte characters mixed, none, a vertical text, and a
    // text filling its whole field without a zero.
    std::vector<S_WORD> texts = {MakeText<S_WORD>(0, Pt(3, 4), 12, 3, 0.25, "\x93\xfa\x96\x7b" "AB"),
                                 MakeText<S_WORD>(0, Pt(-5, 1), 7, 2, 0, ""),
                                 MakeText<S_WORD>(0, Pt(1e6, -1e6), 20, 5, kPi / 2, "V1")};
    texts[2].header.flags = kTextVertical;
    texts.push_back(MakeText<S_WORD>(0, Pt(0, 0), 30, 4, 1.0, ""));
    // MakeText is given an empty string and the field is filled afterwards, right to its last
    // byte. The end of such a text is found by the size of the field alone, so a plain string
    // function would read on past the record.
    std::memset(texts.back().text, 'x', sizeof texts.back().text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare();
        CTextView view;
        S_WORD probe = texts[0], refused{};
        probe.header.group = static_cast<int16_t>(c.group);
        const bool usable = info.BasToDspWord(&probe, &refused) == 1;
        EXPECT_EQ(view.Load(c.group), usable);
        if (!usable) continue;
        for (S_WORD text : texts) {
            text.header.group = static_cast<int16_t>(c.group);
            // Unlike in the line test, one destination is zeroed and the other filled with 0xA5.
            // The conversion of one text may leave bytes unwritten, which then stay zero here; the
            // view has to write those zeros itself.
            S_WORD one{}, many;
            std::memset(&many, 0xA5, sizeof many);
            ASSERT_EQ(info.BasToDspWord(&text, &one), 1);
            view.ToDisplay(text, &many);
            EXPECT_EQ(std::memcmp(&one, &many, sizeof one), 0) << text.text[0];
        }
    }
}

// A text's width shares its length out over its character cells: a
// two-byte character fills a cell, a one-byte one beside two-byte ones half.
TEST_F(ConvertFigures, ATextsWidthCountsItsCharacterCells) {
    // With both rates 2, the length of 12 shows as 24 and the gap between characters as 1, the two
    // numbers used in the expected width below.
    SetGroup(2, 0x01, 0, 0, 0, 1, 1), SetRates(2, 2, 2);
    struct Case {
        const char* chars;
        double cells;
        int count;
    };
    // In the last row two two-byte characters take 2 cells and the two one-byte ones half a cell
    // each, making 3 cells for 4 characters. In the first row there are no two-byte characters, so
    // each one-byte character counts as a full cell.
    const Case cases[] = {{"ABCD", 4, 4}, {"\x93\xfa\x96\x7b", 2, 2}, {"\x93\xfa\x96\x7b" "AB", 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chars);
        const S_WORD base = MakeText<S_WORD>(2, Pt(0, 0), 12, 3, 0, c.chars);
        S_WORD display{};
        ASSERT_EQ(info.BasToDspWord(&base, &display), 1);
        // The gaps, one fewer than the characters, are taken off the length before it is shared
        // out: (24 - 3) / 4 = 5.25, (24 - 1) / 2 = 11.5 and (24 - 3) / 3 = 7 for the three rows.
        EXPECT_NEAR(display.width, (24 - (c.count - 1) * 1.0) / c.cells, 1e-12);
    }
}

// Exchanging x and y reflects an arc in the diagonal; the arc is turned
// round so that it still runs counter-clockwise between its end points.
TEST_F(ConvertFigures, ArcsOfASwappedGroupAreMirrored) {
    struct Case {
        double start, end;
        double display_start, display_end;
    };
    // An angle a becomes pi/2 - a, and start and end change places. For 0 to pi/4 the new start is
    // pi/2 - pi/4 = pi/4 and the new end pi/2 - 0 = pi/2; for pi/2 to pi the result is -pi/2 to 0.
    const Case cases[] = {
        {0, kPi / 4, kPi / 4, kPi / 2},
        {0, kPi / 2, 0, kPi / 2},  // its own mirror image
        {kPi / 2, kPi, -kPi / 2, 0},
    };
    SetGroup(2, 0x11, 0, 0, 0, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const CIRL base = MakeCircle(2, 5, 7, 10, c.start, c.end);
        CIRL display{}, back{};
        ASSERT_EQ(info.BasToDspCircle(&base, &display), 1);
        // The display angles are compared as numbers, so the exact multiple of a turn matters:
        // -pi/2 is expected in the last row, not 3pi/2.
        EXPECT_NEAR(display.start, c.display_start, 1e-12);
        EXPECT_NEAR(display.end, c.display_end, 1e-12);
        EXPECT_PT_NEAR(Pt(217, 143.5), Pt(display.x, display.y), 1e-12);  // (7, 5) shown
        ASSERT_EQ(info.DspToBasCircle(&display, &back), 1);
        // On the way back only the direction counts, since the angles may return a whole turn away
        // from where they began.
        EXPECT_TRUE(SameDirection(c.start, back.start, 1e-12));
        EXPECT_TRUE(SameDirection(c.end, back.end, 1e-12));

        // With equal axes and no tilt the ellipse is a circle, so the same table of expected
        // angles applies to it.
        const DAEN ellipse = MakeEllipse(2, 5, 7, 10, 10, 0, c.start, c.end);
        DAEN ellipse_display{};
        ASSERT_EQ(info.BasToDspEllipse(&ellipse, &ellipse_display), 1);
        EXPECT_NEAR(ellipse_display.start, c.display_start, 1e-9);
        EXPECT_NEAR(ellipse_display.end, c.display_end, 1e-9);
    }
}

// The start and end points of an arc, which survive a round trip whatever
// multiple of a turn its angles end up with.
template <typename Arc>
void ExpectSameArc(const Arc& expected, const Arc& actual, int (*start)(const Arc*, DPT*),
                   int (*end)(const Arc*, DPT*)) {
    // The first letter stands for expected or actual, the second for start or end. The points are
    // computed by the functions passed in, which lets one helper serve circles and ellipses.
    DPT es, ee, as, ae;
    start(&expected, &es);
    end(&expected, &ee);
    start(&actual, &as);
    end(&actual, &ae);
    EXPECT_PT_NEAR(es, as, 1e-6);
    EXPECT_PT_NEAR(ee, ae, 1e-6);
    EXPECT_PT_NEAR(Pt(expected.x, expected.y), Pt(actual.x, actual.y), 1e-9);
}

TEST_F(ConvertFigures, CirclesAndEllipsesComeBackThroughAnAwkwardGroup) {
    // Equal rates keep a circle a circle; the pair 2 and 3 checks what happens when they differ.
    for (const DPT rates : {Pt(2.5, 2.5), Pt(2, 3)}) {
        SCOPED_TRACE(rates.y);
        UseAwkwardGroup(rates.x, rates.y);
        const CIRL circle = MakeCircle(1, 12, -4, 6, 0.3, 2.2);
        CIRL circle_display{}, circle_back{};
        ASSERT_EQ(info.BasToDspCircle(&circle, &circle_display), 1);
        // A circle has a single radius, which follows the x rate: with rates 2 and 3 it shows as 6
        // * 2 = 12. An ellipse scales each axis by its own rate, so 10 and 4 show as 20 and 12.
        EXPECT_DOUBLE_EQ(circle_display.radius, 6 * rates.x);
        ASSERT_EQ(info.DspToBasCircle(&circle_display, &circle_back), 1);
        EXPECT_NEAR(circle_back.radius, 6, 1e-12);
        ExpectSameArc(circle, circle_back, GetCircleSpt, GetCircleEpt);

        const DAEN ellipse = MakeEllipse(1, -3, 8, 10, 4, 0.4, 0.5, 4);
        DAEN ellipse_display{}, ellipse_back{};
        ASSERT_EQ(info.BasToDspEllipse(&ellipse, &ellipse_display), 1);
        EXPECT_DOUBLE_EQ(ellipse_display.axis_x, 10 * rates.x);
        EXPECT_DOUBLE_EQ(ellipse_display.axis_y, 4 * rates.y);
        ASSERT_EQ(info.DspToBasEllipse(&ellipse_display, &ellipse_back), 1);
        EXPECT_NEAR(ellipse_back.axis_x, 10, 1e-12);
        EXPECT_NEAR(ellipse_back.axis_y, 4, 1e-12);
        // The tilt returns to its base value, unlike the angle of a text, which comes back with
        // the group's angle still in it.
        EXPECT_NEAR(ellipse_back.tilt, 0.4, 1e-12);
        ExpectSameArc(ellipse, ellipse_back, GetEllipseSpt, GetEllipseEpt);
    }
}

TEST_F(ConvertFigures, SplinePolylineAndPolygonPointsFollowThePointTransform) {
    UseAwkwardGroup(2, 3);
    std::vector<DPT> base = {Pt(0, 0), Pt(10, 5), Pt(-4, 8), Pt(3, -6)};
    std::vector<DPT> expected;
    for (const DPT& p : base) {
        // The expected points come from the point conversion, one at a time, so the array
        // conversions are held to the same transform without numbers of their own.
        PTDT point = MakePoint(1, p.x, p.y), shown;
        info.BasToDspPoint(&point, &shown);
        expected.push_back(Pt(shown.x, shown.y));
    }
    const int n = static_cast<int>(base.size());

    SPLN spline{};
    spline.header.group = 1;
    spline.type = 1;
    spline.count = n;
    spline.points = base.data();
    std::vector<DPT> spline_display(n), spline_back(n);
    SPLN shown{}, back{};
    // The caller provides the room for the points: the conversion fills the array already attached
    // to the destination and sets its type and count. Both destinations must have their arrays
    // before the first call.
    shown.points = spline_display.data();
    back.points = spline_back.data();
    ASSERT_EQ(info.BasToDspSpline(&spline, &shown), 1);
    EXPECT_EQ(+shown.type, 1);
    EXPECT_EQ(+shown.count, n);
    ASSERT_EQ(info.DspToBasSpline(&shown, &back), 1);

    POLY poly{spline.header, n, base.data()};
    std::vector<DPT> poly_display(n), poly_back(n);
    POLY poly_shown{{}, 0, poly_display.data()}, poly_returned{{}, 0, poly_back.data()};
    ASSERT_EQ(info.BasToDspPolyline(&poly, &poly_shown), 1);
    ASSERT_EQ(info.DspToBasPolyline(&poly_shown, &poly_returned), 1);
    EXPECT_EQ(+poly_shown.count, n);

    // A polygon shares its vertices with its converted copy; all four of
    // them go through the whole transform, scaling included.
    std::vector<DPT> vertices = base;
    POLYGON polygon{spline.header, n, vertices.data()};
    POLYGON polygon_shown{}, polygon_back{};
    ASSERT_EQ(info.BasToDspPolygon(&polygon, &polygon_shown), 1);
    // The destination started with no array; after the call it points at the source's vertices, so
    // the two records now share one block that neither may be thought to own alone.
    EXPECT_EQ(+polygon_shown.points, +vertices.data());

    // The forward results must be checked before the polygon is converted back, because that call
    // overwrites the same vertices with base coordinates.
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_PT_NEAR(expected[i], spline_display[i], 1e-9);
        EXPECT_PT_NEAR(base[i], spline_back[i], 1e-9);
        EXPECT_PT_NEAR(expected[i], poly_display[i], 1e-9);
        EXPECT_PT_NEAR(base[i], poly_back[i], 1e-9);
        EXPECT_PT_NEAR(expected[i], vertices[i], 1e-9);
    }
    ASSERT_EQ(info.DspToBasPolygon(&polygon_shown, &polygon_back), 1);
    for (int i = 0; i < n; ++i) EXPECT_PT_NEAR(base[i], vertices[i], 1e-9);
}

// The zeroed headers name group 0, which the text item test below converts through without any
// setup. The refusals here are thus due to the missing arrays and not to the group.
TEST_F(ConvertFigures, FiguresWithAPositiveCountNeedTheirArrays) {
    std::vector<DPT> room(3);
    SPLN spline{};
    spline.count = 3;
    SPLN out{};
    out.points = room.data();
    EXPECT_EQ(info.BasToDspSpline(&spline, &out), 0);  // source without points
    spline.points = room.data();
    out.points = nullptr;
    EXPECT_EQ(info.DspToBasSpline(&spline, &out), 0);  // destination without room
    POLY poly{{}, 3, room.data()};
    POLY poly_out{{}, 0, nullptr};
    EXPECT_EQ(info.BasToDspPolyline(&poly, &poly_out), 0);
    // The count is still 0, so a refused call has not written the header part of the record before
    // noticing that there is no room for the points.
    EXPECT_EQ(+poly_out.count, 0);
    POLYGON polygon{{}, 4, nullptr}, polygon_out{};
    EXPECT_EQ(info.BasToDspPolygon(&polygon, &polygon_out), 0);
}

// This has to return void, as the fatal assertions leave the function with a bare return. A
// failure for one text type therefore ends only that call, and the caller goes on to the next
// type.
template <typename Text>
void CheckTextRoundTrip(CZemInfo& info) {
    const Text base = MakeText<Text>(1, Pt(4, -2), 12, 3, 0.25, "ABCD");
    Text display{}, back{};
    ASSERT_EQ(info.BasToDspWord(&base, &display), 1);
    ASSERT_EQ(info.DspToBasWord(&display, &back), 1);
    EXPECT_PT_NEAR(base.c1, back.c1, 1e-9);
    EXPECT_PT_NEAR(base.c2, back.c2, 1e-9);
    EXPECT_PT_NEAR(base.c3, back.c3, 1e-9);
    EXPECT_PT_NEAR(base.c4, back.c4, 1e-9);
    EXPECT_NEAR(back.height, 3, 1e-9);
    EXPECT_NEAR(back.spacing, 0.5, 1e-12);
    // Four one-byte characters with three gaps of 0.5 share the length of 12: (12 - 1.5) / 4 =
    // 2.625. The angle is left out of these checks because it does not return to its base value.
    EXPECT_NEAR(back.width, (12 - 3 * 0.5) / 4, 1e-9);
    EXPECT_EQ(+back.slant, 15);
    EXPECT_STREQ(back.text, "ABCD");
}

TEST_F(ConvertFigures, TextsComeBackThroughAnAwkwardGroup) {
    // Equal rates are used for texts so that the box keeps its shape: in a turned group, unequal
    // ones would skew the rectangle of the four corners.
    UseAwkwardGroup(2.5, 2.5);
    CheckTextRoundTrip<S_WORD>(info);
    CheckTextRoundTrip<TEXT>(info);
}

// A text converted to base form carries the angle it showed on the screen:
// its base angle plus the group's.
TEST_F(ConvertFigures, TextEndsWithTheAngleItShowed) {
    SetGroup(2, 0x01, 0, 0, 0.5, 1, 1);
    SetRates(2, 2, 2);
    const S_WORD base = MakeText<S_WORD>(2, Pt(10, 10), 8, 2, 0.25, "AB");
    S_WORD display{}, back{};
    ASSERT_EQ(info.BasToDspWord(&base, &display), 1);
    EXPECT_NEAR(display.angle, 0.75, 1e-12);
    EXPECT_NEAR(display.height, 4, 1e-9);
    EXPECT_NEAR(display.spacing, 1, 1e-12);
    // The length of 8 shows as 16, less one gap of 1, shared by two characters: 7.5 each.
    EXPECT_NEAR(display.width, (16 - 1) / 2.0, 1e-9);
    ASSERT_EQ(info.DspToBasWord(&display, &back), 1);
    // The corners return to their base positions but the angle stays at 0.25 + 0.5 = 0.75. Code
    // that sends a text back and forth must not expect its angle to be unchanged.
    EXPECT_NEAR(back.angle, 0.75, 1e-9);
    EXPECT_PT_NEAR(base.c1, back.c1, 1e-9);
    EXPECT_PT_NEAR(base.c3, back.c3, 1e-9);
}

// The text item ends at byte 140: nothing behind it is written.
TEST_F(ConvertFigures, TextItemConversionStaysWithinTheItem) {
    struct Padded {
        TEXT item;
        // The bytes directly behind the item act as a tripwire: S_WORD and TEXT share one
        // conversion interface but not one size, and a write sized for a longer record would land
        // here.
        unsigned char behind[400];
    } out;
    std::memset(&out, 0x77, sizeof out);
    TEXT item = MakeText<TEXT>(0, Pt(1, 1), 30, 2, 0, "0123456789");
    // Without a zero in the field, a copy that looked for the end of the string would run past the
    // item; the whole field must arrive unchanged instead.
    std::memset(item.text, 'X', sizeof item.text);  // a text without its zero
    ASSERT_EQ(info.BasToDspWord(&item, &out.item), 1);
    for (unsigned char b : out.behind) ASSERT_EQ(b, 0x77);
    EXPECT_EQ(std::memcmp(out.item.text, item.text, sizeof item.text), 0);
}

TEST_F(ConvertFigures, EmptyTextScalesItsWidthLikeItsSpacing) {
    SetRates(0, 4, 4);
    S_WORD base = MakeText<S_WORD>(0, Pt(0, 0), 0, 2, 0, "");
    // An empty text has no cells to share a length among, so the width cannot be derived as usual.
    // The stored one is scaled by the rate instead, 1.5 * 4 = 6, which avoids dividing by zero.
    base.width = 1.5;
    S_WORD display{}, back{};
    ASSERT_EQ(info.BasToDspWord(&base, &display), 1);
    EXPECT_DOUBLE_EQ(display.width, 6);
    ASSERT_EQ(info.DspToBasWord(&display, &back), 1);
    EXPECT_DOUBLE_EQ(back.width, 1.5);
}

TEST_F(ConvertFigures, VerticalTextOfASwappedGroupKeepsItsShape) {
    UseAwkwardGroup(2.5, 2.5);
    // A vertical text: written downwards (corner 1 to 2), its angle the
    // direction from corner 4 to corner 1.
    S_WORD base{};
    // The corners are set by hand because MakeText is given no vertical flag. From corner 4 at
    // (-3, 10) to corner 1 at (0, 10) the direction is 0, which agrees with the angle stored
    // below.
    base.header.group = 1;
    base.header.flags = kTextVertical;
    base.c1 = Pt(0, 10);
    base.c2 = Pt(0, 0);
    base.c3 = Pt(-3, 0);
    base.c4 = Pt(-3, 10);
    base.angle = 0;
    base.height = 3;
    std::strcpy(base.text, "AB");
    S_WORD display{}, back{};
    ASSERT_EQ(info.BasToDspWord(&base, &display), 1);
    // Side lengths are compared because they do not depend on how the group turns or shifts the
    // text: 10 * 2.5 = 25 along the writing and 3 * 2.5 = 7.5 across it.
    EXPECT_NEAR(Dist(display.c1, display.c2), 25, 1e-9);
    EXPECT_NEAR(Dist(display.c1, display.c4), 7.5, 1e-9);
    EXPECT_NEAR(Dist(display.c2, display.c3), 7.5, 1e-9);
    ASSERT_EQ(info.DspToBasWord(&display, &back), 1);
    EXPECT_PT_NEAR(base.c1, back.c1, 1e-9);
    EXPECT_PT_NEAR(base.c2, back.c2, 1e-9);
    EXPECT_PT_NEAR(base.c3, back.c3, 1e-9);
    EXPECT_PT_NEAR(base.c4, back.c4, 1e-9);
}

TEST_F(ConvertFigures, MultiLineTextScalesItsSizesAndCopiesItsBuffer) {
    SetGroup(3, 0x01, 0, 0, 0.2, 1, 1);
    // Unequal rates separate the sizes: the height follows the y rate, 4 * 3 = 12, while width and
    // spacing follow the x rate, 3 * 2 = 6 and 1 * 2 = 2.
    SetRates(3, 2, 3);
    char text[] = "line 1\r\nline 2";
    char text_display[sizeof text] = {}, text_back[sizeof text] = {};
    MTEXT base{};
    base.head.header.group = 3;
    base.head.c1 = Pt(0, 10);
    base.head.c2 = Pt(20, 10);
    base.head.c3 = Pt(20, 0);
    base.head.c4 = Pt(0, 0);
    base.head.height = 4;
    base.head.width = 3;
    base.head.spacing = 1;
    base.head.angle = 0.1;
    // The byte count includes the closing zero, so the copy is a complete string. Both destination
    // buffers are as large as the source, and the caller provides them.
    base.head.text_bytes = sizeof text;
    base.text = text;
    MTEXT display{}, back{};
    display.text = text_display;
    back.text = text_back;
    ASSERT_EQ(info.BasToDspMtext(&base, &display), 1);
    EXPECT_DOUBLE_EQ(display.head.height, 12);
    EXPECT_DOUBLE_EQ(display.head.width, 6);
    EXPECT_DOUBLE_EQ(display.head.spacing, 2);
    EXPECT_NEAR(display.head.angle, 0.3, 1e-12);
    EXPECT_STREQ(text_display, text);
    ASSERT_EQ(info.DspToBasMtext(&display, &back), 1);
    EXPECT_DOUBLE_EQ(back.head.height, 4);
    EXPECT_NEAR(back.head.angle, 0.3, 1e-12);  // the angle shown on the screen
    EXPECT_PT_NEAR(base.head.c2, back.head.c2, 1e-9);
    EXPECT_PT_NEAR(base.head.c4, back.head.c4, 1e-9);

    // Everything else in the record is still valid, so the refusal can only come from the negative
    // count, which must not reach the copy as a size.
    base.head.text_bytes = -1;
    EXPECT_EQ(info.BasToDspMtext(&base, &display), 0);
}

// Rows are padded to 4 bytes: ceil(width × bits / 32) × 4 × |height| bytes.
TEST_F(ConvertFigures, BitmapCopiesExactlyItsPixelRows) {
    struct Case {
        uint16_t bits;
        int32_t width, height;
        uint32_t colours;
        size_t pixel_bytes;  // 0 with `refused`
        bool refused;
    };
    const Case cases[] = {
        {24, 5, 3, 0, 16 * 3, false},  // 15 bytes a row, padded to 16
        {8, 5, 2, 256, 8 * 2, false},
        {4, 9, 2, 16, 8 * 2, false},   // 36 bits, padded to 8 bytes
        {1, 33, 2, 2, 8 * 2, false},
        {32, 3, -4, 0, 12 * 4, false},  // top-down rows count the same
        {16, 3, 1, 0, 8, false},
        {2, 8, 8, 0, 0, true},          // no row layout for 2 bits
    };
    UseAwkwardGroup(2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // The arrays are larger than any row of the table needs (48 bytes at most), so that
        // copying too much would show as a changed byte and not as an access outside the array.
        // The output palette has 257 entries so that the one after 256 colours can be inspected.
        std::vector<uint8_t> pixels(64, 0x11), pixels_out(80, 0xEE);
        std::vector<RGBQUAD> palette(256, RGBQUAD{1, 2, 3, 0}), palette_out(257, RGBQUAD{9, 9, 9, 9});
        BMPDATA base{};
        base.header.group = 1;
        base.corners[0] = Pt(0, 10);
        base.corners[1] = Pt(20, 10);
        base.corners[2] = Pt(20, 0);
        base.corners[3] = Pt(0, 0);
        base.info_header.biBitCount = c.bits;
        base.info_header.biWidth = c.width;
        base.info_header.biHeight = c.height;
        base.info_header.biClrUsed = c.colours;
        base.palette = palette.data();
        base.pixels = pixels.data();
        BMPDATA display{};
        display.palette = palette_out.data();
        display.pixels = pixels_out.data();
        if (c.refused) {
            EXPECT_EQ(info.BasToDspBitmap(&base, &display), 0);
            EXPECT_EQ(pixels_out[0], 0xEE);
            continue;
        }
        ASSERT_EQ(info.BasToDspBitmap(&base, &display), 1);
        // The last byte that belongs to the rows must have arrived, and the one after it must be
        // untouched; together they fix the copied size exactly.
        EXPECT_EQ(+pixels_out[c.pixel_bytes - 1], 0x11);
        EXPECT_EQ(+pixels_out[c.pixel_bytes], 0xEE);
        EXPECT_EQ(+palette_out[c.colours].rgbBlue, 9);
        // Without colours there is no last entry to look at, and the unsigned count less 1 would
        // wrap round to a huge index.
        if (c.colours > 0) {
            EXPECT_EQ(+palette_out[c.colours - 1].rgbBlue, 1);
        }

        BMPDATA back{};
        // The buffers of the display record serve again here, since only the corners are checked
        // on the way back.
        back.palette = palette_out.data();
        back.pixels = pixels_out.data();
        ASSERT_EQ(info.DspToBasBitmap(&display, &back), 1);
        for (int k = 0; k < 4; ++k) EXPECT_PT_NEAR(base.corners[k], back.corners[k], 1e-9);
    }
}

TEST_F(ConvertFigures, LabelAndBalloonComeBackThroughAnAwkwardGroup) {
    UseAwkwardGroup(2.5, 2.5);
    std::vector<DPT> leader = {Pt(0, 0), Pt(10, 10), Pt(20, 10)};
    std::vector<DPT> leader_display(3), leader_back(3);

    // Label and balloon are different types with the same named members, so a generic lambda fills
    // either. The nested text, point, lines and circle each carry group 1 in their own header,
    // besides that of the record.
    auto fill = [&](auto& record) {
        record.header.group = 1;
        record.leader_count = 3;
        record.leader_points = leader.data();
        record.leader_flag = 7;
        record.text = MakeText<S_WORD>(1, Pt(20, 10), 12, 3, 0, "NOTE");
        record.arrow.point_count = 1;
        record.arrow.points[0] = MakePoint(1, 1, 2, 1);
        record.arrow.line_count = 2;
        record.arrow.lines[0] = MakeLine(1, 0, 0, 2, 1);
        record.arrow.lines[1] = MakeLine(1, 0, 0, 1, 2);
        record.arrow.circle_count = 1;
        record.arrow.circles[0] = MakeCircle(1, 0, 0, 1, 0, 1);
        record.arrow.size = 2.5;
    };
    auto check = [&](const auto& base, const auto& back) {
        for (int i = 0; i < 3; ++i) EXPECT_PT_NEAR(leader[i], leader_back[i], 1e-9);
        EXPECT_EQ(+back.leader_count, 3);
        EXPECT_EQ(+back.leader_flag, 7);
        EXPECT_PT_NEAR(base.text.c1, back.text.c1, 1e-9);
        EXPECT_PT_NEAR(Pt(1, 2), Pt(back.arrow.points[0].x, back.arrow.points[0].y), 1e-9);
        EXPECT_NEAR(back.arrow.lines[1].y2, 2, 1e-9);
        EXPECT_NEAR(back.arrow.circles[0].radius, 1, 1e-12);
        EXPECT_EQ(+back.arrow.size, 2.5);
    };

    LABEL label{}, label_display{}, label_back{};
    fill(label);
    // The leader points lie outside the record, in arrays supplied by the caller, whereas the
    // arrow's figures are stored inside it.
    label_display.leader_points = leader_display.data();
    label_back.leader_points = leader_back.data();
    ASSERT_EQ(info.BasToDspLabel(&label, &label_display), 1);
    ASSERT_EQ(info.DspToBasLabel(&label_display, &label_back), 1);
    // The label is checked before the balloon is converted, because both use the same leader
    // arrays.
    check(label, label_back);

    BALLOON balloon{}, balloon_display{}, balloon_back{};
    fill(balloon);
    balloon.circle = MakeCircle(1, 26, 11.5, 4, 0, 0);
    balloon_display.leader_points = leader_display.data();
    balloon_back.leader_points = leader_back.data();
    ASSERT_EQ(info.BasToDspBalloon(&balloon, &balloon_display), 1);
    EXPECT_NEAR(balloon_display.circle.radius, 10, 1e-12);
    ASSERT_EQ(info.DspToBasBalloon(&balloon_display, &balloon_back), 1);
    check(balloon, balloon_back);
    EXPECT_PT_NEAR(Pt(26, 11.5), Pt(balloon_back.circle.x, balloon_back.circle.y), 1e-9);

    // The arrow's figures sit in arrays of fixed size, so a count beyond kArrowFigures must be
    // refused before any loop runs over them.
    label.arrow.line_count = kArrowFigures + 1;  // more than the slots
    EXPECT_EQ(info.BasToDspLabel(&label, &label_display), 0);
}

TEST_F(ConvertFigures, AngleOverloadsConvertWithTheGivenAngleAndRestoreTheGroup) {
    // Apart from its angle of 1.2 this is the group of the turned case above, so passing a quarter
    // turn must give that case's result, (220, 143.5).
    SetGroup(2, 0x01, 1000, 0, 1.2, 100, 100);
    const PTDT base = MakePoint(2, 5, 0);
    PTDT with_angle{}, plain{};
    ASSERT_EQ(info.BasToDspPoint(kPi / 2, &base, &with_angle), 1);
    EXPECT_PT_NEAR(Pt(220, 143.5), Pt(with_angle.x, with_angle.y), 1e-9);
    // The comparison is exact: the group must get back the very value it had, not one recovered by
    // arithmetic that might be off in the last bit.
    EXPECT_EQ(+Group(2).angle, 1.2);

    const LINE line = MakeLine(2, 5, 0, 6, 0);
    LINE line_display{};
    // Zero is a real angle here and not a sign that none was given, as the comparison at the end
    // of this test confirms.
    ASSERT_EQ(info.BasToDspLine(0.0, &line, &line_display), 1);
    EXPECT_EQ(+Group(2).angle, 1.2);

    // A group angle of 0 gives the reference result. The angle is then set back to 1.2 before the
    // overload is called with 0.0, so that equal coordinates can only mean the given angle
    // replaced the group's.
    Group(2).angle = 0;
    ASSERT_EQ(info.BasToDspPoint(&base, &plain), 1);
    PTDT zero_angle{};
    Group(2).angle = 1.2;
    ASSERT_EQ(info.BasToDspPoint(0.0, &base, &zero_angle), 1);
    EXPECT_EQ(+plain.x, +zero_angle.x);
    EXPECT_EQ(+plain.y, +zero_angle.y);
    EXPECT_EQ(+Group(2).angle, 1.2);
}

}  // namespace
