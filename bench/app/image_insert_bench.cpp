// The insert of 706 of a 6,000 x 4,000 image of 24 bits from a TIFF file,
// korvo's main frame started in this process on the Qt window layer,
// offscreen, with a new drawing. The file is made in the run's own folder
// when the case begins. Each iteration starts 706 and chooses the file in
// dialog 262 untimed, then is timed from the dialog's OK (the exchange
// file written and handed over, the module reading it) through one move of
// the cursor (the image following it) to the click that places it and the
// end of its commit (the image appended, its undo step, the window drawn).
// Yardstick in the same iterations, measured alone: CRasterPort::ReadFile
// of the same file and one CDrawData::Redraw of the window with the image
// placed. Each iteration takes the image away again, untimed. Aim: within
// 1.5 times.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "RasterPort/RasterPort.h"
#include "UndoStack/UndoStack.h"
#include "app/app_bench.h"
#include "bench_support.h"
#include "bitmapset/bitmapset.h"
#include "drawset/drawdata.h"
#include "main_frame.h"
#include "mode_dispatcher.h"
#include "objects/image_command.h"
#include "objects/image_dlg.h"
#include "platform/commdlg.h"
#include "platform/dialog.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;
constexpr uint64_t kRowBytes = kWidth * 3;  // a multiple of 4: no padding
constexpr uint64_t kPixelBytes = kRowBytes * kHeight;
// The image-buffer setting, in megabytes, that holds the image.
constexpr uint8_t kBufferMegabytes = 80;

// A record of the image's size and depth over `pixels`.
BMPDATA Record(std::vector<uint8_t>& pixels) {
    BMPDATA r{};
    r.file_header.bfType = 0x4d42;
    r.info_header.biSize = 40;
    r.info_header.biWidth = kWidth;
    r.info_header.biHeight = kHeight;
    r.info_header.biPlanes = 1;
    r.info_header.biBitCount = 24;
    r.info_header.biSizeImage = static_cast<uint32_t>(kPixelBytes);
    r.pixels = pixels.data();
    return r;
}

// The TIFF file of the run, made once: bands of colour that change along
// both sides, so that no row repeats another. Its path; empty when it could
// not be written.
const std::string& TiffFile() {
    static const std::string path = [] {
        const std::string file = bench::TemporaryFolder("korvo-image-bench") + "/photo.tif";
        std::vector<uint8_t> pixels(kPixelBytes);
        for (int32_t y = 0; y < kHeight; ++y) {
            uint8_t* row = pixels.data() + static_cast<uint64_t>(y) * kRowBytes;
            for (int32_t x = 0; x < kWidth; ++x) {
                row[3 * x] = static_cast<uint8_t>(x / 24);
                row[3 * x + 1] = static_cast<uint8_t>(y / 16);
                row[3 * x + 2] = static_cast<uint8_t>((x + y) / 40);
            }
        }
        BMPDATA r = Record(pixels);
        CRasterPort port(&r, pixels.size());
        return port.WriteFile(file.c_str()) == 1 ? file : std::string();
    }();
    return path;
}

// 706 started and the file chosen in its dialog; false when the dialog
// did not take it.
bool ChooseTheFile(const std::string& path) {
    CModeDispatcher().StartCommand(CImageCommand::kInsert);
    CImageDlg& dialog = ImageDialog();
    if (!dialog.Made()) return false;
    FileDialogAnswer answer;
    answer.paths = {path};
    AnswerNextFileDialog(answer);
    if (!PressDialogButton(dialog, CImageDlg::kFile)) return false;
    return dialog.ImageFlag() == 1;
}

void BM_ImageInsertFromTiff(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start");
    const std::string& path = TiffFile();
    if (path.empty()) return state.SkipWithError("the TIFF file could not be made");
    const ClosesDrawing closes;
    // The new-drawing dialog taken as it offers itself, without a paper
    // frame: the plain new drawing.
    if (CMainFrame::ToolDialogs().new_drawing) {
        AnswerNextDialog(227, [](CDialog& dialog) {
            if (dialog.IsDlgButtonChecked(226) != 0) PressDialogButton(dialog, 226);
            PressDialogButton(dialog, IDOK);
        });
    }
    if (CMainFrame::NewDrawing() != 1) return state.SkipWithError("no new drawing");
    QWidget* window = LiveDrawingWidget();
    if (window == nullptr) return state.SkipWithError("no drawing window");
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const uint8_t saved_buffer = CZemInfo::b_mode.image_buffer_mb;
    CZemInfo::b_mode.image_buffer_mb = kBufferMegabytes;
    const POINT at{window->width() / 4, window->height() / 4};

    std::vector<uint8_t> read_pixels(kPixelBytes);
    double whole = 0, yard = 0, reads = 0, oks = 0;
    for (auto _ : state) {
        if (!ChooseTheFile(path)) {
            state.SkipWithError("the dialog did not take the file");
            break;
        }
        const int32_t images = CBitmapList::No;
        const auto t0 = Clock::now();
        if (!PressDialogButton(ImageDialog(), CImageDlg::kOk)) {
            state.SkipWithError("OK could not be pressed");
            break;
        }
        const auto handed = Clock::now();
        Mouse(CModeDispatcher::kMove, at);
        Mouse(CModeDispatcher::kLeftClick, at);
        QApplication::processEvents();
        const auto t1 = Clock::now();
        if (CBitmapList::No != images + 1) {
            state.SkipWithError("the image was not placed");
            break;
        }

        // The yardstick: the file read, and the window drawn with the image.
        BMPDATA read = Record(read_pixels);
        CRasterPort port(&read, read_pixels.size());
        const auto t2 = Clock::now();
        const int took = port.ReadFile(path.c_str());
        const auto t3 = Clock::now();
        CDrawData().Redraw();
        const auto t4 = Clock::now();
        if (took != 1 || read.info_header.biWidth != kWidth || read.info_header.biHeight != kHeight) {
            state.SkipWithError("the yardstick could not read the file");
            break;
        }

        CUndoStack().Undo();
        CUndoStack().FreeMemory();
        if (CBitmapList::No != images) {
            state.SkipWithError("the undo left the image");
            break;
        }
        QApplication::processEvents();
        whole += Ms(t0, t1);
        yard += Ms(t2, t4);
        reads += Ms(t2, t3);
        oks += Ms(t0, handed);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    CModeDispatcher().StartCommand(CImageCommand::kReleaseCode);
    CZemInfo::b_mode.image_buffer_mb = saved_buffer;
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["insert_ms"] = whole / n;
    state.counters["yardstick_ms"] = yard / n;
    state.counters["ok_ms"] = oks / n;
    state.counters["read_ms"] = reads / n;
    state.counters["insert_per_yardstick"] = whole / std::max(1e-9, yard);
}
BENCHMARK(BM_ImageInsertFromTiff)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

}  // namespace
