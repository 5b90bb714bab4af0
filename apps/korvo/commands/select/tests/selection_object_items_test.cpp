// The selection menu's object items (565 make a block, 566 release) once
// the object commands have filled their entry: each hands the selection
// on and the mode then waits for a new window with an empty buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "select/selection_mode.h"
#include "select/selection_mode_register.h"
#include "shared/command_shared.h"
#include "shared/object_selection_entry.h"
#include "shared/tests/command_surface_fixture.h"

namespace selection_object_items_test {

namespace {

constexpr HWND kWindow = 0x5e1d;

class SelectionObjectItemsTest : public CommandSurfaceTest {
protected:
    SelectionObjectItemsTest() : CommandSurfaceTest(kWindow, "/home/user/idle_objects.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        module = BindModule<CSelectionMode>();
        SelectionModePopup() = [](int, int) { return 1; };
        module.cancel();
        ObjectSelection().make_object = [this] {
            ++made;
            held_when_made = CWorkList::data.pos.count[1];
            return 1;
        };
        ObjectSelection().release_in_rect = [this](DPT* a, DPT* b) {
            corners.push_back(*a);
            corners.push_back(*b);
            return 1;
        };
        ClearUiRecord();
    }
    void TearDown() override {
        module.cancel();
        ObjectSelection() = ObjectSelectionEntry{};
        ResetSelectionModePopup();
        CZemInfo::_tbl->group[1].origin_x = 0;
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }

    // Two lines of group 1 across window (100, 120).
    void AddLines() {
        std::vector<LINE> records;
        for (int k = 0; k < 2; ++k) {
            const DPT a = B(100, 110 + 10 * k), b = B(150, 110 + 10 * k);
            LINE l = Ln(1, a.x, a.y, b.x, b.y);
            l.header.id = 101 + k;
            records.push_back(l);
        }
        pick.Store(records);
        pick.GetDataFromList();
    }
    void Move(int x, int y) {
        CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
        module.on_mouse(512, 0, x, y);
    }
    void Select(int x1, int y1, int x2, int y2) {
        Move(x1, y1);
        module.on_mouse(513, 0, x1, y1);
        Move(x2, y2);
        module.on_mouse(513, 0, x2, y2);
    }

    int made = 0;
    int32_t held_when_made = -1;
    std::vector<DPT> corners;
};

// 566 gives the release the window's two corners in the selection's own
// group (here 1, whose origin is moved), without the group's turn; 565 hands
// over the selection as the buffer holds it. Either way the buffer is
// emptied and the mode waits for a new window.
TEST_F(SelectionObjectItemsTest, TheObjectItemsHandTheSelectionOn) {
    CZemInfo::_tbl->group[1].origin_x = 20;
    CPenSpec::hfig.group = 1;
    for (unsigned item : {CSelectionMode::kReleaseObjects, CSelectionMode::kMakeObject}) {
        SCOPED_TRACE(item);
        AddLines();
        Select(90, 100, 160, 140);
        ASSERT_EQ(CSelectionMode::CurrentState(), 2) << "nothing selected";
        const int32_t held = CWorkList::data.pos.count[1];
        ASSERT_EQ(held, 2);
        corners.clear();
        made = 0;
        EXPECT_EQ(module.on_popup(item), 1);
        if (item == CSelectionMode::kReleaseObjects) {
            ASSERT_EQ(corners.size(), 2u);
            const DPT want1 = command_shared::ToBase(90, 100, 1, true);
            const DPT want2 = command_shared::ToBase(160, 140, 1, true);
            EXPECT_NEAR(corners[0].x, want1.x, 1e-9);
            EXPECT_NEAR(corners[0].y, want1.y, 1e-9);
            EXPECT_NEAR(corners[1].x, want2.x, 1e-9);
            EXPECT_NEAR(corners[1].y, want2.y, 1e-9);
            EXPECT_GT(std::fabs(corners[0].x - (90 - 210)), 1) << "left in group 0";
            EXPECT_EQ(made, 0);
        } else {
            EXPECT_EQ(made, 1);
            EXPECT_EQ(held_when_made, 2) << "the selection was not in the buffer";
            EXPECT_TRUE(corners.empty());
        }
        const int32_t left = CWorkList::data.pos.count[1];
        EXPECT_EQ(left, 0);
        EXPECT_EQ(+CZemInfo::ms.state, 0);
        EXPECT_EQ(CSelectionMode::CurrentState(), 1);
        EXPECT_EQ(Beeps(), 0);
    }
}

}  // namespace

}  // namespace selection_object_items_test
