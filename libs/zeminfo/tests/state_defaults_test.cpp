// The settings of a new drawing, as the build writes them into the default
// DATA\init_param.dat of a fresh home folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "header_files.h"
#include "platform/sjis.h"
#include "zeminfo/defaults.h"

namespace {

// Names are stored in the file as Shift-JIS, so they are converted before being compared with the
// UTF-8 literals.
std::string Utf8(const char* sjis) {
    std::string text;
    SjisToUtf8(sjis, &text);
    return text;
}

TEST(DefaultSettingsTest, AFreshHomeIsSeededWithTheGeneratedFile) {
    // The test's own home folder was seeded from the build's defaults.
    std::vector<uint8_t> seeded = ReadWholeFile(HomeDir() + "DATA/init_param.dat");
    EXPECT_EQ(seeded, DefaultInitParam());
}

TEST(DefaultSettingsTest, FileHoldsEveryAreaAtThePlaceItsCountsGive) {
    std::vector<uint8_t> bytes = DefaultInitParam();
    TABLE_HEAD head{};
    std::memcpy(&head, bytes.data(), sizeof(head));
    // The counts come from the file's own head and drive the offsets below, since the group, layer
    // and font areas vary in length.
    const int groups = head.groups;
    const int layers = head.layers;
    const int fonts = head.fonts;
    EXPECT_EQ(groups, 16);
    EXPECT_EQ(layers, 256);
    EXPECT_EQ(fonts, 2);
    EXPECT_EQ(+head.pens, 0);
    EXPECT_EQ(+head.drawing.window, 0u);
    EXPECT_STREQ(head.drawing.paper, "A3");
    EXPECT_EQ(+head.drawing.paper_width, 420);
    // With 16 groups, 256 layers and 2 fonts this is 103032 bytes. The 11220 are 33 line kinds of
    // 340 bytes each.
    EXPECT_EQ(bytes.size(), 290u + 298 * groups + 257 * layers + 11220 + 136 + 299 * fonts + 124 +
                                20104);

    GROUP_REC group{};
    // Reads the last of the 16 groups, at byte 4760, so a wrong record length would show most
    // clearly. Copying with memcpy avoids reading a record at an unaligned address.
    std::memcpy(&group, bytes.data() + 290 + 298 * 15, sizeof(group));
    EXPECT_EQ(Utf8(group.name), u8"ｸﾞﾙｰﾌﾟ_15");
    EXPECT_EQ(+group.scale_x, 1.0);
    EXPECT_EQ(+group.flags, 1);

    // This is byte 70850. Kind 32, the last one checked, then starts at 81730 and ends where the
    // area does, at 82070.
    size_t kinds = 290 + 298 * groups + 257 * layers;
    const struct {
        int kind;
        const char* name;
        int count;
        double first;
    } expected[] = {
        {0, u8"実線", 0, 0.0},        {1, u8"点線１", 2, 0.5},
        {9, u8"一点鎖線３", 4, 20.0}, {15, u8"三点鎖線３", 8, 20.0},
        {22, "dotted", 2, 0.1},       {32, u8"選択", 2, 5.0},
    };
    for (const auto& e : expected) {
        LKIND_REC kind{};
        std::memcpy(&kind, bytes.data() + kinds + 340 * e.kind, sizeof(kind));
        EXPECT_EQ(Utf8(kind.name), e.name) << e.kind;
        EXPECT_EQ(+kind.count, e.count) << e.kind;
        EXPECT_EQ(+kind.pattern[0], e.first) << e.kind;
    }
    B_MODE mode{};
    // Counted from the end of the file, which makes the place independent of the number of fonts.
    std::memcpy(&mode, bytes.data() + bytes.size() - 20104 - 124, sizeof(mode));
    EXPECT_EQ(+mode.backup, 1);
    EXPECT_EQ(+mode.dim_decimals, 1);
}

TEST(DefaultSettingsTest, OldDrawingsReadWithTheDefaultsGetItsLineKinds) {
    // The line kind table is static, so the state is restarted before and after the test to keep
    // other tests' tables out of this one and its table out of theirs.
    ZemInfoStateProbe::Restart();
    ScopedHome scoped("defaults");
    const std::string& home = scoped.path();
    WriteWholeFile(home + "DATA/init_param.dat", DefaultInitParam());
    CZemInfo state;
    FileBytes drawing = Build35("Korvo-2D-Vr3.56", "A4", 10, 0, 0);
    CFile file;
    ASSERT_TRUE(OpenForRead(&file, drawing.WriteTo(home + "CHGFILE/old.zem")));
    ASSERT_EQ(state.ReadZemformat(&file, CZemInfo::_tbl), 1);
    EXPECT_EQ(+CZemInfo::_tbl->head.fonts, 2);
    EXPECT_EQ(Utf8(CZemInfo::_tbl->lkind[7].name), u8"一点鎖線１");

    // The 3.56 writers pack the dash lengths of these line kinds.
    P_LEN lengths{};
    // Old kind 2 reads table record 7, the one whose name is checked above. Its pattern starts
    // with the long dash, but the packed words put the gap first and the long dash last.
    state.SetLsize(2, &lengths);
    EXPECT_EQ(+lengths.len[0], 0x0001);  // gap 1.0
    EXPECT_EQ(+lengths.len[1], 0x0001);  // dot 1.0
    EXPECT_EQ(+lengths.len[2], 0x000A);  // long dash 10.0
    ZemInfoStateProbe::Restart();
}

}  // namespace
