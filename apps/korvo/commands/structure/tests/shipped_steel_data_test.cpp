// The steel and stair data a new home starts with, as the build generates
// them, read back through the program's own readers: every section list of
// about ten sizes that the dialogs accept and show without loss, each
// preset its list's first entry, and the sketches and stair pictures with
// their outlines and the names the dialogs give their dimensions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "shared/part_drawing.h"
#include "structure/steel_lists.h"

namespace {

using namespace steel_lists;

std::string Generated(const std::string& name) { return std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + name; }

std::set<std::string> TextsOf(const part_drawing::Figures& figures) {
    std::set<std::string> texts;
    for (const S_WORD& w : figures.texts) texts.insert(std::string(w.text, strnlen(w.text, sizeof w.text)));
    return texts;
}

TEST(ShippedSteelData, ListsHoldAboutTenSizesTheDialogsTakeAsTheyAre) {
    for (int k = 0; k < kSectionKinds; ++k) {
        const std::string stem = SectionFileStem(k);
        SCOPED_TRACE(stem);
        std::vector<SectionRecord> records;
        ASSERT_TRUE(ReadSectionList(Generated(stem + ".lst"), &records));
        EXPECT_GE(records.size(), 8u);
        EXPECT_LE(records.size(), 12u);
        std::set<std::string> texts;
        for (const SectionRecord& r : records) {
            EXPECT_TRUE(SectionDimensionsAccepted(k, r.values));
            for (int i = SectionDimensionCount(k); i < kSectionValues; ++i) EXPECT_EQ(r.values[i], 0.0);
            // The list text keeps every value: one decimal at most.
            char text[kEntryTextBytes];
            ASSERT_TRUE(FormatSectionEntry(k, r.values, text));
            double back[kSectionValues];
            ASSERT_TRUE(ParseSectionEntry(text, back));
            for (int i = 0; i < kSectionValues; ++i) {
                EXPECT_EQ(back[i], static_cast<double>(static_cast<float>(r.values[i]))) << text << " value " << i;
            }
            EXPECT_TRUE(texts.insert(text).second) << "twice: " << text;
        }
        double preset[kSectionValues];
        for (double& v : preset) v = -1;
        ASSERT_TRUE(ReadPreset(Generated(stem + ".dat"), preset));
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(std::memcmp(preset, records.front().values, kRecordBytes), 0);
    }
}

TEST(ShippedSteelData, SketchesShowTheOutlineAndEveryDimensionName) {
    for (int k = 0; k < kSectionKinds; ++k) {
        const std::string stem = SectionFileStem(k);
        SCOPED_TRACE(stem);
        part_drawing::Figures figures;
        ASSERT_TRUE(part_drawing::Read(Generated(stem + ".zem"), part_drawing::kAllKinds, &figures));
        // The pipe is its two circles; the others have lines and arcs.
        EXPECT_GE(figures.circles.size(), k == 2 ? 2u : 3u);
        std::set<std::string> names;
        for (int i = 0; i < SectionDimensionCount(k); ++i) names.insert(SectionDimensionName(k, i));
        EXPECT_EQ(TextsOf(figures), names);
        for (const CIRL& c : figures.circles) {
            const int32_t colour = c.header.colour;
            EXPECT_NE(colour, 0xFFFFFF) << "a white figure vanishes on the dialog's white cell";
        }
    }
}

TEST(ShippedSteelData, StairPicturesNameTheDialogsSizes) {
    const struct {
        const char* file;
        std::set<std::string> names;
        size_t treads;
    } cases[] = {
        {"stair1.zem", {"階段幅", "距離１", "踏面"}, 10},
        {"stair2.zem", {"階段幅", "踊り場", "距離１", "距離２", "踏面"}, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        part_drawing::Figures figures;
        ASSERT_TRUE(part_drawing::Read(Generated(c.file), part_drawing::kAllKinds, &figures));
        EXPECT_EQ(TextsOf(figures), c.names);
        // The arrow's dot, and at least the treads beside the marks.
        EXPECT_EQ(figures.circles.size(), 1u);
        EXPECT_GT(figures.lines.size(), c.treads);
    }
}

}  // namespace
