// What the architectural-object list's tests share: a plain drawing, a list
// object that opens the protected members, fitting parameters and figures,
// and the reading and writing of sections through files.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arcset/arcset.h"
#include "listcommon/section_files.h"
#include "listcommon/test_drawing.h"
#include "platform/clock.h"
#include "platform/file.h"

class ArcList : public CArcObjList {
public:
    using CArcObjList::GetGroup;
    using CArcObjList::GetLayer;
    using CArcObjList::GetOutsideRect;
};

// A fitting's parameters, every field distinct.
inline B_ARCOBJ Fitting(uint32_t kind = 0) {
    B_ARCOBJ p;
    std::memset(&p, 0, sizeof p);
    std::strcpy(p.text, "door");
    p.kind_word = kind;
    p.base_point = 957;
    const DPT corners[4] = {{10, 20}, {30, 20}, {30, 25}, {10, 25}};
    std::memcpy(p.corners, corners, sizeof corners);
    p.offset = 1.5;
    for (int k = 0; k < 5; ++k) {
        p.frame_sizes[k] = 10 + k;
        p.leaf_sizes[k] = 20 + k;
    }
    p.reveal_sizes[0] = 31;
    p.reveal_sizes[1] = 32;
    p.shift = 40;
    return p;
}

// Figures of a fitting in group `group`, every one distinct: line k runs
// from (k, 2k) to (k + 3, 2k + 4), circle k has its centre at (100 + k, 200)
// and radius k + 1.
struct Figures {
    LINE lines[kArcObjFigures];
    CIRL circles[kArcObjFigures];
    explicit Figures(int group = 1) {
        for (int k = 0; k < kArcObjFigures; ++k) {
            lines[k] = listcommon::testing::MakeLine(group, k, 2 * k, k + 3, 2 * k + 4);
            lines[k].header.layer = 3;
            lines[k].header.colour = 0x00102030;
            circles[k] = listcommon::testing::MakeCircle(group, 100 + k, 200, k + 1);
            circles[k].header.layer = 3;
        }
    }
};

// A fresh, empty list in a plain drawing (groups of scale 1, paper 420 x
// 297, no window) with the tick count fixed.
class ArcTest : public ::testing::Test {
protected:
    static constexpr DWORD kTicks = 1000;

    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    // Appends an object of `lines` lines and `circles` circles of Figures;
    // `offset` marks it in its parameters.
    int Make(int lines, int circles, double offset = 0, int group = 1) {
        B_ARCOBJ param = Fitting();
        param.offset = offset;
        Figures figures(group);
        return list.MakeArcObject(&param, lines, figures.lines, circles, figures.circles);
    }

    static const ARCOBJ& At(long i) { return CArcObjList::data[i]; }

    ArcList list;
    ScopedTickCount ticks{kTicks};
};

// ---------------------------------------------------------------- files

inline std::string SectionPath(const std::string& name) {
    return listcommon::testing::TestFolder("arcset") + "/" + name + ".dat";
}

inline std::vector<uint8_t> WriteSection(ArcList& list, const char* tag, const std::string& name,
                                         int* result = nullptr) {
    return sectionfiles::WriteSection(list, tag, SectionPath(name), result);
}

inline int ReadSection(ArcList& list, const char* tag, const std::vector<uint8_t>& bytes, const std::string& name,
                       ULONGLONG* position = nullptr, size_t trailing = 0) {
    return sectionfiles::ReadSection(list, tag, bytes, SectionPath(name), position, trailing);
}
