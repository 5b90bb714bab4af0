// The printer pass over a placed drawing, on a recording printer and on
// PDF pages.
#include "printer_pass.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cups_server.h"
#include "pass_fixture.h"
#include "platform/print_dialog.h"
#include "platform/ui.h"
#include "qt_printer_target.h"

namespace {

using pass_test::Line;
using pass_test::Listed;
using pass_test::Word;
using Kind = CRecordingSurface::Kind;

// A page that notes its printer calls by name in a list it does not own, while the base class
// records the drawing. `starts` governs StartDocument and StartPage; the two ending calls succeed
// in any case.
class RecordingPage : public CRecordingSurface {
public:
    RecordingPage(std::vector<std::string>* calls, bool starts)
        : CRecordingSurface(6000, 6000), calls_(calls), starts_(starts) {}
    int DeviceCaps(int index) const override {
        // 254 dots an inch are 10 dots a millimetre, so one dot is 0.1 mm, the same as the plotter
        // unit the fixture sets, and the 6000 by 6000 surface stands for 600 by 600 mm. Other
        // indexes answer -1.
        return index == LOGPIXELSX || index == LOGPIXELSY ? 254 : index == TECHNOLOGY ? DT_RASPRINTER : -1;
    }
    int StartDocument(const std::string& name) override { return Call("StartDoc " + name, starts_); }
    int StartPage() override { return Call("StartPage", starts_); }
    int EndPage() override { return Call("EndPage", true); }
    int EndDocument() override { return Call("EndDoc", true); }

private:
    int Call(const std::string& what, bool ok) {
        calls_->push_back(what);
        return ok ? 1 : SP_ERROR;
    }
    std::vector<std::string>* calls_;
    bool starts_;
};

// Printer handed to the job in place of a real one. It shares the fixture's call list with its
// page, so page calls, Abort and Deliver stand in one sequence. Both vectors belong to the fixture
// and must outlive the printer, whose destructor writes to `drawn`.
class RecordingPrinter : public CPrinterTarget {
public:
    RecordingPrinter(std::vector<std::string>* calls, bool starts, std::vector<CRecordingSurface::Primitive>* drawn,
                     bool takes = true)
        : calls_(calls), drawn_(drawn), takes_(takes), surface_(calls, starts), dc_(&surface_) {}
    // What the page got, kept when the job lets the printer go.
    ~RecordingPrinter() override { *drawn_ = surface_.Log(); }
    CDC& Dc() override { return dc_; }
    bool Abort() override {
        calls_->push_back("Abort");
        return true;
    }
    bool Deliver() override {
        calls_->push_back("Deliver");
        return takes_;
    }
    RecordingPage& Surface() { return surface_; }

private:
    std::vector<std::string>* calls_;
    std::vector<CRecordingSurface::Primitive>* drawn_;
    bool takes_;
    // Declared ahead of dc_, which is built on its address; members are constructed in this order
    // and destroyed in reverse.
    RecordingPage surface_;
    CDC dc_;
};

// Runs a whole printer pass over the placed drawing and keeps what it leaves behind: the calls in
// order, the primitives drawn, the status text and the number of beeps.
class PrinterPass : public pass_test::PlacedDrawing {
protected:
    void SetUp() override {
        PlacedDrawing::SetUp();
        settings_.driver = kDriverWindows;
        std::strcpy(settings_.windows.color_scheme, kSchemeColour);
        std::strcpy(settings_.windows.precision, "0.1 mm");
        settings_.plotter.plotter_unit = 0.1;
        // The beep goes into the same list as the printer calls, so a test can see that it follows
        // Deliver. The hook holds `this` and must not outlive the fixture, which is why TearDown
        // clears it.
        SetMessageBeepHook([this](UINT) {
            ++beeps_;
            calls_.push_back("beep");
        });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        PlacedDrawing::TearDown();
    }
    // `takes`: whether the printer takes the ended document.
    PrinterSetupDialog Recording(bool starts = true, bool takes = true) {
        // The printer is made when the job calls this, a new one on each call, all of them writing
        // to the fixture's vectors.
        return [this, starts, takes](int, int) {
            auto printer = std::make_unique<RecordingPrinter>(&calls_, starts, &drawn_, takes);
            return std::unique_ptr<CPrinterTarget>(std::move(printer));
        };
    }
    // A pass onto the recording printer; what it drew is kept in `drawn_`.
    int Print(int choice, PrinterSetupDialog setup, const std::function<bool()>& stop = nullptr) {
        // Only the lists start afresh here; beeps_ keeps counting across passes, so a test that
        // prints several times has to reset it or expect the sum.
        calls_.clear();
        drawn_.clear();
        // The job is built from settings_ at this point, so a change to the colour scheme counts
        // from the next Print on.
        CPlotJob job(nullptr, settings_, setup);
        job.SetPrintChoice(choice);
        job.stop_hook = stop;
        CPrinterPass pass(job);
        const int result = pass.Run();
        // Copied out while the pass still exists. drawn_, on the other hand, is filled when the
        // printer is destroyed, so it is to be read after Print has returned.
        status_ = pass.Status();
        return result;
    }
    // The pen colours of the lines drawn, in order.
    std::vector<COLORREF> LineColours() const {
        std::vector<COLORREF> colours;
        for (const auto& p : drawn_) {
            if (p.kind == Kind::Polyline) colours.push_back(p.colour);
        }
        return colours;
    }
    std::vector<std::string> calls_;
    std::vector<CRecordingSurface::Primitive> drawn_;
    std::string status_;
    int beeps_ = 0;
};

TEST_F(PrinterPass, FillsComeFirstThenBitmapsThenFiguresThenElements) {
    std::vector<PTDT> fill_points(3);
    const DPT corners[3] = {{0, 0}, {100, 0}, {100, 100}};
    for (int i = 0; i < 3; ++i) {
        fill_points[i].header.colour = 0x0000FF;
        fill_points[i].x = corners[i].x;
        fill_points[i].y = corners[i].y;
    }
    std::vector<HATCH> hatchings(1);
    hatchings[0].head.pattern = kHatchSolidFill;
    hatchings[0].point_count = 3;
    hatchings[0].points = fill_points.data();
    Listed<CHatchingList, HATCH> hatch_list(hatchings);

    LINE single = Line(0, 10, 100, 10);
    // From here on each figure gets a colour of its own, 3 to 8, which serves as its mark: 3 the
    // single line, 4 the wall, 5 the block, 6 the polyline, 7 the clothoid, 8 the road tick. The
    // sequence of colours is then the sequence of drawing.
    single.header.colour = 3;
    std::vector<WALL> walls(1);
    walls[0].line_count = 1;
    walls[0].lines[0] = Line(0, 20, 100, 20);
    walls[0].lines[0].header.colour = 4;
    Listed<CWallList, WALL> wall_list(walls);
    std::vector<LINE> block_lines = {Line(0, 30, 100, 30)};
    block_lines[0].header.colour = 5;
    std::vector<OBJECT> blocks(1);
    blocks[0].counts.line_count = 1;
    blocks[0].lines = block_lines.data();
    Listed<CObjectList, OBJECT> block_list(blocks);
    std::vector<DPT> vertices = {{0, 40}, {100, 40}};
    std::vector<POLY> polylines(1);
    polylines[0].header.group = polylines[0].header.layer = 1;
    polylines[0].header.colour = 6;
    polylines[0].count = 2;
    polylines[0].points = vertices.data();
    Listed<CPolyList, POLY> poly_list(polylines);
    std::vector<DPT> samples = {{0, 50}, {100, 50}};
    std::vector<CLOSOID> clothoids(1);
    clothoids[0].head.header = polylines[0].header;
    clothoids[0].head.header.colour = 7;
    clothoids[0].head.point_count = 2;
    clothoids[0].points = samples.data();
    Listed<CClosoidList, CLOSOID> clothoid_list(clothoids);
    std::vector<ROAD> roads(1);
    roads[0].head.header = polylines[0].header;
    roads[0].head.header.colour = 8;
    std::vector<ROAD_STATION> stations(1);
    stations[0].tick_start = {0, 60};
    stations[0].tick_end = {100, 60};
    roads[0].head.station_count = 1;
    roads[0].stations = stations.data();
    Listed<CRouteList, ROAD> road_list(roads);
    // Added last yet expected first among the lines, so the order found comes from the pass and
    // not from the order of set-up.
    AddLines({single});

    ASSERT_EQ(Print(901, Recording()), 1);
    ASSERT_FALSE(drawn_.empty());
    EXPECT_EQ(drawn_[0].kind, Kind::Polygon) << "the fill lies under everything";
    EXPECT_EQ(drawn_[0].fill, 0x0000FFu);
    EXPECT_EQ(LineColours(), (std::vector<COLORREF>{3, 4, 5, 6, 7, 8}));
    // The beep once the printer has taken the whole document.
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"StartDoc KORVO for Windows", "StartPage", "EndPage", "EndDoc",
                                                "Deliver", "beep"}));
}

TEST_F(PrinterPass, ShownLayersAndTheSheetDecideWhatIsDrawn) {
    _TABLE* table = CZemInfo::_tbl;
    // Group 2 and layer 2 are each given a state that 902 must leave out, while 901 prints them
    // regardless.
    table->group[2].flags = 0x11;
    table->layer[2].state = 2;
    struct Case {
        LINE line;
        bool all, shown;
    };
    auto coloured = [](LINE l, COLORREF c) {
        // The colour tells the cases apart in the output; the group and the layer are the last two
        // arguments of Line.
        l.header.colour = static_cast<int32_t>(c);
        return l;
    };
    // The sheet: ±2100 by ±1485 units of 0.1 mm.
    const Case cases[] = {
        {coloured(Line(0, 0, 100, 0), 11), true, true},
        {coloured(Line(0, 0, 100, 0, 2, 1), 12), true, false},     // group flag 0x11
        {coloured(Line(0, 0, 100, 0, 1, 2), 13), true, false},     // layer state 2
        {coloured(Line(2000, 0, 2500, 0), 14), true, true},        // from inside to outside: drawn whole
        {coloured(Line(2200, 0, 2500, 0), 15), false, false},      // wholly outside
    };
    // Both expectations keep the order of the cases, as the comparison is by sequence. With this
    // table 901 gives 11, 12, 13 and 14, and 902 gives 11 and 14.
    std::vector<LINE> lines;
    for (const Case& c : cases) lines.push_back(c.line);
    AddLines(lines);
    std::vector<COLORREF> all, shown;
    for (const Case& c : cases) {
        if (c.all) all.push_back(static_cast<COLORREF>(c.line.header.colour));
        if (c.shown) shown.push_back(static_cast<COLORREF>(c.line.header.colour));
    }
    ASSERT_EQ(Print(901, Recording()), 1);
    std::vector<COLORREF> got = LineColours();
    EXPECT_EQ(got, all);
    ASSERT_EQ(Print(902, Recording()), 1);
    got = LineColours();
    EXPECT_EQ(got, shown);
}

TEST_F(PrinterPass, AFittingsLineOnANegativeLayerIsNeverPrinted) {
    std::vector<ARCOBJ> fittings(1);
    fittings[0].counts.line_count = 2;
    // Both lines belong to one fitting, so the negative layer drops a single line and not the
    // figure. 901 otherwise prints hidden layers too, which is why both choices are tried.
    fittings[0].lines[0] = Line(0, 0, 100, 0, 1, -1);
    fittings[0].lines[0].header.colour = 21;
    fittings[0].lines[1] = Line(0, 10, 100, 10);
    fittings[0].lines[1].header.colour = 22;
    Listed<CArcObjList, ARCOBJ> list(fittings);
    for (int choice : {901, 902}) {
        ASSERT_EQ(Print(choice, Recording()), 1);
        EXPECT_EQ(LineColours(), (std::vector<COLORREF>{22})) << choice;
    }
}

TEST_F(PrinterPass, WhitePrintsBlackAndTheBlackSchemePrintsEverythingBlack) {
    std::vector<PTDT> fill_points(3);
    const DPT corners[3] = {{0, 0}, {100, 0}, {100, 100}};
    for (int i = 0; i < 3; ++i) {
        fill_points[i].header.colour = 0x00FF00;
        fill_points[i].x = corners[i].x;
        fill_points[i].y = corners[i].y;
    }
    std::vector<HATCH> hatchings(1);
    hatchings[0].head.pattern = kHatchSolidFill;
    hatchings[0].point_count = 3;
    hatchings[0].points = fill_points.data();
    Listed<CHatchingList, HATCH> hatch_list(hatchings);
    // White would not show on paper, so it turns to 0x000000, while red stays 0x0000FF under the
    // colour scheme.
    LINE white = Line(0, 0, 100, 0), red = Line(0, 10, 100, 10);
    white.header.colour = 0xFFFFFF;
    red.header.colour = 0x0000FF;
    AddLines({white, red});
    ASSERT_EQ(Print(901, Recording()), 1);
    EXPECT_EQ(LineColours(), (std::vector<COLORREF>{0x000000, 0x0000FF}));
    EXPECT_EQ(drawn_[0].fill, 0x00FF00u) << "a fill keeps its colour";
    std::strcpy(settings_.windows.color_scheme, kSchemeBlack);
    ASSERT_EQ(Print(901, Recording()), 1);
    EXPECT_EQ(LineColours(), (std::vector<COLORREF>{0x000000, 0x000000}));
    EXPECT_EQ(drawn_[0].fill, 0x000000u);
}

TEST_F(PrinterPass, NoPrinterOrAJobThatCannotStartEndsWithoutTheBeep) {
    AddLines({Line(0, 0, 100, 0)});
    // An empty pointer is how the setup says that there is no printer. The pass must return 0
    // without a beep, which would also have appeared in calls_.
    EXPECT_EQ(Print(901, [](int, int) { return std::unique_ptr<CPrinterTarget>(); }), 0);
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(beeps_, 0);
    // Here a printer exists but StartDocument answers SP_ERROR, so the user has to be told, and
    // nothing may reach the page.
    EXPECT_EQ(Print(901, Recording(false)), 0);
    EXPECT_EQ(beeps_, 0);
    EXPECT_FALSE(status_.empty()) << "the user is told the job did not start";
    EXPECT_TRUE(drawn_.empty());
}

TEST_F(PrinterPass, ADocumentThePrinterDoesNotTakeEndsWithoutTheBeep) {
    AddLines({Line(0, 0, 100, 0)});
    // EndDoc succeeds and Deliver returns false, so success may be reported only after delivery:
    // the status must not be the message that printing has finished.
    EXPECT_EQ(Print(901, Recording(true, false)), 0);
    EXPECT_EQ(calls_, (std::vector<std::string>{"StartDoc KORVO for Windows", "StartPage", "EndPage", "EndDoc",
                                                "Deliver"}));
    EXPECT_NE(status_, "印刷を終了しました");
    EXPECT_FALSE(status_.empty());
}

TEST_F(PrinterPass, AStopGivesTheJobUpSoThatNoPageIsEnded) {
    std::vector<LINE> lines;
    // 30 single lines and one wall line make 31 in all, the bound that the last check stays below.
    for (int i = 0; i < 30; ++i) lines.push_back(Line(0, i, 100, i));
    std::vector<WALL> walls(1);
    walls[0].line_count = 1;
    walls[0].lines[0] = Line(0, 50, 100, 50);
    Listed<CWallList, WALL> wall_list(walls);
    AddLines(lines);
    // Before the first figure, in the middle of the single lines, and at
    // the last element.
    for (int moment : {1, 20, 61}) {
        int looks = 0;
        beeps_ = 0;
        // The hook says stop exactly once, at look number `moment`, and false again afterwards, so
        // the pass cannot count on being told twice. The list must then end in Abort, with neither
        // EndPage nor Deliver.
        EXPECT_EQ(Print(901, Recording(), [&] { return ++looks == moment; }), 0) << moment;
        EXPECT_EQ(calls_, (std::vector<std::string>{"StartDoc KORVO for Windows", "StartPage", "Abort"})) << moment;
        EXPECT_EQ(beeps_, 0);
        EXPECT_LT(LineColours().size(), 31u);
    }
}

TEST_F(PrinterPass, SingleFiguresBeyondTheFirstPageAndEveryLineOfAMultiLineTextArePrinted) {
    std::vector<LINE> lines;
    for (int i = 0; i < 250; ++i) {
        lines.push_back(Line(0, i, 100, i));
        // Colours 100 to 349 make a line that is lost, doubled or out of order show up at its
        // index.
        lines.back().header.colour = 100 + i;
    }
    AddLines(lines);
    // Ten bytes: three pairs of letters and two CR LF breaks. The box is 20 wide and 30 high, room
    // for three lines of height 10.
    std::string characters = "AB\r\nCD\r\nEF";
    std::vector<MTEXT> mtexts(1);
    MTEXT& m = mtexts[0];
    m.head.header.group = m.head.header.layer = 1;
    m.head.c1 = {300, 330};
    m.head.c2 = {320, 330};
    m.head.c3 = {320, 300};
    m.head.c4 = {300, 300};
    m.head.height = m.head.width = 10;
    m.head.text_bytes = static_cast<int32_t>(characters.size());
    m.text = characters.data();
    Listed<CMtextList, MTEXT> mtext_list(mtexts);
    ASSERT_EQ(Print(901, Recording()), 1);
    const std::vector<COLORREF> colours = LineColours();
    ASSERT_EQ(colours.size(), 250u);
    for (int i = 0; i < 250; ++i) EXPECT_EQ(colours[static_cast<size_t>(i)], static_cast<COLORREF>(100 + i));
    // Joined before comparing, so it does not matter into how many pieces the text was split; the
    // line breaks themselves must not be drawn.
    std::string texts;
    for (const auto& p : drawn_) {
        if (p.kind == Kind::Text) texts += p.text;
    }
    EXPECT_EQ(texts, "ABCDEF");
}

TEST_F(PrinterPass, ShownLayersTestHatchingsByTheirBoundaryAndLabelsByTheirText) {
    CZemInfo::_tbl->layer[2].state = 0;  // hidden
    std::vector<LINE> boundary_lines = {Line(0, 0, 100, 0)};
    std::vector<CIRL> boundary_circles(1);
    std::vector<PTDT> fill_points(3);
    const DPT corners[3] = {{0, 0}, {100, 0}, {100, 100}};
    for (int i = 0; i < 3; ++i) {
        fill_points[i].header.colour = 0x0000FF;
        fill_points[i].header.layer = 2;  // its own figures do not decide
        fill_points[i].x = corners[i].x;
        fill_points[i].y = corners[i].y;
    }
    struct Case {
        int16_t line_layer, circle_layer;  // -1: no boundary of that kind
        bool printed;
    };
    // Line layer and circle layer, then the outcome. No boundary at all prints. With a line alone
    // its layer decides, and where there is a circle too the circle's layer does: {2, 1} prints
    // though the line is hidden, {1, 2} does not though the line is shown.
    const Case cases[] = {{-1, -1, true}, {1, -1, true}, {2, -1, false}, {2, 1, true}, {1, 2, false}};
    for (const Case& c : cases) {
        std::vector<HATCH> hatchings(1);
        HATCH& h = hatchings[0];
        h.head.pattern = kHatchSolidFill;
        h.point_count = 3;
        h.points = fill_points.data();
        if (c.line_layer >= 0) {
            boundary_lines[0].header.layer = c.line_layer;
            h.boundary_line_count = 1;
            h.boundary_lines = boundary_lines.data();
        }
        if (c.circle_layer >= 0) {
            boundary_circles[0].header.group = 1;
            boundary_circles[0].header.layer = c.circle_layer;
            h.boundary_circle_count = 1;
            h.boundary_circles = boundary_circles.data();
        }
        Listed<CHatchingList, HATCH> list(hatchings);
        ASSERT_EQ(Print(902, Recording()), 1);
        const bool filled = std::any_of(drawn_.begin(), drawn_.end(), [](const auto& p) { return p.kind == Kind::Polygon; });
        EXPECT_EQ(filled, c.printed) << c.line_layer << "/" << c.circle_layer;
    }
    // A label of its list goes by its text's layer; inside a block by its
    // own header.
    std::vector<DPT> leader = {{0, 0}, {100, 0}};
    LABEL label{};
    label.header.group = 1;
    label.header.layer = 2;  // hidden leader
    label.header.colour = 31;
    label.leader_count = 2;
    label.leader_points = leader.data();
    label.text = Word("L", 110, 0, 20);
    std::vector<LABEL> listed = {label}, in_block = {label};
    {
        // Kept inside braces so that this list's life ends before the block case, which expects no
        // line at all.
        Listed<CLabelList, LABEL> list(listed);
        ASSERT_EQ(Print(902, Recording()), 1);
        EXPECT_EQ(LineColours(), (std::vector<COLORREF>{31})) << "shown by its text";
    }
    std::vector<OBJECT> blocks(1);
    blocks[0].counts.label_count = 1;
    blocks[0].labels = in_block.data();
    Listed<CObjectList, OBJECT> block_list(blocks);
    ASSERT_EQ(Print(902, Recording()), 1);
    EXPECT_TRUE(LineColours().empty()) << "hidden by its own header";
}

// ---- On PDF pages (each case in a process of its own: the printer needs
// the application).

struct Page {
    bool ok = false;
    QImage image;
};

Page Rendered(const std::string& pdf) {
    Page page;
    const std::string png = pdf + ".page";
    // -singlefile takes the first page and keeps the page number out of the name. The tool adds
    // ".png" itself, hence the suffix at the load.
    const std::string command = "pdftoppm -r 100 -png -singlefile '" + pdf + "' '" + png + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // system gives -1 when no child could be started, so that is ruled out before the exit macros
    // are applied, and the picture is loaded only after exit code 0.
    page.ok = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
              page.image.load(QString::fromStdString(png + ".png"));
    return page;
}

// The dark pixels along one row band, in mm at 100 dots an inch.
struct Band {
    double left = 0, width = 0;
};
// `bottom` is exclusive, and rows outside the picture are clipped. left and right start crossed,
// so a band without a dark pixel leaves right below left and gives a zero Band.
Band DarkBand(const QImage& image, int top, int bottom) {
    int left = image.width(), right = -1;
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 160) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (right < left) return Band{};
    // The last dark pixel counts too, hence the + 1: pixels 630 to 1023 are 394 of them, 100.08 mm
    // wide from 160.02 mm on.
    return Band{left * 25.4 / 100, (right - left + 1) * 25.4 / 100};
}

// The same pass, but onto real output through Qt, measured from the rendered page or counted at a
// print server.
class PrinterPassOnPaper : public PrinterPass {
protected:
    void SetUp() override {
        PrinterPass::SetUp();
        if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0 ||
            std::system("command -v pdftotext > /dev/null 2>&1") != 0) {
            FAIL() << "pdftoppm and pdftotext are not installed (apt-get install poppler-utils)";
        }
        // Static, because QGuiApplication keeps a reference to argc and uses argv for as long as
        // it lives.
        static int argc = 1;
        static char name[] = "plotdrv_pass_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) new QGuiApplication(argc, argv);
        pdf_ = root_ + "/page.pdf";
    }
    PrinterSetupDialog ToPdf() {
        // 420 by 297 mm is A3 lying on its long side. pdf_ is read when the job asks for the
        // printer, not when ToPdf is called.
        return [this](int, int) { return std::unique_ptr<CPrinterTarget>(CQtPrinterTarget::Pdf(pdf_, 420, 297, 600)); };
    }
    std::string pdf_;
};

TEST_F(PrinterPassOnPaper, AHundredMillimetreLineMeasuresItsLengthAndTheTextsAreFound) {
    // 1:1, 0.1 mm units: 1,000 units, 50 mm above the centre; a text below.
    LINE line = Line(-500, 500, 500, 500);
    line.header.colour = 0xFFFFFF;  // prints black
    AddLines({line});
    AddWords({Word("KORVO", -200, -300, 50)});
    ASSERT_EQ(Print(901, ToPdf()), 1);
    const Page page = Rendered(pdf_);
    ASSERT_TRUE(page.ok);
    // The line's band: 148.5 - 50 mm from the top, at 100 dots an inch.
    const int row = static_cast<int>((148.5 - 50) / 25.4 * 100);
    const Band band = DarkBand(page.image, row - 3, row + 4);
    EXPECT_NEAR(band.width, 100, 0.5 + 0.3);  // its pen is about 0.3 mm
    EXPECT_NEAR(band.left + band.width / 2, 210, 0.5) << "centred on the A3 sheet";
    const std::string text = pdf_ + ".txt";
    ASSERT_EQ(std::system(("pdftotext '" + pdf_ + "' '" + text + "'").c_str()), 0);
    std::ifstream in(text);
    std::string found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Set character by character, the letters stand apart.
    found.erase(std::remove(found.begin(), found.end(), ' '), found.end());
    EXPECT_NE(found.find("KORVO"), std::string::npos) << found;
}

TEST_F(PrinterPassOnPaper, TheBlackSchemePrintsNoColourAtAll) {
    std::strcpy(settings_.windows.color_scheme, kSchemeBlack);
    std::vector<PTDT> fill_points(3);
    const DPT corners[3] = {{0, 0}, {400, 0}, {400, 400}};
    for (int i = 0; i < 3; ++i) {
        fill_points[i].header.colour = 0x00FF00;
        fill_points[i].x = corners[i].x;
        fill_points[i].y = corners[i].y;
    }
    std::vector<HATCH> hatchings(1);
    hatchings[0].head.pattern = kHatchSolidFill;
    hatchings[0].point_count = 3;
    hatchings[0].points = fill_points.data();
    Listed<CHatchingList, HATCH> hatch_list(hatchings);
    LINE red = Line(-500, 500, 500, 500);
    red.header.colour = 0x0000FF;
    red.header.line_width = 5;
    S_WORD word = Word("ABC", -200, -300, 50);
    word.header.colour = 0xFF0000;
    AddLines({red});
    AddWords({word});
    ASSERT_EQ(Print(901, ToPdf()), 1);
    const Page page = Rendered(pdf_);
    ASSERT_TRUE(page.ok);
    int coloured = 0, dark = 0;
    for (int y = 0; y < page.image.height(); ++y) {
        for (int x = 0; x < page.image.width(); ++x) {
            const QRgb p = page.image.pixel(x, y);
            // Grey has three equal channels and spread 0, pure green has 255; the limit of 24
            // leaves room for small differences from rendering.
            const int spread = std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
            if (spread > 24) ++coloured;
            if (qGray(p) < 100) ++dark;
        }
    }
    EXPECT_EQ(coloured, 0);
    // Guards against a blank page, which would have no coloured pixel either.
    EXPECT_GT(dark, 1000) << "the fill, the line and the text are there";
}

TEST_F(PrinterPassOnPaper, AStoppedJobLeavesNoPdf) {
    std::vector<LINE> lines;
    for (int i = 0; i < 30; ++i) lines.push_back(Line(-500, i * 10, 500, i * 10));
    AddLines(lines);
    int looks = 0;
    EXPECT_EQ(Print(901, ToPdf(), [&] { return ++looks == 15; }), 0);
    EXPECT_NE(access(pdf_.c_str(), F_OK), 0) << "a partial PDF is removed";
}

TEST_F(PrinterPassOnPaper, APdfThatCannotBeWrittenIsToldWithoutTheBeep) {
    AddLines({Line(-500, 0, 500, 0)});
    pdf_ = root_ + "/no/such/folder/page.pdf";
    EXPECT_EQ(Print(901, ToPdf()), 0);
    EXPECT_FALSE(status_.empty());
    EXPECT_EQ(beeps_, 0);
}

TEST_F(PrinterPassOnPaper, AStoppedJobNeverReachesThePrintSystem) {
    const std::string folder = root_ + "/cups";
    CupsServer cups;
    if (!cups.Start(folder)) GTEST_SKIP() << "the print system cannot run here: " << cups.Failure();
    ASSERT_TRUE(cups.AddPdfQueue("korvo-pdf")) << cups.Failure();
    setenv("CUPS_SERVER", cups.Address().c_str(), 1);
    std::vector<LINE> lines;
    for (int i = 0; i < 30; ++i) lines.push_back(Line(-500, i * 10, 500, i * 10));
    AddLines(lines);
    ClearPrintDialogAnswers();
    // One answer for each of the two passes: the stopped one too asks for its printer before it
    // stops.
    AnswerNextPrintDialog(PrintDialogAnswer{"korvo-pdf", ""});
    AnswerNextPrintDialog(PrintDialogAnswer{"korvo-pdf", ""});
    int looks = 0;
    EXPECT_EQ(Print(901, SystemPrinterSetup(), [&] { return ++looks == 15; }), 0);
    // A whole job after it arrives alone.
    EXPECT_EQ(Print(901, SystemPrinterSetup()), 1);
    EXPECT_EQ(cups.Arrived(1, 60).size(), 1u) << cups.ErrorLog();
    // The whole job proves that the queue works, and still one document at this second look means
    // that nothing of the stopped job was sent.
    EXPECT_EQ(cups.Arrived(2, 5).size(), 1u) << "the stopped job was printed";
    cups.Stop();
}

TEST_F(PrinterPassOnPaper, AJobThePrintSystemRefusesIsToldWithoutTheBeep) {
    const std::string folder = root_ + "/cups";
    CupsServer cups;
    if (!cups.Start(folder)) GTEST_SKIP() << "the print system cannot run here: " << cups.Failure();
    ASSERT_TRUE(cups.AddPdfQueue("korvo-pdf")) << cups.Failure();
    // cupsreject makes the queue turn down new jobs while the server keeps running, so the refusal
    // comes on handing over. The address is put in the command because this process sets the
    // variable only on the next line.
    ASSERT_EQ(std::system(("CUPS_SERVER=" + cups.Address() + " cupsreject korvo-pdf > /dev/null 2>&1").c_str()), 0);
    setenv("CUPS_SERVER", cups.Address().c_str(), 1);
    AddLines({Line(-500, 0, 500, 0)});
    ClearPrintDialogAnswers();
    AnswerNextPrintDialog(PrintDialogAnswer{"korvo-pdf", ""});
    EXPECT_EQ(Print(901, SystemPrinterSetup()), 0);
    EXPECT_EQ(beeps_, 0);
    EXPECT_NE(status_, "印刷を終了しました");
    EXPECT_FALSE(status_.empty());
    unsetenv("CUPS_SERVER");
    cups.Stop();
}

}  // namespace
