// "サイズ" (186) through the sheet: which typed values may stand, the
// decimals and the search radius handed on, and the whole mode block in
// DATA\init_param.dat at the place its counts give, or in memory only when
// the file is missing.
#include "settings/tests/options_sheet_fixture.h"

#include <cstdio>

#include "settings/size_page.h"

namespace {

class SizePageTest : public OptionsSheetTest {};

TEST_F(SizePageTest, ThePageShowsTheBlocksNumbers) {
    Run(
        [](CPropertySheet& sheet) {
            CZemSize& page = Open<CZemSize>(sheet);
            EXPECT_EQ(DialogItemText(page, CZemSize::kZoom), "2");
            EXPECT_EQ(DialogItemText(page, CZemSize::kSearchRadius), "5");
            EXPECT_EQ(DialogItemText(page, CZemSize::kInterval), "300");
            EXPECT_EQ(DialogItemText(page, CZemSize::kImageBuffer), "8");
            EXPECT_EQ(DialogItemText(page, CZemSize::kCharWidth), "2.50") << "with the dialogs' decimals";
            EXPECT_EQ(DialogItemText(page, CZemSize::kD2), "0.00");
            // Shown values are not read back into the copy.
            EXPECT_EQ(std::memcmp(&page.Working(), &CZemInfo::b_mode, sizeof(B_MODE)), 0);
        },
        false);
}

// What is typed, and the block after OK.
TEST_F(SizePageTest, OnlyValuesThatMayStandAreApplied) {
    const struct {
        const char* what;
        int id;
        const char* typed;
        std::function<double(const B_MODE&)> field;
        double want;
    } cases[] = {
        {"zoom 0 keeps", CZemSize::kZoom, "0", [](const B_MODE& m) { return m.zoom_factor; }, 2},
        {"zoom 4", CZemSize::kZoom, "4", [](const B_MODE& m) { return m.zoom_factor; }, 4},
        {"search radius 0 keeps", CZemSize::kSearchRadius, "0", [](const B_MODE& m) { return m.search_radius; }, 5},
        {"search radius 40000 does not fit", CZemSize::kSearchRadius, "40000",
         [](const B_MODE& m) { return m.search_radius; }, 5},
        {"search radius 12", CZemSize::kSearchRadius, "12", [](const B_MODE& m) { return m.search_radius; }, 12},
        {"interval 0 keeps", CZemSize::kInterval, "0", [](const B_MODE& m) { return m.auto_save_interval; }, 300},
        {"interval 60", CZemSize::kInterval, "60", [](const B_MODE& m) { return m.auto_save_interval; }, 60},
        {"image buffer 0 keeps", CZemSize::kImageBuffer, "0", [](const B_MODE& m) { return m.image_buffer_mb; }, 8},
        {"image buffer 300 is no byte", CZemSize::kImageBuffer, "300",
         [](const B_MODE& m) { return m.image_buffer_mb; }, 8},
        {"decimals 0 apply", CZemSize::kScaleDecimals, "0", [](const B_MODE& m) { return m.scale_decimals; }, 0},
        {"decimals past 16 keep", CZemSize::kDimDecimals, "17", [](const B_MODE& m) { return m.dim_decimals; }, 1},
        {"D1 of 0 applies", CZemSize::kD1, "0", [](const B_MODE& m) { return m.dim_d1; }, 0},
        {"a negative D1 does not", CZemSize::kD1, "-1", [](const B_MODE& m) { return m.dim_d1; }, 1},
        {"a text width of 0 does not", CZemSize::kCharWidth, "0", [](const B_MODE& m) { return m.dim_char_width; },
         2.5},
        {"a text height that is no number keeps", CZemSize::kCharHeight, "nan",
         [](const B_MODE& m) { return m.dim_char_height; }, 3},
        {"an extension line of 0 does not", CZemSize::kExtension2, "0", [](const B_MODE& m) { return m.ext_line2; }, 5},
        {"an offset of 1.5", CZemSize::kOffset, "1.5", [](const B_MODE& m) { return m.dim_text_offset; }, 1.5},
    };
    const B_MODE start = CZemInfo::b_mode;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CZemInfo::b_mode = start;
        RunAndApply([&](CPropertySheet& sheet) { Type(Open<CZemSize>(sheet), c.id, c.typed); }, 0);
        EXPECT_DOUBLE_EQ(c.field(CZemInfo::b_mode), c.want);
    }
}

// The decimals reach the dialogs' numbers and the dimensions, the search
// radius the display list; the whole block, the mode page's switches with
// it, stands in the file where its counts put it.
TEST_F(SizePageTest, TheBlockIsHandedOnAndWrittenWhole) {
    RunAndApply(
        [](CPropertySheet& sheet) {
            CZemSize& page = Open<CZemSize>(sheet);
            Type(page, CZemSize::kScaleDecimals, "0");
            Type(page, CZemSize::kDimDecimals, "3");
            Type(page, CZemSize::kSearchRadius, "9");
        },
        0);
    EXPECT_EQ(CPeerLink::prt_pos, 0);
    EXPECT_EQ(CZemInfo::msr_pos, 3);
    EXPECT_EQ(CDisplayList::R_CROSS, 9);
    const std::string bytes = FileBytes();
    // Two groups, three layers, one font and no pens in the file.
    const size_t at = 8 + 282 + 298 * 2 + 257 * 3 + 11220 + 136 + 299 * 1;
    ASSERT_GE(bytes.size(), at + sizeof(B_MODE));
    EXPECT_EQ(std::memcmp(bytes.data() + at, &CZemInfo::b_mode, sizeof(B_MODE)), 0);
}

// Without the file the block changes in memory only; nothing is made.
TEST_F(SizePageTest, WithoutTheFileTheBlockChangesInMemoryOnly) {
    ASSERT_EQ(std::remove(init_param::HomePath().c_str()), 0);
    RunAndApply([](CPropertySheet& sheet) { Type(Open<CZemSize>(sheet), CZemSize::kSearchRadius, "11"); }, 1);
    EXPECT_EQ(+CZemInfo::b_mode.search_radius, 11);
    EXPECT_EQ(CDisplayList::R_CROSS, 11);
    EXPECT_EQ(FileBytes(), "");
    EXPECT_FALSE(Told(init_param::kFileName)) << "a missing file is no failure";
}

}  // namespace
