// The ENTITIES text of single figures: each converter turns one native
// figure record into one DXF entity (a spline into a run of lines) and
// appends it to the output.
//
// A figure is brought to the scale of group 0 and placed by its group's
// origin and angle about the common origin (0, 0), so every group of the
// drawing lands in one DXF coordinate system. The record handed in is
// never changed: the converters work on a copy.
//
// An entity is assembled whole before it is appended, so a figure holding
// a value that is no finite number (a damaged record, a group of scale 0)
// writes nothing: it is counted in `skipped` instead of reaching the file
// as "nan".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dxf_header_tables.h"
#include "records/drawing_state.h"
#include "records/figures.h"

namespace dxfport {

// What every converter writes with: the output, the converter's own table
// copy (groups and layers), the layer names as the LAYER table wrote them
// (DxfLayerNames of the same table), and the count of figures skipped for
// a value that is no finite number.
struct DxfEntityOut {
    CDxfOut& out;
    const _TABLE& tbl;
    const std::vector<std::string>& layerNames;
    int skipped = 0;
    // Ellipses and elliptic arcs handed to Daen_ZemdtToDxfdt, which DXF
    // does not get.
    int ellipses = 0;
};

// How one group's figures reach DXF coordinates: exchanged when the
// group's axes are, moved by its origin, brought to group 0's scale and
// turned about the common origin.
struct DxfGroupPlace {
    bool exchange = false;
    double origin_x = 0;  // added in figure units: origin / scale
    double origin_y = 0;
    double a = 1;  // x factor to group 0's scale
    double b = 1;  // y factor to group 0's scale
    double angle = 0;

    bool operator==(const DxfGroupPlace& o) const {
        return exchange == o.exchange && origin_x == o.origin_x && origin_y == o.origin_y && a == o.a && b == o.b &&
               angle == o.angle;
    }
};

// The place of `group`; a group the table has no record of is placed as
// group 0, and a table without groups leaves figures where they are.
DxfGroupPlace DxfPlaceOfGroup(const _TABLE& tbl, int group);
// A point of `group` in DXF coordinates, placed as a point figure is.
DPT DxfPointOfGroup(const _TABLE& tbl, int16_t group, const DPT& p);

// Each converter answers 1 when it appended its entity, 0 when it appended
// nothing (a figure kind not written, a skipped figure, a spline without
// three control points). A failed write shows in out.ok().

// A point, as a small CIRCLE of half its symbol size.
int Ptdt_ZemdtToDxfdt(DxfEntityOut& dxf, const PTDT* point);
// A LINE.
int Line_ZemdtToDxfdt(DxfEntityOut& dxf, const LINE* line);
// A CIRCLE, or an ARC when the end points lie more than 0.001 apart.
int Cirl_ZemdtToDxfdt(DxfEntityOut& dxf, const CIRL* circle);
// A circle already brought into DXF coordinates, as a CIRCLE.
int Cirl_ZemdtToDxfdt1(DxfEntityOut& dxf, const CIRL* circle);
// An arc already brought into DXF coordinates, as an ARC.
int Cirl_ZemdtToDxfdt2(DxfEntityOut& dxf, const CIRL* circle);
// Ellipses and elliptic arcs are not written, only counted: always 0.
int Daen_ZemdtToDxfdt(DxfEntityOut& dxf, const DAEN* ellipse);
// A quadratic spline through its first three control points, as 21 LINEs.
int Spln_ZemdtToDxfdt(DxfEntityOut& dxf, const SPLN* spline);
// A TEXT; control bytes of the text are written as spaces.
int Word_ZemdtToDxfdt(DxfEntityOut& dxf, const S_WORD* text);

// The line-type name of a native line kind, as one line. 1, or 0 for a
// kind outside the table (written "CONTINUOUS").
int SetLkind(CDxfOut& out, uint8_t kind);
// The DXF colour number of a native colour (0x00BBGGRR), as one line: 1.
int SetColor(CDxfOut& out, long colour);

// The DxfLineType bit of the line type SetLkind writes for a kind, for the
// set of line types the LTYPE table must define.
uint32_t DxfLineTypeOf(uint8_t kind);

}  // namespace dxfport
