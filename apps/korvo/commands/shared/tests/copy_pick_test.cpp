// A point picked on the dragged copy (block 2) carried back onto the
// selection (block 1), on a real work buffer: the order in which a circle's
// nine box points are tried decides which of several within the aperture
// is taken, and the point lands on the selection's own figure.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "listcommon/test_drawing.h"
#include "platform/home.h"
#include "shared/command_shared.h"
#include "shared/copy_pick.h"
#include "zeminfo/zeminfo.h"

namespace {

struct Probe : CDrawData {
    Probe() : CDrawData(static_cast<CWnd*>(nullptr)) {}
    using CWorkList::ClearBuffer;
    using CWorkList::EofCircle;
    using CWorkList::SaveCircle;
};

CIRL Circle(double x, double y, double r) {
    CIRL c{};
    c.x = x;
    c.y = y;
    c.radius = r;
    return c;
}

class CopyPickTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        CZemInfo zem;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        std::filesystem::create_directories(HomeDir() + "TEMP");
        const std::string name = "WorkList.copypick." + std::to_string(++sections_);
        ASSERT_EQ(work.AllocateMemory(name.c_str(), 400, 400, 400, 400, 400), 1);
        work.ClearBuffer();
        saved_cross_ = CDisplayList::R_CROSS;
        CDisplayList::R_CROSS = 5;
    }
    void TearDown() override {
        CDisplayList::R_CROSS = saved_cross_;
        work.ClearBuffer();
        work.FreeMemory();
    }

    // One circle in block 1 and its copy `two` in block 2.
    void Twins(const CIRL& one, const CIRL& two) {
        CWorkList::data.cirl[0] = one;
        CWorkList::data.cirl[kWorkHalfPage] = two;
        ASSERT_EQ(work.SaveCircle(), 0);
        CWorkList::data.pos.count[2] = 1;
        ASSERT_NE(work.EofCircle(), CWorkList::kPagingFailed);
    }

    Probe work;

private:
    static inline int sections_ = 0;
    int16_t saved_cross_ = 0;
};

// A circle so small that all nine of its box points lie within the pick
// aperture of one click on the copy: the first tried wins, carried back by
// the copy's offset onto the selection's circle.
TEST_F(CopyPickTest, TheBoxOrderDecidesAmongPointsWithinTheAperture) {
    constexpr double r = 1e-4;
    Twins(Circle(10, 20, r), Circle(15, 20, r));
    const DPT shown = command_shared::ToWindow(DPT{15, 20}, 0);
    const POINT click{static_cast<LONG>(shown.x + 0.5), static_cast<LONG>(shown.y + 0.5)};
    struct Case {
        const char* name;
        copy_pick::BoxOrder order;
        DPT want;
    };
    const Case cases[] = {
        {"the centre first", copy_pick::BoxOrder::kCentreFirst, {10, 20}},
        {"the top row first, from the left", copy_pick::BoxOrder::kTopRowFirst, {10 - r, 20 + r}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DPT got{-1, -1};
        ASSERT_TRUE(copy_pick::PointOnSelection(work, click, c.order, 0.0, 1.0, 1.0, &got));
        EXPECT_NEAR(got.x, c.want.x, 1e-9);
        EXPECT_NEAR(got.y, c.want.y, 1e-9);
    }
}

// Nothing but points held: no figure to carry a point back by.
TEST_F(CopyPickTest, AnEmptyCopyGivesNoPoint) {
    DPT got{7, 8};
    EXPECT_FALSE(copy_pick::PointOnSelection(work, POINT{10, 10}, copy_pick::BoxOrder::kCentreFirst, 0.0, 1.0, 1.0,
                                             &got));
    EXPECT_EQ(got.x, 7);
    EXPECT_EQ(got.y, 8);
}

}  // namespace
