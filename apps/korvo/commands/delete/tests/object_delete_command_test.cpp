// The object delete (633) driven through the module's binding on a
// recording surface: the hover mark follows the element under the cursor,
// a click removes the element, a window removes the elements it touches
// (or holds wholly, with Shift), each one undo step, and single figures
// and elements on layers that are not editable stay. The pick of every
// element list, by its figures or as a whole; the marks as the hover moves
// and as the command ends; the click's repairs of walls and pillars around
// what it removed, and the undo that brings it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "composite_scene.h"
#include "platform/wnd.h"
#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "delete/object_delete_command_register.h"
#include "delete/tests/delete_command_fixture.h"
#include "shared/tests/wall_frames.h"
#include "gridset/gridset.h"
#include "shared/tests/every_kind_scene.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"

namespace object_delete_command_test {

namespace {

constexpr HWND kWindow = 0x5d41;
constexpr COLORREF kMarkColour = 0xFF00FF;  // the hover marks' selection colour
constexpr double kDegree = 3.1415926535898 / 180;

// The window point of a base point (rate 1: window = base x + 210,
// 148.5 - base y).
POINT W(DPT b) {
    return POINT{static_cast<LONG>(std::lround(b.x + 210)), static_cast<LONG>(std::lround(148.5 - b.y))};
}

// Two recorded primitives drawn through the same points.
bool SamePlace(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; });
}

std::string Key(const char* kind, std::initializer_list<double> values) { return ElementKey(kind, values); }

class ObjectDeleteTest : public EveryKindSceneTest<DeleteCommandTest> {
protected:
    ObjectDeleteTest() : EveryKindSceneTest(kWindow, "/home/user/object_delete.zem") {}

    void SetUp() override {
        DeleteCommandTest::SetUp();
        module = BindModule<CObjectDeleteCommand>();
        CObjectDeleteCommand::ClearObjectPicks();
    }
    void TearDown() override {
        DeleteCommandTest::TearDown();
        CWallList().FreeMemory();
        CPillarList().FreeMemory();
        COpenwallList().FreeMemory();
        CArcObjList().FreeMemory();
        CObjectList().FreeMemory();
        CObjectDeleteCommand::ClearObjectPicks();
    }

    // A straight wall 10 thick along window y from x1 to x2, on `layer`.
    static void Wall(double x1, double x2, double y, int layer = 0) {
        const DPT a = B(x1, y), b = B(x2, y);
        B_WALL wall{};
        wall.layer = static_cast<int16_t>(layer);
        FRAME1 frame{};
        for (STRAIGHT_SIDE& side : frame.sides) {
            side.lines[0] = Ln(0, a.x, a.y - 5, b.x, b.y - 5, layer);
            side.lines[1] = Ln(0, a.x, a.y + 5, b.x, b.y + 5, layer);
            side.lines[2] = Ln(0, a.x, a.y - 5, a.x, a.y + 5, layer);
            side.lines[3] = Ln(0, b.x, b.y - 5, b.x, b.y + 5, layer);
        }
        ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    }
    // A window from (x1, y1) to (x2, y2), the second click with `flags`.
    void Window(int x1, int y1, int x2, int y2, unsigned flags = 0) {
        MoveClick(x1, y1);
        ASSERT_TRUE(CObjectDeleteCommand::WindowOpen());
        Move(x2, y2);
        module.on_mouse(513, flags, x2, y2);
        ASSERT_FALSE(CObjectDeleteCommand::WindowOpen());
    }
    static int Picked(int slot) { return CObjectDeleteCommand::Picks()[slot]; }
    // The slots naming an element, as "slot:index".
    static std::vector<std::string> PickedSlots() {
        std::vector<std::string> out;
        for (int slot = 0; slot < object_removal::kSlots; ++slot) {
            if (Picked(slot) != -1) out.push_back(std::to_string(slot) + ":" + std::to_string(Picked(slot)));
        }
        return out;
    }
    // Each step undone and made again, twice, with the wall counts between.
    void UndoRedoTwice(int32_t walls_before, int32_t walls_after) {
        for (int round = 0; round < 2; ++round) {
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(+CWallList::No, walls_before) << "undone, round " << round;
            ASSERT_EQ(undo.Redo(), 1);
            EXPECT_EQ(+CWallList::No, walls_after) << "redone, round " << round;
        }
    }

    // ---- Walls, pillars, openings, fittings and blocks in base coordinates

    static void StraightWall(DPT s, DPT e, double h) { ASSERT_EQ(MakeStraightWall(s, e, h), 1); }
    static void ArcWall(DPT centre, double r, double h, double a0, double a1) {
        ASSERT_EQ(MakeArcWall(centre, r, h, a0, a1), 1);
    }
    static void RoundPillar(DPT p, double r) { ASSERT_EQ(MakeRoundPillar(p, r), 1); }
    // `sill` 0 is an opening that is not shown.
    static void StraightOpening(DPT c, double w, double h, uint8_t sill = 1) {
        ASSERT_EQ(MakeStraightOpening(c, w, h, sill), 1);
    }
    static void ArcOpening(DPT centre, double r, double h, double a0, double a1) {
        ASSERT_EQ(MakeArcOpening(centre, r, h, a0, a1), 1);
    }
    // A fitting drawn as the rectangle of its corners, the first (x1, y1),
    // the third (x2, y2).
    static void Fitting(double x1, double y1, double x2, double y2) { ASSERT_EQ(MakeFitting(x1, y1, x2, y2), 1); }
    // A block of lines and circles placed where they were drawn.
    static void PlaceBlock(const char* name, std::vector<LINE> lines, std::vector<CIRL> circles = {}) {
        OBJECT o{};
        std::strcpy(o.head.name, name);
        o.head.x_scale = o.head.y_scale = 1;
        o.head.colour = -1;
        o.counts.line_count = static_cast<int32_t>(lines.size());
        o.counts.circle_count = static_cast<int32_t>(circles.size());
        o.lines = lines.empty() ? nullptr : lines.data();
        o.circles = circles.empty() ? nullptr : circles.data();
        LINK link{};
        link.head = o.head;
        ASSERT_EQ(CObjectList().MakeObject(&link, &o), 1);
    }
    // The drawing laid as the commands leave it: every wall and pillar cut
    // at its neighbours, and on the screen.
    void Joined() {
        CWorkList::RejoinElements();
        pick.GetDataFromList();
    }

    // ---- The drawing as undo must give it back: every element by what
    // places it. Undo gives back the elements the step took; the walls it
    // ran on into a removed pillar keep their new ends, and openings let
    // go stay so, so a wall is known by its start and an opening by its
    // frame.
    static std::vector<std::string> Elements() {
        std::vector<std::string> out;
        for (int32_t i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            const CIRL face = w.frame[0].arc.faces[0];
            out.push_back(w.circle_count > 0 ? Key("arc wall", {face.x, face.y, face.radius})
                                             : Key("wall", {w.param.start.x, w.param.start.y}));
        }
        for (int32_t i = 0; i < CPillarList::No; ++i) {
            const PILLAR& p = CPillarList::data[i];
            out.push_back(Key("pillar", {p.param.position.x, p.param.position.y, double(p.circle_count)}));
        }
        for (int32_t i = 0; i < COpenwallList::No; ++i) {
            const OPEN& o = COpenwallList::data[i];
            const LINE first = o.frame[0].straight.lines[0];
            out.push_back(Key("opening", {first.x1, first.y1, o.param.width}));
        }
        for (int32_t i = 0; i < CArcObjList::No; ++i) {
            const ARCOBJ& a = CArcObjList::data[i];
            out.push_back(Key("fitting", {a.param.corners[0].x, a.param.corners[0].y}));
        }
        for (int32_t i = 0; i < CObjectList::No; ++i) {
            const OBJECT& o = CObjectList::data[i];
            std::string k = std::string("block ") + o.head.name;
            for (int32_t j = 0; o.lines != nullptr && j < o.counts.line_count; ++j)
                k += Key("", {o.lines[j].x1, o.lines[j].y1, o.lines[j].x2, o.lines[j].y2});
            for (int32_t j = 0; o.circles != nullptr && j < o.counts.circle_count; ++j)
                k += Key("", {o.circles[j].x, o.circles[j].y, o.circles[j].radius});
            out.push_back(k);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    void UndoRedoTwice(const std::vector<std::string>& before, const std::vector<std::string>& after) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(Elements(), before) << "undone";
            ASSERT_EQ(undo.Redo(), 1);
            EXPECT_EQ(Elements(), after) << "redone";
        }
    }
    // Whether a wall holds a face line from x1 to x2 (base), uncut.
    static bool HasWholeFace(int32_t wall, double x1, double x2) {
        const WALL& w = CWallList::data[wall];
        for (int32_t k = 0; k < w.line_count; ++k) {
            const LINE l = w.lines[k];
            if (std::fabs(l.y1 - l.y2) < 1e-9 && std::fmin(l.x1, l.x2) < x1 + 1e-6 && std::fmax(l.x1, l.x2) > x2 - 1e-6)
                return true;
        }
        return false;
    }
    static double FarthestX(int32_t wall) {
        const WALL& w = CWallList::data[wall];
        double x = -1e300;
        for (int32_t k = 0; k < w.line_count; ++k) x = std::fmax(x, std::fmax(w.lines[k].x1, w.lines[k].x2));
        return x;
    }

    // ---- One element of every kind, in lists of their own for the case

    // The middle of the first line of the scene's multi-line text.
    DPT MtextLine() {
        S_WORD w{};
        EXPECT_EQ(CMtextList().GetStext(&scene_.mtext, 0, &w), 1);
        return DPT{(w.c1.x + w.c3.x) / 2, (w.c1.y + w.c3.y) / 2};
    }

    std::vector<LINE> lines_;
    std::vector<CIRL> circles_;
};

// The mark follows the element under the cursor and names its kind; a
// single figure is no element.
TEST_F(ObjectDeleteTest, TheHoverFollowsTheElementUnderTheCursor) {
    Wall(100, 200, 100);
    Wall(100, 200, 200);
    Put(Scene{{{250, 150, 350, 150}}});
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    Move(150, 95);
    EXPECT_EQ(Picked(1), 0);
    Move(150, 205);
    EXPECT_EQ(Picked(1), 1);
    Move(300, 150);
    for (int slot = 0; slot < object_removal::kSlots; ++slot) EXPECT_EQ(Picked(slot), -1) << slot;
    CObjectDeleteCommand probe;
    char name[40] = "unchanged";
    EXPECT_EQ(probe.GetObjectKindName(300, 150, name), 0);
    EXPECT_STREQ(name, "unchanged");
    EXPECT_EQ(probe.GetObjectKindName(150, 95, name), 1);
    EXPECT_EQ(std::string(name), "壁オブジェクト");
    EXPECT_EQ(Guide(), "削除するオブェクトを選択してください。");
}

// A click on a wall removes it in one undo step; a click on a single
// figure opens a window instead and removes nothing.
TEST_F(ObjectDeleteTest, AClickRemovesTheElementUnderIt) {
    Wall(100, 200, 100);
    Wall(100, 200, 200);
    Put(Scene{{{250, 150, 350, 150}}});
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    const int steps = CUndoStack::UndoSteps();
    MoveClick(150, 205);
    EXPECT_EQ(+CWallList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_FALSE(CObjectDeleteCommand::WindowOpen()) << "the command stays, with no window";
    UndoRedoTwice(2, 1);
    MoveClick(300, 150);
    EXPECT_TRUE(CObjectDeleteCommand::WindowOpen());
    EXPECT_EQ(Lines(), 1);
    RightClick(300, 150);
    EXPECT_FALSE(CObjectDeleteCommand::WindowOpen());
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
}

// A window removes the walls it touches, or with Shift those wholly
// inside; single figures and walls on a layer that is not editable stay.
TEST_F(ObjectDeleteTest, AWindowRemovesTheElementsItCatches) {
    struct Case {
        const char* name;
        unsigned flags;
        int32_t walls_left;
    };
    for (const Case& c : {Case{"touching", 0u, 1}, Case{"wholly inside (Shift)", 4u, 2},
                          Case{"wholly inside (middle button)", 0x10u, 2}}) {
        SCOPED_TRACE(c.name);
        Wall(100, 200, 100);      // wholly inside
        Wall(150, 380, 150);      // reaches out of the window
        Wall(100, 200, 200, 2);   // inside, on a layer not editable
        Put(Scene{{{120, 120, 180, 120}}});
        ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
        const int steps = CUndoStack::UndoSteps();
        Window(80, 80, 250, 230, c.flags);
        EXPECT_EQ(+CWallList::No, c.walls_left);
        EXPECT_EQ(Lines(), 1) << "single figures stay";
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
        UndoRedoTwice(3, c.walls_left);
        EXPECT_EQ(+CWorkList::obj.num[kObjWall], 0);
        module.release();
        CWallList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
    }
}

// A window over every wall empties the list, each wall copied once into
// the slots prepared for it, and one undo brings them all back.
TEST_F(ObjectDeleteTest, AWindowOverEveryElementEmptiesTheList) {
    for (int k = 0; k < 6; ++k) Wall(60, 360, 40 + 40 * k);
    pick.GetDataFromList();
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    Window(20, 20, 400, 290);
    EXPECT_EQ(+CWallList::No, 0);
    EXPECT_EQ(CWorkList::TakeShortfall(), 0) << "no wall left out for want of a slot";
    UndoRedoTwice(6, 0);
}


// The window's band goes at the right button, at a cancel and at the click
// that takes it (over nothing here) by being drawn once more: nothing
// inverted is left and no line is painted in the background's colour,
// which would cut what the band crossed.
TEST_F(ObjectDeleteTest, TheWindowsBandComesOffWithoutCuttingWhatItCrossed) {    const std::function<void()> ends[] = {
        [this] { module.on_mouse(WM_RBUTTONDOWN, 0, 300, 250); },
        [this] { module.cancel(); },
        [this] { module.on_mouse(WM_LBUTTONDOWN, 0, 300, 250); },
    };
    for (size_t k = 0; k < std::size(ends); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
        MoveClick(20, 20);
        ASSERT_TRUE(CObjectDeleteCommand::WindowOpen());
        Move(200, 200);
        Move(300, 250);
        ASSERT_FALSE(surface.XorLeft().empty()) << "the band is shown";
        const size_t before = surface.Log().size();
        ends[k]();
        EXPECT_FALSE(CObjectDeleteCommand::WindowOpen());
        EXPECT_TRUE(surface.XorLeft().empty());
        for (size_t i = before; i < surface.Log().size(); ++i) {
            EXPECT_NE(surface.Log()[i].colour, CDraw::BkColor) << "a background line drawn";
        }
        surface.Clear();
    }
}

// ---- The pick ----

// Every list is picked on its element and not beside it, with all of them
// in the drawing at once; the kind's name comes with it.
TEST_F(ObjectDeleteTest, EveryListIsPickedOnItsElementAndNotBesideIt) {
    UseScene();
    struct Row {
        int slot;
        const char* name;
        DPT on;
        DPT beside;
        int index;
    };
    const std::vector<Row> rows = {
        {0, "通り芯オブジェクト", {-170, 130}, {-180, 120}, 0},  // beside: its point, which is not tested
        {1, "壁オブジェクト", {-120, 130}, {-120, 140}, 0},
        {2, "柱オブジェクト", {-85, 130}, {-85, 140}, 0},
        {3, "開口部オブジェクト", {-30, 130}, {-30, 140}, 0},
        {4, "鉄骨柱オブジェクト", {5, 130}, {5, 140}, 0},
        {5, "建具オブジェクト", {-60, 120}, {-60, 140}, 0},
        {6, "記号オブジェクト", {46, 119}, {30, 140}, 0},
        // The pattern is hit; the boundary a fill was made from is not.
        {7, "ハッチングオブジェクト", {100, 122.5}, {70, 130}, 1},
        {8, "一般オブジェクト", {103, -47}, {0, -60}, 0},   // the label the block holds
        {8, "一般オブジェクト", {72.5, -95}, {0, -60}, 0},  // the hatching it holds
        {9, "階段オブジェクト", {170, 110}, {200, 105}, 0},
        {10, "躯体オブジェクト", {170, 90}, {170, 80}, 0},
        {11, "寸法線オブジェクト", {150, 125}, {180, 140}, 0},
        {12, "マルチテキストオブジェクト", MtextLine(), {130, 80}, 0},
        {13, "画像オブジェクト", {-180, 30}, {-160, 30}, 0},  // inside the image, away from its edges
        {14, "曲線", {-150, 60}, {-130, 50}, 0},
        {15, "折れ線", {-95, 70}, {-90, 50}, 0},
        {16, "ラベル", {-34, 78}, {-60, 90}, 0},
        {17, "バルーン", {2, 79}, {-20, 90}, 0},
        {18, "等高線", {30, 70}, {40, 60}, 0},
        {19, "測量点", {80, 70}, {80, 55}, 0},
        {20, "横断図/縦断図", {125, 60}, {125, 20}, 0},
        {21, "図枠", {180, 60}, {175, 75}, 0},
        {22, "配筋", {-130, -10}, {-130, -20}, 0},
        {23, "配筋寸法", {-80, -5}, {-80, -15}, 0},
        {24, "配筋記号", {-35, -7.5}, {-45, -20}, 0},
        {25, "クロソイド曲線", {-145, -119}, {-140, -130}, 0},
        {26, "道路メモリ", {-80, -118}, {-90, -135}, 0},
    };
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    for (const Row& r : rows) {
        SCOPED_TRACE("slot " + std::to_string(r.slot));
        CObjectDeleteCommand probe;
        char name[40] = "unchanged";
        const POINT on = W(r.on);
        EXPECT_EQ(probe.GetObjectKindName(on.x, on.y, name), 1);
        EXPECT_EQ(std::string(name), r.name);
        EXPECT_EQ(PickedSlots(), std::vector<std::string>{std::to_string(r.slot) + ":" + std::to_string(r.index)});
        const POINT beside = W(r.beside);
        std::strcpy(name, "unchanged");
        EXPECT_EQ(probe.GetObjectKindName(beside.x, beside.y, name), 0);
        EXPECT_STREQ(name, "unchanged") << "over paper the name is left as it was";
        EXPECT_EQ(PickedSlots(), std::vector<std::string>{});
    }
}

// A polyline under the cursor only at a vertex is not picked: the work
// buffer's sizing of a click has no slot for it, and a pick must not name
// what the removal could not copy.
TEST_F(ObjectDeleteTest, APolylineIsNotPickedAtAVertexAlone) {
    polys_ = {scene_.poly};
    Use<CPolyList>(polys_);
    CObjectDeleteCommand probe;
    for (const DPT& vertex : {DPT{-100, 60}, DPT{-90, 80}, DPT{-80, 60}}) {
        const POINT at = W(vertex);
        EXPECT_EQ(probe.HighlightObjectAt(at.x, at.y), 0) << vertex.x << "," << vertex.y;
    }
    const POINT on = W({-95, 70});
    EXPECT_EQ(probe.HighlightObjectAt(on.x, on.y), 1);
}

// An element whose group is not active or whose layer is not editable is
// not picked, by its own head for the lists tested whole and by its
// figures for the others.
TEST_F(ObjectDeleteTest, NothingOfAnInactiveGroupOrALayerNotEditableIsPicked) {
    struct Row {
        const char* name;
        std::function<void()> use;
        DPT on;
    };
    const std::vector<Row> rows = {
        {"a wall whose lines lie on layer 2",
         [&] {
             walls_ = {scene_.wall};
             for (int k = 0; k < 2; ++k) walls_[0].lines[k].header.layer = 2;
             Use<CWallList>(walls_);
         },
         {-120, 130}},
        {"a block whose lines lie in group 2",
         [&] {
             lines_ = {scene_.blockLine[0]};
             lines_[0].header.group = 2;
             blocks_ = {OBJECT{}};
             blocks_[0].counts.line_count = 1;
             blocks_[0].lines = lines_.data();
             links_.assign(1, LINK{});
             UseBlocks(blocks_, links_);
         },
         {47.5, -60}},
        {"a multi-line text on layer 2",
         [&] {
             mtexts_ = {scene_.mtext};
             mtexts_[0].head.header.layer = 2;
             Use<CMtextList>(mtexts_);
         },
         MtextLine()},
        {"a bitmap in group 2",
         [&] {
             bitmaps_ = {scene_.bitmap};
             bitmaps_[0].header.group = 2;
             Use<CBitmapList>(bitmaps_);
         },
         {-180, 30}},
        {"a label on layer 2",
         [&] {
             labels_ = {scene_.label};
             labels_[0].header.layer = 2;
             Use<CLabelList>(labels_);
         },
         {-34, 78}},
        {"survey figures of group 2",
         [&] {
             surveys_ = {scene_.survey};
             surveys_[0].head.figure_group = 2;
             Use<CSurveyPtList>(surveys_);
         },
         {80, 70}},
        {"a section whose first pen is on layer 2",
         [&] {
             sections_ = {scene_.section};
             sections_[0].head.pens[0].layer = 2;
             Use<CCrossList>(sections_);
         },
         {125, 60}},
        {"a road in group 2",
         [&] {
             roads_ = {scene_.road};
             roads_[0].head.header.group = 2;
             Use<CRouteList>(roads_);
         },
         {-80, -118}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.use();
        CObjectDeleteCommand probe;
        const POINT at = W(r.on);
        EXPECT_EQ(probe.HighlightObjectAt(at.x, at.y), 0);
        EXPECT_EQ(PickedSlots(), std::vector<std::string>{});
    }
}

// The figures of one kind are tested in their order, and the first that
// cannot be picked ends that kind for the element: the lines after it are
// not tested, the element's circles still are.
TEST_F(ObjectDeleteTest, TheFirstFigureOfAKindThatCannotBePickedEndsThatKind) {
    struct Row {
        const char* name;
        int first_line_layer;
        int first_circle_group;
        DPT at;
        bool picked;
    };
    const DPT on_second_line{25, 0}, on_second_circle{160, 0}, on_first_circle{110, 0};
    for (const Row& r : {Row{"the first line pickable", 0, 0, on_second_line, true},
                         Row{"the first line on layer 2", 2, 0, on_second_line, false},
                         Row{"the first line on layer 2, at a circle", 2, 0, on_first_circle, true},
                         Row{"the first circle in group 2, at the second", 0, 2, on_second_circle, false},
                         Row{"the first circle in group 2, at a line", 0, 2, on_second_line, true}}) {
        SCOPED_TRACE(r.name);
        // The first line and the first circle lie far from the cursor.
        const std::vector<LINE> lines = {Ln(0, 0, 100, 10, 100, r.first_line_layer), Ln(0, 0, 0, 50, 0)};
        CIRL first = Ci(r.first_circle_group, 100, 0, 10);
        const std::vector<CIRL> circles = {first, Ci(0, 150, 0, 10)};
        for (int kind : {kObjWall, kObjObject}) {
            SCOPED_TRACE(kind == kObjWall ? "wall" : "placed block");
            if (kind == kObjWall) {
                walls_ = {::Wall(lines, circles)};
                Use<CWallList>(walls_);
                blocks_.clear();
                links_.clear();
                UseBlocks(blocks_, links_);
            } else {
                walls_.clear();
                Use<CWallList>(walls_);
                lines_ = lines;
                circles_ = circles;
                blocks_ = {OBJECT{}};
                blocks_[0].counts.line_count = 2;
                blocks_[0].counts.circle_count = 2;
                blocks_[0].lines = lines_.data();
                blocks_[0].circles = circles_.data();
                links_.assign(1, LINK{});
                UseBlocks(blocks_, links_);
            }
            CObjectDeleteCommand probe;
            const POINT at = W(r.at);
            EXPECT_EQ(probe.HighlightObjectAt(at.x, at.y), r.picked ? 1 : 0);
        }
    }
}

// Where a wall and a placed block lie under the cursor, the wall is
// picked; beside the wall the block is.
TEST_F(ObjectDeleteTest, AWallWinsOverABlockUnderTheCursor) {
    StraightWall({0, 0}, {100, 0}, 5);
    PlaceBlock("B", {Ln(0, 0, 5, 200, 5)});
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    const POINT both = W({50, 5}), block = W({150, 5});
    Move(both.x, both.y);
    EXPECT_EQ(PickedSlots(), std::vector<std::string>{"1:0"});
    Move(block.x, block.y);
    EXPECT_EQ(PickedSlots(), std::vector<std::string>{"8:0"});
}

// A bitmap is picked where the cursor, in its own group's base frame, lies
// within its first and third corners: inside the image as on its edges.
TEST_F(ObjectDeleteTest, ABitmapIsPickedWithinItsCornersInItsOwnGroup) {
    _TABLE* t = CZemInfo::_tbl;
    t->group[1].origin_x = 50;  // group 1's base frame lies 50 to the left of group 0's
    t->group[1].origin_y = -20;
    bitmaps_ = {scene_.bitmap};  // corners (-190, 40), (-170, 40), (-170, 20), (-190, 20)
    bitmaps_[0].header.group = 1;
    Use<CBitmapList>(bitmaps_);
    struct Row {
        DPT base;  // in group 1
        bool picked;
    };
    for (const Row& r : {Row{{-180, 30}, true}, Row{{-189, 39}, true}, Row{{-171, 21}, true}, Row{{-166, 30}, false},
                         Row{{-194, 30}, false}, Row{{-180, 44}, false}, Row{{-180, 16}, false}}) {
        SCOPED_TRACE(std::to_string(r.base.x) + "," + std::to_string(r.base.y));
        const DPT window = Win(1, r.base.x, r.base.y);
        CObjectDeleteCommand probe;
        EXPECT_EQ(probe.HighlightObjectAt(static_cast<int>(std::lround(window.x)), static_cast<int>(std::lround(window.y))),
                  r.picked ? 1 : 0);
    }
    t->group[1].origin_x = t->group[1].origin_y = 0;
}

// The quick rejection in the base frame, which spares the hover the
// conversion of far figures, finds at every cursor point what the full
// test finds, also in a turned group with rates of its own.
TEST_F(ObjectDeleteTest, TheQuickRejectionFindsWhatTheFullTestFinds) {
    UseScene();
    GROUP_REC& group = CZemInfo::_tbl->group[0];
    const double x_rate = CZemInfo::xRate[0], y_rate = CZemInfo::yRate[0];
    for (const double angle : {0.0, 0.4}) {
        group.angle = angle;
        CZemInfo::xRate[0] = angle == 0 ? 1 : 1.5;
        CZemInfo::yRate[0] = angle == 0 ? 1 : 0.8;
        int hits = 0;
        for (int y = 0; y < 297; y += 7) {
            for (int x = 0; x < 420; x += 7) {
                for (int slot = 0; slot < object_removal::kUsedSlots; ++slot) {
                    for (long i = 0; i < object_removal::CountOf(slot); ++i) {
                        const bool full = object_removal::HitAtEveryFigure(slot, i, POINT{x, y});
                        ASSERT_EQ(object_removal::HitAt(slot, i, POINT{x, y}), full)
                            << "slot " << slot << " at " << x << "," << y << ", angle " << angle;
                        hits += full ? 1 : 0;
                    }
                }
            }
        }
        EXPECT_GT(hits, 100) << "the sweep crosses the figures";
    }
    group.angle = 0;
    CZemInfo::xRate[0] = x_rate;
    CZemInfo::yRate[0] = y_rate;
}

// ---- The marks ----

// Moving from one wall straight onto another takes the first one's marks
// off before the second one's go on; resting on a wall draws nothing;
// moving onto paper takes the marks off and answers 0.
TEST_F(ObjectDeleteTest, TheMarksFollowTheCursorOneElementAtATime) {
    Wall(100, 200, 100);
    Wall(100, 200, 200);
    CObjectDeleteCommand probe;
    ASSERT_EQ(probe.HighlightObjectAt(150, 95), 1);
    surface.Clear();
    ASSERT_EQ(probe.HighlightObjectAt(150, 205), 1);
    const auto& log = surface.Log();
    const auto first_mark = std::find_if(log.begin(), log.end(), [](const auto& p) { return p.colour == kMarkColour; });
    ASSERT_NE(first_mark, log.begin()) << "the old marks go first";
    ASSERT_NE(first_mark, log.end()) << "the new marks come";
    for (auto p = log.begin(); p != log.end(); ++p) {
        const bool old_wall = std::all_of(p->points.begin(), p->points.end(), [](POINT q) { return q.y >= 94 && q.y <= 106; });
        const bool new_wall = std::all_of(p->points.begin(), p->points.end(), [](POINT q) { return q.y >= 194 && q.y <= 206; });
        if (p < first_mark) {
            EXPECT_TRUE(old_wall && p->colour != kMarkColour);
        } else {
            EXPECT_TRUE(new_wall && p->colour == kMarkColour);
        }
    }
    EXPECT_EQ(first_mark - log.begin(), log.end() - first_mark) << "as many figures off as on";

    surface.Clear();
    EXPECT_EQ(probe.HighlightObjectAt(152, 205), 1);
    EXPECT_EQ(probe.HighlightObjectAt(160, 195), 1);
    EXPECT_TRUE(surface.Log().empty()) << "resting on one element draws nothing";

    surface.Clear();
    EXPECT_EQ(probe.HighlightObjectAt(300, 150), 0);
    ASSERT_FALSE(surface.Log().empty());
    for (const auto& p : surface.Log()) EXPECT_NE(p.colour, kMarkColour);
    EXPECT_EQ(PickedSlots(), std::vector<std::string>{});
}

// Only the figures that carry marks get them: of a hatching its pattern,
// not the boundary it was made from; of a dimension its first text, its
// lines and its circles, not its points nor its other texts.
TEST_F(ObjectDeleteTest, OnlyTheMarkedFiguresOfAnElementCarryMarks) {
    // A box of the base rectangle lo..hi in window pixels, one pixel wider.
    auto within = [](const auto& primitive, DPT lo, DPT hi) {
        const POINT a = W(lo), b = W(hi);
        return std::all_of(primitive.points.begin(), primitive.points.end(), [&](POINT p) {
            return p.x >= std::min(a.x, b.x) - 1 && p.x <= std::max(a.x, b.x) + 1 && p.y >= std::min(a.y, b.y) - 1 &&
                   p.y <= std::max(a.y, b.y) + 1;
        });
    };
    auto marks = [&] {
        std::vector<CRecordingSurface::Primitive> out;
        for (const auto& p : surface.Log())
            if (p.colour == kMarkColour) out.push_back(p);
        return out;
    };
    CObjectDeleteCommand probe;

    LINE boundary[4];
    composite_scene::Rectangle(boundary, 0, 0, 40, 20, 0x0000ff);
    lines_ = {Ln(0, 5, 10, 35, 10)};
    HATCH hatching{};
    hatching.head.pattern = 1;
    hatching.boundary_line_count = 4;
    hatching.boundary_lines = boundary;
    hatching.line_count = 1;
    hatching.lines = lines_.data();
    hatchings_ = {hatching};
    Use<CHatchingList>(hatchings_);
    surface.Clear();
    const POINT on_pattern = W({20, 10});
    ASSERT_EQ(probe.HighlightObjectAt(on_pattern.x, on_pattern.y), 1);
    ASSERT_EQ(marks().size(), 1u) << "the pattern line alone";
    EXPECT_TRUE(within(marks()[0], {5, 10}, {35, 10}));
    ASSERT_EQ(probe.HighlightObjectAt(0, 0), 0);

    measures_ = {scene_.measure};  // a point at (130, 130), lines along y 125 and x 120, the text "50"
    MEASURE& m = measures_[0];
    m.texts[1] = composite_scene::TextAt<TEXT>("X", 160, 127, 5, 5, 0x00ff00);
    m.text_count = 2;
    Use<CMeasureList>(measures_);
    surface.Clear();
    const POINT on_line = W({150, 125});
    ASSERT_EQ(probe.HighlightObjectAt(on_line.x, on_line.y), 1);
    const auto shown = marks();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto& p) { return within(p, {140, 127}, {150, 132}); }))
        << "the first text";
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [&](const auto& p) { return within(p, {160, 127}, {165, 132}); }))
        << "not the second";
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [&](const auto& p) { return within(p, {128, 128}, {132, 132}); }))
        << "not the point";
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const auto& p) { return p.kind == CRecordingSurface::Kind::Polyline; }),
              2) << "both lines";
}

// An opening that is not shown is marked while the cursor is on it and is
// drawn over in the background's colour, figure by figure, when the
// cursor leaves; a shown one is only given back its own colour.
TEST_F(ObjectDeleteTest, AHiddenOpeningLeftByTheCursorStaysUndrawn) {
    for (uint8_t sill : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(sill == 0 ? "hidden" : "shown");
        COpenwallList().FreeMemory();
        StraightOpening({0, 0}, 40, 5, sill);
        CObjectDeleteCommand probe;
        const POINT on = W({0, 5});
        surface.Clear();
        ASSERT_EQ(probe.HighlightObjectAt(on.x, on.y), 1);
        const size_t figures = surface.Log().size();
        ASSERT_GT(figures, 0u);
        for (const auto& p : surface.Log()) EXPECT_EQ(p.colour, kMarkColour);
        surface.Clear();
        ASSERT_EQ(probe.HighlightObjectAt(on.x, on.y + 60), 0);
        const auto& log = surface.Log();
        ASSERT_EQ(log.size(), sill == 0 ? 2 * figures : figures);
        for (size_t k = 0; k < log.size(); ++k) {
            const bool cover = sill == 0 && k % 2 == 1;
            EXPECT_EQ(log[k].colour == CDraw::BkColor, cover) << k;
            EXPECT_NE(log[k].colour, kMarkColour);
            if (cover) {
                EXPECT_TRUE(SamePlace(log[k].points, log[k - 1].points)) << "the same figure, right after its mark";
            }
        }
    }
}

// A bitmap's marks are its four outline lines; going off, each is drawn in
// the background's colour before its mark is taken off, on the hover's
// leaving as on a cancel.
TEST_F(ObjectDeleteTest, ABitmapsOutlineIsCoveredBeforeItsMarksGo) {
    bitmaps_ = {scene_.bitmap};
    Use<CBitmapList>(bitmaps_);
    const COLORREF own = composite_scene::KindColour(kObjBitmap);
    const POINT on = W({-180, 30});
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancel" : "hover off");
        ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
        surface.Clear();
        Move(on.x, on.y);
        ASSERT_EQ(surface.Log().size(), 4u);
        for (const auto& p : surface.Log()) EXPECT_EQ(p.colour, kMarkColour);
        surface.Clear();
        if (cancel) {
            module.cancel();
        } else {
            Move(on.x + 60, on.y);
        }
        const auto& log = surface.Log();
        ASSERT_EQ(log.size(), 8u);
        for (size_t k = 0; k < log.size(); k += 2) {
            EXPECT_EQ(log[k].colour, CDraw::BkColor) << k;
            EXPECT_EQ(log[k + 1].colour, own) << k;
            EXPECT_TRUE(SamePlace(log[k].points, log[k + 1].points));
        }
        EXPECT_EQ(PickedSlots(), std::vector<std::string>{});
    }
}

// Cancel takes the marks off the element picked, with nothing drawn when
// none is, and resets the command and the work buffer either way.
TEST_F(ObjectDeleteTest, CancelTakesTheMarksOffAndResets) {
    struct Probe : CDrawData {
        using CWorkList::AllocateObjMemory;
    };
    Wall(100, 200, 100);
    for (const bool hovered : {false, true}) {
        SCOPED_TRACE(hovered ? "a wall marked" : "nothing marked");
        ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
        if (hovered) Move(150, 95);
        Probe probe;
        probe.AllocateObjMemory(tagPOINT{150, 95});
        ASSERT_TRUE(CWorkList::KeepObjRecord(kObjWall, &CWallList::data[0]));
        CZemInfo::ms.state = 1;
        surface.Clear();
        ASSERT_EQ(module.cancel(), 1);
        if (hovered) {
            EXPECT_FALSE(surface.Log().empty());
            for (const auto& p : surface.Log()) EXPECT_NE(p.colour, kMarkColour);
        } else {
            EXPECT_TRUE(surface.Log().empty()) << "an empty table draws nothing";
        }
        EXPECT_EQ(PickedSlots(), std::vector<std::string>{});
        EXPECT_EQ(+CZemInfo::ms.state, 0);
        EXPECT_EQ(+CWorkList::obj.num[kObjWall], 0) << "the work buffer emptied";
        EXPECT_FALSE(CObjectDeleteCommand::WindowOpen());
        EXPECT_EQ(+CWallList::No, 1);
    }
}

// ---- The click's removal ----

// A click on a wall that holds an opening removes the wall; the opening
// stays, hidden and cut down to its outline. Undo brings the wall back.
TEST_F(ObjectDeleteTest, AClickOnAWallLetsItsOpeningsGo) {
    struct Row {
        const char* name;
        bool arc;
        DPT click;  // on a face, away from the opening
        int32_t lines, circles;
    };
    for (const Row& r : {Row{"straight", false, {20, 10}, 4, 0},
                         Row{"arc", true, {55 * std::cos(10 * kDegree), 55 * std::sin(10 * kDegree)}, 2, 2}}) {
        SCOPED_TRACE(r.name);
        if (r.arc) {
            ArcWall({0, 0}, 50, 5, 0, 90);
            ArcOpening({0, 0}, 50, 3, 30, 60);
        } else {
            StraightWall({0, 0}, {100, 0}, 10);
            StraightOpening({50, 0}, 10, 5);
        }
        Joined();
        const std::vector<std::string> before = Elements();
        ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
        const int steps = CUndoStack::UndoSteps();
        const POINT at = W(r.click);
        MoveClick(at.x, at.y);
        EXPECT_EQ(+CWallList::No, 0);
        ASSERT_EQ(+COpenwallList::No, 1);
        const OPEN& o = COpenwallList::data[0];
        EXPECT_EQ(+o.param.sill, 0);
        EXPECT_EQ(+o.line_count, r.lines);
        EXPECT_EQ(+o.circle_count, r.circles);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
        EXPECT_EQ(+CWorkList::obj.num[kObjWall], 0) << "the copies released";
        UndoRedoTwice(before, Elements());
        module.release();
        CWallList().FreeMemory();
        COpenwallList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
    }
}

// A click on a pillar into which a straight wall runs: a square pillar
// lets the wall run on to its point, a round one leaves its ends; either
// way the wall is renewed, no longer cut where the pillar stood.
TEST_F(ObjectDeleteTest, AClickOnAPillarRenewsTheWallRunningIntoIt) {
    struct Row {
        const char* name;
        bool round;
        double end_x;
    };
    for (const Row& r : {Row{"square", false, 100}, Row{"round", true, 97}}) {
        SCOPED_TRACE(r.name);
        StraightWall({0, 0}, {97, 0}, 5);
        if (r.round) {
            RoundPillar({100, 0}, 8);
        } else {
            ASSERT_EQ(MakeSquarePillar({100, 0}, 8), 1);
        }
        Joined();
        ASSERT_LT(FarthestX(0), 95) << "the wall cut at the pillar";
        const std::vector<std::string> before = Elements();
        ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
        const POINT at = W({108, 0});
        MoveClick(at.x, at.y);
        EXPECT_EQ(+CPillarList::No, 0);
        ASSERT_EQ(+CWallList::No, 1);
        const DPT end = CWallList::data[0].param.end;
        EXPECT_NEAR(end.x, r.end_x, 1e-9);
        EXPECT_NEAR(FarthestX(0), r.end_x, 1e-9) << "renewed from its frame";
        UndoRedoTwice(before, Elements());
        module.release();
        CWallList().FreeMemory();
        CPillarList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
    }
}

// A click on an opening that two walls hold renews the first of them
// only; the second keeps the cut the opening made.
TEST_F(ObjectDeleteTest, AClickOnAnOpeningRenewsTheFirstWallHoldingIt) {
    StraightWall({0, 0}, {100, 0}, 15);
    StraightWall({0, 0}, {100, 0}, 15);
    StraightOpening({50, 0}, 30, 15);
    Joined();
    ASSERT_FALSE(HasWholeFace(0, 0, 100));
    ASSERT_FALSE(HasWholeFace(1, 0, 100));
    const std::vector<std::string> before = Elements();
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    const POINT at = W({50, 15});  // its face across the gap, away from the walls' jambs
    MoveClick(at.x, at.y);
    EXPECT_EQ(+COpenwallList::No, 0);
    ASSERT_EQ(+CWallList::No, 2);
    EXPECT_TRUE(HasWholeFace(0, 0, 100)) << "the first wall renewed";
    EXPECT_FALSE(HasWholeFace(1, 0, 100)) << "the second left as it was";
    UndoRedoTwice(before, Elements());
}

// A click on a fitting renews every wall that holds its middle.
TEST_F(ObjectDeleteTest, AClickOnAFittingRenewsEveryWallHoldingItsMiddle) {
    StraightWall({0, 0}, {100, 0}, 20);
    StraightWall({0, 0}, {100, 0}, 20);
    Fitting(40, 25, 60, -25);
    Joined();
    ASSERT_FALSE(HasWholeFace(0, 0, 100));
    const std::vector<std::string> before = Elements();
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    const POINT at = W({50, 25});
    MoveClick(at.x, at.y);
    EXPECT_EQ(+CArcObjList::No, 0);
    ASSERT_EQ(+CWallList::No, 2);
    EXPECT_TRUE(HasWholeFace(0, 0, 100));
    EXPECT_TRUE(HasWholeFace(1, 0, 100));
    UndoRedoTwice(before, Elements());
}

// A click on a placed block removes it whole; its insertion link goes into
// the undo step with it, so that undo places it again.
TEST_F(ObjectDeleteTest, AClickOnAPlacedBlockTakesItWithItsLink) {
    PlaceBlock("DESK", {Ln(0, 0, 0, 50, 0), Ln(0, 0, 0, 0, 30)}, {Ci(0, 25, 20, 5)});
    PlaceBlock("CHAIR", {Ln(0, 100, 0, 150, 0)});
    const std::vector<std::string> before = Elements();
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    const int steps = CUndoStack::UndoSteps();
    const POINT at = W({25, 0});
    MoveClick(at.x, at.y);
    ASSERT_EQ(+CObjectList::No, 1);
    EXPECT_EQ(std::string(CObjectList::data[0].head.name), "CHAIR");
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    UndoRedoTwice(before, Elements());
}

// A click on a bitmap keeps it whole in the undo step: its file and info
// headers, its palette and every pixel byte come back with an undo, and a
// redo takes it out again.
TEST_F(ObjectDeleteTest, AClickOnABitmapKeepsItWholeForUndo) {
    // A 4-bit image 3 wide and 2 high of sixteen colours: rows of 4 bytes,
    // the last byte and a half of each row padding.
    RGBQUAD palette[16];
    for (int k = 0; k < 16; ++k) {
        palette[k] = RGBQUAD{static_cast<BYTE>(k), static_cast<BYTE>(0x10 * k), static_cast<BYTE>(0xff - k), 0};
    }
    uint8_t pixels[8] = {0x01, 0x23, 0x40, 0xa5, 0xfe, 0xdc, 0xb0, 0x5a};
    BMPDATA b{};
    const DPT corners[4] = {{-190, 40}, {-170, 40}, {-170, 20}, {-190, 20}};
    std::copy(std::begin(corners), std::end(corners), b.corners);
    b.file_header.bfType = 0x4D42;
    b.file_header.bfSize = 14 + 40 + sizeof palette + sizeof pixels;
    b.file_header.bfOffBits = 14 + 40 + sizeof palette;
    b.info_header.biSize = 40;
    b.info_header.biWidth = 3;
    b.info_header.biHeight = 2;
    b.info_header.biPlanes = 1;
    b.info_header.biBitCount = 4;
    b.info_header.biClrUsed = 16;
    b.palette = palette;
    b.pixels = pixels;
    ASSERT_EQ(CBitmapList().MakeBitmap(&b), 1);
    ASSERT_EQ(+CBitmapList::No, 1);
    // The image as the list holds it, from its corners to its info header.
    const auto image = [] {
        const BMPDATA& r = CBitmapList::data[0];
        const char* from = reinterpret_cast<const char*>(&r.corners);
        std::string bytes(from, reinterpret_cast<const char*>(&r.palette) - from);
        if (r.palette != nullptr) bytes.append(reinterpret_cast<const char*>(r.palette), 16 * sizeof(RGBQUAD));
        if (r.pixels != nullptr) bytes.append(reinterpret_cast<const char*>(r.pixels), 8);
        return bytes;
    };
    const std::string whole = image();
    ASSERT_EQ(whole.size(), sizeof corners + 14 + 40 + sizeof palette + sizeof pixels);
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    const POINT at = W({-180, 30});
    MoveClick(at.x, at.y);
    EXPECT_EQ(+CBitmapList::No, 0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(+CBitmapList::No, 1);
        EXPECT_EQ(image(), whole);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(+CBitmapList::No, 0);
    }
    CBitmapList().FreeMemory();
}

// A removal leaves the table as it was: the removed element's index stays
// in its slot, past the end of its list when it was the list's last. A
// removal and a cancel then pass it over: nothing is removed, recorded or
// drawn, and the cancel still empties the table.
TEST_F(ObjectDeleteTest, AnIndexPastTheEndOfItsListIsPassedOver) {
    Wall(100, 200, 100);
    Wall(100, 200, 200);
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    const int steps = CUndoStack::UndoSteps();
    MoveClick(150, 205);  // the second wall, the list's last
    ASSERT_EQ(+CWallList::No, 1);
    EXPECT_EQ(PickedSlots(), std::vector<std::string>{"1:1"}) << "the table is not cleared";
    CObjectDeleteCommand probe;
    EXPECT_EQ(probe.DeletePickedObject(), 1);
    EXPECT_EQ(+CWallList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    surface.Clear();
    EXPECT_EQ(module.cancel(), 1);
    EXPECT_TRUE(surface.Log().empty()) << "no marks to take off";
    EXPECT_EQ(PickedSlots(), std::vector<std::string>{});
}

// The object and symbol commands of the objects family hover through the
// shared entry, which the module's install fills with this hover.
TEST_F(ObjectDeleteTest, ItsInstallOffersTheHoverToTheOtherFamilies) {
    const ObjectHighlightEntry saved = TheObjectHighlightEntry();
    const bool registered = CModuleRegistry::IsRegistered("CObjectDeleteCommand");
    TheObjectHighlightEntry() = ObjectHighlightEntry{};
    Wall(100, 200, 100);
    EXPECT_EQ(ObjectHoverAt(150, 95), 0) << "no hover before the install";
    InstallObjectDeleteCommand();
    EXPECT_EQ(ObjectHoverAt(150, 95), 1);
    EXPECT_EQ(ObjectHoverAt(150, 300), 0);
    if (!registered) CModuleRegistry::Unregister("CObjectDeleteCommand");
    TheObjectHighlightEntry() = saved;
}

}  // namespace

}  // namespace object_delete_command_test
