// The earth and stone marks over the square with a square and a round hole,
// cell 5, pen group scales averaging 0.5 (a dash unit of 2), a twelve-line
// stone and a fixed seed. Every row checks a few figures of its own, then
// that every figure lies inside the boundary and outside the holes, keeps
// the pen's header and is no zero record at the origin.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framelines/framelines.h"
#include "hatch/hatch_earth_stone.h"
#include "hatch_frame_fixture.h"
#include "platform/file.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace hatch_test;
using hatch::EarthStoneParams;
using hatch::Figures;
using hatch::Outcome;

constexpr double kCell = 5;

// A rough stone of twelve sides about the origin, about 2 across.
std::vector<LINE> Stone() {
    const double radii[12] = {1, 0.9, 1.1, 0.8, 1, 0.95, 1.05, 0.85, 1, 0.9, 1.1, 0.9};
    std::vector<LINE> lines;
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * kTurn / 12, a1 = (i + 1) * kTurn / 12;
        const double r0 = radii[i], r1 = radii[(i + 1) % 12];
        lines.push_back(Side(r0 * std::cos(a0), r0 * std::sin(a0), r1 * std::cos(a1), r1 * std::sin(a1)));
    }
    return lines;
}

class EarthStone : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = hatch::SetEarthStoneSeedForTests({true, 12345});
        SquareWithHoles();
        frame_.GetFrameExtent();
        stone_ = Stone();
        params_.cell = kCell;
        params_.scale_mean = 0.5;
        params_.stone = &stone_;
    }
    void TearDown() override {
        hatch::SetEarthStoneSeedForTests(previous_);
        ResetFrame();
    }
    Outcome Run(int kind, Figures* out) { return hatch::GenerateEarthStone(kind, frame_, params_, Pen(), out); }

    CFrameLine frame_;
    std::vector<LINE> stone_;
    EarthStoneParams params_;
    hatch::EarthStoneSeed previous_;
};

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

bool HasLine(const Figures& f, double x1, double y1, double x2, double y2) {
    for (const LINE& l : f.lines) {
        if ((Near(l.x1, x1) && Near(l.y1, y1) && Near(l.x2, x2) && Near(l.y2, y2)) ||
            (Near(l.x1, x2) && Near(l.y1, y2) && Near(l.x2, x1) && Near(l.y2, y1)))
            return true;
    }
    return false;
}

bool HasPoint(const Figures& f, double x, double y) {
    for (const PTDT& p : f.points)
        if (Near(p.x, x) && Near(p.y, y)) return true;
    return false;
}

bool SameHeader(const H_FIG& a, const H_FIG& b) {
    return a.id == b.id && a.flag == b.flag && a.group == b.group && a.layer == b.layer && a.colour == b.colour &&
           a.line_kind == b.line_kind && a.line_width == b.line_width;
}

// The whole figures (stones, triangles) strictly inside: never clipped, so
// no end lies on the boundary.
bool StrictlyInside(double x, double y) { return WithinSquareWithHoles(x, y, -1e-9); }

struct Row {
    const char* name;
    int kind;
    std::function<void(const Figures&)> check;
};

TEST_F(EarthStone, EveryMarkFillsTheSquareAndLeavesTheHoles) {
    const double q = std::sqrt(0.5) * kCell / 2;  // half a turned cross arm along each axis
    const Row rows[] = {
        {"stones", 272,
         [&](const Figures& f) {
             ASSERT_EQ(f.lines.size() % 12, 0u);
             EXPECT_GT(f.lines.size(), 12u * 40);
             for (const LINE& l : f.lines) EXPECT_TRUE(StrictlyInside(l.x1, l.y1) && StrictlyInside(l.x2, l.y2));
         }},
        {"stones and dashes", 273, [&](const Figures& f) { EXPECT_GT(f.lines.size(), 12u * 5); }},
        {"triangles and dashes", 274,
         [&](const Figures& f) {
             // Triangles stand whole, base 10 below the top and apex 5
             // above it, every 20; the first touches the left edge and is
             // left out.
             EXPECT_TRUE(HasLine(f, 20, 90, 25, 90));
             EXPECT_TRUE(HasLine(f, 20, 90, 22.5, 95));
             EXPECT_FALSE(HasLine(f, 0, 90, 5, 90));
         }},
        {"triangles", 275,
         [&](const Figures& f) {
             EXPECT_TRUE(HasLine(f, 0, 95, 5, 95));
             EXPECT_TRUE(HasLine(f, 5, 95, 2.5, 100));
             EXPECT_TRUE(HasLine(f, 10, 95, 15, 95));
             // Odd rows start a cell left of the extent: the second row's
             // first whole triangle stands at 5.
             EXPECT_TRUE(HasLine(f, 5, 85, 10, 85));
         }},
        {"filled triangles", 276,
         [&](const Figures& f) {
             EXPECT_TRUE(HasLine(f, 2.25, 99.5, 2.75, 99.5));  // the first filling line under the apex
             EXPECT_TRUE(HasLine(f, 0, 95, 5, 95));            // the tenth lies on the base
             EXPECT_FALSE(HasLine(f, 0, 95, 2.5, 100));        // the outline is not kept
         }},
        {"dashes", 277, [&](const Figures& f) { EXPECT_GT(f.lines.size(), 100u); }},
        {"crosses and dots", 278,
         [&](const Figures& f) {
             EXPECT_TRUE(HasLine(f, 0, 97.5, 5, 97.5));
             EXPECT_TRUE(HasLine(f, 2.5, 100, 2.5, 95));
             ASSERT_TRUE(HasPoint(f, 7.5, 97.5));
             for (const PTDT& p : f.points) {
                 EXPECT_EQ(+p.header.line_kind, 3);
                 EXPECT_DOUBLE_EQ(+p.size, 1);  // 0.5 over the scale mean
                 // The clearance circle keeps off the boundary.
                 EXPECT_TRUE(WithinSquareWithHoles(p.x, p.y, -0.5));
             }
         }},
        {"crosses", 279,
         [&](const Figures& f) {
             EXPECT_TRUE(HasLine(f, 0, 97.5, 5, 97.5));
             EXPECT_TRUE(HasLine(f, 10, 97.5, 15, 97.5));
             EXPECT_TRUE(f.points.empty());
         }},
        {"turned crosses", 280,
         [&](const Figures& f) { EXPECT_TRUE(HasLine(f, 12.5 - q, 97.5 - q, 12.5 + q, 97.5 + q)); }},
        {"lines and dots", 281,
         [&](const Figures& f) {
             EXPECT_TRUE(HasLine(f, 0, 97.5, 100, 97.5));
             EXPECT_TRUE(HasLine(f, 0, 87.5, 100, 87.5));
             EXPECT_TRUE(HasPoint(f, 5, 92.5));   // the first dot a cell right of the left edge
             EXPECT_FALSE(HasPoint(f, 0, 92.5));
             EXPECT_TRUE(HasPoint(f, 10, 82.5));  // rows halfway between the lines
         }},
        {"slant pairs", 282, [&](const Figures& f) { EXPECT_TRUE(HasLine(f, 0, 95, 1.25, 100)); }},
        {"corner marks", 283,
         [&](const Figures& f) {
             EXPECT_TRUE(HasLine(f, 0, 100, 1.25, 98.75));
             EXPECT_TRUE(HasLine(f, 1.875, 99.375, 1.875, 95.625));
         }},
        {"bar ticks", 284, [&](const Figures& f) { EXPECT_TRUE(HasLine(f, 5.0 / 3, 100, 5.0 / 3, 95)); }},
        {"double bars", 285, [&](const Figures& f) { EXPECT_TRUE(HasLine(f, 0, 100 - 5.0 / 3, 5, 100 - 5.0 / 3)); }},
        {"tees", 286,
         [&](const Figures& f) {
             EXPECT_TRUE(HasLine(f, 0, 97.5, 5, 97.5));
             EXPECT_TRUE(HasLine(f, 5, 87.5, 10, 87.5));  // odd rows a cell to the right
             EXPECT_FALSE(HasLine(f, 0, 87.5, 5, 87.5));
         }},
        {"inverted tees", 287, [&](const Figures& f) { EXPECT_TRUE(HasLine(f, 0, 92.5, 5, 92.5)); }},
        {"vees", 288, [&](const Figures& f) { EXPECT_TRUE(HasLine(f, 0, 97.5, 2.5, 92.5)); }},
        {"inverted vees", 289, [&](const Figures& f) { EXPECT_TRUE(HasLine(f, 0, 92.5, 2.5, 97.5)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Figures f;
        ASSERT_EQ(Run(row.kind, &f), Outcome::kMade);
        ASSERT_FALSE(f.lines.empty());
        row.check(f);
        for (const LINE& l : f.lines) {
            EXPECT_TRUE(WithinSquareWithHoles(l.x1, l.y1, 0.08) && WithinSquareWithHoles(l.x2, l.y2, 0.08))
                << l.x1 << ", " << l.y1 << " - " << l.x2 << ", " << l.y2;
            EXPECT_TRUE(SameHeader(l.header, Pen()));
            EXPECT_FALSE(l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0);
        }
        for (const PTDT& p : f.points) {
            EXPECT_TRUE(WithinSquareWithHoles(p.x, p.y, 0));
            EXPECT_FALSE(p.x == 0 && p.y == 0);
        }
    }
}

// A dash of the triangle mark never crosses a placed triangle nor lies
// wholly within its box. The triangles come first, whole, three sides of
// 5 and more; the dashes after them are shorter than 2.
TEST_F(EarthStone, DashesKeepOffTheTriangles) {
    Figures f;
    ASSERT_EQ(Run(274, &f), Outcome::kMade);
    size_t sides = 0;
    while (sides < f.lines.size() && f.lines[sides].length > 4.9) ++sides;
    ASSERT_EQ(sides % 3, 0u);
    ASSERT_GT(sides, 3u * 10);
    ASSERT_GT(f.lines.size(), sides + 100);
    for (size_t d = sides; d < f.lines.size(); ++d) {
        const LINE& dash = f.lines[d];
        ASSERT_LT(+dash.length, 2);
        for (size_t t = 0; t < sides; t += 3) {
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (size_t k = t; k < t + 3; ++k) {
                const LINE& side = f.lines[k];
                x0 = std::min({x0, +side.x1, +side.x2}), x1 = std::max({x1, +side.x1, +side.x2});
                y0 = std::min({y0, +side.y1, +side.y2}), y1 = std::max({y1, +side.y1, +side.y2});
            }
            const auto in_box = [&](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
            EXPECT_FALSE(in_box(dash.x1, dash.y1) && in_box(dash.x2, dash.y2)) << d;
        }
    }
}

TEST_F(EarthStone, OneSeedLaysOneArrangement) {
    for (const int kind : {272, 277}) {
        SCOPED_TRACE(kind);
        Figures a, b, c;
        ASSERT_EQ(Run(kind, &a), Outcome::kMade);
        ASSERT_EQ(Run(kind, &b), Outcome::kMade);
        hatch::SetEarthStoneSeedForTests({true, 999});
        ASSERT_EQ(Run(kind, &c), Outcome::kMade);
        ASSERT_EQ(a.lines.size(), b.lines.size());
        for (size_t i = 0; i < a.lines.size(); ++i) {
            EXPECT_DOUBLE_EQ(+a.lines[i].x1, +b.lines[i].x1);
            EXPECT_DOUBLE_EQ(+a.lines[i].y2, +b.lines[i].y2);
        }
        bool differs = a.lines.size() != c.lines.size();
        for (size_t i = 0; !differs && i < a.lines.size(); ++i) differs = !Near(a.lines[i].x1, c.lines[i].x1);
        EXPECT_TRUE(differs);
        hatch::SetEarthStoneSeedForTests({true, 12345});
    }
}

TEST_F(EarthStone, UnusableInputMakesNothing) {
    const std::vector<LINE> none;
    std::vector<LINE> too_many(51, Side(0, 0, 1, 1));
    const struct {
        const char* what;
        int kind;
        std::function<void(EarthStoneParams&)> set;
        Outcome outcome;
    } cases[] = {
        {"cell 0", 279, [](EarthStoneParams& p) { p.cell = 0; }, Outcome::kMade},
        {"negative cell", 277, [](EarthStoneParams& p) { p.cell = -5; }, Outcome::kMade},
        {"no stone", 272, [](EarthStoneParams& p) { p.stone = nullptr; }, Outcome::kNoStone},
        {"empty stone", 273, [&](EarthStoneParams& p) { p.stone = &none; }, Outcome::kNoStone},
        {"51 stone lines", 272, [&](EarthStoneParams& p) { p.stone = &too_many; }, Outcome::kNoStone},
        {"scale 0 for dashes", 273, [](EarthStoneParams& p) { p.scale_mean = 0; }, Outcome::kBadScale},
        {"scale not finite for dots", 281, [](EarthStoneParams& p) { p.scale_mean = NAN; }, Outcome::kBadScale},
        {"scale 0 for triangles and dashes", 274, [](EarthStoneParams& p) { p.scale_mean = 0; }, Outcome::kBadScale},
        {"a tiny cell over the square", 279, [](EarthStoneParams& p) { p.cell = 0.01; }, Outcome::kTooMany},
        {"a tiny dash unit", 274, [](EarthStoneParams& p) { p.scale_mean = 1000; }, Outcome::kTooMany},
        {"not a mark", 271, [](EarthStoneParams&) {}, Outcome::kUnknownKind},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EarthStoneParams p = params_;
        c.set(p);
        Figures f;
        EXPECT_EQ(hatch::GenerateEarthStone(c.kind, frame_, p, Pen(), &f), c.outcome);
        EXPECT_TRUE(f.empty());
    }
}

// An area smaller than one cell keeps only the pieces that fall inside; one
// no figure reaches stays empty.
TEST_F(EarthStone, AreaSmallerThanACell) {
    SetLoops({Rect(0, 0, 3, 3)}, {});
    frame_.GetFrameExtent();
    Figures crosses;
    ASSERT_EQ(Run(279, &crosses), Outcome::kMade);
    EXPECT_TRUE(HasLine(crosses, 2.5, 3, 2.5, 0));  // the upright arm clipped to the square
    Figures stones;
    ASSERT_EQ(Run(272, &stones), Outcome::kMade);
    EXPECT_TRUE(stones.lines.empty());
    Figures dashes;
    ASSERT_EQ(Run(274, &dashes), Outcome::kMade);  // no triangle fits, the dashes still come
    EXPECT_FALSE(dashes.lines.empty());
}

// The first dot of the cross mark stands at (7.5, 97.5) with a clearance
// circle of radius 0.5: an edge 0.3 from it leaves it out, one 1 from it
// keeps it.
TEST_F(EarthStone, DotsKeepTheirClearanceFromTheBoundary) {
    for (const auto& c : {std::pair<double, bool>{7.8, false}, {8.5, true}}) {
        SetLoops({Rect(0, 0, c.first, 100)}, {});
        frame_.GetFrameExtent();
        Figures f;
        ASSERT_EQ(Run(278, &f), Outcome::kMade);
        EXPECT_EQ(HasPoint(f, 7.5, 97.5), c.second) << c.first;
    }
}

TEST(EarthStoneRandom, FractionsOfTheDrawnNumbers) {
    const struct {
        int r;
        double f;
    } cases[] = {{7, 0.7}, {450, 0.45}, {32767, 0.32767}, {0, 0}, {10, 0.1}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(hatch::RandomFraction(c.r), c.f) << c.r;
    hatch::EarthStoneRandom random(1);
    for (int i = 0; i < 1000; ++i) {
        const int r = random.Next();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

// Stone files: a native drawing's header, then the single figures' five
// counts and the lines.
class StoneFile : public ::testing::Test {
protected:
    std::string path_ = "/tmp/korvo_rock_" + std::to_string(getpid()) + ".zem";
    void TearDown() override { std::remove(path_.c_str()); }
    void Write(int32_t points, int32_t lines_counted, const std::vector<LINE>& lines, bool cut = false) {
        CFile file(path_.c_str(), CFile::modeCreate | CFile::modeWrite);
        CZemInfo zem;
        ASSERT_EQ(zem.MakeDummyHeader(&file), 1);
        const int32_t counts[5] = {points, lines_counted, 0, 0, 0};
        file.Write(counts, sizeof counts);
        if (!lines.empty()) file.Write(lines.data(), static_cast<UINT>(lines.size() * sizeof(LINE) - (cut ? 10 : 0)));
        file.Close();
    }
};

TEST_F(StoneFile, ReadOnlyWhenTheCountsFitTheFile) {
    const std::vector<LINE> stone = Stone();
    std::vector<LINE> read;
    Write(0, 12, stone);
    ASSERT_TRUE(hatch::ReadStoneOutline(path_.c_str(), &read));
    ASSERT_EQ(read.size(), 12u);
    EXPECT_DOUBLE_EQ(+read[5].x2, +stone[5].x2);

    const struct {
        const char* what;
        int32_t points, lines;
        size_t written;
        bool cut;
    } refused[] = {
        {"with points", 1, 12, 12, false}, {"no line", 0, 0, 0, false},   {"51 lines", 0, 51, 51, false},
        {"cut short", 0, 12, 12, true},    {"more counted", 0, 13, 12, false}, {"negative", 0, -3, 0, false},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        std::vector<LINE> lines(c.written, stone[0]);
        Write(c.points, c.lines, lines, c.cut);
        EXPECT_FALSE(hatch::ReadStoneOutline(path_.c_str(), &read));
        EXPECT_TRUE(read.empty());
    }
    EXPECT_FALSE(hatch::ReadStoneOutline("/nonexistent/rock.zem", &read));
}

// The new home's stone: twelve lines, no points, and stones made of it.
TEST_F(EarthStone, TheHomesStoneIsReadAndScattered) {
    std::vector<LINE> stone;
    ASSERT_TRUE(hatch::ReadStoneOutline(KORVO_DEFAULTS_BUILD_DIR "/rock.zem", &stone));
    ASSERT_EQ(stone.size(), 12u);
    EXPECT_DOUBLE_EQ(+stone[0].x2, +stone[1].x1);  // a closed outline, corner to corner
    EXPECT_DOUBLE_EQ(+stone[11].x2, +stone[0].x1);
    params_.stone = &stone;
    Figures f;
    ASSERT_EQ(Run(272, &f), Outcome::kMade);
    EXPECT_EQ(f.lines.size() % 12, 0u);
    EXPECT_GT(f.lines.size(), 12u * 20);
}

}  // namespace
