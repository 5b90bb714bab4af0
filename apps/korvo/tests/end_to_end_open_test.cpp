// Drawings opened as a user opens them: named on the command line of a
// start of the korvo executable (handed over to the running program) or
// chosen in Qt's own file dialog of the open command, then shown by the
// drawing window's first paint. Each case runs in a process of its own.
#include <QFileDialog>
#include <memory>

#include "end_to_end_fixture.h"
#include "qt_file_dialog_steps.h"

namespace {

using namespace qt_file_dialog_steps;

// How the case opens one file.
enum class Route { kCommandLine, kOpenDialog };

struct OpenedVersion {
    const char* name;
    const char* tag;  // null: built from the 2.0 and 3.56 files
    bool unmarked;    // 5.0 from before the service packs
    Route route;
};

// Every version the program reads, each route taken by old and new ones.
constexpr OpenedVersion kOpened[] = {
    {"5.0-sp", "Korvo-3D-Vr5.0", false, Route::kCommandLine},
    {"5.0", "Korvo-3D-Vr5.0", true, Route::kOpenDialog},
    {"4.0", "Korvo-2D-Vr4.0", false, Route::kCommandLine},
    {"3.56", "Korvo-2D-Vr3.56", false, Route::kOpenDialog},
    {"3.0", nullptr, false, Route::kCommandLine},
    {"2.0", "Korvo-2D-Vr2.0", false, Route::kOpenDialog},
};

// A 5.0 file as one written before the service packs: no mark in its first
// bytes.
void RemoveServicePackMark(const std::string& file) {
    std::vector<uint8_t> bytes = sectionfiles::FileBytes(file);
    const std::string mark = "+++ServicePack";
    auto at = std::search(bytes.begin(), bytes.begin() + 100, mark.begin(), mark.end());
    ASSERT_NE(at, bytes.begin() + 100);
    std::fill(at, at + static_cast<long>(mark.size()), 0);
    sectionfiles::PutFileBytes(file, bytes);
}

// A 3.0 file of a drawing of points, lines and circles, which the program
// reads but no longer writes: 3.0 stores these figures in 2.0's records,
// without 2.0's whole pages, and its header is the 3.x header of 3.56,
// standing behind the figures. Made of the drawing's 2.0 and 3.56 files.
void Write30(const std::string& from20, const std::string& from356, const std::string& file) {
    const std::vector<uint8_t> old20 = sectionfiles::FileBytes(from20);
    const std::vector<uint8_t> old356 = sectionfiles::FileBytes(from356);
    int32_t counts[6] = {};
    ASSERT_GE(old20.size(), sizeof counts);
    std::memcpy(counts, old20.data(), sizeof counts);
    ASSERT_EQ(counts[3] + counts[4] + counts[5], 0) << "3.0 keeps ellipses and texts in records of its own";
    const size_t recordBytes[3] = {36, 66, 58};  // points, lines, circles

    std::vector<uint8_t> bytes(80, 0);
    std::memcpy(bytes.data(), counts, sizeof counts);
    const std::string tag = "Korvo-2D-Vr3.0";
    std::copy(tag.begin(), tag.end(), bytes.begin() + 40);
    size_t page = 80;
    for (int kind = 0; kind < 3; ++kind) {
        const size_t n = static_cast<size_t>(counts[kind]);
        ASSERT_LE(page + n * recordBytes[kind], old20.size());
        bytes.insert(bytes.end(), old20.begin() + static_cast<long>(page),
                     old20.begin() + static_cast<long>(page + n * recordBytes[kind]));
        page += (n + 99) / 100 * 100 * recordBytes[kind];
    }
    const ULONGLONG headerEnd = CZemInfo().SeekToEnd(from356.c_str());
    ASSERT_GT(headerEnd, 100u);
    ASSERT_LE(headerEnd, old356.size());
    bytes.insert(bytes.end(), old356.begin() + 100, old356.begin() + static_cast<long>(headerEnd));
    sectionfiles::PutFileBytes(file, bytes);
}

// A figure's colour (0x00BBGGRR) as the window's pixels show it.
QRgb OnScreen(uint32_t colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

int PixelsOf(const QImage& image, QRgb colour) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) n += (rgb.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    }
    return n;
}

// Opens `file` through the open command's file dialog: its path typed into
// the dialog's name field, then Enter. The menu's command runs the dialog
// from a later round, so the steps keep what they share themselves.
void OpenThroughTheDialog(CMainFrame* frame, const std::string& file) {
    auto fd = std::make_shared<QFileDialog*>(nullptr);
    const QString path = QString::fromStdString(file);
    RunSteps({[fd] { return (*fd = ShownFileDialog()) != nullptr; },
              [fd, path] {
                  if (!TypeNameByKeys(*fd, path)) return false;
                  PressEnter(*fd);
                  return true;
              }},
             CancelShownFileDialog);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 351));
}

// One drawing written in every version opens in a window of its own whose
// caption is the drawing's path, and its first paint is the same, pixel for
// pixel, whichever version and route it came by: the figures stand where
// they stand on the paper of the 5.0 file (no version puts them off it),
// each in the colour its record names, a figure of the background's colour
// in the one that stands out from it, and it is the golden image.
TEST_F(EndToEnd, EachVersionOpensWithItsPathAsCaptionAndPaintsItsDrawing) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    // Solid lines round the middle of the sheet in several colours and
    // widths: red, green, blue, colour 1 (which is a red of 1 in 255), and
    // white, the background's colour; dotted slanting lines and two circles.
    struct Coloured {
        uint32_t colour;
        uint8_t width;
    };
    const Coloured coloured[] = {{0x0000FF, 1}, {0x00FF00, 3}, {0xFF0000, 5}, {0x000001, 2}, {0xFFFFFF, 4}};
    std::vector<LINE> lines;
    for (size_t i = 0; i < std::size(coloured); ++i) {
        const double y = 80 - 20.0 * static_cast<double>(i);
        LINE line = listcommon::testing::MakeLine(0, -120, y, 120, y);
        line.header.colour = static_cast<int32_t>(coloured[i].colour);
        line.header.line_width = coloured[i].width;
        line.header.line_kind = 0;
        lines.push_back(line);
    }
    for (int i = 0; i < 3; ++i) lines.push_back(listcommon::testing::MakeLine(0, -100.0 + 30 * i, -90, -40.0 + 30 * i, 0));
    std::vector<CIRL> circles = {listcommon::testing::MakeCircle(0, 60, -40, 30),
                                 listcommon::testing::MakeCircle(0, 100, -70, 15)};
    zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t n, LINE* r) { store.SaveLine(n, r); },
                                [&] { store.EofLine(); });
    zemfile_test::AppendToStore(kSingleCircles, circles, [&](int32_t n, CIRL* r) { store.SaveCircle(n, r); },
                                [&] { store.EofCircle(); });
    std::vector<std::string> stems;
    for (const OpenedVersion& v : kOpened) {
        if (v.tag == nullptr) {
            stems.push_back(folder + "plan-" + v.name);
            continue;
        }
        stems.push_back(Write(std::string("plan-") + v.name, v.tag));
        if (v.unmarked) RemoveServicePackMark(stems.back() + ".zem");
    }
    for (size_t i = 0; i < std::size(kOpened); ++i) {
        if (kOpened[i].tag != nullptr) continue;
        ASSERT_EQ(std::string(kOpened[i - 1].name), "3.56");
        ASSERT_EQ(std::string(kOpened[i + 1].name), "2.0");
        Write30(stems[i + 1] + ".zem", stems[i - 1] + ".zem", stems[i] + ".zem");
    }

    QImage first;
    for (size_t i = 0; i < std::size(kOpened); ++i) {
        SCOPED_TRACE(kOpened[i].name);
        const int windows = CZemInfo::b_mdi.count;
        const std::string file = stems[i] + ".zem";
        if (kOpened[i].route == Route::kCommandLine) {
            const std::string messages = HomeDir() + "second_start_messages.txt";
            ASSERT_EQ(RunProgram(KORVO_EXECUTABLE, {QString::fromStdString(file)}, messages), 0);
            ASSERT_TRUE(PumpUntil([&] { return CZemInfo::b_mdi.count == windows + 1; }));
            EXPECT_EQ(FileBytesOf(messages), "");
        } else {
            OpenThroughTheDialog(frame, file);
            ASSERT_TRUE(PumpUntil([&] { return CZemInfo::b_mdi.count == windows + 1; }));
        }
        Pump();
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(LivePath(), stems[i]);
        EXPECT_EQ(Caption(LiveFrame()), stems[i]);
        EXPECT_EQ(LiveLines(), static_cast<int>(lines.size()));
        EXPECT_EQ(CSingleList::data.pos.count[kSingleCircles], 2);

        const QImage painted = CQtWindowLayer::WindowPixels(LiveWindow());
        for (const Coloured& c : coloured) {
            const uint32_t shown = c.colour == 0xFFFFFF ? 0 : c.colour;
            EXPECT_GT(PixelsOf(painted, OnScreen(shown)), 200) << std::hex << "colour 0x" << c.colour;
        }
        if (i == 0) {
            first = painted;
            EXPECT_TRUE(korvo_testing::MatchesGoldenImage(painted, KORVO_GOLDEN_DIR "/first_paint.png"));
        } else {
            ASSERT_EQ(painted.size(), first.size());
            EXPECT_EQ(korvo_testing::DifferingPixels(painted, first), 0) << "the paint of " << kOpened[0].name;
        }
    }
}

}  // namespace
