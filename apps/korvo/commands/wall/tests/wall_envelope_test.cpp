// The envelope update (648) through the module's binding on the recording
// surface: which element a click renews when several lie under the cursor,
// the hover marks of pillars and bodies, and that nothing is recorded for
// undo.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "bodyset/bodyset.h"
#include "draw/draw.h"
#include "pillarset/pillarset.h"
#include "wall/tests/wall_fixture.h"

namespace {

constexpr int32_t kRed = 0x0000FF, kGreen = 0x00FF00, kYellow = 0x00FFFF, kBlue = 0xFF0000;

LINE Coloured(LINE l, int32_t colour) {
    l.header.colour = colour;
    return l;
}

// The four sides of the square about (x, y) of half side h.
std::vector<LINE> Square(double x, double y, double h, int32_t colour) {
    return {Coloured(Ln(0, x - h, y - h, x + h, y - h), colour), Coloured(Ln(0, x + h, y - h, x + h, y + h), colour),
            Coloured(Ln(0, x + h, y + h, x - h, y + h), colour), Coloured(Ln(0, x - h, y + h, x - h, y - h), colour)};
}

// Wall 0 from (-100, 0) to (100, 0), 40 thick (faces at y = 20 and -20);
// pillar 0 the square of half side 30 about (100, 0) over the wall's end,
// pillar 1 the same about (100, 60), sharing pillar 0's top side; body 0
// from x = 130 (pillar 0's right side) to 300, y -50 to 50.
class WallEnvelopeTest : public WallModuleTest {
protected:
    void SetUp() override {
        WallModuleTest::SetUp();
        Start(CWallCommand::kEnvelope);
        Shared().wall_pen.colour = kRed;
        Shared().finish_pen.colour = kRed;
        AppendWall(DPT{-100, 0}, DPT{100, 0}, 40, 20);
        AddPillar(100, 0, kGreen);
        AddPillar(100, 60, kYellow);
        std::vector<LINE> outline = {Ln(0, 130, -50, 300, -50), Ln(0, 300, -50, 300, 50), Ln(0, 300, 50, 130, 50),
                                     Ln(0, 130, 50, 130, -50)};
        KUTAI body{};
        body.frames[0].line_count = 4;
        body.frames[0].lines = outline.data();
        body.frames[1].line_count = 4;
        body.frames[1].lines = outline.data();
        body.line_count = 4;
        for (int k = 0; k < 4; ++k) body.lines[k] = Coloured(outline[static_cast<size_t>(k)], kBlue);
        ASSERT_EQ(CKutaiList().MakeKutai(&body), 1);
        surface.Clear();
        ClearUiRecord();
    }
    void TearDown() override {
        CPillarList().FreeMemory();
        CKutaiList().FreeMemory();
        WallModuleTest::TearDown();
    }

    static void AddPillar(double x, double y, int32_t colour) {
        B_PILLAR param{};
        std::strcpy(param.material, "SRC");
        param.position = DPT{x, y};
        param.size_x = param.size_y = 60;
        std::vector<LINE> lines = Square(x, y, 30, colour);
        for (const LINE& l : Square(x, y, 35, colour)) lines.push_back(l);
        ASSERT_EQ(CPillarList().MakePillar(&param, lines.data()), 1);
    }

    // A click alone, without the move before it.
    void ClickOnly(double x, double y) {
        const POINT p = W(x, y);
        Click(p.x, p.y);
    }
    // The colours drawn in copy mode since the surface was cleared, the
    // background's aside.
    std::set<int32_t> ColoursDrawn() const {
        std::set<int32_t> colours;
        for (const CRecordingSurface::Primitive& p : surface.Log()) {
            if (p.rop2 != R2_NOT && p.colour != CDraw::BkColor) colours.insert(static_cast<int32_t>(p.colour));
        }
        return colours;
    }
};

TEST_F(WallEnvelopeTest, AClickRenewsTheFirstElementUnderTheCursorWallsFirstThenPillarsThenBodies) {
    struct Row {
        const char* name;
        DPT at;
        int32_t renewed;  // the colour of what is drawn again
    };
    const Row rows[] = {
        {"a wall and a pillar: the wall", {70, 20}, kRed},
        {"two pillars: the one earlier in the list", {100, 30}, kGreen},
        {"a pillar alone", {70, -5}, kGreen},
        {"a pillar and a body: the pillar", {130, 0}, kGreen},
        {"the second pillar alone", {100, 90}, kYellow},
        {"a body alone", {300, 0}, kBlue},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        surface.Clear();
        ClickOnly(r.at.x, r.at.y);
        EXPECT_EQ(ColoursDrawn(), std::set<int32_t>{r.renewed});
    }
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0) << "renewing records nothing for undo";
}

TEST_F(WallEnvelopeTest, EmptySpaceRenewsNothingAndTheSameElementTwiceIsRenewedTwice) {
    ClickOnly(-150, -200);
    EXPECT_TRUE(ColoursDrawn().empty());
    EXPECT_EQ(Beeps(), 0);

    ClickOnly(300, 0);
    const size_t once = surface.Log().size();
    ASSERT_GT(once, 0u);
    ClickOnly(300, 0);
    EXPECT_EQ(surface.Log().size(), 2 * once) << "drawn again as the first time";
    EXPECT_EQ(ColoursDrawn(), std::set<int32_t>{kBlue});
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

TEST_F(WallEnvelopeTest, TheHoverMarksOnePillarOrBodyAtATimeAndLeavesAMarkAloneWhileOnIt) {
    MoveTo(70, -5);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 8) << "the pillar's lines held for the click";
    const size_t marked = surface.Log().size();
    EXPECT_GT(marked, 0u);
    EXPECT_EQ(ColoursDrawn().count(kGreen), 0u) << "marked, not yet drawn as itself";

    MoveTo(70, -6);
    EXPECT_EQ(ColoursDrawn().count(kGreen), 0u) << "no unmarking while on the same pillar";

    // Onto the body: the pillar goes back to its own colour, the body is
    // marked and held.
    surface.Clear();
    MoveTo(300, 10);
    EXPECT_EQ(ColoursDrawn().count(kGreen), 1u);
    EXPECT_EQ(ColoursDrawn().count(kBlue), 0u);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 4);

    // Off everything: the body's mark goes.
    surface.Clear();
    MoveTo(-150, -200);
    EXPECT_EQ(ColoursDrawn(), std::set<int32_t>{kBlue});

    // The click takes off what the buffer holds and renews the pillar.
    MoveTo(70, -5);
    surface.Clear();
    ClickOnly(70, -5);
    EXPECT_EQ(ColoursDrawn(), std::set<int32_t>{kGreen});
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0) << "the buffer emptied";
}

}  // namespace
