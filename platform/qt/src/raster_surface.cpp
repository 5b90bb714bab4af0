// Rasterisation of the device primitives on a QImage.
#include "platform/raster_surface.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/os_path.h"
#include "platform/sjis.h"
#include "platform/thread_pool.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
// Slack for comparisons of pixel centres with computed edges, so that a
// centre that lies on an edge up to rounding counts as inside.
constexpr double kEpsilon = 1e-9;
// Fills of at least this many pixels go to the pool in bands of rows.
constexpr int64_t kPoolFillPixels = int64_t{1} << 18;

QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// ---- Sets of pixels -------------------------------------------------------

// A run of pixels on one row, both ends included.
struct Span {
    int y;
    int x0;
    int x1;
};

// Storage for the runs of a primitive. A drag draws thousands of small
// primitives per step; taking their storage from a pool kept per thread
// spares an allocation and a release for each. The pool keeps a few
// storages of up to 4,096 runs (48 KiB) each, enough for a figure as tall
// as a screen; a larger one is given back.
class SpanPool {
public:
    static std::vector<Span> Take() {
        std::vector<std::vector<Span>>& free = Free();
        if (free.empty()) return {};
        std::vector<Span> spans = std::move(free.back());
        free.pop_back();
        return spans;
    }
    static void Give(std::vector<Span>&& spans) {
        constexpr size_t kKept = 8;
        constexpr size_t kLargest = size_t{1} << 12;
        std::vector<std::vector<Span>>& free = Free();
        if (free.size() >= kKept || spans.capacity() > kLargest) return;
        free.push_back(std::move(spans));
    }

private:
    static std::vector<std::vector<Span>>& Free() {
        thread_local std::vector<std::vector<Span>> free;
        return free;
    }
};

// The runs of a coverage, in the order they were added.
class SpanList {
public:
    SpanList(const Span* begin, const Span* end) : begin_(begin), end_(end) {}
    const Span* begin() const { return begin_; }
    const Span* end() const { return end_; }
    bool empty() const { return begin_ == end_; }
    size_t size() const { return static_cast<size_t>(end_ - begin_); }

private:
    const Span* begin_;
    const Span* end_;
};

// The pixels a primitive covers, clipped to the image, as row runs. Runs may
// overlap until Merge() turns them into a disjoint, sorted set.
class Coverage {
public:
    // Clipped to the image and, when the state has one, to its clip.
    Coverage(int width, int height, const GdiState* s = nullptr)
        : width_(width), height_(height), right_(width - 1), bottom_(height - 1), spans_(SpanPool::Take()) {
        if (s != nullptr && s->clipped) {
            left_ = std::max<int64_t>(left_, s->clip.left);
            top_ = std::max<int64_t>(top_, s->clip.top);
            right_ = std::min<int64_t>(right_, static_cast<int64_t>(s->clip.right) - 1);
            bottom_ = std::min<int64_t>(bottom_, static_cast<int64_t>(s->clip.bottom) - 1);
        }
    }

    ~Coverage() { SpanPool::Give(std::move(spans_)); }
    Coverage(const Coverage&) = delete;
    Coverage& operator=(const Coverage&) = delete;

    void AddSpan(int64_t y, int64_t x0, int64_t x1) {
        if (y < top_ || y > bottom_) return;
        x0 = std::max<int64_t>(x0, left_);
        x1 = std::min<int64_t>(x1, right_);
        if (x0 > x1) return;
        // The storage is used up to used_; its size is its capacity.
        if (used_ == spans_.size()) spans_.resize(std::max<size_t>(64, 2 * spans_.size()));
        spans_[used_++] = Span{static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)};
    }
    // Pixels next to the last one on its row lengthen its run.
    void AddPixel(int64_t x, int64_t y) {
        if (used_ > 0 && x >= left_ && x <= right_) {
            Span& last = spans_[used_ - 1];
            if (last.y == y && x == last.x1 + 1) {
                last.x1 = static_cast<int>(x);
                return;
            }
            if (last.y == y && x == last.x0 - 1) {
                last.x0 = static_cast<int>(x);
                return;
            }
        }
        AddSpan(y, x, x);
    }
    void Add(const Coverage& other) {
        if (spans_.size() < used_ + other.used_) spans_.resize(std::max(used_ + other.used_, 2 * spans_.size()));
        std::copy(other.spans_.begin(), other.spans_.begin() + static_cast<std::ptrdiff_t>(other.used_),
                  spans_.begin() + static_cast<std::ptrdiff_t>(used_));
        used_ += other.used_;
    }

    void Merge() {
        const auto before = [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; };
        // The runs of a line or an outline often come in order already.
        Span* const end = spans_.data() + used_;
        if (!std::is_sorted(spans_.data(), end, before)) std::sort(spans_.data(), end, before);
        size_t kept = 0;
        for (size_t i = 0; i < used_; ++i) {
            const Span& s = spans_[i];
            Span* last = kept > 0 ? &spans_[kept - 1] : nullptr;
            if (last != nullptr && last->y == s.y && s.x0 <= last->x1 + 1) {
                last->x1 = std::max(last->x1, s.x1);
            } else {
                spans_[kept++] = s;
            }
        }
        used_ = kept;
    }

    SpanList Spans() const { return SpanList(spans_.data(), spans_.data() + used_); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixels that may be added: the image cut by the clip.
    int64_t Left() const { return left_; }
    int64_t Top() const { return top_; }
    int64_t Right() const { return right_; }
    int64_t Bottom() const { return bottom_; }

private:
    int width_;
    int height_;
    int64_t left_ = 0;
    int64_t top_ = 0;
    int64_t right_;
    int64_t bottom_;
    std::vector<Span> spans_;
    size_t used_ = 0;
};

// The rows of an image, reached without asking the image for each one (a
// row asked for is a check for a shared copy each time).
class Rows {
public:
    explicit Rows(QImage& image) : bits_(image.bits()), stride_(image.bytesPerLine()) {}
    Rows(uchar* bits, qsizetype stride) : bits_(bits), stride_(stride) {}
    QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(bits_ + stride_ * y); }
    // The first pixel and the pixels from a row to the next, for walks that
    // step over rows by an offset (a row of Format_RGB32 is whole pixels).
    QRgb* Pixels() const { return reinterpret_cast<QRgb*>(bits_); }
    qsizetype PixelStride() const { return stride_ / static_cast<qsizetype>(sizeof(QRgb)); }

private:
    uchar* bits_;
    qsizetype stride_;
};

void Paint(const Rows& rows, const Coverage& c, COLORREF colour) {
    if (c.Spans().empty()) return;
    const QRgb rgb = ToQRgb(colour);
    for (const Span& s : c.Spans()) {
        QRgb* row = rows[s.y];
        std::fill(row + s.x0, row + s.x1 + 1, rgb);
    }
}

void InvertRun(QRgb* row, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) row[x] ^= 0x00FFFFFFu;
}

// Applies the inverted runs waiting in `inverted` (row, first, last) to the
// image and empties the list. A few go straight to the image; more are put
// in order of bands of rows that fit in a cache first, so that the rows of
// a large image are reached band by band instead of all over for each
// primitive.
void SettleInversions(QImage& image, std::vector<int>& inverted) {
    if (inverted.empty()) return;
    const Rows rows(image);
    const size_t runs = inverted.size() / 3;
    const auto height = static_cast<size_t>(image.height());
    if (runs < height) {
        for (size_t i = 0; i < inverted.size(); i += 3) InvertRun(rows[inverted[i]], inverted[i + 1], inverted[i + 2]);
        inverted.clear();
        return;
    }
    // Bands of a power of two rows, so that a row's band is a shift away.
    constexpr size_t kBandBytes = size_t{128} << 10;
    const auto stride = static_cast<size_t>(image.bytesPerLine());
    int shift = 0;
    while ((stride << (shift + 1)) <= kBandBytes) ++shift;
    const size_t bands = ((height - 1) >> shift) + 1;
    thread_local std::vector<size_t> startsOfBands;
    thread_local std::vector<int> runsByBand;
    std::vector<size_t>& starts = startsOfBands;
    std::vector<int>& byBand = runsByBand;
    starts.assign(bands + 1, 0);
    const int* from = inverted.data();
    const int* const end = from + inverted.size();
    size_t* const start = starts.data();
    for (const int* r = from; r != end; r += 3) ++start[(static_cast<size_t>(r[0]) >> shift) + 1];
    for (size_t b = 1; b <= bands; ++b) start[b] += start[b - 1];
    byBand.resize(inverted.size());
    int* const to = byBand.data();
    for (const int* r = from; r != end; r += 3) {
        int* const at = to + 3 * start[static_cast<size_t>(r[0]) >> shift]++;
        at[0] = r[0];
        at[1] = r[1];
        at[2] = r[2];
    }
    // Each band's start has moved on to the next band's, so the runs of
    // the bands in turn are the whole list in order.
    for (size_t i = 0; i < byBand.size(); i += 3) InvertRun(rows[byBand[i]], byBand[i + 1], byBand[i + 2]);
    inverted.clear();
}

// The pixels of a surface and its inversions not yet applied to them. While
// threads draw tiles at once, `tileBits` reaches the pixels (asking the image
// for its rows is not safe from several threads) and inversions go straight
// to the pixels: nothing waits then, and each thread changes only its tile.
struct Target {
    QImage& image;
    std::vector<int>& inverted;
    uchar* tileBits;
    qsizetype tileStride;

    bool tiles() const { return tileBits != nullptr; }
    Rows rows() const { return tiles() ? Rows(tileBits, tileStride) : Rows(image); }
};

// Inverts every pixel of the set once; the set must be merged. The runs
// wait in the target's list until something else needs the pixels.
void Invert(Target t, const Coverage& c) {
    if (t.tiles()) {
        const Rows rows = t.rows();
        for (const Span& s : c.Spans()) InvertRun(rows[s.y], s.x0, s.x1);
        return;
    }
    // Past this many runs waiting, they are applied.
    constexpr size_t kWaiting = size_t{3} << 18;
    const size_t had = t.inverted.size();
    t.inverted.resize(had + 3 * c.Spans().size());
    int* to = t.inverted.data() + had;
    for (const Span& s : c.Spans()) {
        to[0] = s.y;
        to[1] = s.x0;
        to[2] = s.x1;
        to += 3;
    }
    if (t.inverted.size() >= kWaiting) SettleInversions(t.image, t.inverted);
}

// A figure: its fill painted in the brush colour, then its outline in the
// pen colour; in R2_NOT the union of both inverted once.
void Apply(Target t, Coverage& fill, COLORREF fillColour, Coverage& pen, COLORREF penColour, int rop2) {
    if (rop2 == R2_NOT) {
        Coverage& all = fill.Spans().empty() ? pen : fill;
        if (&all == &fill) fill.Add(pen);
        all.Merge();
        Invert(t, all);
        return;
    }
    if (!t.tiles()) SettleInversions(t.image, t.inverted);
    const Rows rows = t.rows();
    Paint(rows, fill, fillColour);
    Paint(rows, pen, penColour);
}

// A figure of one colour: Apply without a fill, which spares setting up
// an empty one for each primitive.
void ApplyOne(Target t, Coverage& c, COLORREF colour, int rop2) {
    if (rop2 == R2_NOT) {
        c.Merge();
        Invert(t, c);
        return;
    }
    if (!t.tiles()) SettleInversions(t.image, t.inverted);
    Paint(t.rows(), c, colour);
}

// ---- Dash patterns ----------------------------------------------------------

// Whether the pen draws dashes, without making its pattern.
bool Dashed(const CPen& pen) {
    switch (pen.style) {
    case PS_DASH:
    case PS_DOT:
    case PS_DASHDOT:
    case PS_DASHDOTDOT: return true;
    case PS_USERSTYLE: {
        double total = 0;
        for (double d : pen.dashes) total += d;
        return total > 0;
    }
    default: return false;
    }
}

// The lengths a stock dashed style repeats; none for the others.
struct StockDashes {
    const DWORD* lengths = nullptr;
    size_t count = 0;
};

StockDashes StockDashesOf(int style) {
    static constexpr DWORD kDash[] = {18, 6};
    static constexpr DWORD kDot[] = {3, 3};
    static constexpr DWORD kDashDot[] = {9, 6, 3, 6};
    static constexpr DWORD kDashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return {kDash, std::size(kDash)};
    case PS_DOT: return {kDot, std::size(kDot)};
    case PS_DASHDOT: return {kDashDot, std::size(kDashDot)};
    case PS_DASHDOTDOT: return {kDashDotDot, std::size(kDashDotDot)};
    default: return {};
    }
}

// Alternating on and off lengths in pixels; empty for a solid line.
std::vector<double> DashPattern(const CPen& pen) {
    if (!Dashed(pen)) return {};
    std::vector<double> pattern;
    if (pen.style == PS_USERSTYLE) {
        pattern.assign(pen.dashes.begin(), pen.dashes.end());
    } else {
        const StockDashes stock = StockDashesOf(pen.style);
        pattern.assign(stock.lengths, stock.lengths + stock.count);
    }
    double total = 0;
    for (double d : pattern) total += d;
    if (total <= 0) return {};
    // An odd count swaps on and off on each repeat.
    if (pattern.size() % 2 == 1) pattern.insert(pattern.end(), pattern.begin(), pattern.end());
    return pattern;
}

struct DashPlace {
    bool on;
    double left;  // length to the end of this dash or gap
};

DashPlace DashAt(const std::vector<double>& pattern, double total, double position) {
    double q = std::fmod(position, total);
    if (q < 0) q += total;
    double start = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (q < start + pattern[i]) return DashPlace{i % 2 == 0, start + pattern[i] - q};
        start += pattern[i];
    }
    return DashPlace{true, pattern.front()};
}

double PatternLength(const std::vector<double>& pattern) {
    double total = 0;
    for (double d : pattern) total += d;
    return total;
}

// A one-pixel pen's dashes stepped a pixel at a time, for the figures drawn
// straight onto the pixels: the place DashPattern and DashAt give at each
// whole position, without a pattern on the heap or a division per pixel.
// The lengths are whole pixels (the stock ones and a user style's DWORDs)
// and so is every position of a thin path, so both count alike.
class DashWalk {
public:
    // At most this many lengths, an odd count doubled as DashPattern does.
    static constexpr size_t kLongest = 32;
    static constexpr bool kSolid = false;

    // False when the pen draws no dashes, or more lengths than kLongest.
    bool Start(const CPen& pen) {
        if (!Dashed(pen)) return false;
        StockDashes from = StockDashesOf(pen.style);
        if (pen.style == PS_USERSTYLE) from = StockDashes{pen.dashes.data(), pen.dashes.size()};
        if (from.count == 0 || from.count > kLongest / 2) return false;
        count_ = from.count % 2 == 1 ? 2 * from.count : from.count;
        total_ = 0;
        for (size_t k = 0; k < count_; ++k) {
            lengths_[k] = from.lengths[k % from.count];
            total_ += lengths_[k];
        }
        return total_ > 0;
    }
    // To the place of a position (at least 0) along the path.
    void At(int64_t position) {
        int64_t q = position % total_;
        k_ = 0;
        while (q >= lengths_[k_]) q -= lengths_[k_++];
        left_ = lengths_[k_] - q;
    }
    bool On() const { return k_ % 2 == 0; }
    void Step() {
        if (--left_ > 0) return;
        do {
            k_ = k_ + 1 == count_ ? 0 : k_ + 1;
            left_ = lengths_[k_];
        } while (left_ <= 0);
    }

private:
    int64_t lengths_[kLongest] = {};
    size_t count_ = 0;
    int64_t total_ = 0;
    size_t k_ = 0;
    int64_t left_ = 0;
};

// A solid pen for the same walks: every step draws.
struct NoDashes {
    static constexpr bool kSolid = true;
    void At(int64_t) {}
    bool On() const { return true; }
    void Step() {}
};

// ---- One-pixel pens -------------------------------------------------------

// The pixels of segment a-b without its last point, as the digital line
// that steps one pixel along the longer axis at a time. Only the steps whose
// pixel can fall on the image are visited. Returns the number of steps, for
// the dash position.
int64_t ThinSegment(Coverage& c, POINT a, POINT b, const std::vector<double>& pattern,
                    double total, double phase) {
    const int64_t dx = static_cast<int64_t>(b.x) - a.x;
    const int64_t dy = static_cast<int64_t>(b.y) - a.y;
    const int64_t adx = std::llabs(dx);
    const int64_t ady = std::llabs(dy);
    const int64_t n = std::max(adx, ady);
    if (n == 0) return 0;
    const bool xMajor = adx >= ady;
    const int64_t major0 = xMajor ? a.x : a.y;
    const int64_t minor0 = xMajor ? a.y : a.x;
    const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t minorLength = xMajor ? ady : adx;
    // The steps whose major coordinate lies within the coverage's bounds
    // (the image, cut by the clip); the others could add nothing.
    const int64_t low = xMajor ? c.Left() : c.Top();
    const int64_t high = xMajor ? c.Right() : c.Bottom();
    int64_t first = majorStep > 0 ? low - major0 : major0 - high;
    int64_t last = majorStep > 0 ? high - major0 : major0 - low;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, n - 1);
    if (first > last) return n;
    // The minor offset of step i is round(i * minorLength / n), kept as a
    // quotient and remainder of (2 i minorLength + n) / 2n from step to step.
    const int64_t twoN = 2 * n;
    int64_t offset = 0;
    int64_t remainder = n;
    if (first > 0) {
        const __int128 start = static_cast<__int128>(2 * first) * minorLength + n;
        offset = static_cast<int64_t>(start / twoN);
        remainder = static_cast<int64_t>(start % twoN);
    }
    if (pattern.empty()) {
        // Solid: the pixels go in as runs, along a row for a flat line,
        // one a row for a steep one.
        if (!xMajor) {
            for (int64_t i = first; i <= last; ++i) {
                const int64_t x = minor0 + minorStep * offset;
                c.AddSpan(major0 + majorStep * i, x, x);
                remainder += 2 * minorLength;
                if (remainder >= twoN) {
                    remainder -= twoN;
                    ++offset;
                }
            }
            return n;
        }
        int64_t runFrom = major0 + majorStep * first;
        for (int64_t i = first; i <= last; ++i) {
            remainder += 2 * minorLength;
            if (remainder >= twoN || i == last) {
                const int64_t runTo = major0 + majorStep * i;
                c.AddSpan(minor0 + minorStep * offset, std::min(runFrom, runTo), std::max(runFrom, runTo));
                runFrom = runTo + majorStep;
            }
            if (remainder >= twoN) {
                remainder -= twoN;
                ++offset;
            }
        }
        return n;
    }
    for (int64_t i = first; i <= last; ++i) {
        const int64_t minor = minor0 + minorStep * offset;
        remainder += 2 * minorLength;
        if (remainder >= twoN) {
            remainder -= twoN;
            ++offset;
        }
        if (!pattern.empty() && !DashAt(pattern, total, phase + static_cast<double>(i)).on) continue;
        const int64_t major = major0 + majorStep * i;
        if (xMajor) {
            c.AddPixel(major, minor);
        } else {
            c.AddPixel(minor, major);
        }
    }
    return n;
}

void ThinPath(Coverage& c, const POINT* path, size_t n, bool closed, const std::vector<double>& pattern) {
    const double total = PatternLength(pattern);
    double phase = 0;
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const POINT a = path[i];
        const POINT b = path[i + 1 == n ? 0 : i + 1];
        phase += static_cast<double>(ThinSegment(c, a, b, pattern, total, phase));
    }
}

// ---- One-pixel solid pens straight onto the pixels ------------------------
//
// Most primitives of a plan at a fitted view are lines of a pixel or two
// drawn with a one-pixel solid pen. Collecting their pixels as runs first
// costs many times the pixels themselves, so in copy mode (and inverted,
// while tiles are drawn, for a figure whose pixels are distinct) they go
// straight onto the rows: a set of pixels painted in one colour comes out
// the same whatever the order or overlap of its parts.

// The pixels a primitive may change: the image cut by the clip, both ends
// included, as a Coverage bounds them.
struct Bounds {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;

    bool Empty() const { return left > right || top > bottom; }
};

Bounds BoundsOf(int width, int height, const GdiState& s) {
    Bounds b{0, 0, int64_t{width} - 1, int64_t{height} - 1};
    if (s.clipped) {
        b.left = std::max<int64_t>(b.left, s.clip.left);
        b.top = std::max<int64_t>(b.top, s.clip.top);
        b.right = std::min<int64_t>(b.right, static_cast<int64_t>(s.clip.right) - 1);
        b.bottom = std::min<int64_t>(b.bottom, static_cast<int64_t>(s.clip.bottom) - 1);
    }
    return b;
}

// What a pixel becomes: the pen's colour, or inverted.
struct CopyPixels {
    QRgb rgb;
    void operator()(QRgb* p) const { *p = rgb; }
    void operator()(QRgb* row, int64_t x0, int64_t x1) const { std::fill(row + x0, row + x1 + 1, rgb); }
};
struct InvertPixels {
    void operator()(QRgb* p) const { *p ^= 0x00FFFFFFu; }
    void operator()(QRgb* row, int64_t x0, int64_t x1) const {
        InvertRun(row, static_cast<int>(x0), static_cast<int>(x1));
    }
};

// The pixels of segment a-b without its last point, exactly those that
// ThinSegment collects, changed on the rows by `op`; the dashes are at
// `phase` pixels along the path where the segment starts. The steps are
// cut to the bounds once, along the major axis and then along the minor
// one (whose offset only grows with the step), so the walk itself checks
// nothing. Returns the number of steps, for the dash position.
template <typename Op, typename Dashes>
int64_t ThinSegmentDirect(const Rows& rows, const Bounds& c, POINT a, POINT b, Op op, Dashes& dashes,
                          int64_t phase) {
    const int64_t dx = static_cast<int64_t>(b.x) - a.x;
    const int64_t dy = static_cast<int64_t>(b.y) - a.y;
    const int64_t adx = dx < 0 ? -dx : dx;
    const int64_t ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const int64_t n = xMajor ? adx : ady;
    if (n == 0) return 0;
    // Most lines of a large drawing at a fitted view are a pixel or two
    // long and lie wholly inside their tile: the first point, and for two
    // steps the one halfway, rounded away from the first along each axis.
    if (Dashes::kSolid && n <= 2 && a.x >= c.left && a.x <= c.right && a.y >= c.top && a.y <= c.bottom && b.x >= c.left &&
        b.x <= c.right && b.y >= c.top && b.y <= c.bottom) {
        QRgb* const row = rows[static_cast<int>(a.y)];
        op(row + a.x);
        if (n == 2) {
            const auto half = [](int64_t d) { return (d + (d > 0) - (d < 0)) / 2; };
            op(rows[static_cast<int>(a.y + half(dy))] + a.x + half(dx));
        }
        return n;
    }
    const int64_t m = xMajor ? ady : adx;
    const int64_t major0 = xMajor ? a.x : a.y;
    const int64_t minor0 = xMajor ? a.y : a.x;
    const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t low = xMajor ? c.left : c.top;
    const int64_t high = xMajor ? c.right : c.bottom;
    int64_t first = std::max<int64_t>(0, majorStep > 0 ? low - major0 : major0 - high);
    int64_t last = std::min<int64_t>(n - 1, majorStep > 0 ? high - major0 : major0 - low);
    if (first > last) return n;
    // Step i lies at minor offset q(i) = floor((2 i m + n) / 2n); the
    // offsets the bounds allow are kLow to kHigh.
    const int64_t minorLow = xMajor ? c.top : c.left;
    const int64_t minorHigh = xMajor ? c.bottom : c.right;
    const int64_t kLow = minorStep > 0 ? minorLow - minor0 : minor0 - minorHigh;
    const int64_t kHigh = minorStep > 0 ? minorHigh - minor0 : minor0 - minorLow;
    if (kHigh < 0 || kLow > m) return n;
    if (kLow > 0) {
        // q(i) >= kLow from i = ceil((2 n kLow - n) / 2m) on.
        const __int128 top = static_cast<__int128>(n) * (2 * kLow - 1);
        first = std::max(first, static_cast<int64_t>((top + 2 * m - 1) / (2 * m)));
    }
    if (kHigh < m) {
        // q(i) <= kHigh up to i = floor((2 n kHigh + n - 1) / 2m).
        const __int128 top = static_cast<__int128>(n) * (2 * kHigh + 1) - 1;
        last = std::min(last, static_cast<int64_t>(top / (2 * m)));
    }
    if (first > last) return n;
    const int64_t twoN = 2 * n;
    const int64_t twoM = 2 * m;
    int64_t q = 0;
    int64_t remainder = n;
    if (first > 0) {
        constexpr int64_t kSmall = int64_t{1} << 30;
        if (first < kSmall && m < kSmall) {
            const int64_t start = 2 * first * m + n;
            q = start / twoN;
            remainder = start % twoN;
        } else {
            const __int128 start = static_cast<__int128>(2 * first) * m + n;
            q = static_cast<int64_t>(start / twoN);
            remainder = static_cast<int64_t>(start % twoN);
        }
    }
    const int64_t major = major0 + majorStep * first;
    const int64_t minor = minor0 + minorStep * q;
    if (Dashes::kSolid && m == 0 && xMajor) {
        const int64_t end = major0 + majorStep * last;
        op(rows[static_cast<int>(minor)], std::min(major, end), std::max(major, end));
        return n;
    }
    const qsizetype stride = rows.PixelStride();
    QRgb* const pixels = rows.Pixels();
    // Offsets from the first pixel, not pointers: the offset past the
    // last step may lie outside the image.
    qsizetype at = xMajor ? minor * stride + major : major * stride + minor;
    const qsizetype alongMajor = xMajor ? majorStep : majorStep * stride;
    const qsizetype alongMinor = xMajor ? minorStep * stride : minorStep;
    dashes.At(phase + first);
    for (int64_t left = last - first; left >= 0; --left) {
        if (dashes.On()) op(pixels + at);
        dashes.Step();
        at += alongMajor;
        remainder += twoM;
        if (remainder >= twoN) {
            remainder -= twoN;
            at += alongMinor;
        }
    }
    return n;
}

// ---- Wide pens ------------------------------------------------------------

struct Vec {
    double x;
    double y;
};

// Where a row of pixel centres crosses a wide segment: the band of points
// within r of the segment whose projection falls on it, plus round ends
// when `caps`. False when the row misses.
bool RowInterval(Vec a, Vec b, double r, bool caps, double yc, double& lo, double& hi) {
    lo = std::numeric_limits<double>::infinity();
    hi = -std::numeric_limits<double>::infinity();
    auto widen = [&](double l, double h) {
        if (l > h) return;
        lo = std::min(lo, l);
        hi = std::max(hi, h);
    };
    if (caps) {
        for (const Vec& e : {a, b}) {
            const double dy = yc - e.y;
            if (std::fabs(dy) <= r) {
                const double h = std::sqrt(r * r - dy * dy);
                widen(e.x - h, e.x + h);
            }
        }
    }
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 > 0) {
        const double len = std::sqrt(len2);
        double bl = -std::numeric_limits<double>::infinity();
        double bh = std::numeric_limits<double>::infinity();
        // Distance from the line: |(X - ax) dy - (yc - ay) dx| / len <= r.
        const double k = (yc - a.y) * dx;
        if (dy == 0) {
            if (std::fabs(k) > r * len) bh = bl;
        } else {
            const double u = (k - r * len) / dy + a.x;
            const double v = (k + r * len) / dy + a.x;
            bl = std::max(bl, std::min(u, v));
            bh = std::min(bh, std::max(u, v));
        }
        // Projection on the segment: 0 <= (X - ax) dx + (yc - ay) dy <= len2.
        const double m = (yc - a.y) * dy;
        if (dx == 0) {
            if (m < 0 || m > len2) bh = bl;
        } else {
            const double u = a.x - m / dx;
            const double v = a.x + (len2 - m) / dx;
            bl = std::max(bl, std::min(u, v));
            bh = std::min(bh, std::max(u, v));
        }
        if (bl <= bh) widen(bl, bh);
    }
    return lo <= hi;
}

void WidePiece(Coverage& c, Vec a, Vec b, double r, bool caps) {
    const double top = std::min(a.y, b.y) - r - 1;
    const double bottom = std::max(a.y, b.y) + r + 1;
    const int64_t y0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor(top)));
    const int64_t y1 = std::min<int64_t>(c.Height() - 1, static_cast<int64_t>(std::ceil(bottom)));
    for (int64_t y = y0; y <= y1; ++y) {
        double lo = 0, hi = 0;
        if (!RowInterval(a, b, r, caps, static_cast<double>(y) + 0.5, lo, hi)) continue;
        const double first = std::ceil(lo - 0.5 - kEpsilon);
        const double last = std::floor(hi - 0.5 + kEpsilon);
        if (first > last || last < 0 || first >= c.Width()) continue;
        c.AddSpan(y, static_cast<int64_t>(std::max(first, -1.0)),
                  static_cast<int64_t>(std::min(last, static_cast<double>(c.Width()))));
    }
}

// The part [t0, t1] of segment a-b that can reach the image, widened by the
// pen; false when none.
bool ClipToImage(Vec a, Vec b, double margin, const Coverage& c, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double d[2] = {b.x - a.x, b.y - a.y};
    const double p[2] = {a.x, a.y};
    const double hi[2] = {c.Width() + margin, c.Height() + margin};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (p[k] < -margin || p[k] > hi[k]) return false;
            continue;
        }
        double ta = (-margin - p[k]) / d[k];
        double tb = (hi[k] - p[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    return t0 <= t1;
}

Vec Along(Vec a, Vec b, double t) { return Vec{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// A wide dashed segment: the dashes as flat pieces. Returns the length.
double WideDashedSegment(Coverage& c, Vec a, Vec b, double r, const std::vector<double>& pattern,
                         double total, double phase) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    double t0 = 0, t1 = 0;
    if (length == 0 || !ClipToImage(a, b, r + 2, c, t0, t1)) return length;
    double s = t0 * length;
    const double end = t1 * length;
    while (s < end) {
        const DashPlace place = DashAt(pattern, total, phase + s);
        const double next = std::min(end, s + place.left);
        if (place.on) WidePiece(c, Along(a, b, s / length), Along(a, b, next / length), r, false);
        s = next;
    }
    return length;
}

// Centres of odd pens sit on pixel centres; even pens are centred on the
// pixel corner up-left of the point, so a pen of width 2 covers the point
// and the pixel row above and column left of it.
Vec PenCentre(POINT p, int width) {
    const double shift = width % 2 == 1 ? 0.5 : 0.0;
    return Vec{static_cast<double>(p.x) + shift, static_cast<double>(p.y) + shift};
}

void WidePath(Coverage& c, const POINT* path, size_t n, bool closed, int width,
              const std::vector<double>& pattern) {
    const double r = width / 2.0;
    const double total = PatternLength(pattern);
    double phase = 0;
    if (n == 1) {
        const Vec v = PenCentre(path[0], width);
        if (pattern.empty()) WidePiece(c, v, v, r, true);
        return;
    }
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vec a = PenCentre(path[i], width);
        const Vec b = PenCentre(path[i + 1 == n ? 0 : i + 1], width);
        if (pattern.empty()) {
            double t0 = 0, t1 = 0;
            if (ClipToImage(a, b, r + 2, c, t0, t1)) {
                // An end moved by clipping lies outside the image, so its
                // round cap shows nothing.
                const Vec ca = Along(a, b, t0);
                const Vec cb = Along(a, b, t1);
                WidePiece(c, ca, cb, r, true);
            }
        } else {
            phase += WideDashedSegment(c, a, b, r, pattern, total, phase);
        }
    }
}

// The pixels of the pen along a path; nothing for a null pen.
void StrokePath(Coverage& c, const CPen& pen, const POINT* path, size_t n, bool closed) {
    if (pen.style == PS_NULL || n == 0) return;
    const int width = std::max(1, pen.width);
    const std::vector<double> pattern = DashPattern(pen);
    if (width == 1) {
        if (n >= 2) ThinPath(c, path, n, closed, pattern);
    } else {
        WidePath(c, path, n, closed, width, pattern);
    }
}

void StrokePath(Coverage& c, const CPen& pen, const std::vector<POINT>& path, bool closed) {
    StrokePath(c, pen, path.data(), path.size(), closed);
}

// ---- Polygons -------------------------------------------------------------

// Pixels whose centre lies inside the polygon by the alternate rule; a
// centre on a left edge is inside, on a right edge outside.
void FillPolygon(Coverage& c, const std::vector<POINT>& pts) {
    if (pts.size() < 3) return;
    int64_t top = pts[0].y, bottom = pts[0].y;
    for (const POINT& p : pts) {
        top = std::min<int64_t>(top, p.y);
        bottom = std::max<int64_t>(bottom, p.y);
    }
    const int64_t y0 = std::max<int64_t>(top, 0);
    const int64_t y1 = std::min<int64_t>(bottom - 1, c.Height() - 1);
    std::vector<double> crossings;
    for (int64_t y = y0; y <= y1; ++y) {
        const double yc = static_cast<double>(y) + 0.5;
        crossings.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const POINT a = pts[i];
            const POINT b = pts[(i + 1) % pts.size()];
            if ((a.y <= yc) == (b.y <= yc)) continue;
            const double t = (yc - a.y) / (static_cast<double>(b.y) - a.y);
            crossings.push_back(a.x + t * (static_cast<double>(b.x) - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const double first = std::ceil(crossings[k] - 0.5);
            const double end = std::ceil(crossings[k + 1] - 0.5);
            if (first >= end || end <= 0 || first >= c.Width()) continue;
            c.AddSpan(y, static_cast<int64_t>(std::max(first, -1.0)),
                      static_cast<int64_t>(std::min(end - 1, static_cast<double>(c.Width()))));
        }
    }
}

// ---- Ellipses -------------------------------------------------------------

// The ellipse inscribed in a box: pixels whose centre lies inside it.
struct EllipseShape {
    double cx, cy, a, b;

    explicit EllipseShape(const RECT& box)
        : cx((static_cast<double>(box.left) + box.right) / 2),
          cy((static_cast<double>(box.top) + box.bottom) / 2),
          a((static_cast<double>(box.right) - box.left) / 2),
          b((static_cast<double>(box.bottom) - box.top) / 2) {}

    bool Empty() const { return a <= 0 || b <= 0; }

    bool Row(int64_t y, int64_t& x0, int64_t& x1) const {
        const double v = (static_cast<double>(y) + 0.5 - cy) / b;
        if (std::fabs(v) > 1) return false;
        const double half = a * std::sqrt(1 - v * v);
        x0 = static_cast<int64_t>(std::ceil(cx - half - 0.5 - kEpsilon));
        x1 = static_cast<int64_t>(std::floor(cx + half - 0.5 + kEpsilon));
        return x0 <= x1;
    }

    // Angle of a pixel centre (or of the point p as a pixel) seen from the
    // centre, counter-clockwise on screen, in [0, 2 pi).
    double AngleOf(double x, double y) const {
        double t = std::atan2(cy - (y + 0.5), (x + 0.5) - cx);
        return t < 0 ? t + 2 * kPi : t;
    }
};

int64_t ClampRow(double v, int height) {
    return static_cast<int64_t>(std::max(-1.0, std::min(v, static_cast<double>(height))));
}

// Keeps every edge pixel of a whole ellipse.
struct EveryPixel {
    bool operator()(int64_t, int64_t) const { return true; }
};

// Runs changed on the rows as they come, within the bounds: what a
// Coverage collects, for a figure whose runs are apart (an ellipse's edge
// and inside), with a one-pixel solid pen.
template <typename Op>
class DirectRuns {
public:
    DirectRuns(const Rows& rows, const Bounds& bounds, int width, int height, Op op)
        : rows_(rows), bounds_(bounds), width_(width), height_(height), op_(op) {}

    void AddSpan(int64_t y, int64_t x0, int64_t x1) {
        if (y < bounds_.top || y > bounds_.bottom) return;
        x0 = std::max(x0, bounds_.left);
        x1 = std::min(x1, bounds_.right);
        if (x0 <= x1) op_(rows_[static_cast<int>(y)], x0, x1);
    }
    void AddPixel(int64_t x, int64_t y) { AddSpan(y, x, x); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int64_t Left() const { return bounds_.left; }
    int64_t Top() const { return bounds_.top; }
    int64_t Right() const { return bounds_.right; }
    int64_t Bottom() const { return bounds_.bottom; }

private:
    Rows rows_;
    Bounds bounds_;
    int width_;
    int height_;
    Op op_;
};

// Whether an edge pixel lies on an arc: its centre's angle, counted from
// the start ray, within the sweep. The sides of the start and end rays the
// centre lies on tell that without an angle; a centre within a hair of
// either ray, or at the centre, takes its angle as the test always did,
// so that each pixel falls on the same side as ever (away from the rays
// the rounding of the angles cannot tell otherwise).
class OnArc {
public:
    OnArc(const EllipseShape& e, double from, double sweep, POINT start, POINT end)
        : e_(e), from_(from), sweep_(sweep) {
        const Ray s = RayTo(static_cast<double>(start.x), static_cast<double>(start.y));
        const Ray t = RayTo(static_cast<double>(end.x), static_cast<double>(end.y));
        sx_ = s.x;
        sy_ = s.y;
        ex_ = t.x;
        ey_ = t.y;
        sNorm_ = std::fabs(sx_) + std::fabs(sy_);
        eNorm_ = std::fabs(ex_) + std::fabs(ey_);
        const double turn = sx_ * ey_ - sy_ * ex_;
        const double along = sx_ * ex_ + sy_ * ey_;
        convex_ = turn > 0;
        // Rays of (nearly) one direction leave the sweep next to nothing
        // or a whole turn: only the angles tell. Opposite rays make a half
        // turn, where both rules below agree away from the rays.
        byAngle_ = sNorm_ == 0 || eNorm_ == 0 || (std::fabs(turn) <= kHair * sNorm_ * eNorm_ && along >= 0);
    }

    bool operator()(int64_t x, int64_t y) const {
        if (byAngle_) return ByAngle(x, y);
        const Ray v = RayTo(static_cast<double>(x), static_cast<double>(y));
        const double vNorm = std::fabs(v.x) + std::fabs(v.y);
        const double fromStart = sx_ * v.y - sy_ * v.x;  // > 0: counter-clockwise of the start ray
        const double toEnd = v.x * ey_ - v.y * ex_;      // > 0: the end ray counter-clockwise of it
        if (std::fabs(fromStart) <= kHair * sNorm_ * vNorm || std::fabs(toEnd) <= kHair * eNorm_ * vNorm) {
            return ByAngle(x, y);
        }
        return convex_ ? (fromStart > 0 && toEnd > 0) : (fromStart > 0 || toEnd > 0);
    }

private:
    // Far below the angle between two rays through pixel centres that
    // differ, far above the rounding of atan2 and of the sweep.
    static constexpr double kHair = 1e-9;

    struct Ray {
        double x;
        double y;
    };
    // From the centre to a pixel's centre, up positive (as AngleOf); exact,
    // since both are halves of whole numbers.
    Ray RayTo(double x, double y) const { return Ray{(x + 0.5) - e_.cx, e_.cy - (y + 0.5)}; }

    bool ByAngle(int64_t x, int64_t y) const {
        const double a = e_.AngleOf(static_cast<double>(x), static_cast<double>(y));
        return std::fmod(a - from_ + 4 * kPi, 2 * kPi) <= sweep_;
    }

    const EllipseShape& e_;
    double from_;
    double sweep_;
    double sx_ = 0, sy_ = 0, ex_ = 0, ey_ = 0;
    double sNorm_ = 0, eNorm_ = 0;
    bool convex_ = false;
    bool byAngle_ = true;
};

// Splits the filled ellipse into the pixels on its edge (those with a pixel
// beside them, left, right, above or below, outside the ellipse) and those
// inside. `keep` selects edge pixels (for arcs). The sinks (a Coverage or
// DirectRuns) share their bounds; rows and pixels outside them are not
// visited, so a large figure clipped to a tile costs only its part there.
template <typename Sink, typename Keep>
void EllipseEdgeAndInside(const EllipseShape& e, Sink* edge, Sink* inside, Keep keep) {
    const Sink& any = edge != nullptr ? *edge : *inside;
    const int64_t y0 = std::max<int64_t>(any.Top(), ClampRow(std::floor(e.cy - e.b) - 1, any.Height()));
    const int64_t y1 = std::min<int64_t>(any.Bottom(), ClampRow(std::ceil(e.cy + e.b) + 1, any.Height()));
    // Each row of the ellipse is worked out once and serves as the row
    // below, the row itself and the row above in turn.
    struct RowOf {
        bool on = false;
        int64_t x0 = 0;
        int64_t x1 = -1;
    };
    const auto rowAt = [&](int64_t y) {
        RowOf r;
        r.on = e.Row(y, r.x0, r.x1);
        return r;
    };
    RowOf above;
    RowOf here = rowAt(y0 - 1);
    RowOf below = rowAt(y0);
    for (int64_t y = y0; y <= y1; ++y) {
        above = here;
        here = below;
        below = rowAt(y + 1);
        if (!here.on) continue;
        const int64_t s0 = here.x0, s1 = here.x1;
        const int64_t u0 = above.x0, u1 = above.x1, d0 = below.x0, d1 = below.x1;
        const bool up = above.on;
        const bool down = below.on;
        int64_t i0 = s0 + 1, i1 = s1 - 1;
        if (up && down) {
            i0 = std::max({i0, u0, d0});
            i1 = std::min({i1, u1, d1});
        } else {
            i1 = i0 - 1;
        }
        if (inside != nullptr && i0 <= i1) inside->AddSpan(y, i0, i1);
        if (edge == nullptr) continue;
        auto addEdge = [&](int64_t from, int64_t to) {
            from = std::max<int64_t>(from, edge->Left());
            to = std::min<int64_t>(to, edge->Right());
            if constexpr (std::is_same_v<Keep, EveryPixel>) {
                if (from <= to) edge->AddSpan(y, from, to);
                return;
            }
            for (int64_t x = from; x <= to; ++x) {
                if (keep(x, y)) edge->AddPixel(x, y);
            }
        };
        if (i0 > i1) {
            addEdge(s0, s1);
        } else {
            addEdge(s0, i0 - 1);
            addEdge(i1 + 1, s1);
        }
    }
}

// Counter-clockwise sweep from the start ray to the end ray; equal rays
// give the whole turn.
double Sweep(double start, double end) {
    double sweep = std::fmod(end - start + 4 * kPi, 2 * kPi);
    if (sweep < 1e-12) sweep = 2 * kPi;
    return sweep;
}

// Points along the ellipse through its outermost pixel centres, from angle
// `start` over `sweep`, as device points for a pen to follow.
std::vector<POINT> EllipsePath(const EllipseShape& e, double start, double sweep, bool closed) {
    const double a = std::max(0.0, e.a - 0.5);
    const double b = std::max(0.0, e.b - 0.5);
    const double perimeter = 2 * kPi * std::sqrt((a * a + b * b) / 2) * sweep / (2 * kPi);
    const int steps = static_cast<int>(std::min(4096.0, std::max(8.0, std::ceil(perimeter / 2))));
    std::vector<POINT> pts;
    const int count = closed ? steps : steps + 1;
    for (int k = 0; k < count; ++k) {
        const double t = start + sweep * k / steps;
        const double x = e.cx + a * std::cos(t) - 0.5;
        const double y = e.cy - b * std::sin(t) - 0.5;
        const POINT p{static_cast<LONG>(std::lround(std::max(-2e9, std::min(2e9, x)))),
                      static_cast<LONG>(std::lround(std::max(-2e9, std::min(2e9, y))))};
        if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y) pts.push_back(p);
    }
    return pts;
}

bool ThinSolid(const CPen& pen) { return pen.width <= 1 && !Dashed(pen); }

// ---- Text -----------------------------------------------------------------

// Bytes that are no CP932 character show as replacement marks.
QString FromCp932(const std::string& text) {
    std::u16string utf16;
    SjisToUtf16(text, &utf16);
    return QString::fromStdU16String(utf16);
}

// Fonts live in the GUI application; a headless caller gets one on the
// offscreen platform. False when a non-GUI application is already running.
// Every text call asks, from any thread, so the application found to be a
// GUI one is remembered and the next ask is one comparison instead of a
// cast through its meta-object. The application is forgotten as it goes,
// so one made later, even at the same address and of another kind, is
// checked again.
bool EnsureFontSupport() {
    static std::atomic<const QCoreApplication*> known{nullptr};
    QCoreApplication* const running = QCoreApplication::instance();
    if (running != nullptr && running == known.load(std::memory_order_acquire)) return true;
    if (qobject_cast<QGuiApplication*>(running) != nullptr) {
        // The first thread to remember it also has it forgotten at its end
        // (a connection may be made from any thread).
        if (known.exchange(running, std::memory_order_acq_rel) != running) {
            QObject::connect(running, &QObject::destroyed, [running] {
                const QCoreApplication* going = running;
                known.compare_exchange_strong(going, nullptr);
            });
        }
        return true;
    }
    if (running != nullptr) return false;
    static int argc = 1;
    static char name[] = "korvo";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

// A font set up from a logical font: its metrics and the horizontal
// stretch that lfWidth asks for.
struct TextFont {
    QFont font;
    double xScale = 1;
    double ascent = 0;
    double cellHeight = 0;
};

TextFont MakeFont(const LOGFONTA& lf, const QString& family) {
    TextFont t;
    t.font = QFont(family);
    t.font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    const int weight = lf.lfWeight;
    t.font.setWeight(static_cast<QFont::Weight>(weight == 0 ? 400 : std::clamp(weight, 100, 900)));
    t.font.setItalic(lf.lfItalic != 0);
    t.font.setUnderline(lf.lfUnderline != 0);
    t.font.setStrikeOut(lf.lfStrikeOut != 0);
    constexpr int kLargest = 8192;
    const int64_t height = lf.lfHeight;
    int em = 0;
    if (height < 0) {
        em = static_cast<int>(std::min<int64_t>(-height, kLargest));
    } else {
        // A cell height: the em that gives a cell that high.
        const int cell = static_cast<int>(std::min<int64_t>(height == 0 ? kDefaultFontHeight : height, kLargest));
        t.font.setPixelSize(cell);
        const double natural = QFontMetricsF(t.font).height();
        em = natural > 0 ? static_cast<int>(std::lround(cell * cell / natural)) : cell;
    }
    t.font.setPixelSize(std::max(1, em));
    const QFontMetricsF metrics(t.font);
    t.ascent = metrics.ascent();
    t.cellHeight = metrics.height();
    if (lf.lfWidth > 0) t.xScale = lf.lfWidth / (std::max(1, em) / 2.0);
    return t;
}

}  // namespace

// ---- The surface ----------------------------------------------------------

CRasterSurface::CRasterSurface(int width, int height, COLORREF fill)
    : image_(std::max(0, width), std::max(0, height), QImage::Format_RGB32), blank_(ToQRgb(fill)) {}

QImage& CRasterSurface::Pixels() const {
    if (!filled_) {
        image_.fill(blank_);
        filled_ = true;
    }
    return image_;
}

bool CRasterSurface::Blank(COLORREF* colour) const {
    if (filled_) return false;
    if (colour != nullptr) *colour = RGB(qRed(blank_), qGreen(blank_), qBlue(blank_));
    return true;
}

void CRasterSurface::Polyline(const POINT* pts, int n, const GdiState& s) {
    const bool tiles = tileBits_ != nullptr;
    if (pts == nullptr || n < 1 || (!tiles && image_.isNull())) return;
    // A one-pixel pen goes straight onto the pixels: in copy mode any chain;
    // inverted, while tiles are drawn, a single segment, whose pixels are
    // each inverted once as they come.
    const bool inverted = s.rop2 == R2_NOT;
    if (s.pen.style != PS_NULL && s.pen.width <= 1 && (!inverted || (n == 2 && tiles))) {
        const auto walk = [&](auto& dashes) {
            if (!tiles) Settle();
            const Bounds bounds = tiles ? BoundsOf(tileWidth_, tileHeight_, s) : BoundsOf(Width(), Height(), s);
            if (bounds.Empty()) return;
            const Rows rows = tiles ? Rows(tileBits_, tileStride_) : Rows(image_);
            if (inverted) {
                ThinSegmentDirect(rows, bounds, pts[0], pts[1], InvertPixels{}, dashes, 0);
                return;
            }
            const CopyPixels copy{ToQRgb(s.pen.colour)};
            int64_t phase = 0;
            for (int i = 1; i < n; ++i) phase += ThinSegmentDirect(rows, bounds, pts[i - 1], pts[i], copy, dashes, phase);
        };
        if (!Dashed(s.pen)) {
            NoDashes solid;
            if (n >= 2) walk(solid);
            return;
        }
        DashWalk dashes;
        if (dashes.Start(s.pen)) {
            if (n >= 2) walk(dashes);
            return;
        }
    }
    Coverage pen(Width(), Height(), &s);
    StrokePath(pen, s.pen, pts, static_cast<size_t>(n), false);
    ApplyOne(Target{Pixels(), inverted_, tileBits_, tileStride_}, pen, s.pen.colour, s.rop2);
}

// The plain lines of a paint by tiles: solid one-pixel polylines, each
// walked straight onto the rows as Polyline walks a solid pen, without each
// one's state, pen and dash set-up; the clip is cut once for all of them.
void CRasterSurface::ThinLines(const Line* lines, size_t count, const RECT& clip) {
    const bool tiles = tileBits_ != nullptr;
    if (lines == nullptr || count == 0 || (!tiles && image_.isNull())) return;
    if (!tiles) Settle();
    Bounds bounds{std::max<int64_t>(0, clip.left), std::max<int64_t>(0, clip.top),
                  std::min<int64_t>(int64_t{tiles ? tileWidth_ : Width()}, clip.right) - 1,
                  std::min<int64_t>(int64_t{tiles ? tileHeight_ : Height()}, clip.bottom) - 1};
    if (bounds.Empty()) return;
    const Rows rows = tiles ? Rows(tileBits_, tileStride_) : Rows(image_);
    NoDashes solid;
    for (size_t k = 0; k < count; ++k) {
        const Line& line = lines[k];
        if (line.pts == nullptr || line.n < 2) continue;
        const CopyPixels copy{ToQRgb(line.colour)};
        int64_t phase = 0;
        for (int i = 1; i < line.n; ++i) {
            phase += ThinSegmentDirect(rows, bounds, line.pts[i - 1], line.pts[i], copy, solid, phase);
        }
    }
}

void CRasterSurface::Polygon(const POINT* pts, int n, const GdiState& s) {
    if (pts == nullptr || n < 1 || image_.isNull()) return;
    Coverage fill(Width(), Height(), &s);
    Coverage pen(Width(), Height(), &s);
    if (s.brush.style == BS_SOLID) FillPolygon(fill, std::vector<POINT>(pts, pts + n));
    StrokePath(pen, s.pen, pts, static_cast<size_t>(n), true);
    Apply(Target{Pixels(), inverted_, tileBits_, tileStride_}, fill, s.brush.colour, pen, s.pen.colour, s.rop2);
}

void CRasterSurface::Ellipse(const RECT& box, const GdiState& s) {
    const EllipseShape e(box);
    const bool tiles = tileBits_ != nullptr;
    if (e.Empty() || (!tiles && image_.isNull())) return;
    const bool filled = s.brush.style == BS_SOLID;
    const bool stroked = s.pen.style != PS_NULL;
    const EveryPixel all;
    // A one-pixel solid pen: the edge and the inside are apart, so both go
    // straight onto the pixels, in copy mode or inverted while tiles are
    // drawn (each pixel then inverted once as it comes).
    const bool inverted = s.rop2 == R2_NOT;
    if (stroked && ThinSolid(s.pen) && (!inverted || tiles)) {
        if (!tiles) Settle();
        const int width = tiles ? tileWidth_ : Width();
        const int height = tiles ? tileHeight_ : Height();
        const Bounds bounds = BoundsOf(width, height, s);
        if (bounds.Empty()) return;
        const Rows rows = tiles ? Rows(tileBits_, tileStride_) : Rows(image_);
        if (inverted) {
            DirectRuns<InvertPixels> edge(rows, bounds, width, height, InvertPixels{});
            DirectRuns<InvertPixels> inside(rows, bounds, width, height, InvertPixels{});
            EllipseEdgeAndInside(e, &edge, filled ? &inside : nullptr, all);
        } else {
            DirectRuns<CopyPixels> edge(rows, bounds, width, height, CopyPixels{ToQRgb(s.pen.colour)});
            DirectRuns<CopyPixels> inside(rows, bounds, width, height, CopyPixels{ToQRgb(s.brush.colour)});
            EllipseEdgeAndInside(e, &edge, filled ? &inside : nullptr, all);
        }
        return;
    }
    Coverage fill(Width(), Height(), &s);
    Coverage pen(Width(), Height(), &s);
    if (stroked && ThinSolid(s.pen)) {
        EllipseEdgeAndInside(e, &pen, filled ? &fill : nullptr, all);
    } else {
        if (filled) EllipseEdgeAndInside(e, &fill, &fill, all);
        if (stroked) StrokePath(pen, s.pen, EllipsePath(e, 0, 2 * kPi, true), true);
    }
    Apply(Target{Pixels(), inverted_, tileBits_, tileStride_}, fill, s.brush.colour, pen, s.pen.colour, s.rop2);
}

void CRasterSurface::Arc(const RECT& box, POINT start, POINT end, const GdiState& s) {
    const EllipseShape e(box);
    const bool tiles = tileBits_ != nullptr;
    if (e.Empty() || (!tiles && image_.isNull()) || s.pen.style == PS_NULL) return;
    const double from = e.AngleOf(start.x, start.y);
    const double sweep = Sweep(from, e.AngleOf(end.x, end.y));
    const bool inverted = s.rop2 == R2_NOT;
    if (ThinSolid(s.pen)) {
        const OnArc onArc(e, from, sweep, start, end);
        // The edge's pixels are distinct: straight onto the pixels, as for
        // an ellipse.
        if (!inverted || tiles) {
            if (!tiles) Settle();
            const int width = tiles ? tileWidth_ : Width();
            const int height = tiles ? tileHeight_ : Height();
            const Bounds bounds = BoundsOf(width, height, s);
            if (bounds.Empty()) return;
            const Rows rows = tiles ? Rows(tileBits_, tileStride_) : Rows(image_);
            const auto draw = [&](auto op) {
                DirectRuns<decltype(op)> edge(rows, bounds, width, height, op);
                if (sweep >= 2 * kPi) {
                    EllipseEdgeAndInside(e, &edge, static_cast<decltype(&edge)>(nullptr), EveryPixel{});
                } else {
                    EllipseEdgeAndInside(e, &edge, static_cast<decltype(&edge)>(nullptr), onArc);
                }
            };
            if (inverted) {
                draw(InvertPixels{});
            } else {
                draw(CopyPixels{ToQRgb(s.pen.colour)});
            }
            return;
        }
        Coverage pen(Width(), Height(), &s);
        EllipseEdgeAndInside(e, &pen, static_cast<Coverage*>(nullptr), onArc);
        ApplyOne(Target{Pixels(), inverted_, tileBits_, tileStride_}, pen, s.pen.colour, s.rop2);
        return;
    }
    Coverage pen(Width(), Height(), &s);
    const bool whole = sweep >= 2 * kPi;
    StrokePath(pen, s.pen, EllipsePath(e, from, sweep, whole), whole);
    ApplyOne(Target{Pixels(), inverted_, tileBits_, tileStride_}, pen, s.pen.colour, s.rop2);
}

void CRasterSurface::FillRect(const RECT& r, COLORREF colour, const GdiState& s) {
    // A window's clear in its own colour while nothing is drawn yet (each
    // paint of a frame, an MDI client or a bar begins with one): every pixel
    // it would reach already has that colour.
    if (!filled_ && s.rop2 != R2_NOT && ToQRgb(colour) == blank_) return;
    Coverage c(Width(), Height(), &s);
    const int64_t top = std::max<int64_t>(r.top, 0);
    const int64_t bottom = std::min<int64_t>(r.bottom, Height());
    // A large fill (a window's clear) outside a paint by tiles: its rows,
    // the same pixels in the same colour, in bands on the pool's threads.
    // Filling a window's pixels was a wait of a millisecond on one thread.
    // While another thread has the pool (a drawing collected beside the
    // start) the rows are filled here: the window's paint waits for no one.
    const int64_t x0 = std::max<int64_t>(r.left, c.Left());
    const int64_t x1 = std::min<int64_t>(static_cast<int64_t>(r.right) - 1, c.Right());
    const int64_t y0 = std::max(top, c.Top());
    const int64_t y1 = std::min(bottom - 1, c.Bottom());
    if (s.rop2 != R2_NOT && tileBits_ == nullptr && x0 <= x1 && y0 <= y1 &&
        (x1 - x0 + 1) * (y1 - y0 + 1) >= kPoolFillPixels) {
        Settle();
        const Rows rows(image_);
        const QRgb rgb = ToQRgb(colour);
        constexpr int64_t kBandRows = 32;
        const auto bands = static_cast<size_t>((y1 - y0) / kBandRows + 1);
        korvo_threads::ParallelForUnlessTaken(bands, [&](size_t b) {
            const int64_t from = y0 + static_cast<int64_t>(b) * kBandRows;
            const int64_t to = std::min(y1, from + kBandRows - 1);
            for (int64_t y = from; y <= to; ++y) {
                QRgb* row = rows[static_cast<int>(y)];
                std::fill(row + x0, row + x1 + 1, rgb);
            }
        });
        return;
    }
    for (int64_t y = top; y < bottom; ++y) c.AddSpan(y, r.left, static_cast<int64_t>(r.right) - 1);
    ApplyOne(Target{Pixels(), inverted_, tileBits_, tileStride_}, c, colour, s.rop2);
}

void CRasterSurface::SetPixel(int x, int y, COLORREF colour, const GdiState& s) {
    Coverage c(Width(), Height(), &s);
    c.AddPixel(x, y);
    ApplyOne(Target{Pixels(), inverted_, tileBits_, tileStride_}, c, colour, s.rop2);
}

COLORREF CRasterSurface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return CLR_INVALID;
    COLORREF blank = 0;
    if (Blank(&blank)) return blank;
    Settle();
    const QRgb p = reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x];
    return RGB(static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)),
               static_cast<uint8_t>(qBlue(p)));
}

QString CRasterSurface::FamilyFor(const char* faceName) const {
    std::string face(faceName, strnlen(faceName, sizeof(LOGFONTA::lfFaceName)));
    const auto cached = families_.find(face);
    if (cached != families_.end()) return cached->second;
    // '@' asks for the vertical form of a face; the face itself is used.
    const QString name = FromCp932(face.empty() || face[0] != '@' ? face : face.substr(1));
    QString family;
    if (!name.isEmpty() && QFontDatabase::hasFamily(name)) {
        family = name;
    } else {
        const QString mincho = QString(QChar(0x660E)) + QChar(0x671D);
        const bool serif = name.contains(mincho) || name.contains(QLatin1String("Mincho"), Qt::CaseInsensitive) ||
                           name.contains(QLatin1String("Serif"), Qt::CaseInsensitive);
        family = serif ? QStringLiteral("Noto Serif CJK JP") : QStringLiteral("Noto Sans CJK JP");
    }
    families_.emplace(face, family);
    return family;
}

namespace {

// The lock of the surfaces' families (FamilyFor).
std::mutex& TextCacheLock() {
    static std::mutex lock;
    return lock;
}

// A text's extent as GetTextExtent answers it, and the box about its
// reference point that its TextOut draws within (ReachOf at the origin).
struct TextMeasured {
    SIZE extent;
    QRect reach;
};

// The pixels of one row of a mask, both ends included, as offsets from the
// text's reference point.
struct MaskRun {
    int y;
    int x0;
    int x1;
};

// The pixels a text covers, as offsets from its reference point, row by row
// as the scratch drawing gives them: the glyphs and, in opaque mode, the
// rest of the cell. A text drawn again in the same font wholly inside the
// image needs no drawing, only these pixels moved to the new point: the
// scratch drawing sees the same transform wherever such a text lands. One
// that the image's edges cut is drawn where it lands, as the cut changes
// where the scratch starts.
struct TextMask {
    QString text;
    double advance = 0;
    QRect reach;  // about the reference point
    std::vector<MaskRun> glyphs;
    std::vector<MaskRun> cell;
};

// Each pixel next to the last one on its row lengthens that row's run.
void AddToRuns(std::vector<MaskRun>& runs, int x, int y) {
    if (!runs.empty() && runs.back().y == y && runs.back().x1 + 1 == x) {
        runs.back().x1 = x;
        return;
    }
    runs.push_back(MaskRun{y, x, x});
}

// Scratch images are kept small; a larger text is drawn each time.
constexpr int64_t kMaskedPixels = 256 * 256;
// What a thread keeps at most: masks and measures (each kind apart) and
// fonts. Past a bound, that kind is forgotten and made again as asked.
constexpr size_t kMaskedTexts = 8192;
constexpr size_t kThreadFonts = 256;

// A text's key within its font. Painters draw a character at a time, so
// nearly every text is a byte or two: up to seven bytes go into a number
// with their length and the mode, which is hashed and compared as one word;
// a longer text keeps its bytes, behind the mode's.
constexpr size_t kPackedBytes = 7;

uint64_t PackedKey(const std::string& cp932, bool opaque) {
    uint64_t key = (uint64_t{cp932.size()} << 57) | (uint64_t{opaque} << 56);
    for (size_t i = 0; i < cp932.size(); ++i) key |= uint64_t{static_cast<unsigned char>(cp932[i])} << (8 * i);
    return key;
}

// Values by packed key (PackedKey), open-addressed in one block: a lookup
// finds the key where its hash puts it or just after, in the block, where
// a hashed map would follow a bucket to a node of its own. At most half
// full; emptied all at once.
template <typename Value>
class PackedTable {
public:
    Value* Find(uint64_t key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.key == key) return &s.value;
            if (s.key == kFree) return nullptr;
        }
    }
    // A key Find did not find.
    Value& Add(uint64_t key, Value value) {
        if (2 * (used_ + 1) > slots_.size()) Grow();
        size_t i = Home(key);
        while (slots_[i].key != kFree) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = Slot{key, std::move(value)};
        ++used_;
        return slots_[i].value;
    }
    void clear() {
        slots_ = std::vector<Slot>();
        used_ = 0;
        shift_ = 64;
    }

private:
    // No text packs to it: a packed key's top bits above its length are clear.
    static constexpr uint64_t kFree = ~uint64_t{0};
    struct Slot {
        uint64_t key = kFree;
        Value value{};
    };
    size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> shift_); }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        const size_t size = std::max<size_t>(16, 2 * old.size());
        slots_.assign(size, Slot{});
        shift_ = 64;
        for (size_t n = size; n > 1; n >>= 1) --shift_;
        used_ = 0;
        for (Slot& s : old) {
            if (s.key != kFree) Add(s.key, std::move(s.value));
        }
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
    int shift_ = 64;
};

// What a thread keeps for one logical font: the font set up from it and the
// masks and measures of its texts. The masks lie in a row of their own and
// their tables hold their places, so that a table's block stays small.
struct FontSlot {
    LOGFONTA lf{};
    // Set up at the first need: building it asks the font database and
    // measures twice, which costs more than drawing a glyph.
    std::unique_ptr<TextFont> font;
    std::vector<TextMask> maskRow;
    PackedTable<uint32_t> packedMasks;
    std::unordered_map<std::string, uint32_t> masks;
    PackedTable<TextMeasured> packedMeasures;
    std::unordered_map<std::string, TextMeasured> measures;
};

// What a thread keeps of the texts it drew and measured, for every surface.
// Each thread sets up fonts of its own: Qt lays text out with font engines
// that belong to the thread that asked for them, and the tiles of a paint
// draw their texts on the pool's threads, which would otherwise also wait
// on each other for every character. The caches end with their thread,
// before Qt's own font cache of the thread, which holds the engines.
struct TextCaches {
    // By the logical font's bytes. Most texts in a row share one font (the
    // characters of a text, the texts of a style), so the last slot found
    // is tried first with one comparison, and only a change of font hashes
    // the whole logical font.
    std::unordered_map<std::string, std::unique_ptr<FontSlot>> fonts;
    FontSlot* last = nullptr;
    size_t masks = 0;     // in all slots
    size_t measures = 0;  // in all slots
    std::string key;      // storage for the keys looked up, kept
};

TextCaches& ThreadTextCaches() {
    thread_local TextCaches caches;
    return caches;
}

// The thread's slot for a logical font. Forgetting the fonts forgets their
// masks and measures too; a caller holds no slot of an earlier call.
FontSlot& SlotFor(TextCaches& caches, const LOGFONTA& lf) {
    if (caches.last != nullptr && SameLogFont(caches.last->lf, lf)) return *caches.last;
    caches.key.assign(reinterpret_cast<const char*>(&lf), sizeof lf);
    auto found = caches.fonts.find(caches.key);
    if (found == caches.fonts.end()) {
        if (caches.fonts.size() >= kThreadFonts) {
            caches.fonts.clear();
            caches.masks = 0;
            caches.measures = 0;
        }
        auto slot = std::make_unique<FontSlot>();
        slot->lf = lf;
        found = caches.fonts.emplace(caches.key, std::move(slot)).first;
    }
    caches.last = found->second.get();
    return *caches.last;
}

// The slot's font; `family()` names the installed family for the face,
// asked only when the font is set up, under the lock.
template <typename Family>
const TextFont& SlotFont(FontSlot& slot, Family family) {
    if (slot.font == nullptr) {
        QString name;
        {
            const std::lock_guard<std::mutex> hold(TextCacheLock());
            name = family();
        }
        slot.font = std::make_unique<TextFont>(MakeFont(slot.lf, name));
    }
    return *slot.font;
}

// The entry of `cp932` in the slot's packed or long map of one kind, made
// by make() at the first ask. Past the bound every slot's entries of the
// kind are forgotten first (and forgetting(slot) lets go of what they
// stand for): only this thread clears them, and none of them is held
// across a call.
template <typename Value, typename Make, typename Forgetting>
const Value& Entry(TextCaches& caches, FontSlot& slot, PackedTable<Value> FontSlot::*packed,
                   std::unordered_map<std::string, Value> FontSlot::*spelt, size_t TextCaches::*count,
                   const std::string& cp932, bool opaque, Make make, Forgetting forgetting) {
    const auto forget = [&] {
        if (caches.*count < kMaskedTexts) return;
        for (auto& [lf, each] : caches.fonts) {
            ((*each).*packed).clear();
            ((*each).*spelt).clear();
            forgetting(*each);
        }
        caches.*count = 0;
    };
    if (cp932.size() <= kPackedBytes) {
        const uint64_t key = PackedKey(cp932, opaque);
        if (const Value* found = (slot.*packed).Find(key)) return *found;
        forget();
        ++(caches.*count);
        return (slot.*packed).Add(key, make());
    }
    caches.key.assign(1, opaque ? '\1' : '\0');
    caches.key += cp932;
    std::unordered_map<std::string, Value>& map = slot.*spelt;
    const auto found = map.find(caches.key);
    if (found != map.end()) return found->second;
    forget();
    ++(caches.*count);
    return (slot.*spelt).emplace(caches.key, make()).first->second;
}

// Draws `text` with its reference point at (x, y) into a scratch image over
// `reach` (the cell in blue, the glyphs in red) and hands each covered pixel
// to glyph(px, py) or cell(px, py), row by row.
template <typename Glyph, typename Cell>
void ScanText(const TextFont& font, const QString& text, double advance, int x, int y, int escapement,
              bool opaque, const QRect& reach, Glyph glyph, Cell cell) {
    QTransform place;
    place.translate(x, y);
    place.rotate(-escapement / 10.0);
    place.scale(font.xScale, 1);
    QImage scratch(reach.size(), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.translate(-reach.x(), -reach.y());
        painter.setTransform(place, true);
        if (opaque) painter.fillRect(QRectF(0, 0, advance, font.cellHeight), QColor(0, 0, 255));
        painter.setFont(font.font);
        painter.setPen(QColor(255, 0, 0));
        painter.drawText(QPointF(0, font.ascent), text);
    }
    for (int sy = 0; sy < scratch.height(); ++sy) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(sy));
        for (int sx = 0; sx < scratch.width(); ++sx) {
            if (qRed(row[sx]) >= 128) {
                glyph(reach.x() + sx, reach.y() + sy);
            } else if (qBlue(row[sx]) >= 128) {
                cell(reach.x() + sx, reach.y() + sy);
            }
        }
    }
}

// Where the glyphs of a text drawn at (x, y) may reach (italics and accents
// past the cell: an em around it).
QRect ReachOf(const TextFont& font, double advance, int x, int y, int escapement) {
    QTransform place;
    place.translate(x, y);
    place.rotate(-escapement / 10.0);
    place.scale(font.xScale, 1);
    const double em = font.font.pixelSize();
    return place.mapRect(QRectF(-em, -em, advance + 2 * em, font.cellHeight + 2 * em)).toAlignedRect();
}

// The runs of a mask moved to (x, y) and cut to the columns `left` to
// `right` and rows `top` to `bottom`, painted in `colour`.
void PaintRuns(const Rows& rows, const std::vector<MaskRun>& runs, int x, int y, int64_t left, int64_t top,
               int64_t right, int64_t bottom, QRgb colour) {
    for (const MaskRun& r : runs) {
        const int64_t row = int64_t{y} + r.y;
        if (row < top || row > bottom) continue;
        const int64_t x0 = std::max<int64_t>(left, int64_t{x} + r.x0);
        const int64_t x1 = std::min<int64_t>(right, int64_t{x} + r.x1);
        if (x0 > x1) continue;
        QRgb* pixels = rows[static_cast<int>(row)];
        std::fill(pixels + x0, pixels + x1 + 1, colour);
    }
}

// The thread's measure of a text in a font, made at the first ask.
template <typename Family>
const TextMeasured& ThreadMeasure(const std::string& cp932, const GdiState& s, Family family) {
    TextCaches& caches = ThreadTextCaches();
    FontSlot& slot = SlotFor(caches, s.font.lf);
    return Entry(caches, slot, &FontSlot::packedMeasures, &FontSlot::measures, &TextCaches::measures, cp932, false,
                 [&] {
                     const TextFont& font = SlotFont(slot, family);
                     // The advance as TextOut lays the text out, and the width
                     // as it is stretched.
                     const QString text = FromCp932(cp932);
                     const double advance = cp932.empty() ? 0 : QFontMetricsF(font.font).horizontalAdvance(text);
                     const double width = advance * font.xScale;
                     TextMeasured measured;
                     measured.extent = SIZE{static_cast<LONG>(std::lround(std::min(width, 2e9))),
                                            static_cast<LONG>(std::lround(font.cellHeight))};
                     measured.reach = ReachOf(font, advance, 0, 0, s.font.lf.lfEscapement);
                     return measured;
                 },
                 [](FontSlot&) {});
}

// The box TextReach tells for a measured reach; false when it is empty.
bool ToldReach(const QRect& box, RECT* reach) {
    if (box.isEmpty()) return false;
    *reach = RECT{box.left() - 1, box.top() - 1, box.right() + 2, box.bottom() + 2};
    return true;
}

}  // namespace

void CRasterSurface::TextOut(int x, int y, const std::string& cp932, const GdiState& s) {
    if (image_.isNull() || cp932.empty() || !EnsureFontSupport()) return;
    const bool opaque = s.bkMode == OPAQUE;
    const int escapement = s.font.lf.lfEscapement;
    const QRect imageRect(0, 0, Width(), Height());
    const auto family = [&] { return FamilyFor(s.font.lf.lfFaceName); };

    TextCaches& caches = ThreadTextCaches();
    FontSlot& slot = SlotFor(caches, s.font.lf);
    const uint32_t place = Entry(
        caches, slot, &FontSlot::packedMasks, &FontSlot::masks, &TextCaches::masks, cp932, opaque,
        [&] {
            const TextFont& font = SlotFont(slot, family);
            TextMask made;
            made.text = FromCp932(cp932);
            made.advance = QFontMetricsF(font.font).horizontalAdvance(made.text);
            made.reach = ReachOf(font, made.advance, 0, 0, escapement);
            if (static_cast<int64_t>(made.reach.width()) * made.reach.height() <= kMaskedPixels) {
                ScanText(font, made.text, made.advance, 0, 0, escapement, opaque, made.reach,
                         [&](int px, int py) { AddToRuns(made.glyphs, px, py); },
                         [&](int px, int py) { AddToRuns(made.cell, px, py); });
            } else {
                made.reach = QRect();  // too large to keep: always drawn
            }
            slot.maskRow.push_back(std::move(made));
            return static_cast<uint32_t>(slot.maskRow.size() - 1);
        },
        [](FontSlot& each) { each.maskRow = std::vector<TextMask>(); });
    const TextMask& mask = slot.maskRow[place];
    const QRect placed = mask.reach.translated(x, y);
    if (mask.reach.isEmpty() || !imageRect.contains(placed)) {
        const TextFont& font = SlotFont(slot, family);
        const QRect onImage = ReachOf(font, mask.advance, x, y, escapement).intersected(imageRect);
        if (onImage.isEmpty()) return;
        Coverage glyphs(Width(), Height(), &s);
        Coverage cell(Width(), Height(), &s);
        ScanText(font, mask.text, mask.advance, x, y, escapement, opaque, onImage,
                 [&](int px, int py) { glyphs.AddPixel(px, py); },
                 [&](int px, int py) { cell.AddPixel(px, py); });
        Apply(Target{Pixels(), inverted_, tileBits_, tileStride_}, cell, s.bkColour, glyphs, s.textColour, s.rop2);
        return;
    }
    // The mask lies wholly on the image; its pixels that the clip keeps
    // are changed. A clip the mask does not meet (a tile of a paint the
    // text only nears) leaves nothing to do.
    int64_t left = 0, top = 0, right = int64_t{Width()} - 1, bottom = int64_t{Height()} - 1;
    if (s.clipped) {
        const RECT c = s.clip;  // by value: the state's rectangle may lie unaligned
        left = std::max<int64_t>(left, c.left);
        top = std::max<int64_t>(top, c.top);
        right = std::min<int64_t>(right, int64_t{c.right} - 1);
        bottom = std::min<int64_t>(bottom, int64_t{c.bottom} - 1);
    }
    if (placed.left() > right || placed.right() < left || placed.top() > bottom || placed.bottom() < top) return;
    if (s.rop2 == R2_NOT) {
        // The union of the glyphs and the cell inverted once.
        Coverage glyphs(Width(), Height(), &s);
        Coverage cell(Width(), Height(), &s);
        for (const MaskRun& r : mask.glyphs) glyphs.AddSpan(int64_t{y} + r.y, int64_t{x} + r.x0, int64_t{x} + r.x1);
        for (const MaskRun& r : mask.cell) cell.AddSpan(int64_t{y} + r.y, int64_t{x} + r.x0, int64_t{x} + r.x1);
        Apply(Target{Pixels(), inverted_, tileBits_, tileStride_}, cell, s.bkColour, glyphs, s.textColour, s.rop2);
        return;
    }
    // In any other mode the cell's pixels take the background and the
    // glyphs' the text colour; the two are apart, so each goes straight
    // onto the rows, without a set of pixels made for them.
    const bool tiles = tileBits_ != nullptr;
    if (!tiles) Settle();
    const Rows rows = tiles ? Rows(tileBits_, tileStride_) : Rows(Pixels());
    PaintRuns(rows, mask.cell, x, y, left, top, right, bottom, ToQRgb(s.bkColour));
    PaintRuns(rows, mask.glyphs, x, y, left, top, right, bottom, ToQRgb(s.textColour));
}

SIZE CRasterSurface::GetTextExtent(const std::string& cp932, const GdiState& s) const {
    if (!EnsureFontSupport()) return SIZE{0, 0};
    return ThreadMeasure(cp932, s, [&] { return FamilyFor(s.font.lf.lfFaceName); }).extent;
}

// Every pixel TextOut changes lies in ReachOf at the text's reference point:
// a mask's pixels in its reach made at the origin and moved there, a text
// drawn where it lands in the scratch over that box. The box at the origin
// moved by whole pixels is the same box but for the rounding of its
// corners, which a pixel on every side takes up.
bool CRasterSurface::TextReach(const std::string& cp932, const GdiState& s, RECT* reach) const {
    if (reach == nullptr || cp932.empty() || !EnsureFontSupport()) return false;
    return ToldReach(ThreadMeasure(cp932, s, [&] { return FamilyFor(s.font.lf.lfFaceName); }).reach, reach);
}

bool CRasterSurface::TextExtentAndReach(const std::string& cp932, const GdiState& s, SIZE* extent,
                                        RECT* reach) const {
    if (extent == nullptr || reach == nullptr) return false;
    if (!EnsureFontSupport()) {
        *extent = SIZE{0, 0};
        return false;
    }
    const TextMeasured& measured = ThreadMeasure(cp932, s, [&] { return FamilyFor(s.font.lf.lfFaceName); });
    *extent = measured.extent;
    return !cp932.empty() && ToldReach(measured.reach, reach);
}

const CSurface* CRasterSurface::TextMeasure() const {
    // The application the fonts need is made here, on the calling thread.
    return EnsureFontSupport() ? this : nullptr;
}

void CRasterSurface::StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header,
                                   const RGBQUAD* palette, int paletteCount, const BYTE* bits,
                                   const GdiState& s) {
    CDibLayout layout;
    if (bits == nullptr || image_.isNull() || !layout.Read(header)) return;
    const int64_t w = static_cast<int64_t>(dest.right) - dest.left;
    const int64_t h = static_cast<int64_t>(dest.bottom) - dest.top;
    if (w <= 0 || h <= 0) return;
    Coverage area(Width(), Height(), &s);
    for (int64_t y = std::max<int64_t>(dest.top, 0); y < std::min<int64_t>(dest.bottom, Height()); ++y) {
        area.AddSpan(y, dest.left, static_cast<int64_t>(dest.right) - 1);
    }
    const Target target{Pixels(), inverted_, tileBits_, tileStride_};
    if (s.rop2 == R2_NOT) {
        Invert(target, area);
        return;
    }
    if (!target.tiles()) Settle();
    const Rows rows = target.rows();
    const int count = palette == nullptr ? 0 : std::max(0, paletteCount);
    for (const Span& span : area.Spans()) {
        QRgb* row = rows[span.y];
        // Each destination pixel takes the source pixel under its centre.
        const auto sy = static_cast<int64_t>(
            (static_cast<__int128>(static_cast<int64_t>(span.y) - dest.top) * 2 + 1) * layout.height / (2 * h));
        for (int x = span.x0; x <= span.x1; ++x) {
            const auto sx = static_cast<int64_t>(
                (static_cast<__int128>(static_cast<int64_t>(x) - dest.left) * 2 + 1) * layout.width / (2 * w));
            row[x] = ToQRgb(layout.Pixel(bits, palette, count, static_cast<int>(sx), static_cast<int>(sy)));
        }
    }
}

void CRasterSurface::ReadPixels(const RECT& r, COLORREF* out) const {
    if (out == nullptr) return;
    Settle();
    const int64_t w = static_cast<int64_t>(r.right) - r.left;
    for (int64_t y = r.top; y < r.bottom; ++y) {
        COLORREF* row = out + (y - r.top) * w;
        const bool inside = y >= 0 && y < Height();
        const auto* line = inside ? reinterpret_cast<const QRgb*>(image_.constScanLine(static_cast<int>(y))) : nullptr;
        for (int64_t x = r.left; x < r.right; ++x) {
            if (line == nullptr || x < 0 || x >= Width()) {
                row[x - r.left] = CLR_INVALID;
                continue;
            }
            const QRgb p = line[x];
            row[x - r.left] = RGB(static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)),
                                  static_cast<uint8_t>(qBlue(p)));
        }
    }
}

void CRasterSurface::WritePixels(const RECT& r, const COLORREF* in, const GdiState& s) {
    if (in == nullptr || image_.isNull()) return;
    Settle();
    const int64_t w = static_cast<int64_t>(r.right) - r.left;
    Coverage area(Width(), Height(), &s);
    for (int64_t y = std::max<int64_t>(r.top, 0); y < std::min<int64_t>(r.bottom, Height()); ++y) {
        area.AddSpan(y, r.left, static_cast<int64_t>(r.right) - 1);
    }
    for (const Span& span : area.Spans()) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(span.y));
        const COLORREF* source = in + (span.y - r.top) * w;
        for (int x = span.x0; x <= span.x1; ++x) {
            const COLORREF c = source[x - r.left];
            if (c != CLR_INVALID) row[x] = ToQRgb(c);
        }
    }
}

bool CRasterSurface::SavePng(const std::string& path) const {
    if (path.empty() || image_.isNull()) return false;
    Settle();
    return image_.save(QFile::decodeName(QByteArray(OsPath(path).c_str())), "PNG");
}

void CRasterSurface::Settle() const { SettleInversions(Pixels(), inverted_); }

bool CRasterSurface::BeginTiles(TileTarget* target) {
    if (image_.isNull() || target == nullptr) return false;
    Settle();
    // Fonts are needed before the threads start, so that none of them makes
    // the application.
    if (!EnsureFontSupport()) return false;
    tileBits_ = image_.bits();
    tileStride_ = image_.bytesPerLine();
    tileWidth_ = image_.width();
    tileHeight_ = image_.height();
    *target = TileTarget{this, POINT{0, 0}, false, RECT{0, 0, 0, 0}};
    return true;
}

void CRasterSurface::EndTiles() {
    tileBits_ = nullptr;
    tileStride_ = 0;
    tileWidth_ = 0;
    tileHeight_ = 0;
}

const QImage& CRasterSurface::Image() const {
    Settle();
    return image_;
}
