// Reading the native file header of every version into the drawing table,
// from files built byte by byte, whole, damaged and truncated.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "header_files.h"

namespace {

// Put into the live table before each read, so a test can tell whether the window slot stored in a
// file has overwritten it.
constexpr HWND kLiveWindow = 0x1234;

// Pens as the reader hands them over: a two-byte count, low byte first, then 782 bytes a pen. Two
// pens make 2 + 2 * 782 = 1566 bytes.
std::vector<uint8_t> PenFileBytes() { return ReadWholeFile(HomeFile("TEMP\\T_PENSPEC.DAT")); }
// Layer sets as handed over: a 104-byte head with the count at byte 0 and a name at byte 4, then
// 1124 bytes a set, made of a 100-byte name and one state byte for each of 1024 layers.
std::vector<uint8_t> LayerSetFileBytes() { return ReadWholeFile(HomeFile("TEMP\\LAY_PAGE.DAT")); }

// Gives each test its own home folder and a restarted CZemInfo. The table, version and rates are
// static members, so they outlive any one CZemInfo object; that is why the probe restarts them
// both before the object is made and after it is gone.
class HeaderReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZemInfoStateProbe::Restart();
        home_ = std::make_unique<ScopedHome>(CurrentTestName());
        state_ = std::make_unique<CZemInfo>();
        table().head.drawing.window = kLiveWindow;
        // Nonzero, so that the 0 expected after a 5.0 read must have come from the file.
        table().head.drawing.background = 1;
    }
    void TearDown() override {
        // Reverse of SetUp: the CZemInfo object goes while its home folder is still there.
        state_.reset();
        ZemInfoStateProbe::Restart();
        home_.reset();
    }

    static _TABLE& table() { return *CZemInfo::_tbl; }

    std::string Save(const FileBytes& bytes, const char* name = "drawing.zem") {
        return bytes.WriteTo(Home() + "CHGFILE/" + name);
    }

    // Reads the header of `path` into the live table; the file's position
    // afterwards goes to *position.
    int Read(const std::string& path, uint64_t* position = nullptr) {
        CFile file;
        // EXPECT rather than ASSERT, because gtest's fatal assertions can be used only in
        // functions returning void.
        EXPECT_TRUE(OpenForRead(&file, path));
        int result = state_->ReadZemformat(&file, CZemInfo::_tbl);
        if (position) *position = file.GetPosition();
        return result;
    }

    // Same as Read, but through the one-argument overload, which reads a part file: it always
    // works on the live table and resets groups, fonts and layers instead of taking them from the
    // file.
    int ReadPart(const std::string& path, uint64_t* position = nullptr) {
        CFile file;
        EXPECT_TRUE(OpenForRead(&file, path));
        int result = state_->ReadZemformat(&file);
        if (position) *position = file.GetPosition();
        return result;
    }

    // Sentinel hand-over files, to see whether a read replaced them.
    void PutSentinelTempFiles() {
        // Three bytes are shorter than the 104-byte head any handed-over layer-set file has, so a
        // replaced sentinel cannot be mistaken for an untouched one. The two files also differ
        // from each other.
        WriteWholeFile(HomeFile("TEMP\\LAY_PAGE.DAT"), {1, 2, 3});
        WriteWholeFile(HomeFile("TEMP\\T_PENSPEC.DAT"), {4, 5, 6});
    }

    std::string Home() const { return home_->path(); }

    std::unique_ptr<ScopedHome> home_;
    std::unique_ptr<CZemInfo> state_;
};

// ---------------------------------------------------------------- 5.0

TEST_F(HeaderReadTest, Version50HeaderFillsTheTableAsStored) {
    size_t end = 0;
    std::string path = Save(Build50(Zem50{}, &end));
    uint64_t position = 0;
    ASSERT_EQ(Read(path, &position), 1);
    // The read must stop right behind the header, since the caller goes on reading from there.
    EXPECT_EQ(position, end);
    // Tag 100, counts and drawing header 290, 3 groups of 298, 5 layers of 257, line kinds and
    // widths 11356, 1 font of 299, 2 pens of 782, layer sets 104 + 4 * 1124: together 20388. A
    // change to any record size shows here first.
    EXPECT_EQ(end, 20388u);
    EXPECT_STREQ(CZemInfo::version, "Korvo-3D-Vr5.0");

    const DRAW_HEADER& drawing = table().head.drawing;
    // The unary plus turns a member into a plain value. EXPECT_EQ takes its arguments by
    // reference, which a member of a packed record does not allow, and a uint8_t promoted to int
    // is printed as a number, not as a character.
    EXPECT_EQ(+table().head.groups, 3);
    EXPECT_EQ(+table().head.layers, 5);
    EXPECT_EQ(+table().head.fonts, 1);
    EXPECT_EQ(+table().head.pens, 2);
    EXPECT_EQ(+drawing.window, kLiveWindow);  // the file's window slot is not taken
    EXPECT_EQ(+drawing.reserved[0], 0x33);
    EXPECT_STREQ(drawing.paper, "A4");
    EXPECT_EQ(+drawing.orientation, 20);
    EXPECT_EQ(+drawing.paper_width, 210);
    EXPECT_EQ(+drawing.paper_height, 297);
    EXPECT_EQ(+drawing.grid_x, 5);
    EXPECT_EQ(+drawing.grid_y, 6);
    EXPECT_EQ(+drawing.background, 0);
    EXPECT_EQ(+drawing.maximised, 1);

    const GROUP_REC& group = table().group[1];
    EXPECT_STREQ(group.name, "G1");
    EXPECT_EQ(+group.flags, 0x11);
    EXPECT_EQ(+group.origin_x, 101.0);  // 5.0 origins are not moved
    EXPECT_EQ(+group.origin_y, 201.0);
    EXPECT_EQ(+group.angle, 0.25);
    EXPECT_EQ(+group.scale_x, 51.0);
    EXPECT_EQ(+group.scale_y, 61.0);
    EXPECT_STREQ(table().layer[4].name, "L4");
    EXPECT_EQ(+table().layer[4].state, 1);
    EXPECT_STREQ(table().lkind[32].name, "K32");
    EXPECT_EQ(+table().lkind[5].pattern[1], 5.25);
    // 1.7 has no exact binary form, so this one is compared with a small tolerance. Values such as
    // 5.25 and 0.25 are exact and can use EXPECT_EQ.
    EXPECT_DOUBLE_EQ(+table().line_width[16], 1.7);
    EXPECT_STREQ(table().font[0].face_name, "Face0");
    EXPECT_EQ(+table().font[0].weight, 700);
    EXPECT_EQ(+table().font[0].pitch_and_family, 7);

    // A pen takes the index of the layer of its name; one whose layer is
    // not found and whose index names no layer gets layer 0.
    EXPECT_EQ(+table().pen[0].layer_index, 3);
    EXPECT_EQ(+table().pen[1].layer_index, 0);
    EXPECT_EQ(+table().pen[1].colour, 0xFF);
}

TEST_F(HeaderReadTest, Version50HandsOverLayerSetsAndPens) {
    size_t end = 0;
    FileBytes file = Build50(Zem50{}, &end);
    ASSERT_EQ(Read(Save(file)), 1);

    const std::vector<uint8_t>& bytes = file.Bytes();
    // The layer sets are the last block of the header: 104 + 4 * 1124 = 4600 bytes, so they start
    // at 20388 - 4600 = 15788. They are handed over byte for byte.
    size_t setsAt = end - (104 + 4 * 1124);
    std::vector<uint8_t> sets(bytes.begin() + setsAt, bytes.begin() + end);
    EXPECT_EQ(LayerSetFileBytes(), sets);

    std::vector<uint8_t> pens = PenFileBytes();
    ASSERT_EQ(pens.size(), 2u + 2 * 782);
    EXPECT_EQ(pens[0], 2);
    EXPECT_EQ(pens[1], 0);
    // The pens lie directly in front of the layer sets, at 15788 - 1564 = 14224.
    size_t pensAt = setsAt - 2 * 782;
    // Only the first 260 bytes of the pen can be compared with the file, because the layer index
    // behind them is worked out anew during the read.
    EXPECT_EQ(std::memcmp(pens.data() + 2, bytes.data() + pensAt, 260), 0);  // name, value
    int32_t index = -1;
    // Copied out with memcpy because offset 262 is not aligned for an int32_t.
    std::memcpy(&index, pens.data() + 2 + 260, 4);
    EXPECT_EQ(index, 3);  // the re-derived layer index
}

TEST_F(HeaderReadTest, NegativeCountsReadAsZero) {
    Zem50 z;
    // With no groups, layers, fonts or pens, the layer-set count lands at a fixed offset that can
    // be patched below.
    z.groups = z.layers = z.fonts = z.pens = 0;
    z.layer_sets = 0;
    FileBytes file = Build50(z);
    // The four 16-bit counts follow the 100-byte tag: groups at 100, layers at 102, fonts at 104,
    // pens at 106.
    file.PutAt<int16_t>(100, -4);
    file.PutAt<int16_t>(106, -1);
    file.PutAt<int32_t>(100 + 290 + 11356, -9);  // layer-set count
    ASSERT_EQ(Read(Save(file)), 1);
    EXPECT_EQ(+table().head.groups, 0);
    EXPECT_EQ(+table().head.pens, 0);
    std::vector<uint8_t> sets = LayerSetFileBytes();
    // The head is handed over even without any set, and its count is written as 0: the low byte of
    // the stored -9 would be 0xF7.
    ASSERT_EQ(sets.size(), 104u);
    EXPECT_EQ(sets[0], 0);
}

TEST_F(HeaderReadTest, ManyRecordsGrowTheTables) {
    Zem50 z;
    z.groups = 250;
    z.layers = 1024;
    z.pens = 101;
    ASSERT_EQ(Read(Save(Build50(z))), 1);
    // Capacity goes up in whole hundreds: 250 groups give 300, 1024 layers give 1100 and 101 pens
    // give 200. The indexes follow the order of the counts in the file, so 3 is the pens.
    EXPECT_EQ(CZemInfo::TableCapacity(0), 300);
    EXPECT_EQ(CZemInfo::TableCapacity(1), 1100);
    EXPECT_EQ(CZemInfo::TableCapacity(3), 200);
    EXPECT_GE(CZemInfo::GroupCapacity(), 250);
    // The last record of each grown table shows that the records were read to the end, not just
    // that room was made.
    EXPECT_STREQ(table().group[249].name, "G249");
    EXPECT_STREQ(table().layer[1023].name, "L1023");
}

// ---------------------------------------------------------------- 4.0

struct OriginCase {
    uint8_t orientation;
    // Half the paper's width and height as it lies: 297 by 210 in landscape gives 148.5 and 105,
    // and portrait swaps the two.
    double shift_x;
    double shift_y;
};

// gtest finds PrintTo by argument-dependent lookup and uses it to show the parameter; without it a
// failure would print the raw bytes of the struct.
void PrintTo(const OriginCase& c, std::ostream* os) { *os << (c.orientation == 20 ? "portrait" : "landscape"); }

class Version40Test : public HeaderReadTest, public ::testing::WithParamInterface<OriginCase> {};

TEST_P(Version40Test, OriginsMoveByHalfThePaper) {
    const OriginCase& c = GetParam();
    size_t end = 0;
    uint64_t position = 0;
    ASSERT_EQ(Read(Save(Build40(c.orientation, 2, 3, &end)), &position), 1);
    EXPECT_EQ(position, end);
    EXPECT_STREQ(CZemInfo::version, "Korvo-2D-Vr4.0");
    // A 4.0 file has a table area of fixed size, so these three counts do not depend on what was
    // filled in. Only pens and layer sets vary in number.
    EXPECT_EQ(+table().head.groups, 100);
    EXPECT_EQ(+table().head.layers, 1024);
    EXPECT_EQ(+table().head.fonts, 1024);
    EXPECT_EQ(+table().head.pens, 3);
    // In landscape group 1 goes from (101, 201) to (101 - 148.5, 201 - 105) = (-47.5, 96).
    EXPECT_EQ(+table().group[1].origin_x, 101.0 - c.shift_x);
    EXPECT_EQ(+table().group[1].origin_y, 201.0 - c.shift_y);
    // A group whose stored origin is 0 is moved as well, up to the last of the hundred.
    EXPECT_EQ(+table().group[99].origin_x, -c.shift_x);
    EXPECT_EQ(+table().head.drawing.window, kLiveWindow);
    EXPECT_STREQ(table().font[0].face_name, "Face0");
    EXPECT_STREQ(table().lkind[7].name, "K7");

    const SXFPEN_REC& pen = table().pen[2];
    EXPECT_STREQ(pen.name, "OldPen2");
    EXPECT_EQ(+pen.value, 9);
    EXPECT_EQ(+pen.layer_index, 3);
    EXPECT_EQ(+pen.line_width, 3);
    EXPECT_EQ(+pen.line_kind, 6);
    EXPECT_EQ(+pen.colour, 0x00112235);
    // The hand-over files have the same layout as after a 5.0 read, so whoever reads them need not
    // know the version: 104 + 2 * 1124 = 2352 bytes here and 2 + 3 * 782 = 2348 for the pens.
    EXPECT_EQ(LayerSetFileBytes().size(), 104u + 2 * 1124);
    EXPECT_EQ(PenFileBytes().size(), 2u + 3 * 782);
}

INSTANTIATE_TEST_SUITE_P(Papers, Version40Test,
                         ::testing::Values(OriginCase{10, 148.5, 105.0},
                                           OriginCase{20, 105.0, 148.5}));

// ---------------------------------------------------------------- 3.x

// A defaults file built byte by byte: 2 groups, 3 layers, 1 font, 1 pen.
void PutInitParam(uint8_t background) {
    // The layout is that of a 5.0 header without the 100-byte tag: counts at 0, drawing header at
    // 8, records from 290 on.
    FileBytes f;
    f.PutAt<int16_t>(0, 2);
    f.PutAt<int16_t>(2, 3);
    f.PutAt<int16_t>(4, 1);
    f.PutAt<int16_t>(6, 1);
    // A1 landscape differs in every value from the papers the old test files name, so a paper size
    // left over from the defaults is noticed.
    PutDrawHeader(&f, 8, "A1", 10, 841, 594);
    f.PutAt<uint8_t>(8 + 279, background);
    size_t at = 290;
    for (int g = 0; g < 2; ++g, at += 298) {
        PutGroup(&f, at, g);
        // Origins sit at bytes 258 and 266 of the 298-byte group. Both groups get 30 and 40 in
        // place of what PutGroup wrote, so tests can recognise an origin taken from the defaults.
        f.PutAt(at + 258, 30.0);
        f.PutAt(at + 266, 40.0);
    }
    for (int l = 0; l < 3; ++l, at += 257) PutLayer(&f, at, l);
    PutLineKindsAndWidths(&f, at);
    // Overwrites the name of the first line kind, to tell the defaults' line kinds from those
    // already in the table.
    f.PutTextAt(at, "InitKind");
    // 11220 bytes of line kinds and 136 of widths, the latter being 17 doubles, line_width[0] to
    // line_width[16].
    at += 11220 + 136;
    f.Reserve(at + 299);
    f.PutTextAt(at + 267, "InitFace");
    at += 299;
    PutPen(&f, at, 0, "L0");
    // Brings the file to its full length, since a defaults file that ends too early is not used at
    // all.
    f.Reserve(at + 782 + 124 + 20104);
    f.WriteTo(HomeFile("DATA\\init_param.dat"));
}

TEST_F(HeaderReadTest, Version356StartsFromTheDefaultsFile) {
    PutInitParam(1);
    // Must differ from the 1 given to the defaults file, or the background check below would prove
    // nothing.
    table().head.drawing.background = 0;
    size_t end = 0;
    uint64_t position = 0;
    ASSERT_EQ(Read(Save(Build35("Korvo-2D-Vr3.56", "A3", 20, 2, 1, &end)), &position), 1);
    EXPECT_EQ(position, end);
    EXPECT_STREQ(CZemInfo::version, "Korvo-2D-Vr3.56");

    const DRAW_HEADER& drawing = table().head.drawing;
    EXPECT_STREQ(drawing.paper, "A3");
    EXPECT_EQ(+drawing.orientation, 20);
    EXPECT_EQ(+drawing.paper_width, 297);
    EXPECT_EQ(+drawing.paper_height, 420);
    EXPECT_EQ(+drawing.grid_x, 7);
    EXPECT_EQ(+drawing.grid_y, 8);
    EXPECT_EQ(+drawing.background, 0);  // the table's own, not the defaults'
    EXPECT_EQ(+drawing.window, kLiveWindow);

    // From the defaults file: line kinds, fonts; the rest as the old header says.
    EXPECT_STREQ(table().lkind[0].name, "InitKind");
    EXPECT_EQ(+table().head.fonts, 1);
    EXPECT_STREQ(table().font[0].face_name, "InitFace");
    // The defaults file has only 2 groups and 3 layers; an old header always brings 10 and 256, so
    // both tables end up larger than the defaults left them.
    EXPECT_EQ(+table().head.groups, 10);
    EXPECT_EQ(+table().head.layers, 256);
    EXPECT_EQ(+table().group[1].flags, 1);
    EXPECT_EQ(+table().group[0].origin_x, 30.0);  // the defaults', not moved
    EXPECT_EQ(+table().group[0].origin_y, 40.0);
    // The old file stores one scale per group, g + 1, which has to reach both the group record and
    // the static rates. If only one of the two were set, they would disagree.
    for (int g = 0; g < 10; ++g) {
        EXPECT_EQ(+table().group[g].scale_x, g + 1.0);
        EXPECT_EQ(CZemInfo::xRate[g], g + 1.0);
        EXPECT_EQ(CZemInfo::yRate[g], g + 1.0);
    }
    EXPECT_STREQ(table().layer[255].name, "N255");
    EXPECT_EQ(+table().layer[255].state, 1);
    EXPECT_EQ(+table().layer[254].state, 0);
    EXPECT_EQ(+table().head.pens, 1);
    EXPECT_STREQ(table().pen[0].name, "OldPen0");
    EXPECT_STREQ(table().pen[0].layer_name, "L0");  // kept from the defaults

    // The layer sets keep group 0's layer states, in 1124-byte records.
    std::vector<uint8_t> sets = LayerSetFileBytes();
    ASSERT_EQ(sets.size(), 104u + 2 * 1124);
    EXPECT_EQ(sets[0], 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(sets.data() + 4), "now");
    const uint8_t* second = sets.data() + 104 + 1124;
    EXPECT_STREQ(reinterpret_cast<const char*>(second), "Set1");
    for (int l = 0; l < 256; ++l) EXPECT_EQ(second[100 + l], l == 1 ? 1 : 0) << l;
    // An old set has 256 layer states, which fill bytes 100 to 355. The remaining 768 bytes belong
    // to layers 256 to 1023 and must be zero, not leftover memory.
    for (int b = 356; b < 1124; ++b) ASSERT_EQ(second[b], 0) << b;
}

TEST_F(HeaderReadTest, OldGroupScalesThatAreNoPositiveNumberReadAsFullSize) {
    FileBytes file = Build35("Korvo-2D-Vr3.53", "A4", 10, 0, 0);
    // Start of the ten group scales in the file, eight bytes each, so group 2 is at scales + 16.
    const size_t scales = 625 + 258570;
    file.PutAt(scales + 8 * 2, 0.0);
    file.PutAt(scales + 8 * 3, -5.0);
    // Every comparison with NaN is false, so a check for scale <= 0 would let it through; the test
    // has to be of the form !(scale > 0).
    file.PutAt(scales + 8 * 4, std::numeric_limits<double>::quiet_NaN());
    ASSERT_EQ(Read(Save(file)), 1);
    for (int g : {2, 3, 4}) {
        EXPECT_EQ(+table().group[g].scale_x, 1.0) << g;
        EXPECT_EQ(CZemInfo::xRate[g], 1.0) << g;
    }
    // The builder's own g + 1 shows that a neighbouring good scale is kept.
    EXPECT_EQ(+table().group[5].scale_x, 6.0);
}

struct Notes30Case {
    int16_t orientation;
    uint8_t expected_orientation;
    // Both grid steps are 7 and 8 in the built file; 0 here means the grid was dropped along with
    // the unusable orientation.
    int16_t grid;
    int width;
    int height;
};

void PrintTo(const Notes30Case& c, std::ostream* os) { *os << "orientation " << c.orientation; }

class Notes30Test : public HeaderReadTest, public ::testing::WithParamInterface<Notes30Case> {};

TEST_P(Notes30Test, AnOrientationOutsideTenAndTwentyMeansLandscapeWithoutGrid) {
    const Notes30Case& c = GetParam();
    ASSERT_EQ(Read(Save(Build35("Korvo-2D-Vr3.53", "A3", c.orientation, 0, 0))), 1);
    const DRAW_HEADER& drawing = table().head.drawing;
    EXPECT_EQ(+drawing.orientation, c.expected_orientation);
    EXPECT_EQ(+drawing.grid_x, c.grid);
    EXPECT_EQ(+drawing.paper_width, c.width);
    EXPECT_EQ(+drawing.paper_height, c.height);
}

// 11 lies between the two valid values, so it shows that exactly 10 and 20 are accepted and not
// the range between them.
INSTANTIATE_TEST_SUITE_P(Orientations, Notes30Test,
                         ::testing::Values(Notes30Case{0, 10, 0, 420, 297},
                                           Notes30Case{11, 10, 0, 420, 297},
                                           Notes30Case{10, 10, 7, 420, 297},
                                           Notes30Case{20, 20, 7, 297, 420}));

struct BehindFiguresCase {
    const char* tag;
    int32_t counts[6];  // points, lines, circles, ellipses, fifth kind, texts
    // Bytes the figures take in front of the header. It has to agree with the counts and the
    // version's record sizes, because the reader works out from those how far to skip.
    size_t figure_bytes;
};

void PrintTo(const BehindFiguresCase& c, std::ostream* os) { *os << c.tag; }

class BehindFiguresTest : public HeaderReadTest,
                          public ::testing::WithParamInterface<BehindFiguresCase> {};

TEST_P(BehindFiguresTest, HeaderIsFoundBehindTheSingleFigures) {
    const BehindFiguresCase& c = GetParam();
    ASSERT_EQ(Read(Save(Build30(c.tag, c.counts, c.figure_bytes, "B5", 20))), 1);
    EXPECT_STREQ(CZemInfo::version, c.tag);
    EXPECT_STREQ(table().head.drawing.paper, "B5");
    EXPECT_EQ(+table().head.drawing.paper_width, 182);
    EXPECT_STREQ(table().layer[10].name, "N10");
    EXPECT_STREQ(table().pen[0].name, "OldPen0");
}

// Record sizes depend on the version. In 3.0 they are 36, 66, 58, 74, 77 and 200 bytes; in 3.5 the
// first five kinds are one byte longer, which makes 2238 bytes instead of 2223. A text has 201
// bytes in 3.52. The -3 points of the last case count as none, so the header follows at once.
INSTANTIATE_TEST_SUITE_P(
    Versions, BehindFiguresTest,
    ::testing::Values(BehindFiguresCase{"Korvo-2D-Vr3.0", {1, 2, 3, 4, 5, 6}, 36 + 132 + 174 + 296 + 385 + 1200},
                      BehindFiguresCase{"Korvo-2D-Vr3.5", {1, 2, 3, 4, 5, 6}, 37 + 134 + 177 + 300 + 390 + 1200},
                      BehindFiguresCase{"Korvo-2D-Vr3.52", {2, 1, 0, 0, 0, 1}, 74 + 67 + 201},
                      BehindFiguresCase{"Korvo-2D-Vr3.51", {-3, 0, 0, 0, 0, 0}, 0}));

// ---------------------------------------------------------------- 2.0

TEST_F(HeaderReadTest, Version20KeepsItsHeaderBehindWholePagesOfFigures) {
    // 2.0 stores figures in pages of 100 records, and a page begun is there in full: 1 point takes
    // 3600 bytes and 150 texts take two pages of 19900, so 43400 bytes lie in front of the header.
    const int32_t counts[6] = {1, 0, 0, 0, 0, 150};
    ASSERT_EQ(Read(Save(Build20(counts, 3600 + 2 * 19900))), 1);
    EXPECT_STREQ(CZemInfo::version, "Korvo-2D-Vr2.0");
    const DRAW_HEADER& drawing = table().head.drawing;
    EXPECT_STREQ(drawing.paper, "B4");
    EXPECT_EQ(+drawing.orientation, 10);
    EXPECT_EQ(+drawing.paper_width, 364);
    EXPECT_EQ(+drawing.grid_x, 7);
    EXPECT_EQ(+drawing.grid_y, 8);
    EXPECT_EQ(+table().group[9].scale_y, 11.0);
    EXPECT_EQ(CZemInfo::xRate[0], 2.0);
    EXPECT_STREQ(table().layer[2].name, "Lay2");
    EXPECT_STREQ(table().layer[3].name, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(+table().layer[3].state, 1);

    std::vector<uint8_t> sets = LayerSetFileBytes();
    ASSERT_EQ(sets.size(), 104u + 1124);
    EXPECT_EQ(sets[0], 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(sets.data() + 4), "KORVO DATA");
    EXPECT_STREQ(reinterpret_cast<const char*>(sets.data() + 104), "KORVO DATA");
    // State byte of layer 3 in the only set: behind the 104-byte head and the set's 100-byte name,
    // at 207. It agrees with the state of layer 3 in the table.
    EXPECT_EQ(sets[104 + 100 + 3], 1);
    EXPECT_EQ(sets[104 + 100 + 4], 0);
    // No pens are handed over, but the file is still written, all zero, so its leading count reads
    // 0 and no pens of an earlier drawing remain.
    EXPECT_EQ(PenFileBytes(), std::vector<uint8_t>(113, 0));
}

// Headers before 4.0 hold no group origins: a drawing of such a file keeps
// the defaults' origins as they are, so that it stands where the same
// drawing of a 5.0 file stands on its paper. Only a 4.0 table area's
// origins are moved (Version40Test).
TEST_F(HeaderReadTest, OldHeadersKeepTheDefaultsOrigins) {
    const int32_t counts[6] = {0, 0, 0, 0, 0, 0};
    const std::pair<const char*, FileBytes> files[] = {
        {"2.0", Build20(counts, 0)},
        {"3.0", Build30("Korvo-2D-Vr3.0", counts, 0, "B4", 10)},
        {"3.56", Build35("Korvo-2D-Vr3.56", "A3", 20, 0, 0)},
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        PutInitParam(1);
        // Wipes out the 30 and 40 left by the previous round; otherwise a version that never read
        // the defaults would pass.
        table().group[1].origin_x = table().group[1].origin_y = -1.0;
        ASSERT_EQ(Read(Save(file)), 1);
        ASSERT_GE(+table().head.groups, 2);
        EXPECT_EQ(+table().group[1].origin_x, 30.0);
        EXPECT_EQ(+table().group[1].origin_y, 40.0);
        // Group 9 lies beyond the two groups of the defaults file and gets a zero origin.
        EXPECT_EQ(+table().group[9].origin_x, 0.0);
    }
}

TEST_F(HeaderReadTest, WithoutADefaultsFileOldFilesKeepTheTable) {
    // The result is ignored, as the file need not exist.
    std::remove(HomeFile("DATA\\init_param.dat").c_str());
    std::strcpy(table().lkind[3].name, "mine");
    table().head.fonts = 1;
    std::strcpy(table().font[0].face_name, "MyFace");
    ASSERT_EQ(Read(Save(Build35("Korvo-2D-Vr3.54", "A4", 10, 0, 0))), 1);
    EXPECT_STREQ(table().lkind[3].name, "mine");
    EXPECT_STREQ(table().font[0].face_name, "MyFace");
    // The group count still comes from the old header; only what that header lacks is left as it
    // was in the table.
    EXPECT_EQ(+table().head.groups, 10);
}

TEST_F(HeaderReadTest, AShortDefaultsFileIsIgnoredWhole) {
    PutInitParam(1);
    std::vector<uint8_t> init = ReadWholeFile(HomeFile("DATA\\init_param.dat"));
    // Cuts at 986 bytes, behind both groups and 100 bytes into the first layer. A reader that
    // stored records as it went would already have put "G0" into the table, which the last check
    // rules out.
    init.resize(290 + 298 * 2 + 100);
    WriteWholeFile(HomeFile("DATA\\init_param.dat"), init);
    std::strcpy(table().lkind[0].name, "mine");
    ASSERT_EQ(Read(Save(Build35("Korvo-2D-Vr3.55", "A4", 10, 0, 0))), 1);
    EXPECT_STREQ(table().lkind[0].name, "mine");
    EXPECT_STRNE(table().group[0].name, "G0");
}

// ---------------------------------------------------------------- refusals

struct DamagedCase {
    const char* label;
    // A function rather than a ready file, so that the bytes are built when the test runs.
    FileBytes (*build)();
    size_t keep;  // bytes kept; 0: the whole file
    CZemInfo::HeaderError error;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.label; }

size_t End50() {
    size_t end = 0;
    Build50(Zem50{}, &end);
    return end;
}
// The arguments must match those of Whole40, and End35's those of Whole35. Otherwise End - 1 would
// no longer cut off exactly the last header byte.
size_t End40() {
    size_t end = 0;
    Build40(10, 2, 3, &end);
    return end;
}
size_t End35() {
    size_t end = 0;
    Build35("Korvo-2D-Vr3.56", "A4", 10, 2, 1, &end);
    return end;
}

FileBytes Whole50() { return Build50(Zem50{}); }
FileBytes Whole40() { return Build40(10, 2, 3); }
FileBytes Whole35() { return Build35("Korvo-2D-Vr3.56", "A4", 10, 2, 1); }
FileBytes Whole352() {
    const int32_t counts[6] = {2, 0, 0, 0, 0, 0};
    // 74 bytes are the two points of 37 bytes each that the counts announce.
    return Build30("Korvo-2D-Vr3.52", counts, 74, "A4", 10);
}
FileBytes Whole20() {
    const int32_t counts[6] = {1, 0, 0, 0, 0, 0};
    return Build20(counts, 3600);
}
FileBytes HugeLayerSets50() {
    Zem50 z;
    z.layer_sets = 0;
    // The count is written without any records behind it. 0x7FFFFFFF * 1124 does not fit in 32
    // bits, so the size has to be worked out in a wider type before it is compared with the file's
    // length.
    z.layer_set_count = 0x7FFFFFFF;
    return Build50(z);
}
FileBytes HugePens40() {
    FileBytes f = Build40(10, 0, 0);
    // The pen count of a 4.0 file follows the 100-byte tag, the fixed table area of 610782 bytes
    // and the layer-set head, which has no sets behind it here.
    f.PutAt<int32_t>(100 + 610782 + 104, 40000);
    return f;
}
FileBytes CountsBeyondFile50() {
    FileBytes f = Build50(Zem50{});
    f.PutAt<int16_t>(106, 32000);  // pens
    return f;
}
FileBytes FiguresBeyondFile352() {
    FileBytes f = Whole352();
    // Six 32-bit counts stand at the start of the file, so the sixth, the texts, is at byte 20. As
    // with the layer sets, count times record size exceeds 32 bits.
    f.PutAt<int32_t>(20, 0x7FFFFFFF);  // texts
    return f;
}
FileBytes UnknownTag() {
    FileBytes f = Build50(Zem50{});
    // Same length as the real tag, so it replaces it completely. The rest stays a good 5.0 file,
    // which leaves the tag as the only ground for refusal.
    f.PutTextAt(0, "Korvo-2D-Vr9.9");
    return f;
}

class DamagedHeaderTest : public HeaderReadTest,
                          public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedHeaderTest, IsRefusedAndChangesNothing) {
    const DamagedCase& c = GetParam();
    PutSentinelTempFiles();
    std::strcpy(CZemInfo::version, "before");
    table().head.groups = 2;
    std::strcpy(table().group[1].name, "mine");
    CZemInfo::xRate[1] = 4.0;
    // Taken after the marks above and before the read, so it holds a table, version and rate that
    // differ from freshly started ones. A reader that resets them before it refuses would be
    // caught.
    TableSnapshot before = TableSnapshot::OfLive();

    FileBytes file = c.build();
    if (c.keep) file.CutTo(c.keep);
    // Starts at 1 so that the 0 expected below must come from the file itself: a refused read puts
    // it back to its beginning.
    uint64_t position = 1;
    EXPECT_EQ(Read(Save(file), &position), 0);
    EXPECT_EQ(CZemInfo::LastHeaderError(), c.error);
    EXPECT_TRUE(TableSnapshot::OfLive() == before);
    EXPECT_EQ(LayerSetFileBytes(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(PenFileBytes(), (std::vector<uint8_t>{4, 5, 6}));
    EXPECT_EQ(position, 0u);
}

// The End functions are called while this array is initialised, before main runs, so the builders
// must work without a home folder or a CZemInfo object.
const DamagedCase kDamaged[] = {
    {"5.0 one byte short", &Whole50, End50() - 1, CZemInfo::kHeaderTruncated},
    {"5.0 inside the groups", &Whole50, 500, CZemInfo::kHeaderTruncated},
    {"5.0 tag only", &Whole50, 100, CZemInfo::kHeaderTruncated},
    {"5.0 layer sets beyond the file", &HugeLayerSets50, 0, CZemInfo::kHeaderTruncated},
    {"5.0 pens beyond the file", &CountsBeyondFile50, 0, CZemInfo::kHeaderTruncated},
    {"4.0 one byte short", &Whole40, End40() - 1, CZemInfo::kHeaderTruncated},
    {"4.0 inside the table area", &Whole40, 300000, CZemInfo::kHeaderTruncated},
    {"4.0 pens beyond the file", &HugePens40, 0, CZemInfo::kHeaderTruncated},
    {"3.56 one byte short", &Whole35, End35() - 1, CZemInfo::kHeaderTruncated},
    {"3.56 inside the layer area", &Whole35, 1000, CZemInfo::kHeaderTruncated},
    {"3.52 header cut", &Whole352, 80 + 74 + 300, CZemInfo::kHeaderTruncated},
    {"3.52 figures beyond the file", &FiguresBeyondFile352, 0, CZemInfo::kHeaderTruncated},
    {"3.52 figures cut", &Whole352, 60, CZemInfo::kHeaderTruncated},
    {"2.0 layer area cut", &Whole20, 80 + 3600 + 605 + 40000, CZemInfo::kHeaderTruncated},
    {"one-byte file", &Whole20, 1, CZemInfo::kHeaderTruncated},
    {"unknown tag", &UnknownTag, 0, CZemInfo::kHeaderUnknownTag},
};

INSTANTIATE_TEST_SUITE_P(Files, DamagedHeaderTest, ::testing::ValuesIn(kDamaged));

TEST_F(HeaderReadTest, AHandOverFileThatCannotBeWrittenRefusesTheHeader) {
    for (const char* name : {"TEMP/LAY_PAGE.DAT", "TEMP/T_PENSPEC.DAT"}) {
        SCOPED_TRACE(name);
        // Both files go first, so that in each round exactly one name is blocked. In the second
        // round the layer-set file can be written and only the pens fail, and the table must still
        // stay as it was.
        std::remove((Home() + "TEMP/LAY_PAGE.DAT").c_str());
        std::remove((Home() + "TEMP/T_PENSPEC.DAT").c_str());
        // A folder in the file's place: the file cannot be replaced.
        CreateDirectories((Home() + name).c_str());
        TableSnapshot before = TableSnapshot::OfLive();
        EXPECT_EQ(Read(Save(Build50(Zem50{}))), 0);
        EXPECT_EQ(CZemInfo::LastHeaderError(), CZemInfo::kHeaderTempFile);
        EXPECT_TRUE(TableSnapshot::OfLive() == before);
        RemoveDirectory((Home() + name).c_str());
    }
}

// An open of the same drawing again finds the hand-over files holding what
// it hands over and leaves them in place; a file of the same length with
// other bytes is replaced.
TEST_F(HeaderReadTest, AHandOverFileHoldingItsBytesAlreadyIsLeftInPlace) {
    const std::string path = Save(Build50(Zem50{}));
    ASSERT_EQ(Read(path), 1);
    const std::vector<uint8_t> handedOver = LayerSetFileBytes();
    ASSERT_FALSE(handedOver.empty());
    // The contents would be equal either way. The inode number tells whether the file itself was
    // exchanged for a new one.
    auto inode = [&] {
        struct stat st {};
        EXPECT_EQ(stat((Home() + "TEMP/LAY_PAGE.DAT").c_str(), &st), 0);
        return st.st_ino;
    };
    const auto first = inode();
    ASSERT_EQ(Read(path), 1);
    EXPECT_EQ(inode(), first);

    std::vector<uint8_t> other = handedOver;
    // Flips only the last byte, so neither the length nor a comparison of the beginning is enough
    // to notice the difference.
    other.back() ^= 0xFF;
    WriteWholeFile(HomeFile("TEMP\\LAY_PAGE.DAT"), other);
    ASSERT_EQ(Read(path), 1);
    EXPECT_EQ(LayerSetFileBytes(), handedOver);
}

// ---------------------------------------------------------------- other tables

TEST_F(HeaderReadTest, AnotherTableIsFilledAndTheLiveOneLeftAlone) {
    // The record arrays belong to the caller and must outlive the table, which only points into
    // them. Each has room for kForeignTableRecords records.
    std::vector<GROUP_REC> groups(CZemInfo::kForeignTableRecords);
    std::vector<LAYER_REC> layers(CZemInfo::kForeignTableRecords);
    std::vector<FONT_REC> fonts(CZemInfo::kForeignTableRecords);
    std::vector<SXFPEN_REC> pens(CZemInfo::kForeignTableRecords);
    auto other = std::make_unique<_TABLE>();
    other->group = groups.data();
    other->layer = layers.data();
    other->font = fonts.data();
    other->pen = pens.data();
    other->head.drawing.window = 77;
    TableSnapshot live = TableSnapshot::OfLive();

    CFile file;
    ASSERT_TRUE(OpenForRead(&file, Save(Build50(Zem50{}))));
    ASSERT_EQ(state_->ReadZemformat(&file, other.get()), 1);
    EXPECT_EQ(+other->head.groups, 3);
    EXPECT_EQ(+other->head.drawing.window, 77u);
    EXPECT_STREQ(groups[2].name, "G2");
    EXPECT_EQ(+pens[0].layer_index, 3);

    TableSnapshot after = TableSnapshot::OfLive();
    // Only `version` tells of the read.
    EXPECT_EQ(std::memcmp(after.bytes.data(), live.bytes.data(), live.bytes.size() - 100), 0);
}

TEST_F(HeaderReadTest, AnotherTableRefusesMoreRecordsThanItHolds) {
    std::vector<GROUP_REC> groups(CZemInfo::kForeignTableRecords);
    std::vector<LAYER_REC> layers(CZemInfo::kForeignTableRecords);
    std::vector<FONT_REC> fonts(CZemInfo::kForeignTableRecords);
    std::vector<SXFPEN_REC> pens(CZemInfo::kForeignTableRecords);
    auto other = std::make_unique<_TABLE>();
    other->group = groups.data();
    other->layer = layers.data();
    other->font = fonts.data();
    other->pen = pens.data();
    const int records[4] = {1024, 1024, 1024, 1024};
    TableSnapshot before = TableSnapshot::Of(other.get(), records, false);

    Zem50 z;
    // One layer more than the 1024 there is room for. The live table would grow, but the arrays of
    // another table are the caller's and cannot, so the read is refused before anything is stored.
    z.layers = 1025;
    CFile file;
    ASSERT_TRUE(OpenForRead(&file, Save(Build50(z))));
    EXPECT_EQ(state_->ReadZemformat(&file, other.get()), 0);
    EXPECT_EQ(CZemInfo::LastHeaderError(), CZemInfo::kHeaderTooLarge);
    EXPECT_TRUE(TableSnapshot::Of(other.get(), records, false) == before);
}

// ---------------------------------------------------------------- part files

TEST_F(HeaderReadTest, PartFileResetsToOneHundredPlainGroups) {
    PutSentinelTempFiles();
    size_t end = 0;
    uint64_t position = 0;
    ASSERT_EQ(ReadPart(Save(Build50(Zem50{}, &end)), &position), 1);
    EXPECT_EQ(position, end);
    EXPECT_STREQ(CZemInfo::version, "Korvo-3D-Vr5.0");
    // The file has 3 groups, 5 layers and 1 font; a part file gives these up for full default
    // tables and keeps only its own 2 pens.
    EXPECT_EQ(+table().head.groups, 100);
    EXPECT_EQ(+table().head.layers, 1024);
    EXPECT_EQ(+table().head.fonts, 1024);
    EXPECT_EQ(+table().head.pens, 2);
    for (int g = 0; g < 100; ++g) {
        const GROUP_REC& group = table().group[g];
        ASSERT_EQ(+group.origin_x, 0.0) << g;
        ASSERT_EQ(+group.origin_y, 0.0) << g;
        ASSERT_EQ(+group.angle, 0.0) << g;
        ASSERT_EQ(+group.scale_x, 1.0) << g;
        ASSERT_EQ(+group.flags, 1) << g;
        ASSERT_EQ(CZemInfo::xRate[g], 1.0) << g;
    }
    for (int l = 0; l < 1024; ++l) ASSERT_EQ(+table().layer[l].state, 1) << l;
    const DRAW_HEADER& drawing = table().head.drawing;
    EXPECT_EQ(drawing.paper[0], 0);
    EXPECT_EQ(+drawing.orientation, 0);
    EXPECT_EQ(+drawing.grid_shown, 0);
    EXPECT_EQ(+drawing.grid_x, 5);  // the rest of the drawing header is read
    EXPECT_EQ(+drawing.window, kLiveWindow);
    // A part file's layer sets are not handed over, so those of the open drawing stay in place.
    EXPECT_EQ(LayerSetFileBytes(), (std::vector<uint8_t>{1, 2, 3}));
}

struct PartCase {
    const char* label;
    FileBytes (*build)();
    // Gives the position expected after the read, which is where the figures can be read from.
    size_t (*end)();
};

void PrintTo(const PartCase& c, std::ostream* os) { *os << c.label; }

// In 3.52 and 2.0 files the figures come before the header, so after reading the header the file
// has to go back to its start, where the counts are.
size_t Zero() { return 0; }

class PartFileTest : public HeaderReadTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(PartFileTest, MovesTheFileToTheSingleFigures) {
    const PartCase& c = GetParam();
    // Not 0, or the cases expecting 0 would pass without the position being set.
    uint64_t position = 1;
    ASSERT_EQ(ReadPart(Save(c.build()), &position), 1);
    EXPECT_EQ(position, c.end());
    EXPECT_EQ(+table().group[0].origin_x, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Versions, PartFileTest,
                         ::testing::Values(PartCase{"4.0", &Whole40, &End40},
                                           PartCase{"3.56", &Whole35, &End35},
                                           PartCase{"3.52", &Whole352, &Zero},
                                           PartCase{"2.0", &Whole20, &Zero}));

TEST_F(HeaderReadTest, TruncatedPartFileChangesNothing) {
    TableSnapshot before = TableSnapshot::OfLive();
    FileBytes file = Build50(Zem50{});
    // Drops the last byte of the layer sets. A part read does not hand them over, yet it still
    // refuses a file in which they are incomplete.
    file.CutTo(End50() - 1);
    EXPECT_EQ(ReadPart(Save(file)), 0);
    EXPECT_EQ(CZemInfo::LastHeaderError(), CZemInfo::kHeaderTruncated);
    EXPECT_TRUE(TableSnapshot::OfLive() == before);
}

}  // namespace
