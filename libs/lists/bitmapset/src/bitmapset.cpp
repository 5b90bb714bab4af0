// The bitmap store: image shapes and memory, appending with ids, the
// placement edit, deleting with the erase on screen, the outline, the
// pick tests and the extents.
#include "bitmapset/bitmapset.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "bitmap_internal.h"
#include "draw/draw.h"
#include "geomkit/recttests.h"
#include "geomkit/texts.h"
#include "listcommon/attached_lists.h"
#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "platform/ids.h"
#include "zeminfo/zeminfo.h"

// Holds the drawing's images in one static array that CBitmapList objects share, where each record
// owns its palette and pixel memory. ShapeOf decides which images are acceptable and how large
// they are, and the copying and checking helpers build on its result. MakeBitmap appends a copy of
// one image, while Install takes over a whole set read from a file. New ids draw on a running sum
// of corner values, so a method that changes corners or the count must keep id_seed and seeded_no
// in step.
BMPDATA* CBitmapList::data = nullptr;
int32_t CBitmapList::No = 0;
long CBitmapList::no_block = 0;
int32_t CBitmapList::id_seed = 0;
// The count for which id_seed was summed; when No differs from it, IdSeed sums again.
int32_t CBitmapList::seeded_no = 0;

CBitmapList::CBitmapList() = default;

CBitmapList::~CBitmapList() = default;

namespace bitmapset {

namespace {

constexpr uint64_t kHeaderBytes = 54;  // BMP file and info headers

int32_t EntriesFor(int bits) {
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 255;  // the 256th colour of an 8-bit image is not kept
    default:
        return 0;
    }
}

}  // namespace

// A refusal leaves *shape untouched, so a caller that ignores the result must initialise it first.
bool ShapeOf(const BITMAPINFOHEADER& info, ImageShape* shape) {
    const int bits = info.biBitCount;
    const LONG width = info.biWidth;
    const LONG height = info.biHeight;
    // BMP marks top-down rows with a negative height; such images are refused here, as are 16 and
    // 32 bits.
    if ((bits != 1 && bits != 4 && bits != 8 && bits != 24) || width < 1 || height < 1) return false;
    // Rows are padded to 4 bytes: 9 pixels of 1 bit give (9 + 31) / 32 = 1 unit, so 4 bytes. In 64
    // bits neither this nor the product with the height can overflow before the limit is tested.
    const uint64_t row = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bits) + 31) / 32 * 4;
    const uint64_t pixels = row * static_cast<uint64_t>(height);
    if (pixels > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    *shape = {EntriesFor(bits), row, pixels};
    return true;
}

bool SameShape(const BITMAPINFOHEADER& a, const BITMAPINFOHEADER& b) {
    return a.biBitCount == b.biBitCount && a.biWidth == b.biWidth && a.biHeight == b.biHeight;
}

bool HasImage(const BMPDATA& b) {
    ImageShape shape;
    return ShapeOf(b.info_header, &shape) && b.pixels != nullptr && (shape.entries == 0 || b.palette != nullptr);
}

// The pointers in `into` are overwritten, not freed, because MakeBitmap passes a record that still
// holds the caller's. After a failure both are null and nothing is left to release.
bool CopyImage(const ImageShape& shape, const RGBQUAD* palette, const uint8_t* pixels, uint64_t pixelsGiven,
               BMPDATA* into) {
    into->palette = nullptr;
    // Only what the copy does not fill is zeroed: the whole of a large
    // image is written once, not twice.
    into->pixels = new (std::nothrow) uint8_t[static_cast<size_t>(shape.pixelBytes)];
    if (into->pixels == nullptr) return false;
    const uint64_t given = std::min(pixelsGiven, shape.pixelBytes);
    if (given > 0) std::memcpy(into->pixels, pixels, static_cast<size_t>(given));
    if (given < shape.pixelBytes)
        std::memset(into->pixels + given, 0, static_cast<size_t>(shape.pixelBytes - given));
    if (shape.entries == 0) return true;
    into->palette = new (std::nothrow) RGBQUAD[static_cast<size_t>(shape.entries)];
    if (into->palette == nullptr) {
        ReleaseImage(into);
        return false;
    }
    // Reads shape.entries colours and no more, so of a 256-colour palette the first 255 are taken.
    std::memcpy(into->palette, palette, static_cast<size_t>(shape.PaletteBytes()));
    return true;
}

void ReleaseImage(BMPDATA* b) {
    delete[] b->palette;
    delete[] b->pixels;
    b->palette = nullptr;
    b->pixels = nullptr;
}

// Corners alone feed the seed, so it has to be taken before they change and again afterwards, as
// Modify does.
int32_t SeedOf(const BMPDATA& b) {
    int32_t seed = 0;
    for (const DPT& corner : b.corners) seed = listcommon::WrapAdd(seed, cutup(corner.x + corner.y));
    return seed;
}

bool PixelBlock40(const BMPDATA& b, const ImageShape& shape, uint64_t* length) {
    const uint64_t size = b.file_header.bfSize;
    const uint64_t before = kHeaderBytes + shape.PaletteBytes();
    // Without this test the unsigned subtraction would wrap to a huge length. A 1-bit image with
    // bfSize 70 has 70 - 54 - 8 = 8 pixel bytes; with 61 it is refused.
    if (size < before) return false;
    *length = size - before;
    return true;
}

}  // namespace bitmapset

namespace {

// The record as the list keeps it: its kind code and the palette's entry
// count in biClrUsed.
void MarkAsListImage(BMPDATA* b, const bitmapset::ImageShape& shape) {
    b->header.flag = CBitmapList::kKindCode;
    // A caller's 8-bit image may give 256 here; the record gives 255, the number its palette
    // memory holds.
    b->info_header.biClrUsed = static_cast<DWORD>(shape.entries);
}

// Paints the image's quadrilateral in the background colour of the
// drawing window; nothing without a window surface.
void EraseOnScreen(const BMPDATA& b) {
    const HWND window = CZemInfo::_tbl ? CZemInfo::_tbl->head.drawing.window : 0;
    if (GetWindowSurface(window) == nullptr) return;
    CZemInfo zem;
    DPT vertices[4];
    for (int k = 0; k < 4; ++k) {
        PTDT corner{};
        corner.header.group = b.header.group;
        corner.x = b.corners[k].x;
        corner.y = b.corners[k].y;
        PTDT shown{};
        // One corner that cannot be converted gives up the whole erase, and the caller still
        // deletes the image.
        if (!zem.BasToDspPoint(&corner, &shown)) return;
        vertices[k] = {shown.x, shown.y};
    }
    POLYGON polygon{};
    polygon.header.group = b.header.group;
    polygon.header.colour = static_cast<int32_t>(CDraw::BkColor);
    polygon.count = 4;
    polygon.points = vertices;
    CClientDC dc(window);
    CDraw draw(&dc);
    draw.Polygon(&polygon);
}

void CornerBox(const BMPDATA& b, DPT* lo, DPT* hi) {
    *lo = *hi = b.corners[0];
    for (const DPT& corner : b.corners) listcommon::WidenToPoint(corner, lo, hi);
}

}  // namespace

// No can be assigned from outside the class, so it is bounded here: -1 counts as 0, and a value
// above no_block counts as no_block. Loops over the records therefore stay inside the array.
long CBitmapList::Used() { return data == nullptr ? 0 : std::clamp<long>(No, 0, no_block); }

int CBitmapList::AllocateMemory() { return listcommon::GrowStore(data, Used(), no_block); }

// Just the count is compared, so a change that leaves No as it was must adjust id_seed itself.
int32_t CBitmapList::IdSeed() {
    if (seeded_no != No) {
        id_seed = 0;
        const long used = Used();
        for (long i = 0; i < used; ++i) id_seed = listcommon::WrapAdd(id_seed, bitmapset::SeedOf(data[i]));
        seeded_no = No;
    }
    return id_seed;
}

// Image memory is released first, while the array holding its pointers still exists.
int CBitmapList::FreeMemory() {
    const long used = Used();
    for (long i = 0; i < used; ++i) bitmapset::ReleaseImage(&data[i]);
    listcommon::ReleaseStore(data, no_block);
    No = 0;
    id_seed = 0;
    seeded_no = 0;
    return 1;
}

// Copying the image and growing the store come before any change to the list's records or to `b`,
// so a failure leaves both as they were. On success the caller's record also receives the new id,
// kind code and biClrUsed.
int CBitmapList::MakeBitmap(BMPDATA* b) {
    bitmapset::ImageShape shape;
    if (b == nullptr || !bitmapset::HasImage(*b) || !bitmapset::ShapeOf(b->info_header, &shape)) return 0;
    BMPDATA stored = *b;
    if (!bitmapset::CopyImage(shape, b->palette, b->pixels, shape.pixelBytes, &stored)) return 0;
    const int32_t seed = IdSeed();
    if (AllocateMemory() < 0) {
        bitmapset::ReleaseImage(&stored);
        return 0;
    }
    b->header.id = NextId(listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), seed));
    MarkAsListImage(b, shape);
    stored.header = b->header;
    stored.info_header = b->info_header;
    // Taken from Used() rather than No, so a negative No still appends at slot 0.
    const long slot = Used();
    data[slot] = stored;
    No = static_cast<int32_t>(slot + 1);
    // Adding the new record's share and moving seeded_no along spares the next IdSeed a full sum.
    id_seed = listcommon::WrapAdd(id_seed, bitmapset::SeedOf(stored));
    seeded_no = No;
    return 1;
}

// Replaces headers and corners, id included, but keeps the stored palette and pixels. That is why
// depth, width and height must match: the memory was sized from them.
int CBitmapList::Modify(long i, const BMPDATA* b) {
    if (b == nullptr || !listcommon::IsIndexIn(i, Used())) return 0;
    BMPDATA& rec = data[i];
    if (!bitmapset::SameShape(rec.info_header, b->info_header)) return 0;
    // Both values must be read while the old corners are in place, since IdSeed may have to sum
    // the records again.
    const int32_t seed = IdSeed();
    const int32_t before = bitmapset::SeedOf(rec);
    const DWORD entries = rec.info_header.biClrUsed;
    rec.header = b->header;
    std::memcpy(rec.corners, b->corners, sizeof rec.corners);
    rec.file_header = b->file_header;
    rec.info_header = b->info_header;
    // The caller's biClrUsed may differ from the palette held here, so the stored count is put
    // back.
    rec.info_header.biClrUsed = entries;
    id_seed = listcommon::WrapAdd(listcommon::WrapSubtract(seed, before), bitmapset::SeedOf(rec));
    return 1;
}

// The last record moves into the gap, so indices held by a caller may name another image
// afterwards.
int CBitmapList::Delete(long i) {
    const long used = Used();
    if (!listcommon::IsIndexIn(i, used)) return 0;
    const int32_t seed = IdSeed();
    EraseOnScreen(data[i]);
    // Seed and memory belong to the deleted record and must be dealt with before the move puts
    // another one at index i.
    id_seed = listcommon::WrapSubtract(seed, bitmapset::SeedOf(data[i]));
    bitmapset::ReleaseImage(&data[i]);
    listcommon::MoveLastInto(data, i, used);
    // Clears the vacated slot so that no second copy of the moved record's pointers stays behind.
    std::memset(static_cast<void*>(&data[used - 1]), 0, sizeof(BMPDATA));
    No = static_cast<int32_t>(used - 1);
    seeded_no = No;
    return 1;
}

// `out` must have room for four lines. Edge k runs from corner k to the next one, and for k = 3
// the remainder leads back to corner 0.
int CBitmapList::GetOutsideLine(const BMPDATA* b, LINE* out) {
    if (b == nullptr || out == nullptr) return 0;
    for (int k = 0; k < 4; ++k) {
        LINE& edge = out[k];
        std::memset(&edge, 0, sizeof edge);
        edge.header = b->header;
        const DPT& from = b->corners[k];
        const DPT& to = b->corners[(k + 1) % 4];
        edge.x1 = from.x;
        edge.y1 = from.y;
        edge.x2 = to.x;
        edge.y2 = to.y;
    }
    return 1;
}

int CBitmapList::Selected(const DPT* c1, const DPT* c2, const BMPDATA* b) {
    if (c1 == nullptr || c2 == nullptr || b == nullptr) return 0;
    LINE edges[4];
    GetOutsideLine(b, edges);
    for (const LINE& edge : edges) {
        if (IsRectLine(c1, c2, &edge)) return 1;
    }
    // A rectangle lying inside the image crosses no outline edge, so its own edges are tried
    // against the image's upright box. For a turned image that box is larger than the
    // quadrilateral, and a rectangle in a corner of the box can count as well.
    DPT boxLo;
    DPT boxHi;
    CornerBox(*b, &boxLo, &boxHi);
    // The corners may lie anywhere a caller packed them: their values are
    // read once, never bound by reference.
    const double ax = c1->x, ay = c1->y, bx = c2->x, by = c2->y;
    const double x0 = std::min(ax, bx);
    const double x1 = std::max(ax, bx);
    const double y0 = std::min(ay, by);
    const double y1 = std::max(ay, by);
    // Top, right, bottom and left edges of the rectangle.
    const DPT rectangle[4][2] = {
        {{x0, y1}, {x1, y1}}, {{x1, y1}, {x1, y0}}, {{x1, y0}, {x0, y0}}, {{x0, y0}, {x0, y1}}};
    // The outline lines are reused: their headers stay and their coordinates are replaced.
    for (int k = 0; k < 4; ++k) {
        edges[k].x1 = rectangle[k][0].x;
        edges[k].y1 = rectangle[k][0].y;
        edges[k].x2 = rectangle[k][1].x;
        edges[k].y2 = rectangle[k][1].y;
        if (IsRectLine(&boxLo, &boxHi, &edges[k])) return 1;
    }
    return 0;
}

// Probes the four outline edges alone, without the box step that Selected adds.
int CBitmapList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, Used()) || c1 == nullptr || c2 == nullptr) return 0;
    LINE edges[4];
    GetOutsideLine(&data[i], edges);
    return listcommon::RectProbe(c1, c2).AnyLine(edges, 4, 4) ? 1 : 0;
}

int CBitmapList::GetOutsideRect(const BMPDATA* b, DPT* lo, DPT* hi) {
    if (b == nullptr || lo == nullptr || hi == nullptr) return 0;
    CornerBox(*b, lo, hi);
    return 1;
}

int CBitmapList::GetOutsideRect(long i, DPT* lo, DPT* hi) {
    if (!listcommon::IsIndexIn(i, Used())) return 0;
    return GetOutsideRect(&data[i], lo, hi);
}

// Spans the images of the whole list; an empty list returns 0 and leaves lo and hi unchanged.
int CBitmapList::GetOutsideRect(DPT* lo, DPT* hi) {
    const long used = Used();
    if (used < 1 || lo == nullptr || hi == nullptr) return 0;
    CornerBox(data[0], lo, hi);
    for (long i = 1; i < used; ++i) {
        for (const DPT& corner : data[i].corners) listcommon::WidenToPoint(corner, lo, hi);
    }
    return 1;
}

// Copies the records with their pointers, so on true the image memory belongs to the list and the
// caller must let go of it. On false the caller still owns it.
bool CBitmapList::Install(BMPDATA* records, long count) {
    BMPDATA* fresh = nullptr;
    long capacity = 0;
    // The new array is reserved before the old list is freed, so running out of memory keeps the
    // old images. A count of 0 reserves nothing and simply empties the list.
    if (count > 0 && !listcommon::ReserveStore(fresh, 0, capacity, count)) return false;
    FreeMemory();
    data = fresh;
    no_block = capacity;
    listcommon::IdSeedSum seeds;
    for (long i = 0; i < count; ++i) {
        BMPDATA& rec = data[i];
        rec = records[i];
        // Zeroed because the result of ShapeOf is not looked at; a refused shape would give 0
        // palette entries.
        bitmapset::ImageShape shape{};
        bitmapset::ShapeOf(rec.info_header, &shape);
        MarkAsListImage(&rec, shape);
        rec.header.id = NextId(seeds.ProposedBase());
        seeds.Add(bitmapset::SeedOf(rec));
    }
    No = static_cast<int32_t>(count);
    id_seed = seeds.Sum();
    seeded_no = No;
    return true;
}
