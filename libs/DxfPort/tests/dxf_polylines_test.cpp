// DXF polylines: POLYLINE with VERTEX/SEQEND and LWPOLYLINE turned into
// lines and arcs, over small entity texts written here by hand.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../src/dxf_polylines.h"

namespace dxfpoly {
namespace dxf_polylines_test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Each string becomes one line with its own newline, the last one too, so results can be
// concatenated, and the size of one is the offset where the next text begins.
std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// A vertex's bulge bends the segment that leaves it, towards the next vertex or, on the last
// vertex of a closed polyline, back to the first. It is kept as text so that a test can give exact
// digits or extremes such as "1e300".
struct V {
    double x, y;
    const char* bulge;  // nullptr: no code 42
    const char* layer;  // nullptr: no code 8
};

// The pairs after a POLYLINE's name line: its own pairs, its vertices and
// SEQEND.
std::vector<std::string> Polyline(const char* flags, const std::vector<V>& vs,
                                  bool seqend = true) {
    std::vector<std::string> l = {"8", "OWN", "66", "1"};
    // With null flags the code 70 pair is left out altogether, and the rows written that way
    // expect an open polyline.
    if (flags) { l.push_back("70"); l.push_back(flags); }
    for (const V& v : vs) {
        l.insert(l.end(), {"0", "VERTEX"});
        if (v.layer) l.insert(l.end(), {"8", v.layer});
        // std::to_string writes six decimals, so a coordinate needing more would reach the reader
        // rounded and miss the 1e-9 tolerance.
        l.insert(l.end(), {"10", std::to_string(v.x), "20", std::to_string(v.y), "30", "0.0"});
        if (v.bulge) l.insert(l.end(), {"42", v.bulge});
    }
    // SEQEND has a layer pair of its own, so the reader has to step over that pair as well before
    // it reports its end.
    if (seqend) l.insert(l.end(), {"0", "SEQEND", "8", "OWN"});
    return l;
}

// The pairs after an LWPOLYLINE's name line.
std::vector<std::string> LwPolyline(const char* flags, const std::vector<V>& vs) {
    std::vector<std::string> l = {"100", "AcDbPolyline", "90", std::to_string(vs.size())};
    if (flags) { l.push_back("70"); l.push_back(flags); }
    for (const V& v : vs) {
        // No marker separates the vertices here: a code 10 begins each one, and the code 42 after
        // it belongs to that vertex. V::layer is not written, because an LWPOLYLINE has one layer
        // for the whole entity.
        l.insert(l.end(), {"10", std::to_string(v.x), "20", std::to_string(v.y)});
        if (v.bulge) l.insert(l.end(), {"42", v.bulge});
    }
    return l;
}

// The angle is in radians and is the slope's arctangent, so it ignores direction: (10,10) to (0,0)
// gives pi/4. Vertical lines do depend on direction. Between successive vertices an upward one
// gives -pi/2 and a downward one pi/2, while an upward closing line gives pi/2.
struct Seg { double x1, y1, x2, y2, angle; };
// Centre, radius and the two angles in radians, running counter-clockwise from start to end. A
// negative bulge therefore swaps the ends: its arc starts at the segment's second point.
struct Arc { double x, y, r, start, end; };

// Angles of an arc are compared on the circle (pi and -pi are one place).
bool SameAngle(double a, double b) {
    // For pi against -pi the difference is 2 pi, which fmod may leave at about 0 or just under 2
    // pi, hence the two tests. A NaN fails both comparisons and so counts as a different angle.
    double d = std::fmod(std::fabs(a - b), 2 * kPi);
    return d < 1e-9 || 2 * kPi - d < 1e-9;
}

void ExpectFigures(const PolylineFigures& got, const std::vector<Seg>& lines,
                   const std::vector<Arc>& arcs, const std::string& name) {
    // The counts are asserted first because the loops below index got by the expected sizes. A
    // failed ASSERT leaves this helper but not the calling test, which goes on. Lines and arcs are
    // separate lists, so how they interleave along the polyline is not checked.
    ASSERT_EQ(got.lines.size(), lines.size()) << name;
    ASSERT_EQ(got.arcs.size(), arcs.size()) << name;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Packed fields are copied out before the checks take them by reference.
        const LINE l = got.lines[i];
        const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2, length = l.length, angle = l.angle;
        const Seg& e = lines[i];
        EXPECT_NEAR(x1, e.x1, 1e-9) << name << " line " << i;
        EXPECT_NEAR(y1, e.y1, 1e-9) << name << " line " << i;
        EXPECT_NEAR(x2, e.x2, 1e-9) << name << " line " << i;
        EXPECT_NEAR(y2, e.y2, 1e-9) << name << " line " << i;
        // The expected length is worked out from the expected end points, so the rows need not
        // state it.
        EXPECT_NEAR(length, std::hypot(e.x2 - e.x1, e.y2 - e.y1), 1e-9) << name << " line " << i;
        // Line angles are compared directly, not on the circle, so a value off by a full turn
        // fails here.
        EXPECT_NEAR(angle, e.angle, 1e-9) << name << " line " << i;
    }
    for (size_t i = 0; i < arcs.size(); ++i) {
        const CIRL c = got.arcs[i];
        const double x = c.x, y = c.y, r = c.radius, start = c.start, end = c.end;
        const Arc& e = arcs[i];
        EXPECT_NEAR(x, e.x, 1e-9) << name << " arc " << i;
        EXPECT_NEAR(y, e.y, 1e-9) << name << " arc " << i;
        EXPECT_NEAR(r, e.r, 1e-9) << name << " arc " << i;
        EXPECT_TRUE(SameAngle(start, e.start)) << name << " arc " << i << " start " << start;
        EXPECT_TRUE(SameAngle(end, e.end)) << name << " arc " << i << " end " << end;
    }
}

// One outline and the figures it must give, with lines and arcs each in the order of their
// segments.
struct Row {
    const char* name;
    const char* flags;
    std::vector<V> vertices;
    std::vector<Seg> lines;
    std::vector<Arc> arcs;
};

// Half of pi cut to 13 decimals; the error, about 3e-15, is far below the 1e-9 tolerance.
const double kH = 1.5707963267949;

// Rows read both as a POLYLINE and as an LWPOLYLINE with the same flags.
std::vector<Row> SegmentRows() {
    // A bulge is the tangent of a quarter of the arc's angle. Bulge 1 over the chord (0,0) to
    // (2,0) is a half circle: centre (1,0), radius 1. Bulge 0.41421356 is tan(pi/8), a quarter
    // circle: the chord (0,0) to (1,1) gives radius 1, centre (0,1), angles -pi/2 to 0. For closed
    // outlines the rows expect the closing segment only if an earlier segment of its kind,
    // straight or bulged, made a figure.
    return {
        {"open, straight", nullptr, {{0, 0, nullptr, nullptr}, {10, 0, nullptr, nullptr}, {10, 10, nullptr, nullptr}},
         {{0, 0, 10, 0, 0}, {10, 0, 10, 10, -kH}}, {}},
        {"closed, straight", "1", {{0, 0, nullptr, nullptr}, {10, 0, nullptr, nullptr}, {10, 10, nullptr, nullptr}},
         {{0, 0, 10, 0, 0}, {10, 0, 10, 10, -kH}, {10, 10, 0, 0, kPi / 4}}, {}},
        {"bulge 1: counter-clockwise below the chord", nullptr, {{0, 0, "1", nullptr}, {2, 0, nullptr, nullptr}},
         {}, {{1, 0, 1, kPi, 0}}},
        {"bulge -1: counter-clockwise from the end, above the chord", nullptr,
         {{0, 0, "-1", nullptr}, {2, 0, nullptr, nullptr}}, {}, {{1, 0, 1, 0, kPi}}},
        {"bulge 0 is straight", nullptr, {{0, 0, "0", nullptr}, {2, 0, "0.0", nullptr}}, {{0, 0, 2, 0, 0}}, {}},
        {"quarter bulge", nullptr, {{0, 0, "0.41421356237309503", nullptr}, {1, 1, nullptr, nullptr}}, {},
         {{0, 1, 1, -kH, 0}}},
        {"closed at the origin closes back to it", "1",
         {{0, 0, nullptr, nullptr}, {5, 0, nullptr, nullptr}, {5, 5, nullptr, nullptr}},
         {{0, 0, 5, 0, 0}, {5, 0, 5, 5, -kH}, {5, 5, 0, 0, kPi / 4}}, {}},
        {"vertical closing line takes the sign of y2 - y1", "1",
         {{0, 5, nullptr, nullptr}, {0, 10, nullptr, nullptr}, {0, 0, nullptr, nullptr}},
         {{0, 5, 0, 10, -kH}, {0, 10, 0, 0, kH}, {0, 0, 0, 5, kH}}, {}},
        {"closing arc", "1", {{0, 0, "1", nullptr}, {2, 0, "1", nullptr}}, {},
         {{1, 0, 1, kPi, 0}, {1, 0, 1, 0, kPi}}},
        {"only straight segment is the closing one: none", "1", {{0, 0, "1", nullptr}, {2, 0, nullptr, nullptr}},
         {}, {{1, 0, 1, kPi, 0}}},
        {"only bulged segment is the closing one: none", "1", {{0, 0, nullptr, nullptr}, {2, 0, "1", nullptr}},
         {{0, 0, 2, 0, 0}}, {}},
        {"zero-length segments make no figure", nullptr,
         {{0, 0, "1", nullptr}, {0, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}, {3, 0, nullptr, nullptr}},
         {{0, 0, 3, 0, 0}}, {}},
        {"closed on a repeated first vertex adds nothing", "1",
         {{0, 0, nullptr, nullptr}, {4, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}},
         {{0, 0, 4, 0, 0}, {4, 0, 0, 0, 0}}, {}},
        {"one vertex", "1", {{7, 7, nullptr, nullptr}}, {}, {}},
    };
}

TEST(DxfPolylinesTest, SegmentsOfPolylinesAndLwPolylines) {
    const dxflines::HeaderPlacement place;
    for (const Row& r : SegmentRows()) {
        const std::string poly = Join(Polyline(r.flags, r.vertices));
        PolylineFigures got;
        // The offset is 0 because the text begins just after the entity's name line. The null
        // argument means no layer template, and a return of 1 means the polyline was accepted.
        ASSERT_EQ(ReadPolyline(poly, 0, poly.size(), place, nullptr, &got), 1) << r.name;
        EXPECT_TRUE(got.sawSeqend) << r.name;
        EXPECT_EQ(got.end, poly.size()) << r.name;
        ExpectFigures(got, r.lines, r.arcs, std::string("POLYLINE ") + r.name);

        const std::string lw = Join(LwPolyline(r.flags, r.vertices));
        // The same got is used again while it still holds the POLYLINE's figures, so the reader
        // must clear it first or the counts in ExpectFigures would be too high.
        ASSERT_EQ(ReadLwPolyline(lw, 0, lw.size(), place, nullptr, &got), 1) << r.name;
        ExpectFigures(got, r.lines, r.arcs, std::string("LWPOLYLINE ") + r.name);
    }
}

TEST(DxfPolylinesTest, ClosedFlagDiffersBetweenTheTwoForms) {
    // A POLYLINE closes only on flags 1; an LWPOLYLINE on bit 1 of its flags.
    const std::vector<V> square = {{0, 0, nullptr, nullptr}, {1, 0, nullptr, nullptr}, {1, 1, nullptr, nullptr}};
    struct Case { const char* flags; size_t polyLines; size_t lwLines; };
    // The three vertices give 2 lines when open and 3 when closed. Flags 3 and 129 contain bit 1
    // but are not equal to 1, so they close just the LWPOLYLINE; 128 lacks the bit and closes
    // neither. The padded "  1" must read as 1.
    const Case cases[] = {{"1", 3, 3}, {"0", 2, 2}, {"3", 2, 3}, {"129", 2, 3}, {"128", 2, 2}, {"  1", 3, 3}};
    const dxflines::HeaderPlacement place;
    for (const Case& c : cases) {
        PolylineFigures got;
        const std::string poly = Join(Polyline(c.flags, square));
        ASSERT_EQ(ReadPolyline(poly, 0, poly.size(), place, nullptr, &got), 1);
        EXPECT_EQ(got.lines.size(), c.polyLines) << c.flags;
        const std::string lw = Join(LwPolyline(c.flags, square));
        ASSERT_EQ(ReadLwPolyline(lw, 0, lw.size(), place, nullptr, &got), 1);
        EXPECT_EQ(got.lines.size(), c.lwLines) << c.flags;
    }
}

TEST(DxfPolylinesTest, CoordinatesAreTakenLessTheCentreAtFullPrecision) {
    dxflines::HeaderPlacement place;
    place.rate = 0.5;  // carried by group 0's scale, not by the records
    place.xcen = 12345678.0;
    place.ycen = 87654321.0;
    // Take care when changing these digits. Near 87654321 neighbouring doubles lie about 1.5e-8
    // apart, wider than the 1e-9 tolerance; the check holds because .456 falls within about
    // 2.4e-10 of a double.
    const std::string text = Join({"70", "0", "0", "VERTEX", "10", "12345678.123", "20", "87654321.456",
                                   "0", "VERTEX", "10", "12345679.123", "20", "87654321.456", "42", "1",
                                   "0", "VERTEX", "10", "12345681.123", "20", "87654321.456",
                                   "0", "SEQEND"});
    PolylineFigures got;
    ASSERT_EQ(ReadPolyline(text, 0, text.size(), place, nullptr, &got), 1);
    // The second vertex has bulge 1 and its chord runs from x 1.123 to 3.123, so the centre is at
    // 2.123 with radius 1. Had the rate of 0.5 been applied, lengths and radius would be halved.
    ExpectFigures(got, {{0.123, 0.456, 1.123, 0.456, 0}}, {{2.123, 0.456, 1, kPi, 0}}, "centred");
}

TEST(DxfPolylinesTest, SegmentHeadersFollowTheLastVertexLayer) {
    // Each layer's template carries its colour; the POLYLINE's own layer
    // ("OWN") heads the segments before any vertex layer, SEQEND's is not read.
    const LayerTemplate layers = [](std::string_view name) {
        H_FIG h{};
        // Colour 9 stands for every other name, "OWN" among them, so each expected colour shows
        // which layer was looked up.
        h.colour = name == "A" ? 1 : name == "B" ? 2 : name == "SEQEND" ? 3 : 9;
        h.layer = 4;
        return h;
    };
    const std::string text = Join(Polyline("1", {{0, 0, nullptr, nullptr},
                                                 {1, 0, nullptr, nullptr},
                                                 {2, 0, "1", "A"},
                                                 {3, 0, nullptr, nullptr},
                                                 {4, 0, nullptr, "SEQEND"},  // a layer so named
                                                 {5, 1, nullptr, "B"}}));
    PolylineFigures got;
    // The layer named "SEQEND" is a value under code 8, so a reader that looked for that word
    // without checking for code 0 would stop at the fifth vertex and lose figures.
    ASSERT_EQ(ReadPolyline(text, 0, text.size(), dxflines::HeaderPlacement{}, layers, &got), 1);
    ASSERT_EQ(got.lines.size(), 5u);
    ASSERT_EQ(got.arcs.size(), 1u);
    // A segment takes the layer in force once its end vertex has been read. The line into the "A"
    // vertex already has colour 1, and the arc leaving it keeps 1 because the next vertex names no
    // layer. Then come "SEQEND" with 3 and "B" with 2, which the closing line keeps.
    const int colours[] = {9, 1, 3, 2, 2};  // the last is the closing line
    for (int i = 0; i < 5; ++i) {
        const int32_t colour = got.lines[i].header.colour;
        EXPECT_EQ(colour, colours[i]) << i;
    }
    const int32_t arcColour = got.arcs[0].header.colour;
    EXPECT_EQ(arcColour, 1);
    const int16_t ownLayer = got.lines[0].header.layer;
    EXPECT_EQ(ownLayer, 4);
    // Without any layer the header is zero.
    const std::string bare = Join({"70", "0", "0", "VERTEX", "10", "0", "20", "0", "0", "VERTEX", "10", "1", "20",
                                   "0", "0", "SEQEND"});
    // The template is passed here too, yet the colour must stay 0: without a code 8 it is not
    // consulted, as its fallback would give 9.
    ASSERT_EQ(ReadPolyline(bare, 0, bare.size(), dxflines::HeaderPlacement{}, layers, &got), 1);
    ASSERT_EQ(got.lines.size(), 1u);
    const int32_t bareColour = got.lines[0].header.colour;
    EXPECT_EQ(bareColour, 0);

    // An LWPOLYLINE's own layer, wherever it stands, heads every segment.
    const std::string lw = Join({"10", "0", "20", "0", "10", "1", "20", "0", "8", "B", "10", "1", "20", "1"});
    // The first segment's two vertices stand before the code 8 pair, so the headers cannot be
    // settled until the layer has been found.
    ASSERT_EQ(ReadLwPolyline(lw, 0, lw.size(), dxflines::HeaderPlacement{}, layers, &got), 1);
    ASSERT_EQ(got.lines.size(), 2u);
    for (const LINE& l : got.lines) {
        const int32_t colour = l.header.colour;
        EXPECT_EQ(colour, 2);
    }
}

TEST(DxfPolylinesTest, EndOfThePolylineWithAndWithoutSeqend) {
    const dxflines::HeaderPlacement place;
    const std::vector<V> two = {{0, 0, nullptr, nullptr}, {1, 0, nullptr, nullptr}};
    // A complete LINE with coordinates of its own: a scan that ran into it would report a later
    // end.
    const std::string next = Join({"0", "LINE", "8", "0", "10", "5", "20", "5", "11", "6", "21", "6"});
    struct Case { const char* name; std::string poly; bool seqend; };
    const Case cases[] = {
        {"with SEQEND", Join(Polyline(nullptr, two, true)), true},
        {"SEQEND missing, another entity follows", Join(Polyline(nullptr, two, false)), false},
    };
    for (const Case& c : cases) {
        const std::string text = c.poly + next;
        PolylineFigures got;
        ASSERT_EQ(ReadPolyline(text, 0, text.size(), place, nullptr, &got), 1) << c.name;
        // With SEQEND the end lies after its layer pair; without it, at the code 0 that begins the
        // LINE.
        EXPECT_EQ(got.end, c.poly.size()) << c.name;  // the LINE is left to the caller
        EXPECT_EQ(got.sawSeqend, c.seqend) << c.name;
        EXPECT_EQ(got.lines.size(), 1u) << c.name;
    }
    // SEQEND missing at the end of the range: the scan stops there, not past it.
    const std::string poly = Join(Polyline("1", {{0, 0, nullptr, nullptr}, {1, 0, nullptr, nullptr},
                                                 {1, 1, nullptr, nullptr}}, false));
    const std::string text = poly + next;
    PolylineFigures got;
    // The text goes on with the LINE, but the range passed ends at poly.size(). The outline must
    // still be closed there, giving 3 lines.
    ASSERT_EQ(ReadPolyline(text, 0, poly.size(), place, nullptr, &got), 1);
    EXPECT_EQ(got.end, poly.size());
    EXPECT_FALSE(got.sawSeqend);
    EXPECT_EQ(got.lines.size(), 3u);
    // A truncated pair (a code without its value) ends the scan too.
    const std::string cut = Join({"0", "VERTEX", "10", "0", "20", "0", "0", "VERTEX", "10", "1", "20", "0", "42"});
    ASSERT_EQ(ReadPolyline(cut, 0, cut.size(), place, nullptr, &got), 1);
    // Just an upper bound is checked, so the end may fall before or after the code that lacks its
    // value. Both vertices are complete by then and give one line.
    EXPECT_LE(got.end, cut.size());
    EXPECT_EQ(got.lines.size(), 1u);
    // A range past the text is held to the text.
    ASSERT_EQ(ReadPolyline(poly, 0, poly.size() + 100, place, nullptr, &got), 1);
    EXPECT_EQ(got.end, poly.size());
}

TEST(DxfPolylinesTest, ABadNumberRefusesThePolylineButItIsStillSkipped) {
    const dxflines::HeaderPlacement place;
    struct Case { int code; const char* value; };
    // The values cover non-finite words, a number beyond the range of double, letters, an empty
    // value and a decimal comma.
    const Case cases[] = {{10, "nan"}, {20, "1e400"}, {42, "inf"}, {10, "abc"}, {20, ""}, {70, "x"}, {42, "1,5"}};
    for (const Case& c : cases) {
        std::vector<std::string> l = {"70", "0", "0", "VERTEX", "10", "0", "20", "0", "0", "VERTEX"};
        const std::vector<std::string> good = {"10", "1", "20", "1", "42", "0.5"};
        l.insert(l.end(), good.begin(), good.end());
        // Stepping by two compares codes and not values, so a value that happens to read "10" is
        // left alone. Every pair with the code is replaced: for code 10, both vertices get the bad
        // value.
        for (size_t i = 0; i < l.size(); i += 2)
            if (l[i] == std::to_string(c.code)) l[i + 1] = c.value;
        const std::string poly = Join(l) + Join({"0", "SEQEND"});
        const std::string text = poly + Join({"0", "LINE"});
        PolylineFigures got;
        // The 42 pair is on the last vertex of an open polyline, where it bends no segment, and a
        // bad number there still refuses the whole polyline.
        EXPECT_EQ(ReadPolyline(text, 0, text.size(), place, nullptr, &got), 0) << c.code << " " << c.value;
        // The end is set even on refusal, so that a caller can step over the vertices and go on
        // with the LINE.
        EXPECT_EQ(got.end, poly.size()) << c.code << " " << c.value;
        EXPECT_TRUE(got.lines.empty() && got.arcs.empty());

        std::vector<std::string> lw = {"70", "0", "10", "0", "20", "0", "10", "1", "20", "1", "42", "0.5"};
        for (size_t i = 0; i < lw.size(); i += 2)
            if (lw[i] == std::to_string(c.code)) lw[i + 1] = c.value;
        const std::string lwText = Join(lw);
        EXPECT_EQ(ReadLwPolyline(lwText, 0, lwText.size(), place, nullptr, &got), 0) << c.code << " " << c.value;
    }
}

TEST(DxfPolylinesTest, HugeBulgeStaysFinite) {
    // A bulge near infinity draws an almost whole circle, never NaN.
    const std::string text = Join(Polyline(nullptr, {{0, 0, "1e300", nullptr}, {2, 0, nullptr, nullptr}}));
    PolylineFigures got;
    ASSERT_EQ(ReadPolyline(text, 0, text.size(), dxflines::HeaderPlacement{}, nullptr, &got), 1);
    // Squaring 1e300 overflows to infinity, and infinity divided by infinity is NaN, so arc
    // formulas need care at this size. The number of arcs is not checked: with none, the loop
    // passes.
    for (const CIRL& c : got.arcs) {
        const double v[] = {c.x, c.y, c.radius, c.start, c.end};
        for (double d : v) EXPECT_TRUE(std::isfinite(d));
    }
}

TEST(DxfPolylinesTest, TwoHundredThousandVerticesAreAllKept) {
    const int n = 200000;
    std::string text = Join({"70", "1"});
    std::string lw = Join({"70", "1"});
    for (int i = 0; i < n; ++i) {
        const std::string x = std::to_string(i), y = std::to_string(i % 2);
        text += Join({"0", "VERTEX", "10", x, "20", y});
        lw += Join({"10", x, "20", y});
        // Bulges fall on vertices 2, 6, up to 199998, which makes n / 4 = 50000. The last vertex,
        // 199999, has none, so the closing segment is straight. The pair must follow its vertex's
        // coordinates at once, before the next vertex begins.
        if (i % 4 == 2) { text += Join({"42", "0.5"}); lw += Join({"42", "0.5"}); }
    }
    text += Join({"0", "SEQEND"});
    const auto t0 = std::chrono::steady_clock::now();
    PolylineFigures got;
    ASSERT_EQ(ReadPolyline(text, 0, text.size(), dxflines::HeaderPlacement{}, nullptr, &got), 1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // n - 1 segments, a quarter of them bulged, and the straight closing one.
    EXPECT_EQ(got.arcs.size(), size_t(n / 4));
    // Of the 199999 segments between vertices 50000 are arcs, leaving 149999 lines; the closing
    // line makes 150000.
    EXPECT_EQ(got.lines.size(), size_t(n - 1 - n / 4 + 1));
    EXPECT_LT(seconds, 10.0);  // linear, even under the sanitizers
    const LINE last = got.lines.back();
    const double lastX1 = last.x1, lastX2 = last.x2;
    // The closing line is stored last and runs from the last vertex, x = 199999, back to x = 0.
    EXPECT_DOUBLE_EQ(lastX1, n - 1);
    EXPECT_DOUBLE_EQ(lastX2, 0);
    ASSERT_EQ(ReadLwPolyline(lw, 0, lw.size(), dxflines::HeaderPlacement{}, nullptr, &got), 1);
    EXPECT_EQ(got.arcs.size(), size_t(n / 4));
    EXPECT_EQ(got.lines.size(), size_t(n - 1 - n / 4 + 1));
}


// Peer files: ezdxf writes an R12 POLYLINE and an R2000 LWPOLYLINE and
// POLYLINE of the same closed outline, read here through the section and
// entity readers as the driver reads them.
TEST(DxfPolylinesTest, PolylinesWrittenByEzdxfReadAsDrawn) {
    const std::string dir = testing::TempDir();
    const std::string script = dir + "dxf_polylines_peer.py";
    {
        // The inner block destroys the stream, which flushes and closes the file before Python
        // opens it.
        std::ofstream py(script);
        py << "import sys, ezdxf\n"
              "for ver in ('R12', 'R2000'):\n"
              "    doc = ezdxf.new(ver)\n"
              "    msp = doc.modelspace()\n"
              "    if ver != 'R12':\n"
              "        msp.add_lwpolyline([(0, 0, 1), (2, 0, 0), (2, 3, 0)], format='xyb', close=True,\n"
              "                           dxfattribs={'layer': 'P'})\n"
              "    p = msp.add_polyline2d([(0, 0), (2, 0), (2, 3)], close=True, dxfattribs={'layer': 'P'})\n"
              "    p.vertices[0].dxf.bulge = 1\n"
              "    msp.add_line((5, 5), (6, 6))\n"
              "    doc.saveas(sys.argv[1] + 'dxf_polylines_' + ver + '.dxf')\n";
    }
    // A missing ezdxf module skips the test, whereas a failure of the script itself, in the next
    // step, fails it.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + dir).c_str()), 0);

    const LayerTemplate layers = [](std::string_view name) {
        H_FIG h{};
        // Other layers keep colour 0, so a 5 in a figure shows that its header came from layer
        // "P".
        if (dxflines::SameName(name, "P")) h.colour = 5;
        return h;
    };
    struct Peer { const char* version; int polylines; };
    // R12 gets just the POLYLINE, as the script adds the LWPOLYLINE for the later format alone.
    for (const Peer& peer : {Peer{"R12", 1}, Peer{"R2000", 2}}) {
        // Binary mode keeps the line ends as written, so the offsets in text match the file's
        // bytes.
        std::ifstream in(dir + "dxf_polylines_" + peer.version + ".dxf", std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        const std::string text = buf.str();
        const dxflines::SectionIndex index = dxflines::IndexSections(text);
        const dxflines::Section* entities = index.Find("ENTITIES");
        ASSERT_NE(entities, nullptr) << peer.version;
        dxflines::EntityReader reader(text, *entities);
        dxflines::Entity e;
        size_t resume = 0;
        int polylines = 0;
        std::vector<std::string> others;
        while (reader.Next(&e)) {
            // The entity reader also returns VERTEX and SEQEND as entities of their own. Without
            // this skip they would land in others and fail the last check.
            if (e.begin < resume) continue;  // the vertices of a polyline read
            PolylineFigures got;
            if (dxflines::SameName(e.name, "POLYLINE")) {
                // The range runs to the end of the section, because the vertices are entities
                // after the POLYLINE and lie beyond e.end. An LWPOLYLINE holds its vertices
                // itself, so e.end is enough for it.
                ASSERT_EQ(ReadPolyline(text, e.body, entities->bodyEnd, dxflines::HeaderPlacement{},
                                       layers, &got), 1);
                EXPECT_TRUE(got.sawSeqend);
                resume = got.end;
            } else if (dxflines::SameName(e.name, "LWPOLYLINE")) {
                ASSERT_EQ(ReadLwPolyline(text, e.body, e.end, dxflines::HeaderPlacement{}, layers, &got), 1);
            } else {
                others.emplace_back(e.name);
                continue;
            }
            ++polylines;
            const std::string name = std::string(peer.version) + " " + std::string(e.name);
            // Both forms must give the same figures: the half circle over (0,0) to (2,0), the
            // upward line at x = 2, and the closing line from (2,3) to (0,0), whose slope of 3/2
            // gives atan(1.5).
            ExpectFigures(got, {{2, 0, 2, 3, -kH}, {2, 3, 0, 0, std::atan(1.5)}}, {{1, 0, 1, kPi, 0}}, name);
            for (const LINE& l : got.lines) {
                const int32_t colour = l.header.colour;
                EXPECT_EQ(colour, 5) << name;
            }
        }
        EXPECT_EQ(polylines, peer.polylines) << peer.version;
        // Exactly one LINE must remain, which shows that reading resumed right after each polyline
        // and neither swallowed the next entity nor left vertices over.
        EXPECT_EQ(others, std::vector<std::string>{"LINE"}) << peer.version;
    }
}

}  // namespace
}  // namespace dxf_polylines_test
}  // namespace dxfpoly
