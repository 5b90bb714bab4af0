// Writing the live drawing as a JWC file: the fixed parts, the placement
// of every coordinate group, the text-size table, the frames of single
// texts, the element lists, and a round trip through the reader.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zemfiletest/drawing_fixture.h"
#include "jwc_fixture.h"

namespace jwc_test {
namespace {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;
using zemfile_test::AppendToStore;

// A written JWC file, taken apart by its count block.
struct Jwc {
    std::vector<uint8_t> bytes;
    std::string countText, sizeText;
    int counts[4] = {};  // lines, circles, texts, points
    int16_t widths[kTextKinds], heights[kTextKinds], spacings[kTextKinds];
    float scales[kLayerGroups];
    std::vector<JW_LINE> lines;
    std::vector<JW_CIRL> circles;
    std::vector<JW_WORD> words;
    std::vector<std::string> strings;
    std::vector<JW_PTDT> points;
    size_t trailerAt = 0;

    static Jwc Of(const std::string& path) {
        Jwc j;
        j.bytes = LoadBytes(path);
        const std::vector<uint8_t>& b = j.bytes;
        EXPECT_GE(b.size(), RecordsOffset(true) + kTrailerBytes);
        if (b.size() < RecordsOffset(true) + kTrailerBytes) return j;
        j.countText = reinterpret_cast<const char*>(b.data() + kCountOffset);
        j.sizeText = reinterpret_cast<const char*>(b.data() + kStringSizeOffset);
        std::sscanf(j.countText.c_str(), "%d,%d,%d,%d", &j.counts[0], &j.counts[1], &j.counts[2], &j.counts[3]);
        std::memcpy(j.widths, b.data() + kAttrOffset + kSizeTableBytes, kSizeTableBytes);
        std::memcpy(j.heights, b.data() + kAttrOffset + 2 * kSizeTableBytes, kSizeTableBytes);
        std::memcpy(j.spacings, b.data() + kAttrOffset + 3 * kSizeTableBytes, kSizeTableBytes);
        std::memcpy(j.scales, b.data() + kScalesOffset, sizeof j.scales);
        size_t at = RecordsOffset(true);
        auto records = [&](auto* v, int n) {
            using R = typename std::decay_t<decltype(*v)>::value_type;
            if (n <= 0 || at + n * sizeof(R) > b.size()) return;
            v->resize(n);
            std::memcpy(v->data(), b.data() + at, n * sizeof(R));
            at += n * sizeof(R);
        };
        records(&j.lines, j.counts[0]);
        records(&j.circles, j.counts[1]);
        records(&j.words, j.counts[2]);
        for (int i = 0; i < j.counts[2] && at < b.size(); ++i) {
            j.strings.emplace_back(reinterpret_cast<const char*>(b.data() + at));
            at += j.strings.back().size() + 1;
        }
        records(&j.points, j.counts[3]);
        j.trailerAt = at;
        EXPECT_EQ(at + kTrailerBytes, b.size()) << "the counts cover the records exactly";
        return j;
    }
};

S_WORD Text(const char* text, int group, double x, double y, double height, double width, double spacing = 0) {
    S_WORD w{};
    w.header.group = static_cast<int16_t>(group);
    const double n = static_cast<double>(std::strlen(text));
    w.c1 = {x, y + height};
    w.c2 = {x + n * width + (n - 1) * spacing, y + height};
    w.c3 = {w.c2.x, y};
    w.c4 = {x, y};
    w.height = height;
    w.width = width;
    w.spacing = spacing;
    std::strncpy(w.text, text, sizeof w.text - 1);
    return w;
}

class JwcWriteTest : public zemfile_test::DrawingTest {
protected:
    void Lines(const std::vector<LINE>& lines) {
        AppendToStore(kSingleLines, lines, [&](int32_t n, LINE* r) { file.SaveLine(n, r); }, [&] { file.EofLine(); });
    }
    void Circles(const std::vector<CIRL>& circles) {
        AppendToStore(kSingleCircles, circles, [&](int32_t n, CIRL* r) { file.SaveCircle(n, r); },
                      [&] { file.EofCircle(); });
    }
    void Ellipses(const std::vector<DAEN>& ellipses) {
        AppendToStore(kSingleEllipses, ellipses, [&](int32_t n, DAEN* r) { file.SaveEllipse(n, r); },
                      [&] { file.EofEllipse(); });
    }
    void Texts(const std::vector<S_WORD>& words) {
        AppendToStore(kSingleTexts, words, [&](int32_t n, S_WORD* r) { file.SaveWord(n, r); },
                      [&] { file.EofWord(); });
    }
    void Points(const std::vector<PTDT>& points) {
        AppendToStore(kSinglePoints, points, [&](int32_t n, PTDT* r) { file.SavePoint(n, r); },
                      [&] { file.EofPoint(); });
    }
    Jwc Write(const std::string& name) {
        const std::string path = PathOf(name + ".jwc");
        EXPECT_EQ(port.WriteFile(path.c_str()), 1);
        return Jwc::Of(path);
    }
    static GROUP_REC& Group(int g) { return CZemInfo::_tbl->group[g]; }

    TestPort port;
};

// JWC units of a millimetre in a group of scale 1 (A1 paper, unit width 518).
constexpr double kUnits = 518.0 / 841.0;

TEST_F(JwcWriteTest, EmptyDrawingGivesTheFixedParts) {
    const Jwc j = Write("empty");
    EXPECT_EQ(j.bytes.size(), 4725u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(j.bytes.data()), 40), kFloatIdent);
    EXPECT_EQ(j.countText, "0,0,0,0,0,10,2,1,1,100,4,1,2,1,0,0,1,1,2018,0,1,2,3,4,5,6,1,1,0,0,518,0");
    EXPECT_EQ(j.bytes[kCountOffset + j.countText.size() + 1], ' ');
    EXPECT_EQ(j.bytes[kSettingsOffset - 1], ' ');
    EXPECT_EQ(j.sizeText, "0000:0000,0000:0000");
    EXPECT_EQ(j.bytes[kReservedOffset], 0);
    EXPECT_EQ(j.bytes[kAttrOffset], 1);
    EXPECT_EQ(j.bytes[RecordsOffset(true) - 1], 1);
    EXPECT_FLOAT_EQ(j.scales[0], 1.0f);
    EXPECT_FLOAT_EQ(j.scales[15], 1.0f);
    EXPECT_STREQ(reinterpret_cast<const char*>(j.bytes.data() + j.bytes.size() - kGroupNamesBytes + 15 * 16), "15");
    for (int16_t v : j.widths) EXPECT_EQ(v, 0);
}

// Each coordinate group places its figures: axes swapped, origin / scale
// added, scaled into units by its scale, turned by its angle.
TEST_F(JwcWriteTest, GroupsPlaceTheirFigures) {
    Group(1).origin_x = 10;
    Group(1).origin_y = -20;
    Group(1).scale_x = Group(1).scale_y = 0.5;
    Group(2).flags = kStateEditable | kGroupAxesSwapped;
    Group(3).angle = kPi / 2;
    Group(3).scale_x = 0.01;  // 1:100
    Group(3).scale_y = 0.02;
    std::vector<LINE> lines;
    for (int g = 0; g < 4; ++g) lines.push_back(MakeLine(g, 1, 2, 3, 4));
    Lines(lines);
    // An arc mirrored with its group's axes runs between its mirrored ends.
    Circles({MakeCircle(2, 1, 2, 1, 0, 30 * kDeg)});
    const Jwc j = Write("groups");
    ASSERT_EQ(j.circles.size(), 1u);
    EXPECT_FLOAT_EQ(j.circles[0].x, static_cast<float>(2 * kUnits));
    EXPECT_EQ(+j.circles[0].start, 60 * kAngleUnit);
    EXPECT_EQ(+j.circles[0].end, 90 * kAngleUnit);
    ASSERT_EQ(j.lines.size(), 4u);
    EXPECT_FLOAT_EQ(j.lines[0].x1, static_cast<float>(1 * kUnits));
    EXPECT_FLOAT_EQ(j.scales[3], 100.0f);
    // (1 + 10 / 0.5) x 0.5 / 0.01 units per millimetre
    EXPECT_FLOAT_EQ(j.lines[1].x1, static_cast<float>((1 + 20) * kUnits * 0.5));
    EXPECT_FLOAT_EQ(j.lines[1].y1, static_cast<float>((2 - 40) * kUnits * 0.5));
    EXPECT_FLOAT_EQ(j.lines[2].x1, static_cast<float>(2 * kUnits));
    EXPECT_FLOAT_EQ(j.lines[2].y2, static_cast<float>(3 * kUnits));
    // x 1 x 0.01, y 2 x 0.02, then a quarter turn
    EXPECT_NEAR(j.lines[3].x1, -0.04 * kUnits, 1e-7);
    EXPECT_NEAR(j.lines[3].y1, 0.01 * kUnits, 1e-7);
}

TEST_F(JwcWriteTest, LayersColoursAndLineKindsAreMapped) {
    struct Case {
        int16_t layer;
        int32_t colour;
        uint8_t kind;
        uint8_t jwcLayer, jwcColour, jwcKind;
    };
    const Case cases[] = {
        {3, 0xFFFF00, 0, 3, 1, 1},
        {15, 0xFF0000, 5, 15, 6, 3},
        {16, 0x808080, 14, 0, 2, 1},
        {255, 0x00FF00, 9, 0, 3, 5},
    };
    std::vector<LINE> lines;
    for (const Case& c : cases) {
        LINE l = MakeLine(0, 0, 0, 1, 1);
        l.header.layer = c.layer;
        l.header.colour = c.colour;
        l.header.line_kind = c.kind;
        lines.push_back(l);
    }
    LINE hidden = MakeLine(0, 0, 0, 1, 1);
    hidden.header.layer = -1;  // never written, never counted
    lines.insert(lines.begin() + 1, hidden);
    // Neither are figures of a group the table lacks, or of a group whose
    // scale cannot be divided by.
    lines.push_back(MakeLine(7, 0, 0, 1, 1));
    lines.push_back(MakeLine(2, 0, 0, 1, 1));
    Group(2).scale_y = 0;
    Lines(lines);
    const Jwc j = Write("layers");
    ASSERT_EQ(j.lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(j.lines[i].layer, cases[i].jwcLayer);
        EXPECT_EQ(j.lines[i].colour, cases[i].jwcColour);
        EXPECT_EQ(j.lines[i].line_kind, cases[i].jwcKind);
    }
}

TEST_F(JwcWriteTest, ConverterMapsRunBothWays) {
    EXPECT_EQ(port.GetZemColor(0), 0x000000u);
    EXPECT_EQ(port.GetZemColor(4), 0x00FFFFu);
    EXPECT_EQ(port.GetJwcColor(0x123456), 2);
    EXPECT_EQ(port.GetZemLkind(9), 0);
    EXPECT_EQ(port.GetZemLkind(6), 7);
    EXPECT_EQ(port.GetJwcLkind(12), 7);
    EXPECT_EQ(port.GetJwcLkind(14), 1);
}

// Heights are registered and looked up with one scale, so a text of a
// group whose scales differ finds its own kind.
TEST_F(JwcWriteTest, TextKindsComeFromOneScale) {
    Group(1).scale_y = 2;
    Texts({Text("ABC", 0, 0, 0, 3, 3), Text("\x82\xa0", 0, 0, 10, 3, 3), Text("DEF", 1, 0, 20, 5, 4, 1)});
    const Jwc j = Write("kinds");
    ASSERT_EQ(j.words.size(), 3u);
    EXPECT_EQ(j.widths[0], 0);
    // A text that begins with a single-byte character gets the width of a
    // double-byte one.
    EXPECT_EQ(j.widths[1], 60);
    EXPECT_EQ(j.heights[1], 30);
    EXPECT_EQ(j.widths[2], 30);
    EXPECT_EQ(j.widths[3], 80);
    EXPECT_EQ(j.heights[3], 50);
    EXPECT_EQ(j.spacings[3], 10);
    EXPECT_EQ(j.words[0].kind, 1);
    EXPECT_EQ(j.words[1].kind, 2);
    EXPECT_EQ(j.words[2].kind, 3);
    EXPECT_EQ(j.strings[2], "DEF");
    EXPECT_EQ(+j.words[2].string_offset, 4 + 3);
    EXPECT_EQ(j.sizeText, "0000:0000,0000:000b");
    // The base line: corner 4 to corner 3.
    EXPECT_FLOAT_EQ(j.words[0].x2, static_cast<float>(9 * kUnits));
    EXPECT_FLOAT_EQ(j.words[0].y1, 0.0f);
}

TEST_F(JwcWriteTest, TheSizeTableHoldsTenKinds) {
    std::vector<S_WORD> words;
    for (int i = 1; i <= 11; ++i) words.push_back(Text("\x82\xa0", 0, 0, 10.0 * i, i, i));
    Texts(words);
    const Jwc j = Write("ten");
    ASSERT_EQ(j.words.size(), 11u);
    EXPECT_EQ(j.heights[10], 100);
    EXPECT_EQ(j.words[9].kind, 10);
    EXPECT_EQ(j.words[10].kind, 1);  // the eleventh size has no kind of its own
}

// Frames of single texts: a box and an underline after the single lines,
// a circle after the single circles, on the text's layer and colour,
// placed by group 0.
TEST_F(JwcWriteTest, SingleTextsGetTheirFrames) {
    Group(1).origin_x = 1000;
    S_WORD framed = Text("AB", 1, 0, 0, 2, 2);
    framed.header.flags = kTextFrame | kTextCircle | kTextUnderline;
    framed.header.layer = 4;
    framed.header.colour = 0xFF00FF;
    Texts({framed});
    Lines({MakeLine(0, 0, 0, 1, 1)});
    Circles({MakeCircle(0, 0, 0, 1)});
    const Jwc j = Write("frames");
    ASSERT_EQ(j.lines.size(), 6u);
    ASSERT_EQ(j.circles.size(), 2u);
    for (size_t i = 1; i < 6; ++i) {
        EXPECT_EQ(j.lines[i].layer, 4);
        EXPECT_EQ(j.lines[i].colour, 5);
        EXPECT_EQ(j.lines[i].line_kind, 1);
    }
    EXPECT_FLOAT_EQ(j.lines[1].x2, static_cast<float>(4 * kUnits));  // not moved by group 1
    EXPECT_FLOAT_EQ(j.lines[5].x1, j.lines[3].x1);                          // the underline, corner 3 to 4
    EXPECT_FLOAT_EQ(j.circles[1].x, static_cast<float>(2 * kUnits));
    EXPECT_FLOAT_EQ(j.circles[1].radius, static_cast<float>(std::hypot(4, 2) / 2 * kUnits));
    EXPECT_EQ(+j.circles[1].start, +j.circles[1].end);
}

TEST_F(JwcWriteTest, ChainsAndContoursBecomeLinesAndArcs) {
    DPT one[1] = {{0, 0}};
    POLY single{};
    single.count = 1;
    single.points = one;
    ASSERT_EQ(CPolyList().MakePolyline(&single), 1);
    // Straight, arc middle and end, an unknown kind (a gap), straight, and
    // an arc middle as the last vertex (a straight piece to it).
    CONTOUR_VERTEX v[8] = {{0, {0, 0}},  {0, {10, 0}}, {1, {20, 10}}, {0, {30, 0}},
                           {7, {40, 0}}, {0, {50, 0}}, {0, {60, 0}},  {1, {70, 0}}};
    CONTOUR contour{};
    contour.head.vertex_count = 8;
    contour.vertices = v;
    ASSERT_EQ(CIsoLineList().MakeContour(&contour), 1);
    const Jwc j = Write("chains");
    // 0-10, then 50-60 after the gap over 40, 60-70
    ASSERT_EQ(j.lines.size(), 3u);
    EXPECT_FLOAT_EQ(j.lines[1].x1, static_cast<float>(50 * kUnits));
    EXPECT_FLOAT_EQ(j.lines[2].x2, static_cast<float>(70 * kUnits));
    ASSERT_EQ(j.circles.size(), 1u);
    EXPECT_FLOAT_EQ(j.circles[0].x, static_cast<float>(20 * kUnits));
    EXPECT_FLOAT_EQ(j.circles[0].radius, static_cast<float>(10 * kUnits));
}

TEST_F(JwcWriteTest, HatchingsAndOpeningsGiveWhatTheyShow) {
    PTDT corners[3] = {};
    LINE pattern[1] = {MakeLine(0, 0, 0, 5, 5)};
    DAEN oval[1] = {};
    oval[0].axis_x = 4;
    oval[0].axis_y = 2;
    HATCH fill{};
    fill.head.pattern = kHatchSolidFill;
    fill.point_count = 3;
    fill.points = corners;
    fill.line_count = 1;
    fill.lines = pattern;
    fill.ellipse_count = 1;
    fill.ellipses = oval;
    ASSERT_EQ(CHatchingList().MakeHatching(&fill), 1);
    // An opening without a sill shows nothing and gives nothing.
    B_OPEN closed{};
    closed.base_point = 956;
    closed.width = 5;
    FRAME1 frame = zemfile_test::StraightFrame(2, 300);
    ASSERT_EQ(COpenwallList().MakeOpenwall(&closed, &frame), 1);
    ASSERT_GT(+COpenwallList::data[0].line_count, 0);
    const Jwc j = Write("hatch");
    EXPECT_EQ(j.points.size(), 0u);  // a solid fill's points are its corners
    EXPECT_EQ(j.lines.size(), 1u);
    ASSERT_EQ(j.circles.size(), 1u);
    EXPECT_EQ(+j.circles[0].flatness, 5000);
}

// Every kind of the drawing, written: the counts agree with the records,
// and the file reads back with as many figures of each kind.
TEST_F(JwcWriteTest, EveryListIsWrittenAndReadsBack) {
    BuildEveryKind();
    const Jwc j = Write("everything");
    EXPECT_GT(j.counts[0], 250);
    EXPECT_GT(j.counts[1], 0);
    EXPECT_GT(j.counts[2], 0);
    EXPECT_GT(j.counts[3], 0);
    const std::string back = PathOf("everything.zem");
    ASSERT_EQ(port.ReadFile(PathOf("everything.jwc").c_str(), back.c_str()), 1);
    const Native n = Native::Of(back);
    EXPECT_EQ(n.counts[1], j.counts[0]);
    EXPECT_EQ(n.counts[2] + n.counts[3], j.counts[1]);
    EXPECT_EQ(n.counts[4], j.counts[2]);
    EXPECT_EQ(n.counts[0], j.counts[3]);
}

// The live drawing written as JWC and read back: the same figures.
TEST_F(JwcWriteTest, RoundTripKeepsTheFigures) {
    LINE line = MakeLine(0, 10, 20, 110, -40);
    line.header.layer = 2;
    line.header.colour = 0xFF0000;
    line.header.line_kind = 4;
    CIRL arc = MakeCircle(0, 50, 60, 25, 30 * kDeg, 120 * kDeg);
    arc.header.colour = 0x00FFFF;
    DAEN oval{};
    oval.x = -30;
    oval.y = 40;
    oval.axis_x = 20;
    oval.axis_y = 8;
    oval.tilt = 15 * kDeg;
    oval.start = 10 * kDeg;
    oval.end = 200 * kDeg;
    PTDT point{};
    point.header.layer = 9;
    point.x = 7;
    point.y = -3;
    // Five times as long across: the flatness cannot hold it, so it goes
    // about its second axis.
    DAEN tall = oval;
    tall.axis_x = 2;
    tall.axis_y = 10;
    tall.tilt = 0;
    tall.start = tall.end = 0;
    Lines({line});
    Circles({arc});
    Ellipses({oval, tall});
    Texts({Text("ABC", 0, 5, 5, 3, 3)});
    Points({point});
    const std::string jwc = PathOf("trip.jwc");
    ASSERT_EQ(port.WriteFile(jwc.c_str()), 1);
    const std::string back = PathOf("trip.zem");
    ASSERT_EQ(port.ReadFile(jwc.c_str(), back.c_str()), 1);
    const Native n = Native::Of(back);
    constexpr double kFloat = 1e-4;

    ASSERT_EQ(n.lines.size(), 1u);
    EXPECT_NEAR(n.lines[0].x1, 10, kFloat);
    EXPECT_NEAR(n.lines[0].y2, -40, kFloat);
    EXPECT_EQ(+n.lines[0].header.layer, 2);
    EXPECT_EQ(+n.lines[0].header.colour, 0xFF0000);
    EXPECT_EQ(+n.lines[0].header.line_kind, 4);
    ASSERT_EQ(n.circles.size(), 1u);
    EXPECT_NEAR(n.circles[0].x, 50, kFloat);
    EXPECT_NEAR(n.circles[0].radius, 25, kFloat);
    EXPECT_NEAR(n.circles[0].start, 30 * kDeg, 1e-9);
    EXPECT_NEAR(n.circles[0].end, 120 * kDeg, 1e-9);
    EXPECT_EQ(+n.circles[0].header.colour, 0x00FFFF);
    ASSERT_EQ(n.ellipses.size(), 2u);
    EXPECT_NEAR(n.ellipses[0].axis_x, 20, kFloat);
    EXPECT_NEAR(n.ellipses[0].axis_y, 8, kFloat);
    EXPECT_NEAR(n.ellipses[0].tilt, 15 * kDeg, 1e-9);
    EXPECT_NEAR(n.ellipses[0].start, 10 * kDeg, 1e-9);
    EXPECT_NEAR(n.ellipses[0].end, 200 * kDeg, 1e-9);
    EXPECT_NEAR(n.ellipses[1].axis_x, 10, kFloat);
    EXPECT_NEAR(n.ellipses[1].axis_y, 2, kFloat);
    EXPECT_NEAR(n.ellipses[1].tilt, 90 * kDeg, 1e-9);
    ASSERT_EQ(n.words.size(), 1u);
    EXPECT_STREQ(n.words[0].text, "ABC");
    EXPECT_NEAR(n.words[0].height, 3, kFloat);
    EXPECT_NEAR(n.words[0].width, 3, kFloat);
    EXPECT_NEAR(n.words[0].c1.x, 5, kFloat);
    EXPECT_NEAR(n.words[0].c1.y, 8, kFloat);
    EXPECT_NEAR(n.words[0].c3.x, 14, kFloat);
    ASSERT_EQ(n.points.size(), 1u);
    EXPECT_NEAR(n.points[0].x, 7, kFloat);
    EXPECT_EQ(+n.points[0].header.layer, 9);
}

// ---------------------------------------------------------------- the port's table

TEST_F(JwcWriteTest, TablesBeyondThePortsCapacityAreRefused) {
    CZemInfo zem;
    CZemInfo::_tbl->head.groups = CJwcPort::kTableCapacity + 1;
    ASSERT_EQ(zem.AllocLocalMemory1(), 1);
    const std::string path = PathOf("toolarge.jwc");
    const std::vector<uint8_t> before = {'o', 'l', 'd'};
    SaveBytes(path, before);
    EXPECT_EQ(port.WriteFile(path.c_str()), 0);
    EXPECT_EQ(LoadBytes(path), before);  // the file there stays as it was
    CZemInfo::_tbl->head.groups = 4;
}

TEST_F(JwcWriteTest, EachConverterKeepsItsOwnTable) {
    _TABLE* table = port.b_tbl;
    { TestPort other; }  // made and gone: the first port's table stays
    EXPECT_EQ(port.b_tbl, table);
    Lines({MakeLine(0, 0, 0, 1, 1)});
    EXPECT_EQ(Write("own").lines.size(), 1u);
    EXPECT_EQ(port.b_tbl->head.groups, CZemInfo::_tbl->head.groups);
}

TEST_F(JwcWriteTest, TargetThatCannotBeWrittenIsNotTouched) {
    EXPECT_EQ(port.WriteFile(PathOf("no/folder/x.jwc").c_str()), 0);
}

}  // namespace
}  // namespace jwc_test
