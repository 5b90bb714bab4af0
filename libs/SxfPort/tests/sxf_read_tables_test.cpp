// The reader's tables and lookups: hand-made table entries through the
// tests' edition, then one SFC file of our own writing through the real
// library.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SxfPort/SfcPort.h"
#include "SxfPort/SxfPortBase.h"
#include "sxf_fake_edition.h"
#include "zeminfo/zeminfo.h"

namespace sxf_read_tables_test {

namespace {

// Opens the reader's table, counters and lookups to the tests and leaves it ready to run: the
// table is allocated and dlg.goOn is set, without which ReadTable returns 0. The entries come from
// the edition, so a test queues them with sxf_fake::AddEntry before it calls ReadTable, then
// checks tbl and the Get functions.
class TablePort : public CSxfPortBase {
public:
    // The fake edition is the default; the last test passes the SFC edition here instead, so both
    // go through the same reader code. The table must be allocated before a test touches port.tbl.
    explicit TablePort(const SxfEdition& edition = sxf_fake::Edition()) : CSxfPortBase(edition) {
        AllocTable(false);
        dlg.goOn = 1;
    }
    using CSxfPortBase::colorCount;
    using CSxfPortBase::dlg;
    using CSxfPortBase::edition_;
    using CSxfPortBase::fontCount;
    using CSxfPortBase::GetColor;
    using CSxfPortBase::GetFont;
    using CSxfPortBase::GetLayer;
    using CSxfPortBase::GetLkind;
    using CSxfPortBase::GetWide;
    using CSxfPortBase::layerCount;
    using CSxfPortBase::ReadTable;
    using CSxfPortBase::skipped_;
    using CSxfPortBase::tbl;
    using CSxfPortBase::userColorCount;
    using CSxfPortBase::widthCount;
};

// The record starts zeroed and the copy stops one byte short of the field, so a long name is cut
// but still terminated. The flag is kept whole here; cutting it down to a byte is left to the
// reader.
Layer_StructDF Layer(const char* name, int flag) {
    Layer_StructDF r{};
    std::strncpy(r.name, name, sizeof r.name - 1);
    r.lflag = flag;
    return r;
}
// Serves whichever record types have a character array called name: pre-defined line types,
// pre-defined colours and text fonts. The limit follows the size of that type's own field.
template <class R>
R Named(const char* name) {
    R r{};
    std::strncpy(r.name, name, sizeof r.name - 1);
    return r;
}
Userdefined_Colour_StructDF Rgb(int red, int green, int blue) { return {red, green, blue}; }
// Fills the pitches up to kSxfMaxPitches whatever the segment count, in steps of 1 from `first`,
// so a pitch in the table shows which entry and position it came from: UserType(8, 30) has 37 as
// its eighth pitch.
Userdefined_Font_StructDF UserType(int segments, double first) {
    Userdefined_Font_StructDF r{};
    r.segment = segments;
    for (int i = 0; i < kSxfMaxPitches; ++i) r.pitch[i] = first + i;
    return r;
}
Line_Width_StructDF Width(double w) { return {w}; }

// The drawing table and the fake edition's entries are shared by the tests, so both are reset
// around each one. The table is saved and restored by value, which also undoes what a test body
// writes into CZemInfo::_tbl.
class ReadTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        sxf_fake::Reset();
        CZemInfo zem;
        // Must come before the writes below, or TearDown would restore the test's values instead
        // of the earlier ones.
        saved_ = *CZemInfo::_tbl;
        // The drawing open in the program: its line types and its header
        // are what a file without tables keeps.
        std::strcpy(CZemInfo::_tbl->lkind[3].name, "drawing's own");
        CZemInfo::_tbl->lkind[3].count = 2;
        CZemInfo::_tbl->lkind[3].pattern[0] = 4;
        std::strcpy(CZemInfo::_tbl->head.drawing.paper, "A2");
    }
    void TearDown() override {
        *CZemInfo::_tbl = saved_;
        sxf_fake::Reset();
    }
    _TABLE saved_{};
};

TEST_F(ReadTablesTest, AFileWithoutTablesGivesTheDrawingsLineTypesTheFixedWidthsAndNoCodes) {
    TablePort port;
    // With two groups, group 1 is in use; its scale of 0.01 must come back as 1.0, so scales left
    // in the table do not survive a read.
    port.tbl->head.groups = 2;
    port.tbl->group[1].scale_x = 0.01;
    port.tbl->head.layers = 5;  // what an earlier pass might have left
    ASSERT_EQ(port.ReadTable(), 1);
    // EXPECT_EQ takes its arguments by reference. The unary plus hands it a temporary value, so no
    // reference to the field inside the table record is formed.
    EXPECT_EQ(+port.tbl->head.layers, 0);
    EXPECT_EQ(+port.tbl->head.fonts, 0);
    EXPECT_EQ(+port.tbl->head.pens, 0);
    EXPECT_STREQ(port.tbl->lkind[3].name, "drawing's own");
    EXPECT_EQ(+port.tbl->lkind[3].count, 2);
    EXPECT_STREQ(port.tbl->head.drawing.paper, "A2");
    EXPECT_EQ(+port.tbl->group[1].scale_x, 1.0);
    EXPECT_EQ(+port.tbl->group[1].scale_y, 1.0);
    // Slots 0 to 6 are left for the file's own widths and are 0 here, slots 7 to 15 hold the nine
    // fixed widths, and slot 16 shows that nothing is written past them.
    const double expected[17] = {0, 0, 0, 0, 0, 0, 0, 0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0, 0};
    for (int i = 0; i < 17; ++i) EXPECT_EQ(+port.tbl->line_width[i], expected[i]) << "slot " << i;
    // With no entries read, a code gives 0 whether it is zero, small, in the user range or
    // negative. An index of 0 therefore means either the first entry or a code that was not found.
    for (int code : {0, 1, 5, 17, -3}) {
        EXPECT_EQ(port.GetLayer(code), 0);
        EXPECT_EQ(port.GetColor(code), 0u);
        EXPECT_EQ(port.GetLkind(code), 0);
        EXPECT_EQ(port.GetWide(code), 0);
        EXPECT_EQ(port.GetFont(code), 0);
    }
    const SxfSkipCounts none;
    EXPECT_EQ(port.skipped_.surplusEntries, none.surplusEntries);
}

TEST_F(ReadTablesTest, ACancelledConversionReadsNoTable) {
    // An entry is waiting, so the zero layer count below comes from the cancelled state and not
    // from an empty file.
    sxf_fake::AddEntry(1, 1, Layer("L", 1));
    TablePort port;
    port.dlg.goOn = 0;
    EXPECT_EQ(port.ReadTable(), 0);
    EXPECT_EQ(+port.tbl->head.layers, 0);
    EXPECT_EQ(port.GetLayer(1), 0);
    EXPECT_EQ(+port.tbl->line_width[7], 0.0) << "not even the fixed widths";
}

TEST_F(ReadTablesTest, WidthsFillTheSlotsInAscendingOrderAndTheirFirstCodesMapBack) {
    struct Case {
        std::vector<double> widths;  // in the order read; codes 1, 2, ...
        std::vector<double> slots;
        std::vector<int> indexOfCode;  // GetWide of code 1, 2, ...
    } cases[] = {
        {{0.5, 0.35}, {0.35, 0.5}, {1, 0}},
        // The second 0.5 is not found and gives index 0, the same width.
        {{0.5, 0.5}, {0.5, 0.5}, {0, 0}},
        {{0.25, 0.7, 0.25, 0.13}, {0.13, 0.25, 0.7, 0.7}, {1, 2, 0, 0}},
        {{1.0}, {1.0}, {0}},
    };
    for (const Case& c : cases) {
        // Entries pile up in the fake edition until it is reset, so without this a case would also
        // read the widths of the cases before it.
        sxf_fake::Reset();
        for (size_t i = 0; i < c.widths.size(); ++i) sxf_fake::AddEntry(6, static_cast<int>(i + 1), Width(c.widths[i]));
        TablePort port;
        ASSERT_EQ(port.ReadTable(), 1);
        // A repeated width still counts: 0.5 read twice gives a widthCount of 2.
        EXPECT_EQ(port.widthCount, static_cast<int16_t>(c.slots.size()));
        for (size_t i = 0; i < c.slots.size(); ++i) EXPECT_EQ(+port.tbl->line_width[i], c.slots[i]) << i;
        for (size_t i = 0; i < c.indexOfCode.size(); ++i)
            EXPECT_EQ(port.GetWide(static_cast<int>(i + 1)), c.indexOfCode[i]) << "code " << i + 1;
        // The file's widths do not reach the fixed slots.
        EXPECT_EQ(+port.tbl->line_width[7], 0.13);
    }
}

TEST_F(ReadTablesTest, TheSeventeenthWidthIsDroppedAndCounted) {
    // Codes 100 to 116 carry 0.1 to 1.7. Sixteen fit, so code 115 keeps index 15, while code 116
    // is dropped and looks up as 0.
    for (int i = 0; i < 17; ++i) sxf_fake::AddEntry(6, 100 + i, Width(0.1 * (i + 1)));
    TablePort port;
    ASSERT_EQ(port.ReadTable(), 1);
    EXPECT_EQ(port.widthCount, 16);
    // The exact comparison holds because multiplying 0.1 by 16, a power of two, changes only the
    // exponent. Slot 15 held the fixed width 2.0 until the sixteenth file width replaced it.
    EXPECT_EQ(+port.tbl->line_width[15], 1.6);
    EXPECT_EQ(port.GetWide(115), 15);
    EXPECT_EQ(port.GetWide(116), 0);
    EXPECT_EQ(port.skipped_.surplusEntries, 1);
}

// A matched name selects a kind from 16 upwards and brings its own pattern, as dashed does with 6
// and 1.5 in kind 17. An unmatched name leaves its code without a kind, and the lookup gives 0.
TEST_F(ReadTablesTest, PredefinedLineTypesTakeTheirKindByExactName) {
    sxf_fake::AddEntry(4, 1, Named<Predefined_Font_StructDF>("dashed"));
    sxf_fake::AddEntry(4, 2, Named<Predefined_Font_StructDF>("DASHED"));
    sxf_fake::AddEntry(4, 3, Named<Predefined_Font_StructDF>("continuous"));
    sxf_fake::AddEntry(4, 4, Named<Predefined_Font_StructDF>("double-dashed triplicate-dotted"));
    sxf_fake::AddEntry(4, 5, Named<Predefined_Font_StructDF>("chain"));
    CZemInfo::_tbl->lkind[16].count = 7;  // the drawing's own continuous line
    TablePort port;
    ASSERT_EQ(port.ReadTable(), 1);
    EXPECT_EQ(port.GetLkind(1), 17);
    EXPECT_EQ(port.GetLkind(2), 0) << "a name in capitals is no table name";
    EXPECT_EQ(port.GetLkind(3), 16);
    EXPECT_EQ(port.GetLkind(4), 30);
    EXPECT_EQ(port.GetLkind(5), 23);
    const LKIND_REC dashed = port.tbl->lkind[17];
    EXPECT_STREQ(dashed.name, "dashed");
    EXPECT_EQ(+dashed.count, 2);
    EXPECT_EQ(+dashed.pattern[0], 6);
    EXPECT_EQ(+dashed.pattern[1], 1.5);
    const LKIND_REC longest = port.tbl->lkind[30];
    EXPECT_EQ(+longest.count, 10);
    EXPECT_EQ(+longest.pattern[9], 1.5);
    const LKIND_REC continuous = port.tbl->lkind[16];
    EXPECT_STREQ(continuous.name, "continuous");
    EXPECT_EQ(+continuous.count, 7) << "only the name is set";
}

TEST_F(ReadTablesTest, UserLineTypesTakeTheNextFreeKindOfTheirSegmentCount) {
    // Seven of two segments (the seventh has no kind), one of three (no
    // native form), two of four, one of eight.
    for (int i = 0; i < 7; ++i) sxf_fake::AddEntry(5, 20 + i, UserType(2, i));
    // The later entries start at pitches 0, 10, 20 and 30, so the patterns of different entries
    // cannot be confused.
    sxf_fake::AddEntry(5, 30, UserType(3, 0));
    sxf_fake::AddEntry(5, 31, UserType(4, 10));
    sxf_fake::AddEntry(5, 32, UserType(4, 20));
    sxf_fake::AddEntry(5, 33, UserType(8, 30));
    // Written into the open drawing before the read, because the reader starts from the drawing's
    // line types; the name then shows whether a user type overwrites it.
    std::strcpy(CZemInfo::_tbl->lkind[1].name, "kept name");
    TablePort port;
    ASSERT_EQ(port.ReadTable(), 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(port.GetLkind(20 + i), 1 + i);
    EXPECT_EQ(port.GetLkind(26), 0) << "the seventh two-segment type";
    EXPECT_EQ(port.GetLkind(30), 0) << "three segments";
    // Two-segment types take kinds 1 to 6, so the four-segment ones start at 7, and the
    // eight-segment type goes to 13. The kind depends on the segment count first and the reading
    // order second.
    EXPECT_EQ(port.GetLkind(31), 7);
    EXPECT_EQ(port.GetLkind(32), 8);
    EXPECT_EQ(port.GetLkind(33), 13);
    // Codes 26 and 30 both end at kind 0, yet the count is 1.
    EXPECT_EQ(port.skipped_.surplusEntries, 1);
    const LKIND_REC first = port.tbl->lkind[1];
    EXPECT_STREQ(first.name, "kept name") << "a user type's name is not copied";
    EXPECT_EQ(+first.count, 2);
    EXPECT_EQ(+first.pattern[0], 0);
    EXPECT_EQ(+first.pattern[1], 1);
    const LKIND_REC eight = port.tbl->lkind[13];
    EXPECT_EQ(+eight.count, 8);
    EXPECT_EQ(+eight.pattern[7], 37);
    EXPECT_EQ(port.GetLkind(0), 0);
}

TEST_F(ReadTablesTest, LayersColoursAndFontsFillTheirTablesWithinCapacity) {
    // Codes 1000 to 1256 make one layer more than the table's 256. The third has flag 0x102, whose
    // low byte is 2, to show that the state takes that byte alone.
    for (int i = 0; i < 257; ++i) {
        sxf_fake::AddEntry(1, 1000 + i, Layer(("L" + std::to_string(i)).c_str(), i == 2 ? 0x102 : 1));
    }
    sxf_fake::AddEntry(2, 5, Named<Predefined_Colour_StructDF>("brown"));
    sxf_fake::AddEntry(2, 6, Named<Predefined_Colour_StructDF>("Brown"));  // no table name
    sxf_fake::AddEntry(2, -1, Named<Predefined_Colour_StructDF>("red"));  // a failed read
    sxf_fake::AddEntry(3, 6, Rgb(1, 2, 3));                                // the search goes on to here
    sxf_fake::AddEntry(3, 17, Rgb(0x1FF, 0x80, 0x7F));
    // With codes 6 and 17 above, these 239 make 241 user colours. The last, i = 238 with code 256,
    // is the one that finds no room.
    for (int i = 0; i < 239; ++i) sxf_fake::AddEntry(3, 18 + i, Rgb(i, 0, 0));
    sxf_fake::AddEntry(7, 1, Named<Text_Font_StructDF>("ＭＳ ゴシック"));
    sxf_fake::AddEntry(7, 2, Named<Text_Font_StructDF>("a face name longer than thirty-one bytes"));
    TablePort port;
    ASSERT_EQ(port.ReadTable(), 1);

    EXPECT_EQ(port.layerCount, 256);
    EXPECT_EQ(+port.tbl->head.layers, 256);
    EXPECT_EQ(port.GetLayer(1000), 0);
    EXPECT_EQ(port.GetLayer(1255), 255);
    EXPECT_EQ(port.GetLayer(1256), 0) << "the 257th layer is dropped";
    EXPECT_STREQ(port.tbl->layer[255].name, "L255");
    EXPECT_EQ(+port.tbl->layer[2].state, 2) << "the flag's low byte";

    // The entry named "Brown" is counted although its name matches no colour; the one with code -1
    // is not.
    EXPECT_EQ(port.colorCount, 2);
    EXPECT_EQ(port.GetColor(5), RGB(128, 0, 0));
    EXPECT_EQ(port.GetColor(6), RGB(1, 2, 3));
    EXPECT_EQ(port.userColorCount, 240);
    // A component above 255 keeps its low byte: 0x1FF becomes 0xFF.
    EXPECT_EQ(port.GetColor(17), RGB(0xFF, 0x80, 0x7F));
    EXPECT_EQ(port.GetColor(18 + 238), 0u) << "the 241st user colour is dropped";
    // One layer and one user colour were dropped; the failed read of "red" adds nothing.
    EXPECT_EQ(port.skipped_.surplusEntries, 2);

    EXPECT_EQ(port.fontCount, 2);
    EXPECT_EQ(port.GetFont(2), 1);
    // The entry supplies just a name, which goes into both name and face_name; the remaining font
    // fields get the fixed values checked here.
    const FONT_REC font = port.tbl->font[0];
    EXPECT_STREQ(font.name, "ＭＳ ゴシック");
    EXPECT_STREQ(font.face_name, "ＭＳ ゴシック");
    EXPECT_EQ(+font.weight, 100);
    EXPECT_EQ(+font.char_set, 128);
    EXPECT_EQ(+font.out_precision, 7);
    EXPECT_EQ(+font.clip_precision, 0);
    EXPECT_EQ(+font.quality, 0);
    EXPECT_EQ(+font.pitch_and_family, 34);
    const FONT_REC cut = port.tbl->font[1];
    EXPECT_EQ(std::strlen(cut.face_name), 31u) << "the face name is cut to its field";
}

TEST_F(ReadTablesTest, TheSfcLibraryHandsOverTheTablesOfAFile) {
    const char* root = std::getenv("KORVO_HOME");
    const std::filesystem::path folder = std::filesystem::path(root ? root : "/tmp") / "sxf_tables";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "tables.sfc").string();
    // Wraps one feature in the comment block in which an SFC file carries it. The number after #
    // only labels the record; codes follow from the order within a table or from the format's
    // fixed lists.
    const auto rec = [](const std::string& body) { return "\r\n/*SXF\r\n" + body + "\r\nSXF*/\r\n"; };
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the library opens it. Binary mode keeps the written line ends as they are.
    std::ofstream(path, std::ios::binary)
        << "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),\r\n'2;1');\r\n"
           "FILE_NAME('tables.sfc','2024-4-1T9:5:0',(''),(''),'OTHER_LIB$$3.0','OTHER CAD','');\r\n"
           "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n" +
               rec("#10 = pre_defined_colour_feature(\\'red\\')") +
               rec("#20 = user_defined_colour_feature('10','20','30')") +
               rec("#30 = pre_defined_font_feature(\\'dotted\\')") +
               rec("#40 = user_defined_font_feature(\\'u1\\','2','(1.000000,0.500000)')") +
               rec("#50 = width_feature('0.500000')") + rec("#60 = width_feature('0.250000')") +
               rec("#70 = text_font_feature(\\'ＭＳ 明朝\\')") +
               rec("#80 = drawing_sheet_feature(\\'sheet\\','3','1','420','297')") +
               rec("#90 = layer_feature(\\'基本\\','1')") + rec("#100 = layer_feature(\\'hidden\\','0')") +
               "\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";
    TablePort port(CSfcPort::Edition());
    char buffers[4][100] = {};
    // The read below depends on an open file, so a failed open ends the test here.
    ASSERT_GE(port.edition_.open(path.c_str(), 0, 0.001, 0.001, 0.001, 2, 1, buffers[0], buffers[1], buffers[2],
                                 buffers[3]),
              0);
    ASSERT_EQ(port.ReadTable(), 1);
    // The checks that follow use the port's own table, so the file can be closed first.
    port.edition_.close();

    ASSERT_EQ(+port.tbl->head.layers, 2);
    EXPECT_STREQ(port.tbl->layer[0].name, "基本");
    EXPECT_EQ(+port.tbl->layer[0].state, 1);
    EXPECT_EQ(+port.tbl->layer[1].state, 0);
    // Features name these by the format's codes: layers 1, 2 in order, red
    // 2, user colours and line types from 17, dotted 7, the fixed widths
    // 0.25 and 0.5 codes 3 and 5, fonts 1, 2 in order.
    EXPECT_EQ(port.GetLayer(2), 1);
    EXPECT_EQ(port.GetColor(2), RGB(255, 0, 0));
    EXPECT_EQ(port.GetColor(17), RGB(10, 20, 30));
    EXPECT_EQ(port.GetLkind(7), 22);
    EXPECT_EQ(port.GetLkind(17), 1);
    // The file gives 0.5 before 0.25; the table holds them by size, so the codes 3 and 5 map to
    // slots 0 and 1.
    EXPECT_EQ(+port.tbl->line_width[0], 0.25);
    EXPECT_EQ(+port.tbl->line_width[1], 0.5);
    EXPECT_EQ(port.GetWide(3), 0) << "0.25 is fixed width code 3";
    EXPECT_EQ(port.GetWide(5), 1) << "0.5 is fixed width code 5";
    EXPECT_EQ(port.GetFont(1), 0);
    EXPECT_STREQ(port.tbl->font[0].name, "ＭＳ 明朝");
}

}  // namespace
}  // namespace sxf_read_tables_test
