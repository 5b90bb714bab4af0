// The swept-line clipper of the line patterns against the frame's own
// midpoint test, on boundaries where a sweep is awkward: lines through
// vertices, along edges, tangent to a circular hole, through an arc's end,
// and a hole touching the outer loop. Every row's single hatch must give
// the very pieces the midpoint test gives for each of its swept lines, and
// the rows built to be awkward must have sent some lines to that test.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framelines/framelines.h"
#include "hatch/hatch_clipper.h"
#include "hatch/hatch_generators.h"
#include "hatch_frame_fixture.h"

namespace hatch_clipper_test {

namespace {

using hatch_test::Pen;
using hatch_test::Rect;
using hatch_test::SetLoops;
using hatch_test::Side;
using hatch_test::kTurn;

constexpr double kHalfPi = 1.5707963267949;
constexpr double kDeg = 3.1415926535898 / 180;

struct Swept {
    DPT a, b;
};

// The single pattern's swept lines over the frame's extent, as the
// generator lays them: from the start corner across the pattern angle.
std::vector<Swept> SweptLines(const CFrameLine& frame, double pitch, double angle) {
    const double left = frame.ext1.x, top = frame.ext1.y, right = frame.ext2.x, bottom = frame.ext2.y;
    const double diag = std::hypot(right - left, top - bottom);
    const double s = std::sin(angle), c = std::cos(angle);
    const DPT corner = ((s >= 0 && c >= 0) || (s < 0 && c < 0)) ? DPT{left, top} : DPT{left, bottom};
    const double across = s >= 0 ? angle - kHalfPi : angle + kHalfPi;
    const DPT u{std::cos(angle), std::sin(angle)}, v{std::cos(across), std::sin(across)};
    std::vector<Swept> out;
    for (int k = 0; k * pitch < 2 * diag; ++k) {
        const DPT mid{corner.x + (k * pitch) * v.x, corner.y + (k * pitch) * v.y};
        out.push_back({{mid.x - diag * u.x, mid.y - diag * u.y}, {mid.x + diag * u.x, mid.y + diag * u.y}});
    }
    return out;
}

// The pieces of a swept line by the midpoint test: each span between
// neighbouring crossings kept when its midpoint is inside.
std::vector<Swept> ByMidpoints(CFrameLine& frame, const Swept& s) {
    LINE l = Side(s.a.x, s.a.y, s.b.x, s.b.y);
    std::vector<DPT> crs(1000);
    const int n = frame.GetCrsPoint(&l, crs.data(), 1000);
    std::vector<Swept> out;
    for (int i = 0; i + 1 < n; ++i) {
        DPT p = crs[i], q = crs[i + 1];
        if (frame.EffectiveArea(&p, &q)) out.push_back({p, q});
    }
    return out;
}

CIRL Circle(double x, double y, double r, double start, double end) {
    CIRL c{};
    c.x = x, c.y = y, c.radius = r, c.start = start, c.end = end;
    return c;
}

std::vector<LINE> Chain(const std::vector<DPT>& v) {
    std::vector<LINE> out;
    for (size_t i = 0; i < v.size(); ++i) {
        const DPT& p = v[i];
        const DPT& q = v[(i + 1) % v.size()];
        out.push_back(Side(p.x, p.y, q.x, q.y));
    }
    return out;
}

struct Row {
    std::string name;
    std::function<void()> frame;
    double angle;
    double pitch;
    bool awkward;  // some swept line must have gone to the midpoint test
};

// The rows that are not awkward keep every swept line farther than the
// frame's pick box (0.1 each way) from any vertex and arc end: nearer, the
// frame takes the vertex itself as the crossing, which the clipper does
// not (see NearATipTheCrossingsStayOnTheSweptLine).

std::vector<Row> Rows() {
    const auto diamond = [] { SetLoops({Chain({{50, 0}, {100, 50}, {50, 100}, {0, 50}})}, {}); };
    // A notch whose bottom vertex (50, 50) the horizontal lines touch and
    // whose sides the 45 degree lines run along.
    const auto notch = [] { SetLoops({Chain({{0, 0}, {100, 0}, {100, 100}, {50, 50}, {0, 100}})}, {}); };
    const auto square_hole = [] { SetLoops({Rect(0, 0, 100, 100), Rect(20, 20, 40, 40)}, {}); };
    const auto round_hole = [] { SetLoops({Rect(0, 0, 100, 100)}, {Circle(50, 50, 10, 0, kTurn)}); };
    // The left half a square, the right half an arc from (50, 0) to (50, 100).
    const auto d_shape = [] {
        SetLoops({}, {});
        const std::vector<LINE> sides = Chain({{50, 100}, {0, 100}, {0, 0}, {50, 0}});
        for (int i = 0; i < 3; ++i) CFrameLine::b_line[i] = sides[static_cast<size_t>(i)];
        CFrameLine::b_cirl[0] = Circle(50, 50, 50, -kHalfPi, kHalfPi);
        CFrameLine::p_frm.line_marks[1] = 3;
        CFrameLine::p_frm.arc_marks[1] = 1;
        CFrameLine::p_frm.loop_count = 1;
        CFrameLine::Pt = B_PTR{3, 1};
    };
    // Off the middle, so that no midpoint's upright passes the hole's
    // vertices (see AHoleTouchingTheOuterLoopHidesNoLine).
    const auto corner_hole = [] {
        SetLoops({Rect(0, 0, 100, 100), Chain({{30, 0}, {40, 10}, {30, 20}, {20, 10}})}, {});
    };
    const auto edge_hole = [] { SetLoops({Rect(0, 0, 100, 100), Rect(40, 0, 60, 20)}, {}); };
    return {
        {"through a diamond's side vertices, touching its top and bottom", diamond, 0, 5, true},
        {"through a diamond's vertices upright", diamond, 90 * kDeg, 5, true},
        {"a diamond off its vertices", diamond, 0, 3.3, false},
        {"touching a notch's vertex", notch, 0, 5, true},
        {"along a notch's sides", notch, 45 * kDeg, 5 * std::sqrt(2.0), true},
        {"along the edges of a square hole", square_hole, 0, 5, true},
        {"along the edges of a square hole upright", square_hole, 90 * kDeg, 5, true},
        {"a square hole at 30 degrees", square_hole, 30 * kDeg, 4.3, false},
        {"tangent to a circular hole and through its start point", round_hole, 0, 5, true},
        {"a circular hole at 60 degrees", round_hole, 60 * kDeg, 3.3, false},
        {"through an arc's ends", d_shape, 90 * kDeg, 5, true},
        {"along the edges at an arc's ends", d_shape, 0, 5, true},
        {"an arc at 45 degrees", d_shape, 45 * kDeg, 3.3, false},
        {"a hole's vertex on the outer loop", corner_hole, 90 * kDeg, 5, true},
        {"a hole's vertex on the outer loop, along the edge", corner_hole, 0, 5, true},
        {"a hole's side along the outer loop", edge_hole, 90 * kDeg, 2.5, true},
    };
}

TEST(HatchClipper, SweepsAgreeWithTheMidpointTestOnAwkwardBoundaries) {
    CFrameLine frame;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        row.frame();
        ASSERT_EQ(frame.GetFrameExtent(), 1);
        hatch::PatternParams p;
        p.len3 = row.pitch;
        p.angle1 = row.angle;
        hatch::Figures f;
        ASSERT_EQ(hatch::Generate(100, frame, p, Pen(), nullptr, &f), hatch::Outcome::kMade);

        std::vector<Swept> expected;
        int to_midpoints = 0;
        const std::vector<Swept> lines = SweptLines(frame, row.pitch, row.angle);
        hatch::SweepClipper clipper(std::cos(row.angle), std::sin(row.angle));
        for (const Swept& s : lines) {
            const std::vector<Swept> pieces = ByMidpoints(frame, s);
            expected.insert(expected.end(), pieces.begin(), pieces.end());
            const int n = clipper.Cross(s.a, s.b);
            if (n < 0) {
                ++to_midpoints;
                continue;
            }
            // A line the clipper answers alone pairs its crossings as the
            // midpoint test keeps them.
            ASSERT_EQ(n, 2 * static_cast<int>(pieces.size())) << s.a.x << "," << s.a.y << " " << s.b.x << "," << s.b.y;
            for (size_t i = 0; i < pieces.size(); ++i) {
                EXPECT_NEAR(clipper.At(static_cast<int>(2 * i)).x, pieces[i].a.x, 1e-6);
                EXPECT_NEAR(clipper.At(static_cast<int>(2 * i)).y, pieces[i].a.y, 1e-6);
                EXPECT_NEAR(clipper.At(static_cast<int>(2 * i + 1)).x, pieces[i].b.x, 1e-6);
                EXPECT_NEAR(clipper.At(static_cast<int>(2 * i + 1)).y, pieces[i].b.y, 1e-6);
            }
        }
        if (row.awkward) {
            EXPECT_GT(to_midpoints, 0);
        }
        EXPECT_FALSE(expected.empty());
        ASSERT_EQ(f.lines.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const LINE& l = f.lines[i];
            EXPECT_NEAR(l.x1, expected[i].a.x, 1e-6) << i;
            EXPECT_NEAR(l.y1, expected[i].a.y, 1e-6) << i;
            EXPECT_NEAR(l.x2, expected[i].b.x, 1e-6) << i;
            EXPECT_NEAR(l.y2, expected[i].b.y, 1e-6) << i;
        }
    }
}

// A swept line 0.05 above a diamond's tip crosses its two sides 0.1 apart.
// The frame's own crossing test takes the tip as the crossing of both and
// drops the piece; the clipper keeps it, its ends on the swept line.
TEST(HatchClipper, NearATipTheCrossingsStayOnTheSweptLine) {
    CFrameLine frame;
    SetLoops({Chain({{50, 0}, {100, 50}, {50, 100}, {0, 50}})}, {});
    ASSERT_EQ(frame.GetFrameExtent(), 1);
    hatch::PatternParams p;
    p.len3 = 9.995;  // the eleventh line at y 0.05
    hatch::Figures f;
    ASSERT_EQ(hatch::Generate(100, frame, p, Pen(), nullptr, &f), hatch::Outcome::kMade);
    ASSERT_FALSE(f.lines.empty());
    const LINE tip = f.lines.back();
    EXPECT_NEAR(tip.y1, 0.05, 1e-9);
    EXPECT_NEAR(tip.y2, 0.05, 1e-9);
    EXPECT_NEAR(tip.x1, 49.95, 1e-9);
    EXPECT_NEAR(tip.x2, 50.05, 1e-9);
    EXPECT_NEAR(tip.length, 0.1, 1e-9);
}

// A line clear of every vertex whose midpoint lies straight above a hole's
// vertex on the outer loop: the frame's inside test, counting crossings
// along the upright through that midpoint, meets the touching vertex and
// takes the midpoint as outside. The clipper's parity keeps the line.
TEST(HatchClipper, AHoleTouchingTheOuterLoopHidesNoLine) {
    CFrameLine frame;
    SetLoops({Rect(0, 0, 100, 100), Chain({{50, 0}, {60, 10}, {50, 20}, {40, 10}})}, {});
    ASSERT_EQ(frame.GetFrameExtent(), 1);
    hatch::PatternParams p;
    p.len3 = 5;
    hatch::Figures f;
    ASSERT_EQ(hatch::Generate(100, frame, p, Pen(), nullptr, &f), hatch::Outcome::kMade);
    for (double y : {95.0, 50.0, 25.0}) {
        int across = 0;
        for (const LINE& l : f.lines)
            across += std::fabs(l.y1 - y) < 1e-9 && std::fabs(l.y2 - y) < 1e-9 &&
                      std::fabs(std::fabs(l.x2 - l.x1) - 100) < 1e-9;
        EXPECT_EQ(across, 1) << y;
    }
}

// A circle or arc's crossings: a line through an arc passes it twice, a
// line past the arc's span not at all, whatever the full circle would do.
TEST(HatchClipper, ArcsCountOnlyWithinTheirSpan) {
    CFrameLine frame;
    SetLoops({}, {});
    // The upper half of a circle of radius 10 about the origin.
    CFrameLine::b_cirl[0] = Circle(0, 0, 10, 0, 2 * kHalfPi);
    CFrameLine::Pt = B_PTR{0, 1};
    hatch::SweepClipper upright(0, 1);
    EXPECT_EQ(upright.Cross(DPT{6, -50}, DPT{6, 50}), -1) << "one crossing leaves the count odd";
    hatch::SweepClipper across(1, 0);
    EXPECT_EQ(across.Cross(DPT{-50, 6}, DPT{50, 6}), 2);
    EXPECT_NEAR(across.At(0).x, -8, 1e-9);
    EXPECT_NEAR(across.At(1).x, 8, 1e-9);
    EXPECT_EQ(across.Cross(DPT{-50, -6}, DPT{50, -6}), 0);
    EXPECT_EQ(across.Cross(DPT{-50, 10}, DPT{50, 10}), -1) << "tangent";
    EXPECT_EQ(across.Cross(DPT{-50, 0}, DPT{50, 0}), -1) << "through the arc's ends";
}

}  // namespace

}  // namespace hatch_clipper_test
