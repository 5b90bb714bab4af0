// Figures in the record forms of versions 3.56 and 2.0, and the flattening
// of the elements those versions cannot keep into such figures.
//
// Saving in 3.56 or 2.0 writes, besides the store's own figures, the
// figures of every element kind the version has no section for. The same
// walk runs twice: once with a counting sink, for the counts at the head of
// the section, and once with a writing sink, so the counts agree with the
// records that follow by construction. Flattening reads the element lists
// as they stand and changes nothing.
#pragma once

#include <cstdint>

#include "records/annotation.h"
#include "records/figures.h"
#include "records/text_item.h"
#include "section_coords.h"
#include "section_format.h"
#include "section_stream.h"
#include "zeminfo/zeminfo.h"

namespace section {

enum class OldTarget { k356, k20 };

// Takes current figures and, when writing, puts them out in the old record
// forms; it counts every figure per kind either way. Coordinates are
// converted with the paper and group scales of the live drawing table.
class OldFigureOut {
public:
    // `out` null: count only.
    OldFigureOut(OldTarget target, SectionOut* out);

    OldTarget Target() const { return target_; }
    int64_t Count(Kind kind) const { return count_[kind]; }

    void Point(const PTDT& point);
    // A line keeps the length and direction it carries.
    void Line(const LINE& line);
    // A segment of a polyline, spline, leader or contour: the owner's header,
    // length and direction computed from the converted ends.
    void Segment(const H_FIG& header, const DPT& from, const DPT& to);
    void Circle(const CIRL& circle);
    void Ellipse(const DAEN& ellipse);
    void Text(const S_WORD& text);
    // A text whose corners are converted in `group` rather than its own.
    void Text(const S_WORD& text, int group);
    // A 140-byte text item: its first 120 bytes as a text figure, and the
    // 20 bytes of its text.
    void TextItem(const TEXT& item);

private:
    GroupShift Shift(int group) const;
    void PutLine(const H_FIG& header, const DPT& a, const DPT& b, double length, double angle);

    CZemInfo zem_;  // made first: it makes the drawing table on first use
    OldTarget target_;
    SectionOut* out_;
    const _TABLE* table_;
    int64_t count_[kKindSlots] = {};
};

// The elements' share of each kind, in the version's order of sources. The
// store's own figures of the kind come before them.
void FlattenPoints(OldFigureOut& out);
void FlattenLines(OldFigureOut& out);
void FlattenCircles(OldFigureOut& out);
void FlattenEllipses(OldFigureOut& out);
void FlattenTexts(OldFigureOut& out);

}  // namespace section
