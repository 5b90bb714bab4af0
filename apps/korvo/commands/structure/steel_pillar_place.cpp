// Building a steel pillar's outline, dragging it, fixing its reference
// point (a grid crossing under it, else the snapped click), choosing the
// side of that point it lies on, and storing it.
//
// Block 1 holds the outline at rest, block 2 what the screen shows. The
// drag shows the outline upright on the screen whatever the pen group's
// turn; a pillar placed on a crossing takes the grid's turn instead, so
// that its faces follow the grid's axes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "gridset/gridset.h"
#include "shared/command_shared.h"
#include "shared/lent_records.h"
#include "shared/work_block.h"
#include "steelset/steelset.h"
#include "structure/steel_pillar_command.h"
#include "structure/steel_sections.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

using Cmd = CSteelPillarCommand;

LINE& LineOf(int block, int k) { return CWorkList::data.line[(block == 2 ? kWorkHalfPage : 0) + k]; }
CIRL& ArcOf(int block, int k) { return CWorkList::data.cirl[(block == 2 ? kWorkHalfPage : 0) + k]; }

void Shift(LINE* l, double dx, double dy) {
    l->x1 += dx;
    l->y1 += dy;
    l->x2 += dx;
    l->y2 += dy;
}
void Shift(CIRL* c, double dx, double dy) {
    c->x += dx;
    c->y += dy;
}

// Turned counter-clockwise about `centre`: a line's ends and direction, an
// arc whole (its centre, and both its angles by the turn, so that a whole
// circle stays whole). A turn whose cosine is 1 changes nothing.
void Turn(LINE* l, const DPT& centre, double angle) {
    if (std::cos(angle) == 1.0) return;
    const DPT a{l->x1, l->y1}, b{l->x2, l->y2};
    const DPT ta = PtRotate(angle, &centre, &a), tb = PtRotate(angle, &centre, &b);
    l->x1 = ta.x;
    l->y1 = ta.y;
    l->x2 = tb.x;
    l->y2 = tb.y;
    l->angle += angle;
}
void Turn(CIRL* c, const DPT& centre, double angle) {
    if (std::cos(angle) == 1.0) return;
    const DPT at{c->x, c->y};
    const DPT t = PtRotate(angle, &centre, &at);
    c->x = t.x;
    c->y = t.y;
    c->start += angle;
    c->end += angle;
}

// Block `to` = block `from` shifted by (dx, dy).
void ShiftBlock(int from, int to, double dx, double dy) {
    for (int k = 0; k < work_block::Count(kSingleLines); ++k) {
        LINE l = LineOf(from, k);
        Shift(&l, dx, dy);
        LineOf(to, k) = l;
    }
    for (int k = 0; k < work_block::Count(kSingleCircles); ++k) {
        CIRL c = ArcOf(from, k);
        Shift(&c, dx, dy);
        ArcOf(to, k) = c;
    }
}

void TurnBlock(int block, const DPT& centre, double angle) {
    for (int k = 0; k < work_block::Count(kSingleLines); ++k) Turn(&LineOf(block, k), centre, angle);
    for (int k = 0; k < work_block::Count(kSingleCircles); ++k) Turn(&ArcOf(block, k), centre, angle);
}

// Every figure of block 1 turned about `centre` by its own group's angle:
// the outline back at rest after a drag that showed it upright.
void TurnBlock1ByGroups(const DPT& centre) {
    for (int k = 0; k < work_block::Count(kSingleLines); ++k) {
        LINE& l = LineOf(1, k);
        Turn(&l, centre, GroupAngle(l.header.group));
    }
    for (int k = 0; k < work_block::Count(kSingleCircles); ++k) {
        CIRL& c = ArcOf(1, k);
        Turn(&c, centre, GroupAngle(c.header.group));
    }
}

DPT Centre1(CWorkList& work) {
    DPT centre{};
    work.GetCenter1(&centre);
    return centre;
}

// The section of the record into block 1; false for a kind without one.
bool OutlineIntoBlock1(const B_STEEL& param, const H_FIG& pen) {
    steel_sections::SteelOutline out{};
    if (!steel_sections::MakeOutline(param, pen, &out)) return false;
    work_block::ClearPages();
    WRK_LST& d = CWorkList::data;
    const int lines = std::clamp<int32_t>(out.line_count, 0, steel_sections::kOutlineLinesMax);
    const int arcs = std::clamp<int32_t>(out.circle_count, 0, steel_sections::kOutlineArcsMax);
    for (int k = 0; k < lines; ++k) d.line[k] = out.lines[k];
    for (int k = 0; k < arcs; ++k) d.cirl[k] = out.arcs[k];
    d.pos.count[kSingleLines] = lines;
    d.pos.count[kSingleCircles] = arcs;
    return true;
}

// The parameters of the decide record and the flag behind them.
void TakeRecord(const DDE_BUF& event) {
    std::memcpy(&Cmd::stl_param, event.payload, sizeof(B_STEEL));
    std::memcpy(&Cmd::stl_auto, event.payload + sizeof(B_STEEL), sizeof Cmd::stl_auto);
}

// The new pillar and the records it joins, lent to the undo stack as a
// block-1 element with the work buffer's counts set aside meanwhile.
int RecordSteel(const STEEL* records, int n, int mark, bool join) {
    return lent_records::Record(kObjSteel, records, n, mark, join);
}

}  // namespace

// ---- Shared drawing ----

void CSteelPillarCommand::DrawBlock(int block, int how) {
    if (how == kInvert) {
        // The inverted outline is the side step's band, kept in Feedback().
        std::vector<LINE> lines;
        for (int k = 0; k < work_block::Count(kSingleLines); ++k) lines.push_back(ToWindow(LineOf(block, k)));
        Feedback().Lines(lines.data(), static_cast<int>(lines.size()));
        for (int k = 0; k < work_block::Count(kSingleCircles); ++k) Feedback().Circle(ToWindow(ArcOf(block, k)));
        return;
    }
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    for (int k = 0; k < work_block::Count(kSingleLines); ++k) {
        const LINE shown = InColourFor(ToWindow(LineOf(block, k)), how);
        draw.Line(&shown);
    }
    for (int k = 0; k < work_block::Count(kSingleCircles); ++k) {
        const CIRL shown = InColourFor(ToWindow(ArcOf(block, k)), how);
        draw.Circle(&shown);
    }
}

void CSteelPillarCommand::MarkBlock1(int mode) {
    if (mode == 2) {
        work_block::Unmark();
        return;
    }
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    work_block::DrawMarked(draw, mode, CWorkList::data.line, work_block::Count(kSingleLines), CWorkList::data.cirl,
                           work_block::Count(kSingleCircles));
}

void CSteelPillarCommand::SelectBlock1(int mode) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    work_block::DrawSelected(draw, mode);
}

void CSteelPillarCommand::ReferenceMark(int mode) {
    CClientDC dc(DrawingWindow());
    const DPT at = ToWindow(stl_ref, stl_pen.attributes.group);
    CDraw(&dc).Mark(mode, &at);
}

DPT CSteelPillarCommand::EventBase() const { return ToBase(mouse_pt.x, mouse_pt.y, stl_pen.attributes.group); }

// ---- Building ----

int CSteelPillarCommand::BuildOutline() {
    TakeRecord(event);
    if (!OutlineIntoBlock1(stl_param, stl_pen.attributes)) {
        // A kind without a section: nothing to place, the dialog again.
        RefuseBeep();
        ReopenDialog();
        return 0;
    }
    RecordMemoryFile();
    stl_step = kCreatePlace;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.pt[0] = Centre1(*this);
    return 1;
}

int CSteelPillarCommand::RebuildOutline() {
    const DPT shown = ToWindow(stl_param.position, stl_pen.attributes.group);
    mouse_pt = POINT{cutup(shown.x), cutup(shown.y)};
    if (SteelHooks().move_cursor) SteelHooks().move_cursor(mouse_pt.x, mouse_pt.y);
    B_STEEL next{};
    std::memcpy(&next, event.payload, sizeof next);
    steel_sections::SteelOutline probe{};
    if (!steel_sections::MakeOutline(next, stl_pen.attributes, &probe)) {
        // A kind without a section: the taken pillar stays as it is shown.
        RefuseBeep();
        if (SteelHooks().load_record) SteelHooks().load_record(stl_param);
        return 0;
    }
    // The taken pillar, shown selected where it stood, leaves the screen
    // by a paint afresh (it is out of the drawing), which keeps whatever
    // lay under it; its reference point is marked again.
    DspRedraw();
    ReferenceMark(1);
    // The dialog gives the section and the offsets; the place and the turn
    // stay the pillar's own.
    const DPT at = stl_param.position;
    const double angle = stl_param.angle;
    TakeRecord(event);
    stl_param.position = at;
    stl_param.angle = angle;
    OutlineIntoBlock1(stl_param, stl_pen.attributes);
    CentreOn(at);
    stl_step = kTakenPlace;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    stl_ref = at;
    return 1;
}

// ---- Dragging and placing ----

int CSteelPillarCommand::DragOutline() {
    if (stl_step == kCreatePlace) {
        DPT cursor{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
        // The last move's image comes off through the feedback set, so the
        // drag's step only draws the new one, which the set then records.
        Feedback().TakeOff(CFeedback::kBand);
        CZemInfo::f_dsp.repainted = 1;
        DragWrkList(&cursor, -1, -1, 1.0, 1.0, -GroupAngle(GetSelectedGroup()));
        Feedback().DragImage();
        return 0;
    }
    if (stl_step == kCreateSide) return PreviewSide(stl_param.angle, stl_ref);
    return 0;
}

int CSteelPillarCommand::PlaceAtClick() {
    // The drag image comes off as it went on, inverted: a paint in the
    // background's colour would cut the figures under it.
    Feedback().TakeOff(CFeedback::kBand);
    const int group = stl_pen.attributes.group;
    DPT snapped{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
    DPT found = snapped;
    if (Snap(mouse_pt, &found) != -1) snapped = found;
    stl_ref = ToBase(snapped.x, snapped.y, group);
    stl_grid = -1;
    stl_param.angle = 0;

    DPT lo{}, hi{};
    GetOutsideRect2(&lo, &hi);
    CStreetList grids;
    bool crossing = false;
    for (int32_t g = 0; g < CStreetList::No && !crossing; ++g) {
        const int32_t xs = CStreetList::data[g].param.x_pitch_count;
        const int32_t ys = CStreetList::data[g].param.y_pitch_count;
        for (int32_t i = 0; i <= xs && !crossing; ++i) {
            for (int32_t j = 0; j <= ys && !crossing; ++j) {
                DPT p{};
                if (grids.GetCrossPt(g, i, j, &p) != 1) continue;
                if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) continue;
                crossing = true;
                stl_ref = p;
                stl_grid = g;
                stl_param.angle = CStreetList::data[g].param.angle;
            }
        }
    }
    stl_param.position = stl_ref;

    // The point of the outline that lay under the cursor comes onto the
    // reference point.
    const DPT c = EventBase();
    ShiftBlock(2, 1, stl_ref.x - c.x, stl_ref.y - c.y);
    if (crossing) TurnBlock1ByGroups(stl_ref);
    RecordMemoryFile();

    const double width = hi.x - lo.x, height = hi.y - lo.y;
    const double offset_x = stl_param.offset_x, offset_y = stl_param.offset_y;
    if (width == 2 * offset_x && height == 2 * offset_y) {
        const DPT shown = ToWindow(stl_ref, group);
        mouse_pt = POINT{cutup(shown.x), cutup(shown.y)};
        CZemInfo::f_dsp.repainted = 1;
        PreviewSide(stl_param.angle, stl_ref);
        CommitPillar();
        stl_step = kCreatePlace;
    } else {
        ReferenceMark(1);
        stl_step = kCreateSide;
        CZemInfo::f_dsp.repainted = 1;
    }
    return 1;
}

int CSteelPillarCommand::PreviewSide(double angle, DPT centre) {
    DPT lo{}, hi{};
    GetOutsideRect1(&lo, &hi);
    const double w = std::fabs(hi.x - lo.x), v = std::fabs(hi.y - lo.y);
    TopWorkList();
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;

    const DPT c = EventBase(), p = stl_ref;
    const double offset_x = stl_param.offset_x, offset_y = stl_param.offset_y;
    double sx = 0, sy = 0;
    if (c.x > p.x + w / 2) {
        sx = w / 2 - offset_x;
    } else if (c.x < p.x - w / 2) {
        sx = -(w / 2 - offset_x);
    }
    if (c.y > p.y + v / 2) {
        sy = v / 2 - offset_y;
    } else if (c.y < p.y - v / 2) {
        sy = -(v / 2 - offset_y);
    }
    ShiftBlock(1, 2, sx, sy);
    TurnBlock(2, centre, angle);
    DrawBlock(2, kInvert);
    RecordMemoryFile();
    return 1;
}

int CSteelPillarCommand::CommitPillar() {
    stl_param.group = static_cast<int16_t>(stl_pen.attributes.group);
    const int lines = work_block::Count(kSingleLines), arcs = work_block::Count(kSingleCircles);
    LINE l[kWorkHalfPage] = {};
    CIRL c[kWorkHalfPage] = {};
    for (int k = 0; k < lines; ++k) l[k] = LineOf(2, k);
    for (int k = 0; k < arcs; ++k) c[k] = ArcOf(2, k);
    B_STEEL param = stl_param;
    if (CSteelList().MakePillar(&param, l, c) != 1) {
        // Nothing was stored: the outline stays where the user put it.
        RefuseBeep();
        return 0;
    }
    GetDataFromList();
    const STEEL stored = CSteelList::data[CSteelList::No - 1];
    // A change adds the new pillar to the step its take opened, so that one
    // undo takes the whole change back.
    const bool join = stl_cmd != kCreate && stl_taken_out == 1;
    RecordSteel(&stored, 1, 1, join);
    stl_taken_out = 0;

    if (MarkShown()) ReferenceMark(2);
    Feedback().TakeOff(CFeedback::kBand);
    if (stl_cmd == kCreate && stl_grid == -1) TurnBlock1ByGroups(stl_ref);
    RecordMemoryFile();
    stl_step = kCreatePlace;
    CZemInfo::ms.pt[0] = Centre1(*this);
    // One paint of the window afresh shows the stored pillar as the drawing
    // paints it, over and under the figures where a paint puts it, and
    // takes a moved or changed pillar off where it stood.
    DspRedraw();
    return 1;
}

void CSteelPillarCommand::CentreOn(const DPT& at) {
    // The box is taken from the pages as written: block 1 is written first.
    RecordMemoryFile();
    const DPT centre = Centre1(*this);
    ShiftBlock(1, 1, at.x - centre.x, at.y - centre.y);
    RecordMemoryFile();
}

int CSteelPillarCommand::Record(const STEEL* records, int n, int mark, bool join) {
    return RecordSteel(records, n, mark, join);
}
