// Every element kind through the array copy's whole path on the recording
// surface: one element of the kind in the drawing (its attached arrays
// filled), taken by a range, copied twice along y through the dialog's
// decide, committed with nothing left out, and the one step undone and
// redone twice, the kind's list (records, their arrays' elements) as it was
// before the copy and as the copy left it each time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "array/array_command.h"
#include "edit_fixture.h"
#include "objset/objset.h"
#include "drawset/drawdata.h"
#include "shared/tests/range_scene.h"
#include "ZemFile/ZemFile.h"
#include "records/civil.h"
#include "gridset/gridset.h"
#include "mtextset/mtextset.h"
#include "RebarList/RebarList.h"
#include "splineset/splineset.h"
#include "SurveyPtList/SurveyPtList.h"

namespace array_kinds_test {

namespace {

constexpr HWND kKindsWindow = 0x5a5b;

class ArrayKindsTest : public RangeSceneTest {
protected:
    ArrayKindsTest() : RangeSceneTest(kKindsWindow, "/home/user/kinds.zem") {}

    void SetUp() override {
        RangeSceneTest::SetUp();
        array_command::ResetHooks();
        module = BindModule<CArrayCommand>();
    }
    void TearDown() override {
        array_command::ResetHooks();
        RangeSceneTest::TearDown();
        CZemFile().EmptyDrawing();
    }

    void Range(int x1, int y1, int x2, int y2) {
        module.on_mouse(WM_MOUSEMOVE, 0, x1, y1);
        module.on_mouse(WM_LBUTTONDOWN, 0, x1, y1);
        module.on_mouse(WM_MOUSEMOVE, 0, x2, y2);
        module.on_mouse(WM_LBUTTONDOWN, 0, x2, y2);
    }
    int Decide(const ARRAY_COPY_PARAM& p) {
        DDE_BUF r = DialogRecord(CArrayCommand::Command(), 901, &p, sizeof p);
        r.kind = 7;
        return module.on_command(&r);
    }
    static std::string LastMessage() {
        std::string text;
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind == UiRecordEntry::Kind::kMessageBox) text = e.text;
        }
        return text;
    }
    // The one element of the case's kind about the base origin copied
    // twice along y with nothing left out, and the step undone and redone
    // twice: the list as before each undo, as after the copy each redo.
    void CopiedUndoneAndRedone(const edit_test::Case& c);
    // How many elements of `kind` a range over all the places takes.
    int32_t Taken(int kind) {
        EXPECT_EQ(module.start(257), 1);
        Range(120, 0, 300, 200);
        const int32_t n = CWorkList::obj.num[kind];
        module.on_popup(562);
        return n;
    }
};

// The drawing's elements of one kind: their count, every record's bytes
// with its array pointers left out, and the elements of those arrays.
std::vector<char> Snapshot(const edit_test::Case& c) {
    const workset_internal::DrawingList list = workset_internal::ListOf(c.kind);
    const size_t size = WorkObjRecordSize(c.kind);
    std::vector<int> pointers;
    for (const auto* heaps : {&c.heaps, &c.block_one_heaps}) {
        for (const edit_test::Heap& h : *heaps) pointers.push_back(h.pointer);
    }
    if (c.kind == kObjSection) {
        for (int b = 0; b < 10; ++b) {
            const int at = static_cast<int>(offsetof(SECTION, blocks) + b * sizeof(PROFILE_BLOCK));
            pointers.push_back(at + static_cast<int>(offsetof(PROFILE_BLOCK, lines)));
            pointers.push_back(at + static_cast<int>(offsetof(PROFILE_BLOCK, texts)));
        }
    }
    std::vector<char> out(reinterpret_cast<const char*>(&list.count),
                          reinterpret_cast<const char*>(&list.count) + sizeof list.count);
    for (long i = 0; i < list.count; ++i) {
        const char* r = list.data + i * size;
        std::vector<char> bytes(r, r + size);
        for (int at : pointers) std::memset(bytes.data() + at, 0, sizeof(void*));
        out.insert(out.end(), bytes.begin(), bytes.end());
        for (const auto* heaps : {&c.heaps, &c.block_one_heaps}) {
            for (const edit_test::Heap& h : *heaps) {
                const char* array;
                int32_t n;
                std::memcpy(&array, r + h.pointer, sizeof array);
                std::memcpy(&n, r + h.count, sizeof n);
                if (array == nullptr || n <= 0) continue;
                out.insert(out.end(), array, array + static_cast<size_t>(n) * h.fig.size);
            }
        }
    }
    return out;
}

// Every position the case names in the kind's records and arrays, in
// order: what a redo, which gives the figures fresh ids, must make again.
std::vector<double> Places(const edit_test::Case& c) {
    const workset_internal::DrawingList list = workset_internal::ListOf(c.kind);
    const size_t size = WorkObjRecordSize(c.kind);
    std::vector<double> out;
    auto take = [&](const char* at) {
        DPT p;
        std::memcpy(&p, at, sizeof p);
        out.push_back(p.x);
        out.push_back(p.y);
    };
    for (long i = 0; i < list.count; ++i) {
        const char* r = list.data + i * size;
        for (int x : c.xs) take(r + x);
        for (const edit_test::Inline& a : c.inlines) {
            int32_t n = 0;
            if (a.byte_count) {
                n = static_cast<uint8_t>(r[a.count]);
            } else {
                std::memcpy(&n, r + a.count, sizeof n);
            }
            for (int32_t e = 0; e < n; ++e) {
                for (int x : a.fig.xs) take(r + a.first + e * a.fig.size + x);
            }
        }
        for (const auto* heaps : {&c.heaps, &c.block_one_heaps}) {
            for (const edit_test::Heap& h : *heaps) {
                const char* array;
                int32_t n;
                std::memcpy(&array, r + h.pointer, sizeof array);
                std::memcpy(&n, r + h.count, sizeof n);
                for (int32_t e = 0; array != nullptr && e < n; ++e) {
                    for (int x : h.fig.xs) take(array + e * h.fig.size + x);
                }
            }
        }
    }
    return out;
}

// Where two lists of positions part by more than a grid's regeneration
// rounds (a redone grid is made again from its parameters); "" when they
// agree.
std::string DiffAt(const std::vector<double>& got, const std::vector<double>& want) {
    if (got.size() != want.size()) return std::to_string(got.size()) + " positions for " + std::to_string(want.size());
    size_t differing = 0, first = got.size();
    for (size_t k = 0; k < got.size(); ++k) {
        if (std::fabs(got[k] - want[k]) > 1e-9) {
            ++differing;
            first = std::min(first, k);
        }
    }
    if (differing == 0) return "";
    return "value " + std::to_string(first) + " of " + std::to_string(got.size()) + " is " + std::to_string(got[first]) +
           ", was " + std::to_string(want[first]) + "; " + std::to_string(differing) + " differ";
}

// One element of the case in the drawing, made through the lists as a
// commit of block 2 makes it; the commit's report tells whether the list
// took it.
struct KindCommit : CDrawData {
    using CWorkList::SaveDataToList;
};

bool Put(TestWork& work, const edit_test::Case& c) {
    edit_test::Laid laid(work, c, 2);
    if (KindCommit().SaveDataToList() != 1) return false;
    const COMMIT_REPORT& report = CWorkList::LastCommitReport();
    return report.refused[c.kind] == 0 && report.unmatched[c.kind] == 0;
}

void ArrayKindsTest::CopiedUndoneAndRedone(const edit_test::Case& c) {
    const std::vector<char> before = Snapshot(c);
    ASSERT_EQ(module.start(257), 1);
    Range(150, 120, 270, 180);
    ASSERT_EQ(CWorkList::obj.num[c.kind], 1);
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(Decide(ARRAY_COPY_PARAM{0, 60, 0, 0, 2}), 1);
    EXPECT_EQ(LastMessage(), "") << "nothing left out of the commit";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(Taken(c.kind), 3);
    const std::vector<char> after = Snapshot(c);
    const std::vector<double> after_places = Places(c);
    EXPECT_NE(after, before);
    for (int round = 0; round < 2; ++round) {
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_TRUE(Snapshot(c) == before) << "undone, round " << round;
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Snapshot(c).size(), after.size()) << "redone, round " << round;
        EXPECT_EQ(DiffAt(Places(c), after_places), "") << "redone, round " << round;
    }
}

TEST_F(ArrayKindsTest, EveryKindIsCommittedUndoneAndRedone) {
    for (const edit_test::Case& c : edit_test::Cases()) {
        // Images are never in an array; a copy leaves the paper frame out;
        // placed blocks need a master and have a case of their own.
        if (c.kind == kObjBitmap || c.kind == kObjFrame || c.kind == kObjObject) continue;
        // A record all at zero is no grid or spline its list takes, and no
        // square pillar, multi-line text, survey or bar a range finds: the
        // next case makes those of a real shape.
        const std::string name = c.name;
        if (name == "grid" || name == "spline" || name == "square pillar" || name == "multi-line text" ||
            name.rfind("survey", 0) == 0 || name == "bar") {
            continue;
        }
        SCOPED_TRACE(c.name);
        ClearUiRecord();
        if (!Put(work, c)) {
            ADD_FAILURE() << "the list does not take the element";
            CZemFile().EmptyDrawing();
            continue;
        }
        // The fixture's element lies at the base origin, window (210, 148.5).
        if (Taken(c.kind) != 1) {
            ADD_FAILURE() << "no range takes the element";
            CZemFile().EmptyDrawing();
            continue;
        }
        CopiedUndoneAndRedone(c);
        module.release();
        CUndoStack::FreeMemory(kKindsWindow);
        CZemFile().EmptyDrawing();
        pick.GetDataFromList();
    }
}

// The kinds whose all-zero record no list or range takes, made as their
// commands make them about the base origin and run through the same path.
TEST_F(ArrayKindsTest, KindsOfARealShapeAreCommittedUndoneAndRedone) {
    struct Row {
        const char* name;  // the case whose offsets are compared
        std::function<void()> make;
    };
    const Row rows[] = {
        {"grid",
         [] {
             auto grid = std::make_unique<B_STREET>();
             grid->mark_radius = 2;
             grid->pitch_line_offset = 3;
             grid->overall_line_offset = 3;
             grid->x_pitch_count = 1;
             grid->x_side = 956;
             grid->x_pitches[0] = 20;
             grid->y_pitch_count = 1;
             grid->y_side = 956;
             grid->y_pitches[0] = 10;
             const DPT origin{-10, -5};
             grid->origin = origin;
             ASSERT_EQ(CStreetList().MakeStreet(&origin, grid.get()), 1);
         }},
        {"square pillar", [] { AddPillar(DPT{0, 0}, 5); }},
        {"spline",
         [] {
             DPT points[3] = {{-5, 0}, {0, 3}, {5, 0}};
             SPLN spline{};
             spline.header.line_kind = 1;
             spline.count = 3;
             spline.points = points;
             ASSERT_EQ(CSplineList().MakeSpline(&spline), 1);
         }},
        {"multi-line text",
         [] {
             char body[] = "two\r\nlines";
             MTEXT text{};
             text.head.c1 = {-10, 3};
             text.head.c2 = {10, 3};
             text.head.c3 = {10, -3};
             text.head.c4 = {-10, -3};
             text.head.height = 3;
             text.head.width = 3;
             text.head.text_bytes = sizeof body;
             text.text = body;
             ASSERT_EQ(CMtextList().MakeMtext(&text), 1);
         }},
        {"survey in millimetres",
         [] {
             PT_SRV point{};
             std::strcpy(point.name, "P1");
             point.style = 1;
             point.position = {0, 0};
             point.anchor = {0, 0.001};
             auto figure = std::make_unique<SRV_FIG>();
             figure->line_count = 1;
             figure->lines[0] = Ln(0, -2, 0, 2, 0);
             SURVEY survey{};
             survey.head.symbol_size = 1;
             survey.head.point_count = 1;
             survey.points = &point;
             survey.figures = figure.get();
             ASSERT_EQ(CSurveyPtList().MakeSurvey(&survey), 1);
         }},
        {"bar",
         [] {
             LINE frame[1] = {Ln(0, -5, 0, 5, 0)};
             auto item = std::make_unique<RCB_ITEM>();
             item->line_count = 1;
             item->lines[0] = Ln(0, -5, 1, 5, 1);
             RCBONE bar{};
             bar.head.show = 0x10;
             bar.head.pitch = 100;
             bar.head.size = 13;
             bar.line_count = 1;
             bar.lines = frame;
             bar.item_count = 1;
             bar.items = item.get();
             ASSERT_EQ(CRebarList().MakeRcbone(&bar), 1);
         }},
    };
    const std::vector<edit_test::Case> cases = edit_test::Cases();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearUiRecord();
        const auto c = std::find_if(cases.begin(), cases.end(), [&](const edit_test::Case& k) { return k.name == row.name; });
        ASSERT_NE(c, cases.end());
        row.make();
        pick.GetDataFromList();
        ASSERT_EQ(Taken(c->kind), 1);
        CopiedUndoneAndRedone(*c);
        module.release();
        CUndoStack::FreeMemory(kKindsWindow);
        CZemFile().EmptyDrawing();
        pick.GetDataFromList();
    }
}

// A placed block's copies are new placements of the same master: the
// masters stay as they were, every copy names the block's master, stands at
// its place and draws the master's line there under numbers of its own.
TEST_F(ArrayKindsTest, PlacedBlocksAreCopiedAsPlacementsOfTheSameMaster) {
    LINE line = Ln(0, -5, 0, 5, 0);
    OBJECT master{};
    std::strcpy(master.head.name, "B1");
    master.head.group = master.head.layer = master.head.line_kind = master.head.line_width = -1;
    master.head.colour = -1;
    master.head.x_scale = master.head.y_scale = 1;
    master.counts.line_count = 1;
    master.lines = &line;
    LINK link{};
    link.head = master.head;
    ASSERT_EQ(CObjectList().MakeObject(&link, &master), 1);
    pick.GetDataFromList();
    ASSERT_EQ(CObjectList::No, 1);
    const int32_t masters = CObjectList::no_mstr;
    const int32_t reg_no = CObjectList::insert[0].head.reg_no;
    edit_test::Case placed;
    for (const edit_test::Case& c : edit_test::Cases()) {
        if (c.kind == kObjObject) placed = c;
    }
    const std::vector<char> before = Snapshot(placed);

    ASSERT_EQ(module.start(257), 1);
    Range(190, 130, 230, 170);
    ASSERT_EQ(CWorkList::obj.num[kObjLink], 1);
    ASSERT_EQ(Decide(ARRAY_COPY_PARAM{30, 0, 0, 2, 0}), 1);
    EXPECT_EQ(LastMessage(), "");
    ASSERT_EQ(CObjectList::No, 3);
    EXPECT_EQ(CObjectList::no_mstr, masters) << "no master added";
    std::vector<int32_t> numbers;
    for (int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const LINK& l = CObjectList::insert[k];
        const OBJECT& o = CObjectList::data[k];
        EXPECT_EQ(+l.head.reg_no, reg_no);
        EXPECT_EQ(+o.head.reg_no, reg_no);
        EXPECT_EQ(+l.head.point.x, 30.0 * k);
        EXPECT_EQ(+l.head.point.y, 0.0);
        ASSERT_EQ(+o.counts.line_count, 1);
        const LINE* drawn = o.lines;
        EXPECT_DOUBLE_EQ(+drawn[0].x1, -5 + 30.0 * k);
        EXPECT_DOUBLE_EQ(+drawn[0].x2, 5 + 30.0 * k);
        const int32_t number = l.head.obj_no;
        numbers.push_back(number);
    }
    EXPECT_NE(numbers[1], numbers[0]);
    EXPECT_NE(numbers[2], numbers[1]);
    const std::vector<char> after = Snapshot(placed);
    const std::vector<double> after_places = Places(placed);
    for (int round = 0; round < 2; ++round) {
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_TRUE(Snapshot(placed) == before) << "round " << round;
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Snapshot(placed).size(), after.size()) << "round " << round;
        EXPECT_EQ(DiffAt(Places(placed), after_places), "") << "round " << round;
    }
    EXPECT_EQ(CObjectList::no_mstr, masters);
}

}  // namespace

}  // namespace array_kinds_test
