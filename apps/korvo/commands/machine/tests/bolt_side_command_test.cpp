// The bolt and screw side view through its binding on the recording
// surface: a decide carrying the bolt and its nut becomes one block named
// by the kind, the nut and the washer, placed and turned with one undo
// step; a decide that asks for a nut it does not carry builds the bolt
// alone; one that builds nothing beeps and leaves the part being placed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "machine/bolt_side_command.h"
#include "machine/bolt_side_command_register.h"
#include "machine/bolt_side_figures.h"
#include "machine/tests/placed_part_fixture.h"
#include "platform/ui.h"

namespace {

constexpr HWND kWindow = 0x6d14;
constexpr double kEps = 1e-6;
constexpr double kPi = 3.14159265358979323846;

B_BOLT HexBolt(int with_nut) {
    B_BOLT b{};
    std::strcpy(b.kind, "六角ボルト");
    b.with_nut = with_nut;
    b.L1 = 5, b.L2 = 10, b.L3 = 20, b.W1 = 8, b.W2 = 16, b.W3 = 1, b.grip_len = 12;
    return b;
}

B_PART FlatWasherNut() {
    return PartRecord("一種３型", {12, 8, 3, 20, 2, 16}, 800, "平座金");
}

class BoltSideTest : public PlacedPartTest<CBoltSideCommand> {
protected:
    BoltSideTest() : PlacedPartTest(kWindow, "/home/user/bolts.zem") {}
    void SetUp() override {
        PlacedPartTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        CUndoStack::FreeMemory(kWindow);
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        PlacedPartTest::TearDown();
    }
    // The decide with the bolt and, when given, the nut after it.
    int DecideBolt(const B_BOLT& bolt, const B_PART* nut = nullptr) {
        std::vector<char> payload(sizeof bolt + (nut != nullptr ? sizeof *nut : 0));
        std::memcpy(payload.data(), &bolt, sizeof bolt);
        if (nut != nullptr) std::memcpy(payload.data() + sizeof bolt, nut, sizeof *nut);
        return SendRecord(CBoltSideCommand::kCommand, 902, payload.data(), payload.size());
    }
    // The figures the generators give about the anchor.
    static part_figures::Figures Expected(const B_BOLT& bolt, const B_PART* nut) {
        static part_figures::Figures f;
        f = part_figures::Figures{};
        EXPECT_TRUE(bolt_side_figures::BuildAboutAnchor(bolt, nut, &f));
        return f;
    }
    int beeps = 0;
};

TEST_F(BoltSideTest, ABoltWithItsNutBecomesOneNamedBlockWithOneUndoStep) {
    Start();
    const B_PART nut = FlatWasherNut();
    ASSERT_EQ(DecideBolt(HexBolt(1), &nut), 1);
    ASSERT_EQ(Step(), placed_part::kStepPosition);
    Place(10, 20, 40, 20);
    EXPECT_EQ(Step(), placed_part::kStepParameters);
    ASSERT_EQ(Blocks(), 1);
    ASSERT_EQ(Masters(), 1);
    const OBJECT& master = Master(0);
    EXPECT_STREQ(master.head.name, "六角ボルト+一種３型+平座金");
    // The bolt's 21 lines and 3 arcs, the nut's 6 and 3, the washer's 4.
    EXPECT_EQ(+master.counts.line_count, 31);
    EXPECT_EQ(+master.counts.circle_count, 6);
    EXPECT_NEAR(+Link(0).head.point.x, 10, kEps);
    EXPECT_NEAR(+Link(0).head.point.y, 20, kEps);
    EXPECT_NEAR(+Link(0).head.angle, 0, kEps);
    // The figures stand about the insertion point as the generators give them.
    const part_figures::Figures f = Expected(HexBolt(1), &nut);
    const LINE* lines = CObjectList::data[0].lines;
    for (int k = 0; k < f.line_count; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(+lines[k].x1, f.lines[k].x1 + 10, kEps);
        EXPECT_NEAR(+lines[k].y1, f.lines[k].y1 + 20, kEps);
        EXPECT_NEAR(+lines[k].x2, f.lines[k].x2 + 10, kEps);
        EXPECT_NEAR(+lines[k].y2, f.lines[k].y2 + 20, kEps);
    }
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(Blocks(), 0);
        ASSERT_EQ(CUndoStack().Redo(), 1);
        ASSERT_EQ(Blocks(), 1);
        EXPECT_STREQ(Link(0).head.name, "六角ボルト+一種３型+平座金");
    }
}

TEST_F(BoltSideTest, ATurnedBoltKeepsItsBlockUnturnedAndTurnsTheInsert) {
    Start();
    ASSERT_EQ(DecideBolt(HexBolt(0)), 1);
    // 30 degrees: the guide's end far enough from both axes.
    Place(10, 20, 10 + 40 * std::cos(kPi / 6), 20 + 40 * std::sin(kPi / 6));
    ASSERT_EQ(Blocks(), 1);
    EXPECT_NEAR(+Link(0).head.angle, kPi / 6, 0.02);
    EXPECT_STREQ(Master(0).head.name, "六角ボルト");
    const part_figures::Figures f = Expected(HexBolt(0), nullptr);
    ASSERT_EQ(+Master(0).counts.line_count, f.line_count);
    // The block holds the bearing face upright through the insertion point,
    // the placed copy shows it turned with the insert.
    const LINE* master = Master(0).lines;
    ASSERT_NE(master, nullptr);
    EXPECT_NEAR(+master[2].x1, 10, kEps);
    EXPECT_NEAR(+master[2].y1, 28, kEps);
    EXPECT_NEAR(+master[2].x2, 10, kEps);
    EXPECT_NEAR(+master[2].y2, 12, kEps);
    const double a = Link(0).head.angle;
    const LINE* shown = CObjectList::data[0].lines;
    EXPECT_NEAR(+shown[2].x1, 10 - 8 * std::sin(a), kEps);
    EXPECT_NEAR(+shown[2].y1, 20 + 8 * std::cos(a), kEps);
}

TEST_F(BoltSideTest, ANutAskedForButNotCarriedIsLeftOut) {
    Start();
    ASSERT_EQ(DecideBolt(HexBolt(1)), 1);
    Place(10, 20, 40, 20);
    ASSERT_EQ(Blocks(), 1);
    EXPECT_STREQ(Master(0).head.name, "六角ボルト");
    EXPECT_EQ(+Master(0).counts.line_count, 17) << "the shank whole, without the nut's gap";
}

TEST_F(BoltSideTest, ADecideThatBuildsNothingBeepsAndKeepsThePartBeingPlaced) {
    Start();
    const B_PART nut = FlatWasherNut();
    ASSERT_EQ(DecideBolt(HexBolt(1), &nut), 1);
    B_BOLT tall{};
    std::strcpy(tall.kind, "なべ小ネジ（＋）");
    tall.L1 = 20, tall.L2 = 10, tall.L3 = 20, tall.W1 = 1, tall.W2 = 2, tall.W3 = 0.1;
    const int before = beeps;
    DecideBolt(tall);
    EXPECT_EQ(beeps, before + 1);
    EXPECT_EQ(Step(), placed_part::kStepPosition);
    Place(10, 20, 40, 20);
    ASSERT_EQ(Blocks(), 1);
    EXPECT_STREQ(Master(0).head.name, "六角ボルト+一種３型+平座金") << "the part and its nut as decided before";
}

}  // namespace
