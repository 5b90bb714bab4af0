// Taking the running command's temporary figure off the window.
#include <vector>

#include <gtest/gtest.h>

#include "buffer_fixture.h"

namespace drawset_buffer_test {
namespace {

class EraseTest : public BufferTest {
protected:
    void SetUp() override {
        BufferTest::SetUp();
        CZemInfo::f_dsp.repainted = 0;
        CWorkList::data.mode = 0;
    }
    // Every primitive painted, all of them in the background colour and in
    // copy mode.
    std::vector<Primitive> Erased() {
        surface.Clear();
        EXPECT_EQ(buffer.EraseDragObject(), 1);
        EXPECT_EQ(+CZemInfo::f_dsp.repainted, 1);
        for (const Primitive& p : surface.Log()) {
            EXPECT_EQ(p.colour, kWhite);
            EXPECT_EQ(p.rop2, R2_COPYPEN);
        }
        return surface.Log();
    }
    static long Count(const std::vector<Primitive>& log, Kind kind) {
        long n = 0;
        for (const Primitive& p : log) n += p.kind == kind ? 1 : 0;
        return n;
    }
};

// Block 2, not block 1, is painted over, in the shapes of the drag image:
// points as circles and texts as their frames, across a page boundary.
TEST_F(EraseTest, Block2IsPaintedOverInTheShapesOfItsDragImage) {
    std::vector<LINE> one;
    std::vector<LINE> two;
    for (int k = 0; k < 150; ++k) {
        one.push_back(MakeLine(0, k, 50, k));
        two.push_back(MakeLine(100, k, 150, k));
    }
    Put(one, two);
    Put(std::vector<PTDT>{MakePoint(0, 0, kPointAsterisk)}, std::vector<PTDT>{MakePoint(200, 0, kPointAsterisk)});
    Put(std::vector<S_WORD>{MakeWord("ab", 0, 0)}, std::vector<S_WORD>{MakeWord("ab", 200, 50)});

    const auto log = Erased();
    EXPECT_EQ(Count(log, Kind::Text), 0) << "texts are covered by their frames only";
    EXPECT_EQ(Count(log, Kind::Polyline), 150 + 4);
    const POINT left = Shown(0, 10);
    for (const Primitive& p : log) {
        const LONG x = p.points.empty() ? p.box.left : p.points.front().x;
        EXPECT_GT(x, left.x + 50) << "block 1 stays";
    }
    const POINT point = Shown(200, 0);
    bool circle = false;
    for (const Primitive& p : log) {
        const bool round = p.kind == Kind::Ellipse || p.kind == Kind::Arc;
        circle = circle || (round && (p.box.left + p.box.right) / 2 == point.x);
    }
    EXPECT_TRUE(circle) << "the point goes as a circle of half its size";
}

// The command's own rubber bands, by its id, even with an empty buffer.
TEST_F(EraseTest, TheCommandsOwnFeedbackGoesByItsId) {
    struct Case {
        uint16_t command;
        uint8_t state;
        bool withLine;  // one line in both blocks
        long painted;
    } cases[] = {
        {108, 1, false, 1},  // the rubber-band line
        {108, 0, false, 0},
        {109, 1, false, 1},  // the rubber-band circle
        {606, 0, false, 8},  // the four sides in both blocks, whatever they hold
        {629, 0, true, 5},   // block 2's extents rectangle, then the line itself
        {632, 0, false, 0},  // no extents, no rectangle
        {700, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        buffer.ClearBuffer();
        if (c.withLine) Put(std::vector<LINE>{MakeLine(10, 10, 60, 40)});
        WRK_LST& page = CWorkList::data;
        for (int k = 0; k < 4; ++k) {
            if (!c.withLine) {
                page.line[k] = MakeLine(0, 10.0 * k, 40, 10.0 * k);
                page.line[kWorkHalfPage + k] = MakeLine(100, 10.0 * k, 140, 10.0 * k);
            }
        }
        page.cirl[0] = MakeCircle(50, 50, 20);
        page.mode = static_cast<int16_t>(c.command);
        CZemInfo::ms.state = c.state;
        CZemInfo::f_dsp.repainted = 0;
        EXPECT_EQ(static_cast<long>(Erased().size()), c.painted);
    }
}

}  // namespace
}  // namespace drawset_buffer_test
