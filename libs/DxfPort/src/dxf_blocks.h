// The BLOCKS section of a written DXF file: every decorated text and every
// composite element of the drawing becomes one block of plain LINE,
// CIRCLE, ARC and TEXT entities at their absolute place (each figure
// through the single-figure writers, with its own group), and the ENTITIES
// section then places each block once, at its base point, with an INSERT.
//
// Placed blocks are the exception: the placements of one master (with the
// same name and overrides, nesting nothing) share one block of the
// master's figures about its base point, which each placement's INSERT
// moves, scales and turns. A placement whose figures an INSERT cannot
// give as the drawing shows them (a mirrored or unevenly scaled text, a
// group whose scales differ, figures in groups placed apart, overridden
// line looks on elements that take them differently) gets a block of its
// own at its absolute place, as a nesting placement does.
//
// The blocks writer records every block it wrote (its kind, its name as
// written and its base point) and every further placement of a shared
// block, so the INSERTs name exactly the blocks that exist, under the names
// the BLOCKS section gave them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dxf_drawing_source.h"
#include "dxf_write_entities.h"
#include "records/figures.h"

namespace dxfport {

// The kinds of blocks, in the order the BLOCKS section writes them.
enum class DxfBlockKind {
    kWord,
    kStreet,
    kSteel,
    kArcObj,
    kSign,
    kHatch,
    kObject,
    kMeasure,
    kSpline,
    kPoly,
    kLabel,
    kBalloon,
    kContour,
    kSurvey,
    kSection,
    kPaperFrame,
    kRebar,
    kRebarDim,
    kRebarMark,
    kClothoid,
    kRoad,
};

// Where an INSERT places a shared block, in DXF coordinates; angle in
// radians, counter-clockwise.
struct DxfInsertPlacement {
    DPT point{0, 0};
    double x_scale = 1;
    double y_scale = 1;
    double angle = 0;
};

// One block as written, or one more placement of a block written before.
struct DxfWrittenBlock {
    DxfBlockKind kind = DxfBlockKind::kWord;
    int index = 0;      // the record's index in its list (for texts: among all texts)
    std::string name;   // as written in groups 2 and 3
    DPT base{0, 0};     // groups 10 and 20
    bool inserted = true;  // false: a painted hatching, defined but not placed
    bool defined = true;   // false: a further placement of the block `name`
    // Set for the placements of a shared block; without it the INSERT
    // stands on the base point, unscaled and unturned.
    std::optional<DxfInsertPlacement> placement;
};

// Writes the BLOCKS section of `source` ("SECTION" to "ENDSEC") through
// `dxf`, appending each block written, and each further placement of a
// shared block, to `blocks` in the order written.
// `goOn` is called before each record (it pumps the messages) and answers
// false to stop. 1 when the whole section was written; 0 when `goOn`
// stopped it, the source failed (source.Reason()) or a write failed
// (dxf.out.ok() false).
int DxfWriteBlocks(DxfEntityOut& dxf, DxfDrawingSource& source,
                   const std::function<bool()>& goOn, std::vector<DxfWrittenBlock>* blocks);

}  // namespace dxfport
