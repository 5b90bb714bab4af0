/*
 * Exercises a polyline store whose record array and count are static members of CPolyList, so they
 * outlast any one list object and can be altered directly from a test. The tests build a POLY that
 * borrows a vector's points, append it through the list, then read the stored records straight
 * from the array. Later cases overwrite the array pointer or the count by hand to pin down which
 * memory the store may free. The fixture empties the store around each test, because leftovers
 * would shift the indices the next one relies on.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/ids.h"
#include "polyset/polyset.h"

namespace {

// The result points into the vector's own storage, so the vector must outlive it and must not be
// resized meanwhile. An empty vector gives a null pointer with count 0.
POLY MakePolyline(std::vector<DPT>& points, int16_t group = 1) {
    POLY polyline{};
    polyline.header.id = 5;
    polyline.header.group = group;
    polyline.header.layer = 4;
    polyline.header.colour = 0xFF;
    polyline.count = static_cast<int32_t>(points.size());
    polyline.points = points.empty() ? nullptr : points.data();
    return polyline;
}

void ExpectPoint(const DPT& actual, double x, double y) {
    EXPECT_DOUBLE_EQ(actual.x, x);
    EXPECT_DOUBLE_EQ(actual.y, y);
}

class PolyStoreTest : public testing::Test {
protected:
    void SetUp() override {
        list.FreeMemory();
        ResetIdsForTesting();
    }
    void TearDown() override { list.FreeMemory(); }

    // A polyline whose first vertex is (x, 0).
    int Append(double x, int count = 2) {
        // This vector dies on return, so later reads through FirstX hold only if the store copied
        // the vertices.
        std::vector<DPT> points;
        for (int k = 0; k < count; ++k) points.push_back({x, static_cast<double>(k)});
        POLY polyline = MakePolyline(points);
        return list.MakePolyline(&polyline);
    }
    // Needs i below No and a record with at least one vertex; neither is checked.
    double FirstX(long i) const { return CPolyList::data[i].points[0].x; }

    CPolyList list;
};

TEST_F(PolyStoreTest, AppendsKeepTheirOwnVerticesAndFreshIds) {
    std::vector<DPT> points = {{1, 2}, {3, 4}, {5, 6}};
    POLY polyline = MakePolyline(points, 3);
    ASSERT_EQ(list.MakePolyline(&polyline), 1);
    ASSERT_EQ(list.MakePolyline(&polyline), 1);
    points[0] = {99, 99};  // the caller's array is its own
    ASSERT_EQ(CPolyList::No, 2);
    const POLY& stored = CPolyList::data[0];
    // The unary plus passes the macro a copy of the field instead of a reference to it.
    EXPECT_EQ(+stored.count, 3);
    EXPECT_NE(+stored.points, points.data());
    ExpectPoint(stored.points[0], 1, 2);
    ExpectPoint(stored.points[2], 5, 6);
    EXPECT_EQ(+stored.header.group, 3);
    EXPECT_EQ(+stored.header.layer, 4);
    EXPECT_EQ(+stored.header.colour, 0xFF);
    EXPECT_NE(+CPolyList::data[0].header.id, +CPolyList::data[1].header.id);
    EXPECT_EQ(+polyline.header.id, +CPolyList::data[1].header.id);  // the caller learns the new id
}

TEST_F(PolyStoreTest, UnsoundPolylinesAreRefused) {
    POLY negative{};
    negative.count = -1;
    POLY missing{};
    missing.count = 2;
    // The cast lets the braced list deduce one element type; a bare nullptr would not compile
    // here.
    for (POLY* polyline : {&negative, &missing, static_cast<POLY*>(nullptr)}) {
        EXPECT_EQ(list.MakePolyline(polyline), 0);
    }
    EXPECT_EQ(CPolyList::No, 0);
    POLY empty{};
    ASSERT_EQ(list.MakePolyline(&empty), 1);
    EXPECT_EQ(+CPolyList::data[0].points, nullptr);
}

// Deleting slot 0 of 0, 1, 2, 3 leaves 3, 1, 2, so indices are not stable across a delete.
TEST_F(PolyStoreTest, DeleteMovesTheLastPolylineIntoTheSlot) {
    for (double x : {0.0, 1.0, 2.0, 3.0}) ASSERT_EQ(Append(x), 1);
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(CPolyList::No, 3);
    EXPECT_EQ(FirstX(0), 3.0);
    EXPECT_EQ(FirstX(1), 1.0);
    EXPECT_EQ(FirstX(2), 2.0);
    for (long bad : {-1L, 3L}) EXPECT_EQ(list.Delete(bad), 0);
    while (CPolyList::No > 0) ASSERT_EQ(list.Delete(CPolyList::No - 1), 1);
    EXPECT_EQ(Append(7), 1);
    EXPECT_EQ(FirstX(0), 7.0);
}

TEST_F(PolyStoreTest, GrowsPastManyBlocks) {
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Append(i), 1);
    ASSERT_EQ(CPolyList::No, 1000);
    EXPECT_EQ(FirstX(0), 0.0);
    EXPECT_EQ(FirstX(999), 999.0);
}

TEST_F(PolyStoreTest, ADrawingDroppedFromOutsideLeavesOldSlotsAlone) {
    ASSERT_EQ(Append(1), 1);
    ASSERT_EQ(Append(2), 1);
    // Saved because the append reuses slot 0 and overwrites its pointer. The store must not free
    // either array, or the delete[] at the end would free it twice.
    DPT* stale[2] = {CPolyList::data[0].points, CPolyList::data[1].points};
    CPolyList::No = 0;
    ASSERT_EQ(Append(5), 1);
    EXPECT_EQ(FirstX(0), 5.0);
    EXPECT_EQ(list.Delete(1), 0);  // the second slot is no record any more
    EXPECT_EQ(list.FreeMemory(), 1);
    for (DPT* points : stale) delete[] points;
}

TEST_F(PolyStoreTest, ARecordArrayClearedFromOutsideIsMadeAnew) {
    ASSERT_EQ(Append(1), 1);
    DPT* stale = CPolyList::data[0].points;
    CPolyList::data = nullptr;
    CPolyList::No = 0;
    ASSERT_EQ(Append(2), 1);
    ASSERT_EQ(CPolyList::No, 1);
    EXPECT_EQ(FirstX(0), 2.0);
    delete[] stale;
}

TEST_F(PolyStoreTest, AnArrayFromOutsideIsOnlyRead) {
    std::vector<DPT> points = {{-4, 1}, {6, -2}};
    // The record lives on the stack and its points in a vector, so the store may neither grow,
    // edit nor free them; FreeMemory just lets go of the pointer.
    POLY foreign[1] = {MakePolyline(points)};
    CPolyList::data = foreign;
    CPolyList::No = 1;
    EXPECT_EQ(Append(1), 0);
    EXPECT_EQ(list.Delete(0), 0);
    DPT lo{};
    DPT hi{};
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    // Each axis is taken separately: x runs from -4 to 6 and y from -2 to 1, so neither corner is
    // a vertex.
    ExpectPoint(lo, -4, -2);
    ExpectPoint(hi, 6, 1);
    EXPECT_EQ(list.FreeMemory(), 1);
    EXPECT_EQ(CPolyList::data, nullptr);
}

TEST_F(PolyStoreTest, ExtentsSpanTheVertices) {
    std::vector<DPT> a = {{1, 5}, {-2, 7}, {4, -3}};
    std::vector<DPT> b = {{10, 0}};
    std::vector<DPT> none;
    POLY pa = MakePolyline(a);
    POLY pb = MakePolyline(b);
    POLY pn = MakePolyline(none);
    DPT lo{-9, -9};
    DPT hi{-9, -9};
    EXPECT_EQ(list.GetOutsideRect(&pn, &lo, &hi), 0);  // no vertices, nothing written
    ExpectPoint(lo, -9, -9);
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);  // empty list
    ASSERT_EQ(list.GetOutsideRect(&pa, &lo, &hi), 1);
    ExpectPoint(lo, -2, -3);
    ExpectPoint(hi, 4, 7);
    // The polyline without vertices goes in first, so the extents cannot simply start from record
    // 0. The other two give x from -2 to 10 and y from -3 to 7.
    for (POLY* p : {&pn, &pb, &pa}) ASSERT_EQ(list.MakePolyline(p), 1);
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    ExpectPoint(lo, -2, -3);
    ExpectPoint(hi, 10, 7);
}

}  // namespace
