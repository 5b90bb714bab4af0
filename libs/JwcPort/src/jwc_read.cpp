// The reader: a JWC drawing or a JWK symbol into a native 5.0 drawing file.
//
// The whole source is loaded and checked before anything is converted: its
// identification, counts that add up within the file, a paper width and
// scales that can be multiplied and divided by, finite coordinates, text
// kinds within the size tables. The native file is written through an
// atomic save, so a failure leaves no partial file at the target.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "JwcPort/JwcPort.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "jwc_internal.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"
#include "zoom/zoom.h"

using namespace jwc;
using jwcport::ByteOut;
using jwcport::kPi;

namespace {

// Sources beyond this size are not loaded.
constexpr uint64_t kMostSourceBytes = uint64_t{1} << 31;

// The title of the one layer page of a converted drawing.
constexpr char kLayerPageTitle[] = "変換データ";

// The caller must have made sure that count bytes are there. Both sides reach tolower as unsigned
// values, because it is undefined for negative ones such as the signed form of a Shift-JIS byte.
bool SameIgnoringCase(const uint8_t* bytes, const char* text, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (std::tolower(bytes[i]) != std::tolower(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

bool EndsWithIgnoringCase(const std::string& path, const char* ending) {
    // The length test comes first, so a path shorter than the ending is refused before the
    // subtraction could wrap.
    const size_t n = std::strlen(ending);
    return path.size() >= n &&
           SameIgnoringCase(reinterpret_cast<const uint8_t*>(path.data() + path.size() - n), ending, n);
}

// A decimal integer at the start of a count-block field: leading blanks
// skipped, an optional sign, the digits. False when there are no digits or
// the value does not fit an int.
bool ParseField(const uint8_t* text, size_t length, int* value) {
    size_t i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // The sign is consumed here, so the digit loop starts behind it; a sign with no digits after
    // it still fails below.
    if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t v = 0;
    size_t digits = 0;
    for (; i < length && std::isdigit(text[i]); ++i, ++digits) {
        v = v * 10 + (text[i] - '0');
        // Testing after each digit keeps the 64-bit value far from overflow however long the field
        // is. The limit applies before the sign, so 2147483647 and -2147483647 pass and
        // -2147483648 does not. Characters behind the digits are ignored: "12 x" gives 12.
        if (v > std::numeric_limits<int32_t>::max()) return false;
    }
    if (digits == 0) return false;
    *value = static_cast<int>(negative ? -v : v);
    return true;
}

// Assigns a field to the first of `counts` that is still negative; false
// for a negative number, which no count can be.
bool TakeCount(const uint8_t* text, size_t length, int* const* counts, int n) {
    for (int k = 0; k < n; ++k) {
        // A negative count means "not yet read", which is why ReadFile sets the counts to -1
        // first. With the fields "3", "" and "5", the first count becomes 3, the empty field
        // changes nothing, and 5 goes to the second count.
        if (*counts[k] < 0) {
            int value = -1;
            if (!ParseField(text, length, &value)) return true;  // no digits: the count waits
            *counts[k] = value;
            return value >= 0;
        }
    }
    return true;
}

template <typename Record>
void LoadRecords(const std::vector<uint8_t>& bytes, uint64_t* at, int count, std::vector<Record>* out) {
    // The caller has already compared the total size with the file, so neither this allocation nor
    // the copy can go past the source. A negative count would turn into a huge size here.
    out->resize(static_cast<size_t>(count));
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (count > 0) std::memcpy(out->data(), bytes.data() + *at, sizeof(Record) * out->size());
    *at += sizeof(Record) * out->size();
}

bool Finite(float v) { return std::isfinite(v); }

// Whole degrees of a stored angle, the fraction dropped; then the tilt is
// added to start and end.
void FixAngles(std::vector<JW_CIRL>* circles) {
    // This must run exactly once per load, because it replaces the stored units by whole degrees.
    // Division truncates towards zero, so -98304 (-1.5 degrees) becomes -1. A start of 45 degrees
    // with a tilt of 30 is kept as 75, and PutFigures subtracts the tilt again for ellipses.
    for (JW_CIRL& c : *circles) {
        const int32_t tilt = c.tilt / kAngleUnit;
        c.start = c.start / kAngleUnit + tilt;
        c.end = c.end / kAngleUnit + tilt;
        c.tilt = tilt;
    }
}

// ---------------------------------------------------------------- extent

constexpr double kExtentLimit = 4294967296.0;  // 2^32
// A value that is not a number fails both comparisons and so counts as out of range.
bool InRange(double v) { return v >= -kExtentLimit && v <= kExtentLimit; }

// A growing rectangle. Seed puts both corners on one point and does nothing on later calls; Take
// just widens, so it needs a Seed before it, or the zero corners would count as part of the
// extent.
struct Extent {
    bool set = false;
    DPT lo{};
    DPT hi{};
    void Seed(double x, double y) {
        if (set) return;
        lo = hi = DPT{x, y};
        set = true;
    }
    void Take(double x, double y) {
        if (x < lo.x) lo.x = x;
        if (y < lo.y) lo.y = y;
        if (x > hi.x) hi.x = x;
        if (y > hi.y) hi.y = y;
    }
};

double ReduceTurn(double angle) {
    // fmod keeps the sign of its first argument, hence the extra turn for negative results: -90
    // degrees becomes 270.
    angle = std::fmod(angle, 2 * kPi);
    return angle < 0 ? angle + 2 * kPi : angle;
}

}  // namespace

// ---------------------------------------------------------------- the reader

class CJwcPort::Reader {
public:
    // The port and its table are held by reference, so the port must have its table allocated and
    // must outlive the reader. The fields below start out as "nothing read", which makes a reader
    // good for one conversion.
    explicit Reader(CJwcPort* port) : port_(*port), table_(*port->b_tbl) {}

    int ReadData(const char* source, const char* target);
    int ReadSymbol(const char* source, const char* target);

private:
    // Records the reason and returns the 0 that ReadFile hands to its caller, so a failing step
    // can end with a single return.
    int Fail(ReadError error) {
        port_.read_error_ = error;
        return 0;
    }
    bool Load(const char* source);
    bool ScanDataCounts(const uint8_t* block);
    ReadError LoadData();
    ReadError LoadSymbol();
    bool RecordsSound() const;
    void CentreSymbol();
    bool GetOutsideRect(DPT* lower, DPT* upper) const;

    bool WriteNative(const char* target, double factor, bool withTexts);
    void PutHeader(ByteOut& out) const;
    void PutFigures(ByteOut& out, double factor, bool withTexts);
    S_WORD ConvertText(const JW_WORD& record, double factor, const std::string& text) const;
    std::string NextString();

    CJwcPort& port_;
    _TABLE& table_;
    // The whole source stays here until the output is written, because the strings are not copied
    // out at load time; NextString cuts them from these bytes.
    std::vector<uint8_t> bytes_;
    std::vector<JW_PTDT> points_;
    std::vector<JW_LINE> lines_;
    std::vector<JW_CIRL> circles_;
    std::vector<JW_WORD> words_;
    // The string section is the half-open range from strings_begin_ to strings_end_, and
    // string_at_ is the reading position in it. A symbol leaves all three at 0.
    uint64_t strings_begin_ = 0;
    uint64_t strings_end_ = 0;
    uint64_t string_at_ = 0;
    int paper_width_ = -1;
    int unit_width_ = -1;
    // Filled for drawings and left at zero for symbols, as are the text-size tables; the text
    // conversion that multiplies by them is skipped for symbols.
    double scales_[kLayerGroups] = {};
    int16_t widths_[kTextKinds] = {};
    int16_t heights_[kTextKinds] = {};
    int16_t spacings_[kTextKinds] = {};
    // One byte more than the file stores, so that a name using all 8 bytes still ends in a zero.
    char layer_names_[kLayers][kLayerNameBytes + 1] = {};
};

bool CJwcPort::Reader::Load(const char* source) {
    CFile file;
    if (!file.Open(source, CFile::modeRead | CFile::shareDenyWrite)) return false;
    try {
        const ULONGLONG length = file.GetLength();
        // The limit also keeps the length within the UINT that Read takes.
        if (length > kMostSourceBytes) return false;
        bytes_.resize(static_cast<size_t>(length));
        // An empty file counts as loaded and is turned down later, when its identification is
        // checked. Fewer bytes than the reported length is a failure.
        return length == 0 || file.Read(bytes_.data(), static_cast<UINT>(length)) == length;
    } catch (const CFileException&) {
        return false;
    }
}

// The count block of a drawing: fields end at commas and at spaces, only a
// comma starts a new field text; the counts are the first four comma-ended
// fields, the paper code the twelfth, the unit width the 31st.
bool CJwcPort::Reader::ScanDataCounts(const uint8_t* block) {
    int* const counts[] = {&port_.no_line, &port_.no_cirl, &port_.no_word, &port_.no_ptdt};
    int field = 0;
    size_t start = 0;
    bool sound = true;
    for (size_t pos = 0; pos < kBlockBytes; ++pos) {
        const uint8_t c = block[pos];
        // A space advances the field number but leaves the start of the text alone. In "10,5 ,",
        // the space ends field 2 and the comma ends field 3 with the text "5 ", so the second
        // count is still 5, while the positions of the paper code and the unit width move on by
        // one.
        if (c != ',' && c != ' ') continue;
        ++field;
        const uint8_t* text = block + start;
        const size_t length = pos - start;
        if (c == ',' && field == 12) {
            int code = -1;
            // Codes 0 to 4 pick a width from the table, so 2 gives 594; any other number is taken
            // as the width itself. Zero is a valid code, but a negative number or a missing field
            // leaves a width that LoadData refuses.
            if (ParseField(text, length, &code))
                paper_width_ = code >= 0 && code <= 4 ? kPaperWidths[code] : code;
        }
        if (field == 31) ParseField(text, length, &unit_width_);
        if (c == ',') {
            // TakeCount stands on the left so that it runs for all comma-ended fields, even after
            // one has failed; a failure stays recorded in sound.
            sound = TakeCount(text, length, counts, 4) && sound;
            start = pos + 1;
        }
    }
    // The unit width becomes a divisor in ReadData, so a missing or unknown value falls back to
    // 518.
    if (unit_width_ != kUnitWidth518 && unit_width_ != kUnitWidth678) unit_width_ = kUnitWidth518;
    return sound;
}

bool CJwcPort::Reader::RecordsSound() const {
    // Infinite values and those that are not numbers would spread through the extent, the scaling
    // and the angles into the native file, so one bad record rejects the whole source.
    for (const JW_PTDT& p : points_)
        if (!Finite(p.x) || !Finite(p.y)) return false;
    for (const JW_LINE& l : lines_)
        if (!Finite(l.x1) || !Finite(l.y1) || !Finite(l.x2) || !Finite(l.y2)) return false;
    for (const JW_CIRL& c : circles_)
        if (!Finite(c.x) || !Finite(c.y) || !Finite(c.radius) || c.radius < 0 || c.flatness < 0)
            return false;
    // The kind is used as an index into the three text-size tables without another test, so 11 and
    // above must stop here.
    for (const JW_WORD& w : words_)
        if (!Finite(w.x1) || !Finite(w.y1) || !Finite(w.x2) || !Finite(w.y2) || w.kind >= kTextKinds)
            return false;
    return true;
}

CJwcPort::ReadError CJwcPort::Reader::LoadData() {
    // The full 40 characters decide the form of the scales, and with it where the records begin.
    // ReadData has already checked that the first 200 bytes exist.
    const bool floatScales = SameIgnoringCase(bytes_.data(), kFloatIdent, sizeof kFloatIdent - 1);
    const uint64_t recordsAt = RecordsOffset(floatScales);
    // The fixed parts must be present before the count block is scanned: at least 2421 + 2304 =
    // 4725 bytes with float scales, or 2389 + 2304 = 4693 with short ones.
    if (bytes_.size() < recordsAt + kTrailerBytes) return kReadBadCounts;
    const bool counted = ScanDataCounts(bytes_.data() + kCountOffset);
    if (!counted || port_.no_line < 0 || port_.no_cirl < 0 || port_.no_word < 0 || port_.no_ptdt < 0)
        return kReadBadCounts;
    // Sums are made in 64 bits, as a count near 2^31 times a record size would wrap in 32. Ten
    // lines, two circles and one text take 220 + 64 + 24 = 308 bytes; three points add 36.
    const uint64_t records = uint64_t{sizeof(JW_LINE)} * port_.no_line +
                             uint64_t{sizeof(JW_CIRL)} * port_.no_cirl +
                             uint64_t{sizeof(JW_WORD)} * port_.no_word;
    const uint64_t pointBytes = uint64_t{sizeof(JW_PTDT)} * port_.no_ptdt;
    // What remains between the text records and the points is the string section. It may be empty,
    // and its size follows from the file length alone.
    if (recordsAt + records + pointBytes + kTrailerBytes > bytes_.size()) return kReadBadCounts;

    // Paper width and scales: both end up as factors and divisors.
    if (paper_width_ <= 0) return kReadBadHeader;
    const uint8_t* scales = bytes_.data() + kScalesOffset;
    for (int g = 0; g < kLayerGroups; ++g) {
        if (floatScales) {
            float s;
            std::memcpy(&s, scales + 4 * g, 4);
            scales_[g] = s;
        } else {
            int16_t s;
            std::memcpy(&s, scales + 2 * g, 2);
            scales_[g] = s;
        }
        // ReadData divides by each scale and multiplies by the first, so zero, infinite and
        // negative scales all end the load.
        if (!jwcport::Divisor(scales_[g]) || scales_[g] < 0) return kReadBadHeader;
    }
    // The first of the four 22-byte tables holds the text attributes and is skipped; widths,
    // heights and spacings follow at 1731, 1753 and 1775 and end where the scales begin.
    std::memcpy(widths_, bytes_.data() + kAttrOffset + kSizeTableBytes, kSizeTableBytes);
    std::memcpy(heights_, bytes_.data() + kAttrOffset + 2 * kSizeTableBytes, kSizeTableBytes);
    std::memcpy(spacings_, bytes_.data() + kAttrOffset + 3 * kSizeTableBytes, kSizeTableBytes);

    uint64_t at = recordsAt;
    LoadRecords(bytes_, &at, port_.no_line, &lines_);
    LoadRecords(bytes_, &at, port_.no_cirl, &circles_);
    LoadRecords(bytes_, &at, port_.no_word, &words_);
    strings_begin_ = string_at_ = at;
    // The points are found by counting back from the end of the file, since the strings before
    // them have no fixed length. With the 308 record bytes above and float scales, a file of 5080
    // bytes has its strings from 2729 to 2740.
    strings_end_ = bytes_.size() - kTrailerBytes - pointBytes;
    at = strings_end_;
    // This load moves the position to the start of the trailer, which is where the layer names are
    // read from next.
    LoadRecords(bytes_, &at, port_.no_ptdt, &points_);
    for (int k = 0; k < kLayers; ++k)
        std::memcpy(layer_names_[k], bytes_.data() + at + k * kLayerNameBytes, kLayerNameBytes);
    if (!RecordsSound()) return kReadBadRecord;
    FixAngles(&circles_);
    return kReadOk;
}

int CJwcPort::Reader::ReadData(const char* source, const char* target) {
    if (!Load(source)) return Fail(kReadNoSource);
    // The size test must come first, because both identification checks read from the start of the
    // buffer.
    if (bytes_.size() < kBlockBytes || !SameIgnoringCase(bytes_.data(), kDataIdent, sizeof kDataIdent - 1))
        return Fail(kReadNotJwc);
    if (const ReadError error = LoadData(); error != kReadOk) return Fail(error);

    CZemInfo zem;
    DRAW_HEADER& drawing = table_.head.drawing;
    // Clearing the whole field removes the rest of a longer earlier name, which the two-byte copy
    // would leave behind.
    std::memset(drawing.paper, 0, sizeof drawing.paper);
    std::memcpy(drawing.paper, "A1", 2);
    drawing.orientation = kLandscape;
    // The sizes start from the header's present values, so one that the call does not set keeps
    // its old value.
    int width = drawing.paper_width;
    int height = drawing.paper_height;
    zem.GetPaperSize(drawing.paper, drawing.orientation, &width, &height);
    drawing.paper_width = width;
    drawing.paper_height = height;
    drawing.maximised = 1;
    for (int g = 0; g < kLayerGroups; ++g) {
        table_.group[g].flags = kStateEditable;
        // The JWC scale is a denominator and the native one a factor: 100 becomes 0.01.
        table_.group[g].scale_x = 1.0 / scales_[g];
        table_.group[g].scale_y = 1.0 / scales_[g];
    }
    for (int k = 0; k < kLayers; ++k) {
        LAYER_REC& layer = table_.layer[k];
        std::memset(layer.name, 0, sizeof layer.name);
        layer.state = kStateEditable;
        // The length is capped at 8 bytes, and the cleared field supplies the ending zero.
        std::memcpy(layer.name, layer_names_[k], strnlen(layer_names_[k], kLayerNameBytes));
    }
    // The cast makes this a floating-point division; with integers 841 / 518 would be 1. For a
    // width of 841, a unit width of 518 and a first scale of 100 the factor is about 162.36. It
    // applies to the figures of all groups, whatever their own scales are.
    const double factor = static_cast<double>(paper_width_) / unit_width_ * scales_[0];
    return WriteNative(target, factor, true) ? 1 : Fail(kReadTargetFailed);
}

CJwcPort::ReadError CJwcPort::Reader::LoadSymbol() {
    // The count block is scanned whole, so it and the trailer must be there
    // before anything is read from it.
    if (bytes_.size() < kCountOffset + kBlockBytes + kTrailerBytes) return kReadBadCounts;
    int* const counts[] = {&port_.no_line, &port_.no_cirl, &port_.no_ptdt};
    const uint8_t* block = bytes_.data() + kCountOffset;
    size_t start = 0;
    bool sound = true;
    for (size_t pos = 0; pos < kBlockBytes; ++pos) {
        // Unlike in a drawing, spaces do not end fields here, and there are three counts: lines,
        // circles and points.
        if (block[pos] != ',') continue;
        sound = TakeCount(block + start, pos - start, counts, 3) && sound;
        start = pos + 1;
    }
    if (!sound || port_.no_line < 0 || port_.no_cirl < 0 || port_.no_ptdt < 0) return kReadBadCounts;
    const uint64_t records = uint64_t{sizeof(JW_LINE)} * port_.no_line +
                             uint64_t{sizeof(JW_CIRL)} * port_.no_cirl +
                             uint64_t{sizeof(JW_PTDT)} * port_.no_ptdt;
    // The records start right behind the two 200-byte blocks, and the points follow the circles
    // directly, as there are no texts or strings between them. The trailer must be present, but
    // its layer names are not taken over.
    uint64_t at = 2 * kBlockBytes;
    if (at + records + kTrailerBytes > bytes_.size()) return kReadBadCounts;
    LoadRecords(bytes_, &at, port_.no_line, &lines_);
    LoadRecords(bytes_, &at, port_.no_cirl, &circles_);
    LoadRecords(bytes_, &at, port_.no_ptdt, &points_);
    if (!RecordsSound()) return kReadBadRecord;
    FixAngles(&circles_);
    return kReadOk;
}

int CJwcPort::Reader::ReadSymbol(const char* source, const char* target) {
    if (!Load(source)) return Fail(kReadNoSource);
    if (bytes_.size() < kBlockBytes ||
        !SameIgnoringCase(bytes_.data(), kSymbolIdent, sizeof kSymbolIdent - 1))
        return Fail(kReadNotJwc);
    // A symbol has no texts, so the count is set here; otherwise it would keep the -1 from
    // ReadFile.
    port_.no_word = 0;
    if (const ReadError error = LoadSymbol(); error != kReadOk) return Fail(error);
    // Centring changes the loaded coordinates in place, so it has to come between loading and
    // writing. The factor 1.0 then keeps the symbol at its stored size.
    CentreSymbol();
    return WriteNative(target, 1.0, false) ? 1 : Fail(kReadTargetFailed);
}

// The extent of the loaded records: points, lines, then the circle records
// by five samples of their arcs (ellipses as the circle of their radius).
bool CJwcPort::Reader::GetOutsideRect(DPT* lower, DPT* upper) const {
    if (points_.size() + lines_.size() + circles_.size() == 0) return false;
    Extent e;
    for (const JW_PTDT& p : points_) {
        e.Seed(points_[0].x, points_[0].y);
        if (InRange(p.x) && InRange(p.y)) e.Take(p.x, p.y);
    }
    for (const JW_LINE& l : lines_) {
        e.Seed(lines_[0].x1, lines_[0].y1);
        if (!InRange(l.x1) || !InRange(l.y1) || !InRange(l.x2) || !InRange(l.y2)) continue;
        e.Take(l.x1, l.y1);
        e.Take(l.x2, l.y2);
    }
    for (const JW_CIRL& c : circles_) {
        const double r = c.radius;
        // Circles without a radius add nothing to the extent, though they are still centred and
        // written.
        if (!(r > 0 && r < kExtentLimit)) continue;
        double start = 0, end = 0;
        // Equal angles mean a full circle: both stay 0, and the correction below moves the end to
        // a full turn. Angles such as 0 and 360 end up the same way, because the reduction makes
        // them equal.
        if (c.start != c.end) {
            start = ReduceTurn(c.start * kPi / 180);
            end = ReduceTurn(c.end * kPi / 180);
        }
        // Both angles are brought to at most half a turn, then the end is moved on until it lies
        // after the start. An arc from 350 to 10 degrees thus runs from -10 to 10 instead of
        // backwards through 340.
        if (start > kPi) start -= 2 * kPi;
        if (end > kPi) end -= 2 * kPi;
        if (start >= end) end += 2 * kPi;
        // Five samples make four equal steps; for a full circle they fall on 0, 90, 180, 270 and
        // 360 degrees.
        const double step = std::fabs(end - start) / 4;
        DPT samples[5];
        double previous = start;
        for (int j = 0; j < 5; ++j) {
            const double u = start + j * step;
            samples[j] = DPT{c.x + r * std::cos(u), c.y + r * std::sin(u)};
            if (previous < 0 && 0 <= u) samples[j].x = c.x + r;
            if (previous < kPi / 2 && kPi / 2 <= u) samples[j].y = c.y + r;
            if (previous < kPi && kPi <= u) samples[j].x = c.x - r;
            if (previous < 3 * kPi / 2 && 3 * kPi / 2 <= u) samples[j].y = c.y - r;
            previous = u;
        }
        bool inRange = true;
        for (const DPT& s : samples) inRange = inRange && InRange(s.x) && InRange(s.y);
        // A circle counts with all its samples or not at all.
        if (!inRange) continue;
        e.Seed(samples[0].x, samples[0].y);
        for (const DPT& s : samples) e.Take(s.x, s.y);
    }
    if (!e.set) return true;  // nothing in range: the corners stay
    *lower = e.lo;
    *upper = e.hi;
    return true;
}

void CJwcPort::Reader::CentreSymbol() {
    DPT lower{0, 0}, upper{0, 0};
    // The result can be ignored: without records both corners stay at zero, and the shift is zero
    // too. An extent from (10, 20) to (30, 60) has its centre at (20, 40), so the lower corner
    // moves to (-10, -20).
    GetOutsideRect(&lower, &upper);
    const double cx = (lower.x + upper.x) / 2;
    const double cy = (lower.y + upper.y) / 2;
    // The records are packed (a JW_LINE is 22 bytes), so their floats are
    // read and written by name, never through a float pointer.
    auto x = [cx](float v) { return static_cast<float>(v - cx); };
    auto y = [cy](float v) { return static_cast<float>(v - cy); };
    for (JW_PTDT& p : points_) {
        p.x = x(p.x);
        p.y = y(p.y);
    }
    for (JW_LINE& l : lines_) {
        l.x1 = x(l.x1);
        l.y1 = y(l.y1);
        l.x2 = x(l.x2);
        l.y2 = y(l.y2);
    }
    // Radius and angles do not depend on the position, so the centre is all that moves.
    for (JW_CIRL& c : circles_) {
        c.x = x(c.x);
        c.y = y(c.y);
    }
}

// ---------------------------------------------------------------- native output

void CJwcPort::Reader::PutHeader(ByteOut& out) const {
    char tag[kTagAreaBytes] = {};
    // The rest of the tag area stays zero, which gives the tag a fixed size in the file.
    std::memcpy(tag, kTag50, sizeof kTag50);
    out.Put(tag, sizeof tag);
    // The head is changed in a copy, so the port's table keeps its own drawing header. The counts
    // in this head state how many group, layer and font records follow; ReadFile sets the pen
    // count to 0, and no pen records are written.
    TABLE_HEAD head = table_.head;
    head.drawing = DrawHeaderForFile(head.drawing);
    out.PutRecord(head);
    out.Put(table_.group, sizeof(GROUP_REC) * head.groups);
    out.Put(table_.layer, sizeof(LAYER_REC) * head.layers);
    out.Put(table_.lkind, kLineKindAreaBytes);
    out.Put(table_.line_width, kLineWidthBytes);
    out.Put(table_.font, sizeof(FONT_REC) * head.fonts);
    // One layer page holding the state of every layer.
    LAYSET_HEAD sets{};
    sets.count = 1;
    CopyTextField(sets.current, sizeof sets.current, kLayerPageTitle);
    out.PutRecord(sets);
    LAYSET_REC page{};
    CopyTextField(page.name, sizeof page.name, kLayerPageTitle);
    for (int k = 0; k < kLayers; ++k) page.state[k] = table_.layer[k].state;
    out.PutRecord(page);
}

std::string CJwcPort::Reader::NextString() {
    // Once the section is used up, further texts get an empty string, so too few strings do not
    // fail the conversion.
    if (string_at_ >= strings_end_) return std::string();
    const char* begin = reinterpret_cast<const char*>(bytes_.data() + string_at_);
    const size_t room = static_cast<size_t>(strings_end_ - string_at_);
    // The search stops at the end of the section, so a last string without its zero byte cannot
    // run into the point records. For "AB", zero, "C", zero, the first call returns "AB" and moves
    // on by 3.
    const size_t length = strnlen(begin, room);
    string_at_ += length + 1;
    return std::string(begin, length);
}

S_WORD CJwcPort::Reader::ConvertText(const JW_WORD& record, double factor, const std::string& text) const {
    CZemInfo zem;
    const CZoom zoom;
    const DPT origin{0, 0};
    LINE base{};
    base.x1 = record.x1;
    base.y1 = record.y1;
    base.x2 = record.x2;
    base.y2 = record.y2;
    // The text box is built lying flat and then turned. The base line is rotated by -a about its
    // start, scaled, given its corners, and the corners are rotated back by a about the scaled
    // start.
    const double a = std::atan2(base.y2 - base.y1, base.x2 - base.x1);
    base.length = std::hypot(base.x2 - base.x1, base.y2 - base.y1);
    base.angle = a;
    const DPT start{base.x1, base.y1};
    zem.Rotate(-a, &start, &base);
    zoom._zmline(factor, factor, &origin, &base);
    const DPT p1{base.x1, base.y1};
    const DPT p2{base.x2, base.y2};
    // The length is read after the scaling, so it is in the same units as the character sizes
    // below.
    const double length = base.length;

    S_WORD w{};
    CopyTextField(w.text, sizeof w.text, text.c_str());
    // Characters are counted in the stored field, so the count matches the text that is written.
    const int n = str_length(reinterpret_cast<const unsigned char*>(w.text));
    const int k = record.kind;
    const double s0 = scales_[0];
    w.header.layer = record.layer;
    // The table values are tenths and grow with the first group's scale: 5 at a scale of 100 gives
    // 50.
    w.spacing = spacings_[k] * 0.1 * s0;
    DPT corners[4];
    // For horizontal text the height comes from the table and the width is what the base line
    // leaves per character: length 100, four characters and spacing 2 give (100 - 3 * 2) / 4 =
    // 23.5. Vertical text swaps the two roles.
    if (record.direction != kVerticalText) {
        w.height = heights_[k] * 0.1 * s0;
        // A text without characters keeps the width of its kind.
        w.width = n > 0 ? (length - (n - 1) * w.spacing) / n : widths_[k] * 0.1 * s0;
        corners[0] = DPT{p1.x, p1.y + w.height};
        corners[1] = DPT{p2.x, p2.y + w.height};
    } else {
        w.header.flags = kTextVertical;
        w.width = widths_[k] * 0.1 * s0;
        w.height = n > 0 ? (length - (n - 1) * w.spacing) / n : heights_[k] * 0.1 * s0;
        // The column runs along the base line; its first corners lie one
        // character width to the left of it, as the base line runs.
        corners[0] = DPT{p1.x, p1.y + w.width};
        corners[1] = DPT{p2.x, p2.y + w.width};
    }
    // The base line supplies the last two corners in reverse, so the four run around the box and
    // the fourth is the start of the text.
    corners[2] = p2;
    corners[3] = p1;
    for (DPT& c : corners) c = PtRotate(a, &p1, &c);
    w.c1 = corners[0];
    w.c2 = corners[1];
    w.c3 = corners[2];
    w.c4 = corners[3];
    // Vertical text takes its angle across the column, from the fourth corner to the first. A base
    // line running straight down therefore gives an angle of 0, that of upright characters.
    w.angle = record.direction != kVerticalText ? std::atan2(w.c2.y - w.c1.y, w.c2.x - w.c1.x)
                                                : std::atan2(w.c1.y - w.c4.y, w.c1.x - w.c4.x);
    return w;
}

void CJwcPort::Reader::PutFigures(ByteOut& out, double factor, bool withTexts) {
    const CZoom zoom;
    const DPT origin{0, 0};
    // The sections must come in the order of the counts that WriteNative has just written: points,
    // lines, circles, ellipses, texts.
    for (const JW_PTDT& r : points_) {
        PTDT p{};
        p.header.layer = r.layer;
        p.header.colour = static_cast<int32_t>(port_.GetZemColor(r.colour));
        p.header.line_kind = kPointDot;
        p.x = r.x;
        p.y = r.y;
        p.size = 1.0;
        zoom._zmptdt(factor, factor, &origin, &p);
        out.PutRecord(p);
    }
    for (const JW_LINE& r : lines_) {
        LINE l{};
        l.header.layer = r.layer;
        l.header.colour = static_cast<int32_t>(port_.GetZemColor(r.colour));
        l.header.line_kind = static_cast<uint8_t>(port_.GetZemLkind(r.line_kind));
        l.x1 = r.x1;
        l.y1 = r.y1;
        l.x2 = r.x2;
        l.y2 = r.y2;
        // Length and angle are set from the unscaled ends, so the line is complete before it is
        // scaled.
        l.length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        l.angle = std::atan2(l.y2 - l.y1, l.x2 - l.x1);
        zoom._zmline(factor, factor, &origin, &l);
        out.PutRecord(l);
    }
    auto header = [&](const JW_CIRL& r) {
        H_FIG h{};
        h.layer = r.layer;
        h.colour = static_cast<int32_t>(port_.GetZemColor(r.colour));
        h.line_kind = static_cast<uint8_t>(port_.GetZemLkind(r.line_kind));
        return h;
    };
    // One list holds both round and flattened records, so it is walked twice; a single pass would
    // mix circles and ellipses, which the file counts separately.
    for (const JW_CIRL& r : circles_) {
        if (r.flatness != kRoundFlatness) continue;
        CIRL c{};
        c.header = header(r);
        c.x = r.x;
        c.y = r.y;
        c.radius = r.radius;
        // The tilt is already part of these angles, and it is not stored separately for a circle.
        c.start = r.start * kPi / 180;
        c.end = r.end * kPi / 180;
        zoom._zmcirl(factor, factor, &origin, &c);
        out.PutRecord(c);
    }
    for (const JW_CIRL& r : circles_) {
        if (r.flatness == kRoundFlatness) continue;
        DAEN d{};
        d.header = header(r);
        d.x = r.x;
        d.y = r.y;
        d.axis_x = 2.0 * r.radius;
        // The stored radius is half the first axis, so both axes are doubled: radius 50 and
        // flatness 5000 give axes of 100 and 50.
        d.axis_y = 2.0 * r.radius * r.flatness / kRoundFlatness;
        d.tilt = r.tilt * kPi / 180;
        // Takes back the tilt that FixAngles added, as the ellipse carries it in its own field: a
        // start of 75 with a tilt of 30 is written as 45 degrees.
        d.start = r.start * kPi / 180 - d.tilt;
        d.end = r.end * kPi / 180 - d.tilt;
        zoom._zmdaen(factor, factor, &origin, &d);
        out.PutRecord(d);
    }
    if (!withTexts) return;
    // Strings are matched to texts by order, one call per record, so the reading position must
    // begin at the first string.
    string_at_ = strings_begin_;
    for (const JW_WORD& r : words_) out.PutRecord(ConvertText(r, factor, NextString()));
}

bool CJwcPort::Reader::WriteNative(const char* target, double factor, bool withTexts) {
    // The ellipses are counted before any output because their number precedes the figures. The
    // port's no_cirl keeps the total of both kinds, while the file gets the round ones alone.
    int32_t ellipses = 0;
    for (const JW_CIRL& c : circles_) ellipses += c.flatness != kRoundFlatness;
    port_.no_daen = ellipses;
    CAtomicFile save;
    if (!save.Open(target)) return false;
    try {
        ByteOut out(&save.File());
        PutHeader(out);
        out.PutInt32(static_cast<int32_t>(points_.size()));
        out.PutInt32(static_cast<int32_t>(lines_.size()));
        out.PutInt32(static_cast<int32_t>(circles_.size()) - ellipses);
        out.PutInt32(ellipses);
        out.PutInt32(withTexts ? static_cast<int32_t>(words_.size()) : 0);
        PutFigures(out, factor, withTexts);
        // Every element section of the chain, empty.
        out.Fill(0, 100 * sizeof(int32_t));
        // ByteOut does not flush when it is destroyed, so without this call the last bytes would
        // be missing from the committed file. Write errors also surface here, while the save can
        // still be discarded.
        out.Flush();
    } catch (const CFileException&) {
        save.Discard();
        return false;
    }
    return save.Commit() != FALSE;
}

// ---------------------------------------------------------------- ReadFile

namespace {

// The defaults of a converted drawing from DATA\init_param.dat: the table
// head, the two attribute areas and the fonts. A file that is short or
// whose counts do not fit the table is not taken at all.
bool ReadInitParam(_TABLE* table) {
    std::string path;
    CFile file;
    if (!HomePath(kInitParamFile, &path) || !file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite))
        return false;
    try {
        TABLE_HEAD head{};
        if (file.Read(&head, sizeof head) != sizeof head) return false;
        // Group and layer records are skipped, so their counts need only be non-negative; the
        // fonts are copied into the table and must fit it.
        if (head.groups < 0 || head.layers < 0 || head.fonts < 0 || head.fonts > CJwcPort::kTableCapacity)
            return false;
        file.Seek(static_cast<LONGLONG>(sizeof(GROUP_REC) * head.groups + sizeof(LAYER_REC) * head.layers),
                  CFile::current);
        std::vector<uint8_t> areas(kLineKindAreaBytes + kLineWidthBytes);
        std::vector<FONT_REC> fonts(static_cast<size_t>(head.fonts));
        const UINT fontBytes = static_cast<UINT>(sizeof(FONT_REC) * fonts.size());
        // Everything is read into local buffers first, so a short file or a read error leaves the
        // table as it was.
        if (file.Read(areas.data(), static_cast<UINT>(areas.size())) != areas.size()) return false;
        if (fontBytes > 0 && file.Read(fonts.data(), fontBytes) != fontBytes) return false;
        // A window handle from a stored file means nothing in the running program, so the table's
        // own handle is kept.
        const HWND window = table->head.drawing.window;
        table->head = head;
        table->head.drawing.window = window;
        std::memcpy(table->lkind, areas.data(), kLineKindAreaBytes);
        std::memcpy(table->line_width, areas.data() + kLineKindAreaBytes, kLineWidthBytes);
        std::copy(fonts.begin(), fonts.end(), table->font);
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

}  // namespace

int CJwcPort::ReadFile(const char* source, const char* target) {
    read_error_ = kReadOk;
    // The value -1 marks counts as unread, which TakeCount relies on. After a failure it also
    // remains in those that were not reached.
    no_ptdt = no_line = no_cirl = no_daen = no_word = -1;
    if (source == nullptr || target == nullptr || !FileExists(source)) {
        read_error_ = kReadNoSource;
        return 0;
    }
    // The result is ignored on purpose of the flow: without usable defaults the conversion goes on
    // with the values already in the table.
    ReadInitParam(b_tbl);
    // These counts must be set after the defaults are read, because that replaces the whole table
    // head.
    b_tbl->head.groups = jwc::kLayerGroups;
    b_tbl->head.layers = jwc::kLayers;
    b_tbl->head.pens = 0;
    for (int g = 0; g < jwc::kLayerGroups; ++g) {
        GROUP_REC& group = b_tbl->group[g];
        // Clears what an earlier conversion or CopyTable left in the record. The scale of 1.0 is
        // final for symbols, while ReadData replaces it for drawings.
        std::memset(&group, 0, sizeof group);
        group.flags = kStateEditable;
        group.scale_x = 1.0;
        group.scale_y = 1.0;
    }
    for (int k = 0; k < jwc::kLayers; ++k) {
        std::memset(&b_tbl->layer[k], 0, sizeof(LAYER_REC));
        b_tbl->layer[k].state = kStateEditable;
    }
    Reader reader(this);
    const std::string path(source);
    // The ending alone chooses the format, and the reader then checks that the identification
    // agrees. Any other ending is reported like a missing source.
    if (EndsWithIgnoringCase(path, ".jwc")) return reader.ReadData(source, target);
    if (EndsWithIgnoringCase(path, ".jwk")) return reader.ReadSymbol(source, target);
    read_error_ = kReadNoSource;
    return 0;
}
