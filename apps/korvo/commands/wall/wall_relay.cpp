// A changed wall laid again: the parameters decided for 609, the work
// buffer made ready for a straight or an arc outline, and the commit of an
// arc wall that 608 and 609 share.
#include <cmath>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "draw/draw.h"
#include "shared/command_shared.h"
#include "shared/work_block.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wall/wall_create_shared.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

using wall_command::Shared;

using namespace command_shared;
using namespace wall_create;

namespace {

int Clamped(int32_t n) { return n < 0 ? 0 : (n > kWorkHalfPage ? kWorkHalfPage : n); }

// Where the cursor goes for the re-lay: the middle of the guide, for an arc
// wall the middle of its guide arc (the chord's middle lies off the wall).
DPT GuideMiddle() {
    const DPT s = Shared().wall_param.start, e = Shared().wall_param.end;
    if (Shared().frame_kind == 2) {
        // An arc frame is kept at the head of each side.
        ARC_SIDE body{};
        std::memcpy(&body, &Shared().frame_buf.sides[0], sizeof body);
        const CIRL face = body.faces[0];
        const double r = std::hypot(s.x - face.x, s.y - face.y);
        double sweep = face.end - face.start;
        while (sweep < 0) sweep += 2 * CWallCommand::kPi;
        const double mid = face.start + sweep / 2;
        if (r > 0 && std::isfinite(mid)) return DPT{face.x + r * std::cos(mid), face.y + r * std::sin(mid)};
    }
    return DPT{(s.x + e.x) / 2, (s.y + e.y) / 2};
}

}  // namespace

int CWallChangeCommand::ApplyChangedParams() {
    WALL_DECIDE decide{};
    const int32_t length = event.length;
    if (length < 16 || static_cast<size_t>(length - 16) < sizeof decide) return 1;
    std::memcpy(&decide, event.payload, sizeof decide);
    if (!FiniteParams(decide.params)) {
        RefuseBeep();
        return 1;
    }
    Shared().chain_count = decide.continuous;
    Shared().auto_side = decide.auto_side;
    Shared().wall_param = decide.params;
    if (Shared().auto_side == 1) Shared().wall_param.offset = Shared().wall_param.thickness / 2;

    const DPT middle = ToWindow(GuideMiddle(), Shared().wall_pen.group);
    mouse_pt = POINT{static_cast<LONG>(std::lround(middle.x)), static_cast<LONG>(std::lround(middle.y))};
    if (WallHooks().set_cursor) WallHooks().set_cursor(mouse_pt.x, mouse_pt.y);
    {
        // The picked wall's figures, shown selected since the pick, leave
        // the screen.
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        const int lines = Clamped(CWorkList::data.pos.count[1]);
        const int circles = Clamped(CWorkList::data.pos.count[2]);
        for (int k = 0; k < lines; ++k) {
            LINE shown = ToWindow(CWorkList::data.line[k]);
            draw.SelectedLine(2, &shown);
            shown = InColourFor(shown, kBackground);
            draw.Line(&shown);
        }
        for (int k = 0; k < circles; ++k) {
            CIRL shown = ToWindow(CWorkList::data.cirl[k]);
            draw.SelectedCircle(2, &shown);
            shown = InColourFor(shown, kBackground);
            draw.Circle(&shown);
        }
    }
    Shared().wall_step = CWallCommand::kChangePlace;
    CZemInfo::f_dsp.repainted = 1;
    Shared().chain_count = 0;
    if (Shared().frame_kind == 1) PrepareStraightBuffer();
    if (Shared().frame_kind == 2) PrepareArcBuffer();
    if (!Centred(Shared().wall_param)) return 1;
    // A centred wall lies the same on either side of its guide: it is laid
    // at once, an arc wall with the arc operations.
    // Laid as the click of step 3 lays it, so that the openings and
    // fittings standing in the wall follow it.
    const int made = Shared().frame_kind == 1 || Shared().frame_kind == 2 ? CommitChangedWall() : 0;
    if (made == 1) {
        Shared().wall_step = CWallCommand::kPickWall;
        work_block::ClearPages();
    }
    return 1;
}

int CWallChangeCommand::PrepareStraightBuffer() {
    work_block::ClearPages();
    SetOutlineHeaders(0);
    CWorkList::data.pos.count[1] = 8;
    SaveBufferPages();
    return 1;
}

int CWallChangeCommand::PrepareArcBuffer() {
    work_block::ClearPages();
    for (int k = 0; k < 4; ++k) {
        const H_FIG pen = k < 2 ? Shared().wall_pen : Shared().finish_pen;
        CWorkList::data.cirl[k].header = pen;
        CWorkList::data.line[k].header = pen;
    }
    CWorkList::data.pos.count[1] = 4;
    CWorkList::data.pos.count[2] = 4;
    SaveBufferPages();
    return 1;
}

int CWallCommand::CommitArcWall() {
    // An outline without its arcs (the band never ran) makes no wall.
    for (int k = 1; k <= 4; ++k) {
        const double r = CWorkList::data.cirl[k].radius;
        if (!(r > 0) || !std::isfinite(r)) {
            RefuseBeep();
            return 0;
        }
    }
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (int k = 1; k <= 4; ++k) {
            const LINE line = InColourFor(ToWindow(CWorkList::data.line[k]), kBackground);
            draw.Line(&line);
            const CIRL arc = InColourFor(ToWindow(CWorkList::data.cirl[k]), kBackground);
            draw.Circle(&arc);
        }
    }
    // The band is painted over in the background's colour.
    Feedback().Forget(CFeedback::kBand);
    Shared().wall_param.group = Shared().wall_pen.group;
    FRAME2 frame{};
    for (int side = 0; side < 2; ++side) {
        ARC_SIDE& s = frame.sides[side];
        s.faces[0] = CWorkList::data.cirl[1 + 2 * side];
        s.faces[1] = CWorkList::data.cirl[2 + 2 * side];
        s.caps[0] = CWorkList::data.line[1 + 2 * side];
        s.caps[1] = CWorkList::data.line[2 + 2 * side];
    }
    B_WALL param = Shared().wall_param;
    CWallList().MakeWall(&param, &frame);
    const long made = CWallList::No - 1;
    CBundleObject().PackByWall(made);
    SettleNewWall(*this, made);
    return 1;
}
