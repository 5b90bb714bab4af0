// The writers of 5.0 and 4.0, the choice of writer, and what every writer
// refuses before it writes a byte; drawings written and read back.
#include <sys/stat.h>
#include <unistd.h>

#include "section_fixture.h"

namespace section_test {
namespace {

// Length of the block that opens every file these tests take apart. The tag starts at byte 0, a
// second text may start at byte 15, and the table head follows at byte 100, so header offsets
// below are kTagArea plus an offsetof.
constexpr size_t kTagArea = 100;
// Bytes between the tag area and the 104 bytes ahead of the pen count in a 4.0 file. The size does
// not follow the number of groups: the same value finds the right place with 120 groups and with
// 10.
constexpr size_t kTableArea40 = 610782;

// The drawing of the round trips: figures of every kind, some in group 2
// (scales 2 and 4), more points and texts than the store keeps in memory.
struct Drawing {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> texts;
};

// Ids run on across lines, circles and ellipses (1 to 5), while points and texts count from 0.
// They are therefore not the ids a load hands out, and comparisons have to allow for that.
Drawing SampleDrawing() {
    Drawing d;
    for (int i = 0; i < 230; ++i) d.points.push_back(Point(i, i * 0.5, 20 - i, 1.5, i % 3));
    d.lines = {Line(1, 0, 0, 10, 5), Line(2, -3, 4, 5, -6, 2)};
    d.lines[1].header.line_kind = 8;
    // 300 does not fit in one byte: cut to its low byte it would come back as 44, so this layer
    // shows whether a format keeps the wider number.
    d.lines[1].header.layer = 300;
    d.circles = {Circle(3, 4, 5, 6, 2)};
    d.ellipses = {Ellipse(4, 7, 8), Ellipse(5, -7, -8, 1)};
    for (int i = 0; i < 205; ++i) d.texts.push_back(Word(i, "text " + std::to_string(i), i, 2 * i, i % 3));
    d.texts[0].header.flags = kTextVertical | kTextUnderline;
    d.texts[0].header.font = 3;
    d.texts[0].slant = 11;
    return d;
}

// The drawing is only read here, so a test can compare the same object with what a later load
// returns.
void Store(SectionStore& store, const Drawing& d) {
    Fill(store, d.points);
    Fill(store, d.lines);
    Fill(store, d.circles);
    Fill(store, d.ellipses);
    Fill(store, d.texts);
}

// Group 2 gets two different scales, so a writer or reader that swaps or forgets them moves the
// figures of that group.
class SectionWriteTest : public SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        SetGroup(2, 2, 4);
    }
};

// Loading numbers each kind anew from 0 in file order, so the expected record takes its index as
// id: the line filed with id 2 at index 1 must come back as id 1. All other bytes must match,
// padding included.
template <typename R>
void ExpectSameBytesButIds(const std::vector<R>& written, const std::vector<R>& read) {
    // This stops the helper before read[i] could run past a shorter vector. It leaves only the
    // helper; the calling test goes on.
    ASSERT_EQ(written.size(), read.size());
    for (size_t i = 0; i < written.size(); ++i) {
        R expected = written[i];
        expected.header.id = static_cast<int32_t>(i);
        EXPECT_EQ(std::memcmp(&expected, &read[i], sizeof(R)), 0) << "record " << i;
    }
}

TEST_F(SectionWriteTest, AnEmptyDrawingInFiveZero) {
    SetTable(0, 0, 0, 0);
    CZemInfo::_tbl->head.drawing.window = 1234;
    const std::string path = FilePath("empty.zem");
    ASSERT_EQ(Save(path, CZemInfo::_tbl), 1);
    auto bytes = ReadFileBytes(path);
    // Later checks read at fixed offsets, so a wrong size ends the test here.
    ASSERT_EQ(bytes.size(), 100u + 290u + 11220u + 136u + 104u + 20u);  // 11870
    EXPECT_EQ(TextAt(bytes, 0, 15), kTag50);
    EXPECT_EQ(TextAt(bytes, 15, 15), "+++ServicePack");
    for (size_t i = 30; i < kTagArea; ++i) ASSERT_EQ(bytes[i], 0) << "tag area byte " << i;
    // The window a drawing was open in means nothing in a file.
    EXPECT_EQ(At<uint32_t>(bytes, kTagArea + offsetof(TABLE_HEAD, drawing) +
                                      offsetof(DRAW_HEADER, window)),
              0u);
    // The zero belongs in the file only: the writer must leave the live table as it found it.
    EXPECT_EQ(CZemInfo::_tbl->head.drawing.window, 1234u);
}

TEST_F(SectionWriteTest, VersionsWithoutAWriterWriteNothing) {
    for (const char* tag : {kTag30, kTag35, kTag351, kTag352, "Korvo-3D-Vr6.0"}) {
        SCOPED_TRACE(tag);
        UseVersion(tag);
        const std::string path = FilePath("refused.zem");
        EXPECT_EQ(Save(path, CZemInfo::_tbl), 0);
        EXPECT_EQ(CSingleList::LastSectionError(), CSingleList::kSectionUnknownVersion);
        EXPECT_TRUE(ReadFileBytes(path).empty());
    }
}

// Everything that would make the header wrong is found before the first
// byte is written, in every version that has a writer.
TEST_F(SectionWriteTest, RefusalsComeBeforeTheFirstByte) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below can capture nothing and must do their
        // damage through static data and files.
        void (*spoil)();
        CSingleList::SectionError error;
        bool layerSetsRead;  // 2.0 does not read the layer sets
    };
    // 30000 still fits the 16-bit layer field, so that case tests the upper limit and not a
    // negative number. The last case announces 2 layer sets but supplies too little data for them.
    const Case cases[] = {
        {"negative store count", [] { CSingleList::data.pos.count[kSingleCircles] = -1; },
         CSingleList::kSectionBadCounts, false},
        {"negative group count", [] { CZemInfo::_tbl->head.groups = -1; },
         CSingleList::kSectionBadCounts, false},
        {"layers beyond the table", [] { CZemInfo::_tbl->head.layers = 30000; },
         CSingleList::kSectionBadCounts, false},
        {"no layer-set file", [] { DeleteFile(LayerSetPath().c_str()); },
         CSingleList::kSectionLayerSets, true},
        {"negative layer-set count",
         [] { WriteFileBytes(LayerSetPath(), Bytes().Int(-1).Text("", 100).Data()); },
         CSingleList::kSectionLayerSets, true},
        {"layer sets missing",
         [] { WriteFileBytes(LayerSetPath(), Bytes().Int(2).Text("", 100).Zeros(1124).Data()); },
         CSingleList::kSectionLayerSets, true},
    };
    // 2.0 stands last, and so do its layer-set cases, the only runs that write a file. No refused
    // run follows them and finds their bytes under the same path.
    for (const char* tag : {kTag50, kTag40, kTag356, kTag20}) {
        for (const Case& c : cases) {
            const bool refused = !c.layerSetsRead || std::strcmp(tag, kTag20) != 0;
            SCOPED_TRACE(std::string(tag) + ": " + c.what);
            // Each round needs a fresh state, because spoil damages shared static data. The
            // framework has already called SetUp once and will call TearDown once more after the
            // loop, so both must bear being run twice in a row.
            SetUp();
            UseVersion(tag);
            c.spoil();
            const std::string path = FilePath("refused.zem");
            EXPECT_EQ(Save(path, CZemInfo::_tbl), refused ? 0 : 1);
            if (refused) {
                EXPECT_EQ(CSingleList::LastSectionError(), c.error);
                EXPECT_TRUE(ReadFileBytes(path).empty());
            }
            TearDown();
        }
    }
}

TEST_F(SectionWriteTest, APartIsFiledWithoutLayersAndTheTableKeepsThem) {
    SetTable(3, 12, 0, 0);
    const std::string path = FilePath("part.zem");
    ASSERT_EQ(Save(path), 1);
    auto bytes = ReadFileBytes(path);
    EXPECT_EQ(At<int16_t>(bytes, kTagArea + offsetof(TABLE_HEAD, layers)), 0);
    // Each group adds 298 bytes to the 11870 of an empty drawing: three make 12764. The 12 layers
    // of the table add nothing.
    EXPECT_EQ(bytes.size(), 100u + 290u + 3 * 298u + 11220u + 136u + 104u + 20u);
    EXPECT_EQ(CZemInfo::_tbl->head.layers, 12);
}

TEST_F(SectionWriteTest, FiveZeroTextsComeFromEveryPage) {
    std::vector<S_WORD> texts;
    for (int i = 0; i < 250; ++i) texts.push_back(Word(i, "t" + std::to_string(i)));
    Fill(store, texts);
    const std::string path = FilePath("texts.zem");
    ASSERT_EQ(Save(path, CZemInfo::_tbl), 1);
    auto bytes = ReadFileBytes(path);
    // Texts are the last records in the file, so their start is found by counting back from the
    // end; the four bytes before it hold their number.
    const size_t records = bytes.size() - 250 * sizeof(S_WORD);
    EXPECT_EQ(At<int32_t>(bytes, records - 4), 250);
    // First and last text, and both sides of records 100 and 200, where a page left out or written
    // twice would show.
    for (int i : {0, 99, 100, 199, 200, 249})
        EXPECT_EQ(TextAt(bytes, records + i * sizeof(S_WORD) + offsetof(S_WORD, text), 401),
                  "t" + std::to_string(i));
}

TEST_F(SectionWriteTest, FourZeroMeasuresFromTheSheetsCentre) {
    SetTable(120, 0, 0, 0);
    for (int g = 0; g < 120; ++g) SetGroup(g, 1, 1);
    SetGroup(5, 0, 0);  // no scale: moved as with scale 1, no division by zero
    // Both points lie at the same place, one in group 0 with scale 1 and one in group 5 with scale
    // 0, so both must be filed with the same coordinates.
    Fill(store, std::vector<PTDT>{Point(0, 220, 168.5), Point(1, 220, 168.5, 1, 5)});
    UseVersion(kTag40);
    const std::string path = FilePath("v40.zem");
    ASSERT_EQ(Save(path, CZemInfo::_tbl), 1);
    auto bytes = ReadFileBytes(path);

    EXPECT_EQ(TextAt(bytes, 0, 100), kTag40);
    EXPECT_EQ(TextAt(bytes, 15, 85), "");  // no service-pack mark
    const size_t groups = kTagArea + sizeof(DRAW_HEADER);
    // The group origin moves to the centre (210, 148.5) in the file, while the live table checked
    // below keeps origin 0 and all 120 groups.
    EXPECT_DOUBLE_EQ(At<double>(bytes, groups + offsetof(GROUP_REC, origin_x)), 210);
    EXPECT_DOUBLE_EQ(At<double>(bytes, groups + offsetof(GROUP_REC, origin_y)), 148.5);
    EXPECT_EQ(bytes[groups + 99 * sizeof(GROUP_REC) + offsetof(GROUP_REC, flags)], 1);
    EXPECT_EQ(CZemInfo::_tbl->head.groups, 120);
    EXPECT_DOUBLE_EQ(CZemInfo::_tbl->group[0].origin_x, 0);

    // Holds only without pens: each pen would push the points 109 bytes further on.
    const size_t points = kTagArea + kTableArea40 + 104 + 4 + 20;
    ASSERT_EQ(bytes.size(), points + 2 * 46);
    // A 4.0 point takes 46 bytes, with x at 14 and y at 22. Measured from the centre, 220 - 210
    // gives 10 and 168.5 - 148.5 gives 20.
    EXPECT_DOUBLE_EQ(At<double>(bytes, points + 14), 10);
    EXPECT_DOUBLE_EQ(At<double>(bytes, points + 22), 20);
    EXPECT_DOUBLE_EQ(At<double>(bytes, points + 46 + 14), 10);
    EXPECT_DOUBLE_EQ(At<double>(bytes, points + 46 + 22), 20);
}

TEST_F(SectionWriteTest, FourZeroCarriesThePensOfTheLiveTable) {
    SetTable(10, 0, 0, 2);
    SXFPEN_REC& pen = CZemInfo::_tbl->pen[1];
    pen = SXFPEN_REC{};
    // The record was zeroed just before and the last byte is left alone, so the name stays
    // terminated.
    std::memset(pen.name, 'P', sizeof pen.name - 1);  // longer than the 100 bytes it gets
    pen.value = 0x1234;
    pen.layer_index = 0x205;
    pen.line_width = 3;
    pen.line_kind = 4;
    pen.colour = 0xABCDEF;
    UseVersion(kTag40);
    const std::string path = FilePath("pens.zem");
    ASSERT_EQ(Save(path, CZemInfo::_tbl), 1);
    auto bytes = ReadFileBytes(path);
    const size_t pens = kTagArea + kTableArea40 + 104;
    ASSERT_EQ(At<int32_t>(bytes, pens), 2);
    // A filed pen is 109 bytes: 101 for the name with its closing zero, four single bytes, then
    // the colour in four.
    const size_t second = pens + 4 + 109;
    EXPECT_EQ(TextAt(bytes, second, 101), std::string(100, 'P'));
    // Value and layer index are cut to their low byte: 0x1234 becomes 0x34 and 0x205 becomes 0x05.
    EXPECT_EQ(bytes[second + 101], 0x34);
    EXPECT_EQ(bytes[second + 102], 0x05);
    EXPECT_EQ(bytes[second + 103], 3);
    EXPECT_EQ(bytes[second + 104], 4);
    EXPECT_EQ(At<int32_t>(bytes, second + 105), 0xABCDEF);
}

// With no name the store cannot reach its spill files: a kind beyond its
// capacity can then be neither written out nor loaded, and neither may pass
// for done.
TEST_F(SectionWriteTest, AStoreThatCannotPageFailsTheWriteAndTheRead) {
    std::vector<LINE> lines;
    for (int i = 0; i < kCapacity + 50; ++i) lines.push_back(Line(i, i, 0, i, 1));
    Fill(store, lines);
    const std::string path = FilePath("spilled.zem");
    // Saved while the name is still in place, so the failing load at the end meets a good file and
    // can fail only for want of the spill files.
    ASSERT_EQ(Save(path, CZemInfo::_tbl), 1);
    const std::string name = CSingleList::Name;

    for (const char* tag : {kTag50, kTag356}) {
        SCOPED_TRACE(tag);
        // Filled again while the name is valid, since filling beyond the capacity needs the spill
        // file as well.
        Fill(store, lines);
        CSingleList::Name[0] = '\0';
        UseVersion(tag);
        // EXPECT and not ASSERT from here on: an early return would skip the strcpy and leave the
        // static name empty for later tests.
        EXPECT_EQ(Save(FilePath("unpaged.zem"), CZemInfo::_tbl), 0);
        EXPECT_EQ(CSingleList::LastSectionError(), CSingleList::kSectionStore);
        std::strcpy(CSingleList::Name, name.c_str());
    }

    CSingleList::Name[0] = '\0';
    UseVersion(kTag50);
    EXPECT_EQ(Load(path), 0);
    EXPECT_EQ(CSingleList::LastSectionError(), CSingleList::kSectionStore);
    EXPECT_EQ(StoreCount(kSingleLines), 0);  // no half drawing
    std::strcpy(CSingleList::Name, name.c_str());
}

TEST_F(SectionWriteTest, FiveZeroComesBackExactly) {
    SetTable(10, 4, 1, 1);
    WriteLayerSets({"first", "second"});
    Drawing d = SampleDrawing();
    Store(store, d);
    const std::string path = FilePath("round50.zem");
    ASSERT_EQ(Save(path, CZemInfo::_tbl), 1);

    ASSERT_EQ(Load(path), 1);
    ExpectSameBytesButIds(d.points, All<PTDT>(store));
    ExpectSameBytesButIds(d.lines, All<LINE>(store));
    ExpectSameBytesButIds(d.circles, All<CIRL>(store));
    ExpectSameBytesButIds(d.ellipses, All<DAEN>(store));
    ExpectSameBytesButIds(d.texts, All<S_WORD>(store));
}

// 4.0 keeps every field; the group and the figure's place survive the move
// to the sheet's centre and back.
// A drawing read again writes the store's spill file over where it lies; a
// drawing with fewer lines cuts the file to its windows, one within the
// capacity leaves none. Every read gives back the lines filed.
TEST_F(SectionWriteTest, ReadingAgainWritesTheSpillFileOverInPlace) {
    struct Case {
        const char* what;
        int lines;
        // Lines divided by the capacity, rounded up: kCapacity + 1 lines need 2 windows. Exactly
        // kCapacity lines fit in memory and need no file.
        int windows;  // of the spill file; 0: no file
    };
    const Case cases[] = {
        {"three windows", 2 * kCapacity + 50, 3},
        {"the same again", 2 * kCapacity + 50, 3},
        {"two windows", kCapacity + 1, 2},
        {"within the capacity", kCapacity, 0},
    };
    // All drawings are filed before the first is loaded, because Fill uses the store too and would
    // disturb the spill file between two loads.
    std::vector<std::vector<LINE>> drawings;
    for (const Case& c : cases) {
        std::vector<LINE> lines;
        for (int i = 0; i < c.lines; ++i) lines.push_back(Line(i, i, -i, 2 * i, 1));
        Fill(store, lines);
        ASSERT_EQ(Save(FilePath(std::string(c.what) + ".zem"), CZemInfo::_tbl), 1);
        drawings.push_back(lines);
    }
    // The process id ends the name, so test processes running side by side do not share a spill
    // file.
    const std::string spill =
        HomeDir() + "TEMP/" + CSingleList::Name + "line." + std::to_string(static_cast<long>(getpid()));
    ino_t inode = 0;
    for (size_t k = 0; k < drawings.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Load(FilePath(std::string(c.what) + ".zem")), 1);
        ExpectSameBytesButIds(drawings[k], All<LINE>(store));
        struct stat st {};
        if (c.windows == 0) {
            EXPECT_NE(stat(spill.c_str(), &st), 0);
            // The remembered inode is not reset here, so a case without a file has to stay last; a
            // later file would be compared with one that is gone.
            continue;
        }
        ASSERT_EQ(stat(spill.c_str(), &st), 0);
        // The file holds whole windows: even the single line beyond the capacity takes a full
        // second one.
        EXPECT_EQ(st.st_size, static_cast<off_t>(c.windows) * kCapacity * static_cast<off_t>(sizeof(LINE)));
        if (inode != 0) {
            // An unchanged inode shows that the file was written over and not replaced by another.
            EXPECT_EQ(st.st_ino, inode);
        }
        inode = st.st_ino;
    }
}

TEST_F(SectionWriteTest, FourZeroComesBackWithItsFigures) {
    Drawing d = SampleDrawing();
    Store(store, d);
    UseVersion(kTag40);
    const std::string path = FilePath("round40.zem");
    ASSERT_EQ(Save(path, CZemInfo::_tbl), 1);

    ASSERT_EQ(Load(path), 1);
    // Moving and scaling there and back can round the last digits, so places are compared with a
    // tolerance; fields that are not moved are compared exactly.
    auto near = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
    auto points = All<PTDT>(store);
    ASSERT_EQ(points.size(), d.points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(near(points[i].x, d.points[i].x) && near(points[i].y, d.points[i].y)) << i;
        // The unary plus hands EXPECT_EQ a promoted integer instead of the member itself, so a
        // byte-sized field is printed as a number.
        EXPECT_EQ(+points[i].header.group, +d.points[i].header.group);
        EXPECT_EQ(+points[i].header.line_kind, +d.points[i].header.line_kind);
        EXPECT_DOUBLE_EQ(points[i].size, d.points[i].size);
    }
    auto lines = All<LINE>(store);
    ASSERT_EQ(lines.size(), 2u);
    // This line is in group 2, so its end point has been through the scales 2 and 4.
    EXPECT_TRUE(near(lines[1].x2, 5) && near(lines[1].y2, -6));
    EXPECT_EQ(+lines[1].header.layer, 300);
    EXPECT_EQ(+lines[1].header.line_kind, 8);
    auto ellipses = All<DAEN>(store);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_TRUE(near(ellipses[1].x, -7) && near(ellipses[1].y, -8));
    EXPECT_DOUBLE_EQ(ellipses[1].tilt, 0.3);
    auto texts = All<S_WORD>(store);
    ASSERT_EQ(texts.size(), d.texts.size());
    EXPECT_EQ(+texts[0].header.flags, kTextVertical | kTextUnderline);
    EXPECT_EQ(+texts[0].header.font, 3);
    EXPECT_DOUBLE_EQ(texts[0].slant, 11);
    EXPECT_STREQ(texts[204].text, "text 204");
    // The last text was placed at (204, 408); its second corner lies 20 and 5 further on and must
    // move along with it.
    EXPECT_TRUE(near(texts[204].c2.x, 204 + 20) && near(texts[204].c2.y, 408 + 5));
}

}  // namespace
}  // namespace section_test
