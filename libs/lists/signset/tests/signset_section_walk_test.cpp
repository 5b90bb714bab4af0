// Finding the signs' section behind the architectural objects' section: an
// int32 count and records of the layout's size, the 3.5 size (by the length
// of its text slots) following the tag the file itself carries.
#include <gtest/gtest.h>

#include <string>

#include "signset/signset.h"
#include "listcommon/test_drawing.h"
#include "sectionchain/chain_file.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Section;

class SignWalkTest : public ::testing::Test {
protected:
    void SetUp() override { listcommon::testing::UsePlainDrawing(); }
    CSignList list;
};

TEST_F(SignWalkTest, SectionEndsAfterItsCountedRecords) {
    struct Case {
        const char* tag;      // the current version tag
        const char* fileTag;  // the tag the file carries
        size_t record;
    } const cases[] = {
        {kTag50, kTag50, 2169},   {kTag40, kTag40, 1807},   {kTag356, kTag356, 2767},
        {kTag355, kTag355, 2767}, {kTag354, kTag354, 2267}, {kTag353, kTag353, 2267},
        {kTag356, kTag353, 2267}, {kTag353, kTag356, 2767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " reading a " + c.fileTag + " file");
        ScopedVersion version(c.tag);
        ChainFile file(c.fileTag);
        file.EmptyBefore(Section::kSign);
        const uint64_t start = file.Size();
        file.Int32(3).Zeros(3 * c.record);
        const uint64_t end = file.Size();
        file.EmptySection(Section::kHatching);

        const std::string path = file.Save("signs");
        EXPECT_EQ(list.SeekToTop(path.c_str()), start);
        EXPECT_EQ(list.SeekToEnd(path.c_str()), end);
        EXPECT_EQ(list.SeekToEnd(file.Save("exact", 4).c_str()), end);
        EXPECT_EQ(list.SeekToEnd(file.Save("short", 5).c_str()), 0u);
    }
}

TEST_F(SignWalkTest, DamagedOrUnknownSectionsAreNotFound) {
    {
        ScopedVersion version(kTag50);
        ChainFile file(kTag50);
        file.EmptyBefore(Section::kSign).Int32(-1).Zeros(2169);
        EXPECT_EQ(list.SeekToEnd(file.Save("negative").c_str()), 0u);
        EXPECT_EQ(list.SeekToEnd("/nonexistent/drawing.zem"), 0u);
    }
    ScopedVersion version(kTag20);
    ChainFile file(kTag50);
    EXPECT_EQ(list.SeekToEnd(file.EmptyBefore(Section::kHatching).Save("old").c_str()), 0u);
}

}  // namespace
