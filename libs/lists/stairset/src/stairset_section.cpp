// The stair section of the drawing file (4.0 and 5.0 only): an int32 count
// and that many entries, each a head, the two figure counts and exactly
// that many figures. 5.0 holds heads and figures as in memory; 4.0 holds a
// 50-byte kind, the old figure forms and positions from the centre of the
// sheet.
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "listcommon/old_forms.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "listcommon/walked_section.h"
#include "listcommon/store.h"
#include "objset/objset.h"
#include "stairset/stairset.h"
#include "zeminfo/zeminfo.h"

namespace {

#pragma pack(push, 1)

struct STAIR_COUNTS {
    int32_t line_count;
    int32_t circle_count;
};

// The 4.0 head: a shorter kind, then the 5.0 head's bytes from `area` on,
// the corners from the centre of the sheet.
struct STAIR_HEAD40 {
    char kind[50];
    uint8_t area;
    uint8_t arrow;
    DPT corners[4];
    double width;
    double tread;
    double landing;
    double distance1;
    double distance2;
    uint8_t reserved1[8];
    int16_t steps1;
    int16_t steps2;
    uint8_t reserved2[2];
};
static_assert(sizeof(STAIR_HEAD40) == 170, "a 4.0 stair head is 170 bytes");
static_assert(offsetof(STAIR_HEAD40, corners) == 52 && offsetof(STAIR_HEAD40, steps1) == 164,
              "STAIR_HEAD40 field offsets");

#pragma pack(pop)

constexpr uint64_t kEntry50Bytes = sizeof(STAIR_HEAD) + sizeof(STAIR_COUNTS);
constexpr uint64_t kEntry40Bytes = sizeof(STAIR_HEAD40) + sizeof(STAIR_COUNTS);

// A stair read from a file before it joins the list.
struct StagedStair {
    STAIR_HEAD head;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
};

// The kind text up to its zero, never past `from` bytes, in a zeroed field
// of `to` bytes (to >= from).
void CopyKind(const char* in, size_t from, char* out, size_t to) {
    std::memset(out, 0, to);
    const void* end = std::memchr(in, 0, from);
    const size_t bytes = end ? static_cast<size_t>(static_cast<const char*>(end) - in) : from;
    std::memcpy(out, in, bytes);
}

// The group whose scales move the head's corners: that of the first line,
// else of the first circle, else group 0.
template <typename Line, typename Circle>
int CornerGroup(const Line* lines, int32_t lineCount, const Circle* circles, int32_t circleCount) {
    if (lineCount > 0) return lines[0].header.group;
    if (circleCount > 0) return circles[0].header.group;
    return 0;
}

STAIR_HEAD40 HeadTo40(const listcommon::OldForms& forms, const STAIR_HEAD& head, int group) {
    STAIR_HEAD40 out{};
    CopyKind(head.kind, sizeof head.kind, out.kind, sizeof out.kind);
    out.area = head.area;
    out.arrow = head.arrow;
    for (int c = 0; c < 4; ++c) out.corners[c] = forms.To40(head.corners[c], group);
    out.width = head.width;
    out.tread = head.tread;
    out.landing = head.landing;
    out.distance1 = head.distance1;
    out.distance2 = head.distance2;
    std::memcpy(out.reserved1, head.reserved1, sizeof out.reserved1);
    out.steps1 = head.steps1;
    out.steps2 = head.steps2;
    std::memcpy(out.reserved2, head.reserved2, sizeof out.reserved2);
    return out;
}

STAIR_HEAD HeadFrom40(const listcommon::OldForms& forms, const STAIR_HEAD40& in, int group) {
    STAIR_HEAD head{};
    CopyKind(in.kind, sizeof in.kind, head.kind, sizeof head.kind);
    head.area = in.area;
    head.arrow = in.arrow;
    for (int c = 0; c < 4; ++c) head.corners[c] = forms.From40(in.corners[c], group);
    head.width = in.width;
    head.tread = in.tread;
    head.landing = in.landing;
    head.distance1 = in.distance1;
    head.distance2 = in.distance2;
    std::memcpy(head.reserved1, in.reserved1, sizeof head.reserved1);
    head.steps1 = in.steps1;
    head.steps2 = in.steps2;
    std::memcpy(head.reserved2, in.reserved2, sizeof head.reserved2);
    return head;
}

// Reads `count` records of type T into `out`, the count having been checked
// against what remains of the file first.
template <typename T>
bool ReadArray(listcommon::SectionIn& in, int32_t count, std::vector<T>* out) {
    if (!in.CountFits(count, sizeof(T))) return false;
    out->resize(static_cast<size_t>(count));
    return in.Read(out->data(), out->size() * sizeof(T));
}

bool Stage50(listcommon::SectionIn& in, std::vector<StagedStair>* staged) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, kEntry50Bytes)) return false;
    staged->resize(static_cast<size_t>(count));
    for (StagedStair& stair : *staged) {
        STAIR_COUNTS counts{};
        if (!in.ReadRecord(&stair.head) || !in.ReadRecord(&counts)) return false;
        if (!ReadArray(in, counts.line_count, &stair.lines) ||
            !ReadArray(in, counts.circle_count, &stair.circles)) {
            return false;
        }
    }
    return true;
}

bool Stage40(listcommon::SectionIn& in, const listcommon::OldForms& forms, std::vector<StagedStair>* staged) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, kEntry40Bytes)) return false;
    staged->resize(static_cast<size_t>(count));
    std::vector<LINE40> lines;
    std::vector<CIRL40> circles;
    for (StagedStair& stair : *staged) {
        STAIR_HEAD40 head{};
        STAIR_COUNTS counts{};
        if (!in.ReadRecord(&head) || !in.ReadRecord(&counts)) return false;
        if (!ReadArray(in, counts.line_count, &lines) || !ReadArray(in, counts.circle_count, &circles)) {
            return false;
        }
        stair.lines.resize(lines.size());
        stair.circles.resize(circles.size());
        for (size_t k = 0; k < lines.size(); ++k) stair.lines[k] = forms.FromLine40(lines[k]);
        for (size_t k = 0; k < circles.size(); ++k) stair.circles[k] = forms.FromCircle40(circles[k]);
        const int group =
            CornerGroup(stair.lines.data(), counts.line_count, stair.circles.data(), counts.circle_count);
        stair.head = HeadFrom40(forms, head, group);
    }
    return true;
}

// The end of a stair section at `start`: entries of a head of `headBytes`
// bytes, two counts and figures of `lineBytes` and `circleBytes` each.
ULONGLONG WalkSection(const char* path, ULONGLONG start, uint64_t headBytes, uint64_t lineBytes,
                      uint64_t circleBytes) {
    return listcommon::WalkedSectionEnd(path, start, [&](listcommon::SectionIn& in) {
        int32_t count = 0;
        if (!in.ReadInt32(&count) || count < 0) return false;
        for (int32_t s = 0; s < count; ++s) {
            if (!in.Skip(headBytes) || !listcommon::SkipCountedFigures(in, lineBytes, circleBytes)) return false;
        }
        return true;
    });
}

constexpr listcommon::SectionFamily kFamily = listcommon::SectionFamily::kStairBody;

}  // namespace

// ---------------------------------------------------------------- dispatch

int CStairList::ReadZemformat(CFile* file) { return listcommon::LayoutMembers::Read(kFamily, *this, file); }

int CStairList::WriteZemformat(CFile* file) { return listcommon::LayoutMembers::Write(kFamily, *this, file); }

ULONGLONG CStairList::SeekToTop(const char* path) {
    CObjectList blocks;
    return blocks.SeekToEnd(path);
}

ULONGLONG CStairList::SeekToEnd(const char* path) { return listcommon::LayoutMembers::SeekEnd(kFamily, *this, path); }

ULONGLONG CStairList::SeekToEnd_50(const char* path) {
    return WalkSection(path, SeekToTop(path), sizeof(STAIR_HEAD), sizeof(LINE), sizeof(CIRL));
}

ULONGLONG CStairList::SeekToEnd_40(const char* path) {
    return WalkSection(path, SeekToTop(path), sizeof(STAIR_HEAD40), sizeof(LINE40), sizeof(CIRL40));
}

// ---------------------------------------------------------------- writing

bool CStairList::StoredCountsFit() const {
    if (No < 0 || (No > 0 && data == nullptr)) return false;
    for (int32_t r = 0; r < No; ++r) {
        const STAIR& stair = data[r];
        if (stair.line_count < 0 || stair.circle_count < 0) return false;
        if ((stair.line_count > 0 && stair.lines == nullptr) ||
            (stair.circle_count > 0 && stair.circles == nullptr)) {
            return false;
        }
    }
    return true;
}

int CStairList::Write_50_Zemformat(CFile* file) {
    if (!StoredCountsFit()) return 0;
    listcommon::SectionOut out(file);
    out.WriteInt32(No);
    for (int32_t r = 0; r < No; ++r) {
        const STAIR& stair = data[r];
        out.WriteRecord(stair.head);
        out.WriteRecord(STAIR_COUNTS{stair.line_count, stair.circle_count});
        out.Write(stair.lines, sizeof(LINE) * static_cast<size_t>(stair.line_count));
        out.Write(stair.circles, sizeof(CIRL) * static_cast<size_t>(stair.circle_count));
    }
    out.Flush();
    return 1;
}

int CStairList::Write_40_Zemformat(CFile* file) {
    if (!StoredCountsFit()) return 0;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    listcommon::SectionOut out(file);
    out.WriteInt32(No);
    for (int32_t r = 0; r < No; ++r) {
        const STAIR& stair = data[r];
        std::vector<LINE40> lines(static_cast<size_t>(stair.line_count));
        std::vector<CIRL40> circles(static_cast<size_t>(stair.circle_count));
        for (size_t k = 0; k < lines.size(); ++k) lines[k] = forms.ToLine40(stair.lines[k]);
        for (size_t k = 0; k < circles.size(); ++k) circles[k] = forms.ToCircle40(stair.circles[k]);
        // The corners move with the group that the first figure is filed in.
        const int group = CornerGroup(lines.data(), stair.line_count, circles.data(), stair.circle_count);
        out.WriteRecord(HeadTo40(forms, stair.head, group));
        out.WriteRecord(STAIR_COUNTS{stair.line_count, stair.circle_count});
        out.Write(lines.data(), lines.size() * sizeof(LINE40));
        out.Write(circles.data(), circles.size() * sizeof(CIRL40));
    }
    out.Flush();
    return 1;
}

// ---------------------------------------------------------------- reading

namespace {

// The staged stairs as records pointing into the staging.
std::vector<STAIR> RecordsOf(std::vector<StagedStair>& staged) {
    std::vector<STAIR> records(staged.size());
    for (size_t s = 0; s < staged.size(); ++s) {
        STAIR& stair = records[s];
        stair.head = staged[s].head;
        stair.line_count = static_cast<int32_t>(staged[s].lines.size());
        stair.circle_count = static_cast<int32_t>(staged[s].circles.size());
        stair.lines = staged[s].lines.empty() ? nullptr : staged[s].lines.data();
        stair.circles = staged[s].circles.empty() ? nullptr : staged[s].circles.data();
    }
    return records;
}

}  // namespace

int CStairList::CommitRead(STAIR* stairs, long count) {
    // The held list is set aside while the new one is built, and comes back
    // whole when memory runs out on the way.
    STAIR* heldData = data;
    const int32_t heldNo = No;
    long heldCapacity = capacity;
    const int32_t heldSeed = id_seed;
    data = nullptr;
    No = 0;
    capacity = 0;
    id_seed = 0;

    bool built = listcommon::ReserveStore(data, 0, capacity, count);
    for (long s = 0; built && s < count; ++s) built = MakeStair(&stairs[s]) == 1;
    if (!built) {
        FreeMemory();
        data = heldData;
        No = heldNo;
        capacity = heldCapacity;
        id_seed = heldSeed;
        return 0;
    }
    for (int32_t r = 0; r < heldNo; ++r) ReleaseArrays(&heldData[r]);
    listcommon::ReleaseStore(heldData, heldCapacity);
    return 1;
}

int CStairList::Read_50_Zemformat(CFile* file) {
    listcommon::SectionIn in(file);
    std::vector<StagedStair> staged;
    if (!Stage50(in, &staged)) return 0;
    in.Finish();
    std::vector<STAIR> records = RecordsOf(staged);
    return CommitRead(records.data(), static_cast<long>(records.size()));
}

int CStairList::Read_40_Zemformat(CFile* file) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    listcommon::SectionIn in(file);
    std::vector<StagedStair> staged;
    if (!Stage40(in, forms, &staged)) return 0;
    in.Finish();
    std::vector<STAIR> records = RecordsOf(staged);
    return CommitRead(records.data(), static_cast<long>(records.size()));
}
