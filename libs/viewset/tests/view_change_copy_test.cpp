// A view change converts the single-figure store from what the view change
// before kept of it: the display list it leaves must be what a walk of the
// store gives, whichever chunks it passed over, and a store changed in
// between must show as changed.
#include <cmath>
#include <cstdio>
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

// Texts along the same row, spilled as the lines are: each record the view
// changes leave, byte for byte, is what a walk of the store leaves, whether
// its chunk lay within the window, across its edge or off it. One text has a
// corner that is not a number, so its chunk is tested text by text.
TEST_F(ViewChangeTest, EachViewChangeShowsTheTextsAWalkShows) {
    constexpr int kTexts = 3000;
    std::vector<S_WORD> texts;
    for (int i = 0; i < kTexts; ++i) {
        S_WORD t{};
        t.header.id = i + 1;
        t.header.layer = 1;
        const double x = i * 2.0;
        t.c1 = DPT{x, 2010};
        t.c2 = DPT{x + 9, 2010};
        t.c3 = DPT{x + 9, 2000};
        t.c4 = DPT{x, 2000};
        t.height = 10;
        t.width = 4;
        t.spacing = 1;
        std::snprintf(t.text, sizeof t.text, "T%d", i);
        texts.push_back(t);
    }
    texts[1500].c3.y = std::nan("");
    AddWords(texts);
    ASSERT_EQ(CSingleList::PagingFailed(), 0);
    auto displayed = [&] {
        std::vector<std::string> out;
        S_WORD t;
        for (long i = 0; view.GetWord(i, &t) == 1; ++i) out.emplace_back(reinterpret_cast<const char*>(&t), sizeof t);
        return out;
    };
    auto walked = [&] {
        const std::vector<std::string> kept = displayed();
        view.RenewList();
        const std::vector<std::string> walk = displayed();
        view.RenewList(0, 0);
        EXPECT_EQ(displayed(), kept) << "a view change after the walk";
        return walk;
    };
    ASSERT_EQ(view.RenewList(0, 0), 1);
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"the same view again", [&] { view.RenewList(0, 0); }},
        {"a zoom step in", [&] { view.ReMagnification(329); }},
        {"two more in", [&] { view.ReMagnification(329), view.ReMagnification(329); }},
        {"a pan right", [&] { view.RenewList(300, 0); }},
        {"a pan left", [&] { view.RenewList(-500, 0); }},
        {"a zoom step out", [&] { view.ReMagnification(330); }},
    };
    bool some_left_out = false;
    for (const Step& step : steps) {
        step.change();
        const std::vector<std::string> shown = displayed();
        EXPECT_EQ(shown, walked()) << step.name;
        some_left_out = some_left_out || (!shown.empty() && shown.size() < static_cast<size_t>(kTexts));
    }
    EXPECT_TRUE(some_left_out) << "no view left texts out: nothing was passed over";
}

}  // namespace
}  // namespace viewset_test
