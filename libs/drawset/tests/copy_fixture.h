// Test support for the drag copies of the work buffer: a mapped buffer on a
// plain drawing of 4 groups and 4 layers, and one composite record of any
// kind laid out in both blocks. Block 1 gets distinct positions and ids,
// block 2 arrays of its own and rubbish in every field, and each position
// and figure header is registered in the same order in both blocks, so that
// what a copy left in block 2 can be checked against block 1 one by one.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "drawdata_access.h"
#include "listcommon/test_drawing.h"
#include "platform/home.h"
#include "zeminfo/zeminfo.h"

namespace copy_test {

// The buffer's protected parts the tests use.
class Copier : public CDrawData {
public:
    using CWorkList::AllocateObjMemory;
    using CWorkList::ClearBuffer;
    using CWorkList::EofCircle;
    using CWorkList::EofEllipse;
    using CWorkList::EofLine;
    using CWorkList::EofPoint;
    using CWorkList::EofWord;
    using CWorkList::SaveCircle;
    using CWorkList::SaveEllipse;
    using CWorkList::SaveLine;
    using CWorkList::SavePoint;
    using CWorkList::SaveWord;
    using CWorkList::TopCircle;
    using CWorkList::TopEllipse;
    using CWorkList::TopLine;
    using CWorkList::TopPoint;
    using CWorkList::TopWord;
    using CWorkList::TopWorkList;
    using CWorkList::NextCircle;
    using CWorkList::NextEllipse;
    using CWorkList::NextLine;
    using CWorkList::NextPoint;
    using CWorkList::NextWord;
};

constexpr int kGroups = 4;
constexpr int kLayers = 4;
constexpr int kCapacity = 400;  // records per kind: past 200 a kind spills

class CopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing(kGroups);
        CZemInfo zem;
        CZemInfo::_tbl->head.layers = kLayers;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        std::filesystem::create_directories(HomeDir() + "TEMP");
        const std::string name = "WorkList.drawcopy." + std::to_string(++sections_);
        ASSERT_EQ(work.AllocateMemory(name.c_str(), kCapacity, kCapacity, kCapacity, kCapacity, kCapacity), 1);
        work.ClearBuffer();
    }
    void TearDown() override { work.FreeMemory(); }

    Copier work;

private:
    static inline int sections_ = 0;
};

// How a registered position follows the copy.
enum Mode {
    kFollows,    // moved, scaled and turned
    kNoTurn,     // moved and scaled, never turned
    kNoScale,    // moved and turned, not scaled
    kStays,      // left as copied
    kMoveOnly,   // checked under a plain move only
    kMetres,     // a survey entry kept in metres: a thousandth of the move
};

struct Position {
    DPT* at;
    Mode mode;
};
struct Header {
    char* at;
    bool word;  // H_WRD, else H_FIG
    Mode mode;
};

// One block's record: what the builder registered, in order.
struct Laid {
    std::vector<Position> positions;
    std::vector<Header> headers;
    struct Array {
        char* field;  // the pointer field
        void* items;  // what it held
        size_t bytes; // of the items laid
    };
    std::vector<Array> arrays;
};

// Lays a record's positions, figures and arrays into one block.
class Lay {
public:
    Lay(int block, Laid* laid, std::deque<std::vector<char>>* store) : block_(block), laid_(laid), store_(store) {}

    int block() const { return block_; }

    void At(DPT& p, Mode mode = kFollows) {
        ++n_;
        p = block_ == 1 ? DPT{10.0 + n_ * 1.25, -20.0 + n_ * 0.75} : DPT{9999.0, 9999.0};
        laid_->positions.push_back({&p, mode});
    }
    template <typename H>
    void Head(H& h, bool word, Mode mode) {
        ++n_;
        h.id = block_ == 1 ? 7000 + n_ : -1;
        h.group = block_ == 1 ? 0 : 99;
        h.layer = block_ == 1 ? 1 : 99;
        laid_->headers.push_back({reinterpret_cast<char*>(&h), word, mode});
    }
    // The point of two doubles at byte `offset` of a figure.
    template <typename R>
    static DPT& PointOf(R& r, size_t offset) {
        return *reinterpret_cast<DPT*>(reinterpret_cast<char*>(&r) + offset);
    }
    void Fig(PTDT& r, Mode mode = kFollows) {
        Head(r.header, false, mode);
        At(PointOf(r, offsetof(PTDT, x)), mode);
    }
    void Fig(LINE& r, Mode mode = kFollows) {
        Head(r.header, false, mode);
        At(PointOf(r, offsetof(LINE, x1)), mode);
        At(PointOf(r, offsetof(LINE, x2)), mode);
    }
    void Fig(CIRL& r, Mode mode = kFollows) {
        Head(r.header, false, mode);
        At(PointOf(r, offsetof(CIRL, x)), mode);
        r.radius = 2.0;
    }
    void Fig(DAEN& r, Mode mode = kFollows) {
        Head(r.header, false, mode);
        At(PointOf(r, offsetof(DAEN, x)), mode);
        r.axis_x = 4.0;
        r.axis_y = 2.0;
    }
    template <typename Text>
    void Word(Text& r, Mode mode = kFollows) {
        Head(r.header, true, mode);
        for (DPT* c : {&r.c1, &r.c2, &r.c3, &r.c4}) At(*c, mode);
    }
    void Fig(S_WORD& r, Mode mode = kFollows) { Word(r, mode); }
    void Fig(TEXT& r, Mode mode = kFollows) { Word(r, mode); }
    template <typename T>
    void Figs(T* items, int n, Mode mode = kFollows) {
        for (int i = 0; i < n; ++i) Fig(items[i], mode);
    }

    // An attached array of n items for the pointer field at byte `offset`
    // of `r`; block 2's has a spare slot.
    template <typename T, typename R>
    T* Array(R& r, size_t offset, int n) {
        const int room = block_ == 1 ? n : n + 1;
        store_->emplace_back(sizeof(T) * room, block_ == 1 ? '\0' : '\x5a');
        T* items = reinterpret_cast<T*>(store_->back().data());
        char* field = reinterpret_cast<char*>(&r) + offset;
        std::memcpy(field, &items, sizeof items);
        laid_->arrays.push_back({field, items, sizeof(T) * n});
        return items;
    }

private:
    int block_;
    Laid* laid_;
    std::deque<std::vector<char>>* store_;
    int n_ = 0;
};

// One row of the table of kinds: a kind and, for kinds that come in two
// forms, which one.
struct KindCase {
    const char* name;
    int kind;
    int form;
};

// Every composite kind, both forms of the kinds whose forms are moved
// differently.
std::vector<KindCase> KindCases();

// Lays record 0 of `c` in block `block`.
void Build(const KindCase& c, char* record, Lay& lay);

// One record of a kind in both blocks, registered; detached from the
// buffer again when it goes.
class Pair {
public:
    Pair(Copier& work, const KindCase& c) : c_(c), work_(work) {
        OBJ_NO no{};
        no.no[c.kind] = 1;
        EXPECT_EQ(work_.AllocateObjMemory(&no), 1);
        CWorkList::obj.num[c.kind] = 1;
        // Bytes no builder sets: the same in both blocks, so that a copy
        // that leaves them is seen.
        std::memset(Record(1), 0x3c, WorkObjRecordSize(c.kind));
        std::memset(Record(2), 0x5a, WorkObjRecordSize(c.kind));
        Lay one(1, &one_, &store_);
        Lay two(2, &two_, &store_);
        Build(c, Record(1), one);
        Build(c, Record(2), two);
        EXPECT_EQ(one_.positions.size(), two_.positions.size()) << c.name;
        EXPECT_EQ(one_.headers.size(), two_.headers.size()) << c.name;
    }
    ~Pair() {
        for (int b = 1; b <= 2; ++b) std::memset(Record(b), 0, WorkObjRecordSize(c_.kind));
        CWorkList::obj.num[c_.kind] = 0;
        work_.FreeObjMemory();
    }
    Pair(const Pair&) = delete;
    Pair& operator=(const Pair&) = delete;

    char* Record(int block) const {
        return static_cast<char*>(block == 1 ? CWorkList::obj.blk1[c_.kind] : CWorkList::obj.blk2[c_.kind]);
    }

    // Every registered position of block 2 against `want(block-1 point,
    // mode)`; every header's id is block 1's. `want` answers false for a
    // mode it does not check.
    template <typename Want>
    void ExpectPositions(Want want, double tolerance = 1e-9) const {
        for (size_t i = 0; i < one_.positions.size() && i < two_.positions.size(); ++i) {
            DPT expected;
            if (!want(*one_.positions[i].at, one_.positions[i].mode, &expected)) continue;
            const DPT got = *two_.positions[i].at;
            EXPECT_NEAR(got.x, expected.x, tolerance) << c_.name << " position " << i;
            EXPECT_NEAR(got.y, expected.y, tolerance) << c_.name << " position " << i;
        }
        for (size_t i = 0; i < one_.headers.size() && i < two_.headers.size(); ++i) {
            if (one_.headers[i].mode == kStays) continue;
            EXPECT_EQ(Id(one_.headers[i]), Id(two_.headers[i])) << c_.name << " figure " << i;
        }
    }
    // Block 2 kept every array pointer it had.
    void ExpectOwnArrays() const {
        for (const Laid::Array& a : two_.arrays) {
            void* held;
            std::memcpy(&held, a.field, sizeof held);
            EXPECT_EQ(held, a.items) << c_.name;
        }
    }
    // With the registered positions (checked by ExpectPositions) put back to
    // block 1's, block 2's record and the laid part of each of its arrays
    // equal block 1's byte for byte, array pointers aside.
    void ExpectCopyOfBlockOne() {
        for (size_t i = 0; i < two_.positions.size() && i < one_.positions.size(); ++i)
            *two_.positions[i].at = *one_.positions[i].at;
        std::vector<void*> own(two_.arrays.size());
        for (size_t i = 0; i < two_.arrays.size(); ++i) {
            std::memcpy(&own[i], two_.arrays[i].field, sizeof(void*));
            std::memcpy(two_.arrays[i].field, one_.arrays[i].field, sizeof(void*));
        }
        if (c_.kind == kObjKutai) {
            // Of a body's own room only the counted figures are copied.
            const size_t lines = offsetof(KUTAI, lines) + 2 * sizeof(LINE);
            const size_t circles = offsetof(KUTAI, circles);
            EXPECT_EQ(std::memcmp(Record(1), Record(2), lines), 0) << c_.name;
            EXPECT_EQ(std::memcmp(Record(1) + circles, Record(2) + circles, 2 * sizeof(CIRL)), 0) << c_.name;
        } else {
            EXPECT_EQ(std::memcmp(Record(1), Record(2), WorkObjRecordSize(c_.kind)), 0) << c_.name;
        }
        for (size_t i = 0; i < one_.arrays.size(); ++i) {
            EXPECT_EQ(std::memcmp(one_.arrays[i].items, two_.arrays[i].items, one_.arrays[i].bytes), 0)
                << c_.name << " array " << i;
        }
        for (size_t i = 0; i < two_.arrays.size(); ++i) std::memcpy(two_.arrays[i].field, &own[i], sizeof(void*));
    }

    // The group and layer of every block-2 figure that follows the copy.
    void ExpectAttributes(int group, int layer) const {
        for (const Header& h : two_.headers) {
            if (h.mode == kStays || h.mode == kMoveOnly) continue;
            EXPECT_EQ(Group(h), group) << c_.name;
            EXPECT_EQ(Layer(h), layer) << c_.name;
        }
    }

private:
    static int32_t Id(const Header& h) {
        int32_t id;
        std::memcpy(&id, h.at, sizeof id);  // first in both header forms
        return id;
    }
    static int Group(const Header& h) {
        if (h.word) return reinterpret_cast<const H_WRD*>(h.at)->group;
        return reinterpret_cast<const H_FIG*>(h.at)->group;
    }
    static int Layer(const Header& h) {
        if (h.word) return reinterpret_cast<const H_WRD*>(h.at)->layer;
        return reinterpret_cast<const H_FIG*>(h.at)->layer;
    }

    const KindCase c_;
    Copier& work_;
    Laid one_;
    Laid two_;
    std::deque<std::vector<char>> store_;
};

}  // namespace copy_test

// The attached array of `field` of record `r`, `n` items, laid by `lay`.
#define COPY_TEST_ARRAY(lay, r, field, n)                                                      \
    (lay).Array<std::remove_pointer_t<decltype((r).field)>>(                                  \
        (r), offsetof(std::remove_reference_t<decltype(r)>, field), (n))
