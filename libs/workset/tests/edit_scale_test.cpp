// Scaling a block about a centre: every position of every element kind
// scaled by the x and the y factor, the single figures by the scale object.
#include "drawing_fixture.h"
#include "edit_fixture.h"

namespace {

using edit_test::Laid;

constexpr double kFx = 2.0;
constexpr double kFy = 3.0;
const DPT kCentre{10.0, 20.0};

class EditScaleTest : public WorkFixture {
protected:
    int Zoom(int block) {
        DPT centre = kCentre;
        return block == 1 ? work.ZoomList1(&centre, kFx, kFy) : work.ZoomList2(&centre, kFx, kFy);
    }
};

DPT Scaled(DPT p, double f) {
    // A survey's values in metres stand for millimetres.
    return DPT{(kCentre.x + (p.x / f - kCentre.x) * kFx) * f, (kCentre.y + (p.y / f - kCentre.y) * kFy) * f};
}

TEST_F(EditScaleTest, EveryElementKindScalesItsPositions) {
    for (const edit_test::Case& c : edit_test::Cases()) {
        for (int block = 1; block <= 2; ++block) {
            Laid laid(work, c, block);
            ASSERT_EQ(Zoom(block), 1);
            laid.ExpectNear(Scaled, 1e-9, {});
        }
    }
}

// Block 2's single figures scaled, block 1's kept byte for byte.
TEST_F(EditScaleTest, SingleFiguresOfOneBlockScale) {
    const LINE line = Line(0, 11.0, 21.0, 12.0, 20.0);
    for (int block = 1; block <= 2; ++block) {
        work.ClearBuffer();
        std::memcpy(Entry(1, 0), &line, sizeof line);
        std::memcpy(Entry(1, 100), &line, sizeof line);
        ASSERT_EQ(work.SaveOf(1), 0);
        CWorkList::data.pos.count[1] = 1;
        ASSERT_EQ(Zoom(block), 1);
        std::vector<std::vector<char>> got[2];
        ASSERT_TRUE(ReadAll(1, &got[0], &got[1]));
        LINE scaled, kept;
        std::memcpy(&scaled, got[block - 1][0].data(), sizeof scaled);
        std::memcpy(&kept, got[2 - block][0].data(), sizeof kept);
        EXPECT_NEAR(+scaled.x1, 12.0, 1e-9);
        EXPECT_NEAR(+scaled.y1, 23.0, 1e-9);
        EXPECT_NEAR(+scaled.x2, 14.0, 1e-9);
        EXPECT_NEAR(+scaled.y2, 20.0, 1e-9);
        EXPECT_EQ(std::memcmp(&kept, &line, sizeof line), 0);
    }
}

TEST_F(EditScaleTest, NullCentreIsRefused) {
    EXPECT_EQ(work.ZoomList2(nullptr, 2.0, 2.0), 0);
}

}  // namespace
