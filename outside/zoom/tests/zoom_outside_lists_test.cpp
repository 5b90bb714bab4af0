/*
 * Checks the scaling of records that keep their text or points outside a fixed head: a multi-line
 * text block, a clothoid and a contour. Each test fills a head, attaches a local buffer, scales in
 * place and compares both parts with worked values. The arrays hold one entry more than the counts
 * say, to show that scaling stops at the count. Plain record copies restore the head but share the
 * buffer, so changed points have to be refilled separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "zoom/zoom.h"
#include "zoom_test_support.h"

using zoom_test::kPi;
using zoom_test::kTol;

namespace {

H_FIG SomeHeader() { return H_FIG{99, 0, 1, 2, 0x00FF00, 0, 1}; }

// A two-line block: the corners enclose both lines, so the character height
// follows the stretch across the lines, not the distance corner 1 to 4.
TEST(ZoomMtext, CornersAndSizesFollowTheStretch) {
    char buffer[] = "AB\r\nCD";
    MTEXT m{};
    m.head.header = H_WRD{7, 0, 0, 1, 2, 0, 0};
    m.head.c1 = {0, 12};
    m.head.c2 = {10, 12};
    m.head.c3 = {10, 0};
    m.head.c4 = {0, 0};
    m.head.height = 5;
    m.head.width = 3;
    m.head.spacing = 1;
    m.head.angle = 0;
    m.head.text_bytes = 6;
    m.text = buffer;
    const MTEXT before = m;
    const DPT centre{0, 0};

    for (bool object_factors : {true, false}) {
        // Restores the head only; the text buffer is shared, and scaling must not write to it.
        m = before;
        const int result = object_factors ? CZoom(2, 0.5)._zmmtxt(&centre, &m)
                                          : CZoom()._zmmtxt(2, 0.5, &centre, &m);
        EXPECT_EQ(result, 1);
        EXPECT_POINT_NEAR(m.head.c1, (DPT{0, 6}));
        EXPECT_POINT_NEAR(m.head.c2, (DPT{20, 6}));
        EXPECT_POINT_NEAR(m.head.c3, (DPT{20, 0}));
        EXPECT_POINT_NEAR(m.head.c4, (DPT{0, 0}));
        // At angle 0 the lines are stacked along y, so the height follows fy: 5 * 0.5 = 2.5. Width
        // and spacing run along the line and follow fx: 3 * 2 = 6 and 1 * 2 = 2.
        EXPECT_NEAR(m.head.height, 2.5, kTol);
        EXPECT_NEAR(m.head.width, 6, kTol);
        EXPECT_NEAR(m.head.spacing, 2, kTol);
        EXPECT_NEAR(m.head.angle, 0, kTol);
        EXPECT_EQ(zoom_test::ValueOf(m.head.text_bytes), 6);
        EXPECT_EQ(zoom_test::ValueOf(m.text), buffer);
        EXPECT_STREQ(buffer, "AB\r\nCD");
    }
}

// The direction is scaled as a vector: pi/4 is (1, 1), which becomes (-1, 2), hence atan2(2, -1).
// The second point goes to 1 + (3 - 1) * -1 = -1 and 3 * 2 = 6.
TEST(ZoomClothoid, ReferenceDirectionAndSampledPoints) {
    std::vector<DPT> points = {{1, 2}, {3, 3}, {5, 5}, {70, 80}};
    CLOSOID c{};
    // Marker values in the fields of unknown meaning, so the byte comparison below notices if they
    // change.
    c.head.unknown1 = 0x01020304;
    c.head.header = SomeHeader();
    std::memset(c.head.unknown2, 0x33, sizeof c.head.unknown2);
    c.head.reference = {1, 2};
    c.head.direction = kPi / 4;
    c.head.point_count = 3;
    c.points = points.data();
    const CLOSOID before = c;
    const DPT centre{1, 0};

    EXPECT_EQ(CZoom(-1, 2)._zmclsd(&centre, &c), 1);
    EXPECT_POINT_NEAR(c.head.reference, (DPT{1, 4}));
    EXPECT_NEAR(c.head.direction, std::atan2(2.0, -1.0), kTol);
    EXPECT_POINT_NEAR(points[0], (DPT{1, 4}));
    EXPECT_POINT_NEAR(points[1], (DPT{-1, 6}));
    EXPECT_POINT_NEAR(points[2], (DPT{-3, 10}));
    EXPECT_POINT_NEAR(points[3], (DPT{70, 80}));
    // The bytes before the reference point must stay the same; the reference and the direction
    // behind them are meant to change.
    const size_t kept = offsetof(CLOSOID_HEAD, reference);
    EXPECT_EQ(std::memcmp(&c.head, &before.head, kept), 0);
    EXPECT_EQ(zoom_test::ValueOf(c.head.point_count), 3);

    CLOSOID missing = before;
    missing.points = nullptr;
    EXPECT_EQ(CZoom(2, 2)._zmclsd(&centre, &missing), 0);
    // The missing array must be noticed before the head is written, or the refused record would be
    // left half scaled.
    EXPECT_POINT_NEAR(missing.head.reference, before.head.reference);
}

// One vertex of each kind is used, and all are scaled alike: middle points of arcs and splines
// move as ordinary points. The second goes to 2 * 3 = 6 and 1 + (-1 - 1) * -1 = 3.
TEST(ZoomContour, VertexPointsOnly) {
    std::vector<CONTOUR_VERTEX> vertices = {{kContourStraight, {1, 1}},
                                            {kContourArcMiddle, {2, -1}},
                                            {kContourSplineMiddle, {-3, 4}},
                                            {kContourStraight, {60, 70}}};
    CONTOUR c{};
    c.head.header = SomeHeader();
    std::strcpy(c.head.name, "100m");
    c.head.reserved[0] = 5;
    c.head.reserved[1] = 6;
    c.head.vertex_count = 3;
    c.vertices = vertices.data();
    const CONTOUR before = c;
    const DPT centre{0, 1};

    for (bool object_factors : {true, false}) {
        // Each form needs unscaled vertices; refilling within the vector's capacity keeps
        // c.vertices valid.
        vertices = {{kContourStraight, {1, 1}},
                    {kContourArcMiddle, {2, -1}},
                    {kContourSplineMiddle, {-3, 4}},
                    {kContourStraight, {60, 70}}};
        const int result = object_factors ? CZoom(3, -1)._zmcontour(&centre, &c)
                                          : CZoom()._zmcontour(3, -1, &centre, &c);
        EXPECT_EQ(result, 1);
        EXPECT_POINT_NEAR(vertices[0].point, (DPT{3, 1}));
        EXPECT_POINT_NEAR(vertices[1].point, (DPT{6, 3}));
        EXPECT_POINT_NEAR(vertices[2].point, (DPT{-9, -2}));
        EXPECT_POINT_NEAR(vertices[3].point, (DPT{60, 70}));
        EXPECT_EQ(zoom_test::ValueOf(vertices[0].kind), kContourStraight);
        EXPECT_EQ(zoom_test::ValueOf(vertices[1].kind), kContourArcMiddle);
        EXPECT_EQ(zoom_test::ValueOf(vertices[2].kind), kContourSplineMiddle);
        // The head holds no position, so all of it must stay, the name and the reserved values
        // included.
        EXPECT_EQ(std::memcmp(&c.head, &before.head, sizeof c.head), 0);
    }

    CONTOUR missing = before;
    missing.vertices = nullptr;
    EXPECT_EQ(CZoom(2, 2)._zmcontour(&centre, &missing), 0);
}

}  // namespace
