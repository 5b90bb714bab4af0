// The element transforms of the array, one record of every kind but
// bitmaps with its counts and attached arrays filled: every copy lands in a
// slot of its own, its positions (the record's own, its inline figures and
// the figures of its arrays, a body's outline frames too) moved by its
// place's offset and every other byte as in the selected record, in arrays
// that no other slot and no block-1 record shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "array/array_elements.h"
#include "edit_fixture.h"
#include "workset/element_walk.h"

namespace {

using ElementCase = edit_test::Case;
constexpr size_t kPointerBytes = sizeof(void*);

class ArrayElementsTest : public WorkFixture {};

// Where a case's positions lie in a record and its arrays.
struct Spot {
    int array;  // -1 the record itself, else the case's heap number
    int at;     // byte offset of an x (its y 8 bytes on)
    double factor = 1.0;  // a survey's points in metres move by a thousandth
};

std::vector<Spot> Spots(const ElementCase& c) {
    std::vector<Spot> out;
    for (int x : c.xs) out.push_back({-1, x});
    for (const edit_test::Inline& a : c.inlines) {
        for (int e = 0; e < edit_test::kElements; ++e) {
            for (int x : a.fig.xs) out.push_back({-1, a.first + e * a.fig.size + x});
        }
    }
    int k = 0;
    for (const auto* list : {&c.heaps, &c.block_one_heaps}) {
        for (const edit_test::Heap& h : *list) {
            for (int e = 0; e < edit_test::kElements; ++e) {
                for (int x : h.fig.xs) out.push_back({k, e * h.fig.size + x, h.factor});
            }
            ++k;
        }
    }
    return out;
}

// The slot's own array pointers that the case fills in no block-1 record:
// a section's sub-blocks not in use still get arrays in every new slot.
std::vector<int> SlotPointers(const ElementCase& c) {
    std::vector<int> out;
    if (c.kind != kObjSection) return out;
    for (int b = 0; b < 10; ++b) {
        const int at = static_cast<int>(offsetof(SECTION, blocks) + b * sizeof(PROFILE_BLOCK));
        out.push_back(at + static_cast<int>(offsetof(PROFILE_BLOCK, lines)));
        out.push_back(at + static_cast<int>(offsetof(PROFILE_BLOCK, texts)));
    }
    return out;
}

std::vector<int> Pointers(const ElementCase& c) {
    std::vector<int> out;
    for (const auto* list : {&c.heaps, &c.block_one_heaps}) {
        for (const edit_test::Heap& h : *list) out.push_back(h.pointer);
    }
    return out;
}

char* PointerAt(char* record, int at) {
    char* p;
    std::memcpy(&p, record + at, sizeof p);
    return p;
}

DPT At(char* base, int at) {
    DPT p;
    std::memcpy(&p, base + at, sizeof p);
    return p;
}

TEST_F(ArrayElementsTest, EveryKindIsCopiedIntoSlotsOfItsOwnAndMovedByItsPlace) {
    // Two places along x and one along y: (1, 0), (2, 0), (0, 1), (1, 1), (2, 1).
    const ARRAY_COPY_PARAM p{10, 4, 0.0, 2, 1};
    const DPT offsets[] = {{10, 0}, {20, 0}, {0, 4}, {10, 4}, {20, 4}};
    for (const ElementCase& c : edit_test::Cases()) {
        if (c.kind == kObjBitmap) continue;
        SCOPED_TRACE(c.name);
        edit_test::Laid laid(work, c, 1);
        char* selected = laid.Record(1);
        const size_t size = WorkObjRecordSize(c.kind);
        const std::vector<char> before(selected, selected + size);
        const std::vector<int> pointers = Pointers(c);
        const std::vector<int> slot_pointers = SlotPointers(c);
        std::vector<std::vector<char>> arrays_before;
        for (size_t k = 0; k < pointers.size(); ++k) {
            const edit_test::Heap& h = k < c.heaps.size() ? c.heaps[k] : c.block_one_heaps[k - c.heaps.size()];
            char* a = PointerAt(selected, pointers[k]);
            arrays_before.emplace_back(a, a + edit_test::kElements * h.fig.size);
        }
        ASSERT_EQ(array_elements::Copy(array_positions::kCopyXY, p), 1);
        ASSERT_EQ(CWorkList::obj.num[c.kind], 5);
        EXPECT_EQ(std::vector<char>(selected, selected + size), before) << "the selected record stays";
        std::set<char*> owned;
        for (size_t k = 0; k < pointers.size(); ++k) owned.insert(PointerAt(selected, pointers[k]));
        for (int s = 0; s < 5; ++s) {
            char* slot = static_cast<char*>(CWorkList::obj.blk2[c.kind]) + s * size;
            std::vector<char*> arrays;
            for (int at : pointers) {
                char* a = PointerAt(slot, at);
                ASSERT_NE(a, nullptr) << "slot " << s;
                EXPECT_TRUE(owned.insert(a).second) << "slot " << s << " shares an array";
                arrays.push_back(a);
            }
            // The record's bytes but the pointers and the positions.
            std::vector<char> want = before;
            std::vector<char> got(slot, slot + size);
            for (const auto* list : {&pointers, &slot_pointers}) {
                for (int at : *list) {
                    std::memset(want.data() + at, 0, kPointerBytes);
                    std::memset(got.data() + at, 0, kPointerBytes);
                }
            }
            for (const Spot& spot : Spots(c)) {
                char* base = spot.array < 0 ? slot : arrays[spot.array];
                const char* from = spot.array < 0 ? before.data() : arrays_before[spot.array].data();
                DPT was;
                std::memcpy(&was, from + spot.at, sizeof was);
                const DPT now = At(base, spot.at);
                EXPECT_EQ(now.x, was.x + spot.factor * offsets[s].x) << "slot " << s << " array " << spot.array << " at " << spot.at;
                EXPECT_EQ(now.y, was.y + spot.factor * offsets[s].y) << "slot " << s << " array " << spot.array << " at " << spot.at;
                if (spot.array < 0) {
                    std::memset(want.data() + spot.at, 0, sizeof(DPT));
                    std::memset(got.data() + spot.at, 0, sizeof(DPT));
                }
            }
            const auto differs = std::mismatch(got.begin(), got.end(), want.begin());
            EXPECT_EQ(differs.first, got.end()) << "slot " << s << " byte " << (differs.first - got.begin());
        }
        // The fixture's own arrays of block 1 go with it; block 2's with the
        // buffer's release.
    }
}

// The move writes block-1 record r into its own block-2 slot r, moved once.
TEST_F(ArrayElementsTest, TheMoveShiftsEachRecordIntoItsOwnSlot) {
    ElementCase steel{"steel", kObjSteel, {57}, {{177, false, 185, edit_test::kL}}, {}, {}, {}};
    edit_test::Laid laid(work, steel, 1);
    ASSERT_EQ(array_elements::Move(ARRAY_COPY_PARAM{10, 0, 0.0, 0, 0}), 1);
    char* one = laid.Record(1);
    char* two = laid.Record(2);
    EXPECT_EQ(CWorkList::obj.num[kObjSteel], 1);
    EXPECT_EQ(At(two, 57).x, At(one, 57).x + 10);
    EXPECT_EQ(At(two, 185 + 15).x, At(one, 185 + 15).x + 10);
    EXPECT_EQ(At(two, 185 + 63 + 31).x, At(one, 185 + 63 + 31).x + 10);
}

// Every position a walk hands over moved by d.
struct WalkShift {
    DPT d;
    void operator()(DPT& q) const { q = DPT{q.x + d.x, q.y + d.y}; }
    template <typename R>
    void Centre(R& r) const {
        r.x = r.x + d.x;
        r.y = r.y + d.y;
    }
    void operator()(PTDT& r) const { Centre(r); }
    void operator()(CIRL& r) const { Centre(r); }
    void operator()(DAEN& r) const { Centre(r); }
    void operator()(LINE& l) const { l.x1 = l.x1 + d.x, l.y1 = l.y1 + d.y, l.x2 = l.x2 + d.x, l.y2 = l.y2 + d.y; }
    template <typename T>
    void Corners(T& t) const {
        for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) (*this)(*c);
    }
    void operator()(S_WORD& t) const { Corners(t); }
    void operator()(TEXT& t) const { Corners(t); }
    void Survey(DPT& q, double) const { (*this)(q); }
};

// A wall's copies written into fresh slots are the whole record shifted,
// byte for byte, whether its unused figure slots are zero or not; the
// first slots, which hold block 2's own record before the copy, are
// written over whole. Each fresh slot tells the history where its zeros
// begin, past its shifted positions too (a counted line left at the
// origin is moved off it); of the first slots nothing is told.
struct Tails : CWorkList {
    using CWorkList::ZeroPast;
};

TEST_F(ArrayElementsTest, WallCopiesHoldEveryByteOfTheSelectedRecord) {
    const ARRAY_COPY_PARAM p{10, 4, 0.0, 2, 1};
    const DPT offsets[] = {{10, 0}, {20, 0}, {0, 4}, {10, 4}, {20, 4}};
    const size_t size = WorkObjRecordSize(kObjWall);
    enum Tail { kZero, kLastByte, kZeroLine };
    for (const Tail tail : {kZero, kLastByte, kZeroLine}) {
        SCOPED_TRACE(tail == kZero       ? "unused slots zero"
                     : tail == kLastByte ? "a byte in the last slot"
                                         : "a line at the origin");
        OBJ_NO no{};
        no.no[kObjWall] = 1;
        ASSERT_EQ(work.AllocateObjMemory(&no), 1);
        CWorkList::obj.num[kObjWall] = 1;
        auto* one = static_cast<WALL*>(CWorkList::obj.blk1[kObjWall]);
        one->param.start = DPT{1, 2};
        one->param.end = DPT{7, 2};
        one->param.thickness = 3;
        one->frame[0].straight.lines[0].x1 = 5;
        one->line_count = tail == kZeroLine ? 3 : 2;
        one->lines[0].x1 = 1.5, one->lines[0].y2 = 2.5, one->lines[0].header.colour = 3;
        one->lines[1].x2 = 6.5, one->lines[1].length = 9;
        if (tail == kLastByte) reinterpret_cast<char*>(one)[size - 1] = 0x21;
        std::memset(CWorkList::obj.blk2[kObjWall], 0x5a, size);  // block 2's own record

        ASSERT_EQ(array_elements::Copy(array_positions::kCopyXY, p), 1);
        ASSERT_EQ(CWorkList::obj.num[kObjWall], 5);
        EXPECT_EQ(Tails::ZeroPast(kObjWall, 0), -1);
        for (int k = 0; k < 5; ++k) {
            std::vector<char> want(size, 0);
            std::memcpy(want.data(), one, size);
            WalkShift add{offsets[k]};
            workset_edit::Positions(kObjWall, want.data(), 2, add, workset_edit::kBodyFramesAlways);
            const char* slot = static_cast<const char*>(CWorkList::obj.blk2[kObjWall]) + k * size;
            const auto differs = std::mismatch(want.begin(), want.end(), slot);
            EXPECT_EQ(differs.first, want.end()) << "slot " << k << " byte " << (differs.first - want.begin());
            if (k == 0) continue;
            const long zeros = Tails::ZeroPast(kObjWall, k);
            ASSERT_GE(zeros, 0) << "slot " << k;
            EXPECT_TRUE(std::all_of(slot + zeros, slot + size, [](char c) { return c == 0; })) << "slot " << k;
        }
        CWorkList::obj.num[kObjWall] = 0;
        work.FreeObjMemory();
    }
}

TEST_F(ArrayElementsTest, CountsThatPassTheBufferOrTheFiveGridsAreRefused) {
    std::string why;
    CWorkList::obj.num[kObjWall] = 1000;
    EXPECT_TRUE(array_elements::CopiesFit(10, 0, &why));
    EXPECT_FALSE(array_elements::CopiesFit(int64_t{3} << 30, 0, &why));  // slots beyond an int
    EXPECT_FALSE(array_elements::CopiesFit(int64_t{1} << 20, 0, &why));  // 12 GB of slots
    CWorkList::obj.num[kObjWall] = 0;
    CWorkList::obj.num[kObjStreet] = 1;
    // The selected grid is one of the drawing's.
    EXPECT_TRUE(array_elements::CopiesFit(4, 1, &why));
    EXPECT_FALSE(array_elements::CopiesFit(5, 1, &why));  // a sixth grid
    EXPECT_NE(why.find("５"), std::string::npos);
    CWorkList::obj.num[kObjStreet] = 0;
}

}  // namespace

namespace {

// An insertion link's copies move its base point and every nested head's,
// each in pair and head arrays of the slot's own; names, numbers and the
// other placement values stay.
TEST_F(ArrayElementsTest, InsertionLinksMoveTheirNestedPlacementsToo) {
    OBJ_NO no{};
    no.no[kObjLink] = 1;
    ASSERT_EQ(work.AllocateObjMemory(&no), 1);
    CWorkList::obj.num[kObjLink] = 1;
    std::vector<OBJ_PARAM> heads(2);
    heads[0].point = DPT{1, 2};
    heads[0].reg_no = 7;
    heads[1].point = DPT{3, 4};
    std::vector<NEST_LEVEL> levels(1);
    levels[0].head_count = 2;
    levels[0].heads = heads.data();
    LINK& selected = static_cast<LINK*>(CWorkList::obj.blk1[kObjLink])[0];
    selected.level_count = 1;
    selected.head.point = DPT{10, 20};
    selected.head.reg_no = 5;
    selected.levels = levels.data();

    ASSERT_EQ(array_elements::Copy(array_positions::kCopyX, ARRAY_COPY_PARAM{10, 0, 0.0, 2, 0}), 1);
    ASSERT_EQ(CWorkList::obj.num[kObjLink], 2);
    std::set<const void*> owned = {levels.data(), heads.data()};
    for (int s = 0; s < 2; ++s) {
        const LINK& copy = static_cast<LINK*>(CWorkList::obj.blk2[kObjLink])[s];
        const double dx = 10.0 * (s + 1);
        EXPECT_EQ(+copy.level_count, 1);
        EXPECT_EQ(+copy.head.reg_no, 5);
        EXPECT_EQ(+copy.head.point.x, 10 + dx);
        EXPECT_EQ(+copy.head.point.y, 20.0);
        // Read by value: the fields lie unaligned in the packed records.
        const NEST_LEVEL* pairs = copy.levels;
        ASSERT_TRUE(pairs != nullptr);
        EXPECT_TRUE(owned.insert(pairs).second) << "slot " << s << " shares its pairs";
        ASSERT_EQ(+pairs[0].head_count, 2);
        const OBJ_PARAM* nested = pairs[0].heads;
        EXPECT_TRUE(owned.insert(nested).second) << "slot " << s << " shares its heads";
        EXPECT_EQ(+nested[0].point.x, 1 + dx);
        EXPECT_EQ(+nested[0].reg_no, 7);
        EXPECT_EQ(+nested[1].point.x, 3 + dx);
        EXPECT_EQ(+nested[1].point.y, 4.0);
    }
    EXPECT_EQ(+heads[0].point.x, 1.0) << "the selected link's heads stay";
    // The test's own arrays leave block 1 before the buffer's release.
    selected = LINK{};
    CWorkList::obj.num[kObjLink] = 0;
    work.FreeObjMemory();
}

}  // namespace

namespace {

// A dimension nested in a placed block: its drawn line follows the block in
// a copy and in a move, while the points it was defined by stay.
TEST_F(ArrayElementsTest, ADimensionInAPlacedBlockKeepsItsDefinitionPoints) {
    struct Variant {
        const char* name;
        bool move;
    };
    for (const Variant v : {Variant{"copy", false}, Variant{"move", true}}) {
        SCOPED_TRACE(v.name);
        OBJ_NO no{};
        no.no[kObjObject] = 1;
        ASSERT_EQ(work.AllocateObjMemory(&no), 1);
        CWorkList::obj.num[kObjObject] = 1;
        std::vector<MEASURE> selected_measures(1), moved_measures(1);
        MEASURE& m = selected_measures[0];
        m.kind = 501;
        for (int k = 0; k < 5; ++k) m.def_points[k] = DPT{1.0 + k, 2.0 + k};
        m.line_count = 1;
        m.lines[0].x1 = 1;
        m.lines[0].y1 = 2;
        m.lines[0].x2 = 5;
        m.lines[0].y2 = 2;
        OBJECT& selected = static_cast<OBJECT*>(CWorkList::obj.blk1[kObjObject])[0];
        selected.head.point = DPT{0, 0};
        MEASURE* const selected_own = selected.measures;
        selected.counts.measure_count = 1;
        selected.measures = selected_measures.data();
        OBJECT& slot_of_move = static_cast<OBJECT*>(CWorkList::obj.blk2[kObjObject])[0];
        MEASURE* const own = slot_of_move.measures;
        if (v.move) slot_of_move.measures = moved_measures.data();

        // A copy to two places, so that block 2 is made anew with room for
        // the dimension.
        const ARRAY_COPY_PARAM p{10, 0, 0.0, v.move ? 0 : 2, 0};
        ASSERT_EQ(v.move ? array_elements::Move(p) : array_elements::Copy(array_positions::kCopyX, p), 1);
        for (int s = 0; s < (v.move ? 1 : 2); ++s) {
            SCOPED_TRACE(s);
            const double dx = 10.0 * (s + 1);
            const OBJECT& slot = static_cast<OBJECT*>(CWorkList::obj.blk2[kObjObject])[s];
            EXPECT_EQ(+slot.head.point.x, dx);
            const MEASURE* got = slot.measures;
            ASSERT_TRUE(got != nullptr);
            ASSERT_NE(got, selected_measures.data());
            EXPECT_EQ(+got[0].lines[0].x1, 1 + dx) << "the drawn line follows the block";
            EXPECT_EQ(+got[0].lines[0].x2, 5 + dx);
            for (int k = 0; k < 5; ++k) {
                EXPECT_EQ(+got[0].def_points[k].x, 1.0 + k) << "definition point " << k;
                EXPECT_EQ(+got[0].def_points[k].y, 2.0 + k) << "definition point " << k;
            }
        }
        EXPECT_EQ(+m.lines[0].x1, 1.0) << "the selected block stays";
        // The test's own arrays leave both blocks before the buffer's release.
        selected.counts.measure_count = 0;
        selected.measures = selected_own;
        if (v.move) static_cast<OBJECT*>(CWorkList::obj.blk2[kObjObject])[0].measures = own;
        CWorkList::obj.num[kObjObject] = 0;
        work.FreeObjMemory();
    }
}

}  // namespace
