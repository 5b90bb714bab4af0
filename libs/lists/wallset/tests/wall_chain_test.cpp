// Finding the wall section in a drawing file on disk: behind the file
// header, the single figures, the grids and the pillars, in every version
// that has one.
#include "sectionchain/chain_file.h"
#include "wall_fixture.h"

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Section;

namespace {

TEST_F(WallTest, SeekFindsTheWallSectionBehindThePillars) {
    const struct {
        const char* tag;
        size_t record;
    } cases[] = {{kTag353, 13031}, {kTag355, 13031}, {kTag356, 13031}, {kTag40, 12010}, {kTag50, 12441}};
    for (const auto& c : cases) {
        ScopedVersion version(c.tag);
        ChainFile file(c.tag);
        file.EmptyBefore(Section::kWall);
        const uint64_t top = file.Size();
        file.Int32(2).Zeros(2 * c.record);
        const uint64_t end = file.Size();
        const std::string whole = file.Save("walls.zem");
        EXPECT_EQ(walls.SeekToTop(whole.c_str()), top) << c.tag;
        EXPECT_EQ(walls.SeekToEnd(whole.c_str()), end) << c.tag;
        const std::string cut = file.Save("walls-cut.zem", 1);
        EXPECT_EQ(walls.SeekToTop(cut.c_str()), top) << c.tag;
        EXPECT_EQ(walls.SeekToEnd(cut.c_str()), 0u) << c.tag << ": the file ends inside the section";
    }
}

TEST_F(WallTest, SeekAnswersZeroWithoutAFileOrAWallLayout) {
    ScopedVersion v50(kTag50);
    EXPECT_EQ(walls.SeekToEnd("/no/such/drawing.zem"), 0u);
    ChainFile file(kTag50);
    file.EmptyBefore(Section::kWall).Int32(0);
    const std::string path = file.Save("empty-walls.zem");
    EXPECT_EQ(walls.SeekToEnd(path.c_str()), file.Size());
    ScopedVersion v352(kTag352);
    EXPECT_EQ(walls.SeekToEnd(path.c_str()), 0u);
}

}  // namespace
