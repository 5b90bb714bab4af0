// A print run through the user's steps on a virtual X server: korvo's
// Ctrl+P, the manager's 印刷 clicked, the print dialog answered. A drawing
// prints at its scale on its paper to a PDF file or a print system's queue,
// and only its shown layers when asked; a handed-over file cut short prints
// nothing and the dialog stays with the reason; without plotter settings
// nothing reaches the plotter's port; korvo gone in the middle of a plot
// stops the plot and ends the manager, its job's drawing deleted. A plot
// reaches a pseudo-terminal plotter whole and renders at true size; キャンセル
// stops one; the dialog tells a long print's progress and ends with it.
#include "end_to_end_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../../plotdrv/tests/cups_server.h"

#include "platform/registry.h"
#include "platform/sjis.h"
#include "records/plotter_settings.h"
#include "records/print_settings.h"
#include "real_print_screen.h"

namespace {

// The print-control dialog's controls, in dialog units (template 133).
constexpr int kPrintButton[] = {217, 31, 48, 16};
constexpr int kShownLayersButton[] = {217, 20, 20, 9};
constexpr int kStatusText[] = {18, 62, 196, 10};
constexpr int kCancelButton[] = {217, 54, 48, 16};
constexpr int kProgressBar[] = {10, 76, 266, 14};

// A plotter on a pseudo-terminal: COM1 is its slave; what it took is read
// at the master only when the case asks, so a plot larger than the
// terminal's buffer holds the pass as a busy plotter does.
class PtyPlotter {
public:
    PtyPlotter() {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        slave_name_ = ttyname(slave_);
        HKEY key = 0;
        if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr) != ERROR_SUCCESS) {
            return;
        }
        RegSetValueEx(key, "COM1", 0, REG_SZ, reinterpret_cast<const BYTE*>(slave_name_.c_str()),
                      static_cast<DWORD>(slave_name_.size() + 1));
        RegCloseKey(key);
    }
    ~PtyPlotter() {
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }
    bool Ready() const { return !slave_name_.empty(); }
    // Every byte the plotter has taken so far.
    std::string Taken() {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(master_, buffer, sizeof buffer)) > 0) taken_.append(buffer, static_cast<size_t>(n));
        return taken_;
    }

    // The registry key the print manager looks its devices up under.
    static constexpr const char* kRegistryKey = "Software\\TEMBROVA\\KORVO\\5.0\\plotdrv";

private:
    int master_ = -1, slave_ = -1;
    std::string slave_name_;
    std::string taken_;
};

std::string HomeFile(const char* name) {
    std::string path;
    return HomePath(name, &path) ? path : std::string();
}

void PutHomeFile(const char* name, const void* bytes, size_t size) {
    std::ofstream(HomeFile(name), std::ios::binary | std::ios::trunc)
        .write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// The folder of a print server of the case's own; its filters run as the
// server's own user, so it lies where they can reach it.
std::string CupsFolder() {
    const char* base = std::getenv("KORVO_TEST_TMP");
    return std::string(base != nullptr ? base : "/tmp") + "/cups" + std::to_string(getpid());
}

void ChooseDriver(int32_t driver) { PutHomeFile("DATA\\prt_drive.dat", &driver, sizeof driver); }

// The plotter on COM1 at 9,600 baud, HP-GL/2 (a).
void PlotterOnCom1() {
    IO_PARA record{};
    record.plotter_unit = 0.025;
    std::strcpy(record.hpgl_type, "ＨＰ－ＧＬ／２（ａ）");
    std::strcpy(record.origin, plotter_settings::kOriginLowerLeft);
    for (int i = 0; i < plotter_settings::kLineWidthSlots; ++i) record.line_pens[i] = i + 1;
    record.width_mode = plotter_settings::kFollowLineWidth;
    record.connection = plotter_settings::kRs232c;
    record.serial_port = plotter_settings::kCom1;
    record.baud_rate = plotter_settings::kBaud9600;
    record.parity = plotter_settings::kParityNone;
    record.data_length = plotter_settings::kData8Bits;
    record.stop_bits = plotter_settings::kStop1Bit;
    PutHomeFile("DATA\\IOPARA.DAT", &record, sizeof record);
}

uintmax_t SizeOf(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// The job's drawing and the plot's spool file in the case's home.
std::string JobFile() { return HomeFile("TEMP\\PrtMgrData.zem"); }
std::string SpoolFile() { return HomeFile("TEMP\\spool_file.hgl"); }

// How many times `part` stands in `text`.
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Whether the plotter took the spool file's bytes, no more, no less.
::testing::AssertionResult TookTheSpoolFile(const std::string& taken, const std::string& spooled) {
    if (taken == spooled) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the plotter took " << taken.size() << " bytes, the spool file holds "
                                         << spooled.size();
}

// Whether the plot's bytes end with `closing` and hold the page's end
// (PG;) once.
::testing::AssertionResult ClosedOnce(const std::string& bytes, const std::string& closing) {
    if (bytes.size() < closing.size() || bytes.compare(bytes.size() - closing.size(), closing.size(), closing) != 0) {
        return ::testing::AssertionFailure() << "the plot's last bytes are not " << closing << ": "
                                             << bytes.substr(bytes.size() - std::min<size_t>(bytes.size(), 40));
    }
    const size_t ends = Occurrences(bytes, "PG;");
    if (ends != 1) return ::testing::AssertionFailure() << "PG; stands " << ends << " times";
    return ::testing::AssertionSuccess();
}

// The spool file's size once it has stood still for a while (the pass
// waits for the plotter), 0 when it never did within 30 s.
uintmax_t StoodStill(RealPrintScreen& user, const std::string& spool) {
    uintmax_t last = 0;
    const bool still = user.Until([&] {
        const uintmax_t now = SizeOf(spool);
        const bool same = now > 0 && now == last;
        last = now;
        return same;
    });
    return still ? last : 0;
}

void Click(RealPrintScreen& user, const std::string& window, const int (&r)[4]) {
    user.Click(window, r[0], r[1], r[2], r[3]);
}
int DarkInStatus(RealPrintScreen& user, const std::string& dialog) {
    return user.DarkPixels(dialog, kStatusText[0], kStatusText[1], kStatusText[2], kStatusText[3]);
}
std::string ShownManager(RealPrintScreen& user) {
    return user.WaitFor({"search", "--onlyvisible", "--classname", "plotdrv"});
}

// The ink of a PDF's first page as `pdftoppm -r 100` renders it: the
// page's size and the box of the dark pixels inside a region, in mm of a
// landscape sheet. A print system puts a landscape page on upright paper
// turned a quarter counter-clockwise: such a page is turned back (`turned`).
struct PageInk {
    bool rendered = false;
    bool turned = false;
    int pages = 0;
    double width = 0, height = 0;
    // The dark pixels' box inside (left, top, right, bottom); empty when
    // the region holds none.
    struct Box {
        bool ink = false;
        double left = 0, top = 0, width = 0, height = 0;
    };
    Box In(double left, double top, double right, double bottom) const {
        Box box;
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        const auto px = [](double mm) { return static_cast<int>(mm / 25.4 * 100); };
        for (int y = std::max(0, px(top)); y < std::min(h, px(bottom)); ++y) {
            for (int x = std::max(0, px(left)); x < std::min(w, px(right)); ++x) {
                if (pixels[static_cast<size_t>(y) * w + x] >= 128) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        box.ink = x1 >= 0;
        box.left = x0 * 0.254, box.top = y0 * 0.254;
        box.width = (x1 - x0 + 1) * 0.254, box.height = (y1 - y0 + 1) * 0.254;
        return box;
    }
    int w = 0, h = 0;
    std::vector<unsigned char> pixels;
};
PageInk InkOfPage(const std::string& pdf) {
    PageInk page;
    const std::string info = pdf + ".info";
    if (std::system(("pdfinfo '" + pdf + "' > '" + info + "' 2>/dev/null").c_str()) != 0) return page;
    const std::string text = FileBytesOf(info);
    const size_t at = text.find("Pages:");
    if (at != std::string::npos) page.pages = std::atoi(text.c_str() + at + 6);
    const std::string stem = pdf + ".page";
    if (std::system(("pdftoppm -r 100 -gray -singlefile '" + pdf + "' '" + stem + "' 2>/dev/null").c_str()) != 0) {
        return page;
    }
    std::ifstream in(stem + ".pgm", std::ios::binary);
    std::string magic;
    int top = 0;
    in >> magic >> page.w >> page.h >> top;
    in.get();
    if (magic != "P5" || page.w <= 0 || page.h <= 0) return page;
    page.pixels.resize(static_cast<size_t>(page.w) * page.h);
    in.read(reinterpret_cast<char*>(page.pixels.data()), static_cast<std::streamsize>(page.pixels.size()));
    page.rendered = static_cast<bool>(in);
    if (page.h > page.w) {
        // The sheet's (x, y) stands at (y, its width - 1 - x) of the page.
        std::vector<unsigned char> sheet(page.pixels.size());
        for (int y = 0; y < page.w; ++y) {
            for (int x = 0; x < page.h; ++x) {
                sheet[static_cast<size_t>(y) * page.h + x] = page.pixels[static_cast<size_t>(page.h - 1 - x) * page.w + y];
            }
        }
        page.pixels.swap(sheet);
        std::swap(page.w, page.h);
        page.turned = true;
    }
    page.width = page.w * 0.254, page.height = page.h * 0.254;
    return page;
}

// The live drawing's paper: A3 landscape.
void OnA3Landscape() {
    DRAW_HEADER& drawing = CZemInfo::_tbl->head.drawing;
    std::memset(drawing.paper, 0, sizeof drawing.paper);
    std::strcpy(drawing.paper, "A3");
    drawing.orientation = kLandscape;
    drawing.paper_width = 420;
    drawing.paper_height = 297;
}
LINE LineOn(int group, int layer, double x1, double y1, double x2, double y2) {
    LINE l{};
    l.header.group = static_cast<int16_t>(group);
    l.header.layer = static_cast<int16_t>(layer);
    l.header.line_kind = 0;  // solid
    l.header.line_width = 1;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    return l;
}
// The drawing the printing cases hand over: on A3 landscape, group 0 at
// 1:1 with a 100 mm line 60 mm above the sheet's centre; group 1 at 1:50
// with a 5,000 mm upright line 100 mm right of it, and on layer 1 (hidden)
// a 5,000 mm line 80 mm below it; then the lines `more`.
void OneToFiftyOnA3(zemfile_test::DrawingFile& store, const std::vector<LINE>& more = {}) {
    OnA3Landscape();
    GROUP_REC& fifty = CZemInfo::_tbl->group[1];
    fifty.flags = 0x01;
    fifty.scale_x = fifty.scale_y = 0.02;
    CZemInfo::xRate[1] = CZemInfo::yRate[1] = 0.02;
    CZemInfo::_tbl->layer[0].state = 1;
    CZemInfo::_tbl->layer[1].state = 0;
    std::vector<LINE> lines = {LineOn(0, 0, -50, 60, 50, 60), LineOn(1, 0, 5000, -2500, 5000, 2500),
                               LineOn(1, 1, -2500, -4000, 2500, -4000)};
    lines.insert(lines.end(), more.begin(), more.end());
    zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                [&] { store.EofLine(); });
}

// The print dialog the manager shows at 印刷 (a window of its own beside
// the print-control dialog), answered as a user does: the printer chosen in
// its name box (the first, or the PDF printer which stands last) and, for
// the PDF printer, the file typed in its name field; then Return.
// `asked` runs with the print dialog while it waits for its answer.
std::string ChoosePrinter(RealPrintScreen& user, const std::string& control, bool pdf, const std::string& file,
                          const std::function<void(const std::string&)>& asked = nullptr) {
    const std::string setup = user.WaitFor({"search", "--onlyvisible", "--classname", "plotdrv"}, control);
    if (setup.empty()) return "";
    user.Wait(800);  // its printers listed
    if (asked) asked(setup);
    user.Tool({"windowfocus", "--sync", QString::fromStdString(setup)});
    user.Tool({"key", "alt+n"});
    user.Tool({"key", pdf ? "End" : "Home"});
    user.Wait(500);
    if (pdf) {
        user.Tool({"key", "alt+f"});
        user.Type(QString::fromStdString(file));
    }
    user.Tool({"key", "Return"});
    return setup;
}

// Prints `plan` from korvo through the manager and the print dialog: the
// shown layers only when `shown`, to the PDF file `pdf` or (empty) to the
// dialog's first printer. The manager's control dialog; "" when the steps
// could not be taken.
std::string PrintThroughTheDialog(RealPrintScreen& user, bool shown, const std::string& pdf) {
    const std::string dialog = user.Print();
    if (dialog.empty()) return "";
    if (shown) Click(user, dialog, kShownLayersButton);
    Click(user, dialog, kPrintButton);
    if (ChoosePrinter(user, dialog, !pdf.empty(), pdf).empty()) return "";
    return dialog;
}

// What the printing rows check of a page: A3 landscape (upright paper
// only when the print system may have turned it), the 1:1 line and the
// 1:50 line each 100 mm long where the drawing puts them, the hidden
// layer's line only when all layers print.
void ExpectTheDrawingAtItsScale(const std::string& pdf, bool all_layers, bool may_turn = false) {
    const PageInk page = InkOfPage(pdf);
    ASSERT_TRUE(page.rendered) << pdf;
    if (!may_turn) {
        EXPECT_FALSE(page.turned) << "the sheet came upright";
    }
    EXPECT_EQ(page.pages, 1);
    EXPECT_NEAR(page.width, 420, 1);
    EXPECT_NEAR(page.height, 297, 1);
    const PageInk::Box one = page.In(100, 70, 280, 110);
    ASSERT_TRUE(one.ink) << "no 1:1 line on the page " << pdf;
    EXPECT_NEAR(one.width, 100, 0.5);
    EXPECT_NEAR(one.left + one.width / 2, 210, 0.6);
    EXPECT_NEAR(one.top + one.height / 2, 148.5 - 60, 0.6);
    const PageInk::Box fifty = page.In(290, 80, 330, 220);
    ASSERT_TRUE(fifty.ink) << "no 1:50 line on the page " << pdf;
    EXPECT_NEAR(fifty.height, 100, 0.5);
    EXPECT_NEAR(fifty.left + fifty.width / 2, 310, 0.6);
    EXPECT_NEAR(fifty.top + fifty.height / 2, 148.5, 0.6);
    const PageInk::Box hidden = page.In(100, 210, 280, 250);
    EXPECT_EQ(hidden.ink, all_layers) << "the hidden layer's line";
    if (all_layers) {
        EXPECT_NEAR(hidden.width, 100, 0.5);
    }
}

// Printed to PDF, all layers and the shown ones: one A3 landscape page with
// the drawing at its scale; the manager ends once korvo answered the job's
// end.
TEST_F(EndToEnd, OnARealScreenADrawingPrintsToAPdfAtItsScaleWithAllOrItsShownLayers) {
    // A print system with a printer of its own, as a user's desktop has:
    // the dialog offers that printer first.
    const std::string folder = CupsFolder();
    CupsServer cups;
    QProcessEnvironment server;
    if (cups.Start(folder) && cups.AddPdfQueue("korvo-pdf")) {
        server.insert("CUPS_SERVER", QString::fromStdString(cups.Address()));
    }
    ChooseDriver(kDriverWindows);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    OneToFiftyOnA3(store);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why, server)) << why;
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown layers" : "all layers");
        const std::string pdf = HomeDir() + (shown ? "shown.pdf" : "all.pdf");
        const std::string dialog = PrintThroughTheDialog(user, shown, pdf);
        ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
        EXPECT_TRUE(user.Until([&] { return !std::filesystem::exists(JobFile()); })) << "the run frees what it took";
        EXPECT_TRUE(user.ManagerEnded())
            << "the manager stays after the job's end";
        EXPECT_TRUE(user.Running());
        ExpectTheDrawingAtItsScale(pdf, !shown);
    }
    EXPECT_EQ(FileBytesOf(user.messages), "");
    std::error_code none;
    EXPECT_TRUE(std::filesystem::is_empty(folder + "/out", none) || none) << "a page went to the print system";
    cups.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Printed to a queue of the test's own print server: the PDF the queue
// makes arrives with the job's title and the drawing at its scale.
TEST_F(EndToEnd, OnARealScreenADrawingPrintsThroughThePrintSystemWithTheJobsTitle) {
    const std::string folder = CupsFolder();
    CupsServer cups;
    if (!cups.Start(folder)) GTEST_SKIP() << "the print system cannot run here: " << cups.Failure();
    SCOPED_TRACE(cups.CupsPdf() ? "through cups-pdf" : "to a file (no mount namespace for cups-pdf)");
    ASSERT_TRUE(cups.AddPdfQueue("korvo-pdf")) << cups.Failure();
    ChooseDriver(kDriverWindows);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    OneToFiftyOnA3(store);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    QProcessEnvironment server;
    server.insert("CUPS_SERVER", QString::fromStdString(cups.Address()));
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why, server)) << why;
    ASSERT_FALSE(PrintThroughTheDialog(user, false, "").empty()) << FileBytesOf(user.messages);
    EXPECT_TRUE(user.ManagerEnded());
    const std::vector<std::string> pdfs = cups.Arrived(1, 60);
    ASSERT_EQ(pdfs.size(), 1u) << cups.ErrorLog();
    if (cups.CupsPdf()) {
        EXPECT_NE(std::filesystem::path(pdfs[0]).filename().string().find("KORVO_for_Windows"), std::string::npos)
            << pdfs[0];
    }
    EXPECT_NE(FileBytesOf(folder + "/log/page_log").find("KORVO for Windows"), std::string::npos)
        << FileBytesOf(folder + "/log/page_log");
    ExpectTheDrawingAtItsScale(pdfs[0], true, true);
    cups.Stop();
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(folder, ignored);
}

// The live drawing's paper: A4 upright, with a frame 5 mm inside its edges
// at 1:1.
void FrameOnA4Upright(zemfile_test::DrawingFile& store) {
    DRAW_HEADER& drawing = CZemInfo::_tbl->head.drawing;
    std::memset(drawing.paper, 0, sizeof drawing.paper);
    std::strcpy(drawing.paper, "A4");
    drawing.orientation = kPortrait;
    drawing.paper_width = 210;
    drawing.paper_height = 297;
    CZemInfo::_tbl->layer[0].state = 1;
    const double x = 100, y = 143.5;
    const std::vector<LINE> frame = {LineOn(0, 0, -x, -y, x, -y), LineOn(0, 0, x, -y, x, y),
                                     LineOn(0, 0, x, y, -x, y), LineOn(0, 0, -x, y, -x, -y)};
    zemfile_test::AppendToStore(kSingleLines, frame, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                [&] { store.EofLine(); });
}

// The frame of FrameOnA4Upright whole on an upright A4 page.
void ExpectTheFrameWholeUpright(const std::string& pdf) {
    const PageInk page = InkOfPage(pdf);
    ASSERT_TRUE(page.rendered) << pdf;
    EXPECT_EQ(page.pages, 1);
    // InkOfPage turns an upright page: turned is an upright page.
    EXPECT_TRUE(page.turned) << "the page came landscape";
    EXPECT_NEAR(page.width, 297, 1);
    EXPECT_NEAR(page.height, 210, 1);
    const PageInk::Box all = page.In(0, 0, 297, 210);
    ASSERT_TRUE(all.ink) << "nothing on the page " << pdf;
    EXPECT_NEAR(all.left, 5 - 0.05, 0.6);
    EXPECT_NEAR(all.top, 5 - 0.05, 0.6);
    EXPECT_NEAR(all.width, 287, 0.8) << "the frame is cut";
    EXPECT_NEAR(all.height, 200, 0.8) << "the frame is cut";
}

// A drawing on upright A4 prints whole on an upright A4 page through the
// real print dialog, to the PDF printer and to a queue of the print
// system; the dialog shows no page range, a drawing being one page.
TEST_F(EndToEnd, OnARealScreenAnUprightA4DrawingPrintsWholeOnAnUprightPageToAPdfAndThroughThePrintSystem) {
    const std::string folder = CupsFolder();
    CupsServer cups;
    QProcessEnvironment server;
    const bool queue = cups.Start(folder) && cups.AddPdfQueue("korvo-pdf");
    if (queue) server.insert("CUPS_SERVER", QString::fromStdString(cups.Address()));
    ChooseDriver(kDriverWindows);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    FrameOnA4Upright(store);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why, server)) << why;
    const std::string pdf = HomeDir() + "upright.pdf";
    const std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
    Click(user, dialog, kPrintButton);
    const char* shots = std::getenv("KORVO_PRINT_DIALOG_SHOT");
    ASSERT_FALSE(ChoosePrinter(user, dialog, true, pdf, [&](const std::string&) {
                     if (shots != nullptr) user.Shot().save(QString::fromUtf8(shots) + "-pdf.png");
                 }).empty());
    ASSERT_TRUE(user.ManagerEnded());
    EXPECT_TRUE(user.Until([&] { return user.EndedChildren() == 0; })) << "the ended manager is left a zombie";
    ExpectTheFrameWholeUpright(pdf);
    if (!queue) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        GTEST_SKIP() << "the print system cannot run here: " << cups.Failure();
    }
    const std::string again = user.Print();
    ASSERT_FALSE(again.empty()) << FileBytesOf(user.messages);
    Click(user, again, kPrintButton);
    ASSERT_FALSE(ChoosePrinter(user, again, false, "", [&](const std::string&) {
                     if (shots != nullptr) user.Shot().save(QString::fromUtf8(shots) + "-queue.png");
                 }).empty());
    ASSERT_TRUE(user.ManagerEnded());
    const std::vector<std::string> pdfs = cups.Arrived(1, 60);
    ASSERT_EQ(pdfs.size(), 1u) << cups.ErrorLog();
    ExpectTheFrameWholeUpright(pdfs[0]);
    EXPECT_EQ(FileBytesOf(user.messages), "");
    cups.Stop();
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(folder, ignored);
}

TEST_F(EndToEnd, OnARealScreenACutHandOverFilePrintsNothingAndTheDialogStaysWithTheReason) {
    ChooseDriver(kDriverWindows);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(250);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    const std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
    const std::string job = JobFile();
    ASSERT_TRUE(user.Until([&] { return SizeOf(job) > 0; }));
    std::filesystem::resize_file(job, SizeOf(job) / 2);
    const int before = DarkInStatus(user, dialog);
    Click(user, dialog, kPrintButton);
    EXPECT_TRUE(user.Until([&] { return !std::filesystem::exists(job); })) << "the run frees what it took";
    user.Wait(1500);
    // No printer was asked for: the manager's dialog is the one it shows,
    // and it tells why in its status text.
    EXPECT_EQ(ShownManager(user), dialog);
    EXPECT_GT(DarkInStatus(user, dialog), before + 20) << "no reason in the status text";
    EXPECT_TRUE(user.Running());
}

TEST_F(EndToEnd, OnARealScreenWithoutPlotterSettingsNothingReachesThePlottersPort) {
    PtyPlotter plotter;
    ASSERT_TRUE(plotter.Ready());
    ChooseDriver(kDriverPlotter);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    // The settings go before the manager starts and reads them.
    std::filesystem::remove(HomeFile("DATA\\IOPARA.DAT"));
    const std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
    const int before = DarkInStatus(user, dialog);
    Click(user, dialog, kPrintButton);
    EXPECT_TRUE(user.Until([&] { return !std::filesystem::exists(JobFile()); }));
    user.Wait(1500);
    EXPECT_EQ(plotter.Taken(), "");
    EXPECT_EQ(SizeOf(SpoolFile()), 0u);
    EXPECT_EQ(ShownManager(user), dialog) << "the dialog says why";
    EXPECT_GT(DarkInStatus(user, dialog), before + 20);
}

TEST_F(EndToEnd, OnARealScreenKorvoGoneInTheMiddleOfAPlotStopsItAndEndsTheManager) {
    PtyPlotter plotter;
    ASSERT_TRUE(plotter.Ready());
    ChooseDriver(kDriverPlotter);
    PlotterOnCom1();
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    // Far more than the terminal holds: the plotter is busy until it reads.
    Lines(20000);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    const std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
    const std::string spool = SpoolFile();
    Click(user, dialog, kPrintButton);
    const uintmax_t held = StoodStill(user, spool);
    ASSERT_GT(held, 0u) << "the plot never waited for the plotter";
    EXPECT_EQ(FileBytesOf(spool).substr(0, 11), "\x1b%-1BBPINPS");

    user.KillKorvo();
    EXPECT_TRUE(user.ManagerEnded())
        << "the manager stays";
    EXPECT_FALSE(std::filesystem::exists(JobFile()));
    const std::string spooled = FileBytesOf(spool);
    EXPECT_GT(spooled.size(), held);
    EXPECT_EQ(spooled.substr(spooled.size() - 8), "PUSP0PG;") << "the stopped plot is closed";
    EXPECT_LT(spooled.size(), 20000u * 30) << "the rest of the drawing never went";
    // Slot 3 is empty: the manager's socket is gone with its slot.
    int sockets = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(user.runtime + "/korvo", error)) {
        const std::string name = entry.path().filename().string();
        sockets += name.size() > 2 && name.compare(name.size() - 2, 2, ".3") == 0 ? 1 : 0;
    }
    EXPECT_EQ(sockets, 0);
}

// `count` upright lines 200 mm long across the middle of an A3 landscape
// sheet at 1:1, at 400 places 1 mm apart in turn: a plot far longer than
// the terminal holds.
void ManyLinesOnA3(zemfile_test::DrawingFile& store, int count) {
    OnA3Landscape();
    std::vector<LINE> lines;
    for (int i = 0; i < count; ++i) {
        const double x = -200 + i % 400;
        lines.push_back(LineOn(0, 0, x, -100, x, 100));
    }
    zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                [&] { store.EofLine(); });
}

// Everything the plotter takes until its line has been quiet for a second.
std::string TakenUntilQuiet(RealPrintScreen& user, PtyPlotter& plotter) {
    size_t before = 0;
    for (int quiet = 0; quiet < 10;) {
        user.Wait(100);
        const size_t now = plotter.Taken().size();
        quiet = now == before ? quiet + 1 : 0;
        before = now;
    }
    return plotter.Taken();
}

// The lines of a plot as hp2xx draws them at true size: the ink box of
// every horizontal and every upright line, in mm of the picture.
struct PlottedLines {
    bool rendered = false;
    std::vector<QRectF> horizontal, upright;  // top to bottom, left to right
};
PlottedLines Plotted(const std::string& bytes, const std::string& stem) {
    PlottedLines lines;
    std::ofstream(stem + ".hgl", std::ios::binary) << bytes;
    const std::string command = "hp2xx -q -t -m png -d 300 -f '" + stem + ".png' '" + stem + ".hgl' > /dev/null 2>&1";
    QImage picture;
    if (std::system(command.c_str()) != 0 || !picture.load(QString::fromStdString(stem + ".png"))) return lines;
    lines.rendered = true;
    const int w = picture.width(), h = picture.height();
    std::vector<int> in_row(static_cast<size_t>(h)), in_column(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (qGray(picture.pixel(x, y)) >= 128) continue;
            ++in_row[y], ++in_column[x];
        }
    }
    constexpr double kMm = 25.4 / 300;
    constexpr int kLong = 300;  // 25 mm of ink: a line along the row or column
    // Bands of neighbouring rows (columns) each of which a line runs along.
    auto bands = [&](const std::vector<int>& counts, bool rows) {
        std::vector<QRectF> found;
        for (int at = 0; at < static_cast<int>(counts.size());) {
            if (counts[at] < kLong) {
                ++at;
                continue;
            }
            const int first = at;
            while (at < static_cast<int>(counts.size()) && counts[at] >= kLong) ++at;
            int low = rows ? w : h, high = -1;
            for (int across = first; across < at; ++across) {
                for (int along = 0; along < (rows ? w : h); ++along) {
                    const int x = rows ? along : across, y = rows ? across : along;
                    if (qGray(picture.pixel(x, y)) >= 128) continue;
                    low = std::min(low, along), high = std::max(high, along);
                }
            }
            found.push_back(rows ? QRectF(low * kMm, first * kMm, (high - low + 1) * kMm, (at - first) * kMm)
                                 : QRectF(first * kMm, low * kMm, (at - first) * kMm, (high - low + 1) * kMm));
        }
        return found;
    };
    lines.horizontal = bands(in_row, true);
    lines.upright = bands(in_column, false);
    return lines;
}

// How unlike the status text of the dialog at `at` on `shot` is `text` as
// the dialog's font sets it: the share of the pixels inked in either that
// only one of them inks, once their inks' corners are laid on each other
// (0 the same, 1 nothing in common).
QString Unicode(const char* text) {
    std::u16string wide;
    SjisToUtf16(text, &wide);
    return QString::fromStdU16String(wide);
}
double StatusUnlike(const QImage& shot, const QRect& at, const char* text) {
    const RECT r = DialogRectToPixels(kStatusText[0], kStatusText[1], kStatusText[2], kStatusText[3], 9);
    const QImage shown = shot.copy(at.x() + r.left, at.y() + r.top, r.right - r.left, r.bottom - r.top);
    QImage set(shown.size(), QImage::Format_RGB32);
    set.fill(Qt::white);
    {
        QPainter painter(&set);
        QFont font(Unicode("ＭＳ Ｐゴシック"));
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(set.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Unicode(text));
    }
    auto ink = [](const QImage& image, int x, int y) {
        return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
    };
    auto box = [&](const QImage& image) {
        QRect b;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (ink(image, x, y)) b |= QRect(x, y, 1, 1);
            }
        }
        return b;
    };
    const QRect a = box(shown), b = box(set);
    if (a.isEmpty() || b.isEmpty()) return 1;
    const QPoint shift = b.topLeft() - a.topLeft();
    int either = 0, one = 0;
    for (int y = 0; y < std::max(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::max(a.width(), b.width()); ++x) {
            const bool p = ink(shown, a.left() + x, a.top() + y), q = ink(set, a.left() + x + shift.x(), a.top() + y + shift.y());
            either += p || q ? 1 : 0;
            one += p != q ? 1 : 0;
        }
    }
    return either == 0 ? 1 : static_cast<double>(one) / either;
}

// The share of the progress bar's width that its filled part covers, along
// the bar's middle row, in the dialog at `at` on `shot`.
double BarFilled(const QImage& shot, const QRect& at) {
    const RECT r = DialogRectToPixels(kProgressBar[0], kProgressBar[1], kProgressBar[2], kProgressBar[3], 9);
    const int y = at.y() + (r.top + r.bottom) / 2;
    int filled = 0;
    for (int x = at.x() + r.left; x < at.x() + r.right; ++x) {
        const QColor c = shot.pixelColor(x, y);
        filled += c.blue() - c.red() > 50 ? 1 : 0;
    }
    return static_cast<double>(filled) / (r.right - r.left);
}

// A status unlike a text by less than this reads that text.
constexpr double kAlike = 0.2;

// Plotted from korvo through the manager's 印刷 to the plotter on COM1 in
// HP-GL/2: the plotter takes the spool file's bytes, and hp2xx draws the
// 1:1 line and both 1:50 lines 100 mm long where the drawing puts them.
TEST_F(EndToEnd, OnARealScreenADrawingPlotsToThePlotterAtItsTrueSize) {
    if (std::system("command -v hp2xx > /dev/null 2>&1") != 0) FAIL() << "hp2xx is not installed (apt-get install hp2xx)";
    PtyPlotter plotter;
    ASSERT_TRUE(plotter.Ready());
    ChooseDriver(kDriverPlotter);
    PlotterOnCom1();
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    OneToFiftyOnA3(store);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    const std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
    Click(user, dialog, kPrintButton);
    EXPECT_TRUE(user.ManagerEnded([&] { plotter.Taken(); })) << "the manager stays after the plot's end";
    const std::string taken = TakenUntilQuiet(user, plotter), spooled = FileBytesOf(SpoolFile());
    EXPECT_TRUE(TookTheSpoolFile(taken, spooled));
    ASSERT_GT(taken.size(), 20u);
    EXPECT_EQ(taken.substr(0, 11), "\x1b%-1BBPINPS");
    EXPECT_TRUE(ClosedOnce(taken, "PUSP0PG;"));

    const PlottedLines lines = Plotted(taken, HomeDir() + "plot");
    ASSERT_TRUE(lines.rendered) << "hp2xx drew nothing of " << HomeDir() << "plot.hgl";
    ASSERT_EQ(lines.horizontal.size(), 2u);
    ASSERT_EQ(lines.upright.size(), 1u);
    constexpr double kPen = 0.25;  // hp2xx's pen
    const QRectF one = lines.horizontal[0], hidden = lines.horizontal[1], fifty = lines.upright[0];
    EXPECT_NEAR(one.width() - kPen, 100, 0.5) << "the 1:1 line";
    EXPECT_NEAR(hidden.width() - kPen, 100, 0.5) << "the 1:50 line across";
    EXPECT_NEAR(fifty.height() - kPen, 100, 0.5) << "the 1:50 upright line";
    // Where the drawing puts them about the sheet's centre: the upright
    // line 100 mm right of the 1:1 line's middle, which is 60 mm above its
    // middle; the line across 80 mm below it.
    EXPECT_NEAR(fifty.center().x() - one.center().x(), 100, 0.6);
    EXPECT_NEAR(fifty.center().y() - one.center().y(), 60, 0.6);
    EXPECT_NEAR(hidden.center().y() - fifty.center().y(), 80, 0.6);
    EXPECT_NEAR(hidden.center().x(), one.center().x(), 0.6);
    EXPECT_TRUE(user.Running());
    EXPECT_EQ(FileBytesOf(user.messages), "");
}

// The settings file the programs read (the registry).
std::string RegistryFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string base = xdg != nullptr && xdg[0] == '/' ? xdg : std::string(std::getenv("HOME")) + "/.config";
    return base + "/korvo/registry";
}

// The plotter's port in a settings file written by hand as the README
// shows it (the key line and the port's value, no first line, no END):
// the plot reaches the device it names. The same file with a line that
// cannot be read is told at korvo's start and at the plot with the file and
// the line, and nothing goes to any port.
TEST_F(EndToEnd, OnARealScreenAPortInASettingsFileWrittenByHandPlotsThereAndAnUnreadableOneIsTold) {
    PtyPlotter plotter;
    ASSERT_TRUE(plotter.Ready());
    const std::string registry = RegistryFile();
    std::string text = FileBytesOf(registry);
    ASSERT_NE(text.find("\"COM1\"=sz:\"/dev/"), std::string::npos) << text;
    // By hand: the lines between the program's first line and END.
    text = text.substr(text.find('\n') + 1);
    text = text.substr(0, text.rfind("END"));
    std::ofstream(registry, std::ios::trunc) << text;
    ChooseDriver(kDriverPlotter);
    PlotterOnCom1();
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    OneToFiftyOnA3(store);
    const std::string plan = Write("plan") + ".zem";
    {
        RealPrintScreen user;
        std::string why;
        ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
        const std::string dialog = user.Print();
        ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
        Click(user, dialog, kPrintButton);
        EXPECT_TRUE(user.ManagerEnded([&] { plotter.Taken(); })) << "the manager stays after the plot's end";
        const std::string taken = TakenUntilQuiet(user, plotter);
        EXPECT_TRUE(TookTheSpoolFile(taken, FileBytesOf(SpoolFile())));
        EXPECT_TRUE(ClosedOnce(taken, "PUSP0PG;"));
        EXPECT_EQ(FileBytesOf(user.messages), "");
    }
    // A value written without its quotes: the file cannot be read.
    const size_t at = text.find("\"COM1\"");
    ASSERT_NE(at, std::string::npos);
    std::ofstream(registry, std::ios::trunc) << text.substr(0, at) << "COM1=/dev/ttyUSB0\n" << text.substr(at);
    const size_t before = plotter.Taken().size();
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    const std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
    Click(user, dialog, kPrintButton);
    const std::string line = std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1);
    EXPECT_TRUE(user.Until([&] { return Occurrences(FileBytesOf(user.messages), registry) >= 2; }))
        << "told at the start and at the plot: " << FileBytesOf(user.messages);
    const std::string messages = FileBytesOf(user.messages);
    EXPECT_NE(messages.find(" の " + line + " 行目"), std::string::npos) << messages;
    user.Wait(500);
    EXPECT_EQ(plotter.Taken().size(), before) << "a plot went to the port";
    EXPECT_EQ(FileBytesOf(registry).find("COM1=/dev/ttyUSB0"), at) << "the file is kept as it was";
}

// A large drawing plotting to a busy plotter over its shown layers: Esc in
// korvo leaves the plot going; キャンセル in the manager's dialog stops it
// with pen-up and the closing commands once, the dialog goes with the job,
// korvo goes on and its next plot runs whole.
TEST_F(EndToEnd, OnARealScreenCancelStopsAPlotAndTheNextPlotRunsWhole) {
    PtyPlotter plotter;
    ASSERT_TRUE(plotter.Ready());
    ChooseDriver(kDriverPlotter);
    PlotterOnCom1();
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    constexpr int kLines = 20000;
    ManyLinesOnA3(store, kLines);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
    const std::string spool = SpoolFile();
    Click(user, dialog, kShownLayersButton);
    Click(user, dialog, kPrintButton);
    const uintmax_t first = StoodStill(user, spool);
    ASSERT_GT(first, 0u) << "the plot never waited for the plotter";

    // Esc in korvo: the plot goes on as the plotter takes more.
    user.KeyInKorvo("Escape");
    EXPECT_EQ(ShownManager(user), dialog);
    EXPECT_TRUE(user.Until([&] {
        plotter.Taken();
        return SizeOf(spool) > first + 10000;
    })) << "the plot stopped at Esc";
    const uintmax_t second = StoodStill(user, spool);
    ASSERT_GT(second, first);

    // キャンセル: the pass stops, the plotter takes what is left of the last
    // figure, pen-up and the closing commands, and the dialog goes with the
    // job.
    Click(user, dialog, kCancelButton);
    EXPECT_TRUE(user.Until([&] {
        plotter.Taken();
        return !user.ManagerShows();
    })) << "the dialog stays after the stop";
    EXPECT_TRUE(user.ManagerEnded([&] { plotter.Taken(); })) << "korvo was not told the conversation's end";
    std::string taken = TakenUntilQuiet(user, plotter), spooled = FileBytesOf(spool);
    EXPECT_TRUE(TookTheSpoolFile(taken, spooled));
    EXPECT_TRUE(ClosedOnce(spooled, "PU;PUSP0PG;"));
    EXPECT_EQ(Occurrences(spooled, "PU;PUSP0PG;"), 1u);
    EXPECT_LT(Occurrences(spooled, ";PD"), static_cast<size_t>(kLines)) << "the plot went to its end";
    EXPECT_FALSE(std::filesystem::exists(JobFile()));
    EXPECT_TRUE(user.Running());

    // The next plot, over all layers, runs to its end.
    const size_t before = taken.size();
    dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << "korvo's print after the stop; it said: " << FileBytesOf(user.messages);
    Click(user, dialog, kPrintButton);
    EXPECT_TRUE(user.ManagerEnded([&] { plotter.Taken(); }));
    taken = TakenUntilQuiet(user, plotter).substr(before);
    spooled = FileBytesOf(spool);
    EXPECT_TRUE(TookTheSpoolFile(taken, spooled));
    EXPECT_EQ(Occurrences(spooled, ";PD"), static_cast<size_t>(kLines));
    EXPECT_TRUE(ClosedOnce(spooled, "PUSP0PG;"));
    EXPECT_TRUE(user.Running());
    EXPECT_EQ(FileBytesOf(user.messages), "");
}

// `count` short lines across a strip at the left of an A3 landscape sheet
// at 1:1, bottom to top, clear of OneToFiftyOnA3's lines: a print that
// runs for seconds.
std::vector<LINE> CrowdOnTheLeft(int count) {
    std::vector<LINE> lines;
    for (int i = 0; i < count; ++i) {
        const double y = -140 + 280.0 * i / (count - 1);
        lines.push_back(LineOn(0, 0, -200, y, -120, y));
    }
    return lines;
}

// A window the manager shows other than `known`, once it has the
// keyboard; "" when none showed within 30 s.
std::string OtherWindowOfTheManager(RealPrintScreen& user, const std::vector<std::string>& known) {
    std::string found;
    const bool shown = user.Until([&] {
        const std::string windows = user.Tool({"search", "--onlyvisible", "--classname", "plotdrv"});
        for (size_t at = 0; at < windows.size();) {
            const size_t end = std::min(windows.find('\n', at), windows.size());
            found = windows.substr(at, end - at);
            if (std::find(known.begin(), known.end(), found) == known.end()) return true;
            at = end + 1;
        }
        return false;
    });
    return shown && user.Focus(found) ? found : "";
}

// The PDF file of a print as a slow reader takes it: a FIFO at the file's
// path, open from the start (the print dialog's look at the file and the
// job find a reader) and holding a pipe's least. The job writes its page
// out as it ends its document, so it stands there, its drawing drawn and
// its dialog shown, until the case reads on; what it wrote is then kept
// in a file of its own.
class SlowPdfReader {
public:
    explicit SlowPdfReader(const std::string& path) : kept_(path + ".taken.pdf") {
        if (mkfifo(path.c_str(), 0600) != 0) return;
        fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ >= 0) held_ = fcntl(fd_, F_SETPIPE_SZ, 4096);
    }
    ~SlowPdfReader() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        // A writer still there learns that nobody reads.
        if (fd_ >= 0) close(fd_);
    }
    bool Ready() const { return fd_ >= 0 && held_ > 0; }
    // Reads on, to the end of what the job writes (its last writer gone).
    void ReadOn() {
        reader_ = std::thread([this] {
            char buffer[65536];
            while (!stop_) {
                pollfd in{fd_, POLLIN, 0};
                if (poll(&in, 1, 100) <= 0) continue;
                const ssize_t n = read(fd_, buffer, sizeof buffer);
                if (n == 0) break;
                if (n > 0) bytes_.append(buffer, static_cast<size_t>(n));
            }
            ended_ = true;
        });
    }
    // The file holding all the job wrote, "" until its writer has ended.
    std::string Kept() {
        if (!ended_) return "";
        if (reader_.joinable()) reader_.join();
        std::ofstream(kept_, std::ios::binary | std::ios::trunc) << bytes_;
        return kept_;
    }

private:
    const std::string kept_;
    int fd_ = -1;
    int held_ = 0;
    std::thread reader_;
    std::atomic<bool> stop_{false}, ended_{false};
    std::string bytes_;
};

// A screen of the manager's dialog `dialog` whose status reads `told` and
// whose bar's filled share passes `bar`, taken within 30 s while the dialog
// shows; null `shot` when none was (`filled` then the last share seen).
struct DialogScreen {
    QImage shot;
    QRect at;
    double filled = -1;
};
DialogScreen ScreenTelling(RealPrintScreen& user, const std::string& dialog, const std::string& told,
                           const std::function<bool(double)>& bar) {
    DialogScreen screen;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        screen.at = user.Geometry(dialog);
        if (screen.at.width() <= 0 || !user.ManagerShows()) break;
        const QImage shot = user.Shot();
        if (shot.isNull()) break;
        screen.filled = BarFilled(shot, screen.at);
        if (StatusUnlike(shot, screen.at, told.c_str()) < kAlike && bar(screen.filled)) {
            screen.shot = shot;
            return screen;
        }
        user.Wait(50);
    }
    return screen;
}

// While a long print to PDF runs, the manager's dialog tells the drawing's
// paper and figure count and its bar moves on; the job beeps once its PDF
// is written and the dialog ends with it; the PDF holds the whole drawing.
// The PDF's file is the case's slow reader: the job cannot end before the
// screens are taken, however fast it runs. How the job ended is never
// grabbed: the dialog goes as the job ends.
TEST_F(EndToEnd, OnARealScreenTheDialogShowsAPrintToPdfRunningAndEndsWithIt) {
    ChooseDriver(kDriverWindows);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    constexpr int kCrowd = 150000;
    OneToFiftyOnA3(store, CrowdOnTheLeft(kCrowd));
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    ScreenBells bells(user.Display(), HomeDir());
    ASSERT_TRUE(bells.Listening()) << bells.Failure();
    const std::string pdf = HomeDir() + "running.pdf";
    SlowPdfReader reader(pdf);
    ASSERT_TRUE(reader.Ready()) << pdf;

    // The first screen while the job asks for its printer, its dialog moved
    // off the manager's: the status tells the drawing, the bar stands at
    // its start.
    const std::string told = "用紙サイズ A3,  データ数 " + std::to_string(kCrowd + 3);
    const std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
    Click(user, dialog, kPrintButton);
    DialogScreen first;
    const std::string setup = ChoosePrinter(user, dialog, true, pdf, [&](const std::string& asking) {
        user.Tool({"windowmove", QString::fromStdString(asking), "0", "0"});
        first = ScreenTelling(user, dialog, told, [](double filled) { return filled < 0.05; });
    });
    ASSERT_FALSE(setup.empty()) << FileBytesOf(user.messages);
    // The file is there: the print dialog asks before it writes over it.
    const std::string overwrite = OtherWindowOfTheManager(user, {dialog, setup});
    ASSERT_FALSE(overwrite.empty()) << "the print dialog never asked to write over " << pdf;
    user.Tool({"key", "alt+y"});
    // Then once the bar has come to its end: the job waits there, its page
    // going out into the file, until the reader reads on.
    const DialogScreen later =
        first.shot.isNull() ? DialogScreen{}
                            : ScreenTelling(user, dialog, told, [](double filled) { return filled > 0.97; });
    const int early_bells = bells.Heard();
    reader.ReadOn();
    const std::string kept = HomeDir() + "print-running-screen";
    if (!first.shot.isNull()) first.shot.save(QString::fromStdString(kept + "-1.png"));
    if (!later.shot.isNull()) later.shot.save(QString::fromStdString(kept + "-2.png"));
    ASSERT_FALSE(first.shot.isNull()) << "the status never told " << told << " with the bar at its start (at "
                                      << first.filled << ") while the job asked for its printer";
    EXPECT_GT(StatusUnlike(first.shot, first.at, "用紙サイズ A3"), kAlike) << kept << "-1.png: the count is missing";
    ASSERT_FALSE(later.shot.isNull()) << "the bar stood at " << later.filled << " until the dialog went";
    EXPECT_EQ(early_bells, 0) << "the job beeped before its PDF was written";

    // The job's end: its beep, and the dialog gone with it (a dialog that
    // stayed to show the end would go seconds after the beep).
    QElapsedTimer clock;
    clock.start();
    qint64 beeped = -1, gone = -1, unseen = -1;
    while (clock.elapsed() < 30000 && (beeped < 0 || gone < 0)) {
        if (beeped < 0 && bells.Heard() > 0) beeped = clock.elapsed();
        // Gone once two looks in a row find no window shown (a look may
        // fail while windows come and go).
        const qint64 now = clock.elapsed();
        if (user.ManagerShows()) {
            unseen = -1;
        } else if (unseen < 0) {
            unseen = now;
        } else {
            gone = unseen;
        }
        user.Wait(5);
    }
    ASSERT_GE(beeped, 0) << "no beep for a print that ended well";
    ASSERT_GE(gone, 0) << "the dialog stays after the job";
    EXPECT_LT(gone - beeped, 1500) << "the dialog went " << gone - beeped << " ms after the job's beep";
    EXPECT_TRUE(user.ManagerEnded())
        << "the manager stays after the conversation's end";
    EXPECT_EQ(bells.Heard(), 1);
    std::string taken;
    EXPECT_TRUE(user.Until([&] { return !(taken = reader.Kept()).empty(); })) << "the job never closed its PDF";
    ExpectTheDrawingAtItsScale(taken, true);
    // The crowd whole: its first line at the strip's bottom, its last at
    // its top.
    const PageInk::Box crowd = InkOfPage(taken).In(0, 0, 95, 297);
    ASSERT_TRUE(crowd.ink);
    EXPECT_NEAR(crowd.left, 10, 0.6);
    EXPECT_NEAR(crowd.width, 80, 0.6);
    EXPECT_NEAR(crowd.top, 148.5 - 140, 0.6);
    EXPECT_NEAR(crowd.height, 280, 0.6);
    EXPECT_TRUE(user.Running());
    EXPECT_EQ(FileBytesOf(user.messages), "");
}

}  // namespace

