// Where a text can leave pixels, told by the surface that draws it.
//
// A paint by tiles (tile_paint.h) lists a text under every tile it can
// reach, and each of those tiles lays it out and draws it again, clipped.
// Without a word from the surface it must guess the reach from the font's
// size with a wide margin, so that small texts fall into several tiles. A
// surface that knows where its own TextOut puts pixels says so here; one
// that draws its texts through another's (a window's view of its root's
// pixels) names that one as its TextMeasure, which the paint asks.
#pragma once

#include <string>

#include "platform/types.h"

struct GdiState;

class CTextReach {
public:
    // The pixels that TextOut(x, y, cp932, s) may change on a surface of
    // this kind, wherever (x, y) lies and whatever cuts the text: offsets
    // from the reference point, right and bottom exclusive; false when it
    // cannot say. Asked from any thread, as a text measure is.
    virtual bool TextReach(const std::string& cp932, const GdiState& s, RECT* reach) const = 0;
    // TextReach and the surface's GetTextExtent of the same text at once,
    // for a caller that asks both (a paint keeping a character measures it,
    // then keeps it where it reaches): `extent` is set either way, the
    // reach as TextReach tells it.
    virtual bool TextExtentAndReach(const std::string& cp932, const GdiState& s, SIZE* extent,
                                    RECT* reach) const = 0;

protected:
    ~CTextReach() = default;
};
