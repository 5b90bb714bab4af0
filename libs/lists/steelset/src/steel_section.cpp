// The steel section of the drawing file: the 3.5, 4.0 and 5.0 layouts,
// the dispatch on the version tag and the walk to the section's end.
//
// Readers take the section apart into a staged array and replace the list
// only when every record was whole and its counts fit the record, so a
// damaged section leaves the list as it was.
#include <cstring>

#include "listcommon/section_io.h"
#include "listcommon/store.h"
#include "openset/openset.h"
#include "steel_internal.h"
#include "steelset/steelset.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::SectionFamily;
using listcommon::SectionIn;
using listcommon::SectionLayout;
using listcommon::SectionOut;
using steelset::CopyFieldText;

constexpr uint64_t k50Bytes = sizeof(STEEL);
constexpr uint64_t k40Bytes = sizeof(STEEL40_REC);
constexpr uint64_t k35Bytes = sizeof(STEEL35_REC);

constexpr int kMemberGroupOf35 = 0;  // the 3.5 layout keeps no group: members read back in group 0

int32_t LinesOf(const STEEL& rec) { return listcommon::UsableCount(rec.counts.line_count, kElementFigures); }
int32_t CirclesOf(const STEEL& rec) {
    return listcommon::UsableCount(rec.counts.circle_count, kElementFigures);
}

// The members a reader has taken apart so far, in an array from the page
// allocator that the list takes over when the whole section was good.
class StagedMembers {
public:
    ~StagedMembers() { listcommon::ReleaseStore(records_, capacity_); }
    // Zero-filled room for `count` records; false when it cannot be had.
    bool Reserve(int32_t count) { return listcommon::ReserveStore(records_, 0, capacity_, count); }
    STEEL& operator[](int32_t i) { return records_[i]; }
    STEEL* Release(long* capacity) {
        STEEL* records = records_;
        *capacity = capacity_;
        records_ = nullptr;
        capacity_ = 0;
        return records;
    }

private:
    STEEL* records_ = nullptr;
    long capacity_ = 0;
};

// Reads a section's count and stages room for its records of `bytes`
// bytes; false when the count is negative, the file cannot hold that many
// records or the room cannot be had.
bool StageSection(SectionIn& in, uint64_t bytes, StagedMembers& staged, int32_t* count) {
    return in.ReadInt32(count) && in.CountFits(*count, bytes) && staged.Reserve(*count);
}

// ---------------------------------------------------------------- 4.0 records

STEEL40_REC To40(const STEEL& rec, const listcommon::OldForms& forms) {
    STEEL40_REC out;
    std::memset(&out, 0, sizeof out);
    const B_STEEL& param = rec.param;
    CopyFieldText(out.text, sizeof out.text, param.text, sizeof param.text);
    out.kind = param.kind;
    out.group = static_cast<uint8_t>(param.group);
    out.layer = param.layer;
    out.position = forms.To40(param.position, out.group);
    std::memcpy(out.sizes, param.sizes, sizeof out.sizes);
    out.angle = param.angle;
    out.offset_x = param.offset_x;
    out.offset_y = param.offset_y;
    out.line_count = LinesOf(rec);
    out.circle_count = CirclesOf(rec);
    for (int32_t k = 0; k < out.line_count; ++k) out.lines[k] = forms.ToLine40(rec.lines[k]);
    for (int32_t k = 0; k < out.circle_count; ++k) out.circles[k] = forms.ToCircle40(rec.circles[k]);
    return out;
}

void From40(const STEEL40_REC& in, const listcommon::OldForms& forms, STEEL* rec) {
    B_STEEL& param = rec->param;
    CopyFieldText(param.text, sizeof param.text, in.text, sizeof in.text);
    param.kind = in.kind;
    param.group = in.group;
    param.layer = static_cast<int16_t>(in.layer);
    param.position = forms.From40(in.position, param.group);
    std::memcpy(param.sizes, in.sizes, sizeof param.sizes);
    param.angle = in.angle;
    param.offset_x = in.offset_x;
    param.offset_y = in.offset_y;
    rec->counts = {in.line_count, in.circle_count};
    for (int32_t k = 0; k < in.line_count; ++k) rec->lines[k] = forms.FromLine40(in.lines[k]);
    for (int32_t k = 0; k < in.circle_count; ++k) rec->circles[k] = forms.FromCircle40(in.circles[k]);
}

// ---------------------------------------------------------------- 3.5 records

STEEL35_REC To35(const STEEL& rec, const listcommon::OldForms& forms) {
    STEEL35_REC out;
    std::memset(&out, 0, sizeof out);
    const B_STEEL& param = rec.param;
    std::memcpy(out.text, param.text, sizeof out.text);
    out.kind = param.kind;
    out.layer = param.layer;
    out.position = forms.To35(param.position, param.group);
    std::memcpy(out.sizes, param.sizes, sizeof out.sizes);
    out.angle = param.angle;
    out.offset_x = param.offset_x;
    out.offset_y = param.offset_y;
    out.line_count = LinesOf(rec);
    out.circle_count = CirclesOf(rec);
    for (int k = 0; k < kElementFigures; ++k) out.lines[k] = forms.ToLine35(rec.lines[k]);
    for (int k = 0; k < kElementFigures; ++k) out.circles[k] = forms.ToCircle35(rec.circles[k]);
    return out;
}

// Only the counted figures are kept; the other slots of a 3.5 record are
// dropped as the append drops them.
void From35(const STEEL35_REC& in, const listcommon::OldForms& forms, STEEL* rec) {
    B_STEEL& param = rec->param;
    CopyFieldText(param.text, sizeof param.text, in.text, sizeof in.text);
    param.kind = in.kind;
    param.group = kMemberGroupOf35;
    param.layer = static_cast<int16_t>(in.layer);
    param.position = forms.From35(in.position, kMemberGroupOf35);
    std::memcpy(param.sizes, in.sizes, sizeof param.sizes);
    param.angle = in.angle;
    param.offset_x = in.offset_x;
    param.offset_y = in.offset_y;
    rec->counts = {in.line_count, in.circle_count};
    for (int32_t k = 0; k < in.line_count; ++k) rec->lines[k] = forms.FromLine35(in.lines[k]);
    for (int32_t k = 0; k < in.circle_count; ++k) rec->circles[k] = forms.FromCircle35(in.circles[k]);
}

bool CountsFit(int32_t lines, int32_t circles) { return steelset::CountsUsable({lines, circles}); }

// Clears the slots beyond a 5.0 record's counts, as an append leaves them.
void ClearUnusedSlots(STEEL* rec) {
    const int32_t lines = rec->counts.line_count;
    const int32_t circles = rec->counts.circle_count;
    std::memset(&rec->lines[lines], 0, static_cast<size_t>(kElementFigures - lines) * sizeof(LINE));
    std::memset(&rec->circles[circles], 0, static_cast<size_t>(kElementFigures - circles) * sizeof(CIRL));
}

}  // namespace

// ---------------------------------------------------------------- dispatch

int CSteelList::WriteZemformat(CFile* file) {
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

int CSteelList::ReadZemformat(CFile* file) {
    switch (listcommon::ReadLayout(SectionFamily::kFixedRecords)) {
    case SectionLayout::k35:
        return Read_35_Zemformat(file);
    case SectionLayout::k40:
        return Read_40_Zemformat(file);
    case SectionLayout::k50:
        return Read_50_Zemformat(file);
    default:
        return FreeMemory();
    }
}

ULONGLONG CSteelList::SeekToTop(const char* path) {
    COpenwallList openings;
    return openings.SeekToEnd(path);
}

ULONGLONG CSteelList::SeekToEnd(const char* path) {
    switch (listcommon::SeekLayout(SectionFamily::kFixedRecords)) {
    case SectionLayout::k35:
        return SeekToEnd_35(path);
    case SectionLayout::k40:
        return SeekToEnd_40(path);
    case SectionLayout::k50:
        return SeekToEnd_50(path);
    default:
        return 0;
    }
}

ULONGLONG CSteelList::SeekToEnd_50(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), k50Bytes);
}

ULONGLONG CSteelList::SeekToEnd_40(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), k40Bytes);
}

ULONGLONG CSteelList::SeekToEnd_35(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), k35Bytes);
}

// ---------------------------------------------------------------- writers

int CSteelList::Write_50_Zemformat(CFile* file) {
    if (No < 0) return 0;
    SectionOut out(file);
    out.WriteInt32(No);
    if (No > 0) out.Write(data, static_cast<size_t>(No) * sizeof(STEEL));
    out.Flush();
    return 1;
}

int CSteelList::Write_40_Zemformat(CFile* file) {
    if (No < 0) return 0;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    SectionOut out(file);
    out.WriteInt32(No);
    for (int32_t i = 0; i < No; ++i) out.WriteRecord(To40(data[i], forms));
    out.Flush();
    return 1;
}

int CSteelList::Write_35_Zemformat(CFile* file) {
    if (No < 0) return 0;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    SectionOut out(file);
    out.WriteInt32(No);
    for (int32_t i = 0; i < No; ++i) out.WriteRecord(To35(data[i], forms));
    out.Flush();
    return 1;
}

// ---------------------------------------------------------------- readers

int CSteelList::Read_50_Zemformat(CFile* file) {
    SectionIn in(file);
    StagedMembers staged;
    int32_t count = 0;
    if (!StageSection(in, k50Bytes, staged, &count)) return 0;
    for (int32_t i = 0; i < count; ++i) {
        STEEL& rec = staged[i];
        if (!in.ReadRecord(&rec) || !steelset::CountsUsable(rec.counts)) return 0;
        CopyFieldText(rec.param.text, sizeof rec.param.text, rec.param.text, sizeof rec.param.text);
        ClearUnusedSlots(&rec);
    }
    in.Finish();
    long capacity = 0;
    STEEL* records = staged.Release(&capacity);
    CommitRead(records, count, capacity);
    return 1;
}

int CSteelList::Read_40_Zemformat(CFile* file) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    SectionIn in(file);
    StagedMembers staged;
    int32_t count = 0;
    if (!StageSection(in, k40Bytes, staged, &count)) return 0;
    STEEL40_REC record;
    for (int32_t i = 0; i < count; ++i) {
        if (!in.ReadRecord(&record) || !CountsFit(record.line_count, record.circle_count)) return 0;
        From40(record, forms, &staged[i]);
    }
    in.Finish();
    long capacity = 0;
    STEEL* records = staged.Release(&capacity);
    CommitRead(records, count, capacity);
    return 1;
}

int CSteelList::Read_35_Zemformat(CFile* file) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    SectionIn in(file);
    StagedMembers staged;
    int32_t count = 0;
    if (!StageSection(in, k35Bytes, staged, &count)) return 0;
    STEEL35_REC record;
    for (int32_t i = 0; i < count; ++i) {
        if (!in.ReadRecord(&record) || !CountsFit(record.line_count, record.circle_count)) return 0;
        From35(record, forms, &staged[i]);
    }
    in.Finish();
    long capacity = 0;
    STEEL* records = staged.Release(&capacity);
    CommitRead(records, count, capacity);
    return 1;
}
