// The body outline's vertex and closing rules and the body record built
// from a closed outline, against hand-computed corners.
#include "structure/body_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using body_outline::BodyRecord;
using body_outline::Fault;
using body_outline::Vertex;

// The expected corners are exact round numbers, while the crossings come out of floating-point
// arithmetic, so a corner may be off by this much and no more.
constexpr double kTolerance = 1e-9;

// Pen of the entered outline. Its layer, colour and line kind all differ from BodyPen's, so a line
// that ends up with the wrong header fails the byte comparisons.
H_FIG FinishPen() {
    H_FIG h{};
    h.group = 3;
    h.layer = 7;
    h.colour = 0x0000FF;
    h.line_kind = 2;
    return h;
}

H_FIG BodyPen() {
    H_FIG h{};
    h.group = 3;
    h.layer = 8;
    h.colour = 0x00FF00;
    h.line_kind = 1;
    // A width other than 1, since the record is expected to replace it with 1; starting from 1
    // would prove nothing.
    h.line_width = 5;
    return h;
}

// The closed outline through `v` as the entry leaves it: edge i from v[i]
// to v[i+1], the last back to v[0], each with the finish pen's header.
std::vector<LINE> Outline(const std::vector<DPT>& v) {
    std::vector<LINE> out;
    for (size_t i = 0; i < v.size(); ++i) {
        const DPT& a = v[i];
        // The modulo joins the last vertex back to v[0]. Two vertices therefore give two edges,
        // out and back over the same line, and an empty list gives no edges because the loop body
        // is not entered.
        const DPT& b = v[(i + 1) % v.size()];
        LINE l{};
        l.header = FinishPen();
        l.x1 = a.x;
        l.y1 = a.y;
        l.x2 = b.x;
        l.y2 = b.y;
        // Length and angle (in radians) are filled in because the finish lines of the record are
        // later compared with these edges byte for byte.
        l.length = std::hypot(b.x - a.x, b.y - a.y);
        l.angle = std::atan2(b.y - a.y, b.x - a.x);
        out.push_back(l);
    }
    return out;
}

KUTAI_HEAD Head(double finish) {
    KUTAI_HEAD h{};
    std::strcpy(h.kind, "RC");
    h.group = 3;
    h.layer = 8;
    h.finish = finish;
    return h;
}

struct InsetCase {
    // Becomes the suffix of the test's name, which GoogleTest requires to be unique within the
    // suite and free of spaces and punctuation.
    const char* name;
    std::vector<DPT> vertices;
    double finish;
    std::vector<DPT> corners;  // corner i: the body outline at vertex i
};

class BodyInset : public ::testing::TestWithParam<InsetCase> {};

TEST_P(BodyInset, CornersLieWhereTheInsetLinesCross) {
    const InsetCase& c = GetParam();
    const std::vector<LINE> edges = Outline(c.vertices);
    const int32_t m = static_cast<int32_t>(edges.size());
    // BodyCorners writes one corner per edge into the caller's array, so the array is sized to the
    // edge count beforehand.
    std::vector<DPT> corners(edges.size());
    ASSERT_EQ(body_outline::BodyCorners(edges.data(), m, c.finish, corners.data()), Fault::kNone);
    for (int32_t i = 0; i < m; ++i) {
        EXPECT_NEAR(corners[i].x, c.corners[i].x, kTolerance) << "corner " << i;
        EXPECT_NEAR(corners[i].y, c.corners[i].y, kTolerance) << "corner " << i;
    }
}

const std::vector<DPT> kSquare = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
const std::vector<DPT> kSquareInset = {{20, 20}, {980, 20}, {980, 980}, {20, 980}};

// The clockwise cases expect the same corners as the counter-clockwise ones, so the inset goes to
// the inside whichever way the outline was entered. FinishNegative shows that the sign of the
// width does not choose the side either: -20 gives the corners of 20. In CollinearEdges the two
// inset lines are parallel but coincide at y 20, which still yields a corner, (400, 20).
INSTANTIATE_TEST_SUITE_P(
    Outlines, BodyInset,
    ::testing::Values(
        InsetCase{"SquareCounterClockwise", kSquare, 20, kSquareInset},
        InsetCase{"SquareClockwise",
                  {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}},
                  20,
                  {{20, 20}, {20, 980}, {980, 980}, {980, 20}}},
        // The reflex corner (900, 900) lies past the ends of both inset
        // segments that meet there.
        InsetCase{"LShape",
                  {{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}},
                  100,
                  {{100, 100}, {1900, 100}, {1900, 900}, {900, 900}, {900, 1900}, {100, 1900}}},
        InsetCase{"LShapeClockwise",
                  {{0, 0}, {0, 2000}, {1000, 2000}, {1000, 1000}, {2000, 1000}, {2000, 0}},
                  100,
                  {{100, 100}, {100, 1900}, {900, 1900}, {900, 900}, {1900, 900}, {1900, 100}}},
        // Two edges on one line: their inset lines share the end point.
        InsetCase{"CollinearEdges",
                  {{0, 0}, {400, 0}, {1000, 0}, {1000, 1000}, {0, 1000}},
                  20,
                  {{20, 20}, {400, 20}, {980, 20}, {980, 980}, {20, 980}}},
        InsetCase{"FinishZero", kSquare, 0, kSquare},
        InsetCase{"FinishNegative", kSquare, -20, kSquareInset},
        InsetCase{"Triangle",
                  {{0, 0}, {300, 0}, {0, 400}},
                  10,
                  // Legs 300, 400, 500: incircle radius 100 at (100, 100);
                  // insetting by 10 shrinks about it by 9/10.
                  {{10, 10}, {280, 10}, {10, 370}}}),
    [](const ::testing::TestParamInfo<InsetCase>& info) { return std::string(info.param.name); });

// The edges of the polygon lie 1000 * cos(pi/50) from the centre. The inset takes 10 off that
// distance, and dividing by cos(pi/50) again turns it into the corner radius: 1000 - 10 / 0.99803,
// about 989.98.
TEST(BodyInsetMany, FiftyEdgesFitAndShrinkAboutTheCentre) {
    // A regular 50-gon of circumradius 1000: insetting by w moves every
    // vertex in along its radius by w / cos(pi/50).
    constexpr int kEdges = body_outline::kMaxEdges;
    const double pi = std::acos(-1.0);
    std::vector<DPT> v;
    for (int i = 0; i < kEdges; ++i) {
        const double a = 2 * pi * i / kEdges;
        v.push_back(DPT{5000 + 1000 * std::cos(a), -3000 + 1000 * std::sin(a)});
    }
    const std::vector<LINE> edges = Outline(v);
    auto out = std::make_unique<BodyRecord>();
    ASSERT_EQ(body_outline::MakeBodyRecord(Head(10), BodyPen(), edges.data(), kEdges, out.get()),
              Fault::kNone);
    // The body and finish outlines share one line array, so the largest outline, 50 edges, needs
    // 100 lines and uses kElementFigures to the full.
    EXPECT_EQ(out->record.line_count, 2 * kElementFigures / 2);
    const double radius = 1000 - 10 / std::cos(pi / kEdges);
    for (int i = 0; i < kEdges; ++i) {
        const LINE l = out->record.lines[i];
        // The centre is (5000, -3000), hence the plus sign on y. Measuring from there also catches
        // an inset that shrinks towards the origin instead.
        EXPECT_NEAR(std::hypot(l.x1 - 5000, l.y1 + 3000), radius, 1e-6) << "corner " << i;
    }
}

TEST(BodyRecordFromOutline, HoldsBothOutlinesAsTheListExpects) {
    const std::vector<LINE> edges = Outline({{0, 0}, {300, 0}, {0, 400}});
    auto out = std::make_unique<BodyRecord>();
    // A negative width has to survive in the head as -10, although the corners below are those of
    // an inset by 10.
    const KUTAI_HEAD head = Head(-10);
    ASSERT_EQ(body_outline::MakeBodyRecord(head, BodyPen(), edges.data(), 3, out.get()), Fault::kNone);
    const KUTAI& r = out->record;

    EXPECT_EQ(std::memcmp(&r.head, &head, sizeof head), 0) << "the head keeps the negative width";
    EXPECT_EQ(r.line_count, 6);
    EXPECT_EQ(r.circle_count, 0);
    // Frame 0 is the body outline and frame 1 the finish outline; both have the three lines of the
    // triangle and a null circle pointer.
    for (int f = 0; f < 2; ++f) {
        const FRM_KTI frame = r.frames[f];
        EXPECT_EQ(frame.line_count, 3);
        EXPECT_EQ(frame.circle_count, 0);
        EXPECT_EQ(frame.circles, nullptr);
    }
    // The frames point at the line arrays held with the record in the same BodyRecord, so that
    // object has to outlive any use of them.
    EXPECT_EQ(r.frames[0].lines, out->body_lines);
    EXPECT_EQ(r.frames[1].lines, out->finish_lines);

    H_FIG pen = BodyPen();
    // Body lines take over the whole body pen except its width: 5 goes in, 1 is expected.
    pen.line_width = 1;
    const DPT corner[3] = {{10, 10}, {280, 10}, {10, 370}};
    for (int i = 0; i < 3; ++i) {
        const LINE body = r.lines[i];
        EXPECT_EQ(std::memcmp(&body.header, &pen, sizeof pen), 0) << "body line " << i;
        EXPECT_NEAR(body.x1, corner[i].x, kTolerance);
        EXPECT_NEAR(body.y1, corner[i].y, kTolerance);
        EXPECT_NEAR(body.x2, corner[(i + 1) % 3].x, kTolerance);
        EXPECT_NEAR(body.y2, corner[(i + 1) % 3].y, kTolerance);
        const double length = body.length;
        EXPECT_EQ(length, 0.0) << "the list fills lengths and angles";
        EXPECT_EQ(std::memcmp(&out->body_lines[i], &r.lines[i], sizeof(LINE)), 0);
        // In the record the body lines come first and the finish lines follow, here at 0 to 2 and
        // 3 to 5. The finish lines are the entered edges unchanged, including their own pen,
        // length and angle.
        EXPECT_EQ(std::memcmp(&r.lines[3 + i], &edges[i], sizeof(LINE)), 0) << "finish line " << i;
        EXPECT_EQ(std::memcmp(&out->finish_lines[i], &edges[i], sizeof(LINE)), 0);
    }
}

struct CloseCase {
    const char* name;
    std::vector<LINE> edges;
    Fault fault;
};

// Moves the x of the vertex shared by edge i and the next one, changing both so the outline stays
// joined. Length and angle keep their old finite values, so a NaN given here sits in the
// coordinates alone. The outline must not be empty, because of the modulo.
std::vector<LINE> WithPoint(std::vector<LINE> edges, size_t i, double x) {
    edges[i].x2 = x;
    edges[(i + 1) % edges.size()].x1 = x;
    return edges;
}

// Points 0.1 radian apart on a circle of radius 1000, about 100 from one to the next. 51 of them
// reach 5.0 radians, short of a full turn, so no edge is tiny or doubles back and the count is the
// one thing to refuse.
std::vector<LINE> ManyEdges(int n) {
    std::vector<DPT> v;
    for (int i = 0; i < n; ++i) v.push_back(DPT{1000 * std::cos(0.1 * i), 1000 * std::sin(0.1 * i)});
    return Outline(v);
}

class BodyClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(BodyClose, RefusedOutlinesGiveNoRecord) {
    const CloseCase& c = GetParam();
    const int32_t m = static_cast<int32_t>(c.edges.size());
    // CheckClose and MakeBodyRecord must name the same fault for the same edges and width. With no
    // edges, data() may be null and the count is 0, which both have to accept.
    EXPECT_EQ(body_outline::CheckClose(c.edges.data(), m, 20), c.fault);
    auto out = std::make_unique<BodyRecord>();
    // make_unique has already zeroed the record, so without this fill a MakeBodyRecord that wrote
    // nothing on refusal would pass the comparison below.
    std::memset(static_cast<void*>(out.get()), 0x5A, sizeof(BodyRecord));
    EXPECT_EQ(body_outline::MakeBodyRecord(Head(20), BodyPen(), c.edges.data(), m, out.get()), c.fault);
    // Nothing of a refused outline, NaN least of all, is left in the record.
    const std::vector<unsigned char> zero(sizeof(BodyRecord), 0);
    EXPECT_EQ(std::memcmp(out.get(), zero.data(), zero.size()), 0);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// TwoEdges also turns straight back, yet the count is reported, so the count is judged first.
// ClosingEdgeTurnsBack needs the check to wrap from the last edge to edge 0. In
// InsetLinesNeverMeet the short edge spans x 0 to 10, where y 20 is above the tab's top at 10; its
// inset line goes to y -20, its neighbour's to y 20.
INSTANTIATE_TEST_SUITE_P(
    Faults, BodyClose,
    ::testing::Values(
        CloseCase{"NoEdges", {}, Fault::kTooFewEdges},
        CloseCase{"TwoEdges", Outline({{0, 0}, {1000, 0}}), Fault::kTooFewEdges},
        CloseCase{"FiftyOneEdges", ManyEdges(51), Fault::kTooManyEdges},
        CloseCase{"ZeroEdge", Outline({{0, 0}, {1000, 0}, {1000, 0.05}, {0, 1000}}), Fault::kZeroEdge},
        // 1000 right, then back 500 along the same line.
        CloseCase{"TurnsStraightBack", Outline({{0, 0}, {1000, 0}, {500, 0}, {500, 500}}), Fault::kTurnsBack},
        // The closing edge runs left onto the first vertex, edge 0 right again.
        CloseCase{"ClosingEdgeTurnsBack", Outline({{0, 0}, {500, 0}, {500, 500}, {1000, 0}}),
                  Fault::kTurnsBack},
        // A tab 10 high under a finish of 20: the short edge's inset falls
        // outside and goes below, its straight neighbour's goes above, and
        // the two parallel lines never meet.
        CloseCase{"InsetLinesNeverMeet",
                  Outline({{0, 0}, {10, 0}, {1000, 0}, {1000, 1000}, {20, 1000}, {20, 10}, {0, 10}}),
                  Fault::kNoCorner},
        CloseCase{"NotFinite", WithPoint(Outline({{0, 0}, {1000, 0}, {1000, 1000}}), 0, kNaN), Fault::kNoCorner}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// The square itself is sound, so the width alone causes the refusal. NaN compares false with
// everything, so a plain limit test can let it through unnoticed.
TEST(BodyCloseFinish, NonFiniteWidthGivesNoCorner) {
    const std::vector<LINE> edges = Outline(kSquare);
    EXPECT_EQ(body_outline::CheckClose(edges.data(), 4, kNaN), Fault::kNoCorner);
    EXPECT_EQ(body_outline::CheckClose(edges.data(), 4, std::numeric_limits<double>::infinity()),
              Fault::kNoCorner);
}

struct VertexCase {
    const char* name;
    // Number of segments already fixed, which is also the zero-based index of the one being drawn:
    // 49 means that the click would end the 50th edge.
    int32_t in_progress;
    DPT start;
    DPT vertex;
    Vertex verdict;
};

class BodyVertex : public ::testing::TestWithParam<VertexCase> {};

TEST_P(BodyVertex, Verdict) {
    const VertexCase& c = GetParam();
    // The first vertex is the same for all cases; start is the vertex that the segment in progress
    // leaves from.
    const DPT first{100, 200};
    EXPECT_EQ(body_outline::CheckVertex(c.in_progress, first, c.start, c.vertex), c.verdict);
}

// A click 0.05 or 0.07 away counts as on the vertex, one 0.09 away does not. With nothing fixed
// yet, start and first vertex coincide and kOnPrevious wins over kCloses. A second edge may return
// to the first vertex here; CheckClose is what refuses such a two-edge outline.
INSTANTIATE_TEST_SUITE_P(
    Clicks, BodyVertex,
    ::testing::Values(
        VertexCase{"Ordinary", 1, {500, 200}, {500, 600}, Vertex::kTaken},
        VertexCase{"OnPrevious", 2, {500, 600}, {500.05, 600}, Vertex::kOnPrevious},
        VertexCase{"FirstSegmentOnFirstVertex", 0, {100, 200}, {100, 200}, Vertex::kOnPrevious},
        VertexCase{"JustOffPrevious", 2, {500, 600}, {500.09, 600}, Vertex::kTaken},
        VertexCase{"OnFirstVertex", 2, {500, 600}, {100.07, 200}, Vertex::kCloses},
        VertexCase{"SecondEdgeOnFirstVertex", 1, {500, 200}, {100, 200}, Vertex::kCloses},
        // Segment 48 fixed leaves room for the closing 50th edge.
        VertexCase{"FortyNinthEdge", 48, {500, 200}, {500, 600}, Vertex::kTaken},
        // A 50th edge that does not close would need a 51st to close.
        VertexCase{"FiftiethEdgeOpen", 49, {500, 200}, {500, 600}, Vertex::kTooManyEdges},
        VertexCase{"FiftiethEdgeCloses", 49, {500, 200}, {100, 200}, Vertex::kCloses},
        VertexCase{"FiftyFirstEdgeCloses", 50, {500, 200}, {100, 200}, Vertex::kTooManyEdges},
        VertexCase{"BadCount", -1, {500, 200}, {500, 600}, Vertex::kTooManyEdges}),
    [](const ::testing::TestParamInfo<VertexCase>& info) { return std::string(info.param.name); });

}  // namespace
