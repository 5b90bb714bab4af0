// The sheet written last, read back through the library: its paper, one
// placement per named group on the paper, and the figures of the group
// "sheet" moved from the paper's centre to its lower left corner, circles
// by their ends and texts with their decorations.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "sxf_write_fixture.h"
#include "sxf_write_records.h"

namespace sxf_write_sheet_test {

namespace {

using sxfwritetest::Circle;
using sxfwritetest::FeaturesNamed;
using sxfwritetest::Header;
using sxfwritetest::LeaderPoints;
using sxfwritetest::Line;
using sxfwritetest::ListAt;
using sxfwritetest::OfType;
using sxfwritetest::ReadAssembly;
using sxfwritetest::ReadBack;
using sxfwritetest::Word;
using sxfwritetest::WriteSession;

// Slightly above π in its last decimal; the circle cases only need a value close to a full turn,
// not an exact one.
constexpr double kPi = 3.1415926535898;
constexpr int32_t kRed = 0x0000FF;

// The sheet record of the file.
template <class Port>
Sheet_StructDF SheetOf(const std::string& path) {
    const SxfEdition& e = Port::Edition();
    // Zeroed, so a file that fails to open, or whose first type 1 assembly cannot be read, comes
    // back as an all-zero record. Callers get no other sign of the failure.
    Sheet_StructDF sheet{};
    char author[100] = {}, organisation[100] = {}, system[100] = {}, version[100] = {};
    if (e.open(path.c_str(), 0, 0.01, 0.01, 0.01, 2, 0, author, organisation, system, version) < 0) return sheet;
    void* record = nullptr;
    int end = 1;
    if (e.read_assembly_name(1, &record, &end) >= 0 && record != nullptr) {
        // Copied out before delete_assembly gives the record back to the library; the pointer must
        // not be used after that.
        std::memcpy(&sheet, record, sizeof sheet);
        e.delete_assembly(1, record);
    }
    e.close();
    return sheet;
}

// Runs each test against one edition. The constructor sets up an A3 drawing with empty figure
// lists, a test then sets up groups, opens the session, stores its figures and calls Write, which
// closes the file and reads the sheet back. The figure lists hang on static members of the list
// classes, so they are shared by all tests in the process.
template <class Base>
class SheetWriteTest : public ::testing::Test {
protected:
    SheetWriteTest()
        : splines_(CSplineList::data, CSplineList::No),
          polylines_(CPolyList::data, CPolyList::No),
          labels_(CLabelList::data, CLabelList::No),
          balloons_(CBalloonList::data, CBalloonList::No) {
        // Drawing coordinates start at the paper's centre, sheet coordinates at its lower left
        // corner. On this paper the move therefore adds 420 / 2 = 210 to x and 297 / 2 = 148.5 to
        // y, the numbers behind most expectations below.
        Paper("A3", kLandscape, 420, 297);
        // The sheet takes its name from this header field; the first test reads "PLAN" back as the
        // assembly's name.
        std::strcpy(reinterpret_cast<char*>(session_.port.tbl->head.drawing.reserved), "PLAN");
        // Empty lists, so a test that sets no splines, polylines, labels or balloons of its own
        // meets none left in the static lists.
        splines_.Set(noSplines_);
        polylines_.Set(noPolylines_);
        labels_.Set(noLabels_);
        balloons_.Set(noBalloons_);
    }
    ~SheetWriteTest() override {
        // The store is released only when Singles loaded one, and while session_ still exists,
        // since members are destroyed after this body.
        if (stored_) session_.port.FreeMemory();
    }

    void Paper(const char* name, uint8_t orientation, int32_t width, int32_t height) {
        DRAW_HEADER& d = session_.port.tbl->head.drawing;
        // Clearing the whole field and copying one byte less than its size keeps the name
        // terminated, and no tail of a longer earlier name remains.
        std::memset(d.paper, 0, sizeof d.paper);
        std::strncpy(d.paper, name, sizeof d.paper - 1);
        d.orientation = orientation;
        d.paper_width = width;
        d.paper_height = height;
    }
    void Name(int g, const char* name) {
        GROUP_REC& r = session_.Group(g);
        // An empty name leaves the field all zero, which is how a test makes a group without a
        // name.
        std::memset(r.name, 0, sizeof r.name);
        std::strcpy(r.name, name);
    }

    // The single figures, in a store of one page a kind.
    void Singles(const std::vector<LINE>& lines, const std::vector<CIRL>& circles,
                 const std::vector<S_WORD>& words) {
        // A failed ASSERT returns from this helper only, so the calling test goes on; stored_ then
        // stays false and the destructor frees nothing.
        ASSERT_TRUE(LoadSingles(session_.port, "SxfWriteSheet", lines, circles, words));
        stored_ = true;
    }

    // Writes the sheet as the last pass, after a figure for each of
    // `groups` that the placements name; the sheet as read back.
    ReadAssembly Write(const std::vector<std::string>& groups = {}) {
        auto& port = session_.port;
        for (const std::string& name : groups) {
            Sfigorg_StructDF org{};
            std::strncpy(org.name, name.c_str(), sizeof org.name - 1);
            org.flag = 1;
            // Type 2 assemblies are composite figures. They are written ahead of the sheet because
            // its placements refer to them by name.
            port.edition_.write_assembly_name(2, &org);
            LINE l = Line(Header(0), 0, 0, 1, 1);
            Line_StructDF line{};
            // Exchange fills the library's record from the drawing's line, so each composite
            // figure holds one feature.
            port.Exchange(&l, &line);
            char feature[] = "LINE";
            port.edition_.write_next_feature(feature, &line);
        }
        EXPECT_EQ(port.WriteSheet(), 1);
        // The file is closed before it is read back. The checks up to here are EXPECTs, so close
        // is reached even when WriteSheet fails.
        EXPECT_GE(port.edition_.close(), 0);
        // Drops the composite figures written above and keeps the sheet.
        const std::vector<ReadAssembly> sheets = OfType(ReadBack<Base>(session_.Path()), 1);
        EXPECT_EQ(sheets.size(), 1u);
        // An empty assembly stands in for a sheet that was not found, so nothing is indexed past
        // the end and the caller's check of the names fails instead.
        return sheets.empty() ? ReadAssembly{} : sheets[0];
    }

    // Declared first, so it exists before the constructor fills its header and is destroyed after
    // the lists below.
    WriteSession<Base> session_;

private:
    // These vectors are declared before the ListAt members that refer to them, so they are
    // destroyed later.
    std::vector<SPLN> noSplines_;
    std::vector<POLY> noPolylines_;
    std::vector<LABEL> noLabels_;
    std::vector<BALLOON> noBalloons_;
    ListAt<SPLN, int32_t> splines_;
    ListAt<POLY, int32_t> polylines_;
    ListAt<LABEL, int32_t> labels_;
    ListAt<BALLOON, int32_t> balloons_;
    bool stored_ = false;
};

using Editions = ::testing::Types<CSfcPort, CP21Port>;
// Every test below runs once for each of the two editions.
TYPED_TEST_SUITE(SheetWriteTest, Editions);

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper method the
// test itself would carry on.
#define OPEN_OR_SKIP()                                                              \
    do {                                                                            \
        if (!this->session_.Open()) GTEST_SKIP() << "edition cannot write yet";     \
    } while (0)

TYPED_TEST(SheetWriteTest, OnlyTheSheetGroupGivesItsFiguresOnThePaperAndNoPlacement) {
    this->session_.Groups(1);
    this->Name(0, "sheet");
    this->session_.Group(0).origin_x = 5;
    OPEN_OR_SKIP();
    // The first line is moved by the group's origin and the paper: -200 + 5 + 210 = 15 and -138.5
    // + 0 + 148.5 = 10. The second belongs to group 1, which is not the sheet's group, and leaves
    // no feature.
    this->Singles({Line(Header(0), -200, -138.5, 0, 0), Line(Header(1), 0, 0, 1, 1)}, {}, {});

    const ReadAssembly sheet = this->Write();

    EXPECT_EQ(sheet.name, "PLAN");
    ASSERT_EQ(sheet.Names(), std::vector<std::string>{"LINE"});
    EXPECT_EQ(sheet.features[0].values, (std::vector<double>{15, 10, 215, 148.5}));
    const Sheet_StructDF record = SheetOf<TypeParam>(this->session_.Path());
    EXPECT_EQ(record.type, 3);
    EXPECT_EQ(record.orient, 1);
}

TYPED_TEST(SheetWriteTest, NamedGroupsArePlacedOnThePaperInTableOrder) {
    // The table becomes G0, a group without a name, "sheet" and G3. The sheet group's own line
    // appears where its placement would have stood, between those of G0 and G3.
    this->session_.Groups(4);
    this->Name(1, "");
    this->Name(2, "sheet");
    GROUP_REC& g3 = this->session_.Group(3);
    g3.origin_x = -200;
    g3.origin_y = -128.5;
    g3.angle = 1.5707963267948966;
    g3.scale_x = 0.5;
    g3.scale_y = 2;
    OPEN_OR_SKIP();
    this->Singles({Line(Header(2), 0, 0, 10, 0), Line(Header(1), 0, 0, 1, 1)}, {}, {});

    const ReadAssembly sheet = this->Write({"G0", "G3"});

    // The group without a name has no placement.
    ASSERT_EQ(sheet.Names(), (std::vector<std::string>{"SFIG_LOCATE", "LINE", "SFIG_LOCATE"}));
    EXPECT_EQ(sheet.features[0].text, "G0");
    // An untouched group sits at the paper's centre with angle 0 and scales of 1.
    EXPECT_EQ(sheet.features[0].values, (std::vector<double>{210, 148.5, 0, 1, 1}));
    EXPECT_EQ(sheet.features[0].layer, 0);
    EXPECT_EQ(sheet.features[1].values, (std::vector<double>{210, 148.5, 220, 148.5}));
    EXPECT_EQ(sheet.features[2].text, "G3");
    const std::vector<double>& at = sheet.features[2].values;
    ASSERT_EQ(at.size(), 5u);
    EXPECT_EQ(at[0], 10);
    EXPECT_EQ(at[1], 20);
    // The group's angle is in radians and the placement's in degrees, so π/2 becomes 90 with a
    // rounding error. The origins are exact: -200 + 210 = 10 and -128.5 + 148.5 = 20.
    EXPECT_NEAR(at[2], 90, 1e-9);
    EXPECT_EQ(at[3], 0.5);
    EXPECT_EQ(at[4], 2);
}

TYPED_TEST(SheetWriteTest, PaperNamesAndOrientationsGiveTheSheetRecord) {
    struct Case {
        const char* paper;
        uint8_t orientation;
        int32_t width, height;
        int32_t type, orient, x, y;
    };
    // Width and height go into the header; the last four numbers are expected in the sheet record.
    // The A2 row shows that the header's size is not used for a standard paper: it says 594 by
    // 420, but orientation 0 gives 420 by 594.
    const Case cases[] = {
        // The library writes an A0-A4 sheet with its paper's size.
        {"A0", kLandscape, 1189, 841, 0, 1, 1189, 841},
        {"A4", kPortrait, 210, 297, 4, 0, 210, 297},
        // Any other paper is a free sheet of the header's size.
        {"B4", kLandscape, 364, 257, 9, 1, 364, 257},
        {"FREE", kPortrait, 300, 500, 9, 0, 300, 500},
        // An orientation byte of neither kind stays 0.
        {"A2", 30, 594, 420, 2, 0, 420, 594},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        // Each case writes its own file through its own session; the fixture's session stays
        // unopened.
        WriteSession<TypeParam> session;
        session.Groups(0);
        DRAW_HEADER& d = session.port.tbl->head.drawing;
        std::strncpy(d.paper, c.paper, sizeof d.paper - 1);
        d.orientation = c.orientation;
        d.paper_width = c.width;
        d.paper_height = c.height;
        if (!session.Open()) GTEST_SKIP() << "edition cannot write yet";
        EXPECT_EQ(session.port.WriteSheet(), 1);
        EXPECT_GE(session.port.edition_.close(), 0);
        const Sheet_StructDF s = SheetOf<TypeParam>(session.Path());
        EXPECT_EQ(s.type, c.type);
        if (std::is_same_v<TypeParam, CSfcPort>) {
            EXPECT_EQ(s.orient, c.orient);
            EXPECT_EQ(s.x, c.x);
            EXPECT_EQ(s.y, c.y);
        } else if (c.type == 9) {
            // The P21 form keeps a free sheet's size; it gives every sheet
            // its size and orientation from the paper read back.
            EXPECT_EQ(s.x, c.x);
            EXPECT_EQ(s.y, c.y);
        }
    }
}

TYPED_TEST(SheetWriteTest, CirclesGoByTheirEndsAndTextsBringTheirDecorations) {
    this->session_.Groups(1);
    this->Name(0, "sheet");
    OPEN_OR_SKIP();
    auto& port = this->session_.port;
    // Features carry a colour code, not the RGB value, so the expected code is asked from the
    // port.
    const int red = port.GetColorCode(kRed);
    // A full turn and one 0.005 radians short of it both become a CIRCLE, while a quarter turn
    // stays an ARC. The text sits at the paper's lower left corner, which moves to (0, 0), so its
    // decorations have small coordinates.
    this->Singles({},
                  {Circle(Header(0), 0, 0, 10, 0, 2 * kPi), Circle(Header(0), 0, 0, 10, 0, 2 * kPi - 0.005),
                   Circle(Header(0), 0, 0, 10, 0, kPi / 2)},
                  {Word(Header(0, 1, kRed), "AB", -210, -148.5, kTextFrame | kTextCircle)});

    const ReadAssembly sheet = this->Write();

    ASSERT_EQ(sheet.Names(), (std::vector<std::string>{"CIRCLE", "CIRCLE", "ARC", "TEXT", "LINE", "LINE", "LINE",
                                                       "LINE", "CIRCLE"}));
    EXPECT_NEAR(sheet.features[0].values[0], 210, 1e-9);
    EXPECT_NEAR(sheet.features[0].values[1], 148.5, 1e-9);
    EXPECT_EQ(sheet.features[3].text, "AB");
    // The box from corner 1 round to corner 4, in the text's colour only.
    EXPECT_EQ(sheet.features[4].values, (std::vector<double>{0, 3, 6, 3}));
    // The fourth side runs up the left edge from (0, 0) to (0, 3), where the first side began, and
    // so closes the box.
    EXPECT_EQ(sheet.features[7].values, (std::vector<double>{0, 0, 0, 3}));
    // Features 4 to 7 are the box's sides and 8 is the circle round the text.
    for (size_t i = 4; i < 9; ++i) {
        EXPECT_EQ(sheet.features[i].colour, red) << i;
        EXPECT_EQ(sheet.features[i].layer, port.layerCodeOut[0]) << i;
    }
    // The circle's centre is the middle of the 6 by 3 box.
    EXPECT_NEAR(sheet.features[8].values[0], 3, 1e-9);
    EXPECT_NEAR(sheet.features[8].values[1], 1.5, 1e-9);
}

TYPED_TEST(SheetWriteTest, SplinesPolylinesAndLeadersOfTheSheetFollowTheSingleFigures) {
    this->session_.Groups(2);
    this->Name(1, "sheet");
    OPEN_OR_SKIP();
    DPT controls[4] = {{-210, -148.5}, {-200, -140}, {-190, -148.5}, {-180, -140}};
    SPLN cubic{};
    cubic.header = Header(1);
    cubic.type = 1;
    cubic.count = 4;
    cubic.points = controls;
    SPLN quadratic = cubic;
    quadratic.type = 0;
    // The copies share the control points and differ in type or group. This one belongs to G0, so
    // the sheet must not contain it.
    SPLN elsewhere = cubic;
    elsewhere.header.group = 0;
    std::vector<SPLN> splines = {quadratic, cubic, elsewhere};
    DPT corners[3] = {{-210, -148.5}, {-200, -148.5}, {-200, -138.5}};
    POLY poly{};
    poly.header = Header(1);
    poly.count = 3;
    poly.points = corners;
    std::vector<POLY> polylines = {poly};
    ListAt<SPLN, int32_t> splineList(CSplineList::data, CSplineList::No);
    splineList.Set(splines);
    ListAt<POLY, int32_t> polyList(CPolyList::data, CPolyList::No);
    polyList.Set(polylines);
    this->Singles({Line(Header(1), 0, 0, 1, 0)}, {}, {});

    const ReadAssembly sheet = this->Write({"G0"});

    // Type 1 before type 0, whatever their order in the list.
    ASSERT_EQ(sheet.Names(), (std::vector<std::string>{"SFIG_LOCATE", "LINE", "SPLINE", "POLYLINE", "POLYLINE"}));
    // Vertices come as x, y pairs: (-210, -148.5), (-200, -148.5) and (-200, -138.5) move to (0,
    // 0), (10, 0) and (10, 10).
    EXPECT_EQ(sheet.features[4].values, (std::vector<double>{0, 0, 10, 0, 10, 10}));
    // The type 0 spline arrives as a polyline of sampled points. Every control coordinate is
    // negative before the move and at least 0 after it, so a negative sample shows a point that
    // was not moved.
    const std::vector<double>& sampled = sheet.features[3].values;
    ASSERT_GE(sampled.size(), 4u);
    for (double v : sampled) EXPECT_GE(v, -1e-9);
}

TYPED_TEST(SheetWriteTest, LabelsAndBalloonsOfTheSheetAreMovedInEveryPoint) {
    this->session_.Groups(2);
    this->Name(0, "sheet");
    OPEN_OR_SKIP();
    DPT leader[2] = {{-210, -148.5}, {-200, -138.5}};
    LABEL label{};
    label.leader_count = 2;
    label.leader_points = leader;
    label.text = Word(Header(0), "L", -200, -138.5, 0);
    BALLOON balloon{};
    balloon.leader_count = 2;
    balloon.leader_points = leader;
    balloon.circle = Circle(Header(0), -195, -133.5, 5);
    balloon.text = Word(Header(0), "B", -196.5, -135, 0);
    BALLOON other = balloon;
    // Listed ahead of the sheet's balloon but belonging to group 1, so just one BALLOON may
    // appear.
    other.header.group = 1;
    std::vector<LABEL> labels = {label};
    std::vector<BALLOON> balloons = {other, balloon};
    ListAt<LABEL, int32_t> labelList(CLabelList::data, CLabelList::No);
    labelList.Set(labels);
    ListAt<BALLOON, int32_t> balloonList(CBalloonList::data, CBalloonList::No);
    balloonList.Set(balloons);

    const ReadAssembly sheet = this->Write({"G1"});

    ASSERT_EQ(sheet.Names(), (std::vector<std::string>{"LABEL", "BALLOON", "SFIG_LOCATE"}));
    const std::string path = this->session_.Path();
    // The file is opened a second time for fields that ReadAssembly is not asked for here: two
    // leader vertices and the text anchor give 6 numbers, and a balloon adds its centre for 8.
    const auto labelsRead = FeaturesNamed<TypeParam, std::vector<double>>(path, "LABEL", LeaderPoints<Label_StructDF>);
    const auto balloonsRead = FeaturesNamed<TypeParam, std::vector<double>>(path, "BALLOON", [](const void* r) {
        const auto* s = static_cast<const Balloon_StructDF*>(r);
        std::vector<double> v = LeaderPoints<Balloon_StructDF>(r);
        v.insert(v.end(), {s->center_x, s->center_y});
        return v;
    });
    ASSERT_EQ(labelsRead.size(), 1u);
    ASSERT_EQ(balloonsRead.size(), 1u);
    // The leader from the paper's corner, the text where the leader ends.
    ASSERT_EQ(labelsRead[0].size(), 6u);
    EXPECT_NEAR(labelsRead[0][0], 0, 1e-9);
    EXPECT_NEAR(labelsRead[0][1], 0, 1e-9);
    EXPECT_NEAR(labelsRead[0][2], 10, 1e-9);
    EXPECT_NEAR(labelsRead[0][3], 10, 1e-9);
    ASSERT_EQ(balloonsRead[0].size(), 8u);
    // The circle's centre moves with the rest: -195 + 210 = 15 and -133.5 + 148.5 = 15.
    EXPECT_NEAR(balloonsRead[0][6], 15, 1e-9);
    EXPECT_NEAR(balloonsRead[0][7], 15, 1e-9);
    // The text anchors moved as far as the rest.
    auto& port = this->session_.port;
    // Exchange alone converts the label without moving it to the paper's corner. The anchor in the
    // file must differ from this one by exactly (210, 148.5), however Exchange places the anchor.
    LABEL labelCopy = label;
    Label_StructDF direct{};
    port.Exchange(&labelCopy, &direct);
    EXPECT_NEAR(labelsRead[0][4], direct.text.text_x + 210, 1e-6);
    EXPECT_NEAR(labelsRead[0][5], direct.text.text_y + 148.5, 1e-6);
    // The lists Exchange hung on the record are released here, once its last value has been read.
    SxfFreeLists(direct);
    BALLOON balloonCopy = balloon;
    Balloon_StructDF directBalloon{};
    port.Exchange(&balloonCopy, &directBalloon);
    EXPECT_NEAR(balloonsRead[0][4], directBalloon.text.text_x + 210, 1e-6);
    EXPECT_NEAR(balloonsRead[0][5], directBalloon.text.text_y + 148.5, 1e-6);
    SxfFreeLists(directBalloon);
}

TYPED_TEST(SheetWriteTest, AStoreThatCannotPageItsFiguresInEndsTheConversion) {
    this->session_.Groups(1);
    this->Name(0, "sheet");
    OPEN_OR_SKIP();
    this->Singles({Line(Header(0), 0, 0, 1, 1)}, {}, {});
    auto& port = this->session_.port;
    // Figures counted with no store to hold them.
    port.FreeMemory();
    CSingleList::data.pos.count[kSingleLines] = 150;

    EXPECT_EQ(port.WriteSheet(), 0);
    // A paging failure clears goOn, the same flag a cancel clears, and leaves a reason to report.
    EXPECT_EQ(port.dlg.goOn, 0);
    EXPECT_NE(port.Reason(), "");
    // The count and the paging failure are static and would carry over into later tests. The
    // checks above are EXPECTs, so this reset is reached even when one fails.
    CSingleList::data.pos.count[kSingleLines] = 0;
    CSingleList::ClearPagingFailed();
}

TYPED_TEST(SheetWriteTest, CancelledBeforeThePassWritesNoSheet) {
    OPEN_OR_SKIP();
    auto& port = this->session_.port;
    port.dlg.goOn = 0;
    EXPECT_EQ(port.WriteSheet(), 0);
    // Set again so that Finish does not run in the cancelled state.
    port.dlg.goOn = 1;
    // The only sheet is the one the session closes with.
    const std::vector<ReadAssembly> sheets = OfType(this->session_.Finish(), 1);
    ASSERT_EQ(sheets.size(), 1u);
    // WriteSheet would have named its sheet "PLAN", so this name shows that the cancelled pass
    // wrote none.
    EXPECT_EQ(sheets[0].name, "sheet");
}

}  // namespace

}  // namespace sxf_write_sheet_test

#undef OPEN_OR_SKIP
