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
    for (size_t k = 0; k < points && 2 * k + 1 < f.values.size(); ++k) {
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

        // Splines and polylines: a spline of type 0 comes back as the
        // polyline it is drawn with; the turned group's polyline in group 0.
        ASSERT_EQ(CSplineList::No, 1);
        const SPLN bezier = CSplineList::data[0];
        EXPECT_EQ(+bezier.type, 1);
        EXPECT_EQ(Of("spline", bezier.header, {}).Describe(),
                  Landed(Of("spline", drawing_.splines[0].header, {})).Describe());
        std::vector<std::vector<DPT>> polylines;
        const auto moved = [](const DPT* p, int32_t n, int group) {
            const Landing l = Where(group);
            std::vector<DPT> v;
            for (int32_t i = 0; i < n; ++i) v.push_back(DPT{p[i].x + l.dx, p[i].y + l.dy});
            return v;
        };
        const auto same = [](const std::vector<DPT>& a, const DPT* b, int32_t n) {
            if (a.size() != size_t(n)) return false;
            for (int32_t i = 0; i < n; ++i)
                if (std::fabs(a[size_t(i)].x - b[i].x) > 1e-6 || std::fabs(a[size_t(i)].y - b[i].y) > 1e-6) return false;
            return true;
        };
        EXPECT_TRUE(same(moved(drawing_.splines[0].points, 4, kSheet), bezier.points, bezier.count));
        POLY sampled{};
        CZemInfo().Exchange(&drawing_.splines[1], &sampled);
        // The writer drops a vertex within 0.08 of the last one it kept.
        std::vector<DPT> kept;
        for (const DPT& p : moved(sampled.points, sampled.count, kPlan))
            if (kept.empty() || std::hypot(p.x - kept.back().x, p.y - kept.back().y) > 0.08) kept.push_back(p);
        delete[] sampled.points;
        std::vector<std::pair<H_FIG, std::vector<DPT>>> polys = {{sampled.header, kept}};
        for (const POLY& x : drawing_.polylines) polys.push_back({x.header, moved(x.points, x.count, x.header.group)});
        ASSERT_EQ(CPolyList::No, 3);
        for (const auto& [h, points] : polys) {
            const Figure want = Landed(Of("polyline", h, {}));
            int found = 0;
            for (int32_t i = 0; i < CPolyList::No; ++i) {
                const POLY& got = CPolyList::data[i];
                found += Of("polyline", got.header, {}).Matches(want) && same(points, got.points, got.count);
            }
            EXPECT_EQ(found, 1) << want.Describe();
        }

        // Labels and balloons: the leaders, the texts and the circle.
        ASSERT_EQ(CLabelList::No, 2);
        for (const LABEL& x : drawing_.labels) {
            int found = 0;
            for (int32_t i = 0; i < CLabelList::No; ++i) {
                const LABEL& got = CLabelList::data[i];
                if (std::strcmp(got.text.text, x.text.text) != 0) continue;
                ++found;
                EXPECT_TRUE(Of("label", got.header, {}).Matches(Landed(Of("label", x.header, {}))));
                EXPECT_TRUE(same(moved(x.leader_points, x.leader_count, x.header.group), got.leader_points, got.leader_count));
                // The text takes the label's layer: the feature has one.
                Figure text = Landed(Of(x.text));
                text.layer = x.header.layer;
                EXPECT_TRUE(text.Matches(Of(got.text))) << Of(got.text).Describe() << " against " << text.Describe();
                EXPECT_EQ(+got.arrow.kind1, +x.arrow.kind1);
            }
            EXPECT_EQ(found, 1) << x.text.text;
        }
        ASSERT_EQ(CBalloonList::No, 1);
        const BALLOON& b = CBalloonList::data[0];
        const BALLOON& wb = drawing_.balloons[0];
        EXPECT_TRUE(same(moved(wb.leader_points, wb.leader_count, kSheet), b.leader_points, b.leader_count));
        EXPECT_TRUE(Landed(Of(wb.circle)).Matches(Of(b.circle))) << Of(b.circle).Describe();
        Figure balloonText = Landed(Of(wb.text));
        balloonText.layer = wb.header.layer;
        EXPECT_TRUE(balloonText.Matches(Of(b.text))) << Of(b.text).Describe() << " against " << balloonText.Describe();

        // Dimensions: kind, value text and defining points; their lines and
        // arrowheads are rebuilt by the reader.
        ASSERT_EQ(CMeasureList::No, 4);
        for (int32_t i = 0; i < 4; ++i) {
            const MEASURE& got = CMeasureList::data[i];
            const MEASURE& want = drawing_.measures[size_t(i)];
            EXPECT_EQ(+got.kind, +want.kind);
            EXPECT_STREQ(got.texts[0].text, want.texts[0].text);
            EXPECT_EQ(+got.texts[0].header.group, GroupNamed("平面図"));
            const DPT t0 = got.texts[0].c4, w0 = want.texts[0].c4;
            EXPECT_NEAR(t0.x, w0.x, 1e-6) << +want.kind;
            EXPECT_NEAR(t0.y, w0.y, 1e-6) << +want.kind;
            EXPECT_GT(+got.line_count, 0);
        }

        // Hatchings: each feature over its frame, its pattern made anew. A
        // four-line hatching of two line sets comes back as a cross hatching
        // (the sets' own colours, kinds and widths go); the kind without a
        // feature came back above as figures.
        ASSERT_EQ(CHatchingList::No, 6);
        const int32_t kinds[] = {125, 100, 110, 110, 130, 140};
        for (int32_t i = 0; i < 6; ++i) {
            const HATCH& got = CHatchingList::data[i];
            const HATCH& want = drawing_.hatchings[size_t(i)];
            EXPECT_EQ(+got.head.pattern, kinds[i]);
            EXPECT_EQ(+got.loops.loop_count, +want.loops.loop_count);
            std::vector<Figure> frame, gotFrame;
            for (int32_t k = 0; k < want.boundary_line_count; ++k) frame.push_back(Landed(Of(want.boundary_lines[k])));
            // A whole circle of a frame comes back as its two halves.
            for (int32_t k = 0; k < want.boundary_circle_count; ++k) {
                CIRL c = want.boundary_circles[k];
                c.start = 0;
                c.end = kPi;
                frame.push_back(Landed(Of(c)));
                c.start = kPi;
                c.end = 0;
                frame.push_back(Landed(Of(c)));
            }
            for (int32_t k = 0; k < got.boundary_line_count; ++k) gotFrame.push_back(Of(got.boundary_lines[k]));
            for (int32_t k = 0; k < got.boundary_circle_count; ++k) gotFrame.push_back(Of(got.boundary_circles[k]));
            for (Figure& f : frame) f.colour = f.lineKind = f.width = f.layer = 0;
            for (Figure& f : gotFrame) f.colour = f.lineKind = f.width = f.layer = 0;
            ExpectSameFigures(frame, gotFrame);
            EXPECT_GT(int64_t{got.point_count} + got.line_count, 0) << kinds[i];
        }
        const auto head = [](const HATCH& h, size_t at) {
            double v = 0;
            std::memcpy(&v, reinterpret_cast<const unsigned char*>(&h.head) + at, sizeof v);
            return v;
        };
        EXPECT_NEAR(head(CHatchingList::data[1], 82), 2, 1e-12);
        EXPECT_NEAR(head(CHatchingList::data[1], 98), kPi / 4, 1e-12);
        EXPECT_NEAR(head(CHatchingList::data[2], 90), 2, 1e-12);
        EXPECT_NEAR(head(CHatchingList::data[2], 106), kPi / 2, 1e-12);
        EXPECT_NEAR(head(CHatchingList::data[3], 90), 3, 1e-12);
        EXPECT_NEAR(head(CHatchingList::data[3], 106), double(float(kPi / 3)), 1e-9);
        EXPECT_NEAR(head(CHatchingList::data[4], 66), 2.5, 1e-12);
        EXPECT_NEAR(head(CHatchingList::data[5], 74), 5, 1e-12);

        // Blocks: every composite figure of a part or drawing group becomes a
        // master, its figures about its base point; each placed object has
        // a master of its own ("柱_1" for the second 柱). The placements keep
        // their point, angle, scale and nesting.
        std::vector<std::string> masters;
        for (int32_t i = 0; i < CObjectList::no_mstr; ++i) masters.push_back(CObjectList::master[i].head.name);
        EXPECT_EQ(masters, (std::vector<std::string>{"金物", "脚", "柱", "柱_1", "$$RASTER$$drawing.tif",
                                                     "$$CONTOUR$$12$$等高線_0", "詳細図"}));
        const OBJECT& pillar = CObjectList::master[2];
        ASSERT_EQ(+pillar.counts.line_count, 1);
        ASSERT_EQ(+pillar.counts.circle_count, 1);
        Figure line = Of(pillar.lines[0]);
        EXPECT_EQ(line.values, (std::vector<double>{0, 0, 10, 0}));
        EXPECT_NEAR(+pillar.circles[0].x, 5, 1e-9);
        EXPECT_NEAR(+pillar.circles[0].radius, 3, 1e-9);
        ASSERT_EQ(CObjectList::No, 4);
        const LINK& nested = CObjectList::insert[0];
        EXPECT_STREQ(nested.head.name, "柱");
        EXPECT_EQ(+nested.head.group, GroupNamed("平面図"));
        EXPECT_EQ(+nested.head.point.x, 20);
        EXPECT_EQ(+nested.head.point.y, 20);
        ASSERT_EQ(+nested.level_count, 2);
        ASSERT_EQ(+nested.levels[0].head_count, 1);
        ASSERT_EQ(+nested.levels[1].head_count, 1);
        EXPECT_STREQ(nested.levels[0].heads[0].name, "脚");
        EXPECT_EQ(+nested.levels[0].heads[0].point.x, 25);
        EXPECT_STREQ(nested.levels[1].heads[0].name, "金物");
        EXPECT_EQ(+nested.levels[1].heads[0].point.y, 28);
        const LINK& turned = CObjectList::insert[3];
        EXPECT_STREQ(turned.head.name, "柱_1");
        EXPECT_EQ(+turned.head.group, GroupNamed("詳細図"));
        EXPECT_NEAR(+turned.head.angle, kPi / 2, 1e-12);
        EXPECT_EQ(+turned.head.x_scale, 2);
        EXPECT_EQ(+turned.head.y_scale, 2);
        EXPECT_STREQ(CObjectList::insert[1].head.name, "$$RASTER$$drawing.tif");
        EXPECT_STREQ(CObjectList::insert[2].head.name, "$$CONTOUR$$12$$等高線_0");

        // The raster image from its TIFF: size, pixels and frame, in the
        // raster figure's group.
        ASSERT_EQ(CBitmapList::No, 1);
        const BMPDATA image = CBitmapList::data[0];
        const BITMAPINFOHEADER info = image.info_header;
        EXPECT_EQ(+info.biWidth, 3);
        EXPECT_EQ(+info.biHeight, 2);
        EXPECT_EQ(+info.biBitCount, 24);
        ASSERT_TRUE(image.pixels != nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.pixels), 24),
                  std::string(drawing_.pixels.begin(), drawing_.pixels.end()));
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(+image.corners[k].x, +drawing_.bitmaps[0].corners[k].x, 1e-6);
            EXPECT_NEAR(+image.corners[k].y, +drawing_.bitmaps[0].corners[k].y, 1e-6);
        }
        EXPECT_EQ(+image.header.group, GroupNamed("$$RASTER$$drawing.tif"));
        reader_.FreeMemory();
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
