// The layer and group delete (406) driven through the module's binding on
// the pick fixture's drawing (four groups and layers): what a request of
// the group, the layer or both takes out of the store and the element
// lists, how the copies fill block 1 of the work buffer for the one undo
// step, that an undo gives everything back, and the dialog's switches,
// lists and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "CrossList/CrossList.h"
#include "hatchset/hatchset.h"
#include "layer/layer_delete_command_register.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "platform/controls.h"
#include "platform/wnd.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "shared/tests/command_dialog_fixture.h"
#include "shared/tests/command_surface_fixture.h"
#include "wallset/wallset.h"

namespace {

constexpr HWND kWindow = 0x5d46;

// A store figure by what places it: kind, group, layer and first point.
using Figure = std::tuple<int, int, int, double, double>;

LAY_DEL Request(int group_flag, int layer_flag, int group, int layer) {
    return LAY_DEL{group_flag, layer_flag, group, layer};
}

// The work buffer as the undo step found it.
struct Recorded {
    int calls = 0;
    int32_t figures[kWorkKinds] = {};
    int32_t elements[kObjKinds] = {};
    int32_t link_placement = -1;  // of the first insertion link held
};
Recorded g_recorded;
void RecordWorkBuffer() {
    if (g_recorded.calls++ > 0) return;
    for (int k = 0; k < kWorkKinds; ++k) g_recorded.figures[k] = CWorkList::data.pos.count[k];
    for (int k = 0; k < kObjKinds; ++k) g_recorded.elements[k] = CWorkList::obj.num[k];
    if (CWorkList::obj.num[kObjLink] > 0)
        g_recorded.link_placement = static_cast<const LINK*>(CWorkList::obj.blk1[kObjLink])[0].head.obj_no;
}

class LayerDeleteTest : public CommandSurfaceTest {
protected:
    LayerDeleteTest() : CommandSurfaceTest(kWindow, "/home/user/layer_delete.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        module = BindModule<CLayerDeleteCommand>();
        ResetLayerDeleteHooks();
        saved_hook_ = CUndoStack::BeforeChange;
        g_recorded = Recorded{};
        CUndoStack::BeforeChange = RecordWorkBuffer;
        ClearWindowRequests();
    }
    void TearDown() override {
        CUndoStack::BeforeChange = saved_hook_;
        ResetLayerDeleteHooks();
        CommandSurfaceTest::TearDown();
        CWallList().FreeMemory();
        CObjectList().FreeMemory();
        CCrossList().FreeMemory();
        CMtextList().FreeMemory();
        CSignList().FreeMemory();
        CPolyList().FreeMemory();
        CHatchingList().FreeMemory();
    }

    // The decide button's record of `request` to the module.
    int Press(const LAY_DEL& request) {
        DDE_BUF r = DialogRecord(CLayerDeleteCommand::kCommand, CLayerDeleteCommand::kDecide, &request, sizeof request);
        r.kind = CLayerDeleteCommand::kRequestKind;
        return module.on_command(&r);
    }
    static int Delete(const LAY_DEL& request) {
        DDE_BUF r = DialogRecord(CLayerDeleteCommand::kCommand, CLayerDeleteCommand::kDecide, &request, sizeof request);
        return CLayerDeleteCommand().DeleteLayerGroup(&r);
    }

    // Figures of the store with their group and layer.
    void Store(const std::vector<LINE>& lines, const std::vector<CIRL>& circles = {},
               const std::vector<S_WORD>& texts = {}) {
        PickWork w;
        w.Store(lines);
        w.Store(circles);
        w.Store(texts);
        pick.GetDataFromList();
    }
    static LINE L(int g, int l, double x) {
        LINE r = Ln(g, x, 0, x, 10, l);
        r.length = 10;
        return r;
    }
    static std::vector<Figure> Figures() {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
            using CSingleList::GetLine;
            using CSingleList::GetWord;
        } probe;
        std::vector<Figure> out;
        for (int32_t i = 0; i < CSingleList::data.pos.count[kSingleLines]; ++i) {
            LINE r{};
            EXPECT_EQ(probe.GetLine(i, &r), 1);
            out.emplace_back(1, +r.header.group, +r.header.layer, +r.x1, +r.y1);
        }
        for (int32_t i = 0; i < CSingleList::data.pos.count[kSingleCircles]; ++i) {
            CIRL r{};
            EXPECT_EQ(probe.GetCircle(i, &r), 1);
            out.emplace_back(2, +r.header.group, +r.header.layer, +r.x, +r.y);
        }
        for (int32_t i = 0; i < CSingleList::data.pos.count[kSingleTexts]; ++i) {
            S_WORD r{};
            EXPECT_EQ(probe.GetWord(i, &r), 1);
            out.emplace_back(4, +r.header.group, +r.header.layer, +r.c1.x, +r.c1.y);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // A straight wall along y = `y` whose first line lies on `first_layer`
    // and its other figures on `other_layer`, in group `group`.
    static void Wall(double y, int first_layer, int other_layer, int group = 0) {
        B_WALL param{};
        param.start = DPT{-20, y};
        param.end = DPT{20, y};
        param.thickness = 4;
        param.group = static_cast<int16_t>(group);
        param.layer = static_cast<int16_t>(first_layer);
        FRAME1 frame{};
        for (STRAIGHT_SIDE& side : frame.sides) {
            side.lines[0] = Ln(group, -20, y - 2, 20, y - 2, first_layer);
            side.lines[1] = Ln(group, -20, y + 2, 20, y + 2, other_layer);
            side.lines[2] = Ln(group, -20, y - 2, -20, y + 2, other_layer);
            side.lines[3] = Ln(group, 20, y - 2, 20, y + 2, other_layer);
        }
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
        const WALL& made = CWallList::data[CWallList::No - 1];
        ASSERT_GT(+made.line_count, 1);
        ASSERT_EQ(+made.lines[0].header.layer, first_layer) << "the fixture's first line";
    }
    static std::vector<double> WallPlaces() {
        std::vector<double> out;
        for (int32_t i = 0; i < CWallList::No; ++i) out.push_back(+CWallList::data[i].param.start.y);
        std::sort(out.begin(), out.end());
        return out;
    }
    // A block of two lines placed at x, its figures on `layer` (-1 keeps
    // their own layer 0).
    static void PlaceBlock(double x, int layer) {
        LINE lines[2] = {Ln(0, 0, 0, 5, 0), Ln(0, 0, 0, 0, 5)};
        OBJECT o{};
        std::strcpy(o.head.name, "TWICE");
        o.head.group = -1;
        o.head.layer = static_cast<int16_t>(layer);
        o.head.line_kind = o.head.line_width = -1;
        o.head.colour = -1;
        o.head.x_scale = o.head.y_scale = 1;
        o.head.point = DPT{x, 0};
        o.counts.line_count = 2;
        o.lines = lines;
        LINK link{};
        link.head = o.head;
        ASSERT_EQ(CObjectList().MakeObject(&link, &o), 1);
    }
    // A section of one line whose first pen and whose table style lie on
    // the layers given, at x.
    static void Section(double x, int pen_layer, int table_layer) {
        LINE line = Ln(0, x, 0, x, 10, pen_layer);
        SECTION s{};
        s.head.pens[0].layer = pen_layer;
        s.head.table_style.layer = table_layer;
        s.line_count = 1;
        s.lines = &line;
        ASSERT_EQ(CCrossList().MakeSection(&s), 1);
    }
    static std::vector<double> SectionPlaces() {
        std::vector<double> out;
        for (int32_t i = 0; i < CCrossList::No; ++i) out.push_back(+CCrossList::data[i].lines[0].x1);
        std::sort(out.begin(), out.end());
        return out;
    }
    static void Mtext(int layer) {
        char text[] = "AB\r\nCD";
        MTEXT t{};
        t.head.header.layer = static_cast<int16_t>(layer);
        t.head.c1 = DPT{0, 10};
        t.head.c2 = DPT{6, 10};
        t.head.c3 = DPT{6, 0};
        t.head.c4 = DPT{0, 0};
        t.head.height = t.head.width = 3;
        t.head.text_bytes = static_cast<int32_t>(sizeof text - 1);
        t.text = text;
        ASSERT_EQ(CMtextList().MakeMtext(&t), 1);
    }
    static bool Repainted() {
        for (const WindowRequest& r : WindowRequests())
            if (r.kind == WindowRequest::Kind::kInvalidate && r.window == kWindow && r.whole) return true;
        return false;
    }

private:
    void (*saved_hook_)() = nullptr;
};

// Group alone, layer alone and both, over lines of every pairing of
// groups 0 and 1 with layers 0 and 1, and walls judged by their first
// line (the wall at y = 40 has its first line on layer 1 and the rest on
// layer 0; the one at y = 80 the other way round).
TEST_F(LayerDeleteTest, GroupLayerOrBothTakeWhatMatches) {
    struct Case {
        const char* what;
        LAY_DEL request;
        std::vector<double> lines_left;  // by x
        std::vector<double> walls_left;  // by y
    };
    const Case cases[] = {
        {"group 1 alone", Request(1, 0, 1, 1), {1, 2}, {0, 40, 80}},
        {"layer 1 alone", Request(0, 1, 0, 1), {1, 3}, {0, 80}},
        {"group 1 and layer 1", Request(1, 1, 1, 1), {1, 2, 3}, {0, 40, 80}},
        {"group 0 and layer 1", Request(1, 1, 0, 1), {1, 3, 4}, {0, 80}},
        {"a layer beyond the table", Request(0, 1, 0, 9), {1, 2, 3, 4}, {0, 40, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // x: 1 (g0 l0), 2 (g0 l1), 3 (g1 l0), 4 (g1 l1); matching lines
        // side by side and at the end, where a removal moves a match down.
        Store({L(0, 0, 1), L(1, 1, 4), L(0, 1, 2), L(1, 0, 3), L(1, 1, 4), L(0, 1, 2)});
        Wall(0, 0, 0);
        Wall(40, 1, 0);
        Wall(80, 0, 1);
        ASSERT_EQ(Delete(c.request), 1);
        std::vector<double> lines;
        for (const Figure& f : Figures()) lines.push_back(std::get<3>(f));
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        EXPECT_EQ(lines, c.lines_left);
        EXPECT_EQ(WallPlaces(), c.walls_left);
        EXPECT_EQ(+CWorkList::obj.num[kObjWall], 0) << "the copies released";
        CWallList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
    }
}

// 250 matching lines among 300 go into block 1 in two full pages and one
// of 50; the one undo step gives every figure and wall back, and redo
// takes them again.
TEST_F(LayerDeleteTest, TwoHundredFiftyLinesSpillIntoThreePagesAndOneUndoGivesAllBack) {
    std::vector<LINE> lines;
    for (int i = 0; i < 300; ++i) lines.push_back(L(0, i % 6 == 5 ? 0 : 2, i));
    std::vector<CIRL> circles = {Ci(0, 5, 5, 2, 0, 0, 2), Ci(0, 9, 9, 2)};
    std::vector<S_WORD> texts = {Tx(0, 1, 1, 4, 2, 2)};
    Store(lines, circles, texts);
    Wall(0, 2, 2);
    Wall(40, 0, 0);
    const std::vector<Figure> before = Figures();
    const int steps = CUndoStack::UndoSteps();

    ASSERT_EQ(Press(Request(0, 1, 0, 2)), 1);
    EXPECT_EQ(g_recorded.calls, 1) << "one undo step";
    EXPECT_EQ(g_recorded.figures[kSingleLines], 250);
    EXPECT_EQ(g_recorded.figures[kSingleCircles], 1);
    EXPECT_EQ(g_recorded.figures[kSingleTexts], 1);
    EXPECT_EQ(g_recorded.elements[kObjWall], 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(CSingleList::data.pos.count[kSingleLines], 50);
    for (const Figure& f : Figures()) EXPECT_EQ(std::get<2>(f), 0) << "only layer 0 is left";
    EXPECT_EQ(WallPlaces(), std::vector<double>{40});
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
    EXPECT_TRUE(Repainted()) << "the drawing left painted anew";
    const std::vector<Figure> after = Figures();

    for (int round = 0; round < 2; ++round) {
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Figures(), before) << "undone, round " << round;
        EXPECT_EQ(WallPlaces(), (std::vector<double>{0, 40}));
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Figures(), after) << "redone, round " << round;
        EXPECT_EQ(WallPlaces(), std::vector<double>{40});
    }
}

// Nothing to take, a second press of the same request, both switches off
// and a record too short for the request: the drawing stays, and no undo
// step is recorded.
TEST_F(LayerDeleteTest, NothingTakenRecordsNoStep) {
    Store({L(0, 0, 1), L(0, 1, 2)});
    Wall(0, 0, 0);
    const std::vector<Figure> before = Figures();
    ASSERT_EQ(Press(Request(0, 1, 0, 3)), 1) << "the module takes the press";
    EXPECT_EQ(Delete(Request(0, 0, 0, 0)), 0);
    EXPECT_EQ(Delete(Request(2, 2, 0, 0)), 0) << "a switch is on only at 1";
    DDE_BUF shortRecord = DialogRecord(CLayerDeleteCommand::kCommand, CLayerDeleteCommand::kDecide);
    EXPECT_EQ(CLayerDeleteCommand().DeleteLayerGroup(&shortRecord), 0);
    EXPECT_EQ(Figures(), before);
    EXPECT_EQ(+CWallList::No, 1);
    EXPECT_EQ(g_recorded.calls, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_FALSE(Repainted());

    ASSERT_EQ(Press(Request(0, 1, 0, 1)), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(Press(Request(0, 1, 0, 1)), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1) << "the second press found nothing";
}

// The copies' memory not to be had (a section claiming rows far beyond
// any memory): the press beeps and takes nothing, neither the figures nor
// the elements, and records no step; once the section is sound again the
// same press takes everything.
TEST_F(LayerDeleteTest, NoRoomForTheCopiesTakesNothing) {
    Store({L(0, 1, 1), L(0, 0, 2), L(0, 1, 3)});
    Wall(0, 1, 1);
    Section(10, 0, 1);
    const std::vector<Figure> before = Figures();
    const int32_t rows = CCrossList::data[0].head.row_count;
    CCrossList::data[0].head.row_count = INT32_MAX;

    ASSERT_EQ(Press(Request(0, 1, 0, 1)), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Figures(), before);
    EXPECT_EQ(+CWallList::No, 1);
    EXPECT_EQ(+CCrossList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_FALSE(Repainted());
    EXPECT_EQ(CWorkList::obj.blk1[kObjWall], nullptr) << "nothing held";

    CCrossList::data[0].head.row_count = rows;
    ASSERT_EQ(Press(Request(0, 1, 0, 1)), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Figures().size(), 1u);
    EXPECT_EQ(+CWallList::No, 0);
    EXPECT_EQ(+CCrossList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

// A block placed twice, only its second placement on layer 1: that one
// goes, with its own insertion link.
TEST_F(LayerDeleteTest, OnlyThePlacementOnTheLayerGoesWithItsOwnLink) {
    PlaceBlock(0, -1);
    PlaceBlock(50, 1);
    ASSERT_EQ(+CObjectList::No, 2);
    ASSERT_EQ(+CObjectList::data[1].lines[0].header.layer, 1);
    const int32_t second = CObjectList::data[1].head.obj_no;
    ASSERT_NE(second, +CObjectList::data[0].head.obj_no);

    ASSERT_EQ(Delete(Request(0, 1, 0, 1)), 1);
    ASSERT_EQ(+CObjectList::No, 1);
    EXPECT_NEAR(+CObjectList::data[0].head.point.x, 0, 1e-9);
    EXPECT_EQ(g_recorded.elements[kObjObject], 1);
    EXPECT_EQ(g_recorded.elements[kObjLink], 1);
    EXPECT_EQ(g_recorded.link_placement, second);

    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(+CObjectList::No, 2);
}

// A section is judged by its table's group and layer, not by its first
// pen: the one whose pen alone lies on the layer stays, the one whose
// table lies on it goes, with a slot counted for it. Multi-line texts on
// the layer stay.
TEST_F(LayerDeleteTest, SectionsByTheirTableAndMultiLineTextsStay) {
    Section(10, 1, 0);
    Section(20, 0, 1);
    Section(30, 0, 1);
    Mtext(1);
    ASSERT_EQ(Delete(Request(0, 1, 0, 1)), 1);
    EXPECT_EQ(SectionPlaces(), std::vector<double>{10});
    EXPECT_EQ(g_recorded.elements[kObjSection], 2);
    EXPECT_EQ(+CMtextList::No, 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(SectionPlaces(), (std::vector<double>{10, 20, 30}));
}

// Elements judged by their first figure, in their list's order of arrays
// (a sign without lines by its first circle; one without figures never
// matches), and the records tested whole by their own header; each goes
// with its arrays and comes back with them.
TEST_F(LayerDeleteTest, FirstFiguresAndOwnHeadersJudgeAndUndoGivesTheArraysBack) {
    B_SIGN param{};
    CIRL ring = Ci(0, 0, 0, 3, 0, 0, 1);
    LINE stroke = Ln(0, 0, 0, 5, 5, 0);
    CIRL ring_on_1 = Ci(0, 9, 9, 3, 0, 0, 1);
    ASSERT_EQ(CSignList().MakeArcSign(&param, 0, nullptr, 1, &ring, 0, nullptr), 1);  // goes
    ASSERT_EQ(CSignList().MakeArcSign(&param, 1, &stroke, 1, &ring_on_1, 0, nullptr), 1);  // stays
    ASSERT_EQ(CSignList().MakeArcSign(&param, 0, nullptr, 0, nullptr, 0, nullptr), 1);  // stays
    std::vector<DPT> points = {{0, 0}, {10, 0}, {10, 10}};
    POLY poly{};
    poly.header.layer = 1;
    poly.count = 3;
    poly.points = points.data();
    ASSERT_EQ(CPolyList().MakePolyline(&poly), 1);
    std::vector<LINE> pattern = {Ln(0, 0, 0, 4, 0, 1), Ln(0, 0, 2, 4, 2, 0)};
    HATCH h{};
    h.head.pattern = 1;
    h.line_count = 2;
    h.lines = pattern.data();
    ASSERT_EQ(CHatchingList().MakeHatching(&h), 1);

    ASSERT_EQ(Delete(Request(0, 1, 0, 1)), 1);
    EXPECT_EQ(+CSignList::No, 2);
    EXPECT_EQ(+CPolyList::No, 0);
    EXPECT_EQ(+CHatchingList::No, 0);
    EXPECT_EQ(g_recorded.elements[kObjSign], 1);

    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(+CSignList::No, 3);
    ASSERT_EQ(+CPolyList::No, 1);
    EXPECT_EQ(+CPolyList::data[0].count, 3);
    EXPECT_NEAR(+CPolyList::data[0].points[2].y, 10, 1e-9);
    ASSERT_EQ(+CHatchingList::No, 1);
    ASSERT_EQ(+CHatchingList::data[0].line_count, 2);
    EXPECT_NEAR(+CHatchingList::data[0].lines[1].y1, 2, 1e-9);
}

// The module's life: the start shows the dialog, a click brings it back,
// its cancel releases the mode, another command hides it.
TEST_F(LayerDeleteTest, StartClickCancelAndHide) {
    std::vector<std::string> calls;
    LayerDeleteHooks& hooks = LayerDeleteDialogHooks();
    hooks.setup = [&] { calls.push_back("setup"); };
    hooks.show = [&](int show) { calls.push_back("show " + std::to_string(show)); };

    EXPECT_EQ(module.start(405), 0);
    ASSERT_EQ(module.start(CLayerDeleteCommand::kCommand), 1);
    EXPECT_EQ(+CWorkList::data.mode, CLayerDeleteCommand::kCommand);
    EXPECT_EQ(calls, (std::vector<std::string>{"setup", "show 1"}));
    EXPECT_EQ(Guide(), "削除するレイアＮｏを入力し、「実行」を押してください。");
    Click(100, 100);
    EXPECT_EQ(calls.back(), "show 1");
    EXPECT_EQ(module.on_mouse(WM_RBUTTONDOWN, 0, 100, 100), 1);
    EXPECT_EQ(module.on_mouse(514, 0, 100, 100), 0);
    EXPECT_EQ(SendRecord(CLayerDeleteCommand::kCommand, 904), 0);
    module.hide_dialog();
    EXPECT_EQ(calls.back(), "show 0");

    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = DPT{3, 4};
    CZemInfo::ms.pt[2] = DPT{5, 6};
    EXPECT_EQ(SendRecord(CLayerDeleteCommand::kCommand, CLayerDeleteCommand::kCancel), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(+CZemInfo::ms.pt[0].x, 0);
    EXPECT_EQ(+CZemInfo::ms.pt[2].x, 5) << "the cursor point stays";
}

// ---- The dialog ----

class LayerDeleteDlgTest
    : public CommandDialogTest<CLayerDeleteCommand, InstallLayerDeleteCommand, ResetLayerDeleteHooks> {
protected:
    // A drawing table of two groups and three layers.
    void SetUp() override {
        CommandDialogTest::SetUp();
        CZemInfo zem;
        _TABLE* t = CZemInfo::_tbl;
        ASSERT_NE(t, nullptr);
        saved_ = t->head;
        t->head.groups = 2;
        t->head.layers = 3;
        for (int l = 0; l < 3; ++l) std::snprintf(t->layer[l].name, sizeof t->layer[l].name, "L%d", l);
        // Both groups at 1/100, which the table keeps as 0.01.
        for (int g = 0; g < 2; ++g) t->group[g].scale_x = t->group[g].scale_y = 0.01;
        // The dialog lives as long as the process and keeps its switches
        // for the next start; every case begins with them off, as a new
        // dialog has them.
        ModuleBinding module = BindModule<CLayerDeleteCommand>();
        ASSERT_EQ(module.start(CLayerDeleteCommand::kCommand), 1);
        CLayerDeleteDlg& dlg = CLayerDeleteDlg::Instance();
        for (int check : {CLayerDeleteDlg::kGroupCheck, CLayerDeleteDlg::kLayerCheck}) {
            if (dlg.IsDlgButtonChecked(check) == BST_CHECKED) {
                ASSERT_TRUE(PressDialogButton(dlg, check));
            }
        }
        ASSERT_TRUE(PressDialogButton(dlg, 323));
        ASSERT_EQ(+dlg.Request().group_flag, 0);
        ASSERT_EQ(+dlg.Request().layer_flag, 0);
        ASSERT_EQ(+CWorkList::data.mode, 0);
    }
    void TearDown() override {
        if (CZemInfo::_tbl != nullptr) CZemInfo::_tbl->head = saved_;
        CommandDialogTest::TearDown();
    }
    static bool Choose(CLayerDeleteDlg& dlg, int list, int item) {
        CWnd* control = dlg.GetDlgItem(list);
        if (control == nullptr) return false;
        ControlInput input;
        input.kind = ControlInput::Kind::kSelect;
        input.index = item;
        return ApplyControlInput(control->GetSafeHwnd(), input);
    }
    static int Items(CLayerDeleteDlg& dlg, int list) {
        auto* combo = dynamic_cast<CComboBox*>(dlg.GetDlgItem(list));
        return combo != nullptr ? combo->GetCount() : -1;
    }

private:
    decltype(_TABLE::head) saved_{};
};

// The switches start off and decide beeps; the boxes and lists fill the
// request; the dialog stays open after a decide and hides at its cancel,
// which ends the command; a later start keeps what was chosen and shows
// the layers the drawing has then; Esc and the close box end it too.
TEST_F(LayerDeleteDlgTest, SwitchesListsDecideAndCancel) {
    _TABLE* t = CZemInfo::_tbl;
    const int16_t layers = t->head.layers;
    ModuleBinding module = BindModule<CLayerDeleteCommand>();
    ASSERT_EQ(module.start(CLayerDeleteCommand::kCommand), 1);
    CLayerDeleteDlg& dlg = CLayerDeleteDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(Items(dlg, CLayerDeleteDlg::kGroupList), t->head.groups);
    EXPECT_EQ(Items(dlg, CLayerDeleteDlg::kLayerList), layers);

    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(beeps, 1) << "neither switch on";
    EXPECT_EQ(dlg.Execute(902), 0);
    EXPECT_EQ(beeps, 2);

    ASSERT_TRUE(PressDialogButton(dlg, CLayerDeleteDlg::kLayerCheck));
    ASSERT_TRUE(Choose(dlg, CLayerDeleteDlg::kLayerList, layers - 1));
    ASSERT_TRUE(PressDialogButton(dlg, CLayerDeleteDlg::kGroupCheck));
    ASSERT_TRUE(PressDialogButton(dlg, CLayerDeleteDlg::kGroupCheck));
    EXPECT_EQ(+dlg.Request().layer_flag, 1);
    EXPECT_EQ(+dlg.Request().group_flag, 0);
    EXPECT_EQ(+dlg.Request().layer, layers - 1);
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(beeps, 2) << "a decide with a switch on does not beep";
    EXPECT_TRUE(dlg.IsWindowVisible()) << "the dialog stays for the next delete";
    EXPECT_EQ(+CWorkList::data.mode, CLayerDeleteCommand::kCommand);

    ASSERT_TRUE(PressDialogButton(dlg, 323));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0);

    ASSERT_EQ(module.start(CLayerDeleteCommand::kCommand), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.IsDlgButtonChecked(CLayerDeleteDlg::kLayerCheck), BST_CHECKED);
    EXPECT_EQ(+dlg.Request().layer, layers - 1);
    PressDialogKey(dlg, 0, VK_ESCAPE);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0);

    // The close box acts as the cancel.
    ASSERT_EQ(module.start(CLayerDeleteCommand::kCommand), 1);
    dlg.SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

// An open edit of the layers ends before the delete; when it changed the
// layers the lists show, they are shown anew with a beep and nothing is
// sent; the next press goes through.
TEST_F(LayerDeleteDlgTest, ListsTheDrawingNoLongerMatchesAreShownAnew) {
    static int edits_ended;
    edits_ended = 0;
    void (*saved)() = CUndoStack::BeforeChange;
    CUndoStack::BeforeChange = [] {
        if (edits_ended++ == 0) std::strcpy(CZemInfo::_tbl->layer[1].name, "RENAMED");
    };
    ModuleBinding module = BindModule<CLayerDeleteCommand>();
    ASSERT_EQ(module.start(CLayerDeleteCommand::kCommand), 1);
    CLayerDeleteDlg& dlg = CLayerDeleteDlg::Instance();
    // The dialog keeps its switches from one start to the next.
    if (dlg.IsDlgButtonChecked(CLayerDeleteDlg::kLayerCheck) != BST_CHECKED) {
        ASSERT_TRUE(PressDialogButton(dlg, CLayerDeleteDlg::kLayerCheck));
    }
    auto* layers = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CLayerDeleteDlg::kLayerList));
    ASSERT_NE(layers, nullptr);
    std::string text;
    layers->GetLBText(1, text);
    EXPECT_EQ(text, "1  L1");

    EXPECT_EQ(dlg.Execute(902), 0);
    EXPECT_EQ(beeps, 1);
    layers->GetLBText(1, text);
    EXPECT_EQ(text, "1  RENAMED");
    EXPECT_EQ(dlg.Execute(902), 1);
    EXPECT_EQ(beeps, 1);
    CUndoStack::BeforeChange = saved;
}

// A layer name filling its whole record without an end is shown whole; a
// group's scale is shown as the 1/n the table keeps, a scale of 0 (a
// damaged table) or one whose n overflows as 0, and one whose n is huge is
// cut to what its field holds, nothing written past a buffer.
TEST_F(LayerDeleteDlgTest, LongNamesAndGroupScalesFillTheLists) {
    _TABLE* t = CZemInfo::_tbl;
    std::memset(t->layer[2].name, 'x', sizeof t->layer[2].name);
    ASSERT_EQ(BindModule<CLayerDeleteCommand>().start(CLayerDeleteCommand::kCommand), 1);
    CLayerDeleteDlg& dlg = CLayerDeleteDlg::Instance();
    auto* layers = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CLayerDeleteDlg::kLayerList));
    auto* groups = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CLayerDeleteDlg::kGroupList));
    ASSERT_NE(layers, nullptr);
    ASSERT_NE(groups, nullptr);
    std::string text;
    layers->GetLBText(2, text);
    EXPECT_EQ(text, "2  " + std::string(sizeof t->layer[2].name, 'x'));

    struct Case {
        double scale_x, scale_y;
        const char* row;  // of group 1, or its start when the n is cut
    };
    const Case cases[] = {
        {0.01, 0.01, "1  1/100  1/100"},
        {0.005, 0.02, "1  1/200  1/50"},
        {1 / 2.54, 1, "1  1/2.5  1/1"},
        {0, 0.01, "1  1/0  1/100"},
        {1e-310, 0.01, "1  1/0  1/100"},
        {1e300, -1e300, "1  1/0  1/0"},
        {1e-300, 1, "1  1/"},
    };
    for (const Case& c : cases) {
        t->group[1].scale_x = c.scale_x;
        t->group[1].scale_y = c.scale_y;
        ASSERT_EQ(BindModule<CLayerDeleteCommand>().start(CLayerDeleteCommand::kCommand), 1);
        groups->GetLBText(0, text);
        EXPECT_EQ(text, "0  1/100  1/100");
        groups->GetLBText(1, text);
        EXPECT_EQ(text.rfind(c.row, 0), 0u) << text;
        if (c.scale_x != 1e-300) {
            EXPECT_EQ(text, c.row);
        }
    }
}

}  // namespace
