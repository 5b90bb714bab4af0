/*
 * Cuts a multi-line text into single text figures. A caller asks MtextLineCount for the number of
 * lines and MtextLine for each one, counted from 0; both read the text through TextOf and so agree
 * on where it ends. The box is worked out unturned, then turned back about the text's first
 * corner.
 */
#include "mtext_line.h"

#include <cmath>
#include <cstring>
#include <string>

#include "geomkit/texts.h"

namespace {

// The text's bytes, up to its first zero.
std::string TextOf(const MTEXT& text) {
    if (text.text == nullptr || text.head.text_bytes <= 0) return std::string();
    const size_t size = strnlen(text.text, static_cast<size_t>(text.head.text_bytes));
    return std::string(text.text, size);
}

DPT Turned(const DPT& p, const DPT& about, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.x - about.x, dy = p.y - about.y;
    return {about.x + dx * c - dy * s, about.y + dx * s + dy * c};
}

}  // namespace

int MtextLineCount(const MTEXT& text) {
    const std::string all = TextOf(text);
    if (all.empty()) return 0;
    int count = 1;
    for (size_t at = all.find("\r\n"); at != std::string::npos; at = all.find("\r\n", at + 2)) ++count;
    return count;
}

bool MtextLine(const MTEXT& text, int line, double g, double step, S_WORD* out) {
    std::memset(out, 0, sizeof *out);
    const std::string all = TextOf(text);
    const int count = MtextLineCount(text);
    // Passing this test also means count is at least 1, so the division by it below is defined.
    if (line < 0 || line >= count || !(step > 0)) return false;
    size_t from = 0;
    // As line is below count, each separator looked for here exists.
    for (int i = 0; i < line; ++i) from = all.find("\r\n", from) + 2;
    // The last line has no separator: find gives npos, and min falls back to the end of the text.
    const size_t to = std::min(all.find("\r\n", from), all.size());
    // One byte is left for the closing zero, which the memset has put there.
    const std::string characters = all.substr(from, std::min<size_t>(to - from, kTextBytes - 1));

    out->header = text.head.header;
    out->height = text.head.height;
    out->width = text.head.width;
    out->spacing = text.head.spacing;
    out->angle = text.head.angle;
    std::memcpy(out->text, characters.data(), characters.size());
    const DPT origin = text.head.c1;
    const double angle = text.head.angle;
    // Axis-parallel while the line is laid out.
    DPT c1 = origin;
    const DPT c2 = Turned(text.head.c2, origin, -angle);
    const DPT c3 = Turned(text.head.c3, origin, -angle);
    const double whole = std::hypot(c3.x - c2.x, c3.y - c2.y);
    c1.y -= line * whole / count;
    const auto* bytes = reinterpret_cast<const unsigned char*>(out->text);
    const double cells = str_blkno(bytes);
    const int length = str_length(bytes);
    const double w = out->width / step * g, h = out->height / step * g;
    const DPT p2{c1.x + cells * w + (length - 1) * out->spacing, c1.y};
    const DPT p3{p2.x, p2.y - h};
    const DPT p4{c1.x, p3.y};
    out->c1 = Turned(c1, origin, angle);
    out->c2 = Turned(p2, origin, angle);
    out->c3 = Turned(p3, origin, angle);
    out->c4 = Turned(p4, origin, angle);
    return true;
}
