// The blocks, the raster image and the contour lines written as composite
// figures, read back through the library: one figure per placed object and
// per nested head, named as the group writer places them, the deepest
// level first; the master's figures relative to its base point; the hatch
// features over the frames' curves or the pattern figures; the raster
// frame with its TIFF put in place only with the SXF file; the contours
// with their lines and arcs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <memory>

#include "platform/progress.h"
#include "sxf_write_fixture.h"
#include "sxf_write_records.h"
#include "zeminfo/zeminfo.h"

namespace sxf_write_objects_test {

namespace {

using sxfwritetest::Circle;
using sxfwritetest::FeaturesNamed;
using sxfwritetest::Hatching;
using sxfwritetest::Header;
using sxfwritetest::LeaderPoints;
using sxfwritetest::Line;
using sxfwritetest::ListAt;
using sxfwritetest::OfType;
using sxfwritetest::Point;
using sxfwritetest::ReadAssembly;
using sxfwritetest::ReadFeature;
using sxfwritetest::Word;
using sxfwritetest::WriteSession;

constexpr double kPi = 3.1415926535898;
constexpr int32_t kRed = 0x0000FF;

OBJ_PARAM Head(const char* name, int32_t reg, double x, double y, double angle = 0, double sx = 1, double sy = 1) {
    OBJ_PARAM h{};
    std::strncpy(h.name, name, sizeof h.name - 1);
    h.reg_no = reg;
    h.point = DPT{x, y};
    h.angle = angle;
    h.x_scale = sx;
    h.y_scale = sy;
    return h;
}

// A placed object and the levels of heads nested in it.
struct Placement {
    OBJ_PARAM head{};
    std::vector<std::vector<OBJ_PARAM>> levels;
    std::vector<NEST_LEVEL> nest;

    LINK Link() {
        nest.clear();
        for (std::vector<OBJ_PARAM>& l : levels) nest.push_back(NEST_LEVEL{static_cast<int32_t>(l.size()), l.data()});
        LINK k{};
        k.level_count = static_cast<int32_t>(levels.size());
        k.head = head;
        k.levels = nest.empty() ? nullptr : nest.data();
        return k;
    }
};

// A master and the figure arrays its record points at.
struct Master {
    OBJ_PARAM head{};
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> texts;
    std::vector<SPLN> splines;
    std::vector<LABEL> labels;
    std::vector<BALLOON> balloons;
    std::vector<MEASURE> measures;
    std::vector<HATCH> hatchings;

    OBJECT Record() {
        OBJECT o{};
        o.head = head;
        const auto at = [](auto& v) { return v.empty() ? nullptr : v.data(); };
        o.counts.point_count = static_cast<int32_t>(points.size());
        o.counts.line_count = static_cast<int32_t>(lines.size());
        o.counts.circle_count = static_cast<int32_t>(circles.size());
        o.counts.ellipse_count = static_cast<int32_t>(ellipses.size());
        o.counts.text_count = static_cast<int32_t>(texts.size());
        o.counts.spline_count = static_cast<int32_t>(splines.size());
        o.counts.label_count = static_cast<int32_t>(labels.size());
        o.counts.balloon_count = static_cast<int32_t>(balloons.size());
        o.counts.measure_count = static_cast<int32_t>(measures.size());
        o.counts.hatch_count = static_cast<int32_t>(hatchings.size());
        o.points = at(points);
        o.lines = at(lines);
        o.circles = at(circles);
        o.ellipses = at(ellipses);
        o.texts = at(texts);
        o.splines = at(splines);
        o.labels = at(labels);
        o.balloons = at(balloons);
        o.measures = at(measures);
        o.hatchings = at(hatchings);
        return o;
    }
};

template <class Base>
class ObjectWriteTest : public ::testing::Test {
protected:
    ObjectWriteTest()
        : hatchings_(CHatchingList::data, CHatchingList::No),
          masters_(CObjectList::master, CObjectList::no_mstr),
          links_(CObjectList::insert, CObjectList::No),
          bitmaps_(CBitmapList::data, CBitmapList::No),
          contours_(CIsoLineList::data, CIsoLineList::No) {}

    Placement& Place(const OBJ_PARAM& head) {
        placements.emplace_back();
        placements.back().head = head;
        return placements.back();
    }
    Master& AddMaster(int32_t reg, double bx, double by) {
        masterList.emplace_back();
        masterList.back().head = Head("M", reg, bx, by);
        return masterList.back();
    }

    // Points the lists at the test's records and runs the frames and the
    // block step.
    void Run() {
        linkRecords.clear();
        for (Placement& p : placements) linkRecords.push_back(p.Link());
        masterRecords.clear();
        for (Master& m : masterList) masterRecords.push_back(m.Record());
        hatchings_.Set(noHatchings_);
        masters_.Set(masterRecords);
        links_.Set(linkRecords);
        bitmaps_.Set(bitmapRecords);
        contours_.Set(contourRecords);
        EXPECT_EQ(session_.port.WriteFrame(), 1);
        EXPECT_EQ(session_.port.WriteObject(), 1);
    }
    // The composite figures of the file, in file order.
    std::vector<ReadAssembly> Write() {
        Run();
        return OfType(session_.Finish(), 2);
    }

    WriteSession<Base> session_;
    std::list<Placement> placements;
    std::list<Master> masterList;
    std::vector<BMPDATA> bitmapRecords;
    std::vector<CONTOUR> contourRecords;
    std::vector<LINK> linkRecords;
    std::vector<OBJECT> masterRecords;

private:
    std::vector<HATCH> noHatchings_;
    ListAt<HATCH, int32_t> hatchings_;
    ListAt<OBJECT, int32_t> masters_;
    ListAt<LINK, int32_t> links_;
    ListAt<BMPDATA, int32_t> bitmaps_;
    ListAt<CONTOUR, int32_t> contours_;
};

using Editions = ::testing::Types<CSfcPort, CP21Port>;
TYPED_TEST_SUITE(ObjectWriteTest, Editions);

#define OPEN_OR_SKIP()                                                              \
    do {                                                                            \
        if (!this->session_.Open()) GTEST_SKIP() << "edition cannot write yet";     \
    } while (0)

std::vector<std::string> NamesOf(const std::vector<ReadAssembly>& figures) {
    std::vector<std::string> names;
    for (const ReadAssembly& a : figures) names.push_back(a.name);
    return names;
}

TYPED_TEST(ObjectWriteTest, EveryPlacedObjectGetsAFigureNumberedAfterEarlierOnesOfItsName) {
    OPEN_OR_SKIP();
    Master& m = this->AddMaster(1, 100, 50);
    m.lines.push_back(Line(Header(0), 110, 60, 120, 70));
    for (int32_t reg = 2; reg <= 3; ++reg) this->AddMaster(reg, 0, 0).lines.push_back(Line(Header(0), 0, 0, 1, 1));
    // Two placements of master 1 share its figure; another master of the
    // name gets A_1, and the object named A_1 after them a name of its own.
    for (int i = 0; i < 2; ++i) this->Place(Head("A", 1, 10.0 * i, 0));
    this->Place(Head("A", 2, 20, 0));
    this->Place(Head("A_1", 3, 0, 0));

    const std::vector<ReadAssembly> figures = this->Write();

    EXPECT_EQ(NamesOf(figures), (std::vector<std::string>{"A", "A_1", "A_1_1"}));
    for (const ReadAssembly& f : figures) {
        EXPECT_EQ(f.flag, 4) << f.name;
        // No nesting levels: the master's figures and no placement.
        EXPECT_EQ(f.Names(), std::vector<std::string>{"LINE"}) << f.name;
    }
    ASSERT_EQ(figures[0].features.size(), 1u);
    EXPECT_EQ(figures[0].features[0].values, (std::vector<double>{10, 10, 20, 20}));
}

TYPED_TEST(ObjectWriteTest, NestedHeadsComeFirstDeepestLevelFirstEachPlacingTheLevelBelow) {
    OPEN_OR_SKIP();
    for (int32_t reg = 1; reg <= 4; ++reg) this->AddMaster(reg, 0, 0).lines.push_back(Line(Header(0), 0, 0, 1, 1));
    Placement& p = this->Place(Head("OBJ", 1, 100, 200));
    const double quarter = 1.5707963267948966;
    p.levels = {{Head("H0", 2, 110, 220, quarter, 2, 3), Head("H1", 3, 130, 200)}, {Head("K", 4, 115, 225)}};

    const std::vector<ReadAssembly> figures = this->Write();

    ASSERT_EQ(NamesOf(figures), (std::vector<std::string>{"K", "H0", "H1", "OBJ"}));
    EXPECT_EQ(figures[0].Names(), std::vector<std::string>{"LINE"});
    // Both level-0 heads place the level-1 head against their own point.
    ASSERT_EQ(figures[1].Names(), (std::vector<std::string>{"LINE", "SFIG_LOCATE"}));
    EXPECT_EQ(figures[1].features[1].text, "K");
    EXPECT_EQ(figures[1].features[1].values, (std::vector<double>{5, 5, 0, 1, 1}));
    ASSERT_EQ(figures[2].Names(), (std::vector<std::string>{"LINE", "SFIG_LOCATE"}));
    EXPECT_EQ(figures[2].features[1].values, (std::vector<double>{-15, 25, 0, 1, 1}));
    // The object places its level-0 heads against its placement point.
    ASSERT_EQ(figures[3].Names(), (std::vector<std::string>{"LINE", "SFIG_LOCATE", "SFIG_LOCATE"}));
    const ReadFeature& h0 = figures[3].features[1];
    EXPECT_EQ(h0.text, "H0");
    ASSERT_EQ(h0.values.size(), 5u);
    EXPECT_EQ(h0.values[0], 10);
    EXPECT_EQ(h0.values[1], 20);
    // π taken as 3.1415926535898 leaves a quarter turn just short of 90.
    EXPECT_NEAR(h0.values[2], quarter / kPi * 180, 1e-12);
    EXPECT_LT(h0.values[2], 90.0);
    EXPECT_EQ(h0.values[3], 2);
    EXPECT_EQ(h0.values[4], 3);
    EXPECT_EQ(figures[3].features[2].text, "H1");
    EXPECT_EQ(figures[3].features[2].values, (std::vector<double>{30, 0, 0, 1, 1}));
}

// Every figure is found by its name: names are never empty nor given
// twice, and each placement names the figure written for its head. A
// deepest head of one master and name shares one figure.
TYPED_TEST(ObjectWriteTest, FigureNamesAreUniqueAndNonEmptyAndPlacementsNameTheirFigures) {
    OPEN_OR_SKIP();
    for (int32_t reg = 1; reg <= 5; ++reg) this->AddMaster(reg, 0, 0).lines.push_back(Line(Header(0), 0, 0, reg, 0));
    // Two objects nest a "B" of different masters, under heads of one name;
    // the leaf "L" of master 5 is nested in both.
    this->Place(Head("A", 1, 0, 0)).levels = {{Head("B", 2, 1, 0)}, {Head("L", 5, 2, 0), Head("L", 5, 3, 0)}};
    this->Place(Head("C", 1, 0, 0)).levels = {{Head("B", 3, 1, 0)}, {Head("L", 5, 2, 0)}};
    // Two objects without a name, of different masters.
    this->Place(Head("", 4, 0, 0));
    this->Place(Head("", 3, 5, 0));

    const std::vector<ReadAssembly> figures = this->Write();

    const std::vector<std::string> names = NamesOf(figures);
    EXPECT_EQ(names, (std::vector<std::string>{"L", "B", "A", "B_1", "C", "UnNamed", "UnNamed_1"}));
    std::map<std::string, const ReadAssembly*> byName;
    for (const ReadAssembly& f : figures) byName[f.name] = &f;
    // Each B places the one L figure, once per head of its level.
    for (const char* b : {"B", "B_1"}) {
        ASSERT_EQ(byName.count(b), 1u) << b;
        std::vector<std::string> placed;
        for (const ReadFeature& f : byName[b]->features)
            if (f.name == "SFIG_LOCATE") placed.push_back(f.text);
        EXPECT_EQ(placed, (b == std::string("B") ? std::vector<std::string>{"L", "L"} : std::vector<std::string>{"L"}))
            << b;
    }
    // C places its own B, whose master's line is 3 long.
    ASSERT_EQ(byName.at("C")->features.back().text, "B_1");
    EXPECT_EQ(byName.at("B_1")->features[0].values, (std::vector<double>{0, 0, 3, 0}));
}

TYPED_TEST(ObjectWriteTest, MasterPointsTakeTheGroupOfTheFirstObjectPlacingThem) {
    OPEN_OR_SKIP();
    this->session_.Group(1).scale_x = this->session_.Group(1).scale_y = 2;
    this->session_.Group(2).scale_x = this->session_.Group(2).scale_y = 4;
    // Master 1 is placed in group 1 first, then in group 2; master 2 only
    // nested, so its point takes group 0.
    for (int32_t reg = 1; reg <= 2; ++reg) this->AddMaster(reg, 0, 0).points.push_back(Point(Header(2), 1, 1));
    OBJ_PARAM first = Head("P", 1, 0, 0);
    first.group = 1;
    OBJ_PARAM second = Head("Q", 1, 0, 0);
    second.group = 2;
    this->Place(first).levels = {{Head("N", 2, 0, 0)}};
    this->Place(second);

    this->Run();
    this->session_.Finish();
    const std::vector<double> scales = FeaturesNamed<TypeParam, double>(
        this->session_.Path(), "POINT_MARKER",
        [](const void* r) { return static_cast<const Point_Marker_StructDF*>(r)->scale; });

    // N, P, Q: group 0, then group 1 twice.
    ASSERT_EQ(scales.size(), 3u);
    EXPECT_NEAR(scales[1], 2 * scales[0], 1e-9);
    EXPECT_NEAR(scales[2], scales[1], 1e-9);
}

TYPED_TEST(ObjectWriteTest, MasterFiguresAreMovedOntoTheBasePointByTheirRules) {
    OPEN_OR_SKIP();
    auto& port = this->session_.port;
    Master& m = this->AddMaster(1, 100, 100);
    // Ends 0.05 apart: a circle; 0.1 apart: an arc.
    m.circles = {Circle(Header(0), 110, 100, 10, 0, 2 * kPi - 0.005), Circle(Header(0), 110, 100, 10, 0, 2 * kPi - 0.01)};
    DAEN whole{};
    whole.x = 120;
    whole.y = 110;
    whole.axis_x = 20;
    whole.axis_y = 10;
    whole.end = 2 * kPi;
    DAEN half = whole;
    half.end = kPi;
    m.ellipses = {whole, half};
    m.texts = {Word(Header(0, 1, kRed), "AB", 100, 100, kTextFrame | kTextCircle)};
    DPT controls[4] = {{100, 100}, {110, 110}, {120, 100}, {130, 110}};
    SPLN odd{};
    odd.type = 2;
    odd.count = 4;
    odd.points = controls;
    SPLN quadratic = odd;
    quadratic.type = 0;
    SPLN cubic = odd;
    cubic.type = 1;
    m.splines = {odd, quadratic, cubic};
    MEASURE unknown{};
    unknown.kind = 508;
    MEASURE leader{};
    leader.kind = 504;
    leader.line_count = 1;
    leader.lines[0] = Line(Header(0), 100, 100, 105, 100);
    m.measures = {unknown, leader};
    this->Place(Head("B", 1, 0, 0));
    const int red = port.GetColorCode(kRed);

    const std::vector<ReadAssembly> figures = this->Write();

    ASSERT_EQ(figures.size(), 1u);
    const ReadAssembly& b = figures[0];
    ASSERT_EQ(b.Names(), (std::vector<std::string>{"CIRCLE", "ARC", "ELLIPSE", "ELLIPSE_ARC", "TEXT", "LINE", "LINE",
                                                   "LINE", "LINE", "CIRCLE", "POLYLINE", "SPLINE", "LINE"}));
    EXPECT_NEAR(b.features[0].values[0], 10, 1e-9);
    EXPECT_NEAR(b.features[0].values[1], 0, 1e-9);
    EXPECT_NEAR(b.features[2].values[0], 20, 1e-9);
    EXPECT_NEAR(b.features[2].values[1], 10, 1e-9);
    EXPECT_NEAR(b.features[3].values[0], 20, 1e-9);
    // The sampled spline starts at its first control point, moved.
    ASSERT_GE(b.features[10].values.size(), 4u);
    EXPECT_NEAR(b.features[10].values[0], 0, 1e-9);
    EXPECT_NEAR(b.features[10].values[1], 0, 1e-9);
    EXPECT_EQ(b.features[4].text, "AB");
    // The box from corner 1 round to corner 4, in the text's colour on no layer.
    EXPECT_EQ(b.features[5].values, (std::vector<double>{0, 3, 6, 3}));
    EXPECT_EQ(b.features[8].values, (std::vector<double>{0, 0, 0, 3}));
    for (size_t i = 5; i < 10; ++i) {
        EXPECT_EQ(b.features[i].colour, red) << i;
        EXPECT_EQ(b.features[i].layer, port.layerCodeOut[0]) << i;
    }
    EXPECT_NEAR(b.features[9].values[0], 3, 1e-9);
    EXPECT_NEAR(b.features[9].values[1], 1.5, 1e-9);
    EXPECT_NEAR(b.features[9].values[2], std::hypot(6, 3) / 2, 1e-6);
    // The leader dimension's own line; the unknown kind and the spline of
    // type 2 give nothing.
    EXPECT_EQ(b.features[12].values, (std::vector<double>{0, 0, 5, 0}));
}

// Two masters of the same figures, the second drawn 100, 50 away with its
// base point moved as far: their figures come out alike, so every point of
// the dimensions, labels and balloons is moved by the base point.
TYPED_TEST(ObjectWriteTest, DimensionsAndLeadersAreMovedOntoTheBasePointInEveryPoint) {
    OPEN_OR_SKIP();
    const DPT d{100, 50};
    const auto move = [](DPT* p, DPT by) {
        p->x += by.x;
        p->y += by.y;
    };
    const auto measure = [&](int16_t kind, DPT by) {
        MEASURE m{};
        m.kind = kind;
        m.show_ext1 = m.show_ext2 = 1;
        m.line_count = 4;
        m.circle_count = 1;
        m.text_count = 1;
        for (int i = 0; i < 5; ++i) m.def_points[i] = DPT{1.0 + i, 2.0 * i};
        for (int i = 0; i < 4; ++i) m.lines[i] = Line(Header(0), i, 1, 10 + i, 3);
        m.circles[0] = Circle(Header(0), 5, 5, 4, 0.5, 2);
        std::strcpy(m.texts[0].text, "12");
        m.texts[0].c1 = {3, 7};
        m.texts[0].c2 = {9, 7};
        m.texts[0].c3 = {9, 4};
        m.texts[0].c4 = {3, 4};
        m.texts[0].height = 3;
        m.texts[0].width = 3;
        for (DPT& p : m.def_points) move(&p, by);
        for (LINE& l : m.lines) {
            l.x1 += by.x, l.y1 += by.y, l.x2 += by.x, l.y2 += by.y;
        }
        m.circles[0].x += by.x;
        m.circles[0].y += by.y;
        for (DPT* c : {&m.texts[0].c1, &m.texts[0].c2, &m.texts[0].c3, &m.texts[0].c4}) move(c, by);
        return m;
    };
    std::list<std::vector<DPT>> leaders;
    const auto text = [&](DPT by) {
        S_WORD w = Word(Header(0, 1), "AB", 20 + by.x, 20 + by.y);
        return w;
    };
    const auto label = [&](DPT by) {
        leaders.push_back({{0 + by.x, 0 + by.y}, {10 + by.x, 10 + by.y}, {20 + by.x, 10 + by.y}});
        LABEL l{};
        l.leader_count = 3;
        l.leader_points = leaders.back().data();
        l.text = text(by);
        return l;
    };
    const auto balloon = [&](DPT by) {
        leaders.push_back({{0 + by.x, 0 + by.y}, {10 + by.x, 10 + by.y}});
        BALLOON b{};
        b.leader_count = 2;
        b.leader_points = leaders.back().data();
        b.circle = Circle(Header(0), 15 + by.x, 12 + by.y, 5);
        b.text = text(by);
        return b;
    };
    for (const DPT by : {DPT{0, 0}, d}) {
        Master& m = this->AddMaster(by.x == 0 ? 1 : 2, by.x, by.y);
        m.measures = {measure(500, by), measure(505, by), measure(503, by), measure(506, by)};
        m.labels = {label(by)};
        m.balloons = {balloon(by)};
    }
    this->Place(Head("AT0", 1, 0, 0));
    this->Place(Head("AWAY", 2, 0, 0));

    const std::vector<ReadAssembly> figures = this->Write();

    ASSERT_EQ(figures.size(), 2u);
    // Labels and balloons come before the dimensions.
    const std::vector<std::string> order = {"LABEL", "BALLOON", "LINEAR_DIMENSION", "ANGULAR_DIMENSION",
                                            "RADIUS_DIMENSION", "DIAMETER_DIMENSION"};
    EXPECT_EQ(figures[0].Names(), order);
    EXPECT_EQ(figures[1].Names(), order);
    const std::vector<std::string> kinds = {"LINEAR_DIMENSION", "ANGULAR_DIMENSION", "RADIUS_DIMENSION",
                                            "DIAMETER_DIMENSION", "LABEL", "BALLOON"};
    const std::string path = this->session_.Path();
    const auto points = [](const double* from, size_t n) { return std::vector<double>(from, from + n); };
    const auto projection = [](const Sxf_Projection_Line& p) {
        return std::vector<double>{p.x0, p.y0, p.x1, p.y1, p.x2, p.y2};
    };
    const auto dimText = [](const Sxf_Dim_Text& t) { return std::vector<double>{t.text_x, t.text_y}; };
    const auto join = [](std::initializer_list<std::vector<double>> parts) {
        std::vector<double> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const std::vector<std::vector<std::vector<double>>> read = {
        FeaturesNamed<TypeParam, std::vector<double>>(path, "LINEAR_DIMENSION", [&](const void* r) {
            const auto* s = static_cast<const LinearDim_StructDF*>(r);
            return join({points(&s->sun_x1, 4), projection(s->projection[0]), projection(s->projection[1]),
                         {s->arrow[0].x, s->arrow[0].y, s->arrow[1].x, s->arrow[1].y}, dimText(s->text)});
        }),
        FeaturesNamed<TypeParam, std::vector<double>>(path, "ANGULAR_DIMENSION", [&](const void* r) {
            const auto* s = static_cast<const AngularDim_StructDF*>(r);
            return join({{s->sun_x, s->sun_y}, projection(s->projection[0]), projection(s->projection[1]),
                         {s->arrow[0].x, s->arrow[0].y, s->arrow[1].x, s->arrow[1].y}, dimText(s->text)});
        }),
        FeaturesNamed<TypeParam, std::vector<double>>(path, "RADIUS_DIMENSION", [&](const void* r) {
            const auto* s = static_cast<const RadiusDim_StructDF*>(r);
            return join({points(&s->sun_x1, 4), {s->arrow.x, s->arrow.y}, dimText(s->text)});
        }),
        FeaturesNamed<TypeParam, std::vector<double>>(path, "DIAMETER_DIMENSION", [&](const void* r) {
            const auto* s = static_cast<const DiameterDim_StructDF*>(r);
            return join({points(&s->sun_x1, 4), {s->arrow[0].x, s->arrow[0].y, s->arrow[1].x, s->arrow[1].y},
                         dimText(s->text)});
        }),
        FeaturesNamed<TypeParam, std::vector<double>>(path, "LABEL", LeaderPoints<Label_StructDF>),
        FeaturesNamed<TypeParam, std::vector<double>>(path, "BALLOON", [&](const void* r) {
            const auto* s = static_cast<const Balloon_StructDF*>(r);
            return join({LeaderPoints<Balloon_StructDF>(r), {s->center_x, s->center_y}});
        }),
    };
    for (size_t k = 0; k < read.size(); ++k) {
        SCOPED_TRACE(kinds[k]);
        ASSERT_EQ(read[k].size(), 2u);
        ASSERT_EQ(read[k][0].size(), read[k][1].size());
        for (size_t i = 0; i < read[k][0].size(); ++i) EXPECT_NEAR(read[k][1][i], read[k][0][i], 1e-6) << i;
    }
}

TYPED_TEST(ObjectWriteTest, MasterHatchingsBecomeHatchFeaturesOverTheirCurvesOrTheirFigures) {
    OPEN_OR_SKIP();
    Master& m = this->AddMaster(1, 100, 100);
    Hatching cross;
    cross.kind = 110;
    cross.Rectangle(Header(0), 100, 100, 120, 110);
    cross.Loop({}, {Circle(Header(0), 110, 105, 2)});
    cross.lines.push_back(Line(Header(0, 1, kRed, 0, 2), 100, 100, 120, 110));
    cross.Pitches(2, -kPi / 6, 3, kPi / 4);
    // Two overlapping squares: loops that cross.
    Hatching crossed;
    crossed.kind = 100;
    crossed.Rectangle(Header(0), 100, 100, 110, 110);
    crossed.Rectangle(Header(0), 105, 105, 115, 115);
    crossed.lines.push_back(Line(Header(0), 101, 101, 109, 109));
    crossed.Pitches(2, 0);
    // A line set too wide for the width table: its pattern lines, of the
    // width code of 5.
    Hatching wide;
    wide.kind = 271;
    wide.Rectangle(Header(0), 100, 100, 110, 110);
    wide.SetCount(1);
    wide.Set(0, 2, 0, 0, 0, 0, 0, 16);
    wide.lines.push_back(Line(Header(0, 0, 0, 0, 7), 100, 100, 110, 110));
    m.hatchings = {cross.Record(), crossed.Record(), wide.Record()};
    this->Place(Head("H", 1, 0, 0));
    auto& port = this->session_.port;

    this->Run();
    const std::vector<ReadAssembly> all = this->session_.Finish();
    const std::vector<ReadAssembly> curves = OfType(all, 3);
    const std::vector<ReadAssembly> figures = OfType(all, 2);

    EXPECT_TRUE(port.blockHatchCurves.empty());
    ASSERT_EQ(curves.size(), 2u);
    ASSERT_EQ(figures.size(), 1u);
    ASSERT_EQ(figures[0].Names(), (std::vector<std::string>{"FILL_AREA_STYLE_HATCHING", "LINE", "LINE"}));
    const ReadFeature& hatch = figures[0].features[0];
    EXPECT_EQ(hatch.ids, (std::vector<int32_t>{curves[0].id, curves[1].id}));
    EXPECT_EQ(hatch.layer, port.layerCodeOut[1]);
    // Two sets: colour, type, width, start x, start y, spacing, angle. The
    // start lies at the centre of the frame, where the drawing has it.
    ASSERT_EQ(hatch.values.size(), 14u);
    EXPECT_EQ(hatch.values[0], port.GetColorCode(kRed));
    EXPECT_EQ(hatch.values[2], port.widthCodeOut[2]);
    EXPECT_NEAR(hatch.values[3], 110, 1e-9);
    EXPECT_NEAR(hatch.values[4], 105, 1e-9);
    EXPECT_NEAR(hatch.values[5], 2, 1e-9);
    EXPECT_NEAR(hatch.values[6], 150, 1e-9);
    EXPECT_NEAR(hatch.values[12], 3, 1e-9);
    EXPECT_NEAR(hatch.values[13], 45, 1e-9);
    // The crossed one goes out as its pattern line, moved like the figures.
    EXPECT_EQ(figures[0].features[1].values, (std::vector<double>{1, 1, 9, 9}));
    EXPECT_EQ(figures[0].features[2].values, (std::vector<double>{0, 0, 10, 10}));
    EXPECT_EQ(figures[0].features[2].width, port.widthCodeOut[5]);
}

TYPED_TEST(ObjectWriteTest, ARegistrationNumberWithoutMasterLeavesItsFigureEmpty) {
    OPEN_OR_SKIP();
    this->Place(Head("GONE", 9, 0, 0)).levels = {{Head("ALSO", 8, 1, 1)}};

    const std::vector<ReadAssembly> figures = this->Write();

    ASSERT_EQ(NamesOf(figures), (std::vector<std::string>{"ALSO", "GONE"}));
    EXPECT_TRUE(figures[0].features.empty());
    EXPECT_EQ(figures[1].Names(), std::vector<std::string>{"SFIG_LOCATE"});
}

TYPED_TEST(ObjectWriteTest, ContourLinesBecomeFiguresOfTheirLinesAndArcs) {
    OPEN_OR_SKIP();
    std::vector<CONTOUR_VERTEX> vertices = {{0, {0, 0}}, {0, {10, 0}}, {1, {20, 10}}, {0, {30, 0}}};
    CONTOUR c{};
    c.head.header = Header(0, 1, kRed);
    std::strcpy(c.head.name, "CL");
    c.head.elevation = 12.7;
    c.head.vertex_count = static_cast<int32_t>(vertices.size());
    c.vertices = vertices.data();
    CONTOUR below = c;
    below.head.elevation = -3.5;
    below.head.vertex_count = 0;
    CONTOUR other = below;
    this->contourRecords = {other, other, other, c, below};

    const std::vector<ReadAssembly> figures = this->Write();

    ASSERT_EQ(NamesOf(figures), (std::vector<std::string>{"$$CONTOUR$$-3$$CL_0", "$$CONTOUR$$-3$$CL_1",
                                                         "$$CONTOUR$$-3$$CL_2", "$$CONTOUR$$12$$CL_3",
                                                         "$$CONTOUR$$-3$$CL_4"}));
    const ReadAssembly& cl = figures[3];
    EXPECT_EQ(cl.flag, 3);
    ASSERT_EQ(cl.Names(), (std::vector<std::string>{"LINE", "ARC"}));
    EXPECT_EQ(cl.features[0].values, (std::vector<double>{0, 0, 10, 0}));
    EXPECT_EQ(cl.features[0].colour, this->session_.port.GetColorCode(kRed));
    // The arc through (10, 0), (20, 10) and (30, 0): centre (20, 0), radius 10.
    const std::vector<double>& arc = cl.features[1].values;
    ASSERT_EQ(arc.size(), 5u);
    EXPECT_NEAR(arc[0], 20, 1e-9);
    EXPECT_NEAR(arc[1], 0, 1e-9);
    EXPECT_NEAR(arc[2], 10, 1e-9);
}

TYPED_TEST(ObjectWriteTest, ALongContourNameIsCutOnAWholeCharacter) {
    OPEN_OR_SKIP();
    CONTOUR c{};
    // 127 double-byte characters: the composed name passes 256 bytes.
    for (int i = 0; i < 127; ++i) {
        c.head.name[2 * i] = static_cast<char>(0x82);
        c.head.name[2 * i + 1] = static_cast<char>(0xA0);
    }
    c.head.elevation = 1;
    this->contourRecords = {c, c};

    const std::vector<ReadAssembly> figures = this->Write();

    ASSERT_EQ(figures.size(), 2u);
    // "$$CONTOUR$$1$$" and "_0" hold 16 bytes: 116 whole characters fit
    // within 248, room left for the P21 form's group prefix; the index
    // stays, so each contour keeps its own figure.
    std::string cut;
    for (int i = 0; i < 116; ++i) cut += "\x82\xA0";
    EXPECT_EQ(figures[0].name, "$$CONTOUR$$1$$" + cut + "_0");
    EXPECT_EQ(figures[1].name, "$$CONTOUR$$1$$" + cut + "_1");
    EXPECT_EQ(this->session_.port.skipped_.cutNames, 2);
}

TYPED_TEST(ObjectWriteTest, CancelledBeforeTheStepWritesNothing) {
    OPEN_OR_SKIP();
    this->AddMaster(1, 0, 0).lines.push_back(Line(Header(0), 0, 0, 1, 1));
    this->Place(Head("A", 1, 0, 0));
    this->linkRecords.clear();
    for (Placement& p : this->placements) this->linkRecords.push_back(p.Link());
    ListAt<LINK, int32_t> links(CObjectList::insert, CObjectList::No);
    links.Set(this->linkRecords);
    auto& port = this->session_.port;
    port.dlg.goOn = 0;
    EXPECT_EQ(port.WriteObject(), 0);
    port.dlg.goOn = 1;
    EXPECT_TRUE(OfType(this->session_.Finish(), 2).empty());
}

// ---- The raster image ----

// A 2 × 2 image of 24 bits whose pixels the test owns.
struct Image {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(16, 0x80);
    BMPDATA record{};

    Image() {
        record.header = Header(1, 1, kRed, 3, 4);
        record.corners[0] = DPT{0, 20};
        record.corners[1] = DPT{30, 20};
        record.corners[2] = DPT{30, 0};
        record.corners[3] = DPT{0, 0};
        BITMAPINFOHEADER& info = record.info_header;
        info.biSize = sizeof info;
        info.biWidth = 2;
        info.biHeight = 2;
        info.biPlanes = 1;
        info.biBitCount = 24;
        info.biCompression = BI_RGB;
        record.pixels = pixels.data();
    }
};

std::string Folder(const std::string& path) { return std::filesystem::path(path).parent_path().string() + "/"; }

// The TIFF files beside the SXF file, whatever their names.
std::vector<std::string> Beside(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Folder(path))) {
        if (e.path().extension() == ".tif") names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TYPED_TEST(ObjectWriteTest, OneBitmapGivesItsFrameAndATiffPutInPlaceWithTheFile) {
    OPEN_OR_SKIP();
    Image image;
    this->bitmapRecords = {image.record};
    auto& port = this->session_.port;

    this->Run();
    const std::string path = this->session_.Path();
    // Until the SXF file is in place the TIFF waits under another name.
    const std::string stem = std::filesystem::path(path).stem().string();
    EXPECT_FALSE(std::filesystem::exists(Folder(path) + stem + ".tif"));
    const std::vector<ReadAssembly> figures = OfType(this->session_.Finish(), 2);
    port.PlaceRaster(true);

    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].name, "$$RASTER$$" + stem + ".tif");
    EXPECT_EQ(figures[0].flag, 3);
    ASSERT_EQ(figures[0].Names(), std::vector<std::string>{"POLYLINE"});
    // Corner 4, 1, 2, 3 and 4 again, in blue, of the plain line.
    EXPECT_EQ(figures[0].features[0].values, (std::vector<double>{0, 0, 0, 20, 30, 20, 30, 0, 0, 0}));
    EXPECT_EQ(figures[0].features[0].colour, port.GetColorCode(0xFF0000));
    EXPECT_EQ(figures[0].features[0].width, port.widthCodeOut[0]);
    EXPECT_EQ(Beside(path), std::vector<std::string>{stem + ".tif"});
}

TYPED_TEST(ObjectWriteTest, ADroppedFileLeavesTheEarlierTiffAndNoNewOne) {
    OPEN_OR_SKIP();
    const std::string path = this->session_.Path();
    const std::string stem = std::filesystem::path(path).stem().string();
    const std::string tiff = Folder(path) + stem + ".tif";
    std::ofstream(tiff) << "earlier";
    Image image;
    this->bitmapRecords = {image.record};

    this->Run();
    this->session_.port.PlaceRaster(false);

    EXPECT_EQ(Beside(path), std::vector<std::string>{stem + ".tif"});
    std::ifstream in(tiff);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "earlier");
}

TYPED_TEST(ObjectWriteTest, TwoBitmapsGiveNoRasterFigureAndNoTiff) {
    OPEN_OR_SKIP();
    Image image;
    this->bitmapRecords = {image.record, image.record};

    this->Run();
    const std::vector<ReadAssembly> figures = OfType(this->session_.Finish(), 2);
    this->session_.port.PlaceRaster(true);

    EXPECT_TRUE(figures.empty());
    EXPECT_TRUE(Beside(this->session_.Path()).empty());
}

TYPED_TEST(ObjectWriteTest, ALongFileNameIsCutAndTheTiffNamedAfterTheCutName) {
    OPEN_OR_SKIP();
    Image image;
    this->bitmapRecords = {image.record};
    auto& port = this->session_.port;
    // 122 double-byte characters and "X": 245 bytes, of which 117 whole
    // characters fit beside "$$RASTER$$" and ".tif" when the P21 form puts
    // the group prefix "$$SXF_G_" before them.
    std::string name;
    for (int i = 0; i < 122; ++i) name += "\x82\xA0";
    const std::string cut = name.substr(0, 234);
    const std::string sxf = Folder(this->session_.Path()) + name + "X.sfc";
    std::memset(port.srcPath, 0, sizeof port.srcPath);
    std::memcpy(port.srcPath, sxf.data(), std::min(sxf.size(), sizeof port.srcPath - 1));

    this->Run();
    const std::vector<ReadAssembly> figures = OfType(this->session_.Finish(), 2);
    port.PlaceRaster(true);

    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].name, "$$RASTER$$" + cut + ".tif");
    EXPECT_EQ(figures[0].name.size(), 248u);
    EXPECT_EQ(Beside(this->session_.Path()), std::vector<std::string>{cut + ".tif"});
    EXPECT_EQ(port.skipped_.cutNames, 1);
}

// The whole writer with its driver: the TIFF lies beside the SXF file only
// when the SXF file was put in place; a cancel after the block step leaves
// the earlier TIFF and no temporary.
TEST(RasterFileTest, TheTiffFollowsTheSxfFileIntoPlaceOrAway) {
    const char* root = std::getenv("KORVO_HOME");
    const std::string folder = (std::filesystem::path(root ? root : "/tmp") / "sxf_raster").string();
    CZemInfo zem;
    const _TABLE saved = *CZemInfo::_tbl;
    struct Case {
        const char* what;
        int cancelAt;  // progress position of the writing at which "中止" is pressed; 0 none
        bool replaced;
    };
    // Position 9 is the group step, after the blocks and the image.
    const Case cases[] = {{"written", 0, true}, {"cancelled after the image", 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string sxf = folder + "/plan.sfc";
        const std::string tiff = folder + "/plan.tif";
        std::ofstream(tiff) << "earlier";
        Image image;
        std::vector<BMPDATA> bitmaps = {image.record};
        ListAt<BMPDATA, int32_t> list(CBitmapList::data, CBitmapList::No);
        list.Set(bitmaps);
        CSfcPort port;
        SetProgressCancelRule([&c](const ProgressModel& m) { return c.cancelAt != 0 && m.range == 10 && m.pos == c.cancelAt; });
        const int written = port.WriteFile(sxf.c_str());
        SetProgressCancelRule(nullptr);

        EXPECT_EQ(written, c.replaced ? 1 : 0) << port.Reason();
        EXPECT_EQ(std::filesystem::exists(sxf), c.replaced);
        std::ifstream in(tiff);
        std::string kept;
        in >> kept;
        EXPECT_EQ(kept == "earlier", !c.replaced);
        EXPECT_EQ(Beside(sxf), std::vector<std::string>{"plan.tif"});
    }
    *CZemInfo::_tbl = saved;
    std::filesystem::remove_all(folder);
}

}  // namespace

}  // namespace sxf_write_objects_test

#undef OPEN_OR_SKIP
