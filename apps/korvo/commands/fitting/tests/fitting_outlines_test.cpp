// The sixteen fitting outlines at one size, against hand-drawn figures:
// every line and arc in order with its pen, the jamb copies, the outer
// rectangle, the sill switch of the hinged doors, the folding and sliding
// doors' shift, the reference point, and a kind the catalogue does not have.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "fitting/fitting_outlines.h"

namespace fitting_outlines_test {

namespace {

using fitting_outlines::BuildOutline;
using fitting_outlines::FittingKind;
using fitting_outlines::FittingOutline;
using fitting_outlines::ReferencePoint;
using fitting_outlines::SillOn;
using fitting_outlines::kBaseLeft;
using fitting_outlines::kBaseMiddle;
using fitting_outlines::kBaseRight;
using fitting_outlines::kFittingKinds;
using fitting_outlines::kJambLinesMax;
using fitting_outlines::kOutlineArcsMax;

// Sizes with no two alike, so that a swapped size shows: the hinged doors'
// frame runs from y = -(F4 + F5) = -60 to F3 = 70.
constexpr double kF1 = 30, kF2 = 100, kF3 = 70, kF4 = 20, kF5 = 40;
// The two leaves differ as well: kind 1 uses both and is 800 + 400 = 1200 wide, while the other
// kinds use only the first.
constexpr double kT1 = 800, kT2 = 400;
// Rounded to 13 decimals on purpose of the comparison: arc angles are checked with EXPECT_EQ, and
// a full-precision half pi is a different double.
constexpr double kQ = 1.5707963267949;
constexpr double kRoot3 = 1.7320508075688772;

// How a figure's header differs from the fitting pen.
enum Style { kPen, kThin, kDashed };

// The direction counts: ExpectLine compares first point with first point, so the same line drawn
// backwards fails.
struct Seg {
    double x1, y1, x2, y2;
    Style style;
};

// Angles are in radians. Centre and radius are compared with a tolerance, `start` and `end`
// exactly.
struct Arc {
    double x, y, radius, start, end;
};

// Every field set here is non-zero, so one that BuildOutline fails to carry into a figure's header
// shows up in ExpectHeader.
H_FIG FittingPen() {
    H_FIG h{};
    h.id = 77;
    h.flag = 3;
    h.group = 2;
    h.layer = 9;
    h.colour = 0x00336699;
    h.line_kind = 2;
    h.line_width = 5;
    return h;
}

// Each style changes one field of the pen: thin takes the width from 5 to 0, dashed the line kind
// from 2 to 1. Everything else must match the pen.
H_FIG Styled(Style style) {
    H_FIG h = FittingPen();
    if (style == kThin) h.line_width = 0;
    if (style == kDashed) h.line_kind = 1;
    return h;
}

// The kind sits in the low bits and the sill switch is added as 0x10000, so kind 1 with a sill
// gives 0x10001. The offset stays 0 unless a case sets it.
B_ARCOBJ Param(int kind, bool sill) {
    B_ARCOBJ p;
    std::memset(&p, 0, sizeof p);
    p.kind_word = static_cast<uint32_t>(kind) | (sill ? 0x10000u : 0u);
    p.base_point = kBaseLeft;
    const double frame[5] = {kF1, kF2, kF3, kF4, kF5};
    for (int i = 0; i < 5; ++i) p.frame_sizes[i] = frame[i];
    p.leaf_sizes[0] = kT1;
    p.leaf_sizes[1] = kT2;
    p.shift = 30;
    return p;
}

// Two closed rectangles of four lines, left jamb first. With w = 800 they span x from -30 to 0 and
// from 800 to 830, both with y from -50 to 50.
std::vector<Seg> PlainJambs(double w) {
    const double h = kF2 / 2;
    return {{0, h, 0, -h, kPen},          {0, -h, -kF1, -h, kPen},      {-kF1, -h, -kF1, h, kPen},
            {-kF1, h, 0, h, kPen},        {w, h, w, -h, kPen},          {w, -h, w + kF1, -h, kPen},
            {w + kF1, -h, w + kF1, h, kPen}, {w + kF1, h, w, h, kPen}};
}

// Eight lines a side, the second side mirroring the first by x to w - x. On the left the second
// line starts again at (0, 0); from there each line begins where the last ended, round to (0, 70).
// With these sizes `b` is -60.
std::vector<Seg> DoorJambs(double w) {
    const double b = -(kF4 + kF5);
    return {{0, 0, 0, kF3, kPen},
            {0, 0, kF2, 0, kPen},
            {kF2, 0, kF2, -kF4, kPen},
            {kF2, -kF4, 0, -kF4, kPen},
            {0, -kF4, 0, b, kPen},
            {0, b, -kF1, b, kPen},
            {-kF1, b, -kF1, kF3, kPen},
            {-kF1, kF3, 0, kF3, kPen},
            {w, 0, w, kF3, kPen},
            {w, 0, w - kF2, 0, kPen},
            {w - kF2, 0, w - kF2, -kF4, kPen},
            {w - kF2, -kF4, w, -kF4, kPen},
            {w, -kF4, w, b, kPen},
            {w, b, w + kF1, b, kPen},
            {w + kF1, b, w + kF1, kF3, kPen},
            {w + kF1, kF3, w, kF3, kPen}};
}

// The wall's faces across the opening, -y first.
const Seg kFaceMinus{0, -50, kT1, -50, kThin};
// Kinds 6 to 15 end with this pair just before their jambs; the folding doors, 4 and 5, go without
// it.
const Seg kFacePlus{0, 50, kT1, 50, kThin};

// `lines` must equal the size of `before_jambs` plus 16 for kinds 0 and 1, or plus 8 for the
// others: 4 + 16 = 20 for kind 0, 3 + 8 = 11 for kind 6.
struct KindCase {
    int kind;
    int lines;  // the catalogue's count, jambs included
    std::vector<Seg> before_jambs;
    std::vector<Arc> arcs;
};

// The literal coordinates hold only for the sizes above and must be redrawn if those change. Kind
// 8 shows the pattern of the sliding panels: one runs to 420, the next starts at 380, so they
// overlap by 20 on either side of the middle, 400.
std::vector<KindCase> KindCases() {
    // Thirds of the opening, about 266.7 and 533.3, where kinds 9 and 10 have their panels meet.
    const double t3 = kT1 / 3, t23 = 2 * kT1 / 3;
    // Each folded leaf is a quarter of the opening, 200 long: it goes 100 along and about 173.2
    // up.
    const double rise = kRoot3 * kT1 / 8;      // the folded leaves at 60 degrees
    // About 282.8, which puts the leaf ends 400 from the centre, right on the circle of kind 3.
    const double d = kT1 / (2 * std::sqrt(2.0));  // the revolving leaves at 45 degrees
    return {
        {0, 20,
         {{0, 0, 800, 0, kPen}, {0, 0, 0, 800, kPen}, {0, 70, 800, 70, kThin}, {0, -60, 800, -60, kThin}},
         {{0, 0, 800, 0, kQ}}},
        {1, 21,
         {{0, 0, 1200, 0, kPen},
          {0, 0, 0, 800, kPen},
          {1200, 0, 1200, 400, kPen},
          {0, 70, 1200, 70, kThin},
          {0, -60, 1200, -60, kThin}},
         {{0, 0, 800, 0, kQ}, {1200, 0, 400, kQ, 3.1415926535898}}},
        {2, 10, {{0, 400, 0, -400, kPen}, {800, 400, 800, -400, kPen}}, {{0, 0, 400, -kQ, kQ}, {800, 0, 400, kQ, -kQ}}},
        {3, 10, {{400 + d, -d, 400 - d, d, kPen}, {400 + d, d, 400 - d, -d, kPen}}, {{400, 0, 400, 0, 6.2831853071796}}},
        {4, 12,
         {{0, 0, 100, rise, kPen}, {100, rise, 200, 0, kPen}, {400, 50, 400, -50, kPen}, {0, 0, 800, 0, kPen}},
         {}},
        {5, 14,
         {{0, 0, 100, rise, kPen},
          {100, rise, 200, 0, kPen},
          {600, 0, 700, rise, kPen},
          {700, rise, 800, 0, kPen},
          {400, 50, 400, -50, kPen},
          {0, 0, 800, 0, kPen}},
         {}},
        {6, 11, {{400, -100, 400, 100, kPen}, kFaceMinus, kFacePlus}, {}},
        {7, 12, {{0, 60, 800, 60, kPen}, {800, 60, 1600, 60, kDashed}, kFaceMinus, kFacePlus}, {}},
        {8, 13, {{0, 20, 420, 20, kPen}, {380, -20, 800, -20, kPen}, {400, 100, 400, -100, kPen}, kFaceMinus, kFacePlus}, {}},
        {9, 15,
         {{0, 20, t3 + 20, 20, kPen},
          {t3 - 20, 0, t23 + 20, 0, kPen},
          {t23 - 20, -20, 800, -20, kPen},
          {t3, 100, t3, -100, kPen},
          {t23, 100, t23, -100, kPen},
          kFaceMinus,
          kFacePlus},
         {}},
        {10, 15,
         {{0, 20, t3 + 20, 20, kPen},
          {t3 - 20, -20, t23 + 20, -20, kPen},
          {t23 - 20, 20, 800, 20, kPen},
          {t3, 100, t3, -100, kPen},
          {t23, 100, t23, -100, kPen},
          kFaceMinus,
          kFacePlus},
         {}},
        {11, 16,
         {{0, 20, 220, 20, kPen},
          {180, -20, 620, -20, kPen},
          {580, 20, 800, 20, kPen},
          {200, 100, 200, -100, kPen},
          {400, 100, 400, -100, kPen},
          {600, 100, 600, -100, kPen},
          kFaceMinus,
          kFacePlus},
         {}},
        {12, 17,
         {{0, 20, 420, 20, kPen},
          {0, 0, 420, 0, kPen},
          {420, 0, 420, 20, kPen},
          {380, -20, 800, -20, kPen},
          {380, 0, 800, 0, kPen},
          {380, 0, 380, -20, kPen},
          {400, 100, 400, -100, kPen},
          kFaceMinus,
          kFacePlus},
         {}},
        {13, 10, {kFaceMinus, kFacePlus}, {}},
        {14, 11, {{0, 0, 800, 0, kPen}, kFaceMinus, kFacePlus}, {}},
        {15, 12, {{0, 10, 800, 10, kPen}, {0, -10, 800, -10, kPen}, kFaceMinus, kFacePlus}, {}},
    };
}

// Thirds and square roots may be rounded differently here and in BuildOutline, so coordinates get
// an absolute tolerance.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-9; }

// Compares the whole header byte for byte, so a field nobody thought to check still counts.
void ExpectHeader(const H_FIG& got, Style style) {
    const H_FIG want = Styled(style);
    EXPECT_EQ(0, std::memcmp(&got, &want, sizeof want)) << "header style " << style;
}

void ExpectLine(const LINE& l, const Seg& want) {
    const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
    EXPECT_TRUE(Near(x1, want.x1) && Near(y1, want.y1) && Near(x2, want.x2) && Near(y2, want.y2))
        << "(" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ") wanted (" << want.x1 << ", " << want.y1
        << ")-(" << want.x2 << ", " << want.y2 << ")";
    ExpectHeader(l.header, want.style);
}

struct Corners {
    double left, right, top, bottom;
};

// Reads the four corners as an upright rectangle. The pairs must agree exactly, since each edge is
// then taken from just one of its two corners.
Corners CornersOf(const B_ARCOBJ& p) {
    const double x0 = p.corners[0].x, y0 = p.corners[0].y, x1 = p.corners[1].x, y1 = p.corners[1].y;
    const double x2 = p.corners[2].x, y2 = p.corners[2].y, x3 = p.corners[3].x, y3 = p.corners[3].y;
    // corner 0 and 1 on one face, 2 opposite 1, 3 opposite 0
    EXPECT_EQ(y0, y1);
    EXPECT_EQ(y2, y3);
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(x0, x3);
    return {x0, x1, y0, y2};
}

TEST(FittingOutlines, EveryKindAtOneSizeDrawsItsLinesArcsJambsAndCorners) {
    const H_FIG pen = FittingPen();
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        // Not const, because BuildOutline also writes to the record: the corners checked at the
        // end of this loop are its result. The sill is on so that kinds 0 and 1 draw their sill
        // lines at full length.
        B_ARCOBJ p = Param(c.kind, true);
        FittingOutline out;
        std::memset(&out, 0xAB, sizeof out);  // nothing from before may show through
        ASSERT_TRUE(BuildOutline(&p, pen, &out));

        const bool door = c.kind <= 1;
        const double w = c.kind == 1 ? kT1 + kT2 : kT1;
        std::vector<Seg> want = c.before_jambs;
        const std::vector<Seg> jambs = door ? DoorJambs(w) : PlainJambs(w);
        want.insert(want.end(), jambs.begin(), jambs.end());

        // Both counts are asserted before the loop, which indexes the outline and the wanted lines
        // alike; the second catches a slip in the table itself.
        ASSERT_EQ(out.line_count, c.lines);
        ASSERT_EQ(static_cast<int>(want.size()), c.lines);
        for (int i = 0; i < c.lines; ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i);
            ExpectLine(out.lines[i], want[i]);
            const double length = out.lines[i].length, angle = out.lines[i].angle;
            // The outline was filled with 0xAB beforehand, so these zeros have to be written by
            // BuildOutline.
            EXPECT_EQ(length, 0.0);
            EXPECT_EQ(angle, 0.0);
        }

        // Asserted, not just expected, since a larger count would read past the end of the case's
        // arcs.
        ASSERT_EQ(out.circle_count, static_cast<int>(c.arcs.size()));
        for (int i = 0; i < out.circle_count; ++i) {
            SCOPED_TRACE(testing::Message() << "arc " << i);
            const CIRL& a = out.arcs[i];
            const double x = a.x, y = a.y, r = a.radius, s = a.start, e = a.end;
            EXPECT_TRUE(Near(x, c.arcs[i].x) && Near(y, c.arcs[i].y) && Near(r, c.arcs[i].radius));
            EXPECT_EQ(s, c.arcs[i].start);  // the rounded constants, exactly
            EXPECT_EQ(e, c.arcs[i].end);
            // Arcs are drawn thin in every kind that has them, hence no style in Arc.
            ExpectHeader(a.header, kThin);
        }
        CIRL unused;
        std::memset(&unused, 0, sizeof unused);
        for (int i = out.circle_count; i < kOutlineArcsMax; ++i)
            EXPECT_EQ(0, std::memcmp(&out.arcs[i], &unused, sizeof unused));

        // The jamb store holds the outline's last lines, byte for byte, and
        // nothing past them.
        const int jamb_count = door ? 16 : 8;
        ASSERT_EQ(out.jambs.count, jamb_count);
        EXPECT_EQ(0, std::memcmp(out.jambs.lines, out.lines + c.lines - jamb_count, jamb_count * sizeof(LINE)));
        std::vector<unsigned char> zero((kJambLinesMax - jamb_count) * sizeof(LINE), 0);
        EXPECT_EQ(0, std::memcmp(out.jambs.lines + jamb_count, zero.data(), zero.size()));

        const Corners got = CornersOf(p);
        EXPECT_EQ(got.left, -kF1);
        // For kind 1 this is 1200 + 30 = 1230, for every other kind 830.
        EXPECT_EQ(got.right, w + kF1);
        EXPECT_EQ(got.top, door ? kF3 : kF2 / 2);
        EXPECT_EQ(got.bottom, door ? -(kF4 + kF5) : -kF2 / 2);
    }
}

// The sill lines are not dropped but shrunk to a point, so the count stays 20 or 21 and the jambs
// after them keep their places. `first_sill` is the index of the line at y = 70; the one at y =
// -60 follows it.
TEST(FittingOutlines, HingedDoorsWithoutSillCollapseTheSillLinesToTheirFirstPoint) {
    const H_FIG pen = FittingPen();
    struct Case {
        int kind;
        int first_sill;
        int lines;
    } cases[] = {{0, 2, 20}, {1, 3, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        B_ARCOBJ p = Param(c.kind, false);
        FittingOutline out;
        ASSERT_TRUE(BuildOutline(&p, pen, &out));
        EXPECT_EQ(out.line_count, c.lines);
        ExpectLine(out.lines[c.first_sill], {0, kF3, 0, kF3, kThin});
        ExpectLine(out.lines[c.first_sill + 1], {0, -(kF4 + kF5), 0, -(kF4 + kF5), kThin});
    }
}

TEST(FittingOutlines, TheSillSwitchChangesOnlyTheHingedDoors) {
    const H_FIG pen = FittingPen();
    for (int kind = 0; kind < kFittingKinds; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        B_ARCOBJ on = Param(kind, true), off = Param(kind, false);
        // Both outlines start uninitialised, so the byte comparison below also needs BuildOutline
        // to fill every byte, unused slots included.
        FittingOutline with, without;
        ASSERT_TRUE(BuildOutline(&on, pen, &with));
        ASSERT_TRUE(BuildOutline(&off, pen, &without));
        EXPECT_EQ(with.line_count, without.line_count);
        // One check for both directions: kinds 0 and 1 must differ, all others must be identical.
        EXPECT_EQ(kind <= 1, std::memcmp(&with, &without, sizeof with) != 0);
    }
}

TEST(FittingOutlines, FoldingAndSingleSlidingDoorsStandOnTheMinusSide) {
    const H_FIG pen = FittingPen();
    for (int kind = 0; kind < kFittingKinds; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        // For these three kinds BuildOutline stores the shift back as minus its size: 30 and -30
        // both become -30. The rest keep the sign they were given.
        const bool turned = kind == 4 || kind == 5 || kind == 7;
        for (double shift : {30.0, -30.0}) {
            // Built anew for each sign, because BuildOutline may change the record's shift.
            B_ARCOBJ p = Param(kind, false);
            p.shift = shift;
            FittingOutline out;
            ASSERT_TRUE(BuildOutline(&p, pen, &out));
            const double got = p.shift;
            EXPECT_EQ(got, turned ? -30.0 : shift);
        }
    }
}

TEST(FittingOutlines, ReferencePointIsAnOuterEdgeOrTheMiddleLessTheOffset) {
    const H_FIG pen = FittingPen();
    struct Case {
        int kind;
        int32_t base;
        double offset;
        double x, y;
    } cases[] = {
        {0, kBaseMiddle, 100, 300, 5},    // (-30 + 830) / 2 - 100; the door frame's middle depth
        {0, kBaseLeft, 0, -30, 5},
        {0, kBaseRight, 0, 830, 5},
        {1, kBaseRight, -50, 1280, 5},   // both leaves: 1200 + 30 + 50
        {8, kBaseLeft, 100, -130, 0},
        {8, kBaseMiddle, 0, 400, 0},
        {8, kBaseRight, 30, 800, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " base " << c.base);
        B_ARCOBJ p = Param(c.kind, true);
        p.base_point = c.base;
        p.offset = c.offset;
        FittingOutline out;
        // Must come before ReferencePoint, which works from the corners this call stores in the
        // record. For kind 8 at the right with offset 30 that gives 830 - 30 = 800, and a depth of
        // (50 - 50) / 2 = 0.
        ASSERT_TRUE(BuildOutline(&p, pen, &out));
        // No case expects (-1, -1), so a point left unwritten fails.
        DPT at{-1, -1};
        ASSERT_TRUE(ReferencePoint(p, &at));
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

TEST(FittingOutlines, AnUnknownBasePointKeepsThePointWhereItWas) {
    B_ARCOBJ p = Param(0, true);
    // None of the three base points, so ReferencePoint has to answer false and leave the caller's
    // point alone.
    p.base_point = 959;
    p.offset = 100;
    FittingOutline out;
    ASSERT_TRUE(BuildOutline(&p, FittingPen(), &out));
    DPT at{12, 34};
    for (int again = 0; again < 2; ++again) {  // no drift by the offset
        EXPECT_FALSE(ReferencePoint(p, &at));
        EXPECT_EQ(at.x, 12);
        EXPECT_EQ(at.y, 34);
    }
}

TEST(FittingOutlines, AKindBeyondTheCatalogueDrawsNothingAndLeavesTheRecord) {
    // The first number past the last kind, the same with the sill switch on, and the largest that
    // fits the low 16 bits.
    for (uint32_t kind_word : {16u, 0x10010u, 0xFFFFu}) {
        SCOPED_TRACE(testing::Message() << "kind_word " << kind_word);
        B_ARCOBJ p = Param(0, false);
        p.kind_word = kind_word;
        // BuildOutline normally writes corners and shift, so the copy shows that it refuses the
        // kind before touching the record.
        const B_ARCOBJ before = p;
        FittingOutline out;
        std::memset(&out, 0xAB, sizeof out);
        EXPECT_FALSE(BuildOutline(&p, FittingPen(), &out));
        EXPECT_EQ(0, std::memcmp(&p, &before, sizeof p));
        // A refused kind still clears the outline: the 0xAB filling must be gone and the counts
        // zero, so a caller that draws it gets nothing.
        FittingOutline empty;
        std::memset(&empty, 0, sizeof empty);
        EXPECT_EQ(0, std::memcmp(&out, &empty, sizeof out));
    }
}

// The kind is read from the low half and the sill from the single bit 0x10000, not from the whole
// upper half: 0x00020001 is kind 1 without a sill.
TEST(FittingOutlines, TheKindAndSillComeFromTheKindWord) {
    B_ARCOBJ p = Param(0, false);
    struct Case {
        uint32_t word;
        int kind;
        bool sill;
    } cases[] = {{0x0000000Du, 13, false}, {0x0001000Du, 13, true}, {0x00020001u, 1, false}};
    for (const Case& c : cases) {
        p.kind_word = c.word;
        EXPECT_EQ(FittingKind(p), c.kind);
        EXPECT_EQ(SillOn(p), c.sill);
    }
}

}  // namespace

}  // namespace fitting_outlines_test
