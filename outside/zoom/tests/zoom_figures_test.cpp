/*
 * Checks how CZoom scales one figure at a time: symbols, lines, circles, ellipses, vertex arrays
 * and bitmaps. Tables give factors, a centre, a figure and the wanted result, and ScaleRecord
 * sends a record through the object's own factors or through factors passed with the call. Where
 * an arc is mirrored, the tests compare points evaluated on the old and the scaled figure instead
 * of wanted angles. Scaling happens in place, so a test that loops over both call forms builds or
 * restores its record for each pass. The last tests cover empty arrays, missing arrays and null
 * arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "zoom/zoom.h"
#include "zoom_test_support.h"

using zoom_test::CirclePoint;
using zoom_test::EllipsePoint;
using zoom_test::Expected;
using zoom_test::kPi;
using zoom_test::kTol;
using zoom_test::MidAngle;

namespace {

// Most fields hold a nonzero value, so a scaling call that cleared or overwrote the header would
// show up in SameBytes.
H_FIG SomeHeader() { return H_FIG{4711, 0, 3, 7, 0x0000FF, 5, 2}; }

// Compares the whole record, so a change to any header field is caught without naming the fields
// here.
bool SameBytes(const H_FIG& a, const H_FIG& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Runs one case through both call forms: factors given to the object, and
// factors given to each call of a default-built object.
enum class Form { kObjectFactors, kCallFactors };
// Tests loop over both forms with the same wanted values, which holds the two overloads of each
// method to the same result.
const Form kForms[] = {Form::kObjectFactors, Form::kCallFactors};

// Declared without a general body: only the record types listed with ZOOM_DISPATCH below have one,
// so using another type fails the build instead of running a wrong method.
template <typename Record>
int ScaleRecord(Form form, double fx, double fy, const DPT* c, Record* r);

// The method name is a parameter because it differs from record to record. The second form uses a
// default-built object, whose own factors change nothing, so an overload that ignored its
// arguments would leave the figure unscaled and fail.
#define ZOOM_DISPATCH(Record, op)                                                       \
    template <>                                                                         \
    int ScaleRecord<Record>(Form form, double fx, double fy, const DPT* c, Record* r) { \
        if (form == Form::kObjectFactors) return CZoom(fx, fy).op(c, r);                \
        return CZoom().op(fx, fy, c, r);                                                \
    }
// POLY and POLYGON share the name _zmpoly; the record pointer's type selects the overload.
ZOOM_DISPATCH(PTDT, _zmptdt)
ZOOM_DISPATCH(LINE, _zmline)
ZOOM_DISPATCH(CIRL, _zmcirl)
ZOOM_DISPATCH(DAEN, _zmdaen)
ZOOM_DISPATCH(SPLN, _zmsldt)
ZOOM_DISPATCH(POLY, _zmpoly)
ZOOM_DISPATCH(POLYGON, _zmpoly)
ZOOM_DISPATCH(BMPDATA, _zmbmp)
#undef ZOOM_DISPATCH

// ---------------------------------------------------------------- points

struct PointCase {
    const char* name;
    double fx, fy;
    DPT centre, at;
    double size;
    DPT want;
    double want_size;
};

// Each coordinate is centre + (at - centre) * factor, and the size is multiplied by the absolute
// value of fx. In the half turn, x is 1 + (2 - 1) * -2 = -1, y is 1 + (3 - 1) * -2 = -3, and the
// size is 2 * 2 = 4. A zero factor is accepted: "flattened" puts x on the centre and makes the
// size 0.
const PointCase kPointCases[] = {
    {"uniform about a centre", 2, 2, {10, 20}, {15, 25}, 3, {20, 30}, 6},
    {"unequal", 3, 0.5, {0, 0}, {2, 4}, 1, {6, 2}, 3},
    {"size follows fx only", 1, 4, {0, 0}, {1, 1}, 2, {1, 4}, 2},
    {"mirror in x", -1, 1, {10, 0}, {15, 7}, 2, {5, 7}, 2},
    {"mirror in y", 1, -1, {0, 10}, {3, 15}, 2, {3, 5}, 2},
    {"half turn", -2, -2, {1, 1}, {2, 3}, 2, {-1, -3}, 4},
    {"flattened", 0, 1, {5, 5}, {9, 9}, 2, {5, 9}, 0},
};

TEST(ZoomPoint, PositionAndSymbolSize) {
    for (const PointCase& k : kPointCases) {
        for (Form form : kForms) {
            SCOPED_TRACE(k.name);
            // Built inside the inner loop, since the first form has already scaled its copy.
            PTDT p{SomeHeader(), k.at.x, k.at.y, k.size, 0.75};
            EXPECT_EQ(ScaleRecord(form, k.fx, k.fy, &k.centre, &p), 1);
            EXPECT_POINT_NEAR((DPT{p.x, p.y}), k.want);
            EXPECT_NEAR(p.size, k.want_size, kTol);
            // The symbol's angle must come back exactly as given, even under a mirror or a half
            // turn.
            EXPECT_EQ(zoom_test::ValueOf(p.angle), 0.75);
            EXPECT_TRUE(SameBytes(p.header, SomeHeader()));
        }
    }
}

// Factors passed with a call apply to that call only. The point (1, 1) goes to (5, 7) by the
// call's factors and then to (10, 14) by the object's own 2 and 2; had the call stored its
// factors, the second step would give (25, 49).
TEST(ZoomCallForms, PerCallFactorsLeaveTheObjectsOwn) {
    const DPT centre{0, 0};
    CZoom zoom(2, 2);
    PTDT p{SomeHeader(), 1, 1, 1, 0};
    zoom._zmptdt(5, 7, &centre, &p);
    EXPECT_POINT_NEAR((DPT{p.x, p.y}), (DPT{5, 7}));
    zoom._zmptdt(&centre, &p);
    EXPECT_POINT_NEAR((DPT{p.x, p.y}), (DPT{10, 14}));

    // A default-built object has factors of 1, so the point stays where it is.
    PTDT q{SomeHeader(), 3, 4, 1, 0};
    CZoom()._zmptdt(&centre, &q);
    EXPECT_POINT_NEAR((DPT{q.x, q.y}), (DPT{3, 4}));
}

// ---------------------------------------------------------------- lines

struct LineCase {
    const char* name;
    double fx, fy;
    DPT centre, start, end;
    // The direction stored before scaling, which need not agree with the direction from start to
    // end.
    double angle;
    DPT want_start, want_end;
    double want_length, want_angle;
};

// In "uniform" the end goes to 1 + (4 - 1) * 2 = 7 and 1 + (5 - 1) * 2 = 9, so the length is that
// of (6, 8), which is 10. With equal positive factors the stored angle is kept; unequal factors or
// a mirror change it, as in "unequal", where a 45 degree line becomes atan2(1, 2). The half turn
// has equal factors too, but both are negative, so the direction turns by pi.
const LineCase kLineCases[] = {
    {"uniform", 2, 2, {1, 1}, {1, 1}, {4, 5}, std::atan2(4.0, 3.0), {1, 1}, {7, 9}, 10,
     std::atan2(4.0, 3.0)},
    // A display-form line (y down) carries its base direction; a uniform
    // scale must not replace it by the direction of the display ends.
    {"uniform keeps a display direction", 3, 3, {0, 0}, {0, 0}, {0, -2}, kPi / 2, {0, 0},
     {0, -6}, 6, kPi / 2},
    {"unequal", 2, 1, {0, 0}, {0, 0}, {1, 1}, kPi / 4, {0, 0}, {2, 1}, std::sqrt(5.0),
     std::atan2(1.0, 2.0)},
    {"mirror in x", -1, 1, {0, 0}, {1, 0}, {3, 0}, 0, {-1, 0}, {-3, 0}, 2, kPi},
    {"mirror in y", 1, -1, {0, 0}, {0, 1}, {2, 3}, kPi / 4, {0, -1}, {2, -3}, std::sqrt(8.0),
     -kPi / 4},
    {"half turn", -1, -1, {1, 1}, {1, 1}, {2, 1}, 0, {1, 1}, {0, 1}, 1, kPi},
};

TEST(ZoomLine, EndsLengthAndDirection) {
    for (const LineCase& k : kLineCases) {
        for (Form form : kForms) {
            SCOPED_TRACE(k.name);
            // The stored length of 99 is wrong on purpose: the result must come from the scaled
            // ends. Multiplying the old value would give 198 in the first case, not 10.
            LINE l{SomeHeader(), k.start.x, k.start.y, k.end.x, k.end.y, 99, k.angle};
            EXPECT_EQ(ScaleRecord(form, k.fx, k.fy, &k.centre, &l), 1);
            EXPECT_POINT_NEAR((DPT{l.x1, l.y1}), k.want_start);
            EXPECT_POINT_NEAR((DPT{l.x2, l.y2}), k.want_end);
            EXPECT_NEAR(l.length, k.want_length, kTol);
            // The remainder takes out whole turns, so a direction of -pi passes where pi is
            // wanted.
            EXPECT_NEAR(std::remainder(l.angle - k.want_angle, 2 * kPi), 0.0, kTol);
            EXPECT_TRUE(SameBytes(l.header, SomeHeader()));
        }
    }
}

// ---------------------------------------------------------------- circles

TEST(ZoomCircle, CentreAndRadius) {
    struct Case {
        double fx, fy;
        DPT centre, at;
        double radius;
        DPT want;
        double want_radius;
    };
    // The radius follows the absolute value of fx, so a negative fx must not make it negative: -2
    // turns a radius of 1 into 2. In the first case the centre goes to 1 + (2 - 1) * 2 = 3 and 1 +
    // (2 - 1) * 3 = 4.
    const Case cases[] = {
        {2, 3, {1, 1}, {2, 2}, 1, {3, 4}, 2},
        {-2, 1, {0, 0}, {1, 1}, 1, {-2, 1}, 2},
        {1, 5, {0, 0}, {1, 1}, 2, {1, 5}, 2},  // stays a circle, radius by fx
    };
    for (const Case& k : cases) {
        for (Form form : kForms) {
            CIRL c{SomeHeader(), k.at.x, k.at.y, k.radius, 0, 2 * kPi};
            EXPECT_EQ(ScaleRecord(form, k.fx, k.fy, &k.centre, &c), 1);
            EXPECT_POINT_NEAR((DPT{c.x, c.y}), k.want);
            EXPECT_NEAR(c.radius, k.want_radius, kTol);
            EXPECT_TRUE(SameBytes(c.header, SomeHeader()));
        }
    }
}

struct Mirror {
    const char* name;
    double fx, fy;
    bool turns_round;  // exactly one negative factor
};

// A mirror in one axis reverses the sense of travel along an arc, so the image of the old end
// becomes the new start; a half turn keeps the order. In each entry the two factors have the same
// magnitude, so circles stay circles and tilted ellipses keep their shape, and the mapped points
// can be compared exactly.
const Mirror kMirrors[] = {
    {"mirror in x", -1, 1, true},
    {"mirror in y", 1, -1, true},
    {"half turn", -1, -1, false},
    {"mirror in x, doubled", -2, 2, true},
};

struct Arc {
    double start, end;
};

// In radians: a short arc, one longer than half a turn, one ending beyond 2 pi, one starting below
// zero, and one whose end is smaller than its start, so that it runs from 4 through zero to 1.
const Arc kArcs[] = {{0, kPi / 4}, {kPi / 3, 3 * kPi / 2}, {5 * kPi / 3, 2 * kPi + kPi / 6},
                     {-kPi / 2, kPi / 2}, {4, 1}};

// The mirrored arc runs between the mirrored end points and covers the
// mirrored middle point, not the rest of the circle.
TEST(ZoomCircle, MirroredArcCoversTheMirroredPoints) {
    // Away from the circle's own centre at (1, 2), so the circle moves as well as turning over.
    const DPT centre{3, -2};
    for (const Mirror& m : kMirrors) {
        for (const Arc& arc : kArcs) {
            SCOPED_TRACE(testing::Message() << m.name << " arc " << arc.start << ".." << arc.end);
            const CIRL before{SomeHeader(), 1, 2, 4, arc.start, arc.end};
            CIRL after = before;
            CZoom(m.fx, m.fy)._zmcirl(&centre, &after);

            // The wanted ends are old points on the arc mapped about the centre, so the test does
            // not repeat the angle arithmetic it checks. With a mirror in x, the arc 0..pi/4
            // should become 3 pi/4..pi: the old end gives the new start.
            const DPT start = Expected(CirclePoint(before, arc.start), centre, m.fx, m.fy);
            const DPT end = Expected(CirclePoint(before, arc.end), centre, m.fx, m.fy);
            EXPECT_POINT_NEAR(CirclePoint(after, after.start), m.turns_round ? end : start);
            EXPECT_POINT_NEAR(CirclePoint(after, after.end), m.turns_round ? start : end);
            // An end at or below the start is raised by a whole turn, so 4..1 is read as 4..7.28
            // and the middle is taken on the side the arc covers.
            const double old_mid = arc.end > arc.start ? MidAngle(arc.start, arc.end)
                                                       : MidAngle(arc.start, arc.end + 2 * kPi);
            // The end points alone cannot tell an arc from the rest of its circle, as both share
            // them; the middle point can.
            EXPECT_POINT_NEAR(CirclePoint(after, MidAngle(after.start, after.end)),
                              Expected(CirclePoint(before, old_mid), centre, m.fx, m.fy));
            // The new start must lie from 0 up to but not including 2 pi, whatever the old one
            // was. Under the half turn, a start of -pi/2 becomes pi/2.
            EXPECT_GE(zoom_test::ValueOf(after.start), 0.0);
            EXPECT_LT(zoom_test::ValueOf(after.start), 2 * kPi);
        }
    }
}

// Cases where the angles must come back exactly, without even being brought into 0..2 pi. A whole
// circle covers the same points after a mirror, whether written as 0..2 pi or as two equal angles.
// A uniform positive scale keeps directions, so -pi/2 stays negative, and a zero factor leaves the
// angles alone.
TEST(ZoomCircle, AnglesThatStay) {
    struct Case {
        const char* name;
        double fx, fy, start, end;
    };
    const Case cases[] = {
        {"whole circle under a mirror", -1, 1, 0, 2 * kPi},
        {"whole circle of equal angles", 1, -3, 1, 1},
        {"uniform scale, unnormalised angles", 2, 2, -kPi / 2, kPi / 2},
        {"flattened", 0, 1, 0.5, 2},
    };
    const DPT centre{0, 0};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CIRL c{SomeHeader(), 1, 1, 1, k.start, k.end};
        CZoom(k.fx, k.fy)._zmcirl(&centre, &c);
        EXPECT_EQ(zoom_test::ValueOf(c.start), k.start);
        EXPECT_EQ(zoom_test::ValueOf(c.end), k.end);
    }
}

// The end at 45 degrees has the direction (1, 1), which becomes (2, 1), so its angle is atan(1/2);
// the start along x does not turn. Only directions are compared, because the radius follows fx
// alone: the scaled end point is about 1.58 from the centre while the radius is 2.
TEST(ZoomCircle, UnequalFactorsFollowTheScaledEndDirections) {
    const DPT centre{0, 0};
    CIRL c{SomeHeader(), 0, 0, 1, 0, kPi / 4};
    CZoom(2, 1)._zmcirl(&centre, &c);
    EXPECT_NEAR(c.start, 0.0, kTol);
    EXPECT_NEAR(c.end, 0.4636476090008061, kTol);  // atan(1/2)
}

// ---------------------------------------------------------------- ellipses

TEST(ZoomEllipse, CentreAxesAndTilt) {
    struct Case {
        const char* name;
        double fx, fy;
        DPT want;
        double want_x, want_y, want_tilt;
    };
    // Each half axis follows its own factor without the sign: in "mirror in y", 2 * 0.5 = 1. One
    // negative factor reverses the tilt and two keep it. Unequal factors alone leave it at 0.3.
    const Case cases[] = {
        {"unequal", 2, 3, {2, 3}, 8, 6, 0.3},
        {"mirror in x", -2, 1, {-2, 1}, 8, 2, -0.3},
        {"mirror in y", 1, -0.5, {1, -0.5}, 4, 1, -0.3},
        {"half turn", -1, -1, {-1, -1}, 4, 2, 0.3},
    };
    const DPT centre{0, 0};
    for (const Case& k : cases) {
        for (Form form : kForms) {
            SCOPED_TRACE(k.name);
            DAEN e{SomeHeader(), 1, 1, 0, 2 * kPi, 4, 2, 0.3};
            EXPECT_EQ(ScaleRecord(form, k.fx, k.fy, &centre, &e), 1);
            EXPECT_POINT_NEAR((DPT{e.x, e.y}), k.want);
            EXPECT_NEAR(e.axis_x, k.want_x, kTol);
            EXPECT_NEAR(e.axis_y, k.want_y, kTol);
            EXPECT_NEAR(e.tilt, k.want_tilt, kTol);
            EXPECT_EQ(zoom_test::ValueOf(e.start), 0.0);  // a whole ellipse stays whole
            EXPECT_EQ(zoom_test::ValueOf(e.end), 2 * kPi);
            EXPECT_TRUE(SameBytes(e.header, SomeHeader()));
        }
    }
}

// The same check as for circles, on a tilted ellipse: the tilt changes sign under a single mirror,
// so the angles are right only if they fit the new tilt.
TEST(ZoomEllipse, MirroredArcCoversTheMirroredPoints) {
    const DPT centre{-1, 4};
    for (const Mirror& m : kMirrors) {
        for (const Arc& arc : kArcs) {
            SCOPED_TRACE(testing::Message() << m.name << " arc " << arc.start << ".." << arc.end);
            const DAEN before{SomeHeader(), 1, 2, arc.start, arc.end, 6, 2, 0.5};
            DAEN after = before;
            CZoom(m.fx, m.fy)._zmdaen(&centre, &after);

            const DPT start = Expected(EllipsePoint(before, arc.start), centre, m.fx, m.fy);
            const DPT end = Expected(EllipsePoint(before, arc.end), centre, m.fx, m.fy);
            EXPECT_POINT_NEAR(EllipsePoint(after, after.start), m.turns_round ? end : start);
            EXPECT_POINT_NEAR(EllipsePoint(after, after.end), m.turns_round ? start : end);
            const double old_mid = arc.end > arc.start ? MidAngle(arc.start, arc.end)
                                                       : MidAngle(arc.start, arc.end + 2 * kPi);
            // Evaluated with the new axes and tilt, so an error in any of them shows here as well
            // as one in the angles.
            EXPECT_POINT_NEAR(EllipsePoint(after, MidAngle(after.start, after.end)),
                              Expected(EllipsePoint(before, old_mid), centre, m.fx, m.fy));
        }
    }
}

// With the ellipse's axes along x and y, unequal factors map the ellipse onto
// the scaled one exactly, so the arc's ends are the scaled ends.
TEST(ZoomEllipse, UnequalFactorsOnAnUprightEllipseKeepTheEnds) {
    const DPT centre{2, 2};
    const DAEN before{SomeHeader(), 0, 0, 0.3, 1.2, 4, 2, 0};
    DAEN after = before;
    CZoom(2, 0.5)._zmdaen(&centre, &after);
    EXPECT_NEAR(after.axis_x, 8, kTol);
    EXPECT_NEAR(after.axis_y, 1, kTol);
    // The ends are compared as points, so nothing here depends on what angles the scaled record
    // stores for them.
    EXPECT_POINT_NEAR(EllipsePoint(after, after.start),
                      Expected(EllipsePoint(before, 0.3), centre, 2, 0.5));
    EXPECT_POINT_NEAR(EllipsePoint(after, after.end),
                      Expected(EllipsePoint(before, 1.2), centre, 2, 0.5));
}

// ------------------------------------------------- vertex arrays and bitmaps

template <typename Record>
class ZoomVertices : public testing::Test {};
using VertexRecords = testing::Types<SPLN, POLY, POLYGON>;
// Each TYPED_TEST below runs once for each listed record; a type added to the list needs header,
// count and points members and its own ZOOM_DISPATCH line.
TYPED_TEST_SUITE(ZoomVertices, VertexRecords);

// The record only borrows the array, so the caller must keep it alive. The count is stored as
// given, which lets a test pass one that does not match the array.
template <typename Record>
Record WithVertices(int count, DPT* points) {
    Record r{};
    r.header = SomeHeader();
    r.count = count;
    r.points = points;
    return r;
}

// The array holds four vertices but the count says three, so (50, 60) shows whether scaling runs
// past the count. The second vertex goes to 1 + (2 - 1) * 2 = 3 and 3 * -1 = -3.
TYPED_TEST(ZoomVertices, EveryCountedVertexAndNoOther) {
    std::vector<DPT> points = {{1, 1}, {2, 3}, {-1, 0}, {50, 60}};
    TypeParam r = WithVertices<TypeParam>(3, points.data());
    const DPT centre{1, 0};
    for (Form form : kForms) {
        // Refills the same storage, as four vertices fit the vector's capacity, so r.points stays
        // valid for the second form.
        points = {{1, 1}, {2, 3}, {-1, 0}, {50, 60}};
        EXPECT_EQ(ScaleRecord(form, 2, -1, &centre, &r), 1);
        EXPECT_POINT_NEAR(points[0], (DPT{1, -1}));
        EXPECT_POINT_NEAR(points[1], (DPT{3, -3}));
        EXPECT_POINT_NEAR(points[2], (DPT{-3, 0}));
        EXPECT_POINT_NEAR(points[3], (DPT{50, 60}));
        EXPECT_EQ(zoom_test::ValueOf(r.count), 3);
        EXPECT_EQ(zoom_test::ValueOf(r.points), points.data());
    }
}

// A count of zero or less means nothing to scale and succeeds, even with a null array. A positive
// count with a null array returns 0.
TYPED_TEST(ZoomVertices, EmptyOrMissingArrays) {
    const DPT centre{0, 0};
    DPT lone{1, 1};

    TypeParam empty = WithVertices<TypeParam>(0, nullptr);
    EXPECT_EQ(ScaleRecord(Form::kObjectFactors, 2, 2, &centre, &empty), 1);

    TypeParam negative = WithVertices<TypeParam>(-1, &lone);
    EXPECT_EQ(ScaleRecord(Form::kObjectFactors, 2, 2, &centre, &negative), 1);
    EXPECT_POINT_NEAR(lone, (DPT{1, 1}));

    TypeParam missing = WithVertices<TypeParam>(2, nullptr);
    EXPECT_EQ(ScaleRecord(Form::kObjectFactors, 2, 2, &centre, &missing), 0);
}

// Only the four corners move: the first goes to 10 + (0 - 10) * -0.5 = 15 and 10 * 2 = 20. They
// keep their order under the mirror, so the picture is turned over by its corners and not by
// rearranging pixels.
TEST(ZoomBitmap, CornersOnly) {
    RGBQUAD palette[2] = {};
    uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    BMPDATA b{};
    b.header = SomeHeader();
    b.corners[0] = {0, 10};
    b.corners[1] = {20, 10};
    b.corners[2] = {20, 0};
    b.corners[3] = {0, 0};
    b.info_header.biWidth = 2;
    b.palette = palette;
    b.pixels = pixels;
    // A shallow copy: both records point to the same palette and pixels.
    const BMPDATA before = b;
    const DPT centre{10, 0};
    for (Form form : kForms) {
        b = before;
        EXPECT_EQ(ScaleRecord(form, -0.5, 2, &centre, &b), 1);
        EXPECT_POINT_NEAR(b.corners[0], (DPT{15, 20}));
        EXPECT_POINT_NEAR(b.corners[1], (DPT{5, 20}));
        EXPECT_POINT_NEAR(b.corners[2], (DPT{5, 0}));
        EXPECT_POINT_NEAR(b.corners[3], (DPT{15, 0}));
        // From file_header to the end of the record every byte must match, the stored pointers
        // included. That does not cover the data they point to, so a pixel is checked separately.
        const size_t tail = offsetof(BMPDATA, file_header);
        EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&b) + tail,
                              reinterpret_cast<const char*>(&before) + tail, sizeof b - tail),
                  0);
        EXPECT_EQ(pixels[7], 8);
    }
}

// A null centre or a null record returns 0, and after a null centre the records still hold their
// old values.
TEST(ZoomArguments, NullRecordOrCentreIsRefused) {
    const DPT centre{0, 0};
    PTDT p{SomeHeader(), 1, 1, 1, 0};
    LINE l{SomeHeader(), 1, 1, 2, 2, 1, 0};
    CIRL c{SomeHeader(), 1, 1, 1, 0, 1};
    DAEN e{SomeHeader(), 1, 1, 0, 1, 2, 1, 0};
    CZoom zoom(2, 2);
    EXPECT_EQ(zoom._zmptdt(nullptr, &p), 0);
    EXPECT_EQ(zoom._zmline(nullptr, &l), 0);
    EXPECT_EQ(zoom._zmcirl(nullptr, &c), 0);
    EXPECT_EQ(zoom._zmdaen(nullptr, &e), 0);
    EXPECT_EQ(zoom_test::ValueOf(p.x), 1);
    EXPECT_EQ(zoom_test::ValueOf(l.x2), 2);
    EXPECT_EQ(zoom_test::ValueOf(c.radius), 1);
    EXPECT_EQ(zoom_test::ValueOf(e.axis_x), 2);
    EXPECT_EQ(zoom._zmptdt(&centre, static_cast<PTDT*>(nullptr)), 0);
    EXPECT_EQ(zoom._zmsldt(&centre, nullptr), 0);
    // _zmpoly has overloads for POLY and POLYGON, so a bare nullptr would be ambiguous; the cast
    // selects one.
    EXPECT_EQ(zoom._zmpoly(&centre, static_cast<POLY*>(nullptr)), 0);
    EXPECT_EQ(zoom._zmbmp(&centre, nullptr), 0);
    EXPECT_EQ(zoom._zmword(&centre, static_cast<S_WORD*>(nullptr)), 0);
}

}  // namespace
