// The coordinate groups written as composite figures and the drawing's
// hatchings in them, read back through the library: which groups get a
// figure and of which kind, the placements of blocks, raster image and
// contours, the figures of the single store and of the elements, and the
// hatch features with their boundaries, sets and tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "mtextset/mtextset.h"
#include "sxf_write_fixture.h"
#include "wallset/wallset.h"

namespace sxf_write_groups_test {

namespace {

using sxfwritetest::Circle;
using sxfwritetest::Hatching;
using sxfwritetest::Header;
using sxfwritetest::Line;
using sxfwritetest::ListAt;
using sxfwritetest::LoadSingles;
using sxfwritetest::OfType;
using sxfwritetest::Point;
using sxfwritetest::ReadAssembly;
using sxfwritetest::ReadBack;
using sxfwritetest::ReadFeature;
using sxfwritetest::Word;
using sxfwritetest::WriteSession;

constexpr double kPi = 3.1415926535898;
// Colours carry red in the lowest byte and green in the second.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;

// The fixture swaps the program's static lists for vectors that a test fills through the
// public-looking members below. A test calls Open, fills records, then calls Write once, which
// hands the vectors to the lists, writes frames and groups in that order, and returns the
// composite figures read back.
template <class Base>
class GroupWriteTest : public ::testing::Test {
protected:
    GroupWriteTest()
        : hatchings_(CHatchingList::data, CHatchingList::No),
          masters_(CObjectList::master, CObjectList::no_mstr),
          links_(CObjectList::insert, CObjectList::No),
          bitmaps_(CBitmapList::data, CBitmapList::No),
          contours_(CIsoLineList::data, CIsoLineList::No),
          splines_(CSplineList::data, CSplineList::No),
          measures_(CMeasureList::data, CMeasureList::No),
          openings_(COpenwallList::data, COpenwallList::No),
          frames_(CSheetFrameList::data, CSheetFrameList::No),
          surveys_(CSurveyPtList::data, CSurveyPtList::No),
          clothoids_(CClosoidList::data, CClosoidList::No),
          objects_(CObjectList::data),
          streetsNo_(CStreetList::No) {
        // Only the count is cleared. The street table itself stays in place, and a test that needs
        // a grid writes into its first entry and raises the count.
        CStreetList::No = 0;
    }
    // The object pointer and the street count have no ListAt holder, so they are put back by hand.
    // This body runs before the members are destroyed, so the port is still there to free its
    // store.
    ~GroupWriteTest() override {
        CStreetList::No = streetsNo_;
        CObjectList::data = objects_;
        if (stored_) session_.port.FreeMemory();
    }

    bool Open() { return session_.Open(); }

    // The placed objects' expanded figures, one line array each.
    void Expanded(const std::vector<std::vector<LINE>*>& lines) {
        // The records borrow each vector's lines, so the vectors must outlive Write. The entries
        // run parallel to the placements: entry i holds the figures of placement i, and one vector
        // may serve several.
        objectRecords.clear();
        for (std::vector<LINE>* l : lines) {
            OBJECT o{};
            o.counts.line_count = static_cast<int32_t>(l->size());
            o.lines = l->data();
            objectRecords.push_back(o);
        }
    }

    // The single figures, in a store of one page a kind.
    void Singles(const std::vector<LINE>& lines, const std::vector<CIRL>& circles,
                 const std::vector<S_WORD>& words) {
        // A failed assertion returns from this method only. `stored_` then stays false and the
        // destructor frees nothing.
        ASSERT_TRUE(LoadSingles(session_.port, "SxfWriteGroups", lines, circles, words));
        stored_ = true;
    }

    // Writes the frames and the groups; the composite figures by name.
    std::map<std::string, ReadAssembly> Write() {
        // The lists are bound here and not earlier, since a vector that grows after being handed
        // over may move its records.
        hatchings_.Set(hatchingRecords);
        masters_.Set(masterRecords);
        links_.Set(linkRecords);
        // No expanded figures means a null pointer, not the address of an empty vector.
        CObjectList::data = objectRecords.empty() ? nullptr : objectRecords.data();
        bitmaps_.Set(bitmapRecords);
        contours_.Set(contourRecords);
        splines_.Set(splineRecords);
        measures_.Set(measureRecords);
        openings_.Set(openingRecords);
        frames_.Set(frameRecords);
        surveys_.Set(surveyRecords);
        clothoids_.Set(clothoidRecords);
        // Frames first: the hatch features written with the groups name the curves by the ids that
        // this step gives them.
        EXPECT_EQ(session_.port.WriteFrame(), 1);
        // The figures the block writer puts before the groups, which the
        // placements name.
        for (const std::string& name : blockFigures) {
            Sfigorg_StructDF org{};
            // The record is zeroed and the copy stops one short of the field, so even a long name
            // stays terminated.
            std::strncpy(org.name, name.c_str(), sizeof org.name - 1);
            org.flag = 3;
            // Type 2 is a composite figure, the same type that is picked out when the file is read
            // back.
            session_.port.edition_.write_assembly_name(2, &org);
            LINE l = Line(Header(0), 0, 0, 1, 1);
            Line_StructDF line{};
            session_.port.Exchange(&l, &line);
            // An array and not a literal, because the call takes a pointer to writable characters.
            char feature[] = "LINE";
            session_.port.edition_.write_next_feature(feature, &line);
        }
        EXPECT_EQ(session_.port.WriteElement(), 1);
        std::map<std::string, ReadAssembly> byName;
        // Keyed by name, so two figures of one name would leave only the later one. The block
        // figures written above are in the map too, beside the groups' figures.
        for (const ReadAssembly& a : OfType(session_.Finish(), 2)) byName[a.name] = a;
        return byName;
    }

    // First member, so destroyed last: the lists and records go before the session does.
    WriteSession<Base> session_;
    std::vector<HATCH> hatchingRecords;
    std::vector<OBJECT> masterRecords;
    std::vector<LINK> linkRecords;
    std::vector<std::string> blockFigures;
    std::vector<OBJECT> objectRecords;
    std::vector<BMPDATA> bitmapRecords;
    std::vector<CONTOUR> contourRecords;
    std::vector<SPLN> splineRecords;
    std::vector<MEASURE> measureRecords;
    std::vector<OPEN> openingRecords;
    std::vector<PAPER_FRAME> frameRecords;
    std::vector<SURVEY> surveyRecords;
    std::vector<CLOSOID> clothoidRecords;

private:
    // The holders stand after the record vectors so that they are destroyed first and no static
    // list is left on freed records.
    ListAt<HATCH, int32_t> hatchings_;
    ListAt<OBJECT, int32_t> masters_;
    ListAt<LINK, int32_t> links_;
    ListAt<BMPDATA, int32_t> bitmaps_;
    ListAt<CONTOUR, int32_t> contours_;
    ListAt<SPLN, int32_t> splines_;
    ListAt<MEASURE, int32_t> measures_;
    ListAt<OPEN, int32_t> openings_;
    ListAt<PAPER_FRAME, int32_t> frames_;
    ListAt<SURVEY, int32_t> surveys_;
    ListAt<CLOSOID, int32_t> clothoids_;
    OBJECT* objects_;
    int32_t streetsNo_;
    // Set only once the single figures are loaded; it tells the destructor whether there is a
    // store to free.
    bool stored_ = false;
};

using Editions = ::testing::Types<CSfcPort, CP21Port>;
TYPED_TEST_SUITE(GroupWriteTest, Editions);

// Has to expand inside the test body, because GTEST_SKIP returns from the function that contains
// it.
#define OPEN_OR_SKIP()                                                       \
    do {                                                                     \
        if (!this->Open()) GTEST_SKIP() << "edition cannot write yet";       \
    } while (0)

// A placement with different scales in x and y, 1 and 2, so that swapping them would show. The
// angle is in radians, and a group of -1 stands for a placement that has none of its own.
LINK Placed(const char* name, int group, int32_t reg, double x, double y, double angle = 0) {
    LINK l{};
    std::strcpy(l.head.name, name);
    l.head.group = static_cast<int16_t>(group);
    l.head.reg_no = reg;
    l.head.point = DPT{x, y};
    l.head.angle = angle;
    l.head.x_scale = 1;
    l.head.y_scale = 2;
    return l;
}

// Which groups get a figure, of which kind, and which lose their names.
TYPED_TEST(GroupWriteTest, GroupsGetFiguresByContentAndKindsByFlags) {
    OPEN_OR_SKIP();
    // Seven groups are numbered 0 to 6 and named after their numbers, as the checks on G1 to G6
    // show.
    this->session_.Groups(7);
    // Group 0 holds a line below and still gets no figure, but unlike the empty G1 it keeps its
    // name.
    std::strcpy(this->session_.Group(0).name, "sheet");
    // The upper digit of the flags picks the kind: 1 gives kind 2, 2 gives kind 3 and 3 gives kind
    // 1. The lower digit is the same in all three, so it cannot be what decides.
    this->session_.Group(2).flags = 0x11;
    this->session_.Group(3).flags = 0x21;
    this->session_.Group(4).flags = 0x31;
    // G5 holds only an opening that is not shown: a figure without features.
    OPEN hidden{};
    // A sill value of 0 hides the opening. It still counts as content of its group, which is why
    // G5 is written although nothing goes into it.
    hidden.param.sill = 0;
    hidden.line_count = 1;
    hidden.lines[0] = Line(Header(5), 0, 0, 1, 1);
    this->openingRecords = {hidden};
    this->Singles({Line(Header(0), 0, 0, 5, 5), Line(Header(2), 0, 0, 5, 5), Line(Header(3), 0, 0, 5, 5),
                   Line(Header(4), 0, 0, 5, 5)},
                  {}, {});

    const auto figures = this->Write();

    EXPECT_EQ(figures.count("sheet"), 0u);
    // G1 holds nothing, so it gets no figure and its name in the table is emptied.
    EXPECT_EQ(figures.count("G1"), 0u);
    EXPECT_EQ(this->session_.Group(1).name[0], '\0');
    EXPECT_STREQ(this->session_.Group(0).name, "sheet");
    ASSERT_EQ(figures.count("G2"), 1u);
    EXPECT_EQ(figures.at("G2").flag, 2);
    EXPECT_EQ(figures.at("G3").flag, 3);
    EXPECT_EQ(figures.at("G4").flag, 1);
    EXPECT_EQ(figures.at("G2").Names(), std::vector<std::string>{"LINE"});
    ASSERT_EQ(figures.count("G5"), 1u);
    EXPECT_TRUE(figures.at("G5").features.empty());
    EXPECT_EQ(figures.count("G6"), 0u);
}

// A figure whose group the table does not hold goes into no composite
// figure: each such figure is counted for the end message.
TYPED_TEST(GroupWriteTest, FiguresOutsideTheTablesGroupsAreCounted) {
    OPEN_OR_SKIP();
    this->session_.Groups(3);
    // Three groups are 0 to 2. Of these lines only the first is in the table; 3 is just past the
    // end, 40 is far past it and -2 lies below it. With the spline of group 7 that makes four
    // figures outside.
    this->Singles({Line(Header(1), 0, 0, 5, 5), Line(Header(3), 0, 0, 5, 5), Line(Header(40), 0, 0, 5, 5),
                   Line(Header(-2), 0, 0, 5, 5)},
                  {}, {});
    std::vector<DPT> points = {{0, 0}, {1, 1}, {2, 0}};
    SPLN spline{};
    spline.header.group = 7;
    spline.count = 3;
    spline.points = points.data();
    this->splineRecords = {spline};

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("G1"), 1u);
    EXPECT_EQ(figures.at("G1").Names(), std::vector<std::string>{"LINE"});
    EXPECT_EQ(this->session_.port.skipped_.outsideGroups, 4);
}

// A group's figure is named apart from the blocks' figures and never
// empty; the table takes the name, by which the sheet places the group.
TYPED_TEST(GroupWriteTest, GroupFiguresGetNamesOfTheirOwn) {
    OPEN_OR_SKIP();
    this->session_.Groups(3);
    // The group bears the same name as a block figure that is already written, so its own figure
    // has to move to A_1. The other group has no name at all and gets UnNamed.
    std::strcpy(this->session_.Group(1).name, "A");
    this->session_.Group(2).name[0] = '\0';
    this->linkRecords = {Placed("A", 1, 7, 0, 0)};
    std::vector<LINE> lines = {Line(Header(1), 0, 0, 1, 1)};
    this->Expanded({&lines});
    this->blockFigures = {"A"};
    this->Singles({Line(Header(2), 0, 0, 5, 5)}, {}, {});

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("A_1"), 1u);
    EXPECT_EQ(figures.at("A_1").Names(), std::vector<std::string>{"SFIG_LOCATE"});
    // Only the group's figure is renamed. The placement inside it still has to name the block's
    // figure A, or it would refer to the group that contains it.
    EXPECT_EQ(figures.at("A_1").features[0].text, "A");
    ASSERT_EQ(figures.count("UnNamed"), 1u);
    EXPECT_EQ(figures.at("UnNamed").Names(), std::vector<std::string>{"LINE"});
    // The new names are written back into the table; otherwise the sheet would place the groups
    // under names no figure has.
    EXPECT_STREQ(this->session_.Group(1).name, "A_1");
    EXPECT_STREQ(this->session_.Group(2).name, "UnNamed");
}

TYPED_TEST(GroupWriteTest, PlacementsAreNamedByEarlierObjectsOfTheirName) {
    OPEN_OR_SKIP();
    // The two placements of master 7 share its figure A; master 8 of the
    // same name has A_1, and the object named A_1 after them, A_1_1, as the
    // block writer names them, so that every figure has a name of its own.
    this->linkRecords = {Placed("A", 1, 7, 10, 20, kPi / 2), Placed("A", 2, 8, 0, 0), Placed("A", 1, 7, 5, 5),
                         Placed("A_1", 1, 9, 0, 0)};
    std::vector<LINE> g1Lines = {Line(Header(1), 0, 0, 1, 1)}, g2Lines = {Line(Header(2), 0, 0, 1, 1)};
    // One entry for each placement in list order. The first, third and fourth share the same
    // lines, as those placements are all in group 1.
    this->Expanded({&g1Lines, &g2Lines, &g1Lines, &g1Lines});
    this->blockFigures = {"A", "A_1", "A_1_1"};

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("G1"), 1u);
    ASSERT_EQ(figures.count("G2"), 1u);
    const ReadAssembly& g1 = figures.at("G1");
    ASSERT_EQ(g1.Names(), (std::vector<std::string>{"SFIG_LOCATE", "SFIG_LOCATE", "SFIG_LOCATE"}));
    EXPECT_EQ(g1.features[0].text, "A");
    EXPECT_EQ(g1.features[1].text, "A");
    // The object is called A_1, but that name has already gone to the second object called A, so
    // it takes one more suffix.
    EXPECT_EQ(g1.features[2].text, "A_1_1");
    // A placement's values are x, y, angle in degrees, x scale and y scale: (10, 20), pi/2 as 90,
    // then 1 and 2.
    EXPECT_NEAR(g1.features[0].values[0], 10, 1e-9);
    EXPECT_NEAR(g1.features[0].values[1], 20, 1e-9);
    EXPECT_NEAR(g1.features[0].values[2], 90, 1e-9);
    EXPECT_NEAR(g1.features[0].values[3], 1, 1e-9);
    EXPECT_NEAR(g1.features[0].values[4], 2, 1e-9);
    EXPECT_EQ(g1.features[0].layer, 0);
    ASSERT_EQ(figures.at("G2").features.size(), 1u);
    EXPECT_EQ(figures.at("G2").features[0].text, "A_1");
}

TYPED_TEST(GroupWriteTest, PlacedObjectWithoutGroupTakesItsMastersOrItsNestedHeads) {
    OPEN_OR_SKIP();
    // The master's own line lies in group 2 while the nested heads below say group 1, so the
    // result tells which of the two sources was asked first.
    std::vector<LINE> masterLines = {Line(Header(2), 0, 0, 1, 1)};
    OBJECT withFigure{};
    withFigure.head.reg_no = 1;
    withFigure.counts.line_count = 1;
    withFigure.lines = masterLines.data();
    // A master without figures cannot give a group, which sends its placements on to their nested
    // heads.
    OBJECT empty{};
    empty.head.reg_no = 2;
    this->masterRecords = {withFigure, empty};
    // The first nested head has group -1 and number 99, which no master here has, so the search
    // must go past it to the second head, which gives group 1.
    std::vector<OBJ_PARAM> nestedHeads(2);
    nestedHeads[0].group = -1;
    nestedHeads[0].reg_no = 99;
    nestedHeads[1].group = 1;
    std::vector<NEST_LEVEL> levels = {{2, nestedHeads.data()}};
    LINK byMaster = Placed("M", -1, 1, 0, 0);
    // This placement has nested heads as well, yet it ends up in G2: the master's figures win over
    // them.
    byMaster.level_count = 1;
    byMaster.levels = levels.data();
    LINK byNest = Placed("N", -1, 2, 0, 0);
    byNest.level_count = 1;
    byNest.levels = levels.data();
    // It has an empty master and no nested levels, so no group can be found for it.
    LINK none = Placed("X", -1, 2, 0, 0);
    this->linkRecords = {byMaster, byNest, none};
    std::vector<LINE> g1Lines = {Line(Header(1), 0, 0, 1, 1)}, g2Lines = {Line(Header(2), 0, 0, 1, 1)};
    // The last placement's expanded line is in group 1, but G1 below holds N alone. The expanded
    // figures do not lend their group to the placement.
    this->Expanded({&g2Lines, &g1Lines, &g1Lines});
    this->blockFigures = {"M", "N", "X"};
    auto& port = this->session_.port;

    const auto figures = this->Write();
    EXPECT_EQ(port.GetGroupNo(&this->linkRecords[2]), -1);

    ASSERT_EQ(figures.count("G2"), 1u);
    ASSERT_EQ(figures.at("G2").features.size(), 1u);
    EXPECT_EQ(figures.at("G2").features[0].text, "M");
    ASSERT_EQ(figures.count("G1"), 1u);
    ASSERT_EQ(figures.at("G1").features.size(), 1u);
    EXPECT_EQ(figures.at("G1").features[0].text, "N");
    // A placement without a group is not put into group 0 instead.
    EXPECT_EQ(figures.count("G0"), 0u);
}

TYPED_TEST(GroupWriteTest, RasterAndContoursArePlacedByTheirFigureNames) {
    OPEN_OR_SKIP();
    BMPDATA bitmap{};
    bitmap.header.group = 1;
    this->bitmapRecords = {bitmap};
    CONTOUR c{};
    c.head.header.group = 2;
    std::strcpy(c.head.name, "C1");
    // The elevation enters the figure's name without its decimals: 12.7 gives 12, and the -0.5
    // below gives 0 with no minus sign.
    c.head.elevation = 12.7;
    CONTOUR other = c;
    other.head.header.group = 0;
    CONTOUR below = c;
    below.head.elevation = -0.5;
    // Three contours of another group stand in front, so the two under test have indices 3 and 4.
    // The number that ends a contour's figure name is this list index, not a count within the
    // group.
    this->contourRecords = {other, other, other, c, below};
    this->blockFigures = {"$$RASTER$$out.tif", "$$CONTOUR$$12$$C1_0", "$$CONTOUR$$12$$C1_1", "$$CONTOUR$$12$$C1_2",
                          "$$CONTOUR$$12$$C1_3", "$$CONTOUR$$0$$C1_4"};

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("G1"), 1u);
    ASSERT_EQ(figures.at("G1").features.size(), 1u);
    EXPECT_EQ(figures.at("G1").features[0].text, "$$RASTER$$out.tif");
    // The raster's figure is placed at the origin, unturned and at scale 1.
    EXPECT_EQ(figures.at("G1").features[0].values, (std::vector<double>{0, 0, 0, 1, 1}));
    ASSERT_EQ(figures.count("G2"), 1u);
    ASSERT_EQ(figures.at("G2").features.size(), 2u);
    EXPECT_EQ(figures.at("G2").features[0].text, "$$CONTOUR$$12$$C1_3");
    EXPECT_EQ(figures.at("G2").features[1].text, "$$CONTOUR$$0$$C1_4");
}

TYPED_TEST(GroupWriteTest, TwoBitmapsGiveNoRasterPlacement) {
    OPEN_OR_SKIP();
    BMPDATA bitmap{};
    bitmap.header.group = 1;
    this->bitmapRecords = {bitmap, bitmap};
    // The line makes sure G1 is written anyway, so that the missing raster placement can be seen
    // in it.
    this->Singles({Line(Header(1), 0, 0, 1, 1)}, {}, {});

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("G1"), 1u);
    EXPECT_EQ(figures.at("G1").Names(), std::vector<std::string>{"LINE"});
}

TYPED_TEST(GroupWriteTest, SingleFiguresFollowTheCircleRuleAndTextDecorations) {
    OPEN_OR_SKIP();
    // Ends 0.05 apart: a whole circle. A quarter arc: an arc.
    const double nearly = 2 * kPi - 0.05 / 10;
    auto& port = this->session_.port;
    const int red = port.GetColorCode(kRed);
    const int layer0 = port.layerCodeOut[0];
    // The first text asks for both decorations and gets four box lines and a circle behind its
    // TEXT. The second asks for none and gives its TEXT alone.
    this->Singles({},
                  {Circle(Header(1), 0, 0, 10, 0, nearly), Circle(Header(1), 0, 0, 10, 0, kPi / 2)},
                  {Word(Header(1, 0, kRed), "AB", 0, 0, kTextFrame | kTextCircle), Word(Header(2), "C", 0, 0)});

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("G1"), 1u);
    const ReadAssembly& g1 = figures.at("G1");
    EXPECT_EQ(g1.Names(), (std::vector<std::string>{"CIRCLE", "ARC", "TEXT", "LINE", "LINE", "LINE", "LINE",
                                                    "CIRCLE"}));
    ASSERT_EQ(g1.features.size(), 8u);
    // Everything after the text is decoration, and it takes the text's own colour and layer.
    for (size_t i = 3; i < 8; ++i) {
        EXPECT_EQ(g1.features[i].colour, red) << i;
        EXPECT_EQ(g1.features[i].layer, layer0) << i;
    }
    // The box from corner 1 round to corner 4, then the circle through the box's corners.
    EXPECT_EQ(g1.features[3].values, (std::vector<double>{0, 3, 6, 3}));
    // The fourth side closes the box, from (0, 0) back up to (0, 3) where the first side began.
    EXPECT_EQ(g1.features[6].values, (std::vector<double>{0, 0, 0, 3}));
    // The box is 6 by 3, so the circle's centre is (3, 1.5) and its radius half the diagonal,
    // about 3.354.
    EXPECT_NEAR(g1.features[7].values[0], 3, 1e-9);
    EXPECT_NEAR(g1.features[7].values[1], 1.5, 1e-9);
    EXPECT_NEAR(g1.features[7].values[2], std::hypot(6, 3) / 2, 1e-6);
    ASSERT_EQ(figures.count("G2"), 1u);
    EXPECT_EQ(figures.at("G2").Names(), std::vector<std::string>{"TEXT"});
}

TYPED_TEST(GroupWriteTest, ElementsBreakDownIntoTheirFigures) {
    OPEN_OR_SKIP();
    this->session_.Groups(5);
    // A grid circle with different angles is still a whole circle.
    STREET& grid = CStreetList::data[0];
    // The street table is not replaced but written in place, so its first entry is saved here and
    // has to be put back.
    const STREET savedGrid = grid;
    grid = STREET{};
    grid.circle_count = 1;
    grid.circles[0] = Circle(Header(1), 0, 0, 5, 0, kPi / 2);
    // The destructor restores the count, so only the entry itself needs care in this test.
    CStreetList::No = 1;
    // A paper-frame text of 300 bytes: two texts.
    PAPER_FRAME frame{};
    frame.group = 1;
    frame.text_count = 1;
    // The text is too long for one feature, so it has to come out in pieces; the check on G1
    // expects two.
    frame.texts[0] = Word(Header(1), std::string(300, 'x').c_str(), 0, 0);
    this->frameRecords = {frame};
    // A survey point whose names are not shown: no text.
    std::vector<PT_SRV> points(1);
    std::vector<SRV_FIG> srv(1);
    srv[0].line_count = 1;
    srv[0].lines[0] = Line(Header(1), 0, 0, 2, 2);
    srv[0].text_count = 1;
    srv[0].texts[0] = Word(Header(1), "P1", 0, 0);
    SURVEY survey{};
    // With this option value the point's names are not drawn, so the text set above must not
    // appear in the file.
    survey.head.options = 0x10;
    // The survey's figure group decides where its figures go. The line itself says group 1, yet it
    // is found in G2 and not in G1.
    survey.head.figure_group = 2;
    survey.head.point_count = 1;
    survey.points = points.data();
    survey.figures = srv.data();
    this->surveyRecords = {survey};
    // A spline of type 2, a dimension of kind 508 and a clothoid of one
    // sample give nothing.
    std::vector<DPT> samples = {{0, 0}, {1, 1}};
    SPLN spline{};
    spline.header.group = 3;
    spline.type = 2;
    spline.count = 2;
    spline.points = samples.data();
    this->splineRecords = {spline};
    MEASURE dimension{};
    dimension.kind = 508;
    // A dimension has no header of its own here; its group is read from its first text.
    dimension.texts[0].header.group = 3;
    dimension.line_count = 1;
    dimension.lines[0] = Line(Header(3), 0, 0, 1, 1);
    this->measureRecords = {dimension};
    CLOSOID clothoid{};
    clothoid.head.header.group = 3;
    clothoid.head.point_count = 1;
    clothoid.points = samples.data();
    // The copy shares the sample points with the first clothoid. With both points counted it gives
    // one line, where a single point gives none.
    CLOSOID longer = clothoid;
    longer.head.header.group = 4;
    longer.head.point_count = 2;
    this->clothoidRecords = {clothoid, longer};

    const auto figures = this->Write();
    // Put back straight after the write, before the assertions, since a failing one would leave
    // the test with the shared table still changed.
    grid = savedGrid;

    ASSERT_EQ(figures.count("G1"), 1u);
    EXPECT_EQ(figures.at("G1").Names(), (std::vector<std::string>{"CIRCLE", "TEXT", "TEXT"}));
    ASSERT_EQ(figures.count("G2"), 1u);
    EXPECT_EQ(figures.at("G2").Names(), std::vector<std::string>{"LINE"});
    ASSERT_EQ(figures.count("G3"), 1u);
    // The spline, the dimension and the short clothoid count as content of their group, so G3 gets
    // a figure although none of them writes a feature.
    EXPECT_TRUE(figures.at("G3").features.empty());
    ASSERT_EQ(figures.count("G4"), 1u);
    EXPECT_EQ(figures.at("G4").Names(), std::vector<std::string>{"LINE"});
}

// ---- Hatchings ----

TYPED_TEST(GroupWriteTest, CrossHatchGivesTwoSetsFromTheCentreOfItsFrame) {
    OPEN_OR_SKIP();
    Hatching h;
    h.kind = 110;
    h.Rectangle(Header(1), 0, 0, 40, 20);
    // Pitch and angle for each of the two line sets: both 2 apart, at 45 and at -45 degrees.
    h.Pitches(2, 0.78539816339745, 2, -0.78539816339745);
    // Layer 300 lies beyond the layer table; width 7 has no pen of its own.
    h.lines.push_back(Line(Header(1, 300, kGreen, 0, 7), 0, 0, 1, 1));
    this->hatchingRecords = {h.Record()};
    auto& port = this->session_.port;
    const int green = port.GetColorCode(kGreen);

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("G1"), 1u);
    const ReadAssembly& g1 = figures.at("G1");
    ASSERT_EQ(g1.Names(), std::vector<std::string>{"FILL_AREA_STYLE_HATCHING"});
    const ReadFeature& f = g1.features[0];
    // A layer outside the table falls back to code 0.
    EXPECT_EQ(f.layer, 0);
    ASSERT_EQ(f.values.size(), 14u);
    // Each set takes seven values, among them the colour first, the width code third, then start
    // x, start y, pitch and angle. Both sets start at the middle of the 40 by 20 frame, (20, 10).
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(f.values[7 * k + 0], green);
        EXPECT_EQ(f.values[7 * k + 2], 0);  // width code
        EXPECT_NEAR(f.values[7 * k + 3], 20, 1e-9);
        EXPECT_NEAR(f.values[7 * k + 4], 10, 1e-9);
        EXPECT_NEAR(f.values[7 * k + 5], 2, 1e-9);
    }
    EXPECT_NEAR(f.values[6], 45, 1e-9);
    // Negative angles are raised by half a turn, so -45 becomes 135, which is the same line
    // direction.
    EXPECT_NEAR(f.values[13], 135, 1e-9);
    ASSERT_EQ(port.hatchCurves.size(), 0u);  // released by the group writer
    // One loop gives one curve, so the feature names a single id.
    EXPECT_EQ(f.ids.size(), 1u);
}

TYPED_TEST(GroupWriteTest, SolidFillNamesItsOuterAndInnerCurves) {
    OPEN_OR_SKIP();
    Hatching h;
    h.kind = 125;
    h.Rectangle(Header(1), 0, 0, 40, 20);
    h.Rectangle(Header(1), 10, 5, 20, 10);
    // The fill takes its colour and layer from the pattern point. The rectangles are on different
    // attributes, so a colour taken from the frame would show.
    h.points.push_back(Point(Header(1, 1, kRed), 0, 0));
    this->hatchingRecords = {h.Record()};
    auto& port = this->session_.port;
    const int red = port.GetColorCode(kRed);
    const int layer1 = port.layerCodeOut[1];

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("G1"), 1u);
    const ReadAssembly& g1 = figures.at("G1");
    ASSERT_EQ(g1.Names(), std::vector<std::string>{"FILL_AREA_STYLE_COLOUR"});
    EXPECT_EQ(g1.features[0].colour, red);
    EXPECT_EQ(g1.features[0].layer, layer1);
    // The outer curve's id comes first and the inner one's after it, in the order of the loops.
    EXPECT_EQ(g1.features[0].ids, (std::vector<int32_t>{1, 2}));
}

TYPED_TEST(GroupWriteTest, FourLineHatchAndTilesTakeTheirOwnSetsAndScales) {
    OPEN_OR_SKIP();
    Hatching four;
    four.kind = 271;
    four.Rectangle(Header(1), 0, 0, 40, 20);
    four.SetCount(3);
    // A set is given as index, pitch, angle in radians, start x and y, colour, and last its pen.
    // All three sets differ in pitch, start and pen, so a mix-up between them would show.
    four.Set(0, 1.5f, 0.0f, 1, 2, kRed, 0, 1);
    four.Set(1, 2.5f, -0.5f, 3, 4, kRed, 0, 2);
    four.Set(2, 3.5f, 1.0f, 5, 6, kGreen, 0, 3);
    four.lines.push_back(Line(Header(1), 0, 0, 1, 1));
    Hatching tiles;
    tiles.kind = 140;
    tiles.Rectangle(Header(2), 0, 0, 10, 10);
    // The scales are given in percent and read back as factors: 150 as 1.5 and 50 as 0.5.
    tiles.TileScales(150, 50);
    tiles.lines.push_back(Line(Header(2), 0, 0, 1, 1));
    this->hatchingRecords = {four.Record(), tiles.Record()};
    auto& port = this->session_.port;

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("G1"), 1u);
    const ReadFeature& f = figures.at("G1").features.at(0);
    ASSERT_EQ(f.values.size(), 21u);
    const double starts[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    const double pitches[3] = {1.5, 2.5, 3.5};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The starts come from the sets themselves here, not from the middle of the frame as in
        // the cross hatch.
        EXPECT_NEAR(f.values[7 * k + 3], starts[k][0], 1e-6);
        EXPECT_NEAR(f.values[7 * k + 4], starts[k][1], 1e-6);
        EXPECT_NEAR(f.values[7 * k + 5], pitches[k], 1e-6);
        EXPECT_EQ(f.values[7 * k + 2], port.widthCodeOut[k + 1]);
    }
    // This is the second set's angle, at 7 + 6 = 13. It is -0.5 radians, about -28.65 degrees,
    // raised by 180 to about 151.35. The wider tolerance allows for the angle being held as a
    // float.
    EXPECT_NEAR(f.values[13], -0.5 * 57.295779513082195 + 180, 1e-4);
    ASSERT_EQ(figures.count("G2"), 1u);
    const ReadFeature& t = figures.at("G2").features.at(0);
    EXPECT_EQ(t.name, "FILL_AREA_STYLE_TILES");
    EXPECT_EQ(t.text, "sxf_hatch_style_8_symbol");
    ASSERT_EQ(t.values.size(), 9u);
    // The tiles start from the middle of their 10 by 10 frame.
    EXPECT_NEAR(t.values[0], 5, 1e-9);
    EXPECT_NEAR(t.values[1], 5, 1e-9);
    // 400 along a direction of 45 degrees has an x part of about 282.84.
    EXPECT_NEAR(t.values[2], 400 * std::cos(0.78539816339745), 1e-6);
    EXPECT_NEAR(t.values[5], 90, 1e-9);
    EXPECT_NEAR(t.values[6], 1.5, 1e-9);
    EXPECT_NEAR(t.values[7], 0.5, 1e-9);
}

TYPED_TEST(GroupWriteTest, FourLineSetsBeyondTheRecordAreCounted) {
    OPEN_OR_SKIP();
    Hatching h;
    h.kind = 271;
    h.Rectangle(Header(1), 0, 0, 40, 20);
    for (int k = 0; k < 4; ++k) h.Set(k, 2.0f, 0.0f, 0, 0, kRed, 0, 0);
    // The record claims six sets but has room for four. The four give 4 * 7 = 28 values and the
    // other two are counted as surplus.
    h.SetCount(6);
    h.lines.push_back(Line(Header(1), 0, 0, 1, 1));
    this->hatchingRecords = {h.Record()};

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("G1"), 1u);
    EXPECT_EQ(figures.at("G1").features.at(0).values.size(), 4u * 7u);
    EXPECT_EQ(this->session_.port.skipped_.surplusEntries, 2);
}

// Hatchings that go out as their figures, and the frames of the kinds
// that have no hatch feature.
TYPED_TEST(GroupWriteTest, HatchingsWithoutAFeatureGoOutAsTheirFigures) {
    OPEN_OR_SKIP();
    Hatching shown;  // another kind, frame shown: frame lines, then figures
    shown.kind = 999;
    shown.Rectangle(Header(1), 0, 0, 10, 10);
    shown.lines.push_back(Line(Header(1), 1, 1, 2, 2));
    // A copy of the hatching above, so both are in group 1 and only the `shown` switch differs.
    Hatching hidden = shown;  // frame not shown: only its figures
    hidden.shown = 0;
    Hatching split;  // pattern in two groups: its figures, each in its own
    split.kind = 100;
    split.Rectangle(Header(2), 0, 0, 10, 10);
    split.lines.push_back(Line(Header(2), 0, 0, 1, 1));
    split.circles.push_back(Circle(Header(3), 0, 0, 1));
    Hatching noLine;  // nothing to take layer and colour from: its circles
    noLine.kind = 100;
    // The frame is shown here too, but it does not go out: G4 holds the circle alone. Frame lines
    // are written only for a kind that has no hatch feature at all.
    noLine.Rectangle(Header(4), 0, 0, 10, 10);
    noLine.circles.push_back(Circle(Header(4), 0, 0, 1));
    Hatching wide;  // a set beyond the width table: its lines
    wide.kind = 271;
    wide.Rectangle(Header(5), 0, 0, 10, 10);
    wide.SetCount(1);
    wide.Set(0, 2, 0, 0, 0, 0, 0, 16);
    // The line is given the same pen as the set, and comes out under the width code of entry 5.
    wide.lines.push_back(Line(Header(5, 0, 0, 0, 16), 0, 0, 1, 1));
    this->session_.Groups(6);
    this->hatchingRecords = {shown.Record(), hidden.Record(), split.Record(), noLine.Record(), wide.Record()};
    auto& port = this->session_.port;
    // HatchFeature alone accepts the split pattern. The hatching nevertheless gets neither a curve
    // nor a feature, so the check on its groups lies outside this call.
    EXPECT_EQ(this->session_.port.HatchFeature(&this->hatchingRecords[2]), 1);

    const auto figures = this->Write();

    // Write returns the composite figures only, so the file is read a second time to look for
    // curves.
    EXPECT_TRUE(OfType(ReadBack<TypeParam>(this->session_.Path()), 3).empty());
    ASSERT_EQ(figures.count("G1"), 1u);
    // Four frame lines and one pattern line from the first hatching, then one pattern line from
    // the hidden copy: six in all.
    EXPECT_EQ(figures.at("G1").Names(), (std::vector<std::string>{"LINE", "LINE", "LINE", "LINE", "LINE", "LINE"}));
    ASSERT_EQ(figures.count("G2"), 1u);
    EXPECT_EQ(figures.at("G2").Names(), std::vector<std::string>{"LINE"});
    ASSERT_EQ(figures.count("G3"), 1u);
    EXPECT_EQ(figures.at("G3").Names(), std::vector<std::string>{"CIRCLE"});
    ASSERT_EQ(figures.count("G4"), 1u);
    EXPECT_EQ(figures.at("G4").Names(), std::vector<std::string>{"CIRCLE"});
    ASSERT_EQ(figures.count("G5"), 1u);
    ASSERT_EQ(figures.at("G5").Names(), std::vector<std::string>{"LINE"});
    EXPECT_EQ(figures.at("G5").features[0].width, port.widthCodeOut[5]);
    // Each of the five counts once, however many figures or groups it was broken into.
    EXPECT_EQ(port.skipped_.flattenedHatchings, 5);
}

// What has no SXF feature of its own goes out as the figures it is drawn
// with, and is counted by kind for the end message.
TYPED_TEST(GroupWriteTest, WhatGoesOutAsPlainFiguresIsCountedByKind) {
    OPEN_OR_SKIP();
    this->session_.Groups(2);
    std::vector<WALL> walls(2);
    for (WALL& w : walls) {
        w.line_count = 1;
        w.lines[0] = Line(Header(1), 0, 0, 10, 0);
    }
    // Walls have no member in the fixture, so a local holder binds them. It is declared after the
    // vector and so lets go of it first.
    ListAt<WALL, int32_t> wallList(CWallList::data, CWallList::No);
    wallList.Set(walls);
    // The hidden opening keeps its zeroed sill. It writes no figures, so it must not be counted
    // either.
    OPEN shown{}, hidden{};
    shown.param.sill = 1;
    shown.line_count = 1;
    shown.lines[0] = Line(Header(1), 0, 0, 1, 0);
    this->openingRecords = {shown, hidden};
    char text[] = "一行目\r\n二行目";
    std::vector<MTEXT> mtexts(1);
    mtexts[0].head.header.group = 1;
    mtexts[0].head.height = mtexts[0].head.width = 3;
    // The byte count includes the terminator here; another test below gives it without, and both
    // forms are to be read.
    mtexts[0].head.text_bytes = static_cast<int32_t>(std::strlen(text) + 1);
    mtexts[0].text = text;
    ListAt<MTEXT, int32_t> mtextList(CMtextList::data, CMtextList::No);
    mtextList.Set(mtexts);
    std::vector<MEASURE> dimensions(3);
    const int16_t kinds[] = {507, 504, 501};
    for (size_t i = 0; i < dimensions.size(); ++i) {
        MEASURE& m = dimensions[i];
        m.kind = kinds[i];
        m.texts[0].header.group = 1;
        m.line_count = 1;
        m.lines[0] = Line(Header(1), 0, 0, 5, 0);
    }
    this->measureRecords = dimensions;

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("G1"), 1u);
    const auto& port = this->session_.port;
    // Two walls and one opening make 3, counted by record and not by line.
    EXPECT_EQ(port.skipped_.flattenedElements, 3);  // two walls, the opening shown
    EXPECT_EQ(port.skipped_.flattenedMtexts, 1);
    // Two of the three dimensions are counted, so at least one of these kinds keeps a feature of
    // its own.
    EXPECT_EQ(port.skipped_.flattenedDimensions, 2);
    EXPECT_EQ(port.skipped_.flattenedHatchings, 0);
    EXPECT_EQ(port.skipped_.flattenedCivil, 0);
}

}  // namespace

namespace {

TYPED_TEST(GroupWriteTest, RecordsKeepTheirFeatureTypes) {
    OPEN_OR_SKIP();
    std::vector<MEASURE> dimensions;
    // The order of the kinds is the order of the features expected in G1: linear, angular, radius,
    // diameter, and last the leader, which has no record feature and gives its line and text.
    for (int kind : {500, 505, 503, 506, 504}) {
        MEASURE m{};
        m.kind = static_cast<int16_t>(kind);
        m.texts[0].header.group = 1;
        m.texts[0].height = m.texts[0].width = 3;
        std::strcpy(m.texts[0].text, "10");
        // Two definition points 10 apart, to agree with the text and with the dimension line.
        m.def_points[1] = DPT{0, 0};
        m.def_points[2] = DPT{10, 0};
        m.line_count = 1;
        m.lines[0] = Line(Header(1), 0, 0, 10, 0);
        m.text_count = 1;
        dimensions.push_back(m);
    }
    // A leader's own figures go with the record, whatever their groups.
    dimensions.back().lines[0].header.group = 2;
    this->measureRecords = dimensions;
    std::vector<DPT> vertices = {{0, 0}, {5, 5}, {10, 0}};
    SPLN bezier{};
    bezier.header.group = 2;
    bezier.type = 1;
    bezier.count = 3;
    bezier.points = vertices.data();
    // Same points and group as the other spline; only the type differs, so it alone decides
    // between a SPLINE and a POLYLINE.
    SPLN sampled = bezier;
    sampled.type = 0;
    // The Bézier splines form a row before the sampled ones, whatever the
    // list order.
    this->splineRecords = {sampled, bezier};
    // The polyline, the splines and the curve points all borrow the same vertices, which live
    // until the end of the test.
    std::vector<POLY> polylines = {POLY{Header(2), 3, vertices.data()}};
    ListAt<POLY, int32_t> polyList(CPolyList::data, CPolyList::No);
    polyList.Set(polylines);
    char lines[] = "AB\r\nCD";
    MTEXT text{};
    text.head.header.group = 2;
    text.head.c1 = DPT{0, 6};
    text.head.c2 = DPT{6, 6};
    text.head.c3 = DPT{6, 0};
    text.head.height = text.head.width = 3;
    // No terminator is counted this time. The line break inside splits the text into two TEXT
    // features, AB and CD.
    text.head.text_bytes = static_cast<int32_t>(std::strlen(lines));
    text.text = lines;
    std::vector<MTEXT> texts = {text};
    ListAt<MTEXT, int32_t> textList(CMtextList::data, CMtextList::No);
    textList.Set(texts);

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("G1"), 1u);
    EXPECT_EQ(figures.at("G1").Names(), (std::vector<std::string>{"LINEAR_DIMENSION", "ANGULAR_DIMENSION",
                                                                   "RADIUS_DIMENSION", "DIAMETER_DIMENSION",
                                                                   "LINE", "TEXT"}));
    ASSERT_EQ(figures.count("G2"), 1u);
    // The order comes from the kinds of figure, not from the order in which the lists were filled:
    // multi-line texts, Bézier splines, sampled splines, polylines.
    EXPECT_EQ(figures.at("G2").Names(), (std::vector<std::string>{"TEXT", "TEXT", "SPLINE", "POLYLINE", "POLYLINE"}));
    EXPECT_EQ(figures.at("G2").features[0].text, "AB");
    EXPECT_EQ(figures.at("G2").features[1].text, "CD");
}

// A leader's figures go out within the record's slots; counts beyond them
// are counted, not read past the arrays.
TYPED_TEST(GroupWriteTest, ALeaderBeyondItsSlotsIsWrittenWithinThemAndCounted) {
    OPEN_OR_SKIP();
    MEASURE m{};
    m.kind = 504;
    // The point count stays within its slots, while the line and text counts both go beyond
    // theirs.
    m.point_count = 2;
    m.line_count = 14;
    m.text_count = 5;
    // Every slot is filled, even those past the count, so that writing all slots in place of the
    // two counted ones would be noticed.
    for (int i = 0; i < kMeasurePoints; ++i) m.points[i] = Point(Header(1), i, 0);
    for (int i = 0; i < kMeasureLines; ++i) m.lines[i] = Line(Header(1), i, 0, i, 1);
    for (int i = 0; i < kMeasureTexts; ++i) {
        m.texts[i].header.group = 1;
        m.texts[i].height = m.texts[i].width = 3;
        m.texts[i].c2 = DPT{3, 0};
        std::strcpy(m.texts[i].text, "7");
    }
    this->measureRecords = {m};

    const auto figures = this->Write();

    ASSERT_EQ(figures.count("G1"), 1u);
    // Points follow their count of 2; lines and texts stop at the size of their arrays.
    std::vector<std::string> expected(2, "POINT_MARKER");
    expected.insert(expected.end(), kMeasureLines, "LINE");
    expected.insert(expected.end(), kMeasureTexts, "TEXT");
    EXPECT_EQ(figures.at("G1").Names(), expected);
    // The excess of lines and the excess of texts go into one counter, five together.
    EXPECT_EQ(this->session_.port.skipped_.surplusMeasureItems, 3 + 2);
}

TYPED_TEST(GroupWriteTest, HatchingWhoseLoopsCrossGoesOutAsItsFigures) {
    OPEN_OR_SKIP();
    Hatching h;
    h.kind = 100;
    h.Rectangle(Header(1), 0, 0, 20, 20);
    // Overlaps the first square without lying inside it, so the sides cross and the loops cannot
    // serve as an outer and an inner boundary.
    h.Rectangle(Header(1), 10, 10, 30, 30);
    h.lines.push_back(Line(Header(1), 0, 0, 5, 5));
    h.lines.push_back(Line(Header(1), 5, 5, 10, 10));
    this->hatchingRecords = {h.Record()};

    const auto figures = this->Write();

    EXPECT_TRUE(this->session_.port.hatchCurves.empty());
    ASSERT_EQ(figures.count("G1"), 1u);
    // Only the two pattern lines go out. The eight sides of the frame are not written, although
    // nothing here hides the frame.
    EXPECT_EQ(figures.at("G1").Names(), (std::vector<std::string>{"LINE", "LINE"}));
}

// A group that holds only single figures, in a store that cannot page them
// in: the conversion ends with its reason, not with the group dropped as
// empty and the file passing for the drawing.
TYPED_TEST(GroupWriteTest, AStoreThatCannotPageItsFiguresInEndsTheConversion) {
    OPEN_OR_SKIP();
    this->Singles({Line(Header(1), 0, 0, 1, 1)}, {}, {});
    auto& port = this->session_.port;
    // Figures counted with no store to hold them.
    port.FreeMemory();
    // The count claims 150 lines after the store has been freed, so looking for the group's
    // figures has to fail.
    CSingleList::data.pos.count[kSingleLines] = 150;

    EXPECT_EQ(port.WriteElement(), 0);
    // The port clears the flag itself, which stops the steps after this one as a cancel by the
    // user would.
    EXPECT_EQ(port.dlg.goOn, 0);
    EXPECT_NE(port.Reason(), "");
    // The name is still there: a group whose figures could not be looked up is not treated like an
    // empty one, whose name is erased.
    EXPECT_STREQ(this->session_.Group(1).name, "G1");
    // The count and the paging failure are static, so they are reset by hand or they would reach
    // the tests that follow.
    CSingleList::data.pos.count[kSingleLines] = 0;
    CSingleList::ClearPagingFailed();
}

TYPED_TEST(GroupWriteTest, CancelledBeforeTheStepWritesNoGroup) {
    OPEN_OR_SKIP();
    this->Singles({Line(Header(1), 0, 0, 1, 1)}, {}, {});
    auto& port = this->session_.port;
    port.dlg.goOn = 0;
    EXPECT_EQ(port.WriteElement(), 0);
    // Turned on again so that finishing the file is not itself cancelled.
    port.dlg.goOn = 1;
    EXPECT_TRUE(OfType(this->session_.Finish(), 2).empty());
    // A step that never ran must leave the group table as it was.
    EXPECT_STREQ(this->session_.Group(1).name, "G1");
}

// The name does not depend on the edition, so this is a plain test and needs neither a session nor
// a file.
TEST(RasterFigureName, TakesTheFileNameAndKeepsItsSuffixWithinTheNameField) {
    // The using declaration brings the base class's function into public reach; the struct adds
    // nothing else.
    struct Exposed : CP21Port {
        using CSxfPortBase::RasterFigureName;
    };
    EXPECT_EQ(Exposed::RasterFigureName("/home/u/out/plan.p21"), "$$RASTER$$plan.tif");
    // Only what follows the last dot is replaced, so a dot inside the name stays.
    EXPECT_EQ(Exposed::RasterFigureName("plan.v2.sfc"), "$$RASTER$$plan.v2.tif");
    // 300 double-byte characters: cut on a whole one, ".tif" kept.
    std::string wide;
    // Two bytes a character make 600 bytes, far more than the name can hold.
    for (int i = 0; i < 300; ++i) wide += "\x88\x9f";
    const std::string name = Exposed::RasterFigureName(("/d/" + wide + ".sfc").c_str());
    EXPECT_LE(name.size(), 256u);
    EXPECT_EQ(name.substr(name.size() - 4), ".tif");
    // The prefix is 10 bytes and the suffix 4, so what is left after taking off 14 must be even.
    // An odd rest would mean a character cut in half.
    EXPECT_EQ((name.size() - 14) % 2, 0u);
}

}  // namespace

}  // namespace sxf_write_groups_test

#undef OPEN_OR_SKIP
