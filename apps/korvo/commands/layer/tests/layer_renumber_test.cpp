// The renumbering over every list after an insert into or a delete from the
// layer edit's table, on the two-layer drawing (records on layers 2, 3 and
// 5 of six), against records built by hand with the numbers each case
// should leave: the renumbered fields move, the walked-only and moved-only
// fields, the masters and the insert links keep theirs.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "layer/layer_renumber.h"
#include "layer/tests/two_layer_drawing.h"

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

// Inserting at the top over a store that spills (its section holds 200 a
// kind) and fills several pages: every figure moves up, in slot order, with
// its id.
TEST_F(LayerRenumberTest, SingleFiguresOverPagesAndSpill) {
    std::vector<int> layers;
    for (int k = 0; k < 450; ++k) layers.push_back(k % 7);
    StoreSingles(layers);
    std::vector<std::vector<Single>> before;
    for (int kind = 0; kind < 5; ++kind) before.push_back(Stored(kind));
    Renumber renumber;
    renumber.a = 3;
    renumber.RenumberLayers(0);
    for (int kind = 0; kind < 5; ++kind) {
        const std::vector<Single> got = Stored(kind);
        ASSERT_EQ(got.size(), layers.size());
        for (size_t k = 0; k < got.size(); ++k) {
            Single expected = before[kind][k];
            expected.layer = layers[k] > 3 ? layers[k] - 1 : layers[k];
            ASSERT_EQ(got[k], expected) << "kind " << kind << " figure " << k;
        }
    }
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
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
