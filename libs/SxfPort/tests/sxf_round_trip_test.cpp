// Round trips through both SXF forms: the drawing of every kind the writer
// writes (sxf_round_trip_fixture.h) written as SFC and as P21 by the
// converters and read back by them.
//
// What a round trip loses or changes, by design of the writer and reader:
// - groups: the raster image's and each contour's composite figure come
//   back as groups of kind 3 of their own, the sheet as the group "sheet"
//   with its origin at the paper's lower left corner, its figures moved by
//   half the paper;
// - a group of kind 3 (and the raster and contour figures) is a drawing
//   group: its figures come back in group 0, in the group's own
//   coordinates, and its composite also becomes a block master;
// - every placed object that nests blocks comes back with a master of its
//   own ("柱_1"), the masters' figures about a base point of (0, 0); the
//   placements of one master without nesting come back as one master's;
// - a contour line comes back as its lines and arcs, not as a contour;
// - a spline of type 0 comes back as the polyline it is drawn with, less
//   the vertices within 0.08 of the one before;
// - a text over 256 bytes comes back as two; a text's box, underline and
//   circle as figures of its colour, continuous, on no layer, width 0;
// - a label's or balloon's text takes the label's layer;
// - user line kinds come back by their segment count into the slots the
//   program keeps for it, without their names; a line kind of no segments
//   comes back as the continuous line (16);
// - dimensions come back with their lines and arrowheads rebuilt;
// - hatchings come back with their patterns made anew; a whole circle of a
//   frame as its two halves; a four-line hatching of two sets as a cross
//   hatching; a hatching of a kind without a feature, or of a line set too
//   wide for the width table, as its figures (the former with its shown
//   frame, the latter at the width of code 5);
// - ids and registration numbers are new.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <variant>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/ids.h"
#include "../../../outside/sxfcommon/src/sxf_sfc_fields.h"
#include "sxf_round_trip_fixture.h"
#include "sxfcommon/sxf_model.h"

namespace sxf_round_trip_test {

namespace {

namespace fs = std::filesystem;
using sxfroundtrip::Characters;
using sxfroundtrip::Circle;
using sxfroundtrip::Drawing;
using sxfroundtrip::Hatching;
using sxfroundtrip::Header;
using sxfroundtrip::Line;
using sxfroundtrip::Live;
using sxfroundtrip::Reader;
using sxfroundtrip::Snapshot;
using sxfroundtrip::Word;
using sxfroundtrip::kPi;
using sxfroundtrip::kPlan;
using sxfroundtrip::kSheet;
using sxfroundtrip::kSwapped;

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

// A feature's fields in the order the SFC form writes them: codes and
// integers, lengths and angles, strings.
struct Fields {
    std::string name;
    std::vector<long long> ints;
    std::vector<double> reals;
    std::vector<std::string> strings;
    bool failed = false;

    void Fail() { failed = true; }
    void Int(int32_t& v) { ints.push_back(v); }
    void Code(int32_t& v, int) { ints.push_back(v); }
    void Len(double& v) { reals.push_back(v); }
    void Ang(double& v) { reals.push_back(v); }
    void Str(char* field) { strings.emplace_back(field, strnlen(field, kSxfStringBytes)); }
    void Points(int32_t&, std::vector<double>& x, std::vector<double>& y) {
        ints.push_back(static_cast<long long>(x.size()));
        reals.insert(reals.end(), x.begin(), x.end());
        reals.insert(reals.end(), y.begin(), y.end());
    }
    void Holes(int32_t&, std::vector<int32_t>& ids) { ints.insert(ints.end(), ids.begin(), ids.end()); }
    void Pitches(int32_t& n, double* pitch) { reals.insert(reals.end(), pitch, pitch + std::clamp(n, 0, kSxfMaxPitches)); }
    void LineSet(Fill_area_style_hatching_StructDF& r, int i) {
        ints.insert(ints.end(), {r.hatch_color[i], r.hatch_type[i], r.hatch_line_width[i]});
        reals.insert(reals.end(), {r.hatch_start_x[i], r.hatch_start_y[i], r.hatch_spacing[i], r.hatch_angle[i]});
    }
    bool ShortText() const { return false; }

    // "" when `o` holds the same fields, coordinates within 1e-6.
    std::string Against(const Fields& o) const {
        if (name != o.name) return name + " against " + o.name;
        if (ints != o.ints) return name + ": its integers differ";
        if (strings != o.strings) return name + ": its strings differ";
        if (reals.size() != o.reals.size()) return name + ": its number of values differs";
        for (size_t i = 0; i < reals.size(); ++i)
            if (std::fabs(reals[i] - o.reals[i]) > 1e-6)
                return name + ": value " + std::to_string(i) + " " + std::to_string(reals[i]) + " against " +
                       std::to_string(o.reals[i]);
        return "";
    }
};

// Every assembly of an SXF file through the library's read calls of
// `Port`'s edition: composite curves, composite figures, the sheet, each
// as its record's fields followed by its features' fields.
template <class Port>
std::vector<std::vector<Fields>> LibraryRead(const std::string& path) {
    const SxfEdition& e = Port::Edition();
    std::vector<std::vector<Fields>> all;
    char author[100] = {}, organisation[100] = {}, system[100] = {}, version[100] = {};
    if (e.open(path.c_str(), 0, 0.01, 0.01, 0.01, 2, 0, author, organisation, system, version) < 0) {
        ADD_FAILURE() << "cannot read " << path;
        return all;
    }
    for (int type : {3, 2, 1}) {
        for (int end = 0; end != 1;) {
            void* record = nullptr;
            if (e.read_assembly_name(type, &record, &end) < 0 || record == nullptr) break;
            std::vector<Fields> assembly(1);
            assembly[0].name = "assembly " + std::to_string(type);
            sxfcommon::Feature none;
            if (type == 3) sxfcommon::sfc::Fields(assembly[0], *static_cast<Ccurve_Org_StructDF*>(record));
            if (type == 2) sxfcommon::sfc::Fields(assembly[0], *static_cast<Sfigorg_StructDF*>(record));
            if (type == 1) sxfcommon::sfc::Fields(assembly[0], *static_cast<Sheet_StructDF*>(record));
            e.delete_assembly(type, record);
            for (int last = 0; last != 1;) {
                char name[kSxfStringBytes] = {};
                void* feature = nullptr;
                if (e.read_next_feature(name, &feature, &last) < 0 || feature == nullptr) break;
                sxfcommon::FeatureKind kind{};
                Fields f;
                f.name = name;
                if (sxfcommon::KindOfApiName(name, &kind)) {
                    sxfcommon::Feature copy = sxfcommon::FeatureFromApiRecord(kind, feature);
                    sxfcommon::VisitRecord([&](auto& r) { sxfcommon::sfc::Fields(f, r, copy); }, copy.record);
                }
                assembly.push_back(f);
                e.delete_feature(name, feature);
            }
            all.push_back(std::move(assembly));
        }
    }
    e.close();
    return all;
}

// A small drawing of the two feature kinds the converter never writes, the
// title block and an externally defined hatch, written through the library
// calls of `Port`'s edition as `path`.
template <class Port>
void WriteTitleAndExternalHatch(const std::string& path) {
    const SxfEdition& e = Port::Edition();
    char author[1] = {}, organisation[1] = {}, version[1] = {};
    char system[] = "KORVO Version5.0";
    ASSERT_GE(e.open(path.c_str(), 1, 0.01, 0.01, 0.01, 2, 0, author, organisation, system, version), 0);
    Layer_StructDF layer{};
    std::strcpy(layer.name, "基本");
    layer.lflag = 1;
    const int layerCode = e.write_table(1, &layer);
    Predefined_Colour_StructDF red{};
    std::strcpy(red.name, "red");
    const int redCode = e.write_table(2, &red);
    Predefined_Font_StructDF continuous{};
    std::strcpy(continuous.name, "continuous");
    const int fontCode = e.write_table(4, &continuous);
    Line_Width_StructDF width{};
    width.width = 0.25;
    const int widthCode = e.write_table(6, &width);

    Ccurve_Org_StructDF curve{};
    curve.color = redCode;
    curve.type = fontCode;
    curve.line_width = widthCode;
    curve.flag = 1;
    const int curveId = e.write_assembly_name(3, &curve);
    std::vector<double> x = {0, 40, 40, 0, 0}, y = {0, 0, 30, 30, 0};
    Polyline_StructDF outline{0, redCode, fontCode, widthCode, 5, x.data(), y.data()};
    char polyline[] = "POLYLINE";
    e.write_next_feature(polyline, &outline);

    Sfigorg_StructDF part{};
    std::strcpy(part.name, "部分図");
    part.flag = 1;
    e.write_assembly_name(2, &part);
    Externally_Defined_Hatch_StructDF hatch{};
    hatch.layer = layerCode;
    std::strcpy(hatch.name, "sxf_hatch_style_1");
    hatch.out_id = curveId;
    char external[] = "EXTERNALLY_DEFINED_HATCH";
    e.write_next_feature(external, &hatch);

    Sheet_StructDF sheet{};
    std::strcpy(sheet.name, "表題");
    sheet.type = 3;
    sheet.orient = 1;
    e.write_assembly_name(1, &sheet);
    Sfigloc_StructDF place{};
    std::strcpy(place.name, "部分図");
    place.x = 210;
    place.y = 148.5;
    place.angle = 33.3333333333333;
    place.ratio_x = place.ratio_y = 0.5;
    char locate[] = "SFIG_LOCATE";
    e.write_next_feature(locate, &place);
    Attribute_StructDF title{};
    std::strcpy(title.p_name, "往復工事");
    std::strcpy(title.d_title, "平面図");
    std::strcpy(title.d_scale, "1:100");
    title.d_year = 2026;
    title.d_month = 12;
    title.d_day = 20;
    char attribute[] = "ATTRIBUTE";
    e.write_next_feature(attribute, &title);
    ASSERT_GE(e.close(), 0);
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
        const Hatching& loose = drawing_.hatchMakers[6];
        for (const LINE& l : loose.frameLines) expected.push_back(Landed(Of(l)));
        for (const LINE& l : loose.lines) expected.push_back(Landed(Of(l)));
        for (const CIRL& c : loose.circles) expected.push_back(Landed(Of(c)));
        // The hatching of a line set too wide for the table: its figures at
        // the width of code 5.
        for (LINE l : drawing_.hatchMakers[7].lines) {
            l.header.line_width = 5;
            expected.push_back(Landed(Of(l)));
        }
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

TEST_F(SxfRoundTripTest, BothFormsOfOneDrawingGiveTheLibrarysReadCallsTheSameFeatures) {
    const std::vector<std::vector<Fields>> sfc = LibraryRead<CSfcPort>(Write<CSfcPort>("drawing.sfc"));
    const std::vector<std::vector<Fields>> p21 = LibraryRead<CP21Port>(Write<CP21Port>("drawing.p21"));
    ASSERT_EQ(sfc.size(), p21.size());
    std::set<std::string> kinds;
    for (size_t a = 0; a < sfc.size(); ++a) {
        ASSERT_EQ(sfc[a].size(), p21[a].size()) << "assembly " << a;
        for (size_t f = 0; f < sfc[a].size(); ++f) {
            EXPECT_FALSE(sfc[a][f].failed);
            EXPECT_EQ(sfc[a][f].Against(p21[a][f]), "") << "assembly " << a << ", feature " << f;
            kinds.insert(sfc[a][f].name);
        }
    }
    // The two kinds the converter does not write, through the library's
    // own write calls.
    const std::string titleSfc = folder_ + "/title.sfc", titleP21 = folder_ + "/title.p21";
    WriteTitleAndExternalHatch<CSfcPort>(titleSfc);
    WriteTitleAndExternalHatch<CP21Port>(titleP21);
    const std::vector<std::vector<Fields>> sfcTitle = LibraryRead<CSfcPort>(titleSfc);
    const std::vector<std::vector<Fields>> p21Title = LibraryRead<CP21Port>(titleP21);
    ASSERT_EQ(sfcTitle.size(), 3u);
    ASSERT_EQ(p21Title.size(), 3u);
    for (size_t a = 0; a < 3; ++a) {
        ASSERT_EQ(sfcTitle[a].size(), p21Title[a].size()) << "assembly " << a;
        for (size_t f = 0; f < sfcTitle[a].size(); ++f) {
            EXPECT_EQ(sfcTitle[a][f].Against(p21Title[a][f]), "") << "assembly " << a << ", feature " << f;
            kinds.insert(sfcTitle[a][f].name);
        }
    }
    // Every kind of the library is among them.
    for (const char* kind : {"POINT_MARKER", "LINE", "POLYLINE", "CIRCLE", "ARC", "ELLIPSE", "ELLIPSE_ARC", "TEXT",
                             "SPLINE", "SFIG_LOCATE", "LINEAR_DIMENSION", "ANGULAR_DIMENSION", "RADIUS_DIMENSION",
                             "DIAMETER_DIMENSION", "LABEL", "BALLOON", "FILL_AREA_STYLE_COLOUR",
                             "FILL_AREA_STYLE_HATCHING", "FILL_AREA_STYLE_TILES", "ATTRIBUTE",
                             "EXTERNALLY_DEFINED_HATCH"})
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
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

}  // namespace sxf_round_trip_test
