// One picked figure changed in place in the element its owner kind names:
// for each owner, the figure (or the figures that change with it) takes
// only the attributes that owner allows, under each change flag alone, all
// of them and none; the element's other figures keep theirs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gridset/gridset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "select/attr_change_figure.h"
#include "select/tests/attr_change_rows.h"
#include "shared/tests/command_surface_fixture.h"
#include "steelset/steelset.h"

namespace attr_change_figure_test {

namespace {

using attr_change_rows::Change;
using attr_change_rows::ExpectTaken;
using attr_change_rows::HeaderRule;
using attr_change_rows::OldFigure;
using attr_change_rows::OldWord;
using attr_change_rows::kFlagRows;

constexpr HWND kWindow = 0x5a63;

H_FIG Old(int32_t id, uint8_t owner) {
    H_FIG h = OldFigure(id);
    h.flag = owner;
    return h;
}
H_WRD OldText(int32_t id, uint8_t owner) {
    H_WRD h = OldWord(id);
    h.kind = owner;
    return h;
}

using Header = HeaderRule;

class AttrChangeFigureTest : public CommandSurfaceTest {
protected:
    AttrChangeFigureTest() : CommandSurfaceTest(kWindow, "/home/user/figure.zem") {}

    // The lists point at the cases' own records meanwhile.
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ASSERT_EQ(CLabelList::No + CPolyList::No + CMeasureList::No + CStreetList::No + CSteelList::No + CPillarList::No, 0);
        saved_ = {CLabelList::data, CPolyList::data, CMeasureList::data, CSteelList::data, CPillarList::data};
    }
    void TearDown() override {
        CLabelList::data = saved_.label;
        CPolyList::data = saved_.poly;
        CMeasureList::data = saved_.measure;
        CSteelList::data = saved_.steel;
        CPillarList::data = saved_.pillar;
        CLabelList::No = CPolyList::No = CMeasureList::No = CSteelList::No = CPillarList::No = 0;
        CStreetList::data[0] = STREET{};
        CStreetList::No = 0;
        for (int k = 0; k < 5; ++k) CWorkList::data.pos.count[k] = 0;
        CommandSurfaceTest::TearDown();
    }

    // `pick` (which fills the held figure and the list) run under every row
    // of flags, each header then checked against what it takes.
    void Check(int kind, const std::function<void()>& pick, const std::vector<Header>& headers, const char* owner) {
        for (unsigned flags : kFlagRows) {
            pick();
            CWorkList::data.pos.count[kind] = 1;
            const ATTR_CHANGE c = Change(flags);
            AttrClickStep step;
            ASSERT_TRUE(ChangeHeldFigure(probe, kind, c, &step)) << owner;
            EXPECT_TRUE(step.Opened()) << "recorded";
            for (const Header& h : headers) {
                const std::string at = std::string(owner) + " " + h.what + " flags " + std::to_string(flags);
                ExpectTaken(h, c, at);
            }
        }
    }

    CAttrChangeCommand probe;

private:
    struct Saved {
        LABEL* label;
        POLY* poly;
        MEASURE* measure;
        STEEL* steel;
        PILLAR* pillar;
    } saved_{};
};

// A line of a label changes every line of the label, never in kind or
// width; its leader is the label's own header; its text changes alone.
TEST_F(AttrChangeFigureTest, LabelLinesChangeTogetherAndTheLeaderIsTheLabel) {
    LABEL label{};
    CLabelList::data = &label;
    CLabelList::No = 1;
    auto fill = [&label] {
        label = LABEL{};
        label.header = Old(20, 25);
        label.text.header = OldText(30, 25);
        label.arrow.line_count = 3;
        for (int i = 0; i < 3; ++i) label.arrow.lines[i].header = Old(10 + i, 25);
    };
    const std::vector<Header> lines = {
        {"line 0", [&] { return label.arrow.lines[0].header; }, {}, kAttrThree},
        {"line 2", [&] { return label.arrow.lines[2].header; }, {}, kAttrThree},
        {"leader", [&] { return label.header; }, {}, 0},
        {"text", {}, [&] { return label.text.header; }, 0}};
    Check(1, [&] { fill(); CWorkList::data.line[0].header = Old(11, 25); }, lines, "label line");
    const std::vector<Header> leader = {{"leader", [&] { return label.header; }, {}, kAttrThree},
                                        {"line 0", [&] { return label.arrow.lines[0].header; }, {}, 0}};
    Check(1, [&] { fill(); CWorkList::data.line[0].header = Old(20, 25); }, leader, "label leader");
    const std::vector<Header> text = {{"text", {}, [&] { return label.text.header; }, kAttrThree},
                                      {"leader", [&] { return label.header; }, {}, 0}};
    Check(4, [&] { fill(); CWorkList::data.word[0].header = OldText(30, 25); }, text, "label text");
}

// A polyline's segment changes the polyline's own header, never its width.
TEST_F(AttrChangeFigureTest, PolylinesTakeEverythingButTheWidth) {
    POLY poly{};
    CPolyList::data = &poly;
    CPolyList::No = 1;
    Check(
        1, [&] { poly = POLY{}; poly.header = Old(40, 24); CWorkList::data.line[0].header = Old(40, 24); },
        {{"polyline", [&] { return poly.header; }, {}, kAttrNoWidth}}, "polyline");
}

// Texts and points take group, layer and colour; other figures of elements
// all five; only the picked figure changes.
TEST_F(AttrChangeFigureTest, TextsAndPointsTakeThreeAndOtherFiguresFive) {
    MEASURE dimension{};
    CMeasureList::data = &dimension;
    CMeasureList::No = 1;
    Check(
        4,
        [&] {
            dimension = MEASURE{};
            dimension.text_count = 2;
            dimension.texts[0].header = OldText(50, 18);
            dimension.texts[1].header = OldText(51, 18);
            CWorkList::data.word[0].header = OldText(51, 18);
        },
        {{"picked text", {}, [&] { return dimension.texts[1].header; }, kAttrThree},
         {"other text", {}, [&] { return dimension.texts[0].header; }, 0}},
        "dimension");

    STREET& grid = CStreetList::data[0];  // the grid list's own slots
    CStreetList::No = 1;
    Check(
        0,
        [&] {
            grid = STREET{};
            grid.point_count = 1;
            grid.points[0].header = Old(60, 1);
            CWorkList::data.ptdt[0].header = Old(60, 1);
        },
        {{"point", [&] { return grid.points[0].header; }, {}, kAttrThree}}, "grid");

    static STEEL steel;
    CSteelList::data = &steel;
    CSteelList::No = 1;
    Check(
        2,
        [&] {
            steel = STEEL{};
            steel.counts.circle_count = 2;
            steel.circles[0].header = Old(70, 128);
            steel.circles[1].header = Old(71, 128);
            CWorkList::data.cirl[0].header = Old(71, 128);
        },
        {{"picked circle", [&] { return steel.circles[1].header; }, {}, kAttrAll},
         {"other circle", [&] { return steel.circles[0].header; }, {}, 0}},
        "steel");
}

// A pillar's centre mark is found only where the pillar shows it; a figure
// found nowhere changes nothing and records nothing.
TEST_F(AttrChangeFigureTest, APillarsHiddenCentreMarkIsNotFound) {
    static PILLAR pillar;
    pillar = PILLAR{};
    pillar.point.header = Old(80, 16);
    CPillarList::data = &pillar;
    CPillarList::No = 1;
    CWorkList::data.ptdt[0].header = Old(80, 16);
    CWorkList::data.pos.count[0] = 1;
    AttrClickStep step;
    EXPECT_FALSE(ChangeHeldFigure(probe, 0, Change(kAttrAll), &step));
    EXPECT_FALSE(step.Opened());
    EXPECT_EQ(+pillar.point.header.group, 1);
    pillar.point_flag = 1;
    EXPECT_TRUE(ChangeHeldFigure(probe, 0, Change(kAttrAll), &step));
    EXPECT_EQ(+pillar.point.header.group, 5);
    EXPECT_EQ(+pillar.point.header.line_kind, 3) << "a point never takes the line kind";
}

}  // namespace

}  // namespace attr_change_figure_test
