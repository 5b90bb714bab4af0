// What the pillar module's units share: the outline of its parameters, the
// window rectangle kept in the module's statics, the work buffer's block 1
// and the drawing of marks and figures on the drawing window.
#pragma once

#include <algorithm>
#include <cstdint>

#include "draw/draw.h"
#include "shared/command_shared.h"
#include "shared/pillar_command.h"
#include "shared/work_block.h"
#include "structure/pillar_outlines.h"
#include "structure/structure_frame.h"
#include "workset/workset.h"

namespace pillar_steps {

constexpr int kPoints = 0, kLines = 1, kCircles = 2;

// What CPillarCommand::pil_step waits for. Each command counts its own
// steps from 1, so one number names different steps in different commands.
enum Step : int {
    kFirstStep = 1,         // every command's first, where Start and a cancel leave it
    kCreateParameters = 1,  // 622: the dialog's parameters (a click only beeps)
    kCreateWindow = 2,      // 622 in a batch: the window over grid crossings
    kCreatePlace = 3,       // 622: where the pillar goes; in a batch the window's far corner, then the drag base
    kCreateSide = 4,        // 622: the side the pillar lies on from its base point
    kPickPillar = 1,        // 624, 625: the pillar to move or change
    kChangeParameters = 2,  // 625: the dialog's answer for the taken pillar
    kTakenSide = 3,         // 624, 625: the side the taken pillar lies on from its base point
};

inline PillarKind Kind() { return PillarKindOf(CPillarCommand::pil_param.material); }
inline PillarShape Shape() { return CPillarCommand::pil_shape == 2 ? PillarShape::kRound : PillarShape::kSquare; }
inline PillarSize Size() {
    const B_PILLAR& p = CPillarCommand::pil_param;
    PillarSize s;
    s.w = p.size_x;
    s.h = p.size_y;
    s.offset_x = p.offset_x;
    s.offset_y = p.offset_y;
    s.finish = p.finish;
    return s;
}
inline int Group() { return CPillarCommand::pil_pen.attributes.group; }

// The window rectangle as the frame keeps it, over the module's statics.
inline structure_frame::PickWindow Window() {
    return structure_frame::PickWindow{CPillarCommand::pil_window, CPillarCommand::pil_corner1};
}
inline void Keep(const structure_frame::PickWindow& w) {
    CPillarCommand::pil_window = w.open;
    CPillarCommand::pil_corner1 = w.first;
}

// One pillar's figures, as block 1's headers give them.
struct Figures {
    PillarFigureCounts counts;
    LINE lines[kPillarMaxLines]{};
    CIRL circles[kPillarMaxCircles]{};
    PTDT points[kPillarMaxPoints]{};
};

// The figures of one pillar with its corner on `position`, laid on `side`
// of it, with block 1's headers.
inline Figures BuildAt(const DPT& position, const PillarSide& side) {
    Figures f;
    WRK_LST& d = CWorkList::data;
    for (int k = 0; k < kPillarMaxLines; ++k) f.lines[k] = d.line[k];
    for (int k = 0; k < kPillarMaxCircles; ++k) f.circles[k] = d.cirl[k];
    for (int k = 0; k < kPillarMaxPoints; ++k) f.points[k] = d.ptdt[k];
    const double angle = CPillarCommand::pil_param.angle;
    f.counts = BuildPillarOutline(Kind(), Shape(), Size(), position, angle, f.lines, f.circles, f.points);
    ShiftPillarFigures(PillarSideShift(side, Size()), angle, f.counts, f.lines, f.circles, f.points);
    return f;
}

// Block 1 holds `f` (its counts too).
inline void Store(const Figures& f) {
    WRK_LST& d = CWorkList::data;
    for (int k = 0; k < f.counts.lines; ++k) d.line[k] = f.lines[k];
    for (int k = 0; k < f.counts.circles; ++k) d.cirl[k] = f.circles[k];
    for (int k = 0; k < f.counts.points; ++k) d.ptdt[k] = f.points[k];
    d.pos.count[kLines] = f.counts.lines;
    d.pos.count[kCircles] = f.counts.circles;
    d.pos.count[kPoints] = f.counts.points;
}

// Block 1's figures as a Figures (counts cut to one pillar).
inline Figures Block1() {
    Figures f;
    WRK_LST& d = CWorkList::data;
    // The counts are copied first: the work buffer's record is packed.
    const int32_t lines = d.pos.count[kLines], circles = d.pos.count[kCircles], points = d.pos.count[kPoints];
    f.counts.lines = std::clamp<int32_t>(lines, 0, kPillarMaxLines);
    f.counts.circles = std::clamp<int32_t>(circles, 0, kPillarMaxCircles);
    f.counts.points = std::clamp<int32_t>(points, 0, kPillarMaxPoints);
    for (int k = 0; k < f.counts.lines; ++k) f.lines[k] = d.line[k];
    for (int k = 0; k < f.counts.circles; ++k) f.circles[k] = d.cirl[k];
    for (int k = 0; k < f.counts.points; ++k) f.points[k] = d.ptdt[k];
    return f;
}

// `f` drawn on `draw`: `how` as command_shared's feedback colours; a point
// shows as a circle of half its displayed size.
inline void Draw(CDraw& draw, const Figures& f, int how) {
    using namespace command_shared;
    for (int k = 0; k < f.counts.points; ++k) {
        PTDT shown{};
        CZemInfo().BasToDspPoint(&f.points[k], &shown);
        CIRL ring{};
        ring.header = f.points[k].header;
        ring.x = shown.x;
        ring.y = shown.y;
        ring.radius = shown.size / 2;
        ring.start = 0;
        ring.end = 0;
        draw.Circle(&ring);
    }
    for (int k = 0; k < f.counts.lines; ++k) {
        const LINE shown = InColourFor(ToWindow(f.lines[k]), how);
        draw.Line(&shown);
    }
    for (int k = 0; k < f.counts.circles; ++k) {
        const CIRL shown = InColourFor(ToWindow(f.circles[k]), how);
        draw.Circle(&shown);
    }
}

// The base mark (kind 1 drawn, 2 taken off) at base point `p`.
inline void Mark(int kind, const DPT& p) {
    CClientDC dc(command_shared::DrawingWindow());
    CDraw draw(&dc);
    const DPT shown = command_shared::ToWindow(p, Group());
    draw.Mark(kind, &shown);
}

}  // namespace pillar_steps
