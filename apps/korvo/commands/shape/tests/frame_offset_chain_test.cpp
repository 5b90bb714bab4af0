// One offset copy of a frame against hand-computed corners: rectangles
// offset outwards and inwards, an open chain, a loop of a line and an arc
// both ways, a loop of one full circle, and the corners whose pieces have
// no meeting point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shape/frame_offset_command.h"

namespace {

constexpr double kDegree = 3.1415926535898 / 180;

OffsetPiece L(double x1, double y1, double x2, double y2) {
    OffsetPiece p;
    p.kind = 1;
    p.line.x1 = x1;
    p.line.y1 = y1;
    p.line.x2 = x2;
    p.line.y2 = y2;
    p.line.header.colour = 0x123456;
    return p;
}
OffsetPiece A(double x, double y, double r, double start_degrees, double end_degrees) {
    OffsetPiece p;
    p.kind = 2;
    p.arc.x = x;
    p.arc.y = y;
    p.arc.radius = r;
    p.arc.start = start_degrees * kDegree;
    p.arc.end = end_degrees * kDegree;
    return p;
}

DPT First(const OffsetPiece& p) {
    if (p.kind == 1) return DPT{p.line.x1, p.line.y1};
    return DPT{p.arc.x + p.arc.radius * std::cos(+p.arc.start), p.arc.y + p.arc.radius * std::sin(+p.arc.start)};
}
DPT Second(const OffsetPiece& p) {
    if (p.kind == 1) return DPT{p.line.x2, p.line.y2};
    return DPT{p.arc.x + p.arc.radius * std::cos(+p.arc.end), p.arc.y + p.arc.radius * std::sin(+p.arc.end)};
}
bool Near(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-3; }
std::string Text(const DPT& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
std::string Text(const OffsetPiece& p);
std::string Listed(const std::vector<OffsetPiece>& pieces) {
    std::string shown;
    for (const OffsetPiece& p : pieces) shown += Text(p) + "\n";
    return shown;
}
std::string Text(const OffsetPiece& p) {
    return std::string(p.kind == 1 ? "line " : "arc r=" + std::to_string(+p.arc.radius) + " ") + Text(First(p)) +
           "-" + Text(Second(p));
}

// A piece as expected: its kind, ends in either order, an arc's radius.
struct Want {
    int kind;
    DPT a, b;
    double radius = 0;
};
Want WL(double x1, double y1, double x2, double y2) { return Want{1, DPT{x1, y1}, DPT{x2, y2}}; }
Want WA(double r, DPT a, DPT b) { return Want{2, a, b, r}; }

bool Matches(const OffsetPiece& p, const Want& w) {
    if (p.kind != w.kind) return false;
    if (w.kind == 2 && std::fabs(p.arc.radius - w.radius) > 1e-9) return false;
    return (Near(First(p), w.a) && Near(Second(p), w.b)) || (Near(First(p), w.b) && Near(Second(p), w.a));
}

struct ChainCase {
    const char* name;
    std::vector<OffsetPiece> frame;
    bool closed;
    DPT q;
    double d;
    std::vector<Want> want;  // in any order
};

const double kR8 = std::sqrt(60.0);    // x = 2 on the circle of radius 8
const double kR12 = std::sqrt(140.0);  // x = -2 on the circle of radius 12

// The rectangle (0, 0)-(100, 50) picked side by side, its sides running
// round it in either direction.
std::vector<OffsetPiece> Rectangle() {
    return {L(0, 0, 100, 0), L(100, 0, 100, 50), L(100, 50, 0, 50), L(0, 50, 0, 0)};
}
// A D: the line x = 0 and the right half of the circle of radius 10.
std::vector<OffsetPiece> DShape() { return {L(0, -10, 0, 10), A(0, 0, 10, 270, 90)}; }

TEST(FrameOffsetChain, CopiesAgainstHandComputedCorners) {
    const ChainCase cases[] = {
        {"rectangle, click outside: the sides extended to their crossings",
         Rectangle(), true, DPT{150, 25}, 5,
         {WL(-5, -5, 105, -5), WL(105, -5, 105, 55), WL(105, 55, -5, 55), WL(-5, 55, -5, -5)}},
        {"rectangle, click inside: cut at their crossings",
         Rectangle(), true, DPT{50, 25}, 5,
         {WL(5, 5, 95, 5), WL(95, 5, 95, 45), WL(95, 45, 5, 45), WL(5, 45, 5, 5)}},
        {"rectangle, click far beyond the copy: still on the click's side",
         Rectangle(), true, DPT{400, 25}, 15,
         {WL(-15, -15, 115, -15), WL(115, -15, 115, 65), WL(115, 65, -15, 65), WL(-15, 65, -15, -15)}},
        {"rectangle offset outwards by more than its sides are long",
         Rectangle(), true, DPT{150, 25}, 120,
         {WL(-120, -120, 220, -120), WL(220, -120, 220, 170), WL(220, 170, -120, 170), WL(-120, 170, -120, -120)}},
        {"rectangle picked the other way round",
         {L(0, 0, 0, 50), L(0, 50, 100, 50), L(100, 50, 100, 0), L(100, 0, 0, 0)}, true, DPT{-30, 25}, 5,
         {WL(-5, -5, 105, -5), WL(105, -5, 105, 55), WL(105, 55, -5, 55), WL(-5, 55, -5, -5)}},
        {"open chain: the free ends are the moved ends of the first and last",
         {L(0, 0, 100, 0), L(100, 0, 100, 50)}, false, DPT{50, 25}, 5,
         {WL(0, 5, 95, 5), WL(95, 5, 95, 50)}},
        {"D outwards: the moved line extended to the larger circle",
         DShape(), true, DPT{30, 0}, 2,
         {WL(-2, -kR12, -2, kR12), WA(12, DPT{-2, -kR12}, DPT{-2, kR12})}},
        {"D inwards: the moved line cut where it crosses the smaller arc",
         DShape(), true, DPT{5, 0}, 2,
         {WL(2, -kR8, 2, kR8), WA(8, DPT{2, -kR8}, DPT{2, kR8})}},
        {"a loop of one full circle, outwards", {A(0, 0, 10, 0, 0)}, true, DPT{20, 0}, 3,
         {WA(13, DPT{13, 0}, DPT{13, 0})}},
        {"a loop of one full circle, inwards", {A(0, 0, 10, 0, 360)}, true, DPT{1, 0}, 3,
         {WA(7, DPT{7, 0}, DPT{7, 0})}},
        {"a full circle offset inwards past its centre gives nothing", {A(0, 0, 10, 0, 0)}, true, DPT{1, 0}, 12, {}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<OffsetPiece> got = CFrameOffsetCommand::OffsetChain(c.frame, c.closed, c.q, c.d);
        std::string shown;
        for (const OffsetPiece& p : got) shown += Text(p) + "\n";
        ASSERT_EQ(got.size(), c.want.size()) << shown;
        std::vector<bool> used(got.size(), false);
        for (const Want& w : c.want) {
            bool found = false;
            for (size_t i = 0; i < got.size() && !found; ++i) {
                if (!used[i] && Matches(got[i], w)) used[i] = found = true;
            }
            EXPECT_TRUE(found) << "missing " << (w.kind == 1 ? "line " : "arc ") << Text(w.a) << "-" << Text(w.b)
                               << " in\n"
                               << shown;
        }
        for (const OffsetPiece& p : got) {
            if (p.kind == 1) {
                EXPECT_EQ(+p.line.header.colour, 0x123456) << "a piece keeps its figure's header";
            }
        }
    }
}

// Every copy of a closed loop is closed: each end meets another piece's end.
void ExpectClosed(const std::vector<OffsetPiece>& got) {
    for (size_t i = 0; i < got.size(); ++i) {
        for (const DPT& end : {First(got[i]), Second(got[i])}) {
            EXPECT_TRUE(std::isfinite(end.x) && std::isfinite(end.y)) << Text(got[i]);
            bool met = false;
            for (size_t k = 0; k < got.size(); ++k) {
                if (k != i && (Near(end, First(got[k])) || Near(end, Second(got[k])))) met = true;
            }
            EXPECT_TRUE(met) << Text(got[i]) << " has a free end";
        }
    }
}

// Corners whose pieces have no meeting point are closed by a straight line
// between the moved ends, never by a corner made up from nothing.
TEST(FrameOffsetChain, ACornerWithoutMeetingPointIsClosedByALine) {
    // A line into a half circle of radius 5, clicked nearer the line: the
    // line moves by 6 towards the circle's centre, where the arc's copy
    // would vanish; its outer copy does not reach the moved line.
    const std::vector<OffsetPiece> open = {L(0, 0, 10, 0), A(10, 5, 5, 270, 90)};
    std::vector<OffsetPiece> got = CFrameOffsetCommand::OffsetChain(open, false, DPT{2, 3}, 6);
    ASSERT_EQ(got.size(), 3u) << Listed(got);
    EXPECT_TRUE(Matches(got[0], WL(0, 6, 10, 6))) << Text(got[0]);
    EXPECT_EQ(got[1].kind, 1) << "the closing line";
    EXPECT_EQ(got[2].kind, 2);
    EXPECT_NEAR(+got[2].arc.radius, 11, 1e-9);
    EXPECT_TRUE(Near(First(got[1]), DPT{10, 6})) << Text(got[1]);
    EXPECT_TRUE(Near(Second(got[1]), First(got[2])) || Near(Second(got[1]), Second(got[2]))) << Text(got[1]);

    // A rectangle offset inwards by more than its half height: the long
    // sides pass each other, every corner still meets, nothing is infinite.
    got = CFrameOffsetCommand::OffsetChain(Rectangle(), true, DPT{50, 25}, 20);
    ASSERT_EQ(got.size(), 4u);
    ExpectClosed(got);
}

TEST(FrameOffsetChain, ClosedLoopsStayClosedAtEveryDistance) {
    // Inwards the D keeps a shape up to half its radius.
    for (double d : {0.5, 3.0, 4.5}) {
        SCOPED_TRACE(d);
        ExpectClosed(CFrameOffsetCommand::OffsetChain(DShape(), true, DPT{30, 0}, d));
        ExpectClosed(CFrameOffsetCommand::OffsetChain(DShape(), true, DPT{4, 0}, d));
        ExpectClosed(CFrameOffsetCommand::OffsetChain(Rectangle(), true, DPT{-40, 10}, d));
    }
    // Outwards at any distance, also beyond the pieces' own lengths.
    for (double d : {20.0, 60.0, 300.0}) {
        SCOPED_TRACE(d);
        ExpectClosed(CFrameOffsetCommand::OffsetChain(DShape(), true, DPT{30, 0}, d));
        ExpectClosed(CFrameOffsetCommand::OffsetChain(Rectangle(), true, DPT{-40, 10}, d));
    }
}

}  // namespace
