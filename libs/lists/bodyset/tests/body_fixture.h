// Structural bodies for the tests: a body record with outline arrays the
// test owns, and the list with its protected questions opened up.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "bodyset/bodyset.h"
#include "listcommon/test_drawing.h"
#include "platform/clock.h"

namespace bodytest {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

class BodyProbe : public CKutaiList {
public:
    using CKutaiList::GetGroup;
    using CKutaiList::GetLayer;
    using CKutaiList::GetOutsideRect;
    using CKutaiList::IsRectData;
    using CKutaiList::ReadZemformat;
    using CKutaiList::WriteZemformat;
};

// A body as a command hands it over: the record's outlines point into the
// arrays held here; its own figures are set with Own.
struct BodyBuild {
    BodyBuild() : body(new KUTAI) { std::memset(body.get(), 0, sizeof *body); }

    KUTAI* Record() {
        for (int f = 0; f < 2; ++f) {
            FRM_KTI& frame = body->frames[f];
            frame.line_count = static_cast<int32_t>(lines[f].size());
            frame.circle_count = static_cast<int32_t>(circles[f].size());
            frame.lines = lines[f].empty() ? nullptr : lines[f].data();
            frame.circles = circles[f].empty() ? nullptr : circles[f].data();
        }
        return body.get();
    }
    void Own(const std::vector<LINE>& ownLines, const std::vector<CIRL>& ownCircles = {}) {
        body->line_count = static_cast<int32_t>(ownLines.size());
        body->circle_count = static_cast<int32_t>(ownCircles.size());
        for (size_t k = 0; k < ownLines.size(); ++k) body->lines[k] = ownLines[k];
        for (size_t k = 0; k < ownCircles.size(); ++k) body->circles[k] = ownCircles[k];
    }

    std::unique_ptr<KUTAI> body;
    std::vector<LINE> lines[2];  // per outline
    std::vector<CIRL> circles[2];
};

inline std::vector<LINE> Rectangle(double x0, double y0, double x1, double y1, int group = 0) {
    return {MakeLine(group, x0, y0, x1, y0), MakeLine(group, x1, y0, x1, y1), MakeLine(group, x1, y1, x0, y1),
            MakeLine(group, x0, y1, x0, y0)};
}

// A rectangular body: the structure outline (x0, y0)-(x1, y1), the finish
// outline `finish` further out, and as its own lines those of both.
inline BodyBuild RectangleBody(double x0, double y0, double x1, double y1, double finish = 20,
                               int group = 0) {
    BodyBuild b;
    std::strcpy(b.body->head.kind, "SRC");
    b.body->head.finish = finish;
    b.lines[0] = Rectangle(x0, y0, x1, y1, group);
    b.lines[1] = Rectangle(x0 - finish, y0 - finish, x1 + finish, y1 + finish, group);
    std::vector<LINE> own = b.lines[0];
    own.insert(own.end(), b.lines[1].begin(), b.lines[1].end());
    b.Own(own);
    return b;
}

// A plain drawing, an empty list and a tick count of 1000 for every test.
class BodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    int Add(BodyBuild b) { return list.MakeKutai(b.Record()); }

    BodyProbe list;
    ScopedTickCount ticks{1000};
};

}  // namespace bodytest
