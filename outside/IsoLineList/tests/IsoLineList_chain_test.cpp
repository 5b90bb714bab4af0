// The contour-line section found in whole drawing files: it follows the
// balloon section.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IsoLineList/IsoLineList.h"
#include "balloonset/balloonset.h"
#include "listcommon/attached_list_fixture.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Put;
using sectionchain::Section;

// One contour line of two vertices: the count, the 283-byte head with the
// vertex count last, then 17 bytes per vertex.
std::vector<uint8_t> OneContour() {
    std::vector<uint8_t> bytes(4 + 283 + 2 * 17, 0);
    Put(&bytes, 0, int32_t{1});
    Put(&bytes, 4 + 279, int32_t{2});
    // A vertex begins with its one-byte kind, left at 0 here, so its point starts one byte in.
    Put(&bytes, 4 + 283 + 1, DPT{1, 2});
    Put(&bytes, 4 + 283 + 17 + 1, DPT{3, 4});
    return bytes;
}

// One balloon of three leader points in the layout of the current tag, as
// the balloon list writes it.
std::vector<uint8_t> OneBalloon() {
    CBalloonList balloons;
    // Emptying the list first leaves the new balloon as the only one in the bytes written below.
    balloons.FreeMemory();
    std::vector<DPT> leader = {{0, 0}, {1, 1}, {2, 2}};
    BALLOON balloon{};
    balloon.leader_count = 3;
    balloon.leader_points = leader.data();
    EXPECT_EQ(balloons.MakeBalloon(&balloon), 1);
    int result = 0;
    std::vector<uint8_t> bytes =
        sectionchain::WrittenBytes("balloon", [&](CFile* f) { return balloons.WriteZemformat(f); }, &result);
    EXPECT_EQ(result, 1);
    balloons.FreeMemory();
    return bytes;
}

using ContourProbe = listcommon::testing::SectionProbe<CIsoLineList>;
using BalloonProbe = listcommon::testing::SectionProbe<CBalloonList>;

class IsoLineChainTest : public ::testing::Test {
protected:
    void SetUp() override { listcommon::testing::UsePlainDrawing(); }
    CIsoLineList list;
};

// The file is put together in order and its size noted after each part, which gives the expected
// offsets without relying on the code under test. The probes then walk single sections from those
// known starts, and the public calls, which must find the start themselves, come last.
TEST_F(IsoLineChainTest, TheSectionFollowsTheBalloons) {
    for (const char* tag : {kTag50, kTag40}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        ChainFile file(tag);
        file.EmptyBefore(Section::kBalloon);
        const uint64_t balloonStart = file.Size();
        const std::vector<uint8_t> balloons = OneBalloon();
        file.Bytes(balloons.data(), balloons.size());
        const uint64_t start = file.Size();
        const std::vector<uint8_t> contours = OneContour();
        file.Bytes(contours.data(), contours.size());
        const uint64_t end = file.Size();
        // Where the tag has a survey section, an empty one follows, so the end of the contour
        // lines is not also the end of the file.
        if (file.Holds(Section::kSurvey)) file.Int32(0);
        const std::string path = file.Save("chain");

        EXPECT_EQ(BalloonProbe::SectionEnd(path.c_str(), balloonStart), start);
        ContourProbe probe;
        EXPECT_EQ(probe.SectionEnd(path.c_str(), start), end);
        CBalloonList before;
        const ULONGLONG top = before.SeekToEnd(path.c_str());
        // This holds even when the balloon walk answers 0, because SeekToTop passes that answer on
        // unchanged.
        EXPECT_EQ(list.SeekToTop(path.c_str()), top);
        if (top == 0) continue;  // the sections before the balloons cannot be followed yet
        EXPECT_EQ(top, start);
        EXPECT_EQ(list.SeekToEnd(path.c_str()), end);
        // The cut has to reach one byte into the last vertex. With a survey count behind the
        // section that takes 4 + 1 = 5 bytes, without one a single byte.
        const size_t after = file.Holds(Section::kSurvey) ? 4 : 0;
        EXPECT_EQ(list.SeekToEnd(file.Save("cut", after + 1).c_str()), 0u);
    }
}

TEST_F(IsoLineChainTest, NoBalloonSectionNoContourSection) {
    ScopedVersion version(kTag50);
    ChainFile file(kTag50);
    file.EmptyBefore(Section::kBalloon);  // ends after the labels
    const std::string path = file.Save("no-balloons");
    // The balloon walk finds no section here, so SeekToTop gives 0, and SeekToEnd must answer 0
    // too instead of reading a count at the start of the file.
    EXPECT_EQ(list.SeekToTop(path.c_str()), 0u);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
    EXPECT_EQ(list.SeekToEnd("/no/such/drawing"), 0u);

    // Under this tag the answer comes from the version check alone, before the file is opened.
    ScopedVersion old(kTag356);
    ChainFile oldFile(kTag356);
    oldFile.EmptyBefore(Section::kStair);
    EXPECT_EQ(list.SeekToEnd(oldFile.Save("old").c_str()), 0u);
}

}  // namespace
