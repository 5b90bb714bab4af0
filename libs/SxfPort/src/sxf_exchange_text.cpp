// Texts between the SXF text record and the native one. SXF places a text
// by one anchor point of its box, the box's size and an angle in degrees;
// the native record keeps the four corners of the turned box and the size
// of one character. Reading builds the corners from the anchor, writing
// takes anchor, size and angle back from the corners, and a native text
// longer than an SXF string is written as two texts end to end.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "SxfPort/SxfPortBase.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "sxf_exchange_internal.h"

using sxfexchange::DoubleByteAt;
using sxfexchange::kPi;
using sxfexchange::ToRadians;
using sxfexchange::WholeCharacterCut;

namespace {

// The longest native text the writer reads.
constexpr size_t kNativeTextMax = kTextBytes - 1;

double Distance(const DPT& a, const DPT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Degrees of the direction a -> b, 0 when it rises or falls by 0.001 or
// less (a text so nearly level is taken as level), in 0 to 360.
double LevelledDegrees(const DPT& a, const DPT& b) {
    const double dy = b.y - a.y;
    if (std::fabs(dy) <= 0.001) return 0.0;
    double d = std::atan2(dy, b.x - a.x) / kPi * 180.0;
    if (d < 0) d += 360.0;
    return d;
}

// How far the box of a text must move so that its anchor lands on the
// point `code` names (1 bottom-left ... 9 top-right of the unturned box).
// The box is built with the anchor at its top-left corner (horizontal) or
// its top-right one (vertical).
DPT AnchorShift(int code, bool vertical, double w, double h) {
    if (code < 1 || code > 9) return DPT{0.0, 0.0};
    const int column = (code - 1) % 3;  // 0 left, 1 centre, 2 right
    const int row = (code - 1) / 3;     // 0 bottom, 1 middle, 2 top
    const double up = row == 0 ? h : row == 1 ? h / 2 : 0.0;
    double across;
    if (vertical) across = column == 0 ? w : column == 1 ? w / 2 : 0.0;
    else across = column == 0 ? 0.0 : column == 1 ? -w / 2 : -w;
    return DPT{across, up};
}

}  // namespace

int CSxfPortBase::Exchange(Text_StructDF* s, S_WORD* r) {
    std::memset(r, 0, sizeof(*r));
    r->header.layer = static_cast<int16_t>(GetLayer(s->layer));
    r->header.colour = static_cast<int32_t>(GetColor(s->color));
    r->header.font = static_cast<int16_t>(GetFont(s->font));

    const size_t len = strnlen(s->str, kSxfMaxStringBytes);
    std::memcpy(r->text, s->str, len);
    r->text[len] = '\0';
    r->spacing = s->spc;
    r->slant = s->slant;
    r->angle = ToRadians(s->angle);

    const auto* text = reinterpret_cast<const unsigned char*>(r->text);
    const double n = str_length(text);
    const double cells = str_blkno(text);
    const double x = s->text_x;
    const double y = s->text_y;
    const double h = s->height;
    const double w = s->width;
    const bool vertical = s->direct == 2;
    // A text without characters has no cells to share its box among: its
    // character size stays 0 and the reader drops it by its empty string.
    DPT c1{x, y}, c2, c3, c4;
    if (vertical) {
        r->header.flags = kTextVertical;
        r->height = cells > 0 ? (h - (n - 1) * s->spc) / cells : 0.0;
        r->width = w;
        c2 = DPT{x, y - h};
        c3 = DPT{x - w, y - h};
        c4 = DPT{x - w, y};
    } else {
        r->height = h;
        r->width = cells > 0 ? (w - (n - 1) * s->spc) / cells : 0.0;
        c2 = DPT{x + w, y};
        c3 = DPT{x + w, y - h};
        c4 = DPT{x, y - h};
    }
    const DPT shift = AnchorShift(s->b_pnt, vertical, w, h);
    DPT corners[4] = {c1, c2, c3, c4};
    const DPT anchor{x, y};
    for (DPT& c : corners) {
        c.x += shift.x;
        c.y += shift.y;
        if (std::cos(r->angle) != 1.0) c = PtRotate(r->angle, &anchor, &c);
    }
    r->c1 = corners[0];
    r->c2 = corners[1];
    r->c3 = corners[2];
    r->c4 = corners[3];
    return 1;
}

int CSxfPortBase::Exchange(int g, Text_StructDF* s, S_WORD* r) {
    Exchange(s, r);
    r->header.group = static_cast<int16_t>(g);
    return 1;
}

int CSxfPortBase::Exchange2(S_WORD* r, Text_StructDF* s) {
    const int l = r->header.layer;
    const int font = r->header.font;
    s->layer = (l >= 0 && l < 256) ? layerCodeOut[l] : 0;
    s->color = GetColorCode(static_cast<uint32_t>(r->header.colour));
    s->font = (font >= 0 && font < 256) ? fontCodeOut[font] : 1;

    // Exchange hands over at most a string's worth; a longer text from
    // elsewhere is cut on a whole character rather than overrun.
    const auto* text = reinterpret_cast<const unsigned char*>(r->text);
    size_t len = strnlen(r->text, kNativeTextMax);
    if (len > kSxfMaxStringBytes) len = WholeCharacterCut(text, len, kSxfMaxStringBytes);
    std::memcpy(s->str, r->text, len);
    s->str[len] = '\0';
    s->spc = r->spacing;
    s->slant = r->slant;

    const DPT p1 = r->c1;
    const DPT p2 = r->c2;
    const DPT p4 = r->c4;
    s->text_x = p1.x;
    s->text_y = p1.y;
    if (r->header.flags & kTextVertical) {
        s->angle = LevelledDegrees(p4, p1);
        s->direct = 2;
        s->b_pnt = 9;
        s->height = Distance(p1, p2);
        s->width = Distance(p1, p4);
    } else {
        s->angle = LevelledDegrees(p1, p2);
        s->direct = 1;
        s->b_pnt = 7;
        s->height = Distance(p1, p4);
        s->width = Distance(p1, p2);
    }
    return 1;
}

int CSxfPortBase::Exchange2(int, S_WORD* r, Text_StructDF* s) { return Exchange2(r, s); }

int CSxfPortBase::Exchange(S_WORD* r, Text_StructDF* s) { return Exchange(0, r, s); }

int CSxfPortBase::Exchange(int g, S_WORD* r, Text_StructDF* s) {
    // Only the head and the zero-ended text are read: the element records'
    // text items come this way too and are shorter than a record.
    S_WORD copy;
    std::memcpy(&copy, r, offsetof(S_WORD, text));
    const size_t len = strnlen(r->text, kNativeTextMax);
    std::memcpy(copy.text, r->text, len);
    copy.text[len] = '\0';
    if (len <= kSxfMaxStringBytes) return Exchange2(g, &copy, s);

    // Two texts end to end: the first keeps the start, height and direction
    // and ends where its last character ends; the second starts there and
    // ends where the whole text did.
    char whole[kTextBytes];
    std::memcpy(whole, copy.text, len + 1);
    const DPT p1 = copy.c1;
    const DPT p2 = copy.c2;
    const DPT p4 = copy.c4;
    const double theta = std::atan2(p2.y - p1.y, p2.x - p1.x);
    const double w = copy.width;
    const double spacing = copy.spacing;

    // The cut falls on a whole character: a double-byte character that
    // would straddle byte 256 goes wholly into the second part.
    const auto* text = reinterpret_cast<const unsigned char*>(whole);
    const size_t cut = WholeCharacterCut(text, len, kSxfMaxStringBytes);
    int chars = 0;
    for (size_t i = 0; i < cut; i += DoubleByteAt(text, len, i) ? 2 : 1) ++chars;
    const double advance = chars * w + (chars - 1) * spacing;
    const DPT along{advance * std::cos(theta), advance * std::sin(theta)};

    copy.text[cut] = '\0';
    copy.c2 = DPT{p1.x + along.x, p1.y + along.y};
    Exchange2(g, &copy, &s[0]);

    std::memcpy(copy.text, whole + cut, len - cut + 1);
    copy.c1 = DPT{p1.x + along.x, p1.y + along.y};
    copy.c2 = p2;
    copy.c4 = DPT{p4.x + along.x, p4.y + along.y};
    Exchange2(g, &copy, &s[1]);
    return 2;
}
