/*
 * Exercises CSplineList through appends, deletes, hit tests and extents, then through the bytes it
 * reads and writes under different version tags. Geometry tests build a Curve, pass its record to
 * MakeSpline and look at the static array through At. File tests lay out a section or an old
 * drawing byte by byte, put a tag in force with ScopedVersion and check the list, the answer and
 * often the file position. The array and its count are static members, so tests that need two
 * known curves fill the list first, with FillList or Refill.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "draw/draw.h"
#include "listcommon/rect_cases.h"
#include "listcommon/window_surface.h"
#include "listcommon/attached_list_fixture.h"
#include "listcommon/test_drawing.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "sectionchain/section_file.h"
#include "splineset/splineset.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::Get;
using sectionchain::Put;

constexpr char kTag20[] = "Korvo-2D-Vr2.0";
constexpr char kTag356[] = "Korvo-2D-Vr3.56";
constexpr char kTag40[] = "Korvo-2D-Vr4.0";
constexpr char kTag50[] = "Korvo-3D-Vr5.0";

// A curve of the caller: its header in group `group`, its points in a
// vector that outlives the call.
struct Curve {
    Curve(uint8_t type, std::vector<DPT> pts, int group = 0) : points(std::move(pts)) {
        record.header.group = static_cast<int16_t>(group);
        record.header.layer = 2;
        record.header.colour = 0x00112233;
        record.header.line_kind = 1;
        record.type = type;
        record.count = static_cast<int32_t>(points.size());
        record.points = points.empty() ? nullptr : points.data();
    }
    std::vector<DPT> points;
    // Its points member aims into the vector above. Moving a Curve keeps that buffer, but a copy's
    // record would still point at the buffer of the curve it came from.
    SPLN record{};
};

std::vector<uint8_t> FirstOf(std::vector<uint8_t> bytes, size_t n) {
    bytes.resize(n);
    return bytes;
}

// A B-spline arch: P0 (0,0), P1 (10,10), P2 (20,0); its top is (10, 7.5).
Curve Arch() { return Curve(0, {{0, 0}, {10, 10}, {20, 0}}); }

// Two Bezier pieces, over P0..P3 along y = 0 and over P3..P6, whose
// middle is (23.75, 87.5).
Curve TwoPieces() {
    // Pieces share an end point, so two of them take 4 + 3 = 7 points. Halfway through the second,
    // the weights 1/8, 3/8, 3/8, 1/8 give x = (30 + 90 + 60 + 10) / 8 = 23.75 and y = (0 + 300 +
    // 300 + 100) / 8 = 87.5.
    return Curve(1, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 100}, {20, 100}, {10, 100}});
}

class SplineListTest : public listcommon::testing::AttachedSectionTest<CSplineList> {
protected:
    // Later tests lean on this order and these sizes: curve 0 has three points and curve 1 has
    // seven. Both local curves die when the function ends, so the list must hold points of its
    // own.
    void FillList() override {
        Curve a = Arch();
        Curve b = TwoPieces();
        ASSERT_EQ(list.MakeSpline(&a.record), 1);
        ASSERT_EQ(list.MakeSpline(&b.record), 1);
    }

    static const SPLN& At(long i) { return CSplineList::data[i]; }
};

// A B-spline needs three points and a Bezier curve four; of the other types tried here, even one
// without points is taken.
TEST_F(SplineListTest, MakeSplineRefusesTooFewPoints) {
    struct Case {
        const char* name;
        uint8_t type;
        int points;
        int expected;
    } cases[] = {
        {"B-spline of 2", 0, 2, 0},  {"B-spline of 3", 0, 3, 1},       {"Bezier of 3", 1, 3, 0},
        {"Bezier of 4", 1, 4, 1},    {"other type of 1", 2, 1, 1},      {"other type of 0", 7, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.FreeMemory();
        std::vector<DPT> pts;
        for (int k = 0; k < c.points; ++k) pts.push_back({double(k), double(k)});
        Curve curve(c.type, pts);
        EXPECT_EQ(list.MakeSpline(&curve.record), c.expected);
        EXPECT_EQ(CSplineList::No, c.expected);
    }
    Curve negative = Arch();
    negative.record.count = -1;
    EXPECT_EQ(list.MakeSpline(&negative.record), 0);
}

TEST_F(SplineListTest, AppendCopiesPointsAndSeedsIdsFromStoredPoints) {
    // Fixing the tick count makes the ids predictable: an id is the tick count plus what the
    // points already stored contribute.
    ScopedTickCount ticks(1000);
    Curve first = Arch();
    ASSERT_EQ(list.MakeSpline(&first.record), 1);
    EXPECT_EQ(+first.record.header.id, 1000);
    EXPECT_EQ(+first.record.header.flag, CSplineList::kKindCode);
    first.points[0] = {99, 99};
    EXPECT_EQ(At(0).points[0].x, 0);
    const DPT* const stored = At(0).points;
    EXPECT_NE(stored, first.points.data());

    // 0 + 20 + 20 from the first curve's points.
    Curve second = Curve(0, {{0.4, 0}, {1, 1}, {2, 2}});
    ASSERT_EQ(list.MakeSpline(&second.record), 1);
    // The base is 1000 + 40. A curve's own points have no part in its id, which is why the first
    // curve got 1000; they count from the next append on.
    EXPECT_EQ(+second.record.header.id, 1040);
    EXPECT_EQ(+At(1).header.id, 1040);
}

TEST_F(SplineListTest, DeleteMovesTheLastCurveIntoTheGap) {
    for (int k = 0; k < 3; ++k) {
        Curve c(0, {{double(k), 0}, {1, 1}, {2, 2}});
        ASSERT_EQ(list.MakeSpline(&c.record), 1);
    }
    EXPECT_EQ(list.Delete(-1), 0);
    EXPECT_EQ(list.Delete(3), 0);
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(CSplineList::No, 2);
    // With curve 0 gone the last one fills its slot, so the order is now 2, 1. Deleting slot 1,
    // the last, then moves nothing and leaves 2.
    EXPECT_EQ(At(0).points[0].x, 2);
    ASSERT_EQ(list.Delete(1), 1);
    ASSERT_EQ(CSplineList::No, 1);
    EXPECT_EQ(At(0).points[0].x, 2);
}

TEST_F(SplineListTest, DeleteErasesTheCurveInTheBackgroundColour) {
    FillList();
    listcommon::testing::ScopedWindowSurface window(4723);
    CRecordingSurface& surface = window.surface;

    EXPECT_EQ(list.Delete(2), 0);
    EXPECT_TRUE(surface.Log().empty()) << "a refused delete erases nothing";
    ASSERT_EQ(list.Delete(0), 1);
    // Without this check an empty log would pass the loop below without testing a single colour.
    ASSERT_FALSE(surface.Log().empty());
    for (const auto& drawn : surface.Log()) EXPECT_EQ(drawn.colour, CDraw::BkColor);
}

TEST_F(SplineListTest, GrowthKeepsEveryCurvesPoints) {
    for (int k = 0; k < 101; ++k) {
        Curve c(0, {{double(k), 0}, {1, 1}, {2, 2}});
        ASSERT_EQ(list.MakeSpline(&c.record), 1);
    }
    ASSERT_EQ(CSplineList::No, 101);
    for (int k = 0; k < 101; ++k) EXPECT_EQ(At(k).points[0].x, k);
}

TEST_F(SplineListTest, RectangleTestFollowsTheSampledCurve) {
    Curve arch = Arch();
    Curve pieces = TwoPieces();
    // Four points make the first piece and a second would need seven in all, so the last two of
    // these six draw nothing.
    Curve onePiece(1, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {50, 50}, {60, 60}});
    Curve otherType(2, {{0, 0}, {10, 10}, {20, 0}});
    for (Curve* c : {&arch, &pieces, &onePiece, &otherType}) ASSERT_EQ(list.MakeSpline(&c->record), 1);

    // The arch runs straight from P0 to (5, 5), the middle of P0-P1, curves over (10, 7.5) to (15,
    // 5) and goes straight on to P2, so it stays clear of P1. The two cases just above the top
    // bracket the margin: 0.0005 away still touches, 0.002 away does not.
    const listcommon::testing::RectCase cases[] = {
        {"around P0, end line", 0, {-0.5, -0.5}, {0.5, 0.5}, 1},
        {"around mid P1-P2", 0, {14.5, 4.5}, {15.5, 5.5}, 1},
        {"around P1, off the curve", 0, {9.5, 9.5}, {10.5, 10.5}, 0},
        {"top of the arch, corners swapped", 0, {11, 8}, {9, 7}, 1},
        {"0.0005 above the top", 0, {9, 7.5005}, {11, 8}, 1},
        {"0.002 above the top", 0, {9, 7.502}, {11, 8}, 0},
        {"around P4, off the curve", 1, {29, 99}, {31, 101}, 0},
        {"middle of the second piece", 1, {23.5, 87}, {24, 88}, 1},
        {"beyond the last whole piece", 2, {49, 49}, {61, 61}, 0},
        {"type without a shape", 3, {-100, -100}, {100, 100}, 0},
        {"index out of range", 4, {-100, -100}, {100, 100}, 0},
    };
    listcommon::testing::ExpectRectCases(list, cases);
}

TEST_F(SplineListTest, SelectedTestsTheStoredCurveWithTheSameId) {
    Curve arch = Arch();
    ASSERT_EQ(list.MakeSpline(&arch.record), 1);
    Curve moved(0, {{100, 100}, {110, 110}, {120, 100}});
    // Only the id links this record to the stored arch. Its own points lie 100 away in x and y, so
    // an answer of 1 must come from the stored points.
    moved.record.header.id = arch.record.header.id;
    const DPT lo{-0.5, -0.5}, hi{0.5, 0.5};
    EXPECT_EQ(list.Selected(&lo, &hi, &moved.record), 1);
    moved.record.header.id += 1;
    EXPECT_EQ(list.Selected(&lo, &hi, &moved.record), 0);
}

TEST_F(SplineListTest, ExtentsCoverTheSamplesOnly) {
    DPT lo{-7, -7}, hi{-7, -7};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    EXPECT_EQ(lo.x, -7);
    // The L keeps the call on the index overload; a plain 0 would fit the record pointer equally
    // well and be ambiguous.
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);

    Curve arch = Arch();
    Curve onePiece(1, {{0, 0}, {10, 0}, {20, 0}, {30, -5}, {500, 500}});
    ASSERT_EQ(list.MakeSpline(&arch.record), 1);
    ASSERT_EQ(list.MakeSpline(&onePiece.record), 1);

    ASSERT_EQ(list.GetOutsideRect(0L, &lo, &hi), 1);
    EXPECT_NEAR(lo.x, 0, 1e-9);
    EXPECT_NEAR(lo.y, 0, 1e-9);
    EXPECT_NEAR(hi.x, 20, 1e-9);
    // The control point P1 lies at y = 10, but the box ends at the top of the curve: (0 + 6 * 10 +
    // 0) / 8 = 7.5.
    EXPECT_NEAR(hi.y, 7.5, 1e-9);

    ASSERT_EQ(list.GetOutsideRect(&onePiece.record, &lo, &hi), 1);
    EXPECT_NEAR(hi.x, 30, 1e-9);
    EXPECT_NEAR(hi.y, 0, 1e-9);
    EXPECT_NEAR(lo.y, -5, 1e-9);

    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_NEAR(lo.y, -5, 1e-9);
    EXPECT_NEAR(hi.x, 30, 1e-9);
    EXPECT_NEAR(hi.y, 7.5, 1e-9);
}

// ---------------------------------------------------------------- 4.0 and 5.0 sections

// A 5.0 section: the arch in group 1, layer 3 (reserved byte 9), then a
// B-spline of two points, which reading drops.
std::vector<uint8_t> Section50() {
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, 2);
    Put<int32_t>(&b, 4, 77);                 // id
    Put<uint8_t>(&b, 8, CSplineList::kKindCode);
    Put<int16_t>(&b, 9, 1);                  // group
    Put<int16_t>(&b, 11, 3);                 // layer
    Put<int32_t>(&b, 13, 0x00ABCDEF);        // colour
    Put<uint8_t>(&b, 17, 2);                 // line kind
    Put<uint8_t>(&b, 18, 4);                 // line width
    Put<uint8_t>(&b, 19, 0);                 // type
    Put<uint8_t>(&b, 20, 9);                 // reserved
    Put<int32_t>(&b, 21, 3);
    const double pts[] = {1, 2, 3, 4, 5, 6};
    for (int k = 0; k < 6; ++k) Put<double>(&b, 25 + 8 * k, pts[k]);
    // The second record starts at 4 + 21 + 3 * 16 = 73, and its point count sits 17 bytes in, at
    // 90. Its two points are there in full, so it is dropped for being too short a curve and not
    // for damage.
    Put<int32_t>(&b, 73 + 17, 2);            // second record: count 2
    b.resize(73 + 21 + 32, 0);
    return b;
}

// A 4.0 section of one arch in group 0 with points relative to the sheet
// centre (210, 148.5 on the plain drawing).
std::vector<uint8_t> Section40() {
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, 1);
    Put<int32_t>(&b, 4, 5);                  // id
    Put<uint8_t>(&b, 8, CSplineList::kKindCode);
    // The group takes one byte here against two in 5.0, so every later field of the head sits one
    // byte earlier and the head is 20 bytes long.
    Put<uint8_t>(&b, 9, 0);                  // group
    Put<int16_t>(&b, 10, 3);                 // layer
    Put<int32_t>(&b, 12, 0x00010203);        // colour
    Put<uint8_t>(&b, 16, 1);                 // line kind
    Put<uint8_t>(&b, 17, 0);                 // line width
    Put<uint8_t>(&b, 18, 1);                 // type
    Put<uint8_t>(&b, 19, 6);                 // reserved
    Put<int32_t>(&b, 20, 4);
    const double pts[] = {-10, -20, 0, 0, 10, 20, 30, 40};
    for (int k = 0; k < 8; ++k) Put<double>(&b, 24 + 8 * k, pts[k]);
    return b;
}

TEST_F(SplineListTest, Reads50SectionDroppingCurvesWithTooFewPoints) {
    ScopedVersion version(kTag50);
    const std::vector<uint8_t> bytes = Section50();
    // A fatal failure inside the helper only leaves the helper; this macro ends the test too,
    // before At(0) looks into a list that may be empty.
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(bytes, 1));
    const SPLN& s = At(0);
    EXPECT_EQ(+s.header.group, 1);
    EXPECT_EQ(+s.header.layer, 3);
    EXPECT_EQ(+s.header.colour, 0x00ABCDEF);
    EXPECT_EQ(+s.header.flag, CSplineList::kKindCode);
    EXPECT_EQ(+s.reserved, 9);
    ASSERT_EQ(+s.count, 3);
    EXPECT_EQ(s.points[2].y, 6);
}

TEST_F(SplineListTest, Sections40And50RoundTrip) {
    struct Case {
        const char* tag;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {kTag50, FirstOf(Section50(), 73)},
        {kTag40, Section40()},
    };
    // The low byte of the count turns 2 into 1, to match the section cut after its first record. A
    // dropped second curve could not be written back.
    cases[0].bytes[0] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ScopedVersion version(c.tag);
        // Reading gives curves new ids, so the callback puts the stored curve's id at byte 4 of
        // the expected bytes.
        ExpectWrittenAsRead(c.bytes,
                            [](std::vector<uint8_t>* b) { Put<int32_t>(b, 4, CSplineList::data[0].header.id); });
    }
}

TEST_F(SplineListTest, Reads40PointsBackFromTheSheetCentre) {
    ScopedVersion version(kTag40);
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(Section40(), 1));
    const SPLN& s = At(0);
    EXPECT_EQ(+s.type, 1);
    EXPECT_EQ(+s.reserved, 6);
    EXPECT_EQ(+s.header.layer, 3);
    // The file holds (-10, -20) for this point; adding the centre gives 210 - 10 = 200 and 148.5 -
    // 20 = 128.5.
    EXPECT_DOUBLE_EQ(s.points[0].x, 200);
    EXPECT_DOUBLE_EQ(s.points[0].y, 128.5);
}

TEST_F(SplineListTest, DamagedSectionsAreRefused) {
    const std::vector<uint8_t> good50 = Section50();
    const std::vector<uint8_t> good40 = Section40();
    // Byte 0 holds the curve count and byte 21 (20 in 4.0) the first curve's point count. The
    // 0x10000000 points of 16 bytes come to exactly 2^32 bytes, a product that is 0 in 32 bits, so
    // a size check in 32-bit arithmetic would miss it.
    struct Case {
        const char* name;
        const char* tag;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"negative count", kTag50, listcommon::testing::WithInt32(good50, 0, -1)},
        {"count beyond the file", kTag50, listcommon::testing::WithInt32(good50, 0, 3)},
        {"negative point count", kTag50, listcommon::testing::WithInt32(good50, 21, -3)},
        {"point count beyond the file", kTag50, listcommon::testing::WithInt32(good50, 21, 0x10000000)},
        {"cut inside the points", kTag50, FirstOf(good50, good50.size() - 1)},
        {"4.0 count beyond the file", kTag40, listcommon::testing::WithInt32(good40, 0, 2)},
        {"4.0 negative point count", kTag40, listcommon::testing::WithInt32(good40, 20, -1)},
        {"4.0 cut inside the points", kTag40, FirstOf(good40, good40.size() - 8)},
        {"empty file", kTag50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedVersion version(c.tag);
        Refill();
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedKeepingTwo(c.bytes));
        EXPECT_EQ(+At(0).count, 3);
    }
}

TEST_F(SplineListTest, WritersCheckTheWholeListFirst) {
    for (const char* tag : {kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        Refill();
        // The fault sits in the last curve, so a writer that checked each curve only on reaching
        // it would already have put out the first.
        CSplineList::data[1].count = -1;
        ExpectNotWritten();
        CSplineList::data[1].count = 7;
        DPT* const points = CSplineList::data[1].points;
        CSplineList::data[1].points = nullptr;
        ExpectNotWritten();
        // The array goes back to its record before the list is emptied, so that FreeMemory can
        // release it.
        CSplineList::data[1].points = points;
        list.FreeMemory();
    }
}

TEST_F(SplineListTest, OtherTagsHaveNoSection) {
    ExpectNoSectionUnder({"Korvo-2D-Vr3.0", "Korvo-2D-Vr3.55"}, Section50());
    for (const char* tag : {kTag20, kTag356}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        Refill();
        int result = 0;
        EXPECT_TRUE(WrittenSection("old-write", &result).empty());
        EXPECT_EQ(result, 1);
    }
}

// ---------------------------------------------------------------- 2.0 and 3.56 drawings

struct WholeFileRead {
    int result;
    ULONGLONG position;
};

// Saves `bytes` as a whole drawing and reads it with the file at `from`.
WholeFileRead ReadDrawing(CSplineList& list, const std::vector<uint8_t>& bytes, ULONGLONG from) {
    const std::string path = sectionchain::SectionPath("drawing");
    {
        // The block ends the writer's life, which closes the file before it is opened again for
        // reading.
        CFile out;
        EXPECT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    CFile in;
    EXPECT_TRUE(in.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    // The read starts from a place unrelated to the curves, so it has to find them by offsets from
    // the start of the file; the position returned shows whether it went back.
    in.Seek(static_cast<LONGLONG>(from), CFile::begin);
    const int result = list.ReadZemformat(&in);
    return {result, in.GetPosition()};
}

// A 2.0 drawing of 150 records in the first block and two splines in
// group 0, layer 4.
std::vector<uint8_t> Drawing20() {
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, 150);
    Put<int32_t>(&b, 16, 2);
    // The 150 records take two blocks of 3600 bytes behind the first 80 bytes, so the splines
    // begin at 7280 and, at 77 bytes each, the second at 7357.
    const size_t first = 80 + 2 * 3600;
    for (int r = 0; r < 2; ++r) {
        const size_t at = first + 77 * static_cast<size_t>(r);
        Put<int32_t>(&b, at, 9);
        Put<uint8_t>(&b, at + 4, 4);        // layer
        Put<uint8_t>(&b, at + 5, 0);        // group
        Put<int32_t>(&b, at + 6, 0x0000FF);
        for (int k = 0; k < 3; ++k) {
            Put<double>(&b, at + 13 + 16 * k, 10.0 * k + r);
            Put<double>(&b, at + 21 + 16 * k, 5.0 * k);
        }
        b.resize(at + 77, 0);
    }
    return b;
}

// A 3.56 drawing with one group, a negative layer count, one point and one
// circle before the single spline (layer 4, group 0).
std::vector<uint8_t> Drawing356() {
    std::vector<uint8_t> b;
    // These sizes add up to 259275, the offset at which the damaged cases overwrite the group
    // count.
    const size_t groups = 100 + 15 + 510 + 258650;
    Put<int32_t>(&b, groups, 1);
    const size_t layers = groups + 4 + 100 + 2670;
    // A negative layer count takes up no room: the six counts follow directly, at 262053.
    Put<int32_t>(&b, layers, -1);
    const int32_t counts[6] = {1, 0, 0, 1, 1, 0};
    for (int k = 0; k < 6; ++k) Put<int32_t>(&b, layers + 4 + 4 * k, counts[k]);
    // The point and the circle fill 37 + 75 bytes behind the 24 bytes of counts, which puts the
    // spline at 262189.
    const size_t at = layers + 4 + 24 + 37 + 75;
    Put<int32_t>(&b, at, 9);
    Put<uint8_t>(&b, at + 5, 4);            // layer
    Put<uint8_t>(&b, at + 6, 0);            // group
    for (int k = 0; k < 3; ++k) {
        Put<double>(&b, at + 14 + 16 * k, 10.0 * k);
        Put<double>(&b, at + 22 + 16 * k, 5.0 * k);
    }
    b.resize(at + 78 + 10, 0);
    return b;
}

TEST_F(SplineListTest, OldDrawingsGiveThreePointSplinesAndKeepThePosition) {
    struct Case {
        const char* tag;
        std::vector<uint8_t> bytes;
        int32_t curves;
    } cases[] = {{kTag20, Drawing20(), 2}, {kTag356, Drawing356(), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ScopedVersion version(c.tag);
        const WholeFileRead read = ReadDrawing(list, c.bytes, 40);
        EXPECT_EQ(read.result, 1);
        EXPECT_EQ(read.position, 40u);
        ASSERT_EQ(CSplineList::No, c.curves);
        const SPLN& s = At(0);
        EXPECT_EQ(+s.type, 0);
        ASSERT_EQ(+s.count, 3);
        EXPECT_EQ(+s.header.layer, 4);
        // Old drawings count y the other way from the sheet centre (210, 148.5): the file's (10,
        // 5) becomes 210 + 10 = 220 and 148.5 - 5 = 143.5, whereas a 4.0 point has both parts
        // added.
        EXPECT_DOUBLE_EQ(s.points[1].x, 220);
        EXPECT_DOUBLE_EQ(s.points[1].y, 143.5);
    }
}

TEST_F(SplineListTest, DamagedOldDrawingsAreRefused) {
    // The spline count at byte 16 asks for three where the drawing holds two, and the cut at
    // 262000 falls 49 bytes short of the layer count.
    struct Case {
        const char* name;
        const char* tag;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"2.0 negative block count", kTag20, listcommon::testing::WithInt32(Drawing20(), 4, -1)},
        {"2.0 more splines than the file holds", kTag20, listcommon::testing::WithInt32(Drawing20(), 16, 3)},
        {"3.56 negative group count", kTag356, listcommon::testing::WithInt32(Drawing356(), 259275, -2)},
        {"3.56 file cut before the splines", kTag356, FirstOf(Drawing356(), 262000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedVersion version(c.tag);
        Refill();
        const WholeFileRead read = ReadDrawing(list, c.bytes, 40);
        EXPECT_EQ(read.result, 0);
        EXPECT_EQ(read.position, 40u);
        EXPECT_EQ(CSplineList::No, 2);
    }
}

// ---------------------------------------------------------------- finding the section

using SplineProbe = listcommon::testing::SectionProbe<CSplineList>;

TEST_F(SplineListTest, SectionEndWalksTheCurvesOfItsLayout) {
    const std::string path = sectionchain::SectionPath("walk");
    // The lead gives the section a start other than 0, since 0 is the answer for not found.
    constexpr size_t kLead = 50;
    const sectionchain::TaggedBytes cases[] = {{kTag50, Section50()}, {kTag40, Section40()}};
    for (const sectionchain::TaggedBytes& c : cases) {
        SCOPED_TRACE(c.tag);
        ScopedVersion version(c.tag);
        listcommon::testing::ExpectSectionEndWalks<CSplineList>(path, kLead, c.bytes);
    }
    listcommon::testing::SaveAfterLead(path, kLead, Section50());
    for (const char* tag : {kTag20, kTag356, "Korvo-2D-Vr3.0"}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        EXPECT_EQ(SplineProbe::SectionEnd(path.c_str(), kLead), 0u);
    }
    ScopedVersion version(kTag50);
    // SectionEnd was told where to start, but these two must reach the section through what lies
    // before it, and the 50 lead bytes do not make up a drawing.
    EXPECT_EQ(list.SeekToTop(path.c_str()), 0u);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
}

}  // namespace
