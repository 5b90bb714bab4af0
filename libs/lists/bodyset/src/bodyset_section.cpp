// The body section of the drawing file (4.0 and 5.0 only): an int32 count
// and that many records. A 5.0 record is the head, both outlines (counts and
// exactly that many figures) and the two own counts with all 100 slots of
// each kind as in memory. A 4.0 record keeps the structure outline only, the
// old figure forms and positions from the centre of the sheet.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "bodyset/bodyset.h"
#include "listcommon/old_forms.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "listcommon/walked_section.h"
#include "listcommon/store.h"
#include "stairset/stairset.h"
#include "zeminfo/zeminfo.h"

namespace {

#pragma pack(push, 1)

// The same pair of counts stands before each outline and before the own figures in both layouts,
// so a single type serves every count that is read or written here.
struct FIGURE_COUNTS {
    int32_t line_count;
    int32_t circle_count;
};

// The own figures of a body, every slot, as a 5.0 record ends.
struct KUTAI_OWN50 {
    FIGURE_COUNTS counts;
    LINE lines[kElementFigures];
    CIRL circles[kElementFigures];
};
// 8 bytes of counts, 100 lines of 63 bytes and 100 circles of 55 bytes. The block goes to and from
// the file as raw bytes, so a changed LINE or CIRL would shift everything behind it; the build
// stops here instead.
static_assert(sizeof(KUTAI_OWN50) == 11808, "the own figures of a 5.0 body are 11808 bytes");

// Packing to one byte matters: the layer lies at the odd offset 101, right behind the group byte,
// and the counts follow at 105. With normal alignment the struct would no longer match the bytes
// of the file.
struct KUTAI_HEAD40 {
    uint8_t reserved[50];
    char kind[50];  // at most 49 characters and a zero
    uint8_t group;
    int32_t layer;
    FIGURE_COUNTS structure;  // the structure outline's counts
};
static_assert(sizeof(KUTAI_HEAD40) == 113, "a 4.0 body head and its outline counts are 113 bytes");
static_assert(offsetof(KUTAI_HEAD40, group) == 100 && offsetof(KUTAI_HEAD40, structure) == 105,
              "KUTAI_HEAD40 field offsets");

// Its figures are one byte shorter each than those of 5.0 (62 and 54 bytes), so own slots cannot
// be copied between the layouts and go through OldForms one by one.
struct KUTAI_OWN40 {
    FIGURE_COUNTS counts;
    LINE40 lines[kElementFigures];
    CIRL40 circles[kElementFigures];
};
static_assert(sizeof(KUTAI_OWN40) == 11608, "the own figures of a 4.0 body are 11608 bytes");

#pragma pack(pop)

constexpr uint64_t kHead50Bytes = sizeof(KUTAI_HEAD);
// The smallest 5.0 record has two empty outlines: 64 + 2 * 8 + 11808 = 11888 bytes. The body count
// is checked against this before anything is allocated for it.
constexpr uint64_t kRecord50MinBytes = kHead50Bytes + 2 * sizeof(FIGURE_COUNTS) + sizeof(KUTAI_OWN50);
// The outline counts are taken off the head, 113 - 8 = 105 bytes, because the walk to the
// section's end reads them together with the figures they count.
constexpr uint64_t kHead40Bytes = sizeof(KUTAI_HEAD40) - sizeof(FIGURE_COUNTS);
constexpr uint64_t kRecord40MinBytes = sizeof(KUTAI_HEAD40) + sizeof(KUTAI_OWN40);

// A body read from a file before it joins the list: the record with its
// own figures, and the outlines it points at.
struct StagedBody {
    // Zeroing gives a defined value to what a 4.0 record does not carry: the finish thickness, the
    // second outline and the own slots past the counts.
    StagedBody() : record(new KUTAI) { std::memset(record.get(), 0, sizeof *record); }

    // Points the outlines into the vectors of this object and returns the record, which it still
    // owns. Call it once the vectors have stopped growing, since a later push_back could move
    // their storage. An empty outline gets null pointers with its zero counts.
    KUTAI* Record() {
        for (int f = 0; f < 2; ++f) {
            FRM_KTI& frame = record->frames[f];
            frame.line_count = static_cast<int32_t>(lines[f].size());
            frame.circle_count = static_cast<int32_t>(circles[f].size());
            frame.lines = lines[f].empty() ? nullptr : lines[f].data();
            frame.circles = circles[f].empty() ? nullptr : circles[f].data();
        }
        return record.get();
    }

    std::unique_ptr<KUTAI> record;
    std::vector<LINE> lines[2];  // per outline
    std::vector<CIRL> circles[2];
};

// These counts become loop bounds over arrays of exactly 100 slots, so a count such as -1 or 101
// must be refused before any slot is touched.
bool OwnCountsFit(const FIGURE_COUNTS& counts) {
    return listcommon::CountFits(counts.line_count, kElementFigures) &&
           listcommon::CountFits(counts.circle_count, kElementFigures);
}

template <typename T>
bool ReadArray(listcommon::SectionIn& in, int32_t count, std::vector<T>* out) {
    // The count is measured against the file before the vector is resized; a damaged count of
    // 0x01000000 lines would otherwise ask for about a gigabyte.
    if (!in.CountFits(count, sizeof(T))) return false;
    out->resize(static_cast<size_t>(count));
    return in.Read(out->data(), out->size() * sizeof(T));
}

// Reads the whole section into `staged` without touching the list, so on false the caller only has
// to drop what was staged. The own block is one heap buffer reused for every body.
bool Stage50(listcommon::SectionIn& in, std::vector<StagedBody>* staged) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, kRecord50MinBytes)) return false;
    staged->resize(static_cast<size_t>(count));
    std::unique_ptr<KUTAI_OWN50> own(new KUTAI_OWN50);
    for (StagedBody& body : *staged) {
        KUTAI& record = *body.record;
        if (!in.ReadRecord(&record.head)) return false;
        for (int f = 0; f < 2; ++f) {
            FIGURE_COUNTS counts{};
            if (!in.ReadRecord(&counts) || !ReadArray(in, counts.line_count, &body.lines[f]) ||
                !ReadArray(in, counts.circle_count, &body.circles[f])) {
                return false;
            }
        }
        if (!in.ReadRecord(own.get()) || !OwnCountsFit(own->counts)) return false;
        record.line_count = own->counts.line_count;
        record.circle_count = own->counts.circle_count;
        // All 100 slots are taken over, not only the counted ones, because the 5.0 layout stores
        // each slot as it stood in memory.
        std::memcpy(record.lines, own->lines, sizeof record.lines);
        std::memcpy(record.circles, own->circles, sizeof record.circles);
    }
    return true;
}

// Takes the kind up to its first zero, or all 50 bytes when the field has none. `out` must have
// room for more than 50 bytes: the clearing at the start is what ends a full kind with a zero.
void CopyKindFrom40(const char* in, char* out, size_t outBytes) {
    std::memset(out, 0, outBytes);
    const void* end = std::memchr(in, 0, sizeof(KUTAI_HEAD40::kind));
    const size_t bytes =
        end ? static_cast<size_t>(static_cast<const char*>(end) - in) : sizeof(KUTAI_HEAD40::kind);
    std::memcpy(out, in, bytes);
}

// The 4.0 counterpart of Stage50. Figures pass through `forms`, which turns the old shapes and
// centre-based positions into current ones; the second outline stays empty because the layout has
// no place for it.
bool Stage40(listcommon::SectionIn& in, const listcommon::OldForms& forms, std::vector<StagedBody>* staged) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, kRecord40MinBytes)) return false;
    staged->resize(static_cast<size_t>(count));
    std::unique_ptr<KUTAI_OWN40> own(new KUTAI_OWN40);
    std::vector<LINE40> lines;
    std::vector<CIRL40> circles;
    for (StagedBody& body : *staged) {
        KUTAI_HEAD40 head{};
        // `lines` and `circles` are shared by all bodies. ReadArray resizes them to the count of
        // the current record, so nothing of a longer body before it is left over.
        if (!in.ReadRecord(&head) || !ReadArray(in, head.structure.line_count, &lines) ||
            !ReadArray(in, head.structure.circle_count, &circles)) {
            return false;
        }
        if (!in.ReadRecord(own.get()) || !OwnCountsFit(own->counts)) return false;

        KUTAI& record = *body.record;
        CopyKindFrom40(head.kind, record.head.kind, sizeof record.head.kind);
        record.head.group = head.group;
        // The file has 32 bits for the layer and the record 16, so only the low half survives:
        // 0x12345 becomes 0x2345.
        record.head.layer = static_cast<int16_t>(head.layer);
        for (const LINE40& line : lines) body.lines[0].push_back(forms.FromLine40(line));
        for (const CIRL40& circle : circles) body.circles[0].push_back(forms.FromCircle40(circle));
        record.line_count = own->counts.line_count;
        record.circle_count = own->counts.circle_count;
        // Only counted slots are converted; the rest keep the zeros set when the body was staged.
        for (int32_t k = 0; k < record.line_count; ++k) record.lines[k] = forms.FromLine40(own->lines[k]);
        for (int32_t k = 0; k < record.circle_count; ++k)
            record.circles[k] = forms.FromCircle40(own->circles[k]);
    }
    return true;
}

// The end of a body section at `start`, for heads of `headBytes` bytes,
// outline figures of `lineBytes` and `circleBytes` and own figures of
// `ownBytes` (one outline in 4.0, two in 5.0).
ULONGLONG WalkSection(const char* path, ULONGLONG start, uint64_t headBytes, int outlines, uint64_t lineBytes,
                      uint64_t circleBytes, uint64_t ownBytes) {
    return listcommon::WalkedSectionEnd(path, start, [&](listcommon::SectionIn& in) {
        int32_t count = 0;
        // The count needs no upper limit here, since nothing is allocated for it: a count that is
        // too large ends the walk at the first Skip that runs past the file.
        if (!in.ReadInt32(&count) || count < 0) return false;
        for (int32_t b = 0; b < count; ++b) {
            if (!in.Skip(headBytes)) return false;
            for (int f = 0; f < outlines; ++f) {
                if (!listcommon::SkipCountedFigures(in, lineBytes, circleBytes)) return false;
            }
            if (!in.Skip(ownBytes)) return false;
        }
        return true;
    });
}

constexpr listcommon::SectionFamily kFamily = listcommon::SectionFamily::kStairBody;

}  // namespace

// ---------------------------------------------------------------- dispatch

int CKutaiList::ReadZemformat(CFile* file) { return listcommon::LayoutMembers::Read(kFamily, *this, file); }

int CKutaiList::WriteZemformat(CFile* file) { return listcommon::LayoutMembers::Write(kFamily, *this, file); }

// Bodies follow the stairs in the file, so this section starts where the stair section ends.
ULONGLONG CKutaiList::SeekToTop(const char* path) {
    CStairList stairs;
    return stairs.SeekToEnd(path);
}

ULONGLONG CKutaiList::SeekToEnd(const char* path) { return listcommon::LayoutMembers::SeekEnd(kFamily, *this, path); }

ULONGLONG CKutaiList::SeekToEnd_50(const char* path) {
    // The two walks must match the records written below: 64 bytes of head and two outlines here,
    // 105 bytes and one outline in 4.0.
    return WalkSection(path, SeekToTop(path), kHead50Bytes, 2, sizeof(LINE), sizeof(CIRL),
                       sizeof(KUTAI_OWN50));
}

ULONGLONG CKutaiList::SeekToEnd_40(const char* path) {
    return WalkSection(path, SeekToTop(path), kHead40Bytes, 1, sizeof(LINE40), sizeof(CIRL40),
                       sizeof(KUTAI_OWN40));
}

// ---------------------------------------------------------------- writing

bool CKutaiList::StoredCountsFit() const {
    // Both writers ask this before their first byte, so a list with bad counts leaves no
    // half-written section. A count above zero also needs its array, while a null array with count
    // zero is fine.
    if (No < 0 || (No > 0 && data == nullptr)) return false;
    for (int32_t r = 0; r < No; ++r) {
        const KUTAI& body = data[r];
        if (!OwnCountsFit({body.line_count, body.circle_count})) return false;
        for (const FRM_KTI& frame : body.frames) {
            if (frame.line_count < 0 || frame.circle_count < 0 || (frame.line_count > 0 && !frame.lines) ||
                (frame.circle_count > 0 && !frame.circles)) {
                return false;
            }
        }
    }
    return true;
}

// Must write in the very order in which Stage50 reads: head, counts and figures of each outline,
// then the own block with every slot, whatever its counts say.
int CKutaiList::Write_50_Zemformat(CFile* file) {
    if (!StoredCountsFit()) return 0;
    listcommon::SectionOut out(file);
    out.WriteInt32(No);
    for (int32_t r = 0; r < No; ++r) {
        const KUTAI& body = data[r];
        out.WriteRecord(body.head);
        for (const FRM_KTI& frame : body.frames) {
            out.WriteRecord(FIGURE_COUNTS{frame.line_count, frame.circle_count});
            out.Write(frame.lines, sizeof(LINE) * static_cast<size_t>(frame.line_count));
            out.Write(frame.circles, sizeof(CIRL) * static_cast<size_t>(frame.circle_count));
        }
        out.WriteRecord(FIGURE_COUNTS{body.line_count, body.circle_count});
        out.Write(body.lines, sizeof body.lines);
        out.Write(body.circles, sizeof body.circles);
    }
    out.Flush();
    return 1;
}

// Writes only the first outline; the second one and the finish thickness are lost in this layout.
// The order is the one Stage40 reads.
int CKutaiList::Write_40_Zemformat(CFile* file) {
    if (!StoredCountsFit()) return 0;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    listcommon::SectionOut out(file);
    out.WriteInt32(No);
    std::unique_ptr<KUTAI_OWN40> own(new KUTAI_OWN40);
    for (int32_t r = 0; r < No; ++r) {
        const KUTAI& body = data[r];
        const FRM_KTI& structure = body.frames[0];
        KUTAI_HEAD40 head{};
        // The layout has room for 49 characters of the kind; a longer kind is cut.
        const void* end = std::memchr(body.head.kind, 0, sizeof body.head.kind);
        const size_t kindBytes =
            end ? static_cast<size_t>(static_cast<const char*>(end) - body.head.kind) : sizeof body.head.kind;
        // `head` starts as zeros and at most 49 characters are copied, so the last byte of the
        // field stays the ending zero.
        std::memcpy(head.kind, body.head.kind, std::min(kindBytes, sizeof head.kind - 1));
        // Only the low byte of the group fits: 257 is stored as 1.
        head.group = static_cast<uint8_t>(body.head.group);
        head.layer = body.head.layer;
        head.structure = {structure.line_count, structure.circle_count};
        out.WriteRecord(head);
        for (int32_t k = 0; k < structure.line_count; ++k)
            out.WriteRecord(forms.ToLine40(structure.lines[k]));
        for (int32_t k = 0; k < structure.circle_count; ++k) {
            out.WriteRecord(forms.ToCircle40(structure.circles[k]));
        }

        // The buffer serves all bodies; without clearing it, slots past the counts would carry
        // figures of the body written before.
        std::memset(own.get(), 0, sizeof *own);
        own->counts = {body.line_count, body.circle_count};
        for (int32_t k = 0; k < body.line_count; ++k) own->lines[k] = forms.ToLine40(body.lines[k]);
        for (int32_t k = 0; k < body.circle_count; ++k) own->circles[k] = forms.ToCircle40(body.circles[k]);
        out.WriteRecord(*own);
    }
    out.Flush();
    return 1;
}

// ---------------------------------------------------------------- reading

namespace {

// The pointers lead into `staged`, which must stay alive and unchanged until CommitRead has
// returned.
std::vector<KUTAI*> RecordsOf(std::vector<StagedBody>& staged) {
    std::vector<KUTAI*> records;
    for (StagedBody& body : staged) records.push_back(body.Record());
    return records;
}

}  // namespace

int CKutaiList::CommitRead(KUTAI* const* bodies, long count) {
    // The held list is set aside while the new one is built, and comes back
    // whole when memory runs out on the way.
    KUTAI* heldData = data;
    const int32_t heldNo = No;
    long heldCapacity = capacity;
    const int32_t heldSeed = id_seed;
    // MakeKutai appends to these members, so they must look like an empty list before the first
    // body is added.
    data = nullptr;
    No = 0;
    capacity = 0;
    id_seed = 0;

    // Room for all bodies is reserved up front; the loop then stops at the first body that cannot
    // be made.
    bool built = listcommon::ReserveStore(data, 0, capacity, count);
    for (long b = 0; built && b < count; ++b) built = MakeKutai(bodies[b]) == 1;
    if (!built) {
        // Frees the partly built list first. Putting the held pointers back before this call would
        // free the held bodies instead.
        FreeMemory();
        data = heldData;
        No = heldNo;
        capacity = heldCapacity;
        id_seed = heldSeed;
        return 0;
    }
    // The outline arrays go before the store, because the pointers to them lie in the records of
    // that store.
    for (int32_t r = 0; r < heldNo; ++r) ReleaseFrames(&heldData[r]);
    listcommon::ReleaseStore(heldData, heldCapacity);
    return 1;
}

// Staging comes first and the list is replaced last, so a section refused by Stage50 returns 0
// with the held bodies as they were.
int CKutaiList::Read_50_Zemformat(CFile* file) {
    listcommon::SectionIn in(file);
    std::vector<StagedBody> staged;
    if (!Stage50(in, &staged)) return 0;
    in.Finish();
    return CommitRead(RecordsOf(staged).data(), static_cast<long>(staged.size()));
}

int CKutaiList::Read_40_Zemformat(CFile* file) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    listcommon::SectionIn in(file);
    std::vector<StagedBody> staged;
    if (!Stage40(in, forms, &staged)) return 0;
    in.Finish();
    return CommitRead(RecordsOf(staged).data(), static_cast<long>(staged.size()));
}
