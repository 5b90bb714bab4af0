// The wall section of the drawing file in its 5.0, 4.0 and 3.5 layouts:
// an int32 count, then that many records of the layout's fixed size. Walls
// without figures are not saved. The old layouts keep side 0 of the guide
// frame only and no finishes; 4.0 keeps the low byte of the group, 3.5 no
// group at all (its positions are read in group 0).
#include <algorithm>
#include <cstring>
#include <vector>

#include "listcommon/old_forms.h"
#include "listcommon/section_io.h"
#include "listcommon/store.h"
#include "pillarset/pillarset.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

using listcommon::OldForms;
using listcommon::SectionFamily;
using listcommon::SectionIn;
using listcommon::SectionLayout;
using listcommon::SectionOut;

namespace {

constexpr size_t kOldKindBytes = 50;

#pragma pack(push, 1)

struct WALL40 {
    uint8_t unused[50];
    char kind[kOldKindBytes];
    uint8_t end_shape;
    uint8_t group;
    int32_t layer;
    DPT start;
    DPT end;
    double thickness;
    double offset;
    uint8_t frame[248];  // side 0: four lines, or two arcs, two lines and zeros
    int32_t line_count;
    int32_t circle_count;
    LINE40 lines[kElementFigures];
    CIRL40 circles[kElementFigures];
};
static_assert(sizeof(WALL40) == 12010, "WALL40 is 12010 bytes");
static_assert(offsetof(WALL40, frame) == 154 && offsetof(WALL40, lines) == 410 &&
                  offsetof(WALL40, circles) == 6610,
              "WALL40 field offsets");

struct WALL35 {
    char kind[kOldKindBytes];
    uint8_t unused[52];
    uint8_t end_shape;
    int16_t layer;
    uint8_t after_layer[2];  // the two bytes behind the layer in B_WALL; not read
    DPT start;
    DPT end;
    double thickness;
    double offset;
    uint8_t frame[268];  // side 0: four lines, or two arcs, two lines and 16 bytes
    int32_t line_count;
    int32_t circle_count;
    LINE35 lines[kElementFigures];  // all 100 entries, whatever the count
    CIRL35 circles[kElementFigures];
};
static_assert(sizeof(WALL35) == 13031, "WALL35 is 13031 bytes");
static_assert(offsetof(WALL35, end_shape) == 102 && offsetof(WALL35, start) == 107 &&
                  offsetof(WALL35, frame) == 155 && offsetof(WALL35, lines) == 431 &&
                  offsetof(WALL35, circles) == 7131,
              "WALL35 field offsets");

// The frame block of the old layouts: an arc side's two arcs then its two
// caps, or a straight side's four lines, one after the other.
template <typename Line, typename Circle>
struct OldArcSide {
    Circle faces[2];
    Line caps[2];
};
template <typename Line>
struct OldStraightSide {
    Line lines[4];
};

#pragma pack(pop)

uint64_t RecordBytes(SectionLayout layout) {
    switch (layout) {
    case SectionLayout::k35:
        return sizeof(WALL35);
    case SectionLayout::k40:
        return sizeof(WALL40);
    case SectionLayout::k50:
        return sizeof(WALL);
    default:
        return 0;
    }
}

bool HasFigures(const WALL& wall) {
    return static_cast<int64_t>(wall.line_count) + wall.circle_count > 0;
}

int32_t CountWithFigures(const WALL* walls, int32_t count) {
    int32_t n = 0;
    for (int32_t r = 0; r < count; ++r) n += HasFigures(walls[r]) ? 1 : 0;
    return n;
}

// The kind into an old field: at most its 50 bytes, zero-ended when shorter.
void PutOldKind(const B_WALL& param, char* field) {
    std::memcpy(field, param.kind, strnlen(param.kind, kOldKindBytes));
}

// The kind from an old field, which may lack its zero.
void TakeOldKind(const char* field, B_WALL* param) {
    std::memcpy(param->kind, field, strnlen(field, kOldKindBytes));
}

bool OldCountsFit(int32_t lines, int32_t circles) {
    return listcommon::CountFits(lines, kElementFigures) && listcommon::CountFits(circles, kElementFigures);
}

// ---------------------------------------------------------------- 4.0

template <typename Side>
Side* SideIn(uint8_t* block) {
    return reinterpret_cast<Side*>(block);
}

void BuildRecord40(const OldForms& forms, const WALL& wall, WALL40* out) {
    std::memset(out, 0, sizeof *out);
    PutOldKind(wall.param, out->kind);
    out->end_shape = wall.param.end_shape;
    out->group = static_cast<uint8_t>(wall.param.group);
    out->layer = wall.param.layer;
    out->start = forms.To40(wall.param.start, out->group);
    out->end = forms.To40(wall.param.end, out->group);
    out->thickness = wall.param.thickness;
    out->offset = wall.param.offset;
    if (wall.circle_count != 0) {
        auto* side = SideIn<OldArcSide<LINE40, CIRL40>>(out->frame);
        for (int k = 0; k < 2; ++k) {
            side->faces[k] = forms.ToCircle40(wall.frame[0].arc.faces[k]);
            side->caps[k] = forms.ToLine40(wall.frame[0].arc.caps[k]);
        }
    } else {
        auto* side = SideIn<OldStraightSide<LINE40>>(out->frame);
        for (int k = 0; k < 4; ++k) side->lines[k] = forms.ToLine40(wall.frame[0].straight.lines[k]);
    }
    const int32_t lines = listcommon::UsableCount(wall.line_count, kElementFigures);
    const int32_t circles = listcommon::UsableCount(wall.circle_count, kElementFigures);
    out->line_count = lines;
    out->circle_count = circles;
    for (int32_t k = 0; k < lines; ++k) out->lines[k] = forms.ToLine40(wall.lines[k]);
    for (int32_t k = 0; k < circles; ++k) out->circles[k] = forms.ToCircle40(wall.circles[k]);
}

bool TakeRecord40(const OldForms& forms, WALL40& in, WALL* wall) {
    if (!OldCountsFit(in.line_count, in.circle_count)) return false;
    std::memset(wall, 0, sizeof *wall);
    TakeOldKind(in.kind, &wall->param);
    wall->param.group = in.group;
    wall->param.layer = static_cast<int16_t>(in.layer);
    wall->param.end_shape = in.end_shape;
    wall->param.start = forms.From40(in.start, in.group);
    wall->param.end = forms.From40(in.end, in.group);
    wall->param.thickness = in.thickness;
    wall->param.offset = in.offset;
    if (in.circle_count != 0) {
        const auto* side = SideIn<OldArcSide<LINE40, CIRL40>>(in.frame);
        for (int k = 0; k < 2; ++k) {
            wall->frame[0].arc.faces[k] = forms.FromCircle40(side->faces[k]);
            wall->frame[0].arc.caps[k] = forms.FromLine40(side->caps[k]);
        }
    } else {
        const auto* side = SideIn<OldStraightSide<LINE40>>(in.frame);
        for (int k = 0; k < 4; ++k) wall->frame[0].straight.lines[k] = forms.FromLine40(side->lines[k]);
    }
    wall->line_count = in.line_count;
    wall->circle_count = in.circle_count;
    for (int32_t k = 0; k < in.line_count; ++k) wall->lines[k] = forms.FromLine40(in.lines[k]);
    for (int32_t k = 0; k < in.circle_count; ++k) wall->circles[k] = forms.FromCircle40(in.circles[k]);
    return true;
}

// ---------------------------------------------------------------- 3.5

void BuildRecord35(const OldForms& forms, const WALL& wall, WALL35* out) {
    std::memset(out, 0, sizeof *out);
    PutOldKind(wall.param, out->kind);
    out->end_shape = wall.param.end_shape;
    out->layer = wall.param.layer;
    const uint8_t* behindLayer = reinterpret_cast<const uint8_t*>(&wall.param) + offsetof(B_WALL, end_shape);
    std::memcpy(out->after_layer, behindLayer, sizeof out->after_layer);
    out->start = forms.To35(wall.param.start, wall.param.group);
    out->end = forms.To35(wall.param.end, wall.param.group);
    out->thickness = wall.param.thickness;
    out->offset = wall.param.offset;
    if (wall.circle_count != 0) {
        auto* side = SideIn<OldArcSide<LINE35, CIRL35>>(out->frame);
        for (int k = 0; k < 2; ++k) {
            side->faces[k] = forms.ToCircle35(wall.frame[0].arc.faces[k]);
            side->caps[k] = forms.ToLine35(wall.frame[0].arc.caps[k]);
        }
    } else {
        auto* side = SideIn<OldStraightSide<LINE35>>(out->frame);
        for (int k = 0; k < 4; ++k) side->lines[k] = forms.ToLine35(wall.frame[0].straight.lines[k]);
    }
    out->line_count = listcommon::UsableCount(wall.line_count, kElementFigures);
    out->circle_count = listcommon::UsableCount(wall.circle_count, kElementFigures);
    for (int k = 0; k < kElementFigures; ++k) {
        out->lines[k] = forms.ToLine35(wall.lines[k]);
        out->circles[k] = forms.ToCircle35(wall.circles[k]);
    }
}

bool TakeRecord35(const OldForms& forms, WALL35& in, WALL* wall) {
    if (!OldCountsFit(in.line_count, in.circle_count)) return false;
    std::memset(wall, 0, sizeof *wall);
    TakeOldKind(in.kind, &wall->param);
    wall->param.end_shape = in.end_shape;
    wall->param.layer = in.layer;
    wall->param.start = forms.From35(in.start, 0);
    wall->param.end = forms.From35(in.end, 0);
    wall->param.thickness = in.thickness;
    wall->param.offset = in.offset;
    if (in.circle_count != 0) {
        const auto* side = SideIn<OldArcSide<LINE35, CIRL35>>(in.frame);
        for (int k = 0; k < 2; ++k) {
            wall->frame[0].arc.faces[k] = forms.FromCircle35(side->faces[k]);
            wall->frame[0].arc.caps[k] = forms.FromLine35(side->caps[k]);
        }
    } else {
        const auto* side = SideIn<OldStraightSide<LINE35>>(in.frame);
        for (int k = 0; k < 4; ++k) wall->frame[0].straight.lines[k] = forms.FromLine35(side->lines[k]);
    }
    wall->line_count = in.line_count;
    wall->circle_count = in.circle_count;
    for (int k = 0; k < kElementFigures; ++k) {
        wall->lines[k] = forms.FromLine35(in.lines[k]);
        wall->circles[k] = forms.FromCircle35(in.circles[k]);
    }
    return true;
}

// The walls a reader has read so far, in a zero-filled array from the page
// allocator that the list takes over when the whole section was sound and
// that is released otherwise.
class StagedWalls {
public:
    StagedWalls() = default;
    StagedWalls(const StagedWalls&) = delete;
    StagedWalls& operator=(const StagedWalls&) = delete;
    ~StagedWalls() { listcommon::ReleaseStore(block_, capacity_); }

    bool Reserve(long count) { return count == 0 || listcommon::ReserveStore(block_, 0, capacity_, count); }
    WALL& operator[](long r) { return block_[r]; }
    // Hands the array over.
    WALL* Release(long* capacity) {
        WALL* block = block_;
        *capacity = capacity_;
        block_ = nullptr;
        capacity_ = 0;
        return block;
    }

private:
    WALL* block_ = nullptr;
    long capacity_ = 0;
};

// Reads the count and that many old records into `staged`, converting each;
// false at the first record that is missing or damaged.
template <typename OldRecord, typename Take>
bool StageOldRecords(CFile* file, StagedWalls* staged, int32_t* count, Take take) {
    SectionIn in(file);
    if (!in.ReadInt32(count) || !in.CountFits(*count, sizeof(OldRecord)) || !staged->Reserve(*count)) return false;
    CZemInfo zem;
    const OldForms forms(zem);
    std::vector<uint8_t> bytes(sizeof(OldRecord));
    for (int32_t r = 0; r < *count; ++r) {
        if (!in.Read(bytes.data(), bytes.size())) return false;
        if (!take(forms, *reinterpret_cast<OldRecord*>(bytes.data()), &(*staged)[r])) return false;
    }
    in.Finish();
    return true;
}

}  // namespace

// ---------------------------------------------------------------- writers

int CWallList::Write_50_Zemformat(CFile* file) {
    if (No < 0) return 0;
    SectionOut out(file);
    out.WriteInt32(CountWithFigures(data, No));
    for (int32_t r = 0; r < No; ++r) {
        if (HasFigures(data[r])) out.WriteRecord(data[r]);
    }
    out.Flush();
    return 1;
}

int CWallList::Write_40_Zemformat(CFile* file) {
    if (No < 0) return 0;
    CZemInfo zem;
    const OldForms forms(zem);
    SectionOut out(file);
    out.WriteInt32(CountWithFigures(data, No));
    std::vector<uint8_t> bytes(sizeof(WALL40));
    WALL40* record = reinterpret_cast<WALL40*>(bytes.data());
    for (int32_t r = 0; r < No; ++r) {
        if (!HasFigures(data[r])) continue;
        BuildRecord40(forms, data[r], record);
        out.Write(bytes.data(), bytes.size());
    }
    out.Flush();
    return 1;
}

int CWallList::Write_35_Zemformat(CFile* file) {
    if (No < 0) return 0;
    CZemInfo zem;
    const OldForms forms(zem);
    SectionOut out(file);
    out.WriteInt32(CountWithFigures(data, No));
    std::vector<uint8_t> bytes(sizeof(WALL35));
    WALL35* record = reinterpret_cast<WALL35*>(bytes.data());
    for (int32_t r = 0; r < No; ++r) {
        if (!HasFigures(data[r])) continue;
        BuildRecord35(forms, data[r], record);
        out.Write(bytes.data(), bytes.size());
    }
    out.Flush();
    return 1;
}

// ---------------------------------------------------------------- readers

int CWallList::Read_50_Zemformat(CFile* file) {
    SectionIn in(file);
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, sizeof(WALL))) return 0;
    // The records are stored as filed: one read brings them all in.
    const auto readWhole = [&](WALL* into) {
        if (count > 0 && !in.Read(into, static_cast<size_t>(count) * sizeof(WALL))) return false;
        for (int32_t r = 0; r < count; ++r) {
            if (!OldCountsFit(into[r].line_count, into[r].circle_count)) return false;
        }
        in.Finish();
        return true;
    };
    // An empty list whose array has room, and not more than twice what the
    // walls need (or one allocation block), takes them in that array: its pages are in memory already
    // (those of a drawing read before), while a fresh array's must first be
    // cleared by the system, which costs as much as the read. A refused read
    // leaves it empty, as it was; the slots past the count hold nothing.
    if (No == 0 && count > 0 && data != nullptr && count <= no_block &&
        no_block <= 2 * std::max<long>(count, listcommon::kStoreBlock)) {
        // The read writes the slots up to the count, whether it ends well
        // or not.
        fresh_from = std::max<long>(fresh_from, count);
        if (!readWhole(data)) return 0;
        for (long r = 0; r < count; ++r) {
            NumberFigures(&data[r]);
            ++No;
            CountSeed(data[r]);
        }
        return 1;
    }
    StagedWalls staged;
    if (!staged.Reserve(count) || !readWhole(count > 0 ? &staged[0] : nullptr)) return 0;
    long capacity = 0;
    WALL* block = staged.Release(&capacity);
    AdoptRecords(block, count, capacity);
    return 1;
}

int CWallList::Read_40_Zemformat(CFile* file) {
    StagedWalls staged;
    int32_t count = 0;
    if (!StageOldRecords<WALL40>(file, &staged, &count, TakeRecord40)) return 0;
    long capacity = 0;
    WALL* block = staged.Release(&capacity);
    AdoptRecords(block, count, capacity);
    return 1;
}

int CWallList::Read_35_Zemformat(CFile* file) {
    StagedWalls staged;
    int32_t count = 0;
    if (!StageOldRecords<WALL35>(file, &staged, &count, TakeRecord35)) return 0;
    long capacity = 0;
    WALL* block = staged.Release(&capacity);
    AdoptRecords(block, count, capacity);
    return 1;
}

int CWallList::EmptyForRead() {
    No = 0;
    id_seed = 0;
    return 1;
}

void CWallList::AdoptRecords(WALL* block, long count, long capacity) {
    FreeMemory();
    data = block;
    no_block = capacity;
    // What the reader staged past the walls is not known to be zero.
    fresh_from = capacity;
    for (long r = 0; r < count; ++r) {
        NumberFigures(&data[r]);
        ++No;
        CountSeed(data[r]);
    }
}

// ---------------------------------------------------------------- dispatch

int CWallList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    switch (listcommon::WriteLayout(SectionFamily::kFixedRecords)) {
    case SectionLayout::k35:
        return Write_35_Zemformat(file);
    case SectionLayout::k40:
        return Write_40_Zemformat(file);
    case SectionLayout::k50:
        return Write_50_Zemformat(file);
    default:
        return 1;
    }
}

int CWallList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    const SectionLayout layout = listcommon::ReadLayout(SectionFamily::kFixedRecords);
    if (layout == SectionLayout::kNone) return FreeMemory();
    const ULONGLONG start = file->GetPosition();
    int done = 0;
    try {
        switch (layout) {
        case SectionLayout::k35:
            done = Read_35_Zemformat(file);
            break;
        case SectionLayout::k40:
            done = Read_40_Zemformat(file);
            break;
        default:
            done = Read_50_Zemformat(file);
            break;
        }
    } catch (const CFileException&) {
        done = 0;
    }
    if (!done) file->Seek(static_cast<LONGLONG>(start), CFile::begin);
    return done;
}

ULONGLONG CWallList::SeekToTop(const char* path) {
    CPillarList pillars;
    return pillars.SeekToEnd(path);
}

ULONGLONG CWallList::SeekToEnd(const char* path) {
    if (listcommon::SeekLayout(SectionFamily::kFixedRecords) == SectionLayout::kNone) return 0;
    return SectionEndFrom(path, SeekToTop(path));
}

ULONGLONG CWallList::SectionEndFrom(const char* path, ULONGLONG start) {
    const uint64_t bytes = RecordBytes(listcommon::SeekLayout(SectionFamily::kFixedRecords));
    if (bytes == 0) return 0;
    return listcommon::FixedSectionEnd(path, start, bytes);
}
