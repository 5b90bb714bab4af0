// The pillar section of the drawing file: the 3.5, 4.0 and 5.0 layouts,
// the dispatch on the version tag and the walk to the section's end.
//
// Readers take the section apart into a staged array and replace the list
// only when every record was whole and its counts fit the record, so a
// damaged section leaves the list as it was.
#include <cstring>

#include "gridset/gridset.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "pillar_internal.h"
#include "pillarset/pillarset.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::CopyFieldText;
using listcommon::SectionFamily;
using listcommon::SectionLayout;

// Each layout's record length in the file is the size of its struct, so changing a field of one of
// the three also moves the point where SeekToEnd finds the end of the section.
constexpr uint64_t k50Bytes = sizeof(PILLAR);
constexpr uint64_t k40Bytes = sizeof(PILLAR40_REC);
constexpr uint64_t k35Bytes = sizeof(PILLAR35_REC);

// Both counts pass through UsableCount with the array size before they bound a loop or reach a
// file, so IsWritten and the converters agree on how many figures a pillar has.
int32_t LinesOf(const PILLAR& rec) { return listcommon::UsableCount(rec.line_count, kElementFigures); }
int32_t CirclesOf(const PILLAR& rec) { return listcommon::UsableCount(rec.circle_count, kElementFigures); }

// Pillars without figures are left out of every layout.
bool IsWritten(const PILLAR& rec) { return LinesOf(rec) + CirclesOf(rec) > 0; }

// Same test as FigureCountsUsable, on bare counts because the old records are types of their own.
// Both counts must fit, since a record that passes goes on to loops that run to its counts
// unclamped.
bool CountsFit(int32_t lines, int32_t circles) {
    return listcommon::CountFits(lines, kElementFigures) && listcommon::CountFits(circles, kElementFigures);
}

// The angle, sizes and offsets, named alike in every layout.
template <typename Src, typename Dst>
void CopyMeasures(const Src& src, Dst* dst) {
    dst->angle = src.angle;
    dst->size_x = src.size_x;
    dst->size_y = src.size_y;
    dst->offset_x = src.offset_x;
    dst->offset_y = src.offset_y;
}

// ---------------------------------------------------------------- 4.0 records

PILLAR40_REC To40(const PILLAR& rec, const listcommon::OldForms& forms) {
    PILLAR40_REC out;
    // The loops below fill only the counted figures, so the zero fill is what gives the remaining
    // line and circle slots a defined content in the file.
    std::memset(&out, 0, sizeof out);
    const B_PILLAR& param = rec.param;
    CopyFieldText(out.material, sizeof out.material, param.material, sizeof param.material);
    out.group = static_cast<uint8_t>(param.group);
    out.layer = param.layer;
    // Converts with the group as already narrowed to eight bits, which is the value From hands to
    // From40 on reading, so out.group has to be set first.
    out.position = forms.To40(param.position, out.group);
    CopyMeasures(param, &out);
    // The circle count alone tells which form the outline has: one circle, or four lines. Only
    // side 0 goes into the record; after a read NumberFigures copies it to side 1 for materials
    // other than the two IsSrcOrOther accepts.
    if (rec.circle_count != 0) {
        out.outline.round.circle = forms.ToCircle40(rec.outline[0].circle);
    } else {
        for (int k = 0; k < 4; ++k) {
            out.outline.lines[k] = forms.ToLine40(rec.outline[0].lines[k]);
            // Cleared after ToLine40, so nothing the conversion left in these two fields reaches
            // the file. From ignores them and takes the measures from lines[k].
            out.outline.lines[k].length = 0;
            out.outline.lines[k].angle = 0;
        }
    }
    out.line_count = LinesOf(rec);
    out.circle_count = CirclesOf(rec);
    // The bound is the count just stored in the record, already limited to the array.
    for (int32_t k = 0; k < out.line_count; ++k) out.lines[k] = forms.ToLine40(rec.lines[k]);
    for (int32_t k = 0; k < out.circle_count; ++k) out.circles[k] = forms.ToCircle40(rec.circles[k]);
    return out;
}

// The outline lines of a 4.0 record carry no measures of their own: they
// take those of the pillar's lines 0 to 3.
void From(const PILLAR40_REC& in, const listcommon::OldForms& forms, PILLAR* rec) {
    B_PILLAR& param = rec->param;
    CopyFieldText(param.material, sizeof param.material, in.material, sizeof in.material);
    param.group = in.group;
    param.layer = static_cast<int16_t>(in.layer);
    // param.group must be set before this line, because the conversion of the position depends on
    // it.
    param.position = forms.From40(in.position, param.group);
    CopyMeasures(in, &param);
    if (in.circle_count != 0) {
        rec->outline[0].circle = forms.FromCircle40(in.outline.round.circle);
    } else {
        for (int k = 0; k < 4; ++k) {
            LINE line = forms.FromLine40(in.outline.lines[k]);
            line.length = in.lines[k].length;
            line.angle = in.lines[k].angle;
            rec->outline[0].lines[k] = line;
        }
    }
    rec->line_count = in.line_count;
    rec->circle_count = in.circle_count;
    // The stored counts are used as they stand. ReadOld runs CountsFit before it calls From, and
    // any other caller would have to do the same or these loops could run past the arrays.
    for (int32_t k = 0; k < in.line_count; ++k) rec->lines[k] = forms.FromLine40(in.lines[k]);
    for (int32_t k = 0; k < in.circle_count; ++k) rec->circles[k] = forms.FromCircle40(in.circles[k]);
}

// ---------------------------------------------------------------- 3.5 records

// The circles of a circular 3.5 outline block keep their centre as (x, -y).
CIRL35 ToOutlineCircle35(const CIRL& circle, const listcommon::OldForms& forms) {
    // ToCircle35 supplies the other fields; only the centre is then replaced, from the unconverted
    // circle. A centre of (10, 20) is stored as (10, -20).
    CIRL35 out = forms.ToCircle35(circle);
    out.x = circle.x;
    out.y = -circle.y;
    return out;
}

CIRL FromOutlineCircle35(const CIRL35& circle, const listcommon::OldForms& forms) {
    // The inverse of ToOutlineCircle35: negating y a second time turns a stored (10, -20) back
    // into (10, 20). The two must change together.
    CIRL out = forms.FromCircle35(circle);
    out.x = circle.x;
    out.y = -circle.y;
    return out;
}

PILLAR35_REC To35(const PILLAR& rec, const listcommon::OldForms& forms) {
    PILLAR35_REC out;
    std::memset(&out, 0, sizeof out);
    const B_PILLAR& param = rec.param;
    // Copies the full width of the 3.5 field and adds no terminator, so param.material must be at
    // least that wide. From reads it back through CopyFieldText, which is given the field's size.
    std::memcpy(out.material, param.material, sizeof out.material);
    out.layer = static_cast<uint8_t>(param.layer);
    out.group = static_cast<uint8_t>(param.group);
    out.position = forms.To35(param.position, param.group);
    CopyMeasures(param, &out);
    if (rec.circle_count != 0) {
        ARC_SIDE arc;
        // The bytes of side 0 are copied into an ARC_SIDE to reach the two faces and two caps of a
        // circular outline. ARC_SIDE must therefore not be larger than one outline side.
        std::memcpy(&arc, &rec.outline[0], sizeof arc);
        for (int k = 0; k < 2; ++k) {
            out.outline.arc.circles[k] = ToOutlineCircle35(arc.faces[k], forms);
            out.outline.arc.caps[k] = forms.ToLine35(arc.caps[k]);
        }
    } else {
        for (int k = 0; k < 4; ++k) out.outline.lines[k] = forms.ToLine35(rec.outline[0].lines[k]);
    }
    out.line_count = LinesOf(rec);
    out.circle_count = CirclesOf(rec);
    // Unlike the 4.0 form, every slot is converted whatever the counts say, so figures beyond the
    // counts are carried into the file as well.
    for (int k = 0; k < kElementFigures; ++k) out.lines[k] = forms.ToLine35(rec.lines[k]);
    for (int k = 0; k < kElementFigures; ++k) out.circles[k] = forms.ToCircle35(rec.circles[k]);
    return out;
}

void From(const PILLAR35_REC& in, const listcommon::OldForms& forms, PILLAR* rec) {
    B_PILLAR& param = rec->param;
    CopyFieldText(param.material, sizeof param.material, in.material, sizeof in.material);
    param.layer = in.layer;
    param.group = in.group;
    param.position = forms.From35(in.position, param.group);
    CopyMeasures(in, &param);
    if (in.circle_count != 0) {
        ARC_SIDE arc;
        for (int k = 0; k < 2; ++k) {
            // Both faces and both caps are set before arc is copied out whole, so no uninitialised
            // member reaches the record.
            arc.faces[k] = FromOutlineCircle35(in.outline.arc.circles[k], forms);
            arc.caps[k] = forms.FromLine35(in.outline.arc.caps[k]);
        }
        std::memcpy(&rec->outline[0], &arc, sizeof arc);
    } else {
        for (int k = 0; k < 4; ++k) rec->outline[0].lines[k] = forms.FromLine35(in.outline.lines[k]);
    }
    // The loops below run over the whole arrays, but the counts still have to fit, because
    // NumberFigures later runs to them without a limit.
    rec->line_count = in.line_count;
    rec->circle_count = in.circle_count;
    for (int k = 0; k < kElementFigures; ++k) rec->lines[k] = forms.FromLine35(in.lines[k]);
    for (int k = 0; k < kElementFigures; ++k) rec->circles[k] = forms.FromCircle35(in.circles[k]);
}

// Reads a section of 4.0 or 3.5 records, refusing one whose figure counts
// do not fit the record, and hands the pillars to `commit`.
template <typename OldRecord, typename Commit>
int ReadOld(CFile* file, Commit commit) {
    CZemInfo zem;
    // Both objects stay alive until ReadStagedSection returns, as take uses forms for each record.
    const listcommon::OldForms forms(zem);
    const auto take = [&](const OldRecord& in, PILLAR* rec) {
        // Checked before From touches the arrays. The type of OldRecord picks the 4.0 or the 3.5
        // From.
        if (!CountsFit(in.line_count, in.circle_count)) return false;
        From(in, forms, rec);
        return true;
    };
    return listcommon::ReadStagedSection<PILLAR, OldRecord>(file, take, commit);
}

// A 5.0 record taken as stored, its material made a whole text.
bool Take50(const PILLAR& in, PILLAR* rec) {
    // The record is copied whole, counts included, so counts that do not fit have to be turned
    // away before the copy.
    if (!pillarset::FigureCountsUsable(in)) return false;
    *rec = in;
    // Copies again from `in`, not from rec itself, so source and target do not overlap.
    CopyFieldText(rec->param.material, sizeof rec->param.material, in.param.material, sizeof in.param.material);
    return true;
}

// Writes the pillars with figures, each in the form `convert` gives.
template <typename Convert>
int WritePillars(CFile* file, const PILLAR* records, int32_t count, Convert convert) {
    // IsWritten does the choosing, so a section can hold fewer pillars than the list, and reading
    // it back gives a shorter list.
    return listcommon::WriteKeptSection(file, records, count, IsWritten, convert);
}

// Writes the pillars with figures in an older layout, `to` forming each record.
template <typename OldRecord>
int WriteOld(CFile* file, const PILLAR* records, int32_t count,
             OldRecord (*to)(const PILLAR&, const listcommon::OldForms&)) {
    if (count < 0) return 0;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    return WritePillars(file, records, count, [&](const PILLAR& rec) { return to(rec, forms); });
}

}  // namespace

// ---------------------------------------------------------------- dispatch

int CPillarList::WriteZemformat(CFile* file) {
    // The three members go in the order 3.5, 4.0, 5.0, as they do in ReadZemformat and SeekToEnd.
    // Swapping two would pair a version tag with the wrong record form.
    return listcommon::CallForLayout(listcommon::WriteLayout(SectionFamily::kFixedRecords), *this, file, 1,
                                     &CPillarList::Write_35_Zemformat, &CPillarList::Write_40_Zemformat,
                                     &CPillarList::Write_50_Zemformat);
}

int CPillarList::ReadZemformat(CFile* file) {
    const SectionLayout layout = listcommon::ReadLayout(SectionFamily::kFixedRecords);
    // A layout without a fixed section is no error: the list is emptied and the result is
    // FreeMemory's 1, so pillars of an earlier drawing do not stay behind.
    if (!listcommon::HasFixedSection(layout)) return FreeMemory();
    return listcommon::ReadRestoringPosition(file, [&] {
        return listcommon::CallForLayout(layout, *this, file, 0, &CPillarList::Read_35_Zemformat,
                                         &CPillarList::Read_40_Zemformat, &CPillarList::Read_50_Zemformat);
    });
}

ULONGLONG CPillarList::SeekToTop(const char* path) {
    // The pillar section starts where the street list's section ends, so a change to that list's
    // layouts or its walk also shifts every pillar read and seek that starts here.
    CStreetList grids;
    return grids.SeekToEnd(path);
}

ULONGLONG CPillarList::SeekToEnd(const char* path) {
    return listcommon::CallForLayout(listcommon::SeekLayout(SectionFamily::kFixedRecords), *this, path,
                                     ULONGLONG{0}, &CPillarList::SeekToEnd_35, &CPillarList::SeekToEnd_40,
                                     &CPillarList::SeekToEnd_50);
}

ULONGLONG CPillarList::SeekToEnd_50(const char* path) {
    // The end is worked out from the section's start and the record length alone, without
    // converting a record, so the size given must be that of the type the reader of the same
    // layout uses.
    return listcommon::FixedSectionEnd(path, SeekToTop(path), k50Bytes);
}

ULONGLONG CPillarList::SeekToEnd_40(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), k40Bytes);
}

ULONGLONG CPillarList::SeekToEnd_35(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), k35Bytes);
}

// ---------------------------------------------------------------- writers

int CPillarList::Write_50_Zemformat(CFile* file) {
    // The spelled-out reference return type matters: without it the lambda would return a copy of
    // each record.
    return WritePillars(file, data, No, [](const PILLAR& rec) -> const PILLAR& { return rec; });
}

// The record type is deduced from the return type of the converter passed in, so To40 alone
// selects the 4.0 layout.
int CPillarList::Write_40_Zemformat(CFile* file) { return WriteOld(file, data, No, To40); }

int CPillarList::Write_35_Zemformat(CFile* file) { return WriteOld(file, data, No, To35); }

// ---------------------------------------------------------------- readers

int CPillarList::Read_50_Zemformat(CFile* file) {
    // CommitRead receives the staged array and makes it the store itself, so the records are not
    // copied again.
    return listcommon::ReadStagedSection<PILLAR, PILLAR>(file, Take50, CommitRead);
}

int CPillarList::Read_40_Zemformat(CFile* file) { return ReadOld<PILLAR40_REC>(file, CommitRead); }

int CPillarList::Read_35_Zemformat(CFile* file) { return ReadOld<PILLAR35_REC>(file, CommitRead); }
