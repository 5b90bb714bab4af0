// The whole chain of sections of a drawing file: every list finds its own
// section by asking the list before it where that one ends, from the file
// header to the roads. A file of empty sections shows each link in place:
// every list's start and end are the offsets the file was built with, and a
// section that the version does not have is not found (nor is any after it).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "listcommon/attached_list_fixture.h"
#include "listcommon/test_drawing.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "sectionchain/chain_file.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"

namespace {

using sectionchain::ChainFile;
using sectionchain::Section;

using Seek = std::function<ULONGLONG(const char*)>;

struct Link {
    Section section;
    const char* name;
    Seek top;
    Seek end;
};

template <typename List>
Link LinkOf(Section section, const char* name) {
    return Link{section, name, [](const char* path) { return List().SeekToTop(path); },
                [](const char* path) { return List().SeekToEnd(path); }};
}

// Every list, in the order of the file.
std::vector<Link> Chain() {
    return {
        LinkOf<CStreetList>(Section::kGrid, "grids"),
        LinkOf<CPillarList>(Section::kPillar, "pillars"),
        LinkOf<CWallList>(Section::kWall, "walls"),
        LinkOf<COpenwallList>(Section::kOpening, "openings"),
        LinkOf<CSteelList>(Section::kSteel, "steel"),
        LinkOf<CArcObjList>(Section::kArcObject, "architectural objects"),
        LinkOf<CSignList>(Section::kSign, "signs"),
        LinkOf<CHatchingList>(Section::kHatching, "hatchings"),
        LinkOf<CObjectList>(Section::kBlocks, "blocks"),
        LinkOf<CStairList>(Section::kStair, "stairs"),
        LinkOf<CKutaiList>(Section::kBody, "bodies"),
        LinkOf<CMtextList>(Section::kMtext, "multi-line texts"),
        LinkOf<CMeasureList>(Section::kMeasure, "dimensions"),
        LinkOf<CBitmapList>(Section::kBitmap, "bitmaps"),
        LinkOf<CSplineList>(Section::kSpline, "splines"),
        LinkOf<CPolyList>(Section::kPoly, "polylines"),
        LinkOf<CLabelList>(Section::kLabel, "labels"),
        LinkOf<CBalloonList>(Section::kBalloon, "balloons"),
        LinkOf<CIsoLineList>(Section::kContour, "contour lines"),
        LinkOf<CSurveyPtList>(Section::kSurvey, "survey points"),
        LinkOf<CCrossList>(Section::kCross, "cross-sections"),
        LinkOf<CSheetFrameList>(Section::kSheetFrame, "paper frame"),
        LinkOf<CRebarList>(Section::kRebar, "reinforcing bars"),
        LinkOf<CRebarDimList>(Section::kRebarDim, "bar dimensions"),
        LinkOf<CRebarMarkList>(Section::kRebarMark, "bar marks"),
        LinkOf<CClosoidList>(Section::kClothoid, "clothoids"),
        LinkOf<CRouteList>(Section::kRoad, "roads"),
    };
}

struct Span {
    uint64_t start = 0;
    uint64_t end = 0;
};

// Appends the empty sections that `holds` to `file`; where each section lies
// in it (0, 0 for a section the file does not hold).
template <typename Holds>
std::vector<Span> BuildEmptyChain(ChainFile& file, const std::vector<Link>& chain, Holds holds) {
    std::vector<Span> spans;
    for (const Link& link : chain) {
        Span span;
        if (holds(link.section)) {
            span.start = file.Size();
            file.EmptySection(link.section);
            span.end = file.Size();
        }
        spans.push_back(span);
    }
    return spans;
}

std::vector<Span> BuildEmptyChain(ChainFile& file, const std::vector<Link>& chain) {
    return BuildEmptyChain(file, chain, [&](Section s) { return file.Holds(s); });
}

// A list's start is where the list before it ends, found or not: that list
// answers for it.
uint64_t ExpectedTop(const std::vector<Span>& spans, size_t i) {
    return i == 0 ? spans[0].start : spans[i - 1].end;
}

class SectionChainTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { listcommon::testing::UsePlainDrawing(); }
};

TEST_P(SectionChainTest, EveryListFindsItsSectionBehindThePreviousOne) {
    listcommon::testing::ScopedVersion version{GetParam()};
    const std::vector<Link> chain = Chain();
    ChainFile file(GetParam());
    const std::vector<Span> spans = BuildEmptyChain(file, chain);
    const std::string path = file.Save("whole-chain");
    for (size_t i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE(chain[i].name);
        EXPECT_EQ(chain[i].top(path.c_str()), ExpectedTop(spans, i));
        EXPECT_EQ(chain[i].end(path.c_str()), spans[i].end);
    }
}

TEST_P(SectionChainTest, AFileCutShortLosesTheLastSectionAndNothingBefore) {
    listcommon::testing::ScopedVersion version{GetParam()};
    const std::vector<Link> chain = Chain();
    ChainFile file(GetParam());
    const std::vector<Span> spans = BuildEmptyChain(file, chain);
    const std::string path = file.Save("whole-chain-cut", 1);
    size_t last = 0;
    for (size_t i = 0; i < chain.size(); ++i)
        if (spans[i].end != 0) last = i;
    for (size_t i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE(chain[i].name);
        EXPECT_EQ(chain[i].end(path.c_str()), i < last ? spans[i].end : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, SectionChainTest,
                         ::testing::Values("Korvo-3D-Vr5.0", "Korvo-2D-Vr4.0", "Korvo-2D-Vr3.56"));

// A 5.0 file without a service-pack mark (as older 5.0 versions saved it)
// holds no sections of the service packs: its contour lines are followed by
// its clothoids. The survey section is then empty, and the cross-section
// list answers "not found", and so does every list after it.
TEST(SectionChainWithoutMark, TheServicePackSectionsAreNotFound) {
    listcommon::testing::UsePlainDrawing();
    listcommon::testing::ScopedVersion version{"Korvo-3D-Vr5.0"};
    const std::vector<Link> chain = Chain();
    ChainFile file("Korvo-3D-Vr5.0");
    file.Mark("");
    const std::vector<Span> spans = BuildEmptyChain(
        file, chain, [](Section s) { return s <= Section::kContour || s == Section::kClothoid; });
    const std::string path = file.Save("whole-chain-unmarked");
    const uint64_t contourEnd = spans[static_cast<size_t>(Section::kContour)].end;
    for (size_t i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE(chain[i].name);
        const Section section = chain[i].section;
        const uint64_t expected = section <= Section::kContour ? spans[i].end
                                  : section == Section::kSurvey ? contourEnd
                                                                : 0;
        EXPECT_EQ(chain[i].end(path.c_str()), expected);
    }
}

}  // namespace
