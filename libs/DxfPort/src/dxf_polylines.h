// DXF polylines: a POLYLINE with its VERTEX entities up to SEQEND, or an
// LWPOLYLINE, turned into the lines and arcs of one native object.
//
// Straight segments become LINE records and bulged ones CIRL arcs, each in
// segment order; a closed polyline adds its closing segment last, in the
// array of its kind. Coordinates are taken less the drawing centre; the
// rate is carried by group 0's scale, not by the records.
//
// The text is untrusted: a number that does not parse, or is not finite,
// refuses the whole polyline (no figure of it is kept, but its end is still
// given so the caller skips it). A segment of zero length makes no figure,
// bulged or not, so no undefined direction or centre reaches a record.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "dxf_lines.h"
#include "records/figures.h"

namespace dxfpoly {

// The header template of the layer of that name (zero for a name the
// drawing's layer table does not hold).
using LayerTemplate = std::function<H_FIG(std::string_view layerName)>;

struct PolylineFigures {
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    bool closed = false;
    // Offset where reading goes on: just past the SEQEND entity's pairs,
    // or, without SEQEND, at the code 0 of the entity that ended the
    // vertices (or the end of the range).
    size_t end = 0;
    bool sawSeqend = false;
    // The polyline's own layer, colour (code 62) and line type (code 6),
    // for the caller to give its segments (DxfPolylineAttributes).
    std::string_view layer;
    bool hasColour = false;
    int colour = 256;
    bool hasLineType = false;
    std::string_view lineType;
};

// A POLYLINE whose pairs start at `body` (just past its name line) within
// [body, rangeEnd) of `text`. Its vertices are the VERTEX entities that
// follow it; SEQEND ends them, and so does any other entity (a missing
// SEQEND), which is then left for the caller. The header of each segment is
// the template of the layer named by the last VERTEX code 8 read so far
// (zero before any); the POLYLINE is closed when its own code 70 is 1.
// Returns 1 with the figures, 0 when a number refused the polyline (then
// only `end` is set).
int ReadPolyline(std::string_view text, size_t body, size_t rangeEnd,
                 const dxflines::HeaderPlacement& place, const LayerTemplate& layer,
                 PolylineFigures* out);

// An LWPOLYLINE whose pairs are [body, entityEnd) of `text`: every code 10
// starts a vertex, 20 and 42 set its y and bulge; its own code 8 gives the
// header of every segment, bit 1 of code 70 closes it. Both give the
// entity's own colour and line type in `out` and leave them to the caller.
int ReadLwPolyline(std::string_view text, size_t body, size_t entityEnd,
                   const dxflines::HeaderPlacement& place, const LayerTemplate& layer,
                   PolylineFigures* out);

}  // namespace dxfpoly
