// Walls joined to each other: 611 join and 612 merge pick two walls and
// hand the pair to the junction fitting; 613 draws a new wall at right
// angles to a picked straight base wall, from the base wall's axis to the
// cursor (or from a base point chosen inside the base wall), committed by a
// click or by a typed length. Also the wall under a window point, which the
// split and the cut pick with.
#include <cmath>
#include <cstring>

#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wall/wall_pieces.h"

using wall_command::Shared;

using namespace command_shared;
using namespace wall_pieces;

namespace {

// A guide shorter than this makes a wall without a direction (its frame
// counts as disabled), so the perpendicular wall refuses it.
constexpr double kShortestGuide = 0.08;

// The base wall's axis: from the middle of its body's start cap to the
// middle of its end cap.
LINE BaseAxis(const WALL& w) {
    return Segment(Mid(w.frame[0].straight.lines[2]), Mid(w.frame[0].straight.lines[3]));
}

// The straight frame held in buffer lines 0-7.
FRAME1 BufferFrame() {
    FRAME1 f{};
    for (int k = 0; k < 8; ++k) f.sides[k / 4].lines[k % 4] = CWorkList::data.line[k];
    return f;
}

// Buffer lines 0-7 in the wall pen.
void PenBufferLines() {
    for (int k = 0; k < 8; ++k) CWorkList::data.line[k].header = Shared().wall_pen;
}

void DrawBufferLines(int how, int n) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    for (int k = 0; k < n && k < kWorkPageRecords; ++k) DrawLine(draw, CWorkList::data.line[k], how);
}

// Buffer lines 0-7 shown inverted, as the band of CWallCommand::Feedback().
// A band is taken off by inverting it again, which gives back the figures
// under it as they were.
void ShowBufferBand() {
    LINE shown[8];
    for (int k = 0; k < 8; ++k) shown[k] = ToWindow(CWorkList::data.line[k]);
    CWallCommand::Feedback().Lines(shown, 8);
}

int BufferLines() {
    const int n = CWorkList::data.pos.count[1];
    return n < 0 ? 0 : (n > kWorkHalfPage ? kWorkHalfPage : n);
}

// The new wall of buffer lines 0-7 appended, fitted and recorded as one
// undo step; the display list rebuilt.
void CommitPerpWall() {
    FRAME1 frame = BufferFrame();
    CWallList walls;
    if (walls.MakeWall(&Shared().wall_param, &frame) != 1) {
        RefuseBeep();
        return;
    }
    CBundleObject bundle;
    bundle.PackByWall(CWallList::No - 1);
    CDisplayList view;
    view.GetDataFromList();
    RecordWall(CWallList::data[CWallList::No - 1], 1, true);
}

// The perpendicular wall's step ended: back to the base wall's pick.
void EndPerpWall() {
    Shared().wall_step = CWallCommand::kPickWall;
    Shared().bar_state = 0;
    CZemInfo::ms.state = 0;
    Work work;
    work.ClearBuffer();
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
}

}  // namespace

long CWallCommand::FindWallAt(int x, int y, B_WALL* param) {
    const long i = WallUnder(POINT{x, y});
    if (i >= 0 && param != nullptr) std::memcpy(param, &CWallList::data[i].param, sizeof *param);
    return i;
}

// ---- 611 join and 612 merge ----

namespace {

// One wall of the pair picked at the cursor, shown selected. A second pick
// of the first wall is refused: a wall cannot be fitted to itself.
int PickJoinWall(CWallCommand& m) {
    Work work;
    work.ClearBuffer();
    const long i = WallUnder(m.mouse_pt);
    if (i < 0) return 1;
    if (Shared().wall_step == CWallCommand::kJoinSecond && i == Shared().pick_wall) {
        RefuseBeep();
        return 1;
    }
    const WALL& w = CWallList::data[i];
    const DPT p = ToBase(m.mouse_pt.x, m.mouse_pt.y, w.param.group);
    if (Shared().wall_step == CWallCommand::kPickWall) {
        Shared().pick_wall = static_cast<int32_t>(i);
        Shared().click_pts[0] = p;
    } else {
        Shared().pick_wall2 = static_cast<int32_t>(i);
        Shared().click_pts[1] = p;
    }
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    SelectWall(draw, w, 1);
    ++Shared().wall_step;
    if (Shared().wall_step == CWallCommand::kJoinPair) {
        SelectWall(draw, CWallList::data[Shared().pick_wall], 2);
        SelectWall(draw, CWallList::data[Shared().pick_wall2], 2);
    }
    return 1;
}

}  // namespace

int CWallJoinCommand::JoinClick() {
    if (Shared().wall_step == kPickWall || Shared().wall_step == kJoinSecond) PickJoinWall(*this);
    if (Shared().wall_step == kJoinPair) {
        JoinWallPair(Shared().pick_wall, Shared().pick_wall2);
        // Whatever the fitting answered, the pair is done with.
        Shared().wall_step = CWallCommand::kPickWall;
        std::memset(Shared().click_pts, 0, sizeof Shared().click_pts);
    }
    return 1;
}

// ---- 613 perpendicular join ----

namespace {

int PickBaseWall(CWallCommand& m) {
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (int k = 0; k < BufferLines(); ++k) {
            const LINE shown = ToWindow(CWorkList::data.line[k]);
            draw.MarkLine(2, &shown);
            DrawLine(draw, CWorkList::data.line[k], kCommitted);
        }
    }
    const long i = m.FindWallAt(m.mouse_pt.x, m.mouse_pt.y, &Shared().wall_param);
    Shared().pick_wall = static_cast<int32_t>(i);
    if (i >= 0) {
        if (CWallList::data[i].circle_count == 0) Shared().wall_step = CWallCommand::kPerpPlace;
        Shared().wall_pen.group = CWallList::data[i].param.group;
    }
    Shared().bar_state = 0;
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.state = 1;
    Work work;
    work.ClearBuffer();
    return 1;
}

// The band's guide without a direction, or one too short to make a wall.
bool ShortGuide() {
    const B_WALL& p = Shared().wall_param;
    return Distance(p.start, p.end) < kShortestGuide;
}

int PlacePerpWall(CWallCommand& m) {
    if (!ValidWall(Shared().pick_wall)) return 1;
    const WALL& base = CWallList::data[Shared().pick_wall];
    const DPT p = SnappedBase(m.mouse_pt, Shared().wall_param.group);
    FRAME1 base_frame{};
    base_frame.sides[0] = base.frame[0].straight;
    base_frame.sides[1] = base.frame[1].straight;
    CBundleObject bundle;
    if (bundle.PtInsideFrame(&p, &base_frame) == 1) {
        Shared().click_pts[0] = Foot(p, BaseAxis(base));
        Shared().bar_state = 1;
        return 1;
    }
    // Only the length follows the snapped click; the direction stays that
    // of the last band. A band never drawn, or without a direction, or a
    // click that leaves a guide too short for a wall, is refused.
    if (BufferLines() < 8) {
        RefuseBeep();
        return 1;
    }
    const LINE axis = Segment(Mid(CWorkList::data.line[2]), Mid(CWorkList::data.line[3]));
    B_WALL& param = Shared().wall_param;
    const DPT end = Foot(p, axis);
    if (axis.length < kShortestGuide || Distance(param.start, end) < kShortestGuide) {
        RefuseBeep();
        return 1;
    }
    CWallCommand::Feedback().TakeOff(CFeedback::kBand);
    param.end = end;
    m.BuildOutline(param.start, param.end);
    PenBufferLines();
    CommitPerpWall();
    EndPerpWall();
    return 1;
}

}  // namespace

int CWallPerpJoinCommand::PerpJoinClick() {
    switch (Shared().wall_step) {
        case kPickWall: return PickBaseWall(*this);
        case kPerpPlace: return PlacePerpWall(*this);
        default: return 0;
    }
}

int CWallPerpJoinCommand::PerpWallDrag() {
    if (!ValidWall(Shared().pick_wall)) return 1;
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    const LINE axis = BaseAxis(CWallList::data[Shared().pick_wall]);
    const DPT p = ToBase(mouse_pt.x, mouse_pt.y, Shared().wall_param.group);
    const DPT f = Foot(p, axis);
    Shared().wall_param.start = f;
    Shared().wall_param.end = p;
    if (Shared().bar_state == 1) {
        const DPT shift = Minus(Shared().click_pts[0], f);
        Shared().wall_param.start = Plus(Shared().wall_param.start, shift);
        Shared().wall_param.end = Plus(Shared().wall_param.end, shift);
    }
    BuildOutline(Shared().wall_param.start, Shared().wall_param.end);
    PenBufferLines();
    ShowBufferBand();
    CWorkList::data.pos.count[1] = 8;
    SaveBufferPages();
    return 1;
}

int CWallPerpJoinCommand::EnterPerpLength() {
    if (Shared().wall_step != kPerpPlace || BufferLines() < 8 || ShortGuide()) {
        RefuseBeep();
        return 0;
    }
    double length = Distance(Shared().wall_param.start, Shared().wall_param.end);
    if (!WallHooks().ask_amount || WallHooks().ask_amount(&length) != 1) return 0;
    const DPT u = Unit(Shared().wall_param.start, Shared().wall_param.end);
    const DPT end = Plus(Shared().wall_param.start, Times(u, length));
    if (!std::isfinite(length) || Distance(Shared().wall_param.start, end) < kShortestGuide) {
        RefuseBeep();
        return 0;
    }
    CWallCommand::Feedback().TakeOff(CFeedback::kBand);
    Shared().wall_param.end = end;
    BuildOutline(Shared().wall_param.start, Shared().wall_param.end);
    PenBufferLines();
    DrawBufferLines(kCommitted, 8);
    CommitPerpWall();
    EndPerpWall();
    return 1;
}
