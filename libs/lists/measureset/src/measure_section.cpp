// The dimension section of the drawing file: the 4.0 and 5.0 layouts, the
// dispatch on the version tag and the walk to the section's end.
//
// Readers take the section apart into a staged array and replace the list
// only when every record was whole and its counts fit the record, so a
// damaged section leaves the list and the file position as they were.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "listcommon/old_forms.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "listcommon/measure_forms.h"
#include "listcommon/text_forms.h"
#include "measure_internal.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "records/old_figures.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::SectionFamily;
using listcommon::SectionLayout;

constexpr int16_t kArcLength = 507;

// Only 4.0 and 5.0 drawings have a dimension section.
SectionLayout Layout(SectionLayout layout) {
    return layout == SectionLayout::k40 || layout == SectionLayout::k50 ? layout : SectionLayout::kNone;
}

// The first `front` of `count` figures moved behind the others, and back.
template <typename Figure>
void MoveFrontToBack(Figure* figures, int count, int front) {
    if (count >= front) std::rotate(figures, figures + front, figures + count);
}

template <typename Figure>
void MoveBackToFront(Figure* figures, int count, int back) {
    if (count >= back) std::rotate(figures, figures + (count - back), figures + count);
}

// The figures of an arc-length dimension in the order of the 4.0 layout,
// which keeps its own two lines and its arc behind the arrowhead figures,
// and back. Only counted slots move.
void ArcFiguresTo40(MEASURE* m) {
    MoveFrontToBack(m->lines, m->line_count, 2);
    MoveFrontToBack(m->circles, m->circle_count, 1);
}

void ArcFiguresFrom40(MEASURE* m) {
    MoveBackToFront(m->lines, m->line_count, 2);
    MoveBackToFront(m->circles, m->circle_count, 1);
}

// The measures that memory and the 4.0 record name alike, either way.
template <typename From, typename To>
void CopyMeasures(const From& from, To* to) {
    to->gap = from.gap;
    to->overshoot = from.overshoot;
    to->arrow_size = from.arrow_size;
    to->text_height = from.text_height;
    to->text_width = from.text_width;
    to->spare = from.spare;
    to->end_scale1 = from.end_scale1;
    to->end_scale2 = from.end_scale2;
}

MEASURE40 To40(CZemInfo& zem, const listcommon::OldForms& forms, const MEASURE& stored) {
    MEASURE m = stored;
    if (m.kind == kArcLength) ArcFiguresTo40(&m);
    MEASURE40 out;
    std::memset(&out, 0, sizeof out);
    out.kind = m.kind;
    std::memcpy(out.style, &m.arrow_kind1, sizeof out.style);
    CopyMeasures(m, &out);
    H_WRD40 old0;
    zem.GetOldWrdHeader(&m.texts[0].header, &old0);
    for (int k = 0; k < 5; ++k) out.def_points[k] = forms.To40(m.def_points[k], old0.group);
    out.counts[0] = m.point_count;
    out.counts[1] = m.line_count;
    out.counts[2] = m.circle_count;
    out.counts[3] = m.text_count;
    for (int k = 0; k < m.point_count; ++k) out.points[k] = forms.ToPoint40(m.points[k]);
    for (int k = 0; k < m.line_count; ++k) out.lines[k] = forms.ToLine40(m.lines[k]);
    for (int k = 0; k < m.circle_count; ++k) out.circles[k] = forms.ToCircle40(m.circles[k]);
    for (int k = 0; k < m.text_count; ++k) out.texts[k] = listcommon::TextTo40(zem, forms, m.texts[k]);
    return out;
}

bool CountsFit40(const MEASURE40& in) {
    return in.counts[0] <= kMeasurePoints && in.counts[1] <= kMeasureLines && in.counts[2] <= kMeasureCircles &&
           in.counts[3] <= kMeasureTexts;
}

void From40(CZemInfo& zem, const listcommon::OldForms& forms, const MEASURE40& in, MEASURE* m) {
    std::memset(m, 0, sizeof *m);
    m->kind = in.kind;
    std::memcpy(&m->arrow_kind1, in.style, sizeof in.style);
    CopyMeasures(in, m);
    m->point_count = in.counts[0];
    m->line_count = in.counts[1];
    m->circle_count = in.counts[2];
    m->text_count = in.counts[3];
    for (int k = 0; k < m->point_count; ++k) m->points[k] = forms.FromPoint40(in.points[k]);
    for (int k = 0; k < m->line_count; ++k) m->lines[k] = forms.FromLine40(in.lines[k]);
    for (int k = 0; k < m->circle_count; ++k) m->circles[k] = forms.FromCircle40(in.circles[k]);
    for (int k = 0; k < m->text_count; ++k) m->texts[k] = listcommon::TextFrom40(zem, forms, in.texts[k]);
    // The definition points go with the group of text slot 0 as the file
    // gives it, counted or not.
    H_WRD header0;
    zem.GetNewWrdHeader(&in.texts[0].header, &header0);
    for (int k = 0; k < 5; ++k) m->def_points[k] = forms.From40(in.def_points[k], header0.group);
    if (m->kind == kArcLength) ArcFiguresFrom40(m);
}

// A 5.0 record as stored, its texts made whole texts.
bool Take50(const MEASURE& in, MEASURE* m) {
    if (!measureset::CountsFit(in)) return false;
    *m = in;
    for (TEXT& text : m->texts) listcommon::CopyFieldText(text.text, sizeof text.text, text.text, sizeof text.text);
    return true;
}

// Every record can be written: No not negative and every count within
// its slots.
bool AllWritable(const MEASURE* records, int32_t count) {
    if (count < 0 || (count > 0 && records == nullptr)) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!measureset::CountsFit(records[i])) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- chain

ULONGLONG CMeasureList::SeekToTop(const char* path) {
    if (path == nullptr) return 0;
    CMtextList texts;
    return texts.SeekToEnd(path);
}

ULONGLONG CMeasureList::SeekToEnd(const char* path) {
    switch (Layout(listcommon::SeekLayout(SectionFamily::kFixedRecords))) {
    case SectionLayout::k40:
        return SeekToEnd_40(path);
    case SectionLayout::k50:
        return SeekToEnd_50(path);
    default:
        return 0;
    }
}

ULONGLONG CMeasureList::SeekToEnd_40(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), sizeof(MEASURE40));
}

ULONGLONG CMeasureList::SeekToEnd_50(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), sizeof(MEASURE));
}

// ---------------------------------------------------------------- dispatch

int CMeasureList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    switch (Layout(listcommon::ReadLayout(SectionFamily::kFixedRecords))) {
    case SectionLayout::k40:
        return Read_40_Zemformat(file);
    case SectionLayout::k50:
        return Read_50_Zemformat(file);
    default:
        return FreeMemory();
    }
}

int CMeasureList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    switch (Layout(listcommon::WriteLayout(SectionFamily::kFixedRecords))) {
    case SectionLayout::k40:
        return Write_40_Zemformat(file);
    case SectionLayout::k50:
        return Write_50_Zemformat(file);
    default:
        return 1;
    }
}

// ---------------------------------------------------------------- readers

int CMeasureList::Read_50_Zemformat(CFile* file) {
    return listcommon::ReadRestoringPosition(
        file, [&] { return listcommon::ReadStagedSection<MEASURE, MEASURE>(file, Take50, CommitRead); });
}

int CMeasureList::Read_40_Zemformat(CFile* file) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    const auto take = [&](const MEASURE40& in, MEASURE* m) {
        if (!CountsFit40(in)) return false;
        From40(zem, forms, in, m);
        return true;
    };
    return listcommon::ReadRestoringPosition(
        file, [&] { return listcommon::ReadStagedSection<MEASURE, MEASURE40>(file, take, CommitRead); });
}

// ---------------------------------------------------------------- writers

int CMeasureList::Write_50_Zemformat(CFile* file) {
    if (!AllWritable(data, No)) return 0;
    try {
        return listcommon::WriteKeptSection(
            file, data, No, [](const MEASURE&) { return true; },
            [](const MEASURE& m) -> const MEASURE& { return m; });
    } catch (const CFileException&) {
        return 0;
    }
}

int CMeasureList::Write_40_Zemformat(CFile* file) {
    if (!AllWritable(data, No)) return 0;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    try {
        return listcommon::WriteKeptSection(
            file, data, No, [](const MEASURE&) { return true; },
            [&](const MEASURE& m) { return To40(zem, forms, m); });
    } catch (const CFileException&) {
        return 0;
    }
}
