// What the sign tests share: the list with its protected operations opened,
// an emptied list and plain drawing around each test, and signs of one
// line, one circle and one text.
#pragma once

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "signset/signset.h"

namespace signtest {

class SignProbe : public CSignList {
public:
    using CSignList::GetGroup;
    using CSignList::GetLayer;
    using CSignList::GetOutsideRect;
    using CSignList::ReadZemformat;
    using CSignList::WriteZemformat;
};

// A text of box 10 x 2 whose first corner is `c1`, in `group`, layer
// group + 10.
inline TEXT MakeText(int group, DPT c1, const char* text) {
    TEXT t{};
    t.header.group = static_cast<int16_t>(group);
    t.header.layer = static_cast<int16_t>(group + 10);
    t.header.colour = 0x00405060;
    t.header.font = 3;
    t.c1 = c1;
    t.c2 = {c1.x + 10, c1.y};
    t.c3 = {c1.x + 10, c1.y - 2};
    t.c4 = {c1.x, c1.y - 2};
    t.height = 2;
    t.width = 1;
    t.spacing = 0.5;
    t.angle = 0;
    std::strncpy(t.text, text, sizeof t.text - 1);
    return t;
}

class SignTest : public ::testing::Test {
protected:
    struct Figures {
        B_SIGN param{};
        std::vector<LINE> lines;
        std::vector<CIRL> circles;
        std::vector<TEXT> texts;
    };

    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    // A line from `lineStart` 10 to the right, a circle of radius 2 at
    // `centre` and a text above the circle, all in `group`, layer
    // group + 10.
    static Figures OneOfEach(int group, DPT lineStart, DPT centre) {
        Figures f;
        f.param.type = 7;
        std::strcpy(f.param.texts[0], "sign");
        f.param.angle = 0.25;
        f.param.sizes[4] = 9.5;
        LINE line = listcommon::testing::MakeLine(group, lineStart.x, lineStart.y, lineStart.x + 10, lineStart.y);
        CIRL circle = listcommon::testing::MakeCircle(group, centre.x, centre.y, 2);
        line.header.layer = circle.header.layer = static_cast<int16_t>(group + 10);
        line.header.colour = circle.header.colour = 0x00102030;
        f.lines.push_back(line);
        f.circles.push_back(circle);
        f.texts.push_back(MakeText(group, {centre.x, centre.y + 10}, "TXT"));
        return f;
    }

    int MakeSign(Figures* f) {
        return list.MakeArcSign(&f->param, static_cast<int>(f->lines.size()), f->lines.data(),
                                static_cast<int>(f->circles.size()), f->circles.data(),
                                static_cast<int>(f->texts.size()), f->texts.data());
    }

    SignProbe list;
};

}  // namespace signtest
