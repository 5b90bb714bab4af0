// The layer and group preview renderer: the fitting steps, the conversions
// into the panel with the reject rule's edges, the group transforms, the
// figures each pass takes from every kind of source (on a recording
// surface, each figure in a colour of its own), damaged records and sizes,
// and golden images of a layer panel, a page of six and a group panel on
// the raster surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "draw/draw.h"
#include "golden_image.h"
#include "layer/layer_preview.h"
#include "pick_fixture.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "records/annotation.h"
#include "records/blocks.h"
#include "records/civil.h"
#include "records/outside_lists.h"
#include "records/structural.h"

namespace {

constexpr double kPi = 3.1415926535898;

// The preview's protected steps.
class Preview : public CLayerPreview {
public:
    using CLayerPreview::FitRates;
    using CLayerPreview::FreeRates;
};

H_FIG Head(COLORREF colour, int layer, int group = 0, uint8_t kind = 0) {
    H_FIG h{};
    h.colour = static_cast<int32_t>(colour);
    h.layer = static_cast<int16_t>(layer);
    h.group = static_cast<int16_t>(group);
    h.line_kind = kind;
    return h;
}

LINE L(COLORREF c, int layer, double x1, double y1, double x2, double y2, int group = 0) {
    LINE l{};
    l.header = Head(c, layer, group);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

CIRL C(COLORREF c, int layer, double x, double y, double r, int group = 0) {
    CIRL k{};
    k.header = Head(c, layer, group);
    k.x = x;
    k.y = y;
    k.radius = r;
    return k;
}

PTDT P(COLORREF c, int layer, double x, double y, int group = 0) {
    PTDT p{};
    p.header = Head(c, layer, group, kPointCross);
    p.x = x;
    p.y = y;
    p.size = 3;
    return p;
}

// A text box from (x, y), w wide and h high, written along x.
S_WORD W(COLORREF c, int layer, double x, double y, double w, double h, const char* text,
         int group = 0) {
    S_WORD t{};
    t.header.colour = static_cast<int32_t>(c);
    t.header.layer = static_cast<int16_t>(layer);
    t.header.group = static_cast<int16_t>(group);
    t.c1 = DPT{x, y + h};
    t.c2 = DPT{x + w, y + h};
    t.c3 = DPT{x + w, y};
    t.c4 = DPT{x, y};
    t.height = h;
    t.width = h;
    t.spacing = 0;
    std::strncpy(t.text, text, sizeof t.text - 1);
    return t;
}

TEXT Item(COLORREF c, int layer, double x, double y, const char* text) {
    const S_WORD w = W(c, layer, x, y, 6.0 * std::strlen(text), 6, text);
    TEXT t{};
    std::memcpy(&t, &w, offsetof(TEXT, text));
    std::strncpy(t.text, text, sizeof t.text - 1);
    return t;
}

// The colours of what a recording shows, fills of the panels left out.
std::multiset<COLORREF> Colours(const CRecordingSurface& s) {
    std::multiset<COLORREF> out;
    for (const auto& p : s.Log()) {
        if (p.kind != CRecordingSurface::Kind::FillRect) out.insert(p.colour);
    }
    return out;
}

class LayerPreviewTest : public PickFixture {
protected:
    void SetUp() override {
        PickFixture::SetUp();
        saved_bk_ = CDraw::BkColor;
        saved_ag_ = CDraw::AgColor;
        CDraw::BkColor = RGB(255, 255, 255);
        CDraw::AgColor = RGB(0, 0, 0);
    }
    void TearDown() override {
        CDraw::BkColor = saved_bk_;
        CDraw::AgColor = saved_ag_;
        PickFixture::TearDown();
    }
    static GROUP_REC& Group(int g) { return CZemInfo::_tbl->group[g]; }
    static void SetLayers(int n) {
        CZemInfo::_tbl->head.layers = static_cast<int16_t>(n);
        CZemInfo zem;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
    }

    // The conversions' context: a 100 x 60 panel at (10, 20) whose centre
    // (60, 50) is the drawing's origin, one pixel per millimetre.
    RECT panel_{10, 20, 110, 80};
    double xr_[kGroups] = {1, 1, 1, 1};
    double yr_[kGroups] = {1, 1, 1, 1};
    Preview preview_;

    COLORREF saved_bk_ = 0;
    COLORREF saved_ag_ = 0;
};

// ----------------------------------------------------------------- fitting

TEST(LayerPreviewFit, StepsOfTheFitting) {
    struct Row {
        int w, h, pw, ph;
        double rate;
    };
    const Row rows[] = {
        {594, 400, 297, 210, 1.6366612},  // smaller both ways: from 2.0, one step
        {300, 180, 297, 210, 0.8183306},  // higher than the panel: from 1.0
        {300, 180, 210, 297, 0.5480073},  // three steps
        {300, 200, 300, 150, 0.8183306},  // as wide as the panel: not narrower
        {1000, 1000, 10, 10, 100 / 1.222},  // 100 fills the panel exactly: one step
        {600, 400, 300, 100, 4 / (1.222 * 1.222 * 1.222 * 1.222)},
    };
    for (const Row& r : rows) {
        const RECT panel{5, 7, 5 + r.w, 7 + r.h};
        EXPECT_NEAR(CLayerPreview::FitRate(panel, r.pw, r.ph), r.rate, 1e-6)
            << r.w << "x" << r.h << " " << r.pw << "x" << r.ph;
    }
}

TEST(LayerPreviewFit, SizesWithoutAreaFitNothingAndTheLoopEnds) {
    struct Row {
        RECT panel;
        int pw, ph;
    };
    const Row rows[] = {
        {{0, 0, 0, 100}, 420, 297},    {{0, 0, 100, 0}, 420, 297},
        {{50, 0, 10, 100}, 420, 297},  {{0, 90, 100, 10}, 420, 297},
        {{0, 0, 100, 100}, 0, 297},    {{0, 0, 100, 100}, 420, -5},
    };
    for (const Row& r : rows) EXPECT_EQ(CLayerPreview::FitRate(r.panel, r.pw, r.ph), 0.0);
    // The largest paper in the smallest panel still ends.
    const double rate = CLayerPreview::FitRate(RECT{0, 0, 1, 1}, 2147483647, 2147483647);
    EXPECT_GT(rate, 0.0);
    EXPECT_LT(2147483647.0 * rate, 1.0);
    EXPECT_GE(2147483647.0 * rate * 1.222, 1.0);
}

TEST_F(LayerPreviewTest, RatesAreTheFitTimesEachGroupsScales) {
    Group(1).scale_x = 2;
    Group(1).scale_y = 0.5;
    preview_.panel = RECT{0, 0, 594, 400};
    CZemInfo::_tbl->head.drawing.paper_width = 297;
    CZemInfo::_tbl->head.drawing.paper_height = 210;
    ASSERT_TRUE(preview_.FitRates());
    EXPECT_NEAR(preview_.x_rates[0], 1.6366612, 1e-6);
    EXPECT_NEAR(preview_.x_rates[1], 2 * 1.6366612, 1e-6);
    EXPECT_NEAR(preview_.y_rates[1], 0.5 * 1.6366612, 1e-6);
    preview_.FreeRates();
    EXPECT_EQ(preview_.x_rates, nullptr);
}

// ------------------------------------------------------------- conversions

// A figure is kept only when every tested point lies strictly inside the
// panel: the edges themselves are outside.
TEST_F(LayerPreviewTest, PointsOnThePanelEdgeAreDroppedAndJustInsideKept) {
    struct Row {
        double x, y;
        int kept;
    };
    const Row rows[] = {
        {-50, 0, 0},   {-49.5, 0, 1},  // left edge x = 10
        {50, 0, 0},    {49.5, 0, 1},   // right edge x = 110
        {0, 30, 0},    {0, 29.5, 1},   // top edge y = 20
        {0, -30, 0},   {0, -29.5, 1},  // bottom edge y = 80
        {0, 0, 1},     {200, 200, 0},
    };
    for (const Row& r : rows) {
        const PTDT src = P(RGB(1, 2, 3), 0, r.x, r.y);
        PTDT out;
        std::memset(&out, 0x5a, sizeof out);
        EXPECT_EQ(preview_.BasToPrvPoint(&panel_, xr_, yr_, &src, &out), r.kept) << r.x << "," << r.y;
        if (r.kept) {
            EXPECT_DOUBLE_EQ(out.x, 60 + r.x);
            EXPECT_DOUBLE_EQ(out.y, 50 - r.y);
            EXPECT_EQ(+out.header.colour, +src.header.colour);
        } else {
            const PTDT zero{};
            EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0) << "a dropped point is cleared";
        }
    }
}

TEST_F(LayerPreviewTest, FiguresAreKeptOrDroppedWhole) {
    LINE line;
    const LINE half_out = L(1, 0, 0, 0, 55, 0);
    EXPECT_EQ(preview_.BasToPrvLine(&panel_, xr_, yr_, &half_out, &line), 0);
    EXPECT_EQ(+line.x1, 0.0);
    const LINE inside = L(1, 0, -10, -10, 20, 10);
    ASSERT_EQ(preview_.BasToPrvLine(&inside, &line), 1);
    EXPECT_DOUBLE_EQ(line.x1, 50);
    EXPECT_DOUBLE_EQ(line.y2, 40);

    // Circles and ellipses by their centres alone, drawn whole past the edge.
    CIRL circle;
    const CIRL big = C(1, 0, 0, 0, 500);
    ASSERT_EQ(preview_.BasToPrvCircle(&big, &circle), 1);
    EXPECT_DOUBLE_EQ(circle.radius, 500);
    const CIRL off = C(1, 0, 51, 0, 1);
    EXPECT_EQ(preview_.BasToPrvCircle(&off, &circle), 0);
    DAEN ellipse;
    DAEN wide{};
    wide.header = Head(1, 0);
    wide.axis_x = 400;
    wide.axis_y = 2;
    EXPECT_EQ(preview_.BasToPrvEllipse(&wide, &ellipse), 1);
    wide.y = -31;
    EXPECT_EQ(preview_.BasToPrvEllipse(&wide, &ellipse), 0);

    // Texts by their four corners; a dropped one is cleared to its 140th byte.
    S_WORD word;
    const S_WORD fits = W(1, 0, -20, -5, 40, 10, "ABC");
    ASSERT_EQ(preview_.BasToPrvWord(&fits, &word), 1);
    EXPECT_STREQ(word.text, "ABC");
    EXPECT_DOUBLE_EQ(word.c4.x, 40);
    EXPECT_DOUBLE_EQ(word.c4.y, 55);
    const S_WORD corner_out = W(1, 0, -20, -5, 70, 10, "ABC");
    EXPECT_EQ(preview_.BasToPrvWord(&corner_out, &word), 0);
    const char zeros[140] = {};
    EXPECT_EQ(std::memcmp(&word, zeros, sizeof zeros), 0);
    const TEXT item = Item(1, 0, -10, 0, "item");
    ASSERT_EQ(preview_.BasToPrvWord(&item, &word), 1);
    EXPECT_STREQ(word.text, "item");

    // Splines by every control point.
    DPT control[3] = {{-10, 0}, {0, 10}, {10, 0}};
    SPLN spline{};
    spline.header = Head(1, 0);
    spline.count = 3;
    spline.points = control;
    DPT converted[3];
    SPLN out{};
    out.points = converted;
    ASSERT_EQ(preview_.BasToPrvSpline(&spline, &out), 1);
    EXPECT_DOUBLE_EQ(converted[1].y, 40);
    control[2].x = 60;
    EXPECT_EQ(preview_.BasToPrvSpline(&spline, &out), 0);
    EXPECT_EQ(+out.count, 0);
}

// In a group with exchanged axes an arc's new start comes from its old end
// point and its new end from its old start point; origin and angle move and
// turn it; a line keeps its source's direction angle.
TEST_F(LayerPreviewTest, GroupTransformsOfTheConversions) {
    Group(1).flags = 0x11;
    CIRL arc = C(1, 0, 5, 0, 10, 1);
    arc.start = 0;
    arc.end = kPi / 4;
    CIRL out;
    ASSERT_EQ(preview_.BasToPrvCircle(&panel_, xr_, yr_, &arc, &out), 1);
    EXPECT_NEAR(out.start, kPi / 4, 1e-9);
    EXPECT_NEAR(out.end, kPi / 2, 1e-9);
    EXPECT_DOUBLE_EQ(out.x, 60);
    EXPECT_DOUBLE_EQ(out.y, 45);

    Group(3).origin_x = 10;
    Group(3).angle = kPi / 2;
    const PTDT point = P(1, 0, 5, 0, 3);
    PTDT moved;
    ASSERT_EQ(preview_.BasToPrvPoint(&point, &moved), 1);
    EXPECT_NEAR(moved.x, 70, 1e-9);
    EXPECT_NEAR(moved.y, 45, 1e-9);
    const LINE line = L(1, 0, 0, 0, 5, 0, 3);
    LINE turned;
    ASSERT_EQ(preview_.BasToPrvLine(&line, &turned), 1);
    EXPECT_NEAR(turned.x2, 70, 1e-9);
    EXPECT_NEAR(turned.y2, 45, 1e-9);
    EXPECT_EQ(+turned.angle, +line.angle);

    // Unequal rates scale x and y apart; a text's sizes follow them.
    xr_[0] = 2;
    yr_[0] = 0.5;
    const S_WORD word = W(1, 0, -10, -10, 20, 8, "x");
    S_WORD scaled;
    ASSERT_EQ(preview_.BasToPrvWord(&panel_, xr_, yr_, &word, &scaled), 1);
    EXPECT_DOUBLE_EQ(scaled.c1.x, 40);
    EXPECT_DOUBLE_EQ(scaled.c1.y, 51);
    EXPECT_DOUBLE_EQ(scaled.height, 4);
    EXPECT_DOUBLE_EQ(scaled.width, 16);
}

// A group scale of 0 (a damaged table) is never divided by: its figures
// are left out, those of the other groups drawn.
TEST_F(LayerPreviewTest, GroupWithScaleZeroDrawsNothing) {
    Group(3).scale_x = 0;
    Group(3).origin_x = 10;
    const PTDT point = P(1, 0, 0, 0, 3);
    PTDT out;
    EXPECT_EQ(preview_.BasToPrvPoint(&panel_, xr_, yr_, &point, &out), 0);

    pick.Store(std::vector<LINE>{L(RGB(9, 0, 0), 1, 0, 0, 20, 0, 3), L(RGB(8, 0, 0), 1, 0, 0, 20, 0, 0)});
    CRecordingSurface surface(300, 200);
    CDC dc(&surface);
    RECT panel{0, 0, 300, 200};
    preview_.DrawLayerPreview(&dc, &panel, 1);
    EXPECT_EQ(Colours(surface), (std::multiset<COLORREF>{RGB(8, 0, 0)}));
}

// A panel or a paper without area draws nothing, whatever the previews.
TEST_F(LayerPreviewTest, PanelOrPaperWithoutAreaDrawsNothing) {
    pick.Store(std::vector<LINE>{L(RGB(9, 0, 0), 0, 0, 0, 20, 0)});
    CRecordingSurface surface(300, 200);
    CDC dc(&surface);
    RECT flat{10, 10, 200, 10};
    preview_.DrawLayerPreview(&dc, &flat, 0);
    preview_.DrawGroupPreview(&dc, &flat, 0);
    EXPECT_TRUE(surface.Log().empty());
    const RECT flats[6] = {flat, flat, flat, flat, flat, flat};
    preview_.DrawLayerPage(&dc, flats, 0);
    EXPECT_TRUE(Colours(surface).empty());
    CZemInfo::_tbl->head.drawing.paper_width = 0;
    RECT panel{0, 0, 300, 200};
    preview_.DrawLayerPreview(&dc, &panel, 0);
    EXPECT_TRUE(Colours(surface).empty());
    EXPECT_EQ(preview_.x_rates, nullptr);
}

// --------------------------------------------------------------- the passes

// One figure of every rule, each in its own colour, on layer 1 and group 0
// unless the row says otherwise.
class LayerPreviewSourcesTest : public LayerPreviewTest {
protected:
    enum : COLORREF {
        kSingle = 1, kOtherLayer, kHiddenGroup, kWallLine, kWallOther, kOpenLine, kOpenCircle,
        kSillCircle, kNoPointPillar, kPointPillar, kDim0, kDim1, kDim2, kDim505a, kDim505b,
        kContour, kBarOwn, kBarItem, kFill, kRoadText, kRoadTick, kBlockLine, kBlockOther,
        kBlockPoly, kGroupOne, kLabelLeader, kLabelText, kBalloonCircle, kBalloonArrow,
        kLabelArrowCircle, kBlockBalloonCircle, kBlockBalloonArrow, kGatedArrow, kBlockLabelArrow,
        kSpline, kBlockSpline,
    };

    void SetUp() override {
        LayerPreviewTest::SetUp();
        pick.Store(std::vector<LINE>{L(kSingle, 1, -100, 0, -80, 0), L(kOtherLayer, 3, -100, 5, -80, 5),
                                     L(kHiddenGroup, 1, -100, 10, -80, 10, 2),
                                     L(kGroupOne, 1, -100, 15, -80, 15, 1)});
        pick.Store(std::vector<PTDT>{P(CDraw::BkColor, 1, -90, 20)});

        walls_.resize(1);
        walls_[0].line_count = 2;
        walls_[0].lines[0] = L(kWallLine, 1, -60, 0, -40, 0);
        walls_[0].lines[1] = L(kWallOther, 3, -60, 5, -40, 5);
        Use<CWallList>(walls_);

        openings_.resize(2);
        openings_[0].line_count = openings_[0].circle_count = 1;
        openings_[0].lines[0] = L(kOpenLine, 1, -60, 10, -40, 10);
        openings_[0].circles[0] = C(kOpenCircle, 1, -50, 20, 3);
        openings_[1].param.sill = 1;
        openings_[1].circle_count = 1;
        openings_[1].circles[0] = C(kSillCircle, 1, -40, 20, 3);
        Use<COpenwallList>(openings_);

        pillars_.resize(2);
        pillars_[0].point = P(kNoPointPillar, 1, -30, 0);
        pillars_[1].point_flag = 1;
        pillars_[1].point = P(kPointPillar, 1, -30, 10);
        Use<CPillarList>(pillars_);

        measures_.resize(2);
        measures_[0].kind = 500;
        measures_[0].show_ext2 = 1;
        measures_[0].line_count = 3;
        measures_[0].lines[0] = L(kDim0, 1, 0, 0, 20, 0);
        measures_[0].lines[1] = L(kDim1, 1, 0, 5, 20, 5);
        measures_[0].lines[2] = L(kDim2, 1, 0, 10, 20, 10);
        measures_[1].kind = 505;
        measures_[1].show_ext2 = 1;
        measures_[1].line_count = 2;
        measures_[1].lines[0] = L(kDim505a, 1, 0, 15, 20, 15);
        measures_[1].lines[1] = L(kDim505b, 1, 0, 20, 20, 20);
        Use<CMeasureList>(measures_);

        // v1 marks a spline piece: neither its segments nor an arc.
        vertices_ = {{0, {30, 0}}, {2, {40, 5}}, {0, {50, 0}}, {0, {60, 0}}};
        contours_.resize(1);
        contours_[0].head.header = Head(kContour, 1);
        contours_[0].head.vertex_count = 4;
        contours_[0].vertices = vertices_.data();
        Use<CIsoLineList>(contours_);

        bar_lines_ = {L(kBarOwn, 1, 30, 20, 50, 20)};
        bar_items_.resize(1);
        bar_items_[0].line_count = 1;
        bar_items_[0].lines[0] = L(kBarItem, 1, 30, 25, 50, 25);
        bars_.resize(1);
        bars_[0].head.layer = 1;
        bars_[0].head.show = 0x21;
        bars_[0].line_count = 1;
        bars_[0].lines = bar_lines_.data();
        bars_[0].item_count = 1;
        bars_[0].items = bar_items_.data();
        Use<CRebarList>(bars_);

        fill_points_ = {P(kFill, 1, 70, 0), P(kFill, 1, 90, 0), P(kFill, 1, 80, 15)};
        hatchings_.resize(1);
        hatchings_[0].head.pattern = kHatchSolidFill;
        hatchings_[0].point_count = 3;
        hatchings_[0].points = fill_points_.data();
        Use<CHatchingList>(hatchings_);

        stations_.resize(1);
        stations_[0].tick_start = {70, 30};
        stations_[0].tick_end = {90, 30};
        stations_[0].label = Item(kRoadText, 3, 70, 35, "No.1");
        roads_.resize(1);
        roads_[0].head.header = Head(kRoadTick, 1);
        roads_[0].head.station_count = 1;
        roads_[0].stations = stations_.data();
        Use<CRouteList>(roads_);

        // A block's figures go by their own layers, its polylines by theirs.
        block_lines_ = {L(kBlockLine, 1, -100, -30, -80, -30), L(kBlockOther, 0, -100, -35, -80, -35)};
        poly_points_ = {{-60, -30}, {-40, -30}};
        block_polys_.resize(1);
        block_polys_[0].header = Head(kBlockPoly, 3);
        block_polys_[0].count = 2;
        block_polys_[0].points = poly_points_.data();
        blocks_.resize(1);
        blocks_[0].counts.line_count = 2;
        blocks_[0].lines = block_lines_.data();
        blocks_[0].counts.polyline_count = 1;
        blocks_[0].polylines = block_polys_.data();
        // In a block a balloon's circle goes by its own header, and only
        // when it passes its arrowhead's circles, each by its own; a
        // label's arrowhead circles by their own.
        block_balloons_.resize(2);
        for (BALLOON& b : block_balloons_) {
            b.header = Head(kBalloonArrow, 3);
            b.arrow.circle_count = 1;
        }
        block_balloons_[0].circle = C(kBlockBalloonCircle, 1, 60, -30, 4);
        block_balloons_[0].arrow.circles[0] = C(kBlockBalloonArrow, 1, 70, -30, 1);
        block_balloons_[1].circle = C(kBlockBalloonCircle, 3, 60, -40, 4);
        block_balloons_[1].arrow.circles[0] = C(kGatedArrow, 1, 70, -40, 1);
        blocks_[0].counts.balloon_count = 2;
        blocks_[0].balloons = block_balloons_.data();
        block_labels_.resize(1);
        block_labels_[0].header = Head(kLabelLeader, 3);
        block_labels_[0].arrow.circle_count = 1;
        block_labels_[0].arrow.circles[0] = C(kBlockLabelArrow, 1, 80, -30, 1);
        blocks_[0].counts.label_count = 1;
        blocks_[0].labels = block_labels_.data();
        spline_points_ = {{-100, -50}, {-90, -40}, {-80, -50}};
        splines_.resize(1);
        splines_[0].header = Head(kSpline, 1);
        splines_[0].count = 3;
        splines_[0].points = spline_points_.data();
        Use<CSplineList>(splines_);
        block_splines_ = splines_;
        block_splines_[0].header = Head(kBlockSpline, 3);
        blocks_[0].counts.spline_count = 1;
        blocks_[0].splines = block_splines_.data();
        Use<CObjectList>(blocks_);

        // A label on layer 1 with its text on layer 3; a balloon on layer 3
        // whose circle is on layer 1 (the element decides at the top level).
        leader_points_ = {{0, -30}, {20, -30}};
        labels_.resize(1);
        labels_[0].header = Head(kLabelLeader, 1);
        labels_[0].leader_count = 2;
        labels_[0].leader_points = leader_points_.data();
        labels_[0].text = W(kLabelText, 3, 0, -40, 20, 5, "L");
        labels_[0].arrow.circle_count = 1;
        labels_[0].arrow.circles[0] = C(kLabelArrowCircle, 3, 0, -30, 1);
        Use<CLabelList>(labels_);
        balloons_.resize(1);
        balloons_[0].header = Head(kBalloonArrow, 3);
        balloons_[0].circle = C(kBalloonCircle, 1, 40, -30, 4);
        Use<CBalloonList>(balloons_);
    }

    std::multiset<COLORREF> Draw(const PreviewFilter& filter) {
        CRecordingSurface surface(600, 400);
        CDC dc(&surface);
        preview_.panel = RECT{0, 0, 600, 400};
        EXPECT_TRUE(preview_.FitRates());
        preview_.DrawPasses(&dc, filter);
        preview_.FreeRates();
        last_ = surface.Log();
        return Colours(surface);
    }
    int Polygons() const {
        int n = 0;
        for (const auto& p : last_) n += p.kind == CRecordingSurface::Kind::Polygon ? 1 : 0;
        return n;
    }

    std::vector<WALL> walls_;
    std::vector<OPEN> openings_;
    std::vector<PILLAR> pillars_;
    std::vector<MEASURE> measures_;
    std::vector<CONTOUR_VERTEX> vertices_;
    std::vector<CONTOUR> contours_;
    std::vector<LINE> bar_lines_;
    std::vector<RCB_ITEM> bar_items_;
    std::vector<RCBONE> bars_;
    std::vector<PTDT> fill_points_;
    std::vector<HATCH> hatchings_;
    std::vector<ROAD_STATION> stations_;
    std::vector<ROAD> roads_;
    std::vector<LINE> block_lines_;
    std::vector<DPT> poly_points_;
    std::vector<POLY> block_polys_;
    std::vector<OBJECT> blocks_;
    std::vector<DPT> leader_points_;
    std::vector<LABEL> labels_;
    std::vector<BALLOON> balloons_;
    std::vector<BALLOON> block_balloons_;
    std::vector<LABEL> block_labels_;
    std::vector<DPT> spline_points_;
    std::vector<SPLN> splines_;
    std::vector<SPLN> block_splines_;
    std::vector<CRecordingSurface::Primitive> last_;
};

TEST_F(LayerPreviewSourcesTest, LayerPreviewTakesWhatEachRuleSays) {
    const std::multiset<COLORREF> drawn = Draw(PreviewFilter::OfLayer(1));
    const std::set<COLORREF> seen(drawn.begin(), drawn.end());
    const std::set<COLORREF> want = {
        kSingle, kHiddenGroup, kGroupOne, CDraw::AgColor, kWallLine, kOpenLine, kSillCircle,
        kPointPillar, kDim0, kDim2, kDim505b, kContour, kBarItem, kFill, kRoadTick,
        kRoadText, kBlockLine, kLabelLeader, kLabelArrowCircle, kBlockBalloonCircle,
        kBlockBalloonArrow, kBlockLabelArrow, kSpline};
    EXPECT_EQ(seen, want);
    // The contour shows one straight piece, v2 to v3; the fill its points
    // and then the polygon over them.
    EXPECT_EQ(drawn.count(kContour), 1u);
    EXPECT_EQ(Polygons(), 1);
    EXPECT_GT(drawn.count(kFill), 1u);
}

TEST_F(LayerPreviewSourcesTest, RoadTextsAndFillPointsDifferBetweenThePreviews) {
    std::multiset<COLORREF> drawn = Draw(PreviewFilter::OfLayer(1));
    EXPECT_GT(drawn.count(kRoadText), 0u);
    // Group 0 preview: no road texts, the fill without its points.
    drawn = Draw(PreviewFilter::OfGroup(0));
    EXPECT_EQ(drawn.count(kRoadText), 0u);
    EXPECT_EQ(drawn.count(kFill), 1u);
    EXPECT_EQ(Polygons(), 1);
    EXPECT_EQ(drawn.count(kGroupOne), 0u);
    EXPECT_EQ(drawn.count(kOtherLayer), 1u);
    EXPECT_EQ(drawn.count(kHiddenGroup), 0u);
    EXPECT_EQ(Draw(PreviewFilter::OfGroup(1)), (std::multiset<COLORREF>{kGroupOne}));
}

// A solid fill is drawn as one polygon of all its pattern points, the
// vertex buffer growing past its first 1,000; one vertex outside the
// panel drops the fill.
TEST_F(LayerPreviewSourcesTest, FillsOfManyVerticesAndFillsReachingOut) {
    fill_points_.clear();
    for (int i = 0; i < 1500; ++i) {
        const double a = 2 * kPi * i / 1500;
        fill_points_.push_back(P(kFill, 1, 100 * std::cos(a), 100 * std::sin(a)));
    }
    hatchings_[0].point_count = 1500;
    hatchings_[0].points = fill_points_.data();
    Draw(PreviewFilter::OfGroup(0));
    ASSERT_EQ(Polygons(), 1);
    for (const auto& p : last_) {
        if (p.kind == CRecordingSurface::Kind::Polygon) {
            EXPECT_EQ(p.points.size(), 1500u);
        }
    }
    fill_points_[700].x = 1000;
    Draw(PreviewFilter::OfGroup(0));
    EXPECT_EQ(Polygons(), 0);
}

// Each list either tests every figure by its own header or lets the
// element decide for all its figures: here every element is on layer 1 and
// holds a line whose own header says layer 3.
TEST_F(LayerPreviewTest, ElementsDecideForTheirFiguresWhereTheirListSaysSo) {
    const LINE line = L(RGB(7, 0, 0), 3, -20, 0, 20, 0);
    std::vector<STEEL> steel(1);
    steel[0].counts.line_count = 1;
    steel[0].lines[0] = line;
    Use<CSteelList>(steel);
    std::vector<ARCOBJ> fittings(1);
    fittings[0].counts.line_count = 1;
    fittings[0].lines[0] = line;
    Use<CArcObjList>(fittings);
    std::vector<LINE> stair_lines = {line};
    std::vector<STAIR> stairs(1);
    stairs[0].line_count = 1;
    stairs[0].lines = stair_lines.data();
    Use<CStairList>(stairs);

    std::vector<SRV_FIG> survey_figures(1);
    survey_figures[0].line_count = 1;
    survey_figures[0].lines[0] = line;
    std::vector<PT_SRV> survey_points(1);
    std::vector<SURVEY> surveys(1);
    surveys[0].head.text_layer = 1;
    surveys[0].head.point_count = 1;
    surveys[0].points = survey_points.data();
    surveys[0].figures = survey_figures.data();
    Use<CSurveyPtList>(surveys);
    std::vector<LINE> section_lines = {line};
    std::vector<SECTION> sections(1);
    sections[0].head.pens[0].layer = 1;
    sections[0].line_count = 1;
    sections[0].lines = section_lines.data();
    Use<CCrossList>(sections);
    std::vector<PAPER_FRAME> frames(1);
    frames[0].layer = 1;
    frames[0].line_count = 1;
    frames[0].lines[0] = line;
    Use<CSheetFrameList>(frames);
    std::vector<RCBMSR> bar_dims(1);
    bar_dims[0].layer = 1;
    bar_dims[0].line_count = 1;
    bar_dims[0].lines[0] = line;
    Use<CRebarDimList>(bar_dims);
    std::vector<RCBSIGN> bar_marks(1);
    bar_marks[0].layer = 1;
    bar_marks[0].line_count = 1;
    bar_marks[0].lines[0] = line;
    Use<CRebarMarkList>(bar_marks);

    // A multi-line text of three lines, each drawn by the text's header.
    char body[] = "AB\r\nCD\r\nEF";
    std::vector<MTEXT> mtexts(1);
    MTEXT_HEAD& head = mtexts[0].head;
    head.header.colour = static_cast<int32_t>(RGB(6, 0, 0));
    head.header.layer = 1;
    head.c1 = {-20, 20};
    head.c2 = {0, 20};
    head.c3 = {0, 5};
    head.c4 = {-20, 5};
    head.height = head.width = 5;
    head.text_bytes = static_cast<int32_t>(std::strlen(body));
    mtexts[0].text = body;
    Use<CMtextList>(mtexts);

    CRecordingSurface surface(300, 200);
    CDC dc(&surface);
    RECT panel{0, 0, 300, 200};
    // Steel, fittings and stairs go by the line's layer: three on layer 3.
    preview_.DrawLayerPreview(&dc, &panel, 3);
    EXPECT_EQ(Colours(surface).count(RGB(7, 0, 0)), 3u);
    EXPECT_EQ(Colours(surface).count(RGB(6, 0, 0)), 0u);
    surface.Clear();
    // Surveys, sections, paper frames, bar dimensions and bar marks by the
    // element's: five on layer 1.
    preview_.DrawLayerPreview(&dc, &panel, 1);
    EXPECT_EQ(Colours(surface).count(RGB(7, 0, 0)), 5u);
    std::set<int> text_rows;
    for (const auto& p : surface.Log()) {
        if (p.kind == CRecordingSurface::Kind::Text && p.colour == RGB(6, 0, 0)) text_rows.insert(p.points[0].y);
    }
    EXPECT_EQ(text_rows.size(), 3u);
}

// Bitmaps: copies sized by their headers, the palette no longer than the
// list keeps for the depth, however many colours the header claims; depths
// without a row layout are skipped.
TEST_F(LayerPreviewTest, BitmapsCopiedWithinTheirBuffers) {
    std::vector<RGBQUAD> palette(255, RGBQUAD{0, 0, 200, 0});
    std::vector<uint8_t> pixels(4 * 4, 0);
    std::vector<BMPDATA> bitmaps(2);
    for (BMPDATA& b : bitmaps) {
        b.header = Head(1, 1);
        b.corners[0] = {-20, 20};
        b.corners[1] = {20, 20};
        b.corners[2] = {20, -20};
        b.corners[3] = {-20, -20};
        b.info_header.biSize = 40;
        b.info_header.biWidth = 4;
        b.info_header.biHeight = 4;
        b.info_header.biPlanes = 1;
        b.info_header.biBitCount = 8;
        b.info_header.biClrUsed = 300;  // more than the list keeps
        b.palette = palette.data();
        b.pixels = pixels.data();
    }
    bitmaps[1].info_header.biBitCount = 16;
    Use<CBitmapList>(bitmaps);
    EXPECT_EQ(CLayerPreview::PaletteBytes(bitmaps[0]), 255 * 4);
    EXPECT_EQ(CLayerPreview::PixelBytes(bitmaps[0]), 16);
    EXPECT_EQ(CLayerPreview::PixelBytes(bitmaps[1]), -1);

    CRecordingSurface surface(300, 200);
    CDC dc(&surface);
    RECT panel{0, 0, 300, 200};
    preview_.DrawLayerPreview(&dc, &panel, 1);
    int drawn = 0;
    for (const auto& p : surface.Log()) drawn += p.kind == CRecordingSurface::Kind::Bitmap ? 1 : 0;
    EXPECT_EQ(drawn, 1);

    // A corner outside drops the bitmap, its corners cleared.
    BMPDATA out{};
    std::vector<RGBQUAD> copy_palette(255);
    std::vector<uint8_t> copy_pixels(16);
    out.palette = copy_palette.data();
    out.pixels = copy_pixels.data();
    bitmaps[0].corners[1].x = 60;
    EXPECT_EQ(preview_.BasToPrvBitmap(&panel_, xr_, yr_, &bitmaps[0], &out), 0);
    EXPECT_EQ(+out.corners[1].x, 0.0);
    bitmaps[0].corners[1].x = 20;
    ASSERT_EQ(preview_.BasToPrvBitmap(&panel_, xr_, yr_, &bitmaps[0], &out), 1);
    EXPECT_DOUBLE_EQ(out.corners[0].x, 40);
    EXPECT_EQ(+out.info_header.biClrUsed, 255u);
    EXPECT_EQ(copy_palette[254].rgbRed, 200);
}

// ------------------------------------------------------------ golden images

// A small drawing over layers 0 to 13 and groups 0 to 2 (group 1 turned and
// at half scale): lines, circles, an arc, an ellipse, a text and a solid
// fill in their colours, drawn into panels inside a grey surface, so that
// what reaches past a panel shows.
class LayerPreviewGoldenTest : public LayerPreviewTest {
protected:
    void SetUp() override {
        LayerPreviewTest::SetUp();
        SetLayers(14);
        Group(1).angle = kPi / 6;
        Group(1).scale_x = Group(1).scale_y = 0.5;
        std::vector<LINE> lines;
        for (int layer = 0; layer < 14; ++layer) {
            const COLORREF c = RGB(20 * layer, 120, 255 - 15 * layer);
            lines.push_back(L(c, layer, -180, -120 + 15 * layer, 180, 120 - 15 * layer));
            lines.push_back(L(c, layer, -150 + 20 * layer, -130, -150 + 20 * layer, 130, layer % 3));
        }
        // One end past the panel's right edge: the line is left out.
        lines.push_back(L(RGB(255, 0, 0), 1, 0, -100, 250, -100));
        pick.Store(lines);
        // The circle at the left reaches past the panel's edge from a centre
        // inside it and is drawn whole.
        std::vector<CIRL> circles = {C(RGB(200, 0, 0), 1, 0, 0, 90), C(RGB(0, 150, 0), 12, 40, 30, 60, 1),
                                     C(RGB(120, 0, 120), 1, -200, 0, 60)};
        circles[1].start = 0;
        circles[1].end = kPi;
        pick.Store(circles);
        DAEN ellipse{};
        ellipse.header = Head(RGB(0, 0, 200), 13, 2);
        ellipse.x = -60;
        ellipse.axis_x = 160;
        ellipse.axis_y = 60;
        ellipse.tilt = 0.4;
        pick.Store(std::vector<DAEN>{ellipse});
        pick.Store(std::vector<S_WORD>{W(RGB(0, 0, 0), 1, -160, 80, 120, 30, "KORVO")});
        fill_ = {P(RGB(250, 180, 0), 1, 60, -100), P(RGB(250, 180, 0), 1, 160, -100),
                 P(RGB(250, 180, 0), 1, 110, -20)};
        hatchings_.resize(1);
        hatchings_[0].head.pattern = kHatchSolidFill;
        hatchings_[0].point_count = 3;
        hatchings_[0].points = fill_.data();
        Use<CHatchingList>(hatchings_);
    }
    std::vector<PTDT> fill_;
    std::vector<HATCH> hatchings_;
};

TEST_F(LayerPreviewGoldenTest, LayerPanelMatchesItsGoldenImage) {
    CRasterSurface raster(140, 100, RGB(200, 200, 200));
    CDC dc(&raster);
    RECT panel{10, 10, 130, 90};
    CLayerPreview::ClearPanel(&dc, panel);
    preview_.DrawLayerPreview(&dc, &panel, 1);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(
        raster.Image(), QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/layer_preview_layer.png")));
}

// Page 2 of 14 layers: layers 12 and 13 in the first two panels, the other
// four cleared and empty.
TEST_F(LayerPreviewGoldenTest, PageOfSixMatchesItsGoldenImage) {
    CRasterSurface raster(250, 120, RGB(200, 200, 200));
    CDC dc(&raster);
    RECT panels[6];
    for (int k = 0; k < 6; ++k) {
        const int x = 5 + (k % 3) * 80;
        const int y = 5 + (k / 3) * 57;
        panels[k] = RECT{x, y, x + 75, y + 52};
    }
    preview_.DrawLayerPage(&dc, panels, 2);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(
        raster.Image(), QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/layer_preview_page.png")));
}

// Groups 0 and 1 drawn over each other into one cleared panel, each figure
// at its own group's rates, the turned group included.
TEST_F(LayerPreviewGoldenTest, GroupPanelMatchesItsGoldenImage) {
    CRasterSurface raster(140, 100, RGB(200, 200, 200));
    CDC dc(&raster);
    RECT panel{10, 10, 130, 90};
    CLayerPreview::ClearPanel(&dc, panel);
    preview_.DrawGroupPreview(&dc, &panel, 0);
    preview_.DrawGroupPreview(&dc, &panel, 1);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(
        raster.Image(), QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/layer_preview_group.png")));
}

}  // namespace
