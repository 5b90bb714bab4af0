// Finding the architectural objects' section behind the steel section: an
// int32 count and records of the layout's size, the 3.5 size following the
// tag the file itself carries.
#include <gtest/gtest.h>

#include <string>

#include "arcset/arcset.h"
#include "listcommon/test_drawing.h"
#include "sectionchain/chain_file.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Section;

class ArcObjectWalkTest : public ::testing::Test {
protected:
    void SetUp() override { listcommon::testing::UsePlainDrawing(); }
    CArcObjList list;
};

TEST_F(ArcObjectWalkTest, SectionEndsAfterItsCountedRecords) {
    struct Case {
        const char* tag;      // the current version tag
        const char* fileTag;  // the tag the file carries
        size_t record;
    } const cases[] = {
        {kTag50, kTag50, 12044},   {kTag40, kTag40, 11842},   {kTag356, kTag356, 12892},
        {kTag355, kTag355, 12868}, {kTag353, kTag353, 12868}, {kTag356, kTag354, 12868},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " reading a " + c.fileTag + " file");
        ScopedVersion version(c.tag);
        ChainFile file(c.fileTag);
        file.EmptyBefore(Section::kArcObject);
        const uint64_t start = file.Size();
        file.Int32(3).Zeros(3 * c.record);
        const uint64_t end = file.Size();
        file.EmptySection(Section::kSign);

        const std::string path = file.Save("objects");
        EXPECT_EQ(list.SeekToTop(path.c_str()), start);
        EXPECT_EQ(list.SeekToEnd(path.c_str()), end);
        EXPECT_EQ(list.SeekToEnd(file.Save("exact", 4).c_str()), end);
        EXPECT_EQ(list.SeekToEnd(file.Save("short", 5).c_str()), 0u);
    }
}

TEST_F(ArcObjectWalkTest, DamagedOrUnknownSectionsAreNotFound) {
    {
        ScopedVersion version(kTag50);
        ChainFile file(kTag50);
        file.EmptyBefore(Section::kArcObject).Int32(-1).Zeros(12044);
        EXPECT_EQ(list.SeekToEnd(file.Save("negative").c_str()), 0u);
        EXPECT_EQ(list.SeekToEnd("/nonexistent/drawing.zem"), 0u);

        // The steel section claims a member the file does not hold.
        ChainFile cutSteel(kTag50);
        cutSteel.EmptyBefore(Section::kSteel).Int32(1).EmptySection(Section::kArcObject);
        const std::string path = cutSteel.Save("no-steel-end");
        EXPECT_EQ(list.SeekToTop(path.c_str()), 0u);
        EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
    }
    ScopedVersion version(kTag20);
    ChainFile file(kTag50);
    EXPECT_EQ(list.SeekToEnd(file.EmptyBefore(Section::kSign).Save("old").c_str()), 0u);
}

}  // namespace
