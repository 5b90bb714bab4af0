// What the label and the balloon lists share about their elements: a leader
// polyline with an arrowhead at its first point and a text (and for the
// balloon a circle). The pieces that do not depend on the record type live
// here; leader_list.h builds the store and the file sections of either list
// on them. For the two lists' own sources only (they need listcommon).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"
#include "records/annotation.h"
#include "records/drawing_state.h"
#include "records/old_figures.h"

class CZemInfo;

namespace listcommon {
class OldForms;
}

namespace leader {

#pragma pack(push, 1)

// The head of an element in a 5.0 section; the leader points follow.
struct Head50 {
    H_FIG header;
    int32_t count;
};
static_assert(sizeof(Head50) == 19, "Head50 is 19 bytes");

// The head of an element in a 4.0 section; the leader points follow,
// relative to the sheet centre.
struct Head40 {
    H_FIG40 header;
    int32_t count;
};
static_assert(sizeof(Head40) == 18, "Head40 is 18 bytes");

constexpr size_t kArrowHeadBytes = offsetof(ARROW, points);  // kinds, size, scales, tips, counts

// The arrowhead in a 4.0 section: its first bytes as they are, then every
// slot in the 4.0 figure forms (unused slots zero).
struct Arrow40 {
    uint8_t head[kArrowHeadBytes];
    PTDT40 points[kArrowFigures];
    LINE40 lines[kArrowFigures];
    CIRL40 circles[kArrowFigures];
};
static_assert(sizeof(Arrow40) == 1692, "Arrow40 is 1692 bytes");

#pragma pack(pop)

// ---------------------------------------------------------------- arrowhead

// Point, line and circle counts that the arrowhead's slots can hold.
bool ArrowCountsFit(const ARROW& arrow);
// Figures the arrowhead holds (its counts must fit).
int32_t ArrowFigureCount(const ARROW& arrow);
// Numbers the used points, lines and circles from `firstId` on, in that
// order, and marks them with the owner's kind code.
void NumberArrow(ARROW* arrow, int32_t firstId, uint8_t kind);
// Sets the colour of every used slot.
void ColourArrow(ARROW* arrow, COLORREF colour);

// The 4.0 form of the arrowhead and back: the first bytes as they are (the
// tips are not moved), the used slots with 4.0 headers and positions from
// the sheet centre. The counts must fit.
Arrow40 ArrowTo40(const listcommon::OldForms& forms, const ARROW& arrow);
ARROW ArrowFrom40(const listcommon::OldForms& forms, const Arrow40& arrow);
// The counts that a 4.0 arrowhead's first bytes hold, in an otherwise
// empty arrowhead (to check them before anything is converted).
ARROW ArrowHeadOf(const Arrow40& arrow);

// ---------------------------------------------------------------- text

// Whether the text field ends in a zero byte.
bool TextEnds(const S_WORD& text);
// Ends a text that lacks its zero byte on a whole character.
void EndText(S_WORD* text);
// The 4.0 form of a text and back: header through CZemInfo, corners moved
// by the text's group, the text up to its zero and the rest of the field
// zero.
WORD40 WordTo40(CZemInfo& zem, const listcommon::OldForms& forms, const S_WORD& text);
S_WORD WordFrom40(CZemInfo& zem, const listcommon::OldForms& forms, const WORD40& text);
// The id a replacing text gets: the tick count plus cutup(x of its first
// corner + y of its third corner), through the process-wide id source.
int32_t ReplacedTextId(const S_WORD& text);

// ---------------------------------------------------------------- geometry

// cutup(x + y) of every leader point: an element's part of the id seed.
int32_t SeedOfLeader(const DPT* points, int32_t count);

// The rectangle of a hit test: the corners in any order, grown by 0.001 on
// every side so that figures on an edge count.
struct Probe {
    Probe(const DPT* c1, const DPT* c2);
    // A segment from one leader point to the next touches it.
    bool TouchesLeader(const DPT* points, int32_t count) const;
    bool Touches(const CIRL& circle) const;
    bool Touches(const S_WORD& text) const;
    DPT lo;
    DPT hi;
};

// Widens the box lo..hi to take in a point, the four corners of a text, the
// square around a circle (whatever its angles).
void Widen(const DPT& p, DPT* lo, DPT* hi);
void WidenByText(const S_WORD& text, DPT* lo, DPT* hi);
void WidenByCircle(const CIRL& circle, DPT* lo, DPT* hi);

// ---------------------------------------------------------------- drawing

// The drawing window named by the drawing table when it has a surface to
// draw on; 0 otherwise (tests, converters), and then nothing is drawn.
HWND DrawableWindow();

// The filled arrowhead at end 1 painted on the drawing window: kinds 1 and
// 6 a triangle, 2 and 5 a quadrilateral, 3 and 7 a dot (placed in
// `dotGroup`). Kinds 1 to 3 are blanked: filled in the background colour and
// outlined again by the arrowhead's lines and its circles but the first.
// Kinds 5 to 7 are filled in the colour of the first arrowhead figure
// (circle, else line, else point; `noFigureColour` when it has none), or in
// AgColor when that is the background colour. 0, nothing drawn, for any
// other kind; 1 otherwise. A shape whose figures are missing (too few lines
// or points, no third corner) is left out.
int PrtFilledArrow(const ARROW& arrow, int16_t dotGroup, int32_t noFigureColour);

}  // namespace leader
