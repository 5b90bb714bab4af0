// The polyline section found behind the splines' section of a drawing
// file, in the 4.0 and 5.0 layouts.
#include <string>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "polyset/polyset.h"
#include "sectionchain/chain_checks.h"
#include "sectionchain/chain_file.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Section;

class PolyChainTest : public ::testing::Test {
protected:
    void SetUp() override { listcommon::testing::UsePlainDrawing(); }
    CPolyList list;
};

TEST_F(PolyChainTest, SectionLiesBehindTheSplines) {
    for (const char* tag : {kTag50, kTag40}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        ChainFile file(tag);
        file.EmptyBefore(Section::kPoly);
        const uint64_t start = file.Size();
        // One polyline: its 19-byte head, the vertex count at +15, two vertices.
        file.Int32(1).Zeros(15).Int32(2).Zeros(32);
        const uint64_t end = file.Size();
        file.EmptySection(Section::kLabel);
        sectionchain::ExpectSectionFoundBetween(list, file, std::string("polylines-") + tag, start, end);
    }
}

TEST_F(PolyChainTest, NoSectionWithoutTheSplinesBeforeIt) {
    // Two curves the file lacks.
    sectionchain::ExpectNoSectionBehindAShortOne(list, Section::kSpline, 2, "no-splines");
    sectionchain::ExpectNoSectionInOldFiles(list);
}

}  // namespace
