// DXF dimensions: a DIMENSION entity names an anonymous block that holds
// its drawn figures (extension and dimension lines, SOLID arrowheads, arcs,
// the text). The reader expands that block elsewhere; the functions here
// read the entity's own groups, turn an arrowhead SOLID into three edges,
// find the displacement that brings the block's figures onto the entity's
// definition points, and apply it. They keep no state and use no converter,
// so every step can be checked on records written by hand.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dxf_lines.h"
#include "dxf_read_entities.h"
#include "records/figures.h"

namespace dxfport {

// The groups of one DIMENSION that placing it needs. Points are as the file
// gives them (the drawing centre not yet taken off); a code the entity does
// not carry leaves its point at (0, 0).
struct DxfDimensionEntity {
    std::string layer;  // code 8, "" without one
    std::string block;  // code 2, the block of its figures
    bool hasBlock = false;
    DPT p10{0, 0}, p11{0, 0}, p13{0, 0}, p14{0, 0}, p15{0, 0}, p16{0, 0};
    bool hasRotation = false;  // code 50
    double rotation = 0;       // degrees
    bool hasType = false;      // code 70
    int type = 0;
};

// Reads the groups of a DIMENSION, from the pair after its name up to the
// next code 0. False (with *reason set) when a number it reads does not
// parse or is not finite: the entity is refused and gives no figure.
bool DxfReadDimension(std::string_view text, const dxflines::Entity& entity,
                      DxfDimensionEntity* out, const char** reason);

// An arrowhead SOLID of a dimension block: its layer (code 8, whose header
// the edges take) and corners 1, 2 and 4 (corner 3 is read and not used).
struct DxfArrowSolid {
    std::string layer;
    DPT q1{0, 0}, q2{0, 0}, q4{0, 0};
};
bool DxfReadArrowSolid(std::string_view text, const dxflines::Entity& entity,
                       DxfArrowSolid* out, const char** reason);

// The three edges q1-q2, q1-q4 and q2-q4 less the drawing centre, each
// with `header` on group 0 and layer 0, its length and the LINE reader's
// direction (the slope angle of its ends).
void DxfArrowEdges(const DxfArrowSolid& solid, double xcen, double ycen,
                   const H_FIG& header, LINE out[3]);

// The figures of one dimension: its block's lines, arrow edges, arcs and
// texts (already less the drawing centre) before placing, and the figures
// of its native object after it, with the arrow edges joined to the lines.
struct DxfDimensionFigures {
    std::vector<LINE> lines;
    std::vector<LINE> arrows;
    std::vector<CIRL> arcs;
    std::vector<S_WORD> texts;
};

// Where the block's figures go.
struct DxfDimensionPlace {
    DPT p10, p11, p13, p14, p15, p16;  // definition points less the centre
    bool placed = false;   // p10 already lies on one of the block's figures
    bool hasType = false;  // the type the search used (dropped, or 0 given)
    int type = 0;
    DPT d{0, 0};   // displacement of lines, arrow edges and arcs
    DPT dt{0, 0};  // displacement of texts
    double g = 0;  // |direction of p13-p14|, the dimension's rotation
};

// The displacement search. `dimtvp` and `dimtxt` are the header's text
// offset and text height. Degenerate input (parallel angular lines, no arc
// of the radius sought, no arrows or arcs at all) leaves d at (0, 0).
DxfDimensionPlace DxfPlaceDimension(const DxfDimensionEntity& entity,
                                    const DxfDimensionFigures& block, double xcen,
                                    double ycen, double dimtvp, double dimtxt);

// Moves the figures by the place found, joins the arrow edges to the lines
// and gives every figure the colour of `header` (the dimension layer's) on
// layer 0; turns an aligned dimension's horizontal texts along it. A figure
// whose moved values are not finite is dropped.
void DxfFinishDimension(const DxfDimensionPlace& place, const H_FIG& header,
                        DxfDimensionFigures* figures);

// Expands one INSERT met in a dimension's block, appending its lines and
// arcs to the figures; `text` and `insert` are as for the block's own
// entities.
using DxfDimensionInsertFn = std::function<void(
    std::string_view text, const dxflines::Entity& insert, DxfDimensionFigures* figures)>;

// Collects the figures of a block of the BLOCKS text `blockText` (the
// section from its name line, as IndexBlocks gives the offsets): LINE,
// ARC, TEXT and MTEXT through the entity readers, SOLID as three arrow
// edges on its layer's template, INSERT through `insert` (none: passed
// over). Other entities, and entities a reader refuses, are passed over.
void DxfCollectDimensionBlock(std::string_view blockText, const dxflines::BlockEntry& block,
                              const DxfReadContext& context,
                              const DxfDimensionInsertFn& insert,
                              DxfDimensionFigures* figures);

// One DIMENSION of the ENTITIES text: its groups, the figures of the block
// it names (among `blocks` of `blockText`), placed on its definition points
// with its layer's colour. False when the entity is refused; a dimension
// without a block, or whose block is not found, gives no figures.
bool DxfConvertDimension(std::string_view text, const dxflines::Entity& entity,
                         std::string_view blockText,
                         const std::vector<dxflines::BlockEntry>& blocks,
                         const DxfReadContext& context, double dimtvp, double dimtxt,
                         const DxfDimensionInsertFn& insert, DxfDimensionFigures* figures,
                         const char** reason);

}  // namespace dxfport
