// Finding the dimension section behind the multi-line texts: a count and
// records of 1619 bytes (4.0) or 1657 bytes (5.0).
#include <gtest/gtest.h>

#include <string>

#include "measure_fixture.h"
#include "sectionchain/chain_file.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Section;

// Builds small drawing files with ChainFile and compares the offsets that SeekToTop and SeekToEnd
// find with the sizes noted while writing. The record size follows the current version tag, so
// each test sets the tag with ScopedVersion before it asks. An answer of 0 means that the section
// was not found.
struct Layout {
    const char* tag;
    uint64_t record;
};

constexpr Layout kLayouts[] = {{kTag50, 1657}, {kTag40, 1619}};

using MeasureWalkTest = MeasureTest;

TEST_F(MeasureWalkTest, TopIsTheTextsEndAndEndFollowsTheRecords) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.tag);
        ScopedVersion version(l.tag);
        for (int32_t count : {0, 1, 3}) {
            SCOPED_TRACE(count);
            ChainFile file(l.tag);
            file.EmptyBefore(Section::kMeasure);
            const uint64_t start = file.Size();
            file.Int32(count).Zeros(static_cast<size_t>(count) * l.record);
            const uint64_t end = file.Size();
            // With another section behind it, the end of the dimensions is not the end of the
            // file, so answering with the file size would fail.
            file.EmptySection(Section::kBitmap);
            const std::string path = file.Save("dimensions");
            EXPECT_EQ(list.SeekToTop(path.c_str()), start);
            EXPECT_EQ(list.SeekToEnd(path.c_str()), end);
        }
    }
}

TEST_F(MeasureWalkTest, NotFoundAnswersZero) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.tag);
        ScopedVersion version(l.tag);
        ChainFile file(l.tag);
        file.EmptyBefore(Section::kMeasure);
        const uint64_t start = file.Size();
        file.Int32(2).Zeros(2 * l.record);

        EXPECT_EQ(list.SeekToEnd(file.Save("cut", 1).c_str()), 0u) << "last record cut short";
        // The uncut file ends right after the last record, which is accepted, so the 0 before it
        // comes from the cut.
        EXPECT_EQ(list.SeekToEnd(file.Save("whole").c_str()), start + 4 + 2 * l.record);

        ChainFile before(l.tag);
        before.EmptyBefore(Section::kMtext);
        EXPECT_EQ(list.SeekToTop(before.Save("no-texts").c_str()), 0u) << "predecessor missing";
        EXPECT_EQ(list.SeekToEnd(before.Save("no-texts").c_str()), 0u);

        ChainFile negative(l.tag);
        negative.EmptyBefore(Section::kMeasure).Int32(-1).Zeros(l.record);
        EXPECT_EQ(list.SeekToEnd(negative.Save("negative").c_str()), 0u);

        ChainFile huge(l.tag);
        // The count times the record size is far beyond 32 bits, and one record follows; a product
        // that wrapped around could look as if it fitted.
        huge.EmptyBefore(Section::kMeasure).Int32(0x7FFFFFFF).Zeros(l.record);
        EXPECT_EQ(list.SeekToEnd(huge.Save("huge").c_str()), 0u);

        EXPECT_EQ(list.SeekToEnd("/nonexistent/drawing"), 0u);
        EXPECT_EQ(list.SeekToEnd(nullptr), 0u);
    }
}

// The file does hold a dimension section in the 5.0 layout, so the 0 comes from the tag in force
// and not from the contents.
TEST_F(MeasureWalkTest, TagsWithoutASectionAnswerZero) {
    ChainFile file(kTag50);
    file.EmptyBefore(Section::kBitmap);
    const std::string path = file.Save("fifty");
    for (const char* tag : {kTag356, kTag353, kTag20, "unknown"}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
    }
}

}  // namespace
