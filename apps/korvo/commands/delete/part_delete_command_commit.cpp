// The partial delete's changes of the drawing: the split at one base point,
// the delete of the marked part, of a plain figure or of a line inside its
// element, each one undo step.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "bodyset/bodyset.h"
#include "delete/part_delete_command.h"
#include "delete/part_delete_command_state.h"
#include "geomkit/geometry.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "pillarset/pillarset.h"
#include "shared/figure_append.h"
#include "shared/undo_step.h"
#include "wallset/wallset.h"

using namespace part_delete;

namespace {

constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;
constexpr int kEllipseKind = 3;

// The plain figure `old` (base millimetres, as the drawing holds it)
// replaced by the `n` pieces that have length, as one undo step: the old
// one taken out and recorded, the pieces added with new ids and recorded
// in the same step and drawn. The pieces were computed before the old one
// goes.
template <typename R>
void ReplacePlain(const R& old, const R* pieces, int n) {
    Work work;
    std::vector<R> kept;
    for (int k = 0; k < n; ++k) {
        if (CPartDeleteCommand::HasLength(pieces[k])) kept.push_back(pieces[k]);
    }
    WRK_LST& w = CWorkList::data;
    std::memset(&w.pos, 0, sizeof w.pos);
    R* page = nullptr;
    int kind = 0;
    if constexpr (std::is_same_v<R, LINE>) page = w.line, kind = kLineKind;
    if constexpr (std::is_same_v<R, CIRL>) page = w.cirl, kind = kCircleKind;
    if constexpr (std::is_same_v<R, DAEN>) page = w.daen, kind = kEllipseKind;
    std::fill(page, page + kWorkPageRecords, R{});
    page[0] = old;
    w.pos.count[kind] = 1;
    work.RecordMemoryFile();
    int figure = CUndoStep::kLineFigure;
    if constexpr (std::is_same_v<R, CIRL>) figure = CUndoStep::kCircleFigure;
    if constexpr (std::is_same_v<R, DAEN>) figure = CUndoStep::kEllipseFigure;
    CUndoStep step;
    step.Add(CUndoStep::kReplaces, figure, &old);
    work.RemoveDataFromList();
    // The pieces go in at the end of the drawing and of the display list
    // the removal has just rebuilt: one rebuild for the whole change.
    for (R piece : kept) {
        CFigureAppend append;
        if constexpr (std::is_same_v<R, LINE>) {
            piece.header.id = CFigureAppend::NewLineId();
            LINE shown = ToWindow(piece);
            if (append.Line(piece, &shown)) step.Add(CUndoStep::kMakes, figure, &piece);
        } else if constexpr (std::is_same_v<R, CIRL>) {
            piece.header.id = CFigureAppend::NewCircleId();
            CIRL shown = ToWindow(piece);
            if (append.Circle(piece, &shown)) step.Add(CUndoStep::kMakes, figure, &piece);
        } else {
            piece.header.id = CFigureAppend::NewEllipseId();
            DAEN shown = ToWindow(piece);
            if (append.Ellipse(piece, &shown)) step.Add(CUndoStep::kMakes, figure, &piece);
        }
    }
    step.Commit();
    for (const R& piece : kept) PaintFigure(piece, kOwnColour);
}

// Element `i` of an element list and its line `id`: the lists whose lines
// the partial delete changes, each with its own change of one line into
// pieces.
struct ElementLine {
    int kind = -1;  // the work buffer's element kind
    long index = -1;
};

template <typename R>
long FindInOwnLines(const R* data, long count, int32_t id) {
    if (data == nullptr) return -1;
    for (long i = 0; i < count; ++i) {
        const R& r = data[i];
        const long room = static_cast<long>(sizeof r.lines / sizeof r.lines[0]);
        const long n = std::clamp(static_cast<long>(r.line_count), 0L, room);
        for (long k = 0; k < n; ++k) {
            if (r.lines[k].header.id == id) return i;
        }
    }
    return -1;
}

long FindInHatchPattern(int32_t id) {
    for (long i = 0; i < CHatchingList::No; ++i) {
        const HATCH& h = CHatchingList::data[i];
        const LINE* lines = h.lines;
        if (lines == nullptr) continue;
        for (int32_t k = 0; k < h.line_count; ++k) {
            if (lines[k].header.id == id) return i;
        }
    }
    return -1;
}

// The element that holds the line with `id` among its lines (a hatching
// among its pattern lines), by the line's owner flag.
ElementLine FindElementLine(int flag, int32_t id) {
    ElementLine e;
    switch (flag) {
        case 1: e = {kObjStreet, FindInOwnLines(CStreetList::data, CStreetList::No, id)}; break;
        case 4: e = {kObjHatch, FindInHatchPattern(id)}; break;
        case 8:
        case 40: e = {kObjWall, FindInOwnLines(CWallList::data, CWallList::No, id)}; break;
        case 16:
        case 48: e = {kObjPillar, FindInOwnLines(CPillarList::data, CPillarList::No, id)}; break;
        case 20:
        case 52: e = {kObjKutai, FindInOwnLines(CKutaiList::data, CKutaiList::No, id)}; break;
        default: break;
    }
    return e;
}

char* ElementRecord(const ElementLine& e) {
    switch (e.kind) {
        case kObjStreet: return reinterpret_cast<char*>(&CStreetList::data[e.index]);
        case kObjHatch: return reinterpret_cast<char*>(&CHatchingList::data[e.index]);
        case kObjWall: return reinterpret_cast<char*>(&CWallList::data[e.index]);
        case kObjPillar: return reinterpret_cast<char*>(&CPillarList::data[e.index]);
        case kObjKutai: return reinterpret_cast<char*>(&CKutaiList::data[e.index]);
        default: return nullptr;
    }
}

int ModifyElementLine(const ElementLine& e, int32_t id, LINE* pieces, int n) {
    const int i = static_cast<int>(e.index);
    switch (e.kind) {
        case kObjStreet: return CStreetList().Modify(i, id, pieces, n);
        case kObjHatch: return CHatchingList().Modify(i, id, pieces, n);
        case kObjWall: return CWallList().Modify(e.index, id, pieces, n);
        case kObjPillar: return CPillarList().Modify(e.index, id, pieces, n);
        case kObjKutai: return CKutaiList().Modify(e.index, id, pieces, n);
        default: return 0;
    }
}

}  // namespace

bool CPartDeleteCommand::ReplaceElementLine(const LINE& line, LINE* pieces, int n) {
    const ElementLine e = FindElementLine(line.header.flag, line.header.id);
    if (e.index < 0) return false;
    // The step holds the element alone: the pick's figures leave the
    // buffer first.
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
    Work().RecordMemoryFile();
    // The element as it was is kept before it changes; a change refused
    // records nothing.
    CUndoStep step;
    step.Add(CUndoStep::kReplaces, e.kind, ElementRecord(e));
    if (ModifyElementLine(e, line.header.id, pieces, n) != 1) return false;
    step.Add(CUndoStep::kMakes, e.kind, ElementRecord(e));
    if (!step.Commit()) return false;
    GetDataFromList();
    InvalidateRect(command_shared::DrawingWindow(), nullptr, TRUE);
    return true;
}

int CPartDeleteCommand::SplitAtBasePoint() {
    State& s = S();
    Shown().TakeOff();
    // A figure split at one of its ends would change nothing but its id,
    // and an element's line stays whole: the figure is only drawn again.
    const auto split = [&](const auto& figure, const auto& halves) {
        if (!HasLength(halves[0]) || !HasLength(halves[1])) {
            PaintFigure(figure, kOwnColour);
            return;
        }
        PaintFigure(figure, kWipe);
        ReplacePlain(figure, halves, 2);
    };
    if (s.kind == kLine) {
        LINE halves[2];
        SplitLine(s.line, s.p1, halves);
        if (s.line.header.flag != 0) {
            PaintFigure(s.line, kOwnColour);
        } else {
            split(s.line, halves);
        }
    } else if (s.kind == kCircle) {
        CIRL halves[2];
        SplitCircle(s.circle, s.p1, halves);
        split(s.circle, halves);
    } else if (s.kind == kEllipse) {
        DAEN halves[2];
        SplitEllipse(s.ellipse, s.p1, halves);
        split(s.ellipse, halves);
    }
    ForgetPick();
    return kStepFigure;
}

int CPartDeleteCommand::DeleteMarkedPart(const DPT& at) {
    State& s = S();
    // The pieces of the click, computed before anything changes.
    Pieces<LINE> lines;
    Pieces<CIRL> circles;
    Pieces<DAEN> ellipses;
    bool cut = false;
    if (s.kind == kLine) cut = CutLine(s.line, s.p1, s.p2, at, &lines);
    if (s.kind == kCircle) cut = CutCircle(s.circle, s.p1, s.p2, at, &circles);
    if (s.kind == kEllipse) cut = CutEllipse(s.ellipse, s.p1, s.p2, at, &ellipses);
    if (!cut) {
        command_shared::RefuseBeep();
        return 0;
    }
    Shown().TakeOff();
    // The preview's pieces and the figure off the window.
    const auto wipe = [](const auto& shown) {
        for (int k = 0; k < shown.marked; ++k) PaintFigure(shown.marked_piece[k], kWipe);
        for (int k = 0; k < shown.kept; ++k) PaintFigure(shown.kept_piece[k], kWipe);
    };
    wipe(s.lines);
    wipe(s.circles);
    wipe(s.ellipses);
    PaintPicked(kWipe);
    if (s.kind == kLine && s.line.header.flag != 0) {
        // Inside its element the line keeps every piece, also one without
        // length, as the element wants them.
        if (!ReplaceElementLine(s.line, lines.kept_piece, lines.kept)) {
            // The element is gone or refused the change: the line is shown
            // whole again, as the drawing holds it.
            PaintPicked(kOwnColour);
            command_shared::RefuseBeep();
        }
    } else if (s.kind == kLine) {
        ReplacePlain(s.line, lines.kept_piece, lines.kept);
    } else if (s.kind == kCircle) {
        ReplacePlain(s.circle, circles.kept_piece, circles.kept);
    } else {
        ReplacePlain(s.ellipse, ellipses.kept_piece, ellipses.kept);
    }
    ForgetPick();
    return kStepFigure;
}
