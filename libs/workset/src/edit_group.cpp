// Putting a block of the buffer into another coordinate group, onto another
// layer, or both. Coordinates stay as stored: they are not carried over into
// the new group's system.
#include "edit_headers.h"

using namespace workset_attr;

namespace {

// The fields of one header; a negative argument keeps its field, an int16
// field takes the argument's low 16 bits.
struct GroupLayer {
    int group;
    int layer;
    int block;

    void operator()(H_FIG& h, const Where& at) const {
        if (Passed(at)) return;
        h.group = Or(h.group, group);
        h.layer = Or(h.layer, layer);
    }
    void operator()(H_WRD& h, const Where& at) const {
        if (Passed(at)) return;
        h.group = Or(h.group, group);
        h.layer = Or(h.layer, layer);
    }
    // A sign's texts keep theirs; a label's and balloon's arrowheads and a
    // hatching's boundary only change inside a placed block; a body's
    // outline frames only in block 1.
    bool Passed(const Where& at) const {
        switch (at.role) {
            case Role::kSignText:
                return true;
            case Role::kArrow:
            case Role::kBoundary:
                return !at.in_block;
            case Role::kOutline:
                return block != 1;
            default:
                return false;
        }
    }
    // A packed head field, given or kept.
    static int32_t Or(int32_t kept, int given) { return given >= 0 ? given : kept; }
    static int16_t Or(int16_t kept, int given) { return given >= 0 ? static_cast<int16_t>(given) : kept; }

    // The group and layer an element keeps in its own head.
    void Head(int kind, char* record) const {
            switch (kind) {
            case kObjSurvey: {
                SURVEY_HEAD& h = As<SURVEY>(record).head;
                h.text_group = Or(h.text_group, group);
                h.figure_group = Or(h.figure_group, group);
                h.text_layer = Or(h.text_layer, layer);
                h.figure_layer = Or(h.figure_layer, layer);
                break;
            }
            case kObjSection: {
                SECTION_PEN& p = As<SECTION>(record).head.pens[0];
                p.group = Or(p.group, group);
                p.layer = Or(p.layer, layer);
                break;
            }
            case kObjFrame: {
                PAPER_FRAME& f = As<PAPER_FRAME>(record);
                f.group = Or(f.group, group);
                f.layer = Or(f.layer, layer);
                break;
            }
            case kObjRebar: {
                RCBONE_HEAD& h = As<RCBONE>(record).head;
                h.group = Or(h.group, group);
                h.layer = Or(h.layer, layer);
                break;
            }
            case kObjRebarDim: {
                RCBMSR& r = As<RCBMSR>(record);
                r.group = Or(r.group, group);
                r.layer = Or(r.layer, layer);
                break;
            }
            case kObjRebarMark: {
                RCBSIGN& r = As<RCBSIGN>(record);
                r.group = Or(r.group, group);
                r.layer = Or(r.layer, layer);
                break;
            }
            default:
                break;
        }
    }
};

}  // namespace

int CWorkList::SetSngLayer(int block, int group, int layer) {
    const GroupLayer put{group, layer, block};
    return Edit::Change(*this, block, [&](auto& r) { put(r.header, Where{}); });
}

void CWorkList::SetObjLayer(int block, int group, int layer) {
    const GroupLayer put{group, layer, block};
    Edit::Objects(block, [&](int kind, char* record) {
        put.Head(kind, record);
        Headers(kind, record, put);
    });
}

int CWorkList::SetLayerToList1(int group, int layer) {
    if (SetSngLayer(1, group, layer) == kPagingFailed) return kPagingFailed;
    SetObjLayer(1, group, layer);
    return 1;
}

int CWorkList::SetLayerToList2(int group, int layer) {
    if (SetSngLayer(2, group, layer) == kPagingFailed) return kPagingFailed;
    SetObjLayer(2, group, layer);
    return 1;
}
