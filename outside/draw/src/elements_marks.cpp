// Hover marks and selection marks of whole elements.
#include "draw/draw.h"
#include "geomkit/mtext_layout.h"

// Paints an element in the look of a hover mode. The overload of PaintElement is picked by the
// element's type, so a new element needs one before it can be marked. The template's body is in
// this source file, so the functions that use it belong here too.
template <typename Element>
void CDraw::MarkElement(int mode, const Element* element) {
    Look look;
    // `look` starts unset and is read only after MarkLook has returned true; the order of the &&
    // keeps that so.
    if (element != nullptr && MarkLook(mode, &look)) PaintElement(*element, look);
}

// Like MarkElement, but an accepted mode is also noted.
template <typename Element>
void CDraw::SelectElement(int mode, const Element* element) {
    Look look;
    if (element == nullptr || !SelectionLook(mode, &look)) return;
    // Noted only after both checks have passed: a null element or a refused mode leaves no trace.
    // The note comes before the painting, even if the element turns out to have nothing to draw.
    NoteSelection(mode);
    PaintElement(*element, look);
}

// ---- Hover marks --------------------------------------------------------------------------------

void CDraw::MarkLabel(int mode, const LABEL* label) { MarkElement(mode, label); }
void CDraw::MarkBalloon(int mode, const BALLOON* balloon) { MarkElement(mode, balloon); }
void CDraw::MarkMeasure(int mode, const MEASURE* measure) { MarkElement(mode, measure); }
void CDraw::MarkHatching(int mode, const HATCH* hatching) { MarkElement(mode, hatching); }
void CDraw::MarkContour(int mode, const CONTOUR* contour) { MarkElement(mode, contour); }
void CDraw::MarkSurvey(int mode, const SURVEY* survey) { MarkElement(mode, survey); }
void CDraw::MarkSection(int mode, const SECTION* section) { MarkElement(mode, section); }
void CDraw::MarkPframe(int mode, const PAPER_FRAME* frame) { MarkElement(mode, frame); }
void CDraw::MarkRcbone(int mode, const RCBONE* bar) { MarkElement(mode, bar); }
void CDraw::MarkRcbmsr(int mode, const RCBMSR* dimension) { MarkElement(mode, dimension); }
void CDraw::MarkRcbsign(int mode, const RCBSIGN* mark) { MarkElement(mode, mark); }
void CDraw::MarkClosoid(int mode, const CLOSOID* clothoid) { MarkElement(mode, clothoid); }
void CDraw::MarkRoad(int mode, const ROAD* road) { MarkElement(mode, road); }

// ---- Selection marks ----------------------------------------------------------------------------

void CDraw::SelectedLabel(int mode, const LABEL* label) { SelectElement(mode, label); }
void CDraw::SelectedBalloon(int mode, const BALLOON* balloon) { SelectElement(mode, balloon); }
void CDraw::SelectedMeasure(int mode, const MEASURE* measure) { SelectElement(mode, measure); }
void CDraw::SelectedHatching(int mode, const HATCH* hatching) { SelectElement(mode, hatching); }
void CDraw::SelectedContour(int mode, const CONTOUR* contour) { SelectElement(mode, contour); }
void CDraw::SelectedSurvey(int mode, const SURVEY* survey) { SelectElement(mode, survey); }
void CDraw::SelectedSection(int mode, const SECTION* section) { SelectElement(mode, section); }
void CDraw::SelectedPframe(int mode, const PAPER_FRAME* frame) { SelectElement(mode, frame); }
void CDraw::SelectedRcbone(int mode, const RCBONE* bar) { SelectElement(mode, bar); }
void CDraw::SelectedRcbmsr(int mode, const RCBMSR* dimension) { SelectElement(mode, dimension); }
void CDraw::SelectedRcbsign(int mode, const RCBSIGN* mark) { SelectElement(mode, mark); }
void CDraw::SelectedClosoid(int mode, const CLOSOID* clothoid) { SelectElement(mode, clothoid); }
void CDraw::SelectedRoad(int mode, const ROAD* road) { SelectElement(mode, road); }

// The result is 1 in all cases, also for a null text or a refused mode, so it does not tell
// whether anything was painted.
int CDraw::SelectedMtext(int mode, const MTEXT* text) {
    SelectElement(mode, text);
    return 1;
}

void CDraw::PaintElement(const MTEXT& text, Look look) {
    // One colour from the head serves all lines of the text.
    const COLORREF colour = LookColour(text.head.header.colour, look);
    const int lines = MtextLineCount(&text);
    for (int i = 0; i < lines; ++i) {
        S_WORD word;
        // `word` is left unset until MtextLineWord fills it, so it may be used only on success. A
        // line that yields no word is passed over and the later ones are still tried.
        if (MtextLineWord(&text, i, &word)) PaintWord(word, colour);
    }
}
