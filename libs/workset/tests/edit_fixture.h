// Test support for the edits of a block: one element record of every kind
// laid out by byte offsets, its counts and attached arrays filled, and
// where its positions lie, so that an edit's result can be checked field
// by field against the record as it was.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "work_fixture.h"

namespace edit_test {

// A figure type by its size and the offsets of the x of its positions (the
// y follows 8 bytes on).
struct Fig {
    int size;
    std::vector<int> xs;
    std::vector<int> angles = {};  // angle fields that follow a turn
};
inline const Fig kPt{16, {0}};
inline const Fig kP{47, {15}};
inline const Fig kL{63, {15, 31}, {55}};
inline const Fig kC{55, {15}, {39, 47}};
inline const Fig kD{71, {15}, {63}};
inline const Fig kT{140, {16, 32, 48, 64}, {104}};
inline const Fig kW{521, {16, 32, 48, 64}, {104}};
// The single figures by kind number.
inline const Fig kSingle[kWorkKinds] = {kP, kL, kC, kD, kW};

// An array held in the record: its count field and first element.
struct Inline {
    int count;
    bool byte_count;
    int first;
    Fig fig;
};
// An array held by pointer.
struct Heap {
    int count;
    int pointer;
    Fig fig;
    double factor = 1.0;  // survey points in metres move by a thousandth
};

struct Case {
    std::string name;
    int kind;
    std::vector<int> xs;       // positions of the record itself
    std::vector<Inline> inlines;
    std::vector<Heap> heaps;
    std::vector<Heap> block_one_heaps;  // visited in block 1 only
    std::vector<std::pair<int, uint8_t>> bytes;  // further bytes the case sets
};

constexpr int kElements = 2;  // elements put in every array

// One record of the case in block `block` (the other block's slot stays
// zero), its arrays filled with kElements elements of zeros. The heap
// arrays are owned here and detached again by Detach.
class Laid {
public:
    Laid(TestWork& work, const Case& c, int block) : c_(c), block_(block), work_(work) {
        OBJ_NO no{};
        no.no[c.kind] = 1;
        EXPECT_EQ(work_.AllocateObjMemory(&no), 1);
        CWorkList::obj.num[c.kind] = 1;
        record_ = Record(block);
        for (const auto& b : c.bytes) record_[b.first] = static_cast<char>(b.second);
        for (const Inline& a : c.inlines) SetCount(a.count, a.byte_count);
        for (const auto* list : {&c.heaps, &c.block_one_heaps}) {
            for (const Heap& h : *list) {
                SetCount(h.count, false);
                heaps_.emplace_back(static_cast<size_t>(kElements * h.fig.size), '\0');
                char* p = heaps_.back().data();
                std::memcpy(record_ + h.pointer, &p, sizeof p);
            }
        }
        before_.assign(record_, record_ + WorkObjRecordSize(c.kind));
        heaps_before_ = heaps_;
    }
    ~Laid() {
        std::memset(record_, 0, WorkObjRecordSize(c_.kind));
        CWorkList::obj.num[c_.kind] = 0;
        work_.FreeObjMemory();
    }
    Laid(const Laid&) = delete;
    Laid& operator=(const Laid&) = delete;

    char* Record(int block) const {
        return static_cast<char*>(block == 1 ? CWorkList::obj.blk1[c_.kind] : CWorkList::obj.blk2[c_.kind]);
    }

    // Every position of the record and its arrays (p the point as it was,
    // f the survey factor) mapped by `to`; every other byte as it was, the
    // other block's slot still zero.
    template <typename To>
    void Expect(To to) const {
        Check(to, 0.0, {});
    }
    // The same for a walk that visits the arrays of block 1 only in either
    // block.
    template <typename To>
    void ExpectEveryArray(To to) {
        every_array_ = true;
        Check(to, 0.0, {});
        every_array_ = false;
    }
    // The same with the positions within `tolerance`; the angle fields of
    // the figures (which a turn recomputes) and the record's doubles at
    // `free` are not compared.
    template <typename To>
    void ExpectNear(To to, double tolerance, const std::vector<int>& free) const {
        Check(to, tolerance, free);
    }

private:
    template <typename To>
    void Check(To to, double tolerance, const std::vector<int>& free) const {
        const size_t size = WorkObjRecordSize(c_.kind);
        std::vector<char> want = before_;
        std::vector<std::vector<char>> heaps = heaps_before_;
        // Per byte of the record and of each array: 0 exact, 1 a position
        // double's first byte, 2 not compared.
        std::vector<char> mark(size, 0);
        std::vector<std::vector<char>> heap_marks;
        for (const auto& h : heaps) heap_marks.emplace_back(h.size(), 0);
        auto map = [&](char* at, char* m, double f) {
            DPT p;
            std::memcpy(&p, at, sizeof p);
            p = to(p, f);
            std::memcpy(at, &p, sizeof p);
            if (tolerance > 0) {
                std::memset(m, 2, sizeof p);
                m[0] = 1;
                m[8] = 1;
            }
        };
        auto skip = [&](char* m) {
            if (tolerance > 0) std::memset(m, 2, sizeof(double));
        };
        auto figures = [&](char* at, char* m, const Fig& fig, double f) {
            for (int x : fig.xs) map(at + x, m + x, f);
            for (int a : fig.angles) skip(m + a);
        };
        for (int x : c_.xs) map(want.data() + x, mark.data() + x, 1.0);
        for (int f : free) skip(mark.data() + f);
        for (const Inline& a : c_.inlines)
            for (int e = 0; e < kElements; ++e) {
                const int at = a.first + e * a.fig.size;
                figures(want.data() + at, mark.data() + at, a.fig, 1.0);
            }
        size_t k = 0;
        for (const auto* list : {&c_.heaps, &c_.block_one_heaps}) {
            for (const Heap& h : *list) {
                const bool visited = list == &c_.heaps || block_ == 1 || every_array_;
                for (int e = 0; visited && e < kElements; ++e) {
                    const int at = e * h.fig.size;
                    figures(heaps[k].data() + at, heap_marks[k].data() + at, h.fig, h.factor);
                }
                ++k;
            }
        }
        Compare(record_, want, mark, tolerance, "record");
        for (size_t i = 0; i < heaps.size(); ++i) Compare(heaps_[i].data(), heaps[i], heap_marks[i], tolerance, "array");
        const char* other = Record(3 - block_);
        EXPECT_TRUE(std::all_of(other, other + size, [](char b) { return b == 0; })) << c_.name;
    }
    void Compare(const char* got, const std::vector<char>& want, const std::vector<char>& mark, double tolerance,
                 const char* what) const {
        for (size_t b = 0; b < want.size(); ++b) {
            if (mark[b] == 2) continue;
            if (mark[b] == 1) {
                double g, w;
                std::memcpy(&g, got + b, sizeof g);
                std::memcpy(&w, want.data() + b, sizeof w);
                ASSERT_NEAR(g, w, tolerance) << c_.name << " block " << block_ << " " << what << " byte " << b;
                b += sizeof(double) - 1;
                continue;
            }
            ASSERT_EQ(got[b], want[b]) << c_.name << " block " << block_ << " " << what << " byte " << b;
        }
    }

    void SetCount(int at, bool byte_count) {
        if (byte_count) {
            record_[at] = kElements;
        } else {
            const int32_t n = kElements;
            std::memcpy(record_ + at, &n, sizeof n);
        }
    }

    const Case& c_;
    int block_;
    TestWork& work_;
    char* record_;
    std::vector<char> before_;
    std::vector<std::vector<char>> heaps_;
    std::vector<std::vector<char>> heaps_before_;
    bool every_array_ = false;
};

// Guide-frame sides: four lines, or (`arc`) two circles and two lines.
inline std::vector<int> Side(int at, bool arc) {
    if (!arc) return {at + 15, at + 31, at + 78, at + 94, at + 141, at + 157, at + 204, at + 220};
    return {at + 15, at + 70, at + 125, at + 141, at + 188, at + 204};
}
inline std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every element kind with the positions the point transforms carry. The
// nested records of a placed block, a survey's figure blocks, a road's
// polylines and a bar's items are left empty here.
#define O(T, f) static_cast<int>(offsetof(T, f))
inline std::vector<int> Corners(int text) { return {text + 16, text + 32, text + 48, text + 64}; }
inline std::vector<Case> Cases() {
    constexpr int kFrame0 = static_cast<int>(offsetof(KUTAI, frames));  // counts, then pointers
    constexpr int kFrm = static_cast<int>(sizeof(FRM_KTI));
    constexpr int kBlock0 = static_cast<int>(offsetof(SECTION, blocks));
    constexpr int kBlock1 = kBlock0 + static_cast<int>(sizeof(PROFILE_BLOCK));
    return {
        {"grid", kObjStreet, {61024}, {{0, false, 16, kP}, {4, false, 9416, kL}, {8, false, 22016, kC}, {12, false, 33016, kT}}, {}, {}, {}},
        {"straight wall", kObjWall, Join({57, 73}, Join(Side(129, false), Side(381, false))), {{633, false, 641, kL}}, {}, {}, {}},
        {"curved wall", kObjWall, Join({57, 73}, Join(Side(129, true), Side(381, true))), {{633, false, 641, kL}, {637, false, 6941, kC}}, {}, {}, {}},
        {"square pillar", kObjPillar, Join({56, 651}, Join(Side(120, false), Side(372, false))), {{628, false, 683, kL}}, {}, {}, {}},
        {"round pillar", kObjPillar, {56, 651, 135, 387}, {{628, false, 683, kL}, {632, false, 6983, kC}}, {}, {}, {}},
        {"fitting", kObjArcObj, {60, 76, 92, 108}, {{236, false, 244, kL}, {240, false, 6544, kC}}, {}, {}, {}},
        {"straight opening", kObjOpen, Join(Side(69, false), Side(321, false)), {{573, false, 581, kL}}, {}, {}, {}},
        {"curved opening", kObjOpen, Join(Side(69, true), Side(321, true)), {{573, false, 581, kL}, {577, false, 6881, kC}}, {}, {}, {}},
        {"steel", kObjSteel, {57}, {{177, false, 185, kL}, {181, false, 6485, kC}}, {}, {}, {}},
        {"sign", kObjSign, {}, {{552, false, 564, kL}, {556, false, 1194, kC}, {560, false, 1469, kT}}, {}, {}, {}},
        {"hatching", kObjHatch, {}, {}, {{O(HATCH, boundary_line_count), O(HATCH, boundary_lines), kL}, {O(HATCH, boundary_circle_count), O(HATCH, boundary_circles), kC}, {O(HATCH, point_count), O(HATCH, points), kP}, {O(HATCH, line_count), O(HATCH, lines), kL}, {O(HATCH, circle_count), O(HATCH, circles), kC}, {O(HATCH, ellipse_count), O(HATCH, ellipses), kD}}, {}, {}},
        {"placed block", kObjObject, {74}, {}, {{114, O(OBJECT, points), kP}, {118, O(OBJECT, lines), kL}, {122, O(OBJECT, circles), kC}, {126, O(OBJECT, ellipses), kD}, {130, O(OBJECT, texts), kW}}, {}, {}},
        {"dimension", kObjMeasure, {91, 107, 123, 139, 155}, {{171, true, 175, kP}, {172, true, 269, kL}, {173, true, 962, kC}, {174, true, 1237, kT}}, {}, {}, {}},
        {"multi-line text", kObjMtext, {16, 32, 48, 64}, {}, {}, {}, {}},
        {"stair", kObjStair, {54, 70, 86, 102}, {}, {{172, O(STAIR, lines), kL}, {176, O(STAIR, circles), kC}}, {}, {}},
        {"body", kObjKutai, {}, {{O(KUTAI, line_count), false, O(KUTAI, lines), kL}, {O(KUTAI, circle_count), false, O(KUTAI, circles), kC}}, {}, {{kFrame0, kFrame0 + 8, kL}, {kFrame0 + 4, kFrame0 + 16, kC}, {kFrame0 + kFrm, kFrame0 + kFrm + 8, kL}, {kFrame0 + kFrm + 4, kFrame0 + kFrm + 16, kC}}, {}},
        {"bitmap", kObjBitmap, {15, 31, 47, 63}, {}, {}, {}, {}},
        {"spline", kObjSpline, {}, {}, {{17, 21, kPt}}, {}, {}},
        {"polyline", kObjPoly, {}, {}, {{15, 19, kPt}}, {}, {}},
        {"label", kObjLabel, Corners(O(LABEL, text)), {{O(LABEL, arrow) + O(ARROW, point_count), false, O(LABEL, arrow) + O(ARROW, points), kP}, {O(LABEL, arrow) + O(ARROW, line_count), false, O(LABEL, arrow) + O(ARROW, lines), kL}, {O(LABEL, arrow) + O(ARROW, circle_count), false, O(LABEL, arrow) + O(ARROW, circles), kC}}, {{15, 19, kPt}}, {}, {}},
        {"balloon", kObjBalloon, Join({O(BALLOON, circle) + 15}, Corners(O(BALLOON, text))), {{O(BALLOON, arrow) + O(ARROW, point_count), false, O(BALLOON, arrow) + O(ARROW, points), kP}, {O(BALLOON, arrow) + O(ARROW, line_count), false, O(BALLOON, arrow) + O(ARROW, lines), kL}, {O(BALLOON, arrow) + O(ARROW, circle_count), false, O(BALLOON, arrow) + O(ARROW, circles), kC}}, {{15, 19, kPt}}, {}, {}},
        {"contour", kObjContour, {}, {}, {{O(CONTOUR, head) + O(CONTOUR_HEAD, vertex_count), O(CONTOUR, vertices), Fig{17, {1}}}}, {}, {}},
        {"survey in metres", kObjSurvey, {}, {}, {{57, O(SURVEY, points), Fig{91, {51, 67}}, 0.001}, {57, O(SURVEY, figures), Fig{1644, {}}}}, {}, {{4, 0x0F}}},
        {"survey in millimetres", kObjSurvey, {}, {}, {{57, O(SURVEY, points), Fig{91, {51, 67}}}, {57, O(SURVEY, figures), Fig{1644, {}}}}, {}, {{4, 0x10}}},
        {"cross-section", kObjSection, {}, {}, {{O(SECTION, line_count), O(SECTION, lines), kL}, {O(SECTION, text_count), O(SECTION, texts), kW}, {O(SECTION, table_line_count), O(SECTION, table_lines), kL}, {O(SECTION, table_text_count), O(SECTION, table_texts), kW}, {kBlock1 + O(PROFILE_BLOCK, line_count), kBlock1 + O(PROFILE_BLOCK, lines), kL}, {kBlock1 + O(PROFILE_BLOCK, text_count), kBlock1 + O(PROFILE_BLOCK, texts), kW}, {kBlock0 + O(PROFILE_BLOCK, line_count), kBlock0 + O(PROFILE_BLOCK, lines), Fig{63, {}}}}, {}, {{kBlock1, 1}}},
        {"paper frame", kObjFrame, {}, {{2890, false, 2898, kL}, {2894, false, 6048, kW}}, {}, {}, {}},
        {"bar", kObjRebar, {}, {}, {{O(RCBONE, line_count), O(RCBONE, lines), kL}, {O(RCBONE, circle_count), O(RCBONE, circles), kC}, {O(RCBONE, item_count), O(RCBONE, items), Fig{1939, {}}}}, {}, {}},
        {"bar dimension", kObjRebarDim, {}, {{129, true, 133, kP}, {130, true, 227, kL}, {131, true, 920, kC}, {132, true, 1195, kT}}, {}, {}, {}},
        {"bar mark", kObjRebarMark, {}, {{64, true, 67, kL}, {65, true, 6367, kC}, {66, true, 6532, kT}}, {}, {}, {}},
        {"clothoid", kObjClosoid, {47}, {}, {{71, O(CLOSOID, points), kPt}}, {}, {}},
        {"road", kObjRoad, {55, 71}, {}, {{87, O(ROAD, stations), Fig{188, {0, 16, 32, 64, 80, 96, 112}}}, {O(ROAD, polyline_count), O(ROAD, polylines), Fig{static_cast<int>(sizeof(POLY)), {}}}, {O(ROAD, arc_count), O(ROAD, arcs), kC}}, {}, {}},
    };
}
#undef O

}  // namespace edit_test
