// The writer's tables and colour codes, through the tests' edition, which
// answers codes 1, 2, ... in the order entries are registered.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <filesystem>

#include "SxfPort/P21Port.h"
#include "SxfPort/SfcPort.h"
#include "SxfPort/SxfPortBase.h"
#include "listcommon/test_drawing.h"
#include "sxf_fake_edition.h"
#include "zeminfo/zeminfo.h"

namespace sxf_write_tables_test {

namespace {

// The writer's side of the tests: a port on the fake edition with an empty table of its own, so
// that a test fills just the fields it looks at. goOn must be 1, because the table writers answer
// 0 and register nothing while it is 0. The using lines make the protected writers, code arrays
// and counters public here, so the tests can call one writer alone and compare its codes.
class TablePort : public CSxfPortBase {
public:
    TablePort() : CSxfPortBase(sxf_fake::Edition()) {
        AllocTable(false);
        dlg.goOn = 1;
    }
    using CSxfPortBase::dlg;
    using CSxfPortBase::fontCodeOut;
    using CSxfPortBase::GetColorCode;
    using CSxfPortBase::layerCodeOut;
    using CSxfPortBase::ltypeCodeOut;
    using CSxfPortBase::predefinedColorCodeOut;
    using CSxfPortBase::skipped_;
    using CSxfPortBase::step;
    using CSxfPortBase::tbl;
    using CSxfPortBase::widthCodeOut;
    using CSxfPortBase::WriteColor;
    using CSxfPortBase::WriteFont;
    using CSxfPortBase::WriteLayer;
    using CSxfPortBase::WriteLineType;
    using CSxfPortBase::WriteWide;
};

// The fake keeps its log of registered entries outside any port. It is reset before each test so
// that codes start at 1 again, and after it so that nothing is left for a later test.
class WriteTablesTest : public ::testing::Test {
protected:
    void SetUp() override { sxf_fake::Reset(); }
    void TearDown() override { sxf_fake::Reset(); }
};

TEST_F(WriteTablesTest, LayersAreRegisteredByNameOrNumberUpTo256) {
    TablePort port;
    // 300 is chosen to pass the 256 entries that get a code. The states alternate so that copying
    // them can be seen: layer 3 gets 0, because 3 % 3 is 0, and layer 4 gets 11.
    port.tbl->head.layers = 300;
    for (int i = 0; i < 300; ++i) {
        port.tbl->layer[i].state = static_cast<uint8_t>(i % 3 == 0 ? 0 : 11);
        std::snprintf(port.tbl->layer[i].name, sizeof port.tbl->layer[i].name, "layer %d", i);
    }
    port.tbl->layer[7].name[0] = '\0';
    ASSERT_EQ(port.WriteLayer(), 1);
    // The number given to CountWritten and WrittenOf is the kind of entry: 1 layers, 2 predefined
    // colours, 3 user colours, 4 predefined line types, 5 line types of the drawing, 6 widths and
    // 7 text fonts. The second argument of WrittenOf counts from 0 within that kind.
    ASSERT_EQ(sxf_fake::CountWritten(1), 256u);
    int code = 0;
    EXPECT_STREQ(sxf_fake::WrittenOf<Layer_StructDF>(1, 7, &code).name, "7");
    EXPECT_EQ(port.layerCodeOut[7], code);
    const Layer_StructDF third = sxf_fake::WrittenOf<Layer_StructDF>(1, 3);
    EXPECT_STREQ(third.name, "layer 3");
    EXPECT_EQ(third.lflag, 0);
    EXPECT_EQ(sxf_fake::WrittenOf<Layer_StructDF>(1, 4).lflag, 11);
    // Codes start at 1, so index 255, the last one registered, has code 256. The remaining 300 -
    // 256 = 44 layers are counted as surplus and do not make the writer fail.
    EXPECT_EQ(port.layerCodeOut[255], 256);
    EXPECT_EQ(port.skipped_.surplusEntries, 44) << "layers 256-299 have no code";
}

TEST_F(WriteTablesTest, LineTypesRegisterAllFifteenOfTheDrawingThenThePredefinedOnes) {
    TablePort port;  // a table of zeros: the drawing defines none
    std::strcpy(port.tbl->lkind[2].name, "mine");
    port.tbl->lkind[2].count = 4;
    // Ten lengths go in although count is 4. The record takes lengths by its own room of eight,
    // not by the count, so pitch[7] holds pattern[7], which is 8.
    for (int i = 0; i < 10; ++i) port.tbl->lkind[2].pattern[i] = i + 1;
    ASSERT_EQ(port.WriteLineType(), 1);
    ASSERT_EQ(sxf_fake::CountWritten(5), 15u);
    ASSERT_EQ(sxf_fake::CountWritten(4), 15u);
    // Kind 0 of the table is not registered: record 0 comes from lkind[1] and record 1 from
    // lkind[2]. Kinds without segments are registered too, which keeps a kind's index and its code
    // in step.
    const Userdefined_Font_StructDF mine = sxf_fake::WrittenOf<Userdefined_Font_StructDF>(5, 1);
    EXPECT_STREQ(mine.name, "mine");
    EXPECT_EQ(mine.segment, 4);
    EXPECT_EQ(mine.pitch[7], 8) << "the first eight lengths";
    EXPECT_EQ(sxf_fake::WrittenOf<Userdefined_Font_StructDF>(5, 0).segment, 0);
    EXPECT_STREQ(sxf_fake::WrittenOf<Predefined_Font_StructDF>(4, 0).name, "continuous");
    EXPECT_STREQ(sxf_fake::WrittenOf<Predefined_Font_StructDF>(4, 14).name, "double-dashed triplicate-dotted");
    // Indices 1 to 15 are the drawing's own kinds and 16 to 30 the predefined ones, so here the
    // index equals the code. Index 0 shares the code of 16, the continuous line, and an index past
    // the table gives 0.
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(port.ltypeCodeOut[i], i) << i;
    EXPECT_EQ(port.ltypeCodeOut[0], port.ltypeCodeOut[16]);
    EXPECT_EQ(port.ltypeCodeOut[31], 0);
}

TEST_F(WriteTablesTest, OnlyWidthsAboveZeroOfTheFirstSixAreRegistered) {
    TablePort port;
    // Of the first six, 0.0 and -1.0 are passed over, which leaves 0.13, 0.35, 0.5 and 0.7 with
    // codes 1 to 4. The widths from 1.0 on lie behind the sixth slot and get no code, although
    // they are above zero.
    const double widths[17] = {0.13, 0.0, -1.0, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
    std::memcpy(port.tbl->line_width, widths, sizeof widths);
    ASSERT_EQ(port.WriteWide(), 1);
    ASSERT_EQ(sxf_fake::CountWritten(6), 4u);
    EXPECT_EQ(sxf_fake::WrittenOf<Line_Width_StructDF>(6, 1).width, 0.35);
    const int expected[16] = {1, 0, 0, 2, 3, 4};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(port.widthCodeOut[i], expected[i]) << i;
}

TEST_F(WriteTablesTest, FontsStopAtTheFirstEmptyRecordWhateverTheCount) {
    TablePort port;
    // The count says four, but record 2 is left empty, so the writer ends after two fonts. Record
    // 3 has a name and is still not reached; its code stays 0.
    port.tbl->head.fonts = 4;
    std::strcpy(port.tbl->font[0].name, "ゴシック");
    std::strcpy(port.tbl->font[0].face_name, "ＭＳ ゴシック");
    std::strcpy(port.tbl->font[1].name, "明朝");
    std::strcpy(port.tbl->font[1].face_name, "ＭＳ 明朝");
    std::strcpy(port.tbl->font[3].name, "after the end");
    ASSERT_EQ(port.WriteFont(), 1);
    ASSERT_EQ(sxf_fake::CountWritten(7), 2u);
    EXPECT_STREQ(sxf_fake::WrittenOf<Text_Font_StructDF>(7, 0).name, "ＭＳ ゴシック") << "the face name";
    EXPECT_EQ(port.fontCodeOut[1], 2);
    EXPECT_EQ(port.fontCodeOut[3], 0);
}

TEST_F(WriteTablesTest, ColoursArePredefinedByExactValueElseUserColoursOnFirstUse) {
    TablePort port;
    ASSERT_EQ(port.WriteColor(), 1);
    ASSERT_EQ(sxf_fake::CountWritten(2), 16u);
    EXPECT_STREQ(sxf_fake::WrittenOf<Predefined_Colour_StructDF>(2, 2).name, "brown");
    EXPECT_STREQ(sxf_fake::WrittenOf<Predefined_Colour_StructDF>(2, 15).name, "yellow");

    // The cases run in order on one port, so each row depends on those above it and userColours is
    // a running total. The 16 predefined colours take codes 1 to 16, hence the first user colour
    // gets 17.
    struct Case {
        unsigned long colour;
        int code;
        size_t userColours;  // registered after the call
    } cases[] = {
        {RGB(128, 0, 0), 3, 0},          // brown
        {RGB(0, 0, 0), 1, 0},            // black
        {RGB(255, 255, 0), 16, 0},       // yellow
        {RGB(129, 0, 0), 17, 1},         // a user colour, registered
        {RGB(129, 0, 0), 17, 1},         // and found again
        {0xFFFFFFFFul, 18, 2},           // a high byte: never white
        {0x01FFFFFFul, 19, 3},
        {RGB(255, 255, 255), 15, 3},     // white itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(port.GetColorCode(c.colour), c.code) << std::hex << c.colour;
        EXPECT_EQ(sxf_fake::CountWritten(3), c.userColours) << std::hex << c.colour;
    }
    const Userdefined_Colour_StructDF first = sxf_fake::WrittenOf<Userdefined_Colour_StructDF>(3, 0);
    EXPECT_EQ(first.red, 129);
    EXPECT_EQ(first.green, 0);
    EXPECT_EQ(first.blue, 0);
    // The colour is matched on all its bits but registered by its three low bytes: 0xFFFFFFFF is
    // not taken for white, yet its record reads 255, 255, 255.
    const Userdefined_Colour_StructDF all = sxf_fake::WrittenOf<Userdefined_Colour_StructDF>(3, 1);
    EXPECT_EQ(all.red, 255);
    EXPECT_EQ(all.green, 255);
    EXPECT_EQ(all.blue, 255);

    // 240 user colours fill the table: the next one is black.
    for (int i = 0; i < 237; ++i) port.GetColorCode(RGB(1, 2, static_cast<uint8_t>(i)) | 0x02000000u);
    // Three user colours exist before the loop, and its 237 differ in their blue byte, so 3 + 237
    // = 240. The request after that registers nothing and answers the code of the first predefined
    // colour.
    EXPECT_EQ(sxf_fake::CountWritten(3), 240u);
    EXPECT_EQ(port.GetColorCode(RGB(9, 9, 9)), port.predefinedColorCodeOut[0]);
    EXPECT_EQ(sxf_fake::CountWritten(3), 240u);

    // A new file forgets the user colours of the last one.
    ASSERT_EQ(port.WriteColor(), 1);
    // The fake's log runs on over both files, so the total goes from 240 to 241. Had the port kept
    // its user colours, (129, 0, 0) would have been found under its old code and nothing added.
    const int again = port.GetColorCode(RGB(129, 0, 0));
    EXPECT_EQ(sxf_fake::CountWritten(3), 241u);
    EXPECT_EQ(again, sxf_fake::S().written.back().code);
}

TEST_F(WriteTablesTest, AfterACancelNoWriterClearsOrRegistersAnything) {
    TablePort port;
    port.tbl->head.layers = 1;
    port.tbl->head.fonts = 1;
    std::strcpy(port.tbl->font[0].name, "f");
    port.tbl->line_width[0] = 0.5;
    // 77 is a mark that no writer would set here. It must survive, which shows that WriteLayer
    // looks at goOn before it clears its codes; step staying 0 shows the same for the progress
    // bar.
    port.layerCodeOut[0] = 77;
    port.dlg.goOn = 0;
    EXPECT_EQ(port.WriteLayer(), 0);
    EXPECT_EQ(port.WriteColor(), 0);
    EXPECT_EQ(port.WriteLineType(), 0);
    EXPECT_EQ(port.WriteWide(), 0);
    EXPECT_EQ(port.WriteFont(), 0);
    EXPECT_TRUE(sxf_fake::S().written.empty());
    EXPECT_EQ(port.layerCodeOut[0], 77);
    EXPECT_EQ(port.step, 0);

    // Going on, each writer is one step of the bar.
    port.dlg.goOn = 1;
    port.WriteLayer();
    port.WriteColor();
    EXPECT_EQ(port.step, 2);
}

// The drawing's tables written by either library and read back by the
// reader's tables: what the user gets from a drawing saved and opened again.
class ReadBackPort : public CSxfPortBase {
public:
    // The edition is passed in, so one reader class serves both libraries; it must be the edition
    // that wrote the file. The table is the port's own, apart from the live drawing.
    explicit ReadBackPort(const SxfEdition& edition) : CSxfPortBase(edition) {
        AllocTable(false);
        dlg.goOn = 1;
    }
    using CSxfPortBase::edition_;
    using CSxfPortBase::GetLkind;
    using CSxfPortBase::GetWide;
    using CSxfPortBase::ReadTable;
    using CSxfPortBase::tbl;
    using CSxfPortBase::widthCount;
};

// Port is the writer under test. It writes from the live drawing, which the whole process shares,
// so the fields changed here are saved first and put back straight after the write.
template <class Port>
void TablesComeBack() {
    listcommon::testing::UsePlainDrawing(4);
    _TABLE* live = CZemInfo::_tbl;
    const TABLE_HEAD savedHead = live->head;
    LAYER_REC savedLayers[3];
    std::memcpy(savedLayers, live->layer, sizeof savedLayers);
    FONT_REC savedFont = live->font[0];
    LKIND_REC savedKinds[kLineKindCount];
    std::memcpy(savedKinds, live->lkind, sizeof savedKinds);
    double savedWidths[kLineWidthCount];
    std::memcpy(savedWidths, live->line_width, sizeof savedWidths);

    live->head.layers = 3;
    const char* names[] = {"基本", "", "補助"};
    for (int i = 0; i < 3; ++i) {
        std::memset(&live->layer[i], 0, sizeof live->layer[i]);
        std::strcpy(live->layer[i].name, names[i]);
        // The middle layer has both an empty name and state 0, so one record covers the renaming
        // and the state on the way back.
        live->layer[i].state = i == 1 ? 0 : 1;
    }
    live->head.fonts = 1;
    std::memset(&live->font[0], 0, sizeof live->font[0]);
    std::strcpy(live->font[0].name, "明朝");
    std::strcpy(live->font[0].face_name, "ＭＳ 明朝");
    // 0.5 stands before 0.35 and one slot is zero on purpose: five widths are registered, and they
    // come back in ascending order, not in the order of the drawing.
    const double widths[6] = {0.13, 0.25, 0.5, 0.35, 0.0, 0.7};
    std::memcpy(live->line_width, widths, sizeof widths);
    // The counts of the other kinds are cleared, so that only the two patterns set below can come
    // back as line types of the drawing.
    for (int k = 1; k <= 15; ++k) live->lkind[k].count = 0;
    live->lkind[1].count = 2;
    live->lkind[1].pattern[0] = 3;
    live->lkind[1].pattern[1] = 1;
    live->lkind[2].count = 4;
    for (int i = 0; i < 4; ++i) live->lkind[2].pattern[i] = i + 1;

    const char* root = std::getenv("KORVO_HOME");
    const std::filesystem::path folder = std::filesystem::path(root ? root : "/tmp") / "sxf_write_tables";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / (std::string("tables.") + Port::Edition().formName)).string();
    Port writer;
    const int written = writer.WriteFile(path.c_str());

    live->head = savedHead;
    std::memcpy(live->layer, savedLayers, sizeof savedLayers);
    live->font[0] = savedFont;
    std::memcpy(live->lkind, savedKinds, sizeof savedKinds);
    std::memcpy(live->line_width, savedWidths, sizeof savedWidths);
    // Checked only after the drawing is restored: a failing ASSERT returns from this function at
    // once and would leave the changed tables to the tests that follow.
    ASSERT_EQ(written, 1) << writer.Reason();

    ReadBackPort reader(Port::Edition());
    char buffers[4][100] = {};
    ASSERT_GE(reader.edition_.open(path.c_str(), 0, 0.001, 0.001, 0.001, 2, 1, buffers[0], buffers[1], buffers[2],
                                   buffers[3]),
              0);
    ASSERT_EQ(reader.ReadTable(), 1);
    reader.edition_.close();

    // The unary plus hands the macro a value instead of a reference to the record's field, and
    // turns a small integer into an int that prints as a number.
    ASSERT_EQ(+reader.tbl->head.layers, 3);
    EXPECT_STREQ(reader.tbl->layer[0].name, "基本");
    EXPECT_STREQ(reader.tbl->layer[1].name, "1") << "an empty name goes by its number";
    EXPECT_STREQ(reader.tbl->layer[2].name, "補助");
    EXPECT_EQ(+reader.tbl->layer[1].state, 0);
    EXPECT_EQ(+reader.tbl->layer[2].state, 1);
    ASSERT_EQ(+reader.tbl->head.fonts, 1);
    // The writer registers the face name, so the font's own name does not survive the trip and the
    // face name comes back in its place.
    EXPECT_STREQ(reader.tbl->font[0].name, "ＭＳ 明朝");
    EXPECT_EQ(reader.widthCount, 5);
    const double slots[5] = {0.13, 0.25, 0.35, 0.5, 0.7};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(+reader.tbl->line_width[i], slots[i]) << i;
    // The line types that keep the segment rule come back as the first
    // kinds of their segment counts.
    const LKIND_REC two = reader.tbl->lkind[1];
    EXPECT_EQ(+two.count, 2);
    EXPECT_DOUBLE_EQ(+two.pattern[0], 3);
    // This pattern was written from kind 2 and is found in kind 7: the reader places a line type
    // by its number of segments, so the index is not kept.
    const LKIND_REC four = reader.tbl->lkind[7];
    EXPECT_EQ(+four.count, 4);
    EXPECT_DOUBLE_EQ(+four.pattern[3], 4);
}

TEST_F(WriteTablesTest, TheTablesOfADrawingComeBackThroughTheP21Library) {
    TablesComeBack<CP21Port>();
}

TEST_F(WriteTablesTest, TheTablesOfADrawingComeBackThroughTheSfcLibrary) {
    TablesComeBack<CSfcPort>();
}

}  // namespace
}  // namespace sxf_write_tables_test
