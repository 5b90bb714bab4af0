// Finding the hatchings' section behind the sign section: records of
// different sizes, walked by their boundary and pattern counts with the
// head and figure sizes of each layout.
#include <gtest/gtest.h>

#include <string>

#include "hatchset/hatchset.h"
#include "listcommon/test_drawing.h"
#include "sectionchain/chain_file.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Section;

// The bytes one record of each kind takes in a file of the tag: the hatching's head, then a point,
// line, circle and ellipse figure.
struct Layout {
    const char* tag;
    size_t head;
    size_t point;
    size_t line;
    size_t circle;
    size_t ellipse;
};

// Tests take rows by position: index 0 must stay the kTag50 row, because the first test pairs
// kLayouts[0] with that tag.
constexpr Layout kLayouts[] = {
    {kTag50, 114, 47, 63, 55, 71},
    {kTag40, 114, 46, 62, 54, 70},
    {kTag356, 164, 37, 67, 59, 75},
    {kTag353, 164, 37, 67, 59, 75},
};

// One hatching: head, loop table, boundary counts and figures, pattern
// counts and figures.
void AddHatching(ChainFile* file, const Layout& l, int lines, int circles, int points, int patternLines,
                 int patternCircles, int ellipses) {
    // The 201 bytes after the head are the loop table. It is left zero, so the walk has to get its
    // steps from the counts written behind it.
    file->Zeros(l.head + 201).Int32(lines).Int32(circles);
    file->Zeros(lines * l.line + circles * l.circle);
    file->Int32(points).Int32(patternLines).Int32(patternCircles).Int32(ellipses);
    file->Zeros(points * l.point + patternLines * l.line + patternCircles * l.circle + ellipses * l.ellipse);
}

class HatchingWalkTest : public ::testing::Test {
protected:
    void SetUp() override { listcommon::testing::UsePlainDrawing(); }
    CHatchingList list;
};

TEST_F(HatchingWalkTest, FourBoundaryAndTenPatternLinesEndTwelveHundredBytesOn) {
    ScopedVersion version(kTag50);
    ChainFile file(kTag50);
    file.EmptyBefore(Section::kHatching);
    const uint64_t start = file.Size();
    file.Int32(1);
    AddHatching(&file, kLayouts[0], 4, 0, 0, 10, 0, 0);
    file.EmptySection(Section::kBlocks);
    const std::string path = file.Save("hatchings");
    EXPECT_EQ(list.SeekToTop(path.c_str()), start);
    // 4 for the section count, 114 + 201 + 8 for head, loop table and boundary counts, 4 * 63 =
    // 252, 16 for the pattern counts, 10 * 63 = 630: together 1225.
    EXPECT_EQ(list.SeekToEnd(path.c_str()), start + 1225);
}

TEST_F(HatchingWalkTest, EveryLayoutWalksEveryCount) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.tag);
        ScopedVersion version(l.tag);
        ChainFile file(l.tag);
        file.EmptyBefore(Section::kHatching);
        const uint64_t start = file.Size();
        file.Int32(3);
        // The counts within this hatching all differ, so a walk that pairs a count with the wrong
        // figure size ends elsewhere. The next hatching has no figures and still takes its fixed
        // part.
        AddHatching(&file, l, 2, 1, 3, 4, 5, 6);
        AddHatching(&file, l, 0, 0, 0, 0, 0, 0);
        AddHatching(&file, l, 1, 0, 0, 0, 0, 1);
        const uint64_t end = file.Size();
        // Checks the test's own file first. With the kTag50 sizes both sides come to 2430 bytes.
        EXPECT_EQ(end - start, 4 + 3 * (l.head + 201 + 8 + 16) + 3 * l.line + l.circle + 3 * l.point +
                                   4 * l.line + 5 * l.circle + 7 * l.ellipse);
        file.EmptySection(Section::kBlocks);

        EXPECT_EQ(list.SeekToEnd(file.Save("hatchings").c_str()), end);
        EXPECT_EQ(list.SeekToEnd(file.Save("exact", 8).c_str()), end);
        // A Save argument of 8 still lets the end be found and 9 gives 0, so the two calls pin the
        // limit from both sides.
        EXPECT_EQ(list.SeekToEnd(file.Save("short", 9).c_str()), 0u);
    }
}

TEST_F(HatchingWalkTest, DamagedOrUnknownSectionsAreNotFound) {
    // Each case spoils one number of an otherwise sound section with one hatching, one boundary
    // line and one ellipse, whose 62 and 70 bytes are written whatever the counts say.
    struct Case {
        const char* name;
        int count;
        int boundaryLines;
        int ellipses;
    } const cases[] = {
        {"a negative hatching count", -1, 1, 1},
        {"a negative boundary count", 1, -1, 1},
        {"a negative pattern count", 1, 1, -2},
        {"more hatchings than the file holds", 1000, 1, 1},
        {"a pattern count beyond the file", 1, 1, 0x10000000},
    };
    ScopedVersion version(kTag40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainFile file(kTag40);
        file.EmptyBefore(Section::kHatching).Int32(c.count);
        file.Zeros(114 + 201).Int32(c.boundaryLines).Int32(0).Zeros(62);
        file.Int32(0).Int32(0).Int32(0).Int32(c.ellipses).Zeros(70);
        file.EmptySection(Section::kBlocks);
        EXPECT_EQ(list.SeekToEnd(file.Save("damaged").c_str()), 0u);
    }
    // The file is built for kTag50, but the tag in force is now kTag20, and the answer is 0.
    ScopedVersion old(kTag20);
    ChainFile file(kTag50);
    EXPECT_EQ(list.SeekToEnd(file.EmptyBefore(Section::kBlocks).Save("old").c_str()), 0u);
}

}  // namespace
