// What the pillar list's tests share: a plain drawing, a list object that
// opens the protected members, pillar parameters and outlines, and the
// reading and writing of sections through files.
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/section_files.h"
#include "listcommon/test_drawing.h"
#include "pillarset/pillarset.h"
#include "platform/clock.h"
#include "platform/file.h"

class PillarList : public CPillarList {
public:
    using CPillarList::GetGroup;
    using CPillarList::GetLayer;
    using CPillarList::GetOutsideRect;
    using CPillarList::ReadZemformat;
    using CPillarList::WriteZemformat;
};

inline B_PILLAR PillarParams(const char* material, int16_t group = 1) {
    B_PILLAR p{};
    std::strncpy(p.material, material, sizeof p.material - 1);
    p.group = group;
    p.layer = 3;
    p.position = {100, 50};
    p.angle = 0.25;
    p.size_x = 400;
    p.size_y = 300;
    p.offset_x = 200;
    p.offset_y = 150;
    p.finish = 20;
    return p;
}

// The four lines round the rectangle (x0, y0) - (x1, y1), counter-clockwise
// from (x0, y0), in `group`.
inline void RectangleLines(LINE* out, double x0, double y0, double x1, double y1, int group = 1) {
    using listcommon::testing::MakeLine;
    out[0] = MakeLine(group, x0, y0, x1, y0);
    out[1] = MakeLine(group, x1, y0, x1, y1);
    out[2] = MakeLine(group, x1, y1, x0, y1);
    out[3] = MakeLine(group, x0, y1, x0, y0);
}

// Ten distinct lines: an outline 0..3 round (0, 0) - (400, 300), a finish
// outline 4..7 round (-20, -20) - (420, 320), the diagonals 8 and 9.
struct GivenLines {
    LINE lines[10];
    GivenLines() {
        RectangleLines(&lines[0], 0, 0, 400, 300);
        RectangleLines(&lines[4], -20, -20, 420, 320);
        lines[8] = listcommon::testing::MakeLine(1, 0, 0, 400, 300);
        lines[9] = listcommon::testing::MakeLine(1, 400, 0, 0, 300);
    }
};

inline bool SameEnds(const LINE& a, const LINE& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// A fresh, empty pillar list in a plain drawing (groups of scale 1, paper
// 420 x 297, no window) with the tick count fixed.
class PillarTest : public ::testing::Test {
protected:
    static constexpr DWORD kTicks = 1000;

    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    int MakeRectangular(const char* material, const GivenLines& given = GivenLines()) {
        const B_PILLAR param = PillarParams(material);
        GivenLines lines = given;
        return list.MakePillar(&param, lines.lines);
    }
    int MakeCircular(const char* material, double x = 10, double y = 20, double r = 5) {
        const B_PILLAR param = PillarParams(material);
        CIRL circles[2] = {listcommon::testing::MakeCircle(1, x, y, r, 1, 2),
                                 listcommon::testing::MakeCircle(1, x, y, r + 2, 1, 2)};
        return list.MakePillar(&param, circles);
    }

    PillarList list;
    ScopedTickCount ticks{kTicks};
};

// ---------------------------------------------------------------- files

inline std::string SectionPath(const std::string& name) {
    return listcommon::testing::TestFolder("pillarset") + "/" + name + ".dat";
}

// Sections go through files of this test process.
inline std::vector<uint8_t> WriteSection(PillarList& list, const char* tag, const std::string& name,
                                         int* result = nullptr) {
    return sectionfiles::WriteSection(list, tag, SectionPath(name), result);
}

inline int ReadSection(PillarList& list, const char* tag, const std::vector<uint8_t>& bytes,
                       const std::string& name, ULONGLONG* position = nullptr, size_t trailing = 0) {
    return sectionfiles::ReadSection(list, tag, bytes, SectionPath(name), position, trailing);
}

using sectionfiles::DamageCase;
using sectionfiles::DamagedSection;
using sectionfiles::ExpectNoSectionFound;
using sectionfiles::ExpectSameRecords;
using sectionfiles::ExpectSectionEndsWhereWritten;
using sectionfiles::PutFileBytes;
using sectionfiles::SeekCase;
using sectionfiles::SectionBytes;
using sectionfiles::ValueAt;
