// The figure records and coordinates of the 4.0 and 3.x element sections.
//
// Those layouts store positions relative to the centre of the sheet in the
// units of the figure's coordinate group, and 3.x also counts y downwards.
// For group g, with W and H the paper width and height of the drawing
// header and sx, sy the group's scales:
//   4.0:  (x - W/2 / sx,  y - H/2 / sy)
//   3.x:  (x - W/2 / sx,  H/2 / sy - y)
// Only positions move; lengths, radii, sizes and angles are stored as they
// are. A group that the table does not hold, or whose scale is zero or not a
// number, moves as though its scale were 1, on writing and on reading alike,
// so such a figure still comes back where it was.
//
// Headers shrink to the old forms through CZemInfo (group and layer cut to
// the old widths, line kinds renumbered for 3.x). The 4.0 writers take the
// group of the shrunk header for the coordinates, the 3.x writers that of
// the figure itself; readers take that of the widened header.
#pragma once

#include <cstdint>

#include "records/drawing_state.h"
#include "records/figures.h"
#include "records/old_figures.h"

class CZemInfo;

namespace listcommon {

// Converts positions and figures between memory and the old layouts with
// the paper size and group scales of the drawing table. Build one per
// section read or write; it holds a CZemInfo for the header conversions.
class OldForms {
public:
    explicit OldForms(CZemInfo& zem);

    // Half the paper over the group's scales.
    DPT ShiftOf(int group) const;

    DPT To40(const DPT& p, int group) const;
    DPT From40(const DPT& p, int group) const;
    DPT To35(const DPT& p, int group) const;
    DPT From35(const DPT& p, int group) const;

    PTDT40 ToPoint40(const PTDT& point) const;
    LINE40 ToLine40(const LINE& line) const;
    CIRL40 ToCircle40(const CIRL& circle) const;
    PTDT FromPoint40(const PTDT40& point) const;
    LINE FromLine40(const LINE40& line) const;
    CIRL FromCircle40(const CIRL40& circle) const;

    // The 3.x point keeps no angle: it reads back as 0.
    PTDT35 ToPoint35(const PTDT& point) const;
    LINE35 ToLine35(const LINE& line) const;
    CIRL35 ToCircle35(const CIRL& circle) const;
    PTDT FromPoint35(const PTDT35& point) const;
    LINE FromLine35(const LINE35& line) const;
    CIRL FromCircle35(const CIRL35& circle) const;

private:
    CZemInfo& zem_;
};

}  // namespace listcommon
