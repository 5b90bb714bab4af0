// The architectural-object section of the drawing file: the 3.5, 4.0 and
// 5.0 layouts and the dispatch on the version tag.
//
// The older layouts hold positions from the paper centre in the units of
// one coordinate group for the whole object, whatever group each figure
// names: the group of its first line, else of its first circle (group 0 for
// an object without figures), on writing and on reading alike, so that an
// object comes back where it was.
//
// Readers take the section apart into a staged array and replace the list
// only when every record was whole and its counts fit the record; writers
// check every record before they write a byte. The 50 reserved bytes of a
// 3.5 record are written as zeros and never read.
#include <cstring>

#include "arc_internal.h"
#include "arc_layouts.h"
#include "arcset/arcset.h"
#include "listcommon/group_forms.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::CopyFieldText;
using listcommon::GroupForms;
using listcommon::SectionFamily;
using listcommon::SectionLayout;
using listcommon::SectionOut;

constexpr int16_t kEmptySlot35 = -999;  // layer and group bytes of an empty 3.5 line slot

// The text of an old layout: whole characters up to its 50 bytes, the
// terminating zero only where there is room for it.
void ToOldText(char (&out)[50], const char* text, size_t textSize) {
    char whole[sizeof out + 1];
    CopyFieldText(whole, sizeof whole, text, textSize);
    std::memcpy(out, whole, sizeof out);
}

// The group that places an object's positions: its first line's, else its
// first circle's, else 0.
template <typename LineHeader, typename CircleHeader>
int ObjectGroup(int32_t lines, const LineHeader& line0, int32_t circles, const CircleHeader& circle0) {
    if (lines > 0) return line0.group;
    if (circles > 0) return circle0.group;
    return 0;
}

int MemoryGroup(const ARCOBJ& rec) {
    return ObjectGroup(rec.counts.line_count, rec.lines[0].header, rec.counts.circle_count,
                       rec.circles[0].header);
}

// The layer and group bytes of a 3.5 line slot as one little-endian word.
int16_t LayerGroupWord(const LINE35& line) {
    const uint8_t* bytes = &line.header.layer;
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

bool IsEmptySlot35(const LINE35& line) { return LayerGroupWord(line) == kEmptySlot35; }

// The measures, named alike in the memory block and every old layout.
template <typename Src, typename Dst>
void CopyMeasures(const Src& src, Dst* dst) {
    dst->kind_word = src.kind_word;
    dst->base_point = src.base_point;
    dst->offset = src.offset;
    std::memcpy(dst->frame_sizes, src.frame_sizes, sizeof dst->frame_sizes);
    std::memcpy(dst->leaf_sizes, src.leaf_sizes, sizeof dst->leaf_sizes);
}

template <typename Src, typename Dst>
void CopyRevealAndShift(const Src& src, Dst* dst) {
    std::memcpy(dst->reveal_sizes, src.reveal_sizes, sizeof dst->reveal_sizes);
    dst->shift = src.shift;
}

// ---------------------------------------------------------------- 4.0 records

ARCOBJ40_REC To40(const ARCOBJ& rec, const GroupForms& forms) {
    ARCOBJ40_REC out;
    std::memset(&out, 0, sizeof out);
    const B_ARCOBJ& param = rec.param;
    const int group = MemoryGroup(rec);
    ToOldText(out.text, param.text, sizeof param.text);
    CopyMeasures(param, &out);
    CopyRevealAndShift(param, &out);
    for (int k = 0; k < 4; ++k) out.corners[k] = forms.To40(param.corners[k], group);
    out.line_count = rec.counts.line_count;
    out.circle_count = rec.counts.circle_count;
    for (int32_t k = 0; k < out.line_count; ++k) out.lines[k] = forms.ToLine40(rec.lines[k], group);
    for (int32_t k = 0; k < out.circle_count; ++k) out.circles[k] = forms.ToCircle40(rec.circles[k], group);
    return out;
}

void From40(const ARCOBJ40_REC& in, const GroupForms& forms, ARCOBJ* rec) {
    B_ARCOBJ& param = rec->param;
    const int group = ObjectGroup(in.line_count, in.lines[0].header, in.circle_count, in.circles[0].header);
    CopyFieldText(param.text, sizeof param.text, in.text, sizeof in.text);
    CopyMeasures(in, &param);
    CopyRevealAndShift(in, &param);
    for (int k = 0; k < 4; ++k) param.corners[k] = forms.From40(in.corners[k], group);
    rec->counts = {in.line_count, in.circle_count};
    for (int32_t k = 0; k < in.line_count; ++k) rec->lines[k] = forms.FromLine40(in.lines[k], group);
    for (int32_t k = 0; k < in.circle_count; ++k) rec->circles[k] = forms.FromCircle40(in.circles[k], group);
}

// ---------------------------------------------------------------- 3.5 records

void To35(const ARCOBJ& rec, const GroupForms& forms, ARCOBJ35_HEAD* head, ARCOBJ35_FIGURES* figures) {
    const B_ARCOBJ& param = rec.param;
    const int group = MemoryGroup(rec);
    ToOldText(head->text, param.text, sizeof param.text);
    CopyMeasures(param, head);
    for (int k = 0; k < 4; ++k) head->corners[k] = forms.To35(param.corners[k], group);
    figures->line_count = rec.counts.line_count;
    figures->circle_count = rec.counts.circle_count;
    for (int k = 0; k < kArcObjFigures; ++k) figures->lines[k] = forms.ToLine35(rec.lines[k], group);
    for (int k = 0; k < kArcObjFigures; ++k) figures->circles[k] = forms.ToCircle35(rec.circles[k], group);
}

ARCOBJ356_REC To356(const ARCOBJ& rec, const GroupForms& forms) {
    ARCOBJ356_REC out;
    std::memset(&out, 0, sizeof out);
    To35(rec, forms, &out.head, &out.figures);
    CopyRevealAndShift(rec.param, &out);
    return out;
}

// Only the counted figures are kept, as the append keeps them; an empty
// line slot among them reads as a line of zeros.
void From35(const ARCOBJ35_HEAD& head, const ARCOBJ35_FIGURES& figures, const GroupForms& forms, ARCOBJ* rec) {
    B_ARCOBJ& param = rec->param;
    const bool lineSeeds = figures.line_count > 0 && !IsEmptySlot35(figures.lines[0]);
    const int group = ObjectGroup(lineSeeds ? 1 : 0, figures.lines[0].header, figures.circle_count,
                                  figures.circles[0].header);
    CopyFieldText(param.text, sizeof param.text, head.text, sizeof head.text);
    CopyMeasures(head, &param);
    for (int k = 0; k < 4; ++k) param.corners[k] = forms.From35(head.corners[k], group);
    rec->counts = {figures.line_count, figures.circle_count};
    for (int32_t k = 0; k < figures.line_count; ++k) {
        const LINE35& line = figures.lines[k];
        rec->lines[k] = IsEmptySlot35(line) ? LINE{} : forms.FromLine35(line, group);
    }
    for (int32_t k = 0; k < figures.circle_count; ++k) {
        rec->circles[k] = forms.FromCircle35(figures.circles[k], group);
    }
}

void From(const ARCOBJ356_REC& in, const GroupForms& forms, ARCOBJ* rec) {
    From35(in.head, in.figures, forms, rec);
    CopyRevealAndShift(in, &rec->param);
}

// The older files lack the reveal sizes and the shift: they read as zero.
void From(const ARCOBJ353_REC& in, const GroupForms& forms, ARCOBJ* rec) { From35(in.head, in.figures, forms, rec); }

void From(const ARCOBJ40_REC& in, const GroupForms& forms, ARCOBJ* rec) { From40(in, forms, rec); }

template <typename OldRecord>
bool CountsFit(const OldRecord& in) {
    return arcset::CountsUsable({in.line_count, in.circle_count});
}
bool CountsFit(const ARCOBJ356_REC& in) { return CountsFit(in.figures); }
bool CountsFit(const ARCOBJ353_REC& in) { return CountsFit(in.figures); }

// ---------------------------------------------------------------- sections

// A 5.0 record taken as stored, its text made a whole text and the slots
// beyond its counts cleared.
bool Take50(const ARCOBJ& in, ARCOBJ* rec) {
    if (!arcset::CountsUsable(in.counts)) return false;
    *rec = in;
    CopyFieldText(rec->param.text, sizeof rec->param.text, in.param.text, sizeof in.param.text);
    arcset::ClearUnusedSlots(rec);
    return true;
}

// Reads a section of old records, refusing one whose figure counts do not
// fit the record, and hands the objects to `commit`.
template <typename OldRecord, typename Commit>
int ReadOld(CFile* file, Commit commit) {
    const GroupForms forms;
    const auto take = [&](const OldRecord& in, ARCOBJ* rec) {
        if (!CountsFit(in)) return false;
        From(in, forms, rec);
        return true;
    };
    return listcommon::ReadStagedSection<ARCOBJ, OldRecord>(file, take, commit);
}

// Every record can be written: its counts fit its slots.
bool AllWritable(const ARCOBJ* records, long count) {
    for (long i = 0; i < count; ++i) {
        if (!arcset::CountsUsable(records[i].counts)) return false;
    }
    return true;
}

bool EveryObject(const ARCOBJ&) { return true; }

// Writes every object in an older layout, `to` forming each record.
template <typename OldRecord>
int WriteOld(CFile* file, const ARCOBJ* records, long count, OldRecord (*to)(const ARCOBJ&, const GroupForms&)) {
    if (!AllWritable(records, count)) return 0;
    const GroupForms forms;
    return listcommon::WriteKeptSection(file, records, static_cast<int32_t>(count), EveryObject,
                                        [&](const ARCOBJ& rec) { return to(rec, forms); });
}

}  // namespace

// ---------------------------------------------------------------- dispatch

int CArcObjList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    try {
        return listcommon::CallForLayout(listcommon::WriteLayout(SectionFamily::kFixedRecords), *this, file, 1,
                                         &CArcObjList::Write_35_Zemformat, &CArcObjList::Write_40_Zemformat,
                                         &CArcObjList::Write_50_Zemformat);
    } catch (const CFileException&) {
        return 0;
    }
}

int CArcObjList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    const SectionLayout layout = listcommon::ReadLayout(SectionFamily::kFixedRecords);
    if (!listcommon::HasFixedSection(layout)) return FreeMemory();
    return listcommon::ReadRestoringPosition(file, [&] {
        return listcommon::CallForLayout(layout, *this, file, 0, &CArcObjList::Read_35_Zemformat,
                                         &CArcObjList::Read_40_Zemformat, &CArcObjList::Read_50_Zemformat);
    });
}

// ---------------------------------------------------------------- writers

int CArcObjList::Write_50_Zemformat(CFile* file) {
    if (No < 0) return 0;
    const long count = Count();
    if (!AllWritable(data, count)) return 0;
    SectionOut out(file);
    out.WriteInt32(static_cast<int32_t>(count));
    if (count > 0) out.Write(data, static_cast<size_t>(count) * sizeof(ARCOBJ));
    out.Flush();
    return 1;
}

int CArcObjList::Write_40_Zemformat(CFile* file) {
    if (No < 0) return 0;
    return WriteOld(file, data, Count(), To40);
}

int CArcObjList::Write_35_Zemformat(CFile* file) {
    if (No < 0) return 0;
    return WriteOld(file, data, Count(), To356);
}

// ---------------------------------------------------------------- readers

int CArcObjList::Read_50_Zemformat(CFile* file) {
    return listcommon::ReadStagedSection<ARCOBJ, ARCOBJ>(file, Take50, CommitRead);
}

int CArcObjList::Read_40_Zemformat(CFile* file) { return ReadOld<ARCOBJ40_REC>(file, CommitRead); }

// The record size follows the current tag: only 3.56 files hold the reveal
// sizes and the shift.
int CArcObjList::Read_35_Zemformat(CFile* file) {
    if (std::strcmp(CZemInfo::version, kTag356) == 0) return ReadOld<ARCOBJ356_REC>(file, CommitRead);
    return ReadOld<ARCOBJ353_REC>(file, CommitRead);
}
