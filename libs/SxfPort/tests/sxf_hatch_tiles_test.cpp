// The tile hatches against hand-computed cases: the running bond's courses
// and head joints, the weave's lattice, upright angles, the cutting rule at
// holes and boundary ends, and the refused scales and angles.
#include <set>

#include "sxf_hatch_fixture.h"

namespace sxf_hatch_tiles_test {

namespace {

using sxfhatchtest::Hatch;
using sxfhatchtest::HatchTest;
using sxfhatchtest::Line;
using sxfhatchtest::LineFile;
using sxfhatchtest::Max;
using sxfhatchtest::Min;
using sxfhatchtest::PatternLines;
using sxfhatchtest::V;

constexpr double kPi = 3.1415926535898;
constexpr size_t kScaleX = 66, kScaleY = 74, kGap1 = 82, kAngle = 98;

// A square region 0..20 with a tile pattern of scales W and V.
void TileHatch(Hatch* h, int32_t kind, double W, double V, double angle = 0, double size = 20) {
    h->Rect(0, 0, size, size);
    h->Get()->head.pattern = kind;
    h->SetDouble(kScaleX, W);
    h->SetDouble(kScaleY, V);
    h->SetDouble(kAngle, angle);
}

TEST_F(HatchTest, RunningBondHasCoursesEveryWAndJointsOffsetByHalfABrick) {
    // W = 5, V = 5: courses every 5 (y = 20, 15, 10, 5, 0), bricks 10 long.
    Hatch h;
    TileHatch(&h, 130, 5, 5);
    port_.MakePattern(h.Record());
    const std::vector<LINE> lines = PatternLines(h.Record());
    ASSERT_FALSE(lines.empty());
    // Joints hang from O + f u = (-0.05, 20) downwards; inside the square,
    // away from its edges, they stand at x = 4.95 and 14.95 in the courses
    // between y = 20-15 and 10-5, and half a brick along, x = 9.95 and
    // 19.95, in the courses between.
    std::set<int> joints[4];
    std::set<long> courses;
    for (const LINE& l : lines) {
        EXPECT_GE(Min(l.x1, l.x2), -0.1);
        EXPECT_LE(Max(l.x1, l.x2), 20.1);
        EXPECT_GE(Min(l.y1, l.y2), -0.1);
        EXPECT_LE(Max(l.y1, l.y2), 20.1);
        if (std::fabs(l.y1 - l.y2) < 1e-9) {
            courses.insert(std::lround(l.y1 * 100));
            continue;
        }
        ASSERT_NEAR(l.x1, l.x2, 1e-9);
        EXPECT_LE(V(l.length), 5 + 1e-9);
        if (l.x1 < 0.1 || l.length < 0.2) continue;  // along the left edge
        const int band = static_cast<int>(std::floor((20 - Max(l.y1, l.y2) + 1e-6) / 5));
        ASSERT_GE(band, 0);
        ASSERT_LT(band, 4);
        joints[band].insert(static_cast<int>(std::lround(l.x1 * 100)));
    }
    EXPECT_EQ(courses, (std::set<long>{0, 500, 1000, 1500, 2000}));
    EXPECT_EQ(joints[0], (std::set<int>{495, 1495}));
    EXPECT_EQ(joints[1], (std::set<int>{995, 1995}));
    EXPECT_EQ(joints[2], (std::set<int>{495, 1495}));
    EXPECT_EQ(joints[3], (std::set<int>{995, 1995}));
    EXPECT_EQ(port_.skipped_.hatchesWithoutPattern, 0);
}

TEST_F(HatchTest, UprightTileAnglesAreDrawnFlat) {
    for (int32_t kind : {130, 140}) {
        Hatch flat;
        TileHatch(&flat, kind, 5, 5, 0);
        port_.MakePattern(flat.Record());
        for (double angle : {kPi / 2, 3 * kPi / 2}) {
            Hatch upright;
            TileHatch(&upright, kind, 5, 5, angle);
            port_.MakePattern(upright.Record());
            ASSERT_EQ(V(upright.Record()->line_count), V(flat.Record()->line_count)) << kind << " " << angle;
            EXPECT_EQ(std::memcmp(upright.Record()->lines, flat.Record()->lines,
                                  sizeof(LINE) * static_cast<size_t>(flat.Record()->line_count)),
                      0);
        }
    }
}

TEST_F(HatchTest, WeaveRepeatsItsMotifOnASquareLattice) {
    // s = 5: h = v = 5 cos 45, lattice pitch 4h = 14.14 both ways.
    Hatch h;
    TileHatch(&h, 140, 5, 5, 0, 60);
    port_.MakePattern(h.Record());
    const std::vector<LINE> lines = PatternLines(h.Record());
    ASSERT_FALSE(lines.empty());
    const double pitch = 4 * 5 * std::cos(0.78539816339745);
    // Motif segment 4 runs from (h, 3v) to (4h, 0): direction (3h, -3v).
    // Its whole copies (length 3 s) sit a lattice pitch apart.
    std::vector<double> starts;
    for (const LINE& l : lines) {
        EXPECT_GE(Min(l.x1, l.x2), -0.1);
        EXPECT_LE(Max(l.x1, l.x2), 60.1);
        EXPECT_GE(Min(l.y1, l.y2), -0.1);
        EXPECT_LE(Max(l.y1, l.y2), 60.1);
        if (std::fabs(l.length - 15) < 1e-6) starts.push_back(V(l.x1));
    }
    ASSERT_GE(starts.size(), 4u);
    for (double x : starts) {
        const double k = (x - starts[0]) / pitch;
        EXPECT_NEAR(k, std::round(k), 1e-6);
    }
}

TEST_F(HatchTest, CuttingKeepsThePiecesOutsideAHoleAndListsABoundaryEndOnce) {
    Hatch h;
    h.Rect(0, 0, 20, 20).Rect(8, 8, 12, 12);
    port_.SetRegion(h.Get());
    struct Case {
        const char* what;
        LINE segment;
        std::vector<std::pair<double, double>> pieces;  // x ranges at y = 10
    };
    const Case cases[] = {
        {"across the hole", Line(-5, 10, 25, 10), {{0, 8}, {12, 20}}},
        {"ends on the boundary", Line(0, 10, 8, 10), {{0, 8}}},
        {"starts inside", Line(3, 10, 10, 10), {{3, 8}}},
        {"wholly inside", Line(2, 10, 6, 10), {{2, 6}}},
        {"in the hole", Line(9, 10, 11, 10), {}},
        {"outside the box", Line(30, 10, 40, 10), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port_.SetRegion(h.Record());
        port_.patternRefused_ = false;
        port_.tileSegments_ = 0;
        DeleteFile((folder_.Path() + "HATCH_LINE.dat").c_str());
        LINE segment = c.segment;
        EXPECT_EQ(port_.CutTile(&segment), 1);
        ASSERT_EQ(port_.patternLines_, static_cast<int32_t>(c.pieces.size()));
        const std::vector<LINE> pieces = LineFile(folder_);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_NEAR(Min(pieces[i].x1, pieces[i].x2), c.pieces[i].first, 1e-9);
            EXPECT_NEAR(Max(pieces[i].x1, pieces[i].x2), c.pieces[i].second, 1e-9);
        }
    }
}

TEST_F(HatchTest, RefusedTileScalesAndAnglesMakeNoPattern) {
    struct Case {
        const char* what;
        int32_t kind;
        double W, V, gap, angle;
    };
    const Case cases[] = {
        {"running bond, scale x 0", 130, 0, 5, 0, 0},
        {"running bond, scale y negative", 130, 5, -1, 0, 0},
        {"running bond, scale not a number", 130, std::nan(""), 5, 0, 0},
        {"running bond, tiny scale", 130, 1e-4, 1e-4, 0, 0},
        {"running bond, a gap that cancels the course", 130, 5, 5, -6, 0},
        {"running bond, rows running left", 130, 5, 5, 0, kPi},
        {"weave, scale 0", 140, 0, 0, 0, 0},
        {"weave, tiny scale", 140, 1e-4, 1e-4, 0, 0},
        {"weave, rows running left", 140, 5, 5, 0, 2.5},
        {"weave, rows climbing", 140, 5, 5, 0, -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port_.skipped_ = SxfSkipCounts();
        Hatch h;
        TileHatch(&h, c.kind, c.W, c.V, c.angle);
        h.SetDouble(kGap1, c.gap);
        port_.MakePattern(h.Record());
        EXPECT_EQ(V(h.Record()->line_count), 0);
        EXPECT_EQ(V(h.Record()->boundary_line_count), 4);
        EXPECT_EQ(port_.skipped_.hatchesWithoutPattern, 1);
    }
}

}  // namespace

}  // namespace sxf_hatch_tiles_test
