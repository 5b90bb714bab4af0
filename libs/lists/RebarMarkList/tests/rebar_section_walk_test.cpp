// The section walks of the three reinforcement lists, on drawings built
// byte by byte: bars, bar dimensions and bar marks follow each other behind
// the paper frame's section.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "listcommon/test_drawing.h"
#include "sectionchain/chain_file.h"

namespace rebar_section_walk_test {

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Section;

constexpr char kTag50[] = "Korvo-3D-Vr5.0";

struct BarProbe : CRebarList {
    using CRebarList::SectionEnd;
};
struct DimProbe : CRebarDimList {
    using CRebarDimList::SectionEnd;
};
struct MarkProbe : CRebarMarkList {
    using CRebarMarkList::SectionEnd;
};

// The bytes of `count` records put into a fixture: none for a negative or
// an impossibly large count.
size_t Filled(int32_t count) { return count > 0 && count < 100 ? static_cast<size_t>(count) : 0; }

// One bar's file record: head, line and arc counts and figures, item count
// and items.
void PutBar(ChainFile& file, int32_t lines, int32_t arcs, int32_t items) {
    file.Zeros(256).Int32(lines).Int32(arcs);
    file.Zeros(63 * Filled(lines) + 55 * Filled(arcs));
    file.Int32(items).Zeros(1939 * Filled(items));
}

class RebarWalkTest : public ::testing::Test {
protected:
    void SetUp() override { listcommon::testing::UsePlainDrawing(); }
    ScopedVersion version{kTag50};
};

TEST_F(RebarWalkTest, BarWalkReadsTheCountsThatSizeEachBar) {
    struct Case {
        const char* name;
        std::vector<std::vector<int32_t>> bars;  // lines, arcs, items
        int32_t count;
        size_t cut;
        uint64_t length;  // of the section; 0 when refused
    } cases[] = {
        {"one bar of 4 lines, 1 arc, 3 items", {{4, 1, 3}}, 1, 0, 6396},
        {"two bars, the second empty", {{4, 1, 3}, {0, 0, 0}}, 2, 0, 6396 + 268},
        {"empty section", {}, 0, 0, 4},
        {"cut one byte short", {{4, 1, 3}}, 1, 1, 0},
        {"count beyond the bars", {{4, 1, 3}}, 2, 0, 0},
        {"negative count", {}, -1, 0, 0},
        {"negative line count", {{-1, 1, 3}}, 1, 0, 0},
        {"negative arc count", {{4, -2, 3}}, 1, 0, 0},
        {"negative item count", {{4, 1, -3}}, 1, 0, 0},
        {"item count past the file", {{0, 0, 0x7FFFFFFF}}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainFile file(kTag50);
        file.EmptyBefore(Section::kRebar);
        const uint64_t start = file.Size();
        file.Int32(c.count);
        for (const auto& bar : c.bars) PutBar(file, bar[0], bar[1], bar[2]);
        const std::string path = file.Save("bars", c.cut);
        EXPECT_EQ(BarProbe::SectionEnd(path.c_str(), start), c.length == 0 ? 0 : start + c.length);
    }
}

TEST_F(RebarWalkTest, DimensionAndMarkWalksStepOverWholeRecords) {
    using Walk = ULONGLONG (*)(const char*, ULONGLONG);
    struct Case {
        const char* name;
        Section section;
        Walk walk;
        uint64_t recordBytes;
        int32_t count;
        size_t cut;
        bool found;
    } cases[] = {
        {"two dimensions", Section::kRebarDim, DimProbe::SectionEnd, 1615, 2, 0, true},
        {"dimensions cut one byte short", Section::kRebarDim, DimProbe::SectionEnd, 1615, 2, 1, false},
        {"negative dimension count", Section::kRebarDim, DimProbe::SectionEnd, 1615, -1, 0, false},
        {"three marks: 20860 bytes", Section::kRebarMark, MarkProbe::SectionEnd, 6952, 3, 0, true},
        {"marks cut one byte short", Section::kRebarMark, MarkProbe::SectionEnd, 6952, 3, 1, false},
        {"huge mark count", Section::kRebarMark, MarkProbe::SectionEnd, 6952, 0x40000000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainFile file(kTag50);
        file.EmptyBefore(c.section);
        const uint64_t start = file.Size();
        file.Int32(c.count);
        file.Zeros(c.recordBytes * Filled(c.count));
        const std::string path = file.Save("records", c.cut);
        const uint64_t end = start + 4 + c.recordBytes * static_cast<uint64_t>(c.count > 0 ? c.count : 0);
        EXPECT_EQ(c.walk(path.c_str(), start), c.found ? end : 0u);
    }
}

TEST_F(RebarWalkTest, EachSectionStartsWhereTheOneBeforeEnds) {
    ChainFile file(kTag50);
    file.EmptyBefore(Section::kRebar);
    const uint64_t bars = file.Size();
    file.Int32(1);
    PutBar(file, 2, 0, 1);
    const uint64_t dimensions = file.Size();
    file.Int32(1).Zeros(1615);
    const uint64_t marks = file.Size();
    file.Int32(2).Zeros(2 * 6952);
    file.EmptySection(Section::kClothoid);
    const std::string path = file.Save("chain");
    EXPECT_EQ(BarProbe::SectionEnd(path.c_str(), bars), dimensions);
    EXPECT_EQ(DimProbe::SectionEnd(path.c_str(), dimensions), marks);
    EXPECT_EQ(MarkProbe::SectionEnd(path.c_str(), marks), file.Size() - 4);
}

TEST_F(RebarWalkTest, EachListStartsAtItsPredecessorsEnd) {
    ChainFile file(kTag50);
    file.EmptyBefore(Section::kClothoid);
    const std::string path = file.Save("links");
    const ULONGLONG frameEnd = CSheetFrameList().SeekToEnd(path.c_str());
    EXPECT_EQ(CRebarList().SeekToTop(path.c_str()), frameEnd);
    EXPECT_EQ(CRebarDimList().SeekToTop(path.c_str()), CRebarList().SeekToEnd(path.c_str()));
    EXPECT_EQ(CRebarMarkList().SeekToTop(path.c_str()), CRebarDimList().SeekToEnd(path.c_str()));
    EXPECT_EQ(CRebarMarkList().SeekToEnd(path.c_str()), file.Size());
    EXPECT_EQ(CRebarMarkList().SeekToTop(path.c_str()), file.Size() - 4);
    EXPECT_EQ(CRebarList().SeekToTop(path.c_str()), file.Size() - 12);
}

TEST_F(RebarWalkTest, WalksNeedTheMarkThatTheReadersNeed) {
    struct Case {
        const char* mark;
        bool found;
    } cases[] = {
        {"+ServicePack", true}, {"++ServicePack", true}, {"+++ServicePack", true}, {"ServicePack", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        ChainFile file(kTag50);
        file.Mark(c.mark).EmptyBefore(Section::kRebar);
        const uint64_t bars = file.Size();
        file.Int32(0);
        const uint64_t dimensions = file.Size();
        file.Int32(0);
        const uint64_t marks = file.Size();
        file.Int32(0);
        const std::string path = file.Save("marks");
        EXPECT_EQ(BarProbe::SectionEnd(path.c_str(), bars), c.found ? dimensions : 0u);
        EXPECT_EQ(DimProbe::SectionEnd(path.c_str(), dimensions), c.found ? marks : 0u);
        EXPECT_EQ(MarkProbe::SectionEnd(path.c_str(), marks), c.found ? file.Size() : 0u);
        EXPECT_EQ(CRebarMarkList().SeekToEnd(path.c_str()), c.found ? file.Size() : 0u);
    }
}

TEST_F(RebarWalkTest, NothingIsFoundWithoutTheSectionBeforeOrUnderAnotherTag) {
    ChainFile file(kTag50);
    file.EmptyBefore(Section::kClothoid);
    const std::string path = file.Save("empty-chain");
    EXPECT_EQ(BarProbe::SectionEnd(path.c_str(), 0), 0u);
    EXPECT_EQ(DimProbe::SectionEnd(path.c_str(), 0), 0u);
    EXPECT_EQ(MarkProbe::SectionEnd(path.c_str(), 0), 0u);
    EXPECT_EQ(MarkProbe::SectionEnd((path + "-missing").c_str(), 40), 0u);

    ScopedVersion old("Korvo-2D-Vr4.0");
    const uint64_t somewhere = file.Size() - 12;
    EXPECT_EQ(BarProbe::SectionEnd(path.c_str(), somewhere), 0u);
    EXPECT_EQ(DimProbe::SectionEnd(path.c_str(), somewhere), 0u);
    EXPECT_EQ(MarkProbe::SectionEnd(path.c_str(), somewhere), 0u);
    EXPECT_EQ(CRebarList().SeekToEnd(path.c_str()), 0u);
    EXPECT_EQ(CRebarDimList().SeekToEnd(path.c_str()), 0u);
    EXPECT_EQ(CRebarMarkList().SeekToEnd(path.c_str()), 0u);
}

}  // namespace

}  // namespace rebar_section_walk_test
