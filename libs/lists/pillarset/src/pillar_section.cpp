// The pillar section of the drawing file: the 3.5, 4.0 and 5.0 layouts,
// the dispatch on the version tag and the walk to the section's end.
//
// Readers take the section apart into a staged array and replace the list
// only when every record was whole and its counts fit the record, so a
// damaged section leaves the list as it was.
#include <algorithm>
#include <cstring>

#include "gridset/gridset.h"
#include "listcommon/section_io.h"
#include "listcommon/store.h"
#include "pillar_internal.h"
#include "pillarset/pillarset.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::SectionFamily;
using listcommon::SectionIn;
using listcommon::SectionLayout;
using listcommon::SectionOut;
using pillarset::CopyFieldText;

constexpr uint64_t k50Bytes = sizeof(PILLAR);
constexpr uint64_t k40Bytes = sizeof(PILLAR40_REC);
constexpr uint64_t k35Bytes = sizeof(PILLAR35_REC);

int32_t LinesOf(const PILLAR& rec) { return listcommon::UsableCount(rec.line_count, kElementFigures); }
int32_t CirclesOf(const PILLAR& rec) { return listcommon::UsableCount(rec.circle_count, kElementFigures); }

// Pillars without figures are left out of every layout.
bool IsWritten(const PILLAR& rec) { return LinesOf(rec) + CirclesOf(rec) > 0; }

int32_t CountWritten(const PILLAR* records, int32_t count) {
    int32_t written = 0;
    for (int32_t i = 0; i < count; ++i) written += IsWritten(records[i]) ? 1 : 0;
    return written;
}

bool CountsFit(int32_t lines, int32_t circles) {
    return listcommon::CountFits(lines, kElementFigures) && listcommon::CountFits(circles, kElementFigures);
}

// The pillars a reader has taken apart so far, in an array from the page
// allocator that the list takes over when the whole section was good.
class StagedPillars {
public:
    ~StagedPillars() { listcommon::ReleaseStore(records_, capacity_); }
    // Zero-filled room for `count` records; false when it cannot be had.
    bool Reserve(int32_t count) { return listcommon::ReserveStore(records_, 0, capacity_, count); }
    PILLAR& operator[](int32_t i) { return records_[i]; }
    PILLAR* Release(long* capacity) {
        PILLAR* records = records_;
        *capacity = capacity_;
        records_ = nullptr;
        capacity_ = 0;
        return records;
    }

private:
    PILLAR* records_ = nullptr;
    long capacity_ = 0;
};

// ---------------------------------------------------------------- 4.0 records

PILLAR40_REC To40(const PILLAR& rec, const listcommon::OldForms& forms) {
    PILLAR40_REC out;
    std::memset(&out, 0, sizeof out);
    const B_PILLAR& param = rec.param;
    CopyFieldText(out.material, sizeof out.material, param.material, sizeof param.material);
    out.group = static_cast<uint8_t>(param.group);
    out.layer = param.layer;
    out.position = forms.To40(param.position, out.group);
    out.angle = param.angle;
    out.size_x = param.size_x;
    out.size_y = param.size_y;
    out.offset_x = param.offset_x;
    out.offset_y = param.offset_y;
    if (rec.circle_count != 0) {
        out.outline.round.circle = forms.ToCircle40(rec.outline[0].circle);
    } else {
        for (int k = 0; k < 4; ++k) {
            out.outline.lines[k] = forms.ToLine40(rec.outline[0].lines[k]);
            out.outline.lines[k].length = 0;
            out.outline.lines[k].angle = 0;
        }
    }
    out.line_count = LinesOf(rec);
    out.circle_count = CirclesOf(rec);
    for (int32_t k = 0; k < out.line_count; ++k) out.lines[k] = forms.ToLine40(rec.lines[k]);
    for (int32_t k = 0; k < out.circle_count; ++k) out.circles[k] = forms.ToCircle40(rec.circles[k]);
    return out;
}

// The outline lines of a 4.0 record carry no measures of their own: they
// take those of the pillar's lines 0 to 3.
void From40(const PILLAR40_REC& in, const listcommon::OldForms& forms, PILLAR* rec) {
    B_PILLAR& param = rec->param;
    CopyFieldText(param.material, sizeof param.material, in.material, sizeof in.material);
    param.group = in.group;
    param.layer = static_cast<int16_t>(in.layer);
    param.position = forms.From40(in.position, param.group);
    param.angle = in.angle;
    param.size_x = in.size_x;
    param.size_y = in.size_y;
    param.offset_x = in.offset_x;
    param.offset_y = in.offset_y;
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
    for (int32_t k = 0; k < in.line_count; ++k) rec->lines[k] = forms.FromLine40(in.lines[k]);
    for (int32_t k = 0; k < in.circle_count; ++k) rec->circles[k] = forms.FromCircle40(in.circles[k]);
}

// ---------------------------------------------------------------- 3.5 records

// The circles of a circular 3.5 outline block keep their centre as (x, -y).
CIRL35 ToOutlineCircle35(const CIRL& circle, const listcommon::OldForms& forms) {
    CIRL35 out = forms.ToCircle35(circle);
    out.x = circle.x;
    out.y = -circle.y;
    return out;
}

CIRL FromOutlineCircle35(const CIRL35& circle, const listcommon::OldForms& forms) {
    CIRL out = forms.FromCircle35(circle);
    out.x = circle.x;
    out.y = -circle.y;
    return out;
}

PILLAR35_REC To35(const PILLAR& rec, const listcommon::OldForms& forms) {
    PILLAR35_REC out;
    std::memset(&out, 0, sizeof out);
    const B_PILLAR& param = rec.param;
    std::memcpy(out.material, param.material, sizeof out.material);
    out.layer = static_cast<uint8_t>(param.layer);
    out.group = static_cast<uint8_t>(param.group);
    out.position = forms.To35(param.position, param.group);
    out.angle = param.angle;
    out.size_x = param.size_x;
    out.size_y = param.size_y;
    out.offset_x = param.offset_x;
    out.offset_y = param.offset_y;
    if (rec.circle_count != 0) {
        ARC_SIDE arc;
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
    for (int k = 0; k < kElementFigures; ++k) out.lines[k] = forms.ToLine35(rec.lines[k]);
    for (int k = 0; k < kElementFigures; ++k) out.circles[k] = forms.ToCircle35(rec.circles[k]);
    return out;
}

void From35(const PILLAR35_REC& in, const listcommon::OldForms& forms, PILLAR* rec) {
    B_PILLAR& param = rec->param;
    CopyFieldText(param.material, sizeof param.material, in.material, sizeof in.material);
    param.layer = in.layer;
    param.group = in.group;
    param.position = forms.From35(in.position, param.group);
    param.angle = in.angle;
    param.size_x = in.size_x;
    param.size_y = in.size_y;
    param.offset_x = in.offset_x;
    param.offset_y = in.offset_y;
    if (in.circle_count != 0) {
        ARC_SIDE arc;
        for (int k = 0; k < 2; ++k) {
            arc.faces[k] = FromOutlineCircle35(in.outline.arc.circles[k], forms);
            arc.caps[k] = forms.FromLine35(in.outline.arc.caps[k]);
        }
        std::memcpy(&rec->outline[0], &arc, sizeof arc);
    } else {
        for (int k = 0; k < 4; ++k) rec->outline[0].lines[k] = forms.FromLine35(in.outline.lines[k]);
    }
    rec->line_count = in.line_count;
    rec->circle_count = in.circle_count;
    for (int k = 0; k < kElementFigures; ++k) rec->lines[k] = forms.FromLine35(in.lines[k]);
    for (int k = 0; k < kElementFigures; ++k) rec->circles[k] = forms.FromCircle35(in.circles[k]);
}

// Reads a section's count and stages room for its records of `bytes`
// bytes; false when the count is negative, the file cannot hold that many
// records or the room cannot be had.
bool StageSection(SectionIn& in, uint64_t bytes, StagedPillars& staged, int32_t* count) {
    return in.ReadInt32(count) && in.CountFits(*count, bytes) && staged.Reserve(*count);
}

}  // namespace

// ---------------------------------------------------------------- dispatch

int CPillarList::WriteZemformat(CFile* file) {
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

int CPillarList::ReadZemformat(CFile* file) {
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

ULONGLONG CPillarList::SeekToTop(const char* path) {
    CStreetList grids;
    return grids.SeekToEnd(path);
}

ULONGLONG CPillarList::SeekToEnd(const char* path) {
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

ULONGLONG CPillarList::SeekToEnd_50(const char* path) {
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
    if (No < 0) return 0;
    SectionOut out(file);
    out.WriteInt32(CountWritten(data, No));
    for (int32_t i = 0; i < No; ++i) {
        if (IsWritten(data[i])) out.WriteRecord(data[i]);
    }
    out.Flush();
    return 1;
}

int CPillarList::Write_40_Zemformat(CFile* file) {
    if (No < 0) return 0;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    SectionOut out(file);
    out.WriteInt32(CountWritten(data, No));
    for (int32_t i = 0; i < No; ++i) {
        if (IsWritten(data[i])) out.WriteRecord(To40(data[i], forms));
    }
    out.Flush();
    return 1;
}

int CPillarList::Write_35_Zemformat(CFile* file) {
    if (No < 0) return 0;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    SectionOut out(file);
    out.WriteInt32(CountWritten(data, No));
    for (int32_t i = 0; i < No; ++i) {
        if (IsWritten(data[i])) out.WriteRecord(To35(data[i], forms));
    }
    out.Flush();
    return 1;
}

// ---------------------------------------------------------------- readers

int CPillarList::Read_50_Zemformat(CFile* file) {
    SectionIn in(file);
    StagedPillars staged;
    int32_t count = 0;
    if (!StageSection(in, k50Bytes, staged, &count)) return 0;
    for (int32_t i = 0; i < count; ++i) {
        PILLAR& rec = staged[i];
        if (!in.ReadRecord(&rec) || !pillarset::FigureCountsUsable(rec)) return 0;
        CopyFieldText(rec.param.material, sizeof rec.param.material, rec.param.material,
                     sizeof rec.param.material);
    }
    in.Finish();
    long capacity = 0;
    PILLAR* records = staged.Release(&capacity);
    CommitRead(records, count, capacity);
    return 1;
}

int CPillarList::Read_40_Zemformat(CFile* file) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    SectionIn in(file);
    StagedPillars staged;
    int32_t count = 0;
    if (!StageSection(in, k40Bytes, staged, &count)) return 0;
    PILLAR40_REC record;
    for (int32_t i = 0; i < count; ++i) {
        if (!in.ReadRecord(&record) || !CountsFit(record.line_count, record.circle_count)) return 0;
        From40(record, forms, &staged[i]);
    }
    in.Finish();
    long capacity = 0;
    PILLAR* records = staged.Release(&capacity);
    CommitRead(records, count, capacity);
    return 1;
}

int CPillarList::Read_35_Zemformat(CFile* file) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    SectionIn in(file);
    StagedPillars staged;
    int32_t count = 0;
    if (!StageSection(in, k35Bytes, staged, &count)) return 0;
    PILLAR35_REC record;
    for (int32_t i = 0; i < count; ++i) {
        if (!in.ReadRecord(&record) || !CountsFit(record.line_count, record.circle_count)) return 0;
        From35(record, forms, &staged[i]);
    }
    in.Finish();
    long capacity = 0;
    PILLAR* records = staged.Release(&capacity);
    CommitRead(records, count, capacity);
    return 1;
}
