// Taking the running command's temporary figure off the window.
#include <vector>

#include <gtest/gtest.h>

#include "buffer_fixture.h"
#include "platform/raster_surface.h"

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

// What the drag image of block 2 drew is painted over, primitive for
// primitive, whatever shape the drag gave each figure; block 1 stays.
TEST_F(EraseTest, TheDragImageOfBlock2IsCoveredExactly) {
    std::vector<LINE> one;
    std::vector<LINE> two;
    for (int k = 0; k < 150; ++k) {  // past a page of the buffer
        one.push_back(MakeLine(0, k, 50, k));
        two.push_back(MakeLine(100, k, 150, k));
    }
    Put(one, two);
    Put(std::vector<PTDT>{MakePoint(0, 0, kPointAsterisk)}, std::vector<PTDT>{MakePoint(200, 0, kPointAsterisk)});
    Put(std::vector<CIRL>{MakeCircle(0, 0, 10)}, std::vector<CIRL>{MakeCircle(250, 40, 10)});
    Put(std::vector<S_WORD>{MakeWord("ab", 0, 0)}, std::vector<S_WORD>{MakeWord("ab", 200, 50)});

    CDC xor_(&surface);
    xor_.SetROP2(R2_NOT);
    surface.Clear();
    buffer.DragWrkList(&xor_);
    const std::vector<Primitive> drag = surface.Log();
    ASSERT_FALSE(drag.empty());

    const auto erased = Erased();
    EXPECT_EQ(Count(erased, Kind::Text), 0) << "texts are framed in the drag, not written";
    ASSERT_EQ(erased.size(), drag.size());
    for (size_t i = 0; i < drag.size(); ++i) {
        EXPECT_EQ(erased[i].kind, drag[i].kind);
        EXPECT_EQ(erased[i].points.size(), drag[i].points.size());
        for (size_t k = 0; k < drag[i].points.size() && k < erased[i].points.size(); ++k) {
            EXPECT_EQ(erased[i].points[k].x, drag[i].points[k].x);
            EXPECT_EQ(erased[i].points[k].y, drag[i].points[k].y);
        }
        EXPECT_EQ(erased[i].box.left, drag[i].box.left);
        EXPECT_EQ(erased[i].box.bottom, drag[i].box.bottom);
    }
    const POINT left = Shown(50, 0);
    for (const Primitive& p : erased) {
        const LONG x = p.points.empty() ? p.box.left : p.points.front().x;
        EXPECT_GT(x, left.x) << "block 1 stays";
    }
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

// On a white window the XOR image of a drag step is gone, pixel for pixel,
// once the erase has painted over it.
TEST_F(EraseTest, NothingOfTheDragImageStaysOnTheWindow) {
    Put(std::vector<LINE>{MakeLine(0, 0, 50, 20)}, std::vector<LINE>{MakeLine(100, 0, 150, 20)});
    Put(std::vector<PTDT>{MakePoint(0, 0, kPointAsterisk)}, std::vector<PTDT>{MakePoint(200, 0, kPointAsterisk)});
    Put(std::vector<CIRL>{MakeCircle(0, 0, 10)}, std::vector<CIRL>{MakeCircle(250, 40, 10)});
    Put(std::vector<S_WORD>{MakeWord("ab", 0, 0)}, std::vector<S_WORD>{MakeWord("ab", 200, 50)});
    CRasterSurface raster(800, 600, kWhite);
    const QImage blank = raster.Image().copy();
    SetWindowSurface(kBufferWindow, &raster);
    {
        CClientDC dc(kBufferWindow);
        dc.SetROP2(R2_NOT);
        buffer.DragWrkList(&dc);
    }
    const bool drawn = raster.Image() != blank;
    EXPECT_EQ(buffer.EraseDragObject(), 1);
    const bool cleared = raster.Image() == blank;
    SetWindowSurface(kBufferWindow, &surface);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(cleared);
}

}  // namespace
}  // namespace drawset_buffer_test
