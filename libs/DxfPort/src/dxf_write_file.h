// The one DXF writer behind both forms of CDxfPort::WriteFile: a drawing
// source (the loaded drawing, or a saved native file) written section by
// section into a file that appears only when the whole of it was written.
//
// The sources can be visited any number of times, so the writer takes the
// single figures straight from them, once to count them for the progress
// bar and once to convert them: no spool files are written.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "dxf_blocks.h"
#include "dxf_drawing_source.h"
#include "dxf_write_entities.h"
#include "records/drawing_state.h"

namespace dxfport {

// Writes the BLOCKS section (DxfWriteBlocks, the form every caller but a
// test uses).
using DxfBlocksWriter = std::function<int(DxfEntityOut& dxf, DxfDrawingSource& source,
                                          const std::function<bool()>& goOn,
                                          std::vector<DxfWrittenBlock>* blocks)>;

struct DxfWriteRequest {
    DxfDrawingSource* source = nullptr;
    const char* dxfPath = nullptr;    // the file written
    const char* shownPath = nullptr;  // the name the progress window shows
    _TABLE* table = nullptr;          // the converter's table copy, filled from the source
    char* buffer = nullptr;           // the pieces of output are assembled here
    size_t capacity = 0;
    DxfBlocksWriter blocks;
};

// What a write left out of the file, and why it failed.
struct DxfWriteResult {
    std::string reason;  // empty after a success and after a cancel
    int ellipses = 0;    // ellipses and elliptic arcs, also those inside blocks
    int images = 0;
    int unwritable = 0;  // figures holding a value that is no finite number
};

// 1 when the whole file was written and put in place of `dxfPath`; 0 after
// a cancel (a beep, no reason), a failed write, a source that failed or a
// target that cannot be made (with the reason). On 0 no new file is left
// and a previous file of that name stays as it was.
int DxfWriteDrawing(const DxfWriteRequest& request, DxfWriteResult* result);

// The ENTITIES section's INSERTs: one per block placed (`inserted`) and
// per further placement of a shared block, in the order of kinds the
// section places them in, each at its block's base point or, for a shared
// block, where its placement puts it, scaled and turned. `goOn` is asked
// before each. False when it stopped or a write failed.
bool DxfWriteInserts(DxfEntityOut& dxf, const std::vector<DxfWrittenBlock>& blocks,
                     const std::function<bool()>& goOn);

// Where the INSERTs of a kind stand among the kinds: texts, grids,
// architectural objects, steel, signs, hatchings, placed objects,
// dimensions, splines, polylines, labels, balloons, contour lines, survey
// records, cross-sections, paper frames, bars, bar dimensions, bar marks,
// clothoids, roads.
int DxfInsertRank(DxfBlockKind kind);

}  // namespace dxfport
