// The join, split and cut commands under test on the wall module's
// surface (wall_fixture.h) with the amount dialog answered by the fixture,
// and walls built from hand-drawn frames (straight along a guide,
// or an arc about a centre), centred on their guide with a finish of f
// outside both faces running on by f3 beyond the ends.
#pragma once

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "wall/tests/wall_fixture.h"

class WallPiecesTest : public WallSurfaceTest {
protected:
    WallPiecesTest() : WallSurfaceTest(kWindow, "/home/user/pieces.zem") {}
    WallPiecesTest(HWND window, const char* path, double scroll) : WallSurfaceTest(window, path, scroll) {}

    static constexpr HWND kWindow = 0x5c73;

    void SetUp() override {
        WallSurfaceTest::SetUp();
        WallHooks().ask_amount = [this](double* amount) {
            asked.push_back(*amount);
            if (!answer) return 0;
            *amount = *answer;
            return 1;
        };
    }

    void Start(int id) {
        WallSurfaceTest::Start(id);
        surface.Clear();
    }

    static B_WALL Params(const DPT& p, const DPT& q, double t, double f, double f3) {
        B_WALL b{};
        std::strcpy(b.kind, "RC");
        b.layer = 0;
        b.start = p;
        b.end = q;
        b.thickness = t;
        b.offset = t / 2;
        b.finish1 = f;
        b.finish2 = f;
        b.finish_run_on = f3;
        return b;
    }
    static LINE Line(const DPT& a, const DPT& b) {
        LINE l{};
        l.x1 = a.x;
        l.y1 = a.y;
        l.x2 = b.x;
        l.y2 = b.y;
        l.length = std::hypot(b.x - a.x, b.y - a.y);
        l.angle = std::atan2(b.y - a.y, b.x - a.x);
        return l;
    }

    // A straight wall along p-q, `t` thick. Its index.
    static long Straight(const DPT& p, const DPT& q, double t, double f = 0, double f3 = 0) {
        const double len = std::hypot(q.x - p.x, q.y - p.y);
        const DPT u{(q.x - p.x) / len, (q.y - p.y) / len};
        const DPT n{-u.y, u.x};
        FRAME1 frame{};
        for (int s = 0; s < 2; ++s) {
            const double h = t / 2 + (s == 1 ? f : 0);
            const double run = s == 1 ? f3 : 0;
            const DPT a0{p.x - u.x * run + n.x * h, p.y - u.y * run + n.y * h};
            const DPT a1{q.x + u.x * run + n.x * h, q.y + u.y * run + n.y * h};
            const DPT b0{p.x - u.x * run - n.x * h, p.y - u.y * run - n.y * h};
            const DPT b1{q.x + u.x * run - n.x * h, q.y + u.y * run - n.y * h};
            STRAIGHT_SIDE& side = frame.sides[s];
            side.lines[0] = Line(a0, a1);
            side.lines[1] = Line(b0, b1);
            side.lines[2] = Line(a0, b0);
            side.lines[3] = Line(a1, b1);
        }
        B_WALL b = Params(p, q, t, f, f3);
        EXPECT_EQ(CWallList().MakeWall(&b, &frame), 1);
        return CWallList::No - 1;
    }

    // An arc wall about c on the guide circle of radius r from angle a0 to
    // a1. Its index.
    static long Arc(const DPT& c, double r, double a0, double a1, double t, double f = 0, double f3 = 0) {
        FRAME2 frame{};
        for (int s = 0; s < 2; ++s) {
            const double h = t / 2 + (s == 1 ? f : 0);
            ARC_SIDE& side = frame.sides[s];
            const double radii[2] = {r + h, r - h};
            const double grow0 = s == 1 ? f3 / radii[0] : 0;
            for (int k = 0; k < 2; ++k) {
                CIRL& arc = side.faces[k];
                arc.x = c.x;
                arc.y = c.y;
                arc.radius = radii[k];
                const double grow = s == 1 ? f3 / radii[0] : 0;
                arc.start = a0 - grow;
                arc.end = a1 + grow;
            }
            const double ends[2] = {a0 - grow0, a1 + grow0};
            for (int k = 0; k < 2; ++k) {
                side.caps[k] = Line(DPT{c.x + radii[0] * std::cos(ends[k]), c.y + radii[0] * std::sin(ends[k])},
                                    DPT{c.x + radii[1] * std::cos(ends[k]), c.y + radii[1] * std::sin(ends[k])});
            }
        }
        B_WALL b = Params(DPT{c.x + r * std::cos(a0), c.y + r * std::sin(a0)},
                          DPT{c.x + r * std::cos(a1), c.y + r * std::sin(a1)}, t, f, f3);
        EXPECT_EQ(CWallList().MakeWall(&b, &frame), 1);
        return CWallList::No - 1;
    }

    static const WALL& Wall(long i) { return CWallList::data[i]; }
    static const LINE& Face(long i, int side, int k) { return CWallList::data[i].frame[side].straight.lines[k]; }
    static const CIRL& ArcFace(long i, int side, int k) { return CWallList::data[i].frame[side].arc.faces[k]; }

    // The inverted lines still on the screen.
    int XorLines() const {
        int n = 0;
        for (const auto& p : surface.XorLeft()) n += p.kind == CRecordingSurface::Kind::Polyline ? 1 : 0;
        return n;
    }

    std::vector<double> asked;
    std::optional<double> answer;
};

#define EXPECT_NEAR_PT(p, ex, ey)      \
    do {                               \
        const DPT pt_ = (p);           \
        EXPECT_NEAR(pt_.x, (ex), 1e-6); \
        EXPECT_NEAR(pt_.y, (ey), 1e-6); \
    } while (0)
