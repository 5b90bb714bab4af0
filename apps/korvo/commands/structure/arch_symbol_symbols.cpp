// The symbols of 641-646: previews that follow the cursor in block 1, the
// ring centred on a wooden pillar, the brace set against a wooden wall, the
// direction step of the two-click symbols, and their commits.
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "BundleObj/BundleObj.h"
#include "draw/draw.h"
#include "pillarset/pillarset.h"
#include "shared/command_shared.h"
#include "shared/dialog_fonts.h"
#include "shared/work_block.h"
#include "structure/arch_symbol_command.h"
#include "structure/arch_symbol_figures.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
namespace fig = arch_symbol_figures;

namespace {

// The whole name has to match; a longer name that merely begins with the kind does not count.
bool KindIs(const char* field, size_t bytes, const char* kind) { return dialog_fonts::FieldName(field, bytes) == kind; }

// Block 1's lines and circles shown inverted, as the preview band of the
// module's feedback set.
void ShowBlock1() {
    // false selects block 1, the entries from index 0; PreviewDirection passes true for the copy
    // that starts at kWorkHalfPage.
    CArchSymbolCommand::ShowBlock(false, work_block::Count(kSingleLines), work_block::Count(kSingleCircles));
}

// The previous preview taken off unless the screen was repainted since: a
// second inverted drawing gives back what lay under it.
void TakePreviewOff() {
    CArchSymbolCommand::Feedback().TakeOff(CFeedback::kBand);
    // Cleared after the take-off, so that a repaint made since the last preview is still marked
    // while TakeOff runs.
    CZemInfo::f_dsp.repainted = 0;
}

// The counts zeroed and block 1 given `lines` lines and `circles` circles.
void SetBlock1(const LINE* lines, int n_lines, const CIRL* circles, int n_circles) {
    WRK_LST& d = CWorkList::data;
    // Resets the counts of all kinds, not just lines and circles, so nothing left from an earlier
    // symbol is counted. Old entries stay in the arrays beyond the new counts. A null array is
    // fine with a count of 0, as its loop does not run.
    d.pos = POS{};
    for (int k = 0; k < n_lines; ++k) d.line[k] = lines[k];
    for (int k = 0; k < n_circles; ++k) d.cirl[k] = circles[k];
    d.pos.count[kSingleLines] = n_lines;
    d.pos.count[kSingleCircles] = n_circles;
}

// A figure drawn on the plain window: in the background's colour, as it
// is, or as committed.
template <typename R>
void Paint(const R& figure, int how) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const R shown = InColourFor(ToWindow(figure), how);
    // Chosen at compile time: a LINE goes to Line and any other type to Circle, so a further
    // figure type would need its own branch.
    if constexpr (std::is_same_v<R, LINE>) {
        draw.Line(&shown);
    } else {
        draw.Circle(&shown);
    }
}

// A guide has no extent when the cursor has been caught onto the first point, or when sym_guide
// has just been reset.
bool GuideShown(const LINE& l) { return l.x1 != l.x2 || l.y1 != l.y2; }

}  // namespace

// ---- Looking for the wooden pillar and wall under a point ----

int CArchSymbolCommand::WoodenPillarAt(const DPT& p) {
    // The first match in list order wins where pillars overlap. The result is an index into
    // CPillarList::data, or -1, so callers must test for >= 0 because 0 is a valid pillar.
    CBundleObject bundle;
    for (int32_t i = 0; i < CPillarList::No; ++i) {
        const PILLAR& pillar = CPillarList::data[i];
        if (!KindIs(pillar.param.material, sizeof pillar.param.material, "木造構造材")) continue;
        if (pillar.circle_count != 0) {
            const CIRL outline = pillar.outline[0].circle;
            if (bundle.PtInsideFrame(&p, &outline) == 1) return i;
        } else {
            FRAME1 frame{};
            std::memcpy(frame.sides[0].lines, pillar.outline[0].lines, sizeof frame.sides[0].lines);
            if (bundle.PtInsideFrame(&p, &frame) == 1) return i;
        }
    }
    return -1;
}

int CArchSymbolCommand::WoodenWallAt(const DPT& p) {
    CBundleObject bundle;
    for (int32_t i = 0; i < CWallList::No; ++i) {
        const WALL& w = CWallList::data[i];
        const size_t bytes = sizeof w.param.kind;
        if (!KindIs(w.param.kind, bytes, "木造大壁") && !KindIs(w.param.kind, bytes, "木造真壁")) continue;
        // circle_count tells which form of the wall's frame is read, straight or arc, and the
        // frame type passed to the inside test has to match it. Both of the wall's frames are
        // copied.
        if (w.circle_count == 0) {
            FRAME1 frame{};
            for (int k = 0; k < 2; ++k) std::memcpy(&frame.sides[k], &w.frame[k].straight, sizeof frame.sides[k]);
            if (bundle.PtInsideFrame(&p, &frame) == 1) return i;
        } else {
            FRAME2 frame{};
            for (int k = 0; k < 2; ++k) std::memcpy(&frame.sides[k], &w.frame[k].arc, sizeof frame.sides[k]);
            if (bundle.PtInsideFrame(&p, &frame) == 1) return i;
        }
    }
    return -1;
}

// ---- Previews ----

int CArchSymbolCommand::PreviewThroughPillar() {
    if (CZemInfo::ms.state == 0) return 0;
    TakePreviewOff();
    const DPT at = CursorBase();
    // The cursor is remembered here rather than the ring's centre. CommitThroughPillar shifts by
    // the click minus this point, so a click that snaps to the cursor's own position leaves the
    // ring on the pillar's centre.
    sym_first = at;
    const int pillar = WoodenPillarAt(at);
    DPT centre = at;
    if (pillar >= 0) std::memcpy(&centre, &CPillarList::data[pillar].param.position, sizeof centre);
    const CIRL ring = fig::ThroughPillarRing(sym_pen, centre, sym_param.sizes[0]);
    SetBlock1(nullptr, 0, &ring, 1);
    RecordMemoryFile();
    ShowBlock1();
    return 1;
}

int CArchSymbolCommand::PreviewBrace() {
    TakePreviewOff();
    const DPT at = CursorBase();
    sym_first = at;
    const double a = sym_param.sizes[0];
    LINE lines[3];
    fig::BraceTriangle(sym_pen, at, a, lines);
    const int wall = WoodenWallAt(at);
    // A curved wall has no straight faces to lay the triangle on: it stays
    // apex up at the cursor.
    if (wall >= 0 && CWallList::data[wall].circle_count == 0) {
        const WALL& w = CWallList::data[wall];
        LINE faces[2];
        std::memcpy(faces, w.frame[1].straight.lines, sizeof faces);
        // The gap is one unit divided by the pen scale: with a PenScale of 0.02 it is 50 in base
        // coordinates. The triangle must already be built about the same point that is passed
        // here.
        fig::FitBraceToWall(at, a, 1 / PenScale(), faces[0], faces[1], lines);
    }
    SetBlock1(lines, 3, nullptr, 0);
    RecordMemoryFile();
    ShowBlock1();
    return 1;
}

int CArchSymbolCommand::PreviewBreakLine() {
    TakePreviewOff();
    const DPT at = CursorBase();
    sym_first = at;
    LINE lines[5];
    fig::BreakLine(sym_pen, at, sym_param.sizes[0], sym_param.sizes[1], sym_param.sizes[2], lines);
    SetBlock1(lines, 5, nullptr, 0);
    RecordMemoryFile();
    ShowBlock1();
    return 1;
}

int CArchSymbolCommand::PreviewArrow() {
    TakePreviewOff();
    const DPT at = CursorBase();
    sym_first = at;
    LINE lines[7];
    fig::Arrow(sym_pen, at, sym_param.sizes[0], sym_param.sizes[1], sym_param.sizes[2], sym_param.sizes[3], lines);
    SetBlock1(lines, 7, nullptr, 0);
    RecordMemoryFile();
    ShowBlock1();
    return 1;
}

int CArchSymbolCommand::PreviewCompass() {
    // Once the step is no longer kStepPlace, the preview and sym_first are left untouched.
    if (sym_step != kStepPlace) return 0;
    TakePreviewOff();
    const DPT at = CursorBase();
    sym_first = at;
    work_block::ClearPages();
    LINE lines[3];
    CIRL circle{};
    fig::Compass(sym_pen, at, sym_param.sizes[0], lines, &circle);
    SetBlock1(lines, 3, &circle, 1);
    RecordMemoryFile();
    ShowBlock1();
    return 1;
}

// ---- The direction step ----

int CArchSymbolCommand::PreviewDirection() {
    // Turns the fixed symbol towards the cursor. Block 1 stays unturned and each step writes a
    // freshly turned copy into block 2, so turns do not add up: a cursor at 30° and then at 45°
    // shows 45°, not 75°. CommitBrace relies on this when it applies the final angle to block 1.
    WRK_LST& d = CWorkList::data;
    const int lines = work_block::Count(kSingleLines);
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    const DPT q = fig::CatchToAxes(sym_first, CursorBase());
    // When the cursor is caught onto sym_first, both differences are 0 and atan2 gives 0, so the
    // symbol is shown unturned.
    const double theta = std::atan2(q.y - sym_first.y, q.x - sym_first.x);
    sym_guide = fig::MakeLine(H_FIG{}, sym_first, q);
    sym_guide.header.line_kind = 32;
    sym_guide.header.group = sym_pen.group;
    for (int k = 0; k < lines; ++k) d.line[kWorkHalfPage + k] = fig::TurnLine(d.line[k], theta, sym_first);
    SetZeroPointer(&d.pos);
    RecordMemoryFile();
    ShowBlock(true, lines, 0);
    if (GuideShown(sym_guide)) ShowGuideLine();
    return 1;
}

// The first click of a two-click symbol: the image on screen kept in block
// 2, block 1 moved to the click, which becomes the turn's centre.
namespace {
// Expects block 1 to be the last preview, built about sym_first. For a cursor at (100, 50) and a
// snapped click at (110, 50), each line moves by (10, 0) and (110, 50) becomes the centre for the
// turns that follow.
void FixFirstPoint(const DPT& s) {
    WRK_LST& d = CWorkList::data;
    const int lines = work_block::Count(kSingleLines);
    const DPT first = CArchSymbolCommand::sym_first;
    for (int k = 0; k < lines; ++k) {
        // Copied before the move, since the image on screen was drawn at the unmoved position.
        d.line[kWorkHalfPage + k] = d.line[k];
        d.line[k] = fig::MoveLine(d.line[k], s.x - first.x, s.y - first.y);
    }
    CArchSymbolCommand::sym_first = s;
    CArchSymbolCommand::sym_step = CArchSymbolCommand::kStepDirection;
    CArchSymbolCommand::sym_guide = LINE{};
}
}  // namespace

int CArchSymbolCommand::DirectionClick() {
    // The second click ends the symbol. CommitBrace works on whatever lines block 1 holds, so it
    // serves other line symbols too.
    if (sym_step == kStepDirection) return CommitBrace();
    if (sym_step != kStepPlace) return 0;
    FixFirstPoint(SnappedClick());
    SetZeroPointer(&CWorkList::data.pos);
    RecordMemoryFile();
    return 1;
}

// ---- Clicks and commits ----

int CArchSymbolCommand::CommitThroughPillar() {
    const DPT s = SnappedClick();
    const double dx = s.x - sym_first.x, dy = s.y - sym_first.y;
    WRK_LST& d = CWorkList::data;
    const int circles = work_block::Count(kSingleCircles);
    // Must come before the circles are moved, while block 1 still matches the image on screen.
    TakePreviewOff();
    for (int k = 0; k < circles; ++k) {
        d.cirl[k].x += dx;
        d.cirl[k].y += dy;
        Paint(d.cirl[k], kCommitted);
    }
    sym_param.angle = 0;
    // Stored before ClearPages, because d.cirl is part of the work list being cleared.
    StoreSymbol(0, nullptr, circles, d.cirl, 0, nullptr);
    work_block::ClearPages();
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CArchSymbolCommand::PlaceBrace() {
    const DPT s = SnappedClick();
    // On a wooden wall one click is enough, since the preview has already taken its direction from
    // a straight wall; a curved wall also commits here, with the triangle left apex up. Elsewhere
    // the click only fixes the centre and a second one gives the direction.
    if (WoodenWallAt(s) >= 0) return CommitBrace();
    FixFirstPoint(s);
    return 1;
}

int CArchSymbolCommand::CommitBrace() {
    Feedback().TakeOff(CFeedback::kBand);
    // Caught in the same way as in PreviewDirection, so the stored angle follows the same rule as
    // the one shown. In the one-click case sym_first is still the cursor of the last preview: a
    // click within 20 of it on both axes is caught onto it, giving an angle of 0, and the fitted
    // triangle is not turned again.
    const DPT s = fig::CatchToAxes(sym_first, SnappedClick());
    const double theta = std::atan2(s.y - sym_first.y, s.x - sym_first.x);
    // Kept in radians, and set before StoreSymbol is called.
    sym_param.angle = theta;
    WRK_LST& d = CWorkList::data;
    const int lines = work_block::Count(kSingleLines);
    for (int k = 0; k < lines; ++k) {
        d.line[k] = fig::TurnLine(d.line[k], theta, sym_first);
        Paint(d.line[k], kCommitted);
    }
    StoreSymbol(lines, d.line, 0, nullptr, 0, nullptr);
    work_block::ClearPages();
    CZemInfo::f_dsp.repainted = 1;
    // Going back to the placing step makes the next click start a new symbol instead of ending
    // this one again.
    sym_step = kStepPlace;
    sym_guide = LINE{};
    return 1;
}

int CArchSymbolCommand::CommitCompass() {
    const DPT s = SnappedClick();
    // The preview was built about sym_first, so this one shift carries the triangle and the circle
    // alike. Applying it to only one of them would take the triangle's corners off the circle.
    const double dx = s.x - sym_first.x, dy = s.y - sym_first.y;
    WRK_LST& d = CWorkList::data;
    const int lines = work_block::Count(kSingleLines), circles = work_block::Count(kSingleCircles);
    TakePreviewOff();
    for (int k = 0; k < lines; ++k) {
        d.line[k] = fig::MoveLine(d.line[k], dx, dy);
        Paint(d.line[k], kInvert);
    }
    for (int k = 0; k < circles; ++k) {
        d.cirl[k].x += dx;
        d.cirl[k].y += dy;
        Paint(d.cirl[k], kInvert);
    }
    sym_param.angle = 0;
    StoreSymbol(lines, d.line, circles, d.cirl, 0, nullptr);
    work_block::ClearPages();
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}
