// The steel section of the drawing file: the 3.5, 4.0 and 5.0 layouts,
// the dispatch on the version tag and the walk to the section's end.
//
// Readers take the section apart into a staged array and replace the list
// only when every record was whole and its counts fit the record, so a
// damaged section leaves the list as it was.
#include <cstring>

#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "openset/openset.h"
#include "steel_internal.h"
#include "steelset/steelset.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::CopyFieldText;
using listcommon::SectionFamily;
using listcommon::SectionLayout;
using listcommon::SectionOut;

constexpr uint64_t k50Bytes = sizeof(STEEL);
constexpr uint64_t k40Bytes = sizeof(STEEL40_REC);
constexpr uint64_t k35Bytes = sizeof(STEEL35_REC);

constexpr int kMemberGroupOf35 = 0;  // the 3.5 layout keeps no group: members read back in group 0

int32_t LinesOf(const STEEL& rec) { return listcommon::UsableCount(rec.counts.line_count, kElementFigures); }
int32_t CirclesOf(const STEEL& rec) {
    return listcommon::UsableCount(rec.counts.circle_count, kElementFigures);
}

// The sizes, angle and offsets, named alike in every layout.
template <typename Src, typename Dst>
void CopyMeasures(const Src& src, Dst* dst) {
    std::memcpy(dst->sizes, src.sizes, sizeof dst->sizes);
    dst->angle = src.angle;
    dst->offset_x = src.offset_x;
    dst->offset_y = src.offset_y;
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
    CopyMeasures(param, &out);
    out.line_count = LinesOf(rec);
    out.circle_count = CirclesOf(rec);
    for (int32_t k = 0; k < out.line_count; ++k) out.lines[k] = forms.ToLine40(rec.lines[k]);
    for (int32_t k = 0; k < out.circle_count; ++k) out.circles[k] = forms.ToCircle40(rec.circles[k]);
    return out;
}

void From(const STEEL40_REC& in, const listcommon::OldForms& forms, STEEL* rec) {
    B_STEEL& param = rec->param;
    CopyFieldText(param.text, sizeof param.text, in.text, sizeof in.text);
    param.kind = in.kind;
    param.group = in.group;
    param.layer = static_cast<int16_t>(in.layer);
    param.position = forms.From40(in.position, param.group);
    CopyMeasures(in, &param);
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
    CopyMeasures(param, &out);
    out.line_count = LinesOf(rec);
    out.circle_count = CirclesOf(rec);
    for (int k = 0; k < kElementFigures; ++k) out.lines[k] = forms.ToLine35(rec.lines[k]);
    for (int k = 0; k < kElementFigures; ++k) out.circles[k] = forms.ToCircle35(rec.circles[k]);
    return out;
}

// Only the counted figures are kept; the other slots of a 3.5 record are
// dropped as the append drops them.
void From(const STEEL35_REC& in, const listcommon::OldForms& forms, STEEL* rec) {
    B_STEEL& param = rec->param;
    CopyFieldText(param.text, sizeof param.text, in.text, sizeof in.text);
    param.kind = in.kind;
    param.group = kMemberGroupOf35;
    param.layer = static_cast<int16_t>(in.layer);
    param.position = forms.From35(in.position, kMemberGroupOf35);
    CopyMeasures(in, &param);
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

// A 5.0 record taken as stored, its text made a whole text and the slots
// beyond its counts cleared.
bool Take50(const STEEL& in, STEEL* rec) {
    if (!steelset::CountsUsable(in.counts)) return false;
    *rec = in;
    CopyFieldText(rec->param.text, sizeof rec->param.text, in.param.text, sizeof in.param.text);
    ClearUnusedSlots(rec);
    return true;
}

// Reads a section of 4.0 or 3.5 records, refusing one whose figure counts
// do not fit the record, and hands the members to `commit`.
template <typename OldRecord, typename Commit>
int ReadOld(CFile* file, Commit commit) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    const auto take = [&](const OldRecord& in, STEEL* rec) {
        if (!CountsFit(in.line_count, in.circle_count)) return false;
        From(in, forms, rec);
        return true;
    };
    return listcommon::ReadStagedSection<STEEL, OldRecord>(file, take, commit);
}

bool EveryMember(const STEEL&) { return true; }

// Writes every member in an older layout, `to` forming each record.
template <typename OldRecord>
int WriteOld(CFile* file, const STEEL* records, int32_t count,
             OldRecord (*to)(const STEEL&, const listcommon::OldForms&)) {
    if (count < 0) return 0;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    return listcommon::WriteKeptSection(file, records, count, EveryMember,
                                        [&](const STEEL& rec) { return to(rec, forms); });
}

}  // namespace

// ---------------------------------------------------------------- dispatch

int CSteelList::WriteZemformat(CFile* file) {
    return listcommon::CallForLayout(listcommon::WriteLayout(SectionFamily::kFixedRecords), *this, file, 1,
                                     &CSteelList::Write_35_Zemformat, &CSteelList::Write_40_Zemformat,
                                     &CSteelList::Write_50_Zemformat);
}

int CSteelList::ReadZemformat(CFile* file) {
    const SectionLayout layout = listcommon::ReadLayout(SectionFamily::kFixedRecords);
    if (!listcommon::HasFixedSection(layout)) return FreeMemory();
    return listcommon::ReadRestoringPosition(file, [&] {
        return listcommon::CallForLayout(layout, *this, file, 0, &CSteelList::Read_35_Zemformat,
                                         &CSteelList::Read_40_Zemformat, &CSteelList::Read_50_Zemformat);
    });
}

ULONGLONG CSteelList::SeekToTop(const char* path) {
    COpenwallList openings;
    return openings.SeekToEnd(path);
}

ULONGLONG CSteelList::SeekToEnd(const char* path) {
    return listcommon::CallForLayout(listcommon::SeekLayout(SectionFamily::kFixedRecords), *this, path,
                                     ULONGLONG{0}, &CSteelList::SeekToEnd_35, &CSteelList::SeekToEnd_40,
                                     &CSteelList::SeekToEnd_50);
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

int CSteelList::Write_40_Zemformat(CFile* file) { return WriteOld(file, data, No, To40); }

int CSteelList::Write_35_Zemformat(CFile* file) { return WriteOld(file, data, No, To35); }

// ---------------------------------------------------------------- readers

int CSteelList::Read_50_Zemformat(CFile* file) {
    return listcommon::ReadStagedSection<STEEL, STEEL>(file, Take50, CommitRead);
}

int CSteelList::Read_40_Zemformat(CFile* file) { return ReadOld<STEEL40_REC>(file, CommitRead); }

int CSteelList::Read_35_Zemformat(CFile* file) { return ReadOld<STEEL35_REC>(file, CommitRead); }
