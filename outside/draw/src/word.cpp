// The text painter: characters laid out in the box of the four corners.
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "geometry.h"
#include "painting.h"
#include "text_cells.h"
#include "math/pi.h"

namespace {

constexpr double kSqrt2 = 1.41421356237309504880;
constexpr double kDegreesPerRadian = 180 / korvo_math::kPiExact;

// Below this length a text box has no line of writing to put characters on.
constexpr double kShortestBox = 1e-6;

DPT Minus(const DPT& a, const DPT& b) { return {a.x - b.x, a.y - b.y}; }
DPT Plus(const DPT& a, const DPT& b) { return {a.x + b.x, a.y + b.y}; }
DPT Times(const DPT& a, double k) { return {a.x * k, a.y * k}; }
double Length(const DPT& a) { return std::hypot(a.x, a.y); }

bool CornersFinite(const S_WORD& word) {
    return IsFinite(word.c1) && IsFinite(word.c2) && IsFinite(word.c3) && IsFinite(word.c4);
}

// Characters and character cells of a text: a double-byte character takes
// one cell, a single-byte character half a cell when the text holds both
// kinds and a whole cell when it holds only single-byte characters.
struct TextCells {
    size_t characters = 0;
    double cells = 0.0;
    double singleByteCell = 1.0;
};

TextCells CountCells(const char* text, size_t length) {
    size_t doubles = 0;
    size_t singles = 0;
    for (size_t i = 0; i < length;) {
        const size_t n = SjisCharLength(text, i, length);
        (n == 2 ? doubles : singles) += 1;
        i += n;
    }
    TextCells result;
    result.characters = doubles + singles;
    result.singleByteCell = (doubles > 0 && singles > 0) ? 0.5 : 1.0;
    result.cells =
        static_cast<double>(doubles) + result.singleByteCell * static_cast<double>(singles);
    return result;
}

// The line of writing of a text box: where cells start, which way they run,
// which way a glyph's own x axis points and the box's size across the line.
struct TextFrame {
    DPT origin;     // top-left corner of the first cell
    DPT along;      // unit vector along the line of writing
    DPT glyphX;     // unit vector of the glyphs' own x axis
    DPT glyphY;     // unit vector of the glyphs' own y axis (down the glyph)
    double length;  // corner 1 to corner 2
    double across;  // corner 1 to corner 4, the character height
};

bool FrameOf(const S_WORD& word, TextFrame* frame) {
    const DPT alongVector = Minus(word.c2, word.c1);
    const DPT acrossVector = Minus(word.c4, word.c1);  // from the top edge down
    frame->length = Length(alongVector);
    frame->across = Length(acrossVector);
    if (!(frame->length > kShortestBox) || !(frame->across > kShortestBox)) return false;
    frame->along = Times(alongVector, 1.0 / frame->length);
    const DPT down = Times(acrossVector, 1.0 / frame->across);
    if (word.header.flags & kTextVertical) {
        // Corner 4 is the top-left of the column and corner 1 its top-right;
        // the characters stand upright and run down from that edge.
        frame->origin = word.c4;
        frame->glyphX = Times(down, -1.0);
        frame->glyphY = frame->along;
    } else {
        frame->origin = word.c1;
        frame->glyphX = frame->along;
        frame->glyphY = down;
    }
    return true;
}

// Cell size of a whole character and the gap between cells: the record's
// width and spacing scaled together so that the cells fill the line; when
// they cannot (no width), the cells share the line evenly.
void CellSizes(const S_WORD& word, const TextCells& cells, double length, double* cell,
               double* gap) {
    const double width = word.width;
    const double spacing = std::isfinite(word.spacing) ? word.spacing : 0.0;
    const double needed = cells.cells * width + static_cast<double>(cells.characters - 1) * spacing;
    if (std::isfinite(width) && width > 0.0 && std::isfinite(needed) && needed > 0.0) {
        const double scale = length / needed;
        *cell = width * scale;
        *gap = spacing * scale;
        return;
    }
    *cell = length / cells.cells;
    *gap = 0.0;
}

LONG RoundedSize(double v) {
    const LONG n = ToWindowCoordinate(v);
    return n < 1 ? 1 : n;
}

// The font of a text: the style's face at the size of a whole cell, turned
// with the glyphs. Its em runs down the glyph and twice its width across it
// (a half-width character is half the em wide).
LOGFONTA TextFont(const LOGFONTA& face, const TextFrame& frame, double cell, bool vertical) {
    LOGFONTA font = face;
    const double glyphHeight = vertical ? cell : frame.across;
    const double glyphWidth = vertical ? frame.across : cell;
    font.lfHeight = -RoundedSize(glyphHeight);
    font.lfWidth = RoundedSize(glyphWidth / 2.0);
    const double angle = ScreenAngle(frame.glyphX.x, frame.glyphX.y) * kDegreesPerRadian * 10.0;
    font.lfEscapement = static_cast<LONG>(std::lround(angle));
    font.lfOrientation = font.lfEscapement;
    return font;
}

}  // namespace

int CDraw::Word(const S_WORD* word) {
    if (word == nullptr) return 0;
    PaintWord(*word, LookColour(word->header.colour, Look::Own));
    return 1;
}

void CDraw::OffWord(const S_WORD* word) {
    if (word != nullptr) PaintWord(*word, LookColour(word->header.colour, Look::Off));
}

void CDraw::PaintWord(const S_WORD& word, COLORREF colour) {
    if (!CanDraw() || !CornersFinite(word)) return;
    PaintGlyphs(word, colour);
    PaintDecoration(word, colour);
}

namespace {

// The layout PaintGlyphs draws by; false when it draws no character.
struct GlyphLayout {
    size_t length;
    TextFrame frame;
    bool vertical;
    TextCells cells;
    double cell;
    double gap;
};

bool LayOut(const S_WORD& word, GlyphLayout* g) {
    g->length = SjisFitLength(word.text, sizeof(word.text));
    if (g->length == 0 || !FrameOf(word, &g->frame)) return false;
    g->vertical = (word.header.flags & kTextVertical) != 0;
    g->cells = CountCells(word.text, g->length);
    g->cell = 0.0;
    g->gap = 0.0;
    CellSizes(word, g->cells, g->frame.length, &g->cell, &g->gap);
    return ToWindowCoordinate(g->vertical ? g->cell : g->frame.across) >= 1;  // else too small to read
}

// LayOut's answer for a text that lies along its line of writing, without
// the walks over its characters: there only the box's height across the
// line decides the size (a standing text's cells do), the text field holds
// more than one character's bytes, so it fits none only when it is empty,
// and a box too short or too low has no line to write on. The height is
// tried first: in a fitted view of a large drawing few texts pass it.
bool LyingTextDrawsNoCharacter(const S_WORD& word) {
    static_assert(sizeof(word.text) > 2, "a fitted text is empty only when its first byte is zero");
    const double across = Length(Minus(word.c4, word.c1));
    if (ToWindowCoordinate(across) < 1 || !(across > kShortestBox)) return true;
    if (!(Length(Minus(word.c2, word.c1)) > kShortestBox)) return true;
    return word.text[0] == '\0';
}

}  // namespace

bool CDraw::WordLeavesNoMark(const S_WORD& word) {
    if (!CornersFinite(word)) return true;
    if ((word.header.flags & kTextDecorationMask) != 0) return false;
    if ((word.header.flags & kTextVertical) == 0) return LyingTextDrawsNoCharacter(word);
    GlyphLayout layout;
    return !LayOut(word, &layout);
}

void CDraw::PaintGlyphs(const S_WORD& word, COLORREF colour) {
    GlyphLayout layout;
    if (!LayOut(word, &layout)) return;
    const size_t length = layout.length;
    const TextFrame& frame = layout.frame;
    const bool vertical = layout.vertical;
    const TextCells& cells = layout.cells;
    const double cell = layout.cell;
    const double gap = layout.gap;

    UseFont(TextFont(style.Font(word.header.font), frame, cell, vertical));

    const COLORREF oldColour = dc_->SetTextColor(colour);
    const int oldMode = dc_->SetBkMode(TRANSPARENT);
    double position = 0.0;  // start of the current cell along the line
    for (size_t i = 0; i < length;) {
        const size_t n = SjisCharLength(word.text, i, length);
        const double cellLength = cell * (n == 2 ? 1.0 : cells.singleByteCell);
        if (!(n == 1 && word.text[i] == ' ')) {
            // Centre the glyph's cell in the character's cell both ways.
            const SIZE extent = dc_->GetTextExtent(word.text + i, static_cast<int>(n));
            const double glyphAlong = vertical ? extent.cy : extent.cx;
            const double glyphAcross = vertical ? extent.cx : extent.cy;
            const DPT acrossDirection = vertical ? frame.glyphX : frame.glyphY;
            const DPT corner = Plus(
                Plus(frame.origin, Times(frame.along, position + (cellLength - glyphAlong) / 2.0)),
                Times(acrossDirection, (frame.across - glyphAcross) / 2.0));
            const POINT at = ToWindowPoint(corner);
            dc_->TextOut(at.x, at.y, word.text + i, static_cast<int>(n));
        }
        position += cellLength + gap;
        i += n;
    }
    dc_->SetBkMode(oldMode);
    dc_->SetTextColor(oldColour);
}

void CDraw::PaintDecoration(const S_WORD& word, COLORREF colour) {
    const int decoration = word.header.flags & kTextDecorationMask;
    if (decoration == 0) return;
    // Decorations take the thinnest pen, solid.
    constexpr int kDecorationKind = 0;
    constexpr int kDecorationWidth = 0;
    if (decoration & kTextFrame) {
        const DPT outline[5] = {word.c1, word.c2, word.c3, word.c4, word.c1};
        UsePen(colour, kDecorationKind, kDecorationWidth);
        StrokeChain(outline, 5, 0);
    }
    if (decoration & kTextCircle) {
        // The ellipse through the four corners of the box.
        DAEN ring{};
        ring.header.colour = static_cast<int32_t>(colour);
        ring.header.line_kind = kDecorationKind;
        ring.header.line_width = kDecorationWidth;
        const DPT centre = Times(Plus(word.c1, word.c3), 0.5);
        const DPT along = Minus(word.c2, word.c1);
        ring.x = centre.x;
        ring.y = centre.y;
        ring.axis_x = Length(along) * kSqrt2;
        ring.axis_y = Length(Minus(word.c4, word.c1)) * kSqrt2;
        ring.tilt = ScreenAngle(along.x, along.y);
        PaintEllipse(ring, colour);
    }
    if (decoration & kTextUnderline) {
        const DPT baseLine[2] = {word.c4, word.c3};
        UsePen(colour, kDecorationKind, kDecorationWidth);
        StrokeChain(baseLine, 2, 0);
    }
}
