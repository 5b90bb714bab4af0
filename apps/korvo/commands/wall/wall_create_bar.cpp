// What 606 takes from the wall dialog and its constraint bar: the decided
// parameters, a typed angle and length that fix the end point, and the
// base-point offset that moves the start point by a given distance in a
// direction shown with the mouse or typed.
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "shared/command_shared.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wall/wall_create_shared.h"
#include "zeminfo/zeminfo.h"

using wall_command::Shared;

using namespace command_shared;
using namespace wall_create;

namespace {

bool Finite(double v) { return std::isfinite(v); }

// The record's payload holds `bytes` bytes.
bool Holds(const DDE_BUF& record, size_t bytes) {
    const int32_t length = record.length;
    return length >= 16 && static_cast<size_t>(length - 16) >= bytes;
}

// The offset mark in point record 0 and the line from the start to it,
// shown inverted as a band of CWallCommand::Feedback().
void ShowOffsetMark() {
    const PTDT kept = CWorkList::data.ptdt[0];
    const DPT y{kept.x, kept.y};
    const int group = Shared().wall_pen.group;
    PTDT mark = kept;
    mark.header = Shared().wall_pen;
    mark.header.line_kind = 2;
    const DPT at = ToWindow(y, group);
    mark.x = at.x;
    mark.y = at.y;
    mark.size = 5;
    mark.angle = 0;
    LINE l{};
    l.header = Shared().wall_pen;
    SetEnds(l, Shared().wall_param.start, y);
    const LINE shown = ToWindow(l);
    CWallCommand::Feedback().Figure(
        [mark, shown](CDraw& draw) {
            PTDT point = mark;
            LINE line = shown;
            draw.Point(&point);
            draw.Line(&line);
        },
        CFeedback::kBand);
}

void EraseOffsetMark() { CWallCommand::Feedback().TakeOff(CFeedback::kBand); }

// The candidate base point the offset gives for direction point X.
DPT OffsetPoint(DPT x) {
    const DPT p = Shared().wall_param.start;
    Straighten(&x, p);
    const double theta = std::atan2(x.y - p.y, x.x - p.x);
    return DPT{p.x + Shared().bar_offset * std::cos(theta), p.y + Shared().bar_offset * std::sin(theta)};
}

void MoveBasePoint(const DPT& y) {
    EraseOffsetMark();
    Shared().wall_param.start = y;
    Shared().wall_param.end = y;
    Shared().bar_mode = 0;
    CZemInfo::f_dsp.repainted = 1;
}

// The end point fixed by a typed angle and length: a single wall waits for
// its side (a centred one is made at once), a wall of a chain is finished
// as by a click at that point.
void FixTypedEnd(CWallCommand& cmd) {
    const DPT end = Shared().wall_param.end;
    if (Shared().chain_count == 0) {
        if (ShortGuide(Shared().wall_param.start, end)) {
            RefuseBeep();
            return;
        }
        CWallCommand::Feedback().TakeOff(CFeedback::kBand);
        cmd.BuildOutline(Shared().wall_param.start, end);
        ShowBufferLines(0, 8);
        CZemInfo::f_dsp.repainted = 0;
        Shared().wall_step = CWallCommand::kCreateSide;
        if (Centred(Shared().wall_param)) cmd.CommitWall();
        ShowBar(0);
        return;
    }
    // The previous wall's faces are taken from the kept frame there.
    FinishWallAt(cmd, end);
}

}  // namespace

int CWallCreateCommand::ApplyCreateParams() {
    const int code = event.code;
    switch (code) {
        case kDecide: {
            WALL_DECIDE decide{};
            if (!Holds(event, sizeof decide)) return 1;
            std::memcpy(&decide, event.payload, sizeof decide);
            if (!FiniteParams(decide.params)) {
                RefuseBeep();
                return 1;
            }
            // A band on the screen goes with the wall it was for.
            if (Shared().wall_step == kCreateEnd || Shared().wall_step == kCreateSide) {
                Feedback().TakeOff(CFeedback::kBand);
                CZemInfo::f_dsp.repainted = 1;
            }
            Shared().chain_count = decide.continuous != 0 ? 1 : 0;
            Shared().auto_side = decide.auto_side;
            Shared().wall_param = decide.params;
            if (Shared().auto_side == 1 || Shared().chain_count != 0) Shared().wall_param.offset = Shared().wall_param.thickness / 2;
            Shared().wall_step = kCreateStart;
            Shared().bar_state = 0;
            return 1;
        }
        case kBarAngle: {
            const double a = PayloadValue(event, 0);
            if (!Holds(event, sizeof a) || !Finite(a)) return 1;
            Shared().bar_angle = a;
            if (Shared().bar_state == 3) {
                Shared().bar_state = 2;
                const double g = GroupAngle(Shared().wall_pen.group);
                const DPT p = Shared().wall_param.start;
                Shared().wall_param.end = DPT{p.x + Shared().bar_length * std::cos(a - g), p.y + Shared().bar_length * std::sin(a - g)};
            } else {
                Shared().bar_state = 6;
            }
            break;
        }
        case kBarLength: {
            const double len = PayloadValue(event, 0);
            if (!Holds(event, sizeof len) || !Finite(len)) return 1;
            Shared().bar_length = len;
            if (Shared().bar_state == 6) {
                Shared().bar_state = 2;
                const DPT p = Shared().wall_param.start, e = Shared().wall_param.end;
                // Before the band has run the end lies on the start: the
                // typed direction stands.
                const double phi = (e.x == p.x && e.y == p.y) ? Shared().bar_angle - GroupAngle(Shared().wall_pen.group)
                                                             : std::atan2(e.y - p.y, e.x - p.x);
                Shared().bar_angle = phi;
                Shared().wall_param.end = DPT{p.x + len * std::cos(phi), p.y + len * std::sin(phi)};
            } else {
                Shared().bar_state = 3;
            }
            break;
        }
        case kBarRelease:
            Shared().bar_angle = 0;
            Shared().bar_length = 0;
            Shared().bar_state = 0;
            return 1;
        default: return 1;
    }
    // Only while an end point is being drawn does a fixed end make a wall;
    // the next start click begins afresh.
    if (Shared().bar_state == 2 && Shared().wall_step == kCreateEnd) FixTypedEnd(*this);
    return 1;
}

int CWallCreateCommand::SetBarMode(int mode) {
    if (Shared().wall_cmd == kCreate) Shared().bar_mode = mode;
    return 1;
}

int CWallCreateCommand::BeginBaseOffset() {
    if (Shared().wall_cmd != kCreate) return 0;
    const double distance = PayloadValue(event, 0);
    if (!Holds(event, sizeof distance) || !Finite(distance)) {
        RefuseBeep();
        return 1;
    }
    Shared().bar_offset = distance;
    Feedback().TakeOff(CFeedback::kBand);
    Shared().bar_mode = kBarOffset;
    CZemInfo::f_dsp.repainted = 1;
    CWorkList::data.ptdt[0] = PTDT{};
    return 1;
}

int CWallCreateCommand::DragBaseOffset() {
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    const DPT y = OffsetPoint(MouseBase());
    PTDT& mark = CWorkList::data.ptdt[0];
    mark.header.line_kind = 2;
    mark.x = y.x;
    mark.y = y.y;
    ShowOffsetMark();
    return 1;
}

int CWallCreateCommand::ClickBaseOffset() {
    DPT x{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
    DPT snapped = x;
    if (Snap(mouse_pt, &snapped) != -1) x = snapped;
    MoveBasePoint(OffsetPoint(ToBase(x.x, x.y, Shared().wall_pen.group)));
    ShowBar(1);
    return 1;
}

int CWallCreateCommand::ApplyBaseOffset() {
    const int code = event.code;
    if (code == kBarAngle) {
        const double a = PayloadValue(event, 0);
        if (!Holds(event, sizeof a) || !Finite(a)) return 1;
        // The typed direction is taken in the group's own frame.
        const DPT p = Shared().wall_param.start;
        MoveBasePoint(DPT{p.x + Shared().bar_offset * std::cos(a), p.y + Shared().bar_offset * std::sin(a)});
    } else if (code == kBarRelease) {
        EraseOffsetMark();
        Shared().wall_param.end = Shared().wall_param.start;
        Shared().bar_mode = 0;
        CZemInfo::f_dsp.repainted = 1;
    }
    return 1;
}
