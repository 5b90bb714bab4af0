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
    sectionchain::ChainFile file(kTag50);
    file.Mark(mark).EmptyBefore(section);
    const uint64_t start = file.Size();
    file.Bytes(bytes.data(), bytes.size());
    if (cut == 0) file.Zeros(16);
    const std::string path = file.Save("rebar-read", cut);
    CFile in;
    EXPECT_TRUE(in.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    in.Seek(static_cast<LONGLONG>(start), CFile::begin);
    const int result = read(&in);
    return {result, in.GetPosition() - start};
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
