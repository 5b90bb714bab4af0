// The renumbering over every list after an insert into or a delete from the
// layer edit's table, on the two-layer drawing (records on layers 2, 3 and
// 5 of six), against records built by hand with the numbers each case
// should leave: the renumbered fields move, the walked-only and moved-only
// fields, the masters and the insert links keep theirs.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "layer/layer_renumber.h"
#include "layer/tests/two_layer_drawing.h"
#include "platform/file.h"
#include "platform/home.h"
#include "singleset/singleset.h"

namespace {

using namespace two_layer;

struct Renumber : CLayerRenumber {};

struct Case {
    const char* name;
    int position;
    int direction;
    std::function<int(int)> rule;  // the number a layer should end with
};

const Case kCases[] = {
    // Deleting layer 3 of six: 4 and 5 move down, 0 to 2 keep theirs, and
    // a figure still on 3 keeps 3.
    {"delete layer 3", 3, 0, [](int l) { return l > 3 ? l - 1 : l; }},
    {"insert at the top", 0, 1, [](int l) { return l + 1; }},
    // Before the selected layer 2: every number from 2 up rises.
    {"insert before layer 2", 2, 1, [](int l) { return l >= 2 ? l + 1 : l; }},
    {"insert after layer 3", 4, 1, [](int l) { return l >= 4 ? l + 1 : l; }},
    // At the bottom the position is the new count: nothing moves.
    {"insert at the bottom", 6, 1, [](int l) { return l; }},
    {"delete the last layer", 5, 0, [](int l) { return l; }},
    {"another direction", 0, 2, [](int l) { return l; }},
};

Plan Renumbered(Plan p, const std::function<int(int)>& rule) {
    p.core.layer = rule(p.core.layer);
    p.second.layer = rule(p.second.layer);
    p.walked_setting = rule(p.walked_setting);
    p.moved_renumbered = rule(p.moved_renumbered);
    p.renumbered = rule(p.renumbered);
    return p;
}

class LayerRenumberTest : public TwoLayerTest {};

TEST_F(LayerRenumberTest, EveryListAfterAnInsertOrADelete) {
    const std::vector<int> singles = {kA, kC, kB, 0};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Drawing live;
        Install(live);
        StoreSingles(singles);
        std::vector<std::vector<Single>> before;
        for (int kind = 0; kind < 5; ++kind) before.push_back(Stored(kind));

        Renumber renumber;
        renumber.a = c.position;
        EXPECT_EQ(renumber.RenumberLayers(c.direction), 1);
        EXPECT_EQ(renumber.a, c.position);

        const Drawing want([&](int, int r) { return Renumbered(r == 0 ? First() : Second(), c.rule); });
        ExpectLists(want, c.name);
        // Single figures keep their ids: nothing but the layer changes.
        for (int kind = 0; kind < 5; ++kind) {
            const std::vector<Single> got = Stored(kind);
            ASSERT_EQ(got.size(), singles.size());
            for (size_t k = 0; k < got.size(); ++k) {
                Single expected = before[kind][k];
                expected.layer = c.rule(expected.layer);
                EXPECT_EQ(got[k], expected) << "kind " << kind << " figure " << k;
            }
        }
    }
}

// A delete of layer 3 over stores of several sizes (the section holds 200
// a kind): a part page, one whole page, a full section, two whole spilled
// windows and a part page behind two windows. Every figure keeps its slot
// and its id; only its layer moves.
TEST_F(LayerRenumberTest, SingleFiguresOverPagesAndSpill) {
    for (int count : {1, 100, 200, 400, 450}) {
        SCOPED_TRACE(count);
        std::vector<int> layers;
        for (int k = 0; k < count; ++k) layers.push_back(k % 7);
        StoreSingles(layers);
        std::vector<std::vector<Single>> before;
        for (int kind = 0; kind < 5; ++kind) before.push_back(Stored(kind));
        Renumber renumber;
        renumber.a = 3;
        renumber.RenumberLayers(0);
        EXPECT_EQ(CSingleList::PagingFailed(), 0);
        for (int kind = 0; kind < 5; ++kind) {
            const std::vector<Single> got = Stored(kind);
            ASSERT_EQ(got.size(), layers.size());
            for (size_t k = 0; k < got.size(); ++k) {
                Single expected = before[kind][k];
                expected.layer = layers[k] > 3 ? layers[k] - 1 : layers[k];
                ASSERT_EQ(got[k], expected) << "kind " << kind << " figure " << k;
            }
        }
    }
}

// A store whose spill file cannot be opened (a plain file stands where the
// TEMP folder was) ends the walk where the paging failed and says so: no
// page lands on another, every figure keeps its slot and id, and the kinds
// behind the failure keep their numbers.
TEST_F(LayerRenumberTest, AStoreThatCannotPageStopsWhereItFailed) {
    struct Probe : CSingleList {
        using CSingleList::TopSingleList;
    };
    struct Case {
        const char* name;
        int lines;          // the lines stored; every other kind holds 450
        bool rewound;       // the store holds its first windows when the walk starts
        int points_moved;   // the points that end renumbered, from slot 0
    };
    const Case cases[] = {
        // The points' first page cannot come in: nothing is written back,
        // not even the lines, which fit their section and need no file.
        {"the first page does not come in", 150, false, 0},
        // The first window of points comes in and is renumbered where it
        // lies; the second cannot come in, as the first cannot go out.
        {"the second window does not come in", 450, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> layers;
        for (int k = 0; k < 450; ++k) layers.push_back(k % 7);
        StoreSingles(layers);
        std::vector<LINE> lines;
        for (int k = 0; k < c.lines; ++k) {
            lines.push_back(LineOn(Look{layers[static_cast<size_t>(k)]}, k));
            lines.back().header.id = 200 + k;
        }
        pick.Store(lines);
        std::vector<std::vector<Single>> before;
        for (int kind = 0; kind < 5; ++kind) before.push_back(Stored(kind));
        if (c.rewound) Probe().TopSingleList();

        std::string temp;
        ASSERT_TRUE(HomePath("TEMP", &temp));
        ASSERT_EQ(std::rename(temp.c_str(), (temp + ".away").c_str()), 0);
        { CFile blocker(temp.c_str(), CFile::modeCreate | CFile::modeWrite); }
        Renumber renumber;
        renumber.a = 3;
        EXPECT_EQ(renumber.RenumberLayers(0), 1);
        EXPECT_EQ(CSingleList::PagingFailed(), 1);
        std::remove(temp.c_str());
        ASSERT_EQ(std::rename((temp + ".away").c_str(), temp.c_str()), 0);
        CSingleList::ClearPagingFailed();

        for (int kind = 0; kind < 5; ++kind) {
            const std::vector<Single> got = Stored(kind);
            ASSERT_EQ(got.size(), before[kind].size()) << "kind " << kind;
            for (size_t k = 0; k < got.size(); ++k) {
                Single expected = before[kind][k];
                const bool moved = kind == kSinglePoints && static_cast<int>(k) < c.points_moved;
                if (moved && expected.layer > 3) --expected.layer;
                ASSERT_EQ(got[k], expected) << "kind " << kind << " figure " << k;
            }
        }
    }
}

// A drawing without figures or elements: nothing changes, the answer is 1.
TEST_F(LayerRenumberTest, EmptyDrawing) {
    Renumber renumber;
    renumber.a = 0;
    EXPECT_EQ(renumber.RenumberLayers(1), 1);
    EXPECT_EQ(renumber.RenumberLayers(0), 1);
    for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(CSingleList::data.pos.count[kind], 0);
}

// Numbers at the ends of their widths move without overflow: a short is
// written back in its 16 bits, an int setting in its 32; counts beyond
// their arrays are walked only as far as the slots go.
TEST_F(LayerRenumberTest, DamagedRecords) {
    Drawing live;
    live.surveys[0].head.text_layer = INT_MAX;
    live.bar_dimensions[0].layer = INT_MIN;
    live.walls[0].lines[0].header.layer = SHRT_MAX;
    live.walls[0].line_count = 5000;
    live.bar_marks[0].text_count = 200;
    live.sections[1].blocks[3].used = 1;  // in use, without figures
    Install(live);
    CStreetList::No = 1000;
    Renumber renumber;
    renumber.a = 0;
    EXPECT_EQ(renumber.RenumberLayers(1), 1);
    EXPECT_EQ(+CSurveyPtList::data[0].head.text_layer, INT_MIN);
    EXPECT_EQ(+CRebarDimList::data[0].layer, INT_MIN);  // below the position
    EXPECT_EQ(+CWallList::data[0].lines[0].header.layer, SHRT_MIN);
    EXPECT_EQ(+CWallList::data[0].lines[1].header.layer, kB + 1);
    EXPECT_EQ(+CCrossList::data[1].head.pens[3].layer, kA + 1);
    EXPECT_EQ(+CStreetList::data[0].lines[0].header.layer, kA + 1);
}

}  // namespace
