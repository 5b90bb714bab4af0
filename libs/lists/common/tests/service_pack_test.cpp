/*
 * Checks the search for a service pack mark, one to three plus signs before the word ServicePack,
 * within the first 100 bytes. The first test runs the search on byte arrays. The file tests save
 * such arrays and ask through an open CFile and through a path, expecting the same answer from
 * both and the open file's position unchanged.
 */
#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/service_pack.h"
#include "listcommon/test_drawing.h"

using listcommon::FileServicePackMark;
using listcommon::FirstServicePackMark;
using listcommon::PathServicePackMark;
using listcommon::ServicePack;

namespace service_pack_test {

namespace {

// `at` must lie inside the area, because the mark is copied from that offset on.
struct Mark {
    const char* text;
    size_t at;
};

// `size` zero bytes with the marks written in at their offsets, each cut
// where the bytes end.
std::vector<uint8_t> AreaWith(std::vector<Mark> marks, size_t size = listcommon::kServicePackArea) {
    std::vector<uint8_t> bytes(size, 0);
    // The length is limited to what is left of the area: a 14-byte mark at 90 in 100 bytes keeps
    // 10 of them.
    for (const Mark& m : marks) std::memcpy(&bytes[m.at], m.text, std::min(std::strlen(m.text), size - m.at));
    return bytes;
}

// `least` is the lowest pack accepted, and marks of lower packs are passed over. "++ServicePack"
// at 15 also contains "+ServicePack" at 16, so the plus signs must be counted from the first one.
// A 14-byte mark at 86 ends exactly at 100 and still counts.
TEST(ServicePackTest, FindsTheFirstAcceptedMarkWhollyInTheArea) {
    const struct Case {
        const char* name;
        std::vector<Mark> marks;
        ServicePack least;
        ServicePack expected;
    } cases[] = {
        {"first pack", {{"+ServicePack", 15}}, ServicePack::k1, ServicePack::k1},
        {"second pack, not the first one byte later", {{"++ServicePack", 15}}, ServicePack::k1, ServicePack::k2},
        {"third pack", {{"+++ServicePack", 15}}, ServicePack::k1, ServicePack::k3},
        {"no mark", {}, ServicePack::k1, ServicePack::kNone},
        {"without the plus", {{"ServicePack", 15}}, ServicePack::k1, ServicePack::kNone},
        {"a letter short", {{"+ServicePac", 15}}, ServicePack::k1, ServicePack::kNone},
        {"cut by the end of the area", {{"+++ServicePack", 90}}, ServicePack::k1, ServicePack::kNone},
        {"ending on the last byte", {{"+++ServicePack", 86}}, ServicePack::k1, ServicePack::k3},
        {"the earlier of two", {{"+ServicePack", 10}, {"+++ServicePack", 40}}, ServicePack::k1, ServicePack::k1},
        {"an earlier pack passed over", {{"+ServicePack", 10}, {"+++ServicePack", 40}}, ServicePack::k3,
         ServicePack::k3},
        {"only earlier packs", {{"++ServicePack", 15}}, ServicePack::k3, ServicePack::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> area = AreaWith(c.marks);
        EXPECT_EQ(FirstServicePackMark(area.data(), area.size(), c.least), c.expected);
    }
    EXPECT_EQ(FirstServicePackMark(nullptr, 100), ServicePack::kNone);
}

class ServicePackFileTest : public ::testing::Test {
protected:
    // The stream is closed when the function returns, so the file is complete before a caller
    // opens it.
    std::string Saved(const std::vector<uint8_t>& bytes, const std::string& name) {
        const std::string path = listcommon::testing::TestFolder("service_pack") + "/" + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
};

TEST_F(ServicePackFileTest, OnlyTheFirstHundredBytesCountAndThePositionStays) {
    // `position` is where the file stands before the search, behind the mark's start in all three
    // cases, so the search cannot simply read on from there. The mark at 95 is whole in the file
    // but ends at 109, past the area.
    const struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        ULONGLONG position;
        ServicePack least;
        ServicePack expected;
    } cases[] = {
        {"mark ends past the first 100 bytes", AreaWith({{"+++ServicePack", 95}}, 200), 150, ServicePack::k1,
         ServicePack::kNone},
        {"a short file is searched whole", AreaWith({{"++ServicePack", 20}}, 40), 33, ServicePack::k1,
         ServicePack::k2},
        {"only later packs asked for", AreaWith({{"++ServicePack", 20}}, 40), 33, ServicePack::k3,
         ServicePack::kNone},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Saved(c.bytes, "case" + std::to_string(n++));
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
        file.Seek(static_cast<LONGLONG>(c.position), CFile::begin);
        EXPECT_EQ(FileServicePackMark(&file, c.least), c.expected);
        EXPECT_EQ(file.GetPosition(), c.position);
        // The path is searched while `file` is still open and denies writing to others, so reading
        // must be enough for it.
        EXPECT_EQ(PathServicePackMark(path.c_str(), c.least), c.expected);
    }
}

// A missing file and a null path give the same answer as a file without a mark, so callers cannot
// tell them apart.
TEST_F(ServicePackFileTest, AFileThatCannotBeOpenedHasNoMark) {
    const std::string missing = listcommon::testing::TestFolder("service_pack") + "/missing";
    EXPECT_EQ(PathServicePackMark(missing.c_str()), ServicePack::kNone);
    EXPECT_EQ(PathServicePackMark(nullptr), ServicePack::kNone);
}

}  // namespace

}  // namespace service_pack_test
