// The six steel section outlines against hand-computed figures: every line
// and arc of the H, lipped channel, angle and pipe in order, the box and
// channel corners rounded and refused, the pen and line measures on every
// figure, the counts the steel list stores, and a kind that does not exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "structure/steel_sections.h"

namespace steel_sections_test {

namespace {

using steel_sections::LipChannelBend;
using steel_sections::MakeOutline;
using steel_sections::SectionCounts;
using steel_sections::SteelOutline;
using steel_sections::kAngle;
using steel_sections::kBox;
using steel_sections::kChannel;
using steel_sections::kH;
using steel_sections::kLipChannel;
using steel_sections::kOutlineLinesMax;
using steel_sections::kPipe;

// Both angles are rounded to 13 decimals, an error of about 1e-14, far below the 1e-9 allowed in
// the comparisons.
constexpr double kQ = 1.5707963267949;
constexpr double kP = 3.1415926535898;
constexpr double kEps = 1e-9;

// A wanted line. ExpectLines compares its ends in order, so the same line drawn the other way
// round does not match.
struct Seg {
    double x1, y1, x2, y2;
};

// A wanted arc: centre, radius, and start and end angles in radians. Every arc wanted in these
// tests sweeps counterclockwise from start to end.
struct Arc {
    double x, y, radius, start, end;
};

// The header MakeOutline has to copy onto every figure. Its non-zero fields all differ, so swapped
// fields show up in a bytewise compare.
H_FIG SteelPen() {
    H_FIG h{};
    h.id = 41;
    h.flag = 0;
    h.group = 3;
    h.layer = 12;
    h.colour = 0x00224466;
    h.line_kind = 2;
    h.line_width = 4;
    return h;
}

// Builds the input record for one section. The sizes go in by position and their meaning depends
// on the kind: for the H they are height, width, web, flange and fillet radius.
B_STEEL Param(int kind, std::vector<double> sizes) {
    B_STEEL p;
    // Every field other than kind and sizes stays zero, as do the sizes a case does not give.
    std::memset(&p, 0, sizeof p);
    p.kind = static_cast<uint8_t>(kind);
    double d[10] = {};
    for (size_t i = 0; i < sizes.size() && i < 10; ++i) d[i] = sizes[i];
    // The sizes are copied as bytes, so the doubles need no particular alignment inside B_STEEL.
    std::memcpy(reinterpret_cast<unsigned char*>(&p) + offsetof(B_STEEL, sizes), d, sizeof d);
    return p;
}

SteelOutline Build(const B_STEEL& p) {
    SteelOutline out;
    // The fill makes the result show what MakeOutline really wrote: a count, coordinate or zero
    // arc it left alone would read as 0x5A bytes, not as a plausible zero.
    std::memset(static_cast<void*>(&out), 0x5A, sizeof out);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(MakeOutline(p, SteelPen(), &out));
    return out;
}

// An angle in [0, 2π), so that -π/2 and 3π/2 compare equal.
double Turn(double a) {
    const double two_pi = 2 * kP;
    // fmod keeps the sign of its first argument, so -π/2 stays negative here and the next line
    // lifts it to 3π/2.
    double r = std::fmod(a, two_pi);
    if (r < 0) r += two_pi;
    // Closes the seam at a full turn: -1e-12 has become 2π - 1e-12, which would otherwise compare
    // as far from 0.
    if (r > two_pi - 1e-9) r = 0;
    return r;
}

void ExpectLines(const SteelOutline& out, const std::vector<Seg>& want) {
    // The fatal check stops the loop from indexing past the wanted list, but it leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(out.line_count, static_cast<int32_t>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const LINE& l = out.lines[i];
        EXPECT_NEAR(l.x1, want[i].x1, kEps);
        EXPECT_NEAR(l.y1, want[i].y1, kEps);
        EXPECT_NEAR(l.x2, want[i].x2, kEps);
        EXPECT_NEAR(l.y2, want[i].y2, kEps);
    }
}

void ExpectArcs(const SteelOutline& out, const std::vector<Arc>& want) {
    ASSERT_EQ(out.circle_count, static_cast<int32_t>(want.size()));
    for (size_t j = 0; j < want.size(); ++j) {
        SCOPED_TRACE("arc " + std::to_string(j));
        const CIRL& c = out.arcs[j];
        EXPECT_NEAR(c.x, want[j].x, kEps);
        EXPECT_NEAR(c.y, want[j].y, kEps);
        EXPECT_NEAR(c.radius, want[j].radius, kEps);
        // Angles are compared modulo a full turn, so 0 to 2π passes for 0 to 0. A test that needs
        // the stored values themselves must compare them directly.
        EXPECT_NEAR(Turn(c.start), Turn(want[j].start), 1e-9);
        EXPECT_NEAR(Turn(c.end), Turn(want[j].end), 1e-9);
    }
}

bool SamePoint(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < 1e-7 && std::fabs(ay - by) < 1e-7;
}

// Every end of a line or arc of a closed outline meets the end of another
// figure: the outline has no gap and no overlap at a rounded corner.
void ExpectClosed(const SteelOutline& out) {
    struct End {
        double x, y;
    };
    // Both ends of every figure go into one flat list, so a line may meet an arc or another line,
    // whatever order the figures are stored in.
    std::vector<End> ends;
    for (int32_t i = 0; i < out.line_count; ++i) {
        ends.push_back({out.lines[i].x1, out.lines[i].y1});
        ends.push_back({out.lines[i].x2, out.lines[i].y2});
    }
    for (int32_t j = 0; j < out.circle_count; ++j) {
        const CIRL& c = out.arcs[j];
        // An arc stores no end points; they are worked out from centre, radius and angle, and the
        // rounding this adds is covered by SamePoint's 1e-7.
        ends.push_back({c.x + c.radius * std::cos(c.start), c.y + c.radius * std::sin(c.start)});
        ends.push_back({c.x + c.radius * std::cos(c.end), c.y + c.radius * std::sin(c.end)});
    }
    for (size_t k = 0; k < ends.size(); ++k) {
        int meets = 0;
        for (size_t m = 0; m < ends.size(); ++m) {
            if (m != k && SamePoint(ends[k].x, ends[k].y, ends[m].x, ends[m].y)) ++meets;
        }
        EXPECT_GE(meets, 1) << "end " << k << " at (" << ends[k].x << ", " << ends[k].y << ")";
    }
}

TEST(SteelSectionOutlines, HSectionHasItsWebFacesFilletsAndBox) {
    // The web is centred: (100 - 6) / 2 = 47 and 47 + 6 = 53. The top edge lies on y = 0 and the
    // section hangs down to -200.
    const SteelOutline out = Build(Param(kH, {200, 100, 6, 10, 8}));
    // Web faces at 47 and 53; fillets of 8 below the 10 flanges.
    ExpectLines(out, {{0, 0, 100, 0},
                      {100, 0, 100, -10},
                      {100, -10, 61, -10},
                      {53, -18, 53, -182},
                      {61, -190, 100, -190},
                      {100, -190, 100, -200},
                      {100, -200, 0, -200},
                      {0, 0, 0, -10},
                      {0, -10, 39, -10},
                      {47, -18, 47, -182},
                      {39, -190, 0, -190},
                      {0, -190, 0, -200}});
    // The centres sit one radius off the web and the flange: 53 + 8 = 61, 47 - 8 = 39, -10 - 8 =
    // -18 and -190 + 8 = -182. The first arc runs from (61, -10) to (53, -18), joining the third
    // line to the fourth.
    ExpectArcs(out, {{61, -18, 8, kQ, kP},
                     {61, -182, 8, kP, -kQ},
                     {39, -18, 8, 0, kQ},
                     {39, -182, 8, -kQ, 0}});
    // The lines alone give the full extent, since the fillets lie in the inner corners. The result
    // must be exactly width by height, with the top left corner at the origin.
    double lo_x = 1e9, lo_y = 1e9, hi_x = -1e9, hi_y = -1e9;
    for (int32_t i = 0; i < out.line_count; ++i) {
        const LINE& l = out.lines[i];
        lo_x = std::min({lo_x, l.x1, l.x2});
        lo_y = std::min({lo_y, l.y1, l.y2});
        hi_x = std::max({hi_x, l.x1, l.x2});
        hi_y = std::max({hi_y, l.y1, l.y2});
    }
    EXPECT_EQ(lo_x, 0);
    EXPECT_EQ(lo_y, -200);
    EXPECT_EQ(hi_x, 100);
    EXPECT_EQ(hi_y, 0);
}

TEST(SteelSectionOutlines, BoxRoundsEveryCornerOfBothRings) {
    // Height 100, width 60, radius 5, wall 4.
    const SteelOutline out = Build(Param(kBox, {100, 60, 5, 4}));
    // The outer ring comes first, then the inner one set in by the wall of 4. Each side loses the
    // radius at both ends: the outer top runs from 5 to 60 - 5 = 55, the inner top from 4 + 5 = 9
    // to 56 - 5 = 51.
    ExpectLines(out, {{5, 0, 55, 0},
                      {60, -5, 60, -95},
                      {55, -100, 5, -100},
                      {0, -95, 0, -5},
                      {9, -4, 51, -4},
                      {56, -9, 56, -91},
                      {51, -96, 9, -96},
                      {4, -91, 4, -9}});
    // Within each ring the arcs go top right, bottom right, bottom left, top left. The inner ring
    // keeps the full radius of 5 and does not reduce it by the wall.
    ExpectArcs(out, {{55, -5, 5, 0, kQ},
                     {55, -95, 5, -kQ, 0},
                     {5, -95, 5, kP, -kQ},
                     {5, -5, 5, kQ, kP},
                     {51, -9, 5, 0, kQ},
                     {51, -91, 5, -kQ, 0},
                     {9, -91, 5, kP, -kQ},
                     {9, -9, 5, kQ, kP}});
}

TEST(SteelSectionOutlines, RefusedCornersStaySharpWithAZeroArcStillCounted) {
    // A radius of 40 on a 60 wide box: each ring's third and closing corners
    // find the earlier arcs' cuts in the way, so their touching points fall
    // off the lines; those corners stay sharp and their arcs zero.
    const SteelOutline out = Build(Param(kBox, {100, 60, 40, 4}));
    // A refused corner keeps its place in the array, so the count still agrees with the fixed
    // figure for a box.
    ASSERT_EQ(out.circle_count, 8);
    // The first corner cuts the top to 60 - 40 = 20 and the second cuts the bottom to 20. The
    // third would touch the bottom at x = 40, beyond what is left, and the closing corner would
    // touch the top at 40 likewise. The inner ring does the same with 56 - 40 = 16 against 44.
    ExpectLines(out, {{0, 0, 20, 0},
                      {60, -40, 60, -60},
                      {20, -100, 0, -100},
                      {0, -100, 0, 0},
                      {4, -4, 16, -4},
                      {56, -44, 56, -56},
                      {16, -96, 4, -96},
                      {4, -96, 4, -4}});
    EXPECT_NEAR(out.arcs[0].x, 20, kEps);
    EXPECT_NEAR(out.arcs[0].y, -40, kEps);
    EXPECT_NEAR(out.arcs[0].radius, 40, kEps);
    // The third and closing corners of the outer ring are arcs 2 and 3, those of the inner ring 6
    // and 7.
    for (int j : {2, 3, 6, 7}) {
        SCOPED_TRACE("arc " + std::to_string(j));
        const CIRL c = out.arcs[j];
        const double geometry[5] = {c.x, c.y, c.radius, c.start, c.end};
        for (double v : geometry) EXPECT_EQ(v, 0.0);
        // Only the geometry of a refused arc is zero; its header still carries the pen.
        EXPECT_EQ(std::memcmp(&c.header, &out.arcs[0].header, sizeof(H_FIG)), 0);
    }
}

TEST(SteelSectionOutlines, ChannelFlangesAreTwoCThickerAtTheWebThanAtTheToe) {
    // Half the rise of a 5 degree slope across the clear flange of 75 - 6.5 = 68.5, about 2.996.
    // The given thickness of 10 therefore holds halfway along: about 7.004 at the toe and 12.996
    // at the web.
    const double c = std::tan(kP * 5 / 180) * (75 - 6.5) / 2;
    {
        // Without fillets the corners stay where the sharp lines meet.
        SCOPED_TRACE("sharp");
        const SteelOutline out = Build(Param(kChannel, {150, 75, 6.5, 10, 0, 0}));
        ASSERT_EQ(out.line_count, 8);
        // Fillets of radius 0 are still counted, as the refused corners of a box are.
        ASSERT_EQ(out.circle_count, 4);
        // The inner face of the upper flange, drawn from the toe to the web.
        const LINE& face = out.lines[2];
        EXPECT_NEAR(face.x1, 75, kEps);
        EXPECT_NEAR(face.y1, c - 10, kEps);
        EXPECT_NEAR(face.x2, 6.5, kEps);
        EXPECT_NEAR(face.y2, -10 - c, kEps);
        EXPECT_NEAR((face.y1 - face.y2) - 2 * c, 0, kEps);
        // The lower flange's face runs the other way, from web to toe, and falls by the same 2c.
        EXPECT_NEAR(out.lines[4].y2 - out.lines[4].y1, -2 * c, kEps);
        EXPECT_NEAR(out.lines[7].y1, -150, kEps);
    }
    {
        SCOPED_TRACE("filleted");
        const SteelOutline out = Build(Param(kChannel, {150, 75, 6.5, 10, 10, 5}));
        // The root fillet sits r1 off the web face and r1 off the sloped face.
        const double slope = std::tan(kP * 5 / 180);
        // The sloped face at x = 16.5 is at -12.996 + 0.875 = -12.122. A distance of 10 square to
        // the slope is 10 / cos 5° = 10.038 measured straight down, which puts the centre near y =
        // -22.160.
        const double root_y = -10 - c + 10 * slope - 10 / std::cos(kP * 5 / 180);
        EXPECT_NEAR(out.arcs[1].x, 16.5, 1e-7);
        EXPECT_NEAR(out.arcs[1].y, root_y, 1e-7);
        EXPECT_NEAR(out.arcs[1].radius, 10, kEps);
        EXPECT_NEAR(out.arcs[2].x, 16.5, 1e-7);
        // The lower half mirrors the upper about y = -75, so a height y becomes -150 - y.
        EXPECT_NEAR(out.arcs[2].y, -150 - root_y, 1e-7);
        // The toe fillet sits r2 inside the flange end.
        EXPECT_NEAR(out.arcs[0].x, 70, 1e-7);
        EXPECT_NEAR(out.arcs[0].radius, 5, kEps);
        EXPECT_NEAR(out.arcs[3].x, 70, 1e-7);
        EXPECT_NEAR(out.arcs[3].y, -150 - out.arcs[0].y, 1e-7);
        // The back and outer faces keep their sharp corners.
        ExpectLines(out, {{0, 0, 75, 0},
                          {75, 0, out.lines[1].x2, out.lines[1].y2},
                          {out.lines[2].x1, out.lines[2].y1, out.lines[2].x2, out.lines[2].y2},
                          {6.5, out.lines[3].y1, 6.5, out.lines[3].y2},
                          {out.lines[4].x1, out.lines[4].y1, out.lines[4].x2, out.lines[4].y2},
                          {75, out.lines[5].y1, 75, -150},
                          {75, -150, 0, -150},
                          {0, -150, 0, 0}});
        // The wanted list above takes the sloped faces' ends from the outline itself, so it is
        // this check that ties them to the ends of the fillets.
        ExpectClosed(out);
    }
}

TEST(SteelSectionOutlines, LipChannelBendsWithTheThicknessUpToFour) {
    EXPECT_EQ(LipChannelBend(4.5), 4.0);
    EXPECT_EQ(LipChannelBend(4.0), 4.0);
    EXPECT_EQ(LipChannelBend(3.2), 3.2);
    // H 100, A 50, C 20, t 4.5: bend radius 4.
    const SteelOutline out = Build(Param(kLipChannel, {100, 50, 20, 4.5}));
    // Here y runs upwards, unlike the H and the box. The origin is where the outer bend leaves the
    // bottom edge, so the web's outer face is at -4 and the lip's at 50 - 4 = 46; the inner faces
    // are 4.5 further in, at 0.5 and 41.5.
    ExpectLines(out, {{0, 0, 42, 0},
                      {46, 4, 46, 20},
                      {46, 20, 41.5, 20},
                      {41.5, 20, 41.5, 8.5},
                      {37.5, 4.5, 4.5, 4.5},
                      {0.5, 8.5, 0.5, 91.5},
                      {4.5, 95.5, 37.5, 95.5},
                      {41.5, 91.5, 41.5, 80},
                      {41.5, 80, 46, 80},
                      {46, 80, 46, 96},
                      {42, 100, 0, 100},
                      {-4, 96, -4, 4}});
    // The arcs follow the lines once round: the lower outer bend by the lip, the four inner bends,
    // then the other three outer ones. Inner and outer bends share one radius.
    ExpectArcs(out, {{42, 4, 4, -kQ, 0},
                     {37.5, 8.5, 4, -kQ, 0},
                     {4.5, 8.5, 4, kP, -kQ},
                     {4.5, 91.5, 4, kQ, kP},
                     {37.5, 91.5, 4, 0, kQ},
                     {42, 96, 4, 0, kQ},
                     {0, 96, 4, kQ, kP},
                     {0, 4, 4, kP, -kQ}});
    const SteelOutline thin = Build(Param(kLipChannel, {100, 50, 20, 3.2}));
    for (int j = 0; j < 8; ++j) {
        const double radius = thin.arcs[j].radius;
        EXPECT_EQ(radius, 3.2) << "arc " << j;
    }
    // The outline shifts with the bend radius: at thickness 3.2 the web's outer face is at -3.2,
    // not at -4.
    EXPECT_NEAR(thin.lines[11].x1, -3.2, kEps);
}

TEST(SteelSectionOutlines, AngleHasItsHeelAtTheOrigin) {
    // A 75 along y, B 50 along x, t 6, r1 8.5, r2 4.
    const SteelOutline out = Build(Param(kAngle, {75, 50, 6, 8.5, 4}));
    // The toe fillets of 4 round the inner edges alone: 50 - 4 = 46 and 6 - 4 = 2 on one leg, 75 -
    // 4 = 71 on the other. The root fillet touches both legs at 6 + 8.5 = 14.5.
    ExpectLines(out, {{0, 0, 50, 0},
                      {50, 0, 50, 2},
                      {46, 6, 14.5, 6},
                      {6, 14.5, 6, 71},
                      {2, 75, 0, 75},
                      {0, 75, 0, 0}});
    ExpectArcs(out, {{46, 2, 4, 0, kQ}, {14.5, 14.5, 8.5, kP, -kQ}, {2, 71, 4, 0, kQ}});
}

TEST(SteelSectionOutlines, PipeAfterAnotherSectionHoldsTwoFullCirclesAndNoLine) {
    // The outline is reused while it holds the twelve lines of an H, so the pipe has to clear them
    // and not just set the count to 0.
    SteelOutline out = Build(Param(kH, {200, 100, 6, 10, 8}));
    ASSERT_TRUE(MakeOutline(Param(kPipe, {100, 5}), SteelPen(), &out));
    EXPECT_EQ(out.line_count, 0);
    // Diameter 100 and wall 5 give radii 50 and 45. The centre at (50, 50) makes the pipe touch
    // both axes.
    ExpectArcs(out, {{50, 50, 50, 0, 0}, {50, 50, 45, 0, 0}});
    for (int j = 0; j < 2; ++j) {
        // ExpectArcs cannot tell 0 to 2π from 0 to 0, so the stored angles are compared exactly
        // here.
        const double start = out.arcs[j].start, end = out.arcs[j].end;
        EXPECT_EQ(start, end) << "arc " << j;
    }
    const LINE zero{};
    // Runs over the array's whole room, not line_count, and takes in the headers: an unused line
    // carries no pen.
    for (int i = 0; i < kOutlineLinesMax; ++i) {
        EXPECT_EQ(std::memcmp(&out.lines[i], &zero, sizeof(LINE)), 0) << "line " << i;
    }
}

// Every kind: the counts the steel list stores, the pen on every figure,
// each line's length and direction from its end points, and the rounded
// outlines closed.
TEST(SteelSectionOutlines, EveryKindCarriesItsCountsPenAndLineMeasures) {
    const struct {
        int kind;
        std::vector<double> sizes;
        bool closed;
    } cases[] = {
        {kH, {200, 100, 6, 10, 8}, true},
        {kBox, {100, 60, 5, 4}, true},
        {kPipe, {100, 5}, false},
        {kChannel, {150, 75, 6.5, 10, 10, 5}, true},
        {kLipChannel, {100, 50, 20, 3.2}, true},
        {kAngle, {75, 50, 6, 8.5, 4}, true},
    };
    const H_FIG pen = SteelPen();
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        const SteelOutline out = Build(Param(c.kind, c.sizes));
        // Starting from -1 makes a count that SectionCounts fails to write differ from any real
        // one.
        int32_t lines = -1, arcs = -1;
        ASSERT_TRUE(SectionCounts(c.kind, &lines, &arcs));
        EXPECT_EQ(out.line_count, lines);
        EXPECT_EQ(out.circle_count, arcs);
        for (int32_t i = 0; i < out.line_count; ++i) {
            const LINE& l = out.lines[i];
            EXPECT_EQ(std::memcmp(&l.header, &pen, sizeof pen), 0) << "line " << i;
            EXPECT_NEAR(l.length, std::hypot(l.x2 - l.x1, l.y2 - l.y1), 1e-12) << "line " << i;
            // Not folded by Turn: a line drawn to the left, such as the H's bottom edge, must
            // store +π as atan2 gives it, not -π.
            EXPECT_NEAR(l.angle, std::atan2(l.y2 - l.y1, l.x2 - l.x1), 1e-12) << "line " << i;
        }
        for (int32_t j = 0; j < out.circle_count; ++j) {
            EXPECT_EQ(std::memcmp(&out.arcs[j].header, &pen, sizeof pen), 0) << "arc " << j;
        }
        if (c.closed) ExpectClosed(out);
    }
    // Lines and arcs by kind number: H, box, pipe, channel, lipped channel, angle. The literal
    // figures catch a change made to the outline and to SectionCounts alike, which the loop above
    // would let through.
    const int32_t want[6][2] = {{12, 4}, {8, 8}, {0, 2}, {8, 4}, {12, 8}, {6, 3}};
    for (int k = 0; k < 6; ++k) {
        int32_t lines = -1, arcs = -1;
        EXPECT_TRUE(SectionCounts(k, &lines, &arcs));
        EXPECT_EQ(lines, want[k][0]);
        EXPECT_EQ(arcs, want[k][1]);
    }
}

TEST(SteelSectionOutlines, AKindOutsideTheSixBuildsNothing) {
    // The first two numbers past the last kind, and the largest that the uint8_t kind in Param can
    // hold.
    for (int kind : {6, 7, 255}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        SteelOutline out;
        std::memset(static_cast<void*>(&out), 0x5A, sizeof out);
        SteelOutline before;
        std::memcpy(static_cast<void*>(&before), &out, sizeof out);
        // The sizes are those of a valid H, so the kind alone causes the refusal, and the compare
        // below requires every byte of the caller's outline to be left as it was.
        EXPECT_FALSE(MakeOutline(Param(kind, {200, 100, 6, 10, 8}), SteelPen(), &out));
        EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0);
        int32_t lines = -1, arcs = -1;
        EXPECT_FALSE(SectionCounts(kind, &lines, &arcs));
        // Unlike MakeOutline, a refused SectionCounts does write its outputs: both go from -1 to
        // 0.
        EXPECT_EQ(lines, 0);
        EXPECT_EQ(arcs, 0);
    }
}

}  // namespace

}  // namespace steel_sections_test
