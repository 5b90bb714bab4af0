// The run of a print job: load, tell, pass, free.
#include "plot_job.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "PeerLink/PeerLink.h"
#include "ZemFile/ZemFile.h"
#include "platform/home.h"
#include "platform/wnd.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kJobDrawing = "TEMP\\PrtMgrData.zem";
constexpr const char* kSpoolFile = "TEMP\\spool_file.hgl";
constexpr const char* kStoreName = "PrtMgr.dat";
constexpr int32_t kStoreRecords = 1000;

// The store a run made; outlives the job, as the drawing does.
bool store_made = false;

std::string JobDrawingPath() {
    std::string path;
    return HomePath(kJobDrawing, &path) ? path : std::string();
}

// Why the reader refused the handed-over file, as the user is told it.
std::string ReadFailureText(const std::string& path) {
    const char* why = "読み込めません";
    switch (CZemFile::LastFileError()) {
        case CZemFile::kFileCannotOpen: why = "ファイルがありません、または開けません"; break;
        case CZemFile::kFileUnknownVersion: why = "図面ファイルではありません"; break;
        case CZemFile::kFileBrokenChain: why = "ファイルが途中で切れているか壊れています"; break;
        case CZemFile::kFileHeader: why = "図面の見出しが壊れています"; break;
        case CZemFile::kFileSection: why = "図形の記録が壊れています"; break;
        case CZemFile::kFileFontList: why = "フォントの一覧が読めません"; break;
        case CZemFile::kFileIo: why = "読み込み中にエラーが起きました"; break;
        default: break;
    }
    std::string text = "印刷できません: " + path + " " + why;
    const int system = CZemFile::LastSystemError();
    if (system != 0) text += std::string(" (") + std::strerror(system) + ")";
    return text;
}

}  // namespace

CPlotJob::CPlotJob() = default;

CPlotJob::CPlotJob(CPrintControlDlg* dialog, PrintSettings& settings, PrinterSetupDialog printerSetup)
    : dialog_(dialog), settings_(&settings), printer_setup_(std::move(printerSetup)) {
    if (settings.driver != kDriverPlotter) return;
    std::string path;
    spool_open_ = HomePath(kSpoolFile, &path) &&
                  spool_.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
}

CPlotJob::~CPlotJob() {
    if (spool_open_) spool_.Abort();
}

bool CPlotJob::StoreMade() { return store_made; }

int CPlotJob::Print(int choice) {
    print_choice_ = choice;
    if (settings_ == nullptr) return 1;
    const IO_PARA saved = settings_->plotter;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    AllocateStore();
    const std::string path = JobDrawingPath();
    CPeerLink link;
    link.GetTaskList();
    const bool mainAlive = IsWindow(CPeerLink::task[kSlotKorvo]) != FALSE;
    CZemInfo info;
    CZemFile reader;
    // The header always goes into the process's drawing table, which the
    // placement reads; the table's own defaults follow the read.
    const bool read = !path.empty() && CZemInfo::_tbl != nullptr && reader.ReadFile(path.c_str(), CZemInfo::_tbl) == 1;
    // While the main program lives its drawing's line widths are the pens'
    // for this run; once it is gone the settings' stay. A width of the
    // drawing that no pen can draw keeps the settings' for its slot, and
    // the run says so.
    notes_ = settings_->notice;
    if (read && mainAlive) {
        for (int i = 0; i < plotter_settings::kLineWidthSlots; ++i) {
            const double width = CZemInfo::_tbl->line_width[i];
            if (!UsableLineWidth(width)) {
                if (!notes_.empty()) notes_ += " ";
                notes_ += BadLineWidthNotice(path, i, width, settings_->plotter.line_widths[i]);
                continue;
            }
            settings_->plotter.line_widths[i] = static_cast<float>(width);
        }
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (!read) {
        // A drawing read in part would print as a sheet that lacks figures.
        refused_ = true;
        CountData();
        Tell(ReadFailureText(path.empty() ? kJobDrawing : path));
    } else {
        const char* paper = CZemInfo::_tbl->head.drawing.paper;
        char status[100] = {};
        std::snprintf(status, sizeof status, "用紙サイズ %.*s,  データ数 %d",
                      static_cast<int>(strnlen(paper, sizeof CZemInfo::_tbl->head.drawing.paper)), paper, CountData());
        // The plot goes on without its spool copy; the user learns it.
        if (!spool_open_ && settings_->driver == kDriverPlotter) {
            spool_note_ = "  (スプールファイル TEMP\\spool_file.hgl を作れません)";
        }
        Tell(status);
        if (settings_->driver == kDriverPlotter) {
            PlotHpgl();
        } else if (settings_->driver == kDriverWindows) {
            PrintWindows();
        }
    }
    FreeDrawing();
    settings_->plotter = saved;
    return 1;
}

int CPlotJob::AllocateStore() {
    if (store_made) return 0;
    // Each instance's manager a store of its own: two instances printing at
    // once never meet in one section.
    const std::string name = std::string(kStoreName) + "." + std::to_string(CPeerLink::TaskNo);
    AllocateMemory(name.c_str(), kStoreRecords, kStoreRecords, kStoreRecords, kStoreRecords, kStoreRecords);
    store_made = true;
    return 1;
}

int CPlotJob::FreeDrawing() {
    if (!store_made) return 0;
    // The store and every list of the drawing; the lists keep their records
    // in statics, so any reader's lists are the job's.
    CZemFile().FreeMemory();
    const std::string path = JobDrawingPath();
    if (!path.empty()) std::remove(path.c_str());
    store_made = false;
    return 1;
}

int CPlotJob::CountData() {
    progress_ = 0;
    int64_t total = 0;
    for (int k = 0; k < kSingleKinds; ++k) total += data.pos.count[k];
    total += static_cast<int64_t>(CStreetList::No) + CPillarList::No + CWallList::No + COpenwallList::No +
             CSteelList::No + CArcObjList::No + CSignList::No + CHatchingList::No + CObjectList::No +
             CMeasureList::No + CStairList::No + CKutaiList::No + CMtextList::No + CBitmapList::No +
             CSplineList::No + CPolyList::No + CLabelList::No + CBalloonList::No + CIsoLineList::No +
             CSurveyPtList::No + CCrossList::No + CSheetFrameList::No + CRebarList::No + CRebarDimList::No +
             CRebarMarkList::No + CClosoidList::No + CRouteList::No;
    const int count = total > INT32_MAX ? INT32_MAX : static_cast<int>(total);
    if (dialog_ != nullptr && dialog_->Running()) dialog_->StartProgress(count);
    return count;
}

void CPlotJob::StepProgress() {
    ++progress_;
    if (dialog_ != nullptr && dialog_->Running()) dialog_->StepProgress();
}

bool CPlotJob::StopRequested() const { return dialog_ != nullptr && dialog_->StopRequested(); }

void CPlotJob::Tell(const std::string& status) {
    status_ = status + spool_note_;
    // What the settings' files or the drawing held that could not be used
    // follows every status of the run, on the screen too.
    const std::string shown = notes_.empty() ? status : status + "  " + notes_;
    if (!notes_.empty()) status_ += "  " + notes_;
    if (dialog_ != nullptr && dialog_->Running()) dialog_->SetDlgItemText(CPrintControlDlg::kPaperText, shown.c_str());
}
