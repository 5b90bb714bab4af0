// What the tests of the reinforcing-bar, bar-dimension and bar-mark lists
// share: figure builders, a list emptied around each test on a plain
// drawing, and reading a section where a 5.0 drawing with a given
// service-pack mark puts it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "platform/file.h"
#include "records/text_item.h"
#include "zeminfo/native_header.h"
#include "sectionchain/chain_checks.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"

namespace rebartest {

constexpr char kMark1[] = "+ServicePack";
constexpr char kMark2[] = "++ServicePack";
constexpr char kMark3[] = "+++ServicePack";

inline LINE Line(double x1, double y1, double x2, double y2, int32_t colour = 0x112233) {
    LINE line = listcommon::testing::MakeLine(1, x1, y1, x2, y2);
    line.header.colour = colour;
    return line;
}

inline CIRL Circle(double x, double y, double r, double start = 0, double end = 0, int32_t colour = 0x223344) {
    CIRL circle = listcommon::testing::MakeCircle(1, x, y, r, start, end);
    circle.header.colour = colour;
    return circle;
}

inline PTDT Point(double x, double y, double size = 1, int32_t colour = 0x334455) {
    PTDT point{};
    point.header.group = 1;
    point.header.line_kind = 1;
    point.header.colour = colour;
    point.x = x;
    point.y = y;
    point.size = size;
    return point;
}

// A text item whose box spans (x, y) to (x + w, y + h), base line first.
inline TEXT Text(const char* text, double x, double y, double w = 4, double h = 2, int32_t colour = 0x445566) {
    TEXT item;
    std::memset(&item, 0, sizeof item);
    item.header.group = 1;
    item.header.colour = colour;
    item.c1 = {x, y};
    item.c2 = {x + w, y};
    item.c3 = {x + w, y + h};
    item.c4 = {x, y + h};
    item.height = h;
    item.width = w / 2;
    std::strncpy(item.text, text, sizeof item.text - 1);
    return item;
}

// A list emptied before and after each test, on a plain 5.0 drawing.
template <typename List>
class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    listcommon::testing::ScopedVersion version{kTag50};
    List list;
};

struct ReadResult {
    int result;
    uint64_t position;  // from the section's start
};

// Reads `bytes` with `read(CFile*)` where a 5.0 drawing whose tag area
// carries `mark` puts `section`, followed by 16 bytes of the next section;
// the file is cut `cut` bytes short instead when cut is not 0.
template <typename Read>
ReadResult ReadInChain(sectionchain::Section section, const char* mark, const std::vector<uint8_t>& bytes,
                       Read read, size_t cut = 0) {
    const sectionchain::ChainRead r = sectionchain::ReadInChain(section, section, mark, bytes, read, cut);
    return {r.result, r.position};
}

// Reads `bytes`, a section of `records` records, behind each service-pack
// mark into a list that `fill()` gives two records: the rebar marks bring
// the section, read to its end; "ServicePack" alone and no mark leave the
// list empty and the file where it was. Every read answers 1.
// `readAt(mark, bytes)` answers a ReadResult.
template <typename List, typename Fill, typename ReadAt>
void ExpectOnlyRebarMarksBringTheSection(const std::vector<uint8_t>& bytes, int32_t records, Fill fill,
                                         ReadAt readAt) {
    for (const char* mark : {kMark1, kMark2, kMark3, "ServicePack", ""}) {
        SCOPED_TRACE(mark);
        const bool found = std::strstr(mark, "+ServicePack") != nullptr;
        List().FreeMemory();
        fill();
        const ReadResult read = readAt(mark, bytes);
        EXPECT_EQ(read.result, 1);
        EXPECT_EQ(read.position, found ? bytes.size() : 0u);
        EXPECT_EQ(List::No, found ? records : 0);
    }
    List().FreeMemory();
}

// Under the 4.0 tag, a read of `bytes` into a list that `fill()` gives two
// records empties it and reads nothing, and a write (`written(&result)`,
// the bytes written) writes nothing; both answer 1.
template <typename List, typename Fill, typename ReadAt, typename Written>
void ExpectNoSectionUnder40(const std::vector<uint8_t>& bytes, Fill fill, ReadAt readAt, Written written) {
    listcommon::testing::ScopedVersion old(kTag40);
    fill();
    const ReadResult read = readAt(kMark3, bytes);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.position, 0u);
    EXPECT_EQ(List::No, 0);
    fill();
    int result = 0;
    EXPECT_TRUE(written(&result).empty());
    EXPECT_EQ(result, 1);
}

// A damaged section, and how many bytes the file ends short of it.
struct Damaged {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t cut;
};

// Each damaged section, read into a list that `fill()` gives two records,
// is refused with the file at the section's start, and `kept()` finds the
// list as it was. `readAt(mark, bytes, cut)` answers a ReadResult.
template <typename List, typename Fill, typename ReadAt, typename Kept>
void ExpectEveryDamagedReadRefused(const std::vector<Damaged>& cases, Fill fill, ReadAt readAt, Kept kept) {
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        List().FreeMemory();
        fill();
        const ReadResult read = readAt(kMark3, c.bytes, c.cut);
        EXPECT_EQ(read.result, 0);
        EXPECT_EQ(read.position, 0u);
        ASSERT_EQ(List::No, 2);
        kept();
    }
}

// The bytes of a section of `records`, as the file holds flat records.
template <typename Record>
std::vector<uint8_t> FlatSection(const std::vector<Record>& records, int32_t count) {
    std::vector<uint8_t> bytes(sizeof count);
    std::memcpy(bytes.data(), &count, sizeof count);
    for (const Record& r : records) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&r);
        bytes.insert(bytes.end(), p, p + sizeof r);
    }
    return bytes;
}

}  // namespace rebartest
