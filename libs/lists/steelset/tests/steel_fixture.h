// What the steel list's tests share: a plain drawing, a list object that
// opens the protected members, member parameters and outlines, and the
// reading and writing of sections through files.
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/section_files.h"
#include "listcommon/test_drawing.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "steelset/steelset.h"

class SteelList : public CSteelList {
public:
    using CSteelList::GetGroup;
    using CSteelList::GetLayer;
    using CSteelList::GetOutsideRect;
    using CSteelList::ReadZemformat;
    using CSteelList::WriteZemformat;
};

inline B_STEEL SteelParams(uint8_t kind, int16_t group = 1) {
    B_STEEL p{};
    p.group = group;
    p.layer = -2;
    p.kind = kind;
    p.position = {100, 50};
    for (int k = 0; k < 10; ++k) p.sizes[k] = 10 * (k + 1);
    p.angle = 0.5;
    p.offset_x = 3;
    p.offset_y = 4;
    return p;
}

// An outline of up to 12 lines and 8 circles in group 1, every figure
// distinct: line i runs from (i, 2i) to (i + 3, 2i + 4), circle i has its
// centre at (100 + i, 200) and radius i + 1.
struct Outline {
    LINE lines[12];
    CIRL circles[8];
    Outline() {
        for (int i = 0; i < 12; ++i) lines[i] = listcommon::testing::MakeLine(1, i, 2 * i, i + 3, 2 * i + 4);
        for (int i = 0; i < 8; ++i) circles[i] = listcommon::testing::MakeCircle(1, 100 + i, 200, i + 1);
    }
};

// A fresh, empty steel list in a plain drawing (groups of scale 1, paper
// 420 x 297, no window) with the tick count fixed.
class SteelTest : public ::testing::Test {
protected:
    static constexpr DWORD kTicks = 1000;

    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    int MakeMember(uint8_t kind, DPT position = {100, 50}) {
        B_STEEL param = SteelParams(kind);
        param.position = position;
        Outline outline;
        return list.MakePillar(&param, outline.lines, outline.circles);
    }
    SteelList list;
    ScopedTickCount ticks{kTicks};
};

// ---------------------------------------------------------------- files

inline std::string SectionPath(const std::string& name) {
    return listcommon::testing::TestFolder("steelset") + "/" + name + ".dat";
}

// Sections go through files of this test process.
inline std::vector<uint8_t> WriteSection(SteelList& list, const char* tag, const std::string& name,
                                         int* result = nullptr) {
    return sectionfiles::WriteSection(list, tag, SectionPath(name), result);
}

inline int ReadSection(SteelList& list, const char* tag, const std::vector<uint8_t>& bytes,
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
