// Round trips through both SXF forms: the drawing of every kind the writer
// writes (sxf_round_trip_fixture.h) written as SFC and as P21 by the
// converters and read back by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/ids.h"
#include "sxf_round_trip_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace sxfroundtrip;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}


// A single figure as the checks compare it: its kind, attributes and
// geometry in a fixed order.
struct Figure {
    std::string kind;
    int group = 0, layer = 0;
    int32_t colour = 0;
    int lineKind = 0, width = 0;
    std::vector<double> values;
    std::string text;

    std::string Describe() const {
        std::string d = kind + " g" + std::to_string(group) + " l" + std::to_string(layer) + " c" +
                        std::to_string(colour) + " k" + std::to_string(lineKind) + " w" + std::to_string(width);
        for (double v : values) d += " " + std::to_string(v);
        return d + (text.empty() ? "" : " '" + text + "'");
    }
    bool Matches(const Figure& o) const {
        if (kind != o.kind || group != o.group || layer != o.layer || colour != o.colour ||
            lineKind != o.lineKind || width != o.width || text != o.text || values.size() != o.values.size())
            return false;
        for (size_t i = 0; i < values.size(); ++i)
            if (std::fabs(values[i] - o.values[i]) > 1e-6) return false;
        return true;
    }
};

Figure Of(const char* kind, const H_FIG& h, std::vector<double> values) {
    Figure f;
    f.kind = kind;
    f.group = h.group;
    f.layer = h.layer;
    f.colour = h.colour;
    f.lineKind = h.line_kind;
    f.width = h.line_width;
    f.values = std::move(values);
    return f;
}
Figure Of(const PTDT& p) { return Of("point", p.header, {p.x, p.y, p.size}); }
Figure Of(const LINE& l) { return Of("line", l.header, {l.x1, l.y1, l.x2, l.y2}); }
Figure Of(const CIRL& c) { return Of("circle", c.header, {c.x, c.y, c.radius, c.start, c.end}); }
Figure Of(const DAEN& e) { return Of("ellipse", e.header, {e.x, e.y, e.axis_x, e.axis_y, e.tilt, e.start, e.end}); }
Figure Of(const S_WORD& w) {
    Figure f;
    f.kind = "text";
    f.group = w.header.group;
    f.layer = w.header.layer;
    f.colour = w.header.colour;
    f.lineKind = w.header.flags;
    f.values = {w.c1.x, w.c1.y, w.c2.x, w.c2.y, w.c3.x, w.c3.y, w.c4.x, w.c4.y, w.height, w.width};
    f.text = w.text;
    return f;
}

// Every single figure of the live drawing.
std::vector<Figure> LiveSingles() {
    Reader().TopSingleList();
    const POS pos = CSingleList::data.pos;
    std::vector<Figure> all;
    for (int32_t i = 0; i < pos.count[kSinglePoints]; ++i) all.push_back(Of(CSingleList::data.points[i]));
    for (int32_t i = 0; i < pos.count[kSingleLines]; ++i) all.push_back(Of(CSingleList::data.lines[i]));
    for (int32_t i = 0; i < pos.count[kSingleCircles]; ++i) all.push_back(Of(CSingleList::data.circles[i]));
    for (int32_t i = 0; i < pos.count[kSingleEllipses]; ++i) all.push_back(Of(CSingleList::data.ellipses[i]));
    for (int32_t i = 0; i < pos.count[kSingleTexts]; ++i) all.push_back(Of(CSingleList::data.words[i]));
    return all;
}

// Each expected figure found once among `got`, and nothing left over.
void ExpectSameFigures(std::vector<Figure> expected, std::vector<Figure> got) {
    for (const Figure& e : expected) {
        const auto at = std::find_if(got.begin(), got.end(), [&](const Figure& g) { return e.Matches(g); });
        if (at == got.end()) {
            ADD_FAILURE() << "missing: " << e.Describe();
            continue;
        }
        got.erase(at);
    }
    for (const Figure& g : got) ADD_FAILURE() << "not in the drawing: " << g.Describe();
}

// The index of the group named `name` in the live table, -1 when none.
int GroupNamed(const char* name) {
    const _TABLE* t = CZemInfo::_tbl;
    for (int g = 0; g < t->head.groups; ++g)
        if (std::strcmp(t->group[g].name, name) == 0) return g;
    return -1;
}

class SxfRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = listcommon::testing::TestFolder("sxf_round_trip");
        for (const auto& e : fs::directory_iterator(folder_)) fs::remove_all(e.path());
    }
    void TearDown() override {
        reader_.FreeMemory();
        listcommon::testing::UsePlainDrawing(4);
    }

    // The fixture drawing written by `Port` as `name` in the test's folder.
    template <class Port>
    std::string Write(const std::string& name) {
        const std::string path = folder_ + "/" + name;
        Live live(drawing_);
        EXPECT_TRUE(live.ok());
        Port port;
        EXPECT_EQ(port.WriteFile(path.c_str()), 1) << port.Reason();
        return path;
    }
    // `src` read by `Port` into a native file beside it.
    template <class Port>
    std::string Read(const std::string& src) {
        const std::string zem = src + ".zem";
        // Ids and registration numbers come from the tick count and one
        // counter of the process: each read starts them alike.
        const ScopedTickCount ticks(100000);
        ResetIdsForTesting();
        Port port;
        EXPECT_EQ(port.ReadFile(src.c_str(), zem.c_str()), 1) << port.Reason();
        EXPECT_EQ(port.EndMessage(), "") << src;
        return zem;
    }
    // The native file opened as the live drawing.
    void Open(const std::string& zem) {
        const ScopedTickCount ticks(100000);
        ResetIdsForTesting();
        reader_.FreeMemory();
        ASSERT_EQ(reader_.AllocateMemory("SxfRoundTripBack", 100, 100, 100, 100, 100), 1);
        ASSERT_EQ(reader_.ReadFile(zem.c_str(), CZemInfo::_tbl), 1) << CZemFile::LastFileError();
    }

    Drawing drawing_;
    std::string folder_;
    CZemFile reader_;
};


// Where a figure of a fixture group lands in the drawing read back: the
// group of the same name, the sheet's moved to the paper's lower left
// corner. A group of kind 3 (詳細図) comes back as a drawing group, whose
// figures the reader takes without their group (group 0), in the group's
// own coordinates.
// The line kind a figure of kind 0 comes back with: the first pre-defined
// one, the continuous line.
constexpr int kContinuous = 16;

struct Landing {
    int group;
    double dx, dy;
};
Landing Where(int fixtureGroup) {
    switch (fixtureGroup) {
    case kSheet: return {GroupNamed("sheet"), 210, 148.5};
    case kPlan: return {GroupNamed("平面図"), 0, 0};
    case kSwapped: return {GroupNamed("立面図"), 0, 0};
    default: return {0, 0, 0};
    }
}
Figure Landed(Figure f) {
    const Landing l = Where(f.group);
    f.group = l.group;
    const size_t points = f.kind == "line" ? 2 : f.kind == "text" ? 4 : 1;
    for (size_t k = 0; k < points; ++k) {
        f.values[2 * k] += l.dx;
        f.values[2 * k + 1] += l.dy;
    }
    return f;
}

TEST_F(SxfRoundTripTest, EveryKindComesBackUpToTheDocumentedLosses) {
    for (const bool p21 : {false, true}) {
        SCOPED_TRACE(p21 ? "P21" : "SFC");
        const std::string src = p21 ? Write<CP21Port>("drawing.p21") : Write<CSfcPort>("drawing.sfc");
        // The raster image travels beside the file as its TIFF.
        EXPECT_TRUE(fs::exists(folder_ + "/drawing.tif"));
        const std::string zem = p21 ? Read<CP21Port>(src) : Read<CSfcPort>(src);
        Open(zem);
        const _TABLE* t = CZemInfo::_tbl;

        // Tables: the layers in order; the groups by name with their kind
        // flag, origin, angle and scale. The raster image's and the contour's
        // composite figures come back as groups of kind 3 of their own, and
        // the sheet as the group "sheet" at the paper's lower left corner.
        ASSERT_EQ(t->head.layers, 3);
        for (int l = 0; l < 3; ++l) EXPECT_EQ(std::string(t->layer[l].name), drawing_.layers[size_t(l)]);
        for (const Drawing::Group& g : drawing_.groups) {
            const int at = GroupNamed(g.name);
            ASSERT_GE(at, 0) << g.name;
            const GROUP_REC r = t->group[at];
            const bool sheet = std::strcmp(g.name, "sheet") == 0;
            EXPECT_EQ(r.flags, g.flags) << g.name;
            EXPECT_NEAR(r.origin_x, sheet ? -210 : g.ox, 1e-9) << g.name;
            EXPECT_NEAR(r.origin_y, sheet ? -148.5 : g.oy, 1e-9) << g.name;
            EXPECT_NEAR(r.angle, g.angle, 1e-12) << g.name;
            EXPECT_NEAR(r.scale_x, g.sx, 1e-12) << g.name;
            EXPECT_NEAR(r.scale_y, g.sy, 1e-12) << g.name;
        }
        EXPECT_EQ(t->head.groups, 6);
        EXPECT_EQ(t->group[GroupNamed("$$RASTER$$drawing.tif")].flags, 0x21);
        EXPECT_EQ(t->group[GroupNamed("$$CONTOUR$$12$$等高線_0")].flags, 0x21);

        // Single figures. Losses: a text over 256 bytes comes back as two; a
        // text's box, underline and circle come back as figures of its
        // colour, continuous, on no layer and of width 0; the contour as its
        // line and arc, the hatching of a kind without a feature as its
        // frame and pattern figures.
        std::vector<Figure> expected;
        for (const PTDT& x : drawing_.points) expected.push_back(Landed(Of(x)));
        for (const LINE& x : drawing_.lines) expected.push_back(Landed(Of(x)));
        for (const CIRL& x : drawing_.circles) expected.push_back(Landed(Of(x)));
        for (const DAEN& x : drawing_.ellipses) expected.push_back(Landed(Of(x)));
        for (const S_WORD& x : drawing_.words) {
            const std::string text = x.text;
            if (text.size() > 256) {
                const double at = x.c4.x + Characters(text.substr(0, 256)) * x.width;
                expected.push_back(Landed(Of(Word(x.header.group, x.header.layer, x.header.colour,
                                                  text.substr(0, 256), x.c4.x, x.c4.y, x.height, x.width))));
                expected.push_back(Landed(Of(Word(x.header.group, x.header.layer, x.header.colour,
                                                  text.substr(256), at, x.c4.y, x.height, x.width))));
                continue;
            }
            Figure f = Landed(Of(x));
            f.lineKind &= kTextVertical;
            expected.push_back(f);
            if ((x.header.flags & kTextDecorationMask) == 0) continue;
            const H_FIG h = Header(x.header.group, 0, x.header.colour, kContinuous, 0);
            const DPT c[] = {x.c1, x.c2, x.c3, x.c4};
            for (int k = 0; k < 4; ++k) expected.push_back(Landed(Of(Line(h, c[k].x, c[k].y, c[(k + 1) % 4].x, c[(k + 1) % 4].y))));
            expected.push_back(Landed(Of(Line(h, x.c4.x, x.c4.y, x.c3.x, x.c3.y))));
        }
        const CONTOUR& contour = drawing_.contours[0];
        const H_FIG ch = contour.head.header;
        expected.push_back(Of(Line(Header(0, ch.layer, ch.colour, ch.line_kind, ch.line_width), -100, -60, -80, -60)));
        expected.push_back(Of(Circle(Header(0, ch.layer, ch.colour, ch.line_kind, ch.line_width), -70, -60, 10, 0, kPi)));
        const Hatching& loose = drawing_.hatchMakers.back();
        for (const LINE& l : loose.frameLines) expected.push_back(Landed(Of(l)));
        for (const LINE& l : loose.lines) expected.push_back(Landed(Of(l)));
        for (const CIRL& c : loose.circles) expected.push_back(Landed(Of(c)));
        ExpectSameFigures(expected, LiveSingles());
    }
}

TEST_F(SxfRoundTripTest, TheSfcAndTheP21FileOfOneDrawingReadToTheSameNativeBytes) {
    const std::string sfc = Write<CSfcPort>("drawing.sfc");
    const std::string p21 = Write<CP21Port>("drawing.p21");
    const std::string fromSfc = Read<CSfcPort>(sfc);
    const std::string fromP21 = Read<CP21Port>(p21);
    Open(fromSfc);
    const Snapshot bySfc = Snapshot::Take();
    Open(fromP21);
    const Snapshot byP21 = Snapshot::Take();
    // Where they part, if they do: angles are the likely place, degrees in
    // one form and radians in the other.
    EXPECT_EQ(Snapshot::FirstDifference(bySfc, byP21), "");
    const std::string a = Slurp(fromSfc);
    ASSERT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == Slurp(fromP21)) << "the native files differ";
}

}  // namespace
