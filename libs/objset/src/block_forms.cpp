#include "block_forms.h"

#include <cstring>

#include "block_records.h"
#include "listcommon/staging.h"
#include "records/form_copies.h"
#include "zeminfo/zeminfo.h"

namespace objset {

namespace {

const auto kInPlace = [](const DPT& p) { return p; };

}  // namespace

H_FIG40 Forms40::Header(const H_FIG& h) const {
    H_FIG40 out{};
    zem_.GetOldFigHeader(&h, &out);
    return out;
}

H_FIG Forms40::Header(const H_FIG40& h) const {
    H_FIG out{};
    zem_.GetNewFigHeader(&h, &out);
    return out;
}

PTDT40 Forms40::To(const PTDT& f) const {
    PTDT40 out{};
    out.header = Header(f.header);
    forms::CopyPoint(f, &out, kInPlace);
    out.angle = f.angle;
    return out;
}

LINE40 Forms40::To(const LINE& f) const {
    LINE40 out{};
    out.header = Header(f.header);
    forms::CopyLine(f, &out, kInPlace);
    return out;
}

CIRL40 Forms40::To(const CIRL& f) const {
    CIRL40 out{};
    out.header = Header(f.header);
    forms::CopyCircle(f, &out, kInPlace);
    return out;
}

DAEN40 Forms40::To(const DAEN& f) const {
    DAEN40 out{};
    out.header = Header(f.header);
    forms::CopyEllipse(f, &out, kInPlace);
    return out;
}

WORD40 Forms40::To(const S_WORD& f) const {
    WORD40 out;
    std::memset(&out, 0, sizeof out);
    zem_.GetOldWrdHeader(&f.header, &out.header);
    out.corner[0] = f.c1;
    out.corner[1] = f.c2;
    out.corner[2] = f.c3;
    out.corner[3] = f.c4;
    listcommon::CopyTextMeasures(f, &out);
    listcommon::CopyFieldText(out.text, sizeof out.text, f.text, sizeof f.text);
    return out;
}

TEXT40 Forms40::To(const TEXT& f) const {
    TEXT40 out;
    std::memset(&out, 0, sizeof out);
    zem_.GetOldWrdHeader(&f.header, &out.header);
    listcommon::CopyTextPlacement(f, &out, kInPlace);
    listcommon::CopyFieldText(out.text, sizeof out.text, f.text, sizeof f.text);
    return out;
}

ARROW40 Forms40::To(const ARROW& f) const {
    ARROW40 out;
    std::memset(&out, 0, sizeof out);
    std::memcpy(out.head, &f, sizeof out.head);
    for (int32_t k = 0; k < Usable(f.point_count, kArrowFigures); ++k) out.points[k] = To(f.points[k]);
    for (int32_t k = 0; k < Usable(f.line_count, kArrowFigures); ++k) out.lines[k] = To(f.lines[k]);
    for (int32_t k = 0; k < Usable(f.circle_count, kArrowFigures); ++k) out.circles[k] = To(f.circles[k]);
    return out;
}

MEASURE40 Forms40::To(const MEASURE& f) const {
    MEASURE40 out;
    std::memset(&out, 0, sizeof out);
    out.kind = f.kind;
    std::memcpy(out.style, &f.arrow_kind1, sizeof out.style);
    out.gap = f.gap;
    out.overshoot = f.overshoot;
    out.arrow_size = f.arrow_size;
    out.text_height = f.text_height;
    out.text_width = f.text_width;
    out.spare = f.spare;
    out.end_scale1 = f.end_scale1;
    out.end_scale2 = f.end_scale2;
    for (int k = 0; k < 5; ++k) out.def_points[k] = f.def_points[k];
    out.counts[0] = f.point_count;
    out.counts[1] = f.line_count;
    out.counts[2] = f.circle_count;
    out.counts[3] = f.text_count;
    for (int k = 0; k < Usable(f.point_count, kMeasurePoints); ++k) out.points[k] = To(f.points[k]);
    for (int k = 0; k < Usable(f.line_count, kMeasureLines); ++k) out.lines[k] = To(f.lines[k]);
    for (int k = 0; k < Usable(f.circle_count, kMeasureCircles); ++k) out.circles[k] = To(f.circles[k]);
    for (int k = 0; k < Usable(f.text_count, kMeasureTexts); ++k) out.texts[k] = To(f.texts[k]);
    return out;
}

void Forms40::From(const PTDT40& f, PTDT* out) const {
    out->header = Header(f.header);
    forms::CopyPoint(f, out, kInPlace);
    out->angle = f.angle;
}

void Forms40::From(const LINE40& f, LINE* out) const {
    out->header = Header(f.header);
    forms::CopyLine(f, out, kInPlace);
}

void Forms40::From(const CIRL40& f, CIRL* out) const {
    out->header = Header(f.header);
    forms::CopyCircle(f, out, kInPlace);
}

void Forms40::From(const DAEN40& f, DAEN* out) const {
    out->header = Header(f.header);
    forms::CopyEllipse(f, out, kInPlace);
}

void Forms40::From(const WORD40& f, S_WORD* out) const {
    std::memset(static_cast<void*>(out), 0, sizeof *out);
    zem_.GetNewWrdHeader(&f.header, &out->header);
    out->c1 = f.corner[0];
    out->c2 = f.corner[1];
    out->c3 = f.corner[2];
    out->c4 = f.corner[3];
    listcommon::CopyTextMeasures(f, out);
    listcommon::CopyFieldText(out->text, sizeof out->text, f.text, sizeof f.text);
}

void Forms40::From(const TEXT40& f, TEXT* out) const {
    std::memset(static_cast<void*>(out), 0, sizeof *out);
    zem_.GetNewWrdHeader(&f.header, &out->header);
    listcommon::CopyTextPlacement(f, out, kInPlace);
    listcommon::CopyFieldText(out->text, sizeof out->text, f.text, sizeof f.text);
}

bool Forms40::From(const ARROW40& f, ARROW* out) const {
    std::memset(static_cast<void*>(out), 0, sizeof *out);
    std::memcpy(static_cast<void*>(out), f.head, sizeof f.head);
    if (!ArrowFits(*out)) return false;
    for (int32_t k = 0; k < out->point_count; ++k) From(f.points[k], &out->points[k]);
    for (int32_t k = 0; k < out->line_count; ++k) From(f.lines[k], &out->lines[k]);
    for (int32_t k = 0; k < out->circle_count; ++k) From(f.circles[k], &out->circles[k]);
    return true;
}

bool Forms40::From(const MEASURE40& f, MEASURE* out) const {
    std::memset(static_cast<void*>(out), 0, sizeof *out);
    out->kind = f.kind;
    std::memcpy(&out->arrow_kind1, f.style, sizeof f.style);
    // The extension lengths have no place in 4.0: their flag and lengths stay 0.
    out->gap = f.gap;
    out->overshoot = f.overshoot;
    out->arrow_size = f.arrow_size;
    out->text_height = f.text_height;
    out->text_width = f.text_width;
    out->spare = f.spare;
    out->end_scale1 = f.end_scale1;
    out->end_scale2 = f.end_scale2;
    for (int k = 0; k < 5; ++k) out->def_points[k] = f.def_points[k];
    out->point_count = f.counts[0];
    out->line_count = f.counts[1];
    out->circle_count = f.counts[2];
    out->text_count = f.counts[3];
    if (!HoldsArrays(*out)) return false;
    for (int k = 0; k < out->point_count; ++k) From(f.points[k], &out->points[k]);
    for (int k = 0; k < out->line_count; ++k) From(f.lines[k], &out->lines[k]);
    for (int k = 0; k < out->circle_count; ++k) From(f.circles[k], &out->circles[k]);
    for (int k = 0; k < out->text_count; ++k) From(f.texts[k], &out->texts[k]);
    return true;
}

}  // namespace objset
