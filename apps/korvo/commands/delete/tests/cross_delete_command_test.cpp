// The cross delete driven through the module's binding on a recording
// surface (rate 1: window = base x + 210, 148.5 - base y): what a line
// crosses goes in one undo step, what it misses, elements and figures that
// cannot be edited stay; the rubber line's last position counts; Esc and
// the right button leave nothing on the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "delete/cross_delete_command.h"
#include "shared/tests/command_surface_fixture.h"
#include "wallset/wallset.h"

namespace {

constexpr HWND kWindow = 0x5d08;

class CrossDeleteTest : public CommandSurfaceTest {
protected:
    CrossDeleteTest() : CommandSurfaceTest(kWindow, "/home/user/cross_delete.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        saved_group_ = CZemInfo::_tbl->group[1].flags;
        module = BindModule<CCrossDeleteCommand>();
        ClearUiRecord();
    }
    void TearDown() override {
        CZemInfo::_tbl->group[1].flags = saved_group_;
        CommandSurfaceTest::TearDown();
        CWallList().FreeMemory();
    }
    // How many figures the store holds, kind by kind.
    static std::string Counts() {
        std::string s;
        for (int kind = 0; kind < 5; ++kind) s += std::to_string(CSingleList::data.pos.count[kind]) + " ";
        return s;
    }

    // The ids of every figure the store holds, kind by kind.
    std::string Ids() {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
            using CSingleList::GetLine;
            using CSingleList::GetPoint;
            using CSingleList::GetWord;
        } probe;
        std::string s;
        const auto add = [&](int kind, auto record, auto get) {
            std::vector<int32_t> ids;
            for (long i = 0; i < CSingleList::data.pos.count[kind]; ++i) {
                if (get(i, &record) == 1) ids.push_back(record.header.id);
            }
            std::sort(ids.begin(), ids.end());
            s += std::to_string(kind) + ":";
            for (const int32_t id : ids) s += " " + std::to_string(id);
            s += " ";
        };
        add(0, PTDT{}, [&](long i, PTDT* r) { return probe.GetPoint(i, r); });
        add(1, LINE{}, [&](long i, LINE* r) { return probe.GetLine(i, r); });
        add(2, CIRL{}, [&](long i, CIRL* r) { return probe.GetCircle(i, r); });
        add(4, S_WORD{}, [&](long i, S_WORD* r) { return probe.GetWord(i, r); });
        return s;
    }

    // The scene, base millimetres: the cut runs along base y = -1.5
    // (window y 150) from window x 50 to 350.
    void Scene() {
        const auto id = [](auto r, int32_t n) {
            r.header.id = n;
            return r;
        };
        std::vector<PTDT> points = {id(Pt(0, 40, -2), 1),     // within its size of the cut
                                    id(Pt(0, 40, 10), 2)};    // far above it
        std::vector<LINE> lines = {id(Ln(0, -110, -50, -110, 50), 11),  // crossed
                                   id(Ln(0, -10, 10, -10, 40), 12),     // above the cut
                                   id(Ln(1, -50, -50, -50, 50), 13),    // crossed, group not active
                                   id(Ln(0, -30, -50, -30, 50, 2), 14)};  // crossed, layer not editable
        std::vector<CIRL> circles = {id(Ci(0, 90, 0, 10), 21),  // crossed
                                     id(Ci(0, 90, 60, 10), 22)};
        std::vector<S_WORD> texts = {id(Tx(0, -70, -5, 20, 7), 31),  // its box crossed
                                     id(Tx(0, -70, 10, 20, 7), 32)};  // wholly above
        PickWork w;
        w.Store(points);
        w.Store(lines);
        w.Store(circles);
        w.Store(texts);
        w.GetDataFromList();
    }

    unsigned saved_group_ = 0;
};

TEST_F(CrossDeleteTest, WhatTheLineCrossesGoesInOneUndoStep) {
    CZemInfo::_tbl->group[1].flags = kStateShownOnly;
    Scene();
    // A wall from (0, -5) to (100, 5): the cut crosses its ends.
    B_WALL wall{};
    FRAME1 frame{};
    for (STRAIGHT_SIDE& side : frame.sides) {
        side.lines[0] = Ln(0, 0, -5, 100, -5);
        side.lines[1] = Ln(0, 0, 5, 100, 5);
        side.lines[2] = Ln(0, 0, -5, 0, 5);
        side.lines[3] = Ln(0, 100, -5, 100, 5);
    }
    ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    PickWork pick;
    pick.GetDataFromList();
    const std::string before = Ids();
    ASSERT_EQ(before, "0: 1 2 1: 11 12 13 14 2: 21 22 4: 31 32 ");

    ASSERT_EQ(module.start(CCrossDeleteCommand::kCommand), 1);
    EXPECT_EQ(Guide(), "左ボタンで基準点を指定してください。");
    MoveClick(50, 150);
    EXPECT_EQ(CCrossDeleteCommand::Step(), 2);
    EXPECT_EQ(Guide(), "線分と交差する図形及び文字を削除します。");
    Move(200, 120);
    Move(350, 150);
    EXPECT_EQ(surface.XorLeft().size(), 1u) << "one rubber line on the window";
    // The click's own position does not count: the rubber line's does.
    Click(350, 20);
    EXPECT_EQ(CCrossDeleteCommand::Step(), 1);
    EXPECT_EQ(surface.XorLeft().size(), 0u);
    const std::string after = "0: 2 1: 12 13 14 2: 22 4: 32 ";
    EXPECT_EQ(Ids(), after);
    EXPECT_EQ(+CWallList::No, 1) << "elements stay";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    // The history puts the figures back under ids of their own.
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Counts(), "2 4 2 0 2 ");
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Counts(), "1 3 1 0 1 ");
    }

    // A line that crosses nothing deletes nothing and writes no step.
    MoveClick(50, 20);
    MoveClick(350, 20);
    EXPECT_EQ(Counts(), "1 3 1 0 1 ");
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(module.release(), 1);
    CWallList().FreeMemory();
    pick.GetDataFromList();
}

TEST_F(CrossDeleteTest, TheRightButtonAndEscTakeTheRubberLineOff) {
    Scene();
    ASSERT_EQ(module.start(CCrossDeleteCommand::kCommand), 1);
    MoveClick(50, 150);
    Move(300, 100);
    RightClick(300, 100);
    EXPECT_EQ(CCrossDeleteCommand::Step(), 1);
    EXPECT_EQ(surface.XorLeft().size(), 0u);
    // Chosen again while it runs: the base point stays.
    MoveClick(50, 150);
    ASSERT_EQ(module.start(CCrossDeleteCommand::kCommand), 1);
    EXPECT_EQ(CCrossDeleteCommand::Step(), 2);
    Move(300, 100);
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(surface.XorLeft().size(), 0u);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(Ids(), "0: 1 2 1: 11 12 13 14 2: 21 22 4: 31 32 ");
}

}  // namespace
