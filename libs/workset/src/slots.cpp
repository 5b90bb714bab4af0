// One element slot of the buffer: the room its attached arrays need, giving
// it those arrays, and copying a record into it by contents.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "work_internal.h"

namespace workset_internal {

namespace {

// Works out how much array room a slot needs, hands out those arrays and fills them from another
// record without sharing pointers. Widen raises a SlotRoom to cover one record after another, so a
// single room can serve them all. Equip then gives a slot arrays of those sizes, either from
// separate allocations or cut from one block through a SlotCutter. EquipArray does this for a
// whole array of slots, with AttachedBytes telling it beforehand how large the block must be.
// CopyContents moves records into slots already equipped, and it relies on the room having been
// widened for the record it copies. Widen, Equip, AttachedBytes, CopiedByteForByte and
// CopyContents switch on the same kinds, so a change to one kind's arrays has to be made in each
// of them.
void Max(long* field, long value) {
    if (value > *field) *field = value;
}
// Returns the larger value instead of writing through a pointer as Max does, so the caller stores
// it into the block's int32_t counts by plain assignment.
int32_t Larger(int32_t field, long value) { return value > field ? static_cast<int32_t>(value) : field; }

// Takes the maximum of each count separately. Hatches with 3 points and 10 lines, then 7 points
// and 2 lines, leave room for 7 points and 10 lines, which fits either one. The boundary counts
// are kept in the pattern_ fields of the room.
void WidenHatch(const HATCH& h, HatchRoom* r) {
    Max(&r->pattern_lines, h.boundary_line_count);
    Max(&r->pattern_circles, h.boundary_circle_count);
    Max(&r->points, h.point_count);
    Max(&r->lines, h.line_count);
    Max(&r->circles, h.circle_count);
    Max(&r->ellipses, h.ellipse_count);
}

// Widens on two levels: how many figures of each type a block holds, and how long the longest
// point array inside each nested type is. Splines of 4, 9 and 6 points set block_spline_points to
// 9, and EquipBlock later gives every spline of the slot 9 points.
void WidenBlock(const OBJECT& o, SlotRoom* r) {
    const OBJ_COUNT n = o.counts;
    r->block.point_count = Larger(r->block.point_count, n.point_count);
    r->block.line_count = Larger(r->block.line_count, n.line_count);
    r->block.circle_count = Larger(r->block.circle_count, n.circle_count);
    r->block.ellipse_count = Larger(r->block.ellipse_count, n.ellipse_count);
    r->block.text_count = Larger(r->block.text_count, n.text_count);
    r->block.spline_count = Larger(r->block.spline_count, n.spline_count);
    r->block.polyline_count = Larger(r->block.polyline_count, n.polyline_count);
    r->block.label_count = Larger(r->block.label_count, n.label_count);
    r->block.balloon_count = Larger(r->block.balloon_count, n.balloon_count);
    r->block.measure_count = Larger(r->block.measure_count, n.measure_count);
    r->block.hatch_count = Larger(r->block.hatch_count, n.hatch_count);
    // A null array still had its count taken into the room above; only the lengths inside its
    // records cannot be read, so they add nothing.
    if (o.splines != nullptr)
        for (int32_t i = 0; i < n.spline_count; ++i) Max(&r->block_spline_points, o.splines[i].count);
    if (o.polylines != nullptr)
        for (int32_t i = 0; i < n.polyline_count; ++i) Max(&r->block_poly_points, o.polylines[i].count);
    if (o.labels != nullptr)
        for (int32_t i = 0; i < n.label_count; ++i) Max(&r->block_label_points, o.labels[i].leader_count);
    if (o.balloons != nullptr)
        for (int32_t i = 0; i < n.balloon_count; ++i)
            Max(&r->block_balloon_points, o.balloons[i].leader_count);
    // All hatches of a block share one HatchRoom, so each nested hatch gets the largest count seen
    // in any of them, field by field.
    if (o.hatchings != nullptr)
        for (int32_t i = 0; i < n.hatch_count; ++i) WidenHatch(o.hatchings[i], &r->block_hatch);
}

// Attached arrays are cut at this alignment from a block's allocation.
constexpr size_t kCutAlign = 8;

// Bytes one array takes from a block, rounded up to a multiple of 8 so that the array cut after it
// starts aligned. 5 items of 12 bytes are 60, which becomes 64. A count of zero or less takes
// nothing.
size_t CutBytes(long n, size_t size) {
    if (n <= 0) return 0;
    // Tested by division because the product itself could wrap. SIZE_MAX marks a size that cannot
    // be had; it is odd, so no rounded size can be mistaken for it. The divisor must not be 0,
    // which holds for a sizeof.
    if (static_cast<unsigned long>(n) > (SIZE_MAX - kCutAlign) / size) return SIZE_MAX;
    return (static_cast<size_t>(n) * size + kCutAlign - 1) / kCutAlign * kCutAlign;
}

}  // namespace

// Hands out the next piece of the block by moving next_ forward. Pieces are not returned one by
// one; they live as long as the block they were cut from.
void* SlotCutter::Cut(long n, size_t size) {
    const size_t bytes = CutBytes(n, size);
    // The limit is what is left between next_ and end_, and an overflowed size of SIZE_MAX fails
    // the same comparison. next_ does not move on failure, so the cutter stays usable and never
    // passes end_.
    if (bytes == 0 || bytes > static_cast<size_t>(end_ - next_)) return nullptr;
    char* p = next_;
    next_ += bytes;
    return p;
}

namespace {

// One attached array: `*field = new array of n T`, cut from `from` or of
// its own; false when it could not be had. A room of 0 gives none.
template <typename T>
bool Give(T** field, long n, SlotCutter* from) {
    *field = nullptr;
    // No room wanted counts as success with a null field, so a null pointer alone does not mean
    // failure; the return value does.
    if (n <= 0) return true;
    *field = static_cast<T*>(from != nullptr ? from->Cut(n, sizeof(T)) : AllocateSlots(n, sizeof(T)));
    return *field != nullptr;
}

// The same for a packed field, which is never bound to a pointer.
#define GIVE(field, n)                          \
    ([&] {                                      \
        decltype(field) p = nullptr;            \
        const bool ok = Give(&p, (n), from);    \
        field = p;                              \
        return ok;                              \
    }())

// Bytes of the arrays GIVE cuts, `items` times `bytes`; the sum stays at
// SIZE_MAX once it gets there.
void NeedBytes(size_t* sum, long items, size_t bytes) {
    // Leaving early on items of zero or less also keeps the division below from having a zero
    // divisor. Once the sum is SIZE_MAX the remainder is 0, so any further positive size takes the
    // first branch and the sum cannot wrap back to a small number.
    if (items <= 0 || bytes == 0) return;
    if (bytes > (SIZE_MAX - *sum) / static_cast<unsigned long>(items)) {
        *sum = SIZE_MAX;
    } else {
        *sum += static_cast<size_t>(items) * bytes;
    }
}
// An array of `n` T, as the cutter rounds it; `items` such arrays.
template <typename T>
void Need(size_t* sum, long n) {
    NeedBytes(sum, 1, CutBytes(n, sizeof(T)));
}
// Rounds each array before multiplying, as the cutter does. Three arrays of 5 items of 12 bytes
// need 3 * 64 = 192 bytes; rounding the 15 items together would give 184 and leave the last cut
// short.
template <typename T>
void NeedEach(size_t* sum, long items, long n) {
    NeedBytes(sum, items, CutBytes(n, sizeof(T)));
}

// Each GIVE stands to the left of `&& ok`, so it runs even after an earlier one failed. That way
// every pointer of the hatch ends up as a new array or null, and none keeps an old value. Writing
// `ok && GIVE(...)` would break this.
bool EquipHatch(HATCH& h, const HatchRoom& r, SlotCutter* from) {
    bool ok = GIVE(h.boundary_lines, r.pattern_lines);
    ok = GIVE(h.boundary_circles, r.pattern_circles) && ok;
    ok = GIVE(h.points, r.points) && ok;
    ok = GIVE(h.lines, r.lines) && ok;
    ok = GIVE(h.circles, r.circles) && ok;
    return GIVE(h.ellipses, r.ellipses) && ok;
}

// Gives the outer arrays first, then the point arrays of the records inside them, since those
// pointers are stored in the outer records. The sizes are the room's, not a particular block's, so
// each nested figure gets the longest length recorded for its type.
bool EquipBlock(OBJECT& o, const SlotRoom& r, SlotCutter* from) {
    const OBJ_COUNT& n = r.block;
    bool ok = GIVE(o.points, n.point_count);
    ok = GIVE(o.lines, n.line_count) && ok;
    ok = GIVE(o.circles, n.circle_count) && ok;
    ok = GIVE(o.ellipses, n.ellipse_count) && ok;
    ok = GIVE(o.texts, n.text_count) && ok;
    ok = GIVE(o.splines, n.spline_count) && ok;
    ok = GIVE(o.polylines, n.polyline_count) && ok;
    ok = GIVE(o.labels, n.label_count) && ok;
    ok = GIVE(o.balloons, n.balloon_count) && ok;
    ok = GIVE(o.measures, n.measure_count) && ok;
    ok = GIVE(o.hatchings, n.hatch_count) && ok;
    // If the outer array could not be had there are no records to hold inner pointers, so the
    // inner loop is skipped; ok is already false by then.
    if (o.splines != nullptr)
        for (int32_t i = 0; i < n.spline_count; ++i)
            ok = GIVE(o.splines[i].points, r.block_spline_points) && ok;
    if (o.polylines != nullptr)
        for (int32_t i = 0; i < n.polyline_count; ++i)
            ok = GIVE(o.polylines[i].points, r.block_poly_points) && ok;
    if (o.labels != nullptr)
        for (int32_t i = 0; i < n.label_count; ++i)
            ok = GIVE(o.labels[i].leader_points, r.block_label_points) && ok;
    if (o.balloons != nullptr)
        for (int32_t i = 0; i < n.balloon_count; ++i)
            ok = GIVE(o.balloons[i].leader_points, r.block_balloon_points) && ok;
    if (o.hatchings != nullptr)
        for (int32_t i = 0; i < n.hatch_count; ++i) ok = EquipHatch(o.hatchings[i], r.block_hatch, from) && ok;
    // A nested array may be null only where its count is zero or less.
    return ok && (n.spline_count <= 0 || o.splines) && (n.polyline_count <= 0 || o.polylines) &&
           (n.label_count <= 0 || o.labels) && (n.balloon_count <= 0 || o.balloons) &&
           (n.hatch_count <= 0 || o.hatchings);
}

// `n` records from one array into another, when there are any.
template <typename T>
void Items(const T* from, T* to, long n) {
    // Copies without knowing the room behind `to`, so the caller must have equipped it for at
    // least n records; widening the room with the source record before Equip ensures that. The two
    // ranges must not overlap. Meant for records without pointers of their own, as the bytes are
    // taken as they are.
    if (n > 0 && from != nullptr && to != nullptr) std::memcpy(to, from, static_cast<size_t>(n) * sizeof(T));
}

// Copies field by field rather than as one record, because t's six array pointers belong to the
// target slot and must survive. Counts are copied and the items go into the arrays t already has.
void CopyHatch(const HATCH& f, HATCH& t) {
    std::memcpy(&t.head, &f.head, sizeof(f.head));
    std::memcpy(&t.loops, &f.loops, sizeof(f.loops));
    t.boundary_line_count = f.boundary_line_count;
    t.boundary_circle_count = f.boundary_circle_count;
    Items(f.boundary_lines, t.boundary_lines, f.boundary_line_count);
    Items(f.boundary_circles, t.boundary_circles, f.boundary_circle_count);
    t.point_count = f.point_count;
    t.line_count = f.line_count;
    t.circle_count = f.circle_count;
    t.ellipse_count = f.ellipse_count;
    Items(f.points, t.points, f.point_count);
    Items(f.lines, t.lines, f.line_count);
    Items(f.circles, t.circles, f.circle_count);
    Items(f.ellipses, t.ellipses, f.ellipse_count);
}

// Used for polylines and splines, so it touches just the fields the two share. A spline's type and
// reserved fields must be copied by the caller.
template <typename T>
void CopyPointed(const T& f, T& t) {  // a figure header, a count, a point array
    t.header = f.header;
    t.count = f.count;
    Items(f.points, t.points, f.count);
}

template <typename T>
void CopyLeader(const T& f, T& t) {  // label and balloon: all but the pointer
    // The memcpy overwrites the pointer with the source's. Without putting the slot's own pointer
    // back, both records would refer to one array and the slot would lose track of its own.
    DPT* keep = t.leader_points;
    std::memcpy(&t, &f, sizeof(T));
    t.leader_points = keep;
    Items(f.leader_points, t.leader_points, f.leader_count);
}

// Figures without pointers are copied as whole arrays. Splines, polylines, labels, balloons and
// hatches go one by one, because copying their arrays as bytes would replace the target's inner
// pointers with the source's.
void CopyBlock(const OBJECT& f, OBJECT& t) {
    t.head = f.head;
    t.counts = f.counts;
    const OBJ_COUNT n = f.counts;
    Items(f.points, t.points, n.point_count);
    Items(f.lines, t.lines, n.line_count);
    Items(f.circles, t.circles, n.circle_count);
    Items(f.ellipses, t.ellipses, n.ellipse_count);
    Items(f.texts, t.texts, n.text_count);
    if (f.splines != nullptr && t.splines != nullptr)
        for (int32_t i = 0; i < n.spline_count; ++i) {
            // Written out by field so that t.splines[i].points keeps the array given by
            // EquipBlock; the points are then copied into it.
            t.splines[i].header = f.splines[i].header;
            t.splines[i].type = f.splines[i].type;
            t.splines[i].reserved = f.splines[i].reserved;
            t.splines[i].count = f.splines[i].count;
            Items(f.splines[i].points, t.splines[i].points, f.splines[i].count);
        }
    if (f.polylines != nullptr && t.polylines != nullptr)
        for (int32_t i = 0; i < n.polyline_count; ++i) CopyPointed(f.polylines[i], t.polylines[i]);
    if (f.labels != nullptr && t.labels != nullptr)
        for (int32_t i = 0; i < n.label_count; ++i) CopyLeader(f.labels[i], t.labels[i]);
    if (f.balloons != nullptr && t.balloons != nullptr)
        for (int32_t i = 0; i < n.balloon_count; ++i) CopyLeader(f.balloons[i], t.balloons[i]);
    // Dimensions and hatchings too: a copy whose counts claim them holds them.
    Items(f.measures, t.measures, n.measure_count);
    if (f.hatchings != nullptr && t.hatchings != nullptr)
        for (int32_t i = 0; i < n.hatch_count; ++i) CopyHatch(f.hatchings[i], t.hatchings[i]);
}

}  // namespace

// Size of the pixel array as the bitmap's header describes it. Widen uses it for the room and
// CopyContents for the copy, so both arrive at the same number for the same record.
long BitmapPixelBytes(const BMPDATA& b) {
    const BITMAPINFOHEADER info = b.info_header;
    const int64_t width = info.biWidth;
    // A negative height marks a bitmap stored from the top row down; its size is the same. The
    // value is widened before the sign is turned, as the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const int64_t height = info.biHeight < 0 ? -static_cast<int64_t>(info.biHeight) : info.biHeight;
    if (width <= 0 || info.biBitCount == 0) return 0;
    // Rows of a Windows bitmap are padded to 4 bytes. A width of 5 at 24 bits is 120 bits; (120 +
    // 31) / 32 = 4 words, so a row takes 16 bytes, not 15.
    const int64_t stride = (width * info.biBitCount + 31) / 32 * 4;
    const int64_t bytes = stride * height;
    return bytes > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<long>(bytes);
}

// Raises r where this record needs more and never lowers it, so the caller can run it over any
// number of records in any order. Fields such as points, lines, items and bytes are reused with a
// different meaning per kind, so one SlotRoom must serve one kind only.
void Widen(int kind, const char* record, SlotRoom* r) {
    switch (kind) {
        case kObjHatch:
            WidenHatch(*reinterpret_cast<const HATCH*>(record), &r->hatch);
            break;
        case kObjObject:
            WidenBlock(*reinterpret_cast<const OBJECT*>(record), r);
            break;
        case kObjLink: {
            const LINK& l = *reinterpret_cast<const LINK*>(record);
            // pairs is the number of levels and heads the longest head list among them. Levels
            // with 2, 5 and 3 heads give pairs 3 and heads 5, and Equip then makes 3 lists of 5.
            Max(&r->pairs, l.level_count);
            if (l.levels != nullptr)
                for (int32_t i = 0; i < l.level_count; ++i) Max(&r->heads, l.levels[i].head_count);
            break;
        }
        case kObjStair: {
            const STAIR& s = *reinterpret_cast<const STAIR*>(record);
            Max(&r->lines, s.line_count);
            Max(&r->circles, s.circle_count);
            break;
        }
        case kObjKutai: {
            const KUTAI& k = *reinterpret_cast<const KUTAI*>(record);
            // One pair of numbers covers the record's own figures and those of its frames, so each
            // frame later gets room for the largest of them all.
            Max(&r->lines, k.line_count);
            Max(&r->circles, k.circle_count);
            for (const FRM_KTI& f : k.frames) {
                Max(&r->lines, f.line_count);
                Max(&r->circles, f.circle_count);
            }
            break;
        }
        case kObjMtext:
            Max(&r->bytes, reinterpret_cast<const MTEXT*>(record)->head.text_bytes);
            break;
        case kObjBitmap: {
            const BMPDATA& b = *reinterpret_cast<const BMPDATA*>(record);
            const BITMAPINFOHEADER info = b.info_header;
            // The palette is kept as bytes, 4 for each colour: 256 colours give 1024. The cap
            // keeps the product at 0x7FFFFFFC at most, which still fits a 32-bit long.
            // CopyContents applies the same cap, so it does not copy more entries than were
            // counted here.
            Max(&r->bytes, static_cast<long>(std::min<DWORD>(info.biClrUsed, 0x1FFFFFFF)) * 4);
            Max(&r->pixel_bytes, BitmapPixelBytes(b));
            break;
        }
        case kObjPoly:
            Max(&r->points, reinterpret_cast<const POLY*>(record)->count);
            break;
        case kObjSpline:
            Max(&r->points, reinterpret_cast<const SPLN*>(record)->count);
            break;
        case kObjLabel:
            Max(&r->points, reinterpret_cast<const LABEL*>(record)->leader_count);
            break;
        case kObjBalloon:
            Max(&r->points, reinterpret_cast<const BALLOON*>(record)->leader_count);
            break;
        case kObjContour:
            Max(&r->points, reinterpret_cast<const CONTOUR*>(record)->head.vertex_count);
            break;
        case kObjSurvey:
            Max(&r->points, reinterpret_cast<const SURVEY*>(record)->head.point_count);
            break;
        case kObjSection: {
            const SECTION& s = *reinterpret_cast<const SECTION*>(record);
            // The blocks of a section share block_lines and block_texts, so the fullest block
            // decides the room for each of them.
            Max(&r->rows, s.head.row_count);
            Max(&r->lines, s.line_count);
            Max(&r->texts, s.text_count);
            Max(&r->table_lines, s.table_line_count);
            Max(&r->table_texts, s.table_text_count);
            for (const PROFILE_BLOCK& b : s.blocks) {
                Max(&r->block_lines, b.line_count);
                Max(&r->block_texts, b.text_count);
            }
            break;
        }
        case kObjRebar: {
            const RCBONE& b = *reinterpret_cast<const RCBONE*>(record);
            Max(&r->lines, b.line_count);
            Max(&r->circles, b.circle_count);
            Max(&r->items, b.item_count);
            break;
        }
        case kObjClosoid:
            Max(&r->points, reinterpret_cast<const CLOSOID*>(record)->head.point_count);
            break;
        case kObjRoad: {
            const ROAD& d = *reinterpret_cast<const ROAD*>(record);
            // Stations use the items field here, as rebar items do for their kind. poly_points is
            // the longest polyline, and every polyline of the slot gets that length.
            Max(&r->items, d.head.station_count);
            Max(&r->polylines, d.polyline_count);
            Max(&r->arcs, d.arc_count);
            if (d.polylines != nullptr)
                for (int32_t i = 0; i < d.polyline_count; ++i) Max(&r->poly_points, d.polylines[i].count);
            break;
        }
        default:
            break;  // whole records
    }
}

// With a cutter the arrays come out of its block; with a null `from` each one is allocated by
// itself. Existing pointers in the slot are overwritten without being released, so the slot must
// not own arrays when it comes here. On false some arrays may already have been given, and
// clearing up is left to the caller.
bool Equip(int kind, char* slot, const SlotRoom& r, SlotCutter* from) {
    switch (kind) {
        case kObjHatch:
            return EquipHatch(*reinterpret_cast<HATCH*>(slot), r.hatch, from);
        case kObjObject:
            return EquipBlock(*reinterpret_cast<OBJECT*>(slot), r, from);
        case kObjLink: {
            LINK& l = *reinterpret_cast<LINK*>(slot);
            // A link gets at least one level with one head even when the room is 0, so neither
            // pointer is null after success. AttachedBytes applies the same minimum and must keep
            // doing so.
            const long pairs = std::max(r.pairs, 1L);
            // Stops at once on failure, as the loop below would write through a null levels
            // pointer.
            if (!GIVE(l.levels, pairs)) return false;
            bool ok = true;
            for (long i = 0; i < pairs; ++i) ok = GIVE(l.levels[i].heads, std::max(r.heads, 1L)) && ok;
            return ok;
        }
        case kObjStair: {
            STAIR& s = *reinterpret_cast<STAIR*>(slot);
            const bool ok = GIVE(s.lines, r.lines);
            return GIVE(s.circles, r.circles) && ok;
        }
        case kObjKutai: {
            bool ok = true;
            // Only the frames are given arrays; the record's own lines and circles get none here.
            for (FRM_KTI& f : reinterpret_cast<KUTAI*>(slot)->frames) {
                ok = GIVE(f.lines, r.lines) && ok;
                ok = GIVE(f.circles, r.circles) && ok;
            }
            return ok;
        }
        case kObjMtext:
            return GIVE(reinterpret_cast<MTEXT*>(slot)->text, r.bytes);
        case kObjBitmap: {
            BMPDATA& b = *reinterpret_cast<BMPDATA*>(slot);
            // Turns the bytes recorded by Widen back into palette entries: 1024 bytes give 256.
            const bool ok = GIVE(b.palette, r.bytes / 4);
            return GIVE(b.pixels, r.pixel_bytes) && ok;
        }
        case kObjPoly:
            return GIVE(reinterpret_cast<POLY*>(slot)->points, r.points);
        case kObjSpline:
            return GIVE(reinterpret_cast<SPLN*>(slot)->points, r.points);
        case kObjLabel:
            return GIVE(reinterpret_cast<LABEL*>(slot)->leader_points, r.points);
        case kObjBalloon:
            return GIVE(reinterpret_cast<BALLOON*>(slot)->leader_points, r.points);
        case kObjContour:
            return GIVE(reinterpret_cast<CONTOUR*>(slot)->vertices, r.points);
        case kObjSurvey: {
            SURVEY& s = *reinterpret_cast<SURVEY*>(slot);
            // points and figures run in parallel, one figure for each point, so both take the same
            // length.
            const bool ok = GIVE(s.points, r.points);
            return GIVE(s.figures, r.points) && ok;
        }
        case kObjSection: {
            SECTION& s = *reinterpret_cast<SECTION*>(slot);
            bool ok = GIVE(s.rows, r.rows);
            ok = GIVE(s.lines, r.lines) && ok;
            ok = GIVE(s.texts, r.texts) && ok;
            ok = GIVE(s.table_lines, r.table_lines) && ok;
            ok = GIVE(s.table_texts, r.table_texts) && ok;
            for (PROFILE_BLOCK& b : s.blocks) {
                ok = GIVE(b.lines, r.block_lines) && ok;
                ok = GIVE(b.texts, r.block_texts) && ok;
            }
            return ok;
        }
        case kObjRebar: {
            RCBONE& b = *reinterpret_cast<RCBONE*>(slot);
            bool ok = GIVE(b.lines, r.lines);
            ok = GIVE(b.circles, r.circles) && ok;
            return GIVE(b.items, r.items) && ok;
        }
        case kObjClosoid:
            return GIVE(reinterpret_cast<CLOSOID*>(slot)->points, r.points);
        case kObjRoad: {
            ROAD& d = *reinterpret_cast<ROAD*>(slot);
            bool ok = GIVE(d.stations, r.items);
            ok = GIVE(d.arcs, r.arcs) && ok;
            // The stations and arcs are asked for first, so their fields are already set when this
            // returns early. With a room of 0 it succeeds with null and the loop below does not
            // run.
            if (!GIVE(d.polylines, r.polylines)) return false;
            for (long i = 0; i < r.polylines; ++i) ok = GIVE(d.polylines[i].points, r.poly_points) && ok;
            return ok;
        }
        default:
            return true;
    }
}

namespace {

// The element type of an attached array field of T.
#define ITEM(T, field) std::remove_pointer_t<decltype(T::field)>

void NeedHatch(size_t* sum, const HatchRoom& r) {
    Need<ITEM(HATCH, boundary_lines)>(sum, r.pattern_lines);
    Need<ITEM(HATCH, boundary_circles)>(sum, r.pattern_circles);
    Need<ITEM(HATCH, points)>(sum, r.points);
    Need<ITEM(HATCH, lines)>(sum, r.lines);
    Need<ITEM(HATCH, circles)>(sum, r.circles);
    Need<ITEM(HATCH, ellipses)>(sum, r.ellipses);
}

}  // namespace

// In step with Equip: each array it gives, as the cutter cuts it.
size_t AttachedBytes(int kind, const SlotRoom& r) {
    // Total for one slot. 0 means there is nothing to attach, SIZE_MAX that the size cannot be
    // expressed. An array that Equip gives but this does not count would leave the cutter short
    // before the last slot is done, and EquipArray would then fail.
    size_t sum = 0;
    switch (kind) {
        case kObjHatch:
            NeedHatch(&sum, r.hatch);
            break;
        case kObjObject: {
            const OBJ_COUNT& n = r.block;
            Need<ITEM(OBJECT, points)>(&sum, n.point_count);
            Need<ITEM(OBJECT, lines)>(&sum, n.line_count);
            Need<ITEM(OBJECT, circles)>(&sum, n.circle_count);
            Need<ITEM(OBJECT, ellipses)>(&sum, n.ellipse_count);
            Need<ITEM(OBJECT, texts)>(&sum, n.text_count);
            Need<ITEM(OBJECT, splines)>(&sum, n.spline_count);
            Need<ITEM(OBJECT, polylines)>(&sum, n.polyline_count);
            Need<ITEM(OBJECT, labels)>(&sum, n.label_count);
            Need<ITEM(OBJECT, balloons)>(&sum, n.balloon_count);
            Need<ITEM(OBJECT, measures)>(&sum, n.measure_count);
            Need<ITEM(OBJECT, hatchings)>(&sum, n.hatch_count);
            NeedEach<ITEM(SPLN, points)>(&sum, n.spline_count, r.block_spline_points);
            NeedEach<ITEM(POLY, points)>(&sum, n.polyline_count, r.block_poly_points);
            NeedEach<ITEM(LABEL, leader_points)>(&sum, n.label_count, r.block_label_points);
            NeedEach<ITEM(BALLOON, leader_points)>(&sum, n.balloon_count, r.block_balloon_points);
            // Adds up one hatch first, each of its arrays already rounded, then multiplies by the
            // number of hatches. An overflow inside the single hatch carries through to the total.
            size_t hatch = 0;
            NeedHatch(&hatch, r.block_hatch);
            NeedBytes(&sum, n.hatch_count, hatch);
            break;
        }
        case kObjLink: {
            const long pairs = std::max(r.pairs, 1L);
            Need<ITEM(LINK, levels)>(&sum, pairs);
            NeedEach<ITEM(NEST_LEVEL, heads)>(&sum, pairs, std::max(r.heads, 1L));
            break;
        }
        case kObjStair:
            Need<ITEM(STAIR, lines)>(&sum, r.lines);
            Need<ITEM(STAIR, circles)>(&sum, r.circles);
            break;
        case kObjKutai:
            // The 2 is the number of frames in the record, the same ones Equip walks; the two must
            // change together.
            NeedEach<ITEM(FRM_KTI, lines)>(&sum, 2, r.lines);
            NeedEach<ITEM(FRM_KTI, circles)>(&sum, 2, r.circles);
            break;
        case kObjMtext:
            Need<ITEM(MTEXT, text)>(&sum, r.bytes);
            break;
        case kObjBitmap:
            Need<ITEM(BMPDATA, palette)>(&sum, r.bytes / 4);
            Need<ITEM(BMPDATA, pixels)>(&sum, r.pixel_bytes);
            break;
        case kObjPoly:
            Need<ITEM(POLY, points)>(&sum, r.points);
            break;
        case kObjSpline:
            Need<ITEM(SPLN, points)>(&sum, r.points);
            break;
        case kObjLabel:
            Need<ITEM(LABEL, leader_points)>(&sum, r.points);
            break;
        case kObjBalloon:
            Need<ITEM(BALLOON, leader_points)>(&sum, r.points);
            break;
        case kObjContour:
            Need<ITEM(CONTOUR, vertices)>(&sum, r.points);
            break;
        case kObjSurvey:
            Need<ITEM(SURVEY, points)>(&sum, r.points);
            Need<ITEM(SURVEY, figures)>(&sum, r.points);
            break;
        case kObjSection:
            Need<ITEM(SECTION, rows)>(&sum, r.rows);
            Need<ITEM(SECTION, lines)>(&sum, r.lines);
            Need<ITEM(SECTION, texts)>(&sum, r.texts);
            Need<ITEM(SECTION, table_lines)>(&sum, r.table_lines);
            Need<ITEM(SECTION, table_texts)>(&sum, r.table_texts);
            // Each block gets its own pair of arrays, whether it is in use or not, so the full
            // number of blocks is counted.
            NeedEach<ITEM(PROFILE_BLOCK, lines)>(&sum, kSectionBlocks, r.block_lines);
            NeedEach<ITEM(PROFILE_BLOCK, texts)>(&sum, kSectionBlocks, r.block_texts);
            break;
        case kObjRebar:
            Need<ITEM(RCBONE, lines)>(&sum, r.lines);
            Need<ITEM(RCBONE, circles)>(&sum, r.circles);
            Need<ITEM(RCBONE, items)>(&sum, r.items);
            break;
        case kObjClosoid:
            Need<ITEM(CLOSOID, points)>(&sum, r.points);
            break;
        case kObjRoad:
            Need<ITEM(ROAD, stations)>(&sum, r.items);
            Need<ITEM(ROAD, arcs)>(&sum, r.arcs);
            Need<ITEM(ROAD, polylines)>(&sum, r.polylines);
            NeedEach<ITEM(POLY, points)>(&sum, r.polylines, r.poly_points);
            break;
        default:
            break;
    }
    return sum;
}

#undef ITEM

// Equips all slots from one allocation. On success *attached describes the block that holds every
// array, and it must live as long as the slots use them; on failure, or when nothing is attached,
// it stays empty.
bool EquipArray(int kind, char* array, long slots, const SlotRoom& room, AttachedBlock* attached) {
    *attached = AttachedBlock{};
    // A null array is fine only when there are no slots: null with 0 slots gives true, null with 3
    // gives false. An existing array with no slots has nothing to be done and gives true.
    if (array == nullptr || slots <= 0) return array != nullptr || slots <= 0;
    const size_t each = AttachedBytes(kind, room);
    if (each == 0) return true;
    // A head before the first array: no array then starts where the
    // allocation does, so that a release of one array alone can never
    // return the whole allocation.
    constexpr size_t kHead = 16;
    // The division leaves space for the head as well, so kHead + slots * each below cannot wrap.
    // For 3 slots of 64 bytes the block is 16 + 192 = 208 bytes.
    if (each == SIZE_MAX || static_cast<unsigned long>(slots) > (SIZE_MAX - kHead) / each) return false;
    const size_t bytes = kHead + static_cast<size_t>(slots) * each;
    char* block = static_cast<char*>(AllocateSlots(1, bytes));
    if (block == nullptr) return false;
    // Starting after the head keeps the alignment, since 16 is a multiple of the 8 the pieces are
    // cut at.
    SlotCutter cutter(block + kHead, block + bytes);
    const size_t size = WorkObjRecordSize(kind);
    for (long i = 0; i < slots; ++i) {
        if (!Equip(kind, array + static_cast<size_t>(i) * size, room, &cutter)) {
            // Slots equipped before the failing one already point into the block, so the pointers
            // are cleared before it is released. Whole records are wiped, which loses nothing only
            // because the caller passes slots that are still zero.
            std::memset(array, 0, static_cast<size_t>(slots) * size);  // the slots were zeroed
            ReleaseAttached(block);
            return false;
        }
    }
    *attached = AttachedBlock{block, bytes};
    return true;
}

// False for the kinds that carry attached arrays: copying their bytes would leave two records
// pointing to the same arrays. Any other value, unknown ones included, gives true and matches the
// default case of CopyContents.
bool CopiedByteForByte(int kind) {
    switch (kind) {
        case kObjHatch: case kObjObject: case kObjLink: case kObjStair: case kObjKutai: case kObjMtext:
        case kObjBitmap: case kObjPoly: case kObjSpline: case kObjLabel: case kObjBalloon: case kObjContour:
        case kObjSurvey: case kObjSection: case kObjRebar: case kObjClosoid: case kObjRoad:
            return false;
        default:
            return true;
    }
}

// Every kind with a case of its own here is one CopiedByteForByte answers
// false for.
void CopyContents(int kind, const char* from, char* to) {
    // The target must already be equipped for this kind with room for the source's counts. Its
    // pointers are kept while the counts, heads and array contents are taken over, so source and
    // target stay independent afterwards.
    switch (kind) {
        case kObjHatch:
            CopyHatch(*reinterpret_cast<const HATCH*>(from), *reinterpret_cast<HATCH*>(to));
            break;
        case kObjObject:
            CopyBlock(*reinterpret_cast<const OBJECT*>(from), *reinterpret_cast<OBJECT*>(to));
            break;
        case kObjLink: {
            const LINK& f = *reinterpret_cast<const LINK*>(from);
            LINK& t = *reinterpret_cast<LINK*>(to);
            t.level_count = f.level_count;
            t.head = f.head;
            if (f.levels != nullptr && t.levels != nullptr)
                for (int32_t i = 0; i < f.level_count; ++i) {
                    // Head lists are filled level by level, since copying the level records whole
                    // would overwrite the target's heads pointers.
                    t.levels[i].head_count = f.levels[i].head_count;
                    Items(f.levels[i].heads, t.levels[i].heads, f.levels[i].head_count);
                }
            break;
        }
        case kObjStair: {
            const STAIR& f = *reinterpret_cast<const STAIR*>(from);
            STAIR& t = *reinterpret_cast<STAIR*>(to);
            t.head = f.head;
            t.line_count = f.line_count;
            t.circle_count = f.circle_count;
            Items(f.lines, t.lines, f.line_count);
            Items(f.circles, t.circles, f.circle_count);
            break;
        }
        case kObjKutai: {
            const KUTAI& f = *reinterpret_cast<const KUTAI*>(from);
            KUTAI& t = *reinterpret_cast<KUTAI*>(to);
            t.head = f.head;
            for (int b = 0; b < 2; ++b) {
                t.frames[b].line_count = f.frames[b].line_count;
                t.frames[b].circle_count = f.frames[b].circle_count;
                Items(f.frames[b].lines, t.frames[b].lines, f.frames[b].line_count);
                Items(f.frames[b].circles, t.frames[b].circles, f.frames[b].circle_count);
            }
            t.line_count = f.line_count;
            t.circle_count = f.circle_count;
            // These figures are copied up to kElementFigures, however high the count is, because
            // the record's own lines and circles are not among the arrays Equip sizes. The frames
            // above have arrays of their own and are copied by their full counts.
            Items(f.lines, t.lines, std::min<long>(f.line_count, kElementFigures));
            Items(f.circles, t.circles, std::min<long>(f.circle_count, kElementFigures));
            break;
        }
        case kObjMtext: {
            const MTEXT& f = *reinterpret_cast<const MTEXT*>(from);
            MTEXT& t = *reinterpret_cast<MTEXT*>(to);
            t.head = f.head;
            Items(f.text, t.text, f.head.text_bytes);
            break;
        }
        case kObjBitmap: {
            const BMPDATA& f = *reinterpret_cast<const BMPDATA*>(from);
            BMPDATA& t = *reinterpret_cast<BMPDATA*>(to);
            t.header = f.header;
            std::memcpy(t.corners, f.corners, sizeof(f.corners));
            t.file_header = f.file_header;
            t.info_header = f.info_header;
            const BITMAPINFOHEADER info = f.info_header;
            // Counted in palette entries, not bytes, because Items multiplies by the entry size
            // itself.
            Items(f.palette, t.palette, static_cast<long>(std::min<DWORD>(info.biClrUsed, 0x1FFFFFFF)));
            Items(f.pixels, t.pixels, BitmapPixelBytes(f));
            break;
        }
        case kObjPoly:
            CopyPointed(*reinterpret_cast<const POLY*>(from), *reinterpret_cast<POLY*>(to));
            break;
        case kObjSpline: {
            const SPLN& f = *reinterpret_cast<const SPLN*>(from);
            SPLN& t = *reinterpret_cast<SPLN*>(to);
            // Set here because CopyPointed leaves these two alone; it then copies the header, the
            // count and the points.
            t.type = f.type;
            t.reserved = f.reserved;
            CopyPointed(f, t);
            break;
        }
        case kObjLabel:
            CopyLeader(*reinterpret_cast<const LABEL*>(from), *reinterpret_cast<LABEL*>(to));
            break;
        case kObjBalloon:
            CopyLeader(*reinterpret_cast<const BALLOON*>(from), *reinterpret_cast<BALLOON*>(to));
            break;
        case kObjContour: {
            const CONTOUR& f = *reinterpret_cast<const CONTOUR*>(from);
            CONTOUR& t = *reinterpret_cast<CONTOUR*>(to);
            t.head = f.head;
            Items(f.vertices, t.vertices, f.head.vertex_count);
            break;
        }
        case kObjSurvey: {
            const SURVEY& f = *reinterpret_cast<const SURVEY*>(from);
            SURVEY& t = *reinterpret_cast<SURVEY*>(to);
            t.head = f.head;
            Items(f.points, t.points, f.head.point_count);
            Items(f.figures, t.figures, f.head.point_count);
            break;
        }
        case kObjSection: {
            const SECTION& f = *reinterpret_cast<const SECTION*>(from);
            SECTION& t = *reinterpret_cast<SECTION*>(to);
            t.head = f.head;
            Items(f.rows, t.rows, f.head.row_count);
            t.line_count = f.line_count;
            t.text_count = f.text_count;
            Items(f.lines, t.lines, f.line_count);
            Items(f.texts, t.texts, f.text_count);
            t.table_line_count = f.table_line_count;
            t.table_text_count = f.table_text_count;
            Items(f.table_lines, t.table_lines, f.table_line_count);
            Items(f.table_texts, t.table_texts, f.table_text_count);
            // Blocks are copied whether used or not, so that the target does not keep a name, flag
            // or count from a record it held before.
            for (int b = 0; b < kSectionBlocks; ++b) {
                const PROFILE_BLOCK& fb = f.blocks[b];
                PROFILE_BLOCK& tb = t.blocks[b];
                tb.used = fb.used;
                std::memcpy(tb.name, fb.name, sizeof(fb.name));
                tb.line_count = fb.line_count;
                tb.text_count = fb.text_count;
                Items(fb.lines, tb.lines, fb.line_count);
                Items(fb.texts, tb.texts, fb.text_count);
            }
            break;
        }
        case kObjRebar: {
            const RCBONE& f = *reinterpret_cast<const RCBONE*>(from);
            RCBONE& t = *reinterpret_cast<RCBONE*>(to);
            t.head = f.head;
            t.line_count = f.line_count;
            t.circle_count = f.circle_count;
            t.item_count = f.item_count;
            Items(f.lines, t.lines, f.line_count);
            Items(f.circles, t.circles, f.circle_count);
            Items(f.items, t.items, f.item_count);
            break;
        }
        case kObjClosoid: {
            const CLOSOID& f = *reinterpret_cast<const CLOSOID*>(from);
            CLOSOID& t = *reinterpret_cast<CLOSOID*>(to);
            t.head = f.head;
            Items(f.points, t.points, f.head.point_count);
            break;
        }
        case kObjRoad: {
            const ROAD& f = *reinterpret_cast<const ROAD*>(from);
            ROAD& t = *reinterpret_cast<ROAD*>(to);
            t.head = f.head;
            Items(f.stations, t.stations, f.head.station_count);
            t.centre_length = f.centre_length;
            t.polyline_count = f.polyline_count;
            t.arc_count = f.arc_count;
            // Each polyline keeps its own point array in the target and takes over only the
            // header, the count and the points.
            if (f.polylines != nullptr && t.polylines != nullptr)
                for (int32_t i = 0; i < f.polyline_count; ++i) CopyPointed(f.polylines[i], t.polylines[i]);
            Items(f.arcs, t.arcs, f.arc_count);
            break;
        }
        default:
            // Kinds without attached arrays hold no pointers that Equip set, so the record's bytes
            // are the whole of its contents.
            std::memcpy(to, from, WorkObjRecordSize(kind));
            break;
    }
}

}  // namespace workset_internal
