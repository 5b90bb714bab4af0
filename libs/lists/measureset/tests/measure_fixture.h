// What the dimension list's tests share: an empty list on a plain drawing,
// a class that opens the protected members, and a dimension built from a
// few lines and texts.
#pragma once

#include <cstring>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "measureset/measureset.h"

// The list with its protected members open to the tests.
class OpenMeasureList : public CMeasureList {
public:
    using CMeasureList::GetArrowSize;
    using CMeasureList::GetGroup;
    using CMeasureList::GetLayer;
    using CMeasureList::GetOutsideRect;
    using CMeasureList::PrtFilledArrow;
    using CMeasureList::PtSym;
    using CMeasureList::ReadZemformat;
    using CMeasureList::WriteZemformat;
};

class MeasureTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    OpenMeasureList list;
};

inline TEXT MakeText(int group, double x, double y, const char* text, int32_t colour = 0x0000FF) {
    TEXT t{};
    t.header.group = static_cast<int16_t>(group);
    t.header.colour = colour;
    t.c1 = {x, y + 3};
    t.c2 = {x + 6, y + 3};
    t.c3 = {x + 6, y};
    t.c4 = {x, y};
    t.height = 3;
    t.width = 2;
    std::strncpy(t.text, text, sizeof t.text - 1);
    return t;
}

// A horizontal dimension from (0, 0) to (100, 0) with its line 10 above,
// extension lines, arrowhead lines and its value text.
inline MEASURE HorizontalDimension(int group = 0) {
    using listcommon::testing::MakeLine;
    MEASURE m{};
    m.kind = 501;
    m.arrow_kind1 = m.arrow_kind2 = 6;
    m.arrow_dir1 = m.arrow_dir2 = 1;
    m.show_ext1 = m.show_ext2 = 1;
    m.style_flag = 1;
    m.gap = 2;
    m.overshoot = 1;
    m.arrow_size = 2.5;
    m.text_height = 3;
    m.text_width = 2;
    m.end_scale1 = m.end_scale2 = 1;
    m.def_points[0] = {0, 0};
    m.def_points[1] = {100, 0};
    m.def_points[2] = {0, 10};
    m.def_points[3] = {100, 10};
    m.def_points[4] = {50, 12.5};
    m.lines[0] = MakeLine(group, 0, 10, 100, 10);
    m.lines[1] = MakeLine(group, 0, 2, 0, 11);
    m.lines[2] = MakeLine(group, 100, 2, 100, 11);
    m.lines[3] = m.lines[0];
    m.lines[4] = MakeLine(group, 0, 10, 7.3951, 11.25);
    m.lines[5] = MakeLine(group, 0, 10, 7.3951, 8.75);
    m.lines[6] = MakeLine(group, 7.3951, 11.25, 7.3951, 8.75);
    m.lines[7] = MakeLine(group, 100, 10, 92.6049, 11.25);
    m.lines[8] = MakeLine(group, 100, 10, 92.6049, 8.75);
    m.lines[9] = MakeLine(group, 92.6049, 11.25, 92.6049, 8.75);
    m.line_count = 10;
    m.texts[0] = MakeText(group, 47, 11, "100");
    m.text_count = 1;
    return m;
}
