// A straight wall run on to the point of a pillar that goes: which ends
// move, the frame laid anew as the plain rectangle of the wall's
// thickness, and the walls left exactly as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "shared/pillar_command.h"

namespace {

struct Pt {
    double x, y;
};

LINE Seg(Pt a, Pt b, int32_t id) {
    LINE l{};
    l.header.id = id;
    l.header.colour = 0x00ff00;
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    l.length = 7;  // not the frame's business: kept as it was
    return l;
}

// A straight wall of thickness 10 from `s` to `e`, its frame deliberately
// not the rectangle (so that a rebuilt frame shows), line ids 11-14.
std::unique_ptr<WALL> Wall(Pt s, Pt e) {
    auto w = std::make_unique<WALL>();
    std::memset(w.get(), 0, sizeof(WALL));
    w->param.start = DPT{s.x, s.y};
    w->param.end = DPT{e.x, e.y};
    w->param.thickness = 10;
    LINE lines[4] = {Seg({1, 1}, {2, 2}, 11), Seg({3, 3}, {4, 4}, 12), Seg({5, 5}, {6, 6}, 13),
                     Seg({7, 7}, {8, 8}, 14)};
    std::memcpy(w->frame[0].straight.lines, lines, sizeof lines);
    return w;
}

// A square pillar of half side `h` about `p`, or a round one of radius `h`.
std::unique_ptr<PILLAR> Pillar(Pt p, double h, bool round = false) {
    auto r = std::make_unique<PILLAR>();
    std::memset(r.get(), 0, sizeof(PILLAR));
    r->param.position = DPT{p.x, p.y};
    if (round) {
        CIRL c{};
        c.x = p.x, c.y = p.y, c.radius = h;
        std::memcpy(&r->outline[0], &c, sizeof c);
        r->circle_count = 2;
    } else {
        LINE sq[4] = {Seg({p.x - h, p.y - h}, {p.x + h, p.y - h}, 1), Seg({p.x + h, p.y - h}, {p.x + h, p.y + h}, 2),
                      Seg({p.x + h, p.y + h}, {p.x - h, p.y + h}, 3), Seg({p.x - h, p.y + h}, {p.x - h, p.y - h}, 4)};
        std::memcpy(r->outline[0].lines, sq, sizeof sq);
    }
    return r;
}

void ExpectEnds(const LINE& l, Pt a, Pt b, const char* what) {
    EXPECT_NEAR(l.x1, a.x, 1e-9) << what;
    EXPECT_NEAR(l.y1, a.y, 1e-9) << what;
    EXPECT_NEAR(l.x2, b.x, 1e-9) << what;
    EXPECT_NEAR(l.y2, b.y, 1e-9) << what;
}

struct ExtendCase {
    const char* what;
    Pt start, end;
    Pt pillar;
    double size;
    bool round;
    Pt want_start, want_end;
};

TEST(ExtendWallToPillarTest, TheEndInsideThePillarMovesToItsPointAndTheFrameIsRebuilt) {
    const std::vector<ExtendCase> cases = {
        {"cut back at the face of a square pillar", {0, 0}, {45, 0}, {50, 0}, 5, false, {0, 0}, {50, 0}},
        {"the start cut back", {55, 0}, {100, 0}, {50, 0}, 5, false, {50, 0}, {100, 0}},
        {"a round pillar's disc", {0, 0}, {47, 0}, {50, 0}, 5, true, {0, 0}, {50, 0}},
        {"passing by: the ends stay", {0, 0}, {100, 0}, {50, 30}, 5, false, {0, 0}, {100, 0}},
        // Only the absolute cosines are compared: a point on the mirror
        // line through the wall's end passes, and the end inside moves.
        {"the mirror direction at 45 degrees", {0, 0}, {10, 10}, {20, 0}, 15, false, {0, 0}, {20, 0}},
        {"an end beside the wall's line stays", {0, 0}, {45, 0}, {48, 4}, 5, false, {0, 0}, {45, 0}},
    };
    for (const ExtendCase& c : cases) {
        auto wall = Wall(c.start, c.end);
        auto pillar = Pillar(c.pillar, c.size, c.round);
        EXPECT_EQ(CPillarCommand().ExtendWallToPillar(pillar.get(), wall.get()), 1) << c.what;
        const DPT s = wall->param.start, e = wall->param.end;
        EXPECT_NEAR(s.x, c.want_start.x, 1e-9) << c.what;
        EXPECT_NEAR(s.y, c.want_start.y, 1e-9) << c.what;
        EXPECT_NEAR(e.x, c.want_end.x, 1e-9) << c.what;
        EXPECT_NEAR(e.y, c.want_end.y, 1e-9) << c.what;
        // The plain rectangle of thickness 10 between the ends.
        const double t = std::atan2(c.want_end.y - c.want_start.y, c.want_end.x - c.want_start.x);
        const Pt u{-std::sin(t) * 5, std::cos(t) * 5};
        const Pt a = c.want_start, b = c.want_end;
        LINE f[4];
        std::memcpy(f, wall->frame[0].straight.lines, sizeof f);
        ExpectEnds(f[0], {a.x + u.x, a.y + u.y}, {b.x + u.x, b.y + u.y}, c.what);
        ExpectEnds(f[1], {a.x - u.x, a.y - u.y}, {b.x - u.x, b.y - u.y}, c.what);
        ExpectEnds(f[2], {a.x + u.x, a.y + u.y}, {a.x - u.x, a.y - u.y}, c.what);
        ExpectEnds(f[3], {b.x + u.x, b.y + u.y}, {b.x - u.x, b.y - u.y}, c.what);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(+f[k].header.id, 11 + k) << c.what << ": headers kept";
            EXPECT_EQ(+f[k].length, 7) << c.what << ": the lines' other fields kept";
        }
    }
}

TEST(ExtendWallToPillarTest, ArcWallsAndWallsEndingAtThePointAreLeftExactlyAsTheyWere) {
    struct Case {
        const char* what;
        Pt start, end;
        int32_t circles;
    };
    const std::vector<Case> cases = {
        {"an arc wall", {0, 0}, {45, 0}, 2},
        {"an end within 0.08 of the point", {0, 0}, {49.95, 0}, 0},
        {"the start at the point", {50, 0.05}, {100, 0}, 0},
    };
    for (const Case& c : cases) {
        auto wall = Wall(c.start, c.end);
        wall->circle_count = c.circles;
        auto pillar = Pillar({50, 0}, 5);
        auto before = std::make_unique<WALL>(*wall);
        EXPECT_EQ(CPillarCommand().ExtendWallToPillar(pillar.get(), wall.get()), 0) << c.what;
        EXPECT_EQ(std::memcmp(before.get(), wall.get(), sizeof(WALL)), 0) << c.what;
    }
}

// The finish half of the frame runs on with the body: as far out from the
// body as it stood before, on both faces and beyond both ends. A finish
// that is the body stays the body; a finish half of zeros, as the old file
// layouts leave it, stays zeros.
TEST(ExtendWallToPillarTest, TheFinishHalfRunsOnWithTheBody) {
    struct Case {
        const char* what;
        double first, second, back, on;  // how far the finish stands out from the body
        bool zeros;
    };
    const std::vector<Case> cases = {
        {"a finish that is the body", 0, 0, 0, 0, false},
        {"a finish 2 and 3 out from the faces, 1 back and 4 on", 2, 3, 1, 4, false},
        {"a finish half of zeros", 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        // A wall 10 thick from (0, 0) to (45, 0) into a pillar at (50, 0).
        auto wall = Wall({0, 0}, {45, 0});
        LINE body[4] = {Seg({0, 5}, {45, 5}, 11), Seg({0, -5}, {45, -5}, 12), Seg({0, 5}, {0, -5}, 13),
                        Seg({45, 5}, {45, -5}, 14)};
        std::memcpy(wall->frame[0].straight.lines, body, sizeof body);
        const double t = 5 + c.first, b = 5 + c.second, s = -c.back, e = 45 + c.on;
        LINE finish[4] = {Seg({s, t}, {e, t}, 21), Seg({s, -b}, {e, -b}, 22), Seg({s, t}, {s, -b}, 23),
                          Seg({e, t}, {e, -b}, 24)};
        if (c.zeros) std::memset(finish, 0, sizeof finish);
        std::memcpy(wall->frame[1].straight.lines, finish, sizeof finish);
        auto pillar = Pillar({50, 0}, 5);
        ASSERT_EQ(CPillarCommand().ExtendWallToPillar(pillar.get(), wall.get()), 1) << c.what;
        LINE f[4];
        std::memcpy(f, wall->frame[1].straight.lines, sizeof f);
        if (c.zeros) {
            EXPECT_EQ(std::memcmp(f, finish, sizeof f), 0) << c.what;
            continue;
        }
        const double e2 = 50 + c.on;
        ExpectEnds(f[0], {s, t}, {e2, t}, c.what);
        ExpectEnds(f[1], {s, -b}, {e2, -b}, c.what);
        ExpectEnds(f[2], {s, t}, {s, -b}, c.what);
        ExpectEnds(f[3], {e2, t}, {e2, -b}, c.what);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(+f[k].header.id, 21 + k) << c.what << ": headers kept";
    }
}

}  // namespace
