// Labels of the tests: a caller's record with its leader points held
// alongside, and the list emptied around each test.
#pragma once

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "labelset/labelset.h"
#include "listcommon/attached_list_fixture.h"
#include "listcommon/test_drawing.h"

namespace labeltest {

// A label of the caller: leader in `group`, a text box from (20, 10) to
// (30, 12), and an arrowhead of `points` points, `lines` lines and
// `circles` circles near the first leader point.
struct Label {
    explicit Label(std::vector<DPT> pts, int points = 1, int lines = 3, int circles = 1, int group = 0)
        : leader(std::move(pts)) {
        record.header.group = static_cast<int16_t>(group);
        record.header.layer = 2;
        record.header.colour = 0x00112233;
        record.header.line_kind = 1;
        record.leader_count = static_cast<int32_t>(leader.size());
        record.leader_points = leader.empty() ? nullptr : leader.data();
        record.leader_flag = 1;
        S_WORD& t = record.text;
        t.header.group = static_cast<int16_t>(group);
        t.header.layer = 2;
        t.header.colour = 0x00445566;
        t.c1 = {20, 12};
        t.c2 = {30, 12};
        t.c3 = {30, 10};
        t.c4 = {20, 10};
        t.height = 2;
        t.width = 2;
        t.spacing = 0.5;
        std::strcpy(t.text, "AB");
        ARROW& a = record.arrow;
        a.kind1 = 6;
        a.size = 2.5;
        a.scale1 = 1;
        a.tip1 = {100, 100};  // kept as it is, whatever the layout
        a.point_count = points;
        a.line_count = lines;
        a.circle_count = circles;
        for (int k = 0; k < 10; ++k) {
            a.points[k].header.group = static_cast<int16_t>(group);
            a.points[k].header.colour = 0x000000FF;
            a.points[k].x = 1 + k;
            a.points[k].y = 1;
            a.points[k].size = 2;
            a.lines[k] = listcommon::testing::MakeLine(group, 0, 0, 2, 1 + k);
            a.lines[k].header.colour = 0x0000FF00;
            a.circles[k] = listcommon::testing::MakeCircle(group, 0, 0, 0.5 + k);
            a.circles[k].header.colour = 0x00FF0000;
        }
    }
    std::vector<DPT> leader;
    LABEL record{};
};

// A leader of two points from (x, y) to (x + 10, y + 10).
inline Label Diagonal(double x = 0, double y = 0) { return Label({{x, y}, {x + 10, y + 10}}); }

class LabelListTest : public listcommon::testing::AttachedSectionTest<CLabelList> {
protected:
    void FillList() override {
        Label a = Diagonal();
        Label b = Label({{50, 50}, {60, 50}, {60, 40}}, 2, 3, 0, 1);
        ASSERT_EQ(list.MakeLabel(&a.record), 1);
        ASSERT_EQ(list.MakeLabel(&b.record), 1);
    }
    static LABEL& At(long i) { return CLabelList::data[i]; }
};

}  // namespace labeltest
