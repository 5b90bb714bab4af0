// The survey section: byte images of its three layouts under every mark,
// the version and mark dispatch, round trips, and damaged sections.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sectionchain/chain_checks.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"
#include "survey_fixture.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Put;
using sectionchain::Section;
using surveytest::CallerSurvey;

constexpr char kTag40[] = "Korvo-2D-Vr4.0";
constexpr char kTag50[] = "Korvo-3D-Vr5.0";
constexpr char kBare[] = "ServicePack";
constexpr char kMark1[] = "+ServicePack";
constexpr char kMark2[] = "++ServicePack";
constexpr char kMark3[] = "+++ServicePack";

constexpr size_t kHeadBytes = 61;
constexpr size_t kEntryBytes = 91;
constexpr size_t kBlockBytes = 1644;
constexpr size_t kOldHeadBytes = 308;

void Append(std::vector<uint8_t>* out, const std::vector<uint8_t>& bytes) {
    out->insert(out->end(), bytes.begin(), bytes.end());
}

std::vector<uint8_t> Int32Bytes(int32_t v) {
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, v);
    return b;
}

// A current head: options, text group 1 and colour, figure group 1 and
// colour, size 2, character width 3 and height 4, `n` points.
std::vector<uint8_t> HeadBytes(uint8_t options, int32_t n) {
    std::vector<uint8_t> b(kHeadBytes, 0);
    Put<int32_t>(&b, 0, 808);
    Put<uint8_t>(&b, 4, options);
    Put<int32_t>(&b, 5, 1);
    Put<int32_t>(&b, 17, 0x0000FF);
    Put<double>(&b, 21, 3);
    Put<double>(&b, 29, 4);
    Put<int32_t>(&b, 37, 1);
    Put<int32_t>(&b, 45, 0x00FF00);
    Put<double>(&b, 49, 2);
    Put<int32_t>(&b, 57, n);
    return b;
}

std::vector<uint8_t> EntryBytes(const char* name, uint8_t display, uint8_t style, double x, double y) {
    std::vector<uint8_t> b(kEntryBytes, 0);
    std::memcpy(b.data(), name, std::strlen(name));
    Put<uint8_t>(&b, 49, display);
    Put<uint8_t>(&b, 50, style);
    Put<double>(&b, 51, x);
    Put<double>(&b, 59, y);
    Put<double>(&b, 67, x);
    Put<double>(&b, 75, y);
    Put<double>(&b, 83, 12.5);
    return b;
}

// A block with one point figure at (px, py) (id 4, kind 28) and the counts
// given.
std::vector<uint8_t> BlockBytes(double px, double py, uint8_t points = 1, uint8_t lines = 0) {
    std::vector<uint8_t> b(kBlockBytes, 0);
    Put<double>(&b, 0, px);
    Put<double>(&b, 8, py);
    Put<uint8_t>(&b, 16, points);
    Put<uint8_t>(&b, 17, lines);
    Put<int32_t>(&b, 20, 4);
    Put<uint8_t>(&b, 24, 28);
    Put<double>(&b, 35, px);
    Put<double>(&b, 43, py);
    return b;
}

// Two surveys of the current layout: the first with a hidden point "H" and
// a marked one "M" whose figures were moved to (7, 8) and (9, 10), the
// second without points.
std::vector<uint8_t> CurrentSection() {
    std::vector<uint8_t> b = Int32Bytes(2);
    Append(&b, HeadBytes(0x11, 2));
    Append(&b, EntryBytes("H", 1, 1, 1, 1));
    Append(&b, BlockBytes(7, 8, 0));
    Append(&b, EntryBytes("M", 2, 1, 2, 2));
    Append(&b, BlockBytes(9, 10));
    Append(&b, HeadBytes(0x10, 0));
    return b;
}

// One old survey: group 2, layer 3, colour, font 4, names shown as given,
// width 3, height 4, size 2, and two points (the first hidden in the file).
std::vector<uint8_t> OldSection(uint8_t namesShown) {
    std::vector<uint8_t> head(kOldHeadBytes, 0);
    Put<int32_t>(&head, 0, 77);
    Put<int16_t>(&head, 5, 2);
    Put<int16_t>(&head, 7, 3);
    Put<int32_t>(&head, 9, 0x123456);
    Put<uint8_t>(&head, 13, 4);
    Put<uint8_t>(&head, 271, namesShown);
    Put<double>(&head, 272, 3);
    Put<double>(&head, 280, 4);
    Put<double>(&head, 296, 2);
    Put<int32_t>(&head, 304, 2);
    std::vector<uint8_t> b = Int32Bytes(1);
    Append(&b, head);
    Append(&b, EntryBytes("O1", 1, 14, 10, 20));
    Append(&b, EntryBytes("O2", 0, 1, 30, 40));
    return b;
}

struct ReadResult {
    int result;
    uint64_t position;  // from the section's start
    uint64_t walked;    // where the walk says the section ends, from its start
};

class SurveySection : public surveytest::SurveyListTest {
protected:
    // Reads `section` from a 5.0 drawing marked `mark` where the chain puts
    // it, followed by an empty cross-section section, `cut` bytes short.
    ReadResult ReadAt(const char* mark, const std::vector<uint8_t>& section, size_t cut = 0) {
        ScopedVersion version(kTag50);
        const sectionchain::ChainRead read = sectionchain::ReadInChain(
            Section::kSurvey, Section::kCross, mark, section, [&](CFile* f) { return list.ReadZemformat(f); }, cut);
        const ULONGLONG end = surveytest::SurveyList::SectionEnd(read.path.c_str(), read.start);
        return {read.result, read.position, end == 0 ? 0 : end - read.start};
    }

    // Reads `section` behind `mark` to its end; the walk ends there too.
    void ExpectReadWhole(const char* mark, const std::vector<uint8_t>& section, int32_t count) {
        const ReadResult read = ReadAt(mark, section);
        ASSERT_EQ(read.result, 1);
        EXPECT_EQ(read.position, section.size());
        EXPECT_EQ(read.walked, section.size()) << "the walk follows the layout the reader reads";
        ASSERT_EQ(CSurveyPtList::No, count);
    }

    std::vector<uint8_t> Written(int* result, const char* tag = kTag50) {
        ScopedVersion version(tag);
        return sectionchain::WrittenBytes("survey-write", [&](CFile* f) { return list.WriteZemformat(f); },
                                          result);
    }

    void FillOne() {
        CallerSurvey s;
        s.Add("K", 5, 5);
        Append(s);
    }
};

TEST_F(SurveySection, ReadsTheCurrentLayoutAsStoredWithFreshIds) {
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(kMark3, CurrentSection(), 2));
    const SURVEY& s = At(0);
    EXPECT_EQ(+s.head.options, 0x11);
    EXPECT_EQ(+s.head.char_height, 4);
    EXPECT_EQ(+s.head.figure_colour, 0x00FF00);
    ASSERT_EQ(+s.head.point_count, 2);
    EXPECT_STREQ(s.points[1].name, "M");
    EXPECT_EQ(+s.points[1].elevation, 12.5);
    EXPECT_EQ(+s.points[0].display, 1);
    EXPECT_EQ(+s.points[1].display, 2);
    // The figures are taken as stored, not rebuilt.
    EXPECT_EQ(+s.figures[0].point_count, 0);
    ASSERT_EQ(+s.figures[1].point_count, 1);
    EXPECT_EQ(+s.figures[1].points[0].x, 9);
    EXPECT_EQ(+s.figures[1].circle_count, 0);
    EXPECT_NE(+s.head.id, 808);
    EXPECT_EQ(+s.figures[1].points[0].header.id, s.head.id);
    EXPECT_EQ(+At(1).head.point_count, 0);
}

TEST_F(SurveySection, TheMarkDecidesWhetherDisplaysAreKept) {
    const struct {
        const char* mark;
        uint8_t hidden;
        uint8_t marked;
    } cases[] = {{kMark1, 0, 0}, {kMark2, 1, 2}, {kMark3, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(c.mark, CurrentSection(), 2));
        EXPECT_EQ(+At(0).points[0].display, c.hidden);
        EXPECT_EQ(+At(0).points[1].display, c.marked);
    }
}

TEST_F(SurveySection, ReadsTheOldLayoutAndBuildsItsFigures) {
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(kBare, OldSection(1), 1));
    const SURVEY& s = At(0);
    EXPECT_EQ(+s.head.options, 0x11);
    EXPECT_EQ(+s.head.text_group, 2);
    EXPECT_EQ(+s.head.figure_group, 2);
    EXPECT_EQ(+s.head.text_layer, 3);
    EXPECT_EQ(+s.head.figure_layer, 3);
    EXPECT_EQ(+s.head.text_colour, 0x123456);
    EXPECT_EQ(+s.head.figure_colour, 0x123456);
    EXPECT_EQ(+s.head.text_font, 4);
    EXPECT_EQ(+s.head.symbol_size, 2);
    ASSERT_EQ(+s.head.point_count, 2);
    EXPECT_EQ(+s.points[0].display, 0) << "every old point is shown";
    const SRV_FIG& b = s.figures[0];
    ASSERT_EQ(+b.line_count, 1);
    EXPECT_EQ(+b.lines[0].x1, 9) << "in drawing units";
    ASSERT_EQ(+b.text_count, 1);
    EXPECT_STREQ(b.texts[0].text, "O1");
    EXPECT_EQ(+b.points[0].header.group, 2);
    EXPECT_EQ(+b.points[0].header.id, s.head.id) << "numbered as appended";

    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(kBare, OldSection(0), 1));
    EXPECT_EQ(+At(0).head.options, 0x10);
    EXPECT_EQ(+At(0).figures[0].text_count, 0);
}

TEST_F(SurveySection, WithoutAMarkOrUnderAnotherTagTheListIsEmptied) {
    FillOne();
    const ReadResult read = ReadAt("", CurrentSection());
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.position, 0u) << "the next list reads from here";
    EXPECT_EQ(read.walked, 0u) << "and the walk finds the section empty";
    EXPECT_EQ(CSurveyPtList::No, 0);

    FillOne();
    {
        ScopedVersion version(kTag40);
        CFile none;
        EXPECT_EQ(list.ReadZemformat(&none), 1);
    }
    EXPECT_EQ(CSurveyPtList::No, 0);
    FillOne();
    int result = 0;
    EXPECT_TRUE(Written(&result, kTag40).empty());
    EXPECT_EQ(result, 1);
}

TEST_F(SurveySection, WritesTheCurrentLayoutAndReadsItBack) {
    CallerSurvey a;
    a.Add("A", 1, 2, 14, 2);
    a.Add("B", 3, 4, 8, 1);
    Append(a);
    CallerSurvey empty;
    ASSERT_EQ(list.MakeSurvey(&empty.record), 1);
    int result = 0;
    const std::vector<uint8_t> bytes = Written(&result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(bytes.size(), 4 + 2 * kHeadBytes + 2 * (kEntryBytes + kBlockBytes));
    EXPECT_EQ(sectionchain::Get<int32_t>(bytes, 0), 2);
    EXPECT_EQ(std::memcmp(&bytes[4], &At(0).head, kHeadBytes), 0);
    EXPECT_EQ(std::memcmp(&bytes[4 + kHeadBytes], &At(0).points[0], kEntryBytes), 0);
    EXPECT_EQ(std::memcmp(&bytes[4 + kHeadBytes + kEntryBytes], &At(0).figures[0], kBlockBytes), 0);
    EXPECT_EQ(std::memcmp(&bytes[4 + kHeadBytes + kEntryBytes + kBlockBytes], &At(0).points[1], kEntryBytes), 0);

    const std::vector<PT_SRV> entries(At(0).points, At(0).points + 2);
    std::vector<SRV_FIG> blocks(At(0).figures, At(0).figures + 2);
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(kMark3, bytes, 2));
    EXPECT_EQ(std::memcmp(At(0).points, entries.data(), 2 * kEntryBytes), 0);
    // Equal but for the fresh ids.
    for (int k = 0; k < 2; ++k) {
        SRV_FIG read = At(0).figures[k];
        for (int j = 0; j < read.point_count; ++j) read.points[j].header.id = blocks[k].points[j].header.id;
        for (int j = 0; j < read.line_count; ++j) read.lines[j].header.id = blocks[k].lines[j].header.id;
        for (int j = 0; j < read.circle_count; ++j) read.circles[j].header.id = blocks[k].circles[j].header.id;
        for (int j = 0; j < read.text_count; ++j) read.texts[j].header.id = blocks[k].texts[j].header.id;
        EXPECT_EQ(std::memcmp(&read, &blocks[k], kBlockBytes), 0) << k;
    }
}

TEST_F(SurveySection, AnUnsoundListIsNotWritten) {
    FillOne();
    int result = 1;
    CSurveyPtList::No = -1;
    EXPECT_TRUE(Written(&result).empty());
    EXPECT_EQ(result, 0);
    CSurveyPtList::No = 1;
    PT_SRV* points = At(0).points;
    At(0).points = nullptr;
    EXPECT_TRUE(Written(&result).empty());
    EXPECT_EQ(result, 0);
    At(0).points = points;
}

TEST_F(SurveySection, DamagedSectionsAreRefusedWithTheListAndPositionKept) {
    const size_t firstBlock = 4 + kHeadBytes + kEntryBytes;
    const size_t secondHead = 4 + kHeadBytes + 2 * (kEntryBytes + kBlockBytes);
    const struct {
        const char* name;
        const char* mark;
        std::vector<uint8_t> bytes;
        size_t cut;
    } cases[] = {
        {"negative count", kMark3, sectionchain::WithValue<int32_t>(CurrentSection(), 0, -1), 0},
        {"count beyond the file", kMark3, sectionchain::WithValue<int32_t>(CurrentSection(), 0, 1000), 0},
        {"negative point count", kMark3, sectionchain::WithValue<int32_t>(CurrentSection(), secondHead + 57, -1), 0},
        {"point count beyond the file", kMark2, sectionchain::WithValue<int32_t>(CurrentSection(), 4 + 57, 3), 0},
        {"three point figures", kMark3, sectionchain::WithValue<uint8_t>(CurrentSection(), firstBlock + 16, 3), 0},
        {"seven lines", kMark1, sectionchain::WithValue<uint8_t>(CurrentSection(), firstBlock + 17, 7), 0},
        {"three circles", kMark3, sectionchain::WithValue<uint8_t>(CurrentSection(), firstBlock + 18, 3), 0},
        {"three texts", kMark3, sectionchain::WithValue<uint8_t>(CurrentSection(), firstBlock + 19, 3), 0},
        {"cut inside a block", kMark3, CurrentSection(), kHeadBytes + 1},
        {"old layout cut", kBare, OldSection(1), 1},
        {"old negative point count", kBare, sectionchain::WithValue<int32_t>(OldSection(1), 4 + 304, -2), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.FreeMemory();
        FillOne();
        const SURVEY kept = At(0);
        const PT_SRV entry = kept.points[0];
        const ReadResult read = ReadAt(c.mark, c.bytes, c.cut);
        EXPECT_EQ(read.result, 0);
        EXPECT_EQ(read.position, 0u);
        ASSERT_EQ(CSurveyPtList::No, 1);
        EXPECT_EQ(std::memcmp(&At(0), &kept, sizeof kept), 0);
        EXPECT_EQ(std::memcmp(At(0).points, &entry, sizeof entry), 0);
    }
}

TEST_F(SurveySection, NamesAndTextsFromAFileEndWithinTheirFields) {
    std::vector<uint8_t> bytes = CurrentSection();
    const size_t entry = 4 + kHeadBytes;
    std::memset(&bytes[entry], 'N', 49);
    const size_t text = entry + kEntryBytes + 602 + 120;
    std::memset(&bytes[text], 'T', 401);
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(kMark3, bytes, 2));
    EXPECT_EQ(std::strlen(At(0).points[0].name), 48u);
    EXPECT_EQ(std::strlen(At(0).figures[0].texts[0].text), 400u);
}

}  // namespace
