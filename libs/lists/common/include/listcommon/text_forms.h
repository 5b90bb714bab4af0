// The text item of the 4.0 element sections, which the lists that carry
// texts (dimensions, signs, grids) all store alike, and its conversions.
#pragma once

#include "records/old_figures.h"
#include "records/text_item.h"

class CZemInfo;

#pragma pack(push, 1)

// A text item of a 4.0 record: the 4.0 text header, then the item from its
// corners on; the text field need not hold its zero.
struct TEXT40 {
    H_WRD40 header;
    DPT c1;
    DPT c2;
    DPT c3;
    DPT c4;
    double height;
    double width;
    double spacing;
    double angle;
    double slant;
    char text[kTextItemBytes];
};
static_assert(sizeof(TEXT40) == 139, "TEXT40 is 139 bytes");

#pragma pack(pop)

namespace listcommon {

class OldForms;

// The measures that every 4.0 text form shares with memory (text items and
// text figures alike).
template <typename In, typename Out>
void CopyTextMeasures(const In& in, Out* out) {
    out->height = in.height;
    out->width = in.width;
    out->spacing = in.spacing;
    out->angle = in.angle;
    out->slant = in.slant;
}

// The corners and measures that memory and the 4.0 text item share, each
// corner through `move`; header and text are the caller's.
template <typename In, typename Out, typename Move>
void CopyTextPlacement(const In& in, Out* out, Move move) {
    out->c1 = move(in.c1);
    out->c2 = move(in.c2);
    out->c3 = move(in.c3);
    out->c4 = move(in.c4);
    CopyTextMeasures(in, out);
}

// A text item into the 4.0 form and back: the header through CZemInfo, the
// corners moved by the group of the header on the file's side of the
// conversion (the shrunk one on writing, the widened one on reading) and the
// text cut to whole characters and ended within its field.
TEXT40 TextTo40(CZemInfo& zem, const OldForms& forms, const TEXT& in);
TEXT TextFrom40(CZemInfo& zem, const OldForms& forms, const TEXT40& in);

}  // namespace listcommon
