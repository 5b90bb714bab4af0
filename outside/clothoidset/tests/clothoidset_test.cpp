#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "PenSpec/PenSpec.h"
#include "clothoidset/clothoidset.h"
#include "platform/ids.h"

namespace {

// A clothoid as the command hands it over for sampling: header zero, the
// parameters, base point and direction, and a 256-point buffer.
struct Request {
    CLOSOID record{};
    std::vector<DPT> buffer = std::vector<DPT>(CClosoidList::kMaxPoints, DPT{-1, -1});

    Request(double a, double length, int32_t accuracy, DPT base, double direction) {
        record.head.curve.radius = a * a / length;
        record.head.curve.parameter = a;
        record.head.curve.length = length;
        record.head.curve.accuracy = accuracy;
        record.head.reference = base;
        record.head.direction = direction;
        record.points = buffer.data();
    }
};

// The point at arc length s by numerical integration of the tangent
// direction s² / (2A²), independent of the series the list sums: A and s in
// metres, the point in millimetres from the base point.
DPT Integrated(double a, double s, DPT base, double direction) {
    const int steps = 20000;
    const double h = s / steps;
    double x = 0;
    double y = 0;
    for (int i = 0; i <= steps; ++i) {
        const double u = i * h;
        const double weight = (i == 0 || i == steps) ? 1 : (i % 2 == 1 ? 4 : 2);
        const double turn = u * u / (2 * a * a);
        x += weight * std::cos(turn);
        y += weight * std::sin(turn);
    }
    x *= h / 3 * 1000;
    y *= h / 3 * 1000;
    return DPT{base.x + x * std::cos(direction) - y * std::sin(direction),
               base.y + x * std::sin(direction) + y * std::cos(direction)};
}

TEST(ClothoidSampling, PointsLieOnTheCurveFromTheBasePoint) {
    const struct {
        double a;
        double length;
        int32_t accuracy;
        DPT base;
        double direction;
        int32_t points;
    } cases[] = {
        {80, 128, 50, {10, 20}, 0, 50},         // the dialog's defaults
        {80, 160, 250, {-5, 3}, 1.2, 250},
        {30, 150, 300, {0, 0}, -2.5, 256},      // turns 12.5 radians; at most 256 points
        {1000, 10, 2, {1e5, -1e5}, 3.0, 2},     // nearly straight
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accuracy);
        Request request(c.a, c.length, c.accuracy, c.base, c.direction);
        ASSERT_EQ(CClosoidList().MakeClosoid(nullptr, &request.record), 1);
        const int32_t n = request.record.head.point_count;
        ASSERT_EQ(n, c.points);
        EXPECT_EQ(+request.buffer[0].x, +c.base.x);
        EXPECT_EQ(+request.buffer[0].y, +c.base.y);
        if (n < CClosoidList::kMaxPoints) {
            EXPECT_EQ(+request.buffer[static_cast<size_t>(n)].x, -1.0);  // nothing written past the count
        }
        for (int32_t k = 1; k < n; k += std::max(1, n / 7)) {
            const DPT expected = Integrated(c.a, c.length * k / (n - 1), c.base, c.direction);
            EXPECT_NEAR(request.buffer[static_cast<size_t>(k)].x, expected.x, 1e-3 * c.length) << k;
            EXPECT_NEAR(request.buffer[static_cast<size_t>(k)].y, expected.y, 1e-3 * c.length) << k;
        }
        const DPT end = Integrated(c.a, c.length, c.base, c.direction);
        EXPECT_NEAR(request.buffer[static_cast<size_t>(n - 1)].x, end.x, 1e-3 * c.length);
        EXPECT_NEAR(request.buffer[static_cast<size_t>(n - 1)].y, end.y, 1e-3 * c.length);
    }
}

TEST(ClothoidSampling, TheCurveTurnsLeftOfItsDirection) {
    Request request(80, 128, 50, {0, 0}, 0);
    ASSERT_EQ(CClosoidList().MakeClosoid(nullptr, &request.record), 1);
    for (int k = 1; k < 50; ++k) EXPECT_GT(+request.buffer[static_cast<size_t>(k)].y, 0.0) << k;
}

TEST(ClothoidSampling, UnusableParametersAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double a;
        double length;
        int32_t accuracy;
        DPT base;
        double direction;
    } cases[] = {
        {"parameter 0", 0, 128, 50, {0, 0}, 0},
        {"negative parameter", -80, 128, 50, {0, 0}, 0},
        {"parameter not a number", nan, 128, 50, {0, 0}, 0},
        {"length 0 (radius without end)", 80, 0, 50, {0, 0}, 0},
        {"infinite length (radius 0)", 80, inf, 50, {0, 0}, 0},
        {"accuracy 1", 80, 128, 1, {0, 0}, 0},
        {"accuracy 0", 80, 128, 0, {0, 0}, 0},
        {"turns too far", 10, 100, 50, {0, 0}, 0},
        {"base point not finite", 80, 128, 50, {nan, 0}, 0},
        {"direction not finite", 80, 128, 50, {0, 0}, inf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Request request(c.a, c.length, c.accuracy, c.base, c.direction);
        request.record.head.point_count = 7;
        EXPECT_EQ(CClosoidList().MakeClosoid(nullptr, &request.record), 0);
        EXPECT_EQ(+request.record.head.point_count, 7);
        EXPECT_EQ(+request.buffer[0].x, -1.0);
    }
    Request noBuffer(80, 128, 50, {0, 0}, 0);
    noBuffer.record.points = nullptr;
    EXPECT_EQ(CClosoidList().MakeClosoid(nullptr, &noBuffer.record), 0);
    EXPECT_EQ(CClosoidList().MakeClosoid(nullptr, nullptr), 0);
}

// ---------------------------------------------------------------- the store

class ClothoidStoreTest : public testing::Test {
protected:
    void SetUp() override {
        list.FreeMemory();
        ResetIdsForTesting();
        CPenSpec::hfig = H_FIG{};
    }
    void TearDown() override {
        list.FreeMemory();
        CPenSpec::hfig = H_FIG{};
    }

    CClosoidList list;
};

TEST_F(ClothoidStoreTest, AStoredClothoidKeepsItsOwnPoints) {
    Request request(80, 128, 50, {10, 20}, 0.5);
    ASSERT_EQ(list.MakeClosoid(nullptr, &request.record), 1);
    ASSERT_EQ(list.MakeClosoid(&request.record), 1);
    request.buffer[3] = DPT{0, 0};  // the command reuses its buffer
    ASSERT_EQ(CClosoidList::No, 1);
    const CLOSOID& stored = CClosoidList::data[0];
    ASSERT_EQ(+stored.head.point_count, 50);
    EXPECT_NE(+stored.points[3].x, 0.0);
    EXPECT_DOUBLE_EQ(+stored.head.curve.length, 128.0);
    EXPECT_EQ(+stored.head.curve.accuracy, 50);
    EXPECT_DOUBLE_EQ(+stored.head.direction, 0.5);
}

TEST_F(ClothoidStoreTest, AZeroHeaderTakesTheCurrentPen) {
    CPenSpec::hfig.id = 1234;
    CPenSpec::hfig.group = 4;
    CPenSpec::hfig.layer = 17;
    CPenSpec::hfig.colour = 0x00AA00;
    CPenSpec::hfig.line_kind = 5;
    Request plain(80, 128, 50, {0, 0}, 0);
    ASSERT_EQ(list.MakeClosoid(nullptr, &plain.record), 1);
    Request own(80, 128, 50, {0, 0}, 0);
    own.record.head.header.group = 2;
    own.record.head.header.colour = 0x0000FF;
    ASSERT_EQ(list.MakeClosoid(&plain.record), 1);
    ASSERT_EQ(list.MakeClosoid(&own.record), 1);
    const H_FIG pen = CClosoidList::data[0].head.header;
    EXPECT_EQ(+pen.group, 4);
    EXPECT_EQ(+pen.layer, 17);
    EXPECT_EQ(+pen.colour, 0x00AA00);
    EXPECT_EQ(+pen.line_kind, 5);
    EXPECT_NE(+pen.id, 1234);  // a fresh id all the same
    const H_FIG kept = CClosoidList::data[1].head.header;
    EXPECT_EQ(+kept.group, 2);
    EXPECT_EQ(+kept.layer, 0);
    EXPECT_EQ(+kept.colour, 0x0000FF);
    EXPECT_EQ(+plain.record.head.header.group, 0);  // the caller's record stays as it was
}

TEST_F(ClothoidStoreTest, UnsoundClothoidsAreRefused) {
    std::vector<DPT> many(CClosoidList::kMaxPoints + 1);
    const struct {
        const char* what;
        int32_t count;
        DPT* points;
    } cases[] = {
        {"negative count", -1, many.data()},
        {"count without points", 3, nullptr},
        {"more points than a clothoid holds", CClosoidList::kMaxPoints + 1, many.data()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLOSOID clothoid{};
        clothoid.head.point_count = c.count;
        clothoid.points = c.points;
        EXPECT_EQ(list.MakeClosoid(&clothoid), 0);
    }
    EXPECT_EQ(list.MakeClosoid(nullptr), 0);
    EXPECT_EQ(CClosoidList::No, 0);
}

TEST_F(ClothoidStoreTest, DeleteMovesTheLastClothoidIntoTheSlot) {
    for (double x : {0.0, 1.0, 2.0}) {
        Request request(80, 128, 10, {x, 0}, 0);
        ASSERT_EQ(list.MakeClosoid(nullptr, &request.record), 1);
        ASSERT_EQ(list.MakeClosoid(&request.record), 1);
    }
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(CClosoidList::No, 2);
    EXPECT_DOUBLE_EQ(CClosoidList::data[0].points[0].x, 2.0);
    EXPECT_DOUBLE_EQ(CClosoidList::data[1].points[0].x, 1.0);
    for (long bad : {-1L, 2L}) EXPECT_EQ(list.Delete(bad), 0);
}

TEST_F(ClothoidStoreTest, ExtentsSpanTheBasePointAndThePoints) {
    DPT lo{};
    DPT hi{};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    CLOSOID bare{};
    bare.head.reference = DPT{3, -4};
    ASSERT_EQ(list.GetOutsideRect(&bare, &lo, &hi), 1);
    EXPECT_DOUBLE_EQ(lo.x, 3.0);
    EXPECT_DOUBLE_EQ(hi.y, -4.0);

    Request request(80, 128, 50, {0, 0}, 0);
    ASSERT_EQ(list.MakeClosoid(nullptr, &request.record), 1);
    ASSERT_EQ(list.MakeClosoid(&request.record), 1);
    ASSERT_EQ(list.MakeClosoid(&bare), 1);
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    const DPT end = request.buffer[49];
    EXPECT_DOUBLE_EQ(lo.x, 0.0);
    EXPECT_DOUBLE_EQ(lo.y, -4.0);
    EXPECT_DOUBLE_EQ(hi.x, end.x);
    EXPECT_DOUBLE_EQ(hi.y, end.y);
}

}  // namespace
