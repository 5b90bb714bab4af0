// The arguments of every SFC record in their order, told once for both
// ways: the reader walks a record's arguments with an input `io`, the writer
// builds a record with an output one, and both go through the same lists
// below, so the two can never disagree on order or count.
//
// An `io` offers:
//   Int(int32_t&)             an integer argument
//   Code(int32_t&, table)     an integer naming an entry of a table type
//   Len(double&), Ang(double&)  a length ("%f") or an angle/ratio/scale
//   Str(char* field)          a \'…\' string into a 257-byte field
//   Points(n, x, y)           a count and two length lists
//   Holes(n, ids)             a count and an integer list
//   LineSet(r, i)             one hatching line set
//   ShortText()               after a text flag of 0: true when the record
//                             ends there (reading only)
//   Fail()                    the record cannot be taken
//
// The four packed records are walked through locals: a packed field is
// never bound to a reference.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "sxfcommon/sxf_codes.h"
#include "sxfcommon/sxf_model.h"
#include "sxfcommon/sxf_structs.h"

namespace sxfcommon::sfc {

// The four codes every drawn feature starts with.
template <typename IO, typename R>
void Attr(IO& io, R& r) {
    io.Code(r.layer, kSxfTableLayer);
    io.Code(r.color, kSxfTablePredefinedColour);
    io.Code(r.type, kSxfTablePredefinedFont);
    io.Code(r.line_width, kSxfTableWidth);
}

template <typename IO>
void Projection(IO& io, Sxf_Projection_Line& p) {
    io.Int(p.flag);
    io.Len(p.x0);
    io.Len(p.y0);
    io.Len(p.x1);
    io.Len(p.y1);
    io.Len(p.x2);
    io.Len(p.y2);
}

template <typename IO>
void Arrow(IO& io, Sxf_Dim_Arrow& a) {
    io.Int(a.code1);
    io.Int(a.code2);
    io.Len(a.x);
    io.Len(a.y);
    io.Ang(a.r);
}

// The text block; a reader that meets a flag of 0 at the record's end
// takes the short form and leaves the other fields zero.
template <typename IO>
void DimText(IO& io, Sxf_Dim_Text& t) {
    io.Int(t.flag);
    if (t.flag == 0 && io.ShortText()) {
        const int32_t flag = t.flag;
        std::memset(&t, 0, sizeof t);
        t.flag = flag;
        return;
    }
    io.Code(t.font, kSxfTableTextFont);
    io.Str(t.str);
    io.Len(t.text_x);
    io.Len(t.text_y);
    io.Len(t.height);
    io.Len(t.width);
    io.Len(t.spc);
    io.Ang(t.angle);
    io.Ang(t.slant);
    io.Int(t.b_pnt);
    io.Int(t.direct);
}

// ---- Tables ----

template <typename IO> void Fields(IO& io, Layer_StructDF& r) { io.Str(r.name); io.Int(r.lflag); }
template <typename IO> void Fields(IO& io, Predefined_Colour_StructDF& r) { io.Str(r.name); }
template <typename IO> void Fields(IO& io, Userdefined_Colour_StructDF& r) {
    io.Int(r.red);
    io.Int(r.green);
    io.Int(r.blue);
}
template <typename IO> void Fields(IO& io, Predefined_Font_StructDF& r) { io.Str(r.name); }
template <typename IO> void Fields(IO& io, Userdefined_Font_StructDF& r) {
    io.Str(r.name);
    io.Int(r.segment);
    io.Pitches(r.segment, r.pitch);
}
template <typename IO> void Fields(IO& io, Line_Width_StructDF& r) { io.Len(r.width); }
template <typename IO> void Fields(IO& io, Text_Font_StructDF& r) { io.Str(r.name); }

// ---- Assemblies ----

template <typename IO> void Fields(IO& io, Sheet_StructDF& r) {
    io.Str(r.name);
    io.Int(r.type);
    io.Int(r.orient);
    io.Int(r.x);
    io.Int(r.y);
}
template <typename IO> void Fields(IO& io, Sfigorg_StructDF& r) {
    io.Str(r.name);
    int32_t flag = r.flag;
    io.Int(flag);
    r.flag = flag;
}
template <typename IO> void Fields(IO& io, Ccurve_Org_StructDF& r) {
    int32_t color = r.color, type = r.type, width = r.line_width, flag = r.flag;
    io.Code(color, kSxfTablePredefinedColour);
    io.Code(type, kSxfTablePredefinedFont);
    io.Code(width, kSxfTableWidth);
    io.Int(flag);
    r.color = color;
    r.type = type;
    r.line_width = width;
    r.flag = flag;
}

// ---- Features ----

template <typename IO> void Fields(IO& io, Point_Marker_StructDF& r, Feature&) {
    io.Code(r.layer, kSxfTableLayer);
    io.Code(r.color, kSxfTablePredefinedColour);
    io.Len(r.start_x);
    io.Len(r.start_y);
    io.Int(r.marker_code);
    io.Ang(r.rotate_angle);
    io.Ang(r.scale);
}
template <typename IO> void Fields(IO& io, Line_StructDF& r, Feature&) {
    Attr(io, r);
    io.Len(r.start_x);
    io.Len(r.start_y);
    io.Len(r.end_x);
    io.Len(r.end_y);
}
template <typename IO> void Fields(IO& io, Polyline_StructDF& r, Feature& f) {
    Attr(io, r);
    io.Points(r.number, f.x, f.y);
}
template <typename IO> void Fields(IO& io, Circle_StructDF& r, Feature&) {
    Attr(io, r);
    io.Len(r.center_x);
    io.Len(r.center_y);
    io.Len(r.radius);
}
template <typename IO> void Fields(IO& io, Arc_StructDF& r, Feature&) {
    Attr(io, r);
    io.Len(r.center_x);
    io.Len(r.center_y);
    io.Len(r.radius);
    io.Int(r.direction);
    io.Ang(r.start_angle);
    io.Ang(r.end_angle);
}
template <typename IO> void Fields(IO& io, Ellipse_StructDF& r, Feature&) {
    Attr(io, r);
    io.Len(r.center_x);
    io.Len(r.center_y);
    io.Len(r.radius_x);
    io.Len(r.radius_y);
    io.Ang(r.rotation_angle);
}
template <typename IO> void Fields(IO& io, Ellipse_Arc_StructDF& r, Feature&) {
    Attr(io, r);
    io.Len(r.center_x);
    io.Len(r.center_y);
    io.Len(r.radius_x);
    io.Len(r.radius_y);
    io.Int(r.direction);
    io.Ang(r.rotation_angle);
    io.Ang(r.start_angle);
    io.Ang(r.end_angle);
}
template <typename IO> void Fields(IO& io, Text_StructDF& r, Feature&) {
    io.Code(r.layer, kSxfTableLayer);
    io.Code(r.color, kSxfTablePredefinedColour);
    io.Code(r.font, kSxfTableTextFont);
    io.Str(r.str);
    io.Len(r.text_x);
    io.Len(r.text_y);
    io.Len(r.height);
    io.Len(r.width);
    io.Len(r.spc);
    io.Ang(r.angle);
    io.Ang(r.slant);
    io.Int(r.b_pnt);
    io.Int(r.direct);
}
template <typename IO> void Fields(IO& io, Spline_StructDF& r, Feature& f) {
    Attr(io, r);
    io.Int(r.open_close);
    io.Points(r.number, f.x, f.y);
}
template <typename IO> void Fields(IO& io, Sfigloc_StructDF& r, Feature&) {
    int32_t layer = r.layer;
    double x = r.x, y = r.y, angle = r.angle, rx = r.ratio_x, ry = r.ratio_y;
    io.Code(layer, kSxfTableLayer);
    io.Str(r.name);
    io.Len(x);
    io.Len(y);
    io.Ang(angle);
    io.Ang(rx);
    io.Ang(ry);
    r.layer = layer;
    r.x = x;
    r.y = y;
    r.angle = angle;
    r.ratio_x = rx;
    r.ratio_y = ry;
}
template <typename IO> void Fields(IO& io, Attribute_StructDF& r, Feature&) {
    int32_t year = r.d_year, month = r.d_month, day = r.d_day;
    io.Str(r.p_name);
    io.Str(r.c_name);
    io.Str(r.c_type);
    io.Str(r.d_title);
    io.Str(r.d_number);
    io.Str(r.d_type);
    io.Str(r.d_scale);
    io.Int(year);
    io.Int(month);
    io.Int(day);
    io.Str(r.c_contractor);
    io.Str(r.c_owner);
    r.d_year = year;
    r.d_month = month;
    r.d_day = day;
}
template <typename IO> void Fields(IO& io, LinearDim_StructDF& r, Feature&) {
    Attr(io, r);
    io.Len(r.sun_x1);
    io.Len(r.sun_y1);
    io.Len(r.sun_x2);
    io.Len(r.sun_y2);
    Projection(io, r.projection[0]);
    Projection(io, r.projection[1]);
    Arrow(io, r.arrow[0]);
    Arrow(io, r.arrow[1]);
    DimText(io, r.text);
}
template <typename IO> void Fields(IO& io, AngularDim_StructDF& r, Feature&) {
    Attr(io, r);
    io.Len(r.sun_x);
    io.Len(r.sun_y);
    io.Len(r.sun_radius);
    io.Ang(r.sun_angle0);
    io.Ang(r.sun_angle1);
    Projection(io, r.projection[0]);
    Projection(io, r.projection[1]);
    Arrow(io, r.arrow[0]);
    Arrow(io, r.arrow[1]);
    DimText(io, r.text);
}
template <typename IO> void Fields(IO& io, RadiusDim_StructDF& r, Feature&) {
    Attr(io, r);
    io.Len(r.sun_x1);
    io.Len(r.sun_y1);
    io.Len(r.sun_x2);
    io.Len(r.sun_y2);
    Arrow(io, r.arrow);
    DimText(io, r.text);
}
template <typename IO> void Fields(IO& io, DiameterDim_StructDF& r, Feature&) {
    Attr(io, r);
    io.Len(r.sun_x1);
    io.Len(r.sun_y1);
    io.Len(r.sun_x2);
    io.Len(r.sun_y2);
    Arrow(io, r.arrow[0]);
    Arrow(io, r.arrow[1]);
    DimText(io, r.text);
}
template <typename IO> void Fields(IO& io, Label_StructDF& r, Feature& f) {
    Attr(io, r);
    io.Points(r.vertex_number, f.x, f.y);
    io.Int(r.arr_code);
    io.Ang(r.arr_r);
    DimText(io, r.text);
}
template <typename IO> void Fields(IO& io, Balloon_StructDF& r, Feature& f) {
    Attr(io, r);
    io.Points(r.vertex_number, f.x, f.y);
    io.Len(r.center_x);
    io.Len(r.center_y);
    io.Len(r.radius);
    io.Int(r.arr_code);
    io.Ang(r.arr_r);
    DimText(io, r.text);
}
template <typename IO> void Fields(IO& io, Externally_Defined_Hatch_StructDF& r, Feature& f) {
    io.Code(r.layer, kSxfTableLayer);
    io.Str(r.name);
    io.Int(r.out_id);
    io.Holes(r.number, f.holes);
}
template <typename IO> void Fields(IO& io, Fill_area_style_colour_StructDF& r, Feature& f) {
    io.Code(r.layer, kSxfTableLayer);
    io.Code(r.color, kSxfTablePredefinedColour);
    io.Int(r.out_id);
    io.Holes(r.number, f.holes);
}
template <typename IO> void Fields(IO& io, Fill_area_style_hatching_StructDF& r, Feature& f) {
    io.Code(r.layer, kSxfTableLayer);
    io.Int(r.hatch_number);
    if (r.hatch_number < 1 || r.hatch_number > kSxfMaxHatchSets) {
        io.Fail();
        return;
    }
    for (int i = 0; i < r.hatch_number; ++i) io.LineSet(r, i);
    io.Int(r.out_id);
    io.Holes(r.number, f.holes);
}
template <typename IO> void Fields(IO& io, Fill_area_style_tiles_Struct& r, Feature& f) {
    io.Code(r.layer, kSxfTableLayer);
    io.Str(r.name);
    io.Code(r.hatch_color, kSxfTablePredefinedColour);
    io.Len(r.hatch_pattern_x);
    io.Len(r.hatch_pattern_y);
    io.Len(r.hatch_pattern_vector1);
    io.Ang(r.hatch_pattern_vector1_angle);
    io.Len(r.hatch_pattern_vector2);
    io.Ang(r.hatch_pattern_vector2_angle);
    io.Ang(r.hatch_pattern_scale_x);
    io.Ang(r.hatch_pattern_scale_y);
    io.Ang(r.hatch_pattern_angle);
    io.Int(r.out_id);
    io.Holes(r.number, f.holes);
}

}  // namespace sxfcommon::sfc
