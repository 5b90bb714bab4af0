#include "civil/slope_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "civil/civil_group.h"
#include "civil/step_guide.h"
#include "civil/step_reset.h"
#include "civil/slope_shape.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "gridset/gridset.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "shared/line_under_cursor.h"
#include "shared/module_pen.h"
#include "shared/point_mirror.h"
#include "shared/undo_step.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

using C = CSlopeCommand;

constexpr int kLineKind = 1;
constexpr int kTextKind = 4;
constexpr int kBlockTwo = kWorkHalfPage;
constexpr const char* kPenName = "法面";

// The figures the marks of 1020 are known by in the feedback set.
enum MarkTag { kHoverTag = 1, kPickedTag };

struct SlopeState {
    int command = 0;
    int step = C::kStepParameters;
    int lines = 0;          // of the shape, in the line page
    DPT reference{};        // base coordinates
    int16_t group = 0;      // the shape's
    LINE held{};            // 1020: the line under the cursor or picked
    S_WORD text{};          // 1020: the text to place
    SlopeTextParameters parameters{};
};
SlopeState g;
ModulePen g_pen;
CFeedback g_shown;
SlopeDialogHooks g_hooks;

bool IsSlopeCommand(int id) { return id >= C::kSlope && id <= C::kSlopePen; }

LINE& ShownLine(int k) { return CWorkList::data.line[k]; }
LINE& KeptLine(int k) { return CWorkList::data.line[kBlockTwo + k]; }

void Tell(const std::string& text) {
    ::MessageBox(DrawingWindow(), text.c_str(), "法面", MB_OK | MB_ICONEXCLAMATION);
}

LINE Moved(LINE l, double dx, double dy) {
    l.x1 += dx, l.y1 += dy, l.x2 += dx, l.y2 += dy;
    return l;
}

// `l` mirrored about the vertical through `axis`.
LINE MirroredAbout(const LINE& l, const DPT& axis) {
    LINE vertical{};
    vertical.x1 = axis.x, vertical.y1 = axis.y;
    vertical.x2 = axis.x, vertical.y2 = axis.y + 1;
    LINE out = l;
    const DPT a = MirrorPointAboutLine(vertical, StartOf(l));
    const DPT b = MirrorPointAboutLine(vertical, EndOf(l));
    SetStart(&out, a);
    SetEnd(&out, b);
    out.angle = std::atan2(b.y - a.y, b.x - a.x);
    return out;
}

void ShowShape() {
    for (int k = 0; k < g.lines; ++k) g_shown.Line(ToWindow(ShownLine(k)));
}

void TakeBandsOff() { g_shown.TakeOff(CFeedback::kBand); }

// The place of `name` in the drawing's font list; 0 when it is not there.
int16_t FontIndex(const char* name, size_t bytes) {
    const _TABLE* t = CZemInfo::_tbl;
    const size_t length = strnlen(name, bytes);
    if (t == nullptr || t->font == nullptr || length == 0) return 0;
    for (int i = 0; i < t->head.fonts && i < CZemInfo::TableCapacity(2); ++i) {
        const char* font = t->font[i].name;
        if (strnlen(font, sizeof t->font[i].name) == length && std::memcmp(font, name, length) == 0) {
            return static_cast<int16_t>(i);
        }
    }
    return 0;
}

}  // namespace

SlopeDialogHooks& SlopeHooks() { return g_hooks; }
void ResetSlopeHooks() { g_hooks = SlopeDialogHooks{}; }

CFeedback& CSlopeCommand::Feedback() { return g_shown; }
int CSlopeCommand::Step() { return g.step; }
DPT CSlopeCommand::Reference() { return g.reference; }
LINE CSlopeCommand::PickedLine() { return g.held; }
S_WORD CSlopeCommand::ValueText() { return g.text; }
std::vector<LINE> CSlopeCommand::Shown() {
    return std::vector<LINE>(CWorkList::data.line, CWorkList::data.line + g.lines);
}

// The line page written back for the commit or the paging file.
void CSlopeCommand::SaveLines() {
    CWorkList::data.pos.count[kLineKind] = g.lines;
    SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
}

void CSlopeCommand::Reset() {
    civil_steps::TakeOffAndForget(g_shown);
    g.step = C::kStepParameters;
    g.lines = 0;
    g.held = LINE{};
    g.text = S_WORD{};
    const int16_t mode = CWorkList::data.mode;
    ClearBuffer();
    CWorkList::data.mode = mode;
}

// ---- 1019: the slope ----

int CSlopeCommand::BuildSlope(const std::string& path) {
    if (g.command != kSlope || g.step != kStepParameters) return 0;
    slope_shape::HandOver hand_over;
    std::string reason;
    if (!slope_shape::Read(path, &hand_over, &reason)) {
        Tell("法面の作業ファイルを読めません（" + reason + "）。\n" + path);
        return 0;
    }
    std::vector<slope_shape::Row> rows;
    int bad = 0;
    if (!slope_shape::Numbers(hand_over, &rows, &bad)) {
        Tell(std::to_string(bad) + " 行目の値が数値ではありません。");
        return 0;
    }
    const slope_shape::Shape shape = slope_shape::Build(rows, hand_over.cut, CPenSpec::hfig);
    Reset();
    g.lines = static_cast<int>(shape.lines.size());
    for (int k = 0; k < g.lines; ++k) ShownLine(k) = KeptLine(k) = shape.lines[static_cast<size_t>(k)];
    SaveLines();
    g.group = CPenSpec::hfig.group;
    g.reference = shape.reference;
    CZemInfo::ms.pt[0] = shape.reference;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    g.step = kStepPlace;
    return 1;
}

// Block 1 := block 2 moved so that the reference lies at the cursor (the
// snapped click point when `snapped`); a click keeps it as placed.
void CSlopeCommand::DragSlope(bool snapped) {
    TakeBandsOff();
    CZemInfo::f_dsp.repainted = 0;
    DPT at{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT s{};
    if (snapped && Snap(POINT{cursor_x_, cursor_y_}, &s) != -1) at = s;
    const DPT p = ToBase(at.x, at.y, g.group);
    const double dx = p.x - g.reference.x, dy = p.y - g.reference.y;
    for (int k = 0; k < g.lines; ++k) ShownLine(k) = Moved(KeptLine(k), dx, dy);
    if (snapped) {
        for (int k = 0; k < g.lines; ++k) KeptLine(k) = ShownLine(k);
        g.reference = p;
        CZemInfo::ms.pt[0] = p;
        g.step = kStepTurn;
    }
    SaveLines();
    ShowShape();
}

void CSlopeCommand::TurnSlope() {
    TakeBandsOff();
    CZemInfo::f_dsp.repainted = 0;
    if (g.lines == 0) return;
    double minx = KeptLine(0).x1, maxx = minx;
    for (int k = 0; k < g.lines; ++k) {
        minx = std::min({minx, KeptLine(k).x1, KeptLine(k).x2});
        maxx = std::max({maxx, KeptLine(k).x1, KeptLine(k).x2});
    }
    const double cx = ToBase(cursor_x_, cursor_y_, g.group).x;
    const bool turned = slope_shape::Turned(cx, minx, maxx, g.reference.x);
    for (int k = 0; k < g.lines; ++k) ShownLine(k) = turned ? MirroredAbout(KeptLine(k), g.reference) : KeptLine(k);
    SaveLines();
    ShowShape();
}

void CSlopeCommand::CommitSlope() {
    TakeBandsOff();
    const int lines = g.lines;
    if (lines > 0) {
        std::vector<LINE> committed(CWorkList::data.line, CWorkList::data.line + lines);
        for (int k = 0; k < lines; ++k) KeptLine(k) = ShownLine(k);
        SaveLines();
        if (SaveDataToList() == 1) {
            CUndoStep step;
            step.AddBlockTwo(CUndoStep::kMakes);
            step.Commit();
            CClientDC dc(DrawingWindow());
            CDraw draw(&dc);
            for (const LINE& l : committed) {
                LINE shown = InCommittedColour(ToWindow(l));
                draw.Line(&shown);
            }
        } else {
            RefuseBeep();
        }
    }
    Reset();
    CZemInfo::f_dsp.repainted = 1;
}

// ---- 1020: the slope value ----

int CSlopeCommand::TakeTextParameters(const SlopeTextParameters& p) {
    if (g.command != kSlopeValue) return 0;
    if (!std::isfinite(p.height) || !std::isfinite(p.width) || !(p.height > 0) || !(p.width > 0) ||
        p.decimals < 0 || p.decimals > 16) {
        RefuseBeep();
        return 0;
    }
    Reset();
    g.parameters = p;
    g.parameters.font[sizeof g.parameters.font - 1] = '\0';
    g.step = kStepPickLine;
    return 1;
}

void CSlopeCommand::HoverLine() {
    g_shown.TakeFigureOff(kHoverTag);
    CZemInfo::f_dsp.repainted = 0;
    g.held = LINE{};
    LINE base{};
    if (!CLineUnderCursor().Find(POINT{cursor_x_, cursor_y_}, &base)) return;
    g.held = base;
    MarkLineIn(g_shown, base, true, kHoverTag);
}

void CSlopeCommand::PickLine() {
    g_shown.TakeFigureOff(kHoverTag);
    g.held = LINE{};
    LINE base{};
    if (!CLineUnderCursor().Find(POINT{cursor_x_, cursor_y_}, &base)) return;
    std::string value;
    const GROUP_REC* group = civil_group::Entry(base.header.group);
    // A level line has no gradient, and a group of scale 0 no text size.
    if (!slope_shape::GradientText(base, g.parameters.decimals, &value) || !civil_group::ScalesSound(group)) {
        RefuseBeep();
        return;
    }
    S_WORD& w = g.text;
    w = S_WORD{};
    w.header.group = base.header.group;
    w.header.layer = CPenSpec::hfig.layer;
    w.header.colour = CPenSpec::hfig.colour;
    w.header.font = FontIndex(g.parameters.font, sizeof g.parameters.font);
    w.height = g.parameters.height / group->scale_y;
    w.width = g.parameters.width / group->scale_x;
    std::snprintf(w.text, sizeof w.text, "%s", value.c_str());
    g.held = base;
    MarkLineIn(g_shown, base, false, kPickedTag);
    g.step = kStepPlaceText;
    CZemInfo::f_dsp.repainted = 1;
}

// The text laid along the picked line on the cursor's side and slid to the
// cursor's foot on it; its box as a band.
bool CSlopeCommand::LayValueText() {
    S_WORD shown = g.text;
    CStreetList grids;
    if (grids.GetWordPosition(POINT{cursor_x_, cursor_y_}, &shown, &g.held) != 1) return false;
    const int group = g.held.header.group;
    // The box is laid with the base sizes; the text keeps them.
    S_WORD placed;
    if (CZemInfo().DspToBasWord(&shown, &placed) != 1) return false;
    const LINE& l = g.held;
    const DPT mid{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2};
    const DPT at = ToBase(cursor_x_, cursor_y_, group);
    LINE foot{};
    GetVerticalLine(&at, &l, &foot);
    const double dx = foot.x2 - mid.x, dy = foot.y2 - mid.y;
    for (DPT* c : {&placed.c1, &placed.c2, &placed.c3, &placed.c4}) c->x += dx, c->y += dy;
    placed.height = g.text.height;
    placed.width = g.text.width;
    if (!std::isfinite(placed.c1.x) || !std::isfinite(placed.c1.y) || !std::isfinite(placed.c3.x) ||
        !std::isfinite(placed.c3.y) || !std::isfinite(placed.angle)) {
        return false;
    }
    g.text = placed;
    return true;
}

void CSlopeCommand::DragValueText() {
    TakeBandsOff();
    CZemInfo::f_dsp.repainted = 0;
    if (!LayValueText()) return;
    const S_WORD& placed = g.text;
    const int group = placed.header.group;
    DPT corner[4];
    const DPT* c[4] = {&placed.c1, &placed.c2, &placed.c3, &placed.c4};
    for (int k = 0; k < 4; ++k) corner[k] = ToWindow(*c[k], group);
    g_shown.Box(corner, placed.header.colour);
}

void CSlopeCommand::CommitValueText() {
    TakeBandsOff();
    if (!LayValueText()) {
        RefuseBeep();
        return;
    }
    const S_WORD w = g.text;
    g_shown.TakeOff();
    CWorkList::data.pos = POS{};
    CWorkList::data.word[0] = w;
    CWorkList::data.pos.count[kTextKind] = 1;
    SaveWord();
    Copy1blkTo2blk();
    if (SaveDataToList() == 1) {
        CUndoStep step;
        step.AddBlockTwo(CUndoStep::kMakes);
        step.Commit();
        CClientDC dc(DrawingWindow());
        S_WORD shown;
        if (CZemInfo().BasToDspWord(&w, &shown) == 1) {
            shown = InCommittedColour(shown);
            CDraw(&dc).Word(&shown);
        }
    } else {
        RefuseBeep();
    }
    Reset();
    g.step = kStepParameters;
    CZemInfo::f_dsp.repainted = 1;
}

// ---- The contract ----

void CSlopeCommand::ShowSnapGuide() {
    if (g.command == kSlope && (g.step == kStepPlace || g.step == kStepTurn)) {
        NavigationSigns(cursor_x_, cursor_y_, false, CZemInfo::ms.state != 0);
    }
}

int CSlopeCommand::Start(int id) {
    if (!IsSlopeCommand(id)) return 0;
    g_shown.TakeOff();
    SyncPen(0);
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g = SlopeState{};
    g.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    CZemInfo::f_dsp.repainted = 1;
    if (id == kSlope) {
        if (g_hooks.prepare_rows) g_hooks.prepare_rows();
        if (g_hooks.show_rows) g_hooks.show_rows(1);
    } else if (id == kSlopeValue) {
        if (g_hooks.prepare_text) g_hooks.prepare_text();
        if (g_hooks.show_text) g_hooks.show_text(1);
    }
    return 1;
}

int CSlopeCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g.command == kSlope && g.step == kStepPlace) DragSlope(false);
            if (g.command == kSlope && g.step == kStepTurn) TurnSlope();
            if (g.command == kSlopeValue && g.step == kStepPickLine) HoverLine();
            if (g.command == kSlopeValue && g.step == kStepPlaceText) DragValueText();
            ShowSnapGuide();
            return 1;
        case WM_LBUTTONDOWN:
            if (!ScreenFresh()) TakeSignsOff(false);
            if (g.step == kStepParameters) {
                if (g.command == kSlope && g_hooks.show_rows) g_hooks.show_rows(1);
                if (g.command == kSlopeValue && g_hooks.show_text) g_hooks.show_text(1);
            } else if (g.command == kSlope) {
                g.step == kStepPlace ? DragSlope(true) : CommitSlope();
            } else if (g.command == kSlopeValue) {
                g.step == kStepPickLine ? PickLine() : CommitValueText();
            }
            return 1;
        case WM_RBUTTONDOWN: Cancel(); return 1;
        default: return 0;
    }
}

int CSlopeCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    const int code = record->code;
    if (code == kRelease) return Release();
    if (code != 901 && code != 902) return 0;
    if (g.command == kSlope) {
        // The dialog names its file; the module reads its own. Rows it
        // refuses stay in the dialog for mending.
        return BuildSlope(slope_shape::Path());
    }
    if (g.command == kSlopeValue) {
        SlopeTextParameters p{};
        if (record->length < static_cast<int32_t>(16 + sizeof p)) return 0;
        std::memcpy(&p, record->payload, sizeof p);
        TakeTextParameters(p);
        return 1;
    }
    return 1;
}

int CSlopeCommand::Cancel() {
    Reset();
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CSlopeCommand::Release() {
    Cancel();
    SyncPen(-1);
    EndCommand(false);
    return 1;
}

int CSlopeCommand::HideDialog() {
    if (g_hooks.show_rows) g_hooks.show_rows(0);
    if (g_hooks.show_text) g_hooks.show_text(0);
    SyncPen(-1);
    return 1;
}

// The bands come back with the next move, the marks through the feedback
// set.
int CSlopeCommand::Redraw(CDC*) {
    return 1;
}

// 1021 has no guide: the text is left as it was.
int CSlopeCommand::GetGuide(char* text) {
    static constexpr civil_guide::StepText kSlopeGuides[] = {
        {kStepParameters, "パラメータを入力し「ＯＫ」ボタンを押して下さい。"},
        {kStepPlace, "マウスカーソルを移動し任意の位置で左クリックして下さい。"},
        {kStepTurn, "マウスカーソルの移動で方向を決め、左クリックで配置して下さい。"},
    };
    static constexpr civil_guide::StepText kValueGuides[] = {
        {kStepParameters, "パラメータを入力し「ＯＫ」ボタンを押して下さい。"},
        {kStepPickLine, "マウスカーソルを移動し、左クリックで任意の線分を選択して下さい。"},
        {kStepPlaceText, "マウスカーソルを移動し、左クリックで文字の配置を行って下さい。"},
    };
    if (text == nullptr) return 0;
    if (g.command == kSlope) civil_guide::Copy(text, g.step, kSlopeGuides);
    if (g.command == kSlopeValue) civil_guide::Copy(text, g.step, kValueGuides);
    return 1;
}

// The slope pen while the command runs, the user's pen again when it ends;
// the pen bar's broadcast does not reach this module.
int CSlopeCommand::SyncPen(int type) {
    if (type != 0 && type != -1) return 1;
    return SyncModulePen(g_pen, type, kPenName, IsSlopeCommand(static_cast<uint16_t>(CWorkList::data.mode)));
}
