// The writers of 3.56 and 2.0: the header parts they frame the figures
// with, the figure areas, and drawings read back with the losses those
// versions bring.
#include "section_fixture.h"

namespace section_test {
namespace {

// 3.56: tag area, paper block, notes block, layer area, then the layer sets.
constexpr size_t kPaper35 = 100;
// The paper block takes 15 bytes, so the notes start at 100 + 15 = 115.
constexpr size_t kNotes35 = 115;
// The notes block is 510 bytes long: 115 + 510 = 625.
constexpr size_t kLayers35 = 625;
// The layer area's 258650 bytes are 10 group bytes, ten groups of 25856 bytes and ten scales of 8
// bytes: 10 + 258560 + 80.
constexpr size_t kLayerSets35 = 100 + 15 + 510 + 258650;

// Offset of a layer's state byte; its 100-byte name follows. A group holds 256 layers of 101
// bytes, which gives the 25856. Layer35(1, 2) is 625 + 10 + 25856 + 202 = 26693.
size_t Layer35(int group, int layer) { return kLayers35 + 10 + 25856 * group + 101 * layer; }

// Saves the current drawing in an old version and hands back the raw file, so the tests can check
// bytes at fixed offsets without going through the reader.
class OldWriteTest : public SectionTest {
protected:
    // The version has to be chosen before Save. The check is an EXPECT because a function that
    // returns a value cannot use ASSERT; after a failed save the caller still gets whatever bytes
    // the file has.
    std::vector<uint8_t> Written(const char* tag, const char* name) {
        UseVersion(tag);
        const std::string path = FilePath(name);
        EXPECT_EQ(Save(path, CZemInfo::_tbl), 1);
        return ReadFileBytes(path);
    }

    // Resizes the table to the given number of layers with the group count it already has, so the
    // groups have to be set up before this call. States cycle through 0, 1, 2.
    void NameLayers(int layers) {
        SetTable(CZemInfo::_tbl->head.groups, layers, 0, 0);
        for (int l = 0; l < layers; ++l) {
            LAYER_REC& layer = CZemInfo::_tbl->layer[l];
            // Clearing the record first supplies the zero byte behind the name, since the copy
            // below takes the letters alone.
            layer = LAYER_REC{};
            layer.state = static_cast<uint8_t>(l % 3);
            std::string name = "layer" + std::to_string(l);
            std::memcpy(layer.name, name.c_str(), name.size());
        }
    }
};

TEST_F(OldWriteTest, EveryThreeFiveRequestIsWrittenAsThreeFiveSix) {
    for (const char* tag : {kTag353, kTag354, kTag355, kTag356}) {
        SCOPED_TRACE(tag);
        auto bytes = Written(tag, "v35.zem");
        EXPECT_EQ(TextAt(bytes, 0, 100), kTag356);
        // The notes block repeats the tag in its last 50 bytes: 460 + 50 = 510.
        EXPECT_EQ(TextAt(bytes, kNotes35 + 460, 50), kTag356);
        EXPECT_EQ(TextAt(bytes, kPaper35, 5), "A3");
        EXPECT_EQ(At<int16_t>(bytes, kPaper35 + 13), kLandscape);
        // No layer sets: the block is 104 bytes and the pens follow it.
        EXPECT_EQ(At<int32_t>(bytes, kLayerSets35), 0);
        EXPECT_EQ(At<int32_t>(bytes, kLayerSets35 + 104), 0);
        // With no figures the file ends after the pen count (4 bytes) and six figure counts (24
        // bytes).
        EXPECT_EQ(bytes.size(), kLayerSets35 + 104 + 4 + 24);
    }
}

// The form has room for ten groups of 256 layers, so a table of twelve groups and 300 layers loses
// groups 10 and 11 and the layers from 256 on. Layer 255 is the last that fits.
TEST_F(OldWriteTest, ThreeFiveSixShowsTheFirstLayersInEveryGroup) {
    SetTable(12, 0, 0, 0);
    for (int g = 0; g < 12; ++g) SetGroup(g, g + 1, 1);
    NameLayers(300);
    std::memset(CZemInfo::_tbl->layer[7].name, 'N', 255);  // longer than the 100 bytes it gets
    auto bytes = Written(kTag356, "layers35.zem");
    for (int g = 0; g < 10; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(bytes[kLayers35 + g], 1);
        EXPECT_EQ(bytes[Layer35(g, 255)], 255 % 3);
        EXPECT_EQ(TextAt(bytes, Layer35(g, 255) + 1, 100), "layer255");
        // The 100-byte field keeps its last byte for the zero, so 99 of the 255 letters remain.
        EXPECT_EQ(TextAt(bytes, Layer35(g, 7) + 1, 100), std::string(99, 'N'));
        // The scales follow the ten group bytes and the layers of ten groups: 10 + 10 * 25856 =
        // 258570.
        EXPECT_DOUBLE_EQ(At<double>(bytes, kLayers35 + 258570 + 8 * g), g + 1);
    }
}

TEST_F(OldWriteTest, ThreeFiveSixRepeatsEachLayerSetForTheTenGroups) {
    WriteLayerSets({"plan", "section"});
    auto bytes = Written(kTag356, "sets35.zem");
    ASSERT_EQ(At<int32_t>(bytes, kLayerSets35), 2);
    EXPECT_EQ(TextAt(bytes, kLayerSets35 + 4, 100), "current");
    // A 4-byte count and the 100-byte current name come first. Each set then takes 2670 bytes: 100
    // for its name, 10 group flags and 10 * 256 layer flags. Skipping one set leads to "section".
    const size_t second = kLayerSets35 + 104 + 2670;
    EXPECT_EQ(TextAt(bytes, second, 100), "section");
    for (int g = 0; g < 10; ++g) {
        EXPECT_EQ(bytes[second + 100 + g], 1);
        EXPECT_EQ(bytes[second + 110 + 256 * g + 0], 1);  // set 1 shows odd layers
        EXPECT_EQ(bytes[second + 110 + 256 * g + 1], 0);
    }
    EXPECT_EQ(At<int32_t>(bytes, kLayerSets35 + 104 + 2 * 2670), 0);  // no pens
}

TEST_F(OldWriteTest, ThreeFiveSixWritesSpilledPointsWithoutAGap) {
    std::vector<PTDT> points;
    for (int i = 0; i < 250; ++i) points.push_back(Point(i, 210 + i, 148.5, 2));
    Fill(store, points);
    auto bytes = Written(kTag356, "points35.zem");
    // The six figure counts start behind the empty layer set block (104 bytes) and the pen count
    // (4 bytes).
    const size_t counts = kLayerSets35 + 104 + 4;
    EXPECT_EQ(At<int32_t>(bytes, counts), 250);
    for (int k = 1; k < 6; ++k) EXPECT_EQ(At<int32_t>(bytes, counts + 4 * k), 0);
    // A 3.56 point is 37 bytes: a 13-byte header, then x, y and size as doubles. The exact file
    // size shows that nothing was put between the pages.
    ASSERT_EQ(bytes.size(), counts + 24 + 250 * 37);
    // The samples lie on both sides of each multiple of 100, where a gap or a lost record would
    // shift what follows.
    for (int i : {0, 99, 100, 199, 200, 249}) {
        const size_t at = counts + 24 + 37 * i;
        EXPECT_DOUBLE_EQ(At<double>(bytes, at + 13), i);  // moved to the sheet's centre
        EXPECT_DOUBLE_EQ(At<double>(bytes, at + 29), 1);  // half the size
    }
}

// ---------------------------------------------------------------- 2.0

constexpr size_t kFigures20 = 80;
// Length of what follows the figures in 2.0: paper block, notes block, ten scales of 8 bytes, and
// a layer area of 10 group bytes plus ten groups of 256 layers at 16 bytes each.
constexpr size_t kHeader20 = 15 + 510 + 80 + 40970;

TEST_F(OldWriteTest, TwoZeroFillsEachKindToWholePages) {
    struct Case {
        const char* what;
        int points, lines, ellipses;
        size_t figureBytes;
    };
    // Pages hold 100 records. One 36-byte point still fills 3600 bytes, 200 lines of 66 bytes fill
    // two pages exactly with no empty third one, and 150 ellipses are padded to 200.
    const Case cases[] = {
        {"one point", 1, 0, 0, 3600},
        {"two hundred lines", 0, 200, 0, 13200},
        {"150 ellipses", 0, 0, 150, 200 * 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counts checked below belong to one case alone, so the fixture is set up and torn
        // down by hand for each.
        SetUp();
        std::vector<PTDT> points;
        for (int i = 0; i < c.points; ++i) points.push_back(Point(i, 1, 1));
        std::vector<LINE> lines;
        for (int i = 0; i < c.lines; ++i) lines.push_back(Line(i, 0, 0, 1, 1));
        std::vector<DAEN> ellipses;
        for (int i = 0; i < c.ellipses; ++i) ellipses.push_back(Ellipse(i, 210 + i, 0));
        Fill(store, points);
        Fill(store, lines);
        Fill(store, ellipses);
        auto bytes = Written(kTag20, "paged20.zem");
        // The order is points, lines, circles, ellipses; the remaining entries are zero by
        // initialisation. Twelve counts take 48 bytes, and zeros fill the rest up to 80.
        const int32_t expected[12] = {c.points, c.lines, 0, c.ellipses};
        for (int k = 0; k < 12; ++k) EXPECT_EQ(At<int32_t>(bytes, 4 * k), expected[k]) << k;
        for (size_t i = 48; i < kFigures20; ++i) ASSERT_EQ(bytes[i], 0);
        ASSERT_EQ(bytes.size(), kFigures20 + c.figureBytes + kHeader20);
        EXPECT_EQ(TextAt(bytes, kFigures20 + c.figureBytes, 5), "A3");  // the paper block follows
        EXPECT_EQ(TextAt(bytes, kFigures20 + c.figureBytes + 15 + 460, 50), kTag20);
        if (c.ellipses > 0) {
            // The centre's x lies behind a 12-byte header and 6 bytes of dash data. Ellipse 149
            // was placed at 210 + 149, and taking off the sheet's centre leaves 149.
            EXPECT_DOUBLE_EQ(At<double>(bytes, kFigures20 + 149 * 66 + 18), 149);
            for (size_t i = kFigures20 + 150 * 66; i < kFigures20 + c.figureBytes; ++i)
                ASSERT_EQ(bytes[i], 0) << i;
        }
        TearDown();
    }
}

// Unlike 3.56, 2.0 leaves the slots of groups and layers that the table does not have at zero.
TEST_F(OldWriteTest, TwoZeroShowsTheDrawingsGroupsAndShortLayerNames) {
    SetTable(3, 0, 0, 0);
    for (int g = 0; g < 3; ++g) SetGroup(g, 10 * (g + 1), 1);
    NameLayers(20);
    std::memcpy(CZemInfo::_tbl->layer[4].name, "ABCDEFGHIJKLMNOPQRST", 20);
    auto bytes = Written(kTag20, "layers20.zem");
    // Both areas are found from the end of the file: the layer area is last, with the 80 bytes of
    // scales right before it.
    const size_t scales = bytes.size() - 40970 - 80;
    const size_t area = bytes.size() - 40970;
    for (int g = 0; g < 10; ++g) {
        SCOPED_TRACE(g);
        const bool shown = g < 3;
        EXPECT_DOUBLE_EQ(At<double>(bytes, scales + 8 * g), shown ? 10.0 * (g + 1) : 0.0);
        EXPECT_EQ(bytes[area + g], shown ? 1 : 0);
        const size_t layer19 = area + 10 + 4096 * g + 16 * 19;
        EXPECT_EQ(bytes[layer19], shown ? 19 % 3 : 0);
        EXPECT_EQ(TextAt(bytes, layer19 + 1, 15), shown ? "layer19" : "");
        // A layer slot is one state byte and 15 name bytes, the last kept for the zero, so 14 of
        // the 20 letters survive.
        EXPECT_EQ(TextAt(bytes, area + 10 + 4096 * g + 16 * 4 + 1, 15), shown ? "ABCDEFGHIJKLMN" : "");
        EXPECT_EQ(TextAt(bytes, area + 10 + 4096 * g + 16 * 20 + 1, 15), "");
    }
}

// ---------------------------------------------------------------- read back

// The drawing each old version is tried with: figures in groups 0 and 2
// (scale 2 both ways: old files keep one scale per group).
struct OldDrawing {
    std::vector<PTDT> points = {Point(0, 230, 150, 3), Point(1, 12.5, -7, 0.5, 2)};
    std::vector<LINE> lines = {Line(0, 1, 2, 3, 4), Line(1, 100, 50, 100, 80, 2)};
    std::vector<CIRL> circles = {Circle(0, 50, 60, 5)};
    std::vector<DAEN> ellipses = {Ellipse(0, 300, 20, 2)};
    std::vector<S_WORD> texts = {Word(0, "short"), Word(1, std::string(300, 'L'), 40, 50, 2)};

    // Gives the figures values that an old form narrows or drops, such as a layer above 255, a
    // font above 255 and a slant, so that each loss shows after reading back.
    OldDrawing() {
        lines[0].header.line_kind = 8;  // a one-dot chain of the second pitch
        lines[0].header.layer = 300;
        texts[0].header.flags = kTextVertical | kTextUnderline;
        texts[0].header.font = 260;
        texts[0].spacing = 0.1;
        texts[0].slant = 15;
    }
};

class OldRoundTrip : public OldWriteTest {
protected:
    // Also called from the test body, to put the full drawing back after a load has replaced it
    // with the reduced one.
    void SetUp() override {
        OldWriteTest::SetUp();
        SetGroup(2, 2, 2);
        OldDrawing d;
        Fill(store, d.points);
        Fill(store, d.lines);
        Fill(store, d.circles);
        Fill(store, d.ellipses);
        Fill(store, d.texts);
    }

    // Loads into the store that was just saved. A failed ASSERT leaves this helper alone; the test
    // that called it goes on.
    void SaveAndLoad(const char* tag) {
        UseVersion(tag);
        const std::string path = FilePath("old.zem");
        ASSERT_EQ(Save(path, CZemInfo::_tbl), 1);
        ASSERT_EQ(Load(path), 1);
    }
};

// Coordinates are shifted to the sheet's centre and back, which can cost the last bits, so they
// are not compared for equality.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-9; }

TEST_F(OldRoundTrip, FiguresComeBackWithTheLossesOfTheOldForms) {
    for (const char* tag : {kTag356, kTag20}) {
        SCOPED_TRACE(tag);
        const bool v20 = std::strcmp(tag, kTag20) == 0;
        SaveAndLoad(tag);
        OldDrawing d;

        auto points = All<PTDT>(store);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_TRUE(Near(points[1].x, 12.5) && Near(points[1].y, -7));
        EXPECT_EQ(+points[1].header.group, 2);
        EXPECT_DOUBLE_EQ(points[1].size, 0.5);
        EXPECT_EQ(+points[1].header.line_kind, kPointDot);  // old points are all dots
        EXPECT_DOUBLE_EQ(points[1].angle, 0);

        auto lines = All<LINE>(store);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(Near(lines[0].x2, 3) && Near(lines[0].y2, 4));
        EXPECT_EQ(+lines[0].header.line_kind, 7);  // the first pitch of its family
        // The old header keeps the layer in one byte: 300 comes back as 44.
        EXPECT_EQ(+lines[0].header.layer, 300 & 0xFF);
        EXPECT_DOUBLE_EQ(lines[0].length, d.lines[0].length);
        EXPECT_TRUE(Near(lines[1].y1, 50) && Near(lines[1].y2, 80));

        auto circles = All<CIRL>(store);
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_TRUE(Near(circles[0].x, 50) && Near(circles[0].y, 60));
        EXPECT_DOUBLE_EQ(circles[0].start, 0.5);

        auto ellipses = All<DAEN>(store);
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_TRUE(Near(ellipses[0].x, 300) && Near(ellipses[0].y, 20));
        EXPECT_DOUBLE_EQ(ellipses[0].tilt, v20 ? 0.0 : 0.3);

        auto texts = All<S_WORD>(store);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_STREQ(texts[0].text, "short");
        // The text fields are 101 bytes in 2.0 and 196 in 3.56, each with its zero byte, so 300
        // letters are cut to 100 or 195.
        EXPECT_EQ(strlen(texts[1].text), v20 ? 100u : 195u);
        EXPECT_TRUE(Near(texts[1].c2.x, 60) && Near(texts[1].c2.y, 55));
        EXPECT_EQ(+texts[0].header.flags, v20 ? 0 : kTextVertical | kTextUnderline);
        EXPECT_EQ(+texts[0].header.font, v20 ? 0 : 260 & 0xFF);
        // 3.56 stores the spacing as a float, so 0.1 returns only to float precision.
        EXPECT_NEAR(texts[0].spacing, v20 ? 0.0 : 0.1, 1e-7);
        EXPECT_DOUBLE_EQ(texts[0].slant, 0);
        // The next tag needs the original figures again; without this it would start from values
        // the first form had already cut down.
        SetUp();
    }
}

}  // namespace
}  // namespace section_test
