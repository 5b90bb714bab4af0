// Stretching a placed image by a corner: the corner a click takes, the new
// corners for every corner dragged either way, the positions refused (past
// the opposite sides, an image with no width or height) and the outline that
// stays at the last valid position.
#include <gtest/gtest.h>

#include <vector>

#include "objects/image_stretch.h"

using image_stretch::CornerAt;
using image_stretch::DragCornerOf;
using image_stretch::Move;
using image_stretch::OutlineOf;
using image_stretch::StretchTo;
using image_stretch::StretchTracker;

namespace {

// 100 wide, 50 high, top left at the origin.
const DPT kImage[4] = {{0, 0}, {100, 0}, {100, -50}, {0, -50}};

// Taking the wanted corners as a reference to an array of exactly four lets callers pass a braced
// list and rejects a longer one at compile time.
void ExpectCorners(const DPT* got, const DPT (&want)[4]) {
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(got[k].x, want[k].x, 1e-9) << "corner " << k;
        EXPECT_NEAR(got[k].y, want[k].y, 1e-9) << "corner " << k;
    }
}

TEST(ImageStretchCorner, TakesTheFirstCornerWithinTheToleranceBoundsIncluded) {
    struct Case {
        DPT point;
        double tolerance;
        int corner;
    };
    // The tolerance is a square tested per axis, not a circle: (104, 4) is about 5.66 from c2 and
    // still counts at tolerance 5. In the last case c2 and c3 are both exactly 25 away in y, and
    // the lower index wins.
    const Case cases[] = {
        {{0, 0}, 5, 0},
        {{104, 4}, 5, 1},       // inside in both directions
        {{105, -55}, 5, 2},     // on the bound in both directions
        {{-5.001, -50}, 5, -1}, // just past in x
        {{0, -44.9}, 5, -1},    // just past in y
        {{50, -25}, 5, -1},     // the middle
        {{50, -25}, 60, 0},     // every corner within: the first wins
        {{100, -25}, 25, 1},    // c2 and c3 both on the bound: c2 first
    };
    for (const Case& c : cases)
        EXPECT_EQ(CornerAt(kImage, c.point, c.tolerance), c.corner) << c.point.x << "," << c.point.y;
}

// The points fix the tolerance only between two values: 0.05 off in both directions is still the
// corner, 0.2 off is not.
TEST(ImageStretchCorner, FindsTheDragCornerWithinTheSamePointTolerance) {
    EXPECT_EQ(DragCornerOf(kImage, DPT{100.05, -50.05}), 2);
    EXPECT_EQ(DragCornerOf(kImage, DPT{0.0, -50.0}), 3);
    EXPECT_EQ(DragCornerOf(kImage, DPT{100.2, 0.0}), -1);
}

TEST(ImageStretchMove, EachCornerDraggedMovesOnlyItsSidesAndKeepsTheRatio) {
    struct Case {
        const char* what;
        int corner;
        double cursorX;
        DPT want[4];
    };
    // The corner opposite the dragged one stays put and the new width sets the height. Dragging c1
    // to x = 10 leaves c3 at (100, -50), so the width is 90, the height 90 * 50 / 100 = 45 and the
    // new top -50 + 45 = -5. A cursor exactly on the opposite side gives size 0 and still counts
    // as moved.
    const Case cases[] = {
        {"c3 right by a tenth enlarges, c1 fixed", 2, 110, {{0, 0}, {110, 0}, {110, -55}, {0, -55}}},
        {"c1 right by a tenth shrinks, c3 fixed", 0, 10, {{10, -5}, {100, -5}, {100, -50}, {10, -50}}},
        {"c2 right enlarges, c4 fixed", 1, 110, {{0, 5}, {110, 5}, {110, -50}, {0, -50}}},
        {"c4 left enlarges, c2 fixed", 3, -10, {{-10, 0}, {100, 0}, {100, -55}, {-10, -55}}},
        {"c1 left enlarges, c3 fixed", 0, -20, {{-20, 10}, {100, 10}, {100, -50}, {-20, -50}}},
        {"c3 left shrinks, c1 fixed", 2, 50, {{0, 0}, {50, 0}, {50, -25}, {0, -25}}},
        {"c3 onto the opposite corner is allowed", 2, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"c1 onto c2's side is allowed", 0, 100, {{100, -50}, {100, -50}, {100, -50}, {100, -50}}},
    };
    for (const Case& c : cases) {
        for (double cursorY : {-25.0, 300.0, -1000.0}) {  // only the cursor's x counts
            DPT out[4] = {};
            ASSERT_EQ(StretchTo(kImage, kImage[c.corner], DPT{c.cursorX, cursorY}, out), Move::kMoved) << c.what;
            SCOPED_TRACE(c.what);
            ExpectCorners(out, c.want);
        }
    }
}

TEST(ImageStretchMove, RefusesPassingTheOppositeSidesAnImageWithoutWidthOrHeightAndAStrangeCorner) {
    const DPT flat[4] = {{0, 0}, {100, 0}, {100, 0}, {0, 0}};
    // With no width there is no ratio to scale by, as it would mean dividing by zero, so such an
    // image has to be refused before the calculation.
    const DPT thin[4] = {{20, 0}, {20, 0}, {20, -50}, {20, -50}};
    struct Case {
        const char* what;
        const DPT* corners;
        DPT drag;
        double cursorX;
        Move want;
    };
    // The first four go half a unit beyond the opposite side, just past the exact position that
    // the test above allows.
    const Case cases[] = {
        {"c1 past c2", kImage, kImage[0], 100.5, Move::kPassed},
        {"c2 past c1", kImage, kImage[1], -0.5, Move::kPassed},
        {"c3 past c1", kImage, kImage[2], -0.5, Move::kPassed},
        {"c4 past c2", kImage, kImage[3], 100.5, Move::kPassed},
        {"no height", flat, flat[2], 120, Move::kDegenerate},
        {"no width", thin, thin[2], 30, Move::kDegenerate},
        {"not a corner", kImage, DPT{50, -25}, 60, Move::kNoCorner},
    };
    for (const Case& c : cases) {
        DPT out[4] = {{7, 7}, {7, 7}, {7, 7}, {7, 7}};
        EXPECT_EQ(StretchTo(c.corners, c.drag, DPT{c.cursorX, 0}, out), c.want) << c.what;
        const DPT first = out[0];
        EXPECT_EQ(first.x, 7) << c.what << ": a refused move writes nothing";
    }
}

// Begin sets the dragged corner and drops the position of an earlier drag; Track then tries a
// cursor against the original corners and stores the result only when the move is valid.
TEST(ImageStretchTracker, HoldsTheLastValidPositionAndHasNoneBeforeTheFirst) {
    StretchTracker tracker;
    tracker.Begin(kImage[2]);
    EXPECT_FALSE(tracker.HasPosition());
    EXPECT_EQ(tracker.Track(kImage, DPT{-30, 0}), Move::kPassed);
    EXPECT_FALSE(tracker.HasPosition()) << "a click now must be refused";

    EXPECT_EQ(tracker.Track(kImage, DPT{120, 0}), Move::kMoved);
    // A refused move after a valid one must neither clear nor change the stored outline. It stays
    // at x = 120, where the scale of 1.2 makes the height 60.
    EXPECT_EQ(tracker.Track(kImage, DPT{-30, 0}), Move::kPassed);
    ASSERT_TRUE(tracker.HasPosition());
    ExpectCorners(tracker.Position(), {{0, 0}, {120, 0}, {120, -60}, {0, -60}});

    tracker.Begin(kImage[0]);
    EXPECT_FALSE(tracker.HasPosition()) << "a new drag starts without a position";

    const DPT thin[4] = {{20, 0}, {20, 0}, {20, -50}, {20, -50}};
    tracker.Begin(thin[2]);
    EXPECT_EQ(tracker.Track(thin, DPT{40, 0}), Move::kDegenerate);
    EXPECT_FALSE(tracker.HasPosition());
}

TEST(ImageStretchOutline, RunsRoundTheCornersWithOnlyTheGroupInTheHeaders) {
    LINE lines[4];
    OutlineOf(kImage, 3, lines);
    // Side k runs from corner k to the next one, and the last returns to corner 0, so the outline
    // is closed.
    const double want[4][4] = {{0, 0, 100, 0}, {100, 0, 100, -50}, {100, -50, 0, -50}, {0, -50, 0, 0}};
    for (int k = 0; k < 4; ++k) {
        const LINE line = lines[k];
        const double got[4] = {line.x1, line.y1, line.x2, line.y2};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], want[k][i]) << "side " << k;
        const H_FIG header = line.header;
        // The fields are copied into plain ints first, because EXPECT_EQ takes its arguments by
        // reference.
        const int group = header.group, layer = header.layer, id = header.id, colour = header.colour;
        EXPECT_EQ(group, 3);
        EXPECT_EQ(layer, 0);
        EXPECT_EQ(id, 0);
        EXPECT_EQ(colour, 0);
    }
}

}  // namespace
