// The reader's first phase: groups from the composite figures, the sheet
// with its placements, composite curves and composite figures into their
// work files, and the raster image a composite places.
#include <sys/inotify.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "../src/sxf_work_records.h"
#include "sxf_read_fixture.h"

namespace sxf_read_test {
namespace sxf_read_sheet_test {
namespace {

using sxfwork::Kind;

// A packed field by value, for the checks.
template <typename T>
T V(T v) {
    // The checks of gtest bind their arguments to references, which a packed field cannot give.
    // The parameter is an ordinary copy that they can bind to.
    return v;
}

// One record of a work file: its name and the bytes behind it, left undecoded until a test says
// which struct they are.
struct WorkRecord {
    std::string name;
    std::vector<char> payload;

    template <typename T>
    T As() const {
        T t{};
        // Copies no more than the payload holds, and the rest of the struct stays zero. A struct
        // with room for more vertices than were written can thus still be read for its head.
        std::memcpy(&t, payload.data(), std::min(sizeof t, payload.size()));
        return t;
    }
    int16_t Group() const {
        int16_t g = 0;
        // The group lies at another offset in a text than in the other figures, so the name
        // decides where to look. Nothing checks the length: the payload must reach that far.
        std::memcpy(&g, payload.data() + (name == "TEXT" ? offsetof(H_WRD, group) : offsetof(H_FIG, group)), sizeof g);
        return g;
    }
};

// A composite in object.dat: its own struct first, then its records up to an EOF name.
struct WorkComposite {
    Sfigorg_StructDF org;
    std::vector<WorkRecord> records;
};

// Reads one list and its closing EOF name, so the next read starts right behind it. ObjectFile
// depends on that to find the following composite.
std::vector<WorkRecord> RecordsUpToEof(sxfwork::WorkIn& in) {
    std::vector<WorkRecord> out;
    char name[sxfwork::kNameBytes + 1];
    for (sxfwork::ReadName(in, name); std::strcmp(name, "EOF") != 0; sxfwork::ReadName(in, name)) {
        WorkRecord r{name, {}};
        // The length of a payload follows from the kind its name stands for. It has to be taken in
        // full, or the next name would be read out of the middle of it.
        sxfwork::TakePayload(in, sxfwork::KindOf(name), &r.payload);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<WorkRecord> SheetFile(const std::string& path) {
    CFile f;
    EXPECT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    sxfwork::WorkIn in(&f);
    std::vector<WorkRecord> out = RecordsUpToEof(in);
    // Nothing may follow the EOF name: stray bytes would mean a record of the wrong length or a
    // second list.
    EXPECT_EQ(in.Remaining(), 0u);
    return out;
}

std::vector<WorkComposite> ObjectFile(const std::string& path) {
    CFile f;
    EXPECT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    sxfwork::WorkIn in(&f);
    // The file opens with the number of composites; each then brings its struct and its own list,
    // even when the list is empty.
    std::vector<WorkComposite> out(static_cast<size_t>(in.Int()));
    for (WorkComposite& c : out) {
        in.Read(&c.org, sizeof c.org);
        c.records = RecordsUpToEof(in);
    }
    EXPECT_EQ(in.Remaining(), 0u);
    return out;
}

class ReadSheetTest : public ReadPassTest {
protected:
    int Groups() const {
        // The count is copied out of the packed header first, so callers get a plain int they can
        // hand to a check.
        const int16_t n = port_.tbl->head.groups;
        return n;
    }
};

TEST_F(ReadSheetTest, EachCompositeKindMakesItsGroupAndTheSheetComesLast) {
    struct Case {
        const char* name;
        int kind;
    };
    // A part named "sheet" makes no group, so the sheet still gets one.
    for (const Case c : {Case{"plan", 1}, Case{"survey", 2}, Case{"group", 3}, Case{"symbol", 4}, Case{"sheet", 4},
                         Case{"odd", 7}})
        Fake().Composite(c.name, c.kind).Line(0, 0, 1, 1);
    // Kinds 1, 2 and 3 give the groups 0, 1 and 2. The two parts and the unknown kind 7 give none,
    // and the sheet's own group is added behind them as number 3.
    ASSERT_EQ(port_.GetGroupName(port_.srcPath), 1);
    EXPECT_EQ(Fake().opens, 1);
    EXPECT_EQ(Fake().closes, 1);
    ASSERT_EQ(Groups(), 4);
    const struct {
        const char* name;
        uint8_t flags;
    } expected[] = {{"plan", 0x01}, {"survey", 0x11}, {"group", 0x21}, {"sheet", 0x01}};
    // The low bit is set in all four groups, and the upper half of the byte tells the kinds apart:
    // 0 for kind 1, 1 for kind 2, 2 for kind 3. The added sheet group carries the same flags as a
    // partial drawing.
    for (int g = 0; g < 4; ++g) {
        const GROUP_REC group = port_.tbl->group[g];
        EXPECT_STREQ(group.name, expected[g].name);
        EXPECT_EQ(group.flags, expected[g].flags) << g;
        const double scale = group.scale_x;
        EXPECT_EQ(scale, 1.0);
    }
    EXPECT_EQ(port_.GetSheetNo(), 3);
    EXPECT_EQ(port_.GetGroupNo("survey"), 1);
    // A part is drawn where it is placed and has no group, so looking up its name gives -1.
    EXPECT_EQ(port_.GetGroupNo("symbol"), -1);
}

TEST_F(ReadSheetTest, APartialDrawingNamedSheetIsTheSheetsGroup) {
    Fake().Composite("plan", 1);
    Fake().Composite("sheet", 1);
    ASSERT_EQ(port_.GetGroupName(port_.srcPath), 1);
    // Two composites, two groups: the one named "sheet" serves as the sheet's group, and no third
    // is added.
    EXPECT_EQ(Groups(), 2);
    EXPECT_EQ(port_.GetSheetNo(), 1);
}

TEST_F(ReadSheetTest, MoreGroupsThanTheTableHoldsRefuseTheFile) {
    // These 1024 drawings and the sheet's own group would make 1025.
    for (int i = 0; i < 1024; ++i) Fake().Composite(("p" + std::to_string(i)).c_str(), 1);
    EXPECT_EQ(port_.GetGroupName(port_.srcPath), 0);
    EXPECT_NE(port_.reason_.find(port_.srcPath), std::string::npos);
    EXPECT_EQ(port_.dlg.goOn, 0);
    // The library is closed on the refusal too; a pass that returned early without doing so would
    // leave this at 0.
    EXPECT_EQ(Fake().closes, 1);
}

TEST_F(ReadSheetTest, AFileTheLibraryCannotOpenEndsTheConversionNamingIt) {
    Fake().refuseOpen = true;
    EXPECT_EQ(port_.GetGroupName(port_.srcPath), 0);
    EXPECT_NE(port_.reason_.find(port_.srcPath), std::string::npos);
    EXPECT_EQ(port_.dlg.goOn, 0);
}

TEST_F(ReadSheetTest, APlacementPutsItsGroupOnTheA3Sheet) {
    Fake().Sheet("drawing", 3, 1).Locate("plan", 10, 20, 90, 0.5, 0.25).Line(1, 2, 3, 4);
    Fake().Composite("plan", 1);
    ReadPhase();
    const DRAW_HEADER d = port_.tbl->head.drawing;
    EXPECT_STREQ(d.paper, "A3");
    EXPECT_EQ(V(d.orientation), kLandscape);
    EXPECT_EQ(V(d.paper_width), 420);
    EXPECT_EQ(V(d.paper_height), 297);
    EXPECT_STREQ(reinterpret_cast<const char*>(d.reserved), "drawing");
    const GROUP_REC g = port_.tbl->group[0];
    // Group origins count from the middle of the sheet, the placement from its corner: 10 - 420 /
    // 2 = -200 and 20 - 297 / 2 = -128.5.
    EXPECT_DOUBLE_EQ(V(g.origin_x), -200);
    EXPECT_DOUBLE_EQ(V(g.origin_y), -128.5);
    // The placement's angle is in degrees, the group's in radians, so 90 becomes half of pi.
    EXPECT_DOUBLE_EQ(V(g.angle), 3.1415926535898 / 2);
    EXPECT_DOUBLE_EQ(V(g.scale_x), 0.5);
    EXPECT_DOUBLE_EQ(V(g.scale_y), 0.25);

    const std::vector<WorkRecord> sheet = SheetFile(Work("sheet.dat"));
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[0].name, "SFIG_LOCATE");
    EXPECT_EQ(sheet[0].payload.size(), 301u);
    EXPECT_STREQ(sheet[0].As<Sfigloc_StructDF>().name, "plan");
    EXPECT_EQ(sheet[1].name, "LINE");
    // The line is drawn on the sheet itself, so it carries the sheet's group, 1 here, and not that
    // of the placement before it. Its coordinates stay as scripted.
    EXPECT_EQ(sheet[1].Group(), port_.GetSheetNo());
    EXPECT_DOUBLE_EQ(V(sheet[1].As<LINE>().x2), 3);
}

// The group keeps the low byte of its placement's layer code in the byte
// behind its name, where the sheet writer takes it from; a name that fills
// its 256 bytes is still found with that byte set.
TEST_F(ReadSheetTest, APlacementGivesItsGroupTheLayerItIsPlacedOn) {
    const std::string longName(256, 'n');
    // Filled by hand, since Locate sets no layer and would cut a name that takes up its whole
    // field.
    Sfigloc_StructDF plan{}, wide{};
    std::strcpy(plan.name, "plan");
    // Two different bytes, so the check below shows which is kept: 0x0107 must leave 7.
    plan.layer = 0x0107;
    std::memcpy(wide.name, longName.data(), longName.size());
    wide.layer = 5;
    // A ratio left at 0 would have the placement refused and its group removed.
    plan.ratio_x = plan.ratio_y = wide.ratio_x = wide.ratio_y = 1;
    Fake().Sheet("s", 3, 1).Feature("SFIG_LOCATE", plan).Feature("SFIG_LOCATE", wide);
    Fake().Composite("plan", 1);
    Fake().Composite(longName.c_str(), 1).Line(0, 0, 1, 1);
    ReadPhase();
    ASSERT_EQ(Groups(), 3);
    EXPECT_EQ(static_cast<uint8_t>(port_.tbl->group[0].name[256]), 7);
    EXPECT_STREQ(port_.tbl->group[0].name, "plan");
    EXPECT_EQ(static_cast<uint8_t>(port_.tbl->group[1].name[256]), 5);
    // The name has no zero within its 256 bytes, and the byte behind them now holds 5. A
    // comparison that ran on to the next zero would take that byte into the name and miss the
    // group.
    EXPECT_EQ(port_.GetGroupNo(longName.c_str()), 1);
    EXPECT_EQ(port_.GetGroupNo("plan"), 0);
    const std::vector<WorkComposite> objects = ObjectFile(Work("object.dat"));
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_EQ(objects[1].records.size(), 1u);
    // The composite pass looks its group up by the same long name; had it missed, the line would
    // carry the sheet's number, 2.
    EXPECT_EQ(objects[1].records[0].Group(), 1);
}

TEST_F(ReadSheetTest, PaperKindsAndOrientations) {
    struct Case {
        int paper, orient, x, y;
        const char* name;
        uint8_t orientation;
        int width, height;
    };
    // A free sheet takes its size from the record, while the A sizes come from the kind. The
    // stated orientation decides which side is the width: A4 upright is 210 wide, A0 lying down
    // 1189.
    for (const Case c : {Case{9, 1, 1000, 500, "FREE", kLandscape, 1000, 500},
                         Case{4, 0, 0, 0, "A4", kPortrait, 210, 297}, Case{0, 1, 0, 0, "A0", kLandscape, 1189, 841}}) {
        // The same converter runs once per case, so the script must be emptied, or the sheet of
        // the case before would be read first.
        Fake().Reset();
        Fake().Sheet("s", c.paper, c.orient, c.x, c.y);
        ReadPhase();
        const DRAW_HEADER d = port_.tbl->head.drawing;
        EXPECT_STREQ(d.paper, c.name);
        EXPECT_EQ(V(d.orientation), c.orientation) << c.name;
        EXPECT_EQ(V(d.paper_width), c.width) << c.name;
        EXPECT_EQ(V(d.paper_height), c.height) << c.name;
    }
}

TEST_F(ReadSheetTest, ARefusedPlacementRemovesItsGroupAndTheSheetKeepsItsFiguresIndex) {
    // "a" has ratio 0: its group goes, "b" and "sheet" move down, and the
    // line drawn on the sheet carries the sheet's index after the move.
    Fake().Sheet("s", 3, 1).Locate("a", 0, 0, 0, 0, 1).Locate("b", 0, 0, 0, 2, 2).Locate("c", 0, 0, 0, -1, 1).Line(0, 0, 5, 5);
    Fake().Composite("a", 1).Line(0, 0, 1, 0);
    Fake().Composite("b", 1).Line(0, 0, 2, 0);
    Fake().Composite("c", 1).Line(0, 0, 3, 0);
    ReadPhase();
    // Four groups go in: a, b, c and sheet. Both "a" and "c", whose ratio is -1, lose theirs,
    // which leaves two.
    ASSERT_EQ(Groups(), 2);
    EXPECT_STREQ(port_.tbl->group[0].name, "b");
    EXPECT_STREQ(port_.tbl->group[1].name, "sheet");
    const double scale = port_.tbl->group[0].scale_x;
    // The 2 is b's own ratio: the whole entry moved down from index 1 to 0, not just the name.
    EXPECT_EQ(scale, 2);
    // Only the ratio of 0 counts as a refused placement. The one with -1 costs "c" its group, yet
    // its record is still written to the sheet file, as the size below shows.
    EXPECT_EQ(port_.skipped_.refusedPlacements, 1);

    const std::vector<WorkRecord> sheet = SheetFile(Work("sheet.dat"));
    ASSERT_EQ(sheet.size(), 3u);  // the placements of b and c, the line
    EXPECT_EQ(sheet[2].name, "LINE");
    EXPECT_EQ(sheet[2].Group(), 1);

    const std::vector<WorkComposite> objects = ObjectFile(Work("object.dat"));
    ASSERT_EQ(objects.size(), 3u);
    // A composite that lost its group keeps its place in the file with an empty list, so the count
    // of three still holds. The lines of "a" and "c" are the two dropped figures.
    EXPECT_TRUE(objects[0].records.empty());
    ASSERT_EQ(objects[1].records.size(), 1u);
    EXPECT_EQ(objects[1].records[0].Group(), 0);
    EXPECT_TRUE(objects[2].records.empty());
    EXPECT_EQ(port_.skipped_.droppedFigures, 2);
}

TEST_F(ReadSheetTest, TheSheetsGroupStaysWhateverItsPlacement) {
    // Both ratios are 0, which would remove any other group. The sheet's figures need a group to
    // belong to, so this one stays, with its scale at 1.
    Fake().Sheet("s", 3, 1).Locate("sheet", 0, 0, 0, 0, 0).Line(0, 0, 1, 1);
    Fake().Composite("sheet", 1).Line(0, 0, 1, 1);
    ReadPhase();
    ASSERT_EQ(Groups(), 1);
    const double scale = port_.tbl->group[0].scale_x;
    EXPECT_EQ(scale, 1.0);
    const std::vector<WorkComposite> objects = ObjectFile(Work("object.dat"));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].records.size(), 1u);
    // The last record is the line drawn on the sheet; with a single group in the table its number
    // can only be 0.
    EXPECT_EQ(SheetFile(Work("sheet.dat")).back().Group(), 0);
}

TEST_F(ReadSheetTest, DimensionsOnTheSheetAreNotConverted) {
    // The same record inside a composite is converted, as CompositesKeepTheirRecordsAndTheirGroups
    // shows. On the sheet it is dropped and counted, while the line behind it is still read.
    Fake().Sheet("s", 3, 1).Feature("LINEAR_DIMENSION", LinearDim_StructDF{}).Line(0, 0, 1, 1);
    ReadPhase();
    const std::vector<WorkRecord> sheet = SheetFile(Work("sheet.dat"));
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0].name, "LINE");
    EXPECT_EQ(port_.skipped_.droppedFigures, 1);
}

TEST_F(ReadSheetTest, ATextWithoutCharactersIsDroppedAndCounted) {
    Text_StructDF empty{};
    empty.height = 5;
    empty.width = 10;
    empty.b_pnt = 1;
    empty.direct = 1;
    // A copy of the empty text, so the two differ in their characters alone and the size cannot be
    // the reason for the drop.
    Text_StructDF word = empty;
    std::strcpy(word.str, "A");
    Fake().Sheet("s", 3, 1).Feature("TEXT", empty).Feature("TEXT", word);
    ReadPhase();
    const std::vector<WorkRecord> sheet = SheetFile(Work("sheet.dat"));
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_STREQ(sheet[0].As<S_WORD>().text, "A");
    EXPECT_EQ(port_.skipped_.emptyTexts, 1);
}

TEST_F(ReadSheetTest, CompositesKeepTheirRecordsAndTheirGroups) {
    Fake().Composite("empty", 1);
    // Four features, of which three are written: the last placement has a ratio that is not a
    // number. Such a value fails every ordered comparison, so a test for zero or below alone would
    // let it through.
    Fake().Composite("plan", 1)
        .Line(0, 0, 1, 1)
        .Locate("symbol", 3, 4)
        .Feature("LINEAR_DIMENSION", LinearDim_StructDF{})
        .Locate("symbol", 0, 0, 0, std::nan(""), 1);
    Fake().Composite("symbol", 4).Line(0, 0, 2, 2).Feature("ATTRIBUTE", Attribute_StructDF{});
    Fake().Composite("odd", 7).Line(0, 0, 3, 3);
    ReadPhase();
    const std::vector<WorkComposite> objects = ObjectFile(Work("object.dat"));
    // All four composites are in the file, also the part and the odd kind, which have no group of
    // their own.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_STREQ(objects[0].org.name, "empty");
    EXPECT_TRUE(objects[0].records.empty());
    ASSERT_EQ(objects[1].records.size(), 3u);
    EXPECT_EQ(objects[1].records[0].Group(), 1);
    EXPECT_EQ(objects[1].records[1].name, "SFIG_LOCATE");
    EXPECT_EQ(objects[1].records[2].name, "LINEAR_DIMENSION");
    // The dimension is stored in its converted form, so the payload has the size of the native
    // MEASURE and not of the library's struct.
    EXPECT_EQ(objects[1].records[2].payload.size(), sizeof(MEASURE));
    // A part keeps its own coordinates (group 0); the attribute is dropped.
    ASSERT_EQ(objects[2].records.size(), 1u);
    EXPECT_EQ(objects[2].records[0].Group(), 0);
    const int32_t kind = objects[2].org.flag;
    EXPECT_EQ(kind, 4);
    // A composite that names no group draws on the sheet.
    ASSERT_EQ(objects[3].records.size(), 1u);
    EXPECT_EQ(objects[3].records[0].Group(), port_.GetSheetNo());
    EXPECT_EQ(port_.skipped_.droppedFigures, 1);
    EXPECT_EQ(port_.skipped_.refusedPlacements, 1);  // the placement of ratio "nan"
}

TEST_F(ReadSheetTest, AWorkFileThatCannotBeWrittenEndsTheConversionNamingIt) {
    Fake().Sheet("s", 3, 1).Line(0, 0, 1, 1);
    Fake().Composite("plan", 1).Line(0, 0, 1, 1);
    // The steps of ReadPhase are taken one by one here, because that helper would create the work
    // files writable.
    ASSERT_EQ(port_.GetGroupName(port_.srcPath), 1);
    Fake().Rewind();
    // The file must exist before it can be opened for reading. The unnamed stream is closed at the
    // end of this statement, ahead of the open below.
    std::ofstream(Work("object.dat")).put('x');
    CFile readOnly;
    ASSERT_TRUE(readOnly.Open(Work("object.dat").c_str(), CFile::modeRead));
    // The handle is open for reading only, so the first write fails and the pass has to notice it.
    EXPECT_EQ(port_.ReadObject(&readOnly), 0);
    EXPECT_NE(port_.reason_.find("object.dat"), std::string::npos);
    EXPECT_EQ(port_.dlg.goOn, 0);
    // The passes after it do nothing.
    CFile sheet;
    ASSERT_TRUE(sheet.Open(Work("sheet.dat").c_str(), CFile::modeCreate | CFile::modeReadWrite));
    // The failed pass has set goOn to 0, so this one answers 0 and leaves its new file empty,
    // although the file itself could be written.
    EXPECT_EQ(port_.ReadSheet(&sheet), 0);
    EXPECT_EQ(sheet.GetLength(), 0u);
}

TEST_F(ReadSheetTest, CompositeCurvesTakeTheirIdsAndTheirOwnLines) {
    Fake().Curve(5, 0, 0, 0).Polyline({{0, 0}, {1, 0}, {1, 1}}).Line(0, 0, 1, 1);
    Fake().Curve(9, 0, 0, 0);
    ReadPhase();
    CFile f;
    ASSERT_TRUE(f.Open(Work("frm_hatch.dat").c_str(), CFile::modeRead));
    sxfwork::WorkIn in(&f);
    // The layout is the number of curves, then for each its id, its struct and its records up to
    // EOF. The reads below must follow exactly that order.
    ASSERT_EQ(in.Int(), 2);
    EXPECT_EQ(in.Int(), 5);
    Ccurve_Org_StructDF curve;
    in.Read(&curve, sizeof curve);
    std::vector<WorkRecord> records = RecordsUpToEof(in);
    // Of the two features only the polyline is kept; the line scripted behind it does not appear.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "POLYLINE");
    const POLY poly = records[0].As<POLY>();
    const int32_t id = poly.header.id, count = poly.count;
    // The polyline's own header carries the curve's id.
    EXPECT_EQ(id, 5);
    EXPECT_EQ(count, 3);
    // The payload ends with the last vertex: a head of fixed length and 3 points, whatever room
    // POLY itself has.
    EXPECT_EQ(records[0].payload.size(), sxfwork::kPolyHead + 3 * sizeof(DPT));
    EXPECT_EQ(in.Int(), 9);
    in.Read(&curve, sizeof curve);
    // A curve without lines still writes its id, its struct and an EOF name, so the reader stays
    // in step.
    EXPECT_TRUE(RecordsUpToEof(in).empty());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(ReadSheetTest, AHatchWhosePatternMissesItsFrameIsCounted) {
    // A frame far smaller than the style's pitch: no row meets it.
    Fake().Curve(1, 0, 0, 0).Polyline({{0, 0}, {0.01, 0}, {0.01, 0.01}, {0, 0.01}, {0, 0}});
    Externally_Defined_Hatch_StructDF hatch{};
    std::strcpy(hatch.name, "sxf_hatch_style_1");
    // This is the id of the curve above. The composite pass looks the frame up in the curve file,
    // so that file must be complete and closed by then.
    hatch.out_id = 1;
    Fake().Composite("plan", 1).Feature("EXTERNALLY_DEFINED_HATCH", hatch);
    ReadPhase();
    const std::vector<WorkComposite> objects = ObjectFile(Work("object.dat"));
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_EQ(objects[0].records.size(), 1u);
    // The hatch record is written even though no pattern line came out of it; the count is the
    // only sign of that.
    EXPECT_EQ(objects[0].records[0].name, "EXTERNALLY_DEFINED_HATCH");
    EXPECT_EQ(port_.skipped_.hatchesWithoutPattern, 1);
}

TEST_F(ReadSheetTest, ARasterCompositeReadsItsImageOnItsPolyline) {
    WriteBmp(folder_ + "/map.bmp");
    // The part of the name behind the second pair of dollar signs is the image's file name, looked
    // for in the folder of the converted file.
    Fake().Composite("$$RASTER$$map.bmp", 1).Polyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    ReadPhase();
    ASSERT_EQ(port_.rasterRead, 1) << port_.rasterNote_;
    const BITMAPINFOHEADER info = port_.bmp.info_header;
    const LONG width = info.biWidth;
    EXPECT_EQ(width, 3);
    // The corners start at the polyline's second vertex and end with its first. Hence corner 0 is
    // (10, 0) and corner 3 is (0, 0).
    const DPT c0 = port_.bmp.corners[0], c3 = port_.bmp.corners[3];
    EXPECT_DOUBLE_EQ(V(c0.x), 10);
    EXPECT_DOUBLE_EQ(V(c0.y), 0);
    EXPECT_DOUBLE_EQ(V(c3.x), 0);
    EXPECT_DOUBLE_EQ(V(c3.y), 0);
    const int16_t group = port_.bmp.header.group;
    EXPECT_EQ(group, port_.GetGroupNo("$$RASTER$$map.bmp"));
    const std::vector<WorkComposite> objects = ObjectFile(Work("object.dat"));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_TRUE(objects[0].records.empty());  // the polyline frames the image only
}

// How often the file at `path` is opened while `run` runs.
template <class Run>
int OpensOf(const std::string& path, Run run) {
    // Without the non-blocking flag the read loop below would wait forever once the queue is
    // empty; with it, read answers -1 and the loop ends.
    const int fd = inotify_init1(IN_NONBLOCK);
    EXPECT_GE(fd, 0);
    // The watch is set on an existing file, so the image must be written before this call, and set
    // before `run`, or its opens would be missed.
    EXPECT_GE(inotify_add_watch(fd, path.c_str(), IN_OPEN), 0);
    run();
    int opens = 0;
    // The buffer is read through inotify_event pointers, so it must be aligned for that type.
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = read(fd, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            if (e->mask & IN_OPEN) ++opens;
            // Events vary in length: a fixed head and `len` bytes of name. Stepping by the head
            // alone would land inside a name whenever there is one.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    close(fd);
    return opens;
}

TEST_F(ReadSheetTest, ARasterCompositeReadsItsImageOnceOnItsLastFrame) {
    const std::string image = folder_ + "/map.bmp";
    WriteBmp(image);
    const auto frames = [&](int n) {
        Fake().Reset();
        // The reference is used again after each Polyline call; those add features to this
        // assembly and leave the deque as it is.
        FakeAssembly& raster = Fake().Composite("$$RASTER$$map.bmp", 1);
        // Frame i is 10 * i wide, so the corner checked later tells which of the frames was used.
        for (int i = 1; i <= n; ++i) raster.Polyline({{0, 0}, {10.0 * i, 0}, {10.0 * i, 5}, {0, 5}});
        // Too few vertices to frame the image: the last full frame stays.
        raster.Polyline({{0, 0}, {1, 1}});
        return OpensOf(image, [&] { ReadPhase(); });
    };
    // One reading may open the file more than once, so the count for a single frame is taken as
    // the measure rather than a fixed number.
    const int once = frames(1);
    ASSERT_GE(once, 1);
    EXPECT_EQ(frames(300), once);
    ASSERT_EQ(port_.rasterRead, 1) << port_.rasterNote_;
    const DPT c0 = port_.bmp.corners[0];
    // The last full frame is 10 * 300 = 3000 wide, and corner 0 is its second vertex. The short
    // polyline behind it would have given 1.
    EXPECT_DOUBLE_EQ(V(c0.x), 3000);
    EXPECT_EQ(port_.skipped_.rasterLeftOut, 0);
    EXPECT_TRUE(ObjectFile(Work("object.dat"))[0].records.empty());

    // Without its image the composite is left out once, not once a frame.
    std::filesystem::remove(image);
    Fake().Reset();
    // Reset clears the library's script only. The counts belong to the converter and would
    // otherwise carry over from the runs above.
    port_.skipped_ = SxfSkipCounts();
    FakeAssembly& raster = Fake().Composite("$$RASTER$$map.bmp", 1);
    for (int i = 0; i < 300; ++i) raster.Polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ReadPhase();
    EXPECT_EQ(port_.rasterRead, 0);
    EXPECT_EQ(port_.skipped_.rasterLeftOut, 1);
    // The first and the last place of the name coincide, so the note does not repeat it for each
    // of the 300 frames.
    EXPECT_EQ(port_.rasterNote_.find("map.bmp"), port_.rasterNote_.rfind("map.bmp"));
}

TEST_F(ReadSheetTest, ARasterNameOutsideTheFilesFolderOrAnUnreadableImageIsLeftOut) {
    WriteBmp(folder_ + "/map.bmp");
    std::filesystem::create_directories(folder_ + "/sub");
    // With a readable image in the subfolder, "sub/map.bmp" can only be left out because of its
    // name. "none.bmp" is the opposite case: a plain name with no image behind it.
    WriteBmp(folder_ + "/sub/map.bmp");
    for (const char* name : {"../map.bmp", "sub/map.bmp", "sub\\map.bmp", "", "/tmp/map.bmp", "none.bmp"}) {
        Fake().Reset();
        // The converter is reused for each name, so its counts start at zero again; otherwise the
        // second name would already find 2.
        port_.skipped_ = SxfSkipCounts();
        Fake().Composite((std::string("$$RASTER$$") + name).c_str(), 1).Polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        ReadPhase();
        EXPECT_EQ(port_.rasterRead, 0) << name;
        EXPECT_EQ(port_.skipped_.rasterLeftOut, 1) << name;
        EXPECT_NE(port_.rasterNote_.find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace sxf_read_sheet_test
}  // namespace sxf_read_test
