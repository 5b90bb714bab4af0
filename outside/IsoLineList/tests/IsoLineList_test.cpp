/*
 * Tests the contour list through its public calls and its static array `data` with the count `No`:
 * extents, appending, deleting and drawing. Each test builds its input with ContourBuilder, passes
 * the pointer to a CIsoLineList, and then reads either the static records or the primitives a
 * recording surface logged. Because the records are static, they outlive a single list object, so
 * the fixture empties them before and after each test. The drawing tests extend that fixture with
 * a window bound to the surface.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "IsoLineList/IsoLineList.h"
#include "draw/draw.h"
#include "listcommon/test_drawing.h"
#include "listcommon/window_surface.h"
#include "platform/dc.h"
#include "platform/ids.h"
#include "zeminfo/zeminfo.h"

namespace {

// In these tests kind 0 is a point where a piece starts or ends, 1 the middle of an arc and 2 the
// middle of a spline piece. A middle needs a kind 0 vertex on both sides to form its curve.
struct Vertex {
    uint8_t kind;
    double x;
    double y;
};

// A contour line over `vertices`, in group 1 and colour red.
class ContourBuilder {
public:
    explicit ContourBuilder(std::vector<Vertex> vertices) {
        for (const Vertex& v : vertices) vertices_.push_back(CONTOUR_VERTEX{v.kind, DPT{v.x, v.y}});
        contour_.head.header.id = 3;
        contour_.head.header.group = 1;
        contour_.head.header.layer = 6;
        contour_.head.header.colour = 0x0000FF;
        std::strcpy(contour_.head.name, "等高線 120");
        contour_.head.elevation = 120.5;
        contour_.head.vertex_count = static_cast<int32_t>(vertices_.size());
        // Taken only after the last push_back, which could have moved the buffer. The contour
        // borrows the builder's vector, so the builder must outlive each use of Get(), and a
        // copied builder would still point into the first one's vertices.
        contour_.vertices = vertices_.empty() ? nullptr : vertices_.data();
    }
    CONTOUR* Get() { return &contour_; }

private:
    std::vector<CONTOUR_VERTEX> vertices_;
    CONTOUR contour_{};
};

class IsoLineTest : public testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    CIsoLineList list;
};

TEST_F(IsoLineTest, ExtentsFollowEveryKindOfPiece) {
    const struct {
        const char* what;
        std::vector<Vertex> vertices;
        DPT lo;
        DPT hi;
    } cases[] = {
        {"straight pieces", {{0, 0, 0}, {0, 10, 0}, {0, 10, 5}}, {0, 0}, {10, 5}},
        // The arc through (0,0), (1,3), (10,0) is the upper half of the
        // circle about (5,0) of radius 5: it rises to 5.
        {"an arc bulges past its points", {{0, 0, 0}, {1, 1, 3}, {0, 10, 0}}, {0, 0}, {10, 5}},
        // The same points the other way round: still the upper half.
        {"an arc run backwards", {{0, 10, 0}, {1, 1, 3}, {0, 0, 0}}, {0, 0}, {10, 5}},
        // The parabola through (0,0), (2,2), (10,0) swings back to x = -1/12.
        // A spline piece stays within its three points.
        {"a spline piece", {{0, 0, 0}, {2, 2, 2}, {0, 10, 0}}, {0, 0}, {10, 2}},
        {"an arc through points on one line", {{0, 0, 0}, {1, 5, 0}, {0, 10, 0}}, {0, 0}, {10, 0}},
        {"an arc middle without an end", {{0, 0, 0}, {1, 10, 4}}, {0, 0}, {10, 4}},
        {"an unknown kind", {{0, 0, 0}, {9, 3, -4}}, {0, -4}, {3, 0}},
        {"one vertex", {{1, 7, 8}}, {7, 8}, {7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContourBuilder contour(c.vertices);
        DPT lo{};
        DPT hi{};
        // The ASSERT stops the whole table at the first refusal, since the bounds would then mean
        // nothing; the EXPECTs below let the remaining cases run.
        ASSERT_EQ(list.GetOutsideRect(contour.Get(), &lo, &hi), 1);
        EXPECT_NEAR(lo.x, c.lo.x, 1e-9);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-9);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-9);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-9);
    }
}

TEST_F(IsoLineTest, ExtentsOfTheWholeList) {
    // Starting at -1 makes a write by a refused call visible: an empty contour and an empty list
    // both answer 0, and lo.x must still be -1.
    DPT lo{-1, -1};
    DPT hi{-1, -1};
    ContourBuilder none({});
    EXPECT_EQ(list.GetOutsideRect(none.Get(), &lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    EXPECT_DOUBLE_EQ(lo.x, -1.0);
    ContourBuilder a({{0, 0, 0}, {1, 1, 3}, {0, 10, 0}});
    ContourBuilder b({{0, -20, 2}, {0, -18, 1}});
    // The contour without vertices is accepted as a record although it has no extents of its own.
    // The other two span x 0 to 10, y 0 to 5 and x -20 to -18, y 1 to 2, which join to (-20, 0)
    // and (10, 5).
    for (CONTOUR* contour : {none.Get(), a.Get(), b.Get()}) ASSERT_EQ(list.MakeContour(contour), 1);
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_NEAR(lo.x, -20, 1e-9);
    EXPECT_NEAR(lo.y, 0, 1e-9);
    EXPECT_NEAR(hi.x, 10, 1e-9);
    EXPECT_NEAR(hi.y, 5, 1e-9);
}

TEST_F(IsoLineTest, AppendsKeepTheirOwnCopies) {
    ResetIdsForTesting();
    ContourBuilder contour({{0, 1, 2}, {1, 3, 4}, {0, 5, 6}});
    ASSERT_EQ(list.MakeContour(contour.Get()), 1);
    ASSERT_EQ(list.MakeContour(contour.Get()), 1);
    // Changing the caller's array after the append shows that the vertices were copied: the stored
    // kind must still be 1.
    contour.Get()->vertices[1].kind = 0;
    ASSERT_EQ(CIsoLineList::No, 2);
    const CONTOUR& stored = CIsoLineList::data[1];
    EXPECT_STREQ(stored.head.name, "等高線 120");
    // Unary plus gives gtest a temporary value, so its reference parameters do not bind to the
    // record's field itself.
    EXPECT_DOUBLE_EQ(+stored.head.elevation, 120.5);
    ASSERT_EQ(+stored.head.vertex_count, 3);
    EXPECT_EQ(stored.vertices[1].kind, 1);
    EXPECT_DOUBLE_EQ(stored.vertices[2].point.y, 6.0);
    EXPECT_NE(+CIsoLineList::data[0].head.header.id, +CIsoLineList::data[1].head.header.id);
    EXPECT_EQ(+contour.Get()->head.header.id, +CIsoLineList::data[1].head.header.id);  // the caller learns it
}

TEST_F(IsoLineTest, ANameFillingItsFieldIsEndedOnACharacterBoundary) {
    ContourBuilder full({});
    std::memset(full.Get()->head.name, 'n', sizeof full.Get()->head.name);
    ContourBuilder split({});
    std::memset(split.Get()->head.name, 'n', 254);
    // The two bytes of the character take offsets 254 and 255. The NUL needs offset 255, so
    // keeping the first byte would leave half a character; both go and the length is 254, against
    // 255 for the single-byte name.
    std::memcpy(split.Get()->head.name + 254, "表", 2);
    ASSERT_EQ(list.MakeContour(full.Get()), 1);
    ASSERT_EQ(list.MakeContour(split.Get()), 1);
    EXPECT_EQ(strnlen(CIsoLineList::data[0].head.name, 256), 255u);
    EXPECT_EQ(strnlen(CIsoLineList::data[1].head.name, 256), 254u);
}

TEST_F(IsoLineTest, UnsoundContoursAreRefused) {
    ContourBuilder negative({});
    negative.Get()->head.vertex_count = -1;
    ContourBuilder missing({});
    // Four vertices are claimed while the pointer is null, so copying by the count alone would
    // read through null.
    missing.Get()->head.vertex_count = 4;
    for (CONTOUR* contour : {negative.Get(), missing.Get(), static_cast<CONTOUR*>(nullptr)}) {
        EXPECT_EQ(list.MakeContour(contour), 0);
    }
    EXPECT_EQ(CIsoLineList::No, 0);
}

TEST_F(IsoLineTest, DeleteMovesTheLastContourIntoTheSlot) {
    for (double x : {0.0, 1.0, 2.0}) {
        ContourBuilder contour({{0, x, 0}});
        ASSERT_EQ(list.MakeContour(contour.Get()), 1);
    }
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(CIsoLineList::No, 2);
    // The order is not kept: of x = 0, 1, 2, deleting slot 0 brings 2 into it and leaves 1 where
    // it was. An index held for the last contour is stale afterwards.
    EXPECT_DOUBLE_EQ(CIsoLineList::data[0].vertices[0].point.x, 2.0);
    EXPECT_DOUBLE_EQ(CIsoLineList::data[1].vertices[0].point.x, 1.0);
    for (long bad : {-1L, 2L}) EXPECT_EQ(list.Delete(bad), 0);

    // After the drawing was dropped from outside the old slots are no records.
    CONTOUR_VERTEX* stale[2] = {CIsoLineList::data[0].vertices, CIsoLineList::data[1].vertices};
    // Resetting the count frees nothing, which is why the vertex pointers were saved first.
    CIsoLineList::No = 0;
    EXPECT_EQ(list.Delete(0), 0);
    ContourBuilder fresh({{0, 9, 9}});
    ASSERT_EQ(list.MakeContour(fresh.Get()), 1);
    EXPECT_DOUBLE_EQ(CIsoLineList::data[0].vertices[0].point.x, 9.0);
    list.FreeMemory();
    // The list no longer counts these arrays as its own, so the test releases them. This holds
    // only while neither MakeContour nor FreeMemory frees what lies in slots beyond the count;
    // otherwise they would be deleted twice.
    for (CONTOUR_VERTEX* vertices : stale) delete[] vertices;
}

// ---------------------------------------------------------------- drawing

constexpr HWND kView = 0x4A11;

class IsoLineDrawTest : public IsoLineTest {
protected:
    void SetUp() override {
        IsoLineTest::SetUp();
        listcommon::testing::BindDrawingWindow(kView, &surface);
    }
    void TearDown() override {
        // The surface is a member of the fixture, so the window must let go of it before the
        // fixture is destroyed.
        listcommon::testing::BindDrawingWindow(kView, nullptr);
        IsoLineTest::TearDown();
    }

    CRecordingSurface surface;
};

TEST_F(IsoLineDrawTest, EveryPieceIsDrawnInTheLinesColour) {
    // A straight piece, an arc and a spline piece.
    ContourBuilder contour({{0, 10, 10}, {0, 60, 10}, {1, 80, 30}, {0, 100, 10}, {2, 120, 40}, {0, 140, 10}});
    ASSERT_EQ(list.Draw(contour.Get()), 1);
    const auto& log = surface.Log();
    ASSERT_FALSE(log.empty());
    int arcs = 0;
    for (const auto& primitive : log) {
        EXPECT_EQ(primitive.colour, 0x0000FFu);
        if (primitive.kind == CRecordingSurface::Kind::Arc) ++arcs;
    }
    // Only the kind 1 vertex may yield an Arc primitive; the spline piece has to be logged as some
    // other kind.
    EXPECT_EQ(arcs, 1);
}

TEST_F(IsoLineDrawTest, TheLineIsConvertedInItsGroup) {
    // Group 1 twice as large on the window: the same line reaches twice as far.
    ContourBuilder contour({{0, 10, 10}, {0, 60, 10}});
    ASSERT_EQ(list.Draw(contour.Get()), 1);
    // A copy, not a reference, because the log is cleared before the second drawing.
    const std::vector<CRecordingSurface::Primitive> plain = surface.Log();
    surface.Clear();
    CZemInfo::xRate[1] = 2;
    CZemInfo::yRate[1] = 2;
    ASSERT_EQ(list.Draw(contour.Get()), 1);
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(surface.Log().empty());
    const auto span = [](const CRecordingSurface::Primitive& p) {
        return p.points.back().x - p.points.front().x;
    };
    // Comparing lengths rather than positions leaves out any shift of the origin; the tolerance of
    // 2 allows for rounding to whole window units.
    EXPECT_NEAR(span(surface.Log().front()), 2 * span(plain.front()), 2);
    contour.Get()->head.header.group = 999;  // a group the table does not hold
    surface.Clear();
    EXPECT_EQ(list.Draw(contour.Get()), 0);
    EXPECT_TRUE(surface.Log().empty());
}

TEST_F(IsoLineDrawTest, ALineInTheBackgroundColourIsShownInTheAccentColour) {
    ContourBuilder contour({{0, 10, 10}, {0, 60, 10}});
    contour.Get()->head.header.colour = static_cast<int32_t>(CDraw::BkColor);
    ASSERT_EQ(list.Draw(contour.Get()), 1);
    ASSERT_FALSE(surface.Log().empty());
    for (const auto& primitive : surface.Log()) EXPECT_EQ(primitive.colour, CDraw::AgColor);
    // The replacement applies to the drawing alone, and the record keeps its own colour.
    EXPECT_EQ(+contour.Get()->head.header.colour, static_cast<int32_t>(CDraw::BkColor));
}

TEST_F(IsoLineDrawTest, NothingIsDrawnWithoutAWindowOrALine) {
    ContourBuilder single({{0, 10, 10}});
    // The surface is still bound here, so the 0 comes from the contour: one vertex makes no piece.
    EXPECT_EQ(list.Draw(single.Get()), 0);
    EXPECT_EQ(list.Draw(nullptr), 0);
    SetWindowSurface(kView, nullptr);
    ContourBuilder contour({{0, 10, 10}, {0, 60, 10}});
    EXPECT_EQ(list.Draw(contour.Get()), 0);
    EXPECT_TRUE(surface.Log().empty());
}

}  // namespace
