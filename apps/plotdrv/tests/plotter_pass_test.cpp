// The plotter pass over a placed drawing, into a spool-only channel or a
// pseudo-terminal the test holds as the plotter.
#include "plotter_pass.h"

#include <gtest/gtest.h>
#include <fcntl.h>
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
    std::vector<size_t> at;
    for (const std::string& t : texts) at.push_back(all.find(t));
    return at;
}

size_t Count(const std::string& all, const std::string& text) {
    size_t n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
}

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
    table->group[2].flags = 0x11;  // shown, axes exchanged: not exactly 1
    table->layer[2].state = 2;     // shown only: not exactly 1
    struct Case {
        int16_t group, layer;
        bool plotted;
    };
    const Case cases[] = {{1, 1, true}, {2, 1, false}, {1, 2, false}, {0, 1, true}, {7, 1, false}, {1, -3, false}};
    for (const Case& c : cases) {
        table->group[0].flags = 1;
        AddLines({Line(0, 10, 100, 10, c.group, c.layer)});
        EXPECT_EQ(Plot(902).find("PD100.000000,10.000000;") != std::string::npos, c.plotted)
            << c.group << "/" << c.layer;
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
    const size_t label = out.find("AD1,1643,6,9999,7,50;SA;LM1;LB");
    ASSERT_NE(label, std::string::npos);
    // Two JIS codes, then the zero and the terminator.
    EXPECT_EQ(out.substr(label + 30, 6), std::string("\x34\x41\x3b\x7a\x00\x03", 6));
    EXPECT_EQ(out.substr(out.size() - 8), "PUSP0PG;");
}

// What hp2xx draws of a whole job at its true size, 300 dots an inch: the
// width of its dark pixels in millimetres (0 when it draws nothing).
double RenderedWidth(const std::string& job, const std::string& stem) {
    std::ofstream(stem + ".hgl", std::ios::binary) << "IN;" << job;
    const std::string command = "hp2xx -q -t -m png -d 300 -f '" + stem + ".png' '" + stem + ".hgl' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    QImage picture;
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !picture.load(QString::fromStdString(stem + ".png"))) {
        return 0;
    }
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

class PlotterOnPty : public PlotterPass {
protected:
    void SetUp() override {
        PlotterPass::SetUp();
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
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
        StopReading();
        if (master_ >= 0) close(master_);
        close(slave_);
        PlotterPass::TearDown();
    }
    // The plotter reads everything it is sent on a thread of its own.
    void StartReading() {
        reading_ = true;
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
    std::string Received() {
        StopReading();
        std::lock_guard<std::mutex> lock(mutex_);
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
    table->lkind[2].count = 2;
    table->lkind[2].pattern[0] = 0.1;
    table->lkind[2].pattern[1] = 0.1;
    LINE dashed = Line(0, 10, 4000, 10);
    dashed.header.line_kind = 2;
    AddLines({dashed, Line(0, 20, 100, 20)});
    settings_.plotter.baud_rate = plotter_settings::kBaud57600;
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
    int looks = 0;
    job.stop_hook = [&] {
        ++looks;
        return false;
    };
    CPlotterPass pass(job);
    EXPECT_EQ(pass.Run(), 1);
    const auto took = std::chrono::steady_clock::now() - start;
    plotter.join();
    job.Spool().Close();
    EXPECT_GE(took, std::chrono::milliseconds(1900)) << "the pass waited for XON";
    EXPECT_GT(looks, 100) << "the window was served while the line was held";
    EXPECT_EQ(Received(), Spooled());
    EXPECT_EQ(Count(Spooled(), "PD"), 60u);
}

// The stop request at three moments: before the first figure, in the
// middle of a list, and while the plotter holds the line.
TEST_F(PlotterOnPty, AStopEndsThePassWithPenUpAndTheClosingCommands) {
    std::vector<LINE> lines;
    for (int i = 0; i < 50; ++i) lines.push_back(Line(0, i, 100, i));
    struct Case {
        const char* moment;
        int stop_at_look;  // the stop hook's call that answers yes
        bool hold;
    };
    const Case cases[] = {{"first figure", 1, false}, {"mid-list", 41, false}, {"XOFF wait", 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        AddLines(lines);
        received_.clear();
        CPlotJob job(nullptr, settings_, PrinterSetupDialog());
        job.SetPrintChoice(902);
        OpenOutputs(job);
        if (c.hold) {
            ASSERT_EQ(write(master_, "\x13", 1), 1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        int looks = 0;
        job.stop_hook = [&] { return ++looks >= c.stop_at_look; };
        beeps_ = 0;
        CPlotterPass pass(job);
        EXPECT_EQ(pass.Run(), 0);
        EXPECT_TRUE(pass.Stopped());
        EXPECT_FALSE(job.Port().IsOpen());
        EXPECT_EQ(beeps_, 0);
        job.Spool().Close();
        const std::string spooled = Spooled();
        EXPECT_EQ(spooled.substr(spooled.size() - 9), "PU;SP;PG;");
        EXPECT_LT(Count(spooled, "PD"), 50u);
        if (c.hold) {
            ASSERT_EQ(write(master_, "\x11", 1), 1);
        }
        StartReading();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::string received = Received();
        EXPECT_EQ(spooled.compare(0, received.size(), received), 0) << "the port got a start of the spool file";
    }
}

TEST_F(PlotterOnPty, APlotterGoneMidPlotIsToldAndTheSpoolFileGoesOnToTheEnd) {
    std::vector<LINE> lines;
    for (int i = 0; i < 40; ++i) lines.push_back(Line(0, i, 100, i));
    AddLines(lines);
    int looks = 0;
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
    signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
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
