// The change of a part of one plain line, circle or ellipse (274): the
// figure under the cursor picked, two points on it, the piece between or
// beyond them chosen; the decide replaces the figure by its pieces, only
// the chosen one with the new attributes, as one undo step.
#include <cmath>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "select/attr_change_command.h"
#include "select/attr_change_pieces.h"
#include "select/attr_change_state.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/window_band.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;
constexpr int kEllipseKind = 3;

// The figure split, the points picked on it and the pieces of the last move.
struct PartState {
    int kind = 0;  // the target's kind in the buffer: 1 line, 2 circle, 3 ellipse; 0 none
    LINE line{};
    CIRL circle{};
    DAEN ellipse{};
    DPT points[2]{};
    int point_count = 0;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    int chosen = -1;   // the piece the user picked
    int marked = -1;   // the piece the preview marks
};
PartState g_part;

// The rubber line to the point it would pick and its marker there, in the
// set of the window's band.
constexpr int kRubber = 1;

int Group() {
    switch (g_part.kind) {
        case kLineKind: return g_part.line.header.group;
        case kCircleKind: return g_part.circle.header.group;
        case kEllipseKind: return g_part.ellipse.header.group;
        default: return 0;
    }
}

// A line in window form; a piece of the target drawn the way the target
// runs: a line drawn leaves out its last pixel, so a piece turned the other
// way would paint the target's end, which the drawing leaves out, and
// nothing would take that pixel off again.
LINE Shown(const LINE& r) {
    LINE out = ToWindow(r);
    if (g_part.kind != kLineKind) return out;
    const LINE& t = g_part.line;
    if ((r.x2 - r.x1) * (t.x2 - t.x1) + (r.y2 - r.y1) * (t.y2 - t.y1) < 0) {
        const double x1 = out.x1, y1 = out.y1;
        out.x1 = out.x2;
        out.y1 = out.y2;
        out.x2 = x1;
        out.y2 = y1;
    }
    return out;
}
CIRL Shown(const CIRL& r) { return ToWindow(r); }
DAEN Shown(const DAEN& r) {
    CZemInfo zem;
    DAEN out = r;
    zem.BasToDspEllipse(&r, &out);
    return out;
}

void Mark(CDraw& d, int mode, const LINE& r) { d.MarkLine(mode, &r); }
void Mark(CDraw& d, int mode, const CIRL& r) { d.MarkCircle(mode, &r); }
void Mark(CDraw& d, int mode, const DAEN& r) { d.MarkEllipse(mode, &r); }
void Select(CDraw& d, int mode, const LINE& r) { d.SelectedLine(mode, &r); }
void Select(CDraw& d, int mode, const CIRL& r) { d.SelectedCircle(mode, &r); }
void Select(CDraw& d, int mode, const DAEN& r) { d.SelectedEllipse(mode, &r); }
void Plain(CDraw& d, const LINE& r) { d.Line(&r); }
void Plain(CDraw& d, const CIRL& r) { d.Circle(&r); }
void Plain(CDraw& d, const DAEN& r) { d.Ellipse(&r); }
bool Lies(const DPT& p, const LINE& r) { return PtOnLine(&p, &r) != 0; }
bool Lies(const DPT& p, const CIRL& r) { return PtOnCircle(&p, &r) != 0; }
bool Lies(const DPT& p, const DAEN& r) { return PtOnEllipse(&p, &r) != 0; }

// Calls `f` with the target and the pieces of its kind.
template <typename F>
void WithKind(F f) {
    switch (g_part.kind) {
        case kLineKind: f(g_part.line, g_part.lines); break;
        case kCircleKind: f(g_part.circle, g_part.circles); break;
        case kEllipseKind: f(g_part.ellipse, g_part.ellipses); break;
        default: break;
    }
}

// The point of the target in the direction of window point (x, y): true
// when it lies on the target.
bool Project(double x, double y, DPT* out) {
    const DPT at = ToBase(x, y, Group());
    switch (g_part.kind) {
        case kLineKind: return attr_pieces::OnLine(g_part.line, at, out);
        case kCircleKind: return attr_pieces::OnCircle(g_part.circle, at, out);
        case kEllipseKind: return attr_pieces::OnEllipse(g_part.ellipse, at, out);
        default: return false;
    }
}

// A plain figure (no element's) that can be changed.
bool Pickable(const H_FIG& h) { return h.flag == 0 && AttrEditable(h.group, h.layer); }

void ClearPieces() {
    g_part.lines.clear();
    g_part.circles.clear();
    g_part.ellipses.clear();
    g_part.chosen = -1;
    g_part.marked = -1;
}

}  // namespace

// The plain figure under the cursor (lines before circles before ellipses)
// held as record 0 of its kind and marked.
int CAttrChangeCommand::HoverTarget() {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    WithKind([&draw](const auto& target, auto&) { Mark(draw, 2, Shown(target)); });
    ClearBuffer();
    RewindCursors();
    g_part.kind = 0;
    const POINT at{cursor_x_, cursor_y_};
    CZemInfo zem;
    CDisplayList& shown = *this;
    DPT end{};
    for (long i = 0; g_part.kind == 0 && i < CDisplayList::data.count[kLineKind]; ++i) {
        LINE l{};
        if (shown.GetLine(i, &l) != 1 || !Pickable(l.header) || zem.IsLine(at, &l, &end) == 0) continue;
        zem.DspToBasLine(&l, &g_part.line);
        g_part.kind = kLineKind;
    }
    for (long i = 0; g_part.kind == 0 && i < CDisplayList::data.count[kCircleKind]; ++i) {
        CIRL c{};
        if (shown.GetCircle(i, &c) != 1 || !Pickable(c.header) || zem.IsCircle(at, &c) == 0) continue;
        zem.DspToBasCircle(&c, &g_part.circle);
        g_part.kind = kCircleKind;
    }
    for (long i = 0; g_part.kind == 0 && i < CDisplayList::data.count[kEllipseKind]; ++i) {
        DAEN e{};
        if (shown.GetEllipse(i, &e) != 1 || !Pickable(e.header) || zem.IsEllipse(at, &e) == 0) continue;
        zem.DspToBasEllipse(&e, &g_part.ellipse);
        g_part.kind = kEllipseKind;
    }
    if (g_part.kind == 0) return 0;
    if (g_part.kind == kLineKind) data.line[0] = g_part.line;
    if (g_part.kind == kCircleKind) data.cirl[0] = g_part.circle;
    if (g_part.kind == kEllipseKind) data.daen[0] = g_part.ellipse;
    data.pos.count[g_part.kind] = 1;
    WithKind([&draw](const auto& target, auto&) { Mark(draw, 1, Shown(target)); });
    RecordMemoryFile();
    return 1;
}

void CAttrChangeCommand::PickTwoPoint() {
    const int step = AttrState().step;
    if (step == kStepTarget) {
        PickTarget();
    } else if (step == kStepPoint1 || step == kStepPoint2) {
        PickPoint();
    } else if (step == kStepPiece) {
        PickPiece();
    }
}

void CAttrChangeCommand::PickTarget() {
    if (g_part.kind == 0) return;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    WithKind([&draw](const auto& target, auto&) {
        Mark(draw, 2, Shown(target));
        Select(draw, 1, Shown(target));
    });
    AttrState().step = kStepPoint1;
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.state = 1;
    g_part.point_count = 0;
    ClearPieces();
}

void CAttrChangeCommand::TakeRubberOff() {
    window_band::Shown().TakeFigureOff(kRubber);
    CZemInfo::f_dsp.repainted = 1;
}

// The rubber line from the cursor to the point it would pick, with a small
// circle there; nothing when that point is off the figure.
bool CAttrChangeCommand::TrackPointOnFigure() {
    TakeRubberOff();
    DPT on{};
    if (!Project(cursor_x_, cursor_y_, &on)) return false;
    const DPT tip = ToWindow(on, Group());
    LINE rubber{};
    rubber.header.line_kind = 32;
    DPT from{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    if (g_part.kind == kCircleKind) from = ToWindow(DPT{g_part.circle.x, g_part.circle.y}, Group());
    if (g_part.kind == kEllipseKind) from = ToWindow(DPT{g_part.ellipse.x, g_part.ellipse.y}, Group());
    rubber.x1 = from.x;
    rubber.y1 = from.y;
    rubber.x2 = tip.x;
    rubber.y2 = tip.y;
    CIRL marker{};
    marker.x = tip.x;
    marker.y = tip.y;
    marker.radius = 5;
    window_band::Shown().Figure(
        [rubber, marker](CDraw& draw) {
            draw.Line(&rubber);
            draw.Circle(&marker);
        },
        nullptr, CFeedback::kBand, kRubber);
    return true;
}

// A snapped point on the figure; the second may not be the first.
void CAttrChangeCommand::PickPoint() {
    TakeRubberOff();
    DPT window{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT snapped{};
    if (Snap(POINT{cursor_x_, cursor_y_}, &snapped) != -1) window = snapped;
    DPT on{};
    if (!Project(window.x, window.y, &on)) return;
    if (g_part.point_count == 1 && SamePoint(&on, &g_part.points[0]) == 1) return;
    g_part.points[g_part.point_count++] = on;
    // The points' marks lie over the figure, which this module paints
    // selected and in pieces: a repaint draws them after it.
    window_band::Shown().Mark(on, Group(), 1, CFeedback::kOverFigure);
    AttrState().step = kStepPoint2;
    if (g_part.point_count == 2) {
        window_band::Shown().PaintUnder([] {
            CClientDC dc(DrawingWindow());
            CDraw draw(&dc);
            WithKind([&draw](const auto& target, auto&) { Select(draw, 2, Shown(target)); });
        });
        AttrState().step = kStepPiece;
    }
}

// The pieces for the cursor's place: the one it lies on marked.
void CAttrChangeCommand::PreviewPieces() {
    window_band::Shown().PaintUnder([this] { PaintPieces(); });
}

void CAttrChangeCommand::PaintPieces() {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const int marked = g_part.marked;
    WithKind([&draw, marked](const auto& target, auto& pieces) {
        if (marked >= 0 && marked < static_cast<int>(pieces.size())) Mark(draw, 2, Shown(pieces[marked]));
        Plain(draw, InCommittedColour(Shown(target)));
    });
    ClearPieces();
    DPT x{};
    if (!Project(cursor_x_, cursor_y_, &x)) return;
    const DPT p1 = g_part.points[0];
    const DPT p2 = g_part.points[1];
    switch (g_part.kind) {
        case kLineKind: g_part.lines = attr_pieces::LinePieces(g_part.line, p1, p2); break;
        case kCircleKind: g_part.circles = attr_pieces::CirclePieces(g_part.circle, p1, p2); break;
        default: g_part.ellipses = attr_pieces::EllipsePieces(g_part.ellipse, p1, p2); break;
    }
    WithKind([&draw, &x](const auto&, auto& pieces) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (g_part.marked < 0 && Lies(x, pieces[i])) {
                g_part.marked = static_cast<int>(i);
                Mark(draw, 1, Shown(pieces[i]));
            } else {
                Plain(draw, InCommittedColour(Shown(pieces[i])));
            }
        }
    });
}

void CAttrChangeCommand::PickPiece() {
    DPT x{};
    if (!Project(cursor_x_, cursor_y_, &x)) return;
    window_band::Shown().PaintUnder([&x] {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        WithKind([&draw, &x](const auto&, auto& pieces) {
            for (size_t i = 0; i < pieces.size(); ++i) {
                if (!Lies(x, pieces[i])) continue;
                g_part.chosen = static_cast<int>(i);
                Select(draw, 1, Shown(pieces[i]));
                return;
            }
        });
    });
    if (g_part.chosen < 0) return;
    AttrState().step = kStepPartParameters;
    ShowDialog(1);
}

// The pieces replace the figure, the chosen one with the flagged
// attributes, as one undo step: the figure removed, the pieces added.
int CAttrChangeCommand::ApplyToPart(const ATTR_CHANGE& change) {
    if (AttrState().step != kStepPartParameters || g_part.chosen < 0) return 0;
    window_band::Shown().TakeOff(CFeedback::kOverFigure);
    PartMarks(nullptr, 2);
    const int kind = g_part.kind;
    int pieces = 0;
    WithKind([&](const auto&, auto& list) {
        list[g_part.chosen].header.id = kChosenPiece;
        ApplyAttributes(change, kAttrAll, &list[g_part.chosen].header);
        pieces = static_cast<int>(list.size());
    });
    RecordMemoryFile();
    CUndoStep target;
    target.AddBlock(CUndoStep::kReplaces, 1);
    if (!target.Open()) {
        RefuseBeep();
        CancelPart();
        return 1;
    }
    PrtWrkList1(CDraw::BkColor);
    RemoveDataFromList();
    ClearData();
    for (int i = 0; i < pieces; ++i) {
        if (kind == kLineKind) data.line[100 + i] = g_part.lines[i];
        if (kind == kCircleKind) data.cirl[100 + i] = g_part.circles[i];
        if (kind == kEllipseKind) data.daen[100 + i] = g_part.ellipses[i];
    }
    data.pos.count[kind] = pieces;
    RecordMemoryFile();
    if (SaveDataToList() == 1) {
        CUndoStep pieces_step = CUndoStep::Continuing();
        pieces_step.AddBlock(CUndoStep::kMakes, 2);
        pieces_step.Commit();
    }
    PrtWrkList2(static_cast<unsigned long>(-1));
    AttrState().step = kStepTarget;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    g_part = PartState{};
    ClearBuffer();
    return 1;
}

// The feedback of the steps: the target selected while its points are
// picked, its pieces with the one under the cursor in its hover colour,
// the chosen piece selected over it; the points' marks are the set's.
// Shown (mode 1) after a repaint, which painted the figure whole.
void CAttrChangeCommand::PartMarks(CDC* dc, int mode) {
    if (g_part.kind == 0) return;
    CClientDC own(DrawingWindow());
    CDraw draw(dc != nullptr ? dc : &own);
    const int step = AttrState().step;
    WithKind([&](const auto& target, auto& pieces) {
        // The pieces as the move painted them, the one under the cursor in
        // its hover colour.
        if (mode == 1 && (step == kStepPiece || step == kStepPartParameters)) {
            for (size_t i = 0; i < pieces.size(); ++i) {
                if (static_cast<int>(i) == g_part.marked) {
                    Mark(draw, 1, Shown(pieces[i]));
                } else {
                    Plain(draw, InCommittedColour(Shown(pieces[i])));
                }
            }
        }
        if (step == kStepPoint1 || step == kStepPoint2) Select(draw, mode, Shown(target));
        if (step == kStepPartParameters && g_part.chosen >= 0) Select(draw, mode, Shown(pieces[g_part.chosen]));
        if (step == kStepTarget) Mark(draw, mode, Shown(target));
    });
}

void CAttrChangeCommand::CancelPart() {
    TakeRubberOff();
    window_band::Shown().TakeOff(CFeedback::kOverFigure);
    PartMarks(nullptr, 2);
    const int step = AttrState().step;
    if (step >= kStepPiece) {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        WithKind([&](const auto& target, auto& pieces) {
            if (g_part.marked >= 0 && g_part.marked < static_cast<int>(pieces.size()))
                Mark(draw, 2, Shown(pieces[g_part.marked]));
            Plain(draw, InCommittedColour(Shown(target)));
        });
    }
    g_part = PartState{};
}
