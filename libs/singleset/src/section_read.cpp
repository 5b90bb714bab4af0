// Reading the single-figure section in every version.
//
// The file is untrusted. The counts are checked against the bytes the file
// still holds before the store changes: a section they do not fit leaves
// the store's figures as they were. Then each kind is read straight into
// the store's area a unit at a time (current records in place, each kind at
// its own offset and the kinds that spill side by side; older ones through
// a bounded buffer and converted there, one kind after another); a read that still fails
// (the file failed or shrank) leaves the store empty, never half filled.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <cstring>
#include <limits>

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

// Older records are read in pieces of at most this many bytes and
// converted into the area.
constexpr uint64_t kConvertBytes = uint64_t{1} << 20;

// Where each kind's records stand in the file and how many there are.
struct SectionPlan {
    int32_t count[kKindSlots] = {};
    uint64_t offset[kKindSlots] = {};
    uint64_t end = 0;  // behind the last kind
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

// The counts, checked against the bytes behind them, and the offsets of the
// kinds.
CSingleList::SectionError PlanSection(CFile* file, const Layout& layout, SectionPlan* plan) {
    if (layout.place == Place::kFileStart) file->Seek(0, CFile::begin);
    const uint64_t length = file->GetLength();
    if (!ReadCounts(file, layout, plan->count)) return CSingleList::kSectionTruncated;
    const uint64_t position =
        layout.place == Place::kFileStart ? kOldFiguresOffset : file->GetPosition();
    uint64_t total = 0;
    for (int slot = 0; slot < kKindSlots; ++slot) {
        plan->offset[slot] = position + total;
        total += KindBytes(layout, slot, plan->count[slot]);
    }
    if (position > length || total > length - position) return CSingleList::kSectionTruncated;
    plan->end = position + total;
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

// Why a kind's records did not all come in.
enum class KindFailure { kNone, kFile, kTruncated, kStore };

// Reads one kind's records from the file straight into the store's area,
// a unit at a time, with their ids set to their indices. Current records
// filed at their own size are read in place; others through `raw`, at most
// kConvertBytes at a time.
template <typename Record>
KindFailure ReadKind(CFile* file, Converter& converter, const Layout& layout, const SectionPlan& plan,
                     int slot, int kind, std::vector<uint8_t>& raw) {
    const int32_t count = plan.count[slot];
    const uint32_t size = layout.size[slot];
    const bool whole = layout.form == Form::k50 && size == sizeof(Record);
    KindFailure failure = KindFailure::kNone;
    auto fill = [&](char* into, int64_t first, int32_t n) {
        auto* out = reinterpret_cast<Record*>(into);
        try {
            if (first == 0) file->Seek(static_cast<LONGLONG>(plan.offset[slot]), CFile::begin);
            if (whole) {
                if (!ReadFully(file, out, static_cast<uint64_t>(n) * size)) return failure = KindFailure::kTruncated, false;
                for (int32_t b = 0; b < n; ++b) {
                    MendCurrent(&out[b]);
                    SetId(&out[b], static_cast<int32_t>(first + b));
                }
            } else {
                const int32_t piece = static_cast<int32_t>(std::max<uint64_t>(1, kConvertBytes / size));
                for (int32_t done = 0; done < n; done += piece) {
                    const int32_t m = std::min(piece, n - done);
                    raw.resize(static_cast<size_t>(m) * size);
                    if (!ReadFully(file, raw.data(), raw.size())) return failure = KindFailure::kTruncated, false;
                    for (int32_t b = 0; b < m; ++b) {
                        Convert(converter, layout.form, raw.data() + static_cast<size_t>(b) * size, &out[done + b]);
                        SetId(&out[done + b], static_cast<int32_t>(first + done + b));
                    }
                }
            }
        } catch (const CFileException&) {
            return failure = KindFailure::kFile, false;
        }
        return true;
    };
    if (singleset_internal::LoadRecords(kind, count, fill) == pagedsection::Outcome::kFailed)
        return KindFailure::kStore;
    return failure;
}

// True when every kind with records is filed as the store holds it, so
// that each can be read at its own offset, beside the others.
bool AllWhole(const Layout& layout, const SectionPlan& plan) {
    if (layout.form != Form::k50) return false;
    const size_t sizes[kSingleKinds] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL), sizeof(DAEN), sizeof(S_WORD)};
    const int slots[kSingleKinds] = {kPoints, kLines, kCircles, kEllipses, kTexts};
    for (int k = 0; k < kSingleKinds; ++k) {
        if (plan.count[slots[k]] > 0 && layout.size[slots[k]] != sizes[k]) return false;
    }
    return true;
}

// `bytes` of the file at `offset`, without moving its position (each kind
// reads its own part). kTruncated when the file ends first.
KindFailure ReadAt(const CFile& file, void* into, uint64_t bytes, uint64_t offset) {
    auto* to = static_cast<char*>(into);
    while (bytes > 0) {
        const ssize_t n = pread(file.m_hFile, to, static_cast<size_t>(std::min<uint64_t>(bytes, 1u << 30)),
                                static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return KindFailure::kFile;
        if (n == 0) return KindFailure::kTruncated;
        to += n;
        offset += static_cast<uint64_t>(n);
        bytes -= static_cast<uint64_t>(n);
    }
    return KindFailure::kNone;
}

// One current kind as a part of LoadKinds: read at its offset, its records
// mended and given their indices as ids; why it failed in `*failure`.
template <typename Record>
singleset_internal::KindLoad WholeKind(const CFile& file, const SectionPlan& plan, int slot, int kind,
                                       KindFailure* failure) {
    auto fill = [&file, &plan, slot, failure](char* into, int64_t first, int32_t n) {
        auto* out = reinterpret_cast<Record*>(into);
        const uint64_t at = plan.offset[slot] + static_cast<uint64_t>(first) * sizeof(Record);
        *failure = ReadAt(file, out, static_cast<uint64_t>(n) * sizeof(Record), at);
        if (*failure != KindFailure::kNone) return false;
        for (int32_t b = 0; b < n; ++b) {
            MendCurrent(&out[b]);
            SetId(&out[b], static_cast<int32_t>(first + b));
        }
        return true;
    };
    return singleset_internal::KindLoad{kind, plan.count[slot], fill};
}

// The five kinds of a current section read side by side; the first failure
// in the kinds' order.
KindFailure ReadWholeKinds(const CFile& file, const SectionPlan& plan) {
    KindFailure failures[kSingleKinds] = {};
    singleset_internal::KindLoad loads[kSingleKinds] = {
        WholeKind<PTDT>(file, plan, kPoints, kSinglePoints, &failures[0]),
        WholeKind<LINE>(file, plan, kLines, kSingleLines, &failures[1]),
        WholeKind<CIRL>(file, plan, kCircles, kSingleCircles, &failures[2]),
        WholeKind<DAEN>(file, plan, kEllipses, kSingleEllipses, &failures[3]),
        WholeKind<S_WORD>(file, plan, kTexts, kSingleTexts, &failures[4]),
    };
    singleset_internal::LoadKinds(loads, kSingleKinds);
    for (int k = 0; k < kSingleKinds; ++k) {
        if (failures[k] != KindFailure::kNone) return failures[k];
        if (loads[k].outcome == pagedsection::Outcome::kFailed) return KindFailure::kStore;
    }
    return KindFailure::kNone;
}

}  // namespace

int CSingleList::SectionIo::Read(CSingleList& store, CFile* file) {
    CZemInfo zem;
    const Layout* layout = LayoutOf(ZemVersionOfTag(CZemInfo::version));
    if (layout == nullptr) return Refuse(kSectionUnknownVersion);
    if (file == nullptr) return Refuse(kSectionFileError);

    SectionPlan plan;
    try {
        SectionError error = PlanSection(file, *layout, &plan);
        if (error != kSectionOk) return Refuse(error);
    } catch (const CFileException&) {
        return Refuse(kSectionFileError);
    }

    PagingWatch watch;
    singleset_internal::EmptyForLoad();
    Converter converter(layout->form);
    const int32_t* count = plan.count;
    const int32_t kindCounts[kSingleKinds] = {count[kPoints], count[kLines], count[kCircles],
                                              count[kEllipses], count[kTexts]};
    for (int kind = 0; kind < kSingleKinds; ++kind) singleset_internal::ReserveSpill(kind, kindCounts[kind]);
    std::vector<uint8_t> raw;
    const std::function<KindFailure()> kinds[kSingleKinds] = {
        [&] { return ReadKind<PTDT>(file, converter, *layout, plan, kPoints, kSinglePoints, raw); },
        [&] { return ReadKind<LINE>(file, converter, *layout, plan, kLines, kSingleLines, raw); },
        [&] { return ReadKind<CIRL>(file, converter, *layout, plan, kCircles, kSingleCircles, raw); },
        [&] { return ReadKind<DAEN>(file, converter, *layout, plan, kEllipses, kSingleEllipses, raw); },
        [&] { return ReadKind<S_WORD>(file, converter, *layout, plan, kTexts, kSingleTexts, raw); },
    };
    KindFailure failure = KindFailure::kNone;
    if (AllWhole(*layout, plan)) {
        failure = ReadWholeKinds(*file, plan);
    } else {
        for (const auto& readKind : kinds) {
            failure = readKind();
            if (failure != KindFailure::kNone) break;
        }
    }
    // The file is left behind the section, where the next one starts,
    // unless the file itself failed.
    if (failure != KindFailure::kFile) {
        try {
            file->Seek(static_cast<LONGLONG>(plan.end), CFile::begin);
        } catch (const CFileException&) {
            failure = KindFailure::kFile;
        }
    }
    if (failure != KindFailure::kNone || watch.Failed()) {
        // Half a drawing would pass for a whole one: the store is left empty.
        store.DeleteWrkFile();
        switch (failure) {
            case KindFailure::kFile:
                return Refuse(kSectionFileError);
            case KindFailure::kTruncated:
                return Refuse(kSectionTruncated);
            default:
                return Refuse(kSectionStore);
        }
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
