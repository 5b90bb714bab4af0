// Openings (616, 617) through the module's binding on the recording
// surface: the band fitted to a straight and an arc wall for each base
// point, the placement with its undo step and the wall cut open, the
// refused placements, and the delete by click and by window with the
// walls closed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "UndoStack/UndoStack.h"
#include "arcset/arcset.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "wall/tests/wall_fixture.h"
#include "wall/wall_command.h"
#include "wallset/wallset.h"

namespace wall_openings_test {

namespace {

constexpr HWND kWindow = 0x5c72;
constexpr double kQuarter = 1.5707963267949;

LINE Seg(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    return l;
}

// The four lines of a side from p to q between the offsets `left` and
// `right` of the guide (face_a on the left, face_b on the right).
STRAIGHT_SIDE Side(DPT p, DPT q, double left, double right) {
    const double a = std::atan2(q.y - p.y, q.x - p.x), nx = -std::sin(a), ny = std::cos(a);
    STRAIGHT_SIDE s{};
    s.lines[0] = Seg(p.x + nx * left, p.y + ny * left, q.x + nx * left, q.y + ny * left);
    s.lines[1] = Seg(p.x - nx * right, p.y - ny * right, q.x - nx * right, q.y - ny * right);
    s.lines[2] = Seg(s.lines[0].x1, s.lines[0].y1, s.lines[1].x1, s.lines[1].y1);
    s.lines[3] = Seg(s.lines[0].x2, s.lines[0].y2, s.lines[1].x2, s.lines[1].y2);
    return s;
}

struct Near {
    double x, y;
};
::testing::AssertionResult Ends(const LINE& l, Near a, Near b) {
    const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
    if (std::hypot(x1 - a.x, y1 - a.y) < 1e-6 && std::hypot(x2 - b.x, y2 - b.y) < 1e-6)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
}

class WallOpeningsTest : public WallSurfaceTest {
protected:
    // The view unscrolled: a base point lies half a pixel off the pixel the
    // mouse stands on (Pixel).
    WallOpeningsTest() : WallSurfaceTest(kWindow, "/home/user/wall_openings.zem", 0) {}

    // 616 with the opening dialog decided.
    void StartPlacing(double width, int base_point = 957, double offset = 0, int sill = 1) {
        ASSERT_EQ(module.start(CWallCommand::kOpening), 1);
        B_OPEN p{};
        p.width = width;
        p.base_point = static_cast<int16_t>(base_point);
        p.offset = offset;
        p.sill = static_cast<uint8_t>(sill);
        ASSERT_EQ(SendRecord(CWallCommand::kOpening, CWallCommand::kDecide, &p, sizeof p), 1);
        ASSERT_EQ(Shared().wall_step, 2);
        ClearUiRecord();
    }

    // A straight wall p-q, `t` thick about its guide, finishes f1 (left)
    // and f2 (right), the finish running on by f3.
    static void AddWall(DPT p, DPT q, double t, double f1 = 0, double f2 = 0, double f3 = 0) {
        B_WALL param{};
        param.start = p;
        param.end = q;
        param.thickness = t;
        param.offset = t / 2;
        param.finish1 = f1;
        param.finish2 = f2;
        param.finish_run_on = f3;
        FRAME1 frame{};
        frame.sides[0] = Side(p, q, t / 2, t / 2);
        frame.sides[1] = Side(p, q, t / 2 + f1, t / 2 + f2);
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
    }
    // An arc wall about the origin on the guide of radius r from a0 to a1,
    // `t` thick, finish f on both faces, running on by f3.
    static void AddArcWall(double r, double a0, double a1, double t, double f, double f3) {
        B_WALL param{};
        param.thickness = t;
        param.offset = t / 2;
        param.finish1 = f;
        param.finish2 = f;
        param.finish_run_on = f3;
        FRAME2 frame{};
        const double radii[2][2] = {{r + t / 2, r - t / 2}, {r + t / 2 + f, r - t / 2 - f}};
        for (int s = 0; s < 2; ++s) {
            for (int k = 0; k < 2; ++k) {
                CIRL& c = frame.sides[s].faces[k];
                c.radius = radii[s][k];
                c.start = a0, c.end = a1;
            }
            const double angles[2] = {a0, a1};
            for (int k = 0; k < 2; ++k) {
                frame.sides[s].caps[k] = Seg(radii[s][0] * std::cos(angles[k]), radii[s][0] * std::sin(angles[k]),
                                             radii[s][1] * std::cos(angles[k]), radii[s][1] * std::sin(angles[k]));
            }
        }
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
    }

    void ClickOnly(double x, double y) {
        const POINT p = W(x, y);
        Click(p.x, p.y);
    }
    // The base point the window pixel nearest (x, y) stands for.
    static DPT Pixel(double x, double y) {
        const POINT p = W(x, y);
        return DPT{p.x - 210.0, 148.5 - p.y};
    }
    static LINE BandLine(int k) { return CWorkList::data.line[k]; }
    static CIRL BandArc(int k) { return CWorkList::data.cirl[k]; }
    static int Count(int kind) { return CWorkList::data.pos.count[kind]; }
};

// ---- The band ----

// A wall along x at y = 0, 15 thick, finishes 1 and 1, running on by 1;
// an opening 18 wide: the body cut is 20 long over the depth 15, the finish
// cut 18 long over 17, fitted to the foot of the cursor on the centre line.
TEST_F(WallOpeningsTest, TheStraightBandSpansTheWallAndSitsByItsBasePointAndOffset) {
    const struct {
        int base_point;
        double offset;
        double finish_from;  // the finish cut's -x end
    } cases[] = {{957, 0, 41}, {956, 0, 50}, {958, 0, 32}, {957, 5, 46}, {956, -3, 47}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base_point);
        SCOPED_TRACE(c.offset);
        FreeLists();
        AddWall(DPT{0, 0}, DPT{200, 0}, 15, 1, 1, 1);
        StartPlacing(18, c.base_point, c.offset);
        surface.Clear();
        MoveTo(50, 3);
        ASSERT_EQ(Count(1), 8);
        EXPECT_EQ(Count(2), 0);
        const double f0 = c.finish_from, b0 = f0 - 1;
        EXPECT_TRUE(Ends(BandLine(0), {b0, -7.5}, {b0 + 20, -7.5}));
        EXPECT_TRUE(Ends(BandLine(1), {b0, 7.5}, {b0 + 20, 7.5}));
        EXPECT_TRUE(Ends(BandLine(2), {b0, -7.5}, {b0, 7.5}));
        EXPECT_TRUE(Ends(BandLine(3), {b0 + 20, -7.5}, {b0 + 20, 7.5}));
        EXPECT_TRUE(Ends(BandLine(4), {f0, -8.5}, {f0 + 18, -8.5}));
        EXPECT_TRUE(Ends(BandLine(7), {f0 + 18, -8.5}, {f0 + 18, 8.5}));
        EXPECT_EQ(int{BandLine(0).header.line_width}, 1);
        EXPECT_EQ(surface.XorLeft().size(), 4u) << "the body cut is shown";
        MoveTo(60, -3);
        EXPECT_EQ(surface.XorLeft().size(), 4u) << "the last band is taken off as the next is drawn";
        EXPECT_NEAR(double{BandLine(0).x1}, b0 + 10, 1e-9);
    }
}

// Side 1 of a wall with unequal finishes has its centre line off side 0's:
// the finish cut is centred on it, whatever way the wall runs.
TEST_F(WallOpeningsTest, TheFinishCutSitsOnItsOwnCentreLineInASlopedWall) {
    AddWall(DPT{0, 0}, DPT{0, 200}, 10, 1, 3);  // runs up: face_a on the -x side
    StartPlacing(20);
    MoveTo(2, 100);
    ASSERT_EQ(Count(1), 8);
    // Side 1 spans x from -6 (left, 5 + 1) to 8 (right, 5 + 3): centre x = 1.
    const LINE a = BandLine(4), b = BandLine(5);
    const double cx = (double{a.x1} + double{a.x2} + double{b.x1} + double{b.x2}) / 4;
    const double cy = (double{a.y1} + double{a.y2} + double{b.y1} + double{b.y2}) / 4;
    EXPECT_NEAR(cx, 1, 1e-9);
    EXPECT_NEAR(cy, Pixel(2, 100).y, 1e-9);
    EXPECT_NEAR(std::hypot(double{a.x2} - double{a.x1}, double{a.y2} - double{a.y1}), 20, 1e-9);
    EXPECT_NEAR(std::fabs(double{a.x1} - double{b.x1}), 14, 1e-9) << "the finish depth across the wall";
}

TEST_F(WallOpeningsTest, TheArcBandKeepsTheWallsCentreAndRadiiOverTheCutsAngles) {
    AddArcWall(100, 0, kQuarter, 10, 1, 1);
    StartPlacing(18);
    const double t = kQuarter / 2;
    MoveTo(102 * std::cos(t), 102 * std::sin(t));
    ASSERT_EQ(Count(1), 4);
    ASSERT_EQ(Count(2), 4);
    const DPT at = Pixel(102 * std::cos(t), 102 * std::sin(t));
    const double theta = std::atan2(at.y, at.x);
    const double radii[4] = {105, 95, 106, 94};
    const double halves[4] = {0.1, 0.1, 0.09, 0.09};  // (9 + 1) / 100 and 9 / 100, the finish mean radius 100
    for (int k = 0; k < 4; ++k) {
        const CIRL c = BandArc(k);
        EXPECT_NEAR(double{c.radius}, radii[k], 1e-9) << k;
        EXPECT_NEAR(double{c.x}, 0, 1e-9);
        EXPECT_NEAR(double{c.start}, theta - halves[k], 1e-9) << k;
        EXPECT_NEAR(double{c.end}, theta + halves[k], 1e-9) << k;
    }
    EXPECT_TRUE(Ends(BandLine(0), {105 * std::cos(theta - 0.1), 105 * std::sin(theta - 0.1)},
                     {95 * std::cos(theta - 0.1), 95 * std::sin(theta - 0.1)}));
    EXPECT_EQ(surface.XorLeft().size(), 4u) << "side 0's two arcs and two caps";
}

TEST_F(WallOpeningsTest, TheBandShiftsAlongTheArcByTheBasePoint) {
    AddArcWall(100, 0, kQuarter, 10, 1, 0);
    for (int base : {956, 958}) {
        StartPlacing(20, base);
        MoveTo(100, 20);
        const DPT at = Pixel(100, 20);
        const double theta = std::atan2(at.y, at.x);
        const double shift = base == 956 ? 0.1 : -0.1;  // half the width over the mean radius
        EXPECT_NEAR(double{BandArc(2).start}, theta + shift - 0.1, 1e-6) << base;
        EXPECT_NEAR(double{BandArc(2).end}, theta + shift + 0.1, 1e-6) << base;
    }
}

// Over no wall the band is the first wall's cut centred on the cursor,
// square to the group; with no wall at all there is no band and a click
// places nothing.
TEST_F(WallOpeningsTest, OffTheWallsTheBandTakesTheFirstWallsDepthsAndWithoutWallsThereIsNone) {
    StartPlacing(18);
    MoveTo(50, 50);
    EXPECT_EQ(Count(1), 0);
    EXPECT_TRUE(surface.XorLeft().empty());
    ClickOnly(50, 50);
    EXPECT_EQ(COpenwallList::No, 0);

    AddWall(DPT{0, 0}, DPT{0, 200}, 15, 1, 2, 1);
    MoveTo(100, 50);
    ASSERT_EQ(Count(1), 8);
    const DPT at = Pixel(100, 50);
    EXPECT_TRUE(Ends(BandLine(0), {at.x - 10, at.y - 7.5}, {at.x + 10, at.y - 7.5}));
    EXPECT_TRUE(Ends(BandLine(5), {at.x - 9, at.y + 9}, {at.x + 9, at.y + 9})) << "depth 15 + 1 + 2";
}

// ---- Placing ----

TEST_F(WallOpeningsTest, AClickPlacesTheOpeningCutsTheWallAndRecordsOneStep) {
    AddWall(DPT{0, 0}, DPT{200, 0}, 15, 1, 1, 1);
    const int whole = CWallList::data[0].line_count;
    StartPlacing(18);
    MoveTo(50, 3);
    ClickOnly(80, -2);  // moved along the wall from where the band was drawn
    ASSERT_EQ(COpenwallList::No, 1);
    const OPEN o = COpenwallList::data[0];
    EXPECT_EQ(int32_t{o.line_count}, 8);
    EXPECT_EQ(int32_t{o.circle_count}, 0);
    EXPECT_TRUE(Ends(o.frame[0].straight.lines[0], {70, -7.5}, {90, -7.5}));
    EXPECT_TRUE(Ends(o.frame[1].straight.lines[1], {71, 8.5}, {89, 8.5}));
    EXPECT_EQ(int16_t{o.lines[0].header.layer}, int16_t{Shared().open_pen.layer});
    EXPECT_GT(int32_t{CWallList::data[0].line_count}, whole) << "the wall's faces are cut";
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(int{CZemInfo::f_dsp.repainted}, 1) << "the next move draws a fresh band";
    EXPECT_EQ(Count(1), 8) << "the band stays in the buffer";
    EXPECT_EQ(Beeps(), 0);

    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(COpenwallList::No, 0);
    EXPECT_EQ(int32_t{CWallList::data[0].line_count}, whole) << "the wall closed again";
}

TEST_F(WallOpeningsTest, AClickInNoWallPlacesTheStraightOpeningWhereTheBandWas) {
    AddWall(DPT{0, 0}, DPT{200, 0}, 15);
    StartPlacing(18);
    MoveTo(50, 3);
    ClickOnly(50, 100);
    ASSERT_EQ(COpenwallList::No, 1);
    EXPECT_TRUE(Ends(COpenwallList::data[0].frame[0].straight.lines[0], {41, -7.5}, {59, -7.5}));
}

TEST_F(WallOpeningsTest, AnArcOpeningIsPlacedInTheArcWallWithItsAnglesMoved) {
    AddArcWall(100, 0, kQuarter, 10, 1, 0);
    StartPlacing(20);
    MoveTo(100, 20);
    ClickOnly(20, 100);
    ASSERT_EQ(COpenwallList::No, 1);
    const OPEN o = COpenwallList::data[0];
    EXPECT_EQ(int32_t{o.circle_count}, 4);
    const DPT at = Pixel(20, 100);
    const double theta = std::atan2(at.y, at.x);
    const CIRL body = o.frame[0].arc.faces[0];
    EXPECT_NEAR(double{body.radius}, 105, 1e-9);
    EXPECT_NEAR(double{body.start}, theta - 0.1, 1e-6);
    EXPECT_NEAR(double{body.end}, theta + 0.1, 1e-6);
    const LINE cap = o.frame[1].arc.caps[0];
    EXPECT_NEAR(std::hypot(double{cap.x1}, double{cap.y1}), 106, 1e-9);
    EXPECT_NEAR(std::atan2(double{cap.y1}, double{cap.x1}), theta - 0.1, 1e-6);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

// The band of one kind cannot be laid as the other: an arc band outside
// its wall, or a band of either kind clicked into a wall of the other.
TEST_F(WallOpeningsTest, ABandOfOneKindIsNeverPlacedAsTheOther) {
    AddWall(DPT{200, -100}, DPT{200, 100}, 10);
    AddArcWall(100, 0, kQuarter, 10, 1, 0);
    const struct {
        const char* name;
        Near moved, clicked;
    } cases[] = {
        {"arc band, click in no wall", {100, 20}, {0, -100}},
        {"arc band, click in a straight wall", {100, 20}, {200, 0}},
        {"straight band, click in an arc wall", {200, 0}, {100, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartPlacing(20);
        MoveTo(c.moved.x, c.moved.y);
        ClickOnly(c.clicked.x, c.clicked.y);
        EXPECT_EQ(COpenwallList::No, 0);
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    }
}

TEST_F(WallOpeningsTest, CancelTakesTheBandOffTheScreen) {
    AddArcWall(100, 0, kQuarter, 10, 1, 0);
    AddWall(DPT{200, -100}, DPT{200, 100}, 10);
    for (Near at : {Near{100, 20}, Near{200, 0}}) {
        StartPlacing(20);
        surface.Clear();
        MoveTo(at.x, at.y);
        ASSERT_FALSE(surface.XorLeft().empty());
        ASSERT_EQ(module.cancel(), 1);
        EXPECT_TRUE(surface.XorLeft().empty()) << at.x;
    }
}

// ---- The wall closed at the cut ----

DPT Start(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT End(const LINE& l) { return DPT{l.x2, l.y2}; }
bool Same(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-6; }
bool SameSegment(const LINE& a, const LINE& b) {
    return (Same(Start(a), Start(b)) && Same(End(a), End(b))) || (Same(Start(a), End(b)) && Same(End(a), Start(b)));
}
double Wrapped(double a) {
    a = std::fmod(a, 2 * M_PI);
    return a < 0 ? a + 2 * M_PI : a;
}
// How far two arcs of one circle run together.
double Overlap(const CIRL& a, const CIRL& b) {
    double sa = a.start, ea = a.end, sb = b.start, eb = b.end;
    double spans[2] = {Wrapped(ea - sa), Wrapped(eb - sb)};
    double sum = 0;
    for (double shift : {-2 * M_PI, 0.0, 2 * M_PI}) {
        const double s0 = Wrapped(sa), s1 = Wrapped(sb) + shift;
        sum += std::max(0.0, std::min(s0 + spans[0], s1 + spans[1]) - std::max(s0, s1));
    }
    return sum;
}
// How far line l runs along the face f (both on one carrying line).
double Overlap(const LINE& l, const LINE& f) {
    const double fx = f.x2 - f.x1, fy = f.y2 - f.y1, len = std::hypot(fx, fy);
    const auto off = [&](const DPT& p) { return std::fabs((p.x - f.x1) * fy - (p.y - f.y1) * fx) / len; };
    if (off(Start(l)) > 1e-6 || off(End(l)) > 1e-6) return 0;
    const auto along = [&](const DPT& p) { return ((p.x - f.x1) * fx + (p.y - f.y1) * fy) / len; };
    const double a = along(Start(l)), b = along(End(l));
    return std::max(0.0, std::min(std::max(a, b), len) - std::max(std::min(a, b), 0.0));
}

// The opening closes the walls it cuts: each cap of its two cuts (the
// body's and the finish's) is a line of a wall, a jamb; the faces of that
// side end at both ends of it; and no face of a wall runs on inside a cut.
::testing::AssertionResult ClosedBy(const OPEN& o) {
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    for (long w = 0; w < CWallList::No; ++w) {
        const WALL& wall = CWallList::data[w];
        for (int k = 0; k < wall.line_count; ++k) lines.push_back(wall.lines[k]);
        for (int k = 0; k < wall.circle_count; ++k) arcs.push_back(wall.circles[k]);
    }
    const bool arc = o.circle_count != 0;
    std::vector<LINE> caps;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 2; ++k) caps.push_back(arc ? o.frame[s].arc.caps[k] : o.frame[s].straight.lines[2 + k]);
    const auto is_jamb = [&](const LINE& l) {
        return std::any_of(caps.begin(), caps.end(), [&](const LINE& c) { return SameSegment(l, c); });
    };
    for (size_t c = 0; c < caps.size(); ++c) {
        const LINE cap = caps[c];
        if (std::none_of(lines.begin(), lines.end(), [&](const LINE& l) { return SameSegment(l, cap); }))
            return ::testing::AssertionFailure() << "cut " << c / 2 << " has no jamb at its end " << c % 2;
        for (const DPT& end : {Start(cap), End(cap)}) {
            bool met = false;
            for (const LINE& l : lines) met |= !is_jamb(l) && (Same(Start(l), end) || Same(End(l), end));
            for (const CIRL& a : arcs) {
                DPT s{}, e{};
                GetCircleSpt(&a, &s);
                GetCircleEpt(&a, &e);
                met |= Same(s, end) || Same(e, end);
            }
            if (!met)
                return ::testing::AssertionFailure()
                       << "no face ends at the jamb's end (" << end.x << ", " << end.y << ") of cut " << c / 2;
        }
    }
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 2; ++k) {
            if (arc) {
                const CIRL face = o.frame[s].arc.faces[k];
                for (const CIRL& a : arcs) {
                    const bool concentric = std::hypot(a.x - face.x, a.y - face.y) < 1e-6 &&
                                            std::fabs(a.radius - face.radius) < 1e-6;
                    if (concentric && Overlap(a, face) > 1e-6)
                        return ::testing::AssertionFailure() << "an arc runs on through cut " << s;
                }
            } else {
                const LINE face = o.frame[s].straight.lines[k];
                for (const LINE& l : lines)
                    if (Overlap(l, face) > 1e-6) return ::testing::AssertionFailure() << "a face runs on through cut " << s;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Every number of the walls' figures, in order.
std::vector<double> WallFigures() {
    std::vector<double> v;
    for (long w = 0; w < CWallList::No; ++w) {
        const WALL& wall = CWallList::data[w];
        v.push_back(wall.line_count);
        v.push_back(wall.circle_count);
        for (int k = 0; k < wall.line_count; ++k) {
            const LINE l = wall.lines[k];
            v.insert(v.end(), {l.x1, l.y1, l.x2, l.y2});
        }
        for (int k = 0; k < wall.circle_count; ++k) {
            const CIRL c = wall.circles[k];
            v.insert(v.end(), {c.x, c.y, c.radius, c.start, c.end});
        }
    }
    return v;
}

// Two walls 15 thick with finishes of 1 meeting at (100, 0) in a mitred
// corner: one along x from the origin, one from there up to (100, 100).
void AddCorner() {
    for (int w = 0; w < 2; ++w) {
        const DPT p = w == 0 ? DPT{0, 0} : DPT{100, 0}, q = w == 0 ? DPT{100, 0} : DPT{100, 100};
        B_WALL param{};
        param.start = p, param.end = q;
        param.thickness = 15, param.offset = 7.5, param.finish1 = 1, param.finish2 = 1;
        FRAME1 frame{};
        for (int s = 0; s < 2; ++s) {
            const double h = s == 0 ? 7.5 : 8.5;
            STRAIGHT_SIDE side = Side(p, q, h, h);
            // Both walls' faces run to the corner's inner and outer points.
            const DPT inner{100 - h, h}, outer{100 + h, -h};
            if (w == 0) {
                side.lines[0].x2 = inner.x, side.lines[0].y2 = inner.y;
                side.lines[1].x2 = outer.x, side.lines[1].y2 = outer.y;
                side.lines[3] = Seg(inner.x, inner.y, outer.x, outer.y);
            } else {
                side.lines[0].x1 = inner.x, side.lines[0].y1 = inner.y;
                side.lines[1].x1 = outer.x, side.lines[1].y1 = outer.y;
                side.lines[2] = Seg(inner.x, inner.y, outer.x, outer.y);
            }
            frame.sides[s] = side;
        }
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
    }
}

class WallClosedTest : public WallOpeningsTest {};

// An opening placed in each kind of wall: the wall is closed across at both
// ends of each cut, its faces of each side end on that side's jambs, the
// body's where the body cut ends (the width and the finish's run-on past
// each side) and the finish's where the finish cut does; undo gives the
// walls their figures back, redo the cut ones.
TEST_F(WallClosedTest, AnOpeningClosesTheWallAcrossAtTheEndsOfItsCuts) {
    const struct {
        const char* name;
        void (*build)();
        Near at;
        size_t walls_cut;  // walls whose figures change
    } cases[] = {
        {"a straight wall", [] { AddWall(DPT{0, 0}, DPT{200, 0}, 15); }, {100, 2}, 1},
        {"finishes running on", [] { AddWall(DPT{0, 0}, DPT{200, 0}, 15, 1, 1, 1); }, {100, -2}, 1},
        {"a sloped wall, unequal finishes", [] { AddWall(DPT{-100, -60}, DPT{100, 60}, 12, 1, 3, 2); }, {0, 0}, 1},
        {"near a mitred corner", AddCorner, {80, 3}, 1},
        {"across the joint of two walls",
         [] {
             AddWall(DPT{0, 0}, DPT{100, 0}, 15, 1, 1, 1);
             AddWall(DPT{100, 0}, DPT{200, 0}, 15, 1, 1, 1);
         },
         {96, 0}, 2},
        {"an arc wall", [] { AddArcWall(100, 0, kQuarter, 10, 1, 1); }, {71, 71}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreeLists();
        CUndoStack().FreeMemory();
        c.build();
        const std::vector<double> whole = WallFigures();
        std::vector<WALL> before(CWallList::data, CWallList::data + CWallList::No);
        StartPlacing(18);
        MoveTo(c.at.x, c.at.y);
        ClickOnly(c.at.x, c.at.y);
        ASSERT_EQ(COpenwallList::No, 1);
        EXPECT_EQ(Beeps(), 0);
        EXPECT_TRUE(ClosedBy(COpenwallList::data[0]));
        size_t changed = 0;
        for (long w = 0; w < CWallList::No; ++w)
            changed += std::memcmp(&before[w], &CWallList::data[w], sizeof(WALL)) != 0 ? 1 : 0;
        EXPECT_EQ(changed, c.walls_cut);
        const std::vector<double> cut = WallFigures();

        ASSERT_EQ(CUndoStack::UndoSteps(), 1);
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(COpenwallList::No, 0);
        EXPECT_EQ(WallFigures(), whole) << "the walls whole again";
        ASSERT_EQ(CUndoStack().Redo(), 1);
        ASSERT_EQ(COpenwallList::No, 1);
        EXPECT_EQ(WallFigures(), cut);
        EXPECT_TRUE(ClosedBy(COpenwallList::data[0]));
        ASSERT_EQ(module.cancel(), 1);
    }
}

// With finishes running on by 1, the body cut is 20 long and the finish cut
// 18: the body's faces end 10 from the opening's middle on the body's
// jambs, the finish's faces 9 from it on the finish's, as at the wall's own
// ends the finish reaches past the body.
TEST_F(WallClosedTest, TheFinishReachesPastTheBodyAtTheJambsAsAtTheWallsEnds) {
    AddWall(DPT{0, 0}, DPT{200, 0}, 15, 1, 1, 1);
    StartPlacing(18);
    MoveTo(100, 0);
    ClickOnly(100, 0);
    ASSERT_EQ(COpenwallList::No, 1);
    const double mid = Pixel(100, 0).x;
    std::vector<std::vector<double>> jambs;  // x, the two ends' y, sorted
    const WALL& wall = CWallList::data[0];
    for (int k = 0; k < wall.line_count; ++k) {
        const LINE l = wall.lines[k];
        const double x1 = l.x1, x2 = l.x2, y1 = l.y1, y2 = l.y2;
        if (std::fabs(x1 - x2) < 1e-9 && std::fabs(x1 - mid) < 15)
            jambs.push_back({x1 - mid, std::min(y1, y2), std::max(y1, y2)});
    }
    std::sort(jambs.begin(), jambs.end());
    const std::vector<std::vector<double>> want = {{-10, -7.5, 7.5}, {-9, -8.5, 8.5}, {9, -8.5, 8.5}, {10, -7.5, 7.5}};
    ASSERT_EQ(jambs.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k)
        for (size_t n = 0; n < 3; ++n) EXPECT_NEAR(jambs[k][n], want[k][n], 1e-9) << k;
}

// ---- Delete ----

class OpeningDeleteTest : public WallOpeningsTest {
protected:
    // Two walls along x at y = 0 and y = 100, an opening cut into each.
    void SetUp() override {
        WallOpeningsTest::SetUp();
        AddWall(DPT{0, 0}, DPT{200, 0}, 10);
        AddWall(DPT{0, 100}, DPT{200, 100}, 10);
        for (double y : {0.0, 100.0}) {
            B_OPEN p{};
            p.width = 20;
            p.sill = 1;
            FRAME1 f{};
            f.sides[0] = Side(DPT{40, y}, DPT{60, y}, 5, 5);
            f.sides[1] = f.sides[0];
            ASSERT_EQ(COpenwallList().MakeOpenwall(&p, &f), 1);
            CBundleObject().PackByOpenwall(COpenwallList::No - 1);
        }
        cut_ = CWallList::data[0].line_count;
        ASSERT_EQ(module.start(CWallCommand::kDeleteOpening), 1);
        ClearUiRecord();
    }
    int cut_ = 0;
};

TEST_F(OpeningDeleteTest, AClickDeletesTheOpeningAndClosesOnlyTheWallThatHeldIt) {
    // Mark the other wall by taking a line out: a renewal would rebuild it.
    LINE first = CWallList::data[1].lines[0];
    ASSERT_EQ(CWallList().Remove(1, &first), 1);
    const int tampered = CWallList::data[1].line_count;

    MoveTo(50, 5);
    EXPECT_EQ(Count(1), 8) << "the hover holds the opening's copies";
    ClickAt(50, 5);
    ASSERT_EQ(COpenwallList::No, 1);
    EXPECT_NEAR(double{COpenwallList::data[0].frame[0].straight.lines[0].y1}, 105, 1e-9);
    EXPECT_LT(int32_t{CWallList::data[0].line_count}, cut_) << "the wall is whole again";
    EXPECT_EQ(int32_t{CWallList::data[1].line_count}, tampered) << "the other wall is left alone";
    EXPECT_EQ(Count(1), 0);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(COpenwallList::No, 2);
}

TEST_F(OpeningDeleteTest, AWindowDeletesEveryOpeningItTouchesInOneStep) {
    ClickAt(30, -30);  // on no opening: the window opens
    ASSERT_EQ(Shared().rect_drag, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    ClickAt(45, 96);   // touches the first opening and the end of the second's face
    EXPECT_EQ(Shared().rect_drag, 0);
    EXPECT_EQ(COpenwallList::No, 0);
    EXPECT_LT(int32_t{CWallList::data[0].line_count}, cut_);
    EXPECT_LT(int32_t{CWallList::data[1].line_count}, cut_);
    EXPECT_EQ(Shared().wall_step, 1);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(COpenwallList::No, 2);

    // A window over nothing ends without a step.
    ClickAt(300, 300);
    ClickAt(310, 310);
    EXPECT_EQ(Shared().rect_drag, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(CUndoStack::RedoSteps(), 1);
}

TEST_F(OpeningDeleteTest, AnOpeningWithoutASillLeavesTheScreenWithItsMark) {
    COpenwallList::data[0].param.sill = 0;
    MoveTo(50, 5);
    surface.Clear();
    MoveTo(50, 30);
    size_t erased = 0;
    for (const auto& p : surface.Log()) erased += p.colour == CDraw::BkColor ? 1 : 0;
    EXPECT_EQ(erased, 8u) << "each of its lines painted in the background";
    EXPECT_EQ(Count(1), 0) << "off every opening the buffer holds nothing";
    EXPECT_EQ(Count(2), 0);
}

}  // namespace

}  // namespace wall_openings_test
