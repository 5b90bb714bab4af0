// Keeping a paint's primitives and drawing them tile by tile on the pool.
#include "platform/tile_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/dc.h"
#include "platform/text_reach.h"
#include "platform/thin_lines.h"
#include "platform/thread_pool.h"

namespace {

// Pixels a side of a tile: small enough that the figures of a thin strip
// (a long drawing fitted to the window) still spread over many tiles.
constexpr int kTile = 64;

bool SameState(const GdiState& a, const GdiState& b) {
    return a.pen.style == b.pen.style && a.pen.width == b.pen.width && a.pen.colour == b.pen.colour &&
           a.pen.dashes == b.pen.dashes && a.brush.style == b.brush.style && a.brush.colour == b.brush.colour &&
           std::memcmp(&a.font.lf, &b.font.lf, sizeof a.font.lf) == 0 && a.rop2 == b.rop2 &&
           a.bkMode == b.bkMode && a.bkColour == b.bkColour && a.textColour == b.textColour &&
           a.clipped == b.clipped &&
           (!a.clipped || (a.clip.left == b.clip.left && a.clip.top == b.clip.top &&
                           a.clip.right == b.clip.right && a.clip.bottom == b.clip.bottom));
}

// kThin: a plain chain (CTiledPaint::TakesThin) kept with its pen's colour
// and width alone, its points in the points pool. kSegments: plain
// two-point lines kept in a row, `count` of them from `first` in the
// segments pool, each a Segment of its own in the tiles' lists.
enum class Kind : uint8_t { kPolyline, kPolygon, kEllipse, kArc, kFillRect, kPixel, kText, kImage, kThin, kSegments };

// One kept primitive. Points, texts and images lie in the recorder's pools.
struct Primitive {
    Kind kind;
    uint32_t state;
    uint32_t first;  // first point, text, image or segment
    int32_t count;   // points, segments
    RECT box;        // ellipse and arc box, rectangle, image destination; a plain chain's pen width in left
    POINT a;         // arc start, pixel, text reference point
    POINT b;         // arc end
    COLORREF colour; // rectangle and pixel, a plain chain's pen
};

// A plain two-point line: most of what a fitted view of a large plan keeps,
// in well under half a Primitive's bytes, written once by a share and read
// once by every tile it reaches.
#pragma pack(push, 1)
struct Segment {
    int32_t ax;
    int32_t ay;
    int32_t bx;
    int32_t by;
    uint32_t colour;
    uint8_t width;  // the pen's, 0 or 1
};
#pragma pack(pop)
static_assert(sizeof(Segment) == 21);

// An entry of a tile's list: a kept primitive's index, or with kSegmentEntry
// set a segment's.
constexpr uint32_t kSegmentEntry = uint32_t{1} << 31;
constexpr uint32_t kEntryIndex = kSegmentEntry - 1;

// Leaves the elements that resize() adds uninitialised: the append of the
// shares sizes the paint's pools once and then fills them on the pool's
// threads, so the first touch of fresh pages is shared out too instead of
// being a zeroing pass on the calling thread.
template <typename T>
struct UninitAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitAllocator<U>;
    };
    UninitAllocator() = default;
    template <typename U>
    UninitAllocator(const UninitAllocator<U>&) noexcept {}
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            ::new (static_cast<void*>(at)) U;
        } else {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    }
};
template <typename T>
using Pool = std::vector<T, UninitAllocator<T>>;
static_assert(std::is_trivially_default_constructible_v<Primitive> &&
              std::is_trivially_default_constructible_v<POINT> && std::is_trivially_default_constructible_v<Segment>);

struct Image {
    BITMAPINFOHEADER header;
    std::vector<RGBQUAD> palette;
    std::vector<BYTE> bits;
};

// What a recorder keeps. The storage of the last paint is kept for the
// next, as fresh pages cost more to touch the first time than the drawing
// itself, but only up to kSpareBytes for all recorders together: a paint
// of many large figures keeps tens of megabytes, more than the records it
// drew from, and gives the rest back.
constexpr size_t kSpareBytes = size_t{16} << 20;
// What the painting context's recorder keeps before it draws what it has:
// a paint of a million figures would otherwise keep about 75 bytes for
// each, more than the display list's records of them. Drawing early keeps
// every tile's order, so the pixels are the same.
constexpr size_t kDrawAtBytes = size_t{8} << 20;

struct Storage {
    Pool<Primitive> kept;
    Pool<Segment> segments;
    std::vector<GdiState> states;
    Pool<POINT> points;
    std::vector<std::string> texts;
    std::vector<Image> images;
    std::vector<std::vector<uint32_t>> tiles;

    void Clear() {
        kept.clear();
        segments.clear();
        states.clear();
        points.clear();
        texts.clear();
        images.clear();
        for (std::vector<uint32_t>& t : tiles) t.clear();
    }
    size_t Bytes() const {
        size_t n = kept.capacity() * sizeof(Primitive) + segments.capacity() * sizeof(Segment) +
                   states.capacity() * sizeof(GdiState) +
                   points.capacity() * sizeof(POINT) + texts.capacity() * sizeof(std::string) +
                   images.capacity() * sizeof(Image) + tiles.capacity() * sizeof(tiles[0]);
        for (const std::string& t : texts) n += t.capacity();
        for (const std::vector<uint32_t>& t : tiles) n += t.capacity() * sizeof(uint32_t);
        return n;
    }
};

std::mutex& SpareLock() {
    static std::mutex lock;
    return lock;
}

// The storages of the last paint: the main one and its shares', and how
// many bytes they hold together.
std::vector<std::unique_ptr<Storage>>& Spares() {
    static std::vector<std::unique_ptr<Storage>> spares;
    return spares;
}
size_t& SpareHeld() {
    static size_t held = 0;
    return held;
}

std::unique_ptr<Storage> TakeStorage() {
    std::lock_guard<std::mutex> hold(SpareLock());
    std::vector<std::unique_ptr<Storage>>& spares = Spares();
    if (spares.empty()) return std::make_unique<Storage>();
    std::unique_ptr<Storage> storage = std::move(spares.back());
    spares.pop_back();
    SpareHeld() -= storage->Bytes();
    return storage;
}

void GiveStorage(std::unique_ptr<Storage> storage) {
    storage->Clear();
    const size_t bytes = storage->Bytes();
    std::lock_guard<std::mutex> hold(SpareLock());
    if (SpareHeld() + bytes > kSpareBytes) return;
    SpareHeld() += bytes;
    Spares().push_back(std::move(storage));
}

// The plain lines' way into the surface the tiles are drawn on, if it has one.
CThinLines* ThinLinesOf(const CSurface::TileTarget& on) { return dynamic_cast<CThinLines*>(on.surface); }

// Items of a pass below which the calling thread records them itself.
constexpr size_t kFewItems = 2048;

// Pixels a pen can reach beyond the points it follows.
int64_t ReachOfWidth(int width) { return int64_t{std::max(1, width)} + 2; }
int64_t PenReach(const CPen& pen) { return ReachOfWidth(pen.width); }

}  // namespace

class CTiledPaint::Recorder final : public CSurface {
public:
    // `drawAt`: the bytes kept past which the recorder draws what it has
    // before it keeps more (0: never; the shares' recorders, whose tiles
    // the pass draws).
    // `measure`: what measures the texts kept (the target when null).
    // `reach`: the surface whose TextOut the tiles' texts go to, when it
    // tells where its texts reach (text_reach.h).
    Recorder(CSurface* target, size_t drawAt, const CSurface* measure = nullptr, const CSurface* reach = nullptr)
        : target_(target),
          measure_(measure != nullptr ? measure : target),
          reach_(dynamic_cast<const CTextReach*>(reach)),
          reachMeasures_(reach_ != nullptr && reach == measure_),
          drawAt_(drawAt),
          storage_(TakeStorage()),
          kept_(storage_->kept),
          segments_(storage_->segments),
          states_(storage_->states),
          points_(storage_->points),
          texts_(storage_->texts),
          images_(storage_->images),
          tiles_(storage_->tiles) {}
    ~Recorder() override { GiveStorage(std::move(storage_)); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The target's size as the recording started: its tiles are laid out
    // for it, and a window's view would look its size up in the window
    // table again for every primitive kept.
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void Polyline(const POINT* pts, int n, const GdiState& s) override { Points(Kind::kPolyline, pts, n, s); }
    void Polygon(const POINT* pts, int n, const GdiState& s) override { Points(Kind::kPolygon, pts, n, s); }
    void Ellipse(const RECT& box, const GdiState& s) override { Boxed(Kind::kEllipse, box, {}, {}, s); }
    void Arc(const RECT& box, POINT start, POINT end, const GdiState& s) override {
        Boxed(Kind::kArc, box, start, end, s);
    }
    void FillRect(const RECT& r, COLORREF colour, const GdiState& s) override {
        Primitive p = Make(Kind::kFillRect, s);
        p.box = r;
        p.colour = colour;
        Keep(p, r.left, r.top, int64_t{r.right} - 1, int64_t{r.bottom} - 1);
    }
    void SetPixel(int x, int y, COLORREF colour, const GdiState& s) override {
        Primitive p = Make(Kind::kPixel, s);
        p.a = POINT{x, y};
        p.colour = colour;
        Keep(p, x, y, x, y);
    }
    COLORREF GetPixel(int x, int y) const override {
        Flush();
        return target_->GetPixel(x, y);
    }
    void TextOut(int x, int y, const std::string& cp932, const GdiState& s) override {
        if (cp932.empty()) return;
        Primitive p = Make(Kind::kText, s);
        p.a = POINT{x, y};
        p.first = static_cast<uint32_t>(texts_.size());
        texts_.push_back(cp932);
        held_ += cp932.size();
        int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        TextReach(x, y, cp932, s, &x0, &y0, &x1, &y1);
        Keep(p, x0, y0, x1, y1);
    }
    // The last text measured is kept with its font: a painter measures each
    // character before it draws it, and the keep of the character measures
    // it again for its reach. A measure depends on the font and the text.
    // When the measure tells the reach too, both come from one ask.
    SIZE GetTextExtent(const std::string& cp932, const GdiState& s) const override {
        if (LastMeasured(cp932, s)) return measuredExtent_;
        if (reachMeasures_) {
            measuredReachKnown_ = reach_->TextExtentAndReach(cp932, s, &measuredExtent_, &measuredReach_);
        } else {
            measuredExtent_ = measure_->GetTextExtent(cp932, s);
            measuredReachKnown_ = false;
        }
        measuredText_ = cp932;
        measuredFont_ = s.font.lf;
        measured_ = true;
        return measuredExtent_;
    }
    void StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header, const RGBQUAD* palette,
                       int paletteCount, const BYTE* bits, const GdiState& s) override {
        CDibLayout layout;
        if (bits == nullptr || !layout.Read(header)) return;
        Image image;
        image.header = header;
        if (palette != nullptr && paletteCount > 0) image.palette.assign(palette, palette + paletteCount);
        image.bits.assign(bits, bits + layout.imageSize);
        Primitive p = Make(Kind::kImage, s);
        p.box = dest;
        p.first = static_cast<uint32_t>(images_.size());
        held_ += image.bits.size() + image.palette.size() * sizeof(RGBQUAD);
        images_.push_back(std::move(image));
        Keep(p, dest.left, dest.top, int64_t{dest.right} - 1, int64_t{dest.bottom} - 1);
    }
    void ReadPixels(const RECT& r, COLORREF* out) const override {
        Flush();
        target_->ReadPixels(r, out);
    }
    void WritePixels(const RECT& r, const COLORREF* in, const GdiState& s) override {
        Flush();
        target_->WritePixels(r, in, s);
    }

    // Draws what was kept onto the target and forgets it.
    void Flush() const;

    // The tiles its primitives are listed under.
    size_t Tiles() const { return tiles_.size(); }
    // All it kept in order on its own target, for a surface that cannot
    // draw tiles at once.
    void DrawKeptInOrder() const {
        for (const Primitive& p : kept_) Draw(p);
    }
    // Forgets what it kept and keeps its storage for the next round.
    void Reuse() { Forget(); }

    // Whether plain lines are kept as such: not for a printer.
    bool TakesThin() const { return thin_; }
    // A plain line (CTiledPaint::KeepThin): kept or dropped as Polyline
    // would keep it, from the pixels its pen can reach, but listed only for
    // the tiles of its points' box, where a one-pixel pen leaves all its
    // pixels, and with its pen instead of the whole state.
    void KeepThin(const POINT* pts, int n, const GdiState& s) {
        if (pts == nullptr || n < 1) return;
        if (n == 2) {
            KeepThinSegment(pts[0], pts[1], s.pen.colour, s.pen.width);
            return;
        }
        DrawPastBound();
        KeepChain(pts, n, s.pen.colour, s.pen.width);
    }
    // KeepThin of the segment a-b in a solid pen of `colour` and `width`,
    // without the walk over a chain's points and the pen's state: a fitted
    // view of a large plan keeps millions of such segments.
    void KeepThinSegment(POINT a, POINT b, COLORREF colour, int width) {
        DrawPastBound();
        const int64_t x0 = std::min<int64_t>(a.x, b.x), x1 = std::max<int64_t>(a.x, b.x);
        const int64_t y0 = std::min<int64_t>(a.y, b.y), y1 = std::max<int64_t>(a.y, b.y);
        const int64_t r = ReachOfWidth(width);
        const Bounds in{0, 0, int64_t{Width()} - 1, int64_t{Height()} - 1};
        if (!Meets(Bounds{x0 - r, y0 - r, x1 + r, y1 + r}, in)) return;
        const size_t index = segments_.size();
        if (index > kEntryIndex) {
            // More than a list entry can name: kept as a chain of two.
            const POINT two[2] = {a, b};
            KeepChain(two, 2, colour, width);
            return;
        }
        // Segments in a row are one run in the order of what is kept.
        if (kept_.empty() || kept_.back().kind != Kind::kSegments ||
            kept_.back().first + static_cast<uint32_t>(kept_.back().count) != index) {
            Primitive& run = kept_.emplace_back();
            run.kind = Kind::kSegments;
            run.state = UINT32_MAX;
            run.first = static_cast<uint32_t>(index);
            run.count = 0;
        }
        ++kept_.back().count;
        segments_.push_back(Segment{a.x, a.y, b.x, b.y, colour, static_cast<uint8_t>(width != 0 ? 1 : 0)});
        held_ += sizeof(Segment);
        const uint32_t entry = kSegmentEntry | static_cast<uint32_t>(index);
        // Nearly every segment of a fitted view is a pixel or two long and
        // lies inside the surface, in one tile.
        if (x0 >= 0 && y0 >= 0 && x1 <= in.right && y1 <= in.bottom && x0 / kTile == x1 / kTile &&
            y0 / kTile == y1 / kTile) {
            tiles_[static_cast<size_t>(y0 / kTile * Columns() + x0 / kTile)].push_back(entry);
            held_ += sizeof(uint32_t);
            return;
        }
        ListEntry(entry, Bounds{x0, y0, x1, y1}, in);
    }

private:
    // A plain chain of n >= 1 points, kept whole with its pen.
    void KeepChain(const POINT* pts, int n, COLORREF colour, int width) {
        const Bounds box = BoxOf(pts, n);
        const int64_t r = ReachOfWidth(width);
        const Bounds in{0, 0, int64_t{Width()} - 1, int64_t{Height()} - 1};
        if (!Meets(Bounds{box.left - r, box.top - r, box.right + r, box.bottom + r}, in)) return;
        // Filled where it is kept: a primitive made aside and copied in
        // is read back before its stores have settled.
        const auto index = static_cast<uint32_t>(kept_.size());
        Primitive& p = kept_.emplace_back();
        p.kind = Kind::kThin;
        p.state = UINT32_MAX;
        p.count = n;
        p.colour = colour;
        p.box.left = width;
        p.first = static_cast<uint32_t>(points_.size());
        points_.insert(points_.end(), pts, pts + n);
        held_ += static_cast<size_t>(n) * sizeof(POINT);
        List(index, box, in);
    }

    Primitive Make(Kind kind, const GdiState& s) {
        DrawPastBound();
        if (states_.empty() || !SameState(states_.back(), s)) {
            states_.push_back(s);
            held_ += sizeof(GdiState);
        }
        Primitive p{};
        p.kind = kind;
        p.state = static_cast<uint32_t>(states_.size() - 1);
        return p;
    }

    // Where a text can reach. Each tile the text reaches lays it out and
    // draws it again, clipped, so the box is kept close: the box the
    // surface that draws it gives (CTextReach), else its cell as the
    // surface measures it, turned by the font's escapement about the
    // reference point, with more than an em around it for italics, accents
    // and rounding (a byte of any face is no wider than its em, or twice
    // the half-width the font asks for). A measure out of bounds gives a
    // generous circle from the font's size instead, as the cell is no
    // taller than three ems.
    void TextReach(int x, int y, const std::string& cp932, const GdiState& s, int64_t* x0, int64_t* y0,
                   int64_t* x1, int64_t* y1) const {
        RECT told{};
        bool tells = false;
        if (reachMeasures_ && LastMeasured(cp932, s)) {
            tells = measuredReachKnown_;
            told = measuredReach_;
        } else if (reach_ != nullptr) {
            tells = reach_->TextReach(cp932, s, &told);
        }
        if (tells) {
            *x0 = int64_t{x} + told.left;
            *y0 = int64_t{y} + told.top;
            *x1 = int64_t{x} + told.right - 1;
            *y1 = int64_t{y} + told.bottom - 1;
            return;
        }
        const LOGFONTA& lf = s.font.lf;
        const int64_t em = lf.lfHeight == 0 ? kDefaultFontHeight : std::llabs(int64_t{lf.lfHeight});
        const int64_t unit = std::max<int64_t>(em, 2 * std::llabs(int64_t{lf.lfWidth}));
        const SIZE extent = GetTextExtent(cp932, s);
        constexpr int64_t kMeasured = int64_t{1} << 20;
        if (extent.cx < 0 || extent.cy < 0 || extent.cx > kMeasured || extent.cy > kMeasured || unit > kMeasured) {
            const int64_t reach = (static_cast<int64_t>(cp932.size()) + 4) * unit * 2 + 3 * em + 8;
            *x0 = x - reach;
            *y0 = y - reach;
            *x1 = x + reach;
            *y1 = y + reach;
            return;
        }
        const double pad = 2.0 * static_cast<double>(unit) + 8;
        const double left = -pad, top = -pad;
        const double right = static_cast<double>(extent.cx) + pad;
        const double bottom = std::max<double>(static_cast<double>(extent.cy), 3.0 * static_cast<double>(em)) + pad;
        // Escapement in tenths of a degree, counter-clockwise on the screen.
        if (!turned_ || lf.lfEscapement != turnedBy_) {
            const double angle = -static_cast<double>(lf.lfEscapement) / 10.0 * 3.14159265358979323846 / 180.0;
            turnCos_ = std::cos(angle);
            turnSin_ = std::sin(angle);
            turnedBy_ = lf.lfEscapement;
            turned_ = true;
        }
        const double c = turnCos_, sn = turnSin_;
        double lowX = 0, lowY = 0, highX = 0, highY = 0;
        bool first = true;
        for (const double cx : {left, right}) {
            for (const double cy : {top, bottom}) {
                const double px = cx * c - cy * sn, py = cx * sn + cy * c;
                lowX = first ? px : std::min(lowX, px);
                highX = first ? px : std::max(highX, px);
                lowY = first ? py : std::min(lowY, py);
                highY = first ? py : std::max(highY, py);
                first = false;
            }
        }
        *x0 = x + static_cast<int64_t>(std::floor(lowX)) - 1;
        *y0 = y + static_cast<int64_t>(std::floor(lowY)) - 1;
        *x1 = x + static_cast<int64_t>(std::ceil(highX)) + 1;
        *y1 = y + static_cast<int64_t>(std::ceil(highY)) + 1;
    }

    // Whether the last text measured is `cp932` in the font of `s`, asked
    // twice for every character kept: the font a few words at a time.
    bool LastMeasured(const std::string& cp932, const GdiState& s) const {
        if (!measured_ || cp932.size() != measuredText_.size()) return false;
        return SameLogFont(s.font.lf, measuredFont_) && cp932 == measuredText_;
    }

    void Points(Kind kind, const POINT* pts, int n, const GdiState& s) {
        if (pts == nullptr || n < 1) return;
        Primitive p = Make(kind, s);
        p.first = static_cast<uint32_t>(points_.size());
        p.count = n;
        const Bounds box = BoxOf(pts, n);
        const int64_t r = PenReach(s.pen);
        if (!Keep(p, box.left - r, box.top - r, box.right + r, box.bottom + r)) return;
        points_.insert(points_.end(), pts, pts + n);
        held_ += static_cast<size_t>(n) * sizeof(POINT);
    }

    void Boxed(Kind kind, const RECT& box, POINT a, POINT b, const GdiState& s) {
        Primitive p = Make(kind, s);
        p.box = box;
        p.a = a;
        p.b = b;
        const int64_t r = PenReach(s.pen);
        Keep(p, int64_t{box.left} - r, int64_t{box.top} - r, int64_t{box.right} + r, int64_t{box.bottom} + r);
    }

    // Keeps the primitive for the tiles that the pixels (x0..x1, y0..y1)
    // cut by the surface and the clip meet; false when they meet none.
    bool Keep(const Primitive& p, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
        const GdiState& s = states_[p.state];
        Bounds in{0, 0, int64_t{Width()} - 1, int64_t{Height()} - 1};
        if (s.clipped) {
            in.left = std::max<int64_t>(in.left, s.clip.left);
            in.top = std::max<int64_t>(in.top, s.clip.top);
            in.right = std::min<int64_t>(in.right, int64_t{s.clip.right} - 1);
            in.bottom = std::min<int64_t>(in.bottom, int64_t{s.clip.bottom} - 1);
        }
        const Bounds reach{x0, y0, x1, y1};
        return KeepIn(p, in, reach, reach);
    }

    // Pixels from left to right and top to bottom, all included.
    struct Bounds {
        int64_t left, top, right, bottom;
    };

    // The box of n >= 1 points, both ends included.
    static Bounds BoxOf(const POINT* pts, int n) {
        Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
        for (int i = 1; i < n; ++i) {
            b.left = std::min<int64_t>(b.left, pts[i].x);
            b.right = std::max<int64_t>(b.right, pts[i].x);
            b.top = std::min<int64_t>(b.top, pts[i].y);
            b.bottom = std::max<int64_t>(b.bottom, pts[i].y);
        }
        return b;
    }

    static bool Meets(const Bounds& a, const Bounds& b) {
        return std::max(a.left, b.left) <= std::min(a.right, b.right) &&
               std::max(a.top, b.top) <= std::min(a.bottom, b.bottom);
    }

    // Keeps the primitive when the pixels `reach` meet those `in`, and lists
    // it for the tiles that the pixels `tiles` (inside `reach`) meet there.
    bool KeepIn(const Primitive& p, const Bounds& in, const Bounds& reach, const Bounds& tiles) {
        if (!Meets(reach, in)) return false;
        const auto index = static_cast<uint32_t>(kept_.size());
        kept_.push_back(p);
        List(index, tiles, in);
        return true;
    }

    // Lists kept primitive `index` for the tiles that the pixels `tiles`
    // meet inside those `in`.
    void List(uint32_t index, const Bounds& tiles, const Bounds& in) {
        held_ += sizeof(Primitive);
        ListEntry(index, tiles, in);
    }
    // Lists the entry (a primitive's index or a segment's, kSegmentEntry)
    // for the tiles that the pixels `tiles` meet inside those `in`.
    void ListEntry(uint32_t entry, const Bounds& tiles, const Bounds& in) {
        const int64_t x0 = std::max(tiles.left, in.left), y0 = std::max(tiles.top, in.top);
        const int64_t x1 = std::min(tiles.right, in.right), y1 = std::min(tiles.bottom, in.bottom);
        if (x0 > x1 || y0 > y1) return;
        const int columns = Columns();
        for (int64_t ty = y0 / kTile; ty <= y1 / kTile; ++ty) {
            for (int64_t tx = x0 / kTile; tx <= x1 / kTile; ++tx) {
                tiles_[static_cast<size_t>(ty * columns + tx)].push_back(entry);
            }
        }
        held_ += static_cast<size_t>((y1 / kTile - y0 / kTile + 1) * (x1 / kTile - x0 / kTile + 1)) * sizeof(uint32_t);
    }

    int Columns() const { return (Width() + kTile - 1) / kTile; }

    // The points of a polyline, polygon or plain chain, moved by `o`.
    const POINT* PointsOf(const Primitive& p, POINT o) const {
        const POINT* pts = points_.data() + p.first;
        if (o.x == 0 && o.y == 0) return pts;
        thread_local std::vector<POINT> moved;
        moved.resize(static_cast<size_t>(p.count));
        for (int32_t k = 0; k < p.count; ++k) moved[static_cast<size_t>(k)] = POINT{pts[k].x + o.x, pts[k].y + o.y};
        return moved.data();
    }

    // The state a plain line was kept from, as far as a polyline's pixels
    // (and a recording surface's log of it) depend on it, with `clip`.
    static GdiState ThinState(COLORREF colour, int width, const RECT* clip) {
        GdiState s;
        s.pen.CreatePen(PS_SOLID, width, colour);
        s.rop2 = R2_COPYPEN;
        if (clip != nullptr) {
            s.clipped = true;
            s.clip = *clip;
        }
        return s;
    }

    // One kept primitive drawn onto `on` with the state `s`, moved by `o`.
    void Draw(const Primitive& p, const GdiState& s, CSurface* on, POINT o) const {
        const auto move = [&](POINT q) { return POINT{q.x + o.x, q.y + o.y}; };
        const auto moveBox = [&](const RECT& r) { return RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y}; };
        const POINT* pts =
            p.kind == Kind::kPolyline || p.kind == Kind::kPolygon || p.kind == Kind::kThin ? PointsOf(p, o) : nullptr;
        switch (p.kind) {
            case Kind::kThin:
            case Kind::kPolyline:
                on->Polyline(pts, p.count, s);
                break;
            case Kind::kPolygon:
                on->Polygon(pts, p.count, s);
                break;
            case Kind::kEllipse:
                on->Ellipse(moveBox(p.box), s);
                break;
            case Kind::kArc:
                on->Arc(moveBox(p.box), move(p.a), move(p.b), s);
                break;
            case Kind::kFillRect:
                on->FillRect(moveBox(p.box), p.colour, s);
                break;
            case Kind::kPixel:
                on->SetPixel(p.a.x + o.x, p.a.y + o.y, p.colour, s);
                break;
            case Kind::kText:
                on->TextOut(p.a.x + o.x, p.a.y + o.y, texts_[p.first], s);
                break;
            case Kind::kImage: {
                const Image& image = images_[p.first];
                on->StretchDIBits(moveBox(p.box), image.header, image.palette.empty() ? nullptr : image.palette.data(),
                                  static_cast<int>(image.palette.size()), image.bits.data(), s);
                break;
            }
            case Kind::kSegments:
                break;  // drawn by their entries
        }
    }
    // A kept segment as the two-point Polyline it stands for, moved by `o`,
    // with its pen and `clip`.
    void DrawSegment(const Segment& g, CSurface* on, POINT o, const RECT* clip) const {
        const POINT two[2] = {POINT{g.ax + o.x, g.ay + o.y}, POINT{g.bx + o.x, g.by + o.y}};
        on->Polyline(two, 2, ThinState(g.colour, g.width, clip));
    }
    // On the recorder's own target, as the context would have drawn it.
    void Draw(const Primitive& p) const {
        if (p.kind == Kind::kSegments) {
            for (int32_t k = 0; k < p.count; ++k) DrawSegment(segments_[p.first + static_cast<uint32_t>(k)], target_, POINT{0, 0}, nullptr);
            return;
        }
        if (p.kind == Kind::kThin) {
            Draw(p, ThinState(p.colour, p.box.left, nullptr), target_, POINT{0, 0});
            return;
        }
        Draw(p, states_[p.state], target_, POINT{0, 0});
    }

    // The primitives of one tile in their order, each clipped to the tile
    // as well; plain lines through `thin` when the surface has it.
    void DrawTile(size_t tile, const TileTarget& on, CThinLines* thin) const {
        if (tiles_[tile].empty()) return;
        TileReplay replay(on, thin);
        if (!replay.Open(tile, Columns(), Width(), Height())) return;
        DrawTileInto(tile, &replay);
        replay.DrawRun();
    }

public:
    // The replay of one tile, for the recorders of a step one after the
    // other: the tile's area is found once, and plain lines run on from one
    // recorder into the next, so that a tile's lines reach the surface in
    // a few long runs instead of a short one for every share.
    class TileReplay {
    public:
        TileReplay(const TileTarget& on, CThinLines* thin) : on_(on), thin_(thin) {}
        TileReplay(const TileReplay&) = delete;
        TileReplay& operator=(const TileReplay&) = delete;

        // The tile on the surface the threads draw on, inside its clip;
        // false when nothing of it is to be drawn.
        bool Open(size_t tile, int columns, int width, int height) {
            const POINT o = on_.origin;
            area_ = RECT{static_cast<LONG>(tile % columns * kTile), static_cast<LONG>(tile / columns * kTile), 0, 0};
            area_.right = std::min<LONG>(area_.left + kTile, width) + o.x;
            area_.bottom = std::min<LONG>(area_.top + kTile, height) + o.y;
            area_.left += o.x;
            area_.top += o.y;
            if (on_.clipped) {
                // Read by value: the target's packed rectangle may lie unaligned.
                area_.left = std::max(area_.left, static_cast<LONG>(on_.clip.left));
                area_.top = std::max(area_.top, static_cast<LONG>(on_.clip.top));
                area_.right = std::min(area_.right, static_cast<LONG>(on_.clip.right));
                area_.bottom = std::min(area_.bottom, static_cast<LONG>(on_.clip.bottom));
            }
            return area_.left < area_.right && area_.top < area_.bottom;
        }

        // Hands the plain lines gathered so far to the surface.
        void DrawRun() {
            if (inRun_ > 0) thin_->ThinLines(run_, inRun_, area_);
            inRun_ = 0;
        }

    private:
        friend class Recorder;
        // Plain lines in a row go to the surface together: their pairs of
        // points here, a longer chain's where it lies in its recorder, which
        // keeps it until the step is drawn.
        static constexpr size_t kRun = 64;
        const TileTarget& on_;
        CThinLines* thin_;
        RECT area_{0, 0, 0, 0};
        CThinLines::Line run_[kRun];
        POINT pairs_[kRun][2];
        size_t inRun_ = 0;
        // The state of the last other primitive, clipped to the tile: made
        // once for the tile, loaded again for each recorder's states.
        GdiState state_;
    };

    // What this recorder kept for the tile, after what `replay` holds of
    // the recorders before; the plain lines at its end may stay in the
    // run for the next recorder.
    void DrawTileInto(size_t tile, TileReplay* replay) const {
        const std::vector<uint32_t>& list = tiles_[tile];
        if (list.empty()) return;
        const POINT o = replay->on_.origin;
        CSurface* surface = replay->on_.surface;
        CThinLines* thin = replay->thin_;
        const RECT& area = replay->area_;
        uint32_t loaded = UINT32_MAX;
        for (const uint32_t entry : list) {
            if ((entry & kSegmentEntry) != 0) {
                const Segment& g = segments_[entry & kEntryIndex];
                if (thin == nullptr) {
                    DrawSegment(g, surface, o, &area);
                    continue;
                }
                if (replay->inRun_ == TileReplay::kRun) replay->DrawRun();
                const size_t at = replay->inRun_;
                POINT* two = replay->pairs_[at];
                two[0] = POINT{g.ax + o.x, g.ay + o.y};
                two[1] = POINT{g.bx + o.x, g.by + o.y};
                replay->run_[at] = CThinLines::Line{two, 2, g.colour};
                replay->inRun_ = at + 1;
                continue;
            }
            const Primitive& p = kept_[entry];
            if (p.kind == Kind::kThin) {
                if (thin == nullptr) {
                    surface->Polyline(PointsOf(p, o), p.count, ThinState(p.colour, p.box.left, &area));
                    continue;
                }
                // A chain that must be moved goes alone, as the moved
                // points are kept once per thread.
                const bool moved = o.x != 0 || o.y != 0;
                if (replay->inRun_ == TileReplay::kRun || moved) replay->DrawRun();
                const size_t at = replay->inRun_;
                replay->run_[at] = CThinLines::Line{PointsOf(p, o), p.count, p.colour};
                replay->inRun_ = at + 1;
                if (moved) replay->DrawRun();
                continue;
            }
            replay->DrawRun();
            GdiState& state = replay->state_;
            if (p.state != loaded) {
                loaded = p.state;
                state = states_[p.state];
                RECT clip = area;
                if (state.clipped) {
                    clip.left = std::max(clip.left, state.clip.left + o.x);
                    clip.top = std::max(clip.top, state.clip.top + o.y);
                    clip.right = std::min(clip.right, state.clip.right + o.x);
                    clip.bottom = std::min(clip.bottom, state.clip.bottom + o.y);
                }
                state.clipped = true;
                state.clip = clip;
            }
            Draw(p, state, surface, o);
        }
    }

    // Whether it kept anything for the tile.
    bool HasTile(size_t tile) const { return !tiles_[tile].empty(); }
    int TileColumns() const { return Columns(); }

private:
    void Forget() const {
        storage_->Clear();
        held_ = 0;
    }

public:
    // Draws what is kept once it has come past the recorder's bound.
    void DrawPastBound() {
        if (drawAt_ != 0 && held_ >= drawAt_) Flush();
    }

    void Start() {
        width_ = target_->Width();
        height_ = target_->Height();
        // A printer draws every line as a figure of its own.
        thin_ = target_->DeviceCaps(TECHNOLOGY) != DT_RASPRINTER;
        const size_t rows = static_cast<size_t>((Height() + kTile - 1) / kTile);
        tiles_.resize(rows * static_cast<size_t>(Columns()));
    }

private:
    CSurface* target_;
    const CSurface* measure_;
    const CTextReach* reach_;
    bool reachMeasures_;  // the reach's surface is the measure
    int width_ = 0;
    int height_ = 0;
    bool thin_ = false;  // whether plain lines are kept as such
    size_t drawAt_;
    // About the bytes kept since the last draw.
    mutable size_t held_ = 0;
    // The last text measured (GetTextExtent) and the last escapement turned
    // (TextReach): the texts of a share come a character at a time.
    mutable bool measured_ = false;
    mutable std::string measuredText_;
    mutable LOGFONTA measuredFont_{};
    mutable SIZE measuredExtent_{0, 0};
    mutable bool measuredReachKnown_ = false;  // and measuredReach_ its reach, when reachMeasures_
    mutable RECT measuredReach_{0, 0, 0, 0};
    mutable bool turned_ = false;
    mutable LONG turnedBy_ = 0;
    mutable double turnCos_ = 1.0, turnSin_ = 0.0;
    // Flush empties them from const readers (GetPixel, ReadPixels).
    std::unique_ptr<Storage> storage_;
    Pool<Primitive>& kept_;
    Pool<Segment>& segments_;
    std::vector<GdiState>& states_;
    Pool<POINT>& points_;
    std::vector<std::string>& texts_;
    std::vector<Image>& images_;
    std::vector<std::vector<uint32_t>>& tiles_;
};

// Every kept primitive, texts too, is drawn by tiles: a surface that draws
// tiles at once lays texts out with fonts of each thread's own. A short
// paint is not worth the threads and is drawn in order here.
void CTiledPaint::Recorder::Flush() const {
    if (kept_.empty()) return;
    constexpr size_t kShortPaint = 512;
    TileTarget on;
    if (kept_.size() + segments_.size() >= kShortPaint && target_->BeginTiles(&on)) {
        CThinLines* thin = ThinLinesOf(on);
        korvo_threads::ParallelFor(tiles_.size(), [&](size_t tile) { DrawTile(tile, on, thin); });
        target_->EndTiles();
    } else {
        for (const Primitive& p : kept_) Draw(p);
    }
    Forget();
}

// Each share keeps what it draws with a recorder of its own on the same
// target; while the shares of a step paint, the tiles draw what the
// recorders of the step before kept, where it lies, share after share (the
// other bank of recorders). So no share is copied into the painting
// context's recorder, what a step keeps stays a few megabytes whatever the
// pass's size, and the two banks' pages, touched once, serve every step of
// the pass (and, within the spare bound, the next paint). The steps run as
// a job, so the calling thread can copy the next batch of records meanwhile.
class CTiledPaint::Pipeline {
public:
    Pipeline(CSurface* target, const CSurface* measure, const CDC* dc, size_t tiles)
        : target_(target), measure_(measure), dc_(dc), tiles_(tiles) {}
    ~Pipeline() { End(); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    void Step(size_t shares, std::function<void(size_t, CDC*)> share) {
        Wait();
        Bank& bank = banks_[steps_++ % 2];
        while (bank.recorders.size() < shares) {
            bank.recorders.push_back(std::make_unique<Recorder>(target_, 0, measure_, measure_));
            bank.recorders.back()->Start();
        }
        // The share's context is made on the thread that runs it, from the
        // painting context's state as the step starts: between two steps
        // every other thread waits for this one.
        bank.contexts.resize(shares);
        start_.CopyDrawingState(*dc_);
        bank.count = shares;
        recording_ = &bank;
        share_ = std::move(share);
        const size_t drawing = BeginDrawing();
        job_.Start(shares + drawing, [this, shares](size_t piece) {
            // The shares first: they are the long pieces.
            if (piece < shares) {
                Share(piece);
            } else {
                DrawTile(piece - shares);
            }
        });
    }

    // Waits for the step under way; what it recorded waits to be drawn.
    void Wait() {
        if (!job_.open()) return;
        job_.Finish();
        EndDrawing();
        kept_ = recording_;
        recording_ = nullptr;
    }

    // Waits and draws what is left.
    void End() {
        Wait();
        const size_t drawing = BeginDrawing();
        korvo_threads::ParallelFor(drawing, [this](size_t tile) { DrawTile(tile); });
        EndDrawing();
    }

private:
    struct Bank {
        std::vector<std::unique_ptr<Recorder>> recorders;
        std::vector<std::unique_ptr<CDC>> contexts;
        size_t count = 0;
    };

    // Share k of the step under way, on a fresh context that starts from
    // the painting context's state and nothing a share before left, into
    // its recorder, which forgets what the step before last kept (drawn by
    // the tiles of the last step) first.
    void Share(size_t k) {
        Recorder& recorder = *recording_->recorders[k];
        recorder.Reuse();
        std::unique_ptr<CDC>& context = recording_->contexts[k];
        context = std::make_unique<CDC>(&recorder);
        context->CopyDrawingState(start_);
        share_(k, context.get());
    }

    // Begins drawing what the last step kept: the tiles to draw, none when
    // nothing waits or the surface cannot draw tiles at once (then it is
    // drawn here in order).
    size_t BeginDrawing() {
        if (kept_ == nullptr) return 0;
        tiled_ = target_->BeginTiles(&on_);
        thin_ = tiled_ ? ThinLinesOf(on_) : nullptr;
        if (tiled_) return tiles_;
        for (size_t k = 0; k < kept_->count; ++k) kept_->recorders[k]->DrawKeptInOrder();
        return 0;
    }
    // What the shares kept for one tile, share after share, each where it
    // lies (the tile's list from its start), clipped to the tile.
    void DrawTile(size_t tile) const {
        const std::vector<std::unique_ptr<Recorder>>& recorders = kept_->recorders;
        const size_t count = kept_->count;
        size_t k = 0;
        while (k < count && !recorders[k]->HasTile(tile)) ++k;
        if (k == count) return;
        const Recorder& first = *recorders[k];
        Recorder::TileReplay replay(on_, thin_);
        if (!replay.Open(tile, first.TileColumns(), first.Width(), first.Height())) return;
        for (; k < count; ++k) recorders[k]->DrawTileInto(tile, &replay);
        replay.DrawRun();
    }
    // What was drawn stays in its recorders until their next share, which
    // forgets it on its own thread.
    void EndDrawing() {
        if (tiled_) target_->EndTiles();
        tiled_ = false;
        kept_ = nullptr;
    }

    CSurface* target_;
    const CSurface* measure_;
    const CDC* dc_;
    // The painting context's drawing state as the step under way started.
    CDC start_;
    size_t tiles_;
    Bank banks_[2];
    size_t steps_ = 0;
    Bank* recording_ = nullptr;  // the step under way
    Bank* kept_ = nullptr;       // the step recorded and not yet drawn
    std::function<void(size_t, CDC*)> share_;
    CSurface::TileTarget on_;
    bool tiled_ = false;
    CThinLines* thin_ = nullptr;  // the tiles' surface's own plain lines
    korvo_threads::Job job_;
};

bool CTiledPaint::TakesThin(const CSurface* surface, const GdiState& s) {
    if (surface == nullptr || typeid(*surface) != typeid(Recorder)) return false;
    return static_cast<const Recorder*>(surface)->TakesThin() && s.pen.style == PS_SOLID && s.pen.width >= 0 &&
           s.pen.width <= 1 && s.pen.dashes.empty() && s.rop2 == R2_COPYPEN && !s.clipped;
}

void CTiledPaint::KeepThin(CSurface* surface, const POINT* device, int n, const GdiState& s) {
    static_cast<Recorder*>(surface)->KeepThin(device, n, s);
}

CTiledPaint::Recorder* CTiledPaint::ThinRecorder(CSurface* surface) {
    if (surface == nullptr || typeid(*surface) != typeid(Recorder)) return nullptr;
    auto* recorder = static_cast<Recorder*>(surface);
    return recorder->TakesThin() ? recorder : nullptr;
}

void CTiledPaint::KeepThinSegment(Recorder* recorder, POINT a, POINT b, COLORREF colour, int width) {
    recorder->KeepThinSegment(a, b, colour, width);
}

void CTiledPaint::BeginPass() {
    // What the painting context kept before comes first on every tile.
    recorder_->Flush();
    pipeline_ = std::make_unique<Pipeline>(target_, measure_, dc_, recorder_->Tiles());
}

void CTiledPaint::PassStep(size_t first, size_t end, std::function<void(size_t, size_t, CDC*)> paint) {
    if (first >= end) return;
    // Several shares per thread even out what they cost; very short ones
    // cost more to set up than they share out.
    constexpr size_t kPerThread = 4, kShortest = 16;
    const size_t items = end - first;
    const size_t most = static_cast<size_t>(korvo_threads::ThreadCount()) * kPerThread;
    const size_t shares = std::max<size_t>(1, std::min(most, (items + kShortest - 1) / kShortest));
    const size_t length = (items + shares - 1) / shares;
    pipeline_->Step(shares, [first, end, length, paint = std::move(paint)](size_t k, CDC* on) {
        const size_t from = std::min(end, first + k * length);
        if (from < end) paint(from, std::min(end, from + length), on);
    });
}

void CTiledPaint::EndPass() { pipeline_.reset(); }

void CTiledPaint::Shares(size_t count, const std::function<void(size_t, CDC*)>& share) {
    if (recorder_ == nullptr) {
        for (size_t k = 0; k < count; ++k) share(k, serial_);
        return;
    }
    if (count == 0) return;
    BeginPass();
    pipeline_->Step(count, share);
    EndPass();
}

void CTiledPaint::ShareItems(size_t items, const std::function<void(size_t, size_t, CDC*)>& paint) {
    if (items == 0) return;
    if (recorder_ == nullptr) {
        // The same shares, in order on the painting context.
        constexpr size_t kPerThread = 4, kShortest = 16;
        const size_t most = static_cast<size_t>(korvo_threads::ThreadCount()) * kPerThread;
        const size_t shares = std::max<size_t>(1, std::min(most, (items + kShortest - 1) / kShortest));
        const size_t length = (items + shares - 1) / shares;
        for (size_t k = 0; k < shares; ++k) paint(std::min(items, k * length), std::min(items, (k + 1) * length), serial_);
        return;
    }
    if (items <= kFewItems) {
        // A pass this short costs less recorded here, after what was kept
        // before, than handed to the pool, whose steps and tile passes each
        // wait for every thread: a zoomed-in view is many such passes.
        CDC here(recorder_.get());
        here.CopyDrawingState(*dc_);
        paint(0, items, &here);
        return;
    }
    const size_t steps = (items + kRoundItems - 1) / kRoundItems;
    const size_t length = (items + steps - 1) / steps;
    BeginPass();
    for (size_t first = 0; first < items; first += length) PassStep(first, std::min(items, first + length), paint);
    EndPass();
}

void CTiledPaint::BeginRuns() {
    if (recorder_ != nullptr && pipeline_ == nullptr) BeginPass();
}

void CTiledPaint::Run(size_t items, std::function<void(size_t, size_t, CDC*)> paint) {
    if (items == 0) return;
    if (pipeline_ == nullptr) {
        ShareItems(items, paint);
        return;
    }
    // A short run is a step too: recorded here, it would come before the
    // steps still under way. A run a little longer than a step (a stream's
    // chunk of lines) stays one: every step waits for the one before.
    const size_t steps = std::max<size_t>(1, (items + kRoundItems / 2) / kRoundItems);
    const size_t length = (items + steps - 1) / steps;
    for (size_t first = 0; first < items; first += length) PassStep(first, std::min(items, first + length), paint);
}

void CTiledPaint::EndRuns() {
    if (pipeline_ != nullptr) EndPass();
}

CTiledPaint::CTiledPaint(CDC* dc) : serial_(dc) {
    // Two threads keep too: the shares and the tiles go to both, and in a
    // pass of the display list's records the calling thread copies the next
    // batch while the other paints, which outweighs keeping and drawing by
    // tiles (the copy into the painting context's recorder, which made two
    // threads slower than one, is gone).
    constexpr int kFewestThreads = 2;
    if (dc == nullptr || dc->GetSurface() == nullptr || korvo_threads::ThreadCount() < kFewestThreads) return;
    dc_ = dc;
    target_ = dc->GetSurface();
    measure_ = target_->TextMeasure();
    // Its own texts are measured by the target itself, which may not answer
    // from any thread, but reach where the measure says.
    recorder_ = std::make_unique<Recorder>(target_, kDrawAtBytes, nullptr, measure_);
    recorder_->Start();
    dc_->Attach(recorder_.get());
}

CTiledPaint::~CTiledPaint() { Finish(); }

void CTiledPaint::Finish() {
    pipeline_.reset();
    if (recorder_ == nullptr) return;
    dc_->Attach(target_);
    recorder_->Flush();
    recorder_.reset();
}
