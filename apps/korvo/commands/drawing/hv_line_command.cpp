#include "drawing/hv_line_command.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "drawing/figure_command.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"
#include "math/pi.h"

using namespace command_shared;

namespace {

// Just above pi/4 in double precision: a cursor at exactly 45 degrees
// still gives a horizontal line.
constexpr double kVerticalFrom = korvo_math::kPi / 4;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kSameCoordinate = 0.001;  // base units
constexpr double kDirectionPixels = 1.0;
constexpr int kLineCount = 1;  // the buffer's count of lines
constexpr int kRecordBytes = static_cast<int>(sizeof(LINE));
static_assert(sizeof(LINE) == 63, "the run file holds 63-byte lines");
constexpr const char* kRunFile = "TEMP\\HVLINE.dat";

// Never reset by the command: it survives resets and later starts.
bool g_continuous = false;
// The ids of the run's lines as they were logged, 0 for a line whose record
// could not be written: step back takes out only what this run logged.
std::vector<int32_t> g_logged;

HvLineHooks g_hooks;
// The band from the base point to the cursor, while it is on the screen.
CFeedback g_shown;

bool BasePointTaken() { return CZemInfo::ms.state == 1; }
LINE& WorkLine() { return CWorkList::data.line[0]; }
LINE& PreviousLine() { return CWorkList::data.line[1]; }
int32_t RunCount() { return CWorkList::data.pos.count[kLineCount]; }
void SetRunCount(int32_t n) { CWorkList::data.pos.count[kLineCount] = n; }

double DisplayRate(int group) {
    const _TABLE* t = CZemInfo::_tbl;
    if (CZemInfo::xRate == nullptr || t == nullptr || group < 0 || group >= t->head.groups) return 0;
    return CZemInfo::xRate[group];
}

}  // namespace


HvLineHooks& HvLineDialogHooks() { return g_hooks; }
void ResetHvLineHooks() { g_hooks = HvLineHooks{}; }

bool CHvLineCommand::Continuous() { return g_continuous; }
CFeedback& CHvLineCommand::Feedback() { return g_shown; }

std::string CHvLineCommand::RunFilePath() {
    std::string path;
    HomePath(kRunFile, &path);
    return path;
}

// ---- Points and drawing ----

void CHvLineCommand::StoreWork() {
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveLine();
}

void CHvLineCommand::DrawLine(const LINE& window_line, int how) {
    const LINE shown = InColourFor(window_line, how);
    CClientDC dc(DrawingWindow());
    if (how == kInvert) dc.SetROP2(R2_NOT);
    CDraw(&dc).Line(&shown);
}

void CHvLineCommand::DrawBase(const LINE& base, int how) {
    CZemInfo zem;
    LINE shown = base;
    zem.BasToDspLine(&base, &shown);
    DrawLine(shown, how);
}

// ---- The guide under the cursor ----

// Takes the signs of the last move off the screen. The cross at the cursor
// is drawn only before the run's first line.
void CHvLineCommand::RemoveSigns() { TakeSignsOff(RunCount() == 0); }

void CHvLineCommand::Navigation() {
    NavigationSigns(cursor_x_, cursor_y_, RunCount() == 0, BasePointTaken());
    // Before the base point the signs are the only image on the screen: the
    // next move takes them off before drawing its own.
    if (!BasePointTaken()) CZemInfo::f_dsp.repainted = 0;
}

// ---- The line ----

int CHvLineCommand::RubberBand() {
    if (!BasePointTaken()) return 0;
    CZemInfo zem;
    LINE& w = WorkLine();
    const LINE kept = w;
    LINE shown = w;
    zem.BasToDspLine(&w, &shown);
    shown.x2 = cursor_x_;
    shown.y2 = cursor_y_;
    const double theta = shown.x1 == cursor_x_ ? kHalfPi : std::atan((cursor_y_ - shown.y1) / (cursor_x_ - shown.x1));
    if (std::fabs(theta) >= kVerticalFrom) {
        shown.x2 = shown.x1;
    } else {
        shown.y2 = shown.y1;
    }
    zem.DspToBasLine(&shown, &w);
    if (RunCount() >= 1) {
        // The line may not fold back over the previous one.
        const DPT end{w.x2, w.y2};
        const DPT previous_start{PreviousLine().x1, PreviousLine().y1};
        if (PtOnLine(&end, &PreviousLine()) == 1 || PtOnLine(&previous_start, &w) == 1) {
            w = kept;
            return 0;
        }
    }
    g_shown.TakeOff(CFeedback::kBand);
    g_shown.Line(shown);
    StoreWork();
    return 1;
}

void CHvLineCommand::BasePoint() {
    DPT p{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT snapped = p;
    if (Snap(POINT{cursor_x_, cursor_y_}, &snapped) != -1) p = snapped;
    const DPT b = ToBase(p.x, p.y, CPenSpec::hfig.group);
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = b;
    CZemInfo::ms.pt[1] = p;
    LINE& w = WorkLine();
    w = LINE{};
    w.x1 = w.x2 = b.x;
    w.y1 = w.y2 = b.y;
    w.header = CPenSpec::hfig;
    StoreWork();
    // The signs went with the click and no band is drawn yet.
    CZemInfo::f_dsp.repainted = 1;
}

int CHvLineCommand::CommitByClick() {
    LINE& w = WorkLine();
    // The band is painted over, the line drawn in its place below.
    DrawBase(w, kBackground);
    g_shown.Forget(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
    const DPT p = ClickPoint(*this, cursor_x_, cursor_y_);
    if (std::fabs(w.x1 - w.x2) <= kSameCoordinate) w.y2 = p.y;
    if (std::fabs(w.y1 - w.y2) <= kSameCoordinate) w.x2 = p.x;
    CZemInfo zem;
    LINE shown = w;
    zem.BasToDspLine(&w, &shown);
    Committed(&shown);
    return 1;
}

int CHvLineCommand::CommitByDistance(double distance) {
    if (!BasePointTaken() || !std::isfinite(distance)) return 0;
    LINE& w = WorkLine();
    const double d = distance * DisplayRate(w.header.group);
    if (!(d > 0) || !std::isfinite(d)) return 0;
    CZemInfo zem;
    LINE shown = w;
    zem.BasToDspLine(&w, &shown);
    DrawLine(shown, kBackground);
    g_shown.Forget(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
    // The direction the band points in; a band shorter than two pixels each
    // way keeps its end.
    if (shown.x1 - shown.x2 > kDirectionPixels) shown.x2 = shown.x1 - d;
    if (shown.x1 - shown.x2 < -kDirectionPixels) shown.x2 = shown.x1 + d;
    if (shown.y1 - shown.y2 > kDirectionPixels) shown.y2 = shown.y1 - d;
    if (shown.y1 - shown.y2 < -kDirectionPixels) shown.y2 = shown.y1 + d;
    shown.header = w.header;
    Committed(&shown);
    return 1;
}

// The line in window coordinates goes into the drawing: the run's first
// line opens an undo step, the later ones join it. Then the next line
// starts at its end, it is logged, and without the continuous mode the
// command waits for a new base point.
void CHvLineCommand::Committed(LINE* shown) {
    CZemInfo zem;
    LINE& w = WorkLine();
    shown->header.id = RunCount();
    CFigureCommand figure;
    const int32_t id = figure.AddLineToDrawing(shown);
    if (id == 0) {
        // Nothing was stored: the band is drawn again by the next move.
        RefuseBeep();
        return;
    }
    DrawLine(*shown, kCommitted);
    zem.DspToBasLine(shown, &w);
    w.header.id = id;
    CZemInfo::ms.state = 1;
    PreviousLine() = w;
    w.x1 = w.x2;
    w.y1 = w.y2;
    SetRunCount(RunCount() + 1);
    StoreWork();
    LogLine();
    if (!g_continuous) Cancel();
}

// The run file: the count as of the latest commit, then the lines of the
// run. The first line starts it afresh; a later one is written into the
// existing file, so a file that went missing is not started again with a
// gap. A line that could not be logged is told with a beep and stays in
// the drawing.
void CHvLineCommand::LogLine() {
    const int32_t count = RunCount();
    const LINE record = PreviousLine();
    g_logged.resize(static_cast<size_t>(count), 0);
    bool written = false;
    const std::string path = RunFilePath();
    CFile file;
    const UINT mode = count == 1 ? CFile::modeCreate | CFile::modeWrite : CFile::modeWrite;
    if (!path.empty() && file.Open(path.c_str(), mode)) {
        try {
            file.Write(&count, sizeof count);
            file.Seek(4 + static_cast<LONGLONG>(kRecordBytes) * (count - 1), CFile::begin);
            file.Write(&record, kRecordBytes);
            file.Close();
            written = true;
        } catch (const CFileException&) {
            file.Abort();
        }
    }
    if (written) {
        g_logged[static_cast<size_t>(count - 1)] = record.header.id;
    } else {
        RefuseBeep();
    }
}

// Takes the run's last line out of the drawing; the band then starts where
// that line started. Only a line this run logged is taken: a record left by
// another run, or one that was never written, removes nothing.
int CHvLineCommand::StepBack() {
    const int32_t n = RunCount();
    if (!BasePointTaken() || n < 1) {
        RefuseBeep();
        return 0;
    }
    const int32_t expected = static_cast<size_t>(n) <= g_logged.size() ? g_logged[static_cast<size_t>(n - 1)] : 0;
    LINE last{};
    LINE before{};
    bool read = false;
    CFile file;
    const std::string path = RunFilePath();
    if (expected != 0 && !path.empty() && file.Open(path.c_str(), CFile::modeRead)) {
        try {
            if (n >= 2) {
                file.Seek(4 + static_cast<LONGLONG>(kRecordBytes) * (n - 2), CFile::begin);
                read = file.Read(&before, kRecordBytes) == static_cast<UINT>(kRecordBytes);
            } else {
                file.Seek(4 + static_cast<LONGLONG>(kRecordBytes) * (n - 1), CFile::begin);
                read = true;
            }
            read = read && file.Read(&last, kRecordBytes) == static_cast<UINT>(kRecordBytes);
            file.Close();
        } catch (const CFileException&) {
            file.Abort();
            read = false;
        }
    }
    if (!read || last.header.id != expected) {
        RefuseBeep();
        return 0;
    }
    DrawBase(WorkLine(), kBackground);
    g_shown.Forget(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
    // The line before is the fold-back guard; one that was not logged by
    // this run guards nothing.
    const bool before_known = n >= 2 && g_logged[static_cast<size_t>(n - 2)] == before.header.id &&
                              before.header.id != 0;
    PreviousLine() = before_known ? before : LINE{};
    WorkLine() = last;
    DrawBase(last, kBackground);
    SetRunCount(1);
    StoreWork();
    RemoveDataFromList();
    // The removal is an undo step of its own: left out of the history, it
    // would leave the run's step naming a line that is gone, and undo could
    // take nothing back any more.
    CUndoStep step;
    step.Add(CUndoStep::kReplaces, CUndoStep::kLineFigure, &last);
    step.Commit();
    SetRunCount(n - 1);
    WorkLine().x2 = WorkLine().x1;
    WorkLine().y2 = WorkLine().y1;
    StoreWork();
    g_logged.resize(static_cast<size_t>(n - 1));
    return 1;
}

void CHvLineCommand::RightClick() {
    RemoveSigns();
    if (BasePointTaken() && RunCount() == 0) {
        Cancel();
        return;
    }
    const HvLinePopupState state{g_continuous, BasePointTaken() && RunCount() >= 1};
    if (!g_hooks.popup || g_hooks.popup(cursor_x_, cursor_y_, state) == 0) Cancel();
}

// ---- The contract ----

int CHvLineCommand::Start(int id) {
    if (id != kCommand) return 0;
    ClearBuffer();
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.state = 0;
    CNavigate::buf_navi = MSG_NAVI{};
    g_logged.clear();
    if (g_hooks.create) g_hooks.create();
    return 1;
}

int CHvLineCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            Navigation();
            RubberBand();
            return 1;
        case WM_LBUTTONDOWN:
            RemoveSigns();
            if (!BasePointTaken()) {
                BasePoint();
            } else {
                CommitByClick();
            }
            if (BasePointTaken() && g_hooks.show) g_hooks.show();
            return 1;
        case WM_RBUTTONDOWN: RightClick(); return 1;
        default: return 0;
    }
}

int CHvLineCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    event_ = *record;
    switch (event_.code) {
        case kRelease: Release(); return 0;
        case kDistance:
        case kDistanceToo: {
            if (event_.length < 16 + static_cast<int>(sizeof(double))) return 0;
            double distance = 0;
            std::memcpy(&distance, event_.payload, sizeof distance);
            return CommitByDistance(distance);
        }
        default: return 0;
    }
}

int CHvLineCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = BasePointTaken() ? "距離を指定する場合は、値を入力後「ＲＥＴ」を押してください。"
                                         : "左ボタンで基準点を指定してください。";
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CHvLineCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

// Back to waiting for a base point, the band taken off.
int CHvLineCommand::Cancel() {
    if (g_hooks.hide) g_hooks.hide();
    g_shown.TakeOff();
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.state = 0;
    SetRunCount(0);
    WorkLine() = LINE{};
    PreviousLine() = LINE{};
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    StoreWork();
    g_logged.clear();
    const std::string path = RunFilePath();
    if (!path.empty()) DeleteFile(path.c_str());
    return 1;
}

int CHvLineCommand::OnPopup(unsigned id) {
    switch (id) {
        case kContinuous: g_continuous = !g_continuous; return 1;
        case kReset: Cancel(); return 1;
        case kStepBack: StepBack(); return 1;
        default: return CommonPopupItem(id, kPen, BasePointTaken(), g_hooks.start_command);
    }
}

int CHvLineCommand::HideDialog() {
    if (g_hooks.hide) g_hooks.hide();
    return 1;
}
