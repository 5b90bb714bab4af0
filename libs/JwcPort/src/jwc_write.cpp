// The writer: the live drawing as a JWC file.
//
// Every figure is placed by its coordinate group (axes swapped, origin,
// scale, angle) and scaled into JWC units of A1 paper at unit width 518.
// A counting pass over the same sources as the writing passes gives the
// counts of the header, so they always agree with the records written.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "JwcPort/JwcPort.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "jwc_internal.h"
#include "jwc_sources.h"
#include "platform/sjis.h"
#include "zeminfo/zeminfo.h"
#include "zoom/zoom.h"

using namespace jwc;
using jwcport::ByteOut;
using jwcport::FigureSink;
using jwcport::kPi;

namespace {

// Millimetres of A1 paper per JWC unit at unit width 518: 84100 / 518.
constexpr double kUnitsPerMillimetre = 84100.0 / 518.0;

constexpr char kCountFields[] = "0,10,2,1,1,100,4,1,2,1,0,0,1,1,2018,0,1,2,3,4,5,6,1,1,0,0,518,0";
constexpr char kSettings[] =
    "0.0,1.0,15.0,30.0,1,1,1,0,0,1,0.0,0.0,0.0,0.0,0.0,0.0,5,0,2,250.000,2100.000,95.000,17.000,"
    "1.000,500.000,124,71.9865,1.48";

// Clamps instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536.
int16_t ToInt16(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

// An angle within one turn either way, so that degrees x 65536 fit.
double WithinTurn(double angle) { return std::isfinite(angle) ? std::fmod(angle, 2 * kPi) : 0.0; }

// A quarter turn is 90 x 65536 = 5898240 and a full turn 23592960, well within 32 bits; the fold
// in WithinTurn keeps larger angles from overflowing.
int32_t Degrees65536(double angle) { return cutup(WithinTurn(angle) / kPi * 180 * kAngleUnit); }

// A layer beyond the range goes to layer 0 rather than being cut to its low byte. The converters
// refuse negative layers before they get here.
uint8_t LayerByte(int layer) { return layer >= 0 && layer < kLayerGroups ? static_cast<uint8_t>(layer) : 0; }

bool AxesSwapped(const GROUP_REC& g) { return (g.flags & 0xF0) == kGroupAxesSwapped; }

// A text that begins with a single-byte character (its first two bytes
// are not a Shift-JIS pair).
bool BeginsSingleByte(const char* text) {
    // For an empty text b is left at 0, so the byte behind the terminator is not read. Such a text
    // counts as single-byte, as 0 is no lead byte.
    const unsigned char a = static_cast<unsigned char>(text[0]);
    const unsigned char b = a == 0 ? 0 : static_cast<unsigned char>(text[1]);
    return !(IsSjisLeadByte(a) && IsSjisTrailByte(b));
}

// The placement of one figure: axes exchanged, origin / scale added, then
// scaled into JWC units and turned.
struct Placement {
    // Held by reference: a Placement lives inside one converter call and must be made after
    // UsableGroup has given a record, since Move divides by both scales.
    const GROUP_REC& g;
    // The origin is divided by the scale because the scaling step that follows multiplies it back:
    // (p + o / s) * s = p * s + o. With p = 1000, o = 50 and s = 0.01 that is 6000 * 0.01 = 60,
    // which is 10 + 50.
    DPT Move(const DPT& p) const { return DPT{p.x + g.origin_x / g.scale_x, p.y + g.origin_y / g.scale_y}; }
    // A defining point, exchanged in a group with swapped axes and moved.
    DPT Place(double x, double y) const { return Move(AxesSwapped(g) ? DPT{y, x} : DPT{x, y}); }
    // At a scale of 0.01 the factor is 518 / 84100, about 0.00616; at 0.02 it is twice that.
    double Fx() const { return 1 / kUnitsPerMillimetre * (g.scale_x / 0.01); }
    double Fy() const { return 1 / kUnitsPerMillimetre * (g.scale_y / 0.01); }
};

const DPT kOrigin{0, 0};

}  // namespace

// The attribute bytes of a line or circle record.
template <typename Record>
void CJwcPort::PutAttributes(const H_FIG& header, Record* out) const {
    out->line_kind = static_cast<uint8_t>(GetJwcLkind(header.line_kind));
    out->colour = static_cast<uint8_t>(GetJwcColor(static_cast<uint32_t>(header.colour)));
    out->layer = LayerByte(header.layer);
}

// ---------------------------------------------------------------- converters

int CJwcPort::ZemToJwcLine(const LINE* line, JW_LINE* out) {
    *out = JW_LINE{};
    // Works on a copy, because the steps below would otherwise alter the record of the live
    // drawing.
    LINE l = *line;
    const GROUP_REC* g = UsableGroup(l.header.group);
    // A result of 0 means no record: the writer neither counts nor writes the figure. The other
    // converters make the same test, so the passes agree on what is left out.
    if (g == nullptr || l.header.layer < 0) return 0;
    const Placement at{*g};
    const DPT a = at.Place(l.x1, l.y1);
    const DPT b = at.Place(l.x2, l.y2);
    l.x1 = a.x;
    l.y1 = a.y;
    l.x2 = b.x;
    l.y2 = b.y;
    // Scaling comes before turning. The x and y factors may differ, and stretching an already
    // turned figure would skew it.
    CZoom()._zmline(at.Fx(), at.Fy(), &kOrigin, &l);
    CZemInfo().Rotate(g->angle, &kOrigin, &l);
    out->x1 = static_cast<float>(l.x1);
    out->y1 = static_cast<float>(l.y1);
    out->x2 = static_cast<float>(l.x2);
    out->y2 = static_cast<float>(l.y2);
    PutAttributes(l.header, out);
    return 1;
}

int CJwcPort::ZemToJwcCircle(const CIRL* circle, JW_CIRL* out) {
    *out = JW_CIRL{};
    CIRL c = *circle;
    const GROUP_REC* g = UsableGroup(c.header.group);
    if (g == nullptr || c.header.layer < 0) return 0;
    const Placement at{*g};
    // Mirroring takes an angle t to pi/2 - t and reverses the sense, so the ends change places: an
    // arc from 0 to pi/3 becomes one from pi/6 to pi/2. Equal ends leave nothing to mirror and
    // stay as they are.
    if (AxesSwapped(*g) && c.start != c.end) {
        // Mirrored about the diagonal: the arc runs between the mirrored ends.
        const double start = kPi / 2 - c.end;
        c.end = kPi / 2 - c.start;
        c.start = start;
    }
    const DPT centre = at.Place(c.x, c.y);
    c.x = centre.x;
    c.y = centre.y;
    CZoom()._zmcirl(at.Fx(), at.Fy(), &kOrigin, &c);
    CZemInfo().Rotate(g->angle, &kOrigin, &c);
    out->x = static_cast<float>(c.x);
    out->y = static_cast<float>(c.y);
    out->radius = static_cast<float>(c.radius);
    out->flatness = kRoundFlatness;
    out->start = Degrees65536(c.start);
    out->end = Degrees65536(c.end);
    PutAttributes(c.header, out);
    return 1;
}

int CJwcPort::ZemToJwcEllipse(const DAEN* ellipse, JW_CIRL* out) {
    *out = JW_CIRL{};
    DAEN e = *ellipse;
    const GROUP_REC* g = UsableGroup(e.header.group);
    if (g == nullptr || e.header.layer < 0) return 0;
    const Placement at{*g};
    if (AxesSwapped(*g)) {
        // The ends count from the tilted axis, so the tilt takes the quarter turn and the ends are
        // just negated and exchanged. Tilt pi/6 with ends 0 and pi/4 becomes tilt pi/3 with ends
        // -pi/4 and 0.
        e.tilt = kPi / 2 - e.tilt;
        if (e.start != e.end) {
            const double start = -e.end;
            e.end = -e.start;
            e.start = start;
        }
    }
    const DPT centre = at.Place(e.x, e.y);
    e.x = centre.x;
    e.y = centre.y;
    CZoom()._zmdaen(at.Fx(), at.Fy(), &kOrigin, &e);
    CZemInfo().Rotate(g->angle, &kOrigin, &e);
    double first = std::fabs(e.axis_x);
    double second = std::fabs(e.axis_y);
    // The flatness is a short: an ellipse more than 3.2767 times as long
    // across its first axis is written about its second axis instead.
    if (second * kRoundFlatness > first * std::numeric_limits<int16_t>::max()) {
        // With axes 10 and 40 the flatness would be 40000, too large for a short; exchanged, it is
        // 10 / 40 x 10000 = 2500. The tilt gains a quarter turn and the ends lose one, so the
        // drawn directions stay.
        std::swap(first, second);
        e.tilt += kPi / 2;
        e.start -= kPi / 2;
        e.end -= kPi / 2;
    }
    out->x = static_cast<float>(e.x);
    out->y = static_cast<float>(e.y);
    out->radius = static_cast<float>(first / 2);
    // After the exchange `first` is 0 just when both axes are, so the test guards the division;
    // such an ellipse is written as round.
    out->flatness = first > 0 ? static_cast<int16_t>(second / first * kRoundFlatness) : kRoundFlatness;
    out->tilt = static_cast<int32_t>(WithinTurn(e.tilt) / kPi * 180 * kAngleUnit);
    // Here cutup acts on the degrees before they are multiplied by the unit, unlike in
    // Degrees65536, where it acts on the product.
    out->start = cutup(WithinTurn(e.start) / kPi * 180) * kAngleUnit;
    out->end = cutup(WithinTurn(e.end) / kPi * 180) * kAngleUnit;
    PutAttributes(e.header, out);
    return 1;
}

int CJwcPort::ZemToJwcPoint(const PTDT* point, JW_PTDT* out) {
    *out = JW_PTDT{};
    PTDT p = *point;
    const GROUP_REC* g = UsableGroup(p.header.group);
    if (g == nullptr || p.header.layer < 0) return 0;
    const Placement at{*g};
    const DPT position = at.Place(p.x, p.y);
    p.x = position.x;
    p.y = position.y;
    CZoom()._zmptdt(at.Fx(), at.Fy(), &kOrigin, &p);
    CZemInfo().Rotate(g->angle, &kOrigin, &p);
    out->x = static_cast<float>(p.x);
    out->y = static_cast<float>(p.y);
    out->layer = LayerByte(p.header.layer);
    out->colour = static_cast<uint8_t>(GetJwcColor(static_cast<uint32_t>(p.header.colour)));
    return 1;
}

// Width, height and spacing in tenths of a paper millimetre, all three by
// the group's x scale, the scale the file's layer-group scales carry; the
// width is that of a double-byte character.
CJwcPort::TextSizes CJwcPort::WordSizes(const S_WORD& text, const GROUP_REC& group) const {
    // A height of 300 at a scale of 0.01 gives 300 * 0.1 = 30 tenths, that is 3 mm on paper.
    const double s = group.scale_x / 0.1;
    int32_t width = cutup(text.width * s);
    // A single-byte character is half as wide, hence the doubling. The test keeps the product
    // within 32 bits; a width past that half is clamped by ToInt16 anyway, so leaving it undoubled
    // does not change the result.
    if (BeginsSingleByte(text.text)) width = width > std::numeric_limits<int32_t>::max() / 2 ? width : width * 2;
    return TextSizes{ToInt16(width), ToInt16(cutup(text.height * s)), ToInt16(cutup(text.spacing * s))};
}

int CJwcPort::SetWordTable(const S_WORD* text) {
    if (no_word_w >= kTextKinds) return 0;
    const GROUP_REC* g = UsableGroup(text->header.group);
    if (g == nullptr) return 1;  // a text that gives no record needs no kind
    const TextSizes sizes = WordSizes(*text, *g);
    // Slot 0 is not searched, and no_word_w is one past the last filled slot, so the range is
    // empty at first.
    auto listed = [&](const int16_t* column, int16_t value) {
        return std::find(column + 1, column + no_word_w, value) != column + no_word_w;
    };
    if (listed(word_w, sizes.width) && listed(word_h, sizes.height) && listed(word_s, sizes.spacing)) return 1;
    word_w[no_word_w++] = sizes.width;
    word_h[no_word_h++] = sizes.height;
    word_s[no_word_s++] = sizes.spacing;
    return 1;
}

int CJwcPort::ZemToJwcWord(const S_WORD* text, JW_WORD* out) {
    *out = JW_WORD{};
    S_WORD w{};
    std::memcpy(&w, text, sizeof w);
    // Ends the copy within its buffer, so strlen cannot run past a string that fills it.
    // Writer::Text caps its length at the same byte, which keeps offsets and stored strings in
    // step.
    w.text[sizeof w.text - 1] = 0;
    const GROUP_REC* g = UsableGroup(w.header.group);
    if (g == nullptr || w.header.layer < 0) return 0;
    const bool vertical = (w.header.flags & kTextVertical) != 0;
    if (AxesSwapped(*g)) {
        // Only the first corner is exchanged; the others follow from it.
        w.c1 = DPT{w.c1.y, w.c1.x};
        // With n = 5, width 4, height 6 and c1 at (10, 50), horizontal text gets c2 (30, 50), c3
        // (30, 44) and c4 (10, 44); vertical text gets c2 (10, 20), c3 (6, 20) and c4 (6, 50). The
        // corners are laid out unturned, then turned about the pivot.
        const double n = str_length(reinterpret_cast<const unsigned char*>(w.text));
        DPT* pivot;
        if (!vertical) {
            w.c2 = DPT{w.c1.x + n * w.width, w.c1.y};
            w.c3 = DPT{w.c2.x, w.c2.y - w.height};
            w.c4 = DPT{w.c1.x, w.c3.y};
            pivot = &w.c1;
        } else {
            w.c2 = DPT{w.c1.x, w.c1.y - n * w.height};
            w.c3 = DPT{w.c2.x - w.width, w.c2.y};
            w.c4 = DPT{w.c3.x, w.c1.y};
            pivot = &w.c4;
        }
        // Taken by value, as the loop below also writes the corner that `pivot` points to.
        const DPT centre = *pivot;
        for (DPT* c : {&w.c1, &w.c2, &w.c3, &w.c4}) *c = PtRotate(w.angle, &centre, c);
    }
    // Measured before _zmword gets the text, because SetWordTable measured it unscaled and the two
    // must agree for the lookup below.
    const TextSizes sizes = WordSizes(w, *g);
    const Placement at{*g};
    // Move and not Place: the corners have already been exchanged above.
    for (DPT* c : {&w.c1, &w.c2, &w.c3, &w.c4}) *c = at.Move(*c);
    CZoom()._zmword(at.Fx(), at.Fy(), &kOrigin, &w);
    CZemInfo().Rotate(g->angle, &kOrigin, &w);

    out->x1 = static_cast<float>(w.c4.x);
    out->y1 = static_cast<float>(w.c4.y);
    out->x2 = static_cast<float>(w.c3.x);
    out->y2 = static_cast<float>(w.c3.y);
    // Offsets run on over the accepted texts: strings of 2, 1 and 4 bytes start at 0, 3 and 5, as
    // each has its ending zero. The counting pass advances word_pos too, so Write sets it back to
    // 0 before the records go out.
    out->string_offset = word_pos;
    word_pos += static_cast<int>(std::strlen(w.text)) + 1;
    out->kind = 1;
    for (int i = 1; i < kTextKinds; ++i) {
        if (word_w[i] == sizes.width && word_h[i] == sizes.height) {
            out->kind = static_cast<uint8_t>(i);
            break;
        }
    }
    out->layer = LayerByte(w.header.layer);
    out->direction = vertical ? kVerticalText : 0;
    return 1;
}

// ---------------------------------------------------------------- the writer

// The store's walks, and the sink of every pass: it counts what the
// converters accept and, when writing, writes it.
class CJwcPort::Writer : public jwcport::StoreWalks, public FigureSink {
public:
    explicit Writer(CJwcPort* port) : port_(*port) {}

    void Points(FigureSink& s) override {
        Walk(kSinglePoints, CSingleList::data.points, &CJwcPort::NextPoint, [&](const PTDT& r) { s.Point(r); });
    }
    void Lines(FigureSink& s) override {
        Walk(kSingleLines, CSingleList::data.lines, &CJwcPort::NextLine, [&](const LINE& r) { s.Line(r); });
    }
    void Circles(FigureSink& s) override {
        Walk(kSingleCircles, CSingleList::data.circles, &CJwcPort::NextCircle, [&](const CIRL& r) { s.Circle(r); });
    }
    void Ellipses(FigureSink& s) override {
        Walk(kSingleEllipses, CSingleList::data.ellipses, &CJwcPort::NextEllipse,
             [&](const DAEN& r) { s.Ellipse(r); });
    }
    void Texts(FigureSink& s) override {
        Walk(kSingleTexts, CSingleList::data.words, &CJwcPort::NextWord, [&](const S_WORD& r) { s.Text(r, false); });
    }

    void Line(const LINE& l) override {
        JW_LINE r;
        if (port_.ZemToJwcLine(&l, &r) == 1) Take(&lines_, r);
    }
    void Circle(const CIRL& c) override {
        JW_CIRL r;
        if (port_.ZemToJwcCircle(&c, &r) == 1) Take(&circles_, r);
    }
    void Ellipse(const DAEN& e) override {
        JW_CIRL r;
        if (port_.ZemToJwcEllipse(&e, &r) == 1) Take(&circles_, r);
    }
    void Text(const S_WORD& t, bool road) override {
        // Nothing is converted in this mode, so word_pos and the tallies are left alone.
        if (mode_ == kSizes) {
            if (!road) port_.SetWordTable(&t);
            return;
        }
        JW_WORD r;
        if (port_.ZemToJwcWord(&t, &r) != 1) return;
        const size_t length = strnlen(t.text, sizeof t.text - 1);
        strings_ += length + 1;
        // The converter has run in this mode too, so a refused text leaves out its string just as
        // it left out its record.
        if (mode_ == kStrings) {
            out_->Put(t.text, length);
            out_->Fill(0, 1);
        } else {
            Take(&texts_, r);
        }
    }
    void Point(const PTDT& p) override {
        JW_PTDT r;
        if (port_.ZemToJwcPoint(&p, &r) == 1) Take(&points_, r);
    }

    int Write(const char* target);

private:
    enum Mode { kCount, kSizes, kRecords, kStrings };

    // The reading walk of one kind, from a rewound store, page by page.
    template <typename Record, typename F>
    void Walk(int kind, const Record* page, int (CSingleList::*next)(), F f) {
        const int32_t count = CSingleList::data.pos.count[kind];
        if (count <= 0) return;
        // The store's reading position is shared, so a walk starts by rewinding it, and a sink
        // must not start another store walk while one is running.
        port_.TopSingleList();
        int b = 0;
        for (int32_t j = 0; j < count; ++j) {
            // The next page is fetched when a record from it is needed, not as soon as the last
            // one is used up, so no page is asked for behind the final record. The return value is
            // the index to go on from.
            if (b >= kPageRecords) b = (port_.*next)();
            f(page[b++]);
        }
    }
    template <typename Record>
    void Take(int64_t* count, const Record& r) {
        ++*count;
        if (mode_ == kRecords) out_->PutRecord(r);
    }
    // Clears the tallies, so the results of the counting pass must be taken away before the next
    // pass starts.
    void Pass(Mode mode, ByteOut* out) {
        mode_ = mode;
        out_ = out;
        lines_ = circles_ = texts_ = points_ = 0;
        strings_ = 0;
    }

    void PutBlock(ByteOut& out, const char* text) {
        char block[kBlockBytes];
        // The block ends up as the text, a zero, then spaces. Text that is too long is cut so that
        // the zero still fits.
        std::memset(block, ' ', sizeof block);
        const size_t length = std::min(std::strlen(text), kBlockBytes - 1);
        std::memcpy(block, text, length);
        block[length] = 0;
        out.Put(block, sizeof block);
    }
    void PutTrailer(ByteOut& out);

    CJwcPort& port_;
    Mode mode_ = kCount;
    ByteOut* out_ = nullptr;
    int64_t lines_ = 0, circles_ = 0, texts_ = 0, points_ = 0;
    uint64_t strings_ = 0;
};

void CJwcPort::Writer::PutTrailer(ByteOut& out) {
    const _TABLE& t = *port_.b_tbl;
    // The number of name slots is fixed whatever the drawing has: slots past its own layers are
    // zeros, and a long name is cut to leave a closing zero.
    for (int i = 0; i < kLayers; ++i) {
        char slot[kLayerNameBytes] = {};
        if (i < t.head.layers) std::memcpy(slot, t.layer[i].name, strnlen(t.layer[i].name, kLayerNameBytes - 1));
        out.Put(slot, sizeof slot);
    }
    for (int i = 0; i < kLayerGroups; ++i) {
        char slot[kGroupNameBytes] = {};
        std::snprintf(slot, sizeof slot, "%d", i);
        out.Put(slot, sizeof slot);
    }
}

int CJwcPort::Writer::Write(const char* target) {
    CZemInfo zem;
    CAtomicFile save;
    if (!save.Open(target)) return 0;
    if (port_.CopyTable(CZemInfo::_tbl) != 1) {
        save.Discard();
        return 0;
    }
    CSingleList::ClearPagingFailed();

    // Counts first: they head the file.
    Pass(kCount, nullptr);
    jwcport::WalkLines(*this, *this);
    jwcport::WalkCircles(*this, *this);
    jwcport::WalkTexts(*this, *this);
    jwcport::WalkPoints(*this, *this);
    // Checked while the tallies are still 64 bits wide, as the port's counts and string offsets
    // are narrower.
    if (std::max({lines_, circles_, texts_, points_}) > std::numeric_limits<int32_t>::max() ||
        strings_ > std::numeric_limits<int32_t>::max()) {
        save.Discard();
        return 0;
    }
    port_.no_line = static_cast<int>(lines_);
    port_.no_cirl = static_cast<int>(circles_);
    port_.no_word = static_cast<int>(texts_);
    port_.no_ptdt = static_cast<int>(points_);
    const uint64_t stringBytes = strings_;

    // The text-size table.
    port_.no_word_w = port_.no_word_s = port_.no_word_h = 1;
    std::fill(std::begin(port_.word_w), std::end(port_.word_w), 0);
    std::fill(std::begin(port_.word_h), std::end(port_.word_h), 0);
    std::fill(std::begin(port_.word_s), std::end(port_.word_s), 0);
    std::fill(std::begin(port_.word_attr), std::end(port_.word_attr), 1);
    // Has to come before the header, which holds the table, and before the text records, which
    // look their kind up in it.
    Pass(kSizes, nullptr);
    jwcport::WalkTexts(*this, *this);

    try {
        ByteOut out(&save.File());
        char ident[kBlockBytes] = {};
        std::memcpy(ident, kFloatIdent, sizeof kFloatIdent - 1);
        out.Put(ident, sizeof ident);
        char text[kBlockBytes];
        std::snprintf(text, sizeof text, "%d,%d,%d,%d,%s", port_.no_line, port_.no_cirl, port_.no_word,
                      port_.no_ptdt, kCountFields);
        PutBlock(out, text);
        PutBlock(out, kSettings);
        // The size of the string area in hex with at least four digits: 300 bytes give 012c and
        // 70000 give 11170.
        std::snprintf(text, sizeof text, "0000:0000,0000:%04llx", static_cast<unsigned long long>(stringBytes));
        PutBlock(out, text);
        out.Fill(0, kReservedBytes);
        out.Put(port_.word_attr, kSizeTableBytes);
        out.Put(port_.word_w, kSizeTableBytes);
        out.Put(port_.word_h, kSizeTableBytes);
        out.Put(port_.word_s, kSizeTableBytes);
        const _TABLE& t = *port_.b_tbl;
        for (int i = 0; i < kLayerGroups; ++i) {
            // Written as the reciprocal: 0.01 becomes 100. A group that the drawing lacks, or
            // whose scale Divisor refuses, gets 1.
            const float scale = i < t.head.groups && jwcport::Divisor(t.group[i].scale_x)
                                    ? static_cast<float>(1 / t.group[i].scale_x)
                                    : 1.0f;
            out.PutRecord(scale);
        }
        out.Fill(1, kScaleReservedBytes);

        Pass(kRecords, &out);
        jwcport::WalkLines(*this, *this);
        jwcport::WalkCircles(*this, *this);
        port_.word_pos = 0;
        jwcport::WalkTexts(*this, *this);
        // The strings follow the text records directly and in the same walk order, so the offsets
        // point at them.
        Pass(kStrings, &out);
        jwcport::WalkTexts(*this, *this);
        Pass(kRecords, &out);
        jwcport::WalkPoints(*this, *this);
        PutTrailer(out);
        // Kept inside the try, so that a write error raised here also discards the file.
        out.Flush();
    } catch (const CFileException&) {
        save.Discard();
        return 0;
    }
    // A store that could not page its records in gave an incomplete file.
    if (CSingleList::PagingFailed()) {
        save.Discard();
        return 0;
    }
    // Reached after all passes have gone through; the result is 1 just when the commit itself
    // succeeds.
    return save.Commit() ? 1 : 0;
}

int CJwcPort::WriteFile(const char* target) {
    if (target == nullptr || b_tbl == nullptr) return 0;
    Writer writer(this);
    return writer.Write(target);
}
