// Bitmaps by handle, memory DCs, block transfers and the device's
// capabilities.
#include "platform/dc.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <unordered_map>

#include "bitmap_table.h"
#include "platform/resource.h"
#include "platform/wnd_backend.h"

namespace {

constexpr int64_t kMaxBitmapPixels = int64_t{1} << 28;

struct Entry {
    std::shared_ptr<PixelImage> image;
    bool clipboard = false;
};

struct Table {
    std::mutex mutex;
    std::unordered_map<HBITMAP, Entry> bitmaps;
    HBITMAP next = 0;
};

Table& T() {
    static Table table;
    return table;
}

bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width * height <= kMaxBitmapPixels;
}

LONG ClampToLong(int64_t v) {
    return static_cast<LONG>(std::clamp<int64_t>(v, std::numeric_limits<LONG>::min(),
                                                 std::numeric_limits<LONG>::max()));
}

// The pixels of a memory DC's bitmap as a surface: fills, pixels, bitmaps
// and blocks; lines, figures and text are not drawn.
class CBitmapSurface : public CSurface {
public:
    explicit CBitmapSurface(std::shared_ptr<PixelImage> image) : image_(std::move(image)) {}
    int Width() const override { return image_->width; }
    int Height() const override { return image_->height; }

    void Polyline(const POINT*, int, const GdiState&) override {}
    void Polygon(const POINT*, int, const GdiState&) override {}
    void Ellipse(const RECT&, const GdiState&) override {}
    void Arc(const RECT&, POINT, POINT, const GdiState&) override {}
    void TextOut(int, int, const std::string&, const GdiState&) override {}
    SIZE GetTextExtent(const std::string&, const GdiState&) const override { return SIZE{0, 0}; }

    void FillRect(const RECT& r, COLORREF colour, const GdiState& s) override {
        const RECT a = Area(r, s);
        for (LONG y = a.top; y < a.bottom; ++y) {
            for (LONG x = a.left; x < a.right; ++x) Put(x, y, colour, s.rop2);
        }
    }
    void SetPixel(int x, int y, COLORREF colour, const GdiState& s) override {
        const RECT a = Area(RECT{x, y, x + 1, y + 1}, s);
        if (a.left < a.right && a.top < a.bottom) Put(x, y, colour, s.rop2);
    }
    COLORREF GetPixel(int x, int y) const override {
        if (x < 0 || y < 0 || x >= Width() || y >= Height()) return CLR_INVALID;
        return At(x, y);
    }
    void StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header, const RGBQUAD* palette,
                       int paletteCount, const BYTE* bits, const GdiState& s) override {
        CDibLayout layout;
        if (bits == nullptr || !layout.Read(header)) return;
        const int64_t w = static_cast<int64_t>(dest.right) - dest.left;
        const int64_t h = static_cast<int64_t>(dest.bottom) - dest.top;
        if (w <= 0 || h <= 0) return;
        const RECT a = Area(dest, s);
        const int count = palette == nullptr ? 0 : std::max(0, paletteCount);
        for (LONG y = a.top; y < a.bottom; ++y) {
            // Each pixel takes the source pixel under its centre.
            const auto sy = static_cast<int>(((static_cast<int64_t>(y) - dest.top) * 2 + 1) * layout.height / (2 * h));
            for (LONG x = a.left; x < a.right; ++x) {
                const auto sx = static_cast<int>(((static_cast<int64_t>(x) - dest.left) * 2 + 1) * layout.width / (2 * w));
                Put(x, y, layout.Pixel(bits, palette, count, sx, sy), s.rop2);
            }
        }
    }
    void ReadPixels(const RECT& r, COLORREF* out) const override {
        if (out == nullptr) return;
        const int64_t w = static_cast<int64_t>(r.right) - r.left;
        if (w <= 0) return;
        // Row by row: the part over the image is one run of its pixels (a
        // picture's blit copies rows, not pixels one by one), the rest is
        // off the image.
        const int64_t x0 = std::clamp<int64_t>(0, r.left, r.right);
        const int64_t x1 = std::clamp<int64_t>(Width(), x0, r.right);
        for (int64_t y = r.top; y < r.bottom; ++y) {
            COLORREF* row = out + (y - r.top) * w;
            if (y < 0 || y >= Height() || x0 == x1) {
                std::fill(row, row + w, CLR_INVALID);
                continue;
            }
            std::fill(row, row + (x0 - r.left), CLR_INVALID);
            const COLORREF* from = &image_->pixels[static_cast<size_t>(y) * static_cast<size_t>(Width()) +
                                                   static_cast<size_t>(x0)];
            std::copy(from, from + (x1 - x0), row + (x0 - r.left));
            std::fill(row + (x1 - r.left), row + w, CLR_INVALID);
        }
    }
    void WritePixels(const RECT& r, const COLORREF* in, const GdiState& s) override {
        if (in == nullptr) return;
        const int64_t w = static_cast<int64_t>(r.right) - r.left;
        const RECT a = Area(r, s);
        for (LONG y = a.top; y < a.bottom; ++y) {
            for (LONG x = a.left; x < a.right; ++x) {
                const COLORREF c = in[(static_cast<int64_t>(y) - r.top) * w + (static_cast<int64_t>(x) - r.left)];
                if (c != CLR_INVALID) Put(x, y, c, R2_COPYPEN);
            }
        }
    }

private:
    // The rectangle cut to the image and the state's clip.
    RECT Area(const RECT& r, const GdiState& s) const {
        RECT a{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, Width()),
               std::min<LONG>(r.bottom, Height())};
        if (s.clipped) {
            a = RECT{std::max(a.left, s.clip.left), std::max(a.top, s.clip.top), std::min(a.right, s.clip.right),
                     std::min(a.bottom, s.clip.bottom)};
        }
        return a;
    }
    COLORREF At(int x, int y) const {
        return image_->pixels[static_cast<size_t>(y) * static_cast<size_t>(image_->width) + static_cast<size_t>(x)];
    }
    void Put(int x, int y, COLORREF c, int rop2) {
        COLORREF& p =
            image_->pixels[static_cast<size_t>(y) * static_cast<size_t>(image_->width) + static_cast<size_t>(x)];
        p = rop2 == R2_NOT ? (~p & 0xFFFFFF) : (c & 0xFFFFFF);
    }

    std::shared_ptr<PixelImage> image_;
};

}  // namespace

// ---- The handle table -------------------------------------------------------

namespace bitmap_table {

HBITMAP Add(PixelImage image, bool clipboard) {
    if (!SizeAllowed(image.width, image.height) ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
        return 0;
    }
    Table& t = T();
    std::lock_guard<std::mutex> lock(t.mutex);
    // Handles are not reused while the counter lasts, so a stale handle
    // finds nothing rather than another bitmap.
    do {
        ++t.next;
    } while (t.next == 0 || t.bitmaps.count(t.next) != 0);
    t.bitmaps[t.next] = Entry{std::make_shared<PixelImage>(std::move(image)), clipboard};
    return t.next;
}

std::shared_ptr<PixelImage> Find(HBITMAP bitmap) {
    Table& t = T();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto it = t.bitmaps.find(bitmap);
    return it == t.bitmaps.end() ? nullptr : it->second.image;
}

void Remove(HBITMAP bitmap) {
    Table& t = T();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.bitmaps.erase(bitmap);
}

}  // namespace bitmap_table

bool GetBitmapPixels(HBITMAP bitmap, PixelImage* out) {
    const std::shared_ptr<PixelImage> image = bitmap_table::Find(bitmap);
    if (image == nullptr) return false;
    if (out != nullptr) *out = *image;
    return true;
}

HBITMAP CreateBitmapFromPixels(const PixelImage& image) { return bitmap_table::Add(image, false); }

BOOL DeleteObject(HBITMAP bitmap) {
    Table& t = T();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto it = t.bitmaps.find(bitmap);
    if (it == t.bitmaps.end() || it->second.clipboard) return FALSE;
    // A memory DC that still holds the bitmap keeps its pixels.
    t.bitmaps.erase(it);
    return TRUE;
}

int GetObject(HBITMAP bitmap, int size, void* out) {
    if (out == nullptr || size < static_cast<int>(sizeof(BITMAP))) return 0;
    const std::shared_ptr<PixelImage> image = bitmap_table::Find(bitmap);
    if (image == nullptr) return 0;
    BITMAP b{};
    b.bmWidth = image->width;
    b.bmHeight = image->height;
    b.bmWidthBytes = image->width * 4;
    b.bmPlanes = 1;
    b.bmBitsPixel = 32;
    std::memcpy(out, &b, sizeof b);
    return static_cast<int>(sizeof b);
}

int GetDIBits(CDC*, HBITMAP bitmap, UINT start, UINT lines, void* bits, size_t bitsSize,
              BITMAPINFO* info, UINT usage) {
    if (info == nullptr || bits == nullptr || usage != DIB_RGB_COLORS) return 0;
    const std::shared_ptr<PixelImage> image = bitmap_table::Find(bitmap);
    if (image == nullptr) return 0;
    const BITMAPINFOHEADER h = info->bmiHeader;
    const int64_t height = h.biHeight;
    const bool bottomUp = height > 0;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biBitCount != 24 ||
        h.biCompression != BI_RGB || h.biWidth != image->width ||
        (bottomUp ? height : -height) != image->height) {
        return 0;
    }
    if (start >= static_cast<UINT>(image->height)) return 0;
    const size_t rows = std::min<size_t>(lines, static_cast<size_t>(image->height) - start);
    const size_t stride = (static_cast<size_t>(image->width) * 3 + 3) / 4 * 4;
    if (rows == 0 || bitsSize / stride < rows) return 0;
    auto* out = static_cast<BYTE*>(bits);
    for (size_t k = 0; k < rows; ++k) {
        const size_t line = start + k;  // scan line of the result
        const size_t y = bottomUp ? static_cast<size_t>(image->height) - 1 - line : line;
        BYTE* row = out + k * stride;
        std::memset(row, 0, stride);
        const COLORREF* source = image->pixels.data() + y * static_cast<size_t>(image->width);
        for (int x = 0; x < image->width; ++x) {
            row[3 * x] = GetBValue(source[x]);
            row[3 * x + 1] = GetGValue(source[x]);
            row[3 * x + 2] = GetRValue(source[x]);
        }
    }
    return static_cast<int>(rows);
}

// ---- CBitmap ----------------------------------------------------------------

CBitmap::~CBitmap() { DeleteObject(); }

BOOL CBitmap::DeleteObject() {
    if (handle_ != 0 && owns_) ::DeleteObject(handle_);
    handle_ = 0;
    owns_ = true;
    created_ = false;
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    if (handle_ != 0 || !SizeAllowed(width, height)) return FALSE;
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), RGB(0, 0, 0));
    return Attach(bitmap_table::Add(std::move(image), false));
}

BOOL CBitmap::LoadBitmap(UINT id) {
    const ResImage* res = FindBitmapResource(id);
    if (handle_ != 0 || res == nullptr || res->pixels == nullptr || !SizeAllowed(res->width, res->height)) {
        return FALSE;
    }
    PixelImage image;
    image.width = res->width;
    image.height = res->height;
    const size_t count = static_cast<size_t>(res->width) * static_cast<size_t>(res->height);
    image.pixels.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t argb = res->pixels[i];
        image.pixels[i] = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }
    return Attach(bitmap_table::Add(std::move(image), false));
}

int CBitmap::GetBitmap(BITMAP* out) const { return GetObject(handle_, sizeof(BITMAP), out); }

BOOL CBitmap::Attach(HBITMAP bitmap) {
    if (handle_ != 0 || bitmap_table::Find(bitmap) == nullptr) return FALSE;
    handle_ = bitmap;
    owns_ = true;
    created_ = true;
    return TRUE;
}

HBITMAP CBitmap::Detach() {
    const HBITMAP h = handle_;
    handle_ = 0;
    owns_ = true;
    created_ = false;
    return h;
}

// ---- Memory DCs -------------------------------------------------------------

struct CDC::MemoryState {
    HBITMAP own = 0;  // the 1 x 1 bitmap the DC starts with
    HBITMAP selected = 0;
    std::shared_ptr<PixelImage> pixels;  // the selected bitmap's, kept while selected
    std::unique_ptr<CBitmapSurface> surface;
    // Stand-ins for the bitmaps selections replaced, one per handle, so
    // that every pointer handed out stays what it was.
    std::map<HBITMAP, CBitmap> replaced;

    ~MemoryState() {
        if (own != 0) ::DeleteObject(own);
    }
};

CDC::~CDC() = default;

BOOL CDC::CreateCompatibleDC(CDC*) {
    if (surface_ != nullptr || memory_ != nullptr) return FALSE;
    PixelImage one;
    one.width = 1;
    one.height = 1;
    one.pixels.assign(1, RGB(0, 0, 0));
    auto state = std::make_shared<MemoryState>();
    state->own = bitmap_table::Add(std::move(one), false);
    state->selected = state->own;
    state->pixels = bitmap_table::Find(state->own);
    if (state->pixels == nullptr) return FALSE;
    state->surface = std::make_unique<CBitmapSurface>(state->pixels);
    memory_ = std::move(state);
    surface_ = memory_->surface.get();
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (memory_ == nullptr || bitmap == nullptr) return nullptr;
    std::shared_ptr<PixelImage> pixels = bitmap_table::Find(bitmap->handle_);
    if (pixels == nullptr) return nullptr;
    MemoryState& m = *memory_;
    const HBITMAP previous = m.selected;
    m.selected = bitmap->handle_;
    m.pixels = std::move(pixels);
    m.surface = std::make_unique<CBitmapSurface>(m.pixels);
    surface_ = m.surface.get();
    CBitmap& standIn = m.replaced[previous];
    standIn.handle_ = previous;
    standIn.owns_ = false;
    standIn.created_ = true;
    return &standIn;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop) {
    if (surface_ == nullptr || source == nullptr || source->surface_ == nullptr || rop != SRCCOPY) return FALSE;
    if (width <= 0 || height <= 0) return FALSE;
    const RECT dest = ToDeviceBox(x, y, ClampToLong(int64_t{x} + width), ClampToLong(int64_t{y} + height));
    const POINT from = source->ToDevice(POINT{xSrc, ySrc});
    // Source pixel = destination pixel + shift.
    const int64_t shiftX = int64_t{from.x} - dest.left;
    const int64_t shiftY = int64_t{from.y} - dest.top;
    const CSurface& src = *source->surface_;
    const int64_t left = std::max<int64_t>({dest.left, 0, -shiftX});
    const int64_t top = std::max<int64_t>({dest.top, 0, -shiftY});
    const int64_t right = std::min<int64_t>({dest.right, surface_->Width(), src.Width() - shiftX});
    const int64_t bottom = std::min<int64_t>({dest.bottom, surface_->Height(), src.Height() - shiftY});
    if (left >= right || top >= bottom) return TRUE;  // nothing overlaps
    const RECT to{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right), static_cast<LONG>(bottom)};
    const RECT read{static_cast<LONG>(left + shiftX), static_cast<LONG>(top + shiftY),
                    static_cast<LONG>(right + shiftX), static_cast<LONG>(bottom + shiftY)};
    // Read whole before writing, so that a copy within one surface is right.
    std::vector<COLORREF> block(static_cast<size_t>(right - left) * static_cast<size_t>(bottom - top));
    src.ReadPixels(read, block.data());
    surface_->WritePixels(to, block.data(), state_);
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
    if (surface_ != nullptr) {
        const int own = surface_->DeviceCaps(index);
        if (own >= 0) return own;
    }
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES:
    case VERTRES: {
        const SIZE screen = GetWindowBackend()->ScreenSize();
        return index == HORZRES ? screen.cx : screen.cy;
    }
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
    }
}

// ---- Block transfers on any surface -----------------------------------------

void CSurface::ReadPixels(const RECT& r, COLORREF* out) const {
    if (out == nullptr) return;
    const int64_t w = static_cast<int64_t>(r.right) - r.left;
    for (int64_t y = r.top; y < r.bottom; ++y) {
        for (int64_t x = r.left; x < r.right; ++x) {
            out[(y - r.top) * w + (x - r.left)] = GetPixel(static_cast<int>(x), static_cast<int>(y));
        }
    }
}

void CSurface::WritePixels(const RECT& r, const COLORREF* in, const GdiState& s) {
    if (in == nullptr) return;
    GdiState copy = s;
    copy.rop2 = R2_COPYPEN;
    const int64_t w = static_cast<int64_t>(r.right) - r.left;
    for (int64_t y = std::max<int64_t>(r.top, 0); y < std::min<int64_t>(r.bottom, Height()); ++y) {
        for (int64_t x = std::max<int64_t>(r.left, 0); x < std::min<int64_t>(r.right, Width()); ++x) {
            const bool clipped = s.clipped && (x < s.clip.left || x >= s.clip.right || y < s.clip.top ||
                                               y >= s.clip.bottom);
            const COLORREF c = in[(y - r.top) * w + (x - r.left)];
            if (!clipped && c != CLR_INVALID) SetPixel(static_cast<int>(x), static_cast<int>(y), c, copy);
        }
    }
}
