// The reader's second phase: the native file written from the drawing
// table and the work files, opened by the program's own reader.
#include <cmath>
#include <string>
#include <vector>

#include "../src/sxf_native_io.h"
#include "../src/sxf_work_records.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "hatchset/hatchset.h"
#include "measureset/measureset.h"
#include "objset/objset.h"
#include "polyset/polyset.h"
#include "sxf_read_fixture.h"
#include "zeminfo/native_header.h"

namespace sxf_read_test {
namespace sxf_native_file_test {
namespace {

// Passes its argument by value, so the gtest macros, which take their operands by const reference,
// bind to a copy and not to the field inside the record. This matters where a record is packed,
// since a packed field cannot be bound to a reference.
template <typename T>
T V(T v) {
    return v;
}

// The store's reads by index.
class Store : public CSingleList {
public:
    using CSingleList::GetLine;
};

class NativeFileTest : public ReadPassTest {
protected:
    // Work files written by hand: the sheet's records, and composites with
    // theirs.
    void WriteSheet(const std::vector<char>& records) {
        // The terminator goes onto a copy, so callers pass bare records and an empty list still
        // makes a readable file that holds only EOF.
        std::vector<char> bytes = records;
        sxfwork::RecordBuffer(bytes).Name("EOF");
        WriteFile(Work("sheet.dat"), bytes);
    }
    // The layout is one 32-bit count, then for each composite its raw header, its records and an
    // EOF of its own. Two composites thus give count 2, header, records, EOF, header, records,
    // EOF. The count must equal the number of headers that follow.
    void WriteObjects(const std::vector<std::pair<Sfigorg_StructDF, std::vector<char>>>& composites) {
        std::vector<char> bytes;
        sxfwork::RecordBuffer buf(bytes);
        buf.PutInt(static_cast<int32_t>(composites.size()));
        for (const auto& c : composites) {
            buf.Put(&c.first, sizeof c.first);
            buf.Put(c.second.data(), c.second.size());
            buf.Name("EOF");
        }
        WriteFile(Work("object.dat"), bytes);
    }
    // Truncating lets a test write the same work file twice without bytes of the longer first
    // version remaining behind the second.
    static void WriteFile(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static Sfigorg_StructDF Org(const char* name, int kind) {
        // The record is zeroed first and the copy stops one byte short of the field, so the name
        // stays terminated even when it is cut.
        Sfigorg_StructDF o{};
        std::strncpy(o.name, name, sizeof o.name - 1);
        o.flag = kind;
        return o;
    }
    static LINE Line(double x1, double y1, double x2, double y2) {
        LINE l{};
        l.x1 = x1;
        l.y1 = y1;
        l.x2 = x2;
        l.y2 = y2;
        return l;
    }
};

// The line in each composite ends at a different x, 2 for plan, 3 for symbol, 4 for group and 1
// for the sheet itself, so a line read back tells where it came from. The file is checked twice,
// first as raw bytes and then through the program's reader.
TEST_F(NativeFileTest, ReadBackByTheProgramsReader) {
    Fake().Sheet("drawing", 3, 1).Locate("plan", 10, 20).Locate("symbol", 30, 40).Line(0, 0, 1, 1);
    Circle_StructDF circle{};
    circle.center_x = 5;
    circle.radius = 2;
    Fake().assemblies.back().Feature("CIRCLE", circle);
    Fake().Composite("plan", 1).Line(0, 0, 2, 2).Polyline({{0, 0}, {1, 0}, {1, 1}});
    Fake().Composite("symbol", 4).Line(0, 0, 3, 3);
    Fake().Composite("group", 3).Line(0, 0, 4, 4);
    ReadPhase();
    ASSERT_TRUE(NativePhase()) << port_.reason_;

    const std::vector<char> bytes = TargetBytes();
    // The single figures follow the table and the empty layer pages.
    const int16_t groups = port_.tbl->head.groups;
    // The offset grows with the table: 2 groups would put the counts at 11850 + 596 = 12446. It
    // takes the group count from the port's table after the phases have run, because the passes
    // fill that table.
    const size_t single = 11850 + 298 * static_cast<size_t>(groups);
    // Five 32-bit counts are copied from this offset, so the file must reach past these 20 bytes
    // before the memcpy.
    ASSERT_GT(bytes.size(), single + 20);
    int32_t counts[5];
    std::memcpy(counts, bytes.data() + single, sizeof counts);
    EXPECT_EQ(counts[1], 3);  // plan's, the drawing group's and the sheet's lines
    EXPECT_EQ(counts[2], 1);
    // The bar marks' count and the ten zeros behind it end the file.
    for (size_t i = bytes.size() - 44; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
    // The tag is read up to its terminator, and the service pack mark follows directly behind the
    // whole tag array, terminator included.
    EXPECT_EQ(std::string(bytes.data()), kTag50);
    EXPECT_EQ(std::string(bytes.data() + sizeof kTag50), kServicePackMark);

    // From here on the checks look at the static lists the reader has filled, no longer at the
    // bytes. The counts must agree with those found in the raw file.
    ASSERT_TRUE(ReadsBack());
    const int32_t* read = CSingleList::data.pos.count;
    EXPECT_EQ(V(read[1]), 3);
    EXPECT_EQ(V(read[2]), 1);
    // Composites in their order, the sheet's figures after them.
    Store store;
    // These are the x2 values of plan, group and the sheet. The 3 of symbol is missing because a
    // part's figures go to its master and not to the single figures.
    const double ends[] = {2, 4, 1};
    for (int i = 0; i < 3; ++i) {
        LINE line{};
        ASSERT_EQ(store.GetLine(i, &line), 1);
        EXPECT_DOUBLE_EQ(V(line.x2), ends[i]) << i;
    }
    EXPECT_EQ(V(CPolyList::No), 1);
    EXPECT_EQ(V(CObjectList::no_mstr), 2);  // the drawing group and the part
    EXPECT_EQ(V(CObjectList::No), 1);       // the part placed on the sheet
    // The head is copied out of the list before its fields are compared.
    const OBJ_PARAM insert = CObjectList::insert[0].head;
    EXPECT_STREQ(insert.name, "symbol");
    // Masters stand in the composites' order: the part first.
    EXPECT_STREQ(CObjectList::master[0].head.name, "symbol");
    // An insert finds its master by registration number, not by index, so both must carry the same
    // one. The masters are numbered consecutively in their order.
    EXPECT_EQ(V(insert.reg_no), V(CObjectList::master[0].head.reg_no));
    EXPECT_EQ(V(CObjectList::master[1].head.reg_no), V(CObjectList::master[0].head.reg_no) + 1);
    EXPECT_DOUBLE_EQ(V(insert.point.x), 30);
    // The composite of kind 1 becomes a layer group of the table, which is why plan appears here
    // and neither among the masters nor among the inserts.
    EXPECT_STREQ(CZemInfo::_tbl->group[0].name, "plan");
}

// Balloons and hatches carry arrays behind pointers, whose elements must be written behind the
// record. Each is followed by a record of another type: if the reader took too few or too many
// bytes for a list, the LINE or the LINEAR_DIMENSION after it would be misread.
TEST_F(NativeFileTest, RecordsWithListsAreCopiedWholeAndTheNextOnesReadRight) {
    std::vector<char> sheet;
    sxfwork::RecordBuffer s(sheet);
    auto balloon = std::make_unique<BALLOON>();
    DPT leader[2] = {{1, 2}, {3, 4}};
    balloon->leader_count = 2;
    // The record only points at the local array, which therefore has to live until the buffer has
    // taken the balloon.
    balloon->leader_points = leader;
    balloon->circle.radius = 5;
    std::strcpy(balloon->text.text, "A");
    s.Name("BALLOON");
    s.Balloon(*balloon);
    const LINE after = Line(7, 8, 9, 10);
    s.Name("LINE");
    s.Put(&after, sizeof after);
    WriteSheet(sheet);

    std::vector<char> plan;
    sxfwork::RecordBuffer p(plan);
    HATCH hatch{};
    LINE frame[1] = {Line(0, 0, 1, 0)};
    LINE pattern[2] = {Line(0, 0, 0, 1), Line(1, 0, 1, 1)};
    // The counts must match the arrays behind the pointers: one boundary line and two pattern
    // lines. The different numbers show a mix-up of the two lists when line_count is read back as
    // 2.
    hatch.boundary_line_count = 1;
    hatch.boundary_lines = frame;
    hatch.line_count = 2;
    hatch.lines = pattern;
    p.Name("FILL_AREA_STYLE_HATCHING");
    p.Hatch(hatch);
    auto dim = std::make_unique<MEASURE>();
    dim->kind = 500;
    p.Name("LINEAR_DIMENSION");
    p.Put(dim.get(), sizeof(MEASURE));
    // The part gets the same hatch and dimension as plan, so a count of 2 below would mean that a
    // part's records had leaked into the drawing's sections.
    std::vector<char> part = plan;  // a part's records stay out of the sections
    WriteObjects({{Org("plan", 1), plan}, {Org("symbol", 4), part}});
    // No reading phase runs before this: the native phase works from the two files written by
    // hand.
    ASSERT_TRUE(NativePhase()) << port_.reason_;

    ASSERT_TRUE(ReadsBack());
    ASSERT_EQ(V(CBalloonList::No), 1);
    const BALLOON b = CBalloonList::data[0];
    EXPECT_EQ(V(b.leader_count), 2);
    EXPECT_DOUBLE_EQ(V(b.circle.radius), 5);
    EXPECT_STREQ(CBalloonList::data[0].text.text, "A");
    EXPECT_EQ(V(CSingleList::data.pos.count[1]), 1);
    LINE line{};
    Store store;
    // This is the line that stood behind the balloon. Its y2 of 10 shows that the balloon's two
    // leader points were consumed exactly.
    ASSERT_EQ(store.GetLine(0, &line), 1);
    EXPECT_DOUBLE_EQ(V(line.y2), 10);
    ASSERT_EQ(V(CHatchingList::No), 1);
    EXPECT_EQ(V(CHatchingList::data[0].line_count), 2);
    EXPECT_EQ(V(CMeasureList::No), 1);
}

TEST_F(NativeFileTest, TheBitmapSectionSizesPaletteAndPixelsByTheBitCount) {
    struct Case {
        int bits, width, height;
        size_t palette, pixels;
    };
    // Rows are padded to four bytes: 5 pixels of 24 bits are 15 bytes, padded to 16, and 3 rows
    // make 48; 100 pixels of 1 bit are 13 bytes, padded to 16, and 10 rows make 160. Palette
    // entries take four bytes: 64 is 16 entries, 8 is 2, and the 8-bit case expects 1020, which is
    // 255 entries.
    for (const Case c : {Case{24, 5, 3, 0, 48}, Case{8, 3, 2, 1020, 8}, Case{4, 9, 1, 64, 8}, Case{1, 100, 10, 8, 160}}) {
        BITMAPINFOHEADER info{};
        info.biBitCount = static_cast<WORD>(c.bits);
        info.biWidth = c.width;
        info.biHeight = c.height;
        const sxfwork::BitmapBlocks blocks = sxfwork::BlocksOf(info);
        EXPECT_EQ(blocks.palette, c.palette) << c.bits;
        EXPECT_EQ(blocks.pixels, c.pixels) << c.bits;
    }
}

TEST_F(NativeFileTest, AMissingWorkFileEndsTheConversionNamingIt) {
    // Only the sheet's file is made, holding just its EOF, so the first writer that needs the
    // composites meets the missing object.dat.
    WriteSheet({});
    CFile out;
    ASSERT_TRUE(out.Open(Target().c_str(), CFile::modeCreate | CFile::modeReadWrite));
    EXPECT_EQ(port_.WriteSingleList(&out), 0);
    EXPECT_NE(port_.reason_.find("object.dat"), std::string::npos);
    // Clearing goOn is how a failure stops the rest: the writers that follow see it and return 0
    // without touching the file.
    EXPECT_EQ(port_.dlg.goOn, 0);
    // Every later writer then writes nothing.
    EXPECT_EQ(port_.WriteSheetFrameList(&out), 0);
    EXPECT_EQ(out.GetLength(), 0u);
}

TEST_F(NativeFileTest, ARasterImageReachesTheBitmapList) {
    // The image must lie in the test folder before the phases run, since the composite refers to
    // it only by the file name behind its $$RASTER$$ prefix.
    WriteBmp(folder_ + "/map.bmp");
    Fake().Sheet("s", 3, 1).Locate("$$RASTER$$map.bmp", 0, 0);
    // The closed outline gives the picture's place on the sheet, 30 by 20, while the pixel size
    // comes from the bitmap itself. The corner checked below is 30 and the width 3.
    Fake().Composite("$$RASTER$$map.bmp", 1).Polyline({{0, 0}, {30, 0}, {30, 20}, {0, 20}});
    ReadPhase();
    ASSERT_EQ(port_.rasterRead, 1);
    ASSERT_TRUE(NativePhase()) << port_.reason_;
    ASSERT_TRUE(ReadsBack());
    ASSERT_EQ(V(CBitmapList::No), 1);
    const BMPDATA b = CBitmapList::data[0];
    const BITMAPINFOHEADER info = b.info_header;
    EXPECT_EQ(V(info.biWidth), 3);
    EXPECT_EQ(V(info.biBitCount), 8);
    EXPECT_DOUBLE_EQ(V(b.corners[0].x), 30);
    EXPECT_EQ(b.pixels[0], 7);
    EXPECT_EQ(V(CObjectList::No), 0);  // the raster group gives no insert
}

// With nothing put into the fake, every section still has to be written with its zero count, or
// the reader would lose its place in the file.
TEST_F(NativeFileTest, AnEmptyDrawingStillMakesAFileTheReaderOpens) {
    ReadPhase();
    ASSERT_TRUE(NativePhase()) << port_.reason_;
    ASSERT_TRUE(ReadsBack());
    EXPECT_EQ(V(CSingleList::data.pos.count[1]), 0);
    EXPECT_EQ(V(CObjectList::No), 0);
}

}  // namespace
}  // namespace sxf_native_file_test
}  // namespace sxf_read_test
