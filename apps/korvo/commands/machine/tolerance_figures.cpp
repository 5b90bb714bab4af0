/*
 * Turns a tolerance record into lines, arcs and texts, with the origin at the left end of the
 * frame's centre line and every length a multiple of the character size h. Build checks the
 * record, finds its kind's index in kKindNames, lets Symbol draw the characteristic in the first
 * cell and then lets Frame draw the cells and texts around it. That order matters, because one
 * symbol turns all lines collected so far.
 */
#include "machine/tolerance_figures.h"

#include <cmath>
#include <cstring>
#include "math/pi.h"

namespace tolerance_figures {

using part_figures::Figures;
using part_figures::MakeArc;
using part_figures::MakeLine;

// The position of a name is the case number in Symbol, and the position plus one is the number in
// the preset's stem, so the order can't change without changing both.
const char* const kKindNames[kKinds] = {"真直度", "平面度", "真円度", "円筒度", "線輪郭度",
                                        "面輪郭度", "平行度", "直角度", "傾斜度", "位置度",
                                        "対称度", "円周振れ度", "同軸度", "全振れ度"};

namespace {

constexpr double kFifteen = 0.26179938779915;
constexpr double kFortyFive = korvo_math::kPi / 4;
constexpr double kHalfTurn = korvo_math::kPi;

int KindOf(const char* name) {
    for (int k = 0; k < kKinds; ++k) {
        if (std::strcmp(name, kKindNames[k]) == 0) return k;
    }
    return -1;
}

bool Ended(const char* text, size_t room) { return std::memchr(text, 0, room) != nullptr; }

void Add(Figures* out, double x1, double y1, double x2, double y2) { out->Add(MakeLine(x1, y1, x2, y2, 1)); }

// Lines from index `first` on turned about (cx, cy).
void TurnFrom(Figures* out, int first, double angle, double cx, double cy) {
    for (int k = first; k < out->line_count; ++k) part_figures::Turn(angle, cx, cy, &out->lines[k]);
}

// The arrow of 全振れ度 at x, leaning back.
void LeaningArrow(Figures* out, double x, double h) {
    // The arrow is drawn upright with two head strokes of 0.2 h, each 15 degrees off the shaft,
    // and then turned by 15 degrees about its foot. Starting at `first` leaves the base line and
    // an earlier arrow unturned.
    const double d = 0.2 * h;
    const int first = out->line_count;
    Add(out, x, -0.3 * h, x, 0.3 * h);
    Add(out, x, 0.3 * h, x + d * std::sin(kFifteen), 0.3 * h - d * std::cos(kFifteen));
    Add(out, x, 0.3 * h, x - d * std::sin(kFifteen), 0.3 * h - d * std::cos(kFifteen));
    TurnFrom(out, first, -kFifteen, x, -0.3 * h);
}

// The distance from (px, py) to the line through (x1, y1) and (x2, y2).
double Distance(double px, double py, double x1, double y1, double x2, double y2) {
    // The cross product divided by the length of the line; the two points must differ, or the
    // division is by zero.
    const double dx = x2 - x1, dy = y2 - y1;
    return std::fabs((px - x1) * dy - (py - y1) * dx) / std::hypot(dx, dy);
}

void Symbol(int kind, double h, Figures* out) {
    const double d = 0.2 * h;
    switch (kind) {
        case 0: Add(out, 0.1 * h, 0, 1.1 * h, 0); break;
        case 1:
            Add(out, 0.1 * h, -0.5 * h, 0.9 * h, -0.5 * h);
            Add(out, 0.3 * h, 0.5 * h, 1.1 * h, 0.5 * h);
            Add(out, 0.3 * h, 0.5 * h, 0.1 * h, -0.5 * h);
            Add(out, 0.9 * h, -0.5 * h, 1.1 * h, 0.5 * h);
            break;
        case 2: out->Add(MakeArc(0.6 * h, 0, 0.5 * h, 0, 0, 0)); break;
        case 3:
            Add(out, 0.1 * h, -0.5 * h, 0.3 * h, 0.5 * h);
            Add(out, 0.9 * h, -0.5 * h, 1.1 * h, 0.5 * h);
            // The radius is the distance from the centre to the left slanted line, about 0.39 h,
            // so the circle touches that line and, by symmetry, the right one too.
            out->Add(MakeArc(0.6 * h, 0, Distance(0.6 * h, 0, 0.1 * h, -0.5 * h, 0.3 * h, 0.5 * h), 0, 0, 1));
            break;
        case 4: out->Add(MakeArc(0.6 * h, -0.25 * h, 0.5 * h, 0, kHalfTurn, 1)); break;
        case 5:
            out->Add(MakeArc(0.6 * h, -0.25 * h, 0.5 * h, 0, kHalfTurn, 1));
            Add(out, 0.1 * h, -0.25 * h, 1.1 * h, -0.25 * h);
            break;
        case 6:
            Add(out, 0.1 * h, -0.3 * h, 0.3 * h, 0.3 * h);
            Add(out, 0.8 * h, -0.3 * h, h, 0.3 * h);
            break;
        case 7:
            Add(out, 0.3 * h, -0.3 * h, 0.9 * h, -0.3 * h);
            Add(out, 0.6 * h, -0.3 * h, 0.6 * h, 0.3 * h);
            break;
        case 8:
            Add(out, 0.3 * h, -0.3 * h, 0.9 * h, -0.3 * h);
            Add(out, 0.3 * h, -0.3 * h, 0.9 * h, 0.3 * h);
            break;
        case 9:
            out->Add(MakeArc(0.6 * h, 0, 0.3 * h, 0, 0, 1));
            Add(out, 0.1 * h, 0, 1.1 * h, 0);
            Add(out, 0.6 * h, -0.5 * h, 0.6 * h, 0.5 * h);
            break;
        case 10:
            Add(out, 0.1 * h, 0, 1.1 * h, 0);
            Add(out, 0.3 * h, 0.25 * h, 0.9 * h, 0.25 * h);
            Add(out, 0.3 * h, -0.25 * h, 0.9 * h, -0.25 * h);
            break;
        case 11:
            Add(out, 0.2 * h, 0, h, 0);
            Add(out, h, 0, h - d * std::cos(kFifteen), d * std::sin(kFifteen));
            Add(out, h, 0, h - d * std::cos(kFifteen), -d * std::sin(kFifteen));
            // Index 0 turns every line in `out`, so `out` must hold no lines before Symbol runs.
            // Had Frame run first, its cells would be turned by 45 degrees as well.
            TurnFrom(out, 0, kFortyFive, 0.6 * h, 0);
            break;
        case 12:
            out->Add(MakeArc(0.6 * h, 0, 0.3 * h, 0, 0, 1));
            out->Add(MakeArc(0.6 * h, 0, 0.4 * h, 0, 0, 1));
            break;
        case 13:
            Add(out, 0.3 * h, -0.3 * h, 0.9 * h, -0.3 * h);
            LeaningArrow(out, 0.3 * h, h);
            LeaningArrow(out, 0.9 * h, h);
            break;
        default: break;
    }
}

S_WORD Text(const char* text, double x0, int characters, double h, int16_t font) {
    S_WORD w{};
    w.header.font = font;
    // The corners run clockwise from the top left, giving a box h high about the centre line with
    // a width of h for each character.
    w.c1 = DPT{x0, h / 2};
    w.c2 = DPT{x0 + characters * h, h / 2};
    w.c3 = DPT{x0 + characters * h, -h / 2};
    w.c4 = DPT{x0, -h / 2};
    w.height = h;
    w.width = h;
    // The zeroed record and the limit of one byte less keep the text ended; a longer text is cut.
    std::strncpy(w.text, text, sizeof w.text - 1);
    return w;
}

void Frame(const B_TOLERANCE& r, int16_t font, Figures* out) {
    const double h = r.size;
    const int lt = Characters(r.value), ld = Characters(r.datum);
    const bool datum = r.datum[0] != '\0';
    // With h = 5, value "0.05" and datum "A": high = 6, g = 3 and w = (4 + 1 + 1) * 5 + 3 = 33.
    // The dividers stand at 6 and 27, the value's text spans 6.5 to 26.5 and the datum's 27.5 to
    // 32.5, leaving 0.1 h beside each text. Without the datum g = 2 and w = 27, so the frame ends
    // where the second divider would be.
    const double high = h + h / 5, g = ld > 0 ? 0.6 * h : 0.4 * h;
    const double w = (lt + ld + 1) * h + g;
    Add(out, 0, high / 2, w, high / 2);
    Add(out, 0, -high / 2, w, -high / 2);
    Add(out, 0, high / 2, 0, -high / 2);
    Add(out, w, high / 2, w, -high / 2);
    Add(out, 1.2 * h, high / 2, 1.2 * h, -high / 2);
    if (datum) Add(out, (lt + 1) * h + 0.4 * h, high / 2, (lt + 1) * h + 0.4 * h, -high / 2);
    out->Add(Text(r.value, 1.3 * h, lt, h, font));
    if (datum) out->Add(Text(r.datum, (lt + 1) * h + 0.5 * h, ld, h, font));
}

}  // namespace

std::string StemOf(const char* name) {
    const int k = name != nullptr ? KindOf(name) : -1;
    return k < 0 ? std::string() : "kousa" + std::to_string(k + 1);
}

B_TOLERANCE FromPart(const B_PART& record) {
    B_TOLERANCE r;
    // The copies here and in ToPart each take the size of their target, so B_PART and B_TOLERANCE
    // must both be 884 bytes.
    std::memcpy(&r, &record, sizeof r);
    return r;
}

B_PART ToPart(const B_TOLERANCE& record) {
    B_PART r;
    std::memcpy(&r, &record, sizeof r);
    return r;
}

int Characters(const char* text) {
    int n = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++n) {
        const bool lead = (*p >= 0x81 && *p <= 0x9F) || (*p >= 0xE0 && *p <= 0xFC);
        const bool trail = p[1] >= 0x40 && p[1] <= 0xFC && p[1] != 0x7F;
        // A lead byte without a valid trail byte counts as one character and advances one byte, so
        // a lead byte at the very end can't carry the loop past the zero. The bytes 41 82 A0 count
        // as two characters.
        p += lead && trail ? 2 : 1;
    }
    return n;
}

bool Build(const B_PART& record, int16_t font, Figures* out) {
    const B_TOLERANCE r = FromPart(record);
    // These checks come before KindOf and Characters, which read up to a zero byte. The font field
    // isn't read here and so isn't checked.
    if (!Ended(r.kind, sizeof r.kind) || !Ended(r.value, sizeof r.value) || !Ended(r.datum, sizeof r.datum)) {
        return false;
    }
    const int kind = KindOf(r.kind);
    if (kind < 0 || !std::isfinite(r.size) || !(r.size > 0) || r.value[0] == '\0') return false;
    Symbol(kind, r.size, out);
    Frame(r, font, out);
    return !out->failed;
}

}  // namespace tolerance_figures
