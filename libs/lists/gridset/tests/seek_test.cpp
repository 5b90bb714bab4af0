// Finding the grid section in a drawing file on disk: the walk over the
// file header and the single figures of each version, and the end of the
// grid section behind them.
#include <string>

#include "grid_fixture.h"
#include "section_bytes.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;

// A drawing file of a version: header, single figures and a grid section,
// each with the counts given, built from the header and section layouts.
struct DrawingFile {
    // Only counts are written into these bytes; the records between them matter for their length
    // alone.
    Bytes bytes;
    // Offset of the grid count, where SeekToTop has to arrive.
    size_t gridStart = 0;
};

// Layer sets and pens of 3.x and 4.0 headers, or layer sets alone for 5.0.
size_t PutSetsAndPens(Bytes& b, size_t at, size_t setBytes, int32_t sets, bool pens) {
    // The count is followed by 100 bytes and then the sets. Two sets of 1124 bytes take 4 + 100 +
    // 2248 = 2352 bytes; the two pens add 4 + 218.
    b.Put<int32_t>(at, sets);
    at += 4 + 100 + sets * setBytes;
    if (pens) {
        b.Put<int32_t>(at, 2);
        at += 4 + 2 * 109;
    }
    return at;
}

// All counts stand together ahead of the records. For 5.0, {1, 2, 0, 1, 3} takes 20 bytes of
// counts, then 47 + 126 + 0 + 71 + 1563 = 1807 bytes of records. The sizes list must be at least
// as long as counts, since its iterator moves on unchecked.
size_t PutSingleFigures(Bytes& b, size_t at, std::initializer_list<int32_t> counts,
                        std::initializer_list<size_t> sizes) {
    size_t records = 0;
    auto size = sizes.begin();
    for (int32_t count : counts) {
        b.Put<int32_t>(at, count);
        at += 4;
        records += count * *size++;
    }
    return at + records;
}

DrawingFile MakeDrawing(const char* tag, int32_t grids) {
    DrawingFile file;
    Bytes& b = file.bytes;
    b.Text(0, tag);
    const ZemVersion version = ZemVersionOfTag(tag);
    size_t at = 100;
    size_t record = 0;
    if (version == ZemVersion::k50) {
        // These four counts must agree with the factors 2, 3, 1 and 1 in the sum below, or the
        // walk and gridStart part ways.
        b.Put<int16_t>(at, 2).Put<int16_t>(at + 2, 3).Put<int16_t>(at + 4, 1).Put<int16_t>(at + 6,
                                                                                           1);
        // The sum is 14094, which puts the layer-set count at offset 14194.
        at += 8 + 282 + 2 * 298 + 3 * 257 + 11220 + 136 + 1 * 299 + 1 * 782;
        at = PutSetsAndPens(b, at, 1124, 2, false);
        at = PutSingleFigures(b, at, {1, 2, 0, 1, 3}, {47, 63, 55, 71, 521});
        record = 62689;
    } else if (version == ZemVersion::k40) {
        at += 610782;
        at = PutSetsAndPens(b, at, 1124, 2, true);
        at = PutSingleFigures(b, at, {1, 2, 0, 1, 3}, {46, 62, 54, 70, 520});
        record = 61890;
    } else {
        // The shorter texts go with a shorter grid record: 74488 bytes in place of 94488.
        const bool texts201 = version == ZemVersion::k353 || version == ZemVersion::k354;
        at += 15 + 510 + 258650;
        at = PutSetsAndPens(b, at, 2670, 2, true);
        at = PutSingleFigures(b, at, {1, 2, 0, 1, 1, 3},
                              {37, 67, 59, 75, 78, texts201 ? size_t{201} : size_t{301}});
        record = texts201 ? 74488 : 94488;
    }
    file.gridStart = at;
    b.Put<int32_t>(at, grids);
    // Sizes the file to end exactly behind the last grid record, so its size doubles as the
    // expected section end.
    b.Reach(at + 4 + grids * record);
    return file;
}

class SeekTest : public GridTest {
protected:
    std::string Save(const DrawingFile& file, const char* name = "drawing.zem") {
        const std::string path = GridFile(name);
        SaveBytes(path, file.bytes.data());
        return path;
    }
};

TEST_F(SeekTest, GridSectionFollowsTheSingleFiguresOfEachVersion) {
    for (const char* tag : {kTag353, kTag354, kTag355, kTag356, kTag40, kTag50}) {
        const DrawingFile file = MakeDrawing(tag, 2);
        const std::string path = Save(file);
        // The seeks take their layout from the current tag, so it has to be set before they run.
        ScopedVersion version(tag);
        EXPECT_EQ(list.SeekToTop(path.c_str()), file.gridStart) << tag;
        EXPECT_EQ(list.SeekToEnd(path.c_str()), file.bytes.size()) << tag << ": ends with the file";
    }
}

TEST_F(SeekTest, TheCurrentTagDecidesTheLayoutNotTheFile) {
    // No grids, so that the file ends 4 bytes after gridStart. Three texts read 100 bytes too long
    // carry the walk 300 bytes past gridStart; a grid record of 74488 bytes would hide that
    // overrun.
    const DrawingFile file = MakeDrawing(kTag353, 0);
    const std::string path = Save(file);
    ScopedVersion version(kTag355);  // reads the single-figure texts as 301 bytes
    EXPECT_EQ(list.SeekToTop(path.c_str()), 0u) << "the file is too short for that";
}

TEST_F(SeekTest, DamagedOrForeignFilesHaveNoGridSection) {
    const DrawingFile sound = MakeDrawing(kTag50, 1);
    DrawingFile cutByOne = sound;
    cutByOne.bytes.Cut(sound.bytes.size() - 1);
    // The file is long enough for all six records, so the refusal comes from the count and not
    // from a short file.
    DrawingFile sixGrids = MakeDrawing(kTag50, 6);
    DrawingFile negativeSets = sound;
    // Offset 14194, the layer-set count. The sum repeats the 5.0 header of MakeDrawing and has to
    // change with it.
    negativeSets.bytes.Put<int32_t>(100 + 8 + 282 + 2 * 298 + 3 * 257 + 11220 + 136 + 299 + 782,
                                    -1);
    DrawingFile negativeFigures = sound;
    // Stepping back over 1807 bytes of records and the five 4-byte counts lands on the first
    // count, that of the points.
    negativeFigures.bytes.Put<int32_t>(sound.gridStart - (47 + 2 * 63 + 71 + 3 * 521) - 20, -1);
    DrawingFile cutInHeader = sound;
    // The 5.0 header runs to offset 14194, so this cut leaves its four leading counts whole but
    // not what they announce.
    cutInHeader.bytes.Cut(5000);

    const struct {
        const char* name;
        const char* tag;
        // A reference, so the drawings above must outlive the table.
        const DrawingFile& file;
        bool hasTop;
    } cases[] = {
        {"one byte short of the grid section", kTag50, cutByOne, true},
        {"six grids", kTag50, sixGrids, true},
        {"a negative layer-set count", kTag50, negativeSets, false},
        {"a negative point count", kTag50, negativeFigures, false},
        {"the file ends inside its header", kTag50, cutInHeader, false},
        {"a tag without grid section", kTag352, sound, false},
        {"an unknown tag", kTag20, sound, false},
    };
    for (const auto& c : cases) {
        const std::string path = Save(c.file);
        ScopedVersion version(c.tag);
        EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u) << c.name;
        // The top depends only on what precedes the grid section, so damage within the section
        // still leaves it to be found.
        EXPECT_EQ(list.SeekToTop(path.c_str()) != 0, c.hasTop) << c.name;
    }
    // With a valid tag current, the absent file is the only reason left for a 0.
    ScopedVersion version(kTag50);
    EXPECT_EQ(list.SeekToTop(GridFile("missing.zem").c_str()), 0u);
    EXPECT_EQ(list.SeekToEnd(GridFile("missing.zem").c_str()), 0u);
}

TEST_F(SeekTest, WrittenSectionEndsWhereTheWalkSaysItDoes) {
    Make(GridParams({6000, 6000}, {8000}, 958, 958));
    Make(GridParams({1000}, {1000}));
    for (const char* tag : {kTag356, kTag40, kTag50}) {
        DrawingFile file = MakeDrawing(tag, 0);
        // Drops the zero count MakeDrawing wrote, so the writer's own count lands at gridStart.
        // Left in place, it would be read as an empty section.
        file.bytes.Cut(file.gridStart);
        const std::string path = Save(file);
        {
            ScopedVersion version(tag);
            CFile out;
            ASSERT_TRUE(out.Open(path.c_str(), CFile::modeReadWrite));
            // Opening leaves the position at the start, where writing would overwrite the header.
            out.Seek(0, CFile::end);
            ASSERT_EQ(list.WriteZemformat(&out), 1);
            const ULONGLONG written = out.GetPosition();
            // Closed first, because SeekToEnd opens the path by itself and must find the whole
            // section on disk.
            out.Close();
            EXPECT_EQ(list.SeekToEnd(path.c_str()), written) << tag;
        }
    }
}

}  // namespace
