// The reader's converters of simple entities (see dxf_read_entities.h).
#include "dxf_read_entities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "math/pi.h"

namespace dxfport {
namespace {

// The reader's one value of pi, so that every angle it makes agrees with
// the ones the drawing's own commands make.
using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kTwoPi = 2 * korvo_math::kPi;

// The limit counts bytes, not characters, so a text of double-byte characters is cut after 200 of
// them.
constexpr size_t kTextLimit = 400;  // bytes of a record's text

// DXF gives the angles of arcs and texts in degrees while the records hold radians: 90 becomes 90
// / 180 * pi, a quarter turn.
double Radians(double degrees) { return degrees / 180 * kPi; }

// Calls `take` for every pair of the entity; false when `take` refuses a
// value or the pairs end on a fault.
template <class Take>
bool ForEachPair(std::string_view text, const dxflines::Entity& entity, Take take) {
    // The offsets are checked against the text before a reader is built on them. An entity with
    // body equal to end passes this test.
    if (entity.body > entity.end || entity.end > text.size()) return false;
    dxflines::PairReader reader(text, entity.body, entity.end);
    dxflines::Pair pair;
    while (reader.Next(&pair) == 1) {
        if (!take(pair)) return false;
    }
    // The loop also ends when the reader stops on a fault. Only a null reason means that the pairs
    // were read to their end, so a damaged entity is refused instead of being taken with the
    // values met so far.
    return reader.Reason() == nullptr;
}

// The parser's verdict is passed on so that a `take` function can return it directly: one number
// that does not parse then ends the loop and refuses the whole entity.
bool Number(const dxflines::Pair& pair, double* out) {
    return dxflines::ParseDouble(pair.value, out);
}

bool Integer(const dxflines::Pair& pair, int* out) {
    return dxflines::ParseInt(pair.value, out);
}

// The header of a figure as its codes 8, 6 and 62 set it, each in the order
// met: a layer replaces the whole header by its template, so a colour given
// before the layer is lost.
class FigureHeader {
public:
    // The header starts as zeros, which is what a figure keeps when its entity has no code 8, 6 or
    // 62, or when the context has no attributes.
    explicit FigureHeader(const DxfReadContext& context) : context_(context) {
        std::memset(&header_, 0, sizeof header_);
    }

    // False when the pair is one of the header's codes and its number is
    // refused; `*taken` tells whether the pair was one of them.
    bool Take(const dxflines::Pair& pair, bool* taken) {
        *taken = true;
        // The attributes may be null. The header's codes are still taken then, so they never reach
        // the figure's own code switch, but the header stays zero.
        const DxfEntityAttributes* attributes = context_.attributes;
        switch (pair.code) {
        case 8:
            layer_ = pair.value;
            if (attributes) {
                header_ = attributes->LayerTemplate(layer_);
            } else {
                std::memset(&header_, 0, sizeof header_);
            }
            return true;
        case 6:
            // The line type is resolved against the layer met so far, which is "0" until a code 8
            // has been read. The order of the pairs therefore matters here.
            if (attributes) header_.line_kind = attributes->LineKind(pair.value, layer_);
            return true;
        case 62: {
            int number = 0;
            // The number is parsed before the attributes are looked at, so a colour that is no
            // number refuses the figure even where no attributes are set.
            if (!Integer(pair, &number)) return false;
            if (attributes) header_.colour = attributes->Colour(number, layer_);
            return true;
        }
        default:
            *taken = false;
            return true;
        }
    }

    const H_FIG& header() const { return header_; }

private:
    // Held by reference: the context must outlive this object. The readers below build the header
    // on their own stack from the context they were given, which keeps to this.
    const DxfReadContext& context_;
    H_FIG header_;
    std::string_view layer_ = "0";
};

// A value of the file as the record's text: CP932, "%%" codes replaced.
std::string DecodeText(const DxfReadContext& context, std::string_view raw) {
    // Decoding comes before the "%%" replacement because that scan works byte by byte on the
    // decoded text. Without a decoder the bytes of the file are used as they stand.
    std::string text = context.decoder ? context.decoder->Decode(raw) : std::string(raw);
    return DxfReplaceControlCodes(text);
}

// Cut to what a record holds, on a whole character.
std::string CutToRecord(const std::string& text) {
    // The result may be a byte shorter than the limit: when a double-byte character would start at
    // byte 399 (counted from 0), it is dropped whole and 399 bytes remain.
    return text.substr(0, dxflines::WholeCharPrefix(text, kTextLimit, dxflines::Encoding::kCp932));
}

// The readers multiply this count by a character size to get a text's length, so it must be taken
// from the text as stored, after the cut to the record's limit.
double CharacterCells(const std::string& text) {
    return str_blkno(reinterpret_cast<const unsigned char*>(text.c_str()));
}

// Clears the whole record before copying the text, so it has to run before any other field is set.
// Fields a reader does not set afterwards, such as the layer and colour without attributes, stay
// zero.
void StartWord(S_WORD* out, const std::string& text) {
    std::memset(out, 0, sizeof *out);
    std::memcpy(out->text, text.data(), text.size() < kTextLimit ? text.size() : kTextLimit);
}

void Move(S_WORD* w, double dx, double dy) {
    DPT c1 = w->c1, c2 = w->c2, c3 = w->c3, c4 = w->c4;
    c1.x += dx; c2.x += dx; c3.x += dx; c4.x += dx;
    c1.y += dy; c2.y += dy; c3.y += dy; c4.y += dy;
    w->c1 = c1; w->c2 = c2; w->c3 = c3; w->c4 = c4;
}

// The angle is in radians. All four corners are turned about the same centre, so the box keeps its
// shape; the record's own `angle` field is not touched and has to be set by the caller.
void Turn(S_WORD* w, double angle, DPT centre) {
    const DPT c1 = w->c1, c2 = w->c2, c3 = w->c3, c4 = w->c4;
    w->c1 = PtRotate(angle, &centre, &c1);
    w->c2 = PtRotate(angle, &centre, &c2);
    w->c3 = PtRotate(angle, &centre, &c3);
    w->c4 = PtRotate(angle, &centre, &c4);
}

// The pairs of a figure's entity: its header codes (layer, line type,
// colour) taken by `header` in the order met, every other pair to `take`.
template <typename Take>
bool ForEachFigurePair(std::string_view text, const dxflines::Entity& entity, FigureHeader* header,
                       Take take) {
    // The header sees each pair first, and `take` gets only what the header leaves. The switches
    // of the figure readers therefore need no cases for 8, 6 and 62. The text readers use
    // ForEachPair directly and resolve layer and colour themselves.
    return ForEachPair(text, entity, [&](const dxflines::Pair& pair) {
        bool taken = false;
        if (!header->Take(pair, &taken)) return false;
        return taken || take(pair);
    });
}

}  // namespace

// Replaces the codes in one pass from left to right without looking at its own output again:
// "%%c50" becomes "φ50", and "%%%c" becomes "%c", since the third '%' is used up by the first
// code.
std::string DxfReplaceControlCodes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    // '%' is never the trail byte of a double-byte character, so a byte
    // scan finds only real codes.
    while (i < text.size()) {
        // A code needs three bytes, so "%%" at the very end of the text is not one and is copied
        // as written.
        if (text[i] == '%' && i + 2 < text.size() && text[i + 1] == '%') {
            const char c = text[i + 2];
            const char* with = nullptr;
            if (c == 'c' || c == 'C') with = "φ";
            else if (c == 'd' || c == 'D') with = "゜";
            else if (c == 'p' || c == 'P') with = "±";
            else if (c == '%') with = "%";
            if (with) {
                out += with;
                i += 3;
                continue;
            }
        }
        // Only one byte is passed over when no code matches. An unknown code such as "%%u" thus
        // goes to the output unchanged, and the scan resumes at its second '%'.
        out += text[i++];
    }
    return out;
}

bool ReadDxfLine(std::string_view text, const dxflines::Entity& entity,
                 const DxfReadContext& context, LINE* out) {
    // Coordinates that the entity leaves out stay 0 in file terms. The drawing centre is
    // subtracted only after all pairs are read, so the order of the codes makes no difference.
    FigureHeader header(context);
    double x10 = 0, y20 = 0, x11 = 0, y21 = 0;
    const bool read = ForEachFigurePair(text, entity, &header, [&](const dxflines::Pair& pair) {
        switch (pair.code) {
        case 10: return Number(pair, &x10);
        case 20: return Number(pair, &y20);
        case 11: return Number(pair, &x11);
        case 21: return Number(pair, &y21);
        default: return true;
        }
    });
    if (!read) return false;
    const double x1 = x10 - context.xcen, y1 = y20 - context.ycen;
    const double x2 = x11 - context.xcen, y2 = y21 - context.ycen;
    double angle = 0;
    // The slope of the line, not its heading: the drawing's line commands
    // keep the direction in (-pi/2, pi/2].
    if (x1 == x2) {
        // The only case where the order of the ends shows: from (0, 5) down to (0, 0) gives -pi/2,
        // from (0, 0) up to (0, 5) gives pi/2.
        angle = y1 > y2 ? -kHalfPi : kHalfPi;
    } else if (y1 != y2) {
        // Here x1 and x2 differ, so the division is defined. Swapping the ends negates both
        // differences and leaves the angle alone: (0, 0) to (10, 10) and back both give pi/4. A
        // horizontal line keeps the 0 set above.
        angle = std::atan((y1 - y2) / (x1 - x2));
    }
    // The record is cleared and its header filled before the ends are checked, so after a false
    // return its contents must not be used.
    std::memset(out, 0, sizeof *out);
    out->header = header.header();
    return DxfSetLineEnds(x1, y1, x2, y2, angle, out);
}

// Fills the geometry only and leaves the header to the caller. The angle is stored as given, not
// derived from the ends, so the two must be made to agree before the call.
bool DxfSetLineEnds(double x1, double y1, double x2, double y2, double angle, LINE* out) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    // The length is tested as well because finite ends far enough apart can overflow it to
    // infinity. The test comes before the first assignment, so a refused line leaves `*out` as it
    // was.
    for (double v : {x1, y1, x2, y2, length, angle})
        if (!std::isfinite(v)) return false;
    out->x1 = x1;
    out->y1 = y1;
    out->x2 = x2;
    out->y2 = y2;
    out->length = length;
    out->angle = angle;
    return true;
}

namespace {

// Arcs and circles share one record type and one reader. Codes 50 and 51 are parsed for a circle
// too: their values are then ignored, but one that does not parse still refuses the entity.
bool ReadCircle(std::string_view text, const dxflines::Entity& entity,
                const DxfReadContext& context, bool arc, CIRL* out) {
    FigureHeader header(context);
    double x = 0, y = 0, r = 0, start = 0, end = 0;
    const bool read = ForEachFigurePair(text, entity, &header, [&](const dxflines::Pair& pair) {
        switch (pair.code) {
        case 10: return Number(pair, &x);
        case 20: return Number(pair, &y);
        case 40: return Number(pair, &r);
        case 50: return Number(pair, &start);
        case 51: return Number(pair, &end);
        default: return true;
        }
    });
    // A circle without radius is no figure.
    if (!read || !(r > 0)) return false;
    std::memset(out, 0, sizeof *out);
    out->header = header.header();
    out->x = x - context.xcen;
    out->y = y - context.ycen;
    out->radius = r;
    // The angles are converted but not brought into one turn or into order: an arc from 350 to 10
    // degrees keeps an end smaller than its start.
    out->start = arc ? Radians(start) : 0;
    // A full circle is stored as the arc from 0 to 2 pi.
    out->end = arc ? Radians(end) : kTwoPi;
    return std::isfinite(out->x) && std::isfinite(out->y) && std::isfinite(out->start) &&
           std::isfinite(out->end);
}

}  // namespace

bool ReadDxfArc(std::string_view text, const dxflines::Entity& entity,
                const DxfReadContext& context, CIRL* out) {
    return ReadCircle(text, entity, context, true, out);
}

bool ReadDxfCircle(std::string_view text, const dxflines::Entity& entity,
                   const DxfReadContext& context, CIRL* out) {
    return ReadCircle(text, entity, context, false, out);
}

bool ReadDxfEllipse(std::string_view text, const dxflines::Entity& entity,
                    const DxfReadContext& context, DAEN* out) {
    FigureHeader header(context);
    double x = 0, y = 0, mx = 0, my = 0, ratio = 0, start = 0, end = 0;
    const bool read = ForEachFigurePair(text, entity, &header, [&](const dxflines::Pair& pair) {
        switch (pair.code) {
        case 10: return Number(pair, &x);
        case 20: return Number(pair, &y);
        case 11: return Number(pair, &mx);
        case 21: return Number(pair, &my);
        case 40: return Number(pair, &ratio);
        case 41: return Number(pair, &start);
        case 42: return Number(pair, &end);
        default: return true;
        }
    });
    if (!read) return false;
    // Only an ellipse whose axes run along x and y has a native form; one
    // without size is no figure.
    if (mx != 0 && my != 0) return false;
    // Codes 11 and 21 default to 0, so an entity without them is refused here as well.
    if (mx == 0 && my == 0) return false;
    // Written as a negation so that a NaN is refused along with zero and negative ratios. A
    // missing code 40 leaves the ratio at 0 and ends here too.
    if (!(ratio > 0)) return false;
    std::memset(out, 0, sizeof *out);
    out->header = header.header();
    out->x = x - context.xcen;
    out->y = y - context.ycen;
    // Copied without the degree conversion that arcs go through, because DXF gives these two
    // parameters of an ellipse in radians.
    out->start = start;
    out->end = end;
    // Codes 11 and 21 are the end of the major axis relative to the centre, so the drawing centre
    // is not subtracted from them, and doubling gives the full axis. With my = 5 and a ratio of
    // 0.4, axis_y becomes 10 and axis_x 4.
    if (mx == 0) {
        out->axis_y = 2 * std::fabs(my);
        out->axis_x = ratio * 2 * std::fabs(my);
    } else {
        out->axis_x = 2 * std::fabs(mx);
        out->axis_y = ratio * 2 * std::fabs(mx);
    }
    out->tilt = 0;
    const double axisX = out->axis_x, axisY = out->axis_y, cx = out->x, cy = out->y;
    // The positive test is repeated on the finished axes because the products can still overflow
    // to infinity or underflow to zero.
    return std::isfinite(axisX) && std::isfinite(axisY) && axisX > 0 && axisY > 0 &&
           std::isfinite(cx) && std::isfinite(cy);
}

// Collects the pairs first, then lays out an unturned box at the anchor point, shifts it for the
// vertical justification and turns it last. The record's angle is read back from the turned
// corners, so these steps must keep their order.
bool ReadDxfText(std::string_view text, const dxflines::Entity& entity,
                 const DxfReadContext& context, S_WORD* out) {
    double x10 = 0, y20 = 0, x11 = 0, y21 = 0, h = 0, factor = 1, rotation = 0;
    int j = 0, v = 0, colour = 256;
    bool haveText = false, vertical = false;
    std::string_view raw, layer = "0";
    const bool read = ForEachPair(text, entity, [&](const dxflines::Pair& pair) {
        switch (pair.code) {
        case 10: return Number(pair, &x10);
        case 20: return Number(pair, &y20);
        case 11: return Number(pair, &x11);
        case 21: return Number(pair, &y21);
        case 40: return Number(pair, &h);
        case 41: return Number(pair, &factor);
        case 50: return Number(pair, &rotation);
        case 72: return Integer(pair, &j);
        case 73: return Integer(pair, &v);
        case 62: return Integer(pair, &colour);
        case 1:
            // Only the first code 1 counts; later ones are ignored.
            if (!haveText) raw = pair.value;
            haveText = true;
            return true;
        case 7:
            vertical = pair.value == "TATEGAKI";
            return true;
        case 8:
            layer = pair.value;
            return true;
        default: return true;
        }
    });
    if (!read) return false;
    // Justifications DXF does not know are taken as the default.
    if (j < 0 || j > 5) j = 0;
    if (v < 0 || v > 3) v = 0;

    const std::string value = CutToRecord(DecodeText(context, raw));
    StartWord(out, value);
    // Must come after StartWord, which clears the header.
    out->header.flags = vertical ? kTextVertical : 0;
    if (context.attributes) {
        // Layer and colour are resolved once all pairs are known, so a colour given before the
        // layer is kept here, unlike in FigureHeader. Only the layer field is taken from the
        // template.
        out->header.layer = context.attributes->LayerTemplate(layer).layer;
        out->header.colour = context.attributes->Colour(colour, layer);
    }
    const double w = h * factor;
    out->height = h;
    out->width = w;
    const double cells = CharacterCells(value);
    const DPT p10 = {x10 - context.xcen, y20 - context.ycen};
    const DPT p11 = {x11 - context.xcen, y21 - context.ycen};
    if (!vertical) {
        // The length runs along x. With h = 10 and a factor of 0.8, w is 8 and five cells are 40
        // long; centred on x = 100 (j = 1), the box reaches from 80 to 120.
        const double length = cells * w;
        DPT c1 = p10;
        switch (j) {
        case 1: c1 = {p11.x - length / 2, p11.y}; break;
        case 2: c1 = {p11.x - length, p11.y}; break;
        // Aligned, middle and fit are set by the baseline whatever the
        // vertical justification says.
        case 3:
        // Adding h puts the top edge one text height above the insertion point, so the bottom edge
        // lies on the baseline. This is why the shift further down leaves these cases out.
        case 5: c1 = {p10.x, p10.y + h}; break;
        case 4: c1 = {p11.x - length / 2, p11.y + h / 2}; break;
        default: break;
        }
        // For horizontal text the corners run clockwise from the top left: c1 and c2 on the top
        // edge, c3 and c4 on the bottom edge.
        out->c1 = c1;
        out->c2 = {c1.x + length, c1.y};
        out->c3 = {c1.x + length, c1.y - h};
        out->c4 = {c1.x, c1.y - h};
        if (j <= 2) {
            // So far the top edge lies on the anchor, and the shift moves it up by the amount for
            // code 73. With h = 10 the bottom edge ends level with the anchor for 0, 2 above it
            // for 1, 5 below for 2 and 10 below for 3.
            const double up[4] = {h, h + h / 5, h / 2, 0};
            Move(out, 0, up[v]);
        }
    } else {
        // Vertical text advances by the height for each cell and runs downwards. Code 73 is not
        // used in this branch.
        const double length = cells * h;
        DPT c4 = p10;
        switch (j) {
        case 1: c4 = {p11.x - w / 2, p11.y + length / 2}; break;
        case 2: c4 = {p11.x - w, p11.y + length}; break;
        case 4: c4 = {p11.x - w / 2, p11.y}; break;
        default: break;  // left, aligned and fit start at the insertion point
        }
        // The corners are those of the horizontal box turned a quarter clockwise: c4 is the top
        // left and c1 the top right, so c1 to c2 still follows the writing and c4 to c1 goes
        // across it.
        out->c4 = c4;
        out->c3 = {c4.x, c4.y - length};
        out->c1 = {c4.x + w, c4.y};
        out->c2 = {c4.x + w, c4.y - length};
    }
    // The box must turn about the point it was placed from. These three justifications are placed
    // from codes 10 and 20, the others from 11 and 21; the wrong centre would swing the text away
    // from its anchor.
    const bool aboutInsertion = j == 0 || j == 3 || j == 5;
    Turn(out, Radians(rotation), aboutInsertion ? p10 : p11);
    const DPT c1 = out->c1, c2 = out->c2, c4 = out->c4;
    // Taken from the edge that lies along +x before turning, which is c4 to c1 for vertical text
    // and c1 to c2 otherwise. The result lies within -pi to pi whatever rotation was given.
    out->angle = vertical ? std::atan2(c1.y - c4.y, c1.x - c4.x)
                          : std::atan2(c2.y - c1.y, c2.x - c1.x);
    const double check[] = {c1.x, c1.y, c2.x, c2.y, c4.x, c4.y, out->c3.x, out->c3.y,
                            w, out->angle};
    for (double d : check) {
        if (!std::isfinite(d)) return false;
    }
    return true;
}

namespace {

// Bytes between the two ranges, 0xA0 to 0xDF, are not lead bytes; CP932 keeps its half-width
// katakana there.
bool Cp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

// The result holds at least one line, even for an empty value, and callers may rely on that.
// "A\PB" gives the two lines "A" and "B".
std::vector<std::string> DxfMTextLines(const std::string& value) {
    std::vector<std::string> lines(1);
    // The argument of a code, up to its ";" (or the end), from `i` on.
    const auto argument = [&value](size_t i, size_t* next) {
        // A code whose ";" is missing takes everything up to the end of the value as its argument.
        const size_t semicolon = value.find(';', i);
        const size_t end = semicolon == std::string::npos ? value.size() : semicolon;
        *next = semicolon == std::string::npos ? value.size() : semicolon + 1;
        return value.substr(i, end - i);
    };
    for (size_t i = 0; i < value.size();) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // Both bytes are copied together because the second may equal a backslash or a brace: "表"
        // is 0x95 0x5C in CP932 and would otherwise start a format code. A lead byte at the very
        // end is copied as a single character.
        if (Cp932Lead(c) && i + 1 < value.size()) {
            lines.back().append(value, i, 2);
            i += 2;
            continue;
        }
        if (c == '{' || c == '}') {  // grouping braces
            ++i;
            continue;
        }
        // A backslash with nothing after it is kept as text, which also keeps the read of the next
        // byte within the value.
        if (c != '\\' || i + 1 == value.size()) {
            lines.back() += static_cast<char>(c);
            ++i;
            continue;
        }
        const char code = value[i + 1];
        // Moves past the backslash and the code letter before the switch, so `argument` starts at
        // the first byte behind the code and escaped braces are not met again as grouping braces.
        i += 2;
        switch (code) {
        case 'P':  // paragraph, column and dimension line breaks
        case 'N':
        case 'X': lines.emplace_back(); break;
        case '~': lines.back() += ' '; break;
        case '\\':
        case '{':
        case '}': lines.back() += code; break;
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': break;  // under-, over-, strike-through
        case 'S': {  // a stacked fraction shows as "a/b"
            // The lambda has its own copy of the start, so writing the new position into the same
            // `i` does not disturb it. "\S1^2;" gives "1/2".
            std::string stacked = argument(i, &i);
            for (char& s : stacked) {
                if (s == '^' || s == '#') s = '/';
            }
            lines.back() += stacked;
            break;
        }
        case 'A': case 'C': case 'c': case 'F': case 'f': case 'H': case 'p': case 'Q': case 'T': case 'W':
            // The returned text is dropped; the call is made for the step past the ";". "\H2.5;AB"
            // leaves "AB".
            argument(i, &i);  // font, height, colour, width and the like
            break;
        default:
            // Not a format code: the text as written.
            lines.back() += '\\';
            lines.back() += code;
            break;
        }
    }
    return lines;
}

// Appends one record for each line that shows something and does not clear `*out`. Records already
// in the vector are kept whether the entity is read or refused.
bool ReadDxfMText(std::string_view text, const dxflines::Entity& entity,
                  const DxfReadContext& context, std::vector<S_WORD>* out) {
    double x10 = 0, y20 = 0, h = 0, width = 0, dx = 0, dy = 0, spacing = 1;
    int attachment = 1, colour = 256;
    bool haveText = false, haveDirection = false;
    std::string_view raw, layer = "0";
    const bool read = ForEachPair(text, entity, [&](const dxflines::Pair& pair) {
        switch (pair.code) {
        case 10: return Number(pair, &x10);
        case 20: return Number(pair, &y20);
        case 40: return Number(pair, &h);
        case 41: return Number(pair, &width);
        case 44: return Number(pair, &spacing);
        case 71: return Integer(pair, &attachment);
        case 11: haveDirection = true; return Number(pair, &dx);
        case 21: haveDirection = true; return Number(pair, &dy);
        case 62: return Integer(pair, &colour);
        case 1:
            if (!haveText) raw = pair.value;
            haveText = true;
            return true;
        case 8:
            layer = pair.value;
            return true;
        default: return true;
        }
    });
    if (!read) return false;
    // Not cut to the record's limit yet, since the limit applies to each line separately once the
    // paragraphs are split.
    std::string value = DecodeText(context, raw);
    // A leading format group ("\fArial;") ends at the first ";".
    const size_t semicolon = value.find(';');
    if (semicolon != std::string::npos) value.erase(0, semicolon + 1);
    // One text per line of the paragraphs; the codes that only format go.
    std::vector<std::string> lines = DxfMTextLines(value);
    double widest = 0;
    for (std::string& line : lines) {
        // Cut before measuring, so that the widest line is found among the texts that will really
        // be stored.
        line = CutToRecord(line);
        widest = std::max(widest, CharacterCells(line));
    }
    // A text without characters has no size to show.
    if (!(widest > 0)) return false;
    // The reference width fits the widest line; without one a character is
    // as wide as it is high.
    const double characterWidth = width == 0 ? h : width / widest;
    if (!(spacing > 0) || !std::isfinite(spacing)) spacing = 1;
    // The distance from one line's top to the next. With h = 3 and a spacing of 1 it is 5, and
    // three lines make a block 3 + 5 * 2 = 13 high.
    const double pitch = h * spacing * 5 / 3;
    const double height = h + pitch * static_cast<double>(lines.size() - 1);
    if (attachment < 1 || attachment > 9) attachment = 1;
    // The nine attachment points are numbered row by row from the top left, so 6 gives column 2
    // and row 1: the right edge at half height.
    const int column = (attachment - 1) % 3, row = (attachment - 1) / 3;
    // The direction's own angle, so a text written downward turns the
    // right way and a direction of any length gives a finite angle.
    double angle = 0;
    if (haveDirection && (dx != 0 || dy != 0)) angle = std::atan2(dy, dx);
    const DPT p10 = {x10 - context.xcen, y20 - context.ycen};
    // Marks where this entity's records begin, both to take them back on a refusal and to tell
    // whether any were made.
    const size_t first = out->size();
    for (size_t k = 0; k < lines.size(); ++k) {
        const double cells = CharacterCells(lines[k]);
        // An empty line makes no record, but `k` still counts it, so the lines below keep their
        // distance.
        if (lines[k].empty() || !(cells > 0)) continue;
        S_WORD w;
        StartWord(&w, lines[k]);
        if (context.attributes) {
            w.header.layer = context.attributes->LayerTemplate(layer).layer;
            w.header.colour = context.attributes->Colour(colour, layer);
        }
        w.height = h;
        w.width = characterWidth;
        const double length = cells * characterWidth;
        const double top = p10.y - pitch * static_cast<double>(k);
        w.c1 = {p10.x, top};
        w.c2 = {p10.x + length, top};
        w.c3 = {p10.x + length, top - h};
        w.c4 = {p10.x, top - h};
        Move(&w, -length / 2 * column, height / 2 * row);
        w.angle = angle;
        // Every line turns about the same insertion point, which keeps the block together.
        Turn(&w, angle, p10);
        const double check[] = {w.c1.x, w.c1.y, w.c2.x, w.c2.y, w.c3.x, w.c3.y, w.c4.x, w.c4.y, w.width, angle};
        bool finite = true;
        for (double d : check) finite = finite && std::isfinite(d);
        if (!finite) {
            // Removes the lines already added, so a refused entity leaves no partial text behind.
            out->resize(first);
            return false;
        }
        out->push_back(w);
    }
    return out->size() > first;
}

// To be run on a polyline already read, whose headers hold the layer's template: the entity's own
// line type and colour then replace those two fields. The names in `poly` are views, so the text
// they point into must still exist.
void DxfPolylineAttributes(const DxfEntityAttributes* attributes, dxfpoly::PolylineFigures* poly) {
    if (attributes == nullptr || (!poly->hasColour && !poly->hasLineType)) return;
    const auto apply = [&](H_FIG* h) {
        if (poly->hasLineType) h->line_kind = attributes->LineKind(poly->lineType, poly->layer);
        if (poly->hasColour) h->colour = attributes->Colour(poly->colour, poly->layer);
    };
    for (LINE& l : poly->lines) apply(&l.header);
    for (CIRL& c : poly->arcs) apply(&c.header);
}

// Only the member that belongs to the returned kind is filled; the others keep what they held
// before the call. An unknown name and a refused entity both give kNone, so the caller cannot tell
// them apart.
DxfSimpleKind ReadDxfSimpleEntity(std::string_view text, const dxflines::Entity& entity,
                                  const DxfReadContext& context, DxfSimpleFigure* out) {
    using dxflines::SameName;
    DxfSimpleKind kind = DxfSimpleKind::kNone;
    bool made = false;
    if (SameName(entity.name, "LINE")) {
        kind = DxfSimpleKind::kLine;
        made = ReadDxfLine(text, entity, context, &out->line);
    } else if (SameName(entity.name, "ARC")) {
        kind = DxfSimpleKind::kCircle;
        made = ReadDxfArc(text, entity, context, &out->circle);
    } else if (SameName(entity.name, "CIRCLE")) {
        kind = DxfSimpleKind::kCircle;
        made = ReadDxfCircle(text, entity, context, &out->circle);
    } else if (SameName(entity.name, "ELLIPSE")) {
        kind = DxfSimpleKind::kEllipse;
        made = ReadDxfEllipse(text, entity, context, &out->ellipse);
    } else if (SameName(entity.name, "TEXT")) {
        kind = DxfSimpleKind::kText;
        made = ReadDxfText(text, entity, context, &out->word);
    } else if (SameName(entity.name, "MTEXT")) {
        kind = DxfSimpleKind::kTexts;
        // ReadDxfMText appends, so words left from an earlier entity must go first when the same
        // figure object is used again.
        out->words.clear();
        made = ReadDxfMText(text, entity, context, &out->words);
    } else if (SameName(entity.name, "TRACE") || SameName(entity.name, "SOLID")) {
        // Their polygons reach no part of the drawing.
        kind = DxfSimpleKind::kConsumed;
        // Reported as made so that the caller gets kConsumed and not the kNone of an unknown
        // entity.
        made = true;
    }
    // A failed reader may have written part of its member already; resetting the kind here is what
    // tells the caller not to use it.
    out->kind = made ? kind : DxfSimpleKind::kNone;
    return out->kind;
}

}  // namespace dxfport
