// Point marks, hover marks and selection marks.
#include <cmath>

#include "draw/draw.h"
#include "painting.h"

namespace {

// Half sizes in pixels of the point mark (a frame) and of the filled
// base-point mark.
constexpr int kMarkHalf = 4;
// Gives a filled square from 3 pixels before the centre to 3 past it, smaller than the frame of
// Mark.
constexpr int kFillPointHalf = 3;

constexpr int kShowMode = 1;
constexpr int kRemoveMode = 2;
constexpr int kRemoveForGoodMode = 0;
// Only SelectedLine and NoteSelection know this mode; MarkLook and SelectionLook both refuse it.
constexpr int kFrameMode = 4;

}  // namespace

// ---- Point marks --------------------------------------------------------------------------------

void CDraw::Mark(int kind, const DPT* point) {
    // The three kinds draw the same square; other kinds draw nothing.
    if (point != nullptr && (kind == 1 || kind == 2 || kind == 3))
        PaintXorSquare(*point, kMarkHalf, false);
}

int CDraw::FillPoint(int mode, const DPT* point) {
    // Showing and removing take the same path, because inverting a second time restores the
    // pixels. The result is 1 for an accepted call, even when PaintXorSquare finds that it cannot
    // draw.
    if (point == nullptr || (mode != kShowMode && mode != kRemoveMode)) return 0;
    PaintXorSquare(*point, kFillPointHalf, true);
    return 1;
}

// The marks invert what is under them, so the same call again takes them
// away whatever was drawn in between elsewhere.
void CDraw::PaintXorSquare(const DPT& centre, int half, bool filled) {
    if (!CanDraw() || !IsFinite(centre)) return;
    // The centre is rounded before the corners are built, so they all sit a whole number of pixels
    // from it and a repeated call with the same centre gives the same outline.
    const POINT c = ToWindowPoint(centre);
    const DPT at{static_cast<double>(c.x), static_cast<double>(c.y)};
    // The fifth point repeats the first to close the stroked frame; the filled form passes only
    // the first four.
    const DPT outline[5] = {{at.x - half, at.y - half},
                            {at.x + half, at.y - half},
                            {at.x + half, at.y + half},
                            {at.x - half, at.y + half},
                            {at.x - half, at.y - half}};
    // R2_NOT inverts the destination and ignores the pen colour, so the 0 given to the pen does
    // not show as black.
    const int oldRop = dc_->SetROP2(R2_NOT);
    UseSolidPen(0, 1);
    if (filled) {
        UseBrush(0);
        FillPolygon(outline, 4);
    } else {
        StrokeChain(outline, 5, 0);
    }
    // Without this, whatever is drawn next on the context would invert too instead of painting in
    // its own colour.
    dc_->SetROP2(oldRop);
}

// ---- Modes --------------------------------------------------------------------------------------

bool CDraw::MarkLook(int mode, Look* look) {
    // On false `look` is left unset, so callers must test the result before they read it.
    if (mode == kShowMode) {
        *look = Look::Selection;
        return true;
    }
    // For hover marks both removing modes mean the same: the figure is painted again in its own
    // look.
    if (mode == kRemoveMode || mode == kRemoveForGoodMode) {
        *look = Look::Own;
        return true;
    }
    return false;
}

// Stricter than MarkLook: mode 0 is refused here, so a selection call with it neither paints nor
// changes PrtSelected.
bool CDraw::SelectionLook(int mode, Look* look) {
    if (mode == kShowMode) {
        *look = Look::Selection;
        return true;
    }
    if (mode == kRemoveMode) {
        *look = Look::Own;
        return true;
    }
    return false;
}

// PrtSelected ends as 1 after showing or framing and 2 after removing; another mode leaves the
// earlier value. The selection methods call this only once the record and mode are accepted, and
// before they paint.
void CDraw::NoteSelection(int mode) {
    if (mode == kShowMode || mode == kFrameMode) PrtSelected = 1;
    if (mode == kRemoveMode) PrtSelected = 2;
}

// ---- Hover marks --------------------------------------------------------------------------------

void CDraw::MarkPoint(int mode, const PTDT* point) {
    // Uninitialised on purpose: the && chain reaches the painting only after MarkLook has filled
    // it. The other hover marks rely on the same order, and none of them calls NoteSelection.
    Look look;
    if (point != nullptr && MarkLook(mode, &look))
        PaintPoint(*point, LookColour(point->header.colour, look));
}

void CDraw::MarkLine(int mode, const LINE* line) {
    Look look;
    // The line's own kind is passed on, so hovering changes the colour but not the dash pattern.
    if (line != nullptr && MarkLook(mode, &look))
        PaintLine(*line, LookColour(line->header.colour, look), line->header.line_kind);
}

void CDraw::MarkCircle(int mode, const CIRL* circle) {
    Look look;
    if (circle != nullptr && MarkLook(mode, &look))
        PaintCircle(*circle, LookColour(circle->header.colour, look));
}

void CDraw::MarkEllipse(int mode, const DAEN* ellipse) {
    Look look;
    if (ellipse != nullptr && MarkLook(mode, &look))
        PaintEllipse(*ellipse, LookColour(ellipse->header.colour, look));
}

void CDraw::MarkWord(int mode, const S_WORD* word) {
    Look look;
    if (word != nullptr && MarkLook(mode, &look))
        PaintWord(*word, LookColour(word->header.colour, look));
}

void CDraw::MarkSpline(int mode, const SPLN* spline) {
    Look look;
    if (spline != nullptr && MarkLook(mode, &look))
        PaintSpline(*spline, LookColour(spline->header.colour, look));
}

void CDraw::MarkPolyline(int mode, const POLY* polyline) {
    Look look;
    if (polyline != nullptr && MarkLook(mode, &look))
        PaintPolyline(*polyline, LookColour(polyline->header.colour, look));
}

// ---- Selection marks ----------------------------------------------------------------------------

void CDraw::SelectedPoint(int mode, const PTDT* point) {
    Look look;
    if (point == nullptr || !SelectionLook(mode, &look)) return;
    NoteSelection(mode);
    PaintPoint(*point, LookColour(point->header.colour, look));
}

void CDraw::SelectedLine(int mode, const LINE* line) {
    // The null test stands alone because frame mode has to be handled before SelectionLook, which
    // would reject it.
    if (line == nullptr) return;
    if (mode == kFrameMode) {
        // A frame line is dashed with the selection pattern; a patterned
        // line keeps its own so that the line in BkColor covers the frame.
        NoteSelection(mode);
        const int ownKind = line->header.line_kind;
        // A kind without dashes, such as a solid line, is swapped for the selection pattern; a
        // kind with dashes is used as it is.
        const int kind = style.Dashes(ownKind).empty() ? CDrawStyle::kSelectionLineKind : ownKind;
        // The selection colour is taken directly, so the line's own colour plays no part in a
        // frame.
        PaintLine(*line, style.SelectionColour(), kind);
        return;
    }
    Look look;
    if (!SelectionLook(mode, &look)) return;
    NoteSelection(mode);
    PaintLine(*line, LookColour(line->header.colour, look), line->header.line_kind);
}

void CDraw::SelectedCircle(int mode, const CIRL* circle) {
    Look look;
    if (circle == nullptr || !SelectionLook(mode, &look)) return;
    NoteSelection(mode);
    PaintCircle(*circle, LookColour(circle->header.colour, look));
}

void CDraw::SelectedEllipse(int mode, const DAEN* ellipse) {
    Look look;
    if (ellipse == nullptr || !SelectionLook(mode, &look)) return;
    NoteSelection(mode);
    PaintEllipse(*ellipse, LookColour(ellipse->header.colour, look));
}

void CDraw::SelectedWord(int mode, const S_WORD* word) {
    Look look;
    // A null record or refused mode returns before NoteSelection, so PrtSelected keeps describing
    // the last accepted call.
    if (word == nullptr || !SelectionLook(mode, &look)) return;
    NoteSelection(mode);
    PaintWord(*word, LookColour(word->header.colour, look));
}

void CDraw::SelectedSpline(int mode, const SPLN* spline) {
    Look look;
    if (spline == nullptr || !SelectionLook(mode, &look)) return;
    NoteSelection(mode);
    PaintSpline(*spline, LookColour(spline->header.colour, look));
}

void CDraw::SelectedPolyline(int mode, const POLY* polyline) {
    Look look;
    if (polyline == nullptr || !SelectionLook(mode, &look)) return;
    NoteSelection(mode);
    PaintPolyline(*polyline, LookColour(polyline->header.colour, look));
}

// The image's outline is where the selection marks of a bitmap are drawn;
// taking them away paints the outline in the background first and the image
// over it, so the image itself comes back whole.
void CDraw::SelectedBitmap(int mode, const BMPDATA* bitmap) {
    // The modes are tested here and not through SelectionLook because showing and removing paint
    // different things, not one figure in two colours.
    if (bitmap == nullptr || (mode != kShowMode && mode != kRemoveMode)) return;
    NoteSelection(mode);
    if (mode == kShowMode) {
        // Showing adds only the outline; the image is not painted again.
        PaintOutline(*bitmap, style.SelectionColour());
        return;
    }
    // The mask keeps the three colour bytes of BkColor and clears the top byte. This must come
    // before PaintBitmap, or the background outline would cover the image's edge.
    PaintOutline(*bitmap, BkColor & 0xFFFFFF);
    PaintBitmap(*bitmap, Look::Own);
}
