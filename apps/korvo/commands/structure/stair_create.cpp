// The base points of a new stair with their rubber band, and the commit of
// a generated stair: stored, recorded for undo and drawn at once.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "shared/command_shared.h"
#include "shared/lent_records.h"
#include "shared/painted_area.h"
#include "shared/work_block.h"
#include "stairset/stairset.h"
#include "structure/stair_command.h"
#include "structure/stair_geometry.h"
#include "structure/stair_undo.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

// The x scale of the first coordinate group, which sizes the arrow head and
// its dot; 1 without a table.
double FirstGroupScale() {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || t->head.groups < 1) return 1.0;
    const double scale = t->group[0].scale_x;
    return scale;
}

// The stair that goes to the undo step with a new stair: one record whose
// arrays the module owns, as nothing of the drawing is copied for it.
struct UndoStair {
    STAIR record{};
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
};
UndoStair& Pending() {
    static UndoStair pending;
    return pending;
}

bool IsKind(const STAIR_HEAD& param, const char* kind) {
    char text[sizeof param.kind + 1] = {};
    std::memcpy(text, param.kind, sizeof param.kind);
    return std::strcmp(text, kind) == 0;
}

}  // namespace

namespace stair_undo {

int Record(STAIR* stairs, int n, int mark, bool join) {
    return lent_records::Record(kObjStair, stairs, n, mark, join);
}

bool Build(STAIR_HEAD* param, const H_FIG& pen, StairFigures* out) {
    const double scale = FirstGroupScale();
    if (IsKind(*param, "直線")) return BuildStraightStair(param, scale, pen, out);
    if (IsKind(*param, "折り返し")) return BuildTurnBackStair(*param, scale, pen, out);
    return false;
}

}  // namespace stair_undo

// ---- Base points ----

int CStairCommand::TakeBasePoint() {
    if (st_step < kBasePoint1 || st_step > kBasePoint3) return 0;
    const int group = st_pen.attributes.group;
    DPT p{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
    DPT snapped = p;
    if (Snap(mouse_pt, &snapped) != -1) p = snapped;
    const DPT b = ToBase(p.x, p.y, group);
    DPT corners[4];
    std::memcpy(corners, st_param.corners, sizeof corners);
    if (st_step == kBasePoint1) {
        corners[0] = corners[1] = b;
    } else if (st_step == kBasePoint2) {
        const DPT q = ToWindow(corners[0], group);
        p = AlignToFirstPoint(q, p);
        const DPT second = ToBase(p.x, p.y, group);
        // A near edge without length gives the stair no direction.
        if ((std::fabs(p.x - q.x) < 0.5 && std::fabs(p.y - q.y) < 0.5) ||
            !StairSecondPointAccepted(corners[0], second)) {
            RefuseBeep();
            return 0;
        }
        Feedback().TakeOff(CFeedback::kBand);
        corners[1] = second;
    } else {
        mouse_pt = POINT{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
        DragBasePoint();
        // The rectangle at the click stays while the dialog asks for the
        // parameters, through repaints too.
        Feedback().TakeOff(CFeedback::kBand);
        DrawBand(4, CFeedback::kKept);
        std::memcpy(corners, st_param.corners, sizeof corners);
        StairFarEdge(corners[0], corners[1], b, &corners[2], &corners[3]);
    }
    std::memcpy(st_param.corners, corners, sizeof corners);
    ++st_step;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    if (st_step == kCreateParameters) {
        StairCommandHooks& hooks = StairHooks();
        if (hooks.show_dialog) hooks.show_dialog(1);
        SetStairDefaults(&st_param);
        if (hooks.set_parameters) hooks.set_parameters(st_param);
    }
    return 1;
}

int CStairCommand::DragBasePoint() {
    if (st_step <= kBasePoint1) return 0;
    const int group = st_pen.attributes.group;
    if (st_step == kBasePoint2) {
        Feedback().TakeOff(CFeedback::kBand);
        CZemInfo::f_dsp.repainted = 0;
        DPT corners[4];
        std::memcpy(corners, st_param.corners, sizeof corners);
        const DPT q = ToWindow(corners[0], group);
        DPT at{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
        if (std::fabs(q.y - at.y) <= 5) at.y = std::trunc(q.y);
        if (std::fabs(q.x - at.x) <= 5) at.x = std::trunc(q.x);
        corners[1] = ToBase(at.x, at.y, group);
        std::memcpy(st_param.corners, corners, sizeof corners);
        DrawBand(1, CFeedback::kBand);
    } else if (st_step == kBasePoint3) {
        Feedback().TakeOff(CFeedback::kBand);
        CZemInfo::f_dsp.repainted = 0;
        DPT corners[4];
        std::memcpy(corners, st_param.corners, sizeof corners);
        const DPT b = ToBase(mouse_pt.x, mouse_pt.y, group);
        StairFarEdge(corners[0], corners[1], b, &corners[2], &corners[3]);
        std::memcpy(st_param.corners, corners, sizeof corners);
        DrawBand(4, CFeedback::kBand);
    }
    return 1;
}

// ---- The commit ----

int CStairCommand::MakeStairByKind() {
    StairFigures built;
    if (stair_undo::Build(&st_param, st_pen.attributes, &built)) {
        stair_undo::Commit(*this, &built, false);
    } else if (st_cmd == kCreate) {
        // No stair: the base rectangle left by the third point goes.
        Feedback().TakeOff();
    }
    st_step = kFirstStep;
    CZemInfo::ms.state = 0;
    work_block::ClearPages();
    return 1;
}

int CStairCommand::AllocUndoStair(const STAIR* stair) {
    UndoStair& u = Pending();
    u = UndoStair{};
    if (stair == nullptr) return 0;
    const int32_t lines = stair->line_count, circles = stair->circle_count;
    if (lines < 0 || circles < 0) return 0;
    u.lines.assign(static_cast<size_t>(lines), LINE{});
    u.circles.assign(static_cast<size_t>(circles), CIRL{});
    u.record.line_count = lines;
    u.record.circle_count = circles;
    u.record.lines = lines > 0 ? u.lines.data() : nullptr;
    u.record.circles = circles > 0 ? u.circles.data() : nullptr;
    return 1;
}

int CStairCommand::FreeUndoStair() {
    Pending() = UndoStair{};
    CWorkList::obj.num[kObjStair] = 0;
    return 1;
}

namespace stair_undo {

int Commit(CStairCommand& module, StairFigures* built, bool join) {
    // The band and the base rectangle come off inverted, as they went on.
    CStairCommand::Feedback().TakeOff();
    STAIR local{};
    local.head = built->head;
    local.line_count = static_cast<int32_t>(built->lines.size());
    local.circle_count = static_cast<int32_t>(built->circles.size());
    local.lines = built->lines.empty() ? nullptr : built->lines.data();
    local.circles = built->circles.empty() ? nullptr : built->circles.data();
    if (CStairList().MakeStair(&local) != 1) return 0;

    // The list wrote the ids into the local arrays: the undo step's copy
    // carries them, so that an undo finds the stair.
    module.AllocUndoStair(&local);
    UndoStair& u = Pending();
    u.record.head = local.head;
    std::copy(built->lines.begin(), built->lines.end(), u.lines.begin());
    std::copy(built->circles.begin(), built->circles.end(), u.circles.begin());
    Record(&u.record, 1, 1, join);
    module.FreeUndoStair();
    module.GetDataFromList();
    // A paint afresh shows the stair as the drawing paints it, over and
    // under the figures where a paint puts it: of its own pixels for a new
    // stair, of the whole window for a changed one, which it takes off
    // where it stood.
    RECT area{};
    for (const LINE& l : built->lines) painted_area::Join(&area, painted_area::Of(command_shared::ToWindow(l)));
    for (const CIRL& c : built->circles) painted_area::Join(&area, painted_area::Of(command_shared::ToWindow(c)));
    painted_area::Repaint(painted_area::Widened(area, painted_area::kMarkReach), !join);
    return 1;
}

}  // namespace stair_undo
