// Display copies of the composite records: arrays of their own for the
// conversions to fill, text frames and point circles.
#include <cstdlib>

#include "composite_paint.h"

namespace drawset_internal {

// Gives a display copy storage of its own and turns text corners and points into lines and
// circles. The caller copies a record by value, so its pointers still reach the source's items;
// Attach then passes each pointer and count through Copy to Bytes and stores the new address in
// the same field. Bytes adds one vector to arrays_ per array, and growth of arrays_ moves those
// vectors without moving their heap buffers, so earlier pointers stay valid until the CopyArrays
// object ends. The frame and circle functions share no state with it.
void* CopyArrays::Bytes(const void* from, size_t bytes) {
    arrays_.emplace_back(bytes);
    unsigned char* to = arrays_.back().data();
    if (from != nullptr) std::memcpy(to, from, bytes);
    return to;
}

// A count of 0 or less leaves the pointer null and the count as it was, so code that walks the
// copy goes through Held, which yields 0 for a null array.
void CopyArrays::Attach(SPLN* copy) { copy->points = Copy(copy->points, copy->count); }

void CopyArrays::Attach(POLY* copy) { copy->points = Copy(copy->points, copy->count); }

void CopyArrays::Attach(LABEL* copy) {
    copy->leader_points = Copy(copy->leader_points, copy->leader_count);
}

void CopyArrays::Attach(BALLOON* copy) {
    copy->leader_points = Copy(copy->leader_points, copy->leader_count);
}

void CopyArrays::Attach(HATCH* copy) {
    copy->boundary_lines = Copy(copy->boundary_lines, copy->boundary_line_count);
    copy->boundary_circles = Copy(copy->boundary_circles, copy->boundary_circle_count);
    copy->points = Copy(copy->points, copy->point_count);
    copy->lines = Copy(copy->lines, copy->line_count);
    copy->circles = Copy(copy->circles, copy->circle_count);
    copy->ellipses = Copy(copy->ellipses, copy->ellipse_count);
}

void CopyArrays::Attach(CONTOUR* copy) {
    copy->vertices = Copy(copy->vertices, copy->head.vertex_count);
}

void CopyArrays::Attach(SURVEY* copy) {
    copy->points = Copy(copy->points, copy->head.point_count);
    copy->figures = Copy(copy->figures, copy->head.point_count);
}

void CopyArrays::Attach(SECTION* copy) {
    copy->rows = Copy(copy->rows, copy->head.row_count);
    copy->lines = Copy(copy->lines, copy->line_count);
    copy->texts = Copy(copy->texts, copy->text_count);
    copy->table_lines = Copy(copy->table_lines, copy->table_line_count);
    copy->table_texts = Copy(copy->table_texts, copy->table_text_count);
    // Taken by reference, because the new pointers have to land in the copy's own blocks.
    for (PROFILE_BLOCK& block : copy->blocks) {
        block.lines = Copy(block.lines, block.line_count);
        block.texts = Copy(block.texts, block.text_count);
    }
}

void CopyArrays::Attach(RCBONE* copy) {
    copy->lines = Copy(copy->lines, copy->line_count);
    copy->circles = Copy(copy->circles, copy->circle_count);
    copy->items = Copy(copy->items, copy->item_count);
}

void CopyArrays::Attach(CLOSOID* copy) {
    copy->points = Copy(copy->points, copy->head.point_count);
}

void CopyArrays::Attach(ROAD* copy) {
    copy->stations = Copy(copy->stations, copy->head.station_count);
    copy->arcs = Copy(copy->arcs, copy->arc_count);
    const POLY* source = copy->polylines;
    // The copied POLY items still carry the source's vertex pointers until the loop below replaces
    // them. If the source array is missing, the items are zeros, so their count of 0 gives null
    // points.
    copy->polylines = Copy(source, copy->polyline_count);
    // Each polyline of the road with a vertex array of its own.
    for (int32_t i = 0; i < copy->polyline_count; ++i) Attach(&copy->polylines[i]);
}

// Both refusals come before any field is written, so after false the copy still points at the
// source's palette and pixels and must not be converted into.
bool CopyArrays::Attach(BMPDATA* copy) {
    const BITMAPINFOHEADER info = copy->info_header;
    const int bits = info.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (info.biWidth < 0) return false;
    // Rows padded to 4 bytes, as the conversion copies them.
    const uint64_t row = (static_cast<uint64_t>(info.biWidth) * bits + 31) / 32 * 4;
    // The height's sign is dropped: -20 means 20 rows. With width 10 at 24 bits a row is (240 +
    // 31) / 32 * 4 = 32 bytes, so the pixels take 640.
    const uint64_t rows = static_cast<uint64_t>(std::llabs(static_cast<long long>(info.biHeight)));
    const uint64_t palette = static_cast<uint64_t>(info.biClrUsed) * sizeof(RGBQUAD);
    copy->palette = palette > 0 ? static_cast<RGBQUAD*>(Bytes(copy->palette, palette)) : nullptr;
    const uint64_t pixels = row * rows;
    copy->pixels = pixels > 0 ? static_cast<uint8_t*>(Bytes(copy->pixels, pixels)) : nullptr;
    return true;
}

namespace {

LINE Side(const DPT& from, const DPT& to, int32_t colour) {
    LINE side{};
    side.header.colour = colour;
    side.x1 = from.x;
    side.y1 = from.y;
    side.x2 = to.x;
    side.y2 = to.y;
    return side;
}

template <typename Text>
void Sides(const Text& text, int32_t colour, LINE out[4]) {
    out[0] = Side(text.c1, text.c2, colour);
    out[1] = Side(text.c2, text.c3, colour);
    out[2] = Side(text.c3, text.c4, colour);
    out[3] = Side(text.c4, text.c1, colour);
}

}  // namespace

void FrameOfText(const S_WORD& text, int32_t colour, LINE out[4]) { Sides(text, colour, out); }

void FrameOfText(const TEXT& text, int32_t colour, LINE out[4]) { Sides(text, colour, out); }

void MtextFrame(const MTEXT& text, int32_t colour, LINE out[4]) {
    Sides(text.head, colour, out);
    // Set after Sides, which builds each line with a cleared header.
    for (int i = 0; i < 4; ++i) out[i].header.group = text.head.header.group;
}

CIRL CircleOfPoint(const PTDT& point) {
    CIRL circle{};
    circle.x = point.x;
    circle.y = point.y;
    circle.radius = point.size / 2;
    return circle;
}

}  // namespace drawset_internal
