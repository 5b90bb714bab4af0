// The plotter pass over a placed drawing, into a spool-only channel or a
// pseudo-terminal the test holds as the plotter.
#include "plotter_pass.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pass_fixture.h"
#include "platform/ui.h"

namespace {

using pass_test::Line;
using pass_test::Listed;
using pass_test::Word;

// Where each text first stands in `all`, in the order given; npos for one
// that is missing.
std::vector<size_t> Places(const std::string& all, const std::vector<std::string>& texts) {
    // Each text is searched from the start of the output, so callers need marks that occur nowhere
    // earlier, or the order they compare is that of something else.
    std::vector<size_t> at;
    for (const std::string& t : texts) at.push_back(all.find(t));
    return at;
}

// The search resumes one byte after each hit, so overlapping matches would count separately.
size_t Count(const std::string& all, const std::string& text) {
    size_t n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
}

// Runs whole passes over a placed drawing and keeps what the last one left behind: the result, the
// status, whether the port was open, and the beeps. The beep count adds up over passes, so a test
// with several of them sets it to 0 first. The hook holds this fixture's address and is taken off
// before the base class tears down.
class PlotterPass : public pass_test::PlacedDrawing {
protected:
    void SetUp() override {
        PlacedDrawing::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps_; });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        PlacedDrawing::TearDown();
    }
    // One pass with print choice `choice`; the spool file's bytes.
    std::string Plot(int choice = 901, const std::function<bool()>& stop = nullptr) {
        // Each call builds a new job from settings_, so a test changes a setting and simply calls
        // again. The port's state is read after Run and before the job goes, to show that the pass
        // itself closed it. The spool file is closed here before it is read back, so that bytes
        // still in a buffer count too.
        CPlotJob job(nullptr, settings_, PrinterSetupDialog());
        job.SetPrintChoice(choice);
        job.stop_hook = stop;
        OpenOutputs(job);
        CPlotterPass pass(job);
        result_ = pass.Run();
        status_ = pass.Status();
        port_open_after_ = job.Port().IsOpen();
        job.Spool().Close();
        return Spooled();
    }
    int beeps_ = 0;
    int result_ = -1;
    bool port_open_after_ = true;
    std::string status_;
};

TEST_F(PlotterPass, EachDialectFramesTheFiguresWithItsPenSetUpAndClosingCommands) {
    std::string widths;
    // Sixteen pens are set up from the line widths, each with a width and then the colour black.
    // 0.25 is exact in binary, so the six printed decimals are sure to match.
    for (int i = 1; i <= 16; ++i) {
        widths += "PW0.250000," + std::to_string(i) + ";PC" + std::to_string(i) + ",0,0,0;";
    }
    const std::string line = "SP1;PU0.000000,10.000000;PD100.000000,10.000000;";
    struct Case {
        const char* dialect;
        std::string expected;
    };
    const Case cases[] = {
        {"ＨＰ－ＧＬ", line + "SP;PG;"},
        {"ＭＨ－ＧＬ", "SP1;PU0.000000,10.000000;LT;PD100.000000,10.000000;NR;"},
        {"ＲＰ－ＧＬⅢ", line + "NR;"},
        {"ＥＰ－ＧＬ", line + "NR;"},
        {"ＭＨ－ＧＬ／２", "WU0;" + widths + line + "PUSP0PG;"},
        {"ＨＰ－ＧＬ／２（ａ）", "WU0;" + widths + line + "PUSP0PG;"},
        {"ＨＰ－ＧＬ／２（ｂ）", line + "PUSP0PG;"},
        {"ＸＸ－ＧＬ", line},  // no pen set-up and no closing for a dialect it does not know
    };
    // The widths stay set for every dialect, though only two of those below send them, as WU0 and
    // the sixteen pens ahead of the first figure. The whole output is compared, so an extra byte
    // anywhere fails the case.
    for (int i = 0; i < 17; ++i) settings_.plotter.line_widths[i] = 0.25f;
    for (const Case& c : cases) {
        std::strcpy(settings_.plotter.hpgl_type, c.dialect);
        AddLines({Line(0, 10, 100, 10)});
        beeps_ = 0;
        EXPECT_EQ(Plot(), c.expected) << c.dialect;
        EXPECT_EQ(result_, 1);
        EXPECT_EQ(beeps_, 1) << "a successful pass beeps once";
        EXPECT_FALSE(port_open_after_);
    }
}

TEST_F(PlotterPass, ThePenModeChoosesWhichPensAreSetUp) {
    std::strcpy(settings_.plotter.hpgl_type, "ＨＰ－ＧＬ／２（ａ）");
    for (int i = 0; i < 17; ++i) settings_.plotter.line_widths[i] = 0.5f;
    for (int i = 0; i < 20; ++i) settings_.plotter.colour_widths[i] = 0.125f;
    struct Case {
        int mode;
        size_t width_pens, colour_pens;
    };
    // In mode 7 both sets go out, 32 widths for the same 16 pen numbers, so the later colour
    // widths are the ones the plotter ends up with. That is why the order is checked below, from
    // the last width pen to the first colour pen. The two widths differ so that Count can tell the
    // sets apart.
    const Case cases[] = {{0, 16, 0}, {1, 0, 16}, {7, 16, 16}};
    for (const Case& c : cases) {
        settings_.plotter.width_mode = c.mode;
        const std::string out = Plot();
        EXPECT_EQ(out.rfind("WU0;", 0), 0u) << c.mode;
        EXPECT_EQ(Count(out, "PW0.500000,"), c.width_pens) << c.mode;
        EXPECT_EQ(Count(out, "PW0.125000,"), c.colour_pens) << c.mode;
        if (c.width_pens > 0 && c.colour_pens > 0) {
            EXPECT_LT(out.find("PW0.500000,16;"), out.find("PW0.125000,1;")) << "width pens first";
        }
    }
}

// One line per list, each at its own height, so their order on the wire
// shows the order of the walk.
TEST_F(PlotterPass, TheListsReachThePlotterInTheirFixedOrder) {
    // The k in each figure gives its height, 10 × k, and so the text to look for: at(4) is drawn
    // at 40 and mark(4) is its pen-up move. A new kind of element needs a k of its own in the
    // place it has in the walk.
    auto mark = [](int k) { return "PU0.000000," + std::to_string(k * 10) + ".000000;"; };
    auto at = [](int k) { return Line(0, k * 10, 50, k * 10); };

    std::vector<PTDT> fill_points(3);
    const DPT corners[3] = {{0, 1}, {10, 1}, {10, 2}};
    for (int i = 0; i < 3; ++i) {
        fill_points[i].header.group = fill_points[i].header.layer = 1;
        fill_points[i].x = corners[i].x;
        fill_points[i].y = corners[i].y;
    }
    std::vector<LINE> pattern_lines = {at(9)};
    std::vector<HATCH> hatchings(2);
    // The patterned hatching stands first in the list and the solid one second, while the plotter
    // must get them the other way round and far apart. The order comes from the kind of hatching,
    // not from its place in the list.
    hatchings[0].head.pattern = 31;  // pattern lines go after the signs
    hatchings[0].line_count = 1;
    hatchings[0].lines = pattern_lines.data();
    hatchings[1].head.pattern = kHatchSolidFill;  // solid: before everything
    hatchings[1].point_count = 3;
    hatchings[1].points = fill_points.data();
    Listed<CHatchingList, HATCH> hatch_list(hatchings);

    AddLines({at(2)});
    std::vector<WALL> walls(1);
    walls[0].line_count = 1;
    walls[0].lines[0] = at(4);
    Listed<CWallList, WALL> wall_list(walls);
    std::vector<OPEN> openings(2);
    openings[0].param.sill = 1;
    openings[0].line_count = 1;
    openings[0].lines[0] = at(5);
    openings[1].param.sill = 0;  // not shown: none of its figures
    openings[1].line_count = 1;
    openings[1].lines[0] = at(99);
    Listed<COpenwallList, OPEN> open_list(openings);
    std::vector<ARCOBJ> fittings(1);
    fittings[0].counts.line_count = 2;
    fittings[0].lines[0] = at(98);
    fittings[0].lines[0].header.layer = -1;  // a construction line is never plotted
    fittings[0].lines[1] = at(6);
    Listed<CArcObjList, ARCOBJ> fitting_list(fittings);

    std::vector<LINE> block_lines = {at(10)};
    std::vector<OBJECT> blocks(1);
    blocks[0].counts.line_count = 1;
    blocks[0].lines = block_lines.data();
    Listed<CObjectList, OBJECT> block_list(blocks);
    std::vector<LINE> stair_lines = {at(11)};
    std::vector<STAIR> stairs(1);
    stairs[0].line_count = 1;
    stairs[0].lines = stair_lines.data();
    Listed<CStairList, STAIR> stair_list(stairs);

    std::vector<DPT> poly_points = {{0, 120}, {50, 120}};
    std::vector<POLY> polylines(1);
    polylines[0].header.group = polylines[0].header.layer = 1;
    polylines[0].header.line_width = 1;
    polylines[0].count = 2;
    polylines[0].points = poly_points.data();
    Listed<CPolyList, POLY> poly_list(polylines);

    std::vector<DPT> clothoid_points = {{0, 130}, {50, 130}};
    std::vector<CLOSOID> clothoids(1);
    clothoids[0].head.header = polylines[0].header;
    clothoids[0].head.point_count = 2;
    clothoids[0].points = clothoid_points.data();
    Listed<CClosoidList, CLOSOID> clothoid_list(clothoids);

    const std::string out = Plot();
    // The solid fill is found by its first corner (0, 1), the other figures by their pen-up moves.
    // Walls follow the single lines, and the pattern lines come after the fittings but before the
    // blocks.
    const std::vector<size_t> places =
        Places(out, {"PA0.000000,1.000000;", mark(2), mark(4), mark(5), mark(6), mark(9), mark(10), mark(11),
                     mark(12), mark(13)});
    for (size_t i = 0; i < places.size(); ++i) {
        ASSERT_NE(places[i], std::string::npos) << "figure " << i << " missing from " << out;
        if (i > 0) {
            EXPECT_LT(places[i - 1], places[i]) << "figure " << i;
        }
    }
    EXPECT_EQ(out.find(mark(99)), std::string::npos) << "an opening without its sill";
    EXPECT_EQ(out.find(mark(98)), std::string::npos) << "a line on a negative layer";
    EXPECT_EQ(Count(out, "IN;SP1;"), 1u) << "one solid fill";
}

TEST_F(PlotterPass, ShownLayersOnlyPlotFiguresWhoseGroupAndLayerAreExactlyOne) {
    _TABLE* table = CZemInfo::_tbl;
    // Both values have a shown bit set in some form, yet the pass compares with exactly 1. A test
    // for a bit or for non-zero would plot the second or third case and fail here.
    table->group[2].flags = 0x11;  // shown, axes exchanged: not exactly 1
    table->layer[2].state = 2;     // shown only: not exactly 1
    struct Case {
        int16_t group, layer;
        bool plotted;
    };
    const Case cases[] = {{1, 1, true}, {2, 1, false}, {1, 2, false}, {0, 1, true}, {7, 1, false}, {1, -3, false}};
    for (const Case& c : cases) {
        // Group 0 is looked up in the table like any other, so its flag has to be 1 for the fourth
        // case to be plotted.
        table->group[0].flags = 1;
        AddLines({Line(0, 10, 100, 10, c.group, c.layer)});
        EXPECT_EQ(Plot(902).find("PD100.000000,10.000000;") != std::string::npos, c.plotted)
            << c.group << "/" << c.layer;
        // Under choice 901 even the single line on layer -3 goes out. The rule for negative layers
        // met in the fittings above doesn't hold for single lines.
        EXPECT_NE(Plot(901).find("PD100.000000,10.000000;"), std::string::npos) << "all layers plot everything";
    }
}

TEST_F(PlotterPass, CompositeElementsTestTheirPartsAndAlwaysSendTheirArrowheads) {
    _TABLE* table = CZemInfo::_tbl;
    table->group[2].flags = 0;  // hidden group
    // A label whose leader lies in the hidden group, its text shown, a dot
    // as its arrowhead.
    std::vector<DPT> leader = {{0, 10}, {40, 10}};
    std::vector<LABEL> labels(1);
    LABEL& label = labels[0];
    // The label's own header decides over the leader, the text's header over the text, and the
    // arrowhead goes out whatever its point says. Hiding group 2 therefore takes away the leader
    // alone.
    label.header.group = 2;
    label.header.layer = 1;
    label.leader_count = 2;
    label.leader_points = leader.data();
    label.text = Word("AB", 50, 10, 5);
    label.arrow.kind1 = 3;
    label.arrow.point_count = 1;
    label.arrow.points[0].header.group = 2;
    label.arrow.points[0].x = 0;
    label.arrow.points[0].y = 10;
    label.arrow.points[0].size = 2;
    Listed<CLabelList, LABEL> label_list(labels);
    // A dimension whose lines are hidden: its text and arrowheads go.
    std::vector<MEASURE> measures(1);
    MEASURE& m = measures[0];
    m.kind = 500;
    m.arrow_kind1 = m.arrow_kind2 = 3;
    // The two points are the ends of the dimension line at x 100 and 200 and carry the dots. With
    // the label's one dot that makes the three WG fills counted below, all of them on points in
    // the hidden group.
    m.point_count = 2;
    for (int i = 0; i < 2; ++i) {
        m.points[i].header.group = 2;  // hidden, but the arrowheads stand for themselves
        m.points[i].x = 100 + 100 * i;
        m.points[i].y = 50;
        m.points[i].size = 2;
        m.points[i].header.line_kind = kPointDot;
    }
    m.line_count = 1;
    m.lines[0] = Line(100, 50, 200, 50, 2, 1);
    m.text_count = 1;
    m.texts[0].header.group = m.texts[0].header.layer = 1;
    m.texts[0].height = m.texts[0].width = 5;
    std::strcpy(m.texts[0].text, "9");
    m.texts[0].c1 = {150, 60};
    m.texts[0].c2 = {155, 60};
    m.texts[0].c3 = {155, 55};
    m.texts[0].c4 = {150, 55};
    Listed<CMeasureList, MEASURE> measure_list(measures);

    const std::string shown = Plot(902);
    EXPECT_EQ(shown.find("PD40.000000,10.000000;"), std::string::npos) << "the leader in a hidden group";
    EXPECT_EQ(shown.find("PD200.000000,50.000000;"), std::string::npos) << "the hidden dimension line";
    EXPECT_EQ(Count(shown, "WG"), 3u) << "the label's and the dimension's dots";
    // The terminator comes straight after A although the text goes on with B, so the search is for
    // a letter closed by its own terminator and not for "AB".
    EXPECT_NE(shown.find("A\x03"), std::string::npos) << "the label's text";
    EXPECT_NE(shown.find("9\x03"), std::string::npos) << "the dimension's text";
    const std::string all = Plot(901);
    EXPECT_NE(all.find("PD40.000000,10.000000;"), std::string::npos);
    EXPECT_NE(all.find("PD200.000000,50.000000;"), std::string::npos);
}

TEST_F(PlotterPass, AContourEndsOnItsVerticesAndASplineOfNoTypeIsSkipped) {
    struct Case {
        std::vector<uint8_t> kinds;
        size_t arcs, lines;
    };
    // Kind 1 is the middle point of an arc and needs a vertex after it as the arc's end. In the
    // first case vertices 0, 1 and 2 make the arc and 2 to 3 the line. In the second nothing
    // follows the middle point, so it is joined by a straight piece and no arc is sent.
    const Case cases[] = {
        {{0, 1, 0, 0}, 1, 1},  // an arc through the first three, then the last piece
        {{0, 0, 1}, 0, 2},     // an arc middle last: the straight piece to it
        {{0, 1}, 0, 1},
        {{0, 0, 7, 0}, 0, 2},  // a kind it does not know sends nothing
    };
    for (const Case& c : cases) {
        // Exactly as many vertices as the contour counts, so that a read
        // past them shows under the address sanitizer.
        std::vector<CONTOUR_VERTEX> vertices(c.kinds.size());
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            vertices[i].kind = c.kinds[i];
            vertices[i].point = {10.0 + 10 * static_cast<double>(i), 10.0 + (i % 2 == 1 ? 10 : 0)};
        }
        std::vector<CONTOUR> contours(1);
        contours[0].head.header.group = contours[0].head.header.layer = 1;
        contours[0].head.header.line_width = 1;
        contours[0].head.vertex_count = static_cast<int32_t>(vertices.size());
        contours[0].vertices = vertices.data();
        Listed<CIsoLineList, CONTOUR> list(contours);
        const std::string out = Plot(902);
        EXPECT_EQ(Count(out, "AA"), c.arcs) << out;
        // An arc also puts the pen down, as "PD;AA", so those are taken off to leave the straight
        // pieces.
        EXPECT_EQ(Count(out, "PD") - Count(out, "PD;AA"), c.lines) << out;
    }
    std::vector<DPT> control = {{10, 10}, {20, 30}, {30, 10}};
    std::vector<SPLN> splines(2);
    for (SPLN& s : splines) {
        s.header.group = s.header.layer = 1;
        s.header.line_width = 1;
        s.count = 3;
        s.points = control.data();
    }
    // The spline of type 2 stands first, so the pass must step over it and go on to the quadratic
    // one. The second pass has the bad spline alone, which shows that none of the pieces counted
    // before came from it.
    splines[0].type = 2;  // neither quadratic nor cubic
    splines[1].type = 0;
    Listed<CSplineList, SPLN> list(splines);
    std::vector<SPLN> only_bad(splines.begin(), splines.begin() + 1);
    const std::string both = Plot();
    EXPECT_GT(Count(both, "PD"), 10u) << "the quadratic spline's pieces";
    Listed<CSplineList, SPLN> bad(only_bad);
    EXPECT_EQ(Count(Plot(), "PD"), 0u);
}

TEST_F(PlotterPass, ADoubleByteTextGoesWholeWithItsZeroByte) {
    std::strcpy(settings_.plotter.hpgl_type, "ＨＰ－ＧＬ／２（ａ）");
    AddWords({Word("漢字", 10, 10, 5)});
    const std::string out = Plot();
    // The searched text is 30 bytes long, so label + 30 is the first byte after LB. The six bytes
    // compared are two for each kanji, the zero and the terminator; the explicit length keeps the
    // zero from ending the expected string. The closing commands after it show that nothing was
    // cut off at the zero on the way to the file.
    const size_t label = out.find("AD1,1643,6,9999,7,50;SA;LM1;LB");
    ASSERT_NE(label, std::string::npos);
    // Two JIS codes, then the zero and the terminator.
    EXPECT_EQ(out.substr(label + 30, 6), std::string("\x34\x41\x3b\x7a\x00\x03", 6));
    EXPECT_EQ(out.substr(out.size() - 8), "PUSP0PG;");
}

// What hp2xx draws of a whole job at its true size, 300 dots an inch: the
// width of its dark pixels in millimetres (0 when it draws nothing).
double RenderedWidth(const std::string& job, const std::string& stem) {
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the command reads it. IN; resets the plotter state in front of the job. Both names
    // stand in single quotes in the shell command, so the stem must not contain one.
    std::ofstream(stem + ".hgl", std::ios::binary) << "IN;" << job;
    const std::string command = "hp2xx -q -t -m png -d 300 -f '" + stem + ".png' '" + stem + ".hgl' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    QImage picture;
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !picture.load(QString::fromStdString(stem + ".png"))) {
        return 0;
    }
    // The bounds start crossed, so a picture without a dark pixel leaves right below left and
    // gives 0. Both outer pixels count, hence the + 1. At 300 dots an inch, 1184 pixels are 100.25
    // mm.
    int left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, y)) >= 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return right < left ? 0 : (right - left + 1) * 25.4 / 300;
}

TEST_F(PlotterPass, EachDialectGroupsJobHasItsLengthsWhenRendered) {
    if (std::system("command -v hp2xx > /dev/null 2>&1") != 0) {
        // A missing program fails the test rather than skipping it, so the lengths can't go
        // unchecked unnoticed.
        FAIL() << "hp2xx is not installed (apt-get install hp2xx)";
    }
    constexpr double kPen = 0.25;  // hp2xx's pen
    for (int i = 0; i < 17; ++i) settings_.plotter.line_widths[i] = 0.25f;
    settings_.plotter.plotter_unit = 0.025;  // the step hp2xx draws at true size
    for (const char* dialect : {"ＲＰ－ＧＬⅢ", "ＨＰ－ＧＬ", "ＨＰ－ＧＬ／２（ａ）"}) {
        std::strcpy(settings_.plotter.hpgl_type, dialect);
        // 100 mm, and a second line 60 mm long above it.
        AddLines({Line(400, 400, 4400, 400), Line(1200, 1200, 3600, 1200)});
        const std::string job = Plot();
        EXPECT_NEAR(RenderedWidth(job, root_ + "/job") - kPen, 100, 0.5) << dialect;
    }
}

TEST_F(PlotterPass, CivilElementsSendTheirFiguresInOrderAfterOneTestOfTheWhole) {
    // A road of five stations: tick, label, tick, label, ...
    std::vector<ROAD_STATION> stations(5);
    // Collects the marks in the order the test builds them: ten for the road, a tick and a label
    // for each of five stations, then four for the section. The plotter gets the section before
    // the road, so the two parts are swapped when the expected list is put together.
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        stations[i].tick_start = {100.0 + 10 * i, 100};
        stations[i].tick_end = {100.0 + 10 * i, 110};
        stations[i].label.header.group = stations[i].label.header.layer = 1;
        stations[i].label.height = stations[i].label.width = 5;
        stations[i].label.text[0] = static_cast<char>('P' + i);
        stations[i].label.c1 = {100.0 + 10 * i, 125};
        stations[i].label.c2 = {105.0 + 10 * i, 125};
        stations[i].label.c3 = {105.0 + 10 * i, 120};
        stations[i].label.c4 = {100.0 + 10 * i, 120};
        order.push_back("PD" + std::to_string(100 + 10 * i) + ".000000,110.000000;");
        order.push_back(std::string(1, static_cast<char>('P' + i)) + "\x03");
    }
    std::vector<ROAD> roads(1);
    roads[0].head.header.group = roads[0].head.header.layer = 1;
    roads[0].head.header.line_width = 1;
    roads[0].head.station_count = 5;
    roads[0].stations = stations.data();
    Listed<CRouteList, ROAD> road_list(roads);
    // A section with profile blocks 0 and 3 in use after its two lists.
    std::vector<LINE> main_lines = {Line(0, 200, 10, 200)}, table_lines = {Line(0, 201, 10, 201)};
    std::vector<LINE> block_lines[4] = {{Line(0, 202, 10, 202)}, {Line(0, 299, 10, 299)}, {}, {Line(0, 203, 10, 203)}};
    std::vector<SECTION> sections(1);
    SECTION& section = sections[0];
    section.head.pens[0].group = section.head.pens[0].layer = 1;
    section.line_count = 1;
    section.lines = main_lines.data();
    section.table_line_count = 1;
    section.table_lines = table_lines.data();
    for (int b : {0, 1, 3}) {
        // Block 1 has a line at 299 and a count of 1 but isn't in use, so the flag has to be
        // tested and not the count. Block 3 lies beyond two unused ones and must still be reached.
        section.blocks[b].used = b != 1;
        section.blocks[b].line_count = 1;
        section.blocks[b].lines = block_lines[b].data();
    }
    Listed<CCrossList, SECTION> section_list(sections);
    for (int y : {200, 201, 202, 203}) order.push_back("PD10.000000," + std::to_string(y) + ".000000;");
    // A three-line text: one label sequence a line, in order.
    std::string characters = "AB\r\nCD\r\nEF";
    std::vector<MTEXT> mtexts(1);
    MTEXT& m = mtexts[0];
    m.head.header.group = m.head.header.layer = 1;
    m.head.c1 = {300, 330};
    m.head.c2 = {320, 330};
    m.head.c3 = {320, 300};
    m.head.c4 = {300, 300};
    m.head.height = m.head.width = 1;
    // The size here counts the characters without an end byte, so the last line has to end by the
    // count.
    m.head.text_bytes = static_cast<int32_t>(characters.size());
    m.text = characters.data();
    Listed<CMtextList, MTEXT> mtext_list(mtexts);

    const std::string out = Plot(902);
    std::vector<std::string> expected = {"A\x03", "C\x03", "E\x03"};  // multi-line texts come first
    // The first ten entries of order are the road's, the rest the section's. Adding an entry to
    // either part moves this split and the two tens with it.
    expected.insert(expected.end(), order.begin() + 10, order.end());
    expected.insert(expected.end(), order.begin(), order.begin() + 10);
    const std::vector<size_t> places = Places(out, expected);
    for (size_t i = 0; i < places.size(); ++i) {
        ASSERT_NE(places[i], std::string::npos) << expected[i];
        if (i > 0) {
            EXPECT_LT(places[i - 1], places[i]) << expected[i];
        }
    }
    EXPECT_EQ(out.find("299.000000;"), std::string::npos) << "a profile block not in use";
    // Hidden as a whole: none of the section's figures, whatever theirs say.
    section.head.pens[0].layer = 0;
    CZemInfo::_tbl->layer[0].state = 0;
    EXPECT_EQ(Plot(902).find("PD10.000000,200.000000;"), std::string::npos);
}

TEST_F(PlotterPass, ASurveyItemWaitsOnceForItsFigures) {
    std::vector<SRV_FIG> items(1);
    SRV_FIG& f = items[0];
    f.point_count = 2;
    f.line_count = 6;
    f.circle_count = 2;
    f.text_count = 2;
    for (int i = 0; i < 2; ++i) {
        f.points[i].header.line_kind = kPointPlus;
        f.points[i].x = 100 + i;
        f.points[i].y = 100;
        f.points[i].size = 4;
        f.circles[i].x = 200 + i;
        f.circles[i].y = 200;
        f.circles[i].radius = 5;
        f.texts[i] = Word("S", 300 + 10 * i, 300, 5);
    }
    for (int i = 0; i < 6; ++i) f.lines[i] = Line(0, 400 + i, 50, 400 + i);
    std::vector<SURVEY> surveys(1);
    surveys[0].head.figure_group = surveys[0].head.figure_layer = 1;
    surveys[0].head.point_count = 1;
    surveys[0].figures = items.data();
    Listed<CSurveyPtList, SURVEY> list(surveys);
    // The hook's answer is never yes; it is there to count. Two looks for 2 points, 6 lines, 2
    // circles and 2 texts mean that the whole item is one step for the pass. A wait for each of
    // the twelve figures would give 24.
    int looks = 0;
    const std::string out = Plot(902, [&] { return ++looks < 0; });
    EXPECT_EQ(looks, 2) << "one wait (its looks before and after the message) for twelve figures";
    EXPECT_EQ(Count(out, "AA"), 2u);
    EXPECT_EQ(Count(out, "S\x03"), 2u);
    EXPECT_EQ(Count(out, "PD50.000000,40"), 6u);
}

TEST_F(PlotterPass, BlocksTestEachPartOnItsOwnHeaderAndKeepAngleDimensionLines) {
    _TABLE* table = CZemInfo::_tbl;
    table->layer[2].state = 0;  // hidden layer
    // An angle dimension with its extension lines switched off.
    auto angle = [] {
        MEASURE m{};
        m.kind = 505;
        m.show_ext1 = 0;
        m.show_ext2 = 1;
        m.line_count = 3;
        m.lines[0] = Line(0, 500, 10, 500);
        m.lines[1] = Line(0, 501, 10, 501);
        m.lines[2] = Line(0, 502, 10, 502);
        m.texts[0].header.group = m.texts[0].header.layer = 1;
        return m;
    };
    std::vector<MEASURE> outside = {angle()};
    Listed<CMeasureList, MEASURE> measure_list(outside);
    const std::string alone = Plot(901);
    EXPECT_EQ(alone.find("PD10.000000,500.000000;"), std::string::npos) << "first line off outside a block";
    EXPECT_NE(alone.find("PD10.000000,501.000000;"), std::string::npos);

    std::vector<MEASURE> inside = {angle()};
    // A label whose text is on the hidden layer: neither its text nor its
    // arrow's figures, but its filled arrowhead.
    std::vector<DPT> leader = {{0, 600}, {40, 600}};
    std::vector<LABEL> labels(1);
    labels[0].header.group = labels[0].header.layer = 1;
    labels[0].header.line_width = 1;
    labels[0].leader_count = 2;
    labels[0].leader_points = leader.data();
    // The text is on layer 2, hidden above, while the label's header and the arrow's point are
    // both on layer 1. What goes missing below is therefore held back by the text's layer alone.
    labels[0].text = Word("Q", 50, 600, 5, 1, 2);
    labels[0].arrow.kind1 = 3;
    labels[0].arrow.point_count = 1;
    labels[0].arrow.points[0].header.group = labels[0].arrow.points[0].header.layer = 1;
    labels[0].arrow.points[0].header.line_kind = kPointPlus;
    labels[0].arrow.points[0].x = 0;
    labels[0].arrow.points[0].y = 600;
    labels[0].arrow.points[0].size = 2;
    std::vector<OBJECT> blocks(1);
    blocks[0].counts.measure_count = 1;
    blocks[0].measures = inside.data();
    blocks[0].counts.label_count = 1;
    blocks[0].labels = labels.data();
    Listed<CObjectList, OBJECT> block_list(blocks);
    std::vector<MEASURE> none;
    Listed<CMeasureList, MEASURE> no_measures(none);
    const std::string out = Plot(902);
    EXPECT_NE(out.find("PD10.000000,500.000000;"), std::string::npos) << "inside a block the line goes";
    EXPECT_NE(out.find("PD40.000000,600.000000;"), std::string::npos) << "the leader";
    EXPECT_EQ(out.find("Q\x03"), std::string::npos) << "the text on its hidden layer";
    EXPECT_EQ(Count(out, "WG"), 1u) << "the filled arrowhead";
    // A plus mark reaches half its size to each side, so size 2 at x 0 would draw to x 1.
    EXPECT_EQ(Count(out, "PD1.000000,600.000000;"), 0u) << "the arrow's plus mark follows the text";
}

TEST_F(PlotterPass, APolylineOfOneVertexSendsNothing) {
    std::vector<DPT> one = {{10, 10}};
    std::vector<POLY> polylines(1);
    polylines[0].header.group = polylines[0].header.layer = 1;
    polylines[0].count = 1;
    polylines[0].points = one.data();
    Listed<CPolyList, POLY> list(polylines);
    // The output is the closing commands and nothing else: not even a pen is chosen for a polyline
    // with no piece to draw.
    EXPECT_EQ(Plot(), "SP;PG;");
}

TEST_F(PlotterPass, SingleFiguresBeyondTheFirstPageAreAllSentInOrder) {
    // 250 lines: three pages, the store holding 100 in memory.
    std::vector<LINE> lines;
    for (int i = 0; i < 250; ++i) lines.push_back(Line(0, i, 100, i));
    AddLines(lines);
    const std::string out = Plot();
    EXPECT_EQ(Count(out, "PD"), 250u);
    // Each search starts at the last hit, so a line sent too early isn't found and the order is
    // checked along with the presence. The count of 250 before it rules out doubles, which this
    // loop would pass over.
    size_t at = 0;
    for (int i = 0; i < 250; ++i) {
        const size_t next = out.find("PD100.000000," + std::to_string(i) + ".000000;", at);
        ASSERT_NE(next, std::string::npos) << "line " << i;
        at = next;
    }
}

TEST_F(PlotterPass, EveryDialectSendsOneFigureOfEachKindInTheStoresOrder) {
    // A plus mark, a line, an arc, an ellipse and a text, one each.
    std::vector<PTDT> points(1);
    points[0].header.group = points[0].header.layer = 1;
    points[0].header.line_kind = kPointPlus;
    points[0].x = 500;
    points[0].y = 500;
    points[0].size = 20;
    std::vector<CIRL> circles(1);
    circles[0].header.group = circles[0].header.layer = 1;
    circles[0].x = 1000;
    circles[0].y = 1000;
    circles[0].radius = 100;
    std::vector<DAEN> ellipses(1);
    ellipses[0].header.group = ellipses[0].header.layer = 1;
    ellipses[0].x = 2000;
    ellipses[0].y = 1000;
    ellipses[0].axis_x = 200;
    ellipses[0].axis_y = 100;
    // The start stays at 0 from the zeroed record, so an end of 2π makes the ellipse whole.
    ellipses[0].end = 2 * 3.14159265358979323846;
    // Each kind is stored in the same steps: the position goes back to count 0 and page 0, one
    // figure is saved, the count becomes 1, and then the end call is made. The position is shared
    // static data, so what an earlier step left there would otherwise carry over.
    CSingleList::data.pos.count[kSinglePoints] = 0;
    CSingleList::data.pos.page[kSinglePoints] = 0;
    store_.SavePoint(1, points.data());
    CSingleList::data.pos.count[kSinglePoints] = 1;
    store_.EofPoint();
    CSingleList::data.pos.count[kSingleCircles] = 0;
    CSingleList::data.pos.page[kSingleCircles] = 0;
    store_.SaveCircle(1, circles.data());
    CSingleList::data.pos.count[kSingleCircles] = 1;
    store_.EofCircle();
    CSingleList::data.pos.count[kSingleEllipses] = 0;
    CSingleList::data.pos.page[kSingleEllipses] = 0;
    store_.SaveEllipse(1, ellipses.data());
    CSingleList::data.pos.count[kSingleEllipses] = 1;
    store_.EofEllipse();
    AddWords({Word("Z", 3000, 1000, 5)});
    for (const char* dialect : plotter_settings::kHpglTypes) {
        std::strcpy(settings_.plotter.hpgl_type, dialect);
        AddLines({Line(0, 10, 100, 10)});
        const std::string out = Plot();
        // The plus mark of size 20 at x 500 is known by its stroke to 510, the circle by its full
        // 360 degrees, and the ellipse by IP. The closing commands are compared once more at the
        // very end of the output, since a search finds their first place and not their last.
        const std::vector<size_t> at =
            Places(out, {"PD510.000000,500.000000;", "PD100.000000,10.000000;", "AA1000.000000,1000.000000,360",
                         "IP", "Z\x03", ClosingCommands(settings_.plotter)});
        for (size_t i = 0; i < at.size(); ++i) {
            ASSERT_NE(at[i], std::string::npos) << dialect << " figure " << i << ": " << out;
            if (i > 0) {
                EXPECT_LT(at[i - 1], at[i]) << dialect << " figure " << i;
            }
        }
        EXPECT_EQ(out.substr(out.size() - ClosingCommands(settings_.plotter).size()),
                  ClosingCommands(settings_.plotter));
    }
}

TEST_F(PlotterPass, WithoutASpoolFileThePlotGoesToThePortAlone) {
    AddLines({Line(0, 10, 100, 10)});
    CPlotJob job(nullptr, settings_, PrinterSetupDialog());
    job.SetPrintChoice(901);
    std::string failure;
    // Only the port is opened here, in place of OpenOutputs, and a spool file that is open for any
    // reason is closed. The pass must then take a closed spool file as a choice and not as a
    // failure.
    ASSERT_TRUE(job.Port().Open(settings_.plotter, &failure)) << failure;
    if (job.Spool().IsOpen()) job.Spool().Close();
    CPlotterPass pass(job);
    EXPECT_EQ(pass.Run(), 1);
    EXPECT_FALSE(pass.SpoolFailed());
}

// Bar records, bar dimensions, bar marks, paper frames and clothoids are
// tested once on their own group and layer, whatever their figures say.
TEST_F(PlotterPass, BarAndSheetElementsAreShownOrHiddenAsAWhole) {
    CZemInfo::_tbl->layer[0].state = 0;
    std::vector<RCB_ITEM> items(1);
    items[0].line_count = 1;
    items[0].lines[0] = Line(0, 700, 10, 700);
    std::vector<RCBONE> bars(1);
    bars[0].item_count = 1;
    bars[0].items = items.data();
    std::vector<RCBMSR> bar_dims(1);
    bar_dims[0].line_count = 1;
    bar_dims[0].lines[0] = Line(0, 701, 10, 701);
    std::vector<RCBSIGN> marks(1);
    marks[0].line_count = 1;
    marks[0].lines[0] = Line(0, 702, 10, 702);
    std::vector<PAPER_FRAME> frames(1);
    frames[0].line_count = 1;
    frames[0].lines[0] = Line(0, 703, 10, 703);
    std::vector<DPT> samples = {{0, 704}, {10, 704}};
    std::vector<CLOSOID> clothoids(1);
    clothoids[0].head.header.line_width = 1;
    clothoids[0].head.point_count = 2;
    clothoids[0].points = samples.data();
    Listed<CRebarList, RCBONE> bar_list(bars);
    Listed<CRebarDimList, RCBMSR> dim_list(bar_dims);
    Listed<CRebarMarkList, RCBSIGN> mark_list(marks);
    Listed<CSheetFrameList, PAPER_FRAME> frame_list(frames);
    Listed<CClosoidList, CLOSOID> clothoid_list(clothoids);
    // Moves all five elements to one layer after their lists were built, so the test relies on the
    // lists reading these records themselves. The figures inside aren't touched and the result has
    // to change with the outer layer alone.
    auto place = [&](int16_t layer) {
        bars[0].head.group = 1;
        bars[0].head.layer = layer;
        bar_dims[0].group = 1;
        bar_dims[0].layer = layer;
        marks[0].group = 1;
        marks[0].layer = layer;
        frames[0].group = 1;
        frames[0].layer = layer;
        clothoids[0].head.header.group = 1;
        clothoids[0].head.header.layer = layer;
    };
    for (int16_t layer : {1, 0}) {
        place(layer);
        const std::string out = Plot(902);
        // The heights 700 to 704 stand for bar record, bar dimension, bar mark, paper frame and
        // clothoid, so the number in a failure message tells which one it was.
        for (int y = 700; y <= 704; ++y) {
            EXPECT_EQ(out.find("PD10.000000," + std::to_string(y) + ".000000;") != std::string::npos, layer == 1)
                << "element " << y - 700 << " on layer " << layer;
        }
    }
}

class PlotterOnPty : public PlotterPass {
protected:
    void SetUp() override {
        PlotterPass::SetUp();
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        // Reads on the plotter's side must return at once when there is nothing, or the reader
        // thread would hang in read and StopReading would wait for it forever. The test also keeps
        // its own slave end open until TearDown: on Linux the master's reads fail once the last
        // slave end is closed.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        slave_name_ = ttyname(slave_);
        Map("COM1", slave_name_);
        IO_PARA& p = settings_.plotter;
        p.connection = plotter_settings::kRs232c;
        p.serial_port = plotter_settings::kCom1;
        p.baud_rate = plotter_settings::kBaud9600;
        p.parity = plotter_settings::kParityNone;
        p.data_length = plotter_settings::kData8Bits;
        p.stop_bits = plotter_settings::kStop1Bit;
    }
    void TearDown() override {
        // The thread has to end before the descriptor it reads is closed. master_ is -1 when a
        // test has already closed it.
        StopReading();
        if (master_ >= 0) close(master_);
        close(slave_);
        PlotterPass::TearDown();
    }
    // The plotter reads everything it is sent on a thread of its own.
    void StartReading() {
        reading_ = true;
        // A second start needs a StopReading first, since assigning to a thread that is still
        // running ends the program. The bytes go in under the lock because the test's thread uses
        // the same string.
        reader_ = std::thread([this] {
            char buffer[4096];
            while (reading_) {
                const ssize_t n = read(master_, buffer, sizeof buffer);
                if (n > 0) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    received_.append(buffer, static_cast<size_t>(n));
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
        });
    }
    void StopReading() {
        reading_ = false;
        if (reader_.joinable()) reader_.join();
    }
    // What the plotter got. A pty hands written bytes to its other end a
    // moment later, so what is still on the way is read until the line has
    // been quiet for a while.
    std::string Received() {
        // Once the thread is joined, this is the only reader, so no bytes can be taken out of
        // order. The string isn't emptied, and a test with several passes has to clear it between
        // them.
        StopReading();
        std::lock_guard<std::mutex> lock(mutex_);
        char buffer[4096];
        pollfd waiting{master_, POLLIN, 0};
        while (poll(&waiting, 1, 200) > 0) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            received_.append(buffer, static_cast<size_t>(n));
        }
        return received_;
    }
    int master_ = -1, slave_ = -1;
    std::string slave_name_;
    std::atomic<bool> reading_{false};
    std::thread reader_;
    std::mutex mutex_;
    std::string received_;
};

TEST_F(PlotterOnPty, AFigureLongerThanAnyBufferReachesPortAndSpoolInOrder) {
    // 2,000 dashes of 0.1 mm in one line: some 90 KB of commands.
    _TABLE* table = CZemInfo::_tbl;
    // Line kind 2 becomes a dash and a gap of 0.1 each, which turns a single long line into
    // thousands of short strokes.
    table->lkind[2].count = 2;
    table->lkind[2].pattern[0] = 0.1;
    table->lkind[2].pattern[1] = 0.1;
    LINE dashed = Line(0, 10, 4000, 10);
    dashed.header.line_kind = 2;
    AddLines({dashed, Line(0, 20, 100, 20)});
    settings_.plotter.baud_rate = plotter_settings::kBaud57600;
    // The reader has to run before the pass. With nobody taking bytes the pty's buffer fills up in
    // the middle of this figure, and the pass would wait without end.
    StartReading();
    const std::string spooled = Plot();
    EXPECT_EQ(result_, 1);
    EXPECT_GT(spooled.size(), 50000u);
    EXPECT_GE(Count(spooled, "PD"), 2000u);
    EXPECT_EQ(Received(), spooled);
}

TEST_F(PlotterOnPty, AHeldLineWaitsAndThenGetsEveryByteOnceInOrder) {
    std::vector<LINE> lines;
    for (int i = 0; i < 60; ++i) lines.push_back(Line(0, i, 100, i));
    AddLines(lines);
    // The job is set up by hand and not through Plot, because the XOFF must come between opening
    // the port and starting the pass. The short sleep lets it take effect before the first byte is
    // sent.
    CPlotJob job(nullptr, settings_, PrinterSetupDialog());
    job.SetPrintChoice(901);
    OpenOutputs(job);
    // The plotter holds the line with XOFF for two seconds, then lets go.
    ASSERT_EQ(write(master_, "\x13", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    std::thread plotter([this] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ASSERT_EQ(write(master_, "\x11", 1), 1);
    });
    StartReading();
    int pumps = 0;
    // More than 500 calls in about two seconds means a wait of at most some 4 ms between them, so
    // the window stays responsive. The hook is taken off right after the pass because it holds the
    // address of a local counter.
    SetMessagePumpHook([&] { ++pumps; });
    CPlotterPass pass(job);
    EXPECT_EQ(pass.Run(), 1);
    SetMessagePumpHook(nullptr);
    const auto took = std::chrono::steady_clock::now() - start;
    plotter.join();
    job.Spool().Close();
    EXPECT_GE(took, std::chrono::milliseconds(1900)) << "the pass waited for XON";
    EXPECT_GT(pumps, 500) << "the window's messages were dispatched while the line was held";
    EXPECT_EQ(Received(), Spooled());
    EXPECT_EQ(Count(Spooled(), "PD"), 60u);
}

// The stop request at three moments: before the first figure, in the
// middle of a list, and while the plotter holds the line (and lets it go
// a moment later): the plotter gets pen-up and the closing commands.
TEST_F(PlotterOnPty, AStopEndsThePassWithPenUpAndTheClosingCommands) {
    std::vector<LINE> lines;
    for (int i = 0; i < 50; ++i) lines.push_back(Line(0, i, 100, i));
    struct Case {
        const char* moment;
        int stop_at_look;  // the stop hook's call that answers yes
        bool hold;
    };
    // The third case needs the held line: with fifty short lines, look 200 is meant to be reached
    // by waiting, not by walking. The line is let go after 600 ms, so the closing commands still
    // get through.
    const Case cases[] = {{"first figure", 1, false}, {"mid-list", 41, false}, {"XOFF wait", 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        AddLines(lines);
        received_.clear();
        CPlotJob job(nullptr, settings_, PrinterSetupDialog());
        job.SetPrintChoice(902);
        OpenOutputs(job);
        std::thread plotter;
        if (c.hold) {
            ASSERT_EQ(write(master_, "\x13", 1), 1);
            plotter = std::thread([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
                EXPECT_EQ(write(master_, "\x11", 1), 1);
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        int looks = 0;
        // Once the look is reached the answer stays yes for every later one. The pass must
        // therefore send pen-up and the closing commands without letting the same request cut them
        // off.
        job.stop_hook = [&] { return ++looks >= c.stop_at_look; };
        beeps_ = 0;
        CPlotterPass pass(job);
        EXPECT_EQ(pass.Run(), 0);
        if (plotter.joinable()) plotter.join();
        EXPECT_TRUE(pass.Stopped());
        EXPECT_FALSE(job.Port().IsOpen());
        EXPECT_EQ(beeps_, 0);
        job.Spool().Close();
        const std::string spooled = Spooled();
        EXPECT_EQ(spooled.substr(spooled.size() - 9), "PU;SP;PG;");
        EXPECT_LT(Count(spooled, "PD"), 50u);
        EXPECT_EQ(pass.Status(), "作図を中止しました");
        StartReading();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Nothing was read during the pass. That works because the job is small, at most 50 lines
        // of under 50 bytes each, and what was sent waits in the pty until the reader starts.
        EXPECT_EQ(Received(), spooled) << "the port got what the spool file holds, pen-up and the closing commands too";
    }
}

TEST_F(PlotterOnPty, AStopWhileTheLastBytesWaitSendsTheClosingCommandsOnce) {
    AddLines({Line(0, 10, 100, 10)});
    CPlotJob job(nullptr, settings_, PrinterSetupDialog());
    job.SetPrintChoice(901);
    OpenOutputs(job);
    ASSERT_EQ(write(master_, "\x13", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int looks = 0;
    // One line is soon handed over, so by look 100 the pass is waiting for its bytes to leave. The
    // spool file then shows the closing commands once and without the PU of a stop in mid-plot, as
    // the figures were already complete.
    job.stop_hook = [&] { return ++looks >= 100; };
    CPlotterPass pass(job);
    EXPECT_EQ(pass.Run(), 0);
    job.Spool().Close();
    EXPECT_EQ(Spooled(), "SP1;PU0.000000,10.000000;PD100.000000,10.000000;SP;PG;");
    // The line stayed held past the wait for the closing commands.
    EXPECT_NE(pass.Status().find("受け取っていません"), std::string::npos) << pass.Status();
    ASSERT_EQ(write(master_, "\x11", 1), 1);
}

// A plotter that stops taking bytes in the middle of a figure longer than
// the line's buffer, and takes nothing more after the stop: the status says
// it was left inside a command.
TEST_F(PlotterOnPty, AStopWhileThePlotterHoldsAFigureHalfTakenSaysItIsLeftMidCommand) {
    _TABLE* table = CZemInfo::_tbl;
    table->lkind[2].count = 2;
    table->lkind[2].pattern[0] = 0.1;
    table->lkind[2].pattern[1] = 0.1;
    LINE dashed = Line(0, 10, 4000, 10);
    dashed.header.line_kind = 2;
    AddLines({dashed});
    CPlotJob job(nullptr, settings_, PrinterSetupDialog());
    job.SetPrintChoice(901);
    OpenOutputs(job);
    int looks = 0;
    // There is no XOFF and no reader: the pty takes bytes until its buffer is full and the rest of
    // the figure stays behind. Received then reads what the plotter would have got, and the case
    // counts only if that ends inside a command.
    job.stop_hook = [&] { return ++looks >= 100; };
    CPlotterPass pass(job);
    EXPECT_EQ(pass.Run(), 0);
    EXPECT_TRUE(pass.Stopped());
    const std::string taken = Received();
    ASSERT_FALSE(taken.empty());
    ASSERT_NE(taken.back(), ';') << "the plotter took whole commands: the case shows nothing";
    EXPECT_NE(pass.Status().find("コマンドの途中"), std::string::npos) << pass.Status();
}

TEST_F(PlotterOnPty, APlotterGoneMidPlotIsToldAndTheSpoolFileGoesOnToTheEnd) {
    std::vector<LINE> lines;
    for (int i = 0; i < 40; ++i) lines.push_back(Line(0, i, 100, i));
    AddLines(lines);
    int looks = 0;
    // The hook serves as a clock here: at its tenth look it closes the plotter's end and it
    // answers no throughout, so the pass isn't stopped. No reader was started, so no other thread
    // is using the descriptor. The result is still 1, but the status names the device and the beep
    // of a clean finish stays away.
    const std::string spooled = Plot(901, [&] {
        // The cable is pulled after a few figures.
        if (++looks == 10) {
            close(master_);
            master_ = -1;
        }
        return false;
    });
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(Count(spooled, "PD"), 40u);
    EXPECT_EQ(spooled.substr(spooled.size() - 6), "SP;PG;");
    EXPECT_NE(status_.find(slave_name_), std::string::npos) << status_;
    EXPECT_EQ(beeps_, 0);
    EXPECT_FALSE(port_open_after_);
}

TEST_F(PlotterPass, ASpoolFileThatCannotBeWrittenIsToldAndThePlotGoesOn) {
    std::vector<LINE> lines;
    for (int i = 0; i < 20; ++i) lines.push_back(Line(0, i, 100, i));
    AddLines(lines);
    // Files of this process may not grow past 200 bytes: the spool file
    // fills after a few figures.
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    // By default a write past the limit kills the process with SIGXFSZ. Ignoring the signal makes
    // the write fail instead, which is the error the pass has to handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The limit
    // holds for every file the process writes, so it is lifted right after the pass and before the
    // checks.
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int looks = 0;
    Plot(901, [&] { return ++looks < 0; });
    setrlimit(RLIMIT_FSIZE, &was);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(result_, 1);
    EXPECT_GT(looks, 20) << "every figure was walked";
    EXPECT_NE(status_.find("spool_file.hgl"), std::string::npos) << status_;
    EXPECT_EQ(beeps_, 0);
    EXPECT_LE(Spooled().size(), 200u);
}

}  // namespace
