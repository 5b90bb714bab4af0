// A view change converts the single-figure store from what the view change
// before kept of it: the display list it leaves must be what a walk of the
// store gives, whichever chunks it passed over, and a store changed in
// between must show as changed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "singleset/paged_section.h"
#include "singleset/runs_standing.h"
#include "view_fixture.h"
#include "viewset/window_boxes.h"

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
    virtual int Lines() const { return kLines; }

    void SetUp() override {
        ViewTest::SetUp();
        std::vector<LINE> lines;
        for (int i = 0; i < Lines(); ++i) {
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

// Fewer lines than the store's area holds: the view changes read them
// where they lie in the area, and a line changed there in between shows.
class WithinCapacityTest : public ViewChangeTest {
protected:
    int Lines() const override { return 60; }
};

TEST_F(WithinCapacityTest, EachViewChangeShowsWhatAWalkShowsAndAChangeShows) {
    const singleset::RunsStanding standing = singleset::StandingOf(kSingleLines);
    ASSERT_LE(standing.count, standing.capacity) << "the lines lie in the area alone";
    const std::vector<std::function<void()>> steps = {
        [&] { view.RenewList(30, 0); }, [&] { view.RenewList(-45, 0); }, [&] { view.RenewList(0, 0); }};
    for (size_t k = 0; k < steps.size(); ++k) {
        steps[k]();
        const std::vector<Shown> shown = DisplayedLines();
        ASSERT_FALSE(shown.empty()) << "step " << k;
        EXPECT_EQ(shown, WalkedLines()) << "step " << k;
    }
    // The last shown line moved up by one: its shown ends move with it.
    const Shown last = DisplayedLines().back();
    LINE moved = MakeLine(0, 2.0 * (std::get<0>(last) - 1), 2001, 2.0 * (std::get<0>(last) - 1) + 5, 2006);
    moved.header.id = std::get<0>(last);
    moved.header.layer = 1;
    ASSERT_EQ(store.RenewLine(&moved), 1);
    ASSERT_EQ(view.RenewList(0, 0), 1);
    const std::vector<Shown> shown = DisplayedLines();
    EXPECT_EQ(shown, WalkedLines());
    const auto at = std::find_if(shown.begin(), shown.end(),
                                 [&](const Shown& s) { return std::get<0>(s) == std::get<0>(last); });
    ASSERT_NE(at, shown.end());
    EXPECT_EQ(std::get<2>(*at), std::get<2>(last));
    EXPECT_NE(std::get<3>(*at), std::get<3>(last)) << "the moved line shows where it went";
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

// A view change paints from what it converted and leaves the display list's
// pages as they were until something reads them. Whatever reads or changes
// the list first, it finds what the same view collected by a walk gives.
TEST_F(ViewChangeTest, AfterAViewChangeEachReaderFindsWhatAWalkLeaves) {
    auto shown = [](const LINE& l) {
        return Shown{int32_t{l.header.id}, int{l.header.group}, double{l.x1}, double{l.y1}, double{l.x2}, double{l.y2}};
    };
    // The cursors set at the end of the kind, as a new figure's append sets
    // them, and one line saved there, from the window buffer or its own.
    auto AppendedAtTheEnd = [&](bool from_buffer) {
        DSP_LST& d = CDisplayList::data;
        const int32_t n = d.count[kDspLines];
        d.page[kDspLines] = static_cast<int16_t>(n / kDisplayCapacity);
        d.window[kDspLines] = static_cast<int16_t>(n % kDisplayCapacity / kDspWindow);
        d.count[kDspLines] = n % kDspWindow;
        LINE added = MakeLine(0, 10, 20, 30, 40);
        added.header.id = 99999;
        if (from_buffer) {
            d.line[0] = added;
            view.SaveLine(1, d.line);
        } else {
            view.SaveLine(1, &added);
        }
        d.count[kDspLines] = n + 1;
        EXPECT_EQ(view.EofLine(), 1);
        return DisplayedLines();
    };
    LINE middle;
    ASSERT_EQ(view.GetLine(kLines / 2, &middle), 1);
    const DPT near{middle.x1, middle.y1};
    struct Use {
        const char* name;
        std::function<std::vector<Shown>()> run;
    };
    const std::vector<Use> uses = {
        {"a walk of the windows",
         [&] {
             std::vector<Shown> out;
             view.TopDisplayList();
             int j = 0;
             for (int32_t i = 0; i < CDisplayList::data.count[kDspLines]; ++i, ++j) {
                 if (j == kDspWindow) j = view.NextLine();
                 out.push_back(shown(CDisplayList::data.line[j]));
             }
             return out;
         }},
        {"the lines near a point, before any other read",
         [&] {
             std::vector<Shown> out;
             display_boxes::WalkNear(kDspLines, CDisplayList::data.line, near.x, near.y, 3.0, [&](const LINE& l, long) {
                 out.push_back(shown(l));
                 return false;
             });
             return out;
         }},
        {"a line appended at the end", [&] { return AppendedAtTheEnd(false); }},
        {"a line appended at the end from the window buffer", [&] { return AppendedAtTheEnd(true); }},
        {"a line removed",
         [&] {
             EXPECT_EQ(view.RemoveLine(3), 1);
             return DisplayedLines();
         }},
        {"a line renewed by its id",
         [&] {
             LINE l;
             EXPECT_EQ(view.GetLine(CDisplayList::data.count[kDspLines] - 2, &l), 1);
             l.x1 = 1;
             l.y1 = 2;
             EXPECT_EQ(view.RenewLine(&l), 1);
             return DisplayedLines();
         }},
    };
    for (const Use& use : uses) {
        // The list the view change replaces is of another view.
        ASSERT_EQ(view.RenewList(20, 0), 1);
        ASSERT_GT(CDisplayList::data.count[kDspLines], kDisplayCapacity) << "the lines spill";
        const std::vector<Shown> after_change = use.run();
        view.RenewList();
        const std::vector<Shown> after_walk = use.run();
        EXPECT_FALSE(after_walk.empty()) << use.name;
        EXPECT_EQ(after_change, after_walk) << use.name;
        EXPECT_EQ(CDisplayList::DisplayFailed(), 0) << use.name;
        ASSERT_EQ(view.RenewList(-20, 0), 1);
        view.RenewList();
    }
}

// A view change's paint leaves each kind's cursors and first window where
// a rewind of the written list leaves them, the kind within its region or
// spilled.
TEST_F(ViewChangeTest, AViewChangeLeavesTheWalkWhereARewindOfTheWalkedListDoes) {
    auto state = [] {
        const DSP_LST& d = CDisplayList::data;
        std::string out;
        for (int kind : {kDspLines, kDspTexts}) {
            out += std::to_string(d.count[kind]) + " " + std::to_string(d.window[kind]) + " " + std::to_string(d.page[kind]) + ";";
        }
        return out + std::string(reinterpret_cast<const char*>(d.line), sizeof d.line);
    };
    for (const int zoom : {0, 330}) {
        if (zoom != 0) {
            ASSERT_EQ(view.ReMagnification(zoom), 1);
        }
        ASSERT_EQ(view.RenewList(20, 0), 1);
        const std::string after_change = state();
        view.RenewList();
        view.TopDisplayList();
        const std::string walked = state();
        EXPECT_EQ(walked.substr(0, walked.find(';')), after_change.substr(0, after_change.find(';'))) << zoom;
        EXPECT_TRUE(walked == after_change) << zoom;
    }
}

TEST_F(ViewChangeTest, AViewChangeWritesTheListsPagesOnlyWhenTheyAreRead) {
    std::string spill;
    ASSERT_TRUE(pagedsection::SpillPath(display_name.c_str(), "line", &spill));
    auto bytes = [&spill] {
        std::ifstream in(spill, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(view.ReMagnification(330), 1);
    const std::vector<Shown> out = DisplayedLines();
    const std::string before = bytes();
    ASSERT_FALSE(before.empty()) << "the lines spill";
    ASSERT_EQ(view.RenewList(300, 0), 1);
    EXPECT_TRUE(bytes() == before) << "the view change wrote pages";
    EXPECT_NE(DisplayedLines(), out);
    EXPECT_FALSE(bytes() == before) << "the read found the pages unwritten";
}

}  // namespace
}  // namespace viewset_test
