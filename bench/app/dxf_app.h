// What the program's DXF benchmarks share: 365 of the anchor (dxf_anchor.h)
// as the user runs it, its file dialog answered with the anchor, pumped
// until the window it opens has been painted once.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <chrono>
#include <string>

#include "app/app_bench.h"
#include "dxf_anchor.h"
#include "import_export.h"
#include "main_frame.h"
#include "platform/commdlg.h"
#include "zeminfo/zeminfo.h"

namespace dxf_app {

constexpr int kImportDxf = 365;
constexpr int kExportDxf = 366;

// The native drawing 365 converts the anchor into.
inline std::string ConvertedAnchor() { return ConvertedDrawingOf(dxf_anchor::Path()).Path(); }

// 365 through the menus' route with the anchor chosen in its dialog, then
// the events pumped until the window it opened has painted; false when no
// window opened or it did not paint within a minute. `returned`, when
// given, receives the moment the command returned.
inline bool ImportAndPaint(app_bench::Program& p, std::chrono::steady_clock::time_point* returned = nullptr) {
    const int windows = CZemInfo::b_mdi.count;
    p.paints.painted.clear();
    FileDialogAnswer answer;
    answer.paths = {dxf_anchor::Path()};
    AnswerNextFileDialog(answer);
    CMainFrame().RouteCommand(kImportDxf);
    if (returned != nullptr) *returned = std::chrono::steady_clock::now();
    ClearCommonDialogAnswers();  // one the command did not take would answer the next dialog
    QWidget* window = app_bench::LiveDrawingWidget();
    if (CZemInfo::b_mdi.count != windows + 1 || window == nullptr) return false;
    return app_bench::PumpUntilPainted(p, window);
}

}  // namespace dxf_app
