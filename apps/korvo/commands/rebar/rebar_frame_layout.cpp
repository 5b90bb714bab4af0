// Bars laid in a frame (1029): the frame picked by figures or by points,
// its popup, and the layout of the bars across it at the angle and pitch
// (or as a mesh at 0 and 90 degrees) as one bar record with the frame.
//
// The layout is counted before anything is written: a pitch that would lay
// more than kMostFrameBars bars is a pitch in the wrong unit and refused.
// The bar lines then pass through the process's own work file, written and
// read back whole; a line that cannot be written or read stops the layout
// with a notice and nothing is committed. The file is gone afterwards on
// every path.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framelines/framelines.h"
#include "platform/home.h"
#include "rebar/frame_vertex.h"
#include "rebar/rebar_command.h"
#include "rebar/rebar_work_bar.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
constexpr char kClosedLoop[] = "閉ループが選択されました。";
constexpr char kTooManyBars[] = "鉄筋の本数が多すぎます。ピッチを確認して下さい。";
constexpr char kNoWorkFile[] = "作業ファイルの書き込み・読み込みができません。";

// The open edge of a frame entered by points.
LINE g_band{};

void Notice(const char* text, int milliseconds) {
    if (RebarHooks().notice) RebarHooks().notice(text, milliseconds);
}

bool FrameClosed() {
    return CFrameLine::Pt.lines + CFrameLine::Pt.circles > 0 && CFrameLine::No.lines + CFrameLine::No.circles == 0;
}

// The bars of one direction `a` across the frame, appended to `bars`; false
// once there are more than the most a layout lays.
bool LayOneDirection(CFrameLine& frame, double a, double pitch, const H_FIG& pen, std::vector<LINE>* bars) {
    const DPT u{std::cos(a), std::sin(a)};
    const bool top = (u.y >= 0 && u.x >= 0) || (u.y < 0 && u.x < 0);
    const DPT corner = top ? frame.ext1 : DPT{frame.ext1.x, frame.ext2.y};
    const double d = std::hypot(frame.ext2.x - frame.ext1.x, frame.ext2.y - frame.ext1.y);
    const double sweep = std::sin(a) >= 0 ? a - kPi / 2 : a + kPi / 2;
    const DPT v{std::cos(sweep), std::sin(sweep)};
    LINE base{};
    base.header = pen;
    base.x1 = corner.x - d * u.x, base.y1 = corner.y - d * u.y;
    base.x2 = corner.x + d * u.x, base.y2 = corner.y + d * u.y;
    base.length = 2 * d;
    base.angle = a;
    // The sweep runs from one pitch off the corner's own line across twice
    // the diagonal, but only the lines that reach a box around every frame
    // figure (circles whole) can cross the frame: the others are passed
    // over, one unit of margin kept so that a line along an edge is tried.
    double lo = 0, hi = 0;
    bool boxed = false;
    const auto fold = [&](double x, double y) {
        const double along = (x - corner.x) * v.x + (y - corner.y) * v.y;
        lo = boxed ? std::min(lo, along) : along;
        hi = boxed ? std::max(hi, along) : along;
        boxed = true;
    };
    const int lines = std::clamp(CFrameLine::Pt.lines + CFrameLine::No.lines, 0, +CFrameLine::kMaxFigures);
    const int circles = std::clamp(CFrameLine::Pt.circles + CFrameLine::No.circles, 0, +CFrameLine::kMaxFigures);
    for (int i = 0; i < lines; ++i) {
        fold(CFrameLine::b_line[i].x1, CFrameLine::b_line[i].y1);
        fold(CFrameLine::b_line[i].x2, CFrameLine::b_line[i].y2);
    }
    for (int i = 0; i < circles; ++i) {
        const CIRL& c = CFrameLine::b_cirl[i];
        const double r = std::fabs(c.radius);
        for (const DPT& p : {DPT{c.x - r, c.y - r}, DPT{c.x + r, c.y - r}, DPT{c.x + r, c.y + r}, DPT{c.x - r, c.y + r}}) {
            fold(p.x, p.y);
        }
    }
    if (!boxed) return true;
    constexpr double kMargin = 1;
    const long first = std::max(1L, static_cast<long>(std::floor((lo - kMargin) / pitch)));
    for (long k = first; k * pitch < 2 * d && k * pitch <= hi + kMargin; ++k) {
        LINE candidate = base;
        const double shift = k * pitch;
        candidate.x1 += shift * v.x, candidate.y1 += shift * v.y;
        candidate.x2 += shift * v.x, candidate.y2 += shift * v.y;
        DPT crossings[100];
        const int n = frame.GetCrsPoint(&candidate, crossings, 100);
        for (int i = 0; i + 1 < n; ++i) {
            if (frame.EffectiveArea(&crossings[i], &crossings[i + 1]) == 0) continue;
            LINE bar = base;
            bar.x1 = crossings[i].x, bar.y1 = crossings[i].y;
            bar.x2 = crossings[i + 1].x, bar.y2 = crossings[i + 1].y;
            bars->push_back(bar);
            if (static_cast<int>(bars->size()) > CRebarCommand::kMostFrameBars) return false;
        }
    }
    return true;
}

// The lines through the work file: written whole, then read back. False
// when either fails; the file is removed either way.
bool ThroughWorkFile(const std::string& path, std::vector<LINE>* lines) {
    bool done = false;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        const int32_t count = static_cast<int32_t>(lines->size());
        done = std::fwrite(&count, sizeof count, 1, f) == 1 &&
               (lines->empty() || std::fwrite(lines->data(), sizeof(LINE), lines->size(), f) == lines->size());
        done = std::fclose(f) == 0 && done;
    }
    if (done) {
        done = false;
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            int32_t count = -1;
            std::vector<LINE> back(lines->size());
            // The count must be the one written, and the lines all there.
            if (std::fread(&count, sizeof count, 1, f) == 1 && count == static_cast<int32_t>(back.size()) &&
                (back.empty() || std::fread(back.data(), sizeof(LINE), back.size(), f) == back.size())) {
                *lines = std::move(back);
                done = true;
            }
            std::fclose(f);
        }
    }
    ::unlink(path.c_str());
    return done;
}

}  // namespace

std::string CRebarCommand::BarLineFile() {
    return HomeDir() + "TEMP/RCB_LINE." + std::to_string(static_cast<long>(::getpid())) + ".dat";
}

void CRebarCommand::DropFrame() {
    if (CFrameLine::Pt.lines + CFrameLine::No.lines + CFrameLine::Pt.circles + CFrameLine::No.circles > 0) {
        DrawFrameSelected(2);
    }
    CFrameLine frame;
    // The preview of the figure under the cursor goes with the frame.
    frame.ForecastFrameLine(POINT{-32000, -32000});
    frame.Clear();
    g_band = LINE{};
}

int CRebarCommand::MoveFramePick() {
    const RebarState& s = State();
    if (s.step == kParameters) return 1;
    if (s.pick_mode == kFrameByPoints) {
        if (CZemInfo::ms.state == 1) DragFrameEdge();
        return 1;
    }
    CFrameLine().ForecastFrameLine(POINT{x_, y_});
    return 1;
}

int CRebarCommand::DragFrameEdge() {
    Feedback().TakeOff(CFeedback::kBand);
    const DPT end = command_shared::ToBase(x_, y_, g_band.header.group);
    command_shared::SetEnd(&g_band, end);
    Feedback().Line(command_shared::ToWindow(g_band));
    return 1;
}

int CRebarCommand::PickFrame() {
    RebarState& s = Statics();
    if (s.step == kParameters) {
        if (RebarHooks().show_dialog) RebarHooks().show_dialog(kBulkPlanBarDialog);
        return 1;
    }
    if (s.pick_mode == kFrameByPoints) {
        Feedback().TakeOff(CFeedback::kBand);
        const FrameVertex v = AddFrameVertex(*this, POINT{x_, y_}, s.pen.group, &g_band);
        if (v == FrameVertex::kRefused) {
            command_shared::RefuseBeep();
            return 0;
        }
        if (v == FrameVertex::kLoopClosed) Notice(kClosedLoop, 150);
        return 1;
    }
    CFrameLine frame;
    frame.SelectFigure(POINT{x_, y_});
    if (CFrameLine::f_closed == 1) Notice(kClosedLoop, 100);
    return 1;
}

int CRebarCommand::ShowFramePopup() {
    if (RebarHooks().popup) RebarHooks().popup(x_, y_, State().pick_mode, FrameClosed());
    return 1;
}

int CRebarCommand::OnPopup(unsigned item) {
    if (State().id != kInFrame) return 0;
    switch (item) {
        case kByFiguresItem:
        case kByPointsItem: SetPickMode(item); return 1;
        case kResetItem: Cancel(); return 1;
        case kStepBackItem: StepBack(); return 1;
        case kExecuteItem: ExecuteFrame(); return 1;
        default: return 0;
    }
}

int CRebarCommand::SetPickMode(unsigned item) {
    const int mode = item == kByPointsItem ? kFrameByPoints : kFrameByFigures;
    if (State().pick_mode == mode) return 0;
    Cancel();
    Statics().pick_mode = mode;
    return 1;
}

int CRebarCommand::StepBack() {
    if (State().pick_mode != kFrameByPoints) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    return TakeBackFrameVertex(&g_band) ? 1 : 0;
}

int CRebarCommand::ExecuteFrame() {
    RebarState& s = Statics();
    if (!FrameClosed()) {
        command_shared::RefuseBeep();
        return 0;
    }
    // A pitch not above 0 lays nothing: no bar record without bars.
    if (!(s.bar.pitch > 0) || !std::isfinite(s.bar.pitch)) {
        command_shared::RefuseBeep();
        return 0;
    }
    CFrameLine frame;
    frame.GetFrameExtent();
    std::vector<LINE> bars;
    const bool mesh = (s.bar.show & 0x0f) != 0;
    bool counted = true;
    if (mesh) {
        counted = LayOneDirection(frame, 0, s.bar.pitch, BarHeader(), &bars) &&
                  LayOneDirection(frame, kPi / 2, s.bar.pitch, BarHeader(), &bars);
    } else {
        counted = LayOneDirection(frame, s.bar.angle, s.bar.pitch, BarHeader(), &bars);
    }
    if (!counted) {
        Notice(kTooManyBars, 2000);
        return 0;
    }
    if (!ThroughWorkFile(BarLineFile(), &bars)) {
        Notice(kNoWorkFile, 2000);
        return 0;
    }
    BeginWorkBar();
    RCBONE_HEAD head = WorkBar().head;
    DropWorkBar();
    std::memcpy(&head.frame_loops, &CFrameLine::p_frm, sizeof head.frame_loops);
    std::vector<LINE> lines(CFrameLine::b_line, CFrameLine::b_line + CFrameLine::Pt.lines);
    std::vector<CIRL> circles(CFrameLine::b_cirl, CFrameLine::b_cirl + CFrameLine::Pt.circles);
    for (LINE& l : lines) l.header = BarHeader();
    for (CIRL& c : circles) c.header = BarHeader();
    std::vector<RCB_ITEM> items(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        items[i] = RCB_ITEM{};
        items[i].start = s.start_hook;
        items[i].end = s.end_hook;
        items[i].line_count = 1;
        items[i].lines[0] = bars[i];
    }
    if (!StoreBar(head, std::move(lines), std::move(circles), std::move(items), ReplacedBar())) {
        command_shared::RefuseBeep();
        return 0;
    }
    Feedback().TakeOff();
    DropFrame();
    s.step = kParameters;
    s.picked_bar = -1;
    CZemInfo::ms.state = 0;
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
    return 1;
}

int CRebarCommand::Redraw(CDC* dc) {
    if (State().id == kInFrame) CFrameLine().Redraw(dc);
    return 1;
}
