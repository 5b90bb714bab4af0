// The envelope update (648): the wall, pillar or body the user clicks is
// renewed against what stands round it, and the element under the cursor
// is marked while the mouse moves, walls before pillars before bodies.
//
// Each kind keeps its own record of the element it marked, so that a mark
// of one kind is never taken off with the index of another; a mark of a
// later kind goes as soon as an earlier kind is found under the cursor.
#include <algorithm>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "bodyset/bodyset.h"
#include "draw/draw.h"
#include "pillarset/pillarset.h"
#include "shared/command_shared.h"
#include "shared/work_block.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

using wall_command::Shared;

using namespace command_shared;

namespace {

// The drawn figures of one element.
struct Figures {
    const LINE* lines;
    int line_count;
    const CIRL* circles;
    int circle_count;
};

int Clamped(int32_t n) { return std::clamp<int32_t>(n, 0, kElementFigures); }

Figures WallFigures(long i) {
    const WALL& w = CWallList::data[i];
    return Figures{w.lines, Clamped(w.line_count), w.circles, Clamped(w.circle_count)};
}
Figures PillarFigures(long i) {
    const PILLAR& p = CPillarList::data[i];
    return Figures{p.lines, Clamped(p.line_count), p.circles, Clamped(p.circle_count)};
}
Figures BodyFigures(long i) {
    const KUTAI& k = CKutaiList::data[i];
    return Figures{k.lines, Clamped(k.line_count), k.circles, Clamped(k.circle_count)};
}

// A figure the user may pick: its group active, its layer editable.
bool Pickable(const H_FIG& h) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || h.group < 0 || h.group >= t->head.groups || h.layer < 0 || h.layer >= t->head.layers) {
        return false;
    }
    return (t->group[h.group].flags & kGroupStateMask) == 1 && t->layer[h.layer].state == kStateEditable;
}

bool UnderCursor(const Figures& f, POINT at) {
    CZemInfo zem;
    for (int k = 0; k < f.line_count; ++k) {
        if (!Pickable(f.lines[k].header)) continue;
        const LINE shown = ToWindow(f.lines[k]);
        DPT end{};
        if (zem.IsLine(at, &shown, &end) != 0) return true;
    }
    for (int k = 0; k < f.circle_count; ++k) {
        if (!Pickable(f.circles[k].header)) continue;
        const CIRL shown = ToWindow(f.circles[k]);
        if (zem.IsCircle(at, &shown) != 0) return true;
    }
    return false;
}

// The first element of a list under the cursor, -1 for none.
long FirstUnder(long count, Figures (*figures)(long), POINT at) {
    for (long i = 0; i < count; ++i) {
        if (UnderCursor(figures(i), at)) return i;
    }
    return -1;
}

void Mark(const Figures& f, int mode) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    for (int k = 0; k < f.line_count; ++k) {
        const LINE shown = ToWindow(f.lines[k]);
        draw.MarkLine(mode, &shown);
    }
    for (int k = 0; k < f.circle_count; ++k) {
        const CIRL shown = ToWindow(f.circles[k]);
        draw.MarkCircle(mode, &shown);
    }
}

// The marked element's figures held in the work buffer, where the click
// takes the marks off.
void HoldFigures(CWallCommand& module, const Figures& f) {
    std::memcpy(CWorkList::data.line, f.lines, sizeof(LINE) * static_cast<size_t>(f.line_count));
    std::memcpy(CWorkList::data.cirl, f.circles, sizeof(CIRL) * static_cast<size_t>(f.circle_count));
    CWorkList::data.pos.count[1] = f.line_count;
    CWorkList::data.pos.count[2] = f.circle_count;
    module.SaveBufferPages();
}

// The hover of one kind: which element it marked (-1 none).
struct KindHover {
    long marked = -1;
    int32_t* (*count)();
    Figures (*figures)(long);
};

int32_t NoPillars = 0;
int32_t* PillarCount() { return CPillarList::data != nullptr ? &CPillarList::No : &NoPillars; }
int32_t* BodyCount() { return CKutaiList::data != nullptr ? &CKutaiList::No : &NoPillars; }

KindHover g_pillar{-1, PillarCount, PillarFigures};
KindHover g_body{-1, BodyCount, BodyFigures};

bool Valid(const KindHover& h, long i) { return i >= 0 && i < *h.count(); }

// Takes the kind's mark off, if any.
void Drop(KindHover& h) {
    if (Valid(h, h.marked)) Mark(h.figures(h.marked), 2);
    h.marked = -1;
}

// The element of the kind under the cursor marked (the old one unmarked);
// the same element at consecutive moves is left as it is. 1 when found.
int Hover(CWallCommand& module, KindHover& h) {
    const long prev = h.marked;
    const long found = FirstUnder(*h.count(), h.figures, module.mouse_pt);
    if (found == prev && found != -1) return 1;
    Drop(h);
    if (found == -1) return 0;
    h.marked = found;
    Shared().hover_wall = static_cast<int32_t>(found);
    const Figures f = h.figures(found);
    Mark(f, 1);
    HoldFigures(module, f);
    return 1;
}

}  // namespace

int CWallEnvelopeCommand::EnvelopeHover() {
    if (HoverWall() == 1) {
        Drop(g_pillar);
        Drop(g_body);
        return 1;
    }
    if (Hover(*this, g_pillar) == 1) {
        Drop(g_body);
        return 1;
    }
    return Hover(*this, g_body);
}

int CWallEnvelopeCommand::RenewElementClick() {
    work_block::Unmark();
    ClearBuffer();
    // The marks are off: the next move marks whatever it finds afresh.
    g_pillar.marked = -1;
    g_body.marked = -1;

    CBundleObject bundle;
    long i = CWallList::data != nullptr ? FirstUnder(CWallList::No, WallFigures, mouse_pt) : -1;
    if (i >= 0) {
        bundle.RenewWall(i);
    } else if ((i = CPillarList::data != nullptr ? FirstUnder(CPillarList::No, PillarFigures, mouse_pt) : -1) >= 0) {
        bundle.RenewPillar(i);
    } else if ((i = CKutaiList::data != nullptr ? FirstUnder(CKutaiList::No, BodyFigures, mouse_pt) : -1) >= 0) {
        bundle.RenewKutai(i);
    } else {
        return 0;
    }
    CDisplayList().GetDataFromList();
    return 1;
}
