// The reader's converters of simple entities: one LINE, ARC, CIRCLE,
// ELLIPSE, TEXT or MTEXT becomes one native figure record; TRACE and SOLID
// are consumed without a record.
//
// Each converter reads the pairs of one entity (from just after its name
// line up to the next code 0) and fills its record with every x and y taken
// less the drawing's centre. The group's scale is not applied here: the
// driver gives group 0 the drawing's rate. The file is untrusted: a number
// that does not parse, or is not finite, refuses the entity, and so do a
// figure without size (a zero radius or axis) and a tilted ellipse, so no
// NaN or infinity reaches a record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dxf_lines.h"
#include "dxf_polylines.h"
#include "records/figures.h"

namespace dxfport {

// What the layer and line-type tables give a figure. Names are passed as
// written in the file; matching them (without regard to ASCII case) and
// resolving "BYLAYER" and colour 256 are the tables' business.
class DxfEntityAttributes {
public:
    virtual ~DxfEntityAttributes() = default;
    // The whole figure header of the layer's template: group, layer,
    // colour, line kind and width.
    virtual H_FIG LayerTemplate(std::string_view layer) const = 0;
    // The line kind of a line-type name on that layer.
    virtual uint8_t LineKind(std::string_view lineType, std::string_view layer) const = 0;
    // The colour (0x00BBGGRR) of a DXF colour number on that layer.
    virtual int32_t Colour(int number, std::string_view layer) const = 0;
};

struct DxfReadContext {
    double xcen = 0;
    double ycen = 0;
    // Without attributes a figure's header stays zero.
    const DxfEntityAttributes* attributes = nullptr;
    // Without a decoder texts are taken as CP932.
    const dxflines::TextDecoder* decoder = nullptr;
};

// Each returns true with its record filled, false when it refuses the
// entity (then the record is left in an unspecified state).
bool ReadDxfLine(std::string_view text, const dxflines::Entity& entity,
                 const DxfReadContext& context, LINE* out);
bool ReadDxfArc(std::string_view text, const dxflines::Entity& entity,
                const DxfReadContext& context, CIRL* out);
bool ReadDxfCircle(std::string_view text, const dxflines::Entity& entity,
                   const DxfReadContext& context, CIRL* out);
bool ReadDxfEllipse(std::string_view text, const dxflines::Entity& entity,
                    const DxfReadContext& context, DAEN* out);
bool ReadDxfText(std::string_view text, const dxflines::Entity& entity,
                 const DxfReadContext& context, S_WORD* out);
// An MTEXT appends one text per line: its paragraph breaks start new lines
// (each five thirds of the height times the
// line spacing factor lower), and every other format
// code is dropped. False, with nothing appended, when it holds no character.
bool ReadDxfMText(std::string_view text, const dxflines::Entity& entity,
                  const DxfReadContext& context, std::vector<S_WORD>* out);
// The lines of an MTEXT value (CP932) with its format codes taken out: "\P"
// (and the column and dimension breaks "\N", "\X") ends a line, "\~" is a
// space, "\\", "\{" and "\}" are those characters, a stacked "\Sa^b;" is
// "a/b", braces and the codes of fonts, sizes, colours and lines go.
std::vector<std::string> DxfMTextLines(const std::string& value);

// Sets a line's ends, its length and the direction `angle` (each reader's
// own rule); false, the record untouched, when a value is not finite.
bool DxfSetLineEnds(double x1, double y1, double x2, double y2, double angle, LINE* out);

// A DXF text as the drawing shows it, in CP932: "%%c" is "φ", "%%d" "゜",
// "%%p" "±" and "%%%" "%", left to right; other "%%" codes stay.
std::string DxfReplaceControlCodes(std::string_view text);

// One simple entity of any of the kinds above.
// kTexts: an MTEXT, one text per line in `words`.
enum class DxfSimpleKind { kNone, kLine, kCircle, kEllipse, kText, kTexts, kConsumed };

struct DxfSimpleFigure {
    DxfSimpleKind kind = DxfSimpleKind::kNone;
    LINE line;
    CIRL circle;
    DAEN ellipse;
    S_WORD word;
    std::vector<S_WORD> words;
};

// Gives a polyline's segments the entity's own colour and line type, as a
// LINE's code 62 and 6 set them over its layer's template.
void DxfPolylineAttributes(const DxfEntityAttributes* attributes, dxfpoly::PolylineFigures* poly);

// Converts the entity by its name (compared without regard to ASCII case).
// kConsumed for TRACE and SOLID, which make no record; kNone for a refused
// entity or one of another kind.
DxfSimpleKind ReadDxfSimpleEntity(std::string_view text, const dxflines::Entity& entity,
                                  const DxfReadContext& context, DxfSimpleFigure* out);

}  // namespace dxfport
