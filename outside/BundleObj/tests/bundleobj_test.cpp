// The frame questions and the renewal of walls, pillars and bodies.
#include "BundleObj/BundleObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "arcset/arcset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "wallset/wallset.h"

namespace bundleobj_test {

namespace {

// Builds small wall, opening and pillar shapes with round coordinates and checks CBundleObject
// against lengths and answers worked out by hand. The frame tests call PtInsideFrame, CrossedFrame
// and CutOut directly on local shapes and store nothing. The renewal test goes through the shared
// wall, opening and pillar lists instead: it adds records, calls RenewWall and measures the lines
// left in the wall's record. Those lists outlive a test, so the fixture empties them after each
// one.
LINE Seg(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    return l;
}

// A straight frame from x0 to x1 along y = 0, `t` thick; side 1 as side 0.
FRAME1 Straight(double x0, double x1, double t) {
    FRAME1 f{};
    for (int s = 0; s < 2; ++s) {
        f.sides[s].lines[0] = Seg(x0, -t / 2, x1, -t / 2);
        f.sides[s].lines[1] = Seg(x0, t / 2, x1, t / 2);
        f.sides[s].lines[2] = Seg(x0, -t / 2, x0, t / 2);
        f.sides[s].lines[3] = Seg(x1, -t / 2, x1, t / 2);
    }
    return f;
}

// A quarter ring about the origin between radii r0 and r1.
FRAME2 Ring(double r0, double r1) {
    // Side 1 repeats side 0. The caps close the quarter at its two end angles: along the x axis at
    // angle 0 and along the y axis at pi/2.
    FRAME2 f{};
    for (int s = 0; s < 2; ++s) {
        f.sides[s].faces[0].radius = r0;
        f.sides[s].faces[1].radius = r1;
        for (CIRL& c : f.sides[s].faces) c.start = 0, c.end = M_PI / 2;
        f.sides[s].caps[0] = Seg(r0, 0, r1, 0);
        f.sides[s].caps[1] = Seg(0, r0, 0, r1);
    }
    return f;
}

TEST(BundleFrames, PointsInsideStraightAndArcFrames) {
    CBundleObject b;
    const FRAME1 wall = Straight(0, 100, 10);
    const FRAME2 ring = Ring(10, 20);
    // Each point is put to both frames. For example (10.6, 10.6) lies about 14.99 from the origin,
    // so it is between radii 10 and 20 but above the wall's face at y = 5. The point (0, 15) sits
    // exactly on the ring's end and counts as inside, while (-1, 15) is just past it.
    struct Case {
        DPT p;
        int straight;
        int arc;
    } cases[] = {
        {{50, 0}, 1, 0},   {{50, 5}, 1, 0},                                          // on the face: inside
        {{50, 5.1}, 0, 0}, {{-0.1, 0}, 0, 0}, {{10.6, 10.6}, 0, 1}, {{5, 5}, 1, 0},  // within the inner radius
        {{0, 15}, 0, 1},   {{-1, 15}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b.PtInsideFrame(&c.p, &wall), c.straight) << c.p.x << "," << c.p.y;
        EXPECT_EQ(b.PtInsideFrame(&c.p, &ring), c.arc) << c.p.x << "," << c.p.y;
    }
}

TEST(BundleFrames, CrossedOutlines) {
    CBundleObject b;
    const FRAME1 wall = Straight(0, 100, 10);
    const FRAME1 across = [] {
        FRAME1 f{};
        f.sides[0].lines[0] = Seg(45, -50, 45, 50);
        f.sides[0].lines[1] = Seg(55, -50, 55, 50);
        return f;
    }();
    const FRAME1 apart = Straight(200, 300, 10);
    CIRL inside{};  // a round pillar wholly inside the wall
    inside.x = 50, inside.radius = 2;
    // Keeps the x and radius of the first circle, so only the move to y = 100 can change the
    // answer.
    CIRL far = inside;
    far.y = 100;
    EXPECT_EQ(b.CrossedFrame(&wall, &across), 1);
    EXPECT_EQ(b.CrossedFrame(&wall, &apart), 0);
    // The circle spans 48 to 52 by -2 to 2 and meets none of the wall's lines, so the answer has
    // to come from containment. The next check swaps the arguments, since either frame may be the
    // one held.
    EXPECT_EQ(b.CrossedFrame(&wall, &inside), 1);  // held, not crossing
    EXPECT_EQ(b.CrossedFrame(&inside, &wall), 1);
    EXPECT_EQ(b.CrossedFrame(&wall, &far), 0);
    const FRAME2 ring = Ring(10, 20);
    EXPECT_EQ(b.CrossedFrame(&ring, &wall), 1);  // the ring's foot lies on the wall
    EXPECT_EQ(b.CrossedFrame(&ring, &apart), 0);
    LINE body[4] = {Seg(40, -20, 60, -20), Seg(60, -20, 60, 20), Seg(60, 20, 40, 20), Seg(40, 20, 40, -20)};
    // The outline takes the array by pointer, so `body` must stay alive while it is used.
    FRM_KTI outline{4, 0, body, nullptr};
    EXPECT_EQ(b.CrossedFrame(&wall, &outline), 1);
    EXPECT_EQ(b.CrossedFrame(&apart, &outline), 0);
}

TEST(BundleFrames, CutOutKeepsWhatLiesOutside) {
    // The box covers x 40 to 60, so a line from 0 to 100 leaves 0 to 40 and 60 to 100.
    const CBundleObject::Outline box{{40, -10}, {60, -10}, {60, 10}, {40, 10}};
    struct Case {
        DPT a, b;
        int pieces;
        double first_end;  // x of the first piece's end
    } cases[] = {
        {{0, 0}, {100, 0}, 2, 40},     // through: two pieces
        {{0, 10}, {100, 10}, 2, 40},   // along the edge: cut too
        {{0, 20}, {100, 20}, 1, 100},  // apart
        {{45, 0}, {55, 0}, 0, 0},      // wholly inside
        {{0, 0}, {50, 0}, 1, 40},
    };
    for (const Case& c : cases) {
        const auto pieces = CBundleObject::CutOut(c.a, c.b, {box});
        // A wrong count ends the test here, before the first piece is read.
        ASSERT_EQ(static_cast<int>(pieces.size()), c.pieces) << c.a.y;
        // A line wholly inside the box leaves an empty list, which has no first piece to look at.
        if (c.pieces > 0) {
            EXPECT_NEAR(pieces[0].second.x, c.first_end, 1e-9);
        }
    }
}

class BundleRenew : public ::testing::Test {
protected:
    void TearDown() override {
        CWallList().FreeMemory();
        COpenwallList().FreeMemory();
        CPillarList().FreeMemory();
    }
    // Sums the lines of wall 0 that run along x. End caps and the jambs closing a cut run along y
    // and are left out, so a cut of width w through both sides lowers the sum by exactly 4 * w. It
    // relies on the test's wall being the first record.
    static double FaceLength() {
        double sum = 0;
        const WALL& w = CWallList::data[0];
        for (int i = 0; i < w.line_count; ++i) {
            const LINE& l = w.lines[i];
            if (std::fabs(l.y1 - l.y2) < 1e-9) sum += std::fabs(l.x2 - l.x1);
        }
        return sum;
    }
};

TEST_F(BundleRenew, OpeningsAndPillarsAreCutOutOfAWallAndItHealsWhenTheyGo) {
    B_WALL param{};
    FRAME1 frame = Straight(0, 100, 10);
    ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
    const double whole = FaceLength();
    EXPECT_NEAR(whole, 400, 1e-6);  // two faces on each side

    B_OPEN open{};
    // As thick as the wall, so it reaches all four faces: 400 - 4 * 20 = 320.
    FRAME1 hole = Straight(40, 60, 10);
    ASSERT_EQ(COpenwallList().MakeOpenwall(&open, &hole), 1);
    CBundleObject b;
    EXPECT_EQ(b.RenewWall(0), 1);
    EXPECT_NEAR(FaceLength(), whole - 4 * 20, 1e-6);
    EXPECT_EQ(b.RenewWall(0), 1);  // again: nothing more goes
    EXPECT_NEAR(FaceLength(), whole - 4 * 20, 1e-6);

    B_PILLAR pillar{};
    std::strcpy(pillar.material, "SRC");
    // Stands clear of the opening, so its 10 adds to the 20 already cut: 400 - 4 * 30 = 280.
    LINE square[8] = {Seg(10, -5, 20, -5), Seg(20, -5, 20, 5), Seg(20, 5, 10, 5), Seg(10, 5, 10, -5)};
    for (int k = 0; k < 4; ++k) square[4 + k] = square[k];  // outline and finish alike
    ASSERT_EQ(CPillarList().MakePillar(&pillar, square), 1);
    EXPECT_EQ(b.RenewWall(0), 1);
    EXPECT_NEAR(FaceLength(), whole - 4 * 30, 1e-6);

    COpenwallList().Delete(0);
    CPillarList().Delete(0);
    // Deleting the records does not restore the wall's lines by itself; the renewal does.
    EXPECT_EQ(b.RenewWall(0), 1);
    EXPECT_NEAR(FaceLength(), whole, 1e-6);
    // Index 1 is past the single wall, the pillar list is empty again and no body was added, so
    // each call must return 0.
    EXPECT_EQ(b.RenewWall(1), 0);
    EXPECT_EQ(b.RenewPillar(0), 0);
    EXPECT_EQ(b.RenewKutai(0), 0);
}

}  // namespace

}  // namespace bundleobj_test
