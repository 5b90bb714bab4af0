// The plain lines of a pass over many figures, kept straight into a paint by
// tiles.
//
// A share of a display-list pass paints tens of thousands of lines on one
// context whose mapping, raster operation and clip stay as they are while it
// paints, and nearly all of them are plain: a solid pen of one pixel, in copy
// mode, without a clip, on the recorder of a paint by tiles, in MM_TEXT.
// CPlainLines looks at the context once (its recorder, its guard box, the
// move from window to device pixels) and then keeps such a line as
// CDraw::Line or CDraw::OffLine would keep it, without the painter's pen
// selection, its look-ups and its mapping round trips for every line. A line
// it does not take (a dashed or wider pen, an end outside the guard box or
// no number) it leaves to the painter, untouched. The pixels are the
// painter's; only the pen the painter would have left selected on the
// context is not selected, and every painter selects its own pen.
#pragma once

#include <cstdint>

#include "platform/dc.h"
#include "platform/tile_paint.h"
#include "records/figures.h"

class CPlainLines {
public:
    // Reads `dc` as it stands; its mapping, raster operation and clip must
    // stay so while the object is used.
    explicit CPlainLines(CDC* dc);
    CPlainLines(const CPlainLines&) = delete;
    CPlainLines& operator=(const CPlainLines&) = delete;

    // Whether the context takes plain lines at all.
    bool Active() const { return recorder_ != nullptr; }
    // The line in its own colour (Line) or its off form's (OffLine), kept as
    // the painter keeps it; false, with nothing done, when it takes the
    // painter's way.
    bool Line(const LINE& line);
    bool OffLine(const LINE& line);

private:
    bool Keep(const LINE& line, COLORREF colour);
    // The pen width of a width code when it is plain (0 or 1), else -1;
    // whether a line kind is solid. Filled as the codes come (kUnknown).
    static constexpr int8_t kUnknown = -2;
    int PlainWidth(uint8_t code);
    bool Solid(uint8_t kind);

    CTiledPaint::Recorder* recorder_ = nullptr;
    double guardLeft_ = 0, guardTop_ = 0, guardRight_ = 0, guardBottom_ = 0;
    // Device pixel = window pixel + (moveX_, moveY_) for every rounded end.
    int64_t moveX_ = 0, moveY_ = 0;
    int8_t widths_[256];
    int8_t solid_[256];
};
