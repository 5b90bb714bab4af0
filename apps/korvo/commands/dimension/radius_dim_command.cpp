// Radius and diameter dimensions: the circle or the two points picked, the
// line turned with the cursor, the heads fixed, the texts placed and the
// dimension committed with its undo step.
#include "dimension/radius_dim_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "dimension/angle_dim_build.h"
#include "dimension/dim_module_shared.h"
#include "dimension/dimension_dlg.h"
#include "dimension/dimension_groups.h"
#include "dimension/radius_dim_build.h"
#include "dimension/radius_dim_command_register.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "measureset/measureset.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using dim_module::ClearWork;
using dim_module::DrawRecordFigures;
using angle_dim_build::FontIndex;

namespace {

// The module's steps.
enum RadiusStep : int {
    kPicking = 1,       // a circle, or the diameter's two points
    kPlacingLine = 3,   // the dimension line follows the cursor
    kPlacingTexts = 6,  // the line and heads fixed, the texts follow the cursor
};

// The picked circle's highlight among the kept figures.
constexpr int kCircleTag = 1;

struct RadiusState {
    int step = kPicking;
    int kind = CRadiusDimCommand::kRadius;
    bool text_phase = false;
    bool decided = false;
    B_MEASURE params{};  // lengths in the dimension group
    B_MEASURE raw{};     // as the dialog sent them, paper millimetres
    TOLERANCE tolerance{};
    char font[dimension_params::kFontNameBytes] = {};
    double value = 0;
    int group = 0;       // the dimension group
    bool circle_picked = false;
    CIRL circle{};       // base coordinates of the dimension group
    CIRL shown_circle{};  // as the display list holds it
    int points = 0;
    DPT point[2]{};      // base coordinates of the dimension group once both are taken
    DPT point_window[2]{};
    LINE line{};         // the dimension line, base coordinates of the dimension group
    radius_dim_build::PointLines lines{};  // the two-point diameter's, base coordinates
    MEASURE record{};
};
RadiusState g;
DimModuleHooks g_hooks;
CFeedback g_shown;

const H_FIG& Pen() { return CDimensionCommand::DimPen(); }

LINE InGroup(LINE l, int group) {
    l.header.group = static_cast<int16_t>(group);
    return l;
}

void ShowBase(const LINE& base) { g_shown.Line(ToWindow(base)); }

// The two-point diameter's dimension line and the extension lines it has.
void ShowPointLines() {
    ShowBase(g.lines.dimension);
    if (g.params.ext1_on) ShowBase(g.lines.ext1);
    if (g.params.ext2_on) ShowBase(g.lines.ext2);
}

// The fixed lines and heads drawn as committed; the texts follow the mouse.
void ShowFixedAndTakeTexts() {
    DrawRecordFigures(g.record);
    g.step = kPlacingTexts;
    CZemInfo::ms.state = 0;
    g.text_phase = true;
    CZemInfo::f_dsp.repainted = 1;
}

void DrawBase(const LINE& base, int how, CDraw& draw) {
    LINE shown = InColourFor(ToWindow(base), how);
    draw.Line(&shown);
}

// The circle picked, shown selected as the display list holds it.
void SelectCircle() {
    const CIRL shown = g.shown_circle;
    g_shown.Figure(
        [shown](CDraw& draw) {
            CIRL c = shown;
            draw.SelectedCircle(1, &c);
        },
        [shown](CDraw& draw) {
            CIRL c = shown;
            draw.SelectedCircle(2, &c);
            draw.Circle(&c);
        },
        CFeedback::kKept, kCircleTag);
}

// The texts at the cursor along the dimension line, window coordinates;
// `shift` and `under` when they stand outside the circle. False when a text
// does not fit its item or the line cannot carry them.
struct PlacedTexts {
    int count = 0;
    S_WORD word[3]{};
    bool outside = false;
    LINE under{};
};

bool LayOut(int x, int y, PlacedTexts* out) {
    radius_dim_build::Texts texts;
    if (!radius_dim_build::MakeTexts(g.kind, g.value, CZemInfo::msr_pos, g.params, g.tolerance, &texts)) return false;
    PlacedTexts placed;
    placed.count = texts.count;
    for (int i = 0; i < texts.count; ++i) {
        S_WORD& w = placed.word[i];
        w.header.group = Pen().group;
        w.height = texts.height[i];
        w.width = texts.width[i];
        std::snprintf(w.text, sizeof w.text, "%s", texts.text[i].c_str());
    }
    LINE line = g.points == 2 ? g.lines.dimension : g.line;
    line = InGroup(line, g.group);
    CMeasureList list;
    if (list.GetTxtPosition(POINT{x, y}, texts.count, placed.word, &line) != 1) return false;
    if (g.circle_picked) {
        const double rate = CZemInfo::xRate != nullptr ? CZemInfo::xRate[g.group] : 0;
        const auto half = [](const S_WORD& w) { return std::hypot(w.c2.x - w.c1.x, w.c2.y - w.c1.y) / 2; };
        double reach = half(placed.word[0]);
        double tol = 0;
        for (int i = 1; i < placed.count; ++i) tol = std::max(tol, half(placed.word[i]));
        reach = rate > 0 ? (reach + tol) / rate : 0;
        DPT shift{};
        LINE under{};
        const DPT cursor = ToBase(x, y, g.group);
        if (radius_dim_build::OutsideText(g.kind, line, g.circle, cursor, reach, &shift, &under)) {
            const DPT mid{(line.x1 + line.x2) / 2, (line.y1 + line.y2) / 2};
            const DPT a = ToWindow(mid, g.group), b = ToWindow(DPT{mid.x + shift.x, mid.y + shift.y}, g.group);
            const DPT by{b.x - a.x, b.y - a.y};
            for (int i = 0; i < placed.count; ++i) {
                DPT* corners[4] = {&placed.word[i].c1, &placed.word[i].c2, &placed.word[i].c3, &placed.word[i].c4};
                for (DPT* c : corners) *c = DPT{c->x + by.x, c->y + by.y};
            }
            under.header = Pen();
            under.header.group = static_cast<int16_t>(g.group);
            placed.outside = true;
            placed.under = under;
        }
    }
    *out = placed;
    return true;
}

void ResetState(bool keep_parameters) {
    const RadiusState kept = g;
    g = RadiusState{};
    if (keep_parameters) {
        g.kind = kept.kind;
        g.decided = kept.decided;
        g.params = kept.params;
        g.raw = kept.raw;
        g.tolerance = kept.tolerance;
        std::memcpy(g.font, kept.font, sizeof g.font);
    }
}

}  // namespace

DimModuleHooks& RadiusDimHooks() { return g_hooks; }
void ResetRadiusDimHooks() { g_hooks = DimModuleHooks{}; }

int CRadiusDimCommand::Step() { return g.step; }
int CRadiusDimCommand::Kind() { return g.kind; }
bool CRadiusDimCommand::Decided() { return g.decided; }
double CRadiusDimCommand::Value() { return g.value; }
int CRadiusDimCommand::Group() { return g.group; }
CFeedback& CRadiusDimCommand::Feedback() { return g_shown; }

// ---- The contract ----

int CRadiusDimCommand::Start(int id) {
    if (id != kRadius && id != kDiameter) return 0;
    CDimensionCommand::SyncPen(0);
    ClearBuffer();
    g = RadiusState{};
    g.kind = id;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.open_dialog) g_hooks.open_dialog(id);
    return 1;
}

int CRadiusDimCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kEnd: return Release();
        case kDecide: TakeParameters(*record); return 1;
        default: return 0;
    }
}

void CRadiusDimCommand::TakeParameters(const DDE_BUF& record) {
    dim_module::Decided decided;
    if (!dim_module::TakeDecided(record, Pen().group, &decided)) return;
    g.raw = decided.raw;
    g.params = decided.params;
    g.tolerance = decided.tolerance;
    std::memcpy(g.font, decided.font, sizeof g.font);
    g.params.kind = static_cast<int16_t>(g.kind);
    g.params.valid = 1;
    g.params.ext1_on = 1;
    g.params.ext2_on = g.kind == kDiameter ? 1 : 0;
    g.decided = true;
}

int CRadiusDimCommand::OnMouse(int message, unsigned flags, int x, int y) {
    flags_ = flags;
    x_ = x;
    y_ = y;
    switch (message) {
        case WM_MOUSEMOVE: MouseMove(); return 1;
        case WM_LBUTTONDOWN: LeftButton(); return 1;
        case WM_RBUTTONDOWN: ShowPopup(); return 1;
        default: return 0;
    }
}

// ---- Picks ----

void CRadiusDimCommand::LeftButton() {
    if (!g.decided) {
        RefuseBeep();
        TakeSignsOff(false);
        Cancel();
        if (g_hooks.show_dialog) g_hooks.show_dialog(1);
        return;
    }
    switch (g.step) {
        case kPicking:
            if (!PickCircle()) PickPoint();
            return;
        case kPlacingLine:
            if (g.circle_picked) FixRadiusLine();
            if (g.points == 2) FixPointLines();
            return;
        case kPlacingTexts: Commit(); return;
        default: return;
    }
}

// The dimension group for a pick in group `candidate`, written into the
// pen; the print sizes taken into it. False, nothing changed, when no group
// can be had or its scale gives no finite size.
bool CRadiusDimCommand::TakeGroup(int candidate) {
    const int group = dimension_groups::DimensionGroup(candidate);
    if (group < 0) return false;
    const GROUP_REC* record = GroupRecord(group);
    if (record == nullptr) return false;
    B_MEASURE scaled;
    if (!dimension_build::LengthsInGroup(g.raw, record->scale_x, &scaled)) return false;
    scaled.kind = g.params.kind;
    scaled.valid = g.params.valid;
    scaled.ext1_on = g.params.ext1_on;
    scaled.ext2_on = g.params.ext2_on;
    g.params = scaled;
    g.group = group;
    CDimensionCommand::DimPen().group = static_cast<int16_t>(group);
    return true;
}

bool CRadiusDimCommand::PickCircle() {
    if (g.points != 0) return false;
    CIRL shown{};
    if (GetNearCircle(POINT{x_, y_}, &shown) != 1) return false;
    const CIRL own = ToBase(shown);
    if (!TakeGroup(shown.header.group)) {
        RefuseBeep();
        return true;
    }
    g_shown.TakeOff(CFeedback::kBand);
    g.shown_circle = shown;
    CIRL in_group = shown;
    in_group.header.group = static_cast<int16_t>(g.group);
    g.circle = ToBase(in_group);
    g.value = radius_dim_build::CircleValue(g.kind, own.radius);
    g.circle_picked = true;
    SelectCircle();
    g.step = kPlacingLine;
    g.text_phase = false;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    CWorkList::data.cirl[0] = g.circle;
    CWorkList::data.pos.count[2] = 1;
    return true;
}

void CRadiusDimCommand::PickPoint() {
    if (g.kind != kDiameter) return;
    DPT snapped{};
    const int group = Snap(POINT{x_, y_}, &snapped);
    if (group == -1) return;
    g.point_window[g.points] = snapped;
    g.point[g.points] = ToBase(snapped.x, snapped.y, group);
    const bool shown = g_shown.Mark(snapped, CFeedback::kWindowPixels);
    ++g.points;
    CWorkList::data.pos.count[0] = g.points;
    if (g.points < 2) return;

    // Both marks go; a second point on the first took its mark off.
    if (shown) g_shown.TakeMarkOff(g.point_window[1], CFeedback::kWindowPixels);
    g_shown.TakeMarkOff(g.point_window[0], CFeedback::kWindowPixels);
    const double value = std::hypot(g.point[1].x - g.point[0].x, g.point[1].y - g.point[0].y);
    const DPT w0 = g.point_window[0], w1 = g.point_window[1];
    // Two points on one spot give the dimension no direction.
    if (!TakeGroup(group) || !(value > 0) || !std::isfinite(value)) {
        RefuseBeep();
        g.points = 0;
        CWorkList::data.pos.count[0] = 0;
        return;
    }
    g.value = value;
    g.point[0] = ToBase(w0.x, w0.y, g.group);
    g.point[1] = ToBase(w1.x, w1.y, g.group);
    if (!radius_dim_build::TwoPointLines(g.params, g.point[0], g.point[1], g.point[1], Pen(), &g.lines)) {
        RefuseBeep();
        g.points = 0;
        CWorkList::data.pos.count[0] = 0;
        return;
    }
    g.step = kPlacingLine;
    g.text_phase = false;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
}

// ---- Mouse moves ----

void CRadiusDimCommand::MouseMove() {
    // Every band follows the cursor: drawn anew.
    g_shown.TakeOff(CFeedback::kBand);
    if (g.text_phase) {
        DragText();
    } else if (CZemInfo::ms.state == 1 && g.circle_picked) {
        DragRadiusLine();
    } else if (CZemInfo::ms.state == 1 && g.points == 2) {
        DragPointLines();
    } else if (g.decided) {
        HoverCircle();
    }
    if (!g.decided) {
        NavigationSigns(x_, y_, false, CZemInfo::ms.state == 1);
    }
    CZemInfo::f_dsp.repainted = 0;
}

void CRadiusDimCommand::HoverCircle() {
    if (g.points != 0) return;
    CIRL shown{};
    if (GetNearCircle(POINT{x_, y_}, &shown) != 1) return;
    g_shown.Figure([shown](CDraw& draw) { draw.MarkCircle(1, &shown); },
                   [shown](CDraw& draw) { draw.MarkCircle(0, &shown); }, CFeedback::kBand);
}

void CRadiusDimCommand::DragRadiusLine() {
    const DPT cursor = ToBase(x_, y_, g.group);
    g.line = InGroup(radius_dim_build::RadiusLine(g.kind, g.circle, cursor), g.group);
    g.line.header.colour = Pen().colour;
    ShowBase(g.line);
}

void CRadiusDimCommand::DragPointLines() {
    const DPT cursor = ToBase(x_, y_, g.group);
    if (!radius_dim_build::TwoPointLines(g.params, g.point[0], g.point[1], cursor, Pen(), &g.lines)) return;
    ShowPointLines();
}

// ---- The line fixed ----

void CRadiusDimCommand::FixRadiusLine() {
    // The line is fixed where the last move showed it.
    if (g_shown.Count(CFeedback::kBand) == 0) return;
    g_shown.TakeOff(CFeedback::kBand);
    ARROW arrow = radius_dim_build::CircleArrowRequest(g.kind, g.params, g.line, DPT{g.circle.x, g.circle.y});
    CMeasureList().MakeArrow(&arrow);
    H_FIG pen = Pen();
    pen.group = static_cast<int16_t>(g.group);
    radius_dim_build::FixCircleRecord(g.line, arrow, pen, &g.record);
    g_shown.TakeFigureOff(kCircleTag);
    ShowFixedAndTakeTexts();
}

void CRadiusDimCommand::FixPointLines() {
    if (g_shown.Count(CFeedback::kBand) == 0) return;
    g_shown.TakeOff(CFeedback::kBand);
    ARROW arrow = radius_dim_build::LineArrowRequest(g.params, g.lines.dimension);
    CMeasureList().MakeArrow(&arrow);
    H_FIG pen = Pen();
    pen.group = static_cast<int16_t>(g.group);
    g.lines.dimension.header = g.lines.ext1.header = pen;
    if (g.params.ext2_on) g.lines.ext2.header = pen;
    if (!g.params.ext1_on) g.lines.ext1 = LINE{};
    radius_dim_build::FixPointRecord(g.lines, g.point[0], g.point[1], arrow, pen, &g.record);
    ShowFixedAndTakeTexts();
}

// ---- Texts ----

void CRadiusDimCommand::DragText() {
    PlacedTexts placed;
    if (!LayOut(x_, y_, &placed)) return;
    for (int t = 0; t < placed.count; ++t) {
        LINE frame[4];
        dim_module::OutlineEdges(placed.word[t], Pen().colour, frame);
        g_shown.Lines(frame, 4);
    }
    if (placed.outside) {
        // The line under the text is drawn as it will be committed, and
        // taken off in the background's colour.
        const LINE under = placed.under;
        g_shown.Figure([under](CDraw& draw) { DrawBase(under, kCommitted, draw); },
                       [under](CDraw& draw) { DrawBase(under, kBackground, draw); }, CFeedback::kBand);
    }
}

void CRadiusDimCommand::Commit() {
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    PlacedTexts placed;
    if (!LayOut(x_, y_, &placed)) {
        // A text that would not fit its item, or no room to write it: the
        // dimension waits for another place, nothing is stored.
        RefuseBeep();
        return;
    }
    MEASURE m = g.record;
    if (g.circle_picked) m.lines[1] = placed.outside ? placed.under : m.lines[0];
    const int16_t font = FontIndex(g.font);
    m.text_count = 0;
    for (int t = 0; t < placed.count; ++t) {
        // The texts were checked to fit their item.
        if (!dim_module::PenText(placed.word[t], g.group, font, CZemInfo::yRate[g.group], CZemInfo::xRate[g.group],
                                 &m.texts[t])) {
            RefuseBeep();
            return;
        }
        m.text_count = static_cast<uint8_t>(t + 1);
    }
    radius_dim_build::CommitHead(g.params, g.points == 2, &m);

    if (!dim_module::StoreWithUndo(&m)) {
        RefuseBeep();
        return;
    }
    GetDataFromList();

    ResetState(true);
    CZemInfo::ms.state = 0;
    ClearWork();
}

// ---- Menu, guide, repaint, reset and end ----

void CRadiusDimCommand::ShowPopup() {
    const unsigned checked = g.kind == kRadius ? 570 : 571;
    if (!g_hooks.popup || g_hooks.popup(x_, y_, {561, 563, 564, 565}, checked) == 0) Cancel();
}

int CRadiusDimCommand::OnPopup(unsigned id) {
    const auto start_other = [](int other) {
        CRadiusDimCommand module;
        module.Cancel();
        if (g_hooks.start_dimension) g_hooks.start_dimension(other);
    };
    switch (id) {
        case 560:
        case 561: Cancel(); return 1;
        case 562:
            Cancel();
            if (g_hooks.show_dialog) g_hooks.show_dialog(1);
            return 1;
        case 563:
        case 564:
        case 565: RefuseBeep(); return 1;
        case 566: start_other(500); return 1;
        case 567: start_other(501); return 1;
        case 568: start_other(502); return 1;
        case 569: start_other(504); return 1;
        case 572: start_other(505); return 1;
        case 570:
        case 571: {
            const int kind = id == 570 ? kRadius : kDiameter;
            if (g.kind == kind) return 1;
            Cancel();
            g.kind = kind;
            if (g.decided) {
                g.params.kind = static_cast<int16_t>(kind);
                g.params.ext1_on = 1;
                g.params.ext2_on = kind == kDiameter ? 1 : 0;
            }
            return 1;
        }
        case 573:
        case 574:
        case 575:
        case 576: return CommonPopupItem(id, 573, false, g_hooks.start_command ? g_hooks.start_command
                                                                              : std::function<void(int)>());
        case 577: return 1;
        default: return 0;
    }
}

int CRadiusDimCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "";
    if (!g.decided) {
        guide = "データを入力後「決定」を押してください。";
    } else if (g.step == kPicking) {
        guide = "円を選択してください。";
    } else if (g.step == kPlacingLine) {
        guide = "寸法線の位置指定を行ってください。";
    } else if (g.step == kPlacingTexts) {
        guide = "文字の位置指定を行ってください。";
    }
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

// The feedback set forgets the bands and shows the picked circle and the
// first point's mark again; what is fixed shows again here.
int CRadiusDimCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    if (g.step == kPlacingTexts) DrawRecordFigures(g.record, dc);
    return 1;
}

int CRadiusDimCommand::Cancel() {
    g_shown.TakeOff();
    ResetState(true);
    CZemInfo::ms.state = 0;
    ClearWork();
    return 1;
}

int CRadiusDimCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CRadiusDimCommand::HideDialog() {
    if (g_hooks.show_dialog) g_hooks.show_dialog(0);
    return 1;
}

// ---- The program's bindings ----

CDimensionDlg& RadiusDimDialog() {
    static CDimensionDlg dialog;
    return dialog;
}

void InstallRadiusDimHooks() { dim_module::BindHooks(RadiusDimHooks(), RadiusDimDialog); }
