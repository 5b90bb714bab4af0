// Where the clothoid section lies in a drawing: just behind the rebar-mark
// section, the last of the service-pack sections.
#include <string>

#include <gtest/gtest.h>

#include "RebarMarkList/RebarMarkList.h"
#include "clothoidset/clothoidset.h"
#include "listcommon/attached_list_fixture.h"
#include "listcommon/test_drawing.h"
#include "sectionchain/chain_file.h"

namespace clothoidset_chain_test {

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Section;

constexpr char kTag50[] = "Korvo-3D-Vr5.0";
constexpr size_t kMarkBytes = 6952;
constexpr size_t kHeadBytes = 75;

using ClothoidProbe = listcommon::testing::SectionProbe<CClosoidList>;

// A 5.0 drawing with one bar mark, then a clothoid of three sampled points,
// then an empty road section.
struct ClothoidDrawing {
    ClothoidDrawing() : file(kTag50) {
        file.EmptyBefore(Section::kRebarMark);
        marks = file.Size();
        file.Int32(1).Zeros(kMarkBytes);
        start = file.Size();
        file.Int32(1).Zeros(kHeadBytes - 4).Int32(3).Zeros(3 * sizeof(DPT));
        end = file.Size();
        file.EmptySection(Section::kRoad);
    }
    ChainFile file;
    uint64_t marks;
    uint64_t start;
    uint64_t end;
};

class ClothoidChainTest : public ::testing::Test {
protected:
    void SetUp() override { listcommon::testing::UsePlainDrawing(); }
    ScopedVersion version{kTag50};
    ClothoidProbe list;
};

TEST_F(ClothoidChainTest, TheSectionStartsWhereTheRebarMarksEnd) {
    const ClothoidDrawing drawing;
    const std::string path = drawing.file.Save("clothoid-chain");
    const ULONGLONG top = CRebarMarkList().SeekToEnd(path.c_str());
    EXPECT_EQ(list.SeekToTop(path.c_str()), top);
    EXPECT_EQ(top, drawing.start);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), drawing.end);
}

TEST_F(ClothoidChainTest, WalkFromTheMarksSectionEnd) {
    struct Case {
        const char* name;
        size_t cut;
        bool found;
    } cases[] = {
        {"whole drawing", 0, true},
        {"cut one byte short of the last point", 4 + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClothoidDrawing drawing;
        const std::string path = drawing.file.Save("clothoid-walk", c.cut);
        // The rebar-mark walk from where the marks begin gives the start.
        struct MarkProbe : CRebarMarkList {
            using CRebarMarkList::SectionEnd;
        };
        const ULONGLONG start = MarkProbe::SectionEnd(path.c_str(), drawing.marks);
        EXPECT_EQ(start, drawing.start);
        EXPECT_EQ(list.SectionEnd(path.c_str(), start), c.found ? drawing.end : 0u);
    }
}

TEST_F(ClothoidChainTest, NothingIsFoundWithoutTheSectionsBefore) {
    const ClothoidDrawing drawing;
    // Cut inside the bar mark: neither that section nor this one is found.
    const std::string cut = drawing.file.Save("clothoid-cut", drawing.file.Size() - drawing.start + 1);
    EXPECT_EQ(list.SeekToTop(cut.c_str()), 0u);
    EXPECT_EQ(list.SeekToEnd(cut.c_str()), 0u);
    EXPECT_EQ(list.SectionEnd(cut.c_str(), 0), 0u);

    ChainFile unmarked(kTag50);
    unmarked.Mark("").EmptyBefore(Section::kRoad);
    const std::string path = unmarked.Save("clothoid-unmarked");
    EXPECT_EQ(list.SeekToTop(path.c_str()), 0u) << "the service-pack sections before it are absent";

    ScopedVersion old("Korvo-2D-Vr4.0");
    EXPECT_EQ(list.SeekToEnd(drawing.file.Save("clothoid-40").c_str()), 0u);
}

}  // namespace

}  // namespace clothoidset_chain_test
