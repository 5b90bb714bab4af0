// The figures of a paper frame built from its settings: the four edges at
// the margins inside the paper's edges, and the title block of 100 x 60 mm
// hanging from the frame's lower right corner.
//
// Coordinates are millimetres of the frame's group with the paper's centre
// at (0, 0). Every position is worked out in whole millimetres first (the
// paper's half sizes drop the odd millimetre: 841 x 594 gives 420 and 297).
#include <cstring>

#include "SheetFrameList/SheetFrameList.h"
#include "geomkit/texts.h"
#include "listcommon/staging.h"

namespace {

constexpr int32_t kBlockWidth = 100;  // title block, mm
constexpr int32_t kRowHeight = 10;
constexpr int32_t kTextHeight = 4;    // of every text box, mm
constexpr int32_t kOuterLines = 6;    // the frame's edges and the block's top and left edges

struct Segment {
    int32_t x1, y1, x2, y2;
};

// One text of the title block: its content, the first corner of its box
// relative to the block's lower right corner and the box width (0: four
// millimetres per character of the content).
struct Cell {
    const char* fixed;        // a heading, or null for a value of the record
    size_t field;             // offset of the value's text in PAPER_FRAME
    int32_t dx, dy, width;
};

const Cell kCells[] = {
    {"工事名", 0, -96, 57, 12},
    {"図面名", 0, -96, 47, 12},
    {"年月日", 0, -96, 37, 12},
    {"尺度", 0, -94, 27, 8},
    {"図面番号", 0, -48, 27, 16},
    {"会社名", 0, -96, 17, 12},
    {"事務所名", 0, -98, 7, 16},
    {nullptr, offsetof(PAPER_FRAME, works_name), -78, 57, 0},
    {nullptr, offsetof(PAPER_FRAME, drawing_name), -78, 47, 0},
    {nullptr, offsetof(PAPER_FRAME, date_text), -78, 37, 0},
    {nullptr, offsetof(PAPER_FRAME, scale_text), -78, 27, 0},
    {nullptr, offsetof(PAPER_FRAME, drawing_number), -28, 27, 0},
    {nullptr, offsetof(PAPER_FRAME, company_name), -78, 17, 0},
    {nullptr, offsetof(PAPER_FRAME, office_name), -78, 7, 0},
};

// The fourteen lines: the frame's top, right, bottom and left edges, then
// the title block's top and left edges, its five row lines, the column line
// and the two lines around the drawing-number heading.
void FrameSegments(const PAPER_FRAME& f, Segment out[14]) {
    const int32_t hw = f.paper_width / 2;
    const int32_t hh = f.paper_height / 2;
    const int32_t xl = -hw + f.margin_left;
    const int32_t xr = hw - f.margin_right;
    const int32_t yt = hh - f.margin_top;
    const int32_t yb = -hh + f.margin_bottom;
    const int32_t X = xr;
    const int32_t Y = yb;
    const int32_t left = X - kBlockWidth;
    const Segment segments[14] = {
        {xl, yt, xr, yt},
        {xr, yt, xr, yb},
        {xr, yb, xl, yb},
        {xl, yt, xl, yb},
        {left, Y + 6 * kRowHeight, X, Y + 6 * kRowHeight},
        {left, Y + 6 * kRowHeight, left, Y},
        {left, Y + 5 * kRowHeight, X, Y + 5 * kRowHeight},
        {left, Y + 4 * kRowHeight, X, Y + 4 * kRowHeight},
        {left, Y + 3 * kRowHeight, X, Y + 3 * kRowHeight},
        {left, Y + 2 * kRowHeight, X, Y + 2 * kRowHeight},
        {left, Y + kRowHeight, X, Y + kRowHeight},
        {X - 80, Y + 6 * kRowHeight, X - 80, Y},
        {X - 50, Y + 3 * kRowHeight, X - 50, Y + 2 * kRowHeight},
        {X - 30, Y + 3 * kRowHeight, X - 30, Y + 2 * kRowHeight},
    };
    std::memcpy(out, segments, sizeof segments);
}

void SetLine(const PAPER_FRAME& f, const Segment& s, uint8_t width, LINE* line) {
    line->header.group = static_cast<int16_t>(f.group);
    line->header.layer = static_cast<int16_t>(f.layer);
    line->header.colour = f.colour;
    line->header.line_kind = 0;
    line->header.line_width = width;
    line->x1 = s.x1;
    line->y1 = s.y1;
    line->x2 = s.x2;
    line->y2 = s.y2;
}

// A text whose box of `width` x 4 mm has its first corner at (x0, y0).
void SetText(const PAPER_FRAME& f, int32_t x0, int32_t y0, int32_t width, S_WORD* word) {
    word->header.group = static_cast<int16_t>(f.group);
    word->header.layer = static_cast<int16_t>(f.layer);
    word->header.colour = f.colour;
    word->header.font = static_cast<int16_t>(f.font);
    word->c1 = {double(x0), double(y0)};
    word->c2 = {double(x0 + width), double(y0)};
    word->c3 = {double(x0 + width), double(y0 - kTextHeight)};
    word->c4 = {double(x0), double(y0 - kTextHeight)};
    word->height = kTextHeight;
    word->width = kTextHeight;
}

}  // namespace

int CSheetFrameList::Extend(PAPER_FRAME* f) {
    if (f == nullptr) return 0;
    std::memset(&f->line_count, 0, sizeof(PAPER_FRAME) - offsetof(PAPER_FRAME, line_count));

    Segment segments[14];
    FrameSegments(*f, segments);
    const uint8_t outerWidth = static_cast<uint8_t>(static_cast<uint8_t>(f->width_index) + 1);
    for (int32_t k = 0; k < 14; ++k) {
        SetLine(*f, segments[k], k < kOuterLines ? outerWidth : 0, &f->lines[k]);
    }
    f->line_count = 14;

    const int32_t X = f->paper_width / 2 - f->margin_right;
    const int32_t Y = -(f->paper_height / 2) + f->margin_bottom;
    int32_t placed = 0;
    for (const Cell& cell : kCells) {
        S_WORD& word = f->texts[placed];
        int32_t width = cell.width;
        if (cell.fixed != nullptr) {
            std::strcpy(word.text, cell.fixed);
        } else {
            const char* value = reinterpret_cast<const char*>(f) + cell.field;
            listcommon::CopyFieldText(word.text, sizeof word.text, value, kFrameTextBytes);
            width = kTextHeight * str_length(reinterpret_cast<const unsigned char*>(word.text));
        }
        SetText(*f, X + cell.dx, Y + cell.dy, width, &word);
        f->text_count = ++placed;
    }
    static_assert(sizeof kCells / sizeof kCells[0] == 14, "fourteen texts");
    return 1;
}
