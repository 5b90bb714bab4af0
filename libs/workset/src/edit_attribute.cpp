// Giving block 2 the attributes of a pen: layer, colour, line kind and
// width, and a group, with the kind code of each figure's element in its
// flag byte. Single figures take the group of the buffer's own contents,
// elements the pen's group.
#include <cstring>

#include "edit_headers.h"

using namespace workset_attr;

namespace {

// The kind code an element's figures carry; -1 for the kinds whose figures
// keep their flag bytes.
int CodeOf(const Where& at) {
    if (at.in_block) return 48;
    if (at.role == Role::kGuide) return 8;
    switch (at.kind) {
        case kObjStreet: return 1;
        case kObjHatch: return 4;
        case kObjWall: return 8;
        case kObjPillar: return 16;
        case kObjSign: return 17;
        case kObjMeasure: return 18;
        case kObjStair: return 19;
        case kObjKutai: return 20;
        case kObjMtext: return 21;
        case kObjBitmap: return 22;
        case kObjSpline: return 23;
        case kObjPoly: return 24;
        case kObjLabel: return 25;
        case kObjBalloon: return 26;
        case kObjContour: return 27;
        case kObjArcObj: return 32;
        case kObjOpen: return 64;
        case kObjSteel: return 128;
        default: return -1;
    }
}

// Which header fields beyond group, layer and colour a figure takes.
enum Fields { kGLC, kWithKind, kAll };

Fields FieldsOf(const Where& at, int code) {
    if (code < 0) return kGLC;
    if (at.in_block) return at.kind == kObjObject ? (at.point ? kWithKind : kAll) : kGLC;
    if (at.kind == kObjStreet) return kGLC;
    if (at.point && at.kind == kObjHatch) return kWithKind;
    if (at.point && at.kind == kObjMeasure) return kGLC;
    return kAll;
}

struct Attribute {
    H_FIG pen;

    void operator()(H_FIG& h, const Where& at) const {
        if (Passed(at)) return;
        const int code = CodeOf(at);
        const Fields f = FieldsOf(at, code);
        if (code >= 0) h.flag = static_cast<uint8_t>(code);
        h.group = pen.group;
        h.layer = pen.layer;
        h.colour = pen.colour;
        if (f != kGLC) h.line_kind = pen.line_kind;
        if (f == kAll) h.line_width = pen.line_width;
    }
    void operator()(H_WRD& h, const Where& at) const {
        if (Passed(at)) return;
        const int code = CodeOf(at);
        if (code >= 0) h.kind = static_cast<uint8_t>(code);
        h.group = pen.group;
        h.layer = pen.layer;
        h.colour = pen.colour;
    }
    // Outside a placed block the arrowheads of labels and balloons and the
    // boundary of a hatching keep their attributes; a body's outline frames
    // always do.
    static bool Passed(const Where& at) {
        switch (at.role) {
            case Role::kArrow:
            case Role::kBoundary:
                return !at.in_block;
            case Role::kOutline:
                return true;
            default:
                return false;
        }
    }

    // The attributes an element keeps in its own head; group and layer
    // widen with their sign.
    void Head(int kind, char* record) const {
        const int32_t g = pen.group;
        const int32_t l = pen.layer;
        const int32_t c = pen.colour;
        switch (kind) {
            case kObjSurvey: {
                SURVEY_HEAD& h = As<SURVEY>(record).head;
                h.text_group = h.figure_group = g;
                h.text_layer = h.figure_layer = l;
                h.text_colour = h.figure_colour = c;
                break;
            }
            case kObjSection: {
                SECTION_HEAD& h = As<SECTION>(record).head;
                for (SECTION_PEN& p : h.pens) {
                    p.colour = c;
                    p.group = g;
                    p.layer = l;
                }
                for (SECTION_TEXT_STYLE* s : {&h.scale_style, &h.table_style, &h.legend_style}) {
                    s->colour = c;
                    s->group = g;
                    s->layer = l;
                }
                break;
            }
            case kObjFrame: {
                PAPER_FRAME& f = As<PAPER_FRAME>(record);
                f.layer = l;
                f.group = g;
                f.colour = c;
                break;
            }
            case kObjRebar: {
                RCBONE_HEAD& h = As<RCBONE>(record).head;
                h.group = pen.group;
                h.layer = pen.layer;
                break;
            }
            case kObjRebarDim: {
                RCBMSR& r = As<RCBMSR>(record);
                r.group = g;
                r.layer = l;
                break;
            }
            case kObjRebarMark: {
                RCBSIGN& r = As<RCBSIGN>(record);
                r.group = g;
                r.layer = l;
                break;
            }
            default:
                break;
        }
    }
};

}  // namespace

int CWorkList::SetSngAttribute(const H_FIG* pen) {
    // The group comes from block 1 before the walk: GetSelectedGroup pages
    // through the buffer by itself, and the walk then starts afresh.
    H_FIG h = *pen;
    h.group = static_cast<int16_t>(GetSelectedGroup());
    h.flag = 0;
    return Edit::Change(*this, 2, [&](auto& r) {
        if constexpr (std::is_same_v<std::decay_t<decltype(r)>, S_WORD>) {
            r.header.colour = h.colour;
            r.header.kind = 0;
        } else {
            const int32_t id = r.header.id;
            r.header = h;
            r.header.id = id;
        }
    });
}

void CWorkList::SetObjAttribute(const H_FIG* pen) {
    // The pens and layers can be written where a copy left zeros.
    ForgetZeroPast();
    const Attribute put{*pen};
    Edit::Objects(2, [&](int kind, char* record) {
        put.Head(kind, record);
        Headers(kind, record, put);
    });
}

int CWorkList::SetAttribute(const H_FIG* pen) {
    if (pen == nullptr) return 0;
    if (SetSngAttribute(pen) == kPagingFailed) return kPagingFailed;
    SetObjAttribute(pen);
    return 1;
}
