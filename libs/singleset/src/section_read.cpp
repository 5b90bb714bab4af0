// Reading the single-figure section in every version.
//
// The file is untrusted. The counts are checked against the bytes the file
// still holds before the store changes, so a section cut short is refused
// with the store as it was. The records then come over kind by kind in
// pieces of about a megabyte: a copy of the whole section beside the store
// would cost as much memory again as the drawing's records. A read that
// fails on the way (the file shrank or could not be read) leaves the store
// empty, as a store that cannot page does: half a drawing would pass for a
// whole one.
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "platform/file.h"
#include "section_coords.h"
#include "section_format.h"
#include "section_io.h"
#include "section_text.h"
#include "store_internal.h"
#include "zeminfo/zeminfo.h"

using namespace section;

namespace {

CSingleList::SectionError g_lastError = CSingleList::kSectionOk;

// What one read of the file brings over at most: whole pages of a kind.
constexpr uint64_t kPieceBytes = uint64_t{1} << 20;

// ---------------------------------------------------------------- planning

// The counts of the section and the bytes each kind takes in the file.
struct PlannedSection {
    int32_t count[kKindSlots] = {};
    uint64_t bytes[kStoreKinds] = {};
    uint64_t fifth = 0;  // the fifth kind's, skipped before the texts
};

uint64_t KindBytes(const Layout& layout, int slot, int32_t count) {
    uint64_t records = static_cast<uint64_t>(count);
    if (layout.paged) records = (records + kPageRecords - 1) / kPageRecords * kPageRecords;
    return records * layout.size[slot];
}

uint32_t CountBlockBytes(const Layout& layout) {
    switch (layout.place) {
        case Place::kFileStart:
            return kOldCountBlockBytes;
        case Place::kBehindHeader6:
            return kCountBlock6Bytes;
        default:
            return kCountBlock5Bytes;
    }
}

// Reads exactly `bytes`, in pieces the file class can take.
bool ReadFully(CFile* file, void* buffer, uint64_t bytes) {
    auto* to = static_cast<uint8_t*>(buffer);
    while (bytes > 0) {
        UINT part = static_cast<UINT>(std::min<uint64_t>(bytes, 1u << 30));
        if (file->Read(to, part) != part) return false;
        to += part;
        bytes -= part;
    }
    return true;
}

// The counts of the block at the file's position, negative counts as 0,
// in the six slots of the old blocks (the fifth kind 0 from 4.0 on).
bool ReadCounts(CFile* file, const Layout& layout, int32_t (&count)[kKindSlots]) {
    int32_t block[kOldCountBlockBytes / sizeof(int32_t)] = {};
    if (!ReadFully(file, block, CountBlockBytes(layout))) return false;
    for (int slot = 0; slot < kKindSlots; ++slot) count[slot] = 0;
    if (layout.place == Place::kBehindHeader5) {
        for (int k = 0; k < kStoreKinds; ++k) count[kStoreKindSlot[k]] = std::max(block[k], 0);
    } else {
        for (int slot = 0; slot < kKindSlots; ++slot) count[slot] = std::max(block[slot], 0);
    }
    return true;
}

// Reads the counts and checks that the file holds all the records they
// announce; the file is left at the first kind's records.
CSingleList::SectionError PlanSection(CFile* file, const Layout& layout, PlannedSection* plan) {
    if (layout.place == Place::kFileStart) file->Seek(0, CFile::begin);
    const uint64_t length = file->GetLength();
    if (!ReadCounts(file, layout, plan->count)) return CSingleList::kSectionTruncated;
    uint64_t position =
        layout.place == Place::kFileStart ? kOldFiguresOffset : file->GetPosition();
    uint64_t total = 0;
    for (int slot = 0; slot < kKindSlots; ++slot)
        total += KindBytes(layout, slot, plan->count[slot]);
    if (position > length || total > length - position) return CSingleList::kSectionTruncated;
    for (int k = 0; k < kStoreKinds; ++k) plan->bytes[k] = KindBytes(layout, kStoreKindSlot[k], plan->count[kStoreKindSlot[k]]);
    plan->fifth = KindBytes(layout, kFifth, plan->count[kFifth]);
    file->Seek(static_cast<LONGLONG>(position), CFile::begin);
    return CSingleList::kSectionOk;
}

// ---------------------------------------------------------------- conversion

template <typename Old>
Old Take(const uint8_t* raw) {
    Old record;
    std::memcpy(&record, raw, sizeof record);
    return record;
}

// Converts the old records into the current ones, moving their coordinates
// onto the current origin with the live drawing table.
class Converter {
public:
    explicit Converter(Form form) : form_(form), table_(CZemInfo::_tbl) {}

    void Point(const uint8_t* raw, PTDT* out);
    void Line(const uint8_t* raw, LINE* out);
    void Circle(const uint8_t* raw, CIRL* out);
    void Ellipse(const uint8_t* raw, DAEN* out);
    void Text(const uint8_t* raw, S_WORD* out);

private:
    bool Is40() const { return form_ == Form::k40; }
    bool HasFig20() const { return form_ == Form::k20 || form_ == Form::k30; }
    DPT Move(double x, double y, int group) const {
        GroupShift s = ShiftOfGroup(*table_, group);
        return Is40() ? From40({x, y}, s) : FromOldY({x, y}, s);
    }
    template <typename OldText>
    void TextBody(const OldText& r, S_WORD* out);

    CZemInfo zem_;  // made first: it makes the drawing table on first use
    Form form_;
    const _TABLE* table_;
};

void Converter::Point(const uint8_t* raw, PTDT* out) {
    *out = PTDT{};
    auto oldPoint = [&](const auto& r) {
        zem_.GetNewFigHeader(&r.header, &out->header);
        out->header.line_kind = kPointDot;  // the old versions draw every point as a dot
        DPT p = Move(r.x, r.y, out->header.group);
        out->x = p.x;
        out->y = p.y;
        out->size = r.size * 2.0;
    };
    if (HasFig20()) {
        oldPoint(Take<PTDT20>(raw));
    } else if (!Is40()) {
        oldPoint(Take<PTDT35>(raw));
    } else {
        PTDT40 r = Take<PTDT40>(raw);
        zem_.GetNewFigHeader(&r.header, &out->header);
        DPT p = Move(r.x, r.y, out->header.group);
        out->x = p.x;
        out->y = p.y;
        out->size = r.size;
        out->angle = r.angle;
    }
}

void Converter::Line(const uint8_t* raw, LINE* out) {
    *out = LINE{};
    auto take = [&](const auto& r) {
        zem_.GetNewFigHeader(&r.header, &out->header);
        DPT a = Move(r.x1, r.y1, out->header.group);
        DPT b = Move(r.x2, r.y2, out->header.group);
        out->x1 = a.x;
        out->y1 = a.y;
        out->x2 = b.x;
        out->y2 = b.y;
        out->length = r.length;
        out->angle = r.angle;
    };
    if (HasFig20())
        take(Take<LINE20>(raw));
    else if (!Is40())
        take(Take<LINE35>(raw));
    else
        take(Take<LINE40>(raw));
}

void Converter::Circle(const uint8_t* raw, CIRL* out) {
    *out = CIRL{};
    auto take = [&](const auto& r) {
        zem_.GetNewFigHeader(&r.header, &out->header);
        DPT c = Move(r.x, r.y, out->header.group);
        out->x = c.x;
        out->y = c.y;
        out->radius = r.radius;
        out->start = r.start;
        out->end = r.end;
    };
    if (HasFig20())
        take(Take<CIRL20>(raw));
    else if (!Is40())
        take(Take<CIRL35>(raw));
    else
        take(Take<CIRL40>(raw));
}

void Converter::Ellipse(const uint8_t* raw, DAEN* out) {
    *out = DAEN{};
    auto take = [&](const auto& r) {
        zem_.GetNewFigHeader(&r.header, &out->header);
        DPT c = Move(r.x, r.y, out->header.group);
        out->x = c.x;
        out->y = c.y;
        out->start = r.start;
        out->end = r.end;
        out->axis_x = r.axis_x;
        out->axis_y = r.axis_y;
    };
    switch (form_) {
        case Form::k20:
            take(Take<DAEN20>(raw));  // 2.0 ellipses have no tilt
            break;
        case Form::k30: {
            DAEN30 r = Take<DAEN30>(raw);
            take(r.base);
            out->tilt = r.tilt;
            break;
        }
        case Form::k40: {
            DAEN40 r = Take<DAEN40>(raw);
            take(r);
            out->tilt = r.tilt;
            break;
        }
        default: {
            DAEN35 r = Take<DAEN35>(raw);
            take(r);
            out->tilt = r.tilt;
            break;
        }
    }
}

// Corners, sizes, angle and text, once the header is in place.
template <typename OldText>
void Converter::TextBody(const OldText& r, S_WORD* out) {
    DPT* corners[4] = {&out->c1, &out->c2, &out->c3, &out->c4};
    for (int i = 0; i < 4; ++i) *corners[i] = Move(r.corner[i].x, r.corner[i].y, out->header.group);
    out->height = r.height;
    out->width = r.width;
    out->angle = r.angle;
    CopyText(out->text, sizeof(out->text), r.text, sizeof(r.text));
}

// The 3.5 style values and the decorations they stand for.
uint8_t DecorationOfStyle(uint8_t style) {
    switch (style) {
        case kOldTextFrame:
            return kTextFrame;
        case kOldTextCircle:
            return kTextCircle;
        case kOldTextUnderline:
            return kTextUnderline;
        default:
            return 0;
    }
}

void Converter::Text(const uint8_t* raw, S_WORD* out) {
    *out = S_WORD{};
    switch (form_) {
        case Form::k20: {
            WORD20 r = Take<WORD20>(raw);
            out->header.group = r.group;
            out->header.layer = r.layer;
            out->header.colour = r.colour;
            TextBody(r, out);
            break;
        }
        case Form::k30: {
            WORD30 r = Take<WORD30>(raw);
            out->header.flags = r.flags;
            out->header.group = r.group;
            out->header.layer = r.layer;
            out->header.colour = r.colour;
            TextBody(r, out);
            break;
        }
        case Form::k35: {
            WORD35 r = Take<WORD35>(raw);
            out->header.flags = DecorationOfStyle(r.style);
            out->header.layer = r.layer;
            out->header.colour = r.colour;
            TextBody(r, out);
            break;
        }
        case Form::k351: {
            WORD351 r = Take<WORD351>(raw);
            zem_.GetNewWrdHeader(&r.header, &out->header);
            TextBody(r, out);
            break;
        }
        case Form::k355: {
            WORD355 r = Take<WORD355>(raw);
            zem_.GetNewWrdHeader(&r.header, &out->header);
            TextBody(r, out);
            out->spacing = r.spacing;
            out->header.font = r.font;
            break;
        }
        case Form::k40: {
            WORD40 r = Take<WORD40>(raw);
            zem_.GetNewWrdHeader(&r.header, &out->header);
            TextBody(r, out);
            out->spacing = r.spacing;
            out->slant = r.slant;
            break;
        }
        case Form::k50:
            break;
    }
}

// A 5.0 record is taken whole; only a text without its zero byte is cut
// back to whole characters, so no reader runs past it.
template <typename Record>
void MendCurrent(Record*) {}
template <>
void MendCurrent(S_WORD* record) {
    if (strnlen(record->text, sizeof(record->text)) == sizeof(record->text)) {
        char text[kTextBytes];
        std::memcpy(text, record->text, sizeof(text));
        CopyText(record->text, sizeof(record->text), text, sizeof(text));
    }
}
template <typename Record>
void TakeCurrent(const uint8_t* raw, Record* out) {
    std::memcpy(out, raw, sizeof(Record));
    MendCurrent(out);
}

void Convert(Converter& c, Form form, const uint8_t* raw, PTDT* out) {
    form == Form::k50 ? TakeCurrent(raw, out) : c.Point(raw, out);
}
void Convert(Converter& c, Form form, const uint8_t* raw, LINE* out) {
    form == Form::k50 ? TakeCurrent(raw, out) : c.Line(raw, out);
}
void Convert(Converter& c, Form form, const uint8_t* raw, CIRL* out) {
    form == Form::k50 ? TakeCurrent(raw, out) : c.Circle(raw, out);
}
void Convert(Converter& c, Form form, const uint8_t* raw, DAEN* out) {
    form == Form::k50 ? TakeCurrent(raw, out) : c.Ellipse(raw, out);
}
void Convert(Converter& c, Form form, const uint8_t* raw, S_WORD* out) {
    form == Form::k50 ? TakeCurrent(raw, out) : c.Text(raw, out);
}

void SetId(PTDT* r, int32_t id) { r->header.id = id; }
void SetId(LINE* r, int32_t id) { r->header.id = id; }
void SetId(CIRL* r, int32_t id) { r->header.id = id; }
void SetId(DAEN* r, int32_t id) { r->header.id = id; }
void SetId(S_WORD* r, int32_t id) { r->header.id = id; }

}  // namespace

// ---------------------------------------------------------------- CSingleList::SectionIo

int CSingleList::SectionIo::Refuse(SectionError error) {
    g_lastError = error;
    return 0;
}

int CSingleList::SectionIo::Succeed() {
    g_lastError = kSectionOk;
    return 1;
}

bool CSingleList::SectionIo::Rewind(CSingleList& store) {
    store.TopSingleList();
    return !PagingFailed();
}

void CSingleList::SectionIo::NextPage(CSingleList& store, int kind) {
    switch (kind) {
        case kSinglePoints:
            store.NextPoint();
            break;
        case kSingleLines:
            store.NextLine();
            break;
        case kSingleCircles:
            store.NextCircle();
            break;
        case kSingleEllipses:
            store.NextEllipse();
            break;
        default:
            store.NextWord();
            break;
    }
}

namespace {

// The bytes of the whole pages of a kind that one read brings over.
uint64_t PieceBytes(const Layout& layout, int slot) {
    const uint64_t pageBytes = uint64_t{kPageRecords} * layout.size[slot];
    return std::max<uint64_t>(1, kPieceBytes / std::max<uint64_t>(1, pageBytes)) * pageBytes;
}

// Hands one kind's records over to the store page by page, as a bulk load
// does: every page whole (the slots beyond the last record carry no
// figures), then the count and the kind's end of append. The records are
// read from the file's position in pieces of whole pages into `piece`,
// which holds the kind's piece or all its bytes; false when the file ends
// before the kind's `bytes`.
template <typename Record, typename Save, typename Eof>
bool LoadKind(Converter& converter, const Layout& layout, CFile* file, uint64_t bytes,
              std::vector<uint8_t>& piece, int slot, int32_t count, Record* page, int16_t& pageIndex,
              int32_t& storeCount, Save save, Eof eof) {
    const uint32_t size = layout.size[slot];
    // Current records filed at their own size come over a page at a time.
    const bool whole = layout.form == Form::k50 && size == sizeof(Record);
    const uint64_t pageBytes = uint64_t{kPageRecords} * size;
    const uint64_t pieceBytes = std::min<uint64_t>(PieceBytes(layout, slot), piece.size());
    int32_t first = 0;
    for (uint64_t left = bytes; left > 0;) {
        const uint64_t take = std::min(left, pieceBytes);
        if (!ReadFully(file, piece.data(), take)) return false;
        left -= take;
        // A paged kind's last page may carry slots beyond its count.
        const int32_t end = static_cast<int32_t>(std::min<uint64_t>(static_cast<uint64_t>(count),
                                                                   static_cast<uint64_t>(first) + take / size));
        for (const uint8_t* raw = piece.data(); first < end; first += kPageRecords, raw += pageBytes) {
            const int n = static_cast<int>(std::min<int32_t>(kPageRecords, end - first));
            if (whole) std::memcpy(page, raw, static_cast<size_t>(n) * sizeof(Record));
            for (int b = 0; b < n; ++b) {
                if (whole)
                    MendCurrent(&page[b]);
                else
                    Convert(converter, layout.form, raw + static_cast<uint64_t>(b) * size, &page[b]);
                SetId(&page[b], first + b);
            }
            save(kPageRecords, page);
            ++pageIndex;
        }
    }
    storeCount = count;
    eof();
    return true;
}

}  // namespace

int CSingleList::SectionIo::Read(CSingleList& store, CFile* file) {
    CZemInfo zem;
    const Layout* layout = LayoutOf(ZemVersionOfTag(CZemInfo::version));
    if (layout == nullptr) return Refuse(kSectionUnknownVersion);
    if (file == nullptr) return Refuse(kSectionFileError);

    PlannedSection plan;
    try {
        SectionError error = PlanSection(file, *layout, &plan);
        if (error != kSectionOk) return Refuse(error);
    } catch (const CFileException&) {
        return Refuse(kSectionFileError);
    }
    uint64_t pieceBytes = 0;
    for (int k = 0; k < kStoreKinds; ++k)
        pieceBytes = std::max(pieceBytes, std::min(plan.bytes[k], PieceBytes(*layout, kStoreKindSlot[k])));
    std::vector<uint8_t> piece;
    try {
        piece.resize(static_cast<size_t>(pieceBytes));
    } catch (const std::bad_alloc&) {
        return Refuse(kSectionNoMemory);
    }

    PagingWatch watch;
    store.DeleteWrkFile();
    Converter converter(layout->form);
    POS& pos = data.pos;
    const int32_t* count = plan.count;
    const int32_t kindCounts[kSingleKinds] = {count[kPoints], count[kLines], count[kCircles],
                                              count[kEllipses], count[kTexts]};
    for (int kind = 0; kind < kSingleKinds; ++kind) singleset_internal::ReserveSpill(kind, kindCounts[kind]);
    bool read = false;
    try {
        read = LoadKind(converter, *layout, file, plan.bytes[0], piece, kPoints, count[kPoints], data.points,
                        pos.page[kSinglePoints], pos.count[kSinglePoints],
                        [&](int n, PTDT* r) { store.SavePoint(n, r); }, [&] { store.EofPoint(); }) &&
               LoadKind(converter, *layout, file, plan.bytes[1], piece, kLines, count[kLines], data.lines,
                        pos.page[kSingleLines], pos.count[kSingleLines],
                        [&](int n, LINE* r) { store.SaveLine(n, r); }, [&] { store.EofLine(); }) &&
               LoadKind(converter, *layout, file, plan.bytes[2], piece, kCircles, count[kCircles], data.circles,
                        pos.page[kSingleCircles], pos.count[kSingleCircles],
                        [&](int n, CIRL* r) { store.SaveCircle(n, r); }, [&] { store.EofCircle(); }) &&
               LoadKind(converter, *layout, file, plan.bytes[3], piece, kEllipses, count[kEllipses], data.ellipses,
                        pos.page[kSingleEllipses], pos.count[kSingleEllipses],
                        [&](int n, DAEN* r) { store.SaveEllipse(n, r); }, [&] { store.EofEllipse(); });
        if (read) file->Seek(static_cast<LONGLONG>(plan.fifth), CFile::current);
        read = read && LoadKind(converter, *layout, file, plan.bytes[4], piece, kTexts, count[kTexts], data.words,
                                pos.page[kSingleTexts], pos.count[kSingleTexts],
                                [&](int n, S_WORD* r) { store.SaveWord(n, r); }, [&] { store.EofWord(); });
    } catch (const CFileException&) {
        store.DeleteWrkFile();
        return Refuse(kSectionFileError);
    }
    if (!read) {
        store.DeleteWrkFile();
        return Refuse(kSectionTruncated);
    }
    if (watch.Failed()) {
        // Half a drawing would pass for a whole one: the store is left empty.
        store.DeleteWrkFile();
        return Refuse(kSectionStore);
    }
    return Succeed();
}

// ---------------------------------------------------------------- members

CSingleList::SectionError CSingleList::LastSectionError() { return g_lastError; }

int CSingleList::ReadZemformat(CFile* file) { return SectionIo::Read(*this, file); }

ULONGLONG CSingleList::SeekToTop(const char* path) {
    CZemInfo zem;
    return zem.SeekToEnd(path);
}

ULONGLONG CSingleList::SeekToEnd(const char* path) {
    CZemInfo zem;
    const ULONGLONG start = zem.SeekToEnd(path);
    if (start == 0) return 0;
    CFile file;
    if (path == nullptr || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return 0;
    try {
        char tag[100] = {};
        if (!zem.GetVersion(tag, &file)) return 0;
        const Layout* layout = LayoutOf(ZemVersionOfTag(tag));
        if (layout == nullptr || layout->place == Place::kFileStart) return 0;
        const uint64_t length = file.GetLength();
        if (start > length) return 0;
        file.Seek(static_cast<LONGLONG>(start), CFile::begin);
        int32_t count[kKindSlots];
        if (!ReadCounts(&file, *layout, count)) return 0;
        uint64_t end = file.GetPosition();
        for (int slot = 0; slot < kKindSlots; ++slot) end += KindBytes(*layout, slot, count[slot]);
        return end <= length ? end : 0;
    } catch (const CFileException&) {
        return 0;
    }
}

namespace {

// The paged layout the remark reader knows: five counts, then from offset 72
// every kind in whole pages of 100 current records.
constexpr uint64_t kRemarkFiguresOffset = 72;
constexpr uint64_t kRemarkPageBytes[kSingleKinds] = {
    kPageRecords * sizeof(PTDT), kPageRecords * sizeof(LINE), kPageRecords * sizeof(CIRL),
    kPageRecords * sizeof(DAEN), kPageRecords * sizeof(S_WORD)};

}  // namespace

int CSingleList::ReadRemark(const char* path, char* remark) {
    CFile file;
    if (path == nullptr || remark == nullptr ||
        !file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return 0;
    try {
        int32_t head[10] = {};
        if (!ReadFully(&file, head, sizeof head)) return 0;
        uint64_t offset = kRemarkFiguresOffset;
        for (int k = 0; k < kSingleKinds; ++k) {
            const uint64_t pages = (static_cast<uint64_t>(std::max(head[k], 0)) + 99) / 100;
            offset += pages * kRemarkPageBytes[k];
        }
        const uint64_t notes = offset + sizeof(PAPER_BLOCK20);
        if (notes + sizeof(NOTES_BLOCK) > file.GetLength()) return 0;
        file.Seek(static_cast<LONGLONG>(notes), CFile::begin);
        NOTES_BLOCK block;
        if (!ReadFully(&file, &block, sizeof block)) return 0;
        CopyText(remark, sizeof(block.remark), block.remark, sizeof(block.remark));
        return 1;
    } catch (const CFileException&) {
        return 0;
    }
}

// ---------------------------------------------------------------- PagingWatch

namespace section {

PagingWatch::PagingWatch() : before_(CSingleList::PagingFailed() != 0) {
    CSingleList::ClearPagingFailed();
}

PagingWatch::~PagingWatch() {
    if (before_) singleset_internal::Fail();
}

bool PagingWatch::Failed() const { return CSingleList::PagingFailed() != 0; }

}  // namespace section
