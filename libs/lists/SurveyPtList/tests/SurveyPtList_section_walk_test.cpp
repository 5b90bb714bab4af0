#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IsoLineList/IsoLineList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "listcommon/test_drawing.h"
#include "sectionchain/chain_file.h"

namespace SurveyPtList_section_walk_test {

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Section;

constexpr char kTag40[] = "Korvo-2D-Vr4.0";
constexpr char kTag50[] = "Korvo-3D-Vr5.0";

class SurveyWalk : public CSurveyPtList {
public:
    using CSurveyPtList::SectionEnd;
};

// One survey of the current form: the 61-byte head with `points` at +57,
// then per point its 91-byte entry and 1644-byte figure block.
void AddCurrentSurvey(ChainFile* file, int32_t points, int32_t countInHead) {
    std::vector<uint8_t> head(61, 0);
    std::memcpy(&head[57], &countInHead, 4);
    file->Bytes(head.data(), head.size());
    if (points > 0) file->Zeros(static_cast<size_t>(points) * (91 + 1644));
}

// One survey of the old form: a 308-byte head with `points` at +304, then
// 91 bytes per point.
void AddOldSurvey(ChainFile* file, int32_t points) {
    std::vector<uint8_t> head(308, 0);
    std::memcpy(&head[304], &points, 4);
    file->Bytes(head.data(), head.size());
    file->Zeros(static_cast<size_t>(points) * 91);
}

struct WalkCase {
    const char* name;
    const char* mark;
    bool old;
    int32_t firstPoints;
    int32_t countInHead;  // the first survey's point count as the head gives it
    int32_t surveys;      // the section's count
    size_t cut;           // bytes missing from the end of the file
    bool found;
};

TEST(SurveyPtListSectionWalk, WalksTheSurveysOfTheFilesForm) {
    ScopedVersion version(kTag50);
    const WalkCase cases[] = {
        {"current form", "+++ServicePack", false, 2, 2, 2, 0, true},
        {"current form under ++", "++ServicePack", false, 1, 1, 2, 0, true},
        {"current form under +", "+ServicePack", false, 3, 3, 2, 0, true},
        {"old form", "ServicePack", true, 2, 2, 2, 0, true},
        {"cut by one byte", "+++ServicePack", false, 2, 2, 2, 1, false},
        {"old form cut by one byte", "ServicePack", true, 2, 2, 2, 1, false},
        {"negative survey count", "+++ServicePack", false, 0, 0, -1, 0, false},
        {"count beyond the file", "+++ServicePack", false, 0, 0, 3, 0, false},
        {"negative point count", "+++ServicePack", false, 0, -2, 2, 0, false},
        {"point count beyond the file", "+++ServicePack", false, 0, 0x10000000, 2, 0, false},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChainFile file(kTag50);
        file.Mark(c.mark).EmptyBefore(Section::kSurvey);
        const uint64_t start = file.Size();
        file.Int32(c.surveys);
        if (c.old) {
            AddOldSurvey(&file, c.firstPoints);
            AddOldSurvey(&file, 0);
        } else {
            AddCurrentSurvey(&file, c.firstPoints, c.countInHead);
            AddCurrentSurvey(&file, 0, 0);
        }
        const uint64_t end = file.Size();
        const std::string path = file.Save("survey-walk", c.cut);
        EXPECT_EQ(SurveyWalk::SectionEnd(path.c_str(), start), c.found ? end : 0u);
    }
}

TEST(SurveyPtListSectionWalk, AFileWithoutAMarkHasAnEmptySection) {
    ScopedVersion version(kTag50);
    ChainFile file(kTag50);
    file.Mark("").EmptyBefore(Section::kSurvey);
    const uint64_t start = file.Size();
    file.Int32(7);  // the next section's bytes, not surveys
    const std::string path = file.Save("survey-no-mark");
    EXPECT_EQ(SurveyWalk::SectionEnd(path.c_str(), start), start);
}

TEST(SurveyPtListSectionWalk, AnswersZeroWithoutAStartOrAFile) {
    ScopedVersion version(kTag50);
    ChainFile file(kTag50);
    file.EmptyBefore(Section::kCross);
    const std::string path = file.Save("survey-bounds");
    EXPECT_EQ(SurveyWalk::SectionEnd(path.c_str(), 0), 0u);
    EXPECT_EQ(SurveyWalk::SectionEnd(path.c_str(), file.Size() + 1), 0u);
    EXPECT_EQ(SurveyWalk::SectionEnd((path + "-missing").c_str(), file.Size() - 4), 0u);
    EXPECT_EQ(SurveyWalk::SectionEnd(path.c_str(), file.Size() - 4), file.Size());
}

TEST(SurveyPtListSectionWalk, SeekToEndNeedsTheTagAndThePredecessor) {
    ChainFile file(kTag50);
    file.EmptyBefore(Section::kCross);
    const std::string path = file.Save("survey-chain");
    CSurveyPtList list;
    {
        ScopedVersion version(kTag40);
        EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
    }
    ScopedVersion version(kTag50);
    // The contour-line list cannot find its own section yet, so neither
    // section is found; once it can, the survey section starts where it ends.
    CIsoLineList contours;
    EXPECT_EQ(list.SeekToTop(path.c_str()), contours.SeekToEnd(path.c_str()));
    const ULONGLONG start = list.SeekToTop(path.c_str());
    EXPECT_EQ(list.SeekToEnd(path.c_str()), start == 0 ? 0u : start + 4);
}

}  // namespace

}  // namespace SurveyPtList_section_walk_test
