// Finding the object section (block masters and insert links) behind the
// hatchings' section, in the 3.5x, 4.0 and 5.0 layouts: the walk reads
// every count and passes over the records between them.
#include <gtest/gtest.h>

#include <string>

#include "listcommon/test_drawing.h"
#include "objset/objset.h"
#include "sectionchain/chain_file.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Section;

class BlockWalkTest : public ::testing::Test {
protected:
    void SetUp() override { listcommon::testing::UsePlainDrawing(); }

    // Checks that the section written after the empty sections before it
    // ends where `write` says, and that a file a byte short of it does not.
    template <typename Write>
    void ExpectEnd(const char* tag, Write write) {
        ScopedVersion version(tag);
        ChainFile file(tag);
        file.EmptyBefore(Section::kBlocks);
        const uint64_t start = file.Size();
        const uint64_t bytes = write(&file);
        ASSERT_EQ(file.Size(), start + bytes);
        file.EmptySection(Section::kStair);
        const size_t after = file.Size() - start - bytes;

        const std::string path = file.Save("blocks");
        EXPECT_EQ(list.SeekToTop(path.c_str()), start);
        EXPECT_EQ(list.SeekToEnd(path.c_str()), start + bytes);
        EXPECT_EQ(list.SeekToEnd(file.Save("exact", after).c_str()), start + bytes);
        EXPECT_EQ(list.SeekToEnd(file.Save("short", after + 1).c_str()), 0u);
    }

    CObjectList list;
};

// Record sizes of the 4.0 and 5.0 masters, in the order of the count block.
struct Sizes {
    const char* tag;
    size_t figure[5];  // point, line, circle, ellipse, text
    size_t splineLead;
    size_t pointsLead;
    size_t labelTail;
    size_t balloonTail;
    size_t dimension;
    size_t hatchFigure[4];  // point, line, circle, ellipse
};

constexpr Sizes kSizes[] = {
    {kTag50, {47, 63, 55, 71, 521}, 17, 15, 2244, 2299, 1657, {47, 63, 55, 71}},
    {kTag40, {46, 62, 54, 70, 520}, 16, 14, 2213, 2267, 1619, {46, 62, 54, 70}},
};

TEST_F(BlockWalkTest, EmptySectionIsTwoCounts) {
    for (const char* tag : {kTag50, kTag40, kTag356}) {
        SCOPED_TRACE(tag);
        ExpectEnd(tag, [](ChainFile* file) {
            file->Int32(0).Int32(0);
            return 8u;
        });
    }
}

TEST_F(BlockWalkTest, MastersOfEveryKindAndNestedLinks) {
    for (const Sizes& s : kSizes) {
        SCOPED_TRACE(s.tag);
        ExpectEnd(s.tag, [&s](ChainFile* file) {
            file->Int32(2);
            // A master without figures: its head and count block.
            file->Zeros(114);
            for (int k = 0; k < 11; ++k) file->Int32(0);
            // A master with one or two of every kind.
            file->Zeros(114);
            for (int count : {1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1}) file->Int32(count);
            file->Zeros(s.figure[0] + 2 * s.figure[1] + s.figure[2] + s.figure[3] + s.figure[4]);
            file->Zeros(s.splineLead).Int32(4).Zeros(4 * 16);                // a spline of 4 points
            file->Zeros(s.pointsLead).Int32(3).Zeros(3 * 16);                // a polyline of 3
            file->Zeros(s.pointsLead).Int32(2).Zeros(2 * 16 + s.labelTail);  // a label
            file->Zeros(s.pointsLead).Int32(1).Zeros(16 + s.balloonTail);    // a balloon
            file->Zeros(2 * s.dimension);
            file->Zeros(315).Int32(1).Int32(2).Zeros(s.figure[1] + 2 * s.figure[2]);  // a hatching
            file->Int32(1).Int32(2).Int32(3).Int32(4);
            file->Zeros(s.hatchFigure[0] + 2 * s.hatchFigure[1] + 3 * s.hatchFigure[2] +
                        4 * s.hatchFigure[3]);
            // Links: one without levels, one with levels of 1 and 3 heads.
            file->Int32(2);
            file->Int32(0).Zeros(114);
            file->Int32(2).Zeros(114).Int32(1).Zeros(114).Int32(3).Zeros(3 * 114);

            const size_t masters =
                4 + 158 + 158 + s.figure[0] + 2 * s.figure[1] + s.figure[2] + s.figure[3] + s.figure[4] +
                (s.splineLead + 4 + 64) + (s.pointsLead + 4 + 48) + (s.pointsLead + 4 + 32 + s.labelTail) +
                (s.pointsLead + 4 + 16 + s.balloonTail) + 2 * s.dimension +
                (315 + 8 + s.figure[1] + 2 * s.figure[2] + 16) +
                (s.hatchFigure[0] + 2 * s.hatchFigure[1] + 3 * s.hatchFigure[2] + 4 * s.hatchFigure[3]);
            const size_t links = 4 + 118 + (4 + 114 + (4 + 114) + (4 + 3 * 114));
            return masters + links;
        });
    }
}

TEST_F(BlockWalkTest, ThirtyFiveMastersAndLinks) {
    for (const char* tag : {kTag356, kTag353}) {
        SCOPED_TRACE(tag);
        ExpectEnd(tag, [](ChainFile* file) {
            file->Int32(2);
            file->Zeros(164);
            for (int k = 0; k < 6; ++k) file->Int32(0);
            file->Zeros(164);
            for (int count : {1, 2, 3, 1, 2, 1}) file->Int32(count);
            file->Zeros(37 + 2 * 67 + 3 * 59 + 75 + 2 * 78 + 301);
            file->Int32(1);
            file->Int32(1).Zeros(164).Int32(2).Zeros(2 * 164);
            return static_cast<size_t>(4 + 188 + 188 + 37 + 2 * 67 + 3 * 59 + 75 + 2 * 78 + 301 + 4 +
                                       (4 + 164 + 4 + 2 * 164));
        });
    }
}

TEST_F(BlockWalkTest, DamagedOrUnknownSectionsAreNotFound) {
    struct Case {
        const char* name;
        int masters;
        int lines;
        int splinePoints;
        int links;
        int levels;
    } const cases[] = {
        {"a negative master count", -1, 0, 0, 0, 0},
        {"a negative figure count", 1, -1, 0, 0, 0},
        {"a negative point count", 1, 0, -1, 0, 0},
        {"a negative link count", 1, 0, 0, -1, 0},
        {"a negative level count", 1, 0, 0, 1, -1},
        {"more masters than the file holds", 50, 0, 0, 0, 0},
        {"figures beyond the file", 1, 0x1000000, 0, 0, 0},
    };
    ScopedVersion version(kTag50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainFile file(kTag50);
        file.EmptyBefore(Section::kBlocks).Int32(c.masters).Zeros(114);
        file.Int32(0).Int32(c.lines).Int32(0).Int32(0).Int32(0).Int32(1);
        for (int k = 0; k < 5; ++k) file.Int32(0);
        file.Zeros(17).Int32(c.splinePoints);
        file.Int32(c.links).Int32(c.levels).Zeros(114);
        file.EmptySection(Section::kStair);
        EXPECT_EQ(list.SeekToEnd(file.Save("damaged").c_str()), 0u);
    }
    ScopedVersion old(kTag20);
    ChainFile file(kTag50);
    EXPECT_EQ(list.SeekToEnd(file.EmptyBefore(Section::kStair).Save("old").c_str()), 0u);
    EXPECT_EQ(list.SeekToTop(file.EmptyBefore(Section::kStair).Save("old").c_str()), 0u);
}

}  // namespace
