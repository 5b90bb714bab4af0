// What the text alignment (525-530) and the text centring (533-535) share:
// the first displayed text a click hits on an active group and an editable
// layer, the texts of block 1 read and written whole, a text between the
// window and base millimetres, and whether a group's scale can convert at
// all.
#pragma once

#include <functional>
#include <vector>

#include "drawset/drawdata.h"
#include "records/figures.h"

namespace shown_texts {

// Layer `layer` is editable (its first byte 1).
bool LayerEditable(int layer);
// Group `group` is active (the low four bits of its flags 1).
bool GroupActive(int group);
// The group exists and its x and y scales are finite and not 0: points
// and sizes can be converted in it.
bool ScaleUsable(int group);

// A displayed text (window coordinates) a click at `at` hits, on an active
// group and an editable layer; with `store_only` also a text of the
// single-figure store, not an element's.
bool Hits(POINT at, const S_WORD& shown, bool store_only);
// A displayed text of the single-figure store a cursor at `at` lies on,
// whatever its group and layer (the hover of a command).
bool StoreTextUnder(POINT at, const S_WORD& shown);

// The first displayed text of the window buffer `window` (of `count`
// texts, the next window fetched by `next` every 100) that `take` accepts.
bool FirstShown(int32_t count, const S_WORD* window, const std::function<int()>& next,
                const std::function<bool(const S_WORD&)>& take, S_WORD* out);

// A text in base millimetres of its group shown in window pixels, and back.
S_WORD ToWindow(const S_WORD& base);
S_WORD ToBase(const S_WORD& shown);

// Every text of block 1, in order.
std::vector<S_WORD> BlockOneTexts();
// Block 1's texts replaced by `texts` (their twins zeroed), written page by
// page. False when a page could not be stored.
bool SetBlockOneTexts(const std::vector<S_WORD>& texts);

// A text in the background's colour drawn in the contrast colour.
S_WORD Visible(S_WORD text);

}  // namespace shown_texts
