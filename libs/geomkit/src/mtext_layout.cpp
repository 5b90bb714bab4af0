// The lines of a multi-line text and the text figures they become.

#include "geomkit/mtext_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "geomkit/texts.h"
#include "platform/sjis.h"

namespace {

// The text of a record: its buffer up to text_bytes bytes or an earlier zero.
std::string_view TextOf(const MTEXT& text) {
    const int32_t bytes = text.head.text_bytes;
    if (text.text == nullptr || bytes <= 0) return {};
    return std::string_view(text.text, strnlen(text.text, static_cast<size_t>(bytes)));
}

// The lines, cut at every CR LF; a CR LF at the end opens no line. CR and LF
// never occur as the second byte of a double-byte character, so the bytes
// can be searched as they are.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A line as a text figure holds it: cut on a character boundary to fit.
struct LineText {
    char text[kTextBytes];
};

LineText FitLine(std::string_view line) {
    LineText fitted{};
    const std::string copy(line);
    CopyTextField(fitted.text, sizeof fitted.text, copy.c_str());
    return fitted;
}

// Width of a line: its character cells of the character width, and the
// spacing between neighbouring characters.
double LineWidth(const char* text, double width, double spacing) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    const int32_t characters = str_length(bytes);
    if (characters == 0) return 0;
    return str_blkno(bytes) * width + (characters - 1) * spacing;
}

double Distance(const DPT& a, const DPT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The unit vector from `from` to `to`, or `otherwise` when they coincide.
DPT DirectionOr(const DPT& from, const DPT& to, const DPT& otherwise) {
    const double length = Distance(from, to);
    if (!(length > 0)) return otherwise;
    return DPT{(to.x - from.x) / length, (to.y - from.y) / length};
}

DPT Offset(const DPT& from, const DPT& direction, double length) {
    return DPT{from.x + direction.x * length, from.y + direction.y * length};
}

}  // namespace

int MtextLineCount(const MTEXT* text) {
    if (text == nullptr) return 0;
    return static_cast<int>(SplitLines(TextOf(*text)).size());
}

int MtextLineWord(const MTEXT* text, int line, S_WORD* word) {
    if (text == nullptr || word == nullptr) return 0;
    const std::vector<std::string_view> lines = SplitLines(TextOf(*text));
    if (line < 0 || static_cast<size_t>(line) >= lines.size()) return 0;
    const MTEXT_HEAD& h = text->head;
    const LineText fitted = FitLine(lines[static_cast<size_t>(line)]);

    // Along the line of writing and down the block, in the block's turned
    // frame: the directions of its edges, so that a display copy (whose y
    // points down the window) lays its lines out as the record does; the
    // angle serves where an edge has no length.
    const double angle = h.angle;
    const DPT along = DirectionOr(h.c1, h.c2, DPT{std::cos(angle), std::sin(angle)});
    const DPT down = DirectionOr(h.c1, h.c4, DPT{std::sin(angle), -std::cos(angle)});
    const double pitch = Distance(h.c1, h.c4) / static_cast<double>(lines.size());
    const double width = LineWidth(fitted.text, h.width, h.spacing);
    const double height = h.height;

    std::memset(word, 0, sizeof *word);
    word->header = h.header;
    word->c1 = Offset(h.c1, down, line * pitch);
    word->c2 = Offset(word->c1, along, width);
    word->c3 = Offset(word->c2, down, height);
    word->c4 = Offset(word->c1, down, height);
    word->height = height;
    word->width = h.width;
    word->spacing = h.spacing;
    word->angle = angle;
    std::memcpy(word->text, fitted.text, sizeof fitted.text);
    return 1;
}

double MtextWidestLine(const MTEXT* text) {
    if (text == nullptr) return 0;
    double widest = 0;
    for (std::string_view line : SplitLines(TextOf(*text))) {
        widest = std::max(widest, LineWidth(FitLine(line).text, text->head.width, text->head.spacing));
    }
    return widest;
}
