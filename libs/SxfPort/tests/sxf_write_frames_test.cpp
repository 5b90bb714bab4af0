// The hatch frames written as composite curves, read back through the
// library: one curve per loop, lines as two-vertex polylines, whole circles
// as two half arcs, the loop's attributes on the curve, the curve ids kept
// per hatching, and the masters' frames shifted onto their base points.
#include <gtest/gtest.h>

#include <cmath>

#include "sxf_write_fixture.h"

namespace sxf_write_frames_test {

namespace {

using sxfwritetest::Circle;
using sxfwritetest::Hatching;
using sxfwritetest::Header;
using sxfwritetest::Line;
using sxfwritetest::ListAt;
using sxfwritetest::OfType;
using sxfwritetest::Point;
using sxfwritetest::ReadAssembly;
using sxfwritetest::WriteSession;

// Angles in the records are radians, while the arcs read back are in degrees. The constant is cut
// to 13 decimals, which is why angles are compared within 1e-9 and not exactly.
constexpr double kPi = 3.1415926535898;
// Red sits in the lowest byte and blue in the third, so 0x0000FF is red here, not blue.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;

// Typed over the two port editions, so every case below runs once for each. The fixture binds the
// program's static hatching and master lists to records that a test supplies.
template <class Base>
class FrameWriteTest : public ::testing::Test {
protected:
    FrameWriteTest() : hatchings_(CHatchingList::data, CHatchingList::No),
                       masters_(CObjectList::master, CObjectList::no_mstr) {}

    // Writes the frames of `drawn` (and of the masters) and reads the file back.
    std::vector<ReadAssembly> Write(std::vector<HATCH> drawn, std::vector<OBJECT> masters = {}) {
        // The records move into members first, because the lists are given these vectors and the
        // records have to stay alive while WriteFrame walks them.
        drawn_ = std::move(drawn);
        masterRecords_ = std::move(masters);
        hatchings_.Set(drawn_);
        masters_.Set(masterRecords_);
        EXPECT_EQ(session_.port.WriteFrame(), 1);
        // Finish comes after WriteFrame because it yields what the file holds. Type 3 picks the
        // composite curves out of it.
        return OfType(session_.Finish(), 3);
    }

    WriteSession<Base> session_;
    std::vector<HATCH> drawn_;
    std::vector<OBJECT> masterRecords_;
    // Declared after the record vectors, so destroyed before them: the static lists are let go
    // while the records still exist.
    ListAt<HATCH, int32_t> hatchings_;
    ListAt<OBJECT, int32_t> masters_;
};

using Editions = ::testing::Types<CSfcPort, CP21Port>;
TYPED_TEST_SUITE(FrameWriteTest, Editions);

// A macro and not a helper function, because GTEST_SKIP returns from the function it stands in and
// has to leave the test body itself. The do-while makes it a single statement.
#define OPEN_OR_SKIP()                                                   \
    do {                                                                 \
        if (!this->session_.Open()) GTEST_SKIP() << "edition cannot write yet"; \
    } while (0)

// A 40 by 20 rectangle on pen 2 in red and a circle of radius 5 on pen 4 in blue. The different
// attributes show which loop each curve took its own from.
TYPED_TEST(FrameWriteTest, RectangleAndInnerCircleGiveTwoCurvesInLoopOrder) {
    OPEN_OR_SKIP();
    Hatching h;
    h.kind = 100;
    h.Rectangle(Header(0, 1, kRed, 0, 2), 0, 0, 40, 20);
    // Loop 2 has no line of its own: its attributes come from its circle.
    h.Loop({}, {Circle(Header(0, 0, kBlue, 0, 4), 20, 10, 5)});
    // The pattern line is needed for the curves to appear at all: a kind 100 hatching without one
    // is not written as a hatch feature.
    h.lines.push_back(Line(Header(0), 0, 0, 1, 1));
    auto& port = this->session_.port;
    const int red = port.GetColorCode(kRed);
    const int blue = port.GetColorCode(kBlue);

    const std::vector<ReadAssembly> curves = this->Write({h.Record()});

    // Both sizes are asserted, not just expected, since the lines below index into the two
    // vectors.
    ASSERT_EQ(curves.size(), 2u);
    ASSERT_EQ(port.hatchCurves.size(), 2u);
    EXPECT_EQ(port.hatchCurves[0].hatching, 0);
    EXPECT_EQ(port.hatchCurves[1].hatching, 0);
    EXPECT_EQ(port.hatchCurves[0].curveId, curves[0].id);
    EXPECT_EQ(port.hatchCurves[1].curveId, curves[1].id);
    EXPECT_NE(curves[0].id, curves[1].id);

    EXPECT_EQ(curves[0].Names(), std::vector<std::string>(4, "POLYLINE"));
    // Each side is start x, start y, end x, end y. The sides run round the rectangle, each
    // starting where the last one ended. Whole numbers survive the file, so they are compared
    // exactly.
    const std::vector<std::vector<double>> sides = {
        {0, 0, 40, 0}, {40, 0, 40, 20}, {40, 20, 0, 20}, {0, 20, 0, 0}};
    // The name check above does not stop the test, so the loop is also bounded by the number of
    // features read.
    for (size_t i = 0; i < 4 && i < curves[0].features.size(); ++i) {
        EXPECT_EQ(curves[0].features[i].values, sides[i]) << "side " << i;
    }
    EXPECT_EQ(curves[0].curve.color, red);
    EXPECT_EQ(curves[0].curve.line_width, port.widthCodeOut[2]);
    // Flag 1 goes with a frame that is shown; the next test turns `shown` off and gets 0.
    EXPECT_EQ(curves[0].curve.flag, 1);

    ASSERT_EQ(curves[1].Names(), std::vector<std::string>(2, "ARC"));
    // An arc's values are centre x, centre y, radius, start angle and end angle. The first half
    // runs from 0 to 180 and the second from 180 on round to the start.
    const std::vector<double>& first = curves[1].features[0].values;
    const std::vector<double>& second = curves[1].features[1].values;
    EXPECT_NEAR(first[0], 20, 1e-9);
    EXPECT_NEAR(first[1], 10, 1e-9);
    EXPECT_NEAR(first[2], 5, 1e-9);
    EXPECT_NEAR(first[3], 0, 1e-9);
    EXPECT_NEAR(first[4], 180, 1e-9);
    EXPECT_NEAR(second[3], 180, 1e-9);
    // The end of the full turn may be written as 0 or as 360; the remainder accepts both.
    EXPECT_NEAR(std::fmod(second[4], 360.0), 0, 1e-9);
    EXPECT_EQ(curves[1].curve.color, blue);
    EXPECT_EQ(curves[1].curve.line_width, port.widthCodeOut[4]);
}

TYPED_TEST(FrameWriteTest, OpenArcKeepsItsAnglesAndWideLinesTakeWidthFive) {
    OPEN_OR_SKIP();
    Hatching h;
    h.kind = 125;
    h.shown = 0;
    // The last argument is the pen width. Width 7 is expected to come out under the code of entry
    // 5.
    const H_FIG wide = Header(0, 0, kRed, 0, 7);
    h.Loop({Line(wide, 0, 0, 10, 0), Line(wide, 10, 0, 0, 10)}, {Circle(wide, 0, 0, 10, 0, kPi / 2)});
    // Kind 125 is a solid fill, which needs a pattern point where the other kinds need a line.
    h.points.push_back(Point(Header(0), 0, 0));
    auto& port = this->session_.port;

    const std::vector<ReadAssembly> curves = this->Write({h.Record()});

    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].Names(), (std::vector<std::string>{"POLYLINE", "POLYLINE", "ARC"}));
    ASSERT_EQ(curves[0].features.size(), 3u);
    // The record's angles 0 and pi/2 come back as 0 and 90: an arc that is not a whole circle
    // stays one arc and is not halved.
    EXPECT_NEAR(curves[0].features[2].values[3], 0, 1e-9);
    EXPECT_NEAR(curves[0].features[2].values[4], 90, 1e-9);
    EXPECT_EQ(curves[0].curve.line_width, port.widthCodeOut[5]);
    // Were the codes of entries 5 and 0 equal, the width check above could not tell width five
    // from the first entry.
    EXPECT_NE(port.widthCodeOut[5], port.widthCodeOut[0]);
    EXPECT_EQ(curves[0].curve.flag, 0);
}

// Hatchings that are not written as hatch features get no curve: their
// pattern figures stand for them.
TYPED_TEST(FrameWriteTest, HatchingsWrittenAsFiguresGetNoCurve) {
    // One row is one hatching: its kind, the pattern figures and loop it is given, the pen of its
    // pattern line, and the number of its sets with the pen of the second.
    struct Case {
        const char* what;
        int32_t kind;
        bool patternLine;
        bool patternPoint;
        int lineWidth;
        int sets;
        int setWidth;
        bool loop;
    };
    const Case cases[] = {
        {"a kind outside the six", 0, true, true, 0, 0, 0, true},
        {"a line hatch without pattern lines", 100, false, true, 0, 0, 0, true},
        {"a solid fill without pattern points", 125, true, false, 0, 0, 0, true},
        {"a line width beyond the width table", 110, true, false, 16, 0, 0, true},
        {"a four-line hatch without sets", 271, true, false, 0, 0, 0, true},
        {"a four-line set beyond the width table", 271, true, false, 0, 2, 16, true},
        {"a hatching without a frame loop", 130, true, false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh session for each row, so that curves left by one row cannot hide or fake the
        // result of the next.
        WriteSession<TypeParam> session;
        if (!session.Open()) GTEST_SKIP() << "edition cannot write yet";
        Hatching h;
        h.kind = c.kind;
        if (c.loop) h.Rectangle(Header(0), 0, 0, 10, 10);
        if (c.patternLine) h.lines.push_back(Line(Header(0, 0, 0, 0, c.lineWidth), 0, 0, 10, 10));
        if (c.patternPoint) h.points.push_back(Point(Header(0), 0, 0));
        h.SetCount(static_cast<uint8_t>(c.sets));
        // Only the second set takes the row's pen. With two sets and pen 16 the first set is
        // within the table, so the check has to look past it.
        for (int k = 0; k < c.sets; ++k) h.Set(k, 2, 0, 0, 0, 0, 0, static_cast<uint8_t>(k == 1 ? c.setWidth : 0));
        std::vector<HATCH> drawn = {h.Record()};
        ListAt<HATCH, int32_t> list(CHatchingList::data, CHatchingList::No);
        list.Set(drawn);
        // HatchFeature refuses the hatching, yet WriteFrame still returns 1: a hatching without a
        // feature is a normal outcome and does not stop the conversion.
        EXPECT_EQ(session.port.HatchFeature(&drawn[0]), 0);
        EXPECT_EQ(session.port.WriteFrame(), 1);
        EXPECT_TRUE(session.port.hatchCurves.empty());
        EXPECT_TRUE(OfType(session.Finish(), 3).empty());
    }
}

TYPED_TEST(FrameWriteTest, CrossHatchWhoseLoopsCrossGetsNoCurve) {
    OPEN_OR_SKIP();
    Hatching h;
    h.kind = 110;
    h.Rectangle(Header(0), 0, 0, 20, 20);
    // The squares share the area from 10 to 20 both ways and neither lies inside the other, so
    // their sides cross at (20, 10) and (10, 20). Kind and pattern line are in order, which leaves
    // the crossing as the only reason for no curve.
    h.Rectangle(Header(0), 10, 10, 30, 30);
    h.lines.push_back(Line(Header(0), 0, 0, 1, 1));
    auto& port = this->session_.port;

    EXPECT_TRUE(this->Write({h.Record()}).empty());
    EXPECT_TRUE(port.hatchCurves.empty());
}

TYPED_TEST(FrameWriteTest, CurvesOfEveryGroupComeFirstWithTheirListIndex) {
    OPEN_OR_SKIP();
    Hatching a, skipped, b;
    a.Rectangle(Header(1), 0, 0, 10, 10);
    a.lines.push_back(Line(Header(1), 0, 0, 10, 10));
    // Kind 999 has no hatch feature. Its place in the middle makes the third hatching's index 2
    // differ from its curve's position 1, so a count of written hatchings in place of the list
    // index would show.
    skipped.kind = 999;
    skipped.Rectangle(Header(1), 0, 0, 10, 10);
    b.kind = 140;
    b.Rectangle(Header(2), 20, 0, 30, 10);
    b.lines.push_back(Line(Header(2), 20, 0, 30, 10));
    auto& port = this->session_.port;

    const std::vector<ReadAssembly> curves = this->Write({a.Record(), skipped.Record(), b.Record()});

    ASSERT_EQ(curves.size(), 2u);
    ASSERT_EQ(port.hatchCurves.size(), 2u);
    EXPECT_EQ(port.hatchCurves[0].hatching, 0);
    EXPECT_EQ(port.hatchCurves[1].hatching, 2);
    EXPECT_EQ(port.hatchCurves[0].curveId, curves[0].id);
    EXPECT_EQ(port.hatchCurves[1].curveId, curves[1].id);
}

TYPED_TEST(FrameWriteTest, UnplacedMasterHasItsFramesShiftedOntoItsBasePoint) {
    OPEN_OR_SKIP();
    Hatching h;
    h.kind = 110;
    h.Rectangle(Header(0), 100, 200, 110, 215);
    h.Loop({}, {Circle(Header(0), 105, 205, 2)});
    h.lines.push_back(Line(Header(0), 100, 200, 110, 215));
    // An empty hatching stands first, as an empty master does in the call below, so that the
    // expected indices are 1 and cannot be confused with a default of 0.
    std::vector<HATCH> inMaster = {Hatching().Record(), h.Record()};
    OBJECT master{};
    std::strcpy(master.head.name, "M");
    // The base point is taken off every coordinate: the rectangle from (100, 200) to (110, 215)
    // becomes (0, 0) to (10, 15), and the circle's centre (105, 205) becomes (5, 5).
    master.head.point = DPT{100, 200};
    master.counts.hatch_count = 2;
    // The master only borrows this array, so the vector must not grow or go away before the write
    // is over.
    master.hatchings = inMaster.data();
    auto& port = this->session_.port;

    const std::vector<ReadAssembly> curves = this->Write({}, {OBJECT{}, master});

    // Curves of masters are kept apart from those of the drawing's own hatchings, with the
    // master's index beside the hatching's.
    EXPECT_TRUE(port.hatchCurves.empty());
    ASSERT_EQ(port.blockHatchCurves.size(), 2u);
    EXPECT_EQ(port.blockHatchCurves[0].master, 1);
    EXPECT_EQ(port.blockHatchCurves[0].hatching, 1);
    EXPECT_EQ(port.blockHatchCurves[1].hatching, 1);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(port.blockHatchCurves[0].curveId, curves[0].id);
    ASSERT_EQ(curves[0].features.size(), 4u);
    EXPECT_EQ(curves[0].features[0].values, (std::vector<double>{0, 0, 10, 0}));
    EXPECT_EQ(curves[0].features[2].values, (std::vector<double>{10, 15, 0, 15}));
    ASSERT_EQ(curves[1].features.size(), 2u);
    EXPECT_NEAR(curves[1].features[0].values[0], 5, 1e-9);
    EXPECT_NEAR(curves[1].features[0].values[1], 5, 1e-9);
}

TYPED_TEST(FrameWriteTest, LoopsBeyondTheLoopTableAreCountedNotWritten) {
    OPEN_OR_SKIP();
    Hatching h;
    h.kind = 100;
    // Squares 10 wide every 20 units leave gaps of 10, so no two loops cross and the count alone
    // decides.
    for (int k = 0; k < 49; ++k) h.Rectangle(Header(0), k * 20.0, 0, k * 20.0 + 10, 10);
    // The record claims 60 loops but holds 49, so 60 - 49 = 11 are counted as surplus.
    h.loopCountOverride = 60;
    h.lines.push_back(Line(Header(0), 0, 0, 10, 10));
    auto& port = this->session_.port;

    const std::vector<ReadAssembly> curves = this->Write({h.Record()});

    EXPECT_EQ(curves.size(), 49u);
    EXPECT_EQ(port.hatchCurves.size(), 49u);
    EXPECT_EQ(port.skipped_.surplusEntries, 11);
}

TYPED_TEST(FrameWriteTest, CancelledBeforeTheStepWritesNothing) {
    OPEN_OR_SKIP();
    Hatching h;
    h.Rectangle(Header(0), 0, 0, 10, 10);
    h.lines.push_back(Line(Header(0), 0, 0, 10, 10));
    std::vector<HATCH> drawn = {h.Record()};
    // The list is set directly because the fixture's Write expects WriteFrame to return 1, and
    // here it has to return 0.
    this->hatchings_.Set(drawn);
    auto& port = this->session_.port;
    port.dlg.goOn = 0;
    EXPECT_EQ(port.WriteFrame(), 0);
    EXPECT_TRUE(port.hatchCurves.empty());
    // Turned back on before the file is finished, so that only the step under test runs cancelled.
    port.dlg.goOn = 1;
    EXPECT_TRUE(OfType(this->session_.Finish(), 3).empty());
}

}  // namespace

}  // namespace sxf_write_frames_test

#undef OPEN_OR_SKIP
