/*
 * Draws the dimension of a row of bars step by step: the dialog's values, two base points, the
 * dimension line, the value text, then the commit. One record in the unit's statics is built up on
 * the way, in the units of its group, and converted to window coordinates just for the bands. In
 * the last two steps the mouse moves compute the geometry and the clicks accept what the last move
 * left. After a commit the parameters stay, so the next dimension begins at its first base point.
 */
#include "rebar/rebar_dim_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "RebarDimList/RebarDimList.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "gridset/gridset.h"
#include "measureset/measureset.h"
#include "navigate/navigate.h"
#include "rebar/annotation_commit.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/module_pen.h"
#include "shared/painted_area.h"
#include "shared/undo_step.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
constexpr const char* kDimPen = "配筋寸法";
// The value text's room, its zero included.
constexpr size_t kValueTextRoom = sizeof(TEXT::text);

// A default-constructed value is the reset state. Start and Cancel assign one, which drops the
// dialog's values along with the figures.
struct DimState {
    int step = kDimParameters;
    RCBMSR record{};
    LINE band{};  // step 3 the rubber band, step 4 the base line
};
DimState g_dim;
RebarDimHooks g_dim_hooks;
CFeedback g_dim_feedback;
ModulePen g_dim_pen;

// Indexed by the step number, so a new step needs its text at the same place.
constexpr const char* kGuides[] = {
    nullptr,
    "パラメータを入力し「ＯＫ］ボタンを押してください。",
    "左クリックで基準点１を選択して下さい。",
    "左クリックで基準点２を選択して下さい。",
    "マウスカーソルの移動し左クリックで寸法線の配置を行って下さい。",
    "マウスカーソルの移動し左クリックで寸法値の配置を行って下さい。",
};

// Parameters, base points, group and layer survive. The arrays are zeroed as well as the counts
// because a switched-off extension line leaves its slot untouched, and that slot must then read as
// an empty line.
void ClearFigures(RCBMSR* r) {
    r->point_count = r->line_count = r->circle_count = r->text_count = 0;
    std::memset(r->points, 0, sizeof r->points);
    std::memset(r->lines, 0, sizeof r->lines);
    std::memset(r->circles, 0, sizeof r->circles);
    std::memset(r->texts, 0, sizeof r->texts);
}

// The dimension's figures as bands: points as circles of half their size,
// lines, circles, and each text's outline.
void ShowRecord(const RCBMSR& r) {
    CFeedback& f = g_dim_feedback;
    const int group = r.group;
    for (int i = 0; i < r.point_count && i < kBarDimPoints; ++i) {
        const PTDT& p = r.points[i];
        CIRL c{};
        c.header = p.header;
        c.header.group = static_cast<int16_t>(group);
        c.x = p.x, c.y = p.y;
        c.radius = p.size / 2;
        c.start = 0, c.end = 2 * kPi;
        // A mark without a positive size has no circle to show.
        if (c.radius > 0) f.Circle(command_shared::ToWindow(c));
    }
    for (int i = 0; i < r.line_count && i < kBarDimLines; ++i) {
        const LINE& l = r.lines[i];
        // Equal ends mark the slot of an extension line that is switched off; line_count still
        // includes it.
        if (l.x1 == l.x2 && l.y1 == l.y2) continue;
        f.Line(command_shared::ToWindow(l));
    }
    for (int i = 0; i < r.circle_count && i < kBarDimCircles; ++i) f.Circle(command_shared::ToWindow(r.circles[i]));
    for (int i = 0; i < r.text_count && i < kBarDimTexts; ++i) {
        const TEXT& t = r.texts[i];
        const DPT corners[4] = {t.c1, t.c2, t.c3, t.c4};
        for (int k = 0; k < 4; ++k) {
            LINE side{};
            side.header.group = static_cast<int16_t>(group);
            side.x1 = corners[k].x, side.y1 = corners[k].y;
            // The modulo closes the outline: the sides run 0-1, 1-2, 2-3 and 3-0.
            side.x2 = corners[(k + 1) % 4].x, side.y2 = corners[(k + 1) % 4].y;
            f.Line(command_shared::ToWindow(side));
        }
    }
}

// The window pixels the dimension paints once stored: its figures where
// the bands showed them, with room for pens, arrow marks and glyphs.
RECT PaintedArea(const RCBMSR& r) {
    const int group = r.group;
    RECT area{};
    for (int i = 0; i < r.point_count && i < kBarDimPoints; ++i) {
        const PTDT p = r.points[i];
        CIRL c{};
        c.header = p.header;
        c.header.group = static_cast<int16_t>(group);
        c.x = p.x, c.y = p.y;
        c.radius = std::fabs(p.size) / 2;
        painted_area::Join(&area, painted_area::Of(command_shared::ToWindow(c)));
    }
    for (int i = 0; i < r.line_count && i < kBarDimLines; ++i) {
        const LINE l = r.lines[i];
        painted_area::Join(&area, painted_area::Of(command_shared::ToWindow(l)));
    }
    for (int i = 0; i < r.circle_count && i < kBarDimCircles; ++i) {
        const CIRL c = r.circles[i];
        painted_area::Join(&area, painted_area::Of(command_shared::ToWindow(c)));
    }
    for (int i = 0; i < r.text_count && i < kBarDimTexts; ++i) {
        const TEXT& t = r.texts[i];
        S_WORD shown{};
        // Texts are converted corner by corner with the record's group, since the corners carry
        // the placement and not an origin with an angle.
        shown.c1 = command_shared::ToWindow(DPT(t.c1), group);
        shown.c2 = command_shared::ToWindow(DPT(t.c2), group);
        shown.c3 = command_shared::ToWindow(DPT(t.c3), group);
        shown.c4 = command_shared::ToWindow(DPT(t.c4), group);
        painted_area::Join(&area, painted_area::Of(shown));
    }
    return painted_area::Widened(area, painted_area::kMarkReach);
}

// The x scale of the record's group: 0 when it cannot divide.
double GroupScale(int group) {
    const GROUP_REC* g = command_shared::GroupRecord(group);
    if (g == nullptr) return 0;
    const double s = g->scale_x;
    return s != 0 && std::isfinite(s) ? s : 0;
}

// Length and angle are in the group's units and radians. Coincident points give length 0 and angle
// 0.
LINE Segment(int group, const DPT& a, const DPT& b) {
    LINE l{};
    l.header.group = static_cast<int16_t>(group);
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

}  // namespace

RebarDimHooks& RebarDimCommandHooks() { return g_dim_hooks; }
void ResetRebarDimHooks() { g_dim_hooks = RebarDimHooks{}; }

CFeedback& CRebarDimCommand::Feedback() { return g_dim_feedback; }
int CRebarDimCommand::Step() { return g_dim.step; }
const RCBMSR& CRebarDimCommand::Record() { return g_dim.record; }

// Pitch and total go through set_sform with the same first argument, so both are written in the
// same format. A count of 5 at a pitch of 200 gives a total of 1000.
std::string CRebarDimCommand::ValueText(int32_t count, double pitch) {
    char p[50] = {}, total[50] = {};
    set_sform(1, p, pitch);
    set_sform(1, total, static_cast<double>(count) * pitch);
    return std::to_string(count) + "×" + p + "(=" + total + ")";
}

int CRebarDimCommand::Start(int id) {
    if (id != kId) return 0;
    // Runs before data.mode is set to this id, so SyncPen reports the command as running only if
    // it already was the current mode.
    SyncPen(0);
    g_dim_feedback.TakeOff();
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_dim = DimState{};
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    if (g_dim_hooks.open_dialog) g_dim_hooks.open_dialog();
    if (g_dim_hooks.show_dialog) g_dim_hooks.show_dialog(1);
    return 1;
}

int CRebarDimCommand::OnMouse(int message, unsigned, int x, int y) {
    // The drag and pick handlers take the cursor from these members, so they are set before the
    // dispatch.
    x_ = x;
    y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_dim.step == kDimBase2) return DragBand();
            if (g_dim.step == kDimLine) return DragDimensionLine();
            if (g_dim.step == kDimText) return DragValueText();
            return 1;
        case WM_LBUTTONDOWN:
            switch (g_dim.step) {
                case kDimParameters:
                    // A click before the values are applied brings the dialog back instead of
                    // picking a point.
                    if (g_dim_hooks.show_dialog) g_dim_hooks.show_dialog(1);
                    return 1;
                case kDimBase1:
                case kDimBase2: return PickBase();
                // The result is dropped: a refused value text leaves the step as it is, and the
                // next move goes on dragging the dimension line.
                case kDimLine: PlaceValueText(); return 1;
                case kDimText: Commit(); return 1;
                default: return 1;
            }
        case WM_RBUTTONDOWN:
            // Without a popup hook, or when the hook returns false, the right button cancels the
            // dimension.
            if (!g_dim_hooks.popup || !g_dim_hooks.popup(x, y)) Cancel();
            return 1;
        default:
            return 0;
    }
}

// Codes it does not know also return 1, and a refusal by Apply is not passed on; only a null
// record gives 0.
int CRebarDimCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kRelease) Release();
    if (record->code == kApply) Apply(*record);
    return 1;
}

int CRebarDimCommand::Apply(const DDE_BUF& record) {
    B_RCBMSR b{};
    std::memcpy(&b, record.payload, sizeof b);
    const H_FIG& pen = g_dim_pen.attributes;
    // Every length of the record is in the units of its group: a group that
    // cannot divide them makes no dimension.
    const double scale = GroupScale(pen.group);
    // Tested before the record is touched, so a refusal leaves the step and the earlier values as
    // they were.
    if (scale == 0) {
        command_shared::RefuseBeep();
        return 0;
    }
    g_dim_feedback.TakeOff();
    RCBMSR& r = g_dim.record;
    // One block copy fills the record from arrow_kind1 onward, so the fields there must keep the
    // order and sizes of B_RCBMSR. A field added to one of the two structures must be added to the
    // other.
    std::memcpy(&r.arrow_kind1, &b, sizeof b);
    ClearFigures(&r);
    r.group = pen.group;
    r.layer = pen.layer;
    // Sizes are turned into group units: with a scale of 0.01, a text height of 3 becomes 300.
    // Count and pitch are left alone because they are printed as given.
    r.gap /= scale;
    r.overshoot /= scale;
    r.arrow_size /= scale;
    r.ext_len /= scale;
    r.text_height /= scale;
    r.text_width /= scale;
    // The dialog's one arrow setting serves both ends.
    r.arrow_kind2 = r.arrow_kind1;
    r.arrow_dir2 = r.arrow_dir1;
    // Applying restarts the picks from whatever step was reached.
    g_dim.step = kDimBase1;
    return 1;
}

DPT CRebarDimCommand::Cursor(bool snapped) {
    DPT p{static_cast<double>(x_), static_cast<double>(y_)};
    DPT found = p;
    // Snap returns -1 when it finds nothing, and the raw cursor point then stands. Clicks ask for
    // the snapped point, drags for the plain one.
    if (snapped && Snap(POINT{x_, y_}, &found) != -1) p = found;
    return command_shared::ToBase(p.x, p.y, g_dim.record.group);
}

int CRebarDimCommand::PickBase() {
    RCBMSR& r = g_dim.record;
    const DPT p = Cursor(true);
    if (g_dim.step == kDimBase1) {
        r.base1 = p;
        CZemInfo::f_dsp.repainted = 1;
        g_dim.step = kDimBase2;
        return 1;
    }
    g_dim_feedback.TakeOff(CFeedback::kBand);
    r.base2 = p;
    // The rubber band ran to the unsnapped cursor. It is rebuilt here from the snapped point
    // because the next step uses it as the base line.
    g_dim.band = Segment(r.group, r.base1, r.base2);
    g_dim.step = kDimLine;
    return 1;
}

int CRebarDimCommand::DragBand() {
    CZemInfo::ms.state = 1;
    g_dim_feedback.TakeOff(CFeedback::kBand);
    // The second point lives in the band alone until the click; base2 is not touched by a move.
    g_dim.band = Segment(g_dim.record.group, g_dim.record.base1, Cursor(false));
    g_dim_feedback.Line(command_shared::ToWindow(g_dim.band));
    return 1;
}

int CRebarDimCommand::DragDimensionLine() {
    CZemInfo::ms.state = 1;
    g_dim_feedback.TakeOff(CFeedback::kBand);
    RCBMSR& r = g_dim.record;
    // Each move rebuilds the lines and heads from nothing, so no head of an earlier position is
    // left over.
    ClearFigures(&r);
    const LINE base = g_dim.band;
    DPT c = Cursor(false);
    LINE perpendicular{};
    LINE carrying = base;
    GetVerticalLine(&c, &carrying, &perpendicular);
    // The second end of the perpendicular is taken as the cursor's foot on the base line; distance
    // and direction are measured from there.
    const DPT foot{perpendicular.x2, perpendicular.y2};
    double dist = std::hypot(c.x - foot.x, c.y - foot.y);
    const double a = std::atan2(c.y - foot.y, c.x - foot.x);
    if (r.ext_len_flag == 1) dist = r.gap + r.ext_len;
    const DPT shift{dist * std::cos(a), dist * std::sin(a)};
    LINE& dim = r.lines[0];
    // Both base points move by the same shift, which keeps the dimension line parallel to the base
    // line and equally long.
    dim = Segment(r.group, DPT{r.base1.x + shift.x, r.base1.y + shift.y}, DPT{r.base2.x + shift.x, r.base2.y + shift.y});
    const double t = std::atan2(dim.y2 - dim.y1, dim.x2 - dim.x1);
    const DPT n{std::cos(t + kPi / 2), std::sin(t + kPi / 2)};
    // The extension lines run from a gap off the base point to past the
    // dimension line, on whichever side of the base line it lies.
    const double side = (shift.x * n.x + shift.y * n.y) < 0 ? -1.0 : 1.0;
    // For a base from (0,0) to (100,0) and the cursor at (50,-30), the shift is (0,-30) and n is
    // (0,1), so side is -1. With gap 2 and overshoot 3 the first extension line runs from (0,-2)
    // to (0,-33).
    auto extension = [&](const DPT& base_point, const DPT& on_dim) {
        const DPT from{base_point.x + side * r.gap * n.x, base_point.y + side * r.gap * n.y};
        const DPT to{on_dim.x + side * r.overshoot * n.x, on_dim.y + side * r.overshoot * n.y};
        return Segment(r.group, from, to);
    };
    // Slots 1 and 2 belong to the extension lines even when they are off; the heads' lines begin
    // at slot 3.
    if (r.show_ext1 == 1) r.lines[1] = extension(r.base1, DPT{dim.x1, dim.y1});
    if (r.show_ext2 == 1) r.lines[2] = extension(r.base2, DPT{dim.x2, dim.y2});
    ARROW arrow{};
    arrow.kind1 = r.arrow_kind1;
    arrow.dir1 = r.arrow_dir1;
    arrow.kind2 = r.arrow_kind2;
    arrow.dir2 = r.arrow_dir2;
    arrow.size = r.arrow_size;
    arrow.tip1 = DPT{dim.x1, dim.y1};
    arrow.tip2 = DPT{dim.x2, dim.y2};
    CMeasureList().MakeArrow(&arrow);
    // The heads must fit the record's room before anything is copied.
    if (arrow.point_count < 0 || arrow.point_count > kBarDimPoints || arrow.line_count < 0 ||
        arrow.line_count > kBarDimLines - 3 || arrow.circle_count < 0 || arrow.circle_count > kBarDimCircles) {
        // With the counts at zero PlaceValueText refuses the click, so a dimension without its
        // heads cannot be carried on.
        ClearFigures(&r);
        return 0;
    }
    r.end_scale1 = arrow.scale1;
    r.end_scale2 = arrow.scale2;
    // The counts fit after the range test above. The 3 stands for the dimension line and both
    // extension slots.
    r.point_count = static_cast<uint8_t>(arrow.point_count);
    r.line_count = static_cast<uint8_t>(arrow.line_count + 3);
    r.circle_count = static_cast<uint8_t>(arrow.circle_count);
    for (int i = 0; i < arrow.point_count; ++i) r.points[i] = arrow.points[i];
    for (int i = 0; i < arrow.line_count; ++i) r.lines[3 + i] = arrow.lines[i];
    for (int i = 0; i < arrow.circle_count; ++i) r.circles[i] = arrow.circles[i];
    // The conversion to window coordinates goes by each figure's own group, so the heads get the
    // record's.
    for (int i = 0; i < arrow.point_count; ++i) r.points[i].header.group = static_cast<int16_t>(r.group);
    for (int i = 0; i < arrow.line_count; ++i) r.lines[3 + i].header.group = static_cast<int16_t>(r.group);
    for (int i = 0; i < arrow.circle_count; ++i) r.circles[i].header.group = static_cast<int16_t>(r.group);
    ShowRecord(r);
    return 1;
}

int CRebarDimCommand::PlaceValueText() {
    RCBMSR& r = g_dim.record;
    // Nothing has been built yet, either because the mouse has not moved since the second base
    // point or because the heads did not fit.
    if (r.point_count + r.line_count + r.circle_count == 0) return 0;
    const std::string value = ValueText(r.bar_count, r.pitch);
    // A value cut to the text's room would read as another number.
    if (value.size() >= kValueTextRoom) {
        command_shared::RefuseBeep();
        return 0;
    }
    TEXT& t = r.texts[0];
    t = TEXT{};
    t.header.group = static_cast<int16_t>(g_dim_pen.attributes.group);
    t.height = r.text_height;
    t.width = r.text_width;
    std::memcpy(t.text, value.c_str(), value.size() + 1);
    r.text_count = 1;
    g_dim.step = kDimText;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CRebarDimCommand::DragValueText() {
    CZemInfo::ms.state = 1;
    g_dim_feedback.TakeOff(CFeedback::kBand);
    RCBMSR& r = g_dim.record;
    // The placement is tried on a copy. If GetWordPosition fails, the record's text keeps its last
    // corners.
    TEXT placed = r.texts[0];
    placed.header.group = static_cast<int16_t>(r.group);
    CStreetList grids;
    LINE dim = r.lines[0];
    if (grids.GetWordPosition(POINT{x_, y_}, &placed, &dim) != 1) return 0;
    TEXT& t = r.texts[0];
    const DPT shown[4] = {placed.c1, placed.c2, placed.c3, placed.c4};
    DPT* corners[4] = {&t.c1, &t.c2, &t.c3, &t.c4};
    for (int k = 0; k < 4; ++k) {
        // The placed corners come back in window coordinates and are stored in group units like
        // the rest of the record.
        const DPT base = command_shared::ToBase(shown[k].x, shown[k].y, r.group);
        std::memcpy(corners[k], &base, sizeof base);
    }
    // The corners carry the placement.
    t.angle = 0;
    TEXT outline_only = t;
    // A record with nothing but the text is shown, so this step's band is the text's outline
    // alone.
    RCBMSR text_only{};
    text_only.group = r.group;
    text_only.text_count = 1;
    text_only.texts[0] = outline_only;
    ShowRecord(text_only);
    return 1;
}

int CRebarDimCommand::Commit() {
    RCBMSR& r = g_dim.record;
    if (r.text_count == 0) return 0;
    g_dim_feedback.TakeOff();
    const H_FIG& pen = g_dim_pen.attributes;
    for (int i = 0; i < r.point_count; ++i) {
        // The pen's header replaces the mark's own, except for line_kind, which holds the shape of
        // the mark and would otherwise be lost.
        const uint8_t shape = r.points[i].header.line_kind;
        r.points[i].header = pen;
        r.points[i].header.line_kind = shape;
    }
    // Measured while the record still holds its figures; they are cleared after the commit.
    const RECT area = PaintedArea(r);
    // On failure the step and the record stay, so another click tries the same dimension again.
    if (!rebar_annotation::Commit(r, pen, &CRebarDimList::MakeRcbmsr, kObjRebarDim)) return 0;
    // The commit drew the dimension over the screen, over figures a paint
    // draws after it: shown as a paint of the drawing shows it, of its own
    // pixels.
    painted_area::Repaint(area);
    ClearFigures(&r);
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    g_dim.step = kDimBase1;
    CZemInfo::ms.state = 0;
    return 1;
}

int CRebarDimCommand::OnPopup(unsigned item) {
    switch (item) {
        case kResetItem: Cancel(); return 1;
        case kParametersItem:
            if (g_dim_hooks.show_dialog) g_dim_hooks.show_dialog(1);
            return 1;
        case kPenItem:
        case kLayerItem:
            // The hook gets 310 for the pen item and 307 for the layer item.
            if (g_dim_hooks.start_command) g_dim_hooks.start_command(item == kPenItem ? 310 : 307);
            return 1;
        case kTouchLayerItem: CZemInfo().SetTouchLayerFlag(); return 1;
        case kTouchAttrItem: CZemInfo().SetTouchAttrFlag(); return 1;
        default: return 0;
    }
}

int CRebarDimCommand::GetGuide(char* text) {
    if (text == nullptr || g_dim.step < kDimParameters || g_dim.step > kDimText) return 0;
    // The caller's buffer must have room for 200 bytes, the closing zero included.
    std::snprintf(text, 200, "%s", kGuides[g_dim.step]);
    return 1;
}

// The command keeps running, but its values are gone: the next left click shows the dialog, and
// the picks wait for a new apply.
int CRebarDimCommand::Cancel() {
    g_dim_feedback.TakeOff();
    g_dim = DimState{};
    CZemInfo::ms.state = 0;
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    return 1;
}

int CRebarDimCommand::Release() {
    Cancel();
    // The pen is handed back before EndCommand because SyncPen looks at the current mode.
    SyncPen(-1);
    command_shared::EndCommand(false);
    return 1;
}

// Step and record are kept; just the dialog and the pen are given up.
int CRebarDimCommand::HideDialog() {
    if (g_dim_hooks.show_dialog) g_dim_hooks.show_dialog(0);
    SyncPen(-1);
    return 1;
}

int CRebarDimCommand::SyncPen(int type) {
    SyncModulePen(g_dim_pen, type, kDimPen, CWorkList::data.mode == kId);
    // A change of group or layer reaches the record under construction at once, without a new
    // apply.
    if (type == 2) g_dim.record.group = g_dim_pen.attributes.group;
    if (type == 3) g_dim.record.layer = g_dim_pen.attributes.layer;
    return 1;
}
