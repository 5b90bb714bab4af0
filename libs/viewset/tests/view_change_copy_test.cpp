// A view change converts the single-figure store from what the view change
// before kept of it: the display list it leaves must be what a walk of the
// store gives, whichever chunks it passed over, and a store changed in
// between must show as changed.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "view_fixture.h"

namespace viewset_test {
namespace {

using listcommon::testing::MakeLine;

// The store's record operations the tests change it with.
class StoreEdits : public CSingleList {
public:
    using CSingleList::RemoveLine;
    using CSingleList::RenewLine;
};

using Shown = std::tuple<int32_t, int, double, double, double, double>;

// Lines far beyond the store's window of 100 records, so that the kind
// spills: a row along x, each of its chunks of figures in one group but the
// last stretch, where groups 0 and 1 alternate.
constexpr int kLines = 3000;
constexpr int kMixedFrom = 2600;

class ViewChangeTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        std::vector<LINE> lines;
        for (int i = 0; i < kLines; ++i) {
            const int group = i >= kMixedFrom ? i % 2 : 0;
            LINE l = MakeLine(group, i * 2.0, 2000, i * 2.0 + 5, 2005);
            l.header.id = i + 1;
            l.header.layer = 1;
            lines.push_back(l);
        }
        AddLines(lines);
        ASSERT_EQ(CSingleList::PagingFailed(), 0);
        SetRates(0.1);
        // The first paint of the drawing keeps nothing; the view changes
        // after it do.
        ASSERT_EQ(view.RenewList(0, 0), 1);
    }

    std::vector<Shown> DisplayedLines() {
        std::vector<Shown> out;
        LINE l;
        // Fields by value: the record is packed.
        for (long i = 0; view.GetLine(i, &l) == 1; ++i) {
            out.push_back(Shown{int32_t{l.header.id}, int{l.header.group}, double{l.x1}, double{l.y1},
                                double{l.x2}, double{l.y2}});
        }
        return out;
    }

    // What a walk of the whole store leaves in the display list for the
    // view as it is now, the display list then left as the view change had it.
    std::vector<Shown> WalkedLines() {
        const std::vector<Shown> kept = DisplayedLines();
        view.RenewList();
        std::vector<Shown> walked = DisplayedLines();
        view.RenewList(0, 0);
        EXPECT_EQ(DisplayedLines(), kept) << "a view change after the walk";
        return walked;
    }

    StoreEdits store;
};

TEST_F(ViewChangeTest, EachViewChangeShowsWhatAWalkOfTheStoreShows) {
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"a pan right", [&] { view.RenewList(300, 0); }},
        {"a zoom step in", [&] { view.ReMagnification(329); }},
        {"two more in", [&] { view.ReMagnification(329), view.ReMagnification(329); }},
        {"a pan onto the mixed groups", [&] { view.RenewList(571, 0); }},
        {"a pan left", [&] { view.RenewList(-400, 0); }},
        {"a zoom step out", [&] { view.ReMagnification(330); }},
        {"the same view again", [&] { view.RenewList(0, 0); }},
    };
    bool some_left_out = false;
    for (const Step& step : steps) {
        step.change();
        const std::vector<Shown> shown = DisplayedLines();
        EXPECT_EQ(shown, WalkedLines()) << step.name;
        some_left_out = some_left_out || (!shown.empty() && shown.size() < static_cast<size_t>(kLines));
    }
    EXPECT_TRUE(some_left_out) << "no view left lines out: nothing was passed over";
}

TEST_F(ViewChangeTest, AStoreChangedBetweenViewChangesShowsChanged) {
    ASSERT_EQ(view.RenewList(300, 0), 1);
    ASSERT_EQ(view.ReMagnification(329), 1);
    auto renew = [&](int32_t id, double x, double y) {
        LINE l = MakeLine(0, x, y, x + 3, y + 3);
        l.header.id = id;
        l.header.layer = 1;
        ASSERT_EQ(store.RenewLine(&l), 1);
    };
    auto first_shown = [&] { return DisplayedLines().at(0); };
    struct Edit {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Edit> edits = {
        {"a line moved from far off next to a shown one",
         [&] {
             renew(kLines, std::get<2>(first_shown()) + 1, 2001);
         }},
        {"a shown line removed",
         [&] { ASSERT_EQ(store.RemoveLine(std::get<0>(first_shown()) - 1), 1); }},
        {"a shown line moved far off", [&] { renew(std::get<0>(first_shown()), 1e7, 1e7); }},
    };
    for (const Edit& edit : edits) {
        const std::vector<Shown> before = DisplayedLines();
        ASSERT_FALSE(before.empty()) << edit.name;
        ASSERT_LT(before.size(), static_cast<size_t>(kLines) / 2) << "the view shows few lines";
        edit.change();
        ASSERT_EQ(view.RenewList(0, 0), 1);
        const std::vector<Shown> shown = DisplayedLines();
        EXPECT_NE(shown, before) << edit.name;
        EXPECT_EQ(shown, WalkedLines()) << edit.name;
    }
}

TEST_F(ViewChangeTest, AHiddenLayerAndATurnedGroupShowAsAWalkShowsThem) {
    ASSERT_EQ(view.RenewList(300, 0), 1);
    ASSERT_EQ(view.ReMagnification(329), 1);
    CZemInfo::_tbl->layer[1].state = 0;
    ASSERT_EQ(view.RenewList(0, 0), 1);
    EXPECT_TRUE(DisplayedLines().empty());
    CZemInfo::_tbl->layer[1].state = kStateEditable;
    CZemInfo::_tbl->group[0].angle = 0.3;
    ASSERT_EQ(view.RenewList(0, 0), 1);
    const std::vector<Shown> shown = DisplayedLines();
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown, WalkedLines());
}

}  // namespace
}  // namespace viewset_test
