// The spline section of the drawing file in every layout the list knows,
// and the walk that finds where the section ends.
#include <cstring>
#include <new>
#include <vector>

#include "bitmapset/bitmapset.h"
#include "listcommon/attached_lists.h"
#include "listcommon/curve_forms.h"
#include "listcommon/old_forms.h"
#include "listcommon/owned_store.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "listcommon/walked_section.h"
#include "splineset/splineset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

#pragma pack(push, 1)

// A 2.0 spline record: three control points, y counted downwards from the
// sheet centre.
struct Spline20 {
    H_FIG20 header;
    uint8_t unused;
    DPT points[3];
    uint8_t tail[16];
};
static_assert(sizeof(Spline20) == 77, "Spline20 is 77 bytes");

// A 3.56 spline record, laid out as the 2.0 one with the 3.5 header.
struct Spline35 {
    H_FIG35 header;
    uint8_t unused;
    DPT points[3];
    uint8_t tail[16];
};
static_assert(sizeof(Spline35) == 78, "Spline35 is 78 bytes");

#pragma pack(pop)

namespace {

using listcommon::SectionIn;

enum class SplineLayout { kNone, k20, k356, k40, k50 };

bool TagIs(const char* tag) { return std::strcmp(CZemInfo::version, tag) == 0; }

SplineLayout ReadLayout() {
    if (TagIs(kTag20)) return SplineLayout::k20;
    if (TagIs(kTag356)) return SplineLayout::k356;
    if (TagIs(kTag40)) return SplineLayout::k40;
    if (TagIs(kTag50)) return SplineLayout::k50;
    return SplineLayout::kNone;
}

// Only the 4.0 and 5.0 drawings hold the curves in a section of their own.
SplineLayout SectionLayout() {
    const SplineLayout layout = ReadLayout();
    return layout == SplineLayout::k40 || layout == SplineLayout::k50 ? layout : SplineLayout::kNone;
}

constexpr int32_t kOldBlockRecords = 100;  // records per block of a 2.0 drawing
constexpr int32_t kOldPoints = 3;           // control points of a 2.0 or 3.56 spline

void ReleasePoints(SPLN* s) { delete[] s->points; }

// The curves a reader has taken apart, their arrays released unless the
// list takes them over.
using StagedCurves = listcommon::StagedOwners<SPLN, ReleasePoints>;

// Stages `s` when it has enough points for its type (a curve the figure
// commands could not have made is dropped as appending would drop it),
// else releases its array.
void KeepCurve(const SPLN& s, StagedCurves* staged) {
    const int32_t least = s.type == 0 ? 3 : (s.type == 1 ? 4 : 0);
    if (s.count < least) {
        delete[] s.points;
        return;
    }
    staged->Keep(s);
}

// `n` points from the file into a new array of the curve.
bool ReadPoints(SectionIn& in, int32_t n, SPLN* s) {
    s->count = n;
    s->points = nullptr;
    if (!in.CountFits(n, sizeof(DPT))) return false;
    if (n == 0) return true;
    s->points = new (std::nothrow) DPT[static_cast<size_t>(n)];
    return s->points != nullptr && in.Read(s->points, sizeof(DPT) * static_cast<size_t>(n));
}

bool ReadCurves50(SectionIn& in, StagedCurves* staged) {
    int32_t n = 0;
    if (!in.ReadInt32(&n) || !in.CountFits(n, sizeof(SplineHead50))) return false;
    staged->Reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        SplineHead50 head;
        if (!in.ReadRecord(&head)) return false;
        SPLN s{};
        s.header = head.header;
        s.type = head.type;
        s.reserved = head.reserved;
        const bool read = ReadPoints(in, head.count, &s);
        if (!read) {
            delete[] s.points;
            return false;
        }
        KeepCurve(s, staged);
    }
    return true;
}

bool ReadCurves40(SectionIn& in, StagedCurves* staged) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    int32_t n = 0;
    if (!in.ReadInt32(&n) || !in.CountFits(n, sizeof(SplineHead40))) return false;
    staged->Reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        SplineHead40 head;
        if (!in.ReadRecord(&head)) return false;
        SPLN s{};
        s.type = head.type;
        s.reserved = head.reserved;
        if (!ReadPoints(in, head.count, &s) || !zem.GetNewFigHeader(&head.header, &s.header)) {
            delete[] s.points;
            return false;
        }
        for (int32_t k = 0; k < s.count; ++k) s.points[k] = forms.From40(s.points[k], head.header.group);
        KeepCurve(s, staged);
    }
    return true;
}

// A three-point type-0 spline from an old record, its points moved back
// from the sheet centre with y turned upwards.
template <typename Old>
bool TakeOldSpline(CZemInfo& zem, const listcommon::OldForms& forms, const Old& old, StagedCurves* staged) {
    SPLN s{};
    if (!zem.GetNewFigHeader(&old.header, &s.header)) return false;
    s.type = 0;
    s.count = kOldPoints;
    s.points = new (std::nothrow) DPT[kOldPoints];
    if (s.points == nullptr) return false;
    for (int32_t k = 0; k < kOldPoints; ++k) s.points[k] = forms.From35(old.points[k], s.header.group);
    KeepCurve(s, staged);
    return true;
}

template <typename Old>
bool ReadOldSplines(SectionIn& in, int32_t n, StagedCurves* staged) {
    if (!in.CountFits(n, sizeof(Old))) return false;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    staged->Reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        Old old;
        if (!in.ReadRecord(&old) || !TakeOldSpline(zem, forms, old, staged)) return false;
    }
    return true;
}

// Skips ceil(n / 100) blocks of `blockBytes`; false for a negative n or
// blocks the file does not hold.
bool SkipBlocks(SectionIn& in, int32_t n, uint64_t blockBytes) {
    if (n < 0) return false;
    const uint64_t blocks = (static_cast<uint64_t>(n) + kOldBlockRecords - 1) / kOldBlockRecords;
    return in.Skip(blocks * blockBytes);
}

// A 2.0 drawing: five blocks of fixed-size records after an 80-byte head
// whose first five ints count them; the splines are the fifth block.
bool ReadCurves20(SectionIn& in, StagedCurves* staged) {
    int32_t counts[5];
    if (!in.Read(counts, sizeof counts) || !in.Skip(80 - sizeof counts)) return false;
    const uint64_t blockBytes[4] = {3600, 6600, 5800, 6600};
    for (int b = 0; b < 4; ++b) {
        if (!SkipBlocks(in, counts[b], blockBytes[b])) return false;
    }
    return ReadOldSplines<Spline20>(in, counts[4], staged);
}

// `n` records of `recordBytes` skipped; false for a negative n.
bool SkipRecords(SectionIn& in, int32_t n, uint64_t recordBytes) {
    return n >= 0 && in.Skip(static_cast<uint64_t>(n) * recordBytes);
}

// A 3.56 drawing: the splines follow the head, the group and layer tables
// and four blocks of figure records whose counts precede them.
bool ReadCurves356(SectionIn& in, StagedCurves* staged) {
    int32_t groups = 0;
    if (!in.Skip(100 + 15 + 510 + 258650) || !in.ReadInt32(&groups) || !in.Skip(100) ||
        !SkipRecords(in, groups, 2670)) {
        return false;
    }
    int32_t layers = 0;
    if (!in.ReadInt32(&layers)) return false;
    int32_t counts[6];
    if (!SkipRecords(in, layers < 0 ? 0 : layers, 109) || !in.Read(counts, sizeof counts)) return false;
    const uint64_t recordBytes[4] = {37, 67, 59, 75};
    for (int b = 0; b < 4; ++b) {
        if (!SkipRecords(in, counts[b], recordBytes[b])) return false;
    }
    return ReadOldSplines<Spline35>(in, counts[4], staged);
}

// The old drawings are read from the file's start; the file is left where
// it was.
template <typename ReadOld>
bool ReadFromStart(CFile* f, ReadOld readOld, StagedCurves* staged) {
    f->Seek(0, CFile::begin);
    SectionIn in(f);
    return readOld(in, staged);
}

// Every curve can be written: a count that is not negative and points to
// go with it.
bool AllWritable(const SPLN* records, long count) {
    for (long i = 0; i < count; ++i) {
        if (records[i].count < 0 || (records[i].count > 0 && records[i].points == nullptr)) return false;
    }
    return true;
}

void WritePoints(listcommon::SectionOut& out, const SPLN& s) {
    if (s.count > 0) out.Write(s.points, sizeof(DPT) * static_cast<size_t>(s.count));
}

bool WriteCurves50(CFile* f, const SPLN* records, long count) {
    listcommon::SectionOut out(f);
    out.WriteInt32(static_cast<int32_t>(count));
    for (long i = 0; i < count; ++i) {
        const SplineHead50 head{records[i].header, records[i].type, records[i].reserved, records[i].count};
        out.WriteRecord(head);
        WritePoints(out, records[i]);
    }
    out.Flush();
    return true;
}

bool WriteCurves40(CFile* f, const SPLN* records, long count) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    std::vector<SplineHead40> heads(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
        SplineHead40& head = heads[static_cast<size_t>(i)];
        if (!zem.GetOldFigHeader(&records[i].header, &head.header)) return false;
        head.type = records[i].type;
        head.reserved = records[i].reserved;
        head.count = records[i].count;
    }
    listcommon::SectionOut out(f);
    out.WriteInt32(static_cast<int32_t>(count));
    for (long i = 0; i < count; ++i) {
        const SplineHead40& head = heads[static_cast<size_t>(i)];
        out.WriteRecord(head);
        for (int32_t k = 0; k < records[i].count; ++k) {
            out.WriteRecord(forms.To40(records[i].points[k], head.header.group));
        }
    }
    out.Flush();
    return true;
}

// Follows the curves of a section to its end: the count, then per curve a
// head of `Head` and its points.
template <typename Head>
bool WalkCurves(SectionIn& in) {
    int32_t n = 0;
    if (!in.ReadInt32(&n) || !in.CountFits(n, sizeof(Head))) return false;
    for (int32_t i = 0; i < n; ++i) {
        Head head;
        if (!in.ReadRecord(&head) || !in.CountFits(head.count, sizeof(DPT))) return false;
        if (!in.Skip(sizeof(DPT) * static_cast<uint64_t>(head.count))) return false;
    }
    return true;
}

}  // namespace

ULONGLONG CSplineList::SeekToTop(const char* path) {
    CBitmapList bitmaps;
    return bitmaps.SeekToEnd(path);
}

ULONGLONG CSplineList::SeekToEnd(const char* path) { return SectionEnd(path, SeekToTop(path)); }

ULONGLONG CSplineList::SectionEnd(const char* path, ULONGLONG start) {
    switch (SectionLayout()) {
    case SplineLayout::k40:
        return listcommon::WalkedSectionEnd(path, start, WalkCurves<SplineHead40>);
    case SplineLayout::k50:
        return listcommon::WalkedSectionEnd(path, start, WalkCurves<SplineHead50>);
    default:
        return 0;
    }
}

int CSplineList::ReadZemformat(CFile* f) {
    const SplineLayout layout = ReadLayout();
    if (f == nullptr) return 0;
    if (layout == SplineLayout::kNone) {
        FreeMemory();
        return 1;
    }
    return listcommon::ReadRestoringPosition(f, [&] {
        const ULONGLONG start = f->GetPosition();
        StagedCurves staged;
        switch (layout) {
        case SplineLayout::k20:
        case SplineLayout::k356:
            if (!ReadFromStart(f, layout == SplineLayout::k20 ? ReadCurves20 : ReadCurves356, &staged)) return 0;
            // The old drawings keep their splines outside the section
            // chain: the container goes on from where it was.
            listcommon::ReturnTo(f, start);
            break;
        default: {
            SectionIn in(f);
            if (!(layout == SplineLayout::k40 ? ReadCurves40(in, &staged) : ReadCurves50(in, &staged))) return 0;
            in.Finish();
            break;
        }
        }
        if (!Install(staged.Records(), staged.Size())) return 0;
        staged.HandOver();
        return 1;
    });
}

int CSplineList::WriteZemformat(CFile* f) {
    const SplineLayout layout = SectionLayout();
    if (f == nullptr) return 0;
    if (layout == SplineLayout::kNone) return 1;
    const long count = Count();
    if (No < 0 || !AllWritable(data, count)) return 0;
    try {
        return (layout == SplineLayout::k40 ? WriteCurves40(f, data, count) : WriteCurves50(f, data, count)) ? 1 : 0;
    } catch (const CFileException&) {
        return 0;
    }
}
