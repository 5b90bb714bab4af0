#include "drawing/array_point_command.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "shared/painted_area.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

using korvo_math::kPi;
constexpr int kBlockRecords = 100;  // block 1 of a work page

// What the module remembers from one event to the next.
struct ArrayState {
    int command = 0;
    int step = CArrayPointCommand::kStepParameters;
    ARRAY_PARAM param{};
};
ArrayState g_state;

ArrayPointDialogHooks g_dialog;
// The points as they would go, inverted: the first point's preview, then
// the points of the buffer towards the cursor.
CFeedback g_shown;

void PrepareDialog(int id) {
    if (g_dialog.prepare) g_dialog.prepare(id);
}
void ShowDialog() {
    if (g_dialog.show) g_dialog.show();
}
int HideTheDialog() { return g_dialog.hide ? g_dialog.hide() : 0; }

// Distance and direction of the stretch, kept in its length and angle.
void Measure(LINE* l) {
    l->length = std::hypot(l->x2 - l->x1, l->y2 - l->y1);
    l->angle = std::atan2(l->y2 - l->y1, l->x2 - l->x1);
}

}  // namespace


ArrayPointDialogHooks& ArrayPointDialog() { return g_dialog; }
void ResetArrayPointDialog() { g_dialog = ArrayPointDialogHooks{}; }

double ParseArrayField(const char* text, double previous) {
    float v = 0;
    if (text == nullptr || std::sscanf(text, "%f", &v) != 1 || !std::isfinite(v)) return previous;
    return static_cast<double>(v);
}

int ParseArrayCount(const char* text, int previous) {
    // Read wide, so that a count beyond an int keeps the previous value
    // rather than wrapping.
    long long v = 0;
    if (text == nullptr || std::sscanf(text, "%lld", &v) != 1 || v < INT_MIN || v > INT_MAX) return previous;
    return static_cast<int>(v);
}

std::vector<DPT> PitchPoints(const DPT& s, const DPT& e, double pitch) {
    std::vector<DPT> out;
    const double d = std::hypot(e.x - s.x, e.y - s.y);
    if (!(pitch > 0) || !std::isfinite(d)) return out;
    const double n = std::floor(d / pitch);
    if (!(n <= INT_MAX)) return out;
    const double a = std::atan2(e.y - s.y, e.x - s.x);
    const int count = static_cast<int>(n);
    out.reserve(static_cast<size_t>(count));
    for (int j = 1; j <= count; ++j) {
        out.push_back(DPT{s.x + j * pitch * std::cos(a), s.y + j * pitch * std::sin(a)});
    }
    return out;
}

std::vector<DPT> DivisionPoints(const DPT& s, const DPT& e, int n) {
    std::vector<DPT> out;
    if (n < 2) return out;
    const double d = std::hypot(e.x - s.x, e.y - s.y);
    const double a = std::atan2(e.y - s.y, e.x - s.x);
    const double spacing = d / n;
    out.reserve(static_cast<size_t>(n - 1));
    for (int j = 1; j < n; ++j) {
        out.push_back(DPT{s.x + j * spacing * std::cos(a), s.y + j * spacing * std::sin(a)});
    }
    return out;
}

std::vector<DPT> CircleDivisionPoints(const CIRL& c, int n) {
    std::vector<DPT> out;
    if (n < 1 || !(c.radius > 0)) return out;
    const double length = GetCircumference(&c);
    const double t = (length / n) / (2 * kPi * c.radius) * 2 * kPi;
    for (int j = 1; j < n; ++j) {
        out.push_back(DPT{c.x + c.radius * std::cos(j * t + c.start), c.y + c.radius * std::sin(j * t + c.start)});
    }
    DPT sp{}, ep{};
    GetCircleSpt(&c, &sp);
    GetCircleEpt(&c, &ep);
    if (SamePoint(&sp, &ep)) out.push_back(sp);
    return out;
}

// ---- Points ----

PTDT CArrayPointCommand::ToWindow(const PTDT& base) {
    CZemInfo zem;
    PTDT to = base;
    zem.BasToDspPoint(&base, &to);
    return to;
}

// A snap point of the crossing, midpoint, centre and end switches only,
// whatever the user's switches say: it decides whether a 143 click takes a
// point or a figure.
bool CArrayPointCommand::SnapCandidate(DPT* window_point) {
    const B_SNAP saved = CZemInfo::b_snap;
    CDisplayList::sgn_navi = SGN_NAVI{};
    CZemInfo::b_snap = B_SNAP{1, 1, 1, 1, 0};
    DPT p{};
    const int found = Snap(POINT{cursor_x_, cursor_y_}, &p);
    CZemInfo::b_snap = saved;
    if (found == -1) return false;
    *window_point = p;
    return true;
}

PTDT CArrayPointCommand::MakePoint(const DPT& at) const {
    PTDT p{};
    p.header.group = CPenSpec::hfig.group;
    p.header.layer = CPenSpec::hfig.layer;
    p.header.colour = CPenSpec::hfig.colour;
    p.header.line_kind = g_state.param.shape;
    p.x = at.x;
    p.y = at.y;
    // The size is typed on the sheet; the record holds it in drawing units.
    // A group without a usable scale keeps the size as typed.
    const GROUP_REC* r = GroupRecord(CPenSpec::hfig.group);
    const double scale = r != nullptr && r->scale_x > 0 ? r->scale_x : 1;
    p.size = g_state.param.size / scale;
    return p;
}

// ---- The buffer's points ----

void CArrayPointCommand::FillBuffer(const std::vector<DPT>& points) {
    CWorkList::data.pos = POS{};
    int slot = 0;
    for (const DPT& at : points) {
        CWorkList::data.ptdt[slot++] = MakePoint(at);
        ++CWorkList::data.pos.count[0];
        if (slot == kBlockRecords) {
            CWorkList::SavePoint();
            slot = 0;
            ++CWorkList::data.pos.page[0];
        }
    }
    if (slot > 0) CWorkList::SavePoint();
    CWorkList::EofPoint();
}

template <typename Visit>
void CArrayPointCommand::ForEachBufferPoint(Visit visit) {
    long left = CWorkList::data.pos.count[0];
    if (left <= 0 || CWorkList::TopPoint() != 1) return;
    for (;;) {
        const long n = left < kBlockRecords ? left : kBlockRecords;
        for (long i = 0; i < n; ++i) {
            if (!visit(CWorkList::data.ptdt[i])) return;
        }
        left -= n;
        if (left <= 0 || CWorkList::NextPoint() != 0) return;
    }
}

void CArrayPointCommand::DrawPoint(CDraw& draw, PTDT base, int how) {
    const PTDT shown = ToWindow(InColourFor(base, how));
    if (shown.header.line_kind == kPointDot) {
        CIRL dot{};
        dot.header = shown.header;
        dot.x = shown.x;
        dot.y = shown.y;
        dot.radius = shown.size / 2;
        dot.start = 0;
        dot.end = 2 * kPi;
        draw.Circle(&dot);
    } else {
        draw.Point(&shown);
    }
}

void CArrayPointCommand::ShowBuffer() {
    g_shown.Figure(
        [](CDraw& draw) {
            CArrayPointCommand walk;
            walk.ForEachBufferPoint([&](const PTDT& p) {
                walk.DrawPoint(draw, p, kInvert);
                return true;
            });
        },
        CFeedback::kBand);
}

// ---- Steps ----

std::vector<DPT> CArrayPointCommand::Layout(const DPT& end) {
    ARRAY_PARAM& p = g_state.param;
    p.line.x2 = end.x;
    p.line.y2 = end.y;
    Measure(&p.line);
    std::vector<DPT> points;
    if (g_state.command == kByPitch) {
        points = PitchPoints(StartOf(p.line), end, p.pitch);
        p.count = static_cast<int32_t>(points.size());
    } else {
        points = DivisionPoints(StartOf(p.line), end, p.count);
        p.pitch = p.count > 0 ? p.line.length / p.count : 0;
    }
    return points;
}

void CArrayPointCommand::RemoveSign() { TakeSignsOff(false); }

void CArrayPointCommand::Hover() {
    // A found point's sign is the module's image on the screen: the next
    // move takes it off before drawing its own.
    if (NavigationSigns(cursor_x_, cursor_y_, false, CZemInfo::ms.state != 0)) CZemInfo::f_dsp.repainted = 0;
}

// 142, kStepFirst: where the first point of an array in direction 0 would go.
void CArrayPointCommand::PreviewMove() {
    CZemInfo::ms.state = 1;
    g_shown.TakeOff(CFeedback::kBand);
    const DPT at = ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group);
    CWorkList::data.ptdt[0] = MakePoint(DPT{at.x + g_state.param.pitch, at.y});
    const PTDT first = CWorkList::data.ptdt[0];
    g_shown.Figure([first](CDraw& draw) { CArrayPointCommand().DrawPoint(draw, first, kInvert); }, CFeedback::kBand);
}

// kStepSecond: all points towards the raw cursor.
void CArrayPointCommand::BandMove() {
    CZemInfo::ms.state = 1;
    g_shown.TakeOff(CFeedback::kBand);
    FillBuffer(Layout(ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group)));
    ShowBuffer();
    CZemInfo::f_dsp.repainted = 0;
}

void CArrayPointCommand::PitchClick() {
    if (g_state.step == kStepFirst) {
        g_shown.TakeOff(CFeedback::kBand);
        const DPT at = ClickPoint(*this, cursor_x_, cursor_y_);
        ARRAY_PARAM& p = g_state.param;
        p.line.x1 = p.line.x2 = at.x;
        p.line.y1 = p.line.y2 = at.y;
        g_state.step = kStepSecond;
        CWorkList::data.pos = POS{};
        std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
        return;
    }
    // kStepSecond: the end point; the rubber band taken off, then the
    // points rebuilt by pitch for the placement.
    const std::vector<DPT> points = Layout(ClickPoint(*this, cursor_x_, cursor_y_));
    g_shown.TakeOff();
    FillBuffer(points);
    Place();
}

// 143 kStepFirst: the figure under the cursor is marked as the candidate,
// unless a snap point is there, which a click would take instead.
bool CArrayPointCommand::CandidateMarked() {
    if (g_state.command != kByDivision || g_state.step != kStepFirst) return false;
    const LINE& line = CWorkList::data.line[0];
    return line.header.id != 0 || line.x1 != line.x2 || line.y1 != line.y2 || CWorkList::data.cirl[0].radius > 0;
}

void CArrayPointCommand::HighlightMove() {
    CZemInfo zem;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    LINE& line = CWorkList::data.line[0];
    CIRL& circle = CWorkList::data.cirl[0];
    if (line.header.id != 0 || line.x1 != line.x2 || line.y1 != line.y2) {
        LINE shown = line;
        zem.BasToDspLine(&line, &shown);
        draw.MarkLine(2, &shown);
    }
    if (circle.radius > 0) {
        CIRL shown = circle;
        zem.BasToDspCircle(&circle, &shown);
        draw.MarkCircle(2, &shown);
    }
    CWorkList::data.pos = POS{};
    line = LINE{};
    circle = CIRL{};
    DPT snapped{};
    if (SnapCandidate(&snapped)) return;
    const POINT at{cursor_x_, cursor_y_};
    LINE near_line{};
    CIRL near_circle{};
    if (GetNearLine(at, &near_line) == 1) {
        draw.MarkLine(1, &near_line);
        zem.DspToBasLine(&near_line, &line);
    } else if (GetNearCircle(at, &near_circle) == 1) {
        draw.MarkCircle(1, &near_circle);
        zem.DspToBasCircle(&near_circle, &circle);
    }
}

void CArrayPointCommand::DivisionClick() {
    ARRAY_PARAM& p = g_state.param;
    DPT snapped{};
    if (g_state.step == kStepFirst && !SnapCandidate(&snapped)) {
        CZemInfo zem;
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        const POINT at{cursor_x_, cursor_y_};
        LINE near_line{};
        CIRL near_circle{};
        // The picked figure is taken where it shows, in the pen's group,
        // which the new points get: points computed in the figure's own
        // group but placed in another would land off it.
        if (GetNearLine(at, &near_line) == 1) {
            draw.MarkLine(2, &near_line);
            near_line.header.group = CPenSpec::hfig.group;
            zem.DspToBasLine(&near_line, &p.line);
            Measure(&p.line);
            p.kind = 1;
            g_state.step = kStepTaken;
        } else if (GetNearCircle(at, &near_circle) == 1) {
            draw.MarkCircle(2, &near_circle);
            near_circle.header.group = CPenSpec::hfig.group;
            zem.DspToBasCircle(&near_circle, &p.circle);
            p.kind = 2;
            g_state.step = kStepTaken;
        }
    }
    if (g_state.step != kStepTaken) {
        const DPT at = ClickPoint(*this, cursor_x_, cursor_y_);
        if (g_state.step == kStepFirst) {
            p.line.x1 = p.line.x2 = at.x;
            p.line.y1 = p.line.y2 = at.y;
            CZemInfo::ms.state = 1;
            CZemInfo::f_dsp.repainted = 1;
        } else {
            p.line.x2 = at.x;
            p.line.y2 = at.y;
            CZemInfo::ms.state = 0;
        }
        ++g_state.step;  // kStepSecond, then kStepTaken
        p.kind = 4;
    }
    if (g_state.step != kStepTaken) return;
    g_shown.TakeOff(CFeedback::kBand);
    const std::vector<DPT> points =
        p.kind == 2 ? CircleDivisionPoints(p.circle, p.count) : Layout(EndOf(p.line));
    if (p.kind == 2) p.pitch = p.count > 0 ? GetCircumference(&p.circle) / p.count : 0;
    CWorkList::data.line[0] = LINE{};
    CWorkList::data.cirl[0] = CIRL{};
    FillBuffer(points);
    Place();
}

void CArrayPointCommand::Place() {
    Copy1blkTo2blk();
    if (SaveDataToList() != 0) {
        CUndoStep step;
        step.AddBlock(CUndoStep::kMakes, 2);
        step.Commit();
    }
    // A fresh paint draws points under the lines and figures that cross
    // them, and the picked figure's mark is painted in a colour of its own:
    // one paint afresh of the points' pixels and the mark's shows the points
    // as the drawing holds them and takes the mark off.
    RECT area{};
    const bool known = painted_area::OfHeld(&area);
    const ARRAY_PARAM& p = g_state.param;
    RECT mark{};
    if (p.kind == 1) mark = painted_area::Of(command_shared::ToWindow(p.line));
    if (p.kind == 2) mark = painted_area::Of(command_shared::ToWindow(p.circle));
    painted_area::Join(&area, painted_area::Widened(mark, painted_area::kMarkReach));
    painted_area::Repaint(area, known);
    g_state.step = kStepParameters;
    CZemInfo::ms = MS_LST{};
    g_state.param = ARRAY_PARAM{};
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
}

// ---- The contract ----

int CArrayPointCommand::Start(int id) {
    if (id != kByPitch && id != kByDivision) return 0;
    CZemInfo::ms.state = 0;
    CWorkList::ClearBuffer();
    g_state = ArrayState{};
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    PrepareDialog(id);
    ShowDialog();
    return 1;
}

int CArrayPointCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.step == kStepFirst && g_state.command == kByPitch) PreviewMove();
            if (g_state.step == kStepFirst && g_state.command == kByDivision) HighlightMove();
            if (g_state.step == kStepSecond) BandMove();
            Hover();
            return 1;
        case WM_LBUTTONDOWN:
            RemoveSign();
            if (g_state.step == kStepParameters) {
                ShowDialog();
            } else if (g_state.command == kByPitch) {
                PitchClick();
            } else {
                DivisionClick();
            }
            return 1;
        case WM_RBUTTONDOWN:
            Cancel();
            return 1;
        default: return 0;
    }
}

int CArrayPointCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    event_ = *record;
    code_ = event_.code;
    switch (code_) {
        case kRelease: return Release();
        case kTakeParameters:
        case kTakeParametersToo: {
            ARRAY_PARAM taken{};
            std::memcpy(&taken, event_.payload, sizeof taken);
            // Values that are no numbers would end up in the drawing.
            if (!std::isfinite(taken.pitch) || !std::isfinite(taken.size)) return 0;
            g_state.param = taken;
            g_state.param.kind = 0;
            g_state.step = kStepFirst;
            CZemInfo::f_dsp.repainted = 1;
            return 1;
        }
        default: return 0;
    }
}

int CArrayPointCommand::Redraw(CDC*) { return 1; }

int CArrayPointCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = nullptr;
    switch (g_state.step) {
        case kStepParameters: guide = "パラメータを入力し、「ＯＫ」ボタンを押して下さい。"; break;
        case kStepFirst:
            guide = g_state.command == kByPitch ? "左クリックで基準点を指定して下さい。"
                                                 : "始点または、線分、円を左クリックで指定して下さい。";
            break;
        case kStepSecond:
            guide = g_state.command == kByPitch ? "マウスカーソルの移動で方向を決め、左クリックで点を配置して下さい。"
                                                 : "マウスカーソルを移動し、左クリックで終点を指定して下さい。";
            break;
        default: return 0;
    }
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CArrayPointCommand::Release() {
    Cancel();
    EndCommand(true);
    return 1;
}

int CArrayPointCommand::Cancel() {
    // The previews are inverted and come off by drawing them again; the
    // candidate's mark is painted in a colour of its own, over whatever
    // crosses it, and goes by a paint afresh of the pixels it reaches.
    g_shown.TakeOff();
    if (CandidateMarked()) {
        RECT area{};
        const LINE& line = CWorkList::data.line[0];
        if (line.header.id != 0 || line.x1 != line.x2 || line.y1 != line.y2) area = painted_area::Of(command_shared::ToWindow(line));
        const CIRL& circle = CWorkList::data.cirl[0];
        if (circle.radius > 0) painted_area::Join(&area, painted_area::Of(command_shared::ToWindow(circle)));
        painted_area::Repaint(painted_area::Widened(area, painted_area::kMarkReach));
    }
    g_state.step = kStepParameters;
    CZemInfo::ms.state = 0;
    CWorkList::ClearBuffer();
    g_state.param = ARRAY_PARAM{};
    HideTheDialog();
    return 1;
}

int CArrayPointCommand::OnPopup(unsigned) { return 1; }

int CArrayPointCommand::HideDialog() { return HideTheDialog(); }

int CArrayPointCommand::Step() { return g_state.step; }
const ARRAY_PARAM& CArrayPointCommand::Parameters() { return g_state.param; }
CFeedback& CArrayPointCommand::Feedback() { return g_shown; }
