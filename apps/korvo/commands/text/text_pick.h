// What the text change (522) and the text move and copy (523, 524) share:
// which texts may be picked (single texts and the texts of ten element
// kinds), the first displayed text under the cursor, the element that owns
// a text and its list's change of that text, a text's box after its sizes
// or its text changed, and the sizes as the user reads them.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/types.h"
#include "records/figures.h"

namespace text_pick {

// Owner codes (the kind byte of a text's header) of the element texts the
// commands change and move: grids, bar marks, paper frames, signs,
// dimensions, labels, balloons, survey points, cross-sections, bar
// dimensions. 0 is a single text of the store.
constexpr int kOwnerGrid = 1;
constexpr int kOwnerRebarMark = 2;
constexpr int kOwnerPaperFrame = 3;
constexpr int kOwnerSign = 17;
constexpr int kOwnerMeasure = 18;
constexpr int kOwnerLabel = 25;
constexpr int kOwnerBalloon = 26;
constexpr int kOwnerSurvey = 28;
constexpr int kOwnerSection = 29;
constexpr int kOwnerRebarDim = 31;

// True for 0 and the ten element codes.
bool PickableOwner(int owner);
// The work buffer's element kind of an owner code; -1 for 0 and others.
int ElementKindOf(int owner);
// The longest text an owner's element keeps, its zero not counted: 19 for
// the owners that hold TEXT items, else 400.
int TextRoomOf(int owner);

// The display state of group `group` (low four bits of its flags); 0
// without such a group.
int GroupState(int group);
// The layer's first byte; -1 without such a layer.
int LayerState(int layer);

// The x scale of group `group`, into *scale when it is finite and not 0
// (sizes are divided by it): false otherwise, and for a missing group.
bool GroupScale(int group, double* scale);

// The test of the hover and of the click: an editable layer, a pickable
// owner, and a hit at `at`; `click` also wants a group shown (state not 0).
bool PickableAt(POINT at, const S_WORD& shown, bool click);

// The element of the owner's list holding a text of id `id`: its kind's
// block-1 slot of the work buffer is set to the element in its list, with
// the kind's count 1, so that an undo step records it. False (nothing set)
// when no element holds the id.
bool HoldOwner(int owner, int32_t id);
// The owner's slot of the work buffer let go again (it points into a
// list, never freed by the buffer): every kind's count and both slot
// arrays zeroed.
void DropOwnerSlots();
// The owner list's change of its text by the id of `text`; the lists that
// hold TEXT items take its first 140 bytes. 1 when a text was changed.
int ModifyOwnerText(int owner, const S_WORD& text);

// The box of a text from its first corner, sizes, angle and text:
// horizontal L = cells × width + (n − 1) × spacing along x, vertical
// L = cells × height + (n − 1) × spacing downwards, then turned about the
// first corner by the angle.
void RebuildBox(S_WORD* text);

// A text in the background's colour drawn in the contrast colour.
S_WORD Visible(S_WORD text);

// A text of base millimetres in window pixels.
S_WORD ShownText(const S_WORD& base);

// The work buffer's counts and page cursors zeroed, and with `pages` its
// page buffers too.
void ZeroWork(bool pages);

// The first displayed text that PickableAt takes at `at`, walking the
// display list from its rewound start (`next` fetches its next window).
bool FirstTextAt(POINT at, bool click, const std::function<int()>& next, S_WORD* out);

// The hover of the text commands: the mark of the text held in record 0
// of block 1 taken off, the buffer emptied, and the text the cursor is on
// (`next` as above) held there in base millimetres and marked.
void Hover(POINT at, const std::function<int()>& next);
// The hover's mark taken off.
void TakeHoverMarkOff();

}  // namespace text_pick
