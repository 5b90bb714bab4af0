// The object delete's window (633) driven through the module's binding on
// a recording surface: which elements a window catches in crossing and in
// inside mode, by the figures each kind is tested by, in the pen's group
// only and turned by its angle; the lists walked so that the record moved
// into a freed slot is tested too; the walls and pillars around a removed
// wall renewed; a placed block and everything else brought back by undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bitmapset/bitmapset.h"
#include "delete/object_delete_command_register.h"
#include "shared/tests/range_scene.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "platform/window.h"
#include "polyset/polyset.h"
#include "signset/signset.h"

namespace object_window_removal_test {

namespace {

constexpr HWND kWindow = 0x5d47;
constexpr unsigned kCrossing = 0;
constexpr unsigned kShift = 4;
constexpr unsigned kMiddle = 0x10;
constexpr int kHiddenLayer = 3;  // state 0; layer 2 is shown only (11), group 2 hidden

LINE L(double x1, double y1, double x2, double y2, int group = 0, int layer = 0) {
    return Ln(group, x1, y1, x2, y2, layer);
}
TEXT T(double x, double y, double w, double h, int group = 0, int layer = 0) {
    TEXT t{};
    t.header.group = static_cast<int16_t>(group);
    t.header.layer = static_cast<int16_t>(layer);
    t.c1 = DPT{x, y + h};
    t.c2 = DPT{x + w, y + h};
    t.c3 = DPT{x + w, y};
    t.c4 = DPT{x, y};
    t.height = h;
    t.width = w;
    t.text[0] = 'A';
    return t;
}

// The layers of a block's figures: its head's (-1 leaves each figure
// its own), its dimension's line and first text, its hatching's pattern
// line and circle (-1: the hatching has none).
struct BlockLayers {
    int head = 0;
    int dimension_line = 0;
    int dimension_text = 0;
    int hatch_line = 0;
    int hatch_circle = -1;
};

std::string Key(const char* kind, std::initializer_list<double> values) { return ElementKey(kind, values); }

class ObjectWindowTest : public RangeSceneTest {
protected:
    ObjectWindowTest() : RangeSceneTest(kWindow, "/home/user/object_window.zem") {}

    void SetUp() override {
        RangeSceneTest::SetUp();
        module = BindModule<CObjectDeleteCommand>();
        CObjectDeleteCommand::ClearObjectPicks();
        CZemInfo::_tbl->layer[kHiddenLayer].state = kStateHidden;
        ClearWindowRequests();
    }
    void TearDown() override {
        RangeSceneTest::TearDown();
        FreeLists();
        CObjectDeleteCommand::ClearObjectPicks();
    }
    static void FreeLists() {
        CSignList().FreeMemory();
        CMeasureList().FreeMemory();
        CHatchingList().FreeMemory();
        CObjectList().FreeMemory();
        CBitmapList().FreeMemory();
        CPolyList().FreeMemory();
        CMtextList().FreeMemory();
        CStreetList().FreeMemory();
        CWallList().FreeMemory();
        CPillarList().FreeMemory();
        COpenwallList().FreeMemory();
    }
    // Everything laid by a case taken away, with its undo history.
    void Clear() {
        module.release();
        FreeLists();
        CUndoStack::FreeMemory(kWindow);
    }

    // The window from base point a to base point b (in the pen group's
    // unturned frame), the second click with `flags`.
    void Window(DPT a, DPT b, unsigned flags) {
        const int x1 = static_cast<int>(std::lround(a.x + 210)), y1 = static_cast<int>(std::lround(148.5 - a.y));
        const int x2 = static_cast<int>(std::lround(b.x + 210)), y2 = static_cast<int>(std::lround(148.5 - b.y));
        ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
        MoveClick(x1, y1);
        ASSERT_TRUE(CObjectDeleteCommand::WindowOpen()) << "the first corner hit an element";
        Move(x2, y2);
        module.on_mouse(513, flags, x2, y2);
        ASSERT_FALSE(CObjectDeleteCommand::WindowOpen());
    }

    // ---- Elements in base coordinates ----

    static void Sign(std::vector<LINE> lines, std::vector<CIRL> circles = {}, std::vector<TEXT> texts = {}) {
        B_SIGN param{};
        ASSERT_EQ(CSignList().MakeArcSign(&param, static_cast<int>(lines.size()), lines.data(),
                                          static_cast<int>(circles.size()), circles.data(),
                                          static_cast<int>(texts.size()), texts.data()),
                  1);
    }
    static void Poly(std::vector<DPT> points, int group = 0, int layer = 0) {
        POLY p{};
        p.header.group = static_cast<int16_t>(group);
        p.header.layer = static_cast<int16_t>(layer);
        p.count = static_cast<int32_t>(points.size());
        p.points = points.data();
        ASSERT_EQ(CPolyList().MakePolyline(&p), 1);
    }
    // A multi-line text of two lines, its block from (x, y), 10 high.
    static void Mtext(double x, double y, int group = 0, int layer = 0) {
        char text[] = "AB\r\nCD";
        MTEXT t{};
        t.head.header.group = static_cast<int16_t>(group);
        t.head.header.layer = static_cast<int16_t>(layer);
        t.head.c1 = DPT{x, y + 10};
        t.head.c2 = DPT{x + 6, y + 10};
        t.head.c3 = DPT{x + 6, y};
        t.head.c4 = DPT{x, y};
        t.head.height = 3;
        t.head.width = 3;
        t.head.text_bytes = static_cast<int32_t>(sizeof text - 1);
        t.text = text;
        ASSERT_EQ(CMtextList().MakeMtext(&t), 1);
    }
    static void Dimension(MEASURE m) {
        m.kind = 501;
        ASSERT_EQ(CMeasureList().MakeMeasure(&m), 1);
    }
    // A hatching of `pattern` whose pattern points are `points` (group and
    // layer 0), its boundary `boundary`.
    static void Hatching(int pattern, const std::vector<DPT>& points, std::vector<LINE> boundary = {}) {
        std::vector<PTDT> pts;
        for (const DPT& p : points) pts.push_back(Pt(0, p.x, p.y));
        HATCH h{};
        h.head.pattern = pattern;
        h.point_count = static_cast<int32_t>(pts.size());
        h.points = pts.data();
        h.boundary_line_count = static_cast<int32_t>(boundary.size());
        h.boundary_lines = boundary.empty() ? nullptr : boundary.data();
        ASSERT_EQ(CHatchingList().MakeHatching(&h), 1);
    }
    // A 2 x 2 image on the four corners, in `group`.
    static void Bitmap(const DPT (&corners)[4], int group = 0) {
        std::vector<uint8_t> pixels(16, 0x40);
        BMPDATA b{};
        b.header.group = static_cast<int16_t>(group);
        for (int k = 0; k < 4; ++k) b.corners[k] = corners[k];
        b.file_header.bfType = 0x4D42;
        b.info_header.biSize = 40;
        b.info_header.biWidth = 2;
        b.info_header.biHeight = 2;
        b.info_header.biPlanes = 1;
        b.info_header.biBitCount = 24;
        b.pixels = pixels.data();
        ASSERT_EQ(CBitmapList().MakeBitmap(&b), 1);
    }
    // A block holding one figure of each of its eleven arrays about (x, y),
    // placed where it was drawn, named `name`.
    static void PlaceBlock(const char* name, double x, double y, BlockLayers layers = {}) {
        PTDT point = Pt(0, x, y + 1);
        LINE line = L(x - 4, y, x + 4, y);
        CIRL circle = Ci(0, x, y, 3);
        DAEN ellipse = El(0, x, y, 6, 3);
        S_WORD text = Tx(0, x - 2, y - 2, 4, 2);
        DPT spline_points[3] = {{x - 3, y - 3}, {x, y + 3}, {x + 3, y - 3}};
        SPLN spline{};
        spline.count = 3;
        spline.points = spline_points;
        DPT poly_points[2] = {{x - 4, y + 4}, {x + 4, y + 4}};
        POLY poly{};
        poly.count = 2;
        poly.points = poly_points;
        DPT label_points[2] = {{x - 4, y - 4}, {x - 2, y - 2}};
        LABEL label{};
        label.leader_count = 2;
        label.leader_points = label_points;
        label.text = Tx(0, x - 2, y - 4, 2, 1);
        DPT balloon_points[2] = {{x + 4, y - 4}, {x + 2, y - 2}};
        BALLOON balloon{};
        balloon.leader_count = 2;
        balloon.leader_points = balloon_points;
        balloon.circle = Ci(0, x + 2, y - 2, 1);
        balloon.text = Tx(0, x + 1, y - 3, 2, 1);
        MEASURE measure{};
        measure.kind = 501;
        measure.line_count = 1;
        measure.lines[0] = L(x - 3, y + 2, x + 3, y + 2, 0, layers.dimension_line);
        measure.text_count = 1;
        measure.texts[0] = T(x - 1, y + 2, 2, 1, 0, layers.dimension_text);
        LINE hatch_line = L(x - 2, y - 1, x + 2, y - 1, 0, layers.hatch_line);
        CIRL hatch_circle = Ci(0, x, y - 1, 1, 0, 0, layers.hatch_circle);
        HATCH hatch{};
        hatch.head.pattern = 1;
        hatch.line_count = 1;
        hatch.lines = &hatch_line;
        if (layers.hatch_circle >= 0) {
            hatch.circle_count = 1;
            hatch.circles = &hatch_circle;
        }
        OBJECT o{};
        std::strcpy(o.head.name, name);
        o.head.layer = static_cast<int16_t>(layers.head);
        o.head.x_scale = o.head.y_scale = 1;
        o.head.colour = -1;
        o.counts = OBJ_COUNT{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        o.points = &point;
        o.lines = &line;
        o.circles = &circle;
        o.ellipses = &ellipse;
        o.texts = &text;
        o.splines = &spline;
        o.polylines = &poly;
        o.labels = &label;
        o.balloons = &balloon;
        o.measures = &measure;
        o.hatchings = &hatch;
        LINK link{};
        link.head = o.head;
        ASSERT_EQ(CObjectList().MakeObject(&link, &o), 1);
    }

    // ---- The drawing as undo must give it back ----

    static std::vector<std::string> Elements() {
        std::vector<std::string> out;
        for (int32_t i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            out.push_back(Key("wall", {w.param.start.x, w.param.start.y, w.param.end.x, w.param.end.y}));
        }
        for (int32_t i = 0; i < CPillarList::No; ++i) {
            const PILLAR& p = CPillarList::data[i];
            out.push_back(Key("pillar", {p.param.position.x, p.param.position.y}));
        }
        for (int32_t i = 0; i < COpenwallList::No; ++i) {
            const OPEN& o = COpenwallList::data[i];
            out.push_back(Key("opening", {o.frame[0].straight.lines[0].x1, o.param.width}));
        }
        for (int32_t i = 0; i < CSignList::No; ++i) {
            const SIGN& s = CSignList::data[i];
            const SGN_NO n = s.counts;
            out.push_back(Key("sign", {double(n.line_count), double(n.circle_count), double(n.text_count),
                                       n.line_count > 0 ? s.lines[0].x1 : 0.0,
                                       n.text_count > 0 ? s.texts[0].c1.x : 0.0}));
        }
        for (int32_t i = 0; i < CMeasureList::No; ++i) {
            const MEASURE& m = CMeasureList::data[i];
            out.push_back(Key("dimension", {double(m.line_count), double(m.text_count), m.lines[0].x1}));
        }
        for (int32_t i = 0; i < CHatchingList::No; ++i) {
            const HATCH& h = CHatchingList::data[i];
            out.push_back(Key("hatching", {double(h.head.pattern), double(h.point_count),
                                           h.point_count > 0 ? h.points[0].x : 0.0,
                                           double(h.boundary_line_count)}));
        }
        for (int32_t i = 0; i < CObjectList::No; ++i) {
            const OBJECT& o = CObjectList::data[i];
            const OBJ_COUNT n = o.counts;
            out.push_back(Key("block", {double(n.point_count), double(n.line_count), double(n.circle_count),
                                        double(n.ellipse_count), double(n.text_count), double(n.spline_count),
                                        double(n.polyline_count), double(n.label_count),
                                        double(n.balloon_count), double(n.measure_count), double(n.hatch_count),
                                        o.lines != nullptr ? o.lines[0].x1 : 0.0}));
        }
        for (int32_t i = 0; i < CBitmapList::No; ++i) {
            const BMPDATA& b = CBitmapList::data[i];
            out.push_back(Key("bitmap", {b.corners[0].x, b.corners[0].y, b.corners[2].x, b.corners[2].y}));
        }
        for (int32_t i = 0; i < CPolyList::No; ++i) {
            const POLY& p = CPolyList::data[i];
            out.push_back(Key("polyline", {double(p.count), p.points[0].x, p.points[0].y}));
        }
        for (int32_t i = 0; i < CMtextList::No; ++i) {
            const MTEXT& t = CMtextList::data[i];
            out.push_back(Key("text", {t.head.c1.x, t.head.c1.y, double(t.head.text_bytes)}));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string Text(const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& e : v) s += e + "; ";
        return s;
    }
    // The step undone and redone twice, the drawing as before and as after.
    void UndoRedoTwice(const std::vector<std::string>& before, const std::vector<std::string>& after) {
        for (int round = 0; round < 2; ++round) {
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1) << "round " << round;
            EXPECT_EQ(Elements(), before) << "undone, round " << round << ": " << Text(Elements());
            ASSERT_EQ(undo.Redo(), 1) << "round " << round;
            EXPECT_EQ(Elements(), after) << "redone, round " << round << ": " << Text(Elements());
        }
    }
    static bool Repainted() {
        for (const WindowRequest& r : WindowRequests())
            if (r.kind == WindowRequest::Kind::kInvalidate && r.window == kWindow && r.whole) return true;
        return false;
    }
};

// ---- Who may be caught ----

// A sign, a polyline and a multi-line text wholly inside the window go,
// in either mode, only when they are of the pen's group, that group is
// shown and their layer is shown.
TEST_F(ObjectWindowTest, OnlyElementsOfThePensShownGroupOnShownLayersGo) {
    struct Case {
        const char* what;
        int pen_group;
        int group;
        int layer;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"the pen's group", 0, 0, 0, true},
        {"another group", 0, 1, 0, false},
        {"a hidden group, the pen's", 2, 2, 0, false},
        {"a layer shown only", 0, 0, 2, false},
        {"a hidden layer", 0, 0, kHiddenLayer, false},
    };
    for (const Case& c : cases) {
        for (unsigned flags : {kCrossing, kShift}) {
            SCOPED_TRACE(std::string(c.what) + (flags == kShift ? ", inside" : ", crossing"));
            Sign({L(-4, -4, 4, 4, c.group, c.layer), L(-4, 4, 4, -4, c.group, c.layer)});
            Poly({{-5, 10}, {5, 10}}, c.group, c.layer);
            Mtext(-5, -20, c.group, c.layer);
            CPenSpec::hfig.group = static_cast<int16_t>(c.pen_group);
            const int steps = CUndoStack::UndoSteps();
            Window({-30, 30}, {30, -30}, flags);
            const int32_t left = c.removed ? 0 : 1;
            EXPECT_EQ(+CSignList::No, left);
            EXPECT_EQ(+CPolyList::No, left);
            EXPECT_EQ(+CMtextList::No, left);
            EXPECT_EQ(CUndoStack::UndoSteps(), steps + (c.removed ? 1 : 0))
                << "a window that takes nothing records nothing";
            Clear();
        }
    }
}

// Crossing: one touching figure is enough. Inside: one figure reaching out
// keeps the element. A figure that may not be caught ends its array in
// crossing mode (the next array is still tested) and rejects the element
// in inside mode.
TEST_F(ObjectWindowTest, CrossingTakesOneTouchingFigureAndInsideWantsThemAll) {
    const LINE in = L(-5, 0, 5, 0), far = L(100, 60, 140, 60), in_hidden = L(-5, 5, 5, 5, 0, kHiddenLayer);
    const CIRL circle_in = Ci(0, 0, -8, 3);
    struct Case {
        const char* what;
        std::vector<LINE> lines;
        std::vector<CIRL> circles;
        unsigned flags;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"crossing, one line touching", {far, in}, {}, kCrossing, true},
        {"inside, one line reaching out", {in, far}, {}, kShift, false},
        {"inside with the middle button, one line reaching out", {in, far}, {}, kMiddle, false},
        {"inside, all lines and circles in", {in, in}, {circle_in}, kShift, true},
        {"crossing, the lines end at a hidden one", {in_hidden, in}, {}, kCrossing, false},
        {"crossing, the circles are still tested", {in_hidden, in}, {circle_in}, kCrossing, true},
        {"inside, a hidden line rejects", {in, in_hidden}, {circle_in}, kShift, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sign(c.lines, c.circles);
        Window({-20, 20}, {20, -20}, c.flags);
        EXPECT_EQ(+CSignList::No, c.removed ? 0 : 1);
        Clear();
    }
}

// ---- The figures each kind is tested by ----

// A sign's texts do not catch it while it has lines; a sign of texts only
// goes with a window holding its text.
TEST_F(ObjectWindowTest, ASignIsCaughtByItsLinesAndCirclesNotItsTexts) {
    struct Case {
        const char* what;
        std::vector<LINE> lines;
        unsigned flags;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"crossing, its lines away", {L(100, 60, 140, 60)}, kCrossing, false},
        {"inside, its line in", {L(-5, -10, 5, -10)}, kShift, true},
        {"crossing, texts only", {}, kCrossing, false},
        {"inside, texts only", {}, kShift, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sign(c.lines, {}, {T(-5, 0, 10, 4), T(100, 0, 10, 4)});
        Window({-20, 20}, {20, -20}, c.flags);
        EXPECT_EQ(+CSignList::No, c.removed ? 0 : 1);
        Clear();
    }
}

// A grid goes by its lines and circles; its points and texts do not catch
// it.
TEST_F(ObjectWindowTest, AGridIsCaughtByItsLinesAndCircles) {
    struct Case {
        const char* what;
        LINE line;
        CIRL circle;
        unsigned flags;
        bool removed;
    };
    const LINE line_away = L(100, 60, 140, 60), line_in = L(-5, 10, 5, 10);
    const CIRL circle_away = Ci(0, 120, 80, 5), circle_in = Ci(0, 8, -8, 3);
    const std::vector<Case> cases = {
        {"crossing, only its point and text in", line_away, circle_away, kCrossing, false},
        {"crossing, its line in", line_in, circle_away, kCrossing, true},
        {"crossing, its circle in", line_away, circle_in, kCrossing, true},
        {"inside, its line and circle in, its text and point out", line_in, circle_in, kShift, true},
        {"inside, its circle out", line_in, circle_away, kShift, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        STREET grid{};
        grid.line_count = 1;
        grid.lines[0] = c.line;
        grid.circle_count = 1;
        grid.circles[0] = c.circle;
        grid.point_count = 2;
        grid.points[0] = Pt(0, 0, 0);
        grid.points[1] = Pt(0, 0, 90);
        grid.text_count = 2;
        grid.texts[0] = T(-5, -5, 10, 4);
        grid.texts[1] = T(0, 80, 10, 4);
        std::memcpy(&CStreetList::data[0], &grid, sizeof grid);
        CStreetList::No = 1;
        Window({-20, 20}, {20, -20}, c.flags);
        EXPECT_EQ(+CStreetList::No, c.removed ? 0 : 1);
        Clear();
    }
}

// A dimension is decided by its points and lines, then its first circle,
// then its first text; its other circles and texts and its measured points
// are not looked at.
TEST_F(ObjectWindowTest, ADimensionIsDecidedByItsPointsLinesFirstCircleAndFirstText) {
    const LINE line_away = L(100, 60, 140, 60), line_in = L(-5, 0, 5, 0);
    const CIRL circle_away = Ci(0, 120, 80, 3), circle_in = Ci(0, 0, 8, 3);
    const TEXT text_away = T(100, 80, 10, 4), text_in = T(-5, -10, 10, 4);
    struct Case {
        const char* what;
        std::vector<LINE> lines;
        std::vector<CIRL> circles;
        std::vector<TEXT> texts;
        bool measured_in;
        unsigned flags;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"crossing, its line in", {line_in}, {}, {}, false, kCrossing, true},
        {"crossing, its first circle in", {line_away}, {circle_in, circle_away}, {}, false, kCrossing, true},
        {"crossing, only its second circle in", {line_away}, {circle_away, circle_in}, {}, false, kCrossing, false},
        {"crossing, its first text in", {line_away}, {circle_away}, {text_in, text_away}, false, kCrossing, true},
        {"crossing, only its second text in", {line_away}, {circle_away}, {text_away, text_in}, false, kCrossing,
         false},
        {"crossing, only its measured points in", {line_away}, {}, {text_away}, true, kCrossing, false},
        {"inside, its second circle and text out", {line_in}, {circle_in, circle_away}, {text_in, text_away}, false,
         kShift, true},
        {"inside, its first text out", {line_in}, {circle_in}, {text_away, text_in}, false, kShift, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MEASURE m{};
        m.line_count = static_cast<uint8_t>(c.lines.size());
        for (size_t k = 0; k < c.lines.size(); ++k) m.lines[k] = c.lines[k];
        m.circle_count = static_cast<uint8_t>(c.circles.size());
        for (size_t k = 0; k < c.circles.size(); ++k) m.circles[k] = c.circles[k];
        m.text_count = static_cast<uint8_t>(c.texts.size());
        for (size_t k = 0; k < c.texts.size(); ++k) m.texts[k] = c.texts[k];
        const DPT measured = c.measured_in ? DPT{0, 0} : DPT{120, 60};
        m.def_points[0] = m.def_points[1] = measured;
        Dimension(m);
        Window({-20, 20}, {20, -20}, c.flags);
        EXPECT_EQ(+CMeasureList::No, c.removed ? 0 : 1);
        Clear();
    }
}

// A multi-line text is tested line by line.
TEST_F(ObjectWindowTest, AMultiLineTextIsTestedLineByLine) {
    Mtext(0, 0);
    S_WORD first{}, second{};
    ASSERT_EQ(CMtextList().GetStext(&CMtextList::data[0], 0, &first), 1);
    ASSERT_EQ(CMtextList().GetStext(&CMtextList::data[0], 1, &second), 1);
    const double top = std::max({first.c1.y, first.c2.y, first.c3.y, first.c4.y});
    const double split = (std::min({first.c1.y, first.c2.y, first.c3.y, first.c4.y}) +
                          std::max({second.c1.y, second.c2.y, second.c3.y, second.c4.y})) / 2;
    const double bottom = std::min({second.c1.y, second.c2.y, second.c3.y, second.c4.y});
    ASSERT_LT(bottom + 1, split) << "the lines lie apart";
    ASSERT_LT(split + 1, top);
    Clear();
    struct Case {
        const char* what;
        DPT a, b;
        unsigned flags;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"crossing, the second line touched", {-30, split - 0.5}, {30, bottom - 20}, kCrossing, true},
        {"inside, only the first line held", {-30, top + 20}, {30, split + 0.5}, kShift, false},
        {"inside, both lines held", {-30, top + 20}, {30, bottom - 20}, kShift, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mtext(0, 0);
        Window(c.a, c.b, c.flags);
        EXPECT_EQ(+CMtextList::No, c.removed ? 0 : 1);
        Clear();
    }
}

// A hatching goes by its pattern figures, never its boundary; a solid fill
// by the edges of its polygon, the closing one from the last point back to
// the first included.
TEST_F(ObjectWindowTest, AHatchingIsCaughtByItsPatternAndASolidFillByItsEdges) {
    const std::vector<DPT> square = {{0, -20}, {40, -20}, {40, 20}, {0, 20}};  // closing edge on x = 0
    const std::vector<LINE> boundary = {L(-2, -30, -2, 30)};
    struct Case {
        const char* what;
        int pattern;
        DPT a, b;
        unsigned flags;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"solid, only the closing edge crossed", kHatchSolidFill, {-5, 5}, {5, -5}, kCrossing, true},
        {"another pattern, its points outside, its boundary crossed", 1, {-5, 5}, {5, -5}, kCrossing, false},
        {"another pattern, a point in", 1, {-8, 28}, {8, 12}, kCrossing, true},
        {"solid, inside, every point held", kHatchSolidFill, {-10, 30}, {50, -30}, kShift, true},
        {"solid, inside, one point out", kHatchSolidFill, {-10, 15}, {50, -30}, kShift, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hatching(c.pattern, square, boundary);
        const std::vector<std::string> before = Elements();
        Window(c.a, c.b, c.flags);
        EXPECT_EQ(+CHatchingList::No, c.removed ? 0 : 1);
        if (c.removed) UndoRedoTwice(before, {});
        Clear();
    }
}

// ---- The group's turn ----

// In a group turned by a quarter, figures and records are tested turned
// (a base point (x, y) is tested at (-y, x)); a bitmap on its stored
// corners; the records left are not turned.
TEST_F(ObjectWindowTest, TheGroupsTurnAppliesToAllButBitmaps) {
    CZemInfo::_tbl->group[1].angle = M_PI / 2;
    CPenSpec::hfig.group = 1;
    // The window holds base (40..60, -10..10) of the unturned frame.
    const DPT a{40, 10}, b{60, -10};
    struct Case {
        const char* what;
        DPT at;  // where the element lies as stored
        bool removed;
    };
    const std::vector<Case> cases = {
        {"stored in the window", {50, 0}, false},
        {"stored where the turn takes it into the window", {0, -50}, true},
    };
    for (unsigned flags : {kCrossing, kShift}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (flags == kShift ? ", inside" : ", crossing"));
            const double x = c.at.x, y = c.at.y;
            Sign({L(x - 3, y - 3, x + 3, y + 3, 1), L(x - 3, y + 3, x + 3, y - 3, 1)});
            Poly({{x - 3, y}, {x + 3, y}}, 1);
            Bitmap({{x - 3, y + 3}, {x + 3, y + 3}, {x + 3, y - 3}, {x - 3, y - 3}}, 1);
            CPenSpec::hfig.group = 1;
            Window(a, b, flags);
            EXPECT_EQ(+CSignList::No, c.removed ? 0 : 1);
            EXPECT_EQ(+CPolyList::No, c.removed ? 0 : 1);
            EXPECT_EQ(+CBitmapList::No, c.removed ? 1 : 0) << "a bitmap is tested as stored";
            if (CPolyList::No == 1) {
                EXPECT_EQ(CPolyList::data[0].points[0].x, x - 3) << "the test turned a copy";
                EXPECT_EQ(CPolyList::data[0].points[0].y, y);
            }
            Clear();
        }
    }
}

// Inside mode takes a bitmap by its first and third corners alone; the
// crossing mode as the bitmap list finds it at the window.
TEST_F(ObjectWindowTest, ABitmapIsTestedOnItsCorners) {
    struct Case {
        const char* what;
        DPT corners[4];
        unsigned flags;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"inside, its first and third corners held, the others out",
         {{-5, 5}, {30, 5}, {5, -5}, {-30, -5}}, kShift, true},
        {"inside, its third corner out", {{-5, 5}, {5, 5}, {25, -5}, {-5, -5}}, kShift, false},
        {"crossing, an edge through the window", {{-5, 5}, {30, 5}, {30, -5}, {-5, -5}}, kCrossing, true},
        {"crossing, away", {{50, 5}, {60, 5}, {60, -5}, {50, -5}}, kCrossing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap(c.corners);
        Window({-10, 10}, {10, -10}, c.flags);
        EXPECT_EQ(+CBitmapList::No, c.removed ? 0 : 1);
        Clear();
    }
}

// ---- The walk ----

// The record that a removal moves into the freed slot is tested next, and
// a window over every element of a list empties it.
TEST_F(ObjectWindowTest, TheRecordMovedIntoAFreedSlotIsTestedToo) {
    struct Case {
        std::vector<bool> in;
    };
    const std::vector<Case> cases = {
        {{true, false, true}}, {{true, true, true}}, {{true, true, false}}, {{false, true, true}},
    };
    for (const Case& c : cases) {
        std::string what;
        for (bool in : c.in) what += in ? "in " : "out ";
        SCOPED_TRACE(what);
        std::vector<double> kept;
        for (size_t k = 0; k < c.in.size(); ++k) {
            const double x = (c.in[k] ? -15 : 60) + 10.0 * static_cast<double>(k);
            Poly({{x, 0}, {x + 4, 0}});
            Sign({L(x, 5, x + 4, 5)});
            if (!c.in[k]) kept.push_back(x);
        }
        Window({-20, 20}, {20, -20}, kCrossing);
        ASSERT_EQ(+CPolyList::No, static_cast<int32_t>(kept.size()));
        ASSERT_EQ(+CSignList::No, static_cast<int32_t>(kept.size()));
        for (size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(CPolyList::data[k].points[0].x, kept[k]);
        Clear();
    }
}

// The corners may come in any order.
TEST_F(ObjectWindowTest, TheCornersMayComeInAnyOrder) {
    const DPT corners[4][2] = {{{-20, 20}, {20, -20}}, {{20, -20}, {-20, 20}}, {{20, 20}, {-20, -20}},
                               {{-20, -20}, {20, 20}}};
    for (const auto& c : corners) {
        for (unsigned flags : {kCrossing, kShift}) {
            SCOPED_TRACE(std::to_string(c[0].x) + "," + std::to_string(c[0].y) + (flags == kShift ? " inside" : ""));
            Poly({{-5, 0}, {5, 0}});      // held
            Poly({{10, 10}, {40, 10}});   // crossing the right side
            Poly({{60, 60}, {80, 60}});   // away
            Window(c[0], c[1], flags);
            EXPECT_EQ(+CPolyList::No, flags == kShift ? 2 : 1);
            Clear();
        }
    }
}

// ---- Repairs ----

// A wall from base (0, 0) to (100, 0) with a door near its end, a wall
// meeting it at its start, a pillar at its end and a wall far away; the
// walls are left holding one figure, which a renewal puts right.
TEST_F(ObjectWindowTest, ARemovedWallLetsItsOpeningsGoAndRenewsItsNeighbours) {
    AddWall({0, 0}, {100, 0});
    AddWall({0, 0}, {0, -100});
    AddWall({0, 60}, {80, 60});
    AddPillar({100, 0}, 5);
    AddOpening(88, 0, 8);
    for (int32_t i : {1, 2}) CWallList::data[i].line_count = 1;
    pick.GetDataFromList();
    const std::vector<std::string> before = Elements();
    ClearWindowRequests();
    Window({20, 20}, {80, -20}, kCrossing);  // the first wall alone
    ASSERT_EQ(+CWallList::No, 2);
    for (int32_t i = 0; i < 2; ++i) {
        const WALL& w = CWallList::data[i];
        if (w.param.end.y == -100) {
            EXPECT_NE(+w.line_count, 1) << "the meeting wall renewed";
        } else {
            EXPECT_EQ(+w.line_count, 1) << "the far wall left alone";
        }
    }
    EXPECT_EQ(+CPillarList::No, 1);
    ASSERT_EQ(+COpenwallList::No, 1);
    EXPECT_EQ(+COpenwallList::data[0].param.sill, 0) << "hidden";
    EXPECT_EQ(+COpenwallList::data[0].line_count, 4) << "cut to its guide figures";
    EXPECT_TRUE(Repainted()) << "what the repairs changed is shown";
    UndoRedoTwice(before, Elements());
}

// A removed pillar draws the straight wall running into it on to its
// point; a wall it does not touch keeps its ends.
TEST_F(ObjectWindowTest, ARemovedPillarDrawsTheWallsIntoIt) {
    AddWall({0, 0}, {95, 0});
    AddWall({0, 40}, {80, 40});
    AddPillar({100, 0}, 5);
    pick.GetDataFromList();
    Window({88, 15}, {115, -15}, kShift);  // the pillar wholly, the wall in part
    EXPECT_EQ(+CPillarList::No, 0);
    ASSERT_EQ(+CWallList::No, 2);
    for (int32_t i = 0; i < 2; ++i) {
        const DPT end = CWallList::data[i].param.end;
        EXPECT_EQ(end.x, end.y == 0 ? 100 : 80) << "wall " << i;
    }
}

// The lists erase what they remove in the background's colour, over
// whatever lies beneath: a window that removed anything, repaired or not,
// has the drawing painted anew; one that caught nothing asks for no
// repaint.
TEST_F(ObjectWindowTest, ARemovalIsPaintedAnewAndAnEmptyWindowIsNot) {
    AddWall({0, 60}, {80, 60});
    Poly({{-5, 0}, {5, 0}});
    pick.GetDataFromList();
    ClearWindowRequests();
    Window({-20, 20}, {20, -20}, kCrossing);
    EXPECT_EQ(+CPolyList::No, 0);
    EXPECT_EQ(+CWallList::No, 1);
    EXPECT_TRUE(Repainted());
    ClearWindowRequests();
    Window({200, 220}, {220, 200}, kCrossing);
    EXPECT_EQ(+CWallList::No, 1);
    EXPECT_FALSE(Repainted());
    // A click on an element removes it and paints the drawing anew too,
    // with nothing repaired around it.
    ClearWindowRequests();
    MoveClick(250, 94);  // the wall's lower face
    EXPECT_EQ(+CWallList::No, 0);
    EXPECT_TRUE(Repainted());
}

// ---- Placed blocks and undo ----

// A placed block is caught by any of its eleven arrays, judged by their
// own headers, and comes back whole with its link.
TEST_F(ObjectWindowTest, APlacedBlockComesBackWholeWithItsLink) {
    struct Case {
        const char* what;
        int layer;
        DPT a, b;
        unsigned flags;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"crossing, its figures touched", 0, {-2, 20}, {20, -20}, kCrossing, true},
        {"inside, held whole", 0, {-20, 20}, {20, -20}, kShift, true},
        {"inside, a part out", 0, {-3, 20}, {20, -20}, kShift, false},
        {"on a layer shown only", 2, {-20, 20}, {20, -20}, kCrossing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockLayers layers;
        layers.head = c.layer;
        PlaceBlock("ALL", 0, 0, layers);
        const std::vector<std::string> before = Elements();
        const int32_t reg_no = int32_t{CObjectList::insert[0].head.reg_no};
        Window(c.a, c.b, c.flags);
        EXPECT_EQ(+CObjectList::No, c.removed ? 0 : 1);
        if (c.removed) {
            UndoRedoTwice(before, {});
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            ASSERT_EQ(+CObjectList::No, 1);
            EXPECT_EQ(int32_t{CObjectList::insert[0].head.reg_no}, reg_no) << "placed again from its master";
        }
        Clear();
    }
}

// Inside a block, a dimension is judged by its first text's header and a
// hatching by the first figure of its last pattern array holding any.
TEST_F(ObjectWindowTest, ABlocksDimensionsAndHatchingsAreJudgedByTheirOwnHeaders) {
    struct Case {
        const char* what;
        BlockLayers layers;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"all shown", {-1, 0, 0, 0, 0}, true},
        {"the dimension's first text hidden", {-1, 0, kHiddenLayer, 0, -1}, false},
        {"the dimension's line hidden", {-1, kHiddenLayer, 0, 0, -1}, true},
        {"the hatching's circle hidden", {-1, 0, 0, 0, kHiddenLayer}, false},
        {"the hatching's line hidden, its circle shown", {-1, 0, 0, kHiddenLayer, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceBlock("ALL", 0, 0, c.layers);
        Window({-20, 20}, {20, -20}, kShift);
        EXPECT_EQ(+CObjectList::No, c.removed ? 0 : 1);
        Clear();
    }
}

// A placed block whose insertion link the drawing lost is still removed,
// and undo places it again from its master.
TEST_F(ObjectWindowTest, APlacedBlockWithoutItsLinkComesBackFromItsMaster) {
    PlaceBlock("ALL", 0, 0);
    PlaceBlock("OTHER", 100, 60);
    const std::vector<std::string> before = Elements();
    CObjectList::insert[0].head.obj_no += 1000;  // no link carries the first block's number
    Window({-20, 20}, {20, -20}, kCrossing);
    ASSERT_EQ(+CObjectList::No, 1);
    const std::vector<std::string> after = Elements();
    UndoRedoTwice(before, after);
}

// Many kinds in one window: one undo step, undone and redone twice.
TEST_F(ObjectWindowTest, OneWindowIsOneUndoStep) {
    AddWall({-10, 0}, {10, 0});
    Sign({L(-4, 10, 4, 10)});
    Poly({{-5, -10}, {5, -10}});
    Hatching(kHatchSolidFill, {{-8, 14}, {8, 14}, {0, 18}});
    Mtext(-8, -19);
    PlaceBlock("ALL", 0, 0);
    Sign({L(100, 60, 140, 60)});  // away
    pick.GetDataFromList();
    const std::vector<std::string> before = Elements();
    const int steps = CUndoStack::UndoSteps();
    Window({-30, 30}, {30, -30}, kCrossing);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(+CWallList::No, 0);
    EXPECT_EQ(+CSignList::No, 1);
    EXPECT_EQ(+CPolyList::No, 0);
    EXPECT_EQ(+CHatchingList::No, 0);
    EXPECT_EQ(+CMtextList::No, 0);
    EXPECT_EQ(+CObjectList::No, 0);
    EXPECT_EQ(+CWorkList::obj.num[kObjWall], 0) << "the copies released";
    UndoRedoTwice(before, Elements());
}

}  // namespace

}  // namespace object_window_removal_test
